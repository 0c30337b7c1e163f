// Page 3E subpage 63, the cache partitions (group 2, read and written): up to
// 32 partitions with their current size, minimum size, owning controller and
// segment size, the same settings reserved for the next change, the user
// cache capacity and the free capacity of each controller. Writers change the
// reserved fields only. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3E63_H
#define BRELMOX_PAGES_MODEPARAM3E63_H

#include "core/param/LayoutPage.h"

// clang-format off
#define MODEPARAM3E63_FIELDS(X)                                                                  \
    X(userCapacity) X(freeCapaCTL0) X(freeCapaCTL1) X(currentPartition) X(reservePartition)      \
    X(currentCTL) X(reserveCTL) X(partitionMin) X(currentSegSize) X(reserveSegSize)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E63Field, MODEPARAM3E63_FIELDS);
using ModeParam3E63Layout = PageLayout<ModeParam3E63Field>;

class ModeParam3E63 : public LayoutPage<ModeParam2, ModeParam3E63Layout> {
  public:
    static constexpr int kPartitions = 32;

    // Every unit: ModeParam3E63QV700 (no model test), null_check, initialize.
    static ModeParam3E63 *createModeParam3E63(Bytes *data, const char *revision);

    int getUserCapacity() const { return num(F::userCapacity); }
    int getFreeCapaCTL0() const { return num(F::freeCapaCTL0); }
    int getFreeCapaCTL1() const { return num(F::freeCapaCTL1); }
    // Partition p (0-31); a size of 0 means the partition does not exist. The
    // setters take the value first and the partition second.
    int getCurrentPartition(int p) const { return num(F::currentPartition, p); }
    int getReservePartition(int p) const { return num(F::reservePartition, p); }
    int setReservePartition(int size, int p) { return setNum(F::reservePartition, size, p); }
    int getCurrentCTL(int p) const { return num(F::currentCTL, p); }
    int getReserveCTL(int p) const { return num(F::reserveCTL, p); }
    int setReserveCTL(int ctl, int p) { return setNum(F::reserveCTL, ctl, p); }
    int getPartitionMin(int p) const { return num(F::partitionMin, p); }
    int getCurrentSegSize(int p) const { return num(F::currentSegSize, p); }
    int getReserveSegSize(int p) const { return num(F::reserveSegSize, p); }
    int setReserveSegSize(int size, int p) { return setNum(F::reserveSegSize, size, p); }
    // 4p: the offset of partition p within each 4-byte array.
    static int getIndex(int p);

  protected:
    ModeParam3E63(Bytes *data, const char *revision, const ModeParam3E63Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E63QV700 : public ModeParam3E63 {
  public:
    ModeParam3E63QV700(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3E63QV700 *createModeParam3E63QV700(Bytes *data, const char *revision);
};

#endif
