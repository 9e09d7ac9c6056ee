#include "Grid.h"

#include <string.h>

#include <windows.h>

#include "cellview.h"

namespace widgetkit {

namespace {

// Child control ids of the grid's own editors.
const int kEditorId = 1;
const int kDropDownId = 2;

// Geometry in pixels: one text line, and the drop-down's open list.
const int kLineHeight = 14;
const int kDropDownHeight = 120;

// Bounded, NUL-ended copy into a PT_CELLEDIT text.
void copyEditText(char (&dst)[PT_EDITTEXTMAX + 1], const char* src, int limit) {
    if (limit < 0 || limit > PT_EDITTEXTMAX)
        limit = PT_EDITTEXTMAX;
    size_t n = src ? strnlen(src, static_cast<size_t>(limit)) : 0;
    memcpy(dst, src ? src : "", n);
    dst[n] = '\0';
}

int boundedIndex(WPARAM index) { return index > 0x7FFFFFFFu ? -1 : static_cast<int>(index); }

// The drop-down's tie to the grid's parent: every entry that leaves the combo box, by CB_DELETESTRING,
// CB_RESETCONTENT or the box's destruction, is reported there once with PTN_DELETELISTITEM.
const char kDropDownProp[] = "widgetkit.dropdown";

struct DropDownLink {
    WNDPROC comboProc;
    HWND parent;
    int id;
};

void reportEntries(const DropDownLink& link, const std::vector<LRESULT>& entries) {
    for (LRESULT data : entries) {
        if (data && data != CB_ERR)
            SendMessageA(link.parent, PTN_DELETELISTITEM, static_cast<WPARAM>(link.id), data);
    }
}

std::vector<LRESULT> entriesOf(HWND combo, WNDPROC proc, WPARAM first, WPARAM count) {
    std::vector<LRESULT> entries;
    for (WPARAM i = first; i < first + count; ++i)
        entries.push_back(CallWindowProcA(proc, combo, CB_GETITEMDATA, i, 0));
    return entries;
}

LRESULT CALLBACK dropDownProc(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam) {
    DropDownLink* link = static_cast<DropDownLink*>(GetPropA(combo, kDropDownProp));
    if (!link)
        return DefWindowProcA(combo, msg, wParam, lParam);
    WNDPROC proc = link->comboProc;
    switch (msg) {
    case CB_DELETESTRING: {
        LRESULT count = CallWindowProcA(proc, combo, CB_GETCOUNT, 0, 0);
        if (count < 0 || wParam >= static_cast<WPARAM>(count))
            break;
        // Out of the box first, then to the parent, which frees it.
        std::vector<LRESULT> entries = entriesOf(combo, proc, wParam, 1);
        LRESULT result = CallWindowProcA(proc, combo, msg, wParam, lParam);
        reportEntries(*link, entries);
        return result;
    }
    case CB_RESETCONTENT:
    case WM_DESTROY: {
        LRESULT count = CallWindowProcA(proc, combo, CB_GETCOUNT, 0, 0);
        std::vector<LRESULT> entries = entriesOf(combo, proc, 0, count > 0 ? static_cast<WPARAM>(count) : 0);
        LRESULT result = CallWindowProcA(proc, combo, msg, wParam, lParam);
        reportEntries(*link, entries);
        return result;
    }
    case WM_NCDESTROY:
        SetWindowLongA(combo, GWL_WNDPROC, reinterpret_cast<LONG>(proc));
        RemovePropA(combo, kDropDownProp);
        delete link;
        return CallWindowProcA(proc, combo, msg, wParam, lParam);
    }
    return CallWindowProcA(proc, combo, msg, wParam, lParam);
}

bool watchDropDown(HWND combo, HWND parent, int id) {
    DropDownLink* link = new DropDownLink{NULL, parent, id};
    if (!SetPropA(combo, kDropDownProp, link)) {
        delete link;
        return false;
    }
    link->comboProc = reinterpret_cast<WNDPROC>(
        SetWindowLongA(combo, GWL_WNDPROC, reinterpret_cast<LONG>(&dropDownProc)));
    if (!link->comboProc) {
        RemovePropA(combo, kDropDownProp);
        delete link;
        return false;
    }
    return true;
}

} // namespace

Grid::Busy::Busy(Grid& grid) : grid_(grid) { ++grid_.busy_; }

Grid::Busy::~Busy() {
    if (--grid_.busy_ == 0 && grid_.destroyed_)
        delete &grid_;
}

Grid::Grid(HWND hwnd) : hwnd_(hwnd) {}

void Grid::windowDestroyed() {
    // The parent empties the grid before it goes away; rows left now are not reported. An editor still
    // open is a child and already destroyed with the grid, its entries reported on the way.
    editor_ = Editor();
    destroyed_ = true;
    if (busy_ == 0)
        delete this;
}

LRESULT Grid::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    Busy busy(*this);
    switch (msg) {
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd_, NULL, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // painting fills the background itself
    case WM_LBUTTONDOWN:
        clickAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_COMMAND:
        editorCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WKM_DESTROYEDITOR: {
        HWND ended = reinterpret_cast<HWND>(wParam);
        if (ended != editor_.window && IsWindow(ended) && GetParent(ended) == hwnd_)
            DestroyWindow(ended);
        return 0;
    }

    case LB_ADDSTRING:
        return addRow();
    case LB_SETITEMDATA:
        return setRowData(wParam, lParam);
    case LB_GETITEMDATA:
        return rowData(wParam);
    case LB_DELETESTRING:
        return deleteRow(wParam);
    case LB_RESETCONTENT:
        return resetContent();
    case LB_GETCOUNT:
        return static_cast<LRESULT>(rows_.size());
    case LB_GETCURSEL:
        return selected_ < 0 ? LB_ERR : selected_;
    case LB_SETCURSEL:
        return setSelection(wParam);

    case PTM_SETCELLFONT:
        cellFont_ = reinterpret_cast<HFONT>(wParam);
        InvalidateRect(hwnd_, NULL, TRUE);
        return TRUE;
    case PTM_REDRAW:
        InvalidateRect(hwnd_, NULL, TRUE);
        UpdateWindow(hwnd_);
        return TRUE;
    case PTM_SETLAYOUT:
        return setLayout(reinterpret_cast<const PT_LAYOUT*>(lParam));
    case PTM_SETRECT:
        return setRect(reinterpret_cast<const RECT*>(lParam));
    case PTM_REDRAWCELL:
        invalidateCell(LOWORD(lParam), HIWORD(lParam));
        UpdateWindow(hwnd_);
        return TRUE;
    case PTM_EDITCELL:
        return editCellMessage(lParam);

    case WKM_GETINFO:
        if (!lParam)
            return FALSE;
        getInfo(reinterpret_cast<GridInfo*>(lParam));
        return TRUE;
    case WKM_GETCOLUMN: {
        ColumnInfo* info = reinterpret_cast<ColumnInfo*>(lParam);
        if (!info || wParam >= columns_.size())
            return FALSE;
        const Column& c = columns_[wParam];
        info->width = c.width;
        info->flag = c.flag;
        info->title = c.title.c_str();
        return TRUE;
    }
    case WKM_DRIVE:
        return drive(wParam, reinterpret_cast<const DriveRequest*>(lParam));
    }
    return DefWindowProcA(hwnd_, msg, wParam, lParam);
}

