// QV_GetMestrakInformation and QV_SplitMestrakPair: the Mestrak copy pairs
// of a QV600 from microprogram "x6xA" (page 3E/8B) and the split of one pair
// (page 3E/53). Neither takes a session block.
#include <memory>

#include "brelmox/results.h"
#include "brelmox/snapshot.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/UnitChecks.h"
#include "features/copy/MestrakInformationConverter.h"
#include "features/copy/MestrakSplitConverter.h"
#include "setup/ApiFrame.h"

namespace {

constexpr char kMestrakRevision[] = "x6xA";

// The unit, the QV600 family only (the QV700 has no Mestrak function here),
// a working controller; then, after the LU check of the split, the revision.
int openQV600(ApiUnit &unit, const char *name) {
    int rc = unit.open(name, nullptr);
    if (rc != 0)
        return rc;
    if (unit->getQVType() != QV_TYPE_QV600)
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                       unit->getQVType());
    return unit.initialize(-1);
}

int checkRevision(ApiUnit &unit) {
    if (unit->versionCompare(kMestrakRevision) >= 0)
        return 0;
    return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                   unit->getMicro(-1));
}

}  // namespace

int QV_GetMestrakInformation(const char *name, MestrakInformation *info) {
    return apiCall("QV_GetMestrakInformation", {apiWord(name), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Info = NULL");
        ApiUnit unit;
        int rc = openQV600(unit, name);
        if (rc == 0)
            rc = checkRevision(unit);
        if (rc != 0)
            return rc;
        std::unique_ptr<MestrakInformationConverter> conv(
            MestrakInformationConverter::create(unit.get(), info));
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_SplitMestrakPair(const char *name, int lun) {
    return apiCall("QV_SplitMestrakPair", {apiWord(name), apiWord(lun)}, [&] {
        ApiUnit unit;
        int rc = openQV600(unit, name);
        if (rc == 0)
            rc = checkLUN(unit.get(), lun);
        if (rc == 0)
            rc = checkRevision(unit);
        if (rc != 0)
            return rc;
        std::unique_ptr<MestrakSplitConverter> conv(MestrakSplitConverter::create(unit.get(), lun));
        return unit->modeSelect(conv.get(), -1);
    });
}
