/*
 * Builds the two subpage 20 layouts once at compile time and gives one to each page class. The
 * QV600 layout starts as a copy of the base layout. It overrides only the page size, the LU number
 * width and the two security fields, so every other offset is the same on both.
 * createModeParam3E20 picks the class from the generation that microToQVType derives from the
 * revision.
 */
#include "pages/ModeParam3E20.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E20Field;

// RE500 and earlier: device i's entry at 12 + 4i.
constexpr ModeParam3E20Layout baseLayout() {
    ModeParam3E20Layout l;
    l.size = 29;
    l[F::mode] = u8(8);
    // by(4) is the stride between devices, so device 1's valid byte sits at 12 + 4 = 16.
    l[F::commandDeviceValid] = u8(12).by(4);
    l[F::commandDeviceLuNo] = u8(13).by(4);
    l[F::commandDeviceSecurity] = u8(14).by(4);
    l[F::sequenceNumber] = text(20, 4);
    return l;
}

// QV600 and QV700: 16-bit LU numbers; security valid and switch at 20 + 2i.
constexpr ModeParam3E20Layout qv600Layout() {
    ModeParam3E20Layout l = baseLayout();
    l.size = 32;
    // The LU number keeps its start byte but becomes a 16-bit value: device 0 at 13, device 1 at
    // 17.
    l[F::commandDeviceLuNo] = u16(13).by(4);
    // The security pair per device is two bytes apart: device 0 at 20 and 21, device 1 at 22 and
    // 23.
    l[F::commandDeviceSecValid] = u8(20).by(2);
    l[F::commandDeviceSec] = u8(21).by(2);
    return l;
}

constexpr ModeParam3E20Layout kBase = baseLayout();
constexpr ModeParam3E20Layout kQV600 = qv600Layout();

}  // namespace

ModeParam3E20::ModeParam3E20(Bytes *data, const char *revision)
    : ModeParam3E20(data, revision, kBase) {}

ModeParam3E20QV600::ModeParam3E20QV600(Bytes *data, const char *revision)
    : ModeParam3E20(data, revision, kQV600) {}

ModeParam3E20QV600 *ModeParam3E20QV600::createModeParam3E20QV600(Bytes *data,
                                                                 const char *revision) {
    // Can return null when allocation fails, and it does not complete the page, so the caller must
    // pass the result through completePage.
    return new (std::nothrow) ModeParam3E20QV600(data, revision);
}

ModeParam3E20 *ModeParam3E20::createModeParam3E20(Bytes *data, const char *revision) {
    const int generation = microToQVType(revision);
    // Generations 3 and 4 share the QV600 layout, and every other value gets the base layout.
    if (generation == 3 || generation == 4) {
        return completePage(ModeParam3E20QV600::createModeParam3E20QV600(data, revision));
    }
    return completePage(new (std::nothrow) ModeParam3E20(data, revision));
}
