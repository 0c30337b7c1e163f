// Page 3E subpage 23, unified-LU information of RE500 and earlier (read only):
// per LU n whether it belongs to a unified LU, whether it heads it, its
// condition and size, and the numbers of the LUs that make it up.
//
// The subpage has no page class: the dispatch makes the generic group-2 page
// (ModeParam2Base, page size 1) for it, so a short reply is accepted and the
// entries beyond it read -1. ModeParam3E23 is the layout the readers look at
// that page's body through: a view over a received page object, which must
// outlive it. Entry n begins at E = 16 + 96n:
//   E unite information, E + 1 parent/child (0: the head), E + 3 condition,
//   E + 8 size (32-bit), E + 20 child count, E + 24 + k the k-th LU number.
#ifndef BRELMOX_PAGES_MODEPARAM3E23_H
#define BRELMOX_PAGES_MODEPARAM3E23_H

#include "core/param/ModeParam.h"
#include "core/param/PageField.h"

// clang-format off
#define MODEPARAM3E23_FIELDS(X) \
    X(luUniteInfo) X(parentChildInfo) X(luCondition) X(luSize) X(childLuCount) X(childLuNumber)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E23Field, MODEPARAM3E23_FIELDS);
using ModeParam3E23Layout = PageLayout<ModeParam3E23Field>;

class ModeParam3E23 {
  public:
    using F = ModeParam3E23Field::Id;

    // A view of the body of page (a received 3E/23 page; any mode page works).
    explicit ModeParam3E23(const ModeParam &page) : body(page.fieldBytes()) {}

    // Entry n's offset without the leading 16: 96n (-1 when that is not an int).
    static int getLocation(int n);
    // The fields, for the walks of tests and fuzzing.
    static FieldList fieldList();

    // 1: LU n belongs to a unified LU.
    int getLuUniteInfo(int n) const { return num(F::luUniteInfo, n); }
    // 0: LU n heads its unified LU; otherwise a member.
    int getParentChildInfo(int n) const { return num(F::parentChildInfo, n); }
    int getLuCondition(int n) const { return num(F::luCondition, n); }  // 0 normal
    int getLuSize(int n) const { return num(F::luSize, n); }            // 32-bit
    // LUs that make up the unified LU, the head included (room for 72).
    int getChildLuCount(int n) const { return num(F::childLuCount, n); }
    int getChildLuNumber(int n, int k) const { return num(F::childLuNumber, n, k); }

  private:
    int num(F f, int i = 0, int j = 0) const;

    const Bytes &body;
};

#endif
