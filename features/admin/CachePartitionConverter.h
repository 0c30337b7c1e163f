// Cache partitions of a QV700 array: the converter of the partitions (page
// 3E/63) into a CachePartition record and of their reserved settings back,
// the converter of every LU's partition (page 3E/64) into a LuCachePartition
// record and of the reserved (and pair) partitions back, and the checks that
// refuse a value a page field cannot hold before anything is sent.
//
// Loops run over the partitions below the unit's maximum partition count and
// the LUs below its LU count, each bounded by what the records and pages hold
// (32 partitions, 4,096 LUs).
#ifndef BRELMOX_FEATURES_ADMIN_CACHEPARTITIONCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_CACHEPARTITIONCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E63;
class ModeParam3E64;

class CachePartitionConverter : public StructConverter {
  public:
    // Always a CachePartitionConverterQV700 (the callers ensure the model),
    // holding the unit, the record and the unit's maximum partition count as
    // it is now; mode is kept for the caller (getMode) and changes nothing.
    // The caller deletes it. MemoryAllocationError when allocation fails.
    static CachePartitionConverter *create(Unit *unit, CachePartition *info, unsigned int mode = 0);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x63; }
    int getLUN(int) override { return 0; }

    unsigned int getMode() const { return mode; }
    // The partitions the loops cover: the unit's count, at most 32.
    int getPartitionCount() const;

  protected:
    CachePartitionConverter(Unit *u, CachePartition *record, int maxCount, unsigned int m)
        : owner(u), info(record), maxPartitions(maxCount), mode(m) {}

    Unit *owner;
    CachePartition *info;
    int maxPartitions;
    unsigned int mode;
};

class CachePartitionConverterQV700 : public CachePartitionConverter {
  public:
    CachePartitionConverterQV700(Unit *u, CachePartition *record, int maxCount, unsigned int m)
        : CachePartitionConverter(u, record, maxCount, m) {}

    // Clears the record; index words 0x3F (0x37 on a single-controller
    // array, whose free_capa_ctl1 stays 0); pt_count, the capacities and, for
    // each partition, its current and reserved entry (index words 0x1F;
    // pt_valid 1 when the size is above 0; the reserved entry has no minimum).
    int paramToStruct(ParamPG **pages) override;
    // For each partition: its reserved size, controller (low byte) and
    // segment size; an entry with pt_valid 0 is first set to zeros in the
    // caller's record. The first setter that fails ends it with its code.
    int structToParam(ParamPG **pages) override;
};

class LuCachePartitionConverter : public StructConverter {
  public:
    // Always a LuCachePartitionConverterQV700 holding the record and the
    // unit's LU count. The caller deletes it. MemoryAllocationError when
    // allocation fails.
    static LuCachePartitionConverter *create(Unit *unit, LuCachePartition *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x64; }
    int getLUN(int) override { return 0; }

    // The LUs the loops cover: the unit's LU count, at most 4,096.
    int getLuCount() const;

  protected:
    LuCachePartitionConverter(LuCachePartition *record, int luCount)
        : info(record), maxLU(luCount) {}

    LuCachePartition *info;
    int maxLU;
};

class LuCachePartitionConverterQV700 : public LuCachePartitionConverter {
  public:
    LuCachePartitionConverterQV700(LuCachePartition *record, int luCount)
        : LuCachePartitionConverter(record, luCount) {}

    // Index words 0x0F / 0x03; the current and reserved partition of each LU
    // (255 read as -1); with the partition-place change function also the
    // now and pair partitions (valid_index 0x0F). Nothing else of the record
    // changes.
    int paramToStruct(ParamPG **pages) override;
    // The reserved partition of each LU whose entry is not -1 (a -1 keeps
    // the array's byte); with the partition-place change function the pair
    // partition of every LU (-1 sent as 255). The first setter that fails
    // ends it with its code.
    int structToParam(ParamPG **pages) override;
};

// 258 (API log) when a partition below the unit's count (at most 32) with
// pt_valid set has a reserved controller outside 0-255, which its page byte
// cannot hold; else 0.
int checkCachePartitionParam(Unit *unit, CachePartition *info);
// 258 (API log) when an LU below the unit's LU count (at most 4,096) has a
// reserved partition, or with the partition-place change function a pair
// partition, outside -1..255; else 0.
int checkLuCachePartitionParam(Unit *unit, LuCachePartition *info);

#endif
