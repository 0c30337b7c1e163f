// The two ways the diagnostic page families make their objects.
//
//   received(new (std::nothrow) DiagParamF3(data))
//       a page over received data: null_check, nothing else (a diagnostic
//       page uses its data as received);
//   request(new (std::nothrow) DiagParamF3(), [](DiagParamF3 &p) { ... })
//       a page to send: null_check, then build fills it; when build throws,
//       the page is deleted and the error passes on.
//
// Both raise MemoryAllocationError when the object could not be allocated.
#ifndef BRELMOX_PAGES_DIAGPARAMCREATE_H
#define BRELMOX_PAGES_DIAGPARAMCREATE_H

#include "core/foundation/ThreadLock.h"

namespace diagpage {

template <class Page>
Page *received(Page *page) {
    null_check(page);
    return page;
}

template <class Page, class Build>
Page *request(Page *page, Build build) {
    null_check(page);
    try {
        build(*page);
    } catch (...) {
        delete page;
        throw;
    }
    return page;
}

// Byte of a request that names the controller in bit 7: (controller << 7)
// AND 0xFF.
inline unsigned char controllerByte(int controller) {
    return static_cast<unsigned char>((controller & 1) << 7);
}

}  // namespace diagpage

#endif
