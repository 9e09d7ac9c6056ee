// The library's entry point and resource tables, registered with the platform when the library loads.
#include <windows.h>
#include <win32_module.h>

#include "portconsole.h"

static BOOL WINAPI pc_dll_entry(HINSTANCE instance, DWORD reason, LPVOID) { return pc_entry(instance, reason); }

WIN32_MODULE_ENTRY(pc_dll_entry);
WIN32_MODULE_RESOURCES(pc_resource_tables);
