/*
 * Sends each clock read and sleep to the installed ClockSource, or to steady_clock, time() and
 * nanosleep when none is set; the source pointer is atomic and loaded once per call.
 */
#include "core/foundation/Clock.h"

#include <errno.h>

#include <atomic>

namespace {

std::atomic<ClockSource *> g_source{nullptr};

void systemSleep(std::chrono::milliseconds duration) {
    const long long ms = duration.count();
    struct timespec want = {static_cast<time_t>(ms / 1000),
                            static_cast<long>(ms % 1000) * 1000000L};
    struct timespec rest;
    // A signal ends nanosleep early with EINTR, and sleeping again on rest finishes the remainder;
    // 1500 ms starts as {1, 500000000}.
    while (nanosleep(&want, &rest) != 0 && errno == EINTR)
        want = rest;
}

}  // namespace

std::chrono::steady_clock::time_point clockMonotonicNow() {
    ClockSource *s = g_source.load();
    return s != nullptr ? s->monotonicNow() : std::chrono::steady_clock::now();
}

std::time_t clockWallNow() {
    ClockSource *s = g_source.load();
    return s != nullptr ? s->wallNow() : std::time(nullptr);
}

void clockSleep(std::chrono::milliseconds duration) {
    if (duration.count() <= 0)
        return;
    ClockSource *s = g_source.load();
    if (s != nullptr)
        s->sleepFor(duration);
    else
        systemSleep(duration);
}

void setClockSource(ClockSource *source) {
    g_source.store(source);
}
