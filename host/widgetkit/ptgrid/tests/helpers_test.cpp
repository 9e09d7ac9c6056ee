/*
 * Tests the layout, row and list item helpers without a grid window, running against the counting
 * heap. Each test holds a HeapCheck, so besides its own expectations it fails on a leaked block or
 * a bad free. Out-of-memory paths are walked by failing each allocation of ptNewLayout and
 * ptNewRow in turn, and refused cell writes run from one table of cases.
 */
#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include <ptgrid/helpers.h>

#include "counting_heap.h"

namespace {

using ptgrid_test::HeapCheck;
using ptgrid_test::isLive;

// Makes a distinguishable handle from a number; the helpers only store and return it, so no real
// bitmap is needed.
HBITMAP bitmap(uintptr_t n) { return reinterpret_cast<HBITMAP>(n); }

class LayoutHelpers : public ::testing::Test {
protected:
    // A fixture member is built before the test body and destroyed after it, so the count covers
    // everything the body allocates.
    HeapCheck heap_;
};

TEST_F(LayoutHelpers, NewLayoutCarriesTheWordsEveryParentPasses) {
    PT_LAYOUT* layout = ptNewLayout(3, 4, 35, 2);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->columnCount, 3);
    EXPECT_EQ(layout->textColor, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(layout->backColor, GetSysColor(COLOR_BTNFACE));
    for (int s : layout->spacing)
        EXPECT_EQ(s, 4);
    EXPECT_EQ(layout->fixedColumns, 35);
    EXPECT_EQ(layout->headerLines, 2);
    EXPECT_EQ(layout->reserved44, 0);
    EXPECT_EQ(layout->reserved52, 1);
    EXPECT_EQ(layout->reserved56, -1);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(layout->columnTitles[c], nullptr);
        EXPECT_EQ(layout->columnWidths[c], 0);
        EXPECT_EQ(layout->columnFlags[c], 0);
    }
    ptFreeLayout(layout);
}

TEST_F(LayoutHelpers, ColumnKeepsACopyOfItsTitleAndReplacesTheOldOne) {
    PT_LAYOUT* layout = ptNewLayout(2, 5, 1, 0);
    ASSERT_NE(layout, nullptr);
    char title[] = "13\n 1";
    ASSERT_TRUE(ptSetColumn(layout, 1, title, 26, 1));
    // The second identical call must free the first copy, or heap_ reports one block too many.
    ASSERT_TRUE(ptSetColumn(layout, 1, title, 26, 1));
    // Both texts are five characters, so the overwrite fits the array exactly.
    strcpy(title, "gone!");
    EXPECT_STREQ(layout->columnTitles[1], "13\n 1");
    EXPECT_TRUE(isLive(layout->columnTitles[1]));
    EXPECT_EQ(layout->columnWidths[1], 26);
    EXPECT_EQ(layout->columnFlags[1], 1);
    EXPECT_FALSE(ptSetColumn(layout, 2, "past the end", 1, 0));
    EXPECT_FALSE(ptSetColumn(layout, -1, "before the start", 1, 0));
    ptFreeLayout(layout);
}

TEST_F(LayoutHelpers, OutOfMemoryGivesNoLayoutAndLeavesNothingBehind) {
    // ptNewLayout allocates four times: the struct, widths, titles and flags. With n = 1 the
    // widths fail while the titles and flags still succeed, and both must be freed.
    for (int n = 0; n < 4; ++n) {
        ptgrid_test::failAllocationAfter(n);
        EXPECT_EQ(ptNewLayout(2, 4, 1, 0), nullptr) << "failing allocation " << n;
    }
    ptgrid_test::failAllocationAfter(-1);
}

class RowHelpers : public ::testing::Test {
protected:
    HeapCheck heap_;
};

TEST_F(RowHelpers, NewRowIsZeroFilledAndOwnsItsRowData) {
    void* key = ptAlloc(4);
    PT_ROW* row = ptNewRow(3, key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rowData, key);
    EXPECT_EQ(row->columnCount, 3);
    EXPECT_EQ(row->extra, nullptr);
    for (int c = 0; c < 3; ++c) {
        // PTC_TEXT is the kind a zeroed cell has, so a new cell reads as text with a NULL value.
        EXPECT_EQ(row->cellKinds[c], PTC_TEXT);
        EXPECT_EQ(row->cellValues[c], nullptr);
        EXPECT_EQ(row->cellAltValues[c], nullptr);
        EXPECT_EQ(row->cellStates[c], 0);
    }
    ptFreeRow(row); // frees key as well
}

TEST_F(RowHelpers, FailedNewRowLeavesRowDataWithTheCaller) {
    void* key = ptAlloc(4);
    // Five allocations: the row and its four arrays. key was allocated before the countdown
    // starts, so it does not count as one.
    for (int n = 0; n < 5; ++n) {
        ptgrid_test::failAllocationAfter(n);
        EXPECT_EQ(ptNewRow(2, key), nullptr) << "failing allocation " << n;
        EXPECT_TRUE(isLive(key));
    }
    ptgrid_test::failAllocationAfter(-1);
    ptFree(key);
}

