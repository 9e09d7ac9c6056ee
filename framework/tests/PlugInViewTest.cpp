// View creation and the view base, with real windows of the stand-in Win32 and the fake host.
#include <gtest/gtest.h>

#include <memory>

#include <win32_rc.h>
#include <win32_test.h>

#include <framework/DataMgt.h>
#include <framework/PlugInApp.h>
#include <framework/PlugInView.h>

#include "TestApp.h"
#include "fake/FakeHost.h"

namespace {

// Opens real dialogs through DllCreateView, sends them messages and checks who handled each one:
// the test view's hooks, its message map or the fake host's guiDefViewProc. The template and
// resource tables here supply the dialog, and ViewTest builds a host window and a fake view record
// around it before each test. Tests adjust the descriptor or the host's answers, open the view,
// and then look at app().lastView, the host's call log and the window itself. TearDown destroys
// the windows before it resets the application and the host, because closing a view calls back
// into both.
const win32::DialogTemplate kTestDialog = {
    TestApp::kTemplateId, 0, 0, 200, 120, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, "Test View", 8, "MS Sans Serif",
    {
        GROUPBOX("Status", 1026, 4, 4, 90, 40),
        LTEXT("Ports", 1100, 100, 4, 60, 10),
        PUSHBUTTON("Help", CV_IDHELP, 4, 50, 40, 14),
        DEFPUSHBUTTON("OK", CV_IDOK, 4, 100, 40, 14),
        PUSHBUTTON("Apply", CV_IDAPPLY, 48, 100, 40, 14),
        PUSHBUTTON("Cancel", CV_IDCANCEL, 92, 100, 40, 14),
    }};
const win32::ResourceTables kResources = {{&kTestDialog}};
WIN32_MODULE_RESOURCES(kResources);

// Pairs of control id and help context. The entry with id 0 closes the list and also carries the
// default context, 77, for places without a listed control.
const CV_HELPPAIR kHelpPairs[] = {{1026, 87}, {CV_IDHELP, 78}, {0, 77}};
// A closing entry with context 0 offers no default, so such a table has no help to give.
const CV_HELPPAIR kOnlyClosing[] = {{0, 0}};
const CV_HELPINFO kHelp = {"test.hlp", kHelpPairs};
const CV_HELPINFO kHelpOnlyClosing = {"test.hlp", kOnlyClosing};

LRESULT CALLBACK HostWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A top-level window of the "host", which owns the views.
HWND MakeHostWindow() {
    // A window class name can be registered only once per module, so the flag has to outlast the
    // single test.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = HostWndProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "FrameworkTestHost";
        RegisterClassA(&wc);
        registered = true;
    }
    return CreateWindowExA(0, "FrameworkTestHost", "host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, NULL, NULL,
                           GetModuleHandleA(NULL), NULL);
}

// Packs x into the low and y into the high 16 bits, the form in which the help message carries its
// point.
LPARAM ScreenPoint(LONG x, LONG y) { return MAKELPARAM(x, y); }

// GetWindowRect answers in screen coordinates, so the centre can go into the message without
// conversion.
LPARAM CentreOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return ScreenPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        win32test::Reset();
        app().ResetForTest();
        hostWindow = MakeHostWindow();
        ASSERT_NE(hostWindow, nullptr);
        view = std::make_unique<fake::View>(TestApp::kViewId, fake::NewBlock());
        // The record keeps a pointer to desc, so a test can change the descriptor even after the
        // view is open and the view will see it.
        view->record.viewDesc = &desc;
        view->record.applyWord = 0x2C2C;
    }
    void TearDown() override {
        win32test::Reset(); // destroys every window left (views delete themselves)
        app().ResetForTest();
        fake::Reset();
    }
    TestApp& app() { return TestApp::Get(); }
    fake::Host& host() { return fake::host(); }

    // Opens the test view; its object is app().lastView.
    HWND Open(HWND parent) {
        HWND hwnd = DllCreateView(view->handle(), parent);
        return hwnd;
    }
    LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(hwnd, msg, wParam, lParam);
    }
    // Counts only guiDefViewProc calls for this one message. Zero means that something in the view
    // took the message before it reached the host.
    size_t HostCalls(UINT msg) const {
        size_t n = 0;
        for (const fake::GuiCall& c : fake::host().gui)
            if (c.name == "guiDefViewProc" && c.msg == msg) ++n;
        return n;
    }

    HWND hostWindow = nullptr;
    CV_VIEWDESC desc{60, 0, 0, 0, 0, NULL, {0, 0, 0}, NULL, NULL, NULL, {0, 0}, NULL};
    std::unique_ptr<fake::View> view;
};

