/*
 * Stands in for the host libraries that the plug-in calls, so that tests can run it alone and see
 * what it asked for. A single Host object holds the shared state: tests set results, failures and
 * responders in it beforehand, and the functions add log lines and call records to it. Reset
 * replaces that object, while ResetPlugin clears the plug-in's own globals; a fresh start needs
 * both. Groups are plain numbers mapped to their names, which later requests look up. Module and
 * part handles are the addresses of structures that the tests own.
 */
#include "fake_host.h"

#include "pc_autoneg.h"
#include "pc_filtad.h"
#include "pc_security.h"

#include <stdarg.h>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>

#include <windows.h>

namespace fake {

// Held by pointer so that Reset can swap it, and not deleted at exit, so host() still works in
// destructors that run late.
static Host* g_host = new Host;

// The reference dies with the next Reset; call this again afterwards instead of keeping it.
Host& host() { return *g_host; }

// Going back to a new Host undoes every setting at once. Its count of live blocks starts over too,
// so a block allocated before and freed after a Reset would drive the count below zero.
void Reset() {
    delete g_host;
    g_host = new Host;
}

// The chassis is value-initialized, so its counts and pointers start at zero. db and ctx refer to
// each other by address within this object, so a copied or moved Database would still point into
// the old one.
Database::Database() : chassis(new CV_CHASSIS()) {
    db.chassis = chassis.get();
    db.panelUpdate = PanelUpdate;
    ctx.database = &db;
}

// Puts the plug-in back to its state before any DllInitialize. Group handles are just dropped,
// without mgmtFreeGroup, so nothing is logged. A new global that outlives a test has to be added
// here, or it carries over into the next one.
void ResetPlugin() {
    pc_use_count = 0;
    pc_database = NULL;
    pc_registered = FALSE;
    pc_rmon_component = NULL;
    pc_rmon_menu = NULL;
    tz_led_gr = tz_iftype_gr = tz_fddi_pmd_gr = tz_eth_pmd_gr = tz_atm_pmd_gr = gm_led_gr = NULL;
    memset(pc_module_types, 0, sizeof pc_module_types);
    hub_stack740_gr_filtad_a = hub_stack740_gr_filtad_b = hub_stack740_gr_filtad_c = NULL;
    hub_stack520_gr_autoneg_a = hub_stack520_gr_autoneg_b = NULL;
    hub_gr_stack740_sechdr = hub_kb740_gr_stack740_portsecinfo = NULL;
    hub_kb740_gr_stack740_secauthinfo = hub_kb740_gr_stack740_seclog = NULL;
    pc_colours = NULL;
}

static std::string format(const char* f, va_list ap) {
    // Longer text is cut to 511 characters, which also limits what a test can expect in a log
    // line.
    char buf[512];
    vsnprintf(buf, sizeof buf, f, ap);
    return buf;
}

// Declared separately because GCC does not accept the attribute on a definition. It makes the
// compiler check the arguments against the format, as it does for printf.
static std::string say(const char* f, ...) __attribute__((format(printf, 1, 2)));
static std::string say(const char* f, ...) {
    va_list ap;
    va_start(ap, f);
    std::string s = format(f, ap);
    va_end(ap);
    host().log.push_back(s);
    return s;
}

// A group goes by its first name: the first of a name group's list, or the object name in the
// first row of a definition table. A handle found in neither map gives "?".
static std::string group_name(HCV_GROUP group) {
    auto named = host().nameGroups.find(group);
    if (named != host().nameGroups.end()) return named->second.first.front();
    auto it = host().groups.find(group);
    if (it == host().groups.end()) return "?";
    return it->second->objectName ? it->second->objectName : "";
}

static bool rows_group(HCV_GROUP group) {
    auto named = host().nameGroups.find(group);
    return named != host().nameGroups.end() && named->second.second == CVG_ROWS;
}

// Shared body of the three ireq functions: it works out the instance, logs the call, records it
// and then lets the test's responder answer. What the instance pointer means depends on the group,
// so the group's kind is looked up first.
static int request(const char* function, CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user,
                   const void* instance, uint32_t count) {
    Request r{function, group_name(group), proc, (uintptr_t)user, {}, count};
    if (rows_group(group)) {
        r.instance.push_back((uint32_t)(uintptr_t)instance); // a first row number
    } else if (instance) {
        const CV_INSTANCE* in = static_cast<const CV_INSTANCE*>(instance);
        // Copied, because the caller's instance may be gone by the time a test looks at the
        // request.
        r.instance.assign(in->subIds, in->subIds + in->count);
    }
    std::string inst;
    // Sub-ids are joined with dots, so 1 and 3 are logged as "1.3"; without an instance the field
    // stays empty.
    for (uint32_t s : r.instance) inst += (inst.empty() ? "" : ".") + std::to_string(s);
    say("%s %s user=%u inst=%s count=%u", function, r.group.c_str(), (unsigned)r.user, inst.c_str(), count);
    host().requests.push_back(r);
    // The responder gets the local copy, not the stored element, so it may cause further requests
    // that make the vector grow. Without a responder the request is accepted with 0 and its
    // response procedure is not called.
    return host().responder ? host().responder(block, r) : 0;
}

int CV_CDECL PanelUpdate(int op, CV_DATABLOCK* block, ...) {
    va_list ap;
    va_start(ap, block);
    PanelOp p{op, 0, 0, 0, 0};
    // Reading more variadic arguments than were passed is undefined, so the number has to follow
    // the operation: four for CV_PANEL_SETLED and three for the rest, which leave d at 0.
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
CV_AGENT* CV_CDECL mgmtGetAgent(uint32_t, CV_DATABASE*) { return host().agent; }

int CV_STDCALL mgmtDefineGroup(HCV_GROUP* out, const CV_GROUPDEF* table, uint32_t kind, CV_PLUGINCTX*) {
    std::string names;
    // The table is ended by its value type, not by a null name.
    for (const CV_GROUPDEF* d = table; d->valueType != CVD_END; ++d)
        names += (names.empty() ? "" : ",") + std::string(d->objectName);
    say("mgmtDefineGroup %s kind=%u", names.c_str(), (unsigned)kind);
    // A test makes a definition fail by listing the group's first object name.
    for (const std::string& f : host().failingGroups) {
        if (f == table->objectName) {
            *out = reinterpret_cast<HCV_GROUP>(0xBAD); // a failed definition leaves garbage behind
            // The garbage handle is entered in no map, so a request that uses it in spite of the
            // error is logged under the name "?".
            return 17;
        }
    }
    *out = reinterpret_cast<HCV_GROUP>((uintptr_t)(0x1000 + host().nextGroup++));
    // Keeps the pointer and not a copy, so the table must live as long as the group is used;
    // group_name reads it later.
    host().groups[*out] = table;
    return 0;
}
// Like mgmtDefineGroup, but for a null-ended list of names, which must hold at least one since the
// first identifies the group. Handles come from the same counter as there, so one handle cannot be
// in both maps.
int CV_CDECL mgmtDefineNameGroup(HCV_GROUP* out, const char* const* names, uint32_t kind, CV_DATABASE*) {
    std::vector<std::string> list;
    for (const char* const* n = names; *n; ++n) list.push_back(*n);
    std::string joined;
    for (const std::string& n : list) joined += (joined.empty() ? "" : ",") + n;
    say("mgmtDefineNameGroup %s kind=%u", joined.c_str(), (unsigned)kind);
    for (const std::string& f : host().failingGroups) {
        if (f == list.front()) {
            *out = reinterpret_cast<HCV_GROUP>(0xBAD);
            return 17;
        }
    }
    *out = reinterpret_cast<HCV_GROUP>((uintptr_t)(0x1000 + host().nextGroup++));
    // The kind is stored with the names because rows_group needs it to decide how a request's
    // instance is read.
    host().nameGroups[*out] = {list, kind};
    return 0;
}
// Logs the call and keeps the map entry, so the name can still be found afterwards.
int CV_CDECL mgmtFreeGroup(HCV_GROUP group) {
    say("mgmtFreeGroup %s", fake::group_name(group).c_str());
    return 0;
}

// The three request functions differ here only in the name they log; whether a response comes at
// once is up to the responder.
int CV_CDECL ireq(CV_DATABLOCK* b, HCV_GROUP g, CV_GETRESPONSEPROC p, void* u, const void* i, uint32_t c) {
    return fake::request("ireq", b, g, p, u, i, c);
}
int CV_CDECL ireqw(CV_DATABLOCK* b, HCV_GROUP g, CV_GETRESPONSEPROC p, void* u, const void* i, uint32_t c) {
    return fake::request("ireqw", b, g, p, u, i, c);
}
int CV_CDECL ireq_poll(CV_DATABLOCK* b, HCV_GROUP g, CV_GETRESPONSEPROC p, void* u, const void* i, uint32_t c) {
    return fake::request("ireq_poll", b, g, p, u, i, c);
}

// The record is logged as its index in pc_module_types, which stays the same from run to run while
// an address would not.
void CV_STDCALL mgmtRegisterModuleType(uint32_t typeId, const char* mibName, const char* shortName,
                                       const char* sysObjectId, uint32_t a, uint32_t b, uint32_t c,
                                       CV_MODULETYPE* record) {
    say("mgmtRegisterModuleType %u %s %s %s %u %u %u rec=%d", (unsigned)typeId, mibName, shortName, sysObjectId,
        (unsigned)a, (unsigned)b, (unsigned)c, (int)(record - pc_module_types));
}
// Procedures are logged by name if they are the expected ones and as "?" otherwise, so a swapped
// pair shows up in the log.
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
    // Starts behind the four bytes of cbSize, which the caller fills in; the rest has to be zero
    // on entry.
    for (size_t i = 4; i < sizeof *info; ++i) zeroed = zeroed && bytes[i] == 0;
    say("mgmtFindComponent \"%s\" cb=%u zeroed=%d", name, (unsigned)info->cbSize, zeroed ? 1 : 0);
    // Leaves a mark on success. mgmtOpenComponent logs the first byte it is given, so 0x42 there
    // shows that the caller passed on the component found here.
    if (host().findComponentResult) info->component[0] = 0x42;
    return host().findComponentResult;
}
HANDLE CV_STDCALL mgmtOpenComponent(void* infoAt8) {
    say("mgmtOpenComponent byte8=0x%02X", static_cast<BYTE*>(infoAt8)[0]);
    return host().openComponentResult;
}
void CV_STDCALL mgmtCloseComponent(HANDLE component) { say("mgmtCloseComponent %p", component); }

// Printed text and log messages go to lists of their own, so tests that compare the whole call log
// are not disturbed by them.
void CV_CDECL mgmtPrintf(const char* f, ...) {
    va_list ap;
    va_start(ap, f);
    host().printed.push_back(fake::format(f, ap));
    va_end(ap);
}
// A macro, since va_start has to be used in the variadic function itself. It expects the format
// parameter to be called f, and the caller's semicolon ends its last statement.
#define FAKE_LOG(level)                                                                                      \
    va_list ap;                                                                                              \
    va_start(ap, f);                                                                                         \
    host().logged.push_back(std::string(level) + fake::format(f, ap));                                       \
    va_end(ap)
void CV_CDECL mgmtLogError(const char* f, ...) { FAKE_LOG("error: "); }
void CV_CDECL mgmtLogWarning(const char* f, ...) { FAKE_LOG("warning: "); }
void CV_CDECL mgmtLogTrace(const char* f, ...) { FAKE_LOG("trace: "); }

// Shared body of set_req and set_reqw. Names and values are parallel arrays ended by a null name;
// each pair is copied for the test and added to the log text, and then the test's responder
// decides the result.
static int set_request(const char* function, CV_DATABLOCK* block, const CV_VARLIST* vars, CV_SETRESPONSEPROC proc,
                       uint32_t word, const void* instance) {
    fake::SetRequest r{function, {}, proc, word, {}};
    std::string text;
    for (int i = 0; vars->names[i]; ++i) {
        fake::SetValue v;
        v.name = vars->names[i];
        v.syntax = vars->values[i].syntax;
        v.integer = vars->values[i].intValue;
        char buf[16];
        // Octets are copied for non-integer values alone, since an integer's value is in intValue.
        if (vars->values[i].octets && !(v.syntax == CVV_INTEGER)) {
            v.octets.assign(vars->values[i].octets, vars->values[i].octets + vars->values[i].length);
        }
        text += (text.empty() ? "" : ",") + v.name + "=";
        // Octet values are logged as x and hex digits, so the bytes 08 00 become "x0800". An empty
        // string is logged as a bare "x", which keeps it apart from the number 0.
        if (!v.octets.empty() || (vars->values[i].octets && vars->values[i].length == 0)) {
            text += "x";
            for (uint8_t o : v.octets) {
                snprintf(buf, sizeof buf, "%02X", o);
                text += buf;
            }
        } else {
            text += std::to_string(v.integer);
        }
        r.values.push_back(v);
    }
    // The mode bits of the word tell what the instance pointer is: a CV_INSTANCE, a number stored
    // in the pointer, or nothing. In the last case it is not touched and the instance stays empty.
    if ((word & CVQ_MODEMASK) & CVQ_BYINSTANCE) {
        const CV_INSTANCE* in = static_cast<const CV_INSTANCE*>(instance);
        r.instance.assign(in->subIds, in->subIds + in->count);
    } else if ((word & CVQ_MODEMASK) & CVQ_BYNUMBER) {
        r.instance.push_back((uint32_t)(uintptr_t)instance);
    }
    std::string inst;
    for (uint32_t s : r.instance) inst += (inst.empty() ? "" : ".") + std::to_string(s);
    say("%s %s word=0x%08X inst=%s", function, text.c_str(), (unsigned)word, inst.c_str());
    host().sets.push_back(r);
    return host().setResponder ? host().setResponder(block, r) : 0;
}

int CV_CDECL set_req(CV_DATABLOCK* b, const CV_VARLIST* v, CV_SETRESPONSEPROC p, uint32_t w, const void* i) {
    return set_request("set_req", b, v, p, w, i);
}
int CV_CDECL set_reqw(CV_DATABLOCK* b, const CV_VARLIST* v, CV_SETRESPONSEPROC p, uint32_t w, const void* i) {
    return set_request("set_reqw", b, v, p, w, i);
}

// Gives the item numbers up to the end entry, without columns and rows. A null list gives an empty
// text, just like a list that holds the end entry alone.
static std::string item_list(const CV_ITEMREF* items) {
    std::string s;
    for (int i = 0; items && !cvItemRefIsEnd(items[i]); ++i)
        s += (s.empty() ? "" : ",") + std::to_string(items[i].item);
    return s;
}

int CV_STDCALL mgmtDataReady(CV_DATABLOCK*, uint32_t status, const CV_ITEMREF* items) {
    say("mgmtDataReady %u [%s]", (unsigned)status, item_list(items).c_str());
    return 0;
}
int CV_STDCALL mgmtSetDone(CV_DATABLOCK*, uint32_t status, int final) {
    say("mgmtSetDone %u %d", (unsigned)status, final);
    return 0;
}
int CV_STDCALL mgmtActionDone(CV_DATABLOCK*, uint32_t status, int final) {
    say("mgmtActionDone %u %d", (unsigned)status, final);
    return 0;
}

char* CV_CDECL mgmtCleanString(char* text) {
    // Control characters become blanks, runs of blanks one, both ends trimmed.
    std::string out;
    for (const char* p = text; *p; ++p) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // count as control characters.
        char c = (unsigned char)*p < 0x20 ? ' ' : *p;
        // Drops a blank at the start or after another blank, so "\r\n ab\t\tc " comes out as "ab
        // c" once the loop below has trimmed the end.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // The result is at most as long as the input, so it fits in the caller's buffer; the extra
    // byte is the terminator.
    memcpy(text, out.c_str(), out.size() + 1);
    return text;
}

// A null key counts as not found. On failure the output becomes an empty string, so the caller's
// buffer is valid text either way.
static int lookup(const std::map<std::string, std::string>& table, const char* key, char* out) {
    auto it = key ? table.find(key) : table.end();
    if (it == table.end()) {
        out[0] = '\0';
        return 16;
    }
    snprintf(out, CV_MACTEXT_SIZE, "%s", it->second.c_str());
    return 0;
}
int CV_CDECL mgmtKvlnetToMac(const char* name, const char* address, char* macOut) {
    say("mgmtKvlnetToMac %s %s", name ? name : "NULL", address ? address : "NULL");
    // The name is preferred and the address serves only if there is no name; with both null the
    // lookup fails with 16.
    return lookup(host().kvlnetMacs, name ? name : address, macOut);
}
int CV_CDECL mgmtIpToMac(const char* name, const char* address, char* macOut) {
    say("mgmtIpToMac %s %s", name ? name : "NULL", address ? address : "NULL");
    // Turns the lookup's 16 into 15, so callers see a different error here than from
    // mgmtKvlnetToMac.
    return lookup(host().ipMacs, name ? name : address, macOut) ? 15 : 0;
}
int CV_CDECL mgmtKvlnetAreaNode(const char* node, char* addressOut) {
    say("mgmtKvlnetAreaNode %s", node);
    auto it = host().areaNodes.find(node);
    // Leaves addressOut as it was, unlike the MAC lookups, which empty their output on failure.
    if (it == host().areaNodes.end()) return 16;
    snprintf(addressOut, CV_AREANODE_SIZE, "%s", it->second.c_str());
    return 0;
}

// ---- skgui ----
int CV_STDCALL guiOpenView(CV_VIEWREF view, int slot, int port, int reserved) {
    // A view reference may be a number instead of a string pointer; it is logged as "#" then,
    // because reading it as text would follow an invalid address.
    say("guiOpenView \"%s\" %d %d %d", cvViewRefIsNumber(view) ? "#" : static_cast<const char*>(view), slot, port,
        reserved);
    return 1;
}
HANDLE CV_STDCALL guiAddMenuItem(CV_PLUGINCTX*, UINT commandId, const char* text) {
    say("guiAddMenuItem %u \"%s\"", commandId, text);
    return host().addMenuItemResult;
}
void CV_STDCALL guiRemoveMenuItem(HANDLE item) { say("guiRemoveMenuItem %p", item); }

// A handle is the address of the test's own structure, so the structure must outlive its use, and
// changes to it are seen by the next query.
static fake::Module* module_of(HCV_MODULE m) { return reinterpret_cast<fake::Module*>(m); }
static fake::Part* part_of(HCV_PART p) { return reinterpret_cast<fake::Part*>(p); }

uint32_t CV_STDCALL guiGetModuleType(HCV_MODULE m) { return module_of(m)->type; }
int CV_STDCALL guiGetModuleVariant(HCV_MODULE m) { return module_of(m)->variant; }
int CV_STDCALL guiGetModuleSlot(HCV_MODULE m) { return module_of(m)->slot; }
// Hands out the test's element itself and not a copy, so what the plug-in writes to it can be
// checked afterwards.
CV_PICELEM* CV_STDCALL guiGetPartElement(HCV_PART p) { return &part_of(p)->elem; }
HCV_MODULE CV_STDCALL guiGetPartModule(HCV_PART p) { return fake::handle(*part_of(p)->module); }
HDC CV_STDCALL guiGetPartDC(HCV_PART p) { return part_of(p)->dc; }
void CV_STDCALL guiGetModuleName(uint32_t subType, int unit, char* name, char* detail) {
    say("guiGetModuleName %u %d", (unsigned)subType, unit);
    snprintf(name, CV_MODULENAME_SIZE, "%s", host().moduleName.c_str());
    snprintf(detail, CV_MODULEDETAIL_SIZE, "%s", host().moduleDetail.c_str());
}

// Column 0 on either side stands for any column: a mark on 10.0.3 also covers 10.2.3, but not
// 10.2.4, because item and row must agree.
static bool same_mark(CV_ITEMREF a, CV_ITEMREF b) {
    return a.item == b.item && a.row == b.row && (a.column == b.column || !a.column || !b.column);
}
void CV_STDCALL guiMarkItem(HCV_UIVIEW, CV_ITEMREF ref) {
    say("guiMarkItem %u.%u.%u", ref.item, ref.column, ref.row);
    host().marks.push_back(ref);
}
BOOL CV_STDCALL guiIsItemMarked(HCV_UIVIEW, CV_ITEMREF ref) {
    for (CV_ITEMREF m : host().marks)
        if (same_mark(m, ref)) return TRUE;
    return FALSE;
}
// The four scroll queries give fixed answers whatever their arguments, with row 1 as the top row.
UINT CV_STDCALL guiScrollCellId(HCV_UIVIEW, UINT, int, int) { return 0; }
LONG CV_STDCALL guiScrollCellPos(HCV_UIVIEW, UINT) { return 0; }
int CV_STDCALL guiScrollPageRows(HCV_UIVIEW, UINT) { return 0; }
int CV_STDCALL guiScrollTopRow(HCV_UIVIEW, UINT) { return 1; }

// ---- skutil ----
void* CV_STDCALL utilAlloc(UINT bytes) {
    // Lets allocsBeforeFailure allocations through and then fails failAllocs of them. With 2 and
    // 1, the first two succeed, the third returns null and the fourth succeeds again.
    if (host().failAllocs > 0) {
        if (host().allocsBeforeFailure > 0) {
            --host().allocsBeforeFailure;
        } else {
            --host().failAllocs;
            return nullptr;
        }
    }
    ++host().liveBlocks;
    // Memory comes zeroed, and a request for 0 bytes still gets a block, so null means failure and
    // nothing else.
    return calloc(1, bytes ? bytes : 1);
}
void CV_STDCALL utilFree(void* block) {
    // Freeing null is allowed and must not lower the count of live blocks.
    if (!block) return;
    --host().liveBlocks;
    free(block);
}

HFONT CV_STDCALL utilCreateFont(const char* face, int size, UINT flags) {
    say("utilCreateFont \"%s\" %d %u", face, size, flags);
    // Comes after the log line, so a failed attempt to create a font is recorded too.
    if (host().failFonts) return nullptr;
    ++host().fontsCreated;
    // A negative height asks CreateFont for that character height instead of a cell height. Bit 0
    // of the flags selects bold.
    return CreateFontA(-size, 0, 0, 0, (flags & 1) ? FW_BOLD : FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
}

} // extern "C"
