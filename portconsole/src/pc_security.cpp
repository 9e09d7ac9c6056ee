// The security data manager of the Security Summary: the header, the port records, the authorised
// addresses and the violation log, read in four waiting steps, and the sets of the view's changes.
//
// Everything runs inside the host's calls: ireqw has run its callback when it returns, and so has
// set_req its answer (the set's end reports the statuses the answers stored).
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "pc_security.h"

static const PC_NAMELIST<7> sec_hdr_names = {
    {"dot1dBaseNumPorts", "sysName", "sysDescr", "pcomSlotNumber", "sysUpTime", "stackSwitchSecurityViolationsDetected",
     "stackSwitchSecurityLogMaxEntries", NULL},
    7};
static const PC_NAMELIST<9> sec_port_names = {
    {"stackSwitchPortPresent", "stackSwitchSecurityPortIndex", "stackSwitchSecurityPortMode",
     "stackSwitchSecurityPortViolationsDetected", "stackSwitchSecurityPortViolationResponse",
     "stackSwitchSecurityPortMaxAuthAddr", "stackSwitchSecurityPortMaxAutoAuthAddr",
     "stackSwitchSecurityPortCurrAuthAddr", "stackSwitchSecurityPortPurgeAuthAddr", NULL},
    9};
static const PC_NAMELIST<1> sec_auth_names = {{"stackSwitchSecurityAuthAddress", NULL}, 1};
static const PC_NAMELIST<5> sec_log_names = {
    {"stackSwitchSecurityLogIndex", "stackSwitchSecurityLogPort", "stackSwitchSecurityLogAddress",
     "stackSwitchSecurityLogResetNumber", "stackSwitchSecurityLogTime", NULL},
    5};

HCV_GROUP hub_gr_stack740_sechdr;
HCV_GROUP hub_kb740_gr_stack740_portsecinfo;
HCV_GROUP hub_kb740_gr_stack740_secauthinfo;
HCV_GROUP hub_kb740_gr_stack740_seclog;

const CV_DATACLASS sec_data_class = {0, CV_DATACLASS_ID, 0, 6, sec_init, sec_refresh, sec_set, NULL, sec_free, NULL};

enum : uint32_t {
    SEC_TEXTMAX = 80, // characters kept of sysName and sysDescr (fields of 81)
    SEC_MODE_MANUAL = 2,
    SEC_ABSENT = 2,
    SEC_AUTH_REMOVE = 1,
    SEC_AUTH_ADD = 2,
};

int sec_define_groups(CV_PLUGINCTX*) {
    struct {
        HCV_GROUP* handle;
        const char* const* names;
        uint32_t kind;
        const char* failure;
    } const groups[] = {
        {&hub_gr_stack740_sechdr, sec_hdr_names.names, CVG_SCALAR, "Failed group definition - hub_gr_stack740_sechdr"},
        {&hub_kb740_gr_stack740_portsecinfo, sec_port_names.names, CVG_ROWS,
         "KB740: Failed MIB group definition - hub_kb740_gr_stack740_portsecinfo"},
        {&hub_kb740_gr_stack740_secauthinfo, sec_auth_names.names, CVG_WALK,
         "KB740: Failed MIB group definition - hub_kb740_gr_stack740_secauthinfo"},
        {&hub_kb740_gr_stack740_seclog, sec_log_names.names, CVG_WALK,
         "KB740: Failed MIB group definition - hub_kb740_gr_stack740_seclog"},
    };
    for (const auto& g : groups) {
        int e = mgmtDefineNameGroup(g.handle, g.names, g.kind, pc_database);
        if (e != 0) {
            *g.handle = NULL;
            mgmtLogError("%s", g.failure);
            return e;
        }
    }
    return 0;
}

// The groups stay defined until the plug-in is unloaded.
void sec_free_groups(CV_PLUGINCTX*) {}

// ---------------------------------------------------------------------------------------------------
// Records

static SEC_INFO* sec_current(CV_DATABLOCK* block) { return (SEC_INFO*)block->curRecord; }
static SEC_INFO* sec_edit(CV_DATABLOCK* block) { return (SEC_INFO*)block->editRecord; }

