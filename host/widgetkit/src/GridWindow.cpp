// The window class of the grid and the library's load: the one place that routes a window to its Grid.
#include <windows.h>

#include <hostapi/ptgrid.h>

#include "Grid.h"

namespace {

// The Grid object lives in the window's extra bytes from WM_NCCREATE to WM_NCDESTROY.
const int kGridSlot = 0;

widgetkit::Grid* gridOf(HWND hwnd) { return reinterpret_cast<widgetkit::Grid*>(GetWindowLongA(hwnd, kGridSlot)); }

LRESULT CALLBACK gridProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    widgetkit::Grid* grid = gridOf(hwnd);
    if (msg == WM_NCCREATE && !grid) {
        grid = new widgetkit::Grid(hwnd);
        SetWindowLongA(hwnd, kGridSlot, reinterpret_cast<LONG>(grid));
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    if (!grid)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongA(hwnd, kGridSlot, 0);
        grid->windowDestroyed();
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return grid->handle(msg, wParam, lParam);
}

// Loading the library registers the grid's class under the library's own name; the plug-ins call no
// function of it. The class is global, so the dialog templates of every module can hold the grid.
BOOL WINAPI widgetkitEntry(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        WNDCLASSA wc;
        memset(&wc, 0, sizeof wc);
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = gridProc;
        wc.cbWndExtra = sizeof(widgetkit::Grid*);
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
        wc.lpszClassName = PT_GRIDCLASS;
        return RegisterClassA(&wc) != 0;
    }
    if (reason == DLL_PROCESS_DETACH)
        UnregisterClassA(PT_GRIDCLASS, instance);
    return TRUE;
}

} // namespace

WIN32_MODULE_ENTRY(widgetkitEntry);
