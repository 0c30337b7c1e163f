// The one allocator of the bridge's C buffers (session blocks, records): zero-filled,
// wiped when freed.
// Test builds of the bridge (BRELMOXJ_SEAMS) can make the n-th allocation, or the n-th
// Java object the bridge makes, fail; the library itself has no such state.
#ifndef BRELMOXJ_KIT_ALLOC_H
#define BRELMOXJ_KIT_ALLOC_H

#include <cstddef>
#include <cstdint>
#include <memory>

namespace brelmoxj {

// A zero-filled buffer of n bytes, or nullptr when it cannot be had.
void *allocate(std::size_t n);
// Wipes a buffer of allocate() (n bytes), all of it, and frees it: records and session
// blocks may hold passwords, secrets and session identifiers. Large buffers (64 KB to
// 16 MB) are kept, wiped, for the process's next allocations of their size: at most
// 32 MiB in all, whatever the number of threads.
void release(void *p, std::size_t n);
// Gives every kept buffer back to the system (the library's unload hook).
void giveBackKept();
// Wipes n bytes at p (string buffers on a native's stack: passwords and texts).
void wipe(void *p, std::size_t n);

// Which 64-byte blocks of a buffer hold a byte other than zero: block i is bit i % 64 of
// words[i / 64] (a last, shorter block counts as one). Most of a large result record is
// unused room: its Java build finds that room through the map instead of reading the
// bytes again.
struct BlockMap {
    static constexpr std::size_t kBlock = 64;
    std::unique_ptr<std::uint64_t[]> words;
    std::size_t wordCount = 0;
    // Maps the n bytes at p; false, with nothing mapped, when the words cannot be had.
    bool scan(const void *p, std::size_t n);
};

namespace seam {
// The n-th following allocation (1 = the next) fails; 0 disarms.
void failAllocation(long n);
// The n-th following Java object, array or string the bridge makes fails; 0 disarms.
void failJavaObject(long n);
// What that seam still counts down (0: disarmed); the Java builders take it over.
long javaObjectCountdown();
// True when the seam refuses the Java object about to be made. Without the seams it is
// false where it is asked: the builders ask once per object.
#ifdef BRELMOXJ_SEAMS
bool refuseJavaObject();
#else
inline bool refuseJavaObject() { return false; }
#endif
// ---- configuration files: array element stores
// The n-th following element store through storeElement leaves an exception pending; 0 disarms.
void failStore(long n);
bool refuseStore();
// ---- end of configuration files
// Number of buffers of allocate() not yet released (test builds only; 0 otherwise).
long liveBuffers();
// Watches the releases of buffers of n bytes from now on (0 stops): how many were
// released, and how many of them still held a byte other than zero when they were
// handed back to the system (test builds only; 0 otherwise).
void watchReleases(std::size_t n);
// Counts the stdout flushes of the C-to-Java builders (test builds only; 0 otherwise).
#ifdef BRELMOXJ_SEAMS
void countBuilderFlush();
#else
inline void countBuilderFlush() {}
#endif
long builderFlushes();
void resetBuilderFlushes();
long watchedReleases();
long watchedDirty();
// Bytes kept now; the most kept at once since the last ask; kept buffers holding a byte
// other than zero (test builds only; 0 otherwise).
long keptBytes();
long keptPeak();
long keptDirty();
} // namespace seam

} // namespace brelmoxj

#endif // BRELMOXJ_KIT_ALLOC_H
