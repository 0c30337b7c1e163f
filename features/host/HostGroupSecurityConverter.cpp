/*
 * Moves the host-group security switch of each (controller, port) between an HGSecyrityInformation
 * record and one option page, with subclasses supplying the page test and the switch access for
 * 3E/81 or 3E/83. Both directions call walkedPorts first, and its dynamic_cast test must pass
 * before getSwitch or setSwitch cast the page statically. They then walk every controller over the
 * bounded port range. A read fills settings; a write fills previous from the page and then the
 * page from settings.
 */
#include "features/host/HostGroupSecurityConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E81.h"
#include "pages/ModeParam3E83.h"

// Pin the record's layout so that a change to its size, or to where security starts, fails the
// build.
static_assert(sizeof(HGSecyrityInformation) == 9, "HGSecyrityInformation is 9 bytes");
static_assert(offsetof(HGSecyrityInformation, security) == 1, "security offset");

namespace {

constexpr int kControllers = QV_HG_CTLS;
constexpr int kRecordPorts = QV_HG_PORTS;

}  // namespace

HostGroupSecurityConverter *HostGroupSecurityConverter::create(Unit *unit,
                                                               HGSecyrityInformation *settings,
                                                               HGSecyrityInformation *previous,
                                                               int mode) {
    HostGroupSecurityConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        if (unit->isQV700H()) {
            conv = new (std::nothrow) HostGroupSecurityConverterQV700H(settings, previous, mode);
        } else {
            conv = new (std::nothrow) HostGroupSecurityConverterQV700(settings, previous, mode);
        }
    } else {
        conv = new (std::nothrow) HostGroupSecurityConverterQV600(settings, previous, mode);
    }
    null_check(conv);
    if (unit != nullptr) {
        conv->setMaxPort(unit->getMaxPort());
    }
    return conv;
}

// A page that lists more ports than the record's QV_HG_PORTS columns is first cut to QV_HG_PORTS,
// then boundedCount combines that with portCount, so indexing security[c][p] follows both the page
// and the record.
int HostGroupSecurityConverter::walkedPorts(ParamPG *page) const {
    const int ports = pagePorts(page);
    if (ports < 0) {
        return -1;
    }
    return boundedCount(portCount, ports < kRecordPorts ? ports : kRecordPorts);
}

int HostGroupSecurityConverter::paramToStruct(ParamPG **pages) {
    if (settings == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // Zeroed first so ports outside the walked range read as 0 rather than stale bytes.
    std::memset(settings, 0, sizeof *settings);
    ParamPG *page = pageAs<ParamPG>(pages, 0);
    const int ports = walkedPorts(page);
    // A page of another class fails here, before any static cast in getSwitch touches it.
    if (ports < 0) {
        return QV_ERR_INTERNAL;
    }
    for (int c = 0; c < kControllers; ++c) {
        for (int p = 0; p < ports; ++p) {
            settings->security[c][p] = static_cast<unsigned char>(getSwitch(page, c, p));
        }
    }
    return 0;
}

int HostGroupSecurityConverter::structToParam(ParamPG **pages) {
    if (settings == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    ParamPG *page = pageAs<ParamPG>(pages, 0);
    const int ports = walkedPorts(page);
    if (ports < 0) {
        return QV_ERR_INTERNAL;
    }
    for (int c = 0; c < kControllers; ++c) {
        for (int p = 0; p < ports; ++p) {
            // On a write only walked ports of previous are set; its other entries keep whatever
            // the caller left there, unlike settings on a read.
            const int before = getSwitch(page, c, p);
            if (previous != nullptr) {
                previous->security[c][p] = static_cast<unsigned char>(before);
            }
            const int rc = setSwitch(page, c, p, settings->security[c][p]);
            // When a later setter fails, the switches of earlier ports have already been set in
            // the page object.
            if (rc != 0) {
                return rc;
            }
        }
    }
    return 0;
}

// ---- 3E/81 ----

int HostGroupSecurityConverterQV600::pagePorts(ParamPG *page) const {
    auto *p = dynamic_cast<ModeParam3E81 *>(page);
    return p != nullptr ? p->getPortsPerController() : -1;
}
int HostGroupSecurityConverterQV600::getSwitch(ParamPG *page, int c, int p) const {
    return static_cast<ModeParam3E81 *>(page)->getHGSecurity(c, p);
}
int HostGroupSecurityConverterQV600::setSwitch(ParamPG *page, int c, int p, int value) const {
    return static_cast<ModeParam3E81 *>(page)->setHGSecurity(c, p, value);
}

// ---- 3E/83 ----

int HostGroupSecurityConverterQV700::pagePorts(ParamPG *page) const {
    auto *p = dynamic_cast<ModeParam3E83 *>(page);
    return p != nullptr ? p->getPortsPerController() : -1;
}
int HostGroupSecurityConverterQV700::getSwitch(ParamPG *page, int c, int p) const {
    return static_cast<ModeParam3E83 *>(page)->getSecurityAccessGuard(c, p);
}
int HostGroupSecurityConverterQV700::setSwitch(ParamPG *page, int c, int p, int value) const {
    return static_cast<ModeParam3E83 *>(page)->setSecurityAccessGuard(c, p, value);
}
