/*
 * Copies the drive-row and spare last-LBA values between the wizard's capacity record and the
 * common mode page. commonPage accepts either the base or the RE500 page type, and a write returns
 * before touching an RE500 page.
 */
#include "features/wizard/WZDriveCapacityConverter.h"

#include "brelmox/results.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E03.h"

using namespace wizard;

namespace {

constexpr int kRows = 6;

// The common page of VU350, ZI400 or RE500.
ModeParam3E03 *commonPage(ModeParam *page) {
    // The base type is tried first, then the RE500 type.
    if (ModeParam3E03 *p = exactPageAs<ModeParam3E03>(page)) {
        return p;
    }
    return exactPageAs<ModeParam3E03RE500>(page);
}

}  // namespace

int WZDriveCapacityConverter::paramToStruct(ModeParam *page) {
    const ModeParam3E03 *p = commonPage(page);
    if (driveCapacity == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    for (int r = 0; r < kRows; ++r) {
        driveCapacity->row[r] = static_cast<int>(p->getRowLastLBA(r));
    }
    driveCapacity->spare = static_cast<int>(p->getSpareLastLBA());
    return 0;
}

int WZDriveCapacityConverter::structToParam(ModeParam *page) {
    ModeParam3E03 *p = commonPage(page);
    if (driveCapacity == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    if (exactPageAs<ModeParam3E03RE500>(page) != nullptr) {
        return 0;  // the bytes hold the RE500 versions and option words
    }
    p->setCheckOnly(checkOnly);
    // Starts at row 1, so the record's row 0 is never stored.
    for (int r = 1; r < kRows; ++r) {
        p->setRowLastLBA(r, static_cast<unsigned int>(driveCapacity->row[r]));
    }
    p->setSpareLastLBA(static_cast<unsigned int>(driveCapacity->spare));
    return 0;
}
