/*
 * Implements the window procedure of the static control, which shows text, an icon or a bitmap
 * according to its style. WM_NCCREATE attaches the Static object that holds the font and image
 * handles; until then messages go to DefWindowProcA. Both the icon named at creation and those set
 * later by message pass through SetIcon, which stores the handle, fits the window and asks for a
 * repaint. WM_PAINT then draws from the stored state.
 */
#include "Static.h"

#include "Gdi.h"

namespace win32impl {
namespace {

// An icon static takes the size of its icon, as Win32 sizes it.
void FitIcon(HWND hwnd, HICON icon)
{
    Window* w = FindWindowObject(hwnd);
    const UserImage* image = FindUserImage(icon);
    // With SS_CENTERIMAGE the window keeps its size; otherwise it shrinks or grows to the image
    // while its position and Z order stay.
    if (w && image && !(w->style & SS_CENTERIMAGE))
        SetWindowPos(hwnd, nullptr, 0, 0, image->width, image->height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HICON SetIcon(HWND hwnd, HICON icon)
{
    // The result is used unchecked, so callers must know that the control exists; StaticProc tests
    // for it before its switch.
    Static* s = ControlOf<Static>(hwnd);
    HICON old = s->icon;
    s->icon = icon;
    FitIcon(hwnd, icon);
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(hwnd);
    if (!w)
        return 0;
    if (msg == WM_NCCREATE)
        w->control = std::make_unique<Static>();
    Static* s = ControlOf<Static>(hwnd);
    if (!s)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    DWORD type = w->style & SS_TYPEMASK;
    switch (msg) {
    case WM_CREATE: {
        // The text of an icon static names the icon in the module the window is created for.
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // The name may be an id in pointer form, so IS_INTRESOURCE has to be tested before its
        // first character is read.
        if (type == SS_ICON && cs && cs->lpszName && (IS_INTRESOURCE(cs->lpszName) || cs->lpszName[0])) {
            HICON icon = LoadIconA(cs->hInstance, cs->lpszName);
            // A name that matches no icon is tried as a cursor, since both kinds share the icon
            // field.
            if (!icon)
                icon = LoadCursorA(cs->hInstance, cs->lpszName);
            if (icon)
                SetIcon(hwnd, icon);
        }
        return 0;
    }
    case STM_SETICON:
        return reinterpret_cast<LRESULT>(SetIcon(hwnd, reinterpret_cast<HICON>(wParam)));
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(s->icon);
    case STM_SETIMAGE: {
        if (wParam == IMAGE_ICON || wParam == IMAGE_CURSOR)
            return reinterpret_cast<LRESULT>(SetIcon(hwnd, reinterpret_cast<HICON>(lParam)));
        if (wParam != IMAGE_BITMAP)
            return 0;
        // The previous handle goes back to the sender and is not deleted here. Unlike an icon, a
        // bitmap does not resize the window.
        HBITMAP old = s->bitmap;
        s->bitmap = reinterpret_cast<HBITMAP>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
        if (wParam == IMAGE_ICON || wParam == IMAGE_CURSOR)
            return reinterpret_cast<LRESULT>(s->icon);
        return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(s->bitmap) : 0;
    case WM_NCHITTEST:
        // Without SS_NOTIFY the control is transparent to the mouse, so clicks reach the window
        // beneath it.
        return (w->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        // The parent's handler may destroy this window, so nothing touches w or s after the
        // notification.
        if (w->style & SS_NOTIFY)
            NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (w->style & SS_NOTIFY)
            NotifyParent(hwnd, STN_DBLCLK);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_SETTEXT:
        DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case WM_SETFONT:
        return SetControlFont(hwnd, s->font, wParam, lParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        ControlPaint paint(hwnd, WM_CTLCOLORSTATIC, s->font);
        if (type == SS_ICON) {
            if (s->icon)
                DrawIcon(paint.dc(), 0, 0, s->icon);
        } else if (type == SS_BITMAP) {
            if (s->bitmap) {
                HDC mem = CreateCompatibleDC(paint.dc());
                HGDIOBJ old = SelectObject(mem, s->bitmap);
                BITMAP bm{};
                GetObjectA(s->bitmap, sizeof bm, &bm);
                BitBlt(paint.dc(), 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
                // The bitmap must be out of the memory DC before that DC is deleted, so the DC's
                // first bitmap is put back.
                SelectObject(mem, old);
                DeleteDC(mem);
            }
        } else if (type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) {
            std::string text = (w->style & SS_NOPREFIX) ? w->text : StripMnemonics(w->text);
            TextOutA(paint.dc(), 0, 0, text.c_str(), static_cast<int>(text.size()));
        }
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32impl
