// The microprogram check on page 33 of the models before QV700, the checks that
// refuse a page, the variant check, the drive-unit type gates and the check
// against a unit-condition record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "core/unit/UnitTypeInfo.h"
#include "tests/support/TestHome.h"
#include "tests/unitcheck/UnitCheckSupport.h"

using pagetest::ascii;
using pagetest::body;
using pagetest::hex;
using unitcheck::makeUnit;
using unitcheck::page33;

namespace {

class MicroCheckTest : public testsupport::HomeTest {};

// A QV600 base page reported by controller 1: revisions, flash revisions, times,
// drive-unit types and sub codes, sub device type.
TEST_F(MicroCheckTest, QV600PageLoadsRevisionsAndDriveUnits) {
    // The second argument is the same flag the unit-condition table below calls dual. Controller 1
    // is made current before the check, and checkMicroVersion is also told controller 1, so the
    // page's byte 5 (01) agrees and getControllerNumber reads back 1.
    auto unit = makeUnit(QV_TYPE_QV600, true);
    ASSERT_EQ(unit->setCurrentController(1), 0);
    auto page = page33(body(992,
                            {
                                {3, hex("00")},
                                {5, hex("01")},
                                {8, ascii("065A/N")},
                                {16, ascii("065B/A")},
                                {24, ascii("0659/C")},
                                {32, ascii("F60001")},
                                {40, ascii("F60002")},
                                {108, hex("00C8 0000")},
                                {176, hex("80")},
                                {940, hex("01")},
                                {944, hex("01 02 00 02 03 04 09")},
                                {960, hex("0A 0B 0C 0D 0E 0F 10")},
                            }),
                       unit->getMicro(-1), unit.get());
    // The revision at offset 8 belongs to the reporting controller, so "065A/N" lands on
    // controller 1. The one at 24 belongs to the other controller, so "0659/C" lands on controller
    // 0. The flash revisions at 32 and 40 go to controllers 0 and 1 whoever reports.
    ASSERT_EQ(unit->checkMicroVersion(page.get(), 1), 0);
    EXPECT_STREQ(unit->getMicro(1), "065A/N");
    EXPECT_STREQ(unit->getMicro(0), "0659/C");
    EXPECT_STREQ(unit->getNextMicro(1), "065B/A");
    EXPECT_STREQ(unit->getFlashMicro(0), "F60001");
    EXPECT_STREQ(unit->getFlashMicro(1), "F60002");
    EXPECT_EQ(unit->getDeviceType(), 0);
    EXPECT_EQ(unit->getControllerCondition(), 0x80);
    EXPECT_EQ(unit->getControllerNumber(), 1);
    // The time words at 108 are big-endian: 00C8 gives a reboot time of 200. The following word is
    // 0000, so the replace time keeps its default of 210.
    EXPECT_EQ(unit->getRebootTime(), 200);
    EXPECT_EQ(unit->getReplaceTime(), 210);  // 0 on the page keeps the default
    EXPECT_TRUE(unit->isQV600_T481());
    EXPECT_EQ(unit->isDriveUnitTypeKnown(), 1);
    // Unit 7 gets type 0 although the page holds only seven type bytes at 944..950.
    const int types[] = {1, 2, 0, 2, 1, 2, 254, 0};
    // A sub code from 960 is kept only where the unit's type is 2. Unit 1 gets 0x0B (byte 961),
    // unit 3 gets 0x0D and unit 5 gets 0x0F; every other unit reads 0.
    const int subs[] = {0, 0x0B, 0, 0x0D, 0, 0x0F, 0, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(unit->getDriveUnitType(i), types[i]) << i;
        EXPECT_EQ(unit->getDriveUnitTypeSub(i), subs[i]) << i;
    }
}

// A QV600H array registered without a variant: its first page is read with the
// QV600 class, which finds the revision at 112 and the unit types at 1648.
TEST_F(MicroCheckTest, QV600HPageReadWithTheQV600Class) {
    // Device type 01 at byte 3 marks the array as QV600H although it is registered as QV600. The
    // check is made for controller 0.
    auto unit = makeUnit(QV_TYPE_QV600, true);
    auto page = page33(body(1696,
                            {
                                {3, hex("01")},
                                {5, hex("00")},
                                {8, hex("30 FF")},
                                {16, ascii("0669/B")},
                                {24, ascii("0668/C")},
                                {112, ascii("0669/A")},
                                {176, hex("80")},
                                {1648, hex("02 01")},
                            }),
                       unit->getMicro(-1), unit.get());
    ASSERT_EQ(unit->checkMicroVersion(page.get(), 0), 0);
    // The revision at 112 wins over the bytes at offset 8, and the text at 24 goes to the other
    // controller as on the QV600 page.
    EXPECT_STREQ(unit->getMicro(0), "0669/A");
    EXPECT_STREQ(unit->getMicro(1), "0668/C");
    EXPECT_TRUE(unit->isQV600H());
    EXPECT_EQ(unit->getMaxDriveUnitCount(), 30);
    EXPECT_EQ(unit->getDriveUnitType(0), 2);
    EXPECT_EQ(unit->getDriveUnitType(1), 1);
    EXPECT_EQ(unit->getDriveUnitTypeSub(0), 0);  // no sub codes on H
}

// The RE500 layout keeps its revisions from 392 on. With no time words the reboot time stays at
// its default of 120, and no drive-unit types are marked known.
TEST_F(MicroCheckTest, RE500PageLoadsRevisionsButNoTimes) {
    auto unit = makeUnit(QV_TYPE_RE500, true);
    auto page = page33(body(460,
                            {
                                {3, hex("80")},
                                {385, hex("00 02 00")},
                                {392, ascii("0512/A")},
                                {400, ascii("0513/B")},
                                {408, ascii("0511/C")},
                                {416, ascii("F50001")},
                                {424, ascii("F50002")},
                                {456, ascii("R5SN")},
                            }),
                       unit->getMicro(-1), unit.get());
    ASSERT_EQ(unit->checkMicroVersion(page.get(), 0), 0);
    EXPECT_STREQ(unit->getMicro(0), "0512/A");
    EXPECT_STREQ(unit->getMicro(1), "0511/C");
    EXPECT_STREQ(unit->getNextMicro(0), "0513/B");
    EXPECT_STREQ(unit->getFlashMicro(0), "F50001");
    EXPECT_STREQ(unit->getFlashMicro(1), "F50002");
    EXPECT_EQ(unit->getRebootTime(), 120);
    EXPECT_EQ(unit->isDriveUnitTypeKnown(), 0);
}

// ZI400: no controller number, next or pair revision; flash revisions from
// revision "0404" on. A VU350 revision (model digit '3') is no supported device.
TEST_F(MicroCheckTest, OlderModelPages) {
    // Each row gives a model, the revision at offset 191, the expected controller-0 flash text,
    // the configuration byte and the expected result.
    const struct {
        int model;
        const char *revision;
        const char *flash0;
        int conf;
        int rc;
    } rows[] = {
        {QV_TYPE_VU350, "0350/A", "", 0x00, QV_ERR_CONFIG_MISMATCH},
        {QV_TYPE_ZI400, "0451/B", "", 0x80, 0},
        {QV_TYPE_ZI400, "0455/B", "F41", 0x80, 0},
    };
    for (const auto &r : rows) {
        // The configuration byte serves both as the page's byte 2 and as the flag passed to
        // makeUnit. VU350 therefore gets 0 on both sides and still fails, this time on its model
        // digit.
        auto unit = makeUnit(r.model, r.conf != 0);
        std::vector<unsigned char> raw(1, static_cast<unsigned char>(r.conf));
        auto page = page33(body(240,
                                {
                                    {2, raw},
                                    {5, hex("07")},  // no controller number on these models
                                    {9, hex("00")},
                                    {191, ascii(r.revision)},
                                    {218, ascii("0499/Z")},
                                    {224, ascii("F41F42")},
                                }),
                           unit->getMicro(-1), unit.get());
        ASSERT_EQ(unit->checkMicroVersion(page.get(), 0), r.rc) << r.revision;
        if (r.rc != 0)
            continue;
        EXPECT_STREQ(unit->getMicro(0), r.revision);
        // The pair revision keeps the registered "0400" and the next revision stays empty,
        // although the page holds "0499/Z" at 218.
        EXPECT_STREQ(unit->getMicro(1), "0400") << r.revision;
        EXPECT_STREQ(unit->getNextMicro(0), "") << r.revision;
        // The flash text at 224 is cut into three-character fields, so "F41F42" gives "F41" for
        // controller 0. Only the "0455/B" row expects it; the "0451/B" row expects an empty
        // string.
        EXPECT_STREQ(unit->getFlashMicro(0), r.flash0) << r.revision;
    }
}

// Each way a page can contradict the registration.
TEST_F(MicroCheckTest, PagesThatDoNotMatchTheRegistration) {
    // Every row changes a single field of a page that otherwise matches a dual QV700 registration
    // checked as controller 0.
    const struct {
        const char *name;
        const char *device;
        const char *ctlNumber;
        const char *revision;
        const char *condition;
        int rc;
    } rows[] = {
        {"matches", "00", "00", "0712/A01", "80", 0},
        {"QV600 revision", "00", "00", "0612/A01", "80", QV_ERR_CONFIG_MISMATCH},
        {"single configuration", "00", "00", "0712/A01", "00", QV_ERR_CONFIG_MISMATCH},
        {"controller number", "00", "01", "0712/A01", "80", QV_ERR_CONFIG_MISMATCH},
        {"unknown model digit", "00", "00", "0812/A01", "80", QV_ERR_CONFIG_MISMATCH},
        {"unsupported variant", "03", "00", "0712/A01", "80", QV_ERR_UNSUPPORTED_DEVICE},
    };
    // In order, the failing rows give: a model digit of '6' on a QV700, condition 00 against a
    // dual registration, a controller number of 1 when checking controller 0, and an unknown model
    // digit '8'. Each of these is a configuration mismatch. Only device type 03 yields the
    // separate unsupported-device code.
    for (const auto &r : rows) {
        auto unit = makeUnit(QV_TYPE_QV700, true);
        auto page = page33(body(2864,
                                {
                                    {3, hex(r.device)},
                                    {5, hex(r.ctlNumber)},
                                    {8, ascii(r.revision)},
                                    {308, hex(r.condition)},
                                }),
                           unit->getMicro(-1), unit.get());
        EXPECT_EQ(unit->checkMicroVersion(page.get(), 0), r.rc) << r.name;
    }
}

TEST_F(MicroCheckTest, SupportedVariants) {
    const struct {
        const char *revision;
        int device;
        int rc;
    } rows[] = {
        {"0450/A", 9, 0},
        {"0550/A", 3, 0},
        {"0650/A", 0, 0},
        {"0650/A", 2, 0},
        {"0650/A", 4, 0},  // QV600 AT
        {"0650/A", 3, QV_ERR_UNSUPPORTED_DEVICE},
        {"0650/A", -1, QV_ERR_UNSUPPORTED_DEVICE},
        {"0712/A01", 4, 0},
        {"0712/A01", 3, QV_ERR_UNSUPPORTED_DEVICE},
        {"0812/A01", 0, QV_ERR_CONFIG_MISMATCH},
        {"0312/A", 0, QV_ERR_CONFIG_MISMATCH},
        {"", 0, QV_ERR_CONFIG_MISMATCH},
    };
    // The model digit is the revision's third character. '4', '5', '6' and '7' each accept only
    // the device types listed for them. Digits '8' and '3', and an empty revision, are
    // configuration mismatches rather than unsupported devices.
    for (const auto &r : rows) {
        Unit u;
        u.setMicro(r.revision);
        u.setDeviceType(r.device);
        EXPECT_EQ(u.checkSupportedDevice(), r.rc) << r.revision << " " << r.device;
    }
}

TEST_F(MicroCheckTest, DriveUnitTypeGates) {
    const struct {
        int model;
        int device;
        const char *revision;
        int intermix;
        bool typeInfo;
        bool subCode;
    } rows[] = {
        {QV_TYPE_QV700, 0, "0712/A01", 0, true, false},
        {QV_TYPE_QV600, 4, "0650/A", 0, true, false},
        {QV_TYPE_QV600, 0, "0657/Z", QV_ERR_UNSUPPORTED_MICRO, false, false},
        {QV_TYPE_QV600, 0, "0658/A", 0, true, false},
        {QV_TYPE_QV600, 2, "0659/M", 0, true, true},
        {QV_TYPE_QV600, 1, "0659/M", 0, true, false},
        {QV_TYPE_QV600, 4, "065A/A", 0, true, true},
        {QV_TYPE_RE500, 0, "0559/M", QV_ERR_UNSUPPORTED_DEVICE, false, false},
        {QV_TYPE_VU350, 0, "0359/M", QV_ERR_UNSUPPORTED_DEVICE, false, false},
    };
    // On the QV600, revisions from "0658" on pass checkIntermixVersion and report unit-type info,
    // and "0657/Z" is refused as an unsupported micro. Sub codes appear only with device type 2 at
    // "0659", or type 4 at "065A". The same revision with device type 1 gets none. RE500 and VU350
    // are refused outright.
    for (const auto &r : rows) {
        Unit u;
        u.setQVType(r.model);
        u.setDeviceType(r.device);
        u.setMicro(r.revision);
        EXPECT_EQ(checkIntermixVersion(&u, false), r.intermix) << r.model << " " << r.revision;
        EXPECT_EQ(isUnitTypeInfo(&u), r.typeInfo) << r.model << " " << r.revision;
        EXPECT_EQ(isUsableUnitTypeSubCode(&u), r.subCode) << r.model << " " << r.revision;
    }
}

// Indices -1 and kFuncRevisionLen lie outside the bitmap and read 0 even with a full mask. Index 0
// also reads 0, because the bitmap of a new Unit has no bits set.
TEST_F(MicroCheckTest, FunctionRevisionBitsOutsideTheBitmap) {
    Unit u;
    EXPECT_EQ(u.isFuncRevEnable(-1, 0xFF), 0);
    EXPECT_EQ(u.isFuncRevEnable(Unit::kFuncRevisionLen, 0xFF), 0);
    EXPECT_EQ(u.isFuncRevEnable(0, 0xFF), 0);
}

// Every field starts as 0xFF, so any field a row leaves alone carries a non-zero value. The micro
// field is zeroed first and receives at most its own size of text. The flash copies take 7 bytes,
// which is six characters plus the terminator.
UnitCondition condition(const char *micro, unsigned char ctlCondition, int ctlNum, int device) {
    UnitCondition c;
    std::memset(&c, 0xFF, sizeof c);
    std::memset(c.micro, 0, sizeof c.micro);
    std::memcpy(c.micro, micro, strnlen(micro, sizeof c.micro));
    std::memcpy(c.ctl0_flush, "F70001", 7);
    std::memcpy(c.ctl1_flush, "F70002", 7);
    c.controller_condition = ctlCondition;
    c.ctl_num = ctlNum;
    c.device_type = static_cast<signed char>(device);
    return c;
}

TEST_F(MicroCheckTest, CheckAgainstAUnitConditionRecord) {
    const struct {
        int model;
        bool dual;
        const char *micro;
        unsigned char condition;
        int ctlNum;
        int device;
        int rc;
        int maxLU;
        const char *flash;  // the flash revisions are taken from "0404" on and on RE500
    } rows[] = {
        {QV_TYPE_QV700, true, "0712/A01", 0x80, 1, 2, 0, 2048, "F7000"},
        {QV_TYPE_QV700, true, "0612/A0", 0x80, 1, 2, QV_ERR_CONFIG_MISMATCH, 2048, ""},
        {QV_TYPE_QV700, true, "0712/A01", 0x00, 1, 2, QV_ERR_CONFIG_MISMATCH, 2048, ""},
        {QV_TYPE_QV700, true, "0712/A01", 0x80, 0, 2, QV_ERR_CONFIG_MISMATCH, 2048, ""},
        {QV_TYPE_QV600, false, "0659/M", 0x00, 1, 1, 0, 2048, "F7000"},
        {QV_TYPE_RE500, true, "3512/A", 0x80, 1, 0, 0, 128, "F7000"},
        // No controller number check; the registered revision "0400" is below "0404".
        {QV_TYPE_ZI400, true, "0455/A", 0x80, 0, 0, 0, 64, ""},
    };
    // getMaxLU is checked before the early continue: every row, including the refused ones,
    // expects the model's figure, 2048 for QV700 and QV600, 128 for RE500 and 64 for ZI400.
    for (const auto &r : rows) {
        auto unit = makeUnit(r.model, r.dual);
        UnitCondition c = condition(r.micro, r.condition, r.ctlNum, r.device);
        EXPECT_EQ(unit->checkMicroVersion(&c, 1), r.rc) << r.micro;
        EXPECT_EQ(unit->getMaxLU(), r.maxLU) << r.micro;
        if (r.rc != 0)
            continue;
        EXPECT_STREQ(unit->getMicro(0), r.micro);
        // The record has one revision, and both controllers receive it.
        EXPECT_STREQ(unit->getMicro(1), r.micro);
        EXPECT_EQ(unit->getDeviceType(), r.device);
        const std::string flash = r.flash;
        EXPECT_EQ(unit->getFlashMicro(0), flash.empty() ? "" : flash + "1") << r.micro;
        EXPECT_EQ(unit->getFlashMicro(1), flash.empty() ? "" : flash + "2") << r.micro;
    }
}

// Revision texts that fill their fields without a terminator are read within them.
TEST_F(MicroCheckTest, UnitConditionTextsWithoutTerminator) {
    // The micro field is overwritten with nine characters after condition() has cleared it.
    // ctl0_flush is filled with seven 'F' characters and so has no terminator.
    auto unit = makeUnit(QV_TYPE_QV700, true);
    UnitCondition c = condition("", 0x80, 0, 0);
    std::memcpy(c.micro, "0712/A01X", 9);
    std::memset(c.ctl0_flush, 'F', 7);
    EXPECT_EQ(unit->checkMicroVersion(&c, 0), 0);
    // Only the first eight characters are kept, and the flash text returns as six 'F' characters,
    // not seven.
    EXPECT_STREQ(unit->getMicro(0), "0712/A01");
    EXPECT_STREQ(unit->getFlashMicro(0), "FFFFFF");
}

}  // namespace
