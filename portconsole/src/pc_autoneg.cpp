// The Auto Negotiate data manager: the unit's scalars and one port's MAU auto-negotiation row, read as a
// chain (autoneg_a_cb issues the waiting read of the port's row), the set of the enable flag and the
// advertised capabilities, and the restart action.
#include <string.h>

#include "pc_autoneg.h"

// Reads, sets and restarts one port's auto-negotiation through the host's management calls. A read
// starts in autoneg_vw_init, which requests the scalars; their callback autoneg_a_cb works out the
// agent's port index and then requests the MAU row, which autoneg_b_cb stores. Both callbacks
// write the current record and list the ids of changed fields in it. autoneg_set sends the edit
// record's choices and autoneg_action the restart, both to the instance {agentPort, 1}, so they
// depend on a read having filled agentPort. autoneg_free releases the change list and both
// records.
static const PC_NAMELIST<3> autoneg_a_names = {{"dot1dBaseNumPorts", "sysName", "sysDescr", NULL}, 3};
// The order matters: a name's position is the value index that autoneg_b_cb switches on, so
// ifMauAutoNegAdminStatus is case 0 and ifMauType case 6. The closing NULL is not part of the
// count.
static const PC_NAMELIST<7> autoneg_b_names = {
    {"ifMauAutoNegAdminStatus", "ifMauAutoNegRemoteSignaling", "ifMauAutoNegConfig", "ifMauAutoNegCapability",
     "ifMauAutoNegCapAdvertised", "ifMauAutoNegCapReceived", "ifMauType", NULL},
    7};
// NULL-ended like the name lists above, but used directly as the names of the action's set
// request.
static const char* const autoneg_restart_names[] = {"ifMauAutoNegRestart", NULL};

// Both handles are filled by autoneg_define_groups, which has to run before the first read, and
// are NULL after a failed definition.
HCV_GROUP hub_stack520_gr_autoneg_a;
HCV_GROUP hub_stack520_gr_autoneg_b;

const CV_DATACLASS autoneg_data_class = {0,           CV_DATACLASS_ID, 0, 6, autoneg_vw_init, autoneg_refresh,
                                         autoneg_set, autoneg_action,  autoneg_free, NULL};

enum : uint32_t {
    AUTONEG_TEXTMAX = 80,  // characters kept of sysName and sysDescr (fields of 81)
    AUTONEG_MAUPOS = 14,   // the sub-identifier of ifMauType that names the MAU type
    AUTONEG_SETWORD = CVQ_BYINSTANCE,
};

int autoneg_define_groups(void) {
    // If this first definition fails, the second is not tried. If only the second fails, the first
    // group stays defined and the error is still returned.
    int e = mgmtDefineNameGroup(&hub_stack520_gr_autoneg_a, autoneg_a_names.names, CVG_SCALAR, pc_database);
    if (e != 0) {
        hub_stack520_gr_autoneg_a = NULL;
        mgmtLogError("Failed group definition - hub_stack520_gr_autoneg_a");
        return e;
    }
    e = mgmtDefineNameGroup(&hub_stack520_gr_autoneg_b, autoneg_b_names.names, CVG_WALK, pc_database);
    if (e != 0) {
        hub_stack520_gr_autoneg_b = NULL;
        mgmtLogError("Failed group definition - hub_stack520_gr_autoneg_b");
    }
    return e;
}

// ---------------------------------------------------------------------------------------------------
// Codes

struct PC_CAPMAP {
    // Compared as a whole word, not bit by bit: a combination that is not in the table has no code
    // of its own.
    uint32_t bits;
    uint32_t code;
};

// The combined rows are sums of the simple ones: 33792 = 32768 + 1024 is code 7, and 101376 =
// 98304 + 3072 is code 10. Two bit patterns share code 10, so the way back in
// autoneg_capability_bits yields only 101376 for it.
static const PC_CAPMAP autoneg_caps[] = {
    {1, 1},      {1024, 3},   {3072, 4},  {32768, 5}, {98304, 6}, {33792, 7},
    {99328, 8},  {35840, 9},  {101376, 10}, {780, 10}, // 780: the older bit encoding of all four
};

uint32_t autoneg_capability_code(uint32_t bits) {
    for (const PC_CAPMAP& c : autoneg_caps)
        if (c.bits == bits) return c.code;
    // An unlisted combination, 0 included, shows as unknown.
    return 1;
}

