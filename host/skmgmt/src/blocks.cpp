// Data blocks: creation for the view being opened, the host's records and cells, the data class's
// callbacks, the view notices (kept until the window exists), apply and action with exactly one done
// notice each, and closing.
#include "state.h"

#include <skutil/host.h>

#include <hostapi/skutil.h>

// Weak, so that skmgmt links while the stand-in Win32 library is still a placeholder.
#pragma weak SendMessageA

namespace skmgmt::detail {

State& state() {
    static State* s = new State; // never destroyed: plug-ins may call in during process exit
    return *s;
}

// Looks the pointer up by address without reading through it, so null or an already closed block
// simply yields nullptr. Functions here that take a block go through this lookup before touching
// its fields.
Block* blockOf(const CV_DATABLOCK* block) {
    auto it = state().blocks.find(block);
    return it == state().blocks.end() ? nullptr : it->second;
}

// A notice enters state().notices only when there is a window to receive it. It is recorded before
// the sender runs, so notices raised from inside the sender land after it. Nothing touches b once
// the sender has been called, because window code may close the block.
void sendNotice(CV_DATABLOCK* block, UINT message, WPARAM wParam, LPARAM lParam) {
    Block* b = blockOf(block);
    if (!b) return;
    Notice n{block, b->window, message, wParam, lParam};
    // The kept copy carries a null window. attachWindow passes its message and parameters through
    // here again, which builds a new Notice with the real window.
    if (!b->window) {
        b->kept.push_back(n);
        return;
    }
    State& s = state();
    s.notices.push_back(n);
    if (s.sender)
        s.sender(n.window, message, wParam, lParam);
    else if (&SendMessageA)
        SendMessageA(n.window, message, wParam, lParam);
}

namespace {

// The done notice of an open apply (or action) goes out once; the first one wins.
bool claimDone(std::vector<bool>& scopes, const char* what, uint32_t status) {
    // With no apply or action running, for instance when a done call comes from a later poll,
    // there is no scope to claim and the notice passes unfiltered. Otherwise back() is the
    // innermost running call, so nested calls each get their own claim.
    if (scopes.empty()) return true;
    if (scopes.back()) {
        log(skmgmt::LogLevel::Host, std::string("second ") + what + " in one request dropped (status " +
                                std::to_string(status) + ")");
        return false;
    }
    scopes.back() = true;
    return true;
}

// The address alone does not prove ownership, since the allocator may hand it out again after a
// plug-in's utilFree; the serial tells the two allocations apart. Clearing the record makes a
// repeated call harmless.
void freeHostAlloc(Block::HostAlloc& a) {
    // Only if it is still the block skmgmt allocated: portconsole gives its records back with utilFree.
    if (a.ptr && skutil::serialOf(a.ptr) == a.serial) utilFree(a.ptr);
    a = Block::HostAlloc{};
}

// The map key is the address of pub inside the Block itself, so the entry must be erased before
// the delete.
void releaseBlock(Block* b) {
    cancelPolls(&b->pub, 0);
    freeHostAlloc(b->current);
    freeHostAlloc(b->edit);
    freeHostAlloc(b->cells);
    state().blocks.erase(&b->pub);
    delete b;
}

} // namespace

void closeAllBlocks() {
    // Collected first because releaseBlock erases from the map this loop would otherwise be
    // walking.
    std::vector<Block*> all;
    for (auto& [blk, b] : state().blocks) all.push_back(b);
    for (Block* b : all) releaseBlock(b);
}

} // namespace skmgmt::detail

using namespace skmgmt::detail;

