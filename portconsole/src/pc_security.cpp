// The security data manager of the Security Summary (view 124): reads the switch unit's port security
// (a header, one row per port, the authorised stations and the violation log) as four waiting requests
// chained one after another, and sends the view's changes as sets.
//
// Everything runs inside the host's calls: ireqw runs its callback before it returns, set_req and
// set_reqw their answers, mgmtDataReady and mgmtSetDone their view messages.
#include <stdio.h>
#include <string.h>

#include "pc_security.h"

// ---------------------------------------------------------------------------------------------------
// Groups, each name list NULL-ended and followed by its object count.

static const PC_NAMELIST<7> sechdr_names = {
    {"dot1dBaseNumPorts", "sysName", "sysDescr", "pcomSlotNumber", "sysUpTime", "stackSwitchSecurityViolationsDetected",
     "stackSwitchSecurityLogMaxEntries", NULL},
    7};
static const PC_NAMELIST<9> portsecinfo_names = {
    {"stackSwitchPortPresent", "stackSwitchSecurityPortIndex", "stackSwitchSecurityPortMode",
     "stackSwitchSecurityPortViolationsDetected", "stackSwitchSecurityPortViolationResponse",
     "stackSwitchSecurityPortMaxAuthAddr", "stackSwitchSecurityPortMaxAutoAuthAddr",
     "stackSwitchSecurityPortCurrAuthAddr", "stackSwitchSecurityPortPurgeAuthAddr", NULL},
    9};
static const PC_NAMELIST<1> secauthinfo_names = {{"stackSwitchSecurityAuthAddress", NULL}, 1};
static const PC_NAMELIST<5> seclog_names = {
    {"stackSwitchSecurityLogIndex", "stackSwitchSecurityLogPort", "stackSwitchSecurityLogAddress",
     "stackSwitchSecurityLogResetNumber", "stackSwitchSecurityLogTime", NULL},
    5};

HCV_GROUP hub_gr_stack740_sechdr;
HCV_GROUP hub_kb740_gr_stack740_portsecinfo;
HCV_GROUP hub_kb740_gr_stack740_secauthinfo;
HCV_GROUP hub_kb740_gr_stack740_seclog;

const CV_DATACLASS sec_data_class = {0, CV_DATACLASS_ID, 0, 6, sec_init, sec_refresh, sec_set, NULL, sec_free, NULL};

static time_t sec_system_clock(void) { return time(NULL); }
time_t (*sec_clock)(void) = sec_system_clock;

static const CV_ITEMREF sec_no_items[] = {{0, 0, 0}};

// Request words of the sets: bit 30 ends the set on the answer.
enum : uint32_t {
    SEC_WORD_ENDSET = 0x40000000u,
    SEC_WORD_PORT = CVQ_BYNUMBER,
    SEC_WORD_AUTH = CVQ_BYINSTANCE,
};

// Column ids of the port record's fields in change entries.
enum : uint8_t {
    SEC_COL_MODE = 2,
    SEC_COL_RESPONSE = 4,
    SEC_COL_MAXAUTO = 6,
    SEC_COL_PURGE = 8,
    SEC_COL_STATIONS = 9,
};

enum : int32_t {
    SEC_AUTH_REMOVE = 1,
    SEC_AUTH_ADD = 2,
};

int sec_define_groups(CV_PLUGINCTX* ctx) {
    struct {
        HCV_GROUP* handle;
        const char* const* names;
        uint32_t kind;
        const char* failure;
    } const groups[] = {
        {&hub_gr_stack740_sechdr, sechdr_names.names, CVG_SCALAR, "Failed group definition - hub_gr_stack740_sechdr"},
        {&hub_kb740_gr_stack740_portsecinfo, portsecinfo_names.names, CVG_ROWS,
         "KB740: Failed MIB group definition - hub_kb740_gr_stack740_portsecinfo"},
        {&hub_kb740_gr_stack740_secauthinfo, secauthinfo_names.names, CVG_WALK,
         "KB740: Failed MIB group definition - hub_kb740_gr_stack740_secauthinfo"},
        {&hub_kb740_gr_stack740_seclog, seclog_names.names, CVG_WALK,
         "KB740: Failed MIB group definition - hub_kb740_gr_stack740_seclog"},
    };
    CV_DATABASE* db = pc_host_database(ctx);
    for (const auto& g : groups) {
        int e = mgmtDefineNameGroup(g.handle, g.names, g.kind, db);
        if (e != 0) {
            *g.handle = NULL; // never requested on
            mgmtLogError("%s", g.failure);
            return e;
        }
    }
    return 0;
}