// ---- List-box messages ----

LRESULT Grid::addRow() {
    rows_.push_back(NULL);
    InvalidateRect(hwnd_, NULL, TRUE);
    return static_cast<LRESULT>(rows_.size() - 1);
}

LRESULT Grid::setRowData(WPARAM index, LPARAM row) {
    if (index >= rows_.size())
        return LB_ERR;
    rows_[index] = reinterpret_cast<PT_ROW*>(row);
    InvalidateRect(hwnd_, NULL, TRUE);
    return TRUE;
}

LRESULT Grid::rowData(WPARAM index) const {
    if (index >= rows_.size())
        return LB_ERR;
    return reinterpret_cast<LRESULT>(rows_[index]);
}

LRESULT Grid::deleteRow(WPARAM index) {
    if (index >= rows_.size())
        return LB_ERR;
    int i = static_cast<int>(index);
    PT_ROW* dropped = rows_[index];
    // An open editor or drop-down on the row ends (and is committed) while its row is still there.
    if (editor_.window && editor_.row == i) {
        endEdit();
        // The parent's PTN_ENDEDIT handler may have changed the rows: drop the same row or none.
        if (destroyed_ || index >= rows_.size() || rows_[index] != dropped)
            return LB_ERR;
    }
    rows_.erase(rows_.begin() + i);
    if (editor_.window && editor_.row > i)
        --editor_.row;
    if (selected_ == i)
        selected_ = -1;
    else if (selected_ > i)
        --selected_;
    InvalidateRect(hwnd_, NULL, TRUE);
    // The row is out of the list before the parent frees it, so nothing can reach it afterwards.
    if (dropped)
        notify(PTN_DELETEROW, dropped);
    return destroyed_ ? 0 : static_cast<LRESULT>(rows_.size());
}

