// The iSCSI converters as other subsystems use them (the all-information read
// and the configuration-file import): their factories, the modes a call path
// never reaches, and the bulk create of a port's targets, run through the
// unit's page drivers against the simulated array.
#include <cstring>
#include <memory>
#include <string>

#include "core/foundation/ThreadLock.h"
#include "features/host/QViSCSIPortInformationConverter.h"
#include "features/host/QViSCSITargetConverter.h"
#include "features/host/iSNSPingConverters.h"
#include "setup/MicroCheck.h"
#include "tests/host/iSCSIArray.h"

namespace {

using namespace iscsitest;
using iscsitest::Bytes;  // not the library's ::Bytes

Bytes targetPage() {
    return vendorBody(0x90, kTargetPageSize,
                      {{40, hex("01")}, {136, ascii("default")}, {1448, hex("01")}});
}

class ISCSIConverterTest : public ISCSIArrayTest {
  protected:
    // A dual QV700 with iSCSI ports (0,0) and (1,1), and a unit on it.
    void startUnit() {
        start(qv700("QV700", {{{3, 1, -1, -1}, {1, 3, -1, -1}}}));
        putTargets(0, 0, targetPage());
        unit_ = arrayUnit();
        ASSERT_NE(unit_, nullptr);
        ASSERT_EQ(QV_Initialize(unit_.get(), -1), 0);
        clear();
    }
    std::unique_ptr<Unit> unit_;
};

TEST_F(ISCSIConverterTest, FactoriesServeQV700Only) {
    writeLanConf("RetryCount=0\n");
    ASSERT_TRUE(startArray("QV600", false));
    std::unique_ptr<Unit> unit = arrayUnit();
    ASSERT_NE(unit, nullptr);
    QViSCSIPortInformation ports;
    QViSNSInformation isns;
    QViSCSIPing ping;
    EXPECT_THROW(delete QViSCSIPortInformationConverter::create(unit.get(), &ports),
                 MemoryAllocationError);
    EXPECT_THROW(delete QViSNSInformationConverter::create(unit.get(), &isns),
                 MemoryAllocationError);
    EXPECT_THROW(delete QViSCSIPingConverter::create(unit.get(), &ping), MemoryAllocationError);
    EXPECT_THROW(delete QViSCSITargetConverter::createTgInit(unit.get(), 0, 0),
                 MemoryAllocationError);
    EXPECT_THROW(delete QViSCSITargetConverter::createTgInit(nullptr, 0, 0), MemoryAllocationError);
}

TEST_F(ISCSIConverterTest, PagesAndQualifiersOfEachConverter) {
    startUnit();
    QViSCSIPortInformation ports;
    QViSNSInformation isns;
    QViSCSIPing ping;
    std::unique_ptr<StructConverter> convs[] = {
        std::unique_ptr<StructConverter>(
            QViSCSIPortInformationConverter::create(unit_.get(), &ports)),
        std::unique_ptr<StructConverter>(QViSNSInformationConverter::create(unit_.get(), &isns)),
        std::unique_ptr<StructConverter>(QViSCSIPingConverter::create(unit_.get(), &ping)),
        std::unique_ptr<StructConverter>(
            QViSCSITargetConverter::createTgSecurity(unit_.get(), 1, 3, 1)),
    };
    const int subpages[] = {0x8D, 0x91, 0x92, 0x90};
    const int proper1[] = {0, 0, 0, 0x13};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(subpages[k]);
        StructConverter &c = *convs[k];
        EXPECT_EQ(c.getPGCount(), 1);
        EXPECT_EQ(c.getPageCode(0), 0x3E);
        EXPECT_EQ(c.getExtBit(0), 1);
        EXPECT_EQ(c.getExtCode(0), subpages[k]);
        EXPECT_EQ(c.getLUN(0), 0);
        for (unsigned int mode : {1u, 2u, 3u}) {
            EXPECT_EQ(c.getProper_1(0, mode), proper1[k]);
            EXPECT_EQ(c.getProper_2(0, mode), 0);
        }
        EXPECT_EQ(c.getQVType(), 4) << "bound to the unit";
    }
}

