// The exports, the use count, the DllMessage dispatcher, the static tables and the data callbacks of
// the application base, against the fake host.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include <framework/DataMgt.h>
#include <framework/PlugInApp.h>

#include "TestApp.h"
#include "fake/FakeHost.h"

namespace {

// Calls the exported entry points and the callback tables directly, as a host would, then checks
// what the test application and the fake host recorded. TestApp::Get gives one object that
// outlives a single test, so SetUp and TearDown both reset it along with the fake host. A test
// first sets a result field or a throw switch on that object, then calls DllInitialize, DllMessage
// or a data callback, and finally reads the hooks string, the counters or the out pointer. The
// address of ctx also serves as a recognisable non-null filler for out pointers.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        app().ResetForTest();
    }
    void TearDown() override {
        app().ResetForTest();
        fake::Reset();
    }
    TestApp& app() { return TestApp::Get(); }
    CV_PLUGINCTX ctx{};
};

// ---- Start and stop --------------------------------------------------------------------------------------

TEST_F(AppTest, NestedStartAndStopRunTheHooksOnce) {
    EXPECT_TRUE(DllInitialize(&ctx));
    EXPECT_TRUE(DllInitialize(&ctx));
    // The count goes from 2 to 1 here, so no exit hook may run yet; the second DllTerminate brings
    // it to 0 and runs both.
    DllTerminate(&ctx);
    EXPECT_EQ(app().hooks, "InitPlugIn InitLibraries ");
    DllTerminate(&ctx);
    EXPECT_EQ(app().hooks, "InitPlugIn InitLibraries FreeLibraries ExitPlugIn ");
    EXPECT_EQ(app().GetPluginCtx(), &ctx);
}

TEST_F(AppTest, TerminateWithoutInitializeChangesNothing) {
    // The count must stay at 0 and not drop to -1, or the next DllInitialize would not be seen as
    // the first start and would skip its hooks.
    DllTerminate(&ctx);
    EXPECT_EQ(app().GetInitCount(), 0);
    EXPECT_TRUE(DllInitialize(&ctx));
    EXPECT_EQ(app().hooks, "InitPlugIn InitLibraries ");
    EXPECT_EQ(app().GetInitCount(), 1);
}

TEST_F(AppTest, FailedFirstStartStillCountsOneUse) {
    app().initPlugInResult = FALSE;
    EXPECT_FALSE(DllInitialize(&ctx));
    EXPECT_EQ(app().hooks, "InitPlugIn "); // no InitLibraries after a failed InitPlugIn
    EXPECT_EQ(app().GetInitCount(), 1);
    // InitPlugIn is still set to fail, so TRUE here proves that the second start only raised the
    // count and did not ask the hook again.
    EXPECT_TRUE(DllInitialize(&ctx));
    EXPECT_EQ(app().hooks, "InitPlugIn ");
}

TEST_F(AppTest, FailedLibrariesFailTheStart) {
    app().initLibrariesResult = FALSE;
    EXPECT_FALSE(DllInitialize(&ctx));
    EXPECT_EQ(app().hooks, "InitPlugIn InitLibraries ");
}

TEST_F(AppTest, ClassLibraryExceptionInAnExportAnswersZero) {
    app().throwInInitPlugIn = true;
    EXPECT_FALSE(DllInitialize(&ctx));
    // The view-class query answers 1 when nothing throws, so the 0 below can only come from the
    // caught exception.
    app().throwInDllMessage = true;
    LPARAM out = 0;
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_GETVIEWCLASS, 0, reinterpret_cast<LPARAM>(&out)), 0);
}

// ---- Static tables ------------------------------------------------------------------------------------------

TEST(FrameworkTables, ViewClassDataClassAndDefaultDescriptor) {
    const CV_VIEWCLASS& view = CPlugInApp::s_viewClass;
    EXPECT_EQ(view.classId, 202u);
    // The count has to match the function pointers that the table holds, here the three checked
    // below.
    EXPECT_EQ(view.fnCount, 3u);
    EXPECT_EQ(view.fnCreateView, &DllCreateView);
    EXPECT_EQ(view.fnPreTranslate, &DllPreTranslateMessage);
    EXPECT_EQ(view.fnIdle, &DllOnIdle);

    const CV_DATACLASS& data = CPlugInApp::s_dataClass;
    EXPECT_EQ(data.classId, 2001u);
    EXPECT_EQ(data.fnCount, 6u);
    EXPECT_EQ(data.fnInit, &mgtInitCB);
    EXPECT_EQ(data.fnRefresh, &mgtRefreshCB);
    EXPECT_EQ(data.fnSet, &mgtSetCB);
    EXPECT_EQ(data.fnAction, &mgtActionCB);
    EXPECT_EQ(data.fnFree, &mgtFreeCB);
    EXPECT_EQ(data.fnExtra, &mgtExtraCB);

    CV_VIEWDESC zero{};
    // Apart from the size word of 60 the default descriptor is all zero; comparing bytes checks
    // every field at once.
    zero.cbSize = 60;
    EXPECT_EQ(memcmp(&CPlugInApp::s_defaultViewDesc, &zero, sizeof zero), 0);
}

