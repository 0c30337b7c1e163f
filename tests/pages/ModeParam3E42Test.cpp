// Page 3E/42, performance counters per port, LU and RAID group: one fixture
// per class written from the section table (entries at their offsets with
// distinct values), the revision-dependent size of the QV600 class, the short
// read of the port section, and the factory's choice by the unit.
#include "pages/ModeParam3E42.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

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

using Check = pagetest::Check<ModeParam3E42>;
#define ACC PAGE_GET

// A standalone unit with the given generation and device types; these tests pair 4 with the QV700
// classes and 3 with QV600.
std::unique_ptr<Unit> unitOf(int qvType, int deviceType) {
    std::unique_ptr<Unit> unit(new Unit());
    unit->setQVType(qvType);
    unit->setDeviceType(deviceType);
    return unit;
}

// The unit lives only for the factory call, and the returned page is used after the unit is
// destroyed. The default revision is a QV700 one, but the unit decides the class, as
// FactoryChoosesByTheUnit shows.
std::unique_ptr<ModeParam3E42> make(const std::vector<unsigned char> &b, int qvType, int dev,
                                    const char *rev = "0712/A01") {
    auto unit = unitOf(qvType, dev);
    return std::unique_ptr<ModeParam3E42>(
        ModeParam3E42::createModeParam3E42(group2(b), rev, unit.get()));
}

// A 32-byte counter entry: read count, write count, read cache, write cache,
// read size, write size (then 8 reserved bytes, left zero).
const char *const kEntryA =
    "00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06";
// Each 32-bit big-endian word is read as a signed int: 0x80000000 as INT_MIN, all ones as -1,
// 0x7FFFFFFF as INT_MAX, then 0x10000, 0x100 and 0x12345678.
const char *const kEntryB =
    "80 00 00 00 FF FF FF FF 7F FF FF FF 00 01 00 00 00 00 01 00 12 34 56 78";

// The entry's six accessors for a port, LU or RAID group.
std::vector<Check> portA(int p) {
    // Entry A's six counters equal their positions, 1 to 6. luB expects entry B's values, and rgA
    // expects entry A's again.
    return {{"port read count", [p](const ModeParam3E42 &x) { return x.getPortReadCount(p); }, 1},
            {"port write count", [p](const ModeParam3E42 &x) { return x.getPortWriteCount(p); }, 2},
            {"port read cache", [p](const ModeParam3E42 &x) { return x.getPortReadCache(p); }, 3},
            {"port write cache", [p](const ModeParam3E42 &x) { return x.getPortWriteCache(p); }, 4},
            {"port read size", [p](const ModeParam3E42 &x) { return x.getPortReadSize(p); }, 5},
            {"port write size", [p](const ModeParam3E42 &x) { return x.getPortWriteSize(p); }, 6}};
}
std::vector<Check> luB(int lu) {
    return {
        {"lu read count", [lu](const ModeParam3E42 &x) { return x.getLuReadCount(lu); }, INT_MIN},
        {"lu write count", [lu](const ModeParam3E42 &x) { return x.getLuWriteCount(lu); }, -1},
        {"lu read cache", [lu](const ModeParam3E42 &x) { return x.getLuReadCache(lu); }, INT_MAX},
        {"lu write cache", [lu](const ModeParam3E42 &x) { return x.getLuWriteCache(lu); }, 0x10000},
        {"lu read size", [lu](const ModeParam3E42 &x) { return x.getLuReadSize(lu); }, 0x100},
        {"lu write size", [lu](const ModeParam3E42 &x) { return x.getLuWriteSize(lu); },
         0x12345678}};
}
std::vector<Check> rgA(int rg) {
    return {{"rg read count", [rg](const ModeParam3E42 &x) { return x.getRgReadCount(rg); }, 1},
            {"rg write count", [rg](const ModeParam3E42 &x) { return x.getRgWriteCount(rg); }, 2},
            {"rg read cache", [rg](const ModeParam3E42 &x) { return x.getRgReadCache(rg); }, 3},
            {"rg write cache", [rg](const ModeParam3E42 &x) { return x.getRgWriteCache(rg); }, 4},
            {"rg read size", [rg](const ModeParam3E42 &x) { return x.getRgReadSize(rg); }, 5},
            {"rg write size", [rg](const ModeParam3E42 &x) { return x.getRgWriteSize(rg); }, 6}};
}
// Runs every group of checks against the one page under the same context label.
void expectGroups(const ModeParam3E42 &page, std::initializer_list<std::vector<Check>> groups,
                  const char *context) {
    for (const auto &g : groups) {
        expectAll(page, g, context);
    }
}

