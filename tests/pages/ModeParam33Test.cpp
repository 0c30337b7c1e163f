// Page 33 per layout: each fixture is written out from the byte tables (one
// distinct value per field), and a table of (accessor, expected) is checked
// against it. Every accessor is called through ModeParam33, as the unit and
// the status converters hold the page.
#include "pages/ModeParam33.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitManager.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::ascii;
using pagetest::body;
using pagetest::dynType;
using pagetest::group2;
using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam33>;
using TextCheck = pagetest::TextCheck<ModeParam33>;
// ACC and TXT only shorten the long tables below. ACC wraps a numeric accessor call for a Check
// entry, paired with its expected int. TXT wraps a call that fills a text buffer named buf, paired
// with its return code and expected string.
#define ACC PAGE_GET
#define TXT PAGE_TEXT

// Builds every page through the factory, so each test exercises the class the revision picks (and,
// for the QV600 generation, the unit). The unique_ptr owns the page. With the default null unit,
// the factory tests below show the QV600 revision gives the plain QV600 class, never the H one.
std::unique_ptr<ModeParam33> make(const std::vector<unsigned char> &b, const char *rev,
                                  Unit *unit = nullptr) {
    return std::unique_ptr<ModeParam33>(ModeParam33::createModeParam33(group2(b), rev, unit));
}

using pagetest::expectAll;
using pagetest::expectTexts;

// The constants every layout without the field gives.
std::vector<Check> qv700OnlyZero() {
    // Used by both the ZI400 and the QV600 tests, so any change of these defaults must hold for
    // both layouts. Index 0 is enough because the layouts that lack these fields return the
    // constant 0 whatever the index.
    return {
        {ACC(getMaxUnitNumber()), 0},
        {ACC(getMaxRGNumber()), 0},
        {ACC(getMaxLUNumber()), 0},
        {ACC(getMaxRegistrationLUNumber()), 0},
        {ACC(getRGCombinationRAID6Max()), 0},
        {ACC(getPortKind(0, 0)), 0},
        {ACC(getSFPEquip_MH(0, 0, 0)), 0},
        {ACC(getNNCType(0)), 0},
        {ACC(getUPS(0)), 0},
        {ACC(getPathCondition(0)), 0},
    };
}

// ---- VU350 / ZI400 ----

std::vector<unsigned char> baseBody() {
    // The body is 460 bytes although the ZI400 layout reports size 240. The serial number at 456
    // and the other strings past 240 are still read because the received body carries them. The
    // RE500 test shows such a field reads -1 once the body ends before it.
    return body(460, {
                         {0, hex("33 EE C5 11 12 F3 84 0F A7 02 FB 03 FE")},
                         {19, hex("5A")},            // drive status row 1, cols 2-3
                         {56, hex("BE EF")},         // data status row 2, col 1
                         {96, hex("07 04")},         // spare 1: row, port
                         {102, hex("C0 A8 01 0A")},  // IP address of controller 1
                         {110, hex("FF FF FF 00")},  // subnet mask of controller 1
                         {114, hex("0A 00 00 01")},  // gateway of controller 0
                         {190, hex("B4")},           // system drive: port B, row 4
                         {191, ascii("0410/A")},
                         {199, hex("66")},  // system drive 2
                         {203, hex("B8")},  // cache of controller 1
                         {218, ascii("0409/B")},
                         {227, ascii("F12")},  // flash version 1
                         {456, ascii("SN01")},
                     });
}

// One fixture, one distinct value per field, so a getter reading the wrong offset or the wrong
// half of a byte shows up as a wrong number rather than a matching zero.
TEST(ModeParam33Base, ZI400LayoutReadsEveryFieldAtItsOffset) {
    // Revision "0410/A" selects the ZI400 layout, which the base class itself implements, as the
    // dynType check on the next lines confirms.
    auto page = make(baseBody(), "0410/A");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam33));
    // Worked reads from the fixture. Length 0xEE is the single byte at body 1. The 0x5A at body 19
    // splits into drive status 0x5 (high nibble, col 2) and 0xA (low nibble, col 3). BE EF at 56
    // reads big-endian as 0xBEEF. B4 at 190 gives port 0xB from the high nibble and row 4 from the
    // low. The IP and mask exceed INT_MAX, so the expected values are cast to int as the getter
    // returns them.
    expectAll(*page, {
                         {ACC(getSize()), 240},
                         {ACC(getPageCode()), 0x33},
                         {ACC(getLength()), 0xEE},
                         {ACC(getControllerCondition()), 0xC5},
                         {ACC(getPSCondition(0)), 0x11},
                         {ACC(getPSCondition(1)), 0x12},
                         {ACC(getFanCondition(0)), 0x73},
                         {ACC(getFanCondition(1)), 0x04},
                         {ACC(getMaxSlotNumber()), 0x0F},
                         {ACC(getACCondition()), 0x07},
                         {ACC(getDeviceType()), 0x02},
                         {ACC(getBatteryCondition()), 0x3B},
                         {ACC(getUPS()), 1},
                         {ACC(getArrayActionMode()), 2},
                         {ACC(getDriveStatus(1, 2)), 0x5},
                         {ACC(getDriveStatus(1, 3)), 0xA},
                         {ACC(getDataStatus(2, 1)), 0xBEEF},
                         {ACC(getSpareRow(1)), 7},
                         {ACC(getSparePort(1)), 4},
                         {ACC(getCurrentIPAddress(1)), static_cast<int>(0xC0A8010Au)},
                         {ACC(getCurrentSubNetMask(1)), static_cast<int>(0xFFFFFF00u)},
                         {ACC(getDefaultGateway(0)), 0x0A000001},
                         {ACC(getCurrentSystemDriveRowNumber()), 4},
                         {ACC(getCurrentSystemDrivePortNumber()), 0xB},
                         {ACC(getSystemDriveStatus(2)), 0x66},
                         {ACC(getCacheCondition(1)), 3},
                         {ACC(getCacheOption(1)), 5},
                         // Constants of the base layout.
                         {ACC(getControllerNumber()), -1},
                         {ACC(getQVReplaceTime()), 60},
                         {ACC(getQVRebootTime()), 120},
                         {ACC(getQVMaxReplaceTime()), 900},
                         {ACC(getQVMaxRebootTime()), 900},
                         {ACC(getQVReplaceResult()), 0},
                         {ACC(getUnitType(0)), 0},
                         {ACC(getUnitTypeSubCode(0)), 0},
                         {ACC(getDriveUnitCount()), 0},
                         {ACC(getBatteryBkCondition(0)), 0},
                         {ACC(getPortEquip(0, 0)), 0},
                         {ACC(getLoopEquip(0, 0)), 0},
                         {ACC(getENCCondition(0, 0)), 0},
                         {ACC(getFanEquip(0, 0)), 0},
                     });
    // The QV700-only capacity and port fields must read the constant 0 here too, not whatever
    // bytes lie at their QV700 offsets in this 460-byte body.
    expectAll(*page, qv700OnlyZero());
    // Only one system version string is placed, at 191, and both the current and the next version
    // read it. The pair controller's string comes from 218 and the flash version 1 from 227.
    expectTexts(*page, {
                           {TXT(getCurrentSystemVersion(buf)), 0, "0410/A"},
                           {TXT(getNextSystemVersion(buf)), 0, "0410/A"},
                           {TXT(getPairCTLCurrentSystemVersion(buf)), 0, "0409/B"},
                           {TXT(getFlashMicrocodeVersion(1, buf)), 0, "F12"},
                           {TXT(getSerialNumber(buf)), 0, "SN01"},
                       });
    // The bitmap is pre-filled with 0xAA so the test can see that the ZI400 layout returns 0
    // without writing a single byte into the caller's buffer.
    unsigned char bitmap[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(page->getFunctionRevision(bitmap), 0);
    EXPECT_EQ(bitmap[0], 0xAA);  // untouched
}

