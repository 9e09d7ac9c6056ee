// The 740-series summary dialog through the stand-in host: the grid as it is built and kept, the
// operator's changes marked and applied, a poll between change and apply, Reset and Factory.
#include "kb740_fixture.h"
#include "fuzz_text.h"

#include <fstream>
#include <sstream>

#include <win32_test.h>
#include <widgetkit/driver.h>

#include <hostapi/ptgrid.h>
#include <skmgmt/host.h>

namespace kb740 {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample's grid, every port of it, as the golden dump has it.
void ExpectTheGoldenGrid(HWND grid) {
    const std::string golden = SourceDir() + "/moduleoverview/tests/golden/kb740_grid.txt";
    EXPECT_EQ(wktest::Dump(grid), ReadFile(golden)) << "golden file " << golden;
}

TEST_F(Kb740Host, TheGridShowsEveryPortAsTheGoldenDumpHasIt) {
    ASSERT_NE(Open(), nullptr);
    ExpectTheGoldenGrid(Grid());
}

class Kb740AnswerParts : public Kb740Host, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(Kb740AnswerParts, ShowTheGridAsOnePart) {
    skmgmt::setPartRows(GetParam());
    ASSERT_NE(Open(), nullptr);
    ExpectTheGoldenGrid(Grid());
    // A poll over a counter a later part does not bring: it counts as unchanged, the others count.
    agent->failInstance("dot1dTpPortInFrames", {11}, agent::NoSuchInstance);
    SetCounter("dot1dTpPortInFrames", 2, 205000);
    skmgmt::tick(500);
    EXPECT_EQ(Cell(10, COL_INFRAMES), "0");
    EXPECT_EQ(Cell(1, COL_INFRAMES), "1000");
}

INSTANTIATE_TEST_SUITE_P(Rows, Kb740AnswerParts, ::testing::Values(2u, 3u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) { return "Of" + std::to_string(info.param); });

TEST_F(Kb740Host, TheSamePortCountRefillsTheRowsAndAnotherRebuildsThem) {
    ASSERT_NE(Open(), nullptr);
    LRESULT first = SendMessageA(Grid(), LB_GETITEMDATA, 0, 0);
    // 1. A refresh with the same port count keeps the rows and replaces their values.
    SetInteger("dot1dStpPortEnable", 1, 0);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    EXPECT_EQ(SendMessageA(Grid(), LB_GETITEMDATA, 0, 0), first);
    const PT_ROW* row = reinterpret_cast<const PT_ROW*>(first);
    EXPECT_EQ(CellKind(0, COL_FORWARDING), PTC_IMAGE);
    EXPECT_EQ(row->cellAltValues[COL_FORWARDING], nullptr);
    EXPECT_NE(DumpRow(0).find("3 image #135"), std::string::npos) << DumpRow(0);
    // 2. A new port count builds the layout and the rows again.
    SetInteger("dot1dBaseNumPorts", 0, 8);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    EXPECT_EQ(RowCount(), 8);
    EXPECT_NE(wktest::Dump(Grid()).find("columns=11 fixed=35 header=1 rows=8"), std::string::npos);
}

TEST_F(Kb740Host, ThePortTypeButtonOpensThePortsCounterView) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(wktest::ClickCell(Grid(), 2, COL_TYPE));
    ASSERT_EQ(skgui::hostViewsOpened().size(), 1u);
    EXPECT_EQ(skgui::hostViewsOpened()[0].view, "116");
    EXPECT_EQ(skgui::hostViewsOpened()[0].slot, kSlot);
    EXPECT_EQ(skgui::hostViewsOpened()[0].port, 3);
    EXPECT_EQ(MarkCount(), 0u);
}

