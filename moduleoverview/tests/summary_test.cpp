// The DErovaza summary through the stand-in host: opening, VSDs, the grid's operator actions, the
// toolbar, polls and rates, and Apply.
#include "fixture.h"
#include "hostile.h"

#include <win32_test.h>
#include <widgetkit/driver.h>

#include <skmgmt/host.h>

namespace {

enum { COL_PORT = 0, COL_FORWARDING = 4, COL_SPANNINGTREE = 6, COL_CAPABILITY = 7, COL_PATHCOST = 8, COL_RMON = 9,
       COL_INFRAMES = 11, COL_OUTFRAMES = 12, COL_FILTERED = 13 };

// Record offsets of the DErovaza management record (its wire format).
const uint32_t kPortsShown = 1048;
const uint32_t kRmonFlag = 54004;
uint32_t VsdPortCount(uint32_t vsd) { return 1212 + vsd * 268 + 264; }

// The VSD selector's entries for the sample agent's VSD table.
const std::vector<std::string> kSampleVsds = {"VLAN Secure Domain -  1", "VLAN Secure Domain -  2",
                                              "VLAN Secure Domain -  5", "VLAN Secure Domain - 12"};

std::string SelectedVsd(HWND window) {
    HWND selector = GetDlgItem(window, 1999);
    std::vector<std::string> items = win32test::Items(selector);
    int sel = win32test::Selection(selector);
    return sel >= 0 && size_t(sel) < items.size() ? items[size_t(sel)] : "";
}

HWND Toolbar(HWND window) { return win32test::FindChildByClass(window, "ToolbarWindow32"); }

std::vector<int> GreyedCommands(HWND window) {
    std::vector<int> greyed;
    for (const win32test::ToolbarButton& b : win32test::ToolbarButtons(Toolbar(window)))
        if (!(b.style & TBSTYLE_SEP) && (b.state & TBSTATE_INDETERMINATE)) greyed.push_back(b.command);
    return greyed;
}

TEST_F(SummaryHost, OpeningShowsTheModuleAndEveryPortOfTheVsdWithItsLabel) {
    // 1. All twenty ports of a type-208 module in VSD 1 (which has a VIrir tag).
    AllPortsInVsd(1);
    ASSERT_NE(Open(208), nullptr);
    // 2. Title, bound fields, icon and the community masked.
    EXPECT_EQ(win32test::Text(window), "DErovaza 740EA Switch Summary - slot:3");
    EXPECT_EQ(Text(window, 1101), "DErovaza 740EA");
    EXPECT_EQ(Text(window, 1102), "HW=B01, SW=V3.0");
    EXPECT_EQ(Text(window, 1110), "8000/08-00-2B-1A-2C-3D");
    EXPECT_EQ(Text(window, 1116), "2");
    EXPECT_EQ(Text(window, 1108), "Enabled, 2000 pkts/sec");
    EXPECT_EQ(win32test::ResourceNameOf(win32test::Icon(GetDlgItem(window, 1000))), "ICTZ740EA");
    EXPECT_EQ(win32test::Dump(window).find(kCommunity), std::string::npos);
    EXPECT_EQ(skmgmt::hostLogText().find(kCommunity), std::string::npos);
    // 3. The port labels: "BP", "1" to "12", then "13:1" to "13:7".
    ASSERT_EQ(RowCount(), 20);
    EXPECT_EQ(Cell(0, COL_PORT), "BP - VIrir backplane");
    EXPECT_EQ(Cell(1, COL_PORT), "1 - Ethernet port 1");
    EXPECT_EQ(Cell(12, COL_PORT), "12 - Ethernet port 12");
    EXPECT_EQ(Cell(13, COL_PORT), "13:1 - Ethernet port 13");
    EXPECT_EQ(Cell(19, COL_PORT), "13:7 - Ethernet port 19");
    EXPECT_EQ(RecordWord(kPortsShown), 20u);
}

TEST_F(SummaryHost, TheTypeNamesTitleAndIcon) {
    ASSERT_NE(Open(212), nullptr);
    EXPECT_EQ(win32test::Text(window), "DErovaza 740EF-MM Switch Summary - slot:3");
    EXPECT_EQ(win32test::ResourceNameOf(win32test::Icon(GetDlgItem(window, 1000))), "ICTZ740EF");
}

TEST_F(SummaryHost, OtherTypesNumberTheirHighPortsStraightOn) {
    AllPortsInVsd(1);
    ASSERT_NE(Open(210), nullptr);
    ASSERT_EQ(RowCount(), 20);
    EXPECT_EQ(Cell(13, COL_PORT), "13 - Ethernet port 13");
    EXPECT_EQ(Cell(19, COL_PORT), "19 - Ethernet port 19");
}

// ---- VSD from the community -----------------------------------------------------------------------

struct CommunityCase {
    const char* name;
    const char* suffix;
    const char* selected;
    int rows;
    const char* firstPort;
};

class VsdSelection : public SummaryHost, public ::testing::WithParamInterface<CommunityCase> {};

TEST_P(VsdSelection, FollowsTheCommunitySuffix) {
    const CommunityCase& c = GetParam();
    agent->loadText("@community :vsd7 copy\n@community :vsdx copy\n");
    skmgmt::configureSlot(kSlot, kAgentAddress, std::string(kCommunity) + c.suffix);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(SelectedVsd(window), c.selected);
    EXPECT_EQ(RowCount(), c.rows);
    if (c.rows) {
        EXPECT_EQ(Cell(0, COL_PORT), c.firstPort);
    }
}

const CommunityCase kCommunities[] = {
    {"None", "", "VLAN Secure Domain -  1", 13, "BP - VIrir backplane"},
    {"Seven", ":vsd7", "VLAN Secure Domain -  1", 0, ""}, // not in the VSD table: listed first, no ports
    {"Twelve", ":vsd12", "VLAN Secure Domain - 12", 4, "BP - VIrir backplane"},
    {"TwoWithoutVIrir", ":vsd2", "VLAN Secure Domain -  2", 4, "13:1 - Ethernet port 13"},
    {"BadSuffix", ":vsdx", "VLAN Secure Domain -  1", 13, "BP - VIrir backplane"},
};

INSTANTIATE_TEST_SUITE_P(Communities, VsdSelection, ::testing::ValuesIn(kCommunities),
                         [](const ::testing::TestParamInfo<CommunityCase>& info) { return std::string(info.param.name); });

TEST_F(SummaryHost, ChoosingAnotherVsdReplacesTheSuffixInsteadOfAddingOne) {
    ASSERT_NE(Open(), nullptr);
    // 1. VSD 12: its own spanning tree and ports.
    ASSERT_TRUE(win32test::ChooseText(GetDlgItem(window, 1999), "VLAN Secure Domain - 12"));
    EXPECT_EQ(Text(window, 1110), "1000/08-00-2B-CC-CC-CC");
    EXPECT_EQ(RowCount(), 4);
    // 2. VSD 2 from there: the agent answers only for "community:vsd2", not "community:vsd12:vsd2".
    ASSERT_TRUE(win32test::ChooseText(GetDlgItem(window, 1999), "VLAN Secure Domain -  2"));
    EXPECT_EQ(Text(window, 1110), "8000/08-00-2B-22-22-22");
    EXPECT_EQ(RowCount(), 4);
    EXPECT_EQ(Cell(0, COL_PORT), "13:1 - Ethernet port 13");
    // 3. A refresh stays on the chosen VSD.
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    EXPECT_EQ(SelectedVsd(window), "VLAN Secure Domain -  2");
    EXPECT_EQ(Text(window, 1110), "8000/08-00-2B-22-22-22");
    // 4. The switched community is shown masked and logged nowhere.
    EXPECT_EQ(win32test::Dump(window).find(kCommunity), std::string::npos);
    EXPECT_EQ(skmgmt::hostLogText().find(kCommunity), std::string::npos);
}

TEST_F(SummaryHost, ARefreshOnAVsdTheAgentDoesNotAnswerForFallsBackToTheBaseCommunity) {
    // VSD 9 is listed, but no data set answers for ":vsd9".
    agent->setValue("bridgeGroupName", {9}, agent::Value::makeString("Unanswered"));
    agent->setValue("bridgeGroupRqBusTag", {9}, agent::Value::makeInteger(0));
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(win32test::ChooseText(GetDlgItem(window, 1999), "VLAN Secure Domain -  9"));
    // The module check tries once without the suffix, and the view is back on VSD 1.
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    EXPECT_FALSE(ErrorLogged("DEROVAZA SUMMARY:: CANNOT CONTACT MODULE!"));
    EXPECT_EQ(SelectedVsd(window), "VLAN Secure Domain -  1");
    EXPECT_EQ(RowCount(), 13);
    EXPECT_EQ(Text(window, 1110), "8000/08-00-2B-1A-2C-3D");
}

TEST_F(SummaryHost, SetsAreRefusedWhileTheAgentDoesNotAnswerForTheVsd) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(win32test::ChooseText(GetDlgItem(window, 1999), "VLAN Secure Domain - 12"));
    ASSERT_EQ(wktest::EditCell(Grid(), 1, COL_PATHCOST, "250"), 1);
    // The VSD goes away underneath: the apply sends nothing and the dialog stays open.
    agent->setDown(true);
    ClearTraffic();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    EXPECT_TRUE(ErrorLogged("DEROVAZA SUMMARY:: SETS NOT PREFORMED BECAUSE OF MODIFIED VSDS! REFRESH THE VIEW. -> Status = 247"));
    EXPECT_TRUE(Sets().empty());
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(SummaryHost, VsdPortCountsAreCountedAfreshOnEveryRead) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(RecordWord(VsdPortCount(1)), 12u);
    EXPECT_EQ(RecordWord(VsdPortCount(2)), 4u);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    // A port that moves between polls makes the poll read everything again.
    agent->setValue("bridgeGroupPortLocalTag", {14}, agent::Value::makeInteger(1));
    skmgmt::tick();
    EXPECT_EQ(RecordWord(VsdPortCount(1)), 13u);
    EXPECT_EQ(RecordWord(VsdPortCount(2)), 3u);
    EXPECT_EQ(RecordWord(kPortsShown), 14u);
    EXPECT_EQ(RowCount(), 14);
}

