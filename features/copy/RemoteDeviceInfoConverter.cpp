/*
 * Converts page 3E/4A to and from RemoteDeviceInformation. create picks the class by model type.
 * The QV600 class reads and writes the equipment ID and the serial, while the QV700 class derives
 * from it and overrides both directions to handle the serial only. validRemoteDeviceInfoVersion is
 * the revision gate that the API functions run before they build a converter.
 */
#include "features/copy/RemoteDeviceInfoConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E4A.h"

static_assert(sizeof(RemoteDeviceInformation) == 20, "RemoteDeviceInformation is 20 bytes");

namespace {

// QV600 models of device type 0-2 know the remote device from this revision on.
constexpr char kQV600Revision[] = "x6x6";

// Bit 0 of the record's valid field.
constexpr int kIdentityPresent = 0x1;

}  // namespace

RemoteDeviceInfoConverter *RemoteDeviceInfoConverter::create(Unit *unit,
                                                             RemoteDeviceInformation *info) {
    // A null unit or any model other than these two leaves conv null, and null_check handles it.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    RemoteDeviceInfoConverter *conv = nullptr;
    if (type == QV_TYPE_QV600)
        conv = new (std::nothrow) RemoteDeviceInfoConverterQV600(info);
    else if (type == QV_TYPE_QV700)
        conv = new (std::nothrow) RemoteDeviceInfoConverterQV700(info);
    null_check(conv);
    return conv;
}

int RemoteDeviceInfoConverterQV600::paramToStruct(ParamPG **pages) {
    ModeParam3E4A *page = pageAs<ModeParam3E4A>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // The record is cleared first, so string tails and valid start at zero. valid is then set only
    // by the OR below.
    std::memset(info, 0, sizeof *info);
    page->getRemoteEquipmentID(info->equipment_id);
    page->getRemoteSerialNo(info->serial);
    // Presence is judged by the equipment ID alone. A serial with an empty ID leaves valid at 0.
    if (info->equipment_id[0] != '\0')
        info->valid |= kIdentityPresent;
    return 0;
}

int RemoteDeviceInfoConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E4A *page = pageAs<ModeParam3E4A>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // The serial is written only if the equipment ID setter succeeded.
    int rc = setterResult(page->setRemoteEquipmentID(info->equipment_id));
    if (rc == 0)
        rc = setterResult(page->setRemoteSerialNo(info->serial));
    return rc;
}

int RemoteDeviceInfoConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E4A *page = pageAs<ModeParam3E4A>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(info, 0, sizeof *info);
    page->getRemoteSerialNo(info->serial);
    // The QV700 judges presence by the serial instead, since it reads no equipment ID.
    if (info->serial[0] != '\0')
        info->valid |= kIdentityPresent;
    return 0;
}

int RemoteDeviceInfoConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E4A *page = pageAs<ModeParam3E4A>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    return setterResult(page->setRemoteSerialNo(info->serial));
}

int validRemoteDeviceInfoVersion(Unit *unit) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // As a worked case, a QV600 of device type 1 below "x6x6" fails with QV_ERR_UNSUPPORTED_MICRO,
    // while device type 3 passes at any revision.
    if (unit->getQVType() == QV_TYPE_QV600) {
        const int device = unit->getDeviceType();
        if (device >= 0 && device <= 2 && unit->versionCompare(kQV600Revision) < 0)
            return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                           unit->getMicro(-1));
        return 0;
    }
    // QV700 units are delegated to the system-upgrade check with its flag set to true.
    if (unit->getQVType() == QV_TYPE_QV700)
        return revCheck_SystemUpgrade(unit, true);
    return 0;
}
