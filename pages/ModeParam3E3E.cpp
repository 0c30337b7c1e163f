/*
 * Maps the virtual-volume request onto a 144-byte page: an operation byte, the primary LU number,
 * and 31 four-byte entries. Entry k has its valid byte at 20 + 4k and its LU number at 22 + 4k.
 * One QV600 layout serves every revision.
 */
#include "pages/ModeParam3E3E.h"

#include "core/foundation/ThreadLock.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E3EField;

constexpr ModeParam3E3ELayout qv600Layout() {
    ModeParam3E3ELayout l;
    l.size = 144;  // 20 + 31 x 4
    l[F::operation] = u8(15);
    l[F::pvolLun] = u16(16);
    l[F::vvolValid] = u8(20).by(4);
    l[F::vvolLun] = u16(22).by(4);
    return l;
}
constexpr ModeParam3E3ELayout kQV600 = qv600Layout();

}  // namespace

ModeParam3E3E *ModeParam3E3E::createModeParam3E3E(Bytes *data, const char *revision) {
    return completePage(ModeParam3E3EQV600::createModeParam3E3EQV600(data, revision));
}

int ModeParam3E3E::getIndex(int k) const {
    // Subtracting the first entry's offset turns 20 + 4k into 4k; entry 30, the last, gives 120.
    int at = field(F::vvolValid).at(k);
    return at < 0 ? -1 : at - field(F::vvolValid).offset;
}

ModeParam3E3EQV600::ModeParam3E3EQV600(Bytes *data, const char *revision)
    : ModeParam3E3E(data, revision, kQV600) {}

ModeParam3E3EQV600 *ModeParam3E3EQV600::createModeParam3E3EQV600(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E3EQV600 *page = new (std::nothrow) ModeParam3E3EQV600(data, revision);
    null_check(page);
    return page;
}
