/*
 * Moves LAN settings between the caller's records and mode pages, one converter class per model
 * and page layout. The RE500 converter works on page 3B through a single ModeParam. The QV600 and
 * QV700 converters take page 3B from a ParamPG array, and the QV700 converter for page 3E/6A
 * covers one or both controllers. The page-array reads zero the record before filling it; the
 * RE500 read does not. Writes call the page setters in a fixed order and stop at the first
 * failure, and revision gates on the unit decide which QV700 fields take part.
 */
#include "features/admin/LANInformationConverter.h"

#include <cstddef>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/admin/LanFieldText.h"
#include "features/admin/LanPageAccess.h"
#include "pages/ModeParam3B.h"
#include "pages/ModeParam3E6A.h"

// Callers of the API share these byte layouts, so any change of record size or field offset fails
// to compile here; for example, ip_address at 1, subnet at 17 and gateway at 33 leave each address
// field 16 bytes wide.
static_assert(sizeof(LANInformation) == 80, "LANInformation is 80 bytes");
static_assert(offsetof(LANInformation, ip_address) == 1, "ip_address offset");
static_assert(offsetof(LANInformation, subnet) == 17, "subnet offset");
static_assert(offsetof(LANInformation, gateway) == 33, "gateway offset");
static_assert(offsetof(LANInformation, ether) == 49, "ether offset");
static_assert(offsetof(LANInformation, lan_connect) == 67, "lan_connect offset");
static_assert(offsetof(LANInformation, mainte_ip_change_mode) == 68, "change mode offset");
static_assert(offsetof(LANInformation, mainte_ip_change_mode_new) == 72, "new mode offset");
static_assert(offsetof(LANInformation, negotiation) == 76, "negotiation offset");
static_assert(sizeof(LanDetail) == 72, "LanDetail is 72 bytes");
static_assert(offsetof(LanDetail, ip_address) == 4, "LanDetail ip_address offset");
static_assert(offsetof(LanDetail, subnet) == 20, "LanDetail subnet offset");
static_assert(offsetof(LanDetail, gateway) == 36, "LanDetail gateway offset");
static_assert(offsetof(LanDetail, ether) == 52, "LanDetail ether offset");
static_assert(offsetof(LanDetail, duplex_type) == 70, "duplex_type offset");
static_assert(offsetof(LanDetail, link_speed) == 71, "link_speed offset");
static_assert(sizeof(LANInformationEx) == 144, "LANInformationEx is 144 bytes");

namespace {

// The FD-backup bit the RE500 write passes to setFDBackup when the converter was built with a
// non-zero mode.
constexpr int kFDBackupFlag = 0x80;

// Page 3E/6A link speeds and the record's codes for them.
constexpr int kPageSpeedAuto = 0;
constexpr int kPageSpeed10 = 10;
constexpr int kPageSpeed100 = 100;
// The record's codes differ from the page's Mbit/s values: automatic is 0x80 in the record but 0
// on the page, so both QV700 switches translate in opposite directions.
constexpr int kLinkAuto = 0x80;
constexpr int kLink10 = 0;
constexpr int kLink100 = 1;

// The three address setters of page 3B in order; the first failure's code.
int setAddresses(ModeParam3B *page, const LANInformation &info) {
    // Each setter runs only if the one before returned 0, so after a refused IP address the subnet
    // and gateway are never sent; lanFieldText passes an empty text for a field with no NUL within
    // its width.
    int rc = page->setIPAddress(lanFieldText(info.ip_address));
    if (rc == 0) {
        rc = page->setSubNetmask(lanFieldText(info.subnet));
    }
    if (rc == 0) {
        rc = page->setDefaultGateway(lanFieldText(info.gateway));
    }
    return rc;
}

// The LAN texts every page-3B read fills.
void readAddresses(const ModeParam3B &page, LANInformation *info) {
    page.getIPAddress(info->ip_address);
    page.getSubNetmask(info->subnet);
    page.getDefaultGateway(info->gateway);
    page.getEthernetAddress(info->ether);
    info->dhcp = static_cast<char>(page.getDHCP());
}

// A revision gate returns 0 when the unit has the function, so any non-zero result skips the gated
// field.
bool passes(int gate) {
    return gate == 0;
}

}  // namespace

