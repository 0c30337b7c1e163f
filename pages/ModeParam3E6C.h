// Page 3E subpage 6C, the prefetch tuning of a QV700 array (group 2, read and
// written): the array-wide multi-stream read and write settings, sequential
// count, next prefetch mode, prefetch standard and setting range, a
// write-only default-mode switch, and per LU n a 16-byte record at 52 + 16n
// with the base and fixed prefetch sizes and the LU's own multi-stream,
// next-prefetch-mode and prefetch-standard settings. No checksum.
//
// The three classes differ only by their number of LU records: 2,048
// (ModeParam3E6CQV700), 4,096 (ModeParam3E6CQV700H) and 512
// (ModeParam3E6CQV700S).
#ifndef BRELMOX_PAGES_MODEPARAM3E6C_H
#define BRELMOX_PAGES_MODEPARAM3E6C_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3E6C_FIELDS(X)                                                                  \
    X(defaultMode) X(multiStreamRead) X(multiStreamWrite) X(preCount) X(nextPreMode)             \
    X(preStandard) X(settingRange) X(basePreSize) X(fixPreSize) X(multiStreamReadLu)             \
    X(multiStreamWriteLu) X(nextPreModeLu) X(preStandardLu)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E6CField, MODEPARAM3E6C_FIELDS);
using ModeParam3E6CLayout = PageLayout<ModeParam3E6CField>;

class ModeParam3E6C : public LayoutPage<ModeParam2, ModeParam3E6CLayout> {
  public:
    // Model type 4 (the unit's): device type 0 ModeParam3E6CQV700, 1
    // ModeParam3E6CQV700H, 2 or 4 ModeParam3E6CQV700S; any other device or
    // model type (or no unit): MemoryAllocationError, the data left with the
    // caller.
    static ModeParam3E6C *createModeParam3E6C(Bytes *data, const char *revision, Unit *unit);

    // Write-only: the low four bits of byte 8 (the upper four kept). Mode 1
    // selects the default tuning.
    int setDefaultMode(int v) { return setNum(F::defaultMode, v); }
    int getMultiStreamRead() const { return num(F::multiStreamRead); }
    int setMultiStreamRead(int v) { return setNum(F::multiStreamRead, v); }
    int getMultiStreamWrite() const { return num(F::multiStreamWrite); }
    int setMultiStreamWrite(int v) { return setNum(F::multiStreamWrite, v); }
    int getPreCount() const { return num(F::preCount); }
    int setPreCount(int v) { return setNum(F::preCount, v); }
    int getNextPreMode() const { return num(F::nextPreMode); }
    int setNextPreMode(int v) { return setNum(F::nextPreMode, v); }
    int getPreStandard() const { return num(F::preStandard); }
    int setPreStandard(int v) { return setNum(F::preStandard, v); }
    int getSettingRange() const { return num(F::settingRange); }
    int setSettingRange(int v) { return setNum(F::settingRange, v); }

    // LU n; the setters take the LU first and store the low 16 or 8 bits.
    int getBasePreSize(int n) const { return num(F::basePreSize, n); }
    int setBasePreSize(int n, int v) { return setNum(F::basePreSize, v, n); }
    int getFixPreSize(int n) const { return num(F::fixPreSize, n); }
    int setFixPreSize(int n, int v) { return setNum(F::fixPreSize, v, n); }
    int getMultiStreamRead_lu(int n) const { return num(F::multiStreamReadLu, n); }
    int setMultiStreamRead_lu(int n, int v) { return setNum(F::multiStreamReadLu, v, n); }
    int getMultiStreamWrite_lu(int n) const { return num(F::multiStreamWriteLu, n); }
    int setMultiStreamWrite_lu(int n, int v) { return setNum(F::multiStreamWriteLu, v, n); }
    int getNextPreMode_lu(int n) const { return num(F::nextPreModeLu, n); }
    int setNextPreMode_lu(int n, int v) { return setNum(F::nextPreModeLu, v, n); }
    int getPreStandard_lu(int n) const { return num(F::preStandardLu, n); }
    int setPreStandard_lu(int n, int v) { return setNum(F::preStandardLu, v, n); }
    // 16n: the offset of LU n's record less 52.
    static int getIndex(int n);

  protected:
    ModeParam3E6C(Bytes *data, const char *revision, const ModeParam3E6CLayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E6CQV700 : public ModeParam3E6C {
  public:
    ModeParam3E6CQV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E6CQV700 *createModeParam3E6CQV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E6CQV700(Bytes *data, const char *revision, const ModeParam3E6CLayout &l)
        : ModeParam3E6C(data, revision, l) {}
};

class ModeParam3E6CQV700H : public ModeParam3E6CQV700 {
  public:
    ModeParam3E6CQV700H(Bytes *data, const char *revision);
    static ModeParam3E6CQV700H *createModeParam3E6CQV700H(Bytes *data, const char *revision);
};

class ModeParam3E6CQV700S : public ModeParam3E6CQV700 {
  public:
    ModeParam3E6CQV700S(Bytes *data, const char *revision);
    static ModeParam3E6CQV700S *createModeParam3E6CQV700S(Bytes *data, const char *revision);
};

#endif
