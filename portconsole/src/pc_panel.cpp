// DErovaza front panels: the LED table and the option interfaces' media, read for one slot and pushed
// into the host's front-panel drawing through the database's panel-update function.
//
// One read is a chain: procedure -> (tz_iftype_cb -> one tz_pmd_cb per media request) -> tz_led_cb.
// The user word is 1 on the poll road and 0 on the read road and travels along the whole chain.
#include <stdint.h>
#include <string.h>

#include "portconsole.h"

// ---------------------------------------------------------------------------------------------------
// Groups. Each table is followed by its object count.

// A group table of N objects, its closing row right after them and its object count right after that.
template <int N>
struct PC_GROUPTABLE {
    CV_GROUPDEF rows[N + 1];
    uint32_t objectCount;
};

#define PC_ROW(name, type, size) {0, 0, name, type, size}
#define PC_ENDROW {0, 0, NULL, CVD_END, 0}

static const PC_GROUPTABLE<3> tz_led_table = {
    {PC_ROW("pcomLedIndex", CVD_INTEGER, 0), PC_ROW("pcomLedDescr", CVD_STRING, 81),
     PC_ROW("pcomLedProgram", CVD_OCTETS, 49), PC_ENDROW},
    3};
static const PC_GROUPTABLE<1> tz_iftype_table = {{PC_ROW("ifType", CVD_INTEGER, 0), PC_ENDROW}, 1};
static const PC_GROUPTABLE<1> tz_fddi_pmd_table = {{PC_ROW("ePORTPMDType", CVD_INTEGER, 0), PC_ENDROW}, 1};
static const PC_GROUPTABLE<1> tz_eth_pmd_table = {{PC_ROW("ifJackType", CVD_INTEGER, 0), PC_ENDROW}, 1};
static const PC_GROUPTABLE<1> tz_atm_pmd_table = {{PC_ROW("kvlAtmPortConnector", CVD_INTEGER, 0), PC_ENDROW}, 1};
static const PC_GROUPTABLE<3> gm_led_table = {
    {PC_ROW("pcomLedIndex", CVD_INTEGER, 0), PC_ROW("pcomLedDescr", CVD_STRING, 81),
     PC_ROW("pcomLedProgram", CVD_OCTETS, 49), PC_ENDROW},
    3};

HCV_GROUP tz_led_gr;
HCV_GROUP tz_iftype_gr;
HCV_GROUP tz_fddi_pmd_gr;
HCV_GROUP tz_eth_pmd_gr;
HCV_GROUP tz_atm_pmd_gr;
HCV_GROUP gm_led_gr; // defined with the others; no registered procedure reads it

struct PC_GROUPSLOT {
    HCV_GROUP* handle;
    const CV_GROUPDEF* table;
    const char* failure;
};

// The five front-panel groups, in definition order; the last DllTerminate frees them.
static const PC_GROUPSLOT tz_groups[] = {
    {&tz_led_gr, tz_led_table.rows, "ERROR: Failed to define TZ led table!\n"},
    {&tz_iftype_gr, tz_iftype_table.rows, "ERROR: Failed to define TZ ifType table!\n"},
    {&tz_fddi_pmd_gr, tz_fddi_pmd_table.rows, "ERROR: Failed to define TZ FDDI PMD group!\n"},
    {&tz_eth_pmd_gr, tz_eth_pmd_table.rows, "ERROR: Failed to define TZ Ethernet PMD group!\n"},
    {&tz_atm_pmd_gr, tz_atm_pmd_table.rows, "ERROR: Failed to define TZ ATM PMD group!\n"},
};
static const PC_GROUPSLOT gm_group = {&gm_led_gr, gm_led_table.rows, "ERROR: Failed to define GM led table!\n"};

static void tz_define(const PC_GROUPSLOT* g, CV_PLUGINCTX* ctx) {
    if (*g->handle) return; // still defined from an earlier start
    if (mgmtDefineGroup(g->handle, g->table, CVG_WALK, ctx) != 0) {
        *g->handle = NULL; // a failed definition leaves no handle to request on
        mgmtPrintf("%s", g->failure);
    }
}

// Defines the groups that are not defined yet, so a new start within one load defines again what the
// last DllTerminate freed. A failure is printed and the other groups are still defined.
void tz_define_groups(CV_PLUGINCTX* ctx) {
    for (const PC_GROUPSLOT& g : tz_groups) tz_define(&g, ctx);
    tz_define(&gm_group, ctx);
}

void tz_free_groups(void) {
    for (const PC_GROUPSLOT& g : tz_groups) {
        if (*g.handle) mgmtFreeGroup(*g.handle);
        *g.handle = NULL;
    }
}

// ---------------------------------------------------------------------------------------------------
// Panel updates

