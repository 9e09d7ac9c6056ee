// Tables of hostile agent values for the summary tests: each case sets (or erases) a few of the
// sample agent's values before the view opens. The families' tests open the view, poll, refresh and
// check that the dialog stays sound; the sanitizers watch every read and write on the way.
#pragma once

#include <gtest/gtest.h>

#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include <agent/agent.h>

namespace hostile {

struct Change {
    std::string object;
    agent::Oid instance;
    std::optional<agent::Value> value; // none: the instance is erased
};

struct Case {
    const char* name;
    std::vector<Change> changes;
};

inline void Apply(agent::Agent& agent, const Case& c) {
    for (const Change& change : c.changes) {
        if (change.value)
            agent.setValue(change.object, change.instance, *change.value);
        else
            agent.eraseValue(change.object, change.instance);
    }
}

inline agent::Value Int(int32_t v) { return agent::Value::makeInteger(v); }
inline agent::Value Gauge(uint32_t v) { return agent::Value::makeUnsigned(agent::Type::Gauge32, v); }
inline agent::Value Counter(uint32_t v) { return agent::Value::makeUnsigned(agent::Type::Counter32, v); }
inline agent::Value Ticks(uint32_t v) { return agent::Value::makeUnsigned(agent::Type::TimeTicks, v); }
inline agent::Value Octets(size_t n, uint8_t fill = 'x') { return agent::Value::makeOctets(std::vector<uint8_t>(n, fill)); }
inline agent::Value Oid(const agent::Oid& oid) { return agent::Value::makeOid(oid); }
inline agent::Value Address() { return agent::Value::makeIpAddress(127, 0, 0, 1); }

const int32_t kMin = INT32_MIN;
const uint32_t kMax = 0xFFFFFFFFu;

// Values every family reads: the bridge scalars, the spanning tree and the per-port rows of port 2,
// with the wrong syntax, odd lengths, integer limits, rows at unusual indexes and missing rows.
inline std::vector<Case> CommonCases() {
    return {
        {"PortCountAsOctets", {{"dot1dBaseNumPorts", {0}, Octets(4)}}},
        {"PortCountAtIntMin", {{"dot1dBaseNumPorts", {0}, Int(kMin)}}},
        {"PortCountAtUintMax", {{"dot1dBaseNumPorts", {0}, Gauge(kMax)}}},
        {"PortCountMissing", {{"dot1dBaseNumPorts", {0}, std::nullopt}}},
        {"UpTimeAsOctets", {{"sysUpTime", {0}, Octets(3)}}},
        {"UpTimeAtTheTop", {{"sysUpTime", {0}, Ticks(kMax)}}},
        {"DescriptionAsAnOid", {{"sysDescr", {0}, Oid({1, 3, 6})}}},
        {"DescriptionOverLong", {{"sysDescr", {0}, Octets(2000, ',')}, {"sysName", {0}, Octets(1500)}}},
        {"RootShortAndLong", {{"dot1dStpDesignatedRoot", {0}, Octets(3)}, {"dot1dStpRootCost", {0}, Octets(9)}}},
        {"RootOverLong", {{"dot1dStpDesignatedRoot", {0}, Octets(300, 0xFF)}}},
        {"TimersAtTheLimits",
         {{"dot1dStpHelloTime", {0}, Int(kMin)}, {"dot1dStpMaxAge", {0}, Gauge(kMax)},
          {"dot1dStpForwardDelay", {0}, Address()}, {"dot1dStpPriority", {0}, Int(kMin)},
          {"dot1dStpTopChanges", {0}, Counter(kMax)}, {"dot1dStpProtocolSpecification", {0}, Int(kMin)}}},
        {"AddressOddLengths", {{"ifPhysAddress", {2}, Octets(1)}, {"ifPhysAddress", {3}, Octets(300)}}},
        {"PortTextsWrongAndLong", {{"ifDescr", {2}, Int(7)}, {"ifDescr", {3}, Octets(3000, '%')}}},
        {"PortIntegersAtTheLimits",
         {{"ifType", {2}, Int(kMin)}, {"dot1dStpPortState", {2}, Gauge(kMax)},
          {"dot1dStpPortEnable", {2}, Int(kMin)}, {"dot1dStpPortPathCost", {2}, Int(kMin)},
          {"dot1dStpPortPathCost", {3}, Gauge(kMax)}}},
        {"PortIntegersAsOctets", {{"ifType", {2}, Octets(4)}, {"dot1dStpPortEnable", {3}, Oid({1})}}},
        {"CounterRowsAtOddIndexes",
         {{"dot1dTpPortInFrames", {0}, Counter(1)}, {"dot1dTpPortInFrames", {65}, Counter(2)},
          {"dot1dTpPortInFrames", {kMax}, Counter(3)}, {"dot1dTpPortOutFrames", {kMax}, Counter(3)}}},
        {"CountersWrongAndAtTheTop",
         {{"dot1dTpPortInFrames", {2}, Octets(4)}, {"dot1dTpPortOutFrames", {2}, Counter(kMax)},
          {"dot1dTpPortInDiscards", {2}, Int(kMin)}}},
        {"MissingPortRows",
         {{"ifType", {3}, std::nullopt}, {"dot1dStpPortEnable", {3}, std::nullopt},
          {"dot1dTpPortInFrames", {3}, std::nullopt}, {"ifDescr", {4}, std::nullopt}}},
    };
}

// The common cases followed by a family's own.
inline std::vector<Case> With(std::vector<Case> own) {
    std::vector<Case> all = CommonCases();
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

} // namespace hostile
