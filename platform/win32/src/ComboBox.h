// The "ComboBox" class, as a drop-down list (every combo box style behaves as CBS_DROPDOWNLIST).
#pragma once

#include "ListBox.h"

namespace win32impl {

struct ComboBox : Control {
    std::vector<ListItem> items;
    int selected = -1;
    bool dropped = false;
    HFONT font = nullptr;
};

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The operator opens the list and picks an item: CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP.
// The handlers may reset or destroy the combo box; each step checks that it is still there.
bool ChooseComboItem(HWND hwnd, int index);

// Enter or Escape while the list is dropped: the list takes the key and closes, CBN_SELENDOK (Enter takes
// the selected item) or CBN_SELENDCANCEL, then CBN_CLOSEUP. False when hwnd is no dropped combo box.
bool CloseDroppedList(HWND hwnd, bool accept);

}  // namespace win32impl
