// Page 3E subpage C4, the NAS OS version up of a QV700 array (group 2, read
// and written): per NAS node controller n (0-3) the host LU table that the
// NAS OS backup, restore and clear operations rearrange (16-bit host LU
// numbers at 32 + 1024n + 2i), a mode byte, an NNC selection mask and a
// status byte per NNC. A host LU of 65,535 and a status of 255 mean none and
// read -1; a host LU setter stores the low 16 bits. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EC4_H
#define BRELMOX_PAGES_MODEPARAM3EC4_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EC4_FIELDS(X) X(mode) X(nnc) X(nncStatus) X(hlu)
BRELMOX_PAGE_FIELDS(ModeParam3EC4Field, MODEPARAM3EC4_FIELDS);
using ModeParam3EC4Layout = PageLayout<ModeParam3EC4Field>;

class ModeParam3EC4 : public LayoutPage<ModeParam2, ModeParam3EC4Layout> {
  public:
    // A unit of model type 4 (any device type): ModeParam3EC4QV700; any other
    // unit (or none): MemoryAllocationError, the data left with the caller.
    static ModeParam3EC4 *createModeParam3EC4(Bytes *data, const char *revision, Unit *unit);

    // Write-only: 0 restore, 1 backup, 2 clear the backup.
    int setMode(int m) { return setNum(F::mode, m); }
    // Write-only: bit n for NNC n.
    int setNNC(int mask) { return setNum(F::nnc, mask); }
    int getNNCStatus(int n) const { return num(F::nncStatus, n); }
    int getHlu(int n, int i) const { return num(F::hlu, n, i); }
    int setHlu(int n, int i, int hlu) { return setNum(F::hlu, hlu, n, i); }
    // 1024n + 2i: the offset of the slot less 32.
    static int getHluIndex(int n, int i);

  protected:
    ModeParam3EC4(Bytes *data, const char *revision, const ModeParam3EC4Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EC4QV700 : public ModeParam3EC4 {
  public:
    ModeParam3EC4QV700(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3EC4QV700 *createModeParam3EC4QV700(Bytes *data, const char *revision);
};

#endif
