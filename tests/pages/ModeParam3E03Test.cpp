// Page 3E/03 per layout: one fixture per layout written from its byte table
// (one distinct value per field), the accessor table checked against it, the
// setters checked by the exact bytes they change, the factory's choice per
// model, and the checksum written by setSum and verified by checkSum.
#include "pages/ModeParam3E03.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/unit/Unit.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::ascii;
using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::expectSetter;
using pagetest::expectTexts;
using pagetest::group2;
using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E03>;
using TextCheck = pagetest::TextCheck<ModeParam3E03>;
#define ACC PAGE_GET
#define TXT PAGE_TEXT

// Builds a unit that carries only a QV type and a device type, both set before the factory sees
// it.
std::unique_ptr<Unit> unitOf(int qvType, int deviceType = 0) {
    std::unique_ptr<Unit> unit(new Unit());
    unit->setQVType(qvType);
    unit->setDeviceType(deviceType);
    return unit;
}

// The unit lives only for the factory call and is freed as make returns.
std::unique_ptr<ModeParam3E03> make(const std::vector<unsigned char> &b, const char *rev,
                                    int unitType) {
    std::unique_ptr<Unit> unit = unitOf(unitType);
    return std::unique_ptr<ModeParam3E03>(
        ModeParam3E03::createModeParam3E03(group2(b), rev, unit.get()));
}

// ---- VU350 / ZI400 ----

std::vector<unsigned char> baseBody() {
    // Base layout, 532 bytes: length 0x0211 at 1-2 (the size less three) and subpage 03 at 3. Flag
    // byte 7 = 0xA0 sets bit 7 (floppy backup) and bit 5 (checksum). Config parameters 0-4 and 8
    // are bytes 8-12 and 16; 5-7 are 268, 272 and 276. Process mode i is byte 12 + i. Row i's last
    // LBA is the word at 24 + 4i, the spare at 48. The RTC at 520 is BCD, and the checksum word at
    // 528 covers bytes 8-527.
    return body(532, {
                         {0, hex("3E 02 11 03")},
                         {7, hex("A0")},  // floppy backup, checksum present
                         {8, hex("81 82 83 84 85 86 87 88 89")},
                         {28, hex("FF FF FF F0")},  // last LBA of row 1
                         {48, hex("80 00 00 01")},  // spare drives
                         {56, ascii("R1M2")},       // ROM, RAM version
                         {60, hex("AB CD 5E 6F")},  // enhanced options
                         {66, hex("15 26")},        // options
                         {72, ascii("VENDOR01")},
                         {88, ascii("SCSI-PRODUCT-16C")},  // fills its 16 bytes
                         {104, ascii("FIBRE PRODUCT")},
                         {136, ascii("S123")},
                         {268, hex("95")},
                         {272, hex("96")},
                         {276, hex("97 F0")},  // configuration 7, dual-active flags
                         {520, hex("07 12 31 23 59 58")},
                         {528, hex("BE EF")},
                     });
}