extern "C" {

CV_HOSTAPI CV_DATABLOCK* CV_STDCALL mgmtCreateData(CV_PLUGINCTX* ctx, const CV_DATACLASS* dataClass, uint32_t userWord) {
    State& s = state();
    Block* b = new Block;
    b->dataClass = dataClass;
    b->pub.userWord = userWord;
    CV_DATABASE* db = nullptr;
    // An opening serves one block: clearing the flag leaves a second mgmtCreateData without a view
    // and with the default slot. The database comes from the opening, then setDatabase, then the
    // plug-in context, and may still be null.
    if (s.opening) {
        b->pub.view = s.pending.view;
        b->pub.typeId = s.pending.typeId;
        b->pub.port = s.pending.port;
        b->pub.slot = s.pending.slot;
        b->pub.hostByte = s.pending.hostByte;
        db = s.pending.database;
        s.opening = false;
    }
    if (!db) db = s.database;
    if (!db && ctx) db = ctx->database;
    b->pub.database = db;
    // Must follow the slot assignment above. The agent is null for an unconfigured slot, and the
    // block borrows the pointer without owning it.
    b->pub.agent = mgmtGetAgent(b->pub.slot, db);
    s.blocks[&b->pub] = b;
    return &b->pub;
}

// Swaps only the class and the user word; view, agent, records and kept notices stay, and later
// callbacks go to the new class.
CV_HOSTAPI int CV_STDCALL mgmtAttachData(CV_DATABLOCK* block, const CV_DATACLASS* dataClass, uint32_t userWord) {
    Block* b = blockOf(block);
    if (!b) return CVS_FAILED;
    b->dataClass = dataClass;
    b->pub.userWord = userWord;
    return CVS_OK;
}

CV_HOSTAPI CV_DATABASE* CV_STDCALL mgmtGetDatabase(void) { return state().database; }

CV_HOSTAPI CV_AGENT* CV_CDECL mgmtGetAgent(uint32_t slot, CV_DATABASE* database) {
    (void)database; // one chassis: the slot configuration is the host's
    auto it = state().slots.find(slot);
    return it == state().slots.end() ? nullptr : it->second.record.get();
}

CV_HOSTAPI int CV_STDCALL mgmtDataReady(CV_DATABLOCK* block, uint32_t status, const CV_ITEMREF* items) {
    (void)items; // the view reads the block; the notice carries the status
    if (!blockOf(block)) return CVS_FAILED;
    sendNotice(block, VWM_DATACHANGED, 0, static_cast<LPARAM>(status));
    return CVS_OK;
}

// Answers CVS_OK even when claimDone drops the notice as a duplicate.
CV_HOSTAPI int CV_STDCALL mgmtSetDone(CV_DATABLOCK* block, uint32_t status, int final) {
    Block* b = blockOf(block);
    if (!b) return CVS_FAILED;
    if (claimDone(b->applyScopes, "set done", status))
        sendNotice(block, VWM_SETDONE, static_cast<WPARAM>(final), static_cast<LPARAM>(status));
    return CVS_OK;
}

CV_HOSTAPI int CV_STDCALL mgmtActionDone(CV_DATABLOCK* block, uint32_t status, int final) {
    Block* b = blockOf(block);
    if (!b) return CVS_FAILED;
    if (claimDone(b->actionScopes, "action done", status))
        sendNotice(block, VWM_ACTIONDONE, static_cast<WPARAM>(final), static_cast<LPARAM>(status));
    return CVS_OK;
}

CV_HOSTAPI int CV_STDCALL mgmtNotifyBlock(CV_DATABLOCK* block) {
    if (!blockOf(block)) return CVS_FAILED;
    sendNotice(block, VWM_DATACHANGED, 0, static_cast<LPARAM>(block->result));
    return CVS_OK;
}

// Opens a scope around fnSet. If fnSet calls mgmtSetDone, that call marks the scope and sends the
// notice. If it returns CVS_OK without doing so, one VWM_SETDONE with final 1 and status CVS_OK
// goes out here. A missing fnSet takes the same path with CVS_FAILED.
CV_HOSTAPI int CV_CDECL mgmtApplyChanges(CV_DATABLOCK* block, uint32_t applyWord) {
    (void)applyWord; // the view's word; nothing in this host depends on it
    Block* b = blockOf(block);
    if (!b) return CVS_FAILED;
    CV_ITEMREF empty[1] = {};
    CV_ITEMREF* changes = block->view && block->view->changeList ? block->view->changeList : empty;
    b->applyScopes.push_back(false);
    int result = b->dataClass && b->dataClass->fnSet ? b->dataClass->fnSet(block, changes) : int(CVS_FAILED);
    // fnSet may have closed the block, which leaves b dangling; then no notice is sent.
    if (!blockOf(block)) return result;
    bool done = b->applyScopes.back();
    // Popped before sending, because the window may close the block while handling the notice.
    b->applyScopes.pop_back();
    if (!done) sendNotice(block, VWM_SETDONE, 1, static_cast<LPARAM>(result));
    return result;
}

// Works as mgmtApplyChanges does, but on a separate scope stack, so an action run inside an apply
// cannot use up the apply's notice. Without fnAction the status is CVS_BADACTION.
CV_HOSTAPI int CV_CDECL mgmtRunAction(CV_DATABLOCK* block, int code) {
    Block* b = blockOf(block);
    if (!b) return CVS_FAILED;
    b->actionScopes.push_back(false);
    int result = b->dataClass && b->dataClass->fnAction ? b->dataClass->fnAction(block, code) : int(CVS_BADACTION);
    if (!blockOf(block)) return result;
    bool done = b->actionScopes.back();
    b->actionScopes.pop_back();
    if (!done) sendNotice(block, VWM_ACTIONDONE, 1, static_cast<LPARAM>(result));
    return result;
}

} // extern "C"

