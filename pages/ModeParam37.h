// Page 37, the data condition of an LU (group 1): read by the LU functions
// and written by the LU operation. One class for every model.
#ifndef BRELMOX_PAGES_MODEPARAM37_H
#define BRELMOX_PAGES_MODEPARAM37_H

#include "core/param/LayoutPage.h"

#define MODEPARAM37_FIELDS(X) X(dataCondition) X(dataConditionByte)
BRELMOX_PAGE_FIELDS(ModeParam37Field, MODEPARAM37_FIELDS);
using ModeParam37Layout = PageLayout<ModeParam37Field>;

class ModeParam37 : public LayoutPage<ModeParam, ModeParam37Layout> {
  public:
    ModeParam37(Bytes *data, const char *revision);
    // A ModeParam37 for every model: new, null_check, initialize.
    static ModeParam37 *createModeParam37(Bytes *data, char *revision);

    // Sets the page size (16), then makes the body view. 0.
    int initialize() override;
    int getSize() const override { return pageSize; }

    // Bits 3-0 of byte 2 (15 outside a short body).
    int getDataCondition() const { return num(F::dataCondition); }
    // Byte 2 becomes v AND 0x0F: bits 7-4 are cleared.
    void setDataCondition(int v) { setNum(F::dataConditionByte, v & 0x0F); }

  private:
    int pageSize = 0;
};

#endif
