// Where the log lines go: TORQ_LOG_DIR_PATH, the key "log" of "brelmox.conf",
// the home directory's "log" directory. Each test runs in its own process, so
// the environment export of one test does not reach another.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "brelmox/log.h"
#include "core/foundation/Log.h"
#include "tests/log/LogTestUtil.h"
#include "tests/support/TestHome.h"

namespace {

using logtest::fileLines;
using testsupport::fileExists;
using testsupport::HomeTest;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;

class LogDirTest : public HomeTest {
  protected:
    size_t linesIn(const std::string &path) { return fileLines(path).size(); }
};

TEST_F(LogDirTest, EnvironmentNamesTheDirectory) {
    TempDir other("brelmox-logdir");
    ScopedEnv env("TORQ_LOG_DIR_PATH", other.path().c_str());
    writeFile(homeFile("brelmox.conf"), "log=" + logDir() + "\n");
    EXPECT_EQ(apiTraceOut("one"), 0);
    EXPECT_EQ(linesIn(other.file("apilog")), 1u);
    EXPECT_FALSE(fileExists(logDir() + "/apilog"));
}

TEST_F(LogDirTest, ConfigurationFileNamesTheDirectoryAndIsExported) {
    TempDir other("brelmox-logdir");
    ScopedEnv env("TORQ_LOG_DIR_PATH", nullptr);
    writeFile(homeFile("brelmox.conf"), "# log directory\n\nlog=" + other.path() + "\n");
    EXPECT_EQ(apiTraceOut("first"), 0);
    EXPECT_EQ(linesIn(other.file("apilog")), 1u);
    EXPECT_FALSE(fileExists(logDir() + "/apilog"));
    ASSERT_NE(getenv("TORQ_LOG_DIR_PATH"), nullptr);
    EXPECT_EQ(std::string(getenv("TORQ_LOG_DIR_PATH")), other.path());

    // Later writes take the exported variable, whatever the file says now.
    writeFile(homeFile("brelmox.conf"), "log=" + logDir() + "\n");
    EXPECT_EQ(QV_AppLogPut("second"), 0);
    EXPECT_EQ(linesIn(other.file("applog")), 1u);
    EXPECT_FALSE(fileExists(logDir() + "/applog"));
}

TEST_F(LogDirTest, WithoutConfigurationTheHomeLogDirectoryIsMade) {
    ScopedEnv env("TORQ_LOG_DIR_PATH", nullptr);
    ASSERT_EQ(rmdir(logDir().c_str()), 0);
    mode_t mask = umask(0022);
    EXPECT_EQ(apiTraceOut("line"), 0);
    umask(mask);
    struct stat st;
    ASSERT_EQ(stat(logDir().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0755u);  // 0777 less the mask
    EXPECT_EQ(linesIn(logDir() + "/apilog"), 1u);
    EXPECT_EQ(getenv("TORQ_LOG_DIR_PATH"), nullptr);
}

TEST_F(LogDirTest, UnusableSourcesFallBackToTheHomeLogDirectory) {
    // Each case: the environment value (NULL: unset) and the configuration file
    // (empty: none); the line must land in <home>/log.
    struct Case {
        const char *env;
        std::string conf;
    } cases[] = {
        {"/nonexistent/brelmox/logs", ""},                  // directory missing
        {nullptr, "log=/a\tb\n"},                           // bad character
        {nullptr, "log=/x\nlog=/y\n"},                      // key twice
        {nullptr, "other=/x\n"},                            // key absent
        {nullptr, "log=/nonexistent/brelmox/logs\n"},       // directory missing
        {nullptr, "log=/" + std::string(250, 'd') + "\n"},  // path too long
    };
    int n = 0;
    for (const Case &c : cases) {
        ScopedEnv env("TORQ_LOG_DIR_PATH", c.env);
        unlink(homeFile("brelmox.conf").c_str());
        if (!c.conf.empty()) {
            writeFile(homeFile("brelmox.conf"), c.conf);
        }
        EXPECT_EQ(apiTraceOut("case %d", n), 0);
        ++n;
        EXPECT_EQ(linesIn(logDir() + "/apilog"), static_cast<size_t>(n)) << "case " << n - 1;
    }
}

TEST_F(LogDirTest, OverlongEnvironmentPathFallsBack) {
    std::string longDir = "/" + std::string(252, 'd');  // 253 + "apilog" + 2 > 256
    ScopedEnv env("TORQ_LOG_DIR_PATH", longDir.c_str());
    EXPECT_EQ(apiTraceOut("line"), 0);
    EXPECT_EQ(linesIn(logDir() + "/apilog"), 1u);
}

TEST_F(LogDirTest, WithoutHomeNothingIsWritten) {
    ScopedEnv env("TORQ_LOG_DIR_PATH", nullptr);
    ScopedEnv home("BRELMOX_HOME", nullptr);
    EXPECT_EQ(QV_LogPut("host.log", "text"), 268);
    EXPECT_EQ(apiTraceOut("line"), 268);
    EXPECT_EQ(logput("apilog", "line", 1), 268);
    EXPECT_EQ(QV_AppLogPut("text"), 0);
}

TEST_F(LogDirTest, WithoutHomeTheEnvironmentStillWorks) {
    ScopedEnv home("BRELMOX_HOME", nullptr);
    EXPECT_EQ(QV_LogPut("host.log", "text"), 0);
    EXPECT_EQ(linesIn(logDir() + "/host.log"), 1u);
}

}  // namespace
