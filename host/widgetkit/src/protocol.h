// Private messages between the grid and its driving library (widgetkit/driver.h). The plug-ins never
// send them; the numbers lie in the class-private range, clear of the PTM_ and list-box messages.
#pragma once

#include <hostapi/ptgrid.h>

namespace widgetkit {

enum : UINT {
    WKM_GETINFO = 0x7E00,   // lParam GridInfo*; result TRUE
    WKM_GETCOLUMN = 0x7E01, // wParam column, lParam ColumnInfo*; result FALSE past the last column
    WKM_DRIVE = 0x7E02,     // wParam DriveOp, lParam DriveRequest*; result by op (see driver.h)
    WKM_DESTROYEDITOR = 0x7E03, // posted by the grid to itself: wParam an ended editor to destroy
};

struct GridInfo {
    int columnCount;
    int fixedColumns;
    int headerLines;
    HWND editor;        // the open editor or drop-down, NULL when none
    BOOL editorIsList;
    int editorRow;
    int editorColumn;
    int editorMaxLength;
};

struct ColumnInfo {
    int width;
    int flag;
    const char* title; // the grid's copy, valid until the next layout
};

enum DriveOp : WPARAM {
    WK_CLICK = 1,       // a click on the cell
    WK_EDIT = 2,        // type text into the cell's editor and commit it
    WK_CHOOSE = 3,      // choose the entry whose text is text in the cell's drop-down
    WK_CLOSEEDITOR = 4, // end the open editor or drop-down as leaving it does
    WK_SELECT = 5,      // select the row as a click on it does
};

struct DriveRequest {
    int row;
    int column;
    const char* text;
};

} // namespace widgetkit
