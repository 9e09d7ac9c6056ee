/*
 * These tests check how loadChassisFile turns a TOML chassis description into a ChassisConfig, and
 * what ChassisFileError says when the description is wrong. Most write a body into a scratch
 * folder of their own and load it by the path that the write returns. Good bodies are compared
 * field by field, while bad ones sit in two tables of BadFileCase that go through loadError, which
 * turns the exception into text. The first table holds whole files, the second only the end of a
 * slot table that follows a fixed start. The tests on the sample files load from the source tree
 * instead and need SK_SOURCE_DIR in the environment.
 */
#include <stellwark/ChassisFile.h>

#include "ScratchDir.h"

#include <agent/agent.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using stellwark::ChassisConfig;
using stellwark::ChassisFileError;
using stellwark::loadChassisFile;

namespace {

// A scratch folder with a chassis file and one agent data file beside it.
class ScratchChassis {
public:
    // kGoodStack names unit.walk in its agent_data, and a data file that is not there makes the
    // load fail, so it has to exist before the first load.
    ScratchChassis() { scratch_.write("unit.walk", "# empty\n"); }
    // The file name is the same on every call, so a test that needs two configurations loads the
    // first before it writes the second.
    std::string write(const std::string& body) { return scratch_.write("chassis.toml", body); }
    std::filesystem::path dir() const { return scratch_.path(); }

private:
    // This initialiser runs before the constructor's body, which already writes through the
    // folder.
    stwtest::ScratchDir scratch_{"chassis"};
};

// Slot 2 stands before slot 1, so a loader that kept the order of the file would fail the checks
// on slots[0]. Each slot also leaves out keys the other has: slot 1 has no views and no
// agent_data, slot 2 has no variant and no detail, which lets one body show both given values and
// defaults.
const char* kGoodStack = R"(# two units
[chassis]
type = "stack"
name = "Test stack"
attribute = 4

[[slot]]
slot = 2
module_type = 200
name = "DErovaza 740EA"
agent = "10.1.0.2"
community = "secret2"
agent_data = ["unit.walk"]
views = ["DERovaza Address Filter"]

[[slot]]
slot = 1
module_type = 0x41
variant = 0
name = "Switch 526EX"
detail = "rev B"
agent = "10.1.0.1"
community = "secret1"
)";

// Gives the message of the ChassisFileError that loading the body raises, or an empty string if it
// loads. An exception of another type is not caught here and fails the calling test.
std::string loadError(ScratchChassis& scratch, const std::string& body) {
    try {
        loadChassisFile(scratch.write(body));
    } catch (const ChassisFileError& e) {
        return e.what();
    }
    // Reached only when nothing was thrown. Callers search the result for a non-empty text, which
    // an empty string can't contain, so a bad file that loads is still a failure.
    return "";
}

} // namespace

TEST(ChassisFile, ReadsSlotsInSlotOrderWithDefaults) {
    ScratchChassis scratch;
    ChassisConfig cfg = loadChassisFile(scratch.write(kGoodStack));
    // The word "stack" in the file becomes the number 7. The error cases below write type = 7
    // directly, so both spellings have to stay accepted.
    EXPECT_EQ(cfg.type, 7u);
    EXPECT_EQ(cfg.attribute, 4u);
    // This has to be an ASSERT: the lines below index slots[0] and slots[1], which would read past
    // the end of a shorter vector.
    ASSERT_EQ(cfg.slots.size(), 2u);
    EXPECT_EQ(cfg.slots[0].slot, 1);
    EXPECT_EQ(cfg.slots[0].moduleType, 0x41u);
    EXPECT_EQ(cfg.slots[0].subType, 0x41u) << "the sub-type defaults to the module type";
    EXPECT_EQ(cfg.slots[0].variant, 0);
    // Neither slot gives a panel type in the file. Slot 1 stays at 0, while slot 2 with module
    // type 200 gets 220 a few lines down.
    EXPECT_EQ(cfg.slots[0].panelType, 0u);
    EXPECT_EQ(cfg.slots[0].detail, "rev B");
    EXPECT_EQ(cfg.slots[1].variant, 1) << "the wide layout is the default";
    EXPECT_EQ(cfg.slots[1].panelType, 220u) << "DErovaza 740EA reads its panel through type 220";
    EXPECT_EQ(cfg.slots[1].agentAddress[0], 10);
    EXPECT_EQ(cfg.slots[1].agentAddress[3], 2);
    ASSERT_EQ(cfg.slots[1].agentData.size(), 1u);
    EXPECT_EQ(cfg.slots[1].agentData[0], (scratch.dir() / "unit.walk").string()) << "relative to the chassis file";
    EXPECT_TRUE(cfg.slots[0].views.empty());
    EXPECT_EQ(cfg.slots[1].views, std::vector<std::string>{"DERovaza Address Filter"});
}

