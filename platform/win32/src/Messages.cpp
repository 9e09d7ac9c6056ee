// Sending and posting messages, the message queue, and the default window procedure.
#include <algorithm>
#include <cstring>
#include <deque>

#include "Gdi.h"
#include "Hooks.h"
#include "User.h"

using namespace win32impl;

namespace {

// WM_QUIT is kept as a flag beside the posted messages. It can therefore wait until they are
// drained, and repeated quit requests merge into one that carries the last exit code.
struct Queue {
    std::deque<MSG> posted;
    bool quit = false;
    int quitCode = 0;
};

Queue& TheQueue()
{
    // Built on first use, and the one queue for all callers, whatever their thread.
    static Queue queue;
    return queue;
}

// A null filter lets every window through, and -1 only messages that have no window. Any other
// handle admits that window and its children. The message range includes both ends, and 0 to 0
// means no limit.
bool InFilter(HWND filter, HWND target, UINT message, UINT low, UINT high)
{
    if (filter == reinterpret_cast<HWND>(-1)) {
        if (target)
            return false;
    } else if (filter && target != filter && !IsChild(filter, target)) {
        return false;
    }
    return (low == 0 && high == 0) || (message >= low && message <= high);
}

// Edit and list box controls get the window colour, the other kinds the button face. The text
// background and the returned brush use the same colour, so text does not stand out from the
// filled area.
LRESULT ControlColor(HDC dc, UINT msg)
{
    bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
}

}  // namespace

namespace win32impl {

// The common path of sent and dispatched messages. The hold keeps the window object alive until
// the procedure returns, even if the window is destroyed meanwhile. The spy sees the message
// before the procedure does.
LRESULT Deliver(Window* w, UINT msg, WPARAM wParam, LPARAM lParam, bool posted)
{
    WindowPtr hold = HoldWindow(w->handle);
    if (const auto& spy = TheHooks().spy) {
        win32test::MessageSpy keep = spy;  // the spy may replace itself
        keep(win32test::MessageRecord{w->handle, msg, wParam, lParam, posted});
        // The spy may have destroyed the window; its procedure must then not run.
        if (hold->dead)
            return 0;
    }
    return hold->proc ? hold->proc(hold->handle, msg, wParam, lParam) : 0;
}

void DropPostedMessages(HWND hwnd)
{
    // remove_if keeps the remaining messages in their order.
    auto& q = TheQueue().posted;
    q.erase(std::remove_if(q.begin(), q.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }), q.end());
}

// Drops a pending quit and its exit code as well as the posted messages.
void ResetQueue() { TheQueue() = Queue{}; }

// Counts neither a pending quit nor windows waiting for paint, as these are not stored as
// messages.
size_t PostedCount() { return TheQueue().posted.size(); }

// Sent, not queued, so the parent's handler has run when this returns and may have destroyed the
// control. Windows without WS_CHILD send nothing.
void NotifyParent(HWND control, WORD code)
{
    Window* w = FindWindowObject(control);
    if (!w || !(w->style & WS_CHILD))
        return;
    // The control id goes in the low word and the code in the high word: id 5 with code 1 gives
    // 0x00010005.
    SendMessageA(w->parent, WM_COMMAND, MAKEWPARAM(LOWORD(w->id), code), reinterpret_cast<LPARAM>(control));
}

// "&File" becomes "File", "A && B" becomes "A & B", and a lone "&" at the end is dropped.
std::string StripMnemonics(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Steps over the marker and copies the next character as it is, so the second "&" of a
        // pair is not taken for a marker.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        out += text[i];
    }
    return out;
}

}  // namespace win32impl

// Bypasses the queue: the window procedure runs before this returns, ahead of messages already
// posted.
LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return Deliver(w, msg, wParam, lParam, false);
}

// Calls the given procedure directly, so the spy does not see this call. The hold keeps the window
// object alive in case the procedure destroys the window.
LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc)
        return 0;
    WindowPtr hold = HoldWindow(hwnd);
    return proc(hwnd, msg, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A null window is allowed and queues a message that belongs to no window.
    if (hwnd && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    TheQueue().posted.push_back(MSG{hwnd, msg, wParam, lParam, 0, POINT{0, 0}});
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode)
{
    // Only sets the flag, so messages posted before or after this call are still retrieved first.
    TheQueue().quit = true;
    TheQueue().quitCode = exitCode;
}

// Posted messages come first, then WM_QUIT, then WM_PAINT for a window that needs painting.
BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg)
        return FALSE;
    Queue& q = TheQueue();
    // Takes the oldest message that passes the filter; the ones skipped stay queued in their
    // order.
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!InFilter(hwnd, it->hwnd, it->message, filterMin, filterMax))
            continue;
        *msg = *it;
        // The erase invalidates the iterator, which is why the message is copied first and the
        // loop is left at once.
        if (removeFlags & PM_REMOVE)
            q.posted.erase(it);
        return TRUE;
    }
    // The window filter does not hold back WM_QUIT, only the message range does. Without PM_REMOVE
    // the flag stays set and the next call reports it again.
    if (q.quit && ((filterMin == 0 && filterMax == 0) || (WM_QUIT >= filterMin && WM_QUIT <= filterMax))) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, 0, POINT{0, 0}};
        if (removeFlags & PM_REMOVE)
            q.quit = false;
        return TRUE;
    }
    // Made from the window's state and not from the queue, so PM_REMOVE does not use it up. It
    // comes back until the window is no longer invalid.
    if (HWND p = NextWindowToPaint(); p && InFilter(hwnd, p, WM_PAINT, filterMin, filterMax)) {
        *msg = MSG{p, WM_PAINT, 0, 0, 0, POINT{0, 0}};
        return TRUE;
    }
    return FALSE;
}

