// Page 3E subpage AF, the NAS BIOS update status of a QV700 array (group 2,
// read only): per board n an 8-byte entry at 8 + 8n with its valid flag,
// update status and 32-bit error word. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EAF_H
#define BRELMOX_PAGES_MODEPARAM3EAF_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EAF_FIELDS(X) X(valid) X(firmupStatus) X(firmupErrorInfo)
BRELMOX_PAGE_FIELDS(ModeParam3EAFField, MODEPARAM3EAF_FIELDS);
using ModeParam3EAFLayout = PageLayout<ModeParam3EAFField>;

class ModeParam3EAF : public LayoutPage<ModeParam2, ModeParam3EAFLayout> {
  public:
    // A unit of model type 4 and device type 0, 1, 2 or 4: ModeParam3EAFQV700;
    // any other unit (or none): MemoryAllocationError, the data left with the
    // caller.
    static ModeParam3EAF *createModeParam3EAF(Bytes *data, const char *revision, Unit *unit);

    int getValid(int n) const { return num(F::valid, n); }
    int getFirmupStatus(int n) const { return num(F::firmupStatus, n); }
    int getFirmupErrorInfo(int n) const { return num(F::firmupErrorInfo, n); }  // 32-bit
    // 8n: the offset of board n's entry less 8.
    static int getIndex(int n);

  protected:
    ModeParam3EAF(Bytes *data, const char *revision, const ModeParam3EAFLayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EAFQV700 : public ModeParam3EAF {
  public:
    ModeParam3EAFQV700(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3EAFQV700 *createModeParam3EAFQV700(Bytes *data, const char *revision);
};

#endif
