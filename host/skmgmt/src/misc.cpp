// The host log and its sinks, text and address helpers, module-type registration, facilities, and the
// host-side configuration of slots and agents.
#include "state.h"

#include <skutil/host.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace skmgmt::detail {

uint32_t addressKey(const uint8_t address[4]) {
    return uint32_t(address[0]) << 24 | uint32_t(address[1]) << 16 | uint32_t(address[2]) << 8 | address[3];
}

void log(LogLevel level, const std::string& text) {
    State& s = state();
    // The line is stored before the sink is called, so a sink that reads the host log already
    // finds it there.
    s.log.push_back(LogLine{level, text});
    if (s.logSink) s.logSink(s.log.back());
}

// Formats in two passes: the first only measures, the second writes into a string of that size. A
// null format or a formatting error logs nothing.
void logv(LogLevel level, const char* format, va_list args) {
    if (!format) return;
    va_list copy;
    // A va_list can be walked only once, so the measuring pass uses a copy and leaves args for the
    // real pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) return;
    // One extra byte gives vsnprintf room for its closing NUL. The resize below drops it again, so
    // the logged text does not end in a NUL.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(n));
    log(level, text);
}

namespace {

// A null pointer yields an empty string, and at most max characters are read, so a text without a
// NUL cannot run the read past that bound.
std::string bounded(const char* text, size_t max) { return text ? std::string(text, strnlen(text, max)) : std::string(); }

bool allDigits(const std::string& s) {
    // Nine digits at most: stoul's unsigned long is 32 bits wide here.
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "area.node": KVLnet addresses have areas 1 to 63 and nodes 1 to 1023.
bool parseAreaNode(const std::string& text, uint32_t& area, uint32_t& node) {
    size_t dot = text.find('.');
    if (dot == std::string::npos) return false;
    // The split is at the first dot. In "1.2.3" the node part becomes "2.3", which allDigits then
    // refuses.
    std::string a = text.substr(0, dot), n = text.substr(dot + 1);
    if (!allDigits(a) || !allDigits(n)) return false;
    area = static_cast<uint32_t>(std::stoul(a));
    node = static_cast<uint32_t>(std::stoul(n));
    return area >= 1 && area <= 63 && node >= 1 && node <= 1023;
}

// The caller's buffer must hold CV_MACTEXT_SIZE characters; its size cannot be checked here.
void writeMac(char* out, const uint8_t mac[6]) {
    std::snprintf(out, CV_MACTEXT_SIZE, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4],
                  mac[5]);
}

bool parseIp(const std::string& text, uint32_t& key) {
    unsigned a, b, c, d;
    char extra;
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &extra) != 4 || a > 255 || b > 255 || c > 255 ||
        d > 255)
        return false;
    key = a << 24 | b << 16 | c << 8 | d;
    return true;
}

} // namespace

} // namespace skmgmt::detail

using namespace skmgmt::detail;

extern "C" {

CV_HOSTAPI void CV_CDECL mgmtLogError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(skmgmt::LogLevel::Error, format, args);
    va_end(args);
}

CV_HOSTAPI void CV_CDECL mgmtLogWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(skmgmt::LogLevel::Warning, format, args);
    va_end(args);
}

CV_HOSTAPI void CV_CDECL mgmtLogTrace(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(skmgmt::LogLevel::Trace, format, args);
    va_end(args);
}

CV_HOSTAPI void CV_CDECL mgmtPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(skmgmt::LogLevel::Print, format, args);
    va_end(args);
}

// Control characters become blanks, runs of blanks one blank, and the text loses its leading and trailing
// blanks.
CV_HOSTAPI char* CV_CDECL mgmtCleanString(char* text) {
    if (!text) return text;
    // The text is rewritten in place. The write index never passes the read index, because each
    // character read writes at most one. A tab, "a", two blanks, "b" and a newline come out as "a
    // b".
    size_t out = 0;
    bool blank = true; // drops leading blanks
    for (size_t in = 0; text[in]; ++in) {
        unsigned char c = static_cast<unsigned char>(text[in]);
        if (c < 0x20 || c == 0x7F || c == ' ') {
            if (!blank) text[out++] = ' ';
            blank = true;
        } else {
            text[out++] = static_cast<char>(c);
            blank = false;
        }
    }
    // Runs are already squeezed to one blank, so at most one trailing blank is left to drop.
    if (out && text[out - 1] == ' ') --out;
    text[out] = 0;
    return text;
}

