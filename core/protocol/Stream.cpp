/*
 * Gives every stream kind its waiting, whole-buffer sending and receiving, built on the
 * subclasses' write0 and read0. write and read wait with poll through waitLoop, which takes its
 * bound from waitOf, and then make one raw call; a non-blocking descriptor may try the raw call
 * first and wait only when it would block. send loops write until every byte is out. receive(len)
 * loops read through receiveInto until len bytes arrive, the peer closes or the overall time-out
 * passes, and receive() reads into a buffer that doubles while reads fill it. After construction,
 * timedOut and peerClosed are only ever set to 1.
 */
#include "core/protocol/Stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <new>

#include "core/foundation/Bytes.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/ConnectType.h"
#include "core/protocol/SvpLog.h"

namespace {

// A Bytes that owns buf; buf is freed when the object cannot be made.
Bytes *adopt(unsigned char *buf, int n) {
    // On failure buf is freed before null_check, so it does not leak.
    Bytes *b = new (std::nothrow) Bytes(buf, n, true);
    if (b == nullptr) {
        delete[] buf;
        null_check(b);
    }
    return b;
}

}  // namespace

// Defaults: descriptor -1 (not open), a 60-second wait each way, an overall time-out of 10 seconds
// and open mode 0, which Socket treats as a blocking connect.
Stream::Stream()
    : fd(-1),
      timeOut(10),
      recvWaitSec(60),
      recvWaitUsec(0),
      sendWaitSec(60),
      sendWaitUsec(0),
      openMode(0),
      openTimeout(0),
      timedOut(0),
      peerClosed(0) {}

Stream::~Stream() {}

int Stream::pollFor(int d, short events, long seconds, long microseconds) {
    // Example: 2 s and 500000 µs give a 2500 ms poll. Microseconds under 1000 round down to 0 ms,
    // so a 1 µs wait polls without waiting.
    long long ms = static_cast<long long>(seconds) * 1000LL + microseconds / 1000;
    int timeout;
    if (seconds < 0 || microseconds < 0) {
        timeout = 0;
    } else if (ms > INT_MAX) {
        timeout = -1;  // beyond what poll counts: the wait has no end
    } else {
        timeout = static_cast<int>(ms);
    }
    struct pollfd p;
    p.fd = d;
    p.events = events;
    p.revents = 0;
    int r = ::poll(&p, 1, timeout);
    // poll reports a bad descriptor through POLLNVAL, not as an error, so it is turned into -1
    // with EBADF for callers that read errno.
    if (r > 0 && (p.revents & POLLNVAL) != 0) {
        errno = EBADF;
        return -1;
    }
    return r;
}

void Stream::waitOf(int direction, long *seconds, long *microseconds) const {
    if (timeOut == -1) {
        *seconds = kUnboundedWaitSec;
        *microseconds = 0;
    } else if (direction == 1) {
        *seconds = recvWaitSec;
        *microseconds = recvWaitUsec;
    } else {
        *seconds = sendWaitSec;
        *microseconds = sendWaitUsec;
    }
}

// Up to five polls, each with the full wait. An interrupted one (EINTR) sleeps a second and polls
// again, and a zero result is logged as ETIMEDOUT. Both a time-out and a poll error set timedOut.
int Stream::waitLoop(int direction) {
    long sec;
    long usec;
    waitOf(direction, &sec, &usec);
    short events = direction == 1 ? POLLIN : POLLOUT;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        int r = pollFor(fd, events, sec, usec);
        if (r > 0) {
            return 0;
        }
        int err = errno;
        if (r < 0 && err == EINTR) {
            svplogPrintf("error: select errno=%X retrycount=%d (%s)\n", err, attempt,
                         ErrnoText(err).c_str());
            sleep(1);
            continue;
        }
        if (r == 0) {
            err = ETIMEDOUT;
        }
        svplogPrintf("error: select errno=%X(%s)\n", err, ErrnoText(err).c_str());
        timedOut = 1;
        return -1;
    }
    return -1;
}

