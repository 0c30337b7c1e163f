// QV_RaidLuImport and QV_RaidLuImportEx end to end against the simulated
// array: the lists QV_RaidLuExport writes read back into the groups, LUs,
// chains and spares the array holds; a refused file (one row per fault)
// deletes nothing; "[Update]" keeps the array's groups.
//
// Pages as in RaidLuExportTest: QV600 3A entry g at 4 + 16 g (+0 flags, +1
// level, +2 start HDU, +3 start unit, +4 width, +5 depth, +12 free
// capacity); 3E/16 LU i at 16 + 32 i (+0 number, +2 controllers, +3
// condition, +4 group, +5 level, +8 capacity, +12 staging, +20 LU type,
// +21 cache partition, +22 stripe size); RE500 3A entry g at 4 + 16 g (+2
// start port, +3 start row), 3E/16 LU i at 16 + 128 i.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/snapshot/SnapshotPages.h"
#include "tests/status/DriveFixture.h"
#include "tests/support/TestHome.h"
#include "tests/support/VolumeArray.h"
#include "tests/volumes/RaidGroupPages.h"

namespace raidluimporttest {

using arraysim::hex;
using testsupport::readFile;
using testsupport::writeFile;
using Bytes = arraysim::Bytes;

// text with the first from replaced by to (the test fails without from).
std::string replaced(const std::string &text, const std::string &from, const std::string &to) {
    // Only the first occurrence is replaced. If the pattern is absent, EXPECT_NE records a failure
    // but the text comes back unchanged, so a table of cases still builds and that case runs on
    // the unedited list.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos)
        return text;
    return text.substr(0, at) + to + text.substr(at + from.size());
}

// Offset of QV600/QV700 LU entry i in the 3E/16 body: 16 header bytes, then 32 bytes per entry.
// For example, lu(0) is 16 and lu(1) is 48.
std::size_t lu(int i) { return 16 + 32 * static_cast<std::size_t>(i); }

// Output tables for QV_RaidLuImport, sized to the full QV_RG_MAX and QV_LU_MAX entries that the
// call fills in place.
struct Records {
    std::vector<RaidGroup> rg = std::vector<RaidGroup>(QV_RG_MAX);
    std::vector<LogicalUnit> lu = std::vector<LogicalUnit>(QV_LU_MAX);
    // Sets every byte of both tables (the tests use 0xA5). Any entry the reader does not write
    // then differs from the zeroed or undefined entries the checks expect.
    void fill(unsigned char byte) {
        std::memset(rg.data(), byte, rg.size() * sizeof(RaidGroup));
        std::memset(lu.data(), byte, lu.size() * sizeof(LogicalUnit));
    }
};

// Builds one simulated array per test and exports its list into text_. Edited copies of that text
// are then fed back through QV_RaidLuImport or QV_RaidLuImportEx, and the records, written pages
// and log are checked.
class RaidLuImportTest : public snapshottest::SnapshotTest {
  protected:
    // The exported list. Edits go to edited.txt instead, so no case overwrites the exported file.
    std::string list() const { return homeFile("rglist.txt"); }
    std::string edited() const { return homeFile("edited.txt"); }

