/*
 * Runs a SEND DIAGNOSTIC followed by a linked RECEIVE DIAGNOSTIC RESULTS, or a chain of such
 * pairs, as one operation that owns its DiagParam page. The factories build the first CDB and
 * keepFirstState records it with the page's send number, so startReq can restore both for every
 * run. As each data phase begins, received rebuilds the CDB for the next linked command;
 * receivedSendPara appends the result pieces into recvData, and after each status nextStatus
 * chooses between ending and asking for the next CDB.
 */
#include "core/protocol/SVPDiagnostic.h"

#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/DiagParam.h"
#include "core/protocol/SVPProtocol.h"

namespace {

const int kSendDiagnostic = 0x1D;
const int kReceiveDiagnostic = 0x1C;
const int kSelfTestPF = 0x10;  // PF bit of the SEND DIAGNOSTIC CDB byte 1
const int kSendNumberOffset = 8;
const int kStatisticsPage = 0xF8;
const int kMax16Bit = 0xFFFF;

}  // namespace

SVPDiagnostic::SVPDiagnostic(int initiator, int n, DiagParam *page)
    : SVPOperation(initiator, n),
      sendParam(page),
      recvData(nullptr),
      waitLimit(1),
      commandTotal(page != nullptr ? 2 * page->getcmdCount() : 0),
      commandsLeft(commandTotal),
      firstSendNumber(-1) {
    memset(firstCdb, 0, sizeof(firstCdb));
    // A negative command count from the page yields no chain at all, as if no page were given.
    if (commandTotal < 0) {
        commandTotal = 0;
        commandsLeft = 0;
    }
}

SVPDiagnostic::~SVPDiagnostic() {
    delete sendParam;
    delete recvData;
}

SVPDiagnostic *SVPDiagnostic::create(int initiator, int n, DiagParam *page) {
    SVPDiagnostic *op = new (std::nothrow) SVPDiagnostic(initiator, n, page);
    if (op == nullptr) {
        delete page;  // the operation would have owned it
    }
    null_check(op);
    std::unique_ptr<SVPDiagnostic> guard(op);
    op->SVPOperation::initialize();
    return guard.release();
}

SVPDiagnostic *SVPDiagnostic::createSVPDiagnostic(int initiator, int n, DiagParam *page) {
    std::unique_ptr<SVPDiagnostic> op(create(initiator, n, page));
    // A memory-write page is sent without the link bit, since nextStatus lets no RECEIVE follow
    // it; every other page links to the results.
    op->makeSendCDB(isMemoryWritePage(page) ? 0 : 1);
    op->keepFirstState();
    return op.release();
}

SVPDiagnostic *SVPDiagnostic::createSVPDiagnostic_Send(int initiator, int n, DiagParam *page) {
    std::unique_ptr<SVPDiagnostic> op(create(initiator, n, page));
    op->makeSendCDB(0);
    op->keepFirstState();
    return op.release();
}

SVPDiagnostic *SVPDiagnostic::createSVPDiagnostic_Recv(int initiator, int n, DiagParam *page) {
    std::unique_ptr<SVPDiagnostic> op(create(initiator, n, page));
    op->makeRecvCDB(0);
    op->keepFirstState();
    return op.release();
}

bool SVPDiagnostic::isMemoryWritePage(const DiagParam *page) {
    if (page == nullptr || page->getBytes() == nullptr) {
        return false;
    }
    const Bytes *b = page->getBytes();
    // Needs page code kMemoryWritePage and bit 0 of byte 4; a negative byte 4 counts as unset.
    return b->get(0) == kMemoryWritePage && b->get(4) >= 0 && (b->get(4) & 0x01) != 0;
}

int SVPDiagnostic::getMaxRecvLength() const {
    if (initiatorId == kInitiatorSerial && sendParam != nullptr &&
        sendParam->getBytes() != nullptr && sendParam->getBytes()->get(0) == kStatisticsPage) {
        return kSerialF8RecvLength;
    }
    return kMaxRecvLength;
}

void SVPDiagnostic::makeSendCDB(int link) {
    Bytes *c = getCDBBytes();
    int size = sendParam != nullptr ? sendParam->getSize() : 0;
    memset(c->getBytes(), 0, c->getLength());
    c->set(0, kSendDiagnostic);
    c->set(1, kSelfTestPF);
    // The length field is the page size cut to 16 bits; link lands in bit 0 of byte 5.
    c->setShort(3, size & 0xFFFF);
    c->set(5, static_cast<unsigned char>(link & 1));
}

void SVPDiagnostic::makeRecvCDB(int link) {
    Bytes *c = getCDBBytes();
    memset(c->getBytes(), 0, c->getLength());
    c->set(0, kReceiveDiagnostic);
    c->setShort(3, getMaxRecvLength() & 0xFFFF);
    c->set(5, static_cast<unsigned char>(link & 1));
}

void SVPDiagnostic::keepFirstState() {
    const Bytes *c = getCDBBytes();
    memcpy(firstCdb, c->getBytes(), sizeof(firstCdb));
    // Only a chained page (commandTotal above 0) keeps its send number; -1 tells startReq to leave
    // the page alone.
    firstSendNumber = -1;
    if (commandTotal > 0 && sendParam != nullptr && sendParam->getBytes() != nullptr) {
        firstSendNumber = sendParam->getBytes()->getShort(kSendNumberOffset);
    }
}

