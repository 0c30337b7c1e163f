/*
 * Reads and writes the user LAN settings of page 3E/75 through one converter per model, picked by
 * create from the unit's QV type. The QV600 converter moves, per controller, the setting result
 * and the current and set addresses. The QV700 converter adds the DHCP mode, link modes,
 * maintenance change mode and last set mode, each behind a revision gate. The TCP variant takes
 * pages 3E/75, 3E/71 and 3E/77, checks the new addresses against the array's connections, and only
 * then runs the shared QV700 write on 3E/75.
 */
#include "features/admin/QVUserLANInformationConverter.h"

#include <cstddef>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/admin/LanAddressField.h"
#include "features/admin/LanPageAccess.h"
#include "features/admin/QVUserLANPortParser.h"
#include "pages/ModeParam3E71.h"
#include "pages/ModeParam3E75.h"
#include "pages/ModeParam3E77.h"

// These sizes and offsets pin the record layout exchanged with callers; a header change that moves
// any of these fields fails the build.
static_assert(sizeof(QVUserLANDetail) == 120, "QVUserLANDetail is 120 bytes");
static_assert(offsetof(QVUserLANDetail, setting_result) == 8, "setting_result offset");
static_assert(offsetof(QVUserLANDetail, current_ipaddress) == 16, "current_ipaddress offset");
static_assert(offsetof(QVUserLANDetail, current_linkspeed_duplex) == 64,
              "current_linkspeed_duplex offset");
static_assert(offsetof(QVUserLANDetail, set_ipaddress) == 68, "set_ipaddress offset");
static_assert(offsetof(QVUserLANDetail, set_gateway) == 100, "set_gateway offset");
static_assert(offsetof(QVUserLANDetail, set_linkspeed_duplex) == 116,
              "set_linkspeed_duplex offset");
static_assert(sizeof(QVUserLANInformation) == 252, "QVUserLANInformation is 252 bytes");
static_assert(offsetof(QVUserLANInformation, mainte_ip_change_mode) == 240,
              "mainte_ip_change_mode offset");
static_assert(offsetof(QVUserLANInformation, logout_instruction) == 248,
              "logout_instruction offset");
// The parser's address field has the same size as the record's set address field, so one set text
// fits the other.
static_assert(sizeof(QVUserLANPortParserCtl::set_ipaddress) ==
                  sizeof(QVUserLANDetail::set_ipaddress),
              "the parser holds the record's address fields");

namespace {

// Index words: every field but the DHCP mode and the link modes on QV600;
// on QV700 the DHCP mode too, and the link modes with their gate.
constexpr int kIndexQV600 = QV_USERLAN_SETTING_RESULT | QV_USERLAN_CURRENT_IPADDRESS |
                            QV_USERLAN_CURRENT_SUBNET | QV_USERLAN_CURRENT_GATEWAY |
                            QV_USERLAN_SET_IPADDRESS | QV_USERLAN_SET_SUBNET |
                            QV_USERLAN_SET_GATEWAY;                                       // 0x1DD
// QV700 adds the DHCP bit: 0x1DD with QV_USERLAN_DHCP gives 0x1DF.
constexpr int kIndexQV700 = kIndexQV600 | QV_USERLAN_DHCP;                                // 0x1DF
// On QV700 these bits are always reported as supported, but are marked valid only when their gate
// passes.
constexpr int kIndexLinkModes = QV_USERLAN_CURRENT_LINKSPEED | QV_USERLAN_SET_LINKSPEED;  // 0x220

// Page order of the TCP converter: index 0 is 3E/75, 1 is 3E/71 and 2 is 3E/77; the pageAs indexes
// in its structToParam rely on this order.
constexpr int kSubpages[] = {0x75, 0x71, 0x77};

}  // namespace

