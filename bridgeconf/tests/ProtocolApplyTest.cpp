// Editing and applying protocol filters: defaults, rate limits and port masks, rows added through the
// drop-down and the Protocol Values picker, copies, changes, deletions, Delete All, and the reports of
// what the agent refused.
#include <algorithm>

#include <skmgmt/host.h>
#include <widgetkit/driver.h>
#include <win32_test.h>

#include "ProtocolHost.h"

namespace bridgetest {
namespace {

enum : int { kAdd = 1005, kDelete = 1006, kCopy = 1007, kUndo = 1011 };

bool Has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The Protocol Values picker answered by choosing a row of its list and pressing a button.
struct PickerAnswer {
    explicit PickerAnswer(std::string row, int button = IDOK) {
        win32test::SetModalDriver([row, button](HWND dialog) {
            if (!row.empty()) win32test::ChooseText(GetDlgItem(dialog, 1043), row);
            win32test::Click(GetDlgItem(dialog, button));
        });
    }
    ~PickerAnswer() { win32test::SetModalDriver(nullptr); }
};

class ProtocolApply : public ProtocolHost {
protected:
    // Four ports, one Ethernet type and one DSAP; every default passes.
    void OpenBridge(std::vector<ProtoFilter> filters = {{1, "08-00", "F0", 1}, {2, "42", "F0", 1}}) {
        ProtocolBridge bridge;
        bridge.ports = 4;
        bridge.filters = std::move(filters);
        StartAgent(bridge);
        ASSERT_NE(OpenProtocols(), nullptr);
        ClearTranscript();
    }
    // Add, then the kind from the row's drop-down; the editor then opens on the value.
    int AddRow(const std::string& kind) {
        EXPECT_TRUE(ClickToolbar(kAdd));
        int row = Rows(list) - 1;
        if (kind != "ETHERNET") {
            EXPECT_EQ(wktest::ChooseEntry(list, row, 0, kind), 1);
            win32test::PumpMessages();
        }
        return row;
    }
};

TEST_F(ProtocolApply, ADefaultClickedAndAppliedSetsThatPortsDefault) {
    OpenBridge();
    // 1. The Ethernet row's column titled 1 (store element 1) now filters; 2. Apply.
    ASSERT_TRUE(wktest::ClickCell(defaults, 0, 2));
    EXPECT_EQ(State(defaults, 0, 2), 1);
    EXPECT_TRUE(Enabled(CV_IDAPPLY));
    EXPECT_TRUE(ToolbarEnabled(kUndo));
    ASSERT_TRUE(PressApply());
    // 3. One set of that one value, then the defaults are read again.
    std::vector<std::string> sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], "SET ebrMultiSwProtoEnetOther.2 = INTEGER: 2 -> noError");
    EXPECT_EQ(agent->value("ebrMultiSwProtoEnetOther", {2})->toText(), "INTEGER: 2");
    EXPECT_EQ(State(defaults, 0, 2), 1);
}

TEST_F(ProtocolApply, ChangedDefaultsOfTwoKindsGoInOneSetEthernetFirst) {
    ProtocolBridge bridge;
    bridge.ports = 8;
    StartAgent(bridge);
    ASSERT_NE(OpenProtocols(), nullptr);
    ClearTranscript();
    // Ethernet elements 0 and 3, SNAP element 5.
    ASSERT_TRUE(wktest::ClickCell(defaults, 2, 6));
    ASSERT_TRUE(wktest::ClickCell(defaults, 0, 1));
    ASSERT_TRUE(wktest::ClickCell(defaults, 0, 4));
    ASSERT_TRUE(PressApply());
    std::vector<std::string> sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0],
              "SET ebrMultiSwProtoEnetOther.1 = INTEGER: 2, ebrMultiSwProtoEnetOther.4 = INTEGER: 2, "
              "ebrMultiSwProtoSnapOther.6 = INTEGER: 2 -> noError");
}

