// The process-wide clock of the library: the monotonic time that deadlines are
// measured on, the wall time that stamps records with the local time, and the
// sleeps of the waits (csleep, csleep_ms). By default all three are the system
// clocks; a test installs a source of its own to run long waits in virtual
// time. Connection time-outs, retry pauses and log stamps do not use it.
#ifndef BRELMOX_CORE_FOUNDATION_CLOCK_H
#define BRELMOX_CORE_FOUNDATION_CLOCK_H

#include <chrono>
#include <ctime>

class ClockSource {
  public:
    virtual ~ClockSource() = default;
    virtual std::chrono::steady_clock::time_point monotonicNow() = 0;
    virtual std::time_t wallNow() = 0;
    // Returns once the time has passed.
    virtual void sleepFor(std::chrono::milliseconds duration) = 0;
};

// Monotonic time for deadlines.
std::chrono::steady_clock::time_point clockMonotonicNow();
// Wall time (seconds since the epoch) for the local-time stamps of records.
std::time_t clockWallNow();
// Sleeps the whole duration (nothing for zero or less).
void clockSleep(std::chrono::milliseconds duration);

// Installs the source every clock read and sleep goes through; nullptr gives the
// system clocks back. The source stays owned by the caller and must outlive its
// installation. Meant for tests: install before the calls, remove after them.
void setClockSource(ClockSource *source);

#endif
