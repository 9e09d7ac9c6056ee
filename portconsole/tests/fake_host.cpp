#include "fake_host.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <windows.h>

namespace fake {

static Host* g_host = new Host;

Host& host() { return *g_host; }

void Reset() {
    delete g_host;
    g_host = new Host;
}

Database::Database() : chassis(new CV_CHASSIS()) {
    db.chassis = chassis.get();
    db.panelUpdate = PanelUpdate;
    ctx.database = &db;
}

void ResetPlugin() {
    pc_use_count = 0;
    pc_database = NULL;
    pc_registered = FALSE;
    pc_rmon_component = NULL;
    pc_rmon_menu = NULL;
    tz_led_gr = tz_iftype_gr = tz_fddi_pmd_gr = tz_eth_pmd_gr = tz_atm_pmd_gr = gm_led_gr = NULL;
    memset(pc_module_types, 0, sizeof pc_module_types);
}

static std::string format(const char* f, va_list ap) {
    char buf[512];
    vsnprintf(buf, sizeof buf, f, ap);
    return buf;
}

static std::string say(const char* f, ...) __attribute__((format(printf, 1, 2)));
static std::string say(const char* f, ...) {
    va_list ap;
    va_start(ap, f);
    std::string s = format(f, ap);
    va_end(ap);
    host().log.push_back(s);
    return s;
}

static std::string group_name(HCV_GROUP group) {
    auto it = host().groups.find(group);
    if (it == host().groups.end()) return "?";
    return it->second->objectName ? it->second->objectName : "";
}

static int request(const char* function, CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user,
                   const void* instance, uint32_t count) {
    Request r{function, group_name(group), proc, (uintptr_t)user, {}, count};
    if (instance) {
        const CV_INSTANCE* in = static_cast<const CV_INSTANCE*>(instance);
        r.instance.assign(in->subIds, in->subIds + in->count);
    }
    std::string inst;
    for (uint32_t s : r.instance) inst += (inst.empty() ? "" : ".") + std::to_string(s);
    say("%s %s user=%u inst=%s count=%u", function, r.group.c_str(), (unsigned)r.user, inst.c_str(), count);
    host().requests.push_back(r);
    return host().responder ? host().responder(block, r) : 0;
}

int CV_CDECL PanelUpdate(int op, CV_DATABLOCK* block, ...) {
    va_list ap;
    va_start(ap, block);
    PanelOp p{op, 0, 0, 0, 0};
    int args = op == CV_PANEL_SETLED ? 4 : 3;
    uint32_t* out[] = {&p.a, &p.b, &p.c, &p.d};
    for (int i = 0; i < args; ++i) *out[i] = va_arg(ap, uint32_t);
    va_end(ap);
    host().panelOps.push_back(p);
    return op == CV_PANEL_REDRAW ? host().redrawResult : 0;
}

} // namespace fake

using fake::host;
using fake::say;

