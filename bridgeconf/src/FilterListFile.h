// The filter-list files that the filter views save ("*.lis"): commented text lists of the filters their
// grids show. Written only; nothing reads them back.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

// The head both list files start with: the agent, the entry counts and the bridge's port count.
struct filterListHead {
    bool hasAgentAddress = false;
    BYTE agentAddress[4] = {0, 0, 0, 0};
    unsigned long currentEntries = 0;
    unsigned long maxEntries = 0;
    int ports = 0;
};

// What the Address Filters view's grid and store hold for "addr_flt.lis".
struct addressListRow {
    std::string address;
    int rateLimitState;           // the RL cell: 1 = rate limited
    std::vector<int> portStates;  // per bridge port 1 .. N: 1 = filtered
};

struct addressListData : filterListHead {
    std::vector<int> modeStates;  // per bridge port 1 .. N: 0 = manual mode
    std::vector<addressListRow> rows; // the grid's rows after row 0, in grid order
};

// The whole address list, lines ended by "\n".
std::string FormatAddressFilterList(const addressListData& data);

// The lines every list starts with, up to the counts and the blank comment after them: "! Stellwark "
// and the title, the agent address ("<unknown>" without one), the community (never written), the counts.
void AppendListHead(std::string& out, const char* title, const filterListHead& head);
// One field per bridge port: "%2d " when its state is listedState, three blanks when not; a list that
// names no port reads "<No port filters>".
void AppendPortList(std::string& out, const std::vector<int>& states, int ports, int listedState);
// lead, then "---" per port, then the line's end.
void AppendListRule(std::string& out, const char* lead, int ports);

// Writes text to path, replacing the file. FALSE when the file could not be opened, written or closed;
// a file that could not be written whole is removed, so none is left that looks complete.
BOOL WriteListFile(const char* path, const std::string& text);