LRESULT Grid::resetContent() {
    if (editor_.window) {
        endEdit();
        if (destroyed_)
            return LB_OKAY;
    }
    std::vector<PT_ROW*> dropped;
    dropped.swap(rows_);
    selected_ = -1;
    InvalidateRect(hwnd_, NULL, TRUE);
    HWND parent = GetParent(hwnd_);
    WPARAM id = static_cast<WPARAM>(controlId());
    // Every row reaches the parent before the message returns; rows with no record have nothing to free.
    for (PT_ROW* row : dropped) {
        if (row)
            SendMessageA(parent, PTN_DELETEROW, id, reinterpret_cast<LPARAM>(row));
    }
    return LB_OKAY;
}

LRESULT Grid::setSelection(WPARAM index) {
    // As a list box: -1 clears the selection and answers LB_ERR; no LBN_SELCHANGE for the parent's own
    // selection.
    int i = boundedIndex(index);
    if (i >= static_cast<int>(rows_.size()))
        return LB_ERR;
    if (selected_ >= 0)
        invalidateCell(selected_, -1);
    selected_ = i;
    if (i < 0)
        return LB_ERR;
    invalidateCell(i, -1);
    return i;
}

// ---- Grid messages ----

LRESULT Grid::setLayout(const PT_LAYOUT* layout) {
    if (!layout)
        return FALSE;
    if (editor_.window) {
        endEdit();
        if (destroyed_)
            return FALSE;
    }
    // The parent frees the layout as soon as this returns: keep copies of everything, titles included.
    int count = layout->columnCount > 0 ? layout->columnCount : 0;
    std::vector<Column> columns(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c) {
        Column& column = columns[static_cast<size_t>(c)];
        column.width = layout->columnWidths ? layout->columnWidths[c] : 0;
        column.flag = layout->columnFlags ? layout->columnFlags[c] : 0;
        const char* title = layout->columnTitles ? layout->columnTitles[c] : NULL;
        column.title = title ? title : "";
    }
    columns_.swap(columns);
    textColor_ = layout->textColor;
    memcpy(spacing_, layout->spacing, sizeof spacing_);
    fixedColumns_ = layout->fixedColumns;
    headerLines_ = layout->headerLines;
    backColor_ = layout->backColor;
    // Neither the column flags nor the words at bytes 44, 52 and 56 change the drawing; the flags are
    // kept for the dump only.
    InvalidateRect(hwnd_, NULL, TRUE);
    return TRUE;
}

LRESULT Grid::setRect(const RECT* rect) {
    if (!rect)
        return FALSE;
    // The RECT carries left, top, width and height.
    return MoveWindow(hwnd_, rect->left, rect->top, rect->right, rect->bottom, TRUE);
}

