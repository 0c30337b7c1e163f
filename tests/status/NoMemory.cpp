#include "tests/status/NoMemory.h"

#include <atomic>
#include <cstddef>
#include <new>

namespace {

// Allocations through the non-throwing operator new larger than this fail
// while it is not 0.
std::atomic<std::size_t> g_failAbove{0};

}  // namespace

void *operator new(std::size_t n, const std::nothrow_t &) noexcept {
    const std::size_t limit = g_failAbove.load();
    if (limit != 0 && n > limit)
        return nullptr;
    try {
        return ::operator new(n);
    } catch (...) {
        return nullptr;
    }
}

namespace statustest {

FailLargeAllocations::FailLargeAllocations() {
    g_failAbove = 64 * 1024;
}

FailLargeAllocations::~FailLargeAllocations() {
    g_failAbove = 0;
}

}  // namespace statustest
