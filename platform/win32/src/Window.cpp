// Window classes and windows: creation, destruction, relations, geometry, visibility, focus, properties,
// window words and window text.
#include <algorithm>
#include <cstring>

#include "Dialog.h"
#include "Gdi.h"
#include "User.h"

using namespace win32impl;

namespace {

// Rectangles exclude their right and bottom edges, so the plain difference is the size: left 10,
// right 30 gives 20.
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Win32 checks the class name before anything else.
std::shared_ptr<WindowClass> ClassFor(LPCSTR className, HINSTANCE instance)
{
    auto cls = FindClass(className, instance);
    // Sets the error and returns an empty pointer, which CreateWindowExA turns into a null handle
    // before it has created anything.
    if (!cls)
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return cls;
}

void Unlink(Window* w)
{
    if (Window* parent = FindWindowObject(w->parent)) {
        auto& c = parent->children;
        // Erase-remove keeps the remaining siblings in order. That order matters, because
        // GetWindow reads it as the z-order, front first.
        c.erase(std::remove(c.begin(), c.end(), w->handle), c.end());
    }
}

// Returns a copy of the list. Callers send messages while walking it, and a handler that destroys
// or reorders children would invalidate iterators into the live vector. A handle without a window
// gives an empty list.
std::vector<HWND> ChildrenOf(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    return w ? w->children : std::vector<HWND>{};
}

// WM_DESTROY goes to the window first and then to its children, as they are destroyed.
void SendDestroy(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return;
    // Set before the message goes out, so a DestroyWindow call from inside the WM_DESTROY handler
    // returns at once instead of starting a second destruction.
    w->destroying = true;
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    // The child list is read after the window's own handler has run, so children it destroyed
    // itself are not visited. A child that disappears during the loop is caught by the null check
    // at the top.
    for (HWND child : ChildrenOf(hwnd))
        SendDestroy(child);
}

// WM_NCDESTROY goes to the children first; then the handle stops leading to the window.
void FreeWindow(HWND hwnd)
{
    for (HWND child : ChildrenOf(hwnd))
        FreeWindow(child);
    // The shared pointer keeps the object alive through the WM_NCDESTROY handler and past
    // RemoveWindow, since the fields below are still used after the message.
    WindowPtr w = HoldWindow(hwnd);
    if (!w)
        return;
    // A window refused at WM_NCCREATE arrives here without passing through SendDestroy, so the
    // mark has to be set here too.
    w->destroying = true;
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    // The session must not keep a handle that is about to die. These fields are cleared silently:
    // no WM_KILLFOCUS is sent at this point.
    Session& s = CurrentSession();
    if (s.focus == hwnd)
        s.focus = nullptr;
    if (s.active == hwnd)
        s.active = nullptr;
    if (s.capture == hwnd)
        s.capture = nullptr;
    // The children were freed first, so when a whole tree is destroyed a child can still find its
    // parent and take itself off the list.
    Unlink(w.get());
    // Code that still holds the object reads this mark, as DestroyWindow does after notifying the
    // parent.
    w->dead = true;
    w->props.clear();
    // Balances the increment in CreateWindowExA, which happens before the first message, so
    // windows that fail during creation are counted out correctly as well.
    if (w->cls)
        --w->cls->windowCount;
    DropPostedMessages(hwnd);
    RemoveWindow(hwnd);
}

LONG ExtraLong(const Window* w, int index)
{
    // The whole LONG must fit inside the extra bytes. With 8 extra bytes and a 4-byte LONG,
    // indexes 0 to 4 are accepted and 5 fails. The sign is tested first because a negative index
    // would become huge as size_t.
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG) > w->extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG v;
    // Copied bytewise because the index need not be a multiple of the size of LONG, so a direct
    // pointer read could be misaligned.
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

// Stores a new style or extended style, bracketed by the two style messages. The window must exist
// on entry, which SetWindowLongA checks. Neither the client rectangle nor the painting is updated
// here; a caller that changes the frame follows up with SetWindowPos and SWP_FRAMECHANGED.
void ChangeStyle(HWND hwnd, int index, DWORD value)
{
    Window* w = FindWindowObject(hwnd);
    STYLESTRUCT ss{index == GWL_STYLE ? w->style : w->exStyle, value};
    // The handler gets a pointer to ss and may alter styleNew; whatever it leaves there is what
    // gets stored.
    SendMessageA(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    // The handler may have destroyed the window, so the pointer from before the message cannot be
    // reused.
    if (!(w = FindWindowObject(hwnd)))
        return;
    (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
    SendMessageA(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
}

// Fills in the default size limits and then lets the window adjust them through WM_GETMINMAXINFO.
// The window must exist on entry, but the handler may destroy it, so callers look it up again
// before using it.
void GetMinMax(HWND hwnd, MINMAXINFO* mmi)
{
    Window* w = FindWindowObject(hwnd);
    RECT nc = NonClientInsets(w->style, w->exStyle);
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    *mmi = MINMAXINFO{};
    mmi->ptMaxSize = POINT{cx + nc.left + nc.right, cy + nc.top + nc.bottom};
    mmi->ptMaxPosition = POINT{-nc.left, -nc.top};
    mmi->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi->ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(mmi));
}

// A window that is neither popup nor child is overlapped and counts as sizable even without
// WS_THICKFRAME. This decides whether creation applies the tracking limits.
bool HasSizingFrame(DWORD style) { return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD)); }

void SizeMessage(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    // The minimised bit is tested first, so it wins if both bits are set.
    WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    // The message carries the client size, not the window size. ShowWindow empties the client
    // rectangle before calling this for a minimised window, so that case reports 0 by 0.
    SendMessageA(hwnd, WM_SIZE, kind, MAKELPARAM(Width(w->client), Height(w->client)));
}

void MoveMessage(HWND hwnd)
{
    // During creation this follows WM_SIZE, whose handler may already have destroyed the window,
    // hence the check.
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return;
    // Both cases give the client area's corner. For a child it is relative to the parent's client
    // area: a rect.left of 10 with a client.left of 2 reports 12. Other windows report screen
    // coordinates.
    POINT p = (w->style & WS_CHILD) ? POINT{w->rect.left + w->client.left, w->rect.top + w->client.top}
                                    : ClientOriginOnScreen(w);
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(p.x, p.y));
}

