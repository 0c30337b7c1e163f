/*
 * Lays out page 3E subpage AF as repeating 8-byte entries, one per board. It returns the QV700
 * page only for a unit whose model and device types match, and provides a static helper that gives
 * each entry's offset.
 */
#include "pages/ModeParam3EAF.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EAFField;

constexpr int kEntry = 8;

constexpr ModeParam3EAFLayout qv700Layout() {
    ModeParam3EAFLayout l;
    l.size = 128;
    // Each field repeats with stride kEntry. For example, board 2's valid flag is at 8 + 8 x 2 =
    // 24, and its error word is at 12 + 16 = 28.
    l[F::valid] = u8(8).by(kEntry);
    l[F::firmupStatus] = u8(9).by(kEntry);
    l[F::firmupErrorInfo] = u32(12).by(kEntry);
    return l;
}
constexpr ModeParam3EAFLayout kQV700 = qv700Layout();

}  // namespace

ModeParam3EAF *ModeParam3EAF::createModeParam3EAF(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EAF *page = nullptr;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    if (unit != nullptr && unit->getQVType() == 4 &&
        (device == 0 || device == 1 || device == 2 || device == 4)) {
        page = ModeParam3EAFQV700::createModeParam3EAFQV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3EAF::getIndex(int n) {
    // The multiply is done in 64 bits and the result is clamped to int range. A huge n such as
    // 300,000,000 therefore yields INT_MAX instead of overflowing.
    long long v = static_cast<long long>(kEntry) * n;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

ModeParam3EAFQV700::ModeParam3EAFQV700(Bytes *data, const char *revision)
    : ModeParam3EAF(data, revision, kQV700) {}

ModeParam3EAFQV700 *ModeParam3EAFQV700::createModeParam3EAFQV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3EAFQV700(data, revision);
}
