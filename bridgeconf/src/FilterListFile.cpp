/*
 * Builds the address filter list as one string in memory, then writes a finished string to disk in
 * a separate step. FormatAddressFilterList calls the Append helpers in the order of the printed
 * lines, and each adds to the end of the caller's string. Port columns line up because the rule
 * and the port fields both spend three characters per port, which holds up to port 99.
 */
#include "FilterListFile.h"

#include <stdarg.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& out, const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    int length = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, so a longer line is cut to the
    // 255 characters that fit, and a negative result adds nothing.
    if (length > 0) out.append(line, size_t(length) < sizeof line ? size_t(length) : sizeof line - 1);
}

} // namespace

void AppendPortList(std::string& out, const std::vector<int>& states, int ports, int listedState) {
    std::string fields;
    bool any = false;
    for (int p = 1; p <= ports; ++p) {
        // Ports count from 1 and states from 0; a port past the end of states is not listed. With
        // states {1, 0, 1} and listedState 1, ports 1 and 3 are named and port 2 leaves three
        // blanks.
        bool listed = size_t(p - 1) < states.size() && states[size_t(p - 1)] == listedState;
        if (listed) {
            Append(fields, "%2d ", p);
            any = true;
        } else {
            fields += "   ";
        }
    }
    out += any ? fields : "<No port filters>";
}

void AppendListRule(std::string& out, const char* lead, int ports) {
    out += lead;
    for (int p = 0; p < ports; ++p) out += "---";
    out += "\n";
}

void AppendListHead(std::string& out, const char* title, const filterListHead& head) {
    out += "! Stellwark ";
    out += title;
    out += "\n";
    out += "!          Bridge management address:    ";
    if (head.hasAgentAddress)
        Append(out, "%d.%d.%d.%d\n", head.agentAddress[0], head.agentAddress[1], head.agentAddress[2],
               head.agentAddress[3]);
    else
        out += "<unknown>\n";
    // The community is never written.
    out += "!          Bridge management community:  <unknown>\n";
    out += "! -------------------------------------------------------------------------\n";
    Append(out, "! Number of entries: %lu.   Maximum NV entries: %lu.\n!\n", head.currentEntries, head.maxEntries);
}

std::string FormatAddressFilterList(const addressListData& data) {
    std::string out;
    AppendListHead(out, "Address Filters", data);
    out += "! Manual Mode              Filter all unspecified\n";
    out += "! Lockdown                 addresses on ports:\n";
    AppendListRule(out, "!----------------          -", data.ports);
    out += "<unspecified>:            ";
    // The mode line lists ports in state 0, while the address rows below list ports in state 1.
    AppendPortList(out, data.modeStates, data.ports, 0);
    out += "\n!\n";
    out += "!                  Rate    Filter specified address\n";
    out += "! MAC Address      Limit   on the following ports:\n";
    AppendListRule(out, "!----------------  -----   -", data.ports);
    for (const addressListRow& row : data.rows) {
        out += row.address;
        out += "  ";
        out += row.rateLimitState == 1 ? "<RL>   " : "       ";
        AppendPortList(out, row.portStates, data.ports, 1);
        out += "\n";
    }
    Append(out, "!\n! Number of listed filter entries: %d\n", int(data.rows.size()));
    return out;
}

BOOL WriteListFile(const char* path, const std::string& text) {
    FILE* file = fopen(path, "w");
    if (!file) return FALSE;
    bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
    // fflush stands first so that it runs even after a short write.
    written = fflush(file) == 0 && written;
    struct stat info;
    // The file type has to be read before fclose, while the descriptor is still open.
    bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    bool closed = fclose(file) == 0;
    if (written && closed) return TRUE;
    // Only a file of our own making goes: a device or pipe named by the operator stays.
    if (regular) unlink(path);
    return FALSE;
}
