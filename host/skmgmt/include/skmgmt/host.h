// The host side of skmgmt: what the stand-in Stellwark (view opening, skgui, the host program) and the
// tests use to configure the management services and drive them. The plug-ins see only <hostapi/skmgmt.h>.
//
// Contracts: docs/architecture.md, section "host/skmgmt". Everything runs on the caller's thread, and every
// call is synchronous.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <hostapi/hostapi.h>
#include <hostapi/cvpanel.h>

#include <agent/agent.h>

namespace skmgmt {

// ---- Chassis and agents ---------------------------------------------------------------------------

// The database mgmtGetDatabase answers and new blocks get when the view opening names none.
void setDatabase(CV_DATABASE* database);

// Slot n's agent record (what mgmtGetAgent answers): address and community. The record belongs to skmgmt
// and lives until clearSlot or reset; its community text is skmgmt's copy.
CV_AGENT* configureSlot(uint32_t slot, const uint8_t address[4], const std::string& community);
void clearSlot(uint32_t slot);

// The simulated agent that answers at an address (NULL removes it). A request goes to the agent at the
// block's effective address (override, else the block's agent record, else the slot's) with the effective
// community; no agent there, or an agent that does not know the community, gives CVS_NODATA.
void attachAgent(const uint8_t address[4], std::shared_ptr<agent::Agent> agent);
std::shared_ptr<agent::Agent> agentAt(const uint8_t address[4]);
std::vector<std::shared_ptr<agent::Agent>> agents();

// ---- Views and data blocks ------------------------------------------------------------------------

// What the host knows of the view it is opening; the next mgmtCreateData fills its block from it.
struct ViewOpening {
    HCV_UIVIEW view = nullptr;          // goes to the block's +0x08
    uint8_t typeId = 0;
    uint8_t port = 0;
    uint8_t slot = 0;
    uint8_t hostByte = 0;
    CV_DATABASE* database = nullptr;    // NULL: the one of setDatabase
};
void beginViewOpening(const ViewOpening& opening);
void endViewOpening(); // forgets an opening that no mgmtCreateData took

// After DLLMSG_CREATEDATA: allocates with utilAlloc, zero-filled, the current record, the edit record and
// the item cells of the descriptor's sizes, each only where the block's field is still NULL. Returns
// CVS_OK or CVS_NOMEMORY. skmgmt frees what it allocated when the block is closed, unless it was freed
// with utilFree already; it never frees what the plug-in placed.
uint32_t allocateRecords(CV_DATABLOCK* block, const CV_VIEWDESC* descriptor);

// The data class's callbacks, for the host's view processing (0 when the class has no such callback).
const CV_DATACLASS* dataClassOf(CV_DATABLOCK* block);
int callInit(CV_DATABLOCK* block);
int callRefresh(CV_DATABLOCK* block);
int callExtra(CV_DATABLOCK* block, int a, int b);

// Default Apply: mgmtApplyChanges with the word at HCV_UIVIEW +0x2C. Action: mgmtRunAction.
int applyChanges(CV_DATABLOCK* block);
int runAction(CV_DATABLOCK* block, int code);

// The view's window exists: the notices kept so far go to it, in order, before this returns.
void attachWindow(CV_DATABLOCK* block, HWND window);
// The window is gone: later notices are kept again.
void detachWindow(CV_DATABLOCK* block);

// Closing the view: fnFree, then polls on the block cancelled, skmgmt's own allocations freed, the block
// released. Any later use of the pointer answers an error.
void closeBlock(CV_DATABLOCK* block);

bool isBlock(const CV_DATABLOCK* block);
CV_DATABLOCK* blockOfView(HCV_UIVIEW view);
HWND windowOf(CV_DATABLOCK* block);

// Every VWM_ notice sent (or kept and later sent) to a view window, in order.
struct Notice {
    CV_DATABLOCK* block;
    HWND window;
    UINT message; // VWM_DATACHANGED, VWM_SETDONE, VWM_ACTIONDONE
    WPARAM wParam; // 0 for VWM_DATACHANGED; the final flag for the two done notices
    LPARAM lParam; // the status
};
const std::vector<Notice>& notices();
void clearNotices();

// How notices reach the window; the default is the stand-in Win32's SendMessage.
using NoticeSender = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
void setNoticeSender(NoticeSender sender);

// ---- Requests -------------------------------------------------------------------------------------

// Splits every get response into parts of at most n rows (0 = one part, the default).
void setPartRows(uint32_t rows);

// One host tick: every attached agent's sysUpTime advances by `hundredths`, then each poll registered
// before the tick runs once (callbacks and all). Returns the number of polls run.
int tick(uint32_t hundredths = 500);
size_t pollCount();

// The transcripts of all attached agents, merged in request order; the host program prints this.
std::string transcriptText();

// ---- Host log -------------------------------------------------------------------------------------

enum class LogLevel { Error, Warning, Trace, Print, Host };
const char* logLevelName(LogLevel level); // "error", "warning", "trace", "print", "host"
struct LogLine {
    LogLevel level;
    std::string text; // as formatted, trailing newline kept (mgmtPrintf)
};
const std::vector<LogLine>& hostLog();
std::vector<std::string> logTexts(LogLevel level); // the texts of one level, in order
std::string hostLogText();                          // "level: text" lines
void clearHostLog();
// Called for every line as it is logged (the host program echoes them); empty = none.
void setLogSink(std::function<void(const LogLine&)> sink);

// ---- Address tables (mgmtKvlnetToMac, mgmtKvlnetAreaNode, mgmtIpToMac) ------------------------------

void addKvlnetName(const std::string& name, uint32_t area, uint32_t node);
void setKvlnetArea(uint32_t area); // the area mgmtKvlnetAreaNode puts before a bare node number (default 1)
void addIpHost(const std::string& name, const uint8_t address[4]);
void addArpEntry(const uint8_t address[4], const uint8_t mac[6]);

// ---- Module types and facilities ------------------------------------------------------------------

struct ModuleTypeRegistration {
    uint32_t typeId = 0;
    std::string mibName, shortName, sysObjectId;
    uint32_t paramA = 0, paramB = 0, paramC = 0;
    CV_MODULETYPE* record = nullptr;
    bool hasProcs = false; // mgmtRegisterModuleProcs came for the type
    uint32_t flags = 0, a = 0, b = 0, c = 0, d = 0;
    CV_MODULEPROC pollProc = nullptr;
    CV_MODULEPROC readProc = nullptr;
};
const std::vector<ModuleTypeRegistration>& moduleTypes();
const ModuleTypeRegistration* findModuleType(uint32_t typeId);
// Drops every registration; the host calls it once the plug-ins that made them are unloaded.
void forgetModuleTypes();

// A facility mgmtFindComponent finds; absent unless set present.
void setFacility(const std::string& name, bool present);
struct FacilityCall {
    enum Kind { Find, Open, Close } kind;
    std::string name; // the facility (empty for an unknown handle)
    uintptr_t result; // Find: 0 or 1; Open: the handle; Close: the handle
};
const std::vector<FacilityCall>& facilityCalls();
size_t openFacilityCount();

// ---- Tests ----------------------------------------------------------------------------------------

// Back to the state at load: blocks closed (without fnFree), groups, polls, slots, agents, tables,
// registrations, facilities, notices and log cleared, part size 0, notice sender the default.
void reset();
size_t liveGroupCount();
size_t liveBlockCount();

} // namespace skmgmt
