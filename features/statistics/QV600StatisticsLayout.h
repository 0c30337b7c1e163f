// The reply layouts of the QV600-family statistics categories (page F7, one
// category per request): where each counter of one controller's record copy
// lies in the (joined) reply, and how the QV600, QV600H and QV600AT forms
// differ.
//
// Offsets count from byte 0 of the reply (the page code); bytes 0-15 are a
// header that nothing reads. Drive tables hold the 15 HDU rows one after the
// other, each row a cell per drive unit. Every store leaves a field that the
// reply does not cover as it was (statreply).
#ifndef BRELMOX_FEATURES_STATISTICS_QV600STATISTICSLAYOUT_H
#define BRELMOX_FEATURES_STATISTICS_QV600STATISTICSLAYOUT_H

#include "brelmox/statistics.h"
#include "core/foundation/Bytes.h"

namespace qv600stat {

// The sizes that differ per variant: drive units read (U) and the entries of
// the cache memory, drive FPCs, drive DMA paths and host ports (E).
struct Variant {
    int units;    // 15 QV600, 30 QV600H, 14 QV600AT
    int entries;  // 2 QV600 and QV600AT, 4 QV600H
};
extern const Variant kQV600;
extern const Variant kQV600H;
extern const Variant kQV600AT;

// Category 03, write-after: the place of each table per variant.
struct WriteAfterLayout {
    int units;
    int raid0StripeCnt;
    int raid0StripeJob;  // cell [u][h] at + 4u + jobRow h
    int raid5StripeCnt;
    int raid5StripeJob;
    int stripeJobRmw;
    int stripeJobPartial;
    int jobRow;
    int pdev;  // cell [u][h] at + 32u + pdevRow h
    int pdevRow;
};
extern const WriteAfterLayout kWriteAfterQV600;
extern const WriteAfterLayout kWriteAfterQV600H;
extern const WriteAfterLayout kWriteAfterQV600AT;

void storeController(const Bytes &reply, StatisticalController &s);  // 00
// 01: LU n < luCount (at most the record's 4,096) from its 96-byte entry.
void storeCommands(const Bytes &reply, int luCount, StatisticalHostCommand &h,
                   StatisticalCommandStatus &s);
void storeCache(const Bytes &reply, StatisticalCache &s);  // 02
void storeWriteAfter(const Bytes &reply, const WriteAfterLayout &l, StatisticalWriteAfter &s);
void storeDriveRestoration(const Bytes &reply, StatisticalDriveRestoration &s);  // 04
void storeCacheMemory(const Bytes &reply, const Variant &v, StatisticalCacheMemory &s);
void storeDrives(const Bytes &reply, const Variant &v, StatisticalDrive &s);       // 06
void storeDriveFpc(const Bytes &reply, const Variant &v, StatisticalDriveFpc &s);  // 08
void storeDriveDma(const Bytes &reply, const Variant &v, StatisticalDriveDma &s);  // 09
void storeHostDma(const Bytes &reply, StatisticalHostDma &s);                      // 0A
// 0B; ectl: the QV600H and QV600AT forms, which also carry ectl_err.
void storeHontai(const Bytes &reply, bool ectl, StatisticalHontai &s);
void storeDual(const Bytes &reply, StatisticalDual &s);                                 // 0D
void storeFibre(const Bytes &reply, const Variant &v, StatisticalFibre &s);             // 0E
void storeUnit(const Bytes &reply, StatisticalUnit &s);                                 // 0F
void storeDriveErrors(const Bytes &reply, const Variant &v, StatisticalDriveError &s);  // 40

}  // namespace qv600stat

#endif
