// Library-wide state and the chassis lookups the dispatcher, the pictures and the panels share.
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "portconsole.h"

HINSTANCE pc_module;
int pc_use_count;
CV_DATABASE* pc_database;
BOOL pc_registered;
HANDLE pc_rmon_component;
HANDLE pc_rmon_menu;

CV_DATABASE* pc_host_database(const CV_PLUGINCTX* ctx) {
    if (pc_database) return pc_database;
    return ctx ? ctx->database : NULL;
}

CV_CHASSIS* pc_chassis(const CV_DATABASE* db) { return db ? db->chassis : NULL; }

int pc_unit_count(const CV_CHASSIS* chassis) {
    if (!chassis) return 0;
    // The host keeps the count as a word; a negative or oversized one must not index the eight rows.
    int32_t n = (int32_t)chassis->unitCount;
    if (n < 0) return 0;
    return n > PC_MAXUNITS ? PC_MAXUNITS : n;
}

CV_SLOT* pc_slot(CV_CHASSIS* chassis, long slot) {
    if (!chassis || slot < 1 || slot > (long)CV_MAXSLOTS) return NULL;
    return &chassis->slots[slot - 1];
}

uint32_t pc_slot_subtype(CV_CHASSIS* chassis, long slot) {
    CV_SLOT* rec = pc_slot(chassis, slot);
    return rec ? rec->subType : 0;
}

// Process attach keeps the module handle; every reason succeeds.
BOOL pc_entry(HINSTANCE instance, DWORD reason) {
    if (reason == DLL_PROCESS_ATTACH) pc_module = instance;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Helpers of the data managers and views

const char pc_caption_error[] = "Tessamxu 520";
const char pc_caption_confirm[] = "Tessamux 520";

void* pc_colours;

CV_DATABASE* pc_block_database(CV_DATABLOCK* block) {
    if (block && block->database) return block->database;
    return pc_database ? pc_database : mgmtGetDatabase();
}

bool pc_is_number(const CV_VALUE* value) {
    if (!value) return false;
    switch (value->syntax) {
    case CVV_INTEGER:
    case PC_SYNTAX_COUNTER32:
    case PC_SYNTAX_GAUGE32:
    case PC_SYNTAX_TIMETICKS: return true;
    default: return false;
    }
}

bool pc_is_octets(const CV_VALUE* value) {
    // An OID's first sub-identifier shares the pointer's place and an INTEGER's number the length's, so
    // only the syntax says whether the two can be read as octets.
    return value && value->syntax == CVV_OCTETS && (value->octets || value->length == 0);
}

bool pc_value_text(char* out, size_t size, const CV_VALUE* value, size_t maxChars) {
    if (!out || size == 0) return false;
    size_t n = 0;
    bool isText = pc_is_octets(value);
    if (isText && value->length) {
        n = value->length;
        if (n > maxChars) n = maxChars;
        if (n > size - 1) n = size - 1;
        memcpy(out, value->octets, n);
    }
    out[n] = '\0';
    return isText;
}

void pc_copy_text(char* out, size_t size, const char* text) {
    if (!out || size == 0) return;
    size_t n = text ? strnlen(text, size - 1) : 0;
    if (n) memcpy(out, text, n);
    out[n] = '\0';
}

uint32_t pc_value_error(const CV_RESPONSE* response, uint32_t index) {
    return response->errors ? response->errors[index] : 0;
}

const CV_VALUE* pc_response_value(const CV_RESPONSE* response, uint32_t index) {
    if (!response || !response->values || pc_value_error(response, index) != 0) return NULL;
    return &response->values[index];
}

bool pc_response_number(const CV_RESPONSE* response, uint32_t index, int64_t* out) {
    const CV_VALUE* v = pc_response_value(response, index);
    if (!pc_is_number(v)) return false;
    *out = v->syntax == CVV_INTEGER ? (int64_t)v->intValue : (int64_t)(uint32_t)v->intValue;
    return true;
}

bool pc_response_count(const CV_RESPONSE* response, uint32_t index, uint32_t* out) {
    int64_t n;
    if (!pc_response_number(response, index, &n)) return false;
    *out = n < 0 ? 0 : (uint32_t)n;
    return true;
}

static int pc_hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool pc_parse_mac(const char* text, bool evenFirst, uint8_t mac[6]) {
    if (!text || strnlen(text, 17) < 17) return false;
    if (strcmp(text, "00-00-00-00-00-00") == 0) return false;
    uint8_t octets[6];
    for (int i = 0; i < 6; ++i) {
        const char* g = text + 3 * i;
        int hi = pc_hex_digit(g[0]), lo = pc_hex_digit(g[1]);
        if (hi < 0 || lo < 0) return false;
        char after = g[2];
        if (i < 5) {
            if (after != '-' && after != '.' && after != ':') return false;
        } else if (after != '\0' && !isspace((unsigned char)after)) {
            return false;
        }
        octets[i] = (uint8_t)(hi << 4 | lo);
    }
    if (evenFirst && (octets[0] & 1)) return false;
    // Each pair is read where the check found it, so every separator the check admits gives all six
    // octets (none is left undefined by a mixture of separators).
    memcpy(mac, octets, sizeof octets);
    return true;
}

void pc_format_mac(char* out, size_t size, const uint8_t mac[6]) {
    snprintf(out, size, "%02x-%02x-%02x-%02x-%02x-%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}
