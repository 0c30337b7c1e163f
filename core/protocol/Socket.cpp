#include "core/protocol/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"

Socket::Socket(unsigned long addr, int p, int fallback)
    : address(addr & 0xFFFFFFFFUL), port(p), fallbackPort(fallback), connectedPort(-1) {
    host[0] = '\0';
}

Socket::~Socket() {}

Socket *Socket::createSocket(const char *hostText, int p, int fallback) {
    int err = -1;
    unsigned long addr = ::nameToAddress(hostText, &err);
    if (err != 0) {
        addr = IPV4_NO_ADDRESS;
    }
    Socket *s = new (std::nothrow) Socket(addr, p, fallback);
    null_check(s);
    if (hostText != nullptr) {
        strncpy(s->host, hostText, kHostSize - 1);
        s->host[kHostSize - 1] = '\0';
    }
    return s;
}

Socket *Socket::createSocket(unsigned long addr, int p) {
    Socket *s = new (std::nothrow) Socket(addr, p, p);
    null_check(s);
    return s;
}

int Socket::write0(const char *buf, int n) {
    return static_cast<int>(::send(fd, buf, static_cast<size_t>(n), MSG_NOSIGNAL));
}

int Socket::read0(char *buf, int n) {
    return static_cast<int>(::recv(fd, buf, static_cast<size_t>(n), 0));
}

int Socket::close() {
    if (fd < 0) {
        return -1;
    }
    ::close(fd);
    fd = -1;
    return 0;
}

int Socket::createDescriptor() {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        svpTraceOut_t(" Connection Failed (Create socket error: error=%d)", errno);
        return -1;
    }
    fd = s;
    return 0;
}

namespace {

struct sockaddr_in socketAddress(unsigned long address, int port) {
    struct sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    sa.sin_addr.s_addr = htonl(static_cast<uint32_t>(address & 0xFFFFFFFFUL));
    return sa;
}

}  // namespace

int Socket::connectBlocking(int p) {
    if (createDescriptor() != 0) {
        return -1;
    }
    struct sockaddr_in sa = socketAddress(address, p);
    if (::connect(fd, reinterpret_cast<struct sockaddr *>(&sa), sizeof(sa)) == 0) {
        // A new socket carries no other status flag that F_SETFL changes.
        nonBlocking = fcntl(fd, F_SETFL, O_NONBLOCK) == 0;
        lastWasRead = false;
        return 0;
    }
    svpTraceOut_t(" Connection Timeout (error=%d)", errno);
    close();
    return -1;
}

int Socket::connectNonBlocking(int p) {
    if (createDescriptor() != 0) {
        return -1;
    }
    nonBlocking = fcntl(fd, F_SETFL, O_NONBLOCK) == 0;
    lastWasRead = false;
    struct sockaddr_in sa = socketAddress(address, p);
    if (::connect(fd, reinterpret_cast<struct sockaddr *>(&sa), sizeof(sa)) == 0) {
        return 0;
    }
    int r = pollFor(fd, POLLIN | POLLOUT | POLLPRI, static_cast<long>(openTimeout), 0);
    if (r > 0) {
        struct pollfd pf;
        pf.fd = fd;
        pf.events = POLLIN | POLLOUT;
        pf.revents = 0;
        ::poll(&pf, 1, 0);
        int soError = -1;
        socklen_t len = sizeof(soError);
        if ((pf.revents & (POLLIN | POLLOUT)) != 0 &&
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) == 0 && soError == 0) {
            return 0;
        }
        close();
        return -1;
    }
    svpTraceOut_t(" Connection Timeout[%d.%dsec]", static_cast<int>(openTimeout), 0);
    close();
    apiErrorPut(QV_ERR_CONNECT, "Connection Timeout");
    return -1;
}

int Socket::open() {
    bool nonBlocking = openMode == 1;
    if (address == IPV4_NO_ADDRESS) {
        svpTraceOut_t(" Connection Failed (address error)");
        return -1;
    }
    int r = nonBlocking ? connectNonBlocking(port) : connectBlocking(port);
    if (r == 0) {
        connectedPort = port;
        return 0;
    }
    if (fallbackPort != port) {
        svpTraceOut_t(" Change Port Number %d -> %d...", port, fallbackPort);
        r = nonBlocking ? connectNonBlocking(fallbackPort) : connectBlocking(fallbackPort);
        if (r == 0) {
            connectedPort = fallbackPort;
        }
    }
    return r;
}

unsigned long Socket::nameToAddress(const char *text, int *err) {
    return ::nameToAddress(text, err);
}

unsigned long Socket::dotNotationToAddress(const char *text, int *err) {
    return ::dotNotationToAddress(text, err);
}

int Socket::addressToDotNotation(unsigned long addr, char *buf) {
    return ::addressToDotNotation(addr, buf);
}

bool Socket::socket_isdigit(char c) {
    return ::socket_isdigit(c);
}
