// The "Button" class: push buttons, check boxes, radio buttons and group boxes.
#pragma once

#include "Controls.h"

namespace win32impl {

struct Button : Control {
    UINT check = BST_UNCHECKED;
    bool pushed = false;    // BST_PUSHED: the mouse is down on it
    bool tracking = false;  // a click started here
    HFONT font = nullptr;
    HANDLE image = nullptr;
};

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

DWORD ButtonType(HWND hwnd);  // style & BS_TYPEMASK

}  // namespace win32impl
