// Shared by the host's sources.
#pragma once

#include <memory>
#include <string>

#include <agent/agent.h>
#include <skmgmt/transport.h>
#include <stellwark/Host.h>

namespace stellwark {

struct Host::Slot {
    SlotConfig cfg;
    skgui::HostModule module;
    LoadedPlugin* owner = nullptr; // the plug-in that describes the module
    const CV_MODULEDESC* desc = nullptr;
    CV_DATABLOCK* panelBlock = nullptr; // the block the panel procedures read with
    std::shared_ptr<agent::Agent> agent;             // the simulated agent, NULL for an SNMP slot
    std::shared_ptr<skmgmt::Transport> transport;    // what carries the slot's requests
};

// A message box answer's button name ("OK", "Cancel"...).
const char* answerName(int code);
// The chassis file's agent keys: another community, down from the start, refused sets.
void applyAgentBehaviour(agent::Agent& a, const SlotConfig& c);
// "10.20.0.4" for a simulated agent, "127.0.0.1:1161 (snmp)" for one over UDP.
std::string agentText(const SlotConfig& c);

// "0x41" for the stack's module types, decimal for the others.
std::string hexType(uint32_t type);

} // namespace stellwark
