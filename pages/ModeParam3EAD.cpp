/*
 * Lays out a 128-byte request whose only field is a 16-bit board number at offset 8. It is created
 * for a QV700 unit of device type 0, 1, 2 or 4.
 */
#include "pages/ModeParam3EAD.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EADField;

constexpr ModeParam3EADLayout qv700Layout() {
    ModeParam3EADLayout l;
    l.size = 128;
    l[F::pcb] = u16(8);
    return l;
}
constexpr ModeParam3EADLayout kQV700 = qv700Layout();

}  // namespace

ModeParam3EAD *ModeParam3EAD::createModeParam3EAD(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EAD *page = nullptr;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    // The unit is tested for null before getQVType is called; device type 3 or a null unit leaves
    // page as nullptr.
    if (unit != nullptr && unit->getQVType() == 4 &&
        (device == 0 || device == 1 || device == 2 || device == 4)) {
        page = ModeParam3EADQV700::createModeParam3EADQV700(data, revision);
    }
    return completePage(page);
}

ModeParam3EADQV700::ModeParam3EADQV700(Bytes *data, const char *revision)
    : ModeParam3EAD(data, revision, kQV700) {}

ModeParam3EADQV700 *ModeParam3EADQV700::createModeParam3EADQV700(Bytes *data,
                                                                 const char *revision) {
    // Returned unchecked: nullptr from nothrow new reaches completePage unchanged.
    return new (std::nothrow) ModeParam3EADQV700(data, revision);
}
