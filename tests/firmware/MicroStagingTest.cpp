// Staging delivery disks into "micro": appending in disk order, skipping
// absent and unlisted files, replacing RBTMAG.DAT, disk 1 clearing first,
// and the refusals, each of which leaves the staged files as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "features/firmware/MicroUpdate.h"
#include "tests/firmware/MicroDelivery.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnitRecord.h"

namespace {

using microdelivery::Disk;
using microdelivery::pattern;
using microdelivery::prgmag;
using microdelivery::snapshot;
using microdelivery::writeDisk;
using Files = std::map<std::string, std::string>;

// Fixture in which each test gets its own home from HomeTest, a temporary "delivery" folder for
// disk images, and one QV600 unit; every staging call reads from that folder and writes into
// home()/micro.
class MicroStagingTest : public testsupport::HomeTest {
  protected:
    MicroStagingTest() : delivery_("delivery") {
        // The unit is a QV600, the model whose disks carry START600.DAT as their start file.
        UnitParam p = testsupport::UnitRecord("a").hosts("ctl0.example").qvType(QV_TYPE_QV600).device(0);
        unit_ = testsupport::unitFromRecord(p);
    }

    std::string folder(const std::string &name) const { return delivery_.file(name); }
    // Everything staged lands here; the tests check it through snapshot(), a name-to-contents map
    // of the directory.
    std::string staged() const { return home() + "/micro"; }

    // Stages one disk from folder with a new object, as the API does.
    int stage(const std::string &dir, int disk, int *next = nullptr) {
        // Starts at -1 so a caller can tell whether fileConcat set the next disk number.
        int n = -1;
        // A new MicroUpdate for each disk keeps no state between disks in the object, so any
        // appending across disks has to come from the files already in staged().
        std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(unit_.get(), dir.c_str()));
        if (!m)
            return -1;
        // Called before fileConcat: RBTMAG.DAT is in no disk's list, yet it shows up in every
        // expected staged set.
        m->addRebootWaitMicroFile();
        // On success n takes the next disk number from END.DAT: disk 1's "02\r\n" gives 2, and
        // disk 2's "00\r\n" gives 0 for the last disk.
        const int rc = m->fileConcat(unit_.get(), disk, &n);
        if (next != nullptr)
            *next = n;
        return rc;
    }

    // A two-disk QV600 delivery: MAINPRG.DAT split over both disks, an
    // overlay under its lower-case name, a listed but absent FM1MAIN.DAT, an
    // unlisted MANAGE.DAT, PRGMAG.DAT on the last disk, RBTMAG.DAT on both.
    Disk disk1() const {
        Disk d;
        d.startName = "START600.DAT";
        d.diskDigits = "01";
        // FM1MAIN.DAT is listed but has no file, and staging still succeeds. MANAGE.DAT is both
        // listed and on the disk, yet the staged set expected after disk 1 leaves it out.
        d.listed = {"MAINPRG.DAT", "OVLPG00.DAT", "MANAGE.DAT", "FM1MAIN.DAT", "OVLIDX.DAT"};
        d.end = "02\r\n";
        // The overlay is stored lower-case here, but it is expected staged as OVLPG00.DAT.
        d.files = {{"MAINPRG.DAT", pattern(1000, 1)},
                   {"ovlpg00.dat", pattern(70, 2)},
                   {"MANAGE.DAT", "not listed"},
                   {"OVLIDX.DAT", pattern(40, 3)},
                   {"RBTMAG.DAT", "reboot wait of disk 1"}};
        return d;
    }
    Disk disk2() const {
        Disk d;
        d.startName = "START600.DAT";
        d.diskDigits = "02";
        d.listed = {"MAINPRG.DAT", "PRGMAG.DAT", "OVLPG09.DAT"};
        d.end = "00\r\n";
        d.files = {{"MAINPRG.DAT", pattern(600, 4)},
                   {"PRGMAG.DAT", prgmag("0633/F")},
                   {"RBTMAG.DAT", "reboot wait of disk 2"}};
        return d;
    }
    void writeDelivery() {
        ASSERT_TRUE(writeDisk(folder("disk01"), disk1()));
        ASSERT_TRUE(writeDisk(folder("disk02"), disk2()));
    }

