#include "features/host/iSNSPingConverters.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/IPv4Check.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/host/iSCSIRequest.h"
#include "pages/ModeParam3E91.h"
#include "pages/ModeParam3E92.h"

static_assert(sizeof(QViSNSPortInfo) == 32, "QViSNSPortInfo is 32 bytes");
static_assert(offsetof(QViSNSPortInfo, ip_address) == 12, "ip_address offset");
static_assert(offsetof(QViSNSPortInfo, port_num) == 28, "port_num offset");
static_assert(sizeof(QViSNSCTLInfo) == 128, "QViSNSCTLInfo is 128 bytes");
static_assert(sizeof(QViSNSInformation) == 256, "QViSNSInformation is 256 bytes");
static_assert(sizeof(QViSCSIPingPort) == 40, "QViSCSIPingPort is 40 bytes");
static_assert(offsetof(QViSCSIPingPort, ip_address) == 8, "ip_address offset");
static_assert(offsetof(QViSCSIPingPort, status) == 24, "status offset");
static_assert(offsetof(QViSCSIPingPort, schedule_count) == 36, "schedule_count offset");
static_assert(sizeof(QViSCSIPingCTL) == 160, "QViSCSIPingCTL is 160 bytes");
static_assert(sizeof(QViSCSIPing) == 320, "QViSCSIPing is 320 bytes");

namespace {

constexpr unsigned int kMaxPortNumber = 65535;

template <class Page>
Page *pageOf(ParamPG **pages) {
    return pages == nullptr ? nullptr : dynamic_cast<Page *>(pages[0]);
}

// The record's address as the page's 32-bit word: 258 with the message for a
// text that is no dotted decimal.
int addressOf(const char (&field)[16], int ctl, int port, int *out) {
    const iscsi::FieldText<16> text(field);
    int err = 0;
    const unsigned long address = dotNotationToAddress(text.text, &err);
    if (err != 0) {
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Parameter Error : CTL = %d, Port = %d, ip_address = %s", ctl, port,
                       text.text);
    }
    *out = static_cast<int>(static_cast<unsigned int>(address));
    return 0;
}

// The port bit of a port marked in a write, or 0xFFFE with the message
// naming the marking field when the page has no block for the port.
int bitOf(int ctl, int port, const char *field, int value, int *mask) {
    const int bit = iscsi::portBit(ctl, port);
    if (bit == 0) {
        return apiFail(QV_ERR_INTERNAL, "Parameter Error : CTL = %d, Port = %d, %s = %u", ctl, port,
                       field, static_cast<unsigned int>(value));
    }
    *mask |= bit;
    return 0;
}

int checkAddress(const char (&field)[16], int ctl, int port) {
    const iscsi::FieldText<16> ip(field);
    const int rc = checkIPAddressFormat_3(ip.text, false);
    if (rc != 0) {
        return apiFail(rc, "Parameter Error : CTL = %d, Port = %d, IPAddress = %s", ctl, port,
                       ip.text);
    }
    return 0;
}

int notISCSI(Unit *unit, int ctl, int port) {
    return iscsi::requirePort(unit, ctl, port, "Not iSCSI Port : CTL = %d, Port = %d");
}

// A flag that must be 0 or 1: 258 with "Parameter Error : CTL = %d, Port =
// %d, <name> = %u" otherwise.
int checkFlag(int value, int ctl, int port, const char *name) {
    if (value == 0 || value == 1) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : CTL = %d, Port = %d, %s = %u", ctl,
                   port, name, static_cast<unsigned int>(value));
}

}  // namespace

// ---- iSNS ----

QViSNSInformationConverter *QViSNSInformationConverter::create(Unit *unit,
                                                               QViSNSInformation *info) {
    QViSNSInformationConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) QViSNSInformationConverterQV700(info);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

int QViSNSInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E91 *page = pageOf<ModeParam3E91>(pages);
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
            QViSNSPortInfo &e = info->ctl[c].port[p];
            e.port_valid = 1;
            e.isns_use = page->getiSNSUse(c, p);
            addressToDotNotation(static_cast<unsigned int>(page->getIPAddress(c, p)), e.ip_address);
            e.port_num = page->getPORTNum(c, p);
        }
    }
    return 0;
}

int QViSNSInformationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E91 *page = pageOf<ModeParam3E91>(pages);
    if (info == nullptr || page == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    int mask = 0;
    const int ctls = iscsi::controllers(unit);
    const int ports = iscsi::recordPorts(unit);
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            const QViSNSPortInfo &e = info->ctl[c].port[p];
            if (e.set_valid != 1) {
                continue;
            }
            int address = 0;
            int rc = bitOf(c, p, "set_valid", e.set_valid, &mask);
            if (rc == 0) {
                rc = page->setiSNSUse(c, p, e.isns_use);
            }
            if (rc == 0 && (rc = addressOf(e.ip_address, c, p, &address)) == 0) {
                rc = page->setIPAddress(c, p, address);
            }
            if (rc == 0) {
                rc = page->setPORTNum(c, p, e.port_num);
            }
            if (rc != 0) {
                return rc;
            }
        }
    }
    return page->setChangePort(mask);
}

int getQViSNSInformation(Unit *unit, QViSNSInformation *info) {
    std::unique_ptr<QViSNSInformationConverter> conv(
        QViSNSInformationConverter::create(unit, info));
    return unit->modeSense(conv.get(), -1);
}

int CheckArgument_iSNS(Unit *unit, QViSNSInformation *info) {
    for (int c = 0; c < QV_ISCSI_CTLS; ++c) {
        for (int p = 0; p < QV_ISCSI_PORTS; ++p) {
            const QViSNSPortInfo &e = info->ctl[c].port[p];
            int rc = checkFlag(e.set_valid, c, p, "set_valid");
            if (rc != 0) {
                return rc;
            }
            if (e.set_valid == 0) {
                continue;
            }
            if ((rc = notISCSI(unit, c, p)) != 0 ||
                (rc = checkFlag(e.isns_use, c, p, "iSNS USE")) != 0 ||
                (rc = checkAddress(e.ip_address, c, p)) != 0) {
                return rc;
            }
            const unsigned int portNum = static_cast<unsigned int>(e.port_num);
            if (portNum == 0 || portNum > kMaxPortNumber) {
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Parameter Error : CTL = %d, Port = %d, PORT number = %u", c, p,
                               portNum);
            }
        }
    }
    return 0;
}

// ---- ping ----

QViSCSIPingConverter *QViSCSIPingConverter::create(Unit *unit, QViSCSIPing *info) {
    QViSCSIPingConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) QViSCSIPingConverterQV700(info);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

int QViSCSIPingConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E92 *page = pageOf<ModeParam3E92>(pages);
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
            QViSCSIPingPort &e = info->ctl[c].port[p];
            e.port_valid = 1;
            addressToDotNotation(static_cast<unsigned int>(page->getIPAddress(c, p)), e.ip_address);
            e.status = page->getPingStatus(c, p);
            e.execute_count = page->getPingExcutionCount(c, p);
            e.success_count = page->getPingResult(c, p);
            e.schedule_count = page->getPingScheduleCount(c, p);
        }
    }
    return 0;
}

int QViSCSIPingConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E92 *page = pageOf<ModeParam3E92>(pages);
    if (info == nullptr || page == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    int mask = 0;
    const int ctls = iscsi::controllers(unit);
    const int ports = iscsi::recordPorts(unit);
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            const QViSCSIPingPort &e = info->ctl[c].port[p];
            if (e.request_valid != 1) {
                continue;
            }
            int address = 0;
            int rc = bitOf(c, p, "request_valid", e.request_valid, &mask);
            if (rc == 0 && (rc = addressOf(e.ip_address, c, p, &address)) == 0) {
                rc = page->setIPAddress(c, p, address);
            }
            if (rc != 0) {
                return rc;
            }
        }
    }
    return page->setPingExecution(mask);
}

int CheckArgument_Ping(Unit *unit, QViSCSIPing *info) {
    for (int c = 0; c < QV_ISCSI_CTLS; ++c) {
        for (int p = 0; p < QV_ISCSI_PORTS; ++p) {
            const QViSCSIPingPort &e = info->ctl[c].port[p];
            int rc = checkFlag(e.request_valid, c, p, "request_valid");
            if (rc != 0) {
                return rc;
            }
            if (e.request_valid == 1 && ((rc = notISCSI(unit, c, p)) != 0 ||
                                         (rc = checkAddress(e.ip_address, c, p)) != 0)) {
                return rc;
            }
        }
    }
    return 0;
}
