// Index arithmetic of page tables that nest: ports inside controllers, host
// groups inside ports. A family whose entry is named by more indexes than a
// layout field takes (two) folds the outer ones into one index here.
#ifndef BRELMOX_PAGES_NESTEDINDEX_H
#define BRELMOX_PAGES_NESTEDINDEX_H

#include <climits>

// Entry inner of table outer, each table holding count entries, as one index:
// outer x count + inner. Computed in 64 bits and held to the int range, so an
// index far out of range stays outside every page instead of wrapping into it.
inline int nestedIndex(long long outer, long long count, long long inner) {
    const long long v = outer * count + inner;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

#endif
