// The 16-byte address fields of the LAN records: dotted IPv4 texts that are
// read within their field (a field without a NUL holds no address) and
// written from the 32-bit address values of the LAN pages.
#ifndef BRELMOX_FEATURES_ADMIN_LANADDRESSFIELD_H
#define BRELMOX_FEATURES_ADMIN_LANADDRESSFIELD_H

#include <cstring>

#include "core/foundation/CallerText.h"
#include "core/foundation/IPv4.h"

constexpr int kLanAddressField = IPV4_TEXT_SIZE;  // 16 bytes, the NUL included

// A field as messages show it: at most 15 characters.
using ShownAddress = ShownText<kLanAddressField - 1>;

// True when the field ends within its 16 bytes.
inline bool lanAddressFits(const char *field) {
    return callerTextFits(field, kLanAddressField - 1);
}

// The address of a field of strict dotted decimal: 0 and *address, or -1
// (also for a field without a NUL within its 16 bytes).
inline int lanAddressOf(const char *field, unsigned long *address) {
    if (!lanAddressFits(field)) {
        return -1;
    }
    int err = -1;
    const unsigned long value = dotNotationToAddress(field, &err);
    if (err != 0) {
        return -1;
    }
    *address = value;
    return 0;
}

// The dotted text of a page's 32-bit address (read as an int) into a field.
inline void lanAddressText(int value, char *field) {
    std::memset(field, 0, kLanAddressField);
    addressToDotNotation(static_cast<unsigned int>(value), field);
}

#endif
