// Dialogs from templates: creation, the dialog manager's default procedure, the modal loop.
#pragma once

#include <string>

#include "User.h"

namespace win32impl {

struct DialogState {
    HFONT font = nullptr;
    bool ownsFont = false;
    int cxChar = 8;  // dialog base units of the template font
    int cyChar = 16;
    WORD defId = 0;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    bool ownerDisabled = false;
    HWND savedFocus = nullptr;
    std::string templateName;
};

DialogState* DialogOf(HWND hwnd);

// The keys IsDialogMessage handles: VK_RETURN (the default button's command), VK_ESCAPE (IDCANCEL), VK_TAB.
bool DialogKey(HWND dialog, UINT key);

}  // namespace win32impl
