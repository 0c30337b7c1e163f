// The remote-copy pages of each model by their byte tables, for the
// remote-copy tests. Offsets are body offsets (body byte 0 is the page code).
//
// 3E/68 (QV700 / H / S: body 81,928 / 163,848 / 20,488): LU j's 40-byte
//   record at 8 + 40 j: +0 pair status, +1 volume attribute, +20 partner
//   serial (8), +28 partner LU (16), +33 changed rate.
// 3E/C0 (QV700 / H / S: 196,616 / 393,224 / 49,160): LU j's 96-byte record
//   at 8 + 96 j: +0 pair status, +4 attribute, +5 group, +6 partner LU (16),
//   +12 partner serial (8), +64..+69 synchronisation year (BCD, 2000 +),
//   month, day, hour, minute, second (BCD), +70 member-valid mask, +71
//   synchronisation rate, +72 difference capacity (32), +76 difference
//   rate, +80 LU size (32).
// 3E/C1 (520): +8 control flag, +16 cycle time (16).
// 3E/C3 (8,208): group g on controller c at 16 + 64 g + 32 c: +0 valid, +4
//   remaining difference (32), +8..+10 lapsed hour, minute, second, +11 rate
//   status, +12 transfer rate (32), +16 prediction status, +17..+19
//   prediction hour, minute, second.
// 3E/24 RE500 (29, see below): 8 mode, 11 detect ID, 12 serial (4), 16 sequence (4),
//   path p at 20 + 5 p: valid, local controller, local port, partner
//   controller, partner port. QV600 layout (64, QV700 too): 8 mode, 12
//   time-out valid, 13 time-out, 20 sequence (4), 24 serial (8), path p at
//   32 + 16 p: valid, local port, partner controller, partner port.
// 3E/25 RE500 (269): 7 local detect ID, 8 local serial (4), 12 local
//   sequence (4); entry 0 at 16: valid, +3 detect ID, +4 serial (4), +8
//   sequence (4); path p at 32 + 5 p: status, local controller, local port,
//   partner controller, partner port. QV600 layout (416, QV700 too): 8 local
//   sequence (4), 12 local serial (8); entry 0 at 32: valid, +1 time-out
//   valid, +2 time-out, +4 sequence (4), +8 serial (8); path p at 48 + 16 p:
//   status, local port, partner controller, partner port.
// 3E/4A (64): 8 equipment ID (4), 12 serial (8).
#ifndef BRELMOX_TESTS_REMOTECOPY_REMOTECOPYPAGES_H
#define BRELMOX_TESTS_REMOTECOPY_REMOTECOPYPAGES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/support/PageTestKit.h"

namespace remotecopytest {

using namespace testsupport::pagekit;

constexpr int kSyncPairs = 0x68;
constexpr int kAsyncPairs = 0xC0;
constexpr int kAsyncOption = 0xC1;
constexpr int kGroups = 0xC3;
constexpr int kPathSet = 0x24;
constexpr int kPathInfo = 0x25;
constexpr int kRemoteDevice = 0x4A;

constexpr std::size_t kOptionSize = 520;
constexpr std::size_t kGroupSize = 8208;
// The RE500 page's own size is 29, yet path 1's partner port is byte 29:
// an array sends at least 30 bytes for a write to succeed.
constexpr std::size_t kPathSetRE500 = 29;
constexpr std::size_t kPathSetRE500Whole = 30;
constexpr std::size_t kPathSetQV600 = 64;
constexpr std::size_t kPathInfoRE500 = 269;
constexpr std::size_t kPathInfoQV600 = 416;
constexpr std::size_t kRemoteDeviceSize = 64;

// Page sizes of one QV700 model.
struct QV700Sizes {
    const testsupport::VolumeVariant *variant;
    std::size_t syncPairs;
    std::size_t asyncPairs;
    int maxLU;  // the model's LU count (page 33)
};
extern const QV700Sizes kQV700Sizes[3];  // QV700, QV700H, QV700S

constexpr std::size_t syncRecord(int j) {
    return 8 + 40 * static_cast<std::size_t>(j);
}
constexpr std::size_t asyncRecord(int j) {
    return 8 + 96 * static_cast<std::size_t>(j);
}
constexpr std::size_t groupRecord(int g, int c) {
    return 16 + 64 * static_cast<std::size_t>(g) + 32 * static_cast<std::size_t>(c);
}

// Text bytes of exactly width, NUL-padded.
Bytes textBytes(const std::string &text, std::size_t width);

// A synchronous pair record of LU j.
struct SyncPair {
    int lu;
    int status;
    int attribute;
    std::string serial;
    int remoteLu;
    int changedRate;
};
Bytes syncPairsBody(std::size_t size, const std::vector<SyncPair> &pairs);

// An asynchronous pair record of LU j (time bytes as BCD on the page).
struct AsyncPair {
    int lu;
    int status;
    int attribute;
    int group;
    int remoteLu;
    std::string serial;
    Bytes timeBcd;  // 6 bytes: year .. second
    int memberValid;
    int syncRate;
    std::uint32_t diffCapacity;
    int diffRate;
    std::uint32_t luSize;
};
Bytes asyncPairsBody(std::size_t size, const std::vector<AsyncPair> &pairs);

// A consistency-group record.
struct Group {
    int group;
    int ctl;
    int valid;
    std::uint32_t remains;
    Bytes lapsed;  // hour, minute, second
    int rateStatus;
    std::uint32_t transferRate;
    int predictionStatus;
    Bytes predicted;  // hour, minute, second
};
Bytes groupsBody(const std::vector<Group> &groups);

// The record's text fields as a std::string (at most n characters).
std::string text(const char *field, std::size_t n);

class RemoteCopyTest : public testsupport::VolumeArrayTest {
  protected:
    // Starts v with body at 3E/subpage and reads it through fn, logged as
    // fnName, into rec (filled with 0x5A first): the call returns 0 and logs
    // its entry and exit lines only. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    template <class Rec, class Fn>
    void readPage(const VolumeVariant &v, const Bytes &body, int subpage, const char *fnName, Fn fn,
                  Rec &rec) {
        startVariant(v);
        putPage(kVendorPage, body, subpage);
        std::memset(&rec, 0x5A, sizeof rec);
        const char *name = "array1";
        ASSERT_EQ(fn(name, nullptr, &rec), 0) << v.label;
        EXPECT_EQ(newLogLines(), (std::vector<std::string>{
                                     entryLine(fnName, {word(name), word(nullptr), word(&rec)}),
                                     exitLine(fnName, 0)}));
    }
};

}  // namespace remotecopytest

#endif
