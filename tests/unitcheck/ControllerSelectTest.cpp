// QV_Initialize end to end against simulated arrays of each model: which
// controller is chosen, what the check loads into the unit, and the codes of
// the ways it can fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelmox/results.h"
#include "core/protocol/LanConf.h"
#include "core/unit/RevisionGates.h"
#include "setup/MicroCheck.h"
#include "tests/support/SimArray.h"

using arraysim::ProfileOptions;

namespace {

// Runs against the simulated array fixture; the tests add nothing to it.
class ControllerSelectTest : public testsupport::SimArrayTest {};

struct ModelRow {
    const char *profile;
    int model;
    // The revisions controller 0 and controller 1 report, in that order.
    std::array<std::string, 2> revision;
    const char *serial;
    // The device type the unit should derive from the profile's variant.
    int device;
    // The LU and RAID group limits the unit should derive. For RE500 they depend on the revision
    // (see kModels).
    int maxLU, maxRG;
    int rebootTime;    // learned from page 33 from QV600 on
    bool ipAddresses;  // QV600 and QV700 report the controller addresses
    bool flash;        // RE500 and QV600 report flash revisions
};

// The two RE500 rows differ only in revision: "0552/A" gives 64 LUs and "3552/A" gives 128.
const ModelRow kModels[] = {
    {"RE500", QV_TYPE_RE500, {{"0552/A", "0551/B"}}, "R5SN", 0, 64, 20, 120, false, true},
    {"RE500", QV_TYPE_RE500, {{"3552/A", "3551/B"}}, "R5SN", 0, 128, 20, 120, false, true},
    {"QV600", QV_TYPE_QV600, {{"065C/M", "065B/N"}}, "QV6SER01", 0, 512, 45, 100, true, true},
    {"QV600H", QV_TYPE_QV600, {{"065C/M", "065B/N"}}, "QV6SER02", 1, 2048, 90, 100, true, true},
    {"QV700", QV_TYPE_QV700, {{"0712/A01", "0711/B02"}}, "SN700001", 0, 2048, 45, 100, true, false},
    {"QV700H",
     QV_TYPE_QV700,
     {{"0712/A01", "0711/B02"}},
     "SN700002",
     1,
     4096,
     90,
     100,
     true,
     false},
    {"QV700S", QV_TYPE_QV700, {{"0712/A01", "0711/B02"}}, "SN700003", 2, 512, 25, 100, true, false},
    {"QV700XS",
     QV_TYPE_QV700,
     {{"0712/A01", "0711/B02"}},
     "SN700004",
     4,
     512,
     25,
     100,
     true,
     false},
};

// Every model, single and dual: controller 0 answers and the unit holds the
// revisions, variant, serial number, limits and addresses of its page 33.
TEST_F(ControllerSelectTest, LoadsThePageOfEachModel) {
    for (const ModelRow &m : kModels) {
        for (bool dual : {false, true}) {
            SCOPED_TRACE(std::string(m.profile) + (dual ? " dual " : " single ") + m.revision[0]);
            ProfileOptions o;
            o.model = m.profile;
            o.dual = dual;
            o.serial = m.serial;
            o.revision = m.revision;
            // Both controllers' next and flash revisions are set on every profile. Only the models
            // flagged with flash must show the flash ones.
            o.nextRevision = {{"NEXT00", "NEXT01"}};
            o.flashRevision = {{"FLASH0", "FLASH1"}};
            o.rebootTime = 100;
            o.replaceTime = 50;
            startArray(o, dual);
            auto unit = arrayUnit();
            ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);

            EXPECT_EQ(unit->getCurrentController(), 0);
            EXPECT_EQ(unit->isValidController(0), 1);
            EXPECT_STREQ(unit->getMicro(0), m.revision[0].c_str());
            // The partner's revision comes from controller 0's page on a dual array.
            const std::string registered = std::string("0") + char('3' + m.model) + "00";
            EXPECT_EQ(unit->getMicro(1), dual ? m.revision[1] : registered);
            EXPECT_STREQ(unit->getNextMicro(0), "NEXT00");
            EXPECT_STREQ(unit->getFlashMicro(0), m.flash ? "FLASH0" : "");
            EXPECT_STREQ(unit->getFlashMicro(1), m.flash ? "FLASH1" : "");
            EXPECT_STREQ(unit->getSerial(), m.serial);
            EXPECT_EQ(unit->getDeviceType(), m.device);
            EXPECT_EQ(unit->getControllerNumber(), 0);
            // Bit 7 of the controller condition marks a dual configuration.
            EXPECT_EQ(unit->getControllerCondition() & 0x80, dual ? 0x80 : 0);
            EXPECT_EQ(unit->getMaxLU(), m.maxLU);
            EXPECT_EQ(unit->getMaxRG(), m.maxRG);
            EXPECT_EQ(unit->getRebootTime(), m.rebootTime);
            EXPECT_EQ(unit->getReplaceTime(), m.rebootTime == 100 ? 50 : 60);
            EXPECT_STREQ(unit->getCTLIPAddress(0), m.ipAddresses ? host0().c_str() : "");
            EXPECT_STREQ(unit->getCTLIPAddress(1),
                         m.ipAddresses ? (dual ? host1().c_str() : "0.0.0.0") : "");
            // One page-33 read on controller 0, none on controller 1.
            auto d0 = dialogues(0);
            ASSERT_EQ(d0.size(), 1u);
            // A MODE SENSE(10) CDB for page 0x33, with an allocation length of 0x8000 in bytes 7
            // and 8.
            EXPECT_EQ(arraysim::toHex(d0[0].cdb), "5A 00 33 00 00 00 00 80 00 00");
            if (dual) {
                // On a dual array the check takes controller 0's answer alone and never contacts
                // controller 1.
                EXPECT_TRUE(dialogues(1).empty());
            }
        }
    }
}

