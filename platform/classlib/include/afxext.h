// The class library's extensions: everything of afxwin.h with the common dialogs and controls.
#pragma once

#include <afxwin.h>

#include <afxcmn.h>
#include <afxdlgs.h>
