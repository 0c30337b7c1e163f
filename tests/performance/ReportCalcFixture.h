// Units and hand-filled snapshot pairs for the report calculation tests: a
// zeroed plain and Ex request naming four heap snapshots (previous and after
// of each controller), and a zeroed report values record.
#ifndef BRELMOX_TESTS_PERFORMANCE_REPORTCALCFIXTURE_H
#define BRELMOX_TESTS_PERFORMANCE_REPORTCALCFIXTURE_H

#include <cstring>
#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "features/performance/ReportCalc.h"
#include "features/performance/ReportData.h"
#include "tests/performance/PerformanceFixture.h"

namespace reportcalctest {

using performancetest::QV700Limits;

// A QV700 of 10 drive units of 15 drives, `ports` ports, 2 paths x 2 loops,
// 60 RAID groups, 512 LUs and 16 partitions.
inline QV700Limits smallQV700(int ports = 4) {
    return QV700Limits{10, 15, ports, 2, 2, 60, 512, 16};
}

// A counter block.
inline CommandAll_Info counters(unsigned int valid, unsigned int reads, unsigned int writes,
                                unsigned int readHits = 0, unsigned int writeHits = 0,
                                unsigned int readSize = 0, unsigned int writeSize = 0,
                                unsigned int verify = 0) {
    CommandAll_Info b{};
    b.valid = valid;
    b.support = valid;
    b.read_count = reads;
    b.write_count = writes;
    b.read_cache = readHits;
    b.write_cache = writeHits;
    b.read_size = readSize;
    b.write_size = writeSize;
    b.online_verify_count = verify;
    return b;
}

class ReportCalcTest : public performancetest::PerformanceTest {
  protected:
    ReportCalcTest()
        : data_(new PerformanceReportData()),
          plain_(new PerformanceOutputInfo()),
          ex_(new PerformanceOutputInfoEx()) {
        for (int c = 0; c < 2; ++c) {
            pre_[c] = performancetest::record();
            after_[c] = performancetest::record();
        }
        plain_->preinfo0 = ex_->preinfo0 = pre_[0].get();
        plain_->afterinfo0 = ex_->afterinfo0 = after_[0].get();
        plain_->preinfo1 = ex_->preinfo1 = pre_[1].get();
        plain_->afterinfo1 = ex_->afterinfo1 = after_[1].get();
    }

    // A single-controller array of the QV600 family and a unit on it.
    void startSingle(const std::string &model, const std::string &revision) {
        arraysim::ProfileOptions o;
        o.model = model;
        o.revision = {{revision, revision}};
        ASSERT_TRUE(startArray(o, false));
        bringUp();
    }

    // Both controllers requested in both requests.
    void bothControllers() {
        plain_->ctl[0] = plain_->ctl[1] = 1;
        ex_->ctl[0] = ex_->ctl[1] = 1;
    }

    // The selection of controller c of the Ex request.
    PerformanceOutputSpecifyInfo &spec(int c) { return ex_->specifyinfo[c]; }

    PerformanceAll &pre(int c) { return *pre_[c]; }
    PerformanceAll &after(int c) { return *after_[c]; }
    Unit *unit() { return unit_.get(); }
    // An empty record for the next calculation.
    void clearData() { std::memset(data_.get(), 0, sizeof *data_); }

    std::unique_ptr<PerformanceReportData> data_;
    std::unique_ptr<PerformanceOutputInfo> plain_;
    std::unique_ptr<PerformanceOutputInfoEx> ex_;
    std::unique_ptr<PerformanceAll> pre_[2];
    std::unique_ptr<PerformanceAll> after_[2];
};

}  // namespace reportcalctest

#endif  // BRELMOX_TESTS_PERFORMANCE_REPORTCALCFIXTURE_H