// EOptionCommon is the word at 60, and enhanced options 2-3 are bytes 62-63. The BCD bytes 0x12,
// 0x31 and so on read as decimal 12, 31. Row 0 reads 0 from zero bytes. LBA words are compared as
// ints, so 0xFFFFFFF0 is checked by its bit pattern.
TEST(ModeParam3E03Base, ReadsEveryFieldAtItsOffset) {
    auto page = make(baseBody(), "0410/A", 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E03));
    expectAll(*page, {
                         {ACC(getSize()), 532},
                         {ACC(getPageCode()), 0x3E},
                         {ACC(getExtCode()), 0x03},
                         {ACC(getLength()), 0x0211},
                         {ACC(isCheckSum()), 5},  // bits 7-5 of 0xA0, not masked
                         {ACC(getSumOffset()), 528},
                         {ACC(getSumStart()), 8},
                         {ACC(getSumLength()), 520},
                         {ACC(getCheckSum()), 0xBEEF},
                         {ACC(getConfigParameter(0)), 0x81},
                         {ACC(getConfigParameter(4)), 0x85},
                         {ACC(getConfigParameter(5)), 0x95},
                         {ACC(getConfigParameter(6)), 0x96},
                         {ACC(getConfigParameter(7)), 0x97},
                         {ACC(getConfigParameter(8)), 0x89},
                         {ACC(getProcessMode(0)), 0x85},
                         {ACC(getProcessMode(3)), 0x88},
                         {ACC(getDualActiveConfig()), 0xF0},
                         {ACC(getShutdownDelayTime()), 0},  // not on this layout
                         {ACC(getRowLastLBA(0)), static_cast<int>(0u)},
                         {ACC(getRowLastLBA(1)), static_cast<int>(0xFFFFFFF0u)},
                         {ACC(getSpareLastLBA()), static_cast<int>(0x80000001u)},
                         {ACC(getEOptionCommon()), 0xABCD},
                         {ACC(getEnhancedOption(2)), 0x5E},
                         {ACC(getEnhancedOption(3)), 0x6F},
                         {ACC(getEOption2Common()), 0},  // not on this layout
                         {ACC(getOption(0)), 0x15},
                         {ACC(getOption(1)), 0x26},
                         {ACC(getRTCYear()), 7},
                         {ACC(getRTCMonth()), 12},
                         {ACC(getRTCDay()), 31},
                         {ACC(getRTCHour()), 23},
                         {ACC(getRTCMinute()), 59},
                         {ACC(getRTCSecond()), 58},
                     });
    // Texts end at the first NUL or at their width. The SCSI product fills all 16 bytes of 88-103
    // and still reads back whole, without running into the fibre product at 104.
    expectTexts(*page, {
                           {TXT(getROMVersion(buf)), 0, "R1"},
                           {TXT(getRAMVersion(buf)), 0, "M2"},
                           {TXT(getVendorType(buf)), 0, "VENDOR01"},
                           {TXT(getSCSIProductType(buf)), 0, "SCSI-PRODUCT-16C"},
                           {TXT(getFibreProductType(buf)), 0, "FIBRE PRODUCT"},
                           {TXT(getSerialNo(buf)), 0, "S123"},
                       });
    char title[40] = "untouched";
    EXPECT_EQ(page->getWebTitle(title), -1);  // no web title below RE500
}

using SetterCase = pagetest::SetterCase<ModeParam3E03>;

// Hands the shared helper a page maker rather than a page, so every page it builds comes from the
// same body, revision and unit type.
void expectSetters(const std::vector<unsigned char> &b, const char *rev, int unitType,
                   const std::vector<SetterCase> &cases) {
    pagetest::expectSetters<ModeParam3E03>([&] { return make(b, rev, unitType); }, cases);
}