TEST_F(ProtocolApply, ARowAddedWithoutAValueWritesNothingAndRunsNoAction) {
    OpenBridge();
    AddRow("ETHERNET");
    EXPECT_EQ(Text(list, 2, 0), "ETHERNET");
    wktest::CloseEditor(list);
    ASSERT_TRUE(PressApply());
    EXPECT_TRUE(Sets().empty());
    EXPECT_TRUE(Requests("GET").empty()); // no action: nothing read again
    EXPECT_EQ(Rows(list), 3);
}

TEST_F(ProtocolApply, ADsapChosenThenPickedIsAddedWithItsSingleOctet) {
    OpenBridge({{1, "08-00", "F0", 1}});
    // 1. Add; DSAP from the drop-down fills in the table's first row and opens the value's editor.
    int row = AddRow("DSAP");
    EXPECT_EQ(Text(list, row, 0), "DSAP");
    EXPECT_EQ(Text(list, row, 1), " 00             | Null LSAP");
    wktest::EditorState editor = wktest::OpenEditor(list);
    EXPECT_EQ(editor.row, row);
    EXPECT_EQ(editor.column, 1);
    EXPECT_EQ(editor.maxLength, 70);
    wktest::CloseEditor(list);
    // 2. The List button: the picker offers the DSAP table; its row 42 is chosen.
    {
        PickerAnswer answer(" 42             | Bridge spanning tree");
        ASSERT_TRUE(wktest::ClickCell(list, row, 2));
    }
    EXPECT_EQ(Text(list, row, 1), " 42             | Bridge spanning tree");
    EXPECT_EQ(wktest::OpenEditor(list).column, 1);
    wktest::CloseEditor(list);
    // 3. Port 2 filtered, rate limited; Apply adds it with kind 2 and the octet 0x42.
    ASSERT_TRUE(wktest::ClickCell(list, row, 5));
    ASSERT_TRUE(wktest::ClickCell(list, row, 3));
    ASSERT_TRUE(PressApply());
    std::vector<std::string> sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0],
              "SET ebrMultiSapStatus.66.0 = INTEGER: 6, ebrMultiSapAllowedToGoTo.66.0 = Hex-STRING: B0 -> noError");
    // 4. The reply made it a current entry: the rebuild shows it.
    ASSERT_EQ(Rows(list), 2);
    EXPECT_EQ(Text(list, 1, 0), "DSAP");
    EXPECT_EQ(State(list, 1, 3), 1);
    EXPECT_EQ(State(list, 1, 5), 1);
    EXPECT_TRUE(win32test::MessageBoxes().empty());
}

TEST_F(ProtocolApply, ATypedValueIsCheckedForTheRowsKind) {
    OpenBridge();
    int row = AddRow("ETHERNET");
    wktest::CloseEditor(list);
    ASSERT_TRUE(wktest::SelectRow(list, row));
    // 1. A colon is no separator: refused with the view's own message.
    ASSERT_TRUE(win32test::Focus(list));
    EXPECT_EQ(wktest::EditCell(list, row, 1, "81:4C"), 0);
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].text, "Invalid protocol value!");
    EXPECT_EQ(win32test::MessageBoxes()[0].caption, "Protocol Filters");
    EXPECT_EQ(Text(list, row, 1), "");
    // 2. A bare value is taken and applied as typed.
    EXPECT_EQ(wktest::EditCell(list, row, 1, "81-4c"), 1);
    EXPECT_TRUE(ToolbarEnabled(kAdd));
    ASSERT_TRUE(PressApply());
    EXPECT_TRUE(Has(Sets(), "SET ebrMultiEnetStatus.129.76.0 = INTEGER: 1, ebrMultiEnetAllowedToGoTo.129.76.0 = "
                            "Hex-STRING: F0 -> noError"));
}

struct TypedValueCase {
    const char* name;
    const char* kind; // the drop-down entry
    const char* text;
};

class TypedValues : public ProtocolApply, public ::testing::WithParamInterface<TypedValueCase> {};

