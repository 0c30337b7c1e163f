/*
 * Builds the 544-byte QV700 host-LUN mapping page for every unit, with the mapping-mode byte at 16
 * and 256 two-byte LU entries from 32.
 */
#include "pages/ModeParam3E67.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E67Field;

constexpr ModeParam3E67Layout qv700Layout() {
    ModeParam3E67Layout l;
    l.size = 544;  // 32 + 256 host LUNs of 2 bytes
    l[F::mappingMode] = u8(16);
    // Entries step by 2, so host LUN h is at 32 + 2h, and LUN 255 fills bytes 542 and 543, the
    // last two of the page.
    l[F::luMapping] = u16(32).by(2).unsetReadsMinusOne();
    return l;
}
constexpr ModeParam3E67Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E67QV700::ModeParam3E67QV700(Bytes *data, const char *revision)
    : ModeParam3E67(data, revision, kQV700) {}

ModeParam3E67QV700 *ModeParam3E67QV700::createModeParam3E67QV700(Bytes *data, char *revision) {
    return new (std::nothrow) ModeParam3E67QV700(data, revision);
}

ModeParam3E67 *ModeParam3E67::createModeParam3E67(Bytes *data, char *revision) {
    return completePage(ModeParam3E67QV700::createModeParam3E67QV700(data, revision));
}
