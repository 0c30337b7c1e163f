/*
 * Chooses a host-group option converter class for a unit and runs its one-group read and write
 * against page 3E/18 or 3E/94. paramToStruct and structToParam find the page object, then bound
 * the group against that object's own layout, then apply the security test, then copy the group
 * through readGroup or writeGroup. A revision string decides the write mask and whether the
 * identifiers travel. QV700 classes test it at create; QV600 classes test it per call from the
 * revision they hold.
 */
#include "features/host/HGOptionConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/host/HostGroupChecks.h"
#include "features/host/ISCSISlotCounts.h"
#include "pages/ModeParam3E18.h"
#include "pages/ModeParam3E94.h"

using namespace hostoption;

HGOptionConverter *HGOptionConverter::create(Unit *unit, int ctl, int port, int hg,
                                             HGOptionInfo *info) {
    // The extended-login test comes before the variant test, so an extended QV700H gets the 3E/94
    // converter.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        if (hasExtendedLogin(unit)) {
            return HGOptionConverterQV700Ex::create(unit, ctl, port, hg, info);
        }
        if (unit->isQV700H()) {
            return HGOptionConverterQV700H::create(unit, ctl, port, hg, info);
        }
        return HGOptionConverterQV700::create(unit, ctl, port, hg, info);
    }
    // Any other model, and a null unit, fall through to the 3E/18 QV600 classes.
    if (unit != nullptr && unit->isQV600H()) {
        return allocated<HGOptionConverterQV600H>(info, ctl, port, hg);
    }
    return allocated<HGOptionConverterQV600>(info, ctl, port, hg);
}

int HGOptionConverter::checkSecurity(int securityByte) const {
    // Group 0 is exempt, so with security off only group 0 can be read or written. A security byte
    // of -1 counts as off.
    if (hg == 0 || securityOn(securityByte, ctl, port)) {
        return 0;
    }
    if (logsSecurityRefusal()) {
        apiErrorPut(QV_ERR_HG_SECURITY_OFF,
                    "The host group security on the specified port is set to disable, ctl = %d, "
                    "port = %d",
                    ctl, port);
    }
    return QV_ERR_HG_SECURITY_OFF;
}

template <class Page>
int HGOptionConverter::readFrom(const Page &page, int groups) {
    // The record is zeroed before the checks, so a refused read returns an all-zero record rather
    // than the caller's old contents.
    std::memset(info, 0, sizeof *info);
    // The bound comes from the page object (portsOf), not from the unit. A page object whose
    // layout differs from the unit's shape therefore still cannot be indexed past its table.
    int rc = checkHGPlace(ctl, port, hg, portsOf(page), groups);
    if (rc == 0) {
        rc = checkSecurity(page.getSecurity());
    }
    if (rc == 0) {
        readGroup(page, ctl, port, hg, withIdentifiers(), info);
    }
    return rc;
}

template <class Page>
int HGOptionConverter::writeInto(Page &page, int groups) {
    int rc = checkHGPlace(ctl, port, hg, portsOf(page), groups);
    if (rc == 0) {
        rc = checkSecurity(page.getSecurity());
    }
    if (rc == 0) {
        rc = writeGroup(page, ctl, port, hg, *info, writeMask(), withIdentifiers());
    }
    return rc;
}

int HGOptionConverter::paramToStruct(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    const ModeParam3E18QV600 *page = pageAs<ModeParam3E18QV600>(pages, 0);
    // A null from pageAs becomes QV_ERR_INTERNAL; a null record has already returned 258.
    return page == nullptr ? QV_ERR_INTERNAL : readFrom(*page, kGroups3E18);
}

int HGOptionConverter::structToParam(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    ModeParam3E18QV600 *page = pageAs<ModeParam3E18QV600>(pages, 0);
    return page == nullptr ? QV_ERR_INTERNAL : writeInto(*page, kGroups3E18);
}

unsigned int HGOptionConverterQV600::writeMask() const {
    return Unit::versionCompare(revision, "x6xA/R") >= 0 ? kMaskQV600SPC2 : kMaskQV600;
}

bool HGOptionConverterQV600::withIdentifiers() const {
    return Unit::versionCompare(revision, "x6x5") >= 0;
}

void HGOptionConverterQV700::setMaskByRevision(Unit *unit) {
    // A null unit gets the older mask, the same value as the member's default.
    mask = unit != nullptr && unit->versionCompare("x712/Axx") >= 0 ? kMaskQV700SPC2 : kMaskQV700;
}

HGOptionConverterQV700 *HGOptionConverterQV700::create(Unit *unit, int ctl, int port, int hg,
                                                       HGOptionInfo *info) {
    HGOptionConverterQV700 *conv = allocated<HGOptionConverterQV700>(info, ctl, port, hg);
    conv->setMaskByRevision(unit);
    return conv;
}

HGOptionConverterQV700H *HGOptionConverterQV700H::create(Unit *unit, int ctl, int port, int hg,
                                                         HGOptionInfo *info) {
    HGOptionConverterQV700H *conv = allocated<HGOptionConverterQV700H>(info, ctl, port, hg);
    conv->setMaskByRevision(unit);
    return conv;
}

// No revision test is made here, because the 3E/94 constructor sets 0x1DFD9FCE for every unit.
HGOptionConverterQV700Ex *HGOptionConverterQV700Ex::create(Unit *, int ctl, int port, int hg,
                                                           HGOptionInfo *info) {
    return allocated<HGOptionConverterQV700Ex>(info, ctl, port, hg);
}

ModeParam3E94 *HGOptionConverterQV700Ex::servedPage(ParamPG **pages) const {
    // For an unserved device type the callers return before readFrom's memset, so the record keeps
    // its contents.
    return servesDeviceType(getDeviceType()) ? pageAs<ModeParam3E94>(pages, 0) : nullptr;
}

int HGOptionConverterQV700Ex::paramToStruct(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    const ModeParam3E94 *page = servedPage(pages);
    // kRecordGroups (255) bounds the group rather than the page's 256, which keeps the group
    // within the caller's record arrays.
    return page == nullptr ? QV_ERR_INTERNAL : readFrom(*page, kRecordGroups);
}

int HGOptionConverterQV700Ex::structToParam(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    ModeParam3E94 *page = servedPage(pages);
    return page == nullptr ? QV_ERR_INTERNAL : writeInto(*page, kRecordGroups);
}
