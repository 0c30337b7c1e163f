// QV_GetWWNHGInformation and QV_SetWWNHGInformation: the hosts assigned to
// the host groups of every port through WWNHGInformationConverter.
#include <memory>

#include "brelmox/fibre.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/host/HostFrame.h"
#include "features/host/WWNHGInformationConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The first microprogram with the host table.
constexpr char kTableRevision[] = "0602";
// Message for a QV700 whose unit reports no fibre connection; the set call fails with it before
// any converter is built.
constexpr char kNoFibrePort[] = "The fiber channel port is not mounted.";

// A non-negative versionCompare against kTableRevision lets the call through with 0; any lower
// revision fails with QV_ERR_UNSUPPORTED_MICRO and names the unit's getMicro(-1) string.
int requireTableRevision(Unit *unit) {
    if (unit->versionCompare(kTableRevision) >= 0) {
        return 0;
    }
    return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                   unit->getMicro(-1));
}

}  // namespace

// A null info is refused before the unit is started. After that, startUnit and the revision check
// run in order and the first nonzero code is returned.
int QV_GetWWNHGInformation(const char *unit_name, QVSessionInfo *session, WWNHGInformation *info) {
    return apiCall(
        "QV_GetWWNHGInformation", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            }
            ApiUnit unit;
            int rc = hostapi::startUnit(unit, unit_name, session);
            if (rc == 0) {
                rc = requireTableRevision(unit.get());
            }
            if (rc != 0) {
                return rc;
            }
            // The read converter gets no condition because paramToStruct never consults writes().
            // The unique_ptr deletes the converter when the lambda returns, as create leaves
            // deletion to the caller.
            std::unique_ptr<WWNHGInformationConverter> conv(WWNHGInformationConverter::create(
                unit.get(), info, WWNHGInformationConverter::kRead, nullptr));
            return unit->modeSense(conv.get(), -1);
        });
}

// Unlike the get call, a null info is caught inside checkWWNHGInfoParam, so it is only reported
// after startUnit succeeds.
int QV_SetWWNHGInformation(const char *unit_name, QVSessionInfo *session, WWNHGInformation *info) {
    return apiCall(
        "QV_SetWWNHGInformation", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
            ApiUnit unit;
            int rc = hostapi::startUnit(unit, unit_name, session);
            if (rc == 0) {
                rc = checkWWNHGInfoParam(info, unit.get());
            }
            if (rc == 0) {
                rc = requireTableRevision(unit.get());
            }
            // The condition lives until modeSelect returns, because the QV600H and QV700
            // converters keep this pointer and read it in writes().
            UnitCondition condition;
            if (rc == 0) {
                rc = hostapi::readPortCondition(unit.get(), &condition);
            }
            if (rc != 0) {
                return rc;
            }
            // Checked after every parameter test, so a bad record is reported before a missing
            // fibre port.
            if (hostapi::isQV700(unit) && !unit->getFibreConnect()) {
                return apiFail(QV_ERR_FIBRE_PORT_MISSING, "%s", kNoFibrePort);
            }
            std::unique_ptr<WWNHGInformationConverter> conv(WWNHGInformationConverter::create(
                unit.get(), info, WWNHGInformationConverter::kWrite, &condition));
            return unit->modeSelect(conv.get(), -1);
        });
}