int lanModeFlag(int mode) {
    // Any non-zero mode gives 0x80: mode 3 gives 0x80, mode 0 gives 0.
    return mode != 0 ? kFDBackupFlag : 0;
}

// ---- RE500 ----

int LANInformationConverter::paramToStruct(ModeParam *p) {
    // dynamic_cast yields null for a page that is not a ModeParam3B; the record is checked first,
    // so a missing record reports invalid parameter even when the page is also wrong.
    ModeParam3B *page = dynamic_cast<ModeParam3B *>(p);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    readAddresses(*page, info);
    info->lan_connect = static_cast<char>(page->getLANConnect());
    return 0;
}

int LANInformationConverter::structToParam(ModeParam *p) {
    ModeParam3B *page = dynamic_cast<ModeParam3B *>(p);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Whatever code the page setter returned, this write reports invalid parameter and leaves
    // lan_connect, dhcp and the flag unwritten.
    if (setAddresses(page, *info) != 0) {
        return QV_ERR_INVALID_PARAMETER;
    }
    page->setLANConnect(info->lan_connect == 1 ? 1 : 0);  // a switch is on only when 1
    page->setDHCP(info->dhcp);
    page->setFDBackup(flag);
    return 0;
}

// ---- QV600 family and QV700 over page 3B ----

LANInformationConverterEx *LANInformationConverterEx::create(Unit *unit, LANInformation *info,
                                                             int mode) {
    LANInformationConverterEx *conv = nullptr;
    // A null unit gives model -1, which matches neither branch, so conv stays null just as it does
    // for any model other than QV600 and QV700.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    if (model == QV_TYPE_QV600) {
        conv = new (std::nothrow) LANInformationConverterQV600(info, mode);
    } else if (model == QV_TYPE_QV700) {
        conv = new (std::nothrow) LANInformationConverterQV700old(info, mode);
    }
    null_check(conv);
    return conv;
}

int LANInformationConverterEx::readCommon(ParamPG **pages) {
    ModeParam3B *page = pageAs<ModeParam3B>(pages, 0);
    // On success the record has been zeroed, so fields readAddresses does not fill, such as
    // lan_connect, come back 0.
    const int ready = lanReadReady(info, page);
    if (ready != 0) {
        return ready;
    }
    readAddresses(*page, info);
    return 0;
}

int LANInformationConverterQV600::paramToStruct(ParamPG **pages) {
    return readCommon(pages);
}

int LANInformationConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3B *page = pageAs<ModeParam3B>(pages, 0);
    const int ready = lanInputsReady(info, page);
    if (ready != 0) {
        return ready;
    }
    if (setAddresses(page, *info) != 0) {
        return QV_ERR_INVALID_PARAMETER;
    }
    return page->setDHCP(info->dhcp);
}

int LANInformationConverterQV700old::paramToStruct(ParamPG **pages) {
    const int rc = readCommon(pages);
    if (rc != 0) {
        return rc;
    }
    const ModeParam3B *page = pageAs<ModeParam3B>(pages, 0);
    // Each gated field keeps the 0 left by the clear when the unit lacks its function.
    if (passes(revCheck_MaintePortIPAutoChange_Mode(getUnit(), false))) {
        info->mainte_ip_change_mode_new = page->getMainteIPchangeMode();
    }
    if (passes(revCheck_OnlineIPChange_trans(getUnit(), false))) {
        info->negotiation = page->getNegotiation();
    }
    return 0;
}

int LANInformationConverterQV700old::structToParam(ParamPG **pages) {
    ModeParam3B *page = pageAs<ModeParam3B>(pages, 0);
    const int ready = lanInputsReady(info, page);
    if (ready != 0) {
        return ready;
    }
    // Unlike the QV600 write, a refused address returns the setter's own code, not invalid
    // parameter.
    int rc = setAddresses(page, *info);
    if (rc == 0) {
        rc = page->setDHCP(info->dhcp);
    }
    if (rc != 0) {
        return rc;
    }
    Unit *u = getUnit();
    // The newer gate wins: a unit with both functions writes only mainte_ip_change_mode_new; with
    // neither, no change mode is written and rc stays the 0 from dhcp.
    if (passes(revCheck_MaintePortIPAutoChange_Mode(u, false))) {
        rc = page->setMainteIPchangeMode(info->mainte_ip_change_mode_new);
    } else if (passes(revCheck_MaintePortIPAutoChange(u, false))) {
        rc = page->setMainteIPchangeMode(info->mainte_ip_change_mode);
    }
    if (rc == 0 && passes(revCheck_OnlineIPChange_trans(u, false))) {
        rc = page->setNegotiation(info->negotiation);
    }
    return rc;
}

