// Staging a microprogram delivery disk with each file call failing in turn:
// the staged files end as the old or the new set (disk 1 may also have
// cleared some, as its first step does), a success means the new set, and no
// temporary file or descriptor is left.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "features/firmware/MicroUpdate.h"
#include "tests/faults/FaultLoop.h"
#include "tests/firmware/MicroDelivery.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnitRecord.h"

namespace {

using microdelivery::Disk;
using microdelivery::pattern;
using microdelivery::prgmag;
using microdelivery::snapshot;
using Files = std::map<std::string, std::string>;

class MicroStagingFaultTest : public testsupport::HomeTest {
  protected:
    MicroStagingFaultTest() : delivery_("delivery") {
        UnitParam p =
            testsupport::UnitRecord("a").hosts("ctl0.example").qvType(QV_TYPE_QV700).device(1);
        unit_ = testsupport::unitFromRecord(p);
        Disk one;
        one.startName = "START70H.DAT";
        one.diskDigits = "01";
        one.listed = {"MAINPRG.DAT", "OVLIDX.DAT", "OVLPG00.DAT"};
        one.end = "02";
        one.files = {{"MAINPRG.DAT", pattern(3000, 1)},
                     {"OVLIDX.DAT", pattern(30, 2)},
                     {"OVLPG00.DAT", pattern(200, 3)},
                     {"RBTMAG.DAT", "wait 1"}};
        Disk two;
        two.startName = "START70H.DAT";
        two.diskDigits = "02";
        two.listed = {"MAINPRG.DAT", "PRGMAG.DAT", "OVLPG00.DAT", "FM1MAIN.DAT"};
        two.end = "00";
        two.files = {{"MAINPRG.DAT", pattern(2000, 4)},
                     {"PRGMAG.DAT", prgmag("0713/A00")},
                     {"OVLPG00.DAT", pattern(100, 5)},
                     {"FM1MAIN.DAT", pattern(90, 6)},
                     {"RBTMAG.DAT", "wait 2"}};
        EXPECT_TRUE(microdelivery::writeDisk(delivery_.file("disk01"), one));
        EXPECT_TRUE(microdelivery::writeDisk(delivery_.file("disk02"), two));
    }

    int stage(int disk) {
        const std::string dir = delivery_.file(disk == 1 ? "disk01" : "disk02");
        std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(unit_.get(), dir.c_str()));
        if (!m)
            return -1;
        m->addRebootWaitMicroFile();
        int next = 0;
        return m->fileConcat(unit_.get(), disk, &next);
    }
    Files staged() const { return snapshot(home() + "/micro"); }

    testsupport::TempDir delivery_;
    std::unique_ptr<Unit> unit_;
};

TEST_F(MicroStagingFaultTest, LaterDiskLeavesOldOrNewSet) {
    ASSERT_EQ(stage(1), 0);
    const Files oldSet = staged();
    ASSERT_EQ(stage(2), 0);
    const Files newSet = staged();
    ASSERT_NE(oldSet, newSet);
    const int faults = faulttest::faultLoop(
        "*",
        [&] {
            ASSERT_EQ(QV_CancelMicroFileConcat(), 0);
            ASSERT_EQ(stage(1), 0);
        },
        [&] { return stage(2); },
        [&](int rc, bool, const std::string &) {
            const Files now = staged();
            EXPECT_TRUE(now == oldSet || now == newSet);
            if (rc == 0) {
                EXPECT_EQ(now, newSet);
            }
        });
    EXPECT_GT(faults, 10);
}

TEST_F(MicroStagingFaultTest, FirstDiskClearsThenStagesWhole) {
    ASSERT_EQ(stage(1), 0);
    const Files newSet = staged();
    ASSERT_EQ(stage(2), 0);
    const Files oldSet = staged();
    const int faults = faulttest::faultLoop(
        "*",
        [&] {
            ASSERT_EQ(QV_CancelMicroFileConcat(), 0);
            ASSERT_EQ(stage(1), 0);
            ASSERT_EQ(stage(2), 0);
        },
        [&] { return stage(1); },
        [&](int rc, bool, const std::string &) {
            const Files now = staged();
            if (rc == 0 || now == newSet) {
                EXPECT_EQ(now, newSet);
                return;
            }
            // Failed: each file is as before or cleared; no temporary.
            for (const auto &f : now) {
                ASSERT_EQ(oldSet.count(f.first), 1u) << f.first;
                EXPECT_EQ(f.second, oldSet.at(f.first)) << f.first;
            }
        });
    EXPECT_GT(faults, 10);
}

// A step back of a failed commit that fails is tried once more; a staged file
// that still cannot be put back keeps the new content and is named in the
// failure's line. Disk 2's commit renames MAINPRG.DAT (kept from disk 1)
// first, then the new PRGMAG.DAT, then OVLPG00.DAT, and undoes them from the
// last; renames and removals fail in a run of calls from the first given.
TEST_F(MicroStagingFaultTest, AFailedStepBackIsTriedOnceMore) {
    ASSERT_EQ(stage(1), 0);
    const Files oldSet = staged();
    ASSERT_EQ(stage(2), 0);
    const Files newSet = staged();
    struct Case {
        const char *what;
        long first;          // the failing rename: 2 PRGMAG.DAT, 3 OVLPG00.DAT
        long count;          // calls failing in a row from it
        const char *failed;  // the file of the failure's line
        const char *kept;    // a staged file not put back, or ""
    };
    const Case cases[] = {
        {"putting MAINPRG.DAT back fails once", 2, 2, "PRGMAG.DAT", ""},
        {"putting MAINPRG.DAT back fails twice", 2, 3, "PRGMAG.DAT", "MAINPRG.DAT"},
        {"removing the new PRGMAG.DAT fails once", 3, 2, "OVLPG00.DAT", ""},
        {"removing the new PRGMAG.DAT fails twice", 3, 3, "OVLPG00.DAT", "PRGMAG.DAT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(QV_CancelMicroFileConcat(), 0);
        ASSERT_EQ(stage(1), 0);
        ASSERT_TRUE(testsupport::writeFile(logDir() + "/apilog", ""));
        brelmox_fault_arm_run("rename,unlink", c.first, c.count);
        const int rc = stage(2);
        const std::string where = brelmox_fault_where();
        brelmox_fault_disarm();
        EXPECT_EQ(rc, QV_ERR_MICRO_WRITE);
        EXPECT_EQ(where, "rename");
        Files expected = oldSet;
        if (c.kept[0] != '\0')
            expected[c.kept] = newSet.at(c.kept);
        const Files now = staged();
        std::string names;
        for (const auto &f : now)
            names += " " + f.first;
        EXPECT_TRUE(now == expected) << "staged:" << names;
        const std::string log = testsupport::readFile(logDir() + "/apilog");
        const std::string line =
            "micro program write failed, Filename=" + home() + "/micro/" + c.failed + "\n(error=5:";
        EXPECT_NE(log.find(line), std::string::npos) << log;
        if (c.kept[0] != '\0') {
            EXPECT_NE(log.find(")\nNot restored: " + std::string(c.kept) + "\n"), std::string::npos)
                << log;
        } else {
            EXPECT_EQ(log.find("Not restored"), std::string::npos) << log;
        }
    }
}

}  // namespace
