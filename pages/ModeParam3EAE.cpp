/*
 * Builds the QV700 layout of page 3E subpage AE at compile time and returns the QV700 page only
 * for a unit whose model and device types match. The QV700 class only binds that layout to the
 * shared LayoutPage accessors declared in the header.
 */
#include "pages/ModeParam3EAE.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EAEField;

constexpr ModeParam3EAELayout qv700Layout() {
    ModeParam3EAELayout l;
    // There are 20 bytes before the block, so the body needs 20 + 131,072 = 131,092 bytes to hold
    // the whole block that setBiosDizo6Data copies.
    l.size = 20 + ModeParam3EAE::kBlockSize;  // 131,092
    l[F::pcb] = u16(8);
    l[F::biosDizo6Kind] = u8(10);
    l[F::locateKind] = u8(11);
    l[F::transSize] = u32(16);
    l[F::biosDizo6Data] = block(20, ModeParam3EAE::kBlockSize);
    return l;
}
constexpr ModeParam3EAELayout kQV700 = qv700Layout();

}  // namespace

ModeParam3EAE *ModeParam3EAE::createModeParam3EAE(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EAE *page = nullptr;
    // With no unit the device is -1, which none of the listed device types match.
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    if (unit != nullptr && unit->getQVType() == 4 &&
        (device == 0 || device == 1 || device == 2 || device == 4)) {
        page = ModeParam3EAEQV700::createModeParam3EAEQV700(data, revision);
    }
    return completePage(page);
}

ModeParam3EAEQV700::ModeParam3EAEQV700(Bytes *data, const char *revision)
    : ModeParam3EAE(data, revision, kQV700) {}

ModeParam3EAEQV700 *ModeParam3EAEQV700::createModeParam3EAEQV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3EAEQV700(data, revision);
}
