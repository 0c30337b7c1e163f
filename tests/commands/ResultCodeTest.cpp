// The result code of a command on the controller pair, driven by simulator
// faults: one row per outcome, with the commands the controller saw.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/SVPCommands.h"
#include "tests/commands/CommandsTestUtil.h"

using arraysim::Fault;
using arraysim::Stage;
using cmdtest::CommandTest;

namespace {

// Every operation in this file is created with the LAN initiator, so each row differs only in its
// fault, target controller and unit state.
const int kLan = SVPOperation::kInitiatorLan;

struct ResultCase {
    const char *name;
    // Runs before the pair is initialized, so it can change either the simulated array or the unit
    // the pair reads its controller settings from.
    std::function<void(arraysim::Array &, Unit &)> prepare;
    int ctl;
    int result;
    // CDB byte 0 of each dialogue controller `ctl` saw (empty: none at all).
    std::vector<int> opcodes;
};

// Builds the expected opcode list for retry rows, e.g. repeated(0x00, 9) is nine TEST UNIT READY
// dialogues.
std::vector<int> repeated(int opcode, int n) {
    return std::vector<int>(n, opcode);
}

// The two unit-attention retry rows both expect nine dialogues: eight injected attentions then a
// good one, or endless attentions cut off after nine with a check-condition code.
std::vector<ResultCase> resultCases() {
    // Faults go to controller 0 only, once by default.
    auto inject = [](Fault f, int times = 1) {
        return [f, times](arraysim::Array &a, Unit &) { a.inject(0, f, times); };
    };
    auto nothing = [](arraysim::Array &, Unit &) {};
    return {
        {"Good", nothing, 0, 0, {0x00}},
        {"Status10IsGood", inject(Fault::statusOnly(0x10)), 0, 0, {0x00}},
        {"Busy", inject(Fault::busy()), 0, QV_ERR_BUSY, {0x00}},
        {"TaskSetFull", inject(Fault::taskSetFull()), 0, QV_ERR_TASK_SET_FULL, {0x00}},
        {"ReservationConflict", inject(Fault::statusOnly(0x18)), 0, 0x18, {0x00}},
        {"OtherStatus", inject(Fault::statusOnly(0x22)), 0, 0x22, {0x00}},
        {"InterfaceError", inject(Fault::interfaceError(0x05)), 0, QV_ERR_INTERFACE, {0x00}},
        {"CheckConditionWithSense",
         inject(Fault::checkCondition(0x02, 0x04, 0x04)),
         0,
         0x1020404,
         {0x00}},
        {"CheckConditionWithoutSense",
         inject(Fault::checkCondition(0x03, 0x11, 0x00, false)),
         0,
         0x1031100,
         {0x00, 0x03}},
        {"RequestSenseFails",
         [](arraysim::Array &a, Unit &) {
             // A check condition without sense makes the operation send REQUEST SENSE (0x03); the
             // second fault, limited to that opcode, makes only this follow-up fail.
             a.inject(0, Fault::checkCondition(0x03, 0x11, 0x00, false));
             a.inject(0, Fault::unexpectedCode(Stage::Cdb, 0x77).forOpcode(0x03));
         },
         0,
         QV_ERR_REQUEST_SENSE,
         {0x00, 0x03}},
        {"RequestSenseWithoutData",
         [](arraysim::Array &a, Unit &) {
             a.inject(0, Fault::checkCondition(0x03, 0x11, 0x00, false));
             a.inject(0, Fault::busy().forOpcode(0x03));
         },
         0,
         QV_ERR_REQUEST_SENSE,
         {0x00, 0x03}},
        {"VendorDetail", inject(Fault::vendor(0x12, 0x3456)), 0, 0x3123456, {0x00}},
        {"VendorDetailHighest", inject(Fault::vendor(0xFF, 0xDDDD)), 0, 0x3FFDDDD, {0x00}},
        {"VendorDetailFromRequestSense",
         inject(Fault::vendor(0x12, 0x3456, false)),
         0,
         0x3123456,
         {0x00, 0x03}},
        {"UnitAttentionRepeated", inject(Fault::unitAttention()), 0, 0, {0x00, 0x00}},
        {"UnitAttentionFromRequestSense",
         inject(Fault::unitAttention(false)),
         0,
         0,
         {0x00, 0x03, 0x00}},
        {"UnitAttentionEightTimesThenGood", inject(Fault::unitAttention(), 8), 0, 0,
         repeated(0x00, 9)},
        {"UnitAttentionBounded", inject(Fault::unitAttention(), arraysim::kAlways), 0, 0x1062900,
         repeated(0x00, 9)},
        {"ConnectionRefused",
         [](arraysim::Array &a, Unit &) { a.setOffline(0, true); },
         0,
         QV_ERR_CONNECT,
         {}},
        {"Controller1", nothing, 1, 0, {0x00}},
        {"Controller1RequestSenseOnTheSameController",
         [](arraysim::Array &a, Unit &) {
             // The fault sits on controller 1, so the expected {0x00, 0x03} shows the REQUEST
             // SENSE stays on the controller that reported the condition.
             a.inject(1, Fault::checkCondition(0x04, 0x44, 0x00, false));
         },
         1,
         0x1044400,
         {0x00, 0x03}},
        {"ControllerTwo", nothing, 2, QV_ERR_INVALID_PARAMETER, {}},
        {"ControllerMinusOne", nothing, -1, QV_ERR_INVALID_PARAMETER, {}},
        {"ControllerNotValid",
         [](arraysim::Array &, Unit &u) { u.setValidController(1, 0); },
         1,
         QV_ERR_CONTROLLER_INVALID,
         {}},
        {"NoConnectionKind",
         [](arraysim::Array &, Unit &u) { UnitTestPeer::setConnectType(u, 112); },
         0,
         QV_ERR_CONTROLLER_INVALID,
         {}},
    };
}

// The parameter is an index into resultCases(), because a row holds a std::function.
class ResultCodeTest : public CommandTest, public ::testing::WithParamInterface<size_t> {};

}  // namespace

