// Host records that only portconsole and the host's front panels exchange: module and chassis descriptors,
// menu items, picture lists, drawing programs, module-type and facility storage, the procedure-view
// instance, and the front-panel update operations.
//
// Every record is a byte contract with the host (i386, little-endian, 32-bit pointers); the offsets are
// checked below. The plug-in fills the descriptor and picture records as static data that lives as long
// as the library; the host only reads them.
#pragma once

#include <hostapi/cvtypes.h>

// ---------------------------------------------------------------------------------------------------
// Menus of a module descriptor.

// Decides whether the host shows a menu entry: shown when it returns non-zero. The first three arguments
// are the host's own words; the fourth is the card type of the port the menu is for.
typedef int(CV_CDECL* CV_MENUPREDICATE)(DWORD_PTR hostA, DWORD_PTR hostB, DWORD_PTR hostC, DWORD cardType);

enum : uint32_t {
    CV_MENU_MODULE = 0, // entry of the module's menu
    CV_MENU_PORT = 1, // entry of each port's menu
    CV_MENUTEXT_MAX = 40,
};

// One menu entry (64 bytes); a list ends with an all-zero entry (empty text).
struct CV_MENUITEM {
    char text[CV_MENUTEXT_MAX]; // NUL-padded
    DWORD scope;                // CV_MENU_MODULE or CV_MENU_PORT
    DWORD reserved2C;
    DWORD reserved30;
    CV_VIEWREF view;            // view name or numeric view id the entry opens
    CV_MENUPREDICATE predicate; // NULL: always shown
    DWORD reserved3C;
};

// ---------------------------------------------------------------------------------------------------
// Pictures.

enum : uint32_t {
    CV_PIC_END = 0xFFFF, // first word of the closing entry of a CV_PICELEM or CV_PICPLACE list
    CV_PIC_ATTR = 0xFFFB, // attr4 of ordinary elements and places
    CV_PIC_ATTR_FIRSTUNIT = 4,
};

// image of a CV_PICELEM: below 0x10000 a host bitmap id; otherwise a pointer to a nested CV_PICELEM list
// or to a drawing program (a program's first word is CV_DRAW_MAGIC, which no list starts with).
#define CV_IMAGE_ID(id) ((const void*)(UINT_PTR)(id))
#define CV_IMAGE_IS_ID(img) ((UINT_PTR)(img) < 0x10000u)

// Kinds of a CV_PICELEM.
enum : uint32_t {
    CV_ELEM_PLAIN = 0, // drawing, decoration, slot label, empty-slot picture
    CV_ELEM_PORT = 1, // port connector, option-slot part, element of a chosen option picture
};

// One element of a picture (36 bytes).
struct CV_PICELEM {
    const void* image; // bitmap id, nested CV_PICELEM list or CV_DRAWPROG
    DWORD attr4;       // CV_PIC_ATTR
    LONG x;            // picture units
    LONG y;
    LONG width;
    LONG height;
    WORD kind;       // CV_ELEM_*
    SHORT position;  // port number, unit number (slot label), or minus the first port of an option slot
    DWORD reserved1C;
    WORD partId;     // 0, or the part the host resolves with DLLMSG_RESOLVEPART
    WORD reserved22;
};

// Kinds of a CV_PICPLACE.
enum : uint32_t {
    CV_PLACE_CHASSIS = 0,
    CV_PLACE_UNITROW = 1,
    CV_PLACE_LED = 5,
    CV_PLACE_LED_ALT = 6,
};

// A placed sub-picture (48 bytes).
struct CV_PICPLACE {
    const CV_PICELEM* image;
    DWORD attr4; // CV_PIC_ATTR; CV_PIC_ATTR_FIRSTUNIT in the stack's first unit row
    LONG x;
    LONG y;
    LONG width;
    LONG height;
    LONG width2;  // equal to width
    LONG height2; // equal to height
    DWORD kind;   // CV_PLACE_*
    WORD flag;    // 1 in LED places
    WORD id;      // unit number of a unit row, LED place id of an LED place
    const CV_PICPLACE* nested; // further places (the chassis place: the unit rows), or NULL
    DWORD reserved2C;
};

// LED place ids: module LED k (1 to 6) and LED n of port p.
#define CV_LEDID_MODULE(k) (99 + (k))
#define CV_LEDID_PORT(n, p) (100 * ((n) + 1) + (p) - 1)

// Host bitmap ids the pictures name. Wide layout (variant 1) and its upright counterpart (variant 0).
enum : uint32_t {
    CV_BMP_RJ45_UPRIGHT_A = 140, // upright form of CV_BMP_RJ45_TOP
    CV_BMP_RJ45_UPRIGHT_B = 141, // upright form of CV_BMP_RJ45_BOTTOM
    CV_BMP_RJ45_BOTTOM = 142,
    CV_BMP_RJ45_TOP = 143,
    CV_BMP_BNC = 148,
    CV_BMP_FIBRE_TX = 149,
    CV_BMP_FIBRE_RX = 150,
    CV_BMP_WIDE_UPRIGHT = 157, // upright form of CV_BMP_WIDE
    CV_BMP_WIDE = 167,
    CV_BMP_SLOT_BASE = 182, // option-slot background
    CV_BMP_SLOT = 191, // option-slot part element
};

