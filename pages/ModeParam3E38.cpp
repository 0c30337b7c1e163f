/*
 * Defines the format-status layout and its one class. Most getters read single fields, while
 * getSSB copies a 16-byte block out of LU n's entry one byte at a time.
 */
#include "pages/ModeParam3E38.h"

#include <climits>

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E38Field;

constexpr int kEntry = 32;

constexpr ModeParam3E38Layout qv600Layout() {
    ModeParam3E38Layout l;
    l.size = 16400;  // 16 + 512 x 32
    l[F::formatMode] = u8(8);
    l[F::totalPercent] = u8(10);
    l[F::restTime] = u32(12);
    l[F::entry] = u8(16).by(kEntry);
    l[F::formatStatus] = u8(17).by(kEntry);
    l[F::formatPercent] = u16(18).by(kEntry);
    // The sense block fills bytes 4-19 of the entry, so for LU 1 it spans 52 to 67.
    l[F::ssb] = block(20, 16).by(kEntry);
    return l;
}
constexpr ModeParam3E38Layout kQV600 = qv600Layout();

}  // namespace

ModeParam3E38 *ModeParam3E38::createModeParam3E38(Bytes *data, const char *revision) {
    return completePage(ModeParam3E38QV600::createModeParam3E38QV600(data, revision));
}

ModeParam3E38QV600::ModeParam3E38QV600(Bytes *data, const char *revision)
    : ModeParam3E38QV600(data, revision, kQV600) {}

ModeParam3E38QV600 *ModeParam3E38QV600::createModeParam3E38QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E38QV600(data, revision);
}

int ModeParam3E38::getSSB(int n, unsigned char *dst) const {
    const PageField &f = field(F::ssb);
    const int at = f.at(n);
    // The bound keeps at + k within int for every k below the width; when at is negative, every
    // byte of dst gets -1 without a read.
    const bool addressable = at >= 0 && at <= INT_MAX - f.width;
    for (int k = 0; k < f.width; ++k) {
        // Bytes::get gives -1 (stored as 0xFF) for a byte outside the body.
        dst[k] = static_cast<unsigned char>(addressable ? bytes().get(at + k) : -1);
    }
    // The result is 0 in every case: a missing entry shows only as 0xFF bytes in dst, so a caller
    // cannot tell it from stored 0xFF data.
    return 0;
}
