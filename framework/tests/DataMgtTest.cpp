// CDataMgt without a host round trip: binding, block access, item cells, agent lookups and reports.
#include <gtest/gtest.h>

#include <string.h>

#include <framework/DataMgt.h>

#include "fake/FakeHost.h"

namespace {

// The fake host is one shared object reached through fake::host(), so it is reset on both sides of
// a test. Switches such as createDataFails and the logs of notices and errors must not carry over
// into the next test.
class FakeHostTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }
    void TearDown() override { fake::Reset(); }
};

using DataMgtTest = FakeHostTest;

TEST_F(DataMgtTest, ConstructorBindsANewBlockToItself) {
    CDataMgt data(200);
    CV_DATABLOCK* block = data.GetDataBlock();
    ASSERT_NE(block, nullptr);
    // FromBlock has to lead back from the host's block to the object, because the hook is a plain
    // function pointer that receives the block and no object.
    EXPECT_EQ(CDataMgt::FromBlock(block), &data);
    EXPECT_EQ(block->hook, &CDataMgt::blockCallbackCB);
    EXPECT_EQ(block->cleared5C, 0u);
    EXPECT_EQ(block->cleared60, 0u);
    EXPECT_EQ(block->curRecord, nullptr);
}

TEST_F(DataMgtTest, AttachConstructorBindsTheGivenBlock) {
    CV_DATABLOCK* block = fake::NewBlock();
    CDataMgt data(block, 200);
    EXPECT_EQ(data.GetDataBlock(), block);
    EXPECT_EQ(CDataMgt::FromBlock(block), &data);
    EXPECT_EQ(block->hook, &CDataMgt::blockCallbackCB);
}

TEST_F(DataMgtTest, WithoutAHostBlockNothingIsWritten) {
    // This must be set before the object is constructed, since the constructor is what asks the
    // host for a block.
    fake::host().createDataFails = true;
    CDataMgt data(200);
    EXPECT_EQ(data.GetDataBlock(), nullptr);
    EXPECT_EQ(data.AllocItemCells(4), CVS_FAILED);
    // The two setters return nothing, so getting past them without a block is the check. &data
    // merely serves as a non-null pointer that must not be stored.
    data.SetCurrentRecord(&data);
    data.SetDataStatus(1);
    EXPECT_EQ(data.GetCurrentRecord(), nullptr);
    EXPECT_EQ(data.GetItemCell(1), nullptr);
    EXPECT_EQ(data.GetSlot(), 0);
}

TEST_F(DataMgtTest, DefaultInitReportsAllValidWithAnEmptyChangeList) {
    CDataMgt data(200);
    // The base mgtInit reads nothing from an agent. It marks the data all valid and posts
    // DataReady itself, with status 0 and no changed items.
    EXPECT_EQ(data.mgtInit(), 0);
    EXPECT_EQ(data.GetDataStatus(), CVK_ALLVALID);
    ASSERT_EQ(fake::host().notices.size(), 1u);
    EXPECT_EQ(fake::host().notices[0].kind, fake::Notice::DataReady);
    EXPECT_EQ(fake::host().notices[0].status, 0u);
    EXPECT_TRUE(fake::host().notices[0].changes.empty());
}

TEST_F(DataMgtTest, BlockHookReachesOnBlockCallback) {
    // The override mixes both arguments unevenly, so the result shows their order as well: 4 and 2
    // give 4 * 10 + 2 = 42, while swapped they would give 24.
    struct Hooked : CDataMgt {
        Hooked() : CDataMgt(200) {}
        int OnBlockCallback(int a, int b) override { return a * 10 + b; }
    } data;
    EXPECT_EQ(data.GetDataBlock()->hook(4, data.GetDataBlock(), 2), 42);
}

// ---- Item cells -------------------------------------------------------------------------------------

TEST_F(DataMgtTest, AllocatedCellsStartFresh) {
    CDataMgt data(200);
    ASSERT_EQ(data.AllocItemCells(3), CVS_OK);
    ASSERT_NE(data.GetItemCells(), nullptr);
    // Item numbers start at 1; item 0 has no cell.
    for (uint32_t item = 1; item <= 3; ++item) {
        EXPECT_EQ(data.GetItemCell(item)->status, CVI_FRESH);
        EXPECT_EQ(data.GetItemCell(item)->value, 0u);
    }
}

TEST_F(DataMgtTest, TableItemStatusHoldsItsShape) {
    CDataMgt data(200);
    ASSERT_EQ(data.AllocItemCells(11), CVS_OK);
    ASSERT_EQ(data.AllocTableItems(10, 2, 36), CVS_OK);
    // A table item keeps its shape in the status word: the byte 0x24 is the row length 36, and the
    // low half 0x0048 is 72, the number of elements in 2 rows of 36.
    EXPECT_EQ(data.GetItemCell(10)->status, 0x02240048u);
    // For a table item the value is the address of its element cells, so it must not be zero after
    // a successful allocation.
    EXPECT_NE(data.GetItemCell(10)->value, 0u);
}

