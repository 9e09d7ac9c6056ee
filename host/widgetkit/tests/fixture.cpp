/*
 * Creates a grid inside a parent window and records, as lines of text, what the grid tells that
 * parent. Messages reach the static window procedure, which finds its Parent through the window's
 * user data and passes them to handle. There each grid notification becomes a log line, and then
 * the row, list item or edit it carries is freed, filled or stored. Tests steer the replies
 * through public fields, which are read when a notification arrives, so they can change between
 * two messages. The widgetkit library has to be loaded before a Parent is constructed, because
 * loading it registers the grid's window class.
 */
#include "fixture.h"

#include <win32_test.h>

namespace wkfixture {

namespace {

// The first number of a bitmap entry is the id that Bitmaps::get passes to LoadBitmapA, so a test
// needing another picture needs an entry here first.
const win32::ResourceTables kResources = {
    /* dialogs */ {},
    /* strings */ {},
    /* bitmaps */
    {{1, 16, 16}, {2, 16, 16}, {3, 16, 16}, {4, 16, 16}, {5, 16, 16}, {6, 16, 16}, {7, 16, 16}, {8, 16, 16},
     {9, 16, 16}, {153, 16, 16}, {154, 16, 16}, {155, 16, 16}, {156, 16, 16}, {157, 16, 16}, {158, 16, 16},
     {166, 16, 12}},
    /* icons */ {},
    /* cursors */ {},
};
WIN32_MODULE_RESOURCES(kResources);

const char kParentClass[] = "wktest.parent";

// A class name can be registered only once, so a second Parent in the same process finds the class
// already there and reuses it with the procedure given the first time.
void registerParentClass(WNDPROC proc) {
    WNDCLASSA wc;
    if (GetClassInfoA(NULL, kParentClass, &wc))
        return;
    // The structure is uninitialised stack memory until here; zeroing it leaves every field not
    // set below as none.
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = proc;
    wc.lpszClassName = kParentClass;
    RegisterClassA(&wc);
}

// The column comes first: position(1, 0) gives "1,0", the second cell of the first row.
std::string position(int column, int row) { return std::to_string(column) + "," + std::to_string(row); }

// Reads rowData as the int stored by addRow. A missing row and a row built with NULL rowData both
// give "#none".
std::string keyOf(const PT_ROW* row) {
    return row && row->rowData ? "#" + std::to_string(*static_cast<const int*>(row->rowData)) : "#none";
}

} // namespace

Cell text(const std::string& t, int kind) { return Cell{kind, t, NULL, NULL, 0}; }
Cell picture(HBITMAP bitmap, int kind) { return Cell{kind, "", bitmap, NULL, 0}; }
Cell toggle(HBITMAP value, HBITMAP second, int state) { return Cell{PTC_TOGGLE, "", value, second, state}; }

std::string quote(const std::string& text) { return "\"" + text + "\""; }

Library::Library() : module_(LoadLibraryA("widgetkit.dll")) {
    EXPECT_NE(module_, nullptr) << "widgetkit.dll beside the test program";
}

Library::~Library() {
    if (module_)
        FreeLibrary(module_);
}

Parent::Parent() : window_(NULL), grid_(NULL) {
    registerParentClass(&Parent::proc);
    window_ = CreateWindowExA(0, kParentClass, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, NULL,
                              NULL, NULL, this);
    // Attached before the grid is created, so whatever the grid sends during its own creation
    // already reaches handle.
    SetWindowLongA(window_, GWL_USERDATA, reinterpret_cast<LONG>(this));
    // For a child window the menu argument is its control id, the value handle later compares with
    // wParam.
    grid_ = CreateWindowExA(0, PT_GRIDCLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x4000, 10, 10, 600, 400,
                            window_, reinterpret_cast<HMENU>(kGridId), NULL, NULL);
    EXPECT_NE(grid_, nullptr);
}

Parent::~Parent() {
    // As the parents do before their window goes away: every row reaches PTN_DELETEROW.
    if (IsWindow(grid_))
        SendMessageA(grid_, LB_RESETCONTENT, 0, 0);
    // This takes the child grid with it. The log and the other members outlive this body, so
    // messages sent during destruction still find a usable object.
    DestroyWindow(window_);
}

// Every column gets width 40 and flag 1. The layout is given up to ptSetupGrid, which frees it, so
// it must not be touched afterwards.
void Parent::setLayout(const std::vector<std::string>& titles, int headerLines, int fixedColumns) {
    PT_LAYOUT* layout = ptNewLayout(static_cast<int>(titles.size()), 4, fixedColumns, headerLines);
    ASSERT_NE(layout, nullptr);
    for (size_t c = 0; c < titles.size(); ++c)
        ptSetColumn(layout, static_cast<int>(c), titles[c].c_str(), 40, 1);
    EXPECT_EQ(ptSetupGrid(grid_, layout, NULL, NULL), TRUE);
}

// The key travels in rowData, which lets the log name a row even after deletions have shifted its
// index.
int Parent::addRow(int key, const std::vector<Cell>& cells) {
    int* rowData = static_cast<int*>(ptAlloc(sizeof(int)));
    *rowData = key;
    PT_ROW* row = ptNewRow(static_cast<int>(cells.size()), rowData);
    for (size_t c = 0; c < cells.size(); ++c) {
        const Cell& cell = cells[c];
        int column = static_cast<int>(c);
        // Toggles carry two pictures and a state, images and buttons one picture; any other kind
        // is stored as text.
        if (cell.kind == PTC_TOGGLE)
            ptSetCellToggle(row, column, cell.picture, cell.altPicture, cell.state);
        else if (cell.kind == PTC_IMAGE || cell.kind == PTC_BUTTON)
            ptSetCellPicture(row, column, cell.kind, cell.picture);
        else
            ptSetCellText(row, column, cell.kind, cell.text.c_str());
    }
    int index = ptAddRow(grid_, row);
    EXPECT_GE(index, 0);
    return index;
}

PT_ROW* Parent::row(int index) const { return ptGetRow(grid_, index); }

LRESULT CALLBACK Parent::proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Parent* parent = reinterpret_cast<Parent*>(GetWindowLongA(hwnd, GWL_USERDATA));
    // Messages sent while CreateWindowExA is still running arrive before the user data is set and
    // get default handling.
    if (!parent)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    return parent->handle(msg, wParam, lParam);
}

