// Staging an enclosure firmware delivery into "micro_enc": the staged set and
// its marker, the manage-line rules, block counting and lookup, clearing, and
// the refusals, none of which leaves a file of the failed staging.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "core/foundation/Bytes.h"
#include "core/unit/Unit.h"
#include "features/firmware/ENCMicroUpdate.h"
#include "tests/firmware/EncDelivery.h"
#include "tests/support/RegistryHome.h"
#include "tests/support/UnitRecord.h"

namespace {

using encdelivery::Files;
using microdelivery::pattern;
using microdelivery::snapshot;

class EncStagingTest : public testsupport::RegistryHomeTest {
  protected:
    EncStagingTest() : delivery_("encdelivery") {
        unit_ = unitWith(QV_CONNECT_LAN);
    }
    static std::unique_ptr<Unit> unitWith(int connect) {
        UnitParam p = testsupport::UnitRecord("a")
                          .hosts("ctl0.example", "ctl1.example")
                          .qvType(QV_TYPE_QV700)
                          .device(0)
                          .connect(connect);
        return testsupport::unitFromRecord(p);
    }
    // The QV700 set with unit u (the LAN unit by default).
    std::unique_ptr<ENCMicroUpdate> qv700(Unit *u = nullptr) {
        std::unique_ptr<ENCMicroUpdate> m(ENCMicroUpdate::createENCMicroUpdate(4, 0, 3));
        m->setUnit(u != nullptr ? u : unit_.get());
        return m;
    }
    std::string folder() const { return delivery_.path(); }
    std::string staged() const { return home() + "/micro_enc"; }
    Files stagedFiles() const { return snapshot(staged()); }

