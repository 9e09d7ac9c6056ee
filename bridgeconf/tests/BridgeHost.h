// bridgeconf.so loaded into the stand-in host, with a simulated DErovaza agent built per test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include <agent/agent.h>
#include <hostapi/hostapi.h>
#include <hostapi/panelutil.h>
#include <hostapi/ptgrid.h>
#include <skgui/host.h>

namespace bridgetest {

// One filter of the agent's table.
struct Filter {
    Filter(std::string address_, std::string mask_ = "FF FF", int status_ = 1, int learnedPort_ = 0)
        : address(std::move(address_)), mask(std::move(mask_)), status(status_), learnedPort(learnedPort_) {}

    std::string address;  // "01-00-5e-00-00-01"
    std::string mask;     // Hex-STRING octets of ebrMultiPortAllowedToGoTo
    int status;           // ebrMultiPortStatus
    int learnedPort;      // a dot1dTpFdbPort row for the address when not 0
    std::string value;    // ebrMultiPortAddress's value when it differs from the address
};

// The agent data of one DErovaza bridge: scalars, per-port modes, filters, forwarding table.
struct Bridge {
    int ports = 8;
    std::vector<int> modes;        // ebrMultiSwManualFilter.1..; default 2 for every port
    int extraModeRows = 0;         // further ebrMultiSwManualFilter rows after the ports
    std::vector<Filter> filters;
    long current = -1;             // ebrCurrNVForwardingDBEntries; -1: the number of filters
    long maximum = 8192;
    int rateLimitSwitch = 2;
    int rateLimit = 0;

    std::string Text() const; // snmpwalk text with the table directives
};

// The instance text of an address: "1.0.94.0.0.1".
std::string AddressIndex(const std::string& address);

// snmpwalk's text of an octet string of count 0x5A octets: a value of the wrong size.
std::string Octets(size_t count);

class BridgeHost : public ::testing::Test {
protected:
    static const int kSlot = 2;

    void SetUp() override;
    void TearDown() override;

    // The agent answers in slot kSlot from then on.
    void StartAgent(const Bridge& bridge);
    // Opens view 200 on kSlot; the view's window, or NULL.
    HWND Open();
    void Close();

    HWND Control(int id) const { return GetDlgItem(window, id); }
    std::string ControlText(int id) const;
    bool Enabled(int id) const;
    HWND Toolbar() const;
    bool ToolbarEnabled(int command) const;
    bool ClickToolbar(int command);

    int Rows() const;
    const PT_ROW* Row(int row) const;
    std::string CellText(int row, int column) const;
    int CellKind(int row, int column) const;
    int CellState(int row, int column) const; // the toggle's state (-1 for other kinds)

    // The agent's transcript lines of one kind ("SET", "GETNEXT"), and all message box texts.
    std::vector<std::string> Requests(const std::string& kind) const;
    std::vector<std::string> BoxTexts() const;
    // The next message boxes get these answers, in order; later ones get their default button.
    void Answer(std::vector<int> answers);

    // The data manager's container, from the shared record.
    HCV_CONTAINER Store() const;

    std::unique_ptr<CV_CHASSIS> chassis;
    CV_DATABASE database{};
    HWND owner = nullptr;
    HMODULE module = nullptr;
    CV_PLUGINCTX ctx{};
    CV_DLLINITIALIZEPROC initialize = nullptr;
    CV_DLLTERMINATEPROC terminate = nullptr;
    CV_DLLMESSAGEPROC message = nullptr;
    skgui::Plugin* plugin = nullptr;
    std::shared_ptr<agent::Agent> agent;
    HCV_UIVIEW view = nullptr;
    HWND window = nullptr;
    HWND grid = nullptr;
    int gdiObjects = 0; // fonts, bitmaps and device contexts once the plug-in has started
};

std::string BinDir();

} // namespace bridgetest
