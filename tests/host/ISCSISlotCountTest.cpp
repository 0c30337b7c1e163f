// The iSCSI slot counts: the unit's page-33 maxima held to the record caps,
// compared unsigned; end to end from a QV700 page 33 and on units whose
// maxima read negative.
#include <climits>
#include <memory>

#include "features/host/ISCSISlotCounts.h"
#include "tests/host/HostArray.h"
#include "tests/unit/UnitTestPeer.h"

namespace {

using namespace hosttest;
using hosttest::Bytes;  // not the library's ::Bytes

using ISCSISlotCountTest = HostArrayTest;

// Page-33 maxima (targets at body 1918, initiators 1920, CHAP users 1914,
// logins 1916) as a QV700 with the iSCSI function (byte 2 bit 0x02) reports
// them, and the four counts.
TEST_F(ISCSISlotCountTest, FromTheArraysPage33) {
    struct Row {
        int targets, initiators, chapUsers, logins;
        int wantTargets, wantInitiators, wantChapUsers, wantLogins;
    };
    const Row rows[] = {
        {300, 300, 600, 300, 255, 256, 512, 256},
        {16, 16, 16, 16, 16, 16, 16, 16},
        {255, 256, 512, 256, 255, 256, 512, 256},
        {256, 257, 513, 257, 255, 256, 512, 256},
        {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 255, 256, 512, 256},
        {0, 0, 0, 0, 0, 0, 0, 0},
    };
    auto u16 = [](int v) {
        return Bytes{static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.targets);
        arraysim::ProfileOptions o;
        o.page33Fields = {{1918, u16(r.targets)},
                          {1920, u16(r.initiators)},
                          {1914, u16(r.chapUsers)},
                          {1916, u16(r.logins)}};
        start("QV700", "", o);
        std::unique_ptr<Unit> unit = checkedUnit();
        EXPECT_EQ(getiSCSITargetMaxCount(unit.get()), r.wantTargets);
        EXPECT_EQ(getInitiatorMaxCount(unit.get()), r.wantInitiators);
        EXPECT_EQ(getCHAPUserMaxCount(unit.get()), r.wantChapUsers);
        EXPECT_EQ(getLoginInitiatorMaxCount(unit.get()), r.wantLogins);
    }
}

// A maximum that reads negative as a signed number is above every cap.
TEST(ISCSISlotCountUnitTest, NegativeMaximaGiveTheCaps) {
    Unit unit;
    makeModel(unit, QV_TYPE_QV700, 0, "0712/A01");
    UnitTestPeer::setISCSIMaxima(unit, -1, INT_MIN, -2, -1);
    EXPECT_EQ(getiSCSITargetMaxCount(&unit), 255);
    EXPECT_EQ(getInitiatorMaxCount(&unit), 256);
    EXPECT_EQ(getCHAPUserMaxCount(&unit), 512);
    EXPECT_EQ(getLoginInitiatorMaxCount(&unit), 256);
    EXPECT_EQ(getiSCSITargetMaxCount(nullptr), 0);
}

}  // namespace