TEST_F(SummaryHost, ADataObjectKeepsOnePollThroughRefreshesAndRereads) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(skmgmt::pollCount(), 1u);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    EXPECT_EQ(skmgmt::pollCount(), 1u);
    agent->setValue("bridgeGroupPortLocalTag", {14}, agent::Value::makeInteger(1));
    skmgmt::tick();
    EXPECT_EQ(skmgmt::pollCount(), 1u);
}

TEST_F(SummaryHost, AgentValuesNeverReachPastTheRecordsTables) {
    // A port count beyond the table, a VSD numbered 40 and a port in VSD 99.
    agent->setValue("dot1dBaseNumPorts", {0}, agent::Value::makeInteger(200));
    agent->setValue("bridgeGroupName", {40}, agent::Value::makeString("Beyond"));
    agent->setValue("bridgeGroupRqBusTag", {40}, agent::Value::makeInteger(3));
    agent->setValue("bridgeGroupPortLocalTag", {20}, agent::Value::makeInteger(99));
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(win32test::Items(GetDlgItem(window, 1999)), kSampleVsds);
    EXPECT_EQ(RowCount(), 13);
    EXPECT_EQ(RecordWord(VsdPortCount(12)), 2u);
    skmgmt::tick();
    EXPECT_EQ(RowCount(), 13);
}

