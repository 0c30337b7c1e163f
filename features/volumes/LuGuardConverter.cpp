/*
 * Reads every LU's guard state from three pages into a LuGuardInformation record, and builds the
 * access-level and S-VOL disable requests on page 3E/3F. The request converters work from a guard
 * record read just before. Each request keeps the LU's last attribute byte, so the encoders keep
 * the bits that are not changed. Each class's create picks the class by model type.
 * getLuGuardInformation hands the read converter to Unit::modeSense. The check functions are the
 * gates the API functions run before a request: microprogram level, access level, retention term
 * and LU range.
 */
#include "features/volumes/LuGuardConverter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E16.h"
#include "pages/ModeParam3E3F.h"
#include "pages/ModeParam3E45.h"
#include "pages/ModeParam3E82.h"
#include "pages/ModeParam3E84.h"

namespace {

// The check condition of a unified-LU page the array cannot give (5/95/36).
constexpr int kNoUnifiedLuPage = 0x1059536;
constexpr int kUnifiedPageIndex = 2;
// Page geometry: LU list records of 32 bytes from 16, guard records of 16
// bytes from 80.
constexpr int kListBase = 16;
constexpr int kListRecord = 32;
constexpr int kGuardBase = 80;
constexpr int kGuardRecord = 16;
// The guard request.
constexpr int kActionAccessLevel = 0x80;
constexpr int kOperation = 1;
// lu_valid of a unified LU.
constexpr int kUnifiedLu = 2;
// Attribute bits.
constexpr int kUnusedBits = 0x07;
constexpr int kSVolDisable = 0x08;
constexpr int kInhibitMode = 0x30;
constexpr int kRestricted = 0x40;
constexpr int kLevelBit = 0x80;

constexpr char kEnhancedRevision[] = "x6x7";
constexpr char kVersionMessage[] = "Unsupported Version : Version = %s";

// Records a page of that geometry holds: as far as both its layout and the
// received body reach.
int recordsOf(const ModeParam &page, int base, int record) {
    // The smaller of the page's layout size and its received field bytes limits the body. Example:
    // size 100, field length 200, base 16, record 32 gives (100 - 16) / 32 = 2 records.
    const int body = std::min(page.getSize(), page.fieldBytes().getLength()) - base;
    return body <= 0 ? 0 : body / record;
}

// The message is logged only when report is set; the code is returned either way.
int refuse(bool report, int code, const char *format, int value) {
    if (report)
        apiErrorPut(code, format, value);
    return code;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading

LuGuardInformationConverter *LuGuardInformationConverter::create(Unit *unit,
                                                                 LuGuardInformation *info) {
    // Without a unit the bound is 0 and the QV600 class is chosen, so paramToStruct fills no LU
    // records.
    const int bound = unit != nullptr ? unit->getMaxLU() : 0;
    LuGuardInformationConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        conv = new (std::nothrow) LuGuardInformationConverterQV700(info, bound);
    else if (unit != nullptr && unit->isQV600H())
        conv = new (std::nothrow) LuGuardInformationConverterQV600H(info, bound);
    else
        conv = new (std::nothrow) LuGuardInformationConverterQV600(info, bound);
    null_check(conv);
    return conv;
}

int LuGuardInformationConverter::getExtCode(int i) {
    switch (i) {
        case 0:
            // Index 0 is the model's LU list page, 1 is 3E/45, and any other index is the
            // unified-LU page.
            return listPage;
        case 1:
            return 0x45;
        default:
            return unifiedPage;
    }
}

int LuGuardInformationConverter::errorThrough(int i, int err) {
    // Returning 1 lets only this one failure, on the unified-LU page, through. Any other page or
    // code stays an error.
    return i == kUnifiedPageIndex && err == kNoUnifiedLuPage ? 1 : 0;
}

int LuGuardInformationConverter::paramToStruct(ParamPG **pages) {
    if (pages == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    auto *list = pageAs<ModeParam3E16>(pages, 0);
    auto *guard = pageAs<ModeParam3E45>(pages, 1);
    // This page is not type-checked here; each subclass's unifiedSize casts it and yields -1 when
    // it is not the expected type.
    ParamPG *unified = pages[kUnifiedPageIndex];
    if (list == nullptr || guard == nullptr)
        return QV_ERR_INTERNAL;

    // Clearing first leaves LUs beyond n all zero. It also leaves zero in the fields that a record
    // with access_level_valid 0 skips.
    std::memset(info, 0, sizeof *info);
    info->expirationlock = guard->getExpirationLock();
    // The count is narrowed three times: to the unit's bound, to the record's QV_LU_MAX entries,
    // and to what the list and guard pages hold.
    int n = boundedCount(luBound, QV_LU_MAX);
    n = boundedCount(n, recordsOf(*list, kListBase, kListRecord));
    n = boundedCount(n, recordsOf(*guard, kGuardBase, kGuardRecord));
    for (int i = 0; i < n; ++i) {
        LuGuard &e = info->lu[i];
        e.lu_valid = list->getLuValidStatus(i);
        if (e.lu_valid == kUnifiedLu)
            e.capacity = unified != nullptr ? unifiedSize(unified, i) : -1;
        else
            e.capacity = list->getLuCapacity(i);
        e.access_level_valid = guard->getAccessLevelValid(i);
        if (e.access_level_valid == 0)
            continue;
        // The low three bits are dropped before decoding. Examples: 0xC8 gives svol_disable 1,
        // inhibit 0 and level 4. 0x40 gives level 2. 0x88 gives access_level_status 1 with level,
        // S-VOL flag and inhibit all 0.
        const int a = guard->getAccessLevel(i) & ~kUnusedBits;
        if (a & kSVolDisable)
            e.svol_disable = 1;
        e.access_inhibit_mode = a & kInhibitMode;
        if (a & kLevelBit) {
            if (a & kRestricted) {
                e.access_level = 4;
            } else {
                e.access_level_status = 1;
                // With the level bit set and the restricted bit clear, the S-VOL flag and inhibit
                // mode decoded just above are reset to 0.
                e.svol_disable = 0;
                e.access_inhibit_mode = 0;
            }
        } else {
            e.access_level = (a & kRestricted) ? 2 : 0;
        }
        // The raw byte is kept because the request converters encode their change on top of it.
        e.access_attr = a;
        e.changeable_attr = guard->getNotChangeFlag(i) & ~kUnusedBits;
        e.retention_term = guard->getRetentionTerm(i);
    }
    return 0;
}

int LuGuardInformationConverterQV600::unifiedSize(ParamPG *page, int lu) const {
    auto *p = dynamic_cast<ModeParam3E82 *>(page);
    return p != nullptr ? p->getLuSize(lu) : -1;
}

int LuGuardInformationConverterQV600H::unifiedSize(ParamPG *page, int lu) const {
    auto *p = dynamic_cast<ModeParam3E84 *>(page);
    return p != nullptr ? p->getLuSize(lu) : -1;
}

int LuGuardInformationConverterQV700::unifiedSize(ParamPG *page, int lu) const {
    auto *p = dynamic_cast<ModeParam3E84 *>(page);
    return p != nullptr ? p->getLuSize(lu) : -1;
}

// ---------------------------------------------------------------------------
// Requests

LuGuardAccessLevelConverter *LuGuardAccessLevelConverter::create(
    Unit *unit, const LuAccessLevel *level, const LuGuardInformation *current) {
    if (level == nullptr || current == nullptr)
        null_check(nullptr);
    LuGuardAccessLevelConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        conv = new (std::nothrow) LuGuardAccessLevelConverterQV700(level, current);
    else
        conv = new (std::nothrow) LuGuardAccessLevelConverterQV600(level, current);
    null_check(conv);
    return conv;
}

int LuGuardAccessLevelConverter::structToParam(ParamPG **pages) {
    ModeParam3E3F *page = pageAs<ModeParam3E3F>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    // The LU is range-checked before it indexes current->lu, since the unit's LU count may exceed
    // the record.
    if (checkGuardRecordLU(level.lu) != 0)
        return QV_ERR_INVALID_PARAMETER;
    const int c = current->lu[level.lu].access_attr;
    const int access = ModeParam3E45::encodeAccessLevel(c, level.access_level);
    // A negative encoding means the level could not be encoded onto the current byte, and the
    // request is refused before any field is set.
    if (access < 0)
        return apiFail(QV_ERR_INTERNAL, "Invalid Access Level = 0x%08X",
                       static_cast<unsigned int>(level.access_level));
    // The fields are written in order and the first nonzero code stops the rest.
    int rc = page->setAccessLevel(access);
    if (rc == 0)
        rc = page->setActionMode(kActionAccessLevel);
    if (rc == 0)
        rc = page->setGuardLU(level.lu);
    if (rc == 0)
        rc = page->setOpeCode(kOperation);
    if (rc == 0)
        rc = page->setRetentionTerm(level.retention_term);
    return rc;
}

LuGuardSvolConverter *LuGuardSvolConverter::create(Unit *unit, int lu, int mode,
                                                   const LuGuardInformation *current) {
    LuGuardSvolConverter *conv = nullptr;
    const int model = unit != nullptr ? unit->getQVType() : -1;
    // Only model types QV600 and QV700 with a record get an object. Anything else leaves conv null
    // and goes to null_check.
    if (current != nullptr && model == QV_TYPE_QV600)
        conv = new (std::nothrow) LuGuardSvolConverterQV600(lu, mode, current);
    else if (current != nullptr && model == QV_TYPE_QV700)
        conv = new (std::nothrow) LuGuardSvolConverterQV700(lu, mode, current);
    null_check(conv);
    return conv;
}

int LuGuardSvolConverter::structToParam(ParamPG **pages) {
    ModeParam3E3F *page = pageAs<ModeParam3E3F>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    if (checkGuardRecordLU(lu) != 0)
        return QV_ERR_INVALID_PARAMETER;
    const int access =
        ModeParam3E45::encodeSVolDisable(current->lu[lu].access_attr, mode != 0 ? 1 : 0);
    int rc = page->setGuardLU(lu);
    if (rc == 0)
        rc = page->setActionMode(kActionAccessLevel);
    if (rc == 0)
        rc = page->setOpeCode(kOperation);
    if (rc == 0)
        rc = page->setAccessLevel(access);
    return rc;
}

// ---------------------------------------------------------------------------
// Shared functions

int getLuGuardInformation(Unit *unit, LuGuardInformation *info) {
    if (unit == nullptr || info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    std::unique_ptr<LuGuardInformationConverter> conv(
        LuGuardInformationConverter::create(unit, info));
    // -1 is passed as the controller argument, as in every modeSense and modeSelect call of the
    // guard functions.
    return unit->modeSense(conv.get(), -1);
}

int checkLdevEnhanceMicroVersion(Unit *unit, bool report) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    switch (unit->getQVType()) {
        case QV_TYPE_QV700:
            return 0;
        case QV_TYPE_QV600: {
            const int device = unit->getDeviceType();
            // Device types from QV_DEVICE_BASE to QV_DEVICE_S are too old below "x6x7".
            // QV_DEVICE_AT_XS is refused with the version code at any revision.
            const bool older = device >= QV_DEVICE_BASE && device <= QV_DEVICE_S &&
                               unit->versionCompare(kEnhancedRevision) < 0;
            if (device == QV_DEVICE_AT_XS || older) {
                if (report)
                    apiErrorPut(QV_ERR_UNSUPPORTED_MICRO, kVersionMessage, unit->getMicro(-1));
                return QV_ERR_UNSUPPORTED_MICRO;
            }
            // Only these device types, at or above the revision, reach 0. Every other QV600 device
            // type gets the device refusal.
            if (device >= QV_DEVICE_BASE && device <= QV_DEVICE_S)
                return 0;
            return refuse(report, QV_ERR_UNSUPPORTED_DEVICE,
                          "Unsupported Device Type: deviceType(QV600) = %d", device);
        }
        default:
            // The refusal names the model type, not the device type.
            return refuse(report, QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                          unit->getQVType());
    }
}

int checkAccessLevel(int level) {
    if (level == 0 || level == 2 || level == 4)
        return 0;
    return apiFail(QV_ERR_INVALID_PARAMETER, "Illegal Parameter(Access Level) = 0x%08X",
                   static_cast<unsigned int>(level));
}

int checkLDEVRetentionTermStatus(Unit *unit, const LuAccessLevel *level) {
    if (unit == nullptr || level == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    if (checkLdevEnhanceMicroVersion(unit, false) != 0)
        return 0;
    const unsigned int term = static_cast<unsigned int>(level->retention_term);
    // 0xFFFFFFFF is allowed past the maximum. Example: QV_RETENTION_TERM_MAX + 1 is refused, and
    // 0xFFFFFFFF passes.
    if (term != 0xFFFFFFFFu && term > QV_RETENTION_TERM_MAX)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Illegal Retention Term = %u", term);
    return 0;
}

int checkRetentionTerm(Unit *unit, int level, unsigned int term, unsigned int current) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    if (checkLdevEnhanceMicroVersion(unit, false) != 0)
        return 0;
    if (level == 0) {
        if (term != 0)
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Retention Term was specified with Read/Write (RetentionTerm=%u)", term);
        return 0;
    }
    // The comparison is unsigned. Example: current 100 with term 50 is refused, while term
    // 0xFFFFFFFF passes. A current 0xFFFFFFFF refuses any finite term, such as 100.
    if (term != 0xFFFFFFFFu && term < current)
        return apiFail(QV_ERR_TERM_SHORTER, "Specified term is short (current=%u:specify=%u)",
                       current, term);
    return 0;
}

int checkGuardRecordLU(int lu) {
    // The valid range is 0 to QV_LU_MAX - 1 (0 to 4,095). Negative numbers fall outside it too.
    if (lu >= 0 && lu < QV_LU_MAX)
        return 0;
    return apiFail(QV_ERR_INVALID_PARAMETER,
                   "Outside the effective range(LUN = %d), Range = 0 - %d", lu, QV_LU_MAX - 1);
}
