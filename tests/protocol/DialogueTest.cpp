// Whole dialogues against the array simulator over TCP: the worked MODE SENSE
// example byte for byte, every framing and function flag, the session block
// (sent, received, masked in "svplog"), the open modes and the transport faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/protocol/ConnectType.h"
#include "core/protocol/LanConf.h"
#include "core/protocol/SVPModeSense.h"
#include "core/protocol/SVPProtocol.h"
#include "sim/ArraySim.h"
#include "tests/protocol/ProtocolTestUtil.h"
#include "tests/support/SimArray.h"

using prototest::hexOf;
using prototest::makeUnit;
using prototest::norm;

namespace {

// A page body of n bytes: page code, then a counting pattern.
arraysim::Bytes body(std::uint8_t page, size_t n) {
    // Each byte after the page code is i*7+3 truncated to 8 bits by the cast; for example, i=40
    // gives 283, which is stored as 27, so long bodies repeat a known pattern that byte-for-byte
    // comparisons can catch.
    arraysim::Bytes b(n);
    b[0] = page;
    for (size_t i = 1; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return b;
}

// Each test gets one unit and one connection to controller 0 of a simulated array; all frames and
// the trace come from that pair, and TearDown checks the simulator for protocol violations
// afterwards.
class DialogueTest : public testsupport::SimArrayTest {
  protected:
    // A bare two-controller array, "lanconf.inf" with short pauses plus extra,
    // a unit of the model on it.
    void setUpArray(int qvType, int dev = 0, const std::string &extra = "") {
        // The ASSERTs below end only this helper on failure, and the calling test then goes on
        // with a null unit or connection.
        writeLanConf(extra);
        ASSERT_TRUE(startBareArray(true));
        unit_ = makeUnit(qvType, dev, QV_CONNECT_LAN, host0(), host1());
        conn_.reset(ConnectType::getConnection(unit_.get(), 0));
        ASSERT_TRUE(conn_);
    }

    // Runs a MODE SENSE(10) of (page, subpage); result, data in *data.
    int modeSense10(int page, int sub, int ext, std::unique_ptr<Bytes> *data, bool batch = false) {
        std::unique_ptr<SVPModeSense> op(
            SVPModeSense::createSVPModeSense2(17, page, 0, ext, sub, unit_.get(), batch));
        return run(op.get(), data, batch);
    }

    // The unit's type, session and batch setting are copied onto the operation before start,
    // because the connection reads them from the operation; batch is used only when the caller
    // asks for it and the unit allows batch MODE SELECT/SENSE.
    int run(SVPModeSense *op, std::unique_ptr<Bytes> *data, bool batch = false) {
        op->setQVType(unit_->getQVType());
        op->setSendQVSession(unit_->getSendQVSession());
        op->setbatchTrans(batch && unit_->isBatchTransMode_ModeSelSns());
        int r = conn_->start(op);
        // The operation's data is taken only when the caller wants it, and the unique_ptr reset
        // takes ownership of what getParam returns.
        if (data != nullptr) {
            data->reset(op->getParam());
        }
        // This runs whatever start returned, so a session the array sent in its status reaches the
        // unit even on a failed read.
        op->getRecvQVSession(unit_->setRecvQVSession());
        return r;
    }

    void TearDown() override {
        // Waiting for the simulator to go idle first makes sure the violation list covers the
        // whole last dialogue; only the first violation is printed.
        if (sim_) {
            sim_->waitIdle();
            EXPECT_TRUE(sim_->violations(0).empty())
                << (sim_->violations(0).empty() ? "" : sim_->violations(0)[0]);
        }
    }

    std::unique_ptr<Unit> unit_;
    std::unique_ptr<ConnectType> conn_;
};

}  // namespace

// MODE SENSE(10) of page 33, LUN 0, QV600 over LAN, no function flags, 100 bytes.
TEST_F(DialogueTest, WorkedModeSenseExample) {
    setUpArray(3);
    arraysim::Bytes page = arraysim::modeReply10(body(0x33, 84));
    // The 84 body bytes plus the 16-byte header built by modeReply10 give 100 bytes, which is the
    // 0x64 announced in the 0x25 frame and carried by the 0x29 frame.
    ASSERT_EQ(page.size(), 100u);
    sim_->setPage(0, 0x33, 0, page);
    std::unique_ptr<Bytes> data;
    ASSERT_EQ(modeSense10(0x33, 0, 0, &data), 0);
    EXPECT_EQ(hexOf(data.get()), hexOf(page));
    sim_->waitIdle();
    auto dialogues = sim_->dialogues(0);
    ASSERT_EQ(dialogues.size(), 1u);
    // The bool is true for a frame sent by the host, and frames must alternate exactly as listed,
    // from the opening 0x91 to the array's closing 0x99.
    const std::vector<std::pair<bool, std::string>> expected = {
        {true, "91 00 00 04 11 00 00 01"},
        {false, "13 00 00 00"},
        {true, "14 00 00 0A 5A 00 33 00 00 00 00 80 00 00"},
        {false, "25 00 00 64"},
        {true, "26 00 00 00"},
        {false, "29 00 00 64 " + hexOf(page)},
        {true, "28 00 00 00"},
        {false, "35 00 00 00"},
        {true, "36 00 00 00"},
        {false, "37 00 00 02 00 00"},
        {true, "38 00 00 00"},
        {false, "99 00 00 00"},
    };
    const auto &frames = dialogues[0].frames;
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].fromHost, expected[i].first) << i;
        EXPECT_EQ(hexOf(frames[i].raw), norm(expected[i].second)) << i;
    }
    EXPECT_EQ(sim_->connectionCount(0), 1u);

    // The same exchange in "svplog": open, each frame, close.
    std::string log = svplog();
    // The first 14 characters of each line are the fixed " LAN  send    " style prefix; the spaces
    // after it only make the hex readable. The data line for 0x29 is not listed, so the ordered
    // search below skips it.
    const std::string lines[] = {
        " LAN  open    " + host0() + ":2000\n",
        " LAN  send    9100000411000001\n",
        " LAN  recv    13000000\n",
        " LAN  send    140000 0A5A0033000000008000 00\n",
        " LAN  recv    25000064\n",
        " LAN  send    26000000\n",
        " LAN  send    28000000\n",
        " LAN  recv    35000000\n",
        " LAN  send    36000000\n",
        " LAN  recv    370000020000\n",
        " LAN  send    38000000\n",
        " LAN  recv    99000000\n",
        " LAN  clos    \n",
    };
    size_t pos = 0;
    for (const std::string &l : lines) {
        std::string want(l);
        // Spaces are stripped only from column 14 onward, so the prefix stays intact while the hex
        // matches the log's unspaced form.
        want.erase(std::remove(want.begin() + 14, want.end(), ' '), want.end());
        size_t at = log.find(want, pos);
        ASSERT_NE(at, std::string::npos) << want << "\n" << log;
        // pos moves forward to each hit, so the lines must appear in this order in the log.
        pos = at;
    }
}