void sec_free_groups(CV_PLUGINCTX*) {}

// ---------------------------------------------------------------------------------------------------
// Records and tables

static SEC_INFO* sec_current(CV_DATABLOCK* block) { return (SEC_INFO*)block->curRecord; }
static SEC_INFO* sec_edit(CV_DATABLOCK* block) { return (SEC_INFO*)block->editRecord; }

SEC_PORTINFO* sec_port_record(SEC_INFO* info, uint32_t port) {
    if (!info || !info->portTable || port > info->tablePorts) return NULL;
    return &info->portTable[port];
}

static void sec_number_ports(SEC_INFO* info) {
    memset(info->portTable, 0, (info->tablePorts + 1) * sizeof(SEC_PORTINFO));
    for (uint32_t n = 1; n <= info->tablePorts; ++n) info->portTable[n].index = n;
}

// The port and log tables of both records, each pair made whole or not at all; false (logged) when
// memory runs out.
static bool sec_make_tables(SEC_INFO* cur, SEC_INFO* edit) {
    if (!cur->portTable) {
        UINT bytes = (cur->portCount + 1) * sizeof(SEC_PORTINFO);
        SEC_PORTINFO* current = (SEC_PORTINFO*)utilAlloc(bytes);
        if (!current) {
            mgmtLogError("KB740: malloc error at port table in cb_sechdr.");
            return false;
        }
        SEC_PORTINFO* edited = (SEC_PORTINFO*)utilAlloc(bytes);
        if (!edited) {
            utilFree(current);
            mgmtLogError("KB740: malloc error at set port table in cb_sechdr.");
            return false;
        }
        cur->portTable = current;
        edit->portTable = edited;
        cur->tablePorts = edit->tablePorts = cur->portCount;
        sec_number_ports(cur);
        memset(edited, 0, bytes);
    }
    if (!cur->logTable) {
        UINT bytes = SEC_LOGROWS * sizeof(SEC_LOGENTRY);
        SEC_LOGENTRY* current = (SEC_LOGENTRY*)utilAlloc(bytes);
        if (!current) {
            mgmtLogError("KB740: malloc error at security log table in cb_sechdr.");
            return false;
        }
        SEC_LOGENTRY* edited = (SEC_LOGENTRY*)utilAlloc(bytes);
        if (!edited) {
            utilFree(current);
            mgmtLogError("KB740: malloc error at set security log table in cb_sechdr.");
            return false;
        }
        memset(current, 0, bytes);
        memset(edited, 0, bytes);
        cur->logTable = current;
        edit->logTable = edited;
    }
    return true;
}

static void sec_free_tables(SEC_INFO* info) {
    if (!info) return;
    utilFree(info->portTable);
    utilFree(info->logTable);
    info->portTable = NULL;
    info->logTable = NULL;
    info->tablePorts = 0;
}

// A port count from the agent: never negative, never more than a port byte names, and once the tables
// are made never more than they hold.
static uint32_t sec_port_count(int64_t value, const SEC_INFO* cur) {
    uint32_t n = value < 0 ? 0 : value > SEC_MAXPORTS ? SEC_MAXPORTS : (uint32_t)value;
    if (cur->portTable && n > cur->tablePorts) n = cur->tablePorts;
    return n;
}

// ---------------------------------------------------------------------------------------------------
// The read chain

