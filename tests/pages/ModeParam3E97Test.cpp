// Page 3E/97, LU migration request (QV700): write-only fields of one pair.
#include "pages/ModeParam3E97.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::expectSetter;
using pagetest::hex;

namespace {

using Set = std::function<int(ModeParam3E97 &)>;
// Every page in this file is built through this factory, so the class checks below test which
// class it picks.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E97::createModeParam3E97>;

// Each setter writes one fixed offset of a 32-byte body, and a 16-bit field is written high byte
// first: 0x0123 becomes 01 23.
TEST(ModeParam3E97, SettersWriteTheirBytes) {
    auto page =
        volpage::make<ModeParam3E97>(kFactory, volpage::subpageBody(0x97, 32, {}), "QV700H");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E97QV700));
    EXPECT_EQ(page->getSize(), 32);
    // A change of copying pace: mode 3, both volumes, the new pace.
    expectSetter<ModeParam3E97>(*page, Set([](ModeParam3E97 &p) { return p.setRequestMode(3); }), 0,
                                {{8, hex("03")}});
    expectSetter<ModeParam3E97>(*page, Set([](ModeParam3E97 &p) { return p.setSVOLNum(0x0123); }),
                                0, {{16, hex("01 23")}});
    expectSetter<ModeParam3E97>(*page, Set([](ModeParam3E97 &p) { return p.setPVOLNum(0x4567); }),
                                0, {{18, hex("45 67")}});
    // 0x102 is not refused. Only its low byte, 02, lands at 20, so the pace is cut to one byte.
    expectSetter<ModeParam3E97>(
        *page, Set([](ModeParam3E97 &p) { return p.setCopyingPace(0x102); }), 0, {{20, hex("02")}});
    // The owner ID is the last field checked. At 21 it needs a body of at least 22 bytes, which
    // the short page below lacks.
    expectSetter<ModeParam3E97>(*page, Set([](ModeParam3E97 &p) { return p.setOwnerID(9); }), 0,
                                {{21, hex("09")}});

    // A body of 21 bytes ends just before byte 21, so setOwnerID is expected to return -1 and to
    // write nothing.
    auto shortPage =
        volpage::make<ModeParam3E97>(kFactory, volpage::subpageBody(0x97, 21, {}), "QV700");
    expectSetter<ModeParam3E97>(*shortPage, Set([](ModeParam3E97 &p) { return p.setOwnerID(9); }),
                                -1, {});
}

// All four model names map to the one QV700 class here, so the "QV700H" page above gets
// ModeParam3E97QV700 too.
TEST(ModeParam3E97, OnlyQV700UnitsOfKnownDeviceTypesHaveAClass) {
    volpage::expectChoice(
        kFactory, 0x97,
        volpage::sameClass({"QV700", "QV700H", "QV700S", "QV700XS"}, typeid(ModeParam3E97QV700)));
}

}  // namespace
