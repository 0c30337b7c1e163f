/*
 * Builds the single subpage 23 layout once and reads each field directly from the viewed body
 * through readField. The class has no page object or layout member of its own.
 */
#include "pages/ModeParam3E23.h"

#include <climits>

namespace {

using F = ModeParam3E23Field;

constexpr ModeParam3E23Layout layout3E23() {
    ModeParam3E23Layout l;
    l.size = 1;  // the generic page's: the readers accept a short reply
    l[F::luUniteInfo] = u8(16).by(96);
    l[F::parentChildInfo] = u8(17).by(96);
    l[F::luCondition] = u8(19).by(96);
    l[F::luSize] = u32(24).by(96);
    l[F::childLuCount] = u8(36).by(96);
    // by2(1) adds the second index, so LU k of entry n is at 40 + 96n + k. For example, n = 1 and
    // k = 2 give byte 138.
    l[F::childLuNumber] = u8(40).by(96).by2(1);
    return l;
}
constexpr ModeParam3E23Layout kLayout = layout3E23();

}  // namespace

int ModeParam3E23::getLocation(int n) {
    // Every entry is 96 bytes, so n = 2 gives 192. The long long product keeps a large n from
    // overflowing before the range check.
    long long at = static_cast<long long>(kLayout[F::luUniteInfo].step) * n;
    return (at < INT_MIN || at > INT_MAX) ? -1 : static_cast<int>(at);
}

FieldList ModeParam3E23::fieldList() {
    return kLayout.list();
}

int ModeParam3E23::num(F f, int i, int j) const {
    return readField(body, kLayout[f], i, j);
}
