#include "features/host/iSCSIRequest.h"

#include "brelmox/results.h"
#include "core/foundation/ValueUtil.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"

namespace iscsi {

namespace {

// Blocks per controller in pages 3E/8D, 3E/91 and 3E/92.
constexpr int kPageBlocksPerCtl = 2;

}  // namespace

int refuseNullInfo() {
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
}

int startUnit(ApiUnit &unit, const char *name, const QVSessionInfo *session) {
    int rc = unit.open(name, session);
    if (rc == 0) {
        rc = unit.requireModel(QV_TYPE_QV700);
    }
    if (rc == 0) {
        rc = unit.initialize(-1);
    }
    return rc;
}

int requireFunction(Unit *unit) {
    return revCheck_iSCSI(unit, true);
}

int requireAnyPort(Unit *unit) {
    if (unit->getiSCSIConnect()) {
        return 0;
    }
    return apiFail(QV_ERR_ISCSI_PORT, "iSCSI Port is unequipped.");
}

int requirePort(Unit *unit, int ctl, int port, const char *message) {
    if (unit->getiSCSIPortKind(ctl, port) == 1) {
        return 0;
    }
    unit->outputPortKind();
    apiErrorPut(QV_ERR_ISCSI_PORT, message, ctl, port);
    return QV_ERR_ISCSI_PORT;
}

int portBit(int ctl, int port) {
    if ((ctl != 0 && ctl != 1) || (port != 0 && port != 1)) {
        return 0;
    }
    return 1 << (4 * ctl + port);
}

int controllers(Unit *unit) {
    return unit->getMaxCTL();
}

int pagePorts(Unit *unit) {
    return boundedCount(unit->getMaxPort(), kPageBlocksPerCtl);
}

int recordPorts(Unit *unit) {
    return boundedCount(unit->getMaxPort(), QV_ISCSI_PORTS);
}

int targetSlots(Unit *unit) {
    const unsigned long most = static_cast<unsigned int>(unit->getMaxiSCSITargetCount());
    return static_cast<int>(getSmallValue_Unsigned(most, QV_ISCSI_TARGETS));
}

}  // namespace iscsi
