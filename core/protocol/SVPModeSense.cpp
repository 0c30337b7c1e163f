#include "core/protocol/SVPModeSense.h"

#include <cstring>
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
      data(nullptr) {}

SVPModeSense::~SVPModeSense() {
    delete data;
}

SVPModeSense *SVPModeSense::createSVPModeSense(int initiator, int page, int lun) {
    SVPModeSense *op = checked(new (std::nothrow) SVPModeSense(initiator, page, lun));
    op->initialize();
    op->allocationLength = 0xFF;
    op->makeCDB6(0x1A, 0xFF, 0, 0);
    op->getCDBBytes()->set(2, static_cast<unsigned char>(page & 0x3F));
    return op;
}

SVPModeSense *SVPModeSense::createSVPModeSense2(int initiator, int page, int lun, int extBit,
                                                int subpage, Unit *unit, bool batch) {
    SVPModeSense *op = checked(new (std::nothrow) SVPModeSense(initiator, page, lun));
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
    op->setSecretData(isSecretPage(page, subpage));
    return op;
}

SVPModeSense *SVPModeSense::createSVPModeSense3(int initiator, int page, int lun, int, int subpage,
                                                Unit *) {
    SVPModeSense *op = checked(new (std::nothrow) SVPModeSense(initiator, page, lun));
    op->initialize2();
    op->allocationLength = 0x00FFFFFF;
    op->makeCDB16(0xE1, page, 0x00FFFFFF);
    op->getCDBBytes()->set(3, static_cast<unsigned char>(subpage & 0xFF));
    op->setSecretData(isSecretPage(page, subpage));
    return op;
}

SVPProtocol *SVPModeSense::startReq() {
    delete data;
    data = nullptr;
    fillPosition = 0;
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
    data = Bytes::createBytes(total);
    fillPosition = 0;
    return SVPOperation::receivedParaRecvReq(reply);
}

SVPProtocol *SVPModeSense::receivedSendPara(SVPProtocol *reply) {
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
    Bytes *d = data;
    data = nullptr;
    return d;
}

void SVPModeSense::setParam(Bytes *d) {
    if (d != data) {
        delete data;
    }
    data = d;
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
    int length = ModeParam::getPageLength(unit, page, subpage) + 16;
    c->setShort(7, length & 0xFFFF);
    if (c->getLength() == 10) {
        allocationLength = length;
    }
}
