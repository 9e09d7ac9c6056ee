// StwGrayEdit, StwGrayEdit1, StwGrayEdit2: the system edit under the host's names. The numbered ones are
// value fields that the views fill (read-only to the operator); StwGrayEdit takes typing.
#include <hostclasses/hostclasses.h>

#include "Classes.h"

namespace hostclasses {
namespace {

WNDPROC g_editProc = nullptr;

LRESULT CALLBACK grayEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK readOnlyGrayEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT r = CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
    if (msg == WM_CREATE && r != -1) CallWindowProcA(g_editProc, hwnd, EM_SETREADONLY, TRUE, 0);
    return r;
}

} // namespace

bool registerGrayEdits(HINSTANCE instance) {
    WNDCLASSA edit{};
    if (!GetClassInfoA(nullptr, WC_EDITA, &edit)) return false;
    g_editProc = edit.lpfnWndProc;
    bool ok = true;
    const struct {
        const char* name;
        WNDPROC proc;
    } kinds[] = {{kGrayEdit, grayEditProc}, {kGrayEdit1, readOnlyGrayEditProc}, {kGrayEdit2, readOnlyGrayEditProc}};
    for (const auto& k : kinds) {
        WNDCLASSA wc = edit;
        wc.style |= CS_GLOBALCLASS;
        wc.lpfnWndProc = k.proc;
        wc.hInstance = instance;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = k.name;
        ok = registerOnce(wc) && ok;
    }
    return ok;
}

} // namespace hostclasses