// Value j of row r, NULL when the row has no such value.
static const CV_VALUE* sec_value(const CV_RESPONSE* response, uint32_t row, uint32_t j) {
    uint32_t stride = (uint32_t)response->lastValueIndex + 1;
    if (!response->values || j >= stride) return NULL;
    return &response->values[row * stride + j];
}
static uint32_t sec_error(const CV_RESPONSE* response, uint32_t row, uint32_t j) {
    return pc_value_error(response, row * ((uint32_t)response->lastValueIndex + 1) + j);
}
// Agent values are outside input: a value is used only when it has no error word and the syntax its
// object needs; a value of another type or size counts as a value in error.
enum : uint32_t {
    SEC_SYNTAX_COUNTER = 0x41,
    SEC_SYNTAX_GAUGE = 0x42,
    SEC_SYNTAX_TIMETICKS = 0x43,
};

// Value j of row r when it is a number (INTEGER signed, the unsigned 32-bit types unsigned); false when
// it is missing, in error or not a number.
static bool sec_number(const CV_RESPONSE* response, uint32_t row, uint32_t j, int64_t* out) {
    const CV_VALUE* v = sec_value(response, row, j);
    if (!v || sec_error(response, row, j) != 0) return false;
    switch (v->syntax) {
    case CVV_INTEGER: *out = v->intValue; return true;
    case SEC_SYNTAX_COUNTER:
    case SEC_SYNTAX_GAUGE:
    case SEC_SYNTAX_TIMETICKS: *out = (uint32_t)v->intValue; return true;
    default: return false;
    }
}
// A number of row r for a u32 field: 0 when it is missing, in error, not a number or negative.
static uint32_t sec_int(const CV_RESPONSE* response, uint32_t row, uint32_t j) {
    int64_t n;
    return sec_number(response, row, j, &n) && n >= 0 ? (uint32_t)n : 0;
}
// Value j of row r when it is an octet string (a NULL pointer is left to the caller); NULL when it is
// missing, in error or of another type.
static const CV_VALUE* sec_octets(const CV_RESPONSE* response, uint32_t row, uint32_t j) {
    const CV_VALUE* v = sec_value(response, row, j);
    if (!v || sec_error(response, row, j) != 0 || v->syntax != CVV_OCTETS) return NULL;
    return v;
}
// A MAC address value: exactly six octets, else false (a value in error).
static bool sec_address(const CV_RESPONSE* response, uint32_t row, uint32_t j, uint8_t mac[6]) {
    const CV_VALUE* v = sec_octets(response, row, j);
    if (!v || !v->octets || v->length != 6) return false;
    memcpy(mac, v->octets, 6);
    return true;
}

// Every response callback stores the status and merges the response kind.
static void sec_note_response(CV_DATABLOCK* block, const CV_RESPONSE* response) {
    block->result = response->status;
    block->dataStatus |= response->flags & CVR_KINDMASK;
}

// A header or port answer without any valid value ends the read.
static int sec_read_ends(CV_DATABLOCK* block, uint32_t status) {
    mgmtDataReady(block, status, sec_no_items);
    block->userWord &= ~SEC_REFRESHING;
    return (int)status;
}

// A value's text as the header fields keep it: at most 81 characters, cut at a NUL, cleaned.
static void sec_header_text(char* out, size_t size, const CV_VALUE* value) {
    size_t n = value->length;
    if (n > SEC_TEXTMAX) n = SEC_TEXTMAX;
    if (n > size - 1) n = size - 1;
    memcpy(out, value->octets, n);
    out[n] = '\0';
    mgmtCleanString(out);
}

