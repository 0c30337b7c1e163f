// The ten model sets: start file, source and staged lists, MANAGE.DAT sources
// with mode bit 0 off and on, transfer maximum per connect type, affix length
// and file types, and the factories by model and device type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "features/firmware/MicroUpdate.h"
#include "features/firmware/MicroUpdateModels.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnitRecord.h"

namespace {

using Names = std::vector<std::string>;

// Calls getFDFiles with rising indexes until it returns nullptr, collecting the source names in
// order.
Names sourceList(const MicroUpdate &m) {
    Names out;
    for (int i = 0; m.getFDFiles(i) != nullptr; ++i)
        out.push_back(m.getFDFiles(i));
    return out;
}

// Collects the staged names the same way, from getHDFiles.
Names stagedList(const MicroUpdate &m) {
    Names out;
    for (int i = 0; m.getHDFiles(i) != nullptr; ++i)
        out.push_back(m.getHDFiles(i));
    return out;
}

// getManageSources may return nullptr, which gives an empty list; otherwise the array ends at a
// nullptr entry.
Names manageList(const MicroUpdate &m) {
    Names out;
    const char *const *s = m.getManageSources();
    for (int i = 0; s != nullptr && s[i] != nullptr; ++i)
        out.push_back(s[i]);
    return out;
}

// Thirteen names: OVLPG06.DAT is present and OVLPG07.DAT is not.
const Names kBaseSource = {"MAINPRG.DAT", "PRGMAG.DAT",  "OVLIDX.DAT",  "OVLPG00.DAT",
                           "OVLPG01.DAT", "OVLPG02.DAT", "OVLPG03.DAT", "OVLPG04.DAT",
                           "OVLPG05.DAT", "OVLPG06.DAT", "OVLPG08.DAT", "OVLPG09.DAT",
                           "OVLPG10.DAT"};
const Names kVU350Manage = {"PRGMAG.DAT",  "OVLIDX.DAT",  "MAINPRG.DAT", "OVLPG00.DAT",
                            "OVLPG01.DAT", "OVLPG02.DAT", "OVLPG03.DAT", "OVLPG04.DAT",
                            "OVLPG05.DAT", "OVLPG06.DAT", "OVLPG08.DAT", "OVLPG09.DAT",
                            "OVLPG10.DAT"};
const Names kZI400Staged = {"MANAGE.DAT",  "MAINPRG.DAT", "OVLPG00.DAT", "OVLPG01.DAT",
                            "OVLPG02.DAT", "OVLPG03.DAT", "OVLPG04.DAT", "OVLPG05.DAT",
                            "OVLPG06.DAT", "OVLPG08.DAT", "OVLPG09.DAT", "OVLPG10.DAT"};
// The newer models drop OVLPG06.DAT and append their own firmware file last.
Names newSource(const std::string &firmware) {
    return {"MAINPRG.DAT", "PRGMAG.DAT",  "OVLIDX.DAT",  "OVLPG00.DAT", "OVLPG01.DAT",
            "OVLPG02.DAT", "OVLPG03.DAT", "OVLPG04.DAT", "OVLPG05.DAT", "OVLPG08.DAT",
            "OVLPG09.DAT", "OVLPG10.DAT", firmware};
}
Names newStaged(const std::string &firmware) {
    return {"MANAGE.DAT",  "MAINPRG.DAT", "OVLPG00.DAT", "OVLPG01.DAT",
            "OVLPG02.DAT", "OVLPG03.DAT", "OVLPG04.DAT", "OVLPG05.DAT",
            "OVLPG08.DAT", "OVLPG09.DAT", "OVLPG10.DAT", firmware};
}
// RBTMAG.DAT goes at the end, once, however many times addRebootWaitMicroFile succeeds.
Names withRebootWait(Names n) {
    n.push_back("RBTMAG.DAT");
    return n;
}

class MicroSetTest : public testsupport::HomeTest {
  protected:
    // Returns nullptr when the record yields no unit. The source folder "/d/" is given with a
    // trailing slash, so it reads back as "/d".
    std::unique_ptr<MicroUpdate> forUnit(int qvType, int device) {
        UnitParam p = testsupport::UnitRecord("a").hosts("ctl0.example").qvType(qvType).device(device);
        std::unique_ptr<Unit> unit = testsupport::unitFromRecord(p);
        if (!unit)
            return nullptr;
        return std::unique_ptr<MicroUpdate>(MicroUpdate::createMicroUpdate(unit.get(), "/d/"));
    }
};

TEST_F(MicroSetTest, EachModelCarriesItsLists) {
    struct Case {
        int qvType;
        int device;
        const char *start;
        Names source;
        Names staged;
        Names manage;        // mode bit 0 off
        Names manageReboot;  // mode bit 0 on
        bool rebootWait;     // RBTMAG.DAT joins the source list
    };
    const Names oldManage = {"PRGMAG.DAT", "OVLIDX.DAT"};
    const Names rbtManage = {"RBTMAG.DAT", "OVLIDX.DAT"};
    // Types 0 to 2 ignore the device (255). For types 3 and 4 the device picks the start file:
    // devices 0 and 2 give START600, device 4 gives START60A and device 1 gives START60H; devices
    // 0 and 7 both give START70M.
    const Case cases[] = {
        {0, 255, "START350.DAT", kBaseSource, {"MANAGE.DAT"}, kVU350Manage, kVU350Manage, false},
        {1, 255, "START400.DAT", kBaseSource, kZI400Staged, oldManage, oldManage, false},
        {2, 255, "START500.DAT", newSource("FM1PRG.DAT"), newStaged("FM1PRG.DAT"), oldManage,
         rbtManage, true},
        {3, 0, "START600.DAT", newSource("FM1MAIN.DAT"), newStaged("FM1MAIN.DAT"), oldManage,
         rbtManage, true},
        {3, 2, "START600.DAT", newSource("FM1MAIN.DAT"), newStaged("FM1MAIN.DAT"), oldManage,
         rbtManage, true},
        {3, 4, "START60A.DAT", newSource("FM1MAIN.DAT"), newStaged("FM1MAIN.DAT"), oldManage,
         rbtManage, true},
        {3, 1, "START60H.DAT", newSource("FM1MAIN.DAT"), newStaged("FM1MAIN.DAT"), oldManage,
         rbtManage, true},
        {4, 0, "START70M.DAT", newSource("FM1MAIN.DAT"), newStaged("FM1MAIN.DAT"), oldManage,
         rbtManage, true},
        {4, 7, "START70M.DAT", newSource("FM1MAIN.DAT"), newStaged("FM1MAIN.DAT"), oldManage,
         rbtManage, true},
        {4, 1, "START70H.DAT", newSource("FM1MAIN.DAT"), newStaged("FM1MAIN.DAT"), oldManage,
         rbtManage, true},
        {4, 2, "START70S.DAT", newSource("FM1MAIN.DAT"), newStaged("FM1MAIN.DAT"), oldManage,
         rbtManage, true},
        {4, 4, "START70X.DAT", newSource("FM1MAIN.DAT"), newStaged("FM1MAIN.DAT"), oldManage,
         rbtManage, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.qvType) + "/" + std::to_string(c.device));
        std::unique_ptr<MicroUpdate> m = forUnit(c.qvType, c.device);
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->getStartFile(), c.start);
        EXPECT_EQ(m->getModelType(), c.qvType);
        EXPECT_STREQ(m->getFDPath(), "/d");
        EXPECT_EQ(std::string(m->getHDPath()), home() + "/micro");
        EXPECT_EQ(sourceList(*m), c.source);
        EXPECT_EQ(stagedList(*m), c.staged);
        EXPECT_EQ(manageList(*m), c.manage);
        // Mode 3 (bit 0 on) switches types 2 to 4 to RBTMAG.DAT + OVLIDX.DAT, while types 0 and 1
        // keep their list; mode 2 clears the bit and restores it.
        m->setMode(3);
        EXPECT_EQ(manageList(*m), c.manageReboot);
        m->setMode(2);
        EXPECT_EQ(manageList(*m), c.manage);
        // Both calls return 0. Only types 2 to 4 gain RBTMAG.DAT, and a second call does not add
        // it again.
        EXPECT_EQ(m->addRebootWaitMicroFile(), 0);
        EXPECT_EQ(m->addRebootWaitMicroFile(), 0);
        EXPECT_EQ(sourceList(*m), c.rebootWait ? withRebootWait(c.source) : c.source);
        EXPECT_EQ(m->getAffixLength(), c.qvType == 0 ? 4 : 32);
    }
}

