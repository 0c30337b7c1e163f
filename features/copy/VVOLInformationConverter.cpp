/*
 * Creates or deletes one V-VOL of a P-VOL by filling page 3E/3E. create() makes the QV600
 * converter for every unit. structToParam() sets the operation flag, the P-VOL LUN, and V-VOL
 * entry 0 as valid with its LUN, stopping at the first setter that fails.
 */
#include "features/copy/VVOLInformationConverter.h"

#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "pages/ModeParam3E3E.h"

VVOLInformationConverter *VVOLInformationConverter::create(Unit *, int pool, int pvol, int vvol,
                                                           int operation) {
    VVOLInformationConverter *conv =
        new (std::nothrow) VVOLInformationConverterQV600(pool, pvol, vvol, operation);
    null_check(conv);
    return conv;
}

int VVOLInformationConverterQV600::structToParam(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E3E>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    int rc = 0;
    // A create sets the create flag to 1 and a delete sets the delete flag to 1. Any other
    // operation returns QV_ERR_INTERNAL before any LUN is written.
    if (operation == kCreate)
        rc = page->setCreate(1);
    else if (operation == kDelete)
        rc = page->setDelete(1);
    else
        return QV_ERR_INTERNAL;
    if (rc == 0)
        rc = page->setPVOLLUN(pvol);
    if (rc == 0)
        rc = page->setVVOLValid(0, 1);
    if (rc == 0)
        rc = page->setVVOLLUN(0, vvol);
    return rc;
}
