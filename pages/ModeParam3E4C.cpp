/*
 * Builds the read-only parity-correction status page for the unit's model and device type,
 * choosing one of six fixed byte layouts. Each layout maps per-LU records of 8 bytes holding an
 * 8-bit status, an 8-bit percentage and a 16-bit queue position, which the getters read by index
 * through num. createModeParam3E4C picks the subclass creator from the unit's types and hands the
 * result to completePage, or null when no case fits. The H and S subclasses reuse their parent's
 * protected constructor with a longer or shorter layout.
 */
#include "pages/ModeParam3E4C.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E4CField;

constexpr int kEntry = 8;

// RE500 and QV600: records from 16; RE500 holds 128 of them.
constexpr ModeParam3E4CLayout re500Layout() {
    ModeParam3E4CLayout l;
    l.size = 1040;
    // Record i's status is at 16 + 8i, its percentage at 17 + 8i and its queue position at 18 +
    // 8i; record 2 thus spans offsets 32 to 39, of which the last four map to no field.
    l[F::correctionStatus] = u8(16).by(kEntry);
    l[F::correctPercent] = u8(17).by(kEntry);
    l[F::correctWaitingNo] = u16(18).by(kEntry);
    return l;
}
// QV700: records from 20.
constexpr ModeParam3E4CLayout qv700Layout() {
    ModeParam3E4CLayout l = re500Layout();
    // Same record shape four bytes later, so record 0 begins at 20; 16404 = 20 + 2048 × 8.
    l.size = 16404;
    l[F::correctionStatus] = u8(20).by(kEntry);
    l[F::correctPercent] = u8(21).by(kEntry);
    l[F::correctWaitingNo] = u16(22).by(kEntry);
    return l;
}
constexpr ModeParam3E4CLayout withSize(ModeParam3E4CLayout l, int size) {
    l.size = size;
    return l;
}
constexpr ModeParam3E4CLayout kQV500 = re500Layout();
// 4112 = 16 + 512 × 8 and 16400 = 16 + 2048 × 8; only the size changes, so the offsets above hold
// for every variant.
constexpr ModeParam3E4CLayout kQV600 = withSize(re500Layout(), 4112);    // 512 records
constexpr ModeParam3E4CLayout kQV600H = withSize(re500Layout(), 16400);  // 2,048
constexpr ModeParam3E4CLayout kQV700 = qv700Layout();                    // 2,048
constexpr ModeParam3E4CLayout kQV700H = withSize(qv700Layout(), 32788);  // 4,096
constexpr ModeParam3E4CLayout kQV700S = withSize(qv700Layout(), 4116);   // 512

template <class Page>
Page *checked(Page *page) {
    // new (std::nothrow) returns null instead of throwing when allocation fails, so a failed
    // allocation reaches null_check as a null pointer.
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E4C *ModeParam3E4C::createModeParam3E4C(Bytes *data, const char *revision, Unit *unit) {
    // A null unit yields -1 for both types, so no branch matches and page stays null.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3E4C *page = nullptr;
    // Model 2 ignores the device type; models 3 and 4 with device 3, or with any other unlisted
    // device value, match nothing.
    if (model == 2) {
        page = ModeParam3E4CQV500::createModeParam3E4CQV500(data, revision);
    } else if (model == 3 && (device == 0 || device == 2 || device == 4)) {
        page = ModeParam3E4CQV600::createModeParam3E4CQV600(data, revision);
    } else if (model == 3 && device == 1) {
        page = ModeParam3E4CQV600H::createModeParam3E4CQV600H(data, revision);
    } else if (model == 4 && device == 0) {
        page = ModeParam3E4CQV700::createModeParam3E4CQV700(data, revision);
    } else if (model == 4 && device == 1) {
        page = ModeParam3E4CQV700H::createModeParam3E4CQV700H(data, revision);
    } else if (model == 4 && (device == 2 || device == 4)) {
        page = ModeParam3E4CQV700S::createModeParam3E4CQV700S(data, revision);
    }
    return completePage(page);
}

ModeParam3E4CQV500::ModeParam3E4CQV500(Bytes *data, const char *revision)
    : ModeParam3E4C(data, revision, kQV500) {}
ModeParam3E4CQV600::ModeParam3E4CQV600(Bytes *data, const char *revision)
    : ModeParam3E4C(data, revision, kQV600) {}
// Passes kQV600H through QV600's protected constructor, so the object is a QV600 that reads the
// longer table.
ModeParam3E4CQV600H::ModeParam3E4CQV600H(Bytes *data, const char *revision)
    : ModeParam3E4CQV600(data, revision, kQV600H) {}
ModeParam3E4CQV700::ModeParam3E4CQV700(Bytes *data, const char *revision)
    : ModeParam3E4C(data, revision, kQV700) {}
ModeParam3E4CQV700H::ModeParam3E4CQV700H(Bytes *data, const char *revision)
    : ModeParam3E4CQV700(data, revision, kQV700H) {}
ModeParam3E4CQV700S::ModeParam3E4CQV700S(Bytes *data, const char *revision)
    : ModeParam3E4CQV700(data, revision, kQV700S) {}

ModeParam3E4CQV500 *ModeParam3E4CQV500::createModeParam3E4CQV500(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E4CQV500(data, revision));
}
ModeParam3E4CQV600 *ModeParam3E4CQV600::createModeParam3E4CQV600(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E4CQV600(data, revision));
}
ModeParam3E4CQV600H *ModeParam3E4CQV600H::createModeParam3E4CQV600H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E4CQV600H(data, revision));
}
ModeParam3E4CQV700 *ModeParam3E4CQV700::createModeParam3E4CQV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E4CQV700(data, revision));
}
ModeParam3E4CQV700H *ModeParam3E4CQV700H::createModeParam3E4CQV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E4CQV700H(data, revision));
}
ModeParam3E4CQV700S *ModeParam3E4CQV700S::createModeParam3E4CQV700S(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E4CQV700S(data, revision));
}
