/*
 * Starts a simulated array on fresh loopback addresses and keeps what tests need to reach it and
 * to read what it received. Every start method goes through launch, whose kept addresses and model
 * generation feed record, unit and registerUnit. Record readers wait for the array to go idle,
 * then filter its dialogues. SimArrayTest owns one SimArray plus added ones and can move them all
 * onto one shared VirtualClock.
 */
#include "tests/support/SimArray.h"

#include <stdexcept>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "tests/support/TestHome.h"

namespace testsupport {

namespace {

// Fresh addresses are tried this often when a start fails on a bind (an
// address taken between the probe and the start by another process).
constexpr int kStartAttempts = 5;

}  // namespace

// writeLanConf writes these lines first and puts a test's extra lines after them.
const char kFastLanConf[] = "RetryInterval=0\nRetryInterval(ms)=100\nConnectionTimeout=1\n";

// Any value not listed falls to the default, QV_TYPE_QV700 included, so an unknown generation
// starts a QV700 profile.
const char *modelName(int qvType) {
    switch (qvType) {
        case QV_TYPE_VU350:
            return "VU350";
        case QV_TYPE_ZI400:
            return "ZI400";
        case QV_TYPE_RE500:
            return "RE500";
        case QV_TYPE_QV600:
            return "QV600";
        default:
            return "QV700";
    }
}

arraysim::ProfileOptions profileOf(const std::string &model, const std::string &serial,
                                   int rebootTime, int maxRebootTime) {
    arraysim::ProfileOptions o;
    o.model = model;
    o.serial = serial;
    o.rebootTime = rebootTime;
    o.maxRebootTime = maxRebootTime;
    return o;
}

SimArray::~SimArray() {
    stop();
}

// A null pages means a bare array with no profile. Stopping and dropping the previous array and
// resetting the hosts and generation first keeps nothing of an earlier run.
bool SimArray::launch(bool dual, const arraysim::ProfileOptions *pages) {
    stop();
    array_.reset();
    hosts_[0].clear();
    hosts_[1].clear();
    qvType_ = QV_TYPE_QV700;
    if (pages != nullptr) {
        // An unknown model fails before any address is taken, with no retry.
        const arraysim::ModelInfo *model = arraysim::findModel(pages->model);
        if (model == nullptr) {
            ADD_FAILURE() << "no simulator model " << pages->model;
            return false;
        }
        qvType_ = model->generation;
    }
    std::string error;
    // Only a failed start is retried; no free address breaks off and a refused profile returns at
    // once.
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        hosts_[0] = loopbackAddress(kArrayPort);
        // A single array leaves controller 1 empty, which dual() and record() read as single.
        hosts_[1] = dual ? loopbackAddress(kArrayPort) : std::string();
        if (hosts_[0].empty() || (dual && hosts_[1].empty())) {
            error = "no free loopback address";
            break;
        }
        array_.reset(new arraysim::Array(hosts_[0], hosts_[1], kArrayPort));
        array_->setTimeSource(time_);
        if (pages != nullptr && !arraysim::applyProfile(*array_, *pages, &error)) {
            ADD_FAILURE() << "profile " << pages->model << " refused: " << error;
            return false;
        }
        if (array_->start(&error)) {
            return true;
        }
    }
    ADD_FAILURE() << "array simulator did not start: " << error;
    return false;
}

bool SimArray::start(bool dual, const arraysim::ProfileOptions &pages) {
    return launch(dual, &pages);
}

// Overwrites model and dual in the options, so unlike start() the pages report the configuration
// the array really has.
bool SimArray::startModel(const std::string &model, bool dual, arraysim::ProfileOptions options) {
    options.model = model;
    options.dual = dual;
    return launch(dual, &options);
}

bool SimArray::startModel(int qvType, bool dual, arraysim::ProfileOptions options) {
    return startModel(modelName(qvType), dual, std::move(options));
}

bool SimArray::startBare(bool dual) {
    return launch(dual, nullptr);
}

void SimArray::stop() {
    if (array_) {
        array_->stop();
    }
}

// Kept in time_ so every array a later launch builds gets it; a running array switches at once.
void SimArray::setTimeSource(arraysim::TimeSource now) {
    time_ = std::move(now);
    if (array_) {
        array_->setTimeSource(time_);
    }
}

void SimArray::timeAdvanced() {
    if (array_) {
        array_->timeAdvanced();
    }
}

arraysim::Array &SimArray::array() const {
    if (!array_) {
        throw std::logic_error("the simulated array was not started");
    }
    return *array_;
}

