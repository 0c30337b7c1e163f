/*
 * Builds the split converter for page 3E/53. create picks the QV600 or QV700 class by model type.
 * paramToStruct refuses reads with QV_ERR_INTERNAL, and structToParam writes the stored LU into
 * the page and returns setLUN's result.
 */
#include "features/copy/MestrakSplitConverter.h"

#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E53.h"

MestrakSplitConverter *MestrakSplitConverter::create(Unit *unit, int lun) {
    // A null unit gives type -1, so no class is chosen.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    MestrakSplitConverter *conv = nullptr;
    if (type == QV_TYPE_QV600)
        conv = new (std::nothrow) MestrakSplitConverterQV600(lun);
    else if (type == QV_TYPE_QV700)
        conv = new (std::nothrow) MestrakSplitConverterQV700(lun);
    null_check(conv);
    return conv;
}

int MestrakSplitConverter::paramToStruct(ParamPG **) {
    return QV_ERR_INTERNAL;
}

int MestrakSplitConverter::structToParam(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E53>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    return page->setLUN(lun);
}
