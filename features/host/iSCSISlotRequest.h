// The two frames of the initiator and CHAP-user functions: the read of every
// iSCSI port into a cleared record, and the write of one port's slot table,
// whose argument check runs between QV_Initialize and the iSCSI gate. Both
// follow the iSCSI request sequence of iSCSIRequest.h.
#ifndef BRELMOX_FEATURES_HOST_ISCSISLOTREQUEST_H
#define BRELMOX_FEATURES_HOST_ISCSISLOTREQUEST_H

#include <cstring>

#include "core/param/PageField.h"
#include "features/host/iSCSIRequest.h"

namespace iscsislots {

// The refusal of a port that is not an iSCSI port (its "%d"s the controller
// and port).
constexpr char kNotISCSIPort[] = "Not iSCSI Port : CTL = %d, Port = %d";

// A read of every port: the entry line (unit name, session, record), 258 for
// a null record, the record cleared, steps 3 to 8, then read(unit) and the
// exit line. Exhausted memory gives 0xFFFF without an exit line.
template <typename Record, typename Read>
int readAllCall(const char *name, const char *unitName, QVSessionInfo *session, Record *info,
                Read &&read) {
    return apiCall(name, {apiWord(unitName), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return iscsi::refuseNullInfo();
        }
        std::memset(info, 0, sizeof *info);
        ApiUnit unit;
        int rc = iscsi::startUnit(unit, unitName, session);
        if (rc == 0) {
            rc = iscsi::requireFunction(unit.get());
        }
        if (rc == 0) {
            rc = iscsi::requireAnyPort(unit.get());
        }
        return rc != 0 ? rc : read(unit.get());
    });
}

// A write of one port: the entry line (unit name, session, ctl, port,
// record), 258 for a null record, steps 3 to 6, check(unit), the iSCSI gate,
// 4213 (kNotISCSIPort, after the port layout is logged) unless (ctl, port) is
// an iSCSI port, then write(unit) and the exit line. The first code other
// than 0 ends the steps.
template <typename Record, typename Check, typename Write>
int onePortCall(const char *name, const char *unitName, QVSessionInfo *session, int ctl, int port,
                Record *info, Check &&check, Write &&write) {
    return apiCall(
        name, {apiWord(unitName), apiWord(session), apiWord(ctl), apiWord(port), apiWord(info)},
        [&] {
            if (info == nullptr) {
                return iscsi::refuseNullInfo();
            }
            ApiUnit unit;
            int rc = iscsi::startUnit(unit, unitName, session);
            if (rc == 0) {
                rc = check(unit.get());
            }
            if (rc == 0) {
                rc = iscsi::requireFunction(unit.get());
            }
            if (rc == 0) {
                rc = iscsi::requirePort(unit.get(), ctl, port, kNotISCSIPort);
            }
            return rc != 0 ? rc : write(unit.get());
        });
}

// Walks the iSCSI ports of the unit (controllers and ports bounded by the
// records), calling readPort(unit, ctl, port) on each; the first code other
// than 0 ends the walk and is returned, later ports left as they are.
template <typename ReadPort>
int forEachISCSIPort(Unit *unit, ReadPort &&readPort) {
    const int ctls = boundedCount(iscsi::controllers(unit), QV_ISCSI_CTLS);
    const int ports = iscsi::recordPorts(unit);
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            if (unit->getiSCSIPortKind(c, p) != 1) {
                continue;
            }
            const int rc = readPort(unit, c, p);
            if (rc != 0) {
                return rc;
            }
        }
    }
    return 0;
}

}  // namespace iscsislots

#endif
