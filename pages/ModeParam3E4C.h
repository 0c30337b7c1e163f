// Page 3E subpage 4C: parity-correction status (read only). One 8-byte
// record per LU (status, percentage done, place in the waiting queue) from
// body offset 16 on RE500 and QV600 and from 20 on QV700. The H and S
// variants differ only in table length.
#ifndef BRELMOX_PAGES_MODEPARAM3E4C_H
#define BRELMOX_PAGES_MODEPARAM3E4C_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E4C_FIELDS(X) X(correctionStatus) X(correctPercent) X(correctWaitingNo)
BRELMOX_PAGE_FIELDS(ModeParam3E4CField, MODEPARAM3E4C_FIELDS);
using ModeParam3E4CLayout = PageLayout<ModeParam3E4CField>;

class ModeParam3E4C : public LayoutPage<ModeParam2, ModeParam3E4CLayout> {
  public:
    // By the unit's model type and device type: RE500 (any): QV500; QV600 0,
    // 2, 4: QV600, 1: QV600H; QV700 0: QV700, 1: QV700H, 2, 4: QV700S. Any
    // other case (no unit included): MemoryAllocationError.
    static ModeParam3E4C *createModeParam3E4C(Bytes *data, const char *revision, Unit *unit);

    int getCorrectionStatus(int i) const { return num(F::correctionStatus, i); }
    int getCorrectPercent(int i) const { return num(F::correctPercent, i); }
    int getCorrectWaitingNo(int i) const { return num(F::correctWaitingNo, i); }

  protected:
    ModeParam3E4C(Bytes *data, const char *revision, const ModeParam3E4CLayout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E4CQV500 : public ModeParam3E4C {
  public:
    ModeParam3E4CQV500(Bytes *data, const char *revision);
    static ModeParam3E4CQV500 *createModeParam3E4CQV500(Bytes *data, const char *revision);
};

class ModeParam3E4CQV600 : public ModeParam3E4C {
  public:
    ModeParam3E4CQV600(Bytes *data, const char *revision);
    static ModeParam3E4CQV600 *createModeParam3E4CQV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E4CQV600(Bytes *data, const char *revision, const ModeParam3E4CLayout &l)
        : ModeParam3E4C(data, revision, l) {}
};

class ModeParam3E4CQV600H : public ModeParam3E4CQV600 {
  public:
    ModeParam3E4CQV600H(Bytes *data, const char *revision);
    static ModeParam3E4CQV600H *createModeParam3E4CQV600H(Bytes *data, const char *revision);
};

class ModeParam3E4CQV700 : public ModeParam3E4C {
  public:
    ModeParam3E4CQV700(Bytes *data, const char *revision);
    static ModeParam3E4CQV700 *createModeParam3E4CQV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E4CQV700(Bytes *data, const char *revision, const ModeParam3E4CLayout &l)
        : ModeParam3E4C(data, revision, l) {}
};

class ModeParam3E4CQV700H : public ModeParam3E4CQV700 {
  public:
    ModeParam3E4CQV700H(Bytes *data, const char *revision);
    static ModeParam3E4CQV700H *createModeParam3E4CQV700H(Bytes *data, const char *revision);
};

class ModeParam3E4CQV700S : public ModeParam3E4CQV700 {
  public:
    ModeParam3E4CQV700S(Bytes *data, const char *revision);
    static ModeParam3E4CQV700S *createModeParam3E4CQV700S(Bytes *data, const char *revision);
};

#endif