// Revision "0310/A" selects VU350. Here the battery bits and the data status come from different
// offsets and widths than on ZI400.
TEST(ModeParam33Base, VU350ReadsBatteryAndDataStatusItsOwnWay) {
    auto page = make(body(240, {{2, hex("C5")}, {10, hex("FB")}, {30, hex("12")}}), "0310/A");
    // 0xC5 & 0x03 = 0x01, the two low bits of body 2.
    EXPECT_EQ(page->getBatteryCondition(), 0x01);  // body[2] & 0x03
    // Codes 1, 2 and fourteen codes 0.
    EXPECT_EQ(page->getDataStatus(0, 0), 0x0007);
    // On VU350 the generic getDataStatus gives exactly what the dedicated VU350 getter gives, so
    // callers holding a ModeParam33 need not know the layout.
    EXPECT_EQ(page->getDataStatusVU350(0, 0), 0x0007);
    // A code set whose eight bytes do not all lie in the body.
    EXPECT_EQ(page->getDataStatusVU350(6, 0), -1);
}

// From ZI400 revision "0404" on, the restoring drive is not searched for. It is named by the spare
// entry: row at body 94, port at 95.
TEST(ModeParam33Base, RestoStatusFollowsTheSparePathFromRevision0404) {
    // ZI400 at "0404" or later: spare 0 is row 2, port 5.
    auto page = make(body(240, {{94, hex("02 05")}, {64, hex("00 42")}}), "0414/A");
    // The -7 sentinels show that the getter really writes both out-parameters.
    int row = -7, port = -7;
    // The status 00 42 at body 64 comes back with the flag 0x8000 added: 0x0042 + 0x8000 = 0x8042.
    EXPECT_EQ(page->getRestoStatus(0, &row, &port), 0x0042 + 0x8000);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(port, 5);

    // A spare row of 0xFF means no spare is in use. The getter then returns 0xFFFF and reports row
    // 0xFF, whatever the port byte holds.
    auto none = make(body(240, {{94, hex("FF 05")}}), "0414/A");
    EXPECT_EQ(none->getRestoStatus(0, &row, &port), 0xFFFF);
    EXPECT_EQ(row, 0xFF);
}

// Before "0404", and on VU350, the getter scans the data status table for a restoring drive
// instead.
TEST(ModeParam33Base, RestoStatusSearchesTheDrivesOnOlderRevisions) {
    // VU350: nothing restoring in 4 rows of 5 -> the last status read (row 3, drive 4).
    auto vu = make(body(240, {}), "0310/A");
    int row = 0, port = 0;
    EXPECT_EQ(vu->getRestoStatus(0, &row, &port), 0x0001);
    EXPECT_EQ(row, 255);
    EXPECT_EQ(port, 255);

    // ZI400 below "0404": the first status with a bit of 0x72, row 1 drive 3.
    auto zi = make(body(240, {{34 + 10 + 6, hex("00 10")}}), "0401/A");
    EXPECT_EQ(zi->getRestoStatus(0, &row, &port), 0x0010);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(port, 3);
}

// ---- RE500 ----

TEST(ModeParam33RE500, LayoutReplacesItsRowsAndKeepsTheBase) {
    // Revision "0510/A" selects RE500. The 460-byte body carries every string while the layout's
    // size is 448. The length here is 16 bits at body 1-2 (0x01C8), and the three bytes at 385
    // give device type 1, action mode 5 and controller number 1.
    auto page = make(body(460,
                          {
                              {0, hex("33 01 C8 87")},
                              {11, hex("01")},      // UPS, base offset
                              {60, hex("C0")},      // drive status row 2, col 4
                              {128, hex("12 34")},  // data status row 1, col 2
                              {385, hex("01 05 01")},
                              {392, ascii("0510/A")},
                              {400, ascii("0511/B")},
                              {408, ascii("0512/C")},
                              {424, ascii("F00001")},
                              {456, ascii("SN02")},
                          }),
                     "0510/A");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam33RE500));
    // The UPS bit still comes from body 11 and the reboot time is still the base constant 120,
    // while the drive and data status rows move to their RE500 offsets (60 and 128).
    expectAll(*page, {
                         {ACC(getSize()), 448},
                         {ACC(getLength()), 0x01C8},
                         {ACC(getControllerCondition()), 0x87},
                         {ACC(getDriveStatus(2, 4)), 0xC},
                         {ACC(getDataStatus(1, 2)), 0x1234},
                         {ACC(getDeviceType()), 1},
                         {ACC(getArrayActionMode()), 5},
                         {ACC(getControllerNumber()), 1},
                         {ACC(getUPS()), 1},
                         {ACC(getQVRebootTime()), 120},
                     });
    expectTexts(*page, {
                           {TXT(getCurrentSystemVersion(buf)), 0, "0510/A"},
                           {TXT(getNextSystemVersion(buf)), 0, "0511/B"},
                           {TXT(getPairCTLCurrentSystemVersion(buf)), 0, "0512/C"},
                           {TXT(getFlashMicrocodeVersion(1, buf)), 0, "F00001"},
                           {TXT(getSerialNumber(buf)), 0, "SN02"},
                       });
    // RE500 has no restore status. The call prints one line to stdout and returns -1, and leaves
    // row and port as they were. CaptureStdout is needed to compare that exact line.
    int row = 3, port = 4;
    testing::internal::CaptureStdout();
    EXPECT_EQ(page->getRestoStatus(0, &row, &port), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "unsupported method: ModeParam33RE500::getRestoStatus()\n");
    EXPECT_EQ(row, 3);
    EXPECT_EQ(port, 4);
}

