/*
 * Turns pairs of counter readings and an interval into the rates, percentages, times and sizes of
 * a performance report, as free functions with no shared state. Most functions start from
 * getDifference or a 64-bit subtraction, then scale the result. Block counts go to MB through
 * QV_BlockToByte, or to KB through blockToKbyte. Every percentage ends in roundPercent, and tick
 * times end in ticksToMicroseconds or getavetime's matching split. The check functions AND the
 * valid words of both readings, so a value counts as valid only when both snapshots mark it.
 */
#include "features/performance/RateArithmetic.h"

#include <cmath>

#include "brelmox/text.h"

namespace {

// Whole MB of a 64-bit block count (QV_BlockToByte kind 1).
unsigned int wholeMegabytes(unsigned long long blocks) {
    // The 64-bit count is passed as high and low words, and only the whole part is kept; unit and
    // tenths are dropped.
    int unit = 0;
    unsigned int whole = 0;
    unsigned int tenths = 0;
    QV_BlockToByte(QV_BLOCK_UNIT_MB, static_cast<unsigned int>(blocks >> 32),
                   static_cast<unsigned int>(blocks), &unit, &whole, &tenths);
    return whole;
}

// Whole KB of a 64-bit block count through blockToKbyte.
unsigned int wholeKilobytes(unsigned long long blocks) {
    unsigned int unused = 0;
    unsigned int whole = 0;
    unsigned int tenths = 0;
    // Passes the same word split as wholeMegabytes; only the whole KB is returned, with no tenths.
    blockToKbyte(static_cast<unsigned int>(blocks >> 32), static_cast<unsigned int>(blocks),
                 &unused, &whole, &tenths);
    return whole;
}

// The read and the write difference summed in 64 bits.
unsigned long long summedDifferences(unsigned int readAfter, unsigned int writeAfter,
                                     unsigned int readPrevious, unsigned int writePrevious) {
    // Each difference wraps modulo 2^32 before widening, but their sum does not wrap: both
    // 0xFFFFFFFF give 0x1FFFFFFFE.
    return static_cast<unsigned long long>(readAfter - readPrevious) +
           static_cast<unsigned int>(writeAfter - writePrevious);
}

}  // namespace

double roundPercent(double x) {
    // The negated test sends 0, negatives and NaN to 0.0 together, since NaN fails every
    // comparison.
    if (!(x > 0.0)) {
        return 0.0;  // also NaN
    }
    // Example: 33.333 becomes 3333.8, is truncated to 3333 and returns 33.33, while 99.999 becomes
    // 10000.4 and returns 100.0.
    const double scaled = (x + 0.005) * 100.0;
    // 10,000 and beyond is 100.0 in any case; stopping here also keeps the
    // conversion inside the range of a 32-bit unsigned.
    if (scaled >= 10000.0) {
        return 100.0;
    }
    const double rounded = static_cast<unsigned int>(scaled) / 100.0;
    return rounded >= 100.0 ? 100.0 : rounded;
}

unsigned long long ticksToMicroseconds(unsigned long long ticks) {
    if (ticks <= kLargestScalableTicks) {
        // Multiplying first keeps precision, so 1,000 ticks give 30 µs; the second path drops the
        // last three digits of ticks before scaling.
        return ticks * 30 / 1000;
    }
    return ticks / 1000 * 30;
}

unsigned int getDifference(unsigned int after, unsigned int previous) {
    // Example: after 5 and previous 0xFFFFFFFE give 7.
    return after - previous;  // modulo 2^32: a counter that went backwards wrapped
}

unsigned int getcommandcount(unsigned int after, unsigned int previous) {
    return getDifference(after, previous);
}

unsigned int getrate(unsigned int after, unsigned int previous, unsigned int interval) {
    // Integer division truncates, so 7 commands over 2 seconds give 3.
    return interval == 0 ? 0 : getDifference(after, previous) / interval;
}

unsigned int gettransrate(unsigned int after, unsigned int previous, unsigned int interval) {
    return interval == 0 ? 0 : wholeMegabytes(getDifference(after, previous) / interval);
}

