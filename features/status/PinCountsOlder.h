// The older layout of the pinned-data pages (3E/17, and 3E/30 in 128-LU
// mode) that RE500 microprograms before "0509" send: the number of entries in
// body byte 8, then that many 32-bit counts from body byte 16, one per LU
// from LU 0. A view over a received page object, which must outlive it.
#ifndef BRELMOX_FEATURES_STATUS_PINCOUNTSOLDER_H
#define BRELMOX_FEATURES_STATUS_PINCOUNTSOLDER_H

#include "core/param/ModeParam.h"
#include "core/param/PageField.h"

#define PINCOUNTSOLDER_FIELDS(X) X(entryCount) X(pinInfo)
BRELMOX_PAGE_FIELDS(PinCountsOlderField, PINCOUNTSOLDER_FIELDS);
using PinCountsOlderLayout = PageLayout<PinCountsOlderField>;

class PinCountsOlder {
  public:
    using F = PinCountsOlderField::Id;

    explicit PinCountsOlder(const ModeParam &page) : body(page.fieldBytes()) {}

    // The fields, for the walks of tests and fuzzing.
    static FieldList fieldList();

    int getEntryCount() const;
    // Count of entry n (-1 outside the body).
    int getPinInfo(int n) const;
    // Entries whose count lies wholly inside the received body.
    int entriesInBody() const;

  private:
    const Bytes &body;
};

#endif
