// Exhausted memory for the configuration-file tests: while a
// FailNthAllocation object lives, the non-throwing operator new counts the
// calling thread's allocations and fails the n-th (n 0: counts only), so a
// file function meets MemoryAllocationError at a chosen point of its steps.
// The simulated array's threads are not counted.
//
// This program replaces the non-throwing operator new once, in NoMemory.cpp.
#ifndef BRELMOX_TESTS_CONFIGFILES_NOMEMORY_H
#define BRELMOX_TESTS_CONFIGFILES_NOMEMORY_H

namespace configfilestest {

class FailNthAllocation {
  public:
    explicit FailNthAllocation(long n);
    ~FailNthAllocation();
    FailNthAllocation(const FailNthAllocation &) = delete;
    FailNthAllocation &operator=(const FailNthAllocation &) = delete;

    // Allocations counted so far.
    long count() const;
};

}  // namespace configfilestest

#endif
