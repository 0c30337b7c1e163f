// Time and status of performance snapshots as the reports use them.
//
//   long long interval = getPerformanceTime(&after->mtime) - getPerformanceTime(&pre->mtime);
#ifndef BRELMOX_FEATURES_PERFORMANCE_PERFORMANCETIME_H
#define BRELMOX_FEATURES_PERFORMANCE_PERFORMANCETIME_H

#include "brelmox/performance.h"

// Calendar seconds of a snapshot stamp (local time, tm_isdst as stamped), in
// 64 bits: leap years count their 366 days and stamps past 2036 stay in
// order. Only the stamp's year, month, day, hour, minute and second count
// (mktime on a copy normalises them). -1 when the C library cannot place the
// stamp. The difference of two stamps is the interval between them.
long long getPerformanceTime(const QVTime *t);

// The code of a failed read (err_code when valid has QV_PFM_READ_FAILED), else 0.
int getPerformanceAllErrorStatus(const PerformanceAll *rec);

#endif  // BRELMOX_FEATURES_PERFORMANCE_PERFORMANCETIME_H
