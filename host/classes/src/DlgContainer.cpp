// StwDlgContainer: a plain frame behind a group of controls (button strips, port-button frames).
#include <hostclasses/hostclasses.h>

#include "Classes.h"

namespace hostclasses {
namespace {

LRESULT CALLBACK containerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        // BeginPaint also marks the window's update region as painted; without it Windows would
        // keep sending WM_PAINT.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

bool registerDlgContainer(HINSTANCE instance) {
    WNDCLASSA wc{};
    // A global class can be found by dialogs that other modules create, not just by the module
    // that registered it.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = containerProc;
    wc.hInstance = instance;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kDlgContainer;
    return registerOnce(wc);
}

} // namespace hostclasses
