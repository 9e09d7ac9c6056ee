// Windows: message order on create and destroy, sent and posted messages, focus, properties, window
// words, geometry, visibility, classes, and Win32's answers to bad handles.
#include <gmock/gmock.h>

#include <cstring>

#include "TestSupport.h"

using ::testing::ElementsAre;
using w32t::MessageLog;

namespace {

HINSTANCE Self() { return GetModuleHandleA(nullptr); }

// A class "W32Plain" whose procedure runs a per-test function first.
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>& PlainHook()
{
    // Handed out by reference so that a test can assign its own function. It is shared by all
    // windows of the class, and a test with several windows has to look at the handle.
    static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> hook;
    return hook;
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The result counts only if the hook returns true; otherwise DefWindowProcA decides. The hook
    // already runs for the messages of creation, so it has to filter by message.
    if (PlainHook() && PlainHook()(hwnd, msg, wParam, lParam, &result))
        return result;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class WindowTest : public w32t::Win32Test {
protected:
    void SetUp() override
    {
        // The class is registered once for the whole run, not once per test; the static flag keeps
        // later tests from registering the same name again.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = PlainProc;
            wc.hInstance = Self();
            // Room for two 4-byte values, at offsets 0 and 4. WindowWordsReadAndWrite depends on
            // offset 8 being out of range.
            wc.cbWndExtra = 8;
            wc.lpszClassName = "W32Plain";
            registered = RegisterClassA(&wc) != 0;
        }
        PlainHook() = nullptr;
    }
    void TearDown() override
    {
        // Hooks capture locals of the test body, which has ended by now. The hook has to go before
        // the base TearDown, where a message to a remaining window would still call it.
        PlainHook() = nullptr;
        w32t::Win32Test::TearDown();
    }
    // Hidden unless the style says otherwise, while Child below is visible by default. Several
    // expected message lists depend on this difference.
    HWND Popup(const char* name, HWND owner = nullptr, DWORD style = 0)
    {
        return CreateWindowExA(0, "W32Plain", name, WS_POPUP | style, 100, 100, 200, 150, owner, nullptr, Self(),
                               nullptr);
    }
    HWND Child(const char* name, HWND parent, int id = 1, DWORD style = WS_VISIBLE)
    {
        // For a child window the menu argument carries the control id, hence the cast.
        return CreateWindowExA(0, "W32Plain", name, WS_CHILD | style, 10, 20, 50, 30, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), Self(), nullptr);
    }
};

// The log reports these kinds and no others, so the exact lists in the tests leave out any further
// message that a window gets.
const std::vector<UINT> kLifeMessages = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,   WM_SIZE,     WM_MOVE,
                                         WM_PARENTNOTIFY, WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY};

TEST_F(WindowTest, CreateSendsCreationMessagesThenParentNotifyAndShow)
{
    MessageLog log(kLifeMessages);
    // The popup is created without WS_VISIBLE, so it has no WM_SHOWWINDOW line, while its visible
    // child does.
    HWND p = Popup("p");
    Child("c", p);
    EXPECT_THAT(log.lines(),
                ElementsAre("p:WM_NCCREATE", "p:WM_NCCALCSIZE", "p:WM_CREATE", "p:WM_SIZE", "p:WM_MOVE",
                            "c:WM_NCCREATE", "c:WM_NCCALCSIZE", "c:WM_CREATE", "c:WM_SIZE", "c:WM_MOVE",
                            "p:WM_PARENTNOTIFY", "c:WM_SHOWWINDOW"));
}