// QV700: limits, bitmap, port kinds and NAS node types from page 33, seen
// through the accessors and the revision gates.
TEST_F(ControllerSelectTest, QV700LimitsPortsAndNasNodes) {
    ProfileOptions o;
    o.model = "QV700H";
    // Function revision bitmap: byte 2 is 0x02, so isFuncRevEnable(2, 0x02) gives 1. Byte 5 is
    // 0x70, which lacks 0x08, so isFuncRevEnable(5, 0x08) gives 0.
    o.functionRevision = arraysim::hex("10 00 02 00 00 70");
    // Port kinds for four ports on each controller. The rows below read kind 1 as fibre, kind 3 as
    // iSCSI and kind 2 as a NAS port.
    o.portKind = {{{{1, 2, 3, 2}}, {{2, 1, 2, 0}}}};
    o.nncType = {{3, 1, 3, 1}};
    o.maxRebootTime = 500;
    o.maxReplaceTime = 300;
    o.driveUnits = 3;
    // Unit types 1, 2, 4 and 3 are read back as 1, 2, 2 and 1.
    o.unitTypes = arraysim::hex("01 02 04 03");
    startArray(o);
    auto unit = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);

    const struct {
        const char *name;
        int value;
        int expected;
    } rows[] = {
        {"max reboot time", unit->getMaxRebootTime(), 500},
        {"max replace time", unit->getMaxReplaceTime(), 300},
        {"drive units (page 188)", unit->getMaxDriveUnitCount(), 30},
        {"unit count (H adds one)", unit->getMaxUnitCount(), 31},
        {"drive units (page 272)", unit->getDriveUnitCount(), 3},
        {"unit type 0", unit->getDriveUnitType(0), 1},
        {"unit type 1", unit->getDriveUnitType(1), 2},
        {"unit type 2 (4)", unit->getDriveUnitType(2), 2},
        {"unit type 3 (3)", unit->getDriveUnitType(3), 1},
        {"drives per unit", unit->getMaxHDUCount(), 15},
        {"spares", unit->getMaxSpareCount(), 30},
        {"ports", unit->getMaxPort(), 4},
        {"slots", unit->getMaxSlotNumber(), 4},
        {"loops", unit->getMaxLoopCount(), 8},
        {"RAID 6 max", unit->getRGCombinationRAID6Max(), 28},
        {"host groups", unit->getMaxHGCount(), 512},
        {"pools", unit->getMaxPoolCount(), 64},
        {"iSCSI targets", unit->getMaxiSCSITargetCount(), 254},
        {"iSCSI CHAP users", unit->getMaxiSCSICHAPUserCount(), 512},
        {"reserve LUs", unit->getMaxReserveLuCount(), 256},
        {"migration pairs", unit->getMaxMigrationPairCount(), 128},
        {"accounts", unit->getMaxAccountCount(), 20},
        {"account roles", unit->getMaxAccountRoleCount(), 6},
        {"NNC", unit->getMaxNNCCount(), 4},
        {"NNC extension slots", unit->getMaxNNCExtensionSlotCount(), 2},
        {"fibre port 0/0", unit->getFibrePortKind(0, 0), 1},
        {"iSCSI port 0/2", unit->getiSCSIPortKind(0, 2), 1},
        {"NAS port 0 (ctl 0 port 0)", unit->getNASPortKind(0), 0},
        {"NAS port 1 (ctl 0 port 2, iSCSI)", unit->getNASPortKind(1), 0},
        {"NAS port 2 (ctl 1 port 0)", unit->getNASPortKind(2), 1},
        {"NAS port 3 (ctl 1 port 2)", unit->getNASPortKind(3), 1},
        {"NNC type 0", unit->getNNCType(0), 255},
        {"NNC type 1", unit->getNNCType(1), 255},
        {"NNC type 2", unit->getNNCType(2), 3},
        {"NNC type 3", unit->getNNCType(3), 1},
        {"iSCSI gate", unit->isFuncRevEnable(2, 0x02), 1},
        {"audit-log gate", unit->isFuncRevEnable(5, 0x08), 0},
    };
    // Each row was read right after QV_Initialize. A failure message names the row.
    for (const auto &r : rows)
        EXPECT_EQ(r.value, r.expected) << r.name;

    // The feature gates see the array's bitmap.
    EXPECT_EQ(revCheck_NasParts(unit.get(), false), 0);
    EXPECT_EQ(revCheck_iSCSI(unit.get(), false), 0);
    EXPECT_EQ(revCheck_Z2IDE(unit.get(), false), 0);
    EXPECT_EQ(revCheck_AccountManagement(unit.get(), false), 0);
    // Audit log and time zone lie outside the bitmap bits set above, so both gates report an
    // unsupported revision.
    EXPECT_EQ(revCheck_AuditLog(unit.get(), false), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_EQ(revCheck_TimeZone(unit.get(), false), QV_ERR_UNSUPPORTED_MICRO);
}

