// The program: options, the default run, errors.
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include <windows.h>
#include <win32_test.h>

#include <skmgmt/host.h>
#include <stellwark/Host.h>

namespace stellwark {
namespace {

// This list is used when no -p is given. runProgram then leaves pluginsRequired false, while a
// list named on the command line sets it.
const std::vector<std::string> kDefaultPlugins = {"bridgeconf", "moduleoverview", "portconsole"};

// A null module handle names the running executable, so the default plug-in folder follows the
// program and not the current directory. The buffer starts empty, so a failed call gives an empty
// folder name.
std::string programFolder() {
    char path[4096] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    return std::filesystem::path(path).parent_path().string();
}

// The switch has no default, which lets a compiler warn when an enumerator is added without a
// text. A value outside the enumeration falls through to "?".
const char* statusText(skgui::OpenStatus s) {
    switch (s) {
    case skgui::OpenStatus::Opened: return "opened";
    case skgui::OpenStatus::HostView: return "host view";
    case skgui::OpenStatus::UnknownView: return "unknown view";
    case skgui::OpenStatus::NoPlugin: return "plug-in not loaded";
    case skgui::OpenStatus::NoData: return "no data";
    case skgui::OpenStatus::NoWindow: return "no window";
    }
    return "?";
}

} // namespace

int runProgram(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Stellwark, the stand-in host: loads the plug-ins and a chassis, prints the chassis and its views."};
    HostOptions options;
    // The defaults must be in place before the options are registered, because capture_default_str
    // copies the current value into the help text.
    options.chassisFile = std::string(SK_SAMPLES_DIR) + "/stack.toml";
    options.pluginDir = programFolder();
    // Kept apart from options.plugins so that an empty list still means "no -p given" after
    // parsing.
    std::vector<std::string> plugins;
    std::string view, script;
    int slot = 1, port = 0, ticks = 3;
    bool transcript = false;
    app.add_option("-c,--chassis", options.chassisFile, "chassis file (TOML)")->capture_default_str();
    app.add_option("--plugin-dir", options.pluginDir, "folder of the plug-ins")->capture_default_str();
    app.add_option("-p,--plugin", plugins, "load this plug-in (repeatable; default: the three of the build)");
    app.add_option("-v,--view", view, "open this view instead of the modules' default views: a name, a number, or plugin:id");
    app.add_option("-s,--slot", slot, "slot of --view")->check(CLI::Range(1, 128))->capture_default_str();
    app.add_option("--port", port, "port of --view")->check(CLI::Range(0, 255))->capture_default_str();
    app.add_option("--script", script, "run these operator steps")->check(CLI::ExistingFile);
    app.add_option("-t,--ticks", ticks, "poll ticks before the views are printed")->check(CLI::NonNegativeNumber)->capture_default_str();
    app.add_flag("--transcript", transcript, "print the request transcript");
    app.add_option("--without", options.absentLibraries,
                   "run as if this library were not there, e.g. widgetkit.dll (repeatable)");
    app.add_option("--mibs", options.mibDirs, "MIB directory for the private objects of SNMP agents (repeatable)")
        ->check(CLI::ExistingDirectory);
    try {
        // A request for help also arrives as a ParseError. app.exit prints the help to out and
        // gives 0, or prints the message to err and gives a nonzero code.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e, out, err);
    }
    options.pluginsRequired = !plugins.empty();
    options.plugins = plugins.empty() ? kDefaultPlugins : plugins;

    // Declared outside the try block so that the handler below can still shut it down.
    Host host(out, err);
    try {
        host.start(options);
        host.printChassis();
        out << "\n";
        if (!view.empty()) {
            // A view asked for by name must open: a failure throws and ends the run with 1. In the
            // branch without --view, a view that fails costs one line on err and the loop goes on.
            skgui::OpenResult r = host.openView(view, slot, port);
            if (r.status == skgui::OpenStatus::HostView) {
                out << "View \"" << view << "\" is a host view: opened by the host for slot " << slot << " port " << port << "\n";
            } else if (r.status != skgui::OpenStatus::Opened) {
                throw HostError("cannot open view \"" + view + "\" (" + statusText(r.status) + "): " + r.message);
            }
        } else {
            for (const SlotConfig& s : host.chassis().slots) {
                host.openDefaultView(s.slot);
                for (const std::string& name : s.views) {
                    skgui::OpenResult r = host.openView(name, s.slot, 0);
                    if (r.status != skgui::OpenStatus::Opened && r.status != skgui::OpenStatus::HostView)
                        err << "stellwark: slot " << s.slot << ": cannot open view \"" << name << "\" ("
                            << statusText(r.status) << "): " << r.message << "\n";
                }
            }
        }
        win32test::PumpMessages(); // what the views posted while opening runs before anything else
        if (ticks > 0) out << ticks << " poll ticks: " << host.tick(ticks) << " polls ran\n\n";
        if (!script.empty()) {
            // The script runs after the poll ticks and before the views are printed, so its steps
            // meet views that have been polled, and the printout shows what the steps left behind.
            host.runScript(script);
            out << "\n";
        }
        host.printOpenViews();
        if (!skgui::hostViewsOpened().empty()) {
            out << "Host views opened\n";
            for (const skgui::HostViewRequest& h : skgui::hostViewsOpened()) {
                out << "  \"" << h.view << "\" for slot " << h.slot << " port " << h.port << "\n";
            }
        }
        out << "\n";
        host.printTrafficSummary();
        if (transcript) host.printTranscript();
        if (!skmgmt::hostLog().empty()) out << "Host log\n" << skmgmt::hostLogText();
        host.shutdown();
    } catch (const HostError& e) {
        // Flushing first keeps the normal output ahead of the error text when both streams end in
        // the same place. Other exception types are not caught here and leave runProgram.
        out.flush();
        err << "stellwark: " << e.what() << "\n";
        host.shutdown();
        return 1;
    }
    return 0;
}

} // namespace stellwark