int CV_CDECL cb_sechdr(CV_DATABLOCK* block, CV_RESPONSE* response, void*) {
    sec_note_response(block, response);
    if (!(response->flags & CVR_SOMEVALID)) return sec_read_ends(block, response->status);
    SEC_INFO* cur = sec_current(block);
    SEC_INFO* edit = sec_edit(block);
    if (!cur || !edit) return 0;

    for (uint32_t i = 0; i < sechdr_names.objectCount; ++i) {
        char text[SEC_TEXTMAX + 1];
        int64_t number = 0;
        const CV_VALUE* v = NULL;
        // Objects 1 and 2 are texts, the others numbers; anything else counts as in error.
        if (i == 1 || i == 2) {
            v = sec_octets(response, 0, i);
            if (!v) continue;
        } else if (!sec_number(response, 0, i, &number)) {
            continue;
        }
        switch (i) {
        case 0: {
            uint32_t count = sec_port_count(number, cur);
            // Tables that could not be made are tried again at the next read.
            if (count == cur->portCount && (count == 0 || (cur->portTable && cur->logTable))) break;
            cur->portCount = count;
            if (!sec_make_tables(cur, edit)) {
                cur->portCount = 0;
                // The chain stops here: sec_init sees the result code.
                block->result = CVS_FAILED;
                mgmtDataReady(block, CVS_FAILED, sec_no_items);
                block->userWord &= ~SEC_REFRESHING;
                return CVS_FAILED;
            }
            break;
        }
        case 1:
            if (!v->octets) {
                mgmtLogWarning("KB740: null pointer for sysName");
                cur->sysName[0] = '\0';
                break;
            }
            sec_header_text(text, sizeof text, v);
            pc_copy_text(cur->sysName, sizeof cur->sysName, text);
            break;
        case 2: {
            cur->revision[0] = '\0';
            if (!v->octets) {
                mgmtLogWarning("KB740: null pointer for sysDescr");
                break;
            }
            sec_header_text(text, sizeof text, v);
            const char* hw = strstr(text, "HW=");
            pc_copy_text(cur->revision, sizeof cur->revision, hw ? hw : text);
            char* comma = strchr(text, ',');
            if (comma) *comma = '\0';
            pc_copy_text(cur->model, sizeof cur->model, text);
            break;
        }
        case 3: cur->slot = sec_int(response, 0, i); break;
        case 4: cur->upTime = sec_int(response, 0, i); break;
        case 5: cur->violations = sec_int(response, 0, i); break;
        case 6: cur->logMaxEntries = sec_int(response, 0, i); break;
        }
    }
    return 0;
}

int CV_CDECL cb_portsecinfo(CV_DATABLOCK* block, CV_RESPONSE* response, void*) {
    sec_note_response(block, response);
    if (!(response->flags & CVR_SOMEVALID)) return sec_read_ends(block, response->status);
    SEC_INFO* cur = sec_current(block);
    if (!cur || !cur->portTable) return 0;

    // The rows are the read's ports in order: the block's port alone, or every port from the part's
    // first row (an answer in parts goes on where the last part stopped).
    uint32_t port = cur->selectedPort ? cur->selectedPort : response->firstRow > 1 ? response->firstRow : 1u;
    uint32_t rows = response->rowCount;
    if (cur->selectedPort && rows > 1) rows = 1;
    for (uint32_t r = 0; r < rows && port <= cur->portCount; ++r, ++port) {
        SEC_PORTINFO* p = &cur->portTable[port];
        // In group order; a value in error, not a number or negative stores 0 (mode 0: nothing read).
        uint32_t* fields[] = {&p->present, &p->index, &p->mode, &p->violations, &p->response,
                              &p->maxAuth, &p->maxAutoAuth, &p->currAuth, &p->purge};
        for (uint32_t j = 0; j < portsecinfo_names.objectCount; ++j) *fields[j] = sec_int(response, r, j);
        // The record is the port's whatever index the agent names.
        p->index = port;
    }
    return 0;
}

// The port a station row belongs to: the first sub-identifier of the row's index; 0 without one.
static uint32_t sec_row_port(const CV_RESPONSE* response, uint32_t row) {
    if (!response->instances) return 0;
    const CV_INSTANCE* instance = &response->instances[row];
    return instance->count >= 1 ? instance->subIds[0] : 0;
}

// The next free slot of a port's share (its currAuth, at most its 8 slots), or SEC_AUTHSLOTS when the
// share is full. The slots fill from the first, so the first empty one is the next.
static uint32_t sec_next_slot(const SEC_PORTINFO* p) {
    static const uint8_t empty[7] = {0};
    uint32_t share = p->currAuth < SEC_AUTHSLOTS ? p->currAuth : SEC_AUTHSLOTS;
    for (uint32_t i = 0; i < share; ++i)
        if (memcmp(p->authAddr[i], empty, sizeof empty) == 0) return i;
    return SEC_AUTHSLOTS;
}

