// The Security Summary (view 124): the security data manager's records and groups, the view's control
// set and fields, and the functions the data manager, the view and its authorised stations share.
#pragma once

#include <time.h>

#include "pc_ctlset.h"

enum : uint32_t {
    SEC_RECORD_SIZE = 380, // the descriptor's record sizes
    SEC_TEXTMAX = 81,      // characters of the header texts
    SEC_AUTHSLOTS = 8,     // authorised-address slots of a port record
    SEC_LOGROWS = 24,      // rows of a log table
    SEC_MAXPORTS = 255,    // a port count from the agent is bounded to the ports a block's port byte names
    SEC_SHOWNPORTS = 14,   // the ports the view edits (every port is shown)
};

// Port security modes and presence.
enum : uint32_t {
    SEC_MODE_NONE = 1,
    SEC_MODE_MANUAL = 2,
    SEC_MODE_AUTO = 3,
    SEC_PORT_ABSENT = 2,
};

// Bit 31 of the block's user word: a refresh keeps the record and its tables.
enum : uint32_t {
    SEC_REFRESHING = 0x80000000u,
};

// One port. Record n of a port table is port n; record 0 holds nothing in the current record and is the
// all-ports template in the edit record.
struct SEC_PORTINFO {
    uint32_t index;
    uint32_t mode;       // SEC_MODE_; 0 while nothing was read for the port
    uint32_t violations;
    uint32_t response;   // 1 Filter, 2 Filter and Log, 3 Shutdown and Log
    uint32_t maxAuth;
    uint32_t maxAutoAuth;
    uint32_t currAuth;   // authorised addresses of the port (rows the address read shares out to it)
    uint32_t purge;
    uint8_t authAddr[SEC_AUTHSLOTS][7]; // a MAC address and a byte that stays 0; all zero = empty
    uint32_t present;    // SEC_PORT_ABSENT: the port is absent
};
static_assert(sizeof(SEC_PORTINFO) == 92);
static_assert(offsetof(SEC_PORTINFO, authAddr) == 32);
static_assert(offsetof(SEC_PORTINFO, present) == 88);

// One violation-log row; row n holds the entry whose log index is n. Port 0 marks an empty row.
struct SEC_LOGENTRY {
    uint32_t port;
    uint8_t address[6]; // the unauthorised station
    uint32_t resets;
    uint32_t logTime;   // the agent's hundredths of a second since start
    char timeText[24];  // the wall-clock time of the entry
};
static_assert(sizeof(SEC_LOGENTRY) == 44);

// The view's current record (what the agent last reported) and its edit record (what the view shows and
// edits). The host allocates and frees both; the data manager allocates the four tables (utilAlloc, at
// the first header read that brings a new port count) and frees them in sec_free.
struct SEC_INFO {
    char moduleName[SEC_TEXTMAX + 1]; // the slot's display name, at every read
    char sysName[SEC_TEXTMAX + 1];
    char revision[SEC_TEXTMAX + 1];   // sysDescr from its first "HW=", or all of it
    uint32_t portCount;
    uint32_t slot;
    uint32_t upTime;        // sysUpTime of the last header read
    uint32_t violations;
    uint32_t logMaxEntries;
    // Current record: the port the reads cover (0 = every port), then the port the view shows. Edit
    // record: the port a set addresses, 0 = every port.
    uint32_t selectedPort;
    char model[SEC_TEXTMAX + 1];      // sysDescr up to its first ",", or all of it
    SEC_PORTINFO* portTable;          // tablePorts + 1 records
    SEC_LOGENTRY* logTable;           // SEC_LOGROWS rows
    uint32_t tablePorts;              // the port count the tables were made for; portCount never exceeds it
};
static_assert(sizeof(SEC_INFO) <= SEC_RECORD_SIZE, "the host allocates 380 bytes");

// ---------------------------------------------------------------------------------------------------
// Data manager (pc_security.cpp)