// Byte 7 starts at 0xA0. setFDBackup takes bit 7 of its argument, so 1 clears it (0x20) and 0x80
// changes nothing. setCheckOnly puts bit 0 of its argument into bit 6, so 3 gives 0xE0.
// setCheckSumEnable(0) clears bit 5, giving 0x80. Row 0 is refused silently with a 0 return, and
// row 2 is the word at 32. Both versions are two bytes (56 and 58), and longer text is cut.
TEST(ModeParam3E03Base, SettersChangeExactlyTheirBytes) {
    // Masked setters keep the bits outside their mask: EOptionCommon with FF40 turns 0xABCD into
    // (0xABCD & 0x00BF) | 0xFF40 = 0xFFCD, and EOptionFibre with C0 turns 0x6F into 0xEF.
    // OptionCommon with F8 turns 0x15 into 0xFD, while OptionSCSI with C0 and OptionFibre with 08
    // turn 0x26 into 0xE6 and 0x2E. Texts are NUL-padded to their width or cut to it.
    // setDualActiveConfig keeps the low byte of 0x130, and RTC values go in as BCD, 45 becoming
    // 0x45.
    expectSetters(
        baseBody(), "0410/A", 1,
        {
            {"setFDBackup(1) clears bit 7",
             [](ModeParam3E03 &p) { return p.setFDBackup(1); },
             0,
             {{7, hex("20")}}},
            {"setFDBackup(0x80)", [](ModeParam3E03 &p) { return p.setFDBackup(0x80); }, 0, {}},
            {"setCheckOnly(3) sets bit 6 only",
             [](ModeParam3E03 &p) { return p.setCheckOnly(3); },
             0,
             {{7, hex("E0")}}},
            {"setCheckSumEnable(0)",
             [](ModeParam3E03 &p) {
                 // setCheckSumEnable's result is not used; the case reports 0 itself, and only the
                 // byte change is checked.
                 p.setCheckSumEnable(0);
                 return 0;
             },
             0,
             {{7, hex("80")}}},
            {"setRowLastLBA(0) ignored",
             [](ModeParam3E03 &p) { return p.setRowLastLBA(0, 0x12345678ul); },
             0,
             {}},
            {"setRowLastLBA(2)",
             [](ModeParam3E03 &p) { return p.setRowLastLBA(2, 0x12345678ul); },
             0,
             {{32, hex("12 34 56 78")}}},
            {"setSpareLastLBA",
             [](ModeParam3E03 &p) { return p.setSpareLastLBA(0xFEDCBA98ul); },
             0,
             {{48, hex("FE DC BA 98")}}},
            {"setROMVersion",
             [](ModeParam3E03 &p) { return p.setROMVersion("XY"); },
             0,
             {{56, ascii("XY")}}},
            {"setRAMVersion cut to 2",
             [](ModeParam3E03 &p) { return p.setRAMVersion("ABC"); },
             0,
             {{58, ascii("AB")}}},
            {"setEOptionCommon mask FF40",
             [](ModeParam3E03 &p) { return p.setEOptionCommon(0xFFFF); },
             0,
             {{60, hex("FF CD")}}},
            {"setEOptionSCSI stores nothing",
             [](ModeParam3E03 &p) { return p.setEOptionSCSI(0xFF); },
             0,
             {}},
            {"setEOptionFibre mask C0",
             [](ModeParam3E03 &p) { return p.setEOptionFibre(0xFF); },
             0,
             {{63, hex("EF")}}},
            {"setOptionCommon bits 7-3",
             [](ModeParam3E03 &p) { return p.setOptionCommon(0xFF); },
             0,
             {{66, hex("FD")}}},
            {"setOptionSCSI bits 7-6",
             [](ModeParam3E03 &p) { return p.setOptionSCSI(0xFF); },
             0,
             {{67, hex("E6")}}},
            {"setOptionFibre bit 3",
             [](ModeParam3E03 &p) { return p.setOptionFibre(0xFF); },
             0,
             {{67, hex("2E")}}},
            {"setVendorType pads with NUL",
             [](ModeParam3E03 &p) { return p.setVendorType("NEW"); },
             0,
             {{72, hex("4E 45 57 00 00 00 00 00")}}},
            {"setSCSIProductType",
             [](ModeParam3E03 &p) { return p.setSCSIProductType("P"); },
             0,
             {{88, hex("50 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")}}},
            {"setFibreProductType full",
             [](ModeParam3E03 &p) { return p.setFibreProductType("0123456789ABCDEFGH"); },
             0,
             {{104, ascii("0123456789ABCDEF")}}},
            {"setSerialNo",
             [](ModeParam3E03 &p) { return p.setSerialNo("AB"); },
             0,
             {{136, hex("41 42 00 00")}}},
            {"setDualActiveConfig",
             [](ModeParam3E03 &p) { return p.setDualActiveConfig(0x130); },
             0,
             {{277, hex("30")}}},
            {"setShutdownDelayTime: not on this layout",
             [](ModeParam3E03 &p) { return p.setShutdownDelayTime(9); },
             -1,
             {}},
            {"setRTCYear(7) as BCD",
             [](ModeParam3E03 &p) { return p.setRTCYear(7); },
             0,
             {{520, hex("07")}}},
            {"setRTCSecond(45)",
             [](ModeParam3E03 &p) { return p.setRTCSecond(45); },
             0,
             {{525, hex("45")}}},
            // Beyond two decimal digits a BCD byte cannot hold the value.
            {"setRTCHour(123) refused",
             [](ModeParam3E03 &p) { return p.setRTCHour(123); },
             258,
             {}},
        });
}