TEST_F(WindowTest, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst)
{
    HWND p = Popup("p");
    HWND c1 = Child("c1", p, 1);
    HWND g = Child("g", c1, 3);
    HWND c2 = Child("c2", p, 2);
    // Started after the windows exist, so that creation is not in the list. The tags then come
    // from the windows' present text.
    MessageLog log(kLifeMessages);
    EXPECT_TRUE(DestroyWindow(p));
    // WM_DESTROY goes down the tree, p, c1, g, c2, and WM_NCDESTROY comes back up, g, c1, c2, p. A
    // parent can thus still reach its children in WM_DESTROY, and they are gone by its
    // WM_NCDESTROY.
    EXPECT_THAT(log.lines(), ElementsAre("p:WM_DESTROY", "c1:WM_DESTROY", "g:WM_DESTROY", "c2:WM_DESTROY",
                                         "g:WM_NCDESTROY", "c1:WM_NCDESTROY", "c2:WM_NCDESTROY", "p:WM_NCDESTROY"));
    for (HWND h : {p, c1, g, c2})
        EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTest, DestroyingAChildNotifiesItsParentFirst)
{
    HWND p = Popup("p");
    HWND c = Child("c", p);
    MessageLog log(kLifeMessages);
    DestroyWindow(c);
    EXPECT_THAT(log.lines(), ElementsAre("p:WM_PARENTNOTIFY", "c:WM_DESTROY", "c:WM_NCDESTROY"));
    EXPECT_EQ(GetWindow(p, GW_CHILD), nullptr);
}

TEST_F(WindowTest, OwnedWindowsAreDestroyedBeforeTheirOwner)
{
    HWND owner = Popup("owner");
    HWND owned = Popup("owned", owner);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    MessageLog log({WM_DESTROY, WM_NCDESTROY});
    DestroyWindow(owner);
    // Unlike a child, an owned window is completely finished before its owner gets the first
    // message.
    EXPECT_THAT(log.lines(),
                ElementsAre("owned:WM_DESTROY", "owned:WM_NCDESTROY", "owner:WM_DESTROY", "owner:WM_NCDESTROY"));
}

TEST_F(WindowTest, CreateAnsweringMinusOneDestroysTheWindowAndFails)
{
    PlainHook() = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        *r = -1;
        // The -1 is written for every message but used for WM_CREATE alone, since the others
        // return false here.
        return msg == WM_CREATE;
    };
    MessageLog log(kLifeMessages);
    EXPECT_EQ(Popup("x"), nullptr);
    // WM_SIZE and WM_MOVE are missing because the failure comes before them. The window had been
    // through WM_CREATE, so it gets the full pair of destroy messages.
    EXPECT_THAT(log.lines(),
                ElementsAre("x:WM_NCCREATE", "x:WM_NCCALCSIZE", "x:WM_CREATE", "x:WM_DESTROY", "x:WM_NCDESTROY"));
}

TEST_F(WindowTest, NcCreateAnsweringFalseFailsWithOnlyNcDestroy)
{
    PlainHook() = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        *r = FALSE;
        return msg == WM_NCCREATE;
    };
    MessageLog log(kLifeMessages);
    EXPECT_EQ(Popup("x"), nullptr);
    // WM_CREATE was not reached, so there is no WM_DESTROY to match it; only WM_NCDESTROY undoes
    // the WM_NCCREATE.
    EXPECT_THAT(log.lines(), ElementsAre("x:WM_NCCREATE", "x:WM_NCDESTROY"));
}

TEST_F(WindowTest, SendMessageIsSynchronousAndReentrant)
{
    // Each call sends the next lower number to the same window and adds 1 to the answer: 0 gives
    // 100, 1 gives 101, and so on up to 105 for 5.
    PlainHook() = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM, LRESULT* r) {
        if (msg != WM_USER)
            return false;
        *r = wParam == 0 ? 100 : SendMessageA(hwnd, WM_USER, wParam - 1, 0) + 1;
        return true;
    };
    HWND w = Popup("w");
    EXPECT_EQ(SendMessageA(w, WM_USER, 5, 0), 105);
}

