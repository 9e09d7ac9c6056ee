// Modules over dlopen: registration of entries and resource tables, LoadLibrary and its name mapping,
// module handles and names, and the resource lookups.
#include "Module.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "Gdi.h"
#include "Hooks.h"
#include "Registry.h"

using namespace win32impl;

namespace {

// What is known of one loaded module, stored under its base address. A record appears when the
// module registers something or is first loaded through LoadLibraryFrom, and may have no loads at
// all.
struct Module {
    std::vector<const win32::ResourceTables*> tables;
    PDLL_ENTRY entry = nullptr;
    int loads = 0;  // LoadLibrary references; each holds one dlopen reference
    // Set while the entry counts as attached, so that attach and detach calls come in pairs.
    bool attached = false;
    // One dlopen handle for each counted load; FreeLibrary closes them one at a time.
    std::vector<void*> handles;
};

std::map<uintptr_t, Module>& Modules()
{
    static auto* modules = new std::map<uintptr_t, Module>;  // never destroyed: modules unload after exit
    return *modules;
}

uintptr_t Key(HINSTANCE instance) { return reinterpret_cast<uintptr_t>(instance); }

// Returns an empty string when the handle is not a module's base address. The program's path comes
// from /proc/self/exe, as the loader may know the program only by the name it was started with.
std::string PathOf(HMODULE module)
{
    if (module == ProgramModule()) {
        char path[PATH_MAX];
        // readlink writes no terminator, so the string is built from the returned length.
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        if (n > 0)
            return std::string(path, static_cast<size_t>(n));
    }
    Dl_info info{};
    // dladdr accepts any address inside a module. Comparing the base rejects pointers that merely
    // lie within one.
    if (!module || !dladdr(module, &info) || info.dli_fbase != module || !info.dli_fname)
        return "";
    char resolved[PATH_MAX];
    return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

// The file name a Win32 name stands for: ".dll" is the ".so" the build makes, no extension means ".so"
// (Win32 adds ".dll"), a trailing dot means no extension at all.
std::string MapFileName(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    // Only a dot after the last slash counts, so "dir.v1/tool" has no extension and becomes
    // "dir.v1/tool.so".
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (!hasExtension)
        return name + ".so";
    // "tool." becomes "tool".
    if (dot == name.size() - 1)
        return name.substr(0, dot);
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The extension is compared in lower case, but the rest of the name keeps its case: "Tool.DLL"
    // becomes "Tool.so". Other extensions stay as they are.
    return ext == "dll" ? name.substr(0, dot) + ".so" : name;
}

// An empty result means that no path could be formed. For a caller at /opt/app/main,
// "sub\tool.dll" gives /opt/app/sub/tool.so, while an absolute name is used without the caller.
std::string LibraryPath(HMODULE caller, LPCSTR fileName)
{
    if (!fileName || !*fileName)
        return "";
    std::string mapped = MapFileName(fileName);
    if (mapped[0] == '/')
        return mapped;
    // Never the current folder or a search path: only the calling module's own folder.
    std::string callerPath = PathOf(caller);
    size_t slash = callerPath.rfind('/');
    if (slash == std::string::npos)
        return "";
    return callerPath.substr(0, slash + 1) + mapped;
}

std::string LowerFileName(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool IsAbsentLibrary(const std::string& path)
{
    const std::vector<std::string>& absent = TheHooks().absentLibraries;
    return std::find(absent.begin(), absent.end(), LowerFileName(path)) != absent.end();
}

// A dlopen handle is not the base address. The dynamic section that l_ld points to lies inside the
// library, so looking up its address gives the same base that registration uses as key.
HMODULE BaseOfHandle(void* handle)
{
    struct link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return nullptr;
    return win32::ModuleFromAddress(map->l_ld);
}

// After the last dlclose: is the library still mapped (another reference keeps it)?
bool StillLoaded(const std::string& path)
{
    // RTLD_NOLOAD finds the library only if it is already mapped, but success adds a reference.
    // The dlclose below gives it back; without it the library could not unload.
    void* again = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!again)
        return false;
    dlclose(again);
    return true;
}

// Both sides are brought to one form first, so a table entry with id 101 matches the string
// "#101".
bool NameMatches(const win32::ResName& entry, LPCSTR name) { return ResourceKey(entry) == ResourceKey(name); }

// Calls visit for the module's tables in order of registration until it returns true. A null
// module means the program, and an unknown one has no tables to visit.
template <class Visit> void ForEachTable(HINSTANCE module, Visit visit)
{
    if (!module)
        module = ProgramModule();
    auto it = Modules().find(Key(module));
    if (it == Modules().end())
        return;
    // Loops over a copy, so registering or unregistering tables during a visit cannot invalidate
    // the iteration.
    std::vector<const win32::ResourceTables*> tables = it->second.tables;
    for (const win32::ResourceTables* t : tables)
        if (visit(*t))
            return;
}

}  // namespace

namespace win32 {

// Works for the address of a function or of data. The base address it returns serves as the module
// handle and as the key of Modules().
HINSTANCE ModuleFromAddress(const void* address)
{
    Dl_info info{};
    if (!address || !dladdr(address, &info))
        return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}

// Keeps the pointer, not a copy, so the tables must stay in place until UnregisterResources.
// Tables registered earlier are searched first.
void RegisterResources(const void* addressInModule, const ResourceTables* tables)
{
    HINSTANCE module = ModuleFromAddress(addressInModule);
    if (module && tables)
        Modules()[Key(module)].tables.push_back(tables);
}

// Searches every module for the pointer, so the caller needs no address. The module's record stays
// even when its last table goes.
void UnregisterResources(const ResourceTables* tables)
{
    for (auto& entry : Modules()) {
        auto& t = entry.second.tables;
        t.erase(std::remove(t.begin(), t.end(), tables), t.end());
    }
}

// LoadLibraryFrom reads the entry right after dlopen. A library must therefore register it while
// it is being loaded, for instance from a static constructor, to get its attach call.
void RegisterEntry(const void* addressInModule, PDLL_ENTRY entry)
{
    if (HINSTANCE module = ModuleFromAddress(addressInModule))
        Modules()[Key(module)].entry = entry;
}

void UnregisterEntry(const void* addressInModule)
{
    if (HINSTANCE module = ModuleFromAddress(addressInModule)) {
        // Uses find because operator[] would create an empty record for a module that has none.
        auto it = Modules().find(Key(module));
        if (it != Modules().end())
            it->second.entry = nullptr;
    }
}

// Leaves an empty string in the buffer when no path can be formed, and cuts a path that is too
// long.
void MapLibraryName(HMODULE caller, LPCSTR fileName, char* path, int pathSize)
{
    if (!path || pathSize <= 0)
        return;
    lstrcpynA(path, LibraryPath(caller, fileName).c_str(), pathSize);
}

HMODULE LoadLibraryFrom(HMODULE caller, LPCSTR fileName)
{
    std::string path = LibraryPath(caller, fileName);
    if (path.empty() || IsAbsentLibrary(path)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    HMODULE module = BaseOfHandle(handle);
    if (!module) {
        dlclose(handle);
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    Module& m = Modules()[Key(module)];
    m.handles.push_back(handle);
    if (++m.loads == 1 && !m.attached) {
        PDLL_ENTRY entry = m.entry;
        m.attached = true;
        // The entry may load further libraries; no reference into the table is kept across it.
        if (entry && !entry(module, DLL_PROCESS_ATTACH, nullptr)) {
            Module& failed = Modules()[Key(module)];
            failed.attached = false;
            failed.loads = 0;
            failed.handles.clear();
            dlclose(handle);
            if (!StillLoaded(path)) {
                RemoveClassesOf(module);
                Modules().erase(Key(module));
            }
            SetLastError(ERROR_DLL_INIT_FAILED);
            return nullptr;
        }
    }
    return module;
}

}  // namespace win32

namespace win32impl {

HINSTANCE ProgramModule()
{
    // AT_ENTRY is the start address of the executable, so this finds the program even when called
    // from a shared library. The answer cannot change and is looked up once.
    static HINSTANCE program = win32::ModuleFromAddress(reinterpret_cast<const void*>(getauxval(AT_ENTRY)));
    return program;
}

// Brings the ways to name a resource to one comparable form: id 101 and the strings "#101" and
// "#0101" all give "#101". Other names go through UpperName.
std::string ResourceKey(LPCSTR name)
{
    if (!name)
        return "";
    // An id packed into the pointer must be caught before the name is read as text.
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(LOWORD(reinterpret_cast<ULONG_PTR>(name)));
    if (name[0] == '#' && name[1]) {
        char* end = nullptr;
        long id = std::strtol(name + 1, &end, 10);
        // The whole rest must be a number from 0 to 65535. Text such as "#12x" or "#70000" is
        // treated as an ordinary name.
        if (*end == 0 && id >= 0 && id <= 0xFFFF)
            return "#" + std::to_string(id);
    }
    return UpperName(name);
}

// A table entry with a name uses it, and its id counts only when the name is null.
std::string ResourceKey(const win32::ResName& name)
{
    return name.name ? ResourceKey(name.name) : "#" + std::to_string(name.id);
}

// The first match in registration order wins. The result points into the registered table, so it
// is not to be freed and ends with the module's data.
const win32::DialogTemplate* FindDialogTemplate(HINSTANCE module, LPCSTR name)
{
    const win32::DialogTemplate* found = nullptr;
    ForEachTable(module, [&](const win32::ResourceTables& t) {
        for (const win32::DialogTemplate* d : t.dialogs)
            if (d && NameMatches(d->name, name)) {
                found = d;
                return true;
            }
        return false;
    });
    return found;
}

// An entry with null text counts as missing, so the search goes on to later tables.
const win32::StringEntry* FindString(HINSTANCE module, UINT id)
{
    const win32::StringEntry* found = nullptr;
    ForEachTable(module, [&](const win32::ResourceTables& t) {
        for (const win32::StringEntry& s : t.strings)
            if (s.id == id && s.text) {
                found = &s;
                return true;
            }
        return false;
    });
    return found;
}

// The kind selects the list to search, so a bitmap and an icon may share a name or id.
const win32::ImageResource* FindImage(HINSTANCE module, LPCSTR name, ImageKind kind)
{
    const win32::ImageResource* found = nullptr;
    ForEachTable(module, [&](const win32::ResourceTables& t) {
        const auto& list = kind == ImageKind::Bitmap ? t.bitmaps : kind == ImageKind::Icon ? t.icons : t.cursors;
        for (const win32::ImageResource& r : list)
            if (NameMatches(r.name, name)) {
                found = &r;
                return true;
            }
        return false;
    });
    return found;
}

}  // namespace win32impl

// ---- Libraries ----

HMODULE WINAPI LoadLibraryA(LPCSTR fileName)
{
    // The return address lies in the calling module, whose folder is the one searched for relative
    // names. It has to be taken here, since one call deeper it would point into this function.
    HMODULE caller = win32::ModuleFromAddress(__builtin_return_address(0));
    return win32::LoadLibraryFrom(caller, fileName);
}

// Gives back one load. The last one first calls the entry with DLL_PROCESS_DETACH, while the
// library's code is still mapped, and only then closes the handle.
BOOL WINAPI FreeLibrary(HMODULE module)
{
    auto it = Modules().find(Key(module));
    // A module that only registered itself, as the program can, has no loads and is refused.
    if (!module || it == Modules().end() || it->second.loads == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Must be read before dlclose, because the path cannot be found from the address once the
    // library is unmapped.
    std::string path = PathOf(module);
    if (it->second.loads == 1 && it->second.attached) {
        PDLL_ENTRY entry = it->second.entry;
        if (entry)
            entry(module, DLL_PROCESS_DETACH, nullptr);
        // The entry may load or free other libraries, so the record is looked up again.
        it = Modules().find(Key(module));
        it->second.attached = false;
    }
    Module& m = it->second;
    void* handle = m.handles.back();
    m.handles.pop_back();
    --m.loads;
    // The library's static destructors may run here and unregister its tables and entry. That
    // empties fields of the record but does not erase it, so m is still valid below.
    dlclose(handle);
    // A library that something else keeps mapped retains its record, so a later load finds its
    // tables and entry without a new registration.
    if (m.loads == 0 && !StillLoaded(path)) {
        // Win32 drops an unloaded library's window classes with it.
        RemoveClassesOf(module);
        Modules().erase(Key(module));
    }
    return TRUE;
}

// Looks up by name only; an ordinal packed into the pointer is refused. The address is good only
// while the module stays loaded, since no reference is kept here.
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (!module || !procName || IS_INTRESOURCE(procName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    // The program is looked up with an empty path, which becomes dlopen(nullptr). That handle also
    // covers the program's own dependencies.
    std::string path = module == ProgramModule() ? std::string() : PathOf(module);
    if (module != ProgramModule() && path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // RTLD_NOLOAD stops this from loading a library that is not in memory. The temporary reference
    // is closed again after dlsym.
    void* handle = dlopen(path.empty() ? nullptr : path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* symbol = dlsym(handle, procName);
    dlclose(handle);
    if (!symbol)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(symbol);
}

namespace {

struct FindByName {
    std::string wanted;
    HMODULE found = nullptr;
};

// Called by dl_iterate_phdr for each loaded object; a nonzero result ends the walk. Objects with
// an empty name, such as the main program, are passed over.
int MatchObject(struct dl_phdr_info* info, size_t, void* data)
{
    auto* find = static_cast<FindByName*>(data);
    if (!info->dlpi_name || !*info->dlpi_name)
        return 0;
    std::string name = info->dlpi_name;
    // Compares file names only, so two libraries of the same name in different folders are told
    // apart by load order alone.
    name = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    if (!NameEquals(name, find->wanted.c_str()))
        return 0;
    // The start of a loaded segment is an address certain to lie inside the object, which
    // ModuleFromAddress needs to find the base.
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_LOAD) {
            find->found = win32::ModuleFromAddress(
                reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr));
            return 1;
        }
    return 0;
}

}  // namespace

// Finds any library in memory, not just those loaded through LoadLibrary, and adds no reference,
// so the handle needs no FreeLibrary.
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName)
{
    if (!moduleName)
        return ProgramModule();
    std::string mapped = MapFileName(moduleName);
    // The folder is dropped after mapping: "lib\tool.dll" is searched as "tool.so".
    FindByName find{mapped.substr(mapped.rfind('/') == std::string::npos ? 0 : mapped.rfind('/') + 1)};
    dl_iterate_phdr(MatchObject, &find);
    if (!find.found)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return find.found;
}

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD bufferSize)
{
    if (!buffer || bufferSize == 0)
        return 0;
    buffer[0] = 0;
    std::string path = PathOf(module ? module : ProgramModule());
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    lstrcpynA(buffer, path.c_str(), static_cast<int>(std::min<DWORD>(bufferSize, INT_MAX)));
    // The terminator needs room too: a path of 10 characters does not fit a buffer of 10. It is
    // cut to 9, and the call returns 10 with an error set.
    if (path.size() >= bufferSize) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return bufferSize;
    }
    return static_cast<DWORD>(path.size());
}

// ---- Resources ----

namespace {

struct FoundResource {
    HMODULE module;
    const void* data;
    DWORD size;
};

std::vector<FoundResource>& FoundResources()
{
    // Never freed, so resource handles stay usable until the process ends.
    static auto* found = new std::vector<FoundResource>;
    return *found;
}

// A handle is the position in the list plus 1, which keeps null free for failure. Finding the same
// data again returns the earlier handle, so repeated lookups do not grow the list.
HRSRC Remember(HMODULE module, const void* data, DWORD size)
{
    auto& found = FoundResources();
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i].data == data)
            return reinterpret_cast<HRSRC>(i + 1);
    found.push_back(FoundResource{module, data, size});
    return reinterpret_cast<HRSRC>(found.size());
}

// Zero and numbers past the end give null. The pointer is valid only until the next Remember,
// which may move the list.
const FoundResource* Found(HRSRC resource)
{
    auto index = reinterpret_cast<uintptr_t>(resource);
    auto& found = FoundResources();
    return index >= 1 && index <= found.size() ? &found[index - 1] : nullptr;
}

}  // namespace

