/*
 * Builds the compile-time QV700 layout of page 3E subpage C4 and picks it for a unit of model type
 * 4. The host LU table steps 1,024 bytes per NNC and 2 bytes per slot from offset 32. getHluIndex
 * gives the same offset without that base of 32, clamped to the int range.
 */
#include "pages/ModeParam3EC4.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EC4Field;

constexpr int kNNCBlock = 1024;

constexpr ModeParam3EC4Layout qv700Layout() {
    ModeParam3EC4Layout l;
    l.size = 8192;
    l[F::mode] = u8(8);
    l[F::nnc] = u8(16);
    l[F::nncStatus] = u8(20).by(1).unsetReadsMinusOne();
    // For NNC 1, slot 3 the host LU lies at 32 + 1,024 + 6 = 1,062, and getHluIndex(1, 3) gives
    // 1,030.
    l[F::hlu] = u16(32).by(kNNCBlock).by2(2).unsetReadsMinusOne();
    return l;
}
constexpr ModeParam3EC4Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3EC4 *ModeParam3EC4::createModeParam3EC4(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EC4 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EC4QV700::createModeParam3EC4QV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3EC4::getHluIndex(int n, int i) {
    // The sum is taken in 64 bits so 1,024n cannot overflow before the clamp; n = 3,000,000 gives
    // 3,072,000,000, which returns INT_MAX, and n = -3,000,000 returns INT_MIN.
    long long v = static_cast<long long>(kNNCBlock) * n + 2LL * i;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

ModeParam3EC4QV700::ModeParam3EC4QV700(Bytes *data, const char *revision)
    : ModeParam3EC4(data, revision, kQV700) {}

ModeParam3EC4QV700 *ModeParam3EC4QV700::createModeParam3EC4QV700(Bytes *data,
                                                                 const char *revision) {
    // A failed allocation returns null here, and createModeParam3EC4 passes that to completePage
    // just as it does for a unit of another model.
    return new (std::nothrow) ModeParam3EC4QV700(data, revision);
}
