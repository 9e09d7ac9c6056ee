// The test plug-in loaded into the stand-in host: exports, view opening through the host, reads from
// the simulated agent, apply through the host's change list, help, and closing.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <string>

#include <windows.h>
#include <win32_test.h>

#include <agent/agent.h>
#include <hostapi/hostapi.h>
#include <skgui/host.h>
#include <skmgmt/host.h>

namespace {

const uint8_t kAgentAddress[4] = {10, 1, 0, 3};
const int kSlot = 3;
const UINT kSystemView = 100;

const char kAgentData[] = R"(sysName.0 = STRING: "gw-3"
sysUpTime.0 = Timeticks: (12345) 0:02:03.45
sysDescr.0 = STRING: "Test bridge, HW=2"
ifIndex.1 = INTEGER: 1
ifIndex.2 = INTEGER: 2
ifDescr.1 = STRING: "port one"
ifDescr.2 = STRING: "port two"
)";

std::string PluginPath() {
    const char* bin = getenv("SK_BIN_DIR");
    return std::string(bin ? bin : ".") + "/framework_testplugin.so";
}

template <class T> T ExportOf(HMODULE module, const char* name) {
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The host's state between tests: every view, plug-in, block, agent and window gone.
struct CleanHost {
    CleanHost() { Clear(); }
    ~CleanHost() { Clear(); }
    static void Clear() {
        skgui::closeAllViews();
        win32test::Reset();
        skgui::resetForTests();
        skmgmt::reset();
    }
};

// The test plug-in as the host program loads it: library, exports, registration, first start.
struct LoadedPlugin {
    HMODULE module = LoadLibraryA(PluginPath().c_str());
    CV_DLLINITIALIZEPROC initialize = ExportOf<CV_DLLINITIALIZEPROC>(module, CV_EXPORT_DLLINITIALIZE);
    CV_DLLTERMINATEPROC terminate = ExportOf<CV_DLLTERMINATEPROC>(module, CV_EXPORT_DLLTERMINATE);
    CV_DLLMESSAGEPROC message = ExportOf<CV_DLLMESSAGEPROC>(module, CV_EXPORT_DLLMESSAGE);
    CV_PLUGINCTX ctx{};
    skgui::Plugin* registered = nullptr;
    BOOL started = FALSE;

    LoadedPlugin() {
        if (!initialize || !terminate || !message) return;
        registered = skgui::registerPlugin("framework_testplugin", module, &ctx, message);
        started = initialize(&ctx);
    }
    ~LoadedPlugin() {
        skgui::closeAllViews();
        if (registered) skgui::unregisterPlugin(registered);
        if (started) terminate(&ctx);
        if (module) FreeLibrary(module);
    }
};

// The test plug-in in the host, with a simulated agent in slot 3.
class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        agent->loadText(kAgentData);
        agent->setWritable("sysName");
        skmgmt::configureSlot(kSlot, kAgentAddress, "public");
        skmgmt::attachAgent(kAgentAddress, agent);
        ASSERT_TRUE(plugin.started) << PluginPath();
    }
    HWND Open() {
        skgui::OpenResult r = skgui::openView(plugin.registered, kSystemView, kSlot, 0);
        EXPECT_EQ(r.status, skgui::OpenStatus::Opened) << r.message;
        view = r.view;
        return view ? skgui::viewInfo(view).window : nullptr;
    }

    CleanHost clean;
    std::shared_ptr<agent::Agent> agent = std::make_shared<agent::Agent>("slot 3", "public");
    LoadedPlugin plugin;
    HCV_UIVIEW view = nullptr;
};

std::vector<std::string> Trace() { return skmgmt::logTexts(skmgmt::LogLevel::Trace); }

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l.find(line) != std::string::npos) return true;
    return false;
}

TEST_F(RoundTrip, ExportsAreTheFourEntriesUnderTheirNames) {
    EXPECT_NE(GetProcAddress(plugin.module, CV_EXPORT_DLLCREATEVIEW), nullptr);
    const CV_VIEWCLASS* viewClass = nullptr;
    ASSERT_EQ(plugin.message(&plugin.ctx, DLLMSG_GETVIEWCLASS, 0, reinterpret_cast<LPARAM>(&viewClass)), 1);
    EXPECT_EQ(reinterpret_cast<void*>(viewClass->fnCreateView), GetProcAddress(plugin.module, CV_EXPORT_DLLCREATEVIEW));
}

TEST_F(RoundTrip, NestedStartAndStopRunTheLibraryHooksOnce) {
    // 1. A second start while the first is counted; 2. two stops.
    EXPECT_TRUE(plugin.initialize(&plugin.ctx));
    plugin.terminate(&plugin.ctx);
    EXPECT_FALSE(Has(Trace(), "testplugin: FreeLibraries"));
    plugin.terminate(&plugin.ctx);
    std::vector<std::string> trace = Trace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "testplugin: InitLibraries"), 1);
    EXPECT_TRUE(Has(trace, "testplugin: FreeLibraries"));
    // 3. A stop too many changes nothing: the next start runs the hooks again.
    plugin.terminate(&plugin.ctx);
    EXPECT_TRUE(plugin.initialize(&plugin.ctx));
    trace = Trace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "testplugin: InitLibraries"), 2);
}

