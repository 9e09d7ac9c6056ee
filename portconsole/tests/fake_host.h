// A small fake of the host functions portconsole calls, for driving the exports, the dispatcher and the
// callbacks directly. Every call is written to one ordered log; behaviour is set per test.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "portconsole.h"

namespace fake {

struct Module {
    uint32_t type = 0;
    int variant = 1;
    int slot = 1;
};

struct Part {
    CV_PICELEM elem = {};
    Module* module = nullptr;
    HDC dc = nullptr;
};

inline HCV_MODULE handle(Module& m) { return reinterpret_cast<HCV_MODULE>(&m); }
inline HCV_PART handle(Part& p) { return reinterpret_cast<HCV_PART>(&p); }

// One request as the plug-in issued it.
struct Request {
    std::string function; // "ireqw", "ireq_poll", ...
    std::string group;    // first object name of the group's table
    CV_GETRESPONSEPROC proc;
    uintptr_t user;
    std::vector<uint32_t> instance; // sub-identifiers; empty for a NULL instance
    uint32_t count;
};

// One set as the plug-in issued it.
struct SetValue {
    std::string name;
    int32_t integer = 0;
    std::vector<uint8_t> octets;
    uint32_t syntax = 0;
};
struct SetRequest {
    std::string function; // "set_req" or "set_reqw"
    std::vector<SetValue> values;
    CV_SETRESPONSEPROC proc;
    uint32_t word;
    std::vector<uint32_t> instance; // CVQ_BYINSTANCE: the sub-identifiers; CVQ_BYNUMBER: {row}
};

// One call of the database's panel-update function.
struct PanelOp {
    int op;
    uint32_t a, b, c, d;
    bool operator==(const PanelOp& o) const { return op == o.op && a == o.a && b == o.b && c == o.c && d == o.d; }
};

struct Host {
    std::vector<std::string> log;

    // skmgmt
    std::vector<std::string> failingGroups; // first object names whose definition fails
    std::map<HCV_GROUP, const CV_GROUPDEF*> groups;
    int nextGroup = 1;
    std::vector<Request> requests;
    // Answers a request (may call proc with responses); the default issues it without answering.
    std::function<int(CV_DATABLOCK*, const Request&)> responder;
    std::map<HCV_GROUP, std::pair<std::vector<std::string>, uint32_t>> nameGroups; // names, kind
    std::vector<SetRequest> sets;
    // Answers a set (may call proc); the default issues it without answering.
    std::function<int(CV_DATABLOCK*, const SetRequest&)> setResponder;
    CV_AGENT* agent = nullptr; // what mgmtGetAgent answers
    std::vector<std::string> logged; // "error: ...", "warning: ...", "trace: ..."
    // Address helpers: texts they answer, by name or address; a miss answers an error.
    std::map<std::string, std::string> kvlnetMacs;
    std::map<std::string, std::string> ipMacs;
    std::map<std::string, std::string> areaNodes;
    int findComponentResult = 0;
    HANDLE openComponentResult = reinterpret_cast<HANDLE>(0x5150);
    CV_DATABLOCK* createDataResult = nullptr;
    CV_DATABASE* getDatabaseResult = nullptr;
    std::vector<std::string> printed;

    // skgui
    HANDLE addMenuItemResult = reinterpret_cast<HANDLE>(0x7700);
    std::string moduleName;
    std::string moduleDetail;

    // skgui views
    std::vector<CV_ITEMREF> marks;

    // skutil
    int fontsCreated = 0;
    bool failFonts = false;
    int liveBlocks = 0;     // utilAlloc blocks not freed
    int failAllocs = 0;     // the next n utilAlloc calls fail
    int allocsBeforeFailure = 0; // ... after this many more have succeeded

    // panel updates through CV_DATABASE::panelUpdate
    std::vector<PanelOp> panelOps;
    int redrawResult = 0;
};

// The one host of the running test; Reset() gives a fresh one.
Host& host();
void Reset();

// The panel-update function to put into a test database.
int CV_CDECL PanelUpdate(int op, CV_DATABLOCK* block, ...);

// A zeroed database and chassis (the chassis is large, so it lives on the heap).
struct Database {
    Database();
    CV_DATABASE db = {};
    std::unique_ptr<CV_CHASSIS> chassis;
    CV_PLUGINCTX ctx = {};
};

// Resets the plug-in's library-wide state between tests, as a fresh load would have it.
void ResetPlugin();

} // namespace fake
