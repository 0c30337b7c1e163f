/*
 * Reads the network settings of every iSCSI port from page 3E/8D into a QViSCSIPortInformation and
 * writes back the ports a caller marks. paramToStruct clears the record, then fills each port that
 * iscsi::forEachReadPort visits. structToParam visits the ports from forEachWritePort and, for
 * each port with set_valid 1, writes its address, subnet, gateway, port number and keep-alive
 * time, gathering the ports into a mask. The change-port byte is set from that mask only when
 * every port succeeds. CheckArgument runs separately over every record port, and
 * getQViSCSIPortInformation runs a mode sense through a converter it owns.
 */
#include "features/host/QViSCSIPortInformationConverter.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/IPv4Check.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/host/iSCSIRequest.h"
#include "pages/ModeParam3E8D.h"

static_assert(sizeof(QViSCSIPortPortInfo) == 92, "QViSCSIPortPortInfo is 92 bytes");
static_assert(offsetof(QViSCSIPortPortInfo, ip_address) == 8, "ip_address offset");
static_assert(offsetof(QViSCSIPortPortInfo, port_num) == 56, "port_num offset");
static_assert(offsetof(QViSCSIPortPortInfo, ether) == 60, "ether offset");
static_assert(offsetof(QViSCSIPortPortInfo, keep_alive_timer) == 80, "keep_alive_timer offset");
static_assert(offsetof(QViSCSIPortPortInfo, set_status) == 88, "set_status offset");
static_assert(sizeof(QViSCSIPortCTLInfo) == 368, "QViSCSIPortCTLInfo is 368 bytes");
static_assert(sizeof(QViSCSIPortInformation) == 736, "QViSCSIPortInformation is 736 bytes");

namespace {

// Keep-alive bounds in the record's units, both inclusive: 30 and 64800 pass, 29 and 64801 are
// refused.
constexpr unsigned int kKeepAliveLeast = 30;
constexpr unsigned int kKeepAliveMost = 64800;

// The checks of one port marked for writing.
int checkPort(Unit *unit, int ctl, int port, const QViSCSIPortPortInfo &e) {
    // The address is checked only once the port itself passes. Either helper's nonzero code is
    // returned unchanged, and the subnet, gateway and later checks are skipped.
    int rc = iscsi::requireEntryPort(unit, ctl, port);
    if (rc == 0) {
        rc = iscsi::checkEntryAddress(e.ip_address, ctl, port);
    }
    if (rc != 0) {
        return rc;
    }
    const iscsi::FieldText<16> subnet(e.subnet);
    const iscsi::FieldText<16> gateway(e.gateway);
    if ((rc = checkSubnetMaskFormat(subnet.text, false)) != 0) {
        return apiFail(rc, "Parameter Error : CTL = %d, Port = %d, subnet = %s", ctl, port,
                       subnet.text);
    }
    if ((rc = checkDefaultGatewayFormat(gateway.text, false)) != 0) {
        return apiFail(rc, "Parameter Error : CTL = %d, Port = %d, gateway = %s", ctl, port,
                       gateway.text);
    }
    if ((rc = iscsi::checkPortNumber(e.port_num, ctl, port)) != 0) {
        return rc;
    }
    // The cast makes a negative timer fail the upper bound. For example, -1 becomes 4294967295,
    // which is above 64800 and is reported with %u as that value.
    const unsigned int keepAlive = static_cast<unsigned int>(e.keep_alive_timer);
    if (keepAlive < kKeepAliveLeast || keepAlive > kKeepAliveMost) {
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Parameter Error : CTL = %d, Port = %d, KeepAliveTimer = %u", ctl, port,
                       keepAlive);
    }
    return 0;
}

}  // namespace

QViSCSIPortInformationConverter *QViSCSIPortInformationConverter::create(
    Unit *unit, QViSCSIPortInformation *info) {
    return iscsi::createOnQV700<QViSCSIPortInformationConverterQV700>(unit, info);
}

int QViSCSIPortInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E8D *page = pageAs<ModeParam3E8D>(pages, 0);
    if (info == nullptr || page == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Ports the walk never visits keep port_valid 0 and empty address texts rather than leftovers
    // from an earlier read.
    std::memset(info, 0, sizeof *info);
    iscsi::forEachReadPort(unit, [&](int c, int p) {
        QViSCSIPortPortInfo &e = info->ctl[c].port[p];
        e.port_valid = 1;
        // The page returns addresses as int. They are cast to unsigned before conversion so that
        // addresses with the high bit set are not treated as negative.
        addressToDotNotation(static_cast<unsigned int>(page->getIPAddress(c, p)), e.ip_address);
        addressToDotNotation(static_cast<unsigned int>(page->getSubnetMask(c, p)), e.subnet);
        addressToDotNotation(static_cast<unsigned int>(page->getGateway(c, p)), e.gateway);
        e.port_num = page->getPORTNum(c, p);
        page->getEthernetAddress(c, p, e.ether);
        e.keep_alive_timer = page->getKeepAliveTime(c, p);
        e.mtu = page->getMTU(c, p);
        e.set_status = page->getStatus(c, p);
    });
    return 0;
}

int QViSCSIPortInformationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E8D *page = pageAs<ModeParam3E8D>(pages, 0);
    if (info == nullptr || page == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The mask collects every written port through markPort. A port without set_valid 1 returns 0
    // and stays out of the mask. MTU, Ethernet address and status are read by paramToStruct but
    // never written here.
    int mask = 0;
    const int rc = iscsi::forEachWritePort(unit, [&](int c, int p) {
        const QViSCSIPortPortInfo &e = info->ctl[c].port[p];
        if (e.set_valid != 1) {
            return 0;
        }
        int ip = 0, subnet = 0, gateway = 0;
        int r = iscsi::markPort(c, p, "set_valid", e.set_valid, &mask);
        // Each step runs only if every earlier step returned 0, so the lambda yields the port's
        // first failing code. A nonzero result from the walk skips setChangePort.
        if (r == 0 && (r = iscsi::entryAddressWord(e.ip_address, c, p, "ip_address", &ip)) == 0) {
            r = page->setIPAddress(ip, c, p);
        }
        if (r == 0 && (r = iscsi::entryAddressWord(e.subnet, c, p, "subnet", &subnet)) == 0) {
            r = page->setSubnetMask(subnet, c, p);
        }
        if (r == 0 && (r = iscsi::entryAddressWord(e.gateway, c, p, "gateway", &gateway)) == 0) {
            r = page->setGateway(gateway, c, p);
        }
        if (r == 0) {
            r = page->setPORTNum(e.port_num, c, p);
        }
        if (r == 0) {
            r = page->setKeepAliveTime(e.keep_alive_timer, c, p);
        }
        return r;
    });
    return rc != 0 ? rc : page->setChangePort(mask);
}

int getQViSCSIPortInformation(Unit *unit, QViSCSIPortInformation *info) {
    std::unique_ptr<QViSCSIPortInformationConverter> conv(
        QViSCSIPortInformationConverter::create(unit, info));
    return unit->modeSense(conv.get(), -1);
}

// checkEntryFlag runs on every record port, marked or not. Only a port whose set_valid is 1 also
// goes through checkPort, and the walk's result is the first nonzero code.
int CheckArgument(Unit *unit, QViSCSIPortInformation *info) {
    return iscsi::forEachRecordPort([&](int c, int p) {
        const QViSCSIPortPortInfo &e = info->ctl[c].port[p];
        const int rc = iscsi::checkEntryFlag(e.set_valid, c, p, "set_valid");
        return rc == 0 && e.set_valid == 1 ? checkPort(unit, c, p, e) : rc;
    });
}
