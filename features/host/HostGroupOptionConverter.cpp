/*
 * Moves host-group options between an HGOption record and page 3E/18, or page 3E/94 on QV700 units
 * with extended login. create picks the model class, then binds the unit and condition, and on
 * QV700 also the unit's port and group counts. paramToStruct reads each walked port's security bit
 * and its groups through readGroup. structToParam sends the record back through writeAll. The
 * model classes change only hooks: which ports are written, how many groups each port has, the
 * controller count, and the mask and identifier choice passed to writeGroup.
 */
#include "features/host/HostGroupOptionConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/ISCSISlotCounts.h"
#include "pages/ModeParam3E18.h"
#include "pages/ModeParam3E94.h"

using namespace hostoption;

namespace {

constexpr int kOptionValid = 0xF;
constexpr int kOption2Supported = 0x1DF1074E;
constexpr int kOption2Valid = 0x0DF1074E;
constexpr int kOption2SPC2 = 0x10000000;  // valid from "x712/Axx"
constexpr int kOption3Valid = 0x20000000;

}  // namespace

HostGroupOptionConverter *HostGroupOptionConverter::create(Unit *unit, HGOption *info, int mode,
                                                           UnitCondition *condition) {
    const bool qv700 = unit != nullptr && unit->getQVType() == QV_TYPE_QV700;
    HostGroupOptionConverter *conv = nullptr;
    // Extended login is tested before the QV700H check, so a QV700H with that function gets the Ex
    // class.
    if (qv700 && hasExtendedLogin(unit)) {
        conv = HostGroupOptionConverterQV700Ex::create(unit, info, mode);
    } else if (qv700 && unit->isQV700H()) {
        conv = HostGroupOptionConverterQV700H::create(unit, info, mode);
    } else if (qv700) {
        conv = HostGroupOptionConverterQV700::create(unit, info, mode);
    } else if (unit != nullptr && unit->isQV600H()) {
        conv = allocated<HostGroupOptionConverterQV600H>(info, mode);
    } else {
        conv = allocated<HostGroupOptionConverterQV600>(info, mode);
    }
    conv->setUnit(unit);
    conv->setUnitCondition(condition);
    if (qv700) {
        conv->setMaxPort(unit->getMaxPort());
        conv->setMaxHG(unit->getMaxHGCount());
    }
    return conv;
}

void HostGroupOptionConverter::setUnitCondition(UnitCondition *) {}

bool HostGroupOptionConverter::writesPort(int, int) const {
    return true;
}

int HostGroupOptionConverter::groupsWritten(int, int) const {
    return maxHG;
}

unsigned int HostGroupOptionConverter::writeMask() const {
    // At or above "x6xA/R" the SPC2 mask is used; below it, kMaskQV600.
    return Unit::versionCompare(revision, "x6xA/R") >= 0 ? kMaskQV600SPC2 : kMaskQV600;
}

bool HostGroupOptionConverter::withIdentifiers() const {
    return Unit::versionCompare(revision, "x6x5") >= 0;
}

int HostGroupOptionConverter::withRecord(ParamPG **pages) const {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // A null record gives INVALID_PARAMETER, and a missing page 0 gives INTERNAL.
    return pageAs<ModeParam3E18QV600>(pages, 0) == nullptr ? QV_ERR_INTERNAL : 0;
}

int HostGroupOptionConverter::paramToStruct(ParamPG **pages) {
    const int rc = withRecord(pages);
    if (rc != 0) {
        return rc;
    }
    const ModeParam3E18QV600 &page = *pageAs<ModeParam3E18QV600>(pages, 0);
    // The record is zeroed before fillIndexes, so ports and groups beyond the walk stay zero.
    std::memset(info, 0, sizeof *info);
    fillIndexes();
    const int ports = boundedCount(portsWalked(), portsOf(page));
    const int groups = boundedCount(maxHG, kGroups3E18);
    const bool ids = withIdentifiers();
    const int security = page.getSecurity();
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < ports; ++p) {
            HGOptionPortInfo &out = info->ctl[c].port[p];
            out.security = securityOn(security, c, p) ? 1 : 0;
            // hg_tg_max_count always reports kGroups3E18, even when fewer groups, bounded by
            // maxHG, are read.
            out.hg_tg_max_count = kGroups3E18;
            for (int g = 0; g < groups; ++g) {
                readGroup(page, c, p, g, ids, &out.hg[g]);
            }
        }
    }
    return 0;
}

template <class Page>
int HostGroupOptionConverter::writeAll(Page &page, int ctls, int groupCap, unsigned int mask,
                                       bool ids) const {
    const int ports = boundedCount(portsWalked(), portsOf(page));
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            // A skipped port keeps its page contents. Groups per port come from groupsWritten
            // capped by groupCap, and the first non-zero result from writeGroup stops the walk
            // with the earlier groups already written.
            if (!writesPort(c, p)) {
                continue;
            }
            const int groups = boundedCount(groupsWritten(c, p), groupCap);
            for (int g = 0; g < groups; ++g) {
                const int r = writeGroup(page, c, p, g, info->ctl[c].port[p].hg[g], mask, ids);
                if (r != 0) {
                    return r;
                }
            }
        }
    }
    return 0;
}