// ---------------------------------------------------------------------------------------------------
// Drawing programs: host format, a sequence of 32-bit words that the plug-in stores and never
// interprets. Coordinates are in picture units relative to the element that points to the program.
//
//   CV_DRAW_MAGIC, then operations, then CV_DRAW_END:
//     CV_DRAW_FRAME  x y w h            outline
//     CV_DRAW_FILL   x y w h colour     filled rectangle (COLORREF)
//     CV_DRAW_TEXT   x y height text    text (pointer to a NUL-ended string)
//     CV_DRAW_TEXTUP x y height text    text turned upright (reads bottom to top)
//     CV_DRAW_LAMP   x y w h            filled with the LED colour of the place being drawn
struct CV_DRAWPROG {
    uint32_t magic; // CV_DRAW_MAGIC; the operation words follow
};

enum : uint32_t {
    CV_DRAW_MAGIC = 0xFFFE,
    CV_DRAW_END = 0,
    CV_DRAW_FRAME = 1,
    CV_DRAW_FILL = 2,
    CV_DRAW_TEXT = 3,
    CV_DRAW_TEXTUP = 4,
    CV_DRAW_LAMP = 5,
};
#define CV_DRAW_PTR(p) ((uint32_t)(uintptr_t)(p))

// ---------------------------------------------------------------------------------------------------
// Module and chassis descriptors.

enum : uint32_t {
    CV_MODULEDESC_SIZE = 44,
    CV_CHASSISDESC_SIZE = 68,
};

// Answer of DLLMSG_GETMODULEDESC (44 bytes).
struct CV_MODULEDESC {
    DWORD cbSize;                // CV_MODULEDESC_SIZE
    CV_VIEWREF defaultView;      // view opened for the module; 0 = none
    CV_VIEWREF portView;         // view opened for a port; 0 = none
    DWORD attr0C;                // 5 for identified modules, 0 for the unidentified one
    DWORD flags;                 // 0x610; 0xC0000000 for the unidentified module
    DWORD attr14;                // 1
    const CV_MENUITEM* menu;     // or NULL
    const CV_PICELEM* pictureA;  // front view
    const CV_PICPLACE* pictureB; // LED places
    DWORD reserved24;
    DWORD variant; // layout variant: 1 wide, 0 upright
};

// Answer of DLLMSG_GETCHASSISDESC (68 bytes).
struct CV_CHASSISDESC {
    DWORD cbSize;               // CV_CHASSISDESC_SIZE
    const CV_PICPLACE* picture; // the chassis place list
    DWORD attr8;                // 46
    DWORD reserved0C[12];
    DWORD attr3C; // 1
    DWORD reserved40;
};

// ---------------------------------------------------------------------------------------------------
// Module-type registration and facilities.

// Storage the plug-in supplies per registered module type (60 bytes, zero at load); the host alone
// reads and writes it. The plug-in's records lie one after the other in registration order.
struct CV_MODULETYPE {
    DWORD host[15];
};

enum : uint32_t {
    CV_COMPONENTINFO_SIZE = 320,
};

// Facility lookup record, built by the caller for mgmtFindComponent with cbSize set and the rest zero;
// the host fills it when the facility is found. mgmtOpenComponent takes &component (byte 8).
struct CV_COMPONENTINFO {
    DWORD cbSize; // CV_COMPONENTINFO_SIZE
    DWORD host04;
    BYTE component[312];
};

// ---------------------------------------------------------------------------------------------------
// Procedure views.

// Host-owned instance of a procedure view, the fifth argument of each CV_VIEWPROC call. Only these
// fields are shared; the host may keep more of its own after them.
struct CV_VIEWINST {
    WORD host00;
    BYTE host02; // the host's; the views read it and make no use of it
    BYTE host03;
    HWND hwndDlg;    // set by the view procedure to its dialog window at WM_INITDIALOG
    HCV_UIVIEW view; // the view handle, whose first word leads to the view's CV_DATABLOCK
};

// ---------------------------------------------------------------------------------------------------
// Front-panel updates: operations of the host's CV_PANELUPDATEPROC (at CV_DATABASE +0x98), called cdecl.
//   CV_PANEL_SETLED  (op, block, slot, position word, colour, 3)
//   CV_PANEL_REDRAW  (op, block, 0, CV_REDRAW_POLL or CV_REDRAW_READ, slot)
//   CV_PANEL_SETCARD (op, block, slot, port, card type)
enum : uint32_t {
    CV_PANEL_SETLED = 1,
    CV_PANEL_REDRAW = 2,
    CV_PANEL_SETCARD = 6,
};

enum : uint32_t {
    CV_PANEL_LEDARG = 3, // last argument of CV_PANEL_SETLED
    CV_REDRAW_READ = 4, // after a single read
    CV_REDRAW_POLL = 5, // after a poll answer
};

