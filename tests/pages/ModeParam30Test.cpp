// Page 30 per layout: fixtures written from the byte tables (each with the
// configuration byte of row 2, position 3 at its own offset), the drive roles
// per model, and the choice of both factories.
#include "pages/ModeParam30.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::group1;
using pagetest::group2;
using pagetest::hex;

namespace {

// The revision is copied into a local string because the factory takes a mutable char pointer. The
// block comes from group1.
std::unique_ptr<ModeParam30> make1(const std::vector<unsigned char> &b, const char *rev) {
    std::string r = rev;
    return std::unique_ptr<ModeParam30>(ModeParam30::createModeParam30(group1(b), &r[0]));
}

// Same as make1 for the group-2 factory, which also takes the unit that its choice of class
// depends on; unit may be null.
std::unique_ptr<ModeParam30Ex> make2(const std::vector<unsigned char> &b, const char *rev,
                                     Unit *unit) {
    std::string r = rev;
    return std::unique_ptr<ModeParam30Ex>(
        ModeParam30Ex::createModeParam30Ex(group2(b), &r[0], unit));
}

// A new unit with only QV type and device type set, the two values the group-2 factory choice is
// tested against.
std::unique_ptr<Unit> unitOf(int qvType, int deviceType) {
    std::unique_ptr<Unit> unit(new Unit());
    unit->setQVType(qvType);
    unit->setDeviceType(deviceType);
    return unit;
}

// VU350 / ZI400: rows of 8, row 2 position 3 at 8 + 16 + 3 = 27.
std::vector<unsigned char> baseBody() {
    // Byte 1, 0x3E = 62, is the body length after the two-byte header. Byte 4, 0xA3, is expected
    // to read as spare mode 5 and 3 spare drives (0xA3 >> 5 = 5, 0xA3 & 0x1F = 3). Here 0x85 at 44
    // is row 4 position 4 (8 + 32 + 4).
    return body(64, {{0, hex("30 3E 00 00 A3")}, {27, hex("45")}, {44, hex("85")}});
}

// RE500: rows of 10, row 2 position 3 at 8 + 20 + 3 = 31.
std::vector<unsigned char> re500Body() {
    // Length 0x6E = 110 = 112 - 2; byte 44 is row 3 position 6 (8 + 30 + 6).
    return body(112, {{0, hex("30 6E 00 00 A3")}, {31, hex("45")}, {44, hex("85")}});
}

// QV600 (group 1): rows at 5, rows of 15, row 2 position 3 at 8 + 30 + 3 = 41.
std::vector<unsigned char> qv600Body() {
    // Length 0xEE = 238 = 240 - 2, and byte 5, 06, is the row count QV600 reports; byte 44 is row
    // 2 position 6 (8 + 30 + 6).
    return body(240, {{0, hex("30 EE 00 00 A3 06")}, {41, hex("45")}, {44, hex("85")}});
}

// QV600H / QV700 (group 2): drives at 10, spare byte 12, rows 13, rows of 15
// from 16, row 2 position 3 at 16 + 30 + 3 = 49.
std::vector<unsigned char> qv600HBody() {
    // The two-byte length is 0x01DC = 476 = 480 - 4, and the drive count is 0x3C = 60. 0x85 at 52
    // is row 2 position 6 (16 + 30 + 6).
    return body(
        480,
        {{0, hex("30 01 DC 00 00 00 00 00 00 00 3C 00 A3 04")}, {49, hex("45")}, {52, hex("85")}});
}

// Every group-1 layout must find 0x45 at its own row 2 position 3 and 0 at position 2, so a wrong
// row width shows as a wrong read. An empty revision falls back to the base class, only QV600
// reads a row count, and none reports a drive count.
TEST(ModeParam30, GroupOneLayoutsReadTheirOffsets) {
    struct Case {
        const char *model;
        const char *revision;
        std::vector<unsigned char> body;
        const std::type_info &type;
        int size;
        int rows;
    } cases[] = {
        {"VU350", "0310/A", baseBody(), typeid(ModeParam30), 64, 0},
        {"ZI400", "0410/A", baseBody(), typeid(ModeParam30), 64, 0},
        {"RE500", "0510/A", re500Body(), typeid(ModeParam30), 112, 0},
        {"QV600", "0652/B", qv600Body(), typeid(ModeParam30QV600), 240, 6},
        {"unknown", "", baseBody(), typeid(ModeParam30), 64, 0},
    };
    for (const Case &c : cases) {
        auto page = make1(c.body, c.revision);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(dynType(*page), c.type) << c.model;
        expectAll<ModeParam30>(*page,
                               {
                                   {PAGE_GET(getSize()), c.size},
                                   {PAGE_GET(getPageCode()), 0x30},
                                   {PAGE_GET(getSpareDiskMode()), 5},
                                   {PAGE_GET(getNumberOfSpareDiskDrives()), 3},
                                   {PAGE_GET(getDriveConfiguration(2, 3)), 0x45},
                                   {PAGE_GET(getDriveConfiguration(2, 2)), 0x00},
                                   {PAGE_GET(getNumberOfRows()), c.rows},
                                   {PAGE_GET(getNumberOfDrives()), 0},
                               },
                               c.model);
    }
}

// QV type 3 with device type 1 and QV type 4 with device type 0 both give the QV600H class over
// the same body. Row 0 position 0 holds zero and is no spare.
TEST(ModeParam30, GroupTwoLayoutOnQV600HAndQV700) {
    for (int qvType : {3, 4}) {
        auto unit = unitOf(qvType, qvType == 3 ? 1 : 0);
        const char *rev = qvType == 3 ? "0652/B" : "0712/A01";
        auto page = make2(qv600HBody(), rev, unit.get());
        ASSERT_NE(page, nullptr) << rev;
        EXPECT_EQ(dynType(*page), typeid(ModeParam30QV600H)) << rev;
        expectAll<ModeParam30Ex>(*page,
                                 {
                                     {PAGE_GET(getSize()), 480},
                                     {PAGE_GET(getLength()), 0x01DC},
                                     {PAGE_GET(getNumberOfDrives()), 60},
                                     {PAGE_GET(getSpareDiskMode()), 5},
                                     {PAGE_GET(getNumberOfSpareDiskDrives()), 3},
                                     {PAGE_GET(getNumberOfRows()), 4},
                                     {PAGE_GET(getDriveConfiguration(2, 3)), 0x45},
                                     {PAGE_GET(isUsedDataDisk(2, 3)), 1},
                                     {PAGE_GET(isSpareDisk(2, 3)), 1},
                                     {PAGE_GET(isSpareDisk(2, 6)), 0},  // 0x85
                                     {PAGE_GET(isSpareDisk(0, 0)), 0},
                                 },
                                 rev);
    }
}

// Fixed positions on VU350 and ZI400; the configuration byte elsewhere.
TEST(ModeParam30, DriveRolesByModel) {
    struct Role {
        int r, p, used, spare;
    };
    struct Case {
        const char *revision;
        std::vector<unsigned char> body;
        std::vector<Role> roles;
    } cases[] = {
        // VU350: data drives rows 0-3 positions 0-4, the spare at row 4 position 4
        // (whatever the bytes: 27 holds 0x45, 44 holds 0x85).
        {"0310/A", baseBody(), {{3, 4, 1, 0}, {4, 4, 0, 1}, {3, 5, 0, 0}, {2, 3, 1, 0}}},
        // ZI400: rows 0-5 positions 0-4; spares at position 5 of rows 0 and 1.
        {"0410/A",
         baseBody(),
         {{5, 4, 1, 0}, {6, 4, 0, 0}, {1, 5, 0, 1}, {2, 5, 0, 0}, {2, 3, 1, 0}}},
        // RE500: every position used; 0x45 a spare, 0x85 not (row 3 position 6 = 44).
        {"0510/A", re500Body(), {{2, 3, 1, 1}, {3, 6, 1, 0}, {9, 9, 1, 0}}},
        // QV600: the same rule on rows of 15 (row 2 position 6 = 44).
        {"0652/B", qv600Body(), {{2, 3, 1, 1}, {2, 6, 1, 0}, {0, 0, 1, 0}}},
    };
    // On VU350 and ZI400 roles come from the position alone, so the bytes change nothing. On RE500
    // and QV600 every position counts as used and the byte decides spares: 0x45 yes, 0x85 no.
    for (const Case &c : cases) {
        auto page = make1(c.body, c.revision);
        for (const Role &r : c.roles) {
            EXPECT_EQ(page->isUsedDataDisk(r.r, r.p), r.used)
                << c.revision << " " << r.r << "," << r.p;
            EXPECT_EQ(page->isSpareDisk(r.r, r.p), r.spare)
                << c.revision << " " << r.r << "," << r.p;
        }
    }
}

// Only QV type 3 with device type 1, or QV type 4 with device type 0 or 3, gives a page. Every
// other pair throws MemoryAllocationError and leaves the block to the caller, which deletes it.
// The empty revision still gets a unit, set to QV type -1.
TEST(ModeParam30, GroupTwoFactoryHasAClassOnlyForQV600HAndQV700) {
    struct Case {
        const char *revision;
        int qvType;
        int deviceType;
        bool made;
    } cases[] = {
        {"0652/B", 3, 1, true},  {"0712/A01", 4, 0, true}, {"0712/A01", 4, 3, true},
        {"0652/B", 3, 0, false}, {"0652/B", 3, 2, false},  {"0510/A", 2, 1, false},
        {"0310/A", 0, 0, false}, {"", -1, 0, false},
    };
    for (const Case &c : cases) {
        auto unit = unitOf(c.qvType, c.deviceType);
        std::string rev = c.revision;
        Bytes *raw = group2(qv600HBody());
        if (c.made) {
            std::unique_ptr<ModeParam30Ex> page(
                ModeParam30Ex::createModeParam30Ex(raw, &rev[0], unit.get()));
            EXPECT_EQ(dynType(*page), typeid(ModeParam30QV600H)) << c.revision;
            EXPECT_EQ(page->getBytes(), raw);
        } else {
            EXPECT_THROW(ModeParam30Ex::createModeParam30Ex(raw, &rev[0], unit.get()),
                         MemoryAllocationError)
                << c.revision << " device type " << c.deviceType;
            delete raw;  // still the caller's
        }
    }
    // No unit: a QV600 page has no class; a QV700 page needs no unit.
    std::string qv600 = "0652/B";
    Bytes *raw = group2(qv600HBody());
    EXPECT_THROW(ModeParam30Ex::createModeParam30Ex(raw, &qv600[0], nullptr),
                 MemoryAllocationError);
    delete raw;
    EXPECT_EQ(dynType(*make2(qv600HBody(), "0712/A01", nullptr)), typeid(ModeParam30QV600H));
}

// A five-byte body ends at byte 4, so the spare count still reads 3, while drive configuration
// past the end reads -1 and isSpareDisk answers 0. A four-byte body lacks bytes 4 and 5, so spare
// mode and row count read -1.
TEST(ModeParam30, ShortBodyReadsMinusOne) {
    auto page = make1(body(5, {{0, hex("30 03 00 00 A3")}}), "0510/A");
    EXPECT_EQ(page->getNumberOfSpareDiskDrives(), 3);
    EXPECT_EQ(page->getDriveConfiguration(0, 0), -1);
    EXPECT_EQ(page->isSpareDisk(0, 0), 0);
    auto empty = make1(body(4, {{0, hex("30 02")}}), "0652/B");
    EXPECT_EQ(empty->getSpareDiskMode(), -1);
    EXPECT_EQ(empty->getNumberOfRows(), -1);
}

}  // namespace
