// Page 3E/89, snapshot pairs: capacity unit and pair count, then 96-byte
// records from 16. The QV600 layout (also QV700 of device type 0, 2 or 4)
// has the least size 196,617, seven bytes short of its last record.
#include "pages/ModeParam3E89.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E89>;
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E89::createModeParam3E89>;

// Record 1 at 96 (fields from 114), record 2,047 at 196,512, record 4,095 at
// 393,120.
std::vector<unsigned char> fixture(int size) {
    std::vector<unsigned char> b = volpage::subpageBody(
        0x89, size,
        {
            {12, hex("00 40 00 02")},
            {114, hex("05 00 01 07 12 31 23 59 58 00 00 00 12 34 21 00")},  // 114-129
            {132, hex("00 00 FF FE 48 80 00 00 00 00")},                    // 132-141
            {145, hex("00 01 02 00 06 00 09 FF FF")},  // mirror number, LUNs from 146
        });
    if (size > 393120) {
        b[393120 + 18] = 0x0C;  // status of LU 4,095
    }
    return b;
}

TEST(ModeParam3E89, QV600LayoutRecords) {
    auto page = volpage::make<ModeParam3E89>(kFactory, fixture(196617), "QV600");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E89QV600));
    pagetest::expectAll(*page, std::vector<Check>{
                                   {PAGE_GET(getSize()), 196617},
                                   {PAGE_GET(getVVOLCapacityUnit()), 0x40},
                                   {PAGE_GET(getPairCount()), 2},
                                   {PAGE_GET(getPairStatus(1)), 5},
                                   {PAGE_GET(getPairAttribute(1)), 0},
                                   {PAGE_GET(getPoolCtl(1)), 1},
                                   {PAGE_GET(getPairCreateYear(1)), 7},  // BCD, no century
                                   {PAGE_GET(getPairCreateMonth(1)), 12},
                                   {PAGE_GET(getPairCreateDay(1)), 31},
                                   {PAGE_GET(getPairCreateHour(1)), 23},
                                   {PAGE_GET(getPairCreateMinute(1)), 59},
                                   {PAGE_GET(getPairCreateSecond(1)), 58},
                                   {PAGE_GET(getUsedCapa(1)), 0x1234},
                                   {PAGE_GET(getChangedRate(1)), 0x21},
                                   {PAGE_GET(getAllUsedCapa(1)), 0xFFFE},
                                   {PAGE_GET(getPoolUsedRate(1)), 0x48},
                                   {PAGE_GET(getCapacity(1)), static_cast<int>(0x80000000u)},
                                   {PAGE_GET(getMirrorNo(1)), 0},
                                   {PAGE_GET(getMirrorLUN(1, 0)), 0x0102},
                                   {PAGE_GET(getMirrorLUN(1, 1)), 6},
                                   {PAGE_GET(getMirrorLUN(1, 2)), 9},
                                   {PAGE_GET(getMirrorLUN(1, 3)), -1},  // 0xFFFF ends the list
                                   {PAGE_GET(getMirrorLUN(1, 4)), 0},
                               });
    EXPECT_EQ(ModeParam3E89::bcdToInt(0x59), 59);
}

TEST(ModeParam3E89, TheLeastQV600BodyEndsInsideTheLastRecord) {
    auto page = volpage::make<ModeParam3E89>(kFactory, fixture(196617), "QV700S");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E89QV600));
    // Record 2,047: its mirror slot m at 196,562 + 2m; slot 26 is the last inside.
    EXPECT_EQ(page->getMirrorLUN(2047, 26), 0);
    EXPECT_EQ(page->getMirrorLUN(2047, 27), -1);
    EXPECT_EQ(page->getPairStatus(2047), 0);
    EXPECT_EQ(page->getPairStatus(2048), -1);
}

TEST(ModeParam3E89, QV700HHas4096Records) {
    auto page = volpage::make<ModeParam3E89>(kFactory, fixture(393232), "QV700H");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E89QV700H));
    EXPECT_EQ(page->getSize(), 393232);
    EXPECT_EQ(page->getPairStatus(4095), 0x0C);
    // Slot m of record 4,095 at 393,170 + 2m: slot 30 is the last inside.
    EXPECT_EQ(page->getMirrorLUN(4095, 30), 0);
    EXPECT_EQ(page->getMirrorLUN(4095, 31), -1);
    EXPECT_EQ(page->getCapacity(1), static_cast<int>(0x80000000u));
}

TEST(ModeParam3E89, FactoryByModelAndDeviceType) {
    std::map<std::string, std::type_index> want = volpage::sameClass(
        {"QV600", "QV600H", "QV600S", "QV700", "QV700S", "QV700XS"}, typeid(ModeParam3E89QV600));
    want.emplace("QV700H", typeid(ModeParam3E89QV700H));
    volpage::expectChoice(kFactory, 0x89, want);  // QV700-3 and the older models: none
}

}  // namespace
