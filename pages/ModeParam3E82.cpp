/*
 * Describes page 3E/82 with one fixed layout and one model class, and every call of the factory
 * builds that class. listUnifiedLus copies a parent's stored LU list entry by entry. The copy ends
 * at the count, at the caller's capacity or at the first negative read.
 */
#include "pages/ModeParam3E82.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E82Field;

constexpr int kRecord = 1056;

// 512 records of 1,056 bytes from offset 16.
constexpr ModeParam3E82Layout qv600Layout() {
    ModeParam3E82Layout l;
    // 16 + 512 records x 1,056 bytes = 540,688.
    l.size = 540688;
    l[F::luUniteInfo] = u8(16).by(kRecord);
    l[F::parentChildInfo] = u8(17).by(kRecord);
    l[F::luCondition] = u8(20).by(kRecord);
    l[F::luSize] = u32(24).by(kRecord);
    l[F::childLuCount] = u16(44).by(kRecord);
    // Entry k of LU i sits at 48 + 1,056 x i + 2 x k, so entry 3 of LU 2 is at 48 + 2,112 + 6 =
    // 2,166.
    l[F::childLuNumber] = u16(48).by(kRecord).by2(2);
    return l;
}
constexpr ModeParam3E82Layout kQV600 = qv600Layout();

}  // namespace

ModeParam3E82 *ModeParam3E82::createModeParam3E82(Bytes *data, const char *revision) {
    return ModeParam3E82QV600::createModeParam3E82QV600(data, revision);
}

int ModeParam3E82::listUnifiedLus(int parent, int *lus, int capacity) const {
    if (lus == nullptr || parent < 0) {
        return 0;
    }
    const int count = boundedCount(getChildLuCount(parent), capacity);
    int listed = 0;
    for (int k = 0; k < count; ++k) {
        int lu = getChildLuNumber(parent, k);
        // A negative read ends the copy early, so fewer than count LUs are stored.
        if (lu < 0) {
            break;
        }
        lus[listed++] = lu;
    }
    return listed;
}

ModeParam3E82QV600::ModeParam3E82QV600(Bytes *data, const char *revision)
    : ModeParam3E82(data, revision, kQV600) {}

ModeParam3E82QV600 *ModeParam3E82QV600::createModeParam3E82QV600(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E82QV600(data, revision));
}
