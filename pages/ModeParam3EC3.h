// Page 3E subpage C3: asynchronous consistency-group state, QV700 (read
// only). Two 32-byte records per group, one per controller, from body offset
// 16, for groups 0-127: valid flag, remaining difference, lapsed time, rate
// status and transfer rate, prediction status and time. Times are binary,
// not BCD.
#ifndef BRELMOX_PAGES_MODEPARAM3EC3_H
#define BRELMOX_PAGES_MODEPARAM3EC3_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EC3_FIELDS(X)                                                                  \
    X(ctgValid)                                                                                  \
    X(remainsDifference) X(lapsedTimeHour) X(lapsedTimeMinute) X(lapsedTimeSecond) X(rateStatus) \
        X(transferRate) X(predictionStatus) X(predictionTimeHour) X(predictionTimeMinute)        \
            X(predictionTimeSecond)
BRELMOX_PAGE_FIELDS(ModeParam3EC3Field, MODEPARAM3EC3_FIELDS);
using ModeParam3EC3Layout = PageLayout<ModeParam3EC3Field>;

class ModeParam3EC3 : public LayoutPage<ModeParam2, ModeParam3EC3Layout> {
  public:
    // The unit's model type 4: QV700 (every device type); any other (no unit
    // included): MemoryAllocationError.
    static ModeParam3EC3 *createModeParam3EC3(Bytes *data, const char *revision, Unit *unit);

    // Group g on controller c.
    int getCTGValid(int g, int c) const { return num(F::ctgValid, g, c); }
    int getRemainsDifference(int g, int c) const { return num(F::remainsDifference, g, c); }
    int getLapsedTimeHour(int g, int c) const { return num(F::lapsedTimeHour, g, c); }
    int getLapsedTimeMinute(int g, int c) const { return num(F::lapsedTimeMinute, g, c); }
    int getLapsedTimeSecond(int g, int c) const { return num(F::lapsedTimeSecond, g, c); }
    // 1: the transfer rate is valid.
    int getRateStatus(int g, int c) const { return num(F::rateStatus, g, c); }
    int getTransferRate(int g, int c) const { return num(F::transferRate, g, c); }
    // 1 or 4: the prediction time is valid.
    int getPredictionStatus(int g, int c) const { return num(F::predictionStatus, g, c); }
    int getPredictionTimeHour(int g, int c) const { return num(F::predictionTimeHour, g, c); }
    int getPredictionTimeMinute(int g, int c) const { return num(F::predictionTimeMinute, g, c); }
    int getPredictionTimeSecond(int g, int c) const { return num(F::predictionTimeSecond, g, c); }

  protected:
    ModeParam3EC3(Bytes *data, const char *revision, const ModeParam3EC3Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EC3QV700 : public ModeParam3EC3 {
  public:
    ModeParam3EC3QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EC3QV700 *createModeParam3EC3QV700(Bytes *data, const char *revision);
};

#endif
