/*
 * Carries one SVP dialogue over a stream. getConnection picks a socket or serial connection from
 * the unit, and start opens the stream and sends the operation's first request. It then alternates
 * sends and receives until the operation returns no further message. Each receive reads a 4-byte
 * header (6 in the long-length form), takes the body length from the code, and readBody reads the
 * body either into the frame or straight into the operation's buffer. Every frame is traced as hex
 * through writeTrace, with session bytes and secret data shown as stars, and receiveError holds
 * why a receive returned null.
 */
#include "core/protocol/ConnectType.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/Log.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/LanConf.h"
#include "core/protocol/SVPOperation.h"
#include "core/protocol/SVPProtocol.h"
#include "core/protocol/Socket.h"
#include "core/protocol/Stream.h"
#include "core/protocol/SvpLog.h"
#include "core/unit/Unit.h"

namespace {

enum Form { kForm16, kForm20, kForm32 };

// Session bytes in a CDB frame start after the 4-byte header and the 16-byte CDB: 4 + 16 = 20,
// running 32 bytes to 52.
const int kSessionOffsetInCdb = 4 + 16;  // after the header and the 16-byte CDB area
const int kSessionOffsetInStatus = 100;
const int kSessionSize = 32;

}  // namespace

ConnectType::ConnectType(Stream *s)
    : stream(s),
      traceLineSize(kDefaultTraceLineSize),
      traceSizeRead(0),
      tuning(nullptr),
      currentOp(nullptr),
      receiveError(0) {}

ConnectType::~ConnectType() {
    delete stream;
}

ConnectType *ConnectType::getConnection(Unit *unit, int ctl) {
    if (unit == nullptr) {
        return nullptr;
    }
    ConnectType *c;
    switch (unit->getConnectType()) {
        case QV_CONNECT_LAN:
            c = SocketConnection::createSocketConnection(unit->getHostName(ctl), unit->getPort());
            break;
        case QV_CONNECT_RS232C:
            c = RSConnection::createRSConnection(unit->getHostName(ctl));
            break;
        default:
            return nullptr;
    }
    // The unit's LAN configuration sets the timeouts; SocketConnection's timeout getters fall back
    // to fixed values when it is null.
    c->tuning = unit->getLanConf();
    return c;
}

int ConnectType::getConnectedPort() const {
    return stream != nullptr ? stream->getConnectedPort() : -1;
}

Bytes *ConnectType::receive(int n) {
    return stream->receive(n);
}

int ConnectType::open() {
    return stream->open() < 0 ? QV_ERR_CONNECT : 0;
}

int ConnectType::close() {
    return stream->close() != 0 ? QV_ERR_SEND_FAILED : 0;
}

int ConnectType::send(SVPProtocol *msg) {
    // The frame is traced before it is sent, so a send that fails still appears in the trace.
    traceFrame("send", msg->getBytes());
    return stream->send(msg->getBytes()) != 0 ? QV_ERR_SEND_FAILED : 0;
}

