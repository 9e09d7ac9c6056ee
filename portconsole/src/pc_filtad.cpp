// The stack Address Filters data manager: the unit's scalars, its port presence and the static
// filtering table, read as a chain of requests (filtad_a_cb -> filtad_b_cb per block of 16 ports -> the
// table walk, filtad_c_cb, four rows a request), and the view's actions as sets on that table.
//
// Everything runs inside the host's calls: ireq runs the whole chain before it returns, set_reqw its
// answer, mgmtDataReady and mgmtActionDone their view messages.
#include <stdio.h>
#include <string.h>

#include "pc_filtad.h"

// ---------------------------------------------------------------------------------------------------
// Groups, each name list NULL-ended and followed by its object count.

static const PC_NAMELIST<7> filtad_a_names = {
    {"dot1dBaseNumPorts", "sysName", "sysDescr", "stackSwitchAddrFdbStaticEntries",
     "stackSwitchAddrFdbMaxStaticEntries", "stackSwitchAddrFdbNVStaticEntries",
     "stackSwitchAddrFdbMaxNVStaticEntries", NULL},
    7};
static const PC_NAMELIST<1> filtad_b_names = {{"stackSwitchPortPresent", NULL}, 1};
static const PC_NAMELIST<3> filtad_c_names = {
    {"dot1dStaticAddress", "dot1dStaticAllowedToGo", "dot1dStaticStatus", NULL}, 3};

// The walk under way: its requests so far and the address the last one started after. One walk runs at
// a time (the whole chain runs inside the first ireq).
static uint32_t filtad_walk_steps;
static uint8_t filtad_walk_after[6];

HCV_GROUP hub_stack740_gr_filtad_a;
HCV_GROUP hub_stack740_gr_filtad_b;
HCV_GROUP hub_stack740_gr_filtad_c;

const CV_DATACLASS filtad_data_class = {
    0, CV_DATACLASS_ID, 0, 6, filtad_vw_init, filtad_refresh, filtad_set, filtad_action, filtad_free, NULL};

enum : uint32_t {
    FILTAD_PORTBLOCK = 16, // ports per presence request
    FILTAD_WALKROWS = 4,   // table rows per walk request
    // Requests of one walk. Each request is answered inside the callback of the one before, so the
    // chain nests a call deeper per request: a table without end (an agent whose walk does not stop)
    // must not run the stack out. 2048 rows is far above the units' static tables.
    FILTAD_WALKSTEPS = 512,
    FILTAD_TEXTMAX = 80,   // characters kept of sysName and sysDescr
};

