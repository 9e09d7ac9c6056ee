#include <stellwark/ChassisFile.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include <toml.hpp>

#include <agent/agent.h>

namespace stellwark {
namespace {

constexpr uint32_t kStack = 7;
constexpr uint32_t kSingle = 3;
constexpr size_t kMaxName = 80;   // the slot record's module name holds 81 bytes
constexpr size_t kMaxDetail = 80;
constexpr int kMaxSlots = 128;

// A line of 0 or less means the problem belongs to the whole file, and the message carries the
// path alone. Callers rely on this not returning: they go on to use the value they have just
// checked.
[[noreturn]] void fail(const std::string& path, int line, const std::string& what) {
    if (line > 0) throw ChassisFileError(path + ":" + std::to_string(line) + ": " + what);
    throw ChassisFileError(path + ": " + what);
}

int lineOf(const toml::value& v) { return int(v.location().line()); }

// One table's keys, checked against what the table may hold so that a misspelt key is an error
// rather than a silent default.
void checkKeys(const std::string& path, const toml::value& table, const std::set<std::string>& allowed) {
    for (const auto& [key, value] : table.as_table()) {
        if (!allowed.count(key)) fail(path, lineOf(value), "unknown key \"" + key + "\"");
    }
}

// Both bounds are accepted. The check is made on the 64-bit value, before callers narrow it, so
// 4294967297 is refused rather than cut down to 1 by a cast to uint32_t.
int64_t integer(const std::string& path, const toml::value& v, const char* key, int64_t lo, int64_t hi) {
    if (!v.is_integer()) fail(path, lineOf(v), std::string(key) + " must be an integer");
    int64_t n = v.as_integer();
    if (n < lo || n > hi) {
        fail(path, lineOf(v), std::string(key) + " must lie in " + std::to_string(lo) + " to " + std::to_string(hi));
    }
    return n;
}

// The limit counts bytes, not letters, so a UTF-8 name with accents reaches it sooner.
std::string text(const std::string& path, const toml::value& v, const char* key, size_t maxLength) {
    if (!v.is_string()) fail(path, lineOf(v), std::string(key) + " must be a string");
    std::string s = v.as_string();
    if (s.size() > maxLength) {
        fail(path, lineOf(v), std::string(key) + " is longer than " + std::to_string(maxLength) + " characters");
    }
    return s;
}

void parseAddress(const std::string& path, const std::string& s, int line, uint8_t out[4]) {
    unsigned a[4];
    char tail;
    if (std::sscanf(s.c_str(), "%3u.%3u.%3u.%3u%c", &a[0], &a[1], &a[2], &a[3], &tail) != 4 ||
        std::count(s.begin(), s.end(), '.') != 3) {
        fail(path, line, "agent \"" + s + "\" is not an IPv4 address");
    }
    for (int i = 0; i < 4; ++i) {
        if (a[i] > 255) fail(path, line, "agent \"" + s + "\" is not an IPv4 address");
        out[i] = uint8_t(a[i]);
    }
}

uint32_t chassisType(const std::string& path, const toml::value& v) {
    if (v.is_string()) {
        if (v.as_string() == "stack") return kStack;
        if (v.as_string() == "single") return kSingle;
        fail(path, lineOf(v), "chassis type must be \"stack\" or \"single\"");
    }
    int64_t n = integer(path, v, "chassis type", 0, 0xFFFF);
    if (n != kStack && n != kSingle) fail(path, lineOf(v), "chassis type must be 7 (stack) or 3 (single)");
    return uint32_t(n);
}

// ---- The transport keys of a slot: transport, agent "HOST[:PORT]", community_file, timeout_ms, retries,
// allow_remote.
const std::set<std::string> kTransportKeys = {"transport", "community_file", "timeout_ms", "retries", "allow_remote"};

std::string readCommunityFile(const std::string& path, const toml::value& v, const std::filesystem::path& folder) {
    std::filesystem::path p = text(path, v, "community_file", 4096);
    if (p.is_relative()) p = folder / p;
    std::FILE* f = std::fopen(p.string().c_str(), "rb");
    if (!f) fail(path, lineOf(v), "community file \"" + p.string() + "\" cannot be read");
    char buf[258];
    size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    std::string c(buf, n);
    c = c.substr(0, c.find_first_of("\r\n"));
    // Only the length is ever named, never the text.
    if (c.empty() || c.size() > 255) fail(path, lineOf(v), "community file \"" + p.string() + "\" must hold 1 to 255 characters on its first line");
    return c;
}

void parseTransport(const std::string& path, const std::filesystem::path& folder, const toml::value& t, SlotConfig& s) {
    const auto& table = t.as_table();
    if (table.count("transport")) {
        const toml::value& v = table.at("transport");
        std::string kind = text(path, v, "transport", 16);
        if (kind == "snmp") s.transport = SlotConfig::Transport::Snmp;
        else if (kind != "simulated") fail(path, lineOf(v), "transport must be \"simulated\" or \"snmp\"");
    }
    bool snmp = s.transport == SlotConfig::Transport::Snmp;
    for (const char* key : {"timeout_ms", "retries", "allow_remote"})
        if (table.count(key) && !snmp) fail(path, lineOf(table.at(key)), std::string(key) + " needs transport = \"snmp\"");
    if (table.count("timeout_ms")) s.timeoutMs = uint32_t(integer(path, table.at("timeout_ms"), "timeout_ms", 1, 60000));
    if (table.count("retries")) s.retries = uint32_t(integer(path, table.at("retries"), "retries", 0, 20));
    if (table.count("allow_remote")) {
        const toml::value& v = table.at("allow_remote");
        if (!v.is_boolean()) fail(path, lineOf(v), "allow_remote must be true or false");
        s.allowRemote = v.as_boolean();
    }
    if (table.count("community") == table.count("community_file"))
        fail(path, s.line, "a slot gives exactly one of \"community\" and \"community_file\"");
    if (table.count("community_file")) s.community = readCommunityFile(path, table.at("community_file"), folder);
    if (snmp) {
        for (const char* key : {"agent_data", "agent_down", "agent_community", "reject_set"})
            if (table.count(key)) fail(path, lineOf(table.at(key)), std::string(key) + " is for the simulated agent");
        const toml::value& v = table.at("agent");
        std::string a = text(path, v, "agent", 64);
        size_t colon = a.find(':');
        std::string host = a.substr(0, colon);
        if (colon != std::string::npos) {
            std::string port = a.substr(colon + 1);
            if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
                std::stoul(port) < 1 || std::stoul(port) > 65535)
                fail(path, lineOf(v), "agent \"" + a + "\" has no port 1 to 65535 after the colon");
            s.agentPort = uint16_t(std::stoul(port));
        }
        if (host == "localhost") host = "127.0.0.1";
        parseAddress(path, host.size() > 15 ? a : host, lineOf(v), s.agentAddress);
        if (s.agentAddress[0] != 127 && !s.allowRemote)
            fail(path, lineOf(v), "agent \"" + a + "\" is not on loopback (127.0.0.0/8); allow_remote = true lets the host send to it");
    } else {
        parseAddress(path, text(path, table.at("agent"), "agent", 15), lineOf(table.at("agent")), s.agentAddress);
    }
}

bool boolean(const std::string& path, const toml::value& v, const char* key) {
    if (!v.is_boolean()) fail(path, lineOf(v), std::string(key) + " must be true or false");
    return v.as_boolean();
}

std::vector<std::string> texts(const std::string& path, const toml::value& v, const char* key, size_t maxLength) {
    if (!v.is_array()) fail(path, lineOf(v), std::string(key) + " must be an array of strings");
    std::vector<std::string> out;
    for (const toml::value& e : v.as_array()) out.push_back(text(path, e, key, maxLength));
    return out;
}

// The keys of how a slot's agent behaves and of the slot record's own byte.
void parseAgentBehaviour(const std::string& path, const toml::table& table, SlotConfig& s) {
    if (table.count("agent_down")) s.agentDown = boolean(path, table.at("agent_down"), "agent_down");
    if (table.count("agent_community")) {
        s.agentCommunity = text(path, table.at("agent_community"), "agent_community", 255);
        if (s.agentCommunity.empty()) fail(path, lineOf(table.at("agent_community")), "agent_community is empty");
    }
    if (table.count("reject_set")) {
        const toml::value& list = table.at("reject_set");
        std::vector<std::string> entries = texts(path, list, "reject_set", 255);
        for (size_t i = 0; i < entries.size(); ++i) {
            try {
                s.rejectSets.push_back(parseRejectedSet(entries[i]));
            } catch (const std::invalid_argument& e) {
                fail(path, lineOf(list.as_array()[i]), std::string("reject_set: ") + e.what());
            }
        }
    }
    if (table.count("flag")) s.flag = uint8_t(integer(path, table.at("flag"), "flag", 0, 255));
}

SlotConfig parseSlot(const std::string& path, const std::filesystem::path& folder, const toml::value& t) {
    if (!t.is_table()) fail(path, lineOf(t), "each [[slot]] must be a table");
    std::set<std::string> keys = {"slot", "module_type", "sub_type", "variant", "panel_type", "name", "detail", "agent",
                                  "community", "agent_data", "views", "agent_down", "agent_community", "reject_set",
                                  "flag"};
    keys.insert(kTransportKeys.begin(), kTransportKeys.end());
    checkKeys(path, t, keys);
    SlotConfig s;
    s.line = lineOf(t);
    const auto& table = t.as_table();
    auto need = [&](const char* key) -> const toml::value& {
        auto it = table.find(key);
        if (it == table.end()) fail(path, s.line, std::string("slot table lacks \"") + key + "\"");
        return it->second;
    };
    s.slot = int(integer(path, need("slot"), "slot", 1, kMaxSlots));
    s.moduleType = uint32_t(integer(path, need("module_type"), "module_type", 0, 0xFFFF));
    s.subType = s.moduleType;
    if (table.count("sub_type")) s.subType = uint32_t(integer(path, table.at("sub_type"), "sub_type", 0, 0xFFFF));
    if (table.count("variant")) s.variant = int(integer(path, table.at("variant"), "variant", 0, 1));
    s.panelType = defaultPanelType(s.moduleType);
    if (table.count("panel_type")) {
        s.panelType = uint32_t(integer(path, table.at("panel_type"), "panel_type", 0, 0xFFFF));
    }
    s.name = text(path, need("name"), "name", kMaxName);
    if (table.count("detail")) s.detail = text(path, table.at("detail"), "detail", kMaxDetail);
    need("agent");
    if (table.count("community")) s.community = text(path, table.at("community"), "community", 255);
    parseTransport(path, folder, t, s);
    if (table.count("agent_data")) {
        const toml::value& files = table.at("agent_data");
        if (!files.is_array()) fail(path, lineOf(files), "agent_data must be an array of file names");
        for (const toml::value& f : files.as_array()) {
            std::filesystem::path p = text(path, f, "agent_data entry", 4096);
            if (p.is_relative()) p = folder / p;
            std::error_code unreadable; // a name too long for the system is a file that does not exist
            if (!std::filesystem::is_regular_file(p, unreadable)) {
                fail(path, lineOf(f), "agent data file \"" + p.string() + "\" does not exist");
            }
            s.agentData.push_back(p.lexically_normal().string());
        }
    }
    if (table.count("views")) {
        const toml::value& views = table.at("views");
        if (!views.is_array()) fail(path, lineOf(views), "views must be an array of view names");
        for (const toml::value& v : views.as_array()) s.views.push_back(text(path, v, "views entry", 255));
    }
    parseAgentBehaviour(path, table, s);
    return s;
}

} // namespace

