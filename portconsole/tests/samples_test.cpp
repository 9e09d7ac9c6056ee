// The sample chassis files and every agent data file they name load without error, and the DErovaza
// agents carry the tables their front panels read.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include <agent/agent.h>
#include <stellwark/ChassisFile.h>

namespace {

// SK_SOURCE_DIR must be set to the source root before these tests run, as its value is used
// without a check.
std::string sample(const char* name) { return std::string(getenv("SK_SOURCE_DIR")) + "/portconsole/samples/" + name; }

class SampleChassis : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleChassis, LoadsWithEightUnitsAndTheirAgents) {
    stellwark::ChassisConfig cfg = stellwark::loadChassisFile(sample(GetParam()));
    EXPECT_EQ(cfg.type, 7u);
    ASSERT_EQ(cfg.slots.size(), 8u);
    for (const stellwark::SlotConfig& s : cfg.slots) {
        SCOPED_TRACE(s.name);
        // ASSERT rather than EXPECT, because agentData[0] is used just below.
        ASSERT_EQ(s.agentData.size(), 1u);
        agent::Agent a("slot " + std::to_string(s.slot), s.community);
        EXPECT_NO_THROW(a.loadFile(s.agentData[0]));
        bool derovaza = s.panelType != 0;
        // Checked both ways: a slot with a panel type must have LED rows, and a slot with panel
        // type 0 must have none.
        EXPECT_EQ(!a.instances("pcomLedIndex").empty(), derovaza);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleChassis, ::testing::Values("stack.toml", "stack-740.toml"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             // The file names hold dots and a dash, which GoogleTest does not
                             // allow in test names, so each is mapped to a plain word.
                             std::string n = i.param;
                             return n == "stack.toml" ? std::string("Stack") : std::string("Stack740");
                         });

TEST(SampleAgents, XxOptionInterfacesAndJacks) {
    agent::Agent a("xx", "public");
    a.loadFile(sample("agents/tz740xx.walk"));
    EXPECT_EQ(a.instances("ifType"), (std::vector<agent::Oid>{{2}, {3}, {4}, {5}}));
    // Jack rows are indexed by two numbers, here {4, 1}, unlike the single-number ifType rows
    // above.
    EXPECT_EQ(a.value("ifJackType", {4, 1}), agent::Value::makeInteger(8));
    EXPECT_EQ(a.instances("pcomLedIndex").size(), 22u);
}

} // namespace
