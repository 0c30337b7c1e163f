/*
 * Defines the 8-byte-per-LU pinned-data layout and binds ModeParam3E30 to it: LU n's status byte
 * lies at 16 + 8n and its four-byte pin info at 20 + 8n.
 */
#include "pages/ModeParam3E30.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E30Field;

constexpr ModeParam3E30Layout layout3E30() {
    ModeParam3E30Layout l;
    l.size = 1040;  // 16 + 128 x 8
    l[F::luDefinedStatus] = u8(16).by(8);
    l[F::pinInfo] = u32(20).by(8);
    return l;
}
constexpr ModeParam3E30Layout kLayout = layout3E30();

}  // namespace

ModeParam3E30::ModeParam3E30(Bytes *data, const char *revision)
    : LayoutPage(data, revision, kLayout) {}

ModeParam3E30 *ModeParam3E30::createModeParam3E30(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E30(data, revision));
}

// Subtracting the status field's offset 16 makes the result relative to the first entry: n = 3
// gives 40 - 16 = 24.
int ModeParam3E30::getLocation(int n) const {
    int at = field(F::luDefinedStatus).at(n);
    return at < 0 ? -1 : at - field(F::luDefinedStatus).offset;
}