struct WrongSizeCase {
    const char* name;
    const char* object;
    agent::Oid instance;
    agent::Value value;
    int row;             // -1: the designated root's field; else the grid row whose address is shown
    const char* shown;
};

class WrongSize : public SummaryHost, public ::testing::WithParamInterface<WrongSizeCase> {};

TEST_P(WrongSize, AValueOfTheWrongSizeShowsAsNotRead) {
    const WrongSizeCase& c = GetParam();
    agent->setValue(c.object, c.instance, c.value);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(c.row < 0 ? Text(window, 1110) : Cell(c.row, 3), c.shown);
}

const WrongSizeCase kWrongSizes[] = {
    {"RootOfThreeOctets", "dot1dStpDesignatedRoot", {0}, hostile::Octets(3, 0x41), -1, ""},
    {"RootOfNineOctets", "dot1dStpDesignatedRoot", {0}, hostile::Octets(9, 0x41), -1, ""},
    {"AddressOfOneOctet", "ifPhysAddress", {2}, hostile::Octets(1, 0x41), 1, "00-00-00-00-00-00"},
    {"AddressOfSevenOctets", "ifPhysAddress", {2}, hostile::Octets(7, 0x41), 1, "00-00-00-00-00-00"},
    {"AddressOfSixOctets", "ifPhysAddress", {2}, hostile::Octets(6, 0x41), 1, "41-41-41-41-41-41"},
};

INSTANTIATE_TEST_SUITE_P(Values, WrongSize, ::testing::ValuesIn(kWrongSizes),
                         [](const ::testing::TestParamInfo<WrongSizeCase>& info) { return std::string(info.param.name); });

TEST_F(SummaryHost, AModuleWithoutPortsReadsNoCounterRowsPastTheTable) {
    // 1. A single chassis, no ports, but 90 counter rows in the agent.
    SingleChassis();
    agent->setValue("dot1dBaseNumPorts", {0}, agent::Value::makeInteger(0));
    for (uint32_t p = 1; p <= 90; ++p) {
        SetCounter("dot1dTpPortInFrames", p, 0);
        SetCounter("dot1dTpPortOutFrames", p, 0);
        SetCounter("dot1dTpPortInDiscards", p, 0);
    }
    ASSERT_NE(Open(), nullptr);
    // 2. The stack commands stay greyed, through polls too; the up-time still steps.
    const std::vector<int> greyed = {2004, 2005, 2007};
    EXPECT_EQ(GreyedCommands(window), greyed);
    EXPECT_EQ(RowCount(), 0);
    skmgmt::tick(500);
    skmgmt::tick(500);
    EXPECT_EQ(GreyedCommands(window), greyed);
    EXPECT_EQ(Text(window, 1128), "5");
    EXPECT_EQ(RecordWord(kRmonFlag), 1u);
}