TEST_F(DataMgtTest, TableItemsNeedACellAllocatedHere) {
    CDataMgt data(200);
    // Three ways to have no cell: no cells allocated yet, item 4 of only 3, and item 0, which is
    // below the first item.
    EXPECT_EQ(data.AllocTableItems(1, 2, 2), CVS_FAILED);
    ASSERT_EQ(data.AllocItemCells(3), CVS_OK);
    EXPECT_EQ(data.AllocTableItems(4, 2, 2), CVS_FAILED);
    EXPECT_EQ(data.AllocTableItems(0, 2, 2), CVS_FAILED);
}

TEST_F(DataMgtTest, ItemFlagSetterNeverSetsTheHostBit) {
    CDataMgt data(200);
    ASSERT_EQ(data.AllocItemCells(2), CVS_OK);
    // All bits are asked for, but 0x20000000 stays out, which gives 0xDFFFFFFF. Clearing CVI_FRESH
    // then removes 0x40000000 and leaves 0x9FFFFFFF, with the other bits untouched.
    data.SetItemFlags(0xFFFFFFFF, 2);
    EXPECT_EQ(data.GetItemCell(2)->status, 0xDFFFFFFFu);
    data.ClearItemFlags(CVI_FRESH, 2);
    EXPECT_EQ(data.GetItemCell(2)->status, 0x9FFFFFFFu);
}

TEST_F(DataMgtTest, TableElementFlagsAddressRowAndColumn) {
    CDataMgt data(200);
    ASSERT_EQ(data.AllocItemCells(11), CVS_OK);
    ASSERT_EQ(data.AllocTableItems(11, 4, 7), CVS_OK);
    // The reference names item 11, column 3, row 2, both counted from 1. With 7 elements to a row
    // the index is (2 - 1) * 7 + (3 - 1) = 9, the element read below as 7 + 2.
    data.SetTableItemFlags(CVI_UNAVAILABLE, cvMakeItemRef(11, 3, 2), 7);
    CV_ITEMCELL* elements = reinterpret_cast<CV_ITEMCELL*>(uintptr_t(data.GetItemCell(11)->value));
    // CVI_FRESH is still there from the allocation: the setter adds bits to the status and does
    // not replace it.
    EXPECT_EQ(elements[7 + 2].status, CVI_UNAVAILABLE | CVI_FRESH);
    data.ClearTableItemFlags(CVI_UNAVAILABLE | CVI_FRESH, cvMakeItemRef(11, 3, 2), 7);
    EXPECT_EQ(elements[7 + 2].status, 0u);
}

// The members item, column and row stand in the argument order of cvMakeItemRef; rowLength is the
// row length the caller claims, which need not match the table's.
struct ElementCase {
    const char* name;
    uint8_t item;
    uint8_t column;
    uint16_t row;
    uint32_t rowLength;
    bool exists;
};

class TableElementBounds : public FakeHostTest, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(TableElementBounds, AnswersOnlyElementsThatExist) {
    const ElementCase& c = GetParam();
    CDataMgt data(200);
    ASSERT_EQ(data.AllocItemCells(3), CVS_OK);
    ASSERT_EQ(data.AllocTableItems(2, 4, 7), CVS_OK); // item 2: 4 rows of 7
    CV_ITEMCELL* element = data.GetTableElement(cvMakeItemRef(c.item, c.column, c.row), c.rowLength);
    // The getter is the single measure of existence here. The setter is then called with the same
    // reference, also for the cases without an element, where it must do nothing.
    EXPECT_EQ(element != nullptr, c.exists);
    // The setters change nothing where the getter answers nothing.
    data.SetTableItemFlags(CVI_UNAVAILABLE, cvMakeItemRef(c.item, c.column, c.row), c.rowLength);
    if (element) {
        EXPECT_TRUE(element->status & CVI_UNAVAILABLE);
    }
}