int HostGroupOptionConverter::structToParam(ParamPG **pages) {
    const int rc = withRecord(pages);
    if (rc != 0) {
        return rc;
    }
    // The base path uses two controllers, kGroups3E18 groups, the revision's mask, and identifiers
    // from "x6x5" on.
    return writeAll(*pageAs<ModeParam3E18QV600>(pages, 0), 2, kGroups3E18, writeMask(), withIdentifiers());
}

bool HostGroupOptionConverterQV600H::writesPort(int c, int p) const {
    return isAvailablePort(c, p, unit, condition) == 1;
}

void HostGroupOptionConverterQV700::setByRevision(Unit *unit) {
    // At or above "x712/Axx" the SPC2 mask applies. A null unit gets the older mask.
    newRevision = unit != nullptr && unit->versionCompare("x712/Axx") >= 0;
    mask = newRevision ? kMaskQV700SPC2 : kMaskQV700;
}

HostGroupOptionConverterQV700 *HostGroupOptionConverterQV700::create(Unit *unit, HGOption *info,
                                                                     int mode) {
    HostGroupOptionConverterQV700 *conv = allocated<HostGroupOptionConverterQV700>(info, mode);
    conv->setByRevision(unit);
    return conv;
}

HostGroupOptionConverterQV700H *HostGroupOptionConverterQV700H::create(Unit *unit, HGOption *info,
                                                                       int mode) {
    HostGroupOptionConverterQV700H *conv = allocated<HostGroupOptionConverterQV700H>(info, mode);
    conv->setByRevision(unit);
    return conv;
}

HostGroupOptionConverterQV700Ex *HostGroupOptionConverterQV700Ex::create(Unit *unit, HGOption *info,
                                                                         int mode) {
    HostGroupOptionConverterQV700Ex *conv = allocated<HostGroupOptionConverterQV700Ex>(info, mode);
    conv->newRevision = unit != nullptr && unit->versionCompare("x712/Axx") >= 0;
    return conv;
}

void HostGroupOptionConverterQV700::setValidIndex(HGOption *record) const {
    if (record == nullptr) {
        return;
    }
    const HGOptionValidIndex supported = {kOptionValid, {0, kOption2Supported}, kOption3Valid};
    HGOptionValidIndex valid = supported;
    // The valid word is kOption2Valid with kOption2SPC2 added on the newer revision, where it
    // equals the supported word, 0x1DF1074E. On older revisions that one bit is supported but not
    // valid.
    valid.option2_valid_index[1] = kOption2Valid | (newRevision ? kOption2SPC2 : 0);
    record->support_index = supported;
    record->valid_index = valid;
}

bool HostGroupOptionConverterQV700::writesPort(int c, int p) const {
    return writesQV700Port(unit, condition, c, p, fibrePorts, iSCSIPorts);
}

int HostGroupOptionConverterQV700::groupsWritten(int, int) const {
    return maxHG;
}

int HostGroupOptionConverterQV700Ex::controllers() const {
    // Without a unit there are two controllers; with one, getMaxCTL is bounded by 2.
    return boundedCount(unit != nullptr ? unit->getMaxCTL() : 2, 2);
}

int HostGroupOptionConverterQV700Ex::groupsWritten(int c, int p) const {
    // The per-port group count is the same one checkHGParamQV700Ex takes as its limit under
    // extended login.
    return getPortGroupCount(unit, c, p);
}

int HostGroupOptionConverterQV700Ex::paramToStruct(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    const ModeParam3E94 *page = pageAs<ModeParam3E94>(pages, 0);
    // A device type that servesDeviceType rejects, or a missing page, returns INTERNAL before the
    // record is zeroed.
    if (!servesDeviceType(getDeviceType()) || page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    setValidIndex(info);
    const int ctls = controllers();
    const int ports = boundedCount(portsWalked(), portsOf(*page));
    const int security = page->getSecurity();
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            HGOptionPortInfo &out = info->ctl[c].port[p];
            out.security = securityOn(security, c, p) ? 1 : 0;
            // The group count comes from the page itself, bounded by kRecordGroups, and serves
            // both as the stored count and as the read bound. Identifiers are always read.
            out.hg_tg_max_count = boundedCount(page->getHGTGMaxCount(c, p), kRecordGroups);
            for (int g = 0; g < out.hg_tg_max_count; ++g) {
                readGroup(*page, c, p, g, true, &out.hg[g]);
            }
        }
    }
    return 0;
}

int HostGroupOptionConverterQV700Ex::structToParam(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    ModeParam3E94 *page = pageAs<ModeParam3E94>(pages, 0);
    if (!servesDeviceType(getDeviceType()) || page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Identifiers are always written here, and groups are capped at kRecordGroups.
    return writeAll(*page, controllers(), kRecordGroups, mask, true);
}
