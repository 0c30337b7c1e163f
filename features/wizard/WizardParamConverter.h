// The aggregate converter of the WizardParam record: it names the three
// vendor pages a wizard read or write transfers (the common page and one page
// per controller), hands each block of the record to its sub-converter with
// the pages that block lives in, and sets the byte-7 bits that belong to the
// whole write (FD backup, check-only, all-check).
//
//   class                          model                   pages (modes 0-2, 4 / 3)
//   WizardParamConverter           ZI400                   03 04 05 / 09 0A 0B
//   WizardParamConverterRE500      RE500                   03 04 05 / 09 0A 0B
//   WizardParamConverterRE500Ex    RE500 in 128-LU mode    03 29 2A / 09 2C 2D
//   WizardParamConverterQV600      QV600 (H, AT)           03 04 05 / 09 0A 0B
//
// A single-controller unit transfers the first two pages only and leaves the
// record's controller-1 blocks as the caller passed them; blocks a model does
// not convert are left so too.
//
// Sub-converters never see the unit's page table itself: each is handed a
// view of it (the controller-0 view starts at the controller-0 page, the
// controller-1 port type gets the common page and the controller-1 page, and
// an export read that lost one controller page shows the surviving page in
// both controller entries). The unit's table is never changed, so it
// releases every page once, also when a sub-converter throws.
#ifndef BRELMOX_FEATURES_WIZARD_WIZARDPARAMCONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WIZARDPARAMCONVERTER_H

#include "brelmox/status.h"
#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class Unit;

class WizardParamConverter : public StructConverter {
  public:
    // Modes. A mode outside 0-4 reads like kRead and sets no byte-7 bit
    // beyond the FD backup.
    static constexpr int kRead = 0;
    static constexpr int kWrite = 1;     // the cache is synchronised first
    static constexpr int kTest = 2;      // check-only bit on every page
    static constexpr int kExport = 3;    // export pages; one controller page may fail
    static constexpr int kCheckAll = 4;  // check-only everywhere, all-check on controller pages
    // The longest sub-converter list (RE500).
    static constexpr int kMaxConverters = 19;

    WizardParamConverter(WizardParam *param, int dual, int mode)
        : param(param), dual(dual), mode(mode) {}

    // The class of the unit's model (model type 3 QV600; 2 RE500, RE500Ex in
    // 128-LU mode; else ZI400) bound to the unit, with the unit condition.
    // The caller deletes it; std::bad_alloc when memory runs out.
    static WizardParamConverter *create(Unit *unit, WizardParam *param, int dual, int mode,
                                        UnitCondition *condition);

    int getPGCount() override { return dual == 1 ? 3 : 2; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int i) override;
    int getLUN(int) override { return 0; }
    // Mode 3 on a dual unit: the controller-0 page may fail, the controller-1
    // page only when the controller-0 page did not.
    int errorThrough(int i, int err) override;
    int isSyncCache() override { return mode == kWrite ? 1 : 0; }
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    // Only the QV600 keeps it (for its dual-configuration sub-converter).
    virtual void setUnitCondition(UnitCondition *) {}
    // Fills list (kMaxConverters entries) with the model's sub-converters in
    // their order; controller-1 entries stay null on a single-controller unit.
    // Returns the number of entries filled (they are the first ones).
    virtual int createConverter(StructConverter **list);
    // Deletes every non-null entry of the first count and sets it to null.
    virtual void freeConverter(int count, StructConverter **list);

    // The error the unit recorded for controller c's page; 0 when none.
    int getControllerError(int c) const { return getError(c + 1); }

    WizardParam *getParam() const { return param; }
    int getDual() const { return dual; }
    int getMode() const { return mode; }

  protected:
    // Which pages sub-converter entry e takes.
    enum class Pages { kAll, kController0, kController1, kPortType1 };
    virtual Pages pagesOf(int entry) const;
    // The page array entry e is handed: all (common, controller 0, controller
    // 1), from its controller-0 entry, from its controller-1 entry, or
    // portType1 (common, controller 1).
    ParamPG **pagesFor(int entry, ParamPG **all, ParamPG **portType1) const;
    // Creates the sub-converters and hands each, its unit set, the pages of its
    // entry over these three pages: read into the record (toStruct) or written
    // from it. With stopOnError the first failing code ends the walk and is
    // returned; without, every entry runs and the result is 0.
    int convertEntries(ParamPG *common, ParamPG *ctl0, ParamPG *ctl1, bool toStruct,
                       bool stopOnError);
    // Whether a read stops at the first sub-converter that fails (QV600: no,
    // its reads give 0 and the result is 0).
    virtual bool readStopsOnError() const { return true; }
    // Sets the byte-7 bits of the write on every page: 0, or 0x40000 for a
    // page of another class than the model's.
    virtual int setWriteBits(ParamPG **pages);

    bool checkOnlyMode() const { return mode == kTest || mode == kCheckAll; }

    WizardParam *param;
    int dual;
    int mode;
};

class WizardParamConverterRE500 : public WizardParamConverter {
  public:
    using WizardParamConverter::WizardParamConverter;
    int createConverter(StructConverter **list) override;

  protected:
    Pages pagesOf(int entry) const override;
    int setWriteBits(ParamPG **pages) override;
};

class WizardParamConverterRE500Ex : public WizardParamConverterRE500 {
  public:
    using WizardParamConverterRE500::WizardParamConverterRE500;
    int getExtCode(int i) override;
    int createConverter(StructConverter **list) override;
};

class WizardParamConverterQV600 : public WizardParamConverter {
  public:
    using WizardParamConverter::WizardParamConverter;
    void setUnitCondition(UnitCondition *c) override { condition = c; }
    int createConverter(StructConverter **list) override;
    UnitCondition *getUnitCondition() const { return condition; }

  protected:
    Pages pagesOf(int entry) const override;
    bool readStopsOnError() const override { return false; }
    int setWriteBits(ParamPG **pages) override;

  private:
    UnitCondition *condition = nullptr;
};

// 258 when the unit is a QV600H and the record's startup attribute is 0
// (such a unit cannot run without a startup mode); else 0.
int checkSystemParam(Unit *unit, WizardParam *param);

#endif
