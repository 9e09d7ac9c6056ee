// A library whose entry refuses to attach.
#include <windows.h>

#include "Observer.h"

namespace {

BOOL WINAPI ModuleEntry(HINSTANCE instance, DWORD reason, LPVOID)
{
    EntryCalls().push_back(EntryCall{"failing", reason, instance});
    return reason != DLL_PROCESS_ATTACH;
}

}  // namespace

WIN32_MODULE_ENTRY(ModuleEntry)
