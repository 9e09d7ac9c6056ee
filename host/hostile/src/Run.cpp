#include "Run.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <windows.h>

#include <agent/agent.h>
#include <hostapi/cvpanel.h>
#include <skgui/host.h>
#include <stellwark/ChassisFile.h>
#include <stellwark/Host.h>

#include "Mutator.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

constexpr size_t kShownLine = 160; // longer mutated lines are cut in the listing

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string cut(const std::string& line) {
    if (line.size() <= kShownLine) return line;
    return line.substr(0, kShownLine) + "... (" + std::to_string(line.size()) + " characters)";
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The slot's data mutated so that the agent still loads it: an object whose mutation the loader refuses is
// spared and the rest mutated again (the same way, as each object's choices are its own).
MutatedData mutateSlot(const stellwark::SlotConfig& slot, uint64_t seed) {
    std::vector<DataFile> files;
    for (size_t k = 0; k < slot.agentData.size(); ++k)
        files.push_back({"slot" + std::to_string(slot.slot) + "-" + std::to_string(k + 1) + ".walk", readFile(slot.agentData[k])});
    std::set<std::string> spared;
    uint64_t slotSeed = mix(seed, "slot " + std::to_string(slot.slot));
    for (int attempt = 0; attempt < 500; ++attempt) {
        MutatedData md = mutate(files, slotSeed, spared);
        agent::Agent probe("probe", slot.community);
        try {
            for (const DataFile& f : md.files) probe.loadText(f.text, f.name);
            return md;
        } catch (const agent::DataFileError& e) {
            size_t before = spared.size();
            for (size_t k = 0; k < md.files.size(); ++k) {
                if (md.files[k].name != e.file() || e.line() < 1 || size_t(e.line()) > md.lineObjects[k].size()) continue;
                std::istringstream words(md.lineObjects[k][size_t(e.line() - 1)]);
                for (std::string w; words >> w;) spared.insert(w);
            }
            if (spared.size() == before) break;
        }
    }
    MutatedData plain;
    plain.files = files;
    return plain;
}

void writeChassis(const stellwark::ChassisConfig& cfg, const std::vector<std::vector<std::string>>& data,
                  const std::string& path) {
    std::ofstream out(path);
    out << "[chassis]\ntype = " << cfg.type << "\nname = " << quoted(cfg.name) << "\nattribute = " << cfg.attribute << "\n";
    for (size_t i = 0; i < cfg.slots.size(); ++i) {
        const stellwark::SlotConfig& s = cfg.slots[i];
        const uint8_t* a = s.agentAddress;
        out << "\n[[slot]]\nslot = " << s.slot << "\nmodule_type = " << s.moduleType << "\nsub_type = " << s.subType
            << "\nvariant = " << s.variant << "\npanel_type = " << s.panelType << "\nname = " << quoted(s.name)
            << "\ndetail = " << quoted(s.detail) << "\nagent = \"" << int(a[0]) << "." << int(a[1]) << "." << int(a[2])
            << "." << int(a[3]) << "\"\ncommunity = " << quoted(s.community) << "\nagent_data = [";
        for (size_t k = 0; k < data[i].size(); ++k) out << (k ? ", " : "") << quoted(data[i][k]);
        out << "]\nviews = [";
        for (size_t k = 0; k < s.views.size(); ++k) out << (k ? ", " : "") << quoted(s.views[k]);
        out << "]\n";
    }
}

// The ports of a module's front view: the first two, one in the middle and the last.
std::vector<int> somePorts(const CV_MODULEDESC* d) {
    std::set<int> all;
    for (int i = 0; d->pictureA && i < 512 && reinterpret_cast<uintptr_t>(d->pictureA[i].image) != CV_PIC_END; ++i) {
        const CV_PICELEM& e = d->pictureA[i];
        if (e.kind == CV_ELEM_PORT && e.position > 0 && e.position < 64) all.insert(e.position);
        if (e.partId && e.position < 0 && e.position > -64) all.insert(-e.position);
    }
    if (all.empty()) all = {1, 2};
    std::vector<int> v(all.begin(), all.end());
    std::set<int> picked = {v.front(), v[std::min<size_t>(1, v.size() - 1)], v[v.size() / 2], v.back()};
    return std::vector<int>(picked.begin(), picked.end());
}

void openEverything(stellwark::Host& host, std::ostream& out) {
    auto note = [&](const skgui::OpenResult& r, const std::string& what) {
        if (r.status != skgui::OpenStatus::Opened && r.status != skgui::OpenStatus::HostView)
            out << "  (" << what << ": " << r.message << ")\n";
    };
    for (const stellwark::SlotConfig& s : host.chassis().slots) {
        host.openDefaultView(s.slot);
        stellwark::LoadedPlugin* owner = nullptr;
        const CV_MODULEDESC* d = host.moduleDescriptor(s.slot, &owner);
        skgui::Plugin* origin = owner ? owner->registered : nullptr;
        if (d) {
            std::vector<int> ports = somePorts(d);
            for (int i = 0; d->menu && i < 512 && d->menu[i].text[0]; ++i) {
                const CV_MENUITEM& m = d->menu[i];
                if (!m.view) continue;
                if (m.scope == CV_MENU_MODULE) {
                    note(skgui::openViewRef(m.view, s.slot, 0, origin), "module menu");
                    continue;
                }
                for (int port : ports) note(skgui::openViewRef(m.view, s.slot, port, origin), "port menu");
            }
            if (d->portView)
                for (int port : ports) note(skgui::openViewRef(d->portView, s.slot, port, origin), "port view");
        }
        for (const std::string& name : s.views) note(host.openView(name, s.slot, 0), name);
    }
    // The views the open views' commands name, for the same slot and port.
    for (HCV_UIVIEW v : skgui::openViews()) {
        skgui::ViewInfo info = skgui::viewInfo(v);
        for (int i = 0; info.desc && info.desc->commands && i < 64 && info.desc->commands[i].commandId; ++i) {
            const CV_VIEWCMD& c = info.desc->commands[i];
            if (c.kind == CV_CMD_OPENVIEW && c.target)
                note(skgui::openViewRef(reinterpret_cast<CV_VIEWREF>(uintptr_t(c.target)), info.slot, info.port, info.plugin),
                     "view command");
        }
    }
}

} // namespace

