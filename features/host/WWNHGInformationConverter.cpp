/*
 * Converts between the WWNHGInformation host-group record and one mode page 3E, extension 81 or
 * 83, and checks write requests. create picks a subclass by model. The shared paramToStruct and
 * structToParam walk controllers 0 and 1 and the ports portsOf allows. The subclasses supply the
 * page-specific steps: pagePorts, readPort, writeSwitchAndCount and writeEntry. Reads clear the
 * record and fill every entry slot of each port; writes skip ports that writes() refuses, reject
 * an out-of-range wwn_count and pad slots past the count with a blank entry. checkWWNHGInfoParam
 * is the separate check that the set call runs on each counted entry before the converter exists.
 */
#include "features/host/WWNHGInformationConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/ValueUtil.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/HostGroupChecks.h"
#include "pages/ModeParam3E81.h"
#include "pages/ModeParam3E83.h"

// These static_asserts pin the record layout. 7688 bytes for WWNHGPortInfo leaves 7680 after the
// wwn offset of 8, which is 128 entries of 60 bytes. 30752 bytes is four port records and 61504
// bytes is two controller records.
static_assert(sizeof(WWNHostInfo) == 60, "WWNHostInfo size");
static_assert(offsetof(WWNHostInfo, port_name) == 17, "port_name offset");
static_assert(offsetof(WWNHostInfo, hostflag) == 34, "hostflag offset");
static_assert(offsetof(WWNHostInfo, hg_number) == 36, "hg_number offset");
static_assert(offsetof(WWNHostInfo, wname) == 40, "wname offset");
static_assert(sizeof(WWNHGPortInfo) == 7688, "WWNHGPortInfo size");
static_assert(offsetof(WWNHGPortInfo, wwn_count) == 4, "wwn_count offset");
static_assert(offsetof(WWNHGPortInfo, wwn) == 8, "wwn offset");
static_assert(sizeof(WWNHGCtlInfo) == 30752, "WWNHGCtlInfo size");
static_assert(sizeof(WWNHGInformation) == 61504, "WWNHGInformation size");

namespace {

// Every read and every write touches all kEntries slots of a port, whatever wwn_count says.
constexpr int kEntries = QV_FIBRE_PERMISSIONS;
constexpr int kNameDigits = 16;
// NodePortCheck refuses this all-zero name, and structToParam fills the names of blank padding
// entries with it.
constexpr char kZeroName[] = "0000000000000000";
// checkChar gets the forbidden characters and the inclusive code range 32..126, so a control
// character or a non-ASCII byte fails the nickname.
constexpr char kForbidden[] = "\\/:,;*?\"<>|`";
constexpr int kLowestCode = 32;
constexpr int kHighestCode = 126;

// dynamic_cast gives null for a page of the other type, and pagePorts turns that null into -1.
ModeParam3E81 *page81(ParamPG *page) {
    return dynamic_cast<ModeParam3E81 *>(page);
}
ModeParam3E83 *page83(ParamPG *page) {
    return dynamic_cast<ModeParam3E83 *>(page);
}

// The ports of the unit within the page's and the record's.
int unitPorts(int portCount, int pagePorts) {
    return boundedCount(portCount, boundedCount(pagePorts, QV_FIBRE_PORTS));
}

}  // namespace

// ---- Checks ----

int checkWWNNameLen(Unit *unit, int *length) {
    // WWN nicknames share the host-group name limit by delegating to checkHGNameLen.
    return checkHGNameLen(unit, length);
}

int WWNHGInformationConverter::NodePortCheck(const char *name) {
    // With a limit of 17, strnlen separates exactly 16 characters from longer text without reading
    // past byte 17. A 16-digit name passes this test; a 17-byte field with no NUL gives 17 and
    // fails.
    if (name == nullptr || strnlen(name, kNameDigits + 1) != kNameDigits) {
        return -1;
    }
    return std::strncmp(name, kZeroName, kNameDigits) == 0 ? -1 : 0;
}

