// The protocol description tables and the value-text rules: tables of cases.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "ProtocolTables.h"

namespace {

struct TableCase {
    const char* name;
    int kind;
    // Leaves out the empty closing row, which must sit at this index.
    int rows;
    const char* first;
};

class DescriptionTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(DescriptionTable, HasItsRowsInAscendingOrderEachInTheRowLayout) {
    const TableCase& c = GetParam();
    // Starts at a value no table has, so a count that was never written fails the comparison.
    int rows = -1;
    const char* const* table = ProtocolTable(c.kind, &rows);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(rows, c.rows);
    EXPECT_STREQ(table[0], c.first);
    EXPECT_STREQ(table[rows], ""); // the closing row the count leaves out
    for (int r = 0; r < rows; ++r) {
        std::string row = table[r];
        EXPECT_LE(row.size(), 70u) << row;
        // Must stop the test before the substr calls below, as substr(16, 2) throws on a row
        // shorter than 16 characters.
        ASSERT_GE(row.size(), 18u) << row;
        EXPECT_EQ(row[0], ' ') << row;
        EXPECT_EQ(row.substr(16, 2), "| ") << row;
        // The value field: the value, left-aligned in 15 characters.
        std::string field = row.substr(1, 15);
        std::string value = field.substr(0, field.find(' '));
        // Two digits per octet plus the dashes between: DSAP "42" is 2 characters, ENET "08-00" is
        // 5 and SNAP "00-00-0C-xx-xx" is 14.
        EXPECT_EQ(value.size(), size_t(c.kind == kProtocolDsap ? 2 : c.kind == kProtocolEnet ? 5 : 14)) << row;
        // Only blanks may follow the value, so a second word in the field fails here.
        EXPECT_EQ(field.find_first_not_of(' ', value.size()), std::string::npos) << row;
        if (r > 0) {
            // Strictly less, so a duplicate value fails too. The order is that of the characters:
            // lower-case x sorts after the hex digits, which puts an organisation's xx row behind
            // any full identifier with the same first three octets.
            EXPECT_LT(std::string(table[r - 1]).substr(1, 15), field) << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, DescriptionTable,
                         ::testing::Values(TableCase{"Enet", kProtocolEnet, 234, " 06-00          | Xerox: XNS"},
                                           TableCase{"Dsap", kProtocolDsap, 11, " 00             | Null LSAP"},
                                           TableCase{"Snap", kProtocolSnap, 131, " 00-00-00-00-00 | "}),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(DescriptionTables, QuoteTheRowsTheOperatorKnows) {
    // Compares whole rows, padding included, so a changed column position fails as much as a
    // changed description.
    auto has = [](int kind, const char* row) {
        int rows = 0;
        const char* const* table = ProtocolTable(kind, &rows);
        for (int r = 0; r < rows; ++r)
            if (strcmp(table[r], row) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has(kProtocolEnet, " 08-06          | Address resolution protocol (ARPAnet)"));
    EXPECT_TRUE(has(kProtocolEnet, " 81-4C          | SNMP"));
    EXPECT_TRUE(has(kProtocolEnet, " 81-37          | Novell: IPX"));
    EXPECT_TRUE(has(kProtocolEnet, " 80-35          | Reverse ARP (Stanford University)"));
    EXPECT_TRUE(has(kProtocolDsap, " 42             | Bridge spanning tree"));
    EXPECT_TRUE(has(kProtocolDsap, " FF             | Global LSAP"));
    EXPECT_TRUE(has(kProtocolSnap, " 00-00-0C-xx-xx | Cisco"));
    EXPECT_TRUE(has(kProtocolSnap, " 00-80-C2-xx-xx | IEEE project 802: for use in international standards"));
}

TEST(DescriptionTables, KindOutsideOneToThreeHasNoTable) {
    // The preset -1 shows that an unknown kind sets the count to 0 as well as returning null; a
    // caller's loop over the rows then runs zero times.
    int rows = -1;
    EXPECT_EQ(ProtocolTable(0, &rows), nullptr);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(ProtocolTable(4, &rows), nullptr);
    EXPECT_EQ(ProtocolValueLength(0), 0);
    EXPECT_EQ(ProtocolValueLength(4), 0);
}

TEST(KindTexts, NameTheThreeKindsAndMarkAnyOther) {
    EXPECT_STREQ(ProtocolKindText(1), "ENET");
    EXPECT_STREQ(ProtocolKindText(2), "DSAP");
    EXPECT_STREQ(ProtocolKindText(3), "SNAP");
    EXPECT_STREQ(ProtocolKindText(0), "????");
    EXPECT_STREQ(ProtocolKindText(7), "????");
    // The two functions differ for kind 0: the name is "None", while the text treats it like any
    // unknown kind.
    EXPECT_STREQ(ProtocolKindName(0), "None");
    EXPECT_STREQ(ProtocolKindName(4), "????");
}

// ---------------------------------------------------------------------------------------------------

struct TextCase {
    const char* name;
    int kind;
    // Room for the longest value, SNAP's five octets. Shorter initialisers leave the rest zero,
    // and the DSAP case with five FF octets shows that just the first one counts for that kind.
    BYTE octets[5];
    const char* text;
};

class ValueText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueText, IsTheRowThatHoldsTheValueElseTheValue) {
    const TextCase& c = GetParam();
    char text[kProtocolTextSize];
    // Filled with non-zero characters so the function has to write its own terminator; the kinds
    // without a table must still store an empty string.
    memset(text, 'x', sizeof text);
    FormatProtocolValueText(c.kind, c.octets, text);
    EXPECT_STREQ(text, c.text);
}

// A match gives the whole row with its leading blank, a miss the bare value without one. A SNAP
// row ending in xx-xx matches on its first three octets and shows the real last two: 00 00 0C 12
// 34 finds " 00-00-0C-xx-xx | Cisco" and reads " 00-00-0C-12-34 | Cisco".
INSTANTIATE_TEST_SUITE_P(
    Values, ValueText,
    ::testing::Values(
        TextCase{"EnetInTable", 1, {0x08, 0x00}, " 08-00          | IP protocol (ARPAnet)"},
        TextCase{"EnetNotInTable", 1, {0x12, 0x34}, "12-34"},
        TextCase{"DsapInTable", 2, {0xFF}, " FF             | Global LSAP"},
        TextCase{"DsapAbsentReadsAllOnes", 2, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, " FF             | Global LSAP"},
        TextCase{"SnapWholeIdentifier", 3, {0x00, 0x00, 0x00, 0x00, 0x00}, " 00-00-00-00-00 | "},
        TextCase{"SnapOfAnOrganisation", 3, {0x00, 0x00, 0x0C, 0x12, 0x34}, " 00-00-0C-12-34 | Cisco"},
        TextCase{"SnapLongestRow", 3, {0x00, 0x80, 0xC2, 0x00, 0x07},
                 " 00-80-C2-00-07 | IEEE project 802: for use in international standards"},
        TextCase{"SnapNotInTable", 3, {0x12, 0x34, 0x56, 0x78, 0x9A}, "12-34-56-78-9A"},
        TextCase{"KindNone", 0, {0x08, 0x00}, ""},
        TextCase{"KindUnknown", 5, {0x08, 0x00}, ""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------

struct CheckCase {
    const char* name;
    int kind;
    const char* text;
    bool valid;
    // Compared only for valid texts, and only as many octets as the kind has.
    BYTE octets[5];
};

class ValueCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ValueCheck, AcceptsTwoDigitGroupsJoinedByDashesAndParsesThem) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(IsValidProtocolValue(c.kind, c.text) != FALSE, c.valid);
    // The parsed form is a WORD holding the octet count, followed by the octets: "81-4c" gives 2,
    // then 81 4C.
    BYTE out[2 + kProtocolValueMax];
    memset(out, 0xEE, sizeof out);
    // The check and the parser must agree on each text, so a value accepted in the grid can't fail
    // to parse later.
    ASSERT_EQ(ParseProtocolValue(c.kind, c.text, out) != FALSE, c.valid);
    if (!c.valid) return;
    WORD length = 0;
    // Copied out because a BYTE array need not be aligned for a WORD.
    memcpy(&length, out, sizeof length);
    ASSERT_EQ(length, ProtocolValueLength(c.kind));
    EXPECT_EQ(memcmp(out + 2, c.octets, length), 0);
}

// Blanks and tabs before the value are skipped, and either letter case is accepted. Once the last
// group is complete the rest is ignored unless it starts with a digit: "08-00-12" is 08 00, but
// "08-0012" is refused. That lets a whole table row serve as input, except an organisation row,
// whose xx groups are not hex digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValueCheck,
    ::testing::Values(CheckCase{"WholeEnetRow", 1, " 08-00          | IP protocol (ARPAnet)", true, {0x08, 0x00}},
                      CheckCase{"BareEnet", 1, "81-4c", true, {0x81, 0x4C}},
                      CheckCase{"EnetTooShort", 1, "8-00", false, {}},
                      CheckCase{"EnetColon", 1, "08:00", false, {}},
                      CheckCase{"EnetSignInGroup", 1, "+8-00", false, {}},
                      CheckCase{"EnetOneDigitGroup", 1, "08-0 ", false, {}},
                      CheckCase{"DsapRow", 2, " 42             | Bridge spanning tree", true, {0x42}},
                      CheckCase{"DsapNotHex", 2, "4G", false, {}},
                      // A group is exactly two digits; after the last one, only a digit is not ignored.
                      CheckCase{"EnetThreeDigitLastGroup", 1, "08-0012", false, {}},
                      CheckCase{"EnetThreeDigitFirstGroup", 1, "080-00", false, {}},
                      CheckCase{"DsapThreeDigits", 2, "420", false, {}},
                      CheckCase{"SnapThreeDigitLastGroup", 3, "00-00-0C-12-345", false, {}},
                      CheckCase{"SnapThreeDigitMiddleGroup", 3, "00-00-0C1-2-34", false, {}},
                      CheckCase{"DsapThenText", 2, "42x", true, {0x42}},
                      CheckCase{"EnetThenAnotherGroup", 1, "08-00-12", true, {0x08, 0x00}},
                      CheckCase{"SnapWithTabs", 3, "\t 00-00-0C-12-34", true, {0x00, 0x00, 0x0C, 0x12, 0x34}},
                      CheckCase{"SnapOrganisationRow", 3, " 00-00-0C-xx-xx | Cisco", false, {}},
                      CheckCase{"SnapThirteen", 3, "00-00-0C-12-3", false, {}},
                      CheckCase{"Empty", 1, "", false, {}},
                      CheckCase{"KindNone", 0, "08-00", false, {}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

} // namespace
