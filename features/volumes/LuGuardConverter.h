// LU guard: the read of every LU's guard state (the LU list page, page 3E/45
// and the unified-LU page), the access-level and S-VOL disable requests on
// page 3E/3F, and the checks the guard functions share.
//
// Pages are page code 3E, extension bit 1, LUN 0. Every request is built from
// the LU's current attribute byte (read just before), so the bits the caller
// does not name keep their values.
#ifndef BRELMOX_FEATURES_VOLUMES_LUGUARDCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_LUGUARDCONVERTER_H

#include "brelmox/luguard.h"
#include "features/volumes/VendorSubpageConverter.h"

class ModeParam3E3F;
class Unit;

// ---------------------------------------------------------------------------
// Reading the guard state

// Reads the LU list page, 3E/45 and the unified-LU page, in this order. The
// unified-LU page alone may fail with the check condition 0x1059536 (the
// array has no unified LUs to report): the read goes on without it, and a
// unified LU (lu_valid 2) then reports capacity -1.
class LuGuardInformationConverter : public StructConverter {
  public:
    // QV700 (model type 4): LuGuardInformationConverterQV700; QV600H:
    // LuGuardInformationConverterQV600H; any other unit the QV600 class.
    // The LU bound is Unit::getMaxLU. MemoryAllocationError when allocation
    // fails.
    static LuGuardInformationConverter *create(Unit *unit, LuGuardInformation *info);

    int getPGCount() override { return 3; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int i) override;
    int getLUN(int) override { return 0; }
    int errorThrough(int i, int err) override;
    // Clears the record, then fills the lock and each LU below the bound (at
    // most 4,096, and no further than the list and guard pages reach).
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **) override { return 0xFFFE; }

  protected:
    LuGuardInformationConverter(LuGuardInformation *info, int luBound, int listPage,
                                int unifiedPage)
        : info(info), luBound(luBound), listPage(listPage), unifiedPage(unifiedPage) {}

    // The size of LU lu on the unified-LU page (never null).
    virtual int unifiedSize(ParamPG *page, int lu) const = 0;

    LuGuardInformation *info;
    int luBound;
    int listPage;
    int unifiedPage;
};

// 3E/16, 3E/45, 3E/82.
class LuGuardInformationConverterQV600 : public LuGuardInformationConverter {
  public:
    LuGuardInformationConverterQV600(LuGuardInformation *info, int luBound)
        : LuGuardInformationConverter(info, luBound, 0x16, 0x82) {}

  protected:
    LuGuardInformationConverterQV600(LuGuardInformation *info, int luBound, int listPage,
                                     int unifiedPage)
        : LuGuardInformationConverter(info, luBound, listPage, unifiedPage) {}
    int unifiedSize(ParamPG *page, int lu) const override;
};

// 3E/86, 3E/45, 3E/84.
class LuGuardInformationConverterQV600H : public LuGuardInformationConverterQV600 {
  public:
    LuGuardInformationConverterQV600H(LuGuardInformation *info, int luBound)
        : LuGuardInformationConverterQV600(info, luBound, 0x86, 0x84) {}

  protected:
    int unifiedSize(ParamPG *page, int lu) const override;
};

// 3E/16, 3E/45, 3E/84.
class LuGuardInformationConverterQV700 : public LuGuardInformationConverter {
  public:
    LuGuardInformationConverterQV700(LuGuardInformation *info, int luBound)
        : LuGuardInformationConverter(info, luBound, 0x16, 0x84) {}

  protected:
    int unifiedSize(ParamPG *page, int lu) const override;
};

// ---------------------------------------------------------------------------
// Requests on page 3E/3F

// The common part of the guard requests: the one page 3E/3F.
class LuGuardRequestConverter : public VendorSubpageConverter {
  public:
    int getExtCode(int) override { return 0x3F; }

};

// Access level and retention term of one LU (action 0x80): level 0 keeps the
// S-VOL disable flag and the inhibit mode, levels 2 and 4 keep the inhibit
// mode and set S-VOL disable.
class LuGuardAccessLevelConverter : public LuGuardRequestConverter {
  public:
    // Model type 4: the QV700 class; any other: the QV600 class.
    static LuGuardAccessLevelConverter *create(Unit *unit, const LuAccessLevel *level,
                                               const LuGuardInformation *current);

