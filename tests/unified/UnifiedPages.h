// Pages of the unified-LU, coupling-list and bulk-setter tests by their byte
// tables, and the fixture they share. Offsets are body offsets (body byte 0
// is the page code).
//
// 3E/22 unify request: RE500 9 bytes (6 unite/separate, 7 parent, 8
//   child); QV600 12 (6, 8-9, 10-11); QV700 16 (8, 12-13, 14-15).
// 3E/23 (RE500) and 3E/32 (128-LU mode): entry n at 16 + 96 n / 16 + 160 n:
//   +0 unite information, +1 parent/child, +3 condition, +8 size (32), +20
//   member count, +24 + k member k (one byte).
// 3E/82 (QV600): record i at 16 + 1,056 i: +0, +1 as above, +4 condition,
//   +8 size (32), +28 member count (16), +32 + 2 k member k (16).
// 3E/84 (QV600H, QV700): record i at 16 + 32 i: +0, +1, +4 condition, +8
//   size of QV600H (32), +12 size of QV700 (32), +28 member count (16), +30
//   next LU (16, 0xFFFF none).
// 3E/21: entry n at 8 + 16 n: +0 pair state, +1 attribute (0 primary, 1
//   secondary), +2 partner (one byte on RE500, 16 bits on QV600 and QV700),
//   +10 switch status, +11 MU number (QV700); 3E/31 as the RE500 layout.
#ifndef BRELMOX_TESTS_UNIFIED_UNIFIEDPAGES_H
#define BRELMOX_TESTS_UNIFIED_UNIFIEDPAGES_H

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "tests/support/PageTestKit.h"
#include "tests/support/VolumeArray.h"

namespace unifiedtest {

using namespace testsupport::pagekit;
using testsupport::Bytes;  // not the library's ::Bytes

constexpr testsupport::Qualifiers kNoQualifiers = {{0, 0, 0, 0, 0, 0}};

// The LAN settings under which a QV600 reads a page over 65,535 bytes in
// pieces.
constexpr char kSplitReads[] =
    "RetryCount=0\nRetryCount(Sel)=0\nBatchTransMode(ModeSelSns)=0\nSplitLength(Sense)=32768\n";

// A QV600 page beyond 65,535 bytes: the 32-bit count of the bytes after
// byte 7 at 4-7.
inline Bytes longTable(Bytes b) {
    return patched(b, {{4, be(static_cast<std::uint32_t>(b.size() - 8), 4)}});
}

constexpr std::size_t entry23(int n) {
    return 16 + 96 * static_cast<std::size_t>(n);
}
constexpr std::size_t entry32(int n) {
    return 16 + 160 * static_cast<std::size_t>(n);
}
constexpr std::size_t record82(int i) {
    return 16 + 1056 * static_cast<std::size_t>(i);
}
constexpr std::size_t record84(int i) {
    return 16 + 32 * static_cast<std::size_t>(i);
}
constexpr std::size_t entry21(int n) {
    return 8 + 16 * static_cast<std::size_t>(n);
}

inline const testsupport::VolumeVariant kVU350 = {"VU350", "VU350", -1, ""};
inline const testsupport::VolumeVariant kZI400 = {"ZI400", "ZI400", -1, ""};

// A zero-filled record of T on the heap, every byte fill.
template <typename T>
std::unique_ptr<T> filled(unsigned char fill) {
    std::unique_ptr<T> r(new T);
    std::memset(r.get(), fill, sizeof(T));
    return r;
}

// True when every byte of the record is zero from byte `from` on.
template <typename T>
bool zeroFrom(const T &r, std::size_t from) {
    const auto *b = reinterpret_cast<const unsigned char *>(&r);
    for (std::size_t i = from; i < sizeof(T); ++i) {
        if (b[i] != 0)
            return false;
    }
    return true;
}

class UnifiedArrayTest : public testsupport::VolumeArrayTest {
  protected:
    // A single-controller VU350 or ZI400 registered as "array1" straight in
    // the registry file (the registration function refuses these models).
    void startOldModel(const testsupport::VolumeVariant &v) {
        arraysim::ProfileOptions options;
        options.model = v.model;
        ASSERT_TRUE(startArray(options, false)) << v.label;
        writeUnits(std::string("array1; ; LAN; ") + v.model + "; SINGLE; ON; " + host0() + "; \n");
        clear();
        forgetLog();
    }
};

}  // namespace unifiedtest

#endif
