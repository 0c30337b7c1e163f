/*
 * Holds the three fixed layouts of the unify request and one class per layout, with each
 * constructor handing its table to the protected base constructor. createModeParam3E22 picks the
 * class from the generation that microToQVType derives from the revision.
 */
#include "pages/ModeParam3E22.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E22Field;

constexpr ModeParam3E22Layout baseLayout() {
    ModeParam3E22Layout l;
    l.size = 9;
    l[F::uniteSeparate] = u8(6);
    l[F::parentLUN] = u8(7);
    l[F::childLUN] = u8(8);
    return l;
}

constexpr ModeParam3E22Layout qv600Layout() {
    ModeParam3E22Layout l = baseLayout();
    l.size = 12;
    // Both LU numbers widen to 16 bits and move up, and the unite/separate byte stays at 6.
    l[F::parentLUN] = u16(8);
    l[F::childLUN] = u16(10);
    return l;
}

constexpr ModeParam3E22Layout qv700Layout() {
    // This layout copies the base layout, not the QV600 one, and overrides all three offsets, so a
    // change to qv600Layout does not reach it.
    ModeParam3E22Layout l = baseLayout();
    l.size = 16;
    l[F::uniteSeparate] = u8(8);
    l[F::parentLUN] = u16(12);
    l[F::childLUN] = u16(14);
    return l;
}

constexpr ModeParam3E22Layout kBase = baseLayout();
constexpr ModeParam3E22Layout kQV600 = qv600Layout();
constexpr ModeParam3E22Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E22::ModeParam3E22(Bytes *data, const char *revision)
    : ModeParam3E22(data, revision, kBase) {}

ModeParam3E22QV600::ModeParam3E22QV600(Bytes *data, const char *revision)
    : ModeParam3E22(data, revision, kQV600) {}

ModeParam3E22QV700::ModeParam3E22QV700(Bytes *data, const char *revision)
    : ModeParam3E22(data, revision, kQV700) {}

ModeParam3E22QV600 *ModeParam3E22QV600::createModeParam3E22QV600(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E22QV600(data, revision));
}

ModeParam3E22QV700 *ModeParam3E22QV700::createModeParam3E22QV700(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E22QV700(data, revision));
}

ModeParam3E22 *ModeParam3E22::createModeParam3E22(Bytes *data, const char *revision) {
    // Generations 4 and 3 use creators that already call completePage, so their results are
    // returned as they are. Any other value gets the base layout.
    switch (microToQVType(revision)) {
        case 4:
            return ModeParam3E22QV700::createModeParam3E22QV700(data, revision);
        case 3:
            return ModeParam3E22QV600::createModeParam3E22QV600(data, revision);
        default:
            return completePage(new (std::nothrow) ModeParam3E22(data, revision));
    }
}
