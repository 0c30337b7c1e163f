// QV_UnitReboot and QV_UnitRebootNoWait against the simulated array.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "tests/support/SimArray.h"
#include "tests/support/VirtualClock.h"

namespace {

using arraysim::Bytes;
using arraysim::Fault;
using arraysim::Stage;

constexpr int kModeSense10 = 0x5A;
constexpr int kSyncCache = 0x35;
constexpr int kWriteBuffer = 0x3B;

const char *const kSyncCdb = "35 00 00 00 00 00 00 00 00 40";
const char *const kRebootCdb = "3B 05 00 00 00 00 00 00 10 40";

std::string cdb10(const arraysim::Dialogue &d) {
    return arraysim::toHex(
        Bytes(d.cdb.begin(), d.cdb.begin() + std::min<size_t>(10, d.cdb.size())));
}

// The reboot command's data for controller ctl: [ctl | 0x80, 15 zero bytes].
std::string rebootData(int ctl) {
    std::string hex = ctl == 0 ? "80" : "81";
    for (int i = 0; i < 15; ++i)
        hex += " 00";
    return hex;
}

// Every wait runs in virtual time.
class RebootApiTest : public testsupport::SimArrayTest {
  protected:
    RebootApiTest() { clock_ = &useVirtualClock(); }

    testsupport::VirtualClock *clock_ = nullptr;

    // A page 33 whose reboot time (and, on QV700, maximum reboot time) is small.
    static arraysim::ProfileOptions quickReboot(int rebootSeconds, int maxReboot = 30) {
        arraysim::ProfileOptions o;
        o.rebootTime = rebootSeconds;
        o.maxRebootTime = maxReboot;
        return o;
    }

