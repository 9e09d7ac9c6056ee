// stellwark_fuzz: a deterministic mutational fuzzer of the host's own parsers: the agent data loader, the
// chassis file and the operator script. Each parser must answer a clear error naming the file and the line,
// or take the text; anything else (another exception, a crash, a sanitizer report, a hang) fails.
//   stellwark_fuzz [--target agent|chassis|script|all] [--iterations N] [--seed S]
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include <agent/agent.h>
#include <skgui/host.h>
#include <stellwark/ChassisFile.h>
#include <stellwark/Host.h>

#include "../src/Mutator.h"

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>) && defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define FUZZ_DEATH_CALLBACK 1
#endif
#endif

namespace {

namespace fs = std::filesystem;

// What is being tried, printed when the process dies on it.
std::string g_target;
uint64_t g_seed = 0;
size_t g_iteration = 0;
std::string g_input;

void printInput() {
    std::fprintf(stderr, "\nstellwark_fuzz: the %s parser failed at seed %llu, iteration %zu; replay: stellwark_fuzz "
                         "--target %s --seed %llu --iterations %zu\ninput (%zu bytes):\n",
                 g_target.c_str(), (unsigned long long)g_seed, g_iteration, g_target.c_str(), (unsigned long long)g_seed,
                 g_iteration + 1, g_input.size());
    std::fwrite(g_input.data(), 1, std::min<size_t>(g_input.size(), 8000), stderr);
    std::fprintf(stderr, "\n---- end of input\n");
}

void onAlarm(int) {
    std::fprintf(stderr, "stellwark_fuzz: an input took too long (a hang?)\n");
    printInput();
    _exit(3);
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> corpus(const std::string& extension) {
    std::vector<std::string> out;
    for (const char* dir : {"samples", "bridgeconf/samples", "moduleoverview/samples", "portconsole/samples"}) {
        fs::path d = fs::path(FUZZ_SOURCE_DIR) / dir;
        if (!fs::is_directory(d)) continue;
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(d))
            if (e.path().extension() == extension) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) out.push_back(readFile(f));
    }
    return out;
}

// Text that parsers meet at their edges.
const char* const kTokens[] = {
    "\"", "\\", "\\\"", "=", " = ", ":", ": ", ".", "..", "#", "@", "\n", "\r\n", "\t", "\0", "\x01", "\x7f", "\xff",
    "\xc3\xa9", "0", "-1", "-0", "4294967295", "4294967296", "2147483648", "-2147483649", "99999999999999999999",
    "0x", "0xFFFFFFFF", "1e999", "nan", "inf", "%s%n", "[", "]", "[[", "]]", "{", "}", ",", "'", "'''", "\"\"\"",
    " INTEGER: ", " STRING: ", " Hex-STRING: ", " OID: ", " IpAddress: ", " Timeticks: (", " Counter32: ",
    "@community", "@type", "@table", "@index", "@default", "@delete", "@purge", "@step", "@writable", "@create",
    "[[slot]]", "[chassis]", "slot", "port", "open", "click", "type", "cell", "menu", "modal", "end", "agent", "tick",
    "choose", "answer", "save", "print", "close", "tool", "dblclick", "set", "parts", "reject",
};

