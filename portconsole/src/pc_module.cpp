// The library's entry point and resource tables, registered with the platform when the library loads.
#include <windows.h>
#include <win32_module.h>

#include "portconsole.h"
#include "resource.h"

static BOOL WINAPI pc_dll_entry(HINSTANCE instance, DWORD reason, LPVOID) { return pc_entry(instance, reason); }

static const win32::ResourceTables pc_resources = {
    /* dialogs */ {},
    /* strings */ {{IDS_SWITCH_26EX, "Switch 26EX"}, {IDS_HUB_38T, "Hub 38T"}},
    /* bitmaps */ {},
    /* icons   */ {{IDI_PORTCONSOLE, 32, 32}},
    /* cursors */ {},
};

WIN32_MODULE_ENTRY(pc_dll_entry);
WIN32_MODULE_RESOURCES(pc_resources);
