// Log writes with rotation, each file call failing in turn: the old log is
// never lost (it stays in place or moves whole to ".pre"), the new line is
// written whole or not at all, and no descriptor leaks.
#include <gtest/gtest.h>

#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/LogFile.h"
#include "tests/faults/FaultLoop.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

class LogFaultTest : public testsupport::HomeTest {};

TEST_F(LogFaultTest, RotatingWriteLosesNothing) {
    const std::string log = logDir() + "/applog";
    const std::string pre = log + ".pre";
    // A log at the rotation limit: the next write moves it to ".pre" first.
    std::string old;
    while (old.size() < static_cast<size_t>(kLogDefaultLimit)) {
        old += "an older line of the application log, kept until rotated\n";
    }
    const std::string line = "the new line";

    int faults = faulttest::faultLoop(
        "*",
        [&] {
            writeFile(log, old);
            std::remove(pre.c_str());
        },
        [&] { return logput("applog", line.c_str(), 1); },
        [&](int rc, bool, const std::string &) {
            EXPECT_EQ(rc, 0);
            std::string now = fileExists(log) ? readFile(log) : "";
            std::string moved = fileExists(pre) ? readFile(pre) : "";
            // The old content: in place (perhaps with the line after it) or moved whole.
            bool inPlace = now == old || now == old + line + "\n";
            bool rotated = moved == old && (now.empty() || now == line + "\n");
            EXPECT_TRUE(inPlace || rotated)
                << "log " << now.size() << " bytes, .pre " << moved.size() << " bytes";
        });
    EXPECT_GT(faults, 2);
}

TEST_F(LogFaultTest, ApiLogLinesStayWhole) {
    const std::string log = logDir() + "/apilog";
    int faults = faulttest::faultLoop(
        "*", [&] { writeFile(log, "first\n"); }, [&] { return apilogExit("QV_FaultTest", 0x102); },
        [&](int rc, bool, const std::string &) {
            EXPECT_EQ(rc, 0);
            std::string now = readFile(log);
            bool untouched = now == "first\n";
            bool whole = now.size() > 6 && now.compare(0, 6, "first\n") == 0 &&
                         now.back() == '\n' && now.find("Exit    0x00000102") != std::string::npos;
            EXPECT_TRUE(untouched || whole) << now;
        });
    EXPECT_GT(faults, 0);
}

}  // namespace
