// bridgeconf's resource script: dialog templates, string table, bitmaps, icons and the toolbar strip,
// registered with the platform when the library loads.
#include <windows.h>
#include <win32_rc.h>

#include <hostapi/cvtypes.h>

#include "resource.h"

namespace {

// "#id": an icon of this module by its number, as an ICON statement names it.
#define RC_STR_(x) #x
// Builds a Win32 "#number" resource name in two steps. The # operator does not expand its
// argument, so applying it directly to IDI_LOGO would give "IDI_LOGO"; handing id on to RC_STR_
// lets the preprocessor replace it first. IDI_LOGO is 164 in resource.h, so RC_STR_ receives 164,
// and the adjacent literals join to "#164". The id must be defined as a plain decimal number: a
// macro holding a sum would be turned into text as written, for example "#(160+4)", which names no
// icon by number. An undefined id still compiles here and yields its own spelling.
#define RC_ICON_NAME(id) "#" RC_STR_(id)

// Address Filters (view 200): resizable, with the port grid of the widgetkit library.
const win32::DialogTemplate kAddressFiltersDialog = {
    IDD_ADDRESSFILTERS, 0, 0, 356, 276,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME,
    "Address Filters", 8, "MS Sans Serif",
    {
        PUSHBUTTON("OK", CV_IDOK, 27, 254, 40, 14),
        PUSHBUTTON("Apply", CV_IDAPPLY, 79, 254, 40, 14),
        PUSHBUTTON("Refresh", CV_IDREFRESH, 131, 254, 40, 14),
        PUSHBUTTON("Delete All", IDC_DELETEALL, 183, 254, 40, 14),
        PUSHBUTTON("Cancel", IDCANCEL, 235, 254, 40, 14),
        PUSHBUTTON("Help", CV_IDHELP, 287, 254, 40, 14),
        GROUPBOX("Identification", IDC_IDENTIFICATION, 7, 20, 342, 56),
        ICON(RC_ICON_NAME(IDI_LOGO), IDC_LOGO, 15, 35, 20, 20),
        RTEXT("Module Desc:", -1, 58, 34, 50, 8),
        RTEXT("Type:", -1, 58, 46, 50, 8),
        RTEXT("Interfaces:", -1, 58, 58, 50, 8),
        LTEXT("", IDC_MODULEDESC, 112, 34, 70, 8),
        LTEXT("", IDC_MODULETYPE, 112, 46, 70, 8),
        LTEXT("", IDC_INTERFACES, 112, 58, 70, 8),
        RTEXT("Maximum Entries:", -1, 185, 35, 60, 8),
        RTEXT("Bridge Rate Limit:", -1, 185, 47, 60, 8),
        LTEXT("", IDC_MAXENTRIES, 249, 35, 94, 8),
        LTEXT("", IDC_RATELIMIT, 249, 47, 94, 8),
        LTEXT("Slot:", -1, 13, 63, 16, 8),
        LTEXT("", IDC_SLOT, 31, 63, 10, 8),
        GROUPBOX("Address Filters", IDC_ADDRESSGROUP, 7, 81, 342, 170),
        LTEXT("Current entries:", -1, 11, 93, 52, 8),
        LTEXT("", IDC_CURRENTENTRIES, 65, 93, 21, 8),
        LTEXT("Bezel Port Mask", -1, 130, 93, 60, 8),
        CONTROL("", IDC_ADDRESSGRID, "widgetkit", WS_TABSTOP | 0x4000, 11, 104, 333, 146),
    }};

// Protocol Filters (view 201): the frame of the Address Filters view with a defaults grid above the
// list grid.
const win32::DialogTemplate kProtocolFiltersDialog = {
    IDD_PROTOCOLFILTERS, 0, 0, 356, 276,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME,
    "Protocol Filters", 8, "MS Sans Serif",
    {
        PUSHBUTTON("OK", CV_IDOK, 27, 255, 40, 14),
        PUSHBUTTON("Apply", CV_IDAPPLY, 79, 255, 40, 14),
        PUSHBUTTON("Refresh", CV_IDREFRESH, 131, 255, 40, 14),
        PUSHBUTTON("Delete All", IDC_DELETEALL, 183, 255, 40, 14),
        PUSHBUTTON("Cancel", IDCANCEL, 235, 255, 40, 14),
        PUSHBUTTON("Help", CV_IDHELP, 287, 255, 40, 14),
        GROUPBOX("Identification", IDC_IDENTIFICATION, 7, 20, 342, 56),
        ICON(RC_ICON_NAME(IDI_LOGO), IDC_LOGO, 15, 35, 20, 20),
        RTEXT("Module Desc:", -1, 59, 34, 50, 8),
        RTEXT("Type:", -1, 59, 46, 50, 8),
        RTEXT("Interfaces:", -1, 59, 58, 50, 8),
        LTEXT("", IDC_MODULEDESC, 113, 34, 70, 8),
        LTEXT("", IDC_MODULETYPE, 113, 46, 70, 8),
        LTEXT("", IDC_INTERFACES, 113, 58, 70, 8),
        RTEXT("Maximum Entries:", -1, 185, 34, 60, 8),
        RTEXT("Bridge Rate Limit:", -1, 185, 46, 60, 8),
        LTEXT("", IDC_MAXENTRIES, 249, 34, 94, 8),
        LTEXT("", IDC_RATELIMIT, 249, 46, 94, 8),
        LTEXT("Slot:", -1, 14, 63, 16, 8),
        LTEXT("", IDC_SLOT, 32, 63, 10, 8),
        GROUPBOX("Unspecified Protocol Filter Defaults", IDC_DEFAULTSGROUP, 7, 78, 342, 85),
        CONTROL("", IDC_DEFAULTSGRID, "widgetkit", WS_TABSTOP | 0x4000, 21, 91, 314, 69),
        GROUPBOX("Protocol Filters", IDC_PROTOCOLGROUP, 7, 164, 342, 88),
        LTEXT("Current entries:", -1, 11, 179, 52, 8),
        LTEXT("", IDC_CURRENTENTRIES, 65, 179, 21, 8),
        LTEXT("Bezel Port Mask", -1, 172, 180, 60, 8),
        CONTROL("", IDC_PROTOCOLGRID, "widgetkit", WS_TABSTOP | 0x4000, 11, 191, 333, 58),
    }};

// The Protocol Values picker: one description table to choose a row from.
const win32::DialogTemplate kProtocolValuesDialog = {
    IDD_PROTOCOLVALUES, 0, 0, 271, 228, DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
    "Protocol Values", 8, "MS Sans Serif",
    {
        DEFPUSHBUTTON("OK", IDOK, 214, 7, 50, 14),
        PUSHBUTTON("Cancel", IDCANCEL, 214, 24, 50, 14),
        LISTBOX(IDC_PROTOCOLLIST, 7, 7, 196, 169, WS_VSCROLL | LBS_NOINTEGRALHEIGHT | WS_TABSTOP),
        GROUPBOX("Selected Protocol Value", -1, 7, 181, 196, 40),
        EDITTEXT(IDC_PROTOCOLVALUE, 15, 197, 171, 17, ES_AUTOHSCROLL),
    }};

// The groups are matched by position, so a new entry must go into the braces of its own kind.
// Dialogs are held by address, which works because the templates are namespace-scope constants
// that last as long as the module. IDR_FILTERTOOLBAR is 80 by 16 because it holds five pictures of
// 16 pixels, 5 * 16 = 80; a sixth picture would make it 96 wide. In texts with %s, the number and
// order of the placeholders must match the code that formats them: IDS_FAILEDFILTER takes two
// strings, IDS_FAILEDPROTOCOL three.
const win32::ResourceTables kResources = {
    /* dialogs */ {&kAddressFiltersDialog, &kProtocolFiltersDialog, &kProtocolValuesDialog},
    /* strings */
    {
        {IDS_NOTABLEDATA, "Failed to find table data in container!"},
        {IDS_FAILEDFILTER, "Failed to %s filter for %s"},
        {IDS_OPADD, "add"},
        {IDS_OPDELETE, "delete"},
        {IDS_OPMODIFY, "modify"},
        {IDS_SAVEUNAPPLIED, "Filter data has been changed without being applied.  Save anyway?"},
        {IDS_CONFIRMDELETEALL,
         "This operation will delete all non-static address filters.  Are you sure you want to do this?"},
        {IDS_INVALIDADDRESS, "Invalid filter address!"},
        {IDS_DUPLICATEADDRESS, "Duplicate filter address!"},
        {IDS_TIP_ADDENTRY, "Add Entry"},
        {IDS_TIP_DELETEENTRY, "Delete Entry"},
        {IDS_TIP_COPYENTRY, "Copy Entry"},
        {IDS_TIP_UNDOCHANGES, "Undo Changes"},
        {IDS_TIP_SAVETOFILE, "Save to File"},
        {IDS_FAILEDPROTOCOL, "Failed to %s filter for %s protocol type %s"},
        {IDS_CONFIRMDELETEPROTOCOLS,
         "This operation will delete all protocol filters.  Are you sure you want to do this?"},
        {IDS_DUPLICATEPROTOCOL, "Duplicate protocol type!"},
        {IDS_INVALIDPROTOCOLTYPE, "Invalid protocol type!"},
        {IDS_INVALIDPROTOCOLVALUE, "Invalid protocol value!"},
    },
    /* bitmaps: green arrow, red stop sign, clock, crossed-out clock, black figure, the figure crossed
       out; the toolbar strip: plus, minus, two documents, undo arrow, disk */
    {
        {IDB_PORTALLOWED, 16, 16},
        {IDB_PORTFILTERED, 16, 16},
        {IDB_RATELIMIT, 16, 16},
        {IDB_NORATELIMIT, 16, 16},
        {IDB_AUTOMODE, 16, 16},
        {IDB_MANUALMODE, 16, 16},
        {IDR_FILTERTOOLBAR, 80, 16},
        {IDB_LISTBUTTON, 16, 16}, // three dots: the Protocol Values picker
    },
    /* icons */ {{IDI_LOGO, 32, 32}, {IDI_ADDRESSFILTERS, 32, 32}},
};

} // namespace

// Stands after kResources, which has internal linkage and so can be named only in this source
// file. portinfo_rc.cpp registers a second set of tables for the same plug-in, so an id must be
// unique within its kind across both. The dialogs here are 129, 161 and 167, the one there is 162;
// the strings here run from 32779 to 32797, those there are 32778 and 32798 to 32801. A new string
// numbered 32798 here would therefore collide with IDS_UNKNOWN. Bitmap 164 there and icon 164 here
// can coexist, being of different kinds.
WIN32_MODULE_RESOURCES(kResources);
