// The generic received diagnostic page: the object the dispatch makes of a
// page code without a class of its own. It holds the page as received; the
// revision given to it is not kept (empty revision, model type -1).
#ifndef BRELMOX_PAGES_DIAGPARAMBASE_H
#define BRELMOX_PAGES_DIAGPARAMBASE_H

#include "core/param/DiagParam.h"
#include "core/param/LayoutPage.h"

class DiagParamBase : public LayoutPage<DiagParam, PageLayout<NoFields>> {
  public:
    // Over data (owned from now on), with no revision.
    explicit DiagParamBase(Bytes *data);
    // New object over data (owned from now on); MemoryAllocationError when it
    // cannot be allocated (data then stays with the caller).
    static DiagParamBase *createDiagParamBase(Bytes *data, const char *revision);
};

#endif
