// An agent that answers the Address Filters reads with values of the wrong kind or size, integer limits
// and rows at odd indexes: such a row or field is one in error (the walk ends before the row, the
// learned port stays empty), never data, and the read's notice says it was not whole.
#include <string.h>

#include <string>

#include <skmgmt/host.h>

#include "BridgeHost.h"

namespace bridgetest {
namespace {

// In the table's order: a unicast address with a learned port (7), then three group addresses.
const char* const kFilters[] = {"00-00-0c-11-22-33", "01-00-5e-00-00-01", "01-00-5e-00-00-02",
                                "01-00-5e-00-00-03"};

struct HostileCase {
    const char* name;
    const char* object;
    const char* instance; // "" = the second group address's index, "0" a scalar, else the instance text
    std::string value;    // snmpwalk's form; "" erases the value
    int entries;          // rows of filters shown
    LPARAM status;        // of the read's notice
    const char* learned = "7"; // the unicast row's learned port
};

class HostileAgent : public BridgeHost, public ::testing::WithParamInterface<HostileCase> {
protected:
    // The status of the last VWM_DATACHANGED.
    static LPARAM LastStatus() {
        LPARAM status = -1;
        for (const skmgmt::Notice& notice : skmgmt::notices())
            if (notice.message == VWM_DATACHANGED) status = notice.lParam;
        return status;
    }
};

TEST_P(HostileAgent, GetsARowInErrorNeverData) {
    const HostileCase& c = GetParam();
    Bridge bridge;
    bridge.ports = 12; // port masks of at least two octets
    for (const char* address : kFilters) bridge.filters.push_back(Filter(address, "FF F0"));
    bridge.filters[0].learnedPort = 7;
    bridge.current = 100; // the table's end ends the walk
    StartAgent(bridge);
    std::string instance = *c.instance ? c.instance : AddressIndex(kFilters[2]) + ".0";
    agent::Oid oid = agent::oidFromText(instance);
    if (c.value.empty())
        agent->eraseValue(c.object, oid);
    else
        agent->setValue(c.object, oid, agent::parseValue(c.value));
    ASSERT_NE(Open(), nullptr);

    EXPECT_EQ(Rows(), c.entries + 1);
    EXPECT_EQ(LastStatus(), c.status);
    for (int r = 1; r <= c.entries && r <= 4; ++r) EXPECT_EQ(CellText(r, 0), kFilters[r - 1]) << r;
    if (c.entries) {
        EXPECT_EQ(CellText(1, 1), c.learned);
    }
    if (!strcmp(c.object, "sysName")) {
        EXPECT_EQ(ControlText(1014), c.status ? "Unknown" : "bridge");
    }
}

const HostileCase kCases[] = {
    {"Untouched", "sysName", "0", "STRING: \"bridge\"", 4, 0},
    // The address: an object identifier, an integer, octet strings of other lengths.
    {"AddressIsAnObjectIdentifier", "ebrMultiPortAddress", "", "OID: 1.0.94.0.0.2", 2, CVS_PARTIAL},
    {"AddressIsAnInteger", "ebrMultiPortAddress", "", "INTEGER: 2", 2, CVS_PARTIAL},
    {"AddressOfNoOctet", "ebrMultiPortAddress", "", "STRING: \"\"", 2, CVS_PARTIAL},
    {"AddressOfOneOctet", "ebrMultiPortAddress", "", Octets(1), 2, CVS_PARTIAL},
    {"AddressOf300Octets", "ebrMultiPortAddress", "", Octets(300), 2, CVS_PARTIAL},
    {"AddressIsAnIpAddress", "ebrMultiPortAddress", "", "IpAddress: 1.0.94.0", 2, CVS_PARTIAL},
    // The port mask: too short for twelve ports, longer than the wire's, of another kind.
    {"MaskOfOneOctet", "ebrMultiPortAllowedToGoTo", "", Octets(1), 2, CVS_PARTIAL},
    {"MaskOf33Octets", "ebrMultiPortAllowedToGoTo", "", Octets(33), 2, CVS_PARTIAL},
    {"MaskOf32Octets", "ebrMultiPortAllowedToGoTo", "", Octets(32), 4, 0},
    {"MaskIsAnInteger", "ebrMultiPortAllowedToGoTo", "", "INTEGER: 255", 2, CVS_PARTIAL},
    // The status: a text, missing.
    {"StatusIsAText", "ebrMultiPortStatus", "", "STRING: \"8\"", 2, CVS_PARTIAL},
    {"StatusMissing", "ebrMultiPortStatus", "", "", 2, CVS_PARTIAL},
    {"StatusAtTheIntegerLimit", "ebrMultiPortStatus", "", "INTEGER: -2147483648", 4, 0},
    // The learned port of the unicast filter: another kind, an address of another length, no port.
    {"LearnedPortIsAText", "dot1dTpFdbPort", "0.0.12.17.34.51", "STRING: \"7\"", 4, CVS_PARTIAL, ""},
    {"LearnedPortNegative", "dot1dTpFdbPort", "0.0.12.17.34.51", "INTEGER: -1", 4, CVS_PARTIAL, ""},
    {"LearnedPortAtTheGaugeLimit", "dot1dTpFdbPort", "0.0.12.17.34.51", "Gauge32: 4294967295", 4, CVS_PARTIAL, ""},
    {"LookupAddressOfOneOctet", "dot1dTpFdbAddress", "0.0.12.17.34.51", Octets(1), 4, CVS_PARTIAL, ""},
    // The counts at their limits: none is read past the table's end, and no arithmetic wraps.
    {"CurrentAtTheNegativeLimit", "ebrCurrNVForwardingDBEntries", "0", "INTEGER: -2147483648", 0, 0},
    {"CurrentAtTheGaugeLimit", "ebrCurrNVForwardingDBEntries", "0", "Gauge32: 4294967295", 0, 0},
    {"MaximumAtTheGaugeLimit", "ebrMaxNVForwardingDBEntries", "0", "Gauge32: 4294967295", 4, 0},
    // A port's mode of another kind reads as not read.
    {"ModeIsAText", "ebrMultiSwManualFilter", "1", "STRING: \"1\"", 4, CVS_PARTIAL},
    {"ModeAtTheGaugeLimit", "ebrMultiSwManualFilter", "12", "Gauge32: 4294967295", 4, 0},
    // A name of another kind reads as not read.
    {"NameIsAnIpAddress", "sysName", "0", "IpAddress: 10.1.2.3", 4, CVS_PARTIAL},
    // A port count of another kind is no count: nothing pushed.
    {"PortsIsAnObjectIdentifier", "dot1dBaseNumPorts", "0", "OID: 1.3.6.1", 0, CVS_NODATA},
    {"PortsAtTheGaugeLimit", "dot1dBaseNumPorts", "0", "Gauge32: 4294967295", 0, CVS_NODATA},
    // A row at an index no address has, with an address after the others but no mask or status there:
    // a row in error after the four entries.
    {"RowAtAnOddIndex", "ebrMultiPortAddress", "300.4294967295.0", "Hex-STRING: 01 00 5E 00 00 09", 4,
     CVS_PARTIAL},
};
INSTANTIATE_TEST_SUITE_P(Values, HostileAgent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// A reply split into parts of fewer rows than a walk step: every row is still read, each checked.
class SplitReplies : public BridgeHost, public ::testing::WithParamInterface<int> {
protected:
    static Bridge SevenGroupFilters() {
        Bridge bridge;
        for (int n = 1; n <= 7; ++n) {
            char address[18];
            snprintf(address, sizeof address, "01-00-5e-00-00-%02x", n);
            bridge.filters.push_back(Filter(address));
        }
        return bridge;
    }
};

TEST_P(SplitReplies, ReadEveryEntry) {
    StartAgent(SevenGroupFilters());
    skmgmt::setPartRows(uint32_t(GetParam()));
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(Rows(), 8);
    for (int r = 1; r <= 7; ++r) EXPECT_EQ(CellText(r, 0), "01-00-5e-00-00-0" + std::to_string(r));
    LPARAM status = -1;
    for (const skmgmt::Notice& notice : skmgmt::notices())
        if (notice.message == VWM_DATACHANGED) status = notice.lParam;
    EXPECT_EQ(status, 0);
}

TEST_P(SplitReplies, EndAtARowInErrorInALaterPart) {
    StartAgent(SevenGroupFilters());
    agent->setValue("ebrMultiPortAddress", agent::oidFromText(AddressIndex("01-00-5e-00-00-04") + ".0"),
                    agent::parseValue(Octets(1)));
    skmgmt::setPartRows(uint32_t(GetParam()));
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(Rows(), 4); // the three rows before it
    EXPECT_EQ(CellText(3, 0), "01-00-5e-00-00-03");
    LPARAM status = -1;
    for (const skmgmt::Notice& notice : skmgmt::notices())
        if (notice.message == VWM_DATACHANGED) status = notice.lParam;
    EXPECT_EQ(status, LPARAM(CVS_PARTIAL));
}

INSTANTIATE_TEST_SUITE_P(PartRows, SplitReplies, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Of" + std::to_string(info.param); });

} // namespace
} // namespace bridgetest
