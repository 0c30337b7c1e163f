/*
 * Holds a single QV600 layout: a 4,128-byte page with one-byte fields at 13 and 16-19. Every
 * instance of the page is built from it through completePage.
 */
#include "pages/ModeParam3E3B.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E3BField;

constexpr ModeParam3E3BLayout qv600Layout() {
    ModeParam3E3BLayout l;
    l.size = 4128;
    l[F::defaultMode] = u8(13).masked(0x0F);
    l[F::reserveBuf] = u8(16);
    l[F::currentBuf] = u8(17);
    l[F::reserveBufMode] = u8(18);
    l[F::currentBufMode] = u8(19);
    return l;
}
constexpr ModeParam3E3BLayout kQV600 = qv600Layout();

}  // namespace

// The revision is passed on but does not choose the class; the creator's result goes straight to
// completePage.
ModeParam3E3B *ModeParam3E3B::createModeParam3E3B(Bytes *data, const char *revision) {
    return completePage(ModeParam3E3BQV600::createModeParam3E3BQV600(data, revision));
}

ModeParam3E3BQV600::ModeParam3E3BQV600(Bytes *data, const char *revision)
    : ModeParam3E3B(data, revision, kQV600) {}

ModeParam3E3BQV600 *ModeParam3E3BQV600::createModeParam3E3BQV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E3BQV600(data, revision);
}
