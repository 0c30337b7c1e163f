// QV_GetHGOption, QV_SetHGOption, QV_GetHGOptionAll and QV_SetHGOptionAll:
// the options of one host group, or of all of them, through the converters of
// HGOptionConverter.h and HostGroupOptionConverter.h.
#include <cstddef>
#include <memory>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/ApiFrame.h"
#include "features/host/HGOptionConverter.h"
#include "features/host/HostGroupOptionConverter.h"
#include "features/host/HostOptionChecks.h"

static_assert(sizeof(HGOptionInfo) == 32, "HGOptionInfo is 32 bytes");
static_assert(offsetof(HGOptionInfo, option2) == 4, "option2 offset");
static_assert(offsetof(HGOptionInfo, option3) == 12, "option3 offset");
static_assert(offsetof(HGOptionInfo, platform_id) == 16, "platform_id offset");
static_assert(offsetof(HGOptionInfo, special_mode_id) == 28, "special_mode_id offset");
static_assert(sizeof(HGOptionValidIndex) == 16, "HGOptionValidIndex is 16 bytes");
static_assert(sizeof(HGOptionPortInfo) == 8168, "HGOptionPortInfo is 8,168 bytes");
static_assert(offsetof(HGOptionPortInfo, hg_tg_max_count) == 4, "hg_tg_max_count offset");
static_assert(offsetof(HGOptionPortInfo, hg) == 8, "hg offset");
static_assert(sizeof(HGOptionCtlInfo) == 32672, "HGOptionCtlInfo is 32,672 bytes");
static_assert(sizeof(HGOption) == 65376, "HGOption is 65,376 bytes");
static_assert(offsetof(HGOption, valid_index) == 16, "valid_index offset");
static_assert(offsetof(HGOption, ctl) == 32, "ctl offset");

using namespace hostoption;

namespace {

bool isQV700(const ApiUnit &unit) {
    return unit->getQVType() == QV_TYPE_QV700;
}

// Frame steps 2 and 3 of every function here: the unit, refused before QV600,
// and the controller check.
int openUnit(ApiUnit &unit, const char *name, QVSessionInfo *session) {
    int rc = unit.open(name, session);
    if (rc != 0) {
        return rc;
    }
    if (unit->getQVType() <= QV_TYPE_RE500) {
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                       unit->getQVType());
    }
    return unit.initialize();
}

// 4210 unless the unit has a fibre-channel or an iSCSI port.
int checkAnyPort(Unit *unit) {
    if (unit->getFibreConnect() || unit->getiSCSIConnect()) {
        return 0;
    }
    return apiFail(QV_ERR_NO_FC_ISCSI_PORT, "The fibre channel port or iSCSI port is not mounted.");
}

// Steps 4 to 7 of the one-group functions, on an initialised unit.
int checkGroup(ApiUnit &unit, bool set, int ctl, int port, int hg) {
    int rc = isQV700(unit) ? checkGroupQV700(unit.get(), ctl, port, hg)
                           : checkGroupQV600(unit.get(), port, hg);
    if (rc == 0) {
        rc = checkGroupOnPage(unit.get(), port, hg);
    }
    if (rc != 0) {
        return rc;
    }
    if (hg > 0 && unit->versionCompare("0652") < 0) {
        return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s, hgno = %d",
                       unit->getMicro(-1), hg);
    }
    if (isQV700(unit) || unit->isQV600H()) {
        UnitCondition condition;
        rc = readPortTable(unit.get(), &condition);
        if (rc != 0) {
            return rc;
        }
        if (portAvailable(ctl, port, unit.get(), &condition) != 1) {
            return apiFail(QV_ERR_PORT_NOT_AVAILABLE,
                           "Invalid Parameter : The specified port is not available because it is "
                           "physically unequipped, ctl = %d, port = %d",
                           ctl, port);
        }
    }
    if (set && isQV700(unit) && unit->getFibrePortKind(ctl, port) != 1 &&
        unit->getiSCSIPortKind(ctl, port) != 1) {
        unit->outputPortKind();
        apiErrorPut(QV_ERR_NO_FC_ISCSI_PORT,
                    "The fibre channel port or iSCSI port is not mounted.");
        apiTraceOut("Specified CTL = %d, Port = %d", ctl, port);
        return QV_ERR_NO_FC_ISCSI_PORT;
    }
    return 0;
}

int oneGroup(const char *fn, bool set, const char *name, QVSessionInfo *session, int ctl, int port,
             int hg, HGOptionInfo *info) {
    return apiCall(
        fn,
        {apiWord(name), apiWord(session), apiWord(ctl), apiWord(port), apiWord(hg), apiWord(info)},
        [&] {
            int rc = checkAddress(ctl, port, hg, info);
            if (rc != 0) {
                return rc;
            }
            ApiUnit unit;
            rc = openUnit(unit, name, session);
            if (rc == 0) {
                rc = checkGroup(unit, set, ctl, port, hg);
            }
            if (rc != 0) {
                return rc;
            }
            std::unique_ptr<HGOptionConverter> conv(
                HGOptionConverter::create(unit.get(), ctl, port, hg, info));
            return set ? unit->modeSelect(conv.get(), -1) : unit->modeSense(conv.get(), -1);
        });
}

int allGroups(const char *fn, bool set, const char *name, QVSessionInfo *session, HGOption *info) {
    return apiCall(fn, {apiWord(name), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        ApiUnit unit;
        int rc = openUnit(unit, name, session);
        if (rc != 0) {
            return rc;
        }
        if (!set) {
            std::unique_ptr<HostGroupOptionConverter> conv(HostGroupOptionConverter::create(
                unit.get(), info, HostGroupOptionConverter::kModeRead, nullptr));
            return unit->modeSense(conv.get(), -1);
        }
        UnitCondition condition = {};
        if (isQV700(unit) || unit->isQV600H()) {
            rc = readPortTable(unit.get(), &condition);
            if (rc != 0) {
                return rc;
            }
        }
        if (isQV700(unit) && (rc = checkAnyPort(unit.get())) != 0) {
            return rc;
        }
        std::unique_ptr<HostGroupOptionConverter> conv(HostGroupOptionConverter::create(
            unit.get(), info, HostGroupOptionConverter::kModeWrite, &condition));
        return unit->modeSelect(conv.get(), -1);
    });
}

}  // namespace

int QV_GetHGOption(const char *name, QVSessionInfo *session, int ctl, int port, int hg,
                   HGOptionInfo *info) {
    return oneGroup("QV_GetHGOption", false, name, session, ctl, port, hg, info);
}

int QV_SetHGOption(const char *name, QVSessionInfo *session, int ctl, int port, int hg,
                   HGOptionInfo *info) {
    return oneGroup("QV_SetHGOption", true, name, session, ctl, port, hg, info);
}

int QV_GetHGOptionAll(const char *name, QVSessionInfo *session, HGOption *info) {
    return allGroups("QV_GetHGOptionAll", false, name, session, info);
}

int QV_SetHGOptionAll(const char *name, QVSessionInfo *session, HGOption *info) {
    return allGroups("QV_SetHGOptionAll", true, name, session, info);
}
