// MicroReplace: the replace, reboot and complete commands and the waits,
// against the simulated array, in virtual time.
#include "features/firmware/MicroReplace.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "setup/MicroCheck.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/SimArray.h"
#include "tests/support/VirtualClock.h"

namespace {

using arraysim::Fault;

constexpr int kModeSense10 = 0x5A;
constexpr int kWriteBuffer = 0x3B;

class MicroReplaceTest : public testsupport::SimArrayTest {
  protected:
    // A checked unit on the array and its reboot object with no first wait;
    // the polls run in virtual time, a refused connection is not retried.
    void prepare() {
        clock_ = &useVirtualClock();
        writeLanConf("RetryCount=0\n");
        unit_ = arrayUnit();
        ASSERT_NE(unit_, nullptr);
        ASSERT_EQ(QV_Initialize(unit_.get(), -1), 0);
        replace_.reset(MicroReplace::createMicroReplace(unit_.get()));
        replace_->setInitWaitTime(0);
        clear();
    }
    // Virtual seconds since the clock was made.
    long long seconds() const {
        return std::chrono::duration_cast<std::chrono::seconds>(clock_->elapsed()).count();
    }

    testsupport::VirtualClock *clock_ = nullptr;
    std::unique_ptr<Unit> unit_;
    std::unique_ptr<MicroReplace> replace_;
};

TEST_F(MicroReplaceTest, CommandsCarryTheirSixteenBytes) {
    startArray(QV_TYPE_QV700, true);
    prepare();
    struct Case {
        int (MicroReplace::*command)(int);
        int ctl;
        const char *data;
    };
    const Case cases[] = {
        {&MicroReplace::replace, 1, "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {&MicroReplace::reboot, 1, "81 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {&MicroReplace::reboot, 0, "80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {&MicroReplace::completeMicroReplace, 0, "00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    };
    for (const Case &c : cases) {
        clear();
        EXPECT_EQ((replace_.get()->*c.command)(c.ctl), 0);
        // Sent to the current controller (0) whatever controller is meant.
        std::vector<arraysim::Dialogue> wb = commands(0, kWriteBuffer);
        ASSERT_EQ(wb.size(), 1u);
        EXPECT_EQ(arraysim::toHex(arraysim::Bytes(wb[0].cdb.begin(), wb[0].cdb.begin() + 10)),
                  "3B 05 00 00 00 00 00 00 10 40");
        EXPECT_EQ(arraysim::toHex(wb[0].dataOut), c.data);
        EXPECT_TRUE(commands(1, kWriteBuffer).empty());
    }
}

TEST_F(MicroReplaceTest, FirstWaitDefaultsByModel) {
    startArray(QV_TYPE_QV600, true);
    std::unique_ptr<Unit> unit = arrayUnit();
    std::unique_ptr<MicroReplace> m(MicroReplace::createMicroReplace(unit.get()));
    EXPECT_EQ(m->getInitWaitTime(), unit->getReplaceTime());
    EXPECT_EQ(m->getIntervalTime(), 10);
    unit->setQVType(QV_TYPE_RE500);
    m.reset(MicroReplace::createMicroReplace(unit.get()));
    EXPECT_EQ(m->getInitWaitTime(), 60);
}

TEST_F(MicroReplaceTest, RebootWaitPollsBothControllersUntilOneAnswers) {
    startArray(QV_TYPE_QV600, true);
    prepare();
    sim_->setOffline(0, true);
    sim_->goOfflineFor(1, 15000);

    EXPECT_EQ(replace_->rebootWait(unit_.get()), 0);
    // Controller 0 at 0 s, controller 1 at 10 s, controller 0 at 20 s, and
    // controller 1, back since 15 s, at 30 s: it is the current controller now.
    EXPECT_EQ(seconds(), 30);
    EXPECT_EQ(unit_->getCurrentController(), 1);
    std::vector<arraysim::Dialogue> reads = commands(1, kModeSense10);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].status, arraysim::kStatusGood);
}

// The answer of the first poll decides: a controller that answers at all
// (GOOD or any check condition) ends the wait well; "not ready" (2/95/01)
// ends it with 4102.
TEST_F(MicroReplaceTest, RebootWaitOutcomeByAnswer) {
    struct Case {
        Fault fault;
        int expected;
    };
    const Case cases[] = {
        {Fault::checkCondition(0x05, 0x24, 0x00), 0},
        {Fault::vendor(0x12, 0x0034), 0},
        {Fault::notReady29501(), MicroReplace::kWaitFailed},
    };
    startArray(QV_TYPE_QV600, false);
    prepare();
    for (const Case &c : cases) {
        sim_->clearFaults();
        sim_->inject(0, Fault(c.fault).forOpcode(kModeSense10), arraysim::kAlways);
        EXPECT_EQ(replace_->rebootWait(unit_.get()), c.expected);
    }
}

TEST_F(MicroReplaceTest, RebootWaitGivesUpAtTheQV700MaximumRebootTime) {
    startArray(QV_TYPE_QV700, true);
    prepare();
    sim_->setOffline(0, true);
    sim_->setOffline(1, true);
    // A maximum reboot time no longer than the first wait leaves no time for
    // a second poll: the first failed poll ends the wait.
    unit_->setMaxRebootTime(0);
    EXPECT_EQ(replace_->rebootWait(unit_.get()), MicroReplace::kWaitFailed);

    unit_->setMaxRebootTime(1);
    EXPECT_EQ(replace_->rebootWait(unit_.get()), MicroReplace::kWaitFailed);

    // The whole wait: the first wait, then a poll every 10 s until 900 s.
    const long long before = seconds();
    unit_->setMaxRebootTime(900);
    replace_->setInitWaitTime(330);
    EXPECT_EQ(replace_->rebootWait(unit_.get()), MicroReplace::kWaitFailed);
    EXPECT_EQ(seconds() - before, 900);
}

TEST_F(MicroReplaceTest, RebootWaitWithoutValidControllerFails) {
    startArray(QV_TYPE_QV600, false);
    prepare();
    unit_->setValidController(0, 0);
    unit_->setValidController(1, 0);
    EXPECT_EQ(replace_->rebootWait(unit_.get()), MicroReplace::kWaitFailed);
    EXPECT_TRUE(dialogues(0).empty());
}

// The only valid controller cannot be made current (controller 1 of a
// single-controller registration): each pass polls nothing, waits the
// interval and gives up at the deadline instead of spinning.
TEST_F(MicroReplaceTest, RebootWaitWithoutAControllerToPollEndsAtTheDeadline) {
    startArray(QV_TYPE_QV600, false);
    prepare();
    unit_->setValidController(0, 0);
    unit_->setValidController(1, 1);
    replace_->setInitWaitTime(210);
    const long long before = seconds();
    EXPECT_EQ(replace_->rebootWait(unit_.get()), MicroReplace::kWaitFailed);
    EXPECT_EQ(seconds() - before, 900);
    EXPECT_TRUE(dialogues(0).empty());
}

// Replace wait of controller 0: controller 1 is polled and its page's pair
// revision (QV700 body 24, 8 characters) tells whether controller 0 is up;
// the replace result (body 48) 1 means the replace failed.
TEST_F(MicroReplaceTest, ReplaceWaitReadsTheReplacedControllerThroughTheOther) {
    arraysim::ProfileOptions up;
    up.model = "QV700";
    up.dual = true;

    startArray(QV_TYPE_QV700, true);
    prepare();
    EXPECT_EQ(replace_->replaceWaitLoop(0), 0);
    EXPECT_EQ(unit_->getCurrentController(), 1);
    EXPECT_TRUE(commands(0, kModeSense10).empty());

    // A pair revision with a NUL among its first six characters is not up
    // yet: the loop polls every 10 s until the page shows it (from 30 s on).
    arraysim::ProfileOptions down = up;
    down.page33Fields.push_back({24, arraysim::hex("30 37 00 00 00 00 00 00"), 1});
    std::array<std::string, 2> hosts = {{host0(), host1()}};
    sim_->setControllerPage(1, 0, 0x33, 0, arraysim::buildPage33(down, 1, hosts));
    const long long start = seconds();
    bool shown = false;
    clock_->onAdvance([&] {
        if (!shown && seconds() - start >= 30) {
            shown = true;
            sim_->setControllerPage(1, 0, 0x33, 0, arraysim::buildPage33(up, 1, hosts));
        }
    });
    clear();
    EXPECT_EQ(replace_->replaceWaitLoop(0), 0);
    EXPECT_EQ(seconds() - start, 30);
    EXPECT_EQ(commands(1, kModeSense10).size(), 4u);

    arraysim::ProfileOptions failed = up;
    failed.page33Fields.push_back({48, arraysim::hex("01"), 1});
    sim_->setControllerPage(1, 0, 0x33, 0, arraysim::buildPage33(failed, 1, hosts));
    EXPECT_EQ(replace_->replaceWaitLoop(0), MicroReplace::kReplaceResultBad);

    // A check condition from the polled controller ends the wait with 4102.
    sim_->inject(1, Fault::checkCondition(0x05, 0x24, 0x00).forOpcode(kModeSense10));
    EXPECT_EQ(replace_->replaceWaitLoop(0), MicroReplace::kWaitFailed);
}

TEST_F(MicroReplaceTest, RevisionSupportAndReplaceCheck) {
    startArray(QV_TYPE_QV600, true);
    std::unique_ptr<Unit> unit = arrayUnit();
    std::unique_ptr<MicroReplace> m(MicroReplace::createMicroReplace(unit.get()));
    struct Case {
        int qvType;
        const char *revision;
        int expected;
    };
    const Case cases[] = {
        {QV_TYPE_RE500, "055H/A", 1}, {QV_TYPE_RE500, "055G/Z", 0},   {QV_TYPE_QV600, "0633/F", 1},
        {QV_TYPE_QV600, "0633/E", 0}, {QV_TYPE_QV600, "0644/Z", 0},   {QV_TYPE_QV600, "0655/A", 1},
        {QV_TYPE_QV600, "0665/A", 1}, {QV_TYPE_QV700, "0700/A00", 1}, {QV_TYPE_ZI400, "0456/A", 0},
    };
    for (const Case &c : cases) {
        unit->setQVType(c.qvType);
        EXPECT_EQ(m->isRebootWaitSupportedRev(c.revision), c.expected) << c.revision;
    }

    struct Info {
        int valid;
        int WaitCancelreq;
        int ReplaceCTL;
    };
    unit->setQVType(QV_TYPE_QV600);
    unit->setMicro("0633/A");  // current controller 0 runs a revision without support
    Info info = {0, 0, 7};
    // Next revision unknown (empty): no procedure needed.
    EXPECT_EQ(m->replaceCheck(1, &info), 0);
    EXPECT_EQ(info.valid, 0);
    EXPECT_EQ(info.ReplaceCTL, 7);
    EXPECT_EQ(m->waitCheck(1), 0);
}

}  // namespace