// ---- Creation ----------------------------------------------------------------------------------------------

TEST_F(ViewTest, CreatesTheDialogFromItsTemplateOwnedByTheHostWindow) {
    HWND hwnd = Open(hostWindow);
    ASSERT_NE(hwnd, nullptr);
    // "#300" is the Win32 text form of a numeric resource id.
    EXPECT_EQ(win32test::DialogTemplateName(hwnd), "#300");
    // The template has WS_POPUP, so the host window becomes the dialog's owner and not its parent.
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), hostWindow);
    EXPECT_EQ(host().CountGui("guiAttachViewWindow"), 1u);
    EXPECT_EQ(host().gui.back().hwnd, hwnd);
    ASSERT_NE(app().lastParent, nullptr);
    EXPECT_EQ(app().lastParent->GetSafeHwnd(), hostWindow);
    EXPECT_EQ(app().lastView->GetViewId(), TestApp::kViewId);
}

TEST_F(ViewTest, WithoutAParentTheDialogHasNoOwner) {
    HWND hwnd = Open(NULL);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(app().lastParent, nullptr);
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), nullptr);
}

TEST_F(ViewTest, ViewsOfOneParentShareItsWrapperUntilTheLastCloses) {
    HWND first = Open(hostWindow);
    CHostParentWnd* wrapper = app().lastParent;
    HWND second = Open(hostWindow);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(app().lastParent, wrapper);
    EXPECT_EQ(wrapper->GetRefCount(), 2);
    EXPECT_EQ(CWnd::FromHandlePermanent(hostWindow), wrapper);

    // Each open view holds one reference: 2 now, 1 after this close. At 0 the wrapper is gone, so
    // the last check looks in the permanent window map and no longer touches the pointer.
    DestroyWindow(first);
    EXPECT_EQ(wrapper->GetRefCount(), 1);
    DestroyWindow(second);
    EXPECT_EQ(CWnd::FromHandlePermanent(hostWindow), nullptr);
    EXPECT_TRUE(IsWindow(hostWindow)); // the host's window stays
    EXPECT_EQ(TestView::live, 0);
}

TEST_F(ViewTest, NoViewObjectGivesTheParentReferenceBack) {
    // The parent's wrapper must not outlive the failed creation, and an empty entry in the
    // permanent map shows that its reference was returned.
    app().makeNoView = true;
    EXPECT_EQ(Open(hostWindow), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hostWindow), nullptr);
}

TEST_F(ViewTest, UnknownViewIdGetsNoWindow) {
    fake::View other(77, view->record.dataBlock);
    EXPECT_EQ(DllCreateView(other.handle(), hostWindow), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hostWindow), nullptr);
}

TEST_F(ViewTest, DialogThatCannotBeMadeDeletesItsObjectAndReference) {
    // This view id gets an object but no usable template, so both the object and the parent
    // reference have to be cleaned up after the failure.
    fake::View bad(TestApp::kBadTemplateView, view->record.dataBlock);
    EXPECT_EQ(DllCreateView(bad.handle(), hostWindow), nullptr);
    EXPECT_EQ(TestView::live, 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(hostWindow), nullptr);
}

TEST_F(ViewTest, ClosingTellsTheHostAndDeletesTheObject) {
    HWND hwnd = Open(hostWindow);
    ASSERT_NE(hwnd, nullptr);
    // The object deletes itself as its window goes, so the checks below read the host's log and
    // the live count, never the view.
    DestroyWindow(hwnd);
    EXPECT_EQ(HostCalls(WM_DESTROY), 1u);
    EXPECT_EQ(HostCalls(WM_NCDESTROY), 1u);
    EXPECT_EQ(TestView::live, 0);
}

