// Decoders: values into the record, rows and cells, bounded by every field's maximum size.
#include "fixture.h"

#include <hostapi/skmgmt.h>

#include <cstring>

namespace skmgmt_test {
namespace {

// Most values are deliberately too large for their fields: a long name for 8 bytes, 300 for one
// byte, ten octets for eight, a long identifier for four numbers. sysLocation is absent, and the
// second address has no status, which gives the error cases.
const char kData[] = R"(sysName.0 = STRING: a-name-much-longer-than-its-field
sysDescr.0 = STRING: short
dot1dBaseNumPorts.0 = INTEGER: 36
ebrMgmtHeardPort.0 = INTEGER: 300
dot1dStpDesignatedRoot.0 = Hex-STRING: 80 00 00 00 0C 00 01 00 FF FF
ifMauType.1.1 = OID: .1.3.6.1.2.1.26.4.16.1.2.3.4.5.6.7
ebrIfEthPhysicalMediumType.1 = INTEGER: 9
ebrMultiPortAddress.0.0.12.0.1.0.0 = Hex-STRING: 00 00 0C 00 01 00
ebrMultiPortStatus.0.0.12.0.1.0.0 = INTEGER: 3
ebrMultiPortAddress.0.0.12.0.2.0.0 = Hex-STRING: 00 00 0C 00 02 00
ebrMultiPortAddress.0.0.12.0.3.0.0 = Hex-STRING: 00 00 0C 00 03 00
ebrMultiPortStatus.0.0.12.0.3.0.0 = INTEGER: 4
)";

// A record with a guard after every field, so that a write past a field shows.
struct Record {
    char sysName[8];
    uint8_t guard1[4];
    uint32_t ports;
    // A four-byte write here would spill into guard2, which is why a one-byte integer is followed
    // by three guard bytes.
    uint8_t heard; // one-byte integer
    uint8_t guard2[3];
    uint8_t root[8];
    uint8_t guard3[4];
    uint32_t mau[4];
    uint8_t guard4[4];
    uint32_t medium;
    char missing[4];
};

// Each row gives the offset in the record, the item number, the object, its type and the maximum
// size in bytes. Item n marks cells[n - 1], so sysLocation, item 5, marks cells[4]. The row with
// the null name ends the table.
const CV_GROUPDEF kScalars[] = {
    {offsetof(Record, sysName), 1, "sysName", CVD_STRING, 8},
    {offsetof(Record, ports), 2, "dot1dBaseNumPorts", CVD_INTEGER, 4},
    {offsetof(Record, heard), 3, "ebrMgmtHeardPort", CVD_INTEGER, 1},
    {offsetof(Record, root), 4, "dot1dStpDesignatedRoot", CVD_OCTETS, 8},
    {offsetof(Record, missing), 5, "sysLocation", CVD_STRING, 4},
    {0, 0, nullptr, CVD_END, 0},
};

// The 16 bytes of ifMauType hold four identifier numbers of four bytes each.
const CV_GROUPDEF kMau[] = {
    {offsetof(Record, mau), 1, "ifMauType", CVD_OCTETS, 16},
    {offsetof(Record, medium), 2, "ebrIfEthPhysicalMediumType", 0x40003, 4},
    {0, 0, nullptr, CVD_END, 0},
};

struct WalkRow {
    uint8_t address[6];
    uint8_t guard[2];
    uint32_t status;
};

// The status has a maximum of 0, yet all four bytes are written: rows[0].status starts as
// 0xEEEEEEEE and must end as exactly 3.
const CV_GROUPDEF kWalk[] = {
    {offsetof(WalkRow, address), 1, "ebrMultiPortAddress", CVD_OCTETS, 6},
    {offsetof(WalkRow, status), 2, "ebrMultiPortStatus", CVD_INTEGER, 0},
    {0, 0, nullptr, CVD_END, 0},
};

class Decoders : public HostTest {
protected:
    // useAgent opens the block, so it has to run before the block's pointers are set. The record
    // is filled with 0xEE so that untouched bytes can be told from decoded zeros. Record and cells
    // belong to the test, not to the host's allocations.
    void SetUp() override {
        HostTest::SetUp();
        useAgent(kData);
        std::memset(&record, 0xEE, sizeof record);
        std::memset(cells, 0, sizeof cells);
        block->curRecord = &record;
        block->cells = cells;
    }

    HCV_GROUP define(const CV_GROUPDEF* table, uint32_t kind) {
        HCV_GROUP g = nullptr;
        EXPECT_EQ(mgmtDefineGroup(&g, table, kind, nullptr), 0);
        return g;
    }

