/*
 * Turns a ProtocolBridge description into the text a simulated agent loads, puts that agent behind
 * the test slot, and opens and reads the Protocol Filters view there. A test starts an agent first
 * and then calls OpenProtocols, which fills in the grid handles that Rows, Text, State and Kind
 * are given. The agent stays in a member, so a test can make it refuse a SET or read its values
 * after Apply.
 */
#include "ProtocolHost.h"

#include <stdlib.h>

#include <sstream>

#include <win32_test.h>

#include <ptgrid/helpers.h>
#include <skmgmt/host.h>

namespace bridgetest {

namespace {

// Both start methods use this address for the slot and for the attached agent, and one community
// for both, so the two sides match.
const uint8_t kAgentAddress[4] = {10, 40, 0, 2};
const char kCommunity[] = "s3cret-community";

struct TableInfo {
    const char* table;
    const char* value;
    const char* mask;
    const char* status;
    int octets;
};
// Indexed by ProtoFilter::kind, which must be 1 to 3. The empty first element only fills place 0,
// and its null names must not be written out.
const TableInfo kTables[4] = {
    {},
    {"ebrMultiEnetTable", "ebrMultiEnetProtoType", "ebrMultiEnetAllowedToGoTo", "ebrMultiEnetStatus", 2},
    {"ebrMultiSapTable", "ebrMultiSapValue", "ebrMultiSapAllowedToGoTo", "ebrMultiSapStatus", 1},
    {"ebrMultiSnapTable", "ebrMultiSnapValue", "ebrMultiSnapAllowedToGoTo", "ebrMultiSnapStatus", 5},
};
// In the order of ProtocolBridge::defaults and counted from 0, so Ethernet is 0 here but 1 in
// kTables.
const char* const kDefaultObjects[3] = {"ebrMultiSwProtoEnetOther", "ebrMultiSwProtoSapOther",
                                        "ebrMultiSwProtoSnapOther"};

// Reads each group between hyphens as hexadecimal: "81-4C" gives 129 and 76. An empty value gives
// no bytes.
std::vector<int> ValueBytes(const std::string& value) {
    std::vector<int> bytes;
    std::istringstream in(value);
    std::string group;
    while (std::getline(in, group, '-')) bytes.push_back(int(strtol(group.c_str(), NULL, 16)));
    return bytes;
}

} // namespace

std::string ValueIndex(const std::string& value) {
    std::string out;
    for (int byte : ValueBytes(value)) out += (out.empty() ? "" : ".") + std::to_string(byte);
    return out;
}

std::string ProtocolBridge::Text() const {
    std::ostringstream out;
    out << "sysDescr.0 = STRING: DErovaza 740EA, HW=B01, SW=V3.0\n"
        << "sysName.0 = STRING: \"test-bridge\"\n"
        << "dot1dBaseNumPorts.0 = INTEGER: " << ports << "\n"
        << "ebrCurrNVProtocolDBEntries.0 = INTEGER: " << (current < 0 ? long(filters.size()) : current) << "\n"
        << "ebrMaxNVProtocolDBEntries.0 = INTEGER: " << maximum << "\n"
        << "ebrRateLimitSwitch.0 = INTEGER: " << rateLimitSwitch << "\n"
        << "ebrRateLimit.0 = INTEGER: " << rateLimit << "\n"
        << "ebrRemoveMgmtProto.0 = INTEGER: 1\n";
    // Ports count from 1, the vector from 0. With ports = 4 and defaults[0] = {2}, port 1 gets 2
    // and ports 2 to 4 get 1.
    for (int k = 0; k < 3; ++k)
        for (int p = 1; p <= ports; ++p)
            out << kDefaultObjects[k] << "." << p
                << " = INTEGER: " << (size_t(p) <= defaults[k].size() ? defaults[k][p - 1] : 1) << "\n";
    bool used[4] = {false, false, false, false};
    for (const ProtoFilter& f : filters) {
        const TableInfo& t = kTables[f.kind];
        // The instance ends in an extra 0: "08-06" becomes 8.6.0, the form the tests expect in SET
        // lines.
        std::string index = ValueIndex(f.value) + ".0";
        std::string hex;
        for (int byte : ValueBytes(f.value)) {
            // Two digits, the blank and the terminator fill this exactly.
            char text[4];
            snprintf(text, sizeof text, "%02X ", byte);
            hex += text;
        }
        out << t.value << "." << index << " = Hex-STRING: " << hex << "\n"
            << t.mask << "." << index << " = Hex-STRING: " << f.mask << "\n"
            << t.status << "." << index << " = INTEGER: " << f.status << "\n";
        used[f.kind] = true;
    }
    // Without ports the loop above wrote no default values, so the types are declared here
    // instead.
    if (ports <= 0)
        for (const char* object : kDefaultObjects) out << "@type " << object << " INTEGER\n";
    for (int k = 1; k <= 3; ++k) {
        const TableInfo& t = kTables[k];
        // A table without filters has no value lines either, so its three columns get their types
        // declared.
        if (!used[k])
            out << "@type " << t.value << " Hex-STRING\n@type " << t.mask << " Hex-STRING\n@type " << t.status
                << " INTEGER\n";
        // Written for all three tables, with rows or without, so that a test can also add a filter
        // to an empty one.
        out << "@writable " << t.mask << " " << t.status << "\n"
            << "@table " << t.table << " " << t.value << " " << t.mask << " " << t.status << "\n"
            << "@create " << t.table << "\n"
            << "@index " << t.value << " 0 " << t.octets << "\n"
            << "@delete " << t.status << " = 2\n";
    }
    out << "@writable ebrMultiSwProtoEnetOther ebrMultiSwProtoSapOther ebrMultiSwProtoSnapOther ebrRemoveMgmtProto\n"
        // The agent purges one table per object: the Ethernet-type table stands for all three.
        << "@purge ebrRemoveMgmtProto = 2 ebrMultiEnetTable\n";
    return out.str();
}

void ProtocolHost::StartAgent(const ProtocolBridge& bridge) {
    agent = std::make_shared<agent::Agent>("slot 2", kCommunity);
    agent->loadText(bridge.Text());
    skmgmt::configureSlot(kSlot, kAgentAddress, kCommunity);
    skmgmt::attachAgent(kAgentAddress, agent);
}

void ProtocolHost::StartAgentFromFiles(const std::vector<std::string>& sourcePaths) {
    const char* source = getenv("SK_SOURCE_DIR");
    agent = std::make_shared<agent::Agent>("slot 2", kCommunity);
    // Paths are taken below SK_SOURCE_DIR, or below the current directory when it is not set.
    for (const std::string& path : sourcePaths) agent->loadFile(std::string(source ? source : ".") + "/" + path);
    skmgmt::configureSlot(kSlot, kAgentAddress, kCommunity);
    skmgmt::attachAgent(kAgentAddress, agent);
}

HWND ProtocolHost::OpenProtocols() {
    skgui::OpenResult result = skgui::openView(plugin, 201, kSlot, 0);
    // On failure the view, window and grid members keep their earlier values, so check the result
    // before using them.
    if (result.status != skgui::OpenStatus::Opened) return NULL;
    view = result.view;
    window = skgui::viewInfo(view).window;
    list = GetDlgItem(window, kListGrid);
    defaults = GetDlgItem(window, kDefaultsGrid);
    return window;
}

int ProtocolHost::Rows(HWND grid) const { return int(SendMessageA(grid, LB_GETCOUNT, 0, 0)); }

std::string ProtocolHost::Text(HWND grid, int row, int column) const {
    const char* text = ptCellText(ptGetRow(grid, row), column);
    // A std::string must not be built from a null pointer, so a null cell text reads as empty.
    return text ? text : "";
}

int ProtocolHost::State(HWND grid, int row, int column) const { return ptCellState(ptGetRow(grid, row), column); }
int ProtocolHost::Kind(HWND grid, int row, int column) const { return ptCellKind(ptGetRow(grid, row), column); }

bool ProtocolHost::PressApply() { return win32test::Click(Control(CV_IDAPPLY)); }

} // namespace bridgetest
