// Diagnostic page F2: a read of controller memory. The request names an
// address and a byte count; the reply carries the memory bytes from byte 4
// on. The model classes read the pinned-data directory out of such a reply:
// its block size, hash top, hash entry and segment count, and per directory
// block the virtual device and the queue status. RE500 and later also give
// the reply as trace data.
//
// Five classes, one per layout: DiagParamF2 (no directory: every reading 0),
// DiagParamF2VU350, DiagParamF2ZI400, DiagParamF2ZI400x4x4 (a later ZI400
// revision with a larger hash top) and DiagParamF2RE500 (RE500, QV600, QV700).
// Every accessor is written once, here, and reads through the object's
// layout. Offsets count from byte 0 of the diagnostic data.
#ifndef BRELMOX_PAGES_DIAGPARAMF2_H
#define BRELMOX_PAGES_DIAGPARAMF2_H

#include "core/param/DiagParam.h"
#include "core/param/LayoutPage.h"

// blockSize and hashTop are constants of the layout (none(value)). The VU350
// directory holds its two 32-bit numbers low byte first, read byte by byte
// (hashEntryByte, segmentCountByte: index k is byte k of the number).
// traceData: where the trace data starts (its length is the caller's).
// clang-format off
#define DIAGPARAMF2_FIELDS(X) \
    X(blockSize) X(hashTop) X(hashEntry) X(hashEntryByte) X(segmentCount) \
    X(segmentCountByte) X(vdev) X(qStatus) X(traceData)
// clang-format on
BRELMOX_PAGE_FIELDS(DiagParamF2Field, DIAGPARAMF2_FIELDS);
using DiagParamF2Layout = PageLayout<DiagParamF2Field>;

class DiagParamF2 : public LayoutPage<DiagParam, DiagParamF2Layout> {
  public:
    // The largest hash top of any model: the length of the first read of the
    // pinned-data directory.
    static constexpr int kHashTopMax = 11648;

    // The request: read length bytes of controller memory at address (its low
    // 32 bits). MemoryAllocationError when it cannot be allocated.
    static DiagParamF2 *createDiagParamF2(unsigned long address, int length);
    // A received reply, by the revision's second character c1 and fourth c3
    // (signed characters; a character past the end of the text reads 0):
    // c1 '3' VU350; c1 '4' and c3 not above '3' ZI400; c1 '4' otherwise
    // ZI400x4x4; c1 above '4' RE500; anything else NULL, nothing allocated
    // (data stays with the caller). MemoryAllocationError when allocation
    // fails.
    static DiagParamF2 *createDiagParamF2(Bytes *data, const char *revision);
    // Builds the request over this object. 0.
    int initialize2(unsigned long address, int length);

    // Directory block size (0 without a directory).
    virtual int getBlockSize() const { return num(F::blockSize); }
    // Hash top: where the hash table ends (0 without a directory).
    virtual int getHashTop() const { return num(F::hashTop); }
    // Byte 100, 32 bits (VU350: low byte first, a byte outside the reply
    // counting as -1).
    virtual int getHashEntry() const;
    // Byte 836, 32 bits (VU350: byte 644, low byte first as above).
    virtual int getSegmentCount() const;
    // Virtual device of directory block i (ZI400 on: 32 bits at 128 i + 20,
    // AND 0x3F; VU350: the byte at 112 i + 20, AND 0x0F). Outside the reply:
    // the mask.
    virtual int getVdev(int i) const { return num(F::vdev, i); }
    // Queue status of directory block i: the byte at 128 i + 44 (VU350: 112 i + 44).
    virtual int getQStatus(int i) const { return num(F::qStatus, i); }
    // RE500 on: copies n bytes from byte 4 into buf; 0, or -1 with nothing
    // copied when they are not all in the reply (or n is negative). Other
    // models: 0, nothing copied.
    virtual int getTraceData(char *buf, int n) const;

    int getHashTopMax() const { return kHashTopMax; }
    // Whole directory blocks in the reply: (data length - 4) / block size;
    // 0 for a class without a directory.
    int getBlockCount() const;

  protected:
    DiagParamF2(Bytes *data, const char *revision, const DiagParamF2Layout &l)
        : LayoutPage(data, revision, l) {}

  private:
    DiagParamF2();  // an empty request

    // A 32-bit number stored low byte first, summed byte by byte.
    int lowFirst(F bytesField) const;
};

class DiagParamF2VU350 : public DiagParamF2 {
  public:
    DiagParamF2VU350(Bytes *data, const char *revision);
    static DiagParamF2VU350 *createDiagParamF2VU350(Bytes *data, const char *revision);
};

class DiagParamF2ZI400 : public DiagParamF2 {
  public:
    DiagParamF2ZI400(Bytes *data, const char *revision);
    static DiagParamF2ZI400 *createDiagParamF2ZI400(Bytes *data, const char *revision);

  protected:
    DiagParamF2ZI400(Bytes *data, const char *revision, const DiagParamF2Layout &l)
        : DiagParamF2(data, revision, l) {}
};

class DiagParamF2ZI400x4x4 : public DiagParamF2ZI400 {
  public:
    DiagParamF2ZI400x4x4(Bytes *data, const char *revision);
    static DiagParamF2ZI400x4x4 *createDiagParamF2ZI400x4x4(Bytes *data, const char *revision);

  protected:
    DiagParamF2ZI400x4x4(Bytes *data, const char *revision, const DiagParamF2Layout &l)
        : DiagParamF2ZI400(data, revision, l) {}
};

class DiagParamF2RE500 : public DiagParamF2ZI400x4x4 {
  public:
    DiagParamF2RE500(Bytes *data, const char *revision);
    static DiagParamF2RE500 *createDiagParamF2RE500(Bytes *data, const char *revision);
};

#endif
