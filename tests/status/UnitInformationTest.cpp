// QV_GetUnitInformation per model: RE500 from the model tables, QV600 from
// pages 30 and 33, QV700 from the limits the unit loaded from page 33, with
// the feature gates that clear fields and the clamps of the QV700 limits.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "features/status/UnitInformationConverter.h"
#include "setup/MicroCheck.h"
#include "tests/status/StatusSupport.h"

namespace {

using namespace statustest;
using arraysim::hex;

// Fixture for the QV_GetUnitInformation cases: each test starts the simulated array, registers it
// as "array1" and compares the converted record with one built field by field.
class UnitInformationTest : public StatusTest {
  protected:
    // Reads the record of "array1" and checks the return code, which is 0 unless the caller passes
    // another; it uses EXPECT_EQ rather than ASSERT_EQ because gtest's fatal assertions need a
    // function returning void.
    UnitInformation read(int expectRc = 0) {
        UnitInformation u;
        // The 0x5A fill makes any field the call leaves unwritten differ from the zero-initialised
        // expected records, so sameInformation catches it.
        std::memset(&u, 0x5A, sizeof u);
        EXPECT_EQ(QV_GetUnitInformation("array1", nullptr, &u), expectRc);
        return u;
    }
};

// RE500: device type 1 takes row 2 of the tables, any other row 3; 128 LUs
// when the revision starts with '3'; two ports only when its third character
// is '5'.
TEST_F(UnitInformationTest, RE500FromTheModelTables) {
    struct Case {
        const char *revision;
        int device;
        bool dual;
        int deviceType, portType, lus, ports, unitConf;
        int ps, fan, hdus, units, enc, loops;
    };
    // The first character sets the LU count and the third the port count: "054M/A" has '4' third
    // and reads 1 port, and "355M/A" starts with '3' and reads 128 LUs where the others read 64.
    const Case cases[] = {
        {"055M/A", 0, true, 0, 1, 64, 2, 1, 2, 2, 12, 1, 2, 2},
        {"054M/A", 1, false, 1, 0, 64, 1, 0, 20, 1, 10, 10, 20, 4},
        {"355M/A", 3, true, 0, 1, 128, 2, 1, 2, 2, 12, 1, 2, 2},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.revision);
        arraysim::ProfileOptions o = profile("RE500");
        // Both controllers carry the same revision, so the expected micro text is the case's
        // revision whichever controller answers.
        o.revision = {{k.revision, k.revision}};
        o.deviceType = k.device;
        ASSERT_TRUE(startArray(o, k.dual));
        registerArray();
        // Zero-initialised, so every field the RE500 conversion does not report must come back 0.
        UnitInformation want = {};
        setText(want.b_info.micro, k.revision);
        want.b_info.qv_type = QV_TYPE_RE500;
        want.b_info.device_type = k.deviceType;
        want.b_info.port_type = k.portType;
        // In these cases unit_conf follows the controller count: 1 for the two dual arrays, 0 for
        // the single one.
        want.b_info.unit_conf = k.unitConf;
        want.b_info.sup_rglevel = 27;
        want.l_info.index = 7;
        want.l_info.rg_count = 6;
        want.l_info.lu_count = k.lus;
        want.l_info.perm_count = 128;
        PhysicalInformation &p = want.p_info;
        p.index = 0xFF7;
        p.cache_count = 4;
        p.ps_count = k.ps;
        p.fan_count = k.fan;
        p.batt_count = 1;
        p.battbk_count = 2;
        p.hdd_hdu_count = k.hdus;
        p.hdd_unit_count = k.units;
        p.sp_count = 5;
        p.enc_count = k.enc;
        p.loop_count = k.loops;
        p.port_count = k.ports;
        EXPECT_TRUE(sameInformation(read(), want));
        // Deleting the unit lets the next case register "array1" again on a new simulator; ASSERT
        // stops the loop if the deletion fails.
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// QV700: every value from the unit; the limits of each model's profile.
TEST_F(UnitInformationTest, QV700FromTheUnitLimits) {
    struct Case {
        const char *model;
        int device, sup;
        int rg, lu, cachePart, hg, target, initiator, login, chap, reserve, migration;
        int slots, batt, hdus, driveUnits, spares, loops, ports, units, connectors, nncs;
    };
    const Case cases[] = {
        {"QV700", 0,  0x9B, 45, 2048, 16, 256, 254, 256, 255, 512, 128,
         64,      2, 2,    15, 15,   16, 8,   2,   15,  2,   2},
        {"QV700H", 1,  0x9B, 90, 4096, 32, 512, 254, 256, 255, 512, 256,
         128,      4, 4,    15,  30,   30, 16,  4,   31,  4,   4},
        {"QV700S", 2,  0x9B, 25, 512, 8, 128, 128, 128, 128, 256, 64,
         32,       1, 1,    15, 7,   8, 4,   1,   7,   2,   2},
        {"QV700XS", 4,  0x9A, 25, 512, 4, 128, 128, 128, 128, 256, 32,
         16,        1, 1,    12, 3,   4, 4,   1,   3,   2,   2},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.model);
        arraysim::ProfileOptions o = profile(k.model);
        // This second revision of controller 0 is what next_road_micro reports, while micro stays
        // the profile's "0712/A01".
        o.nextRevision[0] = "0713/B00";
        ASSERT_TRUE(startArray(o));
        registerArray();
        UnitInformation w = {};
        w.b_info.add_info_index = 1;
        setText(w.b_info.micro, "0712/A01");
        setText(w.b_info.next_road_micro, "0713/B00");
        w.b_info.qv_type = QV_TYPE_QV700;
        w.b_info.device_type = k.device;
        w.b_info.port_type = 0x1;  // fibre-channel ports only
        w.b_info.unit_conf = 1;
        w.b_info.sup_rglevel = k.sup;
        LogicalInformation &l = w.l_info;
        // The OR gives 0x7FFF7, the same value the gate test expects when no feature bit is
        // cleared.
        l.index = 0x3F7 | 0x3C00 | 0xC000 | 0x70000;
        l.rg_count = k.rg;
        l.lu_count = k.lu;
        l.perm_count = 128;
        l.cache_part_count = k.cachePart;
        l.hg_count = k.hg;
        l.reboot_time = 330;
        l.replace_time = 210;
        l.max_reboot_time = 900;
        l.max_replace_time = 900;
        l.iscsi_target_count = k.target;
        l.iscsi_initiator_count = k.initiator;
        l.iscsi_login_initiator_count = k.login;
        l.iscsi_chap_user_count = k.chap;
        l.account_count = 20;
        l.role_count = 6;
        l.resource_count = 9;
        l.reserve_lu_count = k.reserve;
        l.migration_pair_count = k.migration;
        PhysicalInformation &p = w.p_info;
        // 0x1FFF7 | 0x3E0000 | 0x400000 is 0x7FFFF7, again the all-features value of the gate
        // test.
        p.index = 0x1FFF7 | 0x3E0000 | 0x400000;
        p.cache_count = k.slots;
        // Power-supply, fan and enclosure counts are 2 on every model here, while unit and
        // drive-unit counts vary per case.
        p.ps_count = p.ps_unit_count = 2;
        p.fan_count = p.fan_unit_count = 2;
        p.batt_count = k.batt;
        p.battbk_count = 2;
        p.hdd_hdu_count = k.hdus;
        p.hdd_unit_count = k.driveUnits;
        p.sp_count = k.spares;
        p.enc_count = p.enc_unit_count = 2;
        p.loop_count = k.loops;
        p.port_count = k.ports;
        p.unit_count = k.units;
        p.connector_count = k.connectors;
        p.nnc_count = k.nncs;
        // The node part counts are the same on every model, while nnc_count follows the model.
        p.nnc_dimm_count = 4;
        p.nnc_ps_count = 2;
        p.nnc_fan_count = 4;
        p.nnc_connector_count = 4;
        p.nnc_ext_slot_count = 2;
        EXPECT_TRUE(sameInformation(read(), w));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// A feature bit off leaves its fields 0 and their validity bits clear; the
// account and LU-migration limits are cut at 21, 32, 9 and 2,047.
TEST_F(UnitInformationTest, QV700GatesAndClamps) {
    struct Case {
        const char *name;
        int byte;
        std::uint8_t bits;  // cleared in that byte of the bitmap
        int lIndex, pIndex, sup;
        bool iscsi, migration, accounts, nas, z2ide;
    };
    const Case cases[] = {
        {"all", 0, 0x00, 0x7FFF7, 0x7FFFF7, 0x9B, true, true, true, true, true},
        {"no iSCSI", 2, 0x02, 0x7C3F7, 0x7FFFF7, 0x9B, false, true, true, true, true},
        {"no LU migration", 5, 0x20, 0x73FF7, 0x7FFFF7, 0x9B, true, false, true, true, true},
        {"no accounts", 5, 0x10, 0x0FFF7, 0x7FFFF7, 0x9B, true, true, false, true, true},
        {"no NAS parts", 0, 0x10, 0x7FFF7, 0x41FFF7, 0x9B, true, true, true, false, true},
        {"no Z2IDE", 5, 0x40, 0x7FFF7, 0x3FFFF7, 0x9B, true, true, true, true, false},
        {"no RAID level bit", 0, 0x02, 0x7FFF7, 0x7FFFF7, 0x1B, true, true, true, true, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        arraysim::ProfileOptions o =
            profile("QV700", {at(260, "0B B8 0B B8"), at(1926, "28 0C 00 1E")});
        o.functionRevision = arraysim::Bytes(128, 0xFF);
        // Only the named bits of one byte of an all-0xFF bitmap are cleared; the "all" case clears
        // none and is the baseline.
        o.functionRevision[k.byte] &= static_cast<std::uint8_t>(~k.bits);
        o.portKind[0][1] = 3;  // iSCSI
        o.portKind[1][0] = 2;  // NAS
        ASSERT_TRUE(startArray(o));
        registerArray();
        UnitInformation u = read();
        // Each gate removes its own bits from one index: iSCSI takes 0x3C00 (0x7FFF7 to 0x7C3F7),
        // LU migration takes 0xC000 and accounts take 0x70000 from l_info; NAS parts take 0x3E0000
        // and Z2IDE takes 0x400000 from p_info.
        EXPECT_EQ(u.l_info.index, k.lIndex);
        EXPECT_EQ(u.p_info.index, k.pIndex);
        // Clearing bit 0x02 of byte 0 drops 0x80 from sup_rglevel, turning 0x9B into 0x1B, and
        // leaves both indexes whole.
        EXPECT_EQ(u.b_info.sup_rglevel, k.sup);
        // With one iSCSI and one NAS port beside fibre-channel ones, port_type reads 0x7 rather
        // than the 0x1 of an all-fibre-channel unit.
        EXPECT_EQ(u.b_info.port_type, 0x7);
        EXPECT_EQ(u.l_info.iscsi_target_count, k.iscsi ? 254 : 0);
        EXPECT_EQ(u.l_info.iscsi_chap_user_count, k.iscsi ? 512 : 0);
        // Reserve LUs and migration pairs both read 2,047 here, and both drop to 0 when the
        // LU-migration bit is cleared.
        EXPECT_EQ(u.l_info.reserve_lu_count, k.migration ? 2047 : 0);
        EXPECT_EQ(u.l_info.migration_pair_count, k.migration ? 2047 : 0);
        EXPECT_EQ(u.l_info.account_count, k.accounts ? 21 : 0);
        EXPECT_EQ(u.l_info.role_count, k.accounts ? 32 : 0);
        EXPECT_EQ(u.l_info.resource_count, k.accounts ? 9 : 0);
        EXPECT_EQ(u.p_info.nnc_count, k.nas ? 2 : 0);
        EXPECT_EQ(u.p_info.nnc_connector_count, k.nas ? 4 : 0);
        // The unit loads the extension-slot maximum only with both features.
        EXPECT_EQ(u.p_info.nnc_ext_slot_count, k.nas && k.z2ide ? 2 : 0);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// The iSCSI counts are the slot counts of the host functions: the page-33
// maxima held to 255 targets, 256 initiators, 256 logins and 512 CHAP users.
TEST_F(UnitInformationTest, QV700ISCSICountsAreTheSlotCounts) {
    // CHAP users 1,000 at 1914, logins 1,000 at 1916, targets 300 at 1918,
    // initiators 0x8000 at 1920.
    ASSERT_TRUE(startArray(profile("QV700", {at(1914, "03 E8 03 E8 01 2C 80 00")})));
    registerArray();
    const UnitInformation u = read();
    // The four iSCSI validity bits stay set even though every count is held below its page value.
    EXPECT_EQ(u.l_info.index & 0x3C00, 0x3C00);
    // Traced from the patch: 300 targets are held to 255, 0x8000 initiators to 256, 1,000 logins
    // to 256 and 1,000 CHAP users to 512.
    EXPECT_EQ(u.l_info.iscsi_target_count, 255);
    EXPECT_EQ(u.l_info.iscsi_initiator_count, 256);
    EXPECT_EQ(u.l_info.iscsi_login_initiator_count, 256);
    EXPECT_EQ(u.l_info.iscsi_chap_user_count, 512);
}

TEST_F(UnitInformationTest, QV700SingleControllerHasNoUnitConfiguration) {
    // Passing false starts a single controller, so unit_conf reads 0 where the dual QV700 arrays
    // above read 1.
    ASSERT_TRUE(startArray("QV700", false));
    registerArray();
    UnitInformation u = read();
    EXPECT_EQ(u.b_info.unit_conf, 0);
    EXPECT_EQ(u.b_info.qv_type, QV_TYPE_QV700);
}

// ---------------------------------------------------------------------------
// QV600: pages 30 and 33.

class QV600InformationTest : public UnitInformationTest {
  protected:
    // Page 30 of QV600 (group 1): rows at 5.
    static arraysim::Bytes page30(int rows) {
        // Builds a 240-byte page with page code 0x30 at byte 0, length 238 at byte 1 (the bytes
        // after the two-byte header) and the row count at byte 5, wrapped as a 6-byte mode-sense
        // reply.
        arraysim::PageBuilder b(240);
        b.u8(0, 0x30).u8(1, 238).u8(4, 0x03).u8(5, static_cast<std::uint8_t>(rows));
        return arraysim::modeReply6(b.data());
    }
    // Page 30 of QV600H (group 2): spare count at 12 (bits 4-0), rows at 13.
    static arraysim::Bytes page30H(std::uint8_t spares, int rows) {
        // The 480-byte page takes a two-byte length at bytes 1-2 and the 10-byte reply form; a
        // MODE SENSE(6) reply's one-byte data length cannot cover 480 bytes.
        arraysim::PageBuilder b(480);
        b.u8(0, 0x30).u16(1, 476).u8(12, spares).u8(13, static_cast<std::uint8_t>(rows));
        return arraysim::modeReply10(b.data());
    }
    // Builds the expected QV600 record shared by the page-30 tests. rows sets the drive-unit and
    // unit counts and is doubled for the power-supply, fan and enclosure counts, so 5 rows give 10
    // of each; callers then overwrite the model-specific fields.
    static UnitInformation qv600(int device, int sub, int rows) {
        UnitInformation w = {};
        setText(w.b_info.micro, "065C/M");
        w.b_info.qv_type = QV_TYPE_QV600;
        w.b_info.device_type = device;
        w.b_info.device_type_QV600_sub_code = sub;
        w.b_info.port_type = 1;
        w.b_info.unit_conf = 1;
        w.b_info.sup_rglevel = 0x1B;
        w.l_info.index = 0x77;
        w.l_info.lu_count = 512;
        w.l_info.perm_count = 128;
        w.l_info.hg_count = 128;
        w.l_info.reboot_time = 330;
        w.l_info.replace_time = 210;
        PhysicalInformation &p = w.p_info;
        p.index = 0xFFF7;
        p.cache_count = 2;
        p.ps_count = p.fan_count = p.enc_count = 2 * rows;
        p.batt_count = 1;
        p.battbk_count = 2;
        p.hdd_unit_count = p.unit_count = rows;
        p.loop_count = 4;
        p.ps_unit_count = p.fan_unit_count = p.enc_unit_count = 2;
        return w;
    }
};

TEST_F(QV600InformationTest, BaseAndSModels) {
    // Skips rather than fails when the page-30 family is absent.
    if (!hasPage30Family())
        GTEST_SKIP() << "the page-30 family is not in this tree";
    struct Case {
        int device;
        int rows;
        int rg, hdus, spares, ports;
    };
    // Device 0 with 5 rows expects 45 RAID groups, 15 HDUs, 15 spares and 2 ports; device 2 with
    // one row expects 7, 14, 9 and 1.
    const Case cases[] = {{0, 5, 45, 15, 15, 2}, {2, 1, 7, 14, 9, 1}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.device);
        arraysim::ProfileOptions o = profile("QV600");
        o.deviceType = k.device;
        o.subDeviceType = 1;
        ASSERT_TRUE(startArray(o));
        // Installs the page-30 reply in the simulator before the unit is registered and read.
        sim_->setPage(0, 0x30, 0x00, page30(k.rows));
        registerArray();
        UnitInformation w = qv600(k.device, 1, k.rows);
        w.l_info.rg_count = k.rg;
        w.p_info.hdd_hdu_count = k.hdus;
        w.p_info.sp_count = k.spares;
        w.p_info.port_count = k.ports;
        EXPECT_TRUE(sameInformation(read(), w));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// QV600H: 2,048 LUs and 90 RAID groups whatever page 30 says; the spare count
// of its page 30.
TEST_F(QV600InformationTest, HModel) {
    if (!hasPage30Family())
        GTEST_SKIP() << "the page-30 family is not in this tree";
    ASSERT_TRUE(startArray("QV600H"));
    // Of 0x25 only bits 4-0 (0b00101) count, so the spare count reads 5 and bit 5 is dropped; the
    // 7 rows become hdd_unit_count.
    sim_->setPage(0, 0x30, 0x00, page30H(0x25, 7));
    registerArray();
    // Part counts follow 31 units (62 power supplies, fans and enclosures), while the drive-unit
    // count comes from page 30's 7 rows.
    UnitInformation w = qv600(1, 0, 31);
    w.l_info.rg_count = 90;
    w.l_info.lu_count = 2048;
    w.p_info.hdd_unit_count = 7;
    w.p_info.cache_count = 4;
    w.p_info.batt_count = 2;
    w.p_info.hdd_hdu_count = 15;
    w.p_info.sp_count = 5;
    w.p_info.loop_count = 8;
    w.p_info.port_count = 4;
    EXPECT_TRUE(sameInformation(read(), w));
}

// QV600 AT (refused by the controller selection's variant check; converted
// on a unit set up by hand): 15 units for the part counts, page 30's rows
// for the drive units.
TEST_F(QV600InformationTest, ATModel) {
    if (!hasPage30Family())
        GTEST_SKIP() << "the page-30 family is not in this tree";
    arraysim::ProfileOptions o = profile("QV600");
    o.deviceType = 4;
    o.subDeviceType = 3;
    ASSERT_TRUE(startArray(o));
    sim_->setPage(0, 0x30, 0x00, page30(6));
    // The unit is built by hand instead of registered, so micro and device type are set directly
    // before the converter runs.
    std::unique_ptr<Unit> unit = arrayUnit();
    unit->setMicro("065C/M");
    unit->setDeviceType(QV_DEVICE_AT_XS);
    UnitInformation got;
    std::unique_ptr<UnitInformationConverter> conv(
        UnitInformationConverter::create(unit.get(), &got));
    // modeSense feeds the simulated page to the converter, which writes the result into got.
    ASSERT_EQ(unit->modeSense(conv.get(), -1), 0);
    // The part counts come from 15 units (30 power supplies) and the drive units from page 30's 6
    // rows; the sub code is expected as 0 even though the profile sets 3.
    UnitInformation w = qv600(4, 0, 15);
    w.l_info.rg_count = 45;
    w.p_info.hdd_unit_count = 6;
    w.p_info.batt_count = 2;
    w.p_info.hdd_hdu_count = 15;
    w.p_info.sp_count = 15;
    w.p_info.port_count = 2;
    EXPECT_TRUE(sameInformation(got, w));
}

// The converters on a page of another generation: 257, the record zero but
// for micro and qv_type.
TEST_F(UnitInformationTest, WrongGenerationIs257) {
    ASSERT_TRUE(startArray("QV700"));
    std::unique_ptr<Unit> unit = arrayUnit();
    unit->setQVType(QV_TYPE_RE500);  // an RE500 converter on a QV700 page
    unit->setMicro("0712/A01");
    UnitInformation got;
    // The 0x5A fill shows that the refused conversion still zeroes every field except micro and
    // qv_type.
    std::memset(&got, 0x5A, sizeof got);
    std::unique_ptr<UnitInformationConverter> conv(
        UnitInformationConverter::create(unit.get(), &got));
    EXPECT_EQ(unit->modeSense(conv.get(), -1), QV_ERR_UNSUPPORTED_MICRO);
    UnitInformation w = {};
    setText(w.b_info.micro, "0712/A01");
    // The record holds QV_TYPE_QV700 even though the unit was set to RE500.
    w.b_info.qv_type = QV_TYPE_QV700;
    EXPECT_TRUE(sameInformation(got, w));
}

}  // namespace
