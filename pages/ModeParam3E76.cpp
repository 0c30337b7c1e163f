/*
 * Describes page 3E/76 with a single field map that is used only for model type 4. Getters and
 * setters pass a field and a controller index to the base, which finds the bytes through the map's
 * offsets and strides.
 */
#include "pages/ModeParam3E76.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E76Field;

constexpr int kController = 12;

constexpr ModeParam3E76Layout qv700Layout() {
    ModeParam3E76Layout l;
    l.size = 256;
    l[F::dhcpMode] = u8(8).by(1);
    l[F::mainteIPchangeMode] = u8(10);
    l[F::currentIPAaddress] = u32(16).by(kController);
    l[F::currentSubnet] = u32(20).by(kController);
    l[F::currentGateway] = u32(24).by(kController);
    l[F::currentTransMode] = u8(40).by(1);
    // Stride 4: controller c's maintenance-port address is the 32-bit word at 44 + 4c, so c = 1
    // reads offset 48.
    l[F::currentMainteIPAaddress] = u32(44).by(4);
    l[F::setIPAaddress] = u32(64).by(kController);
    l[F::setSubnet] = u32(68).by(kController);
    l[F::setGateway] = u32(72).by(kController);
    l[F::setTransMode] = u8(88).by(1);
    // One word for the array; its setter always passes index 0.
    l[F::setMainteIPAaddress] = u32(92);
    return l;
}
constexpr ModeParam3E76Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E76 *ModeParam3E76::createModeParam3E76(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E76 *page = nullptr;
    // The short-circuit keeps a null unit from being asked its type; page then stays null.
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3E76QV700::createModeParam3E76QV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3E76::getIndex(int c) {
    long long v = static_cast<long long>(kController) * c;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

ModeParam3E76QV700::ModeParam3E76QV700(Bytes *data, const char *revision)
    : ModeParam3E76(data, revision, kQV700) {}

ModeParam3E76QV700 *ModeParam3E76QV700::createModeParam3E76QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E76QV700 *page = new (std::nothrow) ModeParam3E76QV700(data, revision);
    null_check(page);
    return page;
}