// Focus leaves a window that is hidden or destroyed for its parent (none for a top-level window).
void MoveFocusOutOf(HWND hwnd)
{
    HWND focus = CurrentSession().focus;
    // IsChild looks through all levels, so focus on a grandchild is moved as well. Focus elsewhere
    // is left alone.
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) {
        Window* w = FindWindowObject(hwnd);
        SetFocus(w && (w->style & WS_CHILD) ? w->parent : nullptr);
    }
}

}  // namespace

namespace win32impl {

RECT NonClientInsets(DWORD style, DWORD exStyle)
{
    // One frame kind is chosen, with the sizing frame taking precedence over the dialog frame and
    // that over the plain border. The edge styles then add to it: a border metric of 1 plus
    // WS_EX_CLIENTEDGE gives 3 on each side.
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    if (exStyle & WS_EX_CLIENTEDGE)
        frame += 2;
    if (exStyle & WS_EX_STATICEDGE)
        frame += 1;
    RECT r{frame, frame, frame, frame};
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME. Testing for a non-zero result
    // would give a caption to a window that merely has a border.
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top += GetSystemMetrics(SM_CYCAPTION);
    if (style & WS_VSCROLL)
        r.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        r.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return r;
}

// Works together with ClientOriginOnScreen: a child's rectangle is relative to its parent's client
// area, so the two call each other up the chain until a non-child window is reached. With a parent
// at (100, 50) whose client area starts at (4, 23), a child at (10, 10) lies at (114, 83).
POINT WindowOriginOnScreen(const Window* w)
{
    POINT p{w->rect.left, w->rect.top};
    if (w->style & WS_CHILD)
        if (const Window* parent = FindWindowObject(w->parent)) {
            POINT o = ClientOriginOnScreen(parent);
            p.x += o.x;
            p.y += o.y;
        }
    return p;
}

POINT ClientOriginOnScreen(const Window* w)
{
    POINT p = WindowOriginOnScreen(w);
    return POINT{p.x + w->client.left, p.y + w->client.top};
}

HWND TopLevelOf(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    // Climbs while the window is a child with a living parent. Owners are not followed, so a popup
    // is its own top level. A handle without a window gives null.
    while (w && (w->style & WS_CHILD) && FindWindowObject(w->parent))
        w = FindWindowObject(w->parent);
    return w ? w->handle : nullptr;
}

// The client rectangle is whatever WM_NCCALCSIZE leaves of the window rectangle.
void RecalcClient(Window* w)
{
    // The handle is saved because the WM_NCCALCSIZE handler may destroy the window; w is then
    // looked up anew instead of being dereferenced. Callers that go on using their own pointer
    // have the same concern.
    HWND hwnd = w->handle;
    NCCALCSIZE_PARAMS params{};
    // The rectangle starts at (0, 0), so the stored client rectangle is an offset within the
    // window. That is why a pure move does not need a recalculation.
    params.rgrc[0] = RECT{0, 0, Width(w->rect), Height(w->rect)};
    SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params.rgrc[0]));
    if ((w = FindWindowObject(hwnd))) {
        RECT c = params.rgrc[0];
        // A window smaller than its frame would get a negative size. With left 4 and right 2,
        // right becomes 4 and the width 0.
        c.right = std::max(c.left, c.right);
        c.bottom = std::max(c.top, c.bottom);
        w->client = c;
    }
}

