// Records the configuration files read and write, allocated zeroed (plain
// C records: no constructor sets them).
#ifndef BRELMOX_FEATURES_CONFIGFILES_ZEROEDRECORD_H
#define BRELMOX_FEATURES_CONFIGFILES_ZEROEDRECORD_H

#include <cstring>
#include <memory>
#include <new>

#include "core/foundation/ThreadLock.h"

// A new zeroed record; MemoryAllocationError when memory runs out.
template <typename T>
std::unique_ptr<T> zeroRecord() {
    T *p = new (std::nothrow) T;
    null_check(p);
    std::memset(p, 0, sizeof *p);
    return std::unique_ptr<T>(p);
}

#endif
