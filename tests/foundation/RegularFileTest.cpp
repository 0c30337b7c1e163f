// Opening the files the library reads: a regular file (also through a link)
// opens; a named pipe, a device, a directory or nothing at the path gives no
// descriptor at once, never a wait for a writer.
#include "core/foundation/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/foundation/FileParser.h"
#include "core/foundation/TokenCutter.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::TempDir;
using testsupport::writeFile;

class RegularFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(writeFile(dir_.file("plain"), "a=1\n"));
        ASSERT_EQ(::mkfifo(dir_.file("fifo").c_str(), 0600), 0);
        ASSERT_EQ(::symlink("/dev/zero", dir_.file("zero").c_str()), 0);
        ASSERT_EQ(::symlink(dir_.file("fifo").c_str(), dir_.file("to-fifo").c_str()), 0);
        ASSERT_EQ(::symlink(dir_.file("plain").c_str(), dir_.file("to-plain").c_str()), 0);
        ASSERT_EQ(::mkdir(dir_.file("dir").c_str(), 0700), 0);
    }
    TempDir dir_;
};

TEST_F(RegularFileTest, OnlyRegularFilesOpen) {
    struct Case {
        const char *name;
        bool opens;
        int error;
    };
    const Case cases[] = {
        {"plain", true, 0},     {"to-plain", true, 0}, {"fifo", false, EINVAL},
        {"to-fifo", false, EINVAL}, {"zero", false, EINVAL}, {"dir", false, EINVAL},
        {"missing", false, ENOENT},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = dir_.file(k.name);
        errno = 0;
        const int fd = openRegularFile(path.c_str());
        EXPECT_EQ(fd >= 0, k.opens);
        if (fd >= 0) {
            char c = 0;
            EXPECT_EQ(::read(fd, &c, 1), 1);  // blocking mode again, data readable
            EXPECT_EQ(c, 'a');
            ::close(fd);
        } else {
            EXPECT_EQ(errno, k.error);
        }
        std::FILE *f = fopenRegularFile(path.c_str(), "rb");
        EXPECT_EQ(f != nullptr, k.opens);
        if (f != nullptr)
            std::fclose(f);
    }
    EXPECT_EQ(openRegularFile(nullptr), -1);
}

// The line readers every home-file reader builds on refuse a pipe or a device
// instead of waiting on it or reading it forever; mode 1 does not create a
// file over a pipe.
TEST_F(RegularFileTest, LineReadersRefuseWhatIsNotAFile) {
    for (const char *name : {"fifo", "zero", "dir"}) {
        SCOPED_TRACE(name);
        const std::string path = dir_.file(name);
        FileParser parser;
        EXPECT_EQ(parser.openFile(path.c_str(), 3), 260);
        EXPECT_EQ(parser.initialize(path.c_str(), 1), -1);
        TokenCutter cutter;
        EXPECT_EQ(cutter.fileOpen(path.c_str()), 260);
    }
    struct stat st;
    ASSERT_EQ(::lstat(dir_.file("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
