// Reading the protocol filters: the scalars, the per-port defaults, the walk of the three tables one row
// a request, and what the two grids show of it.
#include <algorithm>

#include <hostapi/panelutil.h>
#include <skmgmt/host.h>
#include <widgetkit/driver.h>
#include <win32_test.h>

#include "ProtocolHost.h"

namespace bridgetest {
namespace {

using ProtocolRead = ProtocolHost;

// Checks the whole path from the agent's tables to the two grids with a single small bridge. Every
// kind is present once, so both the order of the rows and the meaning of each column can be read
// off the values set here.
TEST_F(ProtocolRead, ShowsTheIdentificationTheDefaultsAndOneRowPerFilter) {
    ProtocolBridge bridge;
    bridge.ports = 4;
    // Value n of a set lands in column n + 1 of its row, because column 0 holds the kind's name.
    // The 2 in {1, 2, 1, 1} is therefore the stop sign expected at column 2, and the 2s at either
    // end of {2, 1, 1, 2} are those at columns 1 and 4.
    bridge.defaults[0] = {1, 2, 1, 1};
    bridge.defaults[2] = {2, 1, 1, 2};
    bridge.rateLimit = 300;
    // The highest bit of a mask is the first port. A0 is 1010 0000, so with four ports the row's
    // port columns 4 to 7 must read 0, 1, 0, 1: a stop sign stands where the bit is clear.
    bridge.filters = {{1, "08-00", "A0", 6}, {2, "42", "F0", 1}, {3, "00-00-0C-12-34", "50", 1}};
    StartAgent(bridge);
    ASSERT_NE(OpenProtocols(), nullptr);

    EXPECT_EQ(ControlText(1014), "test-bridge");
    EXPECT_EQ(ControlText(1015), "DErovaza 740EA");
    EXPECT_EQ(ControlText(1016), "4");
    EXPECT_EQ(ControlText(1018), "256");
    EXPECT_EQ(ControlText(1019), "Disabled, 300 frames/sec");
    EXPECT_EQ(ControlText(1020), "3");
    EXPECT_EQ(ControlText(1022), "2");

    // The defaults: a stop sign (state 1) where the agent filters (2).
    ASSERT_EQ(Rows(defaults), 3);
    EXPECT_EQ(Text(defaults, 0, 0), "Ethernet");
    EXPECT_EQ(Text(defaults, 1, 0), "802.3 DSAP");
    EXPECT_EQ(Text(defaults, 2, 0), "SNAP");
    EXPECT_EQ(State(defaults, 0, 1), 0);
    EXPECT_EQ(State(defaults, 0, 2), 1);
    EXPECT_EQ(State(defaults, 1, 2), 0);
    EXPECT_EQ(State(defaults, 2, 1), 1);
    EXPECT_EQ(State(defaults, 2, 4), 1);

    // The entries in table order: Ethernet types, DSAPs, SNAP identifiers.
    ASSERT_EQ(Rows(list), 3);
    // A filter row is the kind as a drop-down, the value's text, the List button, the rate-limit
    // mark and then one column a port, so the first port is column 4.
    EXPECT_EQ(Kind(list, 0, 0), PTC_LIST);
    EXPECT_EQ(Text(list, 0, 0), "ENET");
    EXPECT_EQ(Text(list, 0, 1), " 08-00          | IP protocol (ARPAnet)");
    EXPECT_EQ(Kind(list, 0, 2), PTC_BUTTON);
    EXPECT_EQ(State(list, 0, 3), 1); // status 6: rate limited
    EXPECT_EQ(State(list, 0, 4), 0); // mask A0: ports 1 and 3 pass
    EXPECT_EQ(State(list, 0, 5), 1);
    EXPECT_EQ(State(list, 0, 6), 0);
    EXPECT_EQ(State(list, 0, 7), 1);
    EXPECT_EQ(Text(list, 1, 0), "DSAP");
    EXPECT_EQ(Text(list, 1, 1), " 42             | Bridge spanning tree");
    EXPECT_EQ(State(list, 1, 3), 0);
    EXPECT_EQ(Text(list, 2, 0), "SNAP");
    // The description belongs to the organisation's row, 00-00-0C-xx-xx. The text shown keeps that
    // description but carries the filter's own five octets.
    EXPECT_EQ(Text(list, 2, 1), " 00-00-0C-12-34 | Cisco");
}

TEST_F(ProtocolRead, WalksOneRowARequestFromTableToTableUntilTheCountIsRead) {
    // One Ethernet type, no DSAP, two SNAP identifiers: exactly the requests named below.
    ProtocolBridge bridge;
    bridge.filters = {{1, "08-06", "FF", 1}, {3, "00-00-00-08-00", "FF", 1}, {3, "08-00-2B-60-01", "FF", 1}};
    StartAgent(bridge);
    ASSERT_NE(OpenProtocols(), nullptr);

    std::vector<std::string> walks = Requests("GETNEXT");
    ASSERT_EQ(walks.size(), 5u);
    EXPECT_EQ(walks[0].rfind("GETNEXT ebrMultiEnetProtoType, ", 0), 0u) << walks[0];
    EXPECT_EQ(walks[1].rfind("GETNEXT ebrMultiEnetProtoType.8.6.0, ", 0), 0u) << walks[1];
    EXPECT_EQ(walks[2].rfind("GETNEXT ebrMultiSapValue, ", 0), 0u) << walks[2];
    EXPECT_EQ(walks[3].rfind("GETNEXT ebrMultiSnapValue, ", 0), 0u) << walks[3];
    EXPECT_EQ(walks[4].rfind("GETNEXT ebrMultiSnapValue.0.0.0.8.0.0, ", 0), 0u) << walks[4];
    ASSERT_EQ(Rows(list), 3);
    EXPECT_EQ(Text(list, 2, 1), " 08-00-2B-60-01 | DErovaza: maintenance dump/load");
}

TEST_F(ProtocolRead, ACountAboveWhatTheTablesHoldEndsWithTheLastTable) {
    ProtocolBridge bridge;
    bridge.filters = {{2, "AA", "FF", 1}};
    // The agent claims 40 entries and holds one, so the count can't end this walk. Running past
    // the last row of the SNAP table has to.
    bridge.current = 40;
    StartAgent(bridge);
    ASSERT_NE(OpenProtocols(), nullptr);
    EXPECT_EQ(Rows(list), 1);
    EXPECT_EQ(Requests("GETNEXT").size(), 4u); // Ethernet, DSAP (a row), DSAP after it, SNAP
}

// The number of entries and the capacity the agent reports, chosen apart from the filters it
// really holds.
struct CountCase {
    const char* name;
    long current;
    long maximum;
};

class ProtocolCounts : public ProtocolHost, public ::testing::WithParamInterface<CountCase> {};

// The bridge does hold a filter, so an empty grid can only come from the reported counts. The
// defaults grid still gets its three rows: a refused count leaves out the walk, not the rest of
// the view.
TEST_P(ProtocolCounts, NoCountOrOneAboveTheCapacityReadsNoTable) {
    ProtocolBridge bridge;
    bridge.filters = {{1, "08-00", "FF", 1}};
    bridge.current = GetParam().current;
    bridge.maximum = GetParam().maximum;
    StartAgent(bridge);
    ASSERT_NE(OpenProtocols(), nullptr);
    EXPECT_TRUE(Requests("GETNEXT").empty());
    EXPECT_EQ(Rows(list), 0);
    EXPECT_EQ(Rows(defaults), 3);
}

// The case's name becomes the end of the test's name, so GoogleTest needs it unique and without
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Counts, ProtocolCounts,
                         ::testing::Values(CountCase{"Zero", 0, 256}, CountCase{"AboveCapacity", 5, 4}),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------

struct PortCase {
    const char* name;
    int ports;
    // False for the port counts just outside the accepted range, 0 and 37. No mask is looked at
    // for them, so their maskOctets stays 0.
    bool read;
    int maskOctets; // octets of the masks the store holds
};

class ProtocolPorts : public ProtocolHost, public ::testing::WithParamInterface<PortCase> {};

// Runs both outcomes through one body: an accepted port count is judged by the mask in the store,
// a refused one by the missing element and the logged error.
TEST_P(ProtocolPorts, ReadsOneToThirtySixPortsWithMasksOfThePortsOctets) {
    const PortCase& c = GetParam();
    ProtocolBridge bridge;
    bridge.ports = c.ports;
    // The filter is given a five-octet mask whatever the port count, so the length found in the
    // store must come from the ports: one bit a port, rounded up to whole octets. Nine ports give
    // 2 octets and 36 give 5.
    bridge.filters = {{1, "08-00", "FF FF FF FF FF", 1}};
    StartAgent(bridge);
    ASSERT_NE(OpenProtocols(), nullptr);

    CV_ELEMENT mask{};
    bool found = panelGetArrayElement(Store(), "ebrMultiAllowedToGoTo", &mask, 0) == PANEL_OK;
    if (!c.read) {
        // No push: the store holds nothing, and the log says why.
        EXPECT_FALSE(found);
        std::vector<std::string> errors = skmgmt::logTexts(skmgmt::LogLevel::Error);
        EXPECT_NE(std::find(errors.begin(), errors.end(),
                            " DeRovaza mgtInit: Bad Interface count -> Status = 95, Data status = 0"),
                  errors.end());
        return;
    }
    ASSERT_TRUE(found);
    // The element's value starts with a two-octet length. It is copied out rather than read
    // through a cast, which would assume an aligned address.
    uint16_t length = 0;
    memcpy(&length, mask.value, sizeof length);
    EXPECT_EQ(length, c.maskOctets);
    EXPECT_EQ(ControlText(1016), std::to_string(c.ports));
}

INSTANTIATE_TEST_SUITE_P(Ports, ProtocolPorts,
                         ::testing::Values(PortCase{"None", 0, false, 0}, PortCase{"One", 1, true, 1},
                                           PortCase{"Nine", 9, true, 2}, PortCase{"ThirtySix", 36, true, 5},
                                           PortCase{"ThirtySeven", 37, false, 0}),
                         [](const ::testing::TestParamInfo<PortCase>& info) { return std::string(info.param.name); });

TEST_F(ProtocolRead, TwelvePortsGiveGridsOfThirteenAndSixteenColumns) {
    ProtocolBridge bridge;
    bridge.ports = 12;
    StartAgent(bridge);
    ASSERT_NE(OpenProtocols(), nullptr);
    std::string defaultsDump = wktest::Dump(defaults), listDump = wktest::Dump(list);
    // Twelve port columns follow one fixed column here and four leading columns in the filter
    // list, which makes 13 and 16.
    EXPECT_NE(defaultsDump.find("columns=13 fixed=1 header=0"), std::string::npos) << defaultsDump;
    EXPECT_NE(listDump.find("columns=16 fixed=2 header=0"), std::string::npos) << listDump;
    EXPECT_NE(listDump.find("column 1 \"Type/Value\" width=140 flag=0"), std::string::npos) << listDump;
    // The first port is titled BP and the numbers begin with the second, so the twelfth port, in
    // column 15, is 11.
    EXPECT_NE(listDump.find("column 4 \"BP\" width=26 flag=1"), std::string::npos) << listDump;
    EXPECT_NE(listDump.find("column 15 \"11\" width=26 flag=1"), std::string::npos) << listDump;
}

TEST_F(ProtocolRead, SubTypeTwoHundredTitlesPortsAboveTwelveOnTwoLines) {
    ProtocolBridge bridge;
    bridge.ports = 16;
    StartAgent(bridge);
    // Set before the view opens, so that the column titles are made for this sub-type.
    cvChassisSlot(chassis.get(), kSlot)->subType = 200;
    ASSERT_NE(OpenProtocols(), nullptr);
    std::string dump = wktest::Dump(defaults);
    EXPECT_NE(dump.find("header=2"), std::string::npos) << dump;
    // Column n of this grid carries port number n - 1. Number 12 still has a one-line title, while
    // 13 gets a second line that counts from 1 again. The dump writes the line break as a
    // backslash and an n, hence the doubled backslash in the expected text.
    EXPECT_NE(dump.find("column 13 \"12\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("column 14 \"13\\n 1\""), std::string::npos) << dump;
}

TEST_F(ProtocolRead, RefreshReadsTheTablesAgain) {
    ProtocolBridge bridge;
    bridge.filters = {{1, "08-00", "FF", 1}};
    StartAgent(bridge);
    ASSERT_NE(OpenProtocols(), nullptr);
    ASSERT_EQ(Rows(list), 1);
    // One new table row takes three settings, the value, its mask and its status, all under the
    // same index: 66 is 42 in hexadecimal.
    agent->setValue("ebrMultiSapValue", {66, 0}, agent::Value::makeOctets({0x42}));
    agent->setValue("ebrMultiSapAllowedToGoTo", {66, 0}, agent::Value::makeOctets({0xFF}));
    agent->setValue("ebrMultiSapStatus", {66, 0}, agent::Value::makeInteger(1));
    // The count has to grow with the table. Left at 1, the walk would stop after the Ethernet row
    // and never reach the new DSAP.
    agent->setValue("ebrCurrNVProtocolDBEntries", {0}, agent::Value::makeInteger(2));
    ASSERT_TRUE(win32test::Click(Control(CV_IDREFRESH)));
    ASSERT_EQ(Rows(list), 2);
    EXPECT_EQ(Text(list, 1, 0), "DSAP");
}

TEST_F(ProtocolRead, TheSampleBridgeShowsItsEightFiltersAndDefaults) {
    StartAgentFromFiles(
        {"bridgeconf/samples/agents/derovaza-bridge.walk", "bridgeconf/samples/agents/derovaza-protocols.walk"});
    ASSERT_NE(OpenProtocols(), nullptr);
    EXPECT_EQ(ControlText(1016), "16");
    ASSERT_EQ(Rows(list), 8);
    EXPECT_EQ(Text(list, 3, 1), " 81-37          | Novell: IPX");
    EXPECT_EQ(Text(list, 6, 1), " 00-00-0C-20-00 | Cisco");
    EXPECT_EQ(State(list, 6, 3), 1);
    EXPECT_EQ(State(defaults, 0, 12), 1);
    // A delete-all there empties the three tables, and the count the next read gets follows them.
    Answer({IDYES});
    ASSERT_TRUE(win32test::Click(Control(1004)));
    EXPECT_EQ(Rows(list), 0);
    EXPECT_EQ(agent->value("ebrCurrNVProtocolDBEntries", {0}), agent::Value::makeInteger(0));
}

TEST_F(ProtocolRead, HelpOverTheToolbarOrElsewhereGivesTheViewsContexts) {
    ProtocolBridge bridge;
    StartAgent(bridge);
    ASSERT_NE(OpenProtocols(), nullptr);
    RECT r;
    GetWindowRect(Toolbar(), &r);
    // The point is in screen coordinates, as GetWindowRect gives them, and two pixels inside the
    // corner so that it falls on the control itself.
    SendMessageA(window, VWM_CONTEXTHELP, 0, MAKELPARAM(r.left + 2, r.top + 2));
    GetWindowRect(Control(1028), &r);
    SendMessageA(window, VWM_CONTEXTHELP, 0, MAKELPARAM(r.left + 2, r.top + 2));
    GetWindowRect(Control(1004), &r); // Delete All: not in the table
    SendMessageA(window, VWM_CONTEXTHELP, 0, MAKELPARAM(r.left + 2, r.top + 2));
    ASSERT_EQ(win32test::HelpCalls().size(), 3u);
    EXPECT_EQ(win32test::HelpCalls()[0].file, "tzpanhelp.hlp");
    EXPECT_EQ(win32test::HelpCalls()[0].data, 94u);
    EXPECT_EQ(win32test::HelpCalls()[1].data, 101u);
    EXPECT_EQ(win32test::HelpCalls()[2].data, 93u);
}

} // namespace
} // namespace bridgetest
