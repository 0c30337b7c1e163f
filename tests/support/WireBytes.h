// Byte helpers of the tests that compare the library's buffers with what the
// simulated array sent or stored: upper-case hex with one blank between bytes
// (the form of arraysim::toHex), and conversions between the two byte types.
// `using namespace testsupport::wire;` brings them in with hex and toHex.
#ifndef BRELMOX_TESTS_SUPPORT_WIREBYTES_H
#define BRELMOX_TESTS_SUPPORT_WIREBYTES_H

#include <cstring>
#include <string>

#include "core/foundation/Bytes.h"
#include "sim/ArraySim.h"

namespace testsupport {
namespace wire {

using arraysim::hex;
using arraysim::toHex;

// The bytes of a library buffer.
inline arraysim::Bytes toSim(const Bytes *b) {
    return arraysim::Bytes(b->getBytes(), b->getBytes() + b->getLength());
}

// Hex of a library buffer ("<null>" for none).
inline std::string hexOf(const Bytes *b) {
    return b == nullptr ? std::string("<null>") : arraysim::toHex(toSim(b));
}

// A hex text in the form of arraysim::toHex.
inline std::string norm(const std::string &text) {
    return arraysim::toHex(arraysim::hex(text));
}

// A library buffer holding the bytes (the caller deletes it).
inline Bytes *bytesOf(const arraysim::Bytes &v) {
    Bytes *b = Bytes::createBytes(static_cast<int>(v.size()));
    if (!v.empty()) {
        std::memcpy(b->getBytes(), v.data(), v.size());
    }
    return b;
}

}  // namespace wire
}  // namespace testsupport

#endif
