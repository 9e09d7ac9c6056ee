// The 520-series summary through the stand-in host: the initial read, ports that are absent, shut
// down or copper uplinks, bounded port counts, rates over polls, the poll's life, and the toolbar.
#include "tm520_fixture.h"
#include "hostile.h"

#include <win32_test.h>
#include <widgetkit/driver.h>

#include <skmgmt/host.h>

namespace {

TEST_F(Tm520Host, OpeningShowsTheSwitchAndItsStormControl) {
    ASSERT_NE(Open520(), nullptr);
    // 1. Title, icon and the fields the host fills from the record.
    EXPECT_EQ(win32test::Text(window), "Tessamux 520 Switch 526EX Switch Summary - slot:1");
    EXPECT_EQ(win32test::ResourceNameOf(win32test::Icon(GetDlgItem(window, 1000))), "ICTM526EX");
    EXPECT_EQ(Text(1100), "unit1-switch-526ex");
    EXPECT_EQ(Text(1101), "Tessamux 520 Switch 526EX");
    EXPECT_EQ(Text(1102), "HW=C02, SW=V2.1");
    EXPECT_EQ(Text(1103), "14");
    EXPECT_EQ(Text(1104), "1");
    EXPECT_EQ(Text(1109), "<backplane>");
    EXPECT_EQ(Text(1107), "1 days 00:02:03");
    // 2. The storm fields: 250 hundredths show as 2.5 seconds; the lists by value - 1.
    EXPECT_EQ(Text(1121), "2.5");
    EXPECT_EQ(Text(1122), "1000");
    EXPECT_EQ(Text(1125), "30");
    EXPECT_EQ(Text(1126), "5");
    EXPECT_EQ(Text(1127), "1234");
    EXPECT_EQ(win32test::Selection(GetDlgItem(window, 1120)), 1);
    EXPECT_EQ(win32test::Selection(GetDlgItem(window, 1123)), 0);
    EXPECT_EQ(win32test::Selection(GetDlgItem(window, 1124)), 1);
    // 3. One row per port, a present RJ-45 port in full.
    ASSERT_EQ(RowCount(), 14);
    EXPECT_EQ(Cell(0, TM_COL_PORT), "1");
    EXPECT_EQ(CellKind(0, TM_COL_TYPE), PTC_BUTTON);
    EXPECT_EQ(Picture(0, TM_COL_TYPE), "#149");
    EXPECT_EQ(Picture(0, TM_COL_STATUS), "#170");
    EXPECT_EQ(CellKind(0, TM_COL_CAPABILITY), PTC_LIST);
    EXPECT_EQ(Cell(0, TM_COL_CAPABILITY), "10mbs Half-Duplex");
    EXPECT_EQ(Cell(3, TM_COL_CAPABILITY), "10mbs Full-Duplex");
    EXPECT_EQ(CellKind(0, TM_COL_MODE), PTC_LIST);
    EXPECT_EQ(Cell(0, TM_COL_MODE), "Standard");
    EXPECT_EQ(Cell(4, TM_COL_MODE), "Workgroup");
    EXPECT_EQ(Picture(0, TM_COL_AUTONEG), "#174");
    EXPECT_EQ(Picture(0, TM_COL_SECURITY), "#166");
    EXPECT_EQ(Picture(0, TM_COL_STORM), "#178");
    EXPECT_EQ(Picture(2, TM_COL_STORM), "#179"); // port 3 under storm control
    EXPECT_EQ(Picture(8, TM_COL_STATUS), "#172"); // port 9 switched off
}

TEST_F(Tm520Host, TheCommunityIsShownMaskedAndNeverLogged) {
    ASSERT_NE(Open520(), nullptr);
    EXPECT_EQ(win32test::Dump(window).find(kCommunity), std::string::npos);
    EXPECT_EQ(skmgmt::hostLogText().find(kCommunity), std::string::npos);
    EXPECT_NE(GetWindowLongA(GetDlgItem(window, 1106), GWL_STYLE) & ES_PASSWORD, 0);
}

TEST_F(Tm520Host, APortThatIsNotPresentShowsNothingAndOpensNothing) {
    ASSERT_NE(Open520(), nullptr);
    // 1. Port 14 (row 13): the "None" picture as a plain picture, grey status, text cells, grey
    //    handshake and padlock, unknown storm state.
    EXPECT_EQ(CellKind(13, TM_COL_TYPE), PTC_IMAGE);
    EXPECT_EQ(Picture(13, TM_COL_TYPE), "#148");
    EXPECT_EQ(Picture(13, TM_COL_STATUS), "#169");
    EXPECT_EQ(CellKind(13, TM_COL_CAPABILITY), PTC_TEXT);
    EXPECT_EQ(Cell(13, TM_COL_CAPABILITY), "");
    EXPECT_EQ(CellKind(13, TM_COL_MODE), PTC_TEXT);
    EXPECT_EQ(Picture(13, TM_COL_AUTONEG), "#174");
    EXPECT_EQ(Picture(13, TM_COL_SECURITY), "#167");
    EXPECT_EQ(Picture(13, TM_COL_STORM), "#177");
    // 2. Its cells are unavailable in the table item's elements (columns 1-25, row length 31), but for
    //    the traffic columns 17-19, which the sample read after it answers.
    const CV_ITEMCELL* table = &view->dataBlock->cells[30];
    const CV_ITEMCELL* elements = reinterpret_cast<const CV_ITEMCELL*>(uintptr_t(table->value));
    for (uint32_t c = 1; c <= 25; ++c) {
        if (c >= 17 && c <= 19) continue;
        EXPECT_NE(elements[13 * 31 + c - 1].status & CVI_UNAVAILABLE, 0u) << c;
    }
    // 3. Clicks on its type, status, auto-negotiation and security cells open and change nothing.
    for (int column : {TM_COL_TYPE, TM_COL_STATUS, TM_COL_AUTONEG, TM_COL_SECURITY})
        ASSERT_TRUE(wktest::ClickCell(Grid(), 13, column));
    EXPECT_TRUE(skgui::hostViewsOpened().empty());
    EXPECT_TRUE(ConsoleViewsAsked().empty());
    EXPECT_TRUE(Marks().empty());
}

TEST_F(Tm520Host, APortShutDownForHalfDuplexShowsStatusZeroAndTheHalfDuplexCapability) {
    ASSERT_NE(Open520(), nullptr);
    // Port 7: the agent says status 5, the shut-down reason 5 makes it 0 and the capability index 3.
    EXPECT_EQ(PortWord(7, TM_ROW_STATUS), 0u);
    EXPECT_EQ(PortWord(7, TM_ROW_CAPABILITY), 3u);
    EXPECT_EQ(Picture(6, TM_COL_STATUS), "#169");
    ASSERT_TRUE(wktest::ClickCell(Grid(), 6, TM_COL_STATUS));
    EXPECT_TRUE(Marks().empty());
    ASSERT_TRUE(wktest::ClickCell(Grid(), 6, TM_COL_CAPABILITY));
    EXPECT_EQ(ListEntries(wktest::OpenEditor(Grid()).window), std::vector<std::string>{"10mbs Half-Duplex"});
}

TEST_F(Tm520Host, AHalfDuplexPortKeepsStatusZeroAfterAPoll) {
    ASSERT_NE(Open520(), nullptr);
    // 1. The poll reads port 7's status (5) again: the shut-down reason still makes it 0.
    skmgmt::tick();
    EXPECT_EQ(PortWord(7, TM_ROW_STATUS), 0u);
    EXPECT_EQ(Picture(6, TM_COL_STATUS), "#169");
    // 2. A click changes nothing, so Apply sends no status.
    ASSERT_TRUE(wktest::ClickCell(Grid(), 6, TM_COL_STATUS));
    EXPECT_TRUE(Marks().empty());
    ClearTraffic();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(agent->value("stackSwitchPortStatus", {7})->toText(), "INTEGER: 5");
}

TEST_F(Tm520Host, ACopperPortAbove12IsTheUplinkWithItsAutoNegotiation) {
    ASSERT_NE(Open520(), nullptr);
    // Port 13 (row 12): RJ-45 above port 12 gives media code 13 and the auto-negotiation read.
    EXPECT_EQ(PortWord(13, TM_ROW_MEDIA), 13u);
    EXPECT_EQ(PortWord(13, TM_ROW_AUTONEG), 1u);
    EXPECT_EQ(Picture(12, TM_COL_TYPE), "#161");
    EXPECT_EQ(Picture(12, TM_COL_AUTONEG), "#175");
    EXPECT_EQ(Picture(12, TM_COL_SECURITY), "#167");
    // Auto-negotiation on: the capability is a text, not a list.
    EXPECT_EQ(CellKind(12, TM_COL_CAPABILITY), PTC_TEXT);
    EXPECT_EQ(Cell(12, TM_COL_CAPABILITY), "100mbs Full-Duplex");
    // Ports 1-12 are plain RJ-45 ports, whose auto-negotiation is not read.
    EXPECT_EQ(PortWord(12, TM_ROW_MEDIA), 1u);
}

TEST_F(Tm520Host, AWalkThatAnswersTheNextPortsRowLeavesThePortWithoutIt) {
    // Port 5 has no MAU and no jack row: the walks after it answer port 6's rows.
    agent->eraseValue("ifMauTypeList", {5, 1});
    agent->eraseValue("ifMauType", {5, 1});
    agent->eraseValue("ifJackType", {5, 1, 1});
    agent->setValue("ifMauTypeList", {6, 1}, agent::Value::makeInteger(98304));
    ASSERT_NE(Open520(), nullptr);
    EXPECT_EQ(PortWord(5, TM_ROW_MAUTYPELIST), 0u);
    EXPECT_EQ(PortWord(5, TM_ROW_CAPABILITY), 0u);
    EXPECT_EQ(PortWord(5, TM_ROW_MEDIA), 0u);
    EXPECT_EQ(PortWord(6, TM_ROW_MAUTYPELIST), 98304u);
    EXPECT_EQ(PortWord(6, TM_ROW_MEDIA), 1u);
}

// ---- Port counts ----------------------------------------------------------------------------------

struct PortCountCase {
    const char* name;
    int agentPorts;
    int rows;
};

class PortCounts : public Tm520Host, public ::testing::WithParamInterface<PortCountCase> {};

TEST_P(PortCounts, RowsFollowTheCountWithinTheTable) {
    const PortCountCase& c = GetParam();
    agent->setValue("dot1dBaseNumPorts", {0}, agent::Value::makeInteger(c.agentPorts));
    ASSERT_NE(Open520(), nullptr);
    EXPECT_EQ(RowCount(), c.rows);
    skmgmt::tick();
    EXPECT_EQ(RowCount(), c.rows);
    // No read asks for a port beyond the rows, nor for "every row" when there is none.
    for (const agent::TranscriptEntry& entry : agent->transcript())
        for (const agent::VarBind& var : entry.request)
            if (var.object == "dot1dTpPortInFrames") {
                ASSERT_FALSE(var.instance.empty());
                EXPECT_LE(int(var.instance[0]), c.rows) << entry.toText();
            }
    // The up-time and the sample interval are shown even without ports.
    EXPECT_EQ(Text(1107), "1 days 00:02:08");
    EXPECT_EQ(Text(1128), "5");
}

const PortCountCase kPortCounts[] = {
    {"AsTheAgentSays", 14, 14},
    {"BeyondTheTable", 60, 35},
    {"None", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Counts, PortCounts, ::testing::ValuesIn(kPortCounts),
                         [](const ::testing::TestParamInfo<PortCountCase>& info) { return std::string(info.param.name); });

TEST_F(Tm520Host, ANewPortCountBuildsTheRowsAgainEvenWithADropDownOpen) {
    ASSERT_NE(Open520(), nullptr);
    ASSERT_TRUE(wktest::ClickCell(Grid(), 1, TM_COL_MODE));
    ASSERT_TRUE(wktest::OpenEditor(Grid()).list);
    // The refresh (the command, so the drop-down keeps the focus) brings 12 ports: the rows go, and
    // the drop-down's entries are freed once.
    agent->setValue("dot1dBaseNumPorts", {0}, agent::Value::makeInteger(12));
    SendMessageA(window, WM_COMMAND, 1008, 0);
    EXPECT_EQ(RowCount(), 12);
    EXPECT_EQ(Cell(11, TM_COL_PORT), "12");
    EXPECT_EQ(wktest::OpenEditor(Grid()).window, nullptr);
    // The same count again only refills the rows.
    const PT_ROW* before = reinterpret_cast<const PT_ROW*>(SendMessageA(Grid(), LB_GETITEMDATA, 0, 0));
    SendMessageA(window, WM_COMMAND, 1008, 0);
    EXPECT_EQ(reinterpret_cast<const PT_ROW*>(SendMessageA(Grid(), LB_GETITEMDATA, 0, 0)), before);
}

// ---- Polls and rates ------------------------------------------------------------------------------

TEST_F(Tm520Host, TwoPollsGiveTheRatesOfTheirIntervals) {
    ASSERT_NE(Open520(), nullptr);
    // 1. Port 2 (row 1) starts at 20014 in, 18002 out, 26 discards; five seconds later +5000, +2500, +500.
    SetCounter("dot1dTpPortInFrames", 2, 25014);
    SetCounter("dot1dTpPortOutFrames", 2, 20502);
    SetCounter("dot1dTpPortInDiscards", 2, 526);
    skmgmt::tick(500);
    EXPECT_EQ(Text(1128), "5");
    EXPECT_EQ(Cell(1, TM_COL_INFRAMES), "1000");
    EXPECT_EQ(Cell(1, TM_COL_OUTFRAMES), "500");
    EXPECT_EQ(PortWord(2, 376), 10u); // percent filtered
    EXPECT_EQ(Cell(2, TM_COL_INFRAMES), "0");
    // 2. Ten seconds later the in-counter is 5000 on, the out-counter stood still.
    SetCounter("dot1dTpPortInFrames", 2, 30014);
    skmgmt::tick(1000);
    EXPECT_EQ(Text(1128), "10");
    EXPECT_EQ(Cell(1, TM_COL_INFRAMES), "500");
    EXPECT_EQ(Cell(1, TM_COL_OUTFRAMES), "0");
    EXPECT_EQ(PortWord(2, 376), 0u);
}

class Tm520AnswerParts : public Tm520Host, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(Tm520AnswerParts, ReadTheSameAsOnePart) {
    skmgmt::setPartRows(GetParam());
    ASSERT_NE(Open520(), nullptr);
    EXPECT_EQ(RowCount(), 14);
    EXPECT_EQ(PortWord(7, TM_ROW_STATUS), 0u);
    // A counter of a later part that the poll does not bring counts as unchanged; the others count.
    agent->failInstance("dot1dTpPortInFrames", {11}, agent::NoSuchInstance);
    SetCounter("dot1dTpPortInFrames", 2, 25014);
    skmgmt::tick(500);
    EXPECT_EQ(Cell(10, TM_COL_INFRAMES), "0");
    EXPECT_EQ(Cell(1, TM_COL_INFRAMES), "1000");
}

INSTANTIATE_TEST_SUITE_P(Rows, Tm520AnswerParts, ::testing::Values(2u, 3u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) { return "Of" + std::to_string(info.param); });

TEST_F(Tm520Host, ACounterThePollDoesNotBringCountsAsUnchanged) {
    ASSERT_NE(Open520(), nullptr);
    // Port 2 (row 1) answers no in-frames for one poll; its out-frames still count.
    agent->failInstance("dot1dTpPortInFrames", {2}, agent::NoSuchInstance);
    SetCounter("dot1dTpPortOutFrames", 2, 18002 + 2500);
    skmgmt::tick(500);
    EXPECT_EQ(Cell(1, TM_COL_INFRAMES), "0");
    EXPECT_EQ(Cell(1, TM_COL_OUTFRAMES), "500");
    EXPECT_EQ(PortWord(2, 376), 0u); // percent filtered
    // Answered again: the rate counts from the last counter read.
    agent->clearFaults();
    SetCounter("dot1dTpPortInFrames", 2, 20014 + 5000);
    skmgmt::tick(500);
    EXPECT_EQ(Cell(1, TM_COL_INFRAMES), "1000");
}

TEST_F(Tm520Host, ARefreshKeepsOnePollSoTheRatesStayRight) {
    ASSERT_NE(Open520(), nullptr);
    EXPECT_EQ(skmgmt::pollCount(), 1u);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    EXPECT_EQ(skmgmt::pollCount(), 1u);
    SetCounter("dot1dTpPortInFrames", 2, 25014);
    skmgmt::tick(500);
    EXPECT_EQ(Cell(1, TM_COL_INFRAMES), "1000");
}

TEST_F(Tm520Host, ThePollRereadsThePortsStatesButNotAbsentPorts) {
    ASSERT_NE(Open520(), nullptr);
    agent->setValue("stackSwitchStormPortControlStatus", {3}, agent::Value::makeInteger(1));
    agent->clearTranscript();
    skmgmt::tick();
    EXPECT_EQ(Picture(2, TM_COL_STORM), "#178");
    for (const agent::TranscriptEntry& entry : agent->transcript())
        for (const agent::VarBind& var : entry.request)
            if (var.object == "stackSwitchPortStatus") {
                EXPECT_NE(var.instance, agent::Oid{14}) << entry.toText();
            }
}

TEST_F(Tm520Host, WithoutTheStormGroupTheReadEndsAndNoPollIsRegistered) {
    agent->failInstance("stackSwitchStormRateLimit", {0}, agent::NoSuchObject);
    agent->failInstance("stackSwitchStormFrameTypeRegulated", {0}, agent::NoSuchObject);
    agent->failInstance("stackSwitchStormPollingInterval", {0}, agent::NoSuchObject);
    agent->failInstance("stackSwitchStormControlAction", {0}, agent::NoSuchObject);
    agent->failInstance("stackSwitchStormResumptionPolicy", {0}, agent::NoSuchObject);
    agent->failInstance("stackSwitchStormAutoInterval", {0}, agent::NoSuchObject);
    agent->failInstance("stackSwitchStormFramesLost", {0}, agent::NoSuchObject);
    agent->failInstance("stackSwitchStormActionsInitiated", {0}, agent::NoSuchObject);
    Open520();
    EXPECT_TRUE(ErrorLogged("520SUMMARY::MgtInit - snmpGet - tm520sum_broadcast_storm -> Status = "));
    EXPECT_EQ(skmgmt::pollCount(), 0u);
}

TEST_F(Tm520Host, GrowingTheDialogMovesTheSevenButtonsAndGrowsThePortGroup) {
    ASSERT_NE(Open520(), nullptr);
    const int ids[] = {1001, 1002, 1008, 1005, 1006, 1009, 1010, 1134, 1119, 1133};
    RECT before[10], after[10], dialog;
    for (int i = 0; i < 10; ++i) GetWindowRect(GetDlgItem(window, ids[i]), &before[i]);
    GetWindowRect(window, &dialog);
    SetWindowPos(window, nullptr, 0, 0, dialog.right - dialog.left, dialog.bottom - dialog.top + 40,
                 SWP_NOMOVE | SWP_NOZORDER);
    for (int i = 0; i < 10; ++i) GetWindowRect(GetDlgItem(window, ids[i]), &after[i]);
    // The buttons go down by 40 and line up from OK at the spacing of OK and Apply.
    const int spacing = before[1].left - before[0].left;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(after[i].top - before[i].top, 40) << ids[i];
        EXPECT_EQ(after[i].left, before[0].left + spacing * i) << ids[i];
    }
    for (int i = 7; i < 9; ++i) {
        EXPECT_EQ((after[i].bottom - after[i].top) - (before[i].bottom - before[i].top), 40) << ids[i];
        EXPECT_EQ(after[i].top, before[i].top) << ids[i];
    }
    // The storm group keeps its place and size.
    EXPECT_EQ(after[9].top, before[9].top);
    EXPECT_EQ(after[9].bottom, before[9].bottom);
}

// ---- Toolbar --------------------------------------------------------------------------------------

HWND Toolbar(HWND window) { return win32test::FindChildByClass(window, "ToolbarWindow32"); }

std::vector<std::pair<int, bool>> Buttons(HWND toolbar) {
    std::vector<std::pair<int, bool>> buttons;
    for (const win32test::ToolbarButton& b : win32test::ToolbarButtons(toolbar))
        if (!(b.style & TBSTYLE_SEP)) buttons.push_back({b.command, (b.state & TBSTATE_ENABLED) != 0});
    return buttons;
}

TEST_F(Tm520Host, TheToolbarOffersTheSwitchsViewsInAStack) {
    ASSERT_NE(Open520(), nullptr);
    EXPECT_EQ(Buttons(Toolbar(window)),
              (std::vector<std::pair<int, bool>>{{2001, true}, {2003, true}, {2004, true}, {2005, true}, {2010, true}}));
}

TEST_F(Tm520Host, OnASingleChassisTheSlotAndTheStackViewsAreUnavailable) {
    SingleChassis();
    ASSERT_NE(Open520(), nullptr);
    EXPECT_EQ(Buttons(Toolbar(window)),
              (std::vector<std::pair<int, bool>>{{2001, true}, {2003, true}, {2004, false}, {2005, false}, {2010, true}}));
    EXPECT_EQ(Text(1104), "");
}

// ---- Hostile agents -------------------------------------------------------------------------------

class Tm520HostileAgent : public Tm520Host, public ::testing::WithParamInterface<hostile::Case> {};

TEST_P(Tm520HostileAgent, LeavesTheSummarySound) {
    hostile::Apply(*agent, GetParam());
    StaysSound(Open520(), 35);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Tm520HostileAgent,
    ::testing::ValuesIn(hostile::With({
        {"StormChoicesAtTheLimits",
         {{"stackSwitchStormResumptionPolicy", {0}, hostile::Int(hostile::kMin)},
          {"stackSwitchStormFrameTypeRegulated", {0}, hostile::Int(INT32_MAX)},
          {"stackSwitchStormControlAction", {0}, hostile::Gauge(hostile::kMax)}}},
        {"StormNumbersAtTheLimits",
         {{"stackSwitchStormPollingInterval", {0}, hostile::Int(hostile::kMin)},
          {"stackSwitchStormRateLimit", {0}, hostile::Gauge(hostile::kMax)},
          {"stackSwitchStormAutoInterval", {0}, hostile::Octets(4)},
          {"stackSwitchStormFramesLost", {0}, hostile::Counter(hostile::kMax)},
          {"stackSwitchStormActionsInitiated", {0}, hostile::Int(hostile::kMin)}}},
        {"PortSettingsAtTheLimits",
         {{"stackSwitchPortPresent", {3}, hostile::Int(hostile::kMin)},
          {"stackSwitchPortPresent", {4}, hostile::Octets(1)},
          {"stackSwitchPortStatus", {2}, hostile::Int(hostile::kMin)},
          {"stackSwitchPortShutDownReason", {2}, hostile::Gauge(hostile::kMax)},
          {"stackSwitchPortSwitchingMode", {2}, hostile::Int(hostile::kMin)},
          {"stackSwitchStormPortControlStatus", {2}, hostile::Int(-1)},
          {"pcomSlotNumber", {0}, hostile::Int(hostile::kMin)}}},
        {"MauWrong",
         {{"ifMauType", {2, 1}, hostile::Octets(60)}, {"ifMauTypeList", {2, 1}, hostile::Int(-1)},
          {"ifJackType", {2, 1, 1}, hostile::Int(hostile::kMin)}, {"ifJackType", {13, 1, 1}, hostile::Octets(2)},
          {"ifMauAutoNegAdminStatus", {13, 1}, hostile::Gauge(hostile::kMax)},
          {"ifMauType", {3, 1}, hostile::Oid(agent::Oid(40, 7))}}},
    })),
    hostile::CaseName);

TEST_F(Tm520Host, StormValuesOutsideTheListsSelectNothingAndCountersShowUnsigned) {
    agent->setValue("stackSwitchStormResumptionPolicy", {0}, hostile::Int(hostile::kMin));
    agent->setValue("stackSwitchStormControlAction", {0}, hostile::Int(3));
    agent->setValue("stackSwitchStormFramesLost", {0}, hostile::Counter(hostile::kMax));
    ASSERT_NE(Open520(), nullptr);
    EXPECT_EQ(win32test::Selection(GetDlgItem(window, 1124)), -1);
    EXPECT_EQ(win32test::Selection(GetDlgItem(window, 1123)), -1);
    EXPECT_EQ(Text(1127), "4294967295");
}

TEST_F(Tm520Host, ASwitchingModeOutsideTheListOpensTheListWithNothingSelected) {
    agent->setValue("stackSwitchPortSwitchingMode", {2}, hostile::Int(hostile::kMin));
    ASSERT_NE(Open520(), nullptr);
    ASSERT_TRUE(wktest::ClickCell(Grid(), 1, TM_COL_MODE));
    HWND list = wktest::OpenEditor(Grid()).window;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListEntries(list).size(), 4u);
    EXPECT_EQ(win32test::Selection(list), -1);
}

} // namespace
