// An agent that answers the protocol-filter walk with values of the wrong kind or size: such a row ends
// its table (the next table is read from its start), is never an entry, and the read's notice says it
// was not whole.
#include <string>

#include <skmgmt/host.h>

#include "ProtocolHost.h"

namespace bridgetest {
namespace {

struct HostileCase {
    const char* name;
    const char* object;
    const char* instance; // of the value replaced ("" erases nothing)
    std::string value;    // snmpwalk's form; "" erases the value
    std::vector<std::string> kinds; // the list's kind column, in order
    LPARAM status;                  // of the read's notice
};

class ProtocolHostileAgent : public ProtocolHost, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(ProtocolHostileAgent, GetsARowInErrorNeverAnEntry) {
    const HostileCase& c = GetParam();
    ProtocolBridge bridge;
    bridge.ports = 12; // port masks of at least two octets
    bridge.filters = {{1, "08-00", "FF F0", 1}, {1, "08-06", "FF F0", 1}, {2, "42", "FF F0", 1},
                      {3, "00-00-0C-12-34", "FF F0", 1}};
    bridge.current = 100; // each table's end ends it
    StartAgent(bridge);
    if (c.value.empty())
        agent->eraseValue(c.object, agent::oidFromText(c.instance));
    else
        agent->setValue(c.object, agent::oidFromText(c.instance), agent::parseValue(c.value));
    ASSERT_NE(OpenProtocols(), nullptr);

    std::vector<std::string> kinds;
    for (int r = 0; r < Rows(list); ++r) kinds.push_back(Text(list, r, 0));
    EXPECT_EQ(kinds, c.kinds);
    LPARAM status = -1;
    for (const skmgmt::Notice& notice : skmgmt::notices())
        if (notice.message == VWM_DATACHANGED) status = notice.lParam;
    EXPECT_EQ(status, c.status);
}

using K = std::vector<std::string>;
const HostileCase kCases[] = {
    {"Untouched", "sysName", "0", "STRING: \"bridge\"", K{"ENET", "ENET", "DSAP", "SNAP"}, 0},
    // The second Ethernet type: the Ethernet table ends before it.
    {"EnetValueIsAnObjectIdentifier", "ebrMultiEnetProtoType", "8.6.0", "OID: 8.6", K{"ENET", "DSAP", "SNAP"},
     CVS_PARTIAL},
    {"EnetValueIsAnInteger", "ebrMultiEnetProtoType", "8.6.0", "INTEGER: 2054", K{"ENET", "DSAP", "SNAP"},
     CVS_PARTIAL},
    {"EnetValueOfNoOctet", "ebrMultiEnetProtoType", "8.6.0", "STRING: \"\"", K{"ENET", "DSAP", "SNAP"}, CVS_PARTIAL},
    {"EnetValueOfOneOctet", "ebrMultiEnetProtoType", "8.6.0", Octets(1), K{"ENET", "DSAP", "SNAP"}, CVS_PARTIAL},
    {"EnetValueOf300Octets", "ebrMultiEnetProtoType", "8.6.0", Octets(300), K{"ENET", "DSAP", "SNAP"},
     CVS_PARTIAL},
    {"EnetMaskTooShort", "ebrMultiEnetAllowedToGoTo", "8.6.0", Octets(1), K{"ENET", "DSAP", "SNAP"}, CVS_PARTIAL},
    {"EnetMaskOf33Octets", "ebrMultiEnetAllowedToGoTo", "8.6.0", Octets(33), K{"ENET", "DSAP", "SNAP"},
     CVS_PARTIAL},
    {"EnetStatusIsAText", "ebrMultiEnetStatus", "8.6.0", "STRING: \"1\"", K{"ENET", "DSAP", "SNAP"}, CVS_PARTIAL},
    {"EnetStatusMissing", "ebrMultiEnetStatus", "8.6.0", "", K{"ENET", "DSAP", "SNAP"}, CVS_PARTIAL},
    // The first row of a table: that table shows nothing, the others still read.
    {"DsapValueOfTwoOctets", "ebrMultiSapValue", "66.0", Octets(2), K{"ENET", "ENET", "SNAP"}, CVS_PARTIAL},
    {"SnapValueOfFourOctets", "ebrMultiSnapValue", "0.0.12.18.52.0", Octets(4), K{"ENET", "ENET", "DSAP"},
     CVS_PARTIAL},
    {"SnapValueIsAnIpAddress", "ebrMultiSnapValue", "0.0.12.18.52.0", "IpAddress: 0.0.12.18",
     K{"ENET", "ENET", "DSAP"}, CVS_PARTIAL},
    // Integer limits: a status is any integer; counts that wrap nothing.
    {"StatusAtTheIntegerLimit", "ebrMultiSapStatus", "66.0", "INTEGER: -2147483648", K{"ENET", "ENET", "DSAP", "SNAP"},
     0},
    {"CurrentAtTheNegativeLimit", "ebrCurrNVProtocolDBEntries", "0", "INTEGER: -2147483648", K{}, 0},
    {"MaximumAtTheGaugeLimit", "ebrMaxNVProtocolDBEntries", "0", "Gauge32: 4294967295",
     K{"ENET", "ENET", "DSAP", "SNAP"}, 0},
    {"PortsIsAText", "dot1dBaseNumPorts", "0", "STRING: \"12\"", K{}, CVS_NODATA},
    {"DefaultIsAnObjectIdentifier", "ebrMultiSwProtoSapOther", "2", "OID: 1.3", K{"ENET", "ENET", "DSAP", "SNAP"},
     CVS_PARTIAL},
    {"NameIsAnIpAddress", "sysName", "0", "IpAddress: 10.1.2.3", K{"ENET", "ENET", "DSAP", "SNAP"}, CVS_PARTIAL},
};
INSTANTIATE_TEST_SUITE_P(Values, ProtocolHostileAgent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace bridgetest
