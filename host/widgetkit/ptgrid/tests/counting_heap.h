// A counting heap for tests: a test program that compiles counting_heap.cpp defines ptAlloc and ptFree
// itself, so the helpers' own heap.cpp is not linked and every helper block passes through here.
#pragma once

#include <stddef.h>

namespace ptgrid_test {

struct HeapCounts {
    size_t live;     // blocks allocated and not yet freed
    size_t badFrees; // frees of a block that is not live (double or foreign frees)
};

HeapCounts heapCounts();

// True while block is a live block of this heap.
bool isLive(const void* block);

// Makes the allocation after the next n ones fail (n = 0: the very next one); -1 lets all succeed.
void failAllocationAfter(int n);

// Checks at its end that every block allocated during its life was freed exactly once.
class HeapCheck {
public:
    HeapCheck();
    ~HeapCheck();
    HeapCheck(const HeapCheck&) = delete;
    HeapCheck& operator=(const HeapCheck&) = delete;

private:
    HeapCounts start_;
};

} // namespace ptgrid_test
