// Discovery, case runs and the sweep over child processes.
#include "Sweep.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <windows.h>
#include <commctrl.h>
#include <win32_test.h>

#include <hostapi/cvpanel.h>
#include <skgui/host.h>
#include <skmgmt/host.h>
#include <stellwark/ChassisFile.h>
#include <stellwark/Host.h>
#include <widgetkit/driver.h>

#include "Cases.h"
#include "Walk.h"

namespace fs = std::filesystem;

namespace optext {
namespace {

// The places below root as the sweep's targets of the view (or dialog) base describes.
void collectPlaces(HWND root, const Target& base, std::vector<Target>& out) {
    for (const Place& p : findPlaces(root, true)) {
        Target t = base;
        t.kind = p.cell ? Target::Cell : Target::Edit;
        t.id = p.id;
        t.row = p.row;
        t.column = p.column;
        t.limit = p.limit;
        t.style = p.style;
        t.before = p.before;
        if (!p.taker.empty()) t.apply = p.taker;
        out.push_back(t);
    }
}

using ViewKey = std::tuple<std::string, uint32_t, int, int>;

ViewKey keyOf(HCV_UIVIEW v) {
    skgui::ViewInfo i = skgui::viewInfo(v);
    return {i.plugin ? i.plugin->name : "", i.viewId, i.slot, i.port};
}

HCV_UIVIEW findOpen(const ViewKey& k) {
    return skgui::findView(skgui::findPlugin(std::get<0>(k)), std::get<1>(k), std::get<2>(k), std::get<3>(k));
}

// The view as it opens: closed first when it is open, so that what an earlier step did is gone.
HWND reopen(const ViewKey& k) {
    if (HCV_UIVIEW v = findOpen(k)) skgui::closeView(v);
    win32test::PumpMessages();
    HCV_UIVIEW v = skgui::openView(skgui::findPlugin(std::get<0>(k)), std::get<1>(k), std::get<2>(k), std::get<3>(k)).view;
    win32test::PumpMessages();
    return v ? skgui::viewInfo(v).window : nullptr;
}

HWND windowOf(const ViewKey& k) {
    HCV_UIVIEW v = findOpen(k);
    return v ? skgui::viewInfo(v).window : nullptr;
}

// Does the step on a fresh view and collects the places of the modal dialog it opens; false when it
// opened none.
bool dialogPlaces(const ViewKey& k, const Target& base, const std::string& prelude, const std::string& step,
                  std::vector<Target>& places, bool fresh = true) {
    HWND w = fresh ? reopen(k) : windowOf(k);
    if (!w) return false;
    if (!prelude.empty()) doStep(w, prelude);
    if (!(w = windowOf(k))) return false;
    bool opened = false;
    win32test::SetModalDriver([&](HWND dialog) {
        if (opened) return; // a dialog the dialog opens
        opened = true;
        Target inDialog = base;
        inDialog.prelude = prelude;
        inDialog.opener = step;
        inDialog.ok = buttonStep(dialog, {"OK"});
        collectPlaces(dialog, inDialog, places);
    });
    doStep(w, step);
    win32test::SetModalDriver(nullptr);
    return opened;
}

using PlaceKey = std::tuple<int, int, int, int>;
PlaceKey placeKey(const Target& t) { return {int(t.kind), t.id, t.row, t.column}; }

// The steps of a view that gave places: {prelude, opener}.
using StepPair = std::pair<std::string, std::string>;

// The places of a view: as it opens, after each step that adds to it (a new row), in the modal dialogs
// its steps open, and in those the new state's grid cells open. The steps that gave places are tried on
// the other slots' instances of the same view; all its steps on its first instance only.
void exploreView(const ViewKey& k, std::vector<Target>& places, std::map<std::pair<std::string, uint32_t>,
                 std::vector<StepPair>>& knownSteps, const std::function<void()>& enqueueOpen) {
    HWND w = reopen(k);
    if (!w) return;
    Target base;
    std::tie(base.plugin, base.viewId, base.slot, base.port) = k;
    base.apply = buttonStep(w, {"Apply"});
    size_t first = places.size();
    collectPlaces(w, base, places);
    std::set<PlaceKey> seen;
    for (size_t i = first; i < places.size(); ++i) seen.insert(placeKey(places[i]));
    // A step that adds places to the view itself.
    auto grows = [&](const std::string& step, bool keep) {
        if (!(w = windowOf(k))) return false;
        Target after = base;
        after.prelude = step;
        std::vector<Target> added;
        collectPlaces(w, after, added);
        bool grew = false;
        for (const Target& t : added) {
            if (seen.count(placeKey(t))) continue;
            grew = true;
            if (!keep) continue;
            seen.insert(placeKey(t));
            places.push_back(t);
        }
        return grew;
    };
    auto known = knownSteps.find({base.plugin, base.viewId});
    if (known != knownSteps.end()) {
        for (const StepPair& p : known->second) {
            if (!p.second.empty()) {
                dialogPlaces(k, base, p.first, p.second, places);
            } else if ((w = reopen(k))) {
                doStep(w, p.first);
                grows(p.first, true);
            }
        }
        return;
    }
    std::vector<StepPair>& gave = knownSteps[{base.plugin, base.viewId}];
    std::vector<std::string> openers = openerSteps(w);
    // A step that did nothing to see leaves the view as it was enough for the next one.
    bool fresh = false;
    for (const std::string& step : openers) {
        size_t before = places.size();
        bool modal = dialogPlaces(k, base, "", step, places, fresh || !windowOf(k));
        enqueueOpen(); // a view the step opened
        if (places.size() > before) gave.push_back({"", step});
        fresh = modal;
        if (modal) continue;
        // What the step added, on a fresh view (an earlier step may have emptied a grid).
        if (!grows(step, false) || !(w = reopen(k))) continue;
        doStep(w, step);
        grows(step, true);
        fresh = true;
        gave.push_back({step, ""});
        for (const std::string& cellStep : openerSteps(w)) {
            before = places.size();
            if (cellStep.rfind("cell ", 0) == 0 && dialogPlaces(k, base, step, cellStep, places) && places.size() > before)
                gave.push_back({step, cellStep});
        }
    }
    // A step that opened nothing may need a selection first (Modify needs a row).
    if ((w = reopen(k))) {
        std::set<std::string> opened;
        for (const StepPair& p : gave) opened.insert(p.second);
        for (const std::string& select : selectorSteps(w)) {
            for (const std::string& step : openers) {
                size_t before = places.size();
                if (!opened.count(step) && dialogPlaces(k, base, select, step, places) && places.size() > before) {
                    gave.push_back({select, step});
                    opened.insert(step);
                }
            }
        }
    }
    fprintf(stderr, "optext: view %s: %zu places, %zu steps that may open a dialog\n", base.viewName().c_str(),
            places.size() - first, openers.size());
}

stellwark::HostOptions hostOptions(const std::string& chassis, const std::string& binDir) {
    stellwark::HostOptions o;
    o.pluginDir = binDir;
    o.plugins = {"bridgeconf", "moduleoverview", "portconsole"};
    o.chassisFile = chassis;
    return o;
}

// The views the chassis file's notes name for the operator: "-v VIEW [-s N] [--port N]" of a command
// line, or "PLUGIN's view N" / "PLUGIN view N" (a module that no plug-in describes has no default view).
void openNotedViews(stellwark::Host& host, const std::string& chassis) {
    static const std::regex kOption(R"re(-v\s+(?:"([^"]+)"|(\S+)))re"), kSlot(R"(-s\s+(\d+))"), kPort(R"(--port\s+(\d+))"),
        kNamed(R"((\w+)(?:'s)? view (\d+))");
    std::ifstream in(chassis);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '#') continue;
        std::smatch m, n;
        int slot = 1, port = 0;
        if (std::regex_search(line, n, kSlot)) slot = std::stoi(n[1]);
        if (std::regex_search(line, n, kPort)) port = std::stoi(n[1]);
        if (std::regex_search(line, m, kOption)) host.openView(m[1].matched ? m[1].str() : m[2].str(), slot, port);
        else if (std::regex_search(line, m, kNamed) && skgui::findPlugin(m[1]))
            host.openView(m[1].str() + ":" + m[2].str(), slot, port);
    }
    win32test::PumpMessages();
}

} // namespace

