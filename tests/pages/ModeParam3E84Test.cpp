// Page 3E/84, chained unified LUs of QV600H and QV700: 32-byte records from
// body offset 16; the size word at record byte 24 on QV600H, 28 on QV700.
// The fixture holds a unified LU of parent 3 chained to 5 and then 9.
#include "pages/ModeParam3E84.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E84>;
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E84::createModeParam3E84>;

// Record i at 32 i, its fields from 32 i + 16: LU 3 from 112, 5 from 176,
// 7 from 240, 9 from 304.
std::vector<unsigned char> fixture(int size) {
    return volpage::subpageBody(
        0x84, size,
        {
            {12, hex("00 00 00 07")},  // bytes 14-15: "link" of LU -1
            {112, hex("01 00 00 00 20 00 00 00 00 00 11 11 00 00 22 22")},  // 112-127
            {140, hex("00 03 00 05")},                                      // count 3, next 5
            {176, hex("01 01")},
            {206, hex("00 09")},  // LU 5: child, next 9
            {304, hex("01 01")},
            {334, hex("FF FF")},  // LU 9: child, last
            {270, hex("FF FE")},  // LU 7: next 65,534
        });
}

TEST(ModeParam3E84, QV600HLayoutReadsTheSizeAt24) {
    auto page = volpage::make<ModeParam3E84>(kFactory, fixture(65552), "QV600H");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E84QV600H));
    pagetest::expectAll(*page, std::vector<Check>{
                                   {PAGE_GET(getSize()), 65552},
                                   {PAGE_GET(getLuUniteInfo(3)), 1},
                                   {PAGE_GET(getParentChildInfo(3)), 0},
                                   {PAGE_GET(getLuCondition(3)), 0x20},
                                   {PAGE_GET(getLuSize(3)), 0x1111},
                                   {PAGE_GET(getChildLuCount(3)), 3},
                                   {PAGE_GET(getNextLun(3)), 5},
                                   {PAGE_GET(getParentChildInfo(5)), 1},
                                   {PAGE_GET(getNextLun(5)), 9},
                                   {PAGE_GET(getNextLun(9)), -1},     // 0xFFFF: no next LU
                                   {PAGE_GET(getNextLun(7)), 65534},  // 0xFFFE as it is
                                   {PAGE_GET(getNextLun(-1)), 7},     // not checked: bytes 14-15
                                   {PAGE_GET(getLuUniteInfo(2047)), 0},
                                   {PAGE_GET(getLuUniteInfo(2048)), -1},
                               });
}

TEST(ModeParam3E84, QV700LayoutsReadTheSizeAt28) {
    struct Case {
        const char *model;
        const std::type_info &type;
        int size;
        int lastLu;
    };
    const Case cases[] = {
        {"QV700", typeid(ModeParam3E84QV700), 65552, 2047},
        {"QV700H", typeid(ModeParam3E84QV700H), 131088, 4095},
        {"QV700S", typeid(ModeParam3E84QV700S), 16400, 511},
    };
    for (const Case &c : cases) {
        auto page = volpage::make<ModeParam3E84>(kFactory, fixture(c.size), c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        pagetest::expectAll(*page,
                            std::vector<Check>{
                                {PAGE_GET(getSize()), c.size},
                                {PAGE_GET(getLuSize(3)), 0x2222},
                                {PAGE_GET(getChildLuCount(3)), 3},
                                {PAGE_GET(getNextLun(5)), 9},
                            },
                            c.model);
        EXPECT_EQ(page->getLuUniteInfo(c.lastLu), 0) << c.model;
        EXPECT_EQ(page->getLuUniteInfo(c.lastLu + 1), -1) << c.model;
        // Called through the QV700 class, as its readers do.
        EXPECT_EQ(static_cast<ModeParam3E84QV700 &>(*page).getLuSize(3), 0x2222) << c.model;
    }
}

TEST(ModeParam3E84, UnifiedLuWalkFollowsTheChainAndEndsAtMinusOne) {
    std::vector<unsigned char> b = fixture(65552);
    auto page = volpage::make<ModeParam3E84>(kFactory, b, "QV700");
    ASSERT_NE(page, nullptr);
    int lus[8] = {};
    ASSERT_EQ(page->listUnifiedLus(3, lus, 8), 3);
    EXPECT_EQ(std::vector<int>(lus, lus + 3), (std::vector<int>{3, 5, 9}));
    EXPECT_EQ(page->listUnifiedLus(3, lus, 2), 2);  // capacity bounds the walk

    // A count larger than the chain: the walk ends at the first -1 link.
    b[140 + 1] = 6;
    page = volpage::make<ModeParam3E84>(kFactory, b, "QV700");
    EXPECT_EQ(page->listUnifiedLus(3, lus, 8), 3);
    // A chain that loops back is bounded by the count.
    b[334] = 0x00;
    b[335] = 0x03;
    page = volpage::make<ModeParam3E84>(kFactory, b, "QV700");
    EXPECT_EQ(page->listUnifiedLus(3, lus, 8), 6);
    EXPECT_EQ(std::vector<int>(lus, lus + 6), (std::vector<int>{3, 5, 9, 3, 5, 9}));
    EXPECT_EQ(page->listUnifiedLus(-1, lus, 8), 0);
}

TEST(ModeParam3E84, ShortBodyReadsMinusOneBeyondIt) {
    auto page =
        volpage::make<ModeParam3E84>(kFactory, volpage::truncated(fixture(65552), 206), "QV600H");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getParentChildInfo(5), 1);
    EXPECT_EQ(page->getNextLun(5), -1);  // bytes 206-207 missing
    int lus[4] = {};
    EXPECT_EQ(page->listUnifiedLus(3, lus, 4), 2);
}

TEST(ModeParam3E84, FactoryByGenerationAndDeviceType) {
    std::map<std::string, std::type_index> want = {
        {"QV600H", typeid(ModeParam3E84QV600H)},  {"QV700", typeid(ModeParam3E84QV700)},
        {"QV700H", typeid(ModeParam3E84QV700H)},  {"QV700S", typeid(ModeParam3E84QV700S)},
        {"QV700XS", typeid(ModeParam3E84QV700S)},
    };
    volpage::expectChoice(kFactory, 0x84, want);  // QV600, QV600S, QV700-3 and older: none
}

}  // namespace
