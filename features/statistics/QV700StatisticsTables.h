// The conversions of the QV700-family statistics categories: which accessor
// of the page 3E/61 object (ModeParam3E61QV700, ...QV700H, ...QV700S) fills
// which field of one controller's copy of a StatisticalInformation member.
// Each category is a table of (field, accessor) pairs walked by one loop; the
// page class of the unit's device type places the values, so one table serves
// every variant.
//
//   qv700stat::fillDual(page, info->dual[1]);
//
// Every accessor value is stored unchanged: 0 to 255, 0 to 65,535 or the
// 32-bit word, and -1 for a position beyond the received page. Loops over
// entries run to the count given, bounded by the record's array (4,096 LUs,
// 32 partitions, 30 drive units x 15 HDUs, 32 cache-memory slots, 4 FPC
// entries, 6 DMA entries, 4 host ports), so no count written to the page 33
// of an array reaches past the record. The fill functions only store; the
// converters clear their section first.
#ifndef BRELMOX_FEATURES_STATISTICS_QV700STATISTICSTABLES_H
#define BRELMOX_FEATURES_STATISTICS_QV700STATISTICSTABLES_H

#include "brelmox/statistics.h"

class ModeParam3E61;

namespace qv700stat {

// Entries of categories 08 (drive FPC) and 09 (drive DMA) by variant.
constexpr int kAdapterEntriesQV700 = 2;
constexpr int kAdapterEntriesQV700H = 4;
constexpr int kAdapterEntriesQV700S = 1;

// The record's capacities the counts of a unit are bounded by.
constexpr int kPartitions = 32;
constexpr int kSlots = 32;
constexpr int kSegments = 18;
constexpr int kFpcEntries = 4;
constexpr int kDmaEntries = 6;
constexpr int kPorts = 4;

void fillController(const ModeParam3E61 &page, StatisticalController &s);  // 00
// 01: LUs 0 to luCount - 1.
void fillCommands(const ModeParam3E61 &page, int luCount, StatisticalHostCommand &h,
                  StatisticalCommandStatus &s);
// 02: partitions 0 to partitions - 1; the four totals are not read.
void fillCache(const ModeParam3E61 &page, int partitions, StatisticalCache &s);
// 03: the two counts, then the tables of units x hdus drives.
void fillWriteAfter(const ModeParam3E61 &page, int units, int hdus, StatisticalWriteAfter &s);
void fillDriveRestoration(const ModeParam3E61 &page, StatisticalDriveRestoration &s);  // 04
// 05: the threshold, then slots 0 to slots - 1 with their 18 segments.
void fillCacheMemory(const ModeParam3E61 &page, int slots, StatisticalCacheMemory &s);
// 06: units x hdus drives.
void fillDrives(const ModeParam3E61 &page, int units, int hdus, StatisticalDrive &s);
void fillDriveFpc(const ModeParam3E61 &page, int entries, StatisticalDriveFpc &s);  // 08
void fillDriveDma(const ModeParam3E61 &page, int entries, StatisticalDriveDma &s);  // 09
void fillHostDma(const ModeParam3E61 &page, StatisticalHostDma &s);                 // 0A
// 0B; ectl: also ectl_err (QV700H).
void fillHontai(const ModeParam3E61 &page, bool ectl, StatisticalHontai &s);
void fillDual(const ModeParam3E61 &page, StatisticalDual &s);  // 0D
// 0E: the 69 counters of table `table` (0 Install, 1 Pson) of host port port.
void fillFibre(const ModeParam3E61 &page, int port, int table, StatisticalFibre_Info &s);
void fillUnit(const ModeParam3E61 &page, StatisticalUnit &s);  // 0F
// 40: the limit block, and one drive's limits.
void fillDriveErrorLimits(const ModeParam3E61 &page, StatisticalDriveError_LimitInfo &s);
void fillDriveError(const ModeParam3E61 &page, int unit, int hdu, StatisticalDriveError_Info &s);

// count bounded by a record's capacity (a negative count reads 0).
int bounded(int count, int capacity);

}  // namespace qv700stat

#endif
