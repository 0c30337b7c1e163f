// The registry functions of the unit API that talk to the array: register and
// change an array (the array is checked on each controller without the registry
// lock, and the registry is read afresh before it is written), and report how
// each controller of a registered array is reached.
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/IPv4.h"
#include "core/protocol/Socket.h"
#include "setup/ApiFrame.h"
#include "core/unit/RegistryLock.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitApi.h"
#include "core/unit/UnitManager.h"

namespace {

// The array check of a registration: a unit built from the record, with account
// authentication skipped, checked on each controller. The record takes the
// array's device type and serial number, reboot the array's reboot times.
int checkArray(UnitParam *record, RebootInformation *reboot) {
    int rc = 0;
    std::unique_ptr<Unit> unit(Unit::createUnit(record, &rc));
    if (!unit)
        return rc != 0 ? rc : QV_ERR_INTERNAL;
    unit->setSkipAccountAuth(true);
    rc = checkUnitMicroVersion(unit.get());
    record->device_type = static_cast<char>(unit->getDeviceType());
    memset(record->serial, 0, sizeof record->serial);
    const char *serial = unit->getSerial();
    memcpy(record->serial, serial, strnlen(serial, sizeof record->serial - 1));
    reboot->reboot_time = unit->getRebootTime();
    reboot->max_reboot_time = unit->getMaxRebootTime();
    return rc;
}

// The registry as it is now, read under lock, which is released again so that
// the array can be checked without holding it. Null with *rc.
std::unique_ptr<UnitManager> readRegistryUnlocked(RegistryLock *lock, int *rc) {
    lock->lock();
    std::unique_ptr<UnitManager> m(readRegistry(rc));
    lock->unlock();
    return m;
}

// The name checks of a change on one registry image: 4 when name is not
// registered, 3 when the new name is another array's.
int checkChangeNames(const UnitManager *m, const char *name, const UnitParam *copy) {
    if (m->getIndex(name) < 0)
        return apiFail(QV_ERR_NOT_REGISTERED,
                       "The specified subsystem name is not registered, uname = %s", ShownName(name).text);
    if (strncmp(copy->unit_name, name, sizeof copy->unit_name) != 0 &&
        m->getIndex(copy->unit_name) >= 0)
        return apiFail(QV_ERR_ALREADY_REGISTERED,
                       "The specified subsystem name is already registered, "
                       "unitparam_cpy.unit_name = %s",
                       ShownName(copy->unit_name).text);
    return 0;
}

}  // namespace