    // QV600, one controller: group 0 RAID 5 of 3 x 1 from unit 0 HDU 0 over
    // three 146 GB drives (HDUs 0-2); LU 0 and LU 1 in it; no remote path.
    // The AT variant (device type 4) the same way.
    void startQV600(const testsupport::VolumeVariant &v = testsupport::volumes::kQV600,
                    const drivetest::DriveModel &m = drivetest::kQV600) {
        drivetest::DrivePages d;
        d.rows = 1;
        // The three row-0 slots that group 0 uses. They get configuration byte 0x10, the same byte
        // the QV700 fixture gives its group drives; its spare gets 0x45.
        d.slot(0, 0, 0x10, 1).slot(0, 1, 0x10, 1).slot(0, 2, 0x10, 1);
        arraysim::ProfileOptions o;
        // Page 33 fields come from the same DrivePages as the slot and identity pages. They go in
        // through the profile, before startVariant.
        o.page33Fields = drivetest::page33Fields(m, d);
        startVariant(v, o, false);
        // Pages 30, 3E/12 and 3E/08 are set after startVariant and all derive from d. This keeps
        // the slot list, spare list and identity rows in agreement.
        sim_->setPage(0, 0x30, 0, drivetest::page30(m, d));
        sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(m, d.spares));
        sim_->setPage(0, 0x3E, 0x08,
                      drivetest::page3E08(
                          m,
                          {{0, 0, "VENDOR01", "PRODUCT-A", "R001", 280682183, "SER00001"},
                           {0, 1, "VENDOR01", "PRODUCT-A", "R001", 280682183, "SER00002"},
                           {0, 2, "VENDOR01", "PRODUCT-A", "R001", 280682183, "SER00003"}}));
        // Patched at offset 4, which is group entry 0 (4 + 16 × 0). Every other entry keeps the
        // body pageBody returns.
        putPage(0x3A, testsupport::patched(
                          testsupport::pageBody(0x3A, 736),
                          {{4, hex("80 05 00 00 03 01 00 00 00 00 00 00 00 50 00 00")}}));
        // Each loop pass marks the condition byte (+3) of one 32-byte entry, starting at 19 = 16 +
        // 3, so every LU begins as undefined.
        Bytes lus = testsupport::vendorBody(0x16, 16400);
        for (std::size_t at = 16 + 3; at < lus.size(); at += 32)
            lus[at] = 0x01;  // undefined
        // The marking runs before the patch, so only LU 0 and LU 1 carry real entries over the
        // marked table. Body offset 8 is patched as well.
        putPage(0x3E,
                testsupport::patched(
                    lus, {{8, hex("00 04 00 05")},
                          {lu(0), hex("00 00 10 00 00 05 00 00 00 00 10 00 00 20")},
                          {lu(1), hex("00 01 01 00 00 05 00 00 00 00 20 00 00 00")}}),
                0x16);
        putSubpage(snapshottest::kPoolPage,
                   testsupport::vendorBody(snapshottest::kPoolPage, snapshottest::kPoolSize));
        putSubpage(snapshottest::kPairPage,
                   testsupport::vendorBody(snapshottest::kPairPage, snapshottest::kPairSize));
        // From here on, reads of page 3E subpage 25 answer with this check condition. It is
        // registered before the export, so the export and every later import meet it.
        sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x95, 0x36).forPage(0x3E, 0x25));
        // The export runs last, once every page is in place, so text_ lists exactly this array.
        exportList();
    }

    // QV600H with drive units 0 (type 2) and 1 (type 1): group 0 RAID 5 of
    // 3 x 1 from unit 1 HDU 0 over three FC drives; LU 0 in it.
    void startQV600H() {
        drivetest::DrivePages d;
        d.rows = 2;
        d.slot(1, 0, 0x10, 1).slot(1, 1, 0x10, 1).slot(1, 2, 0x10, 1);
        arraysim::ProfileOptions o;
        // Two drive units with types 2 and 1. The group's three drives are placed in unit 1.
        o.driveUnits = 2;
        o.unitTypes = Bytes{2, 1};
        o.page33Fields = drivetest::page33Fields(drivetest::kQV600H, d);
        startVariant(testsupport::volumes::kQV600H, o, false);
        sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kQV600H, d));
        sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kQV600H, d.spares));
        sim_->setPage(0, 0x3E, 0x08,
                      drivetest::page3E08(
                          drivetest::kQV600H,
                          {{1, 0, "VENDOR01", "PRODUCT-A", "R001", 280682183, "SER00001"},
                           {1, 1, "VENDOR01", "PRODUCT-A", "R001", 280682183, "SER00002"},
                           {1, 2, "VENDOR01", "PRODUCT-A", "R001", 280682183, "SER00003"}}));
        // A larger 3A body than the QV600's. Group entry 0 is again at offset 4, with start unit
        // 1.
        putPage(0x3A, testsupport::patched(
                          testsupport::pageBody(0x3A, 1456),
                          {{4, hex("80 05 00 01 03 01 00 00 00 00 00 00 00 50 00 00")}}));
        // On this model the LU table is subpage 86, 65552 bytes long. The undefined-marking loop
        // and the lu() offsets are the same as for the QV600.
        Bytes lus = testsupport::vendorBody(0x86, 65552);
        for (std::size_t at = 16 + 3; at < lus.size(); at += 32)
            lus[at] = 0x01;
        putSubpage(0x86, testsupport::patched(
                             lus, {{lu(0), hex("00 00 10 00 00 05 00 00 00 00 10 00 00 20")}}));
        putSubpage(snapshottest::kPoolPage,
                   testsupport::vendorBody(snapshottest::kPoolPage, snapshottest::kPoolSize));
        putSubpage(snapshottest::kPairPage,
                   testsupport::vendorBody(snapshottest::kPairPage, snapshottest::kPairSize));
        sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x95, 0x36).forPage(0x3E, 0x25));
        exportList();
    }

    // QV700S: group 0 RAID 5 of 6 x 2 over unit 0 HDUs 0-11, group 1 RAID 1
    // of 2 x 1 over unit 1 HDUs 0-1; LU 0 in group 0 (partition 1), LU 1 in
    // group 1; stripe 64.
    void startQV700(arraysim::Bytes functionRevision = testsupport::functionBitsOff({})) {
        drivetest::DrivePages d;
        d.rows = 2;
        d.drives = 15;
        std::vector<drivetest::Drive> identities;
        // Adds one drive to both the slot list and the identity list, so the two stay in step. The
        // serial follows the slot: unit 1 HDU 2 gives "SER102".
        auto drive = [&](int u, int h, int cfg) {
            d.slot(u, h, cfg, 1);
            identities.push_back({u, h, "VENDOR01", "PRODUCT-A", "R001", 280682183,
                                  "SER" + std::to_string(u * 100 + h)});
        };
        // Twelve drives for group 0 (6 × 2) in unit 0, two for group 1 in unit 1, and the spare.
        // That makes 15 drives, matching d.drives.
        for (int h = 0; h < 12; ++h)
            drive(0, h, 0x10);
        drive(1, 0, 0x10);
        drive(1, 1, 0x10);
        drive(1, 2, 0x45);  // a spare
        arraysim::ProfileOptions o;
        o.driveUnits = 2;
        o.unitTypes = Bytes{1, 1};
        o.page33Fields = drivetest::page33Fields(drivetest::kQV700, d);
        // The QV700S limit fields are appended after the drive-derived page 33 fields.
        for (const testsupport::Page33Field &f : voltest::qv700Limits(voltest::kQV700SPage))
            o.page33Fields.push_back(f);
        // Tests clear gate bits by passing functionBitsOff with the bits to turn off. The default
        // clears none.
        o.functionRevision = functionRevision;
        startVariant(testsupport::volumes::kQV700S, o, true);
        announceFunctions(true, false);
        sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kQV700, d));
        sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kQV700, d.spares));
        sim_->setPage(0, 0x3E, 0x08, drivetest::page3E08(drivetest::kQV700, identities));
        // Group 0's twelve drives are added by the loop after qv700Group returns. Group 1's two
        // drives are passed in the call.
        voltest::QV700Group g0 = voltest::qv700Group(0, 5, 6, 2, {});
        for (int h = 0; h < 12; ++h)
            g0.drives.push_back({0, h});
        voltest::QV700Group g1 = voltest::qv700Group(1, 1, 2, 1, {{1, 0}, {1, 1}});
        putPage(0x3A, voltest::qv700Body(voltest::kQV700SPage, {g0, g1}));
        Bytes lus = testsupport::vendorBody(0x16, 16400);
        for (std::size_t at = 16 + 3; at < lus.size(); at += 32)
            lus[at] = 0x01;
        // Each 24-byte entry adds the LU type (+20), cache partition (+21) and stripe (+22) to the
        // QV600 fields. "00 40" at +22 is 0x40 = 64. LU 0 gets partition 1 and LU 1 gets partition
        // 0.
        lus = testsupport::patched(
            lus, {{lu(0), hex("00 00 10 00 00 05 00 00 00 00 10 00 00 20 00 00 00 00 00 00 00 01 "
                              "00 40")},
                  {lu(1), hex("00 01 01 00 01 01 00 00 00 00 08 00 00 00 00 00 00 00 00 00 00 00 "
                              "00 40")}});
        // Written through putVendorPage with explicit qualifiers rather than putPage.
        putVendorPage(0x16, testsupport::Qualifiers{{0, 0, 0, 0, 0, 0}}, lus);
        putSubpage(snapshottest::kPoolPage,
                   testsupport::vendorBody(snapshottest::kPoolPage, snapshottest::kPoolSize));
        putSubpage(snapshottest::kPairPage,
                   testsupport::vendorBody(snapshottest::kPairPage, snapshottest::kPairSize));
        exportList();
    }

    // RE500 (single controller): groups 0 (RAID 5, 5 x 1 from row 0 port 0)
    // and 2 (RAID 1+0, 4 x 2 from row 1 port 1); LUs 0, 1 and 3; drives at
    // unit 0 HDU 4 (180 GB) and 5 (9 GB), and with detached a drive in state
    // 14 at HDU 7.
    void startRE500(const testsupport::VolumeVariant &v, bool detached = false) {
        drivetest::DrivePages d;
        d.slot(0, 4, 0x00, 9, 0x08).slot(0, 5, 0x00, 13, 0x40);
        std::vector<drivetest::Drive> identities = {
            {0, 4, "VENDOR01", "PRODUCT-A", "R001", 343687168, ""},
            {0, 5, "VEND", "PRODUCT-B", "R2", 17171159, ""}};
        // With detached set, a third drive at HDU 7 joins both the slot list and the identity
        // rows. RE500Refusals uses this to show a whole-looking drive is refused.
        if (detached) {
            d.slot(0, 7, 0x00, 11);
            identities.push_back({0, 7, "VEND", "PRODUCT-C", "R3", 17171159, ""});
        }
        arraysim::ProfileOptions o;
        o.page33Fields = drivetest::page33Fields(drivetest::kRE500, d);
        startVariant(v, o, false);
        sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kRE500, d));
        sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kRE500, d.spares));
        sim_->setPage(0, 0x3E, 0x08, drivetest::page3E08(drivetest::kRE500, identities));
        // Two group entries are patched: offset 4 is entry 0 and offset 36 is entry 2 (4 + 16 ×
        // 2). Group 1 stays undefined between them.
        putPage(0x3A, testsupport::patched(
                          testsupport::pageBody(0x3A, 336),
                          {{4, hex("80 05 00 00 05 01 00 00 00 00 00 00 00 0F 42 40")},
                           {36, hex("80 81 01 01 04 02")}}));
        // The 128-LU mode keeps its LU table in subpage 2F.
        const bool lu128 = &v == &testsupport::volumes::kRE500LU128;
        // The choice is made by address. Only the kRE500LU128 object itself selects subpage 2F
        // with a 16400-byte table; any other variant, even an equal copy, takes subpage 16 with
        // 8205 bytes.
        const int subpage = lu128 ? 0x2F : 0x16;
        Bytes lus = testsupport::vendorBody(subpage, lu128 ? 16400 : 8205);
        // RE500 entries are 128 bytes long, with the undefined marker at +2, starting at 18 = 16 +
        // 2.
        for (std::size_t at = 16 + 2; at < lus.size(); at += 128)
            lus[at] = 0x01;  // undefined
        // Entries at 16, 144 and 400 are LUs 0, 1 and 3 (16 + 128 × i), so LU 2 stays undefined.
        // RE500ListReadsBackInLineOrder relies on that gap.
        putPage(0x3E,
                testsupport::patched(
                    lus, {{16, hex("00 10 00 00 05 01 00 00 00 00 10 00 00 20")},
                          {144, hex("01 01 02 02 81 01 00 00 FF FF FF FF 00 00")},
                          {400, hex("03 00 03 05 00 01 00 00 00 20 00 00 01 00")}}),
                subpage);
        exportList();
    }

    void exportList() {
        // ASSERT in a void helper returns only from the helper. The calling test goes on, with
        // text_ holding whatever it held before.
        ASSERT_EQ(QV_RaidLuExport("array1", nullptr, list().c_str()), 0) << apilog();
        text_ = readFile(list());
        // Both resets come after the file is read back. This keeps the export's commands and log
        // lines out of the checks the test makes on the import.
        clear();
        forgetLog();
    }

    // QV_RaidLuImport of text (written to a file of its own).
    int importText(const std::string &text, Records *r) {
        // Every call rewrites edited.txt from text and resets again. Cases in one loop therefore
        // see neither each other's commands nor their log lines.
        EXPECT_TRUE(writeFile(edited(), text));
        clear();
        forgetLog();
        return QV_RaidLuImport("array1", edited().c_str(), r->rg.data(), r->lu.data());
    }
    int importTextEx(const std::string &text, RaidLUInformation *info) {
        EXPECT_TRUE(writeFile(edited(), text));
        clear();
        forgetLog();
        // The Ex form fills one RaidLUInformation record instead of two tables. Its second
        // argument is passed as nullptr throughout.
        return QV_RaidLuImportEx("array1", nullptr, edited().c_str(), info);
    }

    bool logHas(const std::string &s) const {
        // Only lines logged since the last forgetLog are searched, and a substring match is
        // enough, so a message can be given in part.
        for (const std::string &l : newLogLines())
            if (l.find(s) != std::string::npos)
                return true;
        return false;
    }

    // The list from the most recent exportList. Cases derive their edited texts from it.
    std::string text_;
};