int discover(const std::string& chassis, const std::string& binDir) {
    std::ostringstream sink;
    stellwark::Host host(sink, std::cerr);
    try {
        host.start(hostOptions(chassis, binDir));
        // A question is answered No (or Cancel): the discovery's clicks should change the agent's data
        // as little as they can, for the places it finds are where the cases find them on a fresh agent.
        win32test::SetMessageBoxHook([](const win32test::MessageBoxRecord& box) {
            switch (box.type & MB_TYPEMASK) {
            case MB_YESNO: return IDNO;
            case MB_OKCANCEL:
            case MB_YESNOCANCEL:
            case MB_RETRYCANCEL: return IDCANCEL;
            default: return box.answer;
            }
        });
        // The views the modules offer: default views, the slot's views, the module and port menus.
        for (const stellwark::SlotConfig& s : host.chassis().slots) {
            host.openDefaultView(s.slot);
            for (const std::string& name : s.views) host.openView(name, s.slot, 0);
            stellwark::LoadedPlugin* owner = nullptr;
            const CV_MODULEDESC* d = host.moduleDescriptor(s.slot, &owner);
            for (int i = 0; d && d->menu && i < 512 && d->menu[i].text[0]; ++i) {
                const CV_MENUITEM& m = d->menu[i];
                std::vector<int> ports = m.scope == CV_MENU_PORT ? std::vector<int>{1, 2} : std::vector<int>{0};
                for (int port : ports) skgui::openViewRef(m.view, s.slot, port, owner ? owner->registered : nullptr);
            }
            win32test::PumpMessages();
        }
        openNotedViews(host, chassis);
        std::deque<ViewKey> queue;
        std::set<ViewKey> seen;
        auto enqueueOpen = [&]() {
            for (HCV_UIVIEW v : skgui::openViews()) {
                ViewKey k = keyOf(v);
                if (!std::get<0>(k).empty() && seen.insert(k).second) queue.push_back(k);
            }
        };
        enqueueOpen();
        std::vector<Target> places;
        std::map<std::pair<std::string, uint32_t>, std::vector<StepPair>> knownSteps;
        std::set<std::tuple<std::string, uint32_t, int>> viewTypes;
        while (!queue.empty()) {
            ViewKey k = queue.front();
            queue.pop_front();
            // A view on a second slot of the chassis runs the same code on other data: its first slot
            // stands for it (ports count apart).
            if (!viewTypes.insert({std::get<0>(k), std::get<1>(k), std::get<3>(k)}).second) continue;
            exploreView(k, places, knownSteps, enqueueOpen);
        }
        for (const Target& t : places) printf("%s\n", toLine(t).c_str());
        fflush(stdout);
        host.shutdown();
    } catch (const stellwark::HostError& e) {
        fprintf(stderr, "optext: %s: %s\n", chassis.c_str(), e.what());
        host.shutdown();
        return 1;
    }
    return 0;
}

