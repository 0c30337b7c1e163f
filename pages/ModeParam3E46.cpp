/*
 * Builds the page 3E subpage 46 writer from three constexpr layouts; the QV600H and QV700 layouts
 * start from the QV600 one. QV600H changes only the size, while QV700 also moves the mode and
 * packs the entries. createModeParam3E46 picks the class by generation, then by isQV600H, and
 * passes the result to completePage.
 */
#include "pages/ModeParam3E46.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E46Field;

// QV600: mode at 4, 512 LU slots of 8 bytes from 24.
constexpr ModeParam3E46Layout qv600Layout() {
    ModeParam3E46Layout l;
    // The size is 24 header bytes plus 512 slots of 8: 24 + 4,096 = 4,120. Entry i sits at 24 + 8
    // * i, so LU 3 is written at byte 48.
    l.size = 4120;
    l[F::mode] = u8(4);
    l[F::priorityMode] = u8(16);
    l[F::formatMode] = u8(17);
    l[F::formatEntry] = u8(24).by(8);
    return l;
}
// QV600H: 2,048 slots.
constexpr ModeParam3E46Layout qv600HLayout() {
    ModeParam3E46Layout l = qv600Layout();
    // 24 + 8 * 2,048 = 16,408, with every offset unchanged.
    l.size = 16408;
    return l;
}
// QV700: mode at 15, one byte per LU from 24 for 4,096 LUs, and 8 bytes more.
constexpr ModeParam3E46Layout qv700Layout() {
    ModeParam3E46Layout l = qv600Layout();
    l.size = 4128;
    l[F::mode] = u8(15);
    // Stride 1 puts LU i at 24 + i, and 24 + 4,096 + 8 = 4,128. Priority and format mode keep
    // offsets 16 and 17, below the entries.
    l[F::formatEntry] = u8(24).by(1);
    return l;
}
constexpr ModeParam3E46Layout kQV600 = qv600Layout();
constexpr ModeParam3E46Layout kQV600H = qv600HLayout();
constexpr ModeParam3E46Layout kQV700 = qv700Layout();

template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E46 *ModeParam3E46::createModeParam3E46(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E46 *page = nullptr;
    if (microToQVType(revision) == 4) {
        // There is no unit check here, so a generation-4 revision gets the QV700 layout even on a
        // QV600H unit.
        page = ModeParam3E46QV700::createModeParam3E46QV700(data, revision);
    } else if (unit != nullptr && unit->isQV600H()) {
        page = ModeParam3E46QV600H::createModeParam3E46QV600H(data, revision);
    } else {
        page = ModeParam3E46QV600::createModeParam3E46QV600(data, revision);
    }
    return completePage(page);
}

ModeParam3E46QV600::ModeParam3E46QV600(Bytes *data, const char *revision)
    : ModeParam3E46(data, revision, kQV600) {}
// This goes through the protected QV600 constructor, so a QV600H page is also a
// ModeParam3E46QV600, only with the larger layout.
ModeParam3E46QV600H::ModeParam3E46QV600H(Bytes *data, const char *revision)
    : ModeParam3E46QV600(data, revision, kQV600H) {}
ModeParam3E46QV700::ModeParam3E46QV700(Bytes *data, const char *revision)
    : ModeParam3E46(data, revision, kQV700) {}

ModeParam3E46QV600 *ModeParam3E46QV600::createModeParam3E46QV600(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E46QV600(data, revision));
}
ModeParam3E46QV600H *ModeParam3E46QV600H::createModeParam3E46QV600H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E46QV600H(data, revision));
}
ModeParam3E46QV700 *ModeParam3E46QV700::createModeParam3E46QV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E46QV700(data, revision));
}