TEST_F(Kb740Host, GrowingTheDialogMovesEveryButtonDownAndGrowsThePortGroupAndTheGrid) {
    ASSERT_NE(Open(), nullptr);
    const int buttons[] = {1001, 1002, 1008, 1005, 1006, 1009, 1010};
    RECT dialog, before[7], group, grid, after;
    GetWindowRect(window, &dialog);
    for (int i = 0; i < 7; ++i) GetWindowRect(GetDlgItem(window, buttons[i]), &before[i]);
    GetWindowRect(GetDlgItem(window, 1134), &group);
    GetWindowRect(Grid(), &grid);
    // 1. 40 pixels taller: the buttons go down by 40, at the spacing of OK and Apply.
    const long spacing = before[1].left - before[0].left;
    SetWindowPos(window, nullptr, 0, 0, dialog.right - dialog.left, dialog.bottom - dialog.top + 40,
                 SWP_NOMOVE | SWP_NOZORDER);
    for (int i = 0; i < 7; ++i) {
        GetWindowRect(GetDlgItem(window, buttons[i]), &after);
        EXPECT_EQ(after.top - before[i].top, 40) << buttons[i];
        EXPECT_EQ(after.left, before[0].left + spacing * i) << buttons[i];
    }
    GetWindowRect(GetDlgItem(window, 1134), &after);
    EXPECT_EQ((after.bottom - after.top) - (group.bottom - group.top), 40);
    GetWindowRect(Grid(), &after);
    EXPECT_EQ((after.bottom - after.top) - (grid.bottom - grid.top), 40);
    // 2. Never wider than it was made.
    MINMAXINFO limits = {};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMaxTrackSize.x, dialog.right - dialog.left);
}

// ---- Two-state cells ------------------------------------------------------------------------------

struct ToggleCase {
    const char* name;
    int row;
    int column;
    uint8_t itemColumn;
    int stateAfter;
    const char* set;
};

class Toggle : public Kb740Host, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(Toggle, WritesTheRecordMarksTheCellAndApplies) {
    const ToggleCase& c = GetParam();
    ASSERT_NE(Open(), nullptr);
    AnswerBoxes(IDYES);
    // 1. The click, without a question: the cell shows its new state and the port's cell is marked.
    ASSERT_TRUE(wktest::ClickCell(Grid(), c.row, c.column));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(CellState(c.row, c.column), c.stateAfter);
    EXPECT_TRUE(HasMark(kTableItem, c.itemColumn, uint16_t(c.row + 1)));
    // 2. Apply sends that one object of that port.
    ClearTraffic();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    EXPECT_EQ(Sets(), std::vector<std::string>{c.set});
    EXPECT_EQ(MarkCount(), 0u);
    EXPECT_EQ(LastDone(VWM_SETDONE), 0);
}

const ToggleCase kToggles[] = {
    {"ForwardingOff", 1, COL_FORWARDING, 6, 1, "SET dot1dStpPortEnable.2 = INTEGER: 2 -> noError"},
    {"ForwardingOn", 6, COL_FORWARDING, 6, 0, "SET dot1dStpPortEnable.7 = INTEGER: 1 -> noError"},
    {"SpanningTreeOn", 4, COL_SPANNINGTREE, 9, 0, "SET ebrIfSpanTurnOffStatus.5 = INTEGER: 1 -> noError"},
    {"SpanningTreeOffWithoutWarning", 0, COL_SPANNINGTREE, 9, 1,
     "SET ebrIfSpanTurnOffStatus.1 = INTEGER: 2 -> noError"},
    {"RmonOn", 2, COL_RMON, 10, 0, "SET ebrRmonSwitch.3 = INTEGER: 1 -> noError"},
};

