// The snapshot gate and the argument checks of the pool, V-VOL and pair
// functions. Each returns 0 or a result code; none contacts the array except
// through QV_Initialize in the gate.
#ifndef BRELMOX_FEATURES_COPY_POOLCHECKS_H
#define BRELMOX_FEATURES_COPY_POOLCHECKS_H

#include "brelmox/snapshot.h"

class Unit;

// QV700: QV_Initialize(unit, -1) and nothing else. RE500 and older: 279.
// QV600 family: QV_Initialize(unit, -1); then 257 below "x6x4", and 257 on a
// QV600H whose current revision has '6' second and '4' fourth.
int checkSnapshotMicroVersion(Unit *unit);
// 258 unless pool_no is 0.
int checkPoolNoParam(int pool_no);
// 258 unless lun lies in 0 .. Unit::getMaxLU() - 1.
int checkLUNParam(Unit *unit, int lun);
// 258 for a count outside 1-64, then for the first of the listed LUs that
// lies outside 0 .. getMaxLU() - 1 or occurred earlier in the list.
int checkLUNParamList(Unit *unit, const PoolLuAddList *list);

#endif