    int paramToStruct(ParamPG **) override { return -1; }
    // Access byte, action 0x80, guard LU, operation 1, retention term; the
    // first refusal stops. 0xFFFE ("Invalid Access Level = 0x%08X") for a
    // level other than 0, 2 and 4; 258 for an LU outside the record.
    int structToParam(ParamPG **pages) override;

  protected:
    LuGuardAccessLevelConverter(const LuAccessLevel *level, const LuGuardInformation *current)
        : level(*level), current(current) {}

    LuAccessLevel level;
    const LuGuardInformation *current;
};

class LuGuardAccessLevelConverterQV600 : public LuGuardAccessLevelConverter {
  public:
    LuGuardAccessLevelConverterQV600(const LuAccessLevel *level, const LuGuardInformation *current)
        : LuGuardAccessLevelConverter(level, current) {}
};

class LuGuardAccessLevelConverterQV700 : public LuGuardAccessLevelConverter {
  public:
    LuGuardAccessLevelConverterQV700(const LuAccessLevel *level, const LuGuardInformation *current)
        : LuGuardAccessLevelConverter(level, current) {}
};

// S-VOL disable flag of one LU (action 0x80): the LU's attribute byte with
// bit 0x08 cleared (mode 0) or set (any other mode).
class LuGuardSvolConverter : public LuGuardRequestConverter {
  public:
    // Model type 3: the QV600 class; 4: the QV700 class; any other model has
    // none (MemoryAllocationError).
    static LuGuardSvolConverter *create(Unit *unit, int lu, int mode,
                                        const LuGuardInformation *current);

    int paramToStruct(ParamPG **) override { return -1; }
    // Guard LU, action 0x80, operation 1, access byte; the first refusal
    // stops. 258 for an LU outside the record.
    int structToParam(ParamPG **pages) override;

  protected:
    LuGuardSvolConverter(int lu, int mode, const LuGuardInformation *current)
        : lu(lu), mode(mode), current(current) {}

    int lu;
    int mode;
    const LuGuardInformation *current;
};

class LuGuardSvolConverterQV600 : public LuGuardSvolConverter {
  public:
    LuGuardSvolConverterQV600(int lu, int mode, const LuGuardInformation *current)
        : LuGuardSvolConverter(lu, mode, current) {}
};

class LuGuardSvolConverterQV700 : public LuGuardSvolConverter {
  public:
    LuGuardSvolConverterQV700(int lu, int mode, const LuGuardInformation *current)
        : LuGuardSvolConverter(lu, mode, current) {}
};

// ---------------------------------------------------------------------------
// Shared functions

// Reads the guard state of every LU into info (Unit::modeSense on the current
// controller); 0 or the read's code.
int getLuGuardInformation(Unit *unit, LuGuardInformation *info);
// 0 when the microprogram has the enhanced LU guard: QV700 always; QV600
// device types 0-2 from "x6x7". 257 below that and on a QV600 of device type
// 4; 279 for other QV600 device types and other models. report: the refusal
// goes to the API log.
int checkLdevEnhanceMicroVersion(Unit *unit, bool report);
// 0 for levels 0, 2 and 4, else 258 (logged).
int checkAccessLevel(int level);
// With the enhanced LU guard: a term (unsigned) above 21,900 other than -1 is
// 258 (logged). 0 otherwise.
int checkLDEVRetentionTermStatus(Unit *unit, const LuAccessLevel *level);
// With the enhanced LU guard: level 0 takes no term but 0 (258); other levels
// take -1 or a term not below the current one (1348). Logged. 0 without it.
int checkRetentionTerm(Unit *unit, int level, unsigned int term, unsigned int current);
// Whether lu names a record of a LuGuardInformation: 0, or 258 with the range
// message (the unit's LU count may exceed the record).
int checkGuardRecordLU(int lu);

#endif
