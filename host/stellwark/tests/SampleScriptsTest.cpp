// The sample scripts of a misbehaving network, one per plug-in, run by the host program as the README
// gives them: each step's outcome shows in order, and the SET lines of the transcript say what was sent.
#include "HostRun.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The plug-in's name serves three times: it is loaded by it, its samples folder is found by it,
// and the test is named after it.
struct SampleScript {
    const char* plugin;
    std::vector<const char*> expected; // in this order in the output
};

// googletest prints a parameter with this operator. Without it, a failing case would be shown as
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const SampleScript& s) { return os << s.plugin; }

using stwtest::RunResult;

// Shared by the sample scripts, the agent behaviour cases and the facility test, which need the
// same reset after a run in this process.
class SampleRun : public ::testing::Test {
protected:
    // The reset waits until the test's body is over, so a test can still look at the facility
    // calls and menu entries that its run left behind.
    void TearDown() override { stwtest::resetHost(); }
    // stellwark -p PLUGIN -c PLUGIN/samples/network.toml --script PLUGIN/samples/network.script -t 0
    RunResult run(const char* plugin) {
        // Ends in a slash, so the file names are simply appended below.
        const std::string dir = stwtest::sourcePath(std::string(plugin) + "/samples/");
        // Adds the plug-in folder and --transcript to the command above. The expected "slot N: SET
        // ... ->" lines come from the transcript.
        return stwtest::runHost({"--plugin-dir", stwtest::binDir(), "-p", plugin, "-c", dir + "network.toml",
                                 "--script", dir + "network.script", "-t", "0", "--transcript"});
    }
};

class NetworkSample : public SampleRun, public ::testing::WithParamInterface<SampleScript> {};

TEST_P(NetworkSample, WalksThroughARefusedSetAnAgentDownAndUpAndChangesBetweenTicks) {
    RunResult r = run(GetParam().plugin);
    // A run that failed stops the test here with its error text, before the search reports every
    // missing line.
    ASSERT_EQ(r.code, 0) << r.err;
    // Where the next search starts. It moves one character past the start of each match, so the
    // texts must begin in the listed order, and a text listed twice must occur twice. After a
    // match at 120 the search goes on from 121.
    size_t at = 0;
    for (const char* text : GetParam().expected) {
        size_t found = r.out.find(text, at);
        ASSERT_NE(found, std::string::npos) << "after offset " << at << ": " << text << "\n" << r.out;
        at = found + 1;
    }
    // Searches the whole output, not just what follows the last match.
    EXPECT_EQ(r.out.find("lab-bridge-secret"), std::string::npos) << "the community is never shown";
}

// An address stands in a SET's index as decimal numbers: 01-00-5e-00-00-07 becomes 1.0.94.0.0.7,
// followed by a 0. Hex-STRING BF FF is FF FF with the second bit from the top cleared. The same
// SET listed first with an error and then with noError is a refused change that was applied again.
// "rows=18 " is the 17 reserved filters and the filter-mode row, and its closing space keeps 180
// from matching.
INSTANTIATE_TEST_SUITE_P(
    Plugins, NetworkSample,
    ::testing::Values(
        SampleScript{"bridgeconf",
                     {"message box \"bridgeconf\": \"Failed to modify filter for 01-00-5e-00-00-07\" -> OK",
                      "Static id=1020 \"22\"", // the count follows the added filter
                      "log error:  DeRovaza mgtInit: Bad Interface count -> Status = 95",
                      "slot 1's agent answers again",
                      "Static id=1020 \"17\"", "rows=18 ", // Delete All kept the 17 reserved filters
                      "Static id=1014 \"lab bridge, rack 2\"", "In Unicast Packets\\t1000000",
                      "slot 1: SET ebrMultiPortStatus.1.0.94.0.0.7.0 = INTEGER: 1, ebrMultiPortAllowedToGoTo.1.0.94.0.0.7.0 "
                      "= Hex-STRING: FF FF -> noError",
                      "Hex-STRING: BF FF -> wrongValue (index 1)", "Hex-STRING: BF FF -> noError",
                      "slot 1: SET ebrRemoveMgmtAddress.0 = INTEGER: 2 -> noError"}},
        SampleScript{"moduleoverview",
                     {"log error:  tzSummaryMgt - mgtSet - snmpAutoSetCompactTblW - tzsum_perport_info -> Status = 101",
                      "Edit id=1100 \"bridge 7, second floor\"",
                      // port 2 blocking after the tick
                      "        row 2\n          0 text \"2 - Ethernet port 2\"\n          1 edit2 \"desk 3\"\n"
                      "          2 button #149\n          3 text \"08-00-2b-1a-2c-43\"\n"
                      "          4 toggle state=0 #136 [#136|#137]\n          5 image #143\n",
                      "log error:  DEROVAZA SUMMARY:: CANNOT CONTACT MODULE! -> Status = 95",
                      "slot 1's agent answers again",
                      "log error:  DEROVAZA SUMMARY:: SETS NOT PREFORMED BECAUSE OF MODIFIED VSDS! REFRESH THE VIEW. -> "
                      "Status = 247",
                      "slot 1: SET dot1dStpPortPathCost.2 = INTEGER: 250 -> wrongValue (index 1)",
                      "slot 1: SET dot1dStpPortPathCost.2 = INTEGER: 250 -> noError",
                      "slot 2: SET dot1dStpPortPathCost.15 = INTEGER: 40 -> noError"}},
        SampleScript{"portconsole",
                     {"Facilities: \"RMON Ports\"", "Agents answer in parts of at most 2 rows",
                      "Host menu entry \"&RMON Ports\"", "module query 211: 0x00000007",
                      "Static id=7 \"4\"", "Static id=9 \"3\"", // the counts follow the added filter
                      "message box \"Tessamxu 520\": \"Generic SNMP Error\" -> OK",
                      "Static id=2 \"unit 1, rack 3\"", "Static id=7 \"0\"", "Static id=9 \"0\"",
                      "host view \"rmon ports\" opened by the host",
                      "slot 1: SET dot1dStaticStatus.2.160.201.0.0.2.0 = INTEGER: 2 -> genErr (index 1)",
                      "slot 1: SET dot1dStaticStatus.2.160.201.0.0.2.0 = INTEGER: 2 -> noError",
                      "slot 1: SET stackSwitchAddrFdbPurgeStaticEntries.0 = INTEGER: 1 -> noError"}}),
    [](const ::testing::TestParamInfo<SampleScript>& i) { return std::string(i.param.plugin); });

