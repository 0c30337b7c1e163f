/*
 * Reads page 33 of a unit into a UnitCondition record and answers whether a controller or port may
 * be used. getUnitCondition fills the record with 0xFF and then, on QV700 and QV600H units only,
 * sets each walked port's mount byte and, on QV700, its port kind. isAvailablePort reads that
 * mount table for those units, so it needs a record that getUnitCondition has filled first.
 */
#include "features/host/PortCondition.h"

#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam33.h"

namespace {

constexpr int kRecordPorts = 4;  // ports per controller in the record's tables
constexpr char kMounted = 2;

// Units without this table keep the all-0xFF record, and any port in range counts as available to
// them.
bool hasMountTable(const Unit *unit) {
    return unit->getQVType() == QV_TYPE_QV700 || unit->isQV600H();
}

}  // namespace

int getUnitCondition(Unit *unit, UnitCondition *cond) {
    if (unit == nullptr || cond == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    int rc = 0;
    std::unique_ptr<ModeParam33> page(unit->getModeParam33(&rc));
    if (rc != 0)
        return rc;
    if (!page)
        return QV_ERR_INTERNAL;
    // Bytes the walk does not reach stay 0xFF. For example, a QV700 reporting 2 ports leaves ports
    // 2 and 3 at 0xFF, and isAvailablePort's range check refuses those ports anyway.
    std::memset(cond, 0xFF, sizeof *cond);
    if (!hasMountTable(unit))
        return 0;
    const bool qv700 = unit->getQVType() == QV_TYPE_QV700;
    // QV600H walks all 4 record ports, whatever the unit's port count.
    const int ports = qv700 ? boundedCount(unit->getMaxPort(), kRecordPorts) : kRecordPorts;
    char *mount[2] = {cond->ctl0_port, cond->ctl1_port};
    char *kind[2] = {cond->ctl0_port_type, cond->ctl1_port_type};
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < ports; ++p) {
            // A bit outside a short page reads -1: not mounted.
            const int equip = page->getPortEquip(c, p);
            // Only a positive, odd equip value marks a port as mounted. For example, 3 gives
            // kMounted, while 2 gives 0.
            mount[c][p] = equip > 0 && (equip & 1) != 0 ? kMounted : 0;
            if (qv700)
                kind[c][p] = static_cast<char>(page->getPortKind(c, p));
        }
    }
    return 0;
}

int isAvailableCtl(int ctl, Unit *unit) {
    if (ctl == 0)
        return 1;
    // Controller 0 is always available. Controller 1 is available only when getConfigure() is 1,
    // and any other controller number never is.
    return ctl == 1 && unit != nullptr && unit->getConfigure() == 1 ? 1 : 0;
}

int isAvailablePort(int ctl, int port, Unit *unit, const UnitCondition *cond) {
    if (unit == nullptr || isAvailableCtl(ctl, unit) == 0)
        return 0;
    if (port < 0 || port >= boundedCount(unit->getMaxPort(), kRecordPorts))
        return 0;
    if (!hasMountTable(unit))
        return 1;
    // A mount-table unit with no record is treated as having no usable port.
    if (cond == nullptr)
        return 0;
    const char *row = ctl == 0 ? cond->ctl0_port : cond->ctl1_port;
    return row[port] == kMounted ? 1 : 0;
}