void Activate(HWND topLevel)
{
    Window* w = FindWindowObject(topLevel);
    // Child windows and those with WS_EX_NOACTIVATE are ignored, and the previously active window
    // stays active.
    if (w && !(w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOACTIVATE))
        CurrentSession().active = topLevel;
}

}  // namespace win32impl

// ---- Classes ----

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc)
{
    // The name is stored as a string, so an integer atom in its place is refused; reading it as a
    // pointer would crash.
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WindowClass cls;
    cls.name = wc->lpszClassName;
    cls.style = wc->style;
    cls.proc = wc->lpfnWndProc;
    // Negative byte counts become 0. CreateWindowExA converts wndExtra to size_t to size the extra
    // bytes, where a negative value would turn into an enormous allocation.
    cls.clsExtra = std::max(0, wc->cbClsExtra);
    cls.wndExtra = std::max(0, wc->cbWndExtra);
    cls.instance = wc->hInstance;
    cls.icon = wc->hIcon;
    cls.cursor = wc->hCursor;
    cls.background = wc->hbrBackground;
    return AddClass(cls);
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc)
{
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The initialisers are positional and must follow the member order of WNDCLASSA. The small
    // icon has no place in that structure and is dropped.
    WNDCLASSA plain{wc->style,   wc->lpfnWndProc, wc->cbClsExtra,    wc->cbWndExtra,   wc->hInstance,
                    wc->hIcon,   wc->hCursor,     wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName};
    return RegisterClassA(&plain);
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) { return RemoveClass(className, instance); }

BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA wc)
{
    auto cls = FindClass(className, instance);
    // A null output pointer is reported with the same error as an unknown class.
    if (!cls || !wc) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *wc = WNDCLASSA{cls->style,   cls->proc,   cls->clsExtra,   cls->wndExtra, cls->instance,
                    cls->icon,    cls->cursor, cls->background, nullptr,       cls->name.c_str()};
    // The returned name points into the class object rather than to a copy, so it is valid only as
    // long as that object lives. The menu name is reported as null.
    return TRUE;
}

int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int bufferSize)
{
    Window* w = FindWindowObject(hwnd);
    if (!buffer || bufferSize <= 0)
        return 0;
    // Terminated before the handle is checked, so the caller has an empty string even on failure.
    buffer[0] = 0;
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    lstrcpynA(buffer, w->cls->name.c_str(), bufferSize);
    // Counts what was actually copied: the name "Button" in a buffer of 4 yields "But" and 3.
    return lstrlenA(buffer);
}

