// The Protocol Filters view (201) of bridgeconf.so in the stand-in host, against a simulated DErovaza
// agent with protocol-filter tables built per test.
#pragma once

#include <string>
#include <vector>

#include "BridgeHost.h"

namespace bridgetest {

// One entry of the agent's protocol tables.
struct ProtoFilter {
    int kind;              // 1 Ethernet type, 2 DSAP, 3 SNAP
    std::string value;     // "08-06", "42", "00-00-0C-12-34"
    std::string mask;      // Hex-STRING octets of the AllowedToGoTo column
    int status;            // 1, or 6 rate limited
};

struct ProtocolBridge {
    int ports = 8;
    std::vector<int> defaults[3]; // ebrMultiSwProto{Enet,Sap,Snap}Other.1..; 1 when not given
    std::vector<ProtoFilter> filters;
    long current = -1;   // ebrCurrNVProtocolDBEntries; -1: the number of filters
    long maximum = 256;
    int rateLimitSwitch = 2;
    int rateLimit = 0;

    std::string Text() const; // snmpwalk text with the table directives
};

// The instance text of a value: "8.6".
std::string ValueIndex(const std::string& value);

class ProtocolHost : public BridgeHost {
protected:
    enum : int { kListGrid = 1027, kDefaultsGrid = 1029 };

    void StartAgent(const ProtocolBridge& bridge);
    // The agent from data files of the source tree (paths below it), loaded in order.
    void StartAgentFromFiles(const std::vector<std::string>& sourcePaths);
    // Opens view 201 on kSlot; the view's window, or NULL.
    HWND OpenProtocols();

    int Rows(HWND grid) const;
    std::string Text(HWND grid, int row, int column) const;
    int State(HWND grid, int row, int column) const;
    int Kind(HWND grid, int row, int column) const;
    // The SET lines of the transcript since the last ClearTranscript.
    std::vector<std::string> Sets() const { return Requests("SET"); }
    void ClearTranscript() { if (agent) agent->clearTranscript(); }
    // Presses Apply (the operator's click, which also takes the focus from the grids).
    bool PressApply();

    HWND list = nullptr;
    HWND defaults = nullptr;
};

} // namespace bridgetest