int ConnectType::start(SVPOperation *op) {
    if (op == nullptr || stream == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The dialogue's trace (open, every frame, close, and whatever the stream
    // reports meanwhile) goes to "svplog" in one append when the dialogue ends,
    // on every way out: one file append per dialogue instead of one per line.
    SvplogBatch trace;
    // A connection timeout of 0, or no tuning, sets open mode and timeout to 0; otherwise the
    // configured mode goes with the timeout, and mode 1 is traced as opNB.
    unsigned long t = tuning != nullptr ? tuning->getConnectionTimeout() : 0;
    if (t != 0) {
        stream->set_StreamOpenMode(tuning->getlan_OpenMode());
        stream->set_StreamOpenTimeout(t);
    } else {
        stream->set_StreamOpenMode(0);
        stream->set_StreamOpenTimeout(0);
    }
    logTrace(stream->get_StreamOpenMode() == 1 ? "opNB" : "open", nullptr, 0);
    int r = open();
    if (r != 0) {
        return r;
    }
    // currentOp is set only during the dialogue, because readBody and traceFrame consult it for
    // direct data targets and secret masking; it is cleared on both exits.
    currentOp = op;
    int result = 0;
    std::unique_ptr<SVPProtocol> msg;
    try {
        msg.reset(op->startReq());
        while (msg) {
            stream->setSendTimeOut(getSendTimeOut());
            stream->setSendTimeOut_ms(getSendTimeOut_ms());
            // Sends use MSG_NOSIGNAL (sockets) or write() on a tty: no SIGPIPE to handle.
            r = send(msg.get());
            msg.reset();
            if (r != 0) {
                result = r;
                break;
            }
            if (op->needTimeOut()) {
                stream->setRecvTimeOut(getRecvTimeOut());
                stream->setRecvTimeOut_ms(getRecvTimeOut_ms());
            } else {
                stream->setRecvTimeOut(-1);
                stream->setRecvTimeOut_ms(0);
                // A wait without limit: the trace so far is in the file meanwhile.
                trace.flush();
            }
            std::unique_ptr<SVPProtocol> reply;
            // The operation's flags pick the header form: the long-length flag wins over the batch
            // flag, and neither flag gives the plain 4-byte form.
            if ((op->getSVPFuncFlag() & SVP_FN_LONG_LENGTH) != 0) {
                reply.reset(svpReceive2());
            } else if ((op->getSVPFuncFlag0() & SVP_FN0_BATCH) != 0) {
                reply.reset(svpReceive0());
            } else {
                reply.reset(svpReceive());
            }
            if (!reply) {
                // The reason stored by the receive path is preferred over the general no-reply
                // code.
                result = receiveError != 0 ? receiveError : QV_ERR_NO_REPLY;
                break;
            }
            // Only end-of-data or the status the operation expects is passed on; any other reply
            // ends the loop with QV_ERR_INTERFACE, because msg stays empty.
            if (reply->getCode() == SVP_END_OF_DATA || reply->getCode() == op->getStatus()) {
                msg.reset(op->received(reply.get()));
                // A null next message ends the loop, which counts as success unless the operation
                // recorded a protocol error.
                if (!msg && op->getProtocolError() != 0) {
                    result = op->getProtocolError();
                }
            } else {
                result = QV_ERR_INTERFACE;
            }
        }
    } catch (...) {
        msg.reset();
        currentOp = nullptr;
        logTrace("clos", nullptr, 0);
        close();
        throw;
    }
    currentOp = nullptr;
    logTrace("clos", nullptr, 0);
    close();
    return result;
}

SVPProtocol *ConnectType::readBody(Bytes *header, int bodyLength, int form) {
    // The header is owned from here, whether it becomes the frame or is freed on an error.
    std::unique_ptr<Bytes> head(header);
    // Written as a subtraction from kMaxFrame so that adding the header length cannot overflow
    // int.
    if (bodyLength < 0 || bodyLength > kMaxFrame - head->getLength()) {
        receiveError = QV_ERR_INTERFACE;  // a size beyond any frame: nothing is allocated
        return nullptr;
    }
    Bytes *frame;
    if (bodyLength > 0) {
        if (stream == nullptr || stream->getFD() < 0) {
            receiveError = QV_ERR_NO_REPLY;
            return nullptr;
        }
        const int headLength = head->getLength();
        // Only DATA frames during an operation may go to its buffer, and the operation can decline
        // by returning null.
        unsigned char *direct = head->get(0) == SVP_DATA && currentOp != nullptr
                                    ? currentOp->directDataTarget(bodyLength)
                                    : nullptr;
        // The body is read straight into its place: the operation's buffer
        // (the frame then keeps the header and what its trace line shows), or
        // the frame behind its header. One buffer, written once (so not
        // cleared first), nothing copied after but the traced bytes.
        const int kept = direct == nullptr
                             ? bodyLength
                             : (bodyLength < lineSize() / 2 ? bodyLength : lineSize() / 2);
        // With a direct target the frame keeps only what half a trace line can show, at two hex
        // characters per byte. For example, a line size of 4096 keeps at most 2048 bytes, while a
        // 100-byte body keeps all 100.
        const int total = headLength + kept;
        std::unique_ptr<unsigned char[]> buf(new (std::nothrow) unsigned char[total]);
        if (!buf) {
            svplogPrintf(" receive(len): Allocation of a memory failed.(%dbyte)", bodyLength);
            null_check(buf.get());
        }
        memcpy(buf.get(), head->getBytes(), headLength);
        int closed = 0;
        int late = 0;
        if (receiveInto(stream, direct != nullptr ? direct : buf.get() + headLength, bodyLength,
                        &closed, &late) != 0) {
            // On a short read the partly filled buffer is wiped before the unique_ptr frees it.
            wipeSecret(buf.get(), static_cast<std::size_t>(total));  // what came of it
            receiveError = QV_ERR_NO_REPLY;  // the body never came whole
            return nullptr;
        }
        if (direct != nullptr && kept > 0) {
            // With a direct target, only the traced prefix is copied back behind the header.
            memcpy(buf.get() + headLength, direct, kept);
        }
        frame = Bytes::createBytes(buf.get(), total, true);
        // The frame now holds buf, so the unique_ptr lets go of it.
        buf.release();
    } else {
        frame = head.release();
    }
    SVPProtocol *msg;
    if (form == kForm32) {
        msg = SVPProtocol::createSVPProtocol2(frame);
    } else if (form == kForm20) {
        msg = SVPProtocol::createSVPProtocol0(frame);
    } else {
        msg = SVPProtocol::createSVPProtocol(frame);
    }
    if (msg == nullptr) {
        receiveError = QV_ERR_NO_REPLY;  // a frame that makes no message
        return nullptr;
    }
    traceFrame("recv", msg->getBytes());
    return msg;
}

SVPProtocol *ConnectType::svpReceive() {
    receiveError = QV_ERR_NO_REPLY;
    Bytes *h = receive(4);
    if (h == nullptr) {
        return nullptr;
    }
    int code = h->get(0);
    // Send and receive requests carry no body; other codes give a 16-bit length at bytes 2-3.
    int len = (code == SVP_SEND_REQUEST || code == SVP_RECV_REQUEST) ? 0 : h->getShort(2);
    return readBody(h, len, kForm16);
}

SVPProtocol *ConnectType::svpReceive0() {
    receiveError = QV_ERR_NO_REPLY;
    Bytes *h = receive(4);
    if (h == nullptr) {
        return nullptr;
    }
    int code = h->get(0);
    int len;
    if (code == SVP_SEND_REQUEST || code == SVP_RECV_REQUEST) {
        len = 0;
    } else if (code == SVP_DATA) {
        // Batch DATA frames put the low 4 bits of byte 1 above the 16-bit length: byte 1 = 0x03
        // and length 0x0010 give 0x30010 = 196624.
        len = ((h->get(1) & 0x0F) << 16) | h->getShort(2);
    } else {
        len = h->getShort(2);
    }
    return readBody(h, len, kForm20);
}

SVPProtocol *ConnectType::svpReceive2() {
    receiveError = QV_ERR_NO_REPLY;
    Bytes *h = receive(4);
    if (h == nullptr) {
        return nullptr;
    }
    int code = h->get(0);
    if (code != SVP_SEND_REQUEST && code != SVP_RECV_REQUEST && code != SVP_DATA) {
        return readBody(h, h->getShort(2), kForm16);
    }
    std::unique_ptr<Bytes> head(h);
    std::unique_ptr<Bytes> more(receive(2));
    if (!more) {
        return nullptr;
    }
    Bytes *h6 = Bytes::createBytes(6);
    memcpy(h6->getBytes(), head->getBytes(), 4);
    memcpy(h6->getBytes() + 4, more->getBytes(), 2);
    long long len = 0;
    // Only DATA takes its length from byte 2 of the 6-byte header; request codes keep 0 and so
    // have no body.
    if (code == SVP_DATA) {
        len = static_cast<long long>(h6->getLong(2));
    }
    // The comparison is made in long long, so a length beyond int is refused before the narrowing
    // cast; h6 is freed here because readBody, which would own it, is not reached.
    if (len > kMaxFrame) {
        delete h6;
        receiveError = QV_ERR_INTERFACE;
        return nullptr;
    }
    return readBody(h6, static_cast<int>(len), kForm32);
}

int ConnectType::traceFrame(const char *name, const Bytes *frame) {
    if (frame == nullptr) {
        return logTrace(name, nullptr, 0);
    }
    int n = frame->getLength();
    int code = frame->get(0);
    int lengthField = frame->getShort(2);
    int from = -1, to = -1, from2 = -1, to2 = -1;
    // Session bytes are masked at the fixed offsets only for CDB frames of length 48 (16 + 32) and
    // STATUS frames of length 0x80.
    if (code == SVP_CDB && lengthField == 16 + kSessionSize) {
        from = kSessionOffsetInCdb;
        to = kSessionOffsetInCdb + kSessionSize;
    } else if (code == SVP_STATUS && lengthField == 0x80) {
        from = kSessionOffsetInStatus;
        to = kSessionOffsetInStatus + kSessionSize;
    }
    if (code == SVP_DATA && currentOp != nullptr && currentOp->isSecretData()) {
        // Secret data is masked from the end of the header to the end of the frame: from byte 6 in
        // the long-length form, else from byte 4.
        from2 = (currentOp->getSVPFuncFlag() & SVP_FN_LONG_LENGTH) != 0 ? 6 : 4;
        to2 = n;
    }
    return writeTrace(name, frame->getBytes(), n, from, to, from2, to2);
}

int ConnectType::logTrace(const char *name, const Bytes *data) {
    if (data == nullptr) {
        return logTrace(name, nullptr, 0);
    }
    return logTrace(name, data->getBytes(), data->getLength());
}

int ConnectType::logTrace(const char *name, const unsigned char *data, int n) {
    return writeTrace(name, data, n, -1, -1, -1, -1);
}

int ConnectType::lineSize() {
    if (!traceSizeRead) {
        // The environment is read once per connection; values of 99 or less, including text that
        // is not a number (strtol gives 0), select the small line size, and larger values are
        // capped at INT_MAX.
        const char *env = getenv("PELVAN_TRACE_MAX");
        if (env != nullptr) {
            long v = strtol(env, nullptr, 10);
            if (v > INT_MAX) {
                v = INT_MAX;
            }
            traceLineSize = v <= 99 ? kSmallTraceLineSize : static_cast<int>(v);
        }
        traceSizeRead = 1;
    }
    return traceLineSize;
}

int ConnectType::writeTrace(const char *name, const unsigned char *data, int n, int maskFrom,
                            int maskTo, int maskFrom2, int maskTo2) {
    lineSize();
    if (data == nullptr || n < 0) {
        n = 0;
    }
    bool withSpec = strcmp(name, "open") == 0 || strcmp(name, "opNB") == 0;
    bool lan = strcmp(getConnectString(), "LAN") == 0;
    const char *spec = withSpec ? getSpecString() : "";
    const char *port = withSpec && lan ? getSpecPortString() : "";
    // The line never needs more than this, so a large line size costs nothing.
    long long need = 160LL + static_cast<long long>(strlen(spec)) + strlen(port) + 2LL * n;
    // need is 160 fixed bytes plus the spec texts and two hex digits per byte. A 20-byte frame
    // with no spec needs 200, so even a large line size allocates only 200.
    int size = need < traceLineSize ? static_cast<int>(need) : traceLineSize;
    // The usual line fits on the stack; a larger line size takes the heap.
    char local[1024];
    std::unique_ptr<char[]> heap;
    char *line = local;
    if (size > static_cast<int>(sizeof local)) {
        heap.reset(new (std::nothrow) char[size]);
        if (!heap) {
            return QV_ERR_NO_MEMORY;
        }
        line = heap.get();
    }
    char date[64];
    date[0] = '\0';
    getDateString(date);
    int len =
        snprintf(line, size, "%s%4s  %4s    %s%s", date, getConnectString(), name, spec, port);
    if (len < 0) {
        len = 0;
    }
    // snprintf returns the untruncated length, so len is clipped to fit both the line size and the
    // buffer.
    if (len > traceLineSize - 1) {
        len = traceLineSize - 1;
    }
    if (len > size - 1) {
        len = size - 1;
    }
    static const char kHex[] = "0123456789ABCDEF";
    // Each byte takes two characters, and the loop stops while room for the NUL remains; bytes in
    // either mask range print as two stars.
    for (int i = 0; i < n && len + 2 < traceLineSize && len + 2 < size; ++i) {
        bool masked = (i >= maskFrom && i < maskTo) || (i >= maskFrom2 && i < maskTo2);
        line[len++] = masked ? '*' : kHex[data[i] >> 4];
        line[len++] = masked ? '*' : kHex[data[i] & 0x0F];
    }
    line[len] = '\0';
    return svplogLine(line);
}

// ---------------------------------------------------------------- SocketConnection

SocketConnection::SocketConnection(Stream *s) : ConnectType(s) {
    host[0] = '\0';
    portText[0] = '\0';
}

SocketConnection::~SocketConnection() {}

SocketConnection *SocketConnection::createSocketConnection(const char *hostText, int port) {
    // The socket is created first and is freed if the connection cannot be allocated.
    Socket *s = Socket::createSocket(hostText, port, 2000);
    SocketConnection *c = new (std::nothrow) SocketConnection(s);
    if (c == nullptr) {
        delete s;
        null_check(c);
    }
    if (hostText != nullptr) {
        // The host is truncated to kHostSize - 1 characters and always terminated; a null host
        // leaves it empty.
        strncpy(c->host, hostText, kHostSize - 1);
        c->host[kHostSize - 1] = '\0';
    }
    // For example, port 8080 gives ":8080", which is appended to open lines on LAN.
    snprintf(c->portText, sizeof(c->portText), ":%d", port);
    return c;
}

int SocketConnection::getRecvTimeOut() const {
    // Without LAN configuration, the receive and send timeouts default to 60 and their millisecond
    // parts to 0.
    return tuning != nullptr ? tuning->getSVPRecvTimeOut() : 60;
}

int SocketConnection::getRecvTimeOut_ms() const {
    return tuning != nullptr ? tuning->getSVPRecvTimeOut_ms() : 0;
}

int SocketConnection::getSendTimeOut() const {
    return tuning != nullptr ? tuning->getSVPSendTimeOut() : 60;
}

int SocketConnection::getSendTimeOut_ms() const {
    return tuning != nullptr ? tuning->getSVPSendTimeOut_ms() : 0;
}
