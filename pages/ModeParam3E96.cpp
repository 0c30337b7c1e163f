/*
 * Describes the LU migration pair pages as compile-time layouts and picks one by the unit's model
 * and device type. All three variants share one field table built by qv700Layout. withSize copies
 * that table and changes only the page size, so the QV700H and QV700S classes pass their layout up
 * through the protected QV700 constructor. Whatever the factory produces, nullptr included, goes
 * to completePage.
 */
#include "pages/ModeParam3E96.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E96Field;

// Stride between pair records: a field of record p lies at its base offset plus 32p.
constexpr int kRecord = 32;

// QV700: 1,024 pair records of 32 bytes from 16.
constexpr ModeParam3E96Layout qv700Layout() {
    ModeParam3E96Layout l;
    // 16 + 1,024 x 32. Record 3's P-VOL LUN, for instance, is the 16-bit value at 24 + 96 = 120.
    l.size = 32784;
    l[F::pairValid] = u8(16).by(kRecord);
    l[F::copyingPace] = u8(17).by(kRecord);
    l[F::ownerID] = u8(18).by(kRecord);
    l[F::pvolLUN] = u16(24).by(kRecord);
    l[F::pvolRgNum] = u8(26).by(kRecord);
    l[F::svolLUN] = u16(28).by(kRecord);
    l[F::svolRgNum] = u8(30).by(kRecord);
    l[F::luMigrationStatus] = u8(32).by(kRecord);
    l[F::percent] = u8(33).by(kRecord);
    l[F::errorFactor] = u16(34).by(kRecord);
    return l;
}
constexpr ModeParam3E96Layout withSize(ModeParam3E96Layout l, int size) {
    l.size = size;
    return l;
}
constexpr ModeParam3E96Layout kQV700 = qv700Layout();
// 65552 = 16 + 2,048 x 32 and 8208 = 16 + 256 x 32. The field offsets are the same; only the end
// of the body moves.
constexpr ModeParam3E96Layout kQV700H = withSize(qv700Layout(), 65552);  // 2,048 pairs
constexpr ModeParam3E96Layout kQV700S = withSize(qv700Layout(), 8208);   // 256 pairs

template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E96 *ModeParam3E96::createModeParam3E96(Bytes *data, const char *revision, Unit *unit) {
    // A null unit gives -1 for both values, which matches no branch, so the page stays nullptr.
    // Device type 3 or any other model does the same.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3E96 *page = nullptr;
    if (model == 4 && device == 0) {
        page = ModeParam3E96QV700::createModeParam3E96QV700(data, revision);
    } else if (model == 4 && device == 1) {
        page = ModeParam3E96QV700H::createModeParam3E96QV700H(data, revision);
    } else if (model == 4 && (device == 2 || device == 4)) {
        page = ModeParam3E96QV700S::createModeParam3E96QV700S(data, revision);
    }
    return completePage(page);
}

ModeParam3E96QV700::ModeParam3E96QV700(Bytes *data, const char *revision)
    : ModeParam3E96(data, revision, kQV700) {}
ModeParam3E96QV700H::ModeParam3E96QV700H(Bytes *data, const char *revision)
    : ModeParam3E96QV700(data, revision, kQV700H) {}
ModeParam3E96QV700S::ModeParam3E96QV700S(Bytes *data, const char *revision)
    : ModeParam3E96QV700(data, revision, kQV700S) {}

ModeParam3E96QV700 *ModeParam3E96QV700::createModeParam3E96QV700(Bytes *data,
                                                                 const char *revision) {
    // Allocation uses nothrow new, so a failure yields nullptr, which checked passes to null_check
    // before returning it.
    return checked(new (std::nothrow) ModeParam3E96QV700(data, revision));
}
ModeParam3E96QV700H *ModeParam3E96QV700H::createModeParam3E96QV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E96QV700H(data, revision));
}
ModeParam3E96QV700S *ModeParam3E96QV700S::createModeParam3E96QV700S(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E96QV700S(data, revision));
}
