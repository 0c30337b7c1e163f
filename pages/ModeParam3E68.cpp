/*
 * Builds the read-only pair-information page for the three QV700 device variants. One compile-time
 * layout places each field at a fixed byte inside 40-byte records that start at body offset 8. The
 * variants share that layout and differ only in page size, which sets how many records fit.
 * createModeParam3E68 picks the variant from the unit's model and device type, a creator allocates
 * and null_checks it, and completePage receives the result, including a null page.
 */
#include "pages/ModeParam3E68.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E68Field;

constexpr int kRecord = 40;

// QV700: 2,048 records of 40 bytes from 8.
constexpr ModeParam3E68Layout qv700Layout() {
    ModeParam3E68Layout l;
    // 8 leading bytes plus 2,048 records of 40 bytes: 8 + 81,920 = 81,928.
    l.size = 81928;
    // Each record's fields sit 40i past these offsets: for LU 3 the status is byte 8 + 120 = 128
    // and the remote LUN fills bytes 156-157.
    l[F::pairStatus] = u8(8).by(kRecord);
    l[F::volAttribute] = u8(9).by(kRecord);
    l[F::remoteSerialNo] = text(28, 8).by(kRecord);
    l[F::remoteLUN] = u16(36).by(kRecord);
    l[F::changedRate] = u8(41).by(kRecord);
    return l;
}
// Copies the layout and replaces only the size, so every variant keeps the same field offsets.
constexpr ModeParam3E68Layout withSize(ModeParam3E68Layout l, int size) {
    l.size = size;
    return l;
}
constexpr ModeParam3E68Layout kQV700 = qv700Layout();
// 8 + 4,096 × 40 and 8 + 512 × 40: only the record count changes.
constexpr ModeParam3E68Layout kQV700H = withSize(qv700Layout(), 163848);  // 4,096 LUs
constexpr ModeParam3E68Layout kQV700S = withSize(qv700Layout(), 20488);   // 512 LUs

template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E68 *ModeParam3E68::createModeParam3E68(Bytes *data, const char *revision, Unit *unit) {
    // Without a unit both types are -1, which matches no branch below and leaves the page null.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3E68 *page = nullptr;
    if (model == 4 && device == 0) {
        page = ModeParam3E68QV700::createModeParam3E68QV700(data, revision);
    } else if (model == 4 && device == 1) {
        page = ModeParam3E68QV700H::createModeParam3E68QV700H(data, revision);
    } else if (model == 4 && (device == 2 || device == 4)) {
        page = ModeParam3E68QV700S::createModeParam3E68QV700S(data, revision);
    }
    // A null page from an unmatched model or device type is handed to completePage too.
    return completePage(page);
}

ModeParam3E68QV700::ModeParam3E68QV700(Bytes *data, const char *revision)
    : ModeParam3E68(data, revision, kQV700) {}
// The H and S variants pass their own layout through the QV700 constructor that takes one.
ModeParam3E68QV700H::ModeParam3E68QV700H(Bytes *data, const char *revision)
    : ModeParam3E68QV700(data, revision, kQV700H) {}
ModeParam3E68QV700S::ModeParam3E68QV700S(Bytes *data, const char *revision)
    : ModeParam3E68QV700(data, revision, kQV700S) {}

ModeParam3E68QV700 *ModeParam3E68QV700::createModeParam3E68QV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E68QV700(data, revision));
}
ModeParam3E68QV700H *ModeParam3E68QV700H::createModeParam3E68QV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E68QV700H(data, revision));
}
ModeParam3E68QV700S *ModeParam3E68QV700S::createModeParam3E68QV700S(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E68QV700S(data, revision));
}
