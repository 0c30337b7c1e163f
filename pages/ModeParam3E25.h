// Page 3E subpage 25, remote-copy path information (group 2, read only): the
// local array's identity and, per registered partner entry r, its identity,
// and for each of its two paths i the state and the controllers and ports.
//   ModeParam3E25        RE500 and earlier (page size 269): entry r at
//                        L = 16 + 23r, path i at L + 16 + 5i (the entry step
//                        of 23 is shorter than an entry with its paths: path
//                        1 of entry r ends in entry r + 1; only entry 0 is used)
//   ModeParam3E25QV600   QV600 (page size 416): eight entries of 48 bytes
//                        from 32, path i at L + 16 + 16i; no local controller
//                        byte (path i runs from controller i)
// On QV700 the factory makes a ModeParam3E25 that carries the QV600 offsets
// with the older page size 269: QV700 callers use its accessors as they are,
// and fields beyond a 269-byte reply read -1 (texts "").
//
// One-byte getters return 0-255, -1 outside the body. Text getters copy up to
// the field's length and a NUL (5 bytes for 4-character fields, 9 for 8):
// 0, or -1 and "" when the field begins outside the body.
#ifndef BRELMOX_PAGES_MODEPARAM3E25_H
#define BRELMOX_PAGES_MODEPARAM3E25_H

#include "core/param/LayoutPage.h"

// clang-format off
#define MODEPARAM3E25_FIELDS(X)                                                           \
    X(selfDetectId) X(selfSerialNo) X(selfSequenceNo) X(valid) X(timeoutValid) X(timeout) \
    X(otherDetectId) X(otherSerialNo) X(otherSequenceNo) X(pathStatus) X(selfCtl)        \
    X(selfPort) X(otherCtl) X(otherPort)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E25Field, MODEPARAM3E25_FIELDS);

struct ModeParam3E25Layout : PageLayout<ModeParam3E25Field> {
    int locationBase = 0;   // getLocation(r) = locationBase + entryStep * r
    int location2Base = 0;  // getLocation2(r, i) = location2Base + entryStep * r + pathStep * i
    int entryStep = 0;
    int pathStep = 0;
};

class ModeParam3E25 : public LayoutPage<ModeParam2, ModeParam3E25Layout> {
  public:
    // The older layout; on a QV700 revision the QV600 offsets with page size 269.
    ModeParam3E25(Bytes *data, const char *revision);
    // Never NULL: QV600 (generation 3) ModeParam3E25QV600, any other (QV700
    // included) ModeParam3E25.
    static ModeParam3E25 *createModeParam3E25(Bytes *data, const char *revision);

    // Offsets of entry r (older: 16 + 23r; QV600: 48r) and of its path i
    // (older: 32 + 23r + 5i; QV600: 48r + 16i); -1 when not an int.
    int getLocation(int r) const;
    int getLocation2(int r, int i) const;

    int getSelfDetectId() const { return num(F::selfDetectId); }
    int getSelfSerialNo(char *buf) const { return text(F::selfSerialNo, buf); }      // 4 or 8
    int getSelfSequenceNo(char *buf) const { return text(F::selfSequenceNo, buf); }  // 4
    int getValid(int r) const { return num(F::valid, r); }  // the partner entry is registered
    int getTimeoutValid(int r) const { return num(F::timeoutValid, r); }  // QV600
    int getTimeout(int r) const { return num(F::timeout, r); }            // QV600
    int getOtherDetectId(int r) const { return num(F::otherDetectId, r); }
    int getOtherSerialNo(int r, char *buf) const { return text(F::otherSerialNo, buf, r); }
    int getOtherSequenceNo(int r, char *buf) const { return text(F::otherSequenceNo, buf, r); }
    int getPathStatus(int r, int i) const { return num(F::pathStatus, r, i); }
    // Older layout: the byte. QV600 offsets: i, without reading the page.
    int getSelfCtl(int r, int i) const;
    int getSelfPort(int r, int i) const { return num(F::selfPort, r, i); }
    int getOtherCtl(int r, int i) const { return num(F::otherCtl, r, i); }
    int getOtherPort(int r, int i) const { return num(F::otherPort, r, i); }

  protected:
    ModeParam3E25(Bytes *data, const char *revision, const ModeParam3E25Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E25QV600 : public ModeParam3E25 {
  public:
    ModeParam3E25QV600(Bytes *data, const char *revision);
    // Complete creator (new, null_check, initialize).
    static ModeParam3E25QV600 *createModeParam3E25QV600(Bytes *data, const char *revision);
};

#endif
