/*
 * Keeps the process-wide tables that lead from a window handle to its object and from a class name
 * or atom to its class. A window enters through AddWindow, which picks its handle, and leaves
 * through RemoveWindow; the lookups hide it as soon as its dead flag is set, even while it is
 * still in the table. FindClass and AddClass first make sure that the system classes are present,
 * so callers need no setup step. Failed class changes report their reason through SetLastError.
 */
#include "Registry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "Controls.h"

namespace win32impl {
namespace {

constexpr uintptr_t kFirstHandle = 0x0100;
constexpr uintptr_t kLastHandle = 0xFFFE;

struct Registry {
    std::map<uintptr_t, WindowPtr> windows;
    // Creation order has to be kept apart from the map, which sorts by handle value and stops
    // matching it once the handles wrap.
    std::vector<HWND> order;
    uintptr_t next = kFirstHandle;
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    bool systemRegistered = false;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;  // never destroyed: modules may unload after exit starts
    return *registry;
}

uintptr_t Key(HWND hwnd) { return reinterpret_cast<uintptr_t>(hwnd); }

bool SameName(const WindowClass& cls, LPCSTR name)
{
    // An atom travels in the pointer itself, so this test must come before anything reads the name
    // as text.
    if (IS_INTRESOURCE(name))
        return cls.atom == LOWORD(reinterpret_cast<ULONG_PTR>(name));
    return NameEquals(cls.name, name);
}

}  // namespace

bool NameEquals(const std::string& a, const char* b)
{
    if (!b)
        return false;
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    // Both strings must end together: "Edit" against "EditBox" stops at i = 4 with a letter left
    // in b, so they differ.
    return i == a.size() && b[i] == 0;
}

std::string UpperName(LPCSTR name)
{
    // NULL also counts as an id here and gives "#0" instead of being read as text.
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(LOWORD(reinterpret_cast<ULONG_PTR>(name)));
    std::string s(name);
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The pointer is borrowed: it dangles once the registry and all holders let the window go. Use
// HoldWindow around calls that may destroy the window.
Window* FindWindowObject(HWND hwnd)
{
    Registry& r = TheRegistry();
    auto it = r.windows.find(Key(hwnd));
    if (it == r.windows.end() || it->second->dead)
        return nullptr;
    return it->second.get();
}

WindowPtr HoldWindow(HWND hwnd)
{
    Registry& r = TheRegistry();
    auto it = r.windows.find(Key(hwnd));
    if (it == r.windows.end() || it->second->dead)
        return nullptr;
    return it->second;
}

bool IsAlive(HWND hwnd) { return FindWindowObject(hwnd) != nullptr; }

HWND AddWindow(WindowPtr window)
{
    Registry& r = TheRegistry();
    // Handles are not reused until the 16-bit space wraps, so a stale handle stays invalid for long.
    for (uintptr_t tries = 0; tries <= (kLastHandle - kFirstHandle) / 2; ++tries) {
        uintptr_t value = r.next;
        // Handles go up in steps of 2 from 0x0100, so they are all even; after 0xFFFE the next one
        // is 0x0100 again. The loop's 32640 tries visit each value once.
        r.next = r.next + 2 > kLastHandle ? kFirstHandle : r.next + 2;
        if (r.windows.count(value) == 0) {
            HWND hwnd = reinterpret_cast<HWND>(value);
            window->handle = hwnd;
            r.windows[value] = std::move(window);
            r.order.push_back(hwnd);
            return hwnd;
        }
    }
    return nullptr;
}

void RemoveWindow(HWND hwnd)
{
    Registry& r = TheRegistry();
    r.windows.erase(Key(hwnd));
    r.order.erase(std::remove(r.order.begin(), r.order.end(), hwnd), r.order.end());
}

std::vector<HWND> AllWindows()
{
    // The result is a copy, so a caller may create or destroy windows while walking it, but a
    // handle in it can die in the meantime.
    std::vector<HWND> out;
    for (HWND hwnd : TheRegistry().order)
        if (IsAlive(hwnd))
            out.push_back(hwnd);
    return out;
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> out;
    for (HWND hwnd : TheRegistry().order) {
        Window* w = FindWindowObject(hwnd);
        if (w && !(w->style & WS_CHILD))
            out.push_back(hwnd);
    }
    return out;
}

std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance)
{
    RegisterSystemClasses();
    if (!name)
        return nullptr;
    Registry& r = TheRegistry();
    for (auto& cls : r.classes)
        if (!cls->system && !(cls->style & CS_GLOBALCLASS) && cls->instance == instance && SameName(*cls, name))
            return cls;
    for (auto& cls : r.classes)
        if (!cls->system && (cls->style & CS_GLOBALCLASS) && SameName(*cls, name))
            return cls;
    for (auto& cls : r.classes)
        if (cls->system && SameName(*cls, name))
            return cls;
    return nullptr;
}

ATOM AddClass(const WindowClass& cls)
{
    RegisterSystemClasses();
    Registry& r = TheRegistry();
    for (auto& existing : r.classes) {
        // System classes do not block a registration, so a module can register its own class under
        // a system name, and FindClass will then prefer it.
        if (existing->system || !NameEquals(existing->name, cls.name.c_str()))
            continue;
        bool bothGlobal = (existing->style & CS_GLOBALCLASS) && (cls.style & CS_GLOBALCLASS);
        bool bothLocal = !(existing->style & CS_GLOBALCLASS) && !(cls.style & CS_GLOBALCLASS);
        // A local and a global class may share a name, and so may local classes of different
        // instances.
        if (bothGlobal || (bothLocal && existing->instance == cls.instance)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    auto added = std::make_shared<WindowClass>(cls);
    added->atom = r.nextAtom++;
    r.classes.push_back(added);
    return added->atom;
}

bool RemoveClass(LPCSTR name, HINSTANCE instance)
{
    Registry& r = TheRegistry();
    for (auto it = r.classes.begin(); it != r.classes.end(); ++it) {
        WindowClass& cls = **it;
        // Unlike in FindClass, a global class matches only for the instance that registered it.
        if (cls.system || cls.instance != instance || !SameName(cls, name))
            continue;
        if (cls.windowCount > 0) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return false;
        }
        r.classes.erase(it);
        return true;
    }
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return false;
}

void RemoveClassesOf(HINSTANCE instance)
{
    Registry& r = TheRegistry();
    // Window counts are not checked here. A window holds its class by shared pointer, so the class
    // object outlives its entry in the table.
    r.classes.erase(std::remove_if(r.classes.begin(), r.classes.end(),
                                   [instance](const std::shared_ptr<WindowClass>& cls) {
                                       return !cls->system && cls->instance == instance;
                                   }),
                    r.classes.end());
}

void RegisterSystemClasses()
{
    Registry& r = TheRegistry();
    if (r.systemRegistered)
        return;
    // Set before the loop, so a call that comes back here while the classes are being built
    // returns at once.
    r.systemRegistered = true;
    for (const SystemClass& sc : SystemClasses()) {
        auto cls = std::make_shared<WindowClass>();
        cls->name = sc.name;
        cls->style = sc.style | CS_GLOBALCLASS;
        cls->proc = sc.proc;
        cls->wndExtra = sc.wndExtra;
        cls->system = true;
        cls->atom = sc.atom ? sc.atom : r.nextAtom++;
        cls->cursor = LoadCursorA(nullptr, IDC_ARROW);
        r.classes.push_back(cls);
    }
}

Session& CurrentSession()
{
    static Session session;
    return session;
}

}  // namespace win32impl