namespace {

struct Case {
    size_t target;
    std::string textName;
    std::string text;
};

std::vector<Target> readList(const std::string& path) {
    std::vector<Target> targets;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        Target t;
        if (fromLine(line, t)) targets.push_back(t);
    }
    return targets;
}

std::vector<Case> casesOf(const std::vector<Target>& targets) {
    std::vector<Case> cases;
    for (size_t i = 0; i < targets.size(); ++i)
        for (const HostileText& h : hostileTexts(targets[i].limit)) cases.push_back({i, h.name, h.text});
    return cases;
}

HWND viewWindow(const Target& t) {
    HCV_UIVIEW v = skgui::findView(skgui::findPlugin(t.plugin), t.viewId, t.slot, t.port);
    return v ? skgui::viewInfo(v).window : nullptr;
}

// What the place shows after the case, its own text first ("" when the view or place is gone): for an
// edit the view's list items too, for a grid cell every row's cell of its column (a grid sorts a taken
// row in among the others).
std::vector<std::string> shownTexts(const Target& t) {
    HWND w = viewWindow(t);
    HWND c = w ? win32test::FindChild(w, t.id) : nullptr;
    if (w && !t.opener.empty()) {
        // A dialog's place is gone with it: what it took shows in one of the view's edits, lists or cells.
        std::vector<std::string> texts = {""};
        for (HWND d : descendants(w)) {
            if (win32test::ClassName(d).find("Edit") != std::string::npos) texts.push_back(win32test::Text(d));
            if (win32test::ClassName(d) == "ListBox")
                for (const std::string& item : win32test::Items(d)) texts.push_back(item);
            if (wktest::IsGrid(d))
                for (const auto& cell : gridCells(d)) texts.push_back(cell.second.text);
        }
        return texts;
    }
    if (!c) return {""};
    if (t.kind == Target::Edit) {
        // An address the Add button took shows in the view's list.
        std::vector<std::string> texts = {win32test::Text(c)};
        for (HWND lb : descendants(w))
            if (win32test::ClassName(lb) == "ListBox")
                for (const std::string& item : win32test::Items(lb)) texts.push_back(item);
        return texts;
    }
    std::map<std::pair<int, int>, GridCell> cells = gridCells(c);
    std::vector<std::string> texts = {cells[{t.row, t.column}].text};
    for (const auto& cell : cells)
        if (cell.first.second == t.column) texts.push_back(cell.second.text);
    return texts;
}

} // namespace

