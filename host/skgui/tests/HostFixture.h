// Loads the tests' plug-in into a host with the view services, the host classes and skmgmt.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>
#include <win32_test.h>

#include <hostapi/hostapi.h>
#include <hostclasses/hostclasses.h>
#include <skgui/host.h>
#include <skmgmt/host.h>
#include <skutil/host.h>

#include "TestPluginCodes.h"

// Gives a test a running host with the tests' plug-in loaded, registered and initialised, and
// takes it all down again. The plug-in writes what it sees into its own event list; SetUp fetches
// a pointer to that list and takeEvents empties it, so a test acts and then compares what arrived
// since the last call. TearDown closes the views while the plug-in can still run its callbacks,
// then counts leaks, and unloads the module only after that.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        hostclasses::registerHostClasses(GetModuleHandleA(nullptr));
        main_ = CreateWindowExA(0, "Static", "host", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        skgui::setOwnerWindow(main_);
        std::string path = std::string(getenv("SK_BIN_DIR")) + "/skgui_testplugin.so";
        module_ = LoadLibraryA(path.c_str());
        ASSERT_TRUE(module_) << path;
        init_ = exportOf<CV_DLLINITIALIZEPROC>(CV_EXPORT_DLLINITIALIZE);
        term_ = exportOf<CV_DLLTERMINATEPROC>(CV_EXPORT_DLLTERMINATE);
        message_ = exportOf<CV_DLLMESSAGEPROC>(CV_EXPORT_DLLMESSAGE);
        ASSERT_TRUE(init_ && term_ && message_);
        plugin_ = skgui::registerPlugin("testplugin", module_, &ctx_, message_);
        init_(&ctx_);
        message_(&ctx_, kMsgEvents, 0, reinterpret_cast<LPARAM>(&events_));
        events_->clear();
    }

    void TearDown() override {
        skgui::closeAllViews();
        // GoogleTest runs TearDown even when an ASSERT in SetUp failed, so what SetUp may not have
        // reached is tested for null.
        if (term_) term_(&ctx_);
        if (plugin_) skgui::unregisterPlugin(plugin_);
        EXPECT_EQ(skmgmt::liveBlockCount(), 0u) << "a closed view left its block";
        EXPECT_EQ(leaks_.leakedBlocks(), 0u);
        EXPECT_EQ(leaks_.badFrees(), 0u);
        if (module_) FreeLibrary(module_);
        skgui::resetForTests();
        skmgmt::reset();
        win32test::Reset();
    }

    template <typename F>
    F exportOf(const char* name) {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

    // Slot 3 and port 5 are fixed here, and tests look for these numbers again in blocks and
    // opened views.
    HCV_UIVIEW open(uint32_t viewId) {
        skgui::OpenResult r = skgui::openView(plugin_, viewId, 3, 5);
        EXPECT_EQ(r.status, skgui::OpenStatus::Opened) << r.message;
        return r.view;
    }
    static HWND window(HCV_UIVIEW v) { return skgui::viewInfo(v).window; }
    static HWND control(HCV_UIVIEW v, int id) { return GetDlgItem(window(v), id); }
    static bool isOpen(HCV_UIVIEW v) { return skgui::viewInfo(v).plugin != nullptr; }
    std::vector<std::string> takeEvents() {
        std::vector<std::string> e = *events_;
        events_->clear();
        return e;
    }
    // Goes straight to the plug-in with lParam 0, so it suits only codes that read wParam.
    void pluginMessage(UINT msg, WPARAM wParam) { message_(&ctx_, msg, wParam, 0); }

    skutil::LeakCheck leaks_;
    CV_PLUGINCTX ctx_{};
    HWND main_ = nullptr;
    HMODULE module_ = nullptr;
    CV_DLLINITIALIZEPROC init_ = nullptr;
    CV_DLLTERMINATEPROC term_ = nullptr;
    CV_DLLMESSAGEPROC message_ = nullptr;
    skgui::Plugin* plugin_ = nullptr;
    // Points into the plug-in module, so it is valid only until FreeLibrary.
    std::vector<std::string>* events_ = nullptr;
};
