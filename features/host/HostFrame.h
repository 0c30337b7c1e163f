// The unit and port steps the host-connectivity API functions share: the unit
// of a QV600-or-later function, the model's host-group limits, the revision
// host groups above 0 need, the unit-condition read and the port checks. Each
// check returns 0 or its code after writing its message to the API log.
#ifndef BRELMOX_FEATURES_HOST_HOSTFRAME_H
#define BRELMOX_FEATURES_HOST_HOSTFRAME_H

#include <memory>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/param/StructConverter.h"
#include "setup/ApiFrame.h"

namespace hostapi {

// Resolves the unit and attaches the session (a model before QV600 is 279
// "Unsupported Device : device = %d"), then QV_Initialize(unit, -1).
int startUnit(ApiUnit &unit, const char *name, const QVSessionInfo *s);

inline bool isQV700(const Unit *unit) {
    return unit->getQVType() == QV_TYPE_QV700;
}
inline bool isQV700(const ApiUnit &unit) {
    return isQV700(unit.get());
}

// The model's limits of a port and host-group number: checkHGParamQV700Ex on
// QV700, checkHGParam on the models before.
int checkGroupOfModel(Unit *unit, int ctl, int port, int hg);
// The first steps of a function on one host group: the addressing check
// (checkHGspecificationParam), startUnit, then checkGroupOfModel.
int startGroupCall(ApiUnit &unit, const char *name, const QVSessionInfo *s, int ctl, int port,
                   int hg, const void *info);
// A host group above 0 needs microprogram "0652": else 257 "Unsupported
// Version : Version = %s", with ", hgno = %d" after it when namesGroup.
int requireGroupRevision(Unit *unit, int hg, bool namesGroup);

// QV700 and QV600H report which ports are mounted in their unit condition.
bool readsPortCondition(const Unit *unit);
// On those models the unit condition (getUnitCondition; its code on a
// failure); on the others cond is only cleared. Returns 0 or the read's code.
int readPortCondition(Unit *unit, UnitCondition *cond);
// On those models the unit condition, then 304 "Invalid Parameter : The
// specified port is not available because it is physically unequipped, ctl =
// %d, port = %d" unless isAvailablePort(ctl, port) is 1. Other models: 0.
int requireMountedPort(Unit *unit, int ctl, int port);
// QV700: unless (ctl, port) is a fibre-channel or an iSCSI port, the port
// layout is logged, then 4210 "The fibre channel port or iSCSI port is not
// mounted." and the trace line "Specified CTL = %d, Port = %d". Other
// models: 0.
int requireHostPort(Unit *unit, int ctl, int port);
// QV700: 4210 "The fibre channel port or iSCSI port is not mounted." unless
// the unit has a fibre-channel or an iSCSI port. Other models: 0.
int requireAnyHostPort(Unit *unit);
// The steps before a write over every port: readPortCondition, then
// requireAnyHostPort; the first code other than 0.
int readConditionForAllPorts(Unit *unit, UnitCondition *cond);

// The whole frame of a read or write of a record over every port: the entry
// line (unit name, session, record), 258 "Invalid Parameter : info = NULL"
// for a null record, startUnit; a read then runs makeConverter(unit, null)
// through Unit::modeSense, a write runs readConditionForAllPorts and then
// makeConverter(unit, &condition) through Unit::modeSelect. The exit line
// follows.
template <typename Record, typename MakeConverter>
int allPortsCall(const char *fn, bool write, const char *name, QVSessionInfo *session, Record *info,
                 MakeConverter &&makeConverter) {
    return apiCall(fn, {apiWord(name), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        ApiUnit unit;
        int rc = startUnit(unit, name, session);
        if (rc != 0) {
            return rc;
        }
        if (!write) {
            std::unique_ptr<StructConverter> conv(makeConverter(unit.get(), nullptr));
            return unit->modeSense(conv.get(), -1);
        }
        UnitCondition condition;
        rc = readConditionForAllPorts(unit.get(), &condition);
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<StructConverter> conv(makeConverter(unit.get(), &condition));
        return unit->modeSelect(conv.get(), -1);
    });
}

}  // namespace hostapi

#endif
