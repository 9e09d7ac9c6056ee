/*
 * Sets up a host with one chassis, one slot and one agent, loads the plugin into it, and lets a
 * test drive a view by control id. A test can then check the same read from three sides: the
 * window's controls, the agent's transcript and the data manager's container. SetUp has to succeed
 * before Open, and Open fills the view and window handles that the readers work from. The host's
 * state is global, so it is reset before and after each test.
 */
#include "PortInfoHost.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include <win32_test.h>

#include <skmgmt/host.h>

namespace portinfotest {

const char kCommunity[] = "s3cret-community";

namespace {

// The slot and the agent are joined through this address, which the view shows as 10.40.0.7.
const uint8_t kAgentAddress[4] = {10, 40, 0, 7};

// The host's own texts that the view names (the wording is the host's; these are the tests').
const std::pair<UINT, const char*> kHostStrings[] = {
    {4, "Unknown"},
    {252, "Disabled"}, {285, "Blocking"}, {286, "Listening"}, {287, "Learning"}, {288, "Forwarding"},
    {289, "Broken"},
    {464, "FDDI"}, {465, "Ethernet"}, {633, "SONET Path"}, {634, "SONET"},
    {467, "Time Since Topology Change"}, {468, "Root Port"}, {469, "Forwarding DB Entries"},
    {470, "Protocol DB Entries"},
    {474, "Port Statistics"}, {475, "Last Change"}, {477, "In Unicast"}, {478, "In Non-Unicast"},
    {479, "In Discards"}, {480, "In Errors"}, {482, "Out Unicast"}, {483, "Out Non-Unicast"},
    {484, "Out Discards"}, {485, "Out Errors"}, {486, "Delay Exceeded Discards"},
    {487, "Designated Bridge"}, {488, "Designated Port"}, {489, "Forward Transitions"},
    {492, "Port Restarts"}, {493, "Unknown DA Received"},
    {497, "Ethernet Statistics"}, {498, "Alignment Errors"}, {499, "FCS Errors"},
    {500, "Single Collisions"}, {501, "Multiple Collisions"}, {502, "Deferred Transmissions"},
    {630, "Late Collisions"}, {503, "Excessive Collisions"}, {504, "Carrier Sense Errors"},
    {614, "Frames Too Long"},
    {505, "FDDI Statistics"}, {508, "IP Datagrams Fragmented"}, {509, "IP Don't Fragment"},
};

// A leading separator gives an empty first part and an empty field in the middle is kept, but
// nothing is added after a trailing separator. So TAB, "Root Port", TAB, "1", TAB,
// "dot1dStpRootPort" gives four parts, the first one empty.
std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

std::string BinDir() {
    const char* dir = getenv("SK_BIN_DIR");
    return dir ? dir : ".";
}

} // namespace

std::string SourcePath(const std::string& relative) {
    const char* dir = getenv("SK_SOURCE_DIR");
    return std::string(dir ? dir : "../..") + "/bridgeconf/" + relative;
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, not an error, so callers that need the file must check for that.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void PortInfoHost::SetUp() {
    skmgmt::reset();
    skgui::resetForTests();
    win32test::Reset();
    for (const auto& text : kHostStrings) skgui::setHostString(text.first, text.second);

    chassis = std::make_unique<CV_CHASSIS>();
    chassis->type = CV_CHASSIS_SINGLE;
    chassis->unitCount = 1;
    // The fixture keeps ownership of the chassis and the database only points to it. Both are
    // members, so they outlive the resets in TearDown.
    database.chassis = chassis.get();
    skmgmt::setDatabase(&database);
    skgui::setDatabase(&database);
    owner = CreateWindowExA(0, "Static", "host", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    skgui::setOwnerWindow(owner);

    agent = std::make_shared<agent::Agent>("slot 2", kCommunity);
    // The tests' own bridge identity: the sample's may change with the Address Filters samples.
    agent->loadText("sysDescr.0 = STRING: DErovaza 740EA, HW=B01, SW=V3.0\n"
                    "sysName.0 = STRING: \"lab-bridge-2\"\n");
    agent->loadFile(SourcePath("samples/agents/derovaza-portinfo.walk"));
    skmgmt::configureSlot(kSlot, kAgentAddress, kCommunity);
    skmgmt::attachAgent(kAgentAddress, agent);

    std::string path = BinDir() + "/bridgeconf.so";
    module = LoadLibraryA(path.c_str());
    // A fatal failure here ends SetUp, but TearDown still runs. That is why TearDown tests module,
    // plugin and terminate before using them.
    ASSERT_NE(module, nullptr) << path;
    auto initialize = reinterpret_cast<CV_DLLINITIALIZEPROC>(
        reinterpret_cast<void*>(GetProcAddress(module, CV_EXPORT_DLLINITIALIZE)));
    terminate =
        reinterpret_cast<CV_DLLTERMINATEPROC>(reinterpret_cast<void*>(GetProcAddress(module, CV_EXPORT_DLLTERMINATE)));
    auto message =
        reinterpret_cast<CV_DLLMESSAGEPROC>(reinterpret_cast<void*>(GetProcAddress(module, CV_EXPORT_DLLMESSAGE)));
    ASSERT_TRUE(initialize && terminate && message);
    // The plugin is registered before it is initialised, so a failed initialize still leaves
    // TearDown a plugin to unregister.
    plugin = skgui::registerPlugin("bridgeconf", module, &ctx, message);
    ASSERT_TRUE(initialize(&ctx));
}

// The order matters: views close first, then the plugin leaves the host and is terminated, and the
// library is freed last because terminate points into it. The block count is read before skmgmt is
// reset, and with EXPECT, so a leak does not stop the rest of the cleanup.
void PortInfoHost::TearDown() {
    Close();
    if (plugin) skgui::unregisterPlugin(plugin);
    if (terminate) terminate(&ctx);
    EXPECT_EQ(skmgmt::liveBlockCount(), 0u) << "a closed view left its block";
    if (module) FreeLibrary(module);
    win32test::Reset();
    skgui::resetForTests();
    skmgmt::reset();
}

// The port is the view's number, one less than the agent's row. On failure the view and window
// handles stay as they were.
HWND PortInfoHost::Open(int port) {
    skgui::OpenResult result = skgui::openView(plugin, kViewId, kSlot, port);
    if (result.status != skgui::OpenStatus::Opened) return NULL;
    view = result.view;
    window = skgui::viewInfo(view).window;
    return window;
}

void PortInfoHost::Close() {
    skgui::closeAllViews();
    view = nullptr;
    window = nullptr;
}

// Changes the agent alone. An open view shows the new value only after its next read.
void PortInfoHost::Set(const std::string& object, uint32_t row, const std::string& value) {
    agent->setValue(object, {row}, agent::parseValue(value));
}

void PortInfoHost::Erase(const std::string& object, uint32_t row) { agent->eraseValue(object, {row}); }

std::string PortInfoHost::Text(int id) const { return win32test::Text(GetDlgItem(window, id)); }
bool PortInfoHost::Visible(int id) const { return win32test::IsVisible(GetDlgItem(window, id)); }
bool PortInfoHost::Click(int id) { return win32test::Click(GetDlgItem(window, id)); }

// Client coordinates let a test compare positions taken before and after the window was resized or
// maximised.
RECT PortInfoHost::ClientRect(int id) const {
    RECT rect{};
    GetWindowRect(GetDlgItem(window, id), &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(window, &corners[0]);
    ScreenToClient(window, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

std::vector<std::string> PortInfoHost::Lines() const {
    return win32test::Items(GetDlgItem(window, 1030));
}

// A value line is TAB, label, TAB, value, TAB, object name.
std::string PortInfoHost::ListValue(const std::string& object) const {
    for (const std::string& line : Lines()) {
        std::vector<std::string> parts = Split(line, '\t');
        if (parts.size() == 4 && parts[3] == object) return parts[2];
    }
    return "(absent)";
}

std::vector<std::string> PortInfoHost::Requests(const std::string& kind) const {
    std::vector<std::string> lines;
    for (const agent::TranscriptEntry& entry : agent->transcript()) {
        std::string line = entry.toText();
        // The space after the kind is part of the match, so "GET" does not also pick up "GETNEXT"
        // lines.
        if (line.compare(0, kind.size() + 1, kind + " ") == 0) lines.push_back(line);
    }
    return lines;
}

std::vector<LPARAM> PortInfoHost::DataNotices() const {
    std::vector<LPARAM> statuses;
    CV_DATABLOCK* block = skmgmt::blockOfView(view);
    for (const skmgmt::Notice& notice : skmgmt::notices())
        if (notice.block == block && notice.message == VWM_DATACHANGED) statuses.push_back(notice.lParam);
    return statuses;
}

HCV_CONTAINER PortInfoHost::Store() const {
    CV_DATABLOCK* block = skmgmt::blockOfView(view);
    if (!block || !block->curRecord) return NULL;
    HCV_CONTAINER handle;
    // The handle lies at byte 540 of the record, which is not a multiple of eight, so it is copied
    // out rather than read through a pointer. No hold is taken on the container.
    memcpy(&handle, static_cast<const BYTE*>(block->curRecord) + 540, sizeof handle);
    return handle;
}

bool PortInfoHost::StoreHas(const std::string& name) const {
    CV_ELEMENT element{};
    return panelGetElement(Store(), name.c_str(), &element) == PANEL_OK && element.value;
}

// The odd return value marks a missing, empty or differently typed element, so a test that expects
// 0 also proves that the element exists.
uint32_t PortInfoHost::StoreUInt(const std::string& name) const {
    CV_ELEMENT element{};
    if (panelGetElement(Store(), name.c_str(), &element) != PANEL_OK || !element.value || element.type != CVT_UINT32)
        return 0xDEADBEEF;
    uint32_t value;
    memcpy(&value, element.value, sizeof value);
    return value;
}

std::string PortInfoHost::StoreText(const std::string& name) const {
    CV_ELEMENT element{};
    if (panelGetElement(Store(), name.c_str(), &element) != PANEL_OK || !element.value) return "(none)";
    return static_cast<const char*>(element.value);
}

} // namespace portinfotest
