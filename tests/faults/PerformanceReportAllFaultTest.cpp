// The performance text report and the skipped-sample record with each write
// and close failing in turn: a failed new file is 265 and leaves the earlier
// file byte for byte, with no backup beside it; a call that runs through
// leaves the whole new file.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "brelmox/brelmox.h"
#include "brelmox/performance.h"
#include "brelmox/results.h"
#include "tests/faults/FaultLoop.h"
#include "tests/performance/ReportCalcFixture.h"

namespace performancereportallfaulttest {

using testsupport::readFile;
using testsupport::writeFile;

// 2025-03-01 10:00:00 + seconds.
QVTime stampAt(int seconds) {
    QVTime t{};
    t.tm_year = 125;
    t.tm_mon = 2;
    t.tm_mday = 1;
    t.tm_hour = 10;
    t.tm_min = seconds / 60;
    t.tm_sec = seconds % 60;
    t.tm_isdst = -1;
    return t;
}

class PerformanceReportAllFaultTest : public reportcalctest::ReportCalcTest {
  protected:
    // Runs call through the fault loop over "write,close" with the earlier
    // file in place: each failure leaves it and the directory as they were
    // (with message in the API log), each success the whole new file.
    void expectOldOrWhole(const std::string &path, const std::string &message, std::size_t atLeast,
                          const std::function<int()> &call) {
        const std::string oldText = "earlier report\n";
        writeFile(path, oldText);
        const std::set<std::string> before = faulttest::listing(home());
        ASSERT_EQ(0, call()) << apilog();
        const std::string whole = readFile(path);
        ASSERT_GT(whole.size(), atLeast);

        int failed265 = 0;
        const int faults = faulttest::faultLoop(
            "write,close", [&] { writeFile(path, oldText); }, call,
            [&](int rc, bool, const std::string &) {
                const std::string now = readFile(path);
                if (rc == 0) {
                    EXPECT_EQ(whole, now);
                } else {
                    EXPECT_EQ(QV_ERR_WRITE, rc);
                    EXPECT_EQ(oldText, now);
                    ++failed265;
                }
                EXPECT_EQ(before, faulttest::listing(home()));
            });
        EXPECT_GT(faults, 1);
        EXPECT_GE(failed265, 2);  // a write and the close
        EXPECT_TRUE(logged(message)) << apilog();
    }
};

TEST_F(PerformanceReportAllFaultTest, NewReportIsWholeOrEarlierFile) {
    startQV700("QV700", reportcalctest::smallQV700(), true);
    writeUnits("");
    registerArray();
    const std::string path = homeFile("report.txt");
    char name[512];
    ASSERT_LT(path.size(), sizeof name);
    std::strcpy(name, path.c_str());
    for (PerformanceAll *s : {&pre(0), &after(0)}) {
        s->valid = s->support = s->get_status = 0x0F70007F;
    }
    pre(0).mtime = stampAt(0);
    after(0).mtime = stampAt(60);
    // 100 LUs: about 35 KB of LU rows, several writes of the stream.
    for (int j = 0; j < 100; ++j) {
        spec(0).lu[j] = 1;
        pre(0).lu[j] = reportcalctest::counters(0x3F, 0, 0);
        after(0).lu[j] = reportcalctest::counters(0x3F, 600u + j, 60, 30, 6, 2048, 4096);
    }
    ex_->filename = name;
    ex_->count = 1;
    expectOldOrWhole(path, "performance file write failed, Filename=" + path, 3 * 8192u,
                     [&] { return QV_PerformanceOutputAllEx("array1", nullptr, ex_.get()); });
}

TEST_F(PerformanceReportAllFaultTest, NewSkipRecordIsWholeOrEarlierFile) {
    const std::string path = homeFile("skip.txt");
    expectOldOrWhole(path, "performance skip file write failed, Filename=" + path, 10u,
                     [&] { return QV_PerformanceOutputSkip(path.c_str(), 4, 0, stampAt(5)); });
}

}  // namespace performancereportallfaulttest
