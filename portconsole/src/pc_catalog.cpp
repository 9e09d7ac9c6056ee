// The module catalogue: registration of the DErovaza module types, the menus, and one module descriptor
// per catalogued module type and layout variant.
#include "pc_autoneg.h"
#include "pc_filtad.h"
#include "pc_security.h"

// ---------------------------------------------------------------------------------------------------
// Registration

struct PC_REGTYPE {
    // The key passed to both registration calls. The lookup table at the end of the file uses
    // another range of numbers: 220, for instance, has no row there.
    uint32_t typeId;
    const char* mibName;
    const char* shortName;
    const char* sysObjectId;
    // These three and the flags are handed to the registration calls unchanged; nothing here
    // interprets them.
    uint32_t paramA, paramB, paramC;
    uint32_t flags;
};

// A row's position picks its storage slot in pc_module_types, and the rows are not in numeric
// order: 228 is in slot 5 and 225 in slot 6. The array size is fixed by PC_MODULETYPES, so a new
// row needs that constant raised, and a constant raised without a row leaves a zeroed row with
// NULL names.
static const PC_REGTYPE pc_regtypes[PC_MODULETYPES] = {
    {220, "deRovaza740EA", "TZ740EA", "1.3.6.1.4.1.36.2.15.11.12.1", 13, 33, 1, 0xA42},
    {221, "deRovaza740EF", "TZ740EF", "1.3.6.1.4.1.36.2.15.11.13.1", 13, 34, 1, 0xA42},
    {222, "deRovaza740EX", "TZ740EX", "1.3.6.1.4.1.36.2.15.11.14.1", 14, 35, 2, 0xA42},
    {223, "deRovaza740EE", "TZ740EE", "1.3.6.1.4.1.36.2.15.11.15.1", 25, 55, 1, 0xA42},
    {224, "deRovaza740FF", "TZ740FF", "1.3.6.1.4.1.36.2.15.11.16.1", 13, 34, 2, 0xA42},
    {228, "deRovaza740FEMX", "TZ740FEMX", "1.3.6.1.4.1.36.2.15.11.26.1", 13, 26, 1, 0xA42},
    {225, "deRovaza740XX", "TZ740XX", "1.3.6.1.4.1.36.2.15.11.17.1", 4, 15, 4, 0x842},
};

// The host's storage per registered type; the address of the first goes into the context.
CV_MODULETYPE pc_module_types[PC_MODULETYPES];

// Runs once per loaded library: keeps the host database, registers the module types and defines the
// request groups.
void pc_register(CV_PLUGINCTX* ctx) {
    // The flag is set before any work is done, so a second call returns at once and neither
    // registers the types nor defines the groups again.
    if (pc_registered) return;
    pc_registered = TRUE;
    pc_database = ctx->database;
    // The array has static storage, so the pointer placed in the context stays valid after this
    // function returns.
    ctx->moduleTypes = pc_module_types;

    for (uint32_t i = 0; i < PC_MODULETYPES; ++i) {
        const PC_REGTYPE* t = &pc_regtypes[i];
        // Both calls for a type receive the same storage slot, first with its names and
        // parameters, then with its flags and callbacks.
        mgmtRegisterModuleType(t->typeId, t->mibName, t->shortName, t->sysObjectId, t->paramA, t->paramB,
                               t->paramC, &pc_module_types[i]);
        // All types share the same two panel callbacks; the rows differ here only in type number,
        // flags and slot.
        mgmtRegisterModuleProcs(t->typeId, t->flags, 0, 0, tz_panel_poll, tz_panel_read, 0, 0,
                                &pc_module_types[i]);
    }

    // Group definitions run in the order security, address filters, auto negotiate, front panel. A
    // failed definition is logged by its definer and start-up goes on.
    sec_define_groups(ctx);
    filtad_define_groups();
    autoneg_define_groups();
    tz_define_groups(ctx);
}

// ---------------------------------------------------------------------------------------------------
// Menus

// Shows an entry only on ports whose card type is a SONET interface.
int CV_CDECL pc_sonet_test(DWORD_PTR, DWORD_PTR, DWORD_PTR, DWORD cardType) {
    // Only the card type decides; the other three arguments exist to fit the predicate signature
    // of a menu entry.
    return (cardType == 4 || cardType == 24) ? 1 : 0;
}

// The view is either a name or a number cast to a pointer. With 126 the pointer value itself is
// the number and points to nothing, so a view reference must not be read as a string before it is
// known to be a name.
#define PC_ITEM(text, scope, view) {text, scope, 0, 0, (CV_VIEWREF)(view), NULL, 0}
// As PC_ITEM, with a predicate that decides whether the entry is shown.
#define PC_ITEM_IF(text, scope, view, pred) {text, scope, 0, 0, (CV_VIEWREF)(view), pred, 0}
#define PC_MOD CV_MENU_MODULE
#define PC_PORT CV_MENU_PORT
// Descriptors hold just a pointer to the menu and no count, so every menu array has to finish with
// this entry.
#define PC_MENU_END {"", 0, 0, 0, NULL, NULL, 0}

