/*
 * Builds the subpage 89 layouts at compile time and picks one by the unit's model and device type.
 * Both classes read the same record offsets and differ only in the least size. Each creator
 * allocates with nothrow new and null_checks, and the public creator hands the result, or nullptr
 * when no case matches, to completePage.
 */
#include "pages/ModeParam3E89.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E89Field;

constexpr int kRecord = 96;

// 2,048 records of 96 bytes from 16; the least size (0x30009) is the one the
// arrays and readers go by, not 16 + 2,048 x 96.
constexpr ModeParam3E89Layout qv600Layout() {
    ModeParam3E89Layout l;
    l.size = 196617;
    l[F::vvolCapacityUnit] = u16(12);
    l[F::pairCount] = u16(14);
    // Each per-record field adds 96 per LU index, so the pair status of LU 2 is the byte at 18 + 2
    // x 96 = 210.
    l[F::pairStatus] = u8(18).by(kRecord);
    l[F::pairAttribute] = u8(19).by(kRecord);
    l[F::poolCtl] = u8(20).by(kRecord);
    // The six time bytes are returned raw; bcdToInt turns a byte such as 0x25 into 25.
    l[F::pairCreateYear] = bcd(21).by(kRecord);
    l[F::pairCreateMonth] = bcd(22).by(kRecord);
    l[F::pairCreateDay] = bcd(23).by(kRecord);
    l[F::pairCreateHour] = bcd(24).by(kRecord);
    l[F::pairCreateMinute] = bcd(25).by(kRecord);
    l[F::pairCreateSecond] = bcd(26).by(kRecord);
    l[F::usedCapa] = u32(28).by(kRecord);
    l[F::changedRate] = u8(32).by(kRecord);
    l[F::allUsedCapa] = u32(36).by(kRecord);
    l[F::poolUsedRate] = u8(40).by(kRecord);
    l[F::capacity] = u32(41).by(kRecord);  // on an odd offset
    l[F::mirrorNo] = u8(49).by(kRecord);
    // The mirror LUN of LU i, slot m, lies at 50 + 96 i + 2 m; for i = 1, m = 3 that is 50 + 96 +
    // 6 = 152.
    l[F::mirrorLUN] = u16(50).by(kRecord).by2(2).unsetReadsMinusOne();
    return l;
}
// QV700H: 4,096 records.
constexpr ModeParam3E89Layout qv700HLayout() {
    // QV700H keeps every QV600 offset and changes only the size, which is exact here: 16 + 4,096 x
    // 96 = 393,232.
    ModeParam3E89Layout l = qv600Layout();
    l.size = 393232;
    return l;
}
// The layouts have static storage, so a reference handed to a constructor stays valid for the
// whole run.
constexpr ModeParam3E89Layout kQV600 = qv600Layout();
constexpr ModeParam3E89Layout kQV700H = qv700HLayout();

template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E89 *ModeParam3E89::createModeParam3E89(Bytes *data, const char *revision, Unit *unit) {
    // Without a unit both values are -1, no branch matches and completePage receives nullptr.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3E89 *page = nullptr;
    // Model type 3 takes the QV600 layout whatever its device type.
    if (model == 3 || (model == 4 && (device == 0 || device == 2 || device == 4))) {
        page = ModeParam3E89QV600::createModeParam3E89QV600(data, revision);
    } else if (model == 4 && device == 1) {
        page = ModeParam3E89QV700H::createModeParam3E89QV700H(data, revision);
    }
    return completePage(page);
}

ModeParam3E89QV600::ModeParam3E89QV600(Bytes *data, const char *revision)
    : ModeParam3E89(data, revision, kQV600) {}
// QV700H goes through the protected QV600 constructor so that it can pass its own layout.
ModeParam3E89QV700H::ModeParam3E89QV700H(Bytes *data, const char *revision)
    : ModeParam3E89QV600(data, revision, kQV700H) {}

ModeParam3E89QV600 *ModeParam3E89QV600::createModeParam3E89QV600(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E89QV600(data, revision));
}
ModeParam3E89QV700H *ModeParam3E89QV700H::createModeParam3E89QV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E89QV700H(data, revision));
}