// Card types: the host keeps, per slot, an array of CV_CARDTYPE_PORTS card types indexed by port
// (CV_CHASSIS::cardTypes[slot - 1][port]); CV_PANEL_SETCARD writes it and option-slot parts are
// resolved by it (a part element's position is minus its port). Card type 0 is an empty slot.
enum : uint32_t {
    CV_CARDTYPE_PORTS = 64,
};

// Position word of LED number n (1 to 10) of a port (0 = the module's own LEDs); another n gives 0 in
// the top bits.
#define CV_LEDPOS(n, port)                                                                              \
    ((((n) >= 1 && (n) <= 10) ? ((DWORD)((n) - 1) << 28) : 0u) | (DWORD)(port))
#define CV_LEDPOS_NUMBER(pos) ((int)((DWORD)(pos) >> 28) + 1)
#define CV_LEDPOS_PORT(pos) ((int)((DWORD)(pos) & 0x0FFFFFFFu))

// LED colours (host drawing codes).
enum : uint32_t {
    CV_LED_STEADY2 = 24,
    CV_LED_STEADY3 = 23,
    CV_LED_STEADY4 = 22,
    CV_LED_OFF = 25,
    CV_LED_CHANGING9 = 26,
    CV_LED_CHANGING7 = 27,
    CV_LED_CHANGING6 = 28,
};

// ---------------------------------------------------------------------------------------------------
// Layout checks.
static_assert(sizeof(CV_MENUITEM) == 64);
static_assert(offsetof(CV_MENUITEM, scope) == 40);
static_assert(offsetof(CV_MENUITEM, view) == 52);
static_assert(offsetof(CV_MENUITEM, predicate) == 56);
static_assert(sizeof(CV_PICELEM) == 36);
static_assert(offsetof(CV_PICELEM, attr4) == 4);
static_assert(offsetof(CV_PICELEM, x) == 8);
static_assert(offsetof(CV_PICELEM, y) == 12);
static_assert(offsetof(CV_PICELEM, width) == 16);
static_assert(offsetof(CV_PICELEM, height) == 20);
static_assert(offsetof(CV_PICELEM, kind) == 24);
static_assert(offsetof(CV_PICELEM, position) == 26);
static_assert(offsetof(CV_PICELEM, reserved1C) == 28);
static_assert(offsetof(CV_PICELEM, partId) == 32);
static_assert(sizeof(CV_PICPLACE) == 48);
static_assert(offsetof(CV_PICPLACE, attr4) == 4);
static_assert(offsetof(CV_PICPLACE, x) == 8);
static_assert(offsetof(CV_PICPLACE, y) == 12);
static_assert(offsetof(CV_PICPLACE, width) == 16);
static_assert(offsetof(CV_PICPLACE, height) == 20);
static_assert(offsetof(CV_PICPLACE, width2) == 24);
static_assert(offsetof(CV_PICPLACE, height2) == 28);
static_assert(offsetof(CV_PICPLACE, kind) == 32);
static_assert(offsetof(CV_PICPLACE, flag) == 36);
static_assert(offsetof(CV_PICPLACE, id) == 38);
static_assert(offsetof(CV_PICPLACE, nested) == 40);
static_assert(offsetof(CV_PICPLACE, reserved2C) == 44);
static_assert(sizeof(CV_DRAWPROG) == 4);
static_assert(sizeof(CV_MODULEDESC) == CV_MODULEDESC_SIZE);
static_assert(offsetof(CV_MODULEDESC, defaultView) == 4);
static_assert(offsetof(CV_MODULEDESC, portView) == 8);
static_assert(offsetof(CV_MODULEDESC, attr0C) == 12);
static_assert(offsetof(CV_MODULEDESC, flags) == 16);
static_assert(offsetof(CV_MODULEDESC, attr14) == 20);
static_assert(offsetof(CV_MODULEDESC, menu) == 24);
static_assert(offsetof(CV_MODULEDESC, pictureA) == 28);
static_assert(offsetof(CV_MODULEDESC, pictureB) == 32);
static_assert(offsetof(CV_MODULEDESC, variant) == 40);
static_assert(sizeof(CV_CHASSISDESC) == CV_CHASSISDESC_SIZE);
static_assert(offsetof(CV_CHASSISDESC, picture) == 4);
static_assert(offsetof(CV_CHASSISDESC, attr8) == 8);
static_assert(offsetof(CV_CHASSISDESC, attr3C) == 60);
static_assert(offsetof(CV_CHASSISDESC, reserved40) == 64);
static_assert(sizeof(CV_MODULETYPE) == 60);
static_assert(sizeof(CV_COMPONENTINFO) == CV_COMPONENTINFO_SIZE);
static_assert(offsetof(CV_COMPONENTINFO, component) == 8);
static_assert(offsetof(CV_VIEWINST, host02) == 2);
static_assert(offsetof(CV_VIEWINST, hwndDlg) == 4);
static_assert(offsetof(CV_VIEWINST, view) == 8);
static_assert(sizeof(CV_VIEWINST) == 12);
