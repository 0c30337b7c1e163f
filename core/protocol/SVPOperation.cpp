/*
 * Runs one SVP dialogue as a state machine that subclasses extend. startReq builds the start
 * message and resets the results; each reply then goes to received, which dispatches on its code
 * to a per-phase handler (CDB, receive request, data, end of data, status) and afterwards calls
 * nextStatus to set the code expected next in status. The operation owns its CDB message (10 or 16
 * bytes), an optional 14-byte long CDB for batch transfer, and any request-sense data taken from a
 * status reply. An initialize variant must run before the controller asks for the CDB; otherwise
 * the CDB handler sets protocolError to 0xFFFE and gives no answer.
 */
#include "core/protocol/SVPOperation.h"

#include <cstring>
#include <memory>
#include <new>

#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ParamReqSense.h"
#include "core/protocol/SVPProtocol.h"

SVPOperation::SVPOperation(int initiator, int n)
    : initiatorId(initiator),
      qvType(0),
      cdb(nullptr),
      cdb0(nullptr),
      lun(n),
      interfaceError(0),
      ssbReport(0),
      reqSense(nullptr),
      funcFlag(0),
      batchTrans(0),
      batchTransResult(0),
      funcFlag0(0),
      sendSession(nullptr),
      skipAccountAuth(0),
      sessionReceived(0),
      commandStatus(0),
      status(SVP_CDB_REQUEST),
      protocolError(0),
      secretData(false) {
    memset(recvSession, 0, sizeof(recvSession));
}

SVPOperation::~SVPOperation() {
    delete cdb;
    delete cdb0;
    delete reqSense;
}

int SVPOperation::initialize() {
    delete cdb;
    // Nulled before the new allocation, so the pointer never refers to deleted memory if creation
    // does not return.
    cdb = nullptr;
    cdb = SVPProtocol::createSVPProtocol(SVP_CDB, 10, 0);
    return 0;
}

// The long CDB: 10 CDB bytes followed by a 32-bit length at byte 10.
int SVPOperation::initialize0() {
    delete cdb0;
    cdb0 = nullptr;
    cdb0 = SVPProtocol::createSVPProtocol(SVP_CDB, 14, 0);
    return 0;
}

int SVPOperation::initialize2() {
    delete cdb;
    cdb = nullptr;
    cdb = SVPProtocol::createSVPProtocol(SVP_CDB, 16, 0);
    return 0;
}

Bytes *SVPOperation::getCDBBytes() const {
    return cdb == nullptr ? nullptr : cdb->getParam();
}

void SVPOperation::makeCDB6(int opcode, int length, int flag, int link) {
    Bytes *c = getCDBBytes();
    if (c == nullptr) {
        return;
    }
    c->set(0, static_cast<unsigned char>(opcode));
    c->set(4, static_cast<unsigned char>(length));
    // Bit 0 of flag goes to bit 1 and bit 0 of link goes to bit 0; flag 1 with link 1 gives 3.
    c->set(5, static_cast<unsigned char>((flag & 1) * 2 + (link & 1)));
}

void SVPOperation::makeCDB10(int opcode, int page, int length, int flag, int link) {
    Bytes *c = getCDBBytes();
    if (c == nullptr) {
        return;
    }
    c->set(0, static_cast<unsigned char>(opcode));
    // Only 6 bits of the page are kept: 0x7E becomes 0x3E.
    c->set(2, static_cast<unsigned char>(page & 0x3F));
    c->setShort(7, length & 0xFFFF);
    c->set(9, static_cast<unsigned char>((flag & 1) * 2 + (link & 1)));
}

// Writes no control byte; the 32-bit length occupies bytes 10-13.
void SVPOperation::makeCDB16(int opcode, int page, int length) {
    Bytes *c = getCDBBytes();
    if (c == nullptr) {
        return;
    }
    c->set(0, static_cast<unsigned char>(opcode));
    c->set(2, static_cast<unsigned char>(page & 0x3F));
    c->setLong(10, static_cast<unsigned int>(length));
}

void SVPOperation::setLink(int link) {
    Bytes *c = getCDBBytes();
    if (c != nullptr) {
        c->setMaskByte(5, 0x01, link & 1);
    }
}

