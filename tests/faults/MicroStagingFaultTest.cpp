// Staging a microprogram delivery disk with each file call failing in turn:
// the staged files end as the old or the new set (disk 1 may also have
// cleared some, as its first step does), a success means the new set, and no
// temporary file or descriptor is left. Also what a failed commit keeps of a
// staged file it cannot put back, and a sweep that meets a name made anew.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "features/firmware/MicroUpdate.h"
#include "features/firmware/Staging.h"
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
// failure's line, with where its earlier content is kept: the backup stays
// under a name no sweep removes, "<name>.old<pid>-<n>". Disk 2's commit
// renames MAINPRG.DAT (kept from disk 1, disk 2 appends to it) first, then
// the new PRGMAG.DAT, then OVLPG00.DAT, and undoes them from the last;
// renames and removals fail in a run of calls from the first given.
TEST_F(MicroStagingFaultTest, AFailedStepBackIsTriedOnceMore) {
    ASSERT_EQ(stage(1), 0);
    const Files oldSet = staged();
    ASSERT_EQ(stage(2), 0);
    const Files newSet = staged();
    ASSERT_EQ(newSet.at("MAINPRG.DAT"), pattern(3000, 1) + pattern(2000, 4));
    const std::string keptPrefix = ".old" + std::to_string(::getpid()) + "-";
    struct Case {
        const char *what;
        long first;                     // the failing rename: 2 PRGMAG.DAT, 3 OVLPG00.DAT
        long count;                     // calls failing in a row from it
        const char *failed;             // the file of the failure's line
        std::vector<std::string> kept;  // staged files not put back, in the line's order
    };
    const Case cases[] = {
        {"putting MAINPRG.DAT back fails once", 2, 2, "PRGMAG.DAT", {}},
        {"putting MAINPRG.DAT back fails twice", 2, 3, "PRGMAG.DAT", {"MAINPRG.DAT"}},
        {"removing the new PRGMAG.DAT fails once", 3, 2, "OVLPG00.DAT", {}},
        {"removing the new PRGMAG.DAT fails twice", 3, 3, "OVLPG00.DAT", {"PRGMAG.DAT"}},
        {"every step back fails twice", 3, 5, "OVLPG00.DAT", {"PRGMAG.DAT", "MAINPRG.DAT"}},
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
        Files now = staged();
        std::string notRestored;
        for (const std::string &name : c.kept) {
            expected[name] = newSet.at(name);
            notRestored += (notRestored.empty() ? "" : ", ") + name;
            if (oldSet.count(name) == 0)
                continue;
            // The earlier content, under its kept name (which the line gives).
            std::string keptName;
            for (const auto &f : now) {
                const std::string &n = f.first;
                if (n.compare(0, name.size() + keptPrefix.size(), name + keptPrefix) == 0 &&
                    n.size() > name.size() + keptPrefix.size() &&
                    n.find_first_not_of("0123456789", name.size() + keptPrefix.size()) ==
                        std::string::npos)
                    keptName = n;
            }
            EXPECT_FALSE(keptName.empty()) << name;
            if (keptName.empty())
                continue;
            EXPECT_EQ(now.at(keptName), oldSet.at(name)) << keptName;
            notRestored += " (earlier content in " + keptName + ")";
            // Left for a person to remove.
            now.erase(keptName);
            ASSERT_EQ(::unlink((home() + "/micro/" + keptName).c_str()), 0);
        }
        std::string names;
        for (const auto &f : now)
            names += " " + f.first;
        EXPECT_TRUE(now == expected) << "staged:" << names;
        const std::string log = testsupport::readFile(logDir() + "/apilog");
        const std::string line =
            "micro program write failed, Filename=" + home() + "/micro/" + c.failed + "\n(error=5:";
        EXPECT_NE(log.find(line), std::string::npos) << log;
        if (!c.kept.empty()) {
            EXPECT_NE(log.find(")\nNot restored: " + notRestored + "\n"), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("Not restored"), std::string::npos) << log;
        }
    }
}

