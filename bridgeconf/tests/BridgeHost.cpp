/*
 * Plays both sides around the plug-in under test: a simulated agent whose table text is generated
 * from a Bridge description, and a host that loads the plug-in library, opens its view and reads
 * back what it shows. SetUp and StartAgent prepare the two sides, Open then fills the view, window
 * and grid handles, and the cell, toolbar and control helpers work through those handles until
 * Close clears them. Edits travel from the window through the plug-in to the agent, whose
 * transcript Requests filters. TearDown undoes SetUp and checks that closed views left nothing
 * behind.
 */
#include "BridgeHost.h"

#include <stdlib.h>

#include <deque>
#include <sstream>

#include <win32_test.h>

#include <ptgrid/helpers.h>
#include <skmgmt/host.h>

namespace bridgetest {

namespace {

const uint8_t kAgentAddress[4] = {10, 40, 0, 2};
const char kCommunity[] = "s3cret-community";

// Splits at each dash and reads every group as hexadecimal: "00-00-0c" gives {0, 0, 12}. Nothing
// is validated; a group that is no hex number counts as 0, and an empty address gives no bytes.
std::vector<int> AddressBytes(const std::string& address) {
    std::vector<int> bytes;
    std::istringstream in(address);
    std::string group;
    while (std::getline(in, group, '-')) bytes.push_back(int(strtol(group.c_str(), NULL, 16)));
    return bytes;
}

std::string HexString(const std::string& address) {
    std::string out;
    for (int byte : AddressBytes(address)) {
        // Exactly two digits, the space and the terminator, so a byte up to FF fits. The space
        // after the last byte stays in the result.
        char text[4];
        snprintf(text, sizeof text, "%02X ", byte);
        out += text;
    }
    return out;
}

// The answer a box's default button gives.
int DefaultAnswer(UINT type) {
    // The mask drops the icon and default-button flags, so a yes/no box with an icon still matches
    // MB_YESNO.
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
    }
}

// What a view makes and must delete again; the host's colour brush lives as long as the host.
int ViewDrawingObjects() {
    return win32test::GdiObjectCount(OBJ_FONT) + win32test::GdiObjectCount(OBJ_BITMAP) +
           win32test::GdiObjectCount(OBJ_DC) + win32test::GdiObjectCount(OBJ_MEMDC);
}

} // namespace

std::string BinDir() {
    // Without the variable, the plug-in is looked for in the current directory.
    const char* dir = getenv("SK_BIN_DIR");
    return dir ? dir : ".";
}

std::string Octets(size_t count) {
    std::string text = "Hex-STRING:";
    for (size_t i = 0; i < count; ++i) text += " 5A";
    return text;
}

// Decimal form for object instances: "01-80-c2-00-00-10" becomes "1.128.194.0.0.16". The caller
// appends the further ".0" where a table's index has one.
std::string AddressIndex(const std::string& address) {
    std::string out;
    for (int byte : AddressBytes(address)) out += (out.empty() ? "" : ".") + std::to_string(byte);
    return out;
}

