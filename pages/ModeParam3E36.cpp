/*
 * Binds the single 32-byte LU reallocation request to one class: the mode is at byte 7, the LU
 * number in two bytes at 8, the capacity in four at 10 and the new LU number in two at 14.
 */
#include "pages/ModeParam3E36.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E36Field;

constexpr ModeParam3E36Layout layout3E36() {
    ModeParam3E36Layout l;
    l.size = 32;
    l[F::mode] = u8(7);
    l[F::lun] = u16(8);
    l[F::luCapa] = u32(10);
    l[F::newLun] = u16(14);
    return l;
}
constexpr ModeParam3E36Layout kLayout = layout3E36();

}  // namespace

// No model choice is made here: the family factory always builds the QV600 class and passes it to
// completePage.
ModeParam3E36 *ModeParam3E36::createModeParam3E36(Bytes *data, const char *revision) {
    return completePage(ModeParam3E36QV600::createModeParam3E36QV600(data, revision));
}

ModeParam3E36QV600::ModeParam3E36QV600(Bytes *data, const char *revision)
    : ModeParam3E36(data, revision, kLayout) {}

ModeParam3E36QV600 *ModeParam3E36QV600::createModeParam3E36QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E36QV600(data, revision);
}
