// The performance reports (CSV and new text report) with each write and close
// failing in turn: a failed report is 265 and leaves the earlier file byte for
// byte, with no backup beside it; a report that runs through leaves the whole
// new file.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "brelmox/performance.h"
#include "brelmox/results.h"
#include "tests/faults/FaultLoop.h"
#include "tests/support/SimArray.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

class PerformanceReportFaultTest : public testsupport::SimArrayTest {
  protected:
    void SetUp() override {
        testsupport::SimArrayTest::SetUp();
        for (auto *r : {&pre0, &after0, &pre1, &after1}) {
            r->reset(new StatisticalCommand());
            std::memset(r->get(), 0, sizeof(StatisticalCommand));
        }
        // Enough differing LUs that the report takes several writes.
        for (int n = 0; n < QV_PFM_LUS; ++n) {
            after0->lu[n] = StatisticalCommand_Info{1000u + n, 2000u + n, 500u, 700u};
            after1->lu[n] = StatisticalCommand_Info{3000u + n, 4000u + n, 300u, 100u};
            lu[n] = 1;
        }
    }

    // Runs report through the fault loop over "write,close" with the earlier
    // file oldText in place: each failure leaves oldText and the directory as
    // it was, each success the content of an undisturbed run.
    void expectOldOrWhole(const std::string &path, const std::function<int()> &report) {
        const std::string oldText = "earlier report\n";
        writeFile(path, oldText);
        const std::set<std::string> before = faulttest::listing(home());
        ASSERT_EQ(report(), 0);
        const std::string whole = readFile(path);
        ASSERT_GT(whole.size(), 3 * 4096u);

        int failed265 = 0;
        const int faults = faulttest::faultLoop(
            "write,close", [&] { writeFile(path, oldText); }, report,
            [&](int rc, bool, const std::string &) {
                const std::string now = readFile(path);
                if (rc == 0) {
                    EXPECT_EQ(now, whole);
                } else {
                    EXPECT_EQ(rc, QV_ERR_WRITE);
                    EXPECT_EQ(now, oldText);
                    ++failed265;
                }
                EXPECT_EQ(faulttest::listing(home()), before);
            });
        EXPECT_GT(faults, 3);
        EXPECT_GE(failed265, 3);  // the first write, a later one, the close
    }

    std::unique_ptr<StatisticalCommand> pre0, after0, pre1, after1;
    std::vector<unsigned char> lu = std::vector<unsigned char>(QV_PFM_LUS, 0);
};

TEST_F(PerformanceReportFaultTest, CsvReportIsWholeOrEarlierFile) {
    ASSERT_TRUE(startArray(QV_TYPE_QV700, true));
    registerArray();
    const std::string path = homeFile("pfm.csv");
    expectOldOrWhole(path, [&] {
        return QV_PerformanceOutput("array1", nullptr, path.c_str(), pre0.get(), after0.get(),
                                    pre1.get(), after1.get());
    });
}

TEST_F(PerformanceReportFaultTest, NewTextReportIsWholeOrEarlierFile) {
    ASSERT_TRUE(startArray(QV_TYPE_QV700, true));
    registerArray();
    const std::string path = homeFile("pfm.txt");
    expectOldOrWhole(path, [&] {
        return QV_PerformanceOutputLU("array1", nullptr, path.c_str(), pre0.get(), after0.get(),
                                      pre1.get(), after1.get(), 1, lu.data(), 0);
    });
}

}  // namespace