// A command block of the extended LU section: count, total time high / low,
// max time high / low, delay counters up to 300, 500, 1,000 and beyond.
const char *const kCommand =
    "00 00 00 A1 00 00 00 A2 00 00 00 A3 00 00 00 A4 00 00 00 A5 00 00 00 A6 00 00 00 A7 "
    "00 00 00 A8 00 00 00 A9";
// Nine four-byte words make a 36-byte command block, which is why command 2 sits at +72 and
// command 5 at +180.
std::vector<Check> commandChecks(int lu, int c) {
    return {
        {"cmd count", [=](const ModeParam3E42 &x) { return x.getLuExCmdCount(lu, c); }, 0xA1},
        {"total H", [=](const ModeParam3E42 &x) { return x.getLuExTotalTime_H(lu, c); }, 0xA2},
        {"total L", [=](const ModeParam3E42 &x) { return x.getLuExTotalTime_L(lu, c); }, 0xA3},
        {"max H", [=](const ModeParam3E42 &x) { return x.getLuExMaxTime_H(lu, c); }, 0xA4},
        {"max L", [=](const ModeParam3E42 &x) { return x.getLuExMaxTime_L(lu, c); }, 0xA5},
        {"<=300", [=](const ModeParam3E42 &x) { return x.getLuExDelayCmdCountupto300(lu, c); },
         0xA6},
        {"<=500", [=](const ModeParam3E42 &x) { return x.getLuExDelayCmdCountupto500(lu, c); },
         0xA7},
        {"<=1000", [=](const ModeParam3E42 &x) { return x.getLuExDelayCmdCountupto1000(lu, c); },
         0xA8},
        {">1000", [=](const ModeParam3E42 &x) { return x.getLuExDelayCmdCountormore1000(lu, c); },
         0xA9},
    };
}

TEST(ModeParam3E42, QV600LayoutFromRevisionX6X7) {
    // Ports start at byte 16, 32 bytes each, so port 1 is at 48. LU 511 at 16,432 puts LU 0 at 80,
    // after two ports. RAID group 44 at 17,872 puts group 0 at 16,464, and 45 groups end at
    // 17,904. Bytes 14-15 hold the valid mask 3. This layout has no extended LU or tag section, so
    // those accessors and indexes read -1.
    auto b = body(17904, {{0, hex("3E 45 ED 42")},
                          {14, hex("00 03")},
                          {48, hex(kEntryA)},       // port 1
                          {16432, hex(kEntryB)},    // LU 511
                          {17872, hex(kEntryA)}});  // RAID group 44
    auto page = make(b, 3, 0, "0667/A");
    ASSERT_EQ(dynType(*page), typeid(ModeParam3E42QV600));
    EXPECT_EQ(page->getSize(), 17904);
    EXPECT_EQ(page->getValid(), 3);
    expectGroups(*page, {portA(1), luB(511), rgA(44)}, "QV600");
    expectAll(*page, {{ACC(getPortReadCount(0)), 0},
                      {ACC(getRgWriteSize(45)), -1},     // past the body
                      {ACC(getLuExCmdCount(0, 0)), -1},  // no extended section
                      {ACC(getLuExDelayCmdCountormore1000(0, 5)), -1},
                      {ACC(getHostCmdTagCount(0)), -1},
                      {ACC(getPortIndex(1)), 48},
                      {ACC(getLuIndex(511)), 16432},
                      {ACC(getRgIndex(44)), 17872},
                      {ACC(getLuExIndex(0)), -1},
                      {ACC(getCommandIndex(1)), -1}});
}

// Below "x6x7/A" the page has no RAID-group section and needs 16,464 bytes.
TEST(ModeParam3E42, QV600SizeDependsOnThePagesRevision) {
    // The revision alone sets the size, since each body has 64 bytes. 0666/Z, 0610/A, 0510/A and
    // the empty revision get 16,464, while 0667/A and 065C/M get 17,904.
    const struct {
        const char *rev;
        int size;
    } cases[] = {{"0666/Z", 16464}, {"0610/A", 16464}, {"0667/A", 17904},
                 {"065C/M", 17904}, {"0510/A", 16464}, {"", 16464}};
    for (const auto &c : cases) {
        auto page = make(body(64, {}), 3, 0, c.rev);
        EXPECT_EQ(page->getSize(), c.size) << c.rev;
    }
    // A body of exactly 16,464 bytes still reads LU 511, its last 32 bytes, but has no RAID group
    // 0.
    auto exact = make(body(16464, {{16432, hex(kEntryB)}}), 3, 0, "0666/Z");
    EXPECT_EQ(exact->getSize(), 16464);
    expectGroups(*exact, {luB(511)}, "old QV600");
    EXPECT_EQ(exact->getRgReadCount(0), -1);
}

