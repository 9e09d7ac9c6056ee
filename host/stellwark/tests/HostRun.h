// What the tests of the host program share: a run of it as its command line starts it, and the reset of
// the host's state after each test.
#pragma once

#include "ScratchDir.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <win32_test.h>

#include <skgui/host.h>
#include <skmgmt/host.h>
#include <stellwark/Host.h>

namespace stwtest {

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

// stellwark ARGS..., its output and errors caught.
inline RunResult runHost(std::vector<std::string> args) {
    args.insert(args.begin(), "stellwark");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    int code = stellwark::runProgram(int(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

// The build's folder of programs and plug-ins, and a path in the source tree.
inline std::string binDir() { return getenv("SK_BIN_DIR"); }
inline std::string sourcePath(const std::string& relative) {
    return std::string(getenv("SK_SOURCE_DIR")) + "/" + relative;
}

// The host's state back as at start: views, menus, agents, facilities and the stand-in Win32.
inline void resetHost() {
    skgui::resetForTests();
    skmgmt::reset();
    win32test::Reset();
}

} // namespace stwtest