// Without the bitmap bits the gated limits stay unset and NAS nodes are type 1.
TEST_F(ControllerSelectTest, QV700WithoutGatedFunctions) {
    ProfileOptions o;
    o.model = "QV700";
    o.functionRevision = arraysim::hex("00");
    // A one-byte bitmap of 0 turns off every gated function.
    o.portKind = {{{{2, 0, 0, 0}}, {{2, 0, 0, 0}}}};
    o.nncType = {{3, 3, 3, 3}};
    startArray(o);
    auto unit = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
    EXPECT_EQ(unit->getMaxiSCSITargetCount(), 0);
    EXPECT_EQ(unit->getMaxReserveLuCount(), 0);
    EXPECT_EQ(unit->getMaxAccountCount(), 0);
    // Unlike the other limits, the account resource count is 9 even without a gate bit.
    EXPECT_EQ(unit->getMaxAccountResourceCount(), 9);
    EXPECT_EQ(unit->getMaxNNCCount(), 0);
    // With the gates off, every NNC type reads as 1 whatever page 33 reports.
    EXPECT_EQ(unit->getNNCType(0), 1);
    EXPECT_EQ(unit->getNNCType(2), 1);
    EXPECT_EQ(unit->getMaxLU(), 2048);
}

TEST_F(ControllerSelectTest, UnreachableControllerZeroMovesToControllerOne) {
    ProfileOptions o;
    o.model = "QV700";
    startArray(o);
    // Controller 0 accepts no connections.
    sim_->setOffline(0, true);
    auto unit = arrayUnit();
    EXPECT_EQ(QV_Initialize(unit.get(), -1), 0);
    // Selection moves on to controller 1, marks controller 0 unusable, and takes the controller
    // number from controller 1's page.
    EXPECT_EQ(unit->getCurrentController(), 1);
    EXPECT_EQ(unit->isValidController(0), 0);
    EXPECT_EQ(unit->isValidController(1), 1);
    EXPECT_EQ(unit->getControllerNumber(), 1);
    EXPECT_EQ(dialogues(1).size(), 1u);
}

