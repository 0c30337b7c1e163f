// Page 3E/8A, the QV600 performance counters: both layouts, the revision-
// dependent size of the QV600H class and the factory's choice by the unit.
#include "pages/ModeParam3E8A.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::group2;
using pagetest::hex;

namespace {

// Short alias so the long getter lists below fit; it expands to PAGE_GET.
#define ACC PAGE_GET

// QV type and device type are the two values of the Unit that the 3E/8A factory chooses by.
std::unique_ptr<Unit> unitOf(int qvType, int deviceType) {
    std::unique_ptr<Unit> unit(new Unit());
    unit->setQVType(qvType);
    unit->setDeviceType(deviceType);
    return unit;
}

// The QV type is fixed at 3, so only the device type and revision vary. The Unit is owned here and
// freed when make returns, after the factory call. The default revision "065C/M" selects the
// largest QV600H size.
std::unique_ptr<ModeParam3E8A> make(const std::vector<unsigned char> &b, int dev,
                                    const char *rev = "065C/M") {
    auto unit = unitOf(3, dev);
    return std::unique_ptr<ModeParam3E8A>(
        ModeParam3E8A::createModeParam3E8A(group2(b), rev, unit.get()));
}

// A 32-byte counter entry: read and write commands, read and write cache
// hits, amounts read and written.
const char *const kEntry =
    "00 00 00 11 00 00 00 12 00 00 00 13 00 00 00 14 00 00 00 15 00 00 00 16";
// A command block: count, total time high / low, max time high / low.
const char *const kCommand = "00 00 00 C1 00 00 00 C2 00 00 00 C3 00 00 00 C4 FF FF FF FF";

// QV600 offsets traced: port 1 at 48, LU n at 80 + 32n (LU 511 at 16,432), RAID group 44 at
// 17,872. The extended LU section starts at 17,920 with 160 bytes per LU. That is eight 20-byte
// command blocks, so LU 0's block 5 is at 17,920 + 100 and LU 511 starts at 99,680. Its block 7 is
// at 99,680 + 140 = 99,820, and the page ends at 99,840.
TEST(ModeParam3E8A, QV600Layout) {
    auto page = make(body(99840, {{14, hex("00 03")},
                                  {48, hex(kEntry)},             // port 1
                                  {16432, hex(kEntry)},          // LU 511
                                  {17872, hex(kEntry)},          // RAID group 44
                                  {17920 + 100, hex(kCommand)},  // LU 0, block 5
                                  {99820, hex(kCommand)}}),      // LU 511, block 7
                     0);
    // ASSERT rather than EXPECT, so the getters below only run on the QV600 class that device type
    // 0 selects.
    ASSERT_EQ(dynType(*page), typeid(ModeParam3E8AQV600));
    EXPECT_EQ(page->getSize(), 99840);
    // The kCommand blocks end in FF FF FF FF, which reads as -1 as an int. LU 512 lies past the
    // 512-LU table and also reads -1.
    expectAll<ModeParam3E8A>(*page, {{ACC(getValid()), 3},
                                     {ACC(getPortReadCount(1)), 0x11},
                                     {ACC(getPortWriteCount(1)), 0x12},
                                     {ACC(getPortReadCache(1)), 0x13},
                                     {ACC(getPortWriteCache(1)), 0x14},
                                     {ACC(getPortReadSize(1)), 0x15},
                                     {ACC(getPortWriteSize(1)), 0x16},
                                     {ACC(getLuReadCount(511)), 0x11},
                                     {ACC(getLuWriteCount(511)), 0x12},
                                     {ACC(getLuReadCache(511)), 0x13},
                                     {ACC(getLuWriteCache(511)), 0x14},
                                     {ACC(getLuReadSize(511)), 0x15},
                                     {ACC(getLuWriteSize(511)), 0x16},
                                     {ACC(getRgReadCount(44)), 0x11},
                                     {ACC(getRgWriteCount(44)), 0x12},
                                     {ACC(getRgReadCache(44)), 0x13},
                                     {ACC(getRgWriteCache(44)), 0x14},
                                     {ACC(getRgReadSize(44)), 0x15},
                                     {ACC(getRgWriteSize(44)), 0x16},  // 17,892 to 17,895
                                     {ACC(getLuExCmdCount(0, 5)), 0xC1},
                                     {ACC(getLuExTotalTime_H(0, 5)), 0xC2},
                                     {ACC(getLuExTotalTime_L(0, 5)), 0xC3},
                                     {ACC(getLuExMaxTime_H(0, 5)), 0xC4},
                                     {ACC(getLuExMaxTime_L(0, 5)), -1},
                                     {ACC(getLuExCmdCount(511, 7)), 0xC1},
                                     {ACC(getLuExCmdCount(512, 0)), -1},
                                     {ACC(getPortIndex(1)), 48},
                                     {ACC(getLuIndex(511)), 16432},
                                     {ACC(getRgIndex(44)), 17872},
                                     {ACC(getLuExIndex(511)), 99680},
                                     {ACC(getCommandIndex(5)), 100}});
}

// QV600H offsets: port n at 16 + 32n (port 3 at 112), LU n at 144 + 32n, and RAID group n at
// 65,680 + 32n. The extended section starts at 68,576 with 160 bytes per LU. For 2,048 LUs that
// gives 68,576 + 327,680 = 396,256, the page size.
TEST(ModeParam3E8A, QV600HLayoutFromRevisionX6XA) {
    auto page =
        make(body(396256, {{112, hex(kEntry)},                           // port 3
                           {144 + 32 * 2047, hex(kEntry)},               // LU 2,047
                           {65680 + 32 * 89, hex(kEntry)},               // RAID group 89
                           {68576 + 160 * 2047 + 100, hex(kCommand)}}),  // LU 2,047, block 5
             1, "065A/A");
    ASSERT_EQ(dynType(*page), typeid(ModeParam3E8AQV600H));
    EXPECT_EQ(page->getSize(), 396256);
    expectAll<ModeParam3E8A>(*page, {{ACC(getPortReadCount(3)), 0x11},
                                     {ACC(getPortWriteSize(3)), 0x16},
                                     {ACC(getLuReadCount(2047)), 0x11},
                                     {ACC(getLuWriteSize(2047)), 0x16},
                                     {ACC(getRgReadCount(89)), 0x11},
                                     {ACC(getRgWriteSize(89)), 0x16},
                                     {ACC(getLuExCmdCount(2047, 5)), 0xC1},
                                     {ACC(getLuExMaxTime_H(2047, 5)), 0xC4},
                                     {ACC(getLuExMaxTime_L(2047, 5)), -1},  // 396,212: all ones
                                     {ACC(getLuIndex(0)), 144},
                                     {ACC(getRgIndex(0)), 65680},
                                     {ACC(getLuExIndex(0)), 68576}});
}

// The QV600H page grows with the revision: RAID groups from "x6x7/A", the
// extended LU section from "x6xA". A reply of just the older size reads -1
// in the sections it lacks.
TEST(ModeParam3E8A, QV600HSizeDependsOnThePagesRevision) {
    // Each revision string maps to a size. 65,680 ends the LU table. 68,560 is 65,680 + 32 x 90
    // RAID groups. 396,256 adds the extended LU section. "0659/Z" and "065A" without a suffix show
    // how the two thresholds sort.
    const struct {
        const char *rev;
        int size;
    } cases[] = {{"0666/Z", 65680},  {"0667/A", 68560},  {"0659/Z", 68560},
                 {"065A/A", 396256}, {"065C/M", 396256}, {"065A", 396256}};
    for (const auto &c : cases) {
        // The body is only 64 bytes, yet getSize gives the layout size for the revision, not the
        // length of the reply.
        EXPECT_EQ(make(body(64, {}), 1, c.rev)->getSize(), c.size) << c.rev;
    }
    // With the RAID group section but no extended section, RAID group 0 at 65,680 is readable and
    // the extended counters read -1.
    auto mid = make(body(68560, {{65680, hex(kEntry)}}), 1, "0667/A");
    EXPECT_EQ(mid->getRgReadCount(0), 0x11);
    EXPECT_EQ(mid->getLuExCmdCount(0, 0), -1);
    // LU 2,047 at 144 + 32 x 2,047 = 65,648 is the last entry inside 65,680. Both later sections
    // read -1.
    auto old = make(body(65680, {{65648, hex(kEntry)}}), 1, "0666/Z");
    EXPECT_EQ(old->getLuReadCount(2047), 0x11);
    EXPECT_EQ(old->getRgReadCount(0), -1);
    EXPECT_EQ(old->getLuExCmdCount(0, 0), -1);
    // The QV600 class has one size whatever the revision.
    EXPECT_EQ(make(body(64, {}), 0, "0610/A")->getSize(), 99840);
}

// QV type 3 with device type 0 or 2 gets the QV600 class and device type 1 gets QV600H. Every
// other pair, and a null unit, throws MemoryAllocationError instead of returning null.
TEST(ModeParam3E8A, FactoryChoosesByTheUnit) {
    EXPECT_EQ(dynType(*make(body(64, {}), 0)), typeid(ModeParam3E8AQV600));
    EXPECT_EQ(dynType(*make(body(64, {}), 2)), typeid(ModeParam3E8AQV600));
    EXPECT_EQ(dynType(*make(body(64, {}), 1)), typeid(ModeParam3E8AQV600H));
    const struct { int qv, dev; } none[] = {{3, 3}, {3, 4}, {4, 0}, {2, 0}, {-1, 0}};
    for (const auto &c : none) {
        auto unit = unitOf(c.qv, c.dev);
        // Holding the Bytes in a unique_ptr frees it when the factory throws.
        std::unique_ptr<Bytes> raw(group2(body(64, {})));
        EXPECT_THROW(ModeParam3E8A::createModeParam3E8A(raw.get(), "065C/M", unit.get()),
                     MemoryAllocationError)
            << c.qv << "/" << c.dev;
    }
    std::unique_ptr<Bytes> raw(group2(body(64, {})));
    EXPECT_THROW(ModeParam3E8A::createModeParam3E8A(raw.get(), "065C/M", nullptr),
                 MemoryAllocationError);
}

}  // namespace