// The fields the readers set, against what the array reports.
void expectSameGroup(const RaidGroup &got, const RaidGroup &held, bool types) {
    // types is false for the RE500 lists, whose groups are compared without unit_type and its sub
    // code.
    EXPECT_EQ(got.rgnum, held.rgnum);
    EXPECT_EQ(got.level, held.level);
    EXPECT_EQ(got.row, held.row);
    EXPECT_EQ(got.port, held.port);
    EXPECT_EQ(got.width, held.width);
    EXPECT_EQ(got.depth, held.depth);
    if (types) {
        EXPECT_EQ(got.unit_type, held.unit_type);
        EXPECT_EQ(got.unit_type_sub_code, held.unit_type_sub_code);
    }
}

// Compares the LU fields the readers fill against QV_GetLogicalUnit. Status is compared by class,
// so an LU held with status 3 must read back as 2.
void expectSameLu(const LogicalUnit &got, const LogicalUnit &held) {
    EXPECT_EQ(got.luNumber, held.luNumber);
    EXPECT_EQ(got.capacity, held.capacity);
    // The list has one word for every status but normal.
    EXPECT_EQ(got.status, held.status == 0 ? 0 : 2);
    EXPECT_EQ(got.staging, held.staging);
    EXPECT_EQ(got.currentCTL, held.currentCTL);
    EXPECT_EQ(got.defaultCTL, held.defaultCTL);
    EXPECT_EQ(got.rgNumber, held.rgNumber);
    EXPECT_EQ(got.raid_level, held.raid_level);
}