    // The controller's commands are: page-33 reads, then SYNCHRONIZE CACHE and
    // the reboot command with its data, each in its own dialogue.
    void expectRebootSent(int ctl) {
        std::vector<arraysim::Dialogue> sync = commands(ctl, kSyncCache);
        ASSERT_EQ(sync.size(), 1u);
        EXPECT_EQ(cdb10(sync[0]), kSyncCdb);
        std::vector<arraysim::Dialogue> wb = commands(ctl, kWriteBuffer);
        ASSERT_EQ(wb.size(), 1u);
        EXPECT_EQ(cdb10(wb[0]), kRebootCdb);
        EXPECT_EQ(arraysim::toHex(wb[0].dataOut), rebootData(ctl));
        ASSERT_EQ(wb[0].pieceFlags.size(), 1u);
        EXPECT_EQ(wb[0].pieceFlags[0], 0);
        EXPECT_EQ(sync[0].connection < wb[0].connection, true);
    }
};

TEST_F(RebootApiTest, QV600RebootsAndWaitsUntilTheArrayAnswers) {
    startArray(QV_TYPE_QV600, true, quickReboot(1));
    registerArray();
    sim_->setRebootOfflineMs(400);

    EXPECT_EQ(QV_UnitReboot("array1", nullptr), 0);

    std::vector<int> ops = opcodes(0);
    ASSERT_GE(ops.size(), 4u);
    EXPECT_EQ(ops[0], kModeSense10);  // controller check
    expectRebootSent(0);
    // After the reboot command the wait reads page 33 again, and it answered.
    std::vector<arraysim::Dialogue> all = dialogues(0);
    const arraysim::Dialogue &last = all.back();
    ASSERT_FALSE(last.cdb.empty());
    EXPECT_EQ(last.cdb[0], kModeSense10);
    EXPECT_EQ(last.status, arraysim::kStatusGood);
    EXPECT_TRUE(commands(1, kWriteBuffer).empty());
}

// The model's own reboot time: the first wait of 330 s, and the array that
// is down for 300 s and not ready for 20 s more answers the first poll.
TEST_F(RebootApiTest, QV600WaitsItsWholeRebootTime) {
    startArray(QV_TYPE_QV600, true);
    registerArray();
    sim_->setRebootOfflineMs(300000);
    sim_->setRebootNotReadyMs(20000);
    const auto start = clock_->elapsed();

    EXPECT_EQ(QV_UnitReboot("array1", nullptr), 0);

    EXPECT_EQ(clock_->elapsed() - start, std::chrono::seconds(330));
    expectRebootSent(0);
    EXPECT_EQ(pageReads(0, 0x33).size(), 2u);  // the check, and the one poll
    EXPECT_TRUE(pageReads(1, 0x33).empty());
}

// On QV700 the polls after the reboot skip the account authentication.
TEST_F(RebootApiTest, QV700WaitPollsWithSkipAuthentication) {
    startArray(QV_TYPE_QV700, false, quickReboot(1));
    registerArray();
    sim_->setRebootOfflineMs(300);

    EXPECT_EQ(QV_UnitReboot("array1", nullptr), 0);

    expectRebootSent(0);
    const std::vector<arraysim::Dialogue> all = dialogues(0);
    ASSERT_FALSE(all.back().cdb.empty());
    EXPECT_EQ(all.back().cdb[0], kModeSense10);
    EXPECT_EQ(all.back().startFlags & arraysim::kStartSkipAuth, arraysim::kStartSkipAuth);
}

TEST_F(RebootApiTest, RebootCommandNamesTheCurrentControllerAndNoWaitReturnsAtOnce) {
    startArray(QV_TYPE_QV700, true, quickReboot(1));
    registerArray();
    sim_->setOffline(0, true);  // the check moves on to controller 1

    EXPECT_EQ(QV_UnitRebootNoWait("array1", nullptr), 0);

    expectRebootSent(1);
    // No wait: nothing after the reboot command.
    EXPECT_EQ(opcodes(1).back(), kWriteBuffer);
}

TEST_F(RebootApiTest, NotReadyAfterTheRebootIs4103) {
    startArray(QV_TYPE_QV600, true, quickReboot(1));
    registerArray();
    sim_->setRebootOfflineMs(200);
    sim_->setRebootNotReadyMs(5000);

    EXPECT_EQ(QV_UnitReboot("array1", nullptr), QV_ERR_REBOOT_TIMEOUT);
    expectRebootSent(0);
}

TEST_F(RebootApiTest, QV700ThatStaysDownPastItsMaximumRebootTimeIs4103) {
    // Reboot time 1 s, maximum 1 s: the first failed poll is past the deadline.
    startArray(QV_TYPE_QV700, true, quickReboot(1, 1));
    registerArray();
    sim_->setRebootOfflineMs(8000);

    EXPECT_EQ(QV_UnitReboot("array1", nullptr), QV_ERR_REBOOT_TIMEOUT);
    expectRebootSent(0);
}

// A communication failure of the cache synchronisation: QV700 reports 0x2000
// with a line naming the step, QV600 the code itself.
TEST_F(RebootApiTest, SyncCacheFailureIsMappedOnQV700Only) {
    struct Case {
        int qvType;
        int expected;
        bool line;
    };
    const Case cases[] = {{QV_TYPE_QV600, QV_ERR_NO_REPLY, false},
                          {QV_TYPE_QV700, QV_ERR_QV700_REBOOT_COMM, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qvType);
        startArray(c.qvType, false, quickReboot(1));
        registerArray();
        sim_->inject(0, Fault::closeMidFrame(Stage::EndOfData).forOpcode(kSyncCache),
                     arraysim::kAlways);

        EXPECT_EQ(QV_UnitRebootNoWait("array1", nullptr), c.expected);
        EXPECT_EQ(logged("Reboot communication error(shutdown), Convert return code -> "
                         "0x00002000"),
                  c.line);
        EXPECT_TRUE(commands(0, kWriteBuffer).empty());
        sim_->stop();
        EXPECT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(RebootApiTest, UnreachableQV700KeepsTheConnectionCode) {
    startArray(QV_TYPE_QV700, true, quickReboot(1));
    registerArray();
    sim_->setOffline(0, true);
    sim_->setOffline(1, true);

    EXPECT_EQ(QV_UnitRebootNoWait("array1", nullptr), QV_ERR_CONNECT);
    EXPECT_FALSE(logged("Reboot communication error"));
}

TEST_F(RebootApiTest, NotReadyControllerCheckSkipsTheSynchronisation) {
    startArray(QV_TYPE_QV600, false, quickReboot(1));
    registerArray();
    // Page 33 answers "not ready": the check gives 0x1029501, the reboot goes on.
    sim_->inject(0, Fault::notReady29501().forOpcode(kModeSense10), arraysim::kAlways);

    EXPECT_EQ(QV_UnitRebootNoWait("array1", nullptr), 0);
    EXPECT_TRUE(commands(0, kSyncCache).empty());
    ASSERT_EQ(commands(0, kWriteBuffer).size(), 1u);
}

TEST_F(RebootApiTest, RE500RebootsOnItsRegisteredControllerWithoutACheck) {
    startArray(QV_TYPE_RE500, true);
    registerArray();

    EXPECT_EQ(QV_UnitRebootNoWait("array1", nullptr), 0);

    EXPECT_EQ(opcodes(0), (std::vector<int>{kSyncCache, kWriteBuffer}));
    expectRebootSent(0);
    EXPECT_TRUE(opcodes(1).empty());
}

TEST_F(RebootApiTest, LookupFailuresAndFrameLines) {
    EXPECT_EQ(QV_UnitReboot(nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_UnitReboot("nosuch", nullptr), QV_ERR_NOT_REGISTERED);
    EXPECT_EQ(QV_UnitRebootNoWait("nosuch", nullptr), QV_ERR_NOT_REGISTERED);
    EXPECT_TRUE(logged(" QV_UnitReboot "));
    EXPECT_TRUE(logged(" QV_UnitRebootNoWait "));
}

}  // namespace