TEST_F(SummaryHost, AVsdSuffixThatWouldNotFitIsRefusedAndTheCommunityKept) {
    // 27 characters and ":vsd2" fit in 33; ":vsd12" would need 34.
    const std::string base(28, 'c');
    auto longAgent = std::make_shared<agent::Agent>("slot 3", base);
    longAgent->loadFile(SourceDir() + "/moduleoverview/samples/derovaza-summary.walk");
    skmgmt::configureSlot(kSlot, kAgentAddress, base);
    skmgmt::attachAgent(kAgentAddress, longAgent);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(win32test::ChooseText(GetDlgItem(window, 1999), "VLAN Secure Domain - 12"));
    EXPECT_TRUE(ErrorLogged("DEROVAZA SUMMARY::mgtAction - VSD community does not fit"));
    // The dialog stays on the VSD the agent still answers for, through the next poll too.
    EXPECT_EQ(SelectedVsd(window), "VLAN Secure Domain -  1");
    skmgmt::tick();
    EXPECT_EQ(SelectedVsd(window), "VLAN Secure Domain -  1");
    EXPECT_EQ(RowCount(), 13);
    EXPECT_EQ(Cell(0, COL_PORT), "BP - VIrir backplane");
    // Still answered under the old community: a refresh reads VSD 1's spanning tree again.
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1008)));
    EXPECT_EQ(Text(window, 1110), "8000/08-00-2B-1A-2C-3D");
    EXPECT_EQ(RowCount(), 13);
    EXPECT_EQ(skmgmt::hostLogText().find(base), std::string::npos);
}

TEST_F(SummaryHost, DropDownEntriesAreFreedOnceWhenADataChangeEndsTheDropDown) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(wktest::ClickCell(Grid(), 4, COL_CAPABILITY));
    ASSERT_TRUE(wktest::OpenEditor(Grid()).list);
    EXPECT_EQ(win32test::Items(wktest::OpenEditor(Grid()).window).size(), 2u);
    skmgmt::tick(); // the rows are built again: the open drop-down ends and hands its entries back
    EXPECT_EQ(wktest::OpenEditor(Grid()).window, nullptr);
    ASSERT_TRUE(wktest::ClickCell(Grid(), 4, COL_CAPABILITY));
    skgui::closeView(view);
    EXPECT_FALSE(IsWindow(window));
}

// ---- Polls and rates ------------------------------------------------------------------------------

TEST_F(SummaryHost, TwoPollsGiveTheRatesOfTheirIntervals) {
    ASSERT_NE(Open(), nullptr);
    // Port 2 (grid row 1) starts at 200000 in, 160000 out, 1000 discards.
    SetCounter("dot1dTpPortInFrames", 2, 205000);
    SetCounter("dot1dTpPortOutFrames", 2, 162500);
    SetCounter("dot1dTpPortInDiscards", 2, 1050);
    skmgmt::tick(500);
    EXPECT_EQ(Text(window, 1128), "5");
    EXPECT_EQ(Cell(1, COL_INFRAMES), "1000");
    EXPECT_EQ(Cell(1, COL_OUTFRAMES), "500");
    EXPECT_EQ(Cell(1, COL_FILTERED), "1");
    // More discards than frames filter 100 percent.
    SetCounter("dot1dTpPortInFrames", 2, 225000);
    SetCounter("dot1dTpPortOutFrames", 2, 164500);
    SetCounter("dot1dTpPortInDiscards", 2, 31050);
    skmgmt::tick(1000);
    EXPECT_EQ(Text(window, 1128), "10");
    EXPECT_EQ(Cell(1, COL_INFRAMES), "2000");
    EXPECT_EQ(Cell(1, COL_OUTFRAMES), "200");
    EXPECT_EQ(Cell(1, COL_FILTERED), "100");
    // A Counter32 that wraps counts modulo 2^32: 4294967000, then 1000 more five seconds later.
    SetCounter("dot1dTpPortInFrames", 2, 4294967000u);
    skmgmt::tick(500);
    SetCounter("dot1dTpPortInFrames", 2, 704);
    skmgmt::tick(500);
    EXPECT_EQ(Cell(1, COL_INFRAMES), "200");
}

TEST_F(SummaryHost, ACounterThePollDoesNotBringCountsAsUnchanged) {
    ASSERT_NE(Open(), nullptr);
    // Port 3 (grid row 2) answers no in-frames for one poll; its out-frames still count.
    agent->failInstance("dot1dTpPortInFrames", {3}, agent::NoSuchInstance);
    SetCounter("dot1dTpPortOutFrames", 3, 240000 + 2500);
    skmgmt::tick(500);
    EXPECT_EQ(Cell(2, COL_INFRAMES), "0");
    EXPECT_EQ(Cell(2, COL_OUTFRAMES), "500");
    EXPECT_EQ(Cell(2, COL_FILTERED), "0");
    // Answered again: the rate counts from the last counter read.
    agent->clearFaults();
    SetCounter("dot1dTpPortInFrames", 3, 300000 + 5000);
    skmgmt::tick(500);
    EXPECT_EQ(Cell(2, COL_INFRAMES), "1000");
}