uint32_t autoneg_capability_bits(uint32_t code) {
    // Indexed by code. Codes 0 and 1 have no bits, and the bounds test gives 0 for codes above 10,
    // which autoneg_set takes as nothing to send.
    static const uint32_t bits[] = {0, 0, 32, 1024, 3072, 32768, 98304, 33792, 99328, 35840, 101376};
    return code < sizeof bits / sizeof bits[0] ? bits[code] : 0;
}

uint32_t autoneg_mau_code(const uint32_t* subIds, uint32_t count) {
    // An empty identifier would make the index below wrap around.
    if (count == 0) return 1;
    // Takes the 14th sub-identifier, or the last one of a shorter identifier: a count of 14 or
    // more reads index 13, a count of 5 reads index 4.
    uint32_t n = subIds[(count < AUTONEG_MAUPOS ? count : AUTONEG_MAUPOS) - 1];
    switch (n) {
    case 5: case 8: return 2;
    case 10: case 12: return 3;
    case 11: case 13: return 4;
    case 15: case 17: return 5;
    case 16: case 18: return 6;
    default: return 1;
    }
}

uint32_t autoneg_agent_port(uint32_t subType, uint32_t port) {
    // For example, port 3 of a module with sub-type 205 is port 4 to the agent, while with
    // sub-type 0 it stays 3.
    switch (subType) {
    case 202: case 205: case 206: case 207: return port + 1;
    default: return port;
    }
}

// ---------------------------------------------------------------------------------------------------
// The read

static AUTONEG_INFO* autoneg_current(CV_DATABLOCK* block) { return (AUTONEG_INFO*)block->curRecord; }

// Appends a change id; the list holds AUTONEG_CHANGES ids, and a read without one records none.
static void autoneg_changed(AUTONEG_INFO* cur, uint32_t id) {
    // Once 16 ids are listed, further ones are dropped; the record's fields are still updated.
    if (!cur->changes || cur->changeCount >= AUTONEG_CHANGES) return;
    cur->changes[cur->changeCount++] = id;
}

int CV_CDECL autoneg_vw_init(CV_DATABLOCK* block) {
    AUTONEG_INFO* cur = autoneg_current(block);
    if (!cur || !block->editRecord) {
        mgmtDataReady(block, CVS_FAILED, NULL);
        return 0;
    }
    // A first read clears the operator's choices and the cells' status marks. A refresh or reread
    // leaves the edit record alone, so pending choices survive, and only starts the change list
    // again.
    if (!(block->userWord & (AUTONEG_REFRESHING | AUTONEG_REREAD))) {
        memset(block->editRecord, 0, AUTONEG_RECORD_SIZE);
        if (block->cells)
            for (uint32_t i = 0; i < AUTONEG_ITEMS; ++i) block->cells[i].status &= ~(CVI_FRESH | CVI_UNAVAILABLE);
    } else {
        cur->changeCount = 0;
        if (cur->changes) cur->changes[0] = 0;
    }
    // Only the scalars are requested here; the MAU row follows from autoneg_a_cb, because its
    // instance needs the agent's port index.
    int r = ireq(block, hub_stack520_gr_autoneg_a, autoneg_a_cb, NULL, NULL, 1);
    if (r != 0) {
        mgmtDataReady(block, CVS_FAILED, NULL);
        mgmtLogError("STACK520: ireq error %d for autoneg_a group in vw_init", r);
    }
    mgmtDataReady(block, (uint32_t)r, NULL);
    return 0;
}