// ---- RE500 and QV600 ----

std::vector<unsigned char> re500Body() {
    // RE500 layout, 528 bytes: flags at 7 (0x20, checksum only), and config from 8 with dual
    // active at 17, shutdown delay at 18 and another configuration byte (0x9B) at 19. Then come
    // ROM and RAM versions at 24, options 28-29, enhanced options 30-33 and a second set at 34-37,
    // vendor 40, SCSI product 56, fibre product 72, serial 104, web title 232, and the checksum
    // word at 520.
    return body(528, {
                         {0, hex("3E 02 0D 03")},
                         {7, hex("20")},
                         {8, hex("81 82 83 84 85 86 87 88 89 30 3C 9B")},  // 17 dual, 18 delay
                         {24, ascii("R5M5")},
                         {28, hex("15 26")},
                         {30, hex("AB CD 5E 6F 12 34 56 78")},
                         {40, ascii("VEND0500")},
                         {56, ascii("SCSI PRODUCT")},
                         {72, ascii("FIBRE PRODUCT 5")},
                         {104, ascii("56789ABC")},
                         {232, ascii("Web title of the array")},
                         {520, hex("CA FE")},
                     });
}

// These are the fields the RE500 and QV600 classes read alike. The checksum covers 8-519 (512
// bytes) with its word at 520. Config parameter 8 is byte 12, process mode i is byte 12 + i, and
// the second enhanced options are the word 0x1234 at 34 and the bytes at 36 and 37.
std::vector<Check> re500Checks() {
    return {
        {ACC(getSize()), 528},
        {ACC(isCheckSum()), 1},
        {ACC(getSumOffset()), 520},
        {ACC(getSumStart()), 8},
        {ACC(getSumLength()), 512},
        {ACC(getCheckSum()), 0xCAFE},
        {ACC(getConfigParameter(0)), 0x81},
        {ACC(getConfigParameter(5)), 0x86},
        {ACC(getConfigParameter(8)), 0x85},  // byte 12
        {ACC(getProcessMode(1)), 0x86},
        {ACC(getDualActiveConfig()), 0x30},
        {ACC(getShutdownDelayTime()), 0x3C},
        {ACC(getOption(0)), 0x15},
        {ACC(getOption(1)), 0x26},
        {ACC(getEOptionCommon()), 0xABCD},
        {ACC(getEnhancedOption(3)), 0x6F},
        {ACC(getEOption2Common()), 0x1234},
        {ACC(getEOption2SCSI()), 0x56},
        {ACC(getEOption2Fibre()), 0x78},
    };
}

TEST(ModeParam3E03RE500, ReadsEveryFieldAtItsOffset) {
    // Revision 0510/A with unit type 2 gives the RE500 class. Its config parameter 9 is the
    // dual-active byte 17, and its serial is 4 characters, so the bytes at 104 read back as 5678.
    auto page = make(re500Body(), "0510/A", 2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E03RE500));
    expectAll(*page, re500Checks());
    expectAll(*page, {{ACC(getConfigParameter(9)), 0x30}});  // byte 17 on RE500
    expectTexts(*page, {
                           {TXT(getROMVersion(buf)), 0, "R5"},
                           {TXT(getRAMVersion(buf)), 0, "M5"},
                           {TXT(getVendorType(buf)), 0, "VEND0500"},
                           {TXT(getSCSIProductType(buf)), 0, "SCSI PRODUCT"},
                           {TXT(getFibreProductType(buf)), 0, "FIBRE PRODUCT 5"},
                           {TXT(getSerialNo(buf)), 0, "5678"},  // 4 characters
                           {TXT(getWebTitle(buf)), 0, "Web title of the array"},
                       });
}

