// Records, handles, codes and callback types shared by Stellwark and its plug-ins.
//
// Every record here crosses the plug-in boundary: offsets and widths are a byte-level contract
// (little-endian, 32-bit pointers), held by the static_asserts below. Fields no plug-in touches are
// `reserved` and are passed as 0 where a plug-in fills the record. Host-owned records may be larger
// than declared; the host keeps its private fields after the declared ones.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <windows.h>

static_assert(sizeof(void*) == 4, "the host interface is 32-bit");

// Calling conventions at the host boundary.
#define CV_STDCALL __attribute__((stdcall))
#define CV_CDECL __attribute__((cdecl))

// Functions a host library exports to the plug-ins.
#define CV_HOSTAPI __attribute__((visibility("default")))

// ---------------------------------------------------------------------------------------------------
// Handles

struct HCV_UIVIEW__;
typedef HCV_UIVIEW__* HCV_UIVIEW;
DECLARE_HANDLE(HCV_GROUP);
DECLARE_HANDLE(HCV_MODULE);
DECLARE_HANDLE(HCV_PART);

// A view name (pointer to text, resolved over all plug-ins) or a view number below 0x10000.
typedef const void* CV_VIEWREF;

struct CV_DATABLOCK;
struct CV_RESPONSE;
struct CV_DATABASE;
struct CV_CHASSIS;
struct CV_HELPINFO;
struct CV_VIEWDESC;

// Records only portconsole and the host's front panels use; see <hostapi/cvpanel.h>.
struct CV_MODULEDESC;
struct CV_MENUITEM;
struct CV_CHASSISDESC;
struct CV_PICELEM;
struct CV_PICPLACE;
struct CV_DRAWPROG;
struct CV_MODULETYPE;
struct CV_COMPONENTINFO;
struct CV_VIEWINST;

// ---------------------------------------------------------------------------------------------------
// Codes

enum : UINT {
    DLLMSG_GETCHASSISDESC = 201,
    DLLMSG_GETMODULEDESC = 202,
    DLLMSG_GETVIEWDESC = 203,
    DLLMSG_RESOLVEPART = 204,
    DLLMSG_205 = 205,
    DLLMSG_206 = 206,
    DLLMSG_207 = 207,
    DLLMSG_208 = 208,
    DLLMSG_GETUNITCOUNT = 209,
    DLLMSG_210 = 210,
    DLLMSG_211 = 211,
    DLLMSG_GETVIEWCLASS = 212,
    DLLMSG_MENUCOMMAND = 219,
    DLLMSG_CREATEDATA = 2004,
    DLLMSG_2007 = 2007,
};

enum : UINT {
    VWM_DATACHANGED = 2029,
    VWM_SCROLLTO = 2134,
    VWM_GETROWCOUNT = 2135,
    VWM_SETDONE = 2164,
    VWM_ACTIONDONE = 2165,
    VWM_CONTEXTHELP = 2324,
    VWM_DOACTION = 3030,
};

// Command ids the host's default view processing acts on.
enum : UINT {
    CV_IDOK = 1001,
    CV_IDAPPLY = 1002,
    CV_IDREFRESH = 1008,
    CV_IDCANCEL = 1009,
    CV_IDHELP = 1010,
};

enum : uint32_t {
    CVS_OK = 0,
    CVS_BADIPADDR = 15,
    CVS_BADKVLNETADDR = 16,
    CVS_NOMEMORY = 28,
    CVS_BADNAMELEN = 47,
    CVS_SETERROR = 67,
    CVS_BADADDRTYPE = 89,
    CVS_FAILED = 90,
    CVS_NOSETLIST = 92,
    CVS_BADACTION = 93,
    CVS_NODATA = 95,
    CVS_NOVALUES = 100,
    CVS_BADVALUE = 101,
    CVS_DUPLICATE = 109,
    CVS_PARTIAL = 110,
    CVS_FILEERROR = 112,
    CVS_SETREFUSED = 247,
};

// Group kinds of mgmtDefineGroup / mgmtDefineNameGroup.
enum : uint32_t {
    CVG_SCALAR = 0, // instance NULL or 0, count 1
    CVG_ROWS = 1,   // instance = first row number, count = rows; 0 and 0 = all rows
    CVG_WALK = 2,   // instance = CV_INSTANCE* to start after (NULL = table start); count = rows per request, 0 = all
};

