// Driving and reading the port grid from tests and the host program: operator actions on a grid window
// and a stable text dump of what it shows. The plug-ins link none of this; it talks to the grid of the
// loaded widgetkit library through the grid's private messages.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace wktest {

// The window is a grid of the widgetkit class.
bool IsGrid(HWND hwnd);

// A click on a cell. It ends an open editor elsewhere (PTN_ENDEDIT), selects the row (LBN_SELCHANGE
// when the selection changes), and then by the cell's kind: opens the editor (PTC_EDIT, PTC_EDIT2:
// PTN_BEGINEDIT) or the drop-down (PTC_LIST: PTN_FILLLIST), flips a toggle and reports it, or reports
// the click (PTN_CELLCLICK); a toggle in state -1 does nothing. False when there is no such cell.
bool ClickCell(HWND grid, int row, int column);

// Types text into the cell's editor and commits it: the editor open on the cell (also one that
// PTM_EDITCELL opened on a read-only text cell) or the one a click on an editable cell opens. One
// PTN_EDITCHANGE with the text, cut to the editor's limit, then PTN_ENDEDIT. Answers the parent's
// PTN_ENDEDIT result (1 accepted, 0 refused), or -1 when no editor is or can be opened on the cell.
int EditCell(HWND grid, int row, int column, const std::string& text);

// Chooses the entry showing text in the cell's drop-down (open on the cell, else opened as a click does):
// the edit ends with PTN_ENDEDIT carrying the entry's text, then the drop-down's entries are reported.
// Answers the PTN_ENDEDIT result, or -1 when there is no drop-down or no such entry (it stays open).
int ChooseEntry(HWND grid, int row, int column, const std::string& text);

// Ends the open editor or drop-down as leaving it does: an editor with PTN_ENDEDIT and its text (answers
// the PTN_ENDEDIT result), a drop-down without a choice and so without PTN_ENDEDIT (answers 1). -1 when
// none was open.
int CloseEditor(HWND grid);

// Selects the row as a click on it does (an open editor ends first). False for no such row.
bool SelectRow(HWND grid, int row);

struct EditorState {
    HWND window; // the Edit or ComboBox child; NULL when no editor is open
    bool list;
    int row;
    int column;
    int maxLength;
};
EditorState OpenEditor(HWND grid);

// The grid as text, one item per line (two blanks of indent per level):
//   widgetkit id=<id> columns=<n> fixed=<n> header=<n> rows=<n> sel=<n>
//     column <c> "<title>" width=<w> flag=<f>
//     row <r> [selected] [cells=<n>]          (cells= only when it differs from the layout)
//       <c> <cell>
//     editor row=<r> column=<c> max=<n> "<text>"       or  dropdown row=<r> column=<c> sel=<n>
//       - "<entry text>"
// where <cell> is text|edit|edit2|list "<text>", image|button <picture>, toggle state=<s> <shown>
// [<value>|<second>] (<shown> is "inert" for state -1), "kind <k>" for unknown kinds, "missing" for a
// cell the row lacks, and a row without a record reads "row <r> no record". Pictures are their resource
// names ("#153"), "-" for none, "bitmap" for one not from a resource. Texts are quoted with C escapes.
std::string Dump(HWND grid);

// A text in double quotes with C escapes (\n \r \t \" \\, \xHH for other control and non-ASCII bytes): how the
// dump shows texts, and a word the host program's scripts read back as the same bytes.
std::string Quoted(std::string_view text);

} // namespace wktest