TEST_P(ResultCodeTest, TestUnitReady) {
    const ResultCase c = resultCases()[GetParam()];
    setUpArray(3);
    c.prepare(*sim_, *unit_);
    // The controller pair takes the unit's valid controllers and connect type.
    pair_->initialize(unit_.get());
    std::unique_ptr<SVPTestUnitReady> op(SVPTestUnitReady::createSVPTestUnitReady(kLan, 0x0105));
    EXPECT_EQ(run(op.get(), c.ctl), c.result);

    // Controllers 2 and -1 are refused before any dialogue, so their rows are checked against
    // controller 0, which must also stay empty.
    int seen = c.ctl == 1 ? 1 : 0;
    auto ds = dialogues(seen);
    std::vector<int> opcodes;
    for (const auto &d : ds) {
        // -1 marks a dialogue without CDB bytes, which matches no expected opcode.
        opcodes.push_back(d.cdb.empty() ? -1 : d.cdb[0]);
        EXPECT_EQ(d.lun, 0x0105);  // REQUEST SENSE addresses the same LU
        // Only a failed REQUEST SENSE may leave a dialogue unfinished.
        EXPECT_TRUE(d.completed || c.result == QV_ERR_REQUEST_SENSE);
    }
    EXPECT_EQ(opcodes, c.opcodes);
    // The partner controller never takes over a command.
    EXPECT_TRUE(dialogues(1 - seen).empty());
    // Rows refused before a dialogue must not even open a connection.
    if (c.opcodes.empty()) {
        EXPECT_EQ(sim_->connectionCount(0), 0u);
        EXPECT_EQ(sim_->connectionCount(1), 0u);
    }
    // Only codes with a nonzero top byte carry sense data. In the table, checkCondition(0x02,
    // 0x04, 0x04) gives 0x1020404 (its three arguments under a top byte 0x01), and vendor(0x12,
    // 0x3456) gives 0x3123456.
    if (c.result > 0xFFFFFF) {
        // The sense data behind the code stays with the operation.
        ASSERT_NE(op->getReqSenseData(), nullptr);
        EXPECT_EQ(op->getReqSenseData()->getLength(), 64);
        // senseResult applied to the kept sense data must rebuild the same code that run returned.
        EXPECT_EQ(SVPOperation::senseResult(op->getReqSenseData()), c.result);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, ResultCodeTest,
                         ::testing::Range<size_t>(0, resultCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             // Each row is reported under its own name instead of its index.
                             return std::string(resultCases()[info.param].name);
                         });

// The connect string and port follow the controller of the last start.
TEST_F(CommandTest, ConnectionReportsTheCurrentController) {
    setUpArray(3);
    EXPECT_STREQ(pair_->getConnectString(), "LAN");
    std::unique_ptr<SVPTestUnitReady> op(SVPTestUnitReady::createSVPTestUnitReady(kLan, 0));
    ASSERT_EQ(run(op.get(), 1), 0);
    // After a run on controller 1 the pair reports port 2000.
    EXPECT_EQ(pair_->getConnectedPort(), 2000);
    // Marking controller 0 invalid and initializing again clears the connect string and port until
    // the next successful start.
    unit_->setValidController(0, 0);
    pair_->initialize(unit_.get());
    EXPECT_EQ(pair_->getConnectString(), nullptr);
    EXPECT_EQ(pair_->getConnectedPort(), -1);
    EXPECT_EQ(run(op.get(), 0), QV_ERR_CONTROLLER_INVALID);
    // A start on the remaining valid controller restores the LAN connect string.
    ASSERT_EQ(run(op.get(), 1), 0);
    EXPECT_STREQ(pair_->getConnectString(), "LAN");
}