int CV_CDECL autoneg_a_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void*) {
    AUTONEG_INFO* cur = autoneg_current(block);
    if (!cur) return 0;
    CV_SLOT* slot = pc_slot(pc_chassis(pc_block_database(block)), block->slot);
    // Without a slot the sub-type is 0, so agentPort equals the plain port and the module name is
    // empty.
    cur->subType = slot ? slot->subType : 0;
    pc_copy_text(cur->moduleName, sizeof cur->moduleName, slot ? slot->moduleName : "");
    cur->slot = block->slot;
    cur->port = block->port;
    cur->agentPort = autoneg_agent_port(cur->subType, cur->port);

    // Status is reset here, at the start of the chain; autoneg_b_cb only ORs its flags in, so the
    // flags of both answers add up.
    block->dataStatus = 0;
    block->result = 0;
    block->dataStatus |= response->flags & CVR_KINDMASK;
    // A failed scalar answer ends the chain: the MAU row is not requested and the old field values
    // stay.
    if (response->status != 0) return 0;

    char text[AUTONEG_TEXTMAX + 1];
    // A value of another syntax than its object's counts as a value in error: skipped.
    for (uint32_t i = 0; i < autoneg_a_names.objectCount && i <= response->lastValueIndex; ++i) {
        const CV_VALUE* v = pc_response_value(response, i);
        if (!v) continue;
        switch (i) {
        case 0: {
            uint32_t ports;
            // An unchanged port count leaves before the allocation below, so the change list comes
            // into being with the first count that differs from the record's. The count is value
            // 0, so the list exists before the name and description are compared.
            if (!pc_response_count(response, i, &ports) || ports == cur->ports) break;
            if (!cur->changes) {
                cur->changes = (uint32_t*)utilAlloc(AUTONEG_CHANGES * sizeof(uint32_t));
                if (!cur->changes) {
                    mgmtLogError("STACK520: malloc error at change list in autoneg_a_cb.");
                    mgmtDataReady(block, CVS_FAILED, NULL);
                    // Returning here also skips the MAU read.
                    return CVS_FAILED;
                }
            }
            cur->ports = ports;
            autoneg_changed(cur, AUTONEG_ID_PORTS);
            break;
        }
        case 1:
            if (v->syntax != CVV_OCTETS) break;
            // An octet value without usable data empties the stored name, and counts as a change
            // only if there was one.
            if (!pc_is_octets(v)) {
                mgmtLogWarning("KB740: null pointer for sysName");
                if (cur->sysName[0]) {
                    cur->sysName[0] = '\0';
                    autoneg_changed(cur, AUTONEG_ID_SYSNAME);
                }
                break;
            }
            pc_value_text(text, sizeof text, v, AUTONEG_TEXTMAX);
            // Cleaned before the comparison, since the stored name is a cleaned one too; otherwise
            // an unchanged name could be listed as changed.
            mgmtCleanString(text);
            if (strcmp(text, cur->sysName) != 0) {
                pc_copy_text(cur->sysName, sizeof cur->sysName, text);
                autoneg_changed(cur, AUTONEG_ID_SYSNAME);
            }
            break;
        case 2: {
            if (v->syntax != CVV_OCTETS) break;
            cur->spare[0] = '\0';
            if (!pc_is_octets(v)) {
                mgmtLogWarning("KB740: null pointer for sysDescr");
                break;
            }
            pc_value_text(text, sizeof text, v, AUTONEG_TEXTMAX);
            mgmtCleanString(text);
            // A description such as "Module A, rev 2" gives the module type "Module A".
            char* comma = strchr(text, ',');
            if (!comma) break; // without a "," the module type text stays
            *comma = '\0';
            if (strcmp(text, cur->moduleType) != 0) {
                pc_copy_text(cur->moduleType, sizeof cur->moduleType, text);
                autoneg_changed(cur, AUTONEG_ID_MODULETYPE);
            }
            break;
        }
        }
    }

    // The walk after {port} gives the port's first MAU row.
    PC_SHORTINSTANCE after = {1, 0, {cur->agentPort}};
    // The port travels as the user pointer, so that autoneg_b_cb can check which port the returned
    // row belongs to.
    int r = ireqw(block, hub_stack520_gr_autoneg_b, autoneg_b_cb, (void*)(uintptr_t)cur->agentPort, &after, 1);
    if (r != 0) {
        mgmtDataReady(block, CVS_FAILED, NULL);
        mgmtLogError("STACK520: ireq error %d for autoneg_b group in autoneg_a_cb", r);
    }
    return 0;
}

static void autoneg_store(AUTONEG_INFO* cur, uint32_t* field, uint32_t value, uint8_t id) {
    // Only a differing value is stored and listed, so an identical reread adds no id through here.
    if (*field == value) return;
    *field = value;
    autoneg_changed(cur, id);
}

