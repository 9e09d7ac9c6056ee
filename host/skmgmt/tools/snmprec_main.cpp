// stellwark-snmprec: turns agent data files into snmpsim's .snmprec files (see snmprec.h).
//   stellwark-snmprec [--mibs DIR]... --out DIR --community-file FILE WALK...
// The community comes from a file so that it appears on no command line; it is never printed.
#include "snmprec.h"

#include <skmgmt/snmp.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> mibs, walks;
    std::string out, communityFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--mibs" || a == "--out" || a == "--community-file") && i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--mibs") mibs.push_back(v);
            else if (a == "--out") out = v;
            else communityFile = v;
        } else if (!a.empty() && a[0] != '-') {
            walks.push_back(a);
        } else {
            std::fprintf(stderr, "usage: stellwark-snmprec [--mibs DIR]... --out DIR --community-file FILE WALK...\n");
            return 2;
        }
    }
    if (out.empty() || communityFile.empty() || walks.empty()) {
        std::fprintf(stderr, "usage: stellwark-snmprec [--mibs DIR]... --out DIR --community-file FILE WALK...\n");
        return 2;
    }
    std::ifstream cf(communityFile);
    std::string community;
    std::getline(cf, community);
    if (!community.empty() && community.back() == '\r') community.pop_back();
    if (community.empty()) {
        std::fprintf(stderr, "stellwark-snmprec: %s holds no community\n", communityFile.c_str());
        return 1;
    }
    std::string bad = skmgmt::setMibDirectories(mibs);
    if (!bad.empty()) {
        std::fprintf(stderr, "stellwark-snmprec: %s\n", bad.c_str());
        return 1;
    }
    try {
        agent::Agent a("snmprec", community);
        for (const std::string& w : walks) a.loadFile(w);
        skmgmt::SnmprecResult r = skmgmt::writeSnmprec(a, community, out);
        for (const std::string& name : r.unresolved)
            std::fprintf(stderr, "stellwark-snmprec: object %s is in no table or MIB; left out\n", name.c_str());
        std::printf("stellwark-snmprec: %zu records\n", r.records);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stellwark-snmprec: %s\n", e.what());
        return 1;
    }
    return 0;
}
