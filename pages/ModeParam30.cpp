/*
 * Places the page-30 fields for each model and picks the class and layout from the revision's
 * generation. Four constant layouts build on one another: the base, RE500 with wider rows, QV600
 * with a row count, and QV600H shifted for the longer group-2 header. The role tests are written
 * once in a template and instantiated for both header forms. The group-1 factory chooses
 * ModeParam30 or ModeParam30QV600; the group-2 factory makes only ModeParam30QV600H. completePage
 * finishes either.
 */
#include "pages/ModeParam30.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam30Field;

// VU350, ZI400 and any model without a layout of its own: rows of 8 positions.
constexpr ModeParam30Layout baseLayout() {
    ModeParam30Layout l;
    l.size = 64;
    l.rolesByModelType = true;
    l[F::spareDiskMode] = u8(4).bits(5, 0x07);
    l[F::numberOfSpareDiskDrives] = u8(4).masked(0x1F);
    // Position p of row r sits at byte 8 + 8*r + p, so row 2, position 3 is byte 27.
    l[F::driveConfiguration] = u8(8).by(8).by2(1);
    return l;
}
constexpr ModeParam30Layout kBase = baseLayout();

// RE500: rows of 10 positions.
constexpr ModeParam30Layout re500Layout() {
    ModeParam30Layout l = kBase;
    l.size = 112;
    l[F::driveConfiguration] = u8(8).by(10).by2(1);
    return l;
}
constexpr ModeParam30Layout kRE500 = re500Layout();

// QV600 (group 1): a row count and rows of 15 positions.
constexpr ModeParam30Layout qv600Layout() {
    ModeParam30Layout l = kBase;
    l.size = 240;
    // QV600 and the layouts copied from it read drive roles from the configuration byte, not from
    // fixed positions.
    l.rolesByModelType = false;
    l[F::numberOfRows] = u8(5);
    l[F::driveConfiguration] = u8(8).by(15).by2(1);
    return l;
}
constexpr ModeParam30Layout kQV600 = qv600Layout();

// QV600H and QV700 (group 2): everything moves 8 bytes down, after the
// 16-bit page length and the subpage code; a drive count at 10.
constexpr ModeParam30Layout qv600HLayout() {
    ModeParam30Layout l = kQV600;
    l.size = 480;
    l[F::numberOfDrives] = u8(10);
    // Same fields as the base layout, each 8 bytes further on.
    l[F::spareDiskMode] = u8(12).bits(5, 0x07);
    l[F::numberOfSpareDiskDrives] = u8(12).masked(0x1F);
    l[F::numberOfRows] = u8(13);
    l[F::driveConfiguration] = u8(16).by(15).by2(1);
    return l;
}
constexpr ModeParam30Layout kQV600H = qv600HLayout();

// Configuration bits 6-4 of a spare drive.
constexpr int kRoleBits = 0x70;
constexpr int kSpareRole = 0x40;

}  // namespace

template <class Base>
int ModeParam30Fields<Base>::isUsedDataDisk(int r, int p) const {
    // Only the base and RE500 layouts set rolesByModelType. QV type 0 then counts positions up to
    // 4 in rows up to 3, and type 1 positions up to 4 in rows up to 5. Any other type falls
    // through to 1.
    if (this->layout.rolesByModelType) {
        switch (this->getQVType()) {
            case 0:
                return (p <= 4 && r <= 3) ? 1 : 0;
            case 1:
                return (p <= 4 && r <= 5) ? 1 : 0;
            default:
                break;
        }
    }
    return 1;
}

template <class Base>
int ModeParam30Fields<Base>::isSpareDisk(int r, int p) const {
    if (this->layout.rolesByModelType) {
        switch (this->getQVType()) {
            case 0:
                return (r == 4 && p == 4) ? 1 : 0;
            case 1:
                return ((r == 0 || r == 1) && p == 5) ? 1 : 0;
            default:
                break;
        }
    }
    // Masks bits 6-4 and compares them with 100: configuration 0x45 masks to 0x40 and counts as
    // spare, while 0x50 masks to 0x50 and does not.
    return (getDriveConfiguration(r, p) & kRoleBits) == kSpareRole ? 1 : 0;
}

// The member templates are defined only in this file, so both header forms get their code emitted
// here.
template class ModeParam30Fields<ModeParam>;
template class ModeParam30Fields<ModeParam2>;

ModeParam30::ModeParam30(Bytes *data, const char *revision)
    : ModeParam30(data, revision, microToQVType(revision) == 2 ? kRE500 : kBase) {}

ModeParam30QV600::ModeParam30QV600(Bytes *data, const char *revision)
    : ModeParam30(data, revision, kQV600) {}

ModeParam30QV600 *ModeParam30QV600::createModeParam30QV600(Bytes *data, const char *revision) {
    return new (std::nothrow) ModeParam30QV600(data, revision);
}

ModeParam30 *ModeParam30::createModeParam30(Bytes *data, char *revision) {
    // The bare QV600 creator only allocates, so completePage finishes it here, typed as the base
    // class.
    if (microToQVType(revision) == 3) {
        return completePage<ModeParam30>(ModeParam30QV600::createModeParam30QV600(data, revision));
    }
    return completePage(new (std::nothrow) ModeParam30(data, revision));
}

ModeParam30QV600H::ModeParam30QV600H(Bytes *data, const char *revision)
    : ModeParam30Ex(data, revision, kQV600H) {}

ModeParam30QV600H *ModeParam30QV600H::createModeParam30QV600H(Bytes *data, const char *revision) {
    return new (std::nothrow) ModeParam30QV600H(data, revision);
}

ModeParam30Ex *ModeParam30Ex::createModeParam30Ex(Bytes *data, char *revision, Unit *unit) {
    int generation = microToQVType(revision);
    ModeParam30Ex *page = nullptr;
    // Generation 3 needs the unit to recognize a QV600H. With a null unit or any other generation,
    // page stays null when it reaches completePage.
    if (generation == 4 || (generation == 3 && unit != nullptr && unit->isQV600H())) {
        page = ModeParam30QV600H::createModeParam30QV600H(data, revision);
    }
    return completePage(page);
}
