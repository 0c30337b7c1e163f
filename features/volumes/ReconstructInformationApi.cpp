// QV_DriveReconstructInformation (ReconstructInformationConverter).
#include <memory>

#include "brelmox/maintenance.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/common/DriveGrid.h"
#include "features/volumes/ReconstructInformationConverter.h"
#include "setup/ApiFrame.h"

// Fills rec_info for the drive unit_no/hdu_no and returns 0 or the first error code met.
int QV_DriveReconstructInformation(const char *name, const QVSessionInfo *s, int unit_no,
                                   int hdu_no, DriveReconstructInformation *rec_info) {
    return apiCall(
        "QV_DriveReconstructInformation",
        {apiWord(name), apiWord(s), apiWord(unit_no), apiWord(hdu_no), apiWord(rec_info)}, [&] {
            // A null record is rejected before any unit is opened.
            if (rec_info == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : rec_info = NULL");
            ApiUnit unit;
            int rc = unit.openAndInitialize(name, s);
            // The drive is checked only after the unit has opened and initialized, since the check
            // works on that unit.
            if (rc == 0)
                rc = ValidDriveCheck(unit.get(), unit_no, hdu_no);
            if (rc != 0)
                return rc;
            // The unique_ptr deletes the converter that create hands over on every way out of the
            // sense.
            std::unique_ptr<ReconstructInformationConverter> conv(
                ReconstructInformationConverter::create(unit.get(), rec_info, unit_no, hdu_no));
            return unit->modeSense(conv.get(), -1);
        });
}
