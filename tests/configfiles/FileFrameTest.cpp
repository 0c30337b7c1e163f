// The frame of the configuration-file functions with a test exporter: the
// entry and exit lines, the safe output around the export (backup name, path
// lengths, a leftover backup, a failing or throwing export) and lock 9.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/configfiles/FileFrame.h"
#include "tests/support/ExportKit.h"
#include "tests/support/TestHome.h"
#include "tests/support/VendorPageArray.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::TestExport;
using testsupport::writeFile;

// kOld is written before an export so a test can tell whether the old file survived; kName is the
// function name the frame puts on its entry and exit lines.
const char kOld[] = "old content\n";
const char kName[] = "QV_TestFileExport";
const char kUnit[] = "array1";

// True when line is the exit line of the test function.
bool isExitLine(const std::string &line) {
    // Both the function name and " Exit " must appear, so a line that only mentions the name, or
    // the exit line of another function, does not count.
    return line.find(kName) != std::string::npos && line.find(" Exit ") != std::string::npos;
}

class FileFrameTest : public vendorpage::VendorPageArrayTest {
  protected:
    void SetUp() override {
        vendorpage::VendorPageArrayTest::SetUp();
        // Each test runs against a QV600 unit registered here; ASSERT_NO_FATAL_FAILURE ends the
        // test at once if registering failed.
        ASSERT_NO_FATAL_FAILURE(startRegistered("QV600"));
    }

    // The frame around the writer: no checks, QV_Initialize as the gate, the
    // export with safe output (or straight to the path).
    int run(TestExport &writer, const std::string &path, bool backup = true) {
        // p points into the caller's string and the lambdas capture it by value; path is a
        // reference parameter, so the pointer stays valid for the whole call.
        const char *p = path.c_str();
        // fileCall gets the function name, the argument words for the entry line, the unit name
        // and four slots. The check refuses an empty path with 258, which
        // ChecksAndGatesEndTheFrameBeforeTheLock expects as QV_ERR_INVALID_PARAMETER. The gate
        // runs initialize(-1) on the unit, the body exports, and the last slot is left empty.
        return fileframe::fileCall(
            kName, {apiWord(kUnit), apiWord(p)}, "array1", nullptr,
            {[p] { return p[0] == '\0' ? 258 : 0; },
             [](ApiUnit &unit) { return unit.initialize(-1); },
             [&](ApiUnit &) {
                 // exportWithBackup moves an existing file aside to path + ".constitutebackup"
                 // before writing. exportDirect writes to the path itself, which
                 // TheDirectFormKeepsTheOldFileOnFailure exercises.
                 return backup ? fileframe::exportWithBackup(writer, "array1", nullptr, p)
                               : fileframe::exportDirect(writer, "array1", nullptr, p);
             },
             nullptr});
    }
    int run(const std::string &path) {
        // A default TestExport writes testExportBody(), which hasBody looks for.
        TestExport writer;
        return run(writer, path);
    }

    // A path of exactly length characters in the home directory.
    std::string pathOfLength(size_t length) const {
        // Precondition: length must be at least the directory's size. The 'p' padding fills the
        // rest; for example, a 30-character home plus the slash is 31, so length 238 gives 207
        // 'p's.
        const std::string dir = home() + "/";
        return dir + std::string(length - dir.size(), 'p');
    }

    // The body is searched for anywhere in the file, so text before or after it does not matter.
    bool hasBody(const std::string &path) const {
        return readFile(path).find(testsupport::testExportBody()) != std::string::npos;
    }
};

TEST_F(FileFrameTest, EntryAndExitLinesFrameTheExport) {
    const std::string path = homeFile("list.txt");
    // Clearing earlier log lines leaves newLogLines with only this call's lines, so front is the
    // entry line and back the exit line.
    forgetLog();
    ASSERT_EQ(run(path), 0);
    const std::vector<std::string> lines = newLogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines.front().find(kName), std::string::npos) << lines.front();
    // The entry line lists the argument words after " Execute ", in the order given to fileCall,
    // each followed by a blank.
    EXPECT_NE(lines.front().find(" Execute " + vendorpage::word(kUnit) + " " +
                                 vendorpage::word(path.c_str()) + " "),
              std::string::npos)
        << lines.front();
    EXPECT_TRUE(isExitLine(lines.back())) << lines.back();
    EXPECT_TRUE(hasBody(path));
}

TEST_F(FileFrameTest, SafeOutputReplacesTheFileAndLeavesNoBackup) {
    const std::string path = homeFile("list.txt");
    ASSERT_TRUE(writeFile(path, kOld));
    ASSERT_EQ(run(path), 0);
    EXPECT_TRUE(hasBody(path));
    // A successful export removes the backup it made.
    EXPECT_FALSE(fileExists(path + ".constitutebackup"));

    // A failing export puts the old file back.
    ASSERT_TRUE(writeFile(path, kOld));
    TestExport failing;
    // The failing body leaves a partial line in the new file. The frame still passes its code 1234
    // through and puts kOld back from the backup.
    failing.body = [](TestExport &x) {
        x.putLine2(0, "partial");
        return 1234;
    };
    EXPECT_EQ(run(failing, path), 1234);
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_FALSE(fileExists(path + ".constitutebackup"));
}

