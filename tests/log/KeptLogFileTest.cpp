// The log writer keeps its files open between lines. Whatever happens to a file
// meanwhile (moved away by a tool, removed, its directory replaced), the next
// line goes to the file now at the log's path, and the moved file keeps what
// it had.
#include <dirent.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/LogFile.h"
#include "tests/log/LogTestUtil.h"
#include "tests/support/TestHome.h"

namespace {

using logtest::fileLines;
using testsupport::fileExists;
using testsupport::HomeTest;
using testsupport::readFile;

// The descriptors of this process that name path.
int descriptorsOf(const std::string &path) {
    // Matches are counted, not just found, so a test can tell zero from one or more kept
    // descriptors; -1 means /proc/self/fd could not be opened.
    int n = 0;
    DIR *d = opendir("/proc/self/fd");
    if (d == nullptr)
        return -1;
    // readlink fails on "." and "..", which are not links, so len is negative and they are
    // skipped.
    while (struct dirent *e = readdir(d)) {
        char target[512];
        std::string link = std::string("/proc/self/fd/") + e->d_name;
        // readlink writes no terminator, so one byte is kept free for the '\0' added below; a
        // target of 511 bytes or more is cut and cannot match.
        ssize_t len = readlink(link.c_str(), target, sizeof target - 1);
        if (len > 0) {
            target[len] = '\0';
            n += path == target ? 1 : 0;
        }
    }
    closedir(d);
    return n;
}

class KeptLogFileTest : public HomeTest {
  protected:
    // logDir() is read on each call, so a case that recreates the directory still gets the same
    // path.
    std::string path() const { return logDir() + "/applog"; }
    // An ASSERT in a void helper returns only from the helper, so a failed put does not stop the
    // case loop; the later checks on the file catch it.
    void put(const char *line) { ASSERT_EQ(logput("applog", line, 1), 0); }
};

TEST_F(KeptLogFileTest, NextLineGoesToTheFileNowAtThePath) {
    struct Case {
        const char *what;
        // Captureless lambdas convert to this plain function pointer; their ASSERTs return only
        // from the lambda, which is why the call below is wrapped in ASSERT_NO_FATAL_FAILURE.
        void (*change)(const std::string &path, const std::string &dir);
    } const cases[] = {
        {"moved away by a tool",
         [](const std::string &p, const std::string &) {
             ASSERT_EQ(rename(p.c_str(), (p + ".1").c_str()), 0);
         }},
        {"removed", [](const std::string &p, const std::string &) { ASSERT_EQ(unlink(p.c_str()), 0); }},
        {"replaced by another file",
         [](const std::string &p, const std::string &) {
             ASSERT_TRUE(testsupport::writeFile(p + ".tmp", "other\n"));
             ASSERT_EQ(rename((p + ".tmp").c_str(), p.c_str()), 0);
         }},
        {"its directory moved away and made again",
         [](const std::string &p, const std::string &dir) {
             // A descriptor kept by the writer still points into the renamed directory, so "first"
             // must stay in "<dir>.old/applog" while "second" goes to the new, empty directory.
             ASSERT_EQ(rename(dir.c_str(), (dir + ".old").c_str()), 0);
             ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
             (void)p;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Leftovers of the previous case are removed first, so each case starts with "first" as
        // the file's only line; unlink simply fails when a file is absent.
        unlink(path().c_str());
        unlink((path() + ".1").c_str());
        put("first");
        ASSERT_NO_FATAL_FAILURE(c.change(path(), logDir()));
        put("second");
        std::vector<std::string> now = fileLines(path());
        ASSERT_FALSE(now.empty());
        EXPECT_EQ(now.back(), "second");
        EXPECT_EQ(std::count(now.begin(), now.end(), "first"), 0);
        // Only the "moved away" case leaves a ".1" file; it must hold exactly "first", so the line
        // was neither lost nor copied.
        if (fileExists(path() + ".1")) {
            EXPECT_EQ(fileLines(path() + ".1"), std::vector<std::string>{"first"});
        }
        // Only the directory case leaves "<dir>.old"; its applog must hold exactly "first", and it
        // is removed so the next case starts without it.
        if (fileExists(logDir() + ".old")) {
            EXPECT_EQ(fileLines(logDir() + ".old/applog"), std::vector<std::string>{"first"});
            std::remove((logDir() + ".old/applog").c_str());
            rmdir((logDir() + ".old").c_str());
        }
    }
}

TEST_F(KeptLogFileTest, KeptDescriptorsAreFewAndCanBeClosed) {
    // Lines to twenty logs keep at most a handful of them open.
    for (int i = 0; i < 20; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "host%02d", i);
        ASSERT_EQ(logput(name, "line", 1), 0);
    }
    // Summed over twenty logs, at most eight descriptors may name them: the writer must close
    // older kept files rather than keep one per log, yet keep at least one open.
    int open = 0;
    for (int i = 0; i < 20; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "host%02d", i);
        open += descriptorsOf(logDir() + "/" + name);
    }
    EXPECT_GT(open, 0);
    EXPECT_LE(open, 8);
    closeKeptLogFiles();
    // After closeKeptLogFiles even the most recently written log, host19, has no descriptor; the
    // next put must reopen it and append after "line", not truncate it.
    EXPECT_EQ(descriptorsOf(logDir() + "/host19"), 0);
    ASSERT_EQ(logput("host19", "again", 1), 0);
    EXPECT_EQ(fileLines(logDir() + "/host19"), (std::vector<std::string>{"line", "again"}));
}

}  // namespace
