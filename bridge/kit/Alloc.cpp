#include "bridge/kit/Alloc.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifdef BRELMOXJ_SEAMS
#include <atomic>
#endif

namespace brelmoxj {

namespace {

// Large buffers released are kept, wiped, for the process's next allocation of their
// size: a snapshot or graph call would otherwise take fresh pages from the system on
// every call (its megabytes of records are released at its end) and pay a page fault
// for each. A kept buffer is all zero, as a new one is. At most kKeepAtMost bytes in
// all, whatever the number of threads, the oldest given back first; each at most
// kKeepOneAtMost; all given back when the virtual machine unloads the library. The
// slots are plain data under one lock held only to take or keep a pointer, so nothing
// runs at exit and no thread owns a buffer it does not use.
constexpr std::size_t kKeepFrom = 64 * 1024;
constexpr std::size_t kKeepOneAtMost = 16 * 1024 * 1024;
constexpr std::size_t kKeepAtMost = 32 * 1024 * 1024;
constexpr std::size_t kSlots = kKeepAtMost / kKeepFrom;

struct Kept {
    struct Slot {
        void *p = nullptr;
        std::size_t n = 0;
        unsigned long long age = 0; // order of keeping; 0: empty
    };
    std::mutex lock;
    Slot slots[kSlots] = {};
    std::size_t bytes = 0;
    std::size_t peak = 0;
    unsigned long long ages = 0;
};
static_assert(std::is_trivially_destructible_v<Kept>, "nothing of the kept buffers runs at exit");
Kept kept; // constant-initialised (every member has a constant initialiser)

// A kept buffer of exactly n bytes, or nullptr.
void *takeKept(std::size_t n) {
    std::lock_guard<std::mutex> hold(kept.lock);
    for (Kept::Slot &s : kept.slots) {
        if (s.age == 0 || s.n != n) continue;
        void *p = s.p;
        s = Kept::Slot{};
        kept.bytes -= n;
        return p;
    }
    return nullptr;
}

// Keeps a wiped buffer of n bytes; false when it is not kept (the caller frees it).
// The buffers it pushes out are freed after the lock is given back.
bool keepWiped(void *p, std::size_t n) {
    if (n < kKeepFrom || n > kKeepOneAtMost) return false;
    void *out[kSlots / 2 + 1]; // room for one takes at most kKeepOneAtMost / kKeepFrom + 1
    std::size_t pushed = 0;
    bool kept1 = false;
    {
        std::lock_guard<std::mutex> hold(kept.lock);
        while (pushed < sizeof out / sizeof out[0]) {
            Kept::Slot *oldest = nullptr, *free = nullptr;
            for (Kept::Slot &s : kept.slots) {
                if (s.age == 0) free = free ? free : &s;
                else if (!oldest || s.age < oldest->age) oldest = &s;
            }
            if (free && kept.bytes + n <= kKeepAtMost) {
                *free = Kept::Slot{p, n, ++kept.ages};
                kept.bytes += n;
                if (kept.bytes > kept.peak) kept.peak = kept.bytes;
                kept1 = true;
                break;
            }
            if (!oldest) break;
            out[pushed++] = oldest->p;
            kept.bytes -= oldest->n;
            *oldest = Kept::Slot{};
        }
    }
    for (std::size_t i = 0; i < pushed; ++i) std::free(out[i]);
    return kept1;
}

} // namespace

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
long keptBytes() {
    std::lock_guard<std::mutex> hold(kept.lock);
    return static_cast<long>(kept.bytes);
}
long keptPeak() {
    std::lock_guard<std::mutex> hold(kept.lock);
    long peak = static_cast<long>(kept.peak);
    kept.peak = kept.bytes;
    return peak;
}
long keptDirty() {
    std::lock_guard<std::mutex> hold(kept.lock);
    long dirtyBuffers = 0;
    for (const Kept::Slot &s : kept.slots) {
        if (s.age == 0) continue;
        const unsigned char *b = static_cast<const unsigned char *>(s.p);
        for (std::size_t i = 0; i < s.n; ++i) {
            if (b[i] != 0) {
                ++dirtyBuffers;
                break;
            }
        }
    }
    return dirtyBuffers;
}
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
long keptBytes() { return 0; }
long keptPeak() { return 0; }
long keptDirty() { return 0; }
} // namespace seam
#endif

void giveBackKept() {
    void *out[kSlots];
    std::size_t n = 0;
    {
        std::lock_guard<std::mutex> hold(kept.lock);
        for (Kept::Slot &s : kept.slots) {
            if (s.age == 0) continue;
            out[n++] = s.p;
            s = Kept::Slot{};
        }
        kept.bytes = 0;
    }
    for (std::size_t i = 0; i < n; ++i) std::free(out[i]);
}

void *allocate(std::size_t n) {
#ifdef BRELMOXJ_SEAMS
    if (fires(allocationCountdown)) return nullptr;
#endif
    void *p = n >= kKeepFrom ? takeKept(n) : nullptr;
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
    return true;
}

void release(void *p, std::size_t n) {
    if (!p) return;
    wipe(p, n);
    forget(p, n);
}

namespace {

// Hands back a wiped buffer of allocate(): kept when it is large, else freed.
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
    if (!keepWiped(p, n)) std::free(p);
}

} // namespace

} // namespace brelmoxj
