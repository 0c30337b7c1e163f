/*
 * Lays out the QV700 power-saving page as a RAID-group table of 32-byte entries followed by an LU
 * table of 8-byte entries, and creates the page from the revision string alone. The same stride
 * constants feed both the layout and the two index helpers, so the helpers' offsets stay in step
 * with the layout.
 */
#include "pages/ModeParam3EBB.h"

#include <climits>

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3EBBField;

constexpr int kRGTable = 16;
constexpr int kRGEntry = 32;
// The LU table starts right after the 90 RAID-group entries: 16 + 90 x 32.
constexpr int kLUTable = kRGTable + ModeParam3EBB::kRaidGroups * kRGEntry;  // 2,896
constexpr int kLUEntry = 8;

constexpr ModeParam3EBBLayout qv700Layout() {
    ModeParam3EBBLayout l;
    l.size = 35920;
    l[F::spinMode] = u8(8);
    l[F::rgNum] = u8(9);
    l[F::rgStatus] = u8(kRGTable).by(kRGEntry);
    l[F::rgPowerSaving] = u8(kRGTable + 1).by(kRGEntry);
    l[F::spinDownCnt] = u8(kRGTable + 3).by(kRGEntry);
    l[F::spinError] = u8(kRGTable + 4).by(kRGEntry);
    l[F::rgPowerSavingStatus] = u8(kRGTable + 5).by(kRGEntry);
    l[F::luStatus] = u8(kLUTable).by(kLUEntry);
    l[F::luPowerSaving] = u8(kLUTable + 1).by(kLUEntry).bits(7, 0x01);
    l[F::luPowerSavingDetail] = u8(kLUTable + 2).by(kLUEntry);
    return l;
}
constexpr ModeParam3EBBLayout kQV700 = qv700Layout();

int clampedProduct(int step, int index) {
    // Widened to long long before multiplying. LU 4095 gives 32760, but a RAID group of
    // 100,000,000 gives 3,200,000,000 and clamps to INT_MAX.
    const long long v = static_cast<long long>(step) * index;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

}  // namespace

// The unit argument is unused: the model comes from microToQVType of the revision, so a null unit
// still yields a QV700 page when the revision maps to 4.
ModeParam3EBB *ModeParam3EBB::createModeParam3EBB(Bytes *data, const char *revision, Unit *) {
    ModeParam3EBB *page = nullptr;
    if (microToQVType(revision) == 4) {
        page = ModeParam3EBBQV700::createModeParam3EBBQV700(data, revision);
    }
    return completePage(page);
}

ModeParam3EBBQV700::ModeParam3EBBQV700(Bytes *data, const char *revision)
    : ModeParam3EBB(data, revision, kQV700) {}

ModeParam3EBBQV700 *ModeParam3EBBQV700::createModeParam3EBBQV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3EBBQV700 *page = new (std::nothrow) ModeParam3EBBQV700(data, revision);
    null_check(page);
    return page;
}

int ModeParam3EBBQV700::getRGIndex(int g) const {
    return clampedProduct(kRGEntry, g);
}

int ModeParam3EBBQV700::getLUIndex(int n) const {
    return clampedProduct(kLUEntry, n);
}