static CV_DATABASE* tz_database(CV_DATABLOCK* block) {
    if (block && block->database) return block->database;
    return pc_database ? pc_database : mgmtGetDatabase();
}

static uint32_t tz_subtype(CV_DATABLOCK* block, uint32_t slot) {
    return pc_slot_subtype(pc_chassis(tz_database(block)), (long)slot);
}

static CV_PANELUPDATEPROC tz_update_proc(CV_DATABLOCK* block) {
    CV_DATABASE* db = tz_database(block);
    return db ? db->panelUpdate : NULL;
}

static void tz_set_led(CV_DATABLOCK* block, uint32_t slot, int number, int port, int state) {
    CV_PANELUPDATEPROC update = tz_update_proc(block);
    if (update) update(CV_PANEL_SETLED, block, slot, (uint32_t)CV_LEDPOS(number, port), tz_led_colour(state),
                       (uint32_t)CV_PANEL_LEDARG);
}

// Ports come from the agent's row instances: one outside the host's card-type array names no card.
static void tz_set_card(CV_DATABLOCK* block, uint32_t slot, int64_t port, uint32_t cardType) {
    if (port < 0 || port >= (int64_t)CV_CARDTYPE_PORTS) return;
    CV_PANELUPDATEPROC update = tz_update_proc(block);
    if (update) update(CV_PANEL_SETCARD, block, slot, (uint32_t)port, cardType);
}

static int tz_redraw(CV_DATABLOCK* block, uint32_t slot, uintptr_t user) {
    CV_PANELUPDATEPROC update = tz_update_proc(block);
    if (!update) return 0;
    return update(CV_PANEL_REDRAW, block, (uint32_t)0, (uint32_t)((user & 1) ? CV_REDRAW_POLL : CV_REDRAW_READ),
                  slot);
}

// ---------------------------------------------------------------------------------------------------
// LED programs

int tz_led_state(const CV_VALUE* program, uint32_t error) {
    if (error != 0 || !pc_is_octets(program) || program->length < 2) return 0;
    const uint8_t* o = program->octets;
    if (o[1] == 0) return 0;             // off
    if (o[1] == 0xFF) return (int8_t)o[0]; // steady colour as the agent sends it
    int code = (int8_t)o[0];
    if (code == 0 && program->length >= 3) code = (int8_t)o[2];
    switch (code) { // the changing forms
    case 2: return 6;
    case 3: return 7;
    case 4: return 9;
    default: return 0;
    }
}

uint32_t tz_led_colour(int state) {
    switch (state) {
    case 2: return CV_LED_STEADY2;
    case 3: return CV_LED_STEADY3;
    case 4: return CV_LED_STEADY4;
    case 6: return CV_LED_CHANGING6;
    case 7: return CV_LED_CHANGING7;
    case 9: return CV_LED_CHANGING9;
    default: return CV_LED_OFF;
    }
}

// ---------------------------------------------------------------------------------------------------
// Media

// Option interfaces per sub-type, and the interface the ifType walk starts after.
static int tz_option_interfaces(uint32_t subType) {
    switch (subType) {
    case 200: return 1;
    case 201:
    case 202:
    case 208: return 2;
    case 205: return 4;
    default: return 0;
    }
}

struct PC_CARDMAP {
    int32_t value;
    uint32_t cardType;
};

static const PC_CARDMAP tz_cards_ea[] = {{1, 0}, {2, 25}, {3, 4}, {4, 4}, {5, 20}, {6, 21}, {7, 22}, {0, 0}};
static const PC_CARDMAP tz_cards_ef[] = {{1, 25}, {2, 1}, {3, 3}, {4, 5}, {5, 7}, {6, 6}, {7, 8}, {0, 0}};
static const PC_CARDMAP tz_cards_ex[] = {{2, 19}, {3, 19}, {5, 7}, {6, 16}, {7, 16}, {8, 4}, {9, 1}, {10, 5}, {0, 0}};