int checkUnitMicroVersion(Unit *unit) {
    if (unit == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : u = NULL");
    int rc = QV_ERR_CONNECT;
    for (int ctl = 0; ctl < 2; ++ctl) {
        if (!unit->isValidController(ctl))
            continue;
        rc = unit->checkMicroVersion(ctl);
        if (rc != 0)
            break;
    }
    if (rc == QV_ERR_CONFIG_MISMATCH)
        return apiFail(QV_ERR_PARAM_MISMATCH,
                       "The specified information does not match the configuration of the "
                       "subsystem");
    return rc;
}

int getCTLPortKind(Unit *unit, CTLPortKind *out) {
    int kinds[2] = {QV_PORTKIND_NO_CTL, QV_PORTKIND_NO_CTL};
    for (int ctl = 0; ctl < unit->getMaxCTL(); ++ctl) {
        const char *host = unit->getHostName(ctl);
        if (host == nullptr || host[0] == '\0') {
            kinds[ctl] = QV_PORTKIND_NO_HOST;
            continue;
        }
        if (unit->getConnectType() != QV_CONNECT_LAN) {
            kinds[ctl] = QV_PORTKIND_OTHER;
            continue;
        }
        // The host is resolved as a connection to it would resolve it.
        int err = -1;
        const unsigned long address = Socket::nameToAddress(host, &err);
        if (err != 0) {
            kinds[ctl] = QV_PORTKIND_NO_HOST;
            continue;
        }
        char dotted[IPV4_TEXT_SIZE] = {};
        Socket::addressToDotNotation(address, dotted);
        const char *current = unit->getCTLIPAddress(ctl);
        kinds[ctl] = current != nullptr && strcmp(dotted, current) == 0 ? QV_PORTKIND_CURRENT
                                                                        : QV_PORTKIND_OTHER;
    }
    out->portkind_ctl0 = kinds[0];
    out->portkind_ctl1 = kinds[1];
    return 0;
}

int QV_UnitAdd(const UnitParam *p) {
    static const char kName[] = "QV_UnitAdd";
    return apiCall(kName, {apiWord(p)}, [&] {
        if (p == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unitparam = NULL");
        UnitParam copy;
        int rc = prepareRegistration(p, &copy);
        if (rc != 0)
            return rc;

        // Checks on the registry as it is now, before the array is contacted.
        RegistryLock lock;
        std::unique_ptr<UnitManager> m(readRegistryUnlocked(&lock, &rc));
        if (!m)
            return rc;
        if (m->getUnitCount() >= UnitManager::kMaxUnits)
            return apiFail(QV_ERR_REGISTRY_FULL,
                           "The number of registered subsystems has reached the maximum");
        if (m->getIndex(copy.unit_name) >= 0)
            return apiFail(QV_ERR_ALREADY_REGISTERED,
                           "The specified subsystem name is already registered, unit_name = %s",
                           ShownName(copy.unit_name).text);
        const RebootInformation none = {0, 0};
        if ((rc = m->add(&copy, &none)) != 0)
            return rc;
        m.reset();

        RebootInformation reboot = none;
        if ((rc = checkArray(&copy, &reboot)) != 0)
            return rc;

        // The registry may have changed meanwhile: read it again and apply.
        lock.lock();
        m.reset(readRegistry(&rc));
        if (!m)
            return rc;
        if ((rc = m->add(&copy, &reboot)) != 0)
            return rc;
        return writeRegistry(m.get());
    });
}

int QV_UnitChange(const char *name, const UnitParam *p) {
    static const char kName[] = "QV_UnitChange";
    return apiCall(kName, {apiWord(name), apiWord(p)}, [&] {
        if (p == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unitparam = NULL");
        if (name == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unitname = NULL");
        int rc = UnitManager::checkNameLength(name);
        if (rc != 0)
            return rc;
        UnitParam copy;
        rc = prepareRegistration(p, &copy);
        if (rc != 0)
            return rc;

        RegistryLock lock;
        std::unique_ptr<UnitManager> m(readRegistryUnlocked(&lock, &rc));
        if (!m)
            return rc;
        if ((rc = checkChangeNames(m.get(), name, &copy)) != 0)
            return rc;
        const bool changed = compareUnitConnection(m->getUnitParam(m->getIndex(name)), &copy);
        const RebootInformation none = {0, 0};
        if ((rc = m->changeParameter(name, &copy, &none)) != 0)
            return rc;
        m.reset();

        // A changed connection is checked on the array, which gives the device
        // type, serial number and reboot times to store; otherwise the stored
        // add-information record is kept.
        RebootInformation reboot = none;
        if (changed && (rc = checkArray(&copy, &reboot)) != 0)
            return rc;

        lock.lock();
        m.reset(readRegistry(&rc));
        if (!m)
            return rc;
        if ((rc = checkChangeNames(m.get(), name, &copy)) != 0)
            return rc;
        if ((rc = m->changeParameter(name, &copy, changed ? &reboot : nullptr)) != 0)
            return rc;
        return writeRegistry(m.get());
    });
}

int QV_GetUnitCTLPortKind(const char *name, const QVSessionInfo *s, CTLPortKind *out) {
    static const char kName[] = "QV_GetUnitCTLPortKind";
    return apiCall(kName, {apiWord(name), apiWord(s), apiWord(out)}, [&] {
        if (out == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Info = NULL");
        ApiUnit unit;
        const int rc = unit.start(name, s, QV_TYPE_QV600);
        if (rc != 0)
            return rc;
        return getCTLPortKind(unit.get(), out);
    });
}
