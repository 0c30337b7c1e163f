// Page 3E/07: the 20-byte LU entries of all three classes, the sense data
// copy with 0xFF for bytes outside the page, and the factory's choice.
#include "pages/ModeParam3E07.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/unit/Unit.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::group2;
using pagetest::hex;

namespace {

using Page = ModeParam3E07;
#define ACC PAGE_GET

// A qvType below 0 passes no Unit, so the factory has only the revision to choose by; otherwise
// the unit carries the QV type and device type.
std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *rev, int qvType = -1,
                           int deviceType = 0) {
    Unit unit;
    unit.setQVType(qvType);
    unit.setDeviceType(deviceType);
    return std::unique_ptr<Page>(
        Page::createModeParam3E07(group2(b), rev, qvType < 0 ? nullptr : &unit));
}

const char *const kSense = "70 00 05 00 00 00 00 0A 00 00 00 00 24 01 00 00";

// Entry i starts at 8 + 20i: status at +0, a 16-bit percent at +2 and 16 sense bytes at +4, so LU
// 63 fills bytes 1268-1287 and ends a 1288-byte page.
std::vector<unsigned char> formatBody(int size) {
    return body(size, {
                          {0, hex("3E 05 05 07")},
                          {8, hex("01 EE 80 00")},  // LU 0: status, unread, progress
                          {8 + 20 * 2, hex("02 00 00 01")},
                          {8 + 20 * 63, hex("03 00 FF FF")},
                          {12 + 20 * 63, hex(kSense)},
                      });
}

TEST(ModeParam3E07, EntriesOfTwentyBytes) {
    auto page = make(formatBody(1288), "0510/A");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E07));
    // Entry 64 would start at 1288, past the page, and a negative index is also refused; both read
    // -1. Percent is big-endian: 80 00 reads 32768.
    expectAll(*page, {
                         {ACC(getSize()), 1288},
                         {ACC(getFormatStatus(0)), 1},
                         {ACC(getFormatPercent(0)), 32768},  // half done
                         {ACC(getFormatStatus(2)), 2},
                         {ACC(getFormatPercent(2)), 1},
                         {ACC(getFormatStatus(63)), 3},
                         {ACC(getFormatPercent(63)), 0xFFFF},
                         {ACC(getFormatStatus(64)), -1},  // beyond a 64-entry page
                         {ACC(getFormatPercent(-1)), -1},
                         {ACC(isCheckSum()), 0},
                     });
    unsigned char ssb[16];
    EXPECT_EQ(page->getSSB(63, ssb), 0);  // bytes 1272-1287
    EXPECT_EQ(std::vector<unsigned char>(ssb, ssb + 16), hex(kSense));
    // LU 64's sense bytes would start at 1292, so all 16 come back 0xFF while the call still
    // returns 0.
    EXPECT_EQ(page->getSSB(64, ssb), 0);
    EXPECT_EQ(std::vector<unsigned char>(ssb, ssb + 16), std::vector<unsigned char>(16, 0xFF));
}

TEST(ModeParam3E07, SenseBytesOutsideThePageReadFF) {
    std::vector<unsigned char> cut = formatBody(1288);
    // With 1280 bytes, LU 63's sense field (1272-1287) keeps only its first 8 bytes; the other 8
    // must read 0xFF.
    cut.resize(1280);
    auto page = make(cut, "0410/A");
    unsigned char ssb[16];
    EXPECT_EQ(page->getSSB(63, ssb), 0);
    std::vector<unsigned char> want = hex(kSense);
    for (int k = 8; k < 16; ++k) {
        want[k] = 0xFF;  // 1280 and after
    }
    EXPECT_EQ(std::vector<unsigned char>(ssb, ssb + 16), want);
    // Even the largest int index returns 0 and fills with 0xFF.
    EXPECT_EQ(page->getSSB(0x7FFFFFFF, ssb), 0);
    EXPECT_EQ(ssb[0], 0xFF);
}

// The size follows the class, not the 1288-byte body: QV type 3 gives QV600 (10248), or QV600H
// (40968) for device type 1, and device type 2 stays QV600. No unit with "0652/B" also gives
// QV600. QV type 4 and the empty revision give the base class.
TEST(ModeParam3E07, FactoryAndSizes) {
    struct Case {
        const char *revision;
        int qvType;
        int deviceType;
        const std::type_info &type;
        int size;
    } cases[] = {
        {"0310/A", 0, 0, typeid(ModeParam3E07), 1288},
        {"0510/A", 2, 0, typeid(ModeParam3E07), 1288},
        {"0652/B", 3, 0, typeid(ModeParam3E07QV600), 10248},
        {"0652/B", 3, 2, typeid(ModeParam3E07QV600), 10248},
        {"0652/B", 3, 1, typeid(ModeParam3E07QV600H), 40968},
        {"0652/B", -1, 0, typeid(ModeParam3E07QV600), 10248},
        {"0712/A01", 4, 0, typeid(ModeParam3E07), 1288},  // QV700: 64 entries
        {"0712/A01", 4, 1, typeid(ModeParam3E07), 1288},
        {"", 0, 0, typeid(ModeParam3E07), 1288},
    };
    for (const Case &c : cases) {
        auto page = make(formatBody(1288), c.revision, c.qvType, c.deviceType);
        ASSERT_NE(page, nullptr) << c.revision;
        EXPECT_EQ(dynType(*page), c.type) << c.revision << " device " << c.deviceType;
        EXPECT_EQ(page->getSize(), c.size) << c.revision;
        EXPECT_EQ(page->getFormatPercent(0), 32768) << c.revision;  // same offsets everywhere
    }
}

}  // namespace
