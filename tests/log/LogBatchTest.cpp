// Batched svplog lines (one append per controller dialogue) and the thread id of
// the date prefix, which each thread keeps: the file must read exactly as if
// every line had been written on its own, whatever way the batch ends.
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/LogFile.h"
#include "core/protocol/SvpLog.h"
#include "tests/log/LogTestUtil.h"
#include "tests/support/TestHome.h"

namespace {

using logtest::fileLines;
using testsupport::fileExists;
using testsupport::HomeTest;
using testsupport::readFile;

class LogBatchTest : public HomeTest {
  protected:
    // The whole file as one string, so a test can see that nothing at all was written while a
    // batch holds its lines.
    std::string svplog() const { return readFile(logDir() + "/svplog"); }
};

TEST_F(LogBatchTest, HeldLinesReachTheFileAtTheEndWithTheirTextsAndOrder) {
    {
        // The batch lives for this block only; its destructor writes the held lines, and the
        // checks after the block read the result.
        SvplogBatch batch;
        svplogLine("one");
        // The writer adds a newline after the format's own, which gives the empty line expected as
        // lines[2].
        svplogPrintf("error: read: errno = %X(%s)\n", 5, "EIO");  // its own newline stays
        svpTraceOut("raw %d", 3);
        // The timed trace gets the 35-character date prefix, so substr(35) below leaves only the
        // text.
        svpTraceOut_t(" Connection Timeout (error=%d)", 111);
        // A direct logput to svplog during the batch is held too and keeps its place among the
        // other lines.
        logput("svplog", "direct", 1);
        // apilog is not the batched log, so its line is on disk at once while svplog is still
        // empty.
        apiTraceOut("api line");  // another log: written at once
        EXPECT_EQ(svplog(), "");
        EXPECT_EQ(fileLines(logDir() + "/apilog"), std::vector<std::string>{"api line"});
    }
    std::vector<std::string> lines = fileLines(logDir() + "/svplog");
    ASSERT_EQ(lines.size(), 6u) << svplog();
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], "error: read: errno = 5(EIO)");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "raw 3");
    EXPECT_EQ(lines[4].substr(35), " Connection Timeout (error=111)");
    EXPECT_EQ(lines[5], "direct");
}

TEST_F(LogBatchTest, FlushWritesWhatIsHeldAndTheBatchGoesOn) {
    SvplogBatch batch;
    svplogLine("a");
    // flush writes what is held and leaves the batch collecting, so "b" is held again until the
    // next flush.
    batch.flush();
    EXPECT_EQ(svplog(), "a\n");
    batch.flush();  // nothing held: nothing written
    svplogLine("b");
    EXPECT_EQ(svplog(), "a\n");
    batch.flush();
    EXPECT_EQ(svplog(), "a\nb\n");
}

TEST_F(LogBatchTest, FullBufferIsWrittenEarlyInWholeLines) {
    std::string expected;
    {
        SvplogBatch batch;
        // 40 lines of 501 bytes make 20040 bytes; once the buffer fills, lines must reach the file
        // before the batch ends, in whole lines only, with at most one line's room left unused.
        for (int i = 0; i < 40; ++i) {  // 40 lines of 501 bytes: about 20 KB
            std::string line(500, static_cast<char>('A' + i % 26));
            svplogLine(line.c_str());
            expected += line + "\n";
        }
        const std::string early = svplog();
        EXPECT_GE(early.size(), LogBatch::kCapacity - 501);
        EXPECT_LT(early.size(), expected.size());
        EXPECT_EQ(early, expected.substr(0, early.size()));
        EXPECT_EQ(early.back(), '\n');
    }
    EXPECT_EQ(svplog(), expected);
}

TEST_F(LogBatchTest, LineLongerThanTheBufferFollowsWhatWasHeld) {
    // A line longer than the buffer cannot be held, yet "before" must still reach the file ahead
    // of it and "after" after it.
    const std::string longLine(LogBatch::kCapacity + 100, 'L');
    {
        SvplogBatch batch;
        svplogLine("before");
        logput("svplog", longLine.c_str(), 1);
        svplogLine("after");
    }
    EXPECT_EQ(svplog(), "before\n" + longLine + "\nafter\n");
}

