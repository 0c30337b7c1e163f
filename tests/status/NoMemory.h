// Exhausted memory for the status tests: while a FailLargeAllocations object
// lives, every allocation through the non-throwing operator new larger than
// 64 KiB fails (the registry image of a unit lookup is one), so an API call
// meets MemoryAllocationError inside its frame.
//
// This program replaces the non-throwing operator new once, in NoMemory.cpp;
// other status tests use this header rather than a replacement of their own.
#ifndef BRELMOX_TESTS_STATUS_NOMEMORY_H
#define BRELMOX_TESTS_STATUS_NOMEMORY_H

namespace statustest {

class FailLargeAllocations {
  public:
    FailLargeAllocations();
    ~FailLargeAllocations();
    FailLargeAllocations(const FailLargeAllocations &) = delete;
    FailLargeAllocations &operator=(const FailLargeAllocations &) = delete;
};

}  // namespace statustest

#endif