std::string mutateText(hostile::Rng& r, const std::string& text, const std::vector<std::string>& others) {
    std::string s = text;
    uint32_t ops = 1 + r.below(8);
    for (uint32_t k = 0; k < ops; ++k) {
        size_t at = s.empty() ? 0 : r.below(uint32_t(s.size() + 1));
        switch (r.below(10)) {
        case 0: if (!s.empty() && at < s.size()) s[at] = char(r.below(256)); break;
        case 1: s.insert(at, 1, char(r.below(256))); break;
        case 2: {
            const char* t = kTokens[r.below(sizeof kTokens / sizeof *kTokens)];
            s.insert(at, t, std::max<size_t>(std::strlen(t), 1));
            break;
        }
        case 3: if (at < s.size()) s.erase(at, 1 + r.below(64)); break;
        case 4: if (at < s.size()) s.insert(at, s.substr(at, 1 + r.below(128))); break;
        case 5: s.insert(at, std::string(1 + r.below(4000), "A9.\"%\\ "[r.below(7)])); break;
        case 6: s.resize(at); break;
        case 7: { // a line of another file
            const std::string& o = others[r.below(uint32_t(others.size()))];
            if (o.empty()) break;
            size_t from = o.find('\n', r.below(uint32_t(o.size())));
            if (from == std::string::npos) break;
            size_t to = o.find('\n', from + 1);
            s.insert(at, o.substr(from, to == std::string::npos ? std::string::npos : to - from));
            break;
        }
        case 8: { // a number changed
            size_t d = s.find_first_of("0123456789", at);
            if (d == std::string::npos) break;
            size_t e = s.find_first_not_of("0123456789", d);
            static const char* const kNumbers[] = {"0", "4294967295", "4294967296", "18446744073709551616",
                                                   "2147483648", "65536", "128", "129", "256", "999999999999"};
            s.replace(d, (e == std::string::npos ? s.size() : e) - d, kNumbers[r.below(10)]);
            break;
        }
        default: { // two lines swapped
            size_t a = s.rfind('\n', at);
            size_t b = s.find('\n', at + 1);
            if (a == std::string::npos || b == std::string::npos) break;
            std::string line = s.substr(a, b - a);
            s.erase(a, b - a);
            size_t to = r.below(uint32_t(s.size() + 1));
            s.insert(to, line);
            break;
        }
        }
    }
    return s;
}

// "FILE:LINE: reason" (or "FILE: reason" for a file-wide fault) naming the file given.
bool namesFileAndLine(const std::string& what, const std::string& file, bool lineNeeded) {
    if (what.rfind(file + ":", 0) != 0) return false;
    if (!lineNeeded) return true;
    size_t p = file.size() + 1;
    return p < what.size() && std::isdigit(static_cast<unsigned char>(what[p]));
}

[[noreturn]] void failed(const std::string& why) {
    std::fprintf(stderr, "stellwark_fuzz: %s\n", why.c_str());
    printInput();
    std::exit(1);
}

void fuzzAgent(hostile::Rng& r, const std::vector<std::string>& seeds) {
    std::string text = mutateText(r, seeds[r.below(uint32_t(seeds.size()))], seeds);
    g_input = text;
    agent::Agent a("fuzz", "public");
    try {
        a.loadText(text, "fuzz.walk");
    } catch (const agent::DataFileError& e) {
        if (!namesFileAndLine(e.what(), "fuzz.walk", true) || e.line() < 1) failed(std::string("unclear error: ") + e.what());
        return;
    } catch (const std::exception& e) {
        failed(std::string("an exception other than the loader's error: ") + e.what());
    }
    // What loaded answers requests.
    std::set<std::string> objects;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) {
        size_t dot = l.find('.'), eq = l.find(" = ");
        if (dot != std::string::npos && eq != std::string::npos && dot < eq) objects.insert(l.substr(0, dot));
    }
    for (const std::string& o : objects) {
        a.request(agent::PduKind::GetNext, "public", {agent::VarBind{o, {}, {}, 0}});
        for (const agent::Oid& i : a.instances(o)) {
            a.request(agent::PduKind::Get, "public", {agent::VarBind{o, i, {}, 0}});
            break;
        }
    }
    a.advanceUpTime(500);
}

void fuzzChassis(hostile::Rng& r, const std::vector<std::string>& seeds, const fs::path& dir) {
    std::string text = mutateText(r, seeds[r.below(uint32_t(seeds.size()))], seeds);
    g_input = text;
    std::string path = (dir / "fuzz.toml").string();
    std::ofstream(path, std::ios::binary) << text;
    try {
        stellwark::loadChassisFile(path);
    } catch (const stellwark::ChassisFileError& e) {
        if (!namesFileAndLine(e.what(), path, false)) failed(std::string("unclear error: ") + e.what());
    } catch (const std::exception& e) {
        failed(std::string("an exception other than the chassis file's error: ") + e.what());
    }
}

