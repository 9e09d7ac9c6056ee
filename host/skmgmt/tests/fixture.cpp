/*
 * Gives each test a freshly reset host with a database and slot 1 configured, and checks at the
 * end that nothing leaked or was freed wrongly. Notices go to a list instead of a window. Requests
 * reach the test through onGet and onSet, which forward to its own function objects, and capture
 * copies a response while it is still valid. useAgent must run before a test that needs answers or
 * the shared block.
 */
#include "fixture.h"

#include <cstring>

namespace skmgmt_test {

const uint8_t kAddress[4] = {10, 0, 0, 1};
const char kCommunity[] = "s3cret";

namespace {
// onSet receives a 32-bit word instead of a user pointer, so its function has to be found here.
// One SetHandler may exist at a time.
SetFn* g_setFn = nullptr;
}

int CV_CDECL onGet(CV_DATABLOCK* block, CV_RESPONSE* response, void* user) {
    return (*static_cast<GetFn*>(user))(block, response);
}

int CV_CDECL onSet(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t word) {
    return g_setFn ? (*g_setFn)(block, response, word) : 0;
}

SetHandler::SetHandler(SetFn fn) { g_setFn = new SetFn(std::move(fn)); }
SetHandler::~SetHandler() {
    delete g_setFn;
    g_setFn = nullptr;
}

// Copies everything, as the response's storage is gone after the callback. The caller passes the
// row count because rowCount leaves out rows without data. Value k belongs to row k / objects,
// column k % objects.
Part capture(CV_DATABLOCK* block, const CV_RESPONSE* r, uint32_t objects, uint32_t rows) {
    Part p;
    p.status = r->status;
    p.flags = r->flags;
    p.rowCount = r->rowCount;
    p.dataStatus = block->dataStatus;
    p.slot = r->slot;
    p.firstRow = r->firstRow;
    p.lastValueIndex = r->lastValueIndex;
    for (uint32_t k = 0; k < rows * objects; ++k) {
        p.errors.push_back(r->errors[k]);
        const CV_VALUE& v = r->values[k];
        p.integers.push_back(v.intValue);
        bool octets = v.syntax == CVV_OCTETS || v.syntax == 0x40;
        // Other types add an empty string, which keeps texts in step with integers and errors.
        p.texts.push_back(octets && v.octets ? std::string(reinterpret_cast<const char*>(v.octets), v.length)
                                             : std::string());
    }
    for (uint32_t i = 0; i < rows; ++i)
        p.instances.push_back(std::vector<uint32_t>(r->instances[i].subIds, r->instances[i].subIds + r->instances[i].count));
    return p;
}

void HostTest::SetUp() {
    skmgmt::reset();
    skutil::reset();
    skutil::setErrorReporter([this](const std::string& e) { badFrees.push_back(e); });
    // Created after both resets, so that earlier allocations do not count.
    leaks = new skutil::LeakCheck;
    skmgmt::setNoticeSender([this](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        // The host has already recorded the notice when it calls the sender, so the last entry is
        // the current one.
        sent.push_back(skmgmt::notices().back());
        return 0;
    });
    skmgmt::setDatabase(&database);
    skmgmt::configureSlot(1, kAddress, kCommunity);
}

void HostTest::TearDown() {
    skmgmt::reset(); // closes the blocks, freeing skmgmt's own records
    EXPECT_EQ(leaks->leakedBlocks(), 0u);
    EXPECT_TRUE(badFrees.empty()) << badFrees.front();
    delete leaks;
    skutil::setErrorReporter(nullptr);
}

// The agent's community must match the one configured for slot 1. A second call replaces the agent
// but keeps the block.
void HostTest::useAgent(const std::string& data) {
    agent = std::make_shared<agent::Agent>("slot 1", kCommunity);
    agent->loadText(data, "test.walk");
    skmgmt::attachAgent(kAddress, agent);
    if (!block) block = openBlock();
}

CV_DATABLOCK* HostTest::openBlock(const CV_DATACLASS* dataClass) {
    skmgmt::ViewOpening o;
    o.typeId = 7;
    o.port = 2;
    o.slot = 1;
    skmgmt::beginViewOpening(o);
    return mgmtCreateData(nullptr, dataClass, 0);
}

HCV_GROUP HostTest::defineNames(std::vector<const char*> names, uint32_t kind) {
    // The names are taken by value so that the ending null can be added here.
    names.push_back(nullptr);
    HCV_GROUP g = nullptr;
    EXPECT_EQ(mgmtDefineNameGroup(&g, names.data(), kind, &database), 0);
    return g;
}

} // namespace skmgmt_test
