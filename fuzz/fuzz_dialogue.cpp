// Fuzz harness of one command's whole dialogue as a controller would drive it:
// MODE SENSE (6, 10, vendor read), MODE SELECT, REQUEST SENSE, TEST UNIT READY,
// target status and a linked diagnostic run by ConnectType::start over a fake
// stream whose reads are the fuzz bytes. The dialogue must end (every step
// reads controller bytes) with a result code, and the data and sense it hands
// over must be whole; the status and sense parsers get the same bytes.
#include <cstdint>
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/DiagParam.h"
#include "core/param/ParamReqSense.h"
#include "core/protocol/SVPCommands.h"
#include "core/protocol/SVPDiagnostic.h"
#include "core/protocol/SVPModeSelect.h"
#include "core/protocol/SVPModeSense.h"
#include "core/protocol/SVPOperation.h"
#include "fuzz/FakeStream.h"
#include "fuzz/FuzzSupport.h"
#include "pages/ModeParam0A.h"

namespace {

const int kLan = SVPOperation::kInitiatorLan;

Bytes *copyOf(const uint8_t *data, size_t size) {
    Bytes *b = Bytes::createBytes(static_cast<int>(size));
    if (size > 0) {
        std::memcpy(b->getBytes(), data, size);
    }
    return b;
}

// Runs op over the bytes; the result code of the dialogue.
int run(SVPOperation *op, const uint8_t *data, size_t size, size_t chunk) {
    auto *stream = new fuzzsupport::FakeStream(data, size, chunk);
    fuzzsupport::FakeConnection conn(stream);
    int rc = conn.start(op);
    FUZZ_CHECK(stream->opens() == 1);
    FUZZ_CHECK(stream->getFD() < 0);  // closed again, whatever happened
    return rc;
}

void checkSense(SVPOperation *op) {
    if (Bytes *sense = op->getReqSenseData()) {
        FUZZ_CHECK(sense->getLength() == SVPOperation::kSenseSize);
        int r = SVPOperation::senseResult(sense);
        FUZZ_CHECK((r & 0x1000000) != 0);
    }
    QVSessionInfo session;
    FUZZ_CHECK(op->getRecvQVSession(&session) == 0);
    (void)op->getInterfaceError();
    (void)op->getCommandStatus();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    home();  // traces go to the private log directory
    Input in(data, size);
    uint8_t which = in.byte();
    uint8_t page = in.byte();
    uint8_t subpage = in.byte();
    size_t chunk = in.byte() % 9 + 1;
    const uint8_t *rest = in.rest();
    size_t n = in.left();

    // The sense and status parsers over the bytes as they are.
    {
        std::unique_ptr<Bytes> raw(copyOf(rest, n < 64 ? n : 64));
        (void)SVPOperation::senseResult(raw.get());
        ParamReqSense *sense = ParamReqSense::createParamReqSense(raw.release());
        (void)sense->getSenseKey();
        (void)sense->getSenseCode();
        (void)sense->getSenseKeySpecific();
        (void)sense->getFunctionCode();
        (void)sense->getDetailCode();
        (void)sense->getLoginIPAddress();
        std::unique_ptr<char[]> user(new char[17]);
        (void)sense->getLoginUser(user.get());
        delete sense;
    }

    int rc = 0;
    switch (which % 8) {
        case 0:
        case 1:
        case 2: {
            std::unique_ptr<SVPModeSense> op(
                which % 8 == 0   ? SVPModeSense::createSVPModeSense(kLan, page, 0)
                : which % 8 == 1 ? SVPModeSense::createSVPModeSense2(kLan, page, 0, which >> 7,
                                                                     subpage, nullptr, true)
                                 : SVPModeSense::createSVPModeSense3(kLan, page, 0, which >> 7,
                                                                     subpage, nullptr));
            op->setbatchTrans((which & 0x40) != 0);
            op->setQVType(which & 0x08 ? 4 : 3);
            rc = run(op.get(), rest, n, chunk);
            std::unique_ptr<Bytes> got(op->getParam());
            if (got) {
                FUZZ_CHECK(got->getLength() <= SVPModeSense::kMaxReply);
            }
            checkSense(op.get());
            break;
        }
        case 3: {
            std::unique_ptr<Bytes> block(Bytes::createBytes(12 + 8));
            block->set(12, 0x0A);
            block->set(13, 6);
            std::unique_ptr<ModeParam0A> p(
                ModeParam0A::createModeParam0A(block.release(), "0712/A01"));
            std::unique_ptr<SVPModeSelect> op(SVPModeSelect::createSVPModeSelect(kLan, p.get(), 0));
            rc = run(op.get(), rest, n, chunk);
            checkSense(op.get());
            break;
        }
        case 4: {
            std::unique_ptr<SVPReqSense> op(SVPReqSense::createSVPReqSense(kLan, 0));
            rc = run(op.get(), rest, n, chunk);
            if (Bytes *s = op->getParam()) {
                FUZZ_CHECK(s->getLength() <= 0x10000);
            }
            break;
        }
        case 5: {
            std::unique_ptr<SVPTestUnitReady> op(SVPTestUnitReady::createSVPTestUnitReady(kLan, 0));
            rc = run(op.get(), rest, n, chunk);
            checkSense(op.get());
            break;
        }
        case 6: {
            std::unique_ptr<SVPTargetStatus> op(SVPTargetStatus::createSVPTargetStatus(kLan));
            rc = run(op.get(), rest, n, chunk);
            break;
        }
        default: {
            DiagParam *send = new DiagParam();
            send->initialize(page, 16 + (subpage & 0x1F));
            std::unique_ptr<SVPDiagnostic> op(SVPDiagnostic::createSVPDiagnostic(kLan, 0, send));
            rc = run(op.get(), rest, n, chunk);
            std::unique_ptr<Bytes> got(op->getRecvParam());
            checkSense(op.get());
            break;
        }
    }
    // The dialogue's own codes: success, a transport failure, or a fault of the
    // dialogue the operation found.
    FUZZ_CHECK(rc == 0 || rc == QV_ERR_INTERFACE || rc == QV_ERR_NO_REPLY ||
               rc == QV_ERR_SEND_FAILED || rc == QV_ERR_INTERNAL);
    return 0;
}
