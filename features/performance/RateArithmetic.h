// Rate arithmetic of the performance reports: pure functions that turn two
// counter readings of a snapshot pair ("after" first, "previous" second) and
// the interval between them (seconds) into the values a report prints.
//
// - 32-bit counters are differenced modulo 2^32 (a counter that went
//   backwards wrapped); 64-bit ones modulo 2^64. A 64-bit counter of a
//   snapshot is two words (_h, _l); joinWords makes the value.
// - Times are ticks of 30 ns; microseconds are ticks x 30 / 1,000, or
//   (ticks / 1,000) x 30 where ticks x 30 would not fit in 64 bits.
// - Transfer amounts are 512-byte blocks; MB is the whole part of
//   QV_BlockToByte kind 1 (blocks / 2,048).
// - Percentages go through roundPercent: two decimals, at most 100.0.
//
//   unsigned int iops = getcommandrate(r1, w1, r0, w0, interval);
//   double hit = gethitrate(h1, h0, c1, c0);
#ifndef BRELMOX_FEATURES_PERFORMANCE_RATEARITHMETIC_H
#define BRELMOX_FEATURES_PERFORMANCE_RATEARITHMETIC_H

#include "brelmox/performance.h"

// The largest tick count whose x 30 still fits in 64 bits: (2^64 - 1) / 30.
constexpr unsigned long long kLargestScalableTicks = 614891469123651720ULL;

// The 64-bit value of a high and a low word.
inline unsigned long long joinWords(unsigned int high, unsigned int low) {
    return (static_cast<unsigned long long>(high) << 32) | low;
}

// x + 0.005, x 100, truncated, / 100.0; 100.0 when that reaches 100 (and for
// values too large to truncate). Negative x gives 0.0.
double roundPercent(double x);

// Microseconds of a tick count (the 64-bit split above).
unsigned long long ticksToMicroseconds(unsigned long long ticks);

// Commands per second: D / interval; 0 for interval 0.
unsigned int getrate(unsigned int after, unsigned int previous, unsigned int interval);
// MB/s: MB(D / interval); 0 for interval 0.
unsigned int gettransrate(unsigned int after, unsigned int previous, unsigned int interval);
// Hit percentage R(Dhits / Dcommands x 100); 0.0 when the command readings are equal.
double gethitrate(unsigned int hitsAfter, unsigned int hitsPrevious, unsigned int commandsAfter,
                  unsigned int commandsPrevious);
// IOPS: (Dreads + Dwrites) / interval, the sum in 64 bits; 0 for interval 0.
unsigned int getcommandrate(unsigned int readsAfter, unsigned int writesAfter,
                            unsigned int readsPrevious, unsigned int writesPrevious,
                            unsigned int interval);
// MB/s of reads and writes together: MB((Dread + Dwrite) / interval); 0 for interval 0.
unsigned int getcommandtransrate(unsigned int readAfter, unsigned int writeAfter,
                                 unsigned int readPrevious, unsigned int writePrevious,
                                 unsigned int interval);
// D, the 32-bit difference.
unsigned int getcommandcount(unsigned int after, unsigned int previous);
unsigned int getDifference(unsigned int after, unsigned int previous);
// MB of D.
unsigned int getrans(unsigned int after, unsigned int previous);
// Cache fill R(used / size x 100) of two levels; 0.0 for size 0.
double getcache(unsigned int used, unsigned int size);
// Bus use R(Dused / Dmonitoring x 100); 0.0 when the monitoring readings are equal.
double getbususagerate(unsigned int usedAfter, unsigned int monitoringAfter,
                       unsigned int usedPrevious, unsigned int monitoringPrevious);
// The sum of three 64-bit differences.
unsigned long long getmonitortime(unsigned long long after1, unsigned long long after2,
                                  unsigned long long after3, unsigned long long previous1,
                                  unsigned long long previous2, unsigned long long previous3);
unsigned long long getinterruptime(unsigned long long after1, unsigned long long after2,
                                   unsigned long long after3, unsigned long long previous1,
                                   unsigned long long previous2, unsigned long long previous3);
// The 64-bit difference.
unsigned long long getalloprtime(unsigned long long after, unsigned long long previous);
// R((1 - (a - b) / total) x 100), a - b signed; 0.0 for total 0 or a negative value.
double getusagerate(unsigned long long a, unsigned long long b, unsigned long long total);
// Microseconds of the 64-bit difference; 0 when equal.
unsigned long long getProHostIOStopTime(unsigned long long after, unsigned long long previous);
// Microseconds per command of the total-time difference; 0 when the times are
// equal or count is 0.
unsigned long long getavetime(unsigned int count, unsigned long long after,
                              unsigned long long previous);
// Microseconds of a maximum-time level; 0 for 0.
unsigned long long getmaxtime(unsigned long long value);
// Operating percentage from the not-operating (idle) time difference: 0.0 when
// both readings are 0 or the idle time exceeds the interval (a counter reset
// included), else R((span - idle) / span x 100).
double getoprrate(unsigned long long after, unsigned long long previous, unsigned int interval);
// The largest of the QV_PFM_TAGS tag counts, compared unsigned.
unsigned int getmaxtagcount(const int *tags);
// KB of a block count (blocks / 2): *whole its whole part (at most
// 0xFFFFFFFF), *tenths its first decimal; unused is not written. 0.
int blockToKbyte(unsigned int high, unsigned int low, unsigned int *unused, unsigned int *whole,
                 unsigned int *tenths);
// KB/s: d = D / interval, then the whole part of blockToKbyte(d / 512); 0 for interval 0.
unsigned int gettransrate_KB(unsigned int after, unsigned int previous, unsigned int interval);
// The whole part of blockToKbyte(D / 512).
unsigned int getrans_KB(unsigned int after, unsigned int previous);

// 1 when every bit of need is in both valid words, else 0.
int checkCommandAllInfoValid(unsigned int after, unsigned int previous, unsigned int need);
// Flag word of a rate row from the CommandAll_Info valid words of the pair:
// 0x1 IO rate (needs 0x3), 0x2 read (0x1), 0x4 write (0x2), 0x8 read hit
// (0x5), 0x10 write hit (0xA), 0x20 transfer (0x30), 0x40 read transfer
// (0x10), 0x80 write transfer (0x20), 0x100 online verify (0x40).
unsigned int checkValidParam(unsigned int after, unsigned int previous);
// Flag word of a count row: bit 0x1..0x40 set when the same bit is valid in both.
unsigned int checkValidParamStatis(unsigned int after, unsigned int previous);

#endif  // BRELMOX_FEATURES_PERFORMANCE_RATEARITHMETIC_H