uint32_t tz_card_type(uint32_t subType, int32_t value) {
    const PC_CARDMAP* map;
    switch (subType) {
    case 200: map = tz_cards_ea; break;
    case 201:
    case 208: map = tz_cards_ef; break;
    case 202:
    case 205: map = tz_cards_ex; break;
    default: return 0;
    }
    for (; map->value != 0; ++map)
        if (map->value == value) return map->cardType;
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// Requests

// A short instance on the stack: only `count` sub-identifiers are read.
struct PC_INSTANCE {
    uint16_t count;
    uint16_t reserved;
    uint32_t subIds[3];
};

typedef int(CV_CDECL* PC_REQUESTPROC)(CV_DATABLOCK*, HCV_GROUP, CV_GETRESPONSEPROC, void*, const void*, uint32_t);

// A group that could not be defined is never requested on.
static int tz_request(PC_REQUESTPROC request, CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc,
                      uintptr_t user, const PC_INSTANCE* instance, uint32_t count) {
    if (!group) return CVS_FAILED;
    return request(block, group, proc, (void*)user, instance, count);
}

static int tz_panel_start(CV_DATABLOCK* block, uint32_t slot, PC_REQUESTPROC request, uintptr_t user) {
    uint32_t subType = tz_subtype(block, slot);
    int n = tz_option_interfaces(subType);
    if (n > 0) {
        // The walk returns the ifType of the n interfaces after interface 13 (after 1 on the XX).
        PC_INSTANCE after = {3, 0, {subType == 205 ? 1u : 13u, 1, 1}};
        return tz_request(request, block, tz_iftype_gr, tz_iftype_cb, user, &after, (uint32_t)n);
    }
    return tz_request(request, block, tz_led_gr, tz_led_cb, user, NULL, 0);
}

int CV_CDECL tz_panel_poll(CV_DATABLOCK* block, uint32_t slot) { return tz_panel_start(block, slot, ireq_poll, 1); }

int CV_CDECL tz_panel_read(CV_DATABLOCK* block, uint32_t slot) { return tz_panel_start(block, slot, ireqw, 0); }

// The check every callback starts with: 95 without data, 100 without a valid value (block result 95
// for both), else 110 when some values failed, else 0. *ok says whether the part carries values.
static int tz_check(CV_DATABLOCK* block, const CV_RESPONSE* response, bool* ok) {
    *ok = false;
    if (response->status == CVS_NODATA) {
        block->result = CVS_NODATA;
        return CVS_NODATA;
    }
    if (!(response->flags & CVR_SOMEVALID)) {
        block->result = CVS_NODATA;
        return CVS_NOVALUES;
    }
    *ok = true;
    return (response->flags & CVR_SOMEFAILED) ? CVS_PARTIAL : CVS_OK;
}

static uint32_t tz_subid(const CV_INSTANCE* instance, int i) {
    return (instance && instance->count > i) ? instance->subIds[i] : 0;
}

static uint32_t tz_error(const CV_RESPONSE* response, uint32_t cell) {
    return response->errors ? response->errors[cell] : 0;
}

int CV_CDECL tz_iftype_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void* user) {
    bool ok;
    int status = tz_check(block, response, &ok);
    if (!ok) return status;
    uintptr_t word = (uintptr_t)user;
    uint32_t slot = response->slot;

    for (uint32_t r = 0; r < response->rowCount; ++r) {
        uint32_t ifIndex = response->instances ? tz_subid(&response->instances[r], 0) : 0;
        // A row whose interface has no port of the card-type array is passed over.
        if (ifIndex < 1 || ifIndex > CV_CARDTYPE_PORTS) continue;
        int port = (int)ifIndex - 1;
        // An ifType in error or of another syntax shows no media: the slot is shown empty.
        int64_t ifType = 0;
        pc_response_number(response, r, &ifType);
        switch (ifType) {
        case 1: // other: nothing to show
            break;
        case 6: {
            PC_INSTANCE after = {3, 0, {ifIndex - 1, 1, 1}};
            status = tz_request(ireqw, block, tz_eth_pmd_gr, tz_pmd_cb, word, &after, 1);
            break;
        }
        case 15:
            for (uint32_t k = 0; k <= 1; ++k) {
                PC_INSTANCE after = {2, 0, {1, k, 0}};
                status = tz_request(ireqw, block, tz_fddi_pmd_gr, tz_pmd_cb, word, &after, 1);
            }
            break;
        case 53:
        case 59: {
            PC_INSTANCE after = {2, 0, {1, ifIndex - 1, 0}};
            status = tz_request(ireqw, block, tz_atm_pmd_gr, tz_pmd_cb, word, &after, 1);
            break;
        }
        default:
            tz_set_card(block, slot, port, 0);
            break;
        }
        // A media read that failed, or an answer that was partial, shows the slot empty.
        if (status != 0) tz_set_card(block, slot, port, 0);
    }
    // An answer in several parts redraws and reads the LEDs once, after its last part.
    if (!(response->flags & CVR_LASTPART)) return status;
    tz_redraw(block, slot, word);
    return tz_request(ireqw, block, tz_led_gr, tz_led_cb, word, NULL, 0);
}