// The body is cut at 448, so the serial number at 456 and flash version 4 fall outside it. Both
// text getters must return -1 and an empty string instead of reading past the data.
TEST(ModeParam33RE500, RevisionTextsOutsideTheBodyReportMinusOne) {
    // 448 bytes: the serial number at 456 is read only when the reply carries it.
    auto page = make(body(448, {}), "0510/A");
    expectTexts(*page, {
                           {TXT(getSerialNumber(buf)), -1, ""},
                           {TXT(getFlashMicrocodeVersion(4, buf)), -1, ""},
                       });
}

// ---- QV600 ----

std::vector<unsigned char> qv600Body(int size) {
    // Worked numbers: 01 4A at 108 is 0x014A = 330 (reboot) and 00 D2 at 110 is 210 (replace). 0E
    // 02 at 120 gives 14 drive units and replace result 2. E3 at 176 is the controller condition,
    // 5A at 177 the battery nibbles, and 3C at 179 the maximum slot number.
    return body(size, {
                          {0, hex("33 03 E0 04 03 01")},
                          {8, ascii("0652/B")},
                          {16, ascii("0653/C")},
                          {24, ascii("0654/D")},
                          {40, ascii("0655/E")},     // flash version 1
                          {56, hex("0A 01 02 03")},  // IP address of controller 1
                          {64, hex("FF FF 00 00")},  // subnet mask of controller 0
                          {88, hex("0A 01 00 FE")},  // gateway of controller 1
                          {96, ascii("SN600AB1")},
                          {108, hex("01 4A 00 D2")},  // reboot 330, replace 210
                          {120, hex("0E 02")},
                          {176, hex("E3 5A 00 3C")},
                          {183, hex("58")},  // cache of controller 1, slot 1
                          {194, hex("04")},  // fan equip, unit 2
                          {210, hex("08")},  // fan condition, unit 2
                          {225, hex("10")},  // PS equip, unit 1
                          {241, hex("20")},  // PS condition, unit 1
                          {256, hex("40")},  // ENC equip, unit 0
                          {272, hex("80")},  // ENC condition, unit 0
                          {288, hex("01 08")},
                          {330, hex("9B")},     // drive status row 3, cols 4-5
                          {498, hex("AB CD")},  // data status row 2, col 3
                          {940, hex("01")},
                          {947, hex("02")},  // unit type 3
                          {963, hex("05")},  // unit-type sub code 3
                      });
}

// The unit has QV type 3 but no device type. The factory therefore keeps the plain QV600 class,
// the same as with no unit at all.
TEST(ModeParam33QV600, LayoutReadsEveryFieldAtItsOffset) {
    Unit unit;
    unit.setQVType(3);
    auto page = make(qv600Body(992), "0652/B", &unit);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam33QV600));
    // The 0x5A at body 177 gives battery 0 the low nibble 0xA and battery 1 the high nibble 0x5.
    // Unlike the H class, the plain QV600 returns the whole controller condition byte 0xE3.
    expectAll(*page, {
                         {ACC(getSize()), 992},
                         {ACC(getLength()), 0x03E0},
                         {ACC(getDeviceType()), 4},
                         {ACC(getArrayActionMode()), 3},
                         {ACC(getControllerNumber()), 1},
                         {ACC(getCurrentIPAddress(1)), 0x0A010203},
                         {ACC(getCurrentSubNetMask(0)), static_cast<int>(0xFFFF0000u)},
                         {ACC(getDefaultGateway(1)), 0x0A0100FE},
                         {ACC(getQVRebootTime()), 330},
                         {ACC(getQVReplaceTime()), 210},
                         {ACC(getQVMaxRebootTime()), 900},
                         {ACC(getDriveUnitCount()), 14},
                         {ACC(getQVReplaceResult()), 2},
                         {ACC(getControllerCondition()), 0xE3},
                         {ACC(getBKCondition(0)), 1},
                         {ACC(getBKCondition(2)), 0},
                         {ACC(getBatteryCondition()), 0x1A},
                         {ACC(getBatteryCondition_AT(0)), 0x0A},
                         {ACC(getBatteryCondition_AT(1)), 0x05},
                         {ACC(getMaxSlotNumber()), 0x3C},
                         {ACC(getCacheCondition(1, 1)), 3},
                         {ACC(getCacheOption(1, 1)), 2},
                         {ACC(getFanEquip(2, 2)), 1},
                         {ACC(getFanEquip(2, 1)), 0},
                         {ACC(getFanCondition(2, 3)), 1},
                         {ACC(getPSEquip(1, 4)), 1},
                         {ACC(getPSCondition(1, 5)), 1},
                         {ACC(getENCEquip(0, 6)), 1},
                         {ACC(getENCCondition(0, 7)), 1},
                         {ACC(getLoopEquip(0, 0)), 1},
                         {ACC(getLoopCondition(1, 1)), 1},
                         {ACC(getLoopCondition(0, 1)), 0},
                         {ACC(getLoopCondition(2, 3)), 1},  // any other path reads like path 0
                         {ACC(getDriveStatus(3, 4)), 0x9},
                         {ACC(getDriveStatus(3, 5)), 0xB},
                         {ACC(getDataStatus(2, 3)), 0xABCD},
                         {ACC(getSubDeviceType()), 1},
                         {ACC(getUnitType(3)), 2},
                         {ACC(getUnitTypeSubCode(3)), 5},
                         {ACC(getPortEquip(0, 0)), 0},
                         {ACC(getBatteryBkCondition(0)), 0},
                     });
    // The QV700-only fields stay 0 even though this 992-byte body reaches many of their QV700
    // offsets.
    expectAll(*page, qv700OnlyZero());
    // On QV600 the three system versions are consecutive 8-byte strings at 8, 16 and 24. Flash
    // version 1 is at 40 and the serial number at 96.
    expectTexts(*page, {
                           {TXT(getCurrentSystemVersion(buf)), 0, "0652/B"},
                           {TXT(getNextSystemVersion(buf)), 0, "0653/C"},
                           {TXT(getPairCTLCurrentSystemVersion(buf)), 0, "0654/D"},
                           {TXT(getFlashMicrocodeVersion(1, buf)), 0, "0655/E"},
                           {TXT(getSerialNumber(buf)), 0, "SN600AB1"},
                       });
}

