// The frame shared by the converters of one page-3E subpage of the whole
// unit (LUN 0); each names its subpage with getExtCode. The LU-list form
// also keeps the LU bound its factory sets (Unit::getMaxLU()).
#ifndef BRELMOX_FEATURES_VOLUMES_VENDORSUBPAGECONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_VENDORSUBPAGECONVERTER_H

#include "core/param/StructConverter.h"

class VendorSubpageConverter : public StructConverter {
  public:
    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getLUN(int) override { return 0; }
};

class VendorLuListConverter : public VendorSubpageConverter {
  public:
    int getLuCount() const { return luCount; }
    void setLuCount(int n) { luCount = n; }

  protected:
    int luCount = 0;
};

#endif
