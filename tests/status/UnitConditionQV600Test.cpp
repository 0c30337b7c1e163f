// QV_GetUnitCondition on RE500, QV600 (base, S, AT) and QV600H, field by
// field against the page-33 bytes the simulated array serves; the QV600 read
// of pages 33, 30 and 3E/12 when page 33 lacks the drive-unit count.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/common/UnitConditionConverter.h"
#include "setup/MicroCheck.h"
#include "tests/status/StatusSupport.h"

namespace {

using namespace statustest;
using arraysim::hex;

class UnitConditionTest : public StatusTest {
  protected:
    UnitCondition read(int ctl, int expectRc = 0) {
        UnitCondition c;
        std::memset(&c, 0x5A, sizeof c);
        EXPECT_EQ(QV_GetUnitCondition("array1", nullptr, ctl, &c), expectRc) << "ctl " << ctl;
        return c;
    }
    void setLan(UnitCondition &c) {
        setText(c.ctl0_ip, address(0).c_str());
        setText(c.ctl1_ip, address(1).c_str());
        setText(c.ctl0_subnet, "255.0.0.0");
        setText(c.ctl1_subnet, "255.0.0.0");
        setText(c.ctl0_gateway, "0.0.0.0");
        setText(c.ctl1_gateway, "0.0.0.0");
    }
};

// RE500: the body read at its own positions (max slot 384, slots 8-11, power
// supplies from bytes 19-j / 23-j, fans 6 / 7, battery 4, LAN words from 432,
// enclosures 27-j / 31-j, loops 32 / 33).
TEST_F(UnitConditionTest, RE500EveryField) {
    arraysim::ProfileOptions o = profile(
        "RE500", {
                     at(3, "85 21 00 03 00 A0 98 18 60"),  // condition, battery, fans, slots
                     at(17, "0F 01 03 00 08 00 02"),       // power supplies 17-19 / 21-23
                     at(26, "80 01 00 00 00 01"),          // enclosures 26-27 / 31
                     at(32, "09 08"),                      // loops
                     at(384, "04"),
                     at(432, "0A000001 0A000002 FFFFFF00 FFFF0000 0A0000FE 00000000"),
                 });
    o.revision[1] = "055M/B";
    ASSERT_TRUE(startArray(o));
    registerArray();

    UnitCondition c = startingCondition();
    setText(c.micro, "055M/A");
    c.max_slot = 4;
    const CacheStatus slots[4] = {{5, 0}, {4, 3}, {0, 3}, {3, 0}};
    std::memcpy(c.cache, slots, sizeof slots);
    std::memset(c.ps, 0, 20);
    setCodes(c.ps, {2, 3});
    c.ps[8] = 2;
    setCodes(c.ps, {2, 2, 2, 3}, 16);
    std::memset(c.fan, 0, sizeof c.fan);
    c.fan[0] = 2;  // device type 0: one fan
    setCodes(c.batt, {3});
    setCodes(c.batt_bk, {2, 3});
    setCodes(c.optionBoard_2port, {0, 0});
    c.device_type = 0;
    c.device_type_QV600_sub_code = 0;
    setText(c.ctl0_flush, "055M/A");
    setText(c.ctl1_flush, "055M/B");
    setText(c.ctl0_ip, "10.0.0.1");
    setText(c.ctl1_ip, "10.0.0.2");
    setText(c.ctl0_subnet, "255.255.255.0");
    setText(c.ctl1_subnet, "255.255.0.0");
    setText(c.ctl0_gateway, "10.0.0.254");
    setText(c.ctl1_gateway, "0.0.0.0");
    c.controller_condition = 0x85;  // bits 4-0 pass through
    std::memset(c.enclosure, 0, 20);
    c.enclosure[0] = 3;
    c.enclosure[15] = 2;
    setCodes(c.loop, {2, 0, 0, 3});
    setText(c.serial, "5001");
    std::memset(c.function_revision, 0, sizeof c.function_revision);
    c.ctl_num = 0;
    EXPECT_TRUE(sameCondition(read(-1), c));

    setText(c.micro, "055M/B");
    c.ctl_num = 1;
    EXPECT_TRUE(sameCondition(read(1), c));
}

TEST_F(UnitConditionTest, RE500FansByDeviceType) {
    for (int device : {0, 1}) {
        SCOPED_TRACE(device);
        arraysim::ProfileOptions o = profile("RE500", {at(6, "03")});
        o.deviceType = device;
        ASSERT_TRUE(startArray(o));
        registerArray();
        UnitCondition c = read(-1);
        EXPECT_EQ(c.fan[0], 2);
        EXPECT_EQ(c.fan[1], device == 1 ? 2 : 0);
        EXPECT_EQ(c.fan[92], 0);
        EXPECT_EQ(c.device_type, device);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// QV600 base, dual, a revision with the drive-unit count, the unit types and
// their sub codes on page 33: one page read.
TEST_F(UnitConditionTest, QV600EveryFieldFromEachController) {
    arraysim::ProfileOptions o =
        profile("QV600", {
                             at(176, "83 11 00 02 A0 98 20 18"),  // condition, battery, slots
                             at(192, "02"),                       // fans
                             at(224, "03"), at(241, "01"),        // power supplies
                             at(256, "01"), at(272, "01"),        // enclosures
                             at(288, "05 04"),                    // loops
                         });
    o.revision[1] = "065D/M";
    o.subDeviceType = 1;
    o.driveUnits = 3;
    o.unitTypes = hex("01 02 02");
    o.unitTypeSubCodes = hex("00 05 06");
    ASSERT_TRUE(startArray(o));
    registerArray();

    auto expected = [&](int ctl) {
        UnitCondition c = startingCondition();
        setText(c.micro, ctl == 1 ? "065D/M" : "065C/M");
        setText(c.micro_pair, ctl == 1 ? "065C/M" : "065D/M");
        c.max_slot = 2;
        const CacheStatus slots[2][2] = {{{5, 0}, {4, 3}}, {{1, 0}, {0, 3}}};
        for (int i = 0; i < 2; ++i) {
            c.cache[i] = slots[ctl][i];
            c.cache2[i] = slots[1 - ctl][i];
        }
        std::memset(c.ps, 0, 30);
        setCodes(c.ps, {2, 2, 3});
        std::memset(c.fan, 0, 30);
        c.fan[1] = 2;
        setCodes(c.batt, {3});
        setCodes(c.batt_bk, {3, 2});
        setCodes(c.optionBoard_2port, {0, 0});
        c.device_type = 0;
        c.device_type_QV600_sub_code = 1;
        setText(c.ctl0_flush, "065C/M");
        setText(c.ctl1_flush, "065D/M");
        setLan(c);
        c.controller_condition = 0x83;
        std::memset(c.enclosure, 0, 30);
        c.enclosure[0] = 3;
        // Bit (path 1: 2) + loop.
        setCodes(c.loop, {2, 0, 3, 0});
        setText(c.serial, "60000001");
        c.add_info_index = 1;
        c.unit_count = 3;
        std::memset(c.unit_type, 0, 15);
        setCodes(c.unit_type, {1, 2, 2});
        std::memset(c.unit_type_sub_code, 0, sizeof c.unit_type_sub_code);
        setCodes(c.unit_type_sub_code, {0, 5, 6});
        std::memset(c.function_revision, 0, sizeof c.function_revision);
        c.ctl_num = ctl;
        return c;
    };
    clear();
    EXPECT_TRUE(sameCondition(read(-1), expected(0)));
    // The microprogram check's page 33, then the converter's: one page.
    EXPECT_EQ(opcodes(0), (std::vector<int>{0x5A, 0x5A}));
    EXPECT_TRUE(sameCondition(read(0), expected(0)));
    EXPECT_TRUE(sameCondition(read(1), expected(1)));
}

// Unit types from page 33 from revision "x658" on, else 1 for each unit in
// use; sub codes of SATA units from "x6x9/M" on.
TEST_F(UnitConditionTest, QV600UnitTypesByRevision) {
    struct Case {
        const char *revision;
        const char *types;  // unit_type[0..15]
        const char *subs;   // unit_type_sub_code[0..3]
    };
    const Case cases[] = {
        {"0657/A", "01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 FF", "00 00 00 00"},
        {"0658/A", "02 01 00 00 00 00 00 00 00 00 00 00 00 00 00 FF", "00 00 00 00"},
        {"0659/M", "02 01 00 00 00 00 00 00 00 00 00 00 00 00 00 FF", "07 00 00 00"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.revision);
        arraysim::ProfileOptions o = profile("QV600");
        o.revision = {{k.revision, k.revision}};
        o.driveUnits = 2;
        o.unitTypes = hex("02 01");
        o.unitTypeSubCodes = hex("07 08");
        ASSERT_TRUE(startArray(o));
        registerArray();
        UnitCondition c = read(-1);
        EXPECT_EQ(c.unit_count, 2);
        EXPECT_EQ(arraysim::toHex(arraysim::Bytes(c.unit_type, c.unit_type + 16)), k.types);
        EXPECT_EQ(arraysim::toHex(arraysim::Bytes(c.unit_type_sub_code, c.unit_type_sub_code + 4)),
                  k.subs);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// QV600 S on a single-controller array: one drive unit typed; the partner's
// slots read from the page all the same; controller 1 is refused with 259
// without a page being read.
TEST_F(UnitConditionTest, QV600SSingleController) {
    arraysim::ProfileOptions o = profile("QV600", {at(182, "A0")});
    o.deviceType = 2;
    ASSERT_TRUE(startArray(o, false));
    registerArray();
    UnitCondition c = read(-1);
    EXPECT_EQ(c.device_type, 2);
    EXPECT_EQ(c.unit_type[0], 1);
    EXPECT_EQ(c.unit_type[1], char(0xFF));
    EXPECT_EQ(c.cache2[0].option, 5);
    EXPECT_EQ(c.micro_pair[0], 0);
    std::string ip1(c.ctl1_ip);
    EXPECT_EQ(ip1, "0.0.0.0");

    clear();
    UnitCondition untouched;
    std::memset(&untouched, 0x5A, sizeof untouched);
    UnitCondition got = read(1, QV_ERR_CONTROLLER_INVALID);
    EXPECT_EQ(std::memcmp(&got, &untouched, sizeof got), 0);
    EXPECT_TRUE(dialogues(0).empty());
}

// QV600H: 4 slots, 31 units x 2, 4 paths x 2 loops, battery nibbles and
// backup bits, host ports; controller condition bits 4-0 cleared.
TEST_F(UnitConditionTest, QV600HEveryField) {
    arraysim::ProfileOptions o =
        profile("QV600H", {
                              at(176, "82 30 00 04 A0 00 00 98"),  // condition, batteries, slots
                              at(192 + 30, "03"),                  // fans of unit 30
                              at(256, "01"), at(288 + 30, "02"),   // power supplies
                              at(320, "03"),                       // enclosures
                              at(384, "81 01"),                    // loops
                              at(1643, "00"),                      // ctl 0 port 3 not mounted
                          });
    ASSERT_TRUE(startArray(o));
    registerArray();

    UnitCondition c = startingCondition();
    setText(c.micro, "065C/M");
    setText(c.micro_pair, "065C/M");
    c.max_slot = 4;
    const CacheStatus own[4] = {{5, 0}, {0, 0}, {0, 0}, {4, 3}};
    std::memcpy(c.cache, own, sizeof own);
    const CacheStatus partner[4] = {};
    std::memcpy(c.cache2, partner, sizeof partner);
    std::memset(c.ps, 0, 62);
    c.ps[0] = 2;
    c.ps[61] = 3;
    std::memset(c.fan, 0, 62);
    setCodes(c.fan, {2, 2}, 60);
    setCodes(c.batt, {2, 3});
    setCodes(c.batt_bk, {2, 3});
    setCodes(c.optionBoard_2port, {0, 0});
    setCodes(c.ctl0_port, {2, 2, 2, 0});
    setCodes(c.ctl1_port, {2, 2, 2, 2});
    c.device_type = 1;
    c.device_type_QV600_sub_code = 0;
    setText(c.ctl0_flush, "065C/M");
    setText(c.ctl1_flush, "065C/M");
    setLan(c);
    c.controller_condition = 0x80;
    std::memset(c.enclosure, 0, 62);
    setCodes(c.enclosure, {2, 2});
    setCodes(c.loop, {3, 0, 0, 0, 0, 0, 0, 2});
    setText(c.serial, "61000001");
    c.add_info_index = 1;
    c.unit_count = 2;
    std::memset(c.unit_type, 0, 30);
    setCodes(c.unit_type, {1, 1});
    std::memset(c.unit_type_sub_code, 0, sizeof c.unit_type_sub_code);
    std::memset(c.function_revision, 0, sizeof c.function_revision);
    c.ctl_num = 0;
    EXPECT_TRUE(sameCondition(read(-1), c));
}

// QV600 AT: the microprogram check of the controller selection refuses the
// variant (279), so its conversion is run through the shared read of the
// unit checks on a unit set up by hand.
TEST_F(UnitConditionTest, QV600ATBatteriesAndUnitTypes) {
    arraysim::ProfileOptions o = profile("QV600", {at(176, "81 20")});
    o.deviceType = 4;
    o.driveUnits = 2;
    o.unitTypes = hex("01 02 00 00 00 00 00 00 00 00 00 00 00 02 02");
    o.unitTypeSubCodes = hex("00 03 00 00 00 00 00 00 00 00 00 00 00 04 05");
    ASSERT_TRUE(startArray(o));
    std::unique_ptr<Unit> unit = arrayUnit();
    unit->setMicro("065C/M");
    unit->setDeviceType(QV_DEVICE_AT_XS);
    ASSERT_TRUE(unit->isQV600AT());

    UnitCondition c;
    std::memset(&c, 0x5A, sizeof c);
    ASSERT_EQ(getUnitCondition(unit.get(), &c), 0);
    EXPECT_EQ(arraysim::toHex(arraysim::Bytes(c.batt, c.batt + 4)), "02 03 FF FF");
    EXPECT_EQ(arraysim::toHex(arraysim::Bytes(c.batt_bk, c.batt_bk + 2)), "03 02");
    EXPECT_EQ(c.controller_condition, 0x81);
    EXPECT_EQ(c.device_type, 4);
    EXPECT_EQ(c.unit_count, 2);
    // 14 drive units typed from the page; SATA units with their sub codes.
    EXPECT_EQ(arraysim::toHex(arraysim::Bytes(c.unit_type, c.unit_type + 15)),
              "01 02 00 00 00 00 00 00 00 00 00 00 00 02 FF");
    EXPECT_EQ(arraysim::toHex(arraysim::Bytes(c.unit_type_sub_code, c.unit_type_sub_code + 15)),
              "00 03 00 00 00 00 00 00 00 00 00 00 00 04 00");
    // An AT passes the controller selection: it registers like any QV600.
    UnitParam p = testsupport::UnitRecord(arrayRecord()).device(QV_DEVICE_AT_XS);
    EXPECT_EQ(QV_UnitAdd(&p), 0);
}

// ---------------------------------------------------------------------------
// QV600 without the drive-unit count on page 33 (revision below "x658"... and
// "x6x5"): pages 33, 30 and 3E/12; the units in use counted from the drives.

class QV600DriveCountTest : public UnitConditionTest {
  protected:
    // Page 30 (group 1): spare mode and count at 4, rows at 5, configuration
    // of position p of row r at 8 + 15 r + p (0x40: a spare drive).
    static arraysim::Bytes page30(std::uint8_t modeAndSpares, int rows) {
        arraysim::PageBuilder b(240);
        b.u8(0, 0x30).u8(1, 238).u8(4, modeAndSpares).u8(5, static_cast<std::uint8_t>(rows));
        b.u8(8 + 15 * 2 + 3, 0x40);
        return arraysim::modeReply6(b.data());
    }
    // Page 3E/12 (QV600): no spare in use.
    static arraysim::Bytes page3E12() {
        arraysim::PageBuilder b(128);
        b.u8(0, 0x3E).u16(1, 124).u8(3, 0x12);
        return arraysim::modeReply10(b.data());
    }
    // Drive status of (1, 4) 8, of (2, 3) as given (QV600: 304 + 8 r + p / 2,
    // even p the high nibble).
    void start(const char *spareStatus, bool withPage30 = true, bool with3E12 = true,
               std::uint8_t modeAndSpares = 0x21) {
        arraysim::ProfileOptions o =
            profile("QV600", {at(314, "80"), at(304 + 16 + 1, spareStatus)});
        o.revision = {{"0654/A", "0654/A"}};
        ASSERT_TRUE(startArray(o));
        if (withPage30)
            sim_->setPage(0, 0x30, 0x00, page30(modeAndSpares, 4));
        if (with3E12)
            sim_->setPage(0, 0x3E, 0x12, page3E12());
        registerArray();
    }
};

TEST_F(QV600DriveCountTest, ThreePagesAndTheUnitsInUse) {
    if (!hasPage30Family())
        GTEST_SKIP() << "the page-30 family is not in this tree";
    struct Case {
        const char *name;
        std::uint8_t modeAndSpares;
        const char *spareStatus;  // byte of (2, 2) and (2, 3)
        int units;
    };
    const Case cases[] = {
        // Unit 0: its missing drive 14; unit 1: a data drive of status 8;
        // unit 2: a spare of status 0 in spare mode 1.
        {"spare mode 1", 0x21, "00", 3},
        {"spare mode 0", 0x01, "00", 2},
        {"no spares", 0x20, "00", 2},
        {"mounted spare", 0x01, "01", 3},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        start(k.spareStatus, true, true, k.modeAndSpares);
        UnitCondition c = read(-1);
        EXPECT_EQ(c.unit_count, k.units);
        EXPECT_EQ(c.add_info_index, 1);
        // Below "x658" every unit in use counts as a fibre-channel unit.
        for (int u = 0; u < 15; ++u)
            EXPECT_EQ(c.unit_type[u], u < k.units ? 1 : 0) << u;
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
    // The reads: page 33 (the check), then 33, 30 (MODE SENSE(6)) and 3E/12.
    std::vector<std::string> reads;
    for (const arraysim::Dialogue &d : dialogues(0)) {
        if (d.cdb.size() >= 4)
            reads.push_back(arraysim::toHex(arraysim::Bytes(d.cdb.begin(), d.cdb.begin() + 4)));
    }
    ASSERT_GE(reads.size(), 4u);
    const std::vector<std::string> last(reads.end() - 4, reads.end());
    EXPECT_EQ(last[0].substr(0, 2), "5A");
    EXPECT_EQ(last[1].substr(0, 2), "5A");
    EXPECT_EQ(last[2].substr(0, 2), "1A");
    EXPECT_EQ(last[3].substr(0, 2), "5A");
}

TEST_F(QV600DriveCountTest, EachPageFailureFailsTheRead) {
    if (!hasPage30Family())
        GTEST_SKIP() << "the page-30 family is not in this tree";
    const int noPage = QV_CHECK_CONDITION(0x05, 0x24, 0x00);
    UnitCondition untouched;
    std::memset(&untouched, 0x5A, sizeof untouched);
    {
        SCOPED_TRACE("page 30 missing");
        start("00", false, true);
        UnitCondition c = read(-1, noPage);
        EXPECT_EQ(std::memcmp(&c, &untouched, sizeof c), 0);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
    {
        SCOPED_TRACE("page 3E/12 missing");
        start("00", true, false);
        UnitCondition c = read(-1, noPage);
        EXPECT_EQ(std::memcmp(&c, &untouched, sizeof c), 0);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
    {
        SCOPED_TRACE("page 33 refused after the controller check");
        start("00");
        std::unique_ptr<Unit> unit = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
        sim_->inject(0, arraysim::Fault::checkCondition(0x04, 0x44, 0x00).forPage(0x33));
        UnitCondition c = untouched;
        EXPECT_EQ(getUnitCondition(unit.get(), &c), QV_CHECK_CONDITION(0x04, 0x44, 0x00));
        EXPECT_EQ(std::memcmp(&c, &untouched, sizeof c), 0);
    }
}

}  // namespace