TEST_F(WindowTest, AWindowMayDestroyItselfInsideAMessage)
{
    PlainHook() = [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        if (msg != WM_USER)
            return false;
        DestroyWindow(hwnd);
        // Filled beforehand to show that the failing call empties the buffer: 0 + 7 + 0 is 7,
        // whereas a remaining 'x' would add 120.
        char text[8] = "x";
        *r = GetWindowTextA(hwnd, text, sizeof text) + 7 + text[0];  // the handle is already dead
        return true;
    };
    HWND w = Popup("w");
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 7);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowTest, PostedMessagesArriveInOrderOnlyWhenPumped)
{
    std::vector<std::pair<HWND, UINT>> seen;
    PlainHook() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        // Keeps the messages of creation out of the list, since the hook sees those as well.
        if (msg >= WM_USER && msg < WM_USER + 10)
            seen.emplace_back(hwnd, msg);
        if (msg == WM_USER + 1)
            PostMessageA(hwnd, WM_USER + 9, 0, 0);  // queued behind what is already there
        return false;
    };
    HWND a = Popup("a"), b = Popup("b");
    EXPECT_TRUE(PostMessageA(a, WM_USER + 1, 0, 0));
    EXPECT_TRUE(PostMessageA(b, WM_USER + 2, 0, 0));
    EXPECT_TRUE(PostMessageA(a, WM_USER + 3, 0, 0));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(win32test::PendingMessages(), 3u);
    // Four, not three: the message posted while pumping is handled in the same run, after the ones
    // that were already waiting.
    EXPECT_EQ(win32test::PumpMessages(), 4);
    EXPECT_THAT(seen, ElementsAre(std::make_pair(a, WM_USER + 1), std::make_pair(b, WM_USER + 2),
                                  std::make_pair(a, WM_USER + 3), std::make_pair(a, WM_USER + 9)));
}

TEST_F(WindowTest, PeekMessageFiltersByWindowAndRange)
{
    HWND a = Popup("a"), b = Popup("b");
    PostMessageA(a, WM_USER + 1, 0, 0);
    PostMessageA(b, WM_USER + 2, 0, 0);
    PostMessageA(b, WM_USER + 3, 0, 0);
    MSG msg;
    // The range holds a single number, so the call passes over the older WM_USER + 2 of the same
    // window.
    ASSERT_TRUE(PeekMessageA(&msg, b, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 3));
    // A range of 0 to 0 means no filter by message. PM_NOREMOVE leaves the message in the queue,
    // where it is the one still counted at the end.
    ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    // A null window accepts messages for any window, so the oldest one comes out, the one for a.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_EQ(win32test::PendingMessages(), 1u);
}