// Checks both tables from the given index to the end. Group entries must be all zero bytes; LU
// entries must equal a zeroed LU whose status is 1. After fill(0xA5) this shows the reader wrote
// every one of them. ASSERT stops at the first mismatch and names that entry.
void expectUndefinedFrom(const Records &r, int groups, int lus) {
    const RaidGroup zeroGroup{};
    for (int i = groups; i < QV_RG_MAX; ++i)
        ASSERT_EQ(std::memcmp(&r.rg[static_cast<std::size_t>(i)], &zeroGroup, sizeof zeroGroup), 0)
            << "group entry " << i;
    LogicalUnit undefined{};
    undefined.status = 1;
    for (int i = lus; i < QV_LU_MAX; ++i)
        ASSERT_EQ(std::memcmp(&r.lu[static_cast<std::size_t>(i)], &undefined, sizeof undefined), 0)
            << "LU entry " << i;
}

TEST_F(RaidLuImportTest, QV600ListReadsBackAndDeletesTheGroupsOnce) {
    startQV600();
    std::vector<RaidGroup> held(QV_RG_MAX);
    std::vector<LogicalUnit> heldLus(QV_LU_MAX);
    // The array's own view, read before any import, is the reference for the records.
    ASSERT_EQ(QV_GetRaidGroups("array1", held.data()), 0);
    ASSERT_EQ(QV_GetLogicalUnit("array1", nullptr, heldLus.data()), 0);

    Records r;
    // Pre-filled so that expectUndefinedFrom can show the reader cleared the unused tail.
    r.fill(0xA5);
    ASSERT_EQ(importText(text_, &r), 0) << apilog();
    expectSameGroup(r.rg[0], held[0], true);
    EXPECT_EQ(r.rg[0].unit_type, 1);
    expectSameLu(r.lu[0], heldLus[0]);
    expectSameLu(r.lu[1], heldLus[1]);
    EXPECT_EQ(r.lu[1].unit_type, 1);
    // Group 0 and LUs 0 and 1 are defined. Everything from group 1 and LU 2 on must be cleared.
    expectUndefinedFrom(r, 1, 2);
    // One write: the delete-all of page 3A.
    ASSERT_EQ(selectCount(), 1u);
    EXPECT_FALSE(selectedBodies(0x3A).empty());

    // "[Update]" first: the same records, nothing written.
    Records u;
    // With "[Update]" as the first line, the same records come back but no page is written. u is
    // not pre-filled here.
    ASSERT_EQ(importText("[Update]\n" + text_, &u), 0) << apilog();
    expectSameGroup(u.rg[0], held[0], true);
    expectSameLu(u.lu[1], heldLus[1]);
    EXPECT_EQ(selectCount(), 0u);
}

// The AT and H variants of the QV600 form read back the same way.
TEST_F(RaidLuImportTest, QV600ATAndHListsReadBack) {
    // Each pass restarts the fixture. startQV600 takes the AT variant and drive model, while
    // startQV600H builds its own.
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "QV600AT" : "QV600H");
        if (variant == 0)
            startQV600(testsupport::volumes::kQV600AT, drivetest::kQV600AT);
        else
            startQV600H();
        std::vector<RaidGroup> held(QV_RG_MAX);
        std::vector<LogicalUnit> heldLus(QV_LU_MAX);
        ASSERT_EQ(QV_GetRaidGroups("array1", held.data()), 0);
        ASSERT_EQ(QV_GetLogicalUnit("array1", nullptr, heldLus.data()), 0);
        Records r;
        ASSERT_EQ(importText(text_, &r), 0) << apilog() << text_;
        expectSameGroup(r.rg[0], held[0], true);
        expectSameLu(r.lu[0], heldLus[0]);
        // EXPECT rather than ASSERT, so the second variant still runs after a miscount in the
        // first.
        EXPECT_EQ(selectCount(), 1u);
    }
}

