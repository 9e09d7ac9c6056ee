// The fake skmgmt and skgui functions (see FakeHost.h).
#include "FakeHost.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace fake {

namespace {
// Replaced as a whole by Reset, so a reference obtained from host() must not be kept across a
// reset.
Host* g_host = new Host;
} // namespace

Host& host() { return *g_host; }

// Deletes every recorded call and every block the host owns, so block pointers from before the
// call are dangling afterwards.
void Reset() {
    delete g_host;
    g_host = new Host;
}

// Builds a response whose value and error arrays live in this object's vectors, so the part must
// outlive every use of the response, and the vectors must not be resized later.
Part::Part(uint32_t status, uint32_t flags, uint32_t rows, uint16_t firstRow) {
    response.status = status;
    response.flags = flags;
    response.rowCount = rows;
    response.firstRow = firstRow;
    // At least one element is kept even for zero rows, so the response still points at real
    // storage.
    values.resize(rows ? rows : 1);
    errors.resize(rows ? rows : 1);
    response.values = values.data();
    response.errors = errors.data();
}

// Freed groups stay in the list with their flag set, so the live ones have to be counted rather
// than taken from the list's size.
size_t Host::LiveGroups() const {
    size_t n = 0;
    for (const GroupDef& g : groups)
        if (!g.freed) ++n;
    return n;
}

size_t Host::CountGui(const std::string& name) const {
    size_t n = 0;
    for (const GuiCall& c : gui)
        if (c.name == name) ++n;
    return n;
}

// The host owns the block through a unique_ptr, so its address stays the same while the list grows
// and it lives until Reset.
CV_DATABLOCK* NewBlock() {
    host().blocks.push_back(std::make_unique<CV_DATABLOCK>());
    CV_DATABLOCK* block = host().blocks.back().get();
    memset(block, 0, sizeof *block);
    return block;
}

// The record's address is the view handle and the key that guiGetViewAttr looks up, so the object
// must stay where it was built.
View::View(uint32_t viewId, CV_DATABLOCK* block) {
    record.dataBlock = block;
    host().viewIds[&record] = viewId;
}

namespace {

// Shared by the three request functions, which differ only in kind. The call is recorded before
// onGet runs, so the hook already finds it in gets, and requestResult is read afterwards, so the
// hook can still change it. No response arrives by itself: the hook has to call proc.
int RunGet(GetCall::Kind kind, CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user,
           const void* instance, uint32_t count) {
    GetCall call{kind, block, group, proc, user, instance, count};
    host().gets.push_back(call);
    if (host().onGet) host().onGet(call);
    return host().requestResult;
}

// Copies the variable list into the record up to the null that ends names; a null list records a
// set with no variables. As with gets, the hook runs after recording and before the result is
// read.
int RunSet(bool wait, CV_DATABLOCK* block, const CV_VARLIST* vars, CV_SETRESPONSEPROC proc, uint32_t word,
           const void* instance) {
    SetCall call{wait, block, {}, {}, {}, proc, word, instance};
    if (vars && vars->names) {
        for (size_t i = 0; vars->names[i]; ++i) {
            call.names.push_back(vars->names[i]);
            call.values.push_back(vars->values[i]);
            const CV_VALUE& v = vars->values[i];
            // The octets are copied by length, so zero bytes inside survive. Other syntaxes add an
            // empty string, which keeps texts in step with names and values.
            call.texts.push_back(v.syntax == CVV_OCTETS ? std::string(reinterpret_cast<const char*>(v.octets), v.length)
                                                        : std::string());
        }
    }
    host().sets.push_back(call);
    if (host().onSet) host().onSet(call);
    return host().setResult;
}

// Text longer than 1023 characters is cut to fit the buffer with its terminator.
std::string FormatV(const char* format, va_list args) {
    char buffer[1024];
    vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

void RecordGui(const char* name, HWND hwnd = nullptr, UINT msg = 0, WPARAM wParam = 0, LPARAM lParam = 0,
               uint32_t ref = 0) {
    host().gui.push_back(GuiCall{name, hwnd, msg, wParam, lParam, ref});
}

} // namespace
} // namespace fake

using fake::host;

