// The host program over SNMPv2c on UDP against snmpsim on 127.0.0.1: the views read and write a real
// agent as they do the simulated one.
#include "HostRun.h"
#include "SnmpSim.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <skmgmt/snmp.h>

namespace {

// The environment is asked first, since a std::string cannot be made from the null that getenv
// gives for an unset variable. This must stay above the other paths: constants of one file are
// initialised from top to bottom, and those are built from it.
const std::string kSource = getenv("SK_SOURCE_DIR") ? getenv("SK_SOURCE_DIR") : ".";
const std::string kMibs = kSource + "/samples/mibs";
const std::string kBridge = kSource + "/bridgeconf/samples/agents/derovaza-bridge.walk";
const std::string kFilters = kSource + "/bridgeconf/samples/agents/derovaza-filters.walk";
const std::string kSummary = kSource + "/moduleoverview/samples/derovaza-summary.walk";

using stwtest::RunResult;

// Counts overlapping matches too, as each search starts one character after the last match: "aa"
// is found twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Each test starts an agent process of its own on a free port, writes a chassis file that points
// to it, and runs the host against it.
class SnmpLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test's body from running, so the tests may take the simulator
        // for granted.
        if (!stwtest::SnmpSim::available()) GTEST_SKIP() << "snmpsim is not installed (scripts/setup installs it)";
    }
    void TearDown() override {
        // Does nothing if no agent was started, as in the test with the silent socket.
        sim_.stop();
        stwtest::resetHost();
        // The simulator's start sets the MIB directories for this process as well, so they are
        // emptied here and the next test begins without them.
        skmgmt::setMibDirectories({});
    }
    // A single chassis of one DErovaza 740EA whose agent is at 127.0.0.1:port over SNMP.
    std::string chassis(uint16_t port, const std::string& community, const std::string& more = "",
                        bool mibs = true) {
        // The community goes into a file beside the chassis file, which names it without a folder.
        dir_.write("community", community + "\n");
        std::ostringstream t;
        t << "[chassis]\ntype = \"single\"\n";
        // Has to come before [[slot]], because a TOML key belongs to the table header last seen
        // above it. For the same reason `more` is written at the end and adds keys to the slot.
        if (mibs) t << "mibs = [\"" << kMibs << "\"]\n";
        t << "[[slot]]\nslot = 1\nmodule_type = 200\nname = \"DErovaza 740EA\"\ntransport = \"snmp\"\n"
          << "agent = \"127.0.0.1:" << port << "\"\ncommunity_file = \"community\"\n" << more;
        return dir_.write("loopback.toml", t.str());
    }
    std::string script(const std::string& steps) { return dir_.write("steps.txt", steps); }
    RunResult run(std::vector<std::string> args) {
        // The GET, GETBULK and SET lines that the tests search for come from --transcript.
        args.insert(args.begin(), {"--plugin-dir", stwtest::binDir(), "--transcript", "-t", "0"});
        return stwtest::runHost(std::move(args));
    }
    // `adjust` changes the agent before its data is written for snmpsim, so the change is in force
    // from the first request. The function returns void because ASSERT_EQ can only be used in such
    // a function.
    void startFilters(const std::function<void(agent::Agent&)>& adjust = nullptr) {
        std::string bad = sim_.start({kBridge, kFilters}, "lab-bridge-secret", {kMibs}, adjust);
        ASSERT_EQ(bad, "");
    }

    stwtest::SnmpSim sim_;
    stwtest::ScratchDir dir_{"loopback"};
};

