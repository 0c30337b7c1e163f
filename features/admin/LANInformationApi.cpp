// QV_GetLANInformation and QV_SetLANInformation: one controller's LAN
// settings in page 3B (LANInformationConverter on RE500, the converters of
// LANInformationConverterEx::create on the QV600 family and QV700), the
// checks of a LAN write, and QV_GetLANInformationEx and
// QV_SetLANInformationEx, which no array offers.
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/IPv4Check.h"
#include "core/unit/RevisionGates.h"
#include "features/admin/LANInformationConverter.h"
#include "features/admin/LanFieldText.h"
#include "setup/ApiFrame.h"

namespace {

// Least microprogram revisions of the LAN read and write.
constexpr const char kReadRevision[] = "0401/A";
constexpr const char kWriteRevision[] = "0307/P";

// The size of one address array of LANInformation; all three address fields share it.
constexpr int kAddressField = sizeof(LANInformation::ip_address);

// One address field through its check; a field without a NUL within its 16
// bytes is refused with the check's code as text the check cannot read.
int checkAddressField(const char (&field)[kAddressField], int (*check)(const char *, bool),
                      int code, const char *label) {
    // A field with no NUL is refused before the check can read past it; the message prints it
    // bounded by %.* to the field size.
    if (!lanFieldEnds(field)) {
        return apiFail(code, "Invalid Parameter : %s(char) = %.*s", label, kAddressField, field);
    }
    return check(field, true);
}

bool isSwitch(int v) {
    return v == 0 || v == 1;
}

bool isLinkMode(int v) {
    return v == QV_LAN_LINK_AUTO || v == QV_LAN_LINK_100_FULL || v == QV_LAN_LINK_100_HALF ||
           v == QV_LAN_LINK_10_FULL || v == QV_LAN_LINK_10_HALF;
}

// The frame of both LAN functions: the unit, the controller check of ctl,
// the revision, the write's checks, the controller, then one page exchange
// on controller ctl.
int lanCall(bool set, const char *unitName, QVSessionInfo *session, int ctl, LANInformation *info,
            int mode) {
    // A null record returns QV_ERR_INVALID_PARAMETER without the apiFail message the other checks
    // give.
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    ApiUnit unit;
    int rc = unit.open(unitName, session);
    if (rc == 0) {
        rc = unit.initialize(ctl);
    }
    if (rc != 0) {
        return rc;
    }
    // Reads and writes have different least revisions; any version comparing below its revision is
    // refused.
    if (unit->versionCompare(set ? kWriteRevision : kReadRevision) < 0) {
        return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                       unit->getMicro(-1));
    }
    // The record checks run before the controller check, so a bad record is reported even for an
    // invalid ctl.
    if (set) {
        rc = checkLanInfoParam_old(info);
        if (rc == 0) {
            rc = checkLanInfoParam_functionrevision(unit.get(), info);
        }
        if (rc != 0) {
            return rc;
        }
    }
    if (!unit->isValidController(ctl)) {
        return apiFail(QV_ERR_CONTROLLER_INVALID, "Invalid Parameter : ctl = %d", ctl);
    }
    // RE500 and earlier types use a converter on the stack; mode reaches the converter only on a
    // write, a read passes 0.
    if (unit->getQVType() <= QV_TYPE_RE500) {
        LANInformationConverter conv(info, set ? mode : 0);
        return set ? unit->modeSelect(&conv, ctl) : unit->modeSense(&conv, ctl);
    }
    // Later types get their converter from the factory; unique_ptr deletes it after the exchange.
    std::unique_ptr<LANInformationConverterEx> conv(
        LANInformationConverterEx::create(unit.get(), info, set ? mode : 0));
    return set ? unit->modeSelect(conv.get(), ctl) : unit->modeSense(conv.get(), ctl);
}

// The Ex functions: the record is checked and the unit looked up, and every
// array is refused.
int lanExCall(const char *name, const char *unitName, LANInformationEx *info) {
    return apiCall(name, {apiWord(unitName), apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        ApiUnit unit;
        const int rc = unit.open(unitName, nullptr);
        if (rc != 0) {
            return rc;
        }
        // Every unit that opens is refused with its QV type; only a failure to open gives a
        // different code.
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                       unit->getQVType());
    });
}

}  // namespace

int checkLanInfoParam_old(const LANInformation *info) {
    if (info == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    }
    // Only 0 and 2 are accepted, e.g. dhcp 1 is refused.
    if (info->dhcp != 0 && info->dhcp != 2) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(dhcp = %d)", info->dhcp);
    }
    // The fields are checked in the order address, mask, gateway; the first failure is returned
    // and the rest are skipped.
    int rc = checkAddressField(info->ip_address, checkIPAddressFormat_3, QV_ERR_BAD_IP_ADDRESS,
                               "IPAddr");
    if (rc == 0) {
        rc = checkAddressField(info->subnet, checkSubnetMaskFormat, QV_ERR_BAD_SUBNET_MASK,
                               "Subnet");
    }
    if (rc == 0) {
        rc = checkAddressField(info->gateway, checkDefaultGatewayFormat, QV_ERR_BAD_GATEWAY,
                               "Gateway");
    }
    return rc;
}

int checkLanInfoParam_functionrevision(Unit *unit, const LANInformation *info) {
    if (info == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    }
    // A gate result of 0 means the revision supports the feature; the newer field is checked first
    // and, when its gate passes, the older field is not checked; when neither gate passes, neither
    // field is checked.
    if (revCheck_MaintePortIPAutoChange_Mode(unit, false) == 0) {
        if (!isSwitch(info->mainte_ip_change_mode_new)) {
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Invalid Parameter(mainte_ip_change_mode_new = %u)",
                           static_cast<unsigned int>(info->mainte_ip_change_mode_new));
        }
    } else if (revCheck_MaintePortIPAutoChange(unit, false) == 0) {
        if (!isSwitch(info->mainte_ip_change_mode)) {
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Invalid Parameter(mainte_ip_change_mode = %u)",
                           static_cast<unsigned int>(info->mainte_ip_change_mode));
        }
    }
    // The link mode is checked only on revisions supporting it and must be one of the five
    // QV_LAN_LINK values; a bad one is printed in hex.
    if (revCheck_OnlineIPChange_trans(unit, false) == 0 && !isLinkMode(info->negotiation)) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : negotiation = 0x%08X",
                       static_cast<unsigned int>(info->negotiation));
    }
    return 0;
}

int QV_GetLANInformation(const char *unit_name, QVSessionInfo *session, int ctl,
                         LANInformation *info) {
    return apiCall("QV_GetLANInformation",
                   {apiWord(unit_name), apiWord(session), apiWord(ctl), apiWord(info)},
                   [&] { return lanCall(false, unit_name, session, ctl, info, 0); });
}

int QV_SetLANInformation(const char *unit_name, QVSessionInfo *session, int ctl,
                         LANInformation *info, int mode) {
    return apiCall(
        "QV_SetLANInformation",
        {apiWord(unit_name), apiWord(session), apiWord(ctl), apiWord(info), apiWord(mode)},
        [&] { return lanCall(true, unit_name, session, ctl, info, mode); });
}

// Both Ex functions end in lanExCall and never exchange a page with the array.
int QV_GetLANInformationEx(const char *unit_name, LANInformationEx *info) {
    return lanExCall("QV_GetLANInformationEx", unit_name, info);
}

int QV_SetLANInformationEx(const char *unit_name, LANInformationEx *info) {
    return lanExCall("QV_SetLANInformationEx", unit_name, info);
}
