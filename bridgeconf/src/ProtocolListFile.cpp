#include "ProtocolListFile.h"

#include <stdio.h>

namespace {

std::string Number(const char* format, unsigned long value) {
    char text[32];
    snprintf(text, sizeof text, format, value);
    return text;
}

// "%16s": the text right-aligned in 16 characters, never cut.
std::string RightAligned16(const std::string& text) {
    return text.size() < 16 ? std::string(16 - text.size(), ' ') + text : text;
}

} // namespace

std::string FormatProtocolFilterList(const protocolListData& data) {
    std::string out;
    AppendListHead(out, "Protocol Filters", data);
    out += "!                          Filter all unspecified\n";
    out += "! Defaults                 protocols on ports:\n";
    AppendListRule(out, "!----------------          -", data.ports);
    static const char* const kDefaultLeads[3] = {"Ethernet:                 ", "IEEE SAP:                 ",
                                                 "IEEE SNAP:                "};
    for (int k = 0; k < 3; ++k) {
        out += kDefaultLeads[k];
        AppendPortList(out, data.defaultStates[k], data.ports, 1);
        out += "\n";
    }
    out += "!\n";
    out += "!                     Rate    Filter specified protocol\n";
    out += "! Protocols           Limit   on the following ports:\n";
    AppendListRule(out, "!-------------------  -----   -", data.ports);
    for (const protocolListRow& row : data.rows) {
        // The value field up to its description, which goes on a line of its own.
        size_t bar = row.value.find("| ");
        out += row.protocol + ": " + RightAligned16(row.value.substr(0, bar));
        out += row.rateLimitState == 1 ? "<RL>   " : "       ";
        AppendPortList(out, row.portStates, data.ports, 1);
        out += "\n";
        if (bar != std::string::npos) out += "    " + row.value.substr(bar) + "\n";
    }
    out += "!\n! Number of listed filter entries: " + Number("%lu", data.rows.size()) + "\n";
    return out;
}
