// Counting and mapping the blocks of a staged set, and sending them to a
// simulated dual QV700 by WRITE BUFFER mode 5 with their affix.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/foundation/Bytes.h"
#include "core/unit/Unit.h"
#include "setup/MicroCheck.h"
#include "features/firmware/MicroUpdate.h"
#include "sim/ArraySim.h"
#include "tests/firmware/MicroDelivery.h"
#include "tests/support/SimArray.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnitRecord.h"

namespace {

using microdelivery::pattern;
using microdelivery::prgmag;
using microdelivery::writeBytes;

// Joins four bytes at offset at, most significant first, so bytes 00 00 75 50 give 0x7550 (30032);
// every affix word below is read this way.
std::uint32_t word(const arraysim::Bytes &b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) |
           (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// Copies the bytes from offset from to the end into a std::string, so a payload compares directly
// with the strings from prgmag and pattern.
std::string tail(const arraysim::Bytes &b, std::size_t from) {
    return std::string(b.begin() + static_cast<long>(from), b.end());
}

// Counts and maps the blocks of files staged under home()/micro for a unit built from a record of
// type QV_TYPE_QV700, device 0; no array is started and nothing is sent.
class MicroCountTest : public testsupport::HomeTest {
  protected:
    MicroCountTest() {
        ::mkdir(dir().c_str(), 0700);
        UnitParam p = testsupport::UnitRecord("a").hosts("ctl0.example").qvType(QV_TYPE_QV700).device(0);
        unit_ = testsupport::unitFromRecord(p);
        // An empty source folder is enough here, since these tests only read what is already
        // staged.
        m_.reset(MicroUpdate::createMicroUpdate(unit_.get(), ""));
    }
    std::string dir() const { return home() + "/micro"; }
    void put(const std::string &name, const std::string &bytes) {
        ASSERT_TRUE(writeBytes(dir() + "/" + name, bytes));
    }
    std::unique_ptr<Unit> unit_;
    std::unique_ptr<MicroUpdate> m_;
};

// LAN blocks hold 30,000 bytes: 0, 30,000 and 30,001 bytes make 0, 1 and 2
// blocks; the mapping walks the staged list in order.
TEST_F(MicroCountTest, BlocksFollowFileSizes) {
    put("PRGMAG.DAT", prgmag("0713/A00"));  // 32 bytes
    put("OVLIDX.DAT", "");                  // MANAGE.DAT: 32 bytes, 1 block
    put("MAINPRG.DAT", pattern(30000, 1));  // 1 block
    put("OVLPG00.DAT", "");                 // none
    put("OVLPG01.DAT", pattern(30001, 2));  // 2 blocks
    // Starting at -1 makes a call that never writes the count show up as a mismatch.
    int count = -1;
    // MANAGE.DAT is PRGMAG.DAT (32 bytes) plus an empty OVLIDX.DAT: 32 bytes, 1 block. MAINPRG.DAT
    // gives 1, OVLPG00.DAT 0, and OVLPG01.DAT gives 2 (30000 + 1), so 4 in all.
    ASSERT_EQ(m_->getDownloadCount(&count), 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(microdelivery::readBytes(dir() + "/MANAGE.DAT"), prgmag("0713/A00"));

    // Each case is a block index, the expected return code, and on success the position in the
    // staged list and the byte offset within that file.
    struct Case {
        int block;
        int rc;
        int file;
        long offset;
    };
    // Staged positions are 0 MANAGE.DAT, 1 MAINPRG.DAT, 2 OVLPG00.DAT and 3 OVLPG01.DAT. The empty
    // file at 2 owns no block, so block 2 is file 3 at 0 and block 3 is file 3 at 30000; index 4
    // (past the end) and -1 both fail.
    const Case cases[] = {{0, 0, 0, 0},       {1, 0, 1, 0}, {2, 0, 3, 0},
                          {3, 0, 3, 30000},   {4, QV_ERR_FILE_OPEN, -1, -1},
                          {-1, QV_ERR_FILE_OPEN, -1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.block);
        int file = -1;
        // The placeholder 99 is never compared, because file and offset are only checked when the
        // call succeeds.
        long offset = 99;
        EXPECT_EQ(m_->getNthFile(c.block, &file, &offset), c.rc);
        if (c.rc == 0) {
            EXPECT_EQ(file, c.file);
            EXPECT_EQ(offset, c.offset);
        }
    }
    // The last block of a file holds its rest.
    int rc = -1;
    // File 3 from offset 30000 holds 30001 - 30000 = 1 byte; the returned buffer is the 32-byte
    // affix plus that byte. The caller owns it.
    std::unique_ptr<Bytes> last(m_->readMicroFile(3, 30000, &rc));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getLength(), 32 + 1);

    // A missing staged file: counting skips it, mapping past it stops.
    ASSERT_EQ(::unlink((dir() + "/MAINPRG.DAT").c_str()), 0);
    // With MAINPRG.DAT gone, the count is MANAGE.DAT's 1 block plus OVLPG01.DAT's 2.
    ASSERT_EQ(m_->getDownloadCount(&count), 0);
    EXPECT_EQ(count, 3);
    int file = -1;
    long offset = 0;
    EXPECT_EQ(m_->getNthFile(0, &file, &offset), 0);
    // The count still reports 3, yet block 1 fails: mapping stops at the missing file instead of
    // stepping over it.
    EXPECT_EQ(m_->getNthFile(1, &file, &offset), QV_ERR_FILE_OPEN);
}

// Mode bit 0 builds MANAGE.DAT from RBTMAG.DAT instead of PRGMAG.DAT; a
// missing source fails the count (260) and leaves the count untouched.
TEST_F(MicroCountTest, ManageFileFollowsTheMode) {
    put("PRGMAG.DAT", prgmag("0713/A00"));
    put("RBTMAG.DAT", pattern(29990, 3));
    put("OVLIDX.DAT", pattern(20, 4));
    int count = -1;
    ASSERT_EQ(m_->getDownloadCount(&count), 0);
    // With mode bit 0 clear, MANAGE.DAT is PRGMAG.DAT + OVLIDX.DAT = 52 bytes, 1 block; no other
    // staged file exists.
    EXPECT_EQ(count, 1);
    // Mode 3 sets bit 0. The source becomes RBTMAG.DAT + OVLIDX.DAT = 30010 bytes, which makes 2
    // blocks (30000 and 10).
    m_->setMode(3);
    ASSERT_EQ(m_->getDownloadCount(&count), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(microdelivery::readBytes(dir() + "/MANAGE.DAT"), pattern(29990, 3) + pattern(20, 4));
    ASSERT_EQ(::unlink((dir() + "/OVLIDX.DAT").c_str()), 0);
    // The sentinel -7 shows that a failed count leaves its output alone.
    count = -7;
    EXPECT_EQ(m_->getDownloadCount(&count), QV_ERR_FILE_OPEN);
    EXPECT_EQ(count, -7);
    // The MANAGE.DAT built by the earlier call stays as it was when a source is missing.
    EXPECT_EQ(microdelivery::readBytes(dir() + "/MANAGE.DAT"), pattern(29990, 3) + pattern(20, 4));
}

// Starts a simulated QV700 array and initializes its unit before any staging. The recorded
// commands are then cleared, so the checks below see only WRITE BUFFER commands sent by download.
class MicroDownloadTest : public testsupport::SimArrayTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(startArray(QV_TYPE_QV700, true));
        unit_ = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit_.get(), 0), 0);
        ::mkdir(dir().c_str(), 0700);
        clear();
    }
    std::string dir() const { return home() + "/micro"; }
    void put(const std::string &name, const std::string &bytes) {
        ASSERT_TRUE(writeBytes(dir() + "/" + name, bytes));
    }
    std::unique_ptr<Unit> unit_;
};

