#include "bridge/kit/Alloc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifdef BRELMOXJ_SEAMS
#include <atomic>
#endif

namespace brelmoxj {

#ifdef BRELMOXJ_SEAMS
namespace {
std::atomic<long> allocationCountdown{0};
std::atomic<long> objectCountdown{0};
std::atomic<long> storeCountdown{0}; // configuration files: element stores
std::atomic<long> live{0};
std::atomic<std::size_t> watchedSize{0};
std::atomic<long> watched{0};
std::atomic<long> dirty{0};
std::atomic<long> flushes{0};

// Counts down an armed seam; true when this call is the one that fails.
bool fires(std::atomic<long> &countdown) {
    long n = countdown.load();
    while (n > 0) {
        if (countdown.compare_exchange_weak(n, n - 1)) return n == 1;
    }
    return false;
}
} // namespace

namespace seam {
void failAllocation(long n) { allocationCountdown = n; }
void failJavaObject(long n) { objectCountdown = n; }
long javaObjectCountdown() { return objectCountdown.load(); }
bool refuseJavaObject() { return fires(objectCountdown); }
void failStore(long n) { storeCountdown = n; }
bool refuseStore() { return fires(storeCountdown); }
long liveBuffers() { return live.load(); }
void watchReleases(std::size_t n) {
    watched = 0;
    dirty = 0;
    watchedSize = n;
}
long watchedReleases() { return watched.load(); }
long watchedDirty() { return dirty.load(); }
void countBuilderFlush() { ++flushes; }
long builderFlushes() { return flushes.load(); }
void resetBuilderFlushes() { flushes = 0; }
} // namespace seam
#else
namespace seam {
void failAllocation(long) {}
void failJavaObject(long) {}
long javaObjectCountdown() { return 0; }
void failStore(long) {}
bool refuseStore() { return false; }
long liveBuffers() { return 0; }
void watchReleases(std::size_t) {}
long watchedReleases() { return 0; }
long watchedDirty() { return 0; }
long builderFlushes() { return 0; }
void resetBuilderFlushes() {}
} // namespace seam
#endif

namespace {

// Large buffers released on a thread are kept, wiped, for the thread's next native:
// a snapshot or graph call would otherwise take fresh pages from the system on every
// call (its 7 MB of records are released at its end) and pay a page fault for each.
// A kept buffer is all zero, as a new one is. At most kKeepAtMost bytes a thread, the
// oldest given back first; freed when the thread ends.
constexpr std::size_t kKeepFrom = 64 * 1024;
constexpr std::size_t kKeepAtMost = 16 * 1024 * 1024;

struct KeptBuffers {
    struct Block {
        void *p;
        std::size_t n;
    };
    std::vector<Block> blocks; // oldest first
    std::size_t bytes = 0;
    ~KeptBuffers() {
        for (const Block &b : blocks) std::free(b.p);
    }
    // A kept buffer of exactly n bytes, or nullptr.
    void *take(std::size_t n) {
        for (std::size_t i = blocks.size(); i-- > 0;) {
            if (blocks[i].n != n) continue;
            void *p = blocks[i].p;
            blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i));
            bytes -= n;
            return p;
        }
        return nullptr;
    }
    // Keeps a wiped buffer of n bytes; false when it is not kept (the caller frees it).
    bool keep(void *p, std::size_t n) {
        if (n < kKeepFrom || n > kKeepAtMost) return false;
        while (bytes + n > kKeepAtMost) {
            std::free(blocks.front().p);
            bytes -= blocks.front().n;
            blocks.erase(blocks.begin());
        }
        try {
            blocks.push_back(Block{p, n});
        } catch (const std::bad_alloc &) {
            return false;
        }
        bytes += n;
        return true;
    }
};

thread_local KeptBuffers kept;

} // namespace