QVUserLANInformationConverter *QVUserLANInformationConverter::create(Unit *unit,
                                                                     QVUserLANInformation *info,
                                                                     int mode) {
    QVUserLANInformationConverter *conv = nullptr;
    // No unit gives type -1, which matches neither model, so conv stays null.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    if (type == QV_TYPE_QV600) {
        conv = new (std::nothrow) QVUserLANInformationConverterQV600(info, mode);
    } else if (type == QV_TYPE_QV700) {
        // Gets whether this is a write, which decides between the TCP and plain QV700 classes.
        conv = newQV700LanConverter<QVUserLANInformationConverter,
                                    QVUserLANInformationConverterQV700_tcp,
                                    QVUserLANInformationConverterQV700>(unit, mode == kModeWrite,
                                                                        info, mode);
    }
    // An unknown model and a failed allocation both leave conv null here.
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

// ---- QV600 ----

void QVUserLANInformationConverterQV600::readAddresses(const ModeParam3E75 &page, int c,
                                                       QVUserLANDetail *d) {
    // The addresses are stored in the record as dotted text.
    d->setting_result = page.getSettingResult(c);
    lanAddressText(page.getCurrentIPAaddress(c), d->current_ipaddress);
    lanAddressText(page.getCurrentSubnet(c), d->current_subnet);
    lanAddressText(page.getCurrentGateway(c), d->current_gateway);
    lanAddressText(page.getSetIPAaddress(c), d->set_ipaddress);
    lanAddressText(page.getSetSubnet(c), d->set_subnet);
    lanAddressText(page.getSetGateway(c), d->set_gateway);
}

int QVUserLANInformationConverterQV600::writeAddresses(ModeParam3E75 *page, int c) {
    const QVUserLANDetail &d = info->ctl[c];
    // Only the set values are written; the current values are only read.
    return writeLanAddresses(page, c, d.set_ipaddress, d.set_subnet, d.set_gateway);
}

int QVUserLANInformationConverterQV600::paramToStruct(ParamPG **pages) {
    ModeParam3E75 *page = pageAs<ModeParam3E75>(pages, 0);
    // A nonzero code from lanReadReady is returned before any record field is written.
    const int ready = lanReadReady(info, page);
    if (ready != 0) {
        return ready;
    }
    // lanControllerCount decides whether controller 1 is filled.
    for (int c = 0; c < lanControllerCount(unit); ++c) {
        QVUserLANDetail *d = &info->ctl[c];
        // On QV600 every supported field is also valid, so both words are equal.
        d->support_index = kIndexQV600;
        d->valid_index = kIndexQV600;
        readAddresses(*page, c, d);
    }
    return 0;
}

int QVUserLANInformationConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E75 *page = pageAs<ModeParam3E75>(pages, 0);
    const int ready = lanInputsReady(info, page);
    if (ready != 0) {
        return ready;
    }
    int rc = 0;
    // Writing stops at the first failure; when controller 1 fails, controller 0's values are
    // already set on the page.
    for (int c = 0; c < lanControllerCount(unit) && rc == 0; ++c) {
        rc = writeAddresses(page, c);
    }
    return rc;
}

// ---- QV700 ----

int QVUserLANInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E75 *page = pageAs<ModeParam3E75>(pages, 0);
    const int ready = lanReadReady(info, page);
    if (ready != 0) {
        return ready;
    }
    // The gate is checked once, for all controllers.
    const bool linkModes = revCheck_OnlineIPChange_trans(unit, false) == 0;
    for (int c = 0; c < lanControllerCount(unit); ++c) {
        QVUserLANDetail *d = &info->ctl[c];
        // Link-mode bits are always supported but are added to valid_index only below, when the
        // gate passes.
        d->support_index = kIndexQV700 | kIndexLinkModes;
        d->valid_index = kIndexQV700;
        // Read before the addresses, for every controller.
        d->dhcp = page->getDHCPMode(c);
        readAddresses(*page, c, d);
        if (linkModes) {
            d->valid_index |= kIndexLinkModes;
            d->current_linkspeed_duplex = page->getTransMode(c);
            d->set_linkspeed_duplex = page->getSetTransMode(c);
        }
    }
    // The change mode and the last set mode are unit-wide, read once after the loop, each behind
    // its own gate.
    if (revCheck_MaintePortIPAutoChange_Mode(unit, false) == 0) {
        info->mainte_ip_change_mode = page->getMainteIPchangeMode();
    }
    if (revCheck_LastLANSetMode(unit, false) == 0) {
        info->last_set_mode = page->getLastSetMode();
    }
    return 0;
}