// The table has 28 elements, index 0 to 27. Column 8 of row 1 would give index 7, which is inside
// the table but belongs to row 2, so the column needs its own check. Row 5 gives 28, one past the
// end. Row 0x8001 with row length 0x20000 gives 0x8000 * 0x20000 = 2^32, which is 0 in 32 bits and
// would pass as the first element.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableElementBounds,
    ::testing::Values(ElementCase{"FirstElement", 2, 1, 1, 7, true}, ElementCase{"LastElement", 2, 7, 4, 7, true},
                      ElementCase{"RowZero", 2, 1, 0, 7, false}, ElementCase{"ColumnZero", 2, 0, 1, 7, false},
                      ElementCase{"ColumnBeyondRowLength", 2, 8, 1, 7, false},
                      ElementCase{"RowBeyondTable", 2, 1, 5, 7, false},
                      ElementCase{"RowLengthThatWouldWrapTheIndex", 2, 1, 0x8001, 0x20000, false},
                      ElementCase{"ScalarItemHasNoElements", 1, 1, 1, 7, false},
                      ElementCase{"ItemBeyondCells", 4, 1, 1, 7, false},
                      ElementCase{"ItemZero", 0, 1, 1, 7, false}),
    [](const ::testing::TestParamInfo<ElementCase>& info) { return info.param.name; });

TEST_F(DataMgtTest, SuppliedCellsAreBoundedByTheGivenCount) {
    CV_ITEMCELL cells[4] = {};
    CDataMgt data(200);
    // The caller keeps ownership of these cells. The count is what lets the lookup refuse item 5,
    // which would lie behind the array.
    data.SetItemCells(cells, 4);
    EXPECT_EQ(data.GetItemCell(4), &cells[3]);
    EXPECT_EQ(data.GetItemCell(5), nullptr);
    data.SetItemFlags(CVI_UNAVAILABLE, 5);
    data.SetItemFlags(CVI_UNAVAILABLE, 1);
    // The supplied cells began as zero and CVI_FRESH is not among the bits, so handing cells over
    // does not initialise them as AllocItemCells does.
    EXPECT_EQ(cells[0].status, CVI_UNAVAILABLE);
}

TEST_F(DataMgtTest, ResetAfterTableReadKeepsShapeAndFreshensElements) {
    CDataMgt data(200);
    ASSERT_EQ(data.AllocItemCells(2), CVS_OK);
    ASSERT_EQ(data.AllocTableItems(2, 2, 3), CVS_OK);
    CV_ITEMCELL* elements = reinterpret_cast<CV_ITEMCELL*>(uintptr_t(data.GetItemCell(2)->value));
    // Status 0 stands for elements that have been read, and distinct values make any overwritten
    // element show up.
    for (int e = 0; e < 6; ++e) elements[e] = CV_ITEMCELL{0, uint32_t(100 + e)};
    data.GetItemCell(1)->status = CVI_UNAVAILABLE;

    data.ResetItemStatus();

    // The shape, 3 to a row and 6 elements, shares the status word with the flags. Writing
    // CVI_FRESH over it as for a scalar item would lose the row length and element count, so the
    // reset goes to the elements instead.
    EXPECT_EQ(data.GetItemCell(2)->status, 0x02030006u);
    EXPECT_EQ(data.GetItemCell(1)->status, CVI_FRESH);
    for (int e = 0; e < 6; ++e) {
        EXPECT_EQ(elements[e].status, CVI_FRESH);
        EXPECT_EQ(elements[e].value, uint32_t(100 + e)); // values are not touched
    }
}

TEST_F(DataMgtTest, ClearRecordZeroesTheRecordGivenWithSetRecord) {
    uint8_t record[16];
    memset(record, 0xAB, sizeof record);
    CDataMgt data(200);
    data.SetRecord(record, 8);
    EXPECT_EQ(data.GetCurrentRecord(), record);
    // Filled again so that the zero seen below can come only from ClearRecord, whatever SetRecord
    // did with the buffer. Byte 8 lies just behind the 8 bytes given and must keep its 0xAB.
    memset(record, 0xAB, sizeof record);
    data.ClearRecord();
    EXPECT_EQ(record[7], 0);
    EXPECT_EQ(record[8], 0xAB);
}

TEST_F(DataMgtTest, DestructorFreesOnlyCellsAllocatedHere) {
    CV_ITEMCELL supplied[2] = {{CVI_FRESH, 0}, {0, 0}};
    CV_DATABLOCK* block;
    {
        CDataMgt data(200);
        block = data.GetDataBlock();
        data.SetItemCells(supplied);
    }
    // The block outlives the object. Supplied cells belong to the caller, so the destructor leaves
    // the block pointing at them.
    EXPECT_EQ(block->cells, supplied);
    {
        // A second object takes over the same block, and this time allocates the cells and the
        // elements of item 1. Its destructor must also clear the block's pointer, or the block
        // would refer to freed cells.
        CDataMgt data(block, 200);
        ASSERT_EQ(data.AllocItemCells(2), CVS_OK);
        ASSERT_EQ(data.AllocTableItems(1, 3, 3), CVS_OK);
    }
    EXPECT_EQ(block->cells, nullptr);
}

