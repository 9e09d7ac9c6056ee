// Shared test helpers: a host with one slot whose agent answers from a data text, and trampolines that turn
// the plug-in callbacks into std::function calls.
#pragma once

#include <skmgmt/host.h>
#include <skutil/host.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skmgmt_test {

using GetFn = std::function<int(CV_DATABLOCK*, CV_RESPONSE*)>;
using SetFn = std::function<int(CV_DATABLOCK*, CV_RESPONSE*, uint32_t)>;

// Pass a GetFn* as the request's user word.
int CV_CDECL onGet(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
// Set answers go to the SetFn installed by SetHandler.
int CV_CDECL onSet(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t word);

class SetHandler {
public:
    explicit SetHandler(SetFn fn);
    ~SetHandler();
};

// What one response part held while its callback ran.
struct Part {
    uint32_t status = 0, flags = 0, rowCount = 0, dataStatus = 0, slot = 0;
    uint16_t firstRow = 0, lastValueIndex = 0;
    std::vector<uint32_t> errors;            // as many as rows x objects
    std::vector<int32_t> integers;           // the integer word of every value
    std::vector<std::string> texts;          // octet values as text ("" when no octets)
    std::vector<std::vector<uint32_t>> instances; // one per row
};
Part capture(CV_DATABLOCK* block, const CV_RESPONSE* r, uint32_t objects, uint32_t rows);

extern const uint8_t kAddress[4];
extern const char kCommunity[];

class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the data into the slot-1 agent (a fresh one) and opens a block for slot 1, port 2, type 7.
    void useAgent(const std::string& data);
    CV_DATABLOCK* openBlock(const CV_DATACLASS* dataClass = nullptr);
    HCV_GROUP defineNames(std::vector<const char*> names, uint32_t kind);

    std::shared_ptr<agent::Agent> agent;
    CV_DATABLOCK* block = nullptr;
    std::vector<skmgmt::Notice> sent; // what the notice sender saw, in order
    CV_DATABASE database{};
    skutil::LeakCheck* leaks = nullptr;
    std::vector<std::string> badFrees;
};

} // namespace skmgmt_test