int CV_CDECL tz_pmd_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void*) {
    bool ok;
    int status = tz_check(block, response, &ok);
    if (!ok || response->rowCount == 0 || !response->values) return status; // no row: no card to set
    uint32_t slot = response->slot;
    uint32_t subType = tz_subtype(block, slot);
    // A media value in error or of another syntax maps to no card (card type 0, an empty slot).
    int64_t value = 0;
    pc_response_number(response, 0, &value);
    if (value < INT32_MIN || value > INT32_MAX) value = 0; // no card has such a code
    const CV_INSTANCE* instance = response->instances;

    // Worked out wide, so that no sub-identifier overflows; tz_set_card bounds it.
    int64_t port;
    switch (subType) {
    case 200: port = 13; break;
    case 201:
    case 208: port = (int64_t)tz_subid(instance, 1) + 12; break;
    case 202:
    case 205: port = (int64_t)tz_subid(instance, 0) - 1; break;
    default: port = (int64_t)tz_subid(instance, 0); break;
    }
    tz_set_card(block, slot, port, tz_card_type(subType, (int32_t)value));
    return status;
}

// ---------------------------------------------------------------------------------------------------
// LED answers. The table is built over all parts of one answer (cleared on the first part, LEDs pushed
// on the last), so LEDs whose rows arrive in a later part are shown too.

static int tz_leds[TZ_LEDS];
static uint32_t tz_led_rows; // rows seen in this answer

static void tz_set_port_leds(CV_DATABLOCK* block, uint32_t slot, int port, const int* entries, int count) {
    for (int n = 1; n <= count; ++n) tz_set_led(block, slot, n, port, tz_leds[entries[n - 1]]);
}

static void tz_show_leds(CV_DATABLOCK* block, uint32_t slot, uint32_t subType) {
    for (int k = 1; k <= 6; ++k) tz_set_led(block, slot, k, 0, tz_leds[k]);
    if (subType == 200 || subType == 201 || subType == 202 || subType == 203 || subType == 208) {
        for (int m = 1; m <= 12; ++m) {
            tz_set_led(block, slot, 1, m, tz_leds[5 + 2 * m]);
            tz_set_led(block, slot, 2, m, tz_leds[6 + 2 * m]);
        }
    }
    static const int ea13[] = {31, 32, 33, 34};
    static const int ef13[] = {31, 32, 33, 34, 36, 35, 37};
    static const int ex14[] = {35, 36, 37, 38};
    switch (subType) {
    case 200:
        tz_set_port_leds(block, slot, 13, ea13, 4);
        break;
    case 201:
    case 208:
        tz_set_port_leds(block, slot, 13, ef13, 7);
        break;
    case 202:
        tz_set_port_leds(block, slot, 13, ea13, 4);
        tz_set_port_leds(block, slot, 14, ex14, 4);
        break;
    case 203:
        // Ports 13 upwards take pairs from entry 31 on, as far as the answer's rows reach.
        for (int first = 31, port = 13; first < (int)tz_led_rows && first + 1 < TZ_LEDS; first += 2, ++port) {
            tz_set_led(block, slot, 1, port, tz_leds[first]);
            tz_set_led(block, slot, 2, port, tz_leds[first + 1]);
        }
        break;
    case 204:
    case 205:
        for (int p = 1; p <= 4; ++p)
            for (int n = 1; n <= 4; ++n) tz_set_led(block, slot, n, p, tz_leds[2 + 4 * p + n]);
        break;
    default:
        mgmtPrintf("Unsupported DErovaza type %d\n", (int)subType);
        break;
    }
}

static void tz_clear_leds(void) {
    memset(tz_leds, 0, sizeof tz_leds);
    tz_led_rows = 0;
}

int CV_CDECL tz_led_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void* user) {
    // The first part starts a new table and the last one ends it, whether or not they carry values:
    // an answer cut short must not lend its LEDs to the next one.
    if (response->firstRow <= 1) tz_clear_leds();
    bool ok;
    int status = tz_check(block, response, &ok);
    if (!ok) {
        if (response->flags & CVR_LASTPART) tz_clear_leds();
        return status;
    }
    uint32_t slot = response->slot;

    const uint32_t objects = tz_led_table.objectCount;
    for (uint32_t r = 0; r < response->rowCount; ++r) {
        uint32_t base = r * objects;
        // A row whose index is in error or outside the table names no LED.
        int64_t index;
        if (!pc_response_number(response, base, &index)) continue;
        if (index < 0 || index >= TZ_LEDS) continue;
        tz_leds[index] = tz_led_state(&response->values[base + 2], tz_error(response, base + 2));
    }
    // Only compared with LED entries, so the count stops well before it could wrap.
    uint32_t room = (uint32_t)TZ_LEDS - tz_led_rows;
    tz_led_rows = response->rowCount > room ? (uint32_t)TZ_LEDS : tz_led_rows + response->rowCount;

    if (!(response->flags & CVR_LASTPART)) return status;
    tz_show_leds(block, slot, tz_subtype(block, slot));
    int result = tz_redraw(block, slot, (uintptr_t)user);
    tz_clear_leds(); // nothing is kept between answers
    return result;
}
