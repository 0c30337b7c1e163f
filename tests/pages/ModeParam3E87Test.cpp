// Page 3E/87, the QV600H format status list: the QV600 layout of 3E/38 with
// 2,048 records, read with the 3E/38 getters.
#include "pages/ModeParam3E87.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E38QV600>;
// Binds createModeParam3E87 into the ModePageFactory form that volpage::make and
// volpage::expectChoice both take.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E87::createModeParam3E87>;

// LU 2,047's record at 16 + 32 x 2,047 = 65,520.
std::vector<unsigned char> fixture() {
    // A body of 65,552 bytes is 16 + 32 x 2,048, so LU 2,047's record is the last whole one.
    // Record 1 sits at 16 + 32 = 48. The eight header bytes at 8 carry the values checked below:
    // format mode 2, total percent 0x4B and rest time 0x0E10 = 3,600.
    return volpage::subpageBody(0x87, 65552,
                                {{8, hex("02 00 4B 00 00 00 0E 10")},
                                 {48, hex("01 03 00 32")},
                                 {65520, hex("01 04 00 64")}});
}

TEST(ModeParam3E87, TheFormatStatusListWith2048Records) {
    // The page is built for a "QV600H" unit and handed back as the 3E/38 QV600 base, so only that
    // layout's getters reach it.
    auto page = volpage::make<ModeParam3E38QV600>(kFactory, fixture(), "QV600H");
    ASSERT_NE(page, nullptr);
    // Checking the dynamic type catches a factory that returns the base class or a sibling.
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E87QV600H));
    // LU 2,048 would start at 65,552, the end of the body, so its entry reads -1.
    pagetest::expectAll(*page, std::vector<Check>{
                                   {PAGE_GET(getSize()), 65552},
                                   {PAGE_GET(getFomatMode()), 2},
                                   {PAGE_GET(getTotalPercent()), 0x4B},
                                   {PAGE_GET(getRestTime()), 3600},
                                   {PAGE_GET(getEntry(1)), 1},
                                   {PAGE_GET(getFormatStatus(1)), 3},
                                   {PAGE_GET(getFormatPercent(1)), 0x32},
                                   {PAGE_GET(getEntry(2047)), 1},
                                   {PAGE_GET(getFormatStatus(2047)), 4},
                                   {PAGE_GET(getFormatPercent(2047)), 100},
                                   {PAGE_GET(getEntry(2048)), -1},
                               });
}

// Every model that pagewalk lists maps to the one QV600H class, so the factory's choice for this
// subpage never depends on the model.
TEST(ModeParam3E87, EveryModelGetsTheQV600HClass) {
    std::map<std::string, std::type_index> all;
    for (const pagewalk::Model &m : pagewalk::models()) {
        all.emplace(m.name, std::type_index(typeid(ModeParam3E87QV600H)));
    }
    volpage::expectChoice(kFactory, 0x87, all);
}

}  // namespace
