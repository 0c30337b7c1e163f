// A plain-socket host for the simulator's own tests: sends hex frames and reads exact byte
// counts, so the expected bytes in the tests are written out by hand.
#ifndef BRELMOX_TESTS_SIM_SIMCLIENT_H
#define BRELMOX_TESTS_SIM_SIMCLIENT_H

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "sim/ArraySim.h"

namespace simtest {

using arraysim::Bytes;
using arraysim::hex;
using arraysim::toHex;

// Reads exactly n bytes from fd within timeoutMs; the bytes read so far on failure.
inline Bytes readExact(int fd, std::size_t n, int timeoutMs = 2000, bool *closed = nullptr) {
    Bytes out;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (closed) {
        *closed = false;
    }
    while (out.size() < n) {
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        deadline - std::chrono::steady_clock::now())
                                        .count());
        if (left <= 0) {
            break;
        }
        struct pollfd p = {fd, POLLIN, 0};
        if (::poll(&p, 1, left) <= 0) {
            continue;
        }
        std::uint8_t buf[65536];
        std::size_t want = std::min(sizeof buf, n - out.size());
        ssize_t k = ::read(fd, buf, want);
        if (k > 0) {
            out.insert(out.end(), buf, buf + k);
        } else if (k == 0 || (errno != EAGAIN && errno != EINTR)) {
            if (closed) {
                *closed = true;
            }
            break;
        }
    }
    return out;
}

class Client {
  public:
    Client() = default;
    ~Client() { close(); }
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    // Returns 0 or the errno of the failed connect.
    int connect(const std::string &host, std::uint16_t port) {
        close();
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        struct sockaddr_in a;
        std::memset(&a, 0, sizeof a);
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, host.c_str(), &a.sin_addr);
        if (::connect(fd_, reinterpret_cast<struct sockaddr *>(&a), sizeof a) != 0) {
            int e = errno;
            close();
            return e;
        }
        return 0;
    }
    bool send(const Bytes &b) {
        return fd_ >= 0 &&
               ::send(fd_, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size());
    }
    bool sendHex(const std::string &h) { return send(hex(h)); }
    Bytes read(std::size_t n, int timeoutMs = 2000, bool *closed = nullptr) {
        return readExact(fd_, n, timeoutMs, closed);
    }
    std::string readHex(std::size_t n, int timeoutMs = 2000) { return toHex(read(n, timeoutMs)); }
    // True when the peer closes within the time (no byte arrives first).
    bool closedByPeer(int timeoutMs = 2000) {
        bool closed = false;
        Bytes b = readExact(fd_, 1, timeoutMs, &closed);
        return closed && b.empty();
    }
    void close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
};

}  // namespace simtest

#endif  // BRELMOX_TESTS_SIM_SIMCLIENT_H
