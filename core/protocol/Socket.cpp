/*
 * Connects a TCP socket to an IPv4 address, trying the fallback port when the first connect fails,
 * and moves bytes over it. open picks a blocking or non-blocking connect from the stream's open
 * mode, and that choice decides the later path. A blocking socket sends and receives directly,
 * bounded by SO_RCVTIMEO and SO_SNDTIMEO, which applyWait keeps in step with the stream's waits. A
 * non-blocking socket, or one whose time-out cannot be set, goes through Stream's poll-based read
 * and write, which call write0 and read0.
 */
#include "core/protocol/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/SvpLog.h"

Socket::Socket(unsigned long addr, int p, int fallback)
    : address(addr & 0xFFFFFFFFUL), port(p), fallbackPort(fallback), connectedPort(-1) {
    host[0] = '\0';
}

Socket::~Socket() {}

Socket *Socket::createSocket(const char *hostText, int p, int fallback) {
    int err = -1;
    unsigned long addr = ::nameToAddress(hostText, &err);
    // A name that cannot be resolved still makes a socket, with IPV4_NO_ADDRESS, so the failure
    // shows only when open refuses that address.
    if (err != 0) {
        addr = IPV4_NO_ADDRESS;
    }
    Socket *s = new (std::nothrow) Socket(addr, p, fallback);
    null_check(s);
    if (hostText != nullptr) {
        // host is always terminated: longer text is cut at kHostSize - 1 characters.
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

// After a poll said ready (the fallback path), never block.
int Socket::write0(const char *buf, int n) {
    // MSG_DONTWAIT makes this one call return -1 with EAGAIN instead of waiting, which Stream's
    // write and read take as a cue to poll and try again.
    return static_cast<int>(::send(fd, buf, static_cast<size_t>(n), MSG_NOSIGNAL | MSG_DONTWAIT));
}

int Socket::read0(char *buf, int n) {
    return static_cast<int>(::recv(fd, buf, static_cast<size_t>(n), MSG_DONTWAIT));
}

// Normalises the wait first: negative parts become 0, and microseconds beyond a second carry into
// seconds, so 2 s and 1500000 µs become 3 s and 500000 µs. The cache skips setsockopt when the
// same wait is already in force. A failed setsockopt marks the cache invalid, so the next call
// tries again.
bool Socket::applyWait(int direction) {
    long sec = 0;
    long usec = 0;
    waitOf(direction, &sec, &usec);
    if (sec < 0 || usec < 0) {
        sec = 0;
        usec = 0;
    }
    sec += usec / 1000000;
    usec %= 1000000;
    if (sec == 0 && usec == 0) {
        usec = 1;  // no wait: the shortest one (a zero time-out would mean none)
    }
    long *applied = appliedWait_[direction == 1 ? 0 : 1];
    if (applied[0] == sec && applied[1] == usec) {
        return true;
    }
    struct timeval tv;
    tv.tv_sec = static_cast<time_t>(sec);
    tv.tv_usec = static_cast<suseconds_t>(usec);
    if (setsockopt(fd, SOL_SOCKET, direction == 1 ? SO_RCVTIMEO : SO_SNDTIMEO, &tv, sizeof tv) !=
        0) {
        applied[0] = -1;
        return false;
    }
    applied[0] = sec;
    applied[1] = usec;
    return true;
}

// Makes up to five tries. An interrupted call (EINTR) sleeps a second and tries again. A socket
// time-out (EAGAIN) sets timedOut and gives -1, and any other error gives -1 at once. Any count,
// including 0 from a closed peer, is returned as is.
int Socket::transfer(int direction, char *buf, int n) {
    for (int attempt = 1; attempt <= 5; ++attempt) {
        const ssize_t r = direction == 1
                              ? ::recv(fd, buf, static_cast<size_t>(n), 0)
                              : ::send(fd, buf, static_cast<size_t>(n), MSG_NOSIGNAL);
        if (r >= 0) {
            return static_cast<int>(r);
        }
        const int err = errno;
        if (err == EINTR) {
            svplogPrintf("error: select errno=%X retrycount=%d (%s)\n", err, attempt,
                         ErrnoText(err).c_str());
            sleep(1);
            continue;
        }
        if (err == EAGAIN || err == EWOULDBLOCK) {
            // The socket's time-out ran out: reported as the wait's time-out.
            svplogPrintf("error: select errno=%X(%s)\n", ETIMEDOUT, ErrnoText(ETIMEDOUT).c_str());
            timedOut = 1;
            return -1;
        }
        svplogPrintf("error: %s: errno = %X(%s)\n", direction == 1 ? "read" : "write", err,
                     ErrnoText(err).c_str());
        return -1;
    }
    return -1;
}

int Socket::write(const char *buf, int n) {
    // Direction 2 is the send side of applyWait; any case it cannot serve falls back to Stream's
    // poll-then-write path.
    if (fd < 0 || nonBlocking || !applyWait(2)) {
        return Stream::write(buf, n);
    }
    return transfer(2, const_cast<char *>(buf), n);
}

int Socket::read(char *buf, int n) {
    if (fd < 0 || nonBlocking || !applyWait(1)) {
        return Stream::read(buf, n);
    }
    return transfer(1, buf, n);
}

int Socket::close() {
    if (fd < 0) {
        return -1;
    }
    ::close(fd);
    fd = -1;
    return 0;
}

// The cache is cleared along with each new descriptor, so the first applyWait on it always calls
// setsockopt.
int Socket::createDescriptor() {
    for (auto &applied : appliedWait_) {
        applied[0] = -1;  // a new socket has no time-outs set
        applied[1] = -1;
    }
    // SOCK_CLOEXEC keeps the descriptor from being inherited by any program this process executes.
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
    // This connect waits as long as the system allows. A failure closes the descriptor, so open
    // can try the fallback port with a fresh one.
    if (::connect(fd, reinterpret_cast<struct sockaddr *>(&sa), sizeof(sa)) == 0) {
        // The socket stays blocking: its reads and writes wait through its own
        // time-outs (read, write).
        nonBlocking = false;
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
    // nonBlocking records whether O_NONBLOCK was set. Being set before connect, it makes connect
    // usually return at once with the connection still in progress, and pollFor then bounds the
    // wait by openTimeout seconds.
    nonBlocking = fcntl(fd, F_SETFL, O_NONBLOCK) == 0;
    lastWasRead = false;
    struct sockaddr_in sa = socketAddress(address, p);
    if (::connect(fd, reinterpret_cast<struct sockaddr *>(&sa), sizeof(sa)) == 0) {
        return 0;
    }
    // Readiness alone is not enough: a second zero-time poll checks readiness again, and SO_ERROR
    // must be 0, since a refused connection also wakes the poll.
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
    // Only this path (time-out or poll error) records QV_ERR_CONNECT with apiErrorPut; a refused
    // connection above closes without it.
    svpTraceOut_t(" Connection Timeout[%d.%dsec]", static_cast<int>(openTimeout), 0);
    close();
    apiErrorPut(QV_ERR_CONNECT, "Connection Timeout");
    return -1;
}

int Socket::open() {
    // openMode 1 selects the non-blocking connect; any other value selects the blocking one.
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
    // With a fallback equal to the port there is no second try. connectedPort is set only to the
    // port that actually connected.
    if (fallbackPort != port) {
        svpTraceOut_t(" Change Port Number %d -> %d...", port, fallbackPort);
        r = nonBlocking ? connectNonBlocking(fallbackPort) : connectBlocking(fallbackPort);
        if (r == 0) {
            connectedPort = fallbackPort;
        }
    }
    return r;
}

// These forward to the free functions of the same names.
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