// The agents took a set since the transcript had `from` characters.
bool agentChanged(size_t from) {
    std::string t = skmgmt::transcriptText();
    for (size_t at = t.find("SET ", from); at != std::string::npos; at = t.find("SET ", at + 1)) {
        size_t end = t.find('\n', at);
        if (t.substr(at, end - at).find("-> noError") != std::string::npos) return true;
    }
    return false;
}

// Each case starts on a host as it starts: a case after one whose set the agent took, or one that could
// not be done, gets a new host, so what an earlier case applied is not in the agent and a case is its
// replay script. (Starting a host for every case costs too much time.)
int runCases(const std::string& chassis, const std::string& binDir, const std::string& list, int from, int to) {
    std::vector<Target> targets = readList(list);
    std::vector<Case> cases = casesOf(targets);
    std::string script = list + ".run" + std::to_string(getpid()) + ".script";
    std::ostringstream sink;
    std::unique_ptr<stellwark::Host> host;
    auto stop = [&]() {
        if (!host) return;
        host->shutdown();
        host.reset();
        skgui::resetForTests();
        skmgmt::reset();
        win32test::Reset();
    };
    for (int k = from; k < to && k < int(cases.size()); ++k) {
        const Case& c = cases[size_t(k)];
        const Target& t = targets[c.target];
        fprintf(stderr, "optext: case %d\n", k);
        std::ofstream(script) << caseScript(t, c.text, false);
        if (!host) {
            host = std::make_unique<stellwark::Host>(sink, std::cerr);
            try {
                host->start(hostOptions(chassis, binDir));
            } catch (const stellwark::HostError& e) {
                fprintf(stderr, "optext: %s: %s\n", chassis.c_str(), e.what());
                return 1;
            }
        }
        sink.str("");
        size_t boxes = win32test::MessageBoxes().size();
        size_t transcript = skmgmt::transcriptText().size();
        size_t logged = skmgmt::logTexts(skmgmt::LogLevel::Error).size();
        std::string result;
        try {
            host->runScript(script);
            // Apply when the view lets it be pressed: a view that disables it for the text has answered.
            int apply = 0;
            if (sscanf(t.apply.c_str(), "click %d", &apply) == 1) {
                HWND w = viewWindow(t);
                HWND button = w ? win32test::FindChild(w, apply) : nullptr;
                if (button && IsWindowEnabled(button)) {
                    std::ofstream(script) << applyScript(t);
                    host->runScript(script);
                } else {
                    result = "ok apply disabled";
                }
            }
        } catch (const stellwark::HostError& e) {
            result = std::string("undoable ") + e.what();
        }
        bool message = win32test::MessageBoxes().size() > boxes;
        bool refusedSilently = sink.str().find("the edit was refused") != std::string::npos && !message;
        if (result.empty()) {
            std::string typed = enteredText(t, c.text);
            std::vector<std::string> shown = shownTexts(t);
            bool taken = false;
            for (const std::string& s : shown) taken = taken || valueTaken(t, typed, s);
            if (message) result = "ok message";
            else if (!refusedSilently && taken) result = "ok taken";
            else if (skmgmt::logTexts(skmgmt::LogLevel::Error).size() > logged) result = "ok logged";
            else result = "silent shows " + scriptWord(shown.front());
        }
        for (char& ch : result)
            if (ch == '\n') ch = ' ';
        skgui::closeAllViews();
        win32test::PumpMessages();
        if (result.rfind("undoable", 0) == 0 || agentChanged(transcript)) stop();
        printf("case %d %s\n", k, result.c_str());
        fflush(stdout);
    }
    stop();
    fs::remove(script);
    return 0;
}