double gethitrate(unsigned int hitsAfter, unsigned int hitsPrevious, unsigned int commandsAfter,
                  unsigned int commandsPrevious) {
    // Equal readings would divide by zero; a hit difference larger than the command difference is
    // capped at 100.0 by roundPercent.
    if (commandsAfter == commandsPrevious) {
        return 0.0;
    }
    const double hits = getDifference(hitsAfter, hitsPrevious);
    const double commands = getDifference(commandsAfter, commandsPrevious);
    return roundPercent(hits / commands * 100.0);
}

unsigned int getcommandrate(unsigned int readsAfter, unsigned int writesAfter,
                            unsigned int readsPrevious, unsigned int writesPrevious,
                            unsigned int interval) {
    // The 64-bit quotient is cast back to 32 bits only after dividing by the interval.
    return interval == 0
               ? 0
               : static_cast<unsigned int>(
                     summedDifferences(readsAfter, writesAfter, readsPrevious, writesPrevious) /
                     interval);
}

unsigned int getcommandtransrate(unsigned int readAfter, unsigned int writeAfter,
                                 unsigned int readPrevious, unsigned int writePrevious,
                                 unsigned int interval) {
    return interval == 0 ? 0
                         : wholeMegabytes(summedDifferences(readAfter, writeAfter, readPrevious,
                                                            writePrevious) /
                                          interval);
}

unsigned int getrans(unsigned int after, unsigned int previous) {
    return wholeMegabytes(getDifference(after, previous));
}

double getcache(unsigned int used, unsigned int size) {
    if (size == 0) {
        return 0.0;
    }
    return roundPercent(static_cast<double>(used) / size * 100.0);
}

double getbususagerate(unsigned int usedAfter, unsigned int monitoringAfter,
                       unsigned int usedPrevious, unsigned int monitoringPrevious) {
    if (monitoringAfter == monitoringPrevious) {
        return 0.0;
    }
    const double used = getDifference(usedAfter, usedPrevious);
    const double monitoring = getDifference(monitoringAfter, monitoringPrevious);
    return roundPercent(used / monitoring * 100.0);
}

unsigned long long getmonitortime(unsigned long long after1, unsigned long long after2,
                                  unsigned long long after3, unsigned long long previous1,
                                  unsigned long long previous2, unsigned long long previous3) {
    return (after1 - previous1) + (after2 - previous2) + (after3 - previous3);
}

unsigned long long getinterruptime(unsigned long long after1, unsigned long long after2,
                                   unsigned long long after3, unsigned long long previous1,
                                   unsigned long long previous2, unsigned long long previous3) {
    return getmonitortime(after1, after2, after3, previous1, previous2, previous3);
}

unsigned long long getalloprtime(unsigned long long after, unsigned long long previous) {
    return after - previous;
}

double getusagerate(unsigned long long a, unsigned long long b, unsigned long long total) {
    if (total == 0) {
        return 0.0;
    }
    // The signed cast makes a below b a negative busy time, so x goes above 100 and is capped;
    // busy above total makes x negative, which gives 0.0.
    const double busy = static_cast<double>(static_cast<long long>(a - b));
    const double x = (1.0 - busy / static_cast<double>(total)) * 100.0;
    return x < 0.0 ? 0.0 : roundPercent(x);
}

unsigned long long getProHostIOStopTime(unsigned long long after, unsigned long long previous) {
    // A reading lower than the previous one wraps to a huge tick count rather than a negative
    // time.
    return after == previous ? 0 : ticksToMicroseconds(after - previous);
}

unsigned long long getavetime(unsigned int count, unsigned long long after,
                              unsigned long long previous) {
    if (after == previous || count == 0) {
        return 0;
    }
    const unsigned long long total = after - previous;
    if (total <= kLargestScalableTicks) {
        // Example: 100,000 ticks over 3 commands give 3,000,000 / 3 / 1,000 = 1,000 µs; the large
        // path scales before dividing by count.
        return total * 30 / count / 1000;
    }
    return total / 1000 * 30 / count;
}

unsigned long long getmaxtime(unsigned long long value) {
    return ticksToMicroseconds(value);
}

