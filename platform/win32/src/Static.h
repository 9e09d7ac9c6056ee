// The "Static" class: text, frames and rectangles, and SS_ICON pictures.
#pragma once

#include "Controls.h"

namespace win32impl {

struct Static : Control {
    HFONT font = nullptr;
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
};

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32impl
