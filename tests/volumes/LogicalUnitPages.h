// LU tables and format pages by their byte tables, for the logical-unit and
// format tests. Offsets are body offsets (body byte 0 is the page code).
//
// 3E/16 RE500 and 3E/2F: byte 8 defined-LU count, 9 last defined LU; entry i
//   at 16 + 128 i: +0 LU number, +1 controllers (current high nibble,
//   default low), +2 parity-correction status high nibble, condition low,
//   +3 RAID group, +4 level, +5 valid status, +6 RAID-group last LU, +8
//   capacity (32), +12 staging (16).
// 3E/16 QV600 and QV700, 3E/86: bytes 8-9 defined-LU count, 10-11 last
//   defined LU (QV600); entry i at 16 + 32 i: +0 LU number (16), +2
//   controllers, +3 correction / condition, +4 RAID group, +5 level, +6
//   quick-format status (bits 7-6) and valid status (5-0), +7 RAID-group
//   last LU, +8 capacity (32), +12 staging (16), +20 LU type, +21 sub code
//   (QV600) or cache partition (QV700), +22 stripe (16), +24 use type, +26
//   current partition, +27 pair partition.
// 3E/07 and 3E/2B: entry n at 8 + 20 n: +0 status, +2 progress (16), +4
//   sense data (16 bytes).
// 3E/38 and 3E/87: 8 format mode, 10 total percent, 12 rest time (32);
//   entry n at 16 + 32 n: +0 entry, +1 status, +2 progress (16), +4 sense.
// 3E/37: 16 mode; LU n's flag at 24 + 8 n.
#ifndef BRELMOX_TESTS_VOLUMES_LOGICALUNITPAGES_H
#define BRELMOX_TESTS_VOLUMES_LOGICALUNITPAGES_H

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "brelmox/brelmox.h"
#include "tests/support/VolumeArray.h"

namespace lutest {

using arraysim::hex;
using testsupport::be;
using testsupport::Bytes;
using testsupport::Patch;
using testsupport::vendorBody;

constexpr int kVendorPage = 0x3E;

constexpr std::size_t re500Entry(int i) {
    return 16 + 128 * static_cast<std::size_t>(i);
}
constexpr std::size_t qvEntry(int i) {
    return 16 + 32 * static_cast<std::size_t>(i);
}
constexpr std::size_t statusEntry(int n) {
    return 8 + 20 * static_cast<std::size_t>(n);
}
constexpr std::size_t listEntry(int n) {
    return 16 + 32 * static_cast<std::size_t>(n);
}

// QV600 revisions: from "0602" with the intermix and sub-code functions.
inline const testsupport::VolumeVariant kQV600New = {"QV600 0679/M", "QV600", -1, "0679/M"};
inline const testsupport::VolumeVariant kQV600HNew = {"QV600H 0679/M", "QV600H", -1, "0679/M"};
// QV600 below the intermix revision "x658".
inline const testsupport::VolumeVariant kQV600Old = {"QV600 0657/M", "QV600", -1, "0657/M"};
// RE500 below "0509".
inline const testsupport::VolumeVariant kRE500Old = {"RE500 0508/A", "RE500", -1, "0508/A"};

// A table page whose every position is undefined (condition 1), then the
// patches: re500 true for the 128-byte entries (condition at +2), else the
// 32-byte ones (condition at +3).
inline Bytes emptyTable(int subpage, std::size_t size, bool re500,
                        std::initializer_list<Patch> patches) {
    Bytes b = vendorBody(subpage, size);
    const std::size_t step = re500 ? 128 : 32;
    for (std::size_t at = 16 + (re500 ? 2 : 3); at < b.size(); at += step)
        b[at] = 0x01;
    return testsupport::patched(b, patches);
}

// A QV600H page beyond 65,535 bytes: the 32-bit count of the bytes after
// byte 7 at 4-7, read in split pieces (see splitReads).
inline Bytes longTable(Bytes b) {
    return testsupport::patched(b, {{4, be(static_cast<std::uint32_t>(b.size() - 8), 4)}});
}
// The LAN settings under which a QV600 reads such a page in pieces.
constexpr char kSplitReads[] =
    "RetryCount=0\nRetryCount(Sel)=0\nBatchTransMode(ModeSelSns)=0\nSplitLength(Sense)=32768\n";

// One record as text, for readable comparisons.
inline std::string describe(const LogicalUnit &r) {
    char b[400];
    std::snprintf(b, sizeof b,
                  "lu %d rg %d level %d staging %d capa %d befor %d cp %d pairv %d pair %d cur %d "
                  "stripe %d use %d dctl %d cctl %d status %d hb %d valid %d qf %d corr %d last "
                  "%d type %d sub %d",
                  r.luNumber, r.rgNumber, r.raid_level, r.staging, r.capacity, r.befor_lun,
                  r.cachepart_no, r.pair_cachepart_valid, r.pair_cachepart_no,
                  r.current_cachepart_no, r.stripe, r.lu_use_type, r.defaultCTL, r.currentCTL,
                  r.status, r.hostblock, r.lu_valid, r.qf_status, r.correction_status, r.rg_last_lu,
                  r.unit_type, r.unit_type_sub_code);
    return b;
}

// An empty list entry.
inline LogicalUnit undefinedLU() {
    LogicalUnit r = {};
    r.status = 1;
    return r;
}

}  // namespace lutest

#endif
