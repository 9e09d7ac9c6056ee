// The ZODODuzoror summary (view 207) in the stand-in Stellwark with moduleoverview.so and the sample
// switch: what is read and shown, rates over two polls, sets through marks and Apply, the logical-bridge
// domain action, the poll's re-reads, and the agent answers that must not reach past a table.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>
#include <win32_test.h>

#include <agent/agent.h>
#include <hostapi/hostapi.h>
#include <hostapi/ptgrid.h>
#include <skgui/host.h>
#include <skmgmt/host.h>
#include <stellwark/Host.h>
#include <widgetkit/driver.h>

#include "hostile.h"
#include "plexaSummaryMgt.h"

namespace {

const uint8_t kAgentAddress[4] = {10, 30, 0, 1};
const int kSlot = 1;

// Grid columns of the dialog.
enum { COL_PORT = 0, COL_TYPE = 1, COL_FORWARDING = 3, COL_STATE = 4, COL_CUTIN = 6, COL_PATHCOST = 8,
       COL_INFRAMES = 9, COL_OUTFRAMES = 10, COL_FILTERED = 11 };

std::string SourcePath(const std::string& relative) {
    const char* root = getenv("SK_SOURCE_DIR");
    return std::string(root ? root : "../..") + "/" + relative;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

agent::Value Counter(uint32_t v) { return agent::Value::makeUnsigned(agent::Type::Counter32, v); }
agent::Value Integer(int32_t v) { return agent::Value::makeInteger(v); }
agent::Value Text(const std::string& s) { return agent::Value::makeString(s); }

// The stand-in host with moduleoverview alone on the sample ZODODuzoror, started for one test and
// shut down after it, with the process-wide stand-in state cleared on both sides.
class PlexaSummary : public ::testing::Test {
protected:
    void SetUp() override {
        Clear();
        stellwark::HostOptions options;
        options.pluginDir = getenv("SK_BIN_DIR");
        options.plugins = {"moduleoverview"};
        options.pluginsRequired = true;
        options.chassisFile = SourcePath("moduleoverview/samples/zododuzoror.toml");
        host.start(options);
    }
    void TearDown() override {
        host.shutdown();
        Clear();
    }
    static void Clear() {
        win32test::Reset();
        skmgmt::clearHostLog();
        skmgmt::clearNotices();
    }

    HCV_UIVIEW Open() {
        skgui::OpenResult result = host.openView("moduleoverview:207", kSlot, 0);
        view = result.view;
        return view;
    }
    agent::Agent& Agent() { return *skmgmt::agentAt(kAgentAddress); }
    CV_DATABLOCK* Block() { return skmgmt::blockOfView(view); }
    PLEXA_RECORD* Record() { return static_cast<PLEXA_RECORD*>(Block()->curRecord); }
    HWND Window() { return skgui::viewInfo(view).window; }
    HWND Item(int id) { return GetDlgItem(Window(), id); }
    HWND Grid() { return Item(1119); }
    // The grid row that shows port p, -1 when none does.
    int RowOf(uint32_t port) {
        const std::string label = std::string(Record()->ports[port].label) + " - ";
        LRESULT n = SendMessageA(Grid(), LB_GETCOUNT, 0, 0);
        for (int i = 0; i < int(n); ++i) {
            auto* row = reinterpret_cast<const PT_ROW*>(SendMessageA(Grid(), LB_GETITEMDATA, WPARAM(i), 0));
            const char* text = static_cast<const char*>(row->cellValues[COL_PORT]);
            if (text && std::string(text).rfind(label, 0) == 0) return i;
        }
        return -1;
    }
    std::string CellText(int row, int column) {
        auto* r = reinterpret_cast<const PT_ROW*>(SendMessageA(Grid(), LB_GETITEMDATA, WPARAM(row), 0));
        return r && r->cellValues[column] ? static_cast<const char*>(r->cellValues[column]) : "";
    }
    int CellKind(int row, int column) {
        auto* r = reinterpret_cast<const PT_ROW*>(SendMessageA(Grid(), LB_GETITEMDATA, WPARAM(row), 0));
        return r ? r->cellKinds[column] : -1;
    }
    int CellState(int row, int column) {
        auto* r = reinterpret_cast<const PT_ROW*>(SendMessageA(Grid(), LB_GETITEMDATA, WPARAM(row), 0));
        return r ? r->cellStates[column] : -1;
    }
    // The picture a cell shows (a two-state cell's first picture).
    std::string CellPicture(int row, int column) {
        auto* r = reinterpret_cast<const PT_ROW*>(SendMessageA(Grid(), LB_GETITEMDATA, WPARAM(row), 0));
        if (!r || !r->cellValues[column]) return "";
        return win32test::ResourceNameOf(*static_cast<HBITMAP*>(r->cellValues[column]));
    }
    std::vector<std::string> SetsSent() {
        std::vector<std::string> sets;
        for (const agent::TranscriptEntry& e : Agent().transcript())
            if (e.kind == agent::PduKind::Set) sets.push_back(e.toText());
        return sets;
    }
    bool Logged(const std::string& text) {
        for (const std::string& line : skmgmt::logTexts(skmgmt::LogLevel::Error))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<uint32_t> SetDoneStatuses() {
        std::vector<uint32_t> statuses;
        for (const skmgmt::Notice& n : skmgmt::notices())
            if (n.message == VWM_SETDONE) statuses.push_back(uint32_t(n.lParam));
        return statuses;
    }

    std::ostringstream out, err;
    stellwark::Host host{out, err};
    HCV_UIVIEW view = nullptr;
};

// ---- Reads ----------------------------------------------------------------------------------------

TEST_F(PlexaSummary, ShowsTheSampleSwitchAsTheGoldenFile) {
    ASSERT_NE(Open(), nullptr);
    host.printView(view);
    const std::string golden = SourcePath("moduleoverview/tests/golden/plexa_summary.txt");
    if (getenv("SK_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << out.str();
    EXPECT_EQ(out.str(), ReadFile(golden));
}

class PlexaAnswerParts : public PlexaSummary, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(PlexaAnswerParts, ShowTheSampleSwitchAsOnePart) {
    struct PartRows {
        explicit PartRows(uint32_t rows) { skmgmt::setPartRows(rows); }
        ~PartRows() { skmgmt::setPartRows(0); }
    } parts(GetParam());
    ASSERT_NE(Open(), nullptr);
    host.printView(view);
    EXPECT_EQ(out.str(), ReadFile(SourcePath("moduleoverview/tests/golden/plexa_summary.txt")));
}

INSTANTIATE_TEST_SUITE_P(Rows, PlexaAnswerParts, ::testing::Values(2u, 3u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) { return "Of" + std::to_string(info.param); });

TEST_F(PlexaSummary, ReadsScalarsDomainsAndGroups) {
    ASSERT_NE(Open(), nullptr);
    const PLEXA_RECORD& r = *Record();
    EXPECT_EQ(r.typeId, 207u);
    EXPECT_EQ(r.numPorts, 64u);
    EXPECT_STREQ(r.designatedRoot, "8000/02-00-00-00-00-01");
    EXPECT_EQ(r.helloTime, 2u);
    EXPECT_EQ(r.maxAge, 20u);
    EXPECT_EQ(r.forwardDelay, 15u);
    EXPECT_STREQ(r.mgmtPort, "5.1");
    EXPECT_EQ(r.currentDomain, 1u);
    EXPECT_EQ(std::vector<uint8_t>(r.domainFlags + 1, r.domainFlags + 9), (std::vector<uint8_t>{1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.ld[2].holder, 1u);
    EXPECT_EQ(r.ld[3].holder, 2u);
    EXPECT_EQ(r.portsShown, 13u) << "ports 1-12 and group 37";
    EXPECT_STREQ(r.ports[17].label, "9.1");
    EXPECT_STREQ(r.ports[36].label, "14.2");
    EXPECT_STREQ(r.ports[40].label, "99.40");
    EXPECT_EQ(r.groupMap[8], 37);
    EXPECT_EQ(r.groupMap[17], 38);
    EXPECT_EQ(r.ports[37].portClass, 3u);
    EXPECT_EQ(r.ports[37].mediaCode, 11u);
    EXPECT_EQ(r.ports[38].mediaCode, 14u) << "portGroupPortType 2";
    EXPECT_EQ(r.ports[39].absent, 1u) << "an empty group";
    EXPECT_STREQ(r.ports[37].ifDescr, "Port Group");
}

TEST_F(PlexaSummary, AbsentPortsAreNeitherReadNorShown) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Record()->ports[13].absent, 1u);
    EXPECT_EQ(RowOf(13), -1);
    EXPECT_EQ(Agent().transcriptText().find("ifType.13"), std::string::npos);
    EXPECT_EQ(Agent().transcriptText().find("dot1dStpPortState.39"), std::string::npos) << "empty group 39";
}

TEST_F(PlexaSummary, GroupAddressFollowsTheFirstPortWithAnAddress) {
    // 1. Group 40 gets member 11; ports 1-4 have addresses whose first octet is 0.
    Agent().setValue("portGroupMembership", {40}, Text("(11)"));
    Agent().setValue("dot1dStpPortState", {40}, Integer(5));
    ASSERT_NE(Open(), nullptr);
    // 2. Port 5 is 02-00-00-00-00-FE: 0xFE + 35 carries into the fifth octet.
    const uint8_t expected[6] = {0x02, 0x00, 0x00, 0x00, 0x01, 0x21};
    EXPECT_EQ(memcmp(Record()->ports[40].physAddress, expected, 6), 0);
    EXPECT_STREQ(Record()->ports[11].ifDescr, "Ethernet port 11, Member 99.40");
}

struct HeardPortCase {
    const char* name;
    int32_t heardPort;
    const char* text;
};

class HeardPort : public PlexaSummary, public ::testing::WithParamInterface<HeardPortCase> {};

TEST_P(HeardPort, NamesTheManagementPort) {
    Agent().setValue("ebrMgmtHeardPort", {0}, Integer(GetParam().heardPort));
    ASSERT_NE(Open(), nullptr);
    EXPECT_STREQ(Record()->mgmtPort, GetParam().text);
    EXPECT_EQ(win32test::Text(Item(1109)), GetParam().text);
}

const HeardPortCase kHeardPortCases[] = {
    {"Port", 9, "5.1"},
    {"Group", 40, "99.40"},
    {"None", 0, ""},
    {"BeyondTheGroups", 1000, "99.1000"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeardPort, ::testing::ValuesIn(kHeardPortCases),
                         [](const ::testing::TestParamInfo<HeardPortCase>& info) { return std::string(info.param.name); });

TEST_F(PlexaSummary, MemberDescriptionIsAppendedOnceAcrossPollsAndRefresh) {
    ASSERT_NE(Open(), nullptr);
    skmgmt::tick();
    skmgmt::tick();
    ASSERT_TRUE(win32test::Click(Item(1008))) << "Refresh";
    skmgmt::tick();
    EXPECT_STREQ(Record()->ports[9].ifDescr, "Ethernet port 9, Member 99.37");
    EXPECT_EQ(CellText(RowOf(9), COL_PORT), "5.1 - Ethernet port 9, Member 99.37");
    EXPECT_EQ(skmgmt::pollCount(), 1u) << "the refresh registered no second poll";
}

TEST_F(PlexaSummary, ValuesNotReadShowAsUnknownAndIgnoreClicks) {
    // 1. The agent fails port 5's forwarding state and path cost.
    Agent().failInstance("dot1dStpPortEnable", {5}, agent::NoSuchInstance);
    Agent().failInstance("dot1dStpPortPathCost", {5}, agent::NoSuchInstance);
    ASSERT_NE(Open(), nullptr);
    int row = RowOf(5);
    ASSERT_GE(row, 0);
    // 2. The grey picture, an inert cell, "N/A" as plain text; port groups show no rates.
    EXPECT_EQ(CellPicture(row, COL_FORWARDING), "#135");
    EXPECT_EQ(CellKind(row, COL_FORWARDING), PTC_IMAGE);
    EXPECT_EQ(CellText(row, COL_PATHCOST), "N/A");
    EXPECT_EQ(CellKind(row, COL_PATHCOST), PTC_TEXT);
    int group = RowOf(37);
    EXPECT_EQ(CellText(group, COL_INFRAMES), "N/A");
    EXPECT_EQ(CellText(group, COL_FILTERED), "N/A");
    // 3. A click marks nothing.
    wktest::ClickCell(Grid(), row, COL_FORWARDING);
    EXPECT_FALSE(guiViewHasChanges(view));
}

TEST_F(PlexaSummary, PortTypeButtonOpensThePortView) {
    ASSERT_NE(Open(), nullptr);
    size_t before = skgui::hostViewsOpened().size();
    ASSERT_TRUE(wktest::ClickCell(Grid(), RowOf(37), COL_TYPE));
    ASSERT_EQ(skgui::hostViewsOpened().size(), before + 1);
    const skgui::HostViewRequest& opened = skgui::hostViewsOpened().back();
    EXPECT_EQ(opened.view, "116");
    EXPECT_EQ(opened.slot, kSlot);
    EXPECT_EQ(opened.port, 37) << "the port number itself";
    EXPECT_FALSE(guiViewHasChanges(view));
}

TEST_F(PlexaSummary, SilentAgentEndsTheReadAndRegistersNoPoll) {
    Agent().setDown(true);
    Open();
    EXPECT_TRUE(Logged(" PLEXA SUMMARY::MgtInit - snmpGet - plexasum_info -> Status = 95"));
    EXPECT_EQ(skmgmt::pollCount(), 0u);
}

TEST_F(PlexaSummary, ClosingTheViewEndsItsPoll) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(skmgmt::pollCount(), 1u);
    ASSERT_TRUE(win32test::Click(Item(1009))) << "Cancel";
    EXPECT_EQ(skmgmt::pollCount(), 0u);
    EXPECT_EQ(skmgmt::liveBlockCount(), 0u);
}

// ---- Rates over two polls -------------------------------------------------------------------------

struct RateCase {
    const char* name;
    int32_t inDelta, discardDelta, outDelta; // counter changes over one 5-second poll
    uint32_t inRate, filtered, outRate;
};

class Rates : public PlexaSummary, public ::testing::WithParamInterface<RateCase> {};

TEST_P(Rates, PollTurnsCounterChangesIntoRates) {
    const RateCase& c = GetParam();
    ASSERT_NE(Open(), nullptr);
    // 1. Port 3's counters move between the read and the first poll (5 s later).
    const uint32_t in = 103000, out = 51500, discards = 30;
    Agent().setValue("dot1dTpPortInFrames", {3}, Counter(uint32_t(int64_t(in) + c.inDelta)));
    Agent().setValue("dot1dTpPortInDiscards", {3}, Counter(uint32_t(int64_t(discards) + c.discardDelta)));
    Agent().setValue("dot1dTpPortOutFrames", {3}, Counter(uint32_t(int64_t(out) + c.outDelta)));
    ASSERT_EQ(skmgmt::tick(500), 1);
    // 2. Record and grid show the display values.
    const PLEXA_PORTROW& p = Record()->ports[3];
    EXPECT_EQ(Record()->sampleInterval, 5u);
    EXPECT_EQ(p.inFrames, c.inRate);
    EXPECT_EQ(p.inDiscards, c.filtered);
    EXPECT_EQ(p.outFrames, c.outRate);
    EXPECT_EQ(CellText(RowOf(3), COL_INFRAMES), std::to_string(c.inRate));
    EXPECT_EQ(CellText(RowOf(3), COL_FILTERED), std::to_string(c.filtered));
    EXPECT_EQ(CellText(RowOf(3), COL_OUTFRAMES), std::to_string(c.outRate));
}

const RateCase kRateCases[] = {
    {"Steady", 5000, 50, 2500, 1000, 1, 500},
    {"NoFramesInMeansNothingFiltered", 0, 40, 0, 0, 0, 0},
    {"MoreDiscardsThanFramesIsAHundred", 100, 300, 10, 20, 100, 2},
    {"CounterBelowItsBaselineWrappedModulo32Bits", -5000, 0, -1000, 858992459, 0, 858993259},
};

INSTANTIATE_TEST_SUITE_P(Cases, Rates, ::testing::ValuesIn(kRateCases),
                         [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

TEST_F(PlexaSummary, ACounterThePollDoesNotBringCountsAsUnchanged) {
    ASSERT_NE(Open(), nullptr);
    // Port 3 answers no in-frames for one poll; its out-frames still count.
    Agent().failInstance("dot1dTpPortInFrames", {3}, agent::NoSuchInstance);
    Agent().setValue("dot1dTpPortOutFrames", {3}, Counter(51500 + 2500));
    ASSERT_EQ(skmgmt::tick(500), 1);
    EXPECT_EQ(Record()->ports[3].inFrames, 0u);
    EXPECT_EQ(Record()->ports[3].outFrames, 500u);
    EXPECT_EQ(CellText(RowOf(3), COL_INFRAMES), "N/A"); // a value not read shows as unknown
    EXPECT_EQ(CellText(RowOf(3), COL_OUTFRAMES), "500");
    // Answered again: the rate counts from the last counter read.
    Agent().clearFaults();
    Agent().setValue("dot1dTpPortInFrames", {3}, Counter(103000 + 5000));
    ASSERT_EQ(skmgmt::tick(500), 1);
    EXPECT_EQ(Record()->ports[3].inFrames, 1000u);
    EXPECT_EQ(CellText(RowOf(3), COL_INFRAMES), "1000");
}

TEST_F(PlexaSummary, AgentRestartGivesAOneSecondInterval) {
    ASSERT_NE(Open(), nullptr);
    Agent().setValue("sysUpTime", {0}, agent::Value::makeUnsigned(agent::Type::TimeTicks, 100));
    Agent().setValue("dot1dTpPortInFrames", {3}, Counter(103000 + 700));
    skmgmt::tick(500);
    EXPECT_EQ(Record()->sampleInterval, 1u);
    EXPECT_EQ(Record()->ports[3].inFrames, 700u);
    EXPECT_EQ(Record()->upTimeSeconds, 6u);
}

// ---- Sets through marks and Apply -----------------------------------------------------------------

TEST_F(PlexaSummary, ToggleAndPathCostGoOutOnApply) {
    ASSERT_NE(Open(), nullptr);
    Agent().clearTranscript();
    // 1. Forwarding of port 3 off, cut-through inbound of port 4 on, path cost of port 3 to 300.
    ASSERT_TRUE(wktest::ClickCell(Grid(), RowOf(3), COL_FORWARDING));
    ASSERT_TRUE(wktest::ClickCell(Grid(), RowOf(4), COL_CUTIN));
    EXPECT_EQ(wktest::EditCell(Grid(), RowOf(3), COL_PATHCOST, "300"), 1);
    // 2. The out-of-range cost is reported and still stored.
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].text, "Please enter an integer between 0 and 255.");
    EXPECT_EQ(win32test::MessageBoxes()[0].caption, "Switch Summary");
    EXPECT_EQ(Record()->ports[3].stpPathCost, 300u);
    // 3. Apply: one set per changed port, from the record.
    ASSERT_TRUE(win32test::Click(Item(1002)));
    EXPECT_EQ(SetsSent(), (std::vector<std::string>{
                              "SET dot1dStpPortEnable.3 = INTEGER: 2, dot1dStpPortPathCost.3 = INTEGER: 300 -> noError",
                              "SET cutThroughInbound.4 = INTEGER: 1 -> noError",
                          }));
    EXPECT_EQ(Agent().value("dot1dStpPortPathCost", {3})->integer, 300);
    EXPECT_EQ(SetDoneStatuses(), (std::vector<uint32_t>{0}));
    EXPECT_FALSE(guiViewHasChanges(view));
}

TEST_F(PlexaSummary, PriorityIsMarkedWhenTheEditLosesTheFocus) {
    ASSERT_NE(Open(), nullptr);
    Agent().clearTranscript();
    ASSERT_TRUE(win32test::Type(Item(1112), "300"));
    win32test::Focus(Item(1100));
    // The class library's range message (its check puts the focus back), and the value stored and
    // marked all the same.
    EXPECT_EQ(GetFocus(), Item(1112));
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].text, "Please enter an integer between 0 and 255.");
    EXPECT_EQ(Record()->priority, 300u);
    CV_ITEMREF priority = {PLEXA_ITEM_PRIORITY, 0, 0};
    EXPECT_TRUE(guiIsItemMarked(view, priority));
    ASSERT_TRUE(win32test::Click(Item(1002)));
    EXPECT_EQ(SetsSent(), (std::vector<std::string>{"SET dot1dStpPriority.0 = INTEGER: 300 -> noError"}));
}

TEST_F(PlexaSummary, ApplyReportsItsFirstFailure) {
    // 1. The agent refuses the priority; the port set after it succeeds.
    Agent().rejectSet("dot1dStpPriority", {0}, agent::WrongValue);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(win32test::Type(Item(1112), "7"));
    ASSERT_TRUE(win32test::Focus(Item(1100)));
    ASSERT_TRUE(wktest::ClickCell(Grid(), RowOf(3), COL_FORWARDING));
    ASSERT_TRUE(win32test::Click(Item(1002)));
    // 2. The view learns of the failure and keeps its changes for another Apply.
    EXPECT_EQ(SetDoneStatuses(), (std::vector<uint32_t>{CVS_BADVALUE}));
    EXPECT_TRUE(Logged(" PLEXA SUMMARY - mgtSet - snmpAutoSetW - plexasum_spanning_tree -> Status = 101 "));
    EXPECT_EQ(Agent().value("dot1dStpPortEnable", {3})->integer, 2);
    EXPECT_TRUE(guiViewHasChanges(view));
}

TEST_F(PlexaSummary, PendingChangeSurvivesThePoll) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(wktest::ClickCell(Grid(), RowOf(3), COL_FORWARDING));
    skmgmt::tick();
    EXPECT_EQ(Record()->ports[3].stpPortEnable, 2u);
    EXPECT_EQ(CellState(RowOf(3), COL_FORWARDING), 1) << "the disabled picture";
    Agent().clearTranscript();
    ASSERT_TRUE(win32test::Click(Item(1002)));
    EXPECT_EQ(SetsSent(), (std::vector<std::string>{"SET dot1dStpPortEnable.3 = INTEGER: 2 -> noError"}));
}

// ---- Logical-bridge domains -----------------------------------------------------------------------

TEST_F(PlexaSummary, ChoosingADomainSwitchesTheCommunityAndTheRows) {
    ASSERT_NE(Open(), nullptr);
    // 1. The operator picks "Logical Bridge - 2".
    ASSERT_TRUE(win32test::ChooseText(Item(1999), "Logical Bridge - 2"));
    // 2. The agent's data set of domain 2 answers: its own spanning tree, its ports and group 38.
    EXPECT_STREQ(Record()->community, "public:LBD2");
    EXPECT_EQ(Record()->currentDomain, 2u);
    EXPECT_STREQ(Record()->designatedRoot, "4000/02-00-00-00-00-02");
    EXPECT_EQ(win32test::Text(Item(1112)), "64");
    EXPECT_EQ(SendMessageA(Grid(), LB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(CellText(0, COL_PORT), "9.1 - Ethernet port 17, Member 99.38");
    EXPECT_EQ(CellText(4, COL_PORT), "99.38 - Port Group");
    EXPECT_EQ(win32test::Selection(Item(1999)), 1);
    const std::vector<std::string>& cursors = win32test::CursorChanges();
    EXPECT_NE(std::find(cursors.begin(), cursors.end(), "IDC_WAIT"), cursors.end());
    // 3. Back to domain 1: the suffix is replaced, not added.
    ASSERT_TRUE(win32test::ChooseText(Item(1999), "Logical Bridge - 1"));
    EXPECT_STREQ(Record()->community, "public:LBD1");
    EXPECT_EQ(SendMessageA(Grid(), LB_GETCOUNT, 0, 0), 13);
    // 4. The community appears in no log line and shows masked.
    EXPECT_EQ(skmgmt::hostLogText().find("public"), std::string::npos);
    EXPECT_EQ(win32test::Dump(Window()).find("public"), std::string::npos);
}

TEST_F(PlexaSummary, OnlyTheDomainActionDoesAnything) {
    // The switch has no reset or factory action: other codes send nothing and answer 0.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(GetDlgItem(Window(), 1005), nullptr);
    EXPECT_EQ(GetDlgItem(Window(), 1006), nullptr);
    Agent().clearTranscript();
    for (int code : {0, 3, 25, 26, 32, 33}) EXPECT_EQ(skmgmt::runAction(Block(), code), 0) << code;
    EXPECT_TRUE(Agent().transcript().empty());
    EXPECT_STREQ(Record()->community, "public");
}

TEST_F(PlexaSummary, DomainSuffixOfTheCommunityIsCurrentAtTheRead) {
    // Domain 3 has no member ports: it is not offered, the selector shows its first entry, no rows.
    skmgmt::configureSlot(kSlot, kAgentAddress, "public:LBD3");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Record()->currentDomain, 3u);
    EXPECT_EQ(win32test::Items(Item(1999)), (std::vector<std::string>{"Logical Bridge - 1", "Logical Bridge - 2"}));
    EXPECT_EQ(win32test::Selection(Item(1999)), 0);
    EXPECT_EQ(SendMessageA(Grid(), LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Record()->portsShown, 0u);
}

TEST_F(PlexaSummary, CommunityThatCannotCarryTheSuffixIsRefused) {
    // 1. An agent whose community leaves no room for ":LBD" and a digit.
    const std::string community = "abcdefghijklmnopqrstuvwxyz12345";
    auto longAgent = std::make_shared<agent::Agent>("slot 1", community);
    longAgent->loadFile(SourcePath("moduleoverview/samples/agents/zododuzoror.walk"));
    skmgmt::attachAgent(kAgentAddress, longAgent);
    skmgmt::configureSlot(kSlot, kAgentAddress, community);
    ASSERT_NE(Open(), nullptr);
    longAgent->clearTranscript();
    // 2. Choosing domain 2 sends nothing under a cut community and stays on domain 1.
    ASSERT_TRUE(win32test::ChooseText(Item(1999), "Logical Bridge - 2"));
    EXPECT_TRUE(longAgent->transcript().empty());
    EXPECT_EQ(Record()->currentDomain, 1u);
    EXPECT_EQ(win32test::Selection(Item(1999)), 0);
    EXPECT_EQ(SendMessageA(Grid(), LB_GETCOUNT, 0, 0), 13);
    EXPECT_TRUE(Logged("PLEXA SUMMARY::mgtAction - logical-bridge community does not fit"));
    EXPECT_EQ(skmgmt::hostLogText().find(community), std::string::npos);
}

TEST_F(PlexaSummary, MembershipChangeBetweenPollsReadsEverythingAgain) {
    ASSERT_NE(Open(), nullptr);
    // 1. Port 12 moves from learning domain 2 (bridge 1) to learning domain 3 (bridge 2).
    Agent().setValue("learningDomainMembership", {2}, Text("(9-11,37)"));
    Agent().setValue("learningDomainMembership", {3}, Text("(12,17-20,38)"));
    Agent().clearTranscript();
    skmgmt::tick();
    // 2. The poll ran the full read: the port information is read again, the rows follow.
    EXPECT_NE(Agent().transcriptText().find("GET ifType.12"), std::string::npos);
    EXPECT_EQ(Record()->ports[12].excluded, 1u);
    EXPECT_EQ(RowOf(12), -1);
    EXPECT_EQ(SendMessageA(Grid(), LB_GETCOUNT, 0, 0), 12);
    EXPECT_EQ(skmgmt::pollCount(), 1u);
    // 3. Unchanged texts at the next poll: only the volatile values.
    Agent().clearTranscript();
    skmgmt::tick();
    EXPECT_EQ(Agent().transcriptText().find("GET ifType."), std::string::npos);
}

TEST_F(PlexaSummary, LogicalBridgeMembershipChangeReadsEverythingAgain) {
    ASSERT_NE(Open(), nullptr);
    // Learning domain 2 leaves bridge 1 for bridge 2.
    Agent().setValue("plexaLBDomainMembership", {1}, Text("(1)"));
    Agent().setValue("plexaLBDomainMembership", {2}, Text("(2,3)"));
    skmgmt::tick();
    EXPECT_EQ(Record()->ld[2].holder, 2u);
    EXPECT_EQ(Record()->portsShown, 8u) << "ports 1-8 of learning domain 1";
    EXPECT_EQ(SendMessageA(Grid(), LB_GETCOUNT, 0, 0), 8);
}

// ---- Agent answers that must stay inside the tables -----------------------------------------------

TEST_F(PlexaSummary, RowsAndNumbersPastTheTablesAreIgnored) {
    // 1. Domain rows beyond 8, group rows beyond 64, list numbers beyond every map.
    Agent().loadText("learningDomainMembership.9 = STRING: \"(1-64)\"\n"
                     "learningDomainMembership.12 = STRING: \"(1-64)\"\n"
                     "plexaLBDomainMembership.11 = STRING: \"(1-8)\"\n"
                     "portGroupMembership.65 = STRING: \"(1-36)\"\n"
                     "portGroupMembership.66 = STRING: \"(1-36)\"\n"
                     "portGroupPortType.65 = INTEGER: 1\n"
                     "portGroupPortType.66 = INTEGER: 1\n",
                     "beyond.walk");
    Agent().setValue("plexaLBDomainMembership", {2}, Text("(3,9,12,99)"));
    Agent().setValue("learningDomainMembership", {3}, Text("(17-20,38,70-99)"));
    Agent().setValue("portGroupMembership", {38}, Text("(17-19,40-99)"));
    ASSERT_NE(Open(), nullptr);
    // 2. What the tables hold is read; the rest changes nothing (the sanitizers watch every write).
    const PLEXA_RECORD& r = *Record();
    EXPECT_EQ(r.groupMap[0], 0) << "group row 65 was never read";
    EXPECT_EQ(r.groupMap[17], 38);
    EXPECT_EQ(r.ld[3].holder, 2u);
    EXPECT_EQ(r.portsShown, 13u);
    skmgmt::tick();
    EXPECT_EQ(Record()->portsShown, 13u);
}

// ---- Hostile agents -------------------------------------------------------------------------------

class PlexaHostileAgent : public PlexaSummary, public ::testing::WithParamInterface<hostile::Case> {};

TEST_P(PlexaHostileAgent, LeavesTheSummarySound) {
    hostile::Apply(Agent(), GetParam());
    // 1. Open, two polls and a refresh: a value of the wrong type or size is a value in error.
    if (!Open() || !Window()) {
        EXPECT_FALSE(skmgmt::logTexts(skmgmt::LogLevel::Error).empty()) << "a view that does not open says why";
        return;
    }
    skmgmt::tick(500);
    skmgmt::tick(500);
    ASSERT_TRUE(win32test::Click(Item(1008)));
    skmgmt::tick(500);
    // 2. The dialog is still there, its rows inside the table.
    EXPECT_TRUE(IsWindow(Window()));
    EXPECT_LE(SendMessageA(Grid(), LB_GETCOUNT, 0, 0), 64);
    // 3. The operator clicks every cell of the first rows and applies.
    win32test::SetMessageBoxHook([](const win32test::MessageBoxRecord&) { return IDYES; });
    for (int row = 0; row < int(SendMessageA(Grid(), LB_GETCOUNT, 0, 0)) && row < 3; ++row)
        for (int column = 0; column < 12; ++column) wktest::ClickCell(Grid(), row, column);
    ASSERT_TRUE(win32test::Click(Item(1002)));
    EXPECT_TRUE(IsWindow(Window()));
}

INSTANTIATE_TEST_SUITE_P(
    Values, PlexaHostileAgent,
    ::testing::ValuesIn(hostile::With({
        {"HeardPortAtTheLimits", {{"ebrMgmtHeardPort", {0}, hostile::Int(hostile::kMin)}}},
        {"HeardPortAtTheTop", {{"ebrMgmtHeardPort", {0}, hostile::Gauge(hostile::kMax)}}},
        {"HeardPortWrong", {{"ebrMgmtHeardPort", {0}, hostile::Octets(8)}}},
        {"MembershipsWrong",
         {{"portGroupMembership", {37}, hostile::Int(5)}, {"portGroupMembership", {38}, hostile::Octets(400, '9')},
          {"learningDomainMembership", {1}, hostile::Oid({1, 2})},
          {"plexaLBDomainMembership", {1}, hostile::Octets(300, '(')}}},
        {"MembershipRowsAtOddIndexes",
         {{"portGroupMembership", {0}, agent::Value::makeString("(1-36)")},
          {"portGroupMembership", {hostile::kMax}, agent::Value::makeString("(1-36)")},
          {"learningDomainMembership", {0}, agent::Value::makeString("(1-64)")},
          {"plexaLBDomainMembership", {hostile::kMax}, agent::Value::makeString("(1-8)")}}},
        {"GroupSettingsAtTheLimits",
         {{"portGroupPortType", {37}, hostile::Int(hostile::kMin)},
          {"plexaStpPortSpanningTreeEnable", {3}, hostile::Gauge(hostile::kMax)},
          {"cutThroughInbound", {3}, hostile::Int(hostile::kMin)}, {"cutThroughOutbound", {3}, hostile::Octets(5)}}},
    })),
    hostile::CaseName);

} // namespace