namespace skmgmt {

void setDatabase(CV_DATABASE* database) { state().database = database; }

void beginViewOpening(const ViewOpening& opening) {
    state().pending = opening;
    state().opening = true;
}

void endViewOpening() { state().opening = false; }

uint32_t allocateRecords(CV_DATABLOCK* block, const CV_VIEWDESC* descriptor) {
    Block* b = blockOf(block);
    if (!b) return CVS_FAILED;
    if (!descriptor) return CVS_OK;
    auto alloc = [](void*& field, Block::HostAlloc& a, uint32_t bytes) -> bool {
        if (field || bytes == 0) return true; // the data object put its own there, or none is asked for
        void* p = utilAlloc(bytes);
        if (!p) return false;
        // The size is kept for the decoders: the record's bytes bound field writes, and the cell
        // bytes give the highest item number, so room for 10 cells admits items 1 to 10.
        a = Block::HostAlloc{p, skutil::serialOf(p), bytes};
        field = p;
        return true;
    };
    void* cells = block->cells;
    // Stops at the first failure. Earlier allocations stay in the block and are freed when it
    // closes.
    bool ok = alloc(block->curRecord, b->current, descriptor->curRecordSize) &&
              alloc(block->editRecord, b->edit, descriptor->editRecordSize) &&
              alloc(cells, b->cells, descriptor->itemCellBytes);
    block->cells = static_cast<CV_ITEMCELL*>(cells);
    return ok ? CVS_OK : CVS_NOMEMORY;
}

const CV_DATACLASS* dataClassOf(CV_DATABLOCK* block) {
    Block* b = blockOf(block);
    return b ? b->dataClass : nullptr;
}

int callInit(CV_DATABLOCK* block) {
    const CV_DATACLASS* c = dataClassOf(block);
    return c && c->fnInit ? c->fnInit(block) : 0;
}

int callRefresh(CV_DATABLOCK* block) {
    const CV_DATACLASS* c = dataClassOf(block);
    return c && c->fnRefresh ? c->fnRefresh(block) : 0;
}

int callExtra(CV_DATABLOCK* block, int a, int b) {
    const CV_DATACLASS* c = dataClassOf(block);
    return c && c->fnExtra ? c->fnExtra(block, a, b) : 0;
}

int applyChanges(CV_DATABLOCK* block) {
    // Checked here as well because block->view is read before mgmtApplyChanges makes its own
    // check.
    if (!blockOf(block)) return CVS_FAILED;
    return mgmtApplyChanges(block, block->view ? block->view->applyWord : 0);
}

int runAction(CV_DATABLOCK* block, int code) { return mgmtRunAction(block, code); }

void attachWindow(CV_DATABLOCK* block, HWND window) {
    Block* b = blockOf(block);
    if (!b) return;
    b->window = window;
    std::vector<Notice> kept;
    // Taken out first, since sendNotice may append to b->kept during the loop if the window is
    // detached.
    kept.swap(b->kept);
    for (const Notice& n : kept) {
        // A sender may close the block or change its window, so both are tested before each
        // notice, the block first because b is read next.
        if (!blockOf(block) || b->window != window) break;
        sendNotice(block, n.message, n.wParam, n.lParam);
    }
}

void detachWindow(CV_DATABLOCK* block) {
    if (Block* b = blockOf(block)) b->window = nullptr;
}

void closeBlock(CV_DATABLOCK* block) {
    Block* b = blockOf(block);
    if (!b) return;
    // Runs while the block is still registered, so the plug-in can go on calling the services with
    // it. The lookup is repeated afterwards in case fnFree closed the block itself.
    if (b->dataClass && b->dataClass->fnFree) b->dataClass->fnFree(block);
    if ((b = blockOf(block))) releaseBlock(b);
}

bool isBlock(const CV_DATABLOCK* block) { return blockOf(block) != nullptr; }

CV_DATABLOCK* blockOfView(HCV_UIVIEW view) {
    // Blocks created without an opening have a null view and would otherwise match.
    if (!view) return nullptr;
    for (auto& [blk, b] : state().blocks)
        if (blk->view == view) return &b->pub;
    return nullptr;
}

HWND windowOf(CV_DATABLOCK* block) {
    Block* b = blockOf(block);
    return b ? b->window : nullptr;
}

const std::vector<Notice>& notices() { return state().notices; }
void clearNotices() { state().notices.clear(); }
void setNoticeSender(NoticeSender sender) { state().sender = std::move(sender); }

size_t liveBlockCount() { return state().blocks.size(); }

} // namespace skmgmt
