// Formatting of RE500 and QV600 LUs and its progress: QV_LogicalUnitFormat,
// QV_LogicalUnitFormatImmediateCTL, QV_DirectFormat,
// QV_LogicalUnitFormatStatus and QV_LogicalUnitFormatStatusList.
//
// A format runs on the controller that serves the LU. A LU being formatted
// answers TEST UNIT READY with CHECK CONDITION 2/04/04 and its progress, a
// fraction of 65,536, in sense bytes 16-17; once the format is over its data
// condition tells how it ended.
#include <memory>

#include "brelmox/results.h"
#include "brelmox/volumes.h"
#include "core/foundation/ApiGuard.h"
#include "core/param/ParamReqSense.h"
#include "core/protocol/SVPCommands.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/UnitChecks.h"
#include "features/volumes/FormatStatusConverter.h"
#include "features/volumes/LogicalUnitOperation.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"

namespace {

// Format kinds: 0 waits for the end; 2 from "0406" needs no controller move.
constexpr int kWaitingFormat = 0;
constexpr int kListedFormat = 2;
// Format flag bytes: wait for the end, or start and return.
constexpr int kFlagWait = 0;
// Any kind other than 0 sends this flag, so kinds 1 and 2 both start the format and return at
// once.
constexpr int kFlagImmediate = 16;
// Microprograms: the immediate format only below "0304"; the format-status
// list and the plain kind 2 from "0406".
constexpr char kFormatKindsRevision[] = "0304";
constexpr char kFormatListRevision[] = "0406";
// TEST UNIT READY of a LU being formatted.
constexpr int kFormatInProgress = QV_CHECK_CONDITION(0x02, 0x04, 0x04);
constexpr int kRE500MaxLu = 255;

using Operation = std::unique_ptr<LogicalUnitOperation>;

using luapi::openBeforeQV700;
using luapi::openOlderLU;

// True when lu is negative or not below the unit's getMaxLU bound.
bool outsideLUs(Unit *unit, int lu) {
    return lu < 0 || lu >= unit->getMaxLU();
}

// Makes the controller that serves the LU the unit's current one: 269 when
// it has no address, 0x60000 when it is not usable.
int moveToServingController(Unit *unit, int ctl) {
    // A null or empty host name means the controller has no address. This is checked before the
    // controller's usability.
    const char *host = unit->getHostName(ctl);
    if (host == nullptr || host[0] == '\0')
        return QV_ERR_CTL_NO_ADDRESS;
    if (!unit->isValidController(ctl))
        return QV_ERR_CONNECT;
    return unit->setCurrentController(ctl);
}

}  // namespace

namespace luapi {

int getLUFormatPercentage(int senseKeySpecific, int *percent) {
    *percent = formatstatus::percentOf(senseKeySpecific);
    return 0;
}

int getLUFormatEndCondition(Unit *unit, int lu, int *percent) {
    // RE500 needs a controller chosen by luInitialize before its condition can be read. Other
    // models go straight to the operation.
    if (unit->getQVType() == QV_TYPE_RE500) {
        const int rc = luInitialize(unit);
        if (rc != 0)
            return rc;
    }
    Operation op(LogicalUnitOperation::createLogicalUnitOperation(unit));
    // Preset to 1, so a condition left unwritten reads as an undefined LU.
    int condition = 1;
    const int rc = op->getLUCondition(lu, &condition);
    if (rc != 0)
        return rc;
    if (condition == 1)
        return QV_ERR_LU_UNDEFINED;
    // Conditions 0 and 3 count as finished and report 100 percent. Any other defined condition
    // means the format did not complete.
    if (condition == 0 || condition == 3) {
        *percent = 100;
        return 0;
    }
    return QV_ERR_FORMAT_NOT_COMPLETED;
}

int logicalUnitFormatStatus(Unit *unit, int lu, int *percent) {
    SVPUtil *svp = unit->getSVPUtil();
    if (svp == nullptr)
        return QV_ERR_INTERNAL;
    std::unique_ptr<SVPTestUnitReady> op(
        SVPTestUnitReady::createSVPTestUnitReady(unit->getInitID(), lu));
    // A LU that answers ready has no format running, so its data condition decides the result. The
    // in-progress CHECK CONDITION carries the progress. Any other code is returned unchanged.
    const int rc = svp->startConnection(op.get());
    if (rc == 0)
        return getLUFormatEndCondition(unit, lu, percent);
    if (rc == kFormatInProgress) {
        const ParamReqSense *sense = op->getReqSense();
        // Without sense data the progress is computed from 0.
        return getLUFormatPercentage(sense != nullptr ? sense->getSenseKeySpecific() : 0, percent);
    }
    return rc;
}

}  // namespace luapi

