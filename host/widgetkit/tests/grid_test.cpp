// The list-box side of the grid: rows, their release, selection, clicks, layout and placement.
#include <win32_test.h>
#include <widgetkit/driver.h>

#include "fixture.h"

namespace {

using namespace wkfixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two text columns, with keys counting up from 0, so a row's key equals its index until a row is
// deleted.
class Rows : public GridTest {
protected:
    void SetUp() override { parent_.setLayout({"Port", "State"}); }
    void addRows(int n) {
        for (int i = 0; i < n; ++i)
            parent_.addRow(i, {text("p" + std::to_string(i)), text("up")});
    }
    // The range excludes its end: deletions(0, 2) gives "DELETEROW #0" and "DELETEROW #1", and
    // equal bounds give an empty list.
    std::vector<std::string> deletions(int from, int to) {
        std::vector<std::string> lines;
        for (int i = from; i < to; ++i)
            lines.push_back("DELETEROW #" + std::to_string(i));
        return lines;
    }
};

class ResetRows : public Rows, public ::testing::WithParamInterface<int> {};

// The log is compared right after the message returns, without pumping, so a notification that was
// posted rather than sent would be missed. With 0 rows the reset still answers LB_OKAY and the log
// stays empty.
TEST_P(ResetRows, ReportsEveryRowBeforeItReturns) {
    addRows(GetParam());
    EXPECT_EQ(SendMessageA(grid(), LB_RESETCONTENT, 0, 0), LB_OKAY);
    EXPECT_EQ(log(), deletions(0, GetParam()));
    EXPECT_EQ(SendMessageA(grid(), LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(grid(), LB_GETITEMDATA, 0, 0), LB_ERR);
}

// The generator names the cases 0Rows, 1Rows and 5Rows.
INSTANTIATE_TEST_SUITE_P(Grid, ResetRows, ::testing::Values(0, 1, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Rows"; });

TEST_F(Rows, DeleteStringDropsOneRowAndShiftsTheRest) {
    addRows(3);
    PT_ROW* last = parent_.row(2);
    // The answer is the number of rows left, here 3 - 1 = 2.
    EXPECT_EQ(SendMessageA(grid(), LB_DELETESTRING, 1, 0), 2);
    EXPECT_THAT(log(), ElementsAre("DELETEROW #1"));
    // The row with key 2 moved from index 2 to 1 and kept its record, which makes index 2 invalid
    // for the next deletion.
    EXPECT_EQ(parent_.row(1), last);
    log().clear();
    EXPECT_EQ(SendMessageA(grid(), LB_DELETESTRING, 2, 0), LB_ERR);
    EXPECT_THAT(log(), IsEmpty());
}

TEST_F(Rows, ItemDataPastTheEndIsAnError) {
    addRows(2);
    EXPECT_EQ(SendMessageA(grid(), LB_GETITEMDATA, 2, 0), LB_ERR);
    // As a WPARAM, -1 turns into the largest unsigned value and must be refused like any other
    // index past the end.
    EXPECT_EQ(SendMessageA(grid(), LB_GETITEMDATA, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessageA(grid(), LB_SETITEMDATA, 2, 0), LB_ERR);
}

TEST_F(Rows, HalfBuiltRowsAreShownEmptyAndFreedOnce) {
    // A row added but never given a record, and a record whose cells are not all written yet.
    EXPECT_EQ(SendMessageA(grid(), LB_ADDSTRING, 0, 0), 0);
    PT_ROW* partial = ptNewRow(2, NULL);
    partial->cellKinds[1] = PTC_IMAGE; // kind written, value not yet
    ASSERT_EQ(ptAddRow(grid(), partial), 1);
    std::string dump = wktest::Dump(grid());
    EXPECT_NE(dump.find("  row 0 no record\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  row 1\n    0 text \"\"\n    1 image -\n"), std::string::npos) << dump;
    SendMessageA(grid(), LB_RESETCONTENT, 0, 0);
    // Two rows are dropped but only one is reported: row 0 has no record to release, and row 1
    // logs "#none" because its rowData is NULL.
    EXPECT_THAT(log(), ElementsAre("DELETEROW #none"));
}

TEST_F(Rows, ReplacedRecordIsTheOneDropped) {
    addRows(1);
    PT_ROW* first = parent_.row(0);
    PT_ROW* second = ptNewRow(2, NULL);
    EXPECT_NE(SendMessageA(grid(), LB_SETITEMDATA, 0, reinterpret_cast<LPARAM>(second)), LB_ERR);
    EXPECT_EQ(parent_.row(0), second);
    ptFreeRow(first); // the parent's again once replaced
    SendMessageA(grid(), LB_RESETCONTENT, 0, 0);
    // A single line shows that replacing the first record sent no DELETEROW. Had it done so, the
    // handler would have freed that record before the explicit ptFreeRow above.
    EXPECT_THAT(log(), ElementsAre("DELETEROW #none"));
}

TEST_F(Rows, ParentSelectionSendsNoNotification) {
    addRows(3);
    EXPECT_EQ(SendMessageA(grid(), LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(grid(), LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessageA(grid(), LB_GETCURSEL, 0, 0), 2);
    // An index past the end is refused and leaves row 2 selected.
    EXPECT_EQ(SendMessageA(grid(), LB_SETCURSEL, 3, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(grid(), LB_GETCURSEL, 0, 0), 2);
    // Clearing the selection answers LB_ERR even though it works, so only the LB_GETCURSEL that
    // follows tells it from a refusal.
    EXPECT_EQ(SendMessageA(grid(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessageA(grid(), LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_THAT(log(), IsEmpty());
}

TEST_F(Rows, OperatorSelectionChangeIsReportedOnce) {
    addRows(3);
    EXPECT_TRUE(wktest::SelectRow(grid(), 1));
    EXPECT_TRUE(wktest::SelectRow(grid(), 1));
    EXPECT_FALSE(wktest::SelectRow(grid(), 3));
    EXPECT_THAT(log(), ElementsAre("COMMAND 1025 code=1"));
    EXPECT_EQ(SendMessageA(grid(), LB_GETCURSEL, 0, 0), 1);
}

// The selection stays with the row, not the index: with row 2 selected, deleting row 0 moves the
// selection to 1. Deleting the selected row itself leaves nothing selected rather than passing the
// selection to a neighbour.
TEST_F(Rows, SelectionFollowsDeletedRows) {
    addRows(4);
    SendMessageA(grid(), LB_SETCURSEL, 2, 0);
    SendMessageA(grid(), LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageA(grid(), LB_GETCURSEL, 0, 0), 1);
    SendMessageA(grid(), LB_DELETESTRING, 1, 0);
    EXPECT_EQ(SendMessageA(grid(), LB_GETCURSEL, 0, 0), LB_ERR);
}

// One row with a cell of each sort: text in column 0, a toggle at 0 in column 1, a button in 2, an
// inert toggle (state -1) in 3 and an image in 4.
class Clicks : public GridTest {
protected:
    void SetUp() override {
        parent_.setLayout({"Port", "Fwd", "Type", "RL", "State"});
        parent_.addRow(0, {text("1"), toggle(bitmap(1), bitmap(2), 0), picture(bitmap(3), PTC_BUTTON),
                           toggle(bitmap(4), bitmap(5), -1), picture(bitmap(6))});
    }
};

// The grid flips the state before it notifies, so the handler already reads 1 for a toggle that
// started at 0. The first click also selects the row, which puts the COMMAND line in front. A
// second click flips the state back to 0.
TEST_F(Clicks, ToggleReachesTheParentAlreadyFlipped) {
    ASSERT_TRUE(wktest::ClickCell(grid(), 0, 1));
    EXPECT_THAT(log(), ElementsAre("COMMAND 1025 code=1", "CELLCLICK 1,0 state=1"));
    ASSERT_TRUE(wktest::ClickCell(grid(), 0, 1));
    EXPECT_EQ(ptCellState(parent_.row(0), 1), 0);
}

// A parent refuses a toggle by writing the old state back from inside the click notification. The
// grid must keep that value when the callback returns, and show #1, the picture for state 0,
// instead of #2.
TEST_F(Clicks, ParentWritingTheOldStateBackShowsTheOldPicture) {
    parent_.onClick = [&](const PT_CELLINFO& info) {
        parent_.row(info.row)->cellStates[info.column] = 0;
        SendMessageA(grid(), PTM_REDRAW, 0, 0);
    };
    ASSERT_TRUE(wktest::ClickCell(grid(), 0, 1));
    EXPECT_NE(wktest::Dump(grid()).find("    1 toggle state=0 #1 [#1|#2]\n"), std::string::npos);
    EXPECT_EQ(ptCellState(parent_.row(0), 1), 0);
}

// With state -1 the click still selects the row, but it sends no CELLCLICK and leaves the state
// alone.
TEST_F(Clicks, InertToggleDoesNothing) {
    ASSERT_TRUE(wktest::ClickCell(grid(), 0, 3));
    EXPECT_THAT(log(), ElementsAre("COMMAND 1025 code=1"));
    EXPECT_EQ(ptCellState(parent_.row(0), 3), -1);
}

TEST_F(Clicks, OtherCellsReportTheClickAndStayAsTheyAre) {
    ASSERT_TRUE(wktest::ClickCell(grid(), 0, 0));
    ASSERT_TRUE(wktest::ClickCell(grid(), 0, 2));
    ASSERT_TRUE(wktest::ClickCell(grid(), 0, 4));
    // COMMAND appears once because the first click already selected the row. These lines have no
    // state part, which is added for toggles only.
    EXPECT_THAT(log(), ElementsAre("COMMAND 1025 code=1", "CELLCLICK 0,0", "CELLCLICK 2,0", "CELLCLICK 4,0"));
    EXPECT_EQ(ptCellPicture(parent_.row(0), 2, FALSE), bitmap(3));
    // Column 5 lies past the five columns and row 1 past the single row, so neither can be
    // clicked.
    EXPECT_FALSE(wktest::ClickCell(grid(), 0, 5));
    EXPECT_FALSE(wktest::ClickCell(grid(), 1, 0));
}

TEST_F(Clicks, MouseClickHitsTheCellUnderIt) {
    // Columns of 40 pixels; the header and each row are one line plus the spacing high.
    int rowTop = 14 + 4 + 4;
    // rowTop is 22, so the point (45, 25) lies 3 pixels into row 0 and 5 pixels into column 1,
    // which spans 40 to 79.
    SendMessageA(grid(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(45, rowTop + 3));
    EXPECT_THAT(log(), ElementsAre("COMMAND 1025 code=1", "CELLCLICK 1,0 state=1"));
}

class Layout : public GridTest {};

TEST_F(Layout, TitlesSurviveTheLayoutBeingFreed) {
    // ptSetupGrid frees the layout and every title right after PTM_SETLAYOUT, as the parents do.
    parent_.setLayout({"MAC Address", "Port", "BP", "13\n 1"}, 2, 1);
    // The dump is taken after the layout is gone, so the titles in it can only come from the
    // grid's own copies. The line break in the last title is printed as a backslash and an n.
    std::string dump = wktest::Dump(grid());
    EXPECT_EQ(dump,
              "widgetkit id=1025 columns=4 fixed=1 header=2 rows=0 sel=-1\n"
              "  column 0 \"MAC Address\" width=40 flag=1\n"
              "  column 1 \"Port\" width=40 flag=1\n"
              "  column 2 \"BP\" width=40 flag=1\n"
              "  column 3 \"13\\n 1\" width=40 flag=1\n");
}

// The fixed count is kept as given, 35 for two columns, and not cut down to the column count.
TEST_F(Layout, FixedColumnsBeyondTheColumnCountAreAccepted) {
    parent_.setLayout({"Port", "Name"}, 1, 35);
    EXPECT_NE(wktest::Dump(grid()).find("columns=2 fixed=35 header=1"), std::string::npos);
}

TEST_F(Layout, TwoLineTitleIsPaintedOnTwoLines) {
    parent_.setLayout({"BP", "13\n 1"}, 2, 1);
    win32test::ClearDrawLog(grid());
    win32test::PaintTree(grid());
    std::vector<win32test::DrawOp> texts;
    for (const win32test::DrawOp& op : win32test::DrawLog(grid()))
        if (op.kind == win32test::DrawOp::Text)
            texts.push_back(op);
    // "BP" is one text, and the title with a line break gives two. The count is asserted because
    // the next lines index into the vector.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].text, "13");
    // The leading space belongs to the title and is kept, so both lines start at the same x.
    EXPECT_EQ(texts[2].text, " 1");
    EXPECT_EQ(texts[1].x, texts[2].x);
    EXPECT_GT(texts[2].y, texts[1].y);
}

// The header line count passed here is 0, and the title's first line is still painted; the part
// after the break is dropped.
TEST_F(Layout, OneLineHeaderShowsTheFirstLineOnly) {
    parent_.setLayout({"13\n 1"}, 0, 1);
    win32test::ClearDrawLog(grid());
    win32test::PaintTree(grid());
    std::vector<std::string> texts;
    for (const win32test::DrawOp& op : win32test::DrawLog(grid()))
        if (op.kind == win32test::DrawOp::Text)
            texts.push_back(op.text);
    EXPECT_THAT(texts, ElementsAre("13"));
}

TEST_F(Layout, SetRectTakesLeftTopWidthAndHeight) {
    // The last two values are a width and a height, not the right and bottom edges a RECT normally
    // holds.
    RECT r = {15, 25, 300, 120};
    EXPECT_TRUE(SendMessageA(grid(), PTM_SETRECT, 0, reinterpret_cast<LPARAM>(&r)));
    RECT placed;
    GetWindowRect(grid(), &placed);
    POINT topLeft = {placed.left, placed.top};
    // GetWindowRect answers in screen coordinates while the grid was placed in its parent's client
    // area, so the corner is converted before comparing. The size needs no conversion.
    ScreenToClient(parent_.window(), &topLeft);
    EXPECT_EQ(topLeft.x, 15);
    EXPECT_EQ(topLeft.y, 25);
    EXPECT_EQ(placed.right - placed.left, 300);
    EXPECT_EQ(placed.bottom - placed.top, 120);
}

class Painting : public GridTest {
protected:
    // What the grid paints now: bitmaps by resource name and texts with their font, in order.
    std::vector<std::string> painted() {
        win32test::ClearDrawLog(grid());
        win32test::PaintTree(grid());
        return drawn();
    }
    // Reads the log without clearing it or painting, so it can also show what the grid drew on its
    // own during a click.
    std::vector<std::string> drawn() {
        std::vector<std::string> ops;
        for (const win32test::DrawOp& op : win32test::DrawLog(grid())) {
            if (op.kind == win32test::DrawOp::Bitmap)
                ops.push_back(op.image);
            else if (op.kind == win32test::DrawOp::Text)
                ops.push_back(op.text + " (" + op.fontFace + ")");
        }
        return ops;
    }
};

TEST_F(Painting, CellsShowByKindAndStateInTheirFonts) {
    HFONT titles = CreateFontA(8, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY, 0, "Small Fonts");
    HFONT cells = CreateFontA(8, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY, 0, "MS Sans Serif");
    PT_LAYOUT* layout = ptNewLayout(6, 5, 35, 1);
    const char* names[] = {"Port", "Fwd", "STP", "RL", "State", "Type"};
    for (int c = 0; c < 6; ++c)
        ptSetColumn(layout, c, names[c], 30, c == 5);
    // The cell font comes before the title font in the arguments, and WM_GETFONT then answers the
    // title font.
    ptSetupGrid(grid(), layout, cells, titles);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(grid(), WM_GETFONT, 0, 0)), titles);
    parent_.addRow(0, {text("1 - Uplink"), toggle(bitmap(1), bitmap(2), 0), toggle(bitmap(4), bitmap(5), 1),
                       toggle(bitmap(7), bitmap(8), -1), picture(bitmap(6)), picture(bitmap(3), PTC_BUTTON)});
    // Headers come first, then the row. State 0 shows the first picture (#1), state 1 the second
    // (#5), and the toggle at -1 paints nothing, so neither #7 nor #8 appears.
    EXPECT_THAT(painted(), ElementsAre("Port (Small Fonts)", "Fwd (Small Fonts)", "STP (Small Fonts)",
                                       "RL (Small Fonts)", "State (Small Fonts)", "Type (Small Fonts)",
                                       "1 - Uplink (MS Sans Serif)", "#1", "#5", "#6", "#3"));
    SendMessageA(grid(), LB_RESETCONTENT, 0, 0);
    DeleteObject(titles);
    DeleteObject(cells);
}

TEST_F(Painting, RedrawAfterTheParentRestoresAToggleShowsTheOldPicture) {
    parent_.setLayout({"Fwd"});
    parent_.addRow(0, {toggle(bitmap(1), bitmap(2), 0)});
    parent_.onClick = [&](const PT_CELLINFO& info) {
        // Cleared inside the callback, so whatever was drawn before the state was restored does
        // not count.
        win32test::ClearDrawLog(grid());
        parent_.row(info.row)->cellStates[info.column] = 0;
        SendMessageA(grid(), PTM_REDRAW, 0, 0);
    };
    ASSERT_TRUE(wktest::ClickCell(grid(), 0, 0));
    std::vector<std::string> ops = drawn();
    ASSERT_FALSE(ops.empty());
    // The last bitmap drawn is the one left visible, so it has to be the picture for state 0.
    EXPECT_EQ(ops.back(), "#1");
}

} // namespace
