// The three exports, the start-up and shut-down they run, and the DllMessage dispatcher. Compiled into
// each target that links portconsole_core (an interface source): symbols of a static library stay local
// to the plug-in, so the exports must be the plug-in's own.
#include <string.h>

#include "pc_security.h"

static const char pc_rmon_facility[] = "RMON Ports";
static const char pc_rmon_text[] = "&RMON Ports";
static const char pc_rmon_view[] = "rmon ports";

enum : uint32_t {
    PC_MODTYPE_HUB538 = 0x47, // answers 210 and 211 from its slot record
    PC_MODTYPE_CB = 0xCB,     // answers 211 with 24
    PC_ANSWER_210 = 0x0003000C,
    PC_ANSWER_211_CB = 24,
};

BOOL CV_STDCALL DllInitialize(CV_PLUGINCTX* ctx) {
    int old = pc_use_count++;
    if (old != 0) return 1;

    CV_COMPONENTINFO info;
    memset(&info, 0, sizeof info);
    info.cbSize = CV_COMPONENTINFO_SIZE;

    if (!pc_registered)
        pc_register(ctx);
    else
        tz_define_groups(ctx); // a new start within this load: the last DllTerminate freed them

    if (mgmtFindComponent(&info, pc_rmon_facility) == 0) return 1;
    pc_rmon_component = mgmtOpenComponent(&info.component);
    pc_rmon_menu = guiAddMenuItem(ctx, PC_CMD_RMONPORTS, pc_rmon_text);
    return 1;
}

void CV_STDCALL DllTerminate(CV_PLUGINCTX* ctx) {
    // A stray DllTerminate must not drive the count below 0: the next DllInitialize would then skip
    // its start-up.
    if (pc_use_count <= 0) return;
    if (--pc_use_count != 0) return;

    sec_free_groups(ctx);
    tz_free_groups();
    if (pc_rmon_menu) {
        guiRemoveMenuItem(pc_rmon_menu);
        pc_rmon_menu = NULL;
    }
    if (pc_rmon_component) {
        mgmtCloseComponent(pc_rmon_component);
        pc_rmon_component = NULL;
    }
}

// ---------------------------------------------------------------------------------------------------

static void pc_answer(LPARAM lParam, const void* value) {
    if (lParam) *(const void**)lParam = value;
}

static int pc_unit_count_answer(CV_PLUGINCTX* ctx, LPARAM lParam) {
    CV_CHASSIS* chassis = pc_chassis(pc_host_database(ctx));
    if (!chassis) return 0;
    uint32_t n;
    // The host's own count: only the stack picture of 201 stops at eight units.
    if (chassis->type == CV_CHASSIS_STACK)
        n = chassis->unitCount;
    else if (chassis->type == CV_CHASSIS_SINGLE)
        n = 1;
    else
        return 0;
    pc_answer(lParam, (const void*)(uintptr_t)n);
    return 1;
}

static int pc_module_query_211(CV_PLUGINCTX* ctx, HCV_MODULE module, LPARAM lParam) {
    uint32_t type = guiGetModuleType(module);
    if (type == PC_MODTYPE_CB) {
        pc_answer(lParam, (const void*)(uintptr_t)PC_ANSWER_211_CB);
        return 1;
    }
    if (type != PC_MODTYPE_HUB538) return 0;
    CV_SLOT* rec = pc_slot(pc_chassis(pc_host_database(ctx)), guiGetModuleSlot(module));
    if (!rec) return 0;
    pc_answer(lParam, (const void*)(uintptr_t)rec->flag);
    return 1;
}

static int pc_create_data(CV_PLUGINCTX* ctx, uint32_t viewId, LPARAM lParam) {
    const PC_VIEW* view = pc_find_view(viewId);
    if (!view || !view->dataClass) return 0;
    // The data managers keep their own mode bits in the user word, so it starts at 0.
    CV_DATABLOCK* block = mgmtCreateData(ctx, view->dataClass, 0);
    if (!block) return 0;
    pc_answer(lParam, block);
    return 1;
}

int CV_STDCALL DllMessage(CV_PLUGINCTX* ctx, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case DLLMSG_GETCHASSISDESC: {
        const CV_CHASSISDESC* desc = NULL;
        CV_CHASSIS* chassis = pc_chassis(pc_host_database(ctx));
        if (wParam == CV_CHASSIS_STACK && chassis) desc = pc_stack_chassis(pc_unit_count(chassis));
        pc_answer(lParam, desc);
        return desc ? 1 : 0;
    }
    case DLLMSG_GETMODULEDESC: {
        HCV_MODULE module = (HCV_MODULE)wParam;
        const CV_MODULEDESC* desc =
            pc_select_module_desc(guiGetModuleType(module), guiGetModuleVariant(module));
        if (!desc) return 0;
        pc_answer(lParam, desc);
        return 1;
    }
    case DLLMSG_GETVIEWDESC: {
        const PC_VIEW* view = pc_find_view((uint32_t)wParam);
        const CV_VIEWDESC* desc = view ? view->desc : NULL;
        pc_answer(lParam, desc);
        return desc ? 1 : 0;
    }
    case DLLMSG_RESOLVEPART: {
        const CV_PICELEM* picture = NULL;
        if (pc_resolve_part(ctx, (HCV_PART)wParam, &picture) != 2) return 0;
        pc_answer(lParam, picture);
        return 2;
    }
    case DLLMSG_205:
    case DLLMSG_206:
    case DLLMSG_207:
    case DLLMSG_208:
        return 0;
    case DLLMSG_GETUNITCOUNT:
        return pc_unit_count_answer(ctx, lParam);
    case DLLMSG_210:
        if (guiGetModuleType((HCV_MODULE)wParam) != PC_MODTYPE_HUB538) return 0;
        pc_answer(lParam, (const void*)(uintptr_t)PC_ANSWER_210);
        return 1;
    case DLLMSG_211:
        return pc_module_query_211(ctx, (HCV_MODULE)wParam, lParam);
    case DLLMSG_MENUCOMMAND:
        if ((UINT)lParam == PC_CMD_RMONPORTS) guiOpenView(pc_rmon_view, 0, 0, 0);
        return 1;
    case DLLMSG_CREATEDATA:
        return pc_create_data(ctx, (uint32_t)wParam, lParam);
    default:
        return 0;
    }
}
