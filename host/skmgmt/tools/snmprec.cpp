/*
 * Turns each data set of a simulated agent into a sorted record file, plus a JSON file when the
 * set has tables that take new rows. Those tables go first: a column becomes one record that hands
 * its subtree to the table module, while its rows, index, defaults and delete values go to the
 * JSON. The other objects then give one record per instance, skipping columns already handled.
 * Resolved OIDs are cached across data sets, and names that do not resolve are collected for the
 * caller instead of stopping the run.
 */
#include "snmprec.h"

#include <skmgmt/snmp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace skmgmt {
namespace {

using agent::Oid;
using agent::Type;
using agent::Value;

// The numbers are SNMP's own type tags in decimal. The x in "4x" marks the value as hex, so it
// must stay in step with valueText, which writes octet strings as hex.
std::string tagOf(Type t) {
    switch (t) {
    case Type::Integer: return "2";
    case Type::OctetString: return "4x";
    case Type::ObjectId: return "6";
    case Type::IpAddress: return "64";
    case Type::Counter32: return "65";
    case Type::Gauge32: return "66";
    case Type::TimeTicks: return "67";
    case Type::Null: return "5";
    }
    return "5";
}

std::string hex(const std::vector<uint8_t>& octets) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : octets) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// The default branch takes the types held as a number: integers, counters, gauges and ticks.
std::string valueText(const Value& v) {
    switch (v.type) {
    case Type::OctetString: return hex(v.octets);
    case Type::IpAddress:
        // Guards the four index reads below against an address of another length.
        if (v.octets.size() != 4) return "0.0.0.0";
        return std::to_string(v.octets[0]) + "." + std::to_string(v.octets[1]) + "." + std::to_string(v.octets[2]) + "." +
               std::to_string(v.octets[3]);
    case Type::ObjectId: return v.oid.empty() ? "0.0" : agent::oidToText(v.oid);
    case Type::Null: return "";
    default: return std::to_string(v.integer);
    }
}

// Escapes only quotes and backslashes, which is enough for the OIDs, numbers and hex passed here;
// text with control characters would need more to be valid JSON.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The OID is kept beside its line because sorting needs numbers: as text, 1.10 would come before
// 1.9.
struct Record {
    Oid oid;
    std::string line;
};

} // namespace

