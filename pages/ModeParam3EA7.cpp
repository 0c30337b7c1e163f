/*
 * Lays out a 128-byte NAS OS control request made only of fixed fields, and creates it for a QV700
 * unit of device type 0, 1, 2 or 4.
 */
#include "pages/ModeParam3EA7.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EA7Field;

constexpr ModeParam3EA7Layout qv700Layout() {
    ModeParam3EA7Layout l;
    l.size = 128;
    l[F::ctl] = u16(8);
    l[F::pcb] = u16(10);
    l[F::control] = u32(12);
    // Occupies bytes 16 to 100; the bytes from 101 to 127 are not mapped.
    l[F::bootopt] = text(16, ModeParam3EA7::kBootoptSize);
    return l;
}
constexpr ModeParam3EA7Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3EA7 *ModeParam3EA7::createModeParam3EA7(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EA7 *page = nullptr;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    // The explicit null test guards the getQVType call; device is already -1 for a null unit.
    if (unit != nullptr && unit->getQVType() == 4 &&
        (device == 0 || device == 1 || device == 2 || device == 4)) {
        page = ModeParam3EA7QV700::createModeParam3EA7QV700(data, revision);
    }
    return completePage(page);
}

ModeParam3EA7QV700::ModeParam3EA7QV700(Bytes *data, const char *revision)
    : ModeParam3EA7(data, revision, kQV700) {}

ModeParam3EA7QV700 *ModeParam3EA7QV700::createModeParam3EA7QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3EA7QV700(data, revision);
}
