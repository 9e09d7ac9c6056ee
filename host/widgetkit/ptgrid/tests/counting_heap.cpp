/*
 * Supplies ptAlloc and ptFree to test programs, keeping the address of every live block in a set
 * and counting frees of addresses not in it. HeapCheck compares those counts at its start and end,
 * and a countdown can make one chosen allocation fail.
 */
#include "counting_heap.h"

#include <stdlib.h>

#include <set>

#include <gtest/gtest.h>

#include <ptgrid/helpers.h>

namespace ptgrid_test {
namespace {

std::set<const void*>& liveBlocks() {
    static std::set<const void*> blocks;
    return blocks;
}

size_t g_badFrees = 0;
int g_failAfter = -1;

} // namespace

HeapCounts heapCounts() { return HeapCounts{liveBlocks().size(), g_badFrees}; }

bool isLive(const void* block) { return liveBlocks().count(block) != 0; }

void failAllocationAfter(int n) { g_failAfter = n; }

HeapCheck::HeapCheck() : start_(heapCounts()) {}

HeapCheck::~HeapCheck() {
    g_failAfter = -1;
    HeapCounts end = heapCounts();
    EXPECT_EQ(end.live, start_.live) << "blocks left unfreed";
    EXPECT_EQ(end.badFrees, start_.badFrees) << "blocks freed twice or not from this heap";
}

} // namespace ptgrid_test


void* ptAlloc(size_t bytes) {
    // With n = 2, two calls count down to 0 and the third fails, then resets to -1 so that later
    // calls succeed.
    if (ptgrid_test::g_failAfter == 0) {
        ptgrid_test::g_failAfter = -1;
        return NULL;
    }
    if (ptgrid_test::g_failAfter > 0)
        --ptgrid_test::g_failAfter;
    // Zeroed because the helpers count on unset fields being NULL or 0.
    void* block = calloc(1, bytes ? bytes : 1);
    if (block)
        ptgrid_test::liveBlocks().insert(block);
    return block;
}

void ptFree(void* block) {
    if (!block)
        return;
    if (ptgrid_test::liveBlocks().erase(block) == 0) {
        ++ptgrid_test::g_badFrees;
        return; // never hand a foreign or freed block to the C heap
    }
    free(block);
}
