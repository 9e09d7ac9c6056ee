// The procedure views portconsole hands to the host: view id, descriptor and data-callback table. The
// views have no display fields: they fill their controls themselves.
#include "pc_autoneg.h"
#include "pc_filtad.h"
#include "pc_security.h"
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
// The members are given by position, so their order must follow CV_VIEWDESC. This is the one
// descriptor of the three with a size for item cells, FILTAD_ITEMS of them; the others pass 0.
static const CV_VIEWDESC filtad_desc = {
    sizeof(CV_VIEWDESC), FILTAD_RECORD_SIZE, FILTAD_RECORD_SIZE, FILTAD_ITEMS * sizeof(CV_ITEMCELL), 0,
    filtad_view_proc, {0, 0, 0}, NULL, NULL, &filtad_help, {0, 0}, filtad_controls};

// ---------------------------------------------------------------------------------------------------
// 124 "Security Summary"

static const CV_HELPPAIR sec_help_pairs[] = {
    {102, 74}, {110, 79}, {120, 83}, {130, 84}, {136, 90}, {147, 96}, {0, 73},
};
// sec_init_dialog also places the address of this object in the host view, so it must be static
// data.
const CV_HELPINFO sec_help = {"ledghelp.hlp", sec_help_pairs};
// No control table is given: the last member is NULL, unlike in the other two descriptors.
static const CV_VIEWDESC sec_desc = {
    sizeof(CV_VIEWDESC), SEC_RECORD_SIZE, SEC_RECORD_SIZE, 0, 0, sec_view_proc, {0, 0, 0}, NULL, NULL, &sec_help,
    {0, 0}, NULL};

// ---------------------------------------------------------------------------------------------------
// 126 "Auto Negotiate View"

static const CV_VIEWCMD autoneg_commands[] = {
    {IDC_AN_RESTART, AUTONEG_ACTION_RESTART, CV_CMD_ACTION, 0}, // the Restart button runs action 1
    {0, 0, 0, 0},
};
static const CV_HELPPAIR autoneg_help_pairs[] = {{0, 270}};
// Names a different help file from the other two views.
const CV_HELPINFO autoneg_help = {"corbhelp.hlp", autoneg_help_pairs};
static const CV_VIEWCTL autoneg_controls[] = {
    {1000, 0x40}, {1011, 0x40}, {1012, 0x40}, {101, 0x40}, {102, 0x40}, {103, 0x40}, {104, 0x40}, {0, 0xFFFFFFFFu},
};
// The only descriptor here with a command table, which ties the Restart button to its action.
static const CV_VIEWDESC autoneg_desc = {
    sizeof(CV_VIEWDESC), AUTONEG_RECORD_SIZE, AUTONEG_RECORD_SIZE, 0, 0, autoneg_view_proc, {0, 0, 0}, NULL,
    autoneg_commands, &autoneg_help, {0, 0}, autoneg_controls};

// ---------------------------------------------------------------------------------------------------

static const PC_VIEW pc_views[] = {
    {PC_VIEW_ADDRESSFILTERS, &filtad_desc, &filtad_data_class},
    {PC_VIEW_SECURITY, &sec_desc, &sec_data_class},
    {PC_VIEW_AUTONEGOTIATE, &autoneg_desc, &autoneg_data_class},
    {0, NULL, NULL},
};

// The row count is not published, so a search depends on the closing row with view id 0.
const PC_VIEW* pc_view_table = pc_views;

// Rows are tried in order, so 126 is found at the third. An unknown id, and 0 itself, gives NULL.
// The row returned is static and must not be freed.
const PC_VIEW* pc_find_view(uint32_t viewId) {
    for (const PC_VIEW* v = pc_view_table; v->viewId != 0; ++v)
        if (v->viewId == viewId) return v;
    return NULL;
}
