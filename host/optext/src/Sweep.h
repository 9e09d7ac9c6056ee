// The three modes of the sweep program: the discovery of a chassis' places that take text, the run of a
// range of cases in one host, and the sweep that runs both in child processes and judges them.
#pragma once

#include <string>
#include <vector>

namespace optext {

struct SweepOptions {
    std::string binDir;   // the plug-ins and the stellwark program
    std::string outDir;   // replay scripts and case lists
    std::vector<std::string> chassis;
    int jobs = 8;
};

// Prints one toLine() per place to stdout; 0 on success.
int discover(const std::string& chassis, const std::string& binDir);
// Runs cases [from, to) of the list; one "case K ..." line per case on stdout, "optext: case K" on stderr
// before each (so a sanitizer report is found under its case).
int runCases(const std::string& chassis, const std::string& binDir, const std::string& list, int from, int to);
int sweep(const SweepOptions& options);

} // namespace optext
