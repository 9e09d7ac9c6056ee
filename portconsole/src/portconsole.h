// portconsole's library-wide state and the functions its files share. Plain functions over the host
// interface; every table is static data that lives as long as the library.
#pragma once

#include <hostapi/cvhelpers.h>
#include <hostapi/cvpanel.h>
#include <hostapi/hostapi.h>
#include <win32_module.h>

// ---------------------------------------------------------------------------------------------------
// Library state (pc_main.cpp). One instance per loaded library; nothing is allocated.

extern HINSTANCE pc_module;        // kept by the entry point at process attach
extern int pc_use_count;           // DllInitialize calls not yet matched by DllTerminate
extern CV_DATABASE* pc_database;   // the database of the first DllInitialize
extern BOOL pc_registered;         // module types registered and groups defined
extern HANDLE pc_rmon_component;   // mgmtOpenComponent result, 0 when none
extern HANDLE pc_rmon_menu;        // guiAddMenuItem result, 0 when none

// The entry point's work: process attach keeps the module handle; every reason succeeds.
BOOL pc_entry(HINSTANCE instance, DWORD reason);

// The resource script (pc_resources.cpp): dialog templates, strings and the icon; the plug-in's module
// registers it.
extern const win32::ResourceTables pc_resource_tables;

enum : UINT {
    PC_CMD_RMONPORTS = 100, // command id of the "&RMON Ports" menu entry
};

// The stack holds at most this many units; the unit count the host gives is bounded to 0..PC_MAXUNITS.
enum : int {
    PC_MAXUNITS = 8,
};

// The database the dispatcher reads: the kept one, or ctx's before the first DllInitialize kept one.
CV_DATABASE* pc_host_database(const CV_PLUGINCTX* ctx);
// The chassis record of a database, or NULL.
CV_CHASSIS* pc_chassis(const CV_DATABASE* db);
// The chassis unit count bounded to 0..PC_MAXUNITS (0 without a chassis).
int pc_unit_count(const CV_CHASSIS* chassis);
// The slot record of slot n (1 to CV_MAXSLOTS), or NULL.
CV_SLOT* pc_slot(CV_CHASSIS* chassis, long slot);
// The module sub-type of a slot, 0 when the slot or chassis is missing.
uint32_t pc_slot_subtype(CV_CHASSIS* chassis, long slot);

// Helpers the data managers and views share (pc_main.cpp).

// The database a block reads: its own, else the kept one, else the host's.
CV_DATABASE* pc_block_database(CV_DATABLOCK* block);
// Response values are the agent's: their syntax says how the value's words are to be read. A number:
// INTEGER (signed), Counter32, Gauge32 or TimeTicks (unsigned), as the host's decoders take them; an
// octet string (syntax 4) whose octets can be read (a pointer, or no octets at all).
enum : uint32_t {
    PC_SYNTAX_COUNTER32 = 0x41,
    PC_SYNTAX_GAUGE32 = 0x42,
    PC_SYNTAX_TIMETICKS = 0x43,
};
bool pc_is_number(const CV_VALUE* value);
bool pc_is_octets(const CV_VALUE* value);
// A response value's octets as text in a fixed field: cut at the value's length and after at most
// maxChars characters, always NUL-ended within size. An empty text, and false, when the value is not an
// octet string (another syntax, or in error); true when the text was taken.
bool pc_value_text(char* out, size_t size, const CV_VALUE* value, size_t maxChars);
// A bounded, NUL-ended copy of text into a fixed field of size bytes.
void pc_copy_text(char* out, size_t size, const char* text);
// The error word of value `index` of a response (0 without an error array).
uint32_t pc_value_error(const CV_RESPONSE* response, uint32_t index);
// Value `index` of a response, NULL when its error word is set (or the response has no values).
const CV_VALUE* pc_response_value(const CV_RESPONSE* response, uint32_t index);
// True and the number when value `index` is free of error and a number; else false (a value in error).
bool pc_response_number(const CV_RESPONSE* response, uint32_t index, int64_t* out);
// The same for a u32 field: a negative INTEGER counts 0.
bool pc_response_count(const CV_RESPONSE* response, uint32_t index, uint32_t* out);

// MAC address text: six pairs of hexadecimal digits (either case), the first five each followed by "-",
// "." or ":", the sixth by the end of the text or a white-space character (the rest is not looked at);
// at least 17 characters and not the text "00-00-00-00-00-00". With evenFirst the first octet must be
// even (no group address). True and the six octets when the text is valid.
bool pc_parse_mac(const char* text, bool evenFirst, uint8_t mac[6]);
// "%02x-%02x-%02x-%02x-%02x-%02x" into out (at least 18 bytes).
void pc_format_mac(char* out, size_t size, const uint8_t mac[6]);

// The name list of a group defined with mgmtDefineNameGroup: NULL-ended and followed by its object
// count, which the response callbacks use as the number of values to look at.
template <int N>
struct PC_NAMELIST {
    const char* names[N + 1];
    uint32_t objectCount;
};

// A short instance on the stack for a request or a set: only `count` sub-identifiers are read.
struct PC_SHORTINSTANCE {
    uint16_t count;
    uint16_t reserved;
    uint32_t subIds[8];
};

// Message-box captions of the stack views.
extern const char pc_caption_error[];   // "Tessamxu 520": the error boxes
extern const char pc_caption_confirm[]; // "Tessamux 520": the confirm and notice boxes

