// The Protocol Filters view's frame: tool tips, OK, Cancel and Close, the toolbar with and without a
// selection, the minimised icon, and sizing.
#include <widgetkit/driver.h>
#include <win32_test.h>

#include "ProtocolHost.h"

namespace bridgetest {
namespace {

// Works on an open view of a four-port bridge with two filter entries, using clicks, key presses
// and raw window messages. SetUp starts the agent, opens the view and clears the transcript, and
// the tests rely on the window and list it leaves behind. What happened is read back from the
// toolbar, the open editor, the draw log and Sets(), which has to stay empty unless an OK went
// through. The sizing tests take child rectangles before and after Grow and compare the
// differences.
enum : int { kAdd = 1005, kDelete = 1006, kCopy = 1007, kUndo = 1011, kSave = 1012 };

class ProtocolFrame : public ProtocolHost {
protected:
    void SetUp() override {
        ProtocolHost::SetUp();
        ProtocolBridge bridge;
        bridge.ports = 4;
        // These become list rows 0 and 1, so an entry added by a test is row 2.
        bridge.filters = {{1, "08-00", "F0", 1}, {2, "42", "F0", 1}};
        StartAgent(bridge);
        // A fatal failure here keeps the test body from running without a window.
        ASSERT_NE(OpenProtocols(), nullptr);
        ClearTranscript();
    }
    // Maps both corners from screen to client coordinates, so that rectangles taken before and
    // after a resize compare directly, wherever the window stands on the screen.
    RECT ChildRect(int id) const {
        RECT r;
        GetWindowRect(Control(id), &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(window, &corners[0]);
        ScreenToClient(window, &corners[1]);
        SetRect(&r, corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        return r;
    }
    // Resizes the window so that its client area grows by dx and dy.
    void Grow(int dx, int dy) {
        RECT frame;
        GetWindowRect(window, &frame);
        // SetWindowPos takes the outer size. Caption and borders keep theirs, so adding dx and dy
        // to the frame changes the client area by the same amounts; negative values shrink it.
        SetWindowPos(window, NULL, 0, 0, frame.right - frame.left + dx, frame.bottom - frame.top + dy,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    static int Width(const RECT& r) { return r.right - r.left; }
    static int Height(const RECT& r) { return r.bottom - r.top; }
};

TEST_F(ProtocolFrame, ToolTipsNameTheToolbarCommands) {
    EXPECT_EQ(win32test::ToolTipText(Toolbar(), kAdd), "Add Entry");
    EXPECT_EQ(win32test::ToolTipText(Toolbar(), kDelete), "Delete Entry");
    EXPECT_EQ(win32test::ToolTipText(Toolbar(), kCopy), "Copy Entry");
    EXPECT_EQ(win32test::ToolTipText(Toolbar(), kUndo), "Undo Changes");
    EXPECT_EQ(win32test::ToolTipText(Toolbar(), kSave), "Save to File");
}

TEST_F(ProtocolFrame, TheToolbarFollowsAddAndSelection) {
    // After the rebuild: Add and Save only.
    EXPECT_TRUE(ToolbarEnabled(kAdd));
    EXPECT_FALSE(ToolbarEnabled(kDelete));
    EXPECT_FALSE(ToolbarEnabled(kCopy));
    EXPECT_FALSE(ToolbarEnabled(kUndo));
    EXPECT_TRUE(ToolbarEnabled(kSave));
    // Add: the row selected, Delete on, Add and Copy off, the drop-down open on its protocol.
    ASSERT_TRUE(ClickToolbar(kAdd));
    // Rows count from 0, and two entries were there already.
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(ToolbarEnabled(kDelete));
    EXPECT_FALSE(ToolbarEnabled(kAdd));
    EXPECT_FALSE(ToolbarEnabled(kCopy));
    wktest::EditorState editor = wktest::OpenEditor(list);
    EXPECT_TRUE(editor.list);
    EXPECT_EQ(editor.row, 2);
    EXPECT_EQ(editor.column, 0);
}

TEST_F(ProtocolFrame, CopyAndDeleteWithoutASelectionDoNothing) {
    SendMessageA(list, WM_COMMAND, kCopy, 0); // the commands reach the view however they are sent
    SendMessageA(window, WM_COMMAND, kCopy, 0);
    SendMessageA(window, WM_COMMAND, kDelete, 0);
    EXPECT_EQ(Rows(list), 2);
    // Undo still being off shows that no change was recorded, which the row count alone would not.
    EXPECT_FALSE(ToolbarEnabled(kUndo));
}

TEST_F(ProtocolFrame, OkAwayFromItsButtonFirstTakesTheFocusThenAppliesAndCloses) {
    // Makes a change first, so that the second Enter has something to send.
    ASSERT_TRUE(wktest::ClickCell(list, 0, 3));
    // With the focus in the list, the first Enter only moves it to the OK button: the window stays
    // and nothing is sent.
    ASSERT_TRUE(win32test::Focus(list));
    ASSERT_TRUE(win32test::PressEnter(window));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(Sets().empty());
    // The focus is on the button now, so the same key applies the change and closes the view.
    ASSERT_TRUE(win32test::PressEnter(window));
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(ProtocolFrame, CancelClosesWithoutApplying) {
    // Leaves a change pending; without it, an empty Sets() would not prove that Cancel discards
    // anything.
    ASSERT_TRUE(wktest::ClickCell(list, 0, 3));
    ASSERT_TRUE(win32test::Click(Control(IDCANCEL)));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(ProtocolFrame, TheHostsCloseCommandCancelsToo) {
    ASSERT_TRUE(wktest::ClickCell(list, 0, 0)); // a drop-down open as the view goes
    SendMessageA(window, WM_COMMAND, CV_IDCANCEL, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(ProtocolFrame, AnInvalidValueOpenWhenTheWindowClosesSaysNothing) {
    ASSERT_TRUE(ClickToolbar(kAdd));
    ASSERT_EQ(wktest::ChooseEntry(list, 2, 0, "SNAP"), 1);
    win32test::PumpMessages(); // the value's editor opens
    // Typed but not committed, so the value could only be checked while the window is going away.
    ASSERT_TRUE(win32test::Type(wktest::OpenEditor(list).window, "nonsense"));
    SendMessageA(window, WM_CLOSE, 0, 0);
    // Runs what the close may have posted, so that a late message box would be seen too.
    win32test::PumpMessages();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(win32test::MessageBoxes().empty());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(ProtocolFrame, MinimisedShowsItsIcon) {
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    // Drops earlier drawing, so that only the paint in the minimised state counts.
    win32test::ClearDrawLog(window);
    win32test::PaintTree(window);
    bool drawn = false;
    for (const win32test::DrawOp& op : win32test::DrawLog(window))
        drawn |= op.kind == win32test::DrawOp::Icon && op.image == "#165";
    EXPECT_TRUE(drawn);
    EXPECT_NE(SendMessageA(window, WM_QUERYDRAGICON, 0, 0), 0);
}

TEST_F(ProtocolFrame, GrowingWidensBothGridsAndGivesTheExtraHeightToTheList) {
    // All starting rectangles have to be taken before Grow, which moves the children.
    RECT list0 = ChildRect(kListGrid), defaults0 = ChildRect(kDefaultsGrid), ok0 = ChildRect(CV_IDOK);
    RECT box0 = ChildRect(1026), defaultsBox0 = ChildRect(1028), ident0 = ChildRect(1013);
    Grow(100, 60);
    RECT list1 = ChildRect(kListGrid), defaults1 = ChildRect(kDefaultsGrid), ok1 = ChildRect(CV_IDOK);
    RECT box1 = ChildRect(1026), defaultsBox1 = ChildRect(1028), ident1 = ChildRect(1013);
    EXPECT_EQ(Width(list1), Width(list0) + 100);
    EXPECT_EQ(Height(list1), Height(list0) + 60);
    EXPECT_EQ(Width(defaults1), Width(defaults0) + 100);
    // The defaults grid keeps its height, so the whole 60 goes to the list and to the box that
    // grows with it.
    EXPECT_EQ(Height(defaults1), Height(defaults0));
    EXPECT_EQ(Width(box1), Width(box0) + 100);
    EXPECT_EQ(Height(box1), Height(box0) + 60);
    EXPECT_EQ(Width(defaultsBox1), Width(defaultsBox0) + 100);
    EXPECT_EQ(Height(defaultsBox1), Height(defaultsBox0));
    EXPECT_EQ(Width(ident1), Width(ident0) + 100);
    EXPECT_EQ(ok1.top, ok0.top + 60);
    // The buttons stay centred: of the 100 added in width, half lies to their left.
    EXPECT_EQ(ok1.left, ok0.left + 50);
}

TEST_F(ProtocolFrame, ShrinkingByLessThanHalfTheListMovesTheButtonsUpAndShortensTheList) {
    RECT list0 = ChildRect(kListGrid), ok0 = ChildRect(CV_IDOK);
    // A quarter stays well within the half that the list may lose. With a height of 200, dy is 50
    // and the list shrinks to 150.
    int dy = Height(list0) / 4;
    Grow(0, -dy);
    RECT list1 = ChildRect(kListGrid), ok1 = ChildRect(CV_IDOK);
    EXPECT_EQ(Height(list1), Height(list0) - dy);
    EXPECT_EQ(ok1.top, ok0.top - dy);
    // No lower than half the list: the buttons stay.
    Grow(0, -Height(list0));
    // Compared with ok1, not ok0: a shrink that goes too far keeps the last layout and does not
    // return to the first.
    RECT ok2 = ChildRect(CV_IDOK);
    EXPECT_EQ(ok2.top, ok1.top);
}

} // namespace
} // namespace bridgetest