    testsupport::TempDir delivery_;
    std::unique_ptr<Unit> unit_;
};

// A QV700 delivery without Q60_ENC.INF: every manage and data file and the
// marker, the trace line; three manage files staged, Q6R's blocks right
// after Q7R's.
TEST_F(EncStagingTest, QV700SetWithoutQ60) {
    const Files delivery = encdelivery::qv700Delivery();
    ASSERT_TRUE(encdelivery::writeFolder(folder(), delivery));
    std::unique_ptr<ENCMicroUpdate> m = qv700();
    EXPECT_FALSE(m->isCompletedFileExist());
    ASSERT_EQ(m->fileConcat(folder().c_str()), 0);
    Files expected = delivery;
    expected["completed_qv700_enc"] = "";
    EXPECT_EQ(stagedFiles(), expected);
    EXPECT_TRUE(m->isCompletedFileExist());
    EXPECT_TRUE(logged("Output manage file = qv700_enc"));
    struct stat st;
    ASSERT_EQ(::stat(staged().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    unsigned int count = 0;
    ASSERT_EQ(m->getDownloadCount(&count), 0);
    EXPECT_EQ(count, 4u);
    ASSERT_EQ(m->makeDownloadAdjustTable(), 0);
    // Q7ON, Q7R, Q60 (missing), Q6R: presence, staged count, ordinal.
    const int adjust[4][3] = {{1, 3, 0}, {1, 3, 1}, {-1, 0, 0}, {1, 3, 2}};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(m->adjustEntry(i)[k], adjust[i][k]) << i << "," << k;
    }
    struct Case {
        unsigned int block;
        const char *file;
        long long offset;
        unsigned int w0, w1, w2, w5;
    };
    const Case cases[] = {
        {0, "on.bin", 0, 0x31000000u, 0, 1, 0},
        {1, "on.bin", 30000, 0x31000000u, 1, 0, 0},
        {2, "r1.bin", 0, 0x21000000u, 0, 0, 1},
        {3, "q6r.bin", 0, 0x20000000u, 0, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.block);
        EncBlockPlace place = {};
        ASSERT_EQ(m->getNthFile(c.block, &place), 0);
        EXPECT_EQ(std::string(place.path), staged() + "/" + c.file);
        EXPECT_EQ(place.offset, c.offset);
        EXPECT_EQ(place.word0, c.w0);
        EXPECT_EQ(place.word1, c.w1);
        EXPECT_EQ(place.word2, c.w2);
        EXPECT_EQ(place.word4, 3u);
        EXPECT_EQ(place.word5, c.w5);
    }
    EncBlockPlace place = {};
    EXPECT_EQ(m->getNthFile(4, &place), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("Invalid parameter, no=4"));

    // Clearing removes the marker and what the manage files list, nothing else.
    ASSERT_TRUE(microdelivery::writeBytes(staged() + "/keep.txt", "mine"));
    EXPECT_EQ(m->fileClear(), 0);
    EXPECT_EQ(stagedFiles(), (Files{{"keep.txt", "mine"}}));
    EXPECT_EQ(m->getDownloadCount(&count), QV_ERR_ENC_NOT_STAGED);
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(logged("ENC micro program not exist"));
}

// Blocks per connect type: 30,000 bytes on LAN, 1,900 on RS-232C, 32,736
// otherwise; an empty data file has no block.
TEST_F(EncStagingTest, BlocksFollowTheConnectType) {
    Files d = encdelivery::qv700Delivery();
    ASSERT_TRUE(encdelivery::writeFolder(folder(), d));
    ASSERT_EQ(qv700()->fileConcat(folder().c_str()), 0);
    struct Case {
        int connect;
        int transfer;
        unsigned int blocks;
    };
    // on.bin 30,001, r1.bin 30,000, r2.bin 0, q6r.bin 22 bytes.
    const Case cases[] = {{QV_CONNECT_LAN, 30000, 2 + 1 + 1},
                          {QV_CONNECT_RS232C, 1900, 16 + 16 + 1},
                          {QV_CONNECT_SCSI, 32736, 1 + 1 + 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.connect);
        std::unique_ptr<Unit> u = unitWith(c.connect);
        std::unique_ptr<ENCMicroUpdate> m = qv700(u.get());
        EXPECT_EQ(m->getTransferMax(), c.transfer);
        unsigned int count = 0;
        ASSERT_EQ(m->getDownloadCount(&count), 0);
        EXPECT_EQ(count, c.blocks);
    }
    // The last block of on.bin on LAN holds its one remaining byte.
    std::unique_ptr<ENCMicroUpdate> m = qv700();
    int rc = -1;
    std::unique_ptr<Bytes> last(m->readMicroFile((staged() + "/on.bin").c_str(), 30000, &rc));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getLength(), 33);
}

// Manage lines that break the rules: 4119 with the line's message and the
// manage file named; nothing is staged, nothing written outside "micro_enc".
TEST_F(EncStagingTest, BadManageLinesStageNothing) {
    struct Case {
        std::string line;
        const char *message;
    };
    const Case cases[] = {
        {" \t ; only blanks\n", "File format error :Item count = -1"},
        {"on.bin 1\n", "File format error :Item count = 2"},
        {"on.bin 1 0 extra\n", "File format error :Item count = 4"},
        {std::string(254, 'a') + "\n", "Length is too long"},
        {"../x 1 0\n", nullptr},
        {"a/b 1 0\n", nullptr},
        {".. 1 0\n", nullptr},
        {"completed_qv600_enc 1 0\n", nullptr},
        {"Q60_ENC.INF 1 0\n", nullptr},
    };
    // Files the bad names would reach.
    ASSERT_TRUE(microdelivery::writeBytes(home() + "/x", "outside"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.substr(0, 30));
        Files d = encdelivery::qv700Delivery();
        d["Q7R_ENC.INF"] = "r1.bin 1 0\n" + c.line;
        d["completed_qv600_enc"] = "";
        d["Q60_ENC.INF"] = "r1.bin 1 0\n";
        ASSERT_TRUE(encdelivery::writeFolder(folder(), d));
        ::mkdir((folder() + "/a").c_str(), 0755);
        ASSERT_TRUE(microdelivery::writeBytes(folder() + "/a/b", "sub"));
        std::unique_ptr<ENCMicroUpdate> m = qv700();
        EXPECT_EQ(m->fileConcat(folder().c_str()), QV_ERR_ENC_FORMAT);
        EXPECT_TRUE(stagedFiles().empty());
        if (c.message != nullptr) {
            EXPECT_TRUE(logged(c.message));
        }
        EXPECT_TRUE(logged("File format error, Filename=" + staged() + "/Q7R_ENC.INF"));
        EXPECT_EQ(microdelivery::readBytes(home() + "/x"), "outside");
    }
    // A line of 253 characters and its line end is within the limit.
    Files d = encdelivery::qv700Delivery();
    d["Q7R_ENC.INF"] = "r1.bin 1 0" + std::string(243, ' ') + "\n";
    ASSERT_TRUE(encdelivery::writeFolder(folder(), d));
    EXPECT_EQ(qv700()->fileConcat(folder().c_str()), 0);
}

// Refusals before or during staging, each leaving nothing of the call.
TEST_F(EncStagingTest, RefusalsLeaveNothing) {
    ASSERT_TRUE(encdelivery::writeFolder(folder(), encdelivery::qv700Delivery()));
    // A manage file the set may not lack: 4117.
    ASSERT_EQ(::unlink((folder() + "/Q7R_ENC.INF").c_str()), 0);
    EXPECT_EQ(qv700()->fileConcat(folder().c_str()), QV_ERR_ENC_NOT_FOUND);
    EXPECT_TRUE(logged("micro program not found, Filename=" + folder() + "/Q7R_ENC.INF"));
    EXPECT_TRUE(stagedFiles().empty());
    ASSERT_TRUE(encdelivery::writeFolder(folder(), encdelivery::qv700Delivery()));

    // A data file that is a named pipe: 4117 at once, no wait for a writer.
    ASSERT_EQ(::unlink((folder() + "/r1.bin").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder() + "/r1.bin").c_str(), 0600), 0);
    EXPECT_EQ(qv700()->fileConcat(folder().c_str()), QV_ERR_ENC_NOT_FOUND);
    EXPECT_TRUE(stagedFiles().empty());
    // A symlinked data file: 4117 too.
    ASSERT_EQ(::unlink((folder() + "/r1.bin").c_str()), 0);
    ASSERT_EQ(::symlink((folder() + "/on.bin").c_str(), (folder() + "/r1.bin").c_str()), 0);
    EXPECT_EQ(qv700()->fileConcat(folder().c_str()), QV_ERR_ENC_NOT_FOUND);
    EXPECT_TRUE(stagedFiles().empty());
    ASSERT_EQ(::unlink((folder() + "/r1.bin").c_str()), 0);
    ASSERT_TRUE(encdelivery::writeFolder(folder(), encdelivery::qv700Delivery()));

