// Reading the bridge: the scalars, the per-port modes, the walk of the filter table with its lookups of
// learned ports, and what the view shows of it.
#include <algorithm>

#include <ptgrid/helpers.h>
#include <skmgmt/host.h>
#include <widgetkit/driver.h>
#include <win32_test.h>

#include "BridgeHost.h"

namespace bridgetest {
namespace {

using ReadView = BridgeHost;

size_t Count(const std::vector<std::string>& lines, const std::string& part) {
    return size_t(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

// Group address n of a run that needs no forwarding-table lookups: 01-00-5e-xx-xx-xx.
std::string GroupAddress(int n) {
    char text[18];
    snprintf(text, sizeof text, "01-00-5e-%02x-%02x-%02x", (n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
    return text;
}

// An element of the data manager's container, read as the view reads it.
struct StoreElement {
    bool found = false;
    CV_ELEMENT element{};
    StoreElement(HCV_CONTAINER store, const char* array, int index) {
        found = panelGetArrayElement(store, array, &element, index) == PANEL_OK;
    }
    uint16_t OctetLength() const {
        uint16_t length = 0;
        if (found && element.value) memcpy(&length, element.value, sizeof length);
        return length;
    }
};

TEST_F(ReadView, ShowsTheIdentificationAndOneRowPerFilter) {
    Bridge bridge;
    bridge.ports = 4;
    bridge.modes = {2, 1, 2, 2};
    bridge.rateLimit = 300;
    bridge.filters = {{"00-00-0c-11-22-33", "A0", 1, 3}, {"01-00-5e-00-00-01", "50", 8}};
    StartAgent(bridge);
    ASSERT_NE(Open(), nullptr);

    EXPECT_EQ(ControlText(1014), "test-bridge");
    EXPECT_EQ(ControlText(1015), "DErovaza 740EA");
    EXPECT_EQ(ControlText(1016), "4");
    EXPECT_EQ(ControlText(1018), "8192");
    EXPECT_EQ(ControlText(1019), "Disabled, 300 frames/sec");
    EXPECT_EQ(ControlText(1020), "2");
    EXPECT_EQ(ControlText(1022), "2");

    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(CellText(0, 0), "Filter mode");
    EXPECT_EQ(CellState(0, 3), 1);
    EXPECT_EQ(CellState(0, 4), 0); // manual mode
    EXPECT_EQ(CellText(1, 0), "00-00-0c-11-22-33");
    EXPECT_EQ(CellText(1, 1), "3");
    EXPECT_EQ(CellState(1, 2), -1); // rate limiting is for group addresses
    EXPECT_EQ(CellState(1, 3), 0);  // mask A0: ports 1 and 3 allowed
    EXPECT_EQ(CellState(1, 4), 1);
    EXPECT_EQ(CellState(1, 5), 0);
    EXPECT_EQ(CellState(1, 6), 1);
    EXPECT_EQ(CellText(2, 0), "01-00-5e-00-00-01");
    EXPECT_EQ(CellText(2, 1), "");
    EXPECT_EQ(CellState(2, 2), 1); // status 8: rate limited
}

// ---------------------------------------------------------------------------------------------------

struct PortCase {
    const char* name;
    int ports;
    int columns;     // of the grid; 3 when the count is refused
    int maskOctets;  // of the port masks pushed; 0 when nothing is pushed
};

class PortCounts : public BridgeHost, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortCounts, FixTheColumnsAndTheMaskLength) {
    Bridge bridge;
    bridge.ports = GetParam().ports;
    bridge.filters = {Filter(GroupAddress(1), "FF FF FF FF FF")};
    StartAgent(bridge);
    ASSERT_NE(Open(), nullptr);

    EXPECT_NE(wktest::Dump(grid).find("columns=" + std::to_string(GetParam().columns) + " "), std::string::npos);
    StoreElement mask(Store(), "ebrMultiPortAllowedToGoTo", 0);
    if (GetParam().maskOctets == 0) {
        // Nothing pushed: only row 0 without port columns, and the failure in the log and the notice.
        EXPECT_FALSE(mask.found);
        EXPECT_EQ(Rows(), 1);
        std::vector<std::string> errors = skmgmt::logTexts(skmgmt::LogLevel::Error);
        EXPECT_EQ(Count(errors, " DeRovaza mgtInit: Bad Interface count -> Status = 95, Data status = 0"), 1u);
        bool noticed = false;
        for (const skmgmt::Notice& notice : skmgmt::notices())
            noticed |= notice.message == VWM_DATACHANGED && notice.lParam == LPARAM(CVS_NODATA);
        EXPECT_TRUE(noticed);
    } else {
        EXPECT_EQ(Rows(), 2);
        EXPECT_EQ(mask.OctetLength(), GetParam().maskOctets);
        EXPECT_EQ(Count(Requests("GET"), "ebrMultiSwManualFilter."), size_t(GetParam().ports));
    }
}

INSTANTIATE_TEST_SUITE_P(Bridges, PortCounts,
                         ::testing::Values(PortCase{"None", 0, 3, 0}, PortCase{"Eight", 8, 11, 1},
                                           PortCase{"Nine", 9, 12, 2}, PortCase{"ThirtySix", 36, 39, 5},
                                           PortCase{"ThirtySeven", 37, 3, 0}),
                         [](const ::testing::TestParamInfo<PortCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------

struct WalkCase {
    const char* name;
    int tableRows;
    long current;
    long maximum;
    int entries;      // read into the grid
    size_t steps;     // of the filter table: one GETBULK of four rows each
};

class Walks : public BridgeHost, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Walks, ReadAsManyEntriesAsTheAgentCountsAndNoMore) {
    Bridge bridge;
    for (int n = 1; n <= GetParam().tableRows; ++n) bridge.filters.push_back(Filter(GroupAddress(n)));
    bridge.current = GetParam().current;
    bridge.maximum = GetParam().maximum;
    StartAgent(bridge);
    ASSERT_NE(Open(), nullptr);

    ASSERT_EQ(Rows(), GetParam().entries + 1);
    if (GetParam().entries) {
        EXPECT_EQ(CellText(GetParam().entries, 0), GroupAddress(GetParam().entries));
    }
    EXPECT_EQ(Count(Requests("GETBULK"), "GETBULK (0, 4) ebrMultiPortAddress"), GetParam().steps);
    EXPECT_EQ(Count(Requests("GETNEXT"), "ebrMultiPortAddress"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Walks,
    ::testing::Values(
        // The first reply's four rows hold more than the two counted: no further step.
        WalkCase{"TwoOfFiveRows", 5, 2, 8192, 2, 1},
        // Three rows came with five left: the next step starts after the third and finds the end.
        WalkCase{"ThreeRowsWithFiveLeft", 3, 5, 8192, 3, 2},
        // One request per walk step of four rows.
        WalkCase{"FiveHundredTwelve", 512, 512, 8192, 512, 128},
        WalkCase{"Exactly4096", 4096, 4096, 8192, 4096, 1024},
        // No cap of the plug-in's own: the agent's count ends the walk, or the table's end before it.
        WalkCase{"TableEndsBeforeTheCount", 4100, 5000, 8192, 4100, 1026},
        WalkCase{"CurrentZero", 3, 0, 8192, 0, 0}, WalkCase{"CurrentAboveMaximum", 3, 5, 4, 0, 0}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST_F(ReadView, EndsTheWalkWhereTheAgentsAddressesStopAscending) {
    // The third row's address lies before the second's: going on after it would read the table again.
    Bridge bridge;
    bridge.filters = {Filter(GroupAddress(1)), Filter(GroupAddress(2)), Filter(GroupAddress(3))};
    bridge.filters[2].value = GroupAddress(1);
    bridge.current = 100;
    StartAgent(bridge);
    ASSERT_NE(Open(), nullptr);

    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Count(Requests("GETBULK"), "GETBULK (0, 4) ebrMultiPortAddress"), 1u); // the first step only
}

// ---------------------------------------------------------------------------------------------------

struct LookupCase {
    const char* name;
    const char* address;
    const char* instance;   // the forwarding-table walk starts after it
    const char* shownPort;  // the learned port the agent has for the address is 7
};

class Lookups : public BridgeHost, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookups, StartJustBeforeTheUnicastAddress) {
    Bridge bridge;
    bridge.filters = {Filter(GetParam().address, "FF", 1, 7)};
    StartAgent(bridge);
    ASSERT_NE(Open(), nullptr);

    EXPECT_EQ(Count(Requests("GETNEXT"), std::string("GETNEXT dot1dTpFdbAddress.") + GetParam().instance + ","), 1u);
    EXPECT_EQ(CellText(1, 1), GetParam().shownPort);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, Lookups,
    ::testing::Values(LookupCase{"LastOctetBorrows", "00-00-0c-00-01-00", "0.0.12.0.0.255", "7"},
                      LookupCase{"NoBorrow", "00-00-0c-11-22-33", "0.0.12.17.34.50", "7"},
                      LookupCase{"ThreeOctetsBorrow", "08-00-2b-00-00-00", "8.0.42.255.255.255", "7"},
                      // The first octet takes no borrow: nothing comes after that instance.
                      LookupCase{"AllZero", "00-00-00-00-00-00", "4294967295.255.255.255.255.255", ""}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST_F(ReadView, LeavesTheLearnedPortEmptyWhenTheNextForwardingEntryIsAnother) {
    Bridge bridge;
    bridge.filters = {Filter("00-00-0c-11-22-33"), Filter("00-00-0c-11-22-40", "FF", 1, 5)};
    StartAgent(bridge);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(CellText(1, 1), "");
    EXPECT_EQ(CellText(2, 1), "5");
}

TEST_F(ReadView, ShowsReservedAddressesFixedAndGroupAddressesOrdinary) {
    Bridge bridge;
    bridge.ports = 2;
    bridge.filters = {Filter("01-00-5e-00-00-01", "80", 8), Filter("01-80-c2-00-00-0e", "40", 3),
                      Filter("09-00-2b-01-00-01", "C0", 3)};
    StartAgent(bridge);
    ASSERT_NE(Open(), nullptr);

    // No lookup for group addresses.
    EXPECT_EQ(Count(Requests("GETNEXT"), "dot1dTpFdbAddress"), 0u);
    // The ordinary group address: toggles, rate limited.
    EXPECT_EQ(CellKind(1, 3), PTC_TOGGLE);
    EXPECT_EQ(CellState(1, 2), 1);
    // The reserved ones: pictures by the mask (154 filtered, 153 allowed), no rate limit.
    for (int row : {2, 3}) {
        EXPECT_EQ(CellKind(row, 3), PTC_IMAGE) << row;
        EXPECT_EQ(CellState(row, 2), -1) << row;
    }
    EXPECT_EQ(win32test::ResourceNameOf(ptCellPicture(Row(2), 3, FALSE)), "#154");
    EXPECT_EQ(win32test::ResourceNameOf(ptCellPicture(Row(2), 4, FALSE)), "#153");
    EXPECT_EQ(win32test::ResourceNameOf(ptCellPicture(Row(3), 4, FALSE)), "#153");
    // In the store: read-only, and the reserved entry's status disabled.
    StoreElement address(Store(), "ebrMultiPortAddress", 1), status(Store(), "ebrMultiPortStatus", 1);
    EXPECT_EQ(address.element.access, uint32_t(CVA_RO));
    EXPECT_EQ(status.element.status, uint32_t(CVE_DISABLED));
    StoreElement ordinary(Store(), "ebrMultiPortStatus", 0);
    EXPECT_EQ(ordinary.element.access, uint32_t(CVA_RW));
    EXPECT_EQ(ordinary.element.status, uint32_t(CVE_VALID));
}

TEST_F(ReadView, TitlesPortsFromThirteenOnTwoLinesForSubType200) {
    Bridge bridge;
    bridge.ports = 24;
    StartAgent(bridge);
    ASSERT_NE(Open(), nullptr);
    std::string dump = wktest::Dump(grid);
    EXPECT_NE(dump.find("columns=27 fixed=1 header=0 "), std::string::npos);
    EXPECT_NE(dump.find("column 3 \"BP\" width=26 flag=1"), std::string::npos);
    EXPECT_NE(dump.find("column 4 \" 1\""), std::string::npos);
    EXPECT_NE(dump.find("column 26 \"23\""), std::string::npos);
    Close();

    chassis->slots[kSlot - 1].subType = 200;
    ASSERT_NE(Open(), nullptr);
    dump = wktest::Dump(grid);
    EXPECT_NE(dump.find("columns=27 fixed=1 header=2 "), std::string::npos);
    EXPECT_NE(dump.find("column 15 \"12\""), std::string::npos);
    EXPECT_NE(dump.find("column 16 \"13\\n 1\""), std::string::npos);
    EXPECT_NE(dump.find("column 26 \"13\\n11\""), std::string::npos);
}

TEST_F(ReadView, RefreshReadsTheAgentAgain) {
    Bridge bridge;
    bridge.filters = {Filter(GroupAddress(1))};
    StartAgent(bridge);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(Rows(), 2);

    agent->setValue("sysName", {0}, agent::Value::makeString("renamed"));
    agent->setValue("ebrMultiSwManualFilter", {1}, agent::Value::makeInteger(1));
    ASSERT_TRUE(win32test::Click(Control(CV_IDREFRESH)));
    EXPECT_EQ(ControlText(1014), "renamed");
    EXPECT_EQ(CellState(0, 3), 0);
    EXPECT_EQ(Rows(), 2);
}

} // namespace
} // namespace bridgetest