TEST_F(SnmpLoopback, AddressFiltersViewReadsTheAgentInWalkStepsOfFourRows) {
    startFilters();
    // The chassis file can only be written after the start, which picks the port.
    RunResult r = run({"-c", chassis(sim_.port(), "lab-bridge-secret"), "-v", "DERovaza Address Filter"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("rows=22"), std::string::npos) << r.out; // the filter-mode row and 21 entries
    EXPECT_NE(r.out.find("text \"08-00-2b-16-33-44\""), std::string::npos);
    // The "(snmp)" after the address shows that the slot was read over the network and not from
    // simulated data.
    EXPECT_NE(r.out.find("slot 1 (127.0.0.1:" + std::to_string(sim_.port()) + " (snmp)): "), std::string::npos);
    EXPECT_EQ(count(r.out, "GETBULK (0, 4) ebrMultiPortAddress"), 6u); // 21 entries: five full steps and the end
    EXPECT_EQ(r.out.find("lab-bridge-secret"), std::string::npos) << "the community is never printed";
}

TEST_F(SnmpLoopback, AnAddIsAppliedAndReadBack) {
    startFilters();
    // The view has 22 rows, 0 to 21, so the row added by tool 1005 is row 22. Its cell 0 takes the
    // address, cell 5 is clicked, and click 1002 applies the change.
    RunResult r = run({"-c", chassis(sim_.port(), "lab-bridge-secret"), "-v", "DERovaza Address Filter", "--script",
                       script("open \"DERovaza Address Filter\"\ntool 1005\ncell 1025 22 0 edit \"01-80-c2-00-00-10\"\ncell 1025 22 5 click\nclick 1002\n")});
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    // The address 01-80-c2-00-00-10 is 1.128.194.0.0.16 in the index. DF FF is FF FF with the
    // third bit from the top cleared, which is the effect of the one click. Both variables travel
    // in a single SET.
    EXPECT_NE(r.out.find("SET ebrMultiPortStatus.1.128.194.0.0.16.0 = INTEGER: 1, "
                         "ebrMultiPortAllowedToGoTo.1.128.194.0.0.16.0 = Hex-STRING: DF FF -> noError"),
              std::string::npos) << r.out;
    // Read back from the agent: the walk after the apply finds the entry the agent made, and the grid
    // shows it.
    EXPECT_NE(r.out.find("ebrMultiPortAddress.1.128.194.0.0.16.0 = Hex-STRING: 01 80 C2 00 00 10"), std::string::npos);
    // Takes the last print of the grid, so that the address is found in the final state and not in
    // an earlier print or in the echo of the step.
    size_t view = r.out.rfind("widgetkit id=1025 columns");
    ASSERT_NE(view, std::string::npos);
    EXPECT_NE(r.out.find("text \"01-80-c2-00-00-10\"", view), std::string::npos);
}

TEST_F(SnmpLoopback, ARefusedSetIsReportedAndChangesNothing) {
    // The port filter mode is read-only on this agent: its SET is refused.
    startFilters([](agent::Agent& a) { a.setWritable("ebrMultiSwManualFilter", false); });
    RunResult r = run({"-c", chassis(sim_.port(), "lab-bridge-secret"), "-v", "DERovaza Address Filter", "--script",
                       script("open \"DERovaza Address Filter\"\ncell 1025 0 4 click\nclick 1002\n")});
    // The refusal is shown in the transcript and does not fail the run.
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    size_t set = r.out.find("SET ebrMultiSwManualFilter.");
    ASSERT_NE(set, std::string::npos) << r.out;
    // Cuts out just the line of this SET, so that a noError of some other request cannot disturb
    // the checks below.
    std::string line = r.out.substr(set, r.out.find('\n', set) - set);
    // The name of the error is left open. What counts is that the SET failed and that the failure
    // points at its first variable.
    EXPECT_EQ(line.find("noError"), std::string::npos) << line;
    EXPECT_NE(line.find("(index 1)"), std::string::npos) << line;
}

TEST_F(SnmpLoopback, DerovazaSummaryReadsTheVsdOfItsCommunity) {
    ASSERT_EQ(sim_.start({kSummary}, "summary", {kMibs}), "");
    // The agent's data is stored under "summary", while the host asks with the suffix ":vsd2". No
    // view is named, so the host picks the one for the module itself.
    RunResult r = run({"-c", chassis(sim_.port(), "summary:vsd2")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("View moduleoverview 208 for slot 1"), std::string::npos) << r.out;
    // VSD 2's own designated root and priority came through the ":vsd2" community.
    EXPECT_NE(r.out.find("dot1dStpDesignatedRoot.0 = Hex-STRING: 80 00 08 00 2B 22 22 22"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("dot1dStpPriority.0 = INTEGER: 16384"), std::string::npos);
    EXPECT_EQ(r.out.find("summary:vsd"), std::string::npos) << "the community is never printed";
}

TEST_F(SnmpLoopback, TypesTheHostCannotHoldArriveAsAValueInError) {
    // A Counter64 and an Opaque beside an ordinary value.
    ASSERT_EQ(sim_.start({kBridge}, "lab-bridge-secret", {kMibs}, nullptr,
                         {"1.3.6.1.2.1.1.4.0|70|12345678901234", "1.3.6.1.2.1.1.6.0|68x|0102"}),
              "");
    // Uses the transport directly instead of running the host, as the error of each single
    // variable can be seen only in the reply.
    skmgmt::SnmpTarget target;
    target.port = sim_.port();
    auto t = skmgmt::snmpTransport(target);
    skmgmt::Request r;
    // sysName stands between the two objects of unfit types, which shows that a bad value spoils
    // neither the reply nor its neighbours.
    for (const char* name : {"sysContact", "sysName", "sysLocation"}) r.vars.push_back({name, {0}, {}, 0});
    skmgmt::Reply reply = t->send(r, "lab-bridge-secret");
    ASSERT_TRUE(reply.answer.answered);
    // The elements are used by index below, so a shorter reply has to stop the test here.
    ASSERT_EQ(reply.answer.vars.size(), 3u);
    EXPECT_EQ(reply.answer.vars[0].error, uint32_t(agent::WrongType));
    EXPECT_EQ(reply.answer.vars[1].error, 0u);
    EXPECT_EQ(reply.answer.vars[1].value, agent::Value::makeString("lab-bridge-1"));
    EXPECT_EQ(reply.answer.vars[2].error, uint32_t(agent::WrongType));
}

TEST_F(SnmpLoopback, AnAgentThatDoesNotAnswerGivesNoDataAfterTheRetries) {
    // A socket that takes the requests and never answers: every request times out after one retry of
    // 50 ms tries.
    int silent = socket(AF_INET, SOCK_DGRAM, 0);
    // The port stays 0, which lets the system choose a free one, and getsockname then tells which
    // it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The socket has to be bound: a port without a socket could be reported as unreachable at
    // once, which is not the silence this test is about.
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&a), &len), 0);
    uint16_t port = ntohs(a.sin_port);
    auto begin = std::chrono::steady_clock::now();
    RunResult r = run({"-c", chassis(port, "lab-bridge-secret", "timeout_ms = 50\nretries = 1\n"), "-v",
                       "DERovaza Address Filter"});
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Closed only after the run, so that the port is taken and silent for all of the requests.
    close(silent);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("GET sysDescr.0,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("-> no answer"), std::string::npos);
    EXPECT_NE(r.out.find("Status = 95"), std::string::npos) << r.out; // the view's read without an answer
    EXPECT_NE(r.out.find(" unanswered"), std::string::npos);
    // A request takes about 100 ms, two tries of 50 ms each, so the limit leaves room for some 200
    // requests and still catches an ignored timeout.
    EXPECT_LT(seconds, 20.0);
}

TEST_F(SnmpLoopback, APrivateObjectInNoMibIsNamedOnceAndItsRequestFails) {
    // The simulator gets the MIB directory for its own data, so the agent does hold the private
    // objects. Only the host's run lacks their names.
    startFilters();
    // No MIB directory: the private objects resolve nowhere.
    RunResult r = run({"-c", chassis(sim_.port(), "lab-bridge-secret", "", false), "-v", "DERovaza Address Filter"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The view asks for this object in more than one way, but the message may appear only once.
    EXPECT_EQ(count(r.out, "object ebrCurrNVForwardingDBEntries is not in the host's table of standard objects nor in any MIB"),
              1u) << r.out;
    // The standard objects still go out; the requests with private ones are not sent at all.
    EXPECT_EQ(r.out.find("GET sysDescr.0, sysName.0, dot1dBaseNumPorts.0, ebrCurrNVForwardingDBEntries.0"), std::string::npos);
}

} // namespace