TEST_P(TypedValues, WithAGroupOfMoreThanTwoDigitsAreRefused) {
    OpenBridge();
    int row = AddRow(GetParam().kind);
    wktest::CloseEditor(list);
    ASSERT_TRUE(wktest::SelectRow(list, row));
    ASSERT_TRUE(win32test::Focus(list));
    std::string before = Text(list, row, 1);
    EXPECT_EQ(wktest::EditCell(list, row, 1, GetParam().text), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid protocol value!"});
    EXPECT_EQ(Text(list, row, 1), before);
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedValues,
                         ::testing::Values(TypedValueCase{"EnetLastGroup", "ETHERNET", "08-0012"},
                                           TypedValueCase{"EnetFirstGroup", "ETHERNET", "080-00"},
                                           TypedValueCase{"Dsap", "DSAP", "420"},
                                           TypedValueCase{"SnapLastGroup", "SNAP", "00-00-0C-12-345"}),
                         [](const ::testing::TestParamInfo<TypedValueCase>& info) { return std::string(info.param.name); });

// What the grid may hand over at the end of an edit of a new Ethernet row: each text is refused with the
// message or taken, and the cell never holds more than a table row's 70 characters.
struct GridTextCase {
    const char* name;
    int column;
    std::string text;
    const char* message; // NULL: taken
    std::string cell;    // the value cell afterwards
};

class GridTexts : public ProtocolApply, public ::testing::WithParamInterface<GridTextCase> {};

TEST_P(GridTexts, AreRefusedWithAMessageOrTakenBounded) {
    const GridTextCase& c = GetParam();
    OpenBridge();
    int row = AddRow("ETHERNET");
    wktest::CloseEditor(list);
    const std::string before = Text(list, row, 1);
    PT_CELLEDIT edit;
    memset(&edit, 0, sizeof edit);
    edit.row = row;
    edit.column = c.column;
    memcpy(edit.text, c.text.data(), std::min<size_t>(c.text.size(), PT_EDITTEXTMAX));
    LRESULT result = SendMessageA(window, PTN_ENDEDIT, kListGrid, reinterpret_cast<LPARAM>(&edit));
    EXPECT_EQ(result, c.message ? 0 : 1);
    EXPECT_EQ(BoxTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(Text(list, row, 1), c.message ? before : c.cell);
    EXPECT_LE(Text(list, row, 1).size(), 70u);
}

const std::string kLongRow = " 08-00" + std::string(PT_EDITTEXTMAX - 6, 'x');
INSTANTIATE_TEST_SUITE_P(
    Texts, GridTexts,
    ::testing::Values(
        GridTextCase{"EmptyValue", 1, "", "Invalid protocol value!", ""},
        GridTextCase{"ControlCharacters", 1, std::string(9, '\x02'), "Invalid protocol value!", ""},
        GridTextCase{"PrintfDirectives", 1, "%s-%n", "Invalid protocol value!", ""},
        GridTextCase{"NonAscii", 1, "\xc3\xa4-00", "Invalid protocol value!", ""},
        GridTextCase{"LongestGridTextOfDigits", 1, std::string(PT_EDITTEXTMAX, '0'), "Invalid protocol value!", ""},
        GridTextCase{"ValueThenControlCharacters", 1, "81-4C\x01\x02", NULL, "81-4C\x01\x02"},
        GridTextCase{"ValueThenTheLongestGridText", 1, kLongRow, NULL, kLongRow.substr(0, 70)},
        // A protocol cell without its drop-down names no kind.
        GridTextCase{"ProtocolWithoutItsList", 0, std::string(PT_EDITTEXTMAX, 'E'), "Invalid protocol type!", ""}),
    [](const ::testing::TestParamInfo<GridTextCase>& info) { return std::string(info.param.name); });

TEST_F(ProtocolApply, TwoRowsOfOneValueStopApplyBeforeAnythingIsWritten) {
    OpenBridge();
    // 1. A new Ethernet row with the bare value of the loaded row " 08-00 | IP protocol (ARPAnet)".
    int row = AddRow("ETHERNET");
    wktest::CloseEditor(list);
    EXPECT_EQ(wktest::EditCell(list, row, 1, "08-00"), 1);
    // 2. A changed default as well; 3. Apply with the focus in the view.
    ASSERT_TRUE(wktest::ClickCell(defaults, 1, 1));
    ASSERT_TRUE(PressApply());
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].text, "Duplicate protocol type!");
    EXPECT_EQ(win32test::MessageBoxes()[0].type & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_TRUE(Sets().empty());
    // 4. Nothing of it stayed in the store: an Undo shows the loaded rows only.
    ASSERT_TRUE(ClickToolbar(kUndo));
    EXPECT_EQ(Rows(list), 2);
    ASSERT_TRUE(PressApply());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(ProtocolApply, RowsOfDifferentKindsNeverClash) {
    OpenBridge({{1, "00-42", "F0", 1}});
    int row = AddRow("DSAP");
    wktest::CloseEditor(list);
    EXPECT_EQ(wktest::EditCell(list, row, 1, "00"), 1);
    ASSERT_TRUE(PressApply());
    EXPECT_TRUE(Has(Sets(), "SET ebrMultiSapStatus.0.0 = INTEGER: 1"));
}

TEST_F(ProtocolApply, ALoadedRowsRateLimitAndPortsAreModified) {
    OpenBridge();
    // 1. The Ethernet row (all four ports pass): rate limited, port 4 filtered.
    ASSERT_TRUE(wktest::ClickCell(list, 0, 3));
    ASSERT_TRUE(wktest::ClickCell(list, 0, 7));
    ASSERT_TRUE(PressApply());
    std::vector<std::string> sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], "SET ebrMultiEnetStatus.8.0.0 = INTEGER: 6, ebrMultiEnetAllowedToGoTo.8.0.0 = Hex-STRING: "
                       "E0 -> noError");
    // 2. The reply brought the entry up to date: the rebuild shows the applied states.
    ASSERT_EQ(Rows(list), 2);
    EXPECT_EQ(State(list, 0, 3), 1);
    EXPECT_EQ(State(list, 0, 7), 1);
}