TEST_F(ISCSIConverterTest, ModesOutsideTheirDirectionAre0xFFFE) {
    startUnit();
    auto all = std::make_unique<QViSCSITargetInformationAll>();
    std::unique_ptr<QViSCSITargetConverter> getAll(
        QViSCSITargetConverter::createTgGetAll(unit_.get(), 0, 0, all.get()));
    std::unique_ptr<QViSCSITargetConverter> init(
        QViSCSITargetConverter::createTgInit(unit_.get(), 0, 0));
    EXPECT_EQ(getAll->getMode(), QViSCSITargetConverter::kGetAll);
    EXPECT_EQ(unit_->modeSelect(getAll.get(), -1), QV_ERR_INTERNAL);
    EXPECT_TRUE(logged("QViSCSITargetConverterQV700::structToParam : mode = 0"));
    EXPECT_EQ(unit_->modeSense(init.get(), -1), QV_ERR_INTERNAL);
    EXPECT_TRUE(logged("QViSCSITargetConverterQV700::paramToStruct : mode = 4"));
    EXPECT_TRUE(writes().empty());

    // A controller or port the record has no entry for is refused, not
    // written beside it.
    std::unique_ptr<QViSCSITargetConverter> outside(
        QViSCSITargetConverter::createTgGetAll(unit_.get(), 0, 4, all.get()));
    putTargets(0, 4, targetPage());
    EXPECT_EQ(unit_->modeSense(outside.get(), -1), QV_ERR_INTERNAL);
}

TEST_F(ISCSIConverterTest, BulkCreateOfAPort) {
    startUnit();
    auto rec = std::make_unique<QViSCSITargetPortInfo>();
    std::memset(rec.get(), 0, sizeof *rec);
    auto define = [&](int t, const char *name) {
        QViSCSITargetInfo &e = rec->target[t];
        e.target_valid = 7;  // any non-zero value defines
        std::strcpy(e.target_name, name);
        std::strcpy(e.iscsi_name, "iqn.bulk");
        e.authmethod = 2;
    };
    // Target 2 is defined on the page: refused, nothing written.
    define(0, " zero ");
    define(2, "two");
    std::unique_ptr<QViSCSITargetConverter> conv(
        QViSCSITargetConverter::createTgCreatePort(unit_.get(), 0, 0, rec.get()));
    EXPECT_EQ(unit_->modeSelect(conv.get(), -1), 4214);
    EXPECT_TRUE(
        logged("The specified iSCSI Target is already defined, CTL = 0, Port = 0, "
               "Target = 2"));
    EXPECT_TRUE(writes().empty());

    // Target 0 may be redefined; the caller's record is trimmed in place.
    rec->target[2].target_valid = 0;
    define(5, "five  ");
    ASSERT_EQ(unit_->modeSelect(conv.get(), -1), 0);
    EXPECT_STREQ(rec->target[0].target_name, "zero");
    EXPECT_STREQ(rec->target[5].target_name, "five");
    const Bytes page = storedTargets(0, 0);
    EXPECT_EQ(hexAt(page, 40, 1), "03");
    EXPECT_EQ(hexAt(page, 136, 8), "7A 65 72 6F 00 00 00 00");
    EXPECT_EQ(hexAt(page, 1448, 1), "01") << "target 2 untouched";
    EXPECT_EQ(hexAt(page, 40 + 704 * 5, 1), "03");
    EXPECT_EQ(hexAt(page, 40 + 704 * 5 + 96, 5), "66 69 76 65 00");

    // A target without an alias, as the array reports one: taken by the
    // port's bulk create (a list read back), refused by a single create.
    rec->target[5].target_valid = 0;  // defined now
    define(6, "");
    ASSERT_EQ(unit_->modeSelect(conv.get(), -1), 0);
    EXPECT_EQ(hexAt(storedTargets(0, 0), 40 + 704 * 6, 1), "03");
    EXPECT_EQ(hexAt(storedTargets(0, 0), 40 + 704 * 6 + 96, 2), "00 00");
    std::unique_ptr<QViSCSITargetConverter> single(
        QViSCSITargetConverter::createTgCreate(unit_.get(), 0, 0, 7, &rec->target[6]));
    EXPECT_EQ(unit_->modeSelect(single.get(), -1), 4217);
    EXPECT_TRUE(logged("Invalid Parameter : target_name size = 0"));
}

}  // namespace
