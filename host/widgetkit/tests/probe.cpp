// A module that stands for a plug-in: it loads "widgetkit.dll" by bare name, as the plug-ins do, and
// holds a dialog template with the grid as a custom control.
#include <windows.h>
#include <win32_rc.h>

namespace {

const win32::DialogTemplate kGridDialog = {
    100, 0, 0, 200, 120, WS_POPUP | WS_CAPTION | WS_SYSMENU, "Grid Probe", 8, "MS Sans Serif",
    {
        CONTROL("", 1025, "widgetkit", WS_TABSTOP | 0x4000, 7, 7, 186, 90),
        DEFPUSHBUTTON("OK", 1, 75, 100, 50, 14),
    }};

const win32::ResourceTables kResources = {{&kGridDialog}, {}, {}, {}, {}};

INT_PTR CALLBACK probeDialog(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

} // namespace

WIN32_MODULE_RESOURCES(kResources);

extern "C" __attribute__((visibility("default"))) HMODULE ProbeLoadWidgetkit() {
    return LoadLibraryA("widgetkit.dll");
}

extern "C" __attribute__((visibility("default"))) HWND ProbeCreateGridDialog(HWND owner) {
    return CreateDialogParamA(HINST_THISCOMPONENT, MAKEINTRESOURCE(100), owner, probeDialog, 0);
}
