// The drive grid and the drive-address check.
#include "features/common/DriveGrid.h"

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"

namespace drivegrid {

int slotOf(int unit, int hdu) {
    if (unit < 0 || unit >= kUnits || hdu < 0 || hdu >= kHDUs)
        return -1;
    // Row-major entry: unit 2, HDU 3 gives 2 × 15 + 3 = 33. The last entry, unit 29, HDU 14, gives
    // 449, one below kSlots.
    return unit * kHDUs + hdu;
}

bool limitsOf(const Unit &unit, int *units, int *hdus) {
    int u = 0;
    int h = 0;
    bool known = true;
    if (unit.getQVType() == QV_TYPE_QV600) {
        // isQV600H is tested before isQV600AT, so an H unit gets 30 units whatever the AT test
        // would say.
        u = unit.isQV600H() ? 30 : (unit.isQV600AT() ? 14 : 15);
        h = kHDUs;
    } else if (unit.getQVType() == QV_TYPE_QV700) {
        u = boundedCount(unit.getMaxDriveUnitCount(), kUnits);
        h = boundedCount(unit.getMaxHDUCount(), kHDUs);
    } else {
        known = false;
    }
    // The counts are written even for an unknown model (0 and 0), and a null output pointer is
    // skipped.
    if (units != nullptr)
        *units = u;
    if (hdus != nullptr)
        *hdus = h;
    return known;
}

bool lacksUnit0HDU14(const Unit &unit) {
    return unit.getQVType() == QV_TYPE_QV600 && !unit.isQV600AT();
}

}  // namespace drivegrid

int ValidDriveCheck(Unit *unit, int unitNo, int hdu) {
    int maxUnits = 0;
    int maxHDUs = 0;
    // A null unit or an unknown model is accepted with 0, so earlier models pass unchecked.
    if (unit == nullptr || !drivegrid::limitsOf(*unit, &maxUnits, &maxHDUs))
        return 0;
    // This check runs before the limit checks, so unit 0, HDU 14 on a QV600 that is not AT is
    // refused with its own message even though 14 is below 15.
    if (drivegrid::lacksUnit0HDU14(*unit) && unitNo == 0 && hdu == drivegrid::kNoSlotHDU)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unit = %d, hdu = %d", unitNo,
                       hdu);
    if (unitNo < 0 || unitNo >= maxUnits)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unit = %d, maxunit = %d",
                       unitNo, maxUnits);
    if (hdu < 0 || hdu >= maxHDUs)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : hdu = %d, maxhdu = %d", hdu,
                       maxHDUs);
    return 0;
}
