// Rotation of a log at its size limit, and the error log with its end marker.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "brelmox/log.h"
#include "core/foundation/Log.h"
#include "tests/log/LogTestUtil.h"
#include "tests/support/TestHome.h"

namespace {

using logtest::fileLines;
using testsupport::fileExists;
using testsupport::HomeTest;
using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::writeFile;

// Returns -1 when stat fails, so a missing file never equals an expected size and the comparison
// fails instead of crashing.
long long fileSize(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

class RotationTest : public HomeTest {
  protected:
    std::string apilog() const { return logDir() + "/apilog"; }
};

// Each case resets the environment, fills apilog with c.size bytes of 'o' and puts a known older
// .pre beside it. A write then either rotates, moving apilog over .pre, or appends. The table pins
// the limit at 520,000 bytes by default: 520000 rotates, 519999 does not. A value below the
// default, such as 100000, is ignored, so 100001 stays. A larger value, 1000000, moves the limit,
// so 600000 stays and 1000000 rotates. Non-numeric or empty values fall back to the default, so
// "600000x" with 550000 still rotates.
TEST_F(RotationTest, FileAtTheLimitMovesToPreBeforeTheNextLine) {
    struct Case {
        const char *limitEnv;  // PELVAN_LOG_FILE_SIZE, NULL unset
        long long size;        // size of apilog before the write
        bool rotated;
    } cases[] = {
        {nullptr, 520000, true},    {nullptr, 519999, false},
        {"100000", 520000, true},   {"100000", 100001, false},  // smaller values are ignored
        {"1000000", 600000, false}, {"1000000", 1000000, true},
        {"abc", 520000, true},      {"", 520000, true},
        {"520000", 520000, true},   {"600000x", 550000, true},  // not a number
    };
    for (const Case &c : cases) {
        ScopedEnv env("PELVAN_LOG_FILE_SIZE", c.limitEnv);
        std::string old(static_cast<size_t>(c.size), 'o');
        ASSERT_TRUE(writeFile(apilog(), old));
        ASSERT_TRUE(writeFile(apilog() + ".pre", "older generation\n"));
        EXPECT_EQ(apiTraceOut("new line"), 0);
        std::string what =
            std::string(c.limitEnv ? c.limitEnv : "unset") + " / " + std::to_string(c.size);
        if (c.rotated) {
            EXPECT_EQ(readFile(apilog()), "new line\n") << what;
            EXPECT_EQ(fileSize(apilog() + ".pre"), c.size) << what;
        } else {
            // "new line\n" is 9 bytes, so an unrotated apilog grows from c.size to c.size + 9, and
            // the older .pre must be left as it was.
            EXPECT_EQ(fileSize(apilog()), c.size + 9) << what;
            EXPECT_EQ(readFile(apilog() + ".pre"), "older generation\n") << what;
        }
    }
}

TEST_F(RotationTest, EveryWriterRotates) {
    std::string full(520000, 'f');
    const char *logs[] = {"applog", "svplog", "host.log"};
    for (const char *name : logs) {
        writeFile(logDir() + "/" + name, full);
    }
    QV_AppLogPut("a");
    svpTraceOut("s");
    QV_LogPut("host.log", "h");
    for (const char *name : logs) {
        std::string path = logDir() + "/" + name;
        EXPECT_EQ(fileSize(path + ".pre"), 520000) << name;
        EXPECT_EQ(fileLines(path).size(), 1u) << name;
    }
}

class ErrLogTest : public HomeTest {
  protected:
    std::string errlog() const { return homeFile("errlog.txt"); }
};

// The writer puts each new error in front of the closing "--- end ---" line, so the marker is the
// last line and appears only once after any number of writes.
TEST_F(ErrLogTest, MarkerStaysLastAndSingle) {
    ASSERT_TRUE(writeFile(errlog(), ""));
    EXPECT_EQ(QV_ErrLogPut("first error"), 0);
    EXPECT_EQ(readFile(errlog()), "first error\n--- end ---\n");
    EXPECT_EQ(QV_ErrLogPut("second error"), 0);
    EXPECT_EQ(readFile(errlog()), "first error\nsecond error\n--- end ---\n");
}

TEST_F(ErrLogTest, MissingFileIsCreated) {
    EXPECT_EQ(QV_ErrLogPut("e"), 0);
    EXPECT_EQ(readFile(errlog()), "e\n--- end ---\n");
}

TEST_F(ErrLogTest, FileWithoutMarkerIsAppendedTo) {
    // Without its newline the marker is not taken as the trailing line, so the new text is
    // appended right after it and a fresh marker follows.
    ASSERT_TRUE(writeFile(errlog(), "old text\n--- end ---"));  // marker without newline
    EXPECT_EQ(QV_ErrLogPut("new"), 0);
    EXPECT_EQ(readFile(errlog()), "old text\n--- end ---new\n--- end ---\n");
}

TEST_F(ErrLogTest, FullErrorLogIsRotated) {
    // 519,988 bytes plus the 12-byte "--- end ---\n" make exactly 520,000, the default limit, so
    // the next error rotates the file and starts a new one.
    std::string full(519988, 'x');
    ASSERT_TRUE(writeFile(errlog(), full + "--- end ---\n"));
    EXPECT_EQ(QV_ErrLogPut("after"), 0);
    EXPECT_EQ(readFile(errlog()), "after\n--- end ---\n");
    EXPECT_EQ(fileSize(errlog() + ".pre"), 520000);
}

TEST_F(ErrLogTest, DeleteRemovesTheFileAndToleratesItsAbsence) {
    // Deleting twice returns 0 both times, and a null message returns 0 without creating the file.
    EXPECT_EQ(QV_ErrLogPut("e"), 0);
    EXPECT_EQ(QV_ErrLogDelete(), 0);
    EXPECT_FALSE(fileExists(errlog()));
    EXPECT_EQ(QV_ErrLogDelete(), 0);
    EXPECT_EQ(QV_ErrLogPut(nullptr), 0);
    EXPECT_FALSE(fileExists(errlog()));
}

// A link in place of a log file is never written through: neither the error
// log of the home directory nor a log of the log directory reaches the file
// the link names.
TEST_F(ErrLogTest, LinksAreNotFollowed) {
    const std::string outside = homeFile("outside.txt");
    ASSERT_TRUE(writeFile(outside, "kept\n"));
    ASSERT_EQ(::symlink(outside.c_str(), errlog().c_str()), 0);
    EXPECT_EQ(QV_ErrLogPut("secret text"), 0);
    const std::string hostLog = logDir() + "/host.log";
    ASSERT_EQ(::symlink(outside.c_str(), hostLog.c_str()), 0);
    QV_LogPut("host.log", "host text");
    QV_AppLogPut("app text");
    EXPECT_EQ(readFile(outside), "kept\n");
}

// With BRELMOX_HOME unset, putting an error still reports 0, but deleting reports 268.
TEST_F(ErrLogTest, WithoutHomeNothingIsWritten) {
    ScopedEnv home("BRELMOX_HOME", nullptr);
    EXPECT_EQ(QV_ErrLogPut("e"), 0);
    EXPECT_EQ(QV_ErrLogDelete(), 268);
}

}  // namespace