TEST_F(RowHelpers, CellsHoldHeapCopiesAndReplacingFreesTheOldValues) {
    PT_ROW* row = ptNewRow(3, NULL);
    ASSERT_NE(row, nullptr);
    std::string text = "00-00-0c-11-22-33";
    ASSERT_TRUE(ptSetCellText(row, 0, PTC_EDIT, text.c_str()));
    text[0] = 'X';
    EXPECT_STREQ(ptCellText(row, 0), "00-00-0c-11-22-33");
    ASSERT_TRUE(ptSetCellToggle(row, 1, bitmap(153), bitmap(154), 1));
    ASSERT_TRUE(ptSetCellPicture(row, 2, PTC_BUTTON, bitmap(166)));

    EXPECT_EQ(ptCellKind(row, 1), PTC_TOGGLE);
    EXPECT_EQ(ptCellPicture(row, 1, FALSE), bitmap(153));
    EXPECT_EQ(ptCellPicture(row, 1, TRUE), bitmap(154));
    EXPECT_EQ(ptCellState(row, 1), 1);
    EXPECT_EQ(ptCellPicture(row, 2, FALSE), bitmap(166));
    EXPECT_EQ(ptCellPicture(row, 2, TRUE), nullptr);

    // A toggle turned into text gives up its second picture.
    void* oldAlt = row->cellAltValues[1];
    ASSERT_TRUE(ptSetCellText(row, 1, PTC_TEXT, "---"));
    // The address is only looked up, not read. The new text was allocated before the old picture
    // was freed, so it cannot have taken the same address.
    EXPECT_FALSE(isLive(oldAlt));
    EXPECT_EQ(row->cellAltValues[1], nullptr);
    // The stored state is still 1; -1 comes from the kind no longer being a toggle.
    EXPECT_EQ(ptCellState(row, 1), -1);
    EXPECT_EQ(ptCellPicture(row, 1, FALSE), nullptr);
    ptFreeRow(row);
}

struct BadCell {
    const char* name;
    bool pictureSetter; // ptSetCellPicture, else ptSetCellText
    int column;
    int kind;
};

class RefusedCell : public ::testing::TestWithParam<BadCell> {
protected:
    HeapCheck heap_;
};

TEST_P(RefusedCell, LeavesTheCellAsItWas) {
    PT_ROW* row = ptNewRow(2, NULL);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(ptSetCellText(row, 0, PTC_TEXT, "kept"));
    const BadCell& c = GetParam();
    EXPECT_FALSE(c.pictureSetter ? ptSetCellPicture(row, c.column, c.kind, bitmap(1))
                                 : ptSetCellText(row, c.column, c.kind, "new"));
    EXPECT_STREQ(ptCellText(row, 0), "kept");
    EXPECT_EQ(ptCellKind(row, 0), PTC_TEXT);
    ptFreeRow(row);
}

// The row under test has two columns, so column 2 is the first one past the end.
const BadCell kBadCells[] = {
    {"TextWithToggleKind", false, 0, PTC_TOGGLE},  {"TextWithImageKind", false, 0, PTC_IMAGE},
    {"TextWithUnusedKind4", false, 0, 4},          {"PictureWithTextKind", true, 0, PTC_TEXT},
    {"PictureWithToggleKind", true, 0, PTC_TOGGLE}, {"ColumnPastTheEnd", false, 2, PTC_TEXT},
    {"NegativeColumn", true, -1, PTC_IMAGE},
};

INSTANTIATE_TEST_SUITE_P(Rows, RefusedCell, ::testing::ValuesIn(kBadCells),
                         [](const ::testing::TestParamInfo<BadCell>& info) { return info.param.name; });

TEST_F(RowHelpers, FreeRowCopesWithHalfBuiltRows) {
    // Arrays not yet allocated, an extra block, NULL values: only what exists is freed.
    PT_ROW* bare = static_cast<PT_ROW*>(ptAlloc(sizeof(PT_ROW)));
    // Four columns but no arrays: the release loop still runs four times and must skip each
    // missing array.
    bare->columnCount = 4;
    bare->extra = ptAlloc(8);
    bare->rowData = ptAlloc(4);
    ptFreeRow(bare);

    PT_ROW* partly = ptNewRow(4, NULL);
    ASSERT_TRUE(ptSetCellText(partly, 2, PTC_TEXT, "only this one"));
    ptFreeRow(partly);
    ptFreeRow(NULL);
}

TEST_F(RowHelpers, ReleaseCellValuesEmptiesEveryCellButKeepsTheRow) {
    PT_ROW* row = ptNewRow(3, ptAlloc(4));
    ASSERT_TRUE(ptSetCellText(row, 0, PTC_EDIT2, "Name"));
    ASSERT_TRUE(ptSetCellToggle(row, 1, bitmap(1), bitmap(2), 0));
    ASSERT_TRUE(ptSetCellPicture(row, 2, PTC_IMAGE, bitmap(3)));
    ptReleaseCellValues(row);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(row->cellValues[c], nullptr);
        EXPECT_EQ(row->cellAltValues[c], nullptr);
    }
    EXPECT_TRUE(isLive(row->rowData));
    // Release clears values, not kinds, so the cell is still a toggle, now without pictures.
    EXPECT_EQ(ptCellKind(row, 1), PTC_TOGGLE);
    ptFreeRow(row);
}

TEST(ListItemHelpers, EntryHoldsACopyAndFreesItsExtraBlock) {
    // A plain TEST has no fixture, so the check is a local, started before the first allocation.
    HeapCheck heap;
    PT_LISTITEM* item = ptNewListItem("DSAP");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->extra, nullptr);
    EXPECT_STREQ(item->text, "DSAP");
    EXPECT_EQ(item->reserved, 0);
    item->extra = ptAlloc(16);
    ptFreeListItem(item);
    ptFreeListItem(NULL);
}

TEST(ListItemHelpers, StrDupReadsNullAsEmpty) {
    HeapCheck heap;
    // Even the empty text is a heap block of one byte, which the caller must free.
    char* copy = ptStrDup(NULL);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "");
    ptFree(copy);
}

} // namespace