// One text may occur once per scope with different targets: "Summary" opens a named view for the
// module and view 116 for a port, which is also the port view of the descriptor using this menu.
static const CV_MENUITEM pc_menu_stack_switch[] = {
    PC_ITEM("Summary", PC_MOD, "Switch Summary - QPRXL"),
    PC_ITEM("Forwarding Database", PC_MOD, 114),
    PC_ITEM("Address Filter", PC_MOD, "TM526EX Address Filter"),
    PC_ITEM("Security", PC_MOD, "Switch Security"),
    PC_ITEM("LAN Interconnect", PC_MOD, 2),
    PC_ITEM("Station Configuration", PC_MOD, 117),
    PC_ITEM("Summary", PC_PORT, 116),
    PC_ITEM("Security", PC_PORT, 124),
    PC_ITEM("Auto Negotiate", PC_PORT, 126),
    PC_MENU_END,
};

// Views 103 and 104 are listed under both scopes with the same number, so the scope and not the
// view number tells module from port.
static const CV_MENUITEM pc_menu_stack_hub[] = {
    PC_ITEM("Summary", PC_MOD, 100),
    PC_ITEM("Security", PC_MOD, 103),
    PC_ITEM("Security Log", PC_MOD, 104),
    PC_ITEM("Summary", PC_PORT, 101),
    PC_ITEM("Details", PC_PORT, 102),
    PC_ITEM("Security", PC_PORT, 103),
    PC_ITEM("Security Log", PC_PORT, 104),
    PC_MENU_END,
};

// The entries of pc_menu_stack_hub plus view 105 in both scopes and views 2 and 117 for the
// module.
static const CV_MENUITEM pc_menu_redundant_hub[] = {
    PC_ITEM("Summary", PC_MOD, 100),
    PC_ITEM("Security", PC_MOD, 103),
    PC_ITEM("Security Log", PC_MOD, 104),
    PC_ITEM("Dual Port Redundancy", PC_MOD, 105),
    PC_ITEM("LAN Interconnect", PC_MOD, 2),
    PC_ITEM("Station Configuration", PC_MOD, 117),
    PC_ITEM("Summary", PC_PORT, 101),
    PC_ITEM("Details", PC_PORT, 102),
    PC_ITEM("Security", PC_PORT, 103),
    PC_ITEM("Security Log", PC_PORT, 104),
    PC_ITEM("Dual Port Redundancy", PC_PORT, 105),
    PC_MENU_END,
};

// The only port entry is conditional, so a port whose card type is neither 4 nor 24 gets no entry
// from this menu.
static const CV_MENUITEM pc_menu_atm[] = {
    PC_ITEM("Switch Summary", PC_MOD, 151),
    PC_ITEM("PVC Summary", PC_MOD, 153),
    PC_ITEM("Traffic Summary", PC_MOD, 152),
    PC_ITEM_IF("SONET Status", PC_PORT, "SONET", pc_sonet_test),
    PC_MENU_END,
};

// Opens the same views as pc_menu_redundant_hub in both scopes, but in another order and with 103
// titled "Security Summary". A view added to one is not added to the other.
static const CV_MENUITEM pc_menu_port_switch[] = {
    PC_ITEM("Summary", PC_MOD, 100),
    PC_ITEM("Dual Port Redundancy", PC_MOD, 105),
    PC_ITEM("LAN Interconnect", PC_MOD, 2),
    PC_ITEM("Station Configuration", PC_MOD, 117),
    PC_ITEM("Security Summary", PC_MOD, 103),
    PC_ITEM("Security Log", PC_MOD, 104),
    PC_ITEM("Summary", PC_PORT, 101),
    PC_ITEM("Details", PC_PORT, 102),
    PC_ITEM("Dual Port Redundancy", PC_PORT, 105),
    PC_ITEM("Security Summary", PC_PORT, 103),
    PC_ITEM("Security Log", PC_PORT, 104),
    PC_MENU_END,
};

// A valid menu with no entries, which is not the same as the NULL menu of pc_desc_unknown.
static const CV_MENUITEM pc_menu_empty[] = {
    PC_MENU_END,
};

