// Line formats of the API log, the svplog writers and the host logging API.
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <regex>
#include <string>

#include "brelmox/log.h"
#include "core/foundation/Log.h"
#include "tests/log/LogTestUtil.h"
#include "tests/support/TestHome.h"

namespace {

using logtest::datePrefixPattern;
using logtest::fileLines;
using testsupport::fileExists;
using testsupport::HomeTest;

class LogLineTest : public HomeTest {
  protected:
    std::vector<std::string> lines(const char *name) { return fileLines(logDir() + "/" + name); }

    // The single line of the named log split into its date prefix and the rest.
    std::string onlyLineAfterPrefix(const char *name) {
        std::vector<std::string> all = lines(name);
        // EXPECT rather than ASSERT, because this helper returns a value; the caller's own
        // comparison then shows what went wrong.
        EXPECT_EQ(all.size(), 1u) << name;
        if (all.empty()) {
            return "";
        }
        std::smatch m;
        std::regex re(std::string("^(") + datePrefixPattern() + ")(.*)$");
        EXPECT_TRUE(std::regex_match(all[0], m, re)) << all[0];
        // A match gives the whole line plus two groups, size 3; a failed match leaves m empty and
        // "" is returned.
        return m.size() == 3 ? m[2].str() : "";
    }
};

TEST(DateString, PrefixHasLocalTimeWeekdayMillisecondsAndThread) {
    char buf[48];
    time_t before = time(nullptr);
    int len = getDateString(buf);
    time_t after = time(nullptr);
    ASSERT_EQ(len, 35);
    ASSERT_EQ(static_cast<int>(strlen(buf)), len);
    ASSERT_TRUE(std::regex_match(buf, std::regex(std::string("^") + datePrefixPattern() + "$")))
        << buf;

    // The date fields are those of the local time of the call.
    bool matched = false;
    // The call may cross a second boundary, so every second from before to after is tried and one
    // match is enough.
    for (time_t t = before; t <= after; ++t) {
        struct tm tm;
        localtime_r(&t, &tm);
        // tm_wday counts from Sunday as 0.
        static const char *const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        char expect[64];
        // Compared only up to the dot: milliseconds and the thread tag cannot be derived from
        // time().
        snprintf(expect, sizeof expect, "%4d %02d/%02d %s %02d:%02d:%02d.", tm.tm_year + 1900,
                 tm.tm_mon + 1, tm.tm_mday, days[tm.tm_wday], tm.tm_hour, tm.tm_min, tm.tm_sec);
        matched = matched || std::string(buf).compare(0, strlen(expect), expect) == 0;
    }
    EXPECT_TRUE(matched) << buf;

    char tid[16];
    snprintf(tid, sizeof tid, "<%04X> ", static_cast<unsigned>(syscall(SYS_gettid)) & 0xFFFF);
    // The date and time fields take 28 characters, blank included, so the 7-character tag brings
    // the total to 35.
    EXPECT_EQ(std::string(buf).substr(28), tid);
}

TEST(DateString, PlainTimeStampHasNoThreadAndNoTrailingBlank) {
    char buf[48];
    // The same date and time fields without the trailing blank and without the tag: 28 - 1 = 27
    // characters.
    int len = getDateString_MSec(buf);
    EXPECT_EQ(len, 27);
    EXPECT_TRUE(std::regex_match(
        buf, std::regex("^[0-9]{4}/[0-9]{2}/[0-9]{2} (Sun|Mon|Tue|Wed|Thu|Fri|Sat) "
                        "[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}$")))
        << buf;
}

TEST_F(LogLineTest, ApiEntryLinePadsNameAndListsWords) {
    const unsigned int words[2] = {0x0012F000, 0xABCDEF01};
    EXPECT_EQ(apilogPut("QV_GetUnitCount", 2, words), 0);
    // Two blanks after the prefix's own, the name padded to 25, "Execute ", each word
    // with a blank after it.
    EXPECT_EQ(onlyLineAfterPrefix("apilog"),
              " QV_GetUnitCount           Execute 0x0012F000 0xABCDEF01 ");
}

TEST_F(LogLineTest, ApiEntryLineWithoutWordsEndsAfterExecute) {
    const unsigned int words[1] = {0};
    // A count of 0 writes no words, even though the array has one entry.
    apilogPut("QV_GetUnitCount", 0, words);
    EXPECT_EQ(onlyLineAfterPrefix("apilog"), " QV_GetUnitCount           Execute ");
}

TEST_F(LogLineTest, ApiExitLineShowsResultInLowerCaseHex) {
    // 0xFFFF is written as eight lower-case hex digits after "0x", unlike the upper-case words of
    // the entry line.
    EXPECT_EQ(apilogExit("QV_UnitAdd", 0xFFFF), 0);
    EXPECT_EQ(onlyLineAfterPrefix("apilog"), " QV_UnitAdd                Exit    0x0000ffff");
}

TEST_F(LogLineTest, ErrorAndTraceLinesHaveNoDate) {
    // The code 258 appears as 0x00000102 in the Return field; the text follows after ": ".
    apiErrorPut(258, "Invalid Parameter : %s = NULL", "count");
    apiTraceOut("trace %d", 7);
    svpTraceOut("svp %s", "raw");
    std::vector<std::string> api = lines("apilog");
    ASSERT_EQ(api.size(), 2u);
    EXPECT_EQ(api[0], " < Return = 0x00000102 >: Invalid Parameter : count = NULL");
    EXPECT_EQ(api[1], "trace 7");
    std::vector<std::string> svp = lines("svplog");
    ASSERT_EQ(svp.size(), 1u);
    EXPECT_EQ(svp[0], "svp raw");
}

TEST_F(LogLineTest, TimedSvpTraceHasDatePrefix) {
    svpTraceOut_t("SEND %02X", 0x12);
    EXPECT_EQ(onlyLineAfterPrefix("svplog"), "SEND 12");
}

TEST_F(LogLineTest, LongLinesAreCutToTheLineBuffer) {
    std::string big(2000, 'x');
    // Each of the three lines overruns the line buffer: the 2000-character text twice, and 100
    // words of 11 characters each after the name.
    apiTraceOut("%s", big.c_str());
    apiErrorPut(1, "%s", big.c_str());
    const unsigned int words[100] = {};
    apilogPut("QV_Many", 100, words);
    for (const std::string &l : lines("apilog")) {
        EXPECT_EQ(l.size(), 511u);
    }
}

TEST_F(LogLineTest, HostLinesKeepAtMost230Characters) {
    std::string text(300, 'a');
    // Index 229 is the 230th character; the kept text must end with this 'Z', so the cut falls
    // exactly after it.
    text[229] = 'Z';
    EXPECT_EQ(QV_AppLogPut(text.c_str()), 0);
    EXPECT_EQ(QV_LogPut("host.log", text.c_str()), 0);
    std::string expect = std::string(229, 'a') + "Z";
    EXPECT_EQ(onlyLineAfterPrefix("applog"), expect);
    EXPECT_EQ(onlyLineAfterPrefix("host.log"), expect);
}

TEST_F(LogLineTest, LogPutRefusesNamesOutsideTheLogDirectory) {
    struct Case {
        const char *name;
        int rc;
    } cases[] = {{"../x", 258},   {"a/b", 258}, {".", 258}, {"..", 258},
                 {"/tmp/x", 258}, {"", 258},    {"ok", 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(QV_LogPut(c.name, "text"), c.rc) << c.name;
    }
    // "../x" would have landed in the home directory, the log directory's parent.
    EXPECT_FALSE(fileExists(home() + "/x"));
    EXPECT_TRUE(fileExists(logDir() + "/ok"));
}

TEST_F(LogLineTest, LogPutIgnoresNullArgumentsAndOverlongNames) {
    // A null name or text, a null applog text and a 256-character name all return 0 and leave no
    // file behind.
    EXPECT_EQ(QV_LogPut(nullptr, "text"), 0);
    EXPECT_EQ(QV_LogPut("n", nullptr), 0);
    std::string longName(256, 'n');
    EXPECT_EQ(QV_LogPut(longName.c_str(), "text"), 0);
    EXPECT_EQ(QV_AppLogPut(nullptr), 0);
    EXPECT_FALSE(fileExists(logDir() + "/n"));
    EXPECT_FALSE(fileExists(logDir() + "/applog"));
    // 255 characters is still a name (the path is too long for the log
    // directory, so the line is simply lost; the call reports 0).
    std::string maxName(255, 'm');
    EXPECT_EQ(QV_LogPut(maxName.c_str(), "text"), 0);
}

}  // namespace