TEST(ChassisFile, ReadsTheAgentBehaviourFacilitiesAndTheSlotFlag) {
    ScratchChassis scratch;
    ChassisConfig cfg = loadChassisFile(scratch.write(R"([chassis]
type = "single"
part_rows = 3
facilities = ["RMON Ports"]

[[slot]]
slot = 1
module_type = 0x47
name = "Hub 538T"
agent = "10.1.0.1"
community = "public:vsd2"
agent_community = "public"
agent_down = true
reject_set = ["dot1dStpPortPathCost", "ifAdminStatus.3 notWritable"]
flag = 200
)"));
    EXPECT_EQ(cfg.partRows, 3u);
    EXPECT_EQ(cfg.facilities, std::vector<std::string>{"RMON Ports"});
    // at() throws on an empty vector, so a lost slot fails the test here instead of giving a
    // reference to nothing.
    const stellwark::SlotConfig& s = cfg.slots.at(0);
    EXPECT_EQ(s.agentCommunity, "public");
    EXPECT_TRUE(s.agentDown);
    EXPECT_EQ(s.flag, 200);
    ASSERT_EQ(s.rejectSets.size(), 2u);
    // A reject_set entry is an object, then optionally an instance after a dot and an error name
    // after a blank. The bare "dot1dStpPortPathCost" gets an empty instance and WrongValue;
    // "ifAdminStatus.3 notWritable" splits into ifAdminStatus, {3} and NotWritable.
    EXPECT_EQ(s.rejectSets[0].object, "dot1dStpPortPathCost");
    EXPECT_TRUE(s.rejectSets[0].instance.empty()) << "every instance";
    EXPECT_EQ(s.rejectSets[0].error, uint32_t(agent::WrongValue));
    EXPECT_EQ(s.rejectSets[1].object, "ifAdminStatus");
    EXPECT_EQ(s.rejectSets[1].instance, std::vector<uint32_t>{3});
    EXPECT_EQ(s.rejectSets[1].error, uint32_t(agent::NotWritable));
    // A second file without these keys shows their defaults. The reference s still points into
    // cfg, so the checks from here on go through plain.
    ChassisConfig plain = loadChassisFile(scratch.write(kGoodStack));
    EXPECT_FALSE(plain.slots[0].agentDown);
    EXPECT_EQ(plain.slots[0].flag, 0);
    EXPECT_EQ(plain.partRows, 0u);
}

TEST(ChassisFile, MissingFileIsNamed) {
    try {
        loadChassisFile("/nonexistent/chassis.toml");
        FAIL() << "no error";
    } catch (const ChassisFileError& e) {
        // The whole message is compared, and it has no line number because there was no file to
        // read one from.
        EXPECT_STREQ(e.what(), "/nonexistent/chassis.toml: no such chassis file");
    }
}

struct BadFileCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its suite.
    const char* name;
    // A bare pointer, so the text has to outlive the tests. Literals do, and so does
    // kLongDataName, which is a namespace-scope string and not a temporary.
    const char* body;
    const char* expected; // text after "<path>:"
};

// A data file name longer than the system takes is a file that does not exist.
const std::string kLongDataName = "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\n"
                                  "agent = \"1.2.3.4\"\ncommunity = \"c\"\nagent_data = [\"a" + std::string(1000, '9') + ".walk\"]\n";