int CV_CDECL cb_secauthinfo(CV_DATABLOCK* block, CV_RESPONSE* response, void* user) {
    sec_note_response(block, response);
    SEC_INFO* cur = sec_current(block);
    SEC_INFO* edit = sec_edit(block);
    if (!cur || !edit || !cur->portTable || !edit->portTable) return 0;

    // An answer in several parts: the first clears the slots, the later ones go on filling them.
    if (response->firstRow <= 1) {
        for (uint32_t p = 1; p <= cur->portCount; ++p) {
            memset(cur->portTable[p].authAddr, 0, sizeof cur->portTable[p].authAddr);
            memset(edit->portTable[p].authAddr, 0, sizeof edit->portTable[p].authAddr);
        }
    }
    if (!(response->flags & CVR_SOMEVALID)) return 0;

    // Each row goes to the port its index names, never by counting: an agent whose counts are wrong
    // must not give one port's stations to another. A port view takes its own port's rows only.
    uint32_t userPort = (uint32_t)(uintptr_t)user;
    for (uint32_t r = 0; r < response->rowCount; ++r) {
        uint32_t port = sec_row_port(response, r);
        if (port == 0 || port > cur->portCount || (userPort && port != userPort)) continue;
        // A station is six octets and never the all-zero address (which would read as an empty slot).
        static const uint8_t zero[6] = {0};
        uint8_t mac[6];
        if (!sec_address(response, r, 0, mac) || memcmp(mac, zero, 6) == 0) continue;
        SEC_PORTINFO* to = &cur->portTable[port];
        uint32_t slot = sec_next_slot(to);
        if (slot >= SEC_AUTHSLOTS) continue; // beyond the port's share or its 8 slots
        memset(to->authAddr[slot], 0, 7);
        memcpy(to->authAddr[slot], mac, 6);
    }
    return 0;
}

void sec_time_text(char* out, size_t size, time_t now, uint32_t upTime, uint32_t logTime) {
    // In 64 bits: a 32-bit time_t near its end must not wrap to another date.
    int64_t moved = logTime >= upTime ? (int64_t)((logTime - upTime) / 100) : -(int64_t)((upTime - logTime) / 100);
    int64_t when = (int64_t)now + moved;
    struct tm local;
    time_t t = (time_t)when;
    if ((int64_t)t != when || !localtime_r(&t, &local)) {
        pc_copy_text(out, size, "");
        return;
    }
    // A twelve-hour clock as people read it: 12 at noon and at midnight, the full year.
    long hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    const char* suffix = local.tm_hour < 12 ? "AM" : "PM";
    snprintf(out, size, "%ld/%ld/%ld %ld:%02ld%s", (long)local.tm_mon + 1, (long)local.tm_mday,
             (long)local.tm_year + 1900L, hour, (long)local.tm_min, suffix);
}

int CV_CDECL cb_seclog(CV_DATABLOCK* block, CV_RESPONSE* response, void*) {
    sec_note_response(block, response);
    if (!(response->flags & CVR_SOMEVALID)) return 0;
    SEC_INFO* cur = sec_current(block);
    if (!cur || !cur->logTable) return 0;

    time_t now = sec_clock();
    for (uint32_t r = 0; r < response->rowCount; ++r) {
        int64_t index;
        if (!sec_number(response, r, 0, &index)) continue;
        // The table has rows 0 to 23; an entry beyond them is not kept.
        if (index < 0 || index >= (int64_t)SEC_LOGROWS) continue;

        int64_t number;
        uint32_t port = 0; // a port in error stores the row as an empty one
        if (sec_number(response, r, 1, &number)) {
            if (number <= 0 || number > (int64_t)cur->portCount) continue;
            port = (uint32_t)number;
        }
        SEC_LOGENTRY* row = &cur->logTable[index];
        row->port = port;
        if (!sec_address(response, r, 2, row->address)) memset(row->address, 0, sizeof row->address);
        row->resets = sec_int(response, r, 3);
        row->logTime = sec_int(response, r, 4);
        sec_time_text(row->timeText, sizeof row->timeText, now, cur->upTime, row->logTime);
    }
    return 0;
}