TEST_F(RoundTrip, OpeningReadsTheAgentIntoTheViewsControls) {
    // 1. Open the view; 2. the host's default processing of VWM_DATACHANGED filled the bound controls.
    HWND hwnd = Open();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(win32test::Text(GetDlgItem(hwnd, 1100)), "gw-3");
    EXPECT_EQ(win32test::Text(GetDlgItem(hwnd, 1101)), "Test bridge, HW=2");
    // 3. The table walk landed both rows in the data object's rows.
    std::vector<std::string> trace = Trace();
    EXPECT_TRUE(Has(trace, "testplugin: sysName gw-3"));
    EXPECT_TRUE(Has(trace, "testplugin: if 1 port one"));
    EXPECT_TRUE(Has(trace, "testplugin: if 2 port two"));
}

TEST_F(RoundTrip, UnknownViewIdGetsNoDescriptorNoDataAndNoView) {
    const CV_VIEWDESC* desc = reinterpret_cast<const CV_VIEWDESC*>(&plugin.ctx);
    EXPECT_EQ(plugin.message(&plugin.ctx, DLLMSG_GETVIEWDESC, 101, reinterpret_cast<LPARAM>(&desc)), 0);
    EXPECT_EQ(desc, nullptr);
    CV_DATABLOCK* block = nullptr;
    EXPECT_EQ(plugin.message(&plugin.ctx, DLLMSG_CREATEDATA, 101, reinterpret_cast<LPARAM>(&block)), 0);
    EXPECT_EQ(block, nullptr);
    EXPECT_NE(skgui::openView(plugin.registered, 101, kSlot, 0).status, skgui::OpenStatus::Opened);
}

TEST_F(RoundTrip, BlockQueryKnowsTheOpenViewsBlock) {
    ASSERT_NE(Open(), nullptr);
    CV_DATABLOCK* block = view->dataBlock;
    EXPECT_EQ(plugin.message(&plugin.ctx, DLLMSG_2007, reinterpret_cast<WPARAM>(block), 0), 1);
    CV_DATABLOCK foreign{};
    EXPECT_EQ(plugin.message(&plugin.ctx, DLLMSG_2007, reinterpret_cast<WPARAM>(&foreign), 0), 2);
}

TEST_F(RoundTrip, OkAppliesTheMarkedNameAndCloses) {
    HWND hwnd = Open();
    ASSERT_NE(hwnd, nullptr);
    // 1. The operator types a new name (the view marks sysName); 2. OK.
    ASSERT_TRUE(win32test::Type(GetDlgItem(hwnd, 1102), "gw-new"));
    ASSERT_TRUE(win32test::Click(GetDlgItem(hwnd, CV_IDOK)));
    // 3. The agent got the set, the view closed and its data object was freed.
    EXPECT_EQ(agent->value("sysName", {0})->toText(), "STRING: \"gw-new\"");
    EXPECT_TRUE(Has(Trace(), "testplugin: set done 0"));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(Has(Trace(), "testplugin: mgtFree"));
}

TEST_F(RoundTrip, OkWithARejectedSetStaysOpenAndAppliesAgain) {
    HWND hwnd = Open();
    ASSERT_NE(hwnd, nullptr);
    agent->rejectSet("sysName", {}, agent::NotWritable);
    ASSERT_TRUE(win32test::Type(GetDlgItem(hwnd, 1102), "gw-new"));
    ASSERT_TRUE(win32test::Click(GetDlgItem(hwnd, CV_IDOK)));
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(Has(skmgmt::logTexts(skmgmt::LogLevel::Error), "sysMgt - mgtSet - snmpAutoSetW - sys_info -> Status = "));
    // The second OK applies again, and closes once the agent takes it.
    agent->clearFaults();
    ASSERT_TRUE(win32test::Click(GetDlgItem(hwnd, CV_IDOK)));
    EXPECT_EQ(agent->value("sysName", {0})->toText(), "STRING: \"gw-new\"");
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(RoundTrip, HelpOverAControlOpensItsContext) {
    HWND hwnd = Open();
    ASSERT_NE(hwnd, nullptr);
    RECT r;
    GetWindowRect(GetDlgItem(hwnd, 1103), &r);
    SendMessageA(hwnd, VWM_CONTEXTHELP, 0, MAKELPARAM(r.left + 2, r.top + 2));
    ASSERT_EQ(win32test::HelpCalls().size(), 1u);
    EXPECT_EQ(win32test::HelpCalls()[0].file, "testplugin.hlp");
    EXPECT_EQ(win32test::HelpCalls()[0].data, 21u);
}

TEST_F(RoundTrip, ClosingTheHostViewFreesTheDataObject) {
    HWND hwnd = Open();
    ASSERT_NE(hwnd, nullptr);
    skgui::closeView(view);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(Has(Trace(), "testplugin: mgtFree"));
    EXPECT_EQ(skmgmt::liveBlockCount(), 0u);
}

} // namespace
