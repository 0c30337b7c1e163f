/*
 * Reads the maintenance LAN page of model-type-4 units and writes its next address, using one
 * compile-time layout.
 */
#include "pages/ModeParam3E71.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E71Field;

constexpr ModeParam3E71Layout qv700Layout() {
    ModeParam3E71Layout l;
    l.size = 256;
    // Controller c's address is at 16 + 4c and NNC n's at 24 + 4n, so the six addresses run
    // contiguously from 16 to 39. Statuses are single bytes: controllers at 68-69, NNCs from 70.
    l[F::ctlIPAddress] = u32(16).by(4);
    l[F::nncIPAddress] = u32(24).by(4);
    l[F::nextIPAddress] = u32(64);
    l[F::ctlStatus] = u8(68).by(1);
    l[F::nncStatus] = u8(70).by(1);
    return l;
}
constexpr ModeParam3E71Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E71 *ModeParam3E71::createModeParam3E71(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E71 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3E71QV700::createModeParam3E71QV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3E71::getIndex(int i) {
    // Counts across that contiguous list: i = 2 gives 24, NNC 0's address. It is widened and
    // clamped to int like the other index helpers.
    long long v = 16 + 4LL * i;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

ModeParam3E71QV700::ModeParam3E71QV700(Bytes *data, const char *revision)
    : ModeParam3E71(data, revision, kQV700) {}

ModeParam3E71QV700 *ModeParam3E71QV700::createModeParam3E71QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E71QV700 *page = new (std::nothrow) ModeParam3E71QV700(data, revision);
    null_check(page);
    return page;
}
