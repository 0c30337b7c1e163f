/*
 * Defines the two byte layouts of page 39 as compile-time tables and binds a class to each. kBase
 * serves generations before QV700, and kQV700 is a copy of kBase with most flags moved two bytes
 * on. createModeParam39 picks the class from microToQVType, and every getter then reads its flag
 * through the bound layout, so the two classes share all code except the table.
 */
#include "pages/ModeParam39.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam39Field;

// VU350 to QV600.
constexpr ModeParam39Layout baseLayout() {
    ModeParam39Layout l{};
    l.size = 16;
    l[F::cache] = bitAt(2, 0);
    l[F::sataSpareDrive] = bitAt(2, 1);
    l[F::sataDrive] = bitAt(2, 2);
    l[F::sEnc] = bitAt(2, 3);
    l[F::warning1] = bitAt(2, 6);
    l[F::ctlBelowRE500] = u8(2);  // bit 7: the byte shifted right by 7
    l[F::ctl] = u8(5);
    l[F::battery] = bitAt(3, 0);
    l[F::ps] = bitAt(3, 1);
    l[F::ac] = bitAt(3, 2);
    l[F::bk] = bitAt(3, 3);
    l[F::fan] = bitAt(3, 4);
    l[F::ups] = bitAt(4, 0);
    l[F::loop] = bitAt(4, 1);
    l[F::rvrfSrc] = bitAt(4, 2);
    l[F::drive] = bitAt(5, 0);
    l[F::spareDrive] = bitAt(5, 1);
    l[F::drive400] = bitAt(5, 2);
    l[F::enclosure] = bitAt(5, 3);
    l[F::warning2] = bitAt(5, 6);
    return l;
}
constexpr ModeParam39Layout kBase = baseLayout();

// QV700: the flags move; warning1, ac and drive keep the base positions.
constexpr ModeParam39Layout qv700Layout() {
    // Starting from kBase keeps every field not reassigned below; sfp and nnc are set only in this
    // layout.
    ModeParam39Layout l = kBase;
    l[F::cache] = bitAt(4, 0);
    l[F::sataSpareDrive] = bitAt(4, 1);
    l[F::sataDrive] = bitAt(4, 2);
    l[F::sEnc] = bitAt(4, 3);
    l[F::sfp] = bitAt(4, 4);
    l[F::nnc] = bitAt(4, 5);
    // Both controller fields point at byte 7, so getCTL reads the same byte whatever generation
    // getQVType reports.
    l[F::ctlBelowRE500] = u8(7);
    l[F::ctl] = u8(7);
    l[F::battery] = bitAt(5, 0);
    l[F::ps] = bitAt(5, 1);
    l[F::bk] = bitAt(5, 3);
    l[F::fan] = bitAt(5, 4);
    l[F::ups] = bitAt(6, 0);
    l[F::loop] = bitAt(6, 1);
    l[F::rvrfSrc] = bitAt(6, 2);
    l[F::spareDrive] = bitAt(7, 1);
    l[F::drive400] = bitAt(7, 2);
    l[F::enclosure] = bitAt(7, 3);
    l[F::warning2] = bitAt(7, 6);
    return l;
}
constexpr ModeParam39Layout kQV700 = qv700Layout();

}  // namespace

ModeParam39::ModeParam39(Bytes *data, const char *revision) : ModeParam39(data, revision, kBase) {}

ModeParam39 *ModeParam39::createModeParam39(Bytes *data, const char *micro) {
    if (microToQVType(micro) == 4) {
        return ModeParam39QV700::createModeParam39QV700(data, micro);
    }
    return completePage(new (std::nothrow) ModeParam39(data, micro));
}

int ModeParam39::getCTL() const {
    // Generations 0 and 1 take byte 2, later ones byte 5 (byte 7 on QV700); shifting the byte
    // right by 7 keeps bit 7, so a byte of 0x85 gives 1.
    return shiftRight(num(getQVType() < 2 ? F::ctlBelowRE500 : F::ctl), 7);
}

ModeParam39QV700::ModeParam39QV700(Bytes *data, const char *revision)
    : ModeParam39(data, revision, kQV700) {}

ModeParam39QV700 *ModeParam39QV700::createModeParam39QV700(Bytes *data, const char *micro) {
    return completePage(new (std::nothrow) ModeParam39QV700(data, micro));
}
