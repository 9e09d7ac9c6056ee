// Reading one port: the scalars and rows the data manager asks for, what it pushes into the store, what
// the view shows of it, and how failures travel with the data.
#include <algorithm>

#include <skmgmt/host.h>
#include <win32_test.h>

#include "PortInfoHost.h"

namespace portinfotest {
namespace {

using PortInfoRead = PortInfoHost;

// All eleven columns of the interface row, in the order the store lists them. The missing-row
// tests erase each one. A column left out here would still be answered, and the read would no
// longer count as having no values at all.
const char* const kIfObjects[] = {"ifType",        "ifPhysAddress",  "ifLastChange",    "ifInUcastPkts",
                                  "ifInNUcastPkts", "ifInDiscards",   "ifInErrors",      "ifOutUcastPkts",
                                  "ifOutNUcastPkts", "ifOutDiscards", "ifOutErrors"};

// Matches substrings, so a name with its row suffix, such as "dot3StatsAlignmentErrors.2", is
// found anywhere in a long request line. It would also match row 21, so keep the rows in these
// tests to one digit.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST_F(PortInfoRead, ShowsTheIdentificationStatesAndCountersOfAnEthernetPort) {
    ASSERT_NE(Open(kEthernet), nullptr);

    EXPECT_EQ(Text(1014), "lab-bridge-2");
    EXPECT_EQ(Text(1015), "DErovaza 740EA");
    EXPECT_EQ(Text(1035), "HW=B01, SW=V3.0");
    EXPECT_EQ(Text(1036), "1");
    EXPECT_EQ(Text(1037), "Ethernet");
    EXPECT_EQ(Text(1041), "08-00-2b-16-33-02");
    EXPECT_EQ(Text(1039), "10.40.0.7");
    // The mask has one star per character of the community, so the expected text is built from its
    // length and stays right if the constant changes.
    EXPECT_EQ(Text(1040), std::string(strlen(kCommunity), '*'));
    EXPECT_EQ(Text(1033), "Blocking");

    // Hours do not roll over into days: a full day reads 24:00:00.00.
    EXPECT_EQ(ListValue("dot1dStpTimeSinceTopologyChange"), "24:00:00.00");
    EXPECT_EQ(ListValue("proAdminStatusReloadTime"), "01:01:01.00");
    EXPECT_EQ(ListValue("ebrCurrNVProtocolDBEntries"), "7");
    EXPECT_EQ(ListValue("ifInUcastPkts"), "18223");
    EXPECT_EQ(ListValue("dot1dBasePortDelayExceededDiscards"), "4");
    EXPECT_EQ(ListValue("dot3StatsDeferredTransmissions"), "2");
    // "(absent)" means the list has no line for the object, which differs from a line showing 0.
    // An Ethernet port gets no FDDI lines.
    EXPECT_EQ(ListValue("ebrIfFddiIpDontFragment"), "(absent)");
    // Exactly one notice with status 0: the data arrived once and every read was whole.
    EXPECT_EQ(DataNotices(), std::vector<LPARAM>{0});
    EXPECT_TRUE(Requests("SET").empty());
}

TEST_F(PortInfoRead, ThePortsRowsAreReadAtRowPortPlusOne) {
    // This port's rows are at index 1, while kEthernet's are at index 2, as the values set by the
    // other tests show.
    ASSERT_NE(Open(kEthernetBP), nullptr);

    std::vector<std::string> gets = Requests("GET");
    // An ASSERT, because the lines below index gets[0] to gets[3] and would run past the end of a
    // shorter list.
    ASSERT_EQ(gets.size(), 4u); // scalars, interface row, port row, Ethernet row
    // rfind with start position 0 can match only at the beginning, so this is a prefix test: 0
    // means the request starts this way. The trailing comma shows that more objects follow, whose
    // names are not compared here.
    EXPECT_EQ(gets[0].rfind("GET sysDescr.0, sysName.0, dot1dStpTimeSinceTopologyChange.0,", 0), 0u) << gets[0];
    EXPECT_EQ(gets[1].rfind("GET ifType.1, ifPhysAddress.1, ifLastChange.1, ifInUcastPkts.1,", 0), 0u) << gets[1];
    EXPECT_EQ(gets[2].rfind("GET dot1dBasePortDelayExceededDiscards.1, dot1dStpPortState.1,", 0), 0u) << gets[2];
    EXPECT_EQ(gets[3].rfind("GET dot3StatsAlignmentErrors.1,", 0), 0u) << gets[3];
    EXPECT_EQ(Text(1036), "BP");
    EXPECT_EQ(ListValue("dot3StatsFrameTooLongs"), "19");
}

// The interface type picks the statistics row that is read and listed.
struct TypeCase {
    const char* name;
    const char* ifType;
    const char* portType;
    bool ethernetRead;
    bool fddiRead;
};

// Takes the agent and view helpers from PortInfoHost and adds one TypeCase per run.
class PortInfoByType : public PortInfoHost, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(PortInfoByType, ReadsAndListsTheStatisticsOfItsInterfaceType) {
    const TypeCase& c = GetParam();
    // The type must be changed before Open, since opening the view is what reads the port. Row 2
    // belongs to kEthernet.
    Set("ifType", 2, c.ifType);
    ASSERT_NE(Open(kEthernet), nullptr);

