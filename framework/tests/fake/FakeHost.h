// A small scriptable stand-in for the skmgmt and skgui functions the framework calls, for the direct
// tests that need no host round trip. Each call is recorded; requests run the test's script, which
// calls the framework's response callback with the parts it builds.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <hostapi/hostapi.h>

namespace fake {

// One response part, owned by the test while the callback runs.
struct Part {
    CV_RESPONSE response{};
    std::vector<CV_VALUE> values;
    std::vector<uint32_t> errors;

    Part(uint32_t status, uint32_t flags, uint32_t rows = 0, uint16_t firstRow = 0);
};

struct GetCall {
    enum Kind { Async, Wait, Poll } kind;
    CV_DATABLOCK* block;
    HCV_GROUP group;
    CV_GETRESPONSEPROC proc;
    void* user;
    const void* instance;
    uint32_t count;
    // Runs one part through the request's callback; answers the callback's result.
    int Deliver(Part& part) const { return proc(block, &part.response, user); }
};

struct SetCall {
    bool wait;
    CV_DATABLOCK* block;
    std::vector<std::string> names;
    std::vector<CV_VALUE> values;
    std::vector<std::string> texts; // octet values as text, "" for integers
    CV_SETRESPONSEPROC proc;
    uint32_t word;
    const void* instance;
    int Deliver(Part& part) const { return proc(block, &part.response, word); }
};

struct GroupDef {
    HCV_GROUP group;
    const CV_GROUPDEF* table;
    uint32_t kind;
    CV_PLUGINCTX* ctx;
    bool freed;
};

struct DecodeCall {
    enum Kind { Scalars, Table, Row } kind;
    uint32_t tableItem;
    uint16_t row;
    void* destination;
};

struct Notice {
    enum Kind { DataReady, SetDone, ActionDone } kind;
    uint32_t status;
    int final;
    std::vector<CV_ITEMREF> changes; // DataReady: the list without its closing entry
};

struct GuiCall {
    std::string name;
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    uint32_t ref; // item marks: the packed reference
};

struct Host {
    // skmgmt behaviour
    bool createDataFails = false;
    int defineGroupError = 0;
    int requestResult = 0;
    int setResult = 0;
    std::function<void(const GetCall&)> onGet;  // runs inside ireq/ireqw/ireq_poll
    std::function<void(const SetCall&)> onSet;  // runs inside set_req/set_reqw
    int decodeRowStopAtCall = 0;                // the mgmtDecodeRow call (1-based) that answers 1; 0: none
    int decodeRowCalls = 0;
    uint32_t decodeStatus = 0;                  // written to the response's decode status by each row
    int decodeScalarsResult = 0;
    int decodeTableResult = 0;
    std::function<void(CV_DATABLOCK*)> onApplyChanges;
    std::function<void(CV_DATABLOCK*, int)> onRunAction;
    CV_DATABASE* database = nullptr;
    CV_AGENT* slotAgent = nullptr; // what mgmtGetAgent answers

    // skgui behaviour
    LRESULT defViewProcResult = 0;
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> onDefViewProc;
    BOOL viewHasChanges = FALSE;
    BOOL anyItemMarked = FALSE;

    // Records
    std::vector<std::unique_ptr<CV_DATABLOCK>> blocks;
    std::vector<const CV_DATACLASS*> classes;
    std::vector<GroupDef> groups;
    std::vector<GetCall> gets;
    std::vector<SetCall> sets;
    std::vector<DecodeCall> decodes;
    std::vector<Notice> notices;
    std::vector<std::string> errorLog;
    std::vector<GuiCall> gui;
    std::vector<BOOL> viewModified; // guiSetViewModified arguments
    std::map<HCV_UIVIEW, uint32_t> viewIds;
    int applyCount = 0;
    uint32_t applyWord = 0;

    size_t LiveGroups() const;
    size_t CountGui(const std::string& name) const;
};

// The one fake host; Reset() between tests.
Host& host();
void Reset();

// A block as mgmtCreateData makes it, for tests that build data objects on blocks of their own.
CV_DATABLOCK* NewBlock();

// An HCV_UIVIEW record with its view id, owned by the test.
struct View {
    HCV_UIVIEW__ record{};
    explicit View(uint32_t viewId, CV_DATABLOCK* block = nullptr);
    HCV_UIVIEW handle() { return &record; }
};

} // namespace fake
