// stellwark_optext --sweep --bin DIR --out DIR [--jobs N] CHASSIS...
//                  --discover CHASSIS --bin DIR
//                  --run CHASSIS --bin DIR --list FILE --from K --to M
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Sweep.h"

int main(int argc, char** argv) {
    std::string mode, chassis, list;
    optext::SweepOptions options;
    int from = 0, to = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                fprintf(stderr, "stellwark_optext: %s lacks its value\n", a.c_str());
                exit(2);
            }
            return argv[++i];
        };
        if (a == "--sweep") mode = a;
        else if (a == "--discover" || a == "--run") mode = a, chassis = next();
        else if (a == "--bin") options.binDir = next();
        else if (a == "--out") options.outDir = next();
        else if (a == "--jobs") options.jobs = std::atoi(next().c_str());
        else if (a == "--list") list = next();
        else if (a == "--from") from = std::atoi(next().c_str());
        else if (a == "--to") to = std::atoi(next().c_str());
        else if (a.rfind("--", 0) == 0) {
            fprintf(stderr, "stellwark_optext: unknown option %s\n", a.c_str());
            return 2;
        } else options.chassis.push_back(a);
    }
    if (options.binDir.empty() || mode.empty()) {
        fprintf(stderr, "usage: stellwark_optext --sweep --bin DIR --out DIR CHASSIS... | --discover CHASSIS --bin DIR |"
                        " --run CHASSIS --bin DIR --list FILE --from K --to M\n");
        return 2;
    }
    if (mode == "--discover") return optext::discover(chassis, options.binDir);
    if (mode == "--run") return optext::runCases(chassis, options.binDir, list, from, to);
    if (options.jobs < 1) options.jobs = 1;
    return optext::sweep(options);
}
