/*
 * Builds the whole list as one string in memory; opening and writing the file is left to the
 * caller. FormatProtocolFilterList emits a header, the three defaults lines and then one line per
 * row, and the helpers above it keep the columns aligned. Every port takes the same three
 * characters in the rules and in the rows, so those widths have to change together.
 */
#include "ProtocolListFile.h"

#include <stdio.h>

namespace {

// The format must hold exactly one unsigned long conversion, since value is the sole argument
// passed. The buffer has room for the 20 digits of a 64-bit number.
std::string Number(const char* format, unsigned long value) {
    char text[32];
    snprintf(text, sizeof text, format, value);
    return text;
}

// One field per bridge port: "%2d " when it is listed (filtered), three blanks when not; a list that
// names no port reads "<No port filters>".
void AppendPortList(std::string& out, const std::vector<int>& states, int ports) {
    std::string fields;
    bool any = false;
    // The loop runs over the bridge's ports, not over states, so a short vector leaves its missing
    // ports blank. With states {1, 0, 1} and four ports the fields are " 1 ", "   ", " 3 ", "   ".
    for (int p = 1; p <= ports; ++p) {
        if (size_t(p - 1) < states.size() && states[size_t(p - 1)] == 1) {
            char field[16];
            snprintf(field, sizeof field, "%2d ", p);
            fields += field;
            any = true;
        } else {
            fields += "   ";
        }
    }
    out += any ? fields : "<No port filters>";
}

void AppendRule(std::string& out, const char* lead, int ports) {
    out += lead;
    // Three dashes match the width of one port field.
    for (int p = 0; p < ports; ++p) out += "---";
    out += "\n";
}

// "%16s": the text right-aligned in 16 characters, never cut.
std::string RightAligned16(const std::string& text) {
    return text.size() < 16 ? std::string(16 - text.size(), ' ') + text : text;
}

} // namespace

std::string FormatProtocolFilterList(const protocolListData& data) {
    std::string out;
    out += "! Stellwark Protocol Filters\n";
    out += "!          Bridge management address:    ";
    if (data.hasAgentAddress) {
        char address[32];
        snprintf(address, sizeof address, "%d.%d.%d.%d\n", data.agentAddress[0], data.agentAddress[1],
                 data.agentAddress[2], data.agentAddress[3]);
        out += address;
    } else {
        out += "<unknown>\n";
    }
    // The community is never written.
    out += "!          Bridge management community:  <unknown>\n";
    out += "! -------------------------------------------------------------------------\n";
    out += "! Number of entries: " + Number("%lu", data.currentEntries) + ".   Maximum NV entries: " +
           Number("%lu", data.maxEntries) + ".\n!\n";
    out += "!                          Filter all unspecified\n";
    out += "! Defaults                 protocols on ports:\n";
    AppendRule(out, "!----------------          -", data.ports);
    static const char* const kDefaultLeads[3] = {"Ethernet:                 ", "IEEE SAP:                 ",
                                                 "IEEE SNAP:                "};
    for (int k = 0; k < 3; ++k) {
        out += kDefaultLeads[k];
        AppendPortList(out, data.defaultStates[k], data.ports);
        out += "\n";
    }
    out += "!\n";
    out += "!                     Rate    Filter specified protocol\n";
    out += "! Protocols           Limit   on the following ports:\n";
    AppendRule(out, "!-------------------  -----   -", data.ports);
    for (const protocolListRow& row : data.rows) {
        // The value field up to its description, which goes on a line of its own.
        size_t bar = row.value.find("| ");
        // In a table row the bar stands at index 16, so the part before it fills the column
        // exactly. A bare value has no bar: find gives npos, substr takes the whole text, and
        // "12-34" gets 11 blanks in front.
        out += row.protocol + ": " + RightAligned16(row.value.substr(0, bar));
        out += row.rateLimitState == 1 ? "<RL>   " : "       ";
        AppendPortList(out, row.portStates, data.ports);
        out += "\n";
        if (bar != std::string::npos) out += "    " + row.value.substr(bar) + "\n";
    }
    out += "!\n! Number of listed filter entries: " + Number("%lu", data.rows.size()) + "\n";
    return out;
}
