#include "tests/support/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace testsupport {

namespace {

constexpr unsigned kHosts = 254;           // D: 1..254
constexpr unsigned kPerSlot = 2 * kHosts;  // two C values a slot
constexpr unsigned kPairs = 128;           // C pairs: 0-1, 2-3, ..., 254-255
constexpr unsigned kSlots = 127 * kPairs;  // B: 128..254

std::atomic<unsigned> g_next{0};

std::string candidate(unsigned pid, unsigned n) {
    const unsigned slot = pid % kSlots;
    const unsigned k = n % kPerSlot;
    const unsigned b = 128 + slot / kPairs;
    const unsigned c = (slot % kPairs) * 2 + k / kHosts;
    const unsigned d = 1 + k % kHosts;
    return "127." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string(d);
}

}  // namespace

bool loopbackFree(const std::string &address, std::uint16_t port) {
    struct sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1) {
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // As the simulator binds: connections of an earlier listener still in
    // TIME_WAIT do not make the address taken.
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const bool ok = ::bind(fd, reinterpret_cast<struct sockaddr *>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

std::string loopbackAddress(std::uint16_t port) {
    // The pid is read on every call: a forked child gets a slot of its own.
    const unsigned pid = static_cast<unsigned>(::getpid());
    for (unsigned tries = 0; tries < kPerSlot; ++tries) {
        const std::string address = candidate(pid, g_next.fetch_add(1));
        if (port == 0 || loopbackFree(address, port)) {
            return address;
        }
    }
    return std::string();
}

}  // namespace testsupport
