// The connection test of array discovery: a temporary unit made from one
// address reads page 33 of the controller there, and the recognisers tell which
// array answered. Also the two API functions that offer it.
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/IPv4Check.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/LanConf.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitManager.h"
#include "pages/ModeParam33.h"
#include "setup/Discover.h"

Unit *Unit::createUnit(DiscoverEntry *e, int *rc) {
    (void)rc;  // nothing here can fail with a code; memory failures throw
    if (e == nullptr)
        return nullptr;
    Unit *raw = new (std::nothrow) Unit();
    null_check(raw);
    std::unique_ptr<Unit> unit(raw);
    unit->connectType_ = static_cast<unsigned char>(e->connect_type);
    // The caller's field may fill its width without a terminator.
    char host[kHostLen + 1] = {};
    memcpy(host, e->ip_dev, strnlen(e->ip_dev, sizeof e->ip_dev));
    // Controller 1 keeps an empty host and its valid flag; the unit stays dual.
    unit->setHostName(0, host);
    unit->initialize();
    return unit.release();
}

namespace {

enum class Variant { kPlain, kReachability, kAllInfo };

// Page 33 of the unit's controller 0. On LAN each read opens with the tuning's
// connect time-out and without transfer-layer retries; with retry a failed read
// is repeated up to the tuning's retry count.
ModeParam33 *readPage33(Unit *unit, bool retry, int *rc) {
    LanConf *conf = unit->getLanConf();
    if (unit->getConnectType() != QV_CONNECT_LAN || conf == nullptr)
        return unit->getModeParam33(rc);
    const unsigned long count = conf->getlan_retryCount();
    unsigned long attempt = 0;
    for (;;) {
        const unsigned long saved = conf->getlan_retryCount();
        conf->setlan_notRetry();
        conf->setlan_OpenMode(1);
        std::unique_ptr<ModeParam33> page(unit->getModeParam33(rc));
        conf->setlan_OpenMode(0);
        conf->setlan_retryCount(saved);
        if (*rc == 0 || !retry || attempt >= count)
            return page.release();
        conf->lan_retrySleep();
        ++attempt;
        conf->lan_retryLog("Retry Connect test", static_cast<int>(attempt), *rc);
    }
}

int connectTest(Variant variant, QVSessionInfo *s, DiscoverEntry *e, DiscoverUnit *out,
                RebootInformation *reboot, int retry) {
    if (e == nullptr || out == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : DiscoverEntry = %s",
                       e == nullptr ? "NULL" : "valid, DiscoverUnit = NULL");
    char address[sizeof e->ip_dev + 1] = {};
    memcpy(address, e->ip_dev, strnlen(e->ip_dev, sizeof e->ip_dev));
    const bool lan = e->connect_type == QV_CONNECT_LAN;

    int rc = lan ? checkIPAddress(address) : 0;
    if (rc != 0)
        return rc;
    std::unique_ptr<Unit> unit(Unit::createUnit(e, &rc));
    if (!unit)
        return rc != 0 ? rc : QV_ERR_INTERNAL;
    // The page is read the QV700 way whatever answers.
    unit->setQVType(QV_TYPE_QV700);
    if (variant == Variant::kAllInfo)
        unit->setQVSession(s);
    else
        unit->setSkipAccountAuth(true);

    if (lan && variant == Variant::kReachability) {
        bool reached = false;
        rc = IPConnect_PingEchoRequest(unit.get(), address, &reached);
        if (rc != 0)
            return rc;
    }

    std::unique_ptr<ModeParam33> page(readPage33(unit.get(), retry != 0, &rc));
    if (rc != 0) {
        apiFail(rc, "Can't get Page 0x33 Parameter. Connect Type = %d, IP/Dev = %s",
                e->connect_type, address);
        if (rc == QV_ERR_SEND_FAILED) {
            apiTraceOut("Change error code [0x%08X] -> [0x%08X]", QV_ERR_SEND_FAILED,
                        QV_ERR_CONNECT);
            rc = QV_ERR_CONNECT;
        }
        return rc;
    }
    if (!page)
        return QV_ERR_INTERNAL;

    std::unique_ptr<DiscoverUnitConverter> conv(
        DiscoverUnitConverter::create(unit.get(), out, page.get()));
    rc = conv->discovery();
    if (rc == 0 && reboot != nullptr)
        page->getSpecialReboot(static_cast<unsigned char>(out->qv_type), reboot);
    return rc;
}

// The API functions: null checks, the record cleared, one read without retries.
int discoverApi(const char *name, Variant variant, DiscoverEntry *e, DiscoverUnit *out) {
    return apiCall(name, {apiWord(e), apiWord(out)}, [&] {
        if (e == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "DiscoverEntry : pointer == NULL");
        if (out == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "DiscoverUnit : pointer == NULL");
        memset(out, 0, sizeof *out);
        RebootInformation reboot = {0, 0};
        return connectTest(variant, nullptr, e, out, &reboot, 0);
    });
}

}  // namespace

int checkIPConnect(DiscoverEntry *e, DiscoverUnit *out, RebootInformation *reboot, int retry) {
    return connectTest(Variant::kPlain, nullptr, e, out, reboot, retry);
}

int checkIPConnectEx(DiscoverEntry *e, DiscoverUnit *out, RebootInformation *reboot, int retry) {
    return connectTest(Variant::kReachability, nullptr, e, out, reboot, retry);
}

int checkIPConnectAllInfo(QVSessionInfo *s, DiscoverEntry *e, DiscoverUnit *out,
                          RebootInformation *reboot) {
    return connectTest(Variant::kAllInfo, s, e, out, reboot, 1);
}

int QV_DiscoverUnitInformation(DiscoverEntry *e, DiscoverUnit *out) {
    return discoverApi("QV_DiscoverUnitInformation", Variant::kPlain, e, out);
}

int QV_DiscoverUnitInformationEx(DiscoverEntry *e, DiscoverUnit *out) {
    return discoverApi("QV_DiscoverUnitInformationEx", Variant::kReachability, e, out);
}
