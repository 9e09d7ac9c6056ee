/*
 * Checks the tracked heap behind utilAlloc and utilFree: its counters, its bad-free reports, its
 * leak check and its injected failures. The tests allocate through the hostapi calls and read the
 * outcome through the skutil functions. Counters and error list are shared state, so the fixture
 * resets them before and after a test, which lets the tests expect exact counts.
 */
#include <skutil/host.h>

#include <hostapi/skutil.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each test starts from an empty heap and keeps bad-free reports out of stderr.
class SkutilTest : public ::testing::Test {
protected:
    void SetUp() override {
        skutil::reset();
        skutil::setErrorReporter([](const std::string&) {});
    }
    void TearDown() override {
        skutil::setErrorReporter(nullptr);
        skutil::reset();
    }
};

TEST_F(SkutilTest, AllocatesZeroFilledBlocksAndCountsThem) {
    auto* p = static_cast<unsigned char*>(utilAlloc(64));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(p[i], 0) << i;
    EXPECT_EQ(skutil::stats().liveBlocks, 1u);
    EXPECT_EQ(skutil::stats().liveBytes, 64u);
    EXPECT_EQ(skutil::sizeOf(p), 64u);
    utilFree(p);
    EXPECT_EQ(skutil::stats().liveBlocks, 0u);
    EXPECT_EQ(skutil::stats().liveBytes, 0u);
    // Unlike the live counts, frees keeps growing: one allocation and one free leave liveBlocks at
    // 0 and frees at 1.
    EXPECT_EQ(skutil::stats().frees, 1u);
}

TEST_F(SkutilTest, DetectsDoubleFreeWithoutTouchingTheHeap) {
    void* p = utilAlloc(8);
    utilFree(p);
    utilFree(p);
    EXPECT_EQ(skutil::stats().doubleFrees, 1u);
    ASSERT_EQ(skutil::errors().size(), 1u);
    EXPECT_NE(skutil::errors()[0].find("double free"), std::string::npos);
}

TEST_F(SkutilTest, DetectsFreeOfForeignPointer) {
    int onStack = 0;
    utilFree(&onStack);
    EXPECT_EQ(skutil::stats().foreignFrees, 1u);
    ASSERT_EQ(skutil::errors().size(), 1u);
    EXPECT_NE(skutil::errors()[0].find("not allocated by utilAlloc"), std::string::npos);
}

TEST_F(SkutilTest, FreeOfNullIsAccepted) {
    utilFree(nullptr);
    EXPECT_TRUE(skutil::errors().empty());
}

TEST_F(SkutilTest, ZeroByteRequestGivesAFreeableBlock) {
    void* p = utilAlloc(0);
    ASSERT_NE(p, nullptr);
    utilFree(p);
    EXPECT_TRUE(skutil::errors().empty());
    EXPECT_EQ(skutil::stats().liveBlocks, 0u);
}

TEST_F(SkutilTest, SerialNumbersAreNotReusedWhenAnAddressIs) {
    void* p = utilAlloc(16);
    uint64_t first = skutil::serialOf(p);
    utilFree(p);
    // The serial has to be read before the free, since serialOf answers 0 for a freed address.
    EXPECT_EQ(skutil::serialOf(p), 0u);
    void* q = utilAlloc(16);
    EXPECT_GT(skutil::serialOf(q), first);
    utilFree(q);
}

TEST_F(SkutilTest, ReusedAddressIsLiveAgainNotADoubleFree) {
    // A block freed and then handed out again at the same address is a new, live block.
    void* p = utilAlloc(24);
    utilFree(p);
    void* q = nullptr;
    // Address reuse is up to the allocator, so up to 64 requests are tried and each miss is freed
    // at once; if none lands on p the test is skipped.
    for (int i = 0; i < 64 && q != p; ++i) {
        q = utilAlloc(24);
        if (q != p) utilFree(q);
    }
    if (q != p) GTEST_SKIP() << "allocator did not reuse the address";
    utilFree(q);
    EXPECT_EQ(skutil::stats().doubleFrees, 0u);
}

TEST_F(SkutilTest, LeakCheckCountsOnlyBlocksAllocatedSinceAndStillLive) {
    void* before = utilAlloc(4);
    skutil::LeakCheck check;
    void* kept = utilAlloc(4);
    void* given = utilAlloc(4);
    utilFree(given);
    utilFree(given);
    // Of the three blocks, before predates the check and given is gone, so only kept counts as
    // leaked; the second free of given is the one bad free.
    EXPECT_EQ(check.leakedBlocks(), 1u);
    EXPECT_EQ(check.badFrees(), 1u);
    utilFree(kept);
    utilFree(before);
    EXPECT_EQ(check.leakedBlocks(), 0u);
}

TEST_F(SkutilTest, InjectedFailuresAnswerNullThenRecover) {
    skutil::failNextAllocations(2);
    EXPECT_EQ(utilAlloc(4), nullptr);
    EXPECT_EQ(utilAlloc(4), nullptr);
    void* p = utilAlloc(4);
    EXPECT_NE(p, nullptr);
    utilFree(p);
    // Two refused requests and one granted leave allocations at 1, so refusals are not counted.
    EXPECT_EQ(skutil::stats().allocations, 1u);
}

} // namespace
