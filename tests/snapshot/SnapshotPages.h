// Pages of the snapshot and Mestrak tests, by their byte tables, and the
// fixture that stores them where each model reads them. Offsets are body
// offsets (body byte 0 is the page code, 3 the subpage).
//
// 3E/3D (1,072): 12 capacity unit (16), 15 operation; pool c at 16 + 528 c:
//   +0 total capacity (32), +4 used capacity (32), +12 used rate, +13
//   threshold valid, +14 threshold, +15 status; slot k of pool c at
//   32 + 528 c + 4 k: +0 valid, +2 LU (16).
// 3E/3E (144): 15 operation, 16 P-VOL (16); entry k at 20 + 4 k: +0 valid,
//   +2 V-VOL (16).
// 3E/89 (196,617; QV700H 393,232): 12 V-VOL capacity unit (16), 14 pair
//   count (16); record j at 96 j: +18 status, +19 attribute, +20 pool
//   controller, +21..+26 creation year..second (BCD), +28 used capacity
//   (32), +32 changed rate, +36 all used capacity (32), +40 pool used rate,
//   +41 capacity (32), +49 mirror number, +50 + 2 m mirror m's LU (16;
//   FFFF ends the list).
// 3E/8B (81,936; QV700H 163,856; QV700S 20,496): record j at 40 j: +16
//   status, +17 attribute, +18 changed rate, +20 type (16 characters), +36
//   serial (16), +52 LDEV (4).
// 3E/53 (32): LU to split at 4 (QV600) or 8 (QV700), 16 bits.
#ifndef BRELMOX_TESTS_SNAPSHOT_SNAPSHOTPAGES_H
#define BRELMOX_TESTS_SNAPSHOT_SNAPSHOTPAGES_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/support/PageTestKit.h"

namespace snapshottest {

using namespace testsupport::pagekit;
using testsupport::Bytes;  // not the library's ::Bytes

constexpr int kPoolPage = 0x3D;
constexpr int kVVOLPage = 0x3E;
constexpr int kPairPage = 0x89;
constexpr int kMestrakPage = 0x8B;
constexpr int kSplitPage = 0x53;

constexpr std::size_t kPoolSize = 1072;
constexpr std::size_t kVVOLSize = 144;
constexpr std::size_t kPairSize = 196617;
constexpr std::size_t kPairSizeH = 393232;
constexpr std::size_t kMestrakSize = 81936;
constexpr std::size_t kMestrakSizeH = 163856;
constexpr std::size_t kMestrakSizeS = 20496;
constexpr std::size_t kSplitSize = 32;

constexpr std::size_t poolAt(int c) {
    return 16 + 528 * static_cast<std::size_t>(c);
}
constexpr std::size_t slotAt(int c, int k) {
    return 32 + 528 * static_cast<std::size_t>(c) + 4 * static_cast<std::size_t>(k);
}
constexpr std::size_t pairAt(int j) {
    return 96 * static_cast<std::size_t>(j);
}
constexpr std::size_t mestrakAt(int j) {
    return 40 * static_cast<std::size_t>(j);
}

// QV600 revisions around the snapshot gates ("x6x4", "x6x5", "x6xA").
inline const VolumeVariant kQV600Rev63 = {"QV600 0663/M", "QV600", -1, "0663/M"};
inline const VolumeVariant kQV600Rev64 = {"QV600 0664/M", "QV600", -1, "0664/M"};
inline const VolumeVariant kQV600Rev74 = {"QV600 0674/M", "QV600", -1, "0674/M"};
inline const VolumeVariant kQV600Rev59 = {"QV600 0659/M", "QV600", -1, "0659/M"};
inline const VolumeVariant kQV600HRev64 = {"QV600H 0664/M", "QV600H", -1, "0664/M"};
inline const VolumeVariant kQV600HRev54 = {"QV600H 0654/M", "QV600H", -1, "0654/M"};
inline const VolumeVariant kQV600HRev65 = {"QV600H 0665/M", "QV600H", -1, "0665/M"};

// The settings under which a QV600 reads a page of subpage 80 or above in
// pieces (decision 37), without retries.
constexpr char kSplitReads[] =
    "RetryCount=0\nRetryCount(Sel)=0\nBatchTransMode(ModeSelSns)=0\nSplitLength(Sense)=32768\n";

class SnapshotTest : public testsupport::VolumeArrayTest {
  protected:
    SnapshotTest() { writeLanConf(kSplitReads); }

    bool qv700() const { return std::string(variant().model).compare(0, 5, "QV700") == 0; }

    // Stores a 3E subpage where the model reads it: on QV700 under zero
    // qualifiers (the controllers announce 32-bit lengths for a body over
    // 65,535 bytes); on QV600 as a group-2 page, a body over 65,535 bytes
    // with its 32-bit length (bytes after byte 7) at 4-7.
    void putSubpage(int subpage, Bytes body) {
        const bool big = body.size() > 0xFFFF;
        if (qv700()) {
            if (big)
                announceFunctions(true, false);
            putVendorPage(subpage, testsupport::Qualifiers{{0, 0, 0, 0, 0, 0}}, body);
            return;
        }
        if (big)
            body = patched(body, {{4, be(static_cast<std::uint32_t>(body.size() - 8), 4)}});
        putPage(kVendorPage, body, subpage);
    }

    // The reads of 3E subpages, in order (one per read CDB, split pieces
    // included).
    std::vector<int> subpagesRead() const {
        std::vector<int> out;
        for (const Bytes &cdb : readCdbs(kVendorPage))
            out.push_back(cdb[3]);
        return out;
    }
};

}  // namespace snapshottest

#endif
