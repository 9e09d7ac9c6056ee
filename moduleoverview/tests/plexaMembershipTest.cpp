// The ZODODuzoror's membership lists and logical-bridge communities, from tables of cases.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "plexaSummaryMgt.h"

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    size_t mapSize;
    uint32_t value;
    int result;
    std::vector<int> marked; // the numbers (from 1) whose entries hold the value afterwards
};

class MembershipList : public ::testing::TestWithParam<ParseCase> {};

// Every case asks for a clear first. A refused value leaves the 0xEE fill in place, which equals
// no value in the table, so the expected list is then empty.
TEST_P(MembershipList, MarksTheListedNumbers) {
    const ParseCase& c = GetParam();
    uint8_t buffer[80];
    memset(buffer, 0xEE, sizeof buffer); // the bytes past the map show any write beyond it
    EXPECT_EQ(plexaParseMembership(c.text, buffer, c.mapSize, c.value, true), c.result);
    // Numbers count from 1 and entries from 0, so number k is read at k - 1. A value of 0 is left
    // out because cleared entries hold it too.
    std::vector<int> marked;
    for (size_t k = 1; k <= c.mapSize; ++k)
        if (buffer[k - 1] == c.value && c.value != 0) marked.push_back(int(k));
    EXPECT_EQ(marked, c.marked);
    for (size_t i = c.mapSize; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0xEE) << "byte " << i;
}

// A number is stored only once a separator or the bracket ends it: "(1,2" marks 1, leaves 2
// pending and returns 0. A range is cut at the map size, so "(30-45)" in 36 entries marks 30 to
// 36.
const ParseCase kParseCases[] = {
    {"SingleAndRange", "(1,3-5)", 64, 1, 1, {1, 3, 4, 5}},
    {"EmptyList", "()", 64, 1, 1, {}},
    {"TwoDigitNumbers", "(9,10,37)", 64, 1, 1, {9, 10, 37}},
    {"RangeOfTwoDigits", "(17-19)", 36, 40, 1, {17, 18, 19}},
    {"SeparatorsAreSkipped", "(*1+,/2.)", 64, 1, 1, {1, 2}},
    {"ZeroAppliesNothing", "(0,2)", 64, 1, 1, {2}},
    {"BackwardRangeMarksNothing", "(5-3)", 64, 1, 1, {}},
    {"NoClosingBracketLeavesThePendingNumber", "(1,2", 64, 1, 0, {1}},
    {"NumbersPastTheMapAreIgnored", "(5,12,99)", 8, 1, 1, {5}},
    {"RangePastTheMapStopsAtItsEnd", "(30-45)", 36, 1, 1, {30, 31, 32, 33, 34, 35, 36}},
    {"ValueTwoIsRefused", "(1)", 64, 2, 0, {}},
    {"GroupValueTaken", "(3)", 36, 64, 1, {3}},
};

// The case name becomes part of the test name, so it must be unique in its table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MembershipList, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Value 0 without a clear removes just the listed number. The second call lists nothing, so only
// the clear can explain the zeros.
TEST(MembershipListClear, ClearsTheWholeMapOnlyWhenAsked) {
    uint8_t map[64];
    memset(map, 1, sizeof map);
    plexaParseMembership("(2)", map, sizeof map, 0, false);
    EXPECT_EQ(map[1], 0);
    EXPECT_EQ(map[63], 1) << "no clear";
    plexaParseMembership("()", map, sizeof map, 1, true);
    for (uint8_t b : map) ASSERT_EQ(b, 0) << "the group rows 37-64 are cleared too";
}

// The value is checked before the clear, so the old entries survive. A result of 0 alone does not
// prove this, since an unclosed list also returns 0 after marking entries.
TEST(MembershipListClear, RefusedValueLeavesTheMapAlone) {
    uint8_t map[8];
    memset(map, 7, sizeof map);
    EXPECT_EQ(plexaParseMembership("(1)", map, sizeof map, 5, true), 0);
    for (uint8_t b : map) EXPECT_EQ(b, 7);
}

struct DomainCase {
    const char* name;
    const char* community;
    uint32_t domain;
};

class DomainOfCommunity : public ::testing::TestWithParam<DomainCase> {};

TEST_P(DomainOfCommunity, ReadsTheDigitAfterTheSuffix) {
    EXPECT_EQ(plexaDomainFromCommunity(GetParam().community), GetParam().domain);
}

// Only digits 1 to 8 name a domain. Everything else gives 1, so a result of 1 does not show that a
// suffix was present.
const DomainCase kDomainCases[] = {
    {"NoSuffix", "public", 1},     {"Three", "public:LBD3", 3}, {"Eight", "public:LBD8", 8},
    {"NineIsNoDomain", "public:LBD9", 1}, {"ZeroIsNoDomain", "public:LBD0", 1}, {"NoDigit", "public:LBD", 1},
    {"Null", nullptr, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, DomainOfCommunity, ::testing::ValuesIn(kDomainCases),
                         [](const ::testing::TestParamInfo<DomainCase>& info) { return std::string(info.param.name); });

struct CommunityCase {
    const char* name;
    const char* community;
    uint32_t domain;
    bool fits;
    const char* expected;
};

class CommunityOfDomain : public ::testing::TestWithParam<CommunityCase> {};

TEST_P(CommunityOfDomain, AppendsOrReplacesTheSuffix) {
    const CommunityCase& c = GetParam();
    // Room for 33 characters and the terminator. The suffix takes 5, so 28 characters fit (28 + 5
    // = 33) and 29 do not. The preset text shows that a refusal writes nothing.
    char out[34] = "unchanged";
    EXPECT_EQ(plexaDomainCommunity(c.community, c.domain, out, sizeof out), c.fits);
    EXPECT_STREQ(out, c.fits ? c.expected : "unchanged");
}

const CommunityCase kCommunityCases[] = {
    {"Appends", "public", 2, true, "public:LBD2"},
    {"ReplacesTheOldSuffix", "public:LBD3", 5, true, "public:LBD5"},
    {"KeepsOtherColons", "a:b", 1, true, "a:b:LBD1"},
    {"ThirtyThreeCharactersFit", "abcdefghijklmnopqrstuvwxyz12", 4, true, "abcdefghijklmnopqrstuvwxyz12:LBD4"},
    {"LongerIsRefused", "abcdefghijklmnopqrstuvwxyz123", 4, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommunityOfDomain, ::testing::ValuesIn(kCommunityCases),
                         [](const ::testing::TestParamInfo<CommunityCase>& info) { return std::string(info.param.name); });

} // namespace