// A full init starts from a zeroed record; the tables of an earlier read are kept (emptied), so that
// nothing that points into them is left dangling.
static void sec_clear_record(SEC_INFO* cur) {
    SEC_PORTINFO* ports = cur->portTable;
    SEC_LOGENTRY* log = cur->logTable;
    uint32_t tablePorts = cur->tablePorts;
    memset(cur, 0, SEC_RECORD_SIZE);
    cur->portTable = ports;
    cur->logTable = log;
    cur->tablePorts = tablePorts;
    if (ports) sec_number_ports(cur);
    if (log) memset(log, 0, SEC_LOGROWS * sizeof(SEC_LOGENTRY));
}

// After a read step: a request that failed or a result code that is not 0 ends the chain (logged); the
// step's status then goes back to the caller.
static bool sec_step_failed(CV_DATABLOCK* block, int e, const char* failure, int* status) {
    if (e == 0 && block->result == 0) return false;
    mgmtLogError("%s", failure);
    block->userWord &= ~SEC_REFRESHING;
    *status = e != 0 ? e : (int)block->result;
    return true;
}

int CV_CDECL sec_init(CV_DATABLOCK* block) {
    SEC_INFO* cur = sec_current(block);
    if (!cur || !sec_edit(block)) {
        block->userWord &= ~SEC_REFRESHING;
        mgmtDataReady(block, CVS_FAILED, sec_no_items);
        return CVS_FAILED;
    }
    if (!(block->userWord & SEC_REFRESHING)) sec_clear_record(cur);

    CV_SLOT* slot = pc_slot(pc_chassis(pc_block_database(block)), block->slot);
    pc_copy_text(cur->moduleName, sizeof cur->moduleName, slot ? slot->moduleName : "");
    cur->slot = block->slot;
    block->dataStatus = 0;
    block->result = 0;
    cur->selectedPort = block->port;
    uint32_t port = block->port;
    int status;

    int e = ireqw(block, hub_gr_stack740_sechdr, cb_sechdr, NULL, NULL, 0);
    if (sec_step_failed(block, e, "Failed ireq init - hub_gid_stack740_sechdr", &status)) return status;

    e = ireqw(block, hub_kb740_gr_stack740_portsecinfo, cb_portsecinfo, NULL, (const void*)(uintptr_t)port,
              port ? 1 : 0);
    if (sec_step_failed(block, e, "Failed ireq init - hub_gid_stack740_portsecinfo", &status)) return status;

    // The port's addresses follow it in the table; a port view reads as many rows as the port has
    // (never more than its 8 slots), a whole-module view (record 0: 0 rows) to the end of the table.
    PC_SHORTINSTANCE after = {1, 0, {port}};
    SEC_PORTINFO* record = sec_port_record(cur, port);
    uint32_t rows = record ? record->currAuth : 0;
    if (rows > SEC_AUTHSLOTS) rows = SEC_AUTHSLOTS;
    e = ireqw(block, hub_kb740_gr_stack740_secauthinfo, cb_secauthinfo, (void*)(uintptr_t)port, &after, rows);
    if (sec_step_failed(block, e, "Failed ireq init - hub_gid_stack740_secauthinfo", &status)) return status;

    e = ireqw(block, hub_kb740_gr_stack740_seclog, cb_seclog, NULL, NULL, 0);
    if (sec_step_failed(block, e, "Failed ireq init - hub_gid_stack740_portseclog", &status)) return status;

    mgmtDataReady(block, CVS_OK, sec_no_items);
    block->userWord &= ~SEC_REFRESHING;
    return 0;
}

int CV_CDECL sec_refresh(CV_DATABLOCK* block) {
    block->userWord |= SEC_REFRESHING;
    return sec_init(block);
}

