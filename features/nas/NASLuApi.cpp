// QV_GetNASSystemLU, QV_SetNASSystemLU, QV_GetNASUserLU and QV_SetNASUserLU:
// the system and user LUs of the NAS node pairs through page 3E/74.
#include <cstring>
#include <memory>

#include "brelmox/nas.h"
#include "brelmox/results.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/UnitChecks.h"
#include "features/nas/NASChecks.h"
#include "features/nas/NASFrame.h"
#include "features/nas/NASLuManageInfoConverter.h"
#include "features/nas/NASSystemRoles.h"

using nasapi::NasModel;

namespace {

// Message that requireNASPort reports when the unit has no NAS port.
constexpr const char kNoNAS[] = "NAS is not Equipped";

// The gates after the per-record checks: the NAS revision, a NAS port, and
// for the system LUs a node of type NAS or Z2IDE.
int nasLuGates(Unit *unit, bool nodeType) {
    // The gates run in order and stop at the first nonzero code: the revision check, then the NAS
    // port, then the NNC type only when nodeType is true. A unit that fails the revision check
    // never reaches the port check.
    int rc = revCheck_NASLANInfo(unit, true);
    if (rc == 0) {
        rc = nasapi::requireNASPort(unit, kNoNAS);
    }
    if (rc == 0 && nodeType) {
        rc = checkSupportNNCType(unit, true);
    }
    return rc;
}

// Accepts 0 through kNNCs - 1. The set calls run it before runNasSteps, so no unit step runs for
// an out-of-range nnc.
int checkNNCNumber(int nnc) {
    if (nnc < 0 || nnc >= nasroles::kNNCs) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : nnc = %d", nnc);
    }
    return 0;
}

using Converter = std::unique_ptr<NASLuManageInfoConverter>;

}  // namespace

// Fills info with the system LUs of every pair. A null info fails before any unit step.
int QV_GetNASSystemLU(const char *unit_name, QVSessionInfo *session, NASSystemLUAll *info) {
    return apiCall("QV_GetNASSystemLU", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        // The converter fills the system and user records from the same page. This heap record
        // takes the user half and is freed when the lambda returns.
        auto scratch = std::make_unique<NASUserLUAll>();
        return nasapi::runNasSteps(
            {unit_name, session, -1}, StatusTransfer::kRead, NasModel::kAny,
            [](Unit *u) { return nasLuGates(u, true); },
            [&](Unit *u) {
                return Converter(NASLuManageInfoConverter::createGet(u, info, scratch.get()));
            });
    });
}

int QV_GetNASUserLU(const char *unit_name, QVSessionInfo *session, NASUserLUAll *info) {
    return apiCall("QV_GetNASUserLU", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        // The system half is not wanted here, so it lands in this zeroed local and is discarded.
        NASSystemLUAll scratch;
        std::memset(&scratch, 0, sizeof scratch);
        return nasapi::runNasSteps(
            {unit_name, session, -1}, StatusTransfer::kRead, NasModel::kAny,
            [](Unit *u) { return nasLuGates(u, false); },
            [&](Unit *u) {
                // Same converter as QV_GetNASSystemLU with the two records' roles swapped. The
                // gates here skip the node-type check.
                return Converter(NASLuManageInfoConverter::createGet(u, &scratch, info));
            });
    });
}

// Writes one NNC's system LUs. The checks run in order: null info, nnc range, then on the unit
// chkNNCParam, chkParam_NASSystemLU and the gates. The first nonzero code is returned.
int QV_SetNASSystemLU(const char *unit_name, QVSessionInfo *session, int nnc,
                      const NASSystemLU *info) {
    return apiCall("QV_SetNASSystemLU",
                   {apiWord(unit_name), apiWord(session), apiWord(nnc), apiWord(info)}, [&] {
                       if (info == nullptr) {
                           return apiFail(QV_ERR_INVALID_PARAMETER,
                                          "Invalid Parameter : info = NULL");
                       }
                       int rc = checkNNCNumber(nnc);
                       if (rc != 0) {
                           return rc;
                       }
                       // createSet takes both record kinds. The user slot gets this zeroed
                       // placeholder, and selector 0 goes with the system record, where
                       // QV_SetNASUserLU passes 1 with its user record.
                       NASUserLU unused;
                       std::memset(&unused, 0, sizeof unused);
                       return nasapi::runNasSteps(
                           {unit_name, session, -1}, StatusTransfer::kWrite, NasModel::kAny,
                           [&](Unit *u) {
                               int r = chkNNCParam(u, nnc);
                               if (r == 0) {
                                   r = chkParam_NASSystemLU(u, nnc, info);
                               }
                               // Parameter errors win over gate errors, because the gates run only
                               // when both checks return 0.
                               return r != 0 ? r : nasLuGates(u, true);
                           },
                           [&](Unit *u) {
                               // checkNNCNumber already rejected negatives, so the unsigned cast
                               // keeps nnc's value.
                               return Converter(NASLuManageInfoConverter::createSet(
                                   u, 0, static_cast<unsigned int>(nnc), info, &unused));
                           });
                   });
}

// Mirror of QV_SetNASSystemLU for the user LUs: chkParam_NASUserLU takes no nnc, and the gates
// skip the node-type check.
int QV_SetNASUserLU(const char *unit_name, QVSessionInfo *session, int nnc, const NASUserLU *info) {
    return apiCall("QV_SetNASUserLU",
                   {apiWord(unit_name), apiWord(session), apiWord(nnc), apiWord(info)}, [&] {
                       if (info == nullptr) {
                           return apiFail(QV_ERR_INVALID_PARAMETER,
                                          "Invalid Parameter : info = NULL");
                       }
                       int rc = checkNNCNumber(nnc);
                       if (rc != 0) {
                           return rc;
                       }
                       NASSystemLU unused;
                       std::memset(&unused, 0, sizeof unused);
                       return nasapi::runNasSteps(
                           {unit_name, session, -1}, StatusTransfer::kWrite, NasModel::kAny,
                           [&](Unit *u) {
                               int r = chkNNCParam(u, nnc);
                               if (r == 0) {
                                   r = chkParam_NASUserLU(u, info);
                               }
                               return r != 0 ? r : nasLuGates(u, false);
                           },
                           [&](Unit *u) {
                               return Converter(NASLuManageInfoConverter::createSet(
                                   u, 1, static_cast<unsigned int>(nnc), &unused, info));
                           });
                   });
}
