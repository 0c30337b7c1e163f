// Parity correction: the list of LUs the array is to correct, written into
// the request page 3E/4B as read from the array, and the correction state of
// every LU, read from the status page 3E/4C.
//
// Modes: 1 register LUs (the caller's ParityCorrectionList), 2 read the
// status (the caller's ParityCorrectionStatusList).
#ifndef BRELMOX_FEATURES_VOLUMES_PARITYCORRECTIONCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_PARITYCORRECTIONCONVERTER_H

#include "brelmox/maintenance.h"
#include "features/volumes/VendorSubpageConverter.h"

class Unit;
class ModeParam3E4B;
class ModeParam3E4C;

// The LUs a parity-correction list may name: Unit::getMaxLU(), at most the
// QV_MAINT_LU_MAX entries of the records.
int parityCorrectionLuLimit(Unit *unit);

// 0, or 258 with one API-log line: lu_count outside 1 .. the LU limit,
// correction_mode above 2, an LU number at or above the limit, or an LU
// number named twice (at its second place). Compared unsigned, so negative
// values fail. 258 without a line for a null argument.
int checkParityCorrectParam(Unit *unit, ParityCorrectionList *list);

class ParityCorrectionConverter : public VendorLuListConverter {
  public:
    static constexpr int kEntryLu = 1;
    static constexpr int kReferLu = 2;

    // The converter of the unit's model (RE500, QV600, QV700), bound to the
    // unit, with Unit::getMaxLU() as its LU count; any other model (or a
    // failed allocation) throws MemoryAllocationError. The caller deletes it.
    static ParityCorrectionConverter *createEntryLu(Unit *unit, ParityCorrectionList *list);
    static ParityCorrectionConverter *createReferLu(Unit *unit, ParityCorrectionStatusList *list);

    // 0x4B in mode 1, 0x4C in mode 2, else 0.
    int getExtCode(int) override;
    // Mode 2: the status list. Any other mode: 0xFFFE, logged.
    int paramToStruct(ParamPG **pages) override;
    // Mode 1: the LU list. Any other mode: 0xFFFE, logged.
    int structToParam(ParamPG **pages) override;

    int getMode() const { return mode; }

  protected:
    ParityCorrectionConverter(int mode, ParityCorrectionList *list,
                              ParityCorrectionStatusList *statusList)
        : mode(mode), list(list), statusList(statusList) {}

    // Whether a status carries a percentage on this model.
    virtual bool carriesPercent(int status) const;
    // The model's page class of the request and status pages, or null.
    virtual ModeParam3E4B *requestPage(ParamPG *page) const = 0;
    virtual ModeParam3E4C *statusPage(ParamPG *page) const = 0;

    // The count, then per entry the correction mode and the LU number;
    // entries after the count keep what the array reported.
    int entryParityCorrectionList(ModeParam3E4B *page);
    // Per LU below the LU count: status, and by status the percentage and
    // the waiting number.
    int getParityCorrectionStatusList(ModeParam3E4C *page);

    int mode;
    ParityCorrectionList *list;
    ParityCorrectionStatusList *statusList;
};

class ParityCorrectionConverterRE500 : public ParityCorrectionConverter {
  public:
    static ParityCorrectionConverterRE500 *createEntryLu(int mode, ParityCorrectionList *list);
    static ParityCorrectionConverterRE500 *createReferLu(int mode,
                                                         ParityCorrectionStatusList *list);

  protected:
    using ParityCorrectionConverter::ParityCorrectionConverter;
    ModeParam3E4B *requestPage(ParamPG *page) const override;
    ModeParam3E4C *statusPage(ParamPG *page) const override;
};

class ParityCorrectionConverterQV600 : public ParityCorrectionConverter {
  public:
    static ParityCorrectionConverterQV600 *createEntryLu(int mode, ParityCorrectionList *list);
    static ParityCorrectionConverterQV600 *createReferLu(int mode,
                                                         ParityCorrectionStatusList *list);

  protected:
    using ParityCorrectionConverter::ParityCorrectionConverter;
    ModeParam3E4B *requestPage(ParamPG *page) const override;
    ModeParam3E4C *statusPage(ParamPG *page) const override;
};

// Status 7 carries a percentage too.
class ParityCorrectionConverterQV700 : public ParityCorrectionConverter {
  public:
    static ParityCorrectionConverterQV700 *createEntryLu(int mode, ParityCorrectionList *list);
    static ParityCorrectionConverterQV700 *createReferLu(int mode,
                                                         ParityCorrectionStatusList *list);

  protected:
    using ParityCorrectionConverter::ParityCorrectionConverter;
    bool carriesPercent(int status) const override;
    ModeParam3E4B *requestPage(ParamPG *page) const override;
    ModeParam3E4C *statusPage(ParamPG *page) const override;
};

#endif
