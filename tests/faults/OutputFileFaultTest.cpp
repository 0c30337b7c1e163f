// The safe-output protocol with each file call failing in turn (in the
// protocol and in the writer it protects): the file ends with its old or its
// new content, a success means the new content, and no descriptor leaks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/foundation/OutputFile.h"
#include "tests/faults/FaultLoop.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

// Writes text to path whole: 0, or 265 when any step failed.
int writeWhole(const char *path, const std::string &text) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return 265;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t w = ::write(fd, text.data() + done, text.size() - done);
        if (w <= 0) {
            ::close(fd);
            return 265;
        }
        done += static_cast<size_t>(w);
    }
    return ::close(fd) == 0 ? 0 : 265;
}

class OutputFileFaultTest : public testsupport::HomeTest {};

TEST_F(OutputFileFaultTest, OldOrNewContentNeverTorn) {
    const std::string path = homeFile("constitute.txt");
    const std::string backup = path + ".constitutebackup";
    const std::string oldText = "old configuration\nline 2\n";
    const std::string newText = "new configuration\nline 2\nline 3\n";

    int faults = faulttest::faultLoop(
        "*",
        [&] {
            writeFile(path, oldText);
            std::remove(backup.c_str());
        },
        [&] {
            OutputFileContext *ctx = nullptr;
            int rc = outputFileCommonProcessBefore(&ctx, path.c_str(), ".constitutebackup");
            if (rc != 0) {
                return rc;
            }
            rc = writeWhole(ctx->output_path, newText);
            return outputFileCommonProcessAfter(ctx, rc);
        },
        [&](int rc, bool, const std::string &where) {
            std::string now = fileExists(path) ? readFile(path) : "<missing>";
            EXPECT_TRUE(now == oldText || now == newText) << "file: " << now;
            if (rc == 0) {
                EXPECT_EQ(now, newText);
            }
            // A backup stays only when deleting it failed after a success; the
            // next Before then refuses (260) until someone removes it.
            if (fileExists(backup)) {
                EXPECT_TRUE(rc == 0 && where == "unlink") << "backup left after " << where;
                EXPECT_EQ(readFile(backup), oldText);
            }
        });
    EXPECT_GT(faults, 3);
}

}  // namespace