int QV_LogicalUnitFormat(const char *name, int lu, int kind) {
    return apiCall("QV_LogicalUnitFormat", {apiWord(name), apiWord(lu), apiWord(kind)}, [&] {
        ApiUnit unit;
        int rc = openOlderLU(unit, name);
        if (rc != 0)
            return rc;
        if (outsideLUs(unit.get(), lu))
            return QV_ERR_INVALID_PARAMETER;
        // Kinds other than 1 need microprogram 0304 or later.
        if (kind != 1 && unit->versionCompare(kFormatKindsRevision) < 0)
            return QV_ERR_UNSUPPORTED_MICRO;
        Operation op(LogicalUnitOperation::createLogicalUnitOperation(unit.get()));
        LogicalUnit rec = {};
        // The record is read for its currentCTL. A failed read skips the controller move, and its
        // code is returned.
        rc = op->getLogicalUnit(lu, &rec);
        // Kind 2 on 0406 or later stays on the current controller. Every other case moves to the
        // controller serving the LU.
        const bool stay = kind == kListedFormat && unit->versionCompare(kFormatListRevision) >= 0;
        if (rc == 0 && !stay)
            rc = moveToServingController(unit.get(), rec.currentCTL);
        if (rc != 0)
            return rc;
        // Only kind 0 waits for the end. Kinds 1, 2 and any other value start the format and
        // return.
        return op->formatLU(lu, kind == kWaitingFormat ? kFlagWait : kFlagImmediate);
    });
}

int QV_LogicalUnitFormatImmediateCTL(const char *name, int lu, int ctl, int *used_ctl) {
    return apiCall("QV_LogicalUnitFormatImmediateCTL",
                   {apiWord(name), apiWord(lu), apiWord(ctl), apiWord(used_ctl)}, [&] {
                       // Nowhere to put the controller: refused before the array is asked.
                       if (used_ctl == nullptr)
                           return QV_ERR_INVALID_PARAMETER;
                       ApiUnit unit;
                       int rc = openBeforeQV700(unit, name);
                       if (rc != 0)
                           return rc;
                       // ctl must be -1, 0 or 1, and it is checked only after the unit is open.
                       if (ctl < -1 || ctl > 1)
                           return QV_ERR_INVALID_PARAMETER;
                       // QV_Initialize selects the controller from ctl. The controller actually
                       // used is reported through used_ctl only after the format has started.
                       rc = QV_Initialize(unit.get(), ctl);
                       if (rc != 0)
                           return rc;
                       if (outsideLUs(unit.get(), lu))
                           return QV_ERR_INVALID_PARAMETER;
                       Operation op(LogicalUnitOperation::createLogicalUnitOperation(unit.get()));
                       LogicalUnit rec = {};
                       // The LU is read first, so a LU that cannot be read fails before the format
                       // starts.
                       rc = op->getLogicalUnit(lu, &rec);
                       if (rc == 0)
                           rc = op->formatLU(lu, kFlagImmediate);
                       if (rc == 0)
                           *used_ctl = unit->getCurrentController();
                       return rc;
                   });
}