    Record record;
    CV_ITEMCELL cells[8];
};

TEST_F(Decoders, ScalarsAreBoundedByTheirFieldsAndMarkTheirCells) {
    // Starts in a state other than 0, so the later check proves that decoding cleared it rather
    // than that it was never touched.
    cells[0].status = CVI_FRESH;
    HCV_GROUP g = define(kScalars, CVG_SCALAR);
    int decoded = -1;
    // The decoder has to run inside the callback, because a response is valid only while it is
    // being delivered. Capturing locals works because ireqw waits: the callback has run by the
    // time it returns.
    GetFn fn = [&](CV_DATABLOCK* b, CV_RESPONSE* r) {
        decoded = mgmtDecodeScalars(b, r);
        return 0;
    };
    ASSERT_EQ(ireqw(block, g, onGet, &fn, nullptr, 1), 0);
    EXPECT_EQ(decoded, 0);
    // Seven characters and the ending NUL fill the 8 bytes exactly.
    EXPECT_STREQ(record.sysName, "a-name-"); // NUL-ended within 8
    EXPECT_EQ(record.ports, 36u);
    // 300 is 0x12C, so the low byte 0x2C, or 44, is stored.
    EXPECT_EQ(record.heard, uint8_t(300 & 0xFF)); // one byte where the maximum is 1
    const uint8_t root[8] = {0x80, 0, 0, 0, 0x0C, 0, 1, 0};
    EXPECT_EQ(std::memcmp(record.root, root, 8), 0); // cut at 8 of 10 octets
    for (uint8_t g1 : record.guard1) EXPECT_EQ(g1, 0xEE);
    for (uint8_t g2 : record.guard2) EXPECT_EQ(g2, 0xEE);
    for (uint8_t g3 : record.guard3) EXPECT_EQ(g3, 0xEE);
    EXPECT_EQ(uint8_t(record.missing[0]), 0xEE); // an error leaves the field alone
    EXPECT_EQ(cells[0].status, 0u);
    EXPECT_EQ(cells[1].status, 0u);
    EXPECT_EQ(cells[4].status, CVI_UNAVAILABLE);
    for (const CV_ITEMCELL& c : cells) EXPECT_EQ(c.status & CVI_HOSTBIT, 0u);
}

TEST_F(Decoders, ObjectIdentifiersAreCutAtTheFieldAndTypeFlagsIgnored) {
    HCV_GROUP g = define(kMau, CVG_WALK);
    // A walk returns the instance after its start. Starting at 1.0 makes 1.1, the only ifMauType
    // row in the data, the first one found.
    CV_INSTANCE start{};
    start.count = 2;
    start.subIds[0] = 1;
    start.subIds[1] = 0;
    GetFn fn = [&](CV_DATABLOCK* b, CV_RESPONSE* r) {
        r->rowDestination = &record; // the row's offsets are the record's
        EXPECT_EQ(mgmtDecodeRow(b, r), 0);
        return 0;
    };
    // The walk reads ebrIfEthPhysicalMediumType at ifMauType's index {1, 1}, which it lacks; rows read it.
    ASSERT_EQ(ireqw(block, g, onGet, &fn, &start, 1), 0);
    const uint32_t mau[4] = {1, 3, 6, 1};
    EXPECT_EQ(std::memcmp(record.mau, mau, sizeof mau), 0);
    for (uint8_t g4 : record.guard4) EXPECT_EQ(g4, 0xEE);

    // The offset is 0 because the destination is a lone integer rather than a Record.
    const CV_GROUPDEF flagged[] = {{0, 1, "ebrIfEthPhysicalMediumType", 0x40003, 4}, {0, 0, nullptr, CVD_END, 0}};
    HCV_GROUP rows = define(flagged, CVG_ROWS);
    uint32_t medium = 0;
    GetFn rowFn = [&](CV_DATABLOCK* b, CV_RESPONSE* r) {
        r->rowDestination = &medium;
        return mgmtDecodeRow(b, r);
    };
    // For a group of kind CVG_ROWS the instance argument is a row number carried in the pointer,
    // not the address of a start instance.
    ASSERT_EQ(ireqw(block, rows, onGet, &rowFn, reinterpret_cast<const void*>(1), 1), 0);
    EXPECT_EQ(medium, 9u);
}

TEST_F(Decoders, DecodeRowWalksTheRowsAndAnswersOneWhenNoneIsLeft) {
    HCV_GROUP g = define(kWalk, CVG_WALK);
    WalkRow rows[4];
    std::memset(rows, 0xEE, sizeof rows);
    CV_ITEMCELL elements[8] = {};
    // Item 6 is a table of 4 rows by 2 columns, and its cell leads to the array of element cells.
    // With a row length of 2, row r and column c mark elements[(r - 1) * 2 + (c - 1)], so row 2,
    // column 2 is elements[3].
    cells[5].status = cvTableStatus(4, 2);
    cells[5].value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(elements));
    block->rowLength = 2;
    std::vector<int> answers;
    GetFn fn = [&](CV_DATABLOCK* b, CV_RESPONSE* r) {
        r->tableItem = 6;
        // rowDestination says where the values go and decodeRow, counted from 1, which table row
        // is marked. Neither picks the source row: each call takes the next row of the response,
        // so the fourth call, with three rows in the data, answers 1.
        for (uint16_t i = 0; i < 4; ++i) {
            r->rowDestination = &rows[i];
            r->decodeRow = uint16_t(i + 1);
            answers.push_back(mgmtDecodeRow(b, r));
        }
        return 0;
    };
    ASSERT_EQ(ireqw(block, g, onGet, &fn, nullptr, 0), 0);
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(rows[0].status, 3u);
    EXPECT_EQ(rows[2].status, 4u);
    EXPECT_EQ(rows[1].status, 0xEEEEEEEEu); // no status at that row: left alone
    EXPECT_EQ(rows[1].address[5], 0x00);
    EXPECT_EQ(rows[1].address[4], 0x02);
    EXPECT_EQ(rows[0].guard[0], 0xEE);
    EXPECT_EQ(rows[3].address[0], 0xEE); // nothing written for the row that is not there
    EXPECT_EQ(elements[0].status, 0u);
    EXPECT_EQ(elements[3].status, CVI_UNAVAILABLE); // row 2, column 2
    EXPECT_EQ(elements[6].status, 0u);              // row 4 untouched
}

