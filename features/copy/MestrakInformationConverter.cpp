/*
 * Reads the Mestrak pair list of page 3E/8B into a MestrakInformation record. create picks the
 * model class and stores the unit's LU count. The model classes share one paramToStruct, which
 * clears the record and packs one entry per paired LU, while structToParam refuses every write.
 * The static_asserts pin the record layout that readers of the record depend on.
 */
#include "features/copy/MestrakInformationConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "brelmox/volumes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E8B.h"

static_assert(sizeof(MestrakLuInfo) == 56, "MestrakLuInfo is 56 bytes");
static_assert(offsetof(MestrakLuInfo, remote_type) == 16, "remote_type offset");
static_assert(offsetof(MestrakLuInfo, remote_serial) == 33, "remote_serial offset");
static_assert(offsetof(MestrakLuInfo, remote_ldev) == 50, "remote_ldev offset");
// 229,380 bytes is 4 bytes plus 4,096 entries of 56 bytes, one for each LU the walk can list.
static_assert(sizeof(MestrakInformation) == 229380, "MestrakInformation is 229,380 bytes");

namespace {

// Pair states whose changed rate the array keeps up to date.
bool rateValid(int status) {
    return status == 3 || status == 4;
}

}  // namespace

MestrakInformationConverter *MestrakInformationConverter::create(Unit *unit,
                                                                 MestrakInformation *info) {
    // A null unit gives type -1, so no class is chosen, and getMaxLU below is reached only with a
    // unit.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    MestrakInformationConverter *conv = nullptr;
    if (type == QV_TYPE_QV600) {
        conv = new (std::nothrow) MestrakInformationConverterQV600(info);
    } else if (type == QV_TYPE_QV700) {
        if (device == 0)
            conv = new (std::nothrow) MestrakInformationConverterQV700(info);
        else if (device == 1)
            conv = new (std::nothrow) MestrakInformationConverterQV700H(info);
        else if (device == 2 || device == 4)
            conv = new (std::nothrow) MestrakInformationConverterQV700S(info);
    }
    null_check(conv);
    conv->maxLU = unit->getMaxLU();
    return conv;
}

int MestrakInformationConverter::structToParam(ParamPG **) {
    return QV_ERR_INTERNAL;
}

int MestrakInformationConverter::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E8B>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(info, 0, sizeof *info);
    const int luBound = boundedCount(maxLU, QV_MESTRAK_LU_MAX);
    int i = 0;
    for (int j = 0; j < luBound; ++j) {
        const int status = page->getPairStatus(j);
        // 0: no pair; below 0: no record of the LU on the page.
        if (status <= 0)
            continue;
        // Entries are packed, not indexed by LU: pairs on LUs 2 and 7 land in lu[0] and lu[1] with
        // lun 2 and 7. Since i never passes j, it stays below luBound.
        MestrakLuInfo &e = info->lu[i];
        e.lun = j;
        e.pair_status = status;
        e.pair_attr = page->getVOLAttribute(j);
        // In the other pair states the rate stays 0.
        e.changed_rate = rateValid(status) ? page->getChangedRate(j) : 0;
        page->getRaidType(j, e.remote_type);
        page->getRemoteSerialNo(j, e.remote_serial);
        page->getRemoteLDEVNo(j, e.remote_ldev);
        ++i;
    }
    info->pair_count = i;
    return 0;
}