extern "C" {

// ---- skmgmt ----
CV_DATABLOCK* CV_STDCALL mgmtCreateData(CV_PLUGINCTX*, const CV_DATACLASS* dataClass, uint32_t userWord) {
    say("mgmtCreateData class=%u user=%u", dataClass ? (unsigned)dataClass->classId : 0u, (unsigned)userWord);
    return host().createDataResult;
}
int CV_STDCALL mgmtAttachData(CV_DATABLOCK*, const CV_DATACLASS*, uint32_t) { return 0; }
CV_DATABASE* CV_STDCALL mgmtGetDatabase(void) { return host().getDatabaseResult; }
CV_AGENT* CV_CDECL mgmtGetAgent(uint32_t, CV_DATABASE*) { return nullptr; }

int CV_STDCALL mgmtDefineGroup(HCV_GROUP* out, const CV_GROUPDEF* table, uint32_t kind, CV_PLUGINCTX*) {
    std::string names;
    for (const CV_GROUPDEF* d = table; d->valueType != CVD_END; ++d)
        names += (names.empty() ? "" : ",") + std::string(d->objectName);
    say("mgmtDefineGroup %s kind=%u", names.c_str(), (unsigned)kind);
    for (const std::string& f : host().failingGroups) {
        if (f == table->objectName) {
            *out = reinterpret_cast<HCV_GROUP>(0xBAD); // a failed definition leaves garbage behind
            return 17;
        }
    }
    *out = reinterpret_cast<HCV_GROUP>((uintptr_t)(0x1000 + host().nextGroup++));
    host().groups[*out] = table;
    return 0;
}
int CV_CDECL mgmtDefineNameGroup(HCV_GROUP*, const char* const*, uint32_t, CV_DATABASE*) { return 1; }
int CV_CDECL mgmtFreeGroup(HCV_GROUP group) {
    say("mgmtFreeGroup %s", fake::group_name(group).c_str());
    return 0;
}

int CV_CDECL ireq(CV_DATABLOCK* b, HCV_GROUP g, CV_GETRESPONSEPROC p, void* u, const void* i, uint32_t c) {
    return fake::request("ireq", b, g, p, u, i, c);
}
int CV_CDECL ireqw(CV_DATABLOCK* b, HCV_GROUP g, CV_GETRESPONSEPROC p, void* u, const void* i, uint32_t c) {
    return fake::request("ireqw", b, g, p, u, i, c);
}
int CV_CDECL ireq_poll(CV_DATABLOCK* b, HCV_GROUP g, CV_GETRESPONSEPROC p, void* u, const void* i, uint32_t c) {
    return fake::request("ireq_poll", b, g, p, u, i, c);
}

void CV_STDCALL mgmtRegisterModuleType(uint32_t typeId, const char* mibName, const char* shortName,
                                       const char* sysObjectId, uint32_t a, uint32_t b, uint32_t c,
                                       CV_MODULETYPE* record) {
    say("mgmtRegisterModuleType %u %s %s %s %u %u %u rec=%d", (unsigned)typeId, mibName, shortName, sysObjectId,
        (unsigned)a, (unsigned)b, (unsigned)c, (int)(record - pc_module_types));
}
void CV_STDCALL mgmtRegisterModuleProcs(uint32_t typeId, uint32_t flags, uint32_t a, uint32_t b,
                                        CV_MODULEPROC pollProc, CV_MODULEPROC readProc, uint32_t c, uint32_t d,
                                        CV_MODULETYPE* record) {
    say("mgmtRegisterModuleProcs %u 0x%X %u %u poll=%s read=%s %u %u rec=%d", (unsigned)typeId, (unsigned)flags,
        (unsigned)a, (unsigned)b, pollProc == tz_panel_poll ? "tz_panel_poll" : "?",
        readProc == tz_panel_read ? "tz_panel_read" : "?", (unsigned)c, (unsigned)d,
        (int)(record - pc_module_types));
}
int CV_STDCALL mgmtFindComponent(CV_COMPONENTINFO* info, const char* name) {
    bool zeroed = true;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(info);
    for (size_t i = 4; i < sizeof *info; ++i) zeroed = zeroed && bytes[i] == 0;
    say("mgmtFindComponent \"%s\" cb=%u zeroed=%d", name, (unsigned)info->cbSize, zeroed ? 1 : 0);
    if (host().findComponentResult) info->component[0] = 0x42;
    return host().findComponentResult;
}
HANDLE CV_STDCALL mgmtOpenComponent(void* infoAt8) {
    say("mgmtOpenComponent byte8=0x%02X", static_cast<BYTE*>(infoAt8)[0]);
    return host().openComponentResult;
}
void CV_STDCALL mgmtCloseComponent(HANDLE component) { say("mgmtCloseComponent %p", component); }

void CV_CDECL mgmtPrintf(const char* f, ...) {
    va_list ap;
    va_start(ap, f);
    host().printed.push_back(fake::format(f, ap));
    va_end(ap);
}
void CV_CDECL mgmtLogError(const char*, ...) {}
void CV_CDECL mgmtLogWarning(const char*, ...) {}
void CV_CDECL mgmtLogTrace(const char*, ...) {}

// ---- skgui ----
int CV_STDCALL guiOpenView(CV_VIEWREF view, int slot, int port, int reserved) {
    say("guiOpenView \"%s\" %d %d %d", cvViewRefIsNumber(view) ? "#" : static_cast<const char*>(view), slot, port,
        reserved);
    return 1;
}
HANDLE CV_STDCALL guiAddMenuItem(CV_PLUGINCTX*, UINT commandId, const char* text) {
    say("guiAddMenuItem %u \"%s\"", commandId, text);
    return host().addMenuItemResult;
}
void CV_STDCALL guiRemoveMenuItem(HANDLE item) { say("guiRemoveMenuItem %p", item); }

static fake::Module* module_of(HCV_MODULE m) { return reinterpret_cast<fake::Module*>(m); }
static fake::Part* part_of(HCV_PART p) { return reinterpret_cast<fake::Part*>(p); }

uint32_t CV_STDCALL guiGetModuleType(HCV_MODULE m) { return module_of(m)->type; }
int CV_STDCALL guiGetModuleVariant(HCV_MODULE m) { return module_of(m)->variant; }
int CV_STDCALL guiGetModuleSlot(HCV_MODULE m) { return module_of(m)->slot; }
CV_PICELEM* CV_STDCALL guiGetPartElement(HCV_PART p) { return &part_of(p)->elem; }
HCV_MODULE CV_STDCALL guiGetPartModule(HCV_PART p) { return fake::handle(*part_of(p)->module); }
HDC CV_STDCALL guiGetPartDC(HCV_PART p) { return part_of(p)->dc; }
void CV_STDCALL guiGetModuleName(uint32_t subType, int unit, char* name, char* detail) {
    say("guiGetModuleName %u %d", (unsigned)subType, unit);
    snprintf(name, CV_MODULENAME_SIZE, "%s", host().moduleName.c_str());
    snprintf(detail, CV_MODULEDETAIL_SIZE, "%s", host().moduleDetail.c_str());
}

// ---- skutil ----
HFONT CV_STDCALL utilCreateFont(const char* face, int size, UINT flags) {
    say("utilCreateFont \"%s\" %d %u", face, size, flags);
    if (host().failFonts) return nullptr;
    ++host().fontsCreated;
    return CreateFontA(-size, 0, 0, 0, (flags & 1) ? FW_BOLD : FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
}

} // extern "C"
