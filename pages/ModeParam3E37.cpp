/*
 * Builds the format-list layout in two sizes and lets the factory pick one by the unit. The QV600H
 * layout copies the QV600 fields and only enlarges the buffer from 512 to 2,048 LU flags. The
 * field offsets are therefore the same in both classes, and only the range of n that falls inside
 * the buffer differs.
 */
#include "pages/ModeParam3E37.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E37Field;

// 512 LU entries.
constexpr ModeParam3E37Layout qv600Layout() {
    ModeParam3E37Layout l;
    l.size = 4120;  // 24 + 512 x 8
    l[F::mode] = u8(16);
    l[F::formatEntry] = u8(24).by(8);
    return l;
}
constexpr ModeParam3E37Layout kQV600 = qv600Layout();

// 2,048 LU entries: only the size differs.
constexpr ModeParam3E37Layout qv600HLayout() {
    // Copying kQV600 keeps mode at 16 and LU n's flag at 24 + 8n; LU 2,047's flag lands at 24 +
    // 16,376 = 16,400, inside the size of 16,408.
    ModeParam3E37Layout l = kQV600;
    l.size = 16408;  // 24 + 2,048 x 8
    return l;
}
constexpr ModeParam3E37Layout kQV600H = qv600HLayout();

}  // namespace

ModeParam3E37 *ModeParam3E37::createModeParam3E37(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E37 *page = nullptr;
    // A null unit or any unit that is not QV600H gets the 512-entry page; there n = 512 reaches
    // byte 4,120, which equals the size and lies past the last byte.
    if (unit != nullptr && unit->isQV600H()) {
        page = ModeParam3E37QV600H::createModeParam3E37QV600H(data, revision);
    } else {
        page = ModeParam3E37QV600::createModeParam3E37QV600(data, revision);
    }
    return completePage(page);
}

ModeParam3E37QV600::ModeParam3E37QV600(Bytes *data, const char *revision)
    : ModeParam3E37QV600(data, revision, kQV600) {}

ModeParam3E37QV600 *ModeParam3E37QV600::createModeParam3E37QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E37QV600(data, revision);
}

ModeParam3E37QV600H::ModeParam3E37QV600H(Bytes *data, const char *revision)
    : ModeParam3E37QV600(data, revision, kQV600H) {}

ModeParam3E37QV600H *ModeParam3E37QV600H::createModeParam3E37QV600H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E37QV600H(data, revision);
}
