// The embedded transport: requests go to the simulated agent as direct calls.
#include <skmgmt/transport.h>

namespace skmgmt {
namespace {

// Lets the host reach an in-process agent through the transport interface: every call is passed
// straight to the shared agent, so answers, transcript and object types all come from it.
class SimulatedTransport : public Transport {
public:
    explicit SimulatedTransport(std::shared_ptr<agent::Agent> agent) : m_agent(std::move(agent)) {}

    Reply send(const Request& request, const std::string& community) override {
        // Only the answer is filled in; this transport never sets a refusal itself.
        Reply r;
        r.answer = m_agent->request(request.kind, community, request.vars, request.bulk);
        return r;
    }
    std::optional<agent::Type> objectType(const std::string& object) override { return m_agent->objectType(object); }
    std::vector<agent::TranscriptEntry> transcript() const override { return m_agent->transcript(); }
    void clearTranscript() override { m_agent->clearTranscript(); }
    void tick(uint32_t hundredths) override { m_agent->advanceUpTime(hundredths); }
    std::shared_ptr<agent::Agent> simulatedAgent() const override { return m_agent; }

private:
    std::shared_ptr<agent::Agent> m_agent;
};

} // namespace

// A null agent gives a null transport, so each method can dereference m_agent without a check.
std::shared_ptr<Transport> simulatedTransport(std::shared_ptr<agent::Agent> agent) {
    if (!agent) return nullptr;
    return std::make_shared<SimulatedTransport>(std::move(agent));
}

} // namespace skmgmt
