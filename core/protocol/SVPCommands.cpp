/*
 * Builds the small SCSI operations on SVPOperation: each factory allocates without throwing, lets
 * made run the base initialize and fill the CDB, then hands the object to the caller. During a
 * run, nextStatus maps each controller message code to the message expected next, received answers
 * a send request or keeps a frame, and startReq clears per-run state before the base builds its
 * start request. FORMAT UNIT and SYNCHRONIZE CACHE can set waitLimit to 0 for the wait after the
 * CDB, which their needTimeOut reads.
 */
#include "core/protocol/SVPCommands.h"

#include <memory>
#include <new>

#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/SVPProtocol.h"

namespace {

const int kFormatUnit = 0x04;
const int kVerify10 = 0x2F;
const int kRequestSense = 0x03;
const int kSyncCache10 = 0x35;
const int kTestUnitReady = 0x00;
const int kSyncUnitControl = 0x40;
const int kVerifyControlMask = 0xC0;

// A new operation with its 10-byte CDB area, the CDB filled by fill; the
// caller's object on success. The operation is owned until it is returned:
// the first look at the CDB makes its view, which can meet exhausted memory.
template <typename T, typename Fill>
T *made(T *op, Fill fill) {
    null_check(op);
    std::unique_ptr<T> guard(op);
    op->initialize();
    fill(*op);
    return guard.release();
}

// Variant for operations whose CDB stays as initialize leaves it, such as the target-status
// exchange.
template <typename T>
T *made(T *op) {
    return made(op, [](T &) {});
}

}  // namespace

// ---- FORMAT UNIT ----

SVPFormatUnit::SVPFormatUnit(int initiator, int n, int v)
    : SVPOperation(initiator, n), value(v), waitLimit(1) {}

SVPFormatUnit::~SVPFormatUnit() {}

SVPFormatUnit *SVPFormatUnit::createSVPFormatUnit(int initiator, int lun, int value) {
    return made(new (std::nothrow) SVPFormatUnit(initiator, lun, value), [&](SVPFormatUnit &op) {
        op.getCDBBytes()->set(0, kFormatUnit);
        // Byte 1 carries value unchecked; the same value, kept in the field, later decides in
        // nextStatus whether a parameter list is sent.
        op.getCDBBytes()->set(1, static_cast<unsigned char>(value));
    });
}

SVPProtocol *SVPFormatUnit::startReq() {
    // Reset so that a repeated run of the same object starts with a time-limited wait again after
    // an earlier run set it to 0.
    waitLimit = 1;
    return SVPOperation::startReq();
}

void SVPFormatUnit::nextStatus(SVPProtocol *reply) {
    int code = reply->getCode();
    waitLimit = 1;
    if (code == SVP_CDB_REQUEST) {
        // Value 0: no parameter list is sent and the next answer ends the command; any other
        // value: the controller is expected to ask for the header that received builds.
        if (value == 0) {
            status = SVP_END_OF_DATA;
            waitLimit = 0;  // the format runs before the controller answers
        } else {
            status = SVP_SEND_REQUEST;
        }
    } else {
        SVPOperation::nextStatus(reply);
    }
}

SVPProtocol *SVPFormatUnit::received(SVPProtocol *reply) {
    if (reply->getCode() == SVP_SEND_REQUEST) {
        // The format parameter list header: immediate bit set, no defect list.
        unsigned char header[4] = {0x00, 0x02, 0x00, 0x00};
        std::unique_ptr<Bytes> list(Bytes::createBytes(header, 4, false));
        return createSendPara(list.get(), 0x00);
    }
    return SVPOperation::received(reply);
}

// ---- VERIFY ----

SVPVerify::SVPVerify(int initiator, int n) : SVPOperation(initiator, n) {}

SVPVerify::~SVPVerify() {}

SVPVerify *SVPVerify::createSVPVerify(int initiator, int lun, unsigned long lba,
                                      unsigned long length, int control) {
    return made(new (std::nothrow) SVPVerify(initiator, lun), [&](SVPVerify &op) {
        Bytes *c = op.getCDBBytes();
        c->set(0, kVerify10);
        // Only the low 32 bits of lba and 16 bits of length reach the CDB: a length of 0x12345 is
        // sent as 0x2345, and control 0xFF puts 0xC0 in byte 9.
        c->setLong(2, static_cast<unsigned int>(lba & 0xFFFFFFFFul));
        c->setShort(7, static_cast<int>(length & 0xFFFFul));
        c->set(9, static_cast<unsigned char>(control & kVerifyControlMask));
    });
}

// ---- REQUEST SENSE ----

SVPReqSense::SVPReqSense(int initiator, int n) : SVPOperation(initiator, n), sense(nullptr) {}

SVPReqSense::~SVPReqSense() {
    delete sense;
}

SVPReqSense *SVPReqSense::createSVPReqSense(int initiator, int lun) {
    return made(new (std::nothrow) SVPReqSense(initiator, lun),
                [](SVPReqSense &op) { op.makeCDB6(kRequestSense, kAllocation, 0, 0); });
}

