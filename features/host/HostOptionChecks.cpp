/*
 * Validates host-group addresses against fixed ranges and the unit's limits, and reports which
 * ports and groups the unit and its option pages offer. readPortTable turns the equip flags of
 * page 33 into mount codes in a UnitCondition, and portAvailable later reads those codes on QV700
 * and QV600H units, so the record must be filled first.
 */
#include "features/host/HostOptionChecks.h"

#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ValueUtil.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam33.h"

namespace hostoption {

namespace {

// The mount code that readPortTable writes and portAvailable tests; both must use the same value.
constexpr int kMounted = 2;

int refusePort(int port) {
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : port = %d", port);
}

int refuseGroup(int hg) {
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : hgno = %d", hg);
}

}  // namespace

bool usesExtendedPage(Unit *unit) {
    return unit != nullptr && unit->getQVType() == QV_TYPE_QV700 &&
           revCheck_iSCSILoginExpand(unit, false) == 0;
}

PageShape pageShape(Unit *unit) {
    PageShape s{false, 2, kGroups3E18};
    if (unit == nullptr) {
        return s;
    }
    s.extended = usesExtendedPage(unit);
    s.groups = s.extended ? kGroups3E94 : kGroups3E18;
    // For example, a QV700H on 3E/94 gives 4 ports and 256 groups, a QV600H on 3E/18 gives 4 ports
    // and 128 groups, and other units give 2 ports.
    s.ports = unit->isQV700H() || (!s.extended && unit->isQV600H()) ? 4 : 2;
    return s;
}

// Tests run ctl, port, hg, info in turn, so ctl = 2 with port = 9 reports only the ctl.
int checkAddress(int ctl, int port, int hg, const void *info) {
    if (ctl < 0 || ctl > 1) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : ctl = %d", ctl);
    }
    if (port < 0 || port > 3) {
        return refusePort(port);
    }
    if (hg < 0 || hg > 254) {
        return refuseGroup(hg);
    }
    if (info == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    }
    return 0;
}

int checkGroupQV600(Unit *unit, int port, int hg) {
    if (port >= unit->getMaxPort()) {
        return refusePort(port);
    }
    if (hg > 127) {
        return refuseGroup(hg);
    }
    return 0;
}

int checkGroupQV700(Unit *unit, int ctl, int port, int hg) {
    if (port >= unit->getMaxPort()) {
        return refusePort(port);
    }
    // For example, with 64 host groups, hg 63 passes and hg 64 is refused.
    if (!usesExtendedPage(unit)) {
        return hg >= unit->getMaxHGCount() ? refuseGroup(hg) : 0;
    }
    switch (unit->getPortKind(ctl, port)) {
        case 1:
            return hg >= unit->getMaxHGCount() ? refuseGroup(hg) : 0;
        case 3:
            return hg >= targetSlots(unit) ? refuseGroup(hg) : 0;
        // Other port kinds add no limit beyond the 0-254 of checkAddress.
        default:
            return 0;
    }
}

int checkGroupOnPage(Unit *unit, int port, int hg) {
    const PageShape s = pageShape(unit);
    if (port >= s.ports) {
        return refusePort(port);
    }
    if (hg >= s.groups) {
        return refuseGroup(hg);
    }
    return 0;
}

int targetSlots(Unit *unit) {
    // Widened through unsigned int, so a negative maximum becomes a huge value and is capped: -1
    // gives 255.
    const unsigned long reported = static_cast<unsigned int>(unit->getMaxiSCSITargetCount());
    return static_cast<int>(getSmallValue_Unsigned(reported, kTargetSlotCap));
}

int readPortTable(Unit *unit, UnitCondition *cond) {
    if (unit == nullptr || cond == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    std::memset(cond, 0, sizeof *cond);
    int rc = 0;
    std::unique_ptr<ModeParam33> page(unit->getModeParam33(&rc));
    if (rc != 0) {
        return rc;
    }
    const int ports = boundedCount(unit->getMaxPort(), kRecordPorts);
    for (int p = 0; p < ports; ++p) {
        // Equip code 1 becomes mount code 2; any other code becomes 0.
        cond->ctl0_port[p] = static_cast<char>(page->getPortEquip(0, p) == 1 ? kMounted : 0);
        cond->ctl1_port[p] = static_cast<char>(page->getPortEquip(1, p) == 1 ? kMounted : 0);
    }
    return 0;
}

int portAvailable(int ctl, int port, Unit *unit, const UnitCondition *cond) {
    if (unit == nullptr) {
        return 0;
    }
    // Controller 1 counts only when getConfigure() returns 1; models other than QV700 and QV600H
    // skip the mount check, so any in-range port is available there.
    const bool ctlUsable = ctl == 0 || (ctl == 1 && unit->getConfigure() == 1);
    if (!ctlUsable || port < 0 || port >= unit->getMaxPort()) {
        return 0;
    }
    if (unit->getQVType() == QV_TYPE_QV700 || unit->isQV600H()) {
        if (cond == nullptr || port >= kRecordPorts) {
            return 0;
        }
        const char *mounts = ctl == 0 ? cond->ctl0_port : cond->ctl1_port;
        return mounts[port] == kMounted ? 1 : 0;
    }
    return 1;
}

}  // namespace hostoption