// KVLnet node addresses map to MAC addresses AA-00-04-00 followed by area << 10 | node, low byte first.
CV_HOSTAPI int CV_CDECL mgmtKvlnetToMac(const char* name, const char* address, char* macOut) {
    if (!macOut) return CVS_BADKVLNETADDR;
    // The output is emptied before any lookup, so every later failure leaves an empty string and
    // not stale text.
    macOut[0] = 0;
    uint32_t area = 0, node = 0;
    // A name takes precedence: when one is given the address is not looked at, even if the name is
    // unknown.
    if (name) {
        auto it = state().kvlnetNames.find(bounded(name, 256));
        if (it == state().kvlnetNames.end()) return CVS_BADKVLNETADDR;
        area = it->second.first;
        node = it->second.second;
    } else if (!address || !parseAreaNode(bounded(address, 32), area, node)) {
        return CVS_BADKVLNETADDR;
    }
    // Area 1, node 1 gives 1 << 10 | 1 = 0x0401, written low byte first as aa:00:04:00:01:04. The
    // largest parsed address, 63.1023, gives 0xFFFF and just fills the two bytes.
    uint32_t word = area << 10 | node;
    const uint8_t mac[6] = {0xAA, 0x00, 0x04, 0x00, static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
    writeMac(macOut, mac);
    return CVS_OK;
}

// Turns a bare node number into "area.node" with the area set by setKvlnetArea. With area 5, "12"
// becomes "5.12". A null or non-numeric node fails and leaves the output empty.
CV_HOSTAPI int CV_CDECL mgmtKvlnetAreaNode(const char* nodeNumber, char* addressOut) {
    if (!addressOut) return CVS_BADKVLNETADDR;
    addressOut[0] = 0;
    std::string text = bounded(nodeNumber, 32);
    if (!allDigits(text)) return CVS_BADKVLNETADDR;
    unsigned long node = std::stoul(text);
    if (node < 1 || node > 1023) return CVS_BADKVLNETADDR;
    std::snprintf(addressOut, CV_AREANODE_SIZE, "%u.%lu", state().kvlnetArea, node);
    return CVS_OK;
}

// Resolves in two steps: name or dotted text to an address key, then the key to a MAC through the
// ARP table. A known host without an ARP entry therefore fails with the same code as an unknown
// one.
CV_HOSTAPI int CV_CDECL mgmtIpToMac(const char* name, const char* address, char* macOut) {
    if (!macOut) return CVS_BADIPADDR;
    macOut[0] = 0;
    uint32_t key = 0;
    if (name) {
        auto it = state().ipHosts.find(bounded(name, 256));
        if (it == state().ipHosts.end()) return CVS_BADIPADDR;
        key = it->second;
    } else if (!address || !parseIp(bounded(address, 32), key)) {
        return CVS_BADIPADDR;
    }
    auto mac = state().arp.find(key);
    if (mac == state().arp.end()) return CVS_BADIPADDR;
    writeMac(macOut, mac->second.data());
    return CVS_OK;
}

CV_HOSTAPI void CV_STDCALL mgmtRegisterModuleType(uint32_t typeId, const char* mibName, const char* shortName,
                                                  const char* sysObjectId, uint32_t paramA, uint32_t paramB,
                                                  uint32_t paramC, CV_MODULETYPE* record) {
    // The three strings are copied, but the record is kept as a bare pointer, so it has to stay
    // valid for as long as the registration is used.
    skmgmt::ModuleTypeRegistration r;
    r.typeId = typeId;
    r.mibName = bounded(mibName, 256);
    r.shortName = bounded(shortName, 256);
    r.sysObjectId = bounded(sysObjectId, 256);
    r.paramA = paramA;
    r.paramB = paramB;
    r.paramC = paramC;
    r.record = record;
    // A plug-in loaded again registers its types again: the new registration replaces the old one,
    // whose record and procedures may have gone with the library.
    auto& types = state().moduleTypes;
    auto old = std::find_if(types.begin(), types.end(),
                            [&](const skmgmt::ModuleTypeRegistration& t) { return t.typeId == typeId; });
    if (old != types.end())
        *old = r;
    else
        types.push_back(r);
}

// Adds the procedures to the entry of the given type, or creates a bare entry if the type has not
// been registered. The record argument is used only for such a new entry; an existing one keeps
// its own.
CV_HOSTAPI void CV_STDCALL mgmtRegisterModuleProcs(uint32_t typeId, uint32_t flags, uint32_t a, uint32_t b,
                                                   CV_MODULEPROC pollProc, CV_MODULEPROC readProc, uint32_t c,
                                                   uint32_t d, CV_MODULETYPE* record) {
    auto& types = state().moduleTypes;
    auto it = std::find_if(types.rbegin(), types.rend(),
                           [&](const skmgmt::ModuleTypeRegistration& r) { return r.typeId == typeId; });
    if (it == types.rend()) {
        types.push_back(skmgmt::ModuleTypeRegistration{});
        types.back().typeId = typeId;
        types.back().record = record;
        // push_back may have moved the vector's storage, so the iterator is taken again. The new
        // entry is the last one, which is where rbegin points.
        it = types.rbegin();
    }
    it->hasProcs = true;
    it->flags = flags;
    it->a = a;
    it->b = b;
    it->c = c;
    it->d = d;
    it->pollProc = pollProc;
    it->readProc = readProc;
}

CV_HOSTAPI int CV_STDCALL mgmtFindComponent(CV_COMPONENTINFO* info, const char* name) {
    std::string n = bounded(name, 256);
    bool present = info && state().facilities.count(n);
    // Failed lookups are recorded as well, with result 0, so facilityCalls shows what was asked
    // for and not only what was found.
    state().facilityCalls.push_back({skmgmt::FacilityCall::Find, n, present ? 1u : 0u});
    if (!present) return 0;
    // The facility's name goes where mgmtOpenComponent will look (byte 8), bounded and NUL-ended.
    info->host04 = 1;
    std::memset(info->component, 0, sizeof info->component);
    // One byte less than the field is copied at most. The memset above has already put zeros
    // behind the name, so it stays NUL-ended.
    std::memcpy(info->component, n.data(), std::min(n.size(), sizeof info->component - 1));
    return 1;
}

// Takes a pointer to the name field itself, not to the start of the component info. An absent
// facility or a null pointer returns a null handle, and the call is still recorded.
CV_HOSTAPI HANDLE CV_STDCALL mgmtOpenComponent(void* infoAt8) {
    State& s = state();
    std::string n = bounded(static_cast<const char*>(infoAt8), sizeof(CV_COMPONENTINFO::component) - 1);
    uintptr_t handle = 0;
    if (infoAt8 && s.facilities.count(n)) {
        handle = s.nextFacility++;
        s.openFacilities[handle] = n;
    }
    s.facilityCalls.push_back({skmgmt::FacilityCall::Open, n, handle});
    return reinterpret_cast<HANDLE>(handle);
}

CV_HOSTAPI void CV_STDCALL mgmtCloseComponent(HANDLE component) {
    State& s = state();
    uintptr_t handle = reinterpret_cast<uintptr_t>(component);
    auto it = s.openFacilities.find(handle);
    std::string n;
    if (it == s.openFacilities.end()) {
        log(skmgmt::LogLevel::Host, "close of a facility handle that is not open");
    } else {
        // The name is copied out before the erase, because the iterator is dead afterwards and the
        // call record below needs the name.
        n = it->second;
        s.openFacilities.erase(it);
    }
    s.facilityCalls.push_back({skmgmt::FacilityCall::Close, n, handle});
}

} // extern "C"

