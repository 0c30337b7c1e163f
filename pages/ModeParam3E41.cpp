/*
 * Builds the two compile-time layouts of the collection-switch page and picks one per revision.
 * The QV700 layout is a copy of the QV600 one with only the valid word moved, so both keep the
 * 32-byte body. The factory hands the bare object, which may be null, to completePage.
 */
#include "pages/ModeParam3E41.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E41Field;

constexpr ModeParam3E41Layout qv600Layout() {
    ModeParam3E41Layout l;
    l.size = 32;
    l[F::valid] = u16(4);
    return l;
}
constexpr ModeParam3E41Layout kQV600 = qv600Layout();

constexpr ModeParam3E41Layout qv700Layout() {
    // Copying kQV600 keeps size 32. Any field later added to the QV600 layout carries over to
    // QV700 unless it is overridden here.
    ModeParam3E41Layout l = kQV600;
    l[F::valid] = u16(8);
    return l;
}
constexpr ModeParam3E41Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E41 *ModeParam3E41::createModeParam3E41(Bytes *data, const char *revision) {
    // microToQVType maps the revision to a model type. Only 4 selects the QV700 layout; every
    // other value falls to QV600.
    if (microToQVType(revision) == 4) {
        return completePage(ModeParam3E41QV700::createModeParam3E41QV700(data, revision));
    }
    return completePage(ModeParam3E41QV600::createModeParam3E41QV600(data, revision));
}

ModeParam3E41QV600::ModeParam3E41QV600(Bytes *data, const char *revision)
    : ModeParam3E41(data, revision, kQV600) {}

ModeParam3E41QV600 *ModeParam3E41QV600::createModeParam3E41QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E41QV600(data, revision);
}

ModeParam3E41QV700::ModeParam3E41QV700(Bytes *data, const char *revision)
    : ModeParam3E41(data, revision, kQV700) {}

ModeParam3E41QV700 *ModeParam3E41QV700::createModeParam3E41QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E41QV700(data, revision);
}