TEST_F(ProtocolApply, AModifiedDsapReplacesTheDsapNotTheEthernetTypeOfItsFirstOctet) {
    // Ethernet type 08-00 and DSAP 08 share their first octet; the modify reached the DSAP entry.
    OpenBridge({{1, "08-00", "F0", 1}, {2, "08", "F0", 1}});
    ASSERT_TRUE(wktest::ClickCell(list, 1, 3));
    ASSERT_TRUE(PressApply());
    EXPECT_EQ(Sets(), std::vector<std::string>{"SET ebrMultiSapStatus.8.0 = INTEGER: 6, ebrMultiSapAllowedToGoTo.8.0 = "
                                               "Hex-STRING: F0 -> noError"});
    ASSERT_EQ(Rows(list), 2);
    EXPECT_EQ(Text(list, 0, 0), "ENET");
    EXPECT_EQ(State(list, 0, 3), 0);
    EXPECT_EQ(Text(list, 1, 0), "DSAP");
    EXPECT_EQ(State(list, 1, 3), 1);
}

TEST_F(ProtocolApply, ANewKindChosenForALoadedRowIsShownButNeverWritten) {
    OpenBridge();
    // 1. ENET to SNAP: the value becomes the SNAP table's first row and the row is changed.
    EXPECT_EQ(wktest::ChooseEntry(list, 0, 0, "SNAP"), 1);
    win32test::PumpMessages();
    EXPECT_EQ(Text(list, 0, 0), "SNAP");
    EXPECT_EQ(Text(list, 0, 1), " 00-00-00-00-00 | ");
    EXPECT_FALSE(ToolbarEnabled(kAdd));
    wktest::CloseEditor(list);
    // 2. Apply sends the stored entry's rate limit and mask only.
    ASSERT_TRUE(PressApply());
    std::vector<std::string> sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], "SET ebrMultiEnetStatus.8.0.0 = INTEGER: 1, ebrMultiEnetAllowedToGoTo.8.0.0 = Hex-STRING: "
                       "F0 -> noError");
    // 3. The rebuild shows its stored kind and value again.
    EXPECT_EQ(Text(list, 0, 0), "ENET");
    EXPECT_EQ(Text(list, 0, 1), " 08-00          | IP protocol (ARPAnet)");
}

