// The generic diagnostic request page: a page of any code that a caller
// supplies whole and that is sent unchanged.
#ifndef BRELMOX_PAGES_DIAGPARAMXX_H
#define BRELMOX_PAGES_DIAGPARAMXX_H

#include "core/param/DiagParam.h"
#include "core/param/LayoutPage.h"

class DiagParamXX : public LayoutPage<DiagParam, PageLayout<NoFields>> {
  public:
    // Over data (owned from now on), with no revision.
    explicit DiagParamXX(Bytes *data);
    // New object over data (owned from now on); MemoryAllocationError when it
    // cannot be allocated (data then stays with the caller).
    static DiagParamXX *createDiagParamXX(Bytes *data);
};

#endif