int CV_CDECL sec_free(CV_DATABLOCK* block) {
    sec_free_tables(sec_current(block));
    sec_free_tables(sec_edit(block));
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// Sets

static const char* const sec_sysname_names[] = {"sysName", NULL};
static const char* const sec_mode_names[] = {"stackSwitchSecurityPortMode", NULL};
static const char* const sec_response_names[] = {"stackSwitchSecurityPortViolationResponse", NULL};
static const char* const sec_maxauto_names[] = {"stackSwitchSecurityPortMaxAutoAuthAddr", NULL};
static const char* const sec_purge_names[] = {"stackSwitchSecurityPortPurgeAuthAddr", NULL};
static const char* const sec_auth_names[] = {"stackSwitchSecurityAuthStatus", NULL};

// A set that could not be issued fails the apply: the first failure is the status the set ends with.
static void sec_not_issued(CV_DATABLOCK* block, int e) {
    if (block->result == 0) block->result = e > 0 ? (uint32_t)e : CVS_FAILED;
}

// A set answer's status: the host's, or CVS_SETERROR when the answer carries a value in error.
static uint32_t sec_answer_status(const CV_RESPONSE* response) {
    if (!response) return 0;
    if (response->status != 0) return response->status;
    for (uint32_t i = 0; i <= response->lastValueIndex; ++i)
        if (pc_value_error(response, i) != 0) return CVS_SETERROR;
    return 0;
}

int CV_CDECL cb_set_done(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t requestWord) {
    uint32_t status = sec_answer_status(response);
    if (status) block->result = status;
    if (requestWord & SEC_WORD_ENDSET) mgmtSetDone(block, block->result, 1);
    return 0;
}

int CV_CDECL cb_port_set(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t) {
    uint32_t status = sec_answer_status(response);
    if (status) block->result = status;
    return 0;
}

int CV_CDECL cb_auth_set(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t) {
    uint32_t status = sec_answer_status(response);
    if (status) block->result = status;
    return 0;
}

static bool sec_slot_empty(const uint8_t* slot) {
    static const uint8_t zero[6] = {0};
    return memcmp(slot, zero, 6) == 0;
}

// Whether the first n slots of a port record hold the address (6 bytes compared).
static bool sec_slots_hold(const SEC_PORTINFO* p, uint32_t n, const uint8_t* address) {
    for (uint32_t i = 0; i < n; ++i)
        if (memcmp(p->authAddr[i], address, 6) == 0) return true;
    return false;
}

static void sec_auth_set(CV_DATABLOCK* block, uint32_t port, const uint8_t* address, int32_t status) {
    CV_VALUE value;
    memset(&value, 0, sizeof value);
    value.intValue = status;
    CV_VARLIST list = {(const char**)sec_auth_names, &value};
    PC_SHORTINSTANCE instance = {7, 0, {port, address[0], address[1], address[2], address[3], address[4], address[5]}};
    int e = status == SEC_AUTH_REMOVE ? set_req(block, &list, cb_auth_set, SEC_WORD_AUTH, &instance)
                                      : set_reqw(block, &list, cb_auth_set, SEC_WORD_AUTH, &instance);
    if (e != 0) {
        mgmtLogError("KB740: bad status (%d) from set_req port %d.", e, (int)port);
        sec_not_issued(block, e);
    }
}

// The port's address list: what the agent has and the edit record has not is removed (unless the mode
// changed in the same set), what the edit record has and the agent has not is added. A single port only.
static void set_auth_addresses(CV_DATABLOCK* block, uint32_t port) {
    SEC_INFO* cur = sec_current(block);
    SEC_INFO* edit = sec_edit(block);
    if (edit->selectedPort == 0) return;
    SEC_PORTINFO* c = &cur->portTable[port];
    SEC_PORTINFO* e = &edit->portTable[port];
    if (e->currAuth > c->maxAuth) e->currAuth = c->maxAuth;
    // The records hold 8 slots: counts beyond them compare only what is there.
    uint32_t ne = e->currAuth < SEC_AUTHSLOTS ? e->currAuth : SEC_AUTHSLOTS;
    uint32_t nc = c->currAuth < SEC_AUTHSLOTS ? c->currAuth : SEC_AUTHSLOTS;
    if (e->mode == c->mode) {
        for (uint32_t i = 0; i < nc; ++i)
            if (!sec_slot_empty(c->authAddr[i]) && !sec_slots_hold(e, ne, c->authAddr[i]))
                sec_auth_set(block, port, c->authAddr[i], SEC_AUTH_REMOVE);
    }
    // A station held twice in the edit record is added once.
    for (uint32_t i = 0; i < ne; ++i)
        if (!sec_slot_empty(e->authAddr[i]) && !sec_slots_hold(c, nc, e->authAddr[i]) &&
            !sec_slots_hold(e, i, e->authAddr[i]))
            sec_auth_set(block, port, e->authAddr[i], SEC_AUTH_ADD);
}

// One port field of the edit record, to the port (or, with selectedPort 0, to every port).
static void set_port_field(CV_DATABLOCK* block, uint8_t column, uint32_t port) {
    SEC_INFO* cur = sec_current(block);
    SEC_INFO* edit = sec_edit(block);
    if (port == 0 || port > cur->portCount) {
        mgmtLogError("KB740: Set for illegal port %d requested.", (int)port);
        sec_not_issued(block, CVS_FAILED); // a change that goes nowhere is no success
        return;
    }
    if (!cur->portTable || !edit->portTable) {
        sec_not_issued(block, CVS_FAILED);
        return;
    }
    const SEC_PORTINFO* from = &edit->portTable[port];
    const char* const* names;
    CV_VALUE value;
    memset(&value, 0, sizeof value);
    switch (column) {
    case SEC_COL_MODE: names = sec_mode_names; value.intValue = (int32_t)from->mode; break;
    case SEC_COL_RESPONSE: names = sec_response_names; value.intValue = (int32_t)from->response; break;
    case SEC_COL_MAXAUTO: names = sec_maxauto_names; value.intValue = (int32_t)from->maxAutoAuth; break;
    case SEC_COL_PURGE: names = sec_purge_names; value.intValue = 1; break;
    case SEC_COL_STATIONS:
        if (from->mode == SEC_MODE_MANUAL) set_auth_addresses(block, port);
        return;
    default:
        return;
    }
    CV_VARLIST list = {(const char**)names, &value};
    uint32_t first = edit->selectedPort ? port : 1;
    uint32_t last = edit->selectedPort ? port : cur->portCount;
    for (uint32_t t = first; t <= last; ++t) {
        const SEC_PORTINFO* target = &cur->portTable[t];
        if (target->present == SEC_PORT_ABSENT || target->mode == 0) continue;
        // The value sent is checked against each target's own maximum.
        if (column == SEC_COL_MAXAUTO && (uint32_t)value.intValue > target->maxAuth) continue;
        int e = set_req(block, &list, cb_port_set, SEC_WORD_PORT, (const void*)(uintptr_t)t);
        if (e != 0) {
            mgmtLogError("KB740: bad status (%d) from set_req port %d.", e, (int)t);
            sec_not_issued(block, e);
        }
    }
}

int CV_CDECL sec_set(CV_DATABLOCK* block, CV_ITEMREF* changes) {
    SEC_INFO* cur = sec_current(block);
    SEC_INFO* edit = sec_edit(block);
    block->result = 0;
    if (!cur || !edit) {
        block->result = CVS_FAILED;
        mgmtSetDone(block, CVS_FAILED, 1);
        return CVS_FAILED;
    }
    bool sysName = false;
    for (const CV_ITEMREF* c = changes; c && c->item != 0; ++c) {
        if (c->item == 2) {
            if (edit->selectedPort != 0) sysName = true;
        } else if (c->item == SEC_GROUP_PORT || c->item == SEC_GROUP_AUTH) {
            set_port_field(block, c->column, c->row);
            if (c->column == SEC_COL_PURGE) break; // a purge ends the walk
        }
    }
    if (!sysName) {
        cb_set_done(block, NULL, SEC_WORD_ENDSET);
        return (int)block->result;
    }
    CV_VALUE value;
    memset(&value, 0, sizeof value);
    value.length = (uint16_t)strnlen(edit->sysName, SEC_TEXTMAX);
    value.octets = (const uint8_t*)edit->sysName;
    CV_VARLIST list = {(const char**)sec_sysname_names, &value};
    int e = set_req(block, &list, cb_set_done, SEC_WORD_ENDSET | CVQ_BYNUMBER, (const void*)0);
    if (e != 0) {
        mgmtLogError("STACK740: %d returned as set_req status.", e);
        sec_not_issued(block, e);
        cb_set_done(block, NULL, SEC_WORD_ENDSET);
    }
    return (int)block->result;
}
