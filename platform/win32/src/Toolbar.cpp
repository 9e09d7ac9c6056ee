/*
 * Implements a toolbar as a window procedure over a Toolbar object, which is attached to the
 * window at WM_NCCREATE. Some messages name a button by command and others by position; IndexOf
 * turns the first into the second. Button rectangles are not stored: ToolbarButtonRect works them
 * out from the current list, and painting and hit testing both use it. A mouse press marks a
 * button, and the release sends WM_COMMAND to the window in notify. A caller with a different
 * record size must send TB_BUTTONSTRUCTSIZE before adding buttons.
 */
#include "Toolbar.h"

#include <algorithm>
#include <cstring>

#include "Gdi.h"

namespace win32impl {
namespace {

// Used for a separator that gives no positive width of its own in iBitmap.
constexpr int kSeparatorWidth = 8;
constexpr int kTopPadding = 2;

// Separators are passed over, because their idCommand does not name a command and could equal a
// real one. The first match wins; -1 means none.
int IndexOf(const Toolbar* tb, int command)
{
    for (size_t i = 0; i < tb->buttons.size(); ++i)
        if (tb->buttons[i].idCommand == command && !(tb->buttons[i].fsStyle & TBSTYLE_SEP))
            return static_cast<int>(i);
    return -1;
}

bool Visible(const TBBUTTON& b) { return !(b.fsState & TBSTATE_HIDDEN); }

// The command must belong to a button, because the index is used unchecked; ToolbarProc turns
// unknown commands away first. Other bits are kept: setting checked on an enabled button leaves
// both set.
void SetStateBit(HWND hwnd, Toolbar* tb, int command, BYTE bit, bool on)
{
    int i = IndexOf(tb, command);
    BYTE& state = tb->buttons[static_cast<size_t>(i)].fsState;
    state = on ? static_cast<BYTE>(state | bit) : static_cast<BYTE>(state & ~bit);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void AddButtons(Toolbar* tb, size_t at, int count, const BYTE* data)
{
    // Callers that never sent TB_BUTTONSTRUCTSIZE pass Win32's record size.
    size_t step = tb->structSize ? tb->structSize : sizeof(TBBUTTON);
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        // The source advances by the caller's record size, but at most one TBBUTTON is copied. A
        // shorter record leaves the remaining fields zero, and the tail of a longer one is
        // ignored.
        std::memcpy(&b, data + static_cast<size_t>(i) * step, std::min(step, sizeof b));
        // Adding i keeps the caller's order: three buttons inserted at 2 end up at 2, 3 and 4.
        tb->buttons.insert(tb->buttons.begin() + static_cast<long>(at + static_cast<size_t>(i)), b);
    }
}

// Registers a strip of count images and returns the index of its first image, or -1 on failure.
LRESULT AddBitmap(Toolbar* tb, int count, const TBADDBITMAP* add)
{
    if (!add || count < 0)
        return -1;
    HBITMAP bitmap = nullptr;
    bool owned = false;
    // Without a module, nID is itself a bitmap handle and the bitmap stays the caller's. One
    // loaded from a module is marked as owned and deleted at WM_DESTROY. For HINST_COMMCTRL no
    // bitmap is loaded, yet the image range is still reserved.
    if (!add->hInst) {
        bitmap = reinterpret_cast<HBITMAP>(add->nID);
        if (GetObjectType(bitmap) != OBJ_BITMAP)
            return -1;
    } else if (add->hInst != HINST_COMMCTRL) {
        bitmap = LoadBitmapA(add->hInst, MAKEINTRESOURCE(add->nID));
        if (!bitmap)
            return -1;
        owned = true;
    }
    // Ranges follow one another: after a strip of 16, a strip of 5 returns 16 and covers images 16
    // to 20.
    int first = tb->images;
    tb->strips.push_back(ToolbarStrip{bitmap, owned, first, count});
    tb->images += count;
    return first;
}

void Press(HWND hwnd, Toolbar* tb, LPARAM point)
{
    POINT p{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    for (size_t i = 0; i < tb->buttons.size(); ++i) {
        RECT r;
        const TBBUTTON& b = tb->buttons[i];
        // Separators and hidden or disabled buttons cannot be pressed, and a click on one changes
        // nothing.
        if (!ToolbarButtonRect(hwnd, static_cast<int>(i), &r) || !PtInRect(&r, p) || (b.fsStyle & TBSTYLE_SEP) ||
            !Visible(b) || !(b.fsState & TBSTATE_ENABLED))
            continue;
        tb->pressed = static_cast<int>(i);
        tb->buttons[i].fsState |= TBSTATE_PRESSED;
        // Capture brings the button-up message here even if the pointer has left the toolbar.
        SetCapture(hwnd);
        return;
    }
}

void Release(HWND hwnd, Toolbar* tb)
{
    // Nothing was pressed, or buttons were deleted since and the stored position no longer exists.
    if (tb->pressed < 0 || tb->pressed >= static_cast<int>(tb->buttons.size()))
        return;
    TBBUTTON& b = tb->buttons[static_cast<size_t>(tb->pressed)];
    tb->pressed = -1;
    b.fsState &= static_cast<BYTE>(~TBSTATE_PRESSED);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    // A check button flips before the command is sent, so the handler reads the new state.
    if (b.fsStyle & TBSTYLE_CHECK)
        b.fsState ^= TBSTATE_CHECKED;
    // The send comes last and uses local copies, because the handler may delete buttons or destroy
    // the toolbar.
    int command = b.idCommand;
    HWND target = tb->notify;
    InvalidateRect(hwnd, nullptr, TRUE);
    SendMessageA(target, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

void AutoSize(HWND hwnd, Toolbar* tb)
{
    Window* w = FindWindowObject(hwnd);
    // Either style leaves the size and position to the owner.
    if (!w || (w->style & (CCS_NORESIZE | CCS_NOPARENTALIGN)))
        return;
    RECT parent{};
    GetClientRect(w->parent, &parent);
    RECT nc = NonClientInsets(w->style, w->exStyle);
    int divider = (w->style & CCS_NODIVIDER) ? 0 : 2;
    // Buttons 22 high give 22 + 4 + 2 = 28 with a divider and no border.
    int height = tb->buttonSize.cy + 2 * kTopPadding + divider + nc.top + nc.bottom;
    // CCS_BOTTOM consists of two bits that other CCS styles also use, so the whole value is
    // compared. In a parent 200 high, a bar of 28 goes to y 172.
    int y = (w->style & CCS_BOTTOM) == CCS_BOTTOM ? parent.bottom - height : 0;
    SetWindowPos(hwnd, nullptr, 0, y, parent.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Adds up the widths of the buttons to the left. With buttons 24 wide, the one after a button and
// a default separator spans 32 to 56. A hidden button takes no room but still succeeds, with an
// empty rectangle.
bool ToolbarButtonRect(HWND hwnd, int index, RECT* rect)
{
    Toolbar* tb = ControlOf<Toolbar>(hwnd);
    if (!tb || index < 0 || index >= static_cast<int>(tb->buttons.size()))
        return false;
    int x = 0;
    for (int i = 0; i <= index; ++i) {
        const TBBUTTON& b = tb->buttons[static_cast<size_t>(i)];
        int width = !Visible(b) ? 0
                    : (b.fsStyle & TBSTYLE_SEP) ? (b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth)
                                                : tb->buttonSize.cx;
        if (i == index)
            *rect = RECT{x, kTopPadding, x + width, kTopPadding + tb->buttonSize.cy};
        x += width;
    }
    return true;
}

// Names an image by its strip and its offset in it. With strips of 16 and 5, image 18 is offset 2
// of the second. The name before the colon is empty if the bitmap is not found, and an image
// outside all strips gives an empty string.
std::string ToolbarImageName(HWND hwnd, int image)
{
    Toolbar* tb = ControlOf<Toolbar>(hwnd);
    if (!tb)
        return "";
    for (const ToolbarStrip& s : tb->strips)
        if (image >= s.first && image < s.first + s.count) {
            GdiObject* bm = FindGdi(s.bitmap);
            return (bm ? bm->image : std::string()) + ":" + std::to_string(image - s.first);
        }
    return "";
}

LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return 0;
    // The state must exist before WM_CREATE and the TB_ messages arrive. The message then goes on
    // to the default procedure, whose reply lets creation continue.
    if (msg == WM_NCCREATE) {
        auto tb = std::make_unique<Toolbar>();
        tb->notify = w->parent;
        w->control = std::move(tb);
    }
    Toolbar* tb = ControlOf<Toolbar>(hwnd);
    if (!tb)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Both readings of wParam are prepared for every message. Messages that work by position use
    // command as the position and ignore index.
    int command = static_cast<int>(wParam);
    int index = IndexOf(tb, command);
    switch (msg) {
    case WM_CREATE:
        if (w->style & TBSTYLE_TOOLTIPS)
            tb->toolTip = CreateWindowExA(0, TOOLTIPS_CLASSA, "", WS_POPUP, 0, 0, 0, 0, hwnd, nullptr,
                                          w->instance, nullptr);
        return 0;
    case WM_DESTROY:
        // The tool tip and the owned bitmaps are released here; bitmaps handed in by the caller
        // are left alone.
        if (tb->toolTip)
            DestroyWindow(tb->toolTip);
        tb->toolTip = nullptr;
        for (ToolbarStrip& s : tb->strips)
            if (s.owned)
                DeleteObject(s.bitmap);
        tb->strips.clear();
        return 0;
    case TB_BUTTONSTRUCTSIZE:
        tb->structSize = static_cast<UINT>(wParam);
        return 0;
    case TB_SETBITMAPSIZE:
        if (LOWORD(lParam) == 0 || HIWORD(lParam) == 0)
            return FALSE;
        tb->bitmapSize = SIZE{LOWORD(lParam), HIWORD(lParam)};
        // Buttons get a margin around the image, so 16 by 15 gives 24 by 22. This overwrites an
        // earlier TB_SETBUTTONSIZE, so a custom button size must be set afterwards.
        tb->buttonSize = SIZE{tb->bitmapSize.cx + 8, tb->bitmapSize.cy + 7};
        return TRUE;
    case TB_SETBUTTONSIZE:
        if (LOWORD(lParam) == 0 || HIWORD(lParam) == 0)
            return FALSE;
        tb->buttonSize = SIZE{LOWORD(lParam), HIWORD(lParam)};
        return TRUE;
    case TB_ADDBITMAP:
        return AddBitmap(tb, command, reinterpret_cast<const TBADDBITMAP*>(lParam));
    case TB_ADDBUTTONSA:
        if (!lParam || command < 0)
            return FALSE;
        AddButtons(tb, tb->buttons.size(), command, reinterpret_cast<const BYTE*>(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TB_INSERTBUTTONA:
        if (!lParam)
            return FALSE;
        // The position is clamped: -5 inserts at the front, and 99 in a bar of four appends.
        AddButtons(tb, std::min<size_t>(static_cast<size_t>(std::max(0, command)), tb->buttons.size()), 1,
                   reinterpret_cast<const BYTE*>(lParam));
        return TRUE;
    case TB_DELETEBUTTON:
        if (command < 0 || command >= static_cast<int>(tb->buttons.size()))
            return FALSE;
        // Later buttons move down by one, so positions obtained earlier are out of date.
        tb->buttons.erase(tb->buttons.begin() + command);
        return TRUE;
    case TB_BUTTONCOUNT:
        return static_cast<LRESULT>(tb->buttons.size());
    case TB_GETBUTTON:
        if (command < 0 || command >= static_cast<int>(tb->buttons.size()) || !lParam)
            return FALSE;
        *reinterpret_cast<TBBUTTON*>(lParam) = tb->buttons[static_cast<size_t>(command)];
        return TRUE;
    case TB_COMMANDTOINDEX:
        return index;
    case TB_GETITEMRECT:
        return lParam && ToolbarButtonRect(hwnd, command, reinterpret_cast<RECT*>(lParam));
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON:
    case TB_PRESSBUTTON:
    case TB_HIDEBUTTON:
    case TB_INDETERMINATE: {
        if (index < 0)
            return FALSE;
        BYTE bit = msg == TB_ENABLEBUTTON  ? TBSTATE_ENABLED
                   : msg == TB_CHECKBUTTON ? TBSTATE_CHECKED
                   : msg == TB_PRESSBUTTON ? TBSTATE_PRESSED
                   : msg == TB_HIDEBUTTON  ? TBSTATE_HIDDEN
                                           : TBSTATE_INDETERMINATE;
        SetStateBit(hwnd, tb, command, bit, LOWORD(lParam) != 0);
        return TRUE;
    }
    // For a command that is not there these answer -1, as the common control does.
    case TB_ISBUTTONENABLED:
        // The reply is the masked bit itself, not 1, so callers should test for nonzero after
        // ruling out -1.
        return index < 0 ? -1 : (tb->buttons[static_cast<size_t>(index)].fsState & TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED:
        return index < 0 ? -1 : (tb->buttons[static_cast<size_t>(index)].fsState & TBSTATE_CHECKED);
    case TB_ISBUTTONPRESSED:
        return index < 0 ? -1 : (tb->buttons[static_cast<size_t>(index)].fsState & TBSTATE_PRESSED);
    case TB_ISBUTTONHIDDEN:
        return index < 0 ? -1 : (tb->buttons[static_cast<size_t>(index)].fsState & TBSTATE_HIDDEN);
    case TB_ISBUTTONINDETERMINATE:
        return index < 0 ? -1 : (tb->buttons[static_cast<size_t>(index)].fsState & TBSTATE_INDETERMINATE);
    case TB_SETSTATE:
        if (index < 0)
            return FALSE;
        // Replaces the whole state, unlike the single-bit messages above.
        tb->buttons[static_cast<size_t>(index)].fsState = static_cast<BYTE>(LOWORD(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TB_GETSTATE:
        return index < 0 ? -1 : tb->buttons[static_cast<size_t>(index)].fsState;
    case TB_AUTOSIZE:
        AutoSize(hwnd, tb);
        return 0;
    case TB_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(tb->toolTip);
    case TB_SETPARENT: {
        HWND old = tb->notify;
        // Redirects just commands and notifications. The window's real parent, which AutoSize
        // measures, stays the same.
        tb->notify = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_LBUTTONDOWN:
        Press(hwnd, tb, lParam);
        return 0;
    case WM_LBUTTONUP:
        Release(hwnd, tb);
        return 0;
    case WM_NOTIFY:
        // The tool-tip control is the toolbar's own: its requests reach the toolbar first (a subclassed
        // toolbar may answer them), and the toolbar relays them to the window it notifies.
        return tb->notify ? SendMessageA(tb->notify, WM_NOTIFY, wParam, lParam) : 0;
    case WM_ERASEBKGND:
        // Reports the background as handled, so no default erase takes place.
        return 1;
    case WM_PAINT: {
        ControlPaint paint(hwnd, WM_CTLCOLORBTN, nullptr);
        for (size_t i = 0; i < tb->buttons.size(); ++i) {
            const TBBUTTON& b = tb->buttons[i];
            RECT r;
            if ((b.fsStyle & TBSTYLE_SEP) || !Visible(b) || !ToolbarButtonRect(hwnd, static_cast<int>(i), &r))
                continue;
            win32test::DrawOp op{};
            op.kind = win32test::DrawOp::Bitmap;
            // Centres the image in the button: 16 by 15 in 24 by 22 is offset by 4 and 3.
            op.x = r.left + (tb->buttonSize.cx - tb->bitmapSize.cx) / 2;
            op.y = r.top + (tb->buttonSize.cy - tb->bitmapSize.cy) / 2;
            op.cx = tb->bitmapSize.cx;
            op.cy = tb->bitmapSize.cy;
            op.image = ToolbarImageName(hwnd, b.iBitmap);
            // Painting appends an operation to the device context's list, which Recording in the
            // test API can return.
            if (GdiObject* dc = FindGdi(paint.dc()))
                dc->ops.push_back(op);
        }
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32impl