TEST_F(FileFrameTest, ALeftoverBackupBlocksTheExportAndIsKept) {
    const std::string path = homeFile("list.txt");
    ASSERT_TRUE(writeFile(path, kOld));
    // A backup already at that name blocks the rename of the current file. The export refuses with
    // QV_ERR_FILE_OPEN, touches neither file and logs the path.
    ASSERT_TRUE(writeFile(path + ".constitutebackup", "earlier\n"));
    forgetLog();
    EXPECT_EQ(run(path), QV_ERR_FILE_OPEN);
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_EQ(readFile(path + ".constitutebackup"), "earlier\n");
    EXPECT_TRUE(newLogHas("File Path Error. : File Name cannot rename. (" + path + ")"));
    // Without a file at the path there is nothing to move aside.
    ASSERT_EQ(unlink(path.c_str()), 0);
    // The stale backup is still there, yet the export succeeds because no rename is needed.
    EXPECT_EQ(run(path), 0);
    EXPECT_TRUE(hasBody(path));
}

// One path-length case: whether a file exists before the export (which brings the backup name's
// length into play), the expected code, and the message to find in the log.
struct LengthCase {
    size_t length;
    bool fileThere;
    int rc;
    const char *message;  // "" none
};

TEST_F(FileFrameTest, PathLengthsOfTheOutputAndTheBackupName) {
    // The backup name adds 17 characters (".constitutebackup"). So 238 + 17 = 255 passes, while
    // 239 + 17 = 256 is refused with 260. That is the same limit a 256-character output path hits
    // when no file is there.
    const LengthCase cases[] = {
        {238, true, 0, ""},
        {239, true, 260, "File Path Length is 256 over. File kind is backup."},
        {255, false, 0, ""},
        {256, false, 260, "File Path Length is 256 over. File kind is output."},
    };
    for (const LengthCase &c : cases) {
        SCOPED_TRACE(c.length);
        const std::string path = pathOfLength(c.length);
        ASSERT_EQ(path.size(), c.length);
        if (c.fileThere) {
            ASSERT_TRUE(writeFile(path, kOld));
        }
        forgetLog();
        EXPECT_EQ(run(path), c.rc);
        if (c.rc == 0) {
            EXPECT_TRUE(hasBody(path));
        } else if (c.fileThere) {
            EXPECT_EQ(readFile(path), kOld);
        } else {
            EXPECT_FALSE(fileExists(path));
        }
        if (c.message[0] != '\0') {
            EXPECT_TRUE(newLogHas(c.message));
        }
        // No case may leave a backup. Removing the output afterwards keeps the next length from
        // finding a file that case did not write.
        EXPECT_FALSE(fileExists(path + ".constitutebackup"));
        unlink(path.c_str());
    }
}

TEST_F(FileFrameTest, AThrowingWriterLeavesTheOldFileNoBackupAndNoExitLine) {
    const std::string path = homeFile("list.txt");
    ASSERT_TRUE(writeFile(path, kOld));
    TestExport throwing;
    // The body throws after writing a partial line. The frame turns the exception into 0xFFFF,
    // puts kOld back, removes the backup and writes no exit line.
    throwing.body = [](TestExport &x) -> int {
        x.putLine2(0, "partial");
        throw memoryAllocationError;
    };
    forgetLog();
    EXPECT_EQ(run(throwing, path), 0xFFFF);
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_FALSE(fileExists(path + ".constitutebackup"));
    EXPECT_FALSE(newLogHas(" Exit "));
    // Lock 9 was released: the next export runs.
    EXPECT_EQ(run(path), 0);
    EXPECT_TRUE(hasBody(path));
}

TEST_F(FileFrameTest, TheDirectFormKeepsTheOldFileOnFailure) {
    const std::string path = homeFile("list.txt");
    ASSERT_TRUE(writeFile(path, kOld));
    TestExport failing;
    failing.body = [](TestExport &) { return 1234; };
    // In the direct form a failing body's 1234 comes back, and kOld is still what the file holds
    // afterwards.
    EXPECT_EQ(run(failing, path, false), 1234);
    EXPECT_EQ(readFile(path), kOld);
    TestExport writer;
    EXPECT_EQ(run(writer, path, false), 0);
    EXPECT_TRUE(hasBody(path));
    EXPECT_FALSE(fileExists(path + ".constitutebackup"));
}

TEST_F(FileFrameTest, ChecksAndGatesEndTheFrameBeforeTheLock) {
    forgetLog();
    // An empty path fails the check, so neither the gate nor the body runs. Controller 0 sees no
    // dialogue, and the log holds just two lines, the last being the exit line.
    EXPECT_EQ(run(std::string()), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(dialogues(0).empty());
    const std::vector<std::string> lines = newLogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(isExitLine(lines.back())) << lines.back();
}

// Two exports from two threads: lock 9 lets only one body run at a time.
TEST_F(FileFrameTest, TwoExportsFromTwoThreadsDoNotInterleave) {
    // inside counts bodies running at once. A body that enters while another is running counts an
    // overlap.
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    auto body = [&](TestExport &x) {
        if (inside.fetch_add(1) != 0)
            overlaps.fetch_add(1);
        // Twenty lines with a 1 ms sleep each keep a body running for about 20 ms. That is long
        // enough for the other thread to enter if lock 9 let it.
        for (int i = 0; i < 20; ++i) {
            x.putLine2(0, "line");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        inside.fetch_sub(1);
        return 0;
    };
    // rc starts at -1, so a thread that never stores its code fails the checks.
    int rc[2] = {-1, -1};
    std::thread threads[2];
    for (int t = 0; t < 2; ++t) {
        threads[t] = std::thread([&, t] {
            TestExport writer;
            writer.body = body;
            // Each thread writes its own file, so only lock 9, not a shared path, can keep the two
            // bodies apart.
            rc[t] = run(writer, homeFile("list" + std::to_string(t) + ".txt"));
        });
    }
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(rc[0], 0);
    EXPECT_EQ(rc[1], 0);
    EXPECT_EQ(overlaps.load(), 0);
}

}  // namespace