INSTANTIATE_TEST_SUITE_P(Cells, Toggle, ::testing::ValuesIn(kToggles),
                         [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

TEST_F(Kb740Host, AnUnknownTwoStateValueShowsTheGreyPictureAndIgnoresClicks) {
    // Port 12 has no RMON switch (0): the grey magnifier, no toggle.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(CellKind(11, COL_RMON), PTC_IMAGE);
    wktest::ClickCell(Grid(), 11, COL_RMON);
    EXPECT_EQ(MarkCount(), 0u);
    EXPECT_NE(DumpRow(11).find("7 image #163"), std::string::npos) << DumpRow(11);
}

TEST_F(Kb740Host, SeveralPortsAreSetOneAfterAnotherInPortOrder) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(wktest::ClickCell(Grid(), 4, COL_FORWARDING));
    ASSERT_TRUE(wktest::ClickCell(Grid(), 1, COL_RMON));
    ASSERT_TRUE(wktest::ClickCell(Grid(), 4, COL_SPANNINGTREE));
    ClearTraffic();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    EXPECT_EQ(Sets(), (std::vector<std::string>{
                          "SET ebrRmonSwitch.2 = INTEGER: 2 -> noError",
                          "SET dot1dStpPortEnable.5 = INTEGER: 2, ebrIfSpanTurnOffStatus.5 = INTEGER: 1 -> noError",
                      }));
}

// ---- Path cost and priority -----------------------------------------------------------------------

TEST_F(Kb740Host, APathCostAbove255IsReportedKeptAndSent) {
    ASSERT_NE(Open(), nullptr);
    AnswerBoxes(IDOK);
    // 1. "300" on port 1: the range message, and the text stays in the cell and the record.
    ASSERT_EQ(wktest::EditCell(Grid(), 0, COL_PATHCOST, "300"), 1);
    EXPECT_EQ(boxes, std::vector<std::string>{"Please enter an integer between 0 and 255."});
    EXPECT_EQ(Cell(0, COL_PATHCOST), "300");
    EXPECT_TRUE(HasMark(kTableItem, 7, 1));
    // 2. The next apply sends 300; the agent's answer decides.
    ClearTraffic();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    EXPECT_EQ(Sets(), std::vector<std::string>{"SET dot1dStpPortPathCost.1 = INTEGER: 300 -> noError"});
}

TEST_F(Kb740Host, APathCostInRangeIsStoredWithoutAMessageAndTheSameTextMarksNothing) {
    ASSERT_NE(Open(), nullptr);
    AnswerBoxes(IDOK);
    ASSERT_EQ(wktest::EditCell(Grid(), 2, COL_PATHCOST, "100"), 1);
    EXPECT_EQ(MarkCount(), 0u);
    ASSERT_EQ(wktest::EditCell(Grid(), 2, COL_PATHCOST, " 255x"), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(HasMark(kTableItem, 7, 3));
    EXPECT_EQ(RecordWord(PortField(3, 280)), 255u);
}

TEST_F(Kb740Host, FuzzedPathCostsAreTakenOrAnsweredWithTheRangeMessage) {
    ASSERT_NE(Open(), nullptr);
    AnswerBoxes(IDOK);
    fuzz::TextSource source(1605);
    for (int i = 0; i < 300; ++i) {
        boxes.clear();
        ASSERT_EQ(wktest::EditCell(Grid(), 2, COL_PATHCOST, source.Next()), 1) << "text #" << i;
        long long n = fuzz::LeadingNumber(Cell(2, COL_PATHCOST));
        if (n < 0 || n > 255) {
            ASSERT_EQ(boxes, std::vector<std::string>{"Please enter an integer between 0 and 255."}) << "text #" << i;
        } else {
            ASSERT_TRUE(boxes.empty()) << "text #" << i;
            ASSERT_EQ(RecordWord(PortField(3, 280)), uint32_t(n)) << "text #" << i;
        }
    }
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(Kb740Host, ThePriorityIsStoredAndMarkedWhenTheFieldLosesTheFocus) {
    ASSERT_NE(Open(), nullptr);
    AnswerBoxes(IDOK);
    // 1. 300 is out of range: the class library's message (its check puts the focus back on the
    // field), and the value is stored and marked all the same.
    ASSERT_TRUE(win32test::Type(GetDlgItem(window, 1112), "300"));
    win32test::Focus(GetDlgItem(window, 1100));
    EXPECT_EQ(boxes, std::vector<std::string>{"Please enter an integer between 0 and 255."});
    EXPECT_EQ(RecordWord(1128), 300u);
    EXPECT_TRUE(HasMark(kPriorityItem, 0, 0));
    // 2. 200 is applied as the bridge's priority.
    ASSERT_TRUE(win32test::Type(GetDlgItem(window, 1112), "200"));
    ASSERT_TRUE(win32test::Focus(GetDlgItem(window, 1100)));
    ClearTraffic();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    EXPECT_EQ(Sets(), std::vector<std::string>{"SET dot1dStpPriority.0 = INTEGER: 200 -> noError"});
    EXPECT_FALSE(IsWindow(window));
}

// ---- Apply failures and polls ---------------------------------------------------------------------

TEST_F(Kb740Host, AnApplyReportsItsFirstFailureEvenWhenALaterSetSucceeds) {
    ASSERT_NE(Open(), nullptr);
    agent->rejectSet("dot1dStpPriority", {}, agent::WrongValue);
    ASSERT_TRUE(win32test::Type(GetDlgItem(window, 1112), "7"));
    ASSERT_TRUE(win32test::Focus(GetDlgItem(window, 1100)));
    ASSERT_TRUE(wktest::ClickCell(Grid(), 1, COL_FORWARDING));
    // OK: the spanning-tree set fails, the port's set goes through, and the dialog stays open.
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(ErrorLogged(" kb740SummaryMgt - mgtSet - snmpAutoSetW - kb740sum_spanning_tree -> Status = 101 "));
    EXPECT_EQ(agent->value("dot1dStpPortEnable", {2})->toText(), "INTEGER: 2");
    EXPECT_EQ(LastDone(VWM_SETDONE), 101);
}

TEST_F(Kb740Host, APollKeepsAForwardingChangeThatIsNotAppliedYet) {
    ASSERT_NE(Open(), nullptr);
    // 1. Forwarding of port 3 switched off and marked; the agent meanwhile disables port 2 itself.
    ASSERT_TRUE(wktest::ClickCell(Grid(), 2, COL_FORWARDING));
    SetInteger("dot1dStpPortEnable", 2, 2);
    // 2. The poll takes the agent's value for port 2 and keeps the operator's for port 3.
    skmgmt::tick();
    EXPECT_EQ(CellState(1, COL_FORWARDING), 1);
    EXPECT_EQ(CellState(2, COL_FORWARDING), 1);
    // 3. Apply sends the operator's value.
    ClearTraffic();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    EXPECT_EQ(Sets(), std::vector<std::string>{"SET dot1dStpPortEnable.3 = INTEGER: 2 -> noError"});
}

// ---- Reset and Factory ----------------------------------------------------------------------------

struct ActionCase {
    const char* name;
    int button;
    int answer;
    const char* question;
    std::vector<std::string> sets;
};

class Action : public Kb740Host, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(Action, AsksAndActsOnlyOnYes) {
    const ActionCase& c = GetParam();
    ASSERT_NE(Open(), nullptr);
    AnswerBoxes(c.answer);
    ClearTraffic();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, c.button)));
    EXPECT_EQ(boxes, std::vector<std::string>{c.question});
    EXPECT_EQ(Sets(), c.sets);
    EXPECT_EQ(LastDone(VWM_ACTIONDONE), c.sets.empty() ? -1 : 0);
}

