/*
 * Keeps the strings, selection and scroll position of a list control in a ListBox object and
 * changes them in answer to window messages. The object is made on WM_NCCREATE and looked up from
 * the window handle for later messages. Insertion and selection go through two helpers that keep
 * the stored indices in step with the items. Changes only invalidate the window, and WM_PAINT
 * later draws from the state. A mouse press selects at once, but the parent hears of it when the
 * button comes up.
 */
#include "ListBox.h"

#include <algorithm>
#include <cstring>

namespace win32impl {

// The modulo walk visits each item once and start itself last: with 4 items and start 2 the order
// is 3, 0, 1, 2.
int FindItem(const std::vector<ListItem>& items, int start, const char* text, bool exact)
{
    int count = static_cast<int>(items.size());
    if (!text || count == 0)
        return LB_ERR;
    // From -1, the first step lands on index 0.
    if (start < -1 || start >= count)
        start = -1;
    size_t length = std::strlen(text);
    for (int step = 1; step <= count; ++step) {
        int i = (start + step) % count;
        const std::string& item = items[static_cast<size_t>(i)].text;
        // The length test skips items shorter than the prefix. An empty text has length 0, so
        // without exact it matches the first item visited.
        bool hit = exact ? lstrcmpiA(item.c_str(), text) == 0
                         : item.size() >= length && lstrcmpiA(item.substr(0, length).c_str(), text) == 0;
        if (hit)
            return i;
    }
    return LB_ERR;
}

// A linear scan that stops at the first greater item, so the list must already be sorted by the
// same comparison. Equal strings keep their order of insertion: adding "b" to "a", "b", "c" gives
// position 2.
size_t SortedPosition(const std::vector<ListItem>& items, const std::string& text)
{
    size_t i = 0;
    while (i < items.size() && lstrcmpiA(items[i].text.c_str(), text.c_str()) <= 0)
        ++i;
    return i;
}

namespace {

// Null text is stored as an empty string, and the item data starts at 0. The caller must pass a
// position from 0 to the item count.
int Insert(ListBox* lb, size_t at, const char* text)
{
    lb->items.insert(lb->items.begin() + static_cast<long>(at), ListItem{text ? text : "", 0});
    int index = static_cast<int>(at);
    // The selection follows its item: with item 2 selected, inserting at 1 or 2 makes it 3,
    // inserting at 3 leaves it. No selection (-1) is below any index and stays.
    if (lb->selected >= index)
        ++lb->selected;
    return index;
}

// Scrolls only as far as needed to show the item: with top 0 and a page of 5 rows, selecting 7
// sets top to 3. Index -1 clears the selection and leaves top alone.
void Select(HWND hwnd, ListBox* lb, int index)
{
    lb->selected = index;
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The inner max prevents a division by zero, the outer one keeps a page of one row when the
    // window is lower than an item.
    int page = std::max(1, static_cast<int>(rc.bottom) / std::max(1, lb->itemHeight));
    if (index >= 0 && index < lb->top)
        lb->top = index;
    else if (index >= lb->top + page)
        lb->top = index - page + 1;
    InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return 0;
    // The state must exist before the lookup below. The message then falls through to
    // DefWindowProcA, which stores the window text.
    if (msg == WM_NCCREATE) {
        auto lb = std::make_unique<ListBox>();
        lb->itemHeight = LineHeight(nullptr);
        w->control = std::move(lb);
    }
    ListBox* lb = ControlOf<ListBox>(hwnd);
    if (!lb)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    int count = static_cast<int>(lb->items.size());
    int index = static_cast<int>(wParam);
    // Worked out for every message, but it means something only where wParam carries an item
    // index.
    bool valid = index >= 0 && index < count;
    bool notify = (w->style & LBS_NOTIFY) != 0;
    switch (msg) {
    case LB_ADDSTRING: {
        const char* text = reinterpret_cast<LPCSTR>(lParam);
        size_t at = (w->style & LBS_SORT) ? SortedPosition(lb->items, text ? text : "") : lb->items.size();
        InvalidateRect(hwnd, nullptr, TRUE);
        return Insert(lb, at, text);
    }
    case LB_INSERTSTRING:
        // -1 appends, and an index equal to count is also accepted as the end. The position is
        // taken as given, even with LBS_SORT.
        if (index < -1 || index > count)
            return LB_ERR;
        InvalidateRect(hwnd, nullptr, TRUE);
        return Insert(lb, index == -1 ? lb->items.size() : static_cast<size_t>(index), reinterpret_cast<LPCSTR>(lParam));
    case LB_DELETESTRING:
        if (!valid)
            return LB_ERR;
        lb->items.erase(lb->items.begin() + index);
        // Deleting the selected item leaves nothing selected. Deleting one above it moves the
        // index down so that it still names the same item.
        if (lb->selected == index)
            lb->selected = -1;
        else if (lb->selected > index)
            --lb->selected;
        // Keeps top on an existing item after the last one goes; for an emptied list the size
        // minus 1 is -1, and the max turns it into 0.
        lb->top = std::max(0, std::min(lb->top, static_cast<int>(lb->items.size()) - 1));
        InvalidateRect(hwnd, nullptr, TRUE);
        return static_cast<LRESULT>(lb->items.size());
    case LB_RESETCONTENT:
        lb->items.clear();
        lb->selected = -1;
        lb->top = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LB_GETCOUNT:
        return count;
    case LB_GETTEXT:
        if (!valid || !lParam)
            return LB_ERR;
        // Copies the terminator too, so the caller's buffer needs one byte more than LB_GETTEXTLEN
        // reports.
        std::memcpy(reinterpret_cast<char*>(lParam), lb->items[index].text.c_str(), lb->items[index].text.size() + 1);
        return static_cast<LRESULT>(lb->items[index].text.size());
    case LB_GETTEXTLEN:
        return valid ? static_cast<LRESULT>(lb->items[index].text.size()) : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid)
            return LB_ERR;
        lb->items[index].data = lParam;
        return TRUE;
    case LB_GETITEMDATA:
        return valid ? lb->items[index].data : LB_ERR;
    case LB_SETCURSEL:
        // -1 clears the selection and still answers LB_ERR, as documented.
        if (index == -1) {
            Select(hwnd, lb, -1);
            return LB_ERR;
        }
        if (!valid)
            return LB_ERR;
        Select(hwnd, lb, index);
        return index;
    case LB_GETCURSEL:
        return lb->selected >= 0 ? lb->selected : LB_ERR;
    case LB_GETSEL:
        return valid ? (index == lb->selected ? 1 : 0) : LB_ERR;
    case LB_SETSEL:
        return LB_ERR;  // for multiple-selection lists only
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return FindItem(lb->items, index, reinterpret_cast<LPCSTR>(lParam), msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        int found = FindItem(lb->items, index, reinterpret_cast<LPCSTR>(lParam), false);
        if (found != LB_ERR)
            Select(hwnd, lb, found);
        return found;
    }
    case LB_SETTABSTOPS: {
        if (!(w->style & LBS_USETABSTOPS))
            return FALSE;
        const int* stops = reinterpret_cast<const int*>(lParam);
        // Here index is the number of stops. Zero is accepted with a null pointer and clears the
        // list.
        if (index < 0 || (index > 0 && !stops))
            return FALSE;
        lb->tabStops.assign(stops, stops + index);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LB_GETTOPINDEX:
        return lb->top;
    case LB_SETTOPINDEX:
        if (!valid && !(index == 0 && count == 0))
            return LB_ERR;
        lb->top = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETITEMHEIGHT:
        return lb->itemHeight;
    case LB_SETITEMHEIGHT:
        if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255)
            return LB_ERR;
        lb->itemHeight = LOWORD(lParam);
        return 0;
    case LB_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !(valid || (index == 0 && count == 0)))
            return LB_ERR;
        RECT rc;
        GetClientRect(hwnd, &rc);
        // Relative to the top item, so items scrolled off above get a negative y. With top 3 and
        // height 16, item 5 spans 32 to 48.
        int y = (index - lb->top) * lb->itemHeight;
        *r = RECT{0, y, rc.right, y + lb->itemHeight};
        return 1;
    }
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        // SetFocus runs other window procedures, which may destroy this window, so the state is
        // looked up again before use.
        if (!(lb = ControlOf<ListBox>(hwnd)) || !IsAlive(hwnd))
            return 0;
        // With top 3 and height 16, a click at y 40 hits item 3 + 2 = 5. A click below the last
        // item changes nothing.
        int hit = lb->top + GET_Y_LPARAM(lParam) / std::max(1, lb->itemHeight);
        if (hit < 0 || hit >= static_cast<int>(lb->items.size()))
            return 0;
        // Control-click on the selected item cancels the selection.
        bool cancel = (wParam & MK_CONTROL) && hit == lb->selected;
        Select(hwnd, lb, cancel ? -1 : hit);
        lb->tracking = true;
        // Decided now and kept until WM_LBUTTONUP, because by then the selection has already
        // changed.
        lb->pendingNotification = cancel ? LBN_SELCANCEL : LBN_SELCHANGE;
        SetCapture(hwnd);
        return 0;
    }
    case WM_LBUTTONUP:
        if (!lb->tracking)
            return 0;
        lb->tracking = false;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        // The last step, since the parent's handler may destroy the list; lb is not touched after
        // it.
        if (notify)
            NotifyParent(hwnd, lb->pendingNotification);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (notify)
            NotifyParent(hwnd, LBN_DBLCLK);
        return 0;
    case WM_SETFOCUS:
        NotifyParent(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParent(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        // The new font's line height replaces any height set by LB_SETITEMHEIGHT.
        lb->itemHeight = LineHeight(reinterpret_cast<HFONT>(wParam));
        return SetControlFont(hwnd, lb->font, wParam, lParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(lb->font);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        ControlPaint paint(hwnd, WM_CTLCOLORLISTBOX, lb->font);
        RECT rc = paint.client();
        for (size_t i = static_cast<size_t>(std::max(0, lb->top)); i < lb->items.size(); ++i) {
            int y = static_cast<int>(i - static_cast<size_t>(lb->top)) * lb->itemHeight;
            // Tests the top edge of the row, so a row cut off by the bottom edge is still drawn.
            if (y >= rc.bottom)
                break;
            const std::string& text = lb->items[i].text;
            TextOutA(paint.dc(), 2, y, text.c_str(), static_cast<int>(text.size()));
        }
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32impl
