// The window registry: every window and window class of the process, and the one place where a window
// handle leads to its object. Nothing here is thread-safe; the stand-in is single-threaded by contract.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <windows.h>
#include <win32_test.h>

namespace win32impl {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    bool system = false;
    int windowCount = 0;
};

// The state a standard control keeps beside its window (a list box's items...). It lives as long as the
// window object, which outlives WM_NCDESTROY while a message to the window is still being handled, so a
// control may touch its own members after a notification whose handler destroyed the window; it must
// check IsAlive() before sending anything further.
struct Control {
    virtual ~Control() = default;
};

struct DialogState;

struct Prop {
    std::string name;  // upper case, or "#<atom>"
    HANDLE data;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    HWND parent = nullptr;  // for WS_CHILD windows
    HWND owner = nullptr;   // for top-level windows
    std::vector<HWND> children;  // Z order, top first (creation order)
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;
    HINSTANCE instance = nullptr;
    std::string text;
    RECT rect{};         // window rectangle: parent's client coordinates (children) or screen
    RECT client{};       // client rectangle in window coordinates
    RECT restore{};      // the rectangle to restore from minimised or maximised
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    std::vector<Prop> props;
    bool invalid = false;
    bool erase = false;
    RECT update{};
    bool destroying = false;  // WM_DESTROY has been sent
    bool dead = false;        // WM_NCDESTROY has been sent; the handle no longer leads here
    std::unique_ptr<Control> control;
    std::unique_ptr<DialogState> dialog;
    std::vector<win32test::DrawOp> drawLog;
};

using WindowPtr = std::shared_ptr<Window>;

// The routing from a handle to its window: NULL for unknown and destroyed handles.
Window* FindWindowObject(HWND hwnd);
WindowPtr HoldWindow(HWND hwnd);  // keeps the object alive across a call into a window procedure
bool IsAlive(HWND hwnd);

template <class T> T* ControlOf(HWND hwnd)
{
    Window* w = FindWindowObject(hwnd);
    return w ? dynamic_cast<T*>(w->control.get()) : nullptr;
}

// Window handles are 16-bit values (so that LOWORD(hwnd) names the window, as Win32 allows), never 0.
HWND AddWindow(WindowPtr window);
void RemoveWindow(HWND hwnd);
std::vector<HWND> AllWindows();        // every live window, in creation order
std::vector<HWND> TopLevelWindows();   // live top-level windows, in creation order

// Classes: a class is found for the instance, then among CS_GLOBALCLASS classes, then the system ones.
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance);
ATOM AddClass(const WindowClass& cls);
bool RemoveClass(LPCSTR name, HINSTANCE instance);
void RemoveClassesOf(HINSTANCE instance);
void RegisterSystemClasses();

// Window state shared by the USER functions.
struct Session {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
};
Session& CurrentSession();

bool NameEquals(const std::string& a, const char* b);  // without case
std::string UpperName(LPCSTR name);                     // an atom as "#<n>"

}  // namespace win32impl
