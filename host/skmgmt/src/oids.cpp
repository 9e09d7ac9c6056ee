// Object names to numeric OIDs: the standard objects the plug-ins read, from the public standards (RFC 1213
// and RFC 2863 interfaces, RFC 1493 and RFC 4188 bridge, RFC 2665 EtherLike, RFC 3636 MAU, RFC 2819 RMON),
// and every other name through net-snmp's MIB parser, over the MIB directories the user names.
#include <skmgmt/snmp.h>

#include "state.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace skmgmt {

void initNetSnmp(); // snmp.cpp: the library's start, once

namespace {

using agent::Type;

struct Entry {
    const char* name;
    const char* oid;
    Type type;
};

constexpr Type I = Type::Integer, S = Type::OctetString, O = Type::ObjectId, C = Type::Counter32,
               G = Type::Gauge32, T = Type::TimeTicks, A = Type::IpAddress;

const Entry kStandard[] = {
    // system (RFC 1213)
    {"sysDescr", "1.3.6.1.2.1.1.1", S}, {"sysObjectID", "1.3.6.1.2.1.1.2", O}, {"sysUpTime", "1.3.6.1.2.1.1.3", T},
    {"sysContact", "1.3.6.1.2.1.1.4", S}, {"sysName", "1.3.6.1.2.1.1.5", S}, {"sysLocation", "1.3.6.1.2.1.1.6", S},
    {"sysServices", "1.3.6.1.2.1.1.7", I},
    // interfaces (RFC 1213, RFC 2863)
    {"ifNumber", "1.3.6.1.2.1.2.1", I}, {"ifIndex", "1.3.6.1.2.1.2.2.1.1", I}, {"ifDescr", "1.3.6.1.2.1.2.2.1.2", S},
    {"ifType", "1.3.6.1.2.1.2.2.1.3", I}, {"ifMtu", "1.3.6.1.2.1.2.2.1.4", I}, {"ifSpeed", "1.3.6.1.2.1.2.2.1.5", G},
    {"ifPhysAddress", "1.3.6.1.2.1.2.2.1.6", S}, {"ifAdminStatus", "1.3.6.1.2.1.2.2.1.7", I},
    {"ifOperStatus", "1.3.6.1.2.1.2.2.1.8", I}, {"ifLastChange", "1.3.6.1.2.1.2.2.1.9", T},
    {"ifInOctets", "1.3.6.1.2.1.2.2.1.10", C}, {"ifInUcastPkts", "1.3.6.1.2.1.2.2.1.11", C},
    {"ifInNUcastPkts", "1.3.6.1.2.1.2.2.1.12", C}, {"ifInDiscards", "1.3.6.1.2.1.2.2.1.13", C},
    {"ifInErrors", "1.3.6.1.2.1.2.2.1.14", C}, {"ifInUnknownProtos", "1.3.6.1.2.1.2.2.1.15", C},
    {"ifOutOctets", "1.3.6.1.2.1.2.2.1.16", C}, {"ifOutUcastPkts", "1.3.6.1.2.1.2.2.1.17", C},
    {"ifOutNUcastPkts", "1.3.6.1.2.1.2.2.1.18", C}, {"ifOutDiscards", "1.3.6.1.2.1.2.2.1.19", C},
    {"ifOutErrors", "1.3.6.1.2.1.2.2.1.20", C}, {"ifOutQLen", "1.3.6.1.2.1.2.2.1.21", G},
    {"ifSpecific", "1.3.6.1.2.1.2.2.1.22", O},
    {"ifName", "1.3.6.1.2.1.31.1.1.1.1", S}, {"ifInMulticastPkts", "1.3.6.1.2.1.31.1.1.1.2", C},
    {"ifInBroadcastPkts", "1.3.6.1.2.1.31.1.1.1.3", C}, {"ifOutMulticastPkts", "1.3.6.1.2.1.31.1.1.1.4", C},
    {"ifOutBroadcastPkts", "1.3.6.1.2.1.31.1.1.1.5", C}, {"ifHighSpeed", "1.3.6.1.2.1.31.1.1.1.15", G},
    {"ifAlias", "1.3.6.1.2.1.31.1.1.1.18", S},
    // bridge (RFC 1493, RFC 4188)
    {"dot1dBaseBridgeAddress", "1.3.6.1.2.1.17.1.1", S}, {"dot1dBaseNumPorts", "1.3.6.1.2.1.17.1.2", I},
    {"dot1dBaseType", "1.3.6.1.2.1.17.1.3", I}, {"dot1dBasePort", "1.3.6.1.2.1.17.1.4.1.1", I},
    {"dot1dBasePortIfIndex", "1.3.6.1.2.1.17.1.4.1.2", I}, {"dot1dBasePortCircuit", "1.3.6.1.2.1.17.1.4.1.3", O},
    {"dot1dBasePortDelayExceededDiscards", "1.3.6.1.2.1.17.1.4.1.4", C},
    {"dot1dBasePortMtuExceededDiscards", "1.3.6.1.2.1.17.1.4.1.5", C},
    {"dot1dStpProtocolSpecification", "1.3.6.1.2.1.17.2.1", I}, {"dot1dStpPriority", "1.3.6.1.2.1.17.2.2", I},
    {"dot1dStpTimeSinceTopologyChange", "1.3.6.1.2.1.17.2.3", T}, {"dot1dStpTopChanges", "1.3.6.1.2.1.17.2.4", C},
    {"dot1dStpDesignatedRoot", "1.3.6.1.2.1.17.2.5", S}, {"dot1dStpRootCost", "1.3.6.1.2.1.17.2.6", I},
    {"dot1dStpRootPort", "1.3.6.1.2.1.17.2.7", I}, {"dot1dStpMaxAge", "1.3.6.1.2.1.17.2.8", I},
    {"dot1dStpHelloTime", "1.3.6.1.2.1.17.2.9", I}, {"dot1dStpHoldTime", "1.3.6.1.2.1.17.2.10", I},
    {"dot1dStpForwardDelay", "1.3.6.1.2.1.17.2.11", I}, {"dot1dStpBridgeMaxAge", "1.3.6.1.2.1.17.2.12", I},
    {"dot1dStpBridgeHelloTime", "1.3.6.1.2.1.17.2.13", I}, {"dot1dStpBridgeForwardDelay", "1.3.6.1.2.1.17.2.14", I},
    {"dot1dStpPort", "1.3.6.1.2.1.17.2.15.1.1", I}, {"dot1dStpPortPriority", "1.3.6.1.2.1.17.2.15.1.2", I},
    {"dot1dStpPortState", "1.3.6.1.2.1.17.2.15.1.3", I}, {"dot1dStpPortEnable", "1.3.6.1.2.1.17.2.15.1.4", I},
    {"dot1dStpPortPathCost", "1.3.6.1.2.1.17.2.15.1.5", I}, {"dot1dStpPortDesignatedRoot", "1.3.6.1.2.1.17.2.15.1.6", S},
    {"dot1dStpPortDesignatedCost", "1.3.6.1.2.1.17.2.15.1.7", I},
    {"dot1dStpPortDesignatedBridge", "1.3.6.1.2.1.17.2.15.1.8", S},
    {"dot1dStpPortDesignatedPort", "1.3.6.1.2.1.17.2.15.1.9", S},
    {"dot1dStpPortForwardTransitions", "1.3.6.1.2.1.17.2.15.1.10", C},
    {"dot1dTpLearnedEntryDiscards", "1.3.6.1.2.1.17.4.1", C}, {"dot1dTpAgingTime", "1.3.6.1.2.1.17.4.2", I},
    {"dot1dTpFdbAddress", "1.3.6.1.2.1.17.4.3.1.1", S}, {"dot1dTpFdbPort", "1.3.6.1.2.1.17.4.3.1.2", I},
    {"dot1dTpFdbStatus", "1.3.6.1.2.1.17.4.3.1.3", I}, {"dot1dTpPort", "1.3.6.1.2.1.17.4.4.1.1", I},
    {"dot1dTpPortMaxInfo", "1.3.6.1.2.1.17.4.4.1.2", I}, {"dot1dTpPortInFrames", "1.3.6.1.2.1.17.4.4.1.3", C},
    {"dot1dTpPortOutFrames", "1.3.6.1.2.1.17.4.4.1.4", C}, {"dot1dTpPortInDiscards", "1.3.6.1.2.1.17.4.4.1.5", C},
    {"dot1dStaticTable", "1.3.6.1.2.1.17.5.1", O}, {"dot1dStaticAddress", "1.3.6.1.2.1.17.5.1.1.1", S},
    {"dot1dStaticReceivePort", "1.3.6.1.2.1.17.5.1.1.2", I}, {"dot1dStaticAllowedToGoTo", "1.3.6.1.2.1.17.5.1.1.3", S},
    {"dot1dStaticStatus", "1.3.6.1.2.1.17.5.1.1.4", I},
    // EtherLike (RFC 2665)
    {"dot3StatsIndex", "1.3.6.1.2.1.10.7.2.1.1", I}, {"dot3StatsAlignmentErrors", "1.3.6.1.2.1.10.7.2.1.2", C},
    {"dot3StatsFCSErrors", "1.3.6.1.2.1.10.7.2.1.3", C}, {"dot3StatsSingleCollisionFrames", "1.3.6.1.2.1.10.7.2.1.4", C},
    {"dot3StatsMultipleCollisionFrames", "1.3.6.1.2.1.10.7.2.1.5", C},
    {"dot3StatsSQETestErrors", "1.3.6.1.2.1.10.7.2.1.6", C},
    {"dot3StatsDeferredTransmissions", "1.3.6.1.2.1.10.7.2.1.7", C},
    {"dot3StatsLateCollisions", "1.3.6.1.2.1.10.7.2.1.8", C},
    {"dot3StatsExcessiveCollisions", "1.3.6.1.2.1.10.7.2.1.9", C},
    {"dot3StatsInternalMacTransmitErrors", "1.3.6.1.2.1.10.7.2.1.10", C},
    {"dot3StatsCarrierSenseErrors", "1.3.6.1.2.1.10.7.2.1.11", C}, {"dot3StatsFrameTooLongs", "1.3.6.1.2.1.10.7.2.1.13", C},
    {"dot3StatsInternalMacReceiveErrors", "1.3.6.1.2.1.10.7.2.1.16", C},
    // MAU (RFC 3636)
    {"ifMauIfIndex", "1.3.6.1.2.1.26.2.1.1.1", I}, {"ifMauIndex", "1.3.6.1.2.1.26.2.1.1.2", I},
    {"ifMauType", "1.3.6.1.2.1.26.2.1.1.3", O}, {"ifMauStatus", "1.3.6.1.2.1.26.2.1.1.4", I},
    {"ifMauMediaAvailable", "1.3.6.1.2.1.26.2.1.1.5", I}, {"ifMauMediaAvailableStateExits", "1.3.6.1.2.1.26.2.1.1.6", C},
    {"ifMauJabberState", "1.3.6.1.2.1.26.2.1.1.7", I}, {"ifMauJabberingStateEnters", "1.3.6.1.2.1.26.2.1.1.8", C},
    {"ifMauFalseCarriers", "1.3.6.1.2.1.26.2.1.1.9", C}, {"ifMauTypeList", "1.3.6.1.2.1.26.2.1.1.10", I},
    {"ifMauDefaultType", "1.3.6.1.2.1.26.2.1.1.11", O}, {"ifMauAutoNegSupported", "1.3.6.1.2.1.26.2.1.1.12", I},
    {"ifJackIndex", "1.3.6.1.2.1.26.2.2.1.1", I}, {"ifJackType", "1.3.6.1.2.1.26.2.2.1.2", I},
    {"ifMauAutoNegAdminStatus", "1.3.6.1.2.1.26.5.1.1.1", I},
    {"ifMauAutoNegRemoteSignaling", "1.3.6.1.2.1.26.5.1.1.2", I}, {"ifMauAutoNegConfig", "1.3.6.1.2.1.26.5.1.1.4", I},
    {"ifMauAutoNegCapability", "1.3.6.1.2.1.26.5.1.1.5", I},
    {"ifMauAutoNegCapAdvertised", "1.3.6.1.2.1.26.5.1.1.6", I},
    {"ifMauAutoNegCapReceived", "1.3.6.1.2.1.26.5.1.1.7", I}, {"ifMauAutoNegRestart", "1.3.6.1.2.1.26.5.1.1.8", I},
    // RMON Ethernet statistics (RFC 2819)
    {"etherStatsIndex", "1.3.6.1.2.1.16.1.1.1.1", I}, {"etherStatsDataSource", "1.3.6.1.2.1.16.1.1.1.2", O},
    {"etherStatsDropEvents", "1.3.6.1.2.1.16.1.1.1.3", C}, {"etherStatsOctets", "1.3.6.1.2.1.16.1.1.1.4", C},
    {"etherStatsPkts", "1.3.6.1.2.1.16.1.1.1.5", C}, {"etherStatsBroadcastPkts", "1.3.6.1.2.1.16.1.1.1.6", C},
    {"etherStatsMulticastPkts", "1.3.6.1.2.1.16.1.1.1.7", C}, {"etherStatsCRCAlignErrors", "1.3.6.1.2.1.16.1.1.1.8", C},
    {"etherStatsUndersizePkts", "1.3.6.1.2.1.16.1.1.1.9", C}, {"etherStatsOversizePkts", "1.3.6.1.2.1.16.1.1.1.10", C},
    {"etherStatsFragments", "1.3.6.1.2.1.16.1.1.1.11", C}, {"etherStatsJabbers", "1.3.6.1.2.1.16.1.1.1.12", C},
    {"etherStatsCollisions", "1.3.6.1.2.1.16.1.1.1.13", C}, {"etherStatsPkts64Octets", "1.3.6.1.2.1.16.1.1.1.14", C},
    {"etherStatsPkts65to127Octets", "1.3.6.1.2.1.16.1.1.1.15", C},
    {"etherStatsPkts128to255Octets", "1.3.6.1.2.1.16.1.1.1.16", C},
    {"etherStatsPkts256to511Octets", "1.3.6.1.2.1.16.1.1.1.17", C},
    {"etherStatsPkts512to1023Octets", "1.3.6.1.2.1.16.1.1.1.18", C},
    {"etherStatsPkts1024to1518Octets", "1.3.6.1.2.1.16.1.1.1.19", C}, {"etherStatsOwner", "1.3.6.1.2.1.16.1.1.1.20", S},
    {"etherStatsStatus", "1.3.6.1.2.1.16.1.1.1.21", I},
};

const std::map<std::string, ObjectInfo>& table() {
    static const std::map<std::string, ObjectInfo> t = [] {
        std::map<std::string, ObjectInfo> m;
        for (const Entry& e : kStandard) m[e.name] = ObjectInfo{agent::oidFromText(e.oid), e.type};
        return m;
    }();
    return t;
}

std::optional<Type> typeOfNode(int t) {
    switch (t) {
    case TYPE_INTEGER: case TYPE_INTEGER32: return Type::Integer;
    case TYPE_OCTETSTR: case TYPE_BITSTRING: return Type::OctetString;
    case TYPE_OBJID: return Type::ObjectId;
    case TYPE_IPADDR: return Type::IpAddress;
    case TYPE_COUNTER: return Type::Counter32;
    case TYPE_GAUGE: case TYPE_UNSIGNED32: return Type::Gauge32;
    case TYPE_TIMETICKS: return Type::TimeTicks;
    default: return std::nullopt;
    }
}

struct Mibs {
    bool initialized = false;       // the parser's settings made
    bool loaded = false;            // lookups go to the parser
    std::set<std::string> dirs;     // directories read so far
    std::set<std::string> reported; // unresolved names already logged
};

Mibs& mibs() {
    static Mibs m;
    return m;
}

} // namespace

