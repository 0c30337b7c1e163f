// Data phases and waits of the small commands: FORMAT UNIT's parameter header,
// REQUEST SENSE data, the unlimited waits of FORMAT UNIT (value 0) and
// SYNCHRONIZE CACHE, and MODE SELECT requests that a controller cannot make.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/param/ModeParam.h"
#include "core/protocol/SVPCommands.h"
#include "core/protocol/SVPModeSelect.h"
#include "core/protocol/SVPProtocol.h"
#include "tests/commands/CommandsTestUtil.h"

using arraysim::hex;
using arraysim::toHex;
using cmdtest::bytesOf;
using cmdtest::CommandTest;
using cmdtest::hexOf;
using cmdtest::norm;
using cmdtest::pattern;

namespace {

const int kLan = SVPOperation::kInitiatorLan;

// A controller message over a 16-bit frame written in hex.
std::unique_ptr<SVPProtocol> message(const char *text) {
    return std::unique_ptr<SVPProtocol>(SVPProtocol::createSVPProtocol(bytesOf(hex(text))));
}

// Feeds a controller message to the operation; the answer's frame in hex ("" when none).
std::string answer(SVPOperation *op, const char *text) {
    std::unique_ptr<SVPProtocol> reply = message(text);
    std::unique_ptr<SVPProtocol> msg(op->received(reply.get()));
    return msg ? hexOf(msg->getBytes()) : std::string();
}

}  // namespace

TEST_F(CommandTest, FormatUnitSendsTheImmediateHeader) {
    setUpArray(3);
    std::unique_ptr<SVPFormatUnit> op(SVPFormatUnit::createSVPFormatUnit(kLan, 9, 1));
    ASSERT_EQ(run(op.get()), 0);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_EQ(toHex(ds[0].dataOut), norm("00 02 00 00"));
    EXPECT_EQ(ds[0].pieceFlags, (std::vector<std::uint8_t>{0x00}));
    EXPECT_EQ(ds[0].lun, 9);
}

TEST_F(CommandTest, RequestSenseKeepsTheSenseData) {
    setUpArray(3);
    arraysim::Bytes sense = arraysim::senseData(0x02, 0x04, 0x07);
    sim_->setPendingSense(0, sense);
    std::unique_ptr<SVPReqSense> op(SVPReqSense::createSVPReqSense(kLan, 0));
    ASSERT_EQ(run(op.get()), 0);
    EXPECT_EQ(hexOf(op->getParam()), toHex(sense));
    EXPECT_EQ(SVPOperation::senseResult(op->getParam()), 0x1020407);
}

// FORMAT UNIT with value 0 and SYNCHRONIZE CACHE wait for the controller's 0x35
// without a limit; every other wait is limited.
TEST(CommandWaits, UnlimitedOnlyWhileTheCommandRuns) {
    std::unique_ptr<SVPFormatUnit> format(SVPFormatUnit::createSVPFormatUnit(kLan, 0, 0));
    std::unique_ptr<SVPSyncCache> sync(SVPSyncCache::createSVPSyncCache(kLan));
    std::unique_ptr<SVPFormatUnit> formatWithList(SVPFormatUnit::createSVPFormatUnit(kLan, 0, 1));
    for (SVPOperation *op :
         {static_cast<SVPOperation *>(format.get()), static_cast<SVPOperation *>(sync.get())}) {
        delete op->startReq();
        EXPECT_TRUE(op->needTimeOut());
        EXPECT_NE(answer(op, "13 00 00 00"), "");
        EXPECT_FALSE(op->needTimeOut());
        EXPECT_EQ(op->getStatus(), 0x35);
        EXPECT_EQ(answer(op, "35 00 00 00"), norm("36 00 00 00"));
        EXPECT_TRUE(op->needTimeOut());
        EXPECT_EQ(op->getStatus(), 0x37);
    }
    delete formatWithList->startReq();
    answer(formatWithList.get(), "13 00 00 00");
    EXPECT_TRUE(formatWithList->needTimeOut());
    EXPECT_EQ(formatWithList->getStatus(), 0x23);
    EXPECT_EQ(answer(formatWithList.get(), "23 00 00 04"), norm("29 00 00 04 00 02 00 00"));
    EXPECT_EQ(formatWithList->getStatus(), 0x23);
}

