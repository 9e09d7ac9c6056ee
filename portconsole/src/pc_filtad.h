// The stack Address Filters view (112): the records its data manager, its actions, its list file, the
// view and the Add/Modify dialog share.
#pragma once

#include "portconsole.h"

// One static filter entry. The data manager owns every entry of the current record's list (utilAlloc /
// utilFree); an entry the view offers for an add becomes the data manager's when the add starts.
struct FILTAD_ENTRY {
    FILTAD_ENTRY* next;
    FILTAD_ENTRY* prev;
    uint32_t mask; // bit p-1 set: frames for the address are filtered on port p (ports 1 to 32)
    uint32_t type; // FILTAD_MAC ...; 0 for every entry read from the agent
    uint8_t mac[6];
    char kvlnetText[32]; // types 1 and 2, at most 31 characters
    char ipText[32];     // types 3 and 4, at most 31 characters
};

// The circular, doubly linked list head; an empty list points to itself.
struct FILTAD_LIST {
    FILTAD_ENTRY* next;
    FILTAD_ENTRY* prev;
};

// The view's current record (what the agent last reported) and its edit record (the view's working
// fields) share this form; the host allocates both from the descriptor's sizes.
struct FILTAD_INFO {
    char sysName[81];
    uint32_t portCount;
    uint32_t slot;
    uint32_t staticEntries;
    uint32_t maxStaticEntries;
    uint32_t nvStaticEntries;
    uint32_t maxNvStaticEntries;
    uint32_t* portPresent; // portCount + 1 words indexed by port, word 0 unused (current record)
    FILTAD_LIST entries;   // current record
    FILTAD_ENTRY* selected; // edit record: the entry of the next delete, add or modify
    FILTAD_ENTRY scratch;   // edit record: what the Add/Modify dialog edits
    FILTAD_ENTRY* found;    // current record: the last duplicate search's match
    uint32_t entryCount;    // current record: the view's row count
    char model[81];
    uint32_t action;        // current record: the action under way
    char fileName[256];     // edit record: the list file to write
};

enum : uint32_t {
    FILTAD_RECORD_SIZE = 1012, // the descriptor's record sizes
    FILTAD_ITEMS = 15,         // item cells 1 to 15
    FILTAD_MAXPORTS = 32,      // bits of an entry's mask
    FILTAD_SHOWNPORTS = 14,    // port buttons of the table and the dialog
};
static_assert(sizeof(FILTAD_INFO) <= FILTAD_RECORD_SIZE, "the host allocates 1012 bytes");

// Address types.
enum : uint32_t {
    FILTAD_MAC = 0,
    FILTAD_KVLNET_NAME = 1,
    FILTAD_KVLNET_ADDR = 2,
    FILTAD_IP_NAME = 3,
    FILTAD_IP_ADDR = 4,
};

// Action codes (VWM_DOACTION / the action callback).
enum : int {
    FILTAD_PURGE = 1,
    FILTAD_SAVE = 2,
    FILTAD_DELETE = 4,
    FILTAD_ADD = 5,
    FILTAD_MODIFY = 6,
};

// Mode bits of the block's user word.
enum : uint32_t {
    FILTAD_REFRESHING = 0x80000000u, // a refresh is under way
    FILTAD_DELETEOPEN = 0x20000000u, // a delete was answered and its action is still open
    FILTAD_MODIFYING = 0x02000000u,
};

// Request groups (defined once per loaded library).
extern HCV_GROUP hub_stack740_gr_filtad_a;
extern HCV_GROUP hub_stack740_gr_filtad_b;
extern HCV_GROUP hub_stack740_gr_filtad_c;
int filtad_define_groups(void);

// The view's help table (pc_views.cpp) and CV_DATACLASS (id 112).
extern const CV_HELPINFO filtad_help;
extern const CV_DATACLASS filtad_data_class;
int CV_CDECL filtad_vw_init(CV_DATABLOCK* block);
int CV_CDECL filtad_refresh(CV_DATABLOCK* block);
int CV_CDECL filtad_set(CV_DATABLOCK* block, CV_ITEMREF* changes);
int CV_CDECL filtad_action(CV_DATABLOCK* block, int code);
int CV_CDECL filtad_free(CV_DATABLOCK* block);

int CV_CDECL filtad_a_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
int CV_CDECL filtad_b_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
int CV_CDECL filtad_c_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
int CV_CDECL entry_set_cb(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t requestWord);
int CV_CDECL entry_delete_cb(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t requestWord);

// The list of the current record.
void filtad_list_init(FILTAD_LIST* list);
bool filtad_list_empty(const FILTAD_LIST* list);
void filtad_list_append(FILTAD_LIST* list, FILTAD_ENTRY* entry);
void filtad_list_unlink(FILTAD_ENTRY* entry);
// The r-th entry (from 1), or NULL; the position (from 1) of an entry, or 0 when it is not listed.
FILTAD_ENTRY* filtad_list_at(FILTAD_LIST* list, uint32_t row);
uint32_t filtad_list_position(FILTAD_LIST* list, const FILTAD_ENTRY* entry);
// The diagnostic dump of the list to the trace log.
void filtad_trace_list(const FILTAD_INFO* info);

// Turns an added entry's address into its MAC address; 0, CVS_BADIPADDR, CVS_BADKVLNETADDR or
// CVS_BADADDRTYPE.
uint32_t filtad_resolve(FILTAD_ENTRY* entry);

// The list file of FILTAD_SAVE: writes the edit record's fileName and ends the action.
void save_filter_list(CV_DATABLOCK* block);

// The view procedure (view 112) and the Add/Modify dialog.
LRESULT CV_STDCALL filtad_view_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, CV_VIEWINST* inst);

struct FILTAD_DLGPARAM {
    CV_DATABLOCK* block;
    HCV_UIVIEW view; // not used by the dialog
    uint16_t mode;   // FILTAD_DLG_ADD or FILTAD_DLG_MODIFY
    uint32_t portCount;
};
enum : uint16_t {
    FILTAD_DLG_ADD = 1,
    FILTAD_DLG_MODIFY = 2,
};
INT_PTR CALLBACK filtad_dlg_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the dialog modal to the active window; 1 for OK, 0 for Cancel (or no dialog).
INT_PTR filtad_run_dialog(FILTAD_DLGPARAM* param);

// The Add/Modify dialog's address reading: 2 = accepted into the entry, else 0 (a bad MAC address),
// CVS_BADNAMELEN or CVS_BADADDRTYPE.
enum : uint32_t {
    FILTAD_ACCEPTED = 2,
};
enum FILTAD_ADDRKIND { FILTAD_KIND_NONE, FILTAD_KIND_MAC, FILTAD_KIND_IP, FILTAD_KIND_KVLNET };
uint32_t filtad_read_address(FILTAD_ENTRY* entry, FILTAD_ADDRKIND kind, const char* text);
