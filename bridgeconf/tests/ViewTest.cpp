// The view's own behaviour: toolbar and tool tips, new and copied rows, the checks of an edited address,
// reserved rows, Delete and Undo, the two-step OK, closing with an edit open, sizing and the icon.
#include <string.h>

#include <algorithm>

#include <widgetkit/driver.h>
#include <win32_test.h>

#include "BridgeHost.h"

namespace bridgetest {
namespace {

// The loaded view shows these three below row 0 in this order, as rows 1, 2 and 3, so the first
// row a test adds is row 4. The lowest bit of the first octet tells the kinds apart: 00 is an
// individual address, 01 a group address.
const char kUnicast[] = "00-00-0c-11-22-33";
const char kGroup[] = "01-00-5e-00-00-01";
const char kReserved[] = "01-80-c2-00-00-0e";

// Each test starts from the same freshly opened view, so row numbers and beeps can be stated as
// fixed values. Parameterised fixtures below derive from it and get a new view for each case.
class TheView : public BridgeHost {
protected:
    void SetUp() override {
        BridgeHost::SetUp();
        Bridge bridge;
        bridge.ports = 4;
        // The hexadecimal port mask counts from its highest bit, and a set bit shows as state 0 in
        // that port's column, the first being column 3. C0 is 1100, so column 3 holds 0 and column
        // 5 holds 1; 40 is 0100, so column 3 holds 1 and column 4 holds 0. The copy test relies on
        // these values.
        bridge.filters = {Filter(kUnicast, "F0"), Filter(kGroup, "C0", 8), Filter(kReserved, "40", 3)};
        StartAgent(bridge);
        ASSERT_NE(Open(), nullptr);
        // Opening the view already talked to the agent. Dropping that traffic here lets
        // Requests("SET") report just what the test itself causes.
        agent->clearTranscript();
    }
    // The row's data begins with an int that holds its change status: 0 for a loaded row nobody
    // has changed, 1 for a row that was added.
    int ChangeStatus(int row) const { return static_cast<const int*>(Row(row)->rowData)[0]; }
    std::vector<UINT> Beeps() const { return win32test::Beeps(); }
};

TEST_F(TheView, StartsWithAddAndSaveOnlyAndNamesItsToolsInTips) {
    EXPECT_TRUE(ToolbarEnabled(1005));
    EXPECT_FALSE(ToolbarEnabled(1006));
    EXPECT_FALSE(ToolbarEnabled(1007));
    EXPECT_FALSE(ToolbarEnabled(1011));
    EXPECT_TRUE(ToolbarEnabled(1012));
    // Nothing has changed yet, so neither OK nor Apply is on offer; a deletion or an accepted
    // address turns Apply on in later tests.
    EXPECT_FALSE(Enabled(CV_IDOK));
    EXPECT_FALSE(Enabled(CV_IDAPPLY));
    EXPECT_EQ(win32test::ToolTipText(Toolbar(), 1005), "Add Entry");
    EXPECT_EQ(win32test::ToolTipText(Toolbar(), 1006), "Delete Entry");
    EXPECT_EQ(win32test::ToolTipText(Toolbar(), 1007), "Copy Entry");
    EXPECT_EQ(win32test::ToolTipText(Toolbar(), 1011), "Undo Changes");
    EXPECT_EQ(win32test::ToolTipText(Toolbar(), 1012), "Save to File");
    // An id without a tool tip answers an empty text, which shows that the five texts above belong
    // to their own ids.
    EXPECT_EQ(win32test::ToolTipText(Toolbar(), 1004), "");
}

TEST_F(TheView, AddOpensAnEditorOnANewRowOfAllowedPorts) {
    ASSERT_TRUE(ClickToolbar(1005));
    // Row 0, the three loaded rows and the new one make five, so the new row has index 4.
    ASSERT_EQ(Rows(), 5);
    EXPECT_EQ(CellKind(4, 0), PTC_EDIT);
    EXPECT_EQ(CellText(4, 0), "");
    EXPECT_EQ(CellState(4, 2), 0);
    for (int c = 3; c < 7; ++c) EXPECT_EQ(CellState(4, c), 0) << c;
    EXPECT_EQ(ChangeStatus(4), 1);
    wktest::EditorState editor = wktest::OpenEditor(grid);
    EXPECT_EQ(editor.row, 4);
    EXPECT_EQ(editor.column, 0);
    // Six groups of two digits and five separators make 17 characters, the most the editor lets a
    // user type.
    EXPECT_EQ(editor.maxLength, 17);
    EXPECT_EQ(SendMessageA(grid, LB_GETCURSEL, 0, 0), 4);
    // While the new row's editor is open a second Add is off. Delete stays on, so the unfinished
    // row can be removed, and Copy is off because the row has no address yet.
    EXPECT_FALSE(ToolbarEnabled(1005));
    EXPECT_TRUE(ToolbarEnabled(1006));
    EXPECT_FALSE(ToolbarEnabled(1007));
    EXPECT_FALSE(ToolbarEnabled(1011));
}

TEST_F(TheView, RateLimitFollowsTheAddressBetweenGroupAndIndividual) {
    ASSERT_TRUE(ClickToolbar(1005));
    // Two clicks prove that the cell toggles while the address is still empty, and bring it back
    // to 0 so that the later checks start from a known state.
    ASSERT_TRUE(wktest::ClickCell(grid, 4, 2)); // 1
    ASSERT_TRUE(wktest::ClickCell(grid, 4, 2)); // back to 0
    ASSERT_EQ(wktest::EditCell(grid, 4, 0, "01-80-c2-00-00-10"), 1);
    EXPECT_EQ(CellState(4, 2), 0);
    EXPECT_TRUE(ToolbarEnabled(1007));
    EXPECT_TRUE(Enabled(CV_IDAPPLY));
    // First octet 00 makes this an individual address, for which the rate limit cell goes to -1.
    // The next edit, with 01, must bring it back to 0 and not leave it at -1.
    ASSERT_EQ(wktest::EditCell(grid, 4, 0, "00-00-0c-11-22-34"), 1);
    EXPECT_EQ(CellState(4, 2), -1);
    ASSERT_EQ(wktest::EditCell(grid, 4, 0, "01-80-c2-00-00-11"), 1);
    EXPECT_EQ(CellState(4, 2), 0);
    EXPECT_EQ(ChangeStatus(4), 1); // a new row stays new
}

struct DuplicateCase {
    // Becomes the suffix of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* text; // the address of a loaded row
};

class DuplicateAddresses : public TheView, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateAddresses, AreRefusedWhateverTheLetterCase) {
    ASSERT_TRUE(ClickToolbar(1005));
    // EditCell answers 0 when the view refuses the text and 1 when it takes it.
    ASSERT_EQ(wktest::EditCell(grid, 4, 0, GetParam().text), 0);
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    const win32test::MessageBoxRecord& box = win32test::MessageBoxes()[0];
    EXPECT_EQ(box.text, "Duplicate filter address!");
    EXPECT_EQ(box.caption, "Address Filters");
    EXPECT_EQ(box.type & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_EQ(box.owner, window);
    // The beep list may hold earlier sounds, so only the last one is compared.
    ASSERT_FALSE(Beeps().empty());
    EXPECT_EQ(Beeps().back(), UINT(MB_ICONHAND));
    EXPECT_EQ(CellText(4, 0), "");
    // Nothing of the refused row reaches the agent's entry.
    wktest::CloseEditor(grid);
    // The command goes straight to the window, so the handler runs whether or not the Apply button
    // is enabled. The empty SET list therefore shows that the row itself is held back, not just
    // that the button is off.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(CV_IDAPPLY, BN_CLICKED), 0);
    EXPECT_TRUE(Requests("SET").empty());
}

// SameText repeats a loaded address exactly. The other two differ from a loaded one only in the
// case of their hexadecimal letters, so a plain string comparison would let them through.
INSTANTIATE_TEST_SUITE_P(Texts, DuplicateAddresses,
                         ::testing::Values(DuplicateCase{"SameText", kGroup},
                                           DuplicateCase{"UpperCase", "01-00-5E-00-00-01"},
                                           DuplicateCase{"MixedCase", "00-00-0C-11-22-33"}),
                         [](const ::testing::TestParamInfo<DuplicateCase>& info) { return std::string(info.param.name); });

TEST_F(TheView, TakesAnUpperCaseAddressAndItsOwnRowInOtherCase) {
    ASSERT_TRUE(ClickToolbar(1005));
    ASSERT_EQ(wktest::EditCell(grid, 4, 0, "01-00-5E-00-00-02"), 1);
    EXPECT_EQ(CellText(4, 0), "01-00-5E-00-00-02");
    // This edit differs from the row's present text only in letter case. If the duplicate check
    // did not leave out the edited row, it would match the row against itself and refuse the
    // change.
    ASSERT_EQ(wktest::EditCell(grid, 4, 0, "01-00-5e-00-00-02"), 1); // the row itself is no duplicate
    EXPECT_EQ(CellText(4, 0), "01-00-5e-00-00-02");
    EXPECT_TRUE(BoxTexts().empty());
}

struct InvalidCase {
    const char* name;
    const char* text;
};

class InvalidAddresses : public TheView, public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(InvalidAddresses, AreRefusedWithTheMessage) {
    ASSERT_TRUE(ClickToolbar(1005));
    ASSERT_EQ(wktest::EditCell(grid, 4, 0, GetParam().text), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid filter address!"});
    EXPECT_EQ(CellText(4, 0), "");
}

// Each case breaks one rule alone: the first is one character short of 17, the second has the
// right length but wrong separators, and the third has the right length and separators but two
// letters that are no hexadecimal digits.
INSTANTIATE_TEST_SUITE_P(Texts, InvalidAddresses,
                         ::testing::Values(InvalidCase{"SixteenCharacters", "01-80-c2-00-00-1"},
                                           InvalidCase{"Colons", "01:80:c2:00:00:10"},
                                           InvalidCase{"NotHexadecimal", "01-80-c2-00-00-xy"}),
                         [](const ::testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

// What the grid may hand over at the end of an edit: each text is refused with the message or taken
// whole; the cell never holds more than an address.
struct GridTextCase {
    const char* name;
    // A std::string and not a plain pointer, so that cases can be built by repeating a character
    // to a given length.
    std::string text;
    const char* taken; // NULL: refused
};

class GridTexts : public TheView, public ::testing::WithParamInterface<GridTextCase> {};

TEST_P(GridTexts, AreRefusedWithTheMessageOrTakenWhole) {
    const GridTextCase& c = GetParam();
    ASSERT_TRUE(ClickToolbar(1005));
    PT_CELLEDIT edit;
    // Zeroing leaves a NUL behind each text shorter than the field, so no bytes from the stack
    // follow it.
    memset(&edit, 0, sizeof edit);
    edit.row = 4;
    memcpy(edit.text, c.text.data(), std::min<size_t>(c.text.size(), PT_EDITTEXTMAX));
    // The notification is sent directly, with 1025 as the grid's control id, because the editor's
    // limit of 17 characters would keep the longer texts from getting this far. The result is 1
    // for taken and 0 for refused.
    LRESULT result = SendMessageA(window, PTN_ENDEDIT, 1025, reinterpret_cast<LPARAM>(&edit));
    if (c.taken) {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(CellText(4, 0), c.taken);
        EXPECT_TRUE(BoxTexts().empty());
    } else {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(CellText(4, 0), "");
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid filter address!"});
    }
}

// The control character, tab and non-ASCII cases are exactly 17 characters long, so a length check
// alone would accept them; the newline case is a valid address with one character too many. The
// last case must keep its capitals in the cell.
INSTANTIATE_TEST_SUITE_P(
    Texts, GridTexts,
    ::testing::Values(GridTextCase{"Empty", "", NULL},
                      GridTextCase{"ControlCharacters", std::string(17, '\x01'), NULL},
                      GridTextCase{"AddressThenNewline", "01-80-c2-00-00-10\n", NULL},
                      GridTextCase{"AddressWithATab", "01-80-c2\t00-00-10", NULL},
                      GridTextCase{"PrintfDirectives", "%s%s%s%s%s%s%n%x", NULL},
                      GridTextCase{"NonAscii", "\xff\xfe-\xe4\xf6-00-00-00-00", NULL},
                      GridTextCase{"LongestGridText", std::string(PT_EDITTEXTMAX, '0'), NULL},
                      GridTextCase{"UpperCase", "01-80-C2-00-00-1F", "01-80-C2-00-00-1F"}),
    [](const ::testing::TestParamInfo<GridTextCase>& info) { return std::string(info.param.name); });

TEST_F(TheView, RefusesAnInvalidAddressSilentlyWhenTheFocusLeftTheView) {
    ASSERT_TRUE(ClickToolbar(1005));
    HWND editor = wktest::OpenEditor(grid).window;
    ASSERT_TRUE(win32test::Type(editor, "01:80:c2:00:00:10"));
    // A window without a parent, so the focus leaves the view altogether instead of moving to
    // another of its controls. The edit still ends and the text is dropped, but no message box may
    // appear.
    HWND elsewhere = CreateWindowExA(0, "Edit", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, NULL, NULL, NULL, NULL);
    ASSERT_TRUE(win32test::Focus(elsewhere));
    win32test::PumpMessages();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(CellText(4, 0), "");
    EXPECT_EQ(wktest::OpenEditor(grid).window, nullptr);
}

TEST_F(TheView, TakesOnlyAnAddressWorthOfAnOverlongGridText) {
    ASSERT_TRUE(ClickToolbar(1005));
    PT_CELLEDIT edit;
    memset(&edit, 0, sizeof edit);
    edit.row = 4;
    // Every place in the field is filled, so the first 17 characters are followed directly by more
    // text. The second message starts with a complete address and is still refused: an overlong
    // text is not cut down to its valid beginning.
    memset(edit.text, 'a', PT_EDITTEXTMAX);
    EXPECT_EQ(SendMessageA(window, PTN_ENDEDIT, 1025, reinterpret_cast<LPARAM>(&edit)), 0);
    memcpy(edit.text, "01-80-c2-00-00-10", 17); // an address and then more
    EXPECT_EQ(SendMessageA(window, PTN_ENDEDIT, 1025, reinterpret_cast<LPARAM>(&edit)), 0);
    EXPECT_EQ(CellText(4, 0), "");
}

TEST_F(TheView, CopyTakesTheSelectedRowsTextAndStates) {
    ASSERT_TRUE(wktest::SelectRow(grid, 2));
    EXPECT_TRUE(ToolbarEnabled(1006));
    EXPECT_TRUE(ToolbarEnabled(1007));
    ASSERT_TRUE(ClickToolbar(1007));
    ASSERT_EQ(Rows(), 5);
    EXPECT_EQ(CellText(4, 0), kGroup);
    EXPECT_EQ(CellKind(4, 0), PTC_EDIT);
    // The copy carries the states of row 2, loaded with mask C0: column 3 is 0 and column 5 is 1.
    EXPECT_EQ(CellState(4, 2), 1);
    EXPECT_EQ(CellState(4, 3), 0);
    EXPECT_EQ(CellState(4, 5), 1);
    EXPECT_EQ(wktest::OpenEditor(grid).row, 4);
    EXPECT_FALSE(ToolbarEnabled(1005)); // Copy leaves it, the opened editor turns it off
    EXPECT_FALSE(ToolbarEnabled(1007));
    EXPECT_TRUE(ToolbarEnabled(1006));

    // A reserved row's fixed pictures copy as the states they stand for.
    wktest::CloseEditor(grid);
    ASSERT_TRUE(wktest::SelectRow(grid, 3));
    ASSERT_TRUE(ClickToolbar(1007));
    // Row 4 is still there from the first copy, so this one is row 5. Its port cells are toggles
    // the user can change, with the states of mask 40.
    EXPECT_EQ(CellKind(5, 3), PTC_TOGGLE);
    EXPECT_EQ(CellState(5, 3), 1);
    EXPECT_EQ(CellState(5, 4), 0);
}

TEST_F(TheView, ReservedRowsOnlyBeep) {
    ASSERT_TRUE(wktest::SelectRow(grid, 3));
    ASSERT_TRUE(ClickToolbar(1006));
    EXPECT_EQ(Rows(), 4);
    ASSERT_FALSE(Beeps().empty());
    // 0xFFFFFFFF is the value MessageBeep takes for the simple beep; the click on the address cell
    // below gives the asterisk sound instead, which tells the two refusals apart.
    EXPECT_EQ(Beeps().back(), 0xFFFFFFFFu);
    ASSERT_TRUE(wktest::ClickCell(grid, 3, 0));
    EXPECT_EQ(Beeps().back(), UINT(MB_ICONASTERISK));
    EXPECT_EQ(ChangeStatus(3), 0);
    EXPECT_FALSE(Enabled(CV_IDAPPLY));
}

TEST_F(TheView, UndoBringsADeletedRowBackAndLeavesNothingToApply) {
    ASSERT_TRUE(wktest::SelectRow(grid, 1));
    ASSERT_TRUE(ClickToolbar(1006));
    ASSERT_EQ(Rows(), 3);
    EXPECT_TRUE(Enabled(CV_IDAPPLY));
    EXPECT_TRUE(ToolbarEnabled(1011));
    ASSERT_TRUE(ClickToolbar(1011));
    ASSERT_EQ(Rows(), 4);
    // The row returns to its old place, index 1, and is not appended at the end.
    EXPECT_EQ(CellText(1, 0), kUnicast);
    EXPECT_FALSE(ToolbarEnabled(1011));
    // Sent to the window directly, so the handler runs whatever the button's state; a leftover
    // record of the deletion would show up as a SET.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(CV_IDAPPLY, BN_CLICKED), 0);
    EXPECT_TRUE(Requests("SET").empty());
}

TEST_F(TheView, OkFromAnOpenEditorFirstEndsTheEditAndASecondOkApplies) {
    ASSERT_TRUE(ClickToolbar(1005));
    ASSERT_TRUE(win32test::Type(wktest::OpenEditor(grid).window, "01-80-c2-00-00-10"));
    // 1. The keyboard's OK: the focus moves to the OK button, which ends the edit; nothing is sent.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    win32test::PumpMessages();
    EXPECT_EQ(CellText(4, 0), "01-80-c2-00-00-10");
    EXPECT_TRUE(Requests("SET").empty());
    EXPECT_TRUE(IsWindow(window));
    // 2. Again: applied, and the view closes.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    win32test::PumpMessages();
    // One new row leads to one SET. Had the first OK sent something as well, the count would be
    // higher.
    EXPECT_EQ(Requests("SET").size(), 1u);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(skgui::openViews().empty());
}

TEST_F(TheView, ClosingWithAnInvalidEditOpenSaysNothing) {
    ASSERT_TRUE(ClickToolbar(1005));
    ASSERT_TRUE(win32test::Type(wktest::OpenEditor(grid).window, "nonsense"));
    // The edit is ended by the closing window, so the invalid text must neither raise a message
    // nor keep the view open.
    SendMessageA(window, WM_CLOSE, 0, 0);
    win32test::PumpMessages();
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(skgui::openViews().empty());
}

TEST_F(TheView, MinimisedShowsItsIcon) {
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    HICON icon = reinterpret_cast<HICON>(SendMessageA(window, WM_QUERYDRAGICON, 0, 0));
    EXPECT_EQ(win32test::ResourceNameOf(icon), "#165");
    // Clearing the log first makes sure that an icon found below was drawn by this paint and not
    // by an earlier one.
    win32test::ClearDrawLog(window);
    win32test::PaintTree(window);
    bool drawn = false;
    for (const win32test::DrawOp& op : win32test::DrawLog(window)) drawn |= op.kind == win32test::DrawOp::Icon && op.image == "#165";
    EXPECT_TRUE(drawn);
}

// ---------------------------------------------------------------------------------------------------
// Sizing

class Sizing : public TheView {
protected:
    void SetUp() override {
        // The base set-up opens the window and has to run first, since everything measured here
        // belongs to it. Names ending in 0 hold positions before the resize, those ending in 1
        // positions after it.
        TheView::SetUp();
        GetClientRect(window, &client);
        grid0 = ChildRect(1025);
        ok0 = ChildRect(CV_IDOK);
        filter0 = ChildRect(1026);
        identification0 = ChildRect(1013);
    }
    // Resizes the window so that its client area is cx by cy.
    void Resize(int cx, int cy) {
        RECT frame;
        GetWindowRect(window, &frame);
        // SetWindowPos takes the outer size, so the borders, frame size less client size, are
        // added to the wanted client size. With a frame 408 wide and a client area 400 wide, cx =
        // 500 gives 508. The client size is the one measured in SetUp, so this is meant for one
        // call per test.
        SetWindowPos(window, NULL, 0, 0, (frame.right - frame.left) + cx - client.right,
                     (frame.bottom - frame.top) + cy - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
    }
    RECT ChildRect(int id) const {
        RECT r;
        GetWindowRect(Control(id), &r);
        // GetWindowRect answers screen coordinates. Converting both corners to the view's client
        // area makes rectangles taken before and after a resize comparable.
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(window, &corners[0]);
        ScreenToClient(window, &corners[1]);
        SetRect(&r, corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        return r;
    }
    static int Width(const RECT& r) { return r.right - r.left; }
    static int Height(const RECT& r) { return r.bottom - r.top; }

    RECT client, grid0, ok0, filter0, identification0;
};

TEST_F(Sizing, NoWiderAndAtMostHalfTheGridLowerMovesNothing) {
    // Taking away half the grid's height is already too much for the layout to follow, so the
    // controls stay put; the next test takes a quarter, which it does follow.
    Resize(client.right, client.bottom - Height(grid0) / 2);
    RECT ok1 = ChildRect(CV_IDOK), grid1 = ChildRect(1025);
    EXPECT_TRUE(EqualRect(&ok0, &ok1));
    EXPECT_TRUE(EqualRect(&grid0, &grid1));
}

TEST_F(Sizing, ALittleLowerMovesTheButtonsUpAndShortensTheGrid) {
    // With a grid 200 high, dy is 50: the buttons move up by 50 and the grid becomes 150 high,
    // while widths and left edges stay the same.
    int dy = Height(grid0) / 4;
    Resize(client.right, client.bottom - dy);
    RECT ok1 = ChildRect(CV_IDOK), grid1 = ChildRect(1025), filter1 = ChildRect(1026);
    EXPECT_EQ(ok1.top, ok0.top - dy);
    EXPECT_EQ(ok1.left, ok0.left);
    EXPECT_EQ(Height(grid1), Height(grid0) - dy);
    EXPECT_EQ(Width(grid1), Width(grid0));
    EXPECT_EQ(Height(filter1), Height(filter0) - dy);
}

TEST_F(Sizing, WiderWidensTheRowsOfControlsAndCentresTheButtons) {
    RECT toolbar0;
    GetWindowRect(Toolbar(), &toolbar0);
    Resize(client.right + 100, client.bottom);
    RECT ok1 = ChildRect(CV_IDOK), grid1 = ChildRect(1025), filter1 = ChildRect(1026), ident1 = ChildRect(1013);
    RECT toolbar1;
    GetWindowRect(Toolbar(), &toolbar1);
    // The buttons are kept centred, so they move by half of the 100 added, while the grid, the two
    // other controls and the toolbar take up the full 100.
    EXPECT_EQ(ok1.left, ok0.left + 50);
    EXPECT_EQ(ok1.top, ok0.top);
    EXPECT_EQ(Width(grid1), Width(grid0) + 100);
    EXPECT_EQ(Width(filter1), Width(filter0) + 100);
    EXPECT_EQ(Width(ident1), Width(identification0) + 100);
    EXPECT_EQ(Width(toolbar1), Width(toolbar0) + 100);
}

} // namespace
} // namespace bridgetest
