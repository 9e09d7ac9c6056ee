// skmgmt's own state: blocks, groups, polls, the chassis configuration, notices, the log and the tables.
// One instance per process; everything runs on the host's user-interface thread.
#pragma once

#include <skmgmt/host.h>
#include <skmgmt/transport.h>

#include <array>
#include <cstdarg>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace skmgmt::detail {

// The host record of a data block: the declared block first, skmgmt's fields after it.
struct Block {
    CV_DATABLOCK pub{};
    const CV_DATACLASS* dataClass = nullptr;
    HWND window = nullptr;
    std::vector<Notice> kept; // notices that came before the window
    // What allocateRecords gave (pointer, utilAlloc serial, bytes), freed at close when still live.
    struct HostAlloc {
        void* ptr = nullptr;
        uint64_t serial = 0;
        size_t bytes = 0;
    };
    HostAlloc current, edit, cells;
    // Open applies and actions: whether a done notice has gone out in each.
    std::vector<bool> applyScopes, actionScopes;
};

struct Response;

struct Group {
    uint32_t kind = 0;
    std::vector<std::string> objects;
    const CV_GROUPDEF* table = nullptr; // the plug-in's table (mgmtDefineGroup), else NULL
};

struct Poll {
    uint64_t id;
    CV_DATABLOCK* block;
    uintptr_t group;
    CV_GETRESPONSEPROC proc;
    void* user;
    const void* instance; // a row number, or a copy of the start instance (startCopy)
    std::shared_ptr<CV_INSTANCE> startCopy;
    uint32_t count;
};

struct Slot {
    std::unique_ptr<CV_AGENT> record;
    std::unique_ptr<std::string> community;
    std::shared_ptr<Transport> transport; // the slot's own, else the one at the record's address
};

struct State {
    CV_DATABASE* database = nullptr;
    std::map<uint32_t, Slot> slots;
    std::map<uint32_t, std::shared_ptr<Transport>> transports; // by address, most significant byte first
    bool opening = false;
    ViewOpening pending;
    std::map<const CV_DATABLOCK*, Block*> blocks;
    std::map<uintptr_t, std::shared_ptr<Group>> groups;
    uintptr_t nextGroup = 1;
    std::vector<Poll> polls;
    uint64_t nextPoll = 1;
    uint32_t partRows = 0;
    std::vector<Notice> notices;
    NoticeSender sender;
    std::vector<LogLine> log;
    std::function<void(const LogLine&)> logSink;
    std::map<std::string, std::pair<uint32_t, uint32_t>> kvlnetNames;
    uint32_t kvlnetArea = 1;
    std::map<std::string, uint32_t> ipHosts;
    std::map<uint32_t, std::array<uint8_t, 6>> arp;
    std::vector<ModuleTypeRegistration> moduleTypes;
    std::set<std::string> facilities;
    std::vector<FacilityCall> facilityCalls;
    std::map<uintptr_t, std::string> openFacilities;
    uintptr_t nextFacility = 0x1000;
    std::map<const CV_RESPONSE*, Response*> liveResponses; // the parts being delivered right now
};

// The host record of one response part: the declared response first, its storage after it.
struct Response {
    CV_RESPONSE pub{};
    uint32_t objects = 0; // values per row
    uint32_t rows = 0;    // rows of values in this part (rows past a table's end included)
    uint32_t found = 0;   // rows that hold data (pub.rowCount)
    std::vector<CV_VALUE> values;
    std::vector<uint32_t> errors;
    std::vector<CV_INSTANCE> instances;
    std::vector<std::vector<uint8_t>> octets; // what the octet-string values point to
};

State& state();
Response* responseOf(const CV_RESPONSE* response); // NULL unless it is being delivered right now
Block* blockOf(const CV_DATABLOCK* block); // NULL when not a live block
uint32_t addressKey(const uint8_t address[4]);
void log(LogLevel level, const std::string& text);
void logv(LogLevel level, const char* format, va_list args);
void sendNotice(CV_DATABLOCK* block, UINT message, WPARAM wParam, LPARAM lParam);
void cancelPolls(CV_DATABLOCK* block, uintptr_t group);
void closeAllBlocks();

} // namespace skmgmt::detail
