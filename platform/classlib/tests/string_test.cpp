// CString: the one-pointer layout, formatting, searching, trimming, comparison and concatenation.
#include <afx.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <string.h>

#include <string>

namespace {

// Checks the string class from its memory layout up to moving, with a fresh string in each test
// and no state shared between them. Searching and cutting run from tables, where the first field
// of a case becomes the test's name and the last is the expected answer. Several tests feed a
// string its own text or ask for awkward sizes, because those are the places where a buffer may be
// replaced while it is still being read.
TEST(CStringLayout, IsOnePointerToItsNulEndedText)
{
    CString s("ebrMultiPortAddress");
    const char* asPointer = *reinterpret_cast<const char* const*>(&s);
    EXPECT_STREQ("ebrMultiPortAddress", asPointer);
    EXPECT_EQ(static_cast<LPCTSTR>(s), asPointer);
    // The bookkeeping sits right before the text.
    const CStringData* header = reinterpret_cast<const CStringData*>(asPointer) - 1;
    // The length leaves out the ending null, and the allocated length may be larger than the text.
    EXPECT_EQ(19, header->nDataLength);
    EXPECT_GE(header->nAllocLength, 19);
}

TEST(CStringLayout, EmptyStringIsAnEmptyTextNotNull)
{
    CString s;
    const char* asPointer = *reinterpret_cast<const char* const*>(&s);
    ASSERT_NE(nullptr, asPointer);
    EXPECT_STREQ("", asPointer);
    s = "x";
    s.Empty();
    EXPECT_STREQ("", static_cast<LPCTSTR>(s));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringFormat, FormatsLikePrintf)
{
    CString s;
    s.Format("%02x-%02x-%02x-%02x-%02x-%02x", 0, 0x80, 0xc2, 0, 0, 0x10);
    EXPECT_STREQ("00-80-c2-00-00-10", s);
    s.Format("%s Switch Summary - slot:%d", "DErovaza 740EE", 3);
    EXPECT_STREQ("DErovaza 740EE Switch Summary - slot:3", s);
    s.Format("%lu frames/sec", 4294967295UL);
    EXPECT_STREQ("4294967295 frames/sec", s);
}

TEST(CStringFormat, MayFormatItsOwnTextIntoItself)
{
    CString s("abc");
    // Both arguments point into the buffer of s, so the result has to be complete before the old
    // text is overwritten or released.
    s.Format("[%s|%s]", static_cast<LPCTSTR>(s), static_cast<LPCTSTR>(s));
    EXPECT_STREQ("[abc|abc]", s);
}

TEST(CStringFormat, LongOutputIsNotCut)
{
    std::string big(5000, 'q');
    CString s;
    s.Format("<%s>", big.c_str());
    // 5000 characters and two brackets make 5002, which puts the closing bracket at index 5001.
    EXPECT_EQ(5002, s.GetLength());
    EXPECT_EQ('>', s[5001]);
}

struct FindCase {
    const char* name;
    const char* text;
    const char* sub;
    int start;
    int expected;
};

class CStringFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(CStringFind, AnswersTheFirstIndexAtOrAfterStart)
{
    const FindCase& c = GetParam();
    CString s(c.text);
    EXPECT_EQ(c.expected, s.Find(c.sub, c.start));
    // For a single character the overload taking a char must give the same index as the one taking
    // a text.
    if (strlen(c.sub) == 1) {
        EXPECT_EQ(c.expected, s.Find(c.sub[0], c.start));
    }
}

// Starting at 2 in "a,b,c" passes over the comma at 1 and finds the one at 3. A negative start
// finds nothing and is not moved up to 0, unlike the first position of Mid.
INSTANTIATE_TEST_SUITE_P(
    Cases, CStringFind,
    ::testing::Values(FindCase{"AtTheStart", "HW=A1 SW=V2.0", "HW=", 0, 0},
                      FindCase{"InTheMiddle", "Bridge, HW=A1 SW=V2.0", "SW=", 0, 14},
                      FindCase{"Missing", "Bridge SW=V2.0", "HW=", 0, -1},
                      FindCase{"FirstComma", "a,b,c", ",", 0, 1},
                      FindCase{"AfterStart", "a,b,c", ",", 2, 3},
                      FindCase{"StartPastTheEnd", "a,b,c", ",", 9, -1},
                      FindCase{"NegativeStart", "a,b,c", ",", -1, -1},
                      FindCase{"EmptyText", "", "x", 0, -1}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

struct CutCase {
    const char* name;
    int first;
    int count; // -1: Mid(first) without a count
    const char* expected;
};

class CStringMid : public ::testing::TestWithParam<CutCase> {};

TEST_P(CStringMid, ClipsToTheText)
{
    const CutCase& c = GetParam();
    CString s("sysDescr");
    CString cut = c.count < 0 ? s.Mid(c.first) : s.Mid(c.first, c.count);
    EXPECT_STREQ(c.expected, cut);
}

// A negative first position becomes 0 while the count stays whole, so -2 with 3 gives "sys" and
// not "s". From position 6 of eight characters only "cr" is left, whatever larger count is asked
// for.
INSTANTIATE_TEST_SUITE_P(Cases, CStringMid,
                         ::testing::Values(CutCase{"Inside", 3, 4, "Desc"}, CutCase{"ToTheEnd", 3, -1, "Descr"},
                                           CutCase{"CountPastTheEnd", 6, 10, "cr"},
                                           CutCase{"FirstPastTheEnd", 20, 2, ""},
                                           CutCase{"NegativeFirst", -2, 3, "sys"},
                                           CutCase{"NegativeCount", 2, -5, "sDescr"}),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(CStringCut, LeftAndRightClipToTheText)
{
    CString s("Bridge, HW=A1");
    EXPECT_STREQ("Bridge", s.Left(s.Find(',')));
    // -1 is also what Find answers for a missing text, so cutting at a separator that is not there
    // gives an empty string.
    EXPECT_STREQ("", s.Left(-1));
    EXPECT_STREQ("Bridge, HW=A1", s.Left(100));
    EXPECT_STREQ("A1", s.Right(2));
    EXPECT_STREQ("", s.Right(0));
}

TEST(CStringTrim, RemovesWhiteSpaceAtEitherEnd)
{
    CString s(" \t 08-00          | IP protocol \r\n");
    s.TrimLeft();
    EXPECT_STREQ("08-00          | IP protocol \r\n", s);
    s.TrimRight();
    EXPECT_STREQ("08-00          | IP protocol", s);
    // The stored length has to follow the trimming, not just the text.
    EXPECT_EQ(static_cast<int>(strlen(s)), s.GetLength());
    CString blanks("   ");
    blanks.TrimLeft();
    EXPECT_TRUE(blanks.IsEmpty());
}

TEST(CStringCompare, CompareNoCaseIgnoresLetterCaseOnly)
{
    CString s("00-00-0C-xx-xx");
    EXPECT_EQ(0, s.CompareNoCase("00-00-0c-XX-XX"));
    // The eighth character decides, c before d, even though the other text is shorter.
    EXPECT_LT(s.CompareNoCase("00-00-0d"), 0);
    EXPECT_NE(0, s.Compare("00-00-0c-xx-xx"));
}

TEST(CStringCompare, OperatorsCompareTheTexts)
{
    CString a("ENET"), b("SNAP");
    EXPECT_TRUE(a == "ENET");
    EXPECT_TRUE("ENET" == a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > "DSAP");
    EXPECT_TRUE(a <= CString("ENET"));
    EXPECT_TRUE(a >= "DSAP");
}

TEST(CStringConcat, JoinsStringsTextsAndCharacters)
{
    // Starting with a CString makes every + a string operation. Two plain operands such as "add" +
    // ' ' would be pointer arithmetic.
    CString s = CString("Failed to ") + "add" + ' ' + CString("filter");
    EXPECT_STREQ("Failed to add filter", s);
    s += " for ";
    s += CString("00-00-0c-11-22-33");
    s += '!';
    EXPECT_STREQ("Failed to add filter for 00-00-0c-11-22-33!", s);
    EXPECT_STREQ("xy", 'x' + CString("y"));
    EXPECT_STREQ("xy", "x" + CString("y"));
}

TEST(CStringConcat, AppendingItselfDoublesTheText)
{
    CString s("ab");
    // The source is the string's own buffer, which may move when it grows, so the old text must
    // stay readable until it has been copied.
    s += s;
    EXPECT_STREQ("abab", s);
    s = static_cast<LPCTSTR>(s) + 1; // assigning a part of its own text
    EXPECT_STREQ("bab", s);
}

TEST(CStringBuffer, GetBufferKeepsTheTextAndReleaseBufferSetsTheLength)
{
    CString s("abc");
    // Asks for room for at least 10 characters, so the eight written below fit with their null.
    char* p = s.GetBuffer(10);
    EXPECT_STREQ("abc", p);
    strcpy(p, "abcdefgh");
    // Without an argument the length is counted again up to the first null, which gives 8 here.
    // Until this call the stored length does not match the text.
    s.ReleaseBuffer();
    EXPECT_EQ(8, s.GetLength());
    s.GetBuffer(0)[2] = '\0';
    s.ReleaseBuffer();
    EXPECT_STREQ("ab", s);
    CString empty;
    empty.GetBuffer(0)[0] = '\0'; // even an empty string hands out a writable buffer
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CStringBuffer, AnImpossibleSizeThrowsTheMemoryException)
{
    CString s("abc");
    bool caught = false;
    try {
        // INT_MAX characters plus the ending null no longer fit an int, so the request has to fail
        // before the present buffer is touched.
        s.GetBuffer(INT_MAX);
    } catch (CMemoryException* e) {
        caught = true;
        // The exception is thrown by pointer and freed through its own Delete, which knows whether
        // the object was allocated.
        e->Delete();
    }
    EXPECT_TRUE(caught);
    EXPECT_STREQ("abc", s); // unchanged
}

TEST(CStringCase, UpperAndLower)
{
    CString s("Ab-Cd");
    s.MakeUpper();
    EXPECT_STREQ("AB-CD", s);
    s.MakeLower();
    EXPECT_STREQ("ab-cd", s);
}

TEST(CStringMove, LeavesTheSourceEmpty)
{
    CString a("text");
    // The cast to an rvalue reference selects the move constructor, as std::move would.
    CString b(static_cast<CString&&>(a));
    EXPECT_STREQ("text", b);
    EXPECT_TRUE(a.IsEmpty());
    a = static_cast<CString&&>(b);
    EXPECT_STREQ("text", a);
    // A moved-from string still holds a valid empty text and can be assigned again.
    EXPECT_STREQ("", b);
}

} // namespace
