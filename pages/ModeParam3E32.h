// Page 3E subpage 32, unified LUs of 128-LU mode (group 2, read only): 128
// entries of 160 bytes from body offset 16, one per LU: membership, head or
// member, condition, size and the numbers of the LUs that make the unified LU
// up. One class for every model.
#ifndef BRELMOX_PAGES_MODEPARAM3E32_H
#define BRELMOX_PAGES_MODEPARAM3E32_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E32_FIELDS(X) \
    X(luUniteInfo) X(parentChildInfo) X(luCondition) X(luSize) X(childLuCount) X(childLuNumber)
BRELMOX_PAGE_FIELDS(ModeParam3E32Field, MODEPARAM3E32_FIELDS);
using ModeParam3E32Layout = PageLayout<ModeParam3E32Field>;

class ModeParam3E32 : public LayoutPage<ModeParam2, ModeParam3E32Layout> {
  public:
    ModeParam3E32(Bytes *data, const char *revision);
    // Every model: new, null_check, initialize.
    static ModeParam3E32 *createModeParam3E32(Bytes *data, const char *revision);

    // Offset of LU n's entry from the first entry: 160n (-1 beyond any buffer).
    int getLocation(int n) const;
    // 1: the LU belongs to a unified LU.
    int getLuUniteInfo(int n) const { return num(F::luUniteInfo, n); }
    // 0: the LU heads its unified LU; otherwise it is a member.
    int getParentChildInfo(int n) const { return num(F::parentChildInfo, n); }
    int getLuCondition(int n) const { return num(F::luCondition, n); }
    int getLuSize(int n) const { return num(F::luSize, n); }
    // LUs of the unified LU, the head included.
    int getChildLuCount(int n) const { return num(F::childLuCount, n); }
    // The k-th LU of the unified LU (room for 136).
    int getChildLuNumber(int n, int k) const { return num(F::childLuNumber, n, k); }
};

#endif