// Blocks of 30,000 bytes over LAN (17), 1,900 over RS-232C (16), and all
// that fits a WRITE BUFFER(10) beside the affix otherwise (SCSI, 112).
TEST_F(MicroSetTest, TransferMaximumFollowsTheConnection) {
    struct Case {
        int type;
        int initID;
        int max;
    };
    // SCSI (112) gets 0xFFFFFF minus the affix: 16777215 - 32 = 16777183. Type 0 gets 16777215 - 4
    // = 16777211 for every connection; for the others LAN (17) gives 30000 and RS-232C (16) gives
    // 1900.
    const Case cases[] = {{0, 17, 16777211}, {0, 16, 16777211}, {0, 112, 16777211},
                          {1, 17, 30000},    {1, 16, 1900},      {1, 112, 16777183},
                          {2, 16, 1900},     {3, 17, 30000},     {4, 112, 16777183}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " over " + std::to_string(c.initID));
        std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(c.type));
        ASSERT_NE(m, nullptr);
        // The type-only factory starts with initID 17 and an empty source folder.
        EXPECT_EQ(m->getInitID(), 17);
        EXPECT_STREQ(m->getFDPath(), "");
        // Re-initializing with the case's connection keeps the staging path the object already
        // has.
        m->initialize(c.type, c.initID, "", m->getHDPath());
        EXPECT_EQ(m->getTransferMax(), c.max);
        // A full block plus its affix must fit the CDB's 24-bit length.
        EXPECT_EQ(m->getTransferMax() + m->getAffixLength() <= 0xFFFFFF, true);
    }
}

