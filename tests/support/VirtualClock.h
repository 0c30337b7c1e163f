// A virtual process clock for tests of long waits: while it lives it is the
// library's clock (core/foundation/Clock.h). A sleep advances virtual time at
// once and returns; the monotonic time starts where the clock was made, the
// wall time where the test sets it (the current time until then). Each
// advance is passed on to the listeners (the simulated arrays of the fixture,
// which open and close listeners and end not-ready periods by it) before the
// sleep returns.
//
//   testsupport::VirtualClock clock;
//   clock.setLocalTime(2025, 1, 2, 3, 4, 5);
//   csleep(210);                        // returns at once
//   EXPECT_EQ(clock.elapsed(), std::chrono::seconds(210));
//
// SimArrayTest::useVirtualClock() makes one for a test and ties its arrays to it.
#ifndef BRELMOX_TESTS_SUPPORT_VIRTUALCLOCK_H
#define BRELMOX_TESTS_SUPPORT_VIRTUALCLOCK_H

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <mutex>
#include <vector>

#include "core/foundation/Clock.h"

namespace testsupport {

class VirtualClock : public ClockSource {
  public:
    VirtualClock();            // installs itself as the process clock
    ~VirtualClock() override;  // gives the system clocks back
    VirtualClock(const VirtualClock &) = delete;
    VirtualClock &operator=(const VirtualClock &) = delete;

    std::chrono::steady_clock::time_point monotonicNow() override;
    std::time_t wallNow() override;
    void sleepFor(std::chrono::milliseconds duration) override;

    // Moves virtual time on (as a sleep does).
    void advance(std::chrono::milliseconds duration);
    // Virtual time since the clock was made.
    std::chrono::milliseconds elapsed() const;
    // The wall time now: a local date and time (month 1-12), or seconds since the epoch.
    void setLocalTime(int year, int month, int day, int hour, int minute, int second);
    void setWallTime(std::time_t t);
    // Called (in the advancing thread) after each advance.
    void onAdvance(std::function<void()> listener);

  private:
    const std::chrono::steady_clock::time_point base_;
    std::atomic<long long> elapsedMs_{0};
    std::atomic<long long> wallAtZero_;  // wall seconds at elapsed 0
    std::mutex mu_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace testsupport

#endif
