// How skmgmt's requests reach an agent. Every transport takes the same requests (by object name and
// instance, as the group tables name them) and answers them in the simulated agent's terms, so the
// request shape and the transcript are one whatever carries them: the embedded simulated agent, or
// SNMPv2c over UDP (snmp.h).
//
// Contracts: docs/architecture.md, section "host/skmgmt".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <agent/agent.h>

namespace skmgmt {

struct Request {
    agent::PduKind kind = agent::PduKind::Get;
    std::vector<agent::VarBind> vars; // GET/SET: the instances; GETNEXT/GETBULK: the cursors
    agent::Bulk bulk;                 // GETBULK only
};

struct Reply {
    agent::Answer answer;   // answer.answered false: no answer (down, timeout, unknown community)
    uint32_t refused = 0;   // non-zero (a CVS_ status): the request could not be sent at all
};

class Transport {
public:
    virtual ~Transport() = default;
    // community selects the agent's data; no transport records or prints it.
    virtual Reply send(const Request& request, const std::string& community) = 0;
    // The type a SET takes for an object whose value comes without a syntax.
    virtual std::optional<agent::Type> objectType(const std::string& object) = 0;
    virtual std::vector<agent::TranscriptEntry> transcript() const = 0;
    virtual void clearTranscript() = 0;
    // A host tick (the simulated agent's sysUpTime and stepping counters move; a real agent keeps its own).
    virtual void tick(uint32_t hundredths) { (void)hundredths; }
    // The simulated agent behind this transport, else NULL.
    virtual std::shared_ptr<agent::Agent> simulatedAgent() const { return nullptr; }
};

// The embedded default: requests go straight to the simulated agent.
std::shared_ptr<Transport> simulatedTransport(std::shared_ptr<agent::Agent> agent);

// The transport at an address (NULL removes it); attachAgent(address, agent) is
// attachTransport(address, simulatedTransport(agent)).
void attachTransport(const uint8_t address[4], std::shared_ptr<Transport> transport);
// A slot's own transport, used for requests that go to the slot's agent record (no address override);
// it wins over the transport at the record's address, so two slots may share a host at different ports.
void setSlotTransport(uint32_t slot, std::shared_ptr<Transport> transport);
std::vector<std::shared_ptr<Transport>> transports();

} // namespace skmgmt
