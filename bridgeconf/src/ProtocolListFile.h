// "prot_flt.lis": the protocol filter list the Protocol Filters view saves, a commented text list of the
// defaults and filter entries its grids show. Written only; nothing reads it back.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

// One row of the list grid as the file writes it.
struct protocolListRow {
    std::string protocol;        // column 0: "ENET", "DSAP", "SNAP", "ETHERNET" for a row not yet given a kind
    std::string value;           // column 1: the value text, with its table description when it has one
    int rateLimitState;          // the RL cell: 1 = rate limited
    std::vector<int> portStates; // per bridge port 1 .. N: 1 = filtered
};

struct protocolListData {
    bool hasAgentAddress = false;
    BYTE agentAddress[4] = {0, 0, 0, 0};
    unsigned long currentEntries = 0;
    unsigned long maxEntries = 0;
    int ports = 0;
    std::vector<int> defaultStates[3];  // Ethernet, IEEE SAP, IEEE SNAP: per bridge port 1 .. N, 1 = filtered
    std::vector<protocolListRow> rows;  // the list grid's rows in grid order
};

// The whole protocol list, lines ended by "\n".
std::string FormatProtocolFilterList(const protocolListData& data);
