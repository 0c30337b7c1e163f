/*
 * Converts between the caller's iSNS and ping records and the unit's pages ModeParam3E91 and
 * ModeParam3E92. create builds the QV700 converter bound to the record. paramToStruct clears the
 * record and fills it for each port forEachReadPort reports. structToParam copies only the flagged
 * entries into the page and then sets a port mask byte. The CheckArgument functions check a record
 * over the whole record range before a write, and the static asserts pin the record layouts.
 */
#include "features/host/iSNSPingConverters.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/host/iSCSIRequest.h"
#include "pages/ModeParam3E91.h"
#include "pages/ModeParam3E92.h"

// A change that resizes a record or moves a checked field stops the build, so the layouts stay
// fixed.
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

}  // namespace

// ---- iSNS ----

QViSNSInformationConverter *QViSNSInformationConverter::create(Unit *unit,
                                                               QViSNSInformation *info) {
    return iscsi::createOnQV700<QViSNSInformationConverterQV700>(unit, info);
}

int QViSNSInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E91 *page = pageAs<ModeParam3E91>(pages, 0);
    if (info == nullptr || page == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // After the memset, every entry not reported by forEachReadPort keeps port_valid 0 and zero
    // fields, so port_valid tells the caller which entries hold data.
    std::memset(info, 0, sizeof *info);
    iscsi::forEachReadPort(unit, [&](int c, int p) {
        QViSNSPortInfo &e = info->ctl[c].port[p];
        e.port_valid = 1;
        e.isns_use = page->getiSNSUse(c, p);
        // The page gives the address as an int word; it is reinterpreted as unsigned and written
        // as dotted text into the entry.
        addressToDotNotation(static_cast<unsigned int>(page->getIPAddress(c, p)), e.ip_address);
        e.port_num = page->getPORTNum(c, p);
    });
    return 0;
}

int QViSNSInformationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E91 *page = pageAs<ModeParam3E91>(pages, 0);
    if (info == nullptr || page == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // markPort sets one bit in mask for each written port. setChangePort receives mask only when
    // every port returned 0, so a failing entry leaves the change-port byte unset.
    int mask = 0;
    const int rc = iscsi::forEachWritePort(unit, [&](int c, int p) {
        const QViSNSPortInfo &e = info->ctl[c].port[p];
        // Any set_valid other than 1 leaves the port out of the page and out of mask without an
        // error.
        if (e.set_valid != 1) {
            return 0;
        }
        int address = 0;
        // The steps run in order and stop at the first nonzero result: mark the port, iSNS use,
        // address, then port number. entryAddressWord turns the dotted text into the word
        // setIPAddress takes.
        int r = iscsi::markPort(c, p, "set_valid", e.set_valid, &mask);
        if (r == 0) {
            r = page->setiSNSUse(c, p, e.isns_use);
        }
        if (r == 0 &&
            (r = iscsi::entryAddressWord(e.ip_address, c, p, "ip_address", &address)) == 0) {
            r = page->setIPAddress(c, p, address);
        }
        if (r == 0) {
            r = page->setPORTNum(c, p, e.port_num);
        }
        return r;
    });
    return rc != 0 ? rc : page->setChangePort(mask);
}

int getQViSNSInformation(Unit *unit, QViSNSInformation *info) {
    std::unique_ptr<QViSNSInformationConverter> conv(
        QViSNSInformationConverter::create(unit, info));
    return unit->modeSense(conv.get(), -1);
}

int CheckArgument_iSNS(Unit *unit, QViSNSInformation *info) {
    // The walk covers the record's controllers and ports, not only those the unit has. An entry
    // with set_valid 0 is only flag-checked. An entry with 1 must be a port of the unit, and then
    // its iSNS use flag, address and port number are checked in that order.
    return iscsi::forEachRecordPort([&](int c, int p) {
        const QViSNSPortInfo &e = info->ctl[c].port[p];
        int rc = iscsi::checkEntryFlag(e.set_valid, c, p, "set_valid");
        if (rc != 0 || e.set_valid == 0) {
            return rc;
        }
        if ((rc = iscsi::requireEntryPort(unit, c, p)) == 0 &&
            (rc = iscsi::checkEntryFlag(e.isns_use, c, p, "iSNS USE")) == 0 &&
            (rc = iscsi::checkEntryAddress(e.ip_address, c, p)) == 0) {
            rc = iscsi::checkPortNumber(e.port_num, c, p);
        }
        return rc;
    });
}

// ---- ping ----

QViSCSIPingConverter *QViSCSIPingConverter::create(Unit *unit, QViSCSIPing *info) {
    return iscsi::createOnQV700<QViSCSIPingConverterQV700>(unit, info);
}

int QViSCSIPingConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E92 *page = pageAs<ModeParam3E92>(pages, 0);
    if (info == nullptr || page == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    // As in the iSNS read, only reported ports get port_valid 1 with their address, status and
    // counters. success_count comes from the page's ping result.
    iscsi::forEachReadPort(unit, [&](int c, int p) {
        QViSCSIPingPort &e = info->ctl[c].port[p];
        e.port_valid = 1;
        addressToDotNotation(static_cast<unsigned int>(page->getIPAddress(c, p)), e.ip_address);
        e.status = page->getPingStatus(c, p);
        e.execute_count = page->getPingExcutionCount(c, p);
        e.success_count = page->getPingResult(c, p);
        e.schedule_count = page->getPingScheduleCount(c, p);
    });
    return 0;
}

int QViSCSIPingConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E92 *page = pageAs<ModeParam3E92>(pages, 0);
    if (info == nullptr || page == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // For each flagged port only the target address goes into the page. mask reaches the
    // ping-execution byte only after every flagged port succeeded.
    int mask = 0;
    const int rc = iscsi::forEachWritePort(unit, [&](int c, int p) {
        const QViSCSIPingPort &e = info->ctl[c].port[p];
        if (e.request_valid != 1) {
            return 0;
        }
        int address = 0;
        int r = iscsi::markPort(c, p, "request_valid", e.request_valid, &mask);
        if (r == 0 &&
            (r = iscsi::entryAddressWord(e.ip_address, c, p, "ip_address", &address)) == 0) {
            r = page->setIPAddress(c, p, address);
        }
        return r;
    });
    return rc != 0 ? rc : page->setPingExecution(mask);
}

int CheckArgument_Ping(Unit *unit, QViSCSIPing *info) {
    return iscsi::forEachRecordPort([&](int c, int p) {
        const QViSCSIPingPort &e = info->ctl[c].port[p];
        int rc = iscsi::checkEntryFlag(e.request_valid, c, p, "request_valid");
        // Only an entry with request_valid 1 must be a port of the unit with a valid address; an
        // entry with 0 passes once its flag is valid.
        if (rc == 0 && e.request_valid == 1 && (rc = iscsi::requireEntryPort(unit, c, p)) == 0) {
            rc = iscsi::checkEntryAddress(e.ip_address, c, p);
        }
        return rc;
    });
}
