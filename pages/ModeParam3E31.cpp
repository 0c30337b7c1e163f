/*
 * Describes the pair-coupling table, 16 bytes per LU from body offset 8, and binds ModeParam3E31
 * to it; the three pair bytes of LU n sit at 8, 9 and 10 plus 16n.
 */
#include "pages/ModeParam3E31.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E31Field;

constexpr ModeParam3E31Layout layout3E31() {
    ModeParam3E31Layout l;
    l.size = 2056;  // 8 + 128 x 16
    l[F::pairInformation] = u8(8).by(16);
    l[F::pairAttribute] = u8(9).by(16);
    l[F::pairLU] = u8(10).by(16);
    return l;
}
constexpr ModeParam3E31Layout kLayout = layout3E31();

}  // namespace

ModeParam3E31::ModeParam3E31(Bytes *data, const char *revision)
    : LayoutPage(data, revision, kLayout) {}

ModeParam3E31 *ModeParam3E31::createModeParam3E31(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E31(data, revision));
}

// The first entry starts at 8 here, not 16, so LU 5's entry lies at 88 and the method returns 80.
int ModeParam3E31::getLocation(int n) const {
    int at = field(F::pairInformation).at(n);
    return at < 0 ? -1 : at - field(F::pairInformation).offset;
}
