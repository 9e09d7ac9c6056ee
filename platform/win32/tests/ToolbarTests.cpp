// The toolbar: buttons from a bitmap strip, states, sizing, commands and tool tips.
#include <gmock/gmock.h>

#include <commctrl.h>

#include "TestSupport.h"

using ::testing::ElementsAre;
using w32t::Commands;
using w32t::Notice;

namespace {

// The parent is a member, so it exists before SetUp and is destroyed after TearDown. Its
// destructor therefore has to cope with a window that the base TearDown has already removed.
class ToolbarTest : public w32t::Win32Test {
protected:
    w32t::RecordingParent parent;
    HWND toolbar = nullptr;

    void TearDown() override
    {
        parent.setHandler(nullptr);  // the handlers see the test's locals, which are gone by now
        w32t::Win32Test::TearDown();
    }

    void SetUp() override
    {
        toolbar = CreateWindowExA(0, TOOLBARCLASSNAME, "", WS_CHILD | WS_VISIBLE | WS_BORDER | CCS_TOP | TBSTYLE_TOOLTIPS,
                                  0, 0, 0, 0, parent.hwnd(), reinterpret_cast<HMENU>(w32t::kToolbarBitmap),
                                  GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(toolbar, nullptr);
        // The control learns the size of TBBUTTON from this message, which has to come before any
        // button is added. The image size in turn has to be set before the first bitmap.
        SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        ASSERT_TRUE(SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELONG(20, 16)));
    }

    void AddButtons()
    {
        TBADDBITMAP strip{GetModuleHandleA(nullptr), w32t::kToolbarBitmap};
        // The answer is the index of the first image added, 0 for an empty toolbar, so the image
        // numbers in the buttons below count from the start of the strip.
        ASSERT_EQ(SendMessageA(toolbar, TB_ADDBITMAP, 10, reinterpret_cast<LPARAM>(&strip)), 0);
        // The separator takes index 0, which puts commands 2000, 2001 and 2002 at indexes 1, 2 and
        // 3. The tests rely on these positions.
        TBBUTTON separator{0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {0, 0}, 0, 0};
        SendMessageA(toolbar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&separator));
        TBBUTTON buttons[] = {{0, 2000, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0},
                              {1, 2001, TBSTATE_INDETERMINATE, TBSTYLE_BUTTON, {0, 0}, 0, 0},
                              {2, 2002, TBSTATE_ENABLED, TBSTYLE_CHECK, {0, 0}, 0, 0}};
        for (TBBUTTON& b : buttons)
            SendMessageA(toolbar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&b));
    }
};

TEST_F(ToolbarTest, ButtonsKeepTheirStatesAndAnswerTheStateMessages)
{
    AddButtons();
    EXPECT_EQ(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageA(toolbar, TB_GETSTATE, 2001, 0), TBSTATE_INDETERMINATE);
    EXPECT_TRUE(SendMessageA(toolbar, TB_ENABLEBUTTON, 2001, MAKELONG(TRUE, 0)));
    EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONENABLED, 2001, 0));
    // TB_SETSTATE replaces the whole state, so TBSTATE_ENABLED has to be given again along with
    // the pressed bit.
    EXPECT_TRUE(SendMessageA(toolbar, TB_SETSTATE, 2000, MAKELONG(TBSTATE_ENABLED | TBSTATE_PRESSED, 0)));
    EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONPRESSED, 2000, 0));
    EXPECT_FALSE(SendMessageA(toolbar, TB_ISBUTTONPRESSED, 2002, 0));
    // An unknown command is told apart from a button that is not pressed: -1 here, 0 for 2002
    // above.
    EXPECT_EQ(SendMessageA(toolbar, TB_ISBUTTONPRESSED, 4711, 0), -1);
    EXPECT_FALSE(SendMessageA(toolbar, TB_ENABLEBUTTON, 4711, MAKELONG(TRUE, 0)));
    EXPECT_EQ(SendMessageA(toolbar, TB_COMMANDTOINDEX, 2002, 0), 3);
    auto buttons = win32test::ToolbarButtons(toolbar);
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0].style, TBSTYLE_SEP);
    EXPECT_EQ(buttons[2].command, 2001);
    EXPECT_EQ(buttons[2].image, 1);
}

