/*
 * Builds one request on page 3E/36 that reallocates, invalidates or restores a logical unit. The
 * three create functions fix the operation and either the LU number or the caller's record, and
 * build the QV600 class through its create. structToParam then maps the operation to the page's
 * mode and writes the target LU. A reallocation also writes the capacity and the new LU number
 * from the record. Nothing is read back from the page.
 */
#include "features/volumes/LogicalUnitReallocConverter.h"

#include <cstddef>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "pages/ModeParam3E36.h"

// The record's layout is pinned: 12 bytes with newlun at offset 8, so a change to its fields fails
// the build instead of writing the wrong bytes.
static_assert(sizeof(LUReallocInfo) == 12, "LUReallocInfo is 12 bytes");
static_assert(offsetof(LUReallocInfo, newlun) == 8, "newlun offset");

namespace {

// Request modes of page 3E/36.
constexpr int kModeInvalidate = 0;
constexpr int kModeReallocate = 1;
constexpr int kModeRestore = 2;

}  // namespace

LogicalUnitReallocConverter *LogicalUnitReallocConverter::createRealloc(Unit *unit,
                                                                        LUReallocInfo *info) {
    // The LU is passed as -1 because structToParam takes the target from info->lun for a
    // reallocation.
    return LogicalUnitReallocConverterQV600::create(unit, kRealloc, -1, info);
}

LogicalUnitReallocConverter *LogicalUnitReallocConverter::createInvalid(Unit *unit, int lun) {
    return LogicalUnitReallocConverterQV600::create(unit, kInvalid, lun, nullptr);
}

LogicalUnitReallocConverter *LogicalUnitReallocConverter::createRestore(Unit *unit, int lun) {
    return LogicalUnitReallocConverterQV600::create(unit, kRestore, lun, nullptr);
}

LogicalUnitReallocConverterQV600 *LogicalUnitReallocConverterQV600::create(Unit *, int operation,
                                                                           int lun,
                                                                           LUReallocInfo *info) {
    // The object keeps the info pointer itself, so the caller's record must outlive the converter
    // until structToParam has run.
    auto *conv = new (std::nothrow) LogicalUnitReallocConverterQV600(operation, lun, info);
    null_check(conv);
    return conv;
}

int LogicalUnitReallocConverterQV600::structToParam(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E36QV600>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    int mode = 0;
    // Invalidate and restore target the stored lun; only the reallocation case replaces it with
    // the record's LU.
    int target = lun;
    switch (operation) {
        case kRealloc:
            // The record is dereferenced here and again below, so a reallocation without one is
            // refused before any field is written.
            if (info == nullptr)
                return QV_ERR_INTERNAL;
            mode = kModeReallocate;
            target = info->lun;
            break;
        case kInvalid:
            mode = kModeInvalidate;
            break;
        case kRestore:
            mode = kModeRestore;
            break;
        default:
            return QV_ERR_INTERNAL;
    }
    // The setters are chained: the first nonzero code is returned and the later fields stay
    // unwritten.
    int rc = page->setMode(mode);
    if (rc == 0)
        rc = page->setLUN(target);
    if (rc == 0 && operation == kRealloc)
        rc = page->setLUCapa(info->lusize);
    if (rc == 0 && operation == kRealloc)
        rc = page->setNewLUN(info->newlun);
    return rc;
}
