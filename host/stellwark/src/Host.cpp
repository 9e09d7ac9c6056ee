// The stand-in Stellwark: start-up, plug-ins, agents, front panels.
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <windows.h>
#include <win32_module.h>
#include <win32_test.h>

#include <agent/agent.h>
#include <hostapi/cvhelpers.h>
#include <hostapi/skmgmt.h>
#include <hostclasses/hostclasses.h>
#include <skmgmt/host.h>
#include <skmgmt/snmp.h>
#include <stellwark/Host.h>

#include "HostInternal.h"

namespace stellwark {
namespace {

// The data class of the blocks the host makes for the panel procedures: no callbacks of its own.
const CV_DATACLASS kPanelClass = {0, CV_DATACLASS_ID, 0, 6, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND createMainWindow() {
    HINSTANCE self = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = mainWindowProc;
    wc.hInstance = self;
    wc.lpszClassName = "Stellwark";
    RegisterClassA(&wc); // a second host in one process finds it registered
    return CreateWindowExA(0, "Stellwark", "Stellwark", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                           self, nullptr);
}

// GetProcAddress answers a generic function pointer; the export's own type is the plug-in contract.
template <typename F>
F exportOf(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::string ipText(const uint8_t a[4]) {
    char buf[20];
    snprintf(buf, sizeof buf, "%u.%u.%u.%u", a[0], a[1], a[2], a[3]);
    return buf;
}

} // namespace

std::string agentText(const SlotConfig& c) {
    if (c.transport != SlotConfig::Transport::Snmp) return ipText(c.agentAddress);
    return ipText(c.agentAddress) + ":" + std::to_string(c.agentPort) + " (snmp)";
}

const char* answerName(int code) {
    switch (code) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDYES: return "Yes";
    case IDNO: return "No";
    case IDRETRY: return "Retry";
    case IDABORT: return "Abort";
    case IDIGNORE: return "Ignore";
    default: return "?";
    }
}

// Types from 0x40 to 0x7F are written in hex and the others in decimal: 69 gives "0x45", 200 gives
// "200".
std::string hexType(uint32_t t) {
    char buf[16];
    if (t < 0x100 && t >= 0x40 && t < 0x80) snprintf(buf, sizeof buf, "0x%02X", unsigned(t));
    else snprintf(buf, sizeof buf, "%u", unsigned(t));
    return buf;
}

Host::Host(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

Host::~Host() { shutdown(); }

// Looks up by slot number, not by position: a single chassis whose only slot is 5 has it at index
// 0. Answers nullptr for a number the chassis does not have.
Host::Slot* Host::slot(int n) {
    for (auto& s : slots_) {
        if (s->cfg.slot == n) return s.get();
    }
    return nullptr;
}

// Loads one library, checks its three entry points, builds its context and initializes it. The
// plug-in joins plugins_ only at the end, so shutdown terminates only those whose DllInitialize
// has run. The database must exist first, as the context points at it.
void Host::loadPlugin(const std::string& dir, const std::string& name, bool required) {
    std::string path = (std::filesystem::path(dir) / (name + ".so")).string();
    if (!std::filesystem::exists(path)) {
        if (required) throw HostError("plug-in " + name + " is missing: " + path + " does not exist");
        err_ << "stellwark: plug-in " << name << " is not built (" << path << "); going on without it\n";
        return;
    }
    auto p = std::make_unique<LoadedPlugin>();
    p->name = name;
    p->path = path;
    // The stand-in's LoadLibrary runs the library's start-up (its entry with process attach).
    p->module = LoadLibraryA(path.c_str());
    if (!p->module) throw HostError("plug-in " + name + " could not be loaded from " + path);
    p->initialize = exportOf<CV_DLLINITIALIZEPROC>(p->module, CV_EXPORT_DLLINITIALIZE);
    p->terminate = exportOf<CV_DLLTERMINATEPROC>(p->module, CV_EXPORT_DLLTERMINATE);
    p->message = exportOf<CV_DLLMESSAGEPROC>(p->module, CV_EXPORT_DLLMESSAGE);
    if (!p->initialize || !p->terminate || !p->message) {
        // The library is not in plugins_ yet, so shutdown would not unload it.
        FreeLibrary(p->module);
        throw HostError("plug-in " + name + " (" + path + ") lacks DllInitialize, DllTerminate or DllMessage");
    }
    p->ctx = std::make_unique<HostContext>();
    p->ctx->pub.database = db_->database();
    p->ctx->plugin = name;
    // Registered before DllInitialize: a plug-in adds its menu entries there (guiAddMenuItem).
    p->registered = skgui::registerPlugin(name, p->module, &p->ctx->pub, p->message);
    p->initResult = p->initialize(&p->ctx->pub);
    // A FALSE answer is only a warning: the plug-in stays loaded, is asked for descriptors and is
    // terminated like the others.
    if (!p->initResult) err_ << "stellwark: DllInitialize of " << name << " answered FALSE\n";
    plugins_.push_back(std::move(p));
}

void Host::start(const HostOptions& options) {
    if (started_) throw HostError("the host is started already");
    try {
        config_ = loadChassisFile(options.chassisFile);
    } catch (const ChassisFileError& e) {
        throw HostError(std::string("bad chassis file: ") + e.what());
    }
    {
        // Private objects of SNMP agents resolve through the MIBs of these directories.
        std::vector<std::string> dirs = config_.mibDirs;
        dirs.insert(dirs.end(), options.mibDirs.begin(), options.mibDirs.end());
        std::string bad = skmgmt::setMibDirectories(dirs);
        if (!bad.empty()) throw HostError(bad);
    }
    started_ = true;
    db_ = std::make_unique<HostDatabase>(config_);
    skmgmt::setDatabase(db_->database());
    skgui::setDatabase(db_->database());
    hostclasses::registerHostClasses(GetModuleHandleA(nullptr));
    mainWindow_ = createMainWindow();
    skgui::setOwnerWindow(mainWindow_);
    // The host's own strings that the plug-ins name by id: the spanning-tree protocol, and the port
    // types, port states and statistics labels of the port views.
    static const struct {
        UINT id;
        const char* text;
    } kHostStrings[] = {
        {293, "IEEE 802.1D"}, {294, "DEC LANbridge 100"}, {295, "Unknown"},
        {4, "Unknown"}, {15, ""}, {252, "Disabled"}, {285, "Blocking"}, {286, "Listening"}, {287, "Learning"},
        {288, "Forwarding"}, {289, "Broken"}, {464, "FDDI"}, {465, "Ethernet"}, {633, "SONET Path"},
        {634, "SONET"}, {467, "Time Since Topology Change"}, {468, "Root Port"},
        {469, "Forwarding DB Entries"}, {470, "Protocol DB Entries"}, {474, "Port Information"},
        {475, "Last Change"}, {477, "In Unicast Packets"}, {478, "In Non-Unicast Packets"},
        {479, "In Discards"}, {480, "In Errors"}, {482, "Out Unicast Packets"},
        {483, "Out Non-Unicast Packets"}, {484, "Out Discards"}, {485, "Out Errors"},
        {486, "Delay Exceeded Discards"}, {487, "Designated Bridge"}, {488, "Designated Port"},
        {489, "Forward Transitions"}, {492, "Port Restarts"}, {493, "Unknown DA Received"},
        {497, "Ethernet Statistics"}, {498, "Alignment Errors"}, {499, "FCS Errors"},
        {500, "Single Collision Frames"}, {501, "Multiple Collision Frames"},
        {502, "Deferred Transmissions"}, {630, "Late Collisions"}, {503, "Excessive Collisions"},
        {504, "Carrier Sense Errors"}, {614, "Frames Too Long"}, {505, "FDDI Statistics"},
        {508, "IP Datagrams Fragmented"}, {509, "IP Don't Fragment"},
    };
    for (const auto& h : kHostStrings) skgui::setHostString(h.id, h.text);

    for (const SlotConfig& c : config_.slots) {
        auto s = std::make_unique<Slot>();
        s->cfg = c;
        s->module.type = c.moduleType;
        s->module.variant = c.variant;
        s->module.slot = c.slot;
        skmgmt::configureSlot(uint32_t(c.slot), c.agentAddress, c.community);
        if (c.transport == SlotConfig::Transport::Snmp) {
            skmgmt::SnmpTarget target;
            target.label = "slot " + std::to_string(c.slot);
            std::memcpy(target.address, c.agentAddress, 4);
            target.port = c.agentPort;
            target.timeoutMs = c.timeoutMs;
            target.retries = c.retries;
            target.allowRemote = c.allowRemote;
            s->transport = skmgmt::snmpTransport(target);
            skmgmt::setSlotTransport(uint32_t(c.slot), s->transport);
            slots_.push_back(std::move(s));
            continue;
        }
        s->agent = std::make_shared<agent::Agent>("slot " + std::to_string(c.slot), c.community);
        for (const std::string& f : c.agentData) {
            try {
                s->agent->loadFile(f);
            } catch (const agent::DataFileError& e) {
                throw HostError(std::string("bad agent data file: ") + e.what());
            }
        }
        applyAgentBehaviour(*s->agent, c);
        s->transport = skmgmt::simulatedTransport(s->agent);
        skmgmt::attachTransport(c.agentAddress, s->transport);
        slots_.push_back(std::move(s));
    }

    // Offered before the plug-ins start: they look their facilities up in DllInitialize.
    for (const std::string& f : config_.facilities) skmgmt::setFacility(f, true);
    skmgmt::setPartRows(config_.partRows);
    win32test::SetAbsentLibraries(options.absentLibraries);
    watchMessageBoxes();
    for (const std::string& name : options.plugins) {
        boxPrefix_ = "plug-in " + name + ": ";
        loadPlugin(options.pluginDir, name, options.pluginsRequired);
    }
    boxPrefix_.clear();
    for (auto& s : slots_) {
        for (auto& p : plugins_) {
            const CV_MODULEDESC* desc = nullptr;
            if (p->message(&p->ctx->pub, DLLMSG_GETMODULEDESC, reinterpret_cast<WPARAM>(skgui::moduleHandle(&s->module)),
                           reinterpret_cast<LPARAM>(&desc)) &&
                desc) {
                s->desc = desc;
                s->owner = p.get();
                break;
            }
        }
    }
    readPanels();
}

void Host::watchMessageBoxes() {
    win32test::SetMessageBoxHook([this](const win32test::MessageBoxRecord& box) {
        out_ << boxPrefix_ << "message box \"" << box.caption << "\": \"" << box.text << "\" -> " << answerName(box.answer)
             << "\n";
        return box.answer; // the default button
    });
}

// Runs the registered panel procedures for each slot that has a panel type, procedures for it and
// an owning plug-in. The block made here stays in the slot until shutdown closes it, because the
// periodic read set up by the poll procedure runs at later ticks.
void Host::readPanels() {
    for (auto& s : slots_) {
        const skmgmt::ModuleTypeRegistration* reg = s->cfg.panelType ? skmgmt::findModuleType(s->cfg.panelType) : nullptr;
        if (!reg || !reg->hasProcs || !s->owner) continue;
        skmgmt::ViewOpening opening;
        opening.typeId = uint8_t(s->cfg.moduleType);
        opening.slot = uint8_t(s->cfg.slot);
        opening.database = db_->database();
        // mgmtCreateData is given no slot or module type, so the opening put around the call
        // carries them. It is ended before the null check, so a slot that gets no block does not
        // leave its opening to the next.
        skmgmt::beginViewOpening(opening);
        s->panelBlock = mgmtCreateData(&s->owner->ctx->pub, &kPanelClass, 0);
        skmgmt::endViewOpening();
        if (!s->panelBlock) continue;
        if (reg->readProc) reg->readProc(s->panelBlock, uint32_t(s->cfg.slot));
        // The poll procedure registers the periodic read; it runs on each tick.
        if (reg->pollProc) reg->pollProc(s->panelBlock, uint32_t(s->cfg.slot));
    }
}

void applyAgentBehaviour(agent::Agent& a, const SlotConfig& c) {
    if (!c.agentCommunity.empty()) a.setCommunity(c.agentCommunity);
    a.setDown(c.agentDown);
    for (const RejectedSet& r : c.rejectSets) a.rejectSet(r.object, r.instance, r.error);
}

agent::Agent* Host::slotAgent(int n) {
    Slot* s = slot(n);
    return s ? s->agent.get() : nullptr;
}

const CV_MODULEDESC* Host::moduleDescriptor(int n, LoadedPlugin** owner) {
    Slot* s = slot(n);
    if (owner) *owner = s ? s->owner : nullptr;
    return s ? s->desc : nullptr;
}

void Host::shutdown() {
    if (!started_) return;
    started_ = false;
    skgui::closeAllViews();
    for (auto& s : slots_) {
        if (s->panelBlock) skmgmt::closeBlock(s->panelBlock);
        s->panelBlock = nullptr;
    }
    // DllTerminate and unload in the reverse order of loading.
    for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) {
        LoadedPlugin& p = **it;
        p.terminate(&p.ctx->pub);
        skgui::unregisterPlugin(p.registered);
        FreeLibrary(p.module);
    }
    plugins_.clear();
    skmgmt::forgetModuleTypes();
    for (const std::string& f : config_.facilities) skmgmt::setFacility(f, false);
    skmgmt::setPartRows(0);
    for (auto& s : slots_) {
        if (s->agent) skmgmt::attachTransport(s->cfg.agentAddress, nullptr);
        skmgmt::clearSlot(uint32_t(s->cfg.slot));
    }
    slots_.clear();
    if (mainWindow_) DestroyWindow(mainWindow_);
    mainWindow_ = nullptr;
    win32test::SetMessageBoxHook(nullptr);
    win32test::SetAbsentLibraries({});
    skgui::setOwnerWindow(nullptr);
    skgui::setDatabase(nullptr);
    skmgmt::setDatabase(nullptr);
    db_.reset();
}

// Builds the printed form of a reference: numbers plain, names in quotes, then where it leads. A
// 12 that resolves to view 12 of a loaded plug-in abc reads "12 (abc view 12)"; if only the
// plug-in's name is known, ", not loaded" is added inside the brackets.
std::string Host::describeViewRef(CV_VIEWREF ref, LoadedPlugin* origin) {
    if (!ref) return "none";
    skgui::ViewTarget t = skgui::resolveViewRef(ref, origin ? origin->registered : nullptr);
    std::string label = cvViewRefIsNumber(ref) ? std::to_string(cvViewRefNumber(ref))
                                               : "\"" + std::string(cvViewRefName(ref)) + "\"";
    if (!t.known) return label + " (unknown view)";
    if (t.plugin) return label + " (" + t.plugin->name + " view " + std::to_string(t.viewId) + ")";
    if (!t.pluginName.empty()) return label + " (" + t.pluginName + " view " + std::to_string(t.viewId) + ", not loaded)";
    return label + " (host view)";
}

HCV_UIVIEW Host::openDefaultView(int n) {
    Slot* s = slot(n);
    if (!s || !s->desc || !s->desc->defaultView) return nullptr;
    skgui::OpenResult r = skgui::openViewRef(s->desc->defaultView, n, 0, s->owner->registered);
    if (r.status == skgui::OpenStatus::Opened) return r.view;
    // A host view is no error and passes without a word; other failures are written to the error
    // stream. The caller gets nullptr in both cases.
    if (r.status != skgui::OpenStatus::HostView) err_ << "stellwark: slot " << n << ": " << r.message << "\n";
    return nullptr;
}

skgui::OpenResult Host::openView(const std::string& view, int n, int port) {
    Slot* s = slot(n);
    if (!s) {
        skgui::OpenResult r;
        r.status = skgui::OpenStatus::UnknownView;
        r.message = "the chassis has no slot " + std::to_string(n);
        return r;
    }
    // "plugin:id" names one plug-in's view.
    size_t colon = view.find(':');
    if (colon != std::string::npos && colon > 0 && view.find_first_not_of("0123456789", colon + 1) == std::string::npos &&
        colon + 1 < view.size()) {
        std::string name = view.substr(0, colon);
        skgui::Plugin* p = skgui::findPlugin(name);
        if (!p) {
            skgui::OpenResult r;
            r.status = skgui::OpenStatus::NoPlugin;
            r.message = "plug-in " + name + " is not loaded";
            return r;
        }
        // More than five digits name no view (and would not fit stoul's 32 bits).
        std::string digits = view.substr(colon + 1);
        return skgui::openView(p, digits.size() > 5 ? 0u : uint32_t(std::stoul(digits)), n, port);
    }
    if (!view.empty() && view.find_first_not_of("0123456789") == std::string::npos) {
        unsigned long id = view.size() > 5 ? 0 : std::stoul(view);
        if (id == 0 || id > 0xFFFF) {
            skgui::OpenResult r;
            r.status = skgui::OpenStatus::UnknownView;
            r.message = "view number " + view + " is out of range";
            return r;
        }
        return skgui::openViewRef(cvViewRefFromNumber(uint32_t(id)), n, port, s->owner ? s->owner->registered : nullptr);
    }
    return skgui::openViewRef(view.c_str(), n, port, s->owner ? s->owner->registered : nullptr);
}

int Host::tick(int count) {
    int polls = 0;
    // The message loop runs between two timer ticks.
    for (int i = 0; i < count; ++i) {
        polls += skmgmt::tick();
        win32test::PumpMessages();
    }
    return polls;
}

void Host::printTrafficSummary() {
    // Requests by kind: get, getnext, getbulk, set.
    std::array<size_t, 4> total{};
    size_t unanswered = 0;
    auto counts = [](const std::array<size_t, 4>& c) {
        return std::to_string(c[0]) + " get, " + std::to_string(c[1]) + " getnext, " + std::to_string(c[2]) +
               " getbulk, " + std::to_string(c[3]) + " set";
    };
    out_ << "SNMP traffic\n";
    for (auto& s : slots_) {
        std::array<size_t, 4> c{};
        size_t u = 0;
        for (const agent::TranscriptEntry& e : s->transport->transcript()) {
            switch (e.kind) {
            case agent::PduKind::Get: ++c[0]; break;
            case agent::PduKind::GetNext: ++c[1]; break;
            case agent::PduKind::GetBulk: ++c[2]; break;
            case agent::PduKind::Set: ++c[3]; break;
            }
            if (!e.answer.answered) ++u;
        }
        out_ << "  slot " << s->cfg.slot << " (" << agentText(s->cfg) << "): " << counts(c);
        if (u) out_ << ", " << u << " unanswered";
        out_ << "\n";
        for (size_t k = 0; k < 4; ++k) total[k] += c[k];
        unanswered += u;
    }
    out_ << "  total: " << (total[0] + total[1] + total[2] + total[3]) << " requests (" << counts(total) << ")";
    if (unanswered) out_ << ", " << unanswered << " unanswered";
    out_ << "\n";
}

void Host::printTranscript() {
    out_ << "Request transcript\n" << skmgmt::transcriptText();
}

} // namespace stellwark
