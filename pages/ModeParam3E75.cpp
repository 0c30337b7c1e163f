/*
 * Builds the page 3E/75 field maps at compile time and picks one by the unit's model type. Both
 * concrete classes hand a map to the shared base, which does every read and write through it. The
 * QV700 map starts as a copy of the QV600 one and places only the five fields that map leaves
 * unset.
 */
#include "pages/ModeParam3E75.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E75Field;

constexpr int kController = 12;

constexpr ModeParam3E75Layout qv600Layout() {
    ModeParam3E75Layout l;
    l.size = 256;
    l[F::currentIPAaddress] = u32(16).by(kController);
    l[F::currentSubnet] = u32(20).by(kController);
    l[F::currentGateway] = u32(24).by(kController);
    l[F::setIPAaddress] = u32(64).by(kController);
    l[F::setSubnet] = u32(68).by(kController);
    l[F::setGateway] = u32(72).by(kController);
    l[F::settingResult] = u8(96).by(1);
    // With none(-1) these five fields have no place in the page, so their getters give -1 on this
    // map.
    l[F::dhcpMode] = none(-1);
    l[F::transMode] = none(-1);
    l[F::setTransMode] = none(-1);
    l[F::mainteIPchangeMode] = none(-1);
    l[F::lastSetMode] = none(-1);
    return l;
}
constexpr ModeParam3E75Layout kQV600 = qv600Layout();

constexpr ModeParam3E75Layout qv700Layout() {
    // Copying keeps every address field and settingResult at the same offset; only the none
    // entries are replaced below.
    ModeParam3E75Layout l = kQV600;
    l[F::dhcpMode] = u8(8).by(1);
    l[F::transMode] = u8(40).by(1);
    l[F::setTransMode] = u8(88).by(1);
    // With no .by stride this is one byte for the whole array, read and written without a
    // controller index.
    l[F::mainteIPchangeMode] = u8(100);
    l[F::lastSetMode] = u8(101);
    return l;
}
constexpr ModeParam3E75Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E75 *ModeParam3E75::createModeParam3E75(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E75 *page = nullptr;
    // A null unit gives -1, so neither creator runs and page stays null for completePage.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    if (type == 3) {
        page = ModeParam3E75QV600::createModeParam3E75QV600(data, revision);
    } else if (type == 4) {
        page = ModeParam3E75QV700::createModeParam3E75QV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3E75::getIndex(int c) {
    // Widened before multiplying so a large c cannot overflow: c = 1 gives 12, while c = INT_MAX
    // gives about 2.6e10, clamped to INT_MAX.
    long long v = static_cast<long long>(kController) * c;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

ModeParam3E75QV600::ModeParam3E75QV600(Bytes *data, const char *revision)
    : ModeParam3E75QV600(data, revision, kQV600) {}

ModeParam3E75QV700::ModeParam3E75QV700(Bytes *data, const char *revision)
    : ModeParam3E75QV600(data, revision, kQV700) {}

ModeParam3E75QV600 *ModeParam3E75QV600::createModeParam3E75QV600(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E75QV600 *page = new (std::nothrow) ModeParam3E75QV600(data, revision);
    null_check(page);
    return page;
}

ModeParam3E75QV700 *ModeParam3E75QV700::createModeParam3E75QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E75QV700 *page = new (std::nothrow) ModeParam3E75QV700(data, revision);
    null_check(page);
    return page;
}
