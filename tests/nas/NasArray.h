// What the NAS tests add to the shared simulated-array fixture: QV700 arrays
// with NAS ports on chosen NAS node positions and node types, page-3E bodies
// written from the byte tables, 16-bit host-LUN slots of pages 3E/74 and
// 3E/C4, and the API-log lines of one call.
#ifndef BRELMOX_TESTS_NAS_NASARRAY_H
#define BRELMOX_TESTS_NAS_NASARRAY_H

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/VendorPageArray.h"

namespace nastest {

using arraysim::Bytes;
using arraysim::Dialogue;
using arraysim::hex;
using vendorpage::Patch;
using vendorpage::patched;

// Page sizes of the byte tables.
constexpr std::size_t k74Size = 8192;
constexpr std::size_t kA3Size = 1536;
constexpr std::size_t kA7Size = 128;
constexpr std::size_t kB1Size = 464;
constexpr std::size_t kC4Size = 8192;

// A zero body of page 3E subpage: page code, the page length (size - 3) and
// the subpage code in place, then the patches.
inline Bytes vendorBody(int subpage, std::size_t size, std::initializer_list<Patch> patches = {}) {
    arraysim::PageBuilder b(size);
    b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(size - 3));
    b.u8(3, static_cast<std::uint8_t>(subpage));
    return patched(b.data(), patches);
}

// A 16-bit value, most significant byte first.
inline Bytes be16(int v) {
    return Bytes{static_cast<std::uint8_t>((v >> 8) & 0xFF), static_cast<std::uint8_t>(v & 0xFF)};
}
inline Bytes be32(unsigned v) {
    return Bytes{static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                 static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// Body offset of slot i of table g (0 system, 1 user) of NNC n on page 3E/74.
constexpr std::size_t slot74(int n, int g, int i) {
    return 32 + 1024 * static_cast<std::size_t>(n) + 512 * static_cast<std::size_t>(g) +
           2 * static_cast<std::size_t>(i);
}
// Body offset of slot i of NNC n on page 3E/C4.
constexpr std::size_t slotC4(int n, int i) {
    return 32 + 1024 * static_cast<std::size_t>(n) + 2 * static_cast<std::size_t>(i);
}
// The 16-bit value at a body offset (-1 outside).
inline int u16At(const Bytes &body, std::size_t at) {
    return at + 1 < body.size() ? (body[at] << 8) | body[at + 1] : -1;
}

// Which NNC positions have a NAS port (port 2 (n % 2) of controller n / 2);
// every other port of the model is fibre channel.
inline arraysim::ProfileOptions nasOn(std::initializer_list<int> nncs,
                                      std::array<std::uint8_t, 4> types = {{1, 1, 1, 1}}) {
    arraysim::ProfileOptions o;
    o.portKind = {{{{1, 1, 1, 1}}, {{1, 1, 1, 1}}}};
    for (int n : nncs) {
        o.portKind[static_cast<std::size_t>(n / 2)][static_cast<std::size_t>(2 * (n % 2))] = 2;
    }
    o.nncType = types;
    return o;
}

// 128 bytes of 0xFF but for byte `byte`, which lacks `bit`.
inline Bytes bitmapWithout(std::size_t byte, std::uint8_t bit) {
    Bytes b(128, 0xFF);
    b[byte] = static_cast<std::uint8_t>(0xFF & ~bit);
    return b;
}

// Function-revision bitmaps: everything on, or without the Z2IDE bit (byte 5, 0x40).
inline Bytes withoutZ2IDE() {
    return bitmapWithout(5, 0x40);
}

class NasArrayTest : public vendorpage::VendorPageArrayTest {
  protected:
    // The model's dual-controller array registered as "array1", no transfer
    // retries, its records cleared.
    void start(const std::string &model, arraysim::ProfileOptions options = {}) {
        startRegistered(model, true, options, vendorpage::kNoRetries);
    }

    // The new API-log lines holding text.
    std::vector<std::string> linesWith(const std::string &text) const {
        std::vector<std::string> out;
        for (const std::string &line : newLogLines()) {
            if (line.find(text) != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }
    // The error line of code with message, as the API log writes it.
    static std::string errorLine(int code, const std::string &message) {
        char head[40];
        std::snprintf(head, sizeof head, " < Return = 0x%08X >: ", static_cast<unsigned>(code));
        return head + message;
    }
    // True when a new line ends with the error line of code and message.
    bool logged(int code, const std::string &message) const {
        const std::string want = errorLine(code, message);
        for (const std::string &line : newLogLines()) {
            if (line.size() >= want.size() &&
                line.compare(line.size() - want.size(), want.size(), want) == 0) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace nastest

#endif
