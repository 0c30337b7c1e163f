/*
 * Serves virtual time to the library while the clock lives. Monotonic time is the construction
 * instant plus elapsedMs_, and wall time is wallAtZero_ plus whole elapsed seconds. A sleep only
 * advances these counters and then calls the onAdvance listeners.
 */
#include "tests/support/VirtualClock.h"

namespace testsupport {

VirtualClock::VirtualClock()
    : base_(std::chrono::steady_clock::now()),
      wallAtZero_(static_cast<long long>(std::time(nullptr))) {
    setClockSource(this);
}

VirtualClock::~VirtualClock() {
    setClockSource(nullptr);
}

std::chrono::steady_clock::time_point VirtualClock::monotonicNow() {
    return base_ + std::chrono::milliseconds(elapsedMs_.load());
}

std::time_t VirtualClock::wallNow() {
    // Integer division: 2500 ms elapsed adds 2 s to the wall time.
    return static_cast<std::time_t>(wallAtZero_.load() + elapsedMs_.load() / 1000);
}

void VirtualClock::sleepFor(std::chrono::milliseconds duration) {
    advance(duration);
}

void VirtualClock::advance(std::chrono::milliseconds duration) {
    // A zero or negative duration leaves time where it is but still notifies the listeners.
    if (duration.count() > 0)
        elapsedMs_ += duration.count();
    // The listeners are copied under mu_ and called outside it, so a listener may call onAdvance
    // without deadlocking.
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard<std::mutex> lock(mu_);
        listeners = listeners_;
    }
    for (const auto &l : listeners)
        l();
}

std::chrono::milliseconds VirtualClock::elapsed() const {
    return std::chrono::milliseconds(elapsedMs_.load());
}

void VirtualClock::setLocalTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    setWallTime(std::mktime(&t));
}

void VirtualClock::setWallTime(std::time_t t) {
    // Subtracting the elapsed seconds makes wallNow return t at once and count on from there.
    wallAtZero_ = static_cast<long long>(t) - elapsedMs_.load() / 1000;
}

void VirtualClock::onAdvance(std::function<void()> listener) {
    std::lock_guard<std::mutex> lock(mu_);
    listeners_.push_back(std::move(listener));
}

}  // namespace testsupport
