// The Switch Port Information view's part of bridgeconf's resource script: its dialog template, its
// strings and the logo bitmap, registered with the platform beside the plug-in's other tables.
#include <windows.h>
#include <win32_rc.h>

#include <hostapi/cvtypes.h>

#include "resource.h"

namespace {

// Switch Port Information (view 202): the list grows with the height; "Sonet Info" starts hidden.
const win32::DialogTemplate kSwitchPortInfoDialog = {
    IDD_SWITCHPORTINFO, 0, 0, 356, 265,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME,
    "Switch Port Information", 8, "MS Sans Serif",
    {
        GROUPBOX("Identification", IDC_IDENTIFICATION, 7, 7, 342, 88),
        ICON("", IDC_LOGO, 15, 20, 20, 20),
        RTEXT("Module Desc:", -1, 58, 20, 60, 8),
        RTEXT("Type:", -1, 58, 32, 60, 8),
        RTEXT("Revision:", -1, 58, 45, 60, 8),
        RTEXT("Port Number:", -1, 58, 58, 60, 8),
        RTEXT("Port Type:", -1, 58, 70, 60, 8),
        RTEXT("MAC address:", -1, 58, 82, 60, 8),
        LTEXT("", IDC_MODULEDESC, 122, 20, 220, 8),
        LTEXT("", IDC_MODULETYPE, 122, 32, 220, 8),
        EDITTEXT(IDC_REVISION, 122, 43, 220, 12, ES_READONLY | ES_AUTOHSCROLL),
        LTEXT("", IDC_PORTNUMBER, 122, 58, 60, 8),
        LTEXT("", IDC_PORTTYPE, 122, 70, 120, 8),
        LTEXT("", IDC_MACADDRESS, 122, 82, 120, 8),
        GROUPBOX("Management Information", IDC_MGMTGROUP, 7, 99, 170, 38),
        RTEXT("IP Address:", -1, 13, 111, 50, 8),
        RTEXT("Community:", -1, 13, 123, 50, 8),
        LTEXT("", IDC_AGENTADDRESS, 67, 111, 104, 8),
        LTEXT("", IDC_COMMUNITY, 67, 123, 104, 8),
        GROUPBOX("Status", IDC_STATUSGROUP, 183, 99, 166, 38),
        LTEXT("Port Forwarding Status:", -1, 189, 111, 80, 8),
        LTEXT("", IDC_FORWARDSTATE, 271, 111, 72, 8),
        LISTBOX(IDC_STATISTICS, 7, 142, 342, 96, LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP),
        PUSHBUTTON("Refresh", CV_IDREFRESH, 69, 245, 40, 14),
        PUSHBUTTON("Cancel", IDCANCEL, 158, 245, 40, 14),
        PUSHBUTTON("Help", CV_IDHELP, 247, 245, 40, 14),
        win32::DialogControl{"Sonet Info", IDC_SONETINFO, "Button", WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP,
                             300, 245, 40, 14},
    }};

const win32::ResourceTables kPortInfoResources = {
    /* dialogs */ {&kSwitchPortInfoDialog},
    /* strings */
    {
        {IDS_SWITCHINFO, "Switch Information"},
        {IDS_UNKNOWN, "<unknown>"},
        {IDS_RELOADTIME, "Reload Time"},
        {IDS_STARTS, "Starts"},
        {IDS_CRASHES, "Crashes"},
    },
    /* bitmaps: the maker's logo */ {{IDB_LOGO, 32, 32}},
};

} // namespace

WIN32_MODULE_RESOURCES(kPortInfoResources);
