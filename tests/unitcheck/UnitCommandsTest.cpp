// Unit creation from a registration record, its tuning and transfer driver, and
// the unit's own commands: the page-33 read, SYNCHRONIZE CACHE, the alert check.
#include <gtest/gtest.h>

#include <string>

#include "brelmox/results.h"
#include "core/protocol/LanConf.h"
#include "core/unit/UnitManager.h"
#include "setup/MicroCheck.h"
#include "tests/support/SimArray.h"
#include "tests/unitcheck/UnitCheckSupport.h"

using arraysim::ProfileOptions;
using testsupport::UnitRecord;

namespace {

// Fixture with a home directory; the tuning test below writes lanconf.inf into it through
// homeFile, so each test starts from its own files.
class UnitCreateTest : public testsupport::HomeTest {};

TEST_F(UnitCreateTest, RecordIsLoadedIntoTheUnit) {
    UnitParam p = UnitRecord().hosts("array-a.example", "10.0.0.2").qvType(QV_TYPE_QV600).device(1);
    std::strcpy(p.group_name, "group_1");
    p.alert = 1;
    int rc = -1;
    // The return code comes back through the pointer and is written on success as well as on
    // failure.
    std::unique_ptr<Unit> unit(Unit::createUnit(&p, &rc));
    ASSERT_EQ(rc, 0);
    ASSERT_NE(unit, nullptr);
    EXPECT_STREQ(unit->getName(), "array1");
    EXPECT_STREQ(unit->getGroupName(), "group_1");
    EXPECT_EQ(unit->getQVType(), QV_TYPE_QV600);
    EXPECT_EQ(unit->getDeviceType(), 1);
    EXPECT_EQ(unit->getConnectType(), QV_CONNECT_LAN);
    EXPECT_EQ(unit->getConfigure(), 1);
    EXPECT_EQ(unit->getAlert(), 1);
    EXPECT_STREQ(unit->getHostName(0), "array-a.example");
    EXPECT_STREQ(unit->getHostName(1), "10.0.0.2");
    // Before any page is read, both controllers' revisions hold a default text for the model:
    // "0600" for QV600 here, "0300" for VU350 below.
    EXPECT_STREQ(unit->getMicro(0), "0600");
    EXPECT_STREQ(unit->getMicro(1), "0600");
    // With both hosts named, controller 0 starts as the current one.
    EXPECT_EQ(unit->getCurrentController(), 0);
    // Limits are preset per model at creation: 45 RAID groups and 512 LUs for QV600, against 4 and
    // 16 for VU350.
    EXPECT_EQ(unit->getMaxRG(), 45);
    EXPECT_EQ(unit->getMaxLU(), 512);
    EXPECT_NE(unit->getLanConf(), nullptr);
    EXPECT_NE(unit->getSVPUtil(), nullptr);
}

TEST_F(UnitCreateTest, RecordEdgeCases) {
    // Dual with only controller 1 named: controller 1 is current, controller 0 out of use.
    auto only1 = testsupport::unitFromRecord(UnitRecord().hosts("", "10.0.0.2").alert(0));
    // The first named host decides the current controller, and the unnamed one is reported as not
    // valid.
    EXPECT_EQ(only1->getCurrentController(), 1);
    EXPECT_EQ(only1->isValidController(0), 0);
    EXPECT_EQ(only1->isValidController(1), 1);

    // VU350: 4 RAID groups and 16 LUs.
    auto vu350 =
        testsupport::unitFromRecord(UnitRecord().hosts("10.0.0.1").qvType(QV_TYPE_VU350).alert(0));
    EXPECT_EQ(vu350->getMaxRG(), 4);
    EXPECT_EQ(vu350->getMaxLU(), 16);
    EXPECT_STREQ(vu350->getMicro(0), "0300");

    // A name the check refuses: no unit and the check's code.
    UnitParam bad = UnitRecord().hosts("10.0.0.1").alert(0);
    std::strcpy(bad.unit_name, "a/b");
    int rc = 0;
    // A refused name yields no unit, and the name check's own code is passed out through rc.
    EXPECT_EQ(Unit::createUnit(&bad, &rc), nullptr);
    EXPECT_EQ(rc, QV_ERR_UNIT_NAME_CHAR);
    // A null record is also refused, with its own code, and rc is still written.
    EXPECT_EQ(Unit::createUnit(static_cast<UnitParam *>(nullptr), &rc), nullptr);
    EXPECT_EQ(rc, QV_ERR_INVALID_PARAMETER);
}

// A field that fills its whole width without a terminator is read within it.
TEST_F(UnitCreateTest, HostFieldWithoutTerminator) {
    UnitParam p = UnitRecord().alert(0);
    // Fills every byte of ctl0 with no terminator; the expected host name is exactly the field's
    // 80 bytes, so the copy stops at the field's end.
    std::memset(p.ctl0, 'h', sizeof p.ctl0);
    p.unit_conf = 0;
    int rc = -1;
    std::unique_ptr<Unit> unit(Unit::createUnit(&p, &rc));
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(std::string(unit->getHostName(0)), std::string(80, 'h'));
}

TEST_F(UnitCreateTest, TuningFileIsReadWhenPresent) {
    auto defaults = unitcheck::makeUnit(QV_TYPE_QV700, true);
    // With no lanconf.inf the retry count is 3; a file with RetryCount=7 replaces it for units
    // made afterwards.
    EXPECT_EQ(defaults->getLanConf()->getlan_retryCount(), 3u);
    testsupport::writeFile(homeFile("lanconf.inf"), "RetryCount=7\n");
    auto tuned = unitcheck::makeUnit(QV_TYPE_QV700, true);
    EXPECT_EQ(tuned->getLanConf()->getlan_retryCount(), 7u);
    // A file that cannot be read is no failure of the unit.
    testsupport::writeFile(homeFile("lanconf.inf"), std::string(2000, 'x') + "\n");
    auto unreadable = unitcheck::makeUnit(QV_TYPE_QV700, true);
    EXPECT_NE(unreadable->getLanConf(), nullptr);
}

TEST_F(UnitCreateTest, RegistryCreatesUnitsByDefault) {
    // setUnitCreator returns the creator it replaces, which is Unit::createUnit by default; it is
    // put back at once so later tests see the default.
    UnitManager::UnitCreator previous = UnitManager::setUnitCreator(nullptr);
    EXPECT_EQ(previous, static_cast<UnitManager::UnitCreator>(&Unit::createUnit));
    UnitManager::setUnitCreator(previous);
}

// Fixture with a simulated array: startArray runs a model profile, arrayUnit points a unit at it,
// and dialogues(n) lists the commands controller n received.
class UnitCommandsTest : public testsupport::SimArrayTest {};

// New host texts give the transfer driver new connections.
TEST_F(UnitCommandsTest, ChangeParameterFollowsNewHosts) {
    ProfileOptions o;
    o.model = "QV700";
    startArray(o);
    // First on addresses where nothing listens.
    auto unit = testsupport::unitFromRecord(UnitRecord().hosts(
        testsupport::unusedLoopbackAddress(), testsupport::unusedLoopbackAddress()));
    int rc = 0;
    // The failed read returns no page, and deleting the null result does nothing.
    delete unit->getModeParam33(&rc);
    EXPECT_EQ(rc, QV_ERR_CONNECT);
    UnitParam moved = arrayRecord();
    // changeParameter gives the unit the simulator's hosts, so the next read connects.
    ASSERT_EQ(unit->changeParameter(&moved), 0);
    std::unique_ptr<ModeParam33> page(unit->getModeParam33(&rc));
    EXPECT_EQ(rc, 0);
    EXPECT_NE(page, nullptr);
    // Only the second read reached the array; the first never got a connection.
    EXPECT_EQ(dialogues(0).size(), 1u);
}

TEST_F(UnitCommandsTest, CommandBlocks) {
    ProfileOptions o;
    o.model = "QV600";
    startArray(o);
    auto unit = arrayUnit();
    // Commands now go to controller 1, and controller 0 must see none, as checked at the end.
    ASSERT_EQ(unit->setCurrentController(1), 0);
    int rc = -1;
    std::unique_ptr<ModeParam33> page(unit->getModeParam33(&rc));
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(unit->syncCache(), 0);
    EXPECT_EQ(unit->syncCache2(3), 0);
    auto d = dialogues(1);
    ASSERT_EQ(d.size(), 3u);
    // MODE SENSE(10) for page 0x33 with allocation length 0x8000 in bytes 7 and 8, sent to LUN 0.
    EXPECT_EQ(arraysim::toHex(d[0].cdb), "5A 00 33 00 00 00 00 80 00 00");
    EXPECT_EQ(d[0].lun, 0);
    EXPECT_EQ(arraysim::toHex(d[1].cdb), "35 00 00 00 00 00 00 00 00 40");
    EXPECT_EQ(d[1].lun, 0);
    // syncCache2 sends SYNCHRONIZE CACHE to the LUN it is given, here 3, and its last CDB byte is
    // 00, unlike the 0x40 that syncCache sends.
    EXPECT_EQ(arraysim::toHex(d[2].cdb), "35 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(d[2].lun, 3);
    EXPECT_TRUE(dialogues(0).empty());
}

TEST_F(UnitCommandsTest, SyncCacheNotReadyIsReturnedAsItComes) {
    ProfileOptions o;
    o.model = "QV700";
    startArray(o);
    // A not-ready reply to opcode 0x35 on controller 0 is turned into the controller code
    // QV_CC_CONTROLLER_OK and returned as it is.
    sim_->inject(0, arraysim::Fault::notReady29501().forOpcode(0x35));
    auto unit = arrayUnit();
    EXPECT_EQ(unit->syncCache(), QV_CC_CONTROLLER_OK);
}

// Alert flags of page 39 per model, after the page-33 check of the controller.
TEST_F(UnitCommandsTest, AlertCheckPerModel) {
    using namespace arraysim;
    // The older models report one flag set and QV700 another; two profiles add one flag each.
    const std::uint32_t older = kAlertCTL | kAlertFan | kAlertDrive | kAlertWarning1 | kAlertAC;
    const std::uint32_t newer = kAlertNNC | kAlertSFP | kAlertCTL | kAlertDrive | kAlertCache;
    const struct {
        const char *profile;
        int model;
        bool qv700;
        std::uint32_t alerts;
    } rows[] = {
        {"ZI400", QV_TYPE_ZI400, false, older},
        {"RE500", QV_TYPE_RE500, false, older},
        {"QV600", QV_TYPE_QV600, false, older},
        {"QV600H", QV_TYPE_QV600, false, older | kAlertSATADrive},
        {"QV700", QV_TYPE_QV700, true, newer},
        {"QV700XS", QV_TYPE_QV700, true, newer | kAlertSpareDrive},
    };
    for (const auto &r : rows) {
        ProfileOptions o;
        o.model = r.profile;
        o.alerts = r.alerts;
        startArray(o);
        auto unit = arrayUnit();
        int flags = -1;
        // QV700 units take their own alert check; every other model takes alertCheck.
        int rc = r.qv700 ? unit->alertCheckQV700(1, &flags) : unit->alertCheck(1, &flags);
        EXPECT_EQ(rc, 0) << r.profile;
        EXPECT_EQ(flags, static_cast<int>(r.alerts)) << r.profile;
        EXPECT_EQ(unit->getCurrentController(), 1) << r.profile;
        auto d = dialogues(1);
        // Two commands per check: the page-33 read, then the page-39 read.
        ASSERT_EQ(d.size(), 2u) << r.profile;
        // MODE SENSE(6) in the 10-byte CDB area.
        EXPECT_EQ(arraysim::toHex(d[1].cdb), "1A 00 39 00 FF 00 00 00 00 00") << r.profile;
    }
}

// The page-33 check decides first: a mismatch returns its code, page 39 is not read.
TEST_F(UnitCommandsTest, AlertCheckAfterAFailedCheck) {
    ProfileOptions o;
    o.model = "QV700";
    o.dual = false;
    o.alerts = arraysim::kAlertCTL;
    startArrayWithPages(true, o);
    auto unit = arrayUnit();
    int flags = -1;
    // The page-33 mismatch code is returned, flags are set to 0, and controller 0 receives only
    // the one page-33 command.
    EXPECT_EQ(unit->alertCheckQV700(0, &flags), QV_ERR_CONFIG_MISMATCH);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(dialogues(0).size(), 1u);
}

}  // namespace
