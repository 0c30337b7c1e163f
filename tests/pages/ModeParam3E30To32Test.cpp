// Pages 3E/30, 3E/31 and 3E/32 of 128-LU mode: one class each for every
// revision, the entry sizes and the last entries at the end of each page.
#include <gtest/gtest.h>

#include "pages/ModeParam3E30.h"
#include "pages/ModeParam3E31.h"
#include "pages/ModeParam3E32.h"
#include "tests/pages/Subpage3ETest.h"

using pagetest::hex;
using subpagetest::body3E;

namespace {

#define ACC PAGE_GET

// The empty revision is in the list, so each class below is expected for an unknown revision as
// well.
const char *const kRevisions[] = {subpagetest::kVU350, subpagetest::kRE500, "3510/A",
                                  subpagetest::kQV600, subpagetest::kQV700, ""};

// 1040 is 16 + 128 × 8. getLocation counts from byte 16, so entry 1 sits at 24 and entry 127 at 16
// + 1016 = 1032.
TEST(ModeParam3E30, PinnedDataEntriesOfEightBytes) {
    for (const char *revision : kRevisions) {
        auto page = subpagetest::make(&ModeParam3E30::createModeParam3E30, body3E(0x30, 1040, {}),
                                      revision);
        EXPECT_EQ(typeid(*page), typeid(ModeParam3E30)) << revision;
    }
    auto page = subpagetest::make(&ModeParam3E30::createModeParam3E30,
                                  body3E(0x30, 1040,
                                         {
                                             {24, hex("02 00 00 00 00 01 00 00")},
                                             {1032, hex("03 00 00 00 80 00 00 01")},
                                         }),
                                  "3510/A");
    // The pin info is the big-endian word at entry bytes 4–7, so 00 01 00 00 gives 0x00010000 and
    // 80 00 00 01 reads as a negative int. Entry 0 stays zero from the blank body. Entry 128 would
    // start at 1040, past the page, so it reads -1.
    pagetest::expectAll(*page, {
                                   {ACC(getSize()), 1040},
                                   {ACC(getLocation(1)), 8},
                                   {ACC(getLocation(127)), 1016},
                                   {ACC(getLuDefinedStatus(0)), 0},
                                   {ACC(getLuDefinedStatus(1)), 2},
                                   {ACC(getPinInfo(1)), 0x00010000},
                                   {ACC(getLuDefinedStatus(127)), 3},
                                   {ACC(getPinInfo(127)), static_cast<int>(0x80000001u)},
                                   {ACC(getPinInfo(128)), -1},
                               });
}

// 2056 is 8 + 128 × 16, because these entries start at byte 8, not 16. Entry 5 is therefore at 8 +
// 80 = 88 and entry 127 at 2040.
TEST(ModeParam3E31, PairEntriesOfSixteenBytes) {
    for (const char *revision : kRevisions) {
        auto page = subpagetest::make(&ModeParam3E31::createModeParam3E31, body3E(0x31, 2056, {}),
                                      revision);
        EXPECT_EQ(typeid(*page), typeid(ModeParam3E31)) << revision;
    }
    auto page = subpagetest::make(&ModeParam3E31::createModeParam3E31,
                                  body3E(0x31, 2056,
                                         {
                                             {8, hex("01 00 05")},
                                             {88, hex("02 01 00")},
                                             {2040, hex("03 01 7E")},
                                         }),
                                  "3510/A");
    // Entry bytes 0, 1 and 2 are pair information, pair attribute and pair LU. Entry 128 would
    // begin exactly at 2056, the end of the page, hence -1.
    pagetest::expectAll(*page, {
                                   {ACC(getSize()), 2056},
                                   {ACC(getLocation(5)), 80},
                                   {ACC(getPairInformation(0)), 1},
                                   {ACC(getPairAttribute(0)), 0},
                                   {ACC(getPairLU(0)), 5},
                                   {ACC(getPairInformation(5)), 2},
                                   {ACC(getPairAttribute(5)), 1},
                                   {ACC(getPairLU(5)), 0},
                                   {ACC(getPairInformation(127)), 3},
                                   {ACC(getPairLU(127)), 0x7E},
                                   {ACC(getPairInformation(128)), -1},
                               });
}

// 20496 is 16 + 128 × 160, with entry n starting at 16 + 160n.
TEST(ModeParam3E32, UnifiedLuEntriesOf160Bytes) {
    for (const char *revision : kRevisions) {
        auto page = subpagetest::make(&ModeParam3E32::createModeParam3E32, body3E(0x32, 20496, {}),
                                      revision);
        EXPECT_EQ(typeid(*page), typeid(ModeParam3E32)) << revision;
    }
    // Only 3510/A is read in detail; the loop above already shows the class is the same for every
    // listed revision.
    auto page = subpagetest::make(&ModeParam3E32::createModeParam3E32,
                                  body3E(0x32, 20496,
                                         {
                                             // LU 1 at 176: a unified LU of three LUs, 1, 2 and 9.
                                             {176, hex("01 00 00 10 00 00 00 00 00 12 00 00")},
                                             {196, hex("03 00 00 00 01 02 09")},
                                             // LU 127 at 20336; its last child slot is byte 20495.
                                             {20336, hex("01 01 00 02 00 00 00 00 FF FF FF FE")},
                                             {20495, hex("7F")},
                                         }),
                                  "3510/A");
    // Within an entry, byte 0 is the unite info, byte 1 parent/child, byte 3 the LU condition and
    // bytes 8–11 the big-endian size, so FF FF FF FE reads -2. The child count is at entry byte 20
    // and child n at byte 24 + n. LU 127's child 135 is therefore 20336 + 159 = 20495, the last
    // byte, and child 136 falls outside the page and reads -1.
    pagetest::expectAll(*page, {
                                   {ACC(getSize()), 20496},
                                   {ACC(getLocation(1)), 160},
                                   {ACC(getLuUniteInfo(1)), 1},
                                   {ACC(getParentChildInfo(1)), 0},
                                   {ACC(getLuCondition(1)), 0x10},
                                   {ACC(getLuSize(1)), 0x00120000},
                                   {ACC(getChildLuCount(1)), 3},
                                   {ACC(getChildLuNumber(1, 0)), 1},
                                   {ACC(getChildLuNumber(1, 1)), 2},
                                   {ACC(getChildLuNumber(1, 2)), 9},
                                   {ACC(getLuUniteInfo(127)), 1},
                                   {ACC(getParentChildInfo(127)), 1},
                                   {ACC(getLuCondition(127)), 2},
                                   {ACC(getLuSize(127)), -2},  // 0xFFFFFFFE
                                   {ACC(getChildLuNumber(127, 135)), 0x7F},
                                   {ACC(getChildLuNumber(127, 136)), -1},
                               });
}

}  // namespace
