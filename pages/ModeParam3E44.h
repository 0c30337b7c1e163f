// Page 3E subpage 44: processor times, back-end, drive and drive-operation
// counters, and on QV700 the cache-bus times. Both classes share the layout:
//
//   valid                       14, 16-bit
//   processor time k (0-6)      entry 16 + 32k: high word at +16, low word at +20
//   host I/O stop time (QV600)  240 (high), 244 (low)
//   back end (a 0-3, b 0-1)     272 + 64a + 32b: read, write, on-verify counts,
//                               read and write sizes at +0 .. +16
//   drive (u 0-29, h 0-14)      528 + 480u + 32h: the same five counters
//   drive operation (u, h)      14,928 + 1,200u + 80h: not-operating time high
//                               +0, low +4, one tag count byte per tag t (0-59)
//                               at +16 + t, unload time +76
//   cache bus (QV700)           50,944: seven 32-bit times
//
// Which processor time a call reads is the caller's choice of k; the seven
// accessor pairs all read entry k. No accessor checks its indexes.
#ifndef BRELMOX_PAGES_MODEPARAM3E44_H
#define BRELMOX_PAGES_MODEPARAM3E44_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E44_FIELDS(X)                                                              \
    X(valid) X(processorTimeH) X(processorTimeL) X(hostIOStopTimeH) X(hostIOStopTimeL)      \
    X(backendReadCount) X(backendWriteCount) X(backendOnveriCount) X(backendReadSize)       \
    X(backendWriteSize) X(driveReadCount) X(driveWriteCount) X(driveOnveriCount)           \
    X(driveReadSize) X(driveWriteSize) X(notOprTimeH) X(notOprTimeL) X(tagCount)           \
    X(driveUnloadTime) X(cacheBusTotalMonitorTime) X(cacheBusTotalUsedTime)                \
    X(cacheBusHostUsedTime) X(cacheBusDriveUsedTime) X(cacheBusDRRUsedTime)                \
    X(cacheBusCPUUsedTime) X(cacheBusDUALUsedTime)
BRELMOX_PAGE_FIELDS(ModeParam3E44Field, MODEPARAM3E44_FIELDS);
using ModeParam3E44Layout = PageLayout<ModeParam3E44Field>;

class ModeParam3E44 : public LayoutPage<ModeParam2, ModeParam3E44Layout> {
  public:
    // A QV700 revision: ModeParam3E44QV700; any other: ModeParam3E44QV600.
    // null_check, then initialize.
    static ModeParam3E44 *createModeParam3E44(Bytes *data, const char *revision);

    // Mask of the collection kinds whose counters the page holds.
    int getValid() const { return num(F::valid); }

    // Processor time entry k, as the statistics readers name its kinds.
    int getAllOprTime_H(int k) const { return num(F::processorTimeH, k); }
    int getAllOprTime_L(int k) const { return num(F::processorTimeL, k); }
    int getSpecialJobTime_H(int k) const { return num(F::processorTimeH, k); }
    int getSpecialJobTime_L(int k) const { return num(F::processorTimeL, k); }
    int getJobIOTime_H(int k) const { return num(F::processorTimeH, k); }
    int getJobIOTime_L(int k) const { return num(F::processorTimeL, k); }
    int getIOSpecialTime_H(int k) const { return num(F::processorTimeH, k); }
    int getIOSpecialTime_L(int k) const { return num(F::processorTimeL, k); }
    int getHostInterrupTime_H(int k) const { return num(F::processorTimeH, k); }
    int getHostInterrupTime_L(int k) const { return num(F::processorTimeL, k); }
    int getDriveInterrupTime_H(int k) const { return num(F::processorTimeH, k); }
    int getDriveInterrupTime_L(int k) const { return num(F::processorTimeL, k); }
    int getDRRInterrupTime_H(int k) const { return num(F::processorTimeH, k); }
    int getDRRInterrupTime_L(int k) const { return num(F::processorTimeL, k); }

    // QV600 only (-1 on QV700).
    int getHostIOStopTime_H() const { return num(F::hostIOStopTimeH); }
    int getHostIOStopTime_L() const { return num(F::hostIOStopTimeL); }

    int getBackendReadCount(int a, int b) const { return num(F::backendReadCount, a, b); }
    int getBackendWriteCount(int a, int b) const { return num(F::backendWriteCount, a, b); }
    int getBackendOnveriCount(int a, int b) const { return num(F::backendOnveriCount, a, b); }
    int getBackendReadSize(int a, int b) const { return num(F::backendReadSize, a, b); }
    int getBackendWriteSize(int a, int b) const { return num(F::backendWriteSize, a, b); }

    int getDriveReadCount(int u, int h) const { return num(F::driveReadCount, u, h); }
    int getDriveWriteCount(int u, int h) const { return num(F::driveWriteCount, u, h); }
    int getDriveOnveriCount(int u, int h) const { return num(F::driveOnveriCount, u, h); }
    int getDriveReadSize(int u, int h) const { return num(F::driveReadSize, u, h); }
    int getDriveWriteSize(int u, int h) const { return num(F::driveWriteSize, u, h); }

    int getNotOprTime_H(int u, int h) const { return num(F::notOprTimeH, u, h); }
    int getNotOprTime_L(int u, int h) const { return num(F::notOprTimeL, u, h); }
    // Tag count t (one byte) of drive (u, h).
    int getTagCount(int u, int h, int t) const;
    int getDriveUnloadTime(int u, int h) const { return num(F::driveUnloadTime, u, h); }

    // QV700 only (-1 on QV600).
    int getCacheBusTotalMonitorTime() const { return num(F::cacheBusTotalMonitorTime); }
    int getCacheBusTotalUsedTime() const { return num(F::cacheBusTotalUsedTime); }
    int getCacheBusHostUsedTime() const { return num(F::cacheBusHostUsedTime); }
    int getCacheBusDriveUsedTime() const { return num(F::cacheBusDriveUsedTime); }
    int getCacheBusDRRUsedTime() const { return num(F::cacheBusDRRUsedTime); }
    int getCacheBusCPUUsedTime() const { return num(F::cacheBusCPUUsedTime); }
    int getCacheBusDUALUsedTime() const { return num(F::cacheBusDUALUsedTime); }

    // Body offsets of the entries (-1 where the class has no such section).
    int getProcessorIndex(int k) const;
    int getBackendIndex(int a, int b) const;
    int getDriveIndex(int u, int h) const;
    int getDriveOprIndex(int u, int h) const;
    int getCacheBusIndex() const;

  protected:
    ModeParam3E44(Bytes *data, const char *revision, const ModeParam3E44Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E44QV600 : public ModeParam3E44 {
  public:
    ModeParam3E44QV600(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs (null on allocation failure).
    static ModeParam3E44QV600 *createModeParam3E44QV600(Bytes *data, const char *revision);
};

class ModeParam3E44QV700 : public ModeParam3E44 {
  public:
    ModeParam3E44QV700(Bytes *data, const char *revision);
    static ModeParam3E44QV700 *createModeParam3E44QV700(Bytes *data, const char *revision);
};

#endif
