/*
 * Supplies the direct tests with a plug-in application, data object and view whose overrides
 * record what reaches them and answer with values the test has set. The one application object,
 * theApp, creates a TestMgt or TestView according to the view id and keeps the last view and
 * parent it handled. Instance counts and the application's switches outlive a single test, so
 * ResetForTest has to run between tests.
 */
#include "TestApp.h"

#include <new>
#include <stdexcept>

int TestMgt::live = 0;
int TestMgt::freed = 0;
int TestView::live = 0;

namespace {
TestApp theApp;
} // namespace

TestMgt::TestMgt(int viewId) : CDataMgt(viewId) { ++live; }
TestMgt::~TestMgt() { --live; }

// Throws what throwKind selects, or returns for None. The Integer case throws a plain int, which
// no handler for an exception class can catch.
void TestMgt::MaybeThrow() {
    switch (throwKind) {
    case Throw::None:
        return;
    case Throw::MemoryException:
        AfxThrowMemoryException();
    case Throw::BadAlloc:
        throw std::bad_alloc();
    case Throw::UserException:
        AfxThrowUserException();
    case Throw::RuntimeError:
        throw std::runtime_error("data object failed");
    case Throw::Integer:
        throw 7;
    }
}

// The throw comes before the record, so a failing call leaves nothing in seen. The request methods
// return distinct numbers, 11 to 15, so a test can tell which one answered.
int TestMgt::mgtInit() {
    MaybeThrow();
    seen += "init ";
    return 11;
}
int TestMgt::mgtRefresh() {
    seen += "refresh ";
    return 12;
}
// Reads the first entry without looking for the end mark, so the list must hold at least one
// change.
int TestMgt::mgtSet(CV_ITEMREF* changes) {
    seen += "set:" + std::to_string(changes[0].item) + " ";
    return 13;
}
int TestMgt::mgtAction(int code) {
    MaybeThrow();
    seen += "action:" + std::to_string(code) + " ";
    return 14;
}
// Counts the call before it may throw, so a failing free still shows up in freed.
int TestMgt::mgtFree() {
    ++freed;
    MaybeThrow();
    return 0;
}
int TestMgt::mgtExtra(int a, int b) {
    seen += "extra:" + std::to_string(a) + "," + std::to_string(b) + " ";
    return 15;
}

BEGIN_MESSAGE_MAP(TestView, CPlugInView)
ON_MESSAGE(TestApp::kMappedMessage, OnMappedMessage)
END_MESSAGE_MAP()

TestView::TestView(HCV_UIVIEW view, CHostParentWnd* parent, int templateId)
    : CPlugInView(view, parent), m_templateId(templateId) {
    ++live;
}
TestView::~TestView() { --live; }

void TestView::OnDataChanged() {
    ++dataChanged;
    CPlugInView::OnDataChanged();
}
BOOL TestView::OnSetDone(uint32_t) { return takeSetDone; }
BOOL TestView::OnActionDone(uint32_t) { return takeActionDone; }
LRESULT TestView::OnMappedMessage(WPARAM wParam, LPARAM) { return LRESULT(wParam) + 1; }

TestApp& TestApp::Get() { return theApp; }

// Terminates first, while the hooks can still record, and clears hooks afterwards so that none of
// this shows in the next test. Objects must be gone by now: one destroyed after the counts are
// zeroed would take live to -1.
void TestApp::ResetForTest() {
    while (m_initCount > 0) Terminate();
    m_pluginCtx = NULL;
    s_lastIdleTick = 0xFFFFFFFF;
    TestMgt::live = TestMgt::freed = 0;
    TestView::live = 0;
    hooks.clear();
    initPlugInResult = initLibrariesResult = TRUE;
    throwInInitPlugIn = throwInDllMessage = describeNothing = makeNoView = false;
    blockQueries = blockQueryResult = 0;
    idleRounds = 1;
    idleCounts.clear();
    preTranslateResult = FALSE;
    preTranslated = nullptr;
    lastView = nullptr;
    lastParent = nullptr;
}

BOOL TestApp::InitPlugIn() {
    hooks += "InitPlugIn ";
    if (throwInInitPlugIn) AfxThrowNotSupportedException();
    return initPlugInResult;
}
void TestApp::ExitPlugIn() { hooks += "ExitPlugIn "; }
BOOL TestApp::InitLibraries() {
    hooks += "InitLibraries ";
    return initLibrariesResult;
}
void TestApp::FreeLibraries() { hooks += "FreeLibraries "; }

// lastView is cleared first, so it stays null when makeNoView is set or the id is neither of the
// two known ones.
CPlugInView* TestApp::CreateViewObject(HCV_UIVIEW view, int viewId, CHostParentWnd* parent) {
    lastParent = parent;
    lastView = NULL;
    if (makeNoView) return NULL;
    if (viewId == kViewId) lastView = new TestView(view, parent, kTemplateId);
    if (viewId == kBadTemplateView) lastView = new TestView(view, parent, 999);
    return lastView;
}

int TestApp::OnDllMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (throwInDllMessage) AfxThrowNotSupportedException();
    return CPlugInApp::OnDllMessage(msg, wParam, lParam);
}

int TestApp::OnMenuCommand(WPARAM wParam, LPARAM lParam) { return int(wParam + lParam); }

const CV_VIEWDESC* TestApp::GetViewDesc(int viewId) {
    return describeNothing ? NULL : CPlugInApp::GetViewDesc(viewId);
}

int TestApp::OnDataBlockQuery(CV_DATABLOCK*, LPARAM) {
    ++blockQueries;
    return blockQueryResult;
}

CDataMgt* TestApp::CreateDataObject(int viewId) {
    return viewId == kViewId ? new TestMgt(viewId) : NULL;
}

// Asks for another round until idleRounds calls are made. With idleRounds 3, counts 0 and 1 return
// TRUE and count 2 returns FALSE.
BOOL TestApp::OnIdle(LONG count) {
    idleCounts.push_back(count);
    return count + 1 < idleRounds;
}

BOOL TestApp::PreTranslateMessage(MSG* msg) {
    preTranslated = msg;
    return preTranslateResult;
}
