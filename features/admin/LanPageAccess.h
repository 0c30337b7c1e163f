// What the LAN address converters share: the pages they are handed and the
// checks on them, the controllers they cover, writing a controller's three
// set addresses to a LAN page and the TCP port check filled from one.
#ifndef BRELMOX_FEATURES_ADMIN_LANPAGEACCESS_H
#define BRELMOX_FEATURES_ADMIN_LANPAGEACCESS_H

#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/admin/LanAddressField.h"
#include "features/admin/QVUserLANPortParser.h"

class ParamPG;

// Whether a converter can run: QV_ERR_INVALID_PARAMETER without its record,
// QV_ERR_INTERNAL when a page it needs is missing, 0 when all are there.
template <class... Pages>
int lanInputsReady(const void *record, const Pages *...pages) {
    if (record == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    return ((pages != nullptr) && ...) ? 0 : QV_ERR_INTERNAL;
}

// lanInputsReady for a read, which starts from a cleared record.
template <class Record, class... Pages>
int lanReadReady(Record *record, const Pages *...pages) {
    const int ready = lanInputsReady(record, pages...);
    if (ready == 0) {
        std::memset(record, 0, sizeof *record);
    }
    return ready;
}

// A QV700 converter: the one that checks the TCP ports first for a write to
// an array that reports its TCP connections, else the plain one.
template <class Base, class Tcp, class Plain, class... Args>
Base *newQV700LanConverter(Unit *unit, bool write, Args... args) {
    if (write && revCheck_TCPPortInfo(unit, false) == 0) {
        return new (std::nothrow) Tcp(args...);
    }
    return new (std::nothrow) Plain(args...);
}

// The controllers the records hold: at most two.
inline int lanControllerCount(Unit *unit) {
    const int n = unit != nullptr ? unit->getMaxCTL() : 0;
    return n > 2 ? 2 : n;
}

// Parses one set text of controller c and hands its value to set, or
// returns code with "<what> is incorrect".
template <class Set>
int writeLanAddress(const char *field, const char *what, int code, int c, Set set) {
    unsigned long address = 0;
    if (lanAddressOf(field, &address) != 0) {
        apiErrorPut(code, "%s is incorrect(ctl%d): %s", what, c, ShownAddress(field).text);
        return code;
    }
    return setterResult(set(address));
}

// Writes controller c's IP address, subnet mask and gateway, in that order,
// stopping at the first refusal.
template <class Page>
int writeLanAddresses(Page *page, int c, const char *ip, const char *subnet, const char *gateway) {
    int rc = writeLanAddress(ip, "IP Address", QV_ERR_BAD_IP_ADDRESS, c,
                             [&](unsigned long a) { return page->setSetIPAaddress(c, a); });
    if (rc == 0) {
        rc = writeLanAddress(subnet, "Subnet Mask", QV_ERR_BAD_SUBNET_MASK, c,
                             [&](unsigned long a) { return page->setSetSubnet(c, a); });
    }
    if (rc == 0) {
        rc = writeLanAddress(gateway, "Default GateWay", QV_ERR_BAD_GATEWAY, c,
                             [&](unsigned long a) { return page->setSetGateway(c, a); });
    }
    return rc;
}

// The part of controller c's port check that the set texts and the LAN
// page give; the link modes and the maintenance address are the caller's.
template <class Page>
void fillLanPortCheck(const Page &lan, int c, const char *ip, const char *subnet,
                      const char *gateway, QVUserLANPortParserCtl *e) {
    std::memcpy(e->set_ipaddress, ip, sizeof e->set_ipaddress);
    std::memcpy(e->set_subnet, subnet, sizeof e->set_subnet);
    std::memcpy(e->set_gateway, gateway, sizeof e->set_gateway);
    e->dhcp_mode = lan.getDHCPMode(c);
    e->current_ipaddress = static_cast<unsigned int>(lan.getCurrentIPAaddress(c));
    e->current_subnet = static_cast<unsigned int>(lan.getCurrentSubnet(c));
    e->current_gateway = static_cast<unsigned int>(lan.getCurrentGateway(c));
}

// Runs the TCP port check on the set addresses: fill(c, &entry) fills each
// controller's entry, the maintenance address change mode comes from the
// record. 0 lets the write go ahead.
template <class Fill>
int checkLanPorts(Unit *unit, ModeParam3E77 *ports, int mainteIpChangeMode, Fill fill) {
    // Without the link-mode gate the write leaves the link mode alone, so
    // the check sees it unchanged.
    const bool linkModes = revCheck_OnlineIPChange_trans(unit, false) == 0;
    QVUserLANPortParserInfo check;
    std::memset(&check, 0, sizeof check);
    check.port_page = ports;
    check.mainte_ip_change_mode = mainteIpChangeMode;
    for (int c = 0; c < lanControllerCount(unit); ++c) {
        QVUserLANPortParserCtl &e = check.ctl[c];
        fill(c, &e);
        if (!linkModes) {
            e.set_linkspeed_duplex = e.current_linkspeed_duplex;
        }
    }
    std::unique_ptr<QVUserLANPortParser> parser(QVUserLANPortParser::create(unit, &check));
    return parser->checkTCPPortInfo();
}

#endif