int filtad_define_groups(void) {
    struct {
        HCV_GROUP* handle;
        const char* const* names;
        uint32_t kind;
        const char* failure;
    } const groups[] = {
        {&hub_stack740_gr_filtad_a, filtad_a_names.names, CVG_SCALAR, "Failed group definition - hub_stack740_gr_filtad_a"},
        {&hub_stack740_gr_filtad_b, filtad_b_names.names, CVG_ROWS, "Failed group definition - hub_stack740_gr_filtad_b"},
        {&hub_stack740_gr_filtad_c, filtad_c_names.names, CVG_WALK, "Failed group definition - hub_stack740_gr_filtad_c"},
    };
    for (const auto& g : groups) {
        int e = mgmtDefineNameGroup(g.handle, g.names, g.kind, pc_database);
        if (e != 0) {
            *g.handle = NULL; // never requested on
            mgmtLogError("%s", g.failure);
            return e;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// The entry list

void filtad_list_init(FILTAD_LIST* list) {
    list->next = (FILTAD_ENTRY*)list;
    list->prev = (FILTAD_ENTRY*)list;
}

bool filtad_list_empty(const FILTAD_LIST* list) {
    // A record the host has just zeroed holds no list yet.
    return !list->next || list->next == (const FILTAD_ENTRY*)list;
}

void filtad_list_append(FILTAD_LIST* list, FILTAD_ENTRY* entry) {
    if (!list->next) filtad_list_init(list);
    FILTAD_ENTRY* head = (FILTAD_ENTRY*)list;
    entry->next = head;
    entry->prev = list->prev;
    list->prev->next = entry;
    list->prev = entry;
}

void filtad_list_unlink(FILTAD_ENTRY* entry) {
    if (!entry->next || !entry->prev) return; // not listed
    entry->prev->next = entry->next;
    entry->next->prev = entry->prev;
    entry->next = entry->prev = NULL;
}

FILTAD_ENTRY* filtad_list_at(FILTAD_LIST* list, uint32_t row) {
    if (row == 0 || filtad_list_empty(list)) return NULL;
    uint32_t n = 1;
    for (FILTAD_ENTRY* e = list->next; e != (FILTAD_ENTRY*)list; e = e->next, ++n)
        if (n == row) return e;
    return NULL;
}

uint32_t filtad_list_position(FILTAD_LIST* list, const FILTAD_ENTRY* entry) {
    if (!entry || filtad_list_empty(list)) return 0;
    uint32_t n = 1;
    for (FILTAD_ENTRY* e = list->next; e != (FILTAD_ENTRY*)list; e = e->next, ++n)
        if (e == entry) return n;
    return 0;
}

static FILTAD_ENTRY* filtad_find_mac(FILTAD_LIST* list, const uint8_t mac[6]) {
    if (filtad_list_empty(list)) return NULL;
    for (FILTAD_ENTRY* e = list->next; e != (FILTAD_ENTRY*)list; e = e->next)
        if (memcmp(e->mac, mac, 6) == 0) return e;
    return NULL;
}

void filtad_trace_list(const FILTAD_INFO* info) {
    mgmtLogTrace("STACK740: Current address filter queue:");
    int n = 0;
    if (!filtad_list_empty(&info->entries)) {
        for (const FILTAD_ENTRY* e = info->entries.next; e != (const FILTAD_ENTRY*)&info->entries; e = e->next, ++n)
            mgmtLogTrace("STACK740: ... %02x-%02x-%02x-%02x-%02x-%02x, Mask:%08x", e->mac[0], e->mac[1], e->mac[2],
                         e->mac[3], e->mac[4], e->mac[5], (unsigned)e->mask);
    }
    mgmtLogTrace("STACK740: Total of %d address filter entries.", n);
}

// ---------------------------------------------------------------------------------------------------
// Records

static FILTAD_INFO* filtad_current(CV_DATABLOCK* block) { return (FILTAD_INFO*)block->curRecord; }
static FILTAD_INFO* filtad_edit(CV_DATABLOCK* block) { return (FILTAD_INFO*)block->editRecord; }

// Releases every entry of the current record's list and the port table; the list is left empty. The
// edit record's `selected` is cleared when it pointed at a released entry, so that no later command
// uses freed memory.
static void filtad_release(CV_DATABLOCK* block) {
    FILTAD_INFO* cur = filtad_current(block);
    FILTAD_INFO* edit = filtad_edit(block);
    if (!cur) return;
    if (!filtad_list_empty(&cur->entries)) {
        FILTAD_ENTRY* e = cur->entries.next;
        while (e != (FILTAD_ENTRY*)&cur->entries) {
            FILTAD_ENTRY* next = e->next;
            if (edit && edit->selected == e) edit->selected = NULL;
            utilFree(e);
            e = next;
        }
    }
    filtad_list_init(&cur->entries);
    cur->entryCount = 0;
    cur->found = NULL;
    utilFree(cur->portPresent);
    cur->portPresent = NULL;
}

// A read that cannot go on: an open delete action ends failed first.
static void filtad_read_failed(CV_DATABLOCK* block) {
    if (block->userWord & FILTAD_DELETEOPEN) {
        block->userWord = 0;
        mgmtActionDone(block, CVS_FAILED, 0);
    }
    mgmtDataReady(block, CVS_FAILED, NULL);
}

// ---------------------------------------------------------------------------------------------------
// The read chain

int CV_CDECL filtad_vw_init(CV_DATABLOCK* block) {
    FILTAD_INFO* cur = filtad_current(block);
    if (!cur) {
        mgmtDataReady(block, CVS_FAILED, NULL);
        return 0;
    }
    filtad_release(block);
    memset(cur, 0, FILTAD_RECORD_SIZE);
    if (block->cells)
        for (uint32_t i = 0; i < FILTAD_ITEMS; ++i) block->cells[i].status &= ~(CVI_UNAVAILABLE | CVI_FRESH);

    cur->slot = block->slot;
    block->dataStatus = 0;
    block->result = 0;
    filtad_list_init(&cur->entries);
    cur->entryCount = 0;

    int e = ireq(block, hub_stack740_gr_filtad_a, filtad_a_cb, NULL, NULL, 1);
    if (e != 0) {
        filtad_read_failed(block);
        mgmtLogError("STACK740: ireq error %d for filtad_a group in vw_init", e);
    }
    // ireq has run the whole chain by now, so this report follows the end of the walk.
    mgmtDataReady(block, CVS_OK, NULL);
    block->userWord &= ~FILTAD_REFRESHING;
    return 0;
}

// A port count from the agent, bounded to the ports an entry's 32-bit mask can name.
static uint32_t filtad_port_count(uint32_t value) { return value > FILTAD_MAXPORTS ? FILTAD_MAXPORTS : value; }

// sysDescr's text up to its first ",", into a field of 81.
static void filtad_model(char* model, const CV_VALUE* value) {
    char text[FILTAD_TEXTMAX + 1];
    pc_value_text(text, sizeof text, value, FILTAD_TEXTMAX);
    mgmtCleanString(text);
    char* comma = strchr(text, ',');
    if (comma) *comma = '\0';
    pc_copy_text(model, 81, text);
}

int CV_CDECL filtad_a_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void*) {
    FILTAD_INFO* cur = filtad_current(block);
    block->dataStatus |= response->flags & CVR_KINDMASK;
    if (response->status != 0 || !cur) return 0;

    // A value of another syntax than its object's counts as a value in error: skipped, its field kept
    // cleared.
    for (uint32_t i = 0; i < filtad_a_names.objectCount && i <= response->lastValueIndex; ++i) {
        const CV_VALUE* v = pc_response_value(response, i);
        if (!v) continue;
        uint32_t number = 0;
        bool isNumber = pc_response_count(response, i, &number);
        switch (i) {
        case 0:
            if (!isNumber) break;
            cur->portCount = filtad_port_count(number);
            if (!cur->portPresent) {
                cur->portPresent = (uint32_t*)utilAlloc((cur->portCount + 1) * sizeof(uint32_t));
                if (!cur->portPresent) {
                    mgmtLogError("STACK520: malloc error at port table in filtad_a_cb.");
                    mgmtDataReady(block, CVS_FAILED, NULL);
                    return CVS_FAILED;
                }
            }
            break;
        case 1:
            if (v->syntax != CVV_OCTETS) break;
            if (!pc_is_octets(v)) {
                mgmtLogWarning("KB740: null pointer for sysName");
                cur->sysName[0] = '\0';
            } else {
                pc_value_text(cur->sysName, sizeof cur->sysName, v, FILTAD_TEXTMAX);
                mgmtCleanString(cur->sysName);
            }
            break;
        case 2:
            if (v->syntax != CVV_OCTETS) break;
            if (!pc_is_octets(v))
                mgmtLogWarning("KB740: null pointer for sysDescr");
            else
                filtad_model(cur->model, v);
            break;
        case 3: if (isNumber) cur->staticEntries = number; break;
        case 4: if (isNumber) cur->maxStaticEntries = number; break;
        case 5: if (isNumber) cur->nvStaticEntries = number; break;
        case 6: if (isNumber) cur->maxNvStaticEntries = number; break;
        }
    }

    // Port presence in blocks of 16 ports; the answer to the last block starts the table walk.
    for (uint32_t first = 1; first <= cur->portCount; first += FILTAD_PORTBLOCK) {
        uint32_t count = cur->portCount - first + 1;
        if (count > FILTAD_PORTBLOCK) count = FILTAD_PORTBLOCK;
        int e = ireq(block, hub_stack740_gr_filtad_b, filtad_b_cb, (void*)(uintptr_t)first, (const void*)(uintptr_t)first,
                     count);
        if (e != 0) {
            filtad_read_failed(block);
            mgmtLogError("STACK740: ireq error %d for filtad_b group in filtad_a_cb", e);
            break;
        }
    }
    return 0;
}

int CV_CDECL filtad_b_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void* user) {
    FILTAD_INFO* cur = filtad_current(block);
    block->dataStatus |= response->flags & CVR_KINDMASK;
    if (response->status != 0 || !cur) return 0;

    uint32_t first = (uint32_t)(uintptr_t)user;
    uint32_t last = first + FILTAD_PORTBLOCK - 1;
    if (last > cur->portCount) last = cur->portCount;
    // Rows by number: the part says which port its first row is (a block may come in several parts).
    uint32_t port = response->firstRow ? response->firstRow : first;
    uint32_t present;
    for (uint32_t r = 0; r < response->rowCount && port <= last; ++r, ++port)
        if (cur->portPresent && port >= first && pc_response_count(response, r, &present))
            cur->portPresent[port] = present;

    // The walk starts once per read: on the last part of the last block.
    if (last == cur->portCount && (response->flags & CVR_LASTPART)) {
        filtad_walk_steps = 1;
        memset(filtad_walk_after, 0, sizeof filtad_walk_after);
        int e = ireq(block, hub_stack740_gr_filtad_c, filtad_c_cb, NULL, NULL, FILTAD_WALKROWS);
        if (e != 0) {
            filtad_read_failed(block);
            mgmtLogError("STACK740: ireq error %d for filtad_c group in filtad_b_cb", e);
        }
    }
    return 0;
}

// The instance of a table row: the six address octets, then receive port 0.
static void filtad_row_instance(CV_INSTANCE* instance, const uint8_t mac[6]) {
    memset(instance, 0, sizeof *instance);
    instance->count = 7;
    for (int i = 0; i < 6; ++i) instance->subIds[i] = mac[i];
    instance->subIds[6] = 0;
}

// A station address is an octet string of exactly six octets; anything else counts as in error.
static bool filtad_is_address(const CV_VALUE* value) {
    return value && value->syntax == CVV_OCTETS && value->length == 6;
}

static void filtad_copy_mac(uint8_t mac[6], const CV_VALUE* value) {
    memset(mac, 0, 6);
    if (pc_is_octets(value)) memcpy(mac, value->octets, value->length < 6 ? value->length : 6);
}

// Bit p-1 of the mask is set when port p is not in the port list (the address is filtered there).
static uint32_t filtad_mask_of(const CV_VALUE* allowed, uint32_t portCount) {
    uint32_t mask = 0;
    for (uint32_t p = 1; p <= portCount; ++p) {
        uint32_t octet = (p - 1) / 8;
        uint8_t bits = octet < allowed->length ? allowed->octets[octet] : 0;
        if (!(bits & (0x80 >> ((p - 1) % 8)))) mask |= 1u << (p - 1);
    }
    return mask;
}

// One step's answer may come in several parts (the part's first row says where it starts): the rows
// count over all parts, a row that ends the table ends the step, and the walk goes on from the last part
// only, after the answer's fourth row.
static uint32_t filtad_step_rows;
static bool filtad_step_ended;
static uint8_t filtad_step_last[6];

int CV_CDECL filtad_c_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void*) {
    if (response->firstRow <= 1) {
        filtad_step_rows = 0;
        filtad_step_ended = false;
        memset(filtad_step_last, 0, sizeof filtad_step_last);
    }
    FILTAD_INFO* cur = filtad_current(block);
    if (response->status != 0 || !cur) {
        filtad_step_ended = true;
        return 0;
    }

    const uint32_t objects = filtad_c_names.objectCount;
    for (uint32_t r = 0; r < response->rowCount && !filtad_step_ended && filtad_step_rows < FILTAD_WALKROWS; ++r) {
        uint32_t base = r * objects;
        // The end of the table; an address of another syntax or size ends the walk as an error does.
        const CV_VALUE* address = pc_response_value(response, base);
        if (!filtad_is_address(address)) {
            filtad_step_ended = true;
            break;
        }

        FILTAD_ENTRY* entry = (FILTAD_ENTRY*)utilAlloc(sizeof(FILTAD_ENTRY));
        if (!entry) {
            filtad_step_ended = true;
            filtad_read_failed(block);
            mgmtLogError("STACK740: Memory allocation error; filtad_c_cb");
            return 0;
        }
        // A port list in error or of another syntax gives no port list, as a missing pointer does.
        const CV_VALUE* allowed = pc_response_value(response, base + 1);
        if (!pc_is_octets(address)) {
            filtad_step_ended = true;
            mgmtLogWarning("STACK740: null pointer returned for MAC address.");
            utilFree(entry);
            return CVS_FAILED;
        }
        if (!pc_is_octets(allowed)) {
            filtad_step_ended = true;
            mgmtLogWarning("STACK740: null pointer returned for ToGoTo.");
            utilFree(entry);
            return CVS_FAILED;
        }
        filtad_copy_mac(entry->mac, address);
        memcpy(filtad_step_last, entry->mac, sizeof filtad_step_last);
        ++filtad_step_rows;
        entry->mask = filtad_mask_of(allowed, cur->portCount);
        entry->type = FILTAD_MAC;

        int64_t status = 0; // in error or not a number: dropped as an undefined status
        pc_response_number(response, base + 2, &status);
        switch (status) {
        case 1: // other
        case 3: // permanent
        case 4: // deleteOnReset
        case 5: // deleteOnTimeout
            filtad_list_append(&cur->entries, entry);
            ++cur->entryCount;
            break;
        default: // invalid, or a value the table does not define
            utilFree(entry);
            break;
        }
    }
    if (!(response->flags & CVR_LASTPART)) return 0; // the step goes on in the next part
    if (filtad_step_ended || filtad_step_rows < FILTAD_WALKROWS) return 0; // the walk has ended

    uint8_t lastMac[6];
    memcpy(lastMac, filtad_step_last, sizeof lastMac);
    // A walk that does not move past where it started, or that goes on beyond any unit's table, ends
    // with the entries read so far.
    if (filtad_walk_steps > 1 && memcmp(lastMac, filtad_walk_after, sizeof lastMac) <= 0) {
        mgmtLogWarning("STACK740: static table walk does not advance; walk ended.");
        return 0;
    }
    if (filtad_walk_steps >= FILTAD_WALKSTEPS) {
        mgmtLogWarning("STACK740: static table walk ended after %u rows.",
                       (unsigned)(filtad_walk_steps * FILTAD_WALKROWS));
        return 0;
    }
    ++filtad_walk_steps;
    memcpy(filtad_walk_after, lastMac, sizeof lastMac);

    // The next four rows after the fourth row's address, whether that row was kept or dropped.
    CV_INSTANCE after;
    filtad_row_instance(&after, lastMac);
    int e = ireq(block, hub_stack740_gr_filtad_c, filtad_c_cb, NULL, &after, FILTAD_WALKROWS);
    if (e != 0) {
        filtad_read_failed(block);
        mgmtLogError("STACK740: ireq error %d for filtad_c group in filtad_c_cb", e);
    }
    return 0;
}