TEST_F(SummaryHost, APollKeepsAChangeThatIsNotAppliedYet) {
    ASSERT_NE(Open(), nullptr);
    // 1. Forwarding of port 2 switched off (state 1) and marked.
    ASSERT_TRUE(wktest::ClickCell(Grid(), 1, COL_FORWARDING));
    EXPECT_TRUE(HasMark(31, 8, 2));
    // 2. A poll re-reads the port's state from the agent, which still says enabled.
    skmgmt::tick();
    EXPECT_EQ(CellState(1, COL_FORWARDING), 1);
    // 3. Apply sends it.
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    EXPECT_EQ(agent->value("dot1dStpPortEnable", {2})->toText(), "INTEGER: 2");
}

TEST_F(SummaryHost, APollThatFailsAfterReadingThePortsKeepsAChangeThatIsNotAppliedYet) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(wktest::ClickCell(Grid(), 1, COL_FORWARDING));
    // 1. The poll reads the ports' states, then its time sample fails and the view is told.
    agent->failInstance("sysUpTime", {0}, agent::GenErr);
    skmgmt::tick();
    EXPECT_TRUE(ErrorLogged("DEROVAZA SUMMARY::pollingCB - snmpGet - tzsum_time_sample"));
    EXPECT_EQ(CellState(1, COL_FORWARDING), 1);
    // 2. Apply still sends the operator's value.
    agent->clearFaults();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1002)));
    EXPECT_EQ(agent->value("dot1dStpPortEnable", {2})->toText(), "INTEGER: 2");
}

// ---- Grid actions ---------------------------------------------------------------------------------

TEST_F(SummaryHost, TheSpanningTreeWarningAsksOnceAfterTheDialogIsMade) {
    ASSERT_NE(Open(), nullptr);
    const std::string warning =
        "Turning off the spanning tree algorithm is a potentially\ndangerous operation, since loops in the topology "
        "can bring\ndown the network. Are you sure that you want to do this?";
    // 1. No: the cell goes back, nothing is marked.
    AnswerBoxes(IDNO);
    ASSERT_TRUE(wktest::ClickCell(Grid(), 2, COL_SPANNINGTREE));
    EXPECT_EQ(boxes, std::vector<std::string>{warning});
    EXPECT_EQ(CellState(2, COL_SPANNINGTREE), 0);
    EXPECT_FALSE(HasMark(31, 10, 3));
    // 2. The second try goes ahead without asking.
    ASSERT_TRUE(wktest::ClickCell(Grid(), 2, COL_SPANNINGTREE));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CellState(2, COL_SPANNINGTREE), 1);
    EXPECT_TRUE(HasMark(31, 10, 3));
    // 3. A new summary dialog asks again; Yes goes ahead.
    skgui::closeView(view);
    ASSERT_NE(Open(), nullptr);
    AnswerBoxes(IDYES);
    ASSERT_TRUE(wktest::ClickCell(Grid(), 3, COL_SPANNINGTREE));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(HasMark(31, 10, 4));
}

