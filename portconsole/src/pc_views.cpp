// The procedure views portconsole hands to the host: view id, descriptor and data-callback table. The
// views have no display fields: they fill their controls themselves.
#include "pc_filtad.h"
#include "resource.h"

// ---------------------------------------------------------------------------------------------------
// 112 "Address Filters"

static const CV_HELPPAIR filtad_help_pairs[] = {
    {34, 54}, {35, 55}, {20, 64}, {21, 68}, {19, 70}, {17, 71}, {4000, 198}, {0, 270},
};
const CV_HELPINFO filtad_help = {"ledghelp.hlp", filtad_help_pairs};
static const CV_VIEWCTL filtad_controls[] = {
    {1000, 0x40}, {20, 0x40}, {19, 0x40}, {21, 0x40}, {17, 0x40}, {0, 0xFFFFFFFFu},
};
static const CV_VIEWDESC filtad_desc = {
    sizeof(CV_VIEWDESC), FILTAD_RECORD_SIZE, FILTAD_RECORD_SIZE, FILTAD_ITEMS * sizeof(CV_ITEMCELL), 0,
    filtad_view_proc, {0, 0, 0}, NULL, NULL, &filtad_help, {0, 0}, filtad_controls};

// ---------------------------------------------------------------------------------------------------

static const PC_VIEW pc_views[] = {
    {PC_VIEW_ADDRESSFILTERS, &filtad_desc, &filtad_data_class},
    {0, NULL, NULL},
};

const PC_VIEW* pc_view_table = pc_views;

const PC_VIEW* pc_find_view(uint32_t viewId) {
    for (const PC_VIEW* v = pc_view_table; v->viewId != 0; ++v)
        if (v->viewId == viewId) return v;
    return NULL;
}