// The chassis keys and script steps of how an agent behaves, on the stack's switch unit and its Address
// Filters view; what the agent answered shows in the transcript.
struct BehaviourCase {
    const char* name;
    // Written last into the chassis text, so that TOML counts them to the [[slot]] table above
    // them.
    const char* slotKeys; // more keys of the slot
    // May be empty: opening the view already reads the agent, which is enough for the cases of an
    // agent that never answers.
    const char* steps;    // after the view is open
    const char* expected; // in the output
    const char* absent;   // not in the output ("" for none)
};

class AgentBehaviour : public SampleRun, public ::testing::WithParamInterface<BehaviourCase> {
protected:
    stwtest::ScratchDir dir_{"behaviour"};
};

TEST_P(AgentBehaviour, ShowsInWhatTheAgentAnswers) {
    const std::string data = stwtest::sourcePath("portconsole/samples/agents/switch526ex.walk");
    std::ostringstream unit;
    // The host's community is "held" in every case. A case that gives the agent another one
    // through slotKeys makes the two differ. The path of the data stands in a quoted TOML string,
    // so it may hold no quote or backslash.
    unit << "[chassis]\ntype = \"single\"\n[[slot]]\nslot = 1\nmodule_type = 0x41\nname = \"Switch\"\n"
         << "agent = \"10.9.0.1\"\ncommunity = \"held\"\nagent_data = [\"" << data << "\"]\n"
         << GetParam().slotKeys << "\n";
    const std::string chassis = dir_.write("unit.toml", unit.str());
    const std::string script =
        dir_.write("steps.script", std::string("open \"TM526EX Address Filter\"\n") + GetParam().steps);
    RunResult r = stwtest::runHost({"--plugin-dir", stwtest::binDir(), "-p", "portconsole", "-c", chassis,
                                    "--script", script, "-t", "0", "--transcript"});
    // An agent that is silent or refuses a SET is no failure of the program: the code is 0 in
    // these cases too.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(GetParam().expected), std::string::npos) << r.out;
    // An empty text is found at offset 0 of any output, so the check below would fail for a case
    // that has nothing to exclude.
    if (*GetParam().absent) {
        EXPECT_EQ(r.out.find(GetParam().absent), std::string::npos) << r.out;
    }
}

// Click 1008 makes the view read the agent again. CommunityChangedByTheScript excludes nothing,
// because the first read came before the change and was answered. CommunityGivenBack restores the
// community before that click, so no request falls between the two steps and "-> no answer" must
// not occur at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentBehaviour,
    ::testing::Values(
        BehaviourCase{"DownFromTheStart", "agent_down = true", "", "-> no answer", "STRING: \"unit-1\""},
        BehaviourCase{"AnotherCommunityThanTheHosts", "agent_community = \"other\"", "", "-> no answer",
                      "STRING: \"unit-1\""},
        BehaviourCase{"RefusedSetOfTheChassisFile", "reject_set = [\"dot1dStaticStatus notWritable\"]",
                      "click 4033\nclick 19\n", "INTEGER: 2 -> notWritable (index 1)", "-> noError"},
        BehaviourCase{"CommunityChangedByTheScript", "", "agent community \"nobody\"\nclick 1008\n", "-> no answer", ""},
        BehaviourCase{"CommunityGivenBack", "", "agent community \"nobody\"\nagent community -\nclick 1008\n",
                      "> agent community -", "-> no answer"},
        BehaviourCase{"AValueChangedForTheNextRead", "", "agent set sysName.0 = STRING: \"renamed\"\nclick 1008\n",
                      "Static id=2 \"renamed\"", ""}),
    [](const ::testing::TestParamInfo<BehaviourCase>& i) { return std::string(i.param.name); });

// The facility the chassis offers is opened by portconsole's start and released by its end.
TEST_F(SampleRun, AFacilityOfTheChassisIsReleasedWhenThePluginEnds) {
    RunResult r = run("portconsole");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto& calls = skmgmt::facilityCalls();
    // Asserted before the elements are used, as an index past the end would be undefined.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, skmgmt::FacilityCall::Find);
    EXPECT_EQ(calls[1].kind, skmgmt::FacilityCall::Open);
    EXPECT_EQ(calls[2].kind, skmgmt::FacilityCall::Close);
    // The calls above show the order, and this shows that the close matched the open and left
    // nothing held.
    EXPECT_EQ(skmgmt::openFacilityCount(), 0u);
    EXPECT_TRUE(skgui::menuEntries().empty()) << "the menu entry is removed";
}

} // namespace
