/*
 * Defines the single layout of page 3E subpage 29. Port fields step 1,056 bytes per port.
 * getPortTLIndex maps (p, t, l) to an offset for a byte field at 0 with step 1, splitting host
 * LUNs at 64 between each port's block and the shared upper area.
 */
#include "pages/ModeParam3E29.h"

#include <climits>

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E29Field;

constexpr ModeParam3E29Layout layout3E29() {
    ModeParam3E29Layout l;
    l.size = 4548;
    l[F::checkSumFlag] = u8(7).bits(5, 0);
    l[F::checkOnly] = u8(7).bits(6, 1);
    l[F::config] = u8(8);
    l[F::portConfig] = u8(24).by(1056);
    l[F::tidBitmap] = u16(36).by(1056);
    l[F::lun] = u8(40).by(1056).by2(1);
    l[F::portTL] = u8(0).by(1);  // indexed by getPortTLIndex
    return l;
}
constexpr ModeParam3E29Layout kLayout = layout3E29();

constexpr int kSumEnableBit = 5;

}  // namespace

ModeParam3E29::ModeParam3E29(Bytes *data, const char *revision)
    : LayoutPage(data, revision, kLayout) {}

ModeParam3E29 *ModeParam3E29::createModeParam3E29(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E29(data, revision));
}

int ModeParam3E29::getPortTLIndex(int p, int t, int l) const {
    // Example: p = 1, t = 0, l = 64 gives 1024 + 2104 + 64 = 3192. p = 0, t = 0, l = 64 gives
    // 2168, the start of the upper area.
    long long at = l < 64 ? 1056LL * p + 64LL * t + 56 + l : 1024LL * p + 64LL * t + 2104 + l;
    return at < INT_MIN ? INT_MIN : (at > INT_MAX ? INT_MAX : static_cast<int>(at));
}

void ModeParam3E29::setCheckSumEnable(int on) {
    // Writes only bit 5; bits 7-6 and 4-0 of byte 7 keep their values.
    writeField(bytes(), field(F::checkSumFlag).bits(kSumEnableBit, 1), on);
}