// CV_GROUPDEF value types (low 16 bits; the high 16 bits carry flags).
enum : uint32_t {
    CVD_INTEGER = 3,
    CVD_ENUM = 4,
    CVD_STRING = 5,
    CVD_OCTETS = 8,
    CVD_END = 0xFFFFFFFFu,
    CVD_TYPEMASK = 0x0000FFFFu,
};

// CV_VALUE syntax: the ASN.1 tags.
enum : uint32_t {
    CVV_INTEGER = 2,
    CVV_OCTETS = 4,
    CVV_OID = 6,
};

// CV_RESPONSE flags.
enum : uint32_t {
    CVR_SOMEVALID = 0x01,
    CVR_SOMEFAILED = 0x02,
    CVR_KINDMASK = 0x03,
    CVR_KEEPSTATUS = 0x40,
    CVR_LASTPART = 0x80,
};

// Response kinds, as in the flags' low bits and the block's data status.
enum : uint32_t {
    CVK_ALLVALID = 1,
    CVK_NONEVALID = 2,
    CVK_SOMEVALID = 3,
};

// CV_ITEMCELL status bits.
enum : uint32_t {
    CVI_UNAVAILABLE = 0x80000000u,
    CVI_FRESH = 0x40000000u,
    CVI_HOSTBIT = 0x20000000u, // the host's; plug-ins never set it
};

// Set request word, bits 0-7: how the instance argument reads.
enum : uint32_t {
    CVQ_SCALAR = 0x00,     // NULL instance: scalar objects
    CVQ_BYNUMBER = 0x01,   // an integer row number (0 = the scalar instance)
    CVQ_BYINSTANCE = 0x02, // one CV_INSTANCE*
    CVQ_PERVARIABLE = 0x20, // with CVQ_BYINSTANCE: an array of CV_INSTANCE, one per variable
    CVQ_NOTFIRST = 0x08,   // added by the framework's automatic and group sets; its effect is the host's
    CVQ_MODEMASK = 0xFF,
};

enum : uint32_t {
    CV_VIEWCLASS_ID = 202,
    CV_DATACLASS_ID = 2001,
};

// guiGetViewAttr attributes.
enum : int {
    CV_VIEWATTR_VIEWID = 3,
};

// Chassis types.
enum : uint32_t {
    CV_CHASSIS_SINGLE = 3,
    CV_CHASSIS_STACK = 7,
};

// ---------------------------------------------------------------------------------------------------
// Callback types

