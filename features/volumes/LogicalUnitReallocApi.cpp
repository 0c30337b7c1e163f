// QV_LogicalUnitRealloc, QV_LogicalUnitInvalid and QV_LogicalUnitRestore
// (LogicalUnitReallocConverter).
#include <memory>

#include "brelmox/maintenance.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/UnitChecks.h"
#include "features/volumes/LogicalUnitReallocConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The first QV600 microprogram with LU reallocation.
constexpr char kReallocRevision[] = "0602";
// The new LU number travels in a 16-bit field: a larger one would name
// another LU.
constexpr int kLastNewLun = 65535;

// The steps of the three functions from the unit on: QV600 only (older
// models refused without a message, newer with one), a working controller,
// the LU number (and a reallocation's new LU number), a microprogram from
// "0602", then the request.
int runRealloc(const char *name, int lun, LUReallocInfo *info,
               LogicalUnitReallocConverter *(*create)(Unit *, int, LUReallocInfo *)) {
    ApiUnit unit;
    int rc = unit.open(name, nullptr);
    if (rc != 0)
        return rc;
    if (unit->getQVType() < QV_TYPE_QV600)
        return QV_ERR_UNSUPPORTED_DEVICE;
    if (unit->getQVType() > QV_TYPE_QV600)
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                       unit->getQVType());
    rc = unit.initialize();
    if (rc == 0)
        rc = checkLUN(unit.get(), lun);
    if (rc == 0 && info != nullptr && (info->newlun < 0 || info->newlun > kLastNewLun))
        rc = apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : newlun = %d", info->newlun);
    if (rc == 0 && unit->versionCompare(kReallocRevision) < 0)
        rc = QV_ERR_UNSUPPORTED_MICRO;
    if (rc != 0)
        return rc;
    std::unique_ptr<LogicalUnitReallocConverter> conv(create(unit.get(), lun, info));
    return unit->modeSelect(conv.get(), -1);
}

LogicalUnitReallocConverter *reallocOf(Unit *unit, int, LUReallocInfo *info) {
    return LogicalUnitReallocConverter::createRealloc(unit, info);
}
LogicalUnitReallocConverter *invalidOf(Unit *unit, int lun, LUReallocInfo *) {
    return LogicalUnitReallocConverter::createInvalid(unit, lun);
}
LogicalUnitReallocConverter *restoreOf(Unit *unit, int lun, LUReallocInfo *) {
    return LogicalUnitReallocConverter::createRestore(unit, lun);
}

}  // namespace

int QV_LogicalUnitRealloc(const char *name, LUReallocInfo *info) {
    return apiCall("QV_LogicalUnitRealloc", {apiWord(name), apiWord(info)}, [&] {
        if (info == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        return runRealloc(name, info->lun, info, reallocOf);
    });
}

int QV_LogicalUnitInvalid(const char *name, int lun) {
    return apiCall("QV_LogicalUnitInvalid", {apiWord(name), apiWord(lun)},
                   [&] { return runRealloc(name, lun, nullptr, invalidOf); });
}

int QV_LogicalUnitRestore(const char *name, int lun) {
    return apiCall("QV_LogicalUnitRestore", {apiWord(name), apiWord(lun)},
                   [&] { return runRealloc(name, lun, nullptr, restoreOf); });
}