namespace skmgmt {

CV_AGENT* configureSlot(uint32_t slot, const uint8_t address[4], const std::string& community) {
    Slot& s = state().slots[slot];
    if (!s.record) s.record = std::make_unique<CV_AGENT>();
    std::memset(s.record.get(), 0, sizeof(CV_AGENT));
    std::memcpy(s.record->address, address, 4);
    s.community = std::make_unique<std::string>(community);
    s.record->community = s.community->c_str();
    s.transport.reset();
    return s.record.get();
}

void clearSlot(uint32_t slot) {
    // Blocks that point at the record forget it, so that nothing reads a freed record.
    auto it = state().slots.find(slot);
    if (it == state().slots.end()) return;
    for (auto& [blk, b] : state().blocks)
        if (b->pub.agent == it->second.record.get()) b->pub.agent = nullptr;
    state().slots.erase(it);
}

void attachAgent(const uint8_t address[4], std::shared_ptr<agent::Agent> agent) {
    attachTransport(address, agent ? simulatedTransport(std::move(agent)) : nullptr);
}

void attachTransport(const uint8_t address[4], std::shared_ptr<Transport> transport) {
    if (transport)
        state().transports[addressKey(address)] = std::move(transport);
    else
        state().transports.erase(addressKey(address));
}

void setSlotTransport(uint32_t slot, std::shared_ptr<Transport> transport) {
    auto it = state().slots.find(slot);
    if (it != state().slots.end()) it->second.transport = std::move(transport);
}

std::vector<std::shared_ptr<Transport>> transports() {
    std::vector<std::shared_ptr<Transport>> out;
    for (auto& [slot, s] : state().slots)
        if (s.transport) out.push_back(s.transport);
    for (auto& [address, t] : state().transports)
        if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}

std::shared_ptr<agent::Agent> agentAt(const uint8_t address[4]) {
    auto it = state().transports.find(addressKey(address));
    return it == state().transports.end() ? nullptr : it->second->simulatedAgent();
}

std::vector<std::shared_ptr<agent::Agent>> agents() {
    std::vector<std::shared_ptr<agent::Agent>> out;
    for (auto& [address, t] : state().transports)
        if (auto a = t->simulatedAgent()) out.push_back(a);
    return out;
}

std::string transcriptText() {
    std::vector<agent::TranscriptEntry> all;
    for (const auto& t : transports())
        for (agent::TranscriptEntry& e : t->transcript()) all.push_back(std::move(e));
    std::sort(all.begin(), all.end(), [](auto& x, auto& y) { return x.sequence < y.sequence; });
    std::string text;
    for (const agent::TranscriptEntry& e : all) text += e.agent + ": " + e.toText() + "\n";
    return text;
}

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Error: return "error";
    case LogLevel::Warning: return "warning";
    case LogLevel::Trace: return "trace";
    case LogLevel::Print: return "print";
    case LogLevel::Host: return "host";
    }
    return "?";
}

