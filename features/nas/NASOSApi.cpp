// QV_NASOSControl, QV_GetNASOSStatusList, QV_BackupNASSystemLU,
// QV_RestoreNASSystemLU, QV_ClearBackupedNASSystemLU and
// QV_GetNNCUpgradeStatusList: the NAS OS of the NAS nodes and the backup of
// their system LUs.
#include <memory>

#include "brelmox/nas.h"
#include "brelmox/results.h"
#include "core/foundation/ModelTable.h"
#include "core/unit/RevisionGates.h"
#include "features/nas/NASChecks.h"
#include "features/nas/NASFrame.h"
#include "features/nas/NASOSConverters.h"
#include "features/nas/NASSystemRoles.h"

using nasapi::NasModel;

namespace {

// The message requireNASPort reports when the unit has no NAS port.
constexpr const char kNoNAS[] = "NAS is not Equipped";

// The gates of the backup functions and the upgrade-state read.
int versionUpGates(Unit *unit) {
    // The Z2IDE revision gate runs first, and the NAS-port check runs only if it passes; the first
    // nonzero code is returned.
    int rc = revCheck_Z2IDE(unit, true);
    return rc != 0 ? rc : nasapi::requireNASPort(unit, kNoNAS);
}

using VersionUp = std::unique_ptr<NASOSVersionUpConverter>;
using MakeVersionUp = NASOSVersionUpConverter *(*)(Unit *, unsigned int);

// The frame of the backup, restore and clear functions.
int versionUpCall(const char *fn, MakeVersionUp make, const char *unit_name, QVSessionInfo *session,
                  unsigned int nnc) {
    return apiCall(fn, {apiWord(unit_name), apiWord(session), apiWord(nnc)}, [&] {
        // Here nnc is a bit mask of NNCs, not an index; chkNNCBitParam rejects a bad mask before
        // runNasSteps is reached, and the same mask is handed to make as the converter's mask.
        const int rc = chkNNCBitParam(nnc);
        if (rc != 0) {
            return rc;
        }
        // Runs as a write, with versionUpGates as the check step and make as the factory; the mode
        // comes only from which factory is passed.
        return nasapi::runNasSteps({unit_name, session, -1}, StatusTransfer::kWrite, NasModel::kAny,
                                   versionUpGates,
                                   [&](Unit *u) { return VersionUp(make(u, nnc)); });
    });
}

}  // namespace

int QV_NASOSControl(const char *unit_name, QVSessionInfo *session, int nnc,
                    const NASOSControl *info) {
    return apiCall(
        "QV_NASOSControl", {apiWord(unit_name), apiWord(session), apiWord(nnc), apiWord(info)},
        [&] {
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            }
            // Unlike the backup functions, nnc here is one NNC index in the range 0 to kNNCs - 1,
            // not a mask.
            if (nnc < 0 || nnc >= nasroles::kNNCs) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : nnc = %d", nnc);
            }
            int ctl = 0;
            int pcb = 0;
            // changeNNCtoPCB splits the index into the ctl and pcb values that the converter
            // writes to the page.
            changeNNCtoPCB(nnc, &ctl, &pcb);
            // The padded boot option goes into a copy; the caller's record stays as it is.
            NASOSControl request;
            return nasapi::runNasSteps(
                {unit_name, session, -1}, StatusTransfer::kWrite, NasModel::kAny,
                [&](Unit *u) {
                    // The checks run in this order: record content (which also fills request), the
                    // BIOS-update revision gate, any NAS port, then a NAS port on this nnc; the
                    // first failure stops the rest.
                    int rc = chkParam_NASOSControl(info, &request);
                    if (rc == 0) {
                        rc = revCheck_NNCBiosUpdate(u, true);
                    }
                    if (rc == 0) {
                        rc = nasapi::requireNASPort(u, kNoNAS);
                    }
                    if (rc == 0) {
                        rc = nasapi::requireNNCPort(u, nnc, "nnc", static_cast<unsigned int>(nnc),
                                                    false);
                    }
                    return rc;
                },
                [&](Unit *u) {
                    // The converter is bound to request, the copy filled by the check step; info
                    // is const and is never written.
                    return std::unique_ptr<NASOSControlConverter>(
                        NASOSControlConverter::create(u, ctl, pcb, &request));
                });
        });
}

int QV_GetNASOSStatusList(const char *unit_name, QVSessionInfo *session, NASOSStatusList *info) {
    return apiCall(
        "QV_GetNASOSStatusList", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            }
            return nasapi::runNasSteps(
                {unit_name, session, -1}, StatusTransfer::kRead, NasModel::kAny,
                [](Unit *u) {
                    // A read with the same BIOS-update gate as QV_NASOSControl, but it needs only
                    // some NAS port and no particular NNC.
                    int rc = revCheck_NNCBiosUpdate(u, true);
                    return rc != 0 ? rc : nasapi::requireNASPort(u, kNoNAS);
                },
                [&](Unit *u) {
                    return std::unique_ptr<NASOSStatusConverter>(
                        NASOSStatusConverter::create(u, info));
                });
        });
}

int QV_BackupNASSystemLU(const char *unit_name, QVSessionInfo *session, unsigned int nnc) {
    // Backup, restore and clear share versionUpCall and differ only in the factory, which fixes
    // the converter's mode.
    return versionUpCall("QV_BackupNASSystemLU", &NASOSVersionUpConverter::createBackup, unit_name,
                         session, nnc);
}

int QV_RestoreNASSystemLU(const char *unit_name, QVSessionInfo *session, unsigned int nnc) {
    return versionUpCall("QV_RestoreNASSystemLU", &NASOSVersionUpConverter::createRestore,
                         unit_name, session, nnc);
}

int QV_ClearBackupedNASSystemLU(const char *unit_name, QVSessionInfo *session, unsigned int nnc) {
    return versionUpCall("QV_ClearBackupedNASSystemLU",
                         &NASOSVersionUpConverter::createClearBackuped, unit_name, session, nnc);
}

int QV_GetNNCUpgradeStatusList(const char *unit_name, QVSessionInfo *session,
                               NNCUpgradeStatusList *info) {
    return apiCall(
        "QV_GetNNCUpgradeStatusList", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            }
            // The same gates as the backup functions, but as a read; the converter is built with a
            // mask of 0.
            return nasapi::runNasSteps(
                {unit_name, session, -1}, StatusTransfer::kRead, NasModel::kAny, versionUpGates,
                [&](Unit *u) {
                    return VersionUp(NASOSVersionUpConverter::createNNCStatus(u, info));
                });
        });
}
