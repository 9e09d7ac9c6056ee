// The host program's options, errors and runs, with the skgui tests' plug-in.
#include "HostRun.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using stwtest::RunResult;

// Each test gets its own fixture object, so a fresh folder too. run() hands back the exit code and
// the texts of both output streams, which the tests then search.
class Program : public ::testing::Test {
protected:
    // This comes before the fixture's members are destroyed, so the host is reset while the folder
    // with the test's files still exists.
    void TearDown() override { stwtest::resetHost(); }
    RunResult run(std::vector<std::string> args) { return stwtest::runHost(std::move(args)); }
    // The answer is the full path, which a test passes as an option and also uses to build the
    // message it expects.
    std::string write(const std::string& name, const std::string& text) { return dir_.write(name, text); }
    // Only the tests' plug-in, from the build's folder.
    std::vector<std::string> withTestPlugin(std::vector<std::string> more) {
        // The fixed options stand first and the test's own follow, so a test adds only what it is
        // about.
        std::vector<std::string> args = {"--plugin-dir", stwtest::binDir(), "--plugin", "skgui_testplugin"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    stwtest::ScratchDir dir_{"program"};
};

// Only a code other than 0 is asked for here, while the failures below are held to exactly 1.
TEST_F(Program, UnknownOptionIsAUsageError) {
    RunResult r = run({"--frobnicate"});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("--frobnicate"), std::string::npos) << r.err;
}

TEST_F(Program, MissingChassisFileIsNamed) {
    // The whole error text is compared, not searched, so this run may write nothing else to the
    // error stream, such as a notice while loading the plug-in.
    RunResult r = run(withTestPlugin({"--chassis", "/nonexistent/stack.toml"}));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "stellwark: bad chassis file: /nonexistent/stack.toml: no such chassis file\n");
}

TEST_F(Program, BadChassisFileNamesTheLine) {
    // The unknown key stands after "[chassis]" and "type", on the third line of the text, hence
    // ":3:" in the message.
    std::string path = write("bad.toml", "[chassis]\ntype = \"stack\"\nunits = 3\n");
    RunResult r = run(withTestPlugin({"--chassis", path}));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(path + ":3: unknown key \"units\""), std::string::npos) << r.err;
}

