// Operator scripts run by the host program against the plug-ins and their sample chassis: what the host
// does between and around the steps, seen in what the views show and what reaches the agent.
#include "HostRun.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using stwtest::RunResult;

class OperatorRun : public ::testing::Test {
protected:
    void TearDown() override { stwtest::resetHost(); }
    // The plug-in from the build's folder on a sample chassis of the source tree, with the script.
    RunResult run(const std::string& plugin, const std::string& chassis, const std::string& steps,
                  std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--plugin-dir", stwtest::binDir(), "--plugin", plugin,
                                         "--chassis", stwtest::sourcePath(chassis),
                                         "--script", dir_.write("steps.txt", steps), "--transcript"};
        args.insert(args.end(), more.begin(), more.end());
        return stwtest::runHost(args);
    }
    stwtest::ScratchDir dir_{"operator"};
};

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// 1. A new DSAP row; 2. its kind chosen in the drop-down (the view posts the reopening of the value
// editor); 3. the List button's picker takes row 3; 4. the RL toggle ends the value editor; 5. Apply.
// What the kind's choice posted ran before the picker opened, so the picked value is the one sent.
TEST_F(OperatorRun, PostedMessagesRunBeforeTheNextStep) {
    RunResult r = run("bridgeconf", "bridgeconf/samples/protocols.toml",
                      "open \"DERovaza Protocol Filter\"\n"
                      "tool 1005\n"
                      "cell 1027 8 0 entry \"DSAP\"\n"
                      "modal\n"
                      "choose 1043 3\n"
                      "click 1\n"
                      "end\n"
                      "cell 1027 8 2 click\n"
                      "cell 1027 8 3 click\n"
                      "click 1002\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "SET ebrMultiSapStatus.6.0 = INTEGER: 6")) << r.out;
    EXPECT_FALSE(has(r.out, "SET ebrMultiSapStatus.0.0")) << r.out;
}

// Without widgetkit the plug-in's start-up message is printed; a view with a grid then cannot open.
TEST_F(OperatorRun, MessageBoxesWhilePluginsLoadArePrinted) {
    RunResult r = run("bridgeconf", "bridgeconf/samples/protocols.toml",
                      "open \"DERovaza Protocol Filter\"\n", {"--without", "widgetkit.dll"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.rfind("plug-in bridgeconf: message box \"bridgeconf\": \"Could not load widgetkit.dll, please "
                          "Exit the program\" -> OK\n",
                          0),
              0u)
        << r.out;
    EXPECT_TRUE(has(r.err, "its window could not be created")) << r.err;
}

// Steps on the Protocol Filters view and what each prints under it.
struct ViewStepCase {
    const char* name;
    const char* steps;
    const char* printed; // the last step's line and what follows it
};

class OperatorViewStep : public OperatorRun, public ::testing::WithParamInterface<ViewStepCase> {};

TEST_P(OperatorViewStep, PrintsItsResult) {
    RunResult r = run("bridgeconf", "bridgeconf/samples/protocols.toml",
                      std::string("open \"DERovaza Protocol Filter\"\n") + GetParam().steps + "tick\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, std::string(GetParam().printed) + "> tick\n")) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OperatorViewStep,
    ::testing::Values(
        ViewStepCase{"HelpOnAControl", "help 1013\n", "> help 1013\n  WinHelp \"tzpanhelp.hlp\" HELP_CONTEXT 98\n"},
        ViewStepCase{"HelpOnABlankArea", "help\n", "> help\n  WinHelp \"tzpanhelp.hlp\" HELP_CONTEXT 93\n"},
        ViewStepCase{"HelpButton", "click 1010\n", "> click 1010\n  WinHelp \"tzpanhelp.hlp\" HELP_CONTEXT 93\n"},
        ViewStepCase{"ToolTip", "tip 1012\n", "> tip 1012\n  tool tip \"Save to File\"\n"},
        ViewStepCase{"Resize", "resize 700 600\n", "> resize 700 600\n  view 700x600 (client 692x573), normal\n"},
        ViewStepCase{"Maximise", "maximise\n", "> maximise\n  view 1288x1051 (client 1280x1024), maximised\n"},
        ViewStepCase{"Minimise", "minimise\n", "> minimise\n  view 160x27 (client 0x0), minimised\n"},
        ViewStepCase{"RestoreAfterMaximise", "maximise\nrestore\n",
                     "> restore\n  view 542x476 (client 534x449), normal\n"},
        // A refused edit shows its message, keeps the cell, and the script goes on.
        ViewStepCase{"RefusedEdit", "tool 1005\ncell 1027 8 1 edit \"zz\"\n",
                     "> cell 1027 8 1 edit zz\n"
                     "  message box \"Protocol Filters\": \"Invalid protocol value!\" -> OK\n"
                     "  the edit was refused: the cell keeps its text\n"}),
    [](const ::testing::TestParamInfo<ViewStepCase>& i) { return std::string(i.param.name); });

// A step that cannot be carried out still ends the run, naming its line.
TEST_F(OperatorRun, AnEntryTheDropDownLacksFailsTheStep) {
    RunResult r = run("bridgeconf", "bridgeconf/samples/protocols.toml",
                      "open \"DERovaza Protocol Filter\"\ncell 1027 0 0 entry \"IPX\"\nprint\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err, "steps.txt:2: \"cell\" could not be done (no editor or no such entry on the cell)")) << r.err;
}

// An open drop-down's entries print by their text, not by the addresses they carry.
TEST_F(OperatorRun, AnOpenDropDownPrintsStably) {
    RunResult r = run("bridgeconf", "bridgeconf/samples/protocols.toml",
                      "open \"DERovaza Protocol Filter\"\ncell 1027 0 0 click\nprint\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, " focus sel=0\n"
                           "        - \"\" item \"ENET\"\n"
                           "        - \"\" item \"DSAP\"\n"
                           "        - \"\" item \"SNAP\"\n"))
        << r.out;
    EXPECT_FALSE(has(r.out, " data=")) << r.out;
}

// 1. Port 1's path cost editor open on the DErovaza summary; 2. 70000 typed into it (the grid's editor is
// control 1); 3. the priority field typed into: taking the focus ends the edit, whose range message puts
// the focus on the slot field, so the keys go there and the priority stays.
TEST_F(OperatorRun, TypingGoesWhereARangeMessagePutTheFocus) {
    RunResult r = run("moduleoverview", "moduleoverview/samples/summary.toml",
                      "open \"Switch Summary - TZ740EA\"\n"
                      "cell 1119 1 8 click\n"
                      "type 1 \"70000\"\n"
                      "type 1112 \"4096\"\n"
                      "print\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "> type 1112 4096\n"
                           "  message box \"Switch Summary\": \"Please enter an integer between 0 and 65535.\" -> OK\n"
                           "  the focus is on Static 1104: the keys went there\n"))
        << r.out;
    EXPECT_TRUE(has(r.out, "Edit id=1112 \"32768\"")) << r.out;
}

