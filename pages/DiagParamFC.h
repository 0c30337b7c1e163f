// Diagnostic page FC: the floppy-disk-drive test. The request is 16 bytes
// with byte 4 = 1; the reply carries the test status at byte 4, and its
// first 47 bytes are handed to the caller whole.
#ifndef BRELMOX_PAGES_DIAGPARAMFC_H
#define BRELMOX_PAGES_DIAGPARAMFC_H

#include "core/param/DiagParam.h"
#include "core/param/LayoutPage.h"

#define DIAGPARAMFC_FIELDS(X) X(fdStatus) X(allData)
BRELMOX_PAGE_FIELDS(DiagParamFCField, DIAGPARAMFC_FIELDS);
using DiagParamFCLayout = PageLayout<DiagParamFCField>;

class DiagParamFC : public LayoutPage<DiagParam, DiagParamFCLayout> {
  public:
    // Bytes getAllData copies.
    static constexpr int kAllDataSize = 47;

    // Over a received reply (owned from now on), with no revision.
    explicit DiagParamFC(Bytes *data);
    // The request. MemoryAllocationError when it cannot be allocated.
    static DiagParamFC *create();
    // A received reply; MemoryAllocationError when it cannot be allocated
    // (data then stays with the caller).
    static DiagParamFC *create(Bytes *data);
    // Builds the request over this object. 0.
    int initializeFC();

    int getFDStatus() const { return num(F::fdStatus); }  // byte 4
    // Copies bytes 0-46 into buf (47 bytes, no terminator); 0, or -1 with
    // nothing copied when the reply is shorter than 47 bytes.
    int getAllData(char *buf) const { return blockOf(F::allData, buf); }

  private:
    DiagParamFC();  // an empty request
};

#endif