// 0 for any initiator other than serial or LAN.
int SVPOperation::getSendMax() const {
    if (initiatorId == kInitiatorSerial) {
        return 252;
    }
    if (initiatorId == kInitiatorLan) {
        return 65532;
    }
    return 0;
}

// The payload goes after a 6-byte header when 32-bit lengths are negotiated and after 4 bytes
// otherwise. Callers pass 0x80 for a partial piece and 0 for the whole data.
SVPProtocol *SVPOperation::createSendPara(const Bytes *data, int flag) {
    int n = data == nullptr ? 0 : data->getLength();
    SVPProtocol *msg = SVPProtocol::createSVPProtocol(SVP_DATA, n, funcFlag);
    int header = (funcFlag & SVP_FN_LONG_LENGTH) != 0 ? 6 : 4;
    if (n > 0) {
        memcpy(msg->getBytes()->getBytes() + header, data->getBytes(), n);
    }
    msg->setContinue(flag);
    return msg;
}

// The batch framing always uses a 4-byte header, whatever funcFlag says.
SVPProtocol *SVPOperation::createSendPara0(const Bytes *data, int flag) {
    int n = data == nullptr ? 0 : data->getLength();
    SVPProtocol *msg = SVPProtocol::createSVPProtocol0(SVP_DATA, n);
    if (n > 0) {
        memcpy(msg->getBytes()->getBytes() + 4, data->getBytes(), n);
    }
    msg->setContinue0(flag);
    return msg;
}

// Leaves out untouched until a session has been received; returns 0 either way.
int SVPOperation::getRecvQVSession(QVSessionInfo *out) const {
    if (out != nullptr && sessionReceived) {
        memcpy(out->session_id, recvSession, kSessionSize);
    }
    return 0;
}

// Ownership of the sense passes to the caller.
ParamReqSense *SVPOperation::removeReqSense() {
    ParamReqSense *s = reqSense;
    reqSense = nullptr;
    return s;
}

void SVPOperation::setParamReqSense(ParamReqSense *sense) {
    // Skips the delete when the same object is set again, so it is not freed while still held.
    if (sense != reqSense) {
        delete reqSense;
    }
    reqSense = sense;
}

Bytes *SVPOperation::getReqSenseData() const {
    return reqSense != nullptr ? reqSense->getBytes() : nullptr;
}

Bytes *SVPOperation::removeReqSenseData() {
    if (reqSense == nullptr) {
        return nullptr;
    }
    // The bytes are taken out before the wrapper is deleted, so the caller gets them.
    Bytes *data = reqSense->releaseBytes();
    delete reqSense;
    reqSense = nullptr;
    return data;
}

// Takes ownership of sense. Bytes already held are left as they are, and when the wrapper cannot
// be allocated, sense is deleted before null_check so it is not lost.
void SVPOperation::setReqSenseData(Bytes *sense) {
    if (sense == nullptr) {
        setParamReqSense(nullptr);
        return;
    }
    if (reqSense != nullptr && reqSense->getBytes() == sense) {
        return;
    }
    ParamReqSense *p = new (std::nothrow) ParamReqSense(sense);
    if (p == nullptr) {
        delete sense;
        null_check(p);
    }
    setParamReqSense(p);
}

// Example: sense key 5 with bytes 12-13 = 24 00 gives 0x1000000 + 0x50000 + 0x2400 = 0x1052400.
// Key 5 with 9F FF instead is rebuilt from bytes 33-35, so 01 02 03 there gives 0x3010203.
int SVPOperation::senseResult(const Bytes *sense) {
    if (sense == nullptr) {
        return 0;
    }
    auto byteAt = [sense](int pos) {
        int v = sense->get(pos);
        // A negative value from get is read as 0.
        return v < 0 ? 0 : v;
    };
    int key = byteAt(2) & 0x0F;
    int code = (byteAt(12) << 8) | byteAt(13);
    int result = 0x1000000 + (key << 16) + code;
    if (result == 0x1059FFF) {
        result = 0x3000000 + (byteAt(33) << 16) + ((byteAt(34) << 8) | byteAt(35));
    }
    return result;
}

