/*
 * Moves per-LU mapping-guard flags between a MappingGuardList and page 3E/52. create picks a class
 * by model and, above QV600, by device type. It then gives the converter the unit's LU count,
 * which the read and write use to bound their walks together with the page's count and
 * QV_MAPGUARD_LUS. A read turns each reported status into a 0 or 1 flag. A write first refuses set
 * flags for LUs the page cannot carry, then sets each carried LU's status in order.
 */
#include "features/host/MappingGuardConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E52.h"

MappingGuardConverter *MappingGuardConverter::create(Unit *unit, MappingGuardList *info) {
    MappingGuardConverter *conv = nullptr;
    if (unit->getQVType() > QV_TYPE_QV600) {
        // A device type other than 0, 1, 2 or 4 leaves conv null.
        switch (unit->getDeviceType()) {
            case 0:
                conv = MappingGuardConverterQV700::create(info);
                break;
            case 1:
                conv = MappingGuardConverterQV700H::create(info);
                break;
            case 2:
            case 4:
                conv = MappingGuardConverterQV700S::create(info);
                break;
            default:
                break;
        }
    } else {
        conv = MappingGuardConverterQV600::create(info);
    }
    null_check(conv);
    conv->setLuCount(unit->getMaxLU());
    return conv;
}

int MappingGuardConverter::paramToStruct(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3E52 *>(param);
    if (page == nullptr || info_ == nullptr)
        return info_ == nullptr ? QV_ERR_INVALID_PARAMETER : QV_ERR_INTERNAL;
    // The whole array is zeroed, so LUs past the walked count read as 0.
    std::memset(info_->lumap_guard, 0, sizeof info_->lumap_guard);
    const int n = boundedCount(boundedCount(luCount_, page->getLuCount()), QV_MAPGUARD_LUS);
    for (int lu = 0; lu < n; ++lu)
        info_->lumap_guard[lu] = page->getMappingGuardStatus(lu) == 1 ? 1 : 0;  // -1: not sent
    return 0;
}

int MappingGuardConverter::structToParam(ModeParam *param) {
    auto *page = dynamic_cast<ModeParam3E52 *>(param);
    if (page == nullptr || info_ == nullptr)
        return info_ == nullptr ? QV_ERR_INVALID_PARAMETER : QV_ERR_INTERNAL;
    const int units = boundedCount(luCount_, QV_MAPGUARD_LUS);
    const int n = boundedCount(units, page->getLuCount());
    // For example, with 100 unit LUs and 64 on the page, any nonzero flag in LUs 64 to 99 fails
    // with invalid parameter before anything is written. Otherwise LUs 0 to 63 are written.
    for (int lu = n; lu < units; ++lu) {
        if (info_->lumap_guard[lu] != 0) {
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Invalid Parameter : LUN = %d lumap_guard = %d", lu,
                           info_->lumap_guard[lu]);
        }
    }
    for (int lu = 0; lu < n; ++lu) {
        // The first failing setter ends the write; LUs before it are already set in the page
        // object.
        const int rc = page->setMappingGuardStatus(lu, info_->lumap_guard[lu]);
        if (rc != 0)
            return rc;
    }
    return 0;
}

MappingGuardConverterQV600 *MappingGuardConverterQV600::create(MappingGuardList *info) {
    return new (std::nothrow) MappingGuardConverterQV600(info);
}
MappingGuardConverterQV700 *MappingGuardConverterQV700::create(MappingGuardList *info) {
    return new (std::nothrow) MappingGuardConverterQV700(info);
}
MappingGuardConverterQV700H *MappingGuardConverterQV700H::create(MappingGuardList *info) {
    return new (std::nothrow) MappingGuardConverterQV700H(info);
}
MappingGuardConverterQV700S *MappingGuardConverterQV700S::create(MappingGuardList *info) {
    return new (std::nothrow) MappingGuardConverterQV700S(info);
}
