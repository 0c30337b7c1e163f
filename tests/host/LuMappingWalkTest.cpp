// The converters as the configuration-file importer drives them: ports of a
// kind held back (restraintFibrePort, restraintiSCSIPort, the two flags of
// setLuMappingListInformation) and ports that are not mounted.
#include <cstring>
#include <memory>

#include "features/host/LuMapping.h"
#include "features/common/UnitConditionConverter.h"
#include "setup/MicroCheck.h"
#include "tests/host/MappingFixture.h"

namespace maptest {
namespace {

class LuMappingWalkTest : public MappingTest {
  protected:
    // A unit of the array, checked as an API call checks it, and its
    // unit-condition record.
    void openUnit() {
        unit_ = arrayUnit();
        ASSERT_NE(unit_, nullptr);
        ASSERT_EQ(luInitialize(unit_.get()), 0);
        std::memset(&condition_, 0, sizeof condition_);
        ASSERT_EQ(getUnitCondition(unit_.get(), &condition_), 0);
        clear();
    }

    std::unique_ptr<Unit> unit_;
    UnitCondition condition_;
};

// 3E/80 on a QV700: port 0 fibre channel, port 1 iSCSI. A held-back kind
// keeps its port's table as the array reported it.
TEST_F(LuMappingWalkTest, HeldBackPortsKeepTheirTables) {
    arraysim::ProfileOptions o = withoutExtendedLogin();
    o.portKind[0][1] = 3;
    start("QV700", false, o);
    Bytes served = body3E(0x80, k3E80Size, {{14, hex("01")}});
    for (std::size_t k = 16; k < served.size(); k += 2)
        served[k + 1] = 0x03;
    openUnit();
    std::unique_ptr<LuMapping> info(new LuMapping);
    std::memset(info.get(), 0xFF, sizeof *info);
    info->mapping_mode = 1;
    info->ctrl_flag = 0;

    struct Case {
        const char *what;
        void (LuMappingListConverter::*holdBack)();
        int keptPort;
    };
    const Case cases[] = {
        {"iSCSI held back", &LuMappingListConverter::restraintiSCSIPort, 1},
        {"fibre channel held back", &LuMappingListConverter::restraintFibrePort, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        storePage(0x80, served);
        std::unique_ptr<LuMappingListConverter> conv(
            LuMappingListConverter::create(unit_.get(), info.get(), 2, &condition_));
        (conv.get()->*k.holdBack)();
        ASSERT_EQ(unit_->modeSelect(conv.get(), -1), 0);
        Bytes want = served;
        const int written = 1 - k.keptPort;
        fill(want, entry3E80(false, 0, written, 0, 0), 65536, 0xFF);
        const Bytes got = storedBody(0x80);
        EXPECT_TRUE(got == want) << diff(want, got);
    }
}

// setLuMappingListInformation with fibre-channel ports held back: the mode
// (3E/67), then per mounted port 3E/95; the fibre port's page gets only its
// control flag, the iSCSI port's its entries, the port that is not mounted
// is neither read nor written.
TEST_F(LuMappingWalkTest, PortWalkWritesMountedPortsOfTheAllowedKinds) {
    arraysim::ProfileOptions o;
    o.portsPerController = 3;
    o.portKind[0][1] = 3;
    o.page33Fields.push_back({1714, hex("00")});     // port 2 not mounted
    o.page33Fields.push_back({230, hex("00 02")});   // 2 host groups
    o.page33Fields.push_back({1918, hex("00 03")});  // 3 targets
    start("QV700", false, o);
    storeVendor(0x67, {0, 0, 0, 0, 0, 0}, body3E(0x67, k3E67Size, {{16, hex("01")}}));
    Bytes fibre = body3E(0x95, k3E95Size, {});
    Bytes iscsi = body3E(0x95, k3E95Size, {});
    for (std::size_t k = 16; k < k3E95Size; k += 2) {
        fibre[k + 1] = 0x04;
        iscsi[k + 1] = 0x05;
    }
    storeVendor(0x95, {1, 0x00, 0, 0, 0, 0}, fibre);
    storeVendor(0x95, {1, 0x01, 0, 0, 0, 0}, iscsi);
    openUnit();

    std::unique_ptr<LuMapping> info(new LuMapping);
    std::memset(info.get(), 0xFF, sizeof *info);
    info->mapping_mode = 0;  // every entry written as none, the mode set to 0
    info->ctrl_flag = 1;
    ASSERT_EQ(setLuMappingListInformation(unit_.get(), info.get(), false, true), 0);

    EXPECT_EQ(vendorBody(0x67, {0, 0, 0, 0, 0, 0})[16], 0x00);
    Bytes want = fibre;
    want[15] = 0x01;
    Bytes got = vendorBody(0x95, {0, 0x00, 0, 0, 0, 0});
    EXPECT_TRUE(got == want) << diff(want, got);
    want = iscsi;
    want[15] = 0x01;
    fill(want, 16, 3 * 512, 0xFF);
    got = vendorBody(0x95, {0, 0x01, 0, 0, 0, 0});
    EXPECT_TRUE(got == want) << diff(want, got);
    EXPECT_EQ(pageCommands(0x95, false).size(), 2u);
    EXPECT_EQ(pageCommands(0x95, true).size(), 2u);
    EXPECT_EQ(sim_->violations(0), std::vector<std::string>());
}

}  // namespace
}  // namespace maptest