TEST_F(LogBatchTest, InnerBatchAndOtherThreadsDoNotDisturbTheOrder) {
    {
        SvplogBatch outer;
        svplogLine("1");
        {
            // A nested batch on the same thread is idle: its end writes nothing, and "2" stays
            // with the outer batch.
            SvplogBatch inner;  // idle: the outer batch keeps collecting
            svplogLine("2");
        }
        EXPECT_EQ(svplog(), "");
        // Batches are per thread: another thread's line goes straight to the file, ahead of the
        // held 1, 2 and 3.
        std::thread other([] { svplogLine("other thread"); });  // not held
        other.join();
        EXPECT_EQ(svplog(), "other thread\n");
        svplogLine("3");
    }
    EXPECT_EQ(svplog(), "other thread\n1\n2\n3\n");
    svplogLine("no batch");  // after the batch: straight to the file
    EXPECT_EQ(svplog(), "other thread\n1\n2\n3\nno batch\n");
}

TEST_F(LogBatchTest, ExceptionLeavingTheScopeStillWritesTheLines) {
    try {
        // Unwinding runs the batch destructor, so the held line is written even though the block
        // is left by a throw.
        SvplogBatch batch;
        svplogLine("before the throw");
        throw std::runtime_error("stop");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(svplog(), "before the throw\n");
}

TEST_F(LogBatchTest, AppendOfAFullLogRotatesFirst) {
    const std::string path = logDir() + "/svplog";
    const off_t limit = static_cast<off_t>(getLogSizeLimit());
    // The log is made exactly as large as the limit, all zero bytes; the batch's append must
    // rotate first, so ".pre" gets the whole old content and the log only the two new lines.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, limit), 0);
    ::close(fd);
    {
        SvplogBatch batch;
        svplogLine("x");
        svplogLine("y");
    }
    EXPECT_EQ(svplog(), "x\ny\n");
    ASSERT_TRUE(fileExists(path + ".pre"));
    EXPECT_EQ(readFile(path + ".pre").size(), static_cast<size_t>(limit));
}

TEST(LogBatchIdle, BatchOfAnotherLogLeavesSvplogLinesAlone) {
    testsupport::TempDir home;
    testsupport::ScopedEnv homeEnv("BRELMOX_HOME", home.path().c_str());
    testsupport::ScopedEnv logEnv("TORQ_LOG_DIR_PATH", home.path().c_str());
    // This batch collects applog only: svplog lines pass straight through, and the applog line
    // waits until flush, which returns 0.
    LogBatch batch("applog", true);
    ASSERT_TRUE(batch.isCollecting());
    svplogLine("s");
    logput("applog", "a", 1);
    EXPECT_EQ(readFile(home.file("svplog")), "s\n");
    EXPECT_FALSE(fileExists(home.file("applog")));
    EXPECT_EQ(batch.flush(), 0);
    EXPECT_EQ(readFile(home.file("applog")), "a\n");
}

// The date prefix's thread id: each thread its own, also the same thread asked
// again, and a forked child's thread (a new id) after a fork.
std::string ownThreadTag() {
    char tag[16];
    // The tid is kept to its low 16 bits and printed as four upper-case hex digits in angle
    // brackets plus a blank, so tid 0x1A2B3 gives "<A2B3> ".
    std::snprintf(tag, sizeof tag, "<%04X> ", static_cast<unsigned>(syscall(SYS_gettid)) & 0xFFFF);
    return tag;
}

bool prefixHasOwnThread() {
    char buf[48];
    // The 35-character prefix ends with the 7-character thread tag, which therefore starts at
    // offset 28.
    return getDateString(buf) == 35 && std::string(buf).substr(28) == ownThreadTag();
}

TEST(DateStringThread, EachThreadAndAForkedChildShowTheirOwnId) {
    EXPECT_TRUE(prefixHasOwnThread());
    EXPECT_TRUE(prefixHasOwnThread());
    bool other = false;
    // Asked twice in a new thread: an id kept per thread must be this thread's own, not the main
    // thread's.
    std::thread t([&] { other = prefixHasOwnThread() && prefixHasOwnThread(); });
    t.join();
    EXPECT_TRUE(other);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child's thread has a new tid; a prefix still showing the parent's id makes the child
        // exit with 1.
        _exit(prefixHasOwnThread() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(prefixHasOwnThread());
}

}  // namespace
