// The stand-in Stellwark: loads the plug-ins, builds the host database and the simulated agents from a
// chassis file, reads the front panels, opens and prints views, and runs operator scripts.
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <hostapi/cvpanel.h>
#include <hostapi/cvtypes.h>
#include <hostapi/plugin.h>
#include <skgui/host.h>
#include <stellwark/ChassisFile.h>

namespace agent {
class Agent;
}

namespace stellwark {

// A failure the program reports to the operator and ends with a non-zero exit.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The context a plug-in gets: the listed fields first, the host's after them.
struct HostContext {
    CV_PLUGINCTX pub{};
    std::string plugin;
};

struct LoadedPlugin {
    std::string name;
    std::string path;
    HMODULE module = nullptr;
    std::unique_ptr<HostContext> ctx;
    CV_DLLINITIALIZEPROC initialize = nullptr;
    CV_DLLTERMINATEPROC terminate = nullptr;
    CV_DLLMESSAGEPROC message = nullptr;
    BOOL initResult = FALSE;
    skgui::Plugin* registered = nullptr;
};

// What the front-panel update function (CV_DATABASE +0x98) was told.
struct PanelState {
    std::map<std::pair<int, int>, uint32_t> leds; // (slot, LED place id) -> colour code
    std::map<int, int> redraws;                   // slot -> redraw requests
    std::vector<std::string> log;                 // one line per operation
};

// The host database, chassis record and per-slot card-type arrays of one chassis.
class HostDatabase {
public:
    explicit HostDatabase(const ChassisConfig& config);
    ~HostDatabase();
    HostDatabase(const HostDatabase&) = delete;
    HostDatabase& operator=(const HostDatabase&) = delete;

    CV_DATABASE* database() { return &db_; }
    CV_CHASSIS* chassis() { return chassis_.get(); }
    PanelState& panel() { return panel_; }
    uint32_t cardType(int slot, int port) const;

private:
    static int CV_CDECL panelUpdate(int op, CV_DATABLOCK* block, ...);
    CV_DATABASE db_{};
    CV_CHASSISREF ref_{};
    std::unique_ptr<CV_CHASSIS> chassis_;
    std::vector<std::vector<uint32_t>> cardTypes_;
    PanelState panel_;
    static HostDatabase* current_;
};

struct HostOptions {
    std::string pluginDir;              // where "<name>.so" are looked up
    std::vector<std::string> plugins;   // the plug-ins to load
    bool pluginsRequired = false;       // a missing one is an error (named on the command line)
    std::string chassisFile;
    std::vector<std::string> absentLibraries; // LoadLibrary finds these missing ("widgetkit.dll")
    std::vector<std::string> mibDirs;   // --mibs: MIB directories for private objects (after the chassis's)
};

class Host {
public:
    Host(std::ostream& out, std::ostream& err);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Loads the chassis and the plug-ins, sets up the agents, and reads the front panels.
    void start(const HostOptions& options);
    void shutdown(); // closes the views, then terminates and unloads the plug-ins in reverse order

    void printChassis();
    // The view a module's descriptor names for the module (port 0); nullptr when it has none.
    HCV_UIVIEW openDefaultView(int slot);
    // Opens by name, by "plugin:id", or by number (the slot's module plug-in first, else a host view).
    skgui::OpenResult openView(const std::string& view, int slot, int port);
    void printView(HCV_UIVIEW view);
    void printOpenViews();
    int tick(int count); // poll ticks; the number of polls run
    void printTrafficSummary();
    void printTranscript();
    void runScript(const std::string& path);
    // Message boxes print as they come, answered with their default button (a script answers its own).
    void watchMessageBoxes();

    const std::vector<std::unique_ptr<LoadedPlugin>>& plugins() const { return plugins_; }
    const ChassisConfig& chassis() const { return config_; }
    HostDatabase* database() { return db_.get(); }
    agent::Agent* slotAgent(int slot); // the slot's simulated agent; nullptr for a slot the chassis lacks
    const CV_MODULEDESC* moduleDescriptor(int slot, LoadedPlugin** owner = nullptr);
    std::string describeViewRef(CV_VIEWREF ref, LoadedPlugin* origin);

private:
    struct Slot;
    void loadPlugin(const std::string& dir, const std::string& name, bool required);
    void readPanels();
    void printSlot(Slot& s);
    void printChassisPicture();
    void printChassisFacilities();
    Slot* slot(int n);

    std::ostream& out_;
    std::ostream& err_;
    ChassisConfig config_;
    std::unique_ptr<HostDatabase> db_;
    std::vector<std::unique_ptr<LoadedPlugin>> plugins_;
    std::vector<std::unique_ptr<Slot>> slots_;
    HWND mainWindow_ = nullptr;
    bool started_ = false;
    std::string boxPrefix_; // names what shows a message box outside scripts ("plug-in bridgeconf: ")
};

// The program: parses the arguments and runs; the exit code.
int runProgram(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace stellwark
