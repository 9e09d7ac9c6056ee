// The host's window classes, used by name in the plug-ins' dialog templates:
//   StwPictButton   picture button; faces from its window text, a state of 0 or 1
//   StwGrayEdit     edit field (StwGrayEdit1 and StwGrayEdit2: read-only value fields)
//   StwDlgContainer frame behind a group of controls
//   StwDlgScroll    scroll container: page rows cloned from the row template that follows it
// registerHostClasses() registers them with the stand-in Win32; the host calls it at start-up.
#pragma once

#include <string>

#include <windows.h>

#include <hostapi/cvclasses.h>

namespace hostclasses {

inline constexpr const char* kPictButton = CV_CLASS_PICTBUTTON;
inline constexpr const char* kGrayEdit = CV_CLASS_GRAYEDIT;
inline constexpr const char* kGrayEdit1 = CV_CLASS_GRAYEDIT1;
inline constexpr const char* kGrayEdit2 = CV_CLASS_GRAYEDIT2;
inline constexpr const char* kDlgContainer = CV_CLASS_DLGCONTAINER;
inline constexpr const char* kDlgScroll = CV_CLASS_DLGSCROLL;

// Registers the six classes (global classes of `instance`); true when all are registered. Calling it
// again is harmless.
bool registerHostClasses(HINSTANCE instance);
void unregisterHostClasses(HINSTANCE instance);

// ---- StwPictButton ----------------------------------------------------------------------------
// Window text: "W <id>" one face; "B <id0> B <id1>" a face per state; "ZB <id0> ZB <id1>" the same,
// drawn without the raised border. Ids are host bitmap ids. A click on a two-face button toggles its
// state, then the parent gets WM_COMMAND (id, BN_CLICKED); a double click sends BN_DOUBLECLICKED.
// SPBM_SETSTATE / SPBM_GETSTATE: <hostapi/cvclasses.h>.

struct PictFace {
    enum Kind { None, Single, TwoState, TwoStateFlat } kind = None;
    unsigned images[2] = {0, 0};
};
// How a button reads its window text; an unreadable text gives kind None.
PictFace parsePictFace(const std::string& text);

// ---- StwDlgScroll ---------------------------------------------------------------------------------
// The row template is the dialog's controls with ids container id + 1 to container id + 99 (the column
// is the id minus the container id); they are shown row 1 of the page. Page row p (from 2) is a clone of
// the template moved down by p - 1 row heights, its cells numbered container id + 100 (p - 1) + column.
// The rows shown are top row .. top row + page rows - 1 (1-based). Row counts come from the parent
// (VWM_GETROWCOUNT with the container id); a scroll tells the parent VWM_SCROLLTO (container id,
// MAKELONG(0, new top row)).
enum : UINT {
    SCM_GETTOPROW = WM_USER + 0x0B1,   // answers the top row (1-based)
    SCM_GETPAGEROWS = WM_USER + 0x0B2, // answers the number of page rows
    SCM_CELLID = WM_USER + 0x0B3,      // wParam row, lParam column: the cell's control id, 0 = not shown
    SCM_CELLPOS = WM_USER + 0x0B4,     // wParam control id: MAKELONG(row, column), 0 = not a cell
    SCM_SCROLLTO = WM_USER + 0x0B5,    // wParam new top row: moves (clamped), answers the top row
};

} // namespace hostclasses
