// The registry functions of the unit API that need no array: count, list, read
// and delete registrations.
#include "core/unit/UnitApi.h"

#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ValueUtil.h"
#include "core/unit/RegistryLock.h"
#include "core/unit/UnitManager.h"

// Creates a manager, which reads "utlprm.inf", then has it read "utlprm2.inf". The unique_ptr
// deletes the manager when the second read fails, so only a manager with both files read is
// released to the caller.
UnitManager *readRegistry(int *rc) {
    std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(rc));
    if (!m)
        return nullptr;
    *rc = m->readConfigFile2();
    return *rc == 0 ? m.release() : nullptr;
}

// The add-information file is written first. A nonzero rc from it skips the main file, so
// "utlprm.inf" is replaced only after "utlprm2.inf" was written.
int writeRegistry(UnitManager *m) {
    int rc = m->outputUnitInfo2();
    return rc != 0 ? rc : m->outputUnitInfo();
}

int prepareRegistration(const UnitParam *p, UnitParam *copy, const char *blankNameMessage) {
    *copy = *p;
    // The serial number never comes from the caller's record.
    memset(copy->serial, 0, sizeof copy->serial);
    const size_t len = strnlen(copy->unit_name, sizeof copy->unit_name);
    // strnlen reaching the field size means there is no terminator within the field. Such a name
    // is returned untrimmed, so Cutspace never runs on it and the later record checks refuse it.
    if (len == sizeof copy->unit_name)
        return 0;  // no terminator: the length check refuses it
    Cutspace(copy->unit_name);
    // After Cutspace the name counts as blank when it is empty or when strspn reaches its
    // terminator. For example, "   " gives strspn 3, and unit_name[3] is the terminator.
    if (copy->unit_name[0] == '\0' || copy->unit_name[strspn(copy->unit_name, " ")] == '\0') {
        if (blankNameMessage != nullptr) {
            char message[160];
            // The message shows the name as the caller gave it, before trimming, and snprintf cuts
            // the result to the 160-byte buffer.
            snprintf(message, sizeof message, blankNameMessage, p->unit_name);
            return apiFail(QV_ERR_UNIT_NAME_CHAR, "%s", message);
        }
        return apiFail(QV_ERR_UNIT_NAME_CHAR, "Invalid Parameter : unit_name is all space");
    }
    return 0;
}

// Every listed field is compared. The host texts are compared only up to their field size, so an
// unterminated field is still read within its bounds.
bool compareUnitConnection(const UnitParam *registered, const UnitParam *given) {
    return registered->connect_type != given->connect_type ||
           registered->qv_type != given->qv_type || registered->device_type != given->device_type ||
           registered->unit_conf != given->unit_conf ||
           strncmp(registered->ctl0, given->ctl0, sizeof registered->ctl0) != 0 ||
           strncmp(registered->ctl1, given->ctl1, sizeof registered->ctl1) != 0;
}

int QV_GetUnitCount(int *count) {
    static const char kName[] = "QV_GetUnitCount";
    return apiCall(kName, {apiWord(count)}, NoMemoryExit::kExitLine, [&] {
        if (count == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : count = NULL");
        // rc stays 0 unless creation fails. When no manager is made, *count is left unwritten and
        // creation's rc is returned.
        int rc = 0;
        // The registry file is read with the registry lock taken.
        RegistryLock lock;
        lock.lock();
        std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(&rc));
        if (m)
            *count = m->getUnitCount();
        return rc;
    });
}

int QV_GetUnitParamTable(int size, UnitParam *list) {
    static const char kName[] = "QV_GetUnitParamTable";
    return apiCall(kName, {apiWord(size), apiWord(list)}, NoMemoryExit::kExitLine, [&] {
        if (list == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unitlist = NULL");
        RegistryLock lock;
        lock.lock();
        int count = 0;
        // getUnitList reads with a maximum of size, so a registry holding more records than size
        // fails there. The count it reports is not passed back.
        return UnitManager::getUnitList(list, size, &count);
    });
}

int QV_GetUnitParam(const char *name, UnitParam *out) {
    static const char kName[] = "QV_GetUnitParam";
    return apiCall(kName, {apiWord(name), apiWord(out)}, [&] {
        if (out == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unitparam = NULL");
        if (name == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : name = NULL");
        // checkNameLength runs before the lock, so an overlong name never waits for the lock.
        int rc = UnitManager::checkNameLength(name);
        if (rc != 0)
            return rc;
        RegistryLock lock;
        lock.lock();
        std::unique_ptr<UnitManager> m(readRegistry(&rc));
        if (!m)
            return rc;
        const int i = m->getIndex(name);
        if (i < 0)
            return apiFail(QV_ERR_NOT_REGISTERED,
                           "The specified subsystem name is not registered, unit_name = %s", ShownName(name).text);
        // The record is copied and joined with its add-information (device type and serial) before
        // *out is written, so out is untouched on every failure.
        UnitParam found = *m->getUnitParam(i);
        m->joinAddInfo(&found);
        *out = found;
        return 0;
    });
}

int QV_UnitDelete(const char *name) {
    static const char kName[] = "QV_UnitDelete";
    return apiCall(kName, {apiWord(name)}, [&] {
        if (name == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unitname = NULL");
        int rc = UnitManager::checkNameLength(name);
        if (rc != 0)
            return rc;
        RegistryLock lock;
        lock.lock();
        std::unique_ptr<UnitManager> m(readRegistry(&rc));
        if (!m)
            return rc;
        // remove drops the main record. remove2 then drops the first add-information record of
        // that name, if there is one.
        if ((rc = m->remove(name)) != 0)
            return rc;
        m->remove2(name);
        // Here "utlprm.inf" is written before "utlprm2.inf". A failure on the first write leaves
        // the second file as it was.
        if ((rc = m->outputUnitInfo()) != 0)
            return rc;
        return m->outputUnitInfo2();
    });
}
