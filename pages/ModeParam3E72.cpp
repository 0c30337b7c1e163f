/*
 * Reads the maintenance LAN networks offered by model-type-4 units through one compile-time
 * layout; the class exposes no setters.
 */
#include "pages/ModeParam3E72.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E72Field;

constexpr ModeParam3E72Layout qv700Layout() {
    ModeParam3E72Layout l;
    l.size = 256;
    // Host bytes are one per device: controllers at 16-17 and NNCs at 18-21. The five network
    // addresses take 4 bytes each, from 48 to 67.
    l[F::availCount] = u16(8);
    l[F::ctlHostAvail] = u8(16).by(1);
    l[F::nncHostAvail] = u8(18).by(1);
    l[F::netAddrAvail] = u32(48).by(4);
    return l;
}
constexpr ModeParam3E72Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E72 *ModeParam3E72::createModeParam3E72(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E72 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3E72QV700::createModeParam3E72QV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3E72::getIndex(int k) {
    // k = 4 gives 64, the last network address. Wide arithmetic and clamping keep a huge k from
    // overflowing int.
    long long v = 48 + 4LL * k;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

ModeParam3E72QV700::ModeParam3E72QV700(Bytes *data, const char *revision)
    : ModeParam3E72(data, revision, kQV700) {}

ModeParam3E72QV700 *ModeParam3E72QV700::createModeParam3E72QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E72QV700 *page = new (std::nothrow) ModeParam3E72QV700(data, revision);
    null_check(page);
    return page;
}