int CV_CDECL autoneg_b_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void* user) {
    AUTONEG_INFO* cur = autoneg_current(block);
    block->dataStatus |= response->flags & CVR_KINDMASK;
    if (response->status != 0 || !cur || response->rowCount == 0) return 0;
    // The walk goes on into the next port when this one has no MAU: that row is not this port's.
    uint32_t port = (uint32_t)(uintptr_t)user;
    const CV_INSTANCE* row = response->instances;
    // For example, a walk started after {4} that answers with row {5, 1} is dropped, and port 4
    // keeps its earlier values.
    if (row && (row->count < 1 || row->subIds[0] != port)) return 0;

    for (uint32_t i = 0; i <= response->lastValueIndex; ++i) {
        const CV_VALUE* v = pc_response_value(response, i);
        if (!v) continue;
        // The MAU type is an OID; every other object a number, and a value of another syntax counts as
        // a value in error.
        uint32_t value = 0;
        // The index test keeps values beyond the known seven from being decoded; they reach the
        // default case and are logged.
        if (i != 6 && i < autoneg_b_names.objectCount && !pc_response_count(response, i, &value)) continue;
        switch (i) {
        case 0: autoneg_store(cur, &cur->adminStatus, value, AUTONEG_ID_ADMIN); break;
        case 1: autoneg_store(cur, &cur->remoteSignaling, value, AUTONEG_ID_SIGNALING); break;
        case 2: autoneg_store(cur, &cur->config, value, AUTONEG_ID_CONFIG); break;
        case 3: autoneg_store(cur, &cur->capability, autoneg_capability_code(value), AUTONEG_ID_CAPABILITY); break;
        case 4: autoneg_store(cur, &cur->advertised, autoneg_capability_code(value), AUTONEG_ID_ADVERTISED); break;
        case 5: autoneg_store(cur, &cur->received, autoneg_capability_code(value), AUTONEG_ID_RECEIVED); break;
        case 6:
            // The cap of 63 loses nothing, as autoneg_mau_code looks no further than the 14th
            // sub-identifier. A value that is not an OID gives code 1.
            cur->mauType = v->syntax == CVV_OID ? autoneg_mau_code(v->oid, v->length < 63 ? v->length : 63) : 1;
            // Unlike the fields above, this id is listed whenever the value arrives, changed or
            // not.
            autoneg_changed(cur, AUTONEG_ID_MAUTYPE);
            break;
        default:
            mgmtLogWarning("STACK520: Unknown object (%d) for group autoneg_b_cb port (%d)", (int)i, (int)port);
            break;
        }
    }
    return 0;
}

int CV_CDECL autoneg_refresh(CV_DATABLOCK* block) {
    // Replaces the whole word, and must come before the call, which reads it to decide whether to
    // keep the edit record.
    block->userWord = AUTONEG_REFRESHING;
    return autoneg_vw_init(block);
}

// ---------------------------------------------------------------------------------------------------
// Set and action

// A set answer's outcome: its status, or a failure when any of its values carries an error.
static uint32_t autoneg_answer_status(const CV_RESPONSE* response) {
    // The answer's own status takes precedence; the values are looked at only when it is 0.
    if (response->status != 0) return response->status;
    for (uint32_t i = 0; i <= response->lastValueIndex; ++i)
        if (pc_value_error(response, i) != 0) return CVS_BADVALUE;
    return 0;
}

// Keeps the answer's outcome in the block's result, so that the set reports a refused value.
int CV_CDECL autoneg_set_cb(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t) {
    block->result = autoneg_answer_status(response);
    return 0;
}