TEST_F(ToolbarTest, AutoSizeSpansTheParentsTopEdge)
{
    AddButtons();
    SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
    RECT parentClient, bar;
    GetClientRect(parent.hwnd(), &parentClient);
    GetClientRect(toolbar, &bar);
    RECT window;
    GetWindowRect(toolbar, &window);
    // A client rectangle starts at 0, so its right edge is also its width.
    EXPECT_EQ(window.right - window.left, parentClient.right);
    // 20 x 16 images on 28 x 23 buttons, 2 pixels above and below, a divider and the border.
    EXPECT_EQ(window.bottom - window.top, 23 + 4 + 2 + 2);
    RECT item;
    ASSERT_TRUE(SendMessageA(toolbar, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.left, 8);  // after the separator
    EXPECT_EQ(item.right - item.left, 28);
}

TEST_F(ToolbarTest, ClickingAnEnabledButtonSendsItsCommandToTheParent)
{
    AddButtons();
    LPARAM from = 0;
    // Returning false leaves the message to the default procedure; the handler only looks at
    // lParam, which carries the control's handle in a WM_COMMAND from a control.
    parent.setHandler([&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg == WM_COMMAND)
            from = lParam;
        return false;
    });
    // Drops what the parent noted while the toolbar was set up, so the lists below hold the clicks
    // alone.
    parent.clear();
    EXPECT_TRUE(win32test::ClickToolbarButton(toolbar, 2000));
    EXPECT_EQ(parent.notices(), Commands({{2000, BN_CLICKED}}));
    EXPECT_EQ(from, reinterpret_cast<LPARAM>(toolbar));
    EXPECT_FALSE(win32test::ClickToolbarButton(toolbar, 2001));  // greyed
    EXPECT_FALSE(win32test::ClickToolbarButton(toolbar, 4711));
    // This button has TBSTYLE_CHECK, so a click both turns its check on and sends the command.
    win32test::ClickToolbarButton(toolbar, 2002);
    EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, 2002, 0));
    // The list has grown by one entry only: the two refused clicks in between sent nothing.
    EXPECT_EQ(parent.notices(), Commands({{2000, BN_CLICKED}, {2002, BN_CLICKED}}));
}

TEST_F(ToolbarTest, ToolTipTextComesFromTheParentInBothForms)
{
    AddButtons();
    HWND tip = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tip, nullptr);
    std::vector<std::string> asked;
    // The same request comes in two forms, and the code in the header tells which structure lParam
    // points to. The text must be written in that structure's character width.
    parent.setHandler([&](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
        if (msg != WM_NOTIFY)
            return false;
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        EXPECT_EQ(hdr->hwndFrom, tip);
        EXPECT_EQ(hdr->idFrom, wParam);
        char text[100];
        LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(hdr->idFrom), text, 80);  // cut to 79
        if (hdr->code == TTN_NEEDTEXTA) {
            lstrcpynA(reinterpret_cast<TOOLTIPTEXTA*>(lParam)->szText, text, 80);
            asked.push_back("A");
        } else if (hdr->code == TTN_NEEDTEXTW) {
            MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<TOOLTIPTEXTW*>(lParam)->szText, 80);
            asked.push_back("W");
        }
        return true;
    });
    EXPECT_EQ(win32test::ToolTipText(toolbar, 2000), "Switch Configuration");
    // The third argument asks for the wide form, which is the "W" in the middle of the list
    // checked below.
    EXPECT_EQ(win32test::ToolTipText(toolbar, 2000, true), "Switch Configuration");
    // The limit of 80 counts the terminating NUL, so 79 characters of the longer resource string
    // remain.
    std::string cut = win32test::ToolTipText(toolbar, 2001);
    EXPECT_EQ(cut.size(), 79u);
    EXPECT_THAT(asked, ElementsAre("A", "W", "A"));
    // The layout for 4-byte pointers: the 12-byte NMHDR, the text pointer, 80 wide characters of 2
    // bytes, then the instance, the flags and lParam, 188 bytes in all.
    EXPECT_EQ(sizeof(TOOLTIPTEXTW), 12u + 4 + 160 + 4 + 4 + 4);
}

