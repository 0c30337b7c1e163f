// LU reallocation, invalidation and restore (QV600): one request written into
// page 3E/36 as read from the array; the array does the work and nothing is
// read back.
#ifndef BRELMOX_FEATURES_VOLUMES_LOGICALUNITREALLOCCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_LOGICALUNITREALLOCCONVERTER_H

#include "brelmox/maintenance.h"
#include "features/volumes/VendorSubpageConverter.h"

class Unit;

class LogicalUnitReallocConverter : public VendorSubpageConverter {
  public:
    static constexpr int kRealloc = 1;
    static constexpr int kInvalid = 2;
    static constexpr int kRestore = 3;

    // New LogicalUnitReallocConverterQV600 objects (MemoryAllocationError when
    // allocation fails); the caller deletes them. A reallocation carries the
    // caller's record, the others the LU number.
    static LogicalUnitReallocConverter *createRealloc(Unit *unit, LUReallocInfo *info);
    static LogicalUnitReallocConverter *createInvalid(Unit *unit, int lun);
    static LogicalUnitReallocConverter *createRestore(Unit *unit, int lun);

    int getExtCode(int) override { return 0x36; }

    int getOperation() const { return operation; }

  protected:
    LogicalUnitReallocConverter(int operation, int lun, LUReallocInfo *info)
        : operation(operation), lun(lun), info(info) {}

    int operation;
    int lun;  // -1 for a reallocation (the record names the LU)
    LUReallocInfo *info;
};

class LogicalUnitReallocConverterQV600 : public LogicalUnitReallocConverter {
  public:
    static LogicalUnitReallocConverterQV600 *create(Unit *unit, int operation, int lun,
                                                    LUReallocInfo *info);

    // The page is never read into a record: -1.
    int paramToStruct(ParamPG **) override { return -1; }
    // The request of the operation: mode (1 reallocate, 0 invalidate, 2
    // restore) and LU number, and for a reallocation the capacity and the new
    // LU number. The first setter that fails ends it; 0xFFFE for an unknown
    // operation.
    int structToParam(ParamPG **pages) override;

  protected:
    LogicalUnitReallocConverterQV600(int operation, int lun, LUReallocInfo *info)
        : LogicalUnitReallocConverter(operation, lun, info) {}
};

#endif
