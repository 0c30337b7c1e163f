/*
 * Builds the three page-3C layouts at compile time and picks one by the generation that
 * microToQVType reads from the revision text. Each layout copies the one before it and replaces
 * only what changes, so RE500 differs from the base in size alone. The creator sends generations
 * above 2 to ModeParam3CQV600, and the plain constructor chooses between the RE500 layout
 * (generation 2) and the base.
 */
#include "pages/ModeParam3C.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3CField;

// VU350 and ZI400: one byte per controller in each field.
constexpr ModeParam3CLayout baseLayout() {
    ModeParam3CLayout l;
    l.size = 240;
    // Both flags share bytes 10 and 11, one byte per controller (ctl 1 reads 11): bit 0 here, bit
    // 7 in the next field.
    l[F::pcCTL] = u8(10).by(1).masked(0x01);
    l[F::pcSpecCTL] = u8(10).by(1).masked(0x80);
    l[F::pcLunCTL] = u8(12).by(1);
    l[F::reservedPCSpecCTL] = u8(14).by(1).masked(0x80);
    l[F::reservedPCLunCTL] = u8(16).by(1);
    return l;
}
constexpr ModeParam3CLayout kBase = baseLayout();

// RE500: the same fields in a 32-byte page.
constexpr ModeParam3CLayout re500Layout() {
    ModeParam3CLayout l = kBase;
    l.size = 32;
    return l;
}
constexpr ModeParam3CLayout kRE500 = re500Layout();

// QV600 and QV700: 16-bit LU numbers; the reserved fields move.
constexpr ModeParam3CLayout qv600Layout() {
    ModeParam3CLayout l = kRE500;
    // Two bytes per controller puts ctl 1 at 14, so the reserved fields move past it to 16 and 18.
    l[F::pcLunCTL] = u16(12).by(2);
    l[F::reservedPCSpecCTL] = u8(16).by(1).masked(0x80);
    l[F::reservedPCLunCTL] = u16(18).by(2);
    return l;
}
constexpr ModeParam3CLayout kQV600 = qv600Layout();

}  // namespace

ModeParam3C::ModeParam3C(Bytes *data, const char *revision)
    : ModeParam3C(data, revision, microToQVType(revision) == 2 ? kRE500 : kBase) {}

ModeParam3CQV600::ModeParam3CQV600(Bytes *data, const char *revision)
    : ModeParam3C(data, revision, kQV600) {}

ModeParam3CQV600 *ModeParam3CQV600::createModeParam3CQV600(Bytes *data, char *micro) {
    return completePage(new (std::nothrow) ModeParam3CQV600(data, micro));
}

ModeParam3C *ModeParam3C::createModeParam3C(Bytes *data, char *micro) {
    if (microToQVType(micro) > 2) {
        return ModeParam3CQV600::createModeParam3CQV600(data, micro);
    }
    return completePage(new (std::nothrow) ModeParam3C(data, micro));
}
