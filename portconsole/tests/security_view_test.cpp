// The Security Summary (124) in the stand-in host on the sample switch: the whole-module and the port
// views, the port settings and their sets, "Apply to all ports", the authorised stations and the log.
#include "view_host.h"

#include "pc_security.h"
#include "resource.h"

namespace {

using pcview::SwitchHost;
using Lines = std::vector<std::string>;

class Security : public SwitchHost {
protected:
    void openModule() {
        open("Switch Security");
        sets();
    }
    void openPort(int port) {
        open("Security Summary", port);
        sets();
    }
    Lines items(int id) const { return win32test::Items(item(id)); }
    void click(int id) { ASSERT_TRUE(win32test::Click(item(id))) << id; }
    void choose(int id, int index) { ASSERT_TRUE(win32test::Choose(item(id), index)) << id; }
    void selectPort(int port) { choose(IDC_SEC_PORTLIST, port - 1); }
    void type(const std::string& address) { ASSERT_TRUE(win32test::Type(item(IDC_SEC_ADDRESS), address)); }
    bool enabled(int id) const { return win32test::IsEnabled(item(id)); }
    int selection(int id) const { return win32test::Selection(item(id)); }
    SEC_INFO* edit() const { return static_cast<SEC_INFO*>(block()->editRecord); }
    // The log lines without their time texts (those follow the PC's clock).
    Lines logLines() const {
        Lines out;
        for (std::string l : items(IDC_SEC_LOG)) {
            size_t a = l.find('\t'), b = l.find('\t', a + 1);
            out.push_back(l.substr(0, a) + "|" + l.substr(b + 1));
        }
        return out;
    }
};

TEST_F(Security, WholeModuleOpensWithNoPortAndOnlyThePortListWorking) {
    openModule();
    EXPECT_EQ(text(IDC_SEC_DESCR), "unit-1");
    EXPECT_EQ(text(IDC_SEC_TYPE), "Switch 526EX");
    EXPECT_EQ(text(IDC_SEC_REVISION), "HW=C02, SW=V2.1");
    EXPECT_EQ(text(IDC_SEC_PORTS), "12");
    EXPECT_EQ(text(IDC_SEC_SLOT), "1");
    EXPECT_EQ(text(IDC_SEC_VIOLATIONS), "5");
    EXPECT_EQ(text(IDC_SEC_LOGMAX), "24");
    EXPECT_EQ(text(IDC_SEC_MODULE), "Switch 526EX");
    EXPECT_EQ(items(IDC_SEC_PORTLIST).size(), 12u);
    EXPECT_EQ(selection(IDC_SEC_PORTLIST), -1);
    EXPECT_TRUE(enabled(IDC_SEC_PORTLIST));
    for (int id : {IDC_SEC_MODE, IDC_SEC_RESPONSE, IDC_SEC_ALLPORTS, IDC_SEC_ADD, IDC_SEC_PURGE, IDC_SEC_SHOWALL})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(items(IDC_SEC_LOG).empty());
    EXPECT_EQ(items(IDC_SEC_LOGTITLES), Lines{"Resets\tTime\tPort\tUnauthorized Address"});
    EXPECT_EQ(win32test::TabStops(item(IDC_SEC_LOG)), (std::vector<int>{3, 30, 120, 150}));
    EXPECT_EQ(items(IDC_SEC_MODE), (Lines{"None", "Manual", "Auto"}));
    EXPECT_EQ(items(IDC_SEC_RESPONSE), (Lines{"Filter", "Filter and Log", "Shutdown and Log"}));
    EXPECT_EQ(win32test::TextLimit(item(IDC_SEC_ADDRESS)), 17);
}

TEST_F(Security, SelectingAPortShowsItsSettingsStationsAndLog) {
    openModule();
    selectPort(1);
    EXPECT_EQ(selection(IDC_SEC_MODE), 1) << "Manual";
    EXPECT_EQ(selection(IDC_SEC_RESPONSE), 1) << "Filter and Log";
    EXPECT_EQ(text(IDC_SEC_PORTVIOLATIONS), "3");
    EXPECT_EQ(items(IDC_SEC_MAXADDR).size(), 9u) << "0 to the port's 8";
    EXPECT_EQ(items(IDC_SEC_STATIONS), (Lines{"08-00-2b-11-22-01", "08-00-2b-11-22-02"}));
    EXPECT_EQ(logLines(), (Lines{"0|1\t08-00-2b-99-00-01", "1|1\t08-00-2b-99-00-03"}));
    EXPECT_TRUE(enabled(IDC_SEC_ADD)) << "Manual";
    EXPECT_TRUE(enabled(IDC_SEC_REMOVE));
    EXPECT_FALSE(enabled(IDC_SEC_MAXADDR)) << "only in mode Auto";
    click(IDC_SEC_SHOWALL);
    EXPECT_EQ(logLines().size(), 3u);
}

TEST_F(Security, PortWithoutSecuritySupportIsRefused) {
    openModule();
    selectPort(2);
    selectPort(11); // its maxAuth is 0
    EXPECT_EQ(boxes(), Lines{"Tessamux 520: No Security support available"});
    EXPECT_EQ(selection(IDC_SEC_PORTLIST), 1) << "the saved port 2 again";
}

TEST_F(Security, PortViewShowsItsPortAndKeepsItsList) {
    openPort(2);
    EXPECT_EQ(selection(IDC_SEC_PORTLIST), 1);
    EXPECT_FALSE(enabled(IDC_SEC_PORTLIST));
    EXPECT_EQ(selection(IDC_SEC_MODE), 2) << "Auto";
    EXPECT_TRUE(enabled(IDC_SEC_MAXADDR));
    EXPECT_EQ(selection(IDC_SEC_MAXADDR), 6);
    EXPECT_FALSE(enabled(IDC_SEC_ADD)) << "not Manual";
    click(IDC_SEC_ALLPORTS);
    EXPECT_EQ(win32test::CheckState(item(IDC_SEC_ALLPORTS)), BST_UNCHECKED) << "not in a port view";
}

TEST_F(Security, ModeAndResponseChangesAreSetForThePort) {
    openPort(3);
    choose(IDC_SEC_MODE, 1);
    EXPECT_TRUE(items(IDC_SEC_STATIONS).empty()) << "the list empties; the record keeps its slots";
    choose(IDC_SEC_RESPONSE, 2);
    click(CV_IDAPPLY);
    EXPECT_EQ(sets(), (Lines{"SET stackSwitchSecurityPortMode.3 = INTEGER: 2 -> noError",
                             "SET stackSwitchSecurityPortViolationResponse.3 = INTEGER: 3 -> noError"}));
}

TEST_F(Security, ModeChangeEmptiesTheStationsOnTheScreenOnly) {
    openPort(1);
    choose(IDC_SEC_MODE, 2);
    EXPECT_TRUE(items(IDC_SEC_STATIONS).empty());
    EXPECT_EQ(edit()->portTable[1].authAddr[0][5], 1) << "the edit record keeps its addresses";
    EXPECT_FALSE(enabled(IDC_SEC_ADD)) << "not Manual any more";
    EXPECT_FALSE(enabled(IDC_SEC_ADDRESS));
    EXPECT_TRUE(enabled(IDC_SEC_MAXADDR)) << "Auto";
}

TEST_F(Security, ApplyToAllPortsSetsTheShownPortsValuesOnEveryPort) {
    openModule();
    selectPort(4);
    choose(IDC_SEC_MODE, 2); // Auto
    click(IDC_SEC_ALLPORTS);
    EXPECT_FALSE(enabled(IDC_SEC_MODE)) << "frozen with the shown port's values";
    EXPECT_FALSE(enabled(IDC_SEC_PORTLIST));
    EXPECT_TRUE(enabled(IDC_SEC_ALLPORTS));
    click(CV_IDAPPLY);
    Lines s = sets();
    // Every present port with a security mode (port 12 is absent) takes mode 3 and response 3; port 4's
    // max-auto value 2 goes where it does not exceed the port's maximum (port 11 has none).
    int modes = 0, autos = 0;
    for (const std::string& l : s) {
        if (l.find("PortMode.") != std::string::npos && l.find("INTEGER: 3") != std::string::npos) ++modes;
        if (l.find("MaxAutoAuthAddr.") != std::string::npos) ++autos;
        EXPECT_EQ(l.find("PortMode.12 "), std::string::npos) << l;
    }
    EXPECT_EQ(modes, 11);
    EXPECT_EQ(autos, 10);
    EXPECT_EQ(win32test::CheckState(item(IDC_SEC_ALLPORTS)), BST_UNCHECKED) << "the set's end unchecks it";
}

TEST_F(Security, AddedStationIsSentForAManualPort) {
    openPort(1);
    type("0a:B0.c9-1D.34:5e");
    click(IDC_SEC_ADD);
    EXPECT_EQ(items(IDC_SEC_STATIONS).back(), "0a:B0.c9-1D.34:5e") << "as typed";
    EXPECT_EQ(text(IDC_SEC_ADDRESS), "");
    click(CV_IDAPPLY);
    EXPECT_EQ(sets(), Lines{"SET stackSwitchSecurityAuthStatus.1.10.176.201.29.52.94 = INTEGER: 2 -> noError"});
    // The agent now counts three: the next read shows the address in its own writing.
    unit()->setValue("stackSwitchSecurityPortCurrAuthAddr", {1}, agent::Value::makeInteger(3));
    click(CV_IDREFRESH);
    EXPECT_EQ(items(IDC_SEC_STATIONS), (Lines{"08-00-2b-11-22-01", "08-00-2b-11-22-02", "0a-b0-c9-1d-34-5e"}));
}

TEST_F(Security, RemovedStationIsSentForAManualPort) {
    openPort(1);
    choose(IDC_SEC_STATIONS, 0);
    click(IDC_SEC_REMOVE);
    EXPECT_EQ(items(IDC_SEC_STATIONS), Lines{"08-00-2b-11-22-02"});
    click(CV_IDAPPLY);
    EXPECT_EQ(sets(), Lines{"SET stackSwitchSecurityAuthStatus.1.8.0.43.17.34.1 = INTEGER: 1 -> noError"});
}

TEST_F(Security, StationsThatCannotBeAddedSaySo) {
    openPort(1);
    type("08-00-2B-11-22-01");
    click(IDC_SEC_ADD);
    type("00-00-00-00-00-00");
    click(IDC_SEC_ADD);
    EXPECT_EQ(boxes(), (Lines{"Invalid Entry: Duplicate Address", "Invalid Entry: Invalid Address"}));
    EXPECT_EQ(items(IDC_SEC_STATIONS).size(), 2u);
}

TEST_F(Security, LimitOfTheAddressesStopsAdding) {
    openPort(4); // Manual with at most 2 addresses, none yet
    type("08-00-2b-00-00-01");
    click(IDC_SEC_ADD);
    type("08:00:2b:00:00:01"); // the same address otherwise written: not a duplicate of the text
    click(IDC_SEC_ADD);
    type("08-00-2b-00-00-03");
    click(IDC_SEC_ADD);
    EXPECT_EQ(boxes(), Lines{"Invalid Entry: Max Addresses reached!\nRemove before adding more."});
    EXPECT_EQ(items(IDC_SEC_STATIONS).size(), 2u);
}

TEST_F(Security, PurgeAppliesAtOnceAndDropsTheOtherChanges) {
    openPort(1);
    choose(IDC_SEC_RESPONSE, 0);
    click(IDC_SEC_PURGE);
    EXPECT_EQ(sets(), Lines{"SET stackSwitchSecurityPortPurgeAuthAddr.1 = INTEGER: 1 -> noError"});
    EXPECT_TRUE(items(IDC_SEC_STATIONS).empty());
}

TEST_F(Security, ClosingReleasesTheSetAndTheTables) {
    openModule();
    selectPort(1);
    host_->shutdown();
    EXPECT_EQ(leaks_.leakedBlocks(), 0u);
}

} // namespace