// ---- Agent and database ------------------------------------------------------------------------------

struct AgentFixture : FakeHostTest {
    CV_AGENT blockAgent{{10, 0, 0, 1}, {}, "block"};
    CV_AGENT hostAgent{{10, 0, 0, 2}, {}, "host"};
};

TEST_F(AgentFixture, CommunityPrefersOverrideThenBlockAgentThenHostAgent) {
    // Each step adds a source that ranks above the ones before it, so nothing has to be taken away
    // between the steps.
    CDataMgt data(200);
    EXPECT_EQ(data.GetAgentCommunity(), nullptr);
    fake::host().slotAgent = &hostAgent;
    EXPECT_STREQ(data.GetAgentCommunity(), "host");
    data.GetDataBlock()->agent = &blockAgent;
    EXPECT_STREQ(data.GetAgentCommunity(), "block");
    data.SetAgentCommunity("override");
    EXPECT_STREQ(data.GetAgentCommunity(), "override");
}

TEST_F(AgentFixture, AddressPrefersOverrideThenBlockAgentThenHostAgent) {
    CDataMgt data(200);
    uint8_t address[4] = {9, 9, 9, 9};
    data.GetAgentAddress(address);
    EXPECT_EQ(address[3], 9); // no agent anywhere: left as it was
    fake::host().slotAgent = &hostAgent;
    data.GetAgentAddress(address);
    EXPECT_EQ(address[3], 2);
    data.GetDataBlock()->agent = &blockAgent;
    data.GetAgentAddress(address);
    EXPECT_EQ(address[3], 1);
    const uint8_t override[4] = {192, 168, 1, 7};
    data.SetAgentAddress(override);
    data.GetAgentAddress(address);
    EXPECT_EQ(memcmp(address, override, 4), 0);
}

TEST_F(DataMgtTest, ChassisTypeFallsBackToTheHostDatabase) {
    // Static storage zeroes the members that are not set here and keeps both records alive while
    // the fake host still points at them.
    static CV_CHASSIS chassis;
    static CV_DATABASE database;
    chassis.type = CV_CHASSIS_STACK;
    database.chassis = &chassis;
    CDataMgt data(200);
    EXPECT_FALSE(data.IsChassisType(CV_CHASSIS_STACK)); // no database at all
    // The object already exists when the database appears, so the lookup must ask the host at each
    // call and not remember the earlier answer.
    fake::host().database = &database;
    EXPECT_TRUE(data.IsChassisType(CV_CHASSIS_STACK));
    EXPECT_FALSE(data.IsChassisType(CV_CHASSIS_SINGLE));
    EXPECT_EQ(data.GetSlotSubType(), 0u); // slot 0 is no slot
}

// ---- Reports -----------------------------------------------------------------------------------------

TEST_F(DataMgtTest, ReadFailureIsLoggedAndOptionallyEndsTheRead) {
    CDataMgt data(200);
    data.SetDataStatus(3);
    // The log and the notice are independent. This call has a text but FALSE, so it is only
    // logged; the next has TRUE but an empty text, so it only ends the read. Hence one log entry
    // with 110 and one notice with 95.
    data.ReportGetError(110, FALSE, 0, "TEST::MgtInit - snmpGet - info");
    data.ReportGetError(95, TRUE, 0, "");
    ASSERT_EQ(fake::host().errorLog.size(), 1u);
    EXPECT_EQ(fake::host().errorLog[0], " TEST::MgtInit - snmpGet - info -> Status = 110, Data status = 3");
    ASSERT_EQ(fake::host().notices.size(), 1u);
    EXPECT_EQ(fake::host().notices[0].kind, fake::Notice::DataReady);
    EXPECT_EQ(fake::host().notices[0].status, 95u);
}

TEST_F(DataMgtTest, SetFailureIsLoggedAndOptionallyEndsTheSet) {
    CDataMgt data(200);
    // Text and TRUE together give both a log entry and a notice; the next call, with NULL and
    // FALSE, gives neither. The log line of a set carries no data status and ends in a blank.
    data.ReportSetError(101, TRUE, 0, "testMgt - mgtSet - snmpAutoSetW - info");
    data.ReportSetError(101, FALSE, 0, NULL);
    ASSERT_EQ(fake::host().errorLog.size(), 1u);
    EXPECT_EQ(fake::host().errorLog[0], " testMgt - mgtSet - snmpAutoSetW - info -> Status = 101 ");
    ASSERT_EQ(fake::host().notices.size(), 1u);
    EXPECT_EQ(fake::host().notices[0].kind, fake::Notice::SetDone);
    EXPECT_EQ(fake::host().notices[0].status, 101u);
    EXPECT_EQ(fake::host().notices[0].final, 1);
}

} // namespace
