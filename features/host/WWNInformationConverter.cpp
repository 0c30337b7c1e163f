/*
 * Converts between the WWNInformation LUN-security record and page 3E/81 for the QV600 family.
 * create picks the QV600H or QV600 class and hands it, with the unit and condition, to
 * fibresecurity::configured. The subclasses decide only portsOf and writes. The shared
 * paramToStruct and structToParam walk both controllers and every entry slot. Writes check each
 * port's permission count and each entry's LU bit map against maxLU before storing it, and stop at
 * the first failure.
 */
#include "features/host/WWNInformationConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/FibreSecurityChecks.h"
#include "pages/ModeParam3E81.h"

// 37132 bytes for WWNPortInfo is 12 header bytes plus 128 entries of 290. 148528 bytes is four
// port records and 297056 bytes is two controller records.
static_assert(sizeof(WWNPermInfo) == 290, "WWNPermInfo size");
static_assert(offsetof(WWNPermInfo, port_name) == 17, "port_name offset");
static_assert(offsetof(WWNPermInfo, lun_security_bitmap) == 34, "bitmap offset");
static_assert(sizeof(WWNPortInfo) == 37132, "WWNPortInfo size");
static_assert(offsetof(WWNPortInfo, permission_count) == 4, "permission_count offset");
static_assert(offsetof(WWNPortInfo, security_chk_lv) == 8, "security_chk_lv offset");
static_assert(offsetof(WWNPortInfo, permission) == 12, "permission offset");
static_assert(sizeof(WWNCtlInfo) == 148528, "WWNCtlInfo size");
static_assert(sizeof(WWNInformation) == 297056, "WWNInformation size");

namespace {

constexpr int kEntries = QV_FIBRE_PERMISSIONS;
// Bytes of the LU bit map checkSecurityBitmap looks at.
constexpr int kCheckedBitmapBytes = 64;

}  // namespace

// The model type is not examined, and a null unit gets the QV600 class.
WWNInformationConverter *WWNInformationConverter::create(Unit *unit, WWNInformation *info,
                                                         UnitCondition *cond) {
    WWNInformationConverter *conv = nullptr;
    if (unit != nullptr && unit->isQV600H()) {
        conv = new (std::nothrow) WWNInformationConverterQV600H(info);
    } else {
        conv = new (std::nothrow) WWNInformationConverterQV600(info);
    }
    return fibresecurity::configured(conv, unit, cond);
}

// The QV600 class leaves condition null; only the QV600H override stores it.
void WWNInformationConverter::setUnitCondition(UnitCondition *) {}

// maxLU defaults to 0 until setMaxLU runs, and only the first kCheckedBitmapBytes bytes of the map
// are examined.
int WWNInformationConverter::checkSecurityBitmap(unsigned char *bitmap) {
    return fibresecurity::checkBitmapBeyond(bitmap, maxLU, kCheckedBitmapBytes);
}

// The unit's port count is ignored here; the QV600H override also bounds by portCount and
// QV_FIBRE_PORTS.
int WWNInformationConverterQV600::portsOf(int pagePorts) const {
    return boundedCount(2, pagePorts);
}

int WWNInformationConverterQV600H::portsOf(int pagePorts) const {
    return boundedCount(portCount, boundedCount(pagePorts, QV_FIBRE_PORTS));
}

bool WWNInformationConverterQV600H::writes(int c, int p) const {
    return isAvailablePort(c, p, unit, condition) == 1;
}

// The record is cleared before the page type check, so a QV_ERR_INTERNAL return leaves zeros.
// Every entry slot is read whatever permission_count says.
int WWNInformationConverter::paramToStruct(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    std::memset(info, 0, sizeof *info);
    ModeParam3E81 *page = pageAs<ModeParam3E81>(pages, 0);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int ports = portsOf(page->getPortsPerController());
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < ports; ++p) {
            WWNPortInfo &port = info->ctl[c].port[p];
            port.lun_security = page->getLUNSecurity(c, p);
            port.permission_count = page->getPermissionCount(c, p);
            port.security_chk_lv = page->getSecurityChkLv(c, p);
            for (int k = 0; k < kEntries; ++k) {
                WWNPermInfo &e = port.permission[k];
                page->getNodeName(c, p, k, e.node_name);
                page->getPortName(c, p, k, e.port_name);
                page->getSecurityBitmap(c, p, k, e.lun_security_bitmap);
            }
        }
    }
    return 0;
}

// All kEntries slots are written whatever permission_count holds, with no blank padding. A bad
// count returns at once. A setter failure breaks out of the port loop, and the rc test in the
// controller loop stops the walk.
int WWNInformationConverter::structToParam(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    ModeParam3E81 *page = pageAs<ModeParam3E81>(pages, 0);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int ports = portsOf(page->getPortsPerController());
    int rc = 0;
    for (int c = 0; c < 2 && rc == 0; ++c) {
        for (int p = 0; p < ports && rc == 0; ++p) {
            if (!writes(c, p)) {
                continue;
            }
            WWNPortInfo &port = info->ctl[c].port[p];
            rc = fibresecurity::checkPermissionCount(c, p, port.permission_count, kEntries);
            if (rc != 0) {
                return rc;
            }
            if ((rc = page->setLUNSecurity(c, p, port.lun_security)) != 0 ||
                (rc = page->setPermissionCount(c, p, port.permission_count)) != 0 ||
                (rc = page->setSecurityChkLv(c, p, port.security_chk_lv)) != 0) {
                break;
            }
            for (int k = 0; k < kEntries && rc == 0; ++k) {
                WWNPermInfo &e = port.permission[k];
                if ((rc = page->setNodeName(c, p, k, e.node_name)) != 0 ||
                    (rc = page->setPortName(c, p, k, e.port_name)) != 0) {
                    break;
                }
                // A refused bit map stops the write after that entry's node and port names are
                // already set, and before its map is stored.
                if ((rc = fibresecurity::reportBitmapRefusal(
                         checkSecurityBitmap(e.lun_security_bitmap), c, p, k, maxLU)) != 0) {
                    break;
                }
                rc = page->setSecurityBitmap(c, p, k, e.lun_security_bitmap);
            }
        }
    }
    return rc;
}