// With no unit the factory returns the plain QV600 class, yet this page is read as the H layout
// because of the byte at body 9 (0xFF here). The version then comes from 112 and the unit type
// from 1648 rather than 944.
TEST(ModeParam33QV600, ReadsAnHLayoutPageByTheMarkerAtBody9) {
    auto page = make(body(1696, {{8, hex("30 FF 36 30 2F 48")},
                                 {112, ascii("0660/H")},
                                 {944, hex("01")},
                                 {1648, hex("03")}}),
                     "0660/H");
    EXPECT_EQ(dynType(*page), typeid(ModeParam33QV600));
    // Sized for the 8-byte version field plus its terminator.
    char buf[16];
    EXPECT_EQ(page->getCurrentSystemVersion(buf), 0);
    EXPECT_STREQ(buf, "0660/H");
    // 3 is the byte at 1648. Body 944 holds 01, so reading the QV600 offset would give 1.
    EXPECT_EQ(page->getUnitType(0), 3);
}

// ---- QV600H ----

TEST(ModeParam33QV600H, LayoutReplacesItsRows) {
    // QV type 3 together with device type 1 is the combination for which the factory builds the
    // QV600H class.
    Unit unit;
    unit.setQVType(3);
    unit.setDeviceType(1);
    auto page = make(body(1700,
                          {
                              {0, hex("33 06 A0 01 02 00")},
                              {8, ascii("0652/B")},  // ignored by the H layout
                              {112, ascii("0660/H")},
                              {176, hex("E3 5A")},
                              {186, hex("30")},  // cache of controller 1, slot 2
                              {193, hex("01")},  // fan equip, unit 1
                              {225, hex("02")},  // fan condition, unit 1
                              {257, hex("04")},  // PS equip, unit 1
                              {289, hex("08")},  // PS condition, unit 1
                              {321, hex("10")},  // ENC equip, unit 1
                              {353, hex("20")},  // ENC condition, unit 1
                              {384, hex("04 08")},
                              {408, hex("70")},     // drive status row 1, col 0
                              {688, hex("0F 0E")},  // data status row 1, col 1
                              {1647, hex("FF")},    // port equip, controller 1 port 3
                              {1650, hex("04")},    // unit type 2
                          }),
                     "0660/H", &unit);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam33QV600H));
    // Same bytes, other rules. The controller condition 0xE3 at 176 is masked to 0xE0. Battery 1
    // takes the high nibble 0x5 of 0x5A and battery 0 the low 0xA. The equipment rows move to one
    // 32-byte row per field, starting at 193.
    expectAll(*page, {
                         {ACC(getSize()), 1696},
                         {ACC(getLength()), 0x06A0},
                         {ACC(getDeviceType()), 1},
                         {ACC(getControllerCondition()), 0xE0},
                         {ACC(getBatteryBkCondition(0)), 1},
                         {ACC(getBatteryBkCondition(2)), 0},
                         {ACC(getBKCondition(1)), 1},  // inherited beside it
                         {ACC(getBatteryCondition(1)), 0x5},
                         {ACC(getBatteryCondition(0)), 0xA},
                         {ACC(getBatteryCondition()), 0x1A},
                         {ACC(getCacheCondition(1, 2)), 2},
                         {ACC(getCacheOption(1, 2)), 1},
                         {ACC(getFanEquip(1, 0)), 1},
                         {ACC(getFanCondition(1, 1)), 1},
                         {ACC(getPSEquip(1, 2)), 1},
                         {ACC(getPSCondition(1, 3)), 1},
                         {ACC(getENCEquip(1, 4)), 1},
                         {ACC(getENCCondition(1, 5)), 1},
                         {ACC(getLoopEquip(1, 0)), 1},
                         {ACC(getLoopCondition(1, 1)), 1},
                         {ACC(getLoopCondition(0, 1)), 0},
                         {ACC(getDriveStatus(1, 0)), 7},
                         {ACC(getDataStatus(1, 1)), 0x0F0E},
                         {ACC(getPortEquip(1, 3)), 1},
                         {ACC(getPortEquip(0, 0)), 0},
                         {ACC(getUnitType(2)), 4},
                     });
    // The "0652/B" at body 8 is ignored; the H layout reads its version from 112.
    expectTexts(*page, {{TXT(getCurrentSystemVersion(buf)), 0, "0660/H"}});
}

// Identical bodies, so the only difference is the class: the factory picks QV600H from the unit,
// while base gets no unit.
TEST(ModeParam33QV600, ControllerConditionDiffersBetweenTheTwoClasses) {
    auto base = make(body(1696, {{176, hex("E3")}}), "0652/B");
    Unit unit;
    unit.setQVType(3);
    unit.setDeviceType(1);
    auto h = make(body(1696, {{176, hex("E3")}}), "0652/B", &unit);
    EXPECT_EQ(base->getControllerCondition(), 0xE3);
    // The H class keeps only the top three bits of the byte, 0xE3 & 0xE0 = 0xE0.
    EXPECT_EQ(h->getControllerCondition(), 0xE0);
}

// ---- QV700 ----

