// Converter framework: a converter binds one API call's caller record to the
// array pages that carry it. The unit's page drivers ask it which pages to
// read or write, for the per-page command values and which page errors may be
// ignored, and let it fill the record from the received pages
// (paramToStruct) or the pages to send from the record (structToParam).
#ifndef BRELMOX_CORE_PARAM_STRUCTCONVERTER_H
#define BRELMOX_CORE_PARAM_STRUCTCONVERTER_H

#include <typeinfo>

#include "brelmox/results.h"
#include "core/param/ProperInfo.h"

class Unit;
class ParamPG;
class ModeParam;
class ParamReqSense;

class StructConverter {
  public:
    // A converter handles at most this many pages (the drivers' page table).
    static constexpr int kMaxPages = 60;
    // Sense modes.
    static constexpr int kSenseRead = 1;
    static constexpr int kSenseWrite = 2;
    // getProper_N modes: mode sense, the mode sense before a mode select, mode select.
    static constexpr unsigned int kProperSense = 1;
    static constexpr unsigned int kProperSelect = 2;
    static constexpr unsigned int kProperSenseForSelect = 3;

    StructConverter();
    StructConverter(const StructConverter &) = delete;
    StructConverter &operator=(const StructConverter &) = delete;

    // Deletes the REQUEST SENSE data held.
    virtual ~StructConverter();
    virtual int getPGCount() = 0;  // number of pages, at most kMaxPages
    virtual int getPageCode(int i) = 0;
    virtual int getExtBit(int i) = 0;   // 1: the group-2 command form
    virtual int getExtCode(int i) = 0;  // subpage code
    virtual int getLUN(int i);
    // Non-zero lets page i fail with err without failing the call. 0.
    virtual int errorThrough(int i, int err);
    // Transfer length of page i; 0: none of its own.
    virtual int setLength(int i);
    // Binds the unit: its current revision (at most 8 characters), the model
    // type from it, fibre mode, maximum port count and device type.
    virtual void setUnit(Unit *unit);
    // Non-zero: a SYNCHRONIZE CACHE must follow the mode select. 0.
    virtual int isSyncCache();
    // Fills the caller's record from the received pages (null entries for
    // pages whose error was let through); 0 or an API result code.
    virtual int paramToStruct(ParamPG **pages) = 0;
    // Writes the caller's record into the pages read before; 0 or a code.
    virtual int structToParam(ParamPG **pages) = 0;
    virtual int setSenseMode(int mode);
    // ZI400 (model type 1) numbers its ports 1 and 2 the other way round.
    virtual int portConvert(int kind);
    virtual int getProper_1(int i, unsigned int mode);
    virtual int getProper_2(int i, unsigned int mode);
    virtual int getProper_3(int i, unsigned int mode);
    virtual int getProper_4(int i, unsigned int mode);
    virtual int getProper_5(int i, unsigned int mode);
    virtual int getProper_6(int i, unsigned int mode);
    // 0: mode select writes all getPGCount() pages; n: only pages 0..n-1.
    virtual int getPGCount_Select();

    // The six values of page i for mode, gathered.
    ProperInfo getProperInfo(int i, unsigned int mode);

    // Keeps data (ownership passes); the data held before is deleted.
    void setReqSense(ParamReqSense *data);
    ParamReqSense *getReqSense() const { return reqSense; }
    // Result of page i as the page driver recorded it; an index outside the
    // page table is ignored (set) or reads 0 (get).
    void setError(int i, int code);
    int getError(int i) const;

    Unit *getUnit() const { return unit; }
    const char *getMicroRevision() const { return revision; }
    int getDeviceType() const { return deviceType; }
    int getQVType() const { return qvType; }
    int getFibreMode() const { return fibreMode; }
    int getPortCount() const { return portCount; }
    int getSenseMode() const { return senseMode; }

  protected:
    Unit *unit;
    char revision[9];
    int deviceType;
    int qvType;
    int fibreMode;
    int portCount;
    int senseMode;
    ParamReqSense *reqSense;
    int pageErrors[kMaxPages];
};

// The converter of a feature that reads or writes one page.
class SingleStructConverter : public StructConverter {
  public:
    // Group-1 form: extension bit and subpage 0.
    SingleStructConverter(int page, int lun);
    SingleStructConverter(int page, int extBit, int subpage, int lun);

    int getPGCount() override { return 1; }
    // The page's values, whatever the index.
    int getPageCode(int i) override;
    int getExtBit(int i) override;
    int getExtCode(int i) override;
    int getLUN(int i) override;
    // Hand pages[0] to the single-page forms below.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
    virtual int paramToStruct(ModeParam *page) = 0;
    virtual int structToParam(ModeParam *page) = 0;

  protected:
    int pageCode;
    int extBit;
    int subpageCode;
    int lun;
};

// The converter kit's steps, shared by every converter. (Page, defaulted to
// ParamPG, makes each body depend on the template, so this header needs only
// the declaration of ParamPG; callers hold the page classes they name.)

// Page i of a converter's page table as a T (T may be const), or null: no
// table, no page there (its error let through) or a page of another class.
template <class T, class Page = ParamPG>
T *pageAs(ParamPG **pages, int i) {
    return pages != nullptr ? dynamic_cast<T *>(static_cast<Page *>(pages[i])) : nullptr;
}

// The page of a single-page converter as a T, or null.
template <class T, class Page = ParamPG>
T *pageAs(ParamPG *page) {
    return dynamic_cast<T *>(static_cast<Page *>(page));
}

// The page only when it is of class T itself, not a class derived from it
// (converters that serve one model's exact page), else null.
template <class T, class Page = ParamPG>
T *exactPageAs(ParamPG *page) {
    if (page == nullptr) {
        return nullptr;
    }
    const Page &object = *page;
    return typeid(object) == typeid(T) ? static_cast<T *>(page) : nullptr;
}

// Page i of a converter's page table when it is of class T itself, else null.
template <class T>
T *exactPageAs(ParamPG **pages, int i) {
    return pages != nullptr ? exactPageAs<T>(pages[i]) : nullptr;
}

// A page setter's result as a converter's result: -1 (the field lies beyond
// the page the array sent, or the model's page lacks it) is an unusable reply,
// 0x40000; any other code (0, 258 for a value the field cannot hold) passes
// unchanged.
inline int setterResult(int rc) {
    return rc == -1 ? QV_ERR_INTERFACE : rc;
}

#endif
