// The RE500 target-ID pages of the byte tables, for the target-ID tests:
// page 3B (group 1, 240 bytes; target record of port p, table s at
// 55 + 38p + 19s: multi bit, 16-bit target map, one LU per target ID),
// page 38 (group 2, 4,112 bytes on RE500; FD backup bit 7 of byte 3, mode
// bits at byte 4: bit 1 table 0 mapped, bit 0 table 1, bits 3-2 controller
// mode; mapping byte at 8 + 2048p + 1024s + 64t + l) and page 3E/28 (8,208
// bytes; FD backup byte 6, mode bits byte 7; mapping byte at 8 + 4096p +
// 2048s + 128t + l).
#ifndef BRELMOX_TESTS_HOSTDEVICE_TARGETIDARRAY_H
#define BRELMOX_TESTS_HOSTDEVICE_TARGETIDARRAY_H

#include <cstring>
#include <string>

#include "tests/hostdevice/DeviceArray.h"

namespace hostdevicetest {

constexpr int kPage3B = 0x3B;
constexpr int kPage38 = 0x38;
constexpr int kTargetMap128 = 0x28;

// Revisions: fibre channel when the third character is '5'; 128-LU mode
// when the first is '3'.
constexpr char kPlainRevision[] = "050M/A";
constexpr char kFibreRevision[] = "055M/A";
constexpr char kPlain128Revision[] = "350M/A";
constexpr char kFibre128Revision[] = "355M/A";

inline std::size_t target3B(int port, int table) {
    return 55 + 38 * static_cast<std::size_t>(port) + 19 * static_cast<std::size_t>(table);
}
inline std::size_t map38(int port, int table, int tid, int lun) {
    return 8 + 2048 * static_cast<std::size_t>(port) + 1024 * static_cast<std::size_t>(table) +
           64 * static_cast<std::size_t>(tid) + static_cast<std::size_t>(lun);
}
inline std::size_t map3E28(int port, int table, int tid, int lun) {
    return 8 + 4096 * static_cast<std::size_t>(port) + 2048 * static_cast<std::size_t>(table) +
           128 * static_cast<std::size_t>(tid) + static_cast<std::size_t>(lun);
}

inline Bytes page3B(std::initializer_list<Patch> patches = {}) {
    Bytes body(240, 0);
    body[0] = kPage3B;
    body[1] = 238;
    return patched(body, patches);
}
inline Bytes page38(std::initializer_list<Patch> patches = {}) {
    arraysim::PageBuilder b(4112);
    b.u8(0, kPage38).u16(1, 4112 - 3);
    return patched(b.data(), patches);
}
inline Bytes page3E28(std::initializer_list<Patch> patches = {}) {
    return vendorBody(kTargetMap128, 8208, patches);
}

// A record whose every byte is 0x5A (to show what a call fills).
inline TargetId garbageRecord() {
    TargetId r;
    std::memset(&r, 0x5A, sizeof r);
    return r;
}
// A record with mode and every table empty (255).
inline TargetId emptyRecord(int mode) {
    TargetId r;
    std::memset(&r, 0xFF, sizeof r);
    r.ctrl_flag = 0;
    r.target_id_mode = mode;
    return r;
}

class TargetIdTest : public DeviceArrayTest {
  protected:
    // A dual RE500 of that revision with the pages given (empty: not stored).
    void startRE500(const std::string &revision, const Bytes &p3B, const Bytes &p38,
                    const Bytes &p3E28 = Bytes(), bool dual = true) {
        start("RE500", revision, {}, dual);
        if (!p3B.empty())
            putGroup1Page(kPage3B, p3B);
        if (!p38.empty())
            putGroup2Page(kPage38, p38);
        if (!p3E28.empty())
            putPage(kTargetMap128, p3E28);
        clear();
        forgetLog();
    }
    Bytes stored3B() const { return storedPlain(kPage3B, kGroup1Header); }
    Bytes stored38() const { return storedPlain(kPage38, hosttest::kGroup2Header); }
};

}  // namespace hostdevicetest

#endif
