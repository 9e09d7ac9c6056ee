// Helpers the grid's parents share to build layouts, rows and drop-down entries of the port grid.
//
// Every block here comes from the ordinary heap through ptAlloc and goes back through ptFree, so a row
// built with these helpers is released in one call (ptFreeRow) from the parent's PTN_DELETEROW handler,
// and a drop-down entry (ptFreeListItem) from its PTN_DELETELISTITEM handler. Functions that take a row
// or an entry accept NULL and half-built records (arrays not yet allocated, NULL cells).
#pragma once

#include <stddef.h>

#include <windows.h>

#include <hostapi/ptgrid.h>

// Zero-filled block from the ordinary heap, NULL when out of memory; ptFree(NULL) does nothing.
void* ptAlloc(size_t bytes);
void ptFree(void* block);

// Heap copy of text (NULL reads as ""); NULL when out of memory.
char* ptStrDup(const char* text);

// --- Layouts ------------------------------------------------------------------------------------------

// A layout of columnCount columns (widths and flags 0, no titles) with the words every parent passes:
// the system's window-text and button-face colours, the four spacing values, and 0, 1, -1 at bytes 44,
// 52 and 56. NULL when out of memory or columnCount is negative.
PT_LAYOUT* ptNewLayout(int columnCount, int spacing, int fixedColumns, int headerLines);

// Sets one column; the layout keeps a heap copy of the title. FALSE for a column out of range or when
// out of memory (the column's old title is kept then).
BOOL ptSetColumn(PT_LAYOUT* layout, int column, const char* title, int width, int flag);

// Frees the titles, the three arrays and the record.
void ptFreeLayout(PT_LAYOUT* layout);

// The set-up order of both parents: PTM_SETLAYOUT, free the layout, PTM_SETCELLFONT with cellFont,
// WM_SETFONT with gridFont. The layout is freed in every case. Returns the result of PTM_SETLAYOUT.
LRESULT ptSetupGrid(HWND grid, PT_LAYOUT* layout, HFONT cellFont, HFONT gridFont);

// --- Rows ---------------------------------------------------------------------------------------------

// A zero-filled row of columnCount cells (every cell PTC_TEXT with no value, state 0) holding rowData,
// which the row owns from then on. NULL when out of memory; rowData stays the caller's then.
PT_ROW* ptNewRow(int columnCount, void* rowData);

// The release of a dropped row: rowData, cellKinds, every non-NULL value and the value array, extra,
// every non-NULL second picture and that array, cellStates, and the record.
void ptFreeRow(PT_ROW* row);

// Frees every value and second picture of the row and sets them NULL (before a row is filled again).
void ptReleaseCellValues(PT_ROW* row);

// A text cell (PTC_TEXT, PTC_EDIT, PTC_EDIT2 or PTC_LIST) holding a heap copy of text. The cell's old
// value and second picture are freed. FALSE for another kind, a column out of range, or no memory (the
// cell is unchanged then).
BOOL ptSetCellText(PT_ROW* row, int column, int kind, const char* text);

// A picture cell (PTC_IMAGE or PTC_BUTTON) holding a 4-byte block with bitmap; as ptSetCellText.
BOOL ptSetCellPicture(PT_ROW* row, int column, int kind, HBITMAP bitmap);

// A two-state cell: state 0 shows picture, state 1 altPicture, -1 makes it inert; as ptSetCellText.
BOOL ptSetCellToggle(PT_ROW* row, int column, HBITMAP picture, HBITMAP altPicture, int state);

// The cell's kind, or -1 when the row has no such cell.
int ptCellKind(const PT_ROW* row, int column);

// The text of a text cell, NULL for other kinds, missing cells or no value.
const char* ptCellText(const PT_ROW* row, int column);

// The picture of a picture or two-state cell (alt: the second picture), NULL when there is none.
HBITMAP ptCellPicture(const PT_ROW* row, int column, BOOL alt);

// The state of a two-state cell, -1 for other kinds or missing cells.
int ptCellState(const PT_ROW* row, int column);

// Appends the row to the grid (LB_ADDSTRING, LB_SETITEMDATA). Returns its index, or LB_ERR when the
// grid took no row; the row stays the caller's then.
int ptAddRow(HWND grid, PT_ROW* row);

// The row record at index, NULL when the grid has none there.
PT_ROW* ptGetRow(HWND grid, int index);

// --- Drop-down entries --------------------------------------------------------------------------------

// An entry {NULL, heap copy of text, 0}; NULL when out of memory.
PT_LISTITEM* ptNewListItem(const char* text);

// Frees the entry's extra block, its text and the record.
void ptFreeListItem(PT_LISTITEM* item);

// Adds the entry to a drop-down's combo box as the parents do (CB_ADDSTRING with no text, then
// CB_SETITEMDATA). Returns its index, or CB_ERR when the combo box took none; the entry stays the
// caller's then.
int ptAddListEntry(HWND combo, PT_LISTITEM* item);