TEST(ModeParam3E03RE500, SettersChangeExactlyTheirBytes) {
    // Each masked field keeps the bits outside its mask. OptionCommon(0) leaves 0x15 & 0x07 =
    // 0x05, and EOptionCommon(0) leaves 0xABCD & 0x00BF = 0x008D. EOption2Common(0xFFFF) gives
    // (0x1234 & 0x010F) | 0xFEF0 = 0xFEF4, and EOption2Fibre(0xFF) sets bit 7 of 0x78.
    // EOptionFibre(0x40) writes back the 0x6F already there. setCheckOnly(1) adds bit 6 to 0x20.
    // ROM, serial and web title are NUL-padded to 2, 4 and 22 bytes.
    expectSetters(
        re500Body(), "0510/A", 2,
        {
            {"setCheckOnly(1)",
             [](ModeParam3E03 &p) { return p.setCheckOnly(1); },
             0,
             {{7, hex("60")}}},
            {"setDualActiveConfig",
             [](ModeParam3E03 &p) { return p.setDualActiveConfig(0x10); },
             0,
             {{17, hex("10")}}},
            {"setShutdownDelayTime",
             [](ModeParam3E03 &p) { return p.setShutdownDelayTime(0x5A); },
             0,
             {{18, hex("5A")}}},
            {"setROMVersion",
             [](ModeParam3E03 &p) { return p.setROMVersion("Q"); },
             0,
             {{24, hex("51 00")}}},
            {"setOptionCommon bits 7-3",
             [](ModeParam3E03 &p) { return p.setOptionCommon(0x00); },
             0,
             {{28, hex("05")}}},
            {"setEOptionCommon mask FF40",
             [](ModeParam3E03 &p) { return p.setEOptionCommon(0); },
             0,
             {{30, hex("00 8D")}}},
            {"setEOptionFibre mask C0",
             [](ModeParam3E03 &p) { return p.setEOptionFibre(0x40); },
             0,
             {{33, hex("6F")}}},
            {"setEOption2Common mask FEF0",
             [](ModeParam3E03 &p) { return p.setEOption2Common(0xFFFF); },
             0,
             {{34, hex("FE F4")}}},
            {"setEOption2SCSI stores nothing",
             [](ModeParam3E03 &p) { return p.setEOption2SCSI(0x00); },
             0,
             {}},
            {"setEOption2Fibre mask 80",
             [](ModeParam3E03 &p) { return p.setEOption2Fibre(0xFF); },
             0,
             {{37, hex("F8")}}},
            {"setVendorType",
             [](ModeParam3E03 &p) { return p.setVendorType("ABCDEFGH"); },
             0,
             {{40, ascii("ABCDEFGH")}}},
            {"setSCSIProductType",
             [](ModeParam3E03 &p) { return p.setSCSIProductType("X"); },
             0,
             {{56, hex("58 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")}}},
            {"setSerialNo",
             [](ModeParam3E03 &p) { return p.setSerialNo("9"); },
             0,
             {{104, hex("39 00 00 00")}}},
            {"setWebTitle",
             [](ModeParam3E03 &p) { return p.setWebTitle("T"); },
             0,
             {{232, hex("54 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")}}},
        });
}

TEST(ModeParam3E03QV600, RE500LayoutWithItsOwnSerialAndConfiguration) {
    // Revision 0652/B with unit type 3 gives the QV600 class on the RE500 body, with the same
    // offsets. Its config parameter 9 is byte 19, and its serial reads all 8 bytes at 104. The
    // SCSI product reads -1 and cannot be set, and setSerialNo returns -1 even though getSerialNo
    // works.
    std::unique_ptr<ModeParam3E03> page = make(re500Body(), "0652/B", 3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E03QV600));
    expectAll(*page, re500Checks());
    expectAll(*page, {{ACC(getConfigParameter(9)), 0x9B}});  // byte 19
    expectTexts(*page, {
                           {TXT(getSerialNo(buf)), 0, "56789ABC"},  // 8 characters
                           {TXT(getVendorType(buf)), 0, "VEND0500"},
                           {TXT(getWebTitle(buf)), 0, "Web title of the array"},
                       });
    char product[17] = "untouched";
    EXPECT_EQ(page->getSCSIProductType(product), -1);  // no SCSI product text on QV600
    expectSetters(
        re500Body(), "0652/B", 3,
        {
            {"no setSerialNo", [](ModeParam3E03 &p) { return p.setSerialNo("00000000"); }, -1, {}},
            {"no setSCSIProductType",
             [](ModeParam3E03 &p) { return p.setSCSIProductType("X"); },
             -1,
             {}},
            {"setShutdownDelayTime",
             [](ModeParam3E03 &p) { return p.setShutdownDelayTime(1); },
             0,
             {{18, hex("01")}}},
        });
}

