// Exhausted memory for the tests of API calls that must meet
// MemoryAllocationError anywhere in their steps. The test program replaces
// the non-throwing operator new, the one the library allocates with:
//
// - while a FailNthAllocation object lives, it counts the calling thread's
//   allocations and fails the n-th (n 0: counts only), so a call meets the
//   error at a chosen point; the simulated array's threads are not counted;
// - while a FailLargeAllocations object lives, every allocation larger than
//   64 KiB fails (the registry image of a unit lookup is one), so a call
//   meets the error inside its frame.
//
// The replacement must exist once per program: a program that uses this
// header has one source of its own, NoMemory.cpp, that includes
// tests/support/NoMemoryReplace.inc and nothing else.
#ifndef BRELMOX_TESTS_SUPPORT_NOMEMORY_H
#define BRELMOX_TESTS_SUPPORT_NOMEMORY_H

namespace testsupport {

class FailNthAllocation {
  public:
    explicit FailNthAllocation(long n);
    ~FailNthAllocation();
    FailNthAllocation(const FailNthAllocation &) = delete;
    FailNthAllocation &operator=(const FailNthAllocation &) = delete;

    // Allocations counted so far.
    long count() const;
};

class FailLargeAllocations {
  public:
    FailLargeAllocations();
    ~FailLargeAllocations();
    FailLargeAllocations(const FailLargeAllocations &) = delete;
    FailLargeAllocations &operator=(const FailLargeAllocations &) = delete;
};

}  // namespace testsupport

#endif