TEST_F(WindowTest, GetMessageEndsWithQuitAfterPostedMessagesAndOnAnEmptyQueue)
{
    HWND a = Popup("a");
    PostMessageA(a, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG msg;
    // The posted message comes first, although the quit was already requested.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    // Nothing is left in the queue now. The answer is FALSE again instead of a wait, so a message
    // loop in a test comes to an end.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
}

TEST_F(WindowTest, MessagesForADestroyedWindowAreDropped)
{
    HWND a = Popup("a");
    PostMessageA(a, WM_USER, 0, 0);
    DestroyWindow(a);
    // Destroying the window takes its waiting message out of the queue; the dead handle then
    // refuses new ones.
    EXPECT_EQ(win32test::PendingMessages(), 0u);
    EXPECT_FALSE(PostMessageA(a, WM_USER, 0, 0));
}

TEST_F(WindowTest, PaintComesAfterPostedMessagesAndOnlyOnce)
{
    int paints = 0;
    PlainHook() = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        paints += msg == WM_PAINT;
        return false;
    };
    HWND a = Popup("a", nullptr, WS_VISIBLE);
    PostMessageA(a, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    // Removing WM_PAINT from the queue does not make the window valid. That happens when the
    // message is dispatched and, as the hook returns false, DefWindowProcA handles it.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    DispatchMessageA(&msg);
    EXPECT_EQ(paints, 1);
    // Had the window not been validated by the dispatch, WM_PAINT would turn up here again.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(WindowTest, FocusMovesWithKillFocusFirstWhileGetFocusNamesTheNewWindow)
{
    HWND p = Popup("p", nullptr, WS_VISIBLE);
    HWND a = Child("a", p, 1), b = Child("b", p, 2);
    std::vector<std::string> seen;
    PlainHook() = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        // The focus is asked for inside the message: it has already moved to b while a is still
        // being told of its loss.
        if (msg == WM_KILLFOCUS)
            seen.push_back(std::string(hwnd == a ? "a" : "b") + " kill, new=" + (reinterpret_cast<HWND>(wParam) == b ? "b" : "?") +
                           ", focus=" + (GetFocus() == b ? "b" : "?"));
        if (msg == WM_SETFOCUS)
            seen.push_back(std::string(hwnd == a ? "a" : "b") + " set, old=" + (reinterpret_cast<HWND>(wParam) == a ? "a" : "?"));
        return false;
    };
    SetFocus(a);
    // Drops the messages of the first SetFocus, so the list shows the move from a to b alone.
    seen.clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_THAT(seen, ElementsAre("a kill, new=b, focus=b", "b set, old=a"));
    // The focus is on a child, but the active window is the top-level one above it.
    EXPECT_EQ(GetActiveWindow(), p);
}

TEST_F(WindowTest, ADisabledWindowCannotTakeOrKeepTheFocus)
{
    HWND p = Popup("p", nullptr, WS_VISIBLE);
    HWND a = Child("a", p, 1), b = Child("b", p, 2, WS_VISIBLE | WS_DISABLED);
    SetFocus(a);
    // The null answer means the request was refused; the focus is still where it was.
    EXPECT_EQ(SetFocus(b), nullptr);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_FALSE(EnableWindow(a, FALSE));  // was enabled
    // Disabling the focused window leaves the focus with no window at all; it does not pass to the
    // parent.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(EnableWindow(a, TRUE));  // was disabled
}

TEST_F(WindowTest, HidingOrDestroyingTheFocusMovesIt)
{
    HWND p = Popup("p", nullptr, WS_VISIBLE);
    HWND a = Child("a", p, 1);
    SetFocus(a);
    ShowWindow(a, SW_HIDE);
    // Hiding, unlike disabling, hands the focus to the parent.
    EXPECT_EQ(GetFocus(), p);
    ShowWindow(a, SW_SHOW);
    SetFocus(a);
    MessageLog log({WM_KILLFOCUS, WM_DESTROY});
    DestroyWindow(p);
    // The focus is taken away before the first WM_DESTROY, even though the window being destroyed
    // is the parent and not the focused one.
    EXPECT_THAT(log.lines(), ElementsAre("a:WM_KILLFOCUS", "p:WM_DESTROY", "a:WM_DESTROY"));
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, PropertiesAreNamedWithoutCaseAndRemovedWithTheirData)
{
    HWND w = Popup("w");
    int value = 0;
    EXPECT_TRUE(SetPropA(w, "inited", &value));
    EXPECT_EQ(GetPropA(w, "INITED"), &value);
    // A property can also be keyed by a small integer packed in the name pointer. The value is an
    // opaque handle and need not point to anything.
    EXPECT_TRUE(SetPropA(w, MAKEINTATOM(7), reinterpret_cast<HANDLE>(9)));
    EXPECT_EQ(GetPropA(w, MAKEINTATOM(7)), reinterpret_cast<HANDLE>(9));
    // Removing returns the stored handle and leaves what it points to alone, so freeing the data
    // is up to the caller. Here it is a local variable.
    EXPECT_EQ(RemovePropA(w, "Inited"), &value);
    EXPECT_EQ(GetPropA(w, "inited"), nullptr);
    EXPECT_EQ(RemovePropA(w, "inited"), nullptr);
}

TEST_F(WindowTest, WindowWordsReadAndWrite)
{
    HWND p = Popup("p");
    HWND c = Child("c", p, 42);
    EXPECT_EQ(GetWindowLongA(c, GWL_ID), 42);
    EXPECT_EQ(GetDlgCtrlID(c), 42);
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(GetWindowLongA(c, GWL_HINSTANCE)), Self());
    // A write answers the previous value, which is 0 for a word not yet set.
    EXPECT_EQ(SetWindowLongA(c, GWL_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongA(c, GWL_USERDATA), 1234);
    EXPECT_EQ(SetWindowLongA(c, 4, 77), 0);
    EXPECT_EQ(GetWindowLongA(c, 4), 77);
    // Zero is also a valid stored value, so only the last error shows a failure. It is cleared
    // first so that an older error cannot pass for this one.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongA(c, 8), 0);  // past cbWndExtra
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    MessageLog log({WM_STYLECHANGING, WM_STYLECHANGED});
    // The whole style is replaced, not merged: WS_VISIBLE, which Child had set, is gone
    // afterwards.
    SetWindowLongA(c, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_BORDER));
    EXPECT_THAT(log.lines(), ElementsAre("c:WM_STYLECHANGING", "c:WM_STYLECHANGED"));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE)), static_cast<DWORD>(WS_CHILD | WS_BORDER));
}

