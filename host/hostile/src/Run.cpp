/*
 * Carries out one run in this process: it loads a chassis, mutates its agents' data, writes the
 * result with a copy of the chassis file below the work folder, and starts a host on those copies.
 * The data is tried on probe agents first, and objects the loader refuses are spared until the
 * files load or the originals are used instead. Then views are opened, ticked, optionally typed
 * into, and closed. The seed drives the mutation, the part size and the operator texts, so equal
 * options give equal input. The list of changes is flushed before the host starts, so it outlives
 * a crash.
 */
#include "Run.h"

#include <algorithm>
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
#include "Texts.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

constexpr size_t kShownLine = 160; // longer mutated lines are cut in the listing

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the bytes as
// they are.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A line of 160 characters is shown whole; one of 5000 becomes its first 160 followed by "...
// (5000 characters)".
std::string cut(const std::string& line) {
    if (line.size() <= kShownLine) return line;
    return line.substr(0, kShownLine) + "... (" + std::to_string(line.size()) + " characters)";
}

// Every data file of the chassis mutated so that each slot's agent still loads its files: an object whose
// mutation the loader refuses is spared and the rest mutated again (the same way, as each object's choices
// are its own, the same in every file).
MutatedData mutateAll(const stellwark::ChassisConfig& cfg, const std::vector<std::string>& paths,
                      const std::vector<std::string>& names, uint64_t seed, bool plain, std::ostream& out) {
    std::vector<DataFile> files;
    // Position k stands for the same file in paths, names and md.files, which is how the probe
    // below gets from a path to its mutated text.
    for (size_t k = 0; k < paths.size(); ++k) files.push_back({names[k], readFile(paths[k])});
    std::set<std::string> spared;
    std::vector<std::string> refusals;
    // With plain data the loop is skipped and the originals are returned, with no mutations
    // listed.
    for (int attempt = 0; !plain && attempt < 1000; ++attempt) {
        MutatedData md = mutate(files, seed, spared);
        try {
            for (const stellwark::SlotConfig& s : cfg.slots) {
                // One probe per slot takes all of that slot's files in their configured order. The
                // first refusal leaves both loops, so an attempt finds one refused line at most.
                agent::Agent probe("probe", s.community);
                for (const std::string& f : s.agentData) {
                    size_t k = size_t(std::find(paths.begin(), paths.end(), f) - paths.begin());
                    probe.loadText(md.files[k].text, md.files[k].name);
                }
            }
            if (!spared.empty()) {
                out << spared.size() << " objects left as they are (the loader refused their change):";
                for (const std::string& o : spared) out << " " << o;
                out << "\n";
                for (const std::string& r : refusals) out << "  " << cut(r) << "\n";
            }
            return md;
        } catch (const agent::DataFileError& e) {
            size_t before = spared.size();
            refusals.push_back(e.what());
            for (size_t k = 0; k < md.files.size(); ++k) {
                if (md.files[k].name != e.file() || e.line() < 1 || size_t(e.line()) > md.lineObjects[k].size()) continue;
                std::istringstream words(md.lineObjects[k][size_t(e.line() - 1)]);
                for (std::string w; words >> w;) spared.insert(w);
            }
            // Nothing new to spare means the next attempt would repeat this one exactly, so the
            // loop gives up and the original data is used.
            if (spared.size() == before) break;
        }
    }
    MutatedData original;
    original.files = files;
    return original;
}

// The ports of a module's front view: the first two, one in the middle and the last.
std::vector<int> somePorts(const CV_MODULEDESC* d) {
    // The set drops duplicates and sorts, so the vector made from it runs from the lowest port to
    // the highest.
    std::set<int> all;
    for (int i = 0; d->pictureA && i < 512 && reinterpret_cast<uintptr_t>(d->pictureA[i].image) != CV_PIC_END; ++i) {
        const CV_PICELEM& e = d->pictureA[i];
        if (e.kind == CV_ELEM_PORT && e.position > 0 && e.position < 64) all.insert(e.position);
        // A part carries its port as a negative position: -5 stands for port 5. Both kinds of
        // element count only for ports 1 to 63.
        if (e.partId && e.position < 0 && e.position > -64) all.insert(-e.position);
    }
    if (all.empty()) all = {1, 2};
    std::vector<int> v(all.begin(), all.end());
    // Ports 1 to 24 give 1, 2, 13 and 24. With a single port all four picks are the same and the
    // set keeps one.
    std::set<int> picked = {v.front(), v[std::min<size_t>(1, v.size() - 1)], v[v.size() / 2], v.back()};
    return std::vector<int>(picked.begin(), picked.end());
}

// A view that fails to open is only noted and the walk goes on; a HostView status counts as
// success.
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
            // An entry with an empty text ends the menu, and 512 bounds the walk. Module entries
            // open once with port 0, the others once for each picked port.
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
            // For this kind of command the target holds a view reference stored as a number, hence
            // the cast back.
            if (c.kind == CV_CMD_OPENVIEW && c.target)
                note(skgui::openViewRef(reinterpret_cast<CV_VIEWREF>(uintptr_t(c.target)), info.slot, info.port, info.plugin),
                     "view command");
        }
    }
}

} // namespace

