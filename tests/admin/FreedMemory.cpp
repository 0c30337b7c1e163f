// The replaced operator new and delete of the admin test program (see
// FreedMemory.h): plain malloc and free, with a search of each block the
// watching thread frees.
#include "tests/admin/FreedMemory.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

// t_pattern is null whenever the thread has no watch; release() searches only while it points at a
// non-empty pattern.
thread_local const std::vector<unsigned char> *t_pattern = nullptr;
thread_local std::size_t t_hits = 0;

void *allocate(std::size_t n) {
    // A zero-byte request is raised to one byte, so malloc returns a real block, as operator
    // new(0) must.
    return std::malloc(n > 0 ? n : 1);
}

void *allocateOrThrow(std::size_t n) {
    void *p = allocate(n);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

// An unsized delete passes n as 0, and the search then covers malloc_usable_size bytes. That can
// include slack past the object. Each block adds at most one hit, however often the pattern occurs
// in it.
void release(void *p, std::size_t n) {
    if (p == nullptr) {
        return;
    }
    const std::vector<unsigned char> *pattern = t_pattern;
    if (pattern != nullptr && !pattern->empty()) {
        // Clearing the pointer during the search means a delete reached from inside it would free
        // without searching.
        t_pattern = nullptr;  // nothing below allocates, but never recurse
        const std::size_t size = n != 0 ? n : malloc_usable_size(p);
        if (size >= pattern->size() &&
            memmem(p, size, pattern->data(), pattern->size()) != nullptr) {
            ++t_hits;
        }
        t_pattern = pattern;
    }
    std::free(p);
}

}  // namespace

// Every form routes through allocate and release. Only the sized deletes pass a size; every other
// delete searches the usable size.
void *operator new(std::size_t n) { return allocateOrThrow(n); }
void *operator new[](std::size_t n) { return allocateOrThrow(n); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept { return allocate(n); }
void *operator new[](std::size_t n, const std::nothrow_t &) noexcept { return allocate(n); }
void operator delete(void *p) noexcept { release(p, 0); }
void operator delete[](void *p) noexcept { release(p, 0); }
void operator delete(void *p, std::size_t n) noexcept { release(p, n); }
void operator delete[](void *p, std::size_t n) noexcept { release(p, n); }
void operator delete(void *p, const std::nothrow_t &) noexcept { release(p, 0); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { release(p, 0); }

namespace admintest {

namespace {
// t_watched owns the pattern for the thread that made the watch. Only deletes on that thread
// consult it.
thread_local std::vector<unsigned char> t_watched;
}

FreedMemoryWatch::FreedMemoryWatch(std::vector<unsigned char> pattern) {
    t_watched = std::move(pattern);
    t_hits = 0;
    // The pointer is set last, so the frees made while moving the pattern in and resetting are not
    // searched.
    t_pattern = &t_watched;
}

FreedMemoryWatch::~FreedMemoryWatch() {
    // Only the pointer is cleared, so t_hits stays readable until the next watch on this thread
    // resets it.
    t_pattern = nullptr;
}

std::size_t FreedMemoryWatch::hits() const {
    return t_hits;
}

}  // namespace admintest
