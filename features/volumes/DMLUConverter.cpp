/*
 * Moves the QV700 DMLU slots of page 3E/62 to and from DMLUInformation. A read clears the record,
 * sets dmlu_count to kSlots and copies each slot's valid flag, adding its LU only when the flag is
 * 1. A write sets the mode, then each slot's flag, adding the LU only for slots marked 1, and
 * stops at the first setter that fails.
 */
#include "features/volumes/DMLUConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "pages/ModeParam3E62.h"

// These assertions fix the C record layout: an 8-byte head and 12-byte entries in a 32-byte
// record. Any change to these structs stops compilation.
static_assert(sizeof(DMLUDetail) == 12, "DMLUDetail is 12 bytes");
static_assert(sizeof(DMLUInformation) == 32, "DMLUInformation is 32 bytes");
static_assert(offsetof(DMLUInformation, dmlu) == 8, "dmlu offset");

namespace {

// A slot holds (read) or is to hold (write) the LU of its entry.
constexpr int kValid = 1;

}  // namespace

DMLUConverter *DMLUConverter::create(Unit *, DMLUInformation *info) {
    DMLUConverter *conv = new (std::nothrow) DMLUConverterQV700(info);
    null_check(conv);
    return conv;
}

int DMLUConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E62QV700 *page = pageAs<ModeParam3E62QV700>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(info, 0, sizeof *info);
    info->dmlu_count = kSlots;
    for (int i = 0; i < kSlots; ++i) {
        info->dmlu[i].dmlu_valid = page->getDMLUValid(i);
        if (info->dmlu[i].dmlu_valid == kValid)
            info->dmlu[i].dmlu_lu = page->getDMLU(i);
    }
    return 0;
}

int DMLUConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E62QV700 *page = pageAs<ModeParam3E62QV700>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    int rc = page->setMode(info->mode);
    for (int i = 0; rc == 0 && i < kSlots; ++i) {
        rc = page->setDMLUValid(i, info->dmlu[i].set_valid);
        if (rc == 0 && info->dmlu[i].set_valid == kValid)
            rc = page->setDMLU(i, info->dmlu[i].dmlu_lu);
    }
    return rc;
}
