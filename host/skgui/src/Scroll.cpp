// The scroll-container queries: the host's StwDlgScroll answers them through messages of its own.
#include <windows.h>

#include <hostclasses/hostclasses.h>

#include "HostView.h"

using namespace skgui;
using namespace hostclasses;

namespace {

// Gives null for a view that is no longer live or has no window recorded yet, so a query made
// before the dialog exists ends in 0.
HWND container(HCV_UIVIEW view, UINT id) {
    if (!isLiveView(view)) return nullptr;
    HostView* v = hostView(view);
    return v->window ? GetDlgItem(v->window, int(id)) : nullptr;
}

// Checks the class before any SCM_ message goes out, since another control may carry the id and
// would not know these messages. The compare ignores case, as window class names do.
bool isScrollContainer(HWND hwnd) {
    char cls[32];
    return hwnd && GetClassNameA(hwnd, cls, sizeof cls) && lstrcmpiA(cls, kDlgScroll) == 0;
}

} // namespace

extern "C" {

CV_HOSTAPI UINT CV_STDCALL guiScrollCellId(HCV_UIVIEW view, UINT containerId, int row, int column) {
    HWND c = container(view, containerId);
    return isScrollContainer(c) ? UINT(SendMessageA(c, SCM_CELLID, WPARAM(row), LPARAM(column))) : 0;
}

CV_HOSTAPI LONG CV_STDCALL guiScrollCellPos(HCV_UIVIEW view, UINT controlId) {
    // The cell belongs to whichever of the view's containers numbers it.
    if (!isLiveView(view) || !hostView(view)->window) return 0;
    for (HWND c = GetWindow(hostView(view)->window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!isScrollContainer(c)) continue;
        // A 0 answer is taken as "not my cell" and the search moves on; the first container with a
        // non-zero position wins.
        LONG pos = LONG(SendMessageA(c, SCM_CELLPOS, WPARAM(controlId), 0));
        if (pos) return pos;
    }
    return 0;
}

CV_HOSTAPI int CV_STDCALL guiScrollPageRows(HCV_UIVIEW view, UINT containerId) {
    HWND c = container(view, containerId);
    return isScrollContainer(c) ? int(SendMessageA(c, SCM_GETPAGEROWS, 0, 0)) : 0;
}

// 0 also comes back when the id names no scroll container, so it does not prove that the list is
// at its top.
CV_HOSTAPI int CV_STDCALL guiScrollTopRow(HCV_UIVIEW view, UINT containerId) {
    HWND c = container(view, containerId);
    return isScrollContainer(c) ? int(SendMessageA(c, SCM_GETTOPROW, 0, 0)) : 0;
}

} // extern "C"