namespace {

bool wouldBlock(int r) {
    // EINTR counts as would-block too, so an interrupted raw call leads to a wait and one more
    // try.
    return r == -1 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

}  // namespace

int Stream::write(const char *buf, int n) {
    lastWasRead = false;
    int r = -1;
    if (nonBlocking) {
        r = write0(buf, n);  // a frame normally fits the socket buffer at once
    }
    // A blocking stream always waits first. A non-blocking one waits only when its first try would
    // have blocked, then tries once more. A failed wait returns -1 with nothing written.
    if (!nonBlocking || wouldBlock(r)) {
        int w = waitLoop(2);
        if (w != 0) {
            return w;
        }
        r = write0(buf, n);
    }
    if (r == -1) {
        int err = errno;
        svplogPrintf("error: write: errno = %X(%s)\n", err, ErrnoText(err).c_str());
    }
    return r;
}

int Stream::read(char *buf, int n) {
    int r = -1;
    // lastWasRead is set before reading, so the next read skips the wait whatever this read
    // returns, while a write in between clears it again.
    const bool tryFirst = nonBlocking && lastWasRead;
    lastWasRead = true;
    if (tryFirst) {
        r = read0(buf, n);
    }
    if (!tryFirst || wouldBlock(r)) {
        int w = waitLoop(1);
        if (w != 0) {
            return w;
        }
        r = read0(buf, n);
    }
    if (r == -1) {
        int err = errno;
        svplogPrintf("error: read: errno = %X(%s)\n", err, ErrnoText(err).c_str());
    }
    return r;
}

int Stream::send(const char *buf, int n) {
    // A closed stream or bad arguments give 1 without writing; n of 0 sends nothing and gives 0.
    if (fd < 0 || n < 0 || (buf == nullptr && n > 0)) {
        return 1;
    }
    int sent = 0;
    // Partial writes advance sent. Any negative result ends the send with 1, and the bytes already
    // written stay sent.
    while (sent < n) {
        int r = write(buf + sent, n - sent);
        if (r < 0) {
            return 1;
        }
        sent += r;
    }
    return 0;
}

int Stream::send(const Bytes *data) {
    if (data == nullptr) {
        return 1;
    }
    return send(reinterpret_cast<const char *>(data->getBytes()), data->getLength());
}

int Stream::send(const char *text) {
    if (text == nullptr) {
        return 1;
    }
    return send(text, static_cast<int>(strlen(text)));
}

// Reads until len bytes are in, the peer closes (closed), a read fails, or the overall time-out
// passes (late); the result is 0 only when all len bytes arrived. A time-out of 0 becomes a
// one-second deadline, and -1 means no deadline. The deadline is checked only after a read returns
// data, so a single slow read is bounded by the read wait instead.
int receiveInto(Stream *s, unsigned char *buf, int len, int *closed, int *late) {
    *closed = 0;
    *late = 0;
    const int timeOut = s->getTimeOut();
    long t = timeOut == 0 ? 1 : timeOut;
    int total = 0;
    time_t start = time(nullptr);
    while (total < len) {
        int n = s->read(reinterpret_cast<char *>(buf) + total, len - total);
        if (n < 0) {
            break;
        }
        if (n == 0) {
            // The peer closed its side: nothing more can come, so the receive
            // ends now instead of waiting for its deadline.
            svplogPrintf(" closed: read: %d/%d byte received\n", total, len);
            *closed = 1;
            break;
        }
        total += n;
        if (timeOut != -1 && time(nullptr) > start + t) {
            svplogPrintf(" timeout: read: %d/%d byte received\n", total, len);
            total = 0;
            *late = 1;
            break;
        }
    }
    return total == len ? 0 : -1;
}

Bytes *Stream::receive(int len) {
    if (fd < 0 || len < 0) {
        return nullptr;
    }
    // len 0 allocates one byte, reads nothing and returns an empty Bytes.
    unsigned char *buf = new (std::nothrow) unsigned char[len > 0 ? len : 1];
    if (buf == nullptr) {
        svplogPrintf(" receive(len): Allocation of a memory failed.(%dbyte)", len);
        null_check(buf);
    }
    int closed = 0;
    int late = 0;
    const int r = receiveInto(this, buf, len, &closed, &late);
    if (closed != 0) {
        peerClosed = 1;
    }
    if (late != 0) {
        timedOut = 1;
    }
    if (r == 0) {
        return adopt(buf, len);
    }
    wipeSecret(buf, static_cast<std::size_t>(len));  // a part of a frame may have come
    delete[] buf;
    return nullptr;
}

Bytes *Stream::receive() {
    // Sets the overall time-out to 60 seconds for the whole stream, so later receive(len) calls
    // use it too.
    timeOut = 60;
    if (fd < 0) {
        return nullptr;
    }
    // Starts with 300 bytes. Each read that fills the buffer doubles it and reads into the new
    // half (300, 600, 1200 ...) until a read comes short, returns 0 (peerClosed set), or fails, or
    // 60 seconds pass. A failed first read and a time-out both yield an empty Bytes, not null.
    int size = 300;
    unsigned char *buf = new (std::nothrow) unsigned char[size];
    if (buf == nullptr) {
        svplogPrintf(" receive: Allocation of a memory failed.(%dbyte)", size);
        null_check(buf);
    }
    int got = read(reinterpret_cast<char *>(buf), size);
    if (got < 0) {
        got = 0;
    } else {
        time_t start = time(nullptr);
        while (got == size) {
            // Doubling stops before size would overflow int, and the bytes read so far are
            // returned.
            if (size > INT_MAX / 2) {
                break;
            }
            int bigger = size * 2;
            unsigned char *nb = new (std::nothrow) unsigned char[bigger];
            if (nb == nullptr) {
                svplogPrintf(
                    " receive(copy): Allocation of a memory failed.(%dbyte) %d byte received",
                    bigger, got);
                wipeSecret(buf, static_cast<std::size_t>(got));
                delete[] buf;
                null_check(nb);
            }
            memcpy(nb, buf, got);
            // Each discarded buffer is wiped before it is deleted, so only the returned Bytes
            // holds the received data.
            wipeSecret(buf, static_cast<std::size_t>(got));
            delete[] buf;
            buf = nb;
            size = bigger;
            int n = read(reinterpret_cast<char *>(buf) + got, size - got);
            if (n <= 0) {
                if (n == 0) {
                    peerClosed = 1;
                }
                break;
            }
            got += n;
            if (time(nullptr) > start + 60) {
                svplogPrintf(" timeout: read: %d byte received\n", got);
                got = 0;
                break;
            }
        }
    }
    return adopt(buf, got);
}