std::string Bridge::Text() const {
    std::ostringstream out;
    out << "sysDescr.0 = STRING: DErovaza 740EA, HW=B01, SW=V3.0\n"
        << "sysName.0 = STRING: \"test-bridge\"\n"
        << "dot1dBaseNumPorts.0 = INTEGER: " << ports << "\n"
        << "ebrCurrNVForwardingDBEntries.0 = INTEGER: " << (current < 0 ? long(filters.size()) : current) << "\n"
        << "ebrMaxNVForwardingDBEntries.0 = INTEGER: " << maximum << "\n"
        << "ebrRateLimitSwitch.0 = INTEGER: " << rateLimitSwitch << "\n"
        << "ebrRateLimit.0 = INTEGER: " << rateLimit << "\n"
        << "ebrRemoveMgmtAddress.0 = INTEGER: 1\n";
    // Ports count from 1 and modes from 0; a port beyond the end of modes gets 2. With 4 ports,
    // one extra row and modes {1}, row 1 holds 1 and rows 2 to 5 hold 2.
    for (int p = 1; p <= ports + extraModeRows; ++p)
        out << "ebrMultiSwManualFilter." << p << " = INTEGER: " << (size_t(p) <= modes.size() ? modes[p - 1] : 2)
            << "\n";
    for (const Filter& f : filters) {
        std::string index = AddressIndex(f.address) + ".0";
        // A non-empty value replaces only the column's content; the index still comes from
        // address, so the two can differ.
        out << "ebrMultiPortAddress." << index << " = Hex-STRING: " << HexString(f.value.empty() ? f.address : f.value)
            << "\n"
            << "ebrMultiPortAllowedToGoTo." << index << " = Hex-STRING: " << f.mask << "\n"
            << "ebrMultiPortStatus." << index << " = INTEGER: " << f.status << "\n";
        // Port 0 means the address was not learned and writes no rows. This table's index is the
        // address alone, without the ".0".
        if (f.learnedPort) {
            out << "dot1dTpFdbAddress." << AddressIndex(f.address) << " = Hex-STRING: " << HexString(f.address) << "\n"
                << "dot1dTpFdbPort." << AddressIndex(f.address) << " = INTEGER: " << f.learnedPort << "\n";
        }
    }
    // A column without rows has no line that shows its type, so it is declared here.
    if (ports + extraModeRows <= 0) out << "@type ebrMultiSwManualFilter INTEGER\n";
    if (filters.empty())
        out << "@type ebrMultiPortAddress Hex-STRING\n"
            << "@type ebrMultiPortAllowedToGoTo Hex-STRING\n"
            << "@type ebrMultiPortStatus INTEGER\n";
    // These rules give sets their effect: a set at a new index creates an entry, status 6 deletes
    // one, and 2 in ebrRemoveMgmtAddress empties the table.
    out << "@writable ebrMultiSwManualFilter ebrMultiPortStatus ebrMultiPortAllowedToGoTo ebrRemoveMgmtAddress\n"
        << "@table ebrMultiPortTable ebrMultiPortAddress ebrMultiPortAllowedToGoTo ebrMultiPortStatus\n"
        << "@create ebrMultiPortTable\n"
        << "@index ebrMultiPortAddress 0 6\n"
        << "@delete ebrMultiPortStatus = 6\n"
        << "@purge ebrRemoveMgmtAddress = 2 ebrMultiPortTable\n";
    return out.str();
}

