// In-place editors and drop-down lists: the notification sequences, limits, and their end with the row.
#include <win32_test.h>
#include <widgetkit/driver.h>

#include "fixture.h"

namespace {

using namespace wkfixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the grid through the driver calls, real window messages and simulated input, then checks
// the parent's notification log line by line, so a changed order fails as surely as a missing
// call. Calls and PT_CELLPOS take row before column, while log lines print column before row:
// EditCell(grid(), 1, 0, ...) shows up as "BEGINEDIT 0,1". The three rows give the tests a
// read-only row, a row with both edit kinds and a list, and a read-only row with a list.
class Editing : public GridTest {
protected:
    void SetUp() override {
        parent_.setLayout({"MAC Address", "Port", "Protocol"});
        parent_.fill = {"ENET", "DSAP", "SNAP"};
        parent_.addRow(0, {text("Filter mode"), text("---"), text("---")});
        parent_.addRow(1, {text("", PTC_EDIT), text("", PTC_EDIT2), text("ENET", PTC_LIST)});
        parent_.addRow(2, {text("00-00-0c-11-22-33"), text("3"), text("DSAP", PTC_LIST)});
        // Building the rows may log lines of its own; clearing them lets each test compare the
        // whole log from empty.
        log().clear();
    }
    // Reads the row record, so a match shows that the committed text reached the parent's data and
    // not just the editor window.
    const char* cellText(int row, int column) { return ptCellText(parent_.row(row), column); }
};

TEST_F(Editing, EditSendsBeginChangeAndEndWithTheLiveEditor) {
    EXPECT_EQ(wktest::EditCell(grid(), 1, 0, "01-80-c2-00-00-10"), 1);
    EXPECT_THAT(log(), ElementsAre("COMMAND 1025 code=1", "BEGINEDIT 0,1 max=503",
                                   "EDITCHANGE 0,1 \"01-80-c2-00-00-10\" live",
                                   "ENDEDIT 0,1 \"01-80-c2-00-00-10\" live"));
    EXPECT_STREQ(cellText(1, 0), "01-80-c2-00-00-10");
    EXPECT_EQ(wktest::OpenEditor(grid()).window, nullptr);
}

// The limit must hold both in the editor window and for text the driver types: the 20 characters
// passed in come back cut to the first 17.
TEST_F(Editing, ParentLimitCutsWhatCanBeTyped) {
    parent_.maxLength = 17;
    ASSERT_TRUE(wktest::ClickCell(grid(), 1, 0));
    wktest::EditorState editor = wktest::OpenEditor(grid());
    ASSERT_NE(editor.window, nullptr);
    EXPECT_EQ(editor.maxLength, 17);
    EXPECT_EQ(win32test::TextLimit(editor.window), 17);
    EXPECT_EQ(wktest::EditCell(grid(), 1, 0, "01-80-c2-00-00-10-ff"), 1);
    EXPECT_EQ(log().back(), "ENDEDIT 0,1 \"01-80-c2-00-00-10\" live");
}

TEST_F(Editing, TextIsBoundedToWhatTheRecordCarries) {
    std::string longText(600, 'x');
    std::vector<std::string> seen;
    parent_.onEndEdit = [&](const PT_CELLEDIT& edit) {
        // strnlen keeps the read inside the array even if the terminator were missing; the next
        // check then demands that terminator at index PT_EDITTEXTMAX.
        seen.push_back(std::string(edit.text, strnlen(edit.text, sizeof edit.text)));
        EXPECT_EQ(edit.text[PT_EDITTEXTMAX], '\0');
    };
    EXPECT_EQ(wktest::EditCell(grid(), 1, 1, longText), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::string(PT_EDITTEXTMAX, 'x'));
}

TEST_F(Editing, RefusedEditLeavesTheCellAndClosesTheEditor) {
    parent_.endEditResult = 0;
    // 0 means the edit ran and the parent refused it; -1 is kept for a cell where no edit took
    // place.
    EXPECT_EQ(wktest::EditCell(grid(), 1, 0, "not an address"), 0);
    EXPECT_STREQ(cellText(1, 0), "");
    EXPECT_EQ(wktest::OpenEditor(grid()).window, nullptr);
}

// The refused EditCell leaves the log empty, so not even the selection moves. After PTM_EDITCELL
// has opened the editor, EditCell types into that one: BEGINEDIT appears once and no COMMAND line
// is logged.
TEST_F(Editing, ReadOnlyTextTakesTextOnlyThroughEditCellMessage) {
    EXPECT_EQ(wktest::EditCell(grid(), 2, 0, "typed"), -1);
    EXPECT_THAT(log(), IsEmpty());
    EXPECT_TRUE(SendMessageA(grid(), PTM_EDITCELL, 0, PT_CELLPOS(2, 0)));
    EXPECT_EQ(wktest::EditCell(grid(), 2, 0, "00-00-0c-11-22-44"), 1);
    EXPECT_THAT(log(), ElementsAre("BEGINEDIT 0,2 max=503", "EDITCHANGE 0,2 \"00-00-0c-11-22-44\" live",
                                   "ENDEDIT 0,2 \"00-00-0c-11-22-44\" live"));
    // The rows are numbered 0 to 2, so 3 is the first index past the end.
    EXPECT_FALSE(SendMessageA(grid(), PTM_EDITCELL, 0, PT_CELLPOS(3, 0)));
}

TEST_F(Editing, EditorOpensWithTheCellText) {
    ASSERT_TRUE(SendMessageA(grid(), PTM_EDITCELL, 0, PT_CELLPOS(2, 0)));
    EXPECT_EQ(win32test::Text(wktest::OpenEditor(grid()).window), "00-00-0c-11-22-33");
    // Closing a text editor commits even untouched text, hence the result 1 and an ENDEDIT with
    // the old value; the second close finds nothing open and answers -1.
    EXPECT_EQ(wktest::CloseEditor(grid()), 1);
    EXPECT_EQ(log().back(), "ENDEDIT 0,2 \"00-00-0c-11-22-33\" live");
    EXPECT_EQ(wktest::CloseEditor(grid()), -1);
}

// The old cell's ENDEDIT has to come before the selection change and the click, so the parent has
// the committed text before it reacts to the new cell.
TEST_F(Editing, ClickElsewhereCommitsTheOpenEditFirst) {
    ASSERT_TRUE(SendMessageA(grid(), PTM_EDITCELL, 0, PT_CELLPOS(2, 0)));
    log().clear();
    ASSERT_TRUE(wktest::ClickCell(grid(), 0, 1));
    EXPECT_THAT(log(), ElementsAre("ENDEDIT 0,2 \"00-00-0c-11-22-33\" live", "COMMAND 1025 code=1", "CELLCLICK 1,0"));
}

TEST_F(Editing, LeavingTheEditorEndsTheEdit) {
    ASSERT_TRUE(wktest::ClickCell(grid(), 1, 1));
    HWND editor = wktest::OpenEditor(grid()).window;
    ASSERT_TRUE(win32test::Type(editor, "12"));
    log().clear();
    ASSERT_TRUE(win32test::Focus(parent_.window())); // leaving the editor ends the edit
    EXPECT_THAT(log(), ElementsAre("ENDEDIT 1,1 \"12\" live"));
    // The edit ends inside the editor's own focus notification, which must not destroy its window.
    // The grid posts that to itself, so the window goes only once messages are pumped.
    win32test::PumpMessages();
    EXPECT_FALSE(IsWindow(editor));
}

TEST_F(Editing, OperatorTypingSendsChangesPerKey) {
    ASSERT_TRUE(wktest::ClickCell(grid(), 1, 1));
    log().clear();
    ASSERT_TRUE(win32test::Type(wktest::OpenEditor(grid()).window, "12"));
    EXPECT_THAT(log(), ElementsAre("EDITCHANGE 1,1 \"1\" live", "EDITCHANGE 1,1 \"12\" live"));
}

TEST_F(Editing, DropDownFillsARealComboAndEndsWithTheChosenText) {
    ASSERT_TRUE(wktest::ClickCell(grid(), 1, 2));
    EXPECT_THAT(log(), ElementsAre("COMMAND 1025 code=1", "FILLLIST 2,1 combo"));
    wktest::EditorState open = wktest::OpenEditor(grid());
    ASSERT_TRUE(open.list);
    log().clear();
    // ENDEDIT comes before the DELETELISTITEM lines: the parent still sees the live combo with its
    // entries and selection, here index 1 of ENET, DSAP, SNAP.
    EXPECT_EQ(wktest::ChooseEntry(grid(), 1, 2, "DSAP"), 1);
    EXPECT_THAT(log(), ElementsAre("ENDEDIT 2,1 \"DSAP\" live sel=1", "DELETELISTITEM \"ENET\"",
                                   "DELETELISTITEM \"DSAP\"", "DELETELISTITEM \"SNAP\""));
    EXPECT_STREQ(cellText(1, 2), "DSAP");
    // No pumping is needed here, since the choice came from the driver and not from a notification
    // of the combo itself.
    EXPECT_FALSE(IsWindow(open.window));
}

TEST_F(Editing, ChoosingAMissingEntryKeepsTheDropDownOpen) {
    EXPECT_EQ(wktest::ChooseEntry(grid(), 1, 2, "None"), -1);
    EXPECT_TRUE(wktest::OpenEditor(grid()).list);
    EXPECT_EQ(wktest::ChooseEntry(grid(), 1, 1, "ENET"), -1); // not a list cell
}

TEST_F(Editing, OperatorChoiceInTheComboEndsTheEdit) {
    ASSERT_TRUE(wktest::ClickCell(grid(), 1, 2));
    HWND combo = wktest::OpenEditor(grid()).window;
    log().clear();
    ASSERT_TRUE(win32test::Choose(combo, 2)); // the entries have no text of their own
    EXPECT_EQ(log().front(), "ENDEDIT 2,1 \"SNAP\" live sel=2");
    // One ENDEDIT and one line for each of the three entries.
    EXPECT_EQ(log().size(), 4u);
    win32test::PumpMessages();
    EXPECT_FALSE(IsWindow(combo));
}

TEST_F(Editing, EntriesAreReportedOnceWhenTheComboIsEmptied) {
    ASSERT_TRUE(wktest::ClickCell(grid(), 2, 2));
    HWND combo = wktest::OpenEditor(grid()).window;
    log().clear();
    SendMessageA(combo, CB_DELETESTRING, 1, 0);
    EXPECT_THAT(log(), ElementsAre("DELETELISTITEM \"DSAP\""));
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // The log was not cleared in between, so DSAP standing first and only once shows that the
    // reset reported just the two entries still left.
    EXPECT_THAT(log(), ElementsAre("DELETELISTITEM \"DSAP\"", "DELETELISTITEM \"ENET\"", "DELETELISTITEM \"SNAP\""));
    log().clear();
    EXPECT_EQ(wktest::CloseEditor(grid()), 1); // left unchosen: nothing more to give back
    EXPECT_THAT(log(), IsEmpty());
}

// Ways of leaving an open drop-down without choosing an entry.
struct Leaving {
    const char* name;
    void (*leave)(HWND grid, HWND parent, HWND combo);
};

class LeavingTheDropDown : public Editing, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingTheDropDown, EndsTheEditWithoutAChange) {
    ASSERT_TRUE(wktest::ClickCell(grid(), 2, 2));
    HWND combo = wktest::OpenEditor(grid()).window;
    log().clear();
    GetParam().leave(grid(), parent_.window(), combo);
    // Some of these ways end the edit from the combo's own notification, where its window is
    // destroyed by a posted message.
    win32test::PumpMessages();
    // The preselected entry is no choice: no PTN_ENDEDIT, the cell keeps its text, the entries come back.
    EXPECT_THAT(log(), ::testing::IsSupersetOf({"DELETELISTITEM \"ENET\"", "DELETELISTITEM \"DSAP\"",
                                                "DELETELISTITEM \"SNAP\""}));
    // rfind with position 0 matches only at the start of the line. The superset check above allows
    // further lines, such as those of the click on another cell, so ENDEDIT has to be ruled out
    // separately.
    for (const std::string& line : log())
        EXPECT_EQ(line.rfind("ENDEDIT", 0), std::string::npos) << line;
    EXPECT_STREQ(cellText(2, 2), "DSAP");
    EXPECT_FALSE(IsWindow(combo));
    EXPECT_EQ(wktest::OpenEditor(grid()).window, nullptr);
}

