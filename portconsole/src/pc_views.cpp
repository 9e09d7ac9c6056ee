// The procedure views portconsole hands to the host: view id, descriptor and data-callback table.
// The Address Filters (112), Security Summary (124) and Auto Negotiate (126) views add their rows here
// together with their data managers; until then those ids answer as unknown ones.
#include "portconsole.h"

static const PC_VIEW pc_views[] = {
    {0, NULL, NULL},
};

const PC_VIEW* pc_view_table = pc_views;

const PC_VIEW* pc_find_view(uint32_t viewId) {
    for (const PC_VIEW* v = pc_view_table; v->viewId != 0; ++v)
        if (v->viewId == viewId) return v;
    return NULL;
}
