// The sweep's own pieces: the script of a case, the words it writes, and how a case is judged.
#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>

#include <windows.h>

#include "Cases.h"

namespace {

using optext::Target;

Target viewEdit() {
    Target t;
    t.plugin = "moduleoverview";
    t.viewId = 206;
    t.apply = "click 1002";
    t.id = 1100;
    t.limit = 8;
    t.before = "old";
    return t;
}

TEST(OptextCases, ScriptOfAViewEditTypesThenApplies) {
    EXPECT_EQ(optext::caseScript(viewEdit(), "a\"b"),
              "open moduleoverview:206 slot 1 port 0\ntype 1100 \"a\\\"b\"\nclick 1002\n");
}

TEST(OptextCases, ScriptOfADialogCellQueuesTheStepsBeforeTheOpener) {
    Target t = viewEdit();
    t.kind = Target::Cell;
    t.prelude = "click 1003";
    t.opener = "tool 32771";
    t.ok = "click 1";
    t.row = 2;
    t.column = 1;
    EXPECT_EQ(optext::caseScript(t, "x"), "open moduleoverview:206 slot 1 port 0\nclick 1003\nmodal\ncell 1100 2 1 edit \"x\"\n"
                                          "click 1\nend\ntool 32771\nclick 1002\n");
}

struct WordCase {
    const char* name;
    std::string text;
    std::string word;
};

class ScriptWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(ScriptWords, EscapesWhatALineCannotHoldAndReadsItBack) {
    EXPECT_EQ(optext::scriptWord(GetParam().text), GetParam().word);
    const std::string& w = GetParam().word;
    EXPECT_EQ(optext::unescape(w.substr(1, w.size() - 2)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, ScriptWords,
                         ::testing::Values(WordCase{"Empty", "", "\"\""},
                                           WordCase{"Controls", "a\tb\rc\nd\x01", "\"a\\tb\\rc\\nd\\x01\""},
                                           WordCase{"HighBytes", "\x7f\x80\xff", "\"\\x7f\\x80\\xff\""},
                                           WordCase{"QuoteAndBackslash", "\"\\", "\"\\\"\\\\\""},
                                           WordCase{"Printf", "%s%n", "\"%s%n\""}),
                         [](const ::testing::TestParamInfo<WordCase>& i) { return std::string(i.param.name); });

TEST(OptextCases, ListLineRoundTrips) {
    Target t = viewEdit();
    t.opener = "cell 1119 3 4 click";
    t.before = "tab\there \"q\"";
    t.style = ES_NUMBER;
    Target back;
    ASSERT_TRUE(optext::fromLine(optext::toLine(t), back));
    EXPECT_EQ(optext::toLine(back), optext::toLine(t));
    EXPECT_EQ(back.before, t.before);
    EXPECT_FALSE(optext::fromLine("too\tfew", back));
}

TEST(OptextCases, TextsHoldTheLimitAndOneMoreOnlyForAReachableLimit) {
    auto names = [](int limit) {
        std::vector<std::string> n;
        for (const auto& h : optext::hostileTexts(limit)) n.push_back(h.name);
        return n;
    };
    std::vector<std::string> with = names(17), without = names(30000);
    EXPECT_EQ(with.size(), without.size() + 2);
    EXPECT_EQ(optext::hostileTexts(17)[2].text.size(), 17u);
    EXPECT_EQ(optext::hostileTexts(17)[3].text.size(), 18u);
}

TEST(OptextCases, AGridCellHoldsTheTextCutToTheEditorsLimit) {
    Target t = viewEdit();
    t.kind = Target::Cell;
    EXPECT_EQ(optext::enteredText(t, "a\tb\x01" "cdefghij"), "a\tb\x01" "cdef");
    EXPECT_EQ(optext::enteredText(viewEdit(), "a\tb\x01" "cdefghij"), "abcdefgh");
}

struct JudgeCase {
    const char* name;
    std::string text;
    uint32_t style;
    std::string shown;
    bool taken;
};

class Judging : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(Judging, TakenIsTheTypedTextOrABoundedStartOfIt) {
    Target t = viewEdit();
    std::string typed = optext::typedText(GetParam().text, GetParam().style, t.limit);
    EXPECT_EQ(optext::valueTaken(t, typed, GetParam().shown), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Judging,
    ::testing::Values(JudgeCase{"Whole", "abc", 0, "abc", true}, JudgeCase{"CutByTheLimit", "0123456789", 0, "01234567", true},
                      JudgeCase{"CutByTheField", "0123456789", 0, "0123", true},
                      JudgeCase{"TooShortAStart", "0123456789", 0, "0", false},
                      JudgeCase{"ShortTextWhole", "7", 0, "7", true},
                      JudgeCase{"ControlsDropped", "a\tb\x01", 0, "ab", true},
                      JudgeCase{"NumberKeepsDigits", "1a2", ES_NUMBER, "12", true},
                      JudgeCase{"UnchangedText", "old", 0, "old", true},
                      JudgeCase{"RevertedSilently", "new", 0, "old", false},
                      JudgeCase{"EmptiedSilently", "new", 0, "", false}),
    [](const ::testing::TestParamInfo<JudgeCase>& i) { return std::string(i.param.name); });

struct EndCase {
    const char* name;
    int status;
    bool timedOut;
    std::string err;
    std::string fault; // "" for a good end
};

class ChildEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(ChildEnds, NameTheSanitizerTheSignalTheHangOrTheExit) {
    EXPECT_EQ(optext::faultOf(GetParam().status, GetParam().timedOut, GetParam().err), GetParam().fault);
}

// waitpid's status words: exit code in the second byte, the signal in the low bits.
INSTANTIATE_TEST_SUITE_P(
    Ends, ChildEnds,
    ::testing::Values(
        EndCase{"Clean", 0, false, "optext: case 3\n", ""},
        EndCase{"AddressSanitizer", 1 << 8, false,
                "optext: case 3\n==1==ERROR: AddressSanitizer: stack-buffer-overflow\nSUMMARY: AddressSanitizer: "
                "stack-buffer-overflow x.cpp:9 in f\n",
                "SUMMARY: AddressSanitizer: stack-buffer-overflow x.cpp:9 in f"},
        EndCase{"UndefinedBehaviour", 1 << 8, false, "x.cpp:4:2: runtime error: signed integer overflow\n",
                "runtime error: signed integer overflow"},
        EndCase{"Signal", SIGSEGV, false, "", std::string("signal ") + strsignal(SIGSEGV)},
        EndCase{"Hang", SIGKILL, true, "", "no end within the time limit (a hang?)"},
        EndCase{"FailedStart", 1 << 8, false, "optext: x.toml: bad chassis file\n", "exit 1: optext: x.toml: bad chassis file"}),
    [](const ::testing::TestParamInfo<EndCase>& i) { return std::string(i.param.name); });

TEST(OptextCases, TheLastCaseBegunIsTheOneThatFailed) {
    EXPECT_EQ(optext::lastMarkedCase(""), -1);
    EXPECT_EQ(optext::lastMarkedCase("optext: case 7\nnoise\noptext: case 12\n==1==ERROR"), 12);
}

} // namespace
