// Registration by address: the caller gives the name and the controller
// addresses, and the model, variant, configuration and serial number come from
// the array itself through the connection test of discovery. ctl0 must answer
// as controller 0 and ctl1 as controller 1 of one array.
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ApiGuard.h"
#include "setup/Discover.h"
#include "core/unit/RegistryLock.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitApi.h"
#include "core/unit/UnitManager.h"

namespace {

// Host texts of a record are printed with a bounded width: a field may fill
// its width without a terminator.
constexpr int kHostWidth = static_cast<int>(sizeof(UnitParam::ctl0));
// Printing at most one byte less than the field keeps a name that fills the field without a
// terminator within bounds.
constexpr int kNameWidth = static_cast<int>(sizeof(UnitParam::unit_name)) - 1;

// A host counts as given when its first byte is not NUL, so a host that starts with a blank still
// counts.
bool hasHost(const char *field) {
    return field[0] != '\0';
}

// The entry is zeroed first: a host that fills ip_dev is copied without a terminator, a shorter
// one ends in zeros, and bytes past ip_dev's width are dropped.
DiscoverEntry entryOf(char connectType, const char *host) {
    DiscoverEntry e;
    memset(&e, 0, sizeof e);
    e.connect_type = connectType;
    memcpy(e.ip_dev, host, strnlen(host, sizeof e.ip_dev));
    return e;
}

// Reads the registry under the registry lock, lets edit change the image and
// writes both files back before the lock is released. The first failure stops.
template <typename Edit>
int editRegistry(Edit edit) {
    // The lock stays held through the read, the edit and the write. The unique_ptr frees the image
    // on every return path.
    RegistryLock lock;
    lock.lock();
    int rc = 0;
    std::unique_ptr<UnitManager> m(readRegistry(&rc));
    if (!m)
        return rc;
    if ((rc = edit(m.get())) != 0)
        return rc;
    return writeRegistry(m.get());
}

// The caller's record with the serial number cleared (the array gives it).
UnitParam withoutSerial(const UnitParam *p) {
    UnitParam copy = *p;
    memset(copy.serial, 0, sizeof copy.serial);
    return copy;
}

}  // namespace

int unitAddByIP_ParamCheck(UnitParam *p) {
    // Host fields are not checked here (kSkipHostCheck); getUnitParamByIP tests them through the
    // connection test.
    int rc = Unit::checkUnitParam(p, Unit::kSkipHostCheck);
    if (rc != 0)
        return rc;
    // The name without the blanks around it; an empty one is refused.
    UnitParam trimmed;
    rc = prepareRegistration(p, &trimmed, "Add unit name is invalid. Name = %s");
    if (rc != 0)
        return rc;
    // The trimmed name replaces the record's, so the duplicate check below and the later registry
    // add both see the same name.
    memcpy(p->unit_name, trimmed.unit_name, sizeof p->unit_name);
    if (!hasHost(p->ctl0) && !hasHost(p->ctl1))
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Invalid Parameter : unitparam->unit_conf = %d, unitparam->ctl0[0] is "
                       "NULL and unitparam->ctl1[0] is NULL",
                       p->unit_conf);

    RegistryLock lock;
    lock.lock();
    std::unique_ptr<UnitManager> m(readRegistry(&rc));
    // The lock covers only the read, so the checks below run on a snapshot that can change before
    // QV_UnitAddByIP rereads the registry to add.
    lock.unlock();
    if (!m)
        return apiFail(rc, "unitAddByIP_ParamCheck : createUnitManager failed.");
    // With kMaxUnits units already registered, the >= refuses the next add.
    if (m->getUnitCount() >= UnitManager::kMaxUnits)
        return apiFail(QV_ERR_REGISTRY_FULL, "Unit is already registered Max Count(%d).",
                       UnitManager::kMaxUnits);
    if ((rc = m->checkGroupCount(p->group_name)) != 0)
        return rc;
    if (m->getIndex(p->unit_name) >= 0)
        return apiFail(QV_ERR_ALREADY_REGISTERED,
                       "Specified Unit Name is already defined. Name = %.*s", kNameWidth,
                       p->unit_name);
    return 0;
}

int unitChangeByIP_ParamCheck(char *name, UnitParam *p) {
    if (name == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unitname = NULL");
    // The current name is only length-checked, not trimmed, so the lookups below use it exactly as
    // given.
    int rc = UnitManager::checkNameLength(name);
    if (rc != 0)
        return rc;
    UnitParam trimmed;
    rc = prepareRegistration(p, &trimmed, "Change unit name is invalid. Name = %s");
    if (rc != 0)
        return rc;
    memcpy(p->unit_name, trimmed.unit_name, sizeof p->unit_name);
    if (!hasHost(p->ctl0) && !hasHost(p->ctl1))
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Invalid Parameter : unitparam->ctl0[0] is NULL and unitparam->ctl1[0] "
                       "is NULL");

    RegistryLock lock;
    lock.lock();
    std::unique_ptr<UnitManager> m(readRegistry(&rc));
    lock.unlock();
    if (!m)
        return apiFail(rc, "unitChangeByIP_ParamCheck : createUnitManager failed.");
    if (m->getIndex(name) < 0)
        return apiFail(QV_ERR_NOT_REGISTERED,
                       "The specified subsystem name is not registered, uname = %s", ShownName(name).text);
    // Keeping the same name passes; the duplicate check applies only when the new name differs
    // within the field width. Renaming A to A passes, while renaming A to B fails when B is
    // registered.
    if (strncmp(p->unit_name, name, sizeof p->unit_name) != 0 && m->getIndex(p->unit_name) >= 0)
        return apiFail(QV_ERR_ALREADY_REGISTERED,
                       "Specified Unit Name is already defined. Name = %.*s.", kNameWidth,
                       p->unit_name);
    return 0;
}