TEST_F(SummaryHost, ACapabilityChoiceIsMarkedWithThePortMinusOneAndSent) {
    ASSERT_NE(Open(), nullptr);
    // Port 5 (row 4): 10 Mb/s copper with both duplex choices, auto-negotiation disabled.
    ASSERT_EQ(CellKind(4, COL_CAPABILITY), 5);
    EXPECT_EQ(Cell(4, COL_CAPABILITY), "10mbs Full-Duplex");
    ASSERT_EQ(wktest::ChooseEntry(Grid(), 4, COL_CAPABILITY, "10mbs Half-Duplex"), 1);
    EXPECT_TRUE(HasMark(31, 22, 4));
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    EXPECT_EQ(agent->value("ifMauDefaultType", {5, 1})->toText(), "OID: .1.3.6.1.2.1.26.4.10");
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(SummaryHost, TheCapabilityIsTextWhereNoChoiceApplies) {
    // On a 740XX the copper ports' auto-negotiation is read: port 3 negotiates (status 1). Port 4's
    // walk answers with port 5's MAU row, which is not taken for port 4.
    agent->eraseValue("ifMauTypeList", {4, 1});
    agent->eraseValue("ifMauType", {4, 1});
    ASSERT_NE(Open(213), nullptr);
    EXPECT_EQ(CellKind(2, COL_CAPABILITY), 0);
    EXPECT_EQ(CellKind(3, COL_CAPABILITY), 0);
    EXPECT_EQ(Cell(3, COL_CAPABILITY), "None");
}

TEST_F(SummaryHost, ApplyOfAPathCostClosesOnSuccessAndStaysOpenOnFailure) {
    ASSERT_NE(Open(), nullptr);
    // 1. A rejected path cost: OK leaves the window open.
    agent->rejectSet("dot1dStpPortPathCost", {}, agent::WrongValue);
    ASSERT_EQ(wktest::EditCell(Grid(), 1, COL_PATHCOST, "250"), 1);
    EXPECT_TRUE(HasMark(31, 9, 2));
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(ErrorLogged(" tzSummaryMgt - mgtSet - snmpAutoSetCompactTblW - tzsum_perport_info -> Status = 101 "));
    // 2. Accepted: OK sends it and closes.
    agent->clearFaults();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    EXPECT_EQ(agent->value("dot1dStpPortPathCost", {2})->toText(), "INTEGER: 250");
    EXPECT_FALSE(IsWindow(window));
}

struct RmonSetCase {
    const char* name;
    bool refused;
    const char* agentValue; // ebrRmonSwitch.2 after the apply
};

class RmonSet : public SummaryHost, public ::testing::WithParamInterface<RmonSetCase> {};

TEST_P(RmonSet, TheRmonToggleIsSentAndARefusalKeepsTheViewOpen) {
    const RmonSetCase& c = GetParam();
    ASSERT_NE(Open(), nullptr);
    if (c.refused) agent->rejectSet("ebrRmonSwitch", {}, agent::WrongValue);
    // 1. Port 2 (row 1) has RMON on (2): a click switches it off and marks it.
    ASSERT_TRUE(wktest::ClickCell(Grid(), 1, COL_RMON));
    EXPECT_TRUE(HasMark(31, 11, 2));
    ClearTraffic();
    // 2. OK sends it; a refusal is the apply's failure.
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    EXPECT_EQ(agent->value("ebrRmonSwitch", {2})->toText(), c.agentValue);
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_EQ(ErrorLogged("tzSummaryMgt - mgtSet - snmpAutoSetCompactTblW - tzsum_rmon -> Status = 101"), c.refused);
    EXPECT_EQ(bool(IsWindow(window)), c.refused);
}

const RmonSetCase kRmonSets[] = {
    {"Accepted", false, "INTEGER: 1"},
    {"Refused", true, "INTEGER: 2"},
};

INSTANTIATE_TEST_SUITE_P(Apply, RmonSet, ::testing::ValuesIn(kRmonSets),
                         [](const ::testing::TestParamInfo<RmonSetCase>& info) { return std::string(info.param.name); });

TEST_F(SummaryHost, AnApplyReportsItsFirstFailureEvenWhenALaterSetSucceeds) {
    ASSERT_NE(Open(), nullptr);
    agent->rejectSet("dot1dStpPortPathCost", {}, agent::WrongValue);
    ASSERT_EQ(wktest::EditCell(Grid(), 1, COL_PATHCOST, "250"), 1);
    ASSERT_EQ(wktest::ChooseEntry(Grid(), 4, COL_CAPABILITY, "10mbs Half-Duplex"), 1);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    EXPECT_EQ(agent->value("ifMauDefaultType", {5, 1})->toText(), "OID: .1.3.6.1.2.1.26.4.10");
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(SummaryHost, AnIllegalMauChoiceEndsTheApplyWithAFailure) {
    ASSERT_NE(Open(), nullptr);
    // The VIrir port has no MAU choice: a mark of it (row 0 = port 1) cannot be set.
    guiMarkItem(view, cvMakeItemRef(31, 22, 0));
    skmgmt::clearNotices();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    EXPECT_TRUE(ErrorLogged("DErovaza: set of illegal field (DID=22) for port 1 requested."));
    bool failed = false;
    for (const skmgmt::Notice& n : skmgmt::notices())
        if (n.message == VWM_SETDONE && n.lParam != 0) failed = true;
    EXPECT_TRUE(failed);
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(SummaryHost, AShortStoredMauTypeTakesTheIllegalChoicePath) {
    agent->setValue("ifMauType", {5, 1}, agent::Value::makeOid({1, 3}));
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(wktest::ChooseEntry(Grid(), 4, COL_CAPABILITY, "10mbs Half-Duplex"), 1);
    ClearTraffic();
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1001)));
    EXPECT_TRUE(ErrorLogged("DErovaza: set of illegal field (DID=22) for port 5 requested."));
    EXPECT_TRUE(Sets().empty());
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(SummaryHost, ResetAsksAndRestartsOnlyOnYes) {
    ASSERT_NE(Open(), nullptr);
    AnswerBoxes(IDNO);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1005)));
    EXPECT_EQ(boxes, std::vector<std::string>{"Are you sure you want to reset the switch ?"});
    EXPECT_EQ(agent->value("proPrivateRestart", {0})->toText(), "INTEGER: 1");
    AnswerBoxes(IDYES);
    ASSERT_TRUE(win32test::Click(GetDlgItem(window, 1005)));
    EXPECT_EQ(agent->value("proPrivateRestart", {0})->toText(), "INTEGER: 3");
}

