// Helpers of the fault-injection tests: descriptor counts and directory
// listings (tests/support/OpenFiles.h), and the loop that fails call 1, 2,
// 3, ... of the selected functions until an operation runs through without
// meeting its fault.
#ifndef BRELMOX_TESTS_FAULTS_FAULTLOOP_H
#define BRELMOX_TESTS_FAULTS_FAULTLOOP_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>

#include "tests/faults/FaultShim.h"
#include "tests/support/OpenFiles.h"

namespace faulttest {

using testsupport::descriptorDifference;
using testsupport::fdCount;
using testsupport::fdTargets;
using testsupport::listing;
using testsupport::tcpSockets;

// Runs one attempt per call number n = 1, 2, ...: prepare (no fault armed),
// then op with call n of the functions failing, then check (disarmed) with the
// op's result, whether the fault fired and where. Stops after the first
// attempt whose fault did not fire (the op made fewer calls than n) and
// returns the number of attempts in which a fault fired. A check that fails
// stops the loop too. settle (when given) runs after op, before the descriptors
// are counted: e.g. it waits until an in-process peer has closed its side.
inline int faultLoop(const char *functions, const std::function<void()> &prepare,
                     const std::function<int()> &op,
                     const std::function<void(int rc, bool fired, const std::string &where)> &check,
                     const std::function<void()> &settle = nullptr, int maxAttempts = 2000) {
    int faults = 0;
    for (long n = 1; n <= maxAttempts; ++n) {
        prepare();
        if (settle) {
            settle();  // the peer's side of the previous attempt is closed first
        }
        int fds = fdCount();
        std::set<std::string> before = fdTargets();
        brelmox_fault_arm(functions, n);
        int rc = op();
        bool fired = brelmox_fault_fired() != 0;
        std::string where = brelmox_fault_where();
        brelmox_fault_disarm();
        if (settle) {
            // An in-process peer may still be accepting or closing its side of a
            // connection: a leak never settles, a peer's descriptor does.
            settle();
            for (int i = 0; i < 500 && fdCount() != fds; ++i) {
                usleep(10 * 1000);
                settle();
            }
        }
        SCOPED_TRACE("call " + std::to_string(n) + " of " + functions + " failed: " +
                     (fired ? where : std::string("none")) + ", result " + std::to_string(rc));
        EXPECT_EQ(fdCount(), fds) << "descriptor leak:"
                                  << descriptorDifference(fdTargets(), before);
        check(rc, fired, where);
        if (::testing::Test::HasFailure() || !fired) {
            return faults;
        }
        ++faults;
    }
    ADD_FAILURE() << "the operation never ran out of calls to fail";
    return faults;
}

}  // namespace faulttest

#endif