// ---- QV700 ----

std::vector<unsigned char> qv700Body() {
    // QV700 layout: the flags live in byte 8 (0x60, the check-only and checksum bits). Config 0-9
    // fill bytes 12-21, and config 10 is the shutdown delay at 22. ROM and RAM versions are at 28,
    // options at 32-33, vendor at 44, fibre product at 76 and the checksum word at 524.
    return body(528, {
                         {0, hex("3E 02 0D 03")},
                         {7, hex("80")},  // not the flag byte on QV700
                         {8, hex("60")},
                         {12, hex("C0 C1 C2 C3 C4 C5 C6 C7 C8 C9")},
                         {22, hex("2D")},  // shutdown delay
                         {28, ascii("R7M7")},
                         {32, hex("08 09")},
                         {44, ascii("VENDOR07")},
                         {76, ascii("QV700 FIBRE")},
                         {524, hex("12 34")},
                     });
}

TEST(ModeParam3E03QV700, FlagsInByte8AndConfigurationFrom12) {
    // isCheckSum is bits 7-5 of byte 8: 0x60 >> 5 = 3. The checksum covers 12-523, and config
    // parameter 8 is byte 16 (0xC4), mirroring byte 12 on the other layouts.
    auto page = make(qv700Body(), "0712/A01", 4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E03QV700));
    expectAll(*page, {
                         {ACC(getSize()), 528},
                         {ACC(isCheckSum()), 3},
                         {ACC(getSumOffset()), 524},
                         {ACC(getSumStart()), 12},
                         {ACC(getSumLength()), 512},
                         {ACC(getCheckSum()), 0x1234},
                         {ACC(getConfigParameter(0)), 0xC0},
                         {ACC(getConfigParameter(5)), 0xC5},
                         {ACC(getConfigParameter(7)), 0xC7},
                         {ACC(getConfigParameter(8)), 0xC4},   // byte 16
                         {ACC(getConfigParameter(10)), 0x2D},  // byte 22: the delay
                         {ACC(getShutdownDelayTime()), 0x2D},
                         {ACC(getOption(0)), 0x08},
                         {ACC(getOption(1)), 0x09},
                     });
    expectTexts(*page, {
                           {TXT(getROMVersion(buf)), 0, "R7"},
                           {TXT(getRAMVersion(buf)), 0, "M7"},
                           {TXT(getVendorType(buf)), 0, "VENDOR07"},
                           {TXT(getFibreProductType(buf)), 0, "QV700 FIBRE"},
                       });
    // setCheckOnly(0) and setCheckSumEnable(0) clear bits 6 and 5 of byte 8, leaving 0x20 and
    // 0x40, and byte 7 keeps its 0x80. setFDBackup returns -1 because this layout has no floppy
    // bit.
    expectSetters(qv700Body(), "0712/A01", 4,
                  {
                      {"setCheckOnly(0) in byte 8",
                       [](ModeParam3E03 &p) { return p.setCheckOnly(0); },
                       0,
                       {{8, hex("20")}}},
                      {"setCheckSumEnable(0) in byte 8",
                       [](ModeParam3E03 &p) {
                           p.setCheckSumEnable(0);
                           return 0;
                       },
                       0,
                       {{8, hex("40")}}},
                      {"no floppy bit", [](ModeParam3E03 &p) { return p.setFDBackup(0); }, -1, {}},
                      {"setShutdownDelayTime",
                       [](ModeParam3E03 &p) { return p.setShutdownDelayTime(0x1E); },
                       0,
                       {{22, hex("1E")}}},
                      {"setVendorType",
                       [](ModeParam3E03 &p) { return p.setVendorType("V7"); },
                       0,
                       {{44, hex("56 37 00 00 00 00 00 00")}}},
                      {"setFibreProductType",
                       [](ModeParam3E03 &p) { return p.setFibreProductType("F"); },
                       0,
                       {{76, hex("46 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")}}},
                  });
}

