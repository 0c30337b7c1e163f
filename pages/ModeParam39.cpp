#include "pages/ModeParam39.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

// VU350 to QV600.
constexpr ModeParam39Layout baseLayout() {
    ModeParam39Layout l{};
    l.cache = bitAt(2, 0);
    l.sataSpareDrive = bitAt(2, 1);
    l.sataDrive = bitAt(2, 2);
    l.sEnc = bitAt(2, 3);
    l.warning1 = bitAt(2, 6);
    l.ctlBelowRE500 = u8(2);  // bit 7: the byte shifted right by 7
    l.ctl = u8(5);
    l.battery = bitAt(3, 0);
    l.ps = bitAt(3, 1);
    l.ac = bitAt(3, 2);
    l.bk = bitAt(3, 3);
    l.fan = bitAt(3, 4);
    l.ups = bitAt(4, 0);
    l.loop = bitAt(4, 1);
    l.rvrfSrc = bitAt(4, 2);
    l.drive = bitAt(5, 0);
    l.spareDrive = bitAt(5, 1);
    l.drive400 = bitAt(5, 2);
    l.enclosure = bitAt(5, 3);
    l.warning2 = bitAt(5, 6);
    return l;
}
constexpr ModeParam39Layout kBase = baseLayout();

// QV700: the flags move; warning1, ac and drive keep the base positions.
constexpr ModeParam39Layout qv700Layout() {
    ModeParam39Layout l = kBase;
    l.cache = bitAt(4, 0);
    l.sataSpareDrive = bitAt(4, 1);
    l.sataDrive = bitAt(4, 2);
    l.sEnc = bitAt(4, 3);
    l.sfp = bitAt(4, 4);
    l.nnc = bitAt(4, 5);
    l.ctlBelowRE500 = u8(7);
    l.ctl = u8(7);
    l.battery = bitAt(5, 0);
    l.ps = bitAt(5, 1);
    l.bk = bitAt(5, 3);
    l.fan = bitAt(5, 4);
    l.ups = bitAt(6, 0);
    l.loop = bitAt(6, 1);
    l.rvrfSrc = bitAt(6, 2);
    l.spareDrive = bitAt(7, 1);
    l.drive400 = bitAt(7, 2);
    l.enclosure = bitAt(7, 3);
    l.warning2 = bitAt(7, 6);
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

int ModeParam39::flag(const PageField &f) const {
    if (f.present() && bodyBytes().get(f.at()) < 0) {
        return -1;
    }
    return readField(bodyBytes(), f);
}

int ModeParam39::getCTL() const {
    const PageField &f = getQVType() < 2 ? layout.ctlBelowRE500 : layout.ctl;
    return shiftRight(readField(bodyBytes(), f), 7);
}

ModeParam39QV700::ModeParam39QV700(Bytes *data, const char *revision)
    : ModeParam39(data, revision, kQV700) {}

ModeParam39QV700 *ModeParam39QV700::createModeParam39QV700(Bytes *data, const char *micro) {
    return completePage(new (std::nothrow) ModeParam39QV700(data, micro));
}