// When the earlier content of a file not put back cannot get a name of its
// own (here the staged name is so long that no longer name fits in a
// directory), it stays under its backup name, which the line gives, and the
// sweeps of this process's later batches pass it.
TEST_F(MicroStagingFaultTest, EarlierContentStaysUnderItsBackupName) {
    const std::string dir = home() + "/micro";
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    const std::string name(250, 'L');
    ASSERT_TRUE(microdelivery::writeBytes(dir + "/" + name, "earlier"));
    ASSERT_TRUE(testsupport::writeFile(logDir() + "/apilog", ""));
    const staging::StagingRules rules = {QV_ERR_FILE_OPEN, QV_ERR_MICRO_WRITE, "notes failed"};
    int rc = 0;
    {
        staging::StagingBatch batch(dir, rules);
        ASSERT_EQ(batch.appendBytes(name, "later", 5, true), 0);
        ASSERT_EQ(batch.appendBytes("NOTES.DAT", "notes", 5), 0);
        // The second rename (NOTES.DAT) and both tries to put the first back.
        brelmox_fault_arm_run("rename", 2, 3);
        rc = batch.commit();
        brelmox_fault_disarm();
    }
    EXPECT_EQ(rc, QV_ERR_MICRO_WRITE);
    Files now = snapshot(dir);
    const std::string prefix = ".old" + std::to_string(::getpid()) + "-";
    std::string backup;
    for (const auto &f : now) {
        if (f.first.compare(0, prefix.size(), prefix) == 0)
            backup = f.first;
    }
    ASSERT_FALSE(backup.empty());
    EXPECT_EQ(now.size(), 2u);
    EXPECT_EQ(now[name], "later");
    EXPECT_EQ(now[backup], "earlier");
    const std::string log = testsupport::readFile(logDir() + "/apilog");
    EXPECT_NE(log.find("notes failed, Filename=" + dir + "/NOTES.DAT\n(error=5:"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(")\nNot restored: " + name + " (earlier content in " + backup + ")\n"),
              std::string::npos)
        << log;

    staging::StagingBatch later(dir, rules);
    ASSERT_EQ(later.appendBytes("NOTES.DAT", "notes", 5), 0);
    ASSERT_EQ(later.commit(), 0);
    EXPECT_EQ(snapshot(dir), (Files{{name, "later"}, {backup, "earlier"}, {"NOTES.DAT", "notes"}}));
}

// The sweep removes a name only while it names the file it saw before it
// asked whether the name's PID runs. Here, at that question, each replaced
// name's file is exchanged for a new one of the same name (the earlier file
// stays linked beside it), as a new process given that PID does when its own
// sweep removes the name and its batch makes it anew. The staging succeeds;
// the new files stay, and a stale name left alone is removed.
TEST_F(MicroStagingFaultTest, TheSweepRemovesOnlyTheFileItSaw) {
    ASSERT_EQ(stage(1), 0);
    ASSERT_EQ(stage(2), 0);
    const Files newSet = staged();
    ASSERT_EQ(QV_CancelMicroFileConcat(), 0);
    ASSERT_EQ(stage(1), 0);
    const std::string dir = home() + "/micro";
    // PIDs past pid_max: none runs.
    const long dead = std::stol(testsupport::readFile("/proc/sys/kernel/pid_max")) + 1;
    struct Row {
        pid_t pid;
        std::string name;
        bool replaced;  // exchanged for a new file when its PID is asked about
    };
    struct Hook {
        std::string dir;
        std::vector<Row> rows;
        std::set<pid_t> done;
    };
    Hook hook{dir,
              {{static_cast<pid_t>(dead), ".stg" + std::to_string(dead) + "-4", true},
               {static_cast<pid_t>(dead + 1), ".old" + std::to_string(dead + 1) + "-3", true},
               {static_cast<pid_t>(dead + 2), ".stg" + std::to_string(dead + 2) + "-5", false}},
              {}};
    for (const Row &r : hook.rows)
        ASSERT_TRUE(microdelivery::writeBytes(dir + "/" + r.name, "left behind"));

    struct Unhook {
        ~Unhook() { brelmox_fault_on_kill(nullptr, nullptr); }
    } unhook;
    brelmox_fault_on_kill(
        [](pid_t pid, void *arg) {
            Hook *h = static_cast<Hook *>(arg);
            for (const Row &r : h->rows) {
                if (r.pid != pid || !r.replaced || !h->done.insert(pid).second)
                    continue;
                // An exchange, so that the name keeps its place in the
                // sweep's directory listing and is not met a second time.
                const std::string path = h->dir + "/" + r.name;
                EXPECT_TRUE(microdelivery::writeBytes(path + ".new", "new"));
                EXPECT_EQ(::renameat2(AT_FDCWD, (path + ".new").c_str(), AT_FDCWD, path.c_str(),
                                      RENAME_EXCHANGE),
                          0);
            }
        },
        &hook);
    EXPECT_EQ(stage(2), 0);
    brelmox_fault_on_kill(nullptr, nullptr);
    EXPECT_EQ(hook.done.size(), 2u);
    Files expected = newSet;
    for (const Row &r : hook.rows) {
        if (r.replaced) {
            expected[r.name] = "new";
            expected[r.name + ".new"] = "left behind";
        }
    }
    EXPECT_EQ(staged(), expected);
}

}  // namespace
