// Fields addressed by three indexes. A layout field moves by two indexes (an
// entry and a row); a few page-3E counters add a third, inside the entry: the
// tag counts of a drive's operation entry (3E/44, one byte per tag) and the
// per-port pairs of a drive's statistics entry (3E/61, two bytes per port).
// The accessor hands the entry field and the third index here and reads the
// result through the kit readers, so the bound rules stay those of PageField.
#ifndef BRELMOX_PAGES_ENTRYFIELD_H
#define BRELMOX_PAGES_ENTRYFIELD_H

#include <climits>

#include "core/param/PageField.h"

// Field f of entry (i, j), moved k x step bytes further. An absent field stays
// absent; a position that leaves the range of int lies outside any data (it
// reads the field's outside value and is never written).
inline PageField entryField(const PageField &f, int i, int j, int k, int step) {
    if (!f.present()) {
        return f;
    }
    PageField g = f;
    g.step = 0;
    g.step2 = 0;
    const int entry = f.at(i, j);
    const long long pos = static_cast<long long>(entry) + static_cast<long long>(k) * step;
    g.offset = (entry < 0 || pos < 0 || pos > INT_MAX) ? INT_MAX : static_cast<int>(pos);
    return g;
}

// Body offset of field f of entry (i, j): -1 for an absent field or a
// position outside the range of int. The position functions of the families
// (getLuIndex and alike) answer through it.
inline int positionOf(const PageField &f, int i = 0, int j = 0) {
    return f.present() ? f.at(i, j) : -1;
}

#endif
