/*
 * Gives each model its spare-drive layout and chooses the class by the model type read from the
 * revision. The unit is used only to tell a QV600H apart. Every layout is a count byte followed by
 * a table of 8-byte entries; only the table start and the page size differ between models. The
 * per-model creators only allocate, so the completePage call in createModeParam3E12 does the null
 * check and initialisation for all of them.
 */
#include "pages/ModeParam3E12.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E12Field;

constexpr int kEntry = 8;

// VU350, ZI400, RE500: 5 entries.
constexpr ModeParam3E12Layout baseLayout() {
    ModeParam3E12Layout l;
    // 8 + 8 x 5 entries = 48; sized() reaches 128 for 15 entries and 248 for 30 by the same sum.
    l.size = 48;
    l[F::spareNumber] = u8(7);
    l[F::spareStatus] = u8(8).by(kEntry);
    l[F::hduNumber] = u8(10).by(kEntry);
    l[F::unitNumber] = u8(11).by(kEntry);
    l[F::recoveryHDUNumber] = u8(12).by(kEntry);
    l[F::recoveryUnitNumber] = u8(13).by(kEntry);
    return l;
}

constexpr ModeParam3E12Layout sized(int size) {
    ModeParam3E12Layout l = baseLayout();
    l.size = size;
    return l;
}

// QV700: every field 8 bytes further on; 30 entries.
constexpr ModeParam3E12Layout qv700Layout() {
    ModeParam3E12Layout l;
    // The entries start at 16 here, so 16 + 8 x 30 = 256.
    l.size = 256;
    l[F::spareNumber] = u8(15);
    l[F::spareStatus] = u8(16).by(kEntry);
    l[F::hduNumber] = u8(18).by(kEntry);
    l[F::unitNumber] = u8(19).by(kEntry);
    l[F::recoveryHDUNumber] = u8(20).by(kEntry);
    l[F::recoveryUnitNumber] = u8(21).by(kEntry);
    return l;
}

constexpr ModeParam3E12Layout kBase = baseLayout();
constexpr ModeParam3E12Layout kQV600 = sized(128);       // 15 entries
constexpr ModeParam3E12Layout kQV600HLong = sized(248);  // 30 entries
constexpr ModeParam3E12Layout kQV700 = qv700Layout();

const ModeParam3E12Layout &qv600HFor(const char *revision) {
    // A revision that compares below "x658" keeps the 15-entry page; an equal or later one gets
    // the 30-entry page.
    return Unit::versionCompare(revision, "x658") < 0 ? kQV600 : kQV600HLong;
}

}  // namespace

ModeParam3E12::ModeParam3E12(Bytes *data, const char *revision)
    : ModeParam3E12(data, revision, kBase) {}

ModeParam3E12QV600::ModeParam3E12QV600(Bytes *data, const char *revision)
    : ModeParam3E12(data, revision, kQV600) {}

ModeParam3E12QV600H::ModeParam3E12QV600H(Bytes *data, const char *revision)
    : ModeParam3E12QV600(data, revision, qv600HFor(revision)) {}

ModeParam3E12QV700::ModeParam3E12QV700(Bytes *data, const char *revision)
    : ModeParam3E12QV600(data, revision, kQV700) {}

ModeParam3E12QV600 *ModeParam3E12QV600::createModeParam3E12QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E12QV600(data, revision);
}

ModeParam3E12QV600H *ModeParam3E12QV600H::createModeParam3E12QV600H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E12QV600H(data, revision);
}

ModeParam3E12QV700 *ModeParam3E12QV700::createModeParam3E12QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E12QV700(data, revision);
}

ModeParam3E12 *ModeParam3E12::createModeParam3E12(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E12 *page = nullptr;
    // The model type comes from the revision, so unit may be null; on model type 3 a null unit
    // gets the plain QV600 page.
    switch (microToQVType(revision)) {
        case 4:
            page = ModeParam3E12QV700::createModeParam3E12QV700(data, revision);
            break;
        case 3:
            if (unit != nullptr && unit->isQV600H()) {
                page = ModeParam3E12QV600H::createModeParam3E12QV600H(data, revision);
            } else {
                page = ModeParam3E12QV600::createModeParam3E12QV600(data, revision);
            }
            break;
        default:
            // Every other model type, unknown ones included, falls back to the 5-entry base
            // layout.
            page = new (std::nothrow) ModeParam3E12(data, revision);
            break;
    }
    return completePage(page);
}
