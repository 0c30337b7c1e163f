/*
 * Lays out the unified-LU table, 160 bytes per LU from body offset 16, and binds ModeParam3E32 to
 * it; every field but the child list takes only the LU index.
 */
#include "pages/ModeParam3E32.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E32Field;

constexpr int kEntry = 160;

constexpr ModeParam3E32Layout layout3E32() {
    ModeParam3E32Layout l;
    l.size = 20496;  // 16 + 128 x 160
    l[F::luUniteInfo] = u8(16).by(kEntry);
    l[F::parentChildInfo] = u8(17).by(kEntry);
    l[F::luCondition] = u8(19).by(kEntry);
    l[F::luSize] = u32(24).by(kEntry);
    l[F::childLuCount] = u8(36).by(kEntry);
    // Indexed twice, entry n then child k one byte apart: child k of LU n is at 40 + 160n + k, and
    // 40 + 136 = 176 is where the next entry starts, which gives the room for 136.
    l[F::childLuNumber] = u8(40).by(kEntry).by2(1);
    return l;
}
constexpr ModeParam3E32Layout kLayout = layout3E32();

}  // namespace

ModeParam3E32::ModeParam3E32(Bytes *data, const char *revision)
    : LayoutPage(data, revision, kLayout) {}

ModeParam3E32 *ModeParam3E32::createModeParam3E32(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E32(data, revision));
}

// LU 1's entry lies at 176, so the method returns 160.
int ModeParam3E32::getLocation(int n) const {
    int at = field(F::luUniteInfo).at(n);
    return at < 0 ? -1 : at - field(F::luUniteInfo).offset;
}