typedef int(CV_CDECL* CV_GETRESPONSEPROC)(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
typedef int(CV_CDECL* CV_SETRESPONSEPROC)(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t requestWord);
typedef int(CV_CDECL* CV_BLOCKHOOKPROC)(int a, CV_DATABLOCK* block, int b);
typedef int(CV_CDECL* CV_MODULEPROC)(CV_DATABLOCK* block, uint32_t slot);
typedef LRESULT(CV_STDCALL* CV_VIEWPROC)(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, CV_VIEWINST* inst);
typedef int(CV_CDECL* CV_PANELUPDATEPROC)(int op, CV_DATABLOCK* block, ...);

// ---------------------------------------------------------------------------------------------------
// Small records

// A reference to one item, or one element of a table item. Change lists are arrays of these ended by
// an all-zero entry.
struct CV_ITEMREF {
    uint8_t item;   // the scalar's item id, or the table's
    uint8_t column; // the column's item id in a table
    uint16_t row;   // 1-based row of a table element; 0 for a scalar
};
static_assert(sizeof(CV_ITEMREF) == 4);
static_assert(offsetof(CV_ITEMREF, item) == 0x00);
static_assert(offsetof(CV_ITEMREF, column) == 0x01);
static_assert(offsetof(CV_ITEMREF, row) == 0x02);

// Item cell: one per item id (item n is element n-1).
struct CV_ITEMCELL {
    uint32_t status; // CVI_ bits; for a table: rows << 24 | columns << 16 | rows * columns
    uint32_t value;  // 0 for a scalar; for a table a CV_ITEMCELL* to rows * columns element cells
};
static_assert(sizeof(CV_ITEMCELL) == 8);
static_assert(offsetof(CV_ITEMCELL, status) == 0x00);
static_assert(offsetof(CV_ITEMCELL, value) == 0x04);

// One entry of a MIB group table; arrays end at the first entry whose valueType is CVD_END.
struct CV_GROUPDEF {
    uint32_t recordOffset; // in the current record, or in one row record for table groups
    uint32_t itemId;       // 1-based; portconsole puts 0
    const char* objectName;
    uint32_t valueType; // CVD_ type in the low 16 bits, flags above
    uint32_t maxSize;   // bytes
};
static_assert(sizeof(CV_GROUPDEF) == 20);
static_assert(offsetof(CV_GROUPDEF, recordOffset) == 0x00);
static_assert(offsetof(CV_GROUPDEF, itemId) == 0x04);
static_assert(offsetof(CV_GROUPDEF, objectName) == 0x08);
static_assert(offsetof(CV_GROUPDEF, valueType) == 0x0C);
static_assert(offsetof(CV_GROUPDEF, maxSize) == 0x10);

// The instance (index) part of an object identifier. Callers may build shorter ones on the stack when
// they pass a single instance; only `count` sub-identifiers are read.
struct CV_INSTANCE {
    uint16_t count;
    uint16_t reserved;
    uint32_t subIds[63];
};
static_assert(sizeof(CV_INSTANCE) == 256);
static_assert(offsetof(CV_INSTANCE, count) == 0x00);
static_assert(offsetof(CV_INSTANCE, subIds) == 0x04);

// Value cell of a set list or a response.
struct CV_VALUE {
    uint8_t reserved[256];
    uint32_t syntax; // CVV_; 0 = go by the object's type
    union {
        int32_t intValue;
        uint16_t length; // octet string: bytes; object identifier: sub-identifiers
    };
    union {
        const uint8_t* octets;
        uint32_t oid[63]; // object identifier: the sub-identifiers inline
    };
};
static_assert(sizeof(CV_VALUE) == 516);
static_assert(offsetof(CV_VALUE, syntax) == 0x100);
static_assert(offsetof(CV_VALUE, intValue) == 0x104);
static_assert(offsetof(CV_VALUE, length) == 0x104);
static_assert(offsetof(CV_VALUE, octets) == 0x108);
static_assert(offsetof(CV_VALUE, oid) == 0x108);

// The set list of set_req / set_reqw.
struct CV_VARLIST {
    const char** names; // NULL-ended
    CV_VALUE* values;   // one per name, same order
};
static_assert(sizeof(CV_VARLIST) == 8);
static_assert(offsetof(CV_VARLIST, names) == 0x00);
static_assert(offsetof(CV_VARLIST, values) == 0x04);

// ---------------------------------------------------------------------------------------------------
// Host records as far as the plug-ins read them

// One open host view.
struct HCV_UIVIEW__ {
    CV_DATABLOCK* dataBlock; // +0x00
    uint32_t reserved04[2];
    HWND hwndHost; // +0x0C: a window of the host view; portconsole's message-box owner and action window
    uint32_t reserved10[6];
    CV_ITEMREF* changeList; // +0x28: zero-ended; a procedure view may point it at its own list
    uint32_t applyWord;     // +0x2C: handed to mgmtApplyChanges unchanged
    uint32_t reserved30[2];
    void* colours;         // +0x38: the view's colour record
    CV_HELPINFO* helpInfo; // +0x3C
    uint32_t reserved40;
    CV_VIEWDESC* viewDesc; // +0x44: the descriptor the plug-in answered
    HINSTANCE module;      // +0x48: the plug-in that owns the view
};
static_assert(offsetof(HCV_UIVIEW__, dataBlock) == 0x00);
static_assert(offsetof(HCV_UIVIEW__, hwndHost) == 0x0C);
static_assert(offsetof(HCV_UIVIEW__, changeList) == 0x28);
static_assert(offsetof(HCV_UIVIEW__, applyWord) == 0x2C);
static_assert(offsetof(HCV_UIVIEW__, colours) == 0x38);
static_assert(offsetof(HCV_UIVIEW__, helpInfo) == 0x3C);
static_assert(offsetof(HCV_UIVIEW__, viewDesc) == 0x44);
static_assert(offsetof(HCV_UIVIEW__, module) == 0x48);

// Passed to DllInitialize and as DllMessage's first argument.
struct CV_PLUGINCTX {
    uint32_t reserved00[15];
    CV_DATABASE* database;     // +0x3C
    CV_MODULETYPE* moduleTypes; // +0x40: written by portconsole at initialisation
};
static_assert(offsetof(CV_PLUGINCTX, database) == 0x3C);
static_assert(offsetof(CV_PLUGINCTX, moduleTypes) == 0x40);

// The record at CV_DATABASE +0x88, whose word at +4 is again the chassis record.
struct CV_CHASSISREF {
    uint32_t reserved00;
    CV_CHASSIS* chassis; // +0x04
};
static_assert(offsetof(CV_CHASSISREF, chassis) == 0x04);

struct CV_DATABASE {
    uint32_t reserved00[10];
    uint32_t attribute; // +0x28: one portconsole view compares it with 4
    uint32_t reserved2C[21];
    CV_CHASSIS* chassis; // +0x80
    uint32_t reserved84;
    CV_CHASSISREF* chassisRef; // +0x88
    uint32_t reserved8C[3];
    CV_PANELUPDATEPROC panelUpdate; // +0x98
};
static_assert(offsetof(CV_DATABASE, attribute) == 0x28);
static_assert(offsetof(CV_DATABASE, chassis) == 0x80);
static_assert(offsetof(CV_DATABASE, chassisRef) == 0x88);
static_assert(offsetof(CV_DATABASE, panelUpdate) == 0x98);

// Slot n (1-based) of the chassis.
struct CV_SLOT {
    uint32_t subType; // +0x00: module sub-type
    uint8_t reserved04[0x2C];
    char text[0x58]; // +0x30
    char moduleName[81]; // +0x88
    uint8_t reservedD9[0xB7];
    uint8_t flag; // +0x190
    uint8_t reserved191[0x0B];
};
static_assert(sizeof(CV_SLOT) == 0x19C);
static_assert(offsetof(CV_SLOT, subType) == 0x00);
static_assert(offsetof(CV_SLOT, text) == 0x30);
static_assert(offsetof(CV_SLOT, moduleName) == 0x88);
static_assert(offsetof(CV_SLOT, flag) == 0x190);

enum : uint32_t {
    CV_MAXSLOTS = 128,     // slot records from +0xFC
    CV_CARDTYPESLOTS = 184, // card-type array pointers from +0xD058 to the unit count
};

struct CV_CHASSIS {
    uint32_t type; // +0x00: CV_CHASSIS_STACK or CV_CHASSIS_SINGLE
    uint8_t reserved04[0xF8];
    CV_SLOT slots[CV_MAXSLOTS]; // +0xFC: slots[n-1] is slot n
    uint8_t reservedCEFC[0xD058 - 0xCEFC];
    uint32_t* cardTypes[CV_CARDTYPESLOTS]; // +0xD058: per-slot card-type arrays (NULL = none)
    uint32_t unitCount;                    // +0xD338
};
static_assert(offsetof(CV_CHASSIS, type) == 0x00);
static_assert(offsetof(CV_CHASSIS, slots) == 0xFC);
static_assert(offsetof(CV_CHASSIS, slots) + 1 * sizeof(CV_SLOT) == 0xFC + 0x19C);
static_assert(offsetof(CV_CHASSIS, cardTypes) == 0xD058);
static_assert(offsetof(CV_CHASSIS, unitCount) == 0xD338);

// The SNMP agent of a module.
struct CV_AGENT {
    uint8_t address[4]; // +0x00: IPv4, most significant byte first
    uint32_t reserved04[4];
    const char* community; // +0x14
};
static_assert(offsetof(CV_AGENT, address) == 0x00);
static_assert(offsetof(CV_AGENT, community) == 0x14);

// The data block of one view; made by mgmtCreateData, first argument of every data callback and request.
struct CV_DATABLOCK {
    uint32_t reserved00[2];
    HCV_UIVIEW view; // +0x08: its word at +0x0C is the window that takes VWM_DOACTION
    uint32_t reserved0C;
    uint8_t typeId;     // +0x10
    uint8_t port;       // +0x11
    uint8_t slot;       // +0x12: 1-based
    uint8_t hostByte;   // +0x13
    void* curRecord;    // +0x14
    CV_ITEMCELL* cells; // +0x18: item id n is cells[n-1]
    void* editRecord;   // +0x1C
    uint32_t reserved20[2];
    uint32_t options;           // +0x28: CV_OPT_ bits
    uint8_t addressOverride[4]; // +0x2C: used instead of the agent's when the first byte is non-zero
    const char* communityOverride; // +0x30: used instead of the agent's when non-NULL
    CV_AGENT* agent;               // +0x34
    uint32_t reserved38[2];
    uint32_t dataStatus; // +0x40: merged response kind (CVK_), 0 after a reset
    uint32_t result;     // +0x44: CVS_ code or host error code
    uint32_t userWord;   // +0x48: the object plug-ins' data object; portconsole's mode bits
    uint32_t reserved4C[2];
    CV_DATABASE* database; // +0x54: may be NULL (then mgmtGetDatabase)
    uint32_t reserved58;
    uint32_t cleared5C; // +0x5C, +0x60: cleared when the framework binds a block
    uint32_t cleared60;
    CV_BLOCKHOOKPROC hook; // +0x64
    uint32_t rowLength;    // +0x68: items per table row when rows are decoded
};
static_assert(sizeof(CV_DATABLOCK) == 0x6C);
static_assert(offsetof(CV_DATABLOCK, view) == 0x08);
static_assert(offsetof(CV_DATABLOCK, typeId) == 0x10);
static_assert(offsetof(CV_DATABLOCK, port) == 0x11);
static_assert(offsetof(CV_DATABLOCK, slot) == 0x12);
static_assert(offsetof(CV_DATABLOCK, hostByte) == 0x13);
static_assert(offsetof(CV_DATABLOCK, curRecord) == 0x14);
static_assert(offsetof(CV_DATABLOCK, cells) == 0x18);
static_assert(offsetof(CV_DATABLOCK, editRecord) == 0x1C);
static_assert(offsetof(CV_DATABLOCK, options) == 0x28);
static_assert(offsetof(CV_DATABLOCK, addressOverride) == 0x2C);
static_assert(offsetof(CV_DATABLOCK, communityOverride) == 0x30);
static_assert(offsetof(CV_DATABLOCK, agent) == 0x34);
static_assert(offsetof(CV_DATABLOCK, dataStatus) == 0x40);
static_assert(offsetof(CV_DATABLOCK, result) == 0x44);
static_assert(offsetof(CV_DATABLOCK, userWord) == 0x48);
static_assert(offsetof(CV_DATABLOCK, database) == 0x54);
static_assert(offsetof(CV_DATABLOCK, cleared5C) == 0x5C);
static_assert(offsetof(CV_DATABLOCK, cleared60) == 0x60);
static_assert(offsetof(CV_DATABLOCK, hook) == 0x64);
static_assert(offsetof(CV_DATABLOCK, rowLength) == 0x68);

enum : uint32_t {
    CV_OPT_KEEPREQUEST = 0x08, // the framework keeps a request context after its last part
};

// One response part; host-owned, valid only during the callback that receives it.
struct CV_RESPONSE {
    uint32_t reserved00[4];
    uint32_t status;      // +0x10: 0, CVS_NODATA or a host error code
    uint32_t flags;       // +0x14: CVR_ bits
    uint32_t rowCount;    // +0x18
    uint32_t reserved1C;
    uint32_t* errors;     // +0x20: per value, 0 = ok
    CV_VALUE* values;     // +0x24: row by row, one per object
    uint16_t firstRow;    // +0x28
    uint16_t reserved2A;
    CV_INSTANCE* instances; // +0x2C: one per row
    uint32_t reserved30[9];
    uint16_t lastValueIndex; // +0x54: index (from 0) of the last value present in each row
    uint8_t reserved56[0x274 - 0x56];
    uint32_t slot; // +0x274
    uint8_t reserved278[0x2EC - 0x278];
    const CV_GROUPDEF* groupDef; // +0x2EC: table the decoders use
    uint32_t reserved2F0;
    CV_VALUE* valueCursor;  // +0x2F4: decode cursor into the values
    uint32_t* errorCursor;  // +0x2F8: decode cursor into the errors
    uint16_t tableItem;     // +0x2FC: table item id for row decoding
    uint16_t decodeRow;     // +0x2FE: row number for row decoding
    void* rowDestination;   // +0x300: where mgmtDecodeRow writes the row
    uint32_t decodeStatus;  // +0x304
};
static_assert(sizeof(CV_RESPONSE) == 0x308);
static_assert(offsetof(CV_RESPONSE, status) == 0x10);
static_assert(offsetof(CV_RESPONSE, flags) == 0x14);
static_assert(offsetof(CV_RESPONSE, rowCount) == 0x18);
static_assert(offsetof(CV_RESPONSE, errors) == 0x20);
static_assert(offsetof(CV_RESPONSE, values) == 0x24);
static_assert(offsetof(CV_RESPONSE, firstRow) == 0x28);
static_assert(offsetof(CV_RESPONSE, instances) == 0x2C);
static_assert(offsetof(CV_RESPONSE, lastValueIndex) == 0x54);
static_assert(offsetof(CV_RESPONSE, slot) == 0x274);
static_assert(offsetof(CV_RESPONSE, groupDef) == 0x2EC);
static_assert(offsetof(CV_RESPONSE, valueCursor) == 0x2F4);
static_assert(offsetof(CV_RESPONSE, errorCursor) == 0x2F8);
static_assert(offsetof(CV_RESPONSE, tableItem) == 0x2FC);
static_assert(offsetof(CV_RESPONSE, decodeRow) == 0x2FE);
static_assert(offsetof(CV_RESPONSE, rowDestination) == 0x300);
static_assert(offsetof(CV_RESPONSE, decodeStatus) == 0x304);

// ---------------------------------------------------------------------------------------------------
// Records the plug-ins answer

// Display types of CV_DISPLAYFIELD.
enum : uint32_t {
    CVF_STRING = 2,    // extra = maximum length
    CVF_ENUM = 4,      // extra -> u16 count, then that many host string ids
    CVF_NUMBER = 5,
    CVF_TIME = 7,      // field holds sysUpTime / 100 (seconds)
    CVF_IPADDRESS = 9,
    CVF_VALUETEXT = 13, // extra -> {value, host string id} pairs ended by {0, 0}
};

struct CV_DISPLAYFIELD {
    uint32_t recordOffset;
    uint32_t itemId;
    uint32_t displayType;
    uint32_t extra; // maximum length, or a pointer to a table
    uint32_t controlId;
};
static_assert(sizeof(CV_DISPLAYFIELD) == 20);
static_assert(offsetof(CV_DISPLAYFIELD, recordOffset) == 0x00);
static_assert(offsetof(CV_DISPLAYFIELD, itemId) == 0x04);
static_assert(offsetof(CV_DISPLAYFIELD, displayType) == 0x08);
static_assert(offsetof(CV_DISPLAYFIELD, extra) == 0x0C);
static_assert(offsetof(CV_DISPLAYFIELD, controlId) == 0x10);

enum : uint32_t {
    CV_CMD_ACTION = 1,
    CV_CMD_OPENVIEW = 4,
};

// Command table entry; arrays end at commandId 0.
struct CV_VIEWCMD {
    uint32_t commandId;
    uint32_t target; // CV_VIEWREF for CV_CMD_OPENVIEW, action code for CV_CMD_ACTION
    uint32_t kind;
    uint32_t reserved;
};
static_assert(sizeof(CV_VIEWCMD) == 16);
static_assert(offsetof(CV_VIEWCMD, commandId) == 0x00);
static_assert(offsetof(CV_VIEWCMD, target) == 0x04);
static_assert(offsetof(CV_VIEWCMD, kind) == 0x08);

// Help pair; the entry with control id 0 ends the list and holds the view's default context.
struct CV_HELPPAIR {
    uint16_t controlId;
    uint16_t context;
};
static_assert(sizeof(CV_HELPPAIR) == 4);
static_assert(offsetof(CV_HELPPAIR, controlId) == 0x00);
static_assert(offsetof(CV_HELPPAIR, context) == 0x02);

struct CV_HELPINFO {
    const char* helpFile;
    const CV_HELPPAIR* pairs;
};
static_assert(sizeof(CV_HELPINFO) == 8);
static_assert(offsetof(CV_HELPINFO, helpFile) == 0x00);
static_assert(offsetof(CV_HELPINFO, pairs) == 0x04);

// Control table entry; arrays end at {0, 0xFFFFFFFF}.
struct CV_VIEWCTL {
    uint32_t controlId;
    uint32_t flags;
};
static_assert(sizeof(CV_VIEWCTL) == 8);
static_assert(offsetof(CV_VIEWCTL, flags) == 0x04);

struct CV_VIEWDESC {
    uint32_t cbSize;         // 60
    uint32_t curRecordSize;  // 0 = the data object supplies the record
    uint32_t editRecordSize;
    uint32_t itemCellBytes;  // 8 per item; 0 = the data object supplies the cells
    uint32_t reserved10;
    CV_VIEWPROC viewProc;    // procedure views only
    uint32_t reserved18[3];
    const CV_DISPLAYFIELD* displayFields;
    const CV_VIEWCMD* commands;
    const CV_HELPINFO* helpInfo;
    uint32_t reserved30[2];
    const CV_VIEWCTL* controls;
};
static_assert(sizeof(CV_VIEWDESC) == 60);
static_assert(offsetof(CV_VIEWDESC, cbSize) == 0x00);
static_assert(offsetof(CV_VIEWDESC, curRecordSize) == 0x04);
static_assert(offsetof(CV_VIEWDESC, editRecordSize) == 0x08);
static_assert(offsetof(CV_VIEWDESC, itemCellBytes) == 0x0C);
static_assert(offsetof(CV_VIEWDESC, viewProc) == 0x14);
static_assert(offsetof(CV_VIEWDESC, displayFields) == 0x24);
static_assert(offsetof(CV_VIEWDESC, commands) == 0x28);
static_assert(offsetof(CV_VIEWDESC, helpInfo) == 0x2C);
static_assert(offsetof(CV_VIEWDESC, controls) == 0x38);

typedef HWND(CV_STDCALL* CV_CREATEVIEWPROC)(HCV_UIVIEW view, HWND parent);
typedef BOOL(CV_STDCALL* CV_PRETRANSLATEPROC)(MSG* msg);
typedef void(CV_STDCALL* CV_IDLEPROC)(DWORD tick);

struct CV_VIEWCLASS {
    uint32_t reserved00;
    uint32_t classId; // CV_VIEWCLASS_ID
    uint32_t reserved08;
    uint32_t fnCount; // 3
    CV_CREATEVIEWPROC fnCreateView;
    CV_PRETRANSLATEPROC fnPreTranslate;
    CV_IDLEPROC fnIdle;
};
static_assert(sizeof(CV_VIEWCLASS) == 28);
static_assert(offsetof(CV_VIEWCLASS, classId) == 0x04);
static_assert(offsetof(CV_VIEWCLASS, fnCount) == 0x0C);
static_assert(offsetof(CV_VIEWCLASS, fnCreateView) == 0x10);
static_assert(offsetof(CV_VIEWCLASS, fnPreTranslate) == 0x14);
static_assert(offsetof(CV_VIEWCLASS, fnIdle) == 0x18);

typedef int(CV_CDECL* CV_DATAPROC)(CV_DATABLOCK* block);
typedef int(CV_CDECL* CV_DATASETPROC)(CV_DATABLOCK* block, CV_ITEMREF* changes);
typedef int(CV_CDECL* CV_DATAACTIONPROC)(CV_DATABLOCK* block, int code);
typedef int(CV_CDECL* CV_DATAEXTRAPROC)(CV_DATABLOCK* block, int a, int b);

struct CV_DATACLASS {
    uint32_t reserved00;
    uint32_t classId; // CV_DATACLASS_ID
    uint32_t reserved08;
    uint32_t fnCount; // 6
    CV_DATAPROC fnInit;
    CV_DATAPROC fnRefresh;
    CV_DATASETPROC fnSet;
    CV_DATAACTIONPROC fnAction; // 0 when the view has no actions
    CV_DATAPROC fnFree;
    CV_DATAEXTRAPROC fnExtra;
};
static_assert(sizeof(CV_DATACLASS) == 40);
static_assert(offsetof(CV_DATACLASS, classId) == 0x04);
static_assert(offsetof(CV_DATACLASS, fnCount) == 0x0C);
static_assert(offsetof(CV_DATACLASS, fnInit) == 0x10);
static_assert(offsetof(CV_DATACLASS, fnRefresh) == 0x14);
static_assert(offsetof(CV_DATACLASS, fnSet) == 0x18);
static_assert(offsetof(CV_DATACLASS, fnAction) == 0x1C);
static_assert(offsetof(CV_DATACLASS, fnFree) == 0x20);
static_assert(offsetof(CV_DATACLASS, fnExtra) == 0x24);
