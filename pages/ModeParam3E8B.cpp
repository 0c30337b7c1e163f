/*
 * Builds one subpage 8B layout of 40-byte LU records and four size variants of it, then picks a
 * class by the unit's model and device type. Every variant shares the same record offsets. Each
 * creator allocates and null_checks, and completePage receives the page, or nullptr for a model
 * type 4 unit whose device type has no class.
 */
#include "pages/ModeParam3E8B.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E8BField;

constexpr int kRecord = 40;

// 2,048 records of 40 bytes from 16.
constexpr ModeParam3E8BLayout qv600Layout() {
    ModeParam3E8BLayout l;
    // 16 + 2,048 x 40 = 81,936.
    l.size = 81936;
    l[F::pairStatus] = u8(16).by(kRecord);
    l[F::volAttribute] = u8(17).by(kRecord);
    l[F::changedRate] = u8(18).by(kRecord);
    // In record i the RAID type covers bytes 20 + 40 i to 35 + 40 i. The serial number follows at
    // 36 and the LDEV number at 52, and 52 + 4 = 56 = 16 + 40 ends exactly at the next record.
    l[F::raidType] = text(20, 16).by(kRecord);
    l[F::remoteSerialNo] = text(36, 16).by(kRecord);
    l[F::remoteLDEVNo] = text(52, 4).by(kRecord);
    return l;
}
// The layout is taken by value, so only the copy's size changes.
constexpr ModeParam3E8BLayout withSize(ModeParam3E8BLayout l, int size) {
    l.size = size;
    return l;
}
constexpr ModeParam3E8BLayout kQV600 = qv600Layout();
constexpr ModeParam3E8BLayout kQV700 = qv600Layout();
// 16 + 4,096 x 40 = 163,856, and for QV700S 16 + 512 x 40 = 20,496.
constexpr ModeParam3E8BLayout kQV700H = withSize(qv600Layout(), 163856);  // 4,096 LUs
constexpr ModeParam3E8BLayout kQV700S = withSize(qv600Layout(), 20496);   // 512 LUs

template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E8B *ModeParam3E8B::createModeParam3E8B(Bytes *data, const char *revision, Unit *unit) {
    // Without a unit the model is -1, which is not 4, so the QV600 branch is taken; this subpage
    // never fails for a missing unit.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3E8B *page = nullptr;
    if (model != 4) {
        page = ModeParam3E8BQV600::createModeParam3E8BQV600(data, revision);
    } else if (device == 0) {
        page = ModeParam3E8BQV700::createModeParam3E8BQV700(data, revision);
    } else if (device == 1) {
        page = ModeParam3E8BQV700H::createModeParam3E8BQV700H(data, revision);
    } else if (device == 2 || device == 4) {
        page = ModeParam3E8BQV700S::createModeParam3E8BQV700S(data, revision);
    }
    return completePage(page);
}

ModeParam3E8BQV600::ModeParam3E8BQV600(Bytes *data, const char *revision)
    : ModeParam3E8B(data, revision, kQV600) {}
// Each QV700 class passes its own layout through the protected constructor of its base.
ModeParam3E8BQV700::ModeParam3E8BQV700(Bytes *data, const char *revision)
    : ModeParam3E8BQV600(data, revision, kQV700) {}
ModeParam3E8BQV700H::ModeParam3E8BQV700H(Bytes *data, const char *revision)
    : ModeParam3E8BQV700(data, revision, kQV700H) {}
ModeParam3E8BQV700S::ModeParam3E8BQV700S(Bytes *data, const char *revision)
    : ModeParam3E8BQV700(data, revision, kQV700S) {}

ModeParam3E8BQV600 *ModeParam3E8BQV600::createModeParam3E8BQV600(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E8BQV600(data, revision));
}
ModeParam3E8BQV700 *ModeParam3E8BQV700::createModeParam3E8BQV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E8BQV700(data, revision));
}
ModeParam3E8BQV700H *ModeParam3E8BQV700H::createModeParam3E8BQV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E8BQV700H(data, revision));
}
ModeParam3E8BQV700S *ModeParam3E8BQV700S::createModeParam3E8BQV700S(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E8BQV700S(data, revision));
}
