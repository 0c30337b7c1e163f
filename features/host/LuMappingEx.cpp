// The per-port LU mapping of a QV700 with the extended login function (page
// 3E/95), the port walks over it, and the check of a whole-array record.
#include <algorithm>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/LuMapping.h"
#include "pages/ModeParam3E95.h"

namespace {

// Entries per host group; every loop over a row and every row transfer uses this length.
constexpr int kHLuns = QV_LUMAP_HLUNS;
// Before QV700 every port has 128 host groups.
constexpr int kQV600Groups = 128;

// Ports per controller the port walks visit: the unit's, within the record.
int unitPorts(Unit *unit) {
    return boundedCount(unit->getMaxPort(), QV_LUMAP_PORTS);
}

// Host groups (fibre-channel port) or targets (any other kind) of QV700 port
// (ctl, port) that 3E/95 carries, within the record.
int exGroupCount(Unit *unit, int ctl, int port) {
    return boundedCount(getPortGroupCount(unit, ctl, port), QV_LUMAP_GROUPS);
}

// Every entry of (ctl, port) in groups [0, groups) that is not -1 must be an
// LU of the unit.
int checkPortEntries(Unit *unit, const LuMapping &info, int ctl, int port, int groups) {
    const LuMappingPortInfo &p = info.ctl[ctl].port[port];
    for (int g = 0; g < groups; ++g) {
        for (int h = 0; h < kHLuns; ++h) {
            // -1 marks an unused entry and is skipped. The first other value that checkLUN refuses
            // ends the check with checkLUN's code, and the message names the entry's position and
            // value.
            const int lu = p.hg[g].lu[h];
            if (lu == -1)
                continue;
            const int rc = checkLUN(unit, lu);
            if (rc != 0) {
                return apiFail(rc, "Invalid Parameter(ctl[%d].port[%d].hg[%d].hlu[%d] = %d)", ctl,
                               port, g, h, lu);
            }
        }
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// LuMappingListConverterEx

LuMappingListConverterEx::LuMappingListConverterEx(LuMapping *info, int mode)
    : SingleStructConverter(0x3E, 1, 0x95, 0), info_(info), mode_(mode) {}

LuMappingListConverterEx *LuMappingListConverterEx::create(Unit *unit, int ctl, int port,
                                                           LuMapping *info, int mode,
                                                           bool fibreAllowed, bool iSCSIAllowed) {
    LuMappingListConverterEx *conv = nullptr;
    // Only a QV700 gets a converter; for any other type conv stays null, and null_check sees the
    // null before setUnit.
    if (unit->getQVType() == QV_TYPE_QV700) {
        conv = LuMappingListConverterExQV700::create(ctl, port, info, mode, fibreAllowed,
                                                     iSCSIAllowed);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

LuMappingListConverterExQV700 *LuMappingListConverterExQV700::create(int ctl, int port,
                                                                     LuMapping *info, int mode,
                                                                     bool fibreAllowed,
                                                                     bool iSCSIAllowed) {
    return new (std::nothrow)
        LuMappingListConverterExQV700(ctl, port, info, mode, fibreAllowed, iSCSIAllowed);
}

// The answer ignores the request: a write converter sends 1 on every request, including the read
// before its write, and a read converter sends 0.
int LuMappingListConverterExQV700::getProper_1(int, unsigned int) {
    return mode_ == kWrite ? 1 : 0;
}

// Each controller has sixteen codes, so controller 1, port 2 gives 1 x 16 + 2 = 18.
int LuMappingListConverterExQV700::getProper_2(int, unsigned int) {
    return ctl_ * 16 + port_;
}

LuMappingPortInfo *LuMappingListConverterExQV700::portRecord() const {
    if (info_ == nullptr)
        return nullptr;
    // These are the record's bounds, not the unit's: a walk that reaches controller QV_LUMAP_CTLS
    // or beyond stops here, and the read or write returns 258.
    if (ctl_ < 0 || ctl_ >= QV_LUMAP_CTLS || port_ < 0 || port_ >= QV_LUMAP_PORTS) {
        apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : ctl = %d, port = %d", ctl_,
                    port_);
        return nullptr;
    }
    return &info_->ctl[ctl_].port[port_];
}

int LuMappingListConverterExQV700::groupCount() const {
    return exGroupCount(unit, ctl_, port_);
}

int LuMappingListConverterExQV700::paramToStruct(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3E95 *>(param);
    LuMappingPortInfo *port = portRecord();
    // A bad (ctl, port) or a null record gives 258, which wins when both checks fail; a page of
    // another class gives the internal error.
    if (page == nullptr || port == nullptr)
        return port == nullptr ? QV_ERR_INVALID_PARAMETER : QV_ERR_INTERNAL;
    // The groups walked come from the unit's counts held to the record, not from the page's
    // hg_tg_max_count, which is only copied.
    const int n = groupCount();
    // This is written on every port read, so after a walk the record holds the last port's mapping
    // mode.
    info_->mapping_mode = page->getMappingMode();
    info_->ctrl_flag = 0;
    port->security = static_cast<char>(page->getSecurity());
    port->hg_tg_max_count = page->getHGTGMaxCount();
    for (int g = 0; g < n; ++g)
        page->getLuMappingRow(g, port->hg[g].lu, kHLuns);
    return 0;
}

int LuMappingListConverterExQV700::structToParam(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3E95 *>(param);
    const LuMappingPortInfo *port = portRecord();
    if (page == nullptr || port == nullptr)
        return port == nullptr ? QV_ERR_INVALID_PARAMETER : QV_ERR_INTERNAL;
    const int n = groupCount();
    // The control flag is written first, so a port of a kind that is not allowed still gets it
    // while its entries stay as the page holds them.
    int rc = page->setCtrlFlag(info_->ctrl_flag);
    if (rc != 0)
        return rc;
    if ((!fibreAllowed_ && unit->getFibrePortKind(ctl_, port_) == 1) ||
        (!iSCSIAllowed_ && unit->getiSCSIPortKind(ctl_, port_) == 1))
        return 0;
    // Mapping mode off: every entry is written as -1.
    const bool on = info_->mapping_mode == 1;
    // none is filled only when mapping mode is off; with mode 1 the record's rows go out as they
    // are.
    int none[kHLuns];
    if (!on)
        std::fill(none, none + kHLuns, -1);
    for (int g = 0; g < n; ++g) {
        rc = page->setLuMappingRow(g, on ? port->hg[g].lu : none, kHLuns);
        // The first row the page refuses ends the write with its code, and earlier rows stay set
        // on the page.
        if (rc != 0)
            return rc;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Port walks

int getLuMappingListInformation(Unit *unit, LuMapping *info) {
    // Controllers come from the unit and ports per controller from unitPorts. The record is not
    // reset, so unmounted ports keep what the caller put there; QV_GetLuMappingListAll fills it
    // with 0xFF first.
    const int ports = unitPorts(unit);
    for (int c = 0; c < unit->getMaxCTL(); ++c) {
        for (int p = 0; p < ports; ++p) {
            // Unmounted ports are left as they are, as the write leaves them.
            if (unit->getPortMountStatus(c, p) == 0)
                continue;
            std::unique_ptr<LuMappingListConverterEx> conv(LuMappingListConverterEx::create(
                unit, c, p, info, LuMappingListConverterEx::kRead, true, true));
            const int rc = unit->modeSense(conv.get(), -1);
            if (rc != 0)
                return rc;
        }
    }
    return 0;
}

int setLuMappingListInformation(Unit *unit, LuMapping *info, bool fibreAllowed, bool iSCSIAllowed) {
    std::unique_ptr<MappingModeConverter> mode(
        MappingModeConverter::create(unit, info->mapping_mode));
    // The mode goes first. If its write fails, rc is non-zero and both loop conditions stop before
    // any port is written, so the mode's code is returned.
    int rc = unit->modeSelect(mode.get(), -1);
    const int ports = unitPorts(unit);
    for (int c = 0; rc == 0 && c < unit->getMaxCTL(); ++c) {
        for (int p = 0; rc == 0 && p < ports; ++p) {
            if (unit->getPortMountStatus(c, p) == 0)
                continue;
            std::unique_ptr<LuMappingListConverterEx> conv(LuMappingListConverterEx::create(
                unit, c, p, info, LuMappingListConverterEx::kWrite, fibreAllowed, iSCSIAllowed));
            rc = unit->modeSelect(conv.get(), -1);
        }
    }
    return rc;
}

// ---------------------------------------------------------------------------
// The record check

int chkParam_LuMapping(Unit *unit, LuMapping *info) {
    if (info->mapping_mode != 0 && info->mapping_mode != 1) {
        // The page keeps one bit of the mode while the entries follow "is it
        // 1": any other value would switch mapping on and clear every entry.
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : mapping_mode = %d",
                       info->mapping_mode);
    }
    if (info->mapping_mode != 1)
        return 0;  // the write stores every entry as -1
    // This is used only on the whole-array path below, to choose the unit's host-group count.
    const bool qv700 = unit->getQVType() == QV_TYPE_QV700;
    if (hasExtendedLogin(unit)) {
        // The per-port write: the mounted ports of the unit's controllers.
        const int ports = unitPorts(unit);
        for (int c = 0; c < unit->getMaxCTL(); ++c) {
            for (int p = 0; p < ports; ++p) {
                if (unit->getPortMountStatus(c, p) == 0)
                    continue;
                // For each port these are the groups the 3E/95 write stores: host groups on a
                // fibre-channel port, targets otherwise, held to the record.
                const int rc = checkPortEntries(unit, *info, c, p, exGroupCount(unit, c, p));
                if (rc != 0)
                    return rc;
            }
        }
        return 0;
    }
    // The whole-array path checks the ports the 3E/80 write covers: the unit's ports, or two on a
    // QV600 of device type 2, then held to the record.
    int ports = unit->getMaxPort();
    if (unit->getQVType() == QV_TYPE_QV600 && unit->getDeviceType() == 2)
        ports = 2;
    ports = boundedCount(ports, QV_LUMAP_PORTS);
    // A QV700 without the extended login function uses the unit's host-group count and earlier
    // types use 128, both held to QV_LUMAP_GROUPS.
    const int groups = boundedCount(qv700 ? unit->getMaxHGCount() : kQV600Groups, QV_LUMAP_GROUPS);
    // Every controller of the record is checked here, not just getMaxCTL() of them, so entries of
    // a controller the unit lacks must also be -1 or valid LUs.
    for (int c = 0; c < QV_LUMAP_CTLS; ++c) {
        for (int p = 0; p < ports; ++p) {
            const int rc = checkPortEntries(unit, *info, c, p, groups);
            if (rc != 0)
                return rc;
        }
    }
    return 0;
}
