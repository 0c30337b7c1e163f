// QV_GetAllInformation: the whole state of an array in one record, read in
// at most four passes (two basic passes over page 33, two full passes over
// the model's page list) plus, on QV700, the per-port iSCSI and LU-mapping
// reads. No exit line when memory runs out.
#include <cstring>
#include <memory>

#include "brelmox/allinfo.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Log.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitManager.h"
#include "features/admin/QVAccountReadConverters.h"
#include "features/host/LuMapping.h"
#include "features/host/QViSCSICHAPUserConverter.h"
#include "features/host/QViSCSIInitiatorConverter.h"
#include "features/host/QViSCSIPortInformationConverter.h"
#include "features/host/QViSCSITargetConverter.h"
#include "features/host/iSNSPingConverters.h"
#include "features/status/ArrayAllInformationConverter.h"
#include "setup/ApiFrame.h"
#include "setup/Discover.h"

namespace {

constexpr int kConnectFailed = 0x60000;

// One pass on controller ctl. A controller dropped with 0x60000 gets *cond 1
// and the call goes on; any other failure ends it.
int getInformation(Unit *unit, ArrayAllInformationConverter *conv, int *cond, int ctl) {
    if (!unit->isValidController(ctl))
        return 0;
    const int rc = unit->modeSense(conv, ctl);
    if (rc == 0)
        return 0;
    unit->setValidController(ctl, 0);
    if (rc == kConnectFailed) {
        *cond = 1;
        return 0;
    }
    return rc;
}

// A dual registration read from controller 0: controller 1 must belong to the
// same array. Unreachable controller 1 is dropped and logged.
int checkDualConfiguration(Unit *unit) {
    if (unit->getConfigure() != 1 || unit->getCurrentController() != 0 ||
        !unit->isValidController(1))
        return 0;
    DiscoverEntry entry{};
    entry.connect_type = 17;
    std::strncpy(entry.ip_dev, unit->getHostName(1), sizeof entry.ip_dev - 1);
    DiscoverUnit found{};
    RebootInformation reboot{};
    const int rc = checkIPConnectAllInfo(unit->getSendQVSession(), &entry, &found, &reboot);
    if (rc == 0) {
        char serial[Unit::kSerialLen + 1] = {};
        std::memcpy(serial, found.serial, Unit::kSerialLen);
        if (unit->getQVType() != found.qv_type) {
            return apiFail(5, "QV Type mismatch. ctl0 = %d, ctl1 = %d", unit->getQVType(),
                           found.qv_type);
        }
        if (unit->getDeviceType() != found.device_type) {
            return apiFail(5, "Device Type mismatch. ctl0 = %d, ctl1 = %d", unit->getDeviceType(),
                           found.device_type);
        }
        if (std::strcmp(unit->getSerial(), serial) != 0) {
            return apiFail(5, "Serial Number mismatch. ctl0 = %s, ctl1 = %s", unit->getSerial(),
                           serial);
        }
        unit->setCurrentController(0);
        return 0;
    }
    if (rc == 5)
        return 5;
    apiErrorPut(rc, "CTL1 connection failed");
    unit->setValidController(1, 0);
    return 0;
}

// *mix: 1 when controller 0 runs the later revision, 0 the earlier; equal
// revisions (or not both controllers valid) leave it.
void checkDifferenceMicroVer(Unit *unit, int *mix) {
    if (unit->getConfigure() != 1 || !unit->isValidController(0) || !unit->isValidController(1))
        return;
    const int cmp = Unit::versionCompare(unit->getMicro(0), unit->getMicro(1));
    *mix = cmp > 0 ? 1 : cmp < 0 ? 0 : -1;
}

void convertOperationAuth(const OwnUserPermission *perm, unsigned long *auth) {
    *auth = 0;
    for (int i = 0; i < 9; ++i) {
        if (perm->operation_auth[i] != 0)
            *auth |= 1UL << i;
    }
}

int getOperationAuth(Unit *unit, unsigned long *auth, ClosedAccountOption *option) {
    OwnUserPermission perm{};
    std::unique_ptr<StructConverter> conv(QVAccountOwnUserConverter::create(unit, &perm, option));
    const int rc = unit->modeSense(conv.get(), -1);
    if (rc == 0)
        convertOperationAuth(&perm, auth);
    return rc;
}

int getQViSCSIInformationAll(Unit *unit, unsigned long auth, ArrayAllInformation *rec) {
    if (revCheck_iSCSI(unit, false) != 0 || unit->getiSCSIConnect() != 1)
        return 0;
    int rc = 0;
    if (rc == 0 && (auth & allinfo::kRight6))
        rc = getQViSCSIPortInformation(unit, &rec->iscsi_port);
    if (rc == 0 && (auth & allinfo::kRight5))
        rc = getQViSCSITargetInformationAll(unit, &rec->iscsi_target);
    if (rc == 0 && (auth & allinfo::kRight6))
        rc = getQViSCSIInitiatorInformationAll(unit, &rec->iscsi_initiator);
    if (rc == 0 && (auth & allinfo::kRight6))
        rc = getQViSCSILoginInitiatorInformationAll(unit, &rec->iscsi_logininitiator);
    if (rc == 0 && (auth & allinfo::kRight5))
        rc = getQViSCSICHAPUserInformationAll(unit, &rec->chap_user);
    if (rc == 0 && (auth & allinfo::kRight6))
        rc = getQViSNSInformation(unit, &rec->isns);
    return rc;
}

int getLuMappingInformationAll(Unit *unit, unsigned long auth, ArrayAllInformation *rec) {
    if (revCheck_iSCSILoginExpand(unit, false) != 0)
        return 0;
    if ((auth & allinfo::kRight6) == 0)
        return 0;
    // As QV_GetLuMappingListAll: what no port fills reads -1 (no LU), never
    // LU 0 from the cleared record.
    std::memset(&rec->lumap, 0xFF, sizeof rec->lumap);
    return getLuMappingListInformation(unit, &rec->lumap);
}

int getInformationQV700(Unit *unit, unsigned long auth, ArrayAllInformation *rec) {
    int rc = getQViSCSIInformationAll(unit, auth, rec);
    if (rc == 0)
        rc = getLuMappingInformationAll(unit, auth, rec);
    return rc;
}

int getAllInformation(const char *name, QVSessionInfo *session, ArrayAllInformation *all) {
    ClosedAccountOption closed{};
    int mix = -1;
    unsigned long auth = allinfo::kAllRights;
    std::memset(all, 0, sizeof *all);

    ApiUnit unit;
    int rc = unit.open(name, session);
    if (rc == 0)
        rc = unit.initialize(-1);
    if (rc == 0)
        rc = checkDualConfiguration(unit.get());
    if (rc == 0 && unit->getQVType() > QV_TYPE_QV600) {
        checkDifferenceMicroVer(unit.get(), &mix);
        if (mix == 1)
            rc = unit.initialize(1);
    }
    if (rc == 0 && revCheck_AccountManagement(unit.get(), false) == 0 && session != nullptr)
        rc = getOperationAuth(unit.get(), &auth, &closed);
    if (rc != 0)
        return rc;

    // The converter clears the record again (last_lu -1); its passes, pages
    // and sub-converters are freed whatever ends the call.
    std::unique_ptr<ArrayAllInformationConverter> conv(
        ArrayAllInformationConverter::create(unit.get(), all));
    conv->setOperationAuth(auth);
    if (unit->getQVType() == QV_TYPE_QV700 && mix != -1)
        conv->setMicroVerMix(mix);

    for (int ctl = 0; ctl < 2; ++ctl) {
        if (!unit->isValidController(ctl))
            all->ctrl_condition[ctl] = 1;
    }
    if (all->ctrl_condition[0] == 1 && all->ctrl_condition[1] == 1)
        return apiFail(259, "Controller IP is not registered");

    // Controller 1's revision as the unit knows it before the passes: the
    // check of controller 0's parts status sets every revision not yet fixed,
    // controller 1's too, and controller 1's pass (whose unit information is
    // the record's when controller 0 runs the later revision) must see its
    // own.
    char ctl1Micro[Unit::kMicroLen + 1] = {};
    std::strncpy(ctl1Micro, unit->getMicro(1), Unit::kMicroLen);

    conv->setSequenceMode(1);
    for (int ctl = 0; ctl < 2 && rc == 0; ++ctl) {
        if (ctl == 1 && unit->isValidController(0))
            conv->setSequenceMode(2);
        rc = getInformation(unit.get(), conv.get(), &all->ctrl_condition[ctl], ctl);
        if (rc == 0 && all->ctrl_condition[ctl] == 0 && unit->isValidController(ctl)) {
            rc = unit->checkMicroVersion(&all->unit_conditions[ctl], ctl);
            if (rc == 0)
                unit->enableMicroFlag(ctl);
            // Controller 0 is fixed now: this sets controller 1's alone.
            if (rc == 0 && ctl == 0 && ctl1Micro[0] != '\0')
                unit->setMicro(ctl1Micro);
        }
    }
    if (rc == 0 && all->ctrl_condition[0] == 1 && all->ctrl_condition[1] == 1)
        return apiFail(kConnectFailed, "Failed to connect with the subsystem");

    conv->setSequenceMode(3);
    for (int ctl = 0; ctl < 2 && rc == 0; ++ctl) {
        if (ctl == 1 && unit->isValidController(0))
            conv->setSequenceMode(4);
        rc = getInformation(unit.get(), conv.get(), &all->ctrl_condition[ctl], ctl);
    }
    if (rc == 0 && all->ctrl_condition[0] == 1 && all->ctrl_condition[1] == 1)
        return apiFail(kConnectFailed, "Failed to connect with the subsystem");
    conv.reset();
    if (rc != 0)
        return rc;

    if (unit->getQVType() == QV_TYPE_QV700) {
        rc = getInformationQV700(unit.get(), auth, all);
        if (rc == 0 && (auth & allinfo::kRight3) == 0)
            QVAccountOptionConverter::setAccountOption(&all->account_option, &closed);
    }
    return rc;
}

}  // namespace

int QV_GetAllInformation(const char *unit_name, QVSessionInfo *session,
                         ArrayAllInformation *all_info) {
    return apiCall(
        "QV_GetAllInformation", {apiWord(unit_name), apiWord(session), apiWord(all_info)},
        NoMemoryExit::kNone, [&] {
            if (all_info == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : all_info = NULL");
            return getAllInformation(unit_name, session, all_info);
        });
}