WNDPROC g_oldProc = nullptr;
int g_subclassed = 0;
// Counts and passes on. The message has to go through CallWindowProcA with the saved procedure, or
// the window would lose its original behaviour.
LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER)
        ++g_subclassed;
    return CallWindowProcA(g_oldProc, hwnd, msg, wParam, lParam);
}

TEST_F(WindowTest, SubclassingReplacesTheProcedureAndChainsToTheOldOne)
{
    HWND w = Popup("w");
    int reached = 0;
    PlainHook() = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        reached += msg == WM_USER;
        *r = 5;
        return msg == WM_USER;
    };
    g_oldProc = reinterpret_cast<WNDPROC>(SetWindowLongA(w, GWL_WNDPROC, reinterpret_cast<LONG>(SubclassProc)));
    EXPECT_EQ(g_oldProc, PlainProc);
    // The 5 comes from the hook in PlainProc, so the answer has travelled back through the
    // subclass unchanged.
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 5);
    EXPECT_EQ(g_subclassed, 1);
    EXPECT_EQ(reached, 1);
}

TEST_F(WindowTest, GeometryOfAChildInAFramedParent)
{
    HWND p = CreateWindowExA(0, "W32Plain", "p", WS_POPUP | WS_CAPTION, 100, 50, 300, 200, nullptr, nullptr, Self(),
                             nullptr);
    HWND c = Child("c", p);
    RECT client, window;
    GetClientRect(p, &client);
    // WS_CAPTION is a border and a dialog frame: 3 pixels round, and the 19-pixel caption.
    EXPECT_EQ(client.right, 300 - 6);
    // The 3-pixel frame is taken off at top and bottom and the caption once: 200 - 6 - 19 = 175.
    EXPECT_EQ(client.bottom, 200 - 6 - 19);
    GetWindowRect(c, &window);
    // Child positions count from the parent's client area, so the frame is added on the left,
    // giving 113, and the frame and caption at the top, giving 92.
    EXPECT_EQ(window.left, 100 + 3 + 10);
    EXPECT_EQ(window.top, 50 + 3 + 19 + 20);
    POINT pt{5, 6};
    ClientToScreen(c, &pt);
    EXPECT_EQ(pt.x, window.left + 5);
    // The point goes from the child through the screen to the parent. The child sits at 10, 20 in
    // the parent, so 5, 6 becomes 15, 26.
    ScreenToClient(p, &pt);
    EXPECT_EQ(pt.x, 15);
    EXPECT_EQ(pt.y, 26);
}

