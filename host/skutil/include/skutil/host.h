// The host side of skutil: the accounting of utilAlloc/utilFree that tests and the host read. The plug-ins
// see only <hostapi/skutil.h>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skutil {

struct Stats {
    size_t liveBlocks = 0;
    size_t liveBytes = 0;
    size_t allocations = 0;  // successful utilAlloc calls
    size_t frees = 0;        // utilFree calls that released a block
    size_t doubleFrees = 0;  // utilFree of a block already released
    size_t foreignFrees = 0; // utilFree of a pointer utilAlloc never gave
};
Stats stats();

// The serial number utilAlloc gave a live block (from 1, never reused), 0 when ptr is not a live block.
uint64_t serialOf(const void* ptr);
size_t sizeOf(const void* ptr); // 0 when not live

// Every bad utilFree is reported here (and to the reporter) with what it was.
const std::vector<std::string>& errors();
void clearErrors();
// Called with each report; the default writes it to stderr.
void setErrorReporter(std::function<void(const std::string&)> reporter);

// The next n utilAlloc calls fail (answer NULL), for tests of allocation failure paths.
void failNextAllocations(unsigned n);

// Frees every live block and clears the statistics and errors (tests).
void reset();

// Tests: notes the live blocks at construction; leakedBlocks() counts those allocated since and still live.
class LeakCheck {
public:
    LeakCheck();
    size_t leakedBlocks() const;
    size_t badFrees() const; // double and foreign frees since construction

private:
    uint64_t m_firstSerial;
    size_t m_badFrees;
};

} // namespace skutil
