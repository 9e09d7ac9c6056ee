// One hostile run: a sample chassis with its agents' data mutated from a seed, every view its modules offer
// opened, a few poll ticks, the views closed.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace hostile {

struct RunOptions {
    std::string chassis;   // the sample chassis file
    uint64_t seed = 0;
    std::string workDir;   // where the mutated chassis and data files are written (made when missing)
    std::string pluginDir; // the plug-ins
    bool showData = false; // print the mutated files whole, not only the changed lines
    int ticks = 3;
    bool plainData = false; // the agents' data as it is
    bool texts = false;     // then hostile operator texts in every edit and grid cell, and Apply
};

// Answers 0 when the run went through; a crash or a sanitizer report ends the process instead.
int runOnce(const RunOptions& options, std::ostream& out);

} // namespace hostile