// The array reports another configuration: 5 at once, controller 1 untouched.
TEST_F(ControllerSelectTest, ConfigurationMismatchIsFinal) {
    ProfileOptions o;
    o.model = "QV600";
    o.dual = false;
    // The unit is registered dual while the pages report a single configuration.
    startArrayWithPages(true, o);
    auto unit = arrayUnit();
    EXPECT_EQ(QV_Initialize(unit.get(), -1), QV_ERR_CONFIG_MISMATCH);
    // A mismatch does not mark either controller unusable. It ends the check before controller 1
    // is tried.
    EXPECT_EQ(unit->isValidController(0), 1);
    EXPECT_EQ(unit->isValidController(1), 1);
    EXPECT_TRUE(dialogues(1).empty());
}

TEST_F(ControllerSelectTest, ControllerNumberMismatchIsFinal) {
    ProfileOptions o;
    o.model = "RE500";
    // Controller 0 reports number 1, so its own check fails with the mismatch code, and controller
    // 1 is never contacted.
    o.controllerNumber = {{1, 0}};
    startArray(o);
    auto unit = arrayUnit();
    EXPECT_EQ(QV_Initialize(unit.get(), -1), QV_ERR_CONFIG_MISMATCH);
    EXPECT_TRUE(dialogues(1).empty());
}

// CHECK CONDITION 2/95/01: the controller counts as working and the code is returned.
TEST_F(ControllerSelectTest, NotReadyControllerCountsAsWorking) {
    ProfileOptions o;
    o.model = "QV700";
    startArray(o);
    // Every command to controller 0 gets CHECK CONDITION with sense 2/95/01.
    sim_->inject(0, arraysim::Fault::notReady29501(), arraysim::kAlways);
    auto unit = arrayUnit();
    // The not-ready code is returned instead of 0, and the check stays on controller 0.
    EXPECT_EQ(QV_Initialize(unit.get(), -1), QV_CC_CONTROLLER_OK);
    EXPECT_EQ(unit->getCurrentController(), 0);
    EXPECT_EQ(unit->isValidController(0), 1);
    EXPECT_TRUE(dialogues(1).empty());
}

// Both controllers fail: controller 1's code, both out of use; the next call finds none.
TEST_F(ControllerSelectTest, NoValidControllerLeft) {
    ProfileOptions o;
    o.model = "QV600";
    startArray(o);
    sim_->setOffline(0, true);
    sim_->setOffline(1, true);
    auto unit = arrayUnit();
    EXPECT_EQ(QV_Initialize(unit.get(), -1), QV_ERR_CONNECT);
    EXPECT_EQ(unit->isValidController(0), 0);
    EXPECT_EQ(unit->isValidController(1), 0);
    // With both controllers marked unusable, a second call fails with the invalid-controller code
    // before any contact.
    EXPECT_EQ(QV_Initialize(unit.get(), -1), QV_ERR_CONTROLLER_INVALID);
    EXPECT_NE(apilog().find("The specified controller is incorrect : ctl = -1"), std::string::npos);
}

TEST_F(ControllerSelectTest, UnsupportedVariants) {
    const struct {
        const char *profile;
        int model;
        int device;
    } rows[] = {
        {"QV600", QV_TYPE_QV600, 3},
        {"QV700", QV_TYPE_QV700, 3},
    };
    for (const auto &r : rows) {
        ProfileOptions o;
        o.model = r.profile;
        // Device type 3 is refused on both models.
        o.deviceType = r.device;
        startArray(o);
        auto unit = arrayUnit();
        EXPECT_EQ(QV_Initialize(unit.get(), -1), QV_ERR_UNSUPPORTED_DEVICE) << r.profile;
        // The unsupported controller is marked unusable and selection tries controller 1, which
        // reads its page once and is refused the same way.
        EXPECT_EQ(unit->isValidController(0), 0) << r.profile;
        EXPECT_EQ(dialogues(1).size(), 1u) << r.profile;
    }
}