RejectedSet parseRejectedSet(const std::string& text) {
    RejectedSet r;
    std::istringstream in(text);
    std::string name, error, more;
    in >> name >> error >> more;
    if (name.empty() || !more.empty()) throw std::invalid_argument("expected \"OBJECT[.INSTANCE] [ERROR]\"");
    size_t dot = name.find('.');
    r.object = name.substr(0, dot);
    if (r.object.empty() || !std::isalpha(static_cast<unsigned char>(r.object[0])))
        throw std::invalid_argument("\"" + name + "\" names no object");
    if (dot != std::string::npos) {
        try {
            r.instance = agent::oidFromText(name.substr(dot + 1));
        } catch (const std::invalid_argument&) {
            throw std::invalid_argument("bad instance in \"" + name + "\"");
        }
        if (r.instance.empty()) throw std::invalid_argument("bad instance in \"" + name + "\"");
    }
    if (!error.empty()) {
        std::optional<uint32_t> code = agent::errorCode(error);
        if (!code || *code == agent::NoError) throw std::invalid_argument("\"" + error + "\" is no SNMP error");
        r.error = *code;
    }
    return r;
}

const SlotConfig* ChassisConfig::firstRealAgent() const {
    for (const SlotConfig& s : slots)
        if (s.transport != SlotConfig::Transport::Simulated) return &s;
    return nullptr;
}