int getUnitParamByIP(UnitParam *p, int mode, RebootInformation *reboot) {
    DiscoverUnit a;
    DiscoverUnit b;
    memset(&a, 0, sizeof a);
    memset(&b, 0, sizeof b);
    // a.unit_conf starts at 1, so when no ctl0 is given the array counts as dual and neither
    // single-mode rule below fires.
    a.unit_conf = 1;
    const bool ctl0 = hasHost(p->ctl0);
    int rc = 0;

    if (ctl0) {
        DiscoverEntry e = entryOf(p->connect_type, p->ctl0);
        rc = checkIPConnect(&e, &a, reboot, 1);
        // The failure is logged now but returned only after the second address has been weighed,
        // and the record keeps its start values.
        if (rc != 0)
            apiFail(rc, "CTL0 : parameter is invalid. IP/Dev = %.*s", kHostWidth, p->ctl0);
    }
    // A change to a single-controller array drops the second address.
    if (mode == 1 && a.unit_conf == 0)
        memset(p->ctl1, 0, sizeof p->ctl1);
    // ctl1 is read after the possible drop, so a change to a single-controller array goes on with
    // ctl1 empty instead of failing the single-mode check.
    const bool ctl1 = hasHost(p->ctl1);
    if (rc != 0)
        return rc;
    if (a.unit_conf == 0 && ctl1)
        return apiFail(QV_ERR_PARAM_MISMATCH,
                       "Specified array unit is single mode. IP/Dev[0] = %.*s :[1] = %.*s",
                       kHostWidth, p->ctl0, kHostWidth, p->ctl1);
    // Checked only when ctl0 was given; otherwise a.ctlno is 0 from the memset and means nothing.
    if (ctl0 && a.ctlno != 0)
        return apiFail(QV_ERR_PARAM_MISMATCH, "Specified ip/dev is not controller 0. IP/Dev = %.*s",
                       kHostWidth, p->ctl0);
    if (ctl1) {
        DiscoverEntry e = entryOf(p->connect_type, p->ctl1);
        rc = checkIPConnect(&e, &b, reboot, 1);
        if (rc != 0)
            return apiFail(rc, "CTL1 : parameter is invalid. IP/Dev = %.*s", kHostWidth, p->ctl1);
        if (b.ctlno != 1)
            return apiFail(QV_ERR_PARAM_MISMATCH,
                           "Specified ip/dev is not controller 1. IP/Dev = %.*s", kHostWidth,
                           p->ctl1);
    }
    // Both answers must carry the same serial over the whole field, so addresses of two different
    // arrays are refused.
    if (ctl0 && ctl1 && strncmp(a.serial, b.serial, sizeof a.serial) != 0)
        return apiFail(QV_ERR_PARAM_MISMATCH, "Serial number mismatch. ctl0 = %s, ctl1 = %s",
                       a.serial, b.serial);

    // ctl0's answer wins when given; otherwise ctl1's is used, which must exist because both
    // ParamCheck functions refuse two empty hosts.
    const DiscoverUnit &from = ctl0 ? a : b;
    p->qv_type = from.qv_type;
    p->device_type = from.device_type;
    p->unit_conf = from.unit_conf;
    memset(p->serial, 0, sizeof p->serial);
    // At most size-1 bytes go into the zeroed field, so p->serial always ends in a NUL.
    memcpy(p->serial, from.serial, strnlen(from.serial, sizeof p->serial - 1));
    return 0;
}

int QV_UnitAddByIP(UnitParam *p) {
    static const char kName[] = "QV_UnitAddByIP";
    return apiCall(kName, {apiWord(p)}, [&] {
        if (p == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "UnitParam : pointer == NULL");
        // The copy with its serial cleared leaves the caller's record untouched and makes the
        // stored serial the one the array reports.
        UnitParam copy = withoutSerial(p);
        int rc = unitAddByIP_ParamCheck(&copy);
        if (rc != 0)
            return rc;
        RebootInformation reboot = {0, 0};
        // mode 0 refuses a ctl1 given for a single-controller array.
        if ((rc = getUnitParamByIP(&copy, 0, &reboot)) != 0)
            return rc;
        // The reboot times stored are those of the last controller checked.
        return editRegistry([&](UnitManager *m) { return m->add(&copy, &reboot); });
    });
}

int QV_UnitChangeByIP(char *name, UnitParam *p) {
    static const char kName[] = "QV_UnitChangeByIP";
    return apiCall(kName, {apiWord(name), apiWord(p)}, [&] {
        if (p == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "UnitParam : pointer == NULL");
        UnitParam copy = withoutSerial(p);
        int rc = unitChangeByIP_ParamCheck(name, &copy);
        if (rc != 0)
            return rc;
        RebootInformation reboot = {0, 0};
        // mode 1 drops a ctl1 given for a single-controller array instead of refusing it.
        if ((rc = getUnitParamByIP(&copy, 1, &reboot)) != 0)
            return rc;
        // The entry is found by the current name, while the copy carries the new, trimmed one.
        return editRegistry(
            [&](UnitManager *m) { return m->changeParameter(name, &copy, &reboot); });
    });
}