extern "C" {

// A refused creation returns before anything is recorded, so classes lists only the successful
// ones.
CV_DATABLOCK* CV_STDCALL mgmtCreateData(CV_PLUGINCTX*, const CV_DATACLASS* dataClass, uint32_t userWord) {
    if (host().createDataFails) return nullptr;
    CV_DATABLOCK* block = fake::NewBlock();
    block->userWord = userWord;
    // Bytes the framework must clear when it binds the block.
    block->cleared5C = 0x5C5C5C5C;
    block->cleared60 = 0x60606060;
    block->curRecord = reinterpret_cast<void*>(0x1234);
    host().classes.push_back(dataClass);
    return block;
}

// Unlike mgmtCreateData, this changes only the user word and leaves the rest of the caller's block
// as it was.
int CV_STDCALL mgmtAttachData(CV_DATABLOCK* block, const CV_DATACLASS* dataClass, uint32_t userWord) {
    block->userWord = userWord;
    host().classes.push_back(dataClass);
    return 0;
}

CV_DATABASE* CV_STDCALL mgmtGetDatabase(void) { return host().database; }
CV_AGENT* CV_CDECL mgmtGetAgent(uint32_t, CV_DATABASE*) { return host().slotAgent; }

// The counter is static and survives Reset, so a handle left from an earlier test never matches a
// new group; the first is 0x1001. The group is handed out and recorded even when defineGroupError
// reports a failure, so LiveGroups counts it too.
int CV_STDCALL mgmtDefineGroup(HCV_GROUP* out, const CV_GROUPDEF* table, uint32_t kind, CV_PLUGINCTX* ctx) {
    static int next = 1;
    HCV_GROUP group = reinterpret_cast<HCV_GROUP>(uintptr_t(0x1000 + next++));
    *out = group;
    host().groups.push_back(fake::GroupDef{group, table, kind, ctx, false});
    return host().defineGroupError;
}

// Marks the group instead of erasing it, so its definition can still be inspected. A repeated free
// or an unknown handle changes nothing and also returns 0.
int CV_CDECL mgmtFreeGroup(HCV_GROUP group) {
    for (fake::GroupDef& g : host().groups)
        if (g.group == group) g.freed = true;
    return 0;
}

int CV_CDECL ireq(CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user, const void* instance,
                  uint32_t count) {
    return fake::RunGet(fake::GetCall::Async, block, group, proc, user, instance, count);
}
int CV_CDECL ireqw(CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user, const void* instance,
                   uint32_t count) {
    return fake::RunGet(fake::GetCall::Wait, block, group, proc, user, instance, count);
}
int CV_CDECL ireq_poll(CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user,
                       const void* instance, uint32_t count) {
    return fake::RunGet(fake::GetCall::Poll, block, group, proc, user, instance, count);
}

int CV_CDECL set_req(CV_DATABLOCK* block, const CV_VARLIST* vars, CV_SETRESPONSEPROC proc, uint32_t word,
                     const void* instance) {
    return fake::RunSet(false, block, vars, proc, word, instance);
}
int CV_CDECL set_reqw(CV_DATABLOCK* block, const CV_VARLIST* vars, CV_SETRESPONSEPROC proc, uint32_t word,
                      const void* instance) {
    return fake::RunSet(true, block, vars, proc, word, instance);
}

int CV_STDCALL mgmtDecodeScalars(CV_DATABLOCK*, CV_RESPONSE*) {
    host().decodes.push_back(fake::DecodeCall{fake::DecodeCall::Scalars, 0, 0, nullptr});
    return host().decodeScalarsResult;
}

int CV_STDCALL mgmtDecodeTable(CV_DATABLOCK*, CV_RESPONSE*, uint32_t tableItem, int) {
    host().decodes.push_back(fake::DecodeCall{fake::DecodeCall::Table, tableItem, 0, nullptr});
    return host().decodeTableResult;
}

// Writes the row number into the row's first byte, so tests see where each row landed.
int CV_STDCALL mgmtDecodeRow(CV_DATABLOCK*, CV_RESPONSE* response) {
    // Ends the row walk at a chosen call. Counting from 0 with a stop of 3, calls 1 and 2 decode
    // and call 3 returns 1 without being recorded or touching the row. The test is for equality,
    // so a fourth call would decode again.
    if (++host().decodeRowCalls == host().decodeRowStopAtCall) return 1;
    host().decodes.push_back(
        fake::DecodeCall{fake::DecodeCall::Row, response->tableItem, response->decodeRow, response->rowDestination});
    *static_cast<uint8_t*>(response->rowDestination) = uint8_t(response->decodeRow);
    // The decode status travels in the response while the return value stays 0, so a caller has to
    // look at both. The row mark above keeps only the low byte: row 257 writes 1.
    response->decodeStatus = host().decodeStatus;
    return 0;
}

// Copies the items up to the end mark, which is not stored itself; a null list gives a notice with
// no changes.
int CV_STDCALL mgmtDataReady(CV_DATABLOCK*, uint32_t status, const CV_ITEMREF* items) {
    fake::Notice n{fake::Notice::DataReady, status, 0, {}};
    for (size_t i = 0; items && !cvItemRefIsEnd(items[i]); ++i) n.changes.push_back(items[i]);
    host().notices.push_back(n);
    return 0;
}

int CV_STDCALL mgmtSetDone(CV_DATABLOCK*, uint32_t status, int final) {
    host().notices.push_back(fake::Notice{fake::Notice::SetDone, status, final, {}});
    return 0;
}

int CV_STDCALL mgmtActionDone(CV_DATABLOCK*, uint32_t status, int final) {
    host().notices.push_back(fake::Notice{fake::Notice::ActionDone, status, final, {}});
    return 0;
}

int CV_STDCALL mgmtNotifyBlock(CV_DATABLOCK*) { return 0; }

// The count and word are stored before the hook runs, so the hook can read them. Without a hook
// the changes go nowhere and the call still reports success.
int CV_CDECL mgmtApplyChanges(CV_DATABLOCK* block, uint32_t word) {
    ++host().applyCount;
    host().applyWord = word;
    if (host().onApplyChanges) host().onApplyChanges(block);
    return 0;
}

int CV_CDECL mgmtRunAction(CV_DATABLOCK* block, int code) {
    if (host().onRunAction) host().onRunAction(block, code);
    return 0;
}

void CV_CDECL mgmtLogError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    host().errorLog.push_back(fake::FormatV(format, args));
    va_end(args);
}

