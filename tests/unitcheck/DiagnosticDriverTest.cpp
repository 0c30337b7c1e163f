// The diagnostic driver end to end: a converter of several pieces runs one
// exchange per piece and gets their data joined, or one batch exchange on a
// QV600 that allows it; the retried form repeats a retryable failure.
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <vector>

#include "brelmox/results.h"
#include "core/param/DiagParam.h"
#include "core/param/DiagnosticConverter.h"
#include "core/protocol/LanConf.h"
#include "setup/MicroCheck.h"
#include "tests/support/SimArray.h"

using arraysim::ProfileOptions;

namespace {

constexpr int kPage = 0xE5;

class PiecesConverter : public DiagnosticConverter {
  public:
    explicit PiecesConverter(int pieces) : DiagnosticConverter(kPage), pieces(pieces) {}
    DiagParam *getSendDiag() override { return getSendDiag(0); }
    // Piece i: an 12-byte page with i in byte 4 (the driver hands it to the transfer).
    DiagParam *getSendDiag(int i) override {
        if (i == missingPiece)
            return nullptr;
        DiagParam *p = new DiagParam();
        p->initialize(kPage, 12);
        p->getBytes()->set(4, i);
        return p;
    }
    int getSeparateCount() override { return pieces; }
    int paramToStruct(DiagParam *page) override {
        ++calls;
        if (page != nullptr && page->getBytes() != nullptr) {
            const Bytes *b = page->getBytes();
            received = arraysim::Bytes(b->getBytes(), b->getBytes() + b->getLength());
        }
        return 0;
    }

    int pieces;
    int missingPiece = -1;
    int calls = 0;
    arraysim::Bytes received;
};

// Result of a send page: a 16-byte piece header and 4 data bytes naming the piece.
arraysim::Bytes reply(const arraysim::Bytes &request) {
    std::uint8_t i = request.size() > 4 ? request[4] : 0xFF;
    arraysim::Bytes r(20, 0);
    r[0] = kPage;
    r[3] = 16;
    r[16] = 'P';
    r[17] = i;
    r[18] = static_cast<std::uint8_t>(i + 1);
    r[19] = 0x55;
    return r;
}

class DiagnosticDriverTest : public testsupport::SimArrayTest {
  protected:
    void start(const std::string &revision, const std::string &extra = "") {
        ProfileOptions o;
        o.model = "QV600";
        o.revision = {{revision, revision}};
        writeLanConf(extra);
        startArray(o);
        sim_->setDiagnosticHandler(kPage, [this](int, std::uint16_t, const arraysim::Bytes &req) {
            ++handled;
            return reply(req);
        });
        unit_ = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit_.get(), -1), 0);
        sim_->clearRecords();
    }

    std::unique_ptr<Unit> unit_;
    std::atomic<int> handled{0};
};

TEST_F(DiagnosticDriverTest, PiecesRunOneExchangeEachAndAreJoined) {
    start("0659/M");  // below the batch revision
    PiecesConverter conv(3);
    ASSERT_EQ(unit_->diagnostic(&conv, -1), 0);
    EXPECT_EQ(conv.calls, 1);
    EXPECT_EQ(handled.load(), 3);
    EXPECT_EQ(sim_->connectionCount(0), 3u);
    EXPECT_EQ(arraysim::toHex(conv.received),
              "E5 00 00 10 00 00 00 00 00 00 00 00 00 00 00 00 50 00 01 55 "
              "50 01 02 55 50 02 03 55");
    EXPECT_STREQ(conv.getMicroRevision(), "0659/M");
}

TEST_F(DiagnosticDriverTest, BatchFormRunsOneExchange) {
    start("065A/V");
    PiecesConverter conv(3);
    ASSERT_EQ(unit_->diagnostic(&conv, -1), 0);
    EXPECT_EQ(sim_->connectionCount(0), 1u);
    EXPECT_EQ(handled.load(), 3);
    EXPECT_EQ(conv.received.size(), 28u);
}

TEST_F(DiagnosticDriverTest, BatchSwitchedOffByTheTuning) {
    start("065A/V", "BatchTransMode(SendRecvDiag)=0\n");
    PiecesConverter conv(3);
    ASSERT_EQ(unit_->diagnostic(&conv, -1), 0);
    EXPECT_EQ(sim_->connectionCount(0), 3u);
    EXPECT_EQ(conv.received.size(), 28u);
}

TEST_F(DiagnosticDriverTest, MissingSendPage) {
    start("0659/M");
    PiecesConverter conv(3);
    conv.missingPiece = 1;
    EXPECT_EQ(unit_->diagnostic(&conv, -1), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(conv.calls, 0);
    EXPECT_EQ(handled.load(), 1);
}

// RetryCount 3 and a retryable failure every time: four attempts, three retry lines.
TEST_F(DiagnosticDriverTest, RetriedDiagnostic) {
    start("0659/M", "RetryCount=3\n");
    sim_->inject(0, arraysim::Fault::interfaceError().forOpcode(0x1D), arraysim::kAlways);
    PiecesConverter conv(1);
    EXPECT_EQ(unit_->diagnostic_retry(&conv, -1), QV_ERR_INTERFACE);
    EXPECT_EQ(sim_->connectionCount(0), 4u);
    std::istringstream log(testsupport::readFile(logDir() + "/svplog"));
    int retries = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.find("Retry Send/RecvDiag command") != std::string::npos)
            ++retries;
    }
    EXPECT_EQ(retries, 3);
    EXPECT_EQ(unit_->getLanConf()->get_SnsSelMode(), 0);
}

}  // namespace
