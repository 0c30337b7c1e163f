/*
 * Reads and writes the NAS LU page of model-type-4 units. The host LU field takes two indices, an
 * NNC and a slot, and slotOf folds the LU group and slot number into the second one. clampIndex
 * keeps both index helpers within int.
 */
#include "pages/ModeParam3E74.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E74Field;

constexpr int kNNCBlock = 1024;

constexpr ModeParam3E74Layout qv700Layout() {
    ModeParam3E74Layout l;
    l.size = 8192;
    l[F::hostGroup] = u8(16);
    l[F::nnc] = u8(17);
    // The first index steps 1,024 bytes per NNC and the second 2 bytes per slot. NNC 1, group 1,
    // slot 3 is slot 259, at 32 + 1,024 + 518 = 1,574.
    l[F::hlu] = u16(32).by(kNNCBlock).by2(2).unsetReadsMinusOne();
    l[F::systemLUMinSize] = u32(4160).by(4);
    return l;
}
constexpr ModeParam3E74Layout kQV700 = qv700Layout();

int clampIndex(long long v) {
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

}  // namespace

ModeParam3E74 *ModeParam3E74::createModeParam3E74(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E74 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3E74QV700::createModeParam3E74QV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3E74::slotOf(int g, int i) {
    // i is not limited to 0-255, so group 0 with slot 256 names group 1's slot 0.
    return clampIndex(static_cast<long long>(kSlots) * g + i);
}

int ModeParam3E74::getHluIndex(int n, int g, int i) {
    // For the same example this gives 1,024 + 512 + 6 = 1,542, the field offset less 32.
    return clampIndex(static_cast<long long>(kNNCBlock) * n + 2LL * kSlots * g + 2LL * i);
}

ModeParam3E74QV700::ModeParam3E74QV700(Bytes *data, const char *revision)
    : ModeParam3E74(data, revision, kQV700) {}

ModeParam3E74QV700 *ModeParam3E74QV700::createModeParam3E74QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E74QV700(data, revision);
}