// Gives lines such as: EDITCHANGE 1,0 "ab" live. A combo box editor adds its selected index, with
// sel=-1 when nothing is selected.
std::string Parent::editLine(const char* name, const PT_CELLEDIT& edit) const {
    // The editor must be alive and the grid's while the notification runs.
    bool live = IsWindow(edit.hwndEditor) && GetParent(edit.hwndEditor) == grid_;
    std::string line = std::string(name) + " " + position(edit.column, edit.row) + " " + quote(edit.text) +
                       (live ? " live" : " dead");
    if (live && win32test::ClassName(edit.hwndEditor) == "ComboBox")
        line += " sel=" + std::to_string(SendMessageA(edit.hwndEditor, CB_GETCURSEL, 0, 0));
    return line;
}

LRESULT Parent::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && reinterpret_cast<HWND>(lParam) == grid_) {
        log.push_back("COMMAND " + std::to_string(LOWORD(wParam)) + " code=" + std::to_string(HIWORD(wParam)));
        return 0;
    }
    // Messages inside this range but without a case below also end in default handling, after the
    // id check.
    if (msg < PTN_DELETEROW || msg > PTM_EDITCELL)
        return DefWindowProcA(window_, msg, wParam, lParam);
    // Every parent handler first compares the id with its grid's.
    if (wParam != static_cast<WPARAM>(kGridId))
        return 1;
    switch (msg) {
    case PTN_DELETEROW: {
        PT_ROW* row = reinterpret_cast<PT_ROW*>(lParam);
        // The key is read through the row, so the line has to be built before ptFreeRow.
        log.push_back("DELETEROW " + keyOf(row));
        ptFreeRow(row);
        return 1;
    }
    case PTN_DELETELISTITEM: {
        PT_LISTITEM* item = reinterpret_cast<PT_LISTITEM*>(lParam);
        log.push_back("DELETELISTITEM " + quote(item->text));
        ptFreeListItem(item);
        return 1;
    }
    case PTN_FILLLIST: {
        PT_CELLINFO* info = reinterpret_cast<PT_CELLINFO*>(lParam);
        bool combo = IsWindow(info->hwndList) && win32test::ClassName(info->hwndList) == "ComboBox";
        log.push_back("FILLLIST " + position(info->column, info->row) + (combo ? " combo" : " no combo"));
        // Emptied first, so filling the same list again does not append to the old entries.
        SendMessageA(info->hwndList, CB_RESETCONTENT, 0, 0);
        for (const std::string& entry : fill)
            ptAddListEntry(info->hwndList, ptNewListItem(entry.c_str()));
        SendMessageA(info->hwndList, CB_SETCURSEL, static_cast<WPARAM>(fillSelection), 0);
        return 1;
    }
    case PTN_BEGINEDIT: {
        PT_CELLINFO* info = reinterpret_cast<PT_CELLINFO*>(lParam);
        // Logs the limit the grid proposed, before maxLength may overwrite it.
        log.push_back("BEGINEDIT " + position(info->column, info->row) + " max=" + std::to_string(info->maxTextLength));
        if (maxLength != -1)
            info->maxTextLength = maxLength;
        return 1;
    }
    case PTN_EDITCHANGE:
        log.push_back(editLine("EDITCHANGE", *reinterpret_cast<PT_CELLEDIT*>(lParam)));
        return 1;
    case PTN_ENDEDIT: {
        PT_CELLEDIT* edit = reinterpret_cast<PT_CELLEDIT*>(lParam);
        log.push_back(editLine("ENDEDIT", *edit));
        // Runs before endEditResult is read, so the callback can still decide this very edit. The
        // row is looked up only afterwards, in case the callback removed it.
        if (onEndEdit)
            onEndEdit(*edit);
        if (endEditResult) {
            // As the parents do: a heap copy of the text becomes the cell's value.
            PT_ROW* row = ptGetRow(grid_, edit->row);
            if (row)
                ptSetCellText(row, edit->column, ptCellKind(row, edit->column), edit->text);
        }
        return endEditResult;
    }
    case PTN_CELLCLICK: {
        PT_CELLINFO* info = reinterpret_cast<PT_CELLINFO*>(lParam);
        PT_ROW* row = ptGetRow(grid_, info->row);
        std::string line = "CELLCLICK " + position(info->column, info->row);
        if (ptCellKind(row, info->column) == PTC_TOGGLE)
            line += " state=" + std::to_string(ptCellState(row, info->column));
        log.push_back(line);
        // The line is already logged, so notifications caused by the callback appear after the
        // click.
        if (onClick)
            onClick(*info);
        return 1;
    }
    }
    return DefWindowProcA(window_, msg, wParam, lParam);
}

// GridTest declares its Bitmaps before its Parent, so the grid and its rows are gone before these
// handles are deleted.
Bitmaps::~Bitmaps() {
    for (const auto& entry : loaded_)
        DeleteObject(entry.second);
}

// Asking twice for an id gives the same handle, which lets tests compare a cell's picture with
// bitmap(id).
HBITMAP Bitmaps::get(int id) {
    for (const auto& entry : loaded_)
        if (entry.first == id)
            return entry.second;
    HBITMAP bitmap = LoadBitmapA(HINST_THISCOMPONENT, MAKEINTRESOURCE(id));
    EXPECT_NE(bitmap, nullptr) << "bitmap " << id;
    loaded_.emplace_back(id, bitmap);
    return bitmap;
}

// Runs while the grid still exists, since the fixture's members are destroyed only after TearDown.
void GridTest::TearDown() { win32test::PumpMessages(); }

} // namespace wkfixture
