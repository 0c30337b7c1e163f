// The unit's read of the unit-information page 33 on its current controller.
#include <memory>

#include "brelmox/results.h"
#include "core/param/ModeParam.h"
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
