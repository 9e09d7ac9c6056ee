// Opening, closing and the default processing of views, against the tests' own plug-in.
#include <gmock/gmock.h>

#include "HostFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Contains;

namespace {

// Runs views through their whole life against the tests' plug-in: opening, buttons, Apply, marks,
// closing and finding views by name. A test opens a view, drops the opening events, presses a
// control or calls the host, and compares the plug-in's record with the exact order expected.
// Where the record cannot show the result, it looks at the view's fields or at the lists of help
// calls, host views and menu entries. Statuses the plug-in should answer with must be set before
// the click that uses them.
class Views : public HostFixture {};

TEST_F(Views, ProcedureViewOpensInTheDocumentedOrder) {
    HCV_UIVIEW v = open(kProcedureView);
    ASSERT_TRUE(v);
    // The data notice fnInit gave arrives once the window exists.
    EXPECT_THAT(takeEvents(), ElementsAre("GETVIEWDESC 10", "CREATEDATA 10", "fnInit 10", "view10 WM_INITDIALOG",
                                          "view10 VWM_DATACHANGED"));
    EXPECT_EQ(v->hwndHost, window(v));
    EXPECT_EQ(v->dataBlock->view, v);
    // Slot and port are the ones the fixture's open passes.
    EXPECT_EQ(v->dataBlock->slot, 3);
    EXPECT_EQ(v->dataBlock->port, 5);
    EXPECT_EQ(guiGetViewAttr(v, CV_VIEWATTR_VIEWID), uint32_t(kProcedureView));
    EXPECT_EQ(win32test::DialogTemplateName(window(v)), "#10");
}

// GETVIEWCLASS and fnCreateView come after fnInit, so the class function gets a view whose data
// block is already filled.
TEST_F(Views, ObjectViewIsMadeByItsClassFunctionAfterTheData) {
    HCV_UIVIEW v = open(kObjectView);
    ASSERT_TRUE(v);
    EXPECT_THAT(takeEvents(), ElementsAre("GETVIEWDESC 20", "CREATEDATA 20", "fnInit 20", "GETVIEWCLASS", "fnCreateView",
                                          "view20 WM_INITDIALOG", "view20 VWM_DATACHANGED"));
    EXPECT_EQ(GetWindow(window(v), GW_OWNER), main_) << "owned by the host's window";
}

// The block is created before the window is tried, so a null window leaves a block that must still
// be freed.
TEST_F(Views, NoWindowClosesTheBlockAndOpensNothing) {
    pluginMessage(kMsgNoObjectWindow, 1);
    skgui::OpenResult r = skgui::openView(plugin_, kObjectView, 1, 0);
    EXPECT_EQ(r.status, skgui::OpenStatus::NoWindow);
    EXPECT_THAT(takeEvents(), Contains("fnFree 20"));
    EXPECT_THAT(skgui::openViews(), IsEmpty());
}

TEST_F(Views, UnknownViewIdIsRefused) {
    // The plug-in describes only 10 and 20, so it stores no descriptor for 11.
    skgui::OpenResult r = skgui::openView(plugin_, 11, 1, 0);
    EXPECT_EQ(r.status, skgui::OpenStatus::UnknownView);
    EXPECT_EQ(r.message, "testplugin does not describe view 11");
}

// Same plug-in, id, slot and port give the same handle. The empty record shows that neither a
// descriptor nor a second block was asked for.
TEST_F(Views, SecondOpeningOfTheSameViewGivesTheOpenOne) {
    HCV_UIVIEW v = open(kProcedureView);
    takeEvents();
    EXPECT_EQ(open(kProcedureView), v);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

struct CloseCase {
    // Becomes the end of the test's name, so it must be unique and hold only characters GoogleTest
    // accepts there.
    const char* name;
    uint32_t view;
    int how; // 0 the host closes it, 1 Cancel, 2 OK without changes
};

class ViewsClose : public HostFixture, public ::testing::WithParamInterface<CloseCase> {};

// The three ways of closing must leave the same trace. The data block outlives the window, so the
// view can still use it in WM_DESTROY, and OK without changes brings no fnSet.
TEST_P(ViewsClose, WindowGoesFirstThenFnFree) {
    const CloseCase& c = GetParam();
    HCV_UIVIEW v = open(c.view);
    takeEvents();
    if (c.how == 0) skgui::closeView(v);
    else win32test::Click(control(v, c.how == 1 ? CV_IDCANCEL : CV_IDOK));
    std::string tag = "view" + std::to_string(c.view);
    std::string id = std::to_string(c.view);
    EXPECT_THAT(takeEvents(), ElementsAre(tag + " WM_DESTROY", tag + " WM_NCDESTROY", "fnFree " + id));
    EXPECT_FALSE(isOpen(v));
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewsClose,
                         ::testing::Values(CloseCase{"HostClosesProcedureView", kProcedureView, 0},
                                           CloseCase{"CancelOfProcedureView", kProcedureView, 1},
                                           CloseCase{"OkOfProcedureView", kProcedureView, 2},
                                           CloseCase{"HostClosesObjectView", kObjectView, 0},
                                           CloseCase{"CancelOfObjectView", kObjectView, 1}),
                         [](const ::testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

// ---- Default commands ----

TEST_F(Views, RefreshRunsFnRefreshAndTheViewHearsOfIt) {
    HCV_UIVIEW v = open(kProcedureView);
    takeEvents();
    win32test::Click(control(v, CV_IDREFRESH));
    // The plug-in reports its data ready inside fnRefresh, so the notice is in the record by the
    // time the click returns.
    EXPECT_THAT(takeEvents(), ElementsAre("fnRefresh 10", "view10 VWM_DATACHANGED"));
}

TEST_F(Views, HelpOpensTheDefaultContext) {
    HCV_UIVIEW v = open(kProcedureView);
    // The Help button names no control, so the context is the 9 of the closing help pair.
    win32test::Click(control(v, CV_IDHELP));
    ASSERT_EQ(win32test::HelpCalls().size(), 1u);
    EXPECT_EQ(win32test::HelpCalls()[0].file, "test.hlp");
    EXPECT_EQ(win32test::HelpCalls()[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(win32test::HelpCalls()[0].data, 9u);
}

TEST_F(Views, ContextHelpFindsTheControlUnderThePoint) {
    HCV_UIVIEW v = open(kProcedureView);
    RECT r;
    GetWindowRect(control(v, kHelpControl), &r);
    // The point is in screen coordinates, one pixel inside the button, which has context 5 in the
    // help table.
    SendMessageA(window(v), VWM_CONTEXTHELP, 0, MAKELPARAM(r.left + 1, r.top + 1));
    SendMessageA(window(v), VWM_CONTEXTHELP, 0, MAKELPARAM(0, 0));
    ASSERT_EQ(win32test::HelpCalls().size(), 2u);
    EXPECT_EQ(win32test::HelpCalls()[0].data, 5u);
    EXPECT_EQ(win32test::HelpCalls()[1].data, 9u) << "elsewhere: the closing pair's default context";
}

TEST_F(Views, CommandTableOpensAHostViewByName) {
    HCV_UIVIEW v = open(kProcedureView);
    win32test::Click(control(v, kCmdHostView));
    ASSERT_EQ(skgui::hostViewsOpened().size(), 1u);
    EXPECT_EQ(skgui::hostViewsOpened()[0].view, "SONET");
    // The command table holds no slot or port; the new view takes those of the view whose button
    // was pressed.
    EXPECT_EQ(skgui::hostViewsOpened()[0].slot, 3);
    EXPECT_EQ(skgui::hostViewsOpened()[0].port, 5);
}

// The command holds only the number 20. The plug-in that owns the pressed button is searched for
// it, and the view opens on the same slot 3 and port 5.
TEST_F(Views, CommandTableNumberNamesTheViewsOwnPlugin) {
    HCV_UIVIEW v = open(kProcedureView);
    win32test::Click(control(v, kCmdOwnView));
    EXPECT_TRUE(skgui::findView(plugin_, kObjectView, 3, 5));
    EXPECT_THAT(skgui::hostViewsOpened(), IsEmpty());
}

TEST_F(Views, CommandTableActionRunsFnActionAndAnswers) {
    HCV_UIVIEW v = open(kProcedureView);
    // 101 is just a value to recognise: the plug-in passes it to mgmtActionDone and it must come
    // back unchanged in VWM_ACTIONDONE. The 7 comes from the command table.
    pluginMessage(kMsgActionStatus, 101);
    takeEvents();
    win32test::Click(control(v, kCmdAction));
    EXPECT_THAT(takeEvents(), ElementsAre("fnAction 10 7", "view10 VWM_ACTIONDONE 101"));
}

TEST_F(Views, DoActionIsAnsweredBeforeTheSendReturns) {
    HCV_UIVIEW v = open(kProcedureView);
    takeEvents();
    // The action code travels in lParam. No status was set, so the answer carries 0.
    SendMessageA(v->hwndHost, VWM_DOACTION, 0, 4);
    EXPECT_THAT(takeEvents(), ElementsAre("fnAction 10 4", "view10 VWM_ACTIONDONE 0"));
}

TEST_F(Views, CtlColorAnswersTheColourRecordsBrush) {
    HCV_UIVIEW v = open(kProcedureView);
    HDC dc = GetDC(window(v));
    LRESULT brush = SendMessageA(window(v), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(control(v, 11)));
    ReleaseDC(window(v), dc);
    ASSERT_TRUE(v->colours);
    // The answer must be the very brush held in the view's colour record, not merely one of the
    // same colour.
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(*reinterpret_cast<HBRUSH*>(static_cast<char*>(v->colours) + 0x64)));
    EXPECT_NE(brush, 0);
}

// ---- Display fields ----

struct FieldCase {
    const char* name;
    int control;
    const char* text;
};

class DisplayFields : public HostFixture, public ::testing::WithParamInterface<FieldCase> {};

// The host strings are set before the view opens, because the texts are looked up when the fields
// are filled. String 9500 is left out on purpose: enumeration value 2 leads to it, so its text can
// only come from the plug-in.
TEST_P(DisplayFields, ShowTheCurrentRecord) {
    skgui::setHostString(293, "first");
    skgui::setHostString(294, "second");
    skgui::setHostString(295, "host 295");
    HCV_UIVIEW v = open(kProcedureView);
    EXPECT_EQ(win32test::Text(control(v, GetParam().control)), GetParam().text);
}

// The expected texts follow from the bytes onInit writes. Control 17 starts with the text "keep"
// in the template, so an empty text proves that the host cleared it rather than passed it over.
INSTANTIATE_TEST_SUITE_P(
    Types, DisplayFields,
    ::testing::Values(FieldCase{"StringBoundedBySize", 11, "sysname-"},
                      FieldCase{"EnumerationFallsBackToThePluginsString", 12, "plug-in text"},
                      FieldCase{"Number", 13, "4242"}, FieldCase{"TimeInSeconds", 14, "1 days 01:01:01"},
                      FieldCase{"IpAddress", 15, "10.1.2.3"}, FieldCase{"ValueTextPairs", 16, "host 295"},
                      FieldCase{"UnavailableItemShowsNothing", 17, ""}),
    [](const ::testing::TestParamInfo<FieldCase>& i) { return std::string(i.param.name); });

// ---- Apply and the change list ----

TEST_F(Views, OkAppliesTheMarksThenCloses) {
    HCV_UIVIEW v = open(kProcedureView);
    // Marks reach fnSet in the order they were made, and a reference without a row has row 0. The
    // view closes only after VWM_SETDONE has brought status 0.
    guiMarkItem(v, cvMakeItemRef(8, 8));
    guiMarkItem(v, cvMakeItemRef(12, 12));
    guiMarkItem(v, cvMakeItemRef(8, 8)); // once only
    takeEvents();
    win32test::Click(control(v, CV_IDOK));
    EXPECT_THAT(takeEvents(), ElementsAre("fnSet 10 [8.8.0,12.12.0]", "view10 VWM_SETDONE 0", "view10 WM_DESTROY",
                                          "view10 WM_NCDESTROY", "fnFree 10"));
}

// A status other than 0 must stop the closing and lose nothing, so the same mark 8.8.0 goes out
// again on the second try. Only the successful Apply clears the marks and the changed state.
TEST_F(Views, FailedApplyKeepsTheViewTheMarksAndTheChanges) {
    HCV_UIVIEW v = open(kProcedureView);
    pluginMessage(kMsgSetStatus, CVS_BADVALUE);
    guiMarkItem(v, cvMakeItemRef(8, 8));
    win32test::Click(control(v, CV_IDOK));
    EXPECT_TRUE(isOpen(v));
    EXPECT_TRUE(guiIsItemMarked(v, cvMakeItemRef(8, 8)));
    EXPECT_TRUE(guiViewHasChanges(v)) << "Apply can be tried again";
    // The plug-in keeps the failing status until it is told otherwise.
    pluginMessage(kMsgSetStatus, 0);
    takeEvents();
    win32test::Click(control(v, CV_IDAPPLY));
    EXPECT_THAT(takeEvents(), ElementsAre("fnSet 10 [8.8.0]", "view10 VWM_SETDONE 0"));
    EXPECT_FALSE(guiIsAnyItemMarked(v));
    EXPECT_FALSE(guiViewHasChanges(v));
}

TEST_F(Views, ApplyWithoutChangesCallsNoSet) {
    HCV_UIVIEW v = open(kProcedureView);
    takeEvents();
    win32test::Click(control(v, CV_IDAPPLY));
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(Views, AViewsOwnChangeListIsWhatApplyHandsOn) {
    HCV_UIVIEW v = open(kProcedureView);
    // The empty reference ends the list, so the array needs one place more than it has changes.
    CV_ITEMREF own[3] = {cvMakeItemRef(10, 2, 3), cvMakeItemRef(11, 9, 3), CV_ITEMREF{}};
    // Setting the pointer is enough: the view counts as changed and its entries as marked without
    // a call to guiMarkItem.
    v->changeList = own;
    EXPECT_TRUE(guiViewHasChanges(v));
    EXPECT_TRUE(guiIsItemMarked(v, cvMakeItemRef(11, 9, 3)));
    takeEvents();
    win32test::Click(control(v, CV_IDAPPLY));
    EXPECT_THAT(takeEvents(), ElementsAre("fnSet 10 [10.2.3,11.9.3]", "view10 VWM_SETDONE 0"));
    EXPECT_EQ(v->changeList, own) << "the host leaves the view's own list where it is";
}

// ---- Marks ----

TEST_F(Views, MarksMatchTheWholeItemThroughColumnZero) {
    HCV_UIVIEW v = open(kProcedureView);
    guiMarkItem(v, cvMakeItemRef(8, 8));
    EXPECT_TRUE(guiIsItemMarked(v, cvMakeItemRef(8)));
    EXPECT_FALSE(guiIsItemMarked(v, cvMakeItemRef(8, 8, 1))) << "another row";
    EXPECT_FALSE(guiIsItemMarked(v, cvMakeItemRef(8, 9)));
    guiMarkItem(v, cvMakeItemRef(4, 7, 5));
    // Item in the low byte, column in the next and row above them: 4 + (7 << 8) + (5 << 16) =
    // 0x00050704. The entry after the last mark ends the list.
    EXPECT_EQ(cvItemRefToU32(v->changeList[1]), 0x00050704u);
    EXPECT_TRUE(cvItemRefIsEnd(v->changeList[2]));
    guiUnmarkItem(v, cvMakeItemRef(8, 8));
    EXPECT_TRUE(guiIsAnyItemMarked(v));
    guiUnmarkItem(v, cvMakeItemRef(4, 7, 5));
    EXPECT_FALSE(guiIsAnyItemMarked(v));
    EXPECT_FALSE(guiViewHasChanges(v)) << "the last mark went";
}

// The changed state and the marks are kept apart: clearing the first leaves item 5 in the list.
// After guiUnmarkAllItems the list still exists, with its end in the first place.
TEST_F(Views, SetViewModifiedFalseKeepsTheMarksForTheApply) {
    HCV_UIVIEW v = open(kProcedureView);
    guiMarkItem(v, cvMakeItemRef(5));
    EXPECT_TRUE(guiViewHasChanges(v));
    guiSetViewModified(v, FALSE);
    EXPECT_FALSE(guiViewHasChanges(v));
    EXPECT_TRUE(guiIsItemMarked(v, cvMakeItemRef(5)));
    guiUnmarkAllItems(v);
    EXPECT_FALSE(guiIsAnyItemMarked(v));
    EXPECT_TRUE(cvItemRefIsEnd(v->changeList[0]));
}

TEST_F(Views, ClosedViewIsNoLongerServed) {
    // The handle is used on purpose after closing: the calls must recognise it as closed and give
    // 0 or do nothing.
    HCV_UIVIEW v = open(kProcedureView);
    skgui::closeView(v);
    guiMarkItem(v, cvMakeItemRef(5)); // calmly ignored
    EXPECT_EQ(guiGetViewAttr(v, CV_VIEWATTR_VIEWID), 0u);
    EXPECT_EQ(guiDefViewProc(nullptr, WM_COMMAND, CV_IDOK, 0, v), 0);
}

// ---- Names and menus ----

TEST_F(Views, NamesResolveAcrossPluginsAndToHostViews) {
    // A name needs no plug-in to start from. Its owner is known by name although this fixture has
    // registered only the test plug-in.
    skgui::ViewTarget t = skgui::resolveViewRef("DERovaza Address Filter", nullptr);
    EXPECT_TRUE(t.known);
    EXPECT_EQ(t.pluginName, "bridgeconf");
    EXPECT_EQ(t.viewId, 200u);
    EXPECT_EQ(skgui::resolveViewRef("switch summary - tz740xx", nullptr).viewId, 213u) << "case is not significant";
    EXPECT_FALSE(skgui::resolveViewRef("No Such View", nullptr).known);
    // A number is looked up in the given plug-in first: 20 is found there, while 114 is not and so
    // counts as a host view.
    skgui::ViewTarget host = skgui::resolveViewRef(cvViewRefFromNumber(114), plugin_);
    EXPECT_TRUE(host.known);
    EXPECT_FALSE(host.plugin) << "the test plug-in does not describe 114: a host view";
    EXPECT_EQ(skgui::resolveViewRef(cvViewRefFromNumber(kObjectView), plugin_).plugin, plugin_);
    EXPECT_EQ(guiOpenView("bad name", 1, 0, 0), 0);
    EXPECT_EQ(guiOpenView(cvViewRefFromNumber(107), 1, 0, 0), 1);
    // A host view opened by number is recorded with the number as text.
    EXPECT_EQ(skgui::hostViewsOpened().back().view, "107");
}

TEST_F(Views, MenuEntryAddedAtInitialiseSendsItsCommand) {
    std::vector<skgui::MenuEntry> entries = skgui::menuEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "&Test Entry");
    EXPECT_EQ(entries[0].plugin, plugin_);
    EXPECT_EQ(skgui::chooseMenuEntry(entries[0].handle), 1);
    EXPECT_THAT(takeEvents(), ElementsAre("menu 100"));
    CV_PLUGINCTX stranger{};
    EXPECT_EQ(guiAddMenuItem(&stranger, 5, "x"), nullptr) << "only a registered plug-in's context";
    // Brings the plug-in's use count from 1 to 0, which removes the entry. The init_ at the end
    // restores the balance for the DllTerminate in TearDown.
    term_(&ctx_);
    EXPECT_THAT(skgui::menuEntries(), IsEmpty()) << "the last DllTerminate removed it";
    init_(&ctx_);
}

TEST_F(Views, LoadStringReadsTheHostsAndThePluginsTables) {
    skgui::setHostString(293, "IEEE 802.1D");
    // A null module means the host's own strings, and a module handle means that plug-in's. An id
    // the table lacks gives an empty string, not null.
    EXPECT_STREQ(guiLoadString(nullptr, 293), "IEEE 802.1D");
    EXPECT_STREQ(guiLoadString(module_, kPluginString), "plug-in text");
    EXPECT_STREQ(guiLoadString(module_, 1), "");
}

} // namespace
