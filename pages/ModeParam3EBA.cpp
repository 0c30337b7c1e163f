/*
 * Lays out the QV700 account list as 21 fixed-size entries at compile time and creates the page
 * only for a unit whose getQVType is 4. A static helper turns an entry number into its offset from
 * the first entry. Every field shares the 384-byte stride.
 */
#include "pages/ModeParam3EBA.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EBAField;

constexpr int kEntry = 384;

constexpr ModeParam3EBALayout qv700Layout() {
    ModeParam3EBALayout l;
    l.size = 16 + ModeParam3EBA::kAccounts * kEntry;  // 8,080
    l[F::accountUserID] = text(16, ModeParam3EBA::kUserIDSize).by(kEntry);
    // The numeric fields follow the 256-byte ID, which ends at 16 + 256 = 272, so entry 2's type
    // is at 16 + 768 + 256 = 1040.
    l[F::accountType] = u8(272).by(kEntry);
    l[F::accountValid] = u8(273).by(kEntry);
    l[F::accountRole] = u8(274).by(kEntry);
    l[F::accountEnable] = u8(276).by(kEntry);
    l[F::accountAllSession] = u8(289).by(kEntry);
    l[F::accountModifySession] = u8(290).by(kEntry);
    return l;
}
constexpr ModeParam3EBALayout kQV700 = qv700Layout();

}  // namespace

ModeParam3EBA *ModeParam3EBA::createModeParam3EBA(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EBA *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EBAQV700::createModeParam3EBAQV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3EBA::getAccountUserIndex(int a) {
    // Multiplies in long long so a large a cannot overflow int. For example, a = 3 gives 1152,
    // while a = 6,000,000 gives 2,304,000,000 and is clamped to INT_MAX.
    long long v = static_cast<long long>(kEntry) * a;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

ModeParam3EBAQV700::ModeParam3EBAQV700(Bytes *data, const char *revision)
    : ModeParam3EBA(data, revision, kQV700) {}

ModeParam3EBAQV700 *ModeParam3EBAQV700::createModeParam3EBAQV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3EBAQV700 *page = new (std::nothrow) ModeParam3EBAQV700(data, revision);
    null_check(page);
    return page;
}
