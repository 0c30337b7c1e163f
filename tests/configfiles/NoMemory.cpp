/*
 * Counts the calling thread's non-throwing allocations while a FailNthAllocation lives, and
 * returns null for the n-th; the counters are thread-local, so other threads' allocations are
 * neither counted nor failed.
 */
#include "tests/configfiles/NoMemory.h"

#include <cstddef>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local long t_count = 0;
thread_local long t_failAt = 0;

}  // namespace

void *operator new(std::size_t n, const std::nothrow_t &) noexcept {
    // The count is incremented before the comparison, so the first allocation is number 1, and
    // with n 0 no allocation fails.
    if (t_counting && ++t_count == t_failAt)
        return nullptr;
    try {
        return ::operator new(n);
    } catch (...) {
        return nullptr;
    }
}

namespace configfilestest {

FailNthAllocation::FailNthAllocation(long n) {
    t_count = 0;
    t_failAt = n;
    t_counting = true;
}

FailNthAllocation::~FailNthAllocation() {
    t_counting = false;
}

long FailNthAllocation::count() const {
    return t_count;
}

}  // namespace configfilestest
