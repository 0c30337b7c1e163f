// The microprogram check on a QV700 page 33: the fields it loads into the unit
// (revisions, times, drive units) and the limits, bitmap, port kinds and NAS
// node types that getUnitInfoQV700 loads, written out from the page layout.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brelmox/results.h"
#include "tests/support/TestHome.h"
#include "tests/unitcheck/UnitCheckSupport.h"

using pagetest::ascii;
using pagetest::body;
using pagetest::hex;
using unitcheck::makeUnit;
using unitcheck::page33;

namespace {

constexpr int kQV700Size = 2864;

// Bitmap bytes: byte 0 bit 0x10 (NAS parts), byte 2 bit 0x02 (iSCSI), byte 5
// bits 0x40 (Z2IDE), 0x20 (reserve LUs, migration), 0x10 (accounts).
std::vector<unsigned char> qv700Body(const char *device, const char *bitmap, const char *portKinds,
                                     const char *optionBoard, const char *maxPorts) {
    return body(kQV700Size,
                {
                    {3, hex(device)},
                    {4, hex("01")},                      // array action mode
                    {5, hex("00")},                      // controller number
                    {8, ascii("0712/A01")},              // current revision
                    {16, ascii("0713/B02")},             // next revision
                    {24, ascii("0711/C03")},             // pair controller's revision
                    {32, ascii("SN123456")},             // serial number
                    {40, hex("0064 0032 01F4 012C")},    // reboot, replace, maxima
                    {52, hex(bitmap)},                   // function-revision bitmap
                    {188, hex("05 0F 04")},              // units, drives per unit, spares
                    {191, hex(maxPorts)},                // ports per controller
                    {192, hex("02 08 02 03 02 02 04")},  // connectors .. loops
                    {204, hex("0032")},                  // RAID groups
                    {208, hex("01 02 03 04 05 06 07 08 09 0A")},
                    {224, hex("0800 0080 0002 0100 10")},    // LUs, int. LUs, cmd dev, HGs, CPs
                    {240, hex("000B 000C 000D")},            // Vantrel pairs, mirrors, Korrith
                    {248, hex("000E 000F 0010")},            // Tindral pairs, mirrors, Mestrak
                    {256, hex("0040 0041 0042 0043")},       // pools, reg. LUs, reserve, migr.
                    {272, hex("06")},                        // drive units (page value)
                    {276, hex("01 02 03 04 07")},            // unit types
                    {308, hex("80")},                        // controller condition: dual
                    {1712, hex("01 01 00 01 01 00 00 00")},  // port mount
                    {1720, hex(portKinds)},                  // port kinds
                    {1732, hex(optionBoard)},                // two-port option boards
                    {1792, hex("7F000001 00000000 7F000002")},
                    {1908, hex("02 04 02 03 05")},       // NNC maxima
                    {1914, hex("0011 0012 0013 0014")},  // CHAP, login, targets, initiators
                    {1926, hex("06 07 0015")},           // roles, resources, accounts
                    {2072, hex("03 01 03 01")},          // NNC types
                    {2092, hex("04")},                   // NNC extension slots
                });
}

struct Field {
    const char *name;
    std::function<int(const Unit &)> get;
    int expected;
};
#define F(call) #call, [](const Unit &u) { return u.call; }

void expectFields(const Unit &u, const std::vector<Field> &fields) {
    for (const Field &f : fields)
        EXPECT_EQ(f.get(u), f.expected) << f.name;
}

class QV700LoadTest : public testsupport::HomeTest {};

TEST_F(QV700LoadTest, CheckAndLimitsLoadEveryField) {
    auto unit = makeUnit(QV_TYPE_QV700, true);
    auto page = page33(qv700Body("00", "10 00 02 00 00 70", "01 02 03 01 02 00 00 00", "00", "04"),
                       unit->getMicro(-1), unit.get());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(unit->checkMicroVersion(page.get(), 0), 0);
    ASSERT_EQ(unit->getUnitInfoQV700(page.get()), 0);

    EXPECT_STREQ(unit->getMicro(0), "0712/A01");
    EXPECT_STREQ(unit->getMicro(1), "0711/C03");
    EXPECT_STREQ(unit->getNextMicro(0), "0713/B02");
    EXPECT_STREQ(unit->getFlashMicro(0), "");
    EXPECT_STREQ(unit->getFlashMicro(1), "");
    EXPECT_STREQ(unit->getSerial(), "SN123456");
    EXPECT_STREQ(unit->getCTLIPAddress(0), "127.0.0.1");
    EXPECT_STREQ(unit->getCTLIPAddress(1), "127.0.0.2");
    const unsigned char *bitmap = unit->getFunctionRevision();
    EXPECT_EQ(bitmap[0], 0x10);
    EXPECT_EQ(bitmap[2], 0x02);
    EXPECT_EQ(bitmap[5], 0x70);
    EXPECT_EQ(bitmap[6], 0x00);

    expectFields(*unit, {
                            {F(getDeviceType()), 0},
                            {F(getControllerCondition()), 0x80},
                            {F(getControllerNumber()), 0},
                            {F(getArrayActionMode()), 1},
                            {F(getRebootTime()), 100},
                            {F(getReplaceTime()), 50},
                            {F(getMaxRebootTime()), 500},
                            {F(getMaxReplaceTime()), 300},
                            {F(getMaxUnitCount()), 5},
                            {F(getMaxDriveUnitCount()), 5},
                            {F(isDriveUnitTypeKnown()), 1},
                            {F(getDriveUnitType(0)), 1},
                            {F(getDriveUnitType(1)), 2},
                            {F(getDriveUnitType(2)), 1},  // type 3 counts as fibre channel
                            {F(getDriveUnitType(3)), 2},  // type 4 counts as SATA
                            {F(getDriveUnitType(4)), 254},
                            {F(getDriveUnitType(5)), 0},
                            {F(getMaxLU()), 2048},
                            {F(getMaxRG()), 50},
                            {F(getMaxSlotNumber()), 8},
                            {F(getDriveUnitCount()), 6},
                            {F(getMaxiSCSITargetCount()), 0x13},
                            {F(getMaxiSCSIInitiatorCount()), 0x14},
                            {F(getMaxiSCSICHAPUserCount()), 0x11},
                            {F(getMaxiSCSILoginInitiatorCount()), 0x12},
                            {F(getMaxReserveLuCount()), 0x42},
                            {F(getMaxMigrationPairCount()), 0x43},
                            {F(getMaxAccountCount()), 0x15},
                            {F(getMaxAccountRoleCount()), 6},
                            {F(getMaxAccountResourceCount()), 7},
                            {F(getMaxHDUCount()), 15},
                            {F(getMaxSpareCount()), 4},
                            {F(getMaxPort()), 4},
                            {F(getMaxConnectorCount()), 2},
                            {F(getMaxPSCount()), 2},
                            {F(getMaxFanCount()), 3},
                            {F(getMaxENCCount()), 2},
                            {F(getMaxPathCount()), 2},
                            {F(getMaxLoopCount()), 4},
                            {F(getRGCombinationRAID0Min()), 1},
                            {F(getRGCombinationRAID0Max()), 2},
                            {F(getRGCombinationRAID1Min()), 3},
                            {F(getRGCombinationRAID1Max()), 4},
                            {F(getRGCombinationRAID1_0Min()), 5},
                            {F(getRGCombinationRAID1_0Max()), 6},
                            {F(getRGCombinationRAID5Min()), 7},
                            {F(getRGCombinationRAID5Max()), 8},
                            {F(getRGCombinationRAID6Min()), 9},
                            {F(getRGCombinationRAID6Max()), 10},
                            {F(getMaxIntegrationLUCount()), 128},
                            {F(getMaxCommandDeviceCount()), 2},
                            {F(getMaxHGCount()), 256},
                            {F(getMaxCachePartitionCount()), 16},
                            {F(getMaxVantrelPairCount()), 11},
                            {F(getMaxVantrelMirrorCount()), 12},
                            {F(getMaxKorrithPairCount()), 13},
                            {F(getMaxTindralPairCount()), 14},
                            {F(getMaxTindralMirrorCount()), 15},
                            {F(getMaxMestrakPairCount()), 16},
                            {F(getMaxPoolCount()), 64},
                            {F(getMaxRegistrationLUCount()), 65},
                            {F(getPortMountStatus(0, 0)), 1},
                            {F(getPortMountStatus(0, 2)), 0},
                            {F(getPortMountStatus(0, 3)), 1},
                            {F(getPortMountStatus(1, 0)), 1},
                            {F(getPortMountStatus(1, 1)), 0},
                            {F(getPortKind(0, 0)), 1},
                            {F(getPortKind(0, 1)), 2},
                            {F(getPortKind(0, 2)), 3},
                            {F(getPortKind(1, 0)), 2},
                            {F(getFibrePortKind(0, 0)), 1},
                            {F(getNASPortKind(0)), 0},
                            {F(getNASPortKind(2)), 1},  // controller 1 port 0
                            {F(getFibreConnect()), 1},
                            {F(getNNCConnect()), 1},
                            {F(getiSCSIConnect()), 1},
                            {F(getMaxNNCCount()), 2},
                            {F(getMaxNNCDIMMCount()), 4},
                            {F(getMaxNNCPSCount()), 2},
                            {F(getMaxNNCFANCount()), 3},
                            {F(getMaxNNCConnectorCount()), 5},
                            {F(getMaxNNCExtensionSlotCount()), 4},
                            {F(getNNCType(0)), 255},  // not a NAS port
                            {F(getNNCType(2)), 3},
                            {F(getOptionBoard(0)), 0},  // read only on S and XS
                        });
    EXPECT_EQ(unit->isFuncRevEnable(5, 0x40), 1);
    EXPECT_EQ(unit->isFuncRevEnable(5, 0x81), 0);
}

// Without the gating bits the gated limits keep their initial values, and a
// NAS port without the Z2IDE bit has node type 1.
TEST_F(QV700LoadTest, GatedLimitsNeedTheirBitmapBits) {
    auto unit = makeUnit(QV_TYPE_QV700, true, 1);
    auto page = page33(qv700Body("01", "00", "02 01 02 01 02 01 02 01", "00", "04"),
                       unit->getMicro(-1), unit.get());
    ASSERT_EQ(unit->checkMicroVersion(page.get(), 0), 0);
    ASSERT_EQ(unit->getUnitInfoQV700(page.get()), 0);
    expectFields(*unit, {
                            {F(getMaxiSCSITargetCount()), 0},
                            {F(getMaxiSCSICHAPUserCount()), 0},
                            {F(getMaxReserveLuCount()), 0},
                            {F(getMaxMigrationPairCount()), 0},
                            {F(getMaxAccountCount()), 0},
                            {F(getMaxAccountRoleCount()), 0},
                            {F(getMaxAccountResourceCount()), 9},
                            {F(getMaxNNCCount()), 0},
                            {F(getMaxNNCExtensionSlotCount()), 0},
                            {F(getMaxUnitCount()), 6},  // H counts the base unit too
                            {F(getNASPortKind(0)), 1},
                            {F(getNASPortKind(1)), 1},  // H: controller 0 port 2
                            {F(getNNCType(0)), 1},
                            {F(getNNCType(1)), 1},
                            {F(getNNCType(2)), 1},
                            {F(getNNCType(3)), 1},
                        });
    EXPECT_EQ(unit->isFuncRevEnable(2, 0x02), 0);
}

// S and XS: the two-port option board and an iSCSI port 0 make two ports; the
// base model ignores both.
TEST_F(QV700LoadTest, PortCountOfSmallModels) {
    const struct {
        const char *device;
        int deviceType;
        const char *kinds;
        const char *option;
        int ports;
        int board0, board1;
    } rows[] = {
        {"02", 2, "01 00 00 00 01 00 00 00", "02", 2, 0, 1},
        {"02", 2, "01 00 00 00 01 00 00 00", "00", 1, 0, 0},
        {"04", 4, "01 00 00 00 03 00 00 00", "00", 2, 0, 0},
        {"04", 4, "03 00 00 00 01 00 00 00", "01", 2, 1, 0},
        {"00", 0, "03 00 00 00 03 00 00 00", "03", 1, 0, 0},
    };
    for (const auto &r : rows) {
        auto unit = makeUnit(QV_TYPE_QV700, true, r.deviceType);
        auto page = page33(qv700Body(r.device, "00", r.kinds, r.option, "01"), unit->getMicro(-1),
                           unit.get());
        ASSERT_EQ(unit->checkMicroVersion(page.get(), 0), 0);
        ASSERT_EQ(unit->getUnitInfoQV700(page.get()), 0);
        EXPECT_EQ(unit->getMaxPort(), r.ports) << r.device << " " << r.option;
        EXPECT_EQ(unit->getOptionBoard(0), r.board0) << r.device << " " << r.option;
        EXPECT_EQ(unit->getOptionBoard(1), r.board1) << r.device << " " << r.option;
    }
}

// A page that ends after the equipment bytes of controller 0's ports 0 and 1
// (1712 + 4 x controller + port): those ports are mounted as the page says;
// a port whose byte the array did not send is not mounted (the field's
// masked outside value is not an equipment bit).
TEST_F(QV700LoadTest, PortsBeyondTheReceivedPageAreNotMounted) {
    auto unit = makeUnit(QV_TYPE_QV700, true);
    std::vector<unsigned char> b = qv700Body("00", "00", "01 01 01 01 01 01 01 01", "00", "04");
    b[1713] = 0x00;
    b.resize(1715);
    auto page = page33(b, unit->getMicro(-1), unit.get());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(unit->checkMicroVersion(page.get(), 0), 0);
    ASSERT_EQ(unit->getUnitInfoQV700(page.get()), 0);
    const int expected[2][4] = {{1, 0, 0, 0}, {0, 0, 0, 0}};
    for (int ctl = 0; ctl < 2; ++ctl) {
        for (int port = 0; port < 4; ++port)
            EXPECT_EQ(unit->getPortMountStatus(ctl, port), expected[ctl][port])
                << "controller " << ctl << " port " << port;
    }
}

// Counts from the array are bounded by the tables they index.
TEST_F(QV700LoadTest, OversizedCountsAreBounded) {
    std::vector<unsigned char> b = qv700Body("01", "00", "01 01 01 01 01 01 01 01", "00", "09");
    b[188] = 0xFF;  // drive units
    auto unit = makeUnit(QV_TYPE_QV700, true, 1);
    auto page = page33(b, unit->getMicro(-1), unit.get());
    ASSERT_EQ(unit->checkMicroVersion(page.get(), 0), 0);
    ASSERT_EQ(unit->getUnitInfoQV700(page.get()), 0);
    EXPECT_LE(unit->getMaxUnitCount(), Unit::kDriveUnits);
    EXPECT_EQ(unit->getMaxPort(), Unit::kPorts);
}

}  // namespace