// One row per refusal of the QV600 reader: the code, and no write.
TEST_F(RaidLuImportTest, QV600RefusalsDeleteNothing) {
    startQV600();
    const std::string t = text_;
    // Anchors copied from the exported QV600 list. Their spacing must match the export exactly, or
    // replaced reports them missing.
    const std::string group = " 0     5        0         0             3                1";
    const std::string lu0 = "     0       4096  Normal";
    const std::string drive0 = "Unit0 ,HDU0  VENDOR01";
    struct Case {
        const char *what;
        std::string text;
        int code;
    };
    // Adds a comment line, a blank line and a blank-only line before the header, plus a comment
    // line before the LU separator. The case expects the list to be accepted.
    const std::string comments = replaced(
        replaced(t, "QV Name", "# a comment\n\n   \nQV Name"), "---- LU", "#    7  V-VOL\n---- LU");
    // Description, edited text and expected code for each case. The separator "---- LU
    // Configuration ----" is 26 characters, so a blank and 230 x's make it 257; the other long
    // case inserts 250 x's after "QV Name : ".
    const Case cases[] = {
        {"comments and blank lines anywhere", comments, 0},
        {"title", replaced(t, "configuration information list.", "configuration list."), 1047},
        {"header item without blank before ':'", replaced(t, "QV Name :", "QV Name:"), 1047},
        {"column line with a trailing blank", replaced(t, "Type\nGroup", "Type  \nGroup"), 1047},
        {"[Update] not first", replaced(t, "QV Name", "[Update]\nQV Name"), 1047},
        {"no drive section", t.substr(0, t.find("---- Drive")), 261},
        {"group beyond the limit", replaced(t, group, " 99     5        0         0       3  1"),
         1049},
        {"group starts at slot 14",
         replaced(t, group, " 0     5        0        14             1                1"), 1049},
        {"group slots past the grid",
         replaced(t, group, " 0     5        1        14             3                1"), 1049},
        {"group width 17",
         replaced(t, group, " 0     5        0         0            17                1"), 1049},
        {"group of type AT over FC drives", replaced(t, "5368709120  FC", "5368709120  AT"), 1329},
        {"LU status Unknown", replaced(t, lu0, "     0       4096  Unknown"), 1050},
        {"LU status Invalidated(Normal)", replaced(t, lu0, "     0       4096  Invalidated(Normal)"),
         1050},
        {"LU twice", replaced(t, "     1       8192", "     0       8192"), 1050},
        {"LU in a group not defined", replaced(t, "  0  5           2.0 MB", "  3  5           2.0 MB"),
         1329},
        {"LU capacity over 32 bits", replaced(t, lu0, "     0 4294967296  Normal"), 1050},
        {"LU type BD", replaced(t, "2.0 MB  FC", "2.0 MB  BD"), 1329},
        {"drive twice", replaced(t, "Unit0 ,HDU1 ", "Unit0 ,HDU0 "), 1051},
        {"drive slot empty", replaced(t, "Unit0 ,HDU2 ", "Unit0 ,HDU5 "), 1048},
        {"drive larger than the array's", replaced(t, "146GB", "400GB"), 1048},
        {"drive capacity word", replaced(t, "146GB", "147GB"), 1051},
        {"drive unit beyond the array", replaced(t, drive0, "Unit7 ,HDU0  VENDOR01"), 1051},
        {"drive type SATA", replaced(t, "SER00001       FC", "SER00001       SATA"), 1329},
        {"last line without newline", t.substr(0, t.size() - 1), 0},
        {"a line of 257 characters",
         replaced(t, "---- LU Configuration ----\n",
                  "---- LU Configuration ---- " + std::string(230, 'x') + "\n"),
         261},
        {"a header line of 257 characters",
         replaced(t, "QV Name : ", "QV Name : " + std::string(250, 'x')), 1047},
    };
    // Cases share the fixture's array, which no refused import changes.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Records r;
        EXPECT_EQ(importText(c.text, &r), c.code) << apilog();
        // Accepted cases must write exactly once, refused ones not at all. A refusal deletes
        // nothing.
        EXPECT_EQ(selectCount(), c.code == 0 ? 1u : 0u);
    }
}

TEST_F(RaidLuImportTest, QV600ReaderLogsTheTypeFaults) {
    startQV600();
    Records r;
    // A type word the reader doesn't know gives 1049 and logs the word. A known word that differs
    // from the array's gives 1329 and logs both type pairs.
    ASSERT_EQ(importText(replaced(text_, "5368709120  FC", "5368709120  XY"), &r), 1049);
    EXPECT_TRUE(logHas("RG Type illegal, Type=XY")) << apilog();
    ASSERT_EQ(importText(replaced(text_, "5368709120  FC", "5368709120  AT"), &r), 1329);
    EXPECT_TRUE(logHas("RG Type different, Export:unitType=2 unitTypeSubCode=0, "
                       "Import:unitType=1 unitTypeSubCode=0"))
        << apilog();
    // A group starting at slot 14 with width 1 is refused by its position, and the log names the
    // unit and HDU.
    ASSERT_EQ(importText(replaced(text_, " 0     5        0         0             3",
                                  " 0     5        0        14             1"),
                         &r),
              1049);
    EXPECT_TRUE(logHas("Start Unit illegal, Start Unit No.=0, Location HDU No.=14")) << apilog();
}

