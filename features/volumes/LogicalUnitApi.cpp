// The LU list and the LU definition functions: QV_GetLogicalUnit,
// QV_GetLogicalUnit1, QV_LogicalUnitAdd, the three deletions,
// QV_LogicalUnitExpand, QV_LogicalUnitChangeCtl and
// QV_LogicalUnitChangeStaging. Each resolves the unit, checks its arguments
// against the model and runs one operation of the model's
// LogicalUnitOperation.
#include <memory>

#include "brelmox/results.h"
#include "brelmox/volumes.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/UnitChecks.h"
#include "features/volumes/CreateRaidGroupConverter.h"
#include "features/volumes/LogicalUnitOperation.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"

namespace {

// This is the largest staging value QV_LogicalUnitChangeStaging accepts. The range 0..65535 is
// checked before the unit is opened.
constexpr int kMaxStaging = 65535;
// This is the largest capacity that fits the 32 bits the expansion page carries.
constexpr unsigned long kMaxCapacity = 0xFFFFFFFFul;

using Operation = std::unique_ptr<LogicalUnitOperation>;

// Wraps a new LogicalUnitOperation for the unit's model, so the operation is deleted when the
// caller's full expression ends.
Operation operationOf(const ApiUnit &unit) {
    return Operation(LogicalUnitOperation::createLogicalUnitOperation(unit.get()));
}

// Resolves the unit (session attached) and selects a controller.
int openLU(ApiUnit &unit, const char *name, const QVSessionInfo *s) {
    // If the open fails, its code is returned and no controller is selected.
    int rc = unit.open(name, s);
    return rc != 0 ? rc : luInitialize(unit.get());
}

// QV700: the areas of the LU's RAID group and the LU's place among them.
int placeInGroup(Unit *unit, LogicalUnit *rec, unsigned int *following) {
    std::unique_ptr<RGAreaInformation> areas(new RGAreaInformation());
    std::unique_ptr<RGAreaInformationConverter> conv(RGAreaInformationConverter::create(
        unit, static_cast<unsigned int>(rec->rgNumber), areas.get()));
    // The group's areas are read first. checkRGArea then compares them with the record and sets
    // following.
    const int rc = unit->modeSense(conv.get(), -1);
    return rc != 0 ? rc : luapi::checkRGArea(areas.get(), rec, following);
}

using luapi::openOlderLU;

}  // namespace