    std::vector<std::string> gets = Requests("GET");
    EXPECT_EQ(Mentions(gets, "dot3StatsAlignmentErrors.2"), c.ethernetRead);
    EXPECT_EQ(Mentions(gets, "ebrIfFddiIpDatagramsFragmented.2"), c.fddiRead);
    // Scalars, interface row and port row are always read, and a known statistics type adds one
    // request. The bool counts as 0 or 1, so type 6 gives 3 + 1 = 4 requests and type 53 gives 3.
    EXPECT_EQ(gets.size(), 3u + (c.ethernetRead || c.fddiRead));
    EXPECT_EQ(Text(1037), c.portType);
    EXPECT_EQ(Mentions(Lines(), "Ethernet Statistics"), c.ethernetRead);
    // Compares presence, not value: any text other than "(absent)" means the line is listed.
    EXPECT_EQ(ListValue("dot3StatsLateCollisions") != "(absent)", c.ethernetRead);
    EXPECT_EQ(Mentions(Lines(), "FDDI Statistics"), c.fddiRead);
    EXPECT_EQ(ListValue("ebrIfFddiIpDontFragment") != "(absent)", c.fddiRead);
}

// Both SONET types have a name but no statistics row. Type 71 stands for any type without a name,
// which is shown as its bare number.
const TypeCase kTypeCases[] = {
    {"Ethernet", "INTEGER: 6", "Ethernet", true, false},
    {"Fddi", "INTEGER: 15", "FDDI", false, true},
    {"Sonet", "INTEGER: 53", "SONET", false, false},
    {"SonetPath", "INTEGER: 59", "SONET Path", false, false},
    {"OtherType", "INTEGER: 71", "71", false, false},
};
// The case name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Types, PortInfoByType, ::testing::ValuesIn(kTypeCases),
                         [](const ::testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

TEST_F(PortInfoRead, ARefreshAfterTheTypeChangedLeavesNoStatisticsOfTheOldType) {
    ASSERT_NE(Open(kEthernetBP), nullptr);
    // Proves the store held a real count first. Without it, the zeros checked after the refresh
    // could simply mean that nothing had ever been read.
    ASSERT_EQ(StoreUInt("dot3StatsAlignmentErrors"), 11u);

    Set("ifType", 1, "INTEGER: 53");
    // The refresh button reads the port again into the same store, so old values would survive
    // unless they are cleared.
    ASSERT_TRUE(Click(1008));

    // Both statistics rows are checked: after the change to type 53 neither is read, yet their
    // entries must still exist in the store with the value 0.
    for (const char* name : {"dot3StatsAlignmentErrors", "dot3StatsFCSErrors", "dot3StatsSingleCollisionFrames",
                             "dot3StatsMultipleCollisionFrames", "dot3StatsDeferredTransmissions",
                             "dot3StatsLateCollisions", "dot3StatsExcessiveCollisions",
                             "dot3StatsCarrierSenseErrors", "dot3StatsFrameTooLongs",
                             "ebrIfFddiIpDatagramsFragmented", "ebrIfFddiIpDontFragment"})
        EXPECT_EQ(StoreUInt(name), 0u) << name;
    EXPECT_EQ(Text(1037), "SONET");
    EXPECT_EQ(ListValue("dot3StatsAlignmentErrors"), "(absent)");
    // One notice from opening and one from the refresh, both whole: skipping a statistics row is
    // not a failure.
    EXPECT_EQ(DataNotices(), (std::vector<LPARAM>{0, 0}));
}

TEST_F(PortInfoRead, PushesEveryObjectUnderItsNameAfterTheAgentsAddressAndMaskedCommunity) {
    ASSERT_NE(Open(kFddi), nullptr);

    std::vector<std::string> names;
    std::vector<uint32_t> access;
    // Walks the store in its own order. The call moves pos on, and the loop ends when pos becomes
    // null.
    CV_POSITION pos = panelGetFirstPosition(Store());
    while (pos) {
        char name[256] = {0};
        CV_ELEMENTOBJECT* element = NULL;
        int index = 0, index2 = 0;
        panelGetNextElement(Store(), &pos, name, &element, &index, &index2);
        names.push_back(name);
        // 99 marks an entry without an element, so the access comparison fails instead of the test
        // following a null pointer.
        access.push_back(element ? element->access : 99);
    }
    // Comparing whole vectors pins the order as well as the names, so a missing, extra or moved
    // entry fails. An object added to the data manager needs its place here too.
    const std::vector<std::string> expected = {
        "AgentIPAddress", "AgentCommunity", "sysDescr", "sysName", "dot1dStpTimeSinceTopologyChange",
        "dot1dStpRootPort", "ebrCurrNVForwardingDBEntries", "ebrCurrNVProtocolDBEntries",
        "proAdminStatusReloadTime", "proAdminStatusStarts", "proAdminStatusCrashes", "ifType", "ifPhysAddress",
        "ifLastChange", "ifInUcastPkts", "ifInNUcastPkts", "ifInDiscards", "ifInErrors", "ifOutUcastPkts",
        "ifOutNUcastPkts", "ifOutDiscards", "ifOutErrors", "dot1dBasePortDelayExceededDiscards",
        "dot1dStpPortState", "dot1dStpPortDesignatedBridge", "dot1dStpPortDesignatedPort",
        "dot1dStpPortForwardTransitions", "ebrIfPortRestarts", "ebrIfUnknownDAReceived",
        "dot3StatsAlignmentErrors", "dot3StatsFCSErrors", "dot3StatsSingleCollisionFrames",
        "dot3StatsMultipleCollisionFrames", "dot3StatsDeferredTransmissions", "dot3StatsLateCollisions",
        "dot3StatsExcessiveCollisions", "dot3StatsCarrierSenseErrors", "dot3StatsFrameTooLongs",
        "ebrIfFddiIpDatagramsFragmented", "ebrIfFddiIpDontFragment"};
    EXPECT_EQ(names, expected);
    std::vector<uint32_t> expectedAccess(expected.size(), CVA_RW);
    // Only the two entries about the agent itself are read-only; every object read from it is
    // pushed as CVA_RW.
    expectedAccess[0] = expectedAccess[1] = CVA_RO;
    EXPECT_EQ(access, expectedAccess);

    // Read for this FDDI port; the Ethernet row was not read and holds the zero-filled record's values.
    EXPECT_EQ(StoreUInt("ebrIfFddiIpDatagramsFragmented"), 240u);
    EXPECT_EQ(StoreUInt("dot3StatsFCSErrors"), 0u);
    // The community is a secret: the store holds only its mask.
    EXPECT_EQ(StoreText("AgentCommunity"), std::string(strlen(kCommunity), '*'));
}

// Every failed read leaves its fields as they were and its status goes out with the data.
struct FailureCase {
    const char* name;
    // Runs on the agent before the view is opened, so the very first read meets the failure.
    void (*prepare)(agent::Agent& agent);
    LPARAM status;
    const char* moduleName; // 1014
    const char* portType;   // 1037
};

class PortInfoFailures : public PortInfoHost, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PortInfoFailures, LeaveTheirFieldsAndReportTheirStatusWithTheData) {
    const FailureCase& c = GetParam();
    c.prepare(*agent);
    ASSERT_NE(Open(kEthernet), nullptr);