TEST_F(RaidLuImportTest, ArgumentChecksComeBeforeTheRegistry) {
    startQV600();
    Records r;
    // The tables are filled but only passed along. The checks concern codes, log messages and the
    // absence of commands.
    r.fill(0xA5);
    struct Case {
        const char *path;
        RaidGroup *rg;
        LogicalUnit *lu;
        const char *message;
    };
    const std::string path = list();
    const Case cases[] = {
        {nullptr, r.rg.data(), r.lu.data(), "Invalid Parameter : filename = NULL"},
        {"", r.rg.data(), r.lu.data(), "Invalid Parameter : There is no file name."},
        {path.c_str(), nullptr, r.lu.data(), "Invalid Parameter : rg = NULL"},
        {path.c_str(), r.rg.data(), nullptr, "Invalid Parameter : lu = NULL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        clear();
        forgetLog();
        // An unregistered name would be 4: the checks come first.
        EXPECT_EQ(QV_RaidLuImport("nothere", c.path, c.rg, c.lu), QV_ERR_INVALID_PARAMETER);
        EXPECT_TRUE(logHas(c.message)) << apilog();
        // No command reaches the array for any of these argument checks.
        EXPECT_TRUE(cdbs().empty());
    }
    // A file that cannot be opened: 260, nothing deleted.
    clear();
    // A path in the home directory that nothing ever writes.
    EXPECT_EQ(QV_RaidLuImport("array1", homeFile("none.txt").c_str(), r.rg.data(), r.lu.data()),
              QV_ERR_FILE_OPEN);
    EXPECT_EQ(selectCount(), 0u);
    // The Ex form on a QV600: 279, the record cleared.
    auto info = std::make_unique<RaidLUInformation>();
    std::memset(info.get(), 0xA5, sizeof *info);
    EXPECT_EQ(QV_RaidLuImportEx("array1", nullptr, path.c_str(), info.get()),
              QV_ERR_UNSUPPORTED_DEVICE);
    const unsigned char *b = reinterpret_cast<const unsigned char *>(info.get());
    EXPECT_TRUE(std::all_of(b, b + sizeof *info, [](unsigned char x) { return x == 0; }));
}

TEST_F(RaidLuImportTest, QV700ListReadsBackIntoTheRecord) {
    startQV700();
    auto held = std::make_unique<RaidGroupInformation>();
    std::vector<LogicalUnit> heldLus(QV_LU_MAX);
    // The reference includes the drive chains (rgdrv) as well as the group entries.
    ASSERT_EQ(QV_GetRaidGroupInformation("array1", nullptr, held.get()), 0);
    ASSERT_EQ(QV_GetLogicalUnit("array1", nullptr, heldLus.data()), 0);

    auto info = std::make_unique<RaidLUInformation>();
    // Filled so that any field the reader leaves unset would show as 0xA5.
    std::memset(info.get(), 0xA5, sizeof *info);
    ASSERT_EQ(importTextEx(text_, info.get()), 0) << apilog() << text_;
    const RaidGroupInformation &got = info->rgparam;
    ASSERT_EQ(got.rg_count, 2);
    ASSERT_EQ(held->rg_count, 2);
    // Group entries are compared field by field. valid_index is compared on bit 0 only, and
    // rg_type must be 1.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.rg[i].rgnum, held->rg[i].rgnum);
        EXPECT_EQ(got.rg[i].level, held->rg[i].level);
        EXPECT_EQ(got.rg[i].start_unit_no, held->rg[i].start_unit_no);
        EXPECT_EQ(got.rg[i].start_hdu_no, held->rg[i].start_hdu_no);
        EXPECT_EQ(got.rg[i].parity_hdu_count, held->rg[i].parity_hdu_count);
        EXPECT_EQ(got.rg[i].parity_count, held->rg[i].parity_count);
        EXPECT_EQ(got.rg[i].valid_index & 1, 1);
        EXPECT_EQ(got.rg[i].rg_type, 1);
    }
    // The chains: every drive of both groups, ending with -1 -1.
    for (int u = 0; u < QV_RG_UNITS; ++u) {
        for (int h = 0; h < QV_RG_HDUS; ++h) {
            SCOPED_TRACE(std::to_string(u) + "-" + std::to_string(h));
            const RgDriveInfo &g = got.rgdrv[u][h];
            const RgDriveInfo &a = held->rgdrv[u][h];
            EXPECT_EQ(g.valid_index & 1, a.valid_index & 1);
            if ((a.valid_index & 1) != 0) {
                EXPECT_EQ(g.next_unit_no, a.next_unit_no);
                EXPECT_EQ(g.next_hdu_no, a.next_hdu_no);
            }
        }
    }
    // Group 0's last drive is unit 0 HDU 11 (6 × 2 = 12 drives from HDU 0). Group 1's last is unit
    // 1 HDU 1. Both close their chain with -1.
    EXPECT_EQ(got.rgdrv[0][11].next_unit_no, -1);
    EXPECT_EQ(got.rgdrv[1][1].next_hdu_no, -1);
    // LUs 0 and 1 keep the held partition and the patched stripe 64 (0x0040), with unit type 1 and
    // befor_lun -2.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        expectSameLu(info->luparam[i], heldLus[static_cast<std::size_t>(i)]);
        EXPECT_EQ(info->luparam[i].cachepart_no, heldLus[static_cast<std::size_t>(i)].cachepart_no);
        EXPECT_EQ(info->luparam[i].stripe, 64);
        EXPECT_EQ(info->luparam[i].unit_type, 1);
        EXPECT_EQ(info->luparam[i].befor_lun, -2);
    }
    // LU 2 was never patched, so it reads back with status 1.
    EXPECT_EQ(info->luparam[2].status, 1);
    // The drive with configuration byte 0x45 at unit 1 HDU 2 is the only spare.
    ASSERT_EQ(info->spare_count, 1);
    EXPECT_EQ(info->spareinfo[0].unit_no, 1);
    EXPECT_EQ(info->spareinfo[0].hdu_no, 2);
    // The Ex import writes no page in this test.
    EXPECT_EQ(selectCount(), 0u);
}

// A group whose type byte is no type the QV700 page defines is written with
// the type "--", which names no drive type: reading the list back refuses
// the group's line (the list cannot say which drives to build it from), and
// a group of a defined type (byte 1, "AT") reads as far as its drives'
// type check.
TEST_F(RaidLuImportTest, QV700GroupOfAnUndefinedTypeIsRefusedOnReadBack) {
    startQV700();
    struct Case {
        int typeByte;
        const char *word;
        int code;
        const char *message;
    };
    const Case cases[] = {
        {2, "--", 1049, "RG Type illegal, Type=--"},
        {1, "AT", 1329, "RG(Configuration) Type different, RG No. = 1, Export=2, Import=1"},
    };
    // Each case rebuilds page 3A with group 1's type byte changed and exports again, so text_
    // carries the word that byte exports as.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        voltest::QV700Group g0 = voltest::qv700Group(0, 5, 6, 2, {});
        for (int h = 0; h < 12; ++h)
            g0.drives.push_back({0, h});
        voltest::QV700Group g1 = voltest::qv700Group(1, 1, 2, 1, {{1, 0}, {1, 1}});
        g1.type = c.typeByte;
        putPage(0x3A, voltest::qv700Body(voltest::kQV700SPage, {g0, g1}));
        exportList();
        // The group 1 configuration line must end in the expected type word.
        EXPECT_NE(text_.find("        1  1              1          0                2             1 "
                             "             0  " +
                             std::string(c.word) + "\n"),
                  std::string::npos)
            << text_;
        auto info = std::make_unique<RaidLUInformation>();
        EXPECT_EQ(importTextEx(text_, info.get()), c.code);
        EXPECT_TRUE(logHas(c.message)) << apilog();
        // Neither refusal writes.
        EXPECT_EQ(selectCount(), 0u);
    }
}

