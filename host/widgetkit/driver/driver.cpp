/*
 * Carries out operator actions on a grid window and renders its contents as text, using nothing
 * but window messages. Each action passes through drive, which checks the window class and sends
 * one WKM_DRIVE message that Grid::drive carries out before the send returns. OpenEditor and Dump
 * change nothing: they query the grid through WKM_GETINFO, and Dump adds list-box messages and
 * reads the row records in place. That works only inside the grid's own process, since raw
 * pointers cross in both directions.
 */
#include <widgetkit/driver.h>

#include <stdio.h>

#include <win32_test.h>

#include <hostapi/ptgrid.h>

#include "cellview.h"
#include "protocol.h"

namespace wktest {

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        // Unsigned, so that byte 0xE4 prints as \xe4; a sign-extended char would format as
        // ffffffe4 and overrun the two digits.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                char hex[8];
                snprintf(hex, sizeof hex, "\\x%02x", c);
                out += hex;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

namespace {

using widgetkit::ColumnInfo;
using widgetkit::DriveRequest;
using widgetkit::GridInfo;

// The class check comes first because a private message number can mean something else to another
// window class. The request may live on the stack because SendMessageA returns only after the grid
// has handled it. A result of -1 covers both a window that is no grid and an action that could not
// start.
LRESULT drive(HWND grid, WPARAM op, int row, int column, const char* text) {
    if (!IsGrid(grid))
        return -1;
    DriveRequest request = {row, column, text};
    return SendMessageA(grid, widgetkit::WKM_DRIVE, op, reinterpret_cast<LPARAM>(&request));
}

std::string quoted(const char* text) { return Quoted(text ? text : ""); }

std::string pictureName(HBITMAP bitmap) {
    if (!bitmap)
        return "-";
    std::string name = win32test::ResourceNameOf(bitmap);
    return name.empty() ? "bitmap" : name;
}

// NULL marks a kind that holds no text; cellLine relies on it to fall through to the picture
// kinds.
const char* textKindName(int kind) {
    switch (kind) {
    case PTC_TEXT: return "text";
    case PTC_EDIT: return "edit";
    case PTC_EDIT2: return "edit2";
    case PTC_LIST: return "list";
    }
    return NULL;
}

std::string cellLine(const PT_ROW* row, int column) {
    widgetkit::CellView cell = widgetkit::viewCell(row, column);
    if (!cell.present)
        return "missing";
    if (const char* name = textKindName(cell.kind))
        return std::string(name) + " " + quoted(cell.text);
    switch (cell.kind) {
    case PTC_IMAGE: return "image " + pictureName(cell.value);
    case PTC_BUTTON: return "button " + pictureName(cell.value);
    case PTC_TOGGLE:
        // An inert toggle still lists both its pictures, for example "toggle state=-1 inert
        // [#153|#154]".
        return "toggle state=" + std::to_string(cell.state) + " " + (cell.inert ? "inert" : pictureName(cell.picture)) +
               " [" + pictureName(cell.value) + "|" + pictureName(cell.altValue) + "]";
    }
    return "kind " + std::to_string(cell.kind);
}

} // namespace

bool IsGrid(HWND hwnd) {
    char name[32];
    return IsWindow(hwnd) && GetClassNameA(hwnd, name, sizeof name) > 0 && lstrcmpiA(name, PT_GRIDCLASS) == 0;
}

// Comparing with > 0 folds the -1 for "no grid" and the 0 for "no such cell" into false.
bool ClickCell(HWND grid, int row, int column) { return drive(grid, widgetkit::WK_CLICK, row, column, NULL) > 0; }

int EditCell(HWND grid, int row, int column, const std::string& text) {
    return static_cast<int>(drive(grid, widgetkit::WK_EDIT, row, column, text.c_str()));
}

// Grid::chooseEntry takes the first entry whose whole text matches, so a later duplicate cannot be
// reached by text.
int ChooseEntry(HWND grid, int row, int column, const std::string& text) {
    return static_cast<int>(drive(grid, widgetkit::WK_CHOOSE, row, column, text.c_str()));
}

int CloseEditor(HWND grid) { return static_cast<int>(drive(grid, widgetkit::WK_CLOSEEDITOR, -1, -1, NULL)); }

bool SelectRow(HWND grid, int row) { return drive(grid, widgetkit::WK_SELECT, row, -1, NULL) > 0; }

EditorState OpenEditor(HWND grid) {
    EditorState state = {NULL, false, -1, -1, 0};
    GridInfo info;
    // The order matters: info is uninitialised until WKM_GETINFO answers TRUE, so its editor field
    // may be read only after that.
    if (!IsGrid(grid) || !SendMessageA(grid, widgetkit::WKM_GETINFO, 0, reinterpret_cast<LPARAM>(&info)) ||
        !info.editor)
        return state;
    state.window = info.editor;
    state.list = info.editorIsList != FALSE;
    state.row = info.editorRow;
    state.column = info.editorColumn;
    state.maxLength = info.editorMaxLength;
    return state;
}

std::string Dump(HWND grid) {
    GridInfo info;
    if (!IsGrid(grid) || !SendMessageA(grid, widgetkit::WKM_GETINFO, 0, reinterpret_cast<LPARAM>(&info)))
        return "";
    int rows = static_cast<int>(SendMessageA(grid, LB_GETCOUNT, 0, 0));
    // Without a selection this is LB_ERR (-1), which prints as sel=-1 and matches no row below.
    int sel = static_cast<int>(SendMessageA(grid, LB_GETCURSEL, 0, 0));
    std::string out = "widgetkit id=" + std::to_string(GetDlgCtrlID(grid)) + " columns=" +
                      std::to_string(info.columnCount) + " fixed=" + std::to_string(info.fixedColumns) +
                      " header=" + std::to_string(info.headerLines) + " rows=" + std::to_string(rows) +
                      " sel=" + std::to_string(sel) + "\n";
    for (int c = 0; c < info.columnCount; ++c) {
        ColumnInfo column;
        // The title points into the grid's own column storage and is valid only until the layout
        // changes, so it is copied into the output before the next message.
        if (!SendMessageA(grid, widgetkit::WKM_GETCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column)))
            break;
        out += "  column " + std::to_string(c) + " " + quoted(column.title) + " width=" + std::to_string(column.width) +
               " flag=" + std::to_string(column.flag) + "\n";
    }
    for (int r = 0; r < rows; ++r) {
        const PT_ROW* row = reinterpret_cast<const PT_ROW*>(SendMessageA(grid, LB_GETITEMDATA, static_cast<WPARAM>(r), 0));
        out += "  row " + std::to_string(r);
        // A row has no record between LB_ADDSTRING and LB_SETITEMDATA.
        if (!row) {
            out += " no record\n";
            continue;
        }
        if (r == sel)
            out += " selected";
        // The loop below follows the layout, not the record: 3 cells under 4 columns give
        // "cells=3" and a last cell "missing", while with 5 cells the count is the only sign of
        // the extra one.
        if (row->columnCount != info.columnCount)
            out += " cells=" + std::to_string(row->columnCount);
        out += "\n";
        for (int c = 0; c < info.columnCount; ++c)
            out += "    " + std::to_string(c) + " " + cellLine(row, c) + "\n";
    }
    if (info.editor && !info.editorIsList) {
        char text[PT_EDITTEXTMAX + 1];
        GetWindowTextA(info.editor, text, sizeof text);
        out += "  editor row=" + std::to_string(info.editorRow) + " column=" + std::to_string(info.editorColumn) +
               " max=" + std::to_string(info.editorMaxLength) + " " + quoted(text) + "\n";
    } else if (info.editor) {
        int count = static_cast<int>(SendMessageA(info.editor, CB_GETCOUNT, 0, 0));
        out += "  dropdown row=" + std::to_string(info.editorRow) + " column=" + std::to_string(info.editorColumn) +
               " sel=" + std::to_string(SendMessageA(info.editor, CB_GETCURSEL, 0, 0)) + "\n";
        // Grid::chooseEntry compares against entryText too, so an entry's text before quoting is
        // what ChooseEntry accepts. A failed count of -1 lists nothing.
        for (int i = 0; i < count; ++i)
            out += "    - " + quoted(widgetkit::entryText(info.editor, i).c_str()) + "\n";
    }
    return out;
}

} // namespace wktest