SnmprecResult writeSnmprec(const agent::Agent& a, const std::string& community, const std::string& dir) {
    SnmprecResult result;
    const agent::Agent::Mib& mib = a.settings();
    std::map<std::string, Oid> oids;
    std::set<std::string> unresolved;
    // Returns null for an unknown name and notes it in a set, so a name met in several data sets
    // is reported once. The pointers stay valid as the cache grows, since std::map does not move
    // its elements.
    auto oidOf = [&](const std::string& name) -> const Oid* {
        auto it = oids.find(name);
        if (it != oids.end()) return &it->second;
        std::optional<ObjectInfo> info = lookupObject(name);
        if (!info) {
            unresolved.insert(name);
            return nullptr;
        }
        return &(oids[name] = info->oid);
    };
    for (const std::string& suffix : a.dataSets()) {
        std::vector<Record> records;
        std::string tables;
        std::set<std::string> done; // columns of tables that take new rows
        for (const std::string& table : mib.creatable) {
            auto cols = mib.tables.find(table);
            if (cols == mib.tables.end()) continue;
            std::string columns, index, defaults, deletes;
            for (const std::string& col : cols->second) {
                const Oid* base = oidOf(col);
                auto type = mib.types.find(col);
                // This comes before the insert into done, so a column that has an OID but no
                // declared type is still written as plain records by the second loop.
                if (!base || type == mib.types.end()) continue;
                done.insert(col);
                std::string key = jsonString(agent::oidToText(*base));
                // The column's subtree is served by the module; its rows live in the .json.
                records.push_back({*base, agent::oidToText(*base) + "|:stwtable|" + table});
                std::string rows;
                for (const Oid& inst : a.instances(col, suffix)) {
                    std::optional<Value> v = a.value(col, inst, suffix);
                    if (!v) continue;
                    // A row maps its instance to its value text: instance 1 holding the string
                    // "one" becomes "1": "6f6e65".
                    rows += (rows.empty() ? "" : ", ") + jsonString(agent::oidToText(inst)) + ": " + jsonString(valueText(*v));
                }
                columns += std::string(columns.empty() ? "" : ", ") + key + ": {\"tag\": " +
                           jsonString(tagOf(type->second)) + ", \"rows\": {" + rows + "}}";
                auto ix = mib.indexColumns.find(col);
                if (ix != mib.indexColumns.end())
                    index += std::string(index.empty() ? "" : ", ") + key + ": [" + std::to_string(ix->second.first) +
                             ", " + std::to_string(ix->second.second) + "]";
                auto def = mib.createDefaults.find(col);
                if (def != mib.createDefaults.end())
                    defaults += std::string(defaults.empty() ? "" : ", ") + key + ": " + jsonString(valueText(def->second));
                auto del = mib.deleteValues.find(col);
                if (del != mib.deleteValues.end())
                    deletes += std::string(deletes.empty() ? "" : ", ") + key + ": " + std::to_string(del->second);
            }
            tables += std::string(tables.empty() ? "" : ",\n  ") + jsonString(table) + ": {\"columns\": {" + columns +
                      "}, \"index\": {" + index + "}, \"defaults\": {" + defaults + "}, \"delete\": {" + deletes + "}}";
        }
        for (const std::string& object : a.objectNames(suffix)) {
            // These columns already belong to the table module; plain records for them would serve
            // the same OIDs twice.
            if (done.count(object)) continue;
            const Oid* base = oidOf(object);
            if (!base) continue;
            bool writable = mib.writable.count(object) != 0;
            for (const Oid& inst : a.instances(object, suffix)) {
                std::optional<Value> v = a.value(object, inst, suffix);
                if (!v || v->type == Type::Null) continue;
                Oid full = *base;
                // The full OID is the object's OID followed by the instance: 1.3.6.1.2.1.2.2.1.2
                // with instance 1 ends in .2.1.
                full.insert(full.end(), inst.begin(), inst.end());
                std::string tag = tagOf(v->type), text = valueText(*v);
                // Every instance goes through the write cache: writable ones keep what is set, the others
                // refuse a SET with notWritable, as the simulated agent does (a plain record would take it).
                std::string line = agent::oidToText(full) + "|";
                // Here the hex goes in the module's own hexvalue parameter, so the tag is a plain
                // 4 and not the "4x" of tagOf.
                if (v->type == Type::OctetString)
                    line += "4:writecache|hexvalue=" + text;
                else
                    line += tag + ":writecache|value=" + text;
                if (!writable) line += ",op=set,status=notwritable";
                records.push_back({full, line});
            }
        }
        // snmpsim searches the file by OID and needs it in ascending order, but the records were
        // gathered table by table and object by object.
        std::sort(records.begin(), records.end(), [](const Record& x, const Record& y) { return x.oid < y.oid; });
        std::string base = dir + "/" + community + suffix;
        std::ofstream out(base + ".snmprec", std::ios::binary);
        for (const Record& r : records) out << r.line << "\n";
        // Also catches a file that could not be opened. Files of earlier data sets stay on disk
        // when this throws.
        if (!out) throw std::runtime_error("cannot write the .snmprec file in " + dir);
        result.records += records.size();
        // A data set without such tables gets no JSON file.
        if (!tables.empty()) {
            std::ofstream json(base + ".json", std::ios::binary);
            json << "{\"tables\": {\n  " << tables << "\n}}\n";
            if (!json) throw std::runtime_error("cannot write the .json file in " + dir);
        }
    }
    result.unresolved.assign(unresolved.begin(), unresolved.end());
    return result;
}

} // namespace skmgmt
