// QV_CreateRaidGroup, QV_GetRaidGroupCreationCapacity and
// QV_GetRGAreaInformation: RAID-group creation, its capacity and the areas
// of one group on QV700 arrays.
#include <memory>

#include "brelmox/results.h"
#include "brelmox/volumes.h"
#include "core/foundation/ApiGuard.h"
#include "features/volumes/CreateRaidGroupConverter.h"
#include "features/volumes/RaidGroupChecks.h"
#include "features/volumes/RaidGroupPage.h"
#include "setup/ApiFrame.h"

namespace {

// Resolves the unit (session attached), refuses every model but QV700 and
// picks a controller.
int startQV700(ApiUnit &unit, const char *name, const QVSessionInfo *s) {
    int rc = unit.open(name, s);
    // The model is tested only after a successful open. initialize, which picks a controller, runs
    // only for QV700, so other models fail before any controller work.
    if (rc == 0 && unit->getQVType() != QV_TYPE_QV700)
        rc = apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                     unit->getQVType());
    if (rc == 0)
        rc = unit.initialize();
    return rc;
}

}  // namespace

int QV_CreateRaidGroup(const char *name, const QVSessionInfo *s, CreateRaidGroup *info) {
    return apiCall("QV_CreateRaidGroup", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        // Both parameter checks run before the unit is opened; only create modes 1 and 2 pass.
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        if (info->create_mode != 1 && info->create_mode != 2)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Create Mode = %d",
                           info->create_mode);
        ApiUnit unit;
        int rc = startQV700(unit, name, s);
        // checkCreateRG validates the request against the opened unit before any converter exists.
        // Its failure, or one from startQV700, is returned unchanged.
        if (rc == 0)
            rc = checkCreateRG(unit.get(), info);
        if (rc != 0)
            return rc;
        std::unique_ptr<CreateRaidGroupConverter> conv(
            CreateRaidGroupConverter::create(unit.get(), info));
        // modeSelect has the converter write page 3A. The record's level and drive_capa fields may
        // be rewritten in place on the way.
        return unit->modeSelect(conv.get(), -1);
    });
}

int QV_GetRaidGroupCreationCapacity(const char *name, const QVSessionInfo *s,
                                    CreateRaidGroup *createinfo, RgDetail *capainfo) {
    return apiCall(
        "QV_GetRaidGroupCreationCapacity",
        {apiWord(name), apiWord(s), apiWord(createinfo), apiWord(capainfo)}, [&] {
            if (createinfo == nullptr || capainfo == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Invalid Parameter : createinfo = NULL or capainfo = NULL");
            ApiUnit unit;
            int rc = startQV700(unit, name, s);
            // Only automatic mode 1 has a computed capacity. This check follows startQV700, so an
            // unreachable unit or an unsupported model is reported before a bad mode.
            if (rc == 0 && createinfo->create_mode != 1)
                rc = apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : create_mode = %d",
                             createinfo->create_mode);
            if (rc == 0)
                rc = checkCreateRG(unit.get(), createinfo);
            // convertdrivecapacity must run before the converter exists. It turns drive_capa into
            // the capacity code that getProper_4 sends in the read request.
            if (rc == 0)
                rc = convertdrivecapacity(createinfo);
            if (rc != 0)
                return rc;
            std::unique_ptr<RaidGroupCapacityConverter> conv(
                RaidGroupCapacityConverter::create(unit.get(), createinfo, capainfo));
            return unit->modeSense(conv.get(), -1);
        });
}

int QV_GetRGAreaInformation(const char *name, const QVSessionInfo *s, unsigned int rgnum,
                            RGAreaInformation *info) {
    return apiCall(
        "QV_GetRGAreaInformation", {apiWord(name), apiWord(s), apiWord(rgnum), apiWord(info)}, [&] {
            if (info == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            ApiUnit unit;
            int rc = startQV700(unit, name, s);
            // rgnum is unsigned, so one comparison against the unit's group limit rejects every
            // value at or above it.
            if (rc == 0 && rgnum >= raidgroup::groupNumberLimit(*unit.get()))
                rc = apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : rgnum = %d",
                             static_cast<int>(rgnum));
            if (rc != 0)
                return rc;
            // The group number travels in the read request through getProper_1, and the answer is
            // parsed from page 3E/66.
            std::unique_ptr<RGAreaInformationConverter> conv(
                RGAreaInformationConverter::create(unit.get(), rgnum, info));
            return unit->modeSense(conv.get(), -1);
        });
}
