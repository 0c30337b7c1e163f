/*
 * Lays out four arrays of 4,096 bytes, one byte per LU, back to back from offset 16, and builds
 * this QV700 page for every unit.
 */
#include "pages/ModeParam3E64.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E64Field;
constexpr int kLUs = ModeParam3E64::kLUs;

constexpr ModeParam3E64Layout qv700Layout() {
    ModeParam3E64Layout l;
    l.size = 16 + 4 * kLUs;  // 16,400
    l[F::currentPartition] = u8(16).by(1);
    // Each array starts kLUs bytes after the previous one: reserved at 4,112, now at 8,208 and
    // pair at 12,304.
    l[F::reservePartition] = u8(16 + kLUs).by(1);
    l[F::nowPartition] = u8(16 + 2 * kLUs).by(1);
    l[F::pairPartition] = u8(16 + 3 * kLUs).by(1);
    return l;
}
constexpr ModeParam3E64Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E64 *ModeParam3E64::createModeParam3E64(Bytes *data, const char *revision) {
    return completePage(ModeParam3E64QV700::createModeParam3E64QV700(data, revision));
}

ModeParam3E64QV700::ModeParam3E64QV700(Bytes *data, const char *revision)
    : ModeParam3E64(data, revision, kQV700) {}

ModeParam3E64QV700 *ModeParam3E64QV700::createModeParam3E64QV700(Bytes *data,
                                                                 const char *revision) {
    // A failed nothrow allocation returns null straight to createModeParam3E64.
    return new (std::nothrow) ModeParam3E64QV700(data, revision);
}