uint32_t defaultPanelType(uint32_t moduleType) {
    // portconsole registers the DErovaza models as 220 to 225 and 228 (the 740FEMX) and describes them as
    // module types 200 to 205 and 208: the registered type is the module type plus 20.
    switch (moduleType) {
    case 200: case 201: case 202: case 203: case 204: case 205: case 208:
        return moduleType + 20;
    default:
        return 0;
    }
}

ChassisConfig loadChassisFile(const std::string& path) {
    std::error_code unreadable;
    if (!std::filesystem::is_regular_file(path, unreadable)) fail(path, 0, "no such chassis file");
    toml::value root;
    try {
        root = toml::parse(path);
    } catch (const toml::syntax_error& e) {
        // toml11's first line says what is wrong; the location says where.
        std::string what = e.what();
        what = what.substr(0, what.find('\n'));
        if (what.rfind("[error] ", 0) == 0) what.erase(0, 8);
        fail(path, int(e.location().line()), what);
    } catch (const std::exception& e) {
        throw ChassisFileError(path + ": " + e.what());
    }
    ChassisConfig cfg;
    cfg.path = path;
    checkKeys(path, root, {"chassis", "slot"});
    const auto& top = root.as_table();
    auto chassis = top.find("chassis");
    if (chassis == top.end() || !chassis->second.is_table()) fail(path, 0, "the file has no [chassis] table");
    checkKeys(path, chassis->second, {"type", "name", "attribute", "part_rows", "facilities", "mibs"});
    const auto& ct = chassis->second.as_table();
    if (!ct.count("type")) fail(path, lineOf(chassis->second), "[chassis] lacks \"type\"");
    cfg.type = chassisType(path, ct.at("type"));
    if (ct.count("name")) cfg.name = text(path, ct.at("name"), "name", 255);
    if (ct.count("attribute")) cfg.attribute = uint32_t(integer(path, ct.at("attribute"), "attribute", 0, 0xFFFFFFFFll));
    if (ct.count("mibs")) {
        const toml::value& dirs = ct.at("mibs");
        if (!dirs.is_array()) fail(path, lineOf(dirs), "mibs must be an array of directory names");
        std::filesystem::path base = std::filesystem::path(path).parent_path();
        for (const toml::value& d : dirs.as_array()) {
            std::filesystem::path p = text(path, d, "mibs entry", 4096);
            if (p.is_relative()) p = base / p;
            if (!std::filesystem::is_directory(p)) fail(path, lineOf(d), "MIB directory \"" + p.string() + "\" does not exist");
            cfg.mibDirs.push_back(p.lexically_normal().string());
        }
    }
    if (ct.count("part_rows")) cfg.partRows = uint32_t(integer(path, ct.at("part_rows"), "part_rows", 0, 0xFFFF));
    if (ct.count("facilities")) {
        cfg.facilities = texts(path, ct.at("facilities"), "facilities", 255);
        for (const std::string& f : cfg.facilities)
            if (f.empty()) fail(path, lineOf(ct.at("facilities")), "a facility has no name");
    }

    auto slots = top.find("slot");
    if (slots == top.end()) fail(path, 0, "the file has no [[slot]] tables");
    if (!slots->second.is_array()) fail(path, lineOf(slots->second), "slot must be an array of tables ([[slot]])");
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::set<int> seen;
    std::map<uint64_t, int> agents; // address (and port) -> the slot whose agent it is
    for (const toml::value& t : slots->second.as_array()) {
        SlotConfig s = parseSlot(path, folder, t);
        if (!seen.insert(s.slot).second) fail(path, s.line, "slot " + std::to_string(s.slot) + " is given twice");
        // The host has one simulated agent per address: a second slot at the same address would replace the
        // first one's agent, and the first slot's requests would go unanswered.
        // (SNMP agents are told apart by their port as well.)
        const uint8_t* a = s.agentAddress;
        uint64_t key = uint64_t(uint32_t(a[0]) << 24 | uint32_t(a[1]) << 16 | uint32_t(a[2]) << 8 | a[3]);
        if (s.transport == SlotConfig::Transport::Snmp) key |= uint64_t(s.agentPort + 1) << 32;
        auto other = agents.emplace(key, s.slot);
        if (!other.second) {
            std::string where = std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." +
                                std::to_string(a[3]);
            if (s.transport == SlotConfig::Transport::Snmp) where += ":" + std::to_string(s.agentPort);
            fail(path, s.line, "agent " + where + " is slot " + std::to_string(other.first->second) + "'s already");
        }
        cfg.slots.push_back(std::move(s));
    }
    if (cfg.type == kSingle && cfg.slots.size() != 1) {
        fail(path, lineOf(slots->second), "a single chassis holds exactly one slot");
    }
    std::sort(cfg.slots.begin(), cfg.slots.end(), [](const SlotConfig& a, const SlotConfig& b) { return a.slot < b.slot; });
    if (cfg.type == kStack) {
        // A stack's units are numbered 1 to the unit count without gaps.
        for (size_t i = 0; i < cfg.slots.size(); ++i) {
            if (cfg.slots[i].slot != int(i + 1)) {
                fail(path, cfg.slots[i].line, "stack units must be numbered 1 to " + std::to_string(cfg.slots.size()) +
                                                  " without gaps");
            }
        }
    }
    return cfg;
}

} // namespace stellwark