void *allocate(std::size_t n) {
#ifdef BRELMOXJ_SEAMS
    if (fires(allocationCountdown)) return nullptr;
#endif
    void *p = n >= kKeepFrom ? kept.take(n) : nullptr;
    if (!p) p = std::calloc(1, n == 0 ? 1 : n);
#ifdef BRELMOXJ_SEAMS
    if (p) ++live;
#endif
    return p;
}

void wipe(void *p, std::size_t n) {
    std::memset(p, 0, n);
    // Keeps the wipe: the compiler may not drop a store the barrier could observe.
    __asm__ __volatile__("" : : "r"(p) : "memory");
}

namespace {

// True when the 64 bytes at p are all zero.
inline bool zeroBlock(const unsigned char *p) {
#if defined(__SSE2__)
    const __m128i *q = reinterpret_cast<const __m128i *>(p);
    __m128i v = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                             _mm_or_si128(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xFFFF;
#else
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        std::uint64_t w;
        std::memcpy(&w, p + 8 * i, sizeof w);
        v |= w;
    }
    return v == 0;
#endif
}

void forget(void *p, std::size_t n);

} // namespace

bool BlockMap::scan(const void *p, std::size_t n) {
    of = nullptr;
    size = 0;
    const std::size_t blocks = (n + kBlock - 1) / kBlock;
    const std::size_t count = (blocks + 63) / 64;
    if (count > wordCount || !words) {
        words.reset(new (std::nothrow) std::uint64_t[count == 0 ? 1 : count]);
        wordCount = words ? count : 0;
        if (!words) return false;
    }
    wordCount = count;
    const unsigned char *b = static_cast<const unsigned char *>(p);
    const std::size_t whole = n / kBlock;
    for (std::size_t w = 0; w < count; ++w) {
        std::uint64_t bits = 0;
        const std::size_t first = w * 64;
        const std::size_t last = whole < first + 64 ? whole : first + 64;
        for (std::size_t i = first; i < last; ++i)
            bits |= static_cast<std::uint64_t>(!zeroBlock(b + i * kBlock)) << (i - first);
        words[w] = bits;
    }
    // The last, shorter block.
    for (std::size_t i = whole * kBlock; i < n; ++i) {
        if (b[i] != 0) {
            words[whole / 64] |= std::uint64_t{1} << (whole % 64);
            break;
        }
    }
    of = p;
    size = n;
    return true;
}

void release(void *p, std::size_t n, const BlockMap &map) {
    if (!p) return;
    if (!map.covers(p, n)) {
        release(p, n);
        return;
    }
    unsigned char *b = static_cast<unsigned char *>(p);
    for (std::size_t w = 0; w < map.wordCount; ++w) {
        std::uint64_t bits = map.words[w];
        while (bits != 0) {
            // A run of marked blocks, wiped at once.
            const unsigned first = static_cast<unsigned>(__builtin_ctzll(bits));
            const std::uint64_t from1 = ~(bits >> first); // zero only when all 64 are marked
            const unsigned run = from1 == 0 ? 64u : static_cast<unsigned>(__builtin_ctzll(from1));
            const std::size_t from = (w * 64 + first) * BlockMap::kBlock;
            const std::size_t to = std::min(n, from + run * BlockMap::kBlock);
            wipe(b + from, to - from);
            bits = run >= 64 ? 0 : bits & ~(((std::uint64_t{1} << run) - 1) << first);
        }
    }
    forget(p, n);
}

void release(void *p, std::size_t n) {
    if (!p) return;
    wipe(p, n);
    forget(p, n);
}

namespace {

// Hands back a wiped buffer of allocate(): kept for the thread when it is large, else freed.
void forget(void *p, std::size_t n) {
#ifdef BRELMOXJ_SEAMS
    --live;
    if (n != 0 && n == watchedSize.load()) {
        ++watched;
        const unsigned char *b = static_cast<const unsigned char *>(p);
        for (std::size_t i = 0; i < n; ++i) {
            if (b[i] != 0) {
                ++dirty;
                break;
            }
        }
    }
#endif
    if (!kept.keep(p, n)) std::free(p);
}

} // namespace

} // namespace brelmoxj
