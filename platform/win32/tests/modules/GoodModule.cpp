// A library that attaches, registers a window class and a string table, and loads libraries itself.
#include <windows.h>

#include "Observer.h"

namespace {

// The first table stays empty; string 1 is the one resource given here.
const win32::ResourceTables kResources = {
    {},
    {{1, "good module"}},
};

LRESULT CALLBACK ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The call is logged before the reason is tested, so detach is recorded as well as attach.
BOOL WINAPI ModuleEntry(HINSTANCE instance, DWORD reason, LPVOID)
{
    EntryCalls().push_back(EntryCall{"good", reason, instance});
    if (reason == DLL_PROCESS_ATTACH) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ClassProc;
        wc.hInstance = instance;
        wc.lpszClassName = "W32TestModuleClass";
        RegisterClassA(&wc);
    }
    return TRUE;
}

}  // namespace

WIN32_MODULE_ENTRY(ModuleEntry)
WIN32_MODULE_RESOURCES(kResources)

extern "C" HINSTANCE TestModuleSelf() { return win32::ThisModule(); }
// Each successful load adds a reference, which the caller drops with FreeLibrary; a failed one
// returns NULL.
extern "C" HMODULE TestModuleLoad(const char* name) { return LoadLibraryA(name); }
