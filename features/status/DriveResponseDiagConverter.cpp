// Drive response diagnosis converter and checks.
#include "features/status/DriveResponseDiagConverter.h"

#include <cstddef>
#include <cstring>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam35.h"

static_assert(sizeof(DriveResponseDiag) == 24, "DriveResponseDiag is 24 bytes");
static_assert(offsetof(DriveResponseDiag, autodiag_threshold) == 20, "autodiag offset");

namespace {

// These are the bits paramToStruct sets in info->valid. The mode bit is always set; the SATA and
// auto-diagnosis bits are set only where the model or revision has those fields.
constexpr int kValidMode = 0x1;
constexpr int kValidSata = 0x2;
constexpr int kValidAutodiag = 0x4;

bool sataDiagModel(const Unit *unit) {
    return unit != nullptr &&
           (unit->getQVType() == QV_TYPE_QV600 || unit->getQVType() == QV_TYPE_QV700);
}

// The threshold counts as offered exactly when the revision gate returns 0 for the unit; a null
// unit counts as not offered.
bool autodiagOffered(Unit *unit) {
    return unit != nullptr && revCheck_BackendAutodiagThreshold(unit, false) == 0;
}

}  // namespace

int checkDriveResponseDiagParam(Unit *unit, DriveResponseDiag *info) {
    const auto setMode = static_cast<unsigned int>(info->set_mode);
    // set_mode is compared unsigned, so a negative value becomes huge and fails. The limit is 1
    // only where the threshold is offered: set_mode 1 on a unit without it fails.
    const unsigned int maxSetMode = autodiagOffered(unit) ? 1 : 0;
    if (setMode > maxSetMode)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : set_mode = %u", setMode);
    // With set_mode 1 only the threshold is checked and the other fields are ignored.
    // structToParam likewise writes byte 7 alone in that case.
    if (setMode == 1) {
        const auto t = static_cast<unsigned int>(info->autodiag_threshold);
        if (t < 1 || t > 255) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : autodiag_threshold = %u",
                           t);
        }
        return 0;
    }
    // The unsigned casts turn -1 into 4294967295, so each single upper bound also rejects
    // negatives.
    if (static_cast<unsigned int>(info->mode) > 2)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : mode = %d", info->mode);
    if (static_cast<unsigned int>(info->threshold) > 3) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : threshold = %d",
                       info->threshold);
    }
    if (sataDiagModel(unit) && static_cast<unsigned int>(info->sata_diag) > 1) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : sata_diag = %d",
                       info->sata_diag);
    }
    return 0;
}

int checkDriveResponseDiagVersion(Unit *unit) {
    // RE500 and QV600 need a microprogram at or above their minimum. Any other model leaves
    // minimum null and passes.
    const char *minimum = nullptr;
    if (unit->getQVType() == QV_TYPE_RE500)
        minimum = "x5xK";
    else if (unit->getQVType() == QV_TYPE_QV600)
        minimum = "x6x9/M";
    if (minimum == nullptr || unit->versionCompare(minimum) >= 0)
        return 0;
    return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                   unit->getMicro(-1));
}

DriveResponseDiagConverter::DriveResponseDiagConverter(Unit *unit, DriveResponseDiag *info)
    : SingleStructConverter(0x35, 0), owner_(unit), info_(info) {}

bool DriveResponseDiagConverter::hasSataDiag() const {
    return sataDiagModel(owner_);
}

bool DriveResponseDiagConverter::hasAutodiagThreshold() const {
    return autodiagOffered(owner_);
}

int DriveResponseDiagConverter::paramToStruct(ModeParam *page) {
    const auto *p = dynamic_cast<const ModeParam35 *>(page);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    // The record is zeroed first, so fields the model lacks read 0 and valid tells which fields
    // carry data.
    std::memset(info_, 0, sizeof *info_);
    info_->valid = kValidMode;
    info_->mode = p->getMode();
    info_->threshold = p->getThreshold();
    if (hasSataDiag()) {
        info_->valid |= kValidSata;
        info_->sata_diag = p->getDiagsata();
    }
    if (hasAutodiagThreshold()) {
        info_->valid |= kValidAutodiag;
        info_->autodiag_threshold = p->getAutodiagThreshold();
    }
    return 0;
}

int DriveResponseDiagConverter::structToParam(ModeParam *page) {
    auto *p = dynamic_cast<ModeParam35 *>(page);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    // For set_mode 1 no other page field is changed. On a unit without the threshold, no field is
    // set and 0 is returned.
    if (info_->set_mode == 1) {
        return hasAutodiagThreshold() ? setterResult(p->setAutodiagThreshold(info_->autodiag_threshold))
                                      : 0;
    }
    int rc = setterResult(p->setMode(info_->mode));
    if (rc == 0)
        rc = setterResult(p->setThreshold(info_->threshold));
    if (rc == 0 && hasSataDiag())
        rc = setterResult(p->setDiagsata(info_->sata_diag));
    // setValid runs only after every setter has succeeded. Otherwise the first setter failure is
    // returned and the valid bit is not set.
    return rc != 0 ? rc : setterResult(p->setValid());
}
