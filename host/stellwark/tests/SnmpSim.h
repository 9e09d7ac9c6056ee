// A real SNMP agent for tests: snmpsim on 127.0.0.1 at a free port, serving agent data files converted
// by the host's converter, started by the test and stopped with it. Nothing but loopback is contacted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include <agent/agent.h>

namespace stwtest {

class SnmpSim {
public:
    SnmpSim();
    ~SnmpSim();
    SnmpSim(const SnmpSim&) = delete;
    SnmpSim& operator=(const SnmpSim&) = delete;

    static bool available(); // snmpsimd is installed
    // Loads the walk files into an agent under `community`, lets `adjust` change it, converts it with the
    // MIBs of `mibDirs`, adds `extraRecords` (.snmprec lines of types the agent data cannot hold) and
    // starts snmpsim. Answers "" or what went wrong.
    std::string start(const std::vector<std::string>& walks, const std::string& community,
                      const std::vector<std::string>& mibDirs,
                      const std::function<void(agent::Agent&)>& adjust = nullptr,
                      const std::vector<std::string>& extraRecords = {});
    void stop();
    uint16_t port() const { return m_port; }
    const std::string& dir() const { return m_dir; }

    // A free UDP port on 127.0.0.1 (nothing listens there once this returns).
    static uint16_t freePort();

private:
    std::string m_dir;
    uint16_t m_port = 0;
    pid_t m_pid = -1;
};

} // namespace stwtest
