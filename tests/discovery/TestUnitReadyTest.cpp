// QV_TestUnitReady against a simulated array: TEST UNIT READY on the controller
// asked, nothing else sent; an answer with CHECK CONDITION counts as ready.
#include <string>
#include <vector>

#include "tests/discovery/DiscoveryFixture.h"

namespace {

using discoverytest::DiscoveryTest;
using discoverytest::profileOf;

class TestUnitReadyTest : public DiscoveryTest {
  protected:
    // A registered QV700 named "Box".
    arraysim::Array &registered(bool dual = true) {
        startArray(profileOf("QV700"), dual);
        writeUnits("Box; ; LAN; QV700; " + std::string(dual ? "DUAL" : "SINGLE") + "; ON; " +
                   host0() + "; " + host1() + "\n");
        return *sim_;
    }
};

TEST_F(TestUnitReadyTest, SendsTestUnitReadyToTheControllerAsked) {
    arraysim::Array &sim = registered();
    sim.setFunctionFlags(-1, arraysim::kFnSession);
    ASSERT_EQ(QV_TestUnitReady("Box", 1), 0) << apilog();
    sim.waitIdle();
    // Controller 1 only, no page read, LUN 0, CDB 00 00 00 00 00 00, no session block.
    EXPECT_TRUE(sim.dialogues(0).empty());
    const std::vector<arraysim::Dialogue> all = sim.dialogues(1);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(arraysim::toHex(arraysim::Bytes(all[0].cdb.begin(), all[0].cdb.begin() + 6)),
              "00 00 00 00 00 00");
    EXPECT_EQ(all[0].lun, 0);
    // The controller asks for a session block: none of the caller's goes out.
    if (all[0].hasSession) {
        EXPECT_EQ(all[0].session, arraysim::Bytes(32, 0));
    }
    EXPECT_EQ(all[0].startFlags & arraysim::kStartSkipAuth, 0);

    EXPECT_EQ(count(apilog(), " QV_TestUnitReady "), 2u);
    EXPECT_TRUE(logged("Exit    0x00000000"));
}

// What the controller answers, and the result.
TEST_F(TestUnitReadyTest, Answers) {
    struct Case {
        const char *what;
        arraysim::Fault fault;
        int result;
    };
    const std::vector<Case> cases = {
        {"CHECK CONDITION with sense", arraysim::Fault::checkCondition(0x05, 0x24, 0x00), 0},
        {"CHECK CONDITION, sense by REQUEST SENSE",
         arraysim::Fault::checkCondition(0x05, 0x24, 0x00, false), 0},
        {"not ready 2/95/01", arraysim::Fault::notReady29501(), 0},
        {"vendor detail", arraysim::Fault::vendor(0x12, 0x0345), 0},
        {"BUSY", arraysim::Fault::busy(), QV_ERR_BUSY},
        {"TASK SET FULL", arraysim::Fault::taskSetFull(), QV_ERR_TASK_SET_FULL},
        {"interface error", arraysim::Fault::interfaceError(), QV_ERR_INTERFACE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        arraysim::Array &sim = registered();
        arraysim::Fault fault = c.fault;
        sim.inject(0, fault.forOpcode(0x00), 1);
        EXPECT_EQ(QV_TestUnitReady("Box", 0), c.result) << apilog();
        EXPECT_EQ(commands(0, 0x00).size(), 1u);
    }
}

TEST_F(TestUnitReadyTest, Refusals) {
    arraysim::Array &sim = registered(false);
    EXPECT_EQ(QV_TestUnitReady("Nobody", 0), QV_ERR_NOT_REGISTERED);
    EXPECT_EQ(QV_TestUnitReady(nullptr, 0), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_TestUnitReady("Box", 2), QV_ERR_CONTROLLER_INVALID);
    EXPECT_EQ(QV_TestUnitReady("Box", -1), QV_ERR_CONTROLLER_INVALID);
    // A single-controller array has no controller 1.
    EXPECT_EQ(QV_TestUnitReady("Box", 1), QV_ERR_CONTROLLER_INVALID);
    sim.waitIdle();
    EXPECT_EQ(sim.connectionCount(0), 0u);

    // A dual registration without a ctl1 host: controller 1 is not valid.
    writeUnits("Half; ; LAN; QV700; DUAL; ON; " + host0() + "; \n");
    EXPECT_EQ(QV_TestUnitReady("Half", 1), QV_ERR_CONTROLLER_INVALID);

    writeUnits("Old; ; LAN; ZI400; SINGLE; ON; " + host0() + "; \n");
    EXPECT_EQ(QV_TestUnitReady("Old", 0), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(sim.connectionCount(0), 0u);
}

TEST_F(TestUnitReadyTest, ControllerDown) {
    arraysim::Array &sim = registered();
    sim.setOffline(1, true);
    EXPECT_EQ(QV_TestUnitReady("Box", 1), QV_ERR_CONNECT);
    // The connection closes where the status belongs: no reply.
    sim.inject(0, arraysim::Fault::reset(arraysim::Stage::Status), 1);
    EXPECT_EQ(QV_TestUnitReady("Box", 0), QV_ERR_NO_REPLY);
}

}  // namespace
