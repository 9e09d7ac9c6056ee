// Library-wide state and the chassis lookups the dispatcher, the pictures and the panels share.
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