namespace {

// ---- Child processes ----

struct Child {
    std::vector<std::string> args;
    std::string outFile, errFile;
    int timeoutSeconds = 60;
    std::function<void(int status, bool timedOut)> done;
    pid_t pid = 0;
    time_t started = 0;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

pid_t spawn(Child& c) {
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(c.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(c.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        for (std::string& a : c.args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    return pid;
}

// Runs the queue with at most jobs children at a time; a child's done() may queue more.
class Pool {
public:
    explicit Pool(int jobs) : jobs_(jobs) {}
    void add(Child c) { queue_.push_back(std::move(c)); }
    void run() {
        sigset_t chld;
        sigemptyset(&chld);
        sigaddset(&chld, SIGCHLD);
        sigprocmask(SIG_BLOCK, &chld, nullptr);
        while (!queue_.empty() || !running_.empty()) {
            while (!queue_.empty() && int(running_.size()) < jobs_) {
                Child c = std::move(queue_.front());
                queue_.pop_front();
                c.pid = spawn(c);
                c.started = time(nullptr);
                running_[c.pid] = std::move(c);
            }
            // Wake on a child's end, or every second to look at the time.
            timespec second{1, 0};
            sigtimedwait(&chld, nullptr, &second);
            int status = 0;
            pid_t pid;
            while ((pid = waitpid(-1, &status, WNOHANG)) > 0) finish(pid, status, false);
            time_t now = time(nullptr);
            std::vector<pid_t> late;
            for (auto& r : running_)
                if (now - r.second.started > r.second.timeoutSeconds) late.push_back(r.first);
            for (pid_t p : late) {
                kill(p, SIGKILL);
                waitpid(p, &status, 0);
                finish(p, status, true);
            }
        }
    }

private:
    void finish(pid_t pid, int status, bool timedOut) {
        auto it = running_.find(pid);
        if (it == running_.end()) return;
        Child c = std::move(it->second);
        running_.erase(it);
        c.done(status, timedOut);
    }
    int jobs_;
    std::deque<Child> queue_;
    std::map<pid_t, Child> running_;
};

struct ChassisRun {
    std::string file;
    std::string stem;
    std::string list;
    std::vector<Target> targets;
    std::vector<Case> cases;
    std::map<int, std::string> results;
    std::vector<std::string> faults;
};

} // namespace

// Only chassis whose agents are all simulated: the sweep sends nothing out.
bool simulatedOnly(const std::string& path) {
    try {
        return !stellwark::loadChassisFile(path).firstRealAgent();
    } catch (const std::exception&) {
        return true; // a broken file fails in its discovery, where the host names the fault
    }
}

int sweep(const SweepOptions& given) {
    SweepOptions options = given;
    options.chassis.clear();
    for (const std::string& c : given.chassis) {
        if (simulatedOnly(c)) options.chassis.push_back(c);
        else printf("%s: skipped, its agents are real ones over UDP\n", c.c_str());
    }
    fs::create_directories(options.outDir);
    std::vector<ChassisRun> runs(options.chassis.size());
    // Writes the case's script beside the lists; the command that replays it with the host program.
    auto replayCommand = [&options](const ChassisRun& r, int k) {
        const Case& kc = r.cases[size_t(k)];
        const Target& t = r.targets[kc.target];
        std::string replay = (fs::path(options.outDir) / (r.stem + "-case-" + std::to_string(k) + ".script")).string();
        std::ofstream(replay) << "# " << t.viewName() << ", " << t.place() << ": " << kc.textName << "\n"
                              << caseScript(t, kc.text);
        return (fs::path(options.binDir) / "stellwark").string() + " -c " + r.file + " -v " + t.plugin + ":" +
               std::to_string(t.viewId) + " -s " + std::to_string(t.slot) + " --port " + std::to_string(t.port) +
               " -t 0 --script " + replay;
    };
    int failed = 0;

    // 1. The places of each chassis.
    Pool discovery(options.jobs);
    for (size_t i = 0; i < runs.size(); ++i) {
        ChassisRun& r = runs[i];
        r.file = options.chassis[i];
        fs::path p = fs::weakly_canonical(r.file);
        // "bridgeconf-filters" for bridgeconf/samples/filters.toml, "samples-stack" for the tree's own.
        fs::path folder = p.parent_path().parent_path();
        r.stem = (fs::exists(folder / "hostapi") ? std::string("samples") : folder.filename().string()) + "-" +
                 p.stem().string();
        r.list = (fs::path(options.outDir) / (r.stem + ".places")).string();
        Child c;
        c.args = {"stellwark_optext", "--discover", r.file, "--bin", options.binDir};
        c.outFile = r.list;
        c.errFile = r.list + ".err";
        c.done = [&r, &failed, c](int status, bool timedOut) {
            std::string fault = faultOf(status, timedOut, readFile(c.errFile));
            if (!fault.empty()) {
                printf("FAULT %s: opening its views and clicking their buttons: %s\n  (stderr: %s)\n", r.file.c_str(),
                       fault.c_str(), c.errFile.c_str());
                ++failed;
            }
        };
        discovery.add(c);
    }
    time_t began = time(nullptr);
    discovery.run();
    printf("places found in %lds\n", long(time(nullptr) - began));

    // 2. The cases, one child per view from where the last one ended.
    Pool cases(options.jobs);
    std::function<void(ChassisRun&, int, int)> queueCases = [&](ChassisRun& r, int from, int to) {
        if (from >= to) return;
        const int stop = to;
        Child c;
        c.args = {"stellwark_optext", "--run", r.file, "--bin", options.binDir, "--list", r.list,
                  "--from", std::to_string(from), "--to", std::to_string(stop)};
        std::string base = (fs::path(options.outDir) / (r.stem + "-" + std::to_string(from))).string();
        c.outFile = base + ".out";
        c.errFile = base + ".err";
        c.timeoutSeconds = 30 + (stop - from) / 2;
        c.done = [&, c, from, stop, to](int status, bool timedOut) {
            std::istringstream out(readFile(c.outFile));
            int next = from;
            for (std::string line; std::getline(out, line);) {
                int k = -1;
                char word[32] = "";
                if (sscanf(line.c_str(), "case %d %31s", &k, word) == 2 && k >= from && k < stop) {
                    r.results[k] = line.substr(line.find(word));
                    next = std::max(next, k + 1);
                }
            }
            std::string err = readFile(c.errFile);
            std::string fault = faultOf(status, timedOut, err);
            if (fault.empty()) {
                // A child that stopped early without a fault: its remaining cases go to a new one.
                if (next < to) queueCases(r, next, to);
                return;
            }
            int k = lastMarkedCase(err);
            if (k < from) k = from;
            const Case& kc = r.cases[size_t(k)];
            const Target& t = r.targets[kc.target];
            std::ostringstream f;
            f << "FAULT " << r.file << " case " << k << ": " << t.viewName() << ", " << t.place() << ", text \""
              << kc.textName << "\": " << fault << "\n  replay: " << replayCommand(r, k)
              << "\n  (stderr of the run: " << c.errFile << ")";
            r.faults.push_back(f.str());
            r.results[k] = "fault";
            queueCases(r, k + 1, to);
        };
        cases.add(c);
    };
    for (ChassisRun& r : runs) {
        r.targets = readList(r.list);
        r.cases = casesOf(r.targets);
        // One child per view: the cases of a view are consecutive.
        int from = 0;
        for (int k = 1; k <= int(r.cases.size()); ++k) {
            if (k < int(r.cases.size()) && r.targets[r.cases[size_t(k)].target].viewName() ==
                                               r.targets[r.cases[size_t(from)].target].viewName())
                continue;
            queueCases(r, from, k);
            from = k;
        }
    }
    began = time(nullptr);
    cases.run();
    printf("cases run in %lds\n", long(time(nullptr) - began));

    // 3. The verdict.
    for (ChassisRun& r : runs) {
        std::map<std::string, int> counts;
        std::vector<std::string> silent;
        for (int k = 0; k < int(r.cases.size()); ++k) {
            auto it = r.results.find(k);
            if (it == r.results.end()) continue;
            std::string word = it->second.substr(0, it->second.find(' '));
            if (word == "ok") word = it->second;
            ++counts[word];
            if (word == "undoable") {
                const Case& kc = r.cases[size_t(k)];
                const Target& t = r.targets[kc.target];
                printf("  undoable case %d: %s, %s, text \"%s\": %s\n", k, t.viewName().c_str(), t.place().c_str(),
                       kc.textName.c_str(), it->second.c_str());
            }
            if (word == "silent") {
                const Case& kc = r.cases[size_t(k)];
                const Target& t = r.targets[kc.target];
                silent.push_back("case " + std::to_string(k) + ": " + t.viewName() + ", " + t.place() + ", text \"" +
                                 kc.textName + "\": no message, and the place " + it->second.substr(7) +
                                 "\n  replay: " + replayCommand(r, k));
            }
        }
        printf("%s: %zu places, %zu cases:", r.file.c_str(), r.targets.size(), r.cases.size());
        for (const auto& c : counts) printf(" %s %d,", c.first.c_str(), c.second);
        printf("\n");
        for (const std::string& f : r.faults) printf("%s\n", f.c_str());
        for (const std::string& s : silent) printf("SILENT %s\n", s.c_str());
        failed += int(r.faults.size() + silent.size());
        int missing = int(r.cases.size() - r.results.size());
        if (missing > 0) {
            printf("MISSING %d cases of %s have no result\n", missing, r.file.c_str());
            ++failed;
        }
    }
    fflush(stdout);
    return failed ? 1 : 0;
}

} // namespace optext
