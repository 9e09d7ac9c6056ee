// The Security Summary (view 124): the records its data manager fills and its view shows and edits.
#pragma once

#include <time.h>

#include "portconsole.h"

enum : uint32_t {
    SEC_AUTHSLOTS = 8,    // authorised addresses a port record holds
    SEC_AUTHSLOTSIZE = 7, // a MAC address and a byte that stays 0
    SEC_LOGROWS = 24,
    SEC_MAXPORTS = 64,    // port counts from the agent are bounded to this
};

// One port. Record 0 of the current record's table holds nothing; in the edit record it is the
// all-ports template.
struct SEC_PORTINFO {
    uint32_t index;
    uint32_t mode;     // 1 None, 2 Manual, 3 Auto; 0 while nothing was read
    uint32_t violations;
    uint32_t response; // 1 Filter, 2 Filter and Log, 3 Shutdown and Log
    uint32_t maxAuth;
    uint32_t maxAutoAuth;
    uint32_t currAuth; // authorised addresses, and the address rows the read takes for the port
    uint32_t purge;
    uint8_t authAddr[SEC_AUTHSLOTS][SEC_AUTHSLOTSIZE]; // an all-zero slot is empty
    uint32_t present; // 2 = the port is absent
};
static_assert(sizeof(SEC_PORTINFO) == 92);

// One violation-log row; row n holds the entry whose log index is n.
struct SEC_LOGENTRY {
    uint32_t port; // 0 marks an empty row
    uint8_t address[6];
    uint32_t resets;
    uint32_t logTime;   // the agent's hundredths of a second since start
    char timeText[24];  // at most 19 characters
};
static_assert(sizeof(SEC_LOGENTRY) == 44, "log rows are 44 bytes apart");

// The current record (what the agent last reported) and the edit record (what the view shows and
// edits). The host allocates both; the data manager allocates the four tables (utilAlloc) and its free
// callback releases them.
struct SEC_INFO {
    char moduleName[81];
    char sysName[81];
    char revision[81];
    uint32_t portCount;
    uint32_t slot;
    uint32_t upTime;
    uint32_t violations;
    uint32_t logMaxEntries;
    uint32_t selectedPort; // current: the port the reads cover (0 = all); edit: the port a set addresses
    char model[81];
    SEC_PORTINFO* portTable; // SEC_MAXPORTS + 1 records, indexed by port number
    SEC_LOGENTRY* logTable;  // SEC_LOGROWS rows
};

enum : uint32_t {
    SEC_RECORD_SIZE = 380,
};
static_assert(sizeof(SEC_INFO) <= SEC_RECORD_SIZE, "the host allocates 380 bytes");

// Groups of the Security Summary's fields: the item of their change entries.
enum : uint8_t {
    SEC_GROUP_HEADER = 1,
    SEC_GROUP_PORT = 10,
    SEC_GROUP_AUTH = 11,
    SEC_GROUP_LOG = 12,
};

enum : uint32_t {
    SEC_REFRESHING = 0x80000000u, // user word: a refresh keeps the record
    SEC_ENDSET = 0x40000000u,     // set request word: end the set on this answer
};

extern HCV_GROUP hub_gr_stack740_sechdr;
extern HCV_GROUP hub_kb740_gr_stack740_portsecinfo;
extern HCV_GROUP hub_kb740_gr_stack740_secauthinfo;
extern HCV_GROUP hub_kb740_gr_stack740_seclog;
int sec_define_groups(CV_PLUGINCTX* ctx);
void sec_free_groups(CV_PLUGINCTX* ctx);

extern const CV_HELPINFO sec_help;
extern const CV_DATACLASS sec_data_class;
int CV_CDECL sec_init(CV_DATABLOCK* block);
int CV_CDECL sec_refresh(CV_DATABLOCK* block);
int CV_CDECL sec_set(CV_DATABLOCK* block, CV_ITEMREF* changes);
int CV_CDECL sec_free(CV_DATABLOCK* block);
int CV_CDECL cb_sechdr(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
int CV_CDECL cb_portsecinfo(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
int CV_CDECL cb_secauthinfo(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
int CV_CDECL cb_seclog(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
int CV_CDECL cb_set_done(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t requestWord);
int CV_CDECL cb_port_set(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t requestWord);
int CV_CDECL cb_auth_set(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t requestWord);

// The wall-clock text of a log entry: the PC's time now, the header's up time and the entry's time (both
// in the agent's hundredths of a second), broken down in the local time zone, as
// "month/day/years-since-1900 hour:minute" with "AM" or "PM" (hours above 12 lose 12).
void sec_time_text(char* out, size_t size, time_t now, uint32_t upTime, uint32_t logTime);

LRESULT CV_STDCALL sec_view_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, CV_VIEWINST* inst);
// The MAC check of the authorised stations (the Security Summary's address texts).
BOOL sec_mac_filter(const char* text);