// Exceptions are left to the caller. The work folder is not removed here either, as the caller may
// want to keep it.
int runOnce(const RunOptions& o, std::ostream& out) {
    stellwark::ChassisConfig cfg = stellwark::loadChassisFile(o.chassis);
    if (const stellwark::SlotConfig* s = cfg.firstRealAgent())
        throw std::runtime_error("slot " + std::to_string(s->slot) + " of " + o.chassis + " has no simulated agent");
    // The chassis file and its data files are copied below the work folder with the same relative paths, so
    // the copy of the chassis file reads the mutated copies.
    fs::path chassisPath = fs::absolute(o.chassis).lexically_normal();
    std::vector<std::string> paths;
    fs::path root = chassisPath.parent_path();
    for (const stellwark::SlotConfig& s : cfg.slots)
        for (const std::string& f : s.agentData) {
            // Slots may share a data file; it is listed once, so it is mutated and written once.
            if (std::find(paths.begin(), paths.end(), f) != paths.end()) continue;
            paths.push_back(f);
            // The root climbs until the file lies below it: with the chassis in /a/samples and
            // data in /a/data, the relative path starts with ".." and the root becomes /a. It only
            // moves up, so files handled earlier stay below it.
            fs::path p = fs::absolute(f).lexically_normal();
            while (root.has_relative_path() && p.lexically_relative(root).string().rfind("..", 0) == 0) root = root.parent_path();
        }
    // Names are made after the loop because the root may still move until the last file is seen.
    std::vector<std::string> names;
    for (const std::string& f : paths) names.push_back(fs::absolute(f).lexically_normal().lexically_relative(root).string());

    out << "chassis " << o.chassis << ", seed " << o.seed << "\n";
    MutatedData md = mutateAll(cfg, paths, names, o.seed, o.plainData, out);
    fs::path work = fs::absolute(o.workDir);
    for (const DataFile& f : md.files) {
        fs::path p = work / f.name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << f.text;
    }
    fs::path chassisCopy = work / chassisPath.lexically_relative(root);
    fs::create_directories(chassisCopy.parent_path());
    std::string chassisText = readFile(chassisPath.string());
    // A third of the runs have the agents answer in parts of a few rows, as agents with small PDUs do.
    Rng parts(mix(o.seed, "part rows"));
    size_t table = chassisText.find("[chassis]\n");
    if (!o.plainData && parts.below(3) == 0 && table != std::string::npos &&
        chassisText.find("part_rows") == std::string::npos) {
        uint32_t rows = 1 + parts.below(3);
        // The header with its line end is 10 characters, so the new key becomes the first line of
        // that table. A part_rows already in the text is kept, since TOML forbids a duplicate key.
        chassisText.insert(table + 10, "part_rows = " + std::to_string(rows) + "\n");
        out << "the agents answer in parts of " << rows << " rows\n";
    }
    // The temporary stream closes at the end of the statement, so the copy is complete before the
    // host reads it.
    std::ofstream(chassisCopy, std::ios::binary) << chassisText;
    out << md.mutations.size() << " changes\n";
    for (const Mutation& m : md.mutations) {
        out << "  " << md.files[m.file].name << " line " << m.line << ", " << m.what << " " << m.object << ":";
        // The text before a change may span several lines; the first is listed.
        if (!m.before.empty()) out << " was " << cut(m.before.substr(0, m.before.find('\n')));
        if (!m.after.empty()) out << " now " << cut(m.after);
        out << "\n";
    }
    if (o.showData)
        for (const DataFile& f : md.files) out << "---- " << f.name << "\n" << f.text;
    out.flush();

    std::ostringstream sink;
    stellwark::Host host(sink, sink);
    stellwark::HostOptions options;
    options.chassisFile = chassisCopy.string();
    options.pluginDir = o.pluginDir;
    options.plugins = {"bridgeconf", "moduleoverview", "portconsole"};
    host.start(options);
    openEverything(host, out);
    out << skgui::openViews().size() << " views open\n";
    out.flush();
    host.tick(o.ticks);
    host.printOpenViews();
    if (o.texts) {
        // Needs the views still open, and closes those it drives. It ends with the message box
        // hook cleared, so watchMessageBoxes has to come after it.
        driveOperatorTexts(o.seed, out);
        host.watchMessageBoxes();
        host.tick(1);
        host.printOpenViews();
    }
    // The list is copied because closing views changes the host's own; the copy is then walked
    // from its end.
    std::vector<HCV_UIVIEW> views = skgui::openViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) skgui::closeView(*it);
    host.tick(1);
    host.shutdown();
    out << "done\n";
    return 0;
}

} // namespace hostile
