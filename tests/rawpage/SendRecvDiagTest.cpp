// QV_SendRecvDiagonMemory and QV_FreeMemory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/foundation/Bytes.h"
#include "core/param/DiagParam.h"
#include "features/status/GeneralSendRecvDiagConverter.h"
#include "sim/ArraySim.h"
#include "tests/support/SimArray.h"

namespace {

using arraysim::hex;
using arraysim::toHex;

// SCSI SEND DIAGNOSTIC opcode; the first test expects exactly one such command at controller 0 per
// call.
constexpr int kSendDiagnostic = 0x1D;

const char *const kRequest = "E5 00 00 04 01 02 03 04";
// Ten bytes in all, which is why the test expects a reply size of 10.
const char *const kReply = "E5 00 00 06 AA BB CC DD EE FF";

class SendRecvDiagTest : public testsupport::SimArrayTest {
  protected:
    // Every test on the array calls this before using "array1", because the diagnostic handler has
    // to be in place before registerArray.
    void start(int qvType) {
        startArray(qvType, false);
        if (qvType == QV_TYPE_QV700)
            sim_->setFunctionFlags(-1, arraysim::kFnNo38);
        // The handler answers only page code 0xE5. It records the request in hex and always
        // returns kReply.
        sim_->setDiagnosticHandler(0xE5, [this](int, std::uint16_t, const arraysim::Bytes &req) {
            received_ = toHex(req);
            return hex(kReply);
        });
        registerArray();
    }
    // Hex text of the last request the simulated array received. It stays empty until the handler
    // runs.
    std::string received_;
};

TEST_F(SendRecvDiagTest, ReplyComesBackWholeInMemory) {
    const int models[] = {QV_TYPE_QV600, QV_TYPE_QV700};
    // Each pass stops the simulator and deletes "array1" at the end, so the next model can
    // register the same name again.
    for (int model : models) {
        SCOPED_TRACE(model);
        start(model);
        arraysim::Bytes req = hex(kRequest);
        // Preset to a non-null sentinel and 99 so the test shows the call overwrites both outputs.
        char *recv = reinterpret_cast<char *>(0x1);
        unsigned int size = 99;
        ASSERT_EQ(QV_SendRecvDiagonMemory("array1", -1, reinterpret_cast<const char *>(req.data()),
                                          static_cast<unsigned int>(req.size()), &recv, &size),
                  0);
        EXPECT_EQ(received_, kRequest);
        ASSERT_NE(recv, nullptr);
        ASSERT_EQ(size, 10u);
        EXPECT_EQ(toHex(arraysim::Bytes(recv, recv + size)), kReply);
        // The reply buffer is allocated by the call and is released through QV_FreeMemory.
        EXPECT_EQ(QV_FreeMemory(recv), 0);
        ASSERT_EQ(commands(0, kSendDiagnostic).size(), 1u);
        sim_->stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(SendRecvDiagTest, FailureHandsNothingOut) {
    start(QV_TYPE_QV600);
    unsigned int size = 5;
    char *recv = nullptr;
    // A page code the array does not know: its check condition, nothing out.
    const char other[] = {char(0xE6), 0, 0, 0};
    // The sentinel 0x1 and size 5 must both come back cleared to nullptr and 0 on failure.
    recv = reinterpret_cast<char *>(0x1);
    EXPECT_EQ(QV_SendRecvDiagonMemory("array1", 0, other, 4, &recv, &size),
              QV_CHECK_CONDITION(0x05, 0x26, 0x00));
    EXPECT_EQ(recv, nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(SendRecvDiagTest, RE500IsRefusedWithoutContactingTheArray) {
    start(QV_TYPE_RE500);
    // Empties the dialogue record, so the empty check below covers only this call.
    clear();
    const char req[] = {char(0xE5), 0, 0, 0};
    char *recv = nullptr;
    unsigned int size = 0;
    EXPECT_EQ(QV_SendRecvDiagonMemory("array1", -1, req, 4, &recv, &size),
              QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(logged("Unsupported Device : device = 2"));
    EXPECT_TRUE(dialogues(0).empty());
}

// No array is started or registered here. Each case still gets QV_ERR_INVALID_PARAMETER, so
// argument checks run before the name lookup.
TEST_F(SendRecvDiagTest, ArgumentChecks) {
    const char req[] = {char(0xE5), 0, 0, 0};
    char *recv = nullptr;
    unsigned int size = 0;
    struct Case {
        int ctl;
        const char *send;
        unsigned int sendSize;
        char **recv;
        unsigned int *recvSize;
        const char *message;
    };
    // Sizes 0 and 65536 are both rejected, bracketing the accepted send size.
    const Case cases[] = {
        {2, req, 4, &recv, &size, "Invalid Parameter : ctl = 2"},
        {0, nullptr, 4, &recv, &size, "Invalid Parameter : send_buf = NULL"},
        {0, req, 0, &recv, &size, "Invalid Parameter : send_size = 0"},
        {0, req, 0x10000, &recv, &size, "Invalid Parameter : send_size = 65536"},
        {0, req, 4, nullptr, &size, "Invalid Parameter : recv_buf = NULL"},
        {0, req, 4, &recv, nullptr, "Invalid Parameter : recv_size = NULL"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QV_SendRecvDiagonMemory("array1", c.ctl, c.send, c.sendSize, c.recv, c.recvSize),
                  QV_ERR_INVALID_PARAMETER);
        EXPECT_TRUE(logged(c.message)) << c.message;
    }
    // Valid arguments with an unregistered name fail only at the lookup.
    EXPECT_EQ(QV_SendRecvDiagonMemory("nosuch", 0, req, 4, &recv, &size), QV_ERR_NOT_REGISTERED);
    EXPECT_EQ(QV_FreeMemory(nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("Invalid Parameter : buf = NULL"));
}

// The converter: a new page over a copy of the send bytes for every piece
// (the transfer deletes each), and the reply handed over whole.
TEST(GeneralSendRecvDiagConverter, PagesAreCopiesAndReplyIsHandedOver) {
    // Four-byte page: 0xE5 at byte 0 and a zero short at bytes 2–3.
    std::unique_ptr<Bytes> send(Bytes::createBytes(4));
    send->set(0, 0xE5);
    send->setShort(2, 0);
    char *reply = reinterpret_cast<char *>(0x1);
    unsigned int length = 9;
    std::unique_ptr<GeneralSendRecvDiagConverter> conv(
        GeneralSendRecvDiagConverter::create(0xE5, send.get(), &reply, &length));
    EXPECT_EQ(conv->getPageCode(), 0xE5);
    // The argument-less overload gives no page; pages come only from getSendDiag(int).
    EXPECT_EQ(conv->getSendDiag(), nullptr);
    std::unique_ptr<DiagParam> a(conv->getSendDiag(0));
    std::unique_ptr<DiagParam> b(conv->getSendDiag(0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each call returns a fresh page with its own copy of the bytes, owned by the caller.
    EXPECT_NE(a->getBytes(), b->getBytes());
    EXPECT_NE(a->getBytes(), send.get());
    EXPECT_EQ(a->getBytes()->get(0), 0xE5);
    a.reset();  // the caller's bytes stay
    EXPECT_EQ(send->get(0), 0xE5);

    // A null page still returns 0 but clears both outputs.
    EXPECT_EQ(conv->paramToStruct(nullptr), 0);
    EXPECT_EQ(reply, nullptr);
    EXPECT_EQ(length, 0u);

    // The page's four bytes are copied into a buffer that the caller releases with std::free.
    EXPECT_EQ(conv->paramToStruct(b.get()), 0);
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(static_cast<unsigned char>(reply[0]), 0xE5);
    std::free(reply);
}

}  // namespace