// Blocks 0..3 of a staged set: CDB 3B 05 00 00 00 00 <24-bit length> 00, the
// eight affix words and the file bytes at their offsets.
TEST_F(MicroDownloadTest, BlocksCarryAffixAndFileBytes) {
    // The expected MANAGE.DAT is 32 + 10 = 42 bytes, which fits in block 0.
    const std::string manage = prgmag("0713/A00") + pattern(10, 9);
    put("PRGMAG.DAT", prgmag("0713/A00"));
    put("OVLIDX.DAT", pattern(10, 9));
    // 30001 bytes split into blocks 1 and 2 (30000 and 1 bytes), and FM1MAIN.DAT's 5 bytes make
    // block 3.
    put("MAINPRG.DAT", pattern(30001, 5));
    put("FM1MAIN.DAT", pattern(5, 6));
    // Empty overlays have no block; mapping walks past them.
    for (const char *overlay : {"OVLPG00.DAT", "OVLPG01.DAT", "OVLPG02.DAT", "OVLPG03.DAT",
                                "OVLPG04.DAT", "OVLPG05.DAT", "OVLPG08.DAT", "OVLPG09.DAT",
                                "OVLPG10.DAT"})
        put(overlay, "");
    std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(unit_.get(), ""));
    ASSERT_NE(m, nullptr);
    // Each row holds the expected first, third and sixth affix words and the payload after the
    // affix.
    struct Block {
        std::uint32_t type;
        std::uint32_t last;
        std::uint32_t flag;
        std::string data;
    };
    const std::string main = pattern(30001, 5);
    // Type 0 is MANAGE.DAT, 1 is MAINPRG.DAT and 3 is FM1MAIN.DAT. Block 0's sixth word is 7, the
    // value download receives as its last argument here, while the other blocks carry 1.
    const Block blocks[] = {{0, 3, 7, manage},
                            {1, 0, 1, main.substr(0, 30000)},
                            {1, 0, 1, main.substr(30000)},
                            {3, 0, 1, pattern(5, 6)}};
    for (int b = 0; b < 4; ++b) {
        ASSERT_EQ(m->download(unit_.get(), b, 7), 0) << b;
    }
    // All four commands reach index 0 of the simulator, and none reach index 1.
    const std::vector<arraysim::Dialogue> sent = commands(0, 0x3B);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_TRUE(commands(1, 0x3B).empty());
    for (int b = 0; b < 4; ++b) {
        SCOPED_TRACE(b);
        const arraysim::Dialogue &d = sent[static_cast<std::size_t>(b)];
        // Block 1 sends 32 + 30000 = 30032 bytes, which gives CDB length bytes 00 75 50; block 0
        // sends 32 + 42 = 74.
        const std::size_t length = 32 + blocks[b].data.size();
        const arraysim::Bytes cdb = {0x3B,
                                     0x05,
                                     0x00,
                                     0x00,
                                     0x00,
                                     0x00,
                                     static_cast<std::uint8_t>(length >> 16),
                                     static_cast<std::uint8_t>(length >> 8),
                                     static_cast<std::uint8_t>(length),
                                     0x00};
        EXPECT_EQ(arraysim::Bytes(d.cdb.begin(), d.cdb.begin() + 10), cdb);
        ASSERT_EQ(d.dataOut.size(), length);
        // The affix words are, in order: type, block index, the per-row third word, payload
        // length, 0, flag, 0 and 0.
        EXPECT_EQ(word(d.dataOut, 0), blocks[b].type);
        EXPECT_EQ(word(d.dataOut, 4), static_cast<std::uint32_t>(b));
        EXPECT_EQ(word(d.dataOut, 8), blocks[b].last);
        EXPECT_EQ(word(d.dataOut, 12), blocks[b].data.size());
        EXPECT_EQ(word(d.dataOut, 16), 0u);
        EXPECT_EQ(word(d.dataOut, 20), blocks[b].flag);
        EXPECT_EQ(word(d.dataOut, 24), 0u);
        EXPECT_EQ(word(d.dataOut, 28), 0u);
        EXPECT_EQ(tail(d.dataOut, 32), blocks[b].data);
    }
    // The block after the last: 260, nothing sent.
    clear();
    // Clearing first keeps the four earlier commands out of this check.
    EXPECT_EQ(m->download(unit_.get(), 4, 0), QV_ERR_FILE_OPEN);
    EXPECT_TRUE(commands(0, 0x3B).empty());
}

