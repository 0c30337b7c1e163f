/*
 * Lays out the QV700 asynchronous pair page as one 96-byte record per LU, starting at body offset
 * 8, and picks among three classes by the unit's model and device type. The three variants share
 * every field position and differ only in body size, which sets how many records lie inside the
 * body. The creators wrap allocation in a null check, and the factory hands the result, or null
 * for an unmatched unit, to completePage.
 */
#include "pages/ModeParam3EC0.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EC0Field;

constexpr int kRecord = 96;
constexpr int kCentury = 2000;

// QV700: 2,048 records of 96 bytes from 8.
constexpr ModeParam3EC0Layout qv700Layout() {
    ModeParam3EC0Layout l;
    // 8 + 2048 x 96 = 196616.
    l.size = 196616;
    l[F::pairStatus] = u8(8).by(kRecord);
    l[F::pairAttr] = u8(12).by(kRecord);
    l[F::ctgNum] = u8(13).by(kRecord);
    l[F::remoteLu] = u16(14).by(kRecord);
    l[F::remoteSerial] = text(20, 8).by(kRecord);
    l[F::syncTimeYear] = bcd(72).by(kRecord);
    l[F::syncTimeMonth] = bcd(73).by(kRecord);
    l[F::syncTimeDay] = bcd(74).by(kRecord);
    l[F::syncTimeHour] = bcd(75).by(kRecord);
    l[F::syncTimeMinute] = bcd(76).by(kRecord);
    l[F::syncTimeSecond] = bcd(77).by(kRecord);
    l[F::memberValid] = u8(78).by(kRecord);
    l[F::syncRate] = u8(79).by(kRecord);
    l[F::diffCapacity] = u32(80).by(kRecord);
    l[F::diffRate] = u8(84).by(kRecord);
    l[F::luSize] = u32(88).by(kRecord);
    return l;
}
// Takes the layout by value, so each caller gets its own copy with only the size replaced.
constexpr ModeParam3EC0Layout withSize(ModeParam3EC0Layout l, int size) {
    l.size = size;
    return l;
}
constexpr ModeParam3EC0Layout kQV700 = qv700Layout();
// 8 + 4096 x 96 = 393224; the QV700S size below is 8 + 512 x 96 = 49160.
constexpr ModeParam3EC0Layout kQV700H = withSize(qv700Layout(), 393224);  // 4,096 LUs
constexpr ModeParam3EC0Layout kQV700S = withSize(qv700Layout(), 49160);   // 512 LUs

template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3EC0 *ModeParam3EC0::createModeParam3EC0(Bytes *data, const char *revision, Unit *unit) {
    // A null unit maps to -1 for both values, which matches no branch and leaves page null. Device
    // type 3, or any type above 4, also falls through to null.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3EC0 *page = nullptr;
    if (model == 4 && device == 0) {
        page = ModeParam3EC0QV700::createModeParam3EC0QV700(data, revision);
    } else if (model == 4 && device == 1) {
        page = ModeParam3EC0QV700H::createModeParam3EC0QV700H(data, revision);
    } else if (model == 4 && (device == 2 || device == 4)) {
        page = ModeParam3EC0QV700S::createModeParam3EC0QV700S(data, revision);
    }
    return completePage(page);
}

int ModeParam3EC0::getSyncTimeYear(int i) const {
    int year = num(F::syncTimeYear, i);
    // The sign test keeps the error value -1 from being turned into 1999 by the addition.
    return year < 0 ? year : year + kCentury;
}

ModeParam3EC0QV700::ModeParam3EC0QV700(Bytes *data, const char *revision)
    : ModeParam3EC0(data, revision, kQV700) {}
ModeParam3EC0QV700H::ModeParam3EC0QV700H(Bytes *data, const char *revision)
    : ModeParam3EC0QV700(data, revision, kQV700H) {}
ModeParam3EC0QV700S::ModeParam3EC0QV700S(Bytes *data, const char *revision)
    : ModeParam3EC0QV700(data, revision, kQV700S) {}

ModeParam3EC0QV700 *ModeParam3EC0QV700::createModeParam3EC0QV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3EC0QV700(data, revision));
}
ModeParam3EC0QV700H *ModeParam3EC0QV700H::createModeParam3EC0QV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3EC0QV700H(data, revision));
}
ModeParam3EC0QV700S *ModeParam3EC0QV700S::createModeParam3EC0QV700S(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3EC0QV700S(data, revision));
}