// ---- Routing ------------------------------------------------------------------------------------------------

TEST_F(ViewTest, DataChangedReachesTheHookOnceAndNotTheMap) {
    HWND hwnd = Open(hostWindow);
    EXPECT_EQ(Send(hwnd, VWM_DATACHANGED), 0);
    EXPECT_EQ(app().lastView->dataChanged, 1);
    // The default hook hands the message to the host, which fills the bound controls.
    EXPECT_EQ(HostCalls(VWM_DATACHANGED), 1u);
}

TEST_F(ViewTest, ControlColoursComeFromTheHost) {
    HWND hwnd = Open(hostWindow);
    // Windows takes the answer to this message as a brush handle, so the host's value must come
    // back unchanged.
    host().defViewProcResult = 0x4242;
    HWND label = GetDlgItem(hwnd, 1100);
    EXPECT_EQ(Send(hwnd, WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(label)), 0x4242);
    EXPECT_EQ(HostCalls(WM_CTLCOLORSTATIC), 1u);
}

TEST_F(ViewTest, MapEntriesComeBeforeTheHost) {
    HWND hwnd = Open(hostWindow);
    // The mapped handler answers 41 + 1, and the host never sees the message.
    EXPECT_EQ(Send(hwnd, TestApp::kMappedMessage, 41), 42);
    EXPECT_EQ(HostCalls(TestApp::kMappedMessage), 0u);
}

TEST_F(ViewTest, WhatNobodyTakesGoesToTheHost) {
    HWND hwnd = Open(hostWindow);
    // Set after opening, so that creation still runs with the host's usual answer.
    host().defViewProcResult = 17;
    EXPECT_EQ(Send(hwnd, WM_APP + 9, 1, 2), 17);
    ASSERT_EQ(HostCalls(WM_APP + 9), 1u);
    Send(hwnd, WM_COMMAND, CV_IDREFRESH);
    EXPECT_EQ(HostCalls(WM_COMMAND), 1u);
}

TEST_F(ViewTest, SetDoneIsStoredAndPassedOnUnlessTheHookTakesIt) {
    HWND hwnd = Open(hostWindow);
    // The hook declines at first, so status 101 is stored and the message goes on to the host.
    // Once the hook takes it, the host's count stays at 1.
    EXPECT_EQ(Send(hwnd, VWM_SETDONE, 1, 101), 1);
    EXPECT_EQ(app().lastView->m_setStatus, 101u);
    EXPECT_EQ(HostCalls(VWM_SETDONE), 1u);
    app().lastView->takeSetDone = TRUE;
    EXPECT_EQ(Send(hwnd, VWM_SETDONE, 1, 0), 1);
    EXPECT_EQ(HostCalls(VWM_SETDONE), 1u);
}

// ---- OK, Apply, Cancel, actions -------------------------------------------------------------------------------

