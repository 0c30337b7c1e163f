// The stream form of the whole-file writer with each write, fsync and rename
// failing in turn: a text of many buffers is written as it is printed, and a
// write that fails fails the commit with the write code, leaving the old file
// byte for byte, no temporary file and no descriptor behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/foundation/WholeFile.h"
#include "tests/faults/FaultLoop.h"
#include "tests/support/ExportKit.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

const WholeFileRules kRules = {0666, true, 260, nullptr, 265, nullptr};

class WholeFileFaultTest : public testsupport::HomeTest {
  protected:
    // Fails call 1, 2, ... of write, fsync and rename while a long text
    // replaces oldText.
    void oldFileOrWholeNewFile(const std::string &oldText);
};

// About 1.5 MB of numbered lines: six full buffers and the last one.
std::string printText(FILE *f) {
    std::string text;
    char line[64];
    for (int n = 0; n < 40000; ++n) {
        const int size = snprintf(line, sizeof line, "line %08d of the long text .......\n", n);
        fputs(line, f);
        text.append(line, static_cast<size_t>(size));
    }
    return text;
}

// Over a short old file, and over a long one.
TEST_F(WholeFileFaultTest, LongTextOldFileOrWholeNewFile) {
    for (const std::string &oldText : {std::string("old text\n"), std::string(3 << 20, 'o')}) {
        SCOPED_TRACE(oldText.size());
        oldFileOrWholeNewFile(oldText);
    }
}

void WholeFileFaultTest::oldFileOrWholeNewFile(const std::string &oldText) {
    const std::string path = homeFile("long.txt");
    ASSERT_TRUE(writeFile(path, oldText));
    const std::set<std::string> names = faulttest::listing(home());

    int failedWrites = 0;
    int faults = 0;
    for (long n = 1; n <= 100; ++n) {
        ASSERT_TRUE(writeFile(path, oldText));
        const int fds = faulttest::fdCount();
        std::string text;
        int rc = 0;
        brelmox_fault_arm("write,fsync,rename", n);
        {
            WholeFile out(path.c_str(), kRules);
            FILE *f = nullptr;
            rc = out.openStream(false, &f);
            if (rc == 0) {
                text = printText(f);
                rc = out.commitStream();
            }
        }
        const bool fired = brelmox_fault_fired() != 0;
        const std::string where = brelmox_fault_where();
        brelmox_fault_disarm();
        SCOPED_TRACE("call " + std::to_string(n) + " failed: " + (fired ? where : "none") +
                     ", result " + std::to_string(rc));
        EXPECT_EQ(faulttest::fdCount(), fds);
        EXPECT_EQ(faulttest::listing(home()), names);
        // (The directory's fsync after the rename may fail without harm.)
        const std::string now = readFile(path);
        if (fired && where != "fsync") {
            EXPECT_EQ(rc, 265);
        }
        if (rc == 0) {
            EXPECT_TRUE(now == text) << now.size() << " bytes of " << text.size();
        } else {
            EXPECT_EQ(rc, 265);
            EXPECT_TRUE(now == oldText) << now.size() << " bytes";
        }
        if (::testing::Test::HasFailure() || !fired)
            break;
        ++faults;
        if (where == "write")
            ++failedWrites;
    }
    // Every buffer's write, the file's fsync, the rename and the directory's fsync.
    EXPECT_GE(failedWrites, 6);
    EXPECT_GE(faults, failedWrites + 3);
}

}  // namespace
