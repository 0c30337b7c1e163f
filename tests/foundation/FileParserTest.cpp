/*
 * Exercises FileParser, a line reader that opens a file by path and a numeric mode. The fixture
 * writes content to a temporary file and opens it in mode 3; each test then reads with readLine,
 * readLine2, skipLine, getFields or getLineWithoutSpace. After a read, the flags isEmptyLine,
 * isTruncated, failed and checkEOF describe that read, so they are checked before the next call.
 * The expected return codes are 0 for a line, -1 for a blank line, end of file or a refused size,
 * -2 for a line that does not fit, and 260 from openFile for a missing file.
 */
#include "core/foundation/FileParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestHome.h"

namespace {

using testsupport::TempDir;
using testsupport::fileExists;
using testsupport::writeFile;

class FileParserTest : public ::testing::Test {
protected:
    // Writes content to a file of the temporary directory and opens it (mode 3).
    void open(const std::string &content) {
        path_ = dir_.file("input.txt");
        ASSERT_TRUE(writeFile(path_, content));
        // An ASSERT in a helper returns only from open, so a failed open does not stop the test
        // body itself.
        ASSERT_EQ(0, parser_.openFile(path_.c_str(), 3));
    }

    TempDir dir_;
    std::string path_;
    FileParser parser_;
};

TEST_F(FileParserTest, CommentEmptyLineAndEndOfFile) {
    open("# a comment\n\na=1\n");
    char buf[1025];
    // The comment line is skipped and the blank line comes back as -1, which isEmptyLine tells
    // apart from end of file.
    EXPECT_EQ(-1, parser_.readLine(buf, sizeof buf));
    EXPECT_EQ(1, parser_.isEmptyLine());
    EXPECT_EQ(0, parser_.isTruncated());

    EXPECT_EQ(0, parser_.readLine(buf, sizeof buf));
    EXPECT_STREQ("a=1", buf);
    EXPECT_EQ(0, parser_.isEmptyLine());

    // At the end, -1 comes with isEmptyLine 0, and only checkEOF shows that no lines are left.
    EXPECT_EQ(-1, parser_.readLine(buf, sizeof buf));
    EXPECT_EQ(0, parser_.isEmptyLine());
    EXPECT_EQ(0, parser_.isTruncated());
    EXPECT_NE(0, parser_.checkEOF());
}

TEST_F(FileParserTest, OverlongLineIsCutAndRestDropped) {
    open(std::string(2000, 'x') + "\nnext\n");
    // A size of 1025 holds 1,024 characters plus the NUL; the guard bytes past that size catch any
    // write beyond it.
    std::vector<char> buf(1025 + 16, 'G');  // guard bytes after the 1,025 the reader may use
    EXPECT_EQ(0, parser_.readLine(buf.data(), 1025));
    EXPECT_EQ(1, parser_.isTruncated());
    EXPECT_EQ(std::string(1024, 'x'), std::string(buf.data()));
    for (size_t i = 1025; i < buf.size(); i++) {
        EXPECT_EQ('G', buf[i]) << "byte " << i << " written past the buffer";
    }
    // The remaining 976 characters of the long line are dropped, so the next read starts at "next"
    // and clears the truncation flag.
    EXPECT_EQ(0, parser_.readLine(buf.data(), 1025));
    EXPECT_EQ(0, parser_.isTruncated());
    EXPECT_STREQ("next", buf.data());
}

TEST_F(FileParserTest, LineThatFitsExactlyIsNotTruncated) {
    // 1,024 characters fit a 1,025-byte buffer, with or without a final newline.
    open(std::string(1024, 'a') + "\n" + std::string(1024, 'b'));
    char buf[1025];
    EXPECT_EQ(0, parser_.readLine(buf, sizeof buf));
    EXPECT_EQ(0, parser_.isTruncated());
    EXPECT_EQ(std::string(1024, 'a'), buf);
    EXPECT_EQ(0, parser_.readLine(buf, sizeof buf));
    EXPECT_EQ(0, parser_.isTruncated());
    EXPECT_EQ(std::string(1024, 'b'), buf);
    EXPECT_EQ(-1, parser_.readLine(buf, sizeof buf));
}

TEST_F(FileParserTest, LongCommentIsSkippedWhole) {
    // A comment longer than the 100-byte buffer is skipped whole, neither returned in pieces nor
    // flagged as truncated.
    open("#" + std::string(3000, 'c') + "\nkey=v\n");
    char buf[100];
    EXPECT_EQ(0, parser_.readLine(buf, sizeof buf));
    EXPECT_STREQ("key=v", buf);
    EXPECT_EQ(0, parser_.isTruncated());
}

TEST_F(FileParserTest, ReadLine2KeepsCommentsAndSizeLimits) {
    open("#c\nlast");
    char buf[16];
    // A size of 1 leaves no room for a character besides the NUL, and 0 none at all, so both calls
    // are refused.
    EXPECT_EQ(-1, parser_.readLine(buf, 1));
    EXPECT_EQ(-1, parser_.readLine2(buf, 0));
    EXPECT_EQ(0, parser_.readLine2(buf, sizeof buf));
    EXPECT_STREQ("#c", buf);
    EXPECT_EQ(0, parser_.readLine2(buf, sizeof buf));
    EXPECT_STREQ("last", buf);  // a last line without a newline
    EXPECT_EQ(-1, parser_.readLine2(buf, sizeof buf));
    EXPECT_NE(0, parser_.checkEOF());
}

TEST_F(FileParserTest, SkipLineDropsOneLine) {
    open("first line\nsecond\n");
    parser_.skipLine();
    char buf[32];
    EXPECT_EQ(0, parser_.readLine(buf, sizeof buf));
    EXPECT_STREQ("second", buf);
}

TEST(FileParserOpenTest, ModesAndMissingFiles) {
    TempDir dir;
    std::string missing = dir.file("missing.txt");
    FileParser p;
    // Mode 3 only opens an existing file, and a null path gets the same 260.
    EXPECT_EQ(260, p.openFile(missing.c_str(), 3));
    EXPECT_EQ(-1, p.initialize(missing.c_str(), 2));
    EXPECT_FALSE(fileExists(missing));
    EXPECT_EQ(nullptr, FileParser::createFileParser(missing.c_str(), 2));
    EXPECT_EQ(260, p.openFile(nullptr, 3));

    // Mode 1 creates the missing file empty and reads it.
    std::unique_ptr<FileParser> created(FileParser::createFileParser(missing.c_str(), 1));
    ASSERT_NE(nullptr, created);
    EXPECT_TRUE(fileExists(missing));
    char buf[8];
    EXPECT_EQ(-1, created->readLine(buf, sizeof buf));
    EXPECT_NE(0, created->checkEOF());
    // After close, getFile is null and later reads report the end of the file.
    EXPECT_EQ(0, created->close());
    EXPECT_EQ(nullptr, created->getFile());
    EXPECT_EQ(-1, created->readLine(buf, sizeof buf));  // no file: end, no crash

    // Modes other than 3 go through initialize: 260 for a missing file with mode 2.
    EXPECT_EQ(260, p.openFile(dir.file("other.txt").c_str(), 2));
    // This file was created by the mode 1 open above, so mode 2 now finds it and returns 0.
    EXPECT_EQ(0, p.openFile(missing.c_str(), 2));
}

// One line for getFields: width is the limit for each field, result the expected return, and first
// and second the field texts, which must be empty whenever the line is refused.
struct FieldsCase {
    const char *content;
    int width;
    int result;
    const char *first;
    const char *second;
};

TEST(FileParserFieldsTest, TwoFieldLines) {
    const FieldsCase cases[] = {
        {"key  value\n", 8, 9, "key", "value"},
        {"  key   value  \n", 8, 11, "key", "value"},
        {"key value third\n", 8, -2, "", ""},
        {"key\n", 8, -2, "", ""},
        {"longerkey value\n", 8, -2, "", ""},
        {"12345678 x   \n", 8, 11, "12345678", "x"},
        {"a b\tc\n", 8, 5, "a", "b\tc"},  // only the blank separates
        {"aaaaaaaa bbbbbbbb cccccccc\n", 8, -2, "", ""},  // longer than the line buffer
        {"", 8, -1, "", ""},
    };
    for (const FieldsCase &c : cases) {
        SCOPED_TRACE(c.content);
        TempDir dir;
        std::string path = dir.file("f.txt");
        ASSERT_TRUE(writeFile(path, c.content));
        FileParser p;
        ASSERT_EQ(0, p.openFile(path.c_str(), 3));
        // "stale" shows whether getFields clears both outputs when it refuses the line.
        char a[16] = "stale";
        char b[16] = "stale";
        char *fields[2] = {a, b};
        EXPECT_EQ(c.result, p.getFields(fields, c.width));
        EXPECT_STREQ(c.first, a);
        EXPECT_STREQ(c.second, b);
    }
}

TEST(FileParserFieldsTest, LineWithoutSpaceFoldsBlanksAcrossPieces) {
    TempDir dir;
    std::string path = dir.file("f.txt");
    // 400 characters: a run of blanks straddles the 301-character piece boundary.
    std::string line = std::string(295, 'a') + std::string(20, ' ') + std::string(85, 'b');
    ASSERT_TRUE(writeFile(path, line + "\nshort\n"));
    FileParser p;
    // A run of blanks is folded into one blank even where it crosses a piece boundary, and the
    // return value is the length of the folded text.
    ASSERT_EQ(0, p.openFile(path.c_str(), 3));
    char buf[512];
    std::string expect = std::string(295, 'a') + " " + std::string(85, 'b');
    EXPECT_EQ(static_cast<int>(expect.size()), p.getLineWithoutSpace(buf, sizeof buf));
    EXPECT_EQ(expect, buf);
    EXPECT_EQ(5, p.getLineWithoutSpace(buf, sizeof buf));
    EXPECT_STREQ("short", buf);
    EXPECT_EQ(-1, p.getLineWithoutSpace(buf, sizeof buf));
}

TEST(FileParserFieldsTest, LineWithoutSpaceStopsAtBufferEnd) {
    TempDir dir;
    std::string path = dir.file("f.txt");
    ASSERT_TRUE(writeFile(path, std::string(1000, 'z') + "\n"));
    FileParser p;
    ASSERT_EQ(0, p.openFile(path.c_str(), 3));
    char buf[16 + 8];
    memset(buf, 'G', sizeof buf);
    // The line does not fit, so -2 is returned, the text is cut as shown below, and the guard
    // bytes past size must stay untouched.
    EXPECT_EQ(-2, p.getLineWithoutSpace(buf, 16));
    EXPECT_EQ(std::string(14, 'z'), buf);  // terminated at size-2 characters
    for (size_t i = 16; i < sizeof buf; i++) {
        EXPECT_EQ('G', buf[i]);
    }
}

// A physical line past the reader's bound fails the reader for the rest of
// the file, whichever way it is read; lines up to the bound read as before.
TEST_F(FileParserTest, APhysicalLinePastTheBoundEndsTheFile) {
    // endless is one NUL byte longer than the bound, while longest is exactly at the bound and
    // reads only as a truncated line.
    const std::string endless(FileParser::kMaxPhysicalLine + 1, '\0');
    const std::string longest(FileParser::kMaxPhysicalLine, 'q');
    char buf[64];
    open("a=1\n" + endless + "\nb=2\n");
    EXPECT_EQ(0, parser_.readLine(buf, sizeof buf));
    EXPECT_FALSE(parser_.failed());
    EXPECT_EQ(-1, parser_.readLine(buf, sizeof buf));
    EXPECT_TRUE(parser_.failed());
    EXPECT_EQ(1, parser_.isTruncated());
    EXPECT_EQ(-1, parser_.readLine(buf, sizeof buf));  // b=2 is never reached
    EXPECT_EQ(-1, parser_.getLineWithoutSpace(buf, sizeof buf));

    // Reopening through the fixture clears the failed state left by the previous file.
    open(longest + "\nb=2\n");
    EXPECT_EQ(0, parser_.readLine(buf, sizeof buf));
    EXPECT_EQ(1, parser_.isTruncated());
    EXPECT_EQ(0, parser_.readLine(buf, sizeof buf));
    EXPECT_STREQ("b=2", buf);
    EXPECT_FALSE(parser_.failed());

    open(endless + "\n");
    EXPECT_EQ(-2, parser_.getLineWithoutSpace(buf, sizeof buf));
    EXPECT_TRUE(parser_.failed());
    // With no newline at all, skipLine also passes the bound and marks the reader failed.
    open(endless);
    parser_.skipLine();
    EXPECT_TRUE(parser_.failed());
}

TEST(FileParserFieldNameTest, Characters) {
    const char *good[] = {"QV700", "a-b/c_d", "", "Z9"};
    // Letters, digits, '-', '/', '_' and the empty text pass; a name holding any other byte makes
    // the whole call return -1.
    EXPECT_EQ(0, FileParser::fieldNameCheck(good, 4));
    const char *bad[][2] = {{"ok", "a b"}, {"a=b", "ok"}, {"ok", "x.y"}, {"\xE3\x81\x82", "ok"}};
    for (auto &names : bad) {
        SCOPED_TRACE(std::string(names[0]) + "|" + names[1]);
        EXPECT_EQ(-1, FileParser::fieldNameCheck(names, 2));
    }
    // Only the first count texts are checked.
    EXPECT_EQ(0, FileParser::fieldNameCheck(bad[1] + 1, 1));
}

}  // namespace
