// The simulator's byte channel: poll-based reads and writes that end when the array stops.
#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "sim/SimInternal.h"

namespace arraysim {

namespace {

// Returns the milliseconds left until the deadline, 0 once it has passed, capped at 2^30 so the
// value fits the int that poll takes.
int remainingMs(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 1 << 30));
}

}  // namespace

// Polls fd_ and, when stopFd_ >= 0, the stop descriptor. A stop is checked before fd_ readiness,
// so it wins when both are signalled. POLLHUP and POLLERR count as ready, so the read or write
// that follows sees the end or the error itself.
Channel::Result Channel::waitFor(short events, int timeoutMs) {
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        struct pollfd p[2];
        p[0].fd = fd_;
        p[0].events = events;
        p[0].revents = 0;
        p[1].fd = stopFd_;
        p[1].events = POLLIN;
        p[1].revents = 0;
        int wait = remainingMs(deadline);
        int rc = ::poll(p, stopFd_ >= 0 ? 2 : 1, wait);
        if (rc < 0) {
            // A signal interrupts poll without ending the wait; the loop retries with the time
            // that is left.
            if (errno == EINTR) {
                continue;
            }
            return kError;
        }
        if (stopFd_ >= 0 && (p[1].revents & POLLIN)) {
            return kStopped;
        }
        // Truncation to whole milliseconds can make poll time out before the deadline. The loop
        // then polls again until remainingMs reaches 0, and that final 0 ms poll is the last check
        // before kTimeout.
        if (rc == 0) {
            if (wait == 0) {
                return kTimeout;
            }
            continue;
        }
        if (p[0].revents & (events | POLLHUP | POLLERR)) {
            return kOk;
        }
        // An invalid descriptor is an error; other revents bits simply loop again.
        if (p[0].revents & POLLNVAL) {
            return kError;
        }
    }
}

// One deadline covers the whole transfer, not each read. n = 0 returns kOk without waiting. On
// failure, the bytes already read stay in buf, but their count is not reported.
Channel::Result Channel::readExact(std::uint8_t *buf, std::size_t n, int timeoutMs) {
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t got = 0;
    while (got < n) {
        Result r = waitFor(POLLIN, remainingMs(deadline));
        if (r != kOk) {
            return r;
        }
        ssize_t k = ::read(fd_, buf + got, n - got);
        if (k > 0) {
            got += static_cast<std::size_t>(k);
            continue;
        }
        if (k == 0) {
            return kClosed;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            continue;
        }
        // A reset or I/O error counts as the peer going away, like end of file.
        return errno == ECONNRESET || errno == EIO ? kClosed : kError;
    }
    return kOk;
}

// Does one read of at most min(max, 4096) bytes, appended to out. kOk can also mean nothing was
// added (EAGAIN/EINTR), so callers must check the size. Any other read error is reported as
// kClosed.
Channel::Result Channel::readSome(Bytes *out, std::size_t max, int timeoutMs) {
    Result r = waitFor(POLLIN, timeoutMs);
    if (r != kOk) {
        return r;
    }
    std::uint8_t buf[4096];
    ssize_t k = ::read(fd_, buf, std::min(max, sizeof buf));
    if (k > 0) {
        out->insert(out->end(), buf, buf + k);
        return kOk;
    }
    if (k == 0) {
        return kClosed;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
        return kOk;
    }
    return kClosed;
}

// The whole write shares one deadline of kHostWaitMs. On a socket, MSG_NOSIGNAL turns a closed
// peer into an error return instead of SIGPIPE; other descriptors use plain write. A write that
// returns 0 also fails.
bool Channel::writeAll(const std::uint8_t *data, std::size_t n) {
    std::size_t done = 0;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kHostWaitMs);
    while (done < n) {
        if (waitFor(POLLOUT, remainingMs(deadline)) != kOk) {
            return false;
        }
        ssize_t k = socket_ ? ::send(fd_, data + done, n - done, MSG_NOSIGNAL)
                            : ::write(fd_, data + done, n - done);
        if (k > 0) {
            done += static_cast<std::size_t>(k);
            continue;
        }
        if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            continue;
        }
        return false;
    }
    return true;
}

// Returns false only when the stop descriptor fires during the sleep. Without a stop descriptor it
// is a plain usleep that always returns true.
bool Channel::sleepMs(std::uint32_t ms) {
    if (stopFd_ < 0) {
        ::usleep(ms * 1000u);
        return true;
    }
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        struct pollfd p;
        p.fd = stopFd_;
        p.events = POLLIN;
        p.revents = 0;
        int wait = remainingMs(deadline);
        int rc = ::poll(&p, 1, wait);
        if (rc > 0) {
            return false;
        }
        if (rc == 0 && wait == 0) {
            return true;
        }
        // poll may return before the full wait, or fail with rc < 0, so the deadline is checked
        // again and the loop goes on until it is really reached.
        if (rc == 0 && remainingMs(deadline) == 0) {
            return true;
        }
    }
}

}  // namespace arraysim
