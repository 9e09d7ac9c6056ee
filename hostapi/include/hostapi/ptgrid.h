// The port grid of the widgetkit control library: records, cell kinds, messages and notifications.
//
// Loading "widgetkit.dll" registers the window class PT_GRIDCLASS; a dialog template holds the grid as a
// custom control of that class, and the parent drives it with list-box messages (LB_*) for its rows and
// the PTM_ messages below. The grid answers with the PTN_ notifications, sent to its parent with the
// control id in wParam and a record pointer in lParam. The records cross the library boundary, so their
// layout is a byte contract (little-endian, 32-bit pointers), held by the static_asserts below.
//
// Ownership: the parent allocates a PT_LAYOUT and frees it right after PTM_SETLAYOUT returns (the grid
// copies what it keeps). The parent allocates every PT_ROW and every block a row points to from the
// ordinary heap and frees them only when the grid reports the row dropped (PTN_DELETEROW); the grid never
// frees any of it. Drop-down entries (PT_LISTITEM) are the parent's as well and are freed on
// PTN_DELETELISTITEM.
#pragma once

#include <stddef.h>

#include <windows.h>

static_assert(sizeof(void*) == 4, "the grid records are 32-bit");

// The window class that loading widgetkit registers, named after the library.
#define PT_GRIDCLASS "widgetkit"

// Column layout, lParam of PTM_SETLAYOUT.
struct PT_LAYOUT {
    int columnCount;
    int* columnWidths;   // int[columnCount]
    char** columnTitles; // char*[columnCount]; "\n" inside a title starts its second line
    int* columnFlags;    // int[columnCount], 0 or 1
    COLORREF textColor;  // COLOR_WINDOWTEXT at the time of the call
    int spacing[4];
    int fixedColumns;    // may exceed columnCount
    int headerLines;     // 2 when titles have a second line
    int reserved44;      // always 0
    COLORREF backColor;  // COLOR_BTNFACE
    int reserved52;      // always 1
    int reserved56;      // always -1
};

// One grid row, attached to the row as its list item data (LB_SETITEMDATA).
struct PT_ROW {
    void* rowData;        // the parent's own key block, or NULL
    int columnCount;      // equal to the layout's columnCount
    int* cellKinds;       // int[columnCount], PTC_ values
    void** cellValues;    // void*[columnCount], by kind: char* text or a 4-byte block holding an HBITMAP
    void* extra;          // NULL in the rows the parents build; freed when non-NULL
    void** cellAltValues; // void*[columnCount], the second picture of each PTC_TOGGLE cell, else NULL
    int* cellStates;      // int[columnCount], the state of each PTC_TOGGLE cell (0, 1; -1 inert)
};

// Cell kinds (PT_ROW::cellKinds). The values 4 and 7 are not used.
enum : int {
    PTC_TEXT = 0,   // read-only text; PTM_EDITCELL still opens an editor on it
    PTC_EDIT = 1,   // editable text
    PTC_IMAGE = 2,  // fixed picture
    PTC_TOGGLE = 3, // two-state picture: state 0 shows cellValues, state 1 cellAltValues; a click flips
    PTC_LIST = 5,   // drop-down list showing its current text; the parent fills the list
    PTC_EDIT2 = 6,  // editable text, handled alike with PTC_EDIT
    PTC_BUTTON = 8, // picture button: a click is reported, nothing changes in the cell
};

// lParam of PTN_CELLCLICK, PTN_FILLLIST and PTN_BEGINEDIT.
struct PT_CELLINFO {
    int column; // 0-based
    int row;    // 0-based list index
    union {
        HWND hwndList;     // PTN_FILLLIST: the drop-down's combo box
        int maxTextLength; // PTN_BEGINEDIT: the parent may lower it
    };
};

// Longest text the grid carries in a PT_CELLEDIT (NUL-ended after it).
#define PT_EDITTEXTMAX 503

// lParam of PTN_ENDEDIT and PTN_EDITCHANGE.
struct PT_CELLEDIT {
    int column;
    int row;
    char text[PT_EDITTEXTMAX + 1]; // the entered text, or for a list cell the chosen entry's text
    HWND hwndEditor; // the editor or the drop-down's combo box, alive while the notification runs
};

// Item data of one drop-down entry (CB_SETITEMDATA).
struct PT_LISTITEM {
    void* extra; // NULL from the parents; freed with the entry when non-NULL
    char* text;  // heap copy of the entry's text, which the list shows
    int reserved; // 0
};