TEST_F(SummaryHost, APriorityOutOfRangeIsReportedStoredAndMarked) {
    ASSERT_NE(Open(), nullptr);
    AnswerBoxes(IDOK);
    ASSERT_TRUE(win32test::Type(GetDlgItem(window, 1112), "70000"));
    win32test::Focus(GetDlgItem(window, 1100)); // the failed check puts the focus back on the priority
    EXPECT_EQ(boxes, std::vector<std::string>{"Please enter an integer between 0 and 65535."});
    EXPECT_EQ(RecordWord(1180), 70000u);
    EXPECT_TRUE(HasMark(22, 0, 0));
}

TEST_F(SummaryHost, GrowingTheDialogMovesTheButtonsAndGrowsTheGrid) {
    ASSERT_NE(Open(), nullptr);
    RECT dialog, ok, grid, okAfter, gridAfter;
    GetWindowRect(window, &dialog);
    GetWindowRect(GetDlgItem(window, 1001), &ok);
    GetWindowRect(Grid(), &grid);
    SetWindowPos(window, nullptr, 0, 0, dialog.right - dialog.left, dialog.bottom - dialog.top + 40,
                 SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(GetDlgItem(window, 1001), &okAfter);
    GetWindowRect(Grid(), &gridAfter);
    EXPECT_EQ(okAfter.top - ok.top, 40);
    EXPECT_EQ(okAfter.left, ok.left);
    EXPECT_EQ((gridAfter.bottom - gridAfter.top) - (grid.bottom - grid.top), 40);
    EXPECT_EQ(gridAfter.right - gridAfter.left, grid.right - grid.left);
}

// ---- Toolbar --------------------------------------------------------------------------------------

struct ToolbarCase {
    const char* name;
    uint32_t type;
    bool rmon;
    std::vector<int> greyed;
};

class LaunchToolbar : public SummaryHost, public ::testing::WithParamInterface<ToolbarCase> {};

TEST_P(LaunchToolbar, GreysTheButtonsThatDoNotApply) {
    const ToolbarCase& c = GetParam();
    if (!c.rmon)
        for (uint32_t i = 1; i <= 3; ++i) agent->eraseValue("etherStatsIndex", {i});
    ASSERT_NE(Open(c.type), nullptr);
    std::vector<int> greyed;
    std::vector<int> commands;
    for (const win32test::ToolbarButton& b : win32test::ToolbarButtons(Toolbar(window))) {
        if (b.style & TBSTYLE_SEP) continue;
        commands.push_back(b.command);
        if (b.state & TBSTATE_INDETERMINATE) greyed.push_back(b.command);
    }
    EXPECT_EQ(commands, (std::vector<int>{2000, 2001, 2002, 2003, 2004, 2005, 2007, 2009, 2012, 2013}));
    EXPECT_EQ(greyed, c.greyed);
    EXPECT_EQ(RecordWord(kRmonFlag), c.rmon ? 1u : 0u);
}

const ToolbarCase kToolbars[] = {
    {"Type208", 208, true, {2007}},
    {"Type209", 209, true, {2007, 2012}},
    {"Type210", 210, true, {2012}},
    {"Type213", 213, true, {2005, 2007, 2012}},
    {"NoRmon", 208, false, {2007, 2009}},
};

INSTANTIATE_TEST_SUITE_P(Types, LaunchToolbar, ::testing::ValuesIn(kToolbars),
                         [](const ::testing::TestParamInfo<ToolbarCase>& info) { return std::string(info.param.name); });

TEST_F(SummaryHost, ToolTipsComeFromTheStringTable) {
    ASSERT_NE(Open(), nullptr);
    HWND toolbar = Toolbar(window);
    EXPECT_EQ(win32test::ToolTipText(toolbar, 2013), "Configure VSDs");
    EXPECT_EQ(win32test::ToolTipText(toolbar, 2001), "Address Filters");
    EXPECT_EQ(win32test::ToolTipText(toolbar, 2009, true), "RMON");
}

TEST_F(SummaryHost, AButtonOpensTheViewItsCommandNames) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(win32test::ClickToolbarButton(Toolbar(window), 2013));
    ASSERT_FALSE(skgui::hostViewsOpened().empty());
    EXPECT_EQ(skgui::hostViewsOpened().back().view, "CNFGLOGBR");
    EXPECT_EQ(skgui::hostViewsOpened().back().slot, kSlot);
    // By number too: Forwarding Database is view 114.
    ASSERT_TRUE(win32test::ClickToolbarButton(Toolbar(window), 2003));
    EXPECT_EQ(skgui::hostViewsOpened().back().view, "114");
    EXPECT_EQ(skgui::hostViewsOpened().back().slot, kSlot);
}

