// stellwark_hostile: runs the host on the sample chassis with hostile agent data.
//   stellwark_hostile [--runs N] [--seed S] [--jobs J] [--timeout SECONDS] [--chassis FILE]...
//     N runs, run i on chassis i mod (count) with seed S + i, each in its own process; a sanitizer report,
//     a signal, a non-zero exit or a run over the timeout fails, and its seed, its changes and a replay
//     command are printed.
//   stellwark_hostile --chassis FILE --seed S [--show] [--keep DIR]
//     replays one run in this process (--show: the mutated files whole; --keep: leave them in DIR).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include <stellwark/ChassisFile.h>

#include "Run.h"

// Handed to the child processes, so they also get the sanitizer options campaign() sets.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Relies on Linux's /proc. The path serves to start the child runs, to print replay commands and
// to find the default plug-in folder.
std::string selfPath() { return fs::read_symlink("/proc/self/exe").string(); }

// Only chassis whose agents are all simulated: the harness mutates their data (and sends nothing out).
bool simulatedOnly(const std::string& path) {
    try {
        return !stellwark::loadChassisFile(path).firstRealAgent();
    } catch (const std::exception&) {
        // A file that does not load counts as unsuitable, so one broken sample is left out and
        // does not stop the campaign.
        return false;
    }
}

std::vector<std::string> sampleChassis() {
    std::vector<std::string> out;
    for (const char* dir : {"samples", "bridgeconf/samples", "moduleoverview/samples", "portconsole/samples"}) {
        fs::path d = fs::path(HOSTILE_SOURCE_DIR) / dir;
        if (!fs::is_directory(d)) continue;
        for (const auto& e : fs::directory_iterator(d))
            if (e.path().extension() == ".toml" && simulatedOnly(e.path().string()))
                out.push_back(e.path().lexically_normal().string());
    }
    // Directory order is unspecified, and run i takes chassis i mod the count. Sorting keeps the
    // pairing of seed and chassis the same from one campaign to the next.
    std::sort(out.begin(), out.end());
    return out;
}

// A log that cannot be opened reads as empty text.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One child process from its start until waitpid() has collected it. The log lies beside the run's
// folder, not in it.
struct Job {
    pid_t pid = 0;
    size_t run = 0;
    std::string chassis;
    uint64_t seed = 0;
    std::string dir, log;
    std::chrono::steady_clock::time_point started;
    // Set when the timeout sends SIGKILL. The job stays in the running list until it is collected,
    // and the flag tells a timeout from other signals.
    bool killed = false;
};

// The lines of a sanitizer report that name the fault: its summary and the first frames of our code.
std::string faultOf(const std::string& log, std::string& site) {
    std::istringstream in(log);
    std::string summary, frames;
    int shown = 0;
    bool inReport = false;
    for (std::string l; std::getline(in, l);) {
        if (l.find("runtime error:") != std::string::npos || l.find("ERROR: AddressSanitizer") != std::string::npos ||
            l.find("ERROR: LeakSanitizer") != std::string::npos) {
            // The first error line serves as the summary until a SUMMARY: line replaces it. A log
            // without a report gives an empty summary.
            if (summary.empty()) summary = l;
            inReport = true;
        }
        if (l.rfind("SUMMARY:", 0) == 0) summary = l;
        // Only stack frames after the first error line are taken, ten at most.
        if (inReport && l.find(" in ") != std::string::npos && l.find("    #") == 0 && shown < 10) {
            frames += l + "\n";
            // The fault's site: the first frame in a source of the tree (libc and the sanitizer have none).
            bool ours = l.find(".cpp:") != std::string::npos && l.find("sanitizer") == std::string::npos;
            if (ours && site.empty()) {
                site = l.substr(l.find(" in ") + 4);
                size_t paren = site.find('(');
                size_t space = site.rfind(' ');
                // Moves the source position to the front: "hostile::cut(std::string const&)
                // /src/Run.cpp:89:5" becomes "/src/Run.cpp:89:5 hostile::cut". Dropping the
                // arguments keeps the key short.
                if (paren != std::string::npos && space != std::string::npos) site = site.substr(space + 1) + " " + site.substr(0, paren);
            }
            ++shown;
        }
    }
    return summary + "\n" + frames;
}

