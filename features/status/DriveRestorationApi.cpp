// QV_GetDiskDriveRestoration, QV_SetDiskDriveRestoration (page 36) and
// QV_GetDriveResponseDiag, QV_SetDriveResponseDiag (page 35), in the status
// API frame: controller chosen by the library, no exit line when memory runs
// out.
//
// The response-diagnosis functions name each failed step in the API log: the
// unit lookup ("Unit Information get failed"), the controller check ("Unit
// Initialize failed") and the write ("modeSelect failed").
#include <memory>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "core/foundation/CallerText.h"
#include "core/unit/Unit.h"
#include "features/status/DriveResponseDiagConverter.h"
#include "features/status/DriveRestorationConverter.h"
#include "features/status/SettingSteps.h"

namespace {

// QV700 gets the Ex converter bound to the unit; every other model gets the plain converter over
// the same record. The plain one uses an ordinary new, so a failed allocation throws rather than
// giving an empty pointer.
std::unique_ptr<StructConverter> restorationConverter(Unit *unit, DiskDriveRestoration *info) {
    if (unit->getQVType() == QV_TYPE_QV700) {
        return std::unique_ptr<StructConverter>(
            DiskDriveRestorationConverterEx::create(unit, info));
    }
    return std::unique_ptr<StructConverter>(new DiskDriveRestorationConverter(info));
}

// Steps 3 to 8 of the response-diagnosis functions.
int runResponseDiag(const char *unit_name, const QVSessionInfo *session, DriveResponseDiag *info,
                    StatusTransfer how) {
    // ApiUnit holds the unit for the whole call. open must succeed before initialize, and
    // initialize runs the controller check before either check below reads the unit.
    ApiUnit unit;
    int rc = unit.open(unit_name, session);
    if (rc != 0) {
        return apiFail(rc, "Unit Information get failed : Unitname = %s",
                       ShownName(unit_name).text);
    }
    rc = unit.initialize(-1);
    if (rc != 0) {
        return apiFail(rc, "Unit Initialize failed : Unitname = %s", ShownName(unit_name).text);
    }
    // Argument checks run only for writes, and before the revision gate. A write with bad values
    // therefore fails with the invalid-parameter code even on an unsupported microprogram.
    if (how == StatusTransfer::kWrite) {
        rc = checkDriveResponseDiagParam(unit.get(), info);
        if (rc != 0)
            return rc;
    }
    // Reads and writes both pass the revision gate. A read on RE500 below "x5xK" returns the
    // unsupported-micro code without sensing page 35.
    rc = checkDriveResponseDiagVersion(unit.get());
    if (rc != 0)
        return rc;
    DriveResponseDiagConverter conv(unit.get(), info);
    // A read returns modeSense's code with no message; only a failed write is logged here.
    if (how == StatusTransfer::kRead)
        return unit->modeSense(&conv, -1);
    rc = unit->modeSelect(&conv, -1);
    return rc != 0 ? apiFail(rc, "modeSelect failed") : 0;
}

}  // namespace

int QV_GetDiskDriveRestoration(const char *unit_name, const QVSessionInfo *session,
                               DiskDriveRestoration *info) {
    return statusApi(
        "QV_GetDiskDriveRestoration", {apiWord(unit_name), apiWord(session), apiWord(info)},
        NoMemoryExit::kNone, [&] {
            // The restoration functions return the invalid-parameter code without a log message,
            // unlike the response-diagnosis functions below.
            if (info == nullptr)
                return QV_ERR_INVALID_PARAMETER;
            return runStatusSteps({unit_name, session, -1}, StatusTransfer::kRead, noStatusGate,
                                  [&](Unit *unit) { return restorationConverter(unit, info); });
        });
}

int QV_SetDiskDriveRestoration(const char *unit_name, const QVSessionInfo *session,
                               DiskDriveRestoration *info) {
    return statusApi("QV_SetDiskDriveRestoration",
                     {apiWord(unit_name), apiWord(session), apiWord(info)}, NoMemoryExit::kNone,
                     [&] {
                         if (info == nullptr)
                             return QV_ERR_INVALID_PARAMETER;
                         // runCheckedSteps runs the argument check once the unit is known. Only a
                         // QV700 record is checked; other models go straight to the write with 0.
                         return runCheckedSteps(
                             {unit_name, session, -1}, StatusTransfer::kWrite, noStatusGate,
                             [&](Unit *unit) {
                                 return unit->getQVType() == QV_TYPE_QV700
                                            ? checkArgument_DriveRestoration(unit, info)
                                            : 0;
                             },
                             [&](Unit *unit) { return restorationConverter(unit, info); });
                     });
}

int QV_GetDriveResponseDiag(const char *unit_name, const QVSessionInfo *session,
                            DriveResponseDiag *info) {
    return statusApi(
        "QV_GetDriveResponseDiag", {apiWord(unit_name), apiWord(session), apiWord(info)},
        NoMemoryExit::kNone, [&] {
            // Unlike the restoration functions, a null record is logged with its own message
            // before any unit step runs.
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            }
            return runResponseDiag(unit_name, session, info, StatusTransfer::kRead);
        });
}

int QV_SetDriveResponseDiag(const char *unit_name, const QVSessionInfo *session,
                            DriveResponseDiag *info) {
    return statusApi(
        "QV_SetDriveResponseDiag", {apiWord(unit_name), apiWord(session), apiWord(info)},
        NoMemoryExit::kNone, [&] {
            // The write path checks only for null here. The value checks wait until the unit is
            // known, because the limits depend on its model and revision.
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            }
            return runResponseDiag(unit_name, session, info, StatusTransfer::kWrite);
        });
}