// ---- Creation and destruction ----

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                            LPVOID param)
{
    auto cls = ClassFor(className, instance);
    if (!cls)
        return nullptr;
    if (parent && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if ((style & WS_CHILD) && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CLIPSIBLINGS | WS_CAPTION;
    // The marker in x decides for both coordinates, and whatever was passed as y is replaced.
    // Width governs height in the same way below.
    if (x == CW_USEDEFAULT) {
        x = (style & WS_CHILD) ? 0 : 32;
        y = (style & WS_CHILD) ? 0 : 32;
    }
    if (width == CW_USEDEFAULT) {
        width = (style & WS_CHILD) ? 0 : 640;
        height = (style & WS_CHILD) ? 0 : 480;
    }

    auto owned = std::make_shared<Window>();
    owned->cls = cls;
    owned->proc = cls->proc;
    // The window starts hidden even if WS_VISIBLE was asked for. The local style keeps the bit,
    // and the ShowWindow call at the end then sees a real change and sends WM_SHOWWINDOW.
    owned->style = style & ~WS_VISIBLE;
    owned->exStyle = exStyle;
    owned->instance = instance;
    owned->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
    // For a child the menu argument is its control id. For other windows the parent argument names
    // an owner, which is raised to its top-level window, so passing a control as the parent makes
    // its dialog the owner.
    if (style & WS_CHILD) {
        owned->parent = parent;
        owned->id = reinterpret_cast<UINT_PTR>(menuOrId);
    } else {
        owned->owner = TopLevelOf(parent);
    }
    owned->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    HWND hwnd = AddWindow(owned);
    if (!hwnd) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    ++cls->windowCount;
    // New children go to the end of the list, which is the bottom of the z-order.
    if (Window* p = FindWindowObject(parent); p && (style & WS_CHILD))
        p->children.push_back(hwnd);

    // The member order of CREATESTRUCTA puts height before width and y before x. The style passed
    // is the requested one, including WS_VISIBLE.
    CREATESTRUCTA cs{param, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                     windowName, IS_INTRESOURCE(className) ? cls->name.c_str() : className, exStyle};
    // The limits are applied before WM_NCCREATE, so WM_GETMINMAXINFO is the first message such a
    // window receives. The top left corner stays put: with a minimum width of 112, a requested 50
    // moves only the right edge.
    if (HasSizingFrame(style)) {
        MINMAXINFO mmi;
        GetMinMax(hwnd, &mmi);
        if (Window* w = FindWindowObject(hwnd)) {
            int cx = std::clamp<int>(Width(w->rect), mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
            int cy = std::clamp<int>(Height(w->rect), mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
            w->rect.right = w->rect.left + cx;
            w->rect.bottom = w->rect.top + cy;
        }
    }
    // A refusal at this stage frees the window directly, so it sees WM_NCDESTROY but no
    // WM_DESTROY. A refusal of WM_CREATE below goes through DestroyWindow and gets both.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        FreeWindow(hwnd);
        return nullptr;
    }
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return nullptr;
    RecalcClient(w);
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // SizeMessage uses the window without checking it, so one destroyed inside its own WM_CREATE
    // has to be caught here.
    if (!IsWindow(hwnd))
        return nullptr;
    SizeMessage(hwnd);
    MoveMessage(hwnd);
    if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessageA(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, LOWORD(reinterpret_cast<UINT_PTR>(menuOrId))),
                     reinterpret_cast<LPARAM>(hwnd));
    if ((style & WS_VISIBLE) && IsWindow(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    // The handlers of the messages above may have destroyed the window, so the handle is returned
    // only if it is still alive.
    return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd)
{
    // Held for the whole function, because the fields of w are read after messages whose handlers
    // may destroy the window.
    WindowPtr w = HoldWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (w->destroying)
        return TRUE;
    if ((w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessageA(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, LOWORD(w->id)), reinterpret_cast<LPARAM>(hwnd));
    // Checked a second time because the parent may have destroyed the window while handling the
    // notification.
    if (w->dead || w->destroying)
        return TRUE;
    w->style &= ~WS_VISIBLE;
    // Owned windows go first, as Win32 destroys them.
    if (!(w->style & WS_CHILD))
        for (HWND other : TopLevelWindows()) {
            // The list is a snapshot, and destroying one owned window can take others with it, so
            // each handle is looked up again.
            Window* o = FindWindowObject(other);
            if (o && o->owner == hwnd)
                DestroyWindow(other);
        }
    // Done before WM_DESTROY, so that the focused window can still receive WM_KILLFOCUS while its
    // handle and data are intact.
    MoveFocusOutOf(hwnd);
    Session& s = CurrentSession();
    if (s.active == hwnd)
        s.active = IsWindow(w->owner) ? w->owner : nullptr;
    if (s.capture == hwnd || (s.capture && IsChild(hwnd, s.capture)))
        s.capture = nullptr;
    // Two passes over the tree: every window first hears WM_DESTROY while the handles still work,
    // and only then are they freed, children before parents.
    SendDestroy(hwnd);
    FreeWindow(hwnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return IsAlive(hwnd); }

// ---- Relations ----

HWND WINAPI GetParent(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (w->style & WS_CHILD)
        return w->parent;
    // An overlapped window answers null even when it has an owner; GetWindow with GW_OWNER does
    // report it.
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND WINAPI GetWindow(HWND hwnd, UINT relation)
{
    Window* w = FindWindowObject(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER)
        return (w->style & WS_CHILD) ? nullptr : w->owner;
    // Both branches produce a list with the topmost window first, so the relations below can share
    // one meaning: next is lower, previous is higher. For siblings A, B, C the next after B is C,
    // and after C there is none.
    std::vector<HWND> siblings;
    if (w->style & WS_CHILD) {
        siblings = FindWindowObject(w->parent)->children;
    } else {
        siblings = win32impl::TopLevelWindows();
        std::reverse(siblings.begin(), siblings.end());  // the newest is on top
    }
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == siblings.begin() ? nullptr : *(it - 1);
    default:
        SetLastError(ERROR_INVALID_GW_COMMAND);
        return nullptr;
    }
}

HWND WINAPI GetDesktopWindow(void) { return nullptr; }

// True for descendants at any depth, but not for the window itself. The climb ends at the first
// window without WS_CHILD, so an owned popup is not a child of its owner.
BOOL WINAPI IsChild(HWND parent, HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == parent)
            return TRUE;
        w = FindWindowObject(w->parent);
    }
    return FALSE;
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    // All descendants are collected before the first callback, each parent ahead of its own
    // children. The callback may therefore destroy windows, which are then skipped, while windows
    // it creates are not visited.
    std::vector<HWND> all;
    std::function<void(HWND)> collect = [&](HWND h) {
        for (HWND c : ChildrenOf(h)) {
            all.push_back(c);
            collect(c);
        }
    };
    collect(parent);
    for (HWND c : all)
        if (IsWindow(c) && !proc(c, lParam))
            break;
    // Stopping early through the callback is not a failure; the result is still TRUE.
    return TRUE;
}

// ---- Text ----

int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int bufferSize)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    buffer[0] = 0;
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // The procedure's count is not taken at face value. If it answers 20 but the buffer holds 5
    // characters, the result below is 5.
    LRESULT n = SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer));
    // A procedure of our own may have filled the whole buffer: the text still ends inside it.
    if (strnlen(buffer, static_cast<size_t>(bufferSize)) == static_cast<size_t>(bufferSize))
        buffer[bufferSize - 1] = 0;
    return static_cast<int>(std::min<LRESULT>(n, lstrlenA(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd)
{
    return IsWindow(hwnd) ? static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text)
{
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

// ---- State ----

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = FindWindowObject(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The return value is the previous disabled state, not success. A call that changes nothing
    // sends no messages.
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        InvalidateAll(w, true);
        SendMessageA(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // Sent while the window is still enabled, so it can end a drag or another mode before
        // input is cut off. The handler may destroy the window, hence the new lookup.
        SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
        if (!(w = FindWindowObject(hwnd)))
            return FALSE;
        w->style |= WS_DISABLED;
        InvalidateAll(w, true);
        // A disabled window cannot keep the focus.
        if (CurrentSession().focus == hwnd)
            SetFocus(nullptr);
        if (CurrentSession().capture == hwnd)
            CurrentSession().capture = nullptr;
        SendMessageA(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    // Only the window's own flag counts. A control in a disabled dialog is still reported as
    // enabled, although SetFocus would refuse it.
    return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI ShowWindow(HWND hwnd, int command)
{
    Window* w = FindWindowObject(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    // Every command except SW_HIDE shows the window, so minimising a hidden window also makes it
    // visible.
    bool show = command != SW_HIDE;
    if (show != wasVisible) {
        SendMessageA(hwnd, WM_SHOWWINDOW, show, 0);
        if (!(w = FindWindowObject(hwnd)))
            return wasVisible;
        if (show) {
            w->style |= WS_VISIBLE;
            InvalidateAll(w, true);
        } else {
            w->style &= ~WS_VISIBLE;
            // The area a hidden child covered belongs to its parent again and has to be repainted
            // there.
            if (Window* p = FindWindowObject(w->parent); p && (w->style & WS_CHILD))
                InvalidateAll(p, true);
            MoveFocusOutOf(hwnd);
            Session& s = CurrentSession();
            if (s.active == hwnd)
                s.active = IsWindow(w->owner) ? w->owner : nullptr;
        }
    }
    // Showing or hiding may have run handlers, for instance through the focus change, so the
    // window is looked up again before its state changes.
    if (!(w = FindWindowObject(hwnd)))
        return wasVisible;
    bool minimise = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE;
    bool maximise = command == SW_MAXIMIZE;
    bool restore = command == SW_RESTORE || command == SW_SHOWNORMAL;
    if (minimise && !(w->style & WS_MINIMIZE)) {
        // The normal rectangle is saved only when leaving the normal state. A window maximised and
        // then minimised keeps the one from before maximising, and SW_RESTORE returns to that.
        if (!(w->style & WS_MAXIMIZE))
            w->restore = w->rect;
        w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
        int cy = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
        w->rect = RECT{w->rect.left, w->rect.top, w->rect.left + 160, w->rect.top + cy};
        // A minimised window is reduced to a caption strip with an empty client area, set directly
        // without asking WM_NCCALCSIZE.
        w->client = RECT{0, 0, 0, 0};
        SizeMessage(hwnd);
    } else if (maximise && !(w->style & WS_MAXIMIZE)) {
        if (!(w->style & WS_MINIMIZE))
            w->restore = w->rect;
        MINMAXINFO mmi;
        GetMinMax(hwnd, &mmi);
        if (!(w = FindWindowObject(hwnd)))
            return wasVisible;
        w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
        w->rect = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                       mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
        RecalcClient(w);
        InvalidateAll(w, true);
        SizeMessage(hwnd);
    } else if (restore && (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        w->rect = w->restore;
        RecalcClient(w);
        InvalidateAll(w, true);
        SizeMessage(hwnd);
    }
    // Activation depends on the command and not on a change of visibility, so SW_SHOW on an
    // already visible window activates it too.
    if (show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE)
        Activate(hwnd);
    return wasVisible;
}

BOOL WINAPI IsWindowVisible(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return FALSE;
    // A child is visible only if each window up to its top level has the flag. A chain that breaks
    // before reaching a top level answers FALSE.
    while (w) {
        if (!(w->style & WS_VISIBLE))
            return FALSE;
        if (!(w->style & WS_CHILD))
            return TRUE;
        w = FindWindowObject(w->parent);
    }
    return FALSE;
}

BOOL WINAPI IsIconic(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL WINAPI IsZoomed(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}

// ---- Geometry ----

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = FindWindowObject(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
    // Members the flags exclude are filled with the current values, so the WM_WINDOWPOSCHANGING
    // handler sees real numbers and the assignment below needs no special cases.
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = Width(w->rect);
        wp.cy = Height(w->rect);
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        // The handler may edit wp, which is why position, size and flags are taken from it
        // afterwards rather than from the arguments.
        SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!(w = FindWindowObject(hwnd)))
            return FALSE;
    }
    RECT old = w->rect, oldClient = w->client;
    POINT oldOrigin = ClientOriginOnScreen(w);
    w->rect = RECT{wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)};
    bool sized = Width(old) != Width(w->rect) || Height(old) != Height(w->rect);
    // The client rectangle is relative to the window, so it needs new values only if the size
    // changes or the caller announces a changed frame.
    if (sized || (wp.flags & SWP_FRAMECHANGED)) {
        RecalcClient(w);
        if (!(w = FindWindowObject(hwnd)))
            return FALSE;
    }
    if (!(wp.flags & SWP_NOZORDER) && (w->style & WS_CHILD)) {
        // Only children are reordered. The window is taken out first and then put back; in A, B,
        // C, placing A after B gives B, A, C. An insertAfter that is not a sibling puts it at the
        // bottom.
        auto& sib = FindWindowObject(w->parent)->children;
        sib.erase(std::remove(sib.begin(), sib.end(), hwnd), sib.end());
        if (insertAfter == HWND_BOTTOM)
            sib.push_back(hwnd);
        else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)
            sib.insert(sib.begin(), hwnd);
        else {
            auto it = std::find(sib.begin(), sib.end(), insertAfter);
            sib.insert(it == sib.end() ? sib.end() : it + 1, hwnd);
        }
    }
    if (wp.flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (wp.flags & SWP_HIDEWINDOW) {
        w->style &= ~WS_VISIBLE;
        MoveFocusOutOf(hwnd);
        if (!(w = FindWindowObject(hwnd)))
            return FALSE;
    }
    // These flags tell the receiver of WM_WINDOWPOSCHANGED what stayed the same. This function
    // sends no WM_SIZE or WM_MOVE itself; in Win32 the default window procedure derives them from
    // that message.
    POINT origin = ClientOriginOnScreen(w);
    if (Width(oldClient) == Width(w->client) && Height(oldClient) == Height(w->client))
        wp.flags |= 0x0800;  // SWP_NOCLIENTSIZE
    if (oldOrigin.x == origin.x && oldOrigin.y == origin.y)
        wp.flags |= 0x1000;  // SWP_NOCLIENTMOVE
    // A pure move does not repaint, since the contents are unchanged.
    if ((sized || (wp.flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED))) && !(wp.flags & SWP_NOREDRAW))
        InvalidateAll(w, true);
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    // SWP_NOZORDER matters here: the null insertAfter equals HWND_TOP and would otherwise raise a
    // child above its siblings.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = FindWindowObject(hwnd);
    if (!w || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    POINT p = WindowOriginOnScreen(w);
    *rect = RECT{p.x, p.y, p.x + Width(w->rect), p.y + Height(w->rect)};
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = FindWindowObject(hwnd);
    if (!w || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = RECT{0, 0, Width(w->client), Height(w->client)};
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point)
{
    Window* w = FindWindowObject(hwnd);
    if (!w || !point)
        return FALSE;
    // Only the offset changes, without clipping, so a point left of or above the client area comes
    // out negative. ClientToScreen is the exact inverse.
    POINT o = ClientOriginOnScreen(w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point)
{
    Window* w = FindWindowObject(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = ClientOriginOnScreen(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL /*menu: none in this stand-in*/, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    // Grows a wanted client rectangle to the window rectangle around it. With insets of 3 on every
    // side, (0, 0, 100, 50) becomes (-3, -3, 103, 53).
    RECT nc = NonClientInsets(style, exStyle);
    rect->left -= nc.left;
    rect->top -= nc.top;
    rect->right += nc.right;
    rect->bottom += nc.bottom;
    return TRUE;
}

// ---- Focus, activation, capture ----

HWND WINAPI SetFocus(HWND hwnd)
{
    Session& s = CurrentSession();
    HWND previous = s.focus;
    if (hwnd) {
        Window* w = FindWindowObject(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // A minimised or disabled window anywhere up the parent chain refuses the focus, which
        // then stays where it was. The null result looks the same as having had no previous focus.
        for (Window* a = w; a; a = (a->style & WS_CHILD) ? FindWindowObject(a->parent) : nullptr)
            if (a->style & (WS_MINIMIZE | WS_DISABLED))
                return nullptr;
        if (hwnd == previous)
            return previous;
        // The active window is updated before the focus messages go out, so their handlers already
        // see the new one.
        Activate(TopLevelOf(hwnd));
    } else if (!previous) {
        return nullptr;
    }
    // GetFocus already answers the new window while the old one handles WM_KILLFOCUS.
    s.focus = hwnd;
    if (previous && IsWindow(previous))
        SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed this window. Without the
    // check, a window that no longer has the focus would be told that it does.
    if (hwnd && s.focus == hwnd && IsWindow(hwnd))
        SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND WINAPI GetFocus(void) { return CurrentSession().focus; }
HWND WINAPI GetActiveWindow(void) { return CurrentSession().active; }

HWND WINAPI SetActiveWindow(HWND hwnd)
{
    HWND previous = CurrentSession().active;
    if (!IsWindow(hwnd))
        return nullptr;
    // A child handle activates its top-level window. The previous one is returned even if Activate
    // ignores the request.
    Activate(TopLevelOf(hwnd));
    return previous;
}

HWND WINAPI SetCapture(HWND hwnd)
{
    HWND previous = CurrentSession().capture;
    // Null or a dead handle releases the capture. The previous holder is not told by a message.
    CurrentSession().capture = IsWindow(hwnd) ? hwnd : nullptr;
    return previous;
}

HWND WINAPI GetCapture(void) { return CurrentSession().capture; }

BOOL WINAPI ReleaseCapture(void)
{
    CurrentSession().capture = nullptr;
    return TRUE;
}

// ---- Properties ----

BOOL WINAPI SetPropA(HWND hwnd, LPCSTR name, HANDLE data)
{
    Window* w = FindWindowObject(hwnd);
    if (!w || !name)
        return FALSE;
    // Names go through UpperName here, in GetPropA and in RemovePropA, so all three must keep
    // using it to find each other's entries.
    std::string key = UpperName(name);
    // An existing entry is overwritten, which keeps one entry per name; RemovePropA can therefore
    // stop at the first match.
    for (Prop& p : w->props)
        if (p.name == key) {
            p.data = data;
            return TRUE;
        }
    w->props.push_back(Prop{key, data});
    return TRUE;
}

HANDLE WINAPI GetPropA(HWND hwnd, LPCSTR name)
{
    Window* w = FindWindowObject(hwnd);
    if (!w || !name)
        return nullptr;
    std::string key = UpperName(name);
    for (const Prop& p : w->props)
        if (p.name == key)
            return p.data;
    return nullptr;
}

HANDLE WINAPI RemovePropA(HWND hwnd, LPCSTR name)
{
    Window* w = FindWindowObject(hwnd);
    if (!w || !name)
        return nullptr;
    std::string key = UpperName(name);
    for (auto it = w->props.begin(); it != w->props.end(); ++it)
        if (it->name == key) {
            // Read before the erase, which invalidates the iterator.
            HANDLE data = it->data;
            w->props.erase(it);
            return data;
        }
    return nullptr;
}

// ---- Window words ----

LONG WINAPI GetWindowLongA(HWND hwnd, int index)
{
    Window* w = FindWindowObject(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWL_WNDPROC:
        // The pointer casts in this function need a LONG wide enough to hold a pointer.
        return reinterpret_cast<LONG>(w->proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG>(w->instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG>((w->style & WS_CHILD) ? w->parent : w->owner);
    case GWL_ID:
        return static_cast<LONG>(w->id);
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWL_USERDATA:
        return w->userData;
    default:
        // The named indexes are negative, so anything else is taken as a byte offset into the
        // extra bytes, where ExtraLong checks the range.
        return ExtraLong(w, index);
    }
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value)
{
    Window* w = FindWindowObject(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // The old value is read before the switch, because ChangeStyle may let a handler destroy the
    // window.
    LONG old = GetWindowLongA(hwnd, index);
    switch (index) {
    case GWL_WNDPROC:
        // A null procedure is ignored, since the next message would otherwise be delivered to
        // address zero.
        if (value)
            w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWL_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWL_HWNDPARENT:
        // For a child nothing changes here; its parent link is also kept in the parent's child
        // list, which this function does not touch.
        if (!(w->style & WS_CHILD))
            w->owner = TopLevelOf(reinterpret_cast<HWND>(value));
        break;
    case GWL_ID:
        w->id = static_cast<UINT_PTR>(value);
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        ChangeStyle(hwnd, index, static_cast<DWORD>(value));
        break;
    case GWL_USERDATA:
        w->userData = value;
        break;
    default:
        // The same range rule as in ExtraLong, repeated so that an invalid offset is refused
        // before the write.
        if (index < 0 || static_cast<size_t>(index) + sizeof(LONG) > w->extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        std::memcpy(w->extra.data() + index, &value, sizeof value);
        break;
    }
    return old;
}