static void sec_release(SEC_INFO* info) {
    if (!info) return;
    utilFree(info->portTable);
    utilFree(info->logTable);
    info->portTable = NULL;
    info->logTable = NULL;
}

// The record of a port within a count of ports, or NULL.
static SEC_PORTINFO* sec_port_in(SEC_INFO* info, uint32_t port, uint32_t count) {
    if (!info || !info->portTable || port > count || port > SEC_MAXPORTS) return NULL;
    return &info->portTable[port];
}
static SEC_PORTINFO* sec_port(SEC_INFO* info, uint32_t port) { return sec_port_in(info, port, info ? info->portCount : 0); }

int CV_CDECL sec_free(CV_DATABLOCK* block) {
    sec_release(sec_current(block));
    sec_release(sec_edit(block));
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// The read

// After each step: a request error, or a callback's non-zero result, ends the read.
static int sec_step_failed(CV_DATABLOCK* block, int r, const char* failure) {
    if (r == 0 && block->result == 0) return 0;
    mgmtLogError("%s", failure);
    block->userWord &= ~SEC_REFRESHING;
    return r != 0 ? r : (int)block->result;
}

int CV_CDECL sec_init(CV_DATABLOCK* block) {
    SEC_INFO* cur = sec_current(block);
    if (!cur || !block->editRecord) {
        mgmtDataReady(block, CVS_FAILED, NULL);
        return CVS_FAILED;
    }
    if (!(block->userWord & SEC_REFRESHING)) {
        // A full init: the tables are made again at the header read.
        sec_release(cur);
        sec_release(sec_edit(block));
        memset(cur, 0, SEC_RECORD_SIZE);
    }
    CV_SLOT* slot = pc_slot(pc_chassis(pc_block_database(block)), block->slot);
    pc_copy_text(cur->moduleName, sizeof cur->moduleName, slot ? slot->moduleName : "");
    cur->slot = block->slot;
    block->dataStatus = 0;
    block->result = 0;
    uint32_t port = block->port;
    cur->selectedPort = port;

    int r = ireqw(block, hub_gr_stack740_sechdr, cb_sechdr, NULL, NULL, 0);
    if ((r = sec_step_failed(block, r, "Failed ireq init - hub_gid_stack740_sechdr")) != 0) return r;

    r = ireqw(block, hub_kb740_gr_stack740_portsecinfo, cb_portsecinfo, NULL, (const void*)(uintptr_t)port,
              port ? 1 : 0);
    if ((r = sec_step_failed(block, r, "Failed ireq init - hub_gid_stack740_portsecinfo")) != 0) return r;

    // For port 0 record 0's count is 0, so the walk runs to the end of the table.
    SEC_PORTINFO* rec = sec_port(cur, port);
    uint32_t rows = rec ? rec->currAuth : 0;
    if (rows > SEC_AUTHSLOTS) rows = SEC_AUTHSLOTS; // the port record holds eight addresses
    PC_SHORTINSTANCE after = {1, 0, {port}};
    r = ireqw(block, hub_kb740_gr_stack740_secauthinfo, cb_secauthinfo, (void*)(uintptr_t)port, &after, rows);
    if ((r = sec_step_failed(block, r, "Failed ireq init - hub_gid_stack740_secauthinfo")) != 0) return r;

    r = ireqw(block, hub_kb740_gr_stack740_seclog, cb_seclog, NULL, NULL, 0);
    if ((r = sec_step_failed(block, r, "Failed ireq init - hub_gid_stack740_portseclog")) != 0) return r;

    mgmtDataReady(block, CVS_OK, NULL);
    block->userWord &= ~SEC_REFRESHING;
    return 0;
}

int CV_CDECL sec_refresh(CV_DATABLOCK* block) {
    block->userWord |= SEC_REFRESHING;
    return sec_init(block);
}

// The part every response callback starts with; false when the response holds no valid value.
static bool sec_response(CV_DATABLOCK* block, const CV_RESPONSE* response) {
    block->result = response->status;
    block->dataStatus |= response->flags & CVR_KINDMASK;
    return (response->flags & CVR_SOMEVALID) != 0;
}

// The header and port answers end the read when they hold no valid value.
static int sec_nothing_valid(CV_DATABLOCK* block, const CV_RESPONSE* response) {
    mgmtDataReady(block, response->status, NULL);
    block->userWord &= ~SEC_REFRESHING;
    return (int)response->status;
}

static int sec_make_tables(CV_DATABLOCK* block, SEC_INFO* cur) {
    SEC_INFO* edit = sec_edit(block);
    // The tables hold every port a count can name, so a count that changes later stays inside them.
    const UINT portBytes = (SEC_MAXPORTS + 1) * sizeof(SEC_PORTINFO);
    const UINT logBytes = SEC_LOGROWS * sizeof(SEC_LOGENTRY);
    if (!cur->portTable) {
        cur->portTable = (SEC_PORTINFO*)utilAlloc(portBytes);
        if (!cur->portTable) {
            mgmtLogError("KB740: malloc error at port table in cb_sechdr.");
            return CVS_FAILED;
        }
        utilFree(edit->portTable);
        edit->portTable = (SEC_PORTINFO*)utilAlloc(portBytes);
        if (!edit->portTable) {
            mgmtLogError("KB740: malloc error at set port table in cb_sechdr.");
            return CVS_FAILED;
        }
        for (uint32_t n = 1; n <= cur->portCount; ++n) cur->portTable[n].index = n;
    }
    if (!cur->logTable) {
        cur->logTable = (SEC_LOGENTRY*)utilAlloc(logBytes);
        if (!cur->logTable) {
            mgmtLogError("KB740: malloc error at security log table in cb_sechdr.");
            return CVS_FAILED;
        }
        utilFree(edit->logTable);
        edit->logTable = (SEC_LOGENTRY*)utilAlloc(logBytes);
        if (!edit->logTable) {
            mgmtLogError("KB740: malloc error at set security log table in cb_sechdr.");
            return CVS_FAILED;
        }
    }
    return 0;
}

// The part of sysDescr before its first "," into model, and from its first "HW=" into revision (the
// whole text where there is none).
static void sec_descr(SEC_INFO* cur, const char* text) {
    const char* comma = strchr(text, ',');
    size_t n = comma ? (size_t)(comma - text) : strlen(text);
    if (n >= sizeof cur->model) n = sizeof cur->model - 1;
    memcpy(cur->model, text, n);
    cur->model[n] = '\0';
    const char* hw = strstr(text, "HW=");
    pc_copy_text(cur->revision, sizeof cur->revision, hw ? hw : text);
}

int CV_CDECL cb_sechdr(CV_DATABLOCK* block, CV_RESPONSE* response, void*) {
    SEC_INFO* cur = sec_current(block);
    if (!sec_response(block, response)) return sec_nothing_valid(block, response);
    if (!cur) return 0;

    char text[SEC_TEXTMAX + 1];
    for (uint32_t i = 0; i < sec_hdr_names.objectCount && i <= response->lastValueIndex; ++i) {
        if (pc_value_error(response, i) != 0) continue;
        const CV_VALUE* v = &response->values[i];
        uint32_t value = (uint32_t)v->intValue;
        switch (i) {
        case 0: {
            int32_t n = v->intValue < 0 ? 0 : v->intValue;
            value = (uint32_t)n > SEC_MAXPORTS ? SEC_MAXPORTS : (uint32_t)n;
            if (value == cur->portCount) break;
            cur->portCount = value;
            if (sec_make_tables(block, cur) != 0) {
                mgmtDataReady(block, CVS_FAILED, NULL);
                block->result = CVS_FAILED; // the read goes no further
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
            pc_value_text(text, sizeof text, v, SEC_TEXTMAX);
            mgmtCleanString(text);
            if (strcmp(text, cur->sysName) != 0) pc_copy_text(cur->sysName, sizeof cur->sysName, text);
            break;
        case 2:
            cur->revision[0] = '\0';
            if (!v->octets) {
                mgmtLogWarning("KB740: null pointer for sysDescr");
                break;
            }
            pc_value_text(text, sizeof text, v, SEC_TEXTMAX);
            mgmtCleanString(text);
            sec_descr(cur, text);
            break;
        case 3: cur->slot = value; break;
        case 4: cur->upTime = value; break;
        case 5: cur->violations = value; break;
        case 6: cur->logMaxEntries = value; break;
        }
    }
    return 0;
}

int CV_CDECL cb_portsecinfo(CV_DATABLOCK* block, CV_RESPONSE* response, void*) {
    SEC_INFO* cur = sec_current(block);
    if (!sec_response(block, response)) return sec_nothing_valid(block, response);
    if (!cur || !cur->portTable) return 0;

    const uint32_t objects = sec_port_names.objectCount;
    // Rows by number: the part's first row says which port it starts with.
    uint32_t port = cur->selectedPort ? cur->selectedPort : (response->firstRow ? response->firstRow : 1);
    uint32_t rows = cur->selectedPort ? 1 : response->rowCount;
    for (uint32_t r = 0; r < rows && r < response->rowCount && port <= cur->portCount; ++r, ++port) {
        const CV_VALUE* v = &response->values[r * objects];
        SEC_PORTINFO* p = &cur->portTable[port];
        // The values are taken as they come; one in error reads as 0.
        p->present = (uint32_t)v[0].intValue;
        p->index = (uint32_t)v[1].intValue;
        p->mode = (uint32_t)v[2].intValue;
        p->violations = (uint32_t)v[3].intValue;
        p->response = (uint32_t)v[4].intValue;
        p->maxAuth = (uint32_t)v[5].intValue;
        p->maxAutoAuth = (uint32_t)v[6].intValue;
        p->currAuth = (uint32_t)v[7].intValue;
        p->purge = (uint32_t)v[8].intValue;
    }
    return 0;
}

int CV_CDECL cb_secauthinfo(CV_DATABLOCK* block, CV_RESPONSE* response, void* user) {
    SEC_INFO* cur = sec_current(block);
    SEC_INFO* edit = sec_edit(block);
    bool valid = sec_response(block, response);
    if (!cur || !cur->portTable) return 0;
    for (uint32_t p = 1; p <= cur->portCount; ++p) {
        memset(cur->portTable[p].authAddr, 0, sizeof cur->portTable[p].authAddr);
        if (edit && edit->portTable) memset(edit->portTable[p].authAddr, 0, sizeof edit->portTable[p].authAddr);
    }
    if (!valid) return 0;

    // The values are shared out by each port's count of authorised addresses, in port order.
    uint32_t only = (uint32_t)(uintptr_t)user;
    uint32_t next = 0;
    for (uint32_t p = only ? only : 1; p <= cur->portCount && next < response->rowCount; ++p) {
        SEC_PORTINFO* rec = &cur->portTable[p];
        for (uint32_t k = 0; k < rec->currAuth && next < response->rowCount; ++k, ++next) {
            const CV_VALUE* v = &response->values[next];
            if (k >= SEC_AUTHSLOTS || pc_value_error(response, next) != 0 || !v->octets) continue;
            memcpy(rec->authAddr[k], v->octets, v->length < 6 ? v->length : 6);
        }
        if (only) break;
    }
    return 0;
}

void sec_time_text(char* out, size_t size, time_t now, uint32_t upTime, uint32_t logTime) {
    time_t t = logTime >= upTime ? now + (time_t)((logTime - upTime) / 100) : now - (time_t)((upTime - logTime) / 100);
    struct tm tm;
    if (!localtime_r(&t, &tm)) {
        if (size) out[0] = '\0';
        return;
    }
    long hour = tm.tm_hour;
    const char* suffix = "AM";
    if (hour > 12) {
        hour -= 12;
        suffix = "PM";
    }
    snprintf(out, size, "%ld/%ld/%ld %ld:%02ld%s", (long)(tm.tm_mon + 1), (long)tm.tm_mday, (long)tm.tm_year, hour,
             (long)tm.tm_min, suffix);
}

int CV_CDECL cb_seclog(CV_DATABLOCK* block, CV_RESPONSE* response, void*) {
    SEC_INFO* cur = sec_current(block);
    if (!sec_response(block, response)) return 0;
    if (!cur || !cur->logTable) return 0;

    time_t now = time(NULL);
    const uint32_t objects = sec_log_names.objectCount;
    for (uint32_t r = 0; r < response->rowCount; ++r) {
        uint32_t base = r * objects;
        const CV_VALUE* v = &response->values[base];
        if (pc_value_error(response, base) != 0) continue;
        int32_t n = v[0].intValue;
        if (n < 0 || n >= (int32_t)SEC_LOGROWS) continue; // the table has rows 0 to 23
        uint32_t port = 0;
        if (pc_value_error(response, base + 1) == 0) {
            port = (uint32_t)v[1].intValue;
            if (port == 0 || port > cur->portCount) continue;
        }
        // Values in error, or beyond the row's last value, count as 0.
        auto present = [&](uint32_t i) { return i <= response->lastValueIndex && pc_value_error(response, base + i) == 0; };
        SEC_LOGENTRY* row = &cur->logTable[n];
        memset(row, 0, sizeof *row);
        row->port = port;
        if (present(2) && v[2].octets) memcpy(row->address, v[2].octets, v[2].length < 6 ? v[2].length : 6);
        row->resets = present(3) ? (uint32_t)v[3].intValue : 0;
        row->logTime = present(4) ? (uint32_t)v[4].intValue : 0;
        sec_time_text(row->timeText, sizeof row->timeText, now, cur->upTime, row->logTime);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// Sets

static uint32_t sec_answer_status(const CV_RESPONSE* response) {
    if (!response) return 0;
    if (response->status != 0) return response->status;
    for (uint32_t i = 0; i <= response->lastValueIndex; ++i)
        if (pc_value_error(response, i) != 0) return CVS_BADVALUE;
    return 0;
}

int CV_CDECL cb_set_done(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t requestWord) {
    uint32_t status = sec_answer_status(response);
    if (status != 0) block->result = status;
    if (requestWord & SEC_ENDSET) mgmtSetDone(block, block->result, 1);
    return 0;
}

int CV_CDECL cb_port_set(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t) {
    uint32_t status = sec_answer_status(response);
    if (status != 0) block->result = status;
    return 0;
}

int CV_CDECL cb_auth_set(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t) {
    uint32_t status = sec_answer_status(response);
    if (status != 0) block->result = status;
    return 0;
}

static bool sec_listed(const SEC_PORTINFO* rec, uint32_t count, const uint8_t* mac) {
    for (uint32_t k = 0; k < count; ++k)
        if (memcmp(rec->authAddr[k], mac, 6) == 0) return true;
    return false;
}

static bool sec_empty_slot(const uint8_t* mac) {
    static const uint8_t zero[6] = {0};
    return memcmp(mac, zero, 6) == 0;
}

static void sec_auth_set(CV_DATABLOCK* block, uint32_t port, const uint8_t* mac, int32_t status, bool wait) {
    static const char* const names[] = {"stackSwitchSecurityAuthStatus", NULL};
    CV_VALUE value;
    memset(&value, 0, sizeof value);
    value.intValue = status;
    CV_VARLIST list = {(const char**)names, &value};
    PC_SHORTINSTANCE instance = {7, 0, {port, mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]}};
    int r = wait ? set_reqw(block, &list, cb_auth_set, CVQ_BYINSTANCE, &instance)
                 : set_req(block, &list, cb_auth_set, CVQ_BYINSTANCE, &instance);
    if (r != 0) mgmtLogError("KB740: bad status (%d) from set_req port %d.", r, (int)port);
}

// The authorised addresses of one port (a single-port set only): removals, then additions.
static void set_auth_addresses(CV_DATABLOCK* block, uint32_t, uint32_t port) {
    SEC_INFO* cur = sec_current(block);
    SEC_INFO* edit = sec_edit(block);
    if (edit->selectedPort == 0) return;
    SEC_PORTINFO* now = sec_port(cur, port);
    SEC_PORTINFO* want = sec_port_in(edit, port, cur->portCount);
    if (!now || !want) return;
    if (want->currAuth > now->maxAuth) want->currAuth = now->maxAuth;
    uint32_t had = now->currAuth < SEC_AUTHSLOTS ? now->currAuth : SEC_AUTHSLOTS;
    uint32_t has = want->currAuth < SEC_AUTHSLOTS ? want->currAuth : SEC_AUTHSLOTS;

    // A changed mode removes nothing.
    if (want->mode == now->mode)
        for (uint32_t k = 0; k < had; ++k)
            if (!sec_empty_slot(now->authAddr[k]) && !sec_listed(want, has, now->authAddr[k]))
                sec_auth_set(block, port, now->authAddr[k], SEC_AUTH_REMOVE, false);
    for (uint32_t k = 0; k < has; ++k)
        if (!sec_empty_slot(want->authAddr[k]) && !sec_listed(now, had, want->authAddr[k]))
            sec_auth_set(block, port, want->authAddr[k], SEC_AUTH_ADD, true);
}

// One port field of the change list, to `port` alone or, with "every port" chosen, to every port.
static void set_port_field(CV_DATABLOCK* block, uint32_t column, uint32_t port) {
    SEC_INFO* cur = sec_current(block);
    SEC_INFO* edit = sec_edit(block);
    SEC_PORTINFO* from = sec_port_in(edit, port, cur->portCount);
    if (port == 0 || port > cur->portCount || !from || !cur->portTable) {
        mgmtLogError("KB740: Set for illegal port %d requested.", (int)port);
        return;
    }
    const char* name;
    int32_t value;
    switch (column) {
    case 2: name = "stackSwitchSecurityPortMode"; value = (int32_t)from->mode; break;
    case 4: name = "stackSwitchSecurityPortViolationResponse"; value = (int32_t)from->response; break;
    case 6: name = "stackSwitchSecurityPortMaxAutoAuthAddr"; value = (int32_t)from->maxAutoAuth; break;
    case 8: name = "stackSwitchSecurityPortPurgeAuthAddr"; value = 1; break;
    case 9:
        if (from->mode == SEC_MODE_MANUAL) set_auth_addresses(block, column, port);
        return;
    default:
        return; // 3, 5, 7 and the others have nothing to set
    }
    const char* names[] = {name, NULL};
    CV_VALUE cell;
    memset(&cell, 0, sizeof cell);
    cell.intValue = value;
    CV_VARLIST list = {names, &cell};
    uint32_t first = edit->selectedPort ? port : 1;
    uint32_t last = edit->selectedPort ? port : cur->portCount;
    for (uint32_t t = first; t <= last; ++t) {
        const SEC_PORTINFO* target = &cur->portTable[t];
        if (target->present == SEC_ABSENT || target->mode == 0) continue;
        if (column == 6 && edit->portTable[t].maxAutoAuth > target->maxAuth) continue;
        int r = set_req(block, &list, cb_port_set, CVQ_BYNUMBER, (const void*)(uintptr_t)t);
        if (r != 0) mgmtLogError("KB740: bad status (%d) from set_req port %d.", r, (int)t);
    }
}

int CV_CDECL sec_set(CV_DATABLOCK* block, CV_ITEMREF* changes) {
    SEC_INFO* cur = sec_current(block);
    SEC_INFO* edit = sec_edit(block);
    block->result = 0;
    if (!cur || !edit) {
        mgmtSetDone(block, CVS_FAILED, 1);
        return 0;
    }
    bool sysName = false;
    for (int i = 0; changes && changes[i].item != 0; ++i) {
        CV_ITEMREF e = changes[i];
        if (e.item == 2) {
            if (edit->selectedPort != 0) sysName = true;
        } else if (e.item == SEC_GROUP_PORT || e.item == SEC_GROUP_AUTH) {
            set_port_field(block, e.column, e.row);
            if (e.column == 8) break; // a purge ends the walk
        }
    }
    if (!sysName) {
        cb_set_done(block, NULL, SEC_ENDSET);
        return 0;
    }
    static const char* const names[] = {"sysName", NULL};
    CV_VALUE value;
    memset(&value, 0, sizeof value);
    edit->sysName[sizeof edit->sysName - 1] = '\0';
    value.length = (uint16_t)strlen(edit->sysName);
    value.octets = (const uint8_t*)edit->sysName;
    CV_VARLIST list = {(const char**)names, &value};
    int r = set_req(block, &list, cb_set_done, SEC_ENDSET | CVQ_BYNUMBER, NULL);
    if (r != 0) {
        mgmtLogError("STACK740: %d returned as set_req status.", r);
        cb_set_done(block, NULL, SEC_ENDSET); // ends with the result stored so far
    }
    return 0;
}