// One row per refusal of the QV700 reader: code and message.
TEST_F(RaidLuImportTest, QV700RefusalsWithTheirMessages) {
    startQV700();
    const std::string t = text_;
    // Anchors copied from the exported QV700 list, with its exact spacing.
    const std::string g0 = "        0  5              0          0                6             2";
    const std::string loc0 = "             0   0-0     0-1     0-2";
    const std::string lu0 = "     0        4096  Normal";
    const std::string part = "5                    1            64";
    struct Case {
        const char *what;
        std::string text;
        int code;
        const char *message;
    };
    // Messages are matched as substrings. An empty message means only the return code is checked.
    const Case cases[] = {
        {"[Update] first", "[Update]\n" + t, 1047, "There is no header."},
        {"header item", replaced(t, "Serial Number :", "Serial No :"), 1047, ""},
        {"group twice", replaced(t, "        1  1              1", "        0  1              1"),
         1049, "Double definition, RG No. = 0"},
        {"start hdu", replaced(t, g0, "        0  5              0         15                6    "
                                       "         2"),
         1049, "start hdu is inaccurate."},
        {"level 3", replaced(t, "        0  5  ", "        0  3  "), 1049, "RG Level is inaccurate."},
        {"token 00-014", replaced(t, loc0, "             0   00-014  0-1     0-2"), 1049,
         "The length of a token is inaccurate."},
        {"token 0-15", replaced(t, "0-11", "0-15"), 1049, "A hdu number is outside the range."},
        {"start drive", replaced(t, loc0, "             0   0-1     0-0     0-2"), 1049,
         "Start drive position is inaccurate."},
        {"drive listed twice", replaced(t, "0-2 ", "0-1 "), 1049,
         "The double definition of the drive position is carried out."},
        {"fewer drives listed", replaced(t, "0-11", ""), 1049,
         "The number of composition drives is different."},
        {"no location line", replaced(t, "             1   1-0     1-1  \n", ""), 1049,
         "RG number is in Configuration and is not in Location."},
        {"continuation first", replaced(t, loc0, "                 0-0     0-1     0-2"), 1049,
         "There is no RG No. in the 1st line."},
        {"LU status Unknown", replaced(t, lu0, "     0        4096  Unknown"), 1050,
         "The status is inaccurate."},
        {"LU partition 8 on a QV700S", replaced(t, part, "5                    8            64"), 1050,
         "The cache partition No. is outside the range."},
        {"LU stripe 128", replaced(t, part, "5                    1           128"), 1050,
         "The stripe size is inaccurate."},
        {"LU type AT", replaced(t, "2.0 MB   FC", "2.0 MB   AT"), 1329, "LU Type different"},
        {"LU twice", replaced(t, "     1        2048", "     0        2048"), 1050,
         "The double definition of the LU No. is carried out."},
        {"drive section title", replaced(t, "---- Drive Configuration Information ----",
                                         "---- Drive Configuration ----"),
         1047, "There is no Drive Configuration header."},
        {"empty slot line", replaced(t, "Drive Type\n", "Drive Type\nUnit0 ,HDU0   Undefined   Data   Empty\n"),
         1051, ""},
        {"drive not mounted",
         replaced(t, "Drive Type\n",
                  "Drive Type\nUnit0 ,HDU14   Normal   Data   V  P  R  S  36GB  FC\n"),
         1048, "A drive has not been mounted."},
        {"slot twice",
         replaced(t, "Drive Type\n",
                  "Drive Type\nUnit0 ,HDU0 Normal Data Nothing\nUnit0 ,HDU0 Normal Data Nothing\n"),
         1051, "Double definition ,uno=0,hno=0"},
        {"unit beyond the array",
         replaced(t, "Drive Type\n", "Drive Type\nUnit29,HDU0 Normal Data Nothing\n"), 1051, ""},
        {"end separator", replaced(t, "    -- End\n-- End\n", "    -- End\n"), 1049,
         "End Separator is nothing."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto info = std::make_unique<RaidLUInformation>();
        EXPECT_EQ(importTextEx(c.text, info.get()), c.code) << apilog();
        // Empty messages skip the log check.
        if (c.message[0] != '\0') {
            EXPECT_TRUE(logHas(c.message)) << apilog();
        }
        // Every refusal leaves the array unwritten.
        EXPECT_EQ(selectCount(), 0u);
    }
}

TEST_F(RaidLuImportTest, RE500ListReadsBackInLineOrder) {
    startRE500(testsupport::volumes::kRE500);
    std::vector<RaidGroup> held(QV_RG_MAX);
    std::vector<LogicalUnit> heldLus(QV_LU_MAX);
    ASSERT_EQ(QV_GetRaidGroups("array1", held.data()), 0);
    ASSERT_EQ(QV_GetLogicalUnit("array1", nullptr, heldLus.data()), 0);

    Records r;
    r.fill(0xA5);
    ASSERT_EQ(importText(text_, &r), 0) << apilog() << text_;
    // Twenty group lines, the undefined ones all zero.
    expectSameGroup(r.rg[0], held[0], false);
    expectSameGroup(r.rg[2], held[2], false);
    const RaidGroup zero{};
    // Group 1 was never defined in page 3A, so its entry is all zero.
    EXPECT_EQ(std::memcmp(&r.rg[1], &zero, sizeof zero), 0);
    // LUs in line order: 0, 1, 3.
    expectSameLu(r.lu[0], heldLus[0]);
    expectSameLu(r.lu[1], heldLus[1]);
    expectSameLu(r.lu[2], heldLus[3]);
    // The patched capacity has all 32 bits set, 0xFFFFFFFF = 4294967295.
    EXPECT_EQ(static_cast<unsigned int>(r.lu[1].capacity), 4294967295u);
    // Twenty group lines and three LUs were read. Beyond them come zero groups and undefined LUs.
    expectUndefinedFrom(r, 20, 3);
    // One write, as for the QV600 list.
    EXPECT_EQ(selectCount(), 1u);
}

// The LU lines a list may hold: 64, or 128 when the revision begins with
// "3"; a 65th line on a 64-LU array is where the drive section belongs.
TEST_F(RaidLuImportTest, RE500LuLineLimitFollowsTheRevision) {
    struct Case {
        const testsupport::VolumeVariant *variant;
        int lines;
        bool after;  // the list's closing " After n, not define." line
        int code;
    };
    const Case cases[] = {
        {&testsupport::volumes::kRE500, 64, false, 0},
        {&testsupport::volumes::kRE500, 65, true, 1047},
        {&testsupport::volumes::kRE500LU128, 65, true, 0},
        {&testsupport::volumes::kRE500LU128, 128, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.variant->label) + " " + std::to_string(c.lines));
        // Each case restarts the array for its variant and exports a fresh list.
        startRE500(*c.variant);
        // Generated LU section: the column header, then lines numbered from 0 with the same six
        // further fields each.
        std::string lus = "   LU   Capacity  Status    Staging  C-CTL  D-CTL  RG RAID\n";
        for (int i = 0; i < c.lines; ++i)
            lus += std::to_string(i) + " All Normal 0 0 0 0 5\n";
        if (c.after)
            lus += " After " + std::to_string(c.lines) + ", not define.\n";
        // Keeps the text before the LU column header and from the drive section on, replacing the
        // LU lines between them. A blank line separates the new section from the drive section.
        const std::size_t from = text_.find("   LU   Capacity");
        const std::size_t to = text_.find("---- Drive Configuration");
        ASSERT_NE(from, std::string::npos);
        const std::string text = text_.substr(0, from) + lus + "\n" + text_.substr(to);
        Records r;
        EXPECT_EQ(importText(text, &r), c.code) << apilog();
        // On success, the last line's LU sits at its own index and the entry after it is
        // undefined.
        if (c.code == 0) {
            EXPECT_EQ(r.lu[static_cast<std::size_t>(c.lines - 1)].luNumber, c.lines - 1);
            EXPECT_EQ(r.lu[static_cast<std::size_t>(c.lines)].status, 1);
        }
    }
}

