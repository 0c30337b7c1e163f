// Page 3E/2B, LU format status of 128-LU mode: one class for every revision,
// entries of 20 bytes from 8, the sense bytes copied byte by byte.
#include "pages/ModeParam3E2B.h"

#include <gtest/gtest.h>

#include "tests/pages/Subpage3ETest.h"

using pagetest::hex;
using subpagetest::body3E;

namespace {

using Page = ModeParam3E2B;
#define ACC PAGE_GET

// Builds a 3E/2B page through subpagetest::make under the given revision.
std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *revision) {
    return subpagetest::make(&Page::createModeParam3E2B, b, revision);
}

// LU 1 at 28 and LU 127 at 2548, each with a status, a percent and sense bytes.
std::vector<unsigned char> fixture() {
    // The 2568-byte page is 8 + 128 × 20, and LU n starts at 8 + 20n, so LU 1 is at 28 and LU 127
    // at 2548. Each entry has its status at +0, the percent in +2 and +3, and sixteen sense bytes
    // from +4.
    return body3E(0x2B, 2568,
                  {
                      {28, hex("05 00 01 2C 70 00 03 00 00 00 00 0A 00 00 00 00 31 00 00 00")},
                      {2548, hex("7F 00 FF FE F0 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F")},
                  });
}

TEST(ModeParam3E2B, OneClassForEveryRevision) {
    // The six named revisions and the empty one all yield the same class with the same size.
    for (const char *revision : {subpagetest::kVU350, subpagetest::kZI400, subpagetest::kRE500,
                                 "3510/A", subpagetest::kQV600, subpagetest::kQV700, ""}) {
        auto page = make(fixture(), revision);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(typeid(*page), typeid(ModeParam3E2B)) << revision;
        EXPECT_EQ(page->getSize(), 2568);
    }
}

// LU 1's percent bytes 01 2C read 300, and LU 127's FF FE read 65534. LU 128 would start at 8 +
// 2560 = 2568, past the body, hence -1.
TEST(ModeParam3E2B, EntriesOfTwentyBytes) {
    auto page = make(fixture(), "3510/A");
    pagetest::expectAll(*page, {
                                   {ACC(getLocation(0)), 0},
                                   {ACC(getLocation(1)), 20},
                                   {ACC(getLocation(127)), 2540},
                                   {ACC(getFormatStatus(1)), 0x05},
                                   {ACC(getFormatPercent(1)), 300},
                                   {ACC(getFormatStatus(127)), 0x7F},
                                   {ACC(getFormatPercent(127)), 65534},
                                   {ACC(getFormatStatus(0)), 0},
                                   {ACC(getFormatStatus(128)), -1},
                               });
    unsigned char ssb[16];
    EXPECT_EQ(page->getSSB(1, ssb), 0);
    EXPECT_EQ(std::vector<unsigned char>(ssb, ssb + 16),
              hex("70 00 03 00 00 00 00 0A 00 00 00 00 31 00 00 00"));
    EXPECT_EQ(page->getSSB(127, ssb), 0);
    EXPECT_EQ(std::vector<unsigned char>(ssb, ssb + 16),
              hex("F0 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"));
}

// LU 1's sense bytes are 32 to 47. Those past the 40-byte body come back as FF, and getSSB still
// returns 0, even for index 0x7FFFFFFF, where all sixteen read FF.
TEST(ModeParam3E2B, SenseBytesOutsideTheBodyReadFF) {
    // A body of 40 bytes: LU 1's sense bytes 32-39 are there, 40-47 are not.
    auto page = make(body3E(0x2B, 40, {{32, hex("01 02 03 04 05 06 07 08")}}), "3510/A");
    unsigned char ssb[16];
    EXPECT_EQ(page->getSSB(1, ssb), 0);
    EXPECT_EQ(std::vector<unsigned char>(ssb, ssb + 16),
              hex("01 02 03 04 05 06 07 08 FF FF FF FF FF FF FF FF"));
    EXPECT_EQ(page->getSSB(0x7FFFFFFF, ssb), 0);
    EXPECT_EQ(std::vector<unsigned char>(ssb, ssb + 16), std::vector<unsigned char>(16, 0xFF));
    // LU 1's percent at 30 and 31 is inside the body and zero. LU 2 starts at 48, past the body,
    // so its percent is -1.
    EXPECT_EQ(page->getFormatPercent(1), 0x0000);
    EXPECT_EQ(page->getFormatPercent(2), -1);
}

}  // namespace