int CV_CDECL filtad_refresh(CV_DATABLOCK* block) {
    filtad_release(block);
    block->userWord = FILTAD_REFRESHING; // an open delete's bit goes with it
    return filtad_vw_init(block);
}

// The view applies nothing through OK and Apply: every change goes through the actions.
int CV_CDECL filtad_set(CV_DATABLOCK*, CV_ITEMREF*) { return 0; }

int CV_CDECL filtad_free(CV_DATABLOCK* block) {
    filtad_release(block);
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// Actions

static const char* const filtad_purge_names[] = {"stackSwitchAddrFdbPurgeStaticEntries", NULL};
static const char* const filtad_status_names[] = {"dot1dStaticStatus", NULL};
static const char* const filtad_entry_names[] = {"dot1dStaticStatus", "dot1dStaticAllowedToGo", NULL};

enum : uint32_t {
    FILTAD_WORD_PURGE = 0x20000001,
    FILTAD_WORD_DELETE = 0x20000002,
    FILTAD_WORD_ENTRY = 0x04000002,
    FILTAD_STATUS_INVALID = 2,
    FILTAD_STATUS_PERMANENT = 3,
};

// Releases the entry an add offered and clears `selected`.
static void filtad_drop_selected(FILTAD_INFO* edit) {
    utilFree(edit->selected);
    edit->selected = NULL;
}

static int filtad_set_status(CV_DATABLOCK* block, const uint8_t mac[6], CV_SETRESPONSEPROC proc) {
    CV_VALUE value;
    memset(&value, 0, sizeof value);
    value.intValue = FILTAD_STATUS_INVALID;
    CV_VARLIST list = {(const char**)filtad_status_names, &value};
    CV_INSTANCE instance;
    filtad_row_instance(&instance, mac);
    return set_reqw(block, &list, proc, FILTAD_WORD_DELETE, &instance);
}

// The entry set of an add (the values of `selected`) or a modify (the values of `scratch`).
static void filtad_entry_set(CV_DATABLOCK* block, const FILTAD_ENTRY* entry, bool isAdd) {
    FILTAD_INFO* cur = filtad_current(block);
    uint32_t ports = cur->portCount > FILTAD_MAXPORTS ? FILTAD_MAXPORTS : cur->portCount;
    uint8_t allowed[FILTAD_MAXPORTS / 8] = {0};
    for (uint32_t p = 1; p <= ports; ++p)
        if (!(entry->mask & (1u << (p - 1)))) allowed[(p - 1) / 8] |= (uint8_t)(0x80 >> ((p - 1) % 8));

    CV_VALUE values[2];
    memset(values, 0, sizeof values);
    values[0].intValue = FILTAD_STATUS_PERMANENT;
    values[1].length = (uint16_t)((ports + 7) / 8);
    values[1].octets = allowed;
    CV_VARLIST list = {(const char**)filtad_entry_names, values};
    CV_INSTANCE instance;
    filtad_row_instance(&instance, entry->mac);

    int e = set_reqw(block, &list, entry_set_cb, FILTAD_WORD_ENTRY, &instance);
    if (e != 0) {
        mgmtLogError("STACK740: %d returned as set_reqw status.", e);
        if (isAdd) filtad_drop_selected(filtad_edit(block));
        mgmtActionDone(block, CVS_FAILED, 0);
    }
}

static void filtad_purge(CV_DATABLOCK* block) {
    CV_VALUE value;
    memset(&value, 0, sizeof value);
    value.intValue = 1;
    CV_VARLIST list = {(const char**)filtad_purge_names, &value};
    int e = set_reqw(block, &list, entry_set_cb, FILTAD_WORD_PURGE, NULL);
    if (e != 0) {
        mgmtLogError("STACK520: %d returned as set_reqw status.", e);
        mgmtActionDone(block, CVS_FAILED, 0);
    }
}

int CV_CDECL filtad_action(CV_DATABLOCK* block, int code) {
    FILTAD_INFO* cur = filtad_current(block);
    FILTAD_INFO* edit = filtad_edit(block);
    if (!cur || !edit) {
        mgmtActionDone(block, CVS_BADACTION, 0);
        return 0;
    }
    cur->action = (uint32_t)code;
    cur->found = NULL;

    switch (code) {
    case FILTAD_PURGE:
        filtad_purge(block);
        break;
    case FILTAD_SAVE:
        save_filter_list(block);
        break;
    case 3:
        mgmtActionDone(block, CVS_BADACTION, 0);
        break;
    case FILTAD_DELETE: {
        // Only the view asks, and only with an entry selected; anything else has nothing to delete.
        if (!edit->selected) {
            mgmtActionDone(block, CVS_BADACTION, 0);
            break;
        }
        int e = filtad_set_status(block, edit->selected->mac, entry_delete_cb);
        if (e != 0) {
            mgmtLogError("STACK740: %d returned as set_reqw status.", e);
            mgmtActionDone(block, CVS_FAILED, 0);
        }
        break;
    }
    case FILTAD_ADD: {
        if (!edit->selected) {
            mgmtActionDone(block, CVS_BADACTION, 0);
            break;
        }
        uint32_t r = filtad_resolve(edit->selected);
        if (r != 0) {
            filtad_drop_selected(edit);
            mgmtActionDone(block, r, 0);
            break;
        }
        cur->found = filtad_find_mac(&cur->entries, edit->selected->mac);
        if (cur->found) {
            filtad_drop_selected(edit);
            mgmtActionDone(block, CVS_DUPLICATE, 0);
            break;
        }
        filtad_entry_set(block, edit->selected, true);
        break;
    }
    case FILTAD_MODIFY:
        block->userWord = FILTAD_MODIFYING;
        if (!edit->selected) {
            mgmtActionDone(block, CVS_BADACTION, 0);
            break;
        }
        cur->found = filtad_find_mac(&cur->entries, edit->scratch.mac);
        if (!cur->found || cur->found == edit->selected)
            filtad_entry_set(block, &edit->scratch, false);
        else
            mgmtActionDone(block, CVS_DUPLICATE, 0);
        break;
    default:
        mgmtLogWarning("STACK740: Undefined action (ACT=%d).", code);
        mgmtActionDone(block, CVS_BADACTION, 0);
        break;
    }
    return 0;
}

// A set answer is refused when the host reports a status or any of its values carries an error.
static bool filtad_refused(const CV_RESPONSE* response) {
    if (response->status != 0) return true;
    for (uint32_t i = 0; i <= response->lastValueIndex; ++i)
        if (pc_value_error(response, i) != 0) return true;
    return false;
}

int CV_CDECL entry_set_cb(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t) {
    FILTAD_INFO* cur = filtad_current(block);
    FILTAD_INFO* edit = filtad_edit(block);
    block->result = 0;
    if (filtad_refused(response)) {
        if (cur->action == FILTAD_ADD) filtad_drop_selected(edit);
        mgmtActionDone(block, CVS_BADVALUE, 0);
        return 0;
    }
    if (cur->action == FILTAD_ADD) {
        filtad_list_append(&cur->entries, edit->selected);
        ++cur->entryCount;
    } else if (cur->action == FILTAD_MODIFY) {
        if (!cur->found) {
            // The address changed to one the list does not hold: the old row goes on the agent.
            int e = filtad_set_status(block, edit->selected->mac, entry_delete_cb);
            if (e != 0) {
                mgmtLogError("STACK740: %d returned as set_reqw status in modify_entry.", e);
                mgmtActionDone(block, CVS_FAILED, 0);
            }
        }
        // The list entry is changed in place, at its position.
        FILTAD_ENTRY* s = edit->selected;
        s->mask = edit->scratch.mask;
        s->type = edit->scratch.type;
        memcpy(s->mac, edit->scratch.mac, sizeof s->mac);
        memcpy(s->kvlnetText, edit->scratch.kvlnetText, sizeof s->kvlnetText);
        memcpy(s->ipText, edit->scratch.ipText, sizeof s->ipText);
    }
    mgmtActionDone(block, CVS_OK, 1);
    return 0;
}

int CV_CDECL entry_delete_cb(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t) {
    FILTAD_INFO* cur = filtad_current(block);
    FILTAD_INFO* edit = filtad_edit(block);
    block->result = response->status;
    if (response->status == 0) {
        if (cur->action == FILTAD_DELETE && edit->selected) {
            filtad_list_unlink(edit->selected);
            if (cur->entryCount > 0) --cur->entryCount;
            filtad_drop_selected(edit);
            mgmtDataReady(block, CVS_OK, NULL);
        }
    } else {
        mgmtDataReady(block, CVS_SETERROR, NULL);
    }
    if (cur->action != FILTAD_MODIFY) {
        block->userWord = FILTAD_DELETEOPEN;
        mgmtActionDone(block, block->result, 0);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// Address resolution

// A KVLnet address text: a node number ("12") or area.node ("1.12"), read within 32 characters.
enum PC_KVLFORM { PC_KVL_BAD, PC_KVL_NODE, PC_KVL_AREANODE };

static PC_KVLFORM filtad_kvlnet_form(const char* text) {
    size_t n = strnlen(text, 32);
    if (n == 0 || n == 32) return PC_KVL_BAD;
    size_t i = 0, digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (digits == 0) return PC_KVL_BAD;
    if (i == n) return PC_KVL_NODE;
    if (text[i] != '.') return PC_KVL_BAD;
    ++i;
    digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    return (digits > 0 && i == n) ? PC_KVL_AREANODE : PC_KVL_BAD;
}

static int filtad_hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The host writes six hexadecimal octets of one or two digits joined by ":"; what follows the sixth is
// not looked at. Anything else (fewer octets, an octet of more digits) reads as a failure.
static bool filtad_mac_from_text(const char* text, uint8_t mac[6]) {
    uint8_t o[6];
    const char* p = text;
    for (int i = 0; i < 6; ++i) {
        if (i > 0 && *p++ != ':') return false;
        int hi = filtad_hex(p[0]);
        if (hi < 0) return false;
        int lo = filtad_hex(p[1]);
        if (lo < 0) {
            o[i] = (uint8_t)hi;
            p += 1;
        } else {
            o[i] = (uint8_t)(hi << 4 | lo);
            p += 2;
        }
        if (filtad_hex(*p) >= 0) return false; // a third digit
    }
    memcpy(mac, o, sizeof o);
    return true;
}

uint32_t filtad_resolve(FILTAD_ENTRY* entry) {
    char text[CV_MACTEXT_SIZE] = "";
    uint8_t mac[6];
    switch (entry->type) {
    case FILTAD_MAC:
        return 0;
    case FILTAD_KVLNET_NAME:
    case FILTAD_KVLNET_ADDR: {
        entry->kvlnetText[sizeof entry->kvlnetText - 1] = '\0';
        int r;
        if (entry->type == FILTAD_KVLNET_NAME) {
            r = mgmtKvlnetToMac(entry->kvlnetText, NULL, text);
        } else {
            PC_KVLFORM form = filtad_kvlnet_form(entry->kvlnetText);
            if (form == PC_KVL_BAD) return CVS_BADKVLNETADDR;
            if (form == PC_KVL_NODE) {
                char node[CV_AREANODE_SIZE] = "";
                r = mgmtKvlnetAreaNode(entry->kvlnetText, node);
                node[sizeof node - 1] = '\0';
                if (r == 0) r = mgmtKvlnetToMac(NULL, node, text);
            } else {
                r = mgmtKvlnetToMac(NULL, entry->kvlnetText, text);
            }
        }
        text[sizeof text - 1] = '\0';
        if (r != 0 || !filtad_mac_from_text(text, mac)) return CVS_BADKVLNETADDR;
        break;
    }
    case FILTAD_IP_NAME:
    case FILTAD_IP_ADDR: {
        entry->ipText[sizeof entry->ipText - 1] = '\0';
        int r = entry->type == FILTAD_IP_NAME ? mgmtIpToMac(entry->ipText, NULL, text)
                                              : mgmtIpToMac(NULL, entry->ipText, text);
        text[sizeof text - 1] = '\0';
        static const uint8_t zero[6] = {0};
        if (r != 0 || !filtad_mac_from_text(text, mac) || memcmp(mac, zero, 6) == 0) return CVS_BADIPADDR;
        break;
    }
    default:
        return CVS_BADADDRTYPE;
    }
    memcpy(entry->mac, mac, sizeof mac);
    return 0;
}
