// Page 3E/86, the QV600H LU list: the QV600 layout of 3E/16 with 2,048
// records, read with the 3E/16 QV600 getters.
#include "pages/ModeParam3E86.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E16QV600>;
// Wraps the 3E/86 creator in the factory shape that the volpage helpers take.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E86::createModeParam3E86>;

// LU 1,000's record at 16 + 32 x 1,000 = 32,016; LU 2,047's at 65,520.
std::vector<unsigned char> fixture() {
    // Bytes 8-11 give a defined-LU count of 0x07D0 = 2,000 and a last LU of 0x07FF = 2,047; the
    // body's 65,552 bytes are 16 + 2,048 × 32.
    return volpage::subpageBody(0x86, 65552,
                                {{8, hex("07 D0 07 FF")},
                                 {32016, hex("03 E8 10 31 02 05 C5 01 00 00 10 00")},
                                 {65520, hex("07 FF 11 00 09")},
                                 {65540, hex("01 02")}});
}

TEST(ModeParam3E86, TheLuListWith2048Records) {
    // The page is held as the 3E/16 QV600 class, since its records are read through that class's
    // getters.
    auto page = volpage::make<ModeParam3E16QV600>(kFactory, fixture(), "QV600H");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E86QV600H));
    // In record 1,000, 03 E8 is LU 1,000, 0x10 splits into current controller 1 and default 0, and
    // 0x31 into parity status 3 and condition 1. Its 0xC5 splits into quick-format status 0xC0 and
    // valid status 5. In record 2,047, 0x11 sets both controllers to 1, and bytes 65,540-65,541
    // give LU type 1 and subcode 2. LU 2,048 lies past the table and reads -1.
    pagetest::expectAll(*page, std::vector<Check>{
                                   {PAGE_GET(getSize()), 65552},
                                   {PAGE_GET(getDefinedLuCount()), 2000},
                                   {PAGE_GET(getLastDefinedLuNumber()), 2047},
                                   {PAGE_GET(getLuNumber(1000)), 1000},
                                   {PAGE_GET(getCurrentController(1000)), 1},
                                   {PAGE_GET(getDefaultController(1000)), 0},
                                   {PAGE_GET(getParityCorrectStatus(1000)), 3},
                                   {PAGE_GET(getLuCondition(1000)), 1},
                                   {PAGE_GET(getRgNumber(1000)), 2},
                                   {PAGE_GET(getRaidLevel(1000)), 5},
                                   {PAGE_GET(getQuickFormatStatus(1000)), 0xC0},
                                   {PAGE_GET(getLuValidStatus(1000)), 5},
                                   {PAGE_GET(getRaidGroupLastLu(1000)), 1},
                                   {PAGE_GET(getLuCapacity(1000)), 0x1000},
                                   {PAGE_GET(getLuNumber(2047)), 2047},
                                   {PAGE_GET(getCurrentController(2047)), 1},
                                   {PAGE_GET(getDefaultController(2047)), 1},
                                   {PAGE_GET(getRgNumber(2047)), 9},
                                   {PAGE_GET(getLUType(2047)), 1},
                                   {PAGE_GET(getLUTypeSubCode(2047)), 2},
                                   {PAGE_GET(getLuNumber(2048)), -1},
                               });
}

TEST(ModeParam3E86, EveryModelGetsTheQV600HClass) {
    // Every known model maps to the QV600H class, so the factory is expected to choose the same
    // class whatever the model.
    std::map<std::string, std::type_index> all;
    for (const pagewalk::Model &m : pagewalk::models()) {
        all.emplace(m.name, std::type_index(typeid(ModeParam3E86QV600H)));
    }
    volpage::expectChoice(kFactory, 0x86, all);
}

}  // namespace