int WWNHGInformationConverter::WWNNameCheck(const char *name, Unit *unit) {
    if (name == nullptr) {
        return QV_ERR_HG_NAME;
    }
    // The name as far as its record field reaches: a field without a NUL
    // keeps all 17 characters and fails the length check.
    char text[QV_WWN_SIZE + 1] = {};
    // The zero-initialised buffer keeps the copy NUL-terminated even when the copy takes the whole
    // field.
    std::memcpy(text, name, strnlen(name, QV_WWN_SIZE));
    int max = 0;
    checkWWNNameLen(unit, &max);
    // A minimum length of 0 lets an empty nickname pass. Any nonzero result from checkChar becomes
    // QV_ERR_HG_NAME.
    if (checkChar(text, 0, max, kForbidden, kLowestCode, kHighestCode) != 0) {
        return QV_ERR_HG_NAME;
    }
    return 0;
}

int checkWWNHGInfoParam(WWNHGInformation *info, Unit *unit) {
    if (info == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    }
    // A null unit returns the bare code without an apiFail message.
    if (unit == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    const bool qv600s = unit->getQVType() == QV_TYPE_QV600 && unit->getDeviceType() == QV_DEVICE_S;
    // A QV600 S is held to two ports; every other unit uses its getMaxPort, bounded by the
    // record's port slots.
    const int ports = qv600s ? 2 : boundedCount(unit->getMaxPort(), QV_FIBRE_PORTS);
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < ports; ++p) {
            const WWNHGPortInfo &port = info->ctl[c].port[p];
            // Only the counted entries are checked, so the padding entries that structToParam
            // writes blank are never tested. Bounding the count keeps a wild wwn_count from
            // running past the array; structToParam refuses such a count later.
            const int count = boundedCount(port.wwn_count, kEntries);
            for (int k = 0; k < count; ++k) {
                const WWNHostInfo &e = port.wwn[k];
                if (WWNHGInformationConverter::NodePortCheck(e.port_name) != 0) {
                    return apiFail(QV_ERR_WWN_PORT_NAME,
                                   "The specified port name is invalid, CTL = %d, port = %d, "
                                   "hostinfo->port_name = %s",
                                   c, p, ShownText<QV_WWN_SIZE>(e.port_name).text);
                }
                // A host flag of 0 is refused. The port-name test comes first, so an entry with
                // both faults reports the port name.
                if (e.hostflag == 0) {
                    return apiFail(QV_ERR_INVALID_PARAMETER,
                                   "Invalid Parameter : CTL = %d, port = %d, "
                                   "hostinfo->hostflag = %d",
                                   c, p, e.hostflag);
                }
                if (WWNHGInformationConverter::WWNNameCheck(e.wname, unit) != 0) {
                    return apiFail(QV_ERR_HG_NAME,
                                   "The specified WWN name is invalid, CTL = %d, port = %d, "
                                   "hostinfo->wname = %s",
                                   c, p, ShownText<QV_WWN_SIZE>(e.wname).text);
                }
            }
        }
    }
    return 0;
}

// ---- Factory and the walks ----

WWNHGInformationConverter *WWNHGInformationConverter::create(Unit *unit, WWNHGInformation *info,
                                                             int mode, UnitCondition *cond) {
    // A unit of model type QV700 gets a QV700H or QV700 class. Any other unit, including a null
    // one, gets QV600H or QV600. Only the QV600H and QV700 classes, and QV700H through
    // inheritance, store the condition; the QV600 class keeps nullptr.
    WWNHGInformationConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        if (unit->isQV700H()) {
            conv = new (std::nothrow) WWNHGInformationConverterQV700H(info, mode);
        } else {
            conv = new (std::nothrow) WWNHGInformationConverterQV700(info, mode);
        }
    } else if (unit != nullptr && unit->isQV600H()) {
        conv = new (std::nothrow) WWNHGInformationConverterQV600H(info, mode);
    } else {
        conv = new (std::nothrow) WWNHGInformationConverterQV600(info, mode);
    }
    null_check(conv);
    conv->setUnit(unit);
    conv->setUnitCondition(cond);
    return conv;
}

void WWNHGInformationConverter::setUnitCondition(UnitCondition *) {}