    testsupport::TempDir delivery_;
    std::unique_ptr<Unit> unit_;
};

TEST_F(MicroStagingTest, DisksAppendInOrderAndDiskOneClearsFirst) {
    writeDelivery();
    const Files afterDisk1 = {{"MAINPRG.DAT", pattern(1000, 1)},
                              {"OVLPG00.DAT", pattern(70, 2)},
                              {"OVLIDX.DAT", pattern(40, 3)},
                              {"RBTMAG.DAT", "reboot wait of disk 1"}};
    int next = -1;
    // The trailing slash is accepted here, and disk 2 is staged later without one, so both forms
    // of the folder path work.
    ASSERT_EQ(stage(folder("disk01") + "/", 1, &next), 0);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(snapshot(staged()), afterDisk1);
    struct stat st;
    ASSERT_EQ(::stat(staged().c_str(), &st), 0);
    // A staging directory that fileConcat creates is given mode 0700.
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    ASSERT_EQ(stage(folder("disk02"), 2, &next), 0);
    EXPECT_EQ(next, 0);
    Files afterDisk2 = afterDisk1;
    // Disk 2 appends to the file disk 1 staged, so MAINPRG.DAT becomes 1000 + 600 = 1600 bytes, in
    // disk order.
    afterDisk2["MAINPRG.DAT"] = pattern(1000, 1) + pattern(600, 4);
    afterDisk2["PRGMAG.DAT"] = prgmag("0633/F");
    afterDisk2["RBTMAG.DAT"] = "reboot wait of disk 2";
    EXPECT_EQ(snapshot(staged()), afterDisk2);

    // Disk 2 again appends again; RBTMAG.DAT is replaced, not appended.
    ASSERT_EQ(stage(folder("disk02"), 2, &next), 0);
    Files twice = afterDisk2;
    // Each repeat of disk 2 appends once more: MAINPRG.DAT grows to 2200 bytes and PRGMAG.DAT
    // holds two copies.
    twice["MAINPRG.DAT"] += pattern(600, 4);
    twice["PRGMAG.DAT"] += prgmag("0633/F");
    EXPECT_EQ(snapshot(staged()), twice);

    // Disk 1 again clears every staged file first (MANAGE.DAT too).
    ASSERT_TRUE(microdelivery::writeBytes(staged() + "/MANAGE.DAT", "old manage"));
    ASSERT_EQ(stage(folder("disk01"), 1, &next), 0);
    EXPECT_EQ(snapshot(staged()), afterDisk1);
}

