// Pages 3E/63 and 3E/64, the cache partitions (one class for every unit):
// per partition sizes and controllers in arrays of 4 or 1 bytes, and four
// arrays of one byte per LU.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "pages/ModeParam3E63.h"
#include "pages/ModeParam3E64.h"
#include "tests/pages/AdminPageSupport.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"

using adminpage::hex;

namespace {

// ACC is a shorter spelling of PAGE_GET for the check tables below; as a macro it stays defined to
// the end of the translation unit, past the namespace.
#define ACC PAGE_GET

// Every model, the unknown one included.
const std::initializer_list<const char *> kEveryModel = {"VU350",  "ZI400",   "RE500",   "QV600",
                                                         "QV600H", "QV600S",  "QV700",   "QV700H",
                                                         "QV700S", "QV700-3", "QV700XS", "unknown"};

// ---- 3E/63 ----

using P63 = ModeParam3E63;
constexpr ModePageFactory k63 = modePageFactory<&P63::createModeParam3E63>;

// Builds a 1520-byte 3E/63 body with each listed run at its offset; unlisted bytes read as zero,
// as getReserveCTL(0) = 0 shows. The 4-byte big-endian arrays start at 272 (current size), 400
// (reserved size), 656 (minimum), 1040 (current segment size) and 1168 (reserved segment size), so
// partition 31 of the first sits at 272 + 31 x 4 = 396. The one-byte controller arrays start at
// 592 and 624.
std::vector<unsigned char> partitions() {
    return adminpage::subpageBody(0x63, 1520,
                                  {
                                      {16, hex("00 00 10 00")},
                                      {24, hex("00 00 02 00  00 00 03 00")},
                                      {272, hex("00 00 01 00")},   // current size, partition 0
                                      {396, hex("80 00 00 00")},   // current size, partition 31
                                      {400, hex("00 00 01 40")},   // reserved size, partition 0
                                      {524, hex("00 00 00 20")},   // reserved size, partition 31
                                      {592, hex("01")},            // current controller 0
                                      {623, hex("01")},            // current controller 31
                                      {655, hex("01")},            // reserved controller 31
                                      {656, hex("00 00 00 40")},   // minimum 0
                                      {1040, hex("00 00 00 10")},  // current segment size 0
                                      {1292, hex("00 00 00 08")},  // reserved segment size 31
                                  });
}

// Sizes are read as signed 4-byte values: 80 00 00 00 at 396 comes back as INT_MIN, not as the -1
// error result. The free capacities of the two controllers are the words at 24 and 28, 0x200 and
// 0x300. getIndex(31) is 124, the byte offset of entry 31 within a 4-byte array.
TEST(ModeParam3E63, ReadsThePartitions) {
    auto page = adminpage::make<P63>(k63, partitions(), "QV700");
    ASSERT_NE(page, nullptr);
    pagetest::expectAll<P63>(*page, {
                                        {ACC(getSize()), 1520},
                                        {ACC(getUserCapacity()), 0x1000},
                                        {ACC(getFreeCapaCTL0()), 0x200},
                                        {ACC(getFreeCapaCTL1()), 0x300},
                                        {ACC(getCurrentPartition(0)), 0x100},
                                        {ACC(getCurrentPartition(31)), INT_MIN},
                                        {ACC(getReservePartition(0)), 0x140},
                                        {ACC(getReservePartition(31)), 0x20},
                                        {ACC(getCurrentCTL(0)), 1},
                                        {ACC(getCurrentCTL(31)), 1},
                                        {ACC(getReserveCTL(0)), 0},
                                        {ACC(getReserveCTL(31)), 1},
                                        {ACC(getPartitionMin(0)), 0x40},
                                        {ACC(getCurrentSegSize(0)), 0x10},
                                        {ACC(getReserveSegSize(31)), 8},
                                        {ACC(getIndex(31)), 124},
                                    });
}

// Every setter takes the value first and the partition second and writes at the offsets the
// getters read, big-endian for 4-byte fields. Index 88 of the reserved segment array starts at
// 1168 + 88 x 4 = 1520, the body's end, so that setter returns -1 and writes nothing.
TEST(ModeParam3E63, SettersTakeTheValueFirst) {
    pagetest::expectSetters<P63>([] { return adminpage::make<P63>(k63, partitions(), "QV700"); },
                                 {
                                     {"setReservePartition(size, 31)",
                                      [](P63 &p) { return p.setReservePartition(0x01020304, 31); },
                                      0,
                                      {{524, hex("01 02 03 04")}}},
                                     {"setReserveCTL(ctl, 31)",
                                      [](P63 &p) { return p.setReserveCTL(0, 31); },
                                      0,
                                      {{655, hex("00")}}},
                                     {"setReserveSegSize(size, 31)",
                                      [](P63 &p) { return p.setReserveSegSize(0x40, 31); },
                                      0,
                                      {{1292, hex("00 00 00 40")}}},
                                     {"setReserveSegSize beyond the body",
                                      [](P63 &p) { return p.setReserveSegSize(1, 88); },
                                      -1,
                                      {}},
                                 });
    // Cut to 1295 bytes, the body still holds entry 30 (1288-1291, zero) but not the whole of
    // entry 31 (1292-1295), which then reads -1.
    auto shortPage = adminpage::make<P63>(k63, adminpage::truncated(partitions(), 1295), "QV700");
    EXPECT_EQ(shortPage->getReserveSegSize(30), 0);
    EXPECT_EQ(shortPage->getReserveSegSize(31), -1);
}

// Every model in kEveryModel, the unknown one too, must get ModeParam3E63QV700.
TEST(ModeParam3E63, EveryUnitGetsTheClass) {
    adminpage::expectChoice(k63, 0x63,
                            adminpage::sameClass(kEveryModel, typeid(ModeParam3E63QV700)));
}

// ---- 3E/64 ----

using P64 = ModeParam3E64;
constexpr ModePageFactory k64 = modePageFactory<&P64::createModeParam3E64>;

// A 16400-byte 3E/64 body of four 4096-byte arrays, one byte per LU, at 16 (current), 4112
// (reserved), 8208 (now) and 12304 (pair); pair entry 4095 is therefore the final byte, 16399.
std::vector<unsigned char> assignment() {
    return adminpage::subpageBody(0x64, 16400,
                                  {
                                      {16, hex("03")},
                                      {16 + 4095, hex("FF")},
                                      {4112 + 10, hex("05")},
                                      {8208 + 1, hex("07")},
                                      {12304 + 10, hex("02")},
                                      {16399, hex("1F")},
                                  });
}

// Entries are unsigned bytes, so FF reads 255. Pair index 4096 would be byte 16400, one past the
// body, and returns -1. getCurrentIndex and getReserveIndex give the array starts, 16 and 4112.
// The unit is QV700S here and QV700 in the setter test, both mapping to one class.
TEST(ModeParam3E64, ReadsTheRawBytes) {
    auto page = adminpage::make<P64>(k64, assignment(), "QV700S");
    ASSERT_NE(page, nullptr);
    pagetest::expectAll<P64>(*page, {
                                        {ACC(getSize()), 16400},
                                        {ACC(getCurrentPartition(0)), 3},
                                        {ACC(getCurrentPartition(4095)), 255},  // not -1
                                        {ACC(getReservePartition(10)), 5},
                                        {ACC(getNowPartition(1)), 7},
                                        {ACC(getPairPartition(10)), 2},
                                        {ACC(getPairPartition(4095)), 0x1F},  // the last byte
                                        {ACC(getPairPartition(4096)), -1},
                                        {ACC(getCurrentIndex()), 16},
                                        {ACC(getReserveIndex()), 4112},
                                    });
}

// Setters keep only the value's low byte, -1 stored as FF and 0x102 as 02. Each entry is written
// at array start + index, e.g. reserved 10 at 4112 + 10 = 4122.
TEST(ModeParam3E64, SettersStoreTheLowByte) {
    pagetest::expectSetters<P64>([] { return adminpage::make<P64>(k64, assignment(), "QV700"); },
                                 {
                                     {"setPairPartition(-1, 10)",
                                      [](P64 &p) { return p.setPairPartition(-1, 10); },
                                      0,
                                      {{12314, hex("FF")}}},
                                     {"setReservePartition(-1, 10)",
                                      [](P64 &p) { return p.setReservePartition(-1, 10); },
                                      0,
                                      {{4122, hex("FF")}}},
                                     {"setPairPartition(3, 4095)",
                                      [](P64 &p) { return p.setPairPartition(3, 4095); },
                                      0,
                                      {{16399, hex("03")}}},
                                     {"setReservePartition(0x102, 0)",
                                      [](P64 &p) { return p.setReservePartition(0x102, 0); },
                                      0,
                                      {{4112, hex("02")}}},
                                     {"setPairPartition(1, 4096) beyond the body",
                                      [](P64 &p) { return p.setPairPartition(1, 4096); },
                                      -1,
                                      {}},
                                 });
}

// As for 3E/63, every model including the unknown one maps to ModeParam3E64QV700.
TEST(ModeParam3E64, EveryUnitGetsTheClass) {
    adminpage::expectChoice(k64, 0x64,
                            adminpage::sameClass(kEveryModel, typeid(ModeParam3E64QV700)));
}

}  // namespace
