// Vendor diagnostic pages (SEND DIAGNOSTIC / RECEIVE DIAGNOSTIC RESULTS).
// Wire format: byte 0 page code, byte 1 page-specific, bytes 2-3 the page
// length (total size minus 4), page data from byte 4. Offsets of the
// diagnostic page classes count from byte 0 of this data.
#ifndef BRELMOX_CORE_PARAM_DIAGPARAM_H
#define BRELMOX_CORE_PARAM_DIAGPARAM_H

#include "core/param/ParamFormat.h"

class DiagParam : public ParamPG {
  public:
    // Result of a piece that cannot be joined.
    static constexpr int kAppendError = 0x40000;
    // Header in front of the data of each further piece of a split transfer.
    static constexpr int kPieceHeader = 16;

    // An empty page (see initialize).
    DiagParam() : cmdCount(0) {}
    // Over received data, owned from now on.
    DiagParam(Bytes *data, const char *revision) : ParamPG(data, revision), cmdCount(0) {}

    int getSize() const override;      // the data length
    int getPageCode() const override;  // byte 0
    int getLength() const override;    // bytes 2-3
    // Joins a further received piece: this page's data followed by next's
    // data from byte 16 on. next stays with the caller. 0, or 0x40000 (the
    // page unchanged) with no data here, no next, or a piece of 17 bytes or
    // fewer.
    virtual int append(Bytes *next);
    // The data, or null.
    virtual unsigned char *getBuf() const;

    // Makes the page empty of size bytes: zeroed, byte 0 = page, length field
    // = size - 4, command count 0. 0.
    int initialize(int page, int size);
    int setLength(int n);
    void setcmdCount(int n) { cmdCount = n; }
    int getcmdCount() const { return cmdCount; }

    // Dispatch of a received diagnostic page to its page class. Defined with
    // the page dispatch; NULL leaves raw with the caller.
    static DiagParam *getDiagParam(Bytes *raw, char *revision);

  private:
    int cmdCount;
};

#endif