namespace {
WNDPROC g_toolbarProc;

// A subclassed toolbar that answers the tips of command 2000 itself and passes the rest on.
LRESULT CALLBACK AnsweringToolbar(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The id is checked as well as the code, so a request for any other button still goes down the
    // chain to the old procedure.
    if (msg == WM_NOTIFY && wParam == 2000 && reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXTA) {
        lstrcpynA(reinterpret_cast<TOOLTIPTEXTA*>(lParam)->szText, "Own tip", 80);
        return 0;
    }
    return CallWindowProcA(g_toolbarProc, hwnd, msg, wParam, lParam);
}
}  // namespace

TEST_F(ToolbarTest, ToolTipRequestsReachTheToolbarBeforeItsParent)
{
    AddButtons();
    int parentAsked = 0;
    parent.setHandler([&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg != WM_NOTIFY)
            return false;
        ++parentAsked;
        lstrcpynA(reinterpret_cast<TOOLTIPTEXTA*>(lParam)->szText, "Parent tip", 80);
        return true;
    });
    // The old procedure has to be kept, since AnsweringToolbar calls it for everything it does not
    // answer. The casts put a function pointer in a LONG, which needs 32-bit pointers.
    g_toolbarProc = reinterpret_cast<WNDPROC>(
        SetWindowLongA(toolbar, GWL_WNDPROC, reinterpret_cast<LONG>(&AnsweringToolbar)));
    EXPECT_EQ(win32test::ToolTipText(toolbar, 2000), "Own tip");
    EXPECT_EQ(parentAsked, 0);
    // The subclass does not answer 2001, so the toolbar's own procedure passes the request to the
    // parent and the counter goes from 0 to 1.
    EXPECT_EQ(win32test::ToolTipText(toolbar, 2001), "Parent tip");
    EXPECT_EQ(parentAsked, 1);
}

TEST_F(ToolbarTest, AToolTipMayNameAStringResource)
{
    parent.setHandler([&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg != WM_NOTIFY)
            return false;
        auto* tt = reinterpret_cast<TOOLTIPTEXTA*>(lParam);
        tt->hinst = GetModuleHandleA(nullptr);
        // With hinst set, lpszText may hold a resource number in place of a pointer, and the text
        // is then loaded from that module's string table.
        tt->lpszText = MAKEINTRESOURCE(w32t::kString);
        return true;
    });
    // No buttons were added here. The request is made for command 1, and the handler answers
    // whatever the id is.
    EXPECT_EQ(win32test::ToolTipText(toolbar, 1), "Save Filter List");
}

TEST_F(ToolbarTest, TheStripIsLoadedFromTheModuleAndFreedWithTheToolbar)
{
    // Counted before the strip is loaded, so the checks compare differences and do not depend on
    // bitmaps that exist already.
    int bitmaps = win32test::GdiObjectCount(OBJ_BITMAP);
    AddButtons();
    EXPECT_EQ(win32test::GdiObjectCount(OBJ_BITMAP), bitmaps + 1);
    TBADDBITMAP missing{GetModuleHandleA(nullptr), 4711};
    // 4711 is not in the resource tables, so nothing can be loaded and the answer is -1 instead of
    // an image index.
    EXPECT_EQ(SendMessageA(toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&missing)), -1);
    win32test::PaintTree(toolbar);
    std::vector<std::string> images;
    for (const auto& op : win32test::DrawLog(toolbar))
        if (op.kind == win32test::DrawOp::Bitmap)
            images.push_back(op.image);
    // Each entry is the strip's resource id and the image index. There are three for four buttons,
    // because the separator draws no image.
    EXPECT_THAT(images, ElementsAre("#189:0", "#189:1", "#189:2"));
    DestroyWindow(toolbar);
    EXPECT_EQ(win32test::GdiObjectCount(OBJ_BITMAP), bitmaps);
}

}  // namespace
