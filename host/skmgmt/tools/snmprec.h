// Carries a simulated agent's data to snmpsim, the real SNMP agent the loopback tests and the sample use:
// one .snmprec file per data set (snmpsim answers the community that is the file's name), numeric OIDs
// from the host's table of standard objects and the MIBs. Every instance goes through snmpsim's write
// cache (writable objects keep what is set, the others refuse a SET with notWritable); the tables that
// take new rows go through the "stwtable" variation module (scripts/snmpsim), which keeps their rows in a
// .json file beside the .snmprec.
#pragma once

#include <string>
#include <vector>

#include <agent/agent.h>

namespace skmgmt {

struct SnmprecResult {
    size_t records = 0;
    std::vector<std::string> unresolved; // objects no table or MIB names (left out)
};

// Writes DIR/<community><suffix>.snmprec (and .json) for every data set. The files' names hold the
// community: keep DIR private to the run.
SnmprecResult writeSnmprec(const agent::Agent& agent, const std::string& community, const std::string& dir);

} // namespace skmgmt
