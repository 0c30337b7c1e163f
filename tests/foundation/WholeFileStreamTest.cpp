// The stream form of the whole-file writer: the text reaches the path only on
// commit, a short temporary name serves long file names, appending copies the
// old content first and never opens anything but a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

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

// A text of many buffers, printed in a given way: lines numbered so that a
// lost, doubled or reordered piece shows; blocks larger than the stream's
// buffer go to the writer as they are.
struct LongText {
    const char *name;
    int lines;       // numbered lines of about 40 bytes
    size_t block;    // then a block of this many bytes (0: none), twice
};

std::string printLongText(FILE *f, const LongText &form) {
    std::string expected;
    char line[64];
    for (int n = 0; n < form.lines; ++n) {
        const int size = snprintf(line, sizeof line, "line %08d of the long text .......\n", n);
        fputs(line, f);
        expected.append(line, static_cast<size_t>(size));
    }
    for (int k = 0; k < 2 && form.block > 0; ++k) {
        std::string block(form.block, static_cast<char>('a' + k));
        block.back() = '\n';
        fwrite(block.data(), 1, block.size(), f);
        fputs("after the block\n", f);
        expected += block + "after the block\n";
    }
    return expected;
}

const LongText kLongTexts[] = {
    {"two buffers", 7000, 0},
    {"many buffers", 60000, 0},
    {"blocks over a buffer", 20000, 700 * 1024},
    {"blocks only", 0, 3 * 1024 * 1024},
};

// A text longer than the stream's buffer is written buffer by buffer as it is printed: it
// reaches the path whole and in order, and only on commit.
TEST_F(WholeFileStreamTest, LongTextReachesThePathWholeAndInOrder) {
    const std::string path = homeFile("long.txt");
    for (const LongText &form : kLongTexts) {
        SCOPED_TRACE(form.name);
        ASSERT_TRUE(writeFile(path, "old\n"));
        WholeFile out(path.c_str(), kRules);
        FILE *f = nullptr;
        ASSERT_EQ(out.openStream(false, &f), 0);
        const std::string expected = printLongText(f, form);
        EXPECT_EQ(readFile(path), "old\n");
        ASSERT_EQ(out.commitStream(), 0);
        const std::string now = readFile(path);
        ASSERT_EQ(now.size(), expected.size());
        EXPECT_TRUE(now == expected);
        EXPECT_EQ(testsupport::listNames(home()).size(), 2u);  // log and the path
    }
}

// A long text that is not committed (a failed body) leaves the path as it was
// and no temporary file; so does one whose stream was closed by the writer.
TEST_F(WholeFileStreamTest, LongTextNotCommittedLeavesThePath) {
    const std::string path = homeFile("long.txt");
    ASSERT_TRUE(writeFile(path, "old\n"));
    {
        WholeFile out(path.c_str(), kRules);
        FILE *f = nullptr;
        ASSERT_EQ(out.openStream(true, &f), 0);
        printLongText(f, kLongTexts[2]);
    }
    EXPECT_EQ(readFile(path), "old\n");
    EXPECT_EQ(testsupport::listNames(home()).size(), 2u);
    // Opened again, the same object starts over with a new temporary file.
    WholeFile out(path.c_str(), kRules);
    FILE *f = nullptr;
    ASSERT_EQ(out.openStream(false, &f), 0);
    printLongText(f, kLongTexts[0]);
    ASSERT_EQ(out.openStream(true, &f), 0);
    const std::string expected = "old\n" + printLongText(f, kLongTexts[1]);
    ASSERT_EQ(out.commitStream(), 0);
    EXPECT_TRUE(readFile(path) == expected);
    EXPECT_EQ(testsupport::listNames(home()).size(), 2u);
}

// A long text replaces a file longer or shorter than itself, or none: the
// file ends up exactly the text, empty too; an append keeps the old text
// first.
TEST_F(WholeFileStreamTest, ReplacedFileEndsAsTheText) {
    struct Case {
        const char *name;
        size_t oldSize;   // the file at the path before (0: none)
        int form;         // the text: a kLongTexts entry, -1 a short one, -2 none
        bool append;
    };
    const Case cases[] = {
        {"replaced file longer than the text", 3 << 20, 0, false},
        {"replaced file shorter than the text", 1200 << 10, 3, false},
        {"long file, short text", 2 << 20, -1, false},
        {"short file, no text", 100, -2, false},
        {"no file, long text", 0, 1, false},
        {"append to a long file", 2 << 20, 0, true},
    };
    const std::string path = homeFile("long.txt");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        const std::string old(c.oldSize, 'o');
        if (c.oldSize > 0) {
            ASSERT_TRUE(writeFile(path, old));
        }
        WholeFile out(path.c_str(), kRules);
        FILE *f = nullptr;
        ASSERT_EQ(out.openStream(c.append, &f), 0);
        std::string expected = c.append ? old : std::string();
        if (c.form >= 0)
            expected += printLongText(f, kLongTexts[c.form]);
        else if (c.form == -1) {
            fputs("short\n", f);
            expected += "short\n";
        }
        ASSERT_EQ(out.commitStream(), 0);
        const std::string now = readFile(path);
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(static_cast<size_t>(st.st_size), expected.size());
        EXPECT_TRUE(now == expected) << now.size() << " bytes of " << expected.size();
        EXPECT_EQ(testsupport::listNames(home()).size(), 2u);
    }
    // Not committed: the temporary file goes, the path stays.
    const std::string old(3 << 20, 'o');
    ASSERT_TRUE(writeFile(path, old));
    {
        WholeFile out(path.c_str(), kRules);
        FILE *f = nullptr;
        ASSERT_EQ(out.openStream(false, &f), 0);
        fputs("dropped\n", f);
    }
    EXPECT_TRUE(readFile(path) == old);
    EXPECT_EQ(testsupport::listNames(home()).size(), 2u);
}

}  // namespace