const Leaving kLeavings[] = {
    {"FocusLost", [](HWND, HWND parent, HWND) { win32test::Focus(parent); }},
    {"ClickOnAnotherCell", [](HWND grid, HWND, HWND) { wktest::ClickCell(grid, 0, 0); }},
    {"ListClosedUnchosen", // what Escape in the dropped list sends
     [](HWND grid, HWND, HWND combo) {
         // Sent to the grid because it is the combo's parent: control id and code in wParam, the
         // combo's handle in lParam.
         SendMessageA(grid, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELENDCANCEL), reinterpret_cast<LPARAM>(combo));
     }},
    {"CloseEditor", [](HWND grid, HWND, HWND) { EXPECT_EQ(wktest::CloseEditor(grid), 1); }},
};

INSTANTIATE_TEST_SUITE_P(Grid, LeavingTheDropDown, ::testing::ValuesIn(kLeavings),
                         [](const ::testing::TestParamInfo<Leaving>& info) { return info.param.name; });

struct RowRemoval {
    const char* name;
    UINT message;
    // Passed as wParam; LB_RESETCONTENT has no use for it.
    WPARAM index;
};

class EditorWithItsRow : public Editing, public ::testing::WithParamInterface<RowRemoval> {};

// The editor must end while its row still exists, as the commit writes to that row. Deleting row 2
// reports #2 next, while a reset starts its reports at #0.
TEST_P(EditorWithItsRow, EditorClosesBeforeTheRowGoesAway) {
    ASSERT_TRUE(SendMessageA(grid(), PTM_EDITCELL, 0, PT_CELLPOS(2, 1)));
    HWND editor = wktest::OpenEditor(grid()).window;
    log().clear();
    SendMessageA(grid(), GetParam().message, GetParam().index, 0);
    ASSERT_GE(log().size(), 2u);
    EXPECT_EQ(log()[0], "ENDEDIT 1,2 \"3\" live");
    EXPECT_EQ(log()[1], GetParam().message == LB_DELETESTRING ? "DELETEROW #2" : "DELETEROW #0");
    EXPECT_FALSE(IsWindow(editor));
}

