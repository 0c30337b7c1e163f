/*
 * Builds the command blocks for MODE SELECT(6), MODE SELECT(10), one piece of a split write, the
 * E0 vendor write and WRITE BUFFER, then answers the controller's data requests from a data buffer
 * the operation does not own. Each factory allocates with nothrow new, checks the pointer, and
 * keeps it in a unique_ptr while an initialize overload builds the CDB; ownership passes to the
 * caller only on success. During a run, nextStatus makes SVP_SEND_REQUEST the expected code after
 * the CDB, received routes that code to sendPara, and sendPosition carries the send offset from
 * one request to the next until startReq sets it back to zero.
 */
#include "core/protocol/SVPModeSelect.h"

#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/protocol/SVPProtocol.h"
#include "core/protocol/SecretPages.h"

namespace {

const int kModeSelect6 = 0x15;
const int kModeSelect10 = 0x55;
const int kVendorWrite = 0xE0;
const int kWriteBuffer = 0x3B;
const int kPageFormat = 0x11;  // PF and SP bits of CDB byte 1
const int kVendorPage = 0x3E;
// Announced in the CDB for batch transfer; the true length goes in the 32-bit field at byte 10 of
// the long CDB.
const int kBatchListLength = 0x8000;
// Bytes of piece 0 that are zeroed as the mode parameter header.
const int kGroup2Header = 16;

// The largest data a 0x29 of each form can announce.
const int kMax16Bit = 0xFFFF;
const int kMax20Bit = 0xFFFFF;

// Passes the nothrow-new result through null_check before any member is touched.
template <typename T>
T *checked(T *op) {
    null_check(op);
    return op;
}

}  // namespace

SVPModeSelect::SVPModeSelect(int initiator, int n)
    : SVPOperation(initiator, n), pageCode(0), sendPosition(0), data(nullptr) {}

SVPModeSelect::~SVPModeSelect() {}

SVPModeSelect *SVPModeSelect::createSVPModeSelect(int initiator, ModeParam *page, int lun) {
    SVPModeSelect *op = checked(new (std::nothrow) SVPModeSelect(initiator, lun));
    // If initialize leaves by an exception, the guard deletes the half-built operation.
    std::unique_ptr<SVPModeSelect> guard(op);
    op->initialize(page);
    return guard.release();
}

SVPModeSelect *SVPModeSelect::createSVPModeSelect(int initiator, Bytes *piece, int lun, int page,
                                                  int index) {
    SVPModeSelect *op = checked(new (std::nothrow) SVPModeSelect(initiator, lun));
    std::unique_ptr<SVPModeSelect> guard(op);
    op->initialize(piece, page, index);
    return guard.release();
}

SVPModeSelect *SVPModeSelect::createSVPModeSelect3(int initiator, ModeParam *page, int lun) {
    SVPModeSelect *op = checked(new (std::nothrow) SVPModeSelect(initiator, lun));
    std::unique_ptr<SVPModeSelect> guard(op);
    op->initialize3(page);
    return guard.release();
}

void SVPModeSelect::setSPFlag(SVPModeSelect *op, int flag) {
    if (op != nullptr && op->getCDBBytes() != nullptr) {
        op->getCDBBytes()->setMaskByte(1, 0x01, flag & 1);
    }
}

bool SVPModeSelect::takePage(ModeParam *page) {
    // Cleared first, so a page without bytes leaves an empty operation rather than the previous
    // page's data.
    data = nullptr;
    sendPosition = 0;
    pageCode = 0;
    if (page == nullptr || page->getBytes() == nullptr) {
        return false;
    }
    data = page->getBytes();
    pageCode = page->getPageCode();
    // data points into the page's own bytes, so clearing the header here changes what is sent.
    page->headerInitialize();
    setSecretData(secretpages::carriesSecrets(pageCode, page->getExtPageCode()));
    return true;
}

int SVPModeSelect::initialize(ModeParam *page) {
    SVPOperation::initialize();
    takePage(page);
    int n = data != nullptr ? data->getLength() : 0;
    bool batch = page != nullptr && page->getbatchTransResult();
    int listLength = batch ? kBatchListLength : n;
    Bytes *c = getCDBBytes();
    // A null page takes the 6-byte form with length 0.
    if (page == nullptr || page->getGroup() == 1) {
        c->set(0, kModeSelect6);
        c->set(4, static_cast<unsigned char>(listLength & 0xFF));
    } else {
        c->set(0, kModeSelect10);
        c->setShort(7, listLength & 0xFFFF);
        c->set(9, pageCode == kVendorPage ? 0x80 : 0x00);
    }
    // Set before the batch copy below, so the long CDB carries the PF and SP bits too.
    c->set(1, kPageFormat);
    if (batch) {
        // Creates the 14-byte long CDB: the 10 CDB bytes followed by the 32-bit data length.
        SVPOperation::initialize0();
        Bytes *l = getCDB0()->getParam();
        memcpy(l->getBytes(), c->getBytes(), 10);
        l->setLong(10, static_cast<unsigned int>(n));
    }
    return 0;
}

