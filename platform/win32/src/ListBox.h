// The "ListBox" class: a single-selection list of strings with item data.
#pragma once

#include <string>
#include <vector>

#include "Controls.h"

namespace win32impl {

struct ListItem {
    std::string text;
    LPARAM data = 0;
};

struct ListBox : Control {
    std::vector<ListItem> items;
    int selected = -1;
    int top = 0;
    int itemHeight = 16;
    std::vector<int> tabStops;  // dialog units; empty: every 32
    HFONT font = nullptr;
    bool tracking = false;
    WORD pendingNotification = 0;
};

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Shared with the combo box: the search of LB_FINDSTRING / LB_FINDSTRINGEXACT (without case, from the item
// after start, wrapping round to start; start -1 or out of range searches from the top).
int FindItem(const std::vector<ListItem>& items, int start, const char* text, bool exact);
// Where LB_ADDSTRING puts a string in a sorted list: after the items that compare equal or less.
size_t SortedPosition(const std::vector<ListItem>& items, const std::string& text);

}  // namespace win32impl
