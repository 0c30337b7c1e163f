#include "features/admin/ConstituteOnLANInformationConverter.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/admin/QVUserLANPortParser.h"
#include "pages/ModeParam3E76.h"
#include "pages/ModeParam3E77.h"

static_assert(sizeof(ConstituteOnLANInformationCtl) == 56, "one controller is 56 bytes");
static_assert(offsetof(ConstituteOnLANInformationCtl, trans_mode) == 52, "trans_mode offset");
static_assert(sizeof(ConstituteOnLANInformation) == 132, "the record is 132 bytes");
static_assert(offsetof(ConstituteOnLANInformation, current_mainte_ip) == 112,
              "current_mainte_ip offset");
static_assert(offsetof(ConstituteOnLANInformation, auto_change_mode) == 128,
              "auto_change_mode offset");

namespace {

constexpr int kSubpages[] = {0x76, 0x77};
constexpr int kByteMax = 255;

template <class Page>
Page *pageAt(ParamPG **pages, int i) {
    return pages == nullptr ? nullptr : dynamic_cast<Page *>(pages[i]);
}

int controllerCount(Unit *unit) {
    const int n = unit != nullptr ? unit->getMaxCTL() : 0;
    return n > 2 ? 2 : n;
}

// A setter's refusal: the page received is too short for the field.
int setterResult(int rc) {
    return rc == 0 ? 0 : QV_ERR_INTERFACE;
}

// The address of controller c's text, or code with "<what> is incorrect".
int addressOf(const char *field, int code, const char *what, int c, unsigned long *address) {
    if (lanAddressOf(field, address) == 0) {
        return 0;
    }
    apiErrorPut(code, "%s is incorrect(ctl%d): %s", what, c, ShownAddress(field).text);
    return code;
}

}  // namespace

ConstituteOnLANInformationConverter *ConstituteOnLANInformationConverter::create(
    Unit *unit, ConstituteOnLANInformation *info, int mode) {
    ConstituteOnLANInformationConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        if (mode == kModeWrite && revCheck_TCPPortInfo(unit, false) == 0) {
            conv = new (std::nothrow) ConstituteOnLANInformationConverterQV700_tcp(info);
        } else {
            conv = new (std::nothrow) ConstituteOnLANInformationConverterQV700(info);
        }
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

int ConstituteOnLANInformationConverter::getProper_6(int, unsigned int m) {
    return m == kProperSelect && logout == 1 ? 1 : 0;
}

// ---- QV700 ----

int ConstituteOnLANInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E76 *page = pageAt<ModeParam3E76>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    const bool linkModes = revCheck_OnlineIPChange_trans(unit, false) == 0;
    for (int c = 0; c < controllerCount(unit); ++c) {
        ConstituteOnLANInformationCtl &e = info->ctl_lan[c];
        e.dhcp_mode = page->getDHCPMode(c);
        lanAddressText(page->getCurrentIPAaddress(c), e.current_ip);
        lanAddressText(page->getCurrentSubnet(c), e.current_subnet);
        lanAddressText(page->getCurrentGateway(c), e.current_gateway);
        if (linkModes) {
            e.trans_mode = page->getSetTransMode(c);
        }
    }
    lanAddressText(page->getCurrentMainteIPAaddress(0), info->current_mainte_ip);
    return 0;
}

int ConstituteOnLANInformationConverterQV700::writeQV700(ModeParam3E76 *page) {
    const bool linkModes = revCheck_OnlineIPChange_trans(unit, false) == 0;
    int rc = 0;
    for (int c = 0; c < controllerCount(unit) && rc == 0; ++c) {
        const ConstituteOnLANInformationCtl &e = info->ctl_lan[c];
        unsigned long address = 0;
        // A controller in DHCP mode keeps the addresses the array holds.
        if (page->getDHCPMode(c) == 0) {
            rc = addressOf(e.current_ip, QV_ERR_BAD_IP_ADDRESS, "IP Address", c, &address);
            if (rc == 0) {
                rc = setterResult(page->setSetIPAaddress(c, address));
            }
            if (rc == 0) {
                rc =
                    addressOf(e.current_subnet, QV_ERR_BAD_SUBNET_MASK, "Subnet Mask", c, &address);
            }
            if (rc == 0) {
                rc = setterResult(page->setSetSubnet(c, address));
            }
            if (rc == 0) {
                rc = addressOf(e.current_gateway, QV_ERR_BAD_GATEWAY, "Default GateWay", c,
                               &address);
            }
            if (rc == 0) {
                rc = setterResult(page->setSetGateway(c, address));
            }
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
    ModeParam3E76 *page = pageAt<ModeParam3E76>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    return writeQV700(page);
}

// ---- QV700 with TCP connection information ----

int ConstituteOnLANInformationConverterQV700_tcp::getExtCode(int i) {
    return i >= 0 && i < getPGCount() ? kSubpages[i] : -1;
}

int ConstituteOnLANInformationConverterQV700_tcp::paramToStruct(ParamPG **) {
    return QV_ERR_INTERNAL;
}

int ConstituteOnLANInformationConverterQV700_tcp::structToParam(ParamPG **pages) {
    ModeParam3E76 *lan = pageAt<ModeParam3E76>(pages, 0);
    ModeParam3E77 *ports = pageAt<ModeParam3E77>(pages, 1);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (lan == nullptr || ports == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Without the link-mode gate the write leaves the link mode alone, so
    // the check sees it unchanged.
    const bool linkModes = revCheck_OnlineIPChange_trans(unit, false) == 0;
    QVUserLANPortParserInfo check;
    std::memset(&check, 0, sizeof check);
    check.port_page = ports;
    check.mainte_ip_change_mode = info->auto_change_mode;
    for (int c = 0; c < controllerCount(unit); ++c) {
        const ConstituteOnLANInformationCtl &d = info->ctl_lan[c];
        QVUserLANPortParserCtl &e = check.ctl[c];
        std::memcpy(e.set_ipaddress, d.current_ip, sizeof e.set_ipaddress);
        std::memcpy(e.set_subnet, d.current_subnet, sizeof e.set_subnet);
        std::memcpy(e.set_gateway, d.current_gateway, sizeof e.set_gateway);
        e.dhcp_mode = lan->getDHCPMode(c);
        e.current_ipaddress = static_cast<unsigned int>(lan->getCurrentIPAaddress(c));
        e.current_subnet = static_cast<unsigned int>(lan->getCurrentSubnet(c));
        e.current_gateway = static_cast<unsigned int>(lan->getCurrentGateway(c));
        e.current_linkspeed_duplex = lan->getCurrentTransMode(c);
        e.set_linkspeed_duplex = linkModes ? d.trans_mode : e.current_linkspeed_duplex;
        e.mainte_ipaddress = static_cast<unsigned int>(lan->getCurrentMainteIPAaddress(c));
    }
    std::unique_ptr<QVUserLANPortParser> parser(QVUserLANPortParser::create(unit, &check));
    const int rc = parser->checkTCPPortInfo();
    if (rc != 0) {
        return rc;
    }
    return writeQV700(lan);
}
