// The host's window classes as the plug-ins' dialog templates name them, and the messages of ours
// that the plug-ins send them.
#pragma once

#include <windows.h>

#define CV_CLASS_PICTBUTTON "StwPictButton"
#define CV_CLASS_GRAYEDIT "StwGrayEdit"
#define CV_CLASS_GRAYEDIT1 "StwGrayEdit1"
#define CV_CLASS_GRAYEDIT2 "StwGrayEdit2"
#define CV_CLASS_DLGCONTAINER "StwDlgContainer"
#define CV_CLASS_DLGSCROLL "StwDlgScroll"

// StwPictButton's state (0 or 1).
enum : UINT {
    SPBM_SETSTATE = WM_USER + 0x0A1, // wParam = 0 or 1 (non-zero counts as 1); answers the previous state
    SPBM_GETSTATE = WM_USER + 0x0A2, // answers the state
};
