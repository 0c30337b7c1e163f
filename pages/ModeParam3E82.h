// Page 3E subpage 82: unified-LU information of QV600 (read only). One record
// of 1,056 bytes per LU for LUs 0-511, from body offset 16. A parent's record
// lists the numbers of every LU of its unified LU, its own included;
// condition, size, count and list are valid in the parent's record only.
//
// On QV600 units the reply announces its full length and arrives in pieces
// that the transfer driver joins; no accessor reads the length words.
#ifndef BRELMOX_PAGES_MODEPARAM3E82_H
#define BRELMOX_PAGES_MODEPARAM3E82_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E82_FIELDS(X) \
    X(luUniteInfo) X(parentChildInfo) X(luCondition) X(luSize) X(childLuCount) X(childLuNumber)
BRELMOX_PAGE_FIELDS(ModeParam3E82Field, MODEPARAM3E82_FIELDS);
using ModeParam3E82Layout = PageLayout<ModeParam3E82Field>;

class ModeParam3E82 : public LayoutPage<ModeParam2, ModeParam3E82Layout> {
  public:
    // Always a ModeParam3E82QV600, as its (complete) creator returns it.
    static ModeParam3E82 *createModeParam3E82(Bytes *data, const char *revision);

    // 1: LU i belongs to a unified LU.
    int getLuUniteInfo(int i) const { return num(F::luUniteInfo, i); }
    // 0: LU i is the parent of its unified LU; non-zero: a child.
    int getParentChildInfo(int i) const { return num(F::parentChildInfo, i); }
    int getLuCondition(int i) const { return num(F::luCondition, i); }
    int getLuSize(int i) const { return num(F::luSize, i); }
    // LUs of the unified LU, the parent included.
    int getChildLuCount(int i) const { return num(F::childLuCount, i); }
    // LU number k of the unified LU of parent i (room for 512).
    int getChildLuNumber(int i, int k) const { return num(F::childLuNumber, i, k); }

    // The LUs of the unified LU whose parent is parent: its list entries 0 to
    // getChildLuCount(parent) - 1, the parent's own number among them, at most
    // capacity of them and never past the first entry outside the data. The
    // number of LUs stored in lus.
    int listUnifiedLus(int parent, int *lus, int capacity) const;

  protected:
    ModeParam3E82(Bytes *data, const char *revision, const ModeParam3E82Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E82QV600 : public ModeParam3E82 {
  public:
    ModeParam3E82QV600(Bytes *data, const char *revision);
    // Complete creator: new, null_check, initialize.
    static ModeParam3E82QV600 *createModeParam3E82QV600(Bytes *data, const char *revision);
};

#endif
