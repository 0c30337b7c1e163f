// The serial-line connection: each dialogue is framed by a line open request
// (51 00 00 04 01 00 00 00) and a line close request (51 00 00 04 02 00 00 00),
// each answered by the controller with 6 bytes whose byte 4 is 1 when busy.
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/ConnectType.h"
#include "core/protocol/SVPProtocol.h"
#include "core/protocol/UnixRS232C.h"

namespace {

const int kReplySize = 6;
const int kBusy = 1;

}  // namespace

RSConnection::RSConnection(Stream *s) : ConnectType(s) {
    path[0] = '\0';
}

RSConnection::~RSConnection() {}

RSConnection *RSConnection::createRSConnection(const char *device) {
    RSConnection *c = new (std::nothrow) RSConnection(nullptr);
    null_check(c);
    // Owned here until it is returned: the line's stream may fail to allocate.
    std::unique_ptr<RSConnection> guard(c);
    if (device != nullptr) {
        strncpy(c->path, device, kPathSize);
    }
    c->path[kPathSize - 1] = '\0';
    c->stream = UnixRS232C::createUnixRS232C(c->path);
    return guard.release();
}

int RSConnection::svpRsRequest0(int request, int *answer) {
    unsigned char frame[8] = {SVP_SERIAL_REQUEST,
                              0x00,
                              0x00,
                              0x04,
                              static_cast<unsigned char>(request),
                              0x00,
                              0x00,
                              0x00};
    logTrace("send", frame, sizeof(frame));
    // The request has its own waits (90 seconds), whatever the last dialogue used:
    // after a command without a time limit the receive wait is left at -1.
    stream->setSendTimeOut(kRequestTimeOut);
    stream->setSendTimeOut_ms(0);
    stream->setRecvTimeOut(kRequestTimeOut);
    stream->setRecvTimeOut_ms(0);
    if (stream->write(reinterpret_cast<const char *>(frame), sizeof(frame)) < 0) {
        return QV_ERR_CONNECT;
    }
    unsigned char reply[kReplySize];
    int got = 0;
    time_t start = time(nullptr);
    while (got < kReplySize) {
        int n = stream->read(reinterpret_cast<char *>(reply) + got, kReplySize - got);
        // A read of nothing means the line is gone: it cannot bring the answer.
        if (n <= 0) {
            return QV_ERR_CONNECT;
        }
        got += n;
        if (time(nullptr) - start > kRequestTimeOut) {
            return QV_ERR_NO_REPLY;
        }
    }
    logTrace("recv", reply, kReplySize);
    if (answer != nullptr) {
        *answer = reply[4];
    }
    return 0;
}

int RSConnection::svpRsRequest(int request) {
    int answer = 0;
    int r = svpRsRequest0(request, &answer);
    if (r != 0) {
        return r;
    }
    if (answer != kBusy) {
        return 0;
    }
    sleep(1);
    r = svpRsRequest0(request, &answer);
    if (r != 0) {
        return r;
    }
    return answer == kBusy ? QV_ERR_SERIAL_BUSY : 0;
}

int RSConnection::open() {
    if (stream->open() != 0) {
        return QV_ERR_CONNECT;
    }
    int r = svpRsRequest(kRequestOpen);
    if (r != 0) {
        stream->close();
    }
    return r;
}

int RSConnection::close() {
    int a = svpRsRequest(kRequestClose);
    int c = stream->close();
    if (a != 0) {
        return a;
    }
    return c != 0 ? QV_ERR_SEND_FAILED : 0;
}