double getoprrate(unsigned long long after, unsigned long long previous, unsigned int interval) {
    // Any other pair is computed, including after 0 with a nonzero previous, which wraps.
    if (after == 0 && previous == 0) {
        return 0.0;
    }
    const unsigned long long idleTicks = after - previous;
    // Any 32-bit interval times 10^9 still fits in 64 bits, so span cannot wrap.
    const unsigned long long span = static_cast<unsigned long long>(interval) * 1000000000ULL;
    // An idle time whose nanoseconds do not fit in 64 bits exceeds any
    // interval (a counter reset gives such a difference); an empty span has
    // no percentage.
    if (idleTicks > kLargestScalableTicks || span == 0) {
        return 0.0;
    }
    // Ticks are 30 ns, so idle is in the same nanoseconds as span.
    const unsigned long long idle = idleTicks * 30;
    if (span < idle) {
        return 0.0;
    }
    // Example: interval 2 gives span 2,000,000,000; 10,000,000 idle ticks are 300,000,000 ns, so
    // the result is 85.0.
    return roundPercent(static_cast<double>(span - idle) / static_cast<double>(span) * 100.0);
}

unsigned int getmaxtagcount(const int *tags) {
    unsigned int largest = 0;
    for (int i = 0; i < QV_PFM_TAGS; ++i) {
        // The unsigned cast makes a negative count larger than any positive one; tags must hold
        // QV_PFM_TAGS entries.
        const unsigned int tag = static_cast<unsigned int>(tags[i]);
        if (tag > largest) {
            largest = tag;
        }
    }
    return largest;
}

int blockToKbyte(unsigned int high, unsigned int low, unsigned int * /*unused*/,
                 unsigned int *whole, unsigned int *tenths) {
    // w is the 64-bit count shifted right by 21 and f is its low 21 bits over 2^21, so (w + f) x
    // 2^20 is blocks / 2. Example: 3 blocks give 1.5, so whole 1 and tenths 5.
    const unsigned long long w = (static_cast<unsigned long long>(high) << 11) | (low >> 21);
    const double f = static_cast<double>(low & 0x1FFFFF) / 2097152.0;
    const double kilobytes = (static_cast<double>(w) + f) * 1024.0 * 1024.0;
    double integral = 0.0;
    const double fraction = std::modf(kilobytes, &integral);
    // A whole part beyond 32 bits is shown as the largest, as QV_BlockToByte does.
    if (integral >= 4294967296.0) {
        *whole = 0xFFFFFFFFu;
        *tenths = 9;
        return 0;
    }
    *whole = static_cast<unsigned int>(integral);
    *tenths = static_cast<unsigned int>(fraction * 10.0);
    return 0;
}

unsigned int gettransrate_KB(unsigned int after, unsigned int previous, unsigned int interval) {
    if (interval == 0) {
        return 0;
    }
    const unsigned long long perSecond = getDifference(after, previous) / interval;
    // The quotient is divided by 512 again before the block conversion: a difference of 1,048,576
    // over 1 second becomes 2,048 blocks, then 1,024 KB.
    return wholeKilobytes(perSecond / 512);
}

unsigned int getrans_KB(unsigned int after, unsigned int previous) {
    return wholeKilobytes(getDifference(after, previous) / 512);
}

int checkCommandAllInfoValid(unsigned int after, unsigned int previous, unsigned int need) {
    // A need of 0 always gives 1.
    return (after & previous & need) == need ? 1 : 0;
}

unsigned int checkValidParam(unsigned int after, unsigned int previous) {
    struct Rule {
        unsigned int flag;
        unsigned int need;
    };
    static const Rule kRules[] = {{0x1, 0x3},   {0x2, 0x1},   {0x4, 0x2},
                                  {0x8, 0x5},   {0x10, 0xA},  {0x20, 0x30},
                                  {0x40, 0x10}, {0x80, 0x20}, {0x100, 0x40}};
    unsigned int flags = 0;
    // Rules are independent and may share need bits: when both words are 0x3, the flags come to
    // 0x1 | 0x2 | 0x4 = 0x7.
    for (const Rule &rule : kRules) {
        if (checkCommandAllInfoValid(after, previous, rule.need)) {
            flags |= rule.flag;
        }
    }
    return flags;
}

unsigned int checkValidParamStatis(unsigned int after, unsigned int previous) {
    // Valid bits above 0x40 are dropped even when both readings set them.
    return after & previous & 0x7Fu;
}
