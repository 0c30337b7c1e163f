// The per-model engine behind the LU functions: it looks LUs up, defines,
// grows, re-stages, re-owns and removes them through single pages of one LU
// (page 31 and 37 per LU, page 3A, the LU table 3E/16), and runs FORMAT UNIT
// and VERIFY on one LU. Unlike the converters it talks to the array directly
// through the unit's transfer driver; the LU list itself is read through the
// list converters.
//
// Results: 0; 258 for an LU number outside the unit's LUs; 769 for an LU that
// is not defined (or no LU at all); 0xFFFE for an operation the model does
// not offer; the transfer driver's codes unchanged. Every page read here is
// deleted before the operation returns, except the page 31 that
// getModeParam31 hands to its caller. The 4,096-record work lists live on the
// heap; exhausted memory throws.
#ifndef BRELMOX_FEATURES_VOLUMES_LOGICALUNITOPERATION_H
#define BRELMOX_FEATURES_VOLUMES_LOGICALUNITOPERATION_H

#include <vector>

#include "brelmox/volumes.h"
#include "core/unit/Unit.h"

class ModeParam;
class ModeParam31;
class SVPUtil;

class LogicalUnitOperation {
  public:
    // Generation 2: LogicalUnitOperationRE500 (RE500Ex in 128-LU mode); 3:
    // QV600; 4: QV700; any other: this class. Initialised for the unit; the
    // caller deletes it. MemoryAllocationError when it cannot be allocated.
    static LogicalUnitOperation *createLogicalUnitOperation(Unit *unit);

    LogicalUnitOperation() = default;
    virtual ~LogicalUnitOperation() = default;
    LogicalUnitOperation(const LogicalUnitOperation &) = delete;
    LogicalUnitOperation &operator=(const LogicalUnitOperation &) = delete;

    // Takes the unit's initiator ID, current revision, LU count and transfer
    // driver. 0 (258 for a null unit).
    int initialize(Unit *unit);

    // Writes page 37 of the LU with the data condition.
    virtual int setPG37(int lu, int condition);
    // Page 37, then page 31 of the LU: the page 31 (the caller deletes it),
    // out filled from both pages; none with *rc 258 (LU number), 769
    // (undefined: out zero but luNumber and status 1) or a transfer code.
    virtual ModeParam31 *getModeParam31(int lu, LogicalUnit *out, int *rc);
    // The LUs before the first undefined one, by their page 37 (*rc set).
    virtual int getLUCount(int *rc);
    // The leading entries of the list that are defined, at most the LU count.
    virtual int getLUCount(const LogicalUnit *list);
    // 0 when lu is the next free number, else 258 (or the count's error).
    virtual int luNumberCheck(int lu);
    // The highest defined LU: count - 1; 769 when there is none.
    virtual int getLastLuNumber(int *out);
    // The LU's data condition (1 when it cannot be read).
    virtual int getLUCondition(int lu, int *out);
    virtual int getLogicalUnit(int lu, LogicalUnit *out);
    // LU 0, 1, ... into list[i] until the first undefined one (which ends the
    // walk with 0); *count (may be null) the number walked.
    virtual int getLogicalUnits(LogicalUnit *list, int *count);
    // Defines the LU rec->luNumber (following: the QV700 LU after it).
    virtual int addLogicalUnit(LogicalUnit *rec, unsigned int following);
    virtual int luExtension(int lu, unsigned long capacity);
    virtual int luStaging(int lu, int staging);
    // Hands the LU to the other controller.
    virtual int luControllerChange(int lu);
    // Removes the highest defined LU.
    virtual int removeLU();
    // Removes every LU (page 3A).
    virtual int removeLUAll();
    // Removes one LU (QV700 only: 0xFFFE here).
    virtual int deleteLU(int lu);

    // FORMAT UNIT of the LU with the flag byte (0 waits for the end).
    int formatLU(int lu, int flag);
    // VERIFY of count blocks (at most 65,535) from start with the flag. A
    // CHECK CONDITION sets check_condition, copies the sense data (at most 64
    // bytes, the rest zero) and, when sense byte 0 bit 7 is set, info_valid
    // and info (bytes 3-6). The command's result.
    int verifyLU(int lu, unsigned long start, unsigned long count, int flag, SSBInfo *info);

    int getLuCount() const { return luCount; }