int CV_CDECL autoneg_set(CV_DATABLOCK* block, CV_ITEMREF* changes) {
    AUTONEG_INFO* cur = autoneg_current(block);
    AUTONEG_INFO* edit = (AUTONEG_INFO*)block->editRecord;
    if (!cur || !edit) {
        mgmtSetDone(block, CVS_FAILED, 1);
        return 0;
    }
    uint32_t status = 0;
    // Room for the two settable objects and the closing NULL. The have flags below let each object
    // in only once, so n cannot pass 2.
    const char* names[3] = {NULL, NULL, NULL};
    CV_VALUE values[2];
    memset(values, 0, sizeof values);
    int n = 0;
    bool haveAdmin = false, haveAdvertised = false;

    for (int i = 0;; ++i) {
        // The list ends at the first entry whose item is 0; a NULL list counts as empty.
        uint8_t item = changes ? changes[i].item : 0;
        if (item == 0) {
            if (i == 0) {
                mgmtLogWarning("STACK520: Empty setlist in Auto Negotiate view.");
                status = CVS_BADACTION;
            }
            break;
        }
        if (item == AUTONEG_ID_ADMIN) {
            if (haveAdmin) continue;
            haveAdmin = true;
            names[n] = "ifMauAutoNegAdminStatus";
            values[n++].intValue = (int32_t)edit->adminStatus;
        } else if (item == AUTONEG_ID_ADVERTISED) {
            if (haveAdvertised) continue;
            haveAdvertised = true;
            uint32_t bits = autoneg_capability_bits(edit->advertised);
            if (bits == 0) {
                // Code 1 (unknown) ends here, for example. An enable flag in the same list is
                // still sent, but the apply reports the bad value even if that set succeeds.
                status = CVS_BADVALUE; // no advertisement to send for this code
                continue;
            }
            names[n] = "ifMauAutoNegCapAdvertised";
            values[n++].intValue = (int32_t)bits;
        } else if (item == AUTONEG_ID_RESTART) {
            continue; // Restart's own mark: it ran as action 1 already
        } else {
            mgmtLogError("KB740: set of illegal did (DID=%d) for port %d requested.", item, (int)cur->agentPort);
            mgmtSetDone(block, CVS_BADACTION, 1); // nothing is sent, and the apply is not a success
            return 0;
        }
    }

    // A list holding only the restart mark sends nothing and completes with status 0.
    if (n > 0) {
        // The full row index, port then MAU 1: agent port 5 is addressed as {5, 1}.
        PC_SHORTINSTANCE instance = {2, 0, {cur->agentPort, 1}};
        CV_VARLIST list = {names, values};
        // Cleared first, so that an outcome left by an earlier request is not taken for this
        // one's.
        block->result = 0;
        int r = set_req(block, &list, autoneg_set_cb, AUTONEG_SETWORD, &instance);
        if (r != 0) {
            mgmtLogError("STACK520: bad status (%d) from set_req port %d.", r, (int)cur->agentPort);
            status = (uint32_t)r;
        } else if (block->result != 0) {
            status = block->result; // the answer came before set_req returned
        }
    }
    mgmtDataReady(block, status, NULL);
    mgmtSetDone(block, status, 1);
    return 0;
}

int CV_CDECL autoneg_action(CV_DATABLOCK* block, int code) {
    AUTONEG_INFO* cur = autoneg_current(block);
    if (code != AUTONEG_ACTION_RESTART || !cur) {
        mgmtLogError("STACK520: illegal action (ACT=%d).", code);
        mgmtActionDone(block, CVS_BADACTION, 0);
        return 0;
    }
    CV_VALUE value;
    memset(&value, 0, sizeof value);
    value.intValue = 1;
    // The cast only drops the const of the pointer array, to fit the list's type.
    CV_VARLIST list = {(const char**)autoneg_restart_names, &value};
    PC_SHORTINSTANCE instance = {2, 0, {cur->agentPort, 1}};
    int r = set_req(block, &list, autoneg_action_cb, AUTONEG_SETWORD, &instance);
    if (r != 0) {
        mgmtLogError("STACK520: bad status from action set_req: %d.", r);
        // Completion is reported here only when the request could not be issued; otherwise
        // autoneg_action_cb reports it with the answer's outcome.
        mgmtActionDone(block, CVS_BADACTION, 0);
    }
    return 0;
}

int CV_CDECL autoneg_action_cb(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t) {
    block->result = autoneg_answer_status(response);
    // Drops the refresh and reread marks from the block.
    block->userWord = 0;
    mgmtActionDone(block, block->result, 1);
    return 0;
}

int CV_CDECL autoneg_free(CV_DATABLOCK* block) {
    AUTONEG_INFO* cur = autoneg_current(block);
    if (cur) {
        // Freed before the record, which holds the only pointer used to reach the list.
        utilFree(cur->changes); // the change list goes with the view
        cur->changes = NULL;
    }
    utilFree(block->curRecord);
    // Clearing the pointers makes the NULL checks in the other callbacks catch a call that comes
    // after the release.
    block->curRecord = NULL;
    utilFree(block->editRecord);
    block->editRecord = NULL;
    return 0;
}
