// The declared-type check: a value whose syntax does not fit its object's declared type arrives in error.
#include "fixture.h"

#include <hostapi/skmgmt.h>

namespace skmgmt_test {
namespace {

// One object of each syntax the agent answers.
const char kData[] = R"(anInteger.0 = INTEGER: -2147483648
aCounter.0 = Counter32: 4294967295
aGauge.0 = Gauge32: 7
aTicks.0 = Timeticks: (100) 0:00:01.00
aString.0 = STRING: text
anAddress.0 = IpAddress: 10.0.0.1
anOid.0 = OID: .1.3.6.1
)";

// The order is shared: index j picks the object here, its flag in Case::fits and its entry in the
// response. A new object needs a line in kData, a new kCount and a flag in each case.
const char* const kObjects[] = {"anInteger", "aCounter", "aGauge", "aTicks", "aString", "anAddress", "anOid"};
constexpr uint32_t kCount = 7;

struct Case {
    uint32_t declared;
    bool fits[kCount]; // per object of kObjects
};

class DeclaredTypes : public HostTest, public ::testing::WithParamInterface<Case> {};

// Each case declares all seven objects with one type, so a single read sets that type against each
// syntax.
TEST_P(DeclaredTypes, ValuesOfAnotherSyntaxArriveInError) {
    useAgent(kData);
    const Case& c = GetParam();
    // The extra entry holds the CVD_END row that closes the table.
    CV_GROUPDEF table[kCount + 1];
    for (uint32_t j = 0; j < kCount; ++j) table[j] = {0, j + 1, kObjects[j], c.declared, 4};
    table[kCount] = {0, 0, nullptr, CVD_END, 0};
    HCV_GROUP g = nullptr;
    ASSERT_EQ(mgmtDefineGroup(&g, table, CVG_SCALAR, nullptr), 0);
    int calls = 0;
    GetFn fn = [&](CV_DATABLOCK*, CV_RESPONSE* r) {
        ++calls;
        for (uint32_t j = 0; j < kCount; ++j) {
            SCOPED_TRACE(kObjects[j]);
            if (c.fits[j]) {
                EXPECT_EQ(r->errors[j], 0u);
                EXPECT_NE(r->values[j].syntax, 0u);
            } else {
                // A value that does not fit is also emptied: its syntax is 0 and its octets
                // pointer null, so the callback cannot mistake it for data.
                EXPECT_EQ(r->errors[j], 7u); // wrongType
                EXPECT_EQ(r->values[j].syntax, 0u);
                EXPECT_EQ(r->values[j].octets, nullptr);
            }
        }
        // Each flag clears one of the two booleans: a fit clears none, a misfit clears all. For
        // CVD_STRING the first four flags clear all and the fifth clears none, so CVK_SOMEVALID is
        // expected; seven fits leave all set and give CVK_ALLVALID.
        bool all = true, none = true;
        for (bool f : c.fits) (f ? none : all) = false;
        EXPECT_EQ(r->flags & CVR_KINDMASK, all ? CVK_ALLVALID : none ? CVK_NONEVALID : CVK_SOMEVALID);
        return 0;
    };
    // A type mismatch is reported per value, so the request itself still returns 0.
    ASSERT_EQ(ireqw(block, g, onGet, &fn, nullptr, 1), 0);
    // The expectations inside the callback count only if it ran, so exactly one call is required.
    EXPECT_EQ(calls, 1);
}

//                                       int    ctr    gauge  ticks  string addr   oid
INSTANTIATE_TEST_SUITE_P(Table, DeclaredTypes, ::testing::Values(
    Case{CVD_INTEGER,            {true,  true,  true,  true,  false, false, false}},
    Case{CVD_ENUM,               {true,  true,  true,  true,  false, false, false}},
    Case{CVD_ENUM | 0x40000,     {true,  true,  true,  true,  false, false, false}}, // flags ignored
    Case{CVD_STRING,             {false, false, false, false, true,  false, false}},
    Case{CVD_OCTETS,             {false, false, false, false, true,  true,  true}},
    Case{CVD_OCTETS | 0x40000,   {false, false, false, false, true,  true,  true}},
    Case{9,                      {true,  true,  true,  true,  true,  true,  true}})); // not a decoded type

// A name group has no table: every value arrives as the agent sent it.
TEST_F(HostTest, NameGroupValuesArriveAsSent) {
    useAgent(kData);
    HCV_GROUP g = defineNames({"anInteger", "aString", "anOid"}, CVG_SCALAR);
    GetFn fn = [&](CV_DATABLOCK*, CV_RESPONSE* r) {
        for (uint32_t j = 0; j < 3; ++j) EXPECT_EQ(r->errors[j], 0u);
        EXPECT_EQ(r->values[0].syntax, uint32_t(CVV_INTEGER));
        EXPECT_EQ(r->values[1].syntax, uint32_t(CVV_OCTETS));
        EXPECT_EQ(r->values[2].syntax, uint32_t(CVV_OID));
        return 0;
    };
    ASSERT_EQ(ireqw(block, g, onGet, &fn, nullptr, 1), 0);
}

// Rows: only the offending values of a row are marked, the rest of the row stays valid.
TEST_F(HostTest, RowsMarkOnlyTheOffendingValues) {
    // Only ifType is wrong: it arrives as an OID where the table declares CVD_ENUM.
    useAgent("ifIndex.1 = INTEGER: 1\nifIndex.2 = INTEGER: 2\nifDescr.1 = STRING: one\nifDescr.2 = STRING: two\n"
             "ifType.1 = OID: .1.3\nifType.2 = OID: .1.3\n");
    // Each row's first number is the previous row's first plus its last: 0 + 4 = 4 for ifDescr, 4
    // + 8 = 12 for ifType.
    const CV_GROUPDEF table[] = {{0, 1, "ifIndex", CVD_INTEGER, 4}, {4, 2, "ifDescr", CVD_STRING, 8},
                                 {12, 3, "ifType", CVD_ENUM, 4}, {0, 0, nullptr, CVD_END, 0}};
    HCV_GROUP g = nullptr;
    ASSERT_EQ(mgmtDefineGroup(&g, table, CVG_ROWS, nullptr), 0);
    GetFn fn = [&](CV_DATABLOCK*, CV_RESPONSE* r) {
        EXPECT_EQ(r->rowCount, 2u);
        for (uint32_t i = 0; i < 2; ++i) {
            // Errors lie row by row with three columns each, so ifType of the second row is at 1 *
            // 3 + 2 = 5.
            EXPECT_EQ(r->errors[i * 3 + 0], 0u);
            EXPECT_EQ(r->errors[i * 3 + 1], 0u);
            EXPECT_EQ(r->errors[i * 3 + 2], 7u);
        }
        // Four of the six values are valid, hence neither all nor none.
        EXPECT_EQ(r->flags & CVR_KINDMASK, CVK_SOMEVALID);
        return 0;
    };
    ASSERT_EQ(ireqw(block, g, onGet, &fn, reinterpret_cast<const void*>(1), 2), 0);
}

} // namespace
} // namespace skmgmt_test
