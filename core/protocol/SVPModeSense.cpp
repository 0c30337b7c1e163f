#include "core/protocol/SVPModeSense.h"

#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/protocol/LanConf.h"
#include "core/protocol/SVPProtocol.h"
#include "core/protocol/SecretPages.h"
#include "core/unit/Unit.h"

namespace {

const int kVendorPage = 0x3E;

SVPModeSense *checked(SVPModeSense *op) {
    null_check(op);
    return op;
}

}  // namespace

SVPModeSense::SVPModeSense(int initiator, int page, int lun)
    : SVPOperation(initiator, lun),
      pageCode(page),
      allocationLength(0),
      fillPosition(0),
      filled(0),
      directPiece(-1),
      data(nullptr) {}

SVPModeSense::~SVPModeSense() {
    delete data;
}

SVPModeSense *SVPModeSense::createSVPModeSense(int initiator, int page, int lun) {
    // Owned here until it is complete: a later allocation may fail.
    std::unique_ptr<SVPModeSense> op(
        checked(new (std::nothrow) SVPModeSense(initiator, page, lun)));
    op->initialize();
    op->allocationLength = 0xFF;
    op->makeCDB6(0x1A, 0xFF, 0, 0);
    op->getCDBBytes()->set(2, static_cast<unsigned char>(page & 0x3F));
    return op.release();
}

SVPModeSense *SVPModeSense::createSVPModeSense2(int initiator, int page, int lun, int extBit,
                                                int subpage, Unit *unit, bool batch) {
    // Owned here until it is complete: a later allocation may fail.
    std::unique_ptr<SVPModeSense> op(
        checked(new (std::nothrow) SVPModeSense(initiator, page, lun)));
    op->initialize();
    LanConf *tuning = unit != nullptr ? unit->getLanConf() : nullptr;
    int split = tuning != nullptr ? static_cast<int>(tuning->getModeSense_SplitLength()) : 32768;
    bool vendor = page == kVendorPage;
    int alloc;
    if (unit != nullptr && unit->isQV600H()) {
        alloc = (vendor && subpage >= 0x80) ? split : 0xFFF0;
    } else if (vendor && subpage >= 0x80) {
        alloc = split;
    } else if (vendor && subpage == 0x44) {
        alloc = 0xFFF0;
    } else {
        alloc = 0x8000;
    }
    op->allocationLength = alloc;
    op->makeCDB10(0x5A, page, alloc, 0, 0);
    Bytes *c = op->getCDBBytes();
    c->set(3, static_cast<unsigned char>(subpage & 0xFF));
    c->set(9, extBit != 0 ? 0x80 : 0x00);
    if (batch && vendor && subpage >= 0x80 && unit != nullptr &&
        unit->isBatchTransMode_ModeSelSns()) {
        op->initialize0();
        Bytes *l = op->getCDB0()->getParam();
        memcpy(l->getBytes(), c->getBytes(), 10);
        l->setLong(10, 0x00FFFFFFu);
    }
    op->setSecretData(secretpages::carriesSecrets(page, subpage));
    return op.release();
}

SVPModeSense *SVPModeSense::createSVPModeSense3(int initiator, int page, int lun, int, int subpage,
                                                Unit *) {
    // Owned here until it is complete: a later allocation may fail.
    std::unique_ptr<SVPModeSense> op(
        checked(new (std::nothrow) SVPModeSense(initiator, page, lun)));
    op->initialize2();
    op->allocationLength = 0x00FFFFFF;
    op->makeCDB16(0xE1, page, 0x00FFFFFF);
    op->getCDBBytes()->set(3, static_cast<unsigned char>(subpage & 0xFF));
    op->setSecretData(secretpages::carriesSecrets(page, subpage));
    return op.release();
}

SVPProtocol *SVPModeSense::startReq() {
    delete data;
    data = nullptr;
    fillPosition = 0;
    filled = 0;
    directPiece = -1;
    return SVPOperation::startReq();
}

