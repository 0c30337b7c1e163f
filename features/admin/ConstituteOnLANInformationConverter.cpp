/*
 * Converts the LAN settings of a QV700 array between page 3E/76 (and page 3E/77 for the TCP
 * variant) and a caller-owned ConstituteOnLANInformation record. create chooses between the two
 * QV700 converter classes from the write flag and gives the converter the unit. Reading fills each
 * controller's DHCP mode, addresses and, behind a revision gate, the transfer mode, followed by
 * the maintenance address. writeQV700 is the write path both classes share. The TCP class first
 * validates the planned port settings against page 3E/77 through checkLanPorts and then calls it.
 */
#include "features/admin/ConstituteOnLANInformationConverter.h"

#include <cstddef>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/admin/LanPageAccess.h"
#include "features/admin/QVUserLANPortParser.h"
#include "pages/ModeParam3E76.h"
#include "pages/ModeParam3E77.h"

// These asserts fix the record layout, so a changed layout fails the build.
static_assert(sizeof(ConstituteOnLANInformationCtl) == 56, "one controller is 56 bytes");
static_assert(offsetof(ConstituteOnLANInformationCtl, trans_mode) == 52, "trans_mode offset");
static_assert(sizeof(ConstituteOnLANInformation) == 132, "the record is 132 bytes");
static_assert(offsetof(ConstituteOnLANInformation, current_mainte_ip) == 112,
              "current_mainte_ip offset");
static_assert(offsetof(ConstituteOnLANInformation, auto_change_mode) == 128,
              "auto_change_mode offset");

namespace {

// Page index 0 maps to 3E/76 and index 1 to 3E/77, the same order structToParam reads them in.
constexpr int kSubpages[] = {0x76, 0x77};
constexpr int kByteMax = 255;

}  // namespace

ConstituteOnLANInformationConverter *ConstituteOnLANInformationConverter::create(
    Unit *unit, ConstituteOnLANInformation *info, int mode) {
    ConstituteOnLANInformationConverter *conv = nullptr;
    // Only a unit whose type equals QV700 gets a converter. A null unit or any other type leaves
    // conv null for null_check.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = newQV700LanConverter<ConstituteOnLANInformationConverter,
                                    ConstituteOnLANInformationConverterQV700_tcp,
                                    ConstituteOnLANInformationConverterQV700>(
            unit, mode == kModeWrite, info);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

int ConstituteOnLANInformationConverter::getProper_6(int, unsigned int m) {
    // This is 1 only for kProperSelect when logout is 1, and 0 for every other case.
    return m == kProperSelect && logout == 1 ? 1 : 0;
}

// ---- QV700 ----

int ConstituteOnLANInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E76 *page = pageAs<ModeParam3E76>(pages, 0);
    const int ready = lanReadReady(info, page);
    if (ready != 0) {
        return ready;
    }
    // When the gate fails, trans_mode is neither read nor written, and the record keeps the
    // caller's value.
    const bool linkModes = revCheck_OnlineIPChange_trans(unit, false) == 0;
    for (int c = 0; c < lanControllerCount(unit); ++c) {
        ConstituteOnLANInformationCtl &e = info->ctl_lan[c];
        e.dhcp_mode = page->getDHCPMode(c);
        lanAddressText(page->getCurrentIPAaddress(c), e.current_ip);
        lanAddressText(page->getCurrentSubnet(c), e.current_subnet);
        lanAddressText(page->getCurrentGateway(c), e.current_gateway);
        if (linkModes) {
            e.trans_mode = page->getSetTransMode(c);
        }
    }
    // The maintenance address is taken from controller 0 only.
    lanAddressText(page->getCurrentMainteIPAaddress(0), info->current_mainte_ip);
    return 0;
}

