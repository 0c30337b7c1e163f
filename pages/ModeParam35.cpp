/*
 * Builds page 35's byte layouts and picks the reading class from the array generation in the
 * revision. Both layouts share every field offset and mask and differ only in body size, 8 bytes
 * against 128. Each constructor hands its constant layout to LayoutPage.
 */
#include "pages/ModeParam35.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam35Field;

constexpr ModeParam35Layout baseLayout() {
    ModeParam35Layout l;
    l.size = 8;
    l[F::skipVerify] = u8(3).bits(4, 0x01);
    l[F::warningInfoMode] = u8(3).masked(0x0F);
    l[F::ov] = u8(5).masked(0x80);
    l[F::idlingTime] = u8(5).masked(0x7F);
    l[F::valid] = u8(6).bits(7, 0x01);
    l[F::mode] = u8(6).bits(4, 0x07);
    l[F::diagsata] = u8(6).bits(3, 0x01);
    l[F::threshold] = u8(6).masked(0x07);
    l[F::autodiagThreshold] = u8(7);
    // The page's rule for a field outside the body: -1 through the mask.
    l.applyToAll([](PageField f) { return f.outsideMasked(); });
    return l;
}
constexpr ModeParam35Layout kBase = baseLayout();

// Copies kBase, which already carries the outside-body rule, so only the size changes here and the
// rule needs no second pass.
constexpr ModeParam35Layout qv700Layout() {
    ModeParam35Layout l = kBase;
    l.size = 128;
    return l;
}
constexpr ModeParam35Layout kQV700 = qv700Layout();

}  // namespace

ModeParam35::ModeParam35(Bytes *data, const char *revision) : ModeParam35(data, revision, kBase) {}

ModeParam35QV700::ModeParam35QV700(Bytes *data, const char *revision)
    : ModeParam35(data, revision, kQV700) {}

ModeParam35QV700 *ModeParam35QV700::createModeParam35QV700(Bytes *data, char *revision) {
    return completePage(new (std::nothrow) ModeParam35QV700(data, revision));
}

ModeParam35 *ModeParam35::createModeParam35(Bytes *data, char *revision) {
    switch (microToQVType(revision)) {
        case 1:
        case 2:
        case 3:
            return completePage(new (std::nothrow) ModeParam35(data, revision));
        case 4:
            return ModeParam35QV700::createModeParam35QV700(data, revision);
        // Generation 0 and any unknown value return null before anything is allocated, so a null
        // here means no page, not a failed allocation.
        default:
            return nullptr;  // VU350 or unknown: no page 35
    }
}
