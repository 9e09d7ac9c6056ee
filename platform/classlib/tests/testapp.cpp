// The test program's application object and resources, as a plug-in's resource script would hold them.
#include "testapp.h"

#include <win32_rc.h>

// Provides the single application object and the resources that the tests look up by identifier.
// The dialog templates, strings, bitmaps and icons are gathered in one table, which the closing
// macro registers for this module. The title is a constant array, so it is ready before the
// application object is constructed from it.
const char kTestAppTitle[] = "Classlib Tests";

namespace {

// Constructed before main because it is at namespace scope, so AfxGetApp can find it in every
// test.
CWinApp theApp(kTestAppTitle);

const win32::DialogTemplate kExchangeDialog = {
    IDD_EXCHANGE, 0, 0, 200, 150, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
    "Data Exchange", 8, "MS Sans Serif",
    {
        EDITTEXT(1001, 10, 10, 60, 12, ES_AUTOHSCROLL),
        EDITTEXT(1002, 10, 25, 60, 12, ES_AUTOHSCROLL),
        EDITTEXT(1003, 10, 40, 60, 12, ES_AUTOHSCROLL),
        EDITTEXT(1004, 10, 55, 60, 12, ES_AUTOHSCROLL),
        EDITTEXT(1005, 10, 70, 60, 12, ES_AUTOHSCROLL),
        EDITTEXT(1006, 10, 85, 60, 12, ES_AUTOHSCROLL),
        DEFPUSHBUTTON("OK", IDOK, 140, 10, 50, 14),
        PUSHBUTTON("Cancel", IDCANCEL, 140, 30, 50, 14),
    }};

const win32::DialogTemplate kPlainDialog = {
    IDD_PLAIN, 0, 0, 200, 150, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
    "Plain", 8, "MS Sans Serif",
    {
        LTEXT("Label", 1010, 10, 10, 60, 8),
        LISTBOX(1020, 10, 25, 80, 60, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL),
        COMBOBOX(1030, 100, 25, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL),
        DEFPUSHBUTTON("OK", IDOK, 140, 100, 50, 14),
        PUSHBUTTON("Cancel", IDCANCEL, 140, 120, 50, 14),
    }};

// Its only control asks for the window class NoSuchGrid. Without DS_NOFAILCREATE in the style, a
// control that cannot be created makes the whole dialog fail.
const win32::DialogTemplate kBrokenDialog = {
    IDD_BROKEN, 0, 0, 100, 50, WS_POPUP | WS_CAPTION, "Broken", 8, "MS Sans Serif",
    {CONTROL("", 1119, "NoSuchGrid", WS_TABSTOP, 5, 5, 90, 30)}};

// Holds pointers to the templates, which therefore need static lifetime.
const win32::ResourceTables kResources = {
    /* dialogs */ {&kExchangeDialog, &kPlainDialog, &kBrokenDialog},
    /* strings */
    {{IDS_ADD_ENTRY, "Add Entry"}, {IDS_SAVE_TO_FILE, "Save to File"}, {IDS_FORMAT, "Failed to %s filter for %s"}},
    /* bitmaps */ {{IDB_TOOLBAR, 80, 16}, {IDB_LOGO, 48, 32}},
    /* icons */ {{IDI_APP, 32, 32}},
};

} // namespace

WIN32_MODULE_RESOURCES(kResources)
