// The Security Summary (view 124) in the stand-in host on the sample switch: what a port view and a
// whole-module view show, port selection, changing a port's mode, response and maximum for one port or
// for all, OK and Apply through the host's default processing, the authorised stations (add, remove,
// purge and their refusals) and the violation log.
//
// The stand-in host reads nothing after an apply; a test that wants the next read clicks Refresh.
#include "view_host.h"

#include <regex>

#include "pc_security.h"
#include "resource.h"

namespace {

using pcview::SwitchHost;
using Lines = std::vector<std::string>;

// A log line: resets, the time text, the port, the address.
const char kTime[] = "[0-9]+/[0-9]+/[0-9]+ [0-9]+:[0-9][0-9][AP]M";

// The helpers turn a control id into a window handle through item(), which looks in the view
// opened last. With two views open, a control of the earlier one has to be reached through its own
// window handle, as the two-view test does with GetDlgItem.
class SecuritySummary : public SwitchHost {
protected:
    HWND openPort(int port) { return open("Security Summary", port); }
    // Port 0 asks for the whole module. The same 0 in the record's selectedPort later means every
    // port.
    HWND openModule() { return open("Switch Security", 0); }
    Lines items(int id) const { return win32test::Items(item(id)); }
    bool enabled(int id) const { return win32test::IsEnabled(item(id)); }
    int selection(int id) const { return win32test::Selection(item(id)); }
    bool checked(int id) const { return win32test::CheckState(item(id)) == BST_CHECKED; }
    // ASSERT_TRUE leaves this helper and not the calling test, so after a failed click the test
    // runs on. The streamed id tells which control failed.
    void click(int id) { ASSERT_TRUE(win32test::Click(item(id))) << id; }
    // Indexes count from 0, so in the port list port n is at n - 1: index 10 is port 11.
    void choose(int id, int index) { ASSERT_TRUE(win32test::Choose(item(id), index)) << id; }
    void choose(int id, const std::string& text) { ASSERT_TRUE(win32test::ChooseText(item(id), text)) << text; }
    void type(int id, const std::string& text) { ASSERT_TRUE(win32test::Type(item(id), text)) << text; }
    // SendMessageA returns after the window procedure has handled the command, so a test may check
    // the controls on the next line.
    void refresh() { SendMessageA(window(), WM_COMMAND, MAKEWPARAM(CV_IDREFRESH, BN_CLICKED), 0); }
    // The helper checks that the text was typed and the button clicked, not that the view took the
    // address. A refusal shows up in boxes() and in an unchanged station list.
    void addStation(const std::string& text) {
        type(IDC_SEC_ADDRESS, text);
        click(IDC_SEC_ADD);
    }
    // The status of the last VWM_SETDONE, or -1.
    long lastSetDone() const {
        long status = -1;
        // Each match overwrites the one before it, so the newest notice wins. The -1 tells "no
        // notice yet" from 0, which is the status after a set that worked.
        for (const skmgmt::Notice& n : skmgmt::notices())
            if (n.message == VWM_SETDONE) status = (long)n.lParam;
        return status;
    }
    // The edit record carries the changes not yet applied, so tests read it to see what the screen
    // does not show. The cast is unchecked and holds for this view's record type alone.
    SEC_INFO* editRecord() const { return static_cast<SEC_INFO*>(block()->editRecord); }
    static bool matches(const std::string& line, const std::string& pattern) {
        // regex_match wants the whole line to fit the pattern, so extra text before or after the
        // expected columns fails the test too.
        return std::regex_match(line, std::regex(pattern));
    }
    // The port's security controls, 130 to 148, that the template has.
    std::vector<int> portControls() const {
        std::vector<int> ids;
        // Ids in the range for which the template has no control give a null handle and are left
        // out, so callers can test each returned id without a check of their own.
        for (int id = IDC_SEC_INFOFRAME; id <= IDC_SEC_SHOWALL; ++id)
            if (item(id)) ids.push_back(id);
        return ids;
    }
};

// Returns a list so that it compares directly with sets(); a test that expects more lines takes
// element [0]. The values used in these tests are 1 for None, 2 for Manual and 3 for Auto.
Lines mode(int port, int value) {
    return {"SET stackSwitchSecurityPortMode." + std::to_string(port) + " = INTEGER: " + std::to_string(value) +
            " -> noError"};
}

// ---- Showing ----

TEST_F(SecuritySummary, PortViewShowsTheModuleAndItsPort) {
    openPort(1);
    EXPECT_EQ(win32test::DialogTemplateName(window()), "#124");
    EXPECT_EQ(win32test::Text(window()), "Security Summary");
    EXPECT_EQ(text(IDC_SEC_DESCR), "unit-1");
    EXPECT_EQ(text(IDC_SEC_TYPE), "Switch 526EX");
    EXPECT_EQ(text(IDC_SEC_REVISION), "HW=C02, SW=V2.1");
    EXPECT_EQ(text(IDC_SEC_PORTS), "12");
    EXPECT_EQ(text(IDC_SEC_SLOT), "1");
    EXPECT_EQ(text(IDC_SEC_VIOLATIONS), "5");
    EXPECT_EQ(text(IDC_SEC_LOGMAX), "24");
    EXPECT_EQ(text(IDC_SEC_MODULE), "Switch 526EX");
    EXPECT_EQ(win32test::ResourceNameOf(win32test::Icon(item(IDC_SEC_ICON))), "#100");

    EXPECT_EQ(items(IDC_SEC_PORTLIST).size(), 12u);
    // Item data index 0 belongs to port 1. Its value 8 is also why the maximum list below runs
    // from 0 to 8.
    EXPECT_EQ(win32test::ItemData(item(IDC_SEC_PORTLIST)).at(0), 8) << "the port's maxAuth";
    EXPECT_EQ(selection(IDC_SEC_PORTLIST), 0);
    EXPECT_FALSE(enabled(IDC_SEC_PORTLIST)) << "a port view stays on its port";
    EXPECT_EQ(text(IDC_SEC_MODE), "Manual");
    EXPECT_EQ(text(IDC_SEC_RESPONSE), "Filter and Log");
    EXPECT_EQ(text(IDC_SEC_PORTVIOL), "3");
    EXPECT_EQ(items(IDC_SEC_MAXADDR), (Lines{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_FALSE(enabled(IDC_SEC_MAXADDR)) << "not in Auto: it shows the port's maximum";
    // The list starts at "0", so an index equals the maximum it stands for: index 8 is the entry
    // "8".
    EXPECT_EQ(selection(IDC_SEC_MAXADDR), 8);
    EXPECT_EQ(items(IDC_SEC_STATIONS), (Lines{"08-00-2b-11-22-01", "08-00-2b-11-22-02"}));
    EXPECT_TRUE(enabled(IDC_SEC_ADD));
    EXPECT_TRUE(enabled(IDC_SEC_REMOVE));
    // Six pairs of digits and five separators: 6 * 2 + 5 = 17 characters.
    EXPECT_EQ(win32test::TextLimit(item(IDC_SEC_ADDRESS)), 17);
    // Nothing has been changed yet; the first change enables both buttons, as the mode change test
    // shows.
    EXPECT_FALSE(enabled(CV_IDOK));
    EXPECT_FALSE(enabled(CV_IDAPPLY));
    click(CV_IDHELP);
    ASSERT_EQ(win32test::HelpCalls().size(), 1u);
    EXPECT_EQ(win32test::HelpCalls()[0].file, "ledghelp.hlp");
    EXPECT_EQ(win32test::HelpCalls()[0].data, 73u) << "the view's help table, default context";
}

TEST_F(SecuritySummary, LogListsThePortsEntriesInRowOrderOrEveryPorts) {
    openPort(1);
    EXPECT_EQ(items(IDC_SEC_LOGTITLES), Lines{"Resets\tTime\tPort\tUnauthorized Address"});
    // Both lists carry the same tab stops, which keeps the titles above their columns.
    EXPECT_EQ(win32test::TabStops(item(IDC_SEC_LOG)), (std::vector<int>{3, 30, 120, 150}));
    EXPECT_EQ(win32test::TabStops(item(IDC_SEC_LOGTITLES)), (std::vector<int>{3, 30, 120, 150}));
    Lines log = items(IDC_SEC_LOG);
    ASSERT_EQ(log.size(), 2u);
    // The time is matched by its form alone, while resets, port and address must be exact.
    EXPECT_TRUE(matches(log[0], std::string("0\t") + kTime + "\t1\t08-00-2b-99-00-01")) << log[0];
    EXPECT_TRUE(matches(log[1], std::string("1\t") + kTime + "\t1\t08-00-2b-99-00-03")) << log[1];
    click(IDC_SEC_SHOWALL);
    log = items(IDC_SEC_LOG);
    ASSERT_EQ(log.size(), 3u);
    // Port 4's entry comes between the two of port 1, so the full list follows the log's rows and
    // is not grouped by port.
    EXPECT_TRUE(matches(log[1], std::string("1\t") + kTime + "\t4\t08-00-2b-99-00-02")) << "row order: " << log[1];
}

TEST_F(SecuritySummary, ApplyToAllPortsCannotBeCheckedInAPortView) {
    openPort(1);
    click(IDC_SEC_ALLPORTS);
    // The click is undone by the view. The mode list staying enabled shows that the port controls
    // were not frozen on the way.
    EXPECT_FALSE(checked(IDC_SEC_ALLPORTS));
    EXPECT_TRUE(enabled(IDC_SEC_MODE));
}

TEST_F(SecuritySummary, ModuleViewOpensWithNoPortSelected) {
    openModule();
    EXPECT_EQ(selection(IDC_SEC_PORTLIST), -1);
    EXPECT_TRUE(enabled(IDC_SEC_PORTLIST));
    // The port list is not among these controls: it must stay enabled, or no port could ever be
    // chosen here.
    for (int id : portControls()) EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(items(IDC_SEC_LOG).empty());
    EXPECT_EQ(text(IDC_SEC_DESCR), "unit-1") << "the header shows";

    // Choosing a port shows it and opens its controls.
    choose(IDC_SEC_PORTLIST, 1);
    EXPECT_EQ(text(IDC_SEC_MODE), "Auto");
    EXPECT_TRUE(enabled(IDC_SEC_MAXADDR)) << "Auto";
    EXPECT_EQ(selection(IDC_SEC_MAXADDR), 6);
    EXPECT_EQ(items(IDC_SEC_STATIONS), Lines{"00-a0-c9-33-44-55"});
    EXPECT_FALSE(enabled(IDC_SEC_ADD)) << "not Manual";
    EXPECT_FALSE(enabled(IDC_SEC_ADDRESS));
    EXPECT_FALSE(enabled(IDC_SEC_REMOVE));
    EXPECT_TRUE(enabled(IDC_SEC_PORTLIST));
    EXPECT_TRUE(items(IDC_SEC_LOG).empty()) << "port 2 has no entries";
    click(IDC_SEC_SHOWALL);
    // Show All looks past the selected port: port 2 has no entry of its own, yet all three appear.
    EXPECT_EQ(items(IDC_SEC_LOG).size(), 3u);
}

TEST_F(SecuritySummary, PortWithoutSecuritySupportShowsTheSavedPortInstead) {
    openModule();
    choose(IDC_SEC_PORTLIST, 10); // port 11: maxAuth 0
    EXPECT_EQ(boxes(), Lines{"Tessamux 520: No Security support available"});
    EXPECT_EQ(selection(IDC_SEC_PORTLIST), 0) << "no port saved yet: port 1";
    EXPECT_EQ(text(IDC_SEC_MODE), "Manual");
    // Port 2 can be shown, so it becomes the saved port. The next refused choice then falls back
    // to index 1 instead of to port 1.
    choose(IDC_SEC_PORTLIST, 1);
    choose(IDC_SEC_PORTLIST, 10);
    EXPECT_EQ(selection(IDC_SEC_PORTLIST), 1) << "the saved port";
    EXPECT_EQ(text(IDC_SEC_MODE), "Auto");
}

TEST_F(SecuritySummary, UnitWithoutPortsShowsTheHeaderUntilAReadBringsThem) {
    // The count must be 0 before the view opens, because opening already reads the unit.
    unit()->setValue("dot1dBaseNumPorts", {0}, agent::Value::makeInteger(0));
    openModule();
    EXPECT_EQ(text(IDC_SEC_DESCR), "unit-1");
    EXPECT_TRUE(items(IDC_SEC_PORTLIST).empty());
    unit()->setValue("dot1dBaseNumPorts", {0}, agent::Value::makeInteger(12));
    refresh();
    EXPECT_EQ(items(IDC_SEC_PORTLIST).size(), 12u) << "the first read with ports fills the list";
    choose(IDC_SEC_PORTLIST, 0);
    EXPECT_EQ(text(IDC_SEC_MODE), "Manual");
}

// ---- One port's settings ----

TEST_F(SecuritySummary, ModeChangeKeepsTheAddressesAndAppliesTheMode) {
    openPort(1);
    // The result is dropped on purpose: the call clears the way so that the next sets() holds what
    // the steps below sent.
    sets();
    // 1. Auto empties the list on the screen only and opens the maximum.
    choose(IDC_SEC_MODE, "Auto");
    EXPECT_TRUE(items(IDC_SEC_STATIONS).empty());
    // portTable is indexed by port number, so [1] is port 1, while address slots count from 0. The
    // first byte of 08-00-2b-11-22-01 is 8, so a zero here would mean that the slot had been
    // wiped.
    EXPECT_NE(editRecord()->portTable[1].authAddr[0][0], 0) << "the edit record keeps its addresses";
    EXPECT_TRUE(enabled(IDC_SEC_MAXADDR));
    EXPECT_TRUE(enabled(CV_IDAPPLY));
    EXPECT_TRUE(enabled(CV_IDOK));
    // 2. Apply sets the mode alone, and the view hears of it.
    click(CV_IDAPPLY);
    // The emptied list must not turn into removals: a single line for the mode is expected, with
    // no station set beside it.
    EXPECT_EQ(sets(), mode(1, 3));
    EXPECT_EQ(lastSetDone(), 0);
    EXPECT_TRUE(isOpen());
}

TEST_F(SecuritySummary, ResponseAndMaximumOfAnAutoPort) {
    openPort(2);
    sets();
    choose(IDC_SEC_RESPONSE, "Shutdown and Log");
    choose(IDC_SEC_MAXADDR, "3");
    click(CV_IDAPPLY);
    // Changed fields go out one by one, the response before the maximum. The mode was not touched
    // and is not sent.
    EXPECT_EQ(sets(), (Lines{"SET stackSwitchSecurityPortViolationResponse.2 = INTEGER: 3 -> noError",
                             "SET stackSwitchSecurityPortMaxAutoAuthAddr.2 = INTEGER: 3 -> noError"}));
    refresh();
    EXPECT_EQ(text(IDC_SEC_RESPONSE), "Shutdown and Log");
    EXPECT_EQ(selection(IDC_SEC_MAXADDR), 3);
}

TEST_F(SecuritySummary, OkAppliesAndCloses) {
    openPort(1);
    sets();
    choose(IDC_SEC_MODE, "None");
    click(CV_IDOK);
    // OK sends the same set as Apply would, and closes after it has succeeded.
    EXPECT_EQ(sets(), mode(1, 1));
    EXPECT_FALSE(isOpen());
}

TEST_F(SecuritySummary, RefusedSetIsReportedAndTheChangeWaitsForAnotherTry) {
    unit()->rejectSet("stackSwitchSecurityPortMode", {}, agent::WrongValue);
    openPort(1);
    choose(IDC_SEC_MODE, "Auto");
    click(CV_IDOK);
    // The agent's WrongValue reaches the view as CVS_BADVALUE in the notice's lParam.
    EXPECT_EQ(lastSetDone(), (long)CVS_BADVALUE);
    EXPECT_TRUE(isOpen()) << "a failed apply does not close";
    EXPECT_TRUE(guiViewHasChanges(view_));
}

TEST_F(SecuritySummary, AppliedPortIsShownAgainAfterTheRead) {
    openModule();
    choose(IDC_SEC_PORTLIST, 2);
    choose(IDC_SEC_MODE, "Manual");
    click(CV_IDAPPLY);
    // Index 2 is port 3. A module view opens with no port selected, so the port has to be kept in
    // the current record for the next read to show it again.
    EXPECT_EQ(static_cast<SEC_INFO*>(block()->curRecord)->selectedPort, 3u);
    refresh();
    EXPECT_EQ(selection(IDC_SEC_PORTLIST), 2);
    EXPECT_EQ(text(IDC_SEC_MODE), "Manual") << "what the agent now has";
    EXPECT_FALSE(guiViewHasChanges(view_)) << "the read brings new lists";
}

// ---- Every port ----

TEST_F(SecuritySummary, ApplyToAllPortsGivesEveryPortTheShownPortsSettings) {
    openModule();
    choose(IDC_SEC_PORTLIST, 1); // port 2: Auto, Filter, max 6
    // Leaving Auto makes the maximum list show 8, the port's limit, but the record still holds the
    // automatic maximum of 6. The sets below send that 6.
    choose(IDC_SEC_MODE, "Manual");
    sets();
    // 1. The box freezes the port controls with the port's values.
    click(IDC_SEC_ALLPORTS);
    EXPECT_TRUE(checked(IDC_SEC_ALLPORTS));
    EXPECT_TRUE(enabled(IDC_SEC_ALLPORTS));
    EXPECT_FALSE(enabled(IDC_SEC_PORTLIST));
    EXPECT_FALSE(enabled(IDC_SEC_MODE));
    EXPECT_FALSE(enabled(IDC_SEC_ADD));
    EXPECT_EQ(text(IDC_SEC_MODE), "Manual");
    EXPECT_EQ(selection(IDC_SEC_MAXADDR), 8) << "as shown: outside Auto the list shows the port's maximum";
    // The box works by changing selectedPort from 2 to 0; the apply takes its range of ports from
    // it.
    EXPECT_EQ(editRecord()->selectedPort, 0u) << "every port";
    // 2. Apply: mode and response to every present port, the maximum where the port allows it.
    click(CV_IDAPPLY);
    Lines expected;
    // Sets are grouped by setting, not by port: 11 modes, then 11 responses, then 2 maxima. Ports
    // that already have the value get it as well, such as port 1, which is Manual from the start,
    // and port 11 is included although its maxAuth is 0.
    for (int p = 1; p <= 11; ++p) expected.push_back(mode(p, 2)[0]);
    for (int p = 1; p <= 11; ++p)
        expected.push_back("SET stackSwitchSecurityPortViolationResponse." + std::to_string(p) + " = INTEGER: 1 -> noError");
    for (int p : {1, 2})
        expected.push_back("SET stackSwitchSecurityPortMaxAutoAuthAddr." + std::to_string(p) + " = INTEGER: 6 -> noError");
    EXPECT_EQ(sets(), expected) << "port 12 is absent; ports 3 to 11 allow fewer than 6";
    EXPECT_FALSE(checked(IDC_SEC_ALLPORTS)) << "unchecked when the set is done";
    // 3. The next read shows the port with the normal binding again.
    refresh();
    EXPECT_EQ(selection(IDC_SEC_PORTLIST), 1);
    EXPECT_TRUE(enabled(IDC_SEC_PORTLIST));
    EXPECT_TRUE(enabled(IDC_SEC_MODE));
    // The read ends the every-port state. If selectedPort stayed 0, the next change would go to
    // all ports again.
    EXPECT_EQ(editRecord()->selectedPort, 2u);
}

TEST_F(SecuritySummary, UncheckingApplyToAllPortsDropsTheChanges) {
    openModule();
    choose(IDC_SEC_PORTLIST, 1);
    // This change is made before the box is checked, yet unchecking drops it too: port 2 goes back
    // to "Filter" and the apply finds nothing to send.
    choose(IDC_SEC_RESPONSE, "Filter and Log");
    click(IDC_SEC_ALLPORTS);
    click(IDC_SEC_ALLPORTS);
    EXPECT_FALSE(checked(IDC_SEC_ALLPORTS));
    EXPECT_TRUE(enabled(IDC_SEC_PORTLIST));
    EXPECT_EQ(selection(IDC_SEC_PORTLIST), 1);
    EXPECT_EQ(text(IDC_SEC_RESPONSE), "Filter") << "shown afresh";
    EXPECT_EQ(editRecord()->selectedPort, 2u);
    sets();
    click(CV_IDAPPLY);
    EXPECT_EQ(sets(), Lines{});
}

// ---- Authorised stations ----

TEST_F(SecuritySummary, AddedStationStaysAsTypedAndReadsBackInLowerCase) {
    openPort(1);
    sets();
    // Upper and lower case and all three separators are mixed in one address. The list keeps the
    // text as typed until a read rewrites it from the bytes.
    addStation("0A-0b:0C.0d-0E-0f");
    EXPECT_EQ(items(IDC_SEC_STATIONS), (Lines{"08-00-2b-11-22-01", "08-00-2b-11-22-02", "0A-0b:0C.0d-0E-0f"}));
    EXPECT_EQ(text(IDC_SEC_ADDRESS), "");
    EXPECT_EQ(selection(IDC_SEC_STATIONS), 2);
    EXPECT_EQ(editRecord()->portTable[1].currAuth, 3u);
    click(CV_IDAPPLY);
    // The instance is the port followed by the six address bytes in decimal: port 1, then 0A = 10
    // up to 0f = 15. Status 2 adds the station.
    EXPECT_EQ(sets(), Lines{"SET stackSwitchSecurityAuthStatus.1.10.11.12.13.14.15 = INTEGER: 2 -> noError"});
    // The test itself raises the agent's count to 3, for the two old stations and the new one,
    // before the read.
    unit()->setValue("stackSwitchSecurityPortCurrAuthAddr", {1}, agent::Value::makeInteger(3));
    refresh();
    EXPECT_EQ(items(IDC_SEC_STATIONS).back(), "0a-0b-0c-0d-0e-0f");
}

TEST_F(SecuritySummary, RemovedStationIsRemovedFromTheAgent) {
    openPort(1);
    sets();
    choose(IDC_SEC_STATIONS, 0);
    click(IDC_SEC_REMOVE);
    EXPECT_EQ(items(IDC_SEC_STATIONS), Lines{"08-00-2b-11-22-02"});
    click(CV_IDAPPLY);
    // Status 1 removes the row. The instance is port 1 and 08-00-2b-11-22-01 in decimal, where 2b
    // is 43, 11 is 17 and 22 is 34.
    EXPECT_EQ(sets(), Lines{"SET stackSwitchSecurityAuthStatus.1.8.0.43.17.34.1 = INTEGER: 1 -> noError"});
    // Two rows remain: the other station of port 1 and the single one of port 2.
    EXPECT_TRUE(unit()->instances("stackSwitchSecurityAuthStatus").size() == 2u) << "the row is gone";
}

TEST_F(SecuritySummary, PortWhoseAgentOverCountsItsStationsListsOnlyItsOwn) {
    unit()->setValue("stackSwitchSecurityPortCurrAuthAddr", {1}, agent::Value::makeInteger(3));
    openPort(1);
    EXPECT_EQ(items(IDC_SEC_STATIONS), (Lines{"08-00-2b-11-22-01", "08-00-2b-11-22-02"})) << "not port 2's station";
}

TEST_F(SecuritySummary, StationEditingNeedsManual) {
    openPort(2); // Auto
    EXPECT_FALSE(enabled(IDC_SEC_ADDRESS));
    EXPECT_FALSE(enabled(IDC_SEC_ADD));
    EXPECT_FALSE(enabled(IDC_SEC_REMOVE));
    choose(IDC_SEC_MODE, "Manual");
    EXPECT_TRUE(enabled(IDC_SEC_ADDRESS));
    EXPECT_TRUE(enabled(IDC_SEC_ADD));
    // Remove needs Manual and also a line in the list, whereas Add needs just Manual.
    EXPECT_FALSE(enabled(IDC_SEC_REMOVE)) << "the list emptied with the mode change";
}

TEST_F(SecuritySummary, NewModeAndAddressesInOneApplyOnlyAdd) {
    openPort(2); // Auto, one address
    sets();
    choose(IDC_SEC_MODE, "Manual");
    addStation("02-00-00-00-00-09");
    click(CV_IDAPPLY);
    // The mode goes first, then the station. The port's old address, 00-a0-c9-33-44-55, has left
    // the screen but brings no set with status 1.
    EXPECT_EQ(sets(), (Lines{mode(2, 2)[0], "SET stackSwitchSecurityAuthStatus.2.2.0.0.0.0.9 = INTEGER: 2 -> noError"}))
        << "the old address is not removed while the mode changes";
}

struct AddCase {
    const char* name;
    std::string text;
    const char* box;          // "" when the address is added
    const char* line = nullptr; // the line added, when not the text as typed
};
// GoogleTest finds this overload through the namespace of AddCase and prints the case's name
// instead of its raw bytes.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

// SecuritySummary is a plain fixture, so the parameter support comes in through WithParamInterface
// as a second base.
class AddStation : public SecuritySummary, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddStation, IsAddedOrRefused) {
    openPort(1);
    // The text as the edit holds it (typing would drop control characters).
    SetDlgItemTextA(window(), IDC_SEC_ADDRESS, GetParam().text.c_str());
    click(IDC_SEC_ADD);
    std::string box = GetParam().box;
    if (box.empty()) {
        EXPECT_EQ(boxes(), Lines{});
        EXPECT_EQ(items(IDC_SEC_STATIONS).back(), GetParam().line ? GetParam().line : GetParam().text);
    } else {
        EXPECT_EQ(boxes(), Lines{"Invalid Entry: " + box});
        EXPECT_EQ(items(IDC_SEC_STATIONS).size(), 2u);
        ASSERT_FALSE(win32test::MessageBoxes().empty());
        EXPECT_EQ(win32test::MessageBoxes().back().type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SecuritySummary, AddStation,
    ::testing::Values(AddCase{"AllZeroIsInvalid", "00-00-00-00-00-00", "Invalid Address"},
                      AddCase{"FivePairsAreInvalid", "08-00-2b-11-22", "Invalid Address"},
                      AddCase{"WordsAreInvalid", "not an address!!!", "Invalid Address"},
                      AddCase{"SameTextInOtherCaseIsADuplicate", "08-00-2B-11-22-01", "Duplicate Address"},
                      AddCase{"ZeroWithColonsIsInvalid", "00:00:00:00:00:00", "Invalid Address"},
                      AddCase{"ZeroWithMixedSeparatorsIsInvalid", "00.00:00-00.00:00", "Invalid Address"},
                      AddCase{"OtherSeparatorsAreADuplicate", "08:00:2b:11:22:01", "Duplicate Address"},
                      AddCase{"OtherSeparatorsAndCaseAreADuplicate", "08.00.2B.11.22.02", "Duplicate Address"},
                      AddCase{"MixedCaseAndSeparators", "0a:B0.c9-1D:34.5e", ""},
                      AddCase{"EmptyIsInvalid", "", "Invalid Address"},
                      AddCase{"ControlCharacterInsideIsInvalid", "02-00-00-00\x01-00-05", "Invalid Address"},
                      AddCase{"ControlCharacterAfterIsInvalid", "02-00-00-00-00-0\x05", "Invalid Address"},
                      AddCase{"AddressThenTabTakesTheAddress", "02-00-00-00-00-05\t", "", "02-00-00-00-00-05"}),
    [](const ::testing::TestParamInfo<AddCase>& i) { return std::string(i.param.name); });

TEST_F(SecuritySummary, TwoSpellingsOfOneStationTakeOnePlaceAndOneSet) {
    openPort(4); // Manual, at most 2
    sets();
    addStation("02-00-00-00-00-01");
    addStation("02:00:00:00:00:01");
    EXPECT_EQ(boxes(), Lines{"Invalid Entry: Duplicate Address"});
    addStation("02-00-00-00-00-02");
    EXPECT_EQ(items(IDC_SEC_STATIONS).size(), 2u) << "the second place is still free";
    click(CV_IDAPPLY);
    EXPECT_EQ(sets(), (Lines{"SET stackSwitchSecurityAuthStatus.4.2.0.0.0.0.1 = INTEGER: 2 -> noError",
                             "SET stackSwitchSecurityAuthStatus.4.2.0.0.0.0.2 = INTEGER: 2 -> noError"}));
}

TEST_F(SecuritySummary, OverLongAddressTextIsRefusedOrCutToTheAddress) {
    openPort(1);
    // Past the edit's limit (WM_SETTEXT does not keep to it): the 127 characters read are checked.
    SetDlgItemTextA(window(), IDC_SEC_ADDRESS, std::string(300, 'a').c_str());
    click(IDC_SEC_ADD);
    EXPECT_EQ(boxes(), Lines{"Invalid Entry: Invalid Address"});
    SetDlgItemTextA(window(), IDC_SEC_ADDRESS, ("02-00-00-00-00-06 " + std::string(300, '\x01')).c_str());
    click(IDC_SEC_ADD);
    EXPECT_EQ(items(IDC_SEC_STATIONS).back(), "02-00-00-00-00-06");
    EXPECT_EQ(editRecord()->portTable[1].currAuth, 3u);
}

TEST_F(SecuritySummary, InvalidAddressStaysInTheEdit) {
    openPort(1);
    addStation("00-00-00-00-00-00");
    // The refused text stays for correction; a successful add clears the edit.
    EXPECT_EQ(text(IDC_SEC_ADDRESS), "00-00-00-00-00-00");
}

TEST_F(SecuritySummary, PortsMaximumLimitsTheList) {
    openPort(4); // Manual, at most 2
    addStation("02-00-00-00-00-01");
    addStation("02-00-00-00-00-02");
    addStation("02-00-00-00-00-03");
    // One box for three adds: the first two are taken and the third is refused.
    EXPECT_EQ(boxes(), Lines{"Invalid Entry: Max Addresses reached!\nRemove before adding more."});
    EXPECT_EQ(items(IDC_SEC_STATIONS).size(), 2u);
}

TEST_F(SecuritySummary, MaximumOfZeroAddsNothing) {
    unit()->setValue("stackSwitchSecurityPortMaxAuthAddr", {4}, agent::Value::makeInteger(0));
    openPort(4);
    addStation("02-00-00-00-00-01");
    // A port view opens the port even with a maximum of 0 and refuses at Add. Choosing such a port
    // in a module view brings the "No Security support" box instead.
    EXPECT_EQ(boxes(), Lines{"Invalid Entry: Max Addresses reached!\nRemove before adding more."});
}

TEST_F(SecuritySummary, MaximumAboveEightSlotsStopsTheListAtEight) {
    unit()->setValue("stackSwitchSecurityPortMaxAuthAddr", {4}, agent::Value::makeInteger(20));
    openPort(4);
    // Nine adds against eight slots, although the agent allows 20. Stopping at 9 also keeps the
    // last pair at two digits.
    for (int i = 1; i <= 9; ++i) addStation("02-00-00-00-00-0" + std::to_string(i));
    EXPECT_EQ(items(IDC_SEC_STATIONS).size(), 8u);
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(SecuritySummary, LineThatDoesNotParseStopsTheRebuildAndRecordsNoChange) {
    openPort(1);
    // The list is now station 01, the bad line, station 02. Removing index 2 leaves the bad line
    // last, so the rebuild writes slot 0 and then fails at slot 1.
    SendMessageA(item(IDC_SEC_STATIONS), LB_INSERTSTRING, 1, (LPARAM) "no address");
    choose(IDC_SEC_STATIONS, 2);
    click(IDC_SEC_REMOVE); // removes the last line, then rebuilds from the two left
    EXPECT_EQ(boxes(), Lines{"Error: Invalid MacAddress"});
    const SEC_PORTINFO& port = editRecord()->portTable[1];
    EXPECT_EQ(port.currAuth, 2u) << "the line count";
    EXPECT_EQ(port.authAddr[0][5], 0x01) << "the slot before the line is written";
    // This slot held 08-00-2b-11-22-02 before; the 0 shows that the old address did not survive
    // the failed rebuild.
    EXPECT_EQ(port.authAddr[1][0], 0) << "nothing after it";
    EXPECT_FALSE(guiViewHasChanges(view_)) << "no change recorded";
}

TEST_F(SecuritySummary, PurgeAppliesAtOnceAndDropsTheOtherChanges) {
    openPort(1);
    sets();
    choose(IDC_SEC_RESPONSE, "Filter");
    click(IDC_SEC_PURGE);
    // Purge sends its set without a click on Apply. The response chosen just before is not in the
    // list, so it was dropped and not sent along.
    EXPECT_EQ(sets(), Lines{"SET stackSwitchSecurityPortPurgeAuthAddr.1 = INTEGER: 1 -> noError"});
    EXPECT_TRUE(items(IDC_SEC_STATIONS).empty());
    EXPECT_EQ(boxes(), Lines{}) << "no question is asked";
    EXPECT_EQ(lastSetDone(), 0);
}

// ---- Two open views ----

TEST_F(SecuritySummary, TwoViewsEachKeepTheirOwnBinding) {
    HWND first = openPort(1);
    // The next open overwrites view_, so the first view's handle has to be kept here.
    HCV_UIVIEW firstView = view_;
    openPort(2);
    sets();
    choose(IDC_SEC_RESPONSE, "Shutdown and Log");
    // 1. The first closes; the second goes on with its own set.
    ASSERT_TRUE(win32test::Click(GetDlgItem(first, CV_IDCANCEL)));
    EXPECT_FALSE(skgui::viewInfo(firstView).plugin);
    click(CV_IDAPPLY);
    // The pending response survives the closing of the other view, and it goes to port 2, not to
    // port 1.
    EXPECT_EQ(sets(), Lines{"SET stackSwitchSecurityPortViolationResponse.2 = INTEGER: 3 -> noError"});
    EXPECT_EQ(text(IDC_SEC_MODE), "Auto");
}

// ---- Answers in parts ----

class AnswerInParts : public SecuritySummary, public ::testing::WithParamInterface<uint32_t> {
protected:
    ~AnswerInParts() override { skmgmt::setPartRows(0); }
};

TEST_P(AnswerInParts, ReadsAsOneAnswer) {
    skmgmt::setPartRows(GetParam());
    openModule();
    ASSERT_EQ(items(IDC_SEC_PORTLIST).size(), 12u);
    Lines modes, stations;
    for (int line : {0, 1, 3}) {
        choose(IDC_SEC_PORTLIST, line);
        modes.push_back(text(IDC_SEC_MODE));
        for (const std::string& s : items(IDC_SEC_STATIONS)) stations.push_back(s);
    }
    EXPECT_EQ(modes, (Lines{"Manual", "Auto", "Manual"}));
    EXPECT_EQ(stations, (Lines{"08-00-2b-11-22-01", "08-00-2b-11-22-02", "00-a0-c9-33-44-55"}));
    click(IDC_SEC_SHOWALL);
    EXPECT_EQ(items(IDC_SEC_LOG).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(SecuritySummary, AnswerInParts, ::testing::Values(1u, 2u, 3u),
                         [](const ::testing::TestParamInfo<uint32_t>& i) { return "RowsOf" + std::to_string(i.param); });

// ---- A hostile agent: one value of the wrong type or size, and the view still opens and shows the rest ----

struct AgentCase {
    const char* name;
    const char* object;
    agent::Oid instance;
    agent::Value value;
    int control;
    bool list;      // the control's lines, else its text
    Lines expected; // its text as one line
};
void PrintTo(const AgentCase& c, std::ostream* os) { *os << c.name; }

class HostileAgent : public SecuritySummary, public ::testing::WithParamInterface<AgentCase> {};

TEST_P(HostileAgent, GivesAValueInErrorNeverData) {
    unit()->setValue(GetParam().object, GetParam().instance, GetParam().value);
    openPort(1);
    ASSERT_TRUE(isOpen());
    if (GetParam().list) {
        EXPECT_EQ(items(GetParam().control), GetParam().expected);
    } else {
        EXPECT_EQ(Lines{text(GetParam().control)}, GetParam().expected);
    }
}

const agent::Oid kStation1 = {1, 8, 0, 43, 17, 34, 1};

INSTANTIATE_TEST_SUITE_P(
    SecuritySummary, HostileAgent,
    ::testing::Values(
        AgentCase{"SysNameAsOid", "sysName", {0}, agent::Value::makeOid({1, 3, 6, 1}), IDC_SEC_DESCR, false, {""}},
        AgentCase{"SysDescrAsInteger", "sysDescr", {0}, agent::Value::makeInteger(INT32_MIN), IDC_SEC_TYPE, false, {""}},
        AgentCase{"PortCountAsOctets", "dot1dBaseNumPorts", {0}, agent::Value::makeOctets({0, 0, 0, 12}), IDC_SEC_PORTS, false, {"0"}},
        AgentCase{"PortCountHighestGauge", "dot1dBaseNumPorts", {0},
                  agent::Value::makeUnsigned(agent::Type::Gauge32, 4294967295u), IDC_SEC_PORTS, false, {"255"}},
        AgentCase{"ModeAsOctets", "stackSwitchSecurityPortMode", {1}, agent::Value::makeOctets({2}), IDC_SEC_MODE, false, {""}},
        AgentCase{"StationAsInteger", "stackSwitchSecurityAuthAddress", kStation1, agent::Value::makeInteger(5),
                  IDC_SEC_STATIONS, true, {"08-00-2b-11-22-02"}},
        AgentCase{"StationOf300Octets", "stackSwitchSecurityAuthAddress", kStation1,
                  agent::Value::makeOctets(std::vector<uint8_t>(300, 8)), IDC_SEC_STATIONS, true, {"08-00-2b-11-22-02"}},
        AgentCase{"StationAsIpAddress", "stackSwitchSecurityAuthAddress", kStation1,
                  agent::Value::makeIpAddress(8, 0, 43, 17), IDC_SEC_STATIONS, true, {"08-00-2b-11-22-02"}}),
    [](const ::testing::TestParamInfo<AgentCase>& i) { return std::string(i.param.name); });

TEST_F(SecuritySummary, HugeMaximumOffersAtMost255AndTheListStopsAtEight) {
    unit()->setValue("stackSwitchSecurityPortMaxAuthAddr", {1}, agent::Value::makeInteger(INT32_MAX));
    openPort(1);
    Lines choices = items(IDC_SEC_MAXADDR);
    ASSERT_EQ(choices.size(), 256u);
    EXPECT_EQ(choices.back(), "255");
    for (int i = 3; i <= 9; ++i) addStation("02-00-00-00-00-0" + std::to_string(i));
    EXPECT_EQ(items(IDC_SEC_STATIONS).size(), 8u);
    EXPECT_EQ(boxes(), Lines{"Invalid Entry: Max Addresses reached!\nRemove before adding more."});
}

TEST_F(SecuritySummary, LogAddressOfTheWrongSizeShowsAsNoAddress) {
    unit()->setValue("stackSwitchSecurityLogAddress", {1}, agent::Value::makeOctets({8}));
    unit()->setValue("stackSwitchSecurityLogPort", {2}, agent::Value::makeOid({1}));
    openPort(1);
    Lines log = items(IDC_SEC_LOG);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(matches(log[0], std::string("0\t") + kTime + "\t1\t00-00-00-00-00-00")) << log[0];
    click(IDC_SEC_SHOWALL);
    EXPECT_EQ(items(IDC_SEC_LOG).size(), 2u) << "a port in error stores an empty row";
}

// ---- A unit with more ports than the view edits ----

TEST_F(SecuritySummary, PortViewOfAPortTheUnitLacksTakesNoChange) {
    unit()->setValue("dot1dBaseNumPorts", {0}, agent::Value::makeInteger(10));
    openPort(11);
    for (int id : portControls()) EXPECT_FALSE(enabled(id)) << id;
    EXPECT_FALSE(win32test::Choose(item(IDC_SEC_MODE), 0));
}

TEST_F(SecuritySummary, PortAboveFourteenIsShownButTakesNoChangeAndAllPortsKeepTheirOwnMaximum) {
    unit()->setValue("dot1dBaseNumPorts", {0}, agent::Value::makeInteger(16));
    for (uint32_t p = 13; p <= 16; ++p) {
        unit()->setValue("stackSwitchPortPresent", {p}, agent::Value::makeInteger(1));
        unit()->setValue("stackSwitchSecurityPortIndex", {p}, agent::Value::makeInteger((int32_t)p));
        unit()->setValue("stackSwitchSecurityPortMode", {p}, agent::Value::makeInteger(p == 15 ? 3 : 2));
        unit()->setValue("stackSwitchSecurityPortMaxAuthAddr", {p}, agent::Value::makeInteger(p >= 15 ? 4 : 8));
        unit()->setValue("stackSwitchSecurityPortMaxAutoAuthAddr", {p}, agent::Value::makeInteger(2));
        unit()->setValue("stackSwitchSecurityPortViolationResponse", {p}, agent::Value::makeInteger(2));
    }
    openModule();
    ASSERT_EQ(items(IDC_SEC_PORTLIST).size(), 16u);
    choose(IDC_SEC_PORTLIST, 2); // port 3, Manual
    sets();
    // 1. Port 15 shows its own settings and stations, and none of its controls takes a change.
    choose(IDC_SEC_PORTLIST, 14);
    EXPECT_EQ(editRecord()->selectedPort, 15u);
    EXPECT_EQ(text(IDC_SEC_MODE), "Auto") << "port 15's mode, not port 3's";
    EXPECT_TRUE(items(IDC_SEC_STATIONS).empty());
    for (int id : portControls()) EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(IDC_SEC_PORTLIST));
    EXPECT_FALSE(win32test::Choose(item(IDC_SEC_MODE), 0)) << "None cannot be chosen";
    SendMessageA(window(), WM_COMMAND, MAKEWPARAM(CV_IDAPPLY, BN_CLICKED), 0);
    EXPECT_EQ(sets(), Lines{}) << "nothing goes to port 3 or anywhere";
    // 2. Apply to all ports from port 2: each port's maximum is checked against its own limit.
    choose(IDC_SEC_PORTLIST, 1); // port 2: Auto, max 6
    choose(IDC_SEC_MODE, "Manual");
    click(IDC_SEC_ALLPORTS);
    sets();
    click(CV_IDAPPLY);
    std::vector<int> targets = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16}; // port 12 is absent
    Lines expected;
    for (int p : targets) expected.push_back(mode(p, 2)[0]);
    for (int p : targets)
        expected.push_back("SET stackSwitchSecurityPortViolationResponse." + std::to_string(p) + " = INTEGER: 1 -> noError");
    for (int p : {1, 2, 13, 14})
        expected.push_back("SET stackSwitchSecurityPortMaxAutoAuthAddr." + std::to_string(p) + " = INTEGER: 6 -> noError");
    EXPECT_EQ(sets(), expected) << "ports 15 and 16 allow 4";
}

} // namespace
