// Data blocks: what mgmtCreateData fills, the host's records, notices kept until the window exists, and
// exactly one done notice per apply and per action.
#include "fixture.h"

#include <hostapi/skmgmt.h>
#include <hostapi/skutil.h>

namespace skmgmt_test {
namespace {

// The data class's callbacks reach the test through these.
std::function<int(CV_DATABLOCK*, CV_ITEMREF*)> g_set;
std::function<int(CV_DATABLOCK*, int)> g_action;
std::function<int(CV_DATABLOCK*)> g_init, g_free;

// The class tables hold plain function pointers, which cannot carry a lambda's captures, so these
// forwarders go through the globals. A callback whose global is empty answers 0, so a test
// installs just the one it studies.
int CV_CDECL fnInit(CV_DATABLOCK* b) { return g_init ? g_init(b) : 0; }
int CV_CDECL fnSet(CV_DATABLOCK* b, CV_ITEMREF* changes) { return g_set ? g_set(b, changes) : 0; }
int CV_CDECL fnAction(CV_DATABLOCK* b, int code) { return g_action ? g_action(b, code) : 0; }
int CV_CDECL fnFree(CV_DATABLOCK* b) { return g_free ? g_free(b) : 0; }

const CV_DATACLASS kClass = {0, CV_DATACLASS_ID, 0, 6, fnInit, nullptr, fnSet, fnAction, fnFree, nullptr};
// Like kClass except for the null action entry. It serves both as a class that cannot run actions
// and as a second address to tell apart when a block is rebound.
const CV_DATACLASS kNoAction = {0, CV_DATACLASS_ID, 0, 6, fnInit, nullptr, fnSet, nullptr, fnFree, nullptr};

class Blocks : public HostTest {
protected:
    // The base runs first because it sets the database and configures slot 1, which the new
    // block's agent record comes from. beginViewOpening must come before mgmtCreateData: the
    // opening is held as pending and the next block created takes it.
    void SetUp() override {
        HostTest::SetUp();
        desc.cbSize = 60;
        desc.curRecordSize = 388;
        desc.editRecordSize = 388;
        desc.itemCellBytes = 120;
        view.changeList = changes;
        skmgmt::ViewOpening o;
        o.view = &view;
        o.typeId = 126;
        o.port = 3;
        o.slot = 1;
        o.hostByte = 9;
        skmgmt::beginViewOpening(o);
        block = mgmtCreateData(nullptr, &kClass, 0x1234);
    }
    // The globals outlive the test, and some hold lambdas that captured its locals by reference.
    // They are emptied before the base closes the blocks still open, because closing runs fnFree,
    // which then just answers 0.
    void TearDown() override {
        g_set = nullptr;
        g_action = nullptr;
        g_init = nullptr;
        g_free = nullptr;
        HostTest::TearDown();
    }

    // Reduces the sent notices to their message codes, in order. Comparing the whole list makes a
    // surplus notice fail a test as surely as a missing one.
    std::vector<UINT> messages() const {
        std::vector<UINT> m;
        for (const skmgmt::Notice& n : sent) m.push_back(n.message);
        return m;
    }

