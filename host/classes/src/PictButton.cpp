// StwPictButton: a button drawn from host bitmaps that its window text names. A two-face button keeps a
// state (0 or 1) that a click toggles; the views set and read it with SPBM_SETSTATE and SPBM_GETSTATE.
#include <cstdio>
#include <cstring>

#include <hostclasses/hostclasses.h>

#include "Classes.h"

namespace hostclasses {
namespace {

// One per window, allocated in WM_NCCREATE and deleted in WM_NCDESTROY; the window's extra bytes
// hold the lasting pointer to it.
struct PictButton {
    PictFace face;
    int state = 0;
    bool pressed = false;
};

// Null until WM_NCCREATE has stored the pointer and again once WM_NCDESTROY has cleared it, so
// message handlers test it before use.
PictButton* data(HWND hwnd) { return reinterpret_cast<PictButton*>(GetWindowLongPtrA(hwnd, 0)); }

void notifyParent(HWND hwnd, WORD code) {
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

void click(HWND hwnd, PictButton* b) {
    if (!IsWindowEnabled(hwnd)) return;
    // The state changes before the parent hears of the click (the views read the new state).
    if (b->face.kind == PictFace::TwoState || b->face.kind == PictFace::TwoStateFlat) {
        b->state ^= 1;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    // SendMessageA returns only when the parent has handled the click, and a handler may destroy
    // this button; b must not be touched after this call.
    notifyParent(hwnd, BN_CLICKED);
}

void paint(HWND hwnd, PictButton* b) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(b->state ? COLOR_BTNSHADOW : COLOR_BTNFACE));
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK pictButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    PictButton* b = data(hwnd);
    switch (msg) {
    case WM_NCCREATE: {
        b = new PictButton;
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs->lpszName) b->face = parsePictFace(cs->lpszName);
        // The break leads on to DefWindowProcA, whose nonzero answer lets the creation of the
        // window continue.
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(b));
        break;
    }
    case WM_NCDESTROY:
        SetWindowLongPtrA(hwnd, 0, 0);
        delete b;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_SETTEXT: {
        // The default procedure stores the text first. Only the face is read again, so a toggled
        // state survives a new text.
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        if (b) b->face = parsePictFace(lParam ? reinterpret_cast<const char*>(lParam) : "");
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    case SPBM_SETSTATE: {
        if (!b) return 0;
        int previous = b->state;
        b->state = wParam ? 1 : 0;
        if (previous != b->state) InvalidateRect(hwnd, nullptr, FALSE);
        return previous;
    }
    case SPBM_GETSTATE:
        return b ? b->state : 0;
    case WM_LBUTTONDOWN:
        if (b) b->pressed = true;
        return 0;
    case WM_LBUTTONUP:
        if (b && b->pressed) {
            // Cleared before the click because the parent's handler could free b.
            b->pressed = false;
            click(hwnd, b);
        }
        return 0;
    // CS_DBLCLKS turns the second press into this message, and pressed stays false, so the
    // button-up that follows clicks nothing: a double click toggles once.
    case WM_LBUTTONDBLCLK:
        // The first click of the pair already toggled the state.
        if (IsWindowEnabled(hwnd)) notifyParent(hwnd, BN_DOUBLECLICKED);
        return 0;
    case BM_CLICK:
        if (b) click(hwnd, b);
        return 0;
    case WM_KEYUP:
        // A held key repeats WM_KEYDOWN but ends in one WM_KEYUP, so holding space clicks once.
        if (b && wParam == VK_SPACE) click(hwnd, b);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case WM_PAINT:
        if (b) {
            paint(hwnd, b);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

// The final %c catches leftover text: "W 3240 x" converts two fields, not the one wanted, and so
// yields the default face, as does "B 3244" with its missing half.
PictFace parsePictFace(const std::string& text) {
    PictFace face;
    unsigned a = 0, b = 0;
    char tail;
    if (std::sscanf(text.c_str(), "ZB %u ZB %u %c", &a, &b, &tail) == 2) {
        face.kind = PictFace::TwoStateFlat;
    } else if (std::sscanf(text.c_str(), "B %u B %u %c", &a, &b, &tail) == 2) {
        face.kind = PictFace::TwoState;
    } else if (std::sscanf(text.c_str(), "W %u %c", &a, &tail) == 1) {
        face.kind = PictFace::Single;
    } else {
        return face;
    }
    face.images[0] = a;
    face.images[1] = face.kind == PictFace::Single ? a : b;
    return face;
}

bool registerPictButton(HINSTANCE instance) {
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = pictButtonProc;
    wc.cbWndExtra = sizeof(void*);
    wc.hInstance = instance;
    wc.lpszClassName = kPictButton;
    return registerOnce(wc);
}

} // namespace hostclasses