TEST_F(ViewTest, OkWithoutChangesClosesWithoutApplying) {
    HWND hwnd = Open(hostWindow);
    host().viewHasChanges = FALSE;
    Send(hwnd, WM_COMMAND, CV_IDOK);
    EXPECT_EQ(host().applyCount, 0);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(ViewTest, OkAppliesAndClosesWhenTheApplySucceeds) {
    HWND hwnd = Open(hostWindow);
    host().viewHasChanges = TRUE;
    // Plays a host that reports its result while the apply call is still running; status 0 means
    // success.
    host().onApplyChanges = [hwnd](CV_DATABLOCK*) { SendMessageA(hwnd, VWM_SETDONE, 1, 0); };
    Send(hwnd, WM_COMMAND, CV_IDOK);
    EXPECT_EQ(host().applyCount, 1);
    // The host is told exactly once that the view has no more changes.
    EXPECT_EQ(host().viewModified, (std::vector<BOOL>{FALSE}));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(win32test::CursorChanges().front(), "IDC_WAIT");
}

TEST_F(ViewTest, FailedApplyKeepsTheViewOpenWithItsChangesPending) {
    HWND hwnd = Open(hostWindow);
    host().viewHasChanges = TRUE;
    host().onApplyChanges = [hwnd](CV_DATABLOCK*) { SendMessageA(hwnd, VWM_SETDONE, 1, CVS_BADVALUE); };
    Send(hwnd, WM_COMMAND, CV_IDOK);
    EXPECT_TRUE(IsWindow(hwnd));
    // The pending flag must survive a failed apply. If it were cleared, the second OK would take
    // the path without changes and close the window.
    EXPECT_TRUE(host().viewHasChanges);
    // A second OK applies again instead of closing over the failure.
    Send(hwnd, WM_COMMAND, CV_IDOK);
    EXPECT_EQ(host().applyCount, 2);
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(ViewTest, ApplyHandsTheViewsWordToTheHost) {
    HWND hwnd = Open(hostWindow);
    host().viewHasChanges = TRUE;
    Send(hwnd, WM_COMMAND, CV_IDAPPLY);
    EXPECT_EQ(host().applyCount, 1);
    // The word comes from the view record that SetUp filled.
    EXPECT_EQ(host().applyWord, 0x2C2Cu);
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(ViewTest, CancelClosesWithoutApplying) {
    HWND hwnd = Open(hostWindow);
    host().viewHasChanges = TRUE;
    Send(hwnd, WM_COMMAND, CV_IDCANCEL);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(host().applyCount, 0);
}

TEST_F(ViewTest, ActionAnswersTheStatusThatArrivedMeanwhile) {
    HWND hwnd = Open(hostWindow);
    TestView* v = app().lastView;
    // With no action handler set, no status arrives during the call and the answer is 0.
    EXPECT_EQ(v->PerformAction(3), 0u); // nothing arrived
    // The status is sent from inside the action, before PerformAction returns: code 3 gives 3 * 10
    // = 30.
    host().onRunAction = [hwnd](CV_DATABLOCK*, int code) { SendMessageA(hwnd, VWM_ACTIONDONE, 1, code * 10); };
    EXPECT_EQ(v->PerformAction(3), 30u);
    EXPECT_EQ(HostCalls(VWM_ACTIONDONE), 1u);
}

// ---- Context help ----------------------------------------------------------------------------------------------

struct HelpFixture : ViewTest {
    HWND hwnd = nullptr;
    void SetUp() override {
        ViewTest::SetUp();
        desc.helpInfo = &kHelp;
        hwnd = Open(hostWindow);
        ASSERT_NE(hwnd, nullptr);
    }
};

TEST_F(HelpFixture, OverAListedControlOpensItsContext) {
    // The point lies on the Help button, whose pair gives context 78. The answer 1 means handled,
    // so the host is not asked.
    EXPECT_EQ(Send(hwnd, VWM_CONTEXTHELP, 0, CentreOf(GetDlgItem(hwnd, CV_IDHELP))), 1);
    ASSERT_EQ(win32test::HelpCalls().size(), 1u);
    EXPECT_EQ(win32test::HelpCalls()[0].file, "test.hlp");
    EXPECT_EQ(win32test::HelpCalls()[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(win32test::HelpCalls()[0].data, 78u);
    EXPECT_EQ(HostCalls(VWM_CONTEXTHELP), 0u);
}

TEST_F(HelpFixture, OverABlankAreaOpensTheDefaultContext) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // Three pixels inside the right edge, halfway down. The controls end at 160 of the template's
    // 200 units, so none lies under this point.
    Send(hwnd, VWM_CONTEXTHELP, 0, ScreenPoint(r.right - 3, r.top + (r.bottom - r.top) / 2));
    ASSERT_EQ(win32test::HelpCalls().size(), 1u);
    EXPECT_EQ(win32test::HelpCalls()[0].data, 77u);
}

TEST_F(HelpFixture, OnlyTheClosingEntryLeavesHelpToTheHost) {
    // The table is swapped after opening and still takes effect. The Help button is not listed in
    // it and the default context is 0, so the host gets the message.
    desc.helpInfo = &kHelpOnlyClosing;
    Send(hwnd, VWM_CONTEXTHELP, 0, CentreOf(GetDlgItem(hwnd, CV_IDHELP)));
    EXPECT_TRUE(win32test::HelpCalls().empty());
    EXPECT_EQ(HostCalls(VWM_CONTEXTHELP), 1u);
}

TEST_F(HelpFixture, NoHelpTableLeavesHelpToTheHost) {
    desc.helpInfo = NULL;
    Send(hwnd, VWM_CONTEXTHELP, 0, CentreOf(GetDlgItem(hwnd, CV_IDHELP)));
    EXPECT_TRUE(win32test::HelpCalls().empty());
    EXPECT_EQ(HostCalls(VWM_CONTEXTHELP), 1u);
}

// ---- Marks and item cells --------------------------------------------------------------------------------------

TEST_F(ViewTest, MarksPackItemColumnAndRow) {
    ASSERT_NE(Open(hostWindow), nullptr);
    TestView* v = app().lastView;
    v->MarkTableItem(4, 7, 5);
    EXPECT_EQ(host().gui.back().name, "guiMarkItem");
    // Item 4 fills the low byte, column 7 the next and row 5 the one above: 4 + 7 * 0x100 + 5 *
    // 0x10000 = 0x00050704.
    EXPECT_EQ(host().gui.back().ref, 0x00050704u);
    // A reference to item 0 means the whole view, so the query and the unmark call below switch to
    // the host functions for any or all items.
    v->IsItemMarked(cvMakeItemRef(0));
    EXPECT_EQ(host().gui.back().name, "guiIsAnyItemMarked");
    v->IsTableItemMarked(4, 7, 5);
    EXPECT_EQ(host().gui.back().name, "guiIsItemMarked");
    v->UnmarkItem(cvMakeItemRef(0));
    EXPECT_EQ(host().gui.back().name, "guiUnmarkAllItems");
    v->UnmarkTableItem(4, 7, 5);
    EXPECT_EQ(host().gui.back().name, "guiUnmarkItem");
    EXPECT_EQ(host().gui.back().ref, 0x00050704u);
}

TEST_F(ViewTest, ItemCellsAreBoundedByTheDescriptor) {
    // The shape the management objects of moduleoverview give: cells of their own, a zero-filled table.
    CV_ITEMCELL elements[2 * 3] = {};
    // Items count from 1, so item 1 uses cells[0]. Item 3 is a table, and its second word holds
    // the address of its elements; item 2 has 0 there and is a scalar.
    CV_ITEMCELL cells[3] = {{CVI_UNAVAILABLE, 0}, {0, 0}, {0, uint32_t(uintptr_t(elements))}};
    view->record.dataBlock->cells = cells;
    // Only whole cells count: three cells and 4 spare bytes still give three, so item 4 has no
    // cell.
    desc.itemCellBytes = sizeof cells + 4; // a spare word is no further cell
    ASSERT_NE(Open(hostWindow), nullptr);
    TestView* v = app().lastView;

    EXPECT_EQ(v->GetItemFlags(1), CVI_UNAVAILABLE);
    EXPECT_EQ(v->GetItemCell(4), nullptr);
    EXPECT_EQ(v->GetItemCell(0), nullptr);
    // Item 3, column 2, row 2, with rows of 3: the index is (2 - 1) * 3 + (2 - 1) = 4, which is
    // elements[3 + 1].
    v->SetTableItemFlags(CVI_FRESH, 3, 2, 2, 3);
    EXPECT_EQ(elements[3 + 1].status, CVI_FRESH);
    EXPECT_EQ(v->GetTableItemFlags(cvMakeItemRef(3, 2, 2), 3), CVI_FRESH);
    // Without the check on the row length, column 4 of row 1 would land on index 3, the first
    // element of row 2.
    EXPECT_EQ(v->GetTableElement(3, 4, 1, 3), nullptr); // beyond the row length
    EXPECT_EQ(v->GetTableElement(2, 1, 1, 3), nullptr); // a scalar
    // Flags are changed in the data block's own cells, so the local array shows the result.
    v->ClearItemFlags(CVI_UNAVAILABLE, 1);
    EXPECT_EQ(cells[0].status, 0u);
    EXPECT_EQ(v->GetCurrentRecord(), nullptr);
}

} // namespace