TEST_F(WindowTest, MoveWindowSendsPositionChangesMoveAndSize)
{
    HWND p = Popup("p");
    HWND c = Child("c", p);
    MessageLog log({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
    MoveWindow(c, 1, 2, 70, 40, TRUE);
    EXPECT_THAT(log.lines(),
                ElementsAre("c:WM_WINDOWPOSCHANGING", "c:WM_WINDOWPOSCHANGED", "c:WM_MOVE", "c:WM_SIZE"));
    MoveWindow(c, 5, 5, 70, 40, TRUE);  // moved only: no WM_SIZE
    // WM_SIZE would follow WM_MOVE, as in the list above, so a last line of WM_MOVE shows that
    // none was sent.
    EXPECT_EQ(log.lines().back(), "c:WM_MOVE");
}

TEST_F(WindowTest, MinMaxInfoBoundsTheSizeOfASizingWindow)
{
    PlainHook() = [](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        // The structure arrives filled with defaults, so changing one field limits the width and
        // leaves the other bounds as they are.
        if (msg == WM_GETMINMAXINFO)
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize.x = 250;
        return false;
    };
    HWND w = CreateWindowExA(0, "W32Plain", "w", WS_POPUP | WS_THICKFRAME, 0, 0, 200, 100, nullptr, nullptr, Self(),
                             nullptr);
    // Asks for a width of 400, which the limit of 250 cuts down. WS_THICKFRAME makes this a sizing
    // window, to which the limits apply.
    MoveWindow(w, 0, 0, 400, 100, TRUE);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 250);
}

TEST_F(WindowTest, VisibilityFollowsTheAncestorsAndShowWindowAnswersTheOldState)
{
    HWND p = Popup("p");
    HWND c = Child("c", p);
    EXPECT_FALSE(IsWindowVisible(c));  // its parent is hidden
    MessageLog log({WM_SHOWWINDOW});
    // ShowWindow answers whether the window was visible before, not whether the call worked, so
    // the first call gives FALSE.
    EXPECT_FALSE(ShowWindow(p, SW_SHOW));
    EXPECT_TRUE(ShowWindow(p, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(c));
    // One line for two calls: showing a window that is already visible sends nothing.
    EXPECT_THAT(log.lines(), ElementsAre("p:WM_SHOWWINDOW"));
}

TEST_F(WindowTest, MinimiseAndRestore)
{
    std::vector<WPARAM> sizes;
    PlainHook() = [&](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (msg == WM_SIZE)
            sizes.push_back(wParam);
        return false;
    };
    HWND w = Popup("w", nullptr, WS_VISIBLE | WS_MINIMIZEBOX);
    // Creation sends a WM_SIZE of its own, which must not count.
    sizes.clear();
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsIconic(w));
    RECT r;
    GetWindowRect(w, &r);
    // The width given by Popup is back, so the normal size was kept while the window was
    // minimised.
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_THAT(sizes, ElementsAre(static_cast<WPARAM>(SIZE_MINIMIZED), static_cast<WPARAM>(SIZE_RESTORED)));
}

TEST_F(WindowTest, RelationsOfChildrenPopupsAndOverlappedWindows)
{
    HWND owner = CreateWindowExA(0, "W32Plain", "o", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, Self(), nullptr);
    HWND c1 = Child("c1", owner, 1), c2 = Child("c2", owner, 2);
    HWND g = Child("g", c1, 3);
    // A child cannot be an owner, so the handle is followed upwards from g through c1 to the first
    // top-level window.
    HWND popup = Popup("popup", g);  // owned by the top-level window of g
    EXPECT_EQ(GetParent(owner), nullptr);
    EXPECT_EQ(GetParent(c1), owner);
    // For a popup GetParent answers the owner, which is not a parent in the sense of the window
    // tree.
    EXPECT_EQ(GetParent(popup), owner);
    EXPECT_TRUE(IsChild(owner, g));
    EXPECT_FALSE(IsChild(c2, g));
    EXPECT_EQ(GetWindow(owner, GW_CHILD), c1);
    EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), c2);
    EXPECT_EQ(GetWindow(c2, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetDlgItem(owner, 2), c2);
    EXPECT_EQ(GetDlgItem(owner, 3), nullptr);  // not a direct child
}

