#include "features/host/HGOptionConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/host/HGOptionAccess.h"
#include "features/host/HostOptionChecks.h"
#include "pages/ModeParam3E18.h"
#include "pages/ModeParam3E94.h"

using namespace hostoption;

namespace {

// Device types page 3E/94 exists for.
bool servesDeviceType(int type) {
    return type == QV_DEVICE_BASE || type == QV_DEVICE_H || type == QV_DEVICE_S ||
           type == QV_DEVICE_AT_XS;
}

template <class Conv>
Conv *allocated(HGOptionInfo *info, int ctl, int port, int hg) {
    Conv *conv = new (std::nothrow) Conv(info, ctl, port, hg);
    null_check(conv);
    return conv;
}

}  // namespace

HGOptionConverter *HGOptionConverter::create(Unit *unit, int ctl, int port, int hg,
                                             HGOptionInfo *info) {
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        if (usesExtendedPage(unit)) {
            return HGOptionConverterQV700Ex::create(unit, ctl, port, hg, info);
        }
        if (unit->isQV700H()) {
            return HGOptionConverterQV700H::create(unit, ctl, port, hg, info);
        }
        return HGOptionConverterQV700::create(unit, ctl, port, hg, info);
    }
    if (unit != nullptr && unit->isQV600H()) {
        return allocated<HGOptionConverterQV600H>(info, ctl, port, hg);
    }
    return allocated<HGOptionConverterQV600>(info, ctl, port, hg);
}

int HGOptionConverter::checkSecurity(int securityByte) const {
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

int HGOptionConverter::checkPlace(int ports, int groups) const {
    if (ctl < 0 || ctl > 1) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : ctl = %d", ctl);
    }
    if (port < 0 || port >= ports) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : port = %d", port);
    }
    if (hg < 0 || hg >= groups) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : hgno = %d", hg);
    }
    return 0;
}

int HGOptionConverter::withPage(ParamPG **pages, ModeParam3E18QV600 **page) const {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    *page = page3E18(pages);
    return *page == nullptr ? QV_ERR_INTERNAL : 0;
}

int HGOptionConverter::paramToStruct(ParamPG **pages) {
    ModeParam3E18QV600 *page = nullptr;
    int rc = withPage(pages, &page);
    if (rc != 0) {
        return rc;
    }
    std::memset(info, 0, sizeof *info);
    rc = checkPlace(portsOf(*page), kGroups3E18);
    if (rc == 0) {
        rc = checkSecurity(page->getSecurity());
    }
    if (rc == 0) {
        readGroup(*page, ctl, port, hg, withIdentifiers(), info);
    }
    return rc;
}

int HGOptionConverter::structToParam(ParamPG **pages) {
    ModeParam3E18QV600 *page = nullptr;
    int rc = withPage(pages, &page);
    if (rc == 0) {
        rc = checkPlace(portsOf(*page), kGroups3E18);
    }
    if (rc == 0) {
        rc = checkSecurity(page->getSecurity());
    }
    if (rc == 0) {
        rc = writeGroup(*page, ctl, port, hg, *info, writeMask(), withIdentifiers());
    }
    return rc;
}

unsigned int HGOptionConverterQV600::writeMask() const {
    return Unit::versionCompare(revision, "x6xA/R") >= 0 ? kMaskQV600SPC2 : kMaskQV600;
}

bool HGOptionConverterQV600::withIdentifiers() const {
    return Unit::versionCompare(revision, "x6x5") >= 0;
}

void HGOptionConverterQV700::setMaskByRevision(Unit *unit) {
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

HGOptionConverterQV700Ex *HGOptionConverterQV700Ex::create(Unit *, int ctl, int port, int hg,
                                                           HGOptionInfo *info) {
    return allocated<HGOptionConverterQV700Ex>(info, ctl, port, hg);
}

int HGOptionConverterQV700Ex::paramToStruct(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (!servesDeviceType(getDeviceType())) {
        return QV_ERR_INTERNAL;
    }
    ModeParam3E94 *page = page3E94(pages);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    int rc = checkPlace(portsOf(*page), kRecordGroups);
    if (rc == 0) {
        rc = checkSecurity(page->getSecurity());
    }
    if (rc == 0) {
        readGroup(*page, ctl, port, hg, true, info);
    }
    return rc;
}

int HGOptionConverterQV700Ex::structToParam(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (!servesDeviceType(getDeviceType())) {
        return QV_ERR_INTERNAL;
    }
    ModeParam3E94 *page = page3E94(pages);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    int rc = checkPlace(portsOf(*page), kRecordGroups);
    if (rc == 0) {
        rc = checkSecurity(page->getSecurity());
    }
    if (rc == 0) {
        rc = writeGroup(*page, ctl, port, hg, *info, mask, true);
    }
    return rc;
}
