// The common toolbar ("ToolbarWindow32"): picture buttons from bitmap strips, commands to its parent,
// and a tool-tip window whose text requests reach the parent as WM_NOTIFY.
#pragma once

#include <vector>

#include "Controls.h"

namespace win32impl {

struct ToolbarStrip {
    HBITMAP bitmap;
    bool owned;   // loaded from a module's resources by the toolbar, deleted with it
    int first;    // index of its first image
    int count;
};

struct Toolbar : Control {
    std::vector<TBBUTTON> buttons;
    std::vector<ToolbarStrip> strips;
    int images = 0;
    UINT structSize = 0;
    SIZE bitmapSize{16, 15};
    SIZE buttonSize{24, 22};
    HWND notify = nullptr;  // TB_SETPARENT, else the parent
    HWND toolTip = nullptr;
    int pressed = -1;       // index of the button the mouse went down on
};

LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The button rectangle in the toolbar's client coordinates; false for an index out of range.
bool ToolbarButtonRect(HWND hwnd, int index, RECT* rect);
// The name of the strip image (the bitmap's resource name and ":<image>").
std::string ToolbarImageName(HWND hwnd, int image);

}  // namespace win32impl
