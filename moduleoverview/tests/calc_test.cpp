// The derived values of the summary views, from tables: rates, MAU codes, texts and the VSD suffix.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "../src/SummaryCalc.h"
#include "fuzz_text.h"

namespace {

// ---- Rates ----------------------------------------------------------------------------------------

struct RateCase {
    // This becomes part of the test name, so it must be unique in its table and hold no blanks or
    // punctuation. The same goes for the other case tables here.
    const char* name;
    uint32_t now, last;
    MoPortTraffic in;
    // The counters as read, together with the baselines of the previous step.
    uint32_t seconds;
    MoPortTraffic out;
};

class RateStep : public ::testing::TestWithParam<RateCase> {};

// Runs the two steps in the order a caller needs: first the divisor from the two times, then the
// rates. For FiveSeconds, 1500 - 1000 is 5 seconds, 500 more frames in give 100 per second, and 10
// discards out of 500 frames give 2 percent.
TEST_P(RateStep, GivesPerSecondRatesAndPercentFiltered) {
    const RateCase& c = GetParam();
    // Times are in hundredths of a second. A difference of 50 would divide by 0 and counts as 1
    // second, as does a time that went backwards, 10 after 90000.
    uint32_t seconds = moRateSeconds(c.now, c.last);
    EXPECT_EQ(seconds, c.seconds);
    MoPortTraffic t = c.in;
    moRateStep(t, seconds);
    // Differences are taken modulo 32 bits. In the wrap case 704 - 4294967000 becomes 1000, which
    // over 5 seconds is 200.
    EXPECT_EQ(t.inFrames, c.out.inFrames);
    // Filtered is a percentage of the frames received in the same step: 0 when there were none,
    // and held at 100 when 90 discards meet 10 frames. The multiplication needs more than 32 bits,
    // as 0xE0000000 of 0xF0000000 has to come out as 93.
    EXPECT_EQ(t.inDiscards, c.out.inDiscards);
    EXPECT_EQ(t.outFrames, c.out.outFrames);
    // The raw counts must have become the new baselines, otherwise the next step would count the
    // same frames again.
    EXPECT_EQ(t.inBaseline, c.out.inBaseline);
    EXPECT_EQ(t.outBaseline, c.out.outBaseline);
    EXPECT_EQ(t.discardBaseline, c.out.discardBaseline);
}

// Fields: {inFrames, inDiscards, outFrames, inBaseline, outBaseline, discardBaseline}.
const RateCase kRateCases[] = {
    {"FiveSeconds", 1500, 1000, {1500, 110, 2000, 1000, 1000, 100}, 5, {100, 2, 200, 1500, 2000, 110}},
    {"SameSecondCountsAsOne", 1050, 1000, {1100, 100, 100, 1000, 100, 100}, 1, {100, 0, 0, 1100, 100, 100}},
    {"AgentRestartedCountsAsOne", 10, 90000, {300, 0, 0, 100, 0, 0}, 1, {200, 0, 0, 300, 0, 0}},
    {"CounterWrapCountsModulo32Bits", 1500, 1000, {704, 0, 1000, 4294967000u, 4294966296u, 0}, 5,
     {200, 0, 400, 704, 1000, 0}},
    {"NoFramesMeansNothingFiltered", 1100, 1000, {700, 900, 0, 700, 0, 0}, 1, {0, 0, 0, 700, 0, 900}},
    {"DiscardsAboveFramesCapAt100", 1100, 1000, {710, 90, 0, 700, 0, 0}, 1, {10, 100, 0, 710, 0, 90}},
    {"PercentDoesNotOverflow32Bits", 1100, 1000, {0xF0000000u, 0xE0000000u, 0, 0, 0, 0}, 1,
     {0xF0000000u, 93, 0, 0xF0000000u, 0, 0xE0000000u}},
};

INSTANTIATE_TEST_SUITE_P(Summary, RateStep, ::testing::ValuesIn(kRateCases),
                         [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// ---- MAU codes ------------------------------------------------------------------------------------

struct CodeCase {
    // Shared by the capability, current choice and jack tests, which all map one number to
    // another.
    const char* name;
    uint32_t in;
    uint32_t out;
};

class CapabilityIndex : public ::testing::TestWithParam<CodeCase> {};
TEST_P(CapabilityIndex, FromTheTypeList) {
    // The result is the index that moCapabilityChoices takes. With true, the value 1 means none
    // and gives index 0.
    EXPECT_EQ(moMauCapabilityIndex(GetParam().in, true), GetParam().out);
}
// The larger values are sums of bits. 1024 is 10 half and 2048 is 10 full, so 3072 gives index 4;
// adding 32768 and 65536 for 100 half and full makes 101376, index 10. Values that fit no entry,
// such as 0 and 3, give 1.
const CodeCase kCapabilityCases[] = {
    {"OneIsNone", 1, 0},       {"Bit5", 32, 2},           {"Bit8", 256, 2},          {"TenHalf", 1024, 3},
    {"TenHalfFl", 4096, 3},    {"TenBoth", 3072, 4},      {"TenBothFl", 12288, 4},   {"HundredHalf", 16384, 5},
    {"HundredHalfB", 32768, 5}, {"HundredHalfC", 131072, 5}, {"HundredHalfD", 524288, 5}, {"HundredBoth", 98304, 6},
    {"HundredBothFx", 393216, 6}, {"TenHalfHundredBoth", 99328, 8}, {"TenHalfHundredBothB", 397312, 8},
    {"TenBothHundredHalf", 35840, 9}, {"TenBothHundredHalfB", 137216, 9}, {"All", 101376, 10},
    {"AllB", 399360, 10},      {"OtherValue", 3, 1},      {"Zero", 0, 1},
};
INSTANTIATE_TEST_SUITE_P(Summary, CapabilityIndex, ::testing::ValuesIn(kCapabilityCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// The same input 1 gives index 0 when the flag is true. This plain test may reuse the suite name
// because the parameterised cases are registered under the Summary prefix.
TEST(CapabilityIndex, The520SeriesMapsOneToTheDefault) { EXPECT_EQ(moMauCapabilityIndex(1, false), 1u); }

class CurrentChoice : public ::testing::TestWithParam<CodeCase> {};
// Copper and fibre types share a choice: 10 and 12 both give 3, 16 and 18 both give 6. Types
// without a choice of their own give 1.
TEST_P(CurrentChoice, FromTheMauType) { EXPECT_EQ(moMauCurrentChoice(GetParam().in), GetParam().out); }
const CodeCase kChoiceCases[] = {
    {"Aui5", 5, 2},  {"Type8", 8, 2},  {"TenTHalf", 10, 3}, {"TenFlHalf", 12, 3}, {"TenTFull", 11, 4},
    {"TenFlFull", 13, 4}, {"TxHalf", 15, 5}, {"FxHalf", 17, 5}, {"TxFull", 16, 6}, {"FxFull", 18, 6},
    {"Other", 1, 1},  {"Unknown", 30, 1},
};
INSTANTIATE_TEST_SUITE_P(Summary, CurrentChoice, ::testing::ValuesIn(kChoiceCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// The way back from a choice to a type needs the copper flag, since the choice alone no longer
// tells 10 from 12.
TEST(MauDefaultType, CopperAndFibreNumbers) {
    const uint32_t copper[] = {10, 11, 15, 16};
    const uint32_t fibre[] = {12, 13, 17, 18};
    for (uint32_t choice = 3; choice <= 6; ++choice) {
        // Choices 3 to 6 map to array positions 0 to 3, so choice 5 expects copper[2], which is
        // 15.
        EXPECT_EQ(moMauDefaultType(choice, true), copper[choice - 3]);
        EXPECT_EQ(moMauDefaultType(choice, false), fibre[choice - 3]);
    }
    // Choices on either side of 3 to 6 have no default type and give 0.
    EXPECT_EQ(moMauDefaultType(2, true), 0u);
    EXPECT_EQ(moMauDefaultType(7, false), 0u);
}

struct ChoicesCase {
    const char* name;
    uint32_t index;
    std::vector<std::string> entries;
};
class CapabilityChoices : public ::testing::TestWithParam<ChoicesCase> {};
TEST_P(CapabilityChoices, OfferTheEntriesOfTheIndex) {
    std::vector<std::string> entries;
    // The list ends with a null entry and is read at once, so moCapabilityChoices must return a
    // list and not null, even for the empty indexes 2 and 11.
    for (const char* const* e = moCapabilityChoices(GetParam().index); *e; ++e) entries.push_back(*e);
    EXPECT_EQ(entries, GetParam().entries);
}
// The order is part of the check: 10 before 100, and half before full within a speed.
const ChoicesCase kChoicesCases[] = {
    {"None", 0, {"None"}},
    {"Unknown", 1, {"Unknown"}},
    {"Nothing", 2, {}},
    {"TenHalf", 3, {"10mbs Half-Duplex"}},
    {"TenBoth", 4, {"10mbs Half-Duplex", "10mbs Full-Duplex"}},
    {"HundredHalf", 5, {"100mbs Half-Duplex"}},
    {"HundredBoth", 6, {"100mbs Half-Duplex", "100mbs Full-Duplex"}},
    {"Halves", 7, {"10mbs Half-Duplex", "100mbs Half-Duplex"}},
    {"TenHalfHundredBoth", 8, {"10mbs Half-Duplex", "100mbs Half-Duplex", "100mbs Full-Duplex"}},
    {"TenBothHundredHalf", 9, {"10mbs Half-Duplex", "10mbs Full-Duplex", "100mbs Half-Duplex"}},
    {"All", 10, {"10mbs Half-Duplex", "10mbs Full-Duplex", "100mbs Half-Duplex", "100mbs Full-Duplex"}},
    {"Beyond", 11, {}},
};
INSTANTIATE_TEST_SUITE_P(Summary, CapabilityChoices, ::testing::ValuesIn(kChoicesCases),
                         [](const ::testing::TestParamInfo<ChoicesCase>& info) { return std::string(info.param.name); });

// Number to name gives null beyond the known choices, which FillRow turns into an empty cell. Name
// to number gives 0 for a text that does not match, and a difference in case is enough for that.
TEST(MauChoiceNames, ChoiceAndNameGoBothWays) {
    EXPECT_STREQ(moMauChoiceName(2), "10mbs Duplex-Unknown");
    EXPECT_EQ(moMauChoiceName(7), nullptr);
    EXPECT_EQ(moMauChoiceOfName("10mbs Full-Duplex"), 4u);
    EXPECT_EQ(moMauChoiceOfName("100mbs Full-Duplex"), 6u);
    EXPECT_EQ(moMauChoiceOfName("10MBS FULL-DUPLEX"), 0u);
}

// ---- Texts ----------------------------------------------------------------------------------------

char* Clean(char* text) {
    // Replaces tabs in place, so moSplitInfoText has to hand it a writable copy: the descriptions
    // in the table are literals.
    for (char* c = text; *c; ++c)
        if (*c == '\t') *c = ' ';
    return text;
}

struct SplitCase {
    const char* name;
    const char* sysDescr;
    // When set, a description without HW= takes its revision from SW= instead.
    bool swFallback;
    const char* type;
    const char* revision;
};
class InfoText : public ::testing::TestWithParam<SplitCase> {};
TEST_P(InfoText, SplitsTypeAndRevision) {
    char type[255], revision[255];
    // Both fields start with a known text, so a field left alone can be told from one that was
    // emptied.
    strcpy(type, "old type");
    strcpy(revision, "old revision");
    moSplitInfoText(GetParam().sysDescr, &Clean, GetParam().swFallback, type, sizeof type, revision, sizeof revision);
    EXPECT_STREQ(type, GetParam().type);
    EXPECT_STREQ(revision, GetParam().revision);
}
// The type is the text before the comma and the revision starts at HW=. "Plain HW=3" has no comma,
// so its type stays "old type" while the revision becomes "HW=3".
const SplitCase kSplitCases[] = {
    {"TypeAndHardware", "DErovaza 740EA, HW=B01, SW=V3.0", true, "DErovaza 740EA", "HW=B01, SW=V3.0"},
    {"SoftwareFallback", "DErovaza 740EE, SW=V2.1", true, "DErovaza 740EE", "SW=V2.1"},
    {"NoFallbackKeepsRevision", "Bridge 740, SW=V2.1", false, "Bridge 740", "old revision"},
    {"NoCommaKeepsType", "Plain HW=3", true, "old type", "HW=3"},
    {"EmptyKeepsBoth", "", true, "old type", "old revision"},
    {"CleanedFirst", "Tab\tSwitch, HW=1", true, "Tab Switch", "HW=1"},
};
INSTANTIATE_TEST_SUITE_P(Summary, InfoText, ::testing::ValuesIn(kSplitCases),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Also shows that the cleaning callback may be null.
TEST(InfoText, ALongDescriptionIsBounded) {
    std::string longText = "Type, HW=" + std::string(400, 'x');
    char type[8], revision[20];
    moSplitInfoText(longText.c_str(), nullptr, true, type, sizeof type, revision, sizeof revision);
    EXPECT_STREQ(type, "Type");
    // The 20 bytes hold 19 characters and the terminator: 3 for "HW=" and 16 of the 400 that
    // follow.
    EXPECT_EQ(std::string(revision), "HW=" + std::string(16, 'x'));
}

TEST(RootText, IsFormattedFromACopyOfTheOctets) {
    // Eight octets go in and 22 characters plus the terminator come out, which fills the 23 bytes
    // exactly. Input and output share the field, so writing without a copy would overwrite octets
    // not yet read.
    char field[23] = {char(0x80), 0x00, 0x08, 0x00, 0x2B, 0x1A, 0x2C, 0x3D};
    moRootText(field, sizeof field);
    EXPECT_STREQ(field, "8000/08-00-2B-1A-2C-3D");
}

// ---- VSD suffix -----------------------------------------------------------------------------------

struct VsdCase {
    const char* name;
    const char* community;
    uint32_t vsd;
};
class VsdFromCommunity : public ::testing::TestWithParam<VsdCase> {};
// Numbers 1 to 32 after ":vsd" select that domain. Everything else tried here falls back to 1: no
// suffix, a malformed one, 0, 40 and a null community.
TEST_P(VsdFromCommunity, SelectsTheVsd) { EXPECT_EQ(moVsdFromCommunity(GetParam().community), GetParam().vsd); }
const VsdCase kVsdCases[] = {
    {"NoSuffix", "public", 1},       {"Seven", "public:vsd7", 7},     {"Twelve", "public:vsd12", 12},
    {"ThirtyTwo", "public:vsd32", 32}, {"BeyondThirtyTwo", "public:vsd40", 1}, {"Zero", "public:vsd0", 1},
    {"BadSuffix", "public:vsdx", 1}, {"ShortSuffix", "public:vs", 1},  {"Null", nullptr, 1},
};
INSTANTIATE_TEST_SUITE_P(Summary, VsdFromCommunity, ::testing::ValuesIn(kVsdCases),
                         [](const ::testing::TestParamInfo<VsdCase>& info) { return std::string(info.param.name); });

TEST(VsdCommunity, AppendsOrReplacesTheSuffix) {
    char out[34];
    ASSERT_TRUE(moVsdCommunity("public", 7, out, sizeof out));
    EXPECT_STREQ(out, "public:vsd7");
    // An existing suffix is exchanged, not added to, so the result is not "public:vsd7:vsd12".
    ASSERT_TRUE(moVsdCommunity("public:vsd7", 12, out, sizeof out));
    EXPECT_STREQ(out, "public:vsd12");
}

TEST(VsdCommunity, ASuffixThatDoesNotFitIsRefused) {
    char out[34];
    strcpy(out, "kept");
    std::string base(27, 'c'); // 27 + ":vsd12" = 33 characters: fits
    EXPECT_TRUE(moVsdCommunity(base.c_str(), 12, out, sizeof out));
    EXPECT_EQ(std::string(out), base + ":vsd12");
    // Seeded again because the accepted call overwrote it; a refused call must leave the output as
    // it was.
    strcpy(out, "kept");
    std::string longer(28, 'c'); // 34 characters would need 35 bytes
    EXPECT_FALSE(moVsdCommunity(longer.c_str(), 12, out, sizeof out));
    EXPECT_STREQ(out, "kept");
}

// ---- Jacks, port classes and typed numbers --------------------------------------------------------

class JackMediaCode : public ::testing::TestWithParam<CodeCase> {};
// Type 2 and types above 10 give 0, which means that the jack itself decides no media code.
TEST_P(JackMediaCode, FromTheJackType) { EXPECT_EQ(moJackMediaCode(GetParam().in), GetParam().out); }
const CodeCase kJackCases[] = {
    {"FiberSc", 4, 3}, {"Bnc", 5, 2}, {"FiberSt", 6, 3}, {"FiberMic", 7, 3}, {"Aui", 8, 4},
    {"Fddi", 9, 5},    {"Jack10", 10, 12}, {"Rj45LeftToTheFamily", 2, 0}, {"Beyond", 11, 0},
};
INSTANTIATE_TEST_SUITE_P(Summary, JackMediaCode, ::testing::ValuesIn(kJackCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

struct PortClassCase {
    const char* name;
    uint32_t ifType, mediumType;
    uint32_t portClass, mediaCode; // the media code starts at 99
};
class ClassifyPort : public ::testing::TestWithParam<PortClassCase> {};
TEST_P(ClassifyPort, FromTheInterfaceAndMediumTypes) {
    const PortClassCase& c = GetParam();
    // 99 is not a result of any case that sets a code, so finding it afterwards proves that the
    // media code was not written. This happens for Ethernet with medium 3, where the class is
    // still set to 2.
    uint32_t portClass = 0, mediaCode = 99;
    // The 9 stands in the place of the family's own code and must come back for interface type 15.
    moClassifyPort(c.ifType, c.mediumType, 9, &portClass, &mediaCode);
    EXPECT_EQ(portClass, c.portClass);
    EXPECT_EQ(mediaCode, c.mediaCode);
}
const PortClassCase kPortClassCases[] = {
    {"EthernetFibre", 6, 1, 2, 3},      {"EthernetCoax", 7, 10, 2, 2}, {"EthernetAui", 6, 24, 2, 4},
    {"EthernetTwisted", 6, 11, 2, 1},   {"EthernetMediumUnknown", 6, 3, 2, 99},
    {"FddiTakesTheFamilysCode", 15, 1, 1, 9}, {"Other", 1, 1, 5, 7},
};
INSTANTIATE_TEST_SUITE_P(Summary, ClassifyPort, ::testing::ValuesIn(kPortClassCases),
                         [](const ::testing::TestParamInfo<PortClassCase>& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    const char* text;
    long long value;
};
class LeadingNumber : public ::testing::TestWithParam<NumberCase> {};
// Leading blanks and one sign are accepted and reading stops at the first other character, so "
// \t-17x" gives -17. Without digits the result is 0, the same as for a typed 0.
TEST_P(LeadingNumber, ReadsTheLeadingDigits) { EXPECT_EQ(moLeadingNumber(GetParam().text), GetParam().value); }
// The run of 20 nines comes back as 11 nines: large enough to fail a 32-bit range check, yet far
// from overflowing 64 bits.
const NumberCase kNumberCases[] = {
    {"Plain", "42", 42},           {"BlanksAndSign", " \t-17x", -17}, {"Plus", "+8", 8},
    {"NoDigits", "abc", 0},        {"Empty", "", 0},
    {"LongRunHeldIn64Bits", "99999999999999999999", 99999999999LL},
};
INSTANTIATE_TEST_SUITE_P(Summary, LeadingNumber, ::testing::ValuesIn(kNumberCases),
                         [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// ---- Texts under fuzzing (fixed seed and budget) ---------------------------------------------------

TEST(TextFuzz, TheLeadingNumberIsTakenOrHeldNeverReadPastTheText) {
    // The smallest number with 11 digits. Below it the result must be exact; from there on the
    // digits may be held short.
    const long long kHeld = 10000000000LL;
    fuzz::TextSource source(16);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = source.Next();
        std::unique_ptr<char[]> exact = fuzz::ExactCopy(text);
        long long got = moLeadingNumber(exact.get());
        long long want = fuzz::LeadingNumber(text);
        if (want > -kHeld && want < kHeld) {
            ASSERT_EQ(got, want) << "text #" << i;
        } else {
            // For held numbers just the size and the sign are compared. Twenty nines come back as
            // 99999999999, which is above the limit although it is not the typed value.
            ASSERT_GE(got < 0 ? -got : got, kHeld) << "text #" << i;
            ASSERT_EQ(got < 0, want < 0) << "text #" << i;
        }
    }
}

TEST(TextFuzz, TextHelpersStayInsideTheirFields) {
    fuzz::TextSource source(17);
    for (int i = 0; i < 5000; ++i) {
        const std::string text = source.Next();
        std::unique_ptr<char[]> exact = fuzz::ExactCopy(text);
        // Fields of their exact sizes on the heap, so a write past one is caught.
        const size_t size = 1 + source.Below(40);
        // Zeroed on allocation, so strlen stays inside the field even when a helper writes
        // nothing.
        std::unique_ptr<char[]> field(new char[size]());
        moCopyText(field.get(), size, exact.get());
        ASSERT_LT(strlen(field.get()), size);
        uint32_t vsd = moVsdFromCommunity(exact.get());
        // Whatever the text is, the result has to be a usable domain number.
        ASSERT_TRUE(vsd >= 1 && vsd <= 32);
        std::unique_ptr<char[]> community(new char[34]());
        // The length is checked for accepted calls; a refusal is a valid outcome here because the
        // text may be too long.
        if (moVsdCommunity(exact.get(), 1 + source.Below(40), community.get(), 34)) {
            ASSERT_LT(strlen(community.get()), 34u);
        }
        std::unique_ptr<char[]> type(new char[size]()), revision(new char[size]());
        moSplitInfoText(exact.get(), NULL, true, type.get(), size, revision.get(), size);
        ASSERT_LT(strlen(type.get()), size);
        ASSERT_LT(strlen(revision.get()), size);
        ASSERT_LE(moMauChoiceOfName(exact.get()), 6u);
        moCopyText(field.get(), size, exact.get());
        // The field may be far shorter than the 8 octets read or the 22 characters written, and
        // the result must still end inside it.
        moRootText(field.get(), size);
        ASSERT_LT(strlen(field.get()), size);
    }
}

} // namespace
