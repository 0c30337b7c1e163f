// Unit fields, controller selection, revisions, predicates, limits, port kinds, sessions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/unit/Unit.h"
#include "tests/support/TestHome.h"
#include "tests/unit/UnitTestPeer.h"

namespace {

// Gives each test a HomeTest environment; the Unit objects are built inside each test.
class UnitTest : public testsupport::HomeTest {};

// A fresh Unit is a dual-controller model 1 on LAN. Both controllers are valid and current is 0,
// both revisions are "0400", the function bitmap is all zero, there is no session block, and the
// connected port starts equal to the default port.
TEST_F(UnitTest, NewUnitHasTheInitialValues) {
    Unit u;
    EXPECT_EQ(u.getConnectType(), 17);
    EXPECT_EQ(u.getInitID(), 17);
    EXPECT_STREQ(u.getConnectTypeString(), "LAN");
    EXPECT_GT(u.getPort(), 0);
    EXPECT_EQ(u.getConnectedPort(), u.getPort());
    EXPECT_STREQ(u.getName(), "");
    EXPECT_STREQ(u.getGroupName(), "");
    EXPECT_EQ(u.getQVType(), 1);
    EXPECT_EQ(u.getConfigure(), 1);
    EXPECT_EQ(u.getMaxCTL(), 2);
    EXPECT_EQ(u.getAlert(), 0);
    EXPECT_EQ(u.getCurrentController(), 0);
    EXPECT_EQ(u.isValidController(0), 1);
    EXPECT_EQ(u.isValidController(1), 1);
    EXPECT_EQ(u.getSVPUtil(), nullptr);
    EXPECT_EQ(u.getLanConf(), nullptr);
    EXPECT_EQ(u.getSendQVSession(), nullptr);
    EXPECT_EQ(u.getSkipAccountAuth(), 0);
    EXPECT_STREQ(u.getMicro(0), "0400");
    EXPECT_STREQ(u.getMicro(1), "0400");
    EXPECT_STREQ(u.getNextMicro(0), "");
    EXPECT_EQ(u.getDeviceType(), 0);
    EXPECT_EQ(u.getModeSel_SPFlag(), 1);
    EXPECT_EQ(u.getMaxRebootTime(), 900);
    EXPECT_EQ(u.getMaxReplaceTime(), 900);
    EXPECT_EQ(u.getMaxAccountResourceCount(), 9);
    EXPECT_EQ(u.getMaxAccountCount(), 0);
    EXPECT_EQ(u.getMaxHGCount(), 0);
    EXPECT_EQ(u.getNNCType(0), 255);
    EXPECT_STREQ(u.getSerial(), "");
    for (int i = 0; i < Unit::kFuncRevisionLen; ++i)
        EXPECT_EQ(u.getFunctionRevision()[i], 0);
}

// Types 18 and 0 both get the fallback text, spelled exactly as the unit returns it.
TEST_F(UnitTest, ConnectTypeTexts) {
    const struct {
        int type;
        const char *text;
    } rows[] = {
        {16, "RS"}, {17, "LAN"}, {112, "SCSI"}, {18, "UNKNOWON-TYPE"}, {0, "UNKNOWON-TYPE"}};
    for (const auto &r : rows) {
        Unit u;
        UnitTestPeer::setConnectType(u, r.type);
        EXPECT_EQ(u.getConnectType(), r.type);
        EXPECT_STREQ(u.getConnectTypeString(), r.text) << r.type;
    }
}

// An empty or null host name clears the controller's valid flag, and a non-empty one sets it.
// Names longer than 80 characters are cut to 80, the width of a host field. Indexes outside 0 and
// 1 are ignored and read back as "".
TEST_F(UnitTest, HostNamesSetTheValidFlags) {
    Unit u;
    u.setHostName(0, "");
    EXPECT_EQ(u.isValidController(0), 0);
    u.setHostName(0, "ctl0.example");
    EXPECT_EQ(u.isValidController(0), 1);
    EXPECT_STREQ(u.getHostName(0), "ctl0.example");
    std::string longHost(100, 'h');
    u.setHostName(1, longHost.c_str());
    EXPECT_EQ(std::string(u.getHostName(1)), std::string(80, 'h'));
    u.setHostName(1, nullptr);
    EXPECT_EQ(u.isValidController(1), 0);
    u.setHostName(2, "x");  // no such controller: nothing happens
    EXPECT_STREQ(u.getHostName(2), "");
    EXPECT_STREQ(u.getHostName(-1), "");
}

// Only indexes 0 to getMaxCTL() − 1 are accepted; any other gives 259. Single configuration lowers
// getMaxCTL() to 1, so index 1 is then refused, and a refused call leaves the current controller
// as it was.
TEST_F(UnitTest, ControllerSelection) {
    Unit u;
    EXPECT_EQ(u.setCurrentController(2), 259);
    EXPECT_EQ(u.setCurrentController(-1), 259);
    EXPECT_EQ(u.setCurrentController(1), 0);
    EXPECT_EQ(u.getCurrentController(), 1);

    UnitTestPeer::setConfigure(u, 0);
    ASSERT_EQ(u.setCurrentController(0), 0);
    EXPECT_EQ(u.getMaxCTL(), 1);
    EXPECT_EQ(u.setCurrentController(1), 259);
    EXPECT_EQ(u.getCurrentController(), 0);  // left as it was

    u.setValidController(1, 0);
    EXPECT_EQ(u.isValidController(1), 0);
    u.setValidController(5, 0);  // ignored
    EXPECT_EQ(u.isValidController(5), 0);
    EXPECT_EQ(u.isValidController(0), 1);
}

// setMicro writes every controller whose revision is not frozen. After enableMicroFlag(0), only
// controller 1 follows, keeping at most 8 characters: "0712/A01XYZ" becomes "0712/A01". An index
// of -1 or one past the controllers reads the current controller's revision.
TEST_F(UnitTest, FrozenRevisionIsLeftAlone) {
    Unit u;
    EXPECT_FALSE(u.isMicroRevisionEnable(0));
    u.setMicro("0651/M");
    EXPECT_STREQ(u.getMicro(0), "0651/M");
    EXPECT_STREQ(u.getMicro(1), "0651/M");
    EXPECT_EQ(u.enableMicroFlag(0), 0);
    EXPECT_TRUE(u.isMicroRevisionEnable(0));
    EXPECT_FALSE(u.isMicroRevisionEnable(1));
    u.setMicro("0712/A01XYZ");  // at most 8 characters are kept
    EXPECT_STREQ(u.getMicro(0), "0651/M");
    EXPECT_STREQ(u.getMicro(1), "0712/A01");
    EXPECT_STREQ(u.getMicro(-1), "0651/M");  // the current controller
    EXPECT_STREQ(u.getMicro(7), "0651/M");
    EXPECT_FALSE(u.isMicroRevisionEnable(2));
}

struct PredicateRow {
    int model, device, sub;
    bool qv600h, qv600at, t481, qv700h, qv700s, qv700xs;
};

// Each variant predicate needs its model. On model 3, sub type 1 gives T481 with device 0 and
// QV600H with device 1, and device 4 gives QV600AT. On model 4, devices 1, 2 and 4 give QV700 H, S
// and XS, and sub type 1 there sets none.
TEST_F(UnitTest, ModelPredicatesPerGenerationAndVariant) {
    const PredicateRow rows[] = {
        {0, 0, 0, false, false, false, false, false, false},
        {1, 1, 0, false, false, false, false, false, false},
        {2, 1, 0, false, false, false, false, false, false},
        {3, 0, 0, false, false, false, false, false, false},
        {3, 0, 1, false, false, true, false, false, false},
        {3, 1, 1, true, false, false, false, false, false},
        {3, 2, 0, false, false, false, false, false, false},
        {3, 4, 0, false, true, false, false, false, false},
        {4, 0, 0, false, false, false, false, false, false},
        {4, 1, 0, false, false, false, true, false, false},
        {4, 2, 0, false, false, false, false, true, false},
        {4, 4, 0, false, false, false, false, false, true},
        {4, 0, 1, false, false, false, false, false, false},
    };
    for (const PredicateRow &r : rows) {
        Unit u;
        u.setQVType(r.model);
        u.setDeviceType(r.device);
        UnitTestPeer::setSubDeviceType(u, r.sub);
        SCOPED_TRACE(testing::Message()
                     << "model " << r.model << " device " << r.device << " sub " << r.sub);
        EXPECT_EQ(u.isQV600H(), r.qv600h);
        EXPECT_EQ(u.isQV600AT(), r.qv600at);
        EXPECT_EQ(u.isQV600_T481(), r.t481);
        EXPECT_EQ(u.isQV700H(), r.qv700h);
        EXPECT_EQ(u.isQV700S(), r.qv700s);
        EXPECT_EQ(u.isQV700XS(), r.qv700xs);
    }
}

// Fibre mode holds for "0450", "4550", "0651/M" and "0712/A01" but not "0641/M". 128-LU mode holds
// for "3500" and SNMP mode for "4500" and "4550", and an empty revision has none of the three. The
// static form accepts "3", refuses "0350" and gives false for null.
TEST_F(UnitTest, RevisionModes) {
    struct Row {
        const char *micro;
        bool fibre, lu128, snmp;
    } rows[] = {
        {"0400", false, false, false},  {"0450", true, false, false},
        {"3500", false, true, false},   {"4500", false, false, true},
        {"4550", true, false, true},    {"0712/A01", true, false, false},
        {"0651/M", true, false, false}, {"0641/M", false, false, false},
        {"", false, false, false},
    };
    for (const Row &r : rows) {
        Unit u;
        u.setMicro(r.micro);
        EXPECT_EQ(u.isFibreMode(), r.fibre) << r.micro;
        EXPECT_EQ(u.is128LUMode(), r.lu128) << r.micro;
        EXPECT_EQ(u.isSNMPMode(), r.snmp) << r.micro;
    }
    EXPECT_TRUE(Unit::is128LUMode("3"));
    EXPECT_FALSE(Unit::is128LUMode("0350"));
    EXPECT_FALSE(Unit::is128LUMode(nullptr));
}

// updateVersion sets the RAID-group and LU maxima from the model. A model outside 0 to 4 (5 or -1)
// is reset to model 1 and gets model 1's 6 and 64.
TEST_F(UnitTest, UpdateVersionSetsMaximaByModel) {
    struct Row {
        int model, rg, lu, modelAfter;
    } rows[] = {
        {0, 4, 16, 0},    {1, 6, 64, 1}, {2, 20, 64, 2}, {3, 45, 512, 3},
        {4, 45, 2048, 4}, {5, 6, 64, 1}, {-1, 6, 64, 1},
    };
    for (const Row &r : rows) {
        Unit u;
        u.setQVType(r.model);
        u.updateVersion();
        EXPECT_EQ(u.getMaxRG(), r.rg) << r.model;
        EXPECT_EQ(u.getMaxLU(), r.lu) << r.model;
        EXPECT_EQ(u.getQVType(), r.modelAfter) << r.model;
    }
}

struct LimitRow {
    int model, device;
    const char *micro;
    int maxPort, maxUnit, maxDriveUnit, reboot, replace;
};

// The drive unit count (5) and ports per controller (2) are set before reading. Models 0 to 2
// reboot in 120 and replace in 60, models 3 and 4 use 330 and 210, and the 900 maxima stay
// unchanged. Only the model 4 H variant reports one more unit (6) than drive units (5).
TEST_F(UnitTest, LimitsTablePerModelAndVariant) {
    const LimitRow rows[] = {
        {0, 0, "0350", 1, 0, 0, 120, 60},      {0, 1, "0350", 1, 0, 0, 120, 60},
        {1, 0, "0400", 4, 0, 0, 120, 60},      {1, 0, "0450", 2, 0, 0, 120, 60},  // fibre mode
        {1, 3, "0400", 2, 0, 0, 120, 60},      {2, 0, "0500", 1, 0, 0, 120, 60},
        {2, 0, "0550", 2, 0, 0, 120, 60},  // fibre mode
        {2, 1, "0550", 1, 0, 0, 120, 60},  // fibre mode, device type 1
        {3, 0, "0651/M", 2, 15, 15, 330, 210}, {3, 1, "0651/M", 4, 31, 30, 330, 210},
        {3, 2, "0651/M", 1, 1, 1, 330, 210},   {3, 4, "0651/M", 2, 15, 14, 330, 210},
        {3, 3, "0651/M", 2, 0, 0, 330, 210},   {4, 0, "0712/A01", 2, 5, 5, 330, 210},
        {4, 1, "0712/A01", 2, 6, 5, 330, 210},  // one more unit on H
        {4, 2, "0712/A01", 2, 5, 5, 330, 210}, {4, 4, "0712/A01", 2, 5, 5, 330, 210},
    };
    for (const LimitRow &r : rows) {
        Unit u;
        makeModel(u, r.model, r.device, r.micro);
        UnitTestPeer::setDriveUnitCount(u, 5);  // what a QV700 page 33 gives
        UnitTestPeer::setPortsPerCtl(u, 2);
        SCOPED_TRACE(testing::Message()
                     << "model " << r.model << " device " << r.device << " " << r.micro);
        EXPECT_EQ(u.getMaxPort(), r.maxPort);
        EXPECT_EQ(u.getMaxUnitCount(), r.maxUnit);
        EXPECT_EQ(u.getMaxDriveUnitCount(), r.maxDriveUnit);
        EXPECT_EQ(u.getRebootTime(), r.reboot);
        EXPECT_EQ(u.getReplaceTime(), r.replace);
        EXPECT_EQ(u.getMaxRebootTime(), 900);
        EXPECT_EQ(u.getMaxReplaceTime(), 900);
    }
}

// Reboot times are kept per model and read by the current model. Indexes 5 and -1 are ignored,
// model 2 keeps its 120, and an unknown model 9 reads 0 for reboot time, replace time and port
// count.
TEST_F(UnitTest, RebootTimesAreReplacedPerModel) {
    Unit u;
    makeModel(u, 3, 0, "0651/M");
    u.setRebootTime(3, 400);
    u.setRebootTime(4, 500);
    u.setRebootTime(5, 1);  // no such model: ignored
    u.setRebootTime(-1, 1);
    u.setMaxRebootTime(1200);
    EXPECT_EQ(u.getRebootTime(), 400);
    EXPECT_EQ(u.getMaxRebootTime(), 1200);
    u.setQVType(4);
    EXPECT_EQ(u.getRebootTime(), 500);
    u.setQVType(2);
    EXPECT_EQ(u.getRebootTime(), 120);
    u.setQVType(9);
    EXPECT_EQ(u.getRebootTime(), 0);
    EXPECT_EQ(u.getReplaceTime(), 0);
    EXPECT_EQ(u.getMaxPort(), 0);
}

// The accepted ranges are drive unit 0 to 30, option board 0 to 1, port mount status port 0 to 3,
// port kind controller 0 to 1 and NNC 0 to 3. Indexes outside them give -1, while an out-of-range
// IP address reads "".
TEST_F(UnitTest, IndexedAccessorsRefuseOutsideTheirTables) {
    Unit u;
    EXPECT_EQ(u.getDriveUnitType(0), 0);
    EXPECT_EQ(u.getDriveUnitType(30), 0);
    EXPECT_EQ(u.getDriveUnitType(31), -1);
    EXPECT_EQ(u.getDriveUnitType(-1), -1);
    EXPECT_EQ(u.getDriveUnitTypeSub(31), -1);
    EXPECT_EQ(u.getOptionBoard(1), 0);
    EXPECT_EQ(u.getOptionBoard(2), -1);
    EXPECT_EQ(u.getPortMountStatus(1, 3), 0);
    EXPECT_EQ(u.getPortMountStatus(1, 4), -1);
    EXPECT_EQ(u.getPortKind(2, 0), -1);
    EXPECT_EQ(u.getPortKind(0, -1), -1);
    EXPECT_EQ(u.getNNCType(3), 255);
    EXPECT_EQ(u.getNNCType(4), -1);
    EXPECT_STREQ(u.getCTLIPAddress(0), "");
    EXPECT_STREQ(u.getCTLIPAddress(2), "");
}

// Port kinds: controller 0 ports fibre, iSCSI, NAS, none; controller 1 iSCSI,
// fibre, NAS, fibre.
void loadPorts(Unit &u) {
    // A port counts as mounted exactly when its kind is non-zero, so controller 0 port 3 is the
    // only unmounted port.
    const unsigned char kinds[2][4] = {{1, 3, 2, 0}, {3, 1, 2, 1}};
    for (int c = 0; c < 2; ++c)
        for (int p = 0; p < 4; ++p)
            UnitTestPeer::setPort(u, c, p, kinds[c][p] ? 1 : 0, kinds[c][p]);
}

// A port reads 1 when it is of the asked kind and 0 when it is another kind. Model 4 devices 0, 2
// and 4 take ports 0 and 1 only, and device 1 takes ports 0 to 3, where its NAS port 2 reads 0 for
// both kinds. Device 3, models 2 and 3, and bad controller or port numbers give -1.
TEST_F(UnitTest, FibreAndISCSIPortKindsPerVariant) {
    struct Row {
        int model, device, ctl, port, fibre, iscsi;
    } rows[] = {
        {4, 0, 0, 0, 1, 0},    {4, 0, 0, 1, 0, 1},   {4, 0, 1, 0, 0, 1},   {4, 0, 1, 1, 1, 0},
        {4, 0, 0, 2, -1, -1},  {4, 2, 1, 1, 1, 0},   {4, 4, 0, 1, 0, 1},   {4, 4, 0, 2, -1, -1},
        {4, 1, 0, 2, 0, 0},    {4, 1, 1, 3, 1, 0},   {4, 1, 0, 4, -1, -1}, {4, 1, 2, 0, -1, -1},
        {4, 1, -1, 0, -1, -1}, {4, 3, 0, 0, -1, -1}, {3, 1, 0, 0, -1, -1}, {2, 0, 0, 0, -1, -1},
    };
    for (const Row &r : rows) {
        Unit u;
        u.setQVType(r.model);
        u.setDeviceType(r.device);
        loadPorts(u);
        SCOPED_TRACE(testing::Message() << "model " << r.model << " device " << r.device << " ctl "
                                        << r.ctl << " port " << r.port);
        EXPECT_EQ(u.getFibrePortKind(r.ctl, r.port), r.fibre);
        EXPECT_EQ(u.getiSCSIPortKind(r.ctl, r.port), r.iscsi);
    }
}

// Device 1 accepts n from 0 to 3: n = 1 is controller 0 port 2, which is NAS, so it reads 1.
// Device 0 accepts only even n, such as n = 2, controller 1 port 0, which is iSCSI and reads 0.
TEST_F(UnitTest, NASPortKindsPerVariant) {
    // NAS port n is controller n/2, port (n mod 2)*2.
    struct Row {
        int model, device, n, expected;
    } rows[] = {
        {4, 1, 0, 0},   {4, 1, 1, 1}, {4, 1, 2, 0},  {4, 1, 3, 1},  {4, 1, 4, -1},
        {4, 1, -1, -1}, {4, 0, 0, 0}, {4, 0, 1, -1}, {4, 0, 2, 0},  {4, 0, 3, -1},
        {4, 2, 2, 0},   {4, 4, 0, 0}, {4, 3, 0, -1}, {3, 1, 1, -1},
    };
    for (const Row &r : rows) {
        Unit u;
        u.setQVType(r.model);
        u.setDeviceType(r.device);
        loadPorts(u);
        EXPECT_EQ(u.getNASPortKind(r.n), r.expected)
            << "model " << r.model << " device " << r.device << " n " << r.n;
    }
    // A NAS port at controller 0 port 0 is seen by the base model's port 0.
    Unit u;
    u.setQVType(4);
    UnitTestPeer::setPort(u, 0, 0, 1, 2);
    EXPECT_EQ(u.getNASPortKind(0), 1);
}

// Each summary reads 1 once any port of its kind is set; the iSCSI port at controller 1 port 3
// shows that all eight ports are scanned. outputPortKind gives 0 on both models 4 and 3.
TEST_F(UnitTest, ConnectSummaries) {
    Unit u;
    u.setQVType(4);
    EXPECT_EQ(u.getFibreConnect(), 0);
    EXPECT_EQ(u.getNNCConnect(), 0);
    EXPECT_EQ(u.getiSCSIConnect(), 0);
    UnitTestPeer::setPort(u, 1, 3, 1, 3);  // the last of the eight ports
    EXPECT_EQ(u.getiSCSIConnect(), 1);
    EXPECT_EQ(u.getFibreConnect(), 0);
    UnitTestPeer::setPort(u, 0, 0, 1, 2);
    EXPECT_EQ(u.getNNCConnect(), 1);
    UnitTestPeer::setPort(u, 1, 1, 1, 1);
    EXPECT_EQ(u.getFibreConnect(), 1);
    EXPECT_EQ(u.outputPortKind(), 0);
    u.setQVType(3);
    EXPECT_EQ(u.outputPortKind(), 0);
}

// Model 3 accepts the call with 0 but keeps no block. On model 4 a null block keeps none, and a
// real block is copied into one buffer that later calls overwrite in place.
TEST_F(UnitTest, SessionBlockIsKeptOnlyOnQV700) {
    QVSessionInfo s;
    for (int i = 0; i < 32; ++i)
        s.session_id[i] = static_cast<unsigned char>(0xA0 + i);

    Unit older;
    older.setQVType(3);
    EXPECT_EQ(older.setQVSession(&s), 0);
    EXPECT_EQ(older.getSendQVSession(), nullptr);

    Unit u;
    u.setQVType(4);
    EXPECT_EQ(u.setQVSession(nullptr), 0);
    EXPECT_EQ(u.getSendQVSession(), nullptr);
    EXPECT_EQ(u.setQVSession(&s), 0);
    ASSERT_NE(u.getSendQVSession(), nullptr);
    EXPECT_EQ(memcmp(u.getSendQVSession(), &s, 32), 0);
    QVSessionInfo *first = u.getSendQVSession();
    s.session_id[31] = 0x01;
    EXPECT_EQ(u.setQVSession(&s), 0);
    EXPECT_EQ(u.getSendQVSession(), first);  // the buffer is reused
    EXPECT_EQ(u.getSendQVSession()->session_id[31], 0x01);
    EXPECT_NE(u.getSendQVSession(), &s);  // a copy, not the caller's block
}

// Before any block is received, the copy-out fills the caller's record with zeros.
// setRecvQVSession hands out the buffer that later reads copy from, and a null destination still
// gives 0.
TEST_F(UnitTest, ReceivedSessionBlockIsCopiedOut) {
    Unit u;
    QVSessionInfo out;
    memset(&out, 0xFF, sizeof out);
    EXPECT_EQ(u.getRecvQVSession(&out), 0);
    for (unsigned char b : out.session_id)
        EXPECT_EQ(b, 0);
    QVSessionInfo *recv = u.setRecvQVSession();
    ASSERT_NE(recv, nullptr);
    for (int i = 0; i < 32; ++i)
        recv->session_id[i] = static_cast<unsigned char>(i);
    EXPECT_EQ(u.getRecvQVSession(&out), 0);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(out.session_id[i], i);
    EXPECT_EQ(u.getRecvQVSession(nullptr), 0);
}

TEST_F(UnitTest, PlainSetters) {
    Unit u;
    u.setConnectedPort(2001);
    EXPECT_EQ(u.getConnectedPort(), 2001);
    u.setMaxLU(128);
    u.setMaxRG(90);
    EXPECT_EQ(u.getMaxLU(), 128);
    EXPECT_EQ(u.getMaxRG(), 90);
    u.setModeSel_SPFlag(0);
    EXPECT_EQ(u.getModeSel_SPFlag(), 0);
    u.setSkipAccountAuth(true);
    EXPECT_EQ(u.getSkipAccountAuth(), 1);
    u.setSkipAccountAuth(false);
    EXPECT_EQ(u.getSkipAccountAuth(), 0);
}

}  // namespace

