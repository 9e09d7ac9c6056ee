// Stand-in Win32 API: the subset that the plug-ins and the stand-in host use. One header for all of it,
// as <windows.h> is on Win32: base types, KERNEL, USER, GDI, the common controls and common dialogs, and
// the module registration of this stand-in (win32_module.h).
#pragma once

#include <string.h>

#include "windef.h"
#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
#include "commctrl.h"
#include "commdlg.h"
#ifdef __cplusplus
#include "win32_module.h"
#endif
