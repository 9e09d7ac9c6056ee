// The chassis file: which modules sit in which slots of the managed chassis, and where their simulated
// agents' data comes from. TOML; see docs/architecture.md, section "host/stellwark", for the format.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace stellwark {

// A set the agent refuses: of OBJECT at INSTANCE (empty: at every instance), with an SNMP error.
struct RejectedSet {
    std::string object;
    std::vector<uint32_t> instance;
    uint32_t error = 10; // wrongValue
};

// "OBJECT[.INSTANCE] [ERROR]" (the error by its SNMP name, wrongValue when none is given); throws
// std::invalid_argument with the reason.
RejectedSet parseRejectedSet(const std::string& text);

struct SlotConfig {
    int slot = 0;             // 1-based
    uint32_t moduleType = 0;  // the module type the descriptors are chosen by
    uint32_t subType = 0;     // the slot record's module sub-type (defaults to moduleType)
    int variant = 1;          // layout variant: 1 wide, 0 upright
    uint32_t panelType = 0;   // registered module type whose panel procedures read the front panel; 0 = none
    std::string name;         // module name, at most 80 characters
    std::string detail;       // detail text of the slot record
    uint8_t agentAddress[4] = {0, 0, 0, 0};
    std::string community;    // the agent's SNMP community; never printed
    std::vector<std::string> agentData; // absolute paths of the agent data files, in load order
    std::vector<std::string> views; // views the default run opens for the slot after its default view
    int line = 0;             // line of the [[slot]] table in the file, for messages

    // The agent as networks have it, and the slot record's byte that the plug-ins read (+0x190).
    bool agentDown = false;        // agent_down: the agent answers nothing until a script brings it up
    std::string agentCommunity;    // agent_community: the community the agent answers ("": `community`); never printed
    std::vector<RejectedSet> rejectSets; // reject_set
    uint8_t flag = 0;              // flag
    // The transport: the simulated agent (the default), or SNMPv2c over UDP to agent = "HOST[:PORT]".
    enum class Transport { Simulated, Snmp };
    Transport transport = Transport::Simulated;
    uint16_t agentPort = 161;
    uint32_t timeoutMs = 1000;  // per try
    uint32_t retries = 5;
    bool allowRemote = false;   // an SNMP agent off loopback only with allow_remote = true
};

struct ChassisConfig {
    std::string path;         // the file read
    uint32_t type = 7;        // CV_CHASSIS_STACK or CV_CHASSIS_SINGLE
    uint32_t attribute = 0;   // the database attribute word
    std::string name;
    std::vector<SlotConfig> slots; // in slot order
    uint32_t partRows = 0;    // part_rows: every agent answers in parts of at most this many rows (0: one part)
    std::vector<std::string> facilities; // facilities the host offers the plug-ins ("RMON Ports")
    std::vector<std::string> mibDirs; // [chassis] mibs: absolute paths of MIB directories

    // The first slot that is not on the simulated agent, or NULL: a chassis the test drivers may mutate
    // and drive without sending anything out.
    const SlotConfig* firstRealAgent() const;
};

// A chassis file that cannot be read or is not well formed; what() names the file and the line.
class ChassisFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks a chassis file. Relative agent data paths are taken from the file's own folder.
ChassisConfig loadChassisFile(const std::string& path);

// The registered module type (portconsole's 220 to 228) whose panel procedures serve a module type, or 0.
uint32_t defaultPanelType(uint32_t moduleType);

} // namespace stellwark