// MODE SELECT of 300 bytes asked for in pieces of 128: the last piece is cut at
// the end of the data; a further request finds nothing left and fails the
// dialogue with 0x40000, as does a request for more than the whole data.
TEST(ModeSelectRequests, CutAtTheEndAndNothingBeyond) {
    std::unique_ptr<Bytes> data(bytesOf(pattern(300)));
    std::unique_ptr<SVPModeSelect> op(
        SVPModeSelect::createSVPModeSelect(kLan, data.get(), 0, 0x3E, 1));
    delete op->startReq();
    answer(op.get(), "13 00 00 00");
    ASSERT_EQ(op->getStatus(), 0x23);
    std::string first = answer(op.get(), "23 00 00 80");
    EXPECT_EQ(first.substr(0, 11), norm("29 80 00 80"));
    answer(op.get(), "23 00 00 80");
    std::string last = answer(op.get(), "23 00 00 80");
    arraysim::Bytes all = pattern(300);
    EXPECT_EQ(last, norm("29 80 00 2C " + toHex(arraysim::Bytes(all.begin() + 256, all.end()))));
    EXPECT_EQ(op->getStatus(), 0x23);
    EXPECT_EQ(op->getProtocolError(), 0);
    EXPECT_EQ(answer(op.get(), "23 00 00 80"), "");
    EXPECT_EQ(op->getProtocolError(), QV_ERR_INTERFACE);

    // A new run starts over; more than the data is refused at once.
    delete op->startReq();
    EXPECT_EQ(op->getProtocolError(), 0);
    answer(op.get(), "13 00 00 00");
    EXPECT_EQ(answer(op.get(), "23 00 01 90"), "");
    EXPECT_EQ(op->getProtocolError(), QV_ERR_INTERFACE);
}

// A batch flag (0x13 flag byte 0x01) in an operation that prepared no long CDB is
// ignored: the normal CDB goes out and the data stays in the 16-bit form. (The
// simulator grants batch only to a start request that asked for it, so the
// controller's side is played here message by message.)
TEST(BatchFlagWithoutLongCdb, IsIgnored) {
    std::unique_ptr<Bytes> data(bytesOf(pattern(20)));
    std::unique_ptr<SVPModeSelect> op(
        SVPModeSelect::createSVPModeSelect(kLan, data.get(), 0, 0x3E, 1));
    ASSERT_EQ(op->getCDB0(), nullptr);
    delete op->startReq();
    EXPECT_EQ(answer(op.get(), "13 01 00 00"), norm("14 00 00 0A 55 11 00 00 00 00 01 00 14 80"));
    EXPECT_EQ(op->getSVPFuncFlag0() & 0x01, 0);
    EXPECT_EQ(answer(op.get(), "23 00 00 14"), norm("29 00 00 14 " + toHex(pattern(20))));

    std::unique_ptr<SVPReqSense> rs(SVPReqSense::createSVPReqSense(kLan, 0));
    delete rs->startReq();
    EXPECT_EQ(answer(rs.get(), "13 01 00 00"), norm("14 00 00 0A 03 00 00 00 40 00 00 00 00 00"));
}

// The data of a page that carries user IDs and passwords (3E/0C) is masked in
// the "svplog" trace.
TEST_F(CommandTest, UserLoginPageDataIsNotTraced) {
    setUpArray(3);
    arraysim::Bytes block(16 + 40, 0);
    block[16] = 0x3E;
    block[18] = 36;
    block[19] = 0x0C;
    arraysim::Bytes secret = hex("C0 FF EE 5E C2 E7 71 7E");
    std::copy(secret.begin(), secret.end(), block.begin() + 24);
    std::unique_ptr<ModeParam> page(ModeParam2Base::createModeParam2Base(bytesOf(block), "0600A0"));
    std::unique_ptr<SVPModeSelect> op(SVPModeSelect::createSVPModeSelect(kLan, page.get(), 0));
    ASSERT_EQ(run(op.get()), 0);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_EQ(arraysim::Bytes(ds[0].dataOut.begin() + 24, ds[0].dataOut.begin() + 32), secret);
    std::string log = testsupport::readFile(logDir() + "/svplog");
    EXPECT_NE(log.find("send"), std::string::npos);
    EXPECT_EQ(log.find("C0FFEE5EC2E7717E"), std::string::npos);
}
