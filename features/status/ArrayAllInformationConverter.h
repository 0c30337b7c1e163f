// The all-information read: one converter object runs the passes of
// QV_GetAllInformation (two basic passes over page 33, two full passes over
// the model's page list) and hands the received pages to the features' own
// converters, each bound to its field of the ArrayAllInformation record.
//
// Sequence modes: 1 first basic pass, 2 second basic pass (controller 1 when
// controller 0 is valid), 3 first full pass, 4 second full pass. The page
// data of the first basic pass is kept (page 33; on QV600 also 30 and 3E/12)
// and rebuilt for the later passes with the current controller's revision.
//
// Every sub-converter is handed the pages it declares itself (at most 5): the
// kept page 33 for page 33, else the received page of that code and subpage,
// else a kept page 30 or 3E/12, else a null page.
#ifndef BRELMOX_FEATURES_STATUS_ARRAYALLINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_STATUS_ARRAYALLINFORMATIONCONVERTER_H

#include <memory>

#include "brelmox/allinfo.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ParamFormat.h"
#include "core/param/StructConverter.h"

class ModeParam39;

namespace allinfo {

// A sub-converter may name at most this many pages.
constexpr int kMaxSubPages = 5;
// Sub-converter slots of a full pass (the QV700 table's size).
constexpr int kSlots = 60;

// Authority masks: the session account's operation rights 0, 3, 5, 6 and 7.
constexpr unsigned long kRight0 = 0x01;
constexpr unsigned long kRight3 = 0x08;
constexpr unsigned long kRight5 = 0x20;
constexpr unsigned long kRight6 = 0x40;
constexpr unsigned long kRight7 = 0x80;
constexpr unsigned long kAllRights = 0xFFFFFFFFUL;

// What a slot row's condition and factory see.
struct SlotContext {
    Unit *unit;
    ArrayAllInformation *info;
    int cur;                 // the pass's controller, 0 or 1
    unsigned long *cfgWord;  // the statistics switch as its converter writes it
};

// One sub-converter of a full pass: created when its condition holds (null:
// always) and, on QV700, its authority mask meets the operation authority.
struct SlotRow {
    int slot;
    bool (*condition)(const SlotContext &);
    StructConverter *(*make)(const SlotContext &);
    unsigned long mask;
};

// The alert words of page 39: RE500 and QV600, and QV700.
int getAlertInformation(const ModeParam39 *page);
int getAlertInformationQV700(const ModeParam39 *page);

}  // namespace allinfo

class ArrayAllInformationConverter : public StructConverter {
  public:
    // By the unit's model type: QV700 class for 4, QV600 class for 3, else
    // this class (RE500). The record is cleared and its last_lu set to -1.
    static ArrayAllInformationConverter *create(Unit *unit, ArrayAllInformation *info);
    ~ArrayAllInformationConverter() override;

    void setSequenceMode(int mode) { sequenceMode = mode; }
    int getSequenceMode() const { return sequenceMode; }

    int getPGCount() override;
    int getPageCode(int i) override;
    int getExtBit(int i) override;
    int getExtCode(int i) override;
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **pages) override;
    // Never writes: 0.
    int structToParam(ParamPG **) override { return 0; }

    // The page lists of modes 3 and 4, built from the start; their length.
    virtual int setupPageCode();
    int setPageCode(int i) const;
    int setExtBit(int i) const;
    int setExtCode(int i) const;
    // The full-pass sub-converters into slots (kSlots entries); the number of
    // slots the model uses.
    virtual int createAllInfoConverter(StructConverter **slots);
    // Hands the full-pass pages to the sub-converters and sets the alert word.
    virtual int paramToStructAllInfo(ParamPG **pages, StructConverter **slots);
    // QV700 only: which controller's basic pass reads the unit information
    // (0 or 1; anything else -1), and the session account's rights.
    virtual void setMicroVerMix(int) {}
    virtual void setOperationAuth(unsigned long) {}

    // The index of the first list entry of page (and, for 3E, subpage)
    // within the model's search range; -1 when none.
    int getPageLocation(int page, int subpage) const;

  protected:
    ArrayAllInformationConverter(Unit *unit, ArrayAllInformation *info, int listCapacity,
                                 int searchRange);

    // The basic-pass converters of modes 1 and 2 into slots; their number.
    virtual int createConverter(StructConverter **slots);
    // The page list of modes 1 and 2.
    virtual int basicPageCount();
    virtual void basicPage(int i, int *page, int *subpage);
    // Kept data of the first basic pass beyond page 33 (QV600).
    virtual void keepBasicPages(ParamPG **pages);
    // The slot of a rebuilt kept page other than 33 (QV600: 30 and 3E/12);
    // null: none.
    virtual ParamPG **keptPage(int page, int subpage);
    // The rows of the full passes and the authority they are filtered by.
    virtual const allinfo::SlotRow *fullRows(int mode, int *count) const;
    virtual unsigned long authority() const { return allinfo::kAllRights; }
    virtual int alertWord(const ModeParam39 *page) const;
    // After the sub-converters of mode 3 (QV600 and QV700: the host-group
    // parameter list).
    virtual int afterFullPass(const allinfo::SlotContext &) { return 0; }
    // The alert word needs this authority (QV700: right 6).
    virtual bool alertPermitted() const { return true; }

    void addPage(int page, int subpage);
    // The slot of the page handed for (page, subpage) in a pass (see the file
    // comment); null: a null page. A sub-converter may replace the page it is
    // handed by another object over the same data (the QV700 login page): the
    // replacement goes back into the slot, which owns it.
    ParamPG **pageFor(ParamPG **pages, int page, int subpage);
    // Hands a sub-converter its declared pages and runs it.
    int runSub(StructConverter *sub, ParamPG **pages);
    // Page 33 rebuilt from the kept data with the current revision.
    void rebuild33();
    // A page object that make builds over a copy of kept data and that owns
    // the copy; the copy is freed when no page takes it (make returns null or
    // throws MemoryAllocationError).
    template <typename Make>
    static auto pageOverCopy(const Bytes &kept, Make make) -> decltype(make(nullptr)) {
        std::unique_ptr<Bytes> copy(kept.clone());
        null_check(copy.get());
        auto *page = make(copy.get());
        if (page != nullptr)
            copy.release();
        return page;
    }
    static void freeConverter(StructConverter **slots, int used);

    ArrayAllInformation *info;
    int sequenceMode = 1;
    int pageCodes[allinfo::kSlots] = {};
    int subpageCodes[allinfo::kSlots] = {};
    int listLength = 0;
    const int listCapacity;
    const int searchRange;
    std::unique_ptr<Bytes> kept33;
    ParamPG *page33 = nullptr;  // owned
    int passLength = 0;         // pages of the running pass
    unsigned long cfgWord = 0;
    allinfo::SlotContext context();
};

// RE500: which of the two mode-3 tables applies (1 in 128-LU mode).
int getTableNum(Unit *unit);

#endif
