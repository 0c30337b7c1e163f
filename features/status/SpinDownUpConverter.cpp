// Spin down/up converters of page 3E/BB.
#include "features/status/SpinDownUpConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3EBB.h"

// The record's layout is fixed: 90 RAID-group entries of 20 bytes from offset 4 end at 4 + 1800 =
// 1804, where lu_count sits, and 4,096 LU entries of 12 bytes from 1808 end at 1808 + 49152 =
// 50960.
static_assert(sizeof(SpinDownUpRGInfo) == 20, "SpinDownUpRGInfo is 20 bytes");
static_assert(sizeof(SpinDownUpLuInfo) == 12, "SpinDownUpLuInfo is 12 bytes");
static_assert(offsetof(SpinDownUpInformation, rg) == 4, "rg offset");
static_assert(offsetof(SpinDownUpInformation, lu_count) == 1804, "lu_count offset");
static_assert(offsetof(SpinDownUpInformation, lu) == 1808, "lu offset");
static_assert(sizeof(SpinDownUpInformation) == 50960, "SpinDownUpInformation is 50,960 bytes");
// paramToStruct indexes the record's arrays and the page with the same loop counter, so their
// counts must match.
static_assert(QV_SPIN_RG_MAX == ModeParam3EBB::kRaidGroups, "RAID groups of the page");
static_assert(QV_SPIN_LU_MAX == ModeParam3EBB::kLus, "LUs of the page");

namespace {

// The state that carries a spin error.
constexpr int kSpinErrorState = 7;
// The request names its RAID group in one byte.
constexpr int kMaxRequestRG = 255;

// A converter of the unit's model, bound to the unit; none for a model other
// than QV700 (MemoryAllocationError).
SpinDownUpInformationConverter *bound(Unit *unit, SpinDownUpInformationConverter *conv) {
    // A null converter reaches null_check in the same way whether the model test refused the unit
    // or the allocation failed, and setUnit is only called after that check.
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

// This is an exact match, so a model type above QV700 passes requireQV700's >= test but still gets
// no converter here.
bool isQV700(const Unit *unit) {
    return unit != nullptr && unit->getQVType() == QV_TYPE_QV700;
}

}  // namespace

// A null unit gives a limit of 0, which rejects every rgnum. For example, with getMaxRG() = 90,
// rgnum 89 passes and rgnum 90 or -1 fails; the 255 cap only matters when the unit's limit exceeds
// 256.
int CheckArgument_Spin(Unit *unit, int rgnum) {
    const int maxRG = unit != nullptr ? unit->getMaxRG() : 0;
    if (rgnum >= 0 && rgnum < maxRG && rgnum <= kMaxRequestRG)
        return 0;
    return apiFail(QV_ERR_INVALID_PARAMETER,
                   "Invalid Parameter : RG number outside of range : rgnum = %d", rgnum);
}

// ---- SpinDownUpInformationConverter ----

SpinDownUpInformationConverter::SpinDownUpInformationConverter(SpinDownUpInformation *info)
    : rgnum_(0), mode_(0), info_(info) {}

// A writing converter has no record, so paramToStruct on one returns QV_ERR_INTERFACE.
SpinDownUpInformationConverter::SpinDownUpInformationConverter(unsigned int rgnum, int mode)
    : rgnum_(rgnum), mode_(mode), info_(nullptr) {}

SpinDownUpInformationConverter *SpinDownUpInformationConverter::createGetSpinDownUp(
    Unit *unit, SpinDownUpInformation *info) {
    return bound(unit, isQV700(unit) ? SpinDownUpInformationConverterQV700::create(info) : nullptr);
}

SpinDownUpInformationConverter *SpinDownUpInformationConverter::createSpinDown(Unit *unit,
                                                                               unsigned int rgnum) {
    return bound(unit, isQV700(unit)
                           ? SpinDownUpInformationConverterQV700::createSpin(rgnum, kSpinDown)
                           : nullptr);
}

SpinDownUpInformationConverter *SpinDownUpInformationConverter::createSpinUp(Unit *unit,
                                                                             unsigned int rgnum) {
    return bound(unit, isQV700(unit)
                           ? SpinDownUpInformationConverterQV700::createSpin(rgnum, kSpinUp)
                           : nullptr);
}

// ---- QV700 ----

SpinDownUpInformationConverterQV700 *SpinDownUpInformationConverterQV700::create(
    SpinDownUpInformation *info) {
    return new (std::nothrow) SpinDownUpInformationConverterQV700(info);
}

SpinDownUpInformationConverterQV700 *SpinDownUpInformationConverterQV700::createSpin(
    unsigned int rgnum, int mode) {
    return new (std::nothrow) SpinDownUpInformationConverterQV700(rgnum, mode);
}

// The entries are packed. If only groups 0, 3 and 7 have status 1, rg[0..2] get rgnum 0, 3 and 7,
// rg_count becomes 3, and the rest stays zero from the memset.
int SpinDownUpInformationConverterQV700::paramToStruct(ParamPG **pages) {
    const ModeParam3EBB *page = pageAs<ModeParam3EBB>(pages, 0);
    if (page == nullptr || info_ == nullptr)
        return QV_ERR_INTERFACE;
    // The record is cleared before any entry is written, so unused slots, and spin_error outside
    // state 7, read as 0.
    std::memset(info_, 0, sizeof *info_);
    // The page holds 90 RAID groups and 4,096 LUs, whatever page 33 reported.
    const int maxRG = boundedCount(unit != nullptr ? unit->getMaxRG() : 0, QV_SPIN_RG_MAX);
    const int maxLU = boundedCount(unit != nullptr ? unit->getMaxLU() : 0, QV_SPIN_LU_MAX);

    int n = 0;
    for (int g = 0; g < maxRG; ++g) {
        if (page->getRGStatus(g) != 1)
            continue;
        SpinDownUpRGInfo &e = info_->rg[n++];
        e.rgnum = g;
        e.rg_power_saving_status = page->getRGPowerSavingStatus(g);
        e.rg_power_saving = page->getRGPowerSaving(g);
        e.spin_down_count = page->getSpinDownCnt(g);
        if (e.rg_power_saving == kSpinErrorState)
            e.spin_error = page->getSpinError(g);
    }
    info_->rg_count = n;

    n = 0;
    for (int lu = 0; lu < maxLU; ++lu) {
        if (page->getLUStatus(lu) != 1)
            continue;
        SpinDownUpLuInfo &e = info_->lu[n++];
        e.lun = lu;
        e.lu_power_saving = page->getLUPowerSaving(lu);
        e.lu_power_saving_detail = page->getLUPowerSavingDetali(lu);
    }
    info_->lu_count = n;
    return 0;
}

int SpinDownUpInformationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3EBB *page = pageAs<ModeParam3EBB>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERFACE;
    // rgnum_ came from an int that CheckArgument_Spin held to 0-255, so the cast back to int keeps
    // its value. A nonzero code from this setter stops the write before the mode is set.
    const int rc = page->setRGNum(static_cast<int>(rgnum_));
    if (rc != 0)
        return setterResult(rc);
    return setterResult(page->setSpinMode(mode_));
}