// The VU350 set sends everything inside MANAGE.DAT behind 01 00 FF 00.
TEST_F(MicroDownloadTest, VU350AffixIsFourBytes) {
    put("PRGMAG.DAT", prgmag("0312/A"));
    put("OVLIDX.DAT", "idx");
    put("MAINPRG.DAT", "main");
    for (const char *overlay : {"OVLPG00.DAT", "OVLPG01.DAT", "OVLPG02.DAT", "OVLPG03.DAT",
                                "OVLPG04.DAT", "OVLPG05.DAT", "OVLPG08.DAT", "OVLPG09.DAT",
                                "OVLPG10.DAT"})
        put(overlay, "");
    put("OVLPG06.DAT", "six");
    // This object comes from the type-only factory, yet it is sent through the simulated QV700
    // unit.
    std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(QV_TYPE_VU350));
    ASSERT_NE(m, nullptr);
    int count = 0;
    ASSERT_EQ(m->getDownloadCount(&count), 0);
    // For this model only MANAGE.DAT is staged: 32 + 3 + 4 + 3 = 42 bytes, one block. It gathers
    // OVLPG06.DAT as well, and the empty overlays add nothing.
    EXPECT_EQ(count, 1);
    ASSERT_EQ(m->download(unit_.get(), 0, 0), 0);
    const std::vector<arraysim::Dialogue> sent = commands(0, 0x3B);
    ASSERT_EQ(sent.size(), 1u);
    // After the four-byte affix, the payload follows the VU350 manage order: PRGMAG.DAT,
    // OVLIDX.DAT, MAINPRG.DAT, then the overlays.
    const std::string expected = std::string("\x01\x00\xFF\x00", 4) + prgmag("0312/A") + "idx" + "main" + "six";
    EXPECT_EQ(tail(sent[0].dataOut, 0), expected);
}

// Without a staged PRGMAG.DAT nothing is sent: 4111 with its message.
TEST_F(MicroDownloadTest, NothingStagedIs4111) {
    put("MAINPRG.DAT", "main");
    std::unique_ptr<MicroUpdate> m(MicroUpdate::createMicroUpdate(unit_.get(), ""));
    // The missing PRGMAG.DAT fails download before any command is sent.
    EXPECT_EQ(m->download(unit_.get(), 0, 0), QV_ERR_MICRO_NOT_STAGED);
    EXPECT_TRUE(commands(0, 0x3B).empty());
    EXPECT_TRUE(logged("micro program read failed, Filename=" + dir() + "/PRGMAG.DAT"));
    // The buffer is pre-filled (8 characters plus NUL), which shows that getRevision empties it
    // even when it fails.
    char revision[9] = "xxxxxxxx";
    EXPECT_EQ(m->getRevision(revision, 0), QV_ERR_MICRO_NOT_STAGED);
    EXPECT_STREQ(revision, "");
}

}  // namespace