// Records the message first, then lets onDefViewProc decide the result; defViewProcResult is used
// only when no hook is set.
LRESULT CV_STDCALL guiDefViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, HCV_UIVIEW) {
    fake::RecordGui("guiDefViewProc", hwnd, msg, wParam, lParam);
    if (host().onDefViewProc) return host().onDefViewProc(hwnd, msg, wParam, lParam);
    return host().defViewProcResult;
}

// Returns 0 both for another attribute and for a view that was never registered, so the two cases
// look the same to the caller.
uint32_t CV_STDCALL guiGetViewAttr(HCV_UIVIEW view, int attr) {
    if (attr != CV_VIEWATTR_VIEWID) return 0;
    auto it = host().viewIds.find(view);
    return it == host().viewIds.end() ? 0 : it->second;
}

void CV_STDCALL guiAttachViewWindow(HWND hwnd, HCV_UIVIEW) { fake::RecordGui("guiAttachViewWindow", hwnd); }
BOOL CV_STDCALL guiViewHasChanges(HCV_UIVIEW) { return host().viewHasChanges; }
// Keeps each value in order for the test and also feeds guiViewHasChanges, which then answers with
// the latest one.
void CV_STDCALL guiSetViewModified(HCV_UIVIEW, BOOL modified) {
    host().viewModified.push_back(modified);
    host().viewHasChanges = modified;
}
void CV_STDCALL guiMarkItem(HCV_UIVIEW, CV_ITEMREF ref) {
    fake::RecordGui("guiMarkItem", nullptr, 0, 0, 0, cvItemRefToU32(ref));
}
// Answers TRUE for any item, marked or not; marks are only recorded as calls, not kept as state.
BOOL CV_STDCALL guiIsItemMarked(HCV_UIVIEW, CV_ITEMREF ref) {
    fake::RecordGui("guiIsItemMarked", nullptr, 0, 0, 0, cvItemRefToU32(ref));
    return TRUE;
}
// The answer comes from anyItemMarked alone, which marking and unmarking don't change, so the test
// has to set it.
BOOL CV_STDCALL guiIsAnyItemMarked(HCV_UIVIEW) {
    fake::RecordGui("guiIsAnyItemMarked");
    return host().anyItemMarked;
}
void CV_STDCALL guiUnmarkItem(HCV_UIVIEW, CV_ITEMREF ref) {
    fake::RecordGui("guiUnmarkItem", nullptr, 0, 0, 0, cvItemRefToU32(ref));
}
void CV_STDCALL guiUnmarkAllItems(HCV_UIVIEW) { fake::RecordGui("guiUnmarkAllItems"); }

} // extern "C"
