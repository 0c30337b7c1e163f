// LU migration (QV700): the reserve LUs and pairs (pages 3E/98 and 3E/96),
// the reserve-LU requests (3E/98), the pair requests (3E/97, with 3E/96 for
// the owner check of a split), the per-LU state (3E/9D), and the argument
// checks of the migration functions.
//
// Pages are page code 3E, extension bit 1, LUN 0. Every factory makes a
// converter for model type 4 only (MemoryAllocationError otherwise) and
// binds the unit itself. The converters work on QV700 device types 0, 1, 2
// and 4; any other gives 0xFFFE.
#ifndef BRELMOX_FEATURES_VOLUMES_LUMIGRATIONCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_LUMIGRATIONCONVERTER_H

#include "brelmox/luguard.h"
#include "core/param/StructConverter.h"

class Unit;

// Converters of one or two pages 3E.
class LuMigrationConverterBase : public StructConverter {
  public:
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getLUN(int) override { return 0; }

  protected:
    // 0 on a QV700 device type the pages serve, else 0xFFFE.
    int checkDeviceType() const;
    // The unit's reserve-LU and pair limits, at most 2,047; its LU count, at
    // most 4,096.
    int reserveLimit() const;
    int pairLimit() const;
    int luLimit() const;
};

// Reads the reserve LUs (ascending) and the pairs (by ascending P-VOL).
class LuMigrationInformationConverter : public LuMigrationConverterBase {
  public:
    static LuMigrationInformationConverter *create(Unit *unit, LuMigrationInformation *info);

    int getPGCount() override { return 2; }
    int getExtCode(int i) override { return i == 0 ? 0x96 : 0x98; }
    int structToParam(ParamPG **) override { return 0xFFFE; }

  protected:
    explicit LuMigrationInformationConverter(LuMigrationInformation *info) : info(info) {}

    LuMigrationInformation *info;
};

class LuMigrationInformationConverterQV700 : public LuMigrationInformationConverter {
  public:
    explicit LuMigrationInformationConverterQV700(LuMigrationInformation *info)
        : LuMigrationInformationConverter(info) {}

    // Clears the record, lists the reserve LUs (1394 past the reserve limit:
    // the LUs found stay, the counts 0) and the valid pairs, then sorts the
    // pairs.
    int paramToStruct(ParamPG **pages) override;
};

// Adds (mode 0) or deletes (mode 1) the selected reserve LUs.
class LuMigrationReserveLUConverter : public LuMigrationConverterBase {
  public:
    static LuMigrationReserveLUConverter *createAddLU(Unit *unit,
                                                      const LuMigrationReserveLU *reserve);
    static LuMigrationReserveLUConverter *createDelLU(Unit *unit,
                                                      const LuMigrationReserveLU *reserve);

    int getPGCount() override { return 1; }
    int getExtCode(int) override { return 0x98; }
    int paramToStruct(ParamPG **) override { return 0xFFFE; }

  protected:
    LuMigrationReserveLUConverter(const LuMigrationReserveLU *reserve, int mode)
        : reserve(reserve), mode(mode) {}

    const LuMigrationReserveLU *reserve;
    int mode;
};

class LuMigrationReserveLUConverterQV700 : public LuMigrationReserveLUConverter {
  public:
    LuMigrationReserveLUConverterQV700(const LuMigrationReserveLU *reserve, int mode)
        : LuMigrationReserveLUConverter(reserve, mode) {}

    // The reserve bitmap cleared for the unit's LUs, the mode, the selected
    // LUs' bits; the first refusal stops.
    int structToParam(ParamPG **pages) override;
};

// A request on one pair: 0 start, 1 cancel, 2 split after the owner check,
// 3 split whatever the owner, 4 change of copying pace.
class LuMigrationRequestConverter : public LuMigrationConverterBase {
  public:
    static LuMigrationRequestConverter *createStart(Unit *unit, const RequestLuMigration *req);
    static LuMigrationRequestConverter *createCancel(Unit *unit, const RequestLuMigration *req);
    static LuMigrationRequestConverter *createSplit(Unit *unit, const RequestLuMigration *req);
    static LuMigrationRequestConverter *createSplitFreeOwner(Unit *unit,
                                                             const RequestLuMigration *req);
    static LuMigrationRequestConverter *createChangeCopyPace(Unit *unit,
                                                             const RequestLuMigration *req);

    // Split: 3E/97 and 3E/96, only 3E/97 written; else 3E/97.
    int getPGCount() override { return mode == 2 ? 2 : 1; }
    int getExtCode(int i) override { return i == 0 ? 0x97 : 0x96; }
    int getPGCount_Select() override { return mode == 2 ? 1 : 0; }
    int paramToStruct(ParamPG **) override { return 0xFFFE; }

  protected:
    LuMigrationRequestConverter(const RequestLuMigration *request, int mode)
        : request(request), mode(mode) {}

    const RequestLuMigration *request;
    int mode;
};

class LuMigrationRequestConverterQV700 : public LuMigrationRequestConverter {
  public:
    LuMigrationRequestConverterQV700(const RequestLuMigration *request, int mode)
        : LuMigrationRequestConverter(request, mode) {}

    // Split: the owner check first (4228). Then the request mode, the owner
    // ID and each pair's P-VOL, S-VOL and (start, change of pace) copying
    // pace; the first refusal stops.
    int structToParam(ParamPG **pages) override;

  private:
    int checkOwner(ParamPG **pages) const;
};

// Reads the migration state of each LU.
class LuMigrationStateConverter : public LuMigrationConverterBase {
  public:
    static LuMigrationStateConverter *create(Unit *unit, LuMigrationState *state);

    int getPGCount() override { return 1; }
    int getExtCode(int) override { return 0x9D; }
    int structToParam(ParamPG **) override { return 0xFFFE; }

  protected:
    explicit LuMigrationStateConverter(LuMigrationState *state) : state(state) {}

    LuMigrationState *state;
};

class LuMigrationStateConverterQV700 : public LuMigrationStateConverter {
  public:
    explicit LuMigrationStateConverterQV700(LuMigrationState *state)
        : LuMigrationStateConverter(state) {}

    // Clears the record; the state of each LU below the unit's LU count (and
    // within the page).
    int paramToStruct(ParamPG **pages) override;
};

// ---------------------------------------------------------------------------
// Argument checks: 0, or 258 with the message logged; the first fault stops.

// Each byte of the unit's LUs 0 or 1, and no more selected than the limit.
int CheckArgument_LuMigration_SelectLU(Unit *unit, const LuMigrationReserveLU *reserve);
// QV700: exactly one pair.
int chkRequestCount(Unit *unit, const RequestLuMigration *request);
// owner_id 0 to 255.
int chkOwnerID(const RequestLuMigration *request);
// Each pair: P-VOL and S-VOL (unsigned) below the unit's LU count, and
// different.
int chkLUN(Unit *unit, const RequestLuMigration *request);
// Each pair's copying pace (unsigned) at most 2.
int chkCopyingPace(Unit *unit, const RequestLuMigration *request);
// Count, owner, LUs, pace.
int CheckArgument_StartMigration(Unit *unit, const RequestLuMigration *request);
// Count, owner, LUs.
int CheckArgument_Request(Unit *unit, const RequestLuMigration *request);

#endif