namespace {

class UnitBatchTest : public testsupport::HomeTest {};

// With no LAN tuning object, both modes read 0. With the default tuning, model 3 over LAN (17) has
// ModeSelSns on at every revision listed, while SendRecvDiag needs "066A/V" or later ("066A/U" and
// "0669/Z" are off, "066B/A" is on). Connect type 16 and models 2 and 4 read 0 for both. The file
// settings then turn both off, so a SendRecvDiag value of 2 does not enable it.
TEST_F(UnitBatchTest, BatchTransferOnlyOnQV600OverLANWithTheTuningSwitch) {
    {
        Unit u;  // no tuning object yet
        makeModel(u, 3, 0, "066A/V");
        EXPECT_EQ(u.isBatchTransMode_ModeSelSns(), 0);
        EXPECT_EQ(u.isBatchTransMode_SendRecvDiag(), 0);
    }
    struct Row {
        int model, connect;
        const char *micro;
        int selSns, diag;
    } rows[] = {
        {3, 17, "066A/V", 1, 1}, {3, 17, "066A/U", 1, 0}, {3, 17, "0669/Z", 1, 0},
        {3, 17, "066B/A", 1, 1}, {3, 16, "066A/V", 0, 0}, {4, 17, "0712/A01", 0, 0},
        {2, 17, "055M", 0, 0},
    };
    for (const Row &r : rows) {
        Unit u;
        makeModel(u, r.model, 0, r.micro);
        UnitTestPeer::setConnectType(u, r.connect);
        UnitTestPeer::setLanConf(u, LanConf::create(&u));  // switches on by default
        EXPECT_EQ(u.isBatchTransMode_ModeSelSns(), r.selSns) << r.micro << " " << r.connect;
        EXPECT_EQ(u.isBatchTransMode_SendRecvDiag(), r.diag) << r.micro << " " << r.connect;
    }
    ASSERT_TRUE(testsupport::writeFile(homeFile("lanconf.inf"),
                                       "BatchTransMode(ModeSelSns)=0\n"
                                       "BatchTransMode(SendRecvDiag)=2\n"));
    Unit u;
    makeModel(u, 3, 0, "066A/V");
    LanConf *conf = LanConf::create(&u);
    UnitTestPeer::setLanConf(u, conf);
    ASSERT_EQ(conf->getLanConf(), 0);
    EXPECT_EQ(u.isBatchTransMode_ModeSelSns(), 0);
    EXPECT_EQ(u.isBatchTransMode_SendRecvDiag(), 0);
}

}  // namespace