// The data of a found resource is its table entry (a win32::DialogTemplate, the first StringEntry of the
// block of sixteen ids, a win32::ImageResource), not a binary image.
HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type)
{
    if (!module)
        module = ProgramModule();
    // The type must be a numeric id; types given as strings are refused.
    if (!name || !IS_INTRESOURCE(type)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    const void* data = nullptr;
    DWORD size = 0;
    switch (LOWORD(reinterpret_cast<ULONG_PTR>(type))) {
    case 5:  // RT_DIALOG
        data = FindDialogTemplate(module, name);
        size = sizeof(win32::DialogTemplate);
        break;
    case 6: {  // RT_STRING: a block of sixteen ids, numbered from 1
        if (!IS_INTRESOURCE(name) || LOWORD(reinterpret_cast<ULONG_PTR>(name)) == 0)
            break;
        // Block 1 covers ids 0 to 15, block 7 covers 96 to 111.
        UINT first = (LOWORD(reinterpret_cast<ULONG_PTR>(name)) - 1u) * 16u;
        // Blocks may have gaps, so this stops at the first id that exists. A block without strings
        // leaves data null and is reported as not found.
        for (UINT id = first; id < first + 16 && !data; ++id)
            data = FindString(module, id);
        size = sizeof(win32::StringEntry);
        break;
    }
    case 2:  // RT_BITMAP
        data = FindImage(module, name, ImageKind::Bitmap);
        size = sizeof(win32::ImageResource);
        break;
    case 3:   // RT_ICON
    case 14:  // RT_GROUP_ICON
        data = FindImage(module, name, ImageKind::Icon);
        size = sizeof(win32::ImageResource);
        break;
    case 1:   // RT_CURSOR
    case 12:  // RT_GROUP_CURSOR
        data = FindImage(module, name, ImageKind::Cursor);
        size = sizeof(win32::ImageResource);
        break;
    default:
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    if (!data) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return Remember(module, data, size);
}

// The handle is the address of the table entry itself, so LockResource can hand it back unchanged
// and there is nothing to free.
HGLOBAL WINAPI LoadResource(HMODULE, HRSRC resource)
{
    const FoundResource* f = Found(resource);
    return f ? const_cast<void*>(f->data) : nullptr;
}

LPVOID WINAPI LockResource(HGLOBAL data) { return data; }

// The size of the table entry's structure, not of the text or pixels it describes.
DWORD WINAPI SizeofResource(HMODULE, HRSRC resource)
{
    const FoundResource* f = Found(resource);
    return f ? f->size : 0;
}

// Returns the length actually copied: "Hello" in a buffer of 4 gives "Hel" and 3. A missing id
// leaves an empty string and sets an error.
int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    buffer[0] = 0;
    const win32::StringEntry* s = FindString(instance, id);
    if (!s) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    lstrcpynA(buffer, s->text, bufferSize);
    return lstrlenA(buffer);
}

HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name)
{
    // With a NULL instance Win32 loads its own OEM bitmaps, which this stand-in has none of.
    const win32::ImageResource* r = instance ? FindImage(instance, name, ImageKind::Bitmap) : nullptr;
    if (!r) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // Uses the name in its ResourceKey form, so a bitmap with id 5 is called "#5" however the
    // caller wrote it.
    return CreateResourceBitmap(ResourceKey(r->name), r->width, r->height);
}