LRESULT Grid::editCellMessage(LPARAM position) {
    int row = LOWORD(position);
    int column = HIWORD(position);
    return openEditor(row, column, true) ? TRUE : FALSE;
}

// ---- Operator actions ----

bool Grid::clickCell(int row, int column) {
    // A click on the open editor's cell lands in the editor itself.
    if (editorIsOn(row, column))
        return true;
    if (editor_.window) {
        endEdit();
        if (destroyed_)
            return false;
    }
    if (!selectRow(row) || destroyed_)
        return false;
    if (!cellShown(row, column))
        return false;
    CellView cell = viewCell(rows_[static_cast<size_t>(row)], column);
    switch (cell.kind) {
    case PTC_EDIT:
    case PTC_EDIT2:
    case PTC_LIST:
        return openEditor(row, column, false);
    case PTC_TOGGLE: {
        if (cell.inert)
            return true;
        // The parent finds the state already flipped; it may write the old one back and redraw.
        PT_ROW* r = rows_[static_cast<size_t>(row)];
        r->cellStates[column] = cell.state == 1 ? 0 : 1;
        invalidateCell(row, column);
        break;
    }
    default:
        break;
    }
    PT_CELLINFO info;
    info.column = column;
    info.row = row;
    info.hwndList = NULL;
    notify(PTN_CELLCLICK, &info);
    return true;
}

bool Grid::selectRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return false;
    if (row == selected_)
        return true;
    setSelection(static_cast<WPARAM>(row));
    notifySelectionChange();
    return !destroyed_ && row < static_cast<int>(rows_.size());
}

void Grid::clickAt(int x, int y) {
    SetFocus(hwnd_); // an open editor loses the focus and ends first
    if (destroyed_ || y < headerHeight())
        return;
    int row = (y - headerHeight()) / rowHeight();
    int left = 0;
    for (size_t c = 0; c < columns_.size(); ++c) {
        int right = left + columns_[c].width;
        if (x >= left && x < right) {
            clickCell(row, static_cast<int>(c));
            return;
        }
        left = right;
    }
    selectRow(row);
}

LRESULT Grid::drive(WPARAM op, const DriveRequest* request) {
    if (!request)
        return -1;
    switch (op) {
    case WK_CLICK:
        return clickCell(request->row, request->column) ? TRUE : FALSE;
    case WK_EDIT:
        return editCell(request->row, request->column, request->text);
    case WK_CHOOSE:
        return chooseEntry(request->row, request->column, request->text);
    case WK_CLOSEEDITOR:
        return editor_.window ? endEdit() : -1;
    case WK_SELECT:
        if (editor_.window) {
            endEdit();
            if (destroyed_)
                return FALSE;
        }
        return selectRow(request->row) ? TRUE : FALSE;
    }
    return -1;
}

int Grid::editCell(int row, int column, const char* text) {
    // The operator types into the editor that is open on the cell, or opens it by clicking an editable
    // cell; a read-only text cell takes text only once the parent opened its editor (PTM_EDITCELL).
    if (!editorIsOn(row, column)) {
        if (!cellShown(row, column))
            return -1;
        int kind = viewCell(rows_[static_cast<size_t>(row)], column).kind;
        if (kind != PTC_EDIT && kind != PTC_EDIT2)
            return -1;
        if (!clickCell(row, column) || destroyed_ || !editorIsOn(row, column))
            return -1;
    }
    if (editor_.list)
        return -1;
    typeText(text);
    if (destroyed_ || !editorIsOn(row, column))
        return -1;
    return endEdit();
}

int Grid::chooseEntry(int row, int column, const char* text) {
    if (!editorIsOn(row, column)) {
        if (!cellShown(row, column) || viewCell(rows_[static_cast<size_t>(row)], column).kind != PTC_LIST)
            return -1;
        if (!clickCell(row, column) || destroyed_ || !editorIsOn(row, column))
            return -1;
    }
    if (!editor_.list)
        return -1;
    HWND combo = editor_.window;
    LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (entryText(combo, static_cast<int>(i)) == (text ? text : "")) {
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return endEdit(false, true);
        }
    }
    return -1; // no such entry: the drop-down stays open
}