// ---- QV700 over page 3E/6A ----

LANInformationConverterEx2 *LANInformationConverterEx2::create(Unit *, LANInformationEx *info) {
    LANInformationConverterEx2 *conv = new (std::nothrow) LANInformationConverterQV700(info);
    null_check(conv);
    return conv;
}

int LANInformationConverterQV700::controllers() const {
    const Unit *u = getUnit();
    // Any non-zero configuration means two controllers, so the loops touch ctl[0] and ctl[1]; a
    // null unit counts as one.
    return u != nullptr && u->getConfigure() != 0 ? 2 : 1;
}

int LANInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E6A *page = pageAs<ModeParam3E6A>(pages, 0);
    const int ready = lanReadReady(info, page);
    if (ready != 0) {
        return ready;
    }
    int rc = 0;
    for (int c = 0; c < controllers(); ++c) {
        LanDetail &d = info->ctl[c];
        page->getIPAddress(c, d.ip_address);
        page->getSubNetmask(c, d.subnet);
        page->getDefaultGateway(c, d.gateway);
        page->getEthernetAddress(c, d.ether);
        d.dhcp = page->getDHCP(c);
        d.duplex_type = static_cast<unsigned char>(page->getTransferWay(c));
        // A page speed other than 0, 10 or 100 is stored truncated to a byte (1000 becomes 232).
        // The read still fills the remaining controllers before returning QV_ERR_INTERNAL.
        const int speed = page->getTransferSpeed(c);
        switch (speed) {
            case kPageSpeedAuto:
                d.link_speed = kLinkAuto;
                break;
            case kPageSpeed10:
                d.link_speed = kLink10;
                break;
            case kPageSpeed100:
                d.link_speed = kLink100;
                break;
            default:
                d.link_speed = static_cast<unsigned char>(speed);
                apiErrorPut(QV_ERR_INTERNAL, "Invalid Parameter : link_speed is unknown");
                rc = QV_ERR_INTERNAL;
                break;
        }
    }
    return rc;
}

int LANInformationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E6A *page = pageAs<ModeParam3E6A>(pages, 0);
    const int ready = lanInputsReady(info, page);
    if (ready != 0) {
        return ready;
    }
    for (int c = 0; c < controllers(); ++c) {
        const LanDetail &d = info->ctl[c];
        int rc = page->setIPAddress(c, lanFieldText(d.ip_address));
        if (rc == 0) {
            rc = page->setSubNetmask(c, lanFieldText(d.subnet));
        }
        if (rc == 0) {
            rc = page->setDefaultGateway(c, lanFieldText(d.gateway));
        }
        if (rc == 0) {
            rc = page->setDHCP(c, d.dhcp);
        }
        if (rc == 0) {
            rc = page->setTransferWay(c, d.duplex_type);
        }
        // On an early return, the setters this controller already passed stay on the page, as do
        // all of controller 0's settings when controller 1 fails.
        if (rc != 0) {
            return rc;
        }
        int speed = 0;
        // The speed is translated only after the other setters ran, so an unknown link_speed such
        // as 2 is refused after this controller's addresses, dhcp and transfer way are already
        // set.
        switch (d.link_speed) {
            case kLink100:
                speed = kPageSpeed100;
                break;
            case kLink10:
                speed = kPageSpeed10;
                break;
            case kLinkAuto:
                speed = kPageSpeedAuto;
                break;
            default:
                apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter link_speed = %d",
                            d.link_speed);
                return QV_ERR_INVALID_PARAMETER;
        }
        rc = page->setTransferSpeed(c, speed);
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}