// Does not wait. When nothing is pending it makes up a WM_QUIT with exit code 0, so a message loop
// ends instead of hanging.
BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg)
        return -1;
    // FALSE for a real WM_QUIT ends the caller's loop, and msg->wParam then holds the exit code.
    if (PeekMessageA(msg, hwnd, filterMin, filterMax, PM_REMOVE))
        return msg->message != WM_QUIT;
    *msg = MSG{nullptr, WM_QUIT, 0, 0, 0, POINT{0, 0}};
    return FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* /*no keyboard: nothing to translate*/) { return FALSE; }

// A message whose window has gone since it was posted is dropped with result 0. After WM_PAINT the
// window is looked up again, because its procedure may have destroyed it.
LRESULT WINAPI DispatchMessageA(const MSG* msg)
{
    if (!msg)
        return 0;
    Window* w = FindWindowObject(msg->hwnd);
    if (!w)
        return 0;
    LRESULT r = Deliver(w, msg->message, msg->wParam, msg->lParam, true);
    // A window procedure that leaves its window invalid would be sent WM_PAINT for ever.
    if (msg->message == WM_PAINT)
        if (Window* still = FindWindowObject(msg->hwnd))
            still->invalid = still->erase = false;
    return r;
}

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // The name can be a resource id packed into the pointer, which must not be read as text.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    // The rectangle arrives as the window's and leaves as the client area: with insets of 4, left
    // 10 and right 110 become 14 and 106. A minimized window has an empty client area.
    case WM_NCCALCSIZE: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return 0;
        if (w->style & WS_MINIMIZE) {
            *r = RECT{0, 0, 0, 0};
            return 0;
        }
        RECT nc = NonClientInsets(w->style, w->exStyle);
        r->left += nc.left;
        r->top += nc.top;
        r->right -= nc.right;
        r->bottom -= nc.bottom;
        return 0;
    }
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // Leaves room for the terminator: "Hello" in a buffer of 4 gives "Hel" and returns 3. The
        // zero check above keeps wParam - 1 from wrapping round.
        size_t n = std::min<size_t>(w->text.size(), wParam - 1);
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
        // Draws nothing, but the begin and end pair marks the window as painted.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls->background;
        // Without a class brush, 0 tells the sender that the background was not erased.
        if (!brush)
            return 0;
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
        return 1;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        // Size limits apply when the size changes and the window has a sizing frame or is neither
        // popup nor child.
        if (wp && !(wp->flags & SWP_NOSIZE) && ((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD)))) {
            MINMAXINFO mmi{};
            RECT nc = NonClientInsets(w->style, w->exStyle);
            // A maximized window hangs its frame over the screen edges: with insets of 4 on an 800
            // by 600 screen it is 808 by 608, placed at -4, -4.
            mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN) + nc.left + nc.right,
                                  GetSystemMetrics(SM_CYSCREEN) + nc.top + nc.bottom};
            mmi.ptMaxPosition = POINT{-nc.left, -nc.top};
            mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
            mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
            SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
            // std::clamp needs its lower bound not above the upper one. The inner max ensures this
            // and lets the minimum win: limits 100 and 50 give 100.
            wp->cx = std::clamp<int>(wp->cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
            wp->cy = std::clamp<int>(wp->cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!wp)
            return 0;
        if (!(wp->flags & 0x1000)) {  // SWP_NOCLIENTMOVE
            // WM_MOVE reports the corner of the client area, not of the window: relative to the
            // parent for a child, on the screen otherwise.
            POINT p = (w->style & WS_CHILD) ? POINT{w->rect.left + w->client.left, w->rect.top + w->client.top}
                                            : ClientOriginOnScreen(w);
            SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(p.x, p.y));
        }
        if (!(wp->flags & 0x0800))  // SWP_NOCLIENTSIZE
            if ((w = FindWindowObject(hwnd))) {
                // Minimized is tested first, so it wins when both style bits are set.
                WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED
                              : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                         : SIZE_RESTORED;
                SendMessageA(hwnd, WM_SIZE, kind,
                             MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
            }
        return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ControlColor(reinterpret_cast<HDC>(wParam), msg);
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(w->cls->icon);
    case WM_NOTIFYFORMAT:
        return NFR_ANSI;
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        return 0;
    }
}
