// SEND DIAGNOSTIC / RECEIVE DIAGNOSTIC RESULTS: the linked pair in one dialogue,
// batch pairs with the 16-byte headers of further pieces, the QV700 separate
// dialogues, a failed SEND and a repeat after a unit attention.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/param/DiagParam.h"
#include "core/protocol/SVPDiagnostic.h"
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

// A diagnostic request page: code, 0, length (size - 4), then zeros.
DiagParam *requestPage(std::uint8_t code, size_t size) {
    arraysim::Bytes b(size, 0);
    b[0] = code;
    b[2] = static_cast<std::uint8_t>((size - 4) >> 8);
    b[3] = static_cast<std::uint8_t>(size - 4);
    return new DiagParam(bytesOf(b), "0600A0");
}

}  // namespace

// Non-QV700: SEND then RECEIVE on one connection; a result in several 0x29
// pieces is joined whole.
TEST_F(CommandTest, DiagnosticLinkedPairInOneDialogue) {
    setUpArray(3);
    arraysim::ControllerConfig cfg;
    cfg.readPiece = 16;
    sim_->configure(0, cfg);
    arraysim::Bytes result = pattern(40, 0x33);
    arraysim::Bytes seen;
    sim_->setDiagnosticHandler(0xF0, [&](int, std::uint16_t, const arraysim::Bytes &request) {
        seen = request;
        return result;
    });
    std::unique_ptr<SVPDiagnostic> op(
        SVPDiagnostic::createSVPDiagnostic(kLan, 0, requestPage(0xF0, 12)));
    ASSERT_EQ(run(op.get()), 0);
    std::unique_ptr<Bytes> got(op->getRecvParam());
    EXPECT_EQ(hexOf(got.get()), toHex(result));
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 2u);
    EXPECT_EQ(ds[0].connection, ds[1].connection);
    EXPECT_EQ(sim_->connectionCount(0), 1u);
    EXPECT_EQ(toHex(seen), norm("F0 00 00 08 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(toHex(ds[1].cdb), norm("1C 00 00 7F E0 00 00 00 00 00"));
    EXPECT_EQ(ds[1].dataIn.size(), 40u);
    EXPECT_TRUE(ds[1].completed);
}

// A page with command count 2: two linked pairs in one dialogue. The second SEND
// carries its number (1) in bytes 8-9; the second result loses its 16-byte header.
TEST_F(CommandTest, DiagnosticBatchPairsDropFurtherPieceHeaders) {
    setUpArray(3);
    std::vector<arraysim::Bytes> requests;
    sim_->setDiagnosticHandler(0xF7, [&](int, std::uint16_t, const arraysim::Bytes &request) {
        requests.push_back(request);
        unsigned n = request.size() > 9 ? request[9] : 0xFF;
        // 16-byte piece header, then 8 data bytes telling which send this answers.
        arraysim::Bytes r = hex("F7 00 00 14 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB");
        arraysim::Bytes d = hex("D0 D1 D2 D3 D4 D5 D6 00");
        d[7] = static_cast<std::uint8_t>(n);
        r.insert(r.end(), d.begin(), d.end());
        return r;
    });
    DiagParam *page = requestPage(0xF7, 16);
    page->setcmdCount(2);
    std::unique_ptr<SVPDiagnostic> op(SVPDiagnostic::createSVPDiagnostic(kLan, 0, page));
    EXPECT_EQ(op->getCommandTotal(), 4);
    ASSERT_EQ(run(op.get()), 0);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 4u);
    const char *cdbs[] = {"1D 10 00 00 10 01 00 00 00 00", "1C 00 00 7F E0 01 00 00 00 00",
                          "1D 10 00 00 10 01 00 00 00 00", "1C 00 00 7F E0 00 00 00 00 00"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(toHex(ds[i].cdb), norm(cdbs[i])) << i;
        EXPECT_EQ(ds[i].connection, ds[0].connection);
    }
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(toHex(requests[0]), norm("F7 00 00 0C 00 00 00 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(toHex(requests[1]), norm("F7 00 00 0C 00 00 00 00 00 01 00 00 00 00 00 00"));
    std::unique_ptr<Bytes> got(op->getRecvParam());
    EXPECT_EQ(hexOf(got.get()),
              norm("F7 00 00 14 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB D0 D1 D2 D3 D4 D5 D6 00"
                   "D0 D1 D2 D3 D4 D5 D6 01"));
    EXPECT_TRUE(sim_->violations(0).empty()) << sim_->violations(0).front();
}

// QV700: SEND alone and RECEIVE alone, two connections; the controller ends each
// dialogue after the status (function flag 0x0004).
TEST_F(CommandTest, DiagnosticQV700SeparateDialogues) {
    setUpArray(4);
    sim_->setFunctionFlags(0, arraysim::kFnNo38);
    arraysim::Bytes result = pattern(24, 0x77);
    sim_->setDiagnosticResult(0xF3, result);
    DiagParam *page = requestPage(0xF3, 8);
    std::unique_ptr<SVPDiagnostic> send(SVPDiagnostic::createSVPDiagnostic_Send(kLan, 0, page));
    ASSERT_EQ(run(send.get()), 0);
    std::unique_ptr<SVPDiagnostic> recv(SVPDiagnostic::createSVPDiagnostic_Recv(kLan, 0, page));
    send->clear_sendParam();
    send.reset();
    ASSERT_EQ(run(recv.get()), 0);
    std::unique_ptr<Bytes> got(recv->getRecvParam());
    EXPECT_EQ(hexOf(got.get()), toHex(result));
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 2u);
    EXPECT_NE(ds[0].connection, ds[1].connection);
    EXPECT_EQ(toHex(ds[0].cdb), norm("1D 10 00 00 08 00 00 00 00 00"));
    EXPECT_EQ(toHex(ds[1].cdb), norm("1C 00 00 7F E0 00 00 00 00 00"));
    EXPECT_EQ(ds[0].startFlags & arraysim::kStartQV700, arraysim::kStartQV700);
    EXPECT_EQ(toHex(ds[0].dataOut), norm("F3 00 00 04 00 00 00 00"));
    EXPECT_TRUE(sim_->violations(0).empty()) << sim_->violations(0).front();
}

// A SEND that ends in CHECK CONDITION: the dialogue ends, no RECEIVE, no data.
TEST_F(CommandTest, DiagnosticFailedSendEndsTheDialogue) {
    setUpArray(3);
    sim_->setDiagnosticResult(0xF0, pattern(20));
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x26, 0x00).forOpcode(0x1D));
    std::unique_ptr<SVPDiagnostic> op(
        SVPDiagnostic::createSVPDiagnostic(kLan, 0, requestPage(0xF0, 12)));
    EXPECT_EQ(run(op.get()), QV_CHECK_CONDITION(5, 0x26, 0));
    EXPECT_EQ(op->getRecvParam(), nullptr);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_TRUE(ds[0].completed);
    EXPECT_EQ(op->getReqSenseData()->get(12), 0x26);  // the sense stays with the operation
}