std::vector<unsigned char> qv700Body(int size) {
    // Worked numbers at 40: 01 2C = 300 reboot, 00 B4 = 180 replace, 04 B0 = 1200 max reboot, 05
    // DC = 1500 max replace, then replace result 3. 01 68 at 204 is 360 RGs and 08 00 at 224 is
    // 2048 LUs. The function-revision bitmap spans body 52-179, so the QV600 rows at 176-178 also
    // land inside it.
    return body(size, {
                          {0, hex("33 0B 30 01 02 01")},
                          {8, ascii("0712/A01")},
                          {16, ascii("0713/B02")},
                          {24, ascii("0714/C03")},
                          {32, ascii("SN700XYZ")},
                          {40, hex("01 2C 00 B4 04 B0 05 DC 03")},
                          {52, hex("80")},      // first byte of the function-revision bitmap
                          {176, hex("04 7F")},  // QV600 rows QV700 keeps: BK, battery
                          {179, hex("01")},     // last byte of the bitmap
                          {188, hex("21 22 23 24 25 26 27 28 29 2A 2B")},
                          {204, hex("01 68")},
                          {208, hex("31 32 33 34 35 36 37 38 39 3A")},
                          {224, hex("08 00 00 80 00 40 01 00 10")},
                          {240, hex("04 00 00 20 00 21")},
                          {248, hex("00 22 00 23 00 24")},
                          {256, hex("00 40 00 41 00 42 00 43")},
                          {272, hex("05")},
                          {277, hex("F3")},  // unit type 1
                          {308, hex("E5 05")},
                          {311, hex("5A")},  // batteries 2 and 3
                          {316, hex("20")},  // cache of controller 0, slot 0
                          {321, hex("58")},  // cache of controller 1, slot 1
                          {328, hex("02")},  // fan equip, unit 0
                          {361, hex("04")},  // fan condition, unit 1
                          {394, hex("08")},  // PS equip, unit 2
                          {427, hex("10")},  // PS condition, unit 3
                          {460, hex("20")},  // ENC equip, unit 4
                          {493, hex("40")},  // ENC condition, unit 5
                          {520, hex("02 08")},
                          {547, hex("D0")},     // drive status row 2, col 6
                          {792, hex("77 88")},  // data status row 0, col 4
                          {940, hex("02")},
                          {960, hex("07")},
                          {1717, hex("01")},  // port equip, controller 1 port 1
                          {1721, hex("03")},  // port kind, controller 0 port 1
                          {1729, hex("05 00 04 02")},
                          {1800, hex("AC 10 00 05")},  // IP address of controller 1
                          {1808, hex("FF FF FF 00")},  // subnet mask of controller 0
                          {1832, hex("AC 10 00 01")},  // gateway of controller 1
                          {1840, hex("09 02")},
                          {1850, hex("03 02")},              // NNC 0 connectors
                          {1862, hex("80")},                 // NNC 1 PS equip
                          {1876, hex("04 01 80 01 40 80")},  // NNC 2 DIMM, PS, fan
                          {1908, hex("51 52 53 54 55 00 00 61 00 62 00 63 00 64")},
                          {1926, hex("71 72 00 73")},
                          {1992, hex("01 05 02 03 04")},  // NNC 1, extension slot 2
                          {2072, hex("01 02 03 04")},     // NNC types
                          {2080, hex("01 06")},           // NNC 1 base
                          {2092, hex("81")},
                      });
}

