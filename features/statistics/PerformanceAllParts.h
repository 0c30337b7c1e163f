// The parts of a performance-all snapshot that both model families fill the
// same way, from the page accessors. Every count given here is already
// bounded by the record's arrays (the callers bound them with boundedCount).
#ifndef BRELMOX_FEATURES_STATISTICS_PERFORMANCEALLPARTS_H
#define BRELMOX_FEATURES_STATISTICS_PERFORMANCEALLPARTS_H

#include "brelmox/performance.h"
#include "pages/ModeParam3E43.h"
#include "pages/ModeParam3E44.h"

namespace perfall {

// Per-element support words.
constexpr unsigned int kCommandWord = 63;  // the six command counters
constexpr unsigned int kPathWord = 115;    // counts, sizes and online verify (0x73)
constexpr unsigned int kLuExQV600Word = 63;
constexpr unsigned int kLuExQV700Word = 127;
constexpr unsigned int kProcessorWord = 63;
constexpr unsigned int kHostIOStopBit = 0x40;
constexpr unsigned int kCacheBusWord = 127;
constexpr unsigned int kPartitionWord = 63;
constexpr unsigned int kDriveOperationWord = 3;
constexpr unsigned int kUnloadTimeBit = 4;
constexpr unsigned int kVUCommandWord = 15;
constexpr unsigned int kVUErrorWord = 1;

// A page value as the record stores it: the accessor's 32 bits (-1, outside
// the page, as 0xFFFFFFFF).
inline unsigned int word(int v) {
    return static_cast<unsigned int>(v);
}

inline void mark(unsigned int &valid, unsigned int &support, unsigned int bits) {
    support = bits;
    valid = bits;
}

// The six counters of a port, LU or RAID-group entry.
inline void command(CommandAll_Info &e, int readCount, int writeCount, int readCache,
                    int writeCache, int readSize, int writeSize) {
    mark(e.valid, e.support, kCommandWord);
    e.read_count = word(readCount);
    e.write_count = word(writeCount);
    e.read_cache = word(readCache);
    e.write_cache = word(writeCache);
    e.read_size = word(readSize);
    e.write_size = word(writeSize);
}

// Ports, LUs and RAID groups of a 3E/42 or 3E/8A page.
template <class Page>
void fillPorts(const Page &p, PerformanceAll &r, int ports) {
    for (int i = 0; i < ports; ++i)
        command(r.port[i], p.getPortReadCount(i), p.getPortWriteCount(i), p.getPortReadCache(i),
                p.getPortWriteCache(i), p.getPortReadSize(i), p.getPortWriteSize(i));
}

template <class Page>
void fillLus(const Page &p, PerformanceAll &r, int lus) {
    for (int i = 0; i < lus; ++i)
        command(r.lu[i], p.getLuReadCount(i), p.getLuWriteCount(i), p.getLuReadCache(i),
                p.getLuWriteCache(i), p.getLuReadSize(i), p.getLuWriteSize(i));
}

template <class Page>
void fillRaidGroups(const Page &p, PerformanceAll &r, int groups) {
    for (int i = 0; i < groups; ++i)
        command(r.rg[i], p.getRgReadCount(i), p.getRgWriteCount(i), p.getRgReadCache(i),
                p.getRgWriteCache(i), p.getRgReadSize(i), p.getRgWriteSize(i));
}

// The six command kinds of an LU extended entry, in kind order.
inline LuEx_CommandInfo *kindOf(LuEx_Info &e, int kind) {
    LuEx_CommandInfo *const kinds[6] = {&e.read_hit,   &e.write_hit, &e.read_miss,
                                        &e.write_miss, &e.read_job,  &e.write_job};
    return kind >= 0 && kind < 6 ? kinds[kind] : nullptr;
}

void fillCache(const ModeParam3E43 &p, PerformanceAll &r);
void fillCacheDetail(const ModeParam3E43 &p, PerformanceAll &r);
// Back ends (path, loop), path outer, into backend[0] onward; stops at the
// record's eight entries.
void fillBackends(const ModeParam3E44 &p, PerformanceAll &r, int paths, int loops);
void fillDrives(const ModeParam3E44 &p, PerformanceAll &r, int units, int drives);
// The seven processor time pairs (not the host I/O stop time, not the words).
void fillProcessorTimes(const ModeParam3E44 &p, PerformanceAll &r);
// Not-operating time and tag counts; with unloadTime also the unload time.
void fillDriveOperation(const ModeParam3E44 &p, PerformanceAll &r, int units, int drives,
                        bool unloadTime);

}  // namespace perfall

#endif