TEST_F(Program, NamedPluginThatIsMissingIsAnError) {
    // The plug-in folder is the empty scratch folder, so a plug-in asked for by name cannot be
    // found there and the run must fail.
    RunResult r = run({"--plugin-dir", dir_.path().string(), "--plugin", "nosuch"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("plug-in nosuch is missing"), std::string::npos) << r.err;
}

TEST_F(Program, DefaultRunGoesOnWithoutAbsentPlugins) {
    // The folder is just as empty as in the test above, but no --plugin is given: the lack is now
    // a notice on the error stream, and the code stays 0.
    RunResult r = run({"--plugin-dir", dir_.path().string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("plug-in portconsole is not built"), std::string::npos) << r.err;
    // No --chassis is given either, so this slot comes from what the host uses by default.
    EXPECT_NE(r.out.find("Slot 8: \"DErovaza 740XX\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("SNMP traffic"), std::string::npos);
    EXPECT_EQ(r.out.find("sample1"), std::string::npos) << "no community is ever printed";
}

TEST_F(Program, UnknownViewNameIsAnError) {
    // The name belongs to no view at all, which gives another message than a known view whose
    // plug-in is absent, as in the next test.
    RunResult r = run(withTestPlugin({"--view", "No Such View"}));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot open view \"No Such View\" (unknown view)"), std::string::npos) << r.err;
}

TEST_F(Program, ViewOfAPluginThatIsNotLoadedIsAnError) {
    // Only the tests' plug-in is loaded, yet the host still knows which plug-in the name belongs
    // to and puts it in the message.
    RunResult r = run(withTestPlugin({"--view", "DERovaza Address Filter"}));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("bridgeconf, which is not loaded"), std::string::npos) << r.err;
}

TEST_F(Program, ViewByPluginAndNumberIsPrinted) {
    // A view can be given as PLUGIN:NUMBER instead of by its title. The slot and port options must
    // come back in the heading of the printed view.
    RunResult r = run(withTestPlugin({"--view", "skgui_testplugin:10", "--slot", "2", "--port", "3"}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("View skgui_testplugin 10 for slot 2 port 3 (procedure view)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"sysname-\""), std::string::npos) << "the display fields are filled";
    EXPECT_NE(r.out.find("StwPictButton id=4001"), std::string::npos);
    EXPECT_NE(r.out.find("state=0"), std::string::npos) << "picture buttons show their state";
}

TEST_F(Program, NumberNoPluginDescribesIsAHostView) {
    // A bare number that no plug-in describes is no error. The script tests below rely on this:
    // "--view 114" lets the run start with no plug-in view open, so a script has to open its own.
    RunResult r = run(withTestPlugin({"--view", "114"}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("View \"114\" is a host view"), std::string::npos) << r.out;
}

TEST_F(Program, ScriptDrivesTheViewAndAnswersBoxes) {
    // The first line is a comment, which the script reader must pass over. The clicks and the menu
    // step then act on the view that the "open" step made.
    std::string script = write("steps.txt",
                               "# open, act, close\n"
                               "open skgui_testplugin:10 slot 1\n"
                               "click 2002\n"
                               "click 2001\n"
                               "menu \"&Test Entry\"\n"
                               "click 1009\n");
    RunResult r = run(withTestPlugin({"--view", "114", "--script", script}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("> click 2002"), std::string::npos) << r.out;
    // The open step names slot 1 and gives no port, and the text shows port 0 for it.
    EXPECT_NE(r.out.find("\"SONET\" for slot 1 port 0"), std::string::npos) << r.out;
    // A view that is still open at the end is printed under this heading, as
    // ViewByPluginAndNumberIsPrinted shows. Its absence means that the last click, 1009, closed
    // the window.
    EXPECT_EQ(r.out.find("View skgui_testplugin 10"), std::string::npos) << "Cancel closed it";
}

TEST_F(Program, AgentStepsSayWhatTheAgentDoesAndNeverShowACommunity) {
    // A step without "slot N" acts on slot 1, except "agent parts", which acts on every agent. A
    // reject without an error name stands for wrongValue, and 0 parts for all rows. The doubled
    // escapes put \" into the script file, so that the quotes are part of the value and do not end
    // it.
    std::string script = write("agent.txt",
                               "agent down\n"
                               "agent up slot 2\n"
                               "agent community \"zz-other\" slot 3\n"
                               "agent community - slot 3\n"
                               "agent reject sysName.0 genErr\n"
                               "agent reject ifAdminStatus\n"
                               "agent accept\n"
                               "agent set sysName.0 = STRING: \"a \\\"quoted\\\" name\" slot 4\n"
                               "agent set sysUpTime.0 = Timeticks: (100) 0:00:01.00\n"
                               "agent parts 3\n"
                               "agent parts 0\n");
    RunResult r = run(withTestPlugin({"--view", "114", "--script", script}));
    EXPECT_EQ(r.code, 0) << r.err;
    // Each text is searched from the start of the output, so their order is not checked. The
    // community entry spans two lines on purpose: it ties the masked echo of the step to the
    // result directly below it.
    for (const char* line : {"  slot 1's agent answers nothing\n", "  slot 2's agent answers again\n",
                             "> agent community \"*****\" slot 3\n  slot 3's agent answers another community\n",
                             "  slot 3's agent answers the host's community\n",
                             "  slot 1's agent refuses a set of sysName.0 (genErr)\n",
                             "  slot 1's agent refuses a set of ifAdminStatus (wrongValue)\n",
                             "  slot 1's agent accepts every set again\n",
                             "  slot 4's agent holds sysName.0 = STRING: \"a \\\"quoted\\\" name\"\n",
                             "  slot 1's agent holds sysUpTime.0 = Timeticks: (100) 0:00:01.00\n",
                             "  every agent answers in parts of 3 rows\n", "  every agent answers in parts of all rows\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
    // The word stands in the script itself, so this also covers the echo of the step, which shows
    // five stars in its place.
    EXPECT_EQ(r.out.find("zz-other"), std::string::npos) << "no community is ever printed";
}

// One faulty script and the start of its message. The name becomes part of the test's name, so it
// must be unique and hold only letters and digits.
struct ScriptErrorCase {
    const char* name;
    const char* steps;
    // Begins with the number of the faulty line, as the test puts the script's path and a colon
    // before it.
    const char* expected;
};

class ProgramScriptErrors : public Program, public ::testing::WithParamInterface<ScriptErrorCase> {};

TEST_P(ProgramScriptErrors, NameTheLine) {
    std::string script = write("bad.txt", GetParam().steps);
    RunResult r = run(withTestPlugin({"--view", "114", "--script", script}));
    EXPECT_EQ(r.code, 1);
    // A search, not a comparison, so a case may give just the first words of a longer message, as
    // "1: answer must be" does.
    EXPECT_NE(r.err.find(script + ":" + GetParam().expected), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramScriptErrors,
    ::testing::Values(ScriptErrorCase{"UnknownStep", "frobnicate 1\n", "1: unknown step \"frobnicate\""},
                      ScriptErrorCase{"ClickWithoutView", "\nclick 5\n", "2: no view is open"},
                      ScriptErrorCase{"NoSuchControl", "open skgui_testplugin:10\nclick 777\n",
                                      "2: the window has no control 777"},
                      ScriptErrorCase{"NoSuchToolButton", "open skgui_testplugin:10\ntool 2000\n",
                                      "2: no enabled toolbar button 2000"},
                      ScriptErrorCase{"BadAnswer", "answer maybe\n", "1: answer must be"},
                      ScriptErrorCase{"UnterminatedQuote", "type 5 \"abc\n", "1: unterminated quote"},
                      ScriptErrorCase{"ModalWithoutEnd", "modal\nclick 1\n", "1: \"modal\" without \"end\""},
                      ScriptErrorCase{"NoSuchMenu", "menu \"Nothing\"\n", "1: no menu entry \"Nothing\""},
                      ScriptErrorCase{"HelpWithoutView", "help\n", "1: no view is open"},
                      ScriptErrorCase{"NoSuchTipButton", "open skgui_testplugin:10\ntip 2000\n",
                                      "2: no toolbar button 2000"},
                      ScriptErrorCase{"ResizeToNothing", "open skgui_testplugin:10\nresize 0 10\n",
                                      "2: a size is two positive numbers"},
                      ScriptErrorCase{"ResizeMaximised", "open skgui_testplugin:10\nmaximise\nresize 300 200\n",
                                      "3: the view is maximised: restore it first"},
                      ScriptErrorCase{"AgentWithoutAction", "agent\n", "1: \"agent\" lacks an argument"},
                      ScriptErrorCase{"UnknownAgentAction", "agent frob\n", "1: agent step must be"},
                      ScriptErrorCase{"AgentOfNoSlot", "agent down slot 99\n", "1: the chassis has no slot 99"},
                      ScriptErrorCase{"AgentDownWithMore", "agent down now\n", "1: expected \"agent down|up [slot N]\""},
                      ScriptErrorCase{"AgentValueOfAnotherType", "agent set sysName.0 = INTEGER: 5\n",
                                      "1: sysName is STRING, not INTEGER"},
                      ScriptErrorCase{"AgentSetWithoutInstance", "agent set sysName = STRING: x\n",
                                      "1: \"sysName\" is not OBJECT.INSTANCE"},
                      ScriptErrorCase{"AgentSetWithoutEquals", "agent set sysName.0 STRING: x\n",
                                      "1: expected \"agent set OBJECT.INSTANCE = TYPE: VALUE [slot N]\""},
                      ScriptErrorCase{"AgentSetOfABadValue", "agent set ifType.1 = INTEGER: six\n", "1: bad INTEGER"},
                      ScriptErrorCase{"AgentRejectOfNoError", "agent reject sysName oops\n",
                                      "1: \"oops\" is no SNMP error"},
                      ScriptErrorCase{"AgentEmptyCommunity", "agent community \"\"\n", "1: the community is empty"},
                      ScriptErrorCase{"AgentNegativeParts", "agent parts -1\n", "1: a part holds 0 (all) or more rows"},
                      ScriptErrorCase{"OpenOfAHugeNumber", "open 999999999999\n", "1: view number 999999999999 is out of range"},
                      ScriptErrorCase{"OpenOfAPluginsHugeNumber", "open skgui_testplugin:99999999999\n",
                                      "1: skgui_testplugin does not describe view 0"},
                      ScriptErrorCase{"ChooseOfAHugeIndex", "open skgui_testplugin:10\nchoose 4001 99999999999\n",
                                      "2: the list has no item 99999999999"}),
    [](const ::testing::TestParamInfo<ScriptErrorCase>& i) { return std::string(i.param.name); });

} // namespace
