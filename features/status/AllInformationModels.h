// The QV600 and QV700 classes of the all-information converter and the slot
// tables of the full passes of each model.
#ifndef BRELMOX_FEATURES_STATUS_ALLINFORMATIONMODELS_H
#define BRELMOX_FEATURES_STATUS_ALLINFORMATIONMODELS_H

#include "features/status/ArrayAllInformationConverter.h"

namespace allinfo {

// The rows of a full pass (mode 3 or 4) in the order they are applied.
const SlotRow *rowsRE500(int mode, int *count);
const SlotRow *rowsQV600(int mode, int *count);
const SlotRow *rowsQV700(int mode, int *count);

// A (page, subpage, mask) entry of the QV700 permission table; the table ends
// at page 255.
struct PageCodeMatrix {
    int page;
    int subpage;
    unsigned long mask;
};

}  // namespace allinfo

class ArrayAllInformationConverterQV600 : public ArrayAllInformationConverter {
  public:
    ArrayAllInformationConverterQV600(Unit *unit, ArrayAllInformation *info)
        : ArrayAllInformationConverter(unit, info, 40, 40) {}
    ~ArrayAllInformationConverterQV600() override;

    int setupPageCode() override;

  protected:
    int createConverter(StructConverter **slots) override;
    int basicPageCount() override;
    void basicPage(int i, int *page, int *subpage) override;
    void keepBasicPages(ParamPG **pages) override;
    ParamPG *keptPage(int page, int subpage) override;
    const allinfo::SlotRow *fullRows(int mode, int *count) const override;
    int afterFullPass(const allinfo::SlotContext &ctx) override;

  private:
    std::unique_ptr<Bytes> kept30;
    std::unique_ptr<Bytes> kept3E12;
    std::unique_ptr<ParamPG> page30;
    std::unique_ptr<ParamPG> page3E12;
};

class ArrayAllInformationConverterQV700 : public ArrayAllInformationConverter {
  public:
    ArrayAllInformationConverterQV700(Unit *unit, ArrayAllInformation *info)
        : ArrayAllInformationConverter(unit, info, 60, 60) {}

    int setupPageCode() override;
    void setMicroVerMix(int mix) override { microVerMix = (mix == 0 || mix == 1) ? mix : -1; }
    void setOperationAuth(unsigned long auth) override { operationAuth = auth; }

    // Whether (page, subpage) is already in the list.
    bool isDuplicationPageCode(int page, int subpage) const;
    // Removes entry i; the entries behind it move up one place.
    void DeletePageCode(int i);
    // The permission filter: the first matching table entry's mask meets
    // the operation authority; a page absent from the table is refused.
    bool checkAllinfoPgcodeResourceQV700(int page, int subpage) const;

  protected:
    int createConverter(StructConverter **slots) override;
    const allinfo::SlotRow *fullRows(int mode, int *count) const override;
    unsigned long authority() const override { return operationAuth; }
    int alertWord(const ModeParam39 *page) const override;
    bool alertPermitted() const override { return (operationAuth & allinfo::kRight6) != 0; }
    int afterFullPass(const allinfo::SlotContext &ctx) override;

  private:
    void addPermitted(int page, int subpage);

    int microVerMix = -1;
    unsigned long operationAuth = allinfo::kAllRights;
};

#endif