TEST(ModeParam33QV700, LayoutReadsEveryFieldAtItsOffset) {
    Unit unit;
    unit.setQVType(4);
    // Generation 4 picks the QV700 class from the revision alone; the unit's QV type is not what
    // selects it.
    auto page = make(qv700Body(2864), "0712/A01", &unit);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam33QV700));
    // Each expected value traces to one placed byte. For example, getNNCType(0) 1 and
    // getNNCType(2) 3 come from 01 02 03 04 at 2072, and that node type then decides how
    // getNNCPSEquip numbers its bits. The 80 at 1862 reads as PS 7 for node 1 (type 2), while the
    // 80 at 1878 reads as PS 0 for node 2 (type 3).
    expectAll(*page, {
                         {ACC(getSize()), 2864},
                         {ACC(getLength()), 0x0B30},
                         {ACC(getDeviceType()), 1},
                         {ACC(getArrayActionMode()), 2},
                         {ACC(getControllerNumber()), 1},
                         {ACC(getQVRebootTime()), 300},
                         {ACC(getQVReplaceTime()), 180},
                         {ACC(getQVMaxRebootTime()), 1200},
                         {ACC(getQVMaxReplaceTime()), 1500},
                         {ACC(getQVReplaceResult()), 3},
                         {ACC(getMaxUnitNumber()), 0x21},
                         {ACC(getMaxHDUNumber()), 0x22},
                         {ACC(getMaxSpareNumber()), 0x23},
                         {ACC(getMaxPortNumber()), 0x24},
                         {ACC(getMaxConnectorNumber()), 0x25},
                         {ACC(getMaxSlotNumber()), 0x26},
                         {ACC(getMaxPSNumber()), 0x27},
                         {ACC(getMaxFanNumber()), 0x28},
                         {ACC(getMaxENCNumber()), 0x29},
                         {ACC(getMaxPathNumber()), 0x2A},
                         {ACC(getMaxLoopNumber()), 0x2B},
                         {ACC(getMaxRGNumber()), 360},
                         {ACC(getRGCombinationRAID0Min()), 0x31},
                         {ACC(getRGCombinationRAID0Max()), 0x32},
                         {ACC(getRGCombinationRAID1Min()), 0x33},
                         {ACC(getRGCombinationRAID1Max()), 0x34},
                         {ACC(getRGCombinationRAID1_0Min()), 0x35},
                         {ACC(getRGCombinationRAID1_0Max()), 0x36},
                         {ACC(getRGCombinationRAID5Min()), 0x37},
                         {ACC(getRGCombinationRAID5Max()), 0x38},
                         {ACC(getRGCombinationRAID6Min()), 0x39},
                         {ACC(getRGCombinationRAID6Max()), 0x3A},
                         {ACC(getMaxLUNumber()), 2048},
                         {ACC(getMaxIntegrationLUNumber()), 0x80},
                         {ACC(getMaxCommandDeviceNumber()), 0x40},
                         {ACC(getMaxHGNumber()), 0x100},
                         {ACC(getMaxCachePartitionNumber()), 0x10},
                         {ACC(getMaxVantrelPairNumber()), 0x400},
                         {ACC(getMaxVantrelMirrorNumber()), 0x20},
                         {ACC(getMaxKorrithPairNumber()), 0x21},
                         {ACC(getMaxTindralPairNumber()), 0x22},
                         {ACC(getMaxTindralMirrorNumber()), 0x23},
                         {ACC(getMaxMestrakPairNumber()), 0x24},
                         {ACC(getMaxPoolNumber()), 0x40},
                         {ACC(getMaxRegistrationLUNumber()), 0x41},
                         {ACC(getMaxReserveLuCount()), 0x42},
                         {ACC(getMaxMigrationPairCount()), 0x43},
                         {ACC(getMaxNNCCount()), 0x51},
                         {ACC(getMaxNNCDIMMCount()), 0x52},
                         {ACC(getMaxNNCPSCount()), 0x53},
                         {ACC(getMaxNNCFANCount()), 0x54},
                         {ACC(getMaxNNCConnectorCount()), 0x55},
                         {ACC(getMaxiSCSICHAPUserCount()), 0x61},
                         {ACC(getMaxiSCSILoginInitiatorCount()), 0x62},
                         {ACC(getMaxiSCSITargetCount()), 0x63},
                         {ACC(getMaxiSCSIInitiatorCount()), 0x64},
                         {ACC(getMaxAccountRoleCount()), 0x71},
                         {ACC(getMaxAccountResourceCount()), 0x72},
                         {ACC(getMaxAccountCount()), 0x73},
                         {ACC(getMaxNNCExtensionSlotCount()), 0x81},
                         {ACC(getDriveUnitCount()), 5},
                         {ACC(getUnitType(1)), 3},
                         {ACC(getControllerCondition()), 0xE0},
                         {ACC(getBatteryBkCondition(0)), 1},
                         {ACC(getBatteryBkCondition(1)), 0},
                         {ACC(getBatteryBkCondition(2)), 1},
                         {ACC(getBatteryCondition(3)), 0x5},
                         {ACC(getBatteryCondition(2)), 0xA},
                         {ACC(getCacheOption(0, 0)), 8},  // option 1 reads as 8
                         {ACC(getCacheCondition(0, 0)), 0},
                         {ACC(getCacheCondition(1, 1)), 3},
                         {ACC(getCacheOption(1, 1)), 2},
                         {ACC(getFanEquip(0, 1)), 1},
                         {ACC(getFanCondition(1, 2)), 1},
                         {ACC(getPSEquip(2, 3)), 1},
                         {ACC(getPSCondition(3, 4)), 1},
                         {ACC(getENCEquip(4, 5)), 1},
                         {ACC(getENCCondition(5, 6)), 1},
                         {ACC(getLoopEquip(0, 1)), 1},
                         {ACC(getLoopCondition(1, 1)), 1},
                         {ACC(getLoopCondition(0, 1)), 0},
                         {ACC(getDriveStatus(2, 6)), 0xD},
                         {ACC(getDataStatus(0, 4)), 0x7788},
                         {ACC(getPortEquip(1, 1)), 1},
                         {ACC(getPortKind(0, 1)), 3},
                         {ACC(getSFPEquip_MH(1, 2, 0)), 1},
                         {ACC(getSFPEquip_S(1, 0, 2)), 1},
                         {ACC(getSFPEquip_MH(1, 1, 0)), 0},
                         {ACC(getSFPCondition_MH(1, 2, 0)), 1},
                         {ACC(getSFPCondition_S(1, 0, 2)), 1},
                         {ACC(get2PortOptionBoard(1)), 1},
                         {ACC(get2PortOptionBoard(0)), 0},
                         {ACC(getCurrentIPAddress(1)), static_cast<int>(0xAC100005u)},
                         {ACC(getCurrentSubNetMask(0)), static_cast<int>(0xFFFFFF00u)},
                         {ACC(getDefaultGateway(1)), static_cast<int>(0xAC100001u)},
                         {ACC(getNASAlarmStatus(0)), 1},
                         {ACC(getNASAlarmStatus(1)), 0},
                         {ACC(getNASAlarmStatus(3)), 1},
                         {ACC(getNASPartialAlarmStatus(1)), 1},
                         {ACC(getNNCDIMMEquip(2, 2)), 1},
                         {ACC(getNNCDIMMCondition(2, 0)), 1},
                         {ACC(getNNCPSEquip(2, 0)), 1},  // node type 3: bit 7 - i
                         {ACC(getNNCPSCondition(2, 0)), 0},
                         {ACC(getNNCPSCondition(2, 7)), 1},
                         {ACC(getNNCFANEquip(2, 1)), 1},
                         {ACC(getNNCFANCondition(2, 0)), 1},
                         {ACC(getNNCPSEquip(1, 7)), 1},  // node type 2: bit i
                         {ACC(getNNCPSEquip(1, 0)), 0},
                         {ACC(getNNCConnectorEquip(0, 1)), 1},
                         {ACC(getNNCConnectorCondition(0, 0)), 0},
                         {ACC(getNNCConnectorCondition(0, 1)), 1},
                         {ACC(getNNCExtensionCardEquip(1, 2)), 1},
                         {ACC(getNNCExtensionCardType(1, 2)), 5},
                         {ACC(getNNCExtensionCardCondition(1, 2)), 2},
                         {ACC(getNNCExtensionSlotConnectorEquip(1, 2)), 3},
                         {ACC(getNNCExtensionSlotConnectorCondition(1, 2)), 4},
                         {ACC(getNNCType(0)), 1},
                         {ACC(getNNCType(2)), 3},
                         {ACC(getNNCBaseEquip(1)), 1},
                         {ACC(getNNCBaseCondition(1)), 6},
                         // QV600 rows that QV700 keeps.
                         {ACC(getSubDeviceType()), 2},
                         {ACC(getUnitTypeSubCode(0)), 7},
                         {ACC(getBKCondition(2)), 1},
                         {ACC(getBatteryCondition()), 0x3F},
                         {ACC(getBatteryCondition_AT(1)), 7},
                     });
    // QV700 has no flash version text, so only four strings are checked. The serial number sits at
    // 32, right after the three versions at 8, 16 and 24.
    expectTexts(*page, {
                           {TXT(getCurrentSystemVersion(buf)), 0, "0712/A01"},
                           {TXT(getNextSystemVersion(buf)), 0, "0713/B02"},
                           {TXT(getPairCTLCurrentSystemVersion(buf)), 0, "0714/C03"},
                           {TXT(getSerialNumber(buf)), 0, "SN700XYZ"},
                       });
    // Asking QV700 for flash version 0 returns 0 and leaves the buffer's "keep" unchanged, the
    // same way ZI400 treats getFunctionRevision.
    char flash[8] = "keep";
    EXPECT_EQ(page->getFlashMicrocodeVersion(0, flash), 0);
    EXPECT_STREQ(flash, "keep");

    // The bitmap must be a byte-for-byte copy of body 52-179. Its last byte 0x01 is the one placed
    // at 179, and bytes 124-126 repeat the QV600 rows at 176-178.
    std::vector<unsigned char> expected = qv700Body(2864);
    unsigned char bitmap[128];
    EXPECT_EQ(page->getFunctionRevision(bitmap), 0);
    EXPECT_EQ(bitmap[0], 0x80);
    EXPECT_EQ(bitmap[127], 0x01);
    EXPECT_EQ(0, std::memcmp(bitmap, expected.data() + 52, 128));
}

// The 128-byte bitmap ends at body 179, so a 179-byte body is one byte short.
TEST(ModeParam33QV700, FunctionRevisionNeedsTheWholeBitmapInTheBody) {
    unsigned char bitmap[128];
    std::memset(bitmap, 0xEE, sizeof bitmap);
    auto short179 = make(body(179, {{52, hex("FF")}}), "0712/A01");
    // All or nothing: -1 with the 0xEE fill untouched, not a partial copy of the 127 bytes that do
    // exist.
    EXPECT_EQ(short179->getFunctionRevision(bitmap), -1);
    EXPECT_EQ(bitmap[0], 0xEE);
    // With 180 bytes the last bitmap byte exists and the copy succeeds.
    auto full180 = make(body(180, {{52, hex("FF")}}), "0712/A01");
    EXPECT_EQ(full180->getFunctionRevision(bitmap), 0);
    EXPECT_EQ(bitmap[0], 0xFF);
}