// ---- The dispatcher -----------------------------------------------------------------------------------------

TEST_F(AppTest, DescriptorQueriesStoreTheAnswerEvenWhenNull) {
    // Starting from a non-null pointer shows that the dispatcher really wrote the null, although
    // it answers 0.
    const void* out = &ctx;
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_GETCHASSISDESC, 7, reinterpret_cast<LPARAM>(&out)), 0);
    EXPECT_EQ(out, nullptr);
    out = &ctx;
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_GETMODULEDESC, 7, reinterpret_cast<LPARAM>(&out)), 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(AppTest, UnknownViewIdGetsTheDefaultDescriptor) {
    const CV_VIEWDESC* out = nullptr;
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_GETVIEWDESC, 999, reinterpret_cast<LPARAM>(&out)), 1);
    EXPECT_EQ(out, &CPlugInApp::s_defaultViewDesc);
}

TEST_F(AppTest, DescriptorOverrideAnsweringNullAnswersZero) {
    app().describeNothing = true;
    // Starts at the default descriptor, so a null afterwards shows that the override's answer was
    // stored and no fallback took its place.
    const CV_VIEWDESC* out = &CPlugInApp::s_defaultViewDesc;
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_GETVIEWDESC, 999, reinterpret_cast<LPARAM>(&out)), 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(AppTest, ViewClassQueryAnswersTheFrameworksTable) {
    const CV_VIEWCLASS* out = nullptr;
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_GETVIEWCLASS, 0, reinterpret_cast<LPARAM>(&out)), 1);
    EXPECT_EQ(out, &CPlugInApp::s_viewClass);
}

TEST_F(AppTest, MenuCommandGoesToItsHook) {
    // 103 is 3 + 100, so both message parameters reached the hook and its result came back
    // unchanged.
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_MENUCOMMAND, 3, 100), 103);
}

TEST_F(AppTest, OtherCodesAnswerZeroAndWriteNothing) {
    // A marker value: any write through the out pointer by one of these codes would change it.
    LPARAM out = 0x55;
    for (UINT msg : {UINT(DLLMSG_RESOLVEPART), UINT(DLLMSG_GETUNITCOUNT), UINT(DLLMSG_210), 0u, 5000u})
        EXPECT_EQ(DllMessage(&ctx, msg, 0, reinterpret_cast<LPARAM>(&out)), 0) << msg;
    EXPECT_EQ(out, 0x55);
}

TEST_F(AppTest, CreateDataAnswersTheNewObjectsBlock) {
    CV_DATABLOCK* out = nullptr;
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_CREATEDATA, TestApp::kViewId, reinterpret_cast<LPARAM>(&out)), 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(fake::host().classes.back(), &CPlugInApp::s_dataClass);
    // The way from block to object and back must end at the same block, since the callbacks
    // receive only the block.
    ASSERT_NE(CDataMgt::FromBlock(out), nullptr);
    EXPECT_EQ(CDataMgt::FromBlock(out)->GetDataBlock(), out);
    // Freeing through the callback also deletes the object, which nothing else in this test does.
    EXPECT_EQ(mgtFreeCB(out), 0);
}

TEST_F(AppTest, CreateDataForAnUnknownViewAnswersZero) {
    // Unlike the descriptor queries, a failed creation leaves the out pointer as it was, so the
    // filler must survive.
    CV_DATABLOCK* out = reinterpret_cast<CV_DATABLOCK*>(&ctx);
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_CREATEDATA, 4, reinterpret_cast<LPARAM>(&out)), 0);
    EXPECT_EQ(out, reinterpret_cast<CV_DATABLOCK*>(&ctx));
}

TEST_F(AppTest, CreateDataWithoutAHostBlockDiscardsTheObject) {
    fake::host().createDataFails = true;
    CV_DATABLOCK* out = reinterpret_cast<CV_DATABLOCK*>(&ctx);
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_CREATEDATA, TestApp::kViewId, reinterpret_cast<LPARAM>(&out)), 0);
    EXPECT_EQ(out, reinterpret_cast<CV_DATABLOCK*>(&ctx));
    // The object exists before the host refuses the block, so the failure path has to delete it.
    EXPECT_EQ(TestMgt::live, 0);
}