// ---- Editors ----

bool Grid::editorIsOn(int row, int column) const {
    return editor_.window && editor_.row == row && editor_.column == column;
}

bool Grid::openEditor(int row, int column, bool byMessage) {
    if (editorIsOn(row, column))
        return true;
    if (!cellShown(row, column))
        return false;
    int kind = viewCell(rows_[static_cast<size_t>(row)], column).kind;
    // PTM_EDITCELL opens an editor on a read-only text cell as well; a click does not.
    bool text = kind == PTC_EDIT || kind == PTC_EDIT2 || (byMessage && kind == PTC_TEXT);
    if (!text && kind != PTC_LIST)
        return false;
    if (editor_.window) {
        endEdit();
        if (destroyed_ || !cellShown(row, column))
            return false;
    }
    return text ? openTextEditor(row, column) : openDropDown(row, column);
}

bool Grid::openTextEditor(int row, int column) {
    const PT_ROW* record = rows_[static_cast<size_t>(row)];
    PT_CELLINFO info;
    info.column = column;
    info.row = row;
    info.maxTextLength = PT_EDITTEXTMAX;
    notify(PTN_BEGINEDIT, &info);
    // The parent may have changed the grid meanwhile; open only on the same row record.
    if (destroyed_ || editor_.window || !cellShown(row, column) || rows_[static_cast<size_t>(row)] != record)
        return false;
    int limit = info.maxTextLength;
    if (limit <= 0 || limit > PT_EDITTEXTMAX)
        limit = PT_EDITTEXTMAX; // no limit beyond what a PT_CELLEDIT carries
    char initial[PT_EDITTEXTMAX + 1];
    copyEditText(initial, viewCell(record, column).text, limit);

    RECT r = cellRect(row, column);
    settingText_ = true;
    HWND edit = CreateWindowExA(0, WC_EDITA, initial, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r.left,
                                r.top, r.right - r.left, r.bottom - r.top, hwnd_,
                                reinterpret_cast<HMENU>(kEditorId), NULL, NULL);
    settingText_ = false;
    if (!edit)
        return false;
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(cellFont_), 0);
    SendMessageA(edit, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    editor_.window = edit;
    editor_.list = false;
    editor_.row = row;
    editor_.column = column;
    editor_.maxLength = limit;
    SetFocus(edit);
    return !destroyed_ && editor_.window == edit;
}

bool Grid::openDropDown(int row, int column) {
    RECT r = cellRect(row, column);
    HWND combo = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                                 r.left, r.top, r.right - r.left, kDropDownHeight, hwnd_,
                                 reinterpret_cast<HMENU>(kDropDownId), NULL, NULL);
    if (!combo)
        return false;
    if (!watchDropDown(combo, GetParent(hwnd_), controlId())) {
        DestroyWindow(combo);
        return false;
    }
    SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(cellFont_), 0);
    editor_.window = combo;
    editor_.list = true;
    editor_.row = row;
    editor_.column = column;
    editor_.maxLength = PT_EDITTEXTMAX;

    PT_CELLINFO info;
    info.column = column;
    info.row = row;
    info.hwndList = combo;
    filling_ = combo;
    notify(PTN_FILLLIST, &info);
    filling_ = NULL;
    if (destroyed_ || editor_.window != combo)
        return false;
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    SetFocus(combo);
    return !destroyed_ && editor_.window == combo;
}