int QV_DirectFormat(const char *name, int lu, int ctl) {
    return apiCall("QV_DirectFormat", {apiWord(name), apiWord(lu), apiWord(ctl)}, [&] {
        ApiUnit unit;
        int rc = unit.open(name, nullptr);
        if (rc != 0)
            return rc;
        // QV700 and newer are refused with a logged message that names the type.
        if (unit->getQVType() > QV_TYPE_QV600)
            return apiFail(QV_ERR_UNSUPPORTED_CONFIG, "Unsupported Device : QV Type = %d",
                           unit->getQVType());
        // The controller is validated before QV_Initialize, then made current explicitly before
        // the record is read.
        if (!unit->isValidController(ctl))
            return QV_ERR_CONTROLLER_INVALID;
        rc = QV_Initialize(unit.get(), ctl);
        if (rc != 0)
            return rc;
        rc = checkLUN(unit.get(), lu);
        if (rc != 0)
            return apiFail(rc, "Invalid Parameter(lun = %d)", lu);
        Operation op(LogicalUnitOperation::createLogicalUnitOperation(unit.get()));
        // If the switch fails, the read is skipped. The format runs only when both the switch and
        // the read succeed, and it always waits for the end.
        rc = unit->setCurrentController(ctl);
        LogicalUnit rec = {};
        if (rc == 0)
            rc = op->getLogicalUnit(lu, &rec);
        return rc != 0 ? rc : op->formatLU(lu, kFlagWait);
    });
}

int QV_LogicalUnitFormatStatus(const char *name, int lu, int *percent) {
    return apiCall(
        "QV_LogicalUnitFormatStatus", {apiWord(name), apiWord(lu), apiWord(percent)}, [&] {
            if (percent == nullptr)
                return QV_ERR_INVALID_PARAMETER;
            ApiUnit unit;
            int rc = openBeforeQV700(unit, name);
            if (rc != 0)
                return rc;
            // RE500 and older ask the LU itself with TEST UNIT READY. Newer models read a
            // format-status page instead.
            if (unit->getQVType() <= QV_TYPE_RE500) {
                // The cast turns a negative lu into a huge value, so one test refuses both ends of
                // 0..255.
                if (static_cast<unsigned int>(lu) > kRE500MaxLu)
                    return QV_ERR_INVALID_PARAMETER;
                rc = luapi::logicalUnitFormatStatus(unit.get(), lu, percent);
                // A controller 0 that does not answer: the other one is asked.
                const bool transport = rc >= 1 && rc <= 0xFFFFFF &&
                                       rc != QV_ERR_FORMAT_NOT_COMPLETED &&
                                       rc != QV_ERR_LU_UNDEFINED && rc != QV_ERR_INVALID_PARAMETER;
                if (transport && unit->getConfigure() == 1 && unit->getCurrentController() == 0 &&
                    unit->isValidController(1)) {
                    rc = unit->setCurrentController(1);
                    if (rc == 0)
                        rc = luapi::logicalUnitFormatStatus(unit.get(), lu, percent);
                }
                return rc;
            }
            // On newer models the controller is selected first, then lu is checked against
            // getMaxLU.
            rc = luInitialize(unit.get());
            if (rc != 0)
                return rc;
            if (outsideLUs(unit.get(), lu))
                return QV_ERR_INVALID_PARAMETER;
            std::unique_ptr<LuFormatSingleStatusConverter> conv(
                LuFormatSingleStatusConverter::create(unit.get(), lu, percent));
            return unit->modeSense(conv.get(), -1);
        });
}

int QV_LogicalUnitFormatStatusList(const char *name, LuFormatStatusList *list) {
    return apiCall("QV_LogicalUnitFormatStatusList", {apiWord(name), apiWord(list)}, [&] {
        if (list == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        ApiUnit unit;
        const int rc = openOlderLU(unit, name);
        if (rc != 0)
            return rc;
        // The list needs microprogram 0406 or later on every model.
        if (unit->versionCompare(kFormatListRevision) < 0)
            return QV_ERR_UNSUPPORTED_MICRO;
        if (unit->getQVType() <= QV_TYPE_RE500) {
            // RE500 and older read a fixed page chosen by 128-LU mode: 0x2B in that mode, 0x07
            // otherwise.
            LuFormatStatusConverter conv(unit.get(), unit->is128LUMode() ? 0x2B : 0x07, list);
            return unit->modeSense(&conv, -1);
        }
        std::unique_ptr<LuFormatStatusListConverter> conv(
            LuFormatStatusListConverter::create(unit.get(), list));
        // &*conv passes the raw pointer, just as conv.get() would.
        return unit->modeSense(&*conv, -1);
    });
}
