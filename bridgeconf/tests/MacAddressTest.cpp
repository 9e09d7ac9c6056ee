// MAC address texts: what the Address Filters view accepts, and how it writes an address.
#include <gtest/gtest.h>

#include "MacAddress.h"

namespace {

// The name becomes part of the test's name, so it must be unique and made of letters and digits
// only.
struct ParseCase {
    const char* name;
    const char* text;
    bool valid;
};

class ParseMacAddressTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseMacAddressTest, AcceptsOnlySixTwoDigitGroupsJoinedByDashes) {
    BYTE octets[6] = {0};
    // Comparing with FALSE turns the BOOL into a bool, so any nonzero result counts as accepted.
    EXPECT_EQ(ParseMacAddress(GetParam().text, octets) != FALSE, GetParam().valid);
}

// Lengths of 16 and 18 enclose the valid 17. The blank and sign cases have the right length and
// would pass a strtol-like reading of " 1" or "+1", so they hold only if each character is checked
// as a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseMacAddressTest,
    ::testing::Values(ParseCase{"LowerCase", "01-80-c2-00-00-10", true}, ParseCase{"UpperCase", "00-00-0C-AB-CD-EF", true},
                      ParseCase{"SixteenCharacters", "01-80-c2-00-00-1", false},
                      ParseCase{"EighteenCharacters", "01-80-c2-00-00-100", false},
                      ParseCase{"Colons", "01:80:c2:00:00:10", false}, ParseCase{"NotHex", "01-80-c2-00-00-1g", false},
                      ParseCase{"LeadingBlank", "01-80-c2-00-00- 1", false},
                      ParseCase{"Sign", "01-80-c2-00-+1-10", false}, ParseCase{"Empty", "", false},
                      ParseCase{"DashMisplaced", "018-0c-200-00-10", false}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ParseMacAddress, GivesTheOctets) {
    BYTE octets[6] = {0};
    ASSERT_TRUE(ParseMacAddress("09-00-2B-01-00-fe", octets));
    const BYTE expected[6] = {0x09, 0x00, 0x2B, 0x01, 0x00, 0xFE};
    EXPECT_EQ(memcmp(octets, expected, 6), 0);
}

TEST(FormatMacAddress, WritesLowerCaseDigits) {
    const BYTE octets[6] = {0x01, 0x80, 0xC2, 0x00, 0x0A, 0xFF};
    // Must hold the 17 characters and the terminator.
    char text[kMacTextSize];
    FormatMacAddress(octets, text);
    // 0x0A has to keep its leading zero: "0a", not "a".
    EXPECT_STREQ(text, "01-80-c2-00-0a-ff");
}

} // namespace
