/*
 * Reads the older pinned-data layout through one constant table: a one-byte entry count at body
 * byte 8, then 32-bit counts every 4 bytes from body byte 16.
 */
#include "features/status/PinCountsOlder.h"

#include "core/foundation/Bytes.h"

namespace {

using F = PinCountsOlderField;

constexpr PinCountsOlderLayout layoutOlder() {
    PinCountsOlderLayout l;
    l.size = 1;
    l[F::entryCount] = u8(8);
    l[F::pinInfo] = u32(16).by(4);
    return l;
}
constexpr PinCountsOlderLayout kLayout = layoutOlder();

}  // namespace

FieldList PinCountsOlder::fieldList() {
    return kLayout.list();
}

int PinCountsOlder::getEntryCount() const {
    return readField(body, kLayout[F::entryCount]);
}

int PinCountsOlder::getPinInfo(int n) const {
    return readField(body, kLayout[F::pinInfo], n);
}

int PinCountsOlder::entriesInBody() const {
    const PageField &f = kLayout[F::pinInfo];
    const int room = body.getLength() - f.offset;
    // Partial trailing entries are dropped and a body shorter than byte 16 gives 0; e.g. a 40-byte
    // body gives (40 - 16) / 4 = 6 entries.
    return room < 0 ? 0 : room / f.step;
}
