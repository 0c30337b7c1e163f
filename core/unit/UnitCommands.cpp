// SYNCHRONIZE CACHE, the command the unit sends to its current controller on
// its own. (Its read of the unit-information page 33 is in
// setup/UnitInfoPage.cpp, above the page classes.)
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/SVPCommands.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"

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