int WWNHGInformationConverter::portsOf(int pagePorts) const {
    return unitPorts(portCount, pagePorts);
}

bool WWNHGInformationConverter::writes(int c, int p) const {
    return isAvailablePort(c, p, unit, condition) == 1;
}

// The record is cleared before the page type is checked, so a QV_ERR_INTERNAL return still leaves
// a zeroed record. Ports past portsOf and the group numbers of entries without flag bit 0 stay
// zero.
int WWNHGInformationConverter::paramToStruct(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    std::memset(info, 0, sizeof *info);
    ParamPG *page = pageAs<ParamPG>(pages, 0);
    const int perController = pagePorts(page);
    if (perController < 0) {
        return QV_ERR_INTERNAL;
    }
    const int ports = portsOf(perController);
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < ports; ++p) {
            readPort(page, c, p, info->ctl[c].port[p]);
        }
    }
    return 0;
}

int WWNHGInformationConverter::structToParam(ParamPG **pages) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    ParamPG *page = pageAs<ParamPG>(pages, 0);
    const int perController = pagePorts(page);
    if (perController < 0) {
        return QV_ERR_INTERNAL;
    }
    // The blank entry is zeroed first, then both names get kZeroName. sizeof kZeroName also copies
    // the terminating NUL.
    WWNHostInfo blank;
    std::memset(&blank, 0, sizeof blank);
    std::memcpy(blank.node_name, kZeroName, sizeof kZeroName);
    std::memcpy(blank.port_name, kZeroName, sizeof kZeroName);

    const int ports = portsOf(perController);
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < ports; ++p) {
            // A refused port keeps the values the page already held.
            if (!writes(c, p)) {
                continue;
            }
            const WWNHGPortInfo &port = info->ctl[c].port[p];
            // The count must lie in 0..kEntries; for example 129 or -1 fails with a message naming
            // the controller and port.
            if (port.wwn_count < 0 || port.wwn_count > kEntries) {
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Invalid Parameter : CTL = %d, port = %d, wwn_count = %d", c, p,
                               port.wwn_count);
            }
            // With wwn_count 3, entries 0-2 come from the record and every later slot gets the
            // blank entry, which clears stale hosts from the page. Ports already processed keep
            // their new page values when a later port fails.
            int rc = writeSwitchAndCount(page, c, p, port.security, port.wwn_count);
            for (int k = 0; k < kEntries && rc == 0; ++k) {
                rc = writeEntry(page, c, p, k, k < port.wwn_count ? port.wwn[k] : blank);
            }
            if (rc != 0) {
                return rc;
            }
        }
    }
    return 0;
}

// ---- QV600 family: page 3E/81 ----

int WWNHGInformationConverterQV600::pagePorts(ParamPG *page) const {
    ModeParam3E81 *p = page81(page);
    return p != nullptr ? p->getPortsPerController() : -1;
}

// The QV600 class ignores the unit's port count and stays within 2 and the page's ports.
int WWNHGInformationConverterQV600::portsOf(int pagePorts) const {
    return boundedCount(2, pagePorts);
}

void WWNHGInformationConverterQV600::readPort(ParamPG *pg, int c, int p,
                                              WWNHGPortInfo &port) const {
    ModeParam3E81 *page = page81(pg);
    port.security = static_cast<char>(page->getHGSecurity(c, p));
    port.wwn_count = page->getPermissionCount(c, p);
    for (int k = 0; k < kEntries; ++k) {
        WWNHostInfo &e = port.wwn[k];
        page->getNodeName(c, p, k, e.node_name);
        page->getPortName(c, p, k, e.port_name);
        e.hostflag = static_cast<char>(page->getHostFlag(c, p, k));
        // The group number is read only when flag bit 0 is set; otherwise it keeps the zero from
        // paramToStruct's memset.
        if ((e.hostflag & 1) != 0) {
            e.hg_number = page->getHGNumber(c, p, k);
        }
        page->getWWName(c, p, k, e.wname);
    }
}

