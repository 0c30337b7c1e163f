// The two commands the unit sends to its current controller on its own: the
// read of the unit-information page 33 and SYNCHRONIZE CACHE.
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/SVPCommands.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam33.h"

namespace {

constexpr int kUnitInfoPage = 0x33;

}  // namespace

ModeParam33 *Unit::getModeParam33(int *rc) {
    int local = 0;
    if (rc == nullptr)
        rc = &local;
    *rc = 0;
    if (svpUtil_ == nullptr) {
        *rc = QV_ERR_INTERNAL;
        return nullptr;
    }
    std::unique_ptr<ModeParam> page(svpUtil_->modeSense(kUnitInfoPage, 0, rc));
    if (*rc != 0 || page == nullptr) {
        if (*rc == 0)
            *rc = QV_ERR_INTERNAL;
        return nullptr;
    }
    // The page dispatch makes a page-33 object of every page-33 reply.
    ModeParam33 *page33 = dynamic_cast<ModeParam33 *>(page.get());
    if (page33 == nullptr) {
        *rc = QV_ERR_INTERFACE;
        return nullptr;
    }
    page.release();
    return page33;
}

int Unit::syncCache() {
    if (svpUtil_ == nullptr)
        return QV_ERR_INTERNAL;
    std::unique_ptr<SVPSyncCache> op(SVPSyncCache::createSVPSyncCache(connectType_));
    null_check(op.get());
    return svpUtil_->startConnection(op.get());
}

int Unit::syncCache2(int n) {
    if (svpUtil_ == nullptr)
        return QV_ERR_INTERNAL;
    std::unique_ptr<SVPSyncCache> op(SVPSyncCache::createSVPSyncCache2(connectType_, n));
    null_check(op.get());
    return svpUtil_->startConnection(op.get());
}