int QVUserLANInformationConverterQV700::writeQV700(ModeParam3E75 *page) {
    const bool linkModes = revCheck_OnlineIPChange_trans(unit, false) == 0;
    int rc = 0;
    for (int c = 0; c < lanControllerCount(unit) && rc == 0; ++c) {
        // A controller in DHCP mode keeps the addresses the array holds.
        if (page->getDHCPMode(c) == 0) {
            rc = writeAddresses(page, c);
        }
        if (rc == 0 && linkModes) {
            // setterResult maps the page setter's result to the converter's code; with the gate
            // off, the record's link mode is ignored.
            rc = setterResult(page->setSetTransMode(c, info->ctl[c].set_linkspeed_duplex));
        }
    }
    if (rc == 0 && revCheck_MaintePortIPAutoChange_Mode(unit, false) == 0) {
        // Written once for the unit, after every controller succeeded.
        rc = setterResult(page->setMainteIPchangeMode(info->mainte_ip_change_mode));
    }
    return rc;
}

int QVUserLANInformationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E75 *page = pageAs<ModeParam3E75>(pages, 0);
    const int ready = lanInputsReady(info, page);
    return ready != 0 ? ready : writeQV700(page);
}

// ---- QV700 with TCP connection information ----

int QVUserLANInformationConverterQV700_tcp::getExtCode(int i) {
    // Maps page index to subpage. Example: i 1 gives 0x71, and an index outside 0 to 2 gives -1.
    return i >= 0 && i < getPGCount() ? kSubpages[i] : -1;
}

int QVUserLANInformationConverterQV700_tcp::getProper_6(int, unsigned int m) {
    // Affects only MODE SELECT: 1 when logout_instruction is 1, and 0 otherwise, also with no
    // record.
    return m == kProperSelect && info != nullptr && info->logout_instruction == 1 ? 1 : 0;
}

int QVUserLANInformationConverterQV700_tcp::paramToStruct(ParamPG **) {
    return QV_ERR_INTERNAL;
}

int QVUserLANInformationConverterQV700_tcp::structToParam(ParamPG **pages) {
    ModeParam3E75 *lan = pageAs<ModeParam3E75>(pages, 0);
    ModeParam3E71 *mainte = pageAs<ModeParam3E71>(pages, 1);
    ModeParam3E77 *ports = pageAs<ModeParam3E77>(pages, 2);
    // All three pages must be ready before the port check reads any of them.
    const int ready = lanInputsReady(info, lan, mainte, ports);
    if (ready != 0) {
        return ready;
    }
    // checkLanPorts calls the lambda once per controller to build a parser entry from the set
    // values, the current link mode from 3E/75 and the maintenance address from 3E/71.
    const int rc = checkLanPorts(
        unit, ports, info->mainte_ip_change_mode, [&](int c, QVUserLANPortParserCtl *e) {
            const QVUserLANDetail &d = info->ctl[c];
            fillLanPortCheck(*lan, c, d.set_ipaddress, d.set_subnet, d.set_gateway, e);
            e->current_linkspeed_duplex = lan->getTransMode(c);
            e->set_linkspeed_duplex = d.set_linkspeed_duplex;
            e->mainte_ipaddress = static_cast<unsigned int>(mainte->getCTLIPAddress(c));
        });
    // The QV700 write runs on 3E/75 only when the port check returns 0.
    return rc != 0 ? rc : writeQV700(lan);
}