// ---- Answers in parts -----------------------------------------------------------------------------

class AnswerParts : public SummaryHost, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(AnswerParts, ReadTheSameAsOnePart) {
    skmgmt::setPartRows(GetParam());
    AllPortsInVsd(1);
    // 1. The VSDs and the ports of VSD 1, as in one part.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(win32test::Items(GetDlgItem(window, 1999)), kSampleVsds);
    EXPECT_EQ(RowCount(), 20);
    EXPECT_EQ(RecordWord(VsdPortCount(1)), 19u);
    // 2. A counter of a later part that the poll does not bring counts as unchanged; the others count.
    agent->failInstance("dot1dTpPortInFrames", {12}, agent::NoSuchInstance);
    SetCounter("dot1dTpPortOutFrames", 12, uint32_t(agent->value("dot1dTpPortOutFrames", {12})->integer + 2500));
    SetCounter("dot1dTpPortInFrames", 2, 205000);
    skmgmt::tick(500);
    EXPECT_EQ(Cell(11, COL_INFRAMES), "0");
    EXPECT_EQ(Cell(11, COL_OUTFRAMES), "500");
    EXPECT_EQ(Cell(1, COL_INFRAMES), "1000");
}

TEST_P(AnswerParts, ShowTheSampleAsOnePart) {
    skmgmt::setPartRows(GetParam());
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(win32test::Items(GetDlgItem(window, 1999)).size(), 4u);
    EXPECT_EQ(RowCount(), 13);
    EXPECT_EQ(Cell(0, COL_PORT), "BP - VIrir backplane");
    skmgmt::tick(500);
    EXPECT_EQ(RowCount(), 13);
}

INSTANTIATE_TEST_SUITE_P(Rows, AnswerParts, ::testing::Values(2u, 3u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) { return "Of" + std::to_string(info.param); });

// ---- Hostile agents -------------------------------------------------------------------------------

class HostileAgent : public SummaryHost, public ::testing::WithParamInterface<hostile::Case> {};

TEST_P(HostileAgent, LeavesTheSummarySound) {
    AllPortsInVsd(1);
    hostile::Apply(*agent, GetParam());
    if (!StaysSound(Open(), 64)) return;
    for (int row = 0; row < RowCount(); ++row) EXPECT_LE(Cell(row, COL_FILTERED).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Values, HostileAgent,
    ::testing::ValuesIn(hostile::With({
        {"VsdRowsAtOddIndexes",
         {{"bridgeGroupName", {0}, agent::Value::makeString("zero")},
          {"bridgeGroupName", {hostile::kMax}, agent::Value::makeString("top")},
          {"bridgeGroupRqBusTag", {hostile::kMax}, hostile::Int(1)}}},
        {"VsdValuesWrong",
         {{"bridgeGroupRqBusTag", {1}, hostile::Octets(4)}, {"bridgeGroupName", {2}, hostile::Int(3)},
          {"bridgeGroupNum", {0}, hostile::Int(hostile::kMin)}}},
        {"PortTagsAtTheLimits",
         {{"bridgeGroupPortLocalTag", {2}, hostile::Int(-1)},
          {"bridgeGroupPortLocalTag", {3}, hostile::Gauge(hostile::kMax)},
          {"bridgeGroupPortLocalTag", {4}, hostile::Octets(1)}, {"bridgeGroupPortLocalTag", {5}, hostile::Int(0)}}},
        {"RmonWrong", {{"etherStatsIndex", {1}, hostile::Octets(2)}, {"ebrRmonSwitch", {2}, hostile::Int(hostile::kMin)}}},
        {"MauWrong",
         {{"ifMauType", {2, 1}, hostile::Octets(60)}, {"ifMauTypeList", {2, 1}, hostile::Int(-1)},
          {"ifJackType", {2, 1, 1}, hostile::Int(hostile::kMin)},
          {"ifMauAutoNegAdminStatus", {2, 1}, hostile::Gauge(hostile::kMax)},
          {"ifMauType", {3, 1}, hostile::Oid(agent::Oid(40, 7))}}},
        {"RateLimitAtTheLimits",
         {{"ebrRateLimit", {0}, hostile::Int(hostile::kMin)}, {"ebrRateLimitSwitch", {0}, hostile::Int(hostile::kMin)},
          {"ebrIfEthPhysicalMediumType", {2}, hostile::Int(hostile::kMin)}}},
    })),
    hostile::CaseName);

} // namespace
