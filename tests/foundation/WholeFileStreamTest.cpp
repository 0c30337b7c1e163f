// The stream form of the whole-file writer: the text reaches the path only on
// commit, a short temporary name serves long file names, appending copies the
// old content first and never opens anything but a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "core/foundation/WholeFile.h"
#include "tests/support/ExportKit.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

const WholeFileRules kRules = {0666, true, 260, nullptr, 265, nullptr};

class WholeFileStreamTest : public testsupport::HomeTest {};

TEST_F(WholeFileStreamTest, TextReachesThePathOnlyOnCommit) {
    const std::string path = homeFile(std::string(250, 'w'));
    ASSERT_TRUE(writeFile(path, "old\n"));
    {
        WholeFile out(path.c_str(), kRules);
        FILE *f = nullptr;
        ASSERT_EQ(out.openStream(false, &f), 0);
        fprintf(f, "new %d\n", 1);
        EXPECT_EQ(readFile(path), "old\n");
        EXPECT_EQ(testsupport::listNames(home()).size(), 3u);  // log, path, temporary file
        ASSERT_EQ(out.commitStream(), 0);
    }
    EXPECT_EQ(readFile(path), "new 1\n");
    // Not committed: the temporary file goes with the object.
    {
        WholeFile out(path.c_str(), kRules);
        FILE *f = nullptr;
        ASSERT_EQ(out.openStream(true, &f), 0);
        fprintf(f, "more\n");
    }
    EXPECT_EQ(readFile(path), "new 1\n");
    EXPECT_EQ(testsupport::listNames(home()).size(), 2u);
}

TEST_F(WholeFileStreamTest, AppendCopiesTheOldContentFirst) {
    const std::string path = homeFile("list.txt");
    ASSERT_TRUE(writeFile(path, "first\n"));
    WholeFile out(path.c_str(), kRules);
    FILE *f = nullptr;
    ASSERT_EQ(out.openStream(true, &f), 0);
    fputs("second\n", f);
    ASSERT_EQ(out.commitStream(), 0);
    EXPECT_EQ(readFile(path), "first\nsecond\n");
}

// A named pipe is never opened to be appended to (that open would wait for a
// writer): 260 at once, and the pipe stays.
TEST_F(WholeFileStreamTest, AppendToANonRegularFileIs260) {
    const std::string path = homeFile("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    WholeFile out(path.c_str(), kRules);
    FILE *f = nullptr;
    EXPECT_EQ(out.openStream(true, &f), 260);
    EXPECT_EQ(f, nullptr);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(testsupport::listNames(home()).size(), 2u);  // log and the pipe
}

}  // namespace