const std::vector<LogLine>& hostLog() { return state().log; }

std::vector<std::string> logTexts(LogLevel level) {
    std::vector<std::string> out;
    for (const LogLine& l : state().log)
        if (l.level == level) out.push_back(l.text);
    return out;
}

std::string hostLogText() {
    std::string text;
    for (const LogLine& l : state().log) {
        text += std::string(logLevelName(l.level)) + ": " + l.text;
        // mgmtPrintf texts often bring their own newline; one is added only where it is missing,
        // so each entry ends its line without a blank one after it.
        if (l.text.empty() || l.text.back() != '\n') text += "\n";
    }
    return text;
}

void clearHostLog() { state().log.clear(); }
void setLogSink(std::function<void(const LogLine&)> sink) { state().logSink = std::move(sink); }

void addKvlnetName(const std::string& name, uint32_t area, uint32_t node) { state().kvlnetNames[name] = {area, node}; }
void setKvlnetArea(uint32_t area) { state().kvlnetArea = area; }
void addIpHost(const std::string& name, const uint8_t address[4]) { state().ipHosts[name] = addressKey(address); }
void addArpEntry(const uint8_t address[4], const uint8_t mac[6]) {
    std::array<uint8_t, 6> m;
    std::memcpy(m.data(), mac, 6);
    state().arp[addressKey(address)] = m;
}

const std::vector<ModuleTypeRegistration>& moduleTypes() { return state().moduleTypes; }

void forgetModuleTypes() { state().moduleTypes.clear(); }

// Returns a pointer into the registration list. It holds only until the list changes, as a new
// registration may move the entries.
const ModuleTypeRegistration* findModuleType(uint32_t typeId) {
    for (const ModuleTypeRegistration& r : state().moduleTypes)
        if (r.typeId == typeId) return &r;
    return nullptr;
}

void setFacility(const std::string& name, bool present) {
    if (present)
        state().facilities.insert(name);
    else
        state().facilities.erase(name);
}

const std::vector<FacilityCall>& facilityCalls() { return state().facilityCalls; }
size_t openFacilityCount() { return state().openFacilities.size(); }

// Blocks are closed first, while the state they refer to still exists. The assignment then drops
// all the rest, including the log sink, names, agents and groups. The state object itself stays
// where it is, so references to it remain valid.
void reset() {
    State& s = state();
    detail::closeAllBlocks();
    s = State{};
}

} // namespace skmgmt
