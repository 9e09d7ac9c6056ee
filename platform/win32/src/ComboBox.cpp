#include "ComboBox.h"

#include <cstring>

namespace win32impl {
namespace {

// index must be -1 or a valid item; the callers check it.
void Select(HWND hwnd, ComboBox* cb, int index)
{
    cb->selected = index;
    if (Window* w = FindWindowObject(hwnd))
        w->text = index >= 0 ? cb->items[static_cast<size_t>(index)].text : "";
    InvalidateRect(hwnd, nullptr, TRUE);
}

int Insert(ComboBox* cb, size_t at, const char* text)
{
    cb->items.insert(cb->items.begin() + static_cast<long>(at), ListItem{text ? text : "", 0});
    int index = static_cast<int>(at);
    // A selection at or after the new item moves up: with item 2 selected, inserting at 1 makes it
    // 3. No selection (-1) stays -1, as index is at least 0.
    if (cb->selected >= index)
        ++cb->selected;
    return index;
}

}  // namespace

// False means that nothing was done, for a bad index or handle. Once the focus has been asked for,
// the answer is true, even when a handler destroys the control on the way.
bool ChooseComboItem(HWND hwnd, int index)
{
    ComboBox* cb = ControlOf<ComboBox>(hwnd);
    if (!cb || index < 0 || index >= static_cast<int>(cb->items.size()))
        return false;
    SetFocus(hwnd);
    if (!IsAlive(hwnd))
        return true;
    SendMessageA(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
    cb = ControlOf<ComboBox>(hwnd);
    if (!cb)
        return true;
    // The dropdown handler may have refilled the list.
    if (index < static_cast<int>(cb->items.size()))
        Select(hwnd, cb, index);
    // Sent after Select, so a handler that asks for the selection gets the new one.
    NotifyParent(hwnd, CBN_SELCHANGE);
    if (IsAlive(hwnd))
        NotifyParent(hwnd, CBN_SELENDOK);
    if (IsAlive(hwnd))
        SendMessageA(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
    return true;
}

bool CloseDroppedList(HWND hwnd, bool accept)
{
    ComboBox* cb = ControlOf<ComboBox>(hwnd);
    if (!cb || !cb->dropped)
        return false;
    cb->dropped = false;
    NotifyParent(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (IsAlive(hwnd))
        NotifyParent(hwnd, CBN_CLOSEUP);
    return true;
}

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return 0;
    if (msg == WM_NCCREATE)
        w->control = std::make_unique<ComboBox>();
    ComboBox* cb = ControlOf<ComboBox>(hwnd);
    if (!cb)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    int count = static_cast<int>(cb->items.size());
    // Computed for every message but meaningful only where wParam is an item index.
    int index = static_cast<int>(wParam);
    bool valid = index >= 0 && index < count;
    switch (msg) {
    case WM_NCCREATE:
        DefWindowProcA(hwnd, msg, wParam, lParam);
        w->text.clear();  // the text of a drop-down list is its selection
        return TRUE;
    case CB_ADDSTRING: {
        const char* text = reinterpret_cast<LPCSTR>(lParam);
        size_t at = (w->style & CBS_SORT) ? SortedPosition(cb->items, text ? text : "") : cb->items.size();
        return Insert(cb, at, text);
    }
    case CB_INSERTSTRING:
        // -1 appends, and so does an index equal to count; CBS_SORT is not consulted here.
        if (index < -1 || index > count)
            return CB_ERR;
        return Insert(cb, index == -1 ? cb->items.size() : static_cast<size_t>(index), reinterpret_cast<LPCSTR>(lParam));
    case CB_DELETESTRING:
        if (!valid)
            return CB_ERR;
        cb->items.erase(cb->items.begin() + index);
        // Deleting the selected item clears the selection and the text. With item 3 selected,
        // deleting item 1 moves the selection to 2.
        if (cb->selected == index)
            Select(hwnd, cb, -1);
        else if (cb->selected > index)
            --cb->selected;
        return static_cast<LRESULT>(cb->items.size());
    case CB_RESETCONTENT:
        cb->items.clear();
        Select(hwnd, cb, -1);
        return CB_OKAY;
    case CB_GETCOUNT:
        return count;
    case CB_GETCURSEL:
        return cb->selected >= 0 ? cb->selected : CB_ERR;
    case CB_SETCURSEL:
        // An index out of range or -1 clears the selection and answers CB_ERR, as documented.
        Select(hwnd, cb, valid ? index : -1);
        return valid ? index : CB_ERR;
    case CB_GETLBTEXT:
        if (!valid || !lParam)
            return CB_ERR;
        // Copies the terminating zero as well, so the buffer needs CB_GETLBTEXTLEN + 1 bytes; the
        // length returned leaves the zero out.
        std::memcpy(reinterpret_cast<char*>(lParam), cb->items[index].text.c_str(), cb->items[index].text.size() + 1);
        return static_cast<LRESULT>(cb->items[index].text.size());
    case CB_GETLBTEXTLEN:
        return valid ? static_cast<LRESULT>(cb->items[index].text.size()) : CB_ERR;
    case CB_SETITEMDATA:
        if (!valid)
            return CB_ERR;
        cb->items[index].data = lParam;
        return CB_OKAY;
    case CB_GETITEMDATA:
        return valid ? cb->items[index].data : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return FindItem(cb->items, index, reinterpret_cast<LPCSTR>(lParam), msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        int found = FindItem(cb->items, index, reinterpret_cast<LPCSTR>(lParam), false);
        // A miss leaves the selection as it was.
        if (found != CB_ERR)
            Select(hwnd, cb, found);
        return found;
    }
    case CB_SHOWDROPDOWN:
        // Only a change of state notifies. The flag is set first, so a handler that sends the same
        // message again causes no second notification.
        if (wParam && !cb->dropped) {
            cb->dropped = true;
            NotifyParent(hwnd, CBN_DROPDOWN);
        } else if (!wParam && cb->dropped) {
            cb->dropped = false;
            NotifyParent(hwnd, CBN_CLOSEUP);
        }
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return cb->dropped;
    case WM_SETTEXT: {
        // A drop-down list shows only its items: the text selects the item that has it.
        int found = FindItem(cb->items, -1, reinterpret_cast<LPCSTR>(lParam), true);
        if (found == CB_ERR)
            return CB_ERR;
        Select(hwnd, cb, found);
        return TRUE;
    }
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    case WM_SETFOCUS:
        NotifyParent(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus while open counts as a cancel: CBN_SELENDCANCEL, CBN_CLOSEUP,
        // CBN_KILLFOCUS, with the selection kept.
        if (cb->dropped) {
            cb->dropped = false;
            NotifyParent(hwnd, CBN_SELENDCANCEL);
            if (IsAlive(hwnd))
                NotifyParent(hwnd, CBN_CLOSEUP);
        }
        if (IsAlive(hwnd))
            NotifyParent(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        return SetControlFont(hwnd, cb->font, wParam, lParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(cb->font);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        ControlPaint paint(hwnd, (w->style & WS_DISABLED) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, cb->font);
        TextOutA(paint.dc(), 2, 2, w->text.c_str(), static_cast<int>(w->text.size()));
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32impl