TEST_P(EditorWithItsRow, DropDownClosesAndGivesBackItsEntriesBeforeTheRowGoesAway) {
    ASSERT_TRUE(wktest::ClickCell(grid(), 2, 2));
    HWND combo = wktest::OpenEditor(grid()).window;
    log().clear();
    SendMessageA(grid(), GetParam().message, GetParam().index, 0);
    // Nothing was chosen: no PTN_ENDEDIT.
    ASSERT_GE(log().size(), 4u);
    EXPECT_THAT(std::vector<std::string>(log().begin(), log().begin() + 4),
                ElementsAre("DELETELISTITEM \"ENET\"", "DELETELISTITEM \"DSAP\"", "DELETELISTITEM \"SNAP\"",
                            GetParam().message == LB_DELETESTRING ? "DELETEROW #2" : "DELETEROW #0"));
    EXPECT_FALSE(IsWindow(combo));
}

const RowRemoval kRemovals[] = {{"DeleteString", LB_DELETESTRING, 2}, {"ResetContent", LB_RESETCONTENT, 0}};

INSTANTIATE_TEST_SUITE_P(Grid, EditorWithItsRow, ::testing::ValuesIn(kRemovals),
                         [](const ::testing::TestParamInfo<RowRemoval>& info) { return info.param.name; });