// ---- Factory ----

TEST(ModeParam3E03Factory, QV700ByTheUnitOthersByTheRevision) {
    // A unit QV type of 4 picks QV700, even with a 0652 revision. Otherwise the revision decides:
    // 0712/A01 with type 3 or with no unit falls back to the base class, while 0510/A gives RE500
    // with no unit. The device type changes no outcome in these cases.
    struct Case {
        const char *revision;
        int unitType;  // -1: no unit
        int deviceType;
        const std::type_info &type;
    } cases[] = {
        {"0310/A", 0, 0, typeid(ModeParam3E03)},
        {"0410/A", 1, 0, typeid(ModeParam3E03)},
        {"0510/A", 2, 0, typeid(ModeParam3E03RE500)},
        {"0652/B", 3, 0, typeid(ModeParam3E03QV600)},
        {"0652/B", 3, 1, typeid(ModeParam3E03QV600)},
        {"0712/A01", 4, 0, typeid(ModeParam3E03QV700)},
        {"0712/A01", 4, 4, typeid(ModeParam3E03QV700)},
        {"0652/B", 4, 0, typeid(ModeParam3E03QV700)},  // the unit's model decides
        {"0712/A01", 3, 0, typeid(ModeParam3E03)},     // a '7' revision alone is not QV700
        {"0712/A01", -1, 0, typeid(ModeParam3E03)},
        {"0510/A", -1, 0, typeid(ModeParam3E03RE500)},
        {"", 0, 0, typeid(ModeParam3E03)},
    };
    for (const Case &c : cases) {
        // A unit is built even for -1, but then only a null pointer reaches the factory.
        std::unique_ptr<Unit> unit = unitOf(c.unitType, c.deviceType);
        std::unique_ptr<ModeParam3E03> page(
            ModeParam3E03::createModeParam3E03(group2(body(16, {{0, hex("3E 00 0D 03")}})),
                                               c.revision, c.unitType < 0 ? nullptr : unit.get()));
        ASSERT_NE(page, nullptr) << c.revision;
        EXPECT_EQ(dynType(*page), c.type) << c.revision << " unit " << c.unitType;
        EXPECT_EQ(page->getPageCode(), 0x3E);  // initialised
    }
}

// Through the generic dispatcher, subpage 03 and subpage 09 both come back as this page's QV700
// class.
TEST(ModeParam3E03Factory, DispatchBuildsSubpages03And09) {
    std::unique_ptr<Unit> unit = unitOf(4);
    for (int sub : {0x03, 0x09}) {
        char rev[] = "0712/A01";
        std::vector<unsigned char> b = qv700Body();
        // Byte 3 holds the subpage and is the only byte that differs between the two cases.
        b[3] = static_cast<unsigned char>(sub);
        std::unique_ptr<ModeParam> page(ModeParam::getModeParam2(group2(b), rev, unit.get()));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(dynType(*page), typeid(ModeParam3E03QV700)) << sub;
    }
}

TEST(ModeParam3E03, ShortBodyReadsMinusOneAtTheMissingFields) {
    // A 20-byte body: the flags at 7 and process mode 0 at 12 still read. Fields past byte 19 read
    // -1, the LBA getter giving all ones, and the setters there return -1.
    auto page =
        make(body(20, {{0, hex("3E 00 11 03")}, {7, hex("20")}, {12, hex("44")}}), "0410/A", 1);
    expectAll(*page, {
                         {ACC(isCheckSum()), 1},
                         {ACC(getProcessMode(0)), 0x44},
                         {ACC(getConfigParameter(5)), -1},  // byte 268
                         {ACC(getEOptionCommon()), -1},
                         {ACC(getRTCYear()), -1},
                         {ACC(getRowLastLBA(1)), static_cast<int>(0xFFFFFFFFu)},
                         {ACC(getCheckSum()), -1},
                     });
    expectTexts(*page, {{TXT(getVendorType(buf)), -1, ""}});
    EXPECT_EQ(page->checkSum(), 0);  // enabled, the range does not fit the page
    EXPECT_EQ(page->setRTCYear(9), -1);
    EXPECT_EQ(page->setEOptionSCSI(0), -1);
    EXPECT_EQ(page->setVendorType("X"), -1);
    EXPECT_EQ(page->setRowLastLBA(5, 1), -1);
}

