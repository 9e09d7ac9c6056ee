// portconsole's resource script: the procedure views' dialog templates (their ids are the view ids), the
// Add/Modify Address Filter dialog, the string table and the icon. The module that links this registers
// the tables (pc_module.cpp for the plug-in).
#include <windows.h>
#include <win32_rc.h>

#include <hostapi/cvclasses.h>
#include <hostapi/cvtypes.h>

#include "portconsole.h"
#include "resource.h"

namespace {

// Quotes its argument exactly as written, because # stops the preprocessor from expanding it
// first. Used directly on a macro id it would yield the id's name as text instead of its number,
// so ids go through RC_ICON_NAME.
#define RC_STR_(x) #x
// The extra level lets a macro id expand before RC_STR_ quotes it: an id defined as 101 becomes
// "#" "101", which the compiler joins into "#101", the Windows spelling of a numeric resource id
// inside a string. This works only while the id is a macro for a plain decimal number. An enum
// constant would be quoted by name, and an expression such as (100 + 1) would be quoted with its
// brackets and plus sign.
#define RC_ICON_NAME(id) "#" RC_STR_(id)

// CONTROL takes the style ahead of the rectangle, so this wrapper leaves just the id and the
// position to write. The caption is empty, and WS_TABSTOP makes each button a stop for the Tab
// key, in the order the template lists them. Positions and sizes are dialog units, which scale
// with the template's font, not pixels.
#define PICTBUTTON(id, x, y, cx, cy) CONTROL("", id, CV_CLASS_PICTBUTTON, WS_TABSTOP, x, y, cx, cy)
// Style 0 gives no tab stop, so the keyboard passes it by. An id of -1 marks a container that code
// has no need to find; those that are looked up carry their own id. The button strips have to be
// kept in step with the dialog height: in the filter view 295 + 21 = 316, in the security view 345
// + 21 = 366, so making a dialog taller means moving its strip and the buttons on it.
#define CONTAINER(id, x, y, cx, cy) CONTROL("", id, CV_CLASS_DLGCONTAINER, 0, x, y, cx, cy)
// The window class is a parameter because the filter view uses CV_CLASS_GRAYEDIT1 and the security
// view CV_CLASS_GRAYEDIT2 for otherwise equal fields. There is no WS_TABSTOP here, which suits
// fields that only show a value. The address field of the Add/Modify dialog needs a tab stop and
// ES_AUTOHSCROLL, so it spells out its own CONTROL.
#define GRAYEDIT(cls, id, x, y, cx, cy) CONTROL("", id, cls, WS_BORDER, x, y, cx, cy)

// The table's row template: port buttons at x 12 + 16 (p - 1), labels above them at the x the
// template gives, the address and the select button.
#define FILTAD_PORTCELL(p) PICTBUTTON(IDC_FILTAD_TABLE + (p), 12 + 16 * ((p)-1), 125, 14, 20)
// #p is also the caption, so p has to be a bare number. Label p gets the offset FILTAD_COL_LABEL1
// + p - 1 from the table's id, while the port buttons take offsets 1 to 14; the label, address and
// select offsets must stay clear of that range or two controls would share an id. x is passed in
// because some labels sit slightly off the 16-unit pitch: the formula would give 124 for port 8
// and 140 for port 9, where the template has 123 and 138.
#define FILTAD_LABELCELL(p, x) CTEXT(#p, IDC_FILTAD_TABLE + FILTAD_COL_LABEL1 + (p)-1, x, 115, 14, 8)

// Address Filters (view 112).
const win32::DialogTemplate pc_dlg_addressfilters = {
    IDD_ADDRESSFILTERS, 0, 0, 360, 316,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
    "Address Filters", 6, "Small Fonts",
    {
        PUSHBUTTON("Refresh", CV_IDREFRESH, 40, 299, 40, 13),
        PUSHBUTTON("Delete All", IDC_FILTAD_DELETEALL, 115, 299, 40, 13),
        PUSHBUTTON("Cancel", CV_IDCANCEL, 190, 299, 40, 13),
        PUSHBUTTON("Help", CV_IDHELP, 265, 299, 40, 13),
        CONTAINER(IDC_FILTAD_STRIP, 0, 295, 360, 21),
        LTEXT("Identification", -1, 4, 1, 42, 8),
        CONTAINER(-1, 8, 14, 28, 36),
        ICON(RC_ICON_NAME(IDI_HOST_MODULE), IDC_FILTAD_ICON, 12, 18, 18, 20),
        LTEXT("Description:", -1, 38, 15, 42, 8),
        LTEXT("", IDC_FILTAD_DESCR, 100, 15, 70, 8),
        LTEXT("Type:", -1, 38, 29, 42, 8),
        GRAYEDIT(CV_CLASS_GRAYEDIT1, IDC_FILTAD_TYPE, 100, 27, 70, 12),
        LTEXT("Interfaces:", -1, 38, 43, 42, 8),
        LTEXT("", IDC_FILTAD_PORTS, 100, 43, 70, 8),
        RTEXT("Slot ", -1, 6, 55, 20, 8),
        LTEXT("", IDC_FILTAD_SLOT, 27, 55, 13, 8),
        LTEXT("Filtering Information", -1, 178, 1, 80, 8),
        LTEXT("Current Static Entries:", -1, 182, 15, 78, 8),
        LTEXT("", IDC_FILTAD_STATIC, 279, 16, 60, 8),
        LTEXT("Maximum Static Entries:", -1, 182, 27, 77, 8),
        LTEXT("", IDC_FILTAD_MAXSTATIC, 279, 29, 60, 8),
        LTEXT("Current Non-Volitile Entries:", -1, 182, 39, 90, 8),
        LTEXT("", IDC_FILTAD_NV, 279, 40, 60, 8),
        LTEXT("Max Non-Volitile Entries:", -1, 183, 50, 88, 8),
        LTEXT("", IDC_FILTAD_MAXNV, 282, 51, 60, 8),
        GROUPBOX("", IDC_FILTAD_IDFRAME, 3, 6, 172, 59),
        GROUPBOX("", IDC_FILTAD_FILTERFRAME, 179, 8, 174, 57),
        LTEXT("Filters", -1, 4, 71, 40, 8),
        LTEXT("Port Mask", -1, 8, 93, 40, 8),
        LTEXT("Address", -1, 252, 95, 40, 8),
        LTEXT("Select", -1, 308, 95, 30, 8),
        CONTAINER(IDC_FILTAD_MASKFRAME, 9, 112, 238, 120),
        CONTROL("", IDC_FILTAD_TABLE, CV_CLASS_DLGSCROLL, WS_VSCROLL, 7, 108, 333, 128),
        FILTAD_PORTCELL(1), FILTAD_PORTCELL(2), FILTAD_PORTCELL(3), FILTAD_PORTCELL(4), FILTAD_PORTCELL(5),
        FILTAD_PORTCELL(6), FILTAD_PORTCELL(7), FILTAD_PORTCELL(8), FILTAD_PORTCELL(9), FILTAD_PORTCELL(10),
        FILTAD_PORTCELL(11), FILTAD_PORTCELL(12), FILTAD_PORTCELL(13), FILTAD_PORTCELL(14),
        FILTAD_LABELCELL(1, 12), FILTAD_LABELCELL(2, 28), FILTAD_LABELCELL(3, 44), FILTAD_LABELCELL(4, 60),
        FILTAD_LABELCELL(5, 76), FILTAD_LABELCELL(6, 92), FILTAD_LABELCELL(7, 108), FILTAD_LABELCELL(8, 123),
        FILTAD_LABELCELL(9, 138), FILTAD_LABELCELL(10, 156), FILTAD_LABELCELL(11, 172), FILTAD_LABELCELL(12, 188),
        FILTAD_LABELCELL(13, 203), FILTAD_LABELCELL(14, 220),
        GRAYEDIT(CV_CLASS_GRAYEDIT1, IDC_FILTAD_TABLE + FILTAD_COL_ADDRESS, 248, 126, 51, 12),
        PICTBUTTON(IDC_FILTAD_TABLE + FILTAD_COL_SELECT, 309, 125, 15, 20),
        GROUPBOX("", -1, 7, 245, 333, 44),
        PICTBUTTON(IDC_FILTAD_ADD, 15, 254, 30, 30),
        PICTBUTTON(IDC_FILTAD_DELETE, 53, 254, 30, 30),
        PICTBUTTON(IDC_FILTAD_MODIFY, 91, 254, 30, 30),
        PICTBUTTON(IDC_FILTAD_SAVE, 129, 254, 30, 30),
    }};

// Here the labels follow the pitch exactly, so x comes from p: port 1 is at 12 and port 14 at 12 +
// 16 * 13 = 220. The ids run on from IDC_AF_LABEL1, so the 13 values after it must stay reserved
// for these labels.
#define AF_LABEL(p) CTEXT(#p, IDC_AF_LABEL1 + (p)-1, 12 + 16 * ((p)-1), 23, 14, 8)
// Uses the same x as AF_LABEL so that each button stands under its number; change both formulas
// together. A button is 14 wide on a pitch of 16, which leaves a gap of 2. Port 14 ends at 234,
// inside the container that ends at 238. A port 15 would start at 236 and run to 250, past the
// container and into the address field at 247, so more ports need a new layout as well as more ids
// after IDC_AF_PORT1.
#define AF_PORT(p) PICTBUTTON(IDC_AF_PORT1 + (p)-1, 12 + 16 * ((p)-1), 33, 14, 20)

// Add/Modify Address Filter, modal to the Address Filters view.
const win32::DialogTemplate pc_dlg_addressfilter = {
    IDD_ADDRESSFILTER, 0, 0, 329, 102, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Add/Modify Address Filter", 6, "Small Fonts",
    {
        AUTOCHECKBOX("Select all ports", IDC_AF_ALLPORTS, 12, 4, 75, 13),
        AF_LABEL(1), AF_LABEL(2), AF_LABEL(3), AF_LABEL(4), AF_LABEL(5), AF_LABEL(6), AF_LABEL(7),
        AF_LABEL(8), AF_LABEL(9), AF_LABEL(10), AF_LABEL(11), AF_LABEL(12), AF_LABEL(13), AF_LABEL(14),
        AF_PORT(1), AF_PORT(2), AF_PORT(3), AF_PORT(4), AF_PORT(5), AF_PORT(6), AF_PORT(7),
        AF_PORT(8), AF_PORT(9), AF_PORT(10), AF_PORT(11), AF_PORT(12), AF_PORT(13), AF_PORT(14),
        CONTAINER(-1, 8, 20, 230, 43),
        CONTROL("", IDC_AF_ADDRESS, CV_CLASS_GRAYEDIT, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 247, 33, 70, 12),
        AUTORADIOBUTTON("MAC", IDC_AF_MAC, 12, 66, 30, 12, WS_GROUP | WS_TABSTOP),
        AUTORADIOBUTTON("IP", IDC_AF_IP, 51, 66, 27, 12),
        AUTORADIOBUTTON("KVLnet", IDC_AF_KVLNET, 84, 66, 40, 12),
        DEFPUSHBUTTON("OK", IDOK, 34, 85, 40, 13),
        PUSHBUTTON("Cancel", IDCANCEL, 108, 85, 40, 13),
        PUSHBUTTON("Help", IDC_AF_HELP, 182, 85, 40, 13),
    }};

// The three capability lists share this style so that they look and scroll alike. A list box with
// WS_VSCROLL shows its bar only once the entries no longer fit.
#define AN_LIST(id, x, y, cx, cy) LISTBOX(id, x, y, cx, cy, WS_VSCROLL)

// Auto Negotiate View (126).
const win32::DialogTemplate pc_dlg_autonegotiate = {
    IDD_AUTONEGOTIATE, 0, 0, 366, 266, 0x90CE0040, "Auto Negotiate View", 6, "Small Fonts",
    {
        GROUPBOX("Identification", IDC_AN_IDFRAME, 4, 4, 171, 91),
        CONTROL("", IDC_AN_ICONFRAME, "Static", SS_BLACKFRAME, 8, 18, 29, 36),
        ICON(RC_ICON_NAME(IDI_HOST_MODULE), IDC_AN_ICON, 12, 23, 18, 20),
        LTEXT("Description:", -1, 39, 19, 42, 8),
        EDITTEXT(IDC_AN_SYSNAME, 82, 18, 87, 12, ES_READONLY),
        LTEXT("Type:", -1, 39, 33, 42, 8),
        EDITTEXT(IDC_AN_TYPE, 82, 32, 87, 12, ES_READONLY),
        LTEXT("Interfaces:", -1, 39, 47, 42, 8),
        EDITTEXT(IDC_AN_PORTS, 82, 46, 68, 12, ES_READONLY),
        LTEXT("Slot ", -1, 39, 62, 20, 8),
        EDITTEXT(IDC_AN_SLOT, 82, 61, 30, 12, ES_READONLY),
        LTEXT("Port", -1, 40, 79, 16, 8),
        EDITTEXT(IDC_AN_PORT, 82, 75, 22, 10, ES_READONLY),
        GROUPBOX("Port Status", IDC_AN_STATUSFRAME, 179, 4, 179, 91),
        AUTOCHECKBOX("Auto Negotiate Enable/Disable", IDC_AN_ENABLE, 183, 18, 107, 14, BS_LEFTTEXT),
        LTEXT("Signaling:", -1, 183, 49, 45, 8),
        EDITTEXT(IDC_AN_SIGNALING, 254, 47, 92, 12),
        LTEXT("Configuration Status:", -1, 183, 63, 69, 8),
        EDITTEXT(IDC_AN_CONFIG, 254, 61, 92, 12),
        LTEXT("Capability In Use:", -1, 183, 77, 69, 8),
        EDITTEXT(IDC_AN_MAUTYPE, 254, 75, 92, 12),
        GROUPBOX("Capabilities", IDC_AN_CAPFRAME, 4, 96, 233, 128),
        LTEXT("Available", -1, 10, 113, 43, 9),
        AN_LIST(IDC_AN_AVAILABLE, 9, 126, 90, 93),
        PUSHBUTTON("Add", IDC_AN_ADD, 105, 147, 27, 14),
        PUSHBUTTON("Delete", IDC_AN_DELETE, 105, 164, 27, 14),
        LTEXT("Advertised", -1, 141, 114, 43, 8),
        AN_LIST(IDC_AN_ADVERTISED, 138, 127, 90, 93),
        GROUPBOX("Other Port Capabilities", IDC_AN_OTHERFRAME, 241, 96, 117, 128),
        AN_LIST(IDC_AN_RECEIVED, 254, 126, 90, 93),
        GROUPBOX("", IDC_AN_STRIP, 4, 225, 354, 34),
        PUSHBUTTON("OK", CV_IDOK, 43, 239, 30, 14),
        PUSHBUTTON("Apply", CV_IDAPPLY, 104, 239, 30, 14),
        PUSHBUTTON("Restart", IDC_AN_RESTART, 165, 239, 30, 14),
        PUSHBUTTON("Cancel", CV_IDCANCEL, 226, 239, 30, 14),
        PUSHBUTTON("Help", CV_IDHELP, 287, 239, 30, 14),
    }};

// Border and scroll bar are common to the lists, and the caller adds the rest; the brackets keep a
// combined style together as one operand. LBS_NOTIFY is left to the caller because without it a
// list box sends its parent no selection messages: the port list and the log ask for it, the
// station list does not. IDC_SEC_LOGTITLES bypasses this macro since a single title row wants
// neither border nor bar. It shares x 10 and width 364 with the log below it, so move or resize
// the two together.
#define SEC_LIST(id, style, x, y, cx, cy) CONTROL("", id, "ListBox", WS_BORDER | WS_VSCROLL | (style), x, y, cx, cy)
// CBS_DROPDOWNLIST restricts the user to the listed choices, with no typing. cy is the height with
// the list dropped down, not that of the closed field, so the mode box at y 108 with cy 60 may
// reach past the response box at 128. Reducing cy to the height of one line would leave no room
// for the choices.
#define SEC_DROPDOWN(id, x, y, cx, cy) COMBOBOX(id, x, y, cx, cy, CBS_DROPDOWNLIST | WS_VSCROLL)

// Security Summary (124). OK and Apply start disabled: the view enables them with the first change.
const win32::DialogTemplate pc_dlg_security = {
    IDD_SECURITY, 0, 0, 384, 366, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
    "Security Summary", 6, "Small Fonts",
    {
        GROUPBOX("Identification", IDC_SEC_IDFRAME, 4, 2, 186, 92),
        ICON("", IDC_SEC_ICON, 10, 14, 20, 20),
        LTEXT("Description:", -1, 36, 15, 44, 8),
        EDITTEXT(IDC_SEC_DESCR, 84, 13, 100, 12, ES_READONLY | ES_AUTOHSCROLL),
        LTEXT("Type:", -1, 36, 30, 44, 8),
        GRAYEDIT(CV_CLASS_GRAYEDIT2, IDC_SEC_TYPE, 84, 28, 100, 12),
        LTEXT("Revision:", -1, 36, 45, 44, 8),
        GRAYEDIT(CV_CLASS_GRAYEDIT2, IDC_SEC_REVISION, 84, 43, 100, 12),
        LTEXT("Interfaces:", -1, 36, 60, 44, 8),
        GRAYEDIT(CV_CLASS_GRAYEDIT2, IDC_SEC_PORTS, 84, 58, 40, 12),
        LTEXT("Slot:", -1, 36, 75, 44, 8),
        GRAYEDIT(CV_CLASS_GRAYEDIT2, IDC_SEC_SLOT, 84, 73, 40, 12),
        GROUPBOX("Switch Security Information", IDC_SEC_SWFRAME, 194, 2, 186, 92),
        LTEXT("Total Violations:", -1, 200, 15, 70, 8),
        GRAYEDIT(CV_CLASS_GRAYEDIT2, IDC_SEC_VIOLATIONS, 276, 13, 50, 12),
        LTEXT("Max Log Entries:", -1, 200, 30, 70, 8),
        GRAYEDIT(CV_CLASS_GRAYEDIT2, IDC_SEC_LOGMAX, 276, 28, 50, 12),
        GRAYEDIT(CV_CLASS_GRAYEDIT2, IDC_SEC_MODULE, 200, 45, 174, 12),
        GROUPBOX("Select Port", IDC_SEC_SELFRAME, 4, 96, 56, 150),
        SEC_LIST(IDC_SEC_PORTLIST, LBS_NOTIFY | WS_TABSTOP, 10, 108, 44, 132),
        GROUPBOX("Security Information", IDC_SEC_INFOFRAME, 64, 96, 150, 150),
        LTEXT("Mode:", -1, 70, 110, 40, 8),
        SEC_DROPDOWN(IDC_SEC_MODE, 116, 108, 90, 60),
        LTEXT("Violation", -1, 70, 126, 40, 8),
        LTEXT("Response:", -1, 70, 134, 40, 8),
        SEC_DROPDOWN(IDC_SEC_RESPONSE, 116, 128, 90, 60),
        LTEXT("Max", -1, 70, 150, 40, 8),
        LTEXT("Addresses:", -1, 70, 158, 40, 8),
        SEC_DROPDOWN(IDC_SEC_MAXADDR, 116, 152, 40, 80),
        LTEXT("Violations:", -1, 70, 176, 40, 8),
        EDITTEXT(IDC_SEC_PORTVIOL, 116, 174, 40, 12, ES_READONLY),
        AUTOCHECKBOX("Apply to all ports", IDC_SEC_ALLPORTS, 70, 196, 90, 10),
        GROUPBOX("Address Authorization", IDC_SEC_AUTHFRAME, 218, 96, 162, 150),
        LTEXT("Authorized Stations", -1, 224, 106, 80, 8),
        SEC_LIST(IDC_SEC_STATIONS, WS_TABSTOP, 224, 116, 90, 80),
        LTEXT("Address", -1, 224, 202, 40, 8),
        EDITTEXT(IDC_SEC_ADDRESS, 224, 212, 90, 12, ES_AUTOHSCROLL),
        PUSHBUTTON("Add", IDC_SEC_ADD, 322, 116, 50, 14),
        PUSHBUTTON("Remove", IDC_SEC_REMOVE, 322, 134, 50, 14),
        GROUPBOX("", IDC_SEC_PURGEFRAME, 318, 190, 58, 36),
        PUSHBUTTON("Purge", IDC_SEC_PURGE, 322, 204, 50, 14),
        GROUPBOX("Security Log", IDC_SEC_LOGFRAME, 4, 250, 376, 92),
        CONTROL("", IDC_SEC_LOGTITLES, "ListBox", LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT, 10, 262, 364, 10),
        SEC_LIST(IDC_SEC_LOG, LBS_USETABSTOPS | LBS_NOTIFY | WS_TABSTOP, 10, 272, 364, 56),
        AUTOCHECKBOX("Show all ports", IDC_SEC_SHOWALL, 10, 330, 80, 10),
        PUSHBUTTON("OK", CV_IDOK, 40, 349, 40, 13, WS_DISABLED),
        PUSHBUTTON("Apply", CV_IDAPPLY, 100, 349, 40, 13, WS_DISABLED),
        PUSHBUTTON("Refresh", CV_IDREFRESH, 160, 349, 40, 13),
        PUSHBUTTON("Cancel", CV_IDCANCEL, 220, 349, 40, 13),
        PUSHBUTTON("Help", CV_IDHELP, 280, 349, 40, 13),
        CONTAINER(IDC_SEC_STRIP, 0, 345, 384, 21),
    }};

} // namespace

// The templates sit in the unnamed namespace, so other files reach them only through this object;
// a new template has to be added to the dialogs list as well. Only their addresses are stored,
// which is sound because the templates have static storage. The entries are matched by position,
// so the empty braces for bitmaps and cursors must stay. A const object is private to its file in
// C++ unless an extern declaration is visible, so the header declaring this one must remain
// included.
const win32::ResourceTables pc_resource_tables = {
    /* dialogs */ {&pc_dlg_addressfilters, &pc_dlg_addressfilter, &pc_dlg_autonegotiate, &pc_dlg_security},
    /* strings */ {{IDS_SWITCH_26EX, "Switch 26EX"}, {IDS_HUB_38T, "Hub 38T"}},
    /* bitmaps */ {},
    /* icons   */ {{IDI_PORTCONSOLE, 32, 32}},
    /* cursors */ {},
};
