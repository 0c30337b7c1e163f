// Page 3E/2F, LU list of 128-LU mode: one class for every revision, the
// count and last LU, entries of 128 bytes from 16 with two nibble bytes.
#include "pages/ModeParam3E2F.h"

#include <gtest/gtest.h>

#include "tests/pages/Subpage3ETest.h"

using pagetest::hex;
using subpagetest::body3E;

namespace {

using Page = ModeParam3E2F;
#define ACC PAGE_GET

// Every test here builds its page through this helper, so the 3E/2F factory and the revision
// handling are exercised the same way each time.
std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *revision) {
    return subpagetest::make(&Page::createModeParam3E2F, b, revision);
}

// 16400 is 16 header bytes plus 128 entries of 128 bytes. The list includes the empty revision,
// and each revision, known or not, must still give exactly ModeParam3E2F at that size.
TEST(ModeParam3E2F, OneClassForEveryRevision) {
    for (const char *revision : {subpagetest::kVU350, "3510/A", subpagetest::kQV700, ""}) {
        auto page = make(body3E(0x2F, 16400, {}), revision);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(typeid(*page), typeid(ModeParam3E2F)) << revision;
        EXPECT_EQ(page->getSize(), 16400);
    }
}

TEST(ModeParam3E2F, CountAndEntriesOf128Bytes) {
    // Entry 0 at 16, entry 127 at 16272.
    auto page = make(body3E(0x2F, 16400,
                            {
                                {8, hex("02 7F")},
                                {16, hex("00 31 21 04 80 01 05 00 12 34 56 78 01 00")},
                                {16272, hex("7F F0 0F FE 05 02 7F 00 FF FF FF FF FF FF")},
                            }),
                     "3510/A");
    // Bytes 1 and 2 of an entry hold two nibbles each. For entry 0, 0x31 gives current controller
    // 3 (high) and default 1 (low), and 0x21 gives parity status 2 and LU condition 1. Capacity,
    // the four bytes at entry offset 8, reads 0xFFFFFFFF as -1, while staging size at offset 12
    // reads 0xFFFF unchanged. getLocation counts from byte 16, so entry 127 is 127 × 128 = 16256.
    pagetest::expectAll(*page, {
                                   {ACC(getDefinedLuCount()), 2},
                                   {ACC(getLastDefinedLuNumber()), 127},
                                   {ACC(getLocation(1)), 128},
                                   {ACC(getLocation(127)), 16256},
                                   {ACC(getLuNumber(0)), 0},
                                   {ACC(getCurrentController(0)), 3},
                                   {ACC(getDefaultController(0)), 1},
                                   {ACC(getParityCorrectStatus(0)), 2},
                                   {ACC(getLuCondition(0)), 1},
                                   {ACC(getRgNumber(0)), 4},
                                   {ACC(getRaidLevel(0)), 128},
                                   {ACC(getLuValidStatus(0)), 1},
                                   {ACC(getRaidGroupLastLu(0)), 5},
                                   {ACC(getLuCapacity(0)), 0x12345678},
                                   {ACC(getStagingSize(0)), 0x0100},
                                   {ACC(getLuNumber(127)), 127},
                                   {ACC(getCurrentController(127)), 0xF},
                                   {ACC(getDefaultController(127)), 0},
                                   {ACC(getParityCorrectStatus(127)), 0},
                                   {ACC(getLuCondition(127)), 0xF},
                                   {ACC(getRgNumber(127)), 0xFE},
                                   {ACC(getLuCapacity(127)), -1},  // 0xFFFFFFFF
                                   {ACC(getStagingSize(127)), 0xFFFF},
                               });
}

// An 18-byte body holds only bytes 16 and 17 of entry 0. The LU number and the high nibble of byte
// 17 still read, while both nibbles of byte 18 and the capacity lie past the body and come back as
// -1.
TEST(ModeParam3E2F, NibblesOutsideTheBodyReadMinusOne) {
    auto page = make(body3E(0x2F, 18, {{16, hex("09 31")}}), "3510/A");
    EXPECT_EQ(page->getLuNumber(0), 9);
    EXPECT_EQ(page->getCurrentController(0), 3);
    EXPECT_EQ(page->getParityCorrectStatus(0), -1);
    EXPECT_EQ(page->getLuCondition(0), -1);
    EXPECT_EQ(page->getLuCapacity(0), -1);
}

}  // namespace