// Each function flag and each framing, end to end.
TEST_F(DialogueTest, FunctionFlagsAndFramings) {
    setUpArray(4);
    QVSessionInfo s;
    for (int i = 0; i < 32; ++i) {
        // These 32 session bytes (C0 to DF) are recognisable in hex, so the trace check at the end
        // can prove they are masked.
        s.session_id[i] = static_cast<unsigned char>(0xC0 + i);
    }
    unit_->setQVSession(&s);
    // Page 33 (MODE SENSE(10)) and a vendor read of 3E/16 over 64 KiB.
    arraysim::Bytes small = arraysim::modeReply10(body(0x33, 200));
    // The reply is 70000 bytes in total, more than 65535, so the vendor read needs a length that
    // does not fit in 16 bits.
    arraysim::Bytes big = arraysim::modeReply10(body(0x3E, 70000 - 16));
    big[19] = 0x16;
    sim_->setPage(0, 0x33, 0, small);
    sim_->setPage(0, 0x3E, 0x16, big);
    // Per case: the flags the array reports, whether the vendor 3E/16 read is used instead of page
    // 33, and the expected CDB length, session presence, 0x38 acknowledgement and 0x26 answer. For
    // example, flag 0x0008 alone gives a 48-byte CDB with the session, and 0x0004 drops the host's
    // 0x38.
    struct Case {
        std::uint16_t flags;
        bool vendor;
        std::uint16_t cdbLength;
        bool session;
        bool ack38;
        const char *answer26;
    } cases[] = {
        {0x0000, false, 10, false, true, "26 00 00 00"},
        {0x0001, false, 16, false, true, "26 00 00 00"},
        {0x0002, true, 16, false, true, "26 00 00 00 00 00"},
        {0x0004, false, 10, false, false, "26 00 00 00"},
        {0x0009, false, 48, true, true, "26 00 00 00"},
        {0x0008, false, 48, true, true, "26 00 00 00"},
        {0x000F, true, 48, true, false, "26 00 00 00 00 00"},
    };
    for (const Case &c : cases) {
        // Clearing the records makes dialogues(0) hold only this case's dialogue, which the size-1
        // assertion needs.
        sim_->clearRecords();
        sim_->setFunctionFlags(-1, c.flags);
        std::unique_ptr<SVPModeSense> op(
            c.vendor ? SVPModeSense::createSVPModeSense3(17, 0x3E, 0, 1, 0x16, unit_.get())
                     : SVPModeSense::createSVPModeSense2(17, 0x33, 0, 0, 0, unit_.get(), false));
        std::unique_ptr<Bytes> data;
        ASSERT_EQ(run(op.get(), &data), 0) << c.flags;
        const arraysim::Bytes &want = c.vendor ? big : small;
        ASSERT_TRUE(data);
        EXPECT_EQ(data->getLength(), static_cast<int>(want.size()));
        EXPECT_TRUE(hexOf(data.get()) == hexOf(want)) << c.flags;
        sim_->waitIdle();
        auto d = sim_->dialogues(0);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].startFlags, 0x09);  // LAN + QV700
        EXPECT_EQ(d[0].cdbLength, c.cdbLength) << c.flags;
        EXPECT_EQ(d[0].hasSession, c.session) << c.flags;
        if (c.session) {
            EXPECT_EQ(hexOf(d[0].session), hexOf(s.session_id, 32));
        }
        bool sawAck = false;
        std::string answer;
        for (const auto &f : d[0].frames) {
            // Only host frames count, so an array frame that happens to carry code 0x38 is not
            // mistaken for the acknowledgement.
            sawAck |= f.fromHost && f.code == 0x38;
            if (f.fromHost && f.code == 0x26) {
                answer = hexOf(f.raw);
            }
        }
        EXPECT_EQ(sawAck, c.ack38) << c.flags;
        EXPECT_EQ(answer, norm(c.answer26)) << c.flags;
        EXPECT_TRUE(d[0].completed);
    }
    // The session block never shows in the trace: masked in the CDB and status lines.
    std::string log = svplog();
    EXPECT_EQ(log.find("C0C1C2C3C4C5C6C7"), std::string::npos);
    // The CDB frame length is 0x30 (48 bytes), and the last 32 bytes, the session, appear as 64
    // asterisks, two per byte.
    EXPECT_NE(
        log.find(" LAN  send    140000305A003300000000800000000000000000" + std::string(64, '*')),
        std::string::npos);
}