SVPProtocol *SVPOperation::startReq() {
    // Owned here until it is returned: the parameter view may fail to allocate.
    std::unique_ptr<SVPProtocol> msg(SVPProtocol::createSVPProtocol(SVP_START_REQUEST, 4, 0));
    Bytes *p = msg->getParam();
    p->set(0, static_cast<unsigned char>(initiatorId));
    // Example: with qvType 4 and LUN 0x123, bytes 1-2 are 01 23. Other types send 00 and the low
    // LUN byte.
    if (qvType == 3 || qvType == 4) {
        p->setShort(1, lun & 0xFFFF);
    } else {
        p->set(1, 0);
        p->set(2, static_cast<unsigned char>(lun & 0xFF));
    }
    int flags = 0;
    if (initiatorId == kInitiatorLan) {
        flags |= kStartLan;
    }
    if (batchTrans) {
        flags |= kStartBatch;
    }
    if (qvType == 4) {
        flags |= kStartQV700;
        if (skipAccountAuth) {
            flags |= kStartSkipAuth;
        }
    }
    p->set(3, static_cast<unsigned char>(flags));
    // Results of an earlier run are dropped, so a rerun begins as if new.
    commandStatus = 0;
    interfaceError = 0;
    ssbReport = 0;
    protocolError = 0;
    status = SVP_CDB_REQUEST;
    delete reqSense;
    reqSense = nullptr;
    return msg.release();
}

SVPProtocol *SVPOperation::receivedCDBSendReq() {
    if (cdb == nullptr) {
        protocolError = 0xFFFE;  // an operation without a CDB cannot answer
        return nullptr;
    }
    // In batch mode the prepared long CDB goes out as a copy and the 10- or 16-byte CDB is not
    // used.
    if ((funcFlag0 & SVP_FN0_BATCH) != 0 && cdb0 != nullptr) {
        return SVPProtocol::createSVPProtocol(cdb0->getBytes()->clone());
    }
    const Bytes *src = cdb->getBytes();
    int area = src->getLength() - 4;
    int lengthField = src->getShort(2);
    bool session = (funcFlag & SVP_FN_SESSION) != 0;
    // The session block follows a 16-byte CDB area; a shorter area is padded
    // first, so that the length field (48) always matches the frame.
    bool pad = area < 16 && (((funcFlag & SVP_FN_CDB16) != 0 && lengthField <= 15) || session);
    // Example: a 10-byte CDB with the session flag is padded to 16, and the session ID follows at
    // offset 20.
    int padded = pad ? 16 : area;
    int total = padded + (session ? kSessionSize : 0);
    Bytes *frame = Bytes::createBytes(4 + total);
    memcpy(frame->getBytes(), src->getBytes(), src->getLength());
    frame->setShort(2, pad ? 16 : lengthField);
    if (session) {
        if (sendSession != nullptr) {
            memcpy(frame->getBytes() + 4 + padded, sendSession->session_id, kSessionSize);
        }
        frame->setShort(2, padded + kSessionSize);
    }
    return SVPProtocol::createSVPProtocol(frame);
}

// A frame shorter than its header gives an empty view positioned at its end.
Bytes *SVPOperation::dataOf(SVPProtocol *reply) const {
    Bytes *fr = reply->getBytes();
    int from = (funcFlag & SVP_FN_LONG_LENGTH) != 0 ? 6 : 4;
    int n = fr->getLength() - from;
    if (n < 0) {
        n = 0;
        from = fr->getLength();
    }
    return Bytes::createBytes(fr->getBytes() + from, n, false);
}

SVPProtocol *SVPOperation::receivedParaRecvReq(SVPProtocol *) {
    return SVPProtocol::createSVPProtocol(SVP_READY_TO_RECV, 0, funcFlag);
}

SVPProtocol *SVPOperation::receivedSendPara(SVPProtocol *) {
    return SVPProtocol::createSVPProtocol(SVP_DATA_RECEIVED, 0, funcFlag);
}

SVPProtocol *SVPOperation::receivedSendStatus(SVPProtocol *reply) {
    // Runs before the acknowledgement is built, so status, sense and session are recorded even
    // when no answer is sent.
    setError(reply);
    if ((funcFlag & SVP_FN_NO_STATUS_ACK) != 0) {
        return nullptr;
    }
    return SVPProtocol::createSVPProtocol(SVP_STATUS_ACK, 0, funcFlag);
}