// The plug-in-wide colour-table reference: the views set it from their host view at WM_INITDIALOG; the
// Add/Modify Address Filter dialog paints with it. Host-owned (HCV_UIVIEW +0x38).
extern void* pc_colours;

// ---------------------------------------------------------------------------------------------------
// Procedure views (pc_views.cpp): view id -> descriptor and data-callback table.

enum : uint32_t {
    PC_VIEW_ADDRESSFILTERS = 112,
    PC_VIEW_SECURITY = 124,
    PC_VIEW_AUTONEGOTIATE = 126,
};

struct PC_VIEW {
    uint32_t viewId;
    const CV_VIEWDESC* desc;
    const CV_DATACLASS* dataClass;
};
// The table the dispatcher searches, ended by a row with view id 0.
extern const PC_VIEW* pc_view_table;
const PC_VIEW* pc_find_view(uint32_t viewId);

// ---------------------------------------------------------------------------------------------------
// Module catalogue (pc_catalog.cpp).

enum : uint32_t {
    PC_MODULETYPES = 7, // registered DErovaza module types
};
extern CV_MODULETYPE pc_module_types[PC_MODULETYPES];

void pc_register(CV_PLUGINCTX* ctx);
const CV_MODULEDESC* pc_select_module_desc(uint32_t moduleType, int variant);
int CV_CDECL pc_sonet_test(DWORD_PTR hostA, DWORD_PTR hostB, DWORD_PTR hostC, DWORD cardType);

// ---------------------------------------------------------------------------------------------------
// Pictures, stack chassis layout, slot labels (pc_pictures.cpp).

enum : WORD {
    PC_PART_SLOTLABEL = 5010,
    PC_PART_SWITCH = 5020,    // 0x41 to 0x43
    PC_PART_HUB538 = 5021,    // 0x47
    PC_PART_HUB526 = 5022,    // 0x4C
    PC_PART_REPEATER = 5024,  // 0x4D
    PC_PART_TZEA = 5030,      // 200
    PC_PART_TZEF = 5031,      // 201, 208
    PC_PART_TZEX = 5032,      // 202
    PC_PART_TZXX = 5033,      // 205
    PC_PART_CELLVANE = 5040,  // 0x45, 0x46
};

// Module pictures, one pair per catalogued picture and layout variant (index 0 upright, 1 wide): picture A
// the front view, picture B the LED places. Static storage, filled once when the library loads.
enum PC_PICTURE {
    PC_PIC_UNKNOWN,  // type 1, the unidentified module
    PC_PIC_SWITCH,   // 0x41 to 0x43 "Switch 526EX"
    PC_PIC_HUB526,   // 0x4C
    PC_PIC_HUB538,   // 0x47
    PC_PIC_CELLF,    // 0x45
    PC_PIC_CELLT,    // 0x46
    PC_PIC_JACKVANE, // 0x49
    PC_PIC_REPEATER, // 0x4D
    PC_PIC_MC,       // 0x4A
    PC_PIC_GMX,      // 0x4B
    PC_PIC_TZEA,     // 200
    PC_PIC_TZEF,     // 201
    PC_PIC_TZEX,     // 202
    PC_PIC_TZEE,     // 203
    PC_PIC_TZXX,     // 205
    PC_PIC_TZEF2,    // 208
    PC_PICTURES
};
enum : int {
    PC_VARIANTS = 2,
    PC_PICA_MAX = 32,
    PC_PICB_MAX = 64,
};
extern CV_PICELEM pc_pic_a[PC_PICTURES][PC_VARIANTS][PC_PICA_MAX];
extern CV_PICPLACE pc_pic_b[PC_PICTURES][PC_VARIANTS][PC_PICB_MAX];
// The model label that picture A of a picture draws.
const char* pc_picture_label(int picture);

const CV_CHASSISDESC* pc_stack_chassis(int unitCount);
// DLLMSG_RESOLVEPART: 2 with the picture in *picture, else 0.
int pc_resolve_part(CV_PLUGINCTX* ctx, HCV_PART part, const CV_PICELEM** picture);
// The option-slot picture for a part, card type, part position and variant, or NULL.
const CV_PICELEM* pc_option_picture(WORD partId, uint32_t cardType, int position, int variant);
void pc_paint_slot_label(CV_PLUGINCTX* ctx, HCV_PART part, const CV_PICELEM* elem);

// ---------------------------------------------------------------------------------------------------
// DErovaza front panel (pc_panel.cpp).

extern HCV_GROUP tz_led_gr;
extern HCV_GROUP tz_iftype_gr;
extern HCV_GROUP tz_fddi_pmd_gr;
extern HCV_GROUP tz_eth_pmd_gr;
extern HCV_GROUP tz_atm_pmd_gr;
extern HCV_GROUP gm_led_gr;

void tz_define_groups(CV_PLUGINCTX* ctx);
void tz_free_groups(void);

int CV_CDECL tz_panel_poll(CV_DATABLOCK* block, uint32_t slot);
int CV_CDECL tz_panel_read(CV_DATABLOCK* block, uint32_t slot);
int CV_CDECL tz_iftype_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
int CV_CDECL tz_pmd_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
int CV_CDECL tz_led_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);

enum : int {
    TZ_LEDS = 128, // LED table entries, LED index 0 to 127
};
// LED state of an LED program value and its per-value error word; colour of a state.
int tz_led_state(const CV_VALUE* program, uint32_t error);
uint32_t tz_led_colour(int state);
// Card type of a media value for a sub-type.
uint32_t tz_card_type(uint32_t subType, int32_t value);