TEST_F(ProtocolApply, ADeletedRowIsRemovedOnTheAgentAndUndoBringsItBackBeforeApply) {
    OpenBridge();
    // 1. Delete the DSAP row; Undo brings it back and nothing is marked.
    ASSERT_TRUE(wktest::SelectRow(list, 1));
    EXPECT_TRUE(ToolbarEnabled(kDelete));
    ASSERT_TRUE(ClickToolbar(kDelete));
    EXPECT_EQ(Rows(list), 1);
    EXPECT_TRUE(ToolbarEnabled(kUndo));
    ASSERT_TRUE(ClickToolbar(kUndo));
    EXPECT_EQ(Rows(list), 2);
    // 2. Delete it again and apply: one set of status 2 at its index.
    ASSERT_TRUE(wktest::SelectRow(list, 1));
    ASSERT_TRUE(ClickToolbar(kDelete));
    ASSERT_TRUE(PressApply());
    std::vector<std::string> sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], "SET ebrMultiSapStatus.66.0 = INTEGER: 2 -> noError");
    EXPECT_FALSE(agent->value("ebrMultiSapValue", {66, 0}).has_value());
    ASSERT_EQ(Rows(list), 1);
    EXPECT_EQ(Text(list, 0, 0), "ENET");
}

// Selecting a row enables Delete only; Copy comes with a value taken, here the picker's (cancelled).
void EnableCopyOn(HWND list, int row) {
    win32test::SetModalDriver([](HWND dialog) { win32test::Click(GetDlgItem(dialog, IDCANCEL)); });
    ASSERT_TRUE(wktest::ClickCell(list, row, 2));
    win32test::SetModalDriver(nullptr);
    wktest::CloseEditor(list);
}

TEST_F(ProtocolApply, SelectingARowEnablesDeleteButNotCopy) {
    OpenBridge();
    ASSERT_TRUE(wktest::SelectRow(list, 1));
    EXPECT_TRUE(ToolbarEnabled(kDelete));
    EXPECT_FALSE(ToolbarEnabled(kCopy));
}

TEST_F(ProtocolApply, ACopyDeletedBeforeApplyLeavesTheCopiedEntryUntouched) {
    OpenBridge();
    EnableCopyOn(list, 0);
    ASSERT_TRUE(ClickToolbar(kCopy));
    ASSERT_EQ(Rows(list), 3);
    EXPECT_EQ(Text(list, 2, 1), " 08-00          | IP protocol (ARPAnet)");
    EXPECT_EQ(wktest::OpenEditor(list).column, 1);
    wktest::CloseEditor(list);
    ASSERT_TRUE(wktest::SelectRow(list, 2));
    ASSERT_TRUE(ClickToolbar(kDelete));
    ASSERT_TRUE(PressApply());
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(Rows(list), 2);
}

TEST_F(ProtocolApply, ACopyOfARowWithAnotherValueIsAddedWithTheCopiedStates) {
    OpenBridge();
    EnableCopyOn(list, 0);
    ASSERT_TRUE(ClickToolbar(kCopy));
    EXPECT_EQ(wktest::EditCell(list, 2, 1, "08-06"), 1);
    ASSERT_TRUE(PressApply());
    EXPECT_TRUE(Has(Sets(), "SET ebrMultiEnetStatus.8.6.0 = INTEGER: 1, ebrMultiEnetAllowedToGoTo.8.6.0 = Hex-STRING: "
                            "F0 -> noError"));
}

TEST_F(ProtocolApply, AnAdditionTheAgentRefusesIsReportedOnceWithItsKindAndValue) {
    OpenBridge();
    agent->rejectSet("ebrMultiEnetStatus", {8, 6, 0}, agent::WrongValue);
    int row = AddRow("ETHERNET");
    wktest::CloseEditor(list);
    EXPECT_EQ(wktest::EditCell(list, row, 1, " 08-06          | Address resolution protocol (ARPAnet)"), 1);
    ASSERT_TRUE(PressApply());
    std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Failed to add filter for ENET protocol type  08-06          | Address resolution protocol "
                        "(ARPAnet)");
    EXPECT_TRUE(Has(skmgmt::logTexts(skmgmt::LogLevel::Error), " Add protocol filter failed. -> Status = 101 "));
    // A second rebuild (a change undone) reports nothing again.
    ASSERT_TRUE(wktest::ClickCell(list, 0, 4));
    ASSERT_TRUE(ClickToolbar(kUndo));
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(Rows(list), 2);
}

