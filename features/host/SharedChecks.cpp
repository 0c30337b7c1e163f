/*
 * Implements the shared unit, port and host-group checks. A page-33 converter fills the port
 * tables of a unit-condition record, and isAvailablePort reads those tables, so on QV700 and
 * QV600H units getUnitCondition must run first for any port to count as usable. The host-group
 * checks compare ports and host-group numbers against the unit's limits. Each refusal goes through
 * apiFail, which logs a formatted message with the code it returns.
 */
#include "features/host/SharedChecks.h"

#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/param/PageField.h"
#include "core/param/StructConverter.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam33.h"

namespace {

// The record's port tables hold four entries per controller, so every port count taken from the
// unit is passed through boundedCount with this limit.
constexpr int kRecordPorts = 4;  // ports per controller in the record's tables
// The mount value written for an equipped port, and the only value isAvailablePort accepts.
constexpr char kMounted = 2;

// Page 33 of the current controller into the port tables of the record.
class PortConditionConverter : public SingleStructConverter {
  public:
    // The record is the caller's and must outlive the modeSense call that drives this converter.
    explicit PortConditionConverter(UnitCondition *cond)
        : SingleStructConverter(0x33, 0), cond_(cond) {}

    // The record is 0xFF-filled first, so on other models it comes back all 0xFF with success, and
    // entries past the loop's port count keep 0xFF. For example, a QV700 reporting 2 ports fills
    // entries 0 and 1 of both controllers, and entries 2 and 3 stay 0xFF.
    int paramToStruct(ModeParam *page) override {
        auto *p = dynamic_cast<ModeParam33 *>(page);
        if (p == nullptr)
            return QV_ERR_INTERNAL;
        std::memset(cond_, 0xFF, sizeof *cond_);
        const bool qv700 = unit->getQVType() == QV_TYPE_QV700;
        if (!qv700 && !unit->isQV600H())
            return 0;
        const int ports = qv700 ? boundedCount(unit->getMaxPort(), kRecordPorts) : kRecordPorts;
        char *mount[2] = {cond_->ctl0_port, cond_->ctl1_port};
        char *kind[2] = {cond_->ctl0_port_type, cond_->ctl1_port_type};
        for (int c = 0; c < 2; ++c) {
            for (int port = 0; port < ports; ++port) {
                // Only the low equip bit counts: 1 gives 2 (mounted) and 0 gives 0.
                mount[c][port] = static_cast<char>(2 * (p->getPortEquip(c, port) & 1));
                // Port kinds are read only on QV700, so on QV600H the kind tables stay 0xFF.
                if (qv700)
                    kind[c][port] = static_cast<char>(p->getPortKind(c, port));
            }
        }
        return 0;
    }
    // This converter only reads, so a write is refused.
    int structToParam(ModeParam *) override { return QV_ERR_INTERNAL; }

  private:
    UnitCondition *cond_;
};

// This must match the model test in PortConditionConverter::paramToStruct, since only those models
// get filled mount tables.
bool hasPortMountTable(Unit *unit) {
    return unit->getQVType() == QV_TYPE_QV700 || unit->isQV600H();
}

}  // namespace

// A local record is used because the converter 0xFF-fills its target before reading; handing it
// the caller's record would wipe that record on a failed read.
int getUnitCondition(Unit *unit, UnitCondition *cond) {
    if (unit == nullptr || cond == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    UnitCondition read;
    PortConditionConverter conv(&read);
    const int rc = unit->modeSense(&conv, -1);
    if (rc == 0)
        *cond = read;
    return rc;
}

int isAvailableCtl(int ctl, Unit *unit) {
    if (ctl == 0)
        return 1;
    // A null unit makes only controller 0 available.
    return ctl == 1 && unit != nullptr && unit->getConfigure() == 1 ? 1 : 0;
}

// The checks run in order: controller, port range, model, then mount byte. For example, on a QV700
// with ctl 1, port 2 and ctl1_port[2] == 0, the result is 0.
int isAvailablePort(int ctl, int port, Unit *unit, const UnitCondition *cond) {
    if (unit == nullptr || isAvailableCtl(ctl, unit) == 0)
        return 0;
    if (port < 0 || port >= boundedCount(unit->getMaxPort(), kRecordPorts))
        return 0;
    if (!hasPortMountTable(unit))
        return 1;
    if (cond == nullptr)
        return 0;
    const char *row = ctl == 0 ? cond->ctl0_port : cond->ctl1_port;
    return row[port] == kMounted ? 1 : 0;
}

int checkLUN(Unit *unit, int lun) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    const int max = unit->getMaxLU();
    if (lun >= 0 && lun < max)
        return 0;
    // With getMaxLU() of 0 every lun fails, and the message shows the range as 0 - -1.
    return apiFail(QV_ERR_INVALID_PARAMETER, "Outside the effective range(LUN = %d), Range = 0 - %d",
                   lun, max - 1);
}

int getiSCSITargetMaxCount(Unit *unit) {
    constexpr unsigned int kCap = 255;
    const unsigned int max = static_cast<unsigned int>(unit->getMaxiSCSITargetCount());
    // For example, a unit maximum of 512 gives 255, and 64 gives 64.
    return static_cast<int>(max < kCap ? max : kCap);
}

int checkHGspecificationParam(int ctl, int port, int hg, void *info) {
    if (ctl < 0 || ctl > 1)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : ctl = %d", ctl);
    if (port < 0 || port > 3)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : port = %d", port);
    if (hg < 0 || hg > 254)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : hgno = %d", hg);
    if (info == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    return 0;
}

// The controller argument is unused, and the host-group limit is a fixed 127 whatever
// getMaxHGCount() reports.
int checkHGParam(Unit *unit, int, int port, int hg) {
    if (port >= unit->getMaxPort())
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : port = %d", port);
    if (hg > 127)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : hgno = %d", hg);
    return 0;
}

int checkHGParamQV700(Unit *unit, int, int port, int hg) {
    if (port >= unit->getMaxPort())
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : port = %d", port);
    if (hg >= unit->getMaxHGCount())
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : hgno = %d", hg);
    return 0;
}

int checkHGParamQV700Ex(Unit *unit, int ctl, int port, int hg) {
    if (port >= unit->getMaxPort())
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : port = %d", port);
    int limit = unit->getMaxHGCount();
    // When revCheck_iSCSILoginExpand returns 0, the limit depends on port kind. Kind 1 keeps
    // getMaxHGCount(), kind 3 uses the target slot count, and any other kind returns 0 with hg
    // unchecked. For example, on kind 3 with 255 slots, hg 254 passes and 255 fails.
    if (revCheck_iSCSILoginExpand(unit, false) == 0) {
        switch (unit->getPortKind(ctl, port)) {
            case 1:
                break;
            case 3:
                limit = getiSCSITargetMaxCount(unit);
                break;
            default:
                return 0;
        }
    }
    if (hg >= limit)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : hgno = %d", hg);
    return 0;
}