TEST_F(WindowTest, ClassesAreFoundForTheirInstanceThenGlobally)
{
    // An invented instance that only has to differ from Self(); it serves as a key for looking up
    // classes.
    auto* other = reinterpret_cast<HINSTANCE>(0x1230000);
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = other;
    wc.lpszClassName = "W32Local";
    ASSERT_TRUE(RegisterClassA(&wc));
    EXPECT_FALSE(RegisterClassA(&wc));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    // The class exists, but for the other instance and without CS_GLOBALCLASS, so it is not found
    // from here.
    EXPECT_EQ(CreateWindowExA(0, "W32Local", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, Self(), nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // The name is in lower case on purpose: class names are compared without regard to case.
    HWND w = CreateWindowExA(0, "w32local", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, other, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(UnregisterClassA("W32Local", other));  // it has a window
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassA("W32Local", other));
    // With this style the class registered for the other instance can be found from this one too.
    wc.style = CS_GLOBALCLASS;
    wc.lpszClassName = "W32Global";
    ASSERT_TRUE(RegisterClassA(&wc));
    EXPECT_NE(CreateWindowExA(0, "W32Global", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, Self(), nullptr), nullptr);
    UnregisterClassA("W32Global", other);
}

TEST_F(WindowTest, AChildNeedsAParent)
{
    EXPECT_EQ(CreateWindowExA(0, "W32Plain", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, Self(), nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
    // A parent handle that names no window fails just as a missing parent does.
    EXPECT_EQ(CreateWindowExA(0, "W32Plain", "", WS_CHILD, 0, 0, 1, 1, reinterpret_cast<HWND>(0x9998), nullptr, Self(),
                              nullptr),
              nullptr);
}

// ---- Bad handles get Win32's failure answers ----

struct BadHandleCase {
    const char* name;
    // Returns true when the call gives its failure answer for the handle, so each case holds its
    // own idea of failure.
    std::function<bool(HWND)> failsAsWin32Does;
};

class BadHandleTest : public w32t::Win32Test, public ::testing::WithParamInterface<BadHandleCase> {};

TEST_P(BadHandleTest, AnswersFailure)
{
    // Uses the system class "Static", because this fixture does not register "W32Plain" and must
    // not depend on an earlier test having done so.
    HWND dead = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, Self(), nullptr);
    DestroyWindow(dead);
    // Three ways to be bad: a handle that names no window, one that did until just now, and null.
    for (HWND bad : {reinterpret_cast<HWND>(0x7777), dead, static_cast<HWND>(nullptr)})
        EXPECT_TRUE(GetParam().failsAsWin32Does(bad)) << GetParam().name;
}

// The cases that accept null without a call are those where null has a meaning of its own:
// PostMessage posts to the thread, SetFocus takes the focus away, and InvalidateRect repaints all
// windows.
const BadHandleCase kBadHandleCases[] = {
    {"SendMessage", [](HWND h) { return SendMessageA(h, WM_USER, 1, 2) == 0; }},
    {"PostMessage", [](HWND h) { return h == nullptr || !PostMessageA(h, WM_USER, 0, 0); }},
    {"DestroyWindow", [](HWND h) { return !DestroyWindow(h); }},
    {"GetWindowText",
     [](HWND h) {
         // Filled beforehand, so the check shows that the failing call empties the buffer and does
         // not leave old text in it.
         char b[4] = "abc";
         return GetWindowTextA(h, b, 4) == 0 && b[0] == 0;
     }},
    {"SetWindowText", [](HWND h) { return !SetWindowTextA(h, "x"); }},
    {"GetWindowTextLength", [](HWND h) { return GetWindowTextLengthA(h) == 0; }},
    {"GetParent", [](HWND h) { return GetParent(h) == nullptr; }},
    {"GetDlgItem", [](HWND h) { return GetDlgItem(h, 1) == nullptr; }},
    {"SendDlgItemMessage", [](HWND h) { return SendDlgItemMessageA(h, 1, LB_GETCOUNT, 0, 0) == 0; }},
    {"GetDlgItemInt",
     [](HWND h) {
         // Starts as TRUE so that the call itself has to report the failure; the 0 alone could be
         // a number read from a control.
         BOOL ok = TRUE;
         return GetDlgItemInt(h, 1, &ok, TRUE) == 0 && !ok;
     }},
    {"IsWindowVisible", [](HWND h) { return !IsWindowVisible(h); }},
    {"IsWindowEnabled", [](HWND h) { return !IsWindowEnabled(h); }},
    {"ShowWindow", [](HWND h) { return !ShowWindow(h, SW_SHOW); }},
    {"EnableWindow", [](HWND h) { return !EnableWindow(h, TRUE); }},
    {"GetWindowRect",
     [](HWND h) {
         RECT r;
         return !GetWindowRect(h, &r);
     }},
    {"MoveWindow", [](HWND h) { return !MoveWindow(h, 0, 0, 1, 1, TRUE); }},
    {"GetWindowLong", [](HWND h) { return GetWindowLongA(h, GWL_STYLE) == 0; }},
    {"SetProp", [](HWND h) { return !SetPropA(h, "p", nullptr); }},
    {"GetProp", [](HWND h) { return GetPropA(h, "p") == nullptr; }},
    {"SetFocus", [](HWND h) { return h == nullptr || SetFocus(h) == nullptr; }},
    {"EndDialog", [](HWND h) { return !EndDialog(h, 1); }},
    {"GetDlgCtrlID", [](HWND h) { return GetDlgCtrlID(h) == 0; }},
    {"GetClassName",
     [](HWND h) {
         char b[8] = "x";
         return GetClassNameA(h, b, 8) == 0 && b[0] == 0;
     }},
    {"IsDlgButtonChecked", [](HWND h) { return IsDlgButtonChecked(h, 1) == 0; }},
    {"InvalidateRect", [](HWND h) { return h == nullptr || !InvalidateRect(h, nullptr, TRUE); }},
};

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Win32, BadHandleTest, ::testing::ValuesIn(kBadHandleCases),
                         [](const ::testing::TestParamInfo<BadHandleCase>& info) { return std::string(info.param.name); });

// ---- Text into bounded buffers ----

struct TruncationCase {
    const char* name;
    // Counts the terminating NUL, whereas the answer below does not: 5 bytes hold "Hell" and the
    // answer is 4.
    int bufferSize;
    const char* expected;
    int answer;
};

class WindowTextTruncation : public w32t::Win32Test, public ::testing::WithParamInterface<TruncationCase> {};

TEST_P(WindowTextTruncation, IsCutAndNulEnded)
{
    HWND w = CreateWindowExA(0, "Static", "Hello", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, Self(), nullptr);
    char buffer[16];
    // A known filling makes every byte that the call writes visible, and every byte it leaves
    // alone.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetWindowTextA(w, buffer, GetParam().bufferSize), GetParam().answer);
    // With no room at all not even a NUL may be written, so there is no string to compare and the
    // first byte must still be the filling.
    if (GetParam().bufferSize > 0)
        EXPECT_STREQ(buffer, GetParam().expected);
    else
        EXPECT_EQ(buffer[0], '#');
    // Holds for the 16-byte case too: "Hello" and its NUL take 6 bytes, and the rest of the buffer
    // must not be padded.
    EXPECT_EQ(buffer[15], '#');
}

INSTANTIATE_TEST_SUITE_P(Win32, WindowTextTruncation,
                         ::testing::Values(TruncationCase{"Roomy", 16, "Hello", 5}, TruncationCase{"Exact", 6, "Hello", 5},
                                           TruncationCase{"OneShort", 5, "Hell", 4}, TruncationCase{"OnlyNul", 1, "", 0},
                                           TruncationCase{"NoRoom", 0, "", 0}),
                         [](const ::testing::TestParamInfo<TruncationCase>& info) { return std::string(info.param.name); });

}  // namespace