// The DErovaza summary's Capability drop-down of port 1 opened, then left or chosen, then Apply: only a
// choice is sent.
struct DropDownCase {
    const char* name;
    const char* steps; // after the drop-down opened
    bool sent;
};

class OperatorDropDown : public OperatorRun, public ::testing::WithParamInterface<DropDownCase> {};

TEST_P(OperatorDropDown, OnlyAChoiceIsSent) {
    RunResult r = run("moduleoverview", "moduleoverview/samples/summary.toml",
                      std::string("open \"Switch Summary - TZ740EA\"\ncell 1119 1 7 click\n") + GetParam().steps +
                          "click 1002\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(has(r.out, "SET ifMauDefaultType.2.1"), GetParam().sent) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OperatorDropDown,
    ::testing::Values(DropDownCase{"ApplyPressedWhileOpen", "", false},
                      DropDownCase{"AnotherCellClicked", "cell 1119 2 1 click\n", false},
                      DropDownCase{"PreselectedEntryChosen", "cell 1119 1 7 entry \"10mbs Full-Duplex\"\n", true},
                      DropDownCase{"OtherEntryChosen", "cell 1119 1 7 entry \"10mbs Half-Duplex\"\n", true}),
    [](const ::testing::TestParamInfo<DropDownCase>& i) { return std::string(i.param.name); });

} // namespace
