// Page 3E/82, unified LUs of QV600: 1,056-byte records from body offset 16.
// The fixture holds a unified LU of parent 2 with LUs 2, 6 and 9, and the
// last list slot of record 2 filled.
#include "pages/ModeParam3E82.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E82>;
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E82::createModeParam3E82>;

// Record 2 at 2,112 (fields from 2,128), record 6 at 6,336 (from 6,352).
std::vector<unsigned char> fixture(int size = 540688) {
    return volpage::subpageBody(
        0x82, size,
        {
            {2128, hex("01 00 00 00 10 00 00 00 00 12 34 56")},  // 2128-2139
            {2156, hex("00 03 00 00 00 02 00 06 00 09")},        // count, list from 2160
            {3182, hex("AB CD")},  // list slot 511 of record 2: 3182-3183
            {6352, hex("01 01")},  // LU 6: a child
        });
}

TEST(ModeParam3E82, QV600RecordsReadAtTheirOffsets) {
    auto page = volpage::make<ModeParam3E82>(kFactory, fixture(), "QV600");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E82QV600));
    pagetest::expectAll(*page, std::vector<Check>{
                                   {PAGE_GET(getSize()), 540688},
                                   {PAGE_GET(getLuUniteInfo(2)), 1},
                                   {PAGE_GET(getParentChildInfo(2)), 0},
                                   {PAGE_GET(getLuCondition(2)), 0x10},
                                   {PAGE_GET(getLuSize(2)), 0x00123456},
                                   {PAGE_GET(getChildLuCount(2)), 3},
                                   {PAGE_GET(getChildLuNumber(2, 0)), 2},
                                   {PAGE_GET(getChildLuNumber(2, 1)), 6},
                                   {PAGE_GET(getChildLuNumber(2, 2)), 9},
                                   {PAGE_GET(getChildLuNumber(2, 511)), 0xABCD},
                                   {PAGE_GET(getLuUniteInfo(6)), 1},
                                   {PAGE_GET(getParentChildInfo(6)), 1},
                                   {PAGE_GET(getLuUniteInfo(511)), 0},
                                   {PAGE_GET(getLuUniteInfo(512)), -1},  // past the table
                               });
}

TEST(ModeParam3E82, UnifiedLuListIsTheParentsListBoundedByCapacity) {
    auto page = volpage::make<ModeParam3E82>(kFactory, fixture(), "QV600");
    ASSERT_NE(page, nullptr);
    int lus[4] = {-7, -7, -7, -7};
    ASSERT_EQ(page->listUnifiedLus(2, lus, 4), 3);
    EXPECT_EQ(std::vector<int>(lus, lus + 4), (std::vector<int>{2, 6, 9, -7}));
    EXPECT_EQ(page->listUnifiedLus(2, lus, 2), 2);
    EXPECT_EQ(page->listUnifiedLus(3, lus, 4), 0);  // count 0
    EXPECT_EQ(page->listUnifiedLus(-1, lus, 4), 0);
    EXPECT_EQ(page->listUnifiedLus(2, nullptr, 4), 0);
}

TEST(ModeParam3E82, ShortBodyReadsMinusOneBeyondIt) {
    // The body ends inside record 2's list: slot 2 (2164-2165) is missing.
    auto page =
        volpage::make<ModeParam3E82>(kFactory, volpage::truncated(fixture(), 2164), "QV600");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getChildLuNumber(2, 1), 6);
    EXPECT_EQ(page->getChildLuNumber(2, 2), -1);
    int lus[4] = {};
    EXPECT_EQ(page->listUnifiedLus(2, lus, 4), 2);  // ends at the first slot outside
}

TEST(ModeParam3E82, EveryModelGetsTheQV600Class) {
    std::map<std::string, std::type_index> all;
    for (const pagewalk::Model &m : pagewalk::models()) {
        all.emplace(m.name, std::type_index(typeid(ModeParam3E82QV600)));
    }
    volpage::expectChoice(kFactory, 0x82, all);
}

}  // namespace