// ---- Checksum ----

// A base page, zero but for the page code, subpage and a few bytes in the
// range; its checksum over bytes 8-527, worked out by hand from the words.
TEST(ModeParam3E03Checksum, SetSumStoresTheWordAndTheEnableBit) {
    // Byte 7 = 0x40 (check-only). setSum sets bit 5, keeps bit 6 (giving 0x60) and stores the word
    // at 528. Byte 7 lies outside the summed range 8-527, so changing the flag does not alter the
    // sum stored with it.
    std::vector<unsigned char> b = body(532, {{0, hex("3E 02 11 03")}, {7, hex("40")}});
    auto page = make(b, "0410/A", 1);
    expectSetter<ModeParam3E03>(
        *page, [](ModeParam3E03 &p) { return p.setSum(); }, 0,
        {{7, hex("60")}, {528, hex("55 55")}}, "zero range");
    // Once setSum has run, checkSum accepts the same image.
    EXPECT_EQ(page->checkSum(), 1);

    // Words 0x1234 at 8 and 0x00FF at 526, the rest zero.
    auto words = make(body(532, {{0, hex("3E 02 11 03")}, {8, hex("12 34")}, {526, hex("00 FF")}}),
                      "0410/A", 1);
    // With bits 7 and 6 clear, setSum leaves just 0x20 in byte 7, and the expected word for this
    // image is 0x4699.
    expectSetter<ModeParam3E03>(
        *words, [](ModeParam3E03 &p) { return p.setSum(); }, 0,
        {{7, hex("20")}, {528, hex("46 99")}}, "two words");
}

// Any of bits 7-5 in byte 7 turns the check on, so 0x80 or 0x40 alone with a zero word fails,
// while 0x1F sets none of them and passes. On subpage 09, checkSum returns 1 even with a zero
// word.
TEST(ModeParam3E03Checksum, VerifiedOnSubpage03OnlyWhenEnabled) {
    // A zero range sums to 0x5555 (see above).
    struct Case {
        const char *name;
        int subpage;
        const char *flags;
        const char *stored;
        int valid;
    } cases[] = {
        {"right sum", 0x03, "20", "55 55", 1},
        {"wrong sum", 0x03, "20", "55 54", 0},
        {"floppy bit alone enables the check", 0x03, "80", "00 00", 0},
        {"check-only bit alone enables the check", 0x03, "40", "00 00", 0},
        {"check disabled", 0x03, "1F", "00 00", 1},
        {"export copy never checked", 0x09, "20", "00 00", 1},
    };
    for (const Case &c : cases) {
        std::vector<unsigned char> b =
            body(532, {{0, hex("3E 02 11")}, {7, hex(c.flags)}, {528, hex(c.stored)}});
        // The hex covers bytes 0-2 only; the subpage is written into byte 3 afterwards so each
        // case can choose it.
        b[3] = static_cast<unsigned char>(c.subpage);
        auto page = make(b, "0410/A", 1);
        EXPECT_EQ(page->checkSum(), c.valid) << c.name;
    }
    // QV700: the flag in byte 8, the word at 524 over 12-523.
    auto qv = make(body(528, {{0, hex("3E 02 0D 03")}, {8, hex("20")}, {524, hex("55 55")}}),
                   "0712/A01", 4);
    // On QV700 the zero range 12-523 is also accepted with 0x5555 stored at 524.
    EXPECT_EQ(qv->checkSum(), 1);
    // 528 - 4 is the QV700 checksum word at 524; 0xAAAA there must fail.
    auto bad = make(body(528, {{0, hex("3E 02 0D 03")}, {8, hex("20")}, {528 - 4, hex("AA AA")}}),
                    "0712/A01", 4);
    EXPECT_EQ(bad->checkSum(), 0);
}

}  // namespace
