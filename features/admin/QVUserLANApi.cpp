// QV_GetQVUserLANInformation and QV_SetQVUserLANInformation: the user LAN of
// QV600 and QV700 arrays through QVUserLANInformationConverter, and the
// checks the write makes before anything is sent.
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/IPv4Check.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/UnitApi.h"
#include "core/unit/UnitChecks.h"
#include "features/admin/LanAddressField.h"
#include "features/admin/QVUserLANInformationConverter.h"
#include "setup/ApiFrame.h"

namespace {

// One address text of controller c: the check's code with the field named,
// also for a field without a NUL within its 16 bytes.
int checkField(const char *field, int c, const char *name, int code,
               int (*check)(const char *, bool)) {
    // lanAddressFits is checked first, so check only sees a field with a NUL, and a field without
    // one gets the given code. Either failure goes through apiFail with the field in its printable
    // form.
    const int rc = lanAddressFits(field) ? check(field, false) : code;
    if (rc != 0) {
        return apiFail(rc, "Invalid Parameter(info->ctl[%d].%s = %s)", c, name,
                       ShownAddress(field).text);
    }
    return 0;
}

bool isLinkMode(int v) {
    // The only accepted values of set_linkspeed_duplex: 0 and four nonzero codes.
    return v == 0 || v == 0x80 || v == 0xC0 || v == 0x90 || v == 0xD0;
}

}  // namespace

int checkQVUserLanInfoParam(Unit *unit, const QVUserLANInformation *info) {
    if (unit == nullptr || info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // A nonzero configure value makes it a dual unit, so controller 1 is checked too. The loop
    // stops at the first failure, so only one error is reported and later fields go unchecked.
    const int controllers = unit->getConfigure() != 0 ? 2 : 1;
    int rc = 0;
    for (int c = 0; c < controllers && rc == 0; ++c) {
        const QVUserLANDetail &d = info->ctl[c];
        // Order per controller: address, then mask, then gateway, each with its own error code.
        rc = checkField(d.set_ipaddress, c, "set_ipaddress", QV_ERR_BAD_IP_ADDRESS,
                        checkIPAddressFormat_3);
        if (rc == 0) {
            rc = checkField(d.set_subnet, c, "set_subnet", QV_ERR_BAD_SUBNET_MASK,
                            checkSubnetMaskFormat);
        }
        if (rc == 0) {
            rc = checkField(d.set_gateway, c, "set_gateway", QV_ERR_BAD_GATEWAY,
                            checkDefaultGatewayFormat);
        }
    }
    return rc;
}

int connectedPort_MaintePort(Unit *unit) {
    if (unit == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // Only LAN connections are checked; any other connection type returns 0.
    if (unit->getConnectType() != QV_CONNECT_LAN) {
        return 0;
    }
    CTLPortKind kind = {0, 0};
    const int rc = getCTLPortKind(unit, &kind);
    if (rc != 0) {
        return rc;
    }
    const int k0 = kind.portkind_ctl0;
    const int k1 = kind.portkind_ctl1;
    // Controller 1 also passes when it is absent (QV_PORTKIND_NO_CTL), but controller 0 does not.
    const bool ctl0 = k0 == QV_PORTKIND_OTHER || k0 == QV_PORTKIND_NO_HOST;
    const bool ctl1 =
        k1 == QV_PORTKIND_OTHER || k1 == QV_PORTKIND_NO_HOST || k1 == QV_PORTKIND_NO_CTL;
    // Both controllers must pass; otherwise both port kinds are reported in the error.
    if (ctl0 && ctl1) {
        return 0;
    }
    return apiFail(QV_ERR_CONNECTED_PORT, "Connected Port Error : CTL0=%d, CTL1=%d", k0, k1);
}

int check_QVUserLANTransMode(Unit *unit, const QVUserLANInformation *info) {
    if (unit == nullptr || info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // Capped at 2 because the record holds two controller entries; a unit whose getMaxCTL is 1
    // checks only controller 0.
    const int controllers = unit->getMaxCTL() > 2 ? 2 : unit->getMaxCTL();
    for (int c = 0; c < controllers; ++c) {
        const int v = info->ctl[c].set_linkspeed_duplex;
        if (!isLinkMode(v)) {
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Invalid Parameter : CTL%d-set_linkspeed_duplex = 0x%08X", c,
                           static_cast<unsigned int>(v));
        }
    }
    return 0;
}

int QV_GetQVUserLANInformation(const char *unit_name, QVSessionInfo *session,
                               QVUserLANInformation *info) {
    static const char kName[] = "QV_GetQVUserLANInformation";
    return apiCall(kName, {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Info = NULL");
        }
        ApiUnit unit;
        int rc = unit.start(unit_name, session, QV_TYPE_QV600, ApiUnit::ModelMessage::kDevice);
        if (rc == 0) {
            // The read also requires the user-LAN revision gate to pass before any page is read.
            rc = revCheck_QVUserLANChange(unit.get(), true);
        }
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<QVUserLANInformationConverter> conv(QVUserLANInformationConverter::create(
            unit.get(), info, QVUserLANInformationConverter::kModeRead));
        // modeSense fills info through the converter, and the unique_ptr deletes the converter
        // afterwards.
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_SetQVUserLANInformation(const char *unit_name, QVSessionInfo *session,
                               QVUserLANInformation *info) {
    static const char kName[] = "QV_SetQVUserLANInformation";
    return apiCall(kName, {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Info = NULL");
        }
        ApiUnit unit;
        int rc = unit.open(unit_name, session);
        if (rc == 0) {
            rc = unit.requireModel(QV_TYPE_QV600, ApiUnit::ModelMessage::kDevice);
        }
        if (rc == 0) {
            // The record is checked after the model check but before initialize, so bad address
            // texts are refused first.
            rc = checkQVUserLanInfoParam(unit.get(), info);
        }
        if (rc == 0) {
            rc = unit.initialize();
        }
        if (rc == 0) {
            rc = revCheck_QVUserLANChange(unit.get(), true);
        }
        // The maintenance-port connection check applies only to QV600.
        if (rc == 0 && unit->getQVType() == QV_TYPE_QV600) {
            rc = connectedPort_MaintePort(unit.get());
        }
        // When the online IP change gate fails, the link-mode check is skipped rather than
        // reported as an error.
        if (rc == 0 && revCheck_OnlineIPChange_trans(unit.get(), false) == 0) {
            rc = check_QVUserLANTransMode(unit.get(), info);
        }
        // mainte_ip_change_mode must be 0 or 1, and only when the array's gate passes. Example: 2
        // is refused.
        if (rc == 0 && revCheck_MaintePortIPAutoChange_Mode(unit.get(), false) == 0 &&
            info->mainte_ip_change_mode != 0 && info->mainte_ip_change_mode != 1) {
            rc = apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(mainte_ip_change_mode = %u)",
                         static_cast<unsigned int>(info->mainte_ip_change_mode));
        }
        // logout_instruction is validated only on QV700.
        if (rc == 0 && unit->getQVType() == QV_TYPE_QV700) {
            rc = checkLogoutInstruction(unit.get(),
                                        static_cast<unsigned int>(info->logout_instruction));
        }
        // Each step above runs only while rc is 0, so the first failure is returned and no
        // converter is built.
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<QVUserLANInformationConverter> conv(QVUserLANInformationConverter::create(
            unit.get(), info, QVUserLANInformationConverter::kModeWrite));
        return unit->modeSelect(conv.get(), -1);
    });
}