TEST_F(DialogueTest, SessionReturnedByTheArrayIsKeptAndMasked) {
    setUpArray(4);
    arraysim::Bytes session(32);
    for (int i = 0; i < 32; ++i) {
        session[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    // The array returns A0 to BF as the session in its status frame, and run must store it on the
    // unit.
    sim_->setStatusSession(0, session);
    sim_->setPage(0, 0x33, 0, arraysim::modeReply10(body(0x33, 100)));
    ASSERT_EQ(modeSense10(0x33, 0, 0, nullptr), 0);
    QVSessionInfo got{};
    unit_->getRecvQVSession(&got);
    EXPECT_EQ(hexOf(got.session_id, 32), hexOf(session));
    std::string log = svplog();
    EXPECT_EQ(log.find("A0A1A2A3A4A5"), std::string::npos);
    // The 0x37 frame carries 0x80 = 128 bytes: 96 zero bytes shown as 192 zeros, then the 32
    // session bytes shown as 64 asterisks.
    EXPECT_NE(log.find(" LAN  recv    37000080" + std::string(192, '0') + std::string(64, '*')),
              std::string::npos)
        << log;
}

// Batch read: start flag 0x04, long CDB, 20-bit framing of a reply over 64 KiB.
TEST_F(DialogueTest, BatchReadUsesTwentyBitFraming) {
    setUpArray(3);
    // 90000 body bytes plus the 16-byte header give 90016 = 0x15FA0, which needs the bits above
    // 0xFFFF.
    arraysim::Bytes page = arraysim::modeReply10(body(0x3E, 90000));
    page[19] = 0x85;
    sim_->setPage(0, 0x3E, 0x85, page);
    std::unique_ptr<Bytes> data;
    ASSERT_EQ(modeSense10(0x3E, 0x85, 1, &data, true), 0);
    EXPECT_TRUE(hexOf(data.get()) == hexOf(page));
    sim_->waitIdle();
    auto d = sim_->dialogues(0);
    ASSERT_EQ(d.size(), 1u);
    // 0x04 is the batch bit named in the test's comment; the other set bit is the same as in the
    // QV600 runs and is not broken down here.
    EXPECT_EQ(d[0].startFlags, 0x05);
    EXPECT_TRUE(d[0].longCdb);
    EXPECT_EQ(d[0].longLength, 0x00FFFFFFu);
    EXPECT_EQ(hexOf(d[0].cdbMessage),
              norm("14 00 00 0E 5A 00 3E 85 00 00 00 80 00 80 00 FF FF FF"));
    bool twentyBit = false;
    for (const auto &f : d[0].frames) {
        // A 0x29 frame counts as 20-bit when the low nibble of its second byte is nonzero; for
        // 0x15FA0, that nibble holds the 1.
        twentyBit |= !f.fromHost && f.code == 0x29 && (f.raw[1] & 0x0F) != 0;
    }
    EXPECT_TRUE(twentyBit);
}

TEST_F(DialogueTest, OpenModes) {
    setUpArray(3, 0, "");
    sim_->setPage(0, 0x33, 0, arraysim::modeReply10(body(0x33, 100)));
    // Open mode 1 shows as "opNB" instead of "open" in the trace.
    unit_->getLanConf()->setlan_OpenMode(1);
    ASSERT_EQ(modeSense10(0x33, 0, 0, nullptr), 0);
    EXPECT_NE(svplog().find(" LAN  opNB    " + host0() + ":2000\n"), std::string::npos) << svplog();
    // ConnectionTimeout 0: a blocking connect whatever the open mode.
    testsupport::writeFile(homeFile("lanconf.inf"), "ConnectionTimeout=0\n");
    ASSERT_EQ(unit_->getLanConf()->getLanConf(), 0);
    testsupport::writeFile(logDir() + "/svplog", "");
    ASSERT_EQ(modeSense10(0x33, 0, 0, nullptr), 0);
    EXPECT_NE(svplog().find(" LAN  open    " + host0() + ":2000\n"), std::string::npos) << svplog();
}

TEST_F(DialogueTest, RefusedConnectionGives60000) {
    setUpArray(3);
    sim_->setOffline(0, true);
    // An offline controller and an address with no listener both give QV_ERR_CONNECT.
    EXPECT_EQ(modeSense10(0x33, 0, 0, nullptr), QV_ERR_CONNECT);
    // Nobody at all on the address.
    std::unique_ptr<ConnectType> nobody(SocketConnection::createSocketConnection(
        testsupport::unusedLoopbackAddress().c_str(), 2000));
    nobody->setLanConf(unit_->getLanConf());
    std::unique_ptr<SVPModeSense> op(SVPModeSense::createSVPModeSense(17, 0x39, 0));
    EXPECT_EQ(nobody->start(op.get()), QV_ERR_CONNECT);
    // Nothing was opened on the unused address, so no close line is written for it.
    EXPECT_EQ(svplog().find(" LAN  clos"), std::string::npos);  // nothing to close
}

TEST_F(DialogueTest, SilencePastTheWaitGives70000) {
    setUpArray(3, 0, "LanTimeout_1=300\n");
    sim_->setPage(0, 0x33, 0, arraysim::modeReply10(body(0x33, 100)));
    // The array stays silent after the CDB, so only the 300 configured by LanTimeout_1 can end the
    // read, and the two-second bound shows that short wait was used.
    sim_->inject(0, arraysim::Fault::silence(arraysim::Stage::Cdb));
    unit_->getLanConf()->set_SnsSelMode(1);  // a page read: the short wait applies
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(modeSense10(0x33, 0, 0, nullptr), QV_ERR_NO_REPLY);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    EXPECT_NE(svplog().find(" LAN  clos"), std::string::npos);
}

// The close ends the read, not the wait: the wait is a minute, and the read must
// end in well under half of it however slowly a loaded machine runs the test.
TEST_F(DialogueTest, MidFrameCloseEndsAtOnce) {
    setUpArray(3, 0, "LanTimeout_1=60000\n");
    sim_->setPage(0, 0x33, 0, arraysim::modeReply10(body(0x33, 100)));
    unit_->getLanConf()->set_SnsSelMode(1);
    const arraysim::Stage stages[] = {arraysim::Stage::Start, arraysim::Stage::Data,
                                      arraysim::Stage::Status};
    for (arraysim::Stage st : stages) {
        // Each pass injects a new fault, and each fault ends one dialogue, as the successful read
        // at the end of the test shows.
        sim_->inject(0, arraysim::Fault::closeMidFrame(st));
        auto t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(modeSense10(0x33, 0, 0, nullptr), QV_ERR_NO_REPLY);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));
    }
    // A reset connection too.
    sim_->inject(0, arraysim::Fault::reset(arraysim::Stage::Cdb));
    EXPECT_EQ(modeSense10(0x33, 0, 0, nullptr), QV_ERR_NO_REPLY);
    // The reset affected only the dialogue it was injected into.
    EXPECT_EQ(modeSense10(0x33, 0, 0, nullptr), 0);  // the array is fine again
}

