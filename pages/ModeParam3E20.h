// Page 3E subpage 20, the two command devices (group 2, read and write): for
// each (i = 0 or 1) whether it is set, the LU that serves as command device
// and its security switch, and the mode byte with which a select tells the
// array what to do with the entries.
//   ModeParam3E20        RE500 and earlier: one-byte LU numbers, the security
//                        byte in the entry, a 4-character sequence number;
//                        page size 29
//   ModeParam3E20QV600   QV600 and QV700: two-byte LU numbers, a separate
//                        security area; page size 32
// The QV600 layout keeps the lines of the older one, so the older accessors
// read the same bytes on both. A field outside the body reads -1 and is not
// written.
#ifndef BRELMOX_PAGES_MODEPARAM3E20_H
#define BRELMOX_PAGES_MODEPARAM3E20_H

#include "core/param/LayoutPage.h"

// clang-format off
#define MODEPARAM3E20_FIELDS(X)                                                        \
    X(mode) X(commandDeviceValid) X(commandDeviceLuNo) X(commandDeviceSecurity) \
    X(sequenceNumber) X(commandDeviceSecValid) X(commandDeviceSec)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E20Field, MODEPARAM3E20_FIELDS);
using ModeParam3E20Layout = PageLayout<ModeParam3E20Field>;

class ModeParam3E20 : public LayoutPage<ModeParam2, ModeParam3E20Layout> {
  public:
    // The layout of RE500 and earlier.
    ModeParam3E20(Bytes *data, const char *revision);
    // Never NULL: QV600 and QV700 (generations 3 and 4) ModeParam3E20QV600,
    // any other ModeParam3E20.
    static ModeParam3E20 *createModeParam3E20(Bytes *data, const char *revision);

    // Written only: what the select asks the array to do.
    int setMode(int v) { return setNum(F::mode, v); }
    int getCommandDeviceValid(int i) const { return num(F::commandDeviceValid, i); }
    int setCommandDeviceValid(int i, int v) { return setNum(F::commandDeviceValid, v, i); }
    // One byte on the older layout, 16 bits on QV600 and QV700.
    int getCommandDeviceLuNo(int i) const { return num(F::commandDeviceLuNo, i); }
    int setCommandDeviceLuNo(int i, int v) { return setNum(F::commandDeviceLuNo, v, i); }
    // Older layout: the security byte of the entry.
    int getCommandDeviceSecurity(int i) const { return num(F::commandDeviceSecurity, i); }
    int setCommandDeviceSecurity(int i, int v) { return setNum(F::commandDeviceSecurity, v, i); }
    // Up to 4 characters and a NUL into buf (5 bytes); "" and -1 outside the body.
    int getSequenceNumber(char *buf) const { return text(F::sequenceNumber, buf); }
    // Up to 4 characters, the rest of the field zeroed.
    int setSequenceNumber(const char *src) { return setText(F::sequenceNumber, src); }
    // QV600 layout: written only, the security value of device i is to be applied.
    int setCommandDeviceSecValid(int i, int v) { return setNum(F::commandDeviceSecValid, v, i); }
    // QV600 layout: the security switch of device i.
    int getCommandDeviceSec(int i) const { return num(F::commandDeviceSec, i); }
    int setCommandDeviceSec(int i, int v) { return setNum(F::commandDeviceSec, v, i); }

  protected:
    ModeParam3E20(Bytes *data, const char *revision, const ModeParam3E20Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E20QV600 : public ModeParam3E20 {
  public:
    ModeParam3E20QV600(Bytes *data, const char *revision);
    // Bare creator: new only; the family factory checks and initializes.
    static ModeParam3E20QV600 *createModeParam3E20QV600(Bytes *data, const char *revision);
};

#endif
