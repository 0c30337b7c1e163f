/*
 * Maps page 3E/77 for model type 4 only: a valid byte and two controller blocks of 32 twenty-byte
 * TCP entries. Getters pass a controller and an entry index to the base, which applies the
 * 640-byte and 20-byte strides. The static index helpers compute the same two offset parts.
 */
#include "pages/ModeParam3E77.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E77Field;

constexpr int kEntry = 20;
constexpr int kController = ModeParam3E77::kEntries * kEntry;  // 640

constexpr ModeParam3E77Layout qv700Layout() {
    ModeParam3E77Layout l;
    l.size = 32 + 2 * kController;  // 1,312
    l[F::ctlValid] = u8(16);        // bit 6 + c
    // Entry t of controller c starts at 20 + 640c + 20t; for c = 1, t = 3, selfIPAddr sits at 720
    // and tcpStatus at 736.
    l[F::selfIPAddr] = u32(20).by(kController).by2(kEntry);
    l[F::selfPortNo] = u32(24).by(kController).by2(kEntry);
    l[F::otherIPAddr] = u32(28).by(kController).by2(kEntry);
    l[F::otherPortNo] = u32(32).by(kController).by2(kEntry);
    l[F::tcpStatus] = u32(36).by(kController).by2(kEntry);
    return l;
}
constexpr ModeParam3E77Layout kQV700 = qv700Layout();

constexpr int kFirstValidBit = 6;

// Saturates instead of wrapping when an index product or sum leaves the int range.
int clampIndex(long long v) {
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

}  // namespace

ModeParam3E77 *ModeParam3E77::createModeParam3E77(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E77 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3E77QV700::createModeParam3E77QV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3E77::getCTLValid(int c) const {
    // Adding in long long keeps 6 + c from overflowing; c = 0 tests bit 6 and c = 1 tests bit 7.
    return bit(F::ctlValid, clampIndex(static_cast<long long>(kFirstValidBit) + c));
}

int ModeParam3E77::getCTLIndex(int c) {
    return clampIndex(static_cast<long long>(kController) * c);
}

int ModeParam3E77::getTCPIndex(int t) {
    return clampIndex(static_cast<long long>(kEntry) * t);
}

ModeParam3E77QV700::ModeParam3E77QV700(Bytes *data, const char *revision)
    : ModeParam3E77(data, revision, kQV700) {}

ModeParam3E77QV700 *ModeParam3E77QV700::createModeParam3E77QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E77QV700 *page = new (std::nothrow) ModeParam3E77QV700(data, revision);
    null_check(page);
    return page;
}
