// The port grid: a list-box-like control of PT_ROW rows with typed cells, one object per window.
#pragma once

#include <string>
#include <vector>

#include <hostapi/ptgrid.h>

#include "protocol.h"

namespace widgetkit {

class Grid {
public:
    explicit Grid(HWND hwnd);
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

    // The window is gone: the object is deleted once no handler of it runs any more.
    void windowDestroyed();

private:
    struct Column {
        int width;
        int flag;
        std::string title;
    };

    // The open in-place editor (an Edit control) or drop-down (a ComboBox), a child of the grid.
    struct Editor {
        HWND window = NULL;
        bool list = false;
        int row = -1;
        int column = -1;
        int maxLength = PT_EDITTEXTMAX;
    };

    // Keeps the object alive while a handler runs: notifications may destroy the window.
    class Busy {
    public:
        explicit Busy(Grid& grid);
        ~Busy();

    private:
        Grid& grid_;
    };

    // List-box messages.
    LRESULT addRow();
    LRESULT setRowData(WPARAM index, LPARAM row);
    LRESULT rowData(WPARAM index) const;
    LRESULT deleteRow(WPARAM index);
    LRESULT resetContent();
    LRESULT setSelection(WPARAM index);

    // Grid messages.
    LRESULT setLayout(const PT_LAYOUT* layout);
    LRESULT setRect(const RECT* rect);
    LRESULT editCellMessage(LPARAM position);

    // Operator actions (mouse and the driving library).
    bool clickCell(int row, int column);
    bool selectRow(int row);
    LRESULT drive(WPARAM op, const DriveRequest* request);
    int editCell(int row, int column, const char* text);
    int chooseEntry(int row, int column, const char* text);
    void clickAt(int x, int y);

    // Editors.
    bool openEditor(int row, int column, bool byMessage);
    bool openTextEditor(int row, int column);
    bool openDropDown(int row, int column);
    bool editorIsOn(int row, int column) const;
    // Ends the open edit and closes the editor: the PTN_ENDEDIT result, -1 when none was open. A text
    // editor's edit is committed however it ends; a drop-down's only on the operator's choice (chosen),
    // else it closes without PTN_ENDEDIT and answers 1. fromEditor: called from the editor's own
    // notification, which must not destroy it.
    int endEdit(bool fromEditor = false, bool chosen = false);
    void editorCommand(HWND from, int code);
    void typeText(const char* text);

    // Children and parent.
    LRESULT notify(UINT code, void* record);
    void notifySelectionChange();
    int controlId() const;
    const PT_ROW* row(int index) const;
    bool cellShown(int row, int column) const;

    // Painting and geometry.
    void paint();
    int headerHeight() const;
    int rowHeight() const;
    RECT cellRect(int row, int column) const;
    void invalidateCell(int row, int column);
    void getInfo(GridInfo* info) const;

    HWND hwnd_;
    std::vector<Column> columns_;
    COLORREF textColor_ = 0;
    COLORREF backColor_ = 0;
    int spacing_[4] = {0, 0, 0, 0};
    int fixedColumns_ = 0;
    int headerLines_ = 1;
    HFONT font_ = NULL;
    HFONT cellFont_ = NULL;
    std::vector<PT_ROW*> rows_; // the item data of each row, NULL until LB_SETITEMDATA
    int selected_ = -1;
    Editor editor_;
    HWND filling_ = NULL;        // the combo box whose PTN_FILLLIST runs
    bool settingText_ = false;   // EN_CHANGE of our own WM_SETTEXT is reported by typeText itself
    int busy_ = 0;
    bool destroyed_ = false;
};

} // namespace widgetkit
