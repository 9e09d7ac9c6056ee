// The application object: start and stop with the widgetkit library, the views it serves, context help,
// and a library that finds no widgetkit beside it.
#include <stdio.h>
#include <unistd.h>

#include <fstream>

#include <win32_test.h>

#include <skmgmt/host.h>

#include "BridgeHost.h"

namespace bridgetest {
namespace {

bool GridClassRegistered() {
    WNDCLASSA wc;
    return GetClassInfoA(NULL, PT_GRIDCLASS, &wc) != FALSE;
}

using Application = BridgeHost;

TEST_F(Application, NestedStartsLoadWidgetkitOnceAndTheLastStopFreesIt) {
    // 1. The fixture's start loaded it; a second start changes nothing.
    ASSERT_TRUE(GridClassRegistered());
    EXPECT_TRUE(initialize(&ctx));
    terminate(&ctx);
    EXPECT_TRUE(GridClassRegistered());
    // 2. The last stop frees it.
    terminate(&ctx);
    EXPECT_FALSE(GridClassRegistered());
    // 3. A new start loads it again, and its stop frees that load (the fixture's stop then finds the
    //    count at 0 and does nothing).
    EXPECT_TRUE(initialize(&ctx));
    EXPECT_TRUE(GridClassRegistered());
    terminate(&ctx);
    EXPECT_FALSE(GridClassRegistered());
    EXPECT_TRUE(initialize(&ctx));
    EXPECT_TRUE(win32test::MessageBoxes().empty());
}

TEST_F(Application, ServesOnlyView200) {
    for (WPARAM id : {199u, 203u}) {
        const CV_VIEWDESC* desc = reinterpret_cast<const CV_VIEWDESC*>(1);
        EXPECT_EQ(message(&ctx, DLLMSG_GETVIEWDESC, id, reinterpret_cast<LPARAM>(&desc)), 0) << id;
        EXPECT_EQ(desc, nullptr);
        CV_DATABLOCK* block = reinterpret_cast<CV_DATABLOCK*>(1);
        EXPECT_EQ(message(&ctx, DLLMSG_CREATEDATA, id, reinterpret_cast<LPARAM>(&block)), 0) << id;
        EXPECT_EQ(block, reinterpret_cast<CV_DATABLOCK*>(1));
        EXPECT_NE(skgui::openView(plugin, uint32_t(id), kSlot, 0).status, skgui::OpenStatus::Opened);
    }
    const CV_VIEWDESC* desc = NULL;
    ASSERT_EQ(message(&ctx, DLLMSG_GETVIEWDESC, 200, reinterpret_cast<LPARAM>(&desc)), 1);
    EXPECT_EQ(desc->cbSize, 60u);
    EXPECT_EQ(desc->curRecordSize, 0u);
    ASSERT_NE(desc->helpInfo, nullptr);
    EXPECT_STREQ(desc->helpInfo->helpFile, "tzpanhelp.hlp");
}

TEST_F(Application, HelpOverTheToolbarGivesItsContextAndElsewhereTheDefault) {
    StartAgent(Bridge());
    ASSERT_NE(Open(), nullptr);
    RECT toolbar, logo;
    GetWindowRect(Toolbar(), &toolbar);
    GetWindowRect(Control(1023), &logo); // the logo is in no pair of the table
    auto help = [&](const RECT& r) {
        LPARAM point = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(window, VWM_CONTEXTHELP, 0, point);
        return win32test::HelpCalls().empty() ? 0ul : static_cast<unsigned long>(win32test::HelpCalls().back().data);
    };
    EXPECT_EQ(help(toolbar), 79u);
    EXPECT_EQ(win32test::HelpCalls().back().file, "tzpanhelp.hlp");
    EXPECT_EQ(help(logo), 85u); // inside the Identification group box
    // Between the two group boxes, left of both: no control of the table holds the point.
    RECT identification, blank;
    GetWindowRect(Control(1013), &identification);
    SetRect(&blank, identification.left - 6, identification.bottom + 2, identification.left - 4,
            identification.bottom + 4);
    EXPECT_EQ(help(blank), 78u);
    // The Help button is the host's: the table's default context.
    ASSERT_TRUE(win32test::Click(Control(CV_IDHELP)));
    EXPECT_EQ(win32test::HelpCalls().back().data, 78u);
}

// A copy of the plug-in in a folder of its own, where no widgetkit stands beside it.
class LonelyPlugin {
public:
    LonelyPlugin() {
        char pattern[] = "/tmp/bridgeconf-lonely-XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "";
        std::ifstream in(BinDir() + "/bridgeconf.so", std::ios::binary);
        std::ofstream out(Path(), std::ios::binary);
        out << in.rdbuf();
    }
    ~LonelyPlugin() {
        unlink(Path().c_str());
        rmdir(dir_.c_str());
    }
    LonelyPlugin(const LonelyPlugin&) = delete;
    LonelyPlugin& operator=(const LonelyPlugin&) = delete;
    std::string Path() const { return dir_ + "/bridgeconf.so"; }

private:
    std::string dir_;
};

TEST_F(Application, WithoutWidgetkitStartsWithTheMessageAndOpensNoAddressView) {
    // 1. The fixture's plug-in steps aside, so that no grid class is registered.
    skgui::unregisterPlugin(plugin);
    plugin = nullptr;
    terminate(&ctx);
    ASSERT_FALSE(GridClassRegistered());

    // 2. The lonely copy starts, with the message box.
    LonelyPlugin lonely;
    HMODULE copy = LoadLibraryA(lonely.Path().c_str());
    ASSERT_NE(copy, nullptr);
    auto init = reinterpret_cast<CV_DLLINITIALIZEPROC>(reinterpret_cast<void*>(GetProcAddress(copy, "DllInitialize")));
    auto term = reinterpret_cast<CV_DLLTERMINATEPROC>(reinterpret_cast<void*>(GetProcAddress(copy, "DllTerminate")));
    auto msg = reinterpret_cast<CV_DLLMESSAGEPROC>(reinterpret_cast<void*>(GetProcAddress(copy, "DllMessage")));
    CV_PLUGINCTX lonelyCtx{};
    skgui::Plugin* registered = skgui::registerPlugin("bridgeconf", copy, &lonelyCtx, msg);
    EXPECT_TRUE(init(&lonelyCtx));
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].text, "Could not load widgetkit.dll, please Exit the program");
    EXPECT_EQ(win32test::MessageBoxes()[0].type & MB_TYPEMASK, UINT(MB_OK));

    // 3. The Address Filters view cannot be made; its data block is released again.
    StartAgent(Bridge());
    EXPECT_EQ(skgui::openView(registered, 200, kSlot, 0).status, skgui::OpenStatus::NoWindow);
    EXPECT_EQ(skmgmt::liveBlockCount(), 0u);

    skgui::unregisterPlugin(registered);
    term(&lonelyCtx);
    FreeLibrary(copy);
}

} // namespace
} // namespace bridgetest
