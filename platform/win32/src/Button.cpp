/*
 * One window procedure serves push buttons, check boxes, radio buttons and group boxes; the type
 * sits in the low style bits and is read again for each message. A press takes the focus and the
 * capture and marks the button as tracking; the release ends that and calls Clicked, which changes
 * the check state of the automatic types and then notifies the parent. Check changes go through
 * BM_SETCHECK, which limits the value and repaints. The per-window state is attached at
 * WM_NCCREATE, and messages without it get default handling.
 */
#include "Button.h"

namespace win32impl {
namespace {

bool IsCheckType(DWORD type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
           type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The highest value BM_SETCHECK may store: a two-state type sent BST_INDETERMINATE (2) ends up
// with BST_CHECKED (1).
UINT MaxCheck(DWORD type) { return (type == BS_3STATE || type == BS_AUTO3STATE) ? BST_INDETERMINATE : BST_CHECKED; }

// An auto radio button checks itself and unchecks the other auto radio buttons of its group: the
// siblings from the nearest WS_GROUP at or before it up to the next WS_GROUP.
void CheckAutoRadio(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    Window* parent = w ? FindWindowObject(w->parent) : nullptr;
    if (!parent)
        return;
    // A copy, since handlers of the messages sent below may change the parent's child list.
    std::vector<HWND> siblings = parent->children;
    size_t self = 0;
    while (self < siblings.size() && siblings[self] != hwnd)
        ++self;
    // The walk back starts at the button itself, so one that has WS_GROUP opens its own group.
    // With siblings A (WS_GROUP), B, C (WS_GROUP), a click on B gives first = 0 and the loop below
    // stops at C.
    size_t first = self;
    while (first > 0) {
        Window* s = FindWindowObject(siblings[first]);
        if (s && (s->style & WS_GROUP))
            break;
        --first;
    }
    for (size_t i = first; i < siblings.size(); ++i) {
        Window* s = FindWindowObject(siblings[i]);
        if (!s)
            continue;
        if (i > first && (s->style & WS_GROUP))
            break;
        // Other classes use the same low style bits for their own styles, so the sibling must also
        // be a Button.
        if ((s->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && ControlOf<Button>(siblings[i]))
            SendMessageA(siblings[i], BM_SETCHECK, siblings[i] == hwnd ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void Clicked(HWND hwnd)
{
    Button* b = ControlOf<Button>(hwnd);
    if (!b)
        return;
    switch (ButtonType(hwnd)) {
    case BS_AUTOCHECKBOX:
        SendMessageA(hwnd, BM_SETCHECK, b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked 0, checked 1, indeterminate 2 and back to 0.
        SendMessageA(hwnd, BM_SETCHECK, (b->check + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        CheckAutoRadio(hwnd);
        break;
    // The types that are not automatic keep their state; the parent changes it on BN_CLICKED if it
    // wants to.
    default:
        break;
    }
    // The state has changed before the parent hears of the click, as Win32 does it.
    NotifyParent(hwnd, BN_CLICKED);
}

UINT PaintMessage(DWORD type)
{
    return (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW || type == BS_USERBUTTON)
               ? WM_CTLCOLORBTN
               : WM_CTLCOLORSTATIC;
}

}  // namespace

DWORD ButtonType(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    return w ? (w->style & BS_TYPEMASK) : 0;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return 0;
    if (msg == WM_NCCREATE)
        w->control = std::make_unique<Button>();
    Button* b = ControlOf<Button>(hwnd);
    if (!b)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    DWORD type = w->style & BS_TYPEMASK;
    switch (msg) {
    case BM_GETCHECK:
        return IsCheckType(type) ? b->check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (IsCheckType(type)) {
            b->check = std::min<UINT>(static_cast<UINT>(wParam), MaxCheck(type));
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case BM_GETSTATE:
        // Checked, pressed and focused together give 1 | 4 | 8 = 13.
        return (IsCheckType(type) ? b->check : 0) | (b->pushed ? BST_PUSHED : 0) |
               (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE:
        b->pushed = wParam != 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_SETSTYLE:
        // Only the type bits change; the WS_ flags and BS_NOTIFY stay.
        w->style = (w->style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_SETIMAGE: {
        // The previous handle goes back to the caller; nothing here deletes either image.
        HANDLE old = b->image;
        b->image = reinterpret_cast<HANDLE>(lParam);
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(b->image);
    case WM_GETDLGCODE:
        // The dialog code finds and swaps its default button by these flags.
        switch (type) {
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    case WM_NCHITTEST:
        // A group box lets clicks through to the window below it.
        return type == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_LBUTTONDBLCLK:
        // These types report the second press and start no tracking, so its release makes no
        // click. Others treat it as a new press: a fast double click on an automatic check box
        // toggles it twice.
        if ((w->style & BS_NOTIFY) || type == BS_RADIOBUTTON || type == BS_USERBUTTON || type == BS_OWNERDRAW) {
            NotifyParent(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (type == BS_GROUPBOX)
            return 0;
        SetFocus(hwnd);
        // Focus handlers may have destroyed the button, so its state is fetched again.
        if ((b = ControlOf<Button>(hwnd))) {
            b->pushed = b->tracking = true;
            SetCapture(hwnd);
        }
        return 0;
    case WM_LBUTTONUP:
        if (!b->tracking)
            return 0;
        // Cleared before Clicked, whose parent handler may destroy the button; b is not used
        // afterwards.
        b->tracking = b->pushed = false;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        Clicked(hwnd);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus cancels a press, so a later release is ignored.
        b->tracking = b->pushed = false;
        if (w->style & BS_NOTIFY)
            NotifyParent(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_SETFOCUS:
        if (w->style & BS_NOTIFY)
            NotifyParent(hwnd, BN_SETFOCUS);
        return 0;
    case WM_SETTEXT:
        DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case WM_SETFONT:
        return SetControlFont(hwnd, b->font, wParam, lParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(b->font);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        ControlPaint paint(hwnd, PaintMessage(type), b->font);
        std::string text = StripMnemonics(w->text);
        int x = IsCheckType(type) ? 16 : 4;
        TextOutA(paint.dc(), x, 2, text.c_str(), static_cast<int>(text.size()));
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32impl
