// Pages 3E/24 and 3E/25 end to end: the path registration written and the
// path information read on a QV600, and on a QV700, whose pages carry the
// QV600 offsets in the objects of the older classes.
#include <gtest/gtest.h>

#include <vector>

#include "pages/ModeParam3E24.h"
#include "pages/ModeParam3E25.h"
#include "tests/pagewire/Subpages16To29Wire.h"

using pagetest::ascii;
using pagetest::body;
using pagetest::hex;

namespace {

// Adds nothing to Wire1629Test; the tests below use its unit start, page store and command checks
// under their own suite name.
class RemotePathWire : public wire1629::Wire1629Test {};

// Fills in path 1 of a registration with the QV600 offsets.
void registerPath(ModeParam &page) {
    // A reference cast throws std::bad_cast on a page of another class instead of yielding null,
    // so a wrong class ends the test with an exception.
    auto &reg = dynamic_cast<ModeParam3E24 &>(page);
    EXPECT_EQ(reg.setMode(0), 0);
    EXPECT_EQ(reg.setTimeoutValid(1), 0);
    EXPECT_EQ(reg.setTimeout(30), 0);
    EXPECT_EQ(reg.setSerialNo("85000001"), 0);
    EXPECT_EQ(reg.setPathValid(1, 1), 0);
    EXPECT_EQ(reg.setSelfCtlNo(1, 1), 0);  // no such byte: nothing written
    EXPECT_EQ(reg.setSelfPortNo(1, 2), 0);
    EXPECT_EQ(reg.setOtherCtlNo(1, 1), 0);
    EXPECT_EQ(reg.setOtherPortNo(1, 3), 0);
}

// Byte 8 starts at 1 so that the write of mode 0 shows as a change. Bytes 1 and 2, 0x003D = 61,
// are the 64-byte size less three, as in every page this file stores (416 gives 0x019D, 269 gives
// 0x010A).
const std::vector<unsigned char> kRegistration = body(64, {{0, hex("3E 00 3D 24 00 00 00 00 01")}});

TEST_F(RemotePathWire, QV600RegistrationAndInformation) {
    startUnit("QV600");
    storePage(kRegistration);
    ASSERT_EQ(write(0x24,
                    [](ModeParam &page) {
                        // ASSERT_EQ inside the lambda returns from the lambda only, skipping the
                        // edits below on a wrong class.
                        ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E24QV600));
                        // Only the QV600 test sets a sequence number; it lands at byte 20 as 'S',
                        // '9' and two zero bytes.
                        EXPECT_EQ(dynamic_cast<ModeParam3E24 &>(page).setSequenceNo("S9"), 0);
                        registerPath(page);
                    }),
              0);
    // Traced from the setters: mode 0 at 8; timeout-valid 1 and timeout 30 (0x1E) at 12 and 13;
    // serial at 24; path 1 at 48 as valid 1, self port 2, other controller 1, other port 3, with
    // no byte for the self controller number.
    expectStored(0x24, kRegistration,
                 {{8, hex("00")},
                  {12, hex("01 1E")},
                  {20, hex("53 39 00 00")},
                  {24, ascii("85000001")},
                  {48, hex("01 02 01 03")}});

    // The self serial comes from bytes 12 to 19, the last eight characters of the 12-character
    // string at 8, and the timeout 30 is the 0x1E at byte 34.
    storePage(body(416, {{0, hex("3E 01 9D 25")},
                         {8, ascii("S00160000001")},
                         {32, hex("01 01 1E 00")},
                         {40, ascii("85000001")},
                         {48, hex("01 00 01 00")},
                         {64, hex("02 02 01 03")}}));
    ASSERT_EQ(read(0x25,
                   [](ModeParam &page) {
                       ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E25QV600));
                       auto &info = dynamic_cast<ModeParam3E25 &>(page);
                       char text[16];
                       EXPECT_EQ(info.getSelfSerialNo(text), 0);
                       EXPECT_STREQ(text, "60000001");
                       EXPECT_EQ(info.getOtherSerialNo(0, text), 0);
                       EXPECT_STREQ(text, "85000001");
                       EXPECT_EQ(info.getTimeout(0), 30);
                       // Path status is the first byte at 64 and the other port the fourth, here 2
                       // and 3; the QV700 page below gives 1 and 1 from the same places.
                       EXPECT_EQ(info.getPathStatus(0, 1), 2);
                       EXPECT_EQ(info.getSelfCtl(0, 1), 1);
                       EXPECT_EQ(info.getSelfPort(0, 1), 2);
                       EXPECT_EQ(info.getOtherPort(0, 1), 3);
                   }),
              0);
    expectNoViolations();
}

TEST_F(RemotePathWire, QV700PagesUseTheQV600Offsets) {
    startUnit("QV700");
    storePage(kRegistration);
    ASSERT_EQ(write(0x24,
                    [](ModeParam &page) {
                        // On a QV700 the unit builds the base class itself, not a model subclass.
                        ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E24));
                        EXPECT_EQ(page.getSize(), 29);
                        registerPath(page);
                    }),
              0);
    EXPECT_EQ(commands(0, 0xE0).size(), 1u);
    // The same offsets as the QV600 write; byte 20 is absent because no sequence number is set
    // here.
    expectStored(
        0x24, kRegistration,
        {{8, hex("00")}, {12, hex("01 1E")}, {24, ascii("85000001")}, {48, hex("01 02 01 03")}});

    // The self serial is stored straight at 12, and byte 32, read back as entry 0's valid flag, is
    // 1.
    storePage(body(269, {{0, hex("3E 01 0A 25")},
                         {12, ascii("70000001")},
                         {32, hex("01 00 00 00")},
                         {40, ascii("85000001")},
                         {64, hex("01 02 00 01")}}));
    ASSERT_EQ(read(0x25,
                   [](ModeParam &page) {
                       ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E25));
                       auto &info = dynamic_cast<ModeParam3E25 &>(page);
                       char text[16];
                       EXPECT_EQ(info.getSelfSerialNo(text), 0);
                       EXPECT_STREQ(text, "70000001");
                       EXPECT_EQ(info.getValid(0), 1);
                       EXPECT_EQ(info.getOtherSerialNo(0, text), 0);
                       EXPECT_STREQ(text, "85000001");
                       EXPECT_EQ(info.getPathStatus(0, 1), 1);
                       EXPECT_EQ(info.getSelfCtl(0, 1), 1);
                       EXPECT_EQ(info.getOtherPort(0, 1), 1);
                   }),
              0);
    expectNoViolations();
}

}  // namespace