int ConstituteOnLANInformationConverterQV700::writeQV700(ModeParam3E76 *page) {
    const bool linkModes = revCheck_OnlineIPChange_trans(unit, false) == 0;
    int rc = 0;
    // The loop ends at the first failure, so later controllers are left unwritten.
    for (int c = 0; c < lanControllerCount(unit) && rc == 0; ++c) {
        const ConstituteOnLANInformationCtl &e = info->ctl_lan[c];
        // A controller in DHCP mode keeps the addresses the array holds.
        if (page->getDHCPMode(c) == 0) {
            rc = writeLanAddresses(page, c, e.current_ip, e.current_subnet, e.current_gateway);
        }
        if (rc == 0 && linkModes) {
            // A value the page byte cannot hold is refused, not cut.
            if (e.trans_mode < 0 || e.trans_mode > kByteMax) {
                apiErrorPut(QV_ERR_INVALID_PARAMETER,
                            "Invalid Parameter : CTL%d-trans_mode = 0x%08X", c,
                            static_cast<unsigned int>(e.trans_mode));
                rc = QV_ERR_INVALID_PARAMETER;
            } else {
                rc = setterResult(page->setSetTransMode(c, e.trans_mode));
            }
        }
    }
    if (rc == 0) {
        // The range check runs before the mode is written, whatever address follows.
        if (info->auto_change_mode < 0 || info->auto_change_mode > kByteMax) {
            apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(auto_change_mode = %d)",
                        info->auto_change_mode);
            rc = QV_ERR_INVALID_PARAMETER;
        } else {
            rc = setterResult(page->setMainteIPchangeMode(info->auto_change_mode));
        }
    }
    // With change mode 1 the array chooses the maintenance address itself.
    if (rc == 0 && info->auto_change_mode == 0) {
        unsigned long address = 0;
        // An address text that lanAddressOf cannot convert is refused before the page is touched.
        if (lanAddressOf(info->current_mainte_ip, &address) != 0) {
            apiErrorPut(QV_ERR_BAD_IP_ADDRESS, "Maintenance IP Address is incorrect: %s",
                        ShownAddress(info->current_mainte_ip).text);
            rc = QV_ERR_BAD_IP_ADDRESS;
        }
        if (rc == 0) {
            rc = setterResult(page->setSetMainteIPAaddress(address));
        }
    }
    return rc;
}

int ConstituteOnLANInformationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E76 *page = pageAs<ModeParam3E76>(pages, 0);
    const int ready = lanInputsReady(info, page);
    return ready != 0 ? ready : writeQV700(page);
}

// ---- QV700 with TCP connection information ----

int ConstituteOnLANInformationConverterQV700_tcp::getExtCode(int i) {
    // Index 0 gives 0x76, index 1 gives 0x77, and an index outside 0 to getPGCount()-1 gives -1.
    return i >= 0 && i < getPGCount() ? kSubpages[i] : -1;
}

int ConstituteOnLANInformationConverterQV700_tcp::paramToStruct(ParamPG **) {
    // The TCP variant is write-only, and a read always fails with the internal error.
    return QV_ERR_INTERNAL;
}

int ConstituteOnLANInformationConverterQV700_tcp::structToParam(ParamPG **pages) {
    ModeParam3E76 *lan = pageAs<ModeParam3E76>(pages, 0);
    ModeParam3E77 *ports = pageAs<ModeParam3E77>(pages, 1);
    const int ready = lanInputsReady(info, lan, ports);
    if (ready != 0) {
        return ready;
    }
    // The port check combines the record's new values with the page's current ones and runs before
    // anything is written. Only when it passes does writeQV700 fill the LAN page.
    const int rc =
        checkLanPorts(unit, ports, info->auto_change_mode, [&](int c, QVUserLANPortParserCtl *e) {
            const ConstituteOnLANInformationCtl &d = info->ctl_lan[c];
            fillLanPortCheck(*lan, c, d.current_ip, d.current_subnet, d.current_gateway, e);
            e->current_linkspeed_duplex = lan->getCurrentTransMode(c);
            e->set_linkspeed_duplex = d.trans_mode;
            // Unlike the read path, which uses controller 0, this takes each controller's own
            // maintenance address from the page.
            e->mainte_ipaddress = static_cast<unsigned int>(lan->getCurrentMainteIPAaddress(c));
        });
    return rc != 0 ? rc : writeQV700(lan);
}
