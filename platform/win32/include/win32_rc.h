// Resource-script statements for dialog templates (win32_module.h). Include only in the files that hold
// resource tables: the statement names are short and would clash elsewhere.
//
// Each statement adds WS_CHILD | WS_VISIBLE and its default style, as the resource compiler does; an
// optional last argument adds more style bits. A control that starts hidden or differs from the defaults
// is written as a plain win32::DialogControl {text, id, class, style, x, y, cx, cy}.
#pragma once

#include "win32_module.h"

// The optional bits are ORed in, so they can add to the style but cannot clear WS_VISIBLE or
// WS_CHILD. With no extra argument __VA_OPT__ drops the second operand, so the trailing comma left
// by an empty __VA_ARGS__ does no harm. A push button gives 0x40000000 | 0x10000000 | 0x00010000 =
// 0x50010000; adding WS_DISABLED makes it 0x58010000.
#define W32_RC_STYLE_(base, ...) ((DWORD)(WS_CHILD | WS_VISIBLE | (base)) __VA_OPT__(| (DWORD)(__VA_ARGS__)))

// The extra arguments differ from those of the other statements: they follow cy as further
// initializers of DialogControl and are not style bits. More style bits belong in the style
// argument itself.
#define CONTROL(text, id, cls, style, x, y, cx, cy, ...)                                                     \
    ::win32::DialogControl { text, id, cls, W32_RC_STYLE_(style), x, y, cx, cy __VA_OPT__(, ) __VA_ARGS__ }
#define LTEXT(text, id, x, y, cx, cy, ...)                                                                   \
    ::win32::DialogControl { text, id, "Static", W32_RC_STYLE_(SS_LEFT | WS_GROUP, __VA_ARGS__), x, y, cx, cy }
// The alignment is a number in the low five bits, not a flag. An extra SS_CENTER here would give 2
// | 1 = 3, which is SS_ICON, so use the statement that matches the alignment.
#define RTEXT(text, id, x, y, cx, cy, ...)                                                                   \
    ::win32::DialogControl { text, id, "Static", W32_RC_STYLE_(SS_RIGHT | WS_GROUP, __VA_ARGS__), x, y, cx, cy }
#define CTEXT(text, id, x, y, cx, cy, ...)                                                                   \
    ::win32::DialogControl { text, id, "Static", W32_RC_STYLE_(SS_CENTER | WS_GROUP, __VA_ARGS__), x, y, cx, cy }
#define ICON(text, id, x, y, cx, cy, ...)                                                                    \
    ::win32::DialogControl { text, id, "Static", W32_RC_STYLE_(SS_ICON, __VA_ARGS__), x, y, cx, cy }
#define PUSHBUTTON(text, id, x, y, cx, cy, ...)                                                              \
    ::win32::DialogControl { text, id, "Button", W32_RC_STYLE_(BS_PUSHBUTTON | WS_TABSTOP, __VA_ARGS__), x, y, cx, cy }
#define DEFPUSHBUTTON(text, id, x, y, cx, cy, ...)                                                           \
    ::win32::DialogControl {                                                                                 \
        text, id, "Button", W32_RC_STYLE_(BS_DEFPUSHBUTTON | WS_TABSTOP, __VA_ARGS__), x, y, cx, cy          \
    }
// A plain check box does not change on a click; its owner has to set the new state when BN_CLICKED
// arrives. AUTOCHECKBOX flips itself first.
#define CHECKBOX(text, id, x, y, cx, cy, ...)                                                                \
    ::win32::DialogControl { text, id, "Button", W32_RC_STYLE_(BS_CHECKBOX | WS_TABSTOP, __VA_ARGS__), x, y, cx, cy }
#define AUTOCHECKBOX(text, id, x, y, cx, cy, ...)                                                            \
    ::win32::DialogControl {                                                                                 \
        text, id, "Button", W32_RC_STYLE_(BS_AUTOCHECKBOX | WS_TABSTOP, __VA_ARGS__), x, y, cx, cy           \
    }
#define RADIOBUTTON(text, id, x, y, cx, cy, ...)                                                             \
    ::win32::DialogControl { text, id, "Button", W32_RC_STYLE_(BS_RADIOBUTTON, __VA_ARGS__), x, y, cx, cy }
// Checking one clears the others of its group, and a group runs from one WS_GROUP control to the
// next. Neither WS_GROUP nor WS_TABSTOP is added here, so pass both for the first button of a set.
#define AUTORADIOBUTTON(text, id, x, y, cx, cy, ...)                                                         \
    ::win32::DialogControl { text, id, "Button", W32_RC_STYLE_(BS_AUTORADIOBUTTON, __VA_ARGS__), x, y, cx, cy }
// Only a frame with a caption: it adds no WS_GROUP, so it does not separate radio buttons by
// itself.
#define GROUPBOX(text, id, x, y, cx, cy, ...)                                                                \
    ::win32::DialogControl { text, id, "Button", W32_RC_STYLE_(BS_GROUPBOX, __VA_ARGS__), x, y, cx, cy }
#define EDITTEXT(id, x, y, cx, cy, ...)                                                                      \
    ::win32::DialogControl { "", id, "Edit", W32_RC_STYLE_(ES_LEFT | WS_BORDER | WS_TABSTOP, __VA_ARGS__), x, y, cx, cy }
#define LISTBOX(id, x, y, cx, cy, ...)                                                                       \
    ::win32::DialogControl { "", id, "ListBox", W32_RC_STYLE_(LBS_NOTIFY | WS_BORDER, __VA_ARGS__), x, y, cx, cy }
// The kinds are the numbers 1 to 3, not flags. Passing CBS_DROPDOWNLIST gives 1 | 3 = 3, the
// drop-down list.
#define COMBOBOX(id, x, y, cx, cy, ...)                                                                      \
    ::win32::DialogControl { "", id, "ComboBox", W32_RC_STYLE_(CBS_SIMPLE | WS_TABSTOP, __VA_ARGS__), x, y, cx, cy }