UnitParam SimArray::record(const std::string &name) const {
    return UnitRecord(name).hosts(hosts_[0], hosts_[1]).qvType(qvType_);
}

std::unique_ptr<Unit> SimArray::unit(const std::string &name) const {
    return unitFromRecord(record(name));
}

// Clearing afterwards keeps the registration's dialogues out of what the test reads next.
void SimArray::registerUnit(const std::string &name) {
    const UnitParam p = record(name);
    EXPECT_EQ(QV_UnitAdd(&p), 0) << "registration of " << name;
    clear();
}

void SimArray::clear() {
    // Waiting for idle first keeps commands still in flight from being recorded after the clear.
    array().waitIdle();
    array().clearRecords();
}

std::vector<arraysim::Dialogue> SimArray::dialogues(int ctl) const {
    array().waitIdle();
    return array().dialogues(ctl);
}

std::vector<int> SimArray::opcodes(int ctl) const {
    std::vector<int> out;
    for (const arraysim::Dialogue &d : dialogues(ctl)) {
        if (!d.cdb.empty()) {
            out.push_back(d.cdb[0]);
        }
    }
    return out;
}

std::vector<arraysim::Dialogue> SimArray::commands(int ctl, int opcode) const {
    std::vector<arraysim::Dialogue> out;
    for (const arraysim::Dialogue &d : dialogues(ctl)) {
        if (!d.cdb.empty() && d.cdb[0] == opcode) {
            out.push_back(d);
        }
    }
    return out;
}

std::vector<arraysim::Dialogue> SimArray::pageReads(int ctl, int page) const {
    std::vector<arraysim::Dialogue> out;
    for (const arraysim::Dialogue &d : dialogues(ctl)) {
        // The size check guards cdb[2]; only its low six bits name the page, so a byte 0x43 gives
        // 0x43 & 0x3F = 3.
        if (d.cdb.size() > 2 && (d.cdb[0] == 0x1A || d.cdb[0] == 0x5A) &&
            (d.cdb[2] & 0x3F) == page) {
            out.push_back(d);
        }
    }
    return out;
}

SimArrayTest::SimArrayTest() {
    writeLanConf();
}

// clock_ goes last because the time sources and the advance callback hold its raw pointer.
SimArrayTest::~SimArrayTest() {
    // The arrays stop before the clock they follow goes.
    sim_.stop();
    for (auto &a : more_) {
        a->stop();
    }
    clock_.reset();
}

void SimArrayTest::writeLanConf(const std::string &extra) const {
    EXPECT_TRUE(writeFile(homeFile("lanconf.inf"), kFastLanConf + extra));
}

bool SimArrayTest::startArray(arraysim::ProfileOptions options, bool dual) {
    options.dual = dual;
    return sim_.start(dual, options);
}

bool SimArrayTest::startArray(const std::string &model, bool dual,
                              arraysim::ProfileOptions options) {
    return sim_.startModel(model, dual, std::move(options));
}

bool SimArrayTest::startArray(int qvType, bool dual, arraysim::ProfileOptions options) {
    return sim_.startModel(qvType, dual, std::move(options));
}

bool SimArrayTest::startArrayWithPages(bool dual, const arraysim::ProfileOptions &pages) {
    return sim_.start(dual, pages);
}

bool SimArrayTest::startBareArray(bool dual) {
    return sim_.startBare(dual);
}

// Each array sits behind a unique_ptr, so the returned reference survives more_ growing; one added
// after useVirtualClock follows the clock at once.
SimArray &SimArrayTest::addArray() {
    more_.emplace_back(new SimArray());
    if (clock_) {
        VirtualClock *clock = clock_.get();
        more_.back()->setTimeSource([clock] { return clock->monotonicNow(); });
    }
    return *more_.back();
}

// Only the first call makes the clock. The callback walks more_ when it fires, so later arrays are
// notified too.
VirtualClock &SimArrayTest::useVirtualClock() {
    if (!clock_) {
        clock_.reset(new VirtualClock());
        VirtualClock *clock = clock_.get();
        arraysim::TimeSource now = [clock] { return clock->monotonicNow(); };
        sim_.setTimeSource(now);
        for (auto &a : more_) {
            a->setTimeSource(now);
        }
        clock->onAdvance([this] {
            sim_.timeAdvanced();
            for (auto &a : more_) {
                a->timeAdvanced();
            }
        });
    }
    return *clock_;
}

std::string SimArrayTest::svplog() const {
    return readFile(logDir() + "/svplog");
}

}  // namespace testsupport
