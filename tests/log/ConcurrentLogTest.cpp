// Several threads of two processes append to the same logs while one of them
// crosses the size limit: every line arrives whole, exactly once, and the
// rotation happens once (the older content is in ".pre", the rest in the log).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "brelmox/log.h"
#include "core/foundation/Log.h"
#include "tests/log/LogTestUtil.h"
#include "tests/support/TestHome.h"

namespace {

using logtest::datePrefixPattern;
using logtest::fileLines;
using testsupport::HomeTest;
using testsupport::readFile;
using testsupport::writeFile;

const int kThreads = 4;
const int kLinesPerThread = 600;
// Each line is about 110 bytes: 2 x 4 x 600 lines make some 260 KB per log.
const std::string kPadding(80, '.');
// Content before the run: the limit is crossed about halfway through.
const size_t kPrefill = 520000 - 130000;

// Writes the lines of one process: half the threads through the API log (lock 1
// in this process), half through QV_LogPut (no lock in this process).
void writeLines(int process) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([process, t] {
            for (int i = 0; i < kLinesPerThread; ++i) {
                char text[160];
                snprintf(text, sizeof text, "P%d T%d L%04d %s", process, t, i, kPadding.c_str());
                apiTraceOut("%s", text);
                QV_LogPut("host.log", text);
            }
        });
    }
    for (std::thread &th : threads) {
        th.join();
    }
}

class ConcurrentLogTest : public HomeTest {
  protected:
    // Checks one log and its ".pre": the prefill intact in ".pre", every written
    // line present once and whole.
    void checkLog(const std::string &path, const std::string &prefix) {
        std::string pre = readFile(path + ".pre");
        ASSERT_GE(pre.size(), kPrefill) << path << ": no rotation";
        EXPECT_EQ(pre.compare(0, kPrefill, std::string(kPrefill - 1, 'F') + "\n"), 0)
            << path << ": the older content was lost (rotated twice?)";
        std::vector<std::string> lines = fileLines(path + ".pre");
        lines.erase(lines.begin());  // the prefill line
        std::vector<std::string> current = fileLines(path);
        lines.insert(lines.end(), current.begin(), current.end());

        std::regex re("^" + prefix + "P([01]) T([0-3]) L([0-9]{4}) " + kPadding + "$");
        std::map<std::string, int> seen;
        for (const std::string &l : lines) {
            std::smatch m;
            if (!std::regex_match(l, m, re)) {
                ADD_FAILURE() << path << ": torn or mixed line: " << l;
                continue;
            }
            ++seen[m[1].str() + m[2].str() + m[3].str()];
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(2 * kThreads * kLinesPerThread)) << path;
        for (const auto &s : seen) {
            EXPECT_EQ(s.second, 1) << path << ": line " << s.first << " repeated";
        }
    }
};

TEST_F(ConcurrentLogTest, ThreadsAndProcessesShareLogsAcrossARotation) {
    const std::string fill = std::string(kPrefill - 1, 'F') + "\n";
    ASSERT_TRUE(writeFile(logDir() + "/apilog", fill));
    ASSERT_TRUE(writeFile(logDir() + "/host.log", fill));

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writeLines(1);
        _exit(0);
    }
    writeLines(0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    checkLog(logDir() + "/apilog", "");
    checkLog(logDir() + "/host.log", datePrefixPattern());
}

TEST_F(ConcurrentLogTest, ErrorLogKeepsOneMarkerUnderConcurrentWriters) {
    const int kRecords = 150;
    auto run = [&](int process) {
        std::vector<std::thread> threads;
        for (int t = 0; t < 2; ++t) {
            threads.emplace_back([process, t] {
                for (int i = 0; i < kRecords; ++i) {
                    char text[64];
                    snprintf(text, sizeof text, "error P%d T%d R%03d", process, t, i);
                    QV_ErrLogPut(text);
                }
            });
        }
        for (std::thread &th : threads) {
            th.join();
        }
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        run(1);
        _exit(0);
    }
    run(0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::vector<std::string> lines = fileLines(homeFile("errlog.txt"));
    ASSERT_EQ(lines.size(), static_cast<size_t>(2 * 2 * kRecords + 1));
    EXPECT_EQ(lines.back(), "--- end ---");
    lines.pop_back();
    std::map<std::string, int> seen;
    std::regex re("^error P[01] T[01] R[0-9]{3}$");
    for (const std::string &l : lines) {
        EXPECT_TRUE(std::regex_match(l, re)) << l;
        ++seen[l];
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(2 * 2 * kRecords));
}

// The first writes of several threads resolve the directory from
// "brelmox.conf" together; every line lands there.
TEST_F(ConcurrentLogTest, FirstWritesResolveTheDirectoryTogether) {
    testsupport::TempDir other("brelmox-logdir");
    testsupport::ScopedEnv env("TORQ_LOG_DIR_PATH", nullptr);
    ASSERT_TRUE(writeFile(homeFile("brelmox.conf"), "log=" + other.path() + "\n"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 20; ++i) {
                QV_AppLogPut("line");
            }
        });
    }
    for (std::thread &th : threads) {
        th.join();
    }
    EXPECT_EQ(fileLines(other.file("applog")).size(), 160u);
    EXPECT_FALSE(testsupport::fileExists(logDir() + "/applog"));
}

}  // namespace
