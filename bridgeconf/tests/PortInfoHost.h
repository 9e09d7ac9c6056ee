// bridgeconf.so loaded into the stand-in host, with the sample DErovaza port data
// (samples/agents/derovaza-portinfo.walk) answering in one slot: the Switch Port Information view opened,
// driven and read as the operator sees it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include <agent/agent.h>
#include <hostapi/hostapi.h>
#include <hostapi/panelutil.h>
#include <skgui/host.h>

namespace portinfotest {

// The sample's rows (view port = row - 1) and what the host's own strings say in these tests.
enum SamplePort { kEthernetBP = 0, kEthernet = 1, kFddi = 2, kSonet = 3, kSonetPath = 4 };
extern const char kCommunity[];

class PortInfoHost : public ::testing::Test {
protected:
    static constexpr int kSlot = 2;
    static constexpr int kViewId = 202;

    void SetUp() override;
    void TearDown() override;

    // Opens view 202 on kSlot for a port; the view's window, or NULL.
    HWND Open(int port);
    void Close();

    // One agent value: row 0 is the scalar (".0"); value in snmpwalk's form ("Counter32: 5").
    void Set(const std::string& object, uint32_t row, const std::string& value);
    void Erase(const std::string& object, uint32_t row);

    std::string Text(int id) const;
    bool Visible(int id) const;
    bool Click(int id);
    RECT ClientRect(int id) const; // in the view's client coordinates
    std::vector<std::string> Lines() const; // the statistics list
    // The value column of the list line that shows object; "(absent)" when no line does.
    std::string ListValue(const std::string& object) const;

    // The agent's transcript lines of one kind ("GET", "SET").
    std::vector<std::string> Requests(const std::string& kind) const;
    // The status of each VWM_DATACHANGED the view's block sent, in order.
    std::vector<LPARAM> DataNotices() const;

    // The data manager's container (its handle in the shared record) and one scalar of it.
    HCV_CONTAINER Store() const;
    bool StoreHas(const std::string& name) const;
    uint32_t StoreUInt(const std::string& name) const;
    std::string StoreText(const std::string& name) const;

    std::unique_ptr<CV_CHASSIS> chassis;
    CV_DATABASE database{};
    HWND owner = nullptr;
    HMODULE module = nullptr;
    CV_PLUGINCTX ctx{};
    CV_DLLTERMINATEPROC terminate = nullptr;
    skgui::Plugin* plugin = nullptr;
    std::shared_ptr<agent::Agent> agent;
    HCV_UIVIEW view = nullptr;
    HWND window = nullptr;
};

std::string SourcePath(const std::string& relative); // under the source tree's bridgeconf/
std::string ReadFile(const std::string& path);

} // namespace portinfotest
