// The factory protocol shared by every page family, and the adapters through
// which a (page, subpage) -> factory table calls the family factories.
//
// A family factory (ModeParam<pp>::createModeParam<pp>) is given the whole
// received block, the revision text of the controller that answered and, for
// families whose layout depends on the model variant, the unit. It returns:
//   - a page object that owns the data, initialize() run once on it; or
//   - NULL, only for the models the family answers so, before anything is allocated:
//     the data stays with the caller; or
//   - throws MemoryAllocationError: allocation failed, or the model has no
//     class and the family reports that through null_check. The data then
//     stays with the caller as well (completePage gives it back).
//
// A family factory in this form reads:
//
//   ModeParamNN *ModeParamNN::createModeParamNN(Bytes *data, const char *micro) {
//       switch (microToQVType(micro)) {
//           case 4:  return ModeParamNNQV700::createModeParamNNQV700(data, micro);  // complete
//           case 0:
//           case -1: return nullptr;          // a model without a class: NULL
//           default: break;
//       }
//       return completePage(new (std::nothrow) ModeParamNN(data, micro));
//   }
//
// and a family that reports a model without a class by the exception passes a null candidate to
// completePage (which raises MemoryAllocationError through null_check).
#ifndef BRELMOX_CORE_PARAM_PAGEFACTORY_H
#define BRELMOX_CORE_PARAM_PAGEFACTORY_H

#include <new>
#include <type_traits>

#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"

class Unit;

// Completes a page object made by a bare creator (or by new (std::nothrow)):
// null_check (NULL raises MemoryAllocationError), then the virtual
// initialize(), whose result the protocol does not look at. When initialize
// throws, the object hands its data back and is deleted, so the caller still
// owns the data it passed.
template <class Page>
Page *completePage(Page *page) {
    null_check(page);
    try {
        page->initialize();
    } catch (...) {
        page->releaseBytes();
        delete page;
        throw;
    }
    return page;
}

// The one signature of a mode-page dispatch table entry.
using ModePageFactory = ModeParam *(*)(Bytes *raw, char *revision, Unit *unit);

// Adapts a family factory of either form, (raw, revision) or
// (raw, revision, unit), to ModePageFactory:
//   { 0x33, modePageFactory<&ModeParam33::createModeParam33> }
template <auto Factory>
ModeParam *modePageFactory(Bytes *raw, char *revision, Unit *unit) {
    if constexpr (std::is_invocable_v<decltype(Factory), Bytes *, char *, Unit *>) {
        return Factory(raw, revision, unit);
    } else {
        (void)unit;
        return Factory(raw, revision);
    }
}

#endif
