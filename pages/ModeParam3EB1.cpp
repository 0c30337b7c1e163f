/*
 * Lays out the QV700 NNC LAN page as 80-byte groups, one per NNC. Each group holds the current
 * settings at +16 and the settings to apply at +56. The QV700 page is returned for any
 * model-type-4 unit.
 */
#include "pages/ModeParam3EB1.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EB1Field;

constexpr int kNNC = 80;

constexpr ModeParam3EB1Layout qv700Layout() {
    ModeParam3EB1Layout l;
    l.size = 464;
    l[F::valid] = u8(8);
    // Fields repeat with stride kNNC. NNC 1's current address is at 16 + 80 = 96, and its setting
    // address is at 56 + 80 = 136. NNC 3's last byte is at 92 + 240 = 332, inside the 464-byte
    // body.
    l[F::currentIPAddress] = u32(16).by(kNNC);
    l[F::currentSubnet] = u32(32).by(kNNC);
    l[F::currentMTU] = u16(48).by(kNNC);
    l[F::currentNegotiation] = u8(52).by(kNNC);
    l[F::currentStatus] = u8(53).by(kNNC);
    l[F::settingIPAddress] = u32(56).by(kNNC);
    l[F::settingSubnet] = u32(72).by(kNNC);
    l[F::settingMTU] = u16(88).by(kNNC);
    l[F::settingNegotiation] = u8(92).by(kNNC);
    return l;
}
constexpr ModeParam3EB1Layout kQV700 = qv700Layout();

// Both index helpers use this, so products outside the int range saturate at INT_MAX or INT_MIN.
int clampIndex(long long v) {
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

}  // namespace

ModeParam3EB1 *ModeParam3EB1::createModeParam3EB1(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EB1 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EB1QV700::createModeParam3EB1QV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3EB1::getIndex(int n) {
    return clampIndex(static_cast<long long>(kNNC) * n + 16);
}

int ModeParam3EB1::getSettingIndex(int n) {
    return clampIndex(static_cast<long long>(kNNC) * n + 56);
}

ModeParam3EB1QV700::ModeParam3EB1QV700(Bytes *data, const char *revision)
    : ModeParam3EB1(data, revision, kQV700) {}

ModeParam3EB1QV700 *ModeParam3EB1QV700::createModeParam3EB1QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3EB1QV700(data, revision);
}