    // A symlinked "micro_enc": 4113, its target untouched.
    ::rmdir(staged().c_str());
    const std::string other = home() + "/other";
    ASSERT_EQ(::mkdir(other.c_str(), 0755), 0);
    ASSERT_EQ(::symlink(other.c_str(), staged().c_str()), 0);
    EXPECT_EQ(qv700()->fileConcat(folder().c_str()), QV_ERR_ENC_STAGING_DIR);
    EXPECT_TRUE(logged("Making of directory was failed, Dir_name=" + staged()));
    EXPECT_TRUE(snapshot(other).empty());
    ASSERT_EQ(::unlink(staged().c_str()), 0);

    // No home directory: 268 before any file work.
    {
        testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
        EXPECT_EQ(qv700()->fileConcat(folder().c_str()), QV_ERR_PATH);
        EXPECT_EQ(qv700()->fileClear(), QV_ERR_PATH);
    }
    struct stat st;
    EXPECT_NE(::lstat(staged().c_str(), &st), 0);
}

// An empty path stages from the working directory.
TEST_F(EncStagingTest, EmptyPathIsTheWorkingDirectory) {
    ASSERT_TRUE(encdelivery::writeFolder(folder(), encdelivery::qv700Delivery()));
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(::chdir(folder().c_str()), 0);
    const int rc = qv700()->fileConcat("");
    ASSERT_EQ(::chdir(cwd), 0);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(stagedFiles().count("completed_qv700_enc"), 1u);
}

}  // namespace
