// The view as a window: the sample's ports as the operator sees them, the button row and the SONET
// view, Refresh, Cancel and help, sizing, painting, and what the view holds while it is open.
#include <win32_test.h>

#include <skmgmt/host.h>

#include "PortInfoHost.h"

namespace portinfotest {
namespace {

using PortInfoView = PortInfoHost;

// Halves are cut off by the integer division, which is one reason why the button test allows a
// difference of one pixel.
int CentreX(const RECT& r) { return (r.left + r.right) / 2; }
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The sample's ports, each compared with its checked-in window dump.
struct SampleCase {
    const char* name;
    int port;
    // A file name under golden/, which is looked up from the directory the tests run in.
    const char* golden;
};

class PortInfoSample : public PortInfoHost, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(PortInfoSample, ShowsThePortAsTheGoldenDump) {
    ASSERT_NE(Open(GetParam().port), nullptr);
    const std::string expected = ReadFile(std::string("golden/") + GetParam().golden);
    // ReadFile gives an empty string for a missing file. Checking it here tells a lost dump from a
    // view that has changed.
    ASSERT_FALSE(expected.empty()) << GetParam().golden;
    const std::string dump = win32test::Dump(window);
    EXPECT_EQ(dump, expected) << dump;
    // The dump covers the whole window, so this checks every text in it for the plain community,
    // not just the community's own control.
    EXPECT_EQ(dump.find(kCommunity), std::string::npos);
}

// Ports 1 and 4 have no dump. Port 1 is covered by the tests that read single controls.
const SampleCase kSampleCases[] = {
    {"EthernetBridgePort", kEthernetBP, "portinfo-ethernet-bp.txt"},
    {"Fddi", kFddi, "portinfo-fddi.txt"},
    {"Sonet", kSonet, "portinfo-sonet.txt"},
};
INSTANTIATE_TEST_SUITE_P(Ports, PortInfoSample, ::testing::ValuesIn(kSampleCases),
                         [](const ::testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

TEST_F(PortInfoView, OpensByItsNameForTheHostsPortMenu) {
    skgui::OpenResult result = skgui::openViewRef("Switch Port Information", kSlot, kSonet, plugin);
    ASSERT_EQ(result.status, skgui::OpenStatus::Opened) << result.message;
    // This test does not go through Open, so it has to set both handles itself before the
    // fixture's readers can be used.
    view = result.view;
    window = skgui::viewInfo(view).window;
    EXPECT_EQ(win32test::Text(window), "Switch Port Information");
    EXPECT_EQ(Text(1036), "3");
}

TEST_F(PortInfoView, ASonetPortSpacesItsFourButtonsInFifths) {
    ASSERT_NE(Open(kSonet), nullptr);
    RECT client;
    GetClientRect(window, &client);
    // Four buttons centred on the inner fifths leave equal distances at both ends. A client width
    // of 500 gives a step of 100 and centres at 100, 200, 300 and 400.
    const int step = Width(client) / 5;
    const RECT refresh = ClientRect(1008);

    ASSERT_TRUE(Visible(1011));
    int k = 1;
    // Listed from left to right: Refresh, Cancel, Help and Sonet Info. The order is part of the
    // check, because k counts along with it.
    for (int id : {1008, 2, 1010, 1011}) {
        const RECT button = ClientRect(id);
        EXPECT_NEAR(CentreX(button), k * step, 1) << id;
        EXPECT_EQ(Width(button), Width(refresh)) << id;
        EXPECT_EQ(button.top, refresh.top) << id;
        ++k;
    }
}

TEST_F(PortInfoView, OtherPortsKeepThreeButtons) {
    ASSERT_NE(Open(kEthernet), nullptr);
    EXPECT_FALSE(Visible(1011));
    // Clicking the hidden button has to fail, and the last check confirms that no host view was
    // opened by it.
    EXPECT_FALSE(Click(1011));
    EXPECT_LT(ClientRect(1008).right, ClientRect(2).left);
    EXPECT_TRUE(skgui::hostViewsOpened().empty());
}

TEST_F(PortInfoView, SonetInfoOpensTheHostsSonetViewForTheSameSlotAndPort) {
    ASSERT_NE(Open(kSonet), nullptr);
    ASSERT_TRUE(Click(1011));

    ASSERT_EQ(skgui::hostViewsOpened().size(), 1u);
    EXPECT_EQ(skgui::hostViewsOpened()[0].view, "SONET");
    EXPECT_EQ(skgui::hostViewsOpened()[0].slot, kSlot);
    // The port is passed on in the view's own numbering, so it is 3 here and not the agent's row
    // 4.
    EXPECT_EQ(skgui::hostViewsOpened()[0].port, int(kSonet));
}

// The button row is laid out once, from what the store held when the window was made.
TEST_F(PortInfoView, APortThatBecomesSonetKeepsItsButtonRowUntilReopened) {
    ASSERT_NE(Open(kEthernet), nullptr);
    Set("ifType", 2, "INTEGER: 53");
    ASSERT_TRUE(Click(1008));
    EXPECT_EQ(Text(1037), "SONET");
    // The type text follows the refresh but the button does not. Both are checked, to show that
    // the new type did reach the view.
    EXPECT_FALSE(Visible(1011));

    Close();
    // The agent still reports the new type, so the view opened now lays out its row with the
    // fourth button.
    ASSERT_NE(Open(kEthernet), nullptr);
    EXPECT_TRUE(Visible(1011));
}

TEST_F(PortInfoView, RefreshShowsWhatChangedOnTheAgent) {
    ASSERT_NE(Open(kEthernet), nullptr);
    ASSERT_EQ(Text(1033), "Blocking");
    ASSERT_EQ(ListValue("dot1dStpPortForwardTransitions"), "9");

    // 1. The port goes to forwarding and counts on.
    Set("dot1dStpPortState", 2, "INTEGER: forwarding(5)");
    Set("dot1dStpPortForwardTransitions", 2, "Counter32: 10");
    Set("ifInUcastPkts", 2, "Counter32: 18300");
    Set("sysName", 0, "STRING: renamed-bridge");
    // Without this the four requests of the opening would be counted too, and the check below
    // would see eight.
    agent->clearTranscript();
    // 2. The operator refreshes.
    ASSERT_TRUE(Click(1008));
    // 3. Read again, shown again.
    EXPECT_EQ(Requests("GET").size(), 4u);
    EXPECT_EQ(Text(1033), "Forwarding");
    EXPECT_EQ(ListValue("dot1dStpPortForwardTransitions"), "10");
    EXPECT_EQ(ListValue("ifInUcastPkts"), "18300");
    EXPECT_EQ(Text(1014), "renamed-bridge");
    // The list is filled anew, not added to. A refresh that appended would leave 72 lines instead
    // of 36.
    EXPECT_EQ(Lines().size(), 25u + 11u);
    // Clearing the transcript does not touch the notices, so the one from the opening is still the
    // first.
    EXPECT_EQ(DataNotices(), (std::vector<LPARAM>{0, 0}));
}

TEST_F(PortInfoView, RefreshAfterTheAgentWentDownKeepsTheWindowAndReportsTheStatus) {
    ASSERT_NE(Open(kEthernet), nullptr);
    agent->setDown(true);
    ASSERT_TRUE(Click(1008));

    EXPECT_EQ(DataNotices(), (std::vector<LPARAM>{0, CVS_NODATA}));
    // The old readings are not kept on screen. After a failed refresh the name and the counters
    // look as they do when nothing was ever read.
    EXPECT_EQ(Text(1014), "Unknown");
    EXPECT_EQ(ListValue("ifInUcastPkts"), "0");
    EXPECT_NE(skgui::findView(plugin, kViewId, kSlot, kEthernet), nullptr);
}

TEST_F(PortInfoView, CancelClosesTheViewAndFreesItsBlock) {
    ASSERT_NE(Open(kEthernet), nullptr);
    ASSERT_TRUE(Click(2));
    // The fixture still holds the old handle here, which is what lets the test ask whether the
    // window is gone.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(skgui::findView(plugin, kViewId, kSlot, kEthernet), nullptr);
    // Checked before TearDown closes the views, so it is Cancel itself that must have freed the
    // block.
    EXPECT_EQ(skmgmt::liveBlockCount(), 0u);
}

TEST_F(PortInfoView, HasNoOkOrApply) {
    ASSERT_NE(Open(kEthernet), nullptr);
    EXPECT_EQ(GetDlgItem(window, CV_IDOK), nullptr);
    EXPECT_EQ(GetDlgItem(window, CV_IDAPPLY), nullptr);
}

TEST_F(PortInfoView, HelpOpensTheViewsDefaultContext) {
    ASSERT_NE(Open(kEthernet), nullptr);
    ASSERT_TRUE(Click(1010));
    ASSERT_EQ(win32test::HelpCalls().size(), 1u);
    EXPECT_EQ(win32test::HelpCalls()[0].file, "tzpanhelp.hlp");
    EXPECT_EQ(win32test::HelpCalls()[0].command, UINT(HELP_CONTEXT));
    // The same context that the pointer test expects for a place without a control.
    EXPECT_EQ(win32test::HelpCalls()[0].data, 108u);
}

// Context help over one place of the window.
struct HelpCase {
    const char* name;
    // The identifier of the control whose centre is pointed at.
    int control; // 0: a blank place of the window
    ULONG_PTR context;
};

class PortInfoHelp : public PortInfoHost, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(PortInfoHelp, GivesTheContextOfTheControlUnderThePointer) {
    ASSERT_NE(Open(kEthernet), nullptr);
    RECT rect;
    if (GetParam().control) {
        GetWindowRect(GetDlgItem(window, GetParam().control), &rect);
    } else {
        GetWindowRect(window, &rect); // the window's top-left corner, on its caption: no control there
        // A square of two pixels puts the computed centre one pixel inside the corner.
        rect.right = rect.left + 2;
        rect.bottom = rect.top + 2;
    }
    const POINT point = {CentreX(rect), (rect.top + rect.bottom) / 2};
    // Both branches give screen coordinates, and that is what the message carries, x in the low
    // word and y in the high word.
    SendMessageA(window, VWM_CONTEXTHELP, 0, MAKELPARAM(point.x, point.y));

    ASSERT_EQ(win32test::HelpCalls().size(), 1u);
    EXPECT_EQ(win32test::HelpCalls()[0].data, GetParam().context);
}

// The button and the list give 108, which is also the default. The other three controls have
// contexts of their own.
const HelpCase kHelpCases[] = {
    {"HelpButton", 1010, 108},       {"Identification", 1013, 109}, {"ManagementInformation", 1038, 9},
    {"Status", 1031, 113},           {"StatisticsList", 1030, 108}, {"ElsewhereTheDefault", 0, 108},
};
INSTANTIATE_TEST_SUITE_P(Places, PortInfoHelp, ::testing::ValuesIn(kHelpCases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

TEST_F(PortInfoView, AHigherWindowMovesTheButtonsDownAndLengthensTheList) {
    ASSERT_NE(Open(kSonet), nullptr);
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    // Measured before the resize. The checks below compare with these, so they hold whatever the
    // view's initial size is.
    const RECT list = ClientRect(1030), refresh = ClientRect(1008), sonet = ClientRect(1011);

    // The width stays the same, so any change in a left edge or a width comes from the layout and
    // not from the resize.
    SetWindowPos(window, NULL, 0, 0, Width(frame), Height(frame) + 100, SWP_NOMOVE | SWP_NOZORDER);

    EXPECT_EQ(ClientRect(1008).top, refresh.top + 100);
    EXPECT_EQ(ClientRect(1008).left, refresh.left);
    EXPECT_EQ(ClientRect(1011).top, sonet.top + 100);
    EXPECT_EQ(ClientRect(1011).left, sonet.left);
    // All of the added height goes to the list. Its top stays in place and the buttons move down
    // by the same 100.
    EXPECT_EQ(Height(ClientRect(1030)), Height(list) + 100);
    EXPECT_EQ(Width(ClientRect(1030)), Width(list));
    EXPECT_EQ(ClientRect(1030).top, list.top);
    (void)client;
}

TEST_F(PortInfoView, AWindowShorterThanAQuarterOfTheListLeavesTheLayout) {
    ASSERT_NE(Open(kEthernet), nullptr);
    RECT frame;
    GetWindowRect(window, &frame);
    const RECT list = ClientRect(1030), refresh = ClientRect(1008);

    // Taking away the list's full height would leave it no room at all, so the view must skip the
    // layout instead of giving the list a height of zero or less.
    SetWindowPos(window, NULL, 0, 0, Width(frame), Height(frame) - Height(list), SWP_NOMOVE | SWP_NOZORDER);

    EXPECT_EQ(ClientRect(1008).top, refresh.top);
    EXPECT_EQ(Height(ClientRect(1030)), Height(list));
}

TEST_F(PortInfoView, MaximisedItKeepsItsWidthAndRestoredItsLayout) {
    ASSERT_NE(Open(kEthernet), nullptr);
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    const RECT list = ClientRect(1030), refresh = ClientRect(1008);

    ShowWindow(window, SW_MAXIMIZE);
    RECT maximised, maxClient;
    GetWindowRect(window, &maximised);
    GetClientRect(window, &maxClient);
    EXPECT_EQ(Width(maximised), Width(frame));
    // The checks that follow work with the difference in height, and would pass without showing
    // anything if the window had not grown.
    ASSERT_GT(Height(maxClient), Height(client));
    EXPECT_EQ(ClientRect(1008).top, refresh.top + Height(maxClient) - Height(client));
    EXPECT_EQ(Height(ClientRect(1030)), Height(list) + Height(maxClient) - Height(client));

    ShowWindow(window, SW_RESTORE);
    // Restoring has to lead back to the exact first layout, so the changes of the two resizes must
    // cancel out.
    EXPECT_EQ(ClientRect(1008).top, refresh.top);
    EXPECT_EQ(Height(ClientRect(1030)), Height(list));
}

TEST_F(PortInfoView, MinimisedItDrawsTheViewsIconAndLeavesTheLayout) {
    ASSERT_NE(Open(kEthernet), nullptr);
    const RECT refresh = ClientRect(1008);
    ShowWindow(window, SW_MINIMIZE);
    // Drawing done while the view was opening would otherwise be counted with the icon.
    win32test::ClearDrawLog(window);
    win32test::PaintTree(window);

    std::vector<std::string> images;
    // Icons and bitmaps are both collected, so the comparison also shows that the logo is not
    // drawn while the window is minimised.
    for (const win32test::DrawOp& op : win32test::DrawLog(window))
        if (op.kind == win32test::DrawOp::Icon || op.kind == win32test::DrawOp::Bitmap) images.push_back(op.image);
    EXPECT_EQ(images, std::vector<std::string>{"#165"});
    ShowWindow(window, SW_RESTORE);
    // A layout run at the minimised size would have moved the buttons, and the error would still
    // show after the restore.
    EXPECT_EQ(ClientRect(1008).top, refresh.top);
}

TEST_F(PortInfoView, PaintsTheLogoAtItsPlaceAndDragsTheViewsIcon) {
    ASSERT_NE(Open(kEthernet), nullptr);
    win32test::ClearDrawLog(window);
    win32test::PaintTree(window);

    // Control 1023 marks the place for the logo. Its corner is taken in client coordinates, the
    // same ones the draw log is compared in.
    const RECT place = ClientRect(1023);
    bool logo = false;
    for (const win32test::DrawOp& op : win32test::DrawLog(window))
        if (op.kind == win32test::DrawOp::Bitmap && op.image == "#164") {
            logo = true;
            EXPECT_EQ(op.x, place.left);
            EXPECT_EQ(op.y, place.top);
            EXPECT_EQ(op.cx, 32);
            EXPECT_EQ(op.cy, 32);
        }
    // The checks inside the loop run only for a matching bitmap, so without this flag a logo that
    // was never drawn would pass.
    EXPECT_TRUE(logo);

    HICON icon = reinterpret_cast<HICON>(SendMessageA(window, WM_QUERYDRAGICON, 0, 0));
    EXPECT_EQ(win32test::ResourceNameOf(icon), "#165");
}

TEST_F(PortInfoView, GivesBackItsLogoAndItsHoldOnTheStoreWhenClosed) {
    // Counted before the view opens, so bitmaps that exist for other reasons do not matter.
    const int bitmaps = win32test::GdiObjectCount(OBJ_BITMAP);
    ASSERT_NE(Open(kEthernet), nullptr);
    // Has to be fetched while the view is open, because Store finds the container through the
    // view's block.
    const HCV_CONTAINER store = Store();
    ASSERT_EQ(panelAttach(store), PANEL_OK); // a hold of the test's own, to see the container outlive the view
    Close();

    EXPECT_EQ(win32test::GdiObjectCount(OBJ_BITMAP), bitmaps);
    // The data manager and the view have both released it: the test's hold is the last.
    panelRelease(store);
    // Attaching fails once the container is gone. If it succeeded, the data manager or the view
    // would still have a hold on it.
    EXPECT_NE(panelAttach(store), PANEL_OK);
}

} // namespace
} // namespace portinfotest