    // One notice even when several requests fail: the statuses are merged into a single one for
    // the whole read.
    EXPECT_EQ(DataNotices(), std::vector<LPARAM>{c.status});
    EXPECT_EQ(Text(1014), c.moduleName);
    EXPECT_EQ(Text(1037), c.portType);
    EXPECT_TRUE(Requests("SET").empty());
}

void AgentDown(agent::Agent& agent) { agent.setDown(true); }
// Every column at index 2 goes, so the request for that row returns no value, while the scalars
// and the port row still answer.
void InterfaceRowMissing(agent::Agent& agent) {
    for (const char* object : kIfObjects) agent.eraseValue(object, {2});
}
// One object of a request fails and the others must still be taken over, so the name and type stay
// readable.
void OneScalarMissing(agent::Agent& agent) { agent.eraseValue("proAdminStatusCrashes", {0}); }
void PortStateMissing(agent::Agent& agent) {
    agent.failInstance("dot1dStpPortState", {}, agent::NoSuchInstance);
}

// The port type "0" is the unnamed type 0 shown as a number. The module name survives a missing
// interface row because it comes from the scalars, which are a separate request.
const FailureCase kFailureCases[] = {
    // No answer at all: the request's own status, not a success.
    {"AgentDown", AgentDown, CVS_NODATA, "Unknown", "0"},
    // No row: ifType stays 0, so no statistics row is read.
    {"InterfaceRowMissing", InterfaceRowMissing, CVS_NOVALUES, "lab-bridge-2", "0"},
    {"OneScalarMissing", OneScalarMissing, CVS_PARTIAL, "lab-bridge-2", "Ethernet"},
    {"PortStateMissing", PortStateMissing, CVS_PARTIAL, "lab-bridge-2", "Ethernet"},
};
INSTANTIATE_TEST_SUITE_P(Reads, PortInfoFailures, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A value of the wrong kind or size is one in error: its field shows as not read, and the read's
// status says it was not whole.
struct HostileCase {
    const char* name;
    const char* object;
    uint32_t row; // 0: the scalar
    std::string value;
    int control;  // where it shows: a control's id, else 0 for the object's line of the list
    std::string shown;
    LPARAM status;
};

// Octets(3) gives "Hex-STRING: 5A 5A 5A". The octet is not zero, so if one slipped into a rejected
// field it would show against the expected zeros.
std::string Octets(size_t count) {
    std::string text = "Hex-STRING:";
    for (size_t i = 0; i < count; ++i) text += " 5A";
    return text;
}

class PortInfoHostileAgent : public PortInfoHost, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(PortInfoHostileAgent, GetsAFieldInErrorNeverData) {
    const HostileCase& c = GetParam();
    Set(c.object, c.row, c.value);
    ASSERT_NE(Open(kEthernet), nullptr);
    // For example, control 1041 is read as text for the MAC address, while control 0 looks up the
    // object's own line in the list.
    EXPECT_EQ(c.control ? Text(c.control) : ListValue(c.object), c.shown);
    EXPECT_EQ(DataNotices(), std::vector<LPARAM>{c.status});
}

// Status 0 marks values that are unusual but accepted. An empty address stays all zeros, a name of
// 300 characters is cut to 80, and -2147483648 is shown as the unsigned number with the same 32
// bits, 2147483648. A wrong type or a wrong octet count gives CVS_PARTIAL.
const HostileCase kHostileCases[] = {
    {"MacAddress", "ifPhysAddress", 2, "Hex-STRING: 08 00 2B 16 33 0A", 1041, "08-00-2b-16-33-0a", 0},
    {"MacAddressIsAnObjectIdentifier", "ifPhysAddress", 2, "OID: 8.0.43.22.51.2", 1041, "00-00-00-00-00-00",
     CVS_PARTIAL},
    {"MacAddressIsAnInteger", "ifPhysAddress", 2, "INTEGER: 8", 1041, "00-00-00-00-00-00", CVS_PARTIAL},
    {"MacAddressOfOneOctet", "ifPhysAddress", 2, Octets(1), 1041, "00-00-00-00-00-00", CVS_PARTIAL},
    {"MacAddressOf300Octets", "ifPhysAddress", 2, Octets(300), 1041, "00-00-00-00-00-00", CVS_PARTIAL},
    {"NoMacAddress", "ifPhysAddress", 2, "STRING: \"\"", 1041, "00-00-00-00-00-00", 0},
    {"DesignatedPortIsAnInteger", "dot1dStpPortDesignatedPort", 2, "INTEGER: 32799", 0, "0000", CVS_PARTIAL},
    {"DesignatedPortOfThreeOctets", "dot1dStpPortDesignatedPort", 2, Octets(3), 0, "0000", CVS_PARTIAL},
    {"CounterIsAText", "ifInUcastPkts", 2, "STRING: \"5\"", 0, "0", CVS_PARTIAL},
    {"CounterIsAnObjectIdentifier", "dot3StatsFCSErrors", 2, "OID: 1.3.6.1", 0, "0", CVS_PARTIAL},
    {"CounterAtTheLimit", "ifInErrors", 2, "Counter32: 4294967295", 0, "4294967295", 0},
    {"IntegerAtTheNegativeLimit", "ifInErrors", 2, "INTEGER: -2147483648", 0, "2147483648", 0},
    {"NameIsAnInteger", "sysName", 0, "INTEGER: 5", 1014, "Unknown", CVS_PARTIAL},
    {"NameIsAnIpAddress", "sysName", 0, "IpAddress: 10.1.2.3", 1014, "Unknown", CVS_PARTIAL},
    {"NameOf300Octets", "sysName", 0, "STRING: " + std::string(300, 'n'), 1014, std::string(80, 'n'), 0},
};
INSTANTIATE_TEST_SUITE_P(Values, PortInfoHostileAgent, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST_F(PortInfoRead, AFailedInterfaceRowReadsNoStatisticsRow) {
    for (const char* object : kIfObjects) Erase(object, 2);
    ASSERT_NE(Open(kEthernet), nullptr);

    // Scalars, interface row and port row. The failed interface row does not stop the port row
    // from being read, but with ifType 0 no fourth request follows.
    EXPECT_EQ(Requests("GET").size(), 3u);
    EXPECT_EQ(StoreUInt("ifType"), 0u);
    EXPECT_EQ(ListValue("ifInUcastPkts"), "0");
    EXPECT_EQ(Text(1041), "00-00-00-00-00-00");
}

TEST_F(PortInfoRead, ABlockWithoutAnAgentShowsNoAddressAndNoCommunity) {
    // Must come before Open, because the block gets its agent from the slot when the view is
    // opened.
    skmgmt::clearSlot(kSlot);
    ASSERT_NE(Open(kEthernet), nullptr);

    EXPECT_EQ(Text(1039), "0.0.0.0");
    EXPECT_EQ(Text(1040), "<unknown>");
    // The entry is left out altogether, not stored as an empty or masked text.
    EXPECT_FALSE(StoreHas("AgentCommunity"));
    // The exact status is left open; only a single success notice is ruled out.
    EXPECT_NE(DataNotices(), std::vector<LPARAM>{0});
}

// The view is read-only: what the host hands the data manager to apply or run sends nothing.
TEST_F(PortInfoRead, AnApplyOrActionSendsNothing) {
    ASSERT_NE(Open(kEthernet), nullptr);
    CV_DATABLOCK* block = skmgmt::blockOfView(view);

    // Both calls report 1 although they do nothing, so the proof is in the request counts below.
    EXPECT_EQ(skmgmt::applyChanges(block), 1);
    EXPECT_EQ(skmgmt::runAction(block, 3), 1);

    EXPECT_TRUE(Requests("SET").empty());
    // Still the four reads made by Open: neither the apply nor the action caused another read.
    EXPECT_EQ(Requests("GET").size(), 4u);
}

} // namespace
} // namespace portinfotest
