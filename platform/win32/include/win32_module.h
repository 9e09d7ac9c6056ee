// Modules of the stand-in Win32: how a shared library or program announces its entry point and its
// resource tables, and how code finds its own module handle.
//
// A module's HINSTANCE is its load base. Plug-ins export only their Dll* symbols, so nothing is looked up
// by name: at static initialisation a module registers its entry and its tables with libwin32, keyed by
// an address inside the module. LoadLibrary then runs the registered entry with DLL_PROCESS_ATTACH, and
// FreeLibrary with DLL_PROCESS_DETACH before the library is closed.
//
//   // one source file of a module:
//   static BOOL WINAPI ModuleEntry(HINSTANCE instance, DWORD reason, LPVOID reserved);
//   WIN32_MODULE_ENTRY(ModuleEntry);
//   WIN32_MODULE_RESOURCES(kResources);        // see below; a module may register several tables
//
// Resource tables are plain C++ that reads like the resource script it stands for:
//
//   const win32::DialogTemplate kAutoNegotiateDialog = {
//       126, 0, 0, 366, 266, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
//       "Auto Negotiate View", 6, "Small Fonts",
//       {
//           GROUPBOX("Identification", 101, 4, 4, 171, 91),
//           EDITTEXT(2, 82, 18, 87, 12, ES_READONLY),
//           DEFPUSHBUTTON("OK", 1001, 43, 239, 30, 14),
//           CONTROL("", 1119, "widgetkit", WS_TABSTOP | 0x4000, 7, 20, 300, 120),
//       }};
//   const win32::ResourceTables kResources = {
//       /* dialogs */ {&kAutoNegotiateDialog},
//       /* strings */ {{522, "Save List"}, {2000, "Switch Configuration"}},
//       /* bitmaps */ {{189, 200, 16}},
//       /* icons   */ {{3547, 32, 32}},
//   };
//
// (the control macros are in win32_rc.h.)
#pragma once

#include <initializer_list>

#include "winbase.h"
#include "winuser.h"

namespace win32 {

// A resource name: an integer id or a name ("ADDRESSFILTER"). Names compare without case, and "#126"
// names id 126, as FindResource takes them.
struct ResName {
    constexpr ResName(int id) : id(static_cast<WORD>(id)), name(nullptr) {}
    constexpr ResName(const char* name) : id(0), name(name) {}
    WORD id;
    const char* name;
};

// One control of a dialog template, in the order of the resource script's CONTROL statement. Positions
// and sizes are dialog units. The style is used as written (the dialog adds WS_CHILD); the macros of
// win32_rc.h add WS_CHILD | WS_VISIBLE and each statement's default style, as the resource compiler does.
// An id of -1 is stored as 0xFFFF, as the resource compiler stores it.
struct DialogControl {
    const char* text;       // window text; for SS_ICON the icon's name or "#id" in the dialog's module
    int id;
    const char* className;  // "Button", "Edit", "Static", "ListBox", "ComboBox", or a registered class
    DWORD style;
    short x, y, cx, cy;
    DWORD exStyle = 0;
};

// A DIALOG resource. With a font name the dialog has DS_SETFONT, as the FONT statement gives it.
// Dialog units become pixels by the template font's fixed base units (docs/architecture.md).
struct DialogTemplate {
    ResName name;
    short x, y, cx, cy;
    DWORD style;
    const char* caption;
    WORD pointSize;
    const char* fontName;
    std::initializer_list<DialogControl> controls;
    DWORD exStyle = 0;
    const char* className = nullptr;  // the CLASS statement: a registered class instead of the dialog class
};

struct StringEntry {
    UINT id;
    const char* text;
};

// A bitmap, icon or cursor: there are no pixels, only the size that GetObject and the drawing log report.
struct ImageResource {
    ResName name;
    int width;
    int height;
};

struct ResourceTables {
    std::initializer_list<const DialogTemplate*> dialogs = {};
    std::initializer_list<StringEntry> strings = {};
    std::initializer_list<ImageResource> bitmaps = {};
    std::initializer_list<ImageResource> icons = {};
    std::initializer_list<ImageResource> cursors = {};
};

// The module (load base) that holds an address; NULL when no loaded object holds it.
HINSTANCE ModuleFromAddress(const void* address);

// Registration, normally through the macros below. The address only picks the module. Tables are searched
// in registration order; a module has at most one entry (a second registration replaces the first).
void RegisterResources(const void* addressInModule, const ResourceTables* tables);
void UnregisterResources(const ResourceTables* tables);
void RegisterEntry(const void* addressInModule, PDLL_ENTRY entry);
void UnregisterEntry(const void* addressInModule);

// LoadLibrary on behalf of a given module: a bare name is looked up in that module's folder only.
HMODULE LoadLibraryFrom(HMODULE caller, LPCSTR fileName);

// The file path of LoadLibrary's answer for a name, as it would be loaded for caller ("" for no module).
// ".dll" becomes ".so", a name without extension gets ".so", backslashes become slashes.
void MapLibraryName(HMODULE caller, LPCSTR fileName, char* path, int pathSize);

class ResourceRegistration {
public:
    explicit ResourceRegistration(const ResourceTables* tables) : m_tables(tables) { RegisterResources(this, tables); }
    ~ResourceRegistration() { UnregisterResources(m_tables); }
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;

private:
    const ResourceTables* m_tables;
};

class EntryRegistration {
public:
    explicit EntryRegistration(PDLL_ENTRY entry) { RegisterEntry(this, entry); }
    ~EntryRegistration() { UnregisterEntry(this); }
    EntryRegistration(const EntryRegistration&) = delete;
    EntryRegistration& operator=(const EntryRegistration&) = delete;
};

namespace {
// The module of the code that calls it (like __ImageBase): the marker has internal linkage, so each module
// has its own and no other module's definition can stand in for it.
inline HINSTANCE ThisModule()
{
    static const char marker = 0;
    return ModuleFromAddress(&marker);
}
}  // namespace

}  // namespace win32

#define HINST_THISCOMPONENT (::win32::ThisModule())

#define WIN32_MODULE_ENTRY(entry)                                                                            \
    namespace {                                                                                              \
    const ::win32::EntryRegistration win32EntryRegistration_{(entry)};                                       \
    }

#define WIN32_MODULE_RESOURCES(tables)                                                                       \
    namespace {                                                                                              \
    const ::win32::ResourceRegistration win32ResourceRegistration_##tables{&(tables)};                       \
    }
