// The plug-in as the host program loads it, with a simulated DErovaza agent in slot 3; the other
// families' fixtures start it with their own agent and slot.
#pragma once

#include <gtest/gtest.h>

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <agent/agent.h>
#include <hostapi/hostapi.h>
#include <skgui/host.h>

std::string BinDir();
std::string SourceDir();

extern const uint8_t kAgentAddress[4];
extern const int kSlot;
extern const char kCommunity[];

// Loads a plug-in library and registers it with the host as "moduleoverview".
struct LoadedPlugin {
    explicit LoadedPlugin(const std::string& path);
    ~LoadedPlugin();
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    HMODULE module = nullptr;
    CV_DLLINITIALIZEPROC initialize = nullptr;
    CV_DLLTERMINATEPROC terminate = nullptr;
    CV_DLLMESSAGEPROC message = nullptr;
    CV_PLUGINCTX ctx{};
    skgui::Plugin* registered = nullptr;
};

class SummaryHost : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The host with an agent (name, sample walk under moduleoverview/samples) for the slot at address
    // with community, and the plug-in loaded.
    void Start(const char* agentName, const char* walk, int atSlot, const uint8_t address[4], const char* community);

    // Opens the summary of the type for the slot; its window, or NULL.
    HWND Open(uint32_t type = 208);
    HWND Grid() const { return GetDlgItem(window, 1119); }
    // The text of a control of the dialog (of this view's dialog without one).
    static std::string Text(HWND dialog, int id);
    std::string Text(int id) const { return Text(window, id); }
    int RowCount() const;
    std::string Cell(int row, int column) const;
    int CellState(int row, int column) const;
    int CellKind(int row, int column) const;
    std::vector<CV_ITEMREF> Marks() const;
    bool HasMark(uint8_t item, uint8_t column, uint16_t row) const;
    // A 32-bit word of the view's management record.
    uint32_t RecordWord(uint32_t offset) const;
    std::vector<std::string> Errors() const;
    bool ErrorLogged(const std::string& text) const;
    // Answers the next message boxes with answer and records their texts.
    void AnswerBoxes(int answer);
    // Puts every port 2..20 into a VSD before the view is opened.
    void AllPortsInVsd(int vsd);
    // Makes the host's database one of a single chassis (a chassis without slots or a stack).
    void SingleChassis();
    void SetCounter(const char* object, uint32_t port, uint32_t value);
    // The round each hostile-agent case takes once the agent's values are set: opened is what the
    // family's Open returned; two polls and a refresh, then a click on every cell of the first rows
    // and an apply. The dialog must stay, with at most maxRows rows. True when the view opened and
    // every step passed, so the caller may check its family's own.
    bool StaysSound(HWND opened, int maxRows);
    // The transcript lines of every request since the last ClearTraffic, and of the SET requests.
    std::vector<std::string> Requests() const;
    std::vector<std::string> Sets() const;
    void ClearTraffic() { agent->clearTranscript(); }

    int slot = kSlot;
    std::shared_ptr<agent::Agent> agent;
    std::unique_ptr<LoadedPlugin> plugin;
    HCV_UIVIEW view = nullptr;
    HWND window = nullptr;
    std::vector<std::string> boxes;
};