const char kResetQuestion[] = "Are you sure you want to reset the switch ?";
const char kFactoryQuestion[] = "Are you sure you want to set the switch to factory defaults ?";

const ActionCase kActions[] = {
    {"ResetYes", 1005, IDYES, kResetQuestion, {"SET esysInitSwitch.0 = INTEGER: 2 -> noError"}},
    {"ResetNo", 1005, IDNO, kResetQuestion, {}},
    {"FactoryYes", 1006, IDYES, kFactoryQuestion, {"SET esysInitSwitch.0 = INTEGER: 3 -> noError"}},
    {"FactoryNo", 1006, IDNO, kFactoryQuestion, {}},
};

INSTANTIATE_TEST_SUITE_P(Buttons, Action, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

TEST_F(Kb740Host, ARefusedResetIsLoggedAndEndsTheActionWithItsStatus) {
    ASSERT_NE(Open(), nullptr);
    agent->rejectSet("esysInitSwitch", {}, agent::WrongValue);
    AnswerBoxes(IDYES);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1005)));
    EXPECT_TRUE(ErrorLogged(" kb740SummaryMgt - mgtAction - snmpSet -> Status = 101 "));
    EXPECT_EQ(LastDone(VWM_ACTIONDONE), 101);
}

} // namespace
} // namespace kb740