// ctl 0 or 1 asks for that controller only; -2 checks both and gives controller 1's result.
TEST_F(ControllerSelectTest, AskedController) {
    ProfileOptions o;
    o.model = "QV700";
    o.revision = {{"0712/A01", "0711/B02"}};
    startArray(o);
    auto unit = arrayUnit();
    // Asking for controller 1 checks only that controller. Controller 0 sees no command.
    EXPECT_EQ(QV_Initialize(unit.get(), 1), 0);
    EXPECT_EQ(unit->getCurrentController(), 1);
    EXPECT_STREQ(unit->getMicro(1), "0711/B02");
    EXPECT_TRUE(dialogues(0).empty());

    sim_->clearRecords();
    auto both = arrayUnit();
    // -2 reads both pages, one each, and leaves controller 1 as the current controller.
    EXPECT_EQ(QV_Initialize(both.get(), -2), 0);
    EXPECT_EQ(both->getCurrentController(), 1);
    EXPECT_EQ(both->isValidController(0), 1);
    EXPECT_EQ(dialogues(0).size(), 1u);
    EXPECT_EQ(dialogues(1).size(), 1u);
}

TEST_F(ControllerSelectTest, AskedControllerThatCannotBeUsed) {
    // Controller 0 without a host.
    auto noCtl0 = testsupport::unitFromRecord(
        testsupport::UnitRecord().hosts("", testsupport::unusedLoopbackAddress()).alert(0));
    // Without a host for controller 0, the unit starts on controller 1 with controller 0 unusable,
    // so asking for 0 is refused.
    EXPECT_EQ(noCtl0->getCurrentController(), 1);
    EXPECT_EQ(noCtl0->isValidController(0), 0);
    EXPECT_EQ(QV_Initialize(noCtl0.get(), 0), QV_ERR_CONTROLLER_INVALID);

    // Controller 1 of a single-controller unit: both refusals are logged.
    auto single = testsupport::unitFromRecord(
        testsupport::UnitRecord().hosts(testsupport::unusedLoopbackAddress()).alert(0));
    // A single unit asked for controller 1 logs a parameter refusal and a controller refusal, then
    // returns the invalid-controller code.
    EXPECT_EQ(QV_Initialize(single.get(), 1), QV_ERR_CONTROLLER_INVALID);
    const std::string log = apilog();
    EXPECT_NE(log.find("Invalid Parameter : configure = 0 and ctl = 1"), std::string::npos);
    EXPECT_NE(log.find("The specified controller is incorrect : ctl = 1"), std::string::npos);
}

// The reachability form loads nothing and leaves the tuning as it was.
TEST_F(ControllerSelectTest, NonBlockingSelection) {
    ProfileOptions o;
    o.model = "QV700";
    writeLanConf("RetryCount=4\n");
    startArray(o);
    sim_->setOffline(0, true);
    auto unit = arrayUnit();
    // Only checks reachability: controller 0 is offline, so controller 1 is chosen, but no page is
    // loaded.
    EXPECT_EQ(QV_Initialize_NONBLOCK(unit.get(), -1), 0);
    EXPECT_EQ(unit->getCurrentController(), 1);
    EXPECT_EQ(unit->isValidController(0), 0);
    EXPECT_STREQ(unit->getSerial(), "");
    // Without a page, controller 1 keeps the QV700 placeholder revision and the serial stays
    // empty.
    EXPECT_STREQ(unit->getMicro(1), "0700");
    EXPECT_EQ(unit->getLanConf()->getlan_retryCount(), 4u);
    // The retry count from lanconf.inf is still 4, and the open mode is 0.
    EXPECT_EQ(unit->getLanConf()->getlan_OpenMode(), 0u);
    // luInitialize after the non-blocking selection loads the page, which fills the serial number.
    EXPECT_EQ(luInitialize(unit.get()), 0);
    EXPECT_STRNE(unit->getSerial(), "");
}

}  // namespace
