/*
 * Builds the QV700 layout of page 3E subpage C3 at compile time and picks it for a unit of model
 * type 4. From body offset 16, each of the 128 groups takes 64 bytes, split into two 32-byte
 * controller records, and every field is placed by its base offset plus 64 per group and 32 per
 * controller. createModeParam3EC3 chooses the class, createModeParam3EC3QV700 allocates it, and
 * the resulting pointer always goes through completePage.
 */
#include "pages/ModeParam3EC3.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EC3Field;

constexpr int kGroup = 64;       // per group
constexpr int kController = 32;  // per controller within the group

// A field with base b for group g on controller c sits at b + 64g + 32c; transferRate of group 2,
// controller 1 is at 28 + 128 + 32 = 188.
constexpr PageField groupByte(int offset) {
    return u8(offset).by(kGroup).by2(kController);
}
constexpr PageField groupWord(int offset) {
    return u32(offset).by(kGroup).by2(kController);
}

// 128 groups from 16.
constexpr ModeParam3EC3Layout qv700Layout() {
    ModeParam3EC3Layout l;
    // 16 + 128 × 64 = 8,208, so the furthest byte used, predictionTimeSecond of group 127 on
    // controller 1 at 35 + 8,128 + 32 = 8,195, lies inside the page.
    l.size = 8208;
    l[F::ctgValid] = groupByte(16);
    l[F::remainsDifference] = groupWord(20);
    l[F::lapsedTimeHour] = groupByte(24);
    l[F::lapsedTimeMinute] = groupByte(25);
    l[F::lapsedTimeSecond] = groupByte(26);
    l[F::rateStatus] = groupByte(27);
    l[F::transferRate] = groupWord(28);
    l[F::predictionStatus] = groupByte(32);
    l[F::predictionTimeHour] = groupByte(33);
    l[F::predictionTimeMinute] = groupByte(34);
    l[F::predictionTimeSecond] = groupByte(35);
    return l;
}
constexpr ModeParam3EC3Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3EC3 *ModeParam3EC3::createModeParam3EC3(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EC3 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EC3QV700::createModeParam3EC3QV700(data, revision);
    }
    return completePage(page);
}

ModeParam3EC3QV700::ModeParam3EC3QV700(Bytes *data, const char *revision)
    : ModeParam3EC3(data, revision, kQV700) {}

ModeParam3EC3QV700 *ModeParam3EC3QV700::createModeParam3EC3QV700(Bytes *data,
                                                                 const char *revision) {
    // With nothrow a failed allocation gives a null pointer instead of throwing std::bad_alloc,
    // and null_check then sees it.
    ModeParam3EC3QV700 *page = new (std::nothrow) ModeParam3EC3QV700(data, revision);
    null_check(page);
    return page;
}
