// Feature revision gates: every gate at its bitmap bit (QV700) or boundary revision
// (RE500, QV600), and refused on models that lack the feature.
#include <gtest/gtest.h>

#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "tests/support/TestHome.h"
#include "tests/unit/UnitTestPeer.h"

namespace {

using GateFn = int (*)(Unit *, bool);

// One row per gate: the function under test with its RE500 and QV600 revision boundaries and its
// QV700 bitmap position.
struct Expect {
    const char *name;
    GateFn gate;
    // RE500 and QV600: lowest revision that passes and the revision just below it;
    // null: the model does not offer the feature.
    const char *re500At, *re500Below;
    // Together with the RE500 pair, the At revision must pass and the Below revision must give
    // 257.
    const char *qv600At, *qv600Below;
    int byte;  // QV700 bitmap byte; -1 when QV700 does not offer the feature
    // The gate's mask within that byte; it is 0 in rows where byte is -1.
    unsigned char bit;
};

// Fills both the name and gate fields from one token, so the printed name always matches the
// function under test.
#define G(name) #name, revCheck_##name
// Rows may share a bit: OnlineIPChange, MainteLAN_plus and QVUserLANChange all use byte 2, bit
// 0x04, which is why SharedOnlineIPChangeBit checks them together.
const Expect kGates[] = {
    {G(NasParts), nullptr, nullptr, nullptr, nullptr, 0, 0x10},
    {G(TimeZone), nullptr, nullptr, nullptr, nullptr, 0, 0x20},
    {G(MainteLAN), nullptr, nullptr, nullptr, nullptr, 0, 0x40},
    {G(NNCManageLAN), nullptr, nullptr, nullptr, nullptr, 0, 0x80},
    {G(NASLANInfo), nullptr, nullptr, nullptr, nullptr, 1, 0x01},
    {G(NNCBiosUpdate), nullptr, nullptr, nullptr, nullptr, 1, 0x02},
    {G(DriveDetach), nullptr, nullptr, nullptr, nullptr, 1, 0x08},
    {G(CacheTrace), nullptr, nullptr, nullptr, nullptr, 1, 0x40},
    {G(MultiStream_lu), nullptr, nullptr, nullptr, nullptr, 1, 0x80},
    {G(ChangePlacePartition), nullptr, nullptr, nullptr, nullptr, 2, 0x01},
    {G(iSCSI), nullptr, nullptr, nullptr, nullptr, 2, 0x02},
    {G(OnlineIPChange), nullptr, nullptr, nullptr, nullptr, 2, 0x04},
    {G(MainteLAN_plus), nullptr, nullptr, nullptr, nullptr, 2, 0x04},
    {G(SystemUpgrade), nullptr, nullptr, nullptr, nullptr, 2, 0x08},
    {G(KRS), nullptr, nullptr, nullptr, nullptr, 2, 0x10},
    {G(OnlineSNMPSet), nullptr, nullptr, nullptr, nullptr, 2, 0x20},
    {G(LANPortNumberChange), nullptr, nullptr, "065B/H", "065B/G", 2, 0x80},
    {G(QVUserLANChange), nullptr, nullptr, "065B/C", "065B/B", 2, 0x04},
    {G(CachePartitionCTLChange), nullptr, nullptr, nullptr, nullptr, 3, 0x01},
    {G(NASSystemLUMapping), nullptr, nullptr, nullptr, nullptr, 3, 0x02},
    {G(MaintePortIPAutoChange), nullptr, nullptr, nullptr, nullptr, 3, 0x08},
    {G(CachePartitionSeg), nullptr, nullptr, nullptr, nullptr, 3, 0x10},
    {G(StripeSize), nullptr, nullptr, nullptr, nullptr, 3, 0x20},
    {G(iSCSILoginExpand), nullptr, nullptr, nullptr, nullptr, 3, 0x40},
    {G(MaintePortIPAutoChange_Mode), nullptr, nullptr, nullptr, nullptr, 4, 0x02},
    {G(DisableCopyBackRestriction), nullptr, nullptr, nullptr, nullptr, 4, 0x04},
    {G(VNpairExpand), nullptr, nullptr, nullptr, nullptr, 4, 0x08},
    {G(SSpairExpand), nullptr, nullptr, nullptr, nullptr, 4, 0x10},
    {G(OnlineIPChange_trans), nullptr, nullptr, nullptr, nullptr, 4, 0x20},
    {G(TCPPortInfo), nullptr, nullptr, nullptr, nullptr, 4, 0x80},
    {G(BackendAutodiagThreshold), "055M", "055L", "065C/A", "065B/Z", 5, 0x01},
    {G(LastLANSetMode), nullptr, nullptr, nullptr, nullptr, 5, 0x02},
    {G(AuditLog), nullptr, nullptr, nullptr, nullptr, 5, 0x08},
    {G(AccountManagement), nullptr, nullptr, nullptr, nullptr, 5, 0x10},
    {G(LUMigration), nullptr, nullptr, nullptr, nullptr, 5, 0x20},
    {G(Z2IDE), nullptr, nullptr, nullptr, nullptr, 5, 0x40},
    {G(SpinDownUp), nullptr, nullptr, nullptr, nullptr, 5, 0x80},
    {G(QV600_ZEPTSupportPhase1), nullptr, nullptr, "065B/F", "065B/E", -1, 0},
    {G(QV600_ZEPTSupportPhase2), nullptr, nullptr, "065B/M", "065B/L", -1, 0},
};
#undef G

class RevisionGatesTest : public testsupport::HomeTest {};

// Models 0 and 1 get 279 from every gate even when every bitmap bit is set, so their refusal does
// not depend on the bitmap.
TEST_F(RevisionGatesTest, OlderModelsAreRefused) {
    for (int model : {0, 1}) {
        Unit u;
        makeModel(u, model, 0, model == 0 ? "0399" : "0499");
        UnitTestPeer::fillFuncRevision(u, 0xFF);
        for (const Expect &e : kGates) {
            EXPECT_EQ(e.gate(&u, false), 279) << e.name << " model " << model;
        }
    }
}

TEST_F(RevisionGatesTest, QV700TestsItsBitmapBit) {
    for (const Expect &e : kGates) {
        SCOPED_TRACE(e.name);
        Unit u;
        makeModel(u, 4, 0, "0712/A01");
        // A gate QV700 does not offer gives 279 even with the whole bitmap set, unlike 257 for an
        // offered feature whose bit is clear.
        if (e.byte < 0) {
            UnitTestPeer::fillFuncRevision(u, 0xFF);
            EXPECT_EQ(e.gate(&u, false), 279);
            continue;
        }
        EXPECT_EQ(e.gate(&u, false), 257);  // empty bitmap
        UnitTestPeer::fillFuncRevision(u, 0xFF);
        // Sets every bit of the byte except the gate's own; for TimeZone (0x20) the byte becomes
        // 0xDF. A 257 here shows that the gate reads only its own bit.
        UnitTestPeer::setFuncRevision(u, e.byte, static_cast<unsigned char>(~e.bit));
        EXPECT_EQ(e.gate(&u, true), 257);  // every other bit set
        UnitTestPeer::fillFuncRevision(u, 0);
        UnitTestPeer::setFuncRevision(u, e.byte, e.bit);
        EXPECT_EQ(e.gate(&u, true), 0);  // only its bit
    }
}

// RE500 is model 2 and QV600 is model 3. Starting at the generation's top revision, each gate must
// pass; it must still pass at its At revision and give 257 at its Below revision. For
// BackendAutodiagThreshold on QV600, "065C/A" gives 0 and "065B/Z" gives 257.
TEST_F(RevisionGatesTest, QV600AndRE500CompareWithTheirMinimum) {
    struct Model {
        int type;
        const char *top;  // highest revision of the generation
    } models[] = {{2, "059Z/Z"}, {3, "069Z/Z"}};
    for (const Model &m : models) {
        for (const Expect &e : kGates) {
            SCOPED_TRACE(testing::Message() << e.name << " model " << m.type);
            const char *at = m.type == 2 ? e.re500At : e.qv600At;
            const char *below = m.type == 2 ? e.re500Below : e.qv600Below;
            Unit u;
            makeModel(u, m.type, 0, m.top);
            UnitTestPeer::fillFuncRevision(u, 0xFF);  // the bitmap is not looked at
            // A null boundary means the model lacks the feature, and that gives 279 even though
            // every bitmap bit is set.
            if (at == nullptr) {
                EXPECT_EQ(e.gate(&u, true), 279);
                continue;
            }
            EXPECT_EQ(e.gate(&u, false), 0);
            u.setMicro(at);
            EXPECT_EQ(e.gate(&u, true), 0);
            u.setMicro(below);
            EXPECT_EQ(e.gate(&u, true), 257);
            EXPECT_EQ(e.gate(&u, false), 257);
        }
    }
}

// Setting the one shared bit turns on all three gates that use it. iSCSI, which uses bit 0x02 of
// the same byte, stays 257, and a QV600-only gate gives 279 on a QV700.
TEST_F(RevisionGatesTest, SharedOnlineIPChangeBit) {
    Unit u;
    makeModel(u, 4, 1, "0712/A01");
    UnitTestPeer::setFuncRevision(u, 2, 0x04);
    EXPECT_EQ(revCheck_OnlineIPChange(&u, true), 0);
    EXPECT_EQ(revCheck_MainteLAN_plus(&u, true), 0);
    EXPECT_EQ(revCheck_QVUserLANChange(&u, true), 0);
    EXPECT_EQ(revCheck_iSCSI(&u, true), 257);
    EXPECT_EQ(revCheck_QV600_ZEPTSupportPhase1(&u, true), 279);
}

// 065B/C is exactly QVUserLANChange's minimum, but it is below ZEPT Phase 1 (065B/F) and
// LANPortNumberChange (065B/H).
TEST_F(RevisionGatesTest, QV600At065BC) {
    Unit u;
    makeModel(u, 3, 1, "065B/C");
    EXPECT_EQ(revCheck_QVUserLANChange(&u, false), 0);
    EXPECT_EQ(revCheck_QV600_ZEPTSupportPhase1(&u, false), 257);
    EXPECT_EQ(revCheck_LANPortNumberChange(&u, false), 257);
}

// Controller 0 runs 065B/A and controller 1 runs 065B/M. The gate gives 257 until controller 1
// becomes current, then it passes, so only the current controller's revision is compared.
TEST_F(RevisionGatesTest, RevisionOfTheCurrentControllerDecides) {
    Unit u;
    makeModel(u, 3, 0, "065B/A");
    UnitTestPeer::setMicroOf(u, 1, "065B/M");
    EXPECT_EQ(revCheck_QV600_ZEPTSupportPhase2(&u, false), 257);
    ASSERT_EQ(u.setCurrentController(1), 0);
    EXPECT_EQ(revCheck_QV600_ZEPTSupportPhase2(&u, false), 0);
}

// "153M" meets the "055M" minimum because only characters 1 and 3 are compared; "055L/Z" is
// refused because L comes before M at character 3.
TEST_F(RevisionGatesTest, RE500MasksCharactersZeroAndTwo) {
    Unit u;
    makeModel(u, 2, 0, "153M");  // characters 0 and 2 do not count against "x5xM"
    EXPECT_EQ(revCheck_BackendAutodiagThreshold(&u, false), 0);
    u.setMicro("055L/Z");
    EXPECT_EQ(revCheck_BackendAutodiagThreshold(&u, false), 257);
}

// Byte 127 holds 0x81. A mask passes when it shares any bit with the byte, so 0x03 passes through
// bit 0x01, while 0x02 gives 257. A byte index past the bitmap, 0xFFFFFFFF included, gives 257,
// and the default check gives 279 either way.
TEST_F(RevisionGatesTest, SharedTests) {
    Unit u;
    makeModel(u, 4, 0, "0712/A01");
    UnitTestPeer::setFuncRevision(u, 127, 0x81);
    EXPECT_EQ(checkFuncRevision(&u, 127, 0x01, true), 0);
    EXPECT_EQ(checkFuncRevision(&u, 127, 0x03, true), 0);  // any of the bits
    EXPECT_EQ(checkFuncRevision(&u, 127, 0x02, true), 257);
    EXPECT_EQ(checkFuncRevision(&u, 128, 0xFF, true), 257);  // outside the bitmap
    EXPECT_EQ(checkFuncRevision(&u, 0xFFFFFFFFu, 0xFF, false), 257);
    EXPECT_EQ(checkFuncRevision_Default(&u, true), 279);
    EXPECT_EQ(checkFuncRevision_Default(&u, false), 279);
}

// A null unit gives 258 from both a named gate and the shared check.
TEST_F(RevisionGatesTest, NullUnitIsRefused) {
    EXPECT_EQ(revCheck_iSCSI(nullptr, true), 258);
    EXPECT_EQ(checkFuncRevision(nullptr, 0, 1, true), 258);
}

}  // namespace