int Grid::endEdit(bool fromEditor, bool chosen) {
    if (!editor_.window)
        return -1;
    // Detached first: whatever the parent does during PTN_ENDEDIT (message boxes taking the focus, new
    // editors, dropped rows) cannot end this edit a second time.
    Editor e = editor_;
    editor_ = Editor();

    // The entry a drop-down opens on is preselected, not chosen: leaving the list changes nothing.
    LRESULT result = 1;
    if (!e.list || chosen) {
        PT_CELLEDIT edit;
        memset(&edit, 0, sizeof edit);
        edit.column = e.column;
        edit.row = e.row;
        edit.hwndEditor = e.window;
        if (e.list) {
            LRESULT sel = SendMessageA(e.window, CB_GETCURSEL, 0, 0);
            if (sel != CB_ERR)
                copyEditText(edit.text, entryText(e.window, static_cast<int>(sel)).c_str(), PT_EDITTEXTMAX);
        } else {
            char text[PT_EDITTEXTMAX + 1];
            GetWindowTextA(e.window, text, sizeof text);
            copyEditText(edit.text, text, e.maxLength);
        }
        // The editor stays alive while the parent reads it (bridgeconf asks the drop-down for CB_GETCURSEL).
        result = notify(PTN_ENDEDIT, &edit);
    }
    // The drop-down's entries go back to the parent (PTN_DELETELISTITEM) before the edit's end returns.
    if (e.list && IsWindow(e.window))
        SendMessageA(e.window, CB_RESETCONTENT, 0, 0);
    if (fromEditor && !destroyed_) {
        // A window must not be destroyed inside its own notification: hide it now, destroy it next.
        ShowWindow(e.window, SW_HIDE);
        PostMessageA(hwnd_, WKM_DESTROYEDITOR, reinterpret_cast<WPARAM>(e.window), 0);
    } else if (IsWindow(e.window)) {
        DestroyWindow(e.window);
    }
    if (!destroyed_)
        invalidateCell(e.row, e.column);
    return result ? 1 : 0;
}

void Grid::editorCommand(HWND from, int code) {
    if (!from || from != editor_.window || from == filling_)
        return;
    if (!editor_.list) {
        if (code == EN_CHANGE && !settingText_) {
            PT_CELLEDIT edit;
            memset(&edit, 0, sizeof edit);
            edit.column = editor_.column;
            edit.row = editor_.row;
            edit.hwndEditor = editor_.window;
            char text[PT_EDITTEXTMAX + 1];
            GetWindowTextA(editor_.window, text, sizeof text);
            copyEditText(edit.text, text, editor_.maxLength);
            notify(PTN_EDITCHANGE, &edit);
        } else if (code == EN_KILLFOCUS) {
            endEdit(true);
        }
        return;
    }
    // The operator's choice in the list ends the edit with it; closing the list unchosen (Escape) or
    // leaving it ends the edit without a change.
    if (code == CBN_SELENDOK)
        endEdit(true, true);
    else if (code == CBN_SELENDCANCEL || code == CBN_KILLFOCUS)
        endEdit(true);
}

void Grid::typeText(const char* text) {
    // What the operator can type: no more than the editor's limit.
    char typed[PT_EDITTEXTMAX + 1];
    copyEditText(typed, text, editor_.maxLength);
    HWND edit = editor_.window;
    settingText_ = true;
    SetWindowTextA(edit, typed);
    settingText_ = false;
    // One change notice for the typed text, whether or not the Edit control reports WM_SETTEXT.
    editorCommand(edit, EN_CHANGE);
}

// ---- Parent ----

LRESULT Grid::notify(UINT code, void* record) {
    return SendMessageA(GetParent(hwnd_), code, static_cast<WPARAM>(controlId()), reinterpret_cast<LPARAM>(record));
}

void Grid::notifySelectionChange() {
    SendMessageA(GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(controlId(), LBN_SELCHANGE), reinterpret_cast<LPARAM>(hwnd_));
}

int Grid::controlId() const { return GetDlgCtrlID(hwnd_); }

const PT_ROW* Grid::row(int index) const {
    if (index < 0 || index >= static_cast<int>(rows_.size()))
        return NULL;
    return rows_[static_cast<size_t>(index)];
}

bool Grid::cellShown(int index, int column) const {
    return column >= 0 && column < static_cast<int>(columns_.size()) && viewCell(row(index), column).present;
}

