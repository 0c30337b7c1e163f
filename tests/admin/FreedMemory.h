// An allocation seam of the admin tests: while a FreedMemoryWatch lives, every
// block the calling thread frees through operator delete is searched for a
// byte pattern, and the blocks that still held it are counted. The simulated
// array's own threads are not watched.
//
// This program replaces the global operator new and delete once, in
// FreedMemory.cpp; other admin tests use this header rather than a
// replacement of their own.
#ifndef BRELMOX_TESTS_ADMIN_FREEDMEMORY_H
#define BRELMOX_TESTS_ADMIN_FREEDMEMORY_H

#include <cstddef>
#include <vector>

namespace admintest {

class FreedMemoryWatch {
  public:
    explicit FreedMemoryWatch(std::vector<unsigned char> pattern);
    ~FreedMemoryWatch();
    FreedMemoryWatch(const FreedMemoryWatch &) = delete;
    FreedMemoryWatch &operator=(const FreedMemoryWatch &) = delete;

    // Freed blocks that held the pattern so far.
    std::size_t hits() const;
};

}  // namespace admintest

#endif