// Written out in full because it has two entries the PC_MENU_TZ lists lack: the logical interfaces
// and the conditional SONET status.
static const CV_MENUITEM pc_menu_tz_ea[] = {
    PC_ITEM("Address Filters", PC_MOD, "DERovaza Address Filter"),
    PC_ITEM("Configure Logical Interfaces", PC_MOD, "CNFGLOGPORT"),
    PC_ITEM("Configure VSDs", PC_MOD, "CNFGLOGBR"),
    PC_ITEM("Protocol Filters", PC_MOD, "DERovaza Protocol Filter"),
    PC_ITEM("Summary", PC_MOD, "Switch Summary - TZ740EA"),
    PC_ITEM("Port Counters", PC_PORT, "DERovaza Port Counters"),
    PC_ITEM_IF("SONET Status", PC_PORT, "SONET", pc_sonet_test),
    PC_MENU_END,
};

// The other DErovaza menus differ only in the view their Summary entry opens, which is not always the
// descriptor's default view (201 opens the EF summary, 208 the FEMX one, 205 shares 202's list).
#define PC_MENU_TZ(summary)                                                                              \
    {                                                                                                    \
        PC_ITEM("Address Filters", PC_MOD, "DERovaza Address Filter"),                                   \
        PC_ITEM("Configure VSDs", PC_MOD, "CNFGLOGBR"),                                                  \
        PC_ITEM("Protocol Filters", PC_MOD, "DERovaza Protocol Filter"),                                 \
        PC_ITEM("Summary", PC_MOD, summary),                                                             \
        PC_ITEM("Port Counters", PC_PORT, "DERovaza Port Counters"),                                     \
        PC_MENU_END,                                                                                     \
    }

// Each use of the macro makes a separate array, so an entry changed in PC_MENU_TZ changes all four
// menus but not pc_menu_tz_ea.
static const CV_MENUITEM pc_menu_tz_ef[] = PC_MENU_TZ("Switch Summary - TZ740EF");
static const CV_MENUITEM pc_menu_tz_ex[] = PC_MENU_TZ("Switch Summary - TZ740EX");
static const CV_MENUITEM pc_menu_tz_ee[] = PC_MENU_TZ("Switch Summary - TZ740EE");
static const CV_MENUITEM pc_menu_tz_femx[] = PC_MENU_TZ("Switch Summary - TZ740FEMX");

// ---------------------------------------------------------------------------------------------------
// Descriptors: variant 1 (wide) and variant 0 (upright) are alike but for their pictures and variant.

enum : uint32_t {
    // Shared by every descriptor built with PC_DESC. The unidentified module has 0 in this place
    // and its own flags, and shares only PC_DESC_ATTR14.
    PC_DESC_ATTR0C = 5,
    PC_DESC_FLAGS = 0x610,
    PC_DESC_ATTR14 = 1,
    PC_DESC_UNKNOWN_FLAGS = 0xC0000000u,
};

// The variant is used twice, as the column of both picture tables and as the descriptor's last
// field, so a picture cannot get out of step with the variant it is stored under. It must be 0 or
// 1.
#define PC_DESC(defView, portView, menu, pic, variant)                                                   \
    {CV_MODULEDESC_SIZE, (CV_VIEWREF)(defView), (CV_VIEWREF)(portView), PC_DESC_ATTR0C, PC_DESC_FLAGS,     \
     PC_DESC_ATTR14, menu, pc_pic_a[pic][variant], pc_pic_b[pic][variant], 0, variant}
// Variant 0 comes first, so the index into a pair equals the variant. The rows of pc_catalogue
// rely on this.
#define PC_DESC_PAIR(defView, portView, menu, pic)                                                       \
    {PC_DESC(defView, portView, menu, pic, 0), PC_DESC(defView, portView, menu, pic, 1)}

// Has no default view, port view or menu, and takes its pictures from column 1. It is a single
// descriptor and not a pair, as it exists for variant 1 only.
static const CV_MODULEDESC pc_desc_unknown = {
    CV_MODULEDESC_SIZE, NULL, NULL, 0, PC_DESC_UNKNOWN_FLAGS, PC_DESC_ATTR14, NULL,
    pc_pic_a[PC_PIC_UNKNOWN][1], pc_pic_b[PC_PIC_UNKNOWN][1], 0, 1};

static const CV_MODULEDESC pc_desc_switch[2] =
    PC_DESC_PAIR("Switch Summary - QPRXL", 116, pc_menu_stack_switch, PC_PIC_SWITCH);
