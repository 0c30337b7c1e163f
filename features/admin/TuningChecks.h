// The value checks of the online tuning write and the revision limits the
// tuning functions share. Each check returns 0 or 258 and names the refused
// value in the API log (checkDefaultLUN writes nothing).
#ifndef BRELMOX_FEATURES_ADMIN_TUNINGCHECKS_H
#define BRELMOX_FEATURES_ADMIN_TUNINGCHECKS_H

#include "brelmox/admin.h"

class Unit;

// The QV600 family has the tuning pages from this revision on (257 below).
extern const char kTuningRevision[];  // "0652"
// From this revision on the QV600 family has the multi-stream prefetch
// values, default mode 5 and the reserved read-buffer mode.
extern const char kMultiStreamRevision[];  // "x6x7/A"

// True when the revision text is at or above kMultiStreamRevision.
bool hasMultiStream(const char *revision);

// The low byte of value is one of the first count entries of 0, 1.
int checkSetMode(int value, int count);
// The low byte of value is one of the first count entries of 0, 1, 2, 3, 5.
int checkDefault(int value, int count);
// def_lun, taken as unsigned, is below the unit's LU count.
int checkDefaultLUN(Unit *unit, OnlineTuningParam *info);
// pre_count 1-10, pre_size 64-10240 (both unsigned), next_pre_mode 0-255.
int checkMultiParam(Unit *unit, OnlineTuningParam *info);
// With cache trace (revCheck_CacheTrace): both trace modes 0 or 1.
int checkControlMode(Unit *unit, OnlineTuningParam *info);
// The checks of a write, by model: the QV600 family (model type 3) by its
// revision, every other model as a QV700.
int checkOnlineTuningParam(Unit *unit, OnlineTuningParam *info);

#endif
