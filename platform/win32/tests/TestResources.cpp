// The test program's own resources, as a plug-in writes them.
#include <windows.h>
#include <win32_rc.h>

#include "TestSupport.h"

namespace w32t {
// The extern declaration in TestSupport.h gives this const array external linkage. Without it, a
// namespace-scope const would stay private to this file and the other tests could not link to it.
const char kNamedDialog[] = "ADDRESSFILTER";
}

namespace {

// The icon's text "#3547" names the icon by number, the same one as w32t::kIcon, so the two must
// change together. The label has id -1 because nothing looks it up.
const win32::DialogTemplate kTestDialog = {
    w32t::kDialogId, 10, 20, 200, 100, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "Test Dialog", 8,
    "MS Sans Serif",
    {
        LTEXT("&Name:", -1, 7, 9, 30, 8),
        EDITTEXT(101, 40, 7, 100, 12, ES_AUTOHSCROLL),
        AUTOCHECKBOX("Enabled", 102, 7, 25, 60, 10),
        LISTBOX(103, 7, 40, 80, 30, LBS_USETABSTOPS | WS_VSCROLL),
        COMBOBOX(104, 100, 40, 80, 60, CBS_DROPDOWNLIST),
        EDITTEXT(105, 100, 25, 60, 12, ES_PASSWORD),
        ICON("#3547", 106, 160, 5, 18, 20),
        DEFPUSHBUTTON("OK", IDOK, 40, 80, 50, 14),
        PUSHBUTTON("Cancel", IDCANCEL, 100, 80, 50, 14),
    }};

// Identified by a string instead of a number. WS_GROUP starts a radio group that runs to the next
// control with that style, so 131 to 133 exclude one another and 134 stands in a group of its own.
const win32::DialogTemplate kNamed = {
    w32t::kNamedDialog, 0, 0, 100, 40, WS_POPUP | WS_CAPTION | WS_SYSMENU, "Named", 6, "Small Fonts",
    {
        AUTORADIOBUTTON("MAC", 131, 4, 4, 30, 12, WS_GROUP | WS_TABSTOP),
        AUTORADIOBUTTON("IP", 132, 40, 4, 30, 12),
        AUTORADIOBUTTON("KVLnet", 133, 70, 4, 30, 12),
        AUTORADIOBUTTON("Other", 134, 4, 20, 30, 12, WS_GROUP),
    }};

// The class "W32TestCustom" has to be registered before this dialog is created, or the control has
// no window class to be made from.
const win32::DialogTemplate kCustomControl = {
    101, 0, 0, 100, 40, WS_POPUP, "Custom", 8, "MS Sans Serif",
    {
        CONTROL("grid", 1119, "W32TestCustom", WS_TABSTOP | 0x4000, 4, 4, 90, 30),
    }};

const win32::DialogTemplate kUnknownClass = {
    102, 0, 0, 100, 40, WS_POPUP, "Unknown", 8, "MS Sans Serif",
    {
        PUSHBUTTON("OK", IDOK, 4, 4, 40, 14),
        CONTROL("", 1119, "NoSuchClass", WS_TABSTOP, 4, 20, 90, 14),
    }};

// The unknown class comes first here, so the OK button can exist only if creation goes on past the
// control that failed.
const win32::DialogTemplate kUnknownClassNoFail = {
    103, 0, 0, 100, 40, WS_POPUP | DS_NOFAILCREATE, "NoFail", 8, "MS Sans Serif",
    {
        CONTROL("", 1119, "NoSuchClass", WS_TABSTOP, 4, 20, 90, 14),
        PUSHBUTTON("OK", IDOK, 4, 4, 40, 14),
    }};

const win32::DialogTemplate kSystemFont = {
    104, 0, 0, 100, 40, WS_POPUP, "System font", 0, nullptr,
    {
        EDITTEXT(1, 4, 8, 40, 12),
    }};

// The toolbar strip is 200 pixels wide, which is ten images of 20 x 16. String 2001 is longer than
// 79 characters on purpose, so that a tool tip has something to cut.
const win32::ResourceTables kResources = {
    /* dialogs */ {&kTestDialog, &kNamed, &kCustomControl, &kUnknownClass, &kUnknownClassNoFail, &kSystemFont},
    /* strings */
    {{1, "first table"},
     {w32t::kString, "Save Filter List"},
     {2000, "Switch Configuration"},
     {2001, "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"}},
    /* bitmaps */ {{w32t::kToolbarBitmap, 200, 16}, {"STRIP", 100, 16}},
    /* icons */ {{w32t::kIcon, 32, 32}, {"LOGO", 16, 16}},
    /* cursors */ {{w32t::kCursor, 32, 32}},
};

// A second table of the same module: searched after the first.
const win32::ResourceTables kMoreResources = {
    {},
    {{1, "second table"}, {2, "only in the second table"}},
};

}  // namespace

// Id 1 is in both tables and id 2 only in the second, so a lookup shows both which table wins and
// that the search goes on.
WIN32_MODULE_RESOURCES(kResources)
WIN32_MODULE_RESOURCES(kMoreResources)
