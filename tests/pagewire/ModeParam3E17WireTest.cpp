// Page 3E/17 end to end (read only): the pinned-data list of a QV700H (32,784
// body bytes) and of a QV600, and a reply short of the page size.
#include <gtest/gtest.h>

#include <vector>

#include "pages/ModeParam3E17.h"
#include "tests/pagewire/Subpages16To29Wire.h"

using pagetest::body;
using pagetest::hex;

namespace {

class ModeParam3E17Wire : public wire1629::Wire1629Test {};

TEST_F(ModeParam3E17Wire, PinnedDataOfQV700HAndQV600) {
    startUnit("QV700H");
    storePage(body(32784, {{0, hex("3E 80 0D 17")},
                           {16, hex("02 00 00 00 00 00 10 00")},
                           {32776, hex("03 00 00 00 7F FF FF FF")}}));
    ASSERT_EQ(read(0x17,
                   [](ModeParam &page) {
                       ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E17QV700H));
                       auto &pinned = dynamic_cast<ModeParam3E17QV600 &>(page);
                       EXPECT_EQ(pinned.getLuDefinedStatus(0), 2);
                       EXPECT_EQ(pinned.getPinInfo(0), 0x1000);
                       EXPECT_EQ(pinned.getLocation(4095), 32776);
                       EXPECT_EQ(pinned.getLuDefinedStatus(4095), 3);
                       EXPECT_EQ(pinned.getPinInfo(4095), 0x7FFFFFFF);
                   }),
              0);
    EXPECT_EQ(commands(0, 0xE1).size(), 1u);

    startUnit("QV600");
    storePage(body(4112, {{0, hex("3E 10 0D 17")}, {4104, hex("01 00 00 00 00 00 00 2A")}}));
    ASSERT_EQ(read(0x17,
                   [](ModeParam &page) {
                       ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E17QV600));
                       EXPECT_EQ(dynamic_cast<ModeParam3E17 &>(page).getPinInfo(511), 42);
                   }),
              0);
    expectNoViolations();
}

TEST_F(ModeParam3E17Wire, ShortPinnedDataIsRefused) {
    // A QV600 reply one byte short of the page size fails the size check.
    startUnit("QV600");
    storePage(body(4111, {{0, hex("3E 10 0C 17")}}));
    EXPECT_EQ(read(0x17, nullptr), 0x40000);
    EXPECT_NE(svplog().find("ModeSense(3E_17H): 4127/4128 byte received(frame size is incorrect)"),
              std::string::npos);
}

}  // namespace