void BridgeHost::SetUp() {
    skmgmt::reset();
    skgui::resetForTests();
    win32test::Reset();

    // The database keeps a plain pointer to the chassis, which the fixture owns; both must outlive
    // the views that use them.
    chassis = std::make_unique<CV_CHASSIS>();
    chassis->type = CV_CHASSIS_SINGLE;
    chassis->unitCount = 1;
    database.chassis = chassis.get();
    skmgmt::setDatabase(&database);
    skgui::setDatabase(&database);
    owner = CreateWindowExA(0, "Static", "host", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    skgui::setOwnerWindow(owner);

    std::string path = BinDir() + "/bridgeconf.so";
    module = LoadLibraryA(path.c_str());
    // A failed assertion leaves SetUp at once, but TearDown still runs, hence its null checks.
    ASSERT_NE(module, nullptr) << path;
    initialize = reinterpret_cast<CV_DLLINITIALIZEPROC>(
        reinterpret_cast<void*>(GetProcAddress(module, CV_EXPORT_DLLINITIALIZE)));
    terminate =
        reinterpret_cast<CV_DLLTERMINATEPROC>(reinterpret_cast<void*>(GetProcAddress(module, CV_EXPORT_DLLTERMINATE)));
    message = reinterpret_cast<CV_DLLMESSAGEPROC>(reinterpret_cast<void*>(GetProcAddress(module, CV_EXPORT_DLLMESSAGE)));
    ASSERT_TRUE(initialize && terminate && message);
    plugin = skgui::registerPlugin("bridgeconf", module, &ctx, message);
    ASSERT_TRUE(initialize(&ctx));
    // The baseline is taken after the plug-in's start, so drawing objects that exist by then are
    // not blamed on a view.
    gdiObjects = ViewDrawingObjects();
}

void BridgeHost::TearDown() {
    // Views go first so that the counts below see only leftovers. The library is freed last of the
    // plug-in's steps, since terminate points into it.
    Close();
    EXPECT_EQ(ViewDrawingObjects(), gdiObjects) << "a closed view left fonts, bitmaps or device contexts";
    // Null when a test has already unregistered the plug-in itself.
    if (plugin) skgui::unregisterPlugin(plugin);
    if (terminate) terminate(&ctx);
    EXPECT_EQ(skmgmt::liveBlockCount(), 0u) << "a closed view left its block";
    if (module) FreeLibrary(module);
    win32test::Reset();
    skgui::resetForTests();
    skmgmt::reset();
}

void BridgeHost::StartAgent(const Bridge& bridge) {
    // The member shares ownership with the host side, so a test can refuse sets or read values
    // while the view talks to the same agent. The address and community must match in both calls
    // below.
    agent = std::make_shared<agent::Agent>("slot 2", kCommunity);
    agent->loadText(bridge.Text());
    skmgmt::configureSlot(kSlot, kAgentAddress, kCommunity);
    skmgmt::attachAgent(kAgentAddress, agent);
}

HWND BridgeHost::Open() {
    skgui::OpenResult result = skgui::openView(plugin, 200, kSlot, 0);
    // On failure the handles keep their former values.
    if (result.status != skgui::OpenStatus::Opened) return NULL;
    view = result.view;
    window = skgui::viewInfo(view).window;
    grid = GetDlgItem(window, 1025);
    return window;
}

void BridgeHost::Close() {
    skgui::closeAllViews();
    view = nullptr;
    window = grid = nullptr;
}

std::string BridgeHost::ControlText(int id) const { return win32test::Text(Control(id)); }
bool BridgeHost::Enabled(int id) const { return win32test::IsEnabled(Control(id)); }
HWND BridgeHost::Toolbar() const { return Control(159); }

bool BridgeHost::ToolbarEnabled(int command) const {
    return SendMessageA(Toolbar(), TB_ISBUTTONENABLED, WPARAM(command), 0) != 0;
}

bool BridgeHost::ClickToolbar(int command) { return win32test::ClickToolbarButton(Toolbar(), command); }

// The grid answers list box messages. The count includes row 0, which holds the port modes, so two
// filters give 3.
int BridgeHost::Rows() const { return int(SendMessageA(grid, LB_GETCOUNT, 0, 0)); }
const PT_ROW* BridgeHost::Row(int row) const { return ptGetRow(grid, row); }

std::string BridgeHost::CellText(int row, int column) const {
    const char* text = ptCellText(Row(row), column);
    // A cell without text and one with empty text look the same to the caller.
    return text ? text : "";
}

int BridgeHost::CellKind(int row, int column) const { return ptCellKind(Row(row), column); }
int BridgeHost::CellState(int row, int column) const { return ptCellState(Row(row), column); }

std::vector<std::string> BridgeHost::Requests(const std::string& kind) const {
    std::vector<std::string> lines;
    if (!agent) return lines;
    for (const agent::TranscriptEntry& entry : agent->transcript()) {
        std::string line = entry.toText();
        // The space is part of the match, so kind must be the whole first word of the line.
        if (line.compare(0, kind.size() + 1, kind + " ") == 0) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> BridgeHost::BoxTexts() const {
    std::vector<std::string> texts;
    for (const win32test::MessageBoxRecord& box : win32test::MessageBoxes()) texts.push_back(box.text);
    return texts;
}

void BridgeHost::Answer(std::vector<int> answers) {
    // The hook outlives this call, so it shares ownership of the queue. Answers are used up in
    // order, then the defaults apply: after Answer({IDNO}), a second yes/no box gets IDYES.
    auto queue = std::make_shared<std::deque<int>>(answers.begin(), answers.end());
    win32test::SetMessageBoxHook([queue](const win32test::MessageBoxRecord& box) {
        if (queue->empty()) return DefaultAnswer(box.type);
        int answer = queue->front();
        queue->pop_front();
        return answer;
    });
}

HCV_CONTAINER BridgeHost::Store() const {
    CV_DATABLOCK* block = skmgmt::blockOfView(view);
    if (!block || !block->curRecord) return NULL;
    HCV_CONTAINER handle;
    // Copied bytewise, so the handle needs no alignment within the record. The offset must follow
    // the plug-in's record layout.
    memcpy(&handle, static_cast<const BYTE*>(block->curRecord) + 428, sizeof handle);
    return handle;
}

} // namespace bridgetest
