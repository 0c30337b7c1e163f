// Page 3E subpage 74, the NAS logical units of a QV700 array (group 2, read
// and written for one NNC and one LU group at a time): per NAS node
// controller n (0-3) and LU group g (0 the system LUs, 1 the user LUs) the
// 16-bit host LU numbers of 256 slots at 32 + 1024n + 512g + 2i, and the
// minimum sizes of the system LUs. A host LU of 65,535 means none and reads
// -1; a setter stores the low 16 bits, so -1 writes 65,535. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3E74_H
#define BRELMOX_PAGES_MODEPARAM3E74_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E74_FIELDS(X) X(hostGroup) X(nnc) X(hlu) X(systemLUMinSize)
BRELMOX_PAGE_FIELDS(ModeParam3E74Field, MODEPARAM3E74_FIELDS);
using ModeParam3E74Layout = PageLayout<ModeParam3E74Field>;

class ModeParam3E74 : public LayoutPage<ModeParam2, ModeParam3E74Layout> {
  public:
    static constexpr int kSlots = 256;

    // A unit of model type 4 (any device type): ModeParam3E74QV700; any other
    // unit (or none): MemoryAllocationError, the data left with the caller.
    static ModeParam3E74 *createModeParam3E74(Bytes *data, const char *revision, Unit *unit);

    // Write-only: the LU group and the NNC of a write.
    int setHostGroup(int g) { return setNum(F::hostGroup, g); }
    int setNNC(int n) { return setNum(F::nnc, n); }
    int getHlu(int n, int g, int i) const { return num(F::hlu, n, slotOf(g, i)); }
    int setHlu(int n, int g, int i, int hlu) { return setNum(F::hlu, hlu, n, slotOf(g, i)); }
    int getSystemLUMinSize(int k) const { return num(F::systemLUMinSize, k); }  // 32-bit
    // 1024n + 512g + 2i: the offset of the slot less 32.
    static int getHluIndex(int n, int g, int i);

  protected:
    ModeParam3E74(Bytes *data, const char *revision, const ModeParam3E74Layout &l)
        : LayoutPage(data, revision, l) {}

  private:
    // Slot i of group g as one index of 2-byte steps within the NNC's block.
    static int slotOf(int g, int i);
};

class ModeParam3E74QV700 : public ModeParam3E74 {
  public:
    ModeParam3E74QV700(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3E74QV700 *createModeParam3E74QV700(Bytes *data, const char *revision);
};

#endif