// Checked in order: a frame under 5 bytes gives interfaceError -1; flag bit 0x40 gives an
// interface error taken from byte 4, or -1 when that byte is 0; otherwise byte 4 is the command
// status, with 0x10 counted as success.
void SVPOperation::setError(SVPProtocol *reply) {
    commandStatus = 0;
    interfaceError = 0;
    ssbReport = 0;
    const Bytes *fr = reply->getBytes();
    if (fr->getLength() < 5) {
        interfaceError = -1;  // no status byte: an unusable reply
        return;
    }
    int flag = fr->get(1);
    if ((flag & 0x40) != 0) {
        interfaceError = fr->get(4) != 0 ? fr->get(4) : -1;
        return;
    }
    int lengthField = fr->getShort(2);
    int scsi = fr->get(4);
    if (scsi != 0) {
        commandStatus = scsi == 0x10 ? 0 : scsi;
        // Sense comes only with length field 0x60 or 0x80: up to kSenseSize bytes are copied from
        // byte 6.
        if (commandStatus != 0 && (lengthField == 0x60 || lengthField == 0x80)) {
            Bytes *sense = Bytes::createBytes(kSenseSize);
            int avail = fr->getLength() - 6;
            if (avail > 0) {
                memcpy(sense->getBytes(), fr->getBytes() + 6,
                       avail < kSenseSize ? avail : kSenseSize);
            }
            setReqSenseData(sense);
            ssbReport = senseResult(sense);
        }
    }
    // The session ID at byte 100 is kept only after a successful command whose frame is long
    // enough.
    if (commandStatus == 0 && lengthField == 0x80 && fr->getLength() >= 100 + kSessionSize) {
        memcpy(recvSession, fr->getBytes() + 100, kSessionSize);
        sessionReceived = 1;
    }
}

void SVPOperation::nextStatus(SVPProtocol *reply) {
    int code = reply->getCode();
    if (code == SVP_END_OF_DATA) {
        status = SVP_STATUS;
    } else if (code == SVP_STATUS) {
        status = SVP_END;
    } else {
        // Any other code, including SVP_CDB_REQUEST, returns to expecting a CDB request;
        // subclasses override this to enter their data phase.
        status = SVP_CDB_REQUEST;
    }
}

SVPProtocol *SVPOperation::received(SVPProtocol *reply) {
    // The answer is owned here until it is returned: the next state may keep
    // the reply's sense data, which can meet exhausted memory.
    std::unique_ptr<SVPProtocol> msg;
    const Bytes *fr = reply->getBytes();
    switch (reply->getCode()) {
        case SVP_CDB_REQUEST: {
            // Read from the frame itself: a 0x13 reads the same in every framing.
            funcFlag0 = fr->get(1);
            if (cdb0 == nullptr) {
                funcFlag0 &= ~SVP_FN0_BATCH;  // no long CDB prepared: no batch
            }
            // funcFlag keeps its earlier value unless the length field is nonzero and bytes 4-5
            // exist.
            if (fr->getShort(2) != 0 && fr->getLength() >= 6) {
                funcFlag = fr->getShort(4);
            }
            msg.reset(receivedCDBSendReq());
            break;
        }
        case SVP_RECV_REQUEST:
            msg.reset(receivedParaRecvReq(reply));
            break;
        case SVP_DATA:
            msg.reset(receivedSendPara(reply));
            break;
        case SVP_END_OF_DATA:
            msg.reset(SVPProtocol::createSVPProtocol(SVP_END_OF_DATA_ACK, 0, funcFlag));
            break;
        case SVP_STATUS:
            msg.reset(receivedSendStatus(reply));
            break;
        default:
            break;
    }
    // Runs after the handler, even for an unknown code, so a handler reads status as it stood when
    // the reply arrived.
    nextStatus(reply);
    return msg.release();
}

// Every base operation asks for a timeout; SVPDiagnostic overrides this.
bool SVPOperation::needTimeOut() {
    return true;
}

// Null means no direct receive, so each data piece comes through receivedSendPara as a frame.
unsigned char *SVPOperation::directDataTarget(int) {
    return nullptr;
}