// A staging directory of the user's own is narrowed to 0700.
TEST_F(MicroStagingTest, StagingDirectoryIsPrivate) {
    writeDelivery();
    // mkdir's mode is cut by the umask, so chmod sets 0777 exactly before the test checks that
    // staging narrows it.
    ASSERT_EQ(::mkdir(staged().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(staged().c_str(), 0777), 0);
    ASSERT_EQ(stage(folder("disk01"), 1), 0);
    struct stat st;
    ASSERT_EQ(::stat(staged().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

// Each refusal on disk 2 leaves what disk 1 staged exactly as it was.
TEST_F(MicroStagingTest, RefusalsLeaveTheStagedFilesAlone) {
    // spoil damages the disk-2 folder after disk 1 is staged; expected is the code fileConcat must
    // return for that damage.
    struct Case {
        const char *what;
        int disk;
        void (*spoil)(const std::string &dir);
        int expected;
    };
    // In every case except the first, disk 2 is staged under its own number. The first asks for
    // disk 3 to get the disk-number refusal.
    const Case cases[] = {
        {"wrong disk number", 3, [](const std::string &) {}, QV_ERR_MICRO_DISK},
        {"last disk without PRGMAG.DAT", 2,
         [](const std::string &d) { ::unlink((d + "/PRGMAG.DAT").c_str()); },
         QV_ERR_FILE_CONTENT},
        {"generation 2", 2,
         [](const std::string &d) { microdelivery::writeBytes(d + "/PRGMAG.DAT", prgmag("0203/A")); },
         QV_ERR_MICRO_GENERATION},
        {"generation 4 up to 3", 2,
         [](const std::string &d) { microdelivery::writeBytes(d + "/PRGMAG.DAT", prgmag("0433/A")); },
         QV_ERR_MICRO_GENERATION},
        {"short PRGMAG.DAT", 2,
         [](const std::string &d) { microdelivery::writeBytes(d + "/PRGMAG.DAT", "0123456789ABCDEF06"); },
         QV_ERR_FILE_CONTENT},
        {"END.DAT 1x", 2, [](const std::string &d) { microdelivery::writeBytes(d + "/END.DAT", "1x"); },
         QV_ERR_FILE_CONTENT},
        {"END.DAT empty", 2, [](const std::string &d) { microdelivery::writeBytes(d + "/END.DAT", ""); },
         QV_ERR_FILE_CONTENT},
        {"no END.DAT", 2, [](const std::string &d) { ::unlink((d + "/END.DAT").c_str()); },
         QV_ERR_FILE_OPEN},
        {"start file number +2", 2,
         [](const std::string &d) {
             // A start file whose number field is "+2", built from a proper one-entry start file.
             microdelivery::writeBytes(d + "/START600.DAT",
                                       microdelivery::startFile("+2", {"MAINPRG.DAT"}));
         },
         QV_ERR_FILE_CONTENT},
        {"start file one byte", 2,
         [](const std::string &d) { microdelivery::writeBytes(d + "/START600.DAT", "0"); },
         QV_ERR_FILE_CONTENT},
        {"no start file", 2, [](const std::string &d) { ::unlink((d + "/START600.DAT").c_str()); },
         QV_ERR_FILE_OPEN},
        {"symlinked source", 2,
         [](const std::string &d) {
             ::rename((d + "/MAINPRG.DAT").c_str(), (d + "/real.bin").c_str());
             ::symlink("real.bin", (d + "/MAINPRG.DAT").c_str());
         },
         QV_ERR_FILE_OPEN},
        {"FIFO source", 2,
         [](const std::string &d) {
             ::unlink((d + "/MAINPRG.DAT").c_str());
             ::mkfifo((d + "/MAINPRG.DAT").c_str(), 0600);
         },
         QV_ERR_FILE_OPEN},
        {"directory source", 2,
         [](const std::string &d) {
             ::unlink((d + "/MAINPRG.DAT").c_str());
             ::mkdir((d + "/mainprg.dat").c_str(), 0700);
         },
         QV_ERR_FILE_OPEN},
        {"FIFO PRGMAG.DAT", 2,
         [](const std::string &d) {
             ::unlink((d + "/PRGMAG.DAT").c_str());
             ::mkfifo((d + "/PRGMAG.DAT").c_str(), 0600);
         },
         QV_ERR_FILE_OPEN},
        {"FIFO reboot-wait file", 2,
         [](const std::string &d) {
             ::unlink((d + "/RBTMAG.DAT").c_str());
             ::mkfifo((d + "/RBTMAG.DAT").c_str(), 0600);
         },
         QV_ERR_FILE_OPEN},
        {"sparse source one byte over 256 MiB", 2,
         [](const std::string &d) {
             // Opened without O_CREAT, so this works on the MAINPRG.DAT already on the disk.
             const int fd = ::open((d + "/MAINPRG.DAT").c_str(), O_WRONLY | O_TRUNC);
             // ftruncate makes a sparse file of 268,435,457 bytes without writing them, one byte
             // past 256 MiB, and the expected result is a write error.
             EXPECT_EQ(::ftruncate(fd, 256LL * 1024 * 1024 + 1), 0);
             ::close(fd);
         },
         QV_ERR_MICRO_WRITE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new delivery folder for each case keeps one spoil from reaching the next. The shared
        // staged() is reset because disk 1 clears it again.
        testsupport::TempDir fresh("delivery");
        ASSERT_TRUE(writeDisk(fresh.file("disk01"), disk1()));
        ASSERT_TRUE(writeDisk(fresh.file("disk02"), disk2()));
        ASSERT_EQ(stage(fresh.file("disk01"), 1), 0);
        // Taken after disk 1 so the check can show that the refused disk 2 neither appended,
        // replaced nor removed anything.
        const Files before = snapshot(staged());
        c.spoil(fresh.file("disk02"));
        EXPECT_EQ(stage(fresh.file("disk02"), c.disk), c.expected);
        EXPECT_EQ(snapshot(staged()), before);
    }
}

// A non-last disk needs no PRGMAG.DAT; a 12-character name without a NUL is
// read as 12 characters (and is not a listed file).
TEST_F(MicroStagingTest, EarlierDiskWithoutRevisionStages) {
    Disk d = disk1();
    // Twelve characters with no NUL in the list entry; the disk holds only the 11-character
    // OVLPG01.DAT, which must stay unstaged.
    d.listed.push_back("OVLPG01.DATX");
    d.files["OVLPG01.DAT"] = "must not be staged";
    ASSERT_TRUE(writeDisk(folder("disk01"), d));
    EXPECT_EQ(stage(folder("disk01"), 1), 0);
    EXPECT_EQ(snapshot(staged()).count("OVLPG01.DAT"), 0u);
    EXPECT_EQ(snapshot(staged()).count("MAINPRG.DAT"), 1u);
    // A PRGMAG.DAT that is a symlink is no absent file: the disk fails.
    ASSERT_EQ(::symlink("MAINPRG.DAT", (folder("disk01") + "/PRGMAG.DAT").c_str()), 0);
    EXPECT_EQ(stage(folder("disk01"), 1), QV_ERR_FILE_OPEN);
}

// The single-file copy appends whole; a missing or symlinked source is 260.
TEST_F(MicroStagingTest, FileCopyAppends) {
    writeDelivery();
    // fileCopy is called directly, without fileConcat, so the staging directory is made here
    // first.
    ASSERT_EQ(::mkdir(staged().c_str(), 0700), 0);
    std::unique_ptr<MicroUpdate> m(
        MicroUpdate::createMicroUpdate(unit_.get(), folder("disk02").c_str()));
    ASSERT_EQ(m->fileCopy("MAINPRG.DAT"), 0);
    ASSERT_EQ(m->fileCopy("MAINPRG.DAT"), 0);
    // Two copies of disk 2's 600-byte MAINPRG.DAT, appended into one 1200-byte file.
    EXPECT_EQ(snapshot(staged()), (Files{{"MAINPRG.DAT", pattern(600, 4) + pattern(600, 4)}}));
    EXPECT_EQ(m->fileCopy("OVLPG05.DAT"), QV_ERR_FILE_OPEN);
    ASSERT_EQ(::symlink("MAINPRG.DAT", (folder("disk02") + "/OVLPG05.DAT").c_str()), 0);
    EXPECT_EQ(m->fileCopy("OVLPG05.DAT"), QV_ERR_FILE_OPEN);
    // Neither failed copy of OVLPG05.DAT left a file behind.
    EXPECT_EQ(snapshot(staged()).size(), 1u);
}

TEST_F(MicroStagingTest, UnusableStagingDirectoryIs4108) {
    writeDelivery();
    testsupport::TempDir elsewhere("target");
    // A symlink to another directory stands where the staging directory would be, and nothing may
    // be written through it.
    ASSERT_EQ(::symlink(elsewhere.path().c_str(), staged().c_str()), 0);
    EXPECT_EQ(stage(folder("disk01"), 1), QV_ERR_MICRO_STAGING_DIR);
    EXPECT_TRUE(snapshot(elsewhere.path()).empty());
    ASSERT_EQ(::unlink(staged().c_str()), 0);
    // A file in its place, and a directory of another owner.
    ASSERT_TRUE(microdelivery::writeBytes(staged(), "x"));
    EXPECT_EQ(stage(folder("disk01"), 1), QV_ERR_MICRO_STAGING_DIR);
    ASSERT_EQ(::unlink(staged().c_str()), 0);
    // Only root can chown to another user, so the other-owner case runs only with euid 0.
    if (::geteuid() == 0) {
        ASSERT_EQ(::mkdir(staged().c_str(), 0700), 0);
        ASSERT_EQ(::chown(staged().c_str(), 4242, 4242), 0);
        EXPECT_EQ(stage(folder("disk01"), 1), QV_ERR_MICRO_STAGING_DIR);
    }
}

// A source folder of 256 characters is over the limit: 4105 with the length.
TEST_F(MicroStagingTest, LongPathIs4105) {
    std::string dir = delivery_.path() + "/";
    // Pads after "<delivery>/" with 'p' until the path is exactly 256 characters, one past the
    // longest accepted.
    dir += std::string(256 - dir.size(), 'p');
    ASSERT_EQ(dir.size(), 256u);
    EXPECT_EQ(stage(dir, 1), QV_ERR_PATH_TOO_LONG);
    EXPECT_NE(testsupport::readFile(logDir() + "/apilog").find("Path length over :length = "),
              std::string::npos);
}

// Clearing deletes every model's files and MANAGE.DAT, and nothing else;
// it needs no unit and writes its own entry and exit lines.
TEST_F(MicroStagingTest, CancelClearsEveryModelsFiles) {
    ASSERT_EQ(::mkdir(staged().c_str(), 0700), 0);
    const char *ours[] = {"MAINPRG.DAT", "PRGMAG.DAT",  "OVLIDX.DAT",  "OVLPG00.DAT", "OVLPG06.DAT",
                          "OVLPG10.DAT", "FM1PRG.DAT",  "FM1MAIN.DAT", "RBTMAG.DAT",  "MANAGE.DAT"};
    for (const char *name : ours)
        ASSERT_TRUE(microdelivery::writeBytes(staged() + "/" + name, name));
    // OVLPG07.DAT survives while OVLPG06.DAT and OVLPG10.DAT go, so the clear does not delete
    // every file with the OVLPG prefix.
    ASSERT_TRUE(microdelivery::writeBytes(staged() + "/OVLPG07.DAT", "not ours"));
    ASSERT_TRUE(microdelivery::writeBytes(staged() + "/notes.txt", "not ours"));
    EXPECT_EQ(QV_CancelMicroFileConcat(), 0);
    EXPECT_EQ(snapshot(staged()), (Files{{"OVLPG07.DAT", "not ours"}, {"notes.txt", "not ours"}}));
    // Nothing staged: still 0.
    EXPECT_EQ(QV_CancelMicroFileConcat(), 0);
    const std::string log = testsupport::readFile(logDir() + "/apilog");
    EXPECT_NE(log.find("QV_CancelMicroFileConcat  Execute"), std::string::npos);
    EXPECT_NE(log.find("QV_CancelMicroFileConcat  Exit    0x00000000"), std::string::npos);
    // Without a home directory there is nothing to clear: 258.
    testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
    EXPECT_EQ(QV_CancelMicroFileConcat(), QV_ERR_INVALID_PARAMETER);
}

}  // namespace
