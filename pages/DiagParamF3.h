// Diagnostic page F3: the addresses and lengths of the controller's memory
// areas (pinned data, drives, DSC, DRVRS, VRS), which page F2 then reads.
// The request is the bare 4-byte header. Offsets count from byte 0 of the
// diagnostic data; every field is 32-bit big-endian.
#ifndef BRELMOX_PAGES_DIAGPARAMF3_H
#define BRELMOX_PAGES_DIAGPARAMF3_H

#include "core/param/DiagParam.h"
#include "core/param/LayoutPage.h"

// clang-format off
#define DIAGPARAMF3_FIELDS(X) \
    X(pinAddress) X(pinLength) X(drvAddress) X(drvLength) X(dscLength) X(drvrsLength) \
    X(vrsAddress) X(vrsLength)
// clang-format on
BRELMOX_PAGE_FIELDS(DiagParamF3Field, DIAGPARAMF3_FIELDS);
using DiagParamF3Layout = PageLayout<DiagParamF3Field>;

class DiagParamF3 : public LayoutPage<DiagParam, DiagParamF3Layout> {
  public:
    // Over a received reply (owned from now on), with no revision.
    explicit DiagParamF3(Bytes *data);
    // The request (F3 00 00 00). MemoryAllocationError when it cannot be
    // allocated.
    static DiagParamF3 *createDiagParamF3();
    // A received reply; MemoryAllocationError when it cannot be allocated
    // (data then stays with the caller).
    static DiagParamF3 *createDiagParamF3(Bytes *data);

    int getPINAddress() const { return num(F::pinAddress); }    // 8
    int getPINLength() const { return num(F::pinLength); }      // 12
    int getDRVAddress() const { return num(F::drvAddress); }    // 16
    int getDRVLength() const { return num(F::drvLength); }      // 20
    int getDSCLength() const { return num(F::dscLength); }      // 28
    int getDRVRSLength() const { return num(F::drvrsLength); }  // 44
    int getVRSAddress() const { return num(F::vrsAddress); }    // 48
    int getVRSLength() const { return num(F::vrsLength); }      // 52

  private:
    DiagParamF3();  // an empty request
};

#endif