SVPProtocol *SVPReqSense::startReq() {
    // Dropping the previous run's sense makes getParam return null until this run receives data.
    delete sense;
    sense = nullptr;
    return SVPOperation::startReq();
}

SVPProtocol *SVPReqSense::receivedSendPara(SVPProtocol *reply) {
    std::unique_ptr<Bytes> piece(dataOf(reply));
    // The copy is made before the old sense is deleted; each data message replaces the kept sense
    // instead of appending to it.
    Bytes *copy = piece->clone();
    delete sense;
    sense = copy;
    return SVPOperation::receivedSendPara(reply);
}

void SVPReqSense::nextStatus(SVPProtocol *reply) {
    switch (reply->getCode()) {
        // The expected order is CDB request, receive request, one data message, then end of data;
        // other codes go to the base.
        case SVP_CDB_REQUEST:
            status = SVP_RECV_REQUEST;
            break;
        case SVP_RECV_REQUEST:
            status = SVP_DATA;
            break;
        case SVP_DATA:
            status = SVP_END_OF_DATA;
            break;
        default:
            SVPOperation::nextStatus(reply);
            break;
    }
}

// ---- SYNCHRONIZE CACHE ----

SVPSyncCache::SVPSyncCache(int initiator, int n) : SVPOperation(initiator, n), waitLimit(1) {}

SVPSyncCache::~SVPSyncCache() {}

SVPSyncCache *SVPSyncCache::createSVPSyncCache(int initiator) {
    return made(new (std::nothrow) SVPSyncCache(initiator, 0), [](SVPSyncCache &op) {
        op.getCDBBytes()->set(0, kSyncCache10);
        // Byte 9 is set only in this unit-wide form built for LUN 0; createSVPSyncCache2 leaves it
        // 0 for the named LU.
        op.getCDBBytes()->set(9, kSyncUnitControl);
    });
}

SVPSyncCache *SVPSyncCache::createSVPSyncCache2(int initiator, int lun) {
    return made(new (std::nothrow) SVPSyncCache(initiator, lun),
                [](SVPSyncCache &op) { op.getCDBBytes()->set(0, kSyncCache10); });
}

SVPProtocol *SVPSyncCache::startReq() {
    waitLimit = 1;
    return SVPOperation::startReq();
}

void SVPSyncCache::nextStatus(SVPProtocol *reply) {
    if (reply->getCode() == SVP_CDB_REQUEST) {
        status = SVP_END_OF_DATA;
        waitLimit = 0;  // the cache is written back before the controller answers
    } else {
        // Any later message restores the limit, so only the wait right after the CDB is unlimited.
        waitLimit = 1;
        SVPOperation::nextStatus(reply);
    }
}

// ---- TEST UNIT READY ----

SVPTestUnitReady::SVPTestUnitReady(int initiator, int n) : SVPOperation(initiator, n) {}

SVPTestUnitReady::~SVPTestUnitReady() {}

SVPTestUnitReady *SVPTestUnitReady::createSVPTestUnitReady(int initiator, int lun) {
    return made(new (std::nothrow) SVPTestUnitReady(initiator, lun),
                [](SVPTestUnitReady &op) { op.getCDBBytes()->set(0, kTestUnitReady); });
}

void SVPTestUnitReady::nextStatus(SVPProtocol *reply) {
    switch (reply->getCode()) {
        // The state moves between receive request and data: a CDB request or a data message
        // expects a receive request, and a receive request expects data.
        case SVP_CDB_REQUEST:
        case SVP_DATA:
            status = SVP_RECV_REQUEST;
            break;
        case SVP_RECV_REQUEST:
            status = SVP_DATA;
            break;
        default:
            SVPOperation::nextStatus(reply);
            break;
    }
}

// ---- target status ----

SVPTargetStatus::SVPTargetStatus(int initiator) : SVPOperation(initiator, 0), frame(nullptr) {}

SVPTargetStatus::~SVPTargetStatus() {
    delete frame;
}

SVPTargetStatus *SVPTargetStatus::createSVPTargetStatus(int initiator) {
    return made(new (std::nothrow) SVPTargetStatus(initiator));
}

SVPProtocol *SVPTargetStatus::startReq() {
    // The base resets the results; its start request is not used.
    delete SVPOperation::startReq();
    status = SVP_TARGET_STATUS;
    return SVPProtocol::createSVPProtocol(SVP_TARGET_STATUS_REQ, 4, 0);
}

void SVPTargetStatus::nextStatus(SVPProtocol *) {
    status = SVP_TARGET_STATUS;
}

SVPProtocol *SVPTargetStatus::received(SVPProtocol *reply) {
    if (reply->getCode() == SVP_TARGET_STATUS) {
        // Only a SVP_TARGET_STATUS frame is kept, copied whole before the old one is freed;
        // nothing is sent in reply, so received returns null for every code.
        Bytes *copy = reply->getBytes()->clone();
        delete frame;
        frame = copy;
    }
    nextStatus(reply);
    return nullptr;
}

Bytes *SVPTargetStatus::getParam() {
    // Ownership passes to the caller and the field is cleared, so a second call returns null until
    // another frame arrives.
    Bytes *f = frame;
    frame = nullptr;
    return f;
}
