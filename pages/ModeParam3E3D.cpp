/*
 * Lays out the pool page as 16 header bytes and then two 528-byte pool blocks, each holding 16
 * bytes of pool values and 128 four-byte LU slots. getIndex and getLUNIndex turn absolute field
 * offsets into relative indexes. The single QV600 layout serves every revision.
 */
#include "pages/ModeParam3E3D.h"

#include "core/foundation/ThreadLock.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E3DField;

constexpr int kPool = 528;  // 16 bytes of pool values, then 128 slots of 4
constexpr int kSlot = 4;

constexpr ModeParam3E3DLayout qv600Layout() {
    ModeParam3E3DLayout l;
    l.size = 1072;  // 16 + 2 x 528
    l[F::poolCapacityUnit] = u16(12);
    l[F::operation] = u8(15);
    l[F::allCapa] = u32(16).by(kPool);
    l[F::usedCapa] = u32(20).by(kPool);
    l[F::usedRate] = u8(28).by(kPool);
    l[F::thresholdValid] = u8(29).by(kPool);
    l[F::threshold] = u8(30).by(kPool);
    l[F::poolStatus] = u8(31).by(kPool);
    // Two strides: slot k of pool i has its valid byte at 32 + 528i + 4k (for example, pool 1 slot
    // 2 at 568), and its LU number lies two bytes on.
    l[F::poolLuValid] = u8(32).by(kPool).by2(kSlot);
    l[F::poolLu] = u16(34).by(kPool).by2(kSlot);
    return l;
}
constexpr ModeParam3E3DLayout kQV600 = qv600Layout();

}  // namespace

ModeParam3E3D *ModeParam3E3D::createModeParam3E3D(Bytes *data, const char *revision) {
    return completePage(ModeParam3E3DQV600::createModeParam3E3DQV600(data, revision));
}

int ModeParam3E3D::getIndex(int i) const {
    int at = field(F::allCapa).at(i);
    return at < 0 ? -1 : at - field(F::allCapa).offset;
}

int ModeParam3E3D::getLUNIndex(int k) const {
    // Pool 0 serves only as a base. Subtracting the field offset leaves 4k, which is the same for
    // either pool.
    int at = field(F::poolLuValid).at(0, k);
    return at < 0 ? -1 : at - field(F::poolLuValid).offset;
}

ModeParam3E3DQV600::ModeParam3E3DQV600(Bytes *data, const char *revision)
    : ModeParam3E3D(data, revision, kQV600) {}

ModeParam3E3DQV600 *ModeParam3E3DQV600::createModeParam3E3DQV600(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E3DQV600 *page = new (std::nothrow) ModeParam3E3DQV600(data, revision);
    null_check(page);
    return page;
}
