// Records of the configuration files that may hold CHAP user names or
// secrets (the iSCSI target and initiator records): allocated zeroed, wiped
// (wipeSecret) when freed.
#ifndef BRELMOX_FEATURES_CONFIGFILES_WIPEDRECORD_H
#define BRELMOX_FEATURES_CONFIGFILES_WIPEDRECORD_H

#include <cstddef>
#include <cstdlib>
#include <memory>

#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"

struct WipedRecordDelete {
    std::size_t size;
    void operator()(void *p) const {
        if (p == nullptr)
            return;
        wipeSecret(p, size);
        std::free(p);
    }
};

template <typename T>
using WipedRecord = std::unique_ptr<T, WipedRecordDelete>;

// A new zeroed record; MemoryAllocationError when memory runs out.
template <typename T>
WipedRecord<T> newWipedRecord() {
    void *p = std::calloc(1, sizeof(T));
    null_check(p);
    return WipedRecord<T>(static_cast<T *>(p), WipedRecordDelete{sizeof(T)});
}

#endif
