/*
 * Works out the layout of the host-group option page, either from the unit or from a page object's
 * dynamic type. That layout bounds a (ctl, port, group) before any page entry is touched. It also
 * decides which ports an all-port QV700 write edits, from the unit condition and each port's kind.
 */
#include "features/host/HGOptionAccess.h"

#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/HostGroupChecks.h"
#include "features/host/ISCSISlotCounts.h"
#include "pages/ModeParam3E18.h"
#include "pages/ModeParam3E94.h"

namespace hostoption {

PageShape pageShape(Unit *unit) {
    PageShape s{false, 2, kGroups3E18};
    if (unit == nullptr) {
        return s;
    }
    s.extended = hasExtendedLogin(unit);
    s.groups = s.extended ? kGroups3E94 : kGroups3E18;
    // Four ports per controller on QV700H with either page, and on QV600H only with 3E/18. An
    // extended QV600H therefore gets 2.
    s.ports = unit->isQV700H() || (!s.extended && unit->isQV600H()) ? 4 : 2;
    return s;
}

int checkGroupOnPage(Unit *unit, int ctl, int port, int hg) {
    const PageShape s = pageShape(unit);
    return checkHGPlace(ctl, port, hg, s.ports, s.groups);
}

bool servesDeviceType(int type) {
    return type == QV_DEVICE_BASE || type == QV_DEVICE_H || type == QV_DEVICE_S ||
           type == QV_DEVICE_AT_XS;
}

bool writesQV700Port(Unit *unit, const UnitCondition *condition, int c, int p, bool fibrePorts,
                     bool iSCSIPorts) {
    if (isAvailablePort(c, p, unit, condition) != 1) {
        return false;
    }
    const bool fibre = unit->getFibrePortKind(c, p) == 1;
    const bool iscsi = unit->getiSCSIPortKind(c, p) == 1;
    // A port reporting both kinds is skipped when either kind is restrained.
    return !((!fibrePorts && fibre) || (!iSCSIPorts && iscsi));
}

int portsOf(const ModeParam3E18QV600 &page) {
    const bool four = dynamic_cast<const ModeParam3E18QV600H *>(&page) != nullptr ||
                      dynamic_cast<const ModeParam3E18QV700H *>(&page) != nullptr;
    return four ? 4 : 2;
}

int portsOf(const ModeParam3E94 &page) {
    return dynamic_cast<const ModeParam3E94QV700H *>(&page) != nullptr ? 4 : 2;
}

}  // namespace hostoption
