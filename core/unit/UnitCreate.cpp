// Unit creation from a registration record: the record is checked and loaded,
// the model maxima set, the communication tuning read and the transfer driver
// made. No controller is contacted here.
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/LanConf.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"

namespace {

// Copies at most max characters of a fixed-width field into dst[max + 1].
void copyField(char *dst, const char *src, size_t max) {
    size_t n = strnlen(src, max);
    memcpy(dst, src, n);
    dst[n] = '\0';
}

}  // namespace

Unit *Unit::createUnit(UnitParam *p, int *rc) {
    int local = 0;
    if (rc == nullptr)
        rc = &local;
    *rc = checkUnitParam(p, 0);
    if (*rc != 0)
        return nullptr;
    Unit *raw = new (std::nothrow) Unit();
    null_check(raw);
    // An allocation failure below leaves by exception: the unit must not leak.
    std::unique_ptr<Unit> unit(raw);
    *rc = unit->changeParameter(p);
    if (*rc != 0)
        return nullptr;
    unit->initialize();
    return unit.release();
}

int Unit::initialize() {
    updateVersion();

    delete lanConf_;
    lanConf_ = nullptr;
    LanConf *conf = LanConf::create(this);
    null_check(conf);
    lanConf_ = conf;
    {
        // A missing or unreadable tuning file leaves the defaults in place.
        ThreadLock guard(LOCK_UNIT_INIT);
        guard.lock();
        lanConf_->getLanConf();
        guard.unlock();
    }

    delete svpUtil_;
    svpUtil_ = nullptr;
    SVPUtil *driver = SVPUtil::createSVPUtil(this);
    null_check(driver);
    svpUtil_ = driver;
    return 0;
}

int Unit::changeParameter(UnitParam *p) {
    int rc = checkUnitParam(p, 0);
    if (rc != 0)
        return rc;
    copyField(name_, p->unit_name, kNameLen);
    copyField(groupName_, p->group_name, kGroupLen);
    qvType_ = p->qv_type;
    // The record's device byte is unsigned: 255 means no variant known yet.
    deviceType_ = static_cast<unsigned char>(p->device_type);
    connectType_ = p->connect_type;
    configure_ = p->unit_conf;
    alert_ = p->alert;
    for (int ctl = 0; ctl < 2; ++ctl)
        micro_[ctl][1] = static_cast<char>('3' + qvType_);

    // The record's host fields may fill their width without a terminator.
    char host[kHostLen + 1];
    copyField(host, p->ctl0, kHostLen);
    setHostName(0, host);
    copyField(host, p->ctl1, kHostLen);
    setHostName(1, host);

    currentCtl_ = configure_ == 1 && host_[0][0] == '\0' && host_[1][0] != '\0' ? 1 : 0;
    if (svpUtil_ != nullptr)
        svpUtil_->initialize();
    return 0;
}
