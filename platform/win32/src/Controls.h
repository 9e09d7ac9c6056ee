// The standard control classes that libwin32 registers itself, and what their painting shares.
#pragma once

#include <vector>

#include "User.h"

namespace win32impl {

struct SystemClass {
    const char* name;
    UINT style;
    WNDPROC proc;
    int wndExtra;
    ATOM atom;  // 0: a fresh atom
};
std::vector<SystemClass> SystemClasses();

// A control's WM_PAINT: BeginPaint, the parent's WM_CTLCOLOR* answer (brush and colours) filling the
// background, the control's font selected; EndPaint when it goes.
class ControlPaint {
public:
    ControlPaint(HWND hwnd, UINT ctlColorMessage, HFONT font);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;

    HDC dc() const { return m_paint.hdc; }
    RECT client() const { return m_client; }

private:
    HWND m_hwnd;
    PAINTSTRUCT m_paint;
    RECT m_client;
    HGDIOBJ m_oldFont = nullptr;
};

// WM_SETFONT of a control: keeps the font (the caller owns it) and repaints when lParam asks; answers 0.
LRESULT SetControlFont(HWND hwnd, HFONT& font, WPARAM wParam, LPARAM lParam);

// The height of a line of text in a font (the system font when NULL).
int LineHeight(HFONT font);

}  // namespace win32impl
