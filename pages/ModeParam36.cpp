/*
 * Builds the page 36 layouts and chooses the reading class from the array generation. Generations
 * 1-3 get the 8-byte base layout and generation 4 the 128-byte QV700 layout, which adds the ASPAM
 * and DCBR bits of byte 2. Any other generation gets no page.
 */
#include "pages/ModeParam36.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam36Field;

// The page's rule for a field outside the body: -1 through the mask.
constexpr ModeParam36Layout outsideMasked(ModeParam36Layout l) {
    l.applyToAll([](PageField f) { return f.outsideMasked(); });
    return l;
}

constexpr ModeParam36Layout baseLayout() {
    ModeParam36Layout l;
    l.size = 8;
    l[F::acbinh] = u8(2).masked(0x80);
    l[F::adrcinh] = u8(2).masked(0x40);
    l[F::dynaspae] = u8(2).masked(0x30);
    l[F::drcMode] = u8(3).masked(0x0F);
    // Two bytes, offsets 4 and 5.
    l[F::recoveryUnitBlocks] = u16(4);
    l[F::intervalTime] = u8(7);
    return l;
}
constexpr ModeParam36Layout kBase = outsideMasked(baseLayout());

// Starts from baseLayout, not kBase, so the outsideMasked call below covers the two added fields
// as well as the inherited ones.
constexpr ModeParam36Layout qv700Layout() {
    ModeParam36Layout l = baseLayout();
    l.size = 128;
    // ASPAM and DCBR sit in bits 3 and 2, below the DYNASPAE bits 5-4, and read back shifted to
    // bit 0.
    l[F::aspam] = u8(2).bits(3, 0x01);
    l[F::dcbr] = u8(2).bits(2, 0x01);
    return l;
}
constexpr ModeParam36Layout kQV700 = outsideMasked(qv700Layout());

}  // namespace

ModeParam36::ModeParam36(Bytes *data, const char *revision) : ModeParam36(data, revision, kBase) {}

ModeParam36QV700::ModeParam36QV700(Bytes *data, const char *revision)
    : ModeParam36(data, revision, kQV700) {}

ModeParam36QV700 *ModeParam36QV700::createModeParam36QV700(Bytes *data, char *revision) {
    return completePage(new (std::nothrow) ModeParam36QV700(data, revision));
}

ModeParam36 *ModeParam36::createModeParam36(Bytes *data, char *revision) {
    switch (microToQVType(revision)) {
        case 1:
        case 2:
        case 3:
            return completePage(new (std::nothrow) ModeParam36(data, revision));
        case 4:
            return ModeParam36QV700::createModeParam36QV700(data, revision);
        default:
            return nullptr;  // VU350 or unknown: no page 36
    }
}