std::optional<ObjectInfo> standardObject(const std::string& name) {
    auto it = table().find(name);
    if (it == table().end()) return std::nullopt;
    return it->second;
}

std::vector<std::pair<std::string, ObjectInfo>> standardObjects() {
    return std::vector<std::pair<std::string, ObjectInfo>>(table().begin(), table().end());
}

std::string setMibDirectories(const std::vector<std::string>& dirs) {
    for (const std::string& d : dirs)
        if (!std::filesystem::is_directory(d)) return "MIB directory \"" + d + "\" does not exist";
    Mibs& m = mibs();
    m.loaded = false;
    m.reported.clear();
    if (dirs.empty()) return "";
    initNetSnmp();
    if (!m.initialized) {
        // The parser's own warnings about the modules go nowhere; an unresolved name is reported by us.
        // (Its tables were made by the library's start, with no directory and no module.)
        netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_WARNINGS, 0);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_ERRORS, 0);
        m.initialized = true;
    }
    // The modules read stay with the process (the parser frees nothing it read): a directory is read once.
    bool added = false;
    for (const std::string& d : dirs)
        if (m.dirs.insert(d).second) {
            add_mibdir(d.c_str());
            added = true;
        }
    if (added) read_all_mibs();
    m.loaded = true;
    return "";
}

std::optional<ObjectInfo> lookupObject(const std::string& name) {
    if (auto s = standardObject(name)) return s;
    if (!mibs().loaded || name.empty() || name.size() > 256) return std::nullopt;
    oid buf[MAX_OID_LEN];
    size_t len = MAX_OID_LEN;
    if (!get_node(name.c_str(), buf, &len) || len == 0) return std::nullopt;
    ObjectInfo info;
    info.oid.assign(buf, buf + len);
    if (struct tree* tp = get_tree(buf, len, get_tree_head())) info.type = typeOfNode(tp->type);
    return info;
}

std::optional<ObjectInfo> resolveObject(const std::string& name) {
    std::optional<ObjectInfo> info = lookupObject(name);
    if (!info && mibs().reported.insert(name).second)
        detail::log(LogLevel::Error, "object " + name + " is not in the host's table of standard objects nor in any MIB");
    return info;
}

} // namespace skmgmt