TEST_F(DialogueTest, UnexpectedCodeGives40000) {
    setUpArray(3);
    sim_->setPage(0, 0x33, 0, arraysim::modeReply10(body(0x33, 100)));
    const arraysim::Stage stages[] = {arraysim::Stage::Start, arraysim::Stage::Cdb,
                                      arraysim::Stage::Data, arraysim::Stage::Status};
    for (arraysim::Stage st : stages) {
        // Code 0x77 is sent at each stage in turn, and every one gives QV_ERR_INTERFACE rather
        // than a timeout or a connect error.
        sim_->inject(0, arraysim::Fault::unexpectedCode(st, 0x77));
        EXPECT_EQ(modeSense10(0x33, 0, 0, nullptr), QV_ERR_INTERFACE);
    }
    // A 0x99 where the status is expected is just as unexpected.
    sim_->inject(0, arraysim::Fault::unexpectedCode(arraysim::Stage::EndOfData, 0x99));
    EXPECT_EQ(modeSense10(0x33, 0, 0, nullptr), QV_ERR_INTERFACE);
    EXPECT_EQ(modeSense10(0x33, 0, 0, nullptr), 0);
}

TEST_F(DialogueTest, StatusOutcomesStayWithTheOperation) {
    setUpArray(3);
    sim_->setPage(0, 0x33, 0, arraysim::modeReply10(body(0x33, 100)));
    sim_->inject(0, arraysim::Fault::busy());
    std::unique_ptr<SVPModeSense> op(
        SVPModeSense::createSVPModeSense2(17, 0x33, 0, 0, 0, unit_.get(), false));
    // BUSY, CHECK CONDITION and an interface error all end with start returning 0; the outcome is
    // read from the operation instead.
    EXPECT_EQ(run(op.get(), nullptr), 0);  // the connection's own result
    EXPECT_EQ(op->getCommandStatus(), 0x08);
    sim_->inject(0, arraysim::Fault::checkCondition(0x02, 0x04, 0x04));
    EXPECT_EQ(run(op.get(), nullptr), 0);
    EXPECT_EQ(op->getCommandStatus(), 0x02);
    // The three sense bytes 02 04 04 take the low three bytes of 0x1020404.
    EXPECT_EQ(op->getSsbReport(), 0x1020404);
    sim_->inject(0, arraysim::Fault::interfaceError(0x21));
    EXPECT_EQ(run(op.get(), nullptr), 0);
    EXPECT_EQ(op->getInterfaceError(), 0x21);
    // The same operation is reused here, and a clean run leaves no error status from the earlier
    // runs.
    EXPECT_EQ(run(op.get(), nullptr), 0);
    EXPECT_FALSE(op->isErrorStatus());
}

// Pages with user IDs and passwords (3E/0C) travel masked in the trace.
TEST_F(DialogueTest, UserLoginPageDataIsMaskedInTrace) {
    setUpArray(3);
    arraysim::Bytes b = body(0x3E, 40);
    const char secret[] = "Pa55w0rdXYZ";
    // The 11 secret characters go to body offsets 8 to 18, away from the page code and from page
    // byte 19, which is set below.
    std::copy(secret, secret + 11, b.begin() + 8);
    arraysim::Bytes page = arraysim::modeReply10(b);
    page[19] = 0x0C;
    sim_->setPage(0, 0x3E, 0x0C, page);
    std::unique_ptr<Bytes> data;
    ASSERT_EQ(modeSense10(0x3E, 0x0C, 1, &data), 0);
    EXPECT_EQ(hexOf(data.get()), hexOf(page));
    std::string log = svplog();
    EXPECT_EQ(log.find("50613535773072"), std::string::npos);  // "Pa55w0r"
    // 0x38 = 56 bytes (16 header plus the 40-byte body), and all of them show as 112 asterisks in
    // the trace, the header included.
    EXPECT_NE(log.find(" LAN  recv    29000038" + std::string(2 * 56, '*') + "\n"),
              std::string::npos)
        << log;
}