int QV_GetLogicalUnit(const char *name, const QVSessionInfo *s, LogicalUnit *list) {
    return apiCall("QV_GetLogicalUnit", {apiWord(name), apiWord(s), apiWord(list)}, [&] {
        if (list == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        // Every entry gets status 1 before the unit is opened, so a failed open still leaves the
        // whole list preset.
        for (int i = 0; i < QV_LU_MAX; ++i)
            list[i].status = 1;
        ApiUnit unit;
        const int rc = openLU(unit, name, s);
        if (rc != 0)
            return rc;
        int count = 0;
        return operationOf(unit)->getLogicalUnits(list, &count);
    });
}

int QV_GetLogicalUnit1(const char *name, const QVSessionInfo *s, int lu, LogicalUnit *out) {
    return apiCall("QV_GetLogicalUnit1", {apiWord(name), apiWord(s), apiWord(lu), apiWord(out)},
                   [&] {
                       if (out == nullptr)
                           return QV_ERR_INVALID_PARAMETER;
                       ApiUnit unit;
                       const int rc = openLU(unit, name, s);
                       if (rc != 0)
                           return rc;
                       // The LU is checked only after opening, because the bound comes from the
                       // unit's getMaxLU.
                       if (lu < 0 || lu >= unit->getMaxLU())
                           return QV_ERR_INVALID_PARAMETER;
                       return operationOf(unit)->getLogicalUnit(lu, out);
                   });
}

int QV_LogicalUnitAdd(const char *name, const QVSessionInfo *s, LogicalUnit *lu) {
    return apiCall("QV_LogicalUnitAdd", {apiWord(name), apiWord(s), apiWord(lu)}, [&] {
        if (lu == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        // Checks that need no unit run first, so a bad record is refused without contacting the
        // array.
        int rc = luapi::checkLogicalUnitAddParam(lu);
        if (rc != 0)
            return rc;
        ApiUnit unit;
        rc = openLU(unit, name, s);
        if (rc == 0)
            rc = luapi::luParamCheck2(lu, unit->getQVType(), unit.get());
        unsigned int following = 0;
        // Only QV700 runs a third check and looks up the LU's place among its RAID group's areas.
        // On other models following stays 0.
        if (rc == 0 && unit->getQVType() == QV_TYPE_QV700) {
            rc = luapi::luParamCheck3(lu, unit.get());
            if (rc == 0)
                rc = placeInGroup(unit.get(), lu, &following);
        }
        if (rc != 0)
            return rc;
        // following carries the QV700 position into the add.
        return operationOf(unit)->addLogicalUnit(lu, following);
    });
}

int QV_LogicalUnitDelete(const char *name) {
    return apiCall("QV_LogicalUnitDelete", {apiWord(name)}, [&] {
        ApiUnit unit;
        const int rc = openOlderLU(unit, name);
        return rc != 0 ? rc : operationOf(unit)->removeLU();
    });
}

int QV_LogicalUnitDeleteAll(const char *name) {
    return apiCall("QV_LogicalUnitDeleteAll", {apiWord(name)}, [&] {
        ApiUnit unit;
        int rc = unit.open(name, nullptr);
        // Models above RE500 are refused before any controller is selected.
        if (rc == 0 && unit->getQVType() > QV_TYPE_RE500)
            rc = QV_ERR_UNSUPPORTED_DEVICE;
        if (rc == 0)
            rc = luInitialize(unit.get());
        return rc != 0 ? rc : operationOf(unit)->removeLUAll();
    });
}

int QV_LogicalUnitDeleteByLUN(const char *name, const QVSessionInfo *s, int lu) {
    return apiCall("QV_LogicalUnitDeleteByLUN", {apiWord(name), apiWord(s), apiWord(lu)}, [&] {
        ApiUnit unit;
        int rc = unit.open(name, s);
        // Deletion by number is for QV700 only. After the model check, the unit is initialized and
        // the LU checked with checkLUN before deleteLU runs.
        if (rc == 0)
            rc = unit.requireModel(QV_TYPE_QV700);
        if (rc == 0)
            rc = unit.initialize();
        if (rc == 0)
            rc = checkLUN(unit.get(), lu);
        return rc != 0 ? rc : operationOf(unit)->deleteLU(lu);
    });
}

int QV_LogicalUnitExpand(const char *name, int lu, unsigned long capacity) {
    // Only the low 32 bits of capacity are logged. The check inside refuses any larger value.
    return apiCall("QV_LogicalUnitExpand",
                   {apiWord(name), apiWord(lu), static_cast<unsigned int>(capacity & 0xFFFFFFFFul)},
                   [&] {
                       // The page carries 32 bits: a larger size would be cut, not refused.
                       if (capacity > kMaxCapacity)
                           return QV_ERR_INVALID_PARAMETER;
                       ApiUnit unit;
                       const int rc = openOlderLU(unit, name);
                       return rc != 0 ? rc : operationOf(unit)->luExtension(lu, capacity);
                   });
}

int QV_LogicalUnitChangeCtl(const char *name, const QVSessionInfo *s, int lu) {
    return apiCall("QV_LogicalUnitChangeCtl", {apiWord(name), apiWord(s), apiWord(lu)}, [&] {
        ApiUnit unit;
        const int rc = openLU(unit, name, s);
        return rc != 0 ? rc : operationOf(unit)->luControllerChange(lu);
    });
}

int QV_LogicalUnitChangeStaging(const char *name, const QVSessionInfo *s, int lu, int staging) {
    return apiCall("QV_LogicalUnitChangeStaging",
                   {apiWord(name), apiWord(s), apiWord(lu), apiWord(staging)}, [&] {
                       // An out-of-range staging value is refused before the unit is opened.
                       if (staging < 0 || staging > kMaxStaging)
                           return QV_ERR_INVALID_PARAMETER;
                       ApiUnit unit;
                       const int rc = openLU(unit, name, s);
                       return rc != 0 ? rc : operationOf(unit)->luStaging(lu, staging);
                   });
}
