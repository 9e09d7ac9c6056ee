// CDataElement::Format: the diagnostic line by type and code.
#include "DataElement.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <string>

namespace {

// One row of the table: build is a plain function pointer, so its lambdas can capture nothing and
// work only on the element passed in.
struct FormatCase {
    const char* name;
    void (*build)(CDataElement& element);
    std::string expected;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, WritesTheTabbedLine)
{
    CDataElement element;
    element.SetName("v");
    // A default element is NEW; the shared prefix expects UNMODIFIED.
    element.SetChangeState(CVC_UNMODIFIED);
    // Runs after the defaults are set, so a case can replace the name and the codes through Set.
    GetParam().build(element);
    CString line;
    element.Format(line);
    EXPECT_EQ(std::string(line), GetParam().expected);
}

// The columns between type and value, with the tabs on both sides. Access and status are the
// element's defaults, so cases that change any of these columns spell out the whole line.
const std::string kPrefix = "\tv\tUNMODIFIED\tR/W\tVALID\t";

INSTANTIATE_TEST_SUITE_P(
    DataElement, FormatTest,
    ::testing::Values(
        FormatCase{"Uint16", [](CDataElement& e) { e.SetUInt16(65535); }, "UINT16" + kPrefix + "65535"},
        FormatCase{"Uint32", [](CDataElement& e) { e.SetUInt32(4000000); }, "UINT32" + kPrefix + "4000000"},
        FormatCase{"Double", [](CDataElement& e) { e.SetDouble(1.5); }, "DOUBLE" + kPrefix + "1.500000"},
        FormatCase{"TextCutAt127", [](CDataElement& e) { e.SetString(std::string(200, 'x').c_str()); },
                   "STRPTR" + kPrefix + std::string(127, 'x')},
        FormatCase{"OctetsPrintablesThenBlanks",
                   [](CDataElement& e) {
                       // 7 is not printable and shows as a dot. The three characters are then
                       // padded with 124 blanks to the full width of 127.
                       const BYTE bytes[] = {'A', 'B', 7};
                       BYTE* value = CDataElement::MakeOctetValue(3, bytes);
                       e.SetOctets(value);
                       // SetOctets made its own copy, so the block is still this case's to free.
                       delete[] value;
                   },
                   "OCTPTR" + kPrefix + "AB." + std::string(124, ' ')},
        FormatCase{"OctetsCutAt127",
                   [](CDataElement& e) {
                       // Three bytes more than the 127 shown, so the text is cut and no blanks
                       // follow.
                       std::string bytes(130, 'z');
                       BYTE* value = CDataElement::MakeOctetValue(130, bytes.data());
                       e.SetOctets(value);
                       delete[] value;
                   },
                   "OCTPTR" + kPrefix + std::string(127, 'z')},
        FormatCase{"Pointer", [](CDataElement& e) { e.SetPointer(reinterpret_cast<void*>(0x1234)); },
                   "POINTER" + kPrefix + "0x1234"},
        FormatCase{"ArrayName",
                   [](CDataElement& e) {
                       // The negative second number checks that both are printed as signed.
                       const int pair[2] = {3, -1};
                       e.SetValue(CVT_ARRAYNAME, pair);
                   },
                   "ARRAYNAME" + kPrefix + "Array(3, -1)"},
        FormatCase{"UnknownType", [](CDataElement& e) { e.SetType(12); },
                   "Invalid element data type." + kPrefix + "<UNKNOWN>"},
        FormatCase{"TypedButWithoutValue", [](CDataElement& e) { e.SetType(CVT_UINT32); },
                   "UINT32" + kPrefix + "<UNKNOWN>"},
        FormatCase{"NamesOfTheCodes",
                   [](CDataElement& e) {
                       // Name, state, access and status all leave their defaults here, so each
                       // must come from its own field.
                       DWORD v = 1;
                       e.Set(CVT_UINT32, &v, "ebrMultiPortStatus", CVC_DELETED, CVA_WO, CVE_UNREADABLE);
                   },
                   "UINT32\tebrMultiPortStatus\tDELETED\tW/O\tUNREADABLE\t1"},
        FormatCase{"MoreNamesOfTheCodes",
                   [](CDataElement& e) {
                       DWORD v = 1;
                       e.Set(CVT_UINT32, &v, "x", CVC_NEW, CVA_RO, CVE_DISABLED);
                   },
                   "UINT32\tx\tNEW\tR/O\tDISABLED\t1"},
        FormatCase{"FailedChanged",
                   [](CDataElement& e) {
                       e.Set(CVT_STRPTR, "Delete all failed.", "error0", CVC_CHANGED, CVA_RW, CVE_FAILED);
                   },
                   "STRPTR\terror0\tCHANGED\tR/W\tFAILED\tDelete all failed."}),
    [](const auto& info) { return std::string(info.param.name); });

// The time zone of the process, set for one test.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // Null means the variable was not set at all, which differs from set but empty; the
        // destructor has to restore the right one.
        const char* old = getenv("TZ");
        m_hadOld = old != nullptr;
        // The text is copied before setenv, which may invalidate the pointer from getenv.
        if (m_hadOld)
            m_old = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new zone for its local time conversions.
        tzset();
    }
    // Restores the zone when the scope ends, even when an assertion returns early, so later tests
    // see the zone they started with.
    ~ScopedTimeZone()
    {
        if (m_hadOld)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadOld = false;
    std::string m_old;
};

TEST(DataElementFormat, TimeIsTheLocalTimeTextWithoutNewline)
{
    ScopedTimeZone zone("EST5"); // five hours west of UTC, no summer time
    CDataElement element;
    element.SetName("sysUpTime");
    element.SetChangeState(CVC_UNMODIFIED);
    // 369 days and 12 hours: 369 * 86400 + 43200. Days 365 to 369 fall in January 1971, and five
    // hours less than noon gives 07:00.
    element.SetTime(31924800); // 1971-01-05 12:00:00 UTC
    CString line;
    element.Format(line);
    // The day is padded with a blank to two places, and the newline that ends the C library's time
    // text must be gone.
    EXPECT_EQ(std::string(line), "TIME\tsysUpTime\tUNMODIFIED\tR/W\tVALID\tTue Jan  5 07:00:00 1971");
}

} // namespace
