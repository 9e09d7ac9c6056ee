// A grid in a parent window that acts as the grid's parents do: it frees dropped rows and drop-down
// entries with the ptgrid helpers, fills drop-downs, stores accepted edits, and logs every notification.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <hostapi/ptgrid.h>
#include <ptgrid/helpers.h>

#include "../ptgrid/tests/counting_heap.h"

namespace wkfixture {

const int kGridId = 1025;

// A cell of a row built for a test.
struct Cell {
    int kind;
    std::string text; // text kinds
    HBITMAP picture;  // picture kinds
    HBITMAP altPicture;
    int state;
};
Cell text(const std::string& t, int kind = PTC_TEXT);
Cell picture(HBITMAP bitmap, int kind = PTC_IMAGE);
Cell toggle(HBITMAP value, HBITMAP second, int state);

// The loaded widgetkit library, freed at the end.
class Library {
public:
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    HMODULE module() const { return module_; }

private:
    HMODULE module_;
};

class Parent {
public:
    Parent();
    ~Parent();
    Parent(const Parent&) = delete;
    Parent& operator=(const Parent&) = delete;

    HWND window() const { return window_; }
    HWND grid() const { return grid_; }

    // The layout of columnCount columns titled by titles, set up as both parents do.
    void setLayout(const std::vector<std::string>& titles, int headerLines = 1, int fixedColumns = 1);
    // A row with rowData {key}; its cells are the layout's. Answers the row's index.
    int addRow(int key, const std::vector<Cell>& cells);
    PT_ROW* row(int index) const;

    std::vector<std::string> log;   // one line per notification, in order
    std::vector<std::string> fill;  // the entries PTN_FILLLIST adds
    int fillSelection = 0;          // CB_SETCURSEL after filling, -1 for none
    int maxLength = -1;             // written into PTN_BEGINEDIT when not -1
    LRESULT endEditResult = 1;      // 1 accepts (and stores the text), 0 refuses
    std::function<void(const PT_CELLINFO&)> onClick;
    std::function<void(const PT_CELLEDIT&)> onEndEdit; // runs before the result is given

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);
    std::string editLine(const char* name, const PT_CELLEDIT& edit) const;

    HWND window_;
    HWND grid_;
};

// Bitmaps of the test program's resources (ids 1 to 9, 153 to 158, 166), loaded once per test.
class Bitmaps {
public:
    Bitmaps() = default;
    ~Bitmaps();
    Bitmaps(const Bitmaps&) = delete;
    Bitmaps& operator=(const Bitmaps&) = delete;
    HBITMAP get(int id);

private:
    std::vector<std::pair<int, HBITMAP>> loaded_;
};

// A test with the library loaded, a parent with its grid, and a heap check over everything.
class GridTest : public ::testing::Test {
protected:
    void TearDown() override;
    HBITMAP bitmap(int id) { return bitmaps_.get(id); }
    ptgrid_test::HeapCheck heap_;
    Bitmaps bitmaps_;
    Library library_;
    Parent parent_;
    HWND grid() const { return parent_.grid(); }
    std::vector<std::string>& log() { return parent_.log; }
};

std::string quote(const std::string& text);

} // namespace wkfixture