TEST_F(MicroSetTest, AffixTypesNameTheFileKind) {
    struct Case {
        int type;
        const char *file;
        int affixType;
    };
    // MANAGE.DAT is 0, MAINPRG.DAT is 1, the model's own firmware file is 3, and every other name
    // is 2. That includes another model's firmware file and "manage.dat", so names match
    // case-sensitively.
    const Case cases[] = {
        {1, "MANAGE.DAT", 0},  {1, "MAINPRG.DAT", 1}, {1, "OVLPG03.DAT", 2},
        {1, "FM1PRG.DAT", 2},  {2, "FM1PRG.DAT", 3},  {2, "FM1MAIN.DAT", 2},
        {2, "OVLPG03.DAT", 2}, {3, "FM1MAIN.DAT", 3}, {3, "FM1PRG.DAT", 2},
        {4, "FM1MAIN.DAT", 3}, {4, "MANAGE.DAT", 0},  {4, "manage.dat", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.file);
        std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(c.type));
        ASSERT_NE(m, nullptr);
        // Types 1 to 4 all yield a MicroUpdateZI400, while type 0 does not.
        auto *z = dynamic_cast<MicroUpdateZI400 *>(m.get());
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->getAffixType(c.file), c.affixType);
    }
    std::unique_ptr<MicroUpdate> vu(MicroUpdate::createMicroUpdate(0));
    EXPECT_EQ(dynamic_cast<MicroUpdateZI400 *>(vu.get()), nullptr);
}

TEST_F(MicroSetTest, FactoriesRefuseUnknownModels) {
    for (int type : {-1, 5, 9}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(newMicroUpdateForType(type), nullptr);
        EXPECT_EQ(MicroUpdate::createMicroUpdate(type), nullptr);
    }
    // Without a device, type 3 takes START600.DAT and type 4 takes START70M.DAT, the same as
    // device 0.
    std::unique_ptr<MicroUpdate> qv600(newMicroUpdateForType(3));
    EXPECT_STREQ(qv600->getStartFile(), "START600.DAT");
    std::unique_ptr<MicroUpdate> qv700(newMicroUpdateForType(4));
    EXPECT_STREQ(qv700->getStartFile(), "START70M.DAT");
    // Without a home directory there is no staging directory, so no object.
    testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
    EXPECT_EQ(MicroUpdate::createMicroUpdate(4), nullptr);
    UnitParam p = testsupport::UnitRecord("a").hosts("ctl0.example").qvType(4).device(1);
    std::unique_ptr<Unit> unit = testsupport::unitFromRecord(p);
    EXPECT_EQ(MicroUpdate::createMicroUpdate(unit.get(), "/d"), nullptr);
}

// The source folder: one trailing "/" goes, a second stays.
TEST_F(MicroSetTest, OneTrailingSlashIsDropped) {
    UnitParam p = testsupport::UnitRecord("a").hosts("ctl0.example").qvType(3).device(0);
    std::unique_ptr<Unit> unit = testsupport::unitFromRecord(p);
    const struct {
        const char *given;
        const char *kept;
    } cases[] = {{"/x/disk01", "/x/disk01"}, {"/x/disk01/", "/x/disk01"},
                 {"/x/disk01//", "/x/disk01/"}, {"", ""}, {"/", ""}};
    for (const auto &c : cases) {
        std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(unit.get(), c.given));
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->getFDPath(), c.kept) << c.given;
    }
}

}  // namespace
