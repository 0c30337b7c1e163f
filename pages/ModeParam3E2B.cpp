/*
 * Defines page 3E subpage 2B as 128 entries of 20 bytes from offset 8, with fields stepped by
 * entry. getLocation reports an entry's offset relative to the first entry. getSSB copies sense
 * bytes one at a time so a partly readable entry still fills dst.
 */
#include "pages/ModeParam3E2B.h"

#include <climits>

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E2BField;

constexpr ModeParam3E2BLayout layout3E2B() {
    ModeParam3E2BLayout l;
    l.size = 2568;  // 8 + 128 x 20
    l[F::formatStatus] = u8(8).by(20);
    l[F::formatPercent] = u16(10).by(20);
    l[F::ssb] = block(12, 16).by(20);
    return l;
}
constexpr ModeParam3E2BLayout kLayout = layout3E2B();

}  // namespace

ModeParam3E2B::ModeParam3E2B(Bytes *data, const char *revision)
    : LayoutPage(data, revision, kLayout) {}

ModeParam3E2B *ModeParam3E2B::createModeParam3E2B(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E2B(data, revision));
}

int ModeParam3E2B::getLocation(int n) const {
    int at = field(F::formatStatus).at(n);
    // Subtracts the first entry's offset: n = 3 gives 8 + 60 = 68, less 8, so 60.
    return at < 0 ? -1 : at - field(F::formatStatus).offset;
}

int ModeParam3E2B::getSSB(int n, unsigned char *dst) const {
    const PageField &f = field(F::ssb);
    const int at = f.at(n);
    // Checked once so that at + k cannot overflow; an unaddressable entry fills all 16 bytes with
    // 0xFF.
    const bool addressable = at >= 0 && at <= INT_MAX - f.width;
    for (int k = 0; k < f.width; ++k) {
        // Bytes::get gives -1 (stored as 0xFF) for a byte outside the body.
        dst[k] = static_cast<unsigned char>(addressable ? bytes().get(at + k) : -1);
    }
    // The result is 0 even when bytes fall outside the body; only dst shows that.
    return 0;
}