TEST_F(AppTest, BlockQueryAnswersOneForOwnBlocks) {
    TestMgt* data = new TestMgt(TestApp::kViewId);
    CV_DATABLOCK* block = data->GetDataBlock();
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_2007, reinterpret_cast<WPARAM>(block), 0), 1);
    EXPECT_EQ(app().blockQueries, 0);
    mgtFreeCB(block);
    // The freed object is gone from the block: the query now goes to the hook.
    EXPECT_EQ(block->userWord, 0u);
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_2007, reinterpret_cast<WPARAM>(block), 0), 2);
    EXPECT_EQ(app().blockQueries, 1);
    // With no object behind the block, the hook's answer decides: set to 1, the same freed block
    // is now accepted.
    app().blockQueryResult = 1;
    EXPECT_EQ(DllMessage(&ctx, DLLMSG_2007, reinterpret_cast<WPARAM>(block), 0), 1);
}

// ---- Data callbacks ------------------------------------------------------------------------------------------

TEST_F(AppTest, DataCallbacksReachTheBlocksObject) {
    TestMgt* data = new TestMgt(TestApp::kViewId);
    CV_DATABLOCK* block = data->GetDataBlock();
    // No count is passed with the list; the all-zero entry closes it, so only item 3 is seen.
    CV_ITEMREF changes[] = {{3, 0, 0}, {0, 0, 0}};
    // Each callback has its own result, 11 to 15, so a table entry wired to the wrong method would
    // show.
    EXPECT_EQ(mgtInitCB(block), 11);
    EXPECT_EQ(mgtRefreshCB(block), 12);
    EXPECT_EQ(mgtSetCB(block, changes), 13);
    EXPECT_EQ(mgtActionCB(block, 5), 14);
    EXPECT_EQ(mgtExtraCB(block, 2, 3), 15);
    EXPECT_EQ(data->seen, "init refresh set:3 action:5 extra:2,3 ");
    EXPECT_EQ(mgtFreeCB(block), 0);
    EXPECT_EQ(TestMgt::live, 0);
    EXPECT_EQ(TestMgt::freed, 1);
    EXPECT_EQ(mgtInitCB(block), 0); // nothing left to call
}

// One kind of exception and the status that a callback must turn it into. The name becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
struct ThrowCase {
    const char* name;
    TestMgt::Throw kind;
    int want;
};

class DataCallbackGuard : public AppTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(DataCallbackGuard, NothingEscapesIntoTheHost) {
    TestMgt* data = new TestMgt(TestApp::kViewId);
    data->throwKind = GetParam().kind;
    CV_DATABLOCK* block = data->GetDataBlock();
    EXPECT_EQ(mgtInitCB(block), GetParam().want);
    EXPECT_EQ(mgtActionCB(block, 1), GetParam().want);
    // A free whose mgtFree throws still deletes the object.
    EXPECT_EQ(mgtFreeCB(block), GetParam().want);
    EXPECT_EQ(TestMgt::live, 0);
    EXPECT_EQ(block->userWord, 0u);
}

// Both forms of memory shortage map to 28 and the other kinds to 90. The thrown integer belongs to
// no exception class, so only a catch-all handler can stop it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataCallbackGuard,
    ::testing::Values(ThrowCase{"ClassLibraryMemory", TestMgt::Throw::MemoryException, 28},
                      ThrowCase{"StandardAllocation", TestMgt::Throw::BadAlloc, 28},
                      ThrowCase{"OtherClassLibrary", TestMgt::Throw::UserException, 90},
                      ThrowCase{"StandardException", TestMgt::Throw::RuntimeError, 90},
                      ThrowCase{"AnythingElse", TestMgt::Throw::Integer, 90}),
    [](const ::testing::TestParamInfo<ThrowCase>& info) { return info.param.name; });

// ---- View-class functions ------------------------------------------------------------------------------------

TEST_F(AppTest, IdleRunsOncePerTick) {
    app().idleRounds = 3;
    // One tick runs three rounds, numbered from 0. Repeating tick 1000 adds none, while tick 1001
    // adds three more and makes six.
    CPlugInApp::s_viewClass.fnIdle(1000);
    EXPECT_EQ(app().idleCounts, (std::vector<LONG>{0, 1, 2}));
    CPlugInApp::s_viewClass.fnIdle(1000);
    EXPECT_EQ(app().idleCounts.size(), 3u);
    CPlugInApp::s_viewClass.fnIdle(1001);
    EXPECT_EQ(app().idleCounts.size(), 6u);
}

TEST_F(AppTest, PreTranslateAsksTheApplication) {
    MSG msg{};
    msg.message = WM_KEYDOWN;
    app().preTranslateResult = TRUE;
    EXPECT_TRUE(CPlugInApp::s_viewClass.fnPreTranslate(&msg));
    EXPECT_EQ(app().preTranslated, &msg);
    app().preTranslateResult = FALSE;
    EXPECT_FALSE(CPlugInApp::s_viewClass.fnPreTranslate(&msg));
}

} // namespace