    HCV_UIVIEW__ view{};
    // The value-initialised third entry is the end mark, so a walk over this list sees two
    // changes.
    CV_ITEMREF changes[3] = {cvMakeItemRef(8, 8, 3), cvMakeItemRef(12, 12, 3), {}};
    CV_VIEWDESC desc{};
    // An arbitrary handle that is stored and compared but never used as a real window, since the
    // fixture's sender just records notices.
    HWND window = reinterpret_cast<HWND>(0x5150);
};

TEST_F(Blocks, CreateDataFillsTheBlockOfTheViewBeingOpened) {
    ASSERT_TRUE(skmgmt::isBlock(block));
    EXPECT_EQ(block->typeId, 126);
    EXPECT_EQ(block->port, 3);
    EXPECT_EQ(block->slot, 1);
    EXPECT_EQ(block->hostByte, 9);
    EXPECT_EQ(block->view, &view);
    EXPECT_EQ(block->database, &database);
    EXPECT_EQ(block->userWord, 0x1234u);
    ASSERT_NE(block->agent, nullptr);
    EXPECT_EQ(block->agent, mgmtGetAgent(1, &database));
    EXPECT_STREQ(block->agent->community, kCommunity);
    EXPECT_EQ(skmgmt::blockOfView(&view), block);
    // The opening is taken once: the next block knows no view.
    CV_DATABLOCK* other = mgmtCreateData(nullptr, &kClass, 0);
    EXPECT_EQ(other->view, nullptr);
    EXPECT_EQ(other->slot, 0);
}

// The edit record is set beforehand to a local array, so just the current record and the cells may
// be allocated. Closing has to tell the two kinds apart: freeing the local array would be a bad
// free, while forgetting the others would leave live blocks.
TEST_F(Blocks, RecordsAndCellsAreAllocatedZeroFilledWhereTheBlockHasNone) {
    int placed[4] = {1, 2, 3, 4};
    block->editRecord = placed;
    ASSERT_EQ(skmgmt::allocateRecords(block, &desc), CVS_OK);
    ASSERT_NE(block->curRecord, nullptr);
    EXPECT_EQ(block->editRecord, placed);
    ASSERT_NE(block->cells, nullptr);
    EXPECT_EQ(skutil::sizeOf(block->curRecord), 388u);
    EXPECT_EQ(skutil::sizeOf(block->cells), 120u);
    auto* bytes = static_cast<unsigned char*>(block->curRecord);
    for (int i = 0; i < 388; ++i) ASSERT_EQ(bytes[i], 0) << i;
    skmgmt::closeBlock(block);
    EXPECT_EQ(placed[0], 1); // never freed: the plug-in's
    EXPECT_EQ(skutil::stats().liveBlocks, 0u);
}

// The callback frees both records during closeBlock, before the host frees what is left. The host
// must notice that those two are gone and still free the cells, which the callback leaves alone; a
// live count of 0 covers both.
TEST_F(Blocks, RecordsFreedWithUtilFreeInFnFreeAreNotFreedAgain) {
    ASSERT_EQ(skmgmt::allocateRecords(block, &desc), CVS_OK);
    g_free = [](CV_DATABLOCK* b) {
        utilFree(b->curRecord);
        utilFree(b->editRecord);
        b->curRecord = b->editRecord = nullptr;
        return 0;
    };
    skmgmt::closeBlock(block);
    EXPECT_FALSE(skmgmt::isBlock(block));
    EXPECT_EQ(skutil::stats().doubleFrees, 0u);
    EXPECT_EQ(skutil::stats().liveBlocks, 0u);
}

// The pointer is stale after the close, so the calls have to look it up among the live blocks
// before reading through it. They answer an error and send no notice.
TEST_F(Blocks, AClosedBlockAnswersErrors) {
    skmgmt::closeBlock(block);
    EXPECT_EQ(mgmtDataReady(block, 0, nullptr), int(CVS_FAILED));
    EXPECT_EQ(mgmtRunAction(block, 1), int(CVS_FAILED));
    EXPECT_TRUE(sent.empty());
}

// One notice comes from inside fnInit and one from a direct call, both before a window exists.
// Attaching must deliver them oldest first and with their parameters intact: status 101 as lParam
// and the last argument, 1, as wParam.
TEST_F(Blocks, NoticesBeforeTheWindowAreKeptAndDeliveredInOrderOnAttach) {
    g_init = [](CV_DATABLOCK* b) { return mgmtDataReady(b, 0, nullptr); };
    skmgmt::callInit(block);
    mgmtSetDone(block, 101, 1);
    EXPECT_TRUE(sent.empty());
    skmgmt::attachWindow(block, window);
    ASSERT_EQ(messages(), (std::vector<UINT>{VWM_DATACHANGED, VWM_SETDONE}));
    EXPECT_EQ(sent[0].window, window);
    EXPECT_EQ(sent[1].lParam, 101);
    EXPECT_EQ(sent[1].wParam, 1u);
    mgmtActionDone(block, 0, 0);
    EXPECT_EQ(messages().back(), UINT(VWM_ACTIONDONE)); // now at once
}

// No message loop runs here, so the notice can be in the list right after the call only if it was
// delivered within it. mgmtNotifyBlock takes no status argument; it reports the block's result
// field, here 67.
TEST_F(Blocks, DoneNoticesReachTheViewBeforeTheyReturn) {
    skmgmt::attachWindow(block, window);
    mgmtDataReady(block, 95, nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, UINT(VWM_DATACHANGED));
    EXPECT_EQ(sent[0].lParam, 95);
    block->result = 67;
    mgmtNotifyBlock(block);
    EXPECT_EQ(sent.back().lParam, 67);
}

// The callback sends no done notice itself, so its return value 7 must appear twice: as the result
// of applyChanges and as lParam of the one notice the host sends.
TEST_F(Blocks, ApplyRunsFnSetWithTheViewsChangesAndTheHostSendsTheDone) {
    skmgmt::attachWindow(block, window);
    std::vector<uint32_t> seen;
    g_set = [&](CV_DATABLOCK*, CV_ITEMREF* list) {
        for (CV_ITEMREF* r = list; !cvItemRefIsEnd(*r); ++r) seen.push_back(cvItemRefToU32(*r));
        return 7;
    };
    EXPECT_EQ(skmgmt::applyChanges(block), 7);
    EXPECT_EQ(seen, (std::vector<uint32_t>{cvItemRefToU32(changes[0]), cvItemRefToU32(changes[1])}));
    ASSERT_EQ(messages(), std::vector<UINT>{VWM_SETDONE});
    EXPECT_EQ(sent[0].lParam, 7);
}

// A data manager may loop over the list without testing it for null, so a view with no changes
// must still yield a list whose first entry is the end mark.
TEST_F(Blocks, ApplyWithoutAChangeListPassesAnEmptyOne) {
    view.changeList = nullptr;
    bool empty = false;
    g_set = [&](CV_DATABLOCK*, CV_ITEMREF* list) {
        empty = list && cvItemRefIsEnd(list[0]);
        return 0;
    };
    mgmtApplyChanges(block, 0);
    EXPECT_TRUE(empty);
}

// One way for a callback to report completion. The field expected is the lParam of the single
// notice that should result, whoever sent it.
struct DoneCase {
    const char* name;
    std::vector<uint32_t> doneCalls; // statuses the data manager reports, in order
    int result;
    uint32_t expected;
};
// Lets a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const DoneCase& c) { return os << c.name; }

class ExactlyOneDone : public Blocks, public ::testing::WithParamInterface<DoneCase> {};

// The callback reports its statuses while the apply is still open, then returns its result. The
// host adds a notice of its own only if none has gone out by then.
TEST_P(ExactlyOneDone, PerApply) {
    skmgmt::attachWindow(block, window);
    g_set = [&](CV_DATABLOCK* b, CV_ITEMREF*) {
        for (uint32_t s : GetParam().doneCalls) mgmtSetDone(b, s, 1);
        return GetParam().result;
    };
    mgmtApplyChanges(block, 0);
    ASSERT_EQ(messages(), std::vector<UINT>{VWM_SETDONE});
    EXPECT_EQ(uint32_t(sent[0].lParam), GetParam().expected);
}

// The same cases hold for actions, which keep their own scopes in the block, separate from those
// of applies.
TEST_P(ExactlyOneDone, PerAction) {
    skmgmt::attachWindow(block, window);
    g_action = [&](CV_DATABLOCK* b, int code) {
        EXPECT_EQ(code, 4);
        for (uint32_t s : GetParam().doneCalls) mgmtActionDone(b, s, 0);
        return GetParam().result;
    };
    skmgmt::runAction(block, 4);
    ASSERT_EQ(messages(), std::vector<UINT>{VWM_ACTIONDONE});
    EXPECT_EQ(uint32_t(sent[0].lParam), GetParam().expected);
}

// In the first case 101 goes out and the returned 0 adds nothing. In the second nothing is
// reported, so the host sends the returned 93. In the third the status 0 goes out first and the
// later 67 is dropped; a status of 0 therefore counts as a notice sent.
INSTANTIATE_TEST_SUITE_P(Calls, ExactlyOneDone,
                         ::testing::Values(DoneCase{"ManagersOwn", {101}, 0, 101},
                                           DoneCase{"HostsWithTheResult", {}, 93, 93},
                                           DoneCase{"FirstOfTwo", {0, 67}, 0, 0}),
                         [](const ::testing::TestParamInfo<DoneCase>& info) { return std::string(info.param.name); });

TEST_F(Blocks, DoneFromASetAnswerInsideTheActionCounts) {
    // portconsole's pattern: the action sends a waiting set whose answer ends the action.
    useAgent("sysContact.0 = STRING: x\n@writable sysContact\n");
    skmgmt::attachWindow(block, window);
    // Must stay in scope until mgmtRunAction returns, because onSet finds its function through
    // this object and answers 0 without it.
    SetHandler h([](CV_DATABLOCK* b, CV_RESPONSE* r, uint32_t) {
        mgmtDataReady(b, 0, nullptr);
        return mgmtActionDone(b, r->status, 1);
    });
    g_action = [](CV_DATABLOCK* b, int) {
        const char* names[] = {"sysContact", nullptr};
        CV_VALUE v{};
        v.length = 1;
        v.octets = reinterpret_cast<const uint8_t*>("y");
        CV_VARLIST list{names, &v};
        // This call waits for the answer, so onSet has already sent the done notice when the
        // action returns. The value returned here must not cause a second one.
        return set_reqw(b, &list, onSet, 0x20000001, nullptr);
    };
    mgmtRunAction(block, 1);
    // A data-changed notice does not count as the action's done; both go out, in the order they
    // were sent.
    EXPECT_EQ(messages(), (std::vector<UINT>{VWM_DATACHANGED, VWM_ACTIONDONE}));
    EXPECT_EQ(sent[1].wParam, 1u);
}

// A missing callback still ends the action with one done notice, so a view waiting for it is not
// left hanging. The return value and the notice carry the same status.
TEST_F(Blocks, ActionWithoutAnActionCallbackIsABadAction) {
    CV_DATABLOCK* b = mgmtCreateData(nullptr, &kNoAction, 0);
    skmgmt::attachWindow(b, window);
    EXPECT_EQ(mgmtRunAction(b, 1), int(CVS_BADACTION));
    ASSERT_EQ(messages(), std::vector<UINT>{VWM_ACTIONDONE});
    EXPECT_EQ(sent[0].lParam, LPARAM(CVS_BADACTION));
}

TEST_F(Blocks, AttachDataRebindsClassAndWord) {
    EXPECT_EQ(mgmtAttachData(block, &kNoAction, 77), 0);
    EXPECT_EQ(skmgmt::dataClassOf(block), &kNoAction);
    EXPECT_EQ(block->userWord, 77u);
    // An int is smaller than a block, so the call has to refuse this pointer by lookup, without
    // reading fields through it.
    int stray = 0;
    EXPECT_NE(mgmtAttachData(reinterpret_cast<CV_DATABLOCK*>(&stray), &kClass, 0), 0);
}

// The slot owns the agent record and the block merely points to it, so clearing the slot must also
// null the block's pointer. The database stays set.
TEST_F(Blocks, ClearedSlotLeavesNoDanglingAgentRecord) {
    skmgmt::clearSlot(1);
    EXPECT_EQ(block->agent, nullptr);
    EXPECT_EQ(mgmtGetAgent(1, &database), nullptr);
    EXPECT_EQ(mgmtGetDatabase(), &database);
}

} // namespace
} // namespace skmgmt_test
