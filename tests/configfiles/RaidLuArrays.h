// Arrays whose RAID-group/LU list the tests export: a QV600 and a QV700S
// with their pages (the list tests and the performance store's
// initialisation share them).
#ifndef BRELMOX_TESTS_CONFIGFILES_RAIDLUARRAYS_H
#define BRELMOX_TESTS_CONFIGFILES_RAIDLUARRAYS_H

#include <vector>

#include "tests/snapshot/SnapshotPages.h"
#include "tests/status/DriveFixture.h"
#include "tests/support/TestHome.h"
#include "tests/support/VolumeArray.h"
#include "tests/volumes/RaidGroupPages.h"

namespace raidluarrays {

using arraysim::hex;
using Bytes = arraysim::Bytes;
using snapshottest::pairAt;

// QV600 pages. 3A (body 736): entries as RE500 with +2 start HDU, +3 start
// unit, +12 free capacity (x 1,024 in the record); type bits at 724.
// 3E/16 (16,400): LU i at 16 + 32 i: +0 number (16), +2 controllers, +3
// condition (low nibble), +4 group, +5 level, +6 valid status (bits 5-0),
// +8 capacity, +12 staging (16), +20 LU type. 3E/3D and 3E/89: the
// snapshot pages of tests/snapshot/SnapshotPages.h.
inline Bytes qv600Groups() {
    return testsupport::patched(testsupport::pageBody(0x3A, 736),
                                {{4, hex("80 05 00 00 05 01 00 00 00 00 00 00 00 50 00 00")},
                                 {20, hex("80 81 01 00 04 02 00 00 00 00 00 00 00 00 01 00")},
                                 {724, hex("02")}});
}

inline Bytes qv600Lus() {
    Bytes b = testsupport::vendorBody(0x16, 16400);
    for (std::size_t at = 16 + 3; at < b.size(); at += 32)
        b[at] = 0x01;  // undefined
    auto lu = [](int i) { return 16 + 32 * static_cast<std::size_t>(i); };
    return testsupport::patched(
        b, {{8, hex("00 04 00 05")},
            {lu(0), hex("00 00 10 00 00 05 00 00 00 00 10 00 00 20")},
            {lu(1), hex("00 01 01 02 01 81 04 00 FF FF FF FF 00 00 00 00 00 00 00 00 01")},
            {lu(3), hex("00 03 00 03 07 00 00 00 00 20 00 00 01 00")},
            {lu(5), hex("00 05 00 00 00 05 00 00 00 00 08 00 00 00")}});
}

// LU 2 a P-VOL with the V-VOL 5.
inline Bytes qv600Pairs() {
    Bytes b = testsupport::vendorBody(snapshottest::kPairPage, snapshottest::kPairSize);
    return testsupport::patched(b, {{12, hex("00 10 00 01")},
                                    {pairAt(2) + 18, hex("01 00")},
                                    {pairAt(2) + 50, hex("00 05 FF FF")},
                                    {pairAt(5) + 18, hex("02 01 00")},
                                    {pairAt(5) + 49, hex("01 FF FF")}});
}

inline drivetest::DrivePages qv600Drives() {
    drivetest::DrivePages d;
    d.rows = 1;
    d.slot(0, 0, 0x10, 1).slot(0, 3, 0x90, 8, 0x02).slot(0, 4, 0x00, 9, 0x08).slot(0, 7, 0x00, 11);
    return d;
}

class RaidLuArrayTest : public snapshottest::SnapshotTest {
  protected:
    // QV600 (single controller): RAID groups 0 and 1, LUs 0, 1, 3 and 5
    // (LU 5 a V-VOL), four drives.
    void startQV600() {
        const drivetest::DrivePages d = qv600Drives();
        arraysim::ProfileOptions o;
        o.page33Fields = drivetest::page33Fields(drivetest::kQV600, d);
        startVariant(testsupport::volumes::kQV600, o, false);
        sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kQV600, d));
        sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kQV600, d.spares));
        sim_->setPage(
            0, 0x3E, 0x08,
            drivetest::page3E08(drivetest::kQV600,
                                {{0, 0, "VENDOR01", "PRODUCT-A", "R001", 280682183, "SER00001"},
                                 {0, 4, "VEND", "PRODUCT-B", "R2", 769261567, "SER00002"}}));
        putPage(0x3A, qv600Groups());
        putPage(0x3E, qv600Lus(), 0x16);
        putSubpage(snapshottest::kPoolPage,
                   testsupport::vendorBody(snapshottest::kPoolPage, snapshottest::kPoolSize));
        putSubpage(snapshottest::kPairPage, qv600Pairs());
        forgetLog();
    }

    // QV700S: RAID group 0 (RAID 5, 6 x 2 drives) chained over unit 0 HDUs 0
    // to 11 with the end mark, free capacity 2^32 blocks; group 1 (RAID 1,
    // 2 x 1). (The array's page reader refuses a chain that runs past its
    // group's drives, so the cut the writer also makes cannot come from it.) Page 3A by the byte
    // table of tests/volumes/RaidGroupPages.h.
    void startQV700(std::vector<testsupport::Page33Field> extra = {}, bool parts = false) {
        const drivetest::DrivePages d;
        arraysim::ProfileOptions o;
        o.installedParts = parts;
        o.page33Fields = drivetest::page33Fields(drivetest::kQV700, d);
        for (const testsupport::Page33Field &f : voltest::qv700Limits(voltest::kQV700SPage))
            o.page33Fields.push_back(f);
        for (const testsupport::Page33Field &f : extra)
            o.page33Fields.push_back(f);
        startVariant(testsupport::volumes::kQV700S, o, true);
        announceFunctions(true, false);
        sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kQV700, d));
        sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kQV700, d.spares));
        sim_->setPage(0, 0x3E, 0x08, drivetest::page3E08(drivetest::kQV700, {}));
        voltest::QV700Group g0 = voltest::qv700Group(0, 5, 6, 2, {});
        for (int h = 0; h < 12; ++h)
            g0.drives.push_back({0, h});
        g0.rest = 0x00400000;
        voltest::QV700Group g1 = voltest::qv700Group(1, 1, 2, 1, {{1, 0}, {1, 1}});
        putPage(0x3A, voltest::qv700Body(voltest::kQV700SPage, {g0, g1}));
        Bytes lus = testsupport::vendorBody(0x16, 16400);
        for (std::size_t at = 16 + 3; at < lus.size(); at += 32)
            lus[at] = 0x01;
        putVendorPage(0x16, testsupport::Qualifiers{{0, 0, 0, 0, 0, 0}}, lus);
        putSubpage(snapshottest::kPoolPage,
                   testsupport::vendorBody(snapshottest::kPoolPage, snapshottest::kPoolSize));
        putSubpage(snapshottest::kPairPage,
                   testsupport::vendorBody(snapshottest::kPairPage, snapshottest::kPairSize));
        forgetLog();
    }
};

}  // namespace raidluarrays

#endif  // BRELMOX_TESTS_CONFIGFILES_RAIDLUARRAYS_H