int WWNHGInformationConverterQV600::writeSwitchAndCount(ParamPG *pg, int c, int p, int security,
                                                        int count) {
    ModeParam3E81 *page = page81(pg);
    // The count is not written when the security switch setter fails.
    const int rc = page->setHGSecurity(c, p, security);
    return rc != 0 ? rc : page->setPermissionCount(c, p, count);
}

int WWNHGInformationConverterQV600::writeEntry(ParamPG *pg, int c, int p, int k,
                                               const WWNHostInfo &e) {
    ModeParam3E81 *page = page81(pg);
    int rc;
    // hg_number is written whatever the host flag says. The nickname goes last, and only after
    // every earlier setter returned 0.
    if ((rc = page->setNodeName(c, p, k, e.node_name)) != 0 ||
        (rc = page->setPortName(c, p, k, e.port_name)) != 0 ||
        (rc = page->setHostFlag(c, p, k, e.hostflag)) != 0 ||
        (rc = page->setHGNumber(c, p, k, e.hg_number)) != 0) {
        return rc;
    }
    return page->setWWName(c, p, k, e.wname);
}

int WWNHGInformationConverterQV600H::portsOf(int pagePorts) const {
    return unitPorts(portCount, pagePorts);
}

// Only ports for which isAvailablePort returns 1 under the stored condition are written.
bool WWNHGInformationConverterQV600H::writes(int c, int p) const {
    return isAvailablePort(c, p, unit, condition) == 1;
}

// ---- QV700 family: page 3E/83 ----

int WWNHGInformationConverterQV700::pagePorts(ParamPG *page) const {
    ModeParam3E83 *p = page83(page);
    return p != nullptr ? p->getPortsPerController() : -1;
}

int WWNHGInformationConverterQV700::portsOf(int pagePorts) const {
    return unitPorts(portCount, pagePorts);
}

bool WWNHGInformationConverterQV700::writes(int c, int p) const {
    return isAvailablePort(c, p, unit, condition) == 1;
}

// Page 3E/83 has no node name, so node_name keeps the zeros from paramToStruct's memset.
void WWNHGInformationConverterQV700::readPort(ParamPG *pg, int c, int p,
                                              WWNHGPortInfo &port) const {
    ModeParam3E83 *page = page83(pg);
    port.security = static_cast<char>(page->getSecurityAccessGuard(c, p));
    port.wwn_count = page->getSecurityRegistedHostCount(c, p);
    for (int k = 0; k < kEntries; ++k) {
        WWNHostInfo &e = port.wwn[k];
        page->getSecurityPort(c, p, k, e.port_name);
        e.hostflag = static_cast<char>(page->getSecurityHgValid(c, p, k));
        if ((e.hostflag & 1) != 0) {
            e.hg_number = page->getSecurityHgNo(c, p, k);
        }
        page->getSecurityNick(c, p, k, e.wname);
    }
}

int WWNHGInformationConverterQV700::writeSwitchAndCount(ParamPG *pg, int c, int p, int security,
                                                        int count) {
    ModeParam3E83 *page = page83(pg);
    const int rc = page->setSecurityAccessGuard(c, p, security);
    return rc != 0 ? rc : page->setSecurityRegistedHostCount(c, p, count);
}

int WWNHGInformationConverterQV700::writeEntry(ParamPG *pg, int c, int p, int k,
                                               const WWNHostInfo &e) {
    ModeParam3E83 *page = page83(pg);
    int rc;
    // No node name is written here, so a node_name in the record has no effect on this page.
    if ((rc = page->setSecurityPort(c, p, k, e.port_name)) != 0 ||
        (rc = page->setSecurityHgValid(c, p, k, e.hostflag)) != 0 ||
        (rc = page->setSecurityHgNo(c, p, k, e.hg_number)) != 0) {
        return rc;
    }
    // The nickname field takes 16 characters; a record field without a NUL
    // is cut there.
    char nick[QV_WWN_SIZE] = {};
    // The zero-filled buffer keeps the nickname NUL-terminated.
    std::memcpy(nick, e.wname, strnlen(e.wname, QV_WWN_SIZE - 1));
    return page->setSecurityNick(c, p, k, nick);
}
