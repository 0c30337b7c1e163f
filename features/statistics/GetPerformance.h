// One reading of the statistical command counters of both controllers, as
// the performance functions take it.
#ifndef BRELMOX_FEATURES_STATISTICS_GETPERFORMANCE_H
#define BRELMOX_FEATURES_STATISTICS_GETPERFORMANCE_H

#include <ctime>

#include "brelmox/performance.h"

class Unit;

// The record form of a broken-down local time.
QVTime toQVTime(const struct tm &t);
// The local time now, from the library's wall clock (core/foundation/Clock.h).
QVTime localTimeNow();

// On a started unit: controller 0 into ctl0, then (unless that failed)
// controller 1 into ctl1; a null record is skipped. On a single-controller
// array ctl1 is zeroed instead and nothing is read. Every record read
// successfully gets mtime, the local time taken once at the start. The first
// failure is the result. By model: QV700 StatisticalCommandConverterEx and
// a mode sense; RE500 the record cleared, variant 01, then in 128-LU mode
// variant 80; any other StatisticalCommandConverter; the diagnostics with
// Unit::diagnostic_retry. The request value is 0.
int getPerformance(Unit *unit, StatisticalCommand *ctl0, StatisticalCommand *ctl1);

// Controller ctl's counters into rec with the reader of the model above; rec
// is neither cleared first nor stamped. 0 for a null rec; controller 1 of a
// single-controller unit zeroes rec and gives 259.
int getPerformanceCTL(Unit *unit, int ctl, StatisticalCommand *rec);

#endif