SVPProtocol *SVPModeSense::receivedParaRecvReq(SVPProtocol *reply) {
    int total = reply->getLength();
    if (total < 0 || total > kMaxReply) {
        setProtocolError(QV_ERR_INTERFACE);  // an announced size beyond any page
        return nullptr;
    }
    delete data;
    data = nullptr;
    // Not cleared here: the pieces fill it from the start, and what none
    // filled is zeroed before the data is handed out (clearUnfilled).
    // The buffer is owned here until its Bytes holds it.
    std::unique_ptr<unsigned char[]> buf(new (std::nothrow) unsigned char[total > 0 ? total : 1]);
    null_check(buf.get());
    data = Bytes::createBytes(buf.get(), total, true);
    buf.release();
    fillPosition = 0;
    filled = 0;
    directPiece = -1;
    return SVPOperation::receivedParaRecvReq(reply);
}

unsigned char *SVPModeSense::directDataTarget(int n) {
    directPiece = -1;
    if (status != SVP_DATA || data == nullptr || fillPosition < 0 || n < 0 ||
        n > data->getLength() - fillPosition) {
        return nullptr;  // not expected now, or it does not fit: the frame path decides
    }
    directPiece = n;
    return data->getBytes() + fillPosition;
}

void SVPModeSense::clearUnfilled() {
    if (data != nullptr && filled < data->getLength()) {
        memset(data->getBytes() + filled, 0, static_cast<size_t>(data->getLength() - filled));
        filled = data->getLength();
    }
}

SVPProtocol *SVPModeSense::receivedSendPara(SVPProtocol *reply) {
    if (directPiece >= 0) {
        // The connection received this piece straight into the data.
        fillPosition += directPiece;
        filled = fillPosition;
        directPiece = -1;
        return SVPOperation::receivedSendPara(reply);
    }
    // The piece is the frame after its header (6 bytes with 32-bit lengths, else
    // 4), copied straight from the frame.
    const Bytes *frame = reply->getBytes();
    const int from = (getSVPFuncFlag() & SVP_FN_LONG_LENGTH) != 0 ? 6 : 4;
    const int n = frame->getLength() > from ? frame->getLength() - from : 0;
    if (data != nullptr && fillPosition >= 0 && n <= data->getLength() - fillPosition) {
        if (n > 0) {
            memcpy(data->getBytes() + fillPosition, frame->getBytes() + from, n);
        }
        fillPosition += n;
        filled = fillPosition;
    } else {
        fillPosition = -1;  // the piece does not fit: it and every later one are dropped
    }
    return SVPOperation::receivedSendPara(reply);
}

void SVPModeSense::nextStatus(SVPProtocol *reply) {
    switch (reply->getCode()) {
        case SVP_CDB_REQUEST:
            status = SVP_RECV_REQUEST;
            break;
        case SVP_RECV_REQUEST:
        case SVP_DATA:
            status = SVP_DATA;
            break;
        default:
            SVPOperation::nextStatus(reply);
            break;
    }
}

Bytes *SVPModeSense::getParam() {
    clearUnfilled();
    Bytes *d = data;
    data = nullptr;
    return d;
}

void SVPModeSense::setParam(Bytes *d) {
    if (d != data) {
        delete data;
    }
    data = d;
    filled = d != nullptr ? d->getLength() : 0;
}

void SVPModeSense::setCount(SVPModeSense *op, int n) {
    if (op != nullptr && op->getCDBBytes() != nullptr) {
        op->getCDBBytes()->setShort(5, n & 0xFFFF);
    }
}

void SVPModeSense::setLength2(int page, int subpage, Unit *unit) {
    Bytes *c = getCDBBytes();
    if (c == nullptr) {
        return;
    }
    const int length = ModeParam::getPageLength(unit, page, subpage) + 16;
    if (c->getLength() >= 14) {
        // The vendor read: bytes 4-9 carry the converter's qualifiers, the
        // allocation length is the 32-bit word at 10-13.
        c->setLong(10, static_cast<unsigned int>(length));
    } else {
        c->setShort(7, length & 0xFFFF);
    }
    allocationLength = length;
}
