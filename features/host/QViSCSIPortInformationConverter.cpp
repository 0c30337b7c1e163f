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

constexpr unsigned int kMaxPortNumber = 65535;
constexpr unsigned int kKeepAliveLeast = 30;
constexpr unsigned int kKeepAliveMost = 64800;

ModeParam3E8D *pageOf(ParamPG **pages) {
    return pages == nullptr ? nullptr : dynamic_cast<ModeParam3E8D *>(pages[0]);
}

// The 32-bit page word of an address as the setters take it.
int addressWord(unsigned long address) {
    return static_cast<int>(static_cast<unsigned int>(address));
}

// An address field of the record as a page number: 258 with the message
// (naming the field) for a text that is no dotted decimal.
int addressOf(const char (&field)[16], int ctl, int port, const char *what, int *out) {
    const iscsi::FieldText<16> text(field);
    int err = 0;
    const unsigned long address = dotNotationToAddress(text.text, &err);
    if (err != 0) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : CTL = %d, Port = %d, %s = %s",
                       ctl, port, what, text.text);
    }
    *out = addressWord(address);
    return 0;
}

// The checks of one port marked for writing.
int checkPort(Unit *unit, int ctl, int port, const QViSCSIPortPortInfo &e) {
    int rc = iscsi::requirePort(unit, ctl, port, "Not iSCSI Port : CTL = %d, Port = %d");
    if (rc != 0) {
        return rc;
    }
    const iscsi::FieldText<16> ip(e.ip_address);
    const iscsi::FieldText<16> subnet(e.subnet);
    const iscsi::FieldText<16> gateway(e.gateway);
    if ((rc = checkIPAddressFormat_3(ip.text, false)) != 0) {
        return apiFail(rc, "Parameter Error : CTL = %d, Port = %d, IPAddress = %s", ctl, port,
                       ip.text);
    }
    if ((rc = checkSubnetMaskFormat(subnet.text, false)) != 0) {
        return apiFail(rc, "Parameter Error : CTL = %d, Port = %d, subnet = %s", ctl, port,
                       subnet.text);
    }
    if ((rc = checkDefaultGatewayFormat(gateway.text, false)) != 0) {
        return apiFail(rc, "Parameter Error : CTL = %d, Port = %d, gateway = %s", ctl, port,
                       gateway.text);
    }
    const unsigned int portNum = static_cast<unsigned int>(e.port_num);
    if (portNum == 0 || portNum > kMaxPortNumber) {
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Parameter Error : CTL = %d, Port = %d, PORT number = %u", ctl, port,
                       portNum);
    }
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
    QViSCSIPortInformationConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) QViSCSIPortInformationConverterQV700(info);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

int QViSCSIPortInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E8D *page = pageOf(pages);
    if (info == nullptr || page == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    const int ctls = iscsi::controllers(unit);
    const int ports = iscsi::pagePorts(unit);
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            if (unit->getiSCSIPortKind(c, p) != 1) {
                continue;
            }
            QViSCSIPortPortInfo &e = info->ctl[c].port[p];
            e.port_valid = 1;
            addressToDotNotation(static_cast<unsigned int>(page->getIPAddress(c, p)), e.ip_address);
            addressToDotNotation(static_cast<unsigned int>(page->getSubnetMask(c, p)), e.subnet);
            addressToDotNotation(static_cast<unsigned int>(page->getGateway(c, p)), e.gateway);
            e.port_num = page->getPORTNum(c, p);
            page->getEthernetAddress(c, p, e.ether);
            e.keep_alive_timer = page->getKeepAliveTime(c, p);
            e.mtu = page->getMTU(c, p);
            e.set_status = page->getStatus(c, p);
        }
    }
    return 0;
}

int QViSCSIPortInformationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E8D *page = pageOf(pages);
    if (info == nullptr || page == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    int mask = 0;
    const int ctls = iscsi::controllers(unit);
    const int ports = iscsi::recordPorts(unit);
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            const QViSCSIPortPortInfo &e = info->ctl[c].port[p];
            if (e.set_valid != 1) {
                continue;
            }
            const int bit = iscsi::portBit(c, p);
            if (bit == 0) {
                return apiFail(QV_ERR_INTERNAL,
                               "Parameter Error : CTL = %d, Port = %d, set_valid = %u", c, p,
                               static_cast<unsigned int>(e.set_valid));
            }
            mask |= bit;
            int ip = 0, subnet = 0, gateway = 0;
            int rc = addressOf(e.ip_address, c, p, "ip_address", &ip);
            if (rc == 0) {
                rc = page->setIPAddress(ip, c, p);
            }
            if (rc == 0 && (rc = addressOf(e.subnet, c, p, "subnet", &subnet)) == 0) {
                rc = page->setSubnetMask(subnet, c, p);
            }
            if (rc == 0 && (rc = addressOf(e.gateway, c, p, "gateway", &gateway)) == 0) {
                rc = page->setGateway(gateway, c, p);
            }
            if (rc == 0) {
                rc = page->setPORTNum(e.port_num, c, p);
            }
            if (rc == 0) {
                rc = page->setKeepAliveTime(e.keep_alive_timer, c, p);
            }
            if (rc != 0) {
                return rc;
            }
        }
    }
    return page->setChangePort(mask);
}

int getQViSCSIPortInformation(Unit *unit, QViSCSIPortInformation *info) {
    std::unique_ptr<QViSCSIPortInformationConverter> conv(
        QViSCSIPortInformationConverter::create(unit, info));
    return unit->modeSense(conv.get(), -1);
}

int CheckArgument(Unit *unit, QViSCSIPortInformation *info) {
    for (int c = 0; c < QV_ISCSI_CTLS; ++c) {
        for (int p = 0; p < QV_ISCSI_PORTS; ++p) {
            const QViSCSIPortPortInfo &e = info->ctl[c].port[p];
            if (e.set_valid != 0 && e.set_valid != 1) {
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Parameter Error : CTL = %d, Port = %d, set_valid = %u", c, p,
                               static_cast<unsigned int>(e.set_valid));
            }
            if (e.set_valid == 1) {
                const int rc = checkPort(unit, c, p, e);
                if (rc != 0) {
                    return rc;
                }
            }
        }
    }
    return 0;
}
