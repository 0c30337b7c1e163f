// The drive grid: how a drive (drive unit, HDU) maps to an entry of the
// 450-entry drive arrays, the model's drive limits, and ValidDriveCheck, the
// one drive-address check of the library (drive status and information, drive
// mode, RAID-group creation, SP settings).
//
// On QV600 and QV700 drive (u, h) is entry u x 15 + h of every drive array;
// an address that would fall outside 30 units of 15 HDUs has no entry, so the
// limits an array reports are never taken beyond that grid.
#ifndef BRELMOX_FEATURES_COMMON_DRIVEGRID_H
#define BRELMOX_FEATURES_COMMON_DRIVEGRID_H

#include "brelmox/api.h"

class Unit;

namespace drivegrid {

constexpr int kUnits = 30;
constexpr int kHDUs = 15;
constexpr int kSlots = kUnits * kHDUs;  // 450
// QV600 units other than AT have no HDU 14 in unit 0.
constexpr int kNoSlotHDU = 14;

// Entry u x 15 + h, or -1 when (u, h) lies outside the grid.
int slotOf(int unit, int hdu);

// The drive limits of a QV600 or QV700 unit: units (QV600H 30, QV600AT 14,
// other QV600 15; QV700 as the array reports, at most 30) and HDUs per unit
// (15; QV700 as reported, at most 15). false for any other model (0 and 0).
bool limitsOf(const Unit &unit, int *units, int *hdus);

// True on a QV600 other than AT (QV600H included): unit 0 has no HDU 14.
bool lacksUnit0HDU14(const Unit &unit);

}  // namespace drivegrid

// 0 when drive (unitNo, hdu) exists on the unit's model, else 258 with one
// API-log line naming the first failing check: QV600 other than AT refuses
// unit 0, HDU 14; then the unit number, then the HDU number against the
// model's limits. Models before QV600 are not checked (0).
extern "C" QV_API int ValidDriveCheck(Unit *unit, int unitNo, int hdu);

#endif
