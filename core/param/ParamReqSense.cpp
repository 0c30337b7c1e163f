/*
 * Reads REQUEST SENSE fields by pairing each constexpr field description with the held data
 * through readField and readText. A missing block reads as a zero-length buffer, so no getter
 * needs a null test of its own.
 */
#include "core/param/ParamReqSense.h"

#include <new>

#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"

namespace {
// The sense data layout.
constexpr PageField kSenseKey = u8(2).masked(0x0F);
constexpr PageField kSenseCode = u16(12);
constexpr PageField kSenseKeySpecific = u16(16);
constexpr PageField kFunctionCode = u8(33);
constexpr PageField kDetailCode = u16(34);
// Overlaps kFunctionCode and kDetailCode: the same four bytes are read as one 32-bit value.
constexpr PageField kLoginAddress = u32(32);
constexpr PageField kLoginUser = text(36, 16);

const Bytes &dataOf(const Bytes *raw) {
    // A local zero-length buffer stands in for a missing block, so every read falls outside
    // instead of dereferencing null.
    static const Bytes empty(nullptr, 0, false);
    return raw != nullptr ? *raw : empty;
}
}  // namespace

ParamReqSense *ParamReqSense::createParamReqSense(Bytes *raw) {
    ParamReqSense *p = new (std::nothrow) ParamReqSense(raw);
    null_check(p);
    return p;
}

int ParamReqSense::getSenseKey() const {
    return readField(dataOf(raw), kSenseKey);
}

int ParamReqSense::getSenseCode() const {
    return readField(dataOf(raw), kSenseCode);
}

int ParamReqSense::getSenseKeySpecific() const {
    return readField(dataOf(raw), kSenseKeySpecific);
}

int ParamReqSense::getFunctionCode() const {
    return readField(dataOf(raw), kFunctionCode);
}

int ParamReqSense::getDetailCode() const {
    return readField(dataOf(raw), kDetailCode);
}

int ParamReqSense::getLoginIPAddress() const {
    return readField(dataOf(raw), kLoginAddress);
}

int ParamReqSense::getLoginUser(char *buf) const {
    return readText(dataOf(raw), kLoginUser, buf);
}
