// The NNC BIOS file set: the list rules, the blocks of a 300,000-byte BIOS
// file and a 10-byte dizo6 file, the revision bounds, and staging all at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "features/firmware/NasBiosFirm.h"
#include "tests/firmware/EncDelivery.h"
#include "tests/support/RegistryHome.h"

namespace {

using encdelivery::Files;
using microdelivery::pattern;
using microdelivery::snapshot;

// Fixture with a registry home; each test writes an NNC BIOS delivery into its own "nasbios"
// temporary folder, and staging writes into home()/nncbios.
class NasBiosFirmTest : public testsupport::RegistryHomeTest {
  protected:
    NasBiosFirmTest() : delivery_("nasbios") {}
    std::string dir() const { return delivery_.path(); }
    std::string staged() const { return home() + "/nncbios"; }
    // ASSERT_TRUE needs a void function, which is why writing the folder is wrapped here.
    void write(const Files &files) { ASSERT_TRUE(encdelivery::writeFolder(dir(), files)); }
    testsupport::TempDir delivery_;
};

// List lines: separators, later lines, comments; the refusals.
TEST_F(NasBiosFirmTest, ListLines) {
    struct Case {
        std::string list;
        int rc;
        const char *bios;  // entry 0's name when rc is 0
        const char *message;
    };
    // The second case shows that a space works as a separator, that comments, blank lines and
    // unknown keys are skipped, and that a last line without a newline counts. The third shows
    // that a repeated key keeps its later value.
    const Case cases[] = {
        {"bios_fname=a.bin\ndizo6_fname=d.bin\n", 0, "a.bin", nullptr},
        {"# comment\n\nbios_fname a.bin\nother=1\ndizo6_fname d.bin", 0, "a.bin", nullptr},
        {"bios_fname=x.bin\nbios_fname=a.bin\ndizo6_fname=d.bin\n", 0, "a.bin", nullptr},
        {"bios_fname=a.bin b.bin\n", QV_ERR_NNC_FORMAT, nullptr, "File format error :Item count = 2"},
        {"bios_fname\n", QV_ERR_NNC_FORMAT, nullptr, "File format error :Item count = -1"},
        {"bios_fname=" + std::string(256, 'n') + "\n", QV_ERR_NNC_FORMAT, nullptr,
         "File format error :bios_fname filename is too long"},
        {"dizo6_fname=" + std::string(1100, 'n') + "\n", QV_ERR_FILE_CONTENT, nullptr, nullptr},
        {"bios_fname=../x\n", QV_ERR_NNC_FORMAT, nullptr,
         "File format error :bios_fname filename is invalid"},
        {"dizo6_fname=a/b\n", QV_ERR_NNC_FORMAT, nullptr,
         "File format error :dizo6_fname filename is invalid"},
        {"bios_fname=..\n", QV_ERR_NNC_FORMAT, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list.substr(0, 40));
        write({{"nas_bios.inf", c.list}, {"a.bin", "A"}, {"d.bin", "D"}});
        std::unique_ptr<NasBiosFirm> f(NasBiosFirm::create(dir().c_str()));
        // getNasBiosFirmFilename only parses the list; it fills entry 0 with the BIOS file and
        // entry 1 with the dizo6 file.
        EXPECT_EQ(f->getNasBiosFirmFilename(), c.rc);
        if (c.rc == 0) {
            EXPECT_STREQ(f->nameOf(0), c.bios);
            EXPECT_STREQ(f->nameOf(1), "d.bin");
            // kind 1 marks the BIOS file and kind 2 the dizo6 file; the same kinds come back with
            // each download block.
            EXPECT_EQ(f->kindOf(0), 1);
            EXPECT_EQ(f->kindOf(1), 2);
        }
        if (c.message != nullptr) {
            EXPECT_TRUE(logged(c.message));
        }
    }
}

// 300,000 + 10 bytes: four blocks with their kinds, places and sizes.
TEST_F(NasBiosFirmTest, Blocks) {
    const std::string bios = pattern(300000, 1);
    const std::string dizo = "0123456789";
    write({{"nas_bios.inf", "bios_fname=bios.bin\ndizo6_fname=dizo.bin\n"},
           {"bios.bin", bios},
           {"dizo.bin", dizo}});
    std::unique_ptr<NasBiosFirm> f(NasBiosFirm::create(dir().c_str()));
    unsigned int count = 0;
    // 300,000 bytes split into 131,072-byte blocks give 3 blocks (131,072 + 131,072 + 37,856), and
    // the dizo6 file adds 1, for 4.
    ASSERT_EQ(f->getNasBiosFirmDownloadCount(&count), 0);
    EXPECT_EQ(count, 4u);
    struct Block {
        int kind, locate, transfer;
        std::string data;
    };
    // The BIOS blocks carry locate kinds 0x81, 0x80 and 0x82 in file order. The 10-byte dizo6 file
    // is sent with transfer size 12, and the test checks its two bytes after the data are zero.
    const Block blocks[] = {{1, 0x81, 131072, bios.substr(0, 131072)},
                            {1, 0x80, 131072, bios.substr(131072, 131072)},
                            {1, 0x82, 37856, bios.substr(262144)},
                            {2, 0x83, 12, dizo}};
    std::unique_ptr<NasBiosUploadInformation> info(new NasBiosUploadInformation);
    for (unsigned int b = 0; b < 4; ++b) {
        SCOPED_TRACE(b);
        // Zeroed before each call, so nothing of the previous block remains in the buffer.
        std::memset(info.get(), 0, sizeof *info);
        ASSERT_EQ(f->getNasBiosFirmDownloadData(b, info.get()), 0);
        EXPECT_EQ(info->kind, blocks[b].kind);
        EXPECT_EQ(info->locate_kind, blocks[b].locate);
        EXPECT_EQ(info->transfer_size, blocks[b].transfer);
        EXPECT_EQ(std::string(reinterpret_cast<char *>(info->data), blocks[b].data.size()),
                  blocks[b].data);
        if (blocks[b].data.size() < sizeof info->data) {
            EXPECT_EQ(info->data[blocks[b].data.size()], 0);
            EXPECT_EQ(info->data[blocks[b].data.size() + 1], 0);
        }
    }
    // Index 4 equals the block count, so it is out of range and the call returns the
    // internal-error code.
    EXPECT_EQ(f->getNasBiosFirmDownloadData(4, info.get()), QV_ERR_INTERNAL);
}

// The revision: 8 bytes at 0x10000 of the staged BIOS file.
TEST_F(NasBiosFirmTest, Revision) {
    struct Case {
        std::string bios;
        int rc;
        const char *revision;
    };
    // 65,536 filler bytes put the revision at offset 0x10000. "REV0000" leaves the file 65,543
    // bytes long, one short of the 8 bytes needed; 0x7D is accepted, while 0x7E and 0x1F are
    // refused.
    const Case cases[] = {
        {std::string(65536, 'x') + "REV00001", 0, "REV00001"},
        {std::string(65536, 'x') + "REV0000", QV_ERR_NNC_FORMAT, nullptr},
        {std::string(65536, 'x') + "REV0000\x7D", 0, "REV0000\x7D"},
        {std::string(65536, 'x') + "REV0000\x7E", QV_ERR_NNC_FORMAT, nullptr},
        {std::string(65536, 'x') + "REV\x1F" "0000", QV_ERR_NNC_FORMAT, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bios.size());
        write({{"nas_bios.inf", "bios_fname=b.bin\ndizo6_fname=d.bin\n"},
               {"b.bin", c.bios},
               {"d.bin", "D"}});
        std::unique_ptr<NasBiosFirm> f(NasBiosFirm::create(dir().c_str()));
        ASSERT_EQ(f->getNasBiosFirmFilename(), 0);
        // getRevision reads the staged copy, so the set has to be staged first.
        ASSERT_EQ(f->fileConcat(dir().c_str()), 0);
        // Eight marker bytes plus a NUL; on success getRevision must overwrite them with the
        // 8-byte revision and its terminator.
        char revision[9] = "zzzzzzzz";
        EXPECT_EQ(f->getRevision(revision), c.rc);
        if (c.rc == 0) {
            EXPECT_STREQ(revision, c.revision);
        }
    }
    EXPECT_TRUE(logged("nnc bios program size is short, Filesize=65543"));
    EXPECT_TRUE(logged("nnc bios revision invalid"));
}

// Staging: the whole set, the list last; a missing or piped file, a list
// naming one file, a symlinked "nncbios" and no home leave no staged list.
TEST_F(NasBiosFirmTest, Staging) {
    const Files set = {{"nas_bios.inf", "bios_fname=b.bin\ndizo6_fname=d.bin\n"},
                       {"b.bin", pattern(1000, 2)},
                       {"d.bin", "D"}};
    write(set);
    std::unique_ptr<NasBiosFirm> f(NasBiosFirm::create(dir().c_str()));
    ASSERT_EQ(f->getNasBiosFirmFilename(), 0);
    ASSERT_EQ(f->fileConcat((dir() + "/").c_str()), 0);
    // Staging copies the whole set, the list included, under the same names.
    EXPECT_EQ(snapshot(staged()), set);
    struct stat st;
    ASSERT_EQ(::stat(staged().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(f->fileClear(), 0);
    EXPECT_TRUE(snapshot(staged()).empty());

    // The dizo6 file missing, then a pipe: 4183, nothing staged.
    ASSERT_EQ(::unlink((dir() + "/d.bin").c_str()), 0);
    EXPECT_EQ(f->fileConcat(dir().c_str()), QV_ERR_NNC_NOT_FOUND);
    EXPECT_TRUE(logged("nnc bios not found, Filename=" + dir() + "/d.bin"));
    ASSERT_EQ(::mkfifo((dir() + "/d.bin").c_str(), 0600), 0);
    // A FIFO in the dizo6 file's place counts as not found, just like a missing file.
    EXPECT_EQ(f->fileConcat(dir().c_str()), QV_ERR_NNC_NOT_FOUND);
    EXPECT_TRUE(snapshot(staged()).empty());
    ASSERT_EQ(::unlink((dir() + "/d.bin").c_str()), 0);
    write(set);

    // A list naming one file: 4186 at staging.
    write({{"nas_bios.inf", "bios_fname=b.bin\n"}});
    std::unique_ptr<NasBiosFirm> one(NasBiosFirm::create(dir().c_str()));
    ASSERT_EQ(one->getNasBiosFirmFilename(), 0);
    EXPECT_EQ(one->fileConcat(dir().c_str()), QV_ERR_NNC_FORMAT);
    EXPECT_TRUE(logged("File format error :dizo6_fname filename is not found"));
    EXPECT_TRUE(snapshot(staged()).empty());
    write(set);

    // A symlinked "nncbios": 4184.
    ASSERT_EQ(::rmdir(staged().c_str()), 0);
    const std::string other = home() + "/other";
    ASSERT_EQ(::mkdir(other.c_str(), 0755), 0);
    ASSERT_EQ(::symlink(other.c_str(), staged().c_str()), 0);
    EXPECT_EQ(f->fileConcat(dir().c_str()), QV_ERR_NNC_STAGING_DIR);
    EXPECT_TRUE(snapshot(other).empty());
    ASSERT_EQ(::unlink(staged().c_str()), 0);

    // No home directory: 268.
    testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
    // Parsing still succeeds without a home because the list is read from the delivery folder.
    // Staging and clearing both need home and return QV_ERR_PATH.
    std::unique_ptr<NasBiosFirm> g(NasBiosFirm::create(dir().c_str()));
    ASSERT_EQ(g->getNasBiosFirmFilename(), 0);
    EXPECT_EQ(g->fileConcat(dir().c_str()), QV_ERR_PATH);
    EXPECT_EQ(g->fileClear(), QV_ERR_PATH);
}

}  // namespace

namespace {

// The API functions without an array, on a set staged in "nncbios".
class NncBiosLocalApiTest : public testsupport::RegistryHomeTest {};

TEST_F(NncBiosLocalApiTest, CountRevisionCancel) {
    // Seeded with 7 and 'z' bytes so the test can see that a failing call resets count to 0 and
    // the revision to "".
    unsigned int count = 7;
    NNCBiosRevision rev;
    std::memset(&rev, 'z', sizeof rev);
    // Nothing is staged yet: the cancel returns 0, while count and revision fail with the NNC open
    // error.
    EXPECT_EQ(QV_CancelNNCBiosFileConcat(), 0);
    EXPECT_EQ(QV_GetNNCBiosDownloadCount(&count), QV_ERR_NNC_OPEN);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(QV_GetLocalNNCBiosRevision(&rev), QV_ERR_NNC_OPEN);
    EXPECT_STREQ(rev.nncbiosrevision, "");
    EXPECT_EQ(QV_GetNNCBiosDownloadCount(nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("Invalid Parameter : count = NULL"));
    EXPECT_EQ(QV_GetLocalNNCBiosRevision(nullptr), QV_ERR_INVALID_PARAMETER);

    const std::string staged = home() + "/nncbios";
    const Files set = {{"nas_bios.inf", "bios_fname=b.bin\ndizo6_fname=d.bin\n"},
                       {"b.bin", std::string(65536, 'x') + "REV00001" + std::string(200000, 'y')},
                       {"d.bin", "D"}};
    ASSERT_TRUE(encdelivery::writeFolder(staged, set));
    // A file that is not part of the set, used to show the cancel deletes only the set.
    ASSERT_TRUE(microdelivery::writeBytes(staged + "/keep.txt", "mine"));
    ASSERT_EQ(QV_GetNNCBiosDownloadCount(&count), 0);
    EXPECT_EQ(count, 3u + 1u);  // 265,544 bytes in 3 blocks, the dizo6 file in 1
    ASSERT_EQ(QV_GetLocalNNCBiosRevision(&rev), 0);
    EXPECT_STREQ(rev.nncbiosrevision, "REV00001");
    EXPECT_EQ(QV_CancelNNCBiosFileConcat(), 0);
    EXPECT_EQ(snapshot(staged), (Files{{"keep.txt", "mine"}}));

    testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
    // With no home, count and cancel return QV_ERR_PATH rather than the nothing-staged results
    // seen above.
    EXPECT_EQ(QV_GetNNCBiosDownloadCount(&count), QV_ERR_PATH);
    EXPECT_EQ(QV_CancelNNCBiosFileConcat(), QV_ERR_PATH);
}

}  // namespace
