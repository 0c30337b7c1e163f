// Diagnostic page F8: the web trace, read in pieces. The request names the
// area and kind of trace, the bytes per piece, the piece number and the
// controller; the reply tells whether further pieces follow (byte 14 bit 7)
// and carries the trace data from byte 16 to the end.
#ifndef BRELMOX_PAGES_DIAGPARAMF8_H
#define BRELMOX_PAGES_DIAGPARAMF8_H

#include "core/param/DiagParam.h"
#include "core/param/LayoutPage.h"

// clang-format off
#define DIAGPARAMF8_FIELDS(X) \
    X(acquireArea) X(traceKind) X(transLength) X(transNumber) X(controller) X(end)
// clang-format on
BRELMOX_PAGE_FIELDS(DiagParamF8Field, DIAGPARAMF8_FIELDS);
using DiagParamF8Layout = PageLayout<DiagParamF8Field>;

class DiagParamF8 : public LayoutPage<DiagParam, DiagParamF8Layout> {
  public:
    // Over a received reply (owned from now on), with no revision.
    explicit DiagParamF8(Bytes *data);
    // The 12-byte request filled by the setters below, in their order.
    // MemoryAllocationError when it cannot be allocated.
    static DiagParamF8 *createDiagParamF8(int area, int kind, int length, int number,
                                          int controller);
    // A received reply; MemoryAllocationError when it cannot be allocated
    // (data then stays with the caller).
    static DiagParamF8 *createDiagParamF8(Bytes *data);
    // Builds the request over this object. 0.
    int initializeF8(int area, int kind, int length, int number, int controller);

    int setAcquireArea(int v) { return setNum(F::acquireArea, v); }  // byte 4, low 8 bits
    int setTraceKind(int v) { return setNum(F::traceKind, v); }      // byte 5, low 8 bits
    int setTransLength(int v) { return setNum(F::transLength, v); }  // bytes 6-7, low 16 bits
    int setTransNumber(int v) { return setNum(F::transNumber, v); }  // bytes 8-9, low 16 bits
    // Byte 11 bit 7 = bit 0 of v; bits 6-0 kept.
    int setController(int v) { return setNum(F::controller, v); }
    // Byte 14 shifted right by 7: 1 while further pieces follow, 0 on the
    // last piece, -1 when the reply is shorter than 15 bytes.
    int getEnd() const { return num(F::end); }

  private:
    DiagParamF8();  // an empty request
};

#endif