void fuzzScript(hostile::Rng& r, const std::vector<std::string>& seeds, const fs::path& dir, stellwark::Host& host,
                std::ostringstream& sink) {
    std::string text = mutateText(r, seeds[r.below(uint32_t(seeds.size()))], seeds);
    g_input = text;
    std::string path = (dir / "fuzz.script").string();
    std::ofstream(path, std::ios::binary) << text;
    try {
        host.runScript(path);
    } catch (const stellwark::HostError& e) {
        if (!namesFileAndLine(e.what(), path, true)) failed(std::string("unclear error: ") + e.what());
    } catch (const std::exception& e) {
        failed(std::string("an exception other than the script's error: ") + e.what());
    }
    skgui::closeAllViews();
    sink.str("");
}

// The steps every script seed offers, so that each verb is mutated from a well-formed start.
const char kScriptSeed[] = R"(# every step
open "TM526EX Address Filter" slot 1
click 20
dblclick 4033
type 129 "02-A0-C9-12-34-56"
choose 1001 0
choose 1001 "x"
cell 1000 1 2 edit "text"
cell 1000 1 2 entry "x"
cell 1000 1 1 click
tool 1008
menu "&RMON Ports"
menu "x" slot 2 port 3
answer yes
save ""
modal
click 2
end
agent down slot 2
agent up slot 2
agent parts 2
agent parts 0
agent reject sysName.0 genErr
agent accept
agent set sysName.0 = STRING: "unit"
agent community "other" slot 3
agent community - slot 3
tick 2
print
close
)";

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Fuzzes the host's parsers: agent data, chassis files, operator scripts."};
    std::string target = "all";
    size_t iterations = 0;
    uint64_t seed = 1;
    int timeout = 20;
    app.add_option("--target", target, "agent, chassis, script or all")->check(CLI::IsMember({"agent", "chassis", "script", "all"}));
    app.add_option("--iterations", iterations, "inputs per parser (default: agent 4000, chassis 2000, script 300)");
    app.add_option("--seed", seed, "seed");
    app.add_option("--timeout", timeout, "seconds one input may take");
    CLI11_PARSE(app, argc, argv);
#ifdef FUZZ_DEATH_CALLBACK
    __sanitizer_set_death_callback(printInput);
#endif
    signal(SIGALRM, onAlarm);
    char tmpl[] = "/tmp/stellwark-fuzz-XXXXXX";
    if (!mkdtemp(tmpl)) return 2;
    fs::path dir = tmpl;
    // Scripts may save files: they land in the scratch folder.
    fs::current_path(dir);

    g_seed = seed;
    auto loop = [&](const char* name, size_t defaultCount, auto&& one) {
        if (target != "all" && target != name) return;
        g_target = name;
        size_t n = iterations ? iterations : defaultCount;
        hostile::Rng r(hostile::mix(seed, name));
        for (g_iteration = 0; g_iteration < n; ++g_iteration) {
            alarm(unsigned(timeout));
            one(r);
        }
        alarm(0);
        std::cout << name << ": " << n << " inputs, seed " << seed << ": no fault\n";
    };

    std::vector<std::string> walks = corpus(".walk");
    loop("agent", 4000, [&](hostile::Rng& r) { fuzzAgent(r, walks); });

    std::vector<std::string> tomls = corpus(".toml");
    // Relative agent data paths must resolve from the scratch folder: a copy of the sample data beside it.
    fs::copy(fs::path(FUZZ_SOURCE_DIR) / "samples" / "agents", dir / "agents", fs::copy_options::recursive);
    loop("chassis", 2000, [&](hostile::Rng& r) { fuzzChassis(r, tomls, dir); });

    if (target == "all" || target == "script") {
        std::vector<std::string> scripts = corpus(".script");
        scripts.push_back(kScriptSeed);
        std::ostringstream sink;
        stellwark::Host host(sink, sink);
        stellwark::HostOptions o;
        o.chassisFile = (fs::path(FUZZ_SOURCE_DIR) / "samples" / "stack.toml").string();
        o.pluginDir = fs::path(fs::read_symlink("/proc/self/exe")).parent_path().string();
        o.plugins = {"bridgeconf", "moduleoverview", "portconsole"};
        host.start(o);
        loop("script", 300, [&](hostile::Rng& r) { fuzzScript(r, scripts, dir, host, sink); });
        host.shutdown();
    }
    std::error_code ec;
    fs::current_path("/");
    fs::remove_all(dir, ec);
    return 0;
}
