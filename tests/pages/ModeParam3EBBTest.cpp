// Page 3E/BB, spin down and up (QV700): the RAID-group table of 90 entries
// of 32 bytes from 16, the LU table of 4,096 entries of 8 bytes from 2,896,
// the two request bytes, and the factory (QV700 of any device type only).
#include "pages/ModeParam3EBB.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::expectSetter;
using pagetest::hex;

namespace {

using Set = std::function<int(ModeParam3EBB &)>;
// This is the compile-time factory for createModeParam3EBB that every test here uses.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3EBB::createModeParam3EBB>;

// RAID group 0 at 16 and 89 at 16 + 32 x 89 = 2,864; LU 0 at 2,896, LU 1 at
// 2,904 and LU 4,095 at 2,896 + 8 x 4,095 = 35,656. Bytes that no accessor
// names carry AA.
std::vector<unsigned char> spinBody() {
    // In a RAID-group entry, status is at +0, power saving at +1, spin-down count at +3, spin
    // error at +4 and power-saving status at +5. In an LU entry, status is at +0, power saving at
    // +1 and detail at +2. The AA bytes sit at +2 and from +3 of the LU entries, at 8 and 9, and
    // on the body's last byte, 35,919.
    return volpage::subpageBody(0xBB, 35920,
                                {{8, hex("AA AA")},
                                 {16, hex("01 07 AA 03 2C 05 AA")},
                                 {2864, hex("01 02 AA FF 00 80")},
                                 {2896, hex("01 80 11 AA AA AA AA AA 00 7F 22 AA")},
                                 {35656, hex("01 FF FE AA")},
                                 {35919, hex("AA")}});
}

TEST(ModeParam3EBB, RaidGroupAndLuEntries) {
    auto page = volpage::make<ModeParam3EBB>(kFactory, spinBody(), "QV700");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3EBBQV700));
    EXPECT_EQ(page->getSize(), 35920);
    // LU power saving reads only the top bit of byte +1: 0x80 and 0xFF give 1, while 0x7F gives 0.
    // LU 4,128 would start at 2,896 + 8 × 4,128 = 35,920, the body size, so it reads -1, as does
    // RAID group -1.
    pagetest::expectAll<ModeParam3EBB>(*page, {
                                                  {PAGE_GET(getRGStatus(0)), 1},
                                                  {PAGE_GET(getRGPowerSaving(0)), 7},
                                                  {PAGE_GET(getSpinDownCnt(0)), 3},
                                                  {PAGE_GET(getSpinError(0)), 0x2C},
                                                  {PAGE_GET(getRGPowerSavingStatus(0)), 5},
                                                  {PAGE_GET(getRGStatus(1)), 0},
                                                  {PAGE_GET(getRGStatus(89)), 1},
                                                  {PAGE_GET(getRGPowerSaving(89)), 2},
                                                  {PAGE_GET(getSpinDownCnt(89)), 255},
                                                  {PAGE_GET(getSpinError(89)), 0},
                                                  {PAGE_GET(getRGPowerSavingStatus(89)), 0x80},
                                                  {PAGE_GET(getLUStatus(0)), 1},
                                                  {PAGE_GET(getLUPowerSaving(0)), 1},
                                                  {PAGE_GET(getLUPowerSavingDetali(0)), 0x11},
                                                  {PAGE_GET(getLUStatus(1)), 0},
                                                  {PAGE_GET(getLUPowerSaving(1)), 0},  // 7F
                                                  {PAGE_GET(getLUPowerSavingDetali(1)), 0x22},
                                                  {PAGE_GET(getLUStatus(4095)), 1},
                                                  {PAGE_GET(getLUPowerSaving(4095)), 1},  // FF
                                                  {PAGE_GET(getLUPowerSavingDetali(4095)), 0xFE},
                                                  // Past the tables: outside the body.
                                                  {PAGE_GET(getLUStatus(4128)), -1},
                                                  {PAGE_GET(getRGStatus(-1)), -1},
                                              });
    // The index getters give offsets inside their own tables, without the table start. RAID group
    // 89 gives 32 × 89 = 2,848, and LU 4,095 gives 8 × 4,095 = 32,760.
    const auto &qv700 = static_cast<const ModeParam3EBBQV700 &>(*page);
    EXPECT_EQ(qv700.getRGIndex(89), 2848);
    EXPECT_EQ(qv700.getLUIndex(4095), 32760);
}

TEST(ModeParam3EBB, RequestBytesAreWrittenWhole) {
    auto page = volpage::make<ModeParam3EBB>(kFactory, spinBody(), "QV700");
    ASSERT_NE(page, nullptr);
    // The spin mode is written to byte 8 only.
    expectSetter<ModeParam3EBB>(*page, Set([](ModeParam3EBB &p) { return p.setSpinMode(1); }), 0,
                                {{8, hex("01")}});
    // setRGNum(0x159) writes only the low byte 0x59, to byte 9.
    expectSetter<ModeParam3EBB>(*page, Set([](ModeParam3EBB &p) { return p.setRGNum(0x159); }), 0,
                                {{9, hex("59")}});
}

// A reply of a model other than QV700 is never made into the page.
TEST(ModeParam3EBB, FactoryMakesTheQV700ClassOnly) {
    // All five listed models must map to the single ModeParam3EBBQV700 class.
    volpage::expectChoice(kFactory, 0xBB,
                          volpage::sameClass({"QV700", "QV700H", "QV700S", "QV700-3", "QV700XS"},
                                             typeid(ModeParam3EBBQV700)));
}

}  // namespace
