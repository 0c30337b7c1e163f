// Fixtures of the diagnostic page tests: received data written out as hex
// (byte 0 is the page code, no header in front), and request pages compared
// with the bytes of their tables.
#ifndef BRELMOX_TESTS_PAGES_DIAGPARAMTESTDATA_H
#define BRELMOX_TESTS_PAGES_DIAGPARAMTESTDATA_H

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/foundation/Bytes.h"
#include "tests/support/PageImage.h"

namespace diagtest {

// Received data holding exactly these bytes; the caller owns it (or hands it
// to a factory).
inline Bytes *data(const std::vector<unsigned char> &bytes) {
    Bytes *b = Bytes::createBytes(static_cast<int>(bytes.size()));
    if (!bytes.empty()) {
        std::memcpy(b->getBytes(), bytes.data(), bytes.size());
    }
    return b;
}

// "F2 00 00 06 ..." (upper case, one blank between bytes); "" for none.
inline std::string hexOf(const unsigned char *p, int n) {
    std::string out;
    char two[4];
    for (int i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02X", p[i]);
        if (i > 0) {
            out += ' ';
        }
        out += two;
    }
    return out;
}
inline std::string hexOf(const Bytes *b) {
    return b == nullptr ? std::string() : hexOf(b->getBytes(), b->getLength());
}
// A fixture text in the form hexOf gives.
inline std::string norm(const char *text) {
    std::vector<unsigned char> v = pagetest::hex(text);
    return hexOf(v.data(), static_cast<int>(v.size()));
}

}  // namespace diagtest

#endif
