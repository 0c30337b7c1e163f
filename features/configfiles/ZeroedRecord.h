// Records the configuration files read and write, allocated zeroed (plain
// C records: no constructor sets them). They come from calloc, so a large
// record gets its zero pages from the system as they are first touched: the
// parts a reader never writes (ports and groups the array does not have) cost
// nothing.
#ifndef BRELMOX_FEATURES_CONFIGFILES_ZEROEDRECORD_H
#define BRELMOX_FEATURES_CONFIGFILES_ZEROEDRECORD_H

#include <cstdlib>
#include <memory>
#include <type_traits>

#include "core/foundation/ThreadLock.h"

struct ZeroedRecordDelete {
    void operator()(void *p) const { std::free(p); }
};

template <typename T>
using ZeroedRecord = std::unique_ptr<T, ZeroedRecordDelete>;

// A new zeroed record; MemoryAllocationError when memory runs out.
template <typename T>
ZeroedRecord<T> zeroRecord() {
    static_assert(std::is_trivially_copyable<T>::value && std::is_standard_layout<T>::value,
                  "a zeroed record is a plain C record");
    void *p = std::calloc(1, sizeof(T));
    null_check(p);
    return ZeroedRecord<T>(static_cast<T *>(p));
}

#endif
