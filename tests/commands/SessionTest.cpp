// The 32-byte session block through the controller pair: sent after the CDB
// area when the controller sets function flag 0x0008, taken back from a GOOD
// status of length 0x80 into the unit, and not taken from a failed status.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/protocol/SVPCommands.h"
#include "core/protocol/SVPModeSense.h"
#include "tests/commands/CommandsTestUtil.h"

using arraysim::hex;
using arraysim::toHex;
using cmdtest::CommandTest;
using cmdtest::norm;
using cmdtest::pattern;

namespace {

const int kLan = SVPOperation::kInitiatorLan;

const char *kSent =
    "11 22 33 44 55 66 77 88 99 AA BB CC DD EE F0 01"
    "02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 12";
const char *kReturned =
    "A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF B0"
    "B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB BC BD BE BF C0";

std::string sessionHex(const QVSessionInfo &s) {
    return toHex(arraysim::Bytes(s.session_id, s.session_id + 32));
}

class SessionTest : public CommandTest {
  protected:
    void setUpQV700(bool withSession) {
        setUpArray(4);
        if (withSession) {
            QVSessionInfo s;
            arraysim::Bytes b = hex(kSent);
            memcpy(s.session_id, b.data(), 32);
            unit_->setQVSession(&s);
        }
    }
    QVSessionInfo received() {
        QVSessionInfo s;
        memset(&s, 0, sizeof s);
        unit_->getRecvQVSession(&s);
        return s;
    }
};

}  // namespace

TEST_F(SessionTest, SentWithFlag0008AndTakenBackFromGoodStatus) {
    setUpQV700(true);
    sim_->setFunctionFlags(0, arraysim::kFnPadCdb16 | arraysim::kFnSession);
    sim_->setStatusSession(0, hex(kReturned));
    std::unique_ptr<SVPTestUnitReady> op(SVPTestUnitReady::createSVPTestUnitReady(kLan, 0));
    ASSERT_EQ(run(op.get()), 0);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_EQ(
        toHex(ds[0].cdbMessage),
        norm(std::string("14 00 00 30 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ") + kSent));
    EXPECT_EQ(toHex(ds[0].session), norm(kSent));
    // The status the controller sent: length 0x80, the session at bytes 100-131.
    bool seen = false;
    for (const auto &f : ds[0].frames) {
        if (!f.fromHost && f.code == 0x37) {
            EXPECT_EQ(f.length, 0x80u);
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(op->isSessionReceived(), 1);
    EXPECT_EQ(sessionHex(received()), norm(kReturned));
}

// Without a session of the unit the block is 32 zero bytes; a 16-byte vendor CDB
// area takes the block with flag 0x0008 alone.
TEST_F(SessionTest, ZeroBlockAfterA16ByteArea) {
    setUpQV700(false);
    sim_->setFunctionFlags(0, arraysim::kFnSession);
    sim_->setPage(0, 0x3E, 0x16, arraysim::modeReply10(hex("3E 00 04 16 00 00 00 00")));
    std::unique_ptr<SVPModeSense> op(
        SVPModeSense::createSVPModeSense3(kLan, 0x3E, 0, 1, 0x16, unit_.get()));
    ASSERT_EQ(run(op.get()), 0);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_EQ(ds[0].cdbLength, 48);
    EXPECT_EQ(toHex(ds[0].cdb), norm("E1 00 3E 16 00 00 00 00 00 00 00 FF FF FF 00 00"));
    EXPECT_EQ(ds[0].session, arraysim::Bytes(32, 0));
    EXPECT_EQ(op->isSessionReceived(), 0);  // a status without the block
}

// A failed status carries no session: the unit keeps what it had.
TEST_F(SessionTest, NotTakenFromAFailedStatus) {
    setUpQV700(true);
    sim_->setFunctionFlags(0, arraysim::kFnPadCdb16 | arraysim::kFnSession);
    sim_->setStatusSession(0, hex(kReturned));
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00));
    std::unique_ptr<SVPTestUnitReady> op(SVPTestUnitReady::createSVPTestUnitReady(kLan, 0));
    EXPECT_EQ(run(op.get()), QV_CHECK_CONDITION(5, 0x24, 0));
    EXPECT_EQ(op->isSessionReceived(), 0);
    EXPECT_EQ(sessionHex(received()), toHex(arraysim::Bytes(32, 0)));
}
