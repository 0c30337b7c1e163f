// Page 3E/C1, asynchronous Korrith options (QV700): control flag at 8, cycle
// time at 16.
#include "pages/ModeParam3EC1.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::expectSetter;
using pagetest::hex;

namespace {

using Set = std::function<int(ModeParam3EC1 &)>;
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3EC1::createModeParam3EC1>;

std::vector<unsigned char> fixture() {
    // The control flag is FF at 8. The cycle time is big-endian at 16, where 01 2C gives 300.
    return volpage::subpageBody(0xC1, 520, {{8, hex("FF")}, {16, hex("01 2C")}});
}

TEST(ModeParam3EC1, CycleTimeAndControlFlag) {
    auto page = volpage::make<ModeParam3EC1>(kFactory, fixture(), "QV700");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getSize(), 520);
    EXPECT_EQ(page->getCycleTime(), 300);
    expectSetter<ModeParam3EC1>(*page, Set([](ModeParam3EC1 &p) { return p.setCtrlflag(0); }), 0,
                                {{8, hex("00")}});
    // Only the low 16 bits of 0x10E10 are kept: 0x0E10 = 3600.
    expectSetter<ModeParam3EC1>(*page,
                                Set([](ModeParam3EC1 &p) { return p.setCycleTime(0x10E10); }), 0,
                                {{16, hex("0E 10")}});  // the low 16 bits
    EXPECT_EQ(page->getCycleTime(), 3600);

    // The truncated body keeps bytes 0 to 16, one byte short of the two-byte cycle time. The
    // getter then returns -1, and the setter returns -1 and writes nothing.
    auto shortPage =
        volpage::make<ModeParam3EC1>(kFactory, volpage::truncated(fixture(), 17), "QV700");
    EXPECT_EQ(shortPage->getCycleTime(), -1);
    expectSetter<ModeParam3EC1>(*shortPage, Set([](ModeParam3EC1 &p) { return p.setCycleTime(1); }),
                                -1, {});
}

TEST(ModeParam3EC1, EveryQV700UnitGetsTheClass) {
    // Every listed QV700 model gets the same ModeParam3EC1QV700 class.
    volpage::expectChoice(kFactory, 0xC1,
                          volpage::sameClass({"QV700", "QV700H", "QV700S", "QV700-3", "QV700XS"},
                                             typeid(ModeParam3EC1QV700)));
}

}  // namespace
