// Loopback addresses for simulated arrays and test peers, unique per process
// and per call, so that test programs run in parallel (ctest starts one process
// per test case, many at once, and other build trees may run theirs at the
// same time) and tests run one after another in one process never meet.
//
// An address is 127.B.C.D with B in 128..254, C and D picked as follows: the
// process id chooses a slot (pid mod 16,256) that fixes B and a pair of C
// values; a per-process counter walks D over 1..254 on those two C values (508
// addresses a slot), starting over when used up (the arrays of earlier tests
// are gone by then). Every candidate is probed by binding it on the port; one
// that is taken (another process on the same slot, anything else listening
// there) is skipped. 127.0.x.x, and the .0 and .255 hosts, are never given.
//
// No GoogleTest here: the benchmarks compile this file too.
#ifndef BRELMOX_TESTS_SUPPORT_LOOPBACK_H
#define BRELMOX_TESTS_SUPPORT_LOOPBACK_H

#include <cstdint>
#include <string>

namespace testsupport {

// The port arrays listen on and the library connects to (its fallback port).
constexpr std::uint16_t kArrayPort = 2000;

// A fresh loopback address of this process on which nothing listens on `port`
// now (port 0: not probed). Empty when every address of the process's slot is
// taken.
std::string loopbackAddress(std::uint16_t port = kArrayPort);

// An address where nothing listens, for tests of refused connections: a fresh
// address of this process that the caller never listens on.
inline std::string unusedLoopbackAddress(std::uint16_t port = kArrayPort) {
    return loopbackAddress(port);
}

// True when `address` (dotted IPv4) can be bound on `port` now.
bool loopbackFree(const std::string &address, std::uint16_t port = kArrayPort);

}  // namespace testsupport

#endif