TEST(ModeParam33QV700, FieldsOutsideAShortBodyReadTheBoundValues) {
    // A 100-byte QV700 body. Each field past byte 99 reads as -1 before its own shift and mask,
    // which explains every expected value below.
    auto page = make(body(100, {{0, hex("33 00 60 01")}}), "0712/A01");
    EXPECT_EQ(page->getDeviceType(), 1);
    // Whole bytes and 16- or 32-bit fields return that -1 unchanged.
    EXPECT_EQ(page->getMaxNNCCount(), -1);            // whole byte
    EXPECT_EQ(page->getMaxLUNumber(), -1);            // 16-bit
    // A single-bit field takes bit 0 of -1, which is 1.
    EXPECT_EQ(page->getNASAlarmStatus(0), 1);         // bit
    // 0xE0 is -1 & 0xE0.
    EXPECT_EQ(page->getControllerCondition(), 0xE0);  // mask only
    // -1 >> 4 stays -1 with no mask applied, while the low nibble is -1 & 0x0F = 15 and the cache
    // condition -1 shifted then masked gives 3.
    EXPECT_EQ(page->getDriveStatus(0, 0), -1);        // high nibble: shift only
    EXPECT_EQ(page->getDriveStatus(0, 1), 15);        // low nibble: mask only
    EXPECT_EQ(page->getCacheCondition(0, 0), 3);      // shift and mask
    EXPECT_EQ(page->getCurrentIPAddress(0), -1);      // 32-bit
    char buf[16] = "junk";
    // Text fields are judged by their start: the pair version at 24 and the serial number at 32
    // begin inside the 100-byte body, so both return 0.
    EXPECT_EQ(page->getPairCTLCurrentSystemVersion(buf), 0);  // starts inside (24)
    EXPECT_EQ(page->getSerialNumber(buf), 0);
    // At 20 bytes the pair version at 24 starts outside, giving -1 and an empty buffer. The
    // current and next versions at 8 and 16 still start inside.
    auto tiny = make(body(20, {}), "0712/A01");
    EXPECT_EQ(tiny->getPairCTLCurrentSystemVersion(buf), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(tiny->getCurrentSystemVersion(buf), 0);  // the revision getters always give 0
    EXPECT_EQ(tiny->getNextSystemVersion(buf), 0);
    EXPECT_STREQ(buf, "");
    // Indexes far outside any page read as outside, not as arithmetic faults.
    EXPECT_EQ(page->getNNCType(0x7FFFFFFF), -1);
    EXPECT_EQ(page->getNNCExtensionCardType(0x7FFFFFFF, 0x7FFFFFFF), -1);
    // The INT_MIN index reads outside, and the resulting -1 masked to one bit gives 1, the same as
    // any other bit field beyond the body.
    EXPECT_EQ(page->getNNCPSEquip(0, -0x7FFFFFFF - 1), 1);
    EXPECT_EQ(page->getLoopEquip(0x7FFFFFFF, 0x7FFFFFFF), 1);
}

// A port whose equipment byte (1712 + 4 x controller + port) lies beyond the
// received body is not mounted, while the raw getter keeps the page's masked
// outside value.
TEST(ModeParam33QV700, PortsBeyondTheBodyAreNotMounted) {
    // The 1714-byte body holds only 1712 and 1713, the equipment bytes of controller 0 ports 0 and
    // 1. Controller 1 port 0 is at 1712 + 4 = 1716.
    auto page = make(body(1714, {{1712, hex("01 00")}}), "0712/A01");
    // Byte 1712 is 01, so port (0, 0) is mounted.
    EXPECT_TRUE(page->isPortMounted(0, 0));
    // Port (0, 1) lies inside the body but holds 00, so it is not mounted either.
    EXPECT_FALSE(page->isPortMounted(0, 1));
    EXPECT_FALSE(page->isPortMounted(1, 0));
    // The raw getter still reports the outside byte as -1 masked to one bit, which is 1.
    // isPortMounted must not rely on it.
    EXPECT_EQ(page->getPortEquip(1, 0), 1);
    // The INT_MAX offset arithmetic must not wrap back into the body.
    EXPECT_FALSE(page->isPortMounted(0x7FFFFFFF, 0x7FFFFFFF));
}

// Every accessor of every layout, with indexes at the ends of the int range,
// on empty and short bodies: values come from the bound rule, never from
// memory outside the data (the sanitizers fail the test otherwise).
TEST(ModeParam33Bounds, EveryAccessorIsSafeOnShortBodiesAndWildIndexes) {
    // The indexes cover 0, small in-range values, -1, an out-of-table 7 and both ends of int. The
    // empty revision stands for an unknown generation.
    const int indexes[] = {0, 1, -1, 7, 0x7FFFFFFF, -0x7FFFFFFF - 1};
    const char *revisions[] = {"0310/A", "0410/A", "0510/A", "0652/B", "0712/A01", ""};
    // The H unit lets the QV600 revision produce the QV600H class in the sweep as well as the
    // plain one.
    Unit h;
    h.setQVType(3);
    h.setDeviceType(1);
    // The RE500 page prints its unsupported line on every getRestoStatus call. Capturing keeps
    // that noise out of the test log.
    testing::internal::CaptureStdout();  // the RE500 line of getRestoStatus
    for (int size : {0, 1, 9, 100, 1000}) {
        for (const char *rev : revisions) {
            for (Unit *unit : {static_cast<Unit *>(nullptr), &h}) {
                // A body of all 0xFF makes an in-range byte read the same as the -1 bound would
                // after most masks. Only the length check below compares values; the other calls
                // must simply complete on every combination.
                auto page = make(std::vector<unsigned char>(size, 0xFF), rev, unit);
                for (int i : indexes) {
                    for (int j : indexes) {
                        char text[16];
                        unsigned char bitmap[128];
                        int row = 0, port = 0;
                        (void)page->getDriveStatus(i, j);
                        (void)page->getDataStatus(i, j);
                        (void)page->getDataStatusVU350(i, j);
                        (void)page->getRestoStatus(i, &row, &port);
                        (void)page->getFlashMicrocodeVersion(i, text);
                        (void)page->getUnitType(i);
                        (void)page->getUnitTypeSubCode(i);
                        (void)page->getBatteryCondition(i);
                        (void)page->getBatteryCondition_AT(i);
                        (void)page->getBKCondition(i);
                        (void)page->getBatteryBkCondition(i);
                        (void)page->getPSCondition(i);
                        (void)page->getFanCondition(i);
                        (void)page->getSpareRow(i);
                        (void)page->getCurrentIPAddress(i);
                        (void)page->getSystemDriveStatus(i);
                        (void)page->getCacheCondition(i, j);
                        (void)page->getCacheOption(i, j);
                        (void)page->getFanEquip(i, j);
                        (void)page->getPSCondition(i, j);
                        (void)page->getENCCondition(i, j);
                        (void)page->getLoopEquip(i, j);
                        (void)page->getLoopCondition(i, j);
                        (void)page->getPortEquip(i, j);
                        (void)page->getPortKind(i, j);
                        (void)page->getSFPEquip_MH(i, j, i);
                        (void)page->getSFPCondition_S(i, j, j);
                        (void)page->get2PortOptionBoard(i);
                        (void)page->getNASAlarmStatus(i);
                        (void)page->getNNCDIMMEquip(i, j);
                        (void)page->getNNCPSEquip(i, j);
                        (void)page->getNNCFANCondition(i, j);
                        (void)page->getNNCConnectorEquip(i, j);
                        (void)page->getNNCExtensionCardType(i, j);
                        (void)page->getNNCType(i);
                        (void)page->getNNCBaseCondition(i);
                        (void)page->getFunctionRevision(bitmap);
                    }
                }
                // The four text getters take no index, so they run once per page.
                char text[16];
                (void)page->getCurrentSystemVersion(text);
                (void)page->getNextSystemVersion(text);
                (void)page->getPairCTLCurrentSystemVersion(text);
                (void)page->getSerialNumber(text);
                // VU350, ZI400 and unknown generations keep the one-byte
                // length at body 1, the others the 16-bit one at body 1-2.
                const bool oneByte = page->getQVType() < 2;
                // Example: at size 2 a one-byte layout reads 0xFF from body 1, while a 16-bit
                // layout lacks body 2 and gets -1. At size 1 both get -1.
                const int expected = oneByte ? (size >= 2 ? 0xFF : -1) : (size >= 3 ? 0xFFFF : -1);
                EXPECT_EQ(page->getLength(), expected) << "size " << size << ", " << rev;
            }
        }
    }
    // The captured output is discarded; the call also ends the capture started before the loops.
    testing::internal::GetCapturedStdout();
}

// ---- Factory, initialize and the reboot times ----

TEST(ModeParam33Factory, ChoosesTheClassFromTheRevisionAndTheVariant) {
    // One unit has QV type 3 and device type 1, the other has only the QV type set, so the table
    // can show that the device type alone turns QV600 into QV600H.
    Unit h;
    h.setQVType(3);
    h.setDeviceType(1);
    Unit plain;
    plain.setQVType(3);
    struct Case {
        const char *revision;
        Unit *unit;
        const std::type_info &type;
    } cases[] = {
        {"0712/A01", &h, typeid(ModeParam33QV700)},  // generation 4: the unit is not asked
        {"0652/B", &h, typeid(ModeParam33QV600H)},
        {"0652/B", &plain, typeid(ModeParam33QV600)},
        {"0652/B", nullptr, typeid(ModeParam33QV600)},  // no unit: not an H model
        {"0510/A", &h, typeid(ModeParam33RE500)},
        {"0410/A", &h, typeid(ModeParam33)},
        {"0310/A", nullptr, typeid(ModeParam33)},
        {"0910/A", nullptr, typeid(ModeParam33)},
        {"", nullptr, typeid(ModeParam33)},
    };
    for (const Case &c : cases) {
        // A fresh 16-byte body per case, because each page is deleted when its unique_ptr leaves
        // the loop body.
        Bytes *raw = group2(body(16, {{0, hex("33")}}));
        auto page =
            std::unique_ptr<ModeParam33>(ModeParam33::createModeParam33(raw, c.revision, c.unit));
        ASSERT_NE(page, nullptr) << c.revision;
        EXPECT_EQ(dynType(*page), c.type) << c.revision;
        // The page holds the very Bytes object passed in, checked by pointer equality.
        EXPECT_EQ(page->getBytes(), raw);
        // Page code 0x33 is read from body 0. It only comes back if the factory has set up the
        // page's view of the body.
        EXPECT_EQ(page->getPageCode(), 0x33) << "body view set by the factory";
    }
}

// initialize decides only whether the revision names a known generation. An unknown one returns -1
// yet leaves a usable page.
TEST(ModeParam33Factory, InitializeReportsAnUnknownGeneration) {
    auto known = make(body(16, {}), "0410/A");
    EXPECT_EQ(known->initialize(), 0);
    auto unknown = make(body(16, {{0, hex("33")}}), "0910/A");
    EXPECT_EQ(unknown->initialize(), -1);
    EXPECT_EQ(unknown->getPageCode(), 0x33);  // the base layout still applies
}

TEST(ModeParam33Reboot, SpecialRebootTimesByGeneration) {
    auto zeros = make(body(64, {}), "0712/A01");
    // The ZI400 page holds 01 2C (300) at body 40 and 04 B0 (1200) at body 44. The QV700 page is
    // all zero.
    auto set = make(body(64, {{40, hex("01 2C 00 00 04 B0")}}), "0410/A");
    struct Case {
        const ModeParam33 *page;
        unsigned char kind;
        int reboot, maxReboot;
    } cases[] = {
        {zeros.get(), 4, 330, 900}, {set.get(), 4, 300, 1200}, {set.get(), 3, 330, 900},
        {set.get(), 2, 120, 900},   {set.get(), 0, 120, 900},
    };
    for (const Case &c : cases) {
        int reboot = 0, maxReboot = 0;
        EXPECT_EQ(c.page->getSpecialReboot(c.kind, &reboot, &maxReboot), 0);
        EXPECT_EQ(reboot, c.reboot) << int(c.kind);
        EXPECT_EQ(maxReboot, c.maxReboot) << int(c.kind);
    }
    // The struct overload fills reboot_time and max_reboot_time with the same values as the
    // two-pointer form.
    RebootInformation info = {0, 0};
    EXPECT_EQ(set->getSpecialReboot(4, &info), 0);
    EXPECT_EQ(info.reboot_time, 300);
    EXPECT_EQ(info.max_reboot_time, 1200);
    // A null RebootInformation pointer is accepted and still returns 0.
    EXPECT_EQ(set->getSpecialReboot(4, nullptr), 0);
}

}  // namespace
