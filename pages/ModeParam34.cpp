#include "pages/ModeParam34.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam34Field;

// The page's rule for a field outside the body: -1 through the field's shift
// and mask.
constexpr ModeParam34Layout outsideMasked(ModeParam34Layout l) {
    l.applyToAll([](PageField f) { return f.outsideMasked(); });
    return l;
}

// VU350, ZI400, RE500: HDU number in the high and unit number in the low
// nibble of byte 7.
constexpr ModeParam34Layout baseLayout() {
    ModeParam34Layout l;
    l.size = 200;
    l[F::reconstructStatusCode] = u8(2);
    l[F::reconstructProgressRatio] = u8(5);
    l[F::hduNumber] = u8(7).bits(4, 0);
    l[F::unitNumber] = u8(7).masked(0x0F);
    return l;
}
constexpr ModeParam34Layout kBase = outsideMasked(baseLayout());

// QV600 and QV700: one byte each.
constexpr ModeParam34Layout qv600Layout() {
    ModeParam34Layout l = baseLayout();
    l[F::hduNumber] = u8(6);
    l[F::unitNumber] = u8(7);
    return l;
}
constexpr ModeParam34Layout kQV600 = outsideMasked(qv600Layout());

}  // namespace

ModeParam34::ModeParam34(Bytes *data, const char *revision) : ModeParam34(data, revision, kBase) {}

ModeParam34QV600::ModeParam34QV600(Bytes *data, const char *revision)
    : ModeParam34(data, revision, kQV600) {}

ModeParam34QV600 *ModeParam34QV600::createModeParam34QV600(Bytes *data, const char *revision) {
    return new (std::nothrow) ModeParam34QV600(data, revision);
}

ModeParam34 *ModeParam34::createModeParam34(Bytes *data, char *revision) {
    int generation = microToQVType(revision);
    // A QV700 array sends the QV600 layout: its page gets the class that reads it.
    if (generation == 3 || generation == 4) {
        return completePage<ModeParam34>(ModeParam34QV600::createModeParam34QV600(data, revision));
    }
    return completePage(new (std::nothrow) ModeParam34(data, revision));
}
