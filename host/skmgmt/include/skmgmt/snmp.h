// SNMPv2c over UDP (net-snmp's client library), the second transport beside the simulated agent, and the
// object names it resolves: the standard objects from a table of numeric OIDs built into the host, the
// private ones through net-snmp's MIB parser from the MIB directories the user names.
//
// Contracts: docs/architecture.md, section "host/skmgmt".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <skmgmt/transport.h>

namespace skmgmt {

struct SnmpTarget {
    std::string label;             // names the agent in transcripts ("slot 3")
    uint8_t address[4] = {127, 0, 0, 1};
    uint16_t port = 161;
    uint32_t timeoutMs = 1000;     // per try, as the net-snmp tools
    uint32_t retries = 5;
    bool allowRemote = false;      // without it, an address off loopback is refused and nothing is sent
};

// A transport to one agent. A request that names an object no table or MIB resolves, or an agent off
// loopback without allowRemote, is refused (Reply::refused = CVS_FAILED) before anything is sent.
std::shared_ptr<Transport> snmpTransport(const SnmpTarget& target);

// ---- Object names ---------------------------------------------------------------------------------
struct ObjectInfo {
    agent::Oid oid;
    std::optional<agent::Type> type; // the object's syntax, where the table or the MIB gives one
};

// The standard objects' table (no MIB needed): name -> OID and type.
std::optional<ObjectInfo> standardObject(const std::string& name);
// The table's entries, for the converter and the tests.
std::vector<std::pair<std::string, ObjectInfo>> standardObjects();

// The directories the MIB parser reads every module of; empty turns the MIB lookups off. (Modules once
// read stay with the process: net-snmp's parser does not unload them.) Answers an error text for a
// directory that does not exist, else "".
std::string setMibDirectories(const std::vector<std::string>& dirs);
// The table first, then the MIBs. An unresolved name is logged once (level error) by resolveObject.
std::optional<ObjectInfo> lookupObject(const std::string& name);
std::optional<ObjectInfo> resolveObject(const std::string& name);

} // namespace skmgmt
