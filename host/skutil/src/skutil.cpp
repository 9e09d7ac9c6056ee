// skutil: host fonts and the host heap. Every block utilAlloc gives is accounted, so that a leak, a double
// free or the free of a foreign pointer is seen (and fails a test) instead of corrupting the heap.
#include <skutil/host.h>

#include <hostapi/skutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#if SKUTIL_HAVE_WIN32
// Weak, so that skutil links while the stand-in Win32 library is still a placeholder; without it fonts
// come back NULL.
#pragma weak CreateFontA
#endif

namespace {

struct Block {
    size_t size;
    uint64_t serial;
};

struct Heap {
    std::map<const void*, Block> live;
    std::set<const void*> released; // addresses given back and not handed out again since
    uint64_t nextSerial = 1;
    unsigned failures = 0;
    skutil::Stats stats;
    std::vector<std::string> errors;
    std::function<void(const std::string&)> reporter;
};

Heap& heap() {
    static Heap* h = new Heap; // never destroyed: plug-ins may free during process exit
    return *h;
}

void report(const std::string& text) {
    Heap& h = heap();
    h.errors.push_back(text);
    if (h.reporter)
        h.reporter(text);
    else
        std::fprintf(stderr, "skutil: %s\n", text.c_str());
}

std::string pointerText(const void* p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%p", p);
    return buf;
}

} // namespace

extern "C" {

CV_HOSTAPI void* CV_STDCALL utilAlloc(UINT bytes) {
    Heap& h = heap();
    if (h.failures > 0) {
        --h.failures;
        return nullptr;
    }
    // A zero-byte request still gets a distinct block, so that it can be freed like any other.
    void* p = std::calloc(1, bytes ? bytes : 1);
    if (!p) return nullptr;
    h.live[p] = Block{bytes, h.nextSerial++};
    h.released.erase(p);
    ++h.stats.allocations;
    ++h.stats.liveBlocks;
    h.stats.liveBytes += bytes;
    return p;
}

CV_HOSTAPI void CV_STDCALL utilFree(void* block) {
    if (!block) return;
    Heap& h = heap();
    auto it = h.live.find(block);
    if (it == h.live.end()) {
        // Never hand such a pointer to free(): it is not ours, or not any more.
        if (h.released.count(block)) {
            ++h.stats.doubleFrees;
            report("utilFree: double free of " + pointerText(block));
        } else {
            ++h.stats.foreignFrees;
            report("utilFree: " + pointerText(block) + " was not allocated by utilAlloc");
        }
        return;
    }
    h.stats.liveBytes -= it->second.size;
    --h.stats.liveBlocks;
    ++h.stats.frees;
    h.live.erase(it);
    h.released.insert(block);
    std::free(block);
}

CV_HOSTAPI HFONT CV_STDCALL utilCreateFont(const char* face, int size, UINT flags) {
#if SKUTIL_HAVE_WIN32
    // size is the cell height in logical units; flags bit 0 bold, bit 1 italic, bit 2 underline.
    if (!&CreateFontA) return nullptr;
    return CreateFontA(size, 0, 0, 0, (flags & 1) ? FW_BOLD : FW_NORMAL, (flags & 2) ? TRUE : FALSE,
                       (flags & 4) ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face ? face : "");
#else
    (void)face;
    (void)size;
    (void)flags;
    return nullptr;
#endif
}

} // extern "C"

namespace skutil {

Stats stats() { return heap().stats; }

uint64_t serialOf(const void* ptr) {
    auto it = heap().live.find(ptr);
    return it == heap().live.end() ? 0 : it->second.serial;
}

size_t sizeOf(const void* ptr) {
    auto it = heap().live.find(ptr);
    return it == heap().live.end() ? 0 : it->second.size;
}

const std::vector<std::string>& errors() { return heap().errors; }
void clearErrors() { heap().errors.clear(); }
void setErrorReporter(std::function<void(const std::string&)> reporter) { heap().reporter = std::move(reporter); }
void failNextAllocations(unsigned n) { heap().failures = n; }

void reset() {
    Heap& h = heap();
    for (auto& [p, b] : h.live) std::free(const_cast<void*>(p));
    h.live.clear();
    h.released.clear();
    h.failures = 0;
    h.stats = Stats{};
    h.errors.clear();
}

LeakCheck::LeakCheck()
    : m_firstSerial(heap().nextSerial), m_badFrees(heap().stats.doubleFrees + heap().stats.foreignFrees) {}

size_t LeakCheck::leakedBlocks() const {
    size_t n = 0;
    for (auto& [p, b] : heap().live)
        if (b.serial >= m_firstSerial) ++n;
    return n;
}

size_t LeakCheck::badFrees() const {
    return heap().stats.doubleFrees + heap().stats.foreignFrees - m_badFrees;
}

} // namespace skutil
