// QV_GetRaidGroups, QV_RaidGroupAdd, QV_RaidGroupExpand, QV_RaidGroupDelete,
// QV_RaidGroupAllDelete and QV_GetRaidGroupInformation: the RAID groups of
// page 3A through RaidGroupConverter (RE500), RaidGroupConverterEx (QV600,
// QV700) and RaidGroupInformationConverter (QV700).
#include <memory>

#include "brelmox/results.h"
#include "brelmox/volumes.h"
#include "core/foundation/ApiGuard.h"
#include "features/common/DriveGrid.h"
#include "features/volumes/RaidGroupChecks.h"
#include "features/volumes/RaidGroupConverter.h"
#include "features/volumes/RaidGroupInformationConverter.h"
#include "setup/ApiFrame.h"

namespace {

// Logs the unit's generation and returns QV_ERR_UNSUPPORTED_DEVICE, which the callers pass back as
// their own result.
int unsupported(const ApiUnit &unit) {
    return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                   unit->getQVType());
}

// Resolves the unit (session attached), refuses a model generation other
// than those from minModel to maxModel, and picks a controller.
int startUnit(ApiUnit &unit, const char *name, const QVSessionInfo *s, int minModel, int maxModel) {
    int rc = unit.open(name, s);
    // The generation is checked only after open has succeeded. An unsupported generation stops the
    // call before initialize runs, and the first non-zero code is the result.
    if (rc == 0 && (unit->getQVType() < minModel || unit->getQVType() > maxModel))
        rc = unsupported(unit);
    if (rc == 0)
        rc = unit.initialize();
    return rc;
}

// Runs the RAID-group converter of the unit's model in mode: a read
// (modeSense) for mode 1, else a read-modify-write (modeSelect).
int runConverter(ApiUnit &unit, RaidGroup *info, int mode) {
    // Only QV_RG_MODE_READ reads the page. Add, expand, delete and delete-all all go through
    // modeSelect.
    const bool read = mode == QV_RG_MODE_READ;
    // RE500 and older use a converter on the stack. Later generations get a heap converter from
    // create, held by a unique_ptr so that it is freed on return.
    if (unit->getQVType() <= QV_TYPE_RE500) {
        RaidGroupConverter conv(info, mode);
        return read ? unit->modeSense(&conv, -1) : unit->modeSelect(&conv, -1);
    }
    std::unique_ptr<RaidGroupConverterEx> conv(
        RaidGroupConverterEx::create(unit.get(), info, mode));
    return read ? unit->modeSense(conv.get(), -1) : unit->modeSelect(conv.get(), -1);
}

// Add and expand: checks, then the read-modify-write of the group's entry.
int writeGroup(const char *fn, const char *name, RaidGroup *info, int mode) {
    return apiCall(fn, {apiWord(name), apiWord(info)}, [&] {
        // The record's ranges are checked before the unit is opened, so a bad field fails without
        // any request to the array.
        int rc = checkRaidGroupParam(info);
        if (rc != 0)
            return rc;
        ApiUnit unit;
        // Add and expand open the unit without a session, and accept only generations from RE500
        // to QV600.
        rc = startUnit(unit, name, nullptr, QV_TYPE_RE500, QV_TYPE_QV600);
        // Only add checks the start drive through ValidDriveCheck. An expand keeps the start
        // position the array already holds.
        if (rc == 0 && mode == QV_RG_MODE_ADD)
            rc = ValidDriveCheck(unit.get(), info->row, info->port);
        if (rc != 0)
            return rc;
        return runConverter(unit, info, mode);
    });
}

}  // namespace

int QV_GetRaidGroups(const char *name, RaidGroup *info) {
    return apiCall("QV_GetRaidGroups", {apiWord(name), apiWord(info)}, [&] {
        // A null array is refused before the unit is opened.
        if (info == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        ApiUnit unit;
        const int rc = startUnit(unit, name, nullptr, QV_TYPE_RE500, QV_TYPE_QV600);
        if (rc != 0)
            return rc;
        return runConverter(unit, info, QV_RG_MODE_READ);
    });
}

int QV_RaidGroupAdd(const char *name, RaidGroup *info) {
    return writeGroup("QV_RaidGroupAdd", name, info, QV_RG_MODE_ADD);
}

int QV_RaidGroupExpand(const char *name, RaidGroup *info) {
    return writeGroup("QV_RaidGroupExpand", name, info, QV_RG_MODE_EXPAND);
}

int QV_RaidGroupDelete(const char *name, const QVSessionInfo *s, int rgnum) {
    return apiCall("QV_RaidGroupDelete", {apiWord(name), apiWord(s), apiWord(rgnum)}, [&] {
        // Refuses anything outside 0-255. 256 has bit 8 set, and -1 cast to unsigned is
        // 0xFFFFFFFF.
        if ((static_cast<unsigned int>(rgnum) & ~0xFFu) != 0)
            return QV_ERR_INVALID_PARAMETER;
        ApiUnit unit;
        // Delete and delete-all also reach QV700, and they pass the caller's session to open.
        const int rc = startUnit(unit, name, s, QV_TYPE_RE500, QV_TYPE_QV700);
        if (rc != 0)
            return rc;
        // Only rgnum is set. The other fields are zero, and the delete paths shown read only the
        // number.
        RaidGroup group = {};
        group.rgnum = rgnum;
        return runConverter(unit, &group, QV_RG_MODE_DELETE);
    });
}

int QV_RaidGroupAllDelete(const char *name, const QVSessionInfo *s) {
    return apiCall("QV_RaidGroupAllDelete", {apiWord(name), apiWord(s)}, [&] {
        ApiUnit unit;
        const int rc = startUnit(unit, name, s, QV_TYPE_RE500, QV_TYPE_QV700);
        if (rc != 0)
            return rc;
        // No record is passed, because every delete-all path returns before it would read info.
        return runConverter(unit, nullptr, QV_RG_MODE_DELETE_ALL);
    });
}

int QV_GetRaidGroupInformation(const char *name, const QVSessionInfo *s,
                               RaidGroupInformation *info) {
    return apiCall("QV_GetRaidGroupInformation", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        // Group information is served for QV700 only: the minimum and maximum generation are both
        // QV700.
        const int rc = startUnit(unit, name, s, QV_TYPE_QV700, QV_TYPE_QV700);
        if (rc != 0)
            return rc;
        std::unique_ptr<RaidGroupInformationConverter> conv(
            RaidGroupInformationConverter::create(unit.get(), info));
        // A read only: the converter fills info from the page through paramToStruct.
        return unit->modeSense(conv.get(), -1);
    });
}
