/*
 * Builds the written parity-correction request page for the unit's model and device type, choosing
 * one of six fixed byte layouts. Each layout places a 16-bit LU count and a table of 8-byte
 * entries, each a 16-bit LU number and an 8-bit correction mode, inside a body whose size sets how
 * many entries fit. createModeParam3E4B reads the unit's types, calls the matching subclass
 * creator, and passes the result to completePage, or null when nothing matches. Each subclass
 * differs from its parent only in the layout constant it hands to the shared protected
 * constructor.
 */
#include "pages/ModeParam3E4B.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E4BField;

// Stride between table entries; each size below equals the table start plus a whole number of
// these strides.
constexpr int kEntry = 8;

// RE500 and QV600: count at 4, entries from 16; RE500 holds 128 of them.
constexpr ModeParam3E4BLayout re500Layout() {
    ModeParam3E4BLayout l;
    // 16 header bytes plus 128 entries of 8 bytes: 16 + 128 × 8 = 1040.
    l.size = 1040;
    l[F::luCount] = u16(4);
    // Entry n's LU number sits at 16 + 8n and its mode two bytes later, so entry 3 uses offsets 40
    // and 42.
    l[F::correctLuEntry] = u16(16).by(kEntry);
    l[F::correctModeEntry] = u8(18).by(kEntry);
    return l;
}
// QV700: count at 8, entries from 20.
constexpr ModeParam3E4BLayout qv700Layout() {
    // Starts from the RE500 layout but overwrites the size and all three fields, so only the
    // four-byte shift and the larger size differ: entry 3's LU number moves to 44.
    ModeParam3E4BLayout l = re500Layout();
    l.size = 16404;
    l[F::luCount] = u16(8);
    l[F::correctLuEntry] = u16(20).by(kEntry);
    l[F::correctModeEntry] = u8(22).by(kEntry);
    return l;
}
// Changes the size only; the offsets stay, so the variants built with it differ just in how many
// entries fit.
constexpr ModeParam3E4BLayout withSize(ModeParam3E4BLayout l, int size) {
    l.size = size;
    return l;
}
constexpr ModeParam3E4BLayout kQV500 = re500Layout();
// 16 + 512 × 8 = 4112; the QV700 variants use 20 instead of 16, as in 20 + 4096 × 8 = 32788.
constexpr ModeParam3E4BLayout kQV600 = withSize(re500Layout(), 4112);    // 512 entries
constexpr ModeParam3E4BLayout kQV600H = withSize(re500Layout(), 16400);  // 2,048
constexpr ModeParam3E4BLayout kQV700 = qv700Layout();                    // 2,048
constexpr ModeParam3E4BLayout kQV700H = withSize(qv700Layout(), 32788);  // 4,096
constexpr ModeParam3E4BLayout kQV700S = withSize(qv700Layout(), 4116);   // 512

template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E4B *ModeParam3E4B::createModeParam3E4B(Bytes *data, const char *revision, Unit *unit) {
    // Without a unit both types are -1, which no branch below matches, so page stays null.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3E4B *page = nullptr;
    if (model == 2) {
        page = ModeParam3E4BQV500::createModeParam3E4BQV500(data, revision);
    } else if (model == 3 && (device == 0 || device == 2 || device == 4)) {
        page = ModeParam3E4BQV600::createModeParam3E4BQV600(data, revision);
    } else if (model == 3 && device == 1) {
        page = ModeParam3E4BQV600H::createModeParam3E4BQV600H(data, revision);
    } else if (model == 4 && device == 0) {
        page = ModeParam3E4BQV700::createModeParam3E4BQV700(data, revision);
    } else if (model == 4 && device == 1) {
        page = ModeParam3E4BQV700H::createModeParam3E4BQV700H(data, revision);
    } else if (model == 4 && (device == 2 || device == 4)) {
        page = ModeParam3E4BQV700S::createModeParam3E4BQV700S(data, revision);
    }
    return completePage(page);
}

ModeParam3E4BQV500::ModeParam3E4BQV500(Bytes *data, const char *revision)
    : ModeParam3E4B(data, revision, kQV500) {}
ModeParam3E4BQV600::ModeParam3E4BQV600(Bytes *data, const char *revision)
    : ModeParam3E4B(data, revision, kQV600) {}
ModeParam3E4BQV600H::ModeParam3E4BQV600H(Bytes *data, const char *revision)
    : ModeParam3E4BQV600(data, revision, kQV600H) {}
ModeParam3E4BQV700::ModeParam3E4BQV700(Bytes *data, const char *revision)
    : ModeParam3E4B(data, revision, kQV700) {}
ModeParam3E4BQV700H::ModeParam3E4BQV700H(Bytes *data, const char *revision)
    : ModeParam3E4BQV700(data, revision, kQV700H) {}
ModeParam3E4BQV700S::ModeParam3E4BQV700S(Bytes *data, const char *revision)
    : ModeParam3E4BQV700(data, revision, kQV700S) {}

ModeParam3E4BQV500 *ModeParam3E4BQV500::createModeParam3E4BQV500(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E4BQV500(data, revision));
}
ModeParam3E4BQV600 *ModeParam3E4BQV600::createModeParam3E4BQV600(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E4BQV600(data, revision));
}
ModeParam3E4BQV600H *ModeParam3E4BQV600H::createModeParam3E4BQV600H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E4BQV600H(data, revision));
}
ModeParam3E4BQV700 *ModeParam3E4BQV700::createModeParam3E4BQV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E4BQV700(data, revision));
}
ModeParam3E4BQV700H *ModeParam3E4BQV700H::createModeParam3E4BQV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E4BQV700H(data, revision));
}
ModeParam3E4BQV700S *ModeParam3E4BQV700S::createModeParam3E4BQV700S(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E4BQV700S(data, revision));
}
