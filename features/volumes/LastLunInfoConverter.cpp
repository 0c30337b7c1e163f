/*
 * Finds the number of the highest defined LU, or -1 when none is defined, with a converter chosen
 * by the unit's model and LU mode. create picks the class and sets its LU count. The caller runs
 * the converter through modeSense, and paramToStruct reads the defined-LU count and the last-LU
 * field from the single page fetched. It writes the answer into the caller's int. The base class
 * reads no page and writes -1.
 */
#include "features/volumes/LastLunInfoConverter.h"

#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E16.h"
#include "pages/ModeParam3E2F.h"

namespace {

// Below this RE500 microprogram the LUs are packed from 0 and the last-LU
// field is not kept: the count tells the last.
constexpr char kLastLuRevision[] = "0509";

// A count the page does not hold (read as -1) counts as none.
int lastOf(int count, int last) {
    // A count of 0 or below gives -1, and so does a count the page does not hold, which reads as
    // -1. Otherwise the page's last-LU field is returned unchanged.
    return count <= 0 ? -1 : last;
}

}  // namespace

LastLunInfoConverter *LastLunInfoConverter::create(Unit *unit, int *result) {
    LastLunInfoConverter *conv = nullptr;
    // A null unit gives type -1, which falls through to the base class.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    if (type == QV_TYPE_RE500) {
        conv = unit->is128LUMode() ? new (std::nothrow) LastLunInfoConverterRE500Ex(result)
                                   : new (std::nothrow) LastLunInfoConverterRE500(result);
    } else if (type == QV_TYPE_QV600) {
        conv = unit->isQV600H() ? new (std::nothrow) LastLunInfoConverterQV600H(result)
                                : new (std::nothrow) LastLunInfoConverterQV600(result);
    } else {
        conv = new (std::nothrow) LastLunInfoConverter(result);
    }
    null_check(conv);
    // Without a unit the LU count is 0.
    conv->setLuCount(unit != nullptr ? unit->getMaxLU() : 0);
    return conv;
}

int LastLunInfoConverter::paramToStruct(ParamPG **) {
    // A null result is left alone, and 0 is still returned.
    if (result != nullptr)
        *result = -1;
    return 0;
}

int LastLunInfoConverterRE500::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E16>(pages, 0);
    if (page == nullptr || result == nullptr)
        return QV_ERR_INTERNAL;
    const int count = page->getDefinedLuCount();
    // On older microprograms the LUs are packed from 0, so a count of 5 gives LU 4, and a count of
    // 0 gives -1.
    if (Unit::versionCompare(getMicroRevision(), kLastLuRevision) < 0)
        *result = count <= 0 ? -1 : count - 1;
    else
        *result = lastOf(count, page->getLastDefinedLuNumber());
    return 0;
}

int LastLunInfoConverterRE500Ex::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E2F>(pages, 0);
    if (page == nullptr || result == nullptr)
        return QV_ERR_INTERNAL;
    *result = lastOf(page->getDefinedLuCount(), page->getLastDefinedLuNumber());
    return 0;
}

int LastLunInfoConverterQV600::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E16>(pages, 0);
    if (page == nullptr || result == nullptr)
        return QV_ERR_INTERNAL;
    *result = lastOf(page->getDefinedLuCount(), page->getLastDefinedLuNumber());
    return 0;
}
