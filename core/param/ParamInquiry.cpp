/*
 * Reads the text fields of INQUIRY data through one helper, which gives an empty text and -1 when
 * no data is held.
 */
#include "core/param/ParamInquiry.h"

#include <new>

#include "core/foundation/ThreadLock.h"

namespace {
int textAt(const Bytes *raw, int pos, int size, char *buf) {
    if (raw == nullptr) {
        buf[0] = '\0';
        return -1;
    }
    return raw->getString(pos, size, buf);
}
}  // namespace

ParamInquiry *ParamInquiry::createParamInquiry(Bytes *raw) {
    // The nothrow form gives null instead of throwing, and that null is passed to null_check.
    ParamInquiry *p = new (std::nothrow) ParamInquiry(raw);
    null_check(p);
    return p;
}

int ParamInquiry::getVendor(char *buf) const {
    return textAt(raw, 8, 9, buf);
}

int ParamInquiry::getProduct(char *buf) const {
    return textAt(raw, 16, 17, buf);
}

int ParamInquiry::getRevision(char *buf) const {
    return textAt(raw, 32, 5, buf);
}