SVPProtocol *SVPDiagnostic::startReq() {
    // Restoring the first CDB, the count and the send number lets the same object run again from
    // the start, since a run rewrites all three.
    memcpy(getCDBBytes()->getBytes(), firstCdb, sizeof(firstCdb));
    commandsLeft = commandTotal;
    waitLimit = 1;
    delete recvData;
    recvData = nullptr;
    if (firstSendNumber >= 0) {
        sendParam->getBytes()->setShort(kSendNumberOffset, firstSendNumber);
    }
    return SVPOperation::startReq();
}

Bytes *SVPDiagnostic::getRecvParam() {
    Bytes *d = recvData;
    recvData = nullptr;
    return d;
}

SVPProtocol *SVPDiagnostic::received(SVPProtocol *reply) {
    int code = reply->getCode();
    if (code == SVP_SEND_REQUEST) {
        // The whole send page goes out; the linked command that follows is the
        // RECEIVE DIAGNOSTIC RESULTS.
        const Bytes *page = sendParam != nullptr ? sendParam->getBytes() : nullptr;
        if (page == nullptr) {
            setProtocolError(QV_ERR_INTERNAL);  // nothing to send
            return nullptr;
        }
        if ((funcFlag & SVP_FN_LONG_LENGTH) == 0 && page->getLength() > kMax16Bit) {
            setProtocolError(QV_ERR_INTERFACE);  // a length the frame cannot carry
            return nullptr;
        }
        // The message is owned here until it is returned: the next CDB may
        // fail to allocate.
        std::unique_ptr<SVPProtocol> msg(createSendPara(page, 0x00));
        // Trace for a page with two commands (commandTotal 4): the first send leaves 3, so the
        // RECEIVE is linked; the later send leaves 1 and the last RECEIVE is unlinked.
        if (commandsLeft > 0) {
            --commandsLeft;
        }
        makeRecvCDB(commandsLeft > 1 ? 1 : 0);
        return msg.release();
    }
    std::unique_ptr<SVPProtocol> msg(SVPOperation::received(reply));
    if (code == SVP_RECV_REQUEST && commandsLeft > 0) {
        // The next linked command is the following SEND DIAGNOSTIC; the page
        // carries the number of that send.
        --commandsLeft;
        makeSendCDB(1);
        if (sendParam != nullptr && sendParam->getBytes() != nullptr) {
            // Continuing the trace: the first RECEIVE takes the count from 3 to 2 and writes send
            // number (4 - 2) / 2 = 1; the second takes it to 0 and writes 2.
            sendParam->getBytes()->setShort(kSendNumberOffset, (commandTotal - commandsLeft) / 2);
        }
    }
    return msg.release();
}

SVPProtocol *SVPDiagnostic::receivedSendPara(SVPProtocol *reply) {
    std::unique_ptr<Bytes> piece(dataOf(reply));
    int n = piece->getLength();
    if (recvData == nullptr) {
        // The first piece is kept whole, header included; later pieces of a chained run drop their
        // first kPieceHeader bytes before being appended.
        recvData = piece->clone();
    } else {
        int skip = commandTotal == 0 ? 0 : kPieceHeader;
        int add = n > skip ? n - skip : 0;
        // Written as a subtraction so the sum cannot overflow; appending never takes recvData past
        // kMaxResult bytes.
        if (add > kMaxResult - recvData->getLength()) {
            setProtocolError(QV_ERR_INTERFACE);  // a result beyond any page
            return nullptr;
        }
        if (add > 0) {
            Bytes *joined = Bytes::createBytes(recvData->getLength() + add);
            memcpy(joined->getBytes(), recvData->getBytes(), recvData->getLength());
            memcpy(joined->getBytes() + recvData->getLength(), piece->getBytes() + skip, add);
            delete recvData;
            recvData = joined;
        }
    }
    return SVPOperation::receivedSendPara(reply);
}

void SVPDiagnostic::nextStatus(SVPProtocol *reply) {
    switch (reply->getCode()) {
        case SVP_CDB_REQUEST:
            // Byte 0 of the CDB, as the last rebuild left it, tells which linked command the
            // controller is asking for.
            status = getCDBBytes()->get(0) == kSendDiagnostic ? SVP_SEND_REQUEST : SVP_RECV_REQUEST;
            break;
        case SVP_SEND_REQUEST:
            break;  // further requests for data may follow
        case SVP_RECV_REQUEST:
        case SVP_DATA:
            status = SVP_DATA;
            break;
        case SVP_STATUS:
            // Each status restores the time limit before the base reads it; the branches below may
            // then replace the base's next state with another CDB request.
            waitLimit = 1;
            SVPOperation::nextStatus(reply);
            if (recvData == nullptr) {
                // After the SEND: the linked RECEIVE follows unless the status
                // failed or the page was a memory write.
                setError(reply);
                if (!isErrorStatus() && !isMemoryWritePage(sendParam)) {
                    status = SVP_CDB_REQUEST;
                }
            } else if (commandsLeft > 0) {
                // After a RECEIVE with sends left: the next linked SEND follows.
                setError(reply);
                if (!isErrorStatus()) {
                    status = SVP_CDB_REQUEST;
                }
            }
            break;
        default:
            SVPOperation::nextStatus(reply);
            break;
    }
}
