// Standard INQUIRY data: vendor (8 characters at 8), product (16 at 16) and
// product revision (4 at 32).
#ifndef BRELMOX_CORE_PARAM_PARAMINQUIRY_H
#define BRELMOX_CORE_PARAM_PARAMINQUIRY_H

#include "core/param/ParamFormat.h"

class ParamInquiry : public ParamFormat {
  public:
    explicit ParamInquiry(Bytes *data) : ParamFormat(data) {}
    static ParamInquiry *createParamInquiry(Bytes *raw);

    int getSize() const override { return 34; }
    // The text and a NUL into buf (9, 17 and 5 bytes); 0, or -1 and an empty
    // text when the field starts outside the data.
    int getVendor(char *buf) const;
    int getProduct(char *buf) const;
    int getRevision(char *buf) const;
};

#endif
