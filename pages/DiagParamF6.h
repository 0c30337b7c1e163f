// Diagnostic page F6: the controller's automatic dump, read in pieces. The
// request asks a byte count of one piece of one controller's dump; the dump
// functions read the reply's raw data themselves (byte 14 bit 7 set while
// further pieces follow, the dump data from byte 16 to the end), so the page
// has no accessors.
#ifndef BRELMOX_PAGES_DIAGPARAMF6_H
#define BRELMOX_PAGES_DIAGPARAMF6_H

#include "core/param/DiagParam.h"
#include "core/param/LayoutPage.h"

class DiagParamF6 : public LayoutPage<DiagParam, PageLayout<NoFields>> {
  public:
    // Over a received reply (owned from now on), with no revision.
    explicit DiagParamF6(Bytes *data);
    // The 10-byte request: bytes 4-5 the byte count (low 16 bits), 6-7 the
    // piece number (from 0), byte 9 the controller in bit 7 (the whole byte
    // (controller << 7) AND 0xFF). MemoryAllocationError when it cannot be
    // allocated.
    static DiagParamF6 *createDiagParamF6(int controller, int piece, int length);
    // A received reply; MemoryAllocationError when it cannot be allocated
    // (data then stays with the caller).
    static DiagParamF6 *createDiagParamF6(Bytes *data);

  private:
    DiagParamF6();  // an empty request
};

#endif
