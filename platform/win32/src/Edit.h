// The "Edit" class: a single-line edit (multi-line edits keep their text the same way).
#pragma once

#include "Controls.h"

namespace win32impl {

struct Edit : Control {
    // Before EM_LIMITTEXT the operator may type 32767 characters; WM_SETTEXT is not bound by the limit.
    UINT limit = 32767;
    UINT selStart = 0;
    UINT selEnd = 0;
    bool modified = false;
    char passwordChar = 0;
    HFONT font = nullptr;
};

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32impl