// Messages the parents send to the grid (besides WM_SETFONT and LB_ADDSTRING, LB_SETITEMDATA,
// LB_GETITEMDATA, LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT, LB_GETCURSEL, LB_SETCURSEL).
enum : UINT {
    PTM_SETCELLFONT = 5124, // wParam HFONT: font of the cell texts
    PTM_REDRAW = 5126,      // repaint all rows from their records
    PTM_SETLAYOUT = 5127,   // lParam PT_LAYOUT*; only while the grid has no rows
    PTM_SETRECT = 5132,     // lParam RECT* holding left, top, width and height in parent coordinates
    PTM_REDRAWCELL = 5140,  // wParam 1, lParam PT_CELLPOS(row, column)
    PTM_EDITCELL = 5144,    // lParam PT_CELLPOS(row, column): opens the cell's editor or drop-down
};

// The lParam of PTM_REDRAWCELL and PTM_EDITCELL.
#define PT_CELLPOS(row, column) MAKELPARAM(row, column)

// Notifications the grid sends to its parent: wParam the grid's control id, lParam the record named.
enum : UINT {
    PTN_DELETEROW = 5123,      // PT_ROW*: the row is dropped; the parent frees the record and its blocks
    PTN_ENDEDIT = 5130,        // PT_CELLEDIT*: commit; result 1 accepts, 0 refuses
    PTN_FILLLIST = 5131,       // PT_CELLINFO*: fill the combo box in hwndList
    PTN_CELLCLICK = 5133,      // PT_CELLINFO*: a cell was clicked (a toggle's state already flipped)
    PTN_DELETELISTITEM = 5139, // PT_LISTITEM*: a drop-down entry is dropped; the parent frees it
    PTN_BEGINEDIT = 5141,      // PT_CELLINFO*: an editor opens; the parent may write maxTextLength
    PTN_EDITCHANGE = 5143,     // PT_CELLEDIT*: the text in the open editor changed
};

// The dialog templates give the grid the style bits 0x4000 and 0x0008; the grid reads neither.

static_assert(sizeof(PT_LAYOUT) == 60, "PT_LAYOUT");
static_assert(offsetof(PT_LAYOUT, columnWidths) == 4, "PT_LAYOUT.columnWidths");
static_assert(offsetof(PT_LAYOUT, columnTitles) == 8, "PT_LAYOUT.columnTitles");
static_assert(offsetof(PT_LAYOUT, columnFlags) == 12, "PT_LAYOUT.columnFlags");
static_assert(offsetof(PT_LAYOUT, textColor) == 16, "PT_LAYOUT.textColor");
static_assert(offsetof(PT_LAYOUT, spacing) == 20, "PT_LAYOUT.spacing");
static_assert(offsetof(PT_LAYOUT, fixedColumns) == 36, "PT_LAYOUT.fixedColumns");
static_assert(offsetof(PT_LAYOUT, headerLines) == 40, "PT_LAYOUT.headerLines");
static_assert(offsetof(PT_LAYOUT, reserved44) == 44, "PT_LAYOUT.reserved44");
static_assert(offsetof(PT_LAYOUT, backColor) == 48, "PT_LAYOUT.backColor");
static_assert(offsetof(PT_LAYOUT, reserved52) == 52, "PT_LAYOUT.reserved52");
static_assert(offsetof(PT_LAYOUT, reserved56) == 56, "PT_LAYOUT.reserved56");

static_assert(sizeof(PT_ROW) == 28, "PT_ROW");
static_assert(offsetof(PT_ROW, columnCount) == 4, "PT_ROW.columnCount");
static_assert(offsetof(PT_ROW, cellKinds) == 8, "PT_ROW.cellKinds");
static_assert(offsetof(PT_ROW, cellValues) == 12, "PT_ROW.cellValues");
static_assert(offsetof(PT_ROW, extra) == 16, "PT_ROW.extra");
static_assert(offsetof(PT_ROW, cellAltValues) == 20, "PT_ROW.cellAltValues");
static_assert(offsetof(PT_ROW, cellStates) == 24, "PT_ROW.cellStates");

static_assert(sizeof(PT_CELLINFO) == 12, "PT_CELLINFO");
static_assert(offsetof(PT_CELLINFO, row) == 4, "PT_CELLINFO.row");
static_assert(offsetof(PT_CELLINFO, hwndList) == 8, "PT_CELLINFO.hwndList");
static_assert(offsetof(PT_CELLINFO, maxTextLength) == 8, "PT_CELLINFO.maxTextLength");

static_assert(sizeof(PT_CELLEDIT) == 516, "PT_CELLEDIT");
static_assert(offsetof(PT_CELLEDIT, row) == 4, "PT_CELLEDIT.row");
static_assert(offsetof(PT_CELLEDIT, text) == 8, "PT_CELLEDIT.text");
static_assert(offsetof(PT_CELLEDIT, hwndEditor) == 512, "PT_CELLEDIT.hwndEditor");

static_assert(sizeof(PT_LISTITEM) == 12, "PT_LISTITEM");
static_assert(offsetof(PT_LISTITEM, text) == 4, "PT_LISTITEM.text");
static_assert(offsetof(PT_LISTITEM, reserved) == 8, "PT_LISTITEM.reserved");