namespace {

// Icons and cursors reuse numbers, so the flag decides: 32512 is IDI_APPLICATION as an icon and
// IDC_ARROW as a cursor. Unknown ids give null.
const char* SystemImageName(WORD id, bool cursor)
{
    struct Named {
        WORD id;
        const char* name;
    };
    static const Named icons[] = {{32512, "IDI_APPLICATION"}, {32513, "IDI_HAND"},     {32514, "IDI_QUESTION"},
                                  {32515, "IDI_EXCLAMATION"}, {32516, "IDI_ASTERISK"}, {32517, "IDI_WINLOGO"}};
    static const Named cursors[] = {{32512, "IDC_ARROW"},  {32513, "IDC_IBEAM"},    {32514, "IDC_WAIT"},
                                    {32515, "IDC_CROSS"},  {32516, "IDC_UPARROW"},  {32642, "IDC_SIZENWSE"},
                                    {32643, "IDC_SIZENESW"}, {32644, "IDC_SIZEWE"}, {32645, "IDC_SIZENS"},
                                    {32646, "IDC_SIZEALL"}, {32648, "IDC_NO"},      {32649, "IDC_HAND"},
                                    {32650, "IDC_APPSTARTING"}, {32651, "IDC_HELP"}};
    // The two arrays differ in length and so in type, and copying them to vectors gives both
    // branches one type. The returned name is a string literal and outlives the copies.
    for (const Named& n : cursor ? std::vector<Named>(std::begin(cursors), std::end(cursors))
                                 : std::vector<Named>(std::begin(icons), std::end(icons)))
        if (n.id == id)
            return n.name;
    return nullptr;
}

// A null instance asks for a system image, known by numeric id and always 32 by 32. Otherwise name
// and size come from the module's tables. Both ways end in UserImageHandle.
HICON LoadUserImage(HINSTANCE instance, LPCSTR name, bool cursor)
{
    UserImage image;
    image.cursor = cursor;
    image.module = instance;
    if (!instance) {
        const char* system = IS_INTRESOURCE(name) ? SystemImageName(LOWORD(reinterpret_cast<ULONG_PTR>(name)), cursor)
                                                  : nullptr;
        if (!system) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        image.name = system;
        image.width = image.height = 32;
        return UserImageHandle(image);
    }
    // A null name is treated as not found without searching the tables.
    const win32::ImageResource* r = name ? FindImage(instance, name, cursor ? ImageKind::Cursor : ImageKind::Icon) : nullptr;
    if (!r) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    image.name = ResourceKey(r->name);
    image.width = r->width;
    image.height = r->height;
    return UserImageHandle(image);
}

}  // namespace

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) { return LoadUserImage(instance, name, false); }
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) { return LoadUserImage(instance, name, true); }

// Icons from resources are shared, so destroying one leaves it usable, as Win32 does.
BOOL WINAPI DestroyIcon(HICON icon) { return FindUserImage(icon) != nullptr; }

namespace win32test {

void SetAbsentLibraries(std::vector<std::string> fileNames)
{
    std::vector<std::string>& absent = TheHooks().absentLibraries;
    absent.clear();
    for (const std::string& name : fileNames)
        absent.push_back(LowerFileName(MapFileName(name)));
}

}  // namespace win32test