// Decodes no record, just the marks for a whole part. All elements start fresh; those with a value
// drop to 0, and the missing status of row 2 makes elements[3] unavailable.
TEST_F(Decoders, DecodeTableMarksElementsByTheBlocksRowLength) {
    HCV_GROUP g = define(kWalk, CVG_WALK);
    CV_ITEMCELL elements[6];
    for (CV_ITEMCELL& e : elements) e = CV_ITEMCELL{CVI_FRESH, 0};
    cells[5].status = cvTableStatus(3, 2);
    cells[5].value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(elements));
    block->rowLength = 2;
    GetFn fn = [&](CV_DATABLOCK* b, CV_RESPONSE* r) { return mgmtDecodeTable(b, r, 6, 1); };
    ASSERT_EQ(ireqw(block, g, onGet, &fn, nullptr, 0), 0);
    EXPECT_EQ(elements[0].status, 0u);
    EXPECT_EQ(elements[1].status, 0u);
    EXPECT_EQ(elements[2].status, 0u);
    EXPECT_EQ(elements[3].status, CVI_UNAVAILABLE);
    EXPECT_EQ(elements[5].status, 0u);
    EXPECT_EQ(cells[5].status, cvTableStatus(3, 2)); // the table's own cell keeps its shape
}

TEST_F(Decoders, HostAllocatedRecordBoundsEveryWrite) {
    // A second block is needed because the fixture's own already points at the test's record, and
    // allocateRecords fills only empty pointers.
    CV_DATABLOCK* b = openBlock();
    CV_VIEWDESC desc{};
    desc.curRecordSize = 10; // sysName at 0 (8 bytes) fits, the port count at 12 does not
    desc.itemCellBytes = 8;  // one cell: item 1
    ASSERT_EQ(skmgmt::allocateRecords(b, &desc), CVS_OK);
    HCV_GROUP g = define(kScalars, CVG_SCALAR);
    GetFn fn = [&](CV_DATABLOCK* blk, CV_RESPONSE* r) { return mgmtDecodeScalars(blk, r); };
    // Fields that do not fit the 10 bytes and items beyond the single cell are skipped without
    // failing the call, so the name in front of them still arrives.
    ASSERT_EQ(ireqw(b, g, onGet, &fn, nullptr, 1), 0); // AddressSanitizer would catch a write past it
    EXPECT_STREQ(static_cast<char*>(b->curRecord), "a-name-");
    EXPECT_EQ(b->cells[0].status, 0u);
}

TEST_F(Decoders, DecodersOutsideACallbackOrWithoutDestinationAnswerErrors) {
    // Never delivered by the host, so it is not among the live responses and all three decoders
    // must refuse it.
    CV_RESPONSE stray{};
    EXPECT_NE(mgmtDecodeScalars(block, &stray), 0);
    EXPECT_NE(mgmtDecodeRow(block, &stray), 0);
    EXPECT_NE(mgmtDecodeTable(block, &stray, 1, 1), 0);
    HCV_GROUP g = define(kWalk, CVG_WALK);
    int noDestination = 0, badCursor = 0;
    GetFn fn = [&](CV_DATABLOCK* b, CV_RESPONSE* r) {
        // Has to run before rowDestination is set below, since it checks the answer for a row with
        // no destination.
        noDestination = mgmtDecodeRow(b, r);
        WalkRow row;
        r->rowDestination = &row;
        // kWalk has two objects per row, so values + 1 is the second column of the first row.
        r->valueCursor = r->values + 1; // not the start of a row
        badCursor = mgmtDecodeRow(b, r);
        return 0;
    };
    ASSERT_EQ(ireqw(block, g, onGet, &fn, nullptr, 0), 0);
    EXPECT_EQ(noDestination, int(CVS_FAILED));
    EXPECT_EQ(badCursor, int(CVS_FAILED));
}

} // namespace
} // namespace skmgmt_test