// ---- Painting ----

int Grid::headerHeight() const { return kLineHeight * (headerLines_ > 1 ? headerLines_ : 1) + spacing_[1] + spacing_[3]; }

int Grid::rowHeight() const { return kLineHeight + spacing_[1] + spacing_[3]; }

RECT Grid::cellRect(int row, int column) const {
    RECT r = {0, 0, 0, 0};
    int left = 0;
    int count = static_cast<int>(columns_.size());
    for (int c = 0; c < count && c < column; ++c)
        left += columns_[static_cast<size_t>(c)].width;
    r.top = headerHeight() + row * rowHeight();
    r.bottom = r.top + rowHeight();
    if (column < 0) { // the whole row
        r.left = 0;
        for (const Column& c : columns_)
            r.right += c.width;
        return r;
    }
    r.left = left;
    r.right = left + (column < count ? columns_[static_cast<size_t>(column)].width : 0);
    return r;
}

void Grid::invalidateCell(int row, int column) {
    RECT r = cellRect(row, column);
    InvalidateRect(hwnd_, &r, TRUE);
}

void Grid::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    if (!dc)
        return;
    RECT client;
    GetClientRect(hwnd_, &client);
    HBRUSH back = CreateSolidBrush(backColor_);
    FillRect(dc, &client, back);
    DeleteObject(back);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColor_);

    // Titles: "\n" starts a further line, shown as far as the header has lines.
    HGDIOBJ oldFont = SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    int lines = headerLines_ > 1 ? headerLines_ : 1;
    for (size_t c = 0; c < columns_.size(); ++c) {
        RECT cell = cellRect(0, static_cast<int>(c));
        const std::string& title = columns_[c].title;
        size_t start = 0;
        for (int line = 0; line < lines && start <= title.size(); ++line) {
            size_t end = title.find('\n', start);
            if (end == std::string::npos)
                end = title.size();
            TextOutA(dc, cell.left + spacing_[0], spacing_[1] + line * kLineHeight, title.c_str() + start,
                     static_cast<int>(end - start));
            start = end + 1;
        }
    }

    SelectObject(dc, cellFont_ ? static_cast<HGDIOBJ>(cellFont_) : GetStockObject(DEFAULT_GUI_FONT));
    HDC pictures = CreateCompatibleDC(dc);
    for (size_t r = 0; r < rows_.size(); ++r) {
        int index = static_cast<int>(r);
        if (index == selected_) {
            RECT whole = cellRect(index, -1);
            FillRect(dc, &whole, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        for (size_t c = 0; c < columns_.size(); ++c) {
            CellView cell = viewCell(rows_[r], static_cast<int>(c));
            RECT box = cellRect(index, static_cast<int>(c));
            if (cell.text) {
                TextOutA(dc, box.left + spacing_[0], box.top + spacing_[1], cell.text,
                         static_cast<int>(strlen(cell.text)));
            } else if (cell.picture && pictures) {
                BITMAP bm;
                memset(&bm, 0, sizeof bm);
                GetObjectA(cell.picture, sizeof bm, &bm);
                HGDIOBJ old = SelectObject(pictures, cell.picture);
                BitBlt(dc, box.left + spacing_[0], box.top + spacing_[1], bm.bmWidth, bm.bmHeight, pictures, 0, 0,
                       SRCCOPY);
                SelectObject(pictures, old);
            }
        }
    }
    if (pictures)
        DeleteDC(pictures);
    SelectObject(dc, oldFont);
    EndPaint(hwnd_, &ps);
}

void Grid::getInfo(GridInfo* info) const {
    info->columnCount = static_cast<int>(columns_.size());
    info->fixedColumns = fixedColumns_;
    info->headerLines = headerLines_;
    info->editor = editor_.window;
    info->editorIsList = editor_.list ? TRUE : FALSE;
    info->editorRow = editor_.row;
    info->editorColumn = editor_.column;
    info->editorMaxLength = editor_.maxLength;
}

} // namespace widgetkit