// Example: a 100-byte piece with index 0 has bytes 0-15 zeroed and byte 7 set to 8, and the CDB
// becomes 55 11 00 00 00 00 00 00 64 80.
int SVPModeSelect::initialize(Bytes *piece, int page, int index) {
    SVPOperation::initialize();
    data = piece;
    sendPosition = 0;
    pageCode = page;
    if (piece != nullptr && index == 0) {
        // The first piece starts with the mode parameter header: a group-2
        // header announcing an 8-byte block descriptor.
        int n = piece->getLength() < kGroup2Header ? piece->getLength() : kGroup2Header;
        if (n > 0) {
            memset(piece->getBytes(), 0, n);
        }
        piece->set(7, 8);
    }
    int n = piece != nullptr ? piece->getLength() : 0;
    Bytes *c = getCDBBytes();
    c->set(0, kModeSelect10);
    c->set(1, kPageFormat);
    c->setShort(5, index & 0xFFFF);
    c->setShort(7, n & 0xFFFF);
    c->set(9, 0x80);
    return 0;
}

// Only points at the data and rewinds; it builds no CDB, so callers must create one first
// (SVPWriteBuffer::create calls SVPOperation::initialize).
int SVPModeSelect::initialize(Bytes *d) {
    data = d;
    sendPosition = 0;
    return 0;
}

int SVPModeSelect::initialize3(ModeParam *page) {
    // Makes the 16-byte CDB; makeCDB16 writes the opcode, the page masked to 6 bits at byte 2, and
    // the 32-bit length at bytes 10-13.
    SVPOperation::initialize2();
    takePage(page);
    int n = data != nullptr ? data->getLength() : 0;
    makeCDB16(kVendorWrite, pageCode, n);
    getCDBBytes()->set(3, static_cast<unsigned char>(page != nullptr ? page->getExtPageCode() : 0));
    return 0;
}

SVPProtocol *SVPModeSelect::startReq() {
    sendPosition = 0;
    return SVPOperation::startReq();
}

void SVPModeSelect::nextStatus(SVPProtocol *reply) {
    // After the CDB request, the controller is expected to ask for data.
    if (reply->getCode() == SVP_CDB_REQUEST) {
        status = SVP_SEND_REQUEST;
    } else {
        SVPOperation::nextStatus(reply);
    }
}

SVPProtocol *SVPModeSelect::received(SVPProtocol *reply) {
    if (reply->getCode() == SVP_SEND_REQUEST) {
        return sendPara(reply);
    }
    return SVPOperation::received(reply);
}

// Example with 32-bit lengths and 70,000 bytes: a request for 65,532 sends bytes 0-65,531 with
// flag 0x80 and moves the position to 65,532. A second request for 65,532 finds 4,468 bytes left,
// sends them and moves the position to 131,064. A third request finds no bytes left and fails.
SVPProtocol *SVPModeSelect::sendPara(SVPProtocol *request) {
    int a = request->getLength();
    int n = data != nullptr ? data->getLength() : 0;
    bool wide = (funcFlag & SVP_FN_LONG_LENGTH) != 0;
    bool batch = (funcFlag0 & SVP_FN0_BATCH) != 0;
    if (a < 0 || a > n) {
        setProtocolError(QV_ERR_INTERFACE);  // more than the data holds
        return nullptr;
    }
    SVPProtocol *msg;
    if (a < n) {
        int left = n - sendPosition;
        if (sendPosition < 0 || left <= 0) {
            setProtocolError(QV_ERR_INTERFACE);  // a piece after all data went out
            return nullptr;
        }
        int count = a < left ? a : left;
        if (!wide && count > kMax16Bit) {
            setProtocolError(QV_ERR_INTERFACE);  // a length the frame cannot carry
            return nullptr;
        }
        std::unique_ptr<Bytes> piece(
            Bytes::createBytes(data->getBytes() + sendPosition, count, false));
        msg = createSendPara(piece.get(), 0x80);
    } else if (batch && !wide) {
        if (n > kMax20Bit) {
            setProtocolError(QV_ERR_INTERFACE);
            return nullptr;
        }
        msg = createSendPara0(data, 0x00);
    } else {
        if (!wide && n > kMax16Bit) {
            setProtocolError(QV_ERR_INTERFACE);
            return nullptr;
        }
        msg = createSendPara(data, 0x00);
    }
    // Advances by the amount requested, not by the count sent, so a short last piece moves the
    // position past the end.
    sendPosition += a;
    return msg;
}

SVPWriteBuffer::SVPWriteBuffer(int initiator, int c) : SVPModeSelect(initiator, 0), control(c) {}

SVPWriteBuffer::~SVPWriteBuffer() {}

// Example: 4,096 bytes in mode 5 with control 0 give 3B 05 00 00 00 00 00 10 00 00. The LUN given
// to the base is always 0.
SVPWriteBuffer *SVPWriteBuffer::create(int initiator, Bytes *d, int c, int mode) {
    SVPWriteBuffer *op = checked(new (std::nothrow) SVPWriteBuffer(initiator, c));
    std::unique_ptr<SVPWriteBuffer> guard(op);
    op->SVPOperation::initialize();
    op->initialize(d);
    int n = d != nullptr ? d->getLength() : 0;
    Bytes *cdbBytes = op->getCDBBytes();
    cdbBytes->set(0, kWriteBuffer);
    cdbBytes->set(1, static_cast<unsigned char>(mode));
    // The length is 24 bits at bytes 6-8; only its low 24 bits are kept.
    cdbBytes->setNByte(6, 3, n & 0xFFFFFF);
    cdbBytes->set(9, static_cast<unsigned char>(c & 0xFF));
    return guard.release();
}

SVPWriteBuffer *SVPWriteBuffer::createSVPWriteBuffer(int initiator, Bytes *d, int c) {
    return create(initiator, d, c, kModeMicroprogram);
}

SVPWriteBuffer *SVPWriteBuffer::createSVPWriteBuffer_Enc(int initiator, Bytes *d, int c) {
    return create(initiator, d, c, kModeEnclosure);
}
