// The RE500 statistics read: one SEND/RECEIVE DIAGNOSTIC exchange of page F7
// per controller, sent in three parts that the unit's diagnostic driver joins
// into one page, stored into that controller's copy of StatisticalInformation.
//
//   std::unique_ptr<StatisticalInformationConverter> conv(
//       StatisticalInformationConverter::create(unit, info, request, 1));
//   rc = unit->diagnostic(conv.get(), -1);   // fills info's [1] copies
#ifndef BRELMOX_FEATURES_STATISTICS_STATISTICALINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_STATISTICS_STATISTICALINFORMATIONCONVERTER_H

#include "brelmox/statistics.h"
#include "core/param/DiagnosticConverter.h"

class DiagParamF7;
class Unit;

class StatisticalInformationConverter : public DiagnosticConverter {
  public:
    // A new converter (the caller deletes it) that writes copy [1] of info
    // when controller is 1, else copy [0]. The LU count is the unit's
    // getMaxLU, bounded by the record's 4,096 LUs. info stays the caller's.
    // MemoryAllocationError when it cannot be allocated.
    static StatisticalInformationConverter *create(Unit *unit, StatisticalInformation *info,
                                                   int request, int controller);

    // Not used: the exchange asks for its pages by part.
    DiagParam *getSendDiag() override;
    // A new F7 request for part (0 to 2 on RE500) of the page of the model
    // set by setMicro: the request value, the controller flag, the revision.
    DiagParam *getSendDiag(int part) override;
    // Fills the copy of the record from the joined page; 0. A reply that is
    // not the whole statistics page (none, or another form of page F7)
    // gives 0x40000 and stores nothing.
    int paramToStruct(DiagParam *page) override;
    // 3 on RE500, 1 on any other model.
    int getSeparateCount() override;

    // Every counter passes through here before it is stored: unchanged.
    static int counterIdentity(int value) { return value; }

    int getController() const { return controller; }
    int getLUCount() const { return luCount; }

  private:
    StatisticalInformationConverter(StatisticalInformation *info, int request, int controller,
                                    int luCount);

    void storeController(const DiagParamF7 &page, int c);
    void storeLUs(const DiagParamF7 &page, int c);
    void storeCache(const DiagParamF7 &page, int c);
    void storeDrives(const DiagParamF7 &page, int c);
    void storeAdapters(const DiagParamF7 &page, int c);
    void storeDriveErrors(const DiagParamF7 &page, int c);

    StatisticalInformation *info;  // the caller's
    int request;
    int controller;  // 1 for controller 1, else 0
    int luCount;
};

#endif