TEST_F(RaidLuImportTest, RE500Refusals) {
    startRE500(testsupport::volumes::kRE500);
    const std::string t = text_;
    struct Case {
        const char *what;
        std::string text;
        int code;
    };
    const Case cases[] = {
        {"group 20", replaced(t, "19     -", "20     -"), 1049},
        {"group of three fields", replaced(t, "1      -", "1      -  x"), 1049},
        {"start port 10", replaced(t, "1+0     1         1", "1+0     1        10"), 1049},
        {"LU status empty", replaced(t, "Normal         32", "        32"), 1050},
        {"LU group 20", replaced(t, "  0  5           2.0 MB", " 20  5           2.0 MB"), 1050},
        {"drive in an empty slot", replaced(t, "Unit0,HDU6  Nothing", "Unit0,HDU6 V P R 9GB Normal"),
         1048},
        {"drive smaller than the file says", replaced(t, "  9GB", " 18GB"), 1048},
        {"drive capacity word", replaced(t, "180GB", "146GB"), 1051},
        {"drive line without status", replaced(t, "Unit0,HDU6  Nothing", "Unit0,HDU6  Nothing x"),
         1051},
        {"HDU 10", replaced(t, "Unit0,HDU6  Nothing", "Unit0,HDU10  Nothing"), 1051},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Records r;
        // Codes per case as listed. Every refusal must leave the array unwritten.
        EXPECT_EQ(importText(c.text, &r), c.code) << apilog();
        EXPECT_EQ(selectCount(), 0u);
    }
    // A drive the list shows whole whose state is 14 (detached): 1048.
    startRE500(testsupport::volumes::kRE500, true);
    Records r;
    EXPECT_EQ(importText(text_, &r), 1048) << text_;
    EXPECT_EQ(selectCount(), 0u);
}

// QV_RaidLuImportEx: the record is cleared whatever the path check says.
TEST_F(RaidLuImportTest, QV700ArgumentChecksClearTheRecord) {
    startQV700();
    auto info = std::make_unique<RaidLUInformation>();
    struct Case {
        const char *path;
        const char *message;
    } cases[] = {
        {nullptr, "Invalid Parameter : filename = NULL"},
        {"", "Invalid Parameter : There is no file name."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // Refilled on each pass, so the zero scan shows this case cleared the record.
        std::memset(info.get(), 0xA5, sizeof *info);
        clear();
        forgetLog();
        EXPECT_EQ(QV_RaidLuImportEx("array1", nullptr, c.path, info.get()),
                  QV_ERR_INVALID_PARAMETER);
        EXPECT_TRUE(logHas(c.message)) << apilog();
        const unsigned char *b = reinterpret_cast<const unsigned char *>(info.get());
        EXPECT_TRUE(std::all_of(b, b + sizeof *info, [](unsigned char x) { return x == 0; }));
        // No command reaches the array.
        EXPECT_TRUE(cdbs().empty());
    }
    forgetLog();
    // A valid path with a null record is refused with its own message.
    EXPECT_EQ(QV_RaidLuImportEx("array1", nullptr, list().c_str(), nullptr),
              QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logHas("Invalid Parameter : raidlu = NULL")) << apilog();
}

// The function-revision gates: stripe 256 only with byte 3 bit 0x20 (then
// stored as 256), RAID 6 only with byte 0 bit 0x02 (else 257).
TEST_F(RaidLuImportTest, QV700StripeAndRaid6FollowTheFunctionRevision) {
    // Anchors in the exported QV700 list: LU 0's partition and stripe columns, and group 0's
    // configuration line.
    const std::string part = "5                    1            64";
    const std::string group0 = "        0  5              0";
    struct Case {
        const char *what;
        std::initializer_list<testsupport::FunctionBit> off;
        bool stripe256;
        int code;
    };
    const Case cases[] = {
        {"stripe 256 with the gate", {}, true, 0},
        {"stripe 256 without the gate", {{3, 0x20}}, true, 1050},
        {"RAID 6 with the gate", {}, false, 0},
        {"RAID 6 without the gate", {{0, 0x02}}, false, QV_ERR_UNSUPPORTED_MICRO},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts the array with the listed bits cleared and exports a fresh list.
        startQV700(testsupport::functionBitsOff(c.off));
        // The stripe case changes LU 0's stripe from 64 to 256. The RAID 6 case changes level 5 to
        // 6 at both places the two patterns match.
        const std::string text =
            c.stripe256 ? replaced(text_, part, "5                    1           256")
                        : replaced(replaced(text_, group0, "        0  6              0"),
                                   "      0  5    ", "      0  6    ");
        auto info = std::make_unique<RaidLUInformation>();
        ASSERT_EQ(importTextEx(text, info.get()), c.code) << apilog();
        // On success the value read is the one written: stripe 256, or level 6.
        if (c.code == 0) {
            EXPECT_EQ(c.stripe256 ? info->luparam[0].stripe : info->rgparam.rg[0].level,
                      c.stripe256 ? 256 : 6);
        }
    }
}

}  // namespace raidluimporttest