// Takes complete chassis files. ChassisFileSnmpErrors is a separate fixture because its bodies are
// only the end of a file.
class ChassisFileErrors : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(ChassisFileErrors, NameFileAndLine) {
    ScratchChassis scratch;
    // The same path that write() will use, worked out beforehand so that it can be compared with
    // the start of the message.
    std::string path = (scratch.dir() / "chassis.toml").string();
    std::string error = loadError(scratch, GetParam().body);
    ASSERT_FALSE(error.empty()) << "no error";
    // rfind with position 0 can match only at the very start, so this means "begins with the path
    // and a colon". That colon is also the first character of expected texts such as ":3: ".
    EXPECT_EQ(error.rfind(path + ":", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}


// A wrong value is reported at its own line, a fault of a slot table as a whole at its [[slot]]
// line. In BadAddress the agent key is the seventh line, hence ":7:"; in DuplicateSlot the second
// [[slot]] is the ninth, hence ":9:". Adding or moving a line in a body shifts the number
// expected. The name in NameTooLong is 40 plus 41 characters, 81 in all and so one past the limit
// of 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChassisFileErrors,
    ::testing::Values(
        BadFileCase{"SyntaxError", "[chassis]\ntype = 7\nname = \"x\n", ":3: "},
        BadFileCase{"NoChassisTable", "[[slot]]\nslot = 1\n", "no [chassis] table"},
        BadFileCase{"BadChassisType", "[chassis]\ntype = 5\n[[slot]]\n", ":2: chassis type must be 7 (stack) or 3"},
        BadFileCase{"UnknownKey", "[chassis]\ntype = 7\ncolour = 1\n", ":3: unknown key \"colour\""},
        BadFileCase{"MissingAgent", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\ncommunity = \"c\"\n",
                    ":3: slot table lacks \"agent\""},
        BadFileCase{"BadAddress", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\n"
                                  "agent = \"10.0.300.1\"\ncommunity = \"c\"\n",
                    ":7: agent \"10.0.300.1\" is not an IPv4 address"},
        BadFileCase{"NameTooLong", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nagent = \"1.2.3.4\"\n"
                                   "community = \"c\"\nname = \"0123456789012345678901234567890123456789"
                                   "01234567890123456789012345678901234567890\"\n",
                    ":8: name is longer than 80 characters"},
        BadFileCase{"MissingDataFile", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\n"
                                       "agent = \"1.2.3.4\"\ncommunity = \"c\"\nagent_data = [\"none.walk\"]\n",
                    ":9: agent data file"},
        BadFileCase{"DataFileNameTooLong", kLongDataName.c_str(),
                    ":9: agent data file"},
        BadFileCase{"DuplicateSlot", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\n"
                                     "agent = \"1.2.3.4\"\ncommunity = \"c\"\n[[slot]]\nslot = 1\nmodule_type = 1\n"
                                     "name = \"y\"\nagent = \"1.2.3.5\"\ncommunity = \"c\"\n",
                    ":9: slot 1 is given twice"},
        BadFileCase{"AgentOfAnotherSlot", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\n"
                                          "agent = \"1.2.3.4\"\ncommunity = \"c\"\n[[slot]]\nslot = 2\nmodule_type = 1\n"
                                          "name = \"y\"\nagent = \"1.2.3.4\"\ncommunity = \"d\"\n",
                    ":9: agent 1.2.3.4 is slot 1's already"},
        BadFileCase{"GapInStack", "[chassis]\ntype = 7\n[[slot]]\nslot = 2\nmodule_type = 1\nname = \"x\"\n"
                                  "agent = \"1.2.3.4\"\ncommunity = \"c\"\n",
                    ":3: stack units must be numbered 1 to 1 without gaps"},
        BadFileCase{"SingleWithTwoSlots", "[chassis]\ntype = \"single\"\n[[slot]]\nslot = 1\nmodule_type = 1\n"
                                          "name = \"x\"\nagent = \"1.2.3.4\"\ncommunity = \"c\"\n[[slot]]\nslot = 2\n"
                                          "module_type = 1\nname = \"y\"\nagent = \"1.2.3.5\"\ncommunity = \"c\"\n",
                    "a single chassis holds exactly one slot"},
        BadFileCase{"ViewsNotAnArray", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\n"
                                       "agent = \"1.2.3.4\"\ncommunity = \"c\"\nviews = \"Summary\"\n",
                    ":9: views must be an array of view names"},
        BadFileCase{"AgentDownNotABoolean", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\n"
                                            "agent = \"1.2.3.4\"\ncommunity = \"c\"\nagent_down = 1\n",
                    ":9: agent_down must be true or false"},
        BadFileCase{"EmptyAgentCommunity", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\n"
                                           "agent = \"1.2.3.4\"\ncommunity = \"c\"\nagent_community = \"\"\n",
                    ":9: agent_community is empty"},
        BadFileCase{"RejectOfAnUnknownError", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\n"
                                              "agent = \"1.2.3.4\"\ncommunity = \"c\"\nreject_set = [\"sysName oops\"]\n",
                    ":9: reject_set: \"oops\" is no SNMP error"},
        BadFileCase{"RejectOfABadInstance", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\n"
                                            "agent = \"1.2.3.4\"\ncommunity = \"c\"\nreject_set = [\"ifType.x\"]\n",
                    ":9: reject_set: bad instance in \"ifType.x\""},
        BadFileCase{"RejectOfNoObject", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\n"
                                        "agent = \"1.2.3.4\"\ncommunity = \"c\"\nreject_set = [\"\"]\n",
                    ":9: reject_set: expected"},
        BadFileCase{"FlagOutOfRange", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nname = \"x\"\n"
                                      "agent = \"1.2.3.4\"\ncommunity = \"c\"\nflag = 256\n",
                    ":9: flag must lie in 0 to 255"},
        BadFileCase{"PartRowsNegative", "[chassis]\ntype = 7\npart_rows = -1\n", ":3: part_rows must lie in 0 to 65535"},
        BadFileCase{"FacilitiesNotAnArray", "[chassis]\ntype = 7\nfacilities = \"RMON Ports\"\n",
                    ":3: facilities must be an array of strings"},
        BadFileCase{"VariantOutOfRange", "[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\nvariant = 2\n"
                                         "name = \"x\"\nagent = \"1.2.3.4\"\ncommunity = \"c\"\n",
                    ":6: variant must lie in 0 to 1"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(SampleStack, LoadsWithEveryAgentDataFile) {
    // SK_SOURCE_DIR must be set: getenv gives a null pointer for an unset variable, and a
    // std::string can't be built from that.
    std::string path = std::string(getenv("SK_SOURCE_DIR")) + "/samples/stack.toml";
    ChassisConfig cfg = loadChassisFile(path);
    EXPECT_EQ(cfg.type, 7u);
    ASSERT_EQ(cfg.slots.size(), 8u) << "the stack chassis picture holds eight units";
    for (const auto& s : cfg.slots) {
        // A new agent for each slot, so that a sysObjectID loaded for one unit can't satisfy the
        // check for the next.
        agent::Agent a("slot " + std::to_string(s.slot), s.community);
        for (const std::string& f : s.agentData) EXPECT_NO_THROW(a.loadFile(f)) << f;
        EXPECT_TRUE(a.value("sysObjectID", {0})) << "slot " << s.slot;
    }
}

// ---- The transport keys -------------------------------------------------------------------------

TEST(ChassisFileSnmp, ReadsTransportAgentPortCommunityFileTimeoutAndRetries) {
    ScratchChassis scratch;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it. The second line is there to show that only the first
    // becomes the community.
    std::ofstream(scratch.dir() / "community.txt") << "not-printed\nsecond line\n";
    ChassisConfig cfg = loadChassisFile(scratch.write(
        "[chassis]\ntype = 7\nmibs = [\".\"]\n"
        "[[slot]]\nslot = 1\nmodule_type = 200\nname = \"a\"\ntransport = \"snmp\"\nagent = \"127.0.0.1:1161\"\n"
        "community_file = \"community.txt\"\ntimeout_ms = 200\nretries = 2\n"
        "[[slot]]\nslot = 2\nmodule_type = 200\nname = \"b\"\ntransport = \"snmp\"\nagent = \"localhost\"\ncommunity = \"c\"\n"
        "[[slot]]\nslot = 3\nmodule_type = 200\nname = \"c\"\nagent = \"127.0.0.1\"\ncommunity = \"c\"\n"));
    ASSERT_EQ(cfg.slots.size(), 3u);
    // The entry "." is taken relative to the chassis file. Normalising a path such as "/tmp/x/."
    // gives "/tmp/x/", which is why the slash is added here.
    EXPECT_EQ(cfg.mibDirs, std::vector<std::string>{scratch.dir().lexically_normal().string() + "/"});
    const stellwark::SlotConfig& a = cfg.slots[0];
    EXPECT_EQ(a.transport, stellwark::SlotConfig::Transport::Snmp);
    EXPECT_EQ(a.agentPort, 1161);
    EXPECT_EQ(a.agentAddress[0], 127);
    EXPECT_EQ(a.community, "not-printed");
    EXPECT_EQ(a.timeoutMs, 200u);
    EXPECT_EQ(a.retries, 2u);
    // The defaults are the net-snmp tools': port 161, 1000 ms, 5 retries; and the simulated agent stays
    // the default transport, at the same address as an SNMP slot.
    EXPECT_EQ(cfg.slots[1].agentPort, 161);
    EXPECT_EQ(cfg.slots[1].timeoutMs, 1000u);
    EXPECT_EQ(cfg.slots[1].retries, 5u);
    EXPECT_EQ(cfg.slots[2].transport, stellwark::SlotConfig::Transport::Simulated);
}

class ChassisFileSnmpErrors : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(ChassisFileSnmpErrors, NameFileAndLine) {
    ScratchChassis scratch;
    std::string error = loadError(scratch, std::string("[chassis]\ntype = 7\n[[slot]]\nslot = 1\nmodule_type = 1\n"
                                                       "name = \"x\"\n") + GetParam().body);
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChassisFileSnmpErrors,
    ::testing::Values(
        // Nothing is ever sent off loopback unless the chassis says so.
        BadFileCase{"OffLoopback", "transport = \"snmp\"\nagent = \"10.0.0.1\"\ncommunity = \"c\"\n",
                    ":8: agent \"10.0.0.1\" is not on loopback"},
        BadFileCase{"PortOutOfRange", "transport = \"snmp\"\nagent = \"127.0.0.1:70000\"\ncommunity = \"c\"\n",
                    ":8: agent \"127.0.0.1:70000\" has no port 1 to 65535"},
        BadFileCase{"PortOnASimulatedAgent", "agent = \"127.0.0.1:161\"\ncommunity = \"c\"\n", "is not an IPv4 address"},
        BadFileCase{"BothCommunities", "agent = \"1.2.3.4\"\ncommunity = \"c\"\ncommunity_file = \"f\"\n",
                    "exactly one of \"community\" and \"community_file\""},
        BadFileCase{"NoCommunity", "agent = \"1.2.3.4\"\n", "exactly one of \"community\" and \"community_file\""},
        BadFileCase{"MissingCommunityFile", "agent = \"1.2.3.4\"\ncommunity_file = \"none.txt\"\n",
                    ":8: community file"},
        BadFileCase{"TimeoutOfASimulatedAgent", "agent = \"1.2.3.4\"\ncommunity = \"c\"\ntimeout_ms = 5\n",
                    ":9: timeout_ms needs transport = \"snmp\""},
        BadFileCase{"UnknownTransport", "transport = \"tcp\"\nagent = \"1.2.3.4\"\ncommunity = \"c\"\n",
                    ":7: transport must be \"simulated\" or \"snmp\""},
        BadFileCase{"AgentDataOverSnmp", "transport = \"snmp\"\nagent = \"127.0.0.1\"\ncommunity = \"c\"\n"
                                         "agent_data = [\"unit.walk\"]\n",
                    ":10: agent_data is for the simulated agent"},
        BadFileCase{"SameAgentAndPort", "transport = \"snmp\"\nagent = \"127.0.0.1:1161\"\ncommunity = \"c\"\n"
                                        "[[slot]]\nslot = 2\nmodule_type = 1\nname = \"y\"\ntransport = \"snmp\"\n"
                                        "agent = \"127.0.0.1:1161\"\ncommunity = \"c\"\n",
                    ":10: agent 127.0.0.1:1161 is slot 1's already"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(ChassisFileSnmp, AMissingMibDirectoryIsNamed) {
    ScratchChassis scratch;
    std::string error = loadError(scratch, "[chassis]\ntype = 7\nmibs = [\"no-such-mibs\"]\n[[slot]]\nslot = 1\n"
                                           "module_type = 1\nname = \"x\"\nagent = \"1.2.3.4\"\ncommunity = \"c\"\n");
    EXPECT_NE(error.find(":3: MIB directory"), std::string::npos) << error;
}

// The counts of the sample filter data are what their tables hold, so a read after an add sees the entry.
TEST(SampleAgentData, CountsFollowTheirTables) {
    const std::string root = std::string(getenv("SK_SOURCE_DIR")) + "/";
    // The test compares the stored count objects with these numbers and doesn't count table rows
    // itself. Whoever adds or removes a row in one of these walk files has to change the count
    // object there and the number here. switch526ex.walk is listed twice because it holds two
    // counts.
    const struct {
        const char* file;
        const char* count;
        int64_t expected;
    } cases[] = {
        {"bridgeconf/samples/agents/derovaza-filters.walk", "ebrCurrNVForwardingDBEntries", 21},
        {"bridgeconf/samples/agents/derovaza-protocols.walk", "ebrCurrNVProtocolDBEntries", 8},
        {"portconsole/samples/agents/switch526ex.walk", "stackSwitchAddrFdbStaticEntries", 3},
        {"portconsole/samples/agents/switch526ex.walk", "stackSwitchAddrFdbNVStaticEntries", 2},
    };
    for (const auto& c : cases) {
        agent::Agent a("slot 1", "public");
        // An exception from here ends the whole test, and later cases don't run; a wrong count
        // below only records a failure and the loop goes on.
        a.loadFile(root + c.file);
        // The narrowing to int32_t loses nothing as long as the numbers stay small; the largest
        // here is 21.
        EXPECT_EQ(a.value(c.count, {0}), agent::Value::makeInteger(int32_t(c.expected))) << c.file << " " << c.count;
    }
}