// Answers 0 when every run passed, 1 when some failed, and 2 when the folder or a child process
// could not be made.
int campaign(const std::vector<std::string>& chassis, size_t runs, uint64_t seed, unsigned jobs, int timeout,
             const std::string& pluginDir, const std::vector<std::string>& modes) {
    // Options the user has set are left alone. halt_on_error ends a run at its first report, and
    // the stack traces asked for below are what faultOf() reads the site from.
    if (!getenv("ASAN_OPTIONS")) setenv("ASAN_OPTIONS", "detect_odr_violation=0:halt_on_error=1:detect_leaks=0", 1);
    if (!getenv("UBSAN_OPTIONS")) setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 1);
    std::string self = selfPath();
    // A writable array, since mkdtemp() replaces the X characters in place.
    char tmpl[] = "/tmp/stellwark-hostile-XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::perror("stellwark_hostile: mkdtemp");
        return 2;
    }
    std::string base = tmpl;
    std::vector<Job> running;
    size_t next = 0, failed = 0, done = 0;
    std::map<std::string, std::vector<std::string>> faults; // fault -> replay commands
    std::string modeText;
    for (const std::string& m : modes) modeText += " " + m;
    // The modes are repeated because they change what a run does with the same seed.
    auto replay = [&](const Job& j) {
        return self + " --chassis " + j.chassis + " --seed " + std::to_string(j.seed) + modeText;
    };
    auto finish = [&](Job& j, int status) {
        ++done;
        std::string log = readFile(j.log);
        // Looked for in the log as well, because user-set sanitizer options may let a run go on
        // after a report and exit with 0.
        bool sanitizer = log.find("runtime error:") != std::string::npos || log.find("Sanitizer") != std::string::npos;
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested before it.
        bool bad = j.killed || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || sanitizer;
        if (bad) {
            ++failed;
            std::string site;
            std::string fault = faultOf(log, site);
            // The timeout is tested first; otherwise such a run would be shown as ended by the
            // kill signal.
            std::string what = j.killed ? "timeout (" + std::to_string(timeout) + " s)"
                               : WIFSIGNALED(status) ? std::string("signal ") + strsignal(WTERMSIG(status))
                                                     : "exit " + std::to_string(WEXITSTATUS(status));
            std::cout << "==== FAILED run " << j.run << ": " << what << "\n  chassis " << j.chassis << ", seed " << j.seed
                      << "\n  replay: " << replay(j) << "\n" << fault;
            // The run's own account: its changes to the data, then what it did.
            std::istringstream in(log);
            int lines = 0;
            for (std::string l; std::getline(in, l) && lines < 400; ++lines) std::cout << "  | " << l << "\n";
            std::cout << "====\n";
            // Failures are grouped by the frame in our sources, else by the summary line. With no
            // report both are empty and the exit code or signal text becomes the key.
            std::string key = j.killed ? "timeout" : site.empty() ? fault.substr(0, fault.find('\n')) : site;
            if (key.empty()) key = what;
            faults[key].push_back(replay(j));
        }
        // The error codes keep a failed clean-up from throwing and ending the campaign.
        std::error_code ec;
        fs::remove_all(j.dir, ec);
        fs::remove(j.log, ec);
        std::cout.flush();
    };
    // Each pass fills the free places, then polls every child without blocking, and sleeps only if
    // none has ended. It goes on until the last child is collected.
    while (next < runs || !running.empty()) {
        while (next < runs && running.size() < jobs) {
            Job j;
            j.run = next;
            // With three chassis and a first seed of 10, run 4 takes chassis 1 and seed 14.
            j.chassis = chassis[next % chassis.size()];
            j.seed = seed + next;
            j.dir = base + "/run-" + std::to_string(next);
            j.log = j.dir + ".log";
            std::string seedText = std::to_string(j.seed);
            // A seed without --runs makes the child's main() replay one run and not start a
            // campaign. With --keep the child leaves its folder alone, and finish() removes it.
            std::vector<std::string> args = {self, "--chassis", j.chassis, "--seed", seedText, "--keep", j.dir,
                                             "--plugin-dir", pluginDir};
            args.insert(args.end(), modes.begin(), modes.end());
            std::vector<char*> argv;
            // The pointers lead into the strings of args, so args must be complete here and stay
            // unchanged until the spawn.
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t fa;
            posix_spawn_file_actions_init(&fa);
            posix_spawn_file_actions_addopen(&fa, 1, j.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Comes after descriptor 1 is opened on the log: errors then share its file offset,
            // and both outputs appear in the order written.
            posix_spawn_file_actions_adddup2(&fa, 1, 2);
            posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
            // posix_spawn() returns the error number itself, hence strerror(rc) and not errno.
            int rc = posix_spawn(&j.pid, self.c_str(), &fa, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&fa);
            if (rc != 0) {
                std::cerr << "stellwark_hostile: cannot start a run: " << strerror(rc) << "\n";
                return 2;
            }
            j.started = std::chrono::steady_clock::now();
            running.push_back(j);
            ++next;
        }
        bool any = false;
        for (size_t i = 0; i < running.size();) {
            int status = 0;
            // WNOHANG gives 0 while the child is still running.
            pid_t r = waitpid(running[i].pid, &status, WNOHANG);
            if (r == running[i].pid) {
                finish(running[i], status);
                // The next job moves into place i, so the index is not advanced.
                running.erase(running.begin() + long(i));
                any = true;
                continue;
            }
            // The kill only marks the job; a later pass collects it and reports the timeout.
            if (!running[i].killed && std::chrono::steady_clock::now() - running[i].started > std::chrono::seconds(timeout)) {
                kill(running[i].pid, SIGKILL);
                running[i].killed = true;
            }
            ++i;
        }
        if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::error_code ec;
    fs::remove_all(base, ec);
    std::cout << done << " runs over " << chassis.size() << " chassis (seeds " << seed << " to " << seed + runs - 1 << "): "
              << failed << " failed, " << faults.size() << " distinct faults\n";
    for (const auto& [fault, replays] : faults) {
        std::cout << "  " << fault << ": " << replays.size() << " runs, e.g. " << replays.front() << "\n";
    }
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Runs the host on the sample chassis with hostile agent data."};
    std::vector<std::string> chassis;
    uint64_t seed = 1;
    bool seedGiven = false;
    size_t runs = 0;
    // hardware_concurrency() may answer 0 when the count is unknown, which becomes one job; the
    // upper end is 8.
    unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    int timeout = 120;
    bool timeoutGiven = false;
    std::string keep, pluginDir = fs::path(selfPath()).parent_path().string();
    bool show = false, texts = false, plainData = false;
    app.add_option("-c,--chassis", chassis, "chassis file (repeatable; default: every sample chassis)");
    // The default is 1 as well, so the value alone cannot show whether the option was given.
    app.add_option("--seed", seed, "seed: of the one run replayed, or of the campaign's first run")->each([&](const std::string&) { seedGiven = true; });
    app.add_option("--runs", runs, "runs of a campaign");
    app.add_option("-j,--jobs", jobs, "runs at a time")->check(CLI::Range(1u, 64u));
    app.add_option("--timeout", timeout, "seconds a run may take (120; with --texts 300)")
        ->check(CLI::Range(1, 3600))
        ->each([&](const std::string&) { timeoutGiven = true; });
    app.add_option("--keep", keep, "one run: write the mutated files into this folder and keep them");
    app.add_option("--plugin-dir", pluginDir, "folder of the plug-ins");
    app.add_flag("--show", show, "one run: print the mutated files whole");
    app.add_flag("--texts", texts, "then type hostile operator texts into every edit and grid cell, and Apply");
    app.add_flag("--plain-data", plainData, "leave the agents' data as it is");
    CLI11_PARSE(app, argc, argv);

    // A seed alone means a replay. Together with --runs it is the first seed of a campaign.
    if (runs == 0 && seedGiven) {
        if (chassis.size() != 1) {
            std::cerr << "stellwark_hostile: a replay takes one --chassis\n";
            return 2;
        }
        hostile::RunOptions o;
        o.chassis = chassis.front();
        o.seed = seed;
        o.showData = show;
        o.texts = texts;
        o.plainData = plainData;
        o.pluginDir = pluginDir;
        // Noted before keep receives the generated path, as only a folder made here is removed
        // afterwards.
        bool temporary = keep.empty();
        if (temporary) {
            char tmpl[] = "/tmp/stellwark-hostile-XXXXXX";
            if (!mkdtemp(tmpl)) return 2;
            keep = tmpl;
        }
        o.workDir = keep;
        int rc = 0;
        try {
            rc = hostile::runOnce(o, std::cout);
        } catch (const std::exception& e) {
            std::cout << "stellwark_hostile: " << e.what() << "\n";
            // A non-zero code makes the campaign that started this process count the run as
            // failed.
            rc = 3;
        }
        std::cout.flush();
        if (temporary) {
            std::error_code ec;
            fs::remove_all(keep, ec);
        }
        return rc;
    }
    if (chassis.empty()) chassis = sampleChassis();
    if (chassis.empty()) {
        std::cerr << "stellwark_hostile: no chassis files\n";
        return 2;
    }
    // Passed on to every child run and repeated in the replay commands.
    std::vector<std::string> modes;
    if (texts) modes.push_back("--texts");
    if (plainData) modes.push_back("--plain-data");
    if (texts && !timeoutGiven) timeout = 300; // every control of every view: the sample stack takes long
    // Without --runs a campaign has 300 runs.
    return campaign(chassis, runs ? runs : 300, seed, jobs, timeout, pluginDir, modes);
}
