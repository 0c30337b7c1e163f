// Page 3E subpage 64, the cache partition of each of 4,096 logical units
// (group 2, read and written): four arrays of one byte per LU, the current,
// reserved, in-effect and copy-pair partition. A byte 0xFF means no partition
// and reads 255 (the readers turn it into -1). No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3E64_H
#define BRELMOX_PAGES_MODEPARAM3E64_H

#include "core/param/LayoutPage.h"

// clang-format off
#define MODEPARAM3E64_FIELDS(X)                                                                  \
    X(currentPartition) X(reservePartition) X(nowPartition) X(pairPartition)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E64Field, MODEPARAM3E64_FIELDS);
using ModeParam3E64Layout = PageLayout<ModeParam3E64Field>;

class ModeParam3E64 : public LayoutPage<ModeParam2, ModeParam3E64Layout> {
  public:
    static constexpr int kLUs = 4096;

    // Every unit: ModeParam3E64QV700 (no model test), null_check, initialize.
    static ModeParam3E64 *createModeParam3E64(Bytes *data, const char *revision);

    // LU n (0-4,095). The setters take the partition first and the LU second
    // and store its low byte, so -1 is stored as 0xFF.
    int getCurrentPartition(int n) const { return num(F::currentPartition, n); }
    int getReservePartition(int n) const { return num(F::reservePartition, n); }
    int setReservePartition(int partition, int n) {
        return setNum(F::reservePartition, partition, n);
    }
    int getNowPartition(int n) const { return num(F::nowPartition, n); }
    int getPairPartition(int n) const { return num(F::pairPartition, n); }
    int setPairPartition(int partition, int n) { return setNum(F::pairPartition, partition, n); }
    // Body offsets of the current and the reserved array.
    static int getCurrentIndex() { return 16; }
    static int getReserveIndex() { return 16 + kLUs; }

  protected:
    ModeParam3E64(Bytes *data, const char *revision, const ModeParam3E64Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E64QV700 : public ModeParam3E64 {
  public:
    ModeParam3E64QV700(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3E64QV700 *createModeParam3E64QV700(Bytes *data, const char *revision);
};

#endif