TEST(ModeParam3E42, QV700Layout) {
    // Two ports again put LU 0 at 80, and 2,048 LUs end at 65,616, where RAID group 0 starts.
    // Extended LU entries are 216 bytes, six command blocks each, and LU 1's starts at 67,288. Tag
    // counts take two bytes per LU from 509,696, so LU 2,047's is at 509,696 + 2 × 2,047 = 513,790
    // and LU 2,048 reads -1.
    auto b = body(513792, {{14, hex("00 02")},
                           {16, hex(kEntryA)},           // port 0
                           {65584, hex(kEntryB)},        // LU 2,047
                           {65616, hex(kEntryA)},        // RAID group 0
                           {67288 + 72, hex(kCommand)},  // extended LU 1, command 2
                           {509696, hex("00 05")},       // tag count of LU 0
                           {513790, hex("FF FE")}});     // tag count of LU 2,047
    auto page = make(b, 4, 0);
    ASSERT_EQ(dynType(*page), typeid(ModeParam3E42QV700));
    EXPECT_EQ(page->getSize(), 513792);
    EXPECT_EQ(page->getValid(), 2);
    expectGroups(*page, {portA(0), luB(2047), rgA(0), commandChecks(1, 2)}, "QV700");
    expectAll(*page, {{ACC(getHostCmdTagCount(0)), 5},
                      {ACC(getHostCmdTagCount(2047)), 0xFFFE},
                      {ACC(getHostCmdTagCount(2048)), -1},
                      {ACC(getLuIndex(2047)), 65584},
                      {ACC(getRgIndex(0)), 65616},
                      {ACC(getLuExIndex(1)), 67288},
                      {ACC(getCommandIndex(2)), 72}});
}

TEST(ModeParam3E42, QV700HLayout) {
    // Device type 1 has four ports, so LU 0 starts at 144 (16 + 4 × 32) and LU 1 at 176. 4,096 LUs
    // end at 131,216, which is RAID group 0, with group 2 at 131,216 + 64. Extended LU 1 starts at
    // 134,144 + 216 = 134,360, and LU 4,095's tag count takes the last two bytes.
    auto b = body(1027328, {{112, hex(kEntryA)},            // port 3
                            {144, hex(kEntryB)},            // LU 0
                            {131184, hex(kEntryA)},         // LU 4,095
                            {131216, hex(kEntryA)},         // RAID group 0
                            {134144 + 180, hex(kCommand)},  // extended LU 0, command 5
                            {1027326, hex("01 02")}});      // tag count of LU 4,095
    auto page = make(b, 4, 1);
    ASSERT_EQ(dynType(*page), typeid(ModeParam3E42QV700H));
    EXPECT_EQ(page->getSize(), 1027328);
    expectGroups(*page, {portA(3), luB(0), rgA(0), commandChecks(0, 5)}, "QV700H");
    expectAll(*page, {{ACC(getLuReadCount(4095)), 1},
                      {ACC(getLuWriteSize(4095)), 6},
                      {ACC(getHostCmdTagCount(4095)), 0x0102},
                      {ACC(getLuIndex(1)), 176},
                      {ACC(getRgIndex(2)), 131280},
                      {ACC(getLuExIndex(1)), 134360},
                      {ACC(getCommandIndex(5)), 180},
                      {ACC(getPortIndex(3)), 112}});
}

TEST(ModeParam3E42, QV700SLayout) {
    // Device types 2 and 4 share this layout. 512 LUs from byte 80 end at 16,464. Extended LU
    // 511's command 5 lies at 17,312 + 216 × 511 + 180, and its tag count of 9 fills the last two
    // bytes.
    auto b = body(129184, {{16432, hex(kEntryB)},                     // LU 511
                           {16464, hex(kEntryA)},                     // RAID group 0
                           {17312, hex(kCommand)},                    // extended LU 0, command 0
                           {17312 + 216 * 511 + 180, hex(kCommand)},  // extended LU 511, command 5
                           {129182, hex("00 09")}});                  // tag count of LU 511
    for (int dev : {2, 4}) {
        auto page = make(b, 4, dev);
        ASSERT_EQ(dynType(*page), typeid(ModeParam3E42QV700S));
        EXPECT_EQ(page->getSize(), 129184);
        expectGroups(*page, {luB(511), rgA(0), commandChecks(0, 0), commandChecks(511, 5)},
                     "QV700S");
        EXPECT_EQ(page->getHostCmdTagCount(511), 9);
        EXPECT_EQ(page->getLuIndex(511), 16432);
    }
}