extern HCV_GROUP hub_gr_stack740_sechdr;
extern HCV_GROUP hub_kb740_gr_stack740_portsecinfo;
extern HCV_GROUP hub_kb740_gr_stack740_secauthinfo;
extern HCV_GROUP hub_kb740_gr_stack740_seclog;
// Defines the four groups in order, stopping at the first failure: 0, or the definition's error.
int sec_define_groups(CV_PLUGINCTX* ctx);
// The groups stay defined while the library is loaded.
void sec_free_groups(CV_PLUGINCTX* ctx);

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

// The PC's clock that the log's time texts start from (time() unless a test sets another).
extern time_t (*sec_clock)(void);
// The wall-clock text of a log entry: now, moved by the entry's log time against the header's up time.
void sec_time_text(char* out, size_t size, time_t now, uint32_t upTime, uint32_t logTime);
// Record `port` of a record's port table, or NULL without tables or beyond them.
SEC_PORTINFO* sec_port_record(SEC_INFO* info, uint32_t port);

// ---------------------------------------------------------------------------------------------------
// Control set and fields of the view (pc_ctlset.cpp)

// The set of one Security Summary dialog: the records it shows (set at every showing) and the view
// state. Each open dialog has its own set; the open sets are chained from sec_views.
class SecurityControlSet : public ControlSet {
public:
    SEC_INFO* m_srcHeader = nullptr;   // the record shown: the current or the edit record
    SEC_INFO* m_editHeader = nullptr;  // the edit record
    SEC_PORTINFO* m_srcPort = nullptr; // the shown port's records
    SEC_PORTINFO* m_editPort = nullptr;
    uint8_t* m_srcAuth = nullptr;      // their address slots
    uint8_t* m_editAuth = nullptr;
    SEC_LOGENTRY* m_editLog = nullptr; // the edit record's log table

    uint32_t m_savedPort = 0; // the port to show again after an apply; 0 = none
    int m_scope = 0;          // SEC_SCOPE_
    SecurityControlSet* m_next = nullptr;
};

enum : int {
    SEC_SCOPE_MODULE = 0, // opened for the whole module (the block's port 0)
    SEC_SCOPE_PORT = 1,
};

// A field of the Security Summary, bound by its group to its set's records: 1 the header, 10 the port
// record, 11 address slot m_index, 12 log row m_index.
class SecurityField : public FieldBinding {
public:
    explicit SecurityField(SecurityControlSet* set) : m_set(set) {}
    int BindRecords() override;

private:
    SecurityControlSet* m_set;
};

enum : uint8_t {
    SEC_GROUP_HEADER = 1,
    SEC_GROUP_PORT = 10,
    SEC_GROUP_AUTH = 11,
    SEC_GROUP_LOG = 12,
};

// ---------------------------------------------------------------------------------------------------
// View (pc_security_view.cpp) and its authorised stations (pc_security_auth.cpp)

extern const CV_HELPINFO sec_help;
extern SecurityControlSet* sec_views; // the sets of the open Security Summaries, newest first
LRESULT CV_STDCALL sec_view_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, CV_VIEWINST* inst);

// The port list's selection + 1; 0 when no line is selected.
uint32_t sec_selected_port(HWND dialog);
// Enables the security controls for port p (0 = none).
void sec_enable_controls(SecurityControlSet* set, HWND dialog, uint32_t p);
void sec_enable_stations(HWND dialog, bool enabled);
// Add, Remove, Purge; each answers 1 (handled).
LRESULT sec_add_station(SecurityControlSet* set, HWND dialog, int controlId);
LRESULT sec_remove_station(SecurityControlSet* set, HWND dialog, int controlId);
LRESULT sec_purge_stations(SecurityControlSet* set, HWND dialog, int controlId);
// The shown port's address slots and currAuth from the list's lines, and the list's change entry.
void sec_rebuild_stations(SecurityControlSet* set, HWND dialog);
// The MAC check of the address list's lines.
BOOL sec_is_station_text(const char* text);
// A station address text (the MAC text check, and never the all-zero address) into its six octets;
// false, with mac untouched, for anything else.
bool sec_parse_station(const char* text, uint8_t mac[6]);