int runOnce(const RunOptions& o, std::ostream& out) {
    stellwark::ChassisConfig cfg = stellwark::loadChassisFile(o.chassis);
    fs::create_directories(o.workDir);
    std::vector<std::vector<std::string>> data;
    out << "chassis " << o.chassis << ", seed " << o.seed << "\n";
    for (const stellwark::SlotConfig& s : cfg.slots) {
        MutatedData md = mutateSlot(s, o.seed);
        data.emplace_back();
        for (size_t k = 0; k < md.files.size(); ++k) {
            std::string path = (fs::path(o.workDir) / md.files[k].name).string();
            std::ofstream(path, std::ios::binary) << md.files[k].text;
            data.back().push_back(path);
        }
        out << "slot " << s.slot << ": " << md.mutations.size() << " changes\n";
        for (const Mutation& m : md.mutations) {
            out << "  " << md.files[m.file].name << " (" << s.agentData[m.file] << ") line " << m.line << ", " << m.what
                << " " << m.object << ":";
            if (!m.before.empty()) out << " was " << cut(m.before.substr(0, m.before.find('\n')));
            if (!m.after.empty()) out << " now " << cut(m.after);
            out << "\n";
        }
        if (o.showData)
            for (const DataFile& f : md.files) out << "---- " << f.name << "\n" << f.text;
    }
    std::string chassisPath = (fs::path(o.workDir) / "chassis.toml").string();
    writeChassis(cfg, data, chassisPath);
    out.flush();

    std::ostringstream sink;
    stellwark::Host host(sink, sink);
    stellwark::HostOptions options;
    options.chassisFile = chassisPath;
    options.pluginDir = o.pluginDir;
    options.plugins = {"bridgeconf", "moduleoverview", "portconsole"};
    host.start(options);
    openEverything(host, out);
    out << skgui::openViews().size() << " views open\n";
    out.flush();
    host.tick(o.ticks);
    host.printOpenViews();
    std::vector<HCV_UIVIEW> views = skgui::openViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) skgui::closeView(*it);
    host.tick(1);
    host.shutdown();
    out << "done\n";
    return 0;
}

} // namespace hostile