// The short read: only the port section and the mask are in the body; the
// accessors beyond it read -1.
TEST(ModeParam3E42, ShortReadHoldsThePortSectionOnly) {
    // A 144-byte body is the header plus four ports, the QV700H short read; the QV700 body of 80
    // bytes holds two.
    auto h = make(body(144, {{14, hex("00 01")}, {112, hex(kEntryA)}}), 4, 1);
    EXPECT_EQ(h->getValid(), 1);
    expectGroups(*h, {portA(3)}, "QV700H short");
    expectAll(*h, {{ACC(getLuReadCount(0)), -1},
                   {ACC(getRgReadCount(0)), -1},
                   {ACC(getLuExCmdCount(0, 0)), -1},
                   {ACC(getHostCmdTagCount(0)), -1}});
    auto qv700 = make(body(80, {{48, hex(kEntryA)}}), 4, 0);
    expectGroups(*qv700, {portA(1)}, "QV700 short");
    EXPECT_EQ(qv700->getLuReadCount(0), -1);
    // A body ending inside port 1's write size: that counter reads -1, the
    // ones before it read.
    auto cut = make(body(71, {{48, hex("00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 "
                                       "00 00 00 05")}}),
                    3, 0, "0667/A");
    // Port 1's write size takes bytes 68-71, and a 71-byte body stops at 70, while its read size
    // at 64-67 is whole.
    EXPECT_EQ(cut->getPortReadSize(1), 5);
    EXPECT_EQ(cut->getPortWriteSize(1), -1);
}

// getPageSize gives the short read's length, header plus port section. That is 144 for the
// four-port QV700H, and 80 (16 + 2 × 32) for the other units and a null one.
// ModeParam::getPageLength for 3E/42 agrees for each unit.
TEST(ModeParam3E42, ReadLengthOfTheShortRead) {
    EXPECT_EQ(ModeParam3E42::getPageSize(nullptr), 80);
    const struct {
        int qv, dev, size;
    } cases[] = {{4, 1, 144}, {4, 0, 80}, {4, 2, 80}, {4, 4, 80}, {3, 1, 80}, {3, 0, 80}};
    for (const auto &c : cases) {
        auto unit = unitOf(c.qv, c.dev);
        EXPECT_EQ(ModeParam3E42::getPageSize(unit.get()), c.size) << c.qv << "/" << c.dev;
        EXPECT_EQ(ModeParam::getPageLength(unit.get(), 0x3E, 0x42), c.size);
    }
    EXPECT_EQ(ModeParam3E42QV600::getPageSize(), 80);
    EXPECT_EQ(ModeParam3E42QV700::getPageSize(), 80);
    EXPECT_EQ(ModeParam3E42QV700H::getPageSize(), 144);
    EXPECT_EQ(ModeParam3E42QV700S::getPageSize(), 80);
}

// Generation 4 picks by device type, while generations 3, 2 and -1 give the QV600 class whatever
// the device type.
TEST(ModeParam3E42, FactoryChoosesByTheUnit) {
    const struct {
        int qv, dev;
        const std::type_info &type;
    } cases[] = {{4, 0, typeid(ModeParam3E42QV700)},  {4, 1, typeid(ModeParam3E42QV700H)},
                 {4, 2, typeid(ModeParam3E42QV700S)}, {4, 4, typeid(ModeParam3E42QV700S)},
                 {3, 0, typeid(ModeParam3E42QV600)},  {3, 1, typeid(ModeParam3E42QV600)},
                 {2, 0, typeid(ModeParam3E42QV600)},  {-1, 0, typeid(ModeParam3E42QV600)}};
    for (const auto &c : cases) {
        // The revision text plays no part: the unit decides.
        auto page = make(body(32, {}), c.qv, c.dev, "0652/B");
        EXPECT_EQ(dynType(*page), c.type) << c.qv << "/" << c.dev;
    }
    // No class: MemoryAllocationError, the data stays with the caller.
    auto qv700dev3 = unitOf(4, 3);
    // raw is held by a unique_ptr and freed by the test after each throw, so a failing factory
    // must leave the buffer with the caller.
    for (Unit *unit : {qv700dev3.get(), static_cast<Unit *>(nullptr)}) {
        std::unique_ptr<Bytes> raw(group2(body(32, {})));
        EXPECT_THROW(ModeParam3E42::createModeParam3E42(raw.get(), "0712/A01", unit),
                     MemoryAllocationError);
    }
}

}  // namespace