static const CV_MODULEDESC pc_desc_hub526[2] = PC_DESC_PAIR(100, 101, pc_menu_stack_hub, PC_PIC_HUB526);
static const CV_MODULEDESC pc_desc_hub538[2] = PC_DESC_PAIR(100, 101, pc_menu_redundant_hub, PC_PIC_HUB538);
// The port view 0 becomes a NULL reference, so these modules have no default port view.
static const CV_MODULEDESC pc_desc_cellf[2] = PC_DESC_PAIR(151, 0, pc_menu_atm, PC_PIC_CELLF);
static const CV_MODULEDESC pc_desc_cellt[2] = PC_DESC_PAIR(151, 0, pc_menu_atm, PC_PIC_CELLT);
static const CV_MODULEDESC pc_desc_jackvane[2] = PC_DESC_PAIR(100, 101, pc_menu_port_switch, PC_PIC_JACKVANE);
static const CV_MODULEDESC pc_desc_repeater[2] = PC_DESC_PAIR(100, 101, pc_menu_port_switch, PC_PIC_REPEATER);
static const CV_MODULEDESC pc_desc_mc[2] = PC_DESC_PAIR(32, 34, pc_menu_empty, PC_PIC_MC);
static const CV_MODULEDESC pc_desc_gmx[2] = PC_DESC_PAIR(32, 34, pc_menu_empty, PC_PIC_GMX);
static const CV_MODULEDESC pc_desc_tzea[2] =
    PC_DESC_PAIR("Switch Summary - TZ740EA", "DERovaza Port Counters", pc_menu_tz_ea, PC_PIC_TZEA);
static const CV_MODULEDESC pc_desc_tzef[2] =
    PC_DESC_PAIR("Switch Summary - TZ740FEMX", "DERovaza Port Counters", pc_menu_tz_ef, PC_PIC_TZEF);
static const CV_MODULEDESC pc_desc_tzex[2] =
    PC_DESC_PAIR("Switch Summary - TZ740EX", "DERovaza Port Counters", pc_menu_tz_ex, PC_PIC_TZEX);
static const CV_MODULEDESC pc_desc_tzee[2] =
    PC_DESC_PAIR("Switch Summary - TZ740EE", "DERovaza Port Counters", pc_menu_tz_ee, PC_PIC_TZEE);
static const CV_MODULEDESC pc_desc_tzxx[2] =
    PC_DESC_PAIR("Switch Summary - TZ740XX", "DERovaza Port Counters", pc_menu_tz_ex, PC_PIC_TZXX);
static const CV_MODULEDESC pc_desc_tzef2[2] =
    PC_DESC_PAIR("Switch Summary - TZ740EF", "DERovaza Port Counters", pc_menu_tz_femx, PC_PIC_TZEF2);

// Selection by module type, in the order the lookups run; variant 0 of the unidentified module is none.
struct PC_CATALOGUE_ROW {
    // Compared for equality only. Each type should have one row, since the search stops at the
    // first match.
    uint32_t moduleType;
    // Points at static descriptors, so a caller must neither free nor change what it gets.
    const CV_MODULEDESC* desc[2]; // by variant
};

// Several types may share a pair, as 0x41 to 0x43 do. The search is linear, so the rows need no
// numeric order.
static const PC_CATALOGUE_ROW pc_catalogue[] = {
    {1, {NULL, &pc_desc_unknown}},
    {0x41, {&pc_desc_switch[0], &pc_desc_switch[1]}},
    {0x42, {&pc_desc_switch[0], &pc_desc_switch[1]}},
    {0x43, {&pc_desc_switch[0], &pc_desc_switch[1]}},
    {0x47, {&pc_desc_hub538[0], &pc_desc_hub538[1]}},
    {0x4C, {&pc_desc_hub526[0], &pc_desc_hub526[1]}},
    {200, {&pc_desc_tzea[0], &pc_desc_tzea[1]}},
    {201, {&pc_desc_tzef[0], &pc_desc_tzef[1]}},
    {202, {&pc_desc_tzex[0], &pc_desc_tzex[1]}},
    {203, {&pc_desc_tzee[0], &pc_desc_tzee[1]}},
    {205, {&pc_desc_tzxx[0], &pc_desc_tzxx[1]}},
    {208, {&pc_desc_tzef2[0], &pc_desc_tzef2[1]}},
    {0x4A, {&pc_desc_mc[0], &pc_desc_mc[1]}},
    {0x4B, {&pc_desc_gmx[0], &pc_desc_gmx[1]}},
    {0x49, {&pc_desc_jackvane[0], &pc_desc_jackvane[1]}},
    {0x4D, {&pc_desc_repeater[0], &pc_desc_repeater[1]}},
    {0x46, {&pc_desc_cellt[0], &pc_desc_cellt[1]}},
    {0x45, {&pc_desc_cellf[0], &pc_desc_cellf[1]}},
};

const CV_MODULEDESC* pc_select_module_desc(uint32_t moduleType, int variant) {
    // The variant is used as an array index below, so other values are turned away first.
    if (variant != 0 && variant != 1) return NULL;
    for (const PC_CATALOGUE_ROW& row : pc_catalogue)
        if (row.moduleType == moduleType) return row.desc[variant];
    // NULL means that no row has this type. Type 1 with variant 0 also yields NULL, from its row,
    // so callers have to cope with NULL even for a listed type. Type 203 with variant 1 yields
    // &pc_desc_tzee[1].
    return NULL;
}