  protected:
    bool inRange(int lu) const { return lu >= 0 && lu < luCount; }
    // A zeroed work list of QV_LU_MAX records.
    static std::vector<LogicalUnit> workList();
    // Writes a page of the LU (LUN lu) as it stands.
    int select(ModeParam *page, int lu);
    // The LU count of the model's list (*rc set).
    int listedCount(int *rc);
    // Defines rec->luNumber: its number checked, its page 31 read, filled by
    // fill(page) and written.
    template <class Fill>
    int definePage31(const LogicalUnit *rec, Fill fill);
    // Page 31 of a defined LU, changed by edit(page, record) and written.
    template <class Edit>
    int editPage31(int lu, Edit edit);

    int initID = 0;
    char micro[Unit::kMicroLen + 1] = {};
    int luCount = 0;
    SVPUtil *svp = nullptr;
    Unit *unit = nullptr;
};

// RE500: the LU list from 3E/16 (3E/2F in 128-LU mode).
class LogicalUnitOperationRE500 : public LogicalUnitOperation {
  public:
    int setPG37(int lu, int kind) override;
    ModeParam31 *getModeParam31(int lu, LogicalUnit *out, int *rc) override;
    int getLUCount(int *rc) override;
    using LogicalUnitOperation::getLUCount;
    int luNumberCheck(int lu) override;
    int getLastLuNumber(int *out) override;
    int getLUCondition(int lu, int *out) override;
    int getLogicalUnit(int lu, LogicalUnit *out) override;
    int getLogicalUnits(LogicalUnit *list, int *count) override;

  protected:
    // Below "0509" the array keeps its LUs packed from 0.
    bool packed() const;
    virtual int tableSubpage() const { return 0x16; }
};

class LogicalUnitOperationRE500Ex : public LogicalUnitOperationRE500 {
  protected:
    int tableSubpage() const override { return 0x2F; }
};

// QV600: the LU list from 3E/16 (3E/86 on QV600H); the last LU as the array
// reports it.
class LogicalUnitOperationQV600 : public LogicalUnitOperation {
  public:
    ModeParam31 *getModeParam31(int lu, LogicalUnit *out, int *rc) override;
    int getLUCount(int *rc) override;
    using LogicalUnitOperation::getLUCount;
    int luNumberCheck(int lu) override;
    int getLastLuNumber(int *out) override;
    int getLogicalUnit(int lu, LogicalUnit *out) override;
    int getLogicalUnits(LogicalUnit *list, int *count) override;
};

// QV700: the LU list from 3E/16; LUs placed in RAID-group areas and deleted
// one by one.
class LogicalUnitOperationQV700 : public LogicalUnitOperation {
  public:
    ModeParam31 *getModeParam31(int lu, LogicalUnit *out, int *rc) override;
    int luNumberCheck(int lu) override;
    int getLogicalUnit(int lu, LogicalUnit *out) override;
    int getLogicalUnits(LogicalUnit *list, int *count) override;
    int addLogicalUnit(LogicalUnit *rec, unsigned int following) override;
    int deleteLU(int lu) override;
};

class ApiUnit;

// The argument checks and helpers of the LU functions.
namespace luapi {
// 279 with the QV-type message for a QV700 unit, else 0.
int refuseQV700(Unit *unit);
// Resolves the unit (no session) and refuses QV700.
int openBeforeQV700(ApiUnit &unit, const char *name);
// openBeforeQV700, then selects a controller.
int openOlderLU(ApiUnit &unit, const char *name);
// rgNumber 0-255 and staging 0-65,535, else 258 (no message).
int checkLogicalUnitAddParam(const LogicalUnit *rec);
// The LU number (and on QV700 befor_lun and defaultCTL) against the model.
int luParamCheck2(const LogicalUnit *rec, int qvType, Unit *unit);
// QV700: cache partitions, use type, stripe, pair cache partition.
int luParamCheck3(const LogicalUnit *rec, Unit *unit);
// Places the new LU in the RAID group's areas: rec->befor_lun becomes the LU
// before it (0xFFFF none) and *following the LU after it (0xFFFFFFFF none).
int checkRGArea(const RGAreaInformation *areas, LogicalUnit *rec, unsigned int *following);
// TEST UNIT READY of the LU: 0 with *percent, or a code.
int logicalUnitFormatStatus(Unit *unit, int lu, int *percent);
// After a format: the LU's condition: 0 or 3 100 %, 1 769, else 770.
int getLUFormatEndCondition(Unit *unit, int lu, int *percent);
// While formatting: the progress in sense bytes 16-17 in percent.
int getLUFormatPercentage(int senseKeySpecific, int *percent);
// Verifies the range on the LU's controller, in pieces of 65,535 blocks.
int verifyLU(Unit *unit, int lu, unsigned long start, unsigned long count, int flag, SSBInfo *info);
}  // namespace luapi

#endif