// A unit attention on the SEND: the whole dialogue runs again from the SEND.
TEST_F(CommandTest, DiagnosticRepeatStartsWithTheSend) {
    setUpArray(3);
    sim_->setDiagnosticResult(0xF0, pattern(20, 9));
    sim_->inject(0, arraysim::Fault::unitAttention(false).forOpcode(0x1D).withAfterData());
    std::unique_ptr<SVPDiagnostic> op(
        SVPDiagnostic::createSVPDiagnostic(kLan, 0, requestPage(0xF0, 12)));
    ASSERT_EQ(run(op.get()), 0);
    std::unique_ptr<Bytes> got(op->getRecvParam());
    EXPECT_EQ(hexOf(got.get()), toHex(pattern(20, 9)));
    auto ds = dialogues();
    // SEND (unit attention), REQUEST SENSE, SEND, RECEIVE.
    ASSERT_EQ(ds.size(), 4u);
    EXPECT_EQ(ds[0].cdb[0], 0x1D);
    EXPECT_EQ(ds[1].cdb[0], 0x03);
    EXPECT_EQ(toHex(ds[2].cdb), norm("1D 10 00 00 0C 01 00 00 00 00"));
    EXPECT_EQ(ds[3].cdb[0], 0x1C);
    EXPECT_EQ(ds[2].connection, ds[3].connection);
}
