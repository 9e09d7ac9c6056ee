#include "SnmpSim.h"

#include <skmgmt/snmp.h>
#include <snmprec.h>

#include <arpa/inet.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Handed to posix_spawn, so that the daemon inherits the tests' environment.
extern char** environ;

namespace stwtest {
namespace {

constexpr const char* kSnmpsimd = "/usr/bin/snmpsimd";

// Waits for `ready` in short polls, for at most `limit`.
bool waitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
    // The steady clock cannot be set, so a change of the system time neither shortens nor
    // lengthens the wait.
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Asks once more, because the condition may have come true during the last sleep.
    return ready();
}

} // namespace

SnmpSim::SnmpSim() = default;
SnmpSim::~SnmpSim() { stop(); }

// Looks at the one path that start() runs, so a daemon installed elsewhere does not count.
bool SnmpSim::available() { return access(kSnmpsimd, X_OK) == 0; }

// Binds to port 0, so that the system picks a free port, and reads the number back. The socket is
// closed before the return, so nothing holds the port after that. The answer is 0 if a call fails.
uint16_t SnmpSim::freePort() {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    uint16_t port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0) close(fd);
    return port;
}

std::string SnmpSim::start(const std::vector<std::string>& walks, const std::string& community,
                           const std::vector<std::string>& mibDirs, const std::function<void(agent::Agent&)>& adjust,
                           const std::vector<std::string>& extraRecords) {
    // An array and not a pointer to a literal, because mkdtemp writes the final name into it.
    char tmpl[] = "/tmp/stw-snmpsim-XXXXXX";
    if (!mkdtemp(tmpl)) return "no temporary folder";
    // Kept at once, so that stop() removes the folder even when a later step returns early with an
    // error.
    m_dir = tmpl;
    std::string data = m_dir + "/data", cache = m_dir + "/cache";
    std::filesystem::create_directory(data);
    std::filesystem::create_directory(cache);
    try {
        std::string bad = skmgmt::setMibDirectories(mibDirs);
        if (!bad.empty()) return bad;
        agent::Agent a("snmpsim", community);
        for (const std::string& w : walks) a.loadFile(w);
        // Must come between loading and writing: the daemon sees only the file, not this agent.
        if (adjust) adjust(a);
        skmgmt::writeSnmprec(a, community, data);
        if (!extraRecords.empty()) {
            // snmpsim looks records up in OID order: merge and sort again.
            std::string file = data + "/" + community + ".snmprec";
            // The parsed OID is the sort key. As plain text, 1.3.10 would come before 1.3.2.
            std::vector<std::pair<agent::Oid, std::string>> lines;
            std::ifstream in(file);
            for (std::string l; std::getline(in, l);) lines.push_back({agent::oidFromText(l.substr(0, l.find('|'))), l});
            for (const std::string& l : extraRecords) lines.push_back({agent::oidFromText(l.substr(0, l.find('|'))), l});
            std::sort(lines.begin(), lines.end());
            // Replaces the file, which is possible because all of its lines are in memory by now.
            std::ofstream out(file, std::ios::trunc);
            for (auto& [oid, l] : lines) out << l << "\n";
        }
    } catch (const std::exception& e) {
        return e.what();
    }
    // (Not --v2c-arch: snmpsim 0.4 drops the answer to a refused SET there.)
    std::vector<std::string> args = {kSnmpsimd, "--data-dir=" + data, "--cache-dir=" + cache, "--logging-method=null",
                                     "--variation-modules-dir=" + std::string(getenv("SK_SOURCE_DIR")) + "/scripts/snmpsim"};
    if (geteuid() == 0) {
        // snmpsim gives up root: the unprivileged user reads the data and writes its cache.
        passwd* nobody = getpwnam("nobody");
        if (!nobody) return "no user nobody to run snmpsim as";
        // mkdtemp makes the folder for its owner alone, so without this the other user could not
        // even reach the data inside.
        std::filesystem::permissions(m_dir, std::filesystem::perms(0755));
        std::filesystem::permissions(data, std::filesystem::perms(0755));
        if (chown(cache.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return "cannot hand the cache to nobody";
        args.push_back("--process-user=nobody");
        args.push_back("--process-group=nogroup");
    }
    for (int attempt = 0; attempt < 3 && m_pid < 0; ++attempt) {
        m_port = freePort();
        // A copy for each attempt, so that a second endpoint is not added to the first.
        std::vector<std::string> full = args;
        full.push_back("--agent-udpv4-endpoint=127.0.0.1:" + std::to_string(m_port));
        std::vector<char*> argv;
        // The pointers lead into the strings of `full`, which must stay unchanged until the spawn
        // is done. The null that follows marks the end of the list.
        for (std::string& s : full) argv.push_back(s.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // Keeps the daemon's output out of the tests' own.
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, kSnmpsimd, &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) return "cannot start snmpsimd";
        m_pid = pid;
        // Ready once it answers a GET on loopback (an unknown object answers too).
        skmgmt::SnmpTarget probe;
        probe.label = "probe";
        probe.port = m_port;
        // A short try without retries keeps each poll brief, as the wait for a ready daemon
        // repeats it anyway.
        probe.timeoutMs = 100;
        probe.retries = 0;
        auto t = skmgmt::snmpTransport(probe);
        skmgmt::Request r;
        r.vars.push_back({"sysUpTime", {0}, {}, 0});
        bool up = waitFor(
            [&] {
                int status = 0;
                if (waitpid(m_pid, &status, WNOHANG) == m_pid) return true; // it died: the port was taken
                return t->send(r, community).answer.answered;
            },
            std::chrono::seconds(30));
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            continue;
        }
        if (!up) {
            // Ends the child and removes the folder before the error is returned.
            stop();
            return "snmpsimd did not answer within 30 s";
        }
    }
    return m_pid > 0 ? "" : "snmpsimd did not start";
}

void SnmpSim::stop() {
    // The check matters beyond saving work: kill() with -1 would signal every process that this
    // user may signal.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        // The daemon gets five seconds to end by itself. After that SIGKILL cannot be ignored, so
        // the waitpid below may block until the child is collected.
        bool gone = waitFor([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }, std::chrono::seconds(5));
        if (!gone) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
        m_pid = -1;
    }
    // Comes after the process has ended, as it could still write to its cache. Both members are
    // cleared, so a second stop(), such as the destructor's, does nothing.
    if (!m_dir.empty()) {
        // With an error code, a folder that cannot be removed throws no exception, which matters
        // because the destructor runs this.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        m_dir.clear();
    }
}

} // namespace stwtest