namespace {

// Controller 0 runs "0633/A" (no reboot-wait procedure) and has "0633/F"
// (with it) staged: replacing controller 1 from controller 0 needs the
// procedure first; replacing controller 0 itself does not.
TEST_F(MicroReplaceTest, ReplaceCheckAsksForTheProcedureFromTheStagedRevision) {
    arraysim::ProfileOptions o;
    o.revision = {{"0633/A", "0633/A"}};
    o.nextRevision = {{"0633/F", "0633/F"}};
    startArray(QV_TYPE_QV600, true, o);
    prepare();
    ASSERT_EQ(unit_->getCurrentController(), 0);

    struct Info {
        int valid;
        int WaitCancelreq;
        int ReplaceCTL;
    };
    Info info = {1, 0, 9};
    EXPECT_EQ(replace_->replaceCheck(1, &info), MicroReplace::kReplaceNeedsWait);
    EXPECT_EQ(info.valid, 3);
    EXPECT_EQ(info.ReplaceCTL, 0);

    Info untouched = {0, 0, 9};
    EXPECT_EQ(replace_->replaceCheck(0, &untouched), 0);
    EXPECT_EQ(untouched.valid, 0);
    EXPECT_EQ(untouched.ReplaceCTL, 9);
    EXPECT_EQ(replace_->waitCheck(0), 1);
}

}  // namespace
