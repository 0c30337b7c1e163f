// QV_GetNASManageLANInfo, QV_GetNNCLANInformation and
// QV_SetNNCLANInformation: the LAN of the NAS nodes.
#include <cstring>
#include <memory>

#include "brelmox/nas.h"
#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/IPv4Check.h"
#include "core/unit/RevisionGates.h"
#include "features/nas/NASFrame.h"
#include "features/nas/NASLanConverters.h"
#include "features/nas/NASSystemRoles.h"

using nasapi::NasModel;

namespace {

constexpr const char kNoNNC[] = "NNC is not connected";
// The MTU range is inclusive: 1500 and 16110 pass, while 1499 and 16111 fail.
constexpr unsigned int kMinMTU = 1500;
constexpr unsigned int kMaxMTU = 16110;
constexpr int kMaxNegotiation = 255;
// Address texts hold at most 15 characters and their NUL in 16 bytes.
constexpr size_t kAddressMax = sizeof(NNCLANInformationDetail::ip_address) - 1;
using ShownAddress = ShownText<sizeof(NNCLANInformationDetail::ip_address)>;

int lanGates(Unit *unit) {
    // The revision gate runs first. The NAS-port test runs only when it passes, so a unit failing
    // both reports only the revision failure.
    int rc = revCheck_NNCManageLAN(unit, true);
    return rc != 0 ? rc : nasapi::requireNASPort(unit, kNoNNC);
}

bool selected(const NNCLANInformation *info, int n) {
    // Bit n of set_valid selects NNC n. For example, a set_valid of 0x5 selects NNCs 0 and 2.
    return (info->set_valid & (1 << n)) != 0;
}

// The checks of NNC n's setting entry, in order.
int checkSetting(Unit *unit, const NNCLANInformation *info, int n) {
    // The value logged is only NNC n's bit of set_valid, shown in hexadecimal. For example, it is
    // 4 for NNC 2.
    int rc = nasapi::requireNNCPort(unit, n, "set_valid",
                                    static_cast<unsigned int>(info->set_valid) & (1u << n), true);
    if (rc != 0) {
        return rc;
    }
    const NNCLANInformationDetail &set = info->set_info[n];
    // A text that fills its field without a NUL is refused as malformed.
    rc = callerTextFits(set.ip_address, kAddressMax) ? checkIPAddressFormat_3(set.ip_address, false)
                                                     : QV_ERR_BAD_IP_ADDRESS;
    if (rc != 0) {
        // The code is the format checker's own, or QV_ERR_BAD_IP_ADDRESS for an unterminated
        // field. ShownAddress, sized to the field, supplies the text logged.
        return apiFail(rc, "Parameter Error : NNC %d IPAddress = %s", n,
                       ShownAddress(set.ip_address).text);
    }
    rc = callerTextFits(set.subnet, kAddressMax) ? checkSubnetMaskFormat(set.subnet, false)
                                                 : QV_ERR_BAD_SUBNET_MASK;
    if (rc != 0) {
        return apiFail(rc, "Parameter Error : NNC %d SubnetMask = %s", n,
                       ShownAddress(set.subnet).text);
    }
    // The cast makes a negative MTU a huge unsigned value that fails the upper bound. For example,
    // -1 becomes 4294967295.
    const unsigned int mtu = static_cast<unsigned int>(set.mtu);
    if (mtu < kMinMTU || mtu > kMaxMTU) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : NNC %d MTU = %d", n, set.mtu);
    }
    // The negotiation code travels in one byte: a value it cannot hold is refused.
    if (set.negotiation < 0 || set.negotiation > kMaxNegotiation) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : NNC %d Negotiation = %d", n,
                       set.negotiation);
    }
    return 0;
}

// Partners (n, n + 2) both selected with the same address text: 258.
int checkPartnerAddresses(const NNCLANInformation *info, int n) {
    // NNCs n and n + 2 are partners. Addresses are compared only when both are selected, so an
    // unselected partner's leftover text never causes a refusal.
    const int m = n + 2;
    if (!selected(info, n) || !selected(info, m) ||
        std::strcmp(info->set_info[n].ip_address, info->set_info[m].ip_address) != 0) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER,
                   "Parameter Error : NNC%d IPAddress = %s, NNC%d IPAddress = %s", n,
                   info->set_info[n].ip_address, m, info->set_info[m].ip_address);
}

}  // namespace

int QV_GetNASManageLANInfo(const char *unit_name, QVSessionInfo *session, NASManageLANInfo *info) {
    return apiCall(
        "QV_GetNASManageLANInfo", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Info = NULL");
            }
            // The management-LAN read has no gates of its own. Step 3 refuses a model other than
            // QV700 with the device form of the message.
            return nasapi::runNasSteps(
                {unit_name, session, -1}, StatusTransfer::kRead, NasModel::kDevice,
                [](Unit *) { return 0; },
                [&](Unit *u) {
                    return std::unique_ptr<NASManageLANInfoConverter>(
                        NASManageLANInfoConverter::create(u, info));
                });
        });
}

int QV_GetNNCLANInformation(const char *unit_name, QVSessionInfo *session,
                            NNCLANInformation *info) {
    return apiCall(
        "QV_GetNNCLANInformation", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            }
            // The read passes the model check with the QV-type message and then lanGates, before
            // the converter is built.
            return nasapi::runNasSteps({unit_name, session, -1}, StatusTransfer::kRead,
                                       NasModel::kQVType, lanGates, [&](Unit *u) {
                                           return std::unique_ptr<NNCLANInformationConverter>(
                                               NNCLANInformationConverter::create(u, info));
                                       });
        });
}

int QV_SetNNCLANInformation(const char *unit_name, QVSessionInfo *session,
                            const NNCLANInformation *info) {
    return apiCall(
        "QV_SetNNCLANInformation", {apiWord(unit_name), apiWord(session), apiWord(info)}, [&] {
            if (info == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
            }
            return nasapi::runNasSteps(
                {unit_name, session, -1}, StatusTransfer::kWrite, NasModel::kQVType,
                [&](Unit *u) {
                    int rc = 0;
                    // Only NNCs selected in set_valid are checked, so an unselected set_info entry
                    // may hold anything. The loop stops at the first failure.
                    for (int n = 0; n < nasroles::kNNCs && rc == 0; ++n) {
                        if (selected(info, n)) {
                            rc = checkSetting(u, info, n);
                        }
                    }
                    // n = 0 and 1 cover the pairs (0, 2) and (1, 3). This runs only after every
                    // selected entry passed its own checks.
                    for (int n = 0; n < 2 && rc == 0; ++n) {
                        rc = checkPartnerAddresses(info, n);
                    }
                    // Argument errors are reported before the revision and NAS-port gates.
                    return rc != 0 ? rc : lanGates(u);
                },
                [&](Unit *u) {
                    return std::unique_ptr<NNCLANInformationConverter>(
                        NNCLANInformationConverter::create(u, info));
                });
        });
}