// Removing row 0 moves the edited row from 2 to 1; an editor that kept the old index would commit
// to a row that no longer exists.
TEST_F(Editing, EditorOfALaterRowStaysOnItsRowWhenAnEarlierOneGoes) {
    ASSERT_TRUE(SendMessageA(grid(), PTM_EDITCELL, 0, PT_CELLPOS(2, 1)));
    SendMessageA(grid(), LB_DELETESTRING, 0, 0);
    wktest::EditorState editor = wktest::OpenEditor(grid());
    EXPECT_EQ(editor.row, 1);
    EXPECT_EQ(wktest::EditCell(grid(), 1, 1, "4"), 1);
    EXPECT_STREQ(cellText(1, 1), "4");
}

TEST_F(Editing, ParentMayReopenTheEditorFromTheEndOfAnEdit) {
    // bridgeconf reopens the editor on the next column from its PTN_ENDEDIT handler.
    bool reopened = false;
    parent_.onEndEdit = [&](const PT_CELLEDIT& edit) {
        // Only the drop-down's column reopens, and only once, so the end of the new text edit
        // cannot start another round.
        if (edit.column == 2 && !reopened)
            reopened = SendMessageA(grid(), PTM_EDITCELL, 0, PT_CELLPOS(edit.row, 1)) != 0;
    };
    EXPECT_EQ(wktest::ChooseEntry(grid(), 1, 2, "SNAP"), 1);
    // The drop-down that is still closing when the handler returns must not take the newly opened
    // editor down with it.
    wktest::EditorState editor = wktest::OpenEditor(grid());
    EXPECT_TRUE(reopened);
    EXPECT_FALSE(editor.list);
    EXPECT_EQ(editor.column, 1);
}

TEST_F(Editing, GridGoingAwayWithAnOpenDropDownGivesBackItsEntries) {
    ASSERT_TRUE(wktest::ClickCell(grid(), 1, 2));
    // The exact log below has no DELETEROW line, so the parent is never told to release these rows
    // and the test frees them itself.
    std::vector<PT_ROW*> rows = {parent_.row(0), parent_.row(1), parent_.row(2)};
    log().clear();
    DestroyWindow(grid()); // the focus leaves the drop-down first; rows are not reported at the grid's end
    EXPECT_THAT(log(), ElementsAre("DELETELISTITEM \"ENET\"", "DELETELISTITEM \"DSAP\"", "DELETELISTITEM \"SNAP\""));
    for (PT_ROW* row : rows)
        ptFreeRow(row);
}

// The window dies inside the grid's own call to the parent, yet ChooseEntry still returns the
// result: the Grid object has to outlive its window until the running handler is done.
TEST_F(Editing, ParentMayDestroyTheGridFromANotification) {
    std::vector<PT_ROW*> rows = {parent_.row(0), parent_.row(1), parent_.row(2)};
    parent_.onEndEdit = [&](const PT_CELLEDIT&) { DestroyWindow(grid()); };
    EXPECT_EQ(wktest::ChooseEntry(grid(), 1, 2, "SNAP"), 1);
    EXPECT_FALSE(IsWindow(grid()));
    for (PT_ROW* row : rows)
        ptFreeRow(row);
}

} // namespace