TEST_F(ProtocolApply, ASetRefusedAtItsMaskIsAFailureToo) {
    OpenBridge();
    agent->rejectSet("ebrMultiSapAllowedToGoTo", {66, 0}, agent::WrongLength);
    ASSERT_TRUE(wktest::ClickCell(list, 1, 3));
    ASSERT_TRUE(PressApply());
    std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Failed to modify filter for DSAP protocol type  42             | Bridge spanning tree");
    EXPECT_TRUE(Has(skmgmt::logTexts(skmgmt::LogLevel::Error), " Modify protocol filter failed. -> Status = "));
}

TEST_F(ProtocolApply, ARefusedDeletionIsReportedAndTheRowComesBack) {
    OpenBridge();
    agent->rejectSet("ebrMultiEnetStatus", {8, 0, 0}, agent::NotWritable);
    ASSERT_TRUE(wktest::SelectRow(list, 0));
    ASSERT_TRUE(ClickToolbar(kDelete));
    ASSERT_TRUE(PressApply());
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Failed to delete filter for ENET protocol type  08-00          | IP protocol (ARPAnet)");
    EXPECT_TRUE(Has(skmgmt::logTexts(skmgmt::LogLevel::Error), " Delete protocol filter failed. -> Status = 90 "));
    EXPECT_EQ(Rows(list), 2);
}

TEST_F(ProtocolApply, RefusedDefaultsAreReportedAndReadAgain) {
    OpenBridge();
    agent->rejectSet("ebrMultiSwProtoSapOther", {}, agent::WrongValue);
    ASSERT_TRUE(wktest::ClickCell(defaults, 1, 3));
    ASSERT_TRUE(PressApply());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Manual filter set failed."});
    EXPECT_TRUE(Has(skmgmt::logTexts(skmgmt::LogLevel::Error), " Modify filter defaults failed. -> Status = 101 "));
    EXPECT_EQ(State(defaults, 1, 3), 0);
}

TEST_F(ProtocolApply, DeleteAllAsksThenHasTheAgentDeleteEveryFilter) {
    OpenBridge({{1, "08-00", "F0", 1}, {1, "81-37", "F0", 1}});
    // 1. No: nothing happens.
    Answer({IDNO});
    ASSERT_TRUE(win32test::Click(Control(1004)));
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"This operation will delete all protocol filters.  Are you sure you want to do this?"});
    EXPECT_EQ(Rows(list), 2);
    EXPECT_TRUE(Sets().empty());
    // 2. Yes: one set, the tables are read again, and the defaults grid stays.
    Answer({IDYES});
    ASSERT_TRUE(win32test::Click(Control(1004)));
    EXPECT_EQ(Sets(), std::vector<std::string>{"SET ebrRemoveMgmtProto.0 = INTEGER: 2 -> noError"});
    EXPECT_EQ(Rows(list), 0);
    EXPECT_EQ(Rows(defaults), 3);
}

TEST_F(ProtocolApply, AFailedDeleteAllIsReportedAndEndsTheActionAsFailed) {
    OpenBridge();
    agent->rejectSet("ebrRemoveMgmtProto", {}, agent::NotWritable);
    Answer({IDYES});
    skmgmt::clearNotices();
    ASSERT_TRUE(win32test::Click(Control(1004)));
    EXPECT_TRUE(Has(BoxTexts(), "Delete all failed."));
    EXPECT_TRUE(Has(skmgmt::logTexts(skmgmt::LogLevel::Error), " Delete_All protocol filters failed. -> Status = 90 "));
    EXPECT_EQ(Rows(list), 2); // read again: the agent still holds them
    bool failedDone = false;
    for (const skmgmt::Notice& notice : skmgmt::notices())
        if (notice.message == VWM_ACTIONDONE) failedDone = notice.lParam != 0;
    EXPECT_TRUE(failedDone);
}

} // namespace
} // namespace bridgetest
