// Page 3E subpage 24, remote-copy path registration (group 2, written back
// filled in): the partner array's identity and, for each of two paths i, the
// local and partner controller and port; on QV600 and QV700 also a time-out.
// Setters only.
//   ModeParam3E24        RE500 and earlier (page size 29): path i at 20 + 5i
//   ModeParam3E24QV600   QV600 (page size 64): path i at 32 + 16i; no local
//                        controller byte (path i runs from controller i)
// On QV700 the factory makes a ModeParam3E24 that carries the QV600 offsets
// with the older page size 29: QV700 callers use its accessors as they are,
// and fields beyond a 29-byte reply are not written (-1).
//
// One-byte setters store the low 8 bits: 0, or -1 outside the body. Text
// setters write up to the field's length and zero the rest of it: 0, or -1
// when the field begins outside the body (a field partly inside is written as
// far as it fits).
#ifndef BRELMOX_PAGES_MODEPARAM3E24_H
#define BRELMOX_PAGES_MODEPARAM3E24_H

#include "core/param/LayoutPage.h"

// clang-format off
#define MODEPARAM3E24_FIELDS(X)                                                             \
    X(mode) X(detectId) X(serialNo) X(sequenceNo) X(timeoutValid) X(timeout) X(pathValid) \
    X(selfCtlNo) X(selfPortNo) X(otherCtlNo) X(otherPortNo)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E24Field, MODEPARAM3E24_FIELDS);

struct ModeParam3E24Layout : PageLayout<ModeParam3E24Field> {
    int locationBase = 0;  // getLocation(i) = locationBase + locationStep * i
    int locationStep = 0;
};

class ModeParam3E24 : public LayoutPage<ModeParam2, ModeParam3E24Layout> {
  public:
    // The older layout; on a QV700 revision the QV600 offsets with page size 29.
    ModeParam3E24(Bytes *data, const char *revision);
    // Never NULL: QV600 (generation 3) ModeParam3E24QV600, any other (QV700
    // included) ModeParam3E24.
    static ModeParam3E24 *createModeParam3E24(Bytes *data, const char *revision);

    // Offset of path i: 20 + 5i on the older layout, 16i on the QV600 offsets
    // (-1 when that is not an int).
    int getLocation(int i) const;

    int setMode(int v) { return setNum(F::mode, v); }  // with mode 1 nothing else is written
    int setDetectId(int v) { return setNum(F::detectId, v); }
    // Partner serial number: 4 characters (older), 8 (QV600).
    int setSerialNo(const char *src) { return setText(F::serialNo, src); }
    // Partner sequence number: 4 characters.
    int setSequenceNo(const char *src) { return setText(F::sequenceNo, src); }
    int setTimeoutValid(int v) { return setNum(F::timeoutValid, v); }  // QV600: 1 applies
    int setTimeout(int v) { return setNum(F::timeout, v); }            // QV600
    int setPathValid(int i, int v) { return setNum(F::pathValid, v, i); }
    // Older layout: the local controller of path i. QV600 offsets: no such
    // byte; nothing is written and the result is 0.
    int setSelfCtlNo(int i, int v);
    int setSelfPortNo(int i, int v) { return setNum(F::selfPortNo, v, i); }
    int setOtherCtlNo(int i, int v) { return setNum(F::otherCtlNo, v, i); }
    int setOtherPortNo(int i, int v) { return setNum(F::otherPortNo, v, i); }

  protected:
    ModeParam3E24(Bytes *data, const char *revision, const ModeParam3E24Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E24QV600 : public ModeParam3E24 {
  public:
    ModeParam3E24QV600(Bytes *data, const char *revision);
    // Complete creator (new, null_check, initialize).
    static ModeParam3E24QV600 *createModeParam3E24QV600(Bytes *data, const char *revision);
};

#endif
