/*
 * Checks a caller's parity-correction LU list and converts between the caller's records and the
 * vendor mode pages: a register list is written into the 0x4B request page, and per-LU correction
 * state is read from the 0x4C status page. The factories choose the RE500, QV600 or QV700 subclass
 * by the unit's model type. They bind the converter to the unit and store the unit's LU count in
 * it. The construction mode then fixes the direction: mode 1 is accepted only by structToParam and
 * mode 2 only by paramToStruct. The subclasses differ only in which page classes they accept and
 * in which statuses carry a percentage.
 */
#include "features/volumes/ParityCorrectionConverter.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E4B.h"
#include "pages/ModeParam3E4C.h"

// Pins the record layouts the converters fill in, so a field added or reordered in a record fails
// the build here instead of shifting what callers read.
static_assert(sizeof(ParityCorrectionList) == 16392, "ParityCorrectionList is 16,392 bytes");
static_assert(offsetof(ParityCorrectionList, lu) == 8, "lu offset");
static_assert(sizeof(CorrectionLuStatus) == 12, "CorrectionLuStatus is 12 bytes");
static_assert(sizeof(ParityCorrectionStatusList) == 49152,
              "ParityCorrectionStatusList is 49,152 bytes");

namespace {

// Highest correction_mode the check accepts; because the comparison is unsigned, modes 0, 1 and 2
// pass and any negative mode fails.
constexpr unsigned int kLastCorrectionMode = 2;
// Statuses that carry a percentage on every model; the waiting one also
// carries its place in the queue.
constexpr int kRunning = 1;
constexpr int kWaiting = 2;
// QV700 only.
constexpr int kQV700Percent = 7;

// Passes a freshly allocated converter through null_check, so a failed nothrow new is caught
// inside the factory itself.
template <class Conv>
Conv *checked(Conv *conv) {
    null_check(conv);
    return conv;
}

// Binds the converter to the unit and keeps the unit's LU count.
ParityCorrectionConverter *bound(ParityCorrectionConverter *conv, Unit *unit) {
    // null_check has to come before the unit is read: an unknown model or a null unit leaves conv
    // null, and only this check stands between that case and unit->getMaxLU().
    null_check(conv);
    conv->setUnit(unit);
    conv->setLuCount(unit->getMaxLU());
    return conv;
}

int modeError(int mode) {
    return apiFail(QV_ERR_INTERNAL, "Invalid Parameter (mode) mode = %d", mode);
}

}  // namespace

// ---------------------------------------------------------------------------
// The list check

int parityCorrectionLuLimit(Unit *unit) {
    // A null unit yields a limit of 0, which makes every lu_count fail the check below.
    return unit != nullptr ? boundedCount(unit->getMaxLU(), QV_MAINT_LU_MAX) : 0;
}

int checkParityCorrectParam(Unit *unit, ParityCorrectionList *list) {
    if (unit == nullptr || list == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    const int limit = parityCorrectionLuLimit(unit);
    // The unsigned comparison also covers the lower bound: lu_count -1 becomes a huge value and
    // fails, just like 0 or any value above the limit.
    const unsigned int count = static_cast<unsigned int>(list->lu_count);
    if (count == 0 || count > static_cast<unsigned int>(limit))
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Outside the effective number(LUCount = %d), Number = 1 - %d",
                       list->lu_count, limit);
    if (static_cast<unsigned int>(list->correction_mode) > kLastCorrectionMode)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter (mode) mode = %d",
                       list->correction_mode);
    // One flag per possible LU number; a flag is indexed only after the range test passes, so the
    // index always stays below the limit.
    std::vector<bool> named(static_cast<std::size_t>(limit), false);
    for (unsigned int i = 0; i < count; ++i) {
        const int lu = list->lu[i];
        if (static_cast<unsigned int>(lu) >= static_cast<unsigned int>(limit))
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Outside the effective range(LUN = %d), Range = 0 - %d", lu, limit - 1);
        // Example: lu = {3, 5, 3} with lu_count 3 accepts 3 and 5, then fails at index 2 naming
        // LUN 3.
        if (named[static_cast<std::size_t>(lu)])
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Already parity correction registered(LUN = %d)", lu);
        named[static_cast<std::size_t>(lu)] = true;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Factories

namespace {

// The converter of the unit's model from make(model tag), a null pointer of
// the model's class; bound to the unit. MemoryAllocationError for any other
// model, as for exhausted memory.
template <class Make>
ParityCorrectionConverter *modelConverter(Unit *unit, Make make) {
    ParityCorrectionConverter *conv = nullptr;
    // A null unit switches on -1, which falls to the default branch with conv still null.
    switch (unit != nullptr ? unit->getQVType() : -1) {
        case QV_TYPE_RE500:
            // The null pointer carries only its type; the lambda recovers the class from it with
            // decltype and calls that class's static factory.
            conv = make(static_cast<ParityCorrectionConverterRE500 *>(nullptr));
            break;
        case QV_TYPE_QV600:
            conv = make(static_cast<ParityCorrectionConverterQV600 *>(nullptr));
            break;
        case QV_TYPE_QV700:
            conv = make(static_cast<ParityCorrectionConverterQV700 *>(nullptr));
            break;
        default:
            break;
    }
    return bound(conv, unit);
}

}  // namespace

ParityCorrectionConverter *ParityCorrectionConverter::createEntryLu(Unit *unit,
                                                                    ParityCorrectionList *list) {
    // kEntryLu fixes this converter's direction: only structToParam accepts it, and paramToStruct
    // logs a mode error.
    return modelConverter(unit, [list](auto *model) {
        return std::remove_pointer_t<decltype(model)>::createEntryLu(kEntryLu, list);
    });
}

ParityCorrectionConverter *ParityCorrectionConverter::createReferLu(
    Unit *unit, ParityCorrectionStatusList *list) {
    return modelConverter(unit, [list](auto *model) {
        return std::remove_pointer_t<decltype(model)>::createReferLu(kReferLu, list);
    });
}

ParityCorrectionConverterRE500 *ParityCorrectionConverterRE500::createEntryLu(
    int mode, ParityCorrectionList *list) {
    return checked(new (std::nothrow) ParityCorrectionConverterRE500(mode, list, nullptr));
}
ParityCorrectionConverterRE500 *ParityCorrectionConverterRE500::createReferLu(
    int mode, ParityCorrectionStatusList *list) {
    return checked(new (std::nothrow) ParityCorrectionConverterRE500(mode, nullptr, list));
}
ParityCorrectionConverterQV600 *ParityCorrectionConverterQV600::createEntryLu(
    int mode, ParityCorrectionList *list) {
    return checked(new (std::nothrow) ParityCorrectionConverterQV600(mode, list, nullptr));
}
ParityCorrectionConverterQV600 *ParityCorrectionConverterQV600::createReferLu(
    int mode, ParityCorrectionStatusList *list) {
    return checked(new (std::nothrow) ParityCorrectionConverterQV600(mode, nullptr, list));
}
ParityCorrectionConverterQV700 *ParityCorrectionConverterQV700::createEntryLu(
    int mode, ParityCorrectionList *list) {
    return checked(new (std::nothrow) ParityCorrectionConverterQV700(mode, list, nullptr));
}
ParityCorrectionConverterQV700 *ParityCorrectionConverterQV700::createReferLu(
    int mode, ParityCorrectionStatusList *list) {
    return checked(new (std::nothrow) ParityCorrectionConverterQV700(mode, nullptr, list));
}

// ---------------------------------------------------------------------------
// Model rules

bool ParityCorrectionConverter::carriesPercent(int status) const {
    // Statuses 1 and 2 on every model; for any other status, percent stays 0 from the memset in
    // getParityCorrectionStatusList.
    return status == kRunning || status == kWaiting;
}

bool ParityCorrectionConverterQV700::carriesPercent(int status) const {
    // QV700 adds status 7 for the percentage, but only kWaiting also reads a waiting number.
    return ParityCorrectionConverter::carriesPercent(status) || status == kQV700Percent;
}

ModeParam3E4B *ParityCorrectionConverterRE500::requestPage(ParamPG *page) const {
    // dynamic_cast yields null when the page object belongs to another model, and the conversions
    // turn that null into QV_ERR_INTERNAL.
    return dynamic_cast<ModeParam3E4BQV500 *>(page);
}
ModeParam3E4C *ParityCorrectionConverterRE500::statusPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E4CQV500 *>(page);
}
ModeParam3E4B *ParityCorrectionConverterQV600::requestPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E4BQV600 *>(page);
}
ModeParam3E4C *ParityCorrectionConverterQV600::statusPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E4CQV600 *>(page);
}
ModeParam3E4B *ParityCorrectionConverterQV700::requestPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E4BQV700 *>(page);
}
ModeParam3E4C *ParityCorrectionConverterQV700::statusPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E4CQV700 *>(page);
}

// ---------------------------------------------------------------------------
// Dispatch and conversions

int ParityCorrectionConverter::getExtCode(int) {
    // Example: an entry converter (mode 1) asks for subpage 0x4B and a refer converter (mode 2)
    // for 0x4C; any other mode gets 0.
    return mode == kEntryLu ? 0x4B : (mode == kReferLu ? 0x4C : 0);
}

int ParityCorrectionConverter::paramToStruct(ParamPG **pages) {
    if (mode != kReferLu)
        return modeError(mode);
    // Only pages[0] is used; a null array, or a page of the wrong model, reaches the conversion as
    // a null page.
    return getParityCorrectionStatusList(pages != nullptr ? statusPage(pages[0]) : nullptr);
}

int ParityCorrectionConverter::structToParam(ParamPG **pages) {
    if (mode != kEntryLu)
        return modeError(mode);
    return entryParityCorrectionList(pages != nullptr ? requestPage(pages[0]) : nullptr);
}

int ParityCorrectionConverter::entryParityCorrectionList(ModeParam3E4B *page) {
    if (list == nullptr)
        return apiFail(QV_ERR_INTERNAL, "Invalid Parameter : ent_info = NULL");
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    // The result of setLuCount gates the loop, so a rejected count writes no entries; every entry
    // then gets the same correction_mode, and the first nonzero rc stops the loop and is returned.
    int rc = page->setLuCount(list->lu_count);
    const int n = boundedCount(list->lu_count, QV_MAINT_LU_MAX);
    for (int i = 0; rc == 0 && i < n; ++i) {
        rc = page->setCorrectModeEntry(i, list->correction_mode);
        if (rc == 0)
            rc = page->setCorrectLuEntry(i, list->lu[i]);
    }
    return rc;
}

int ParityCorrectionConverter::getParityCorrectionStatusList(ModeParam3E4C *page) {
    if (statusList == nullptr)
        return apiFail(QV_ERR_INTERNAL, "Invalid Parameter : ref_info = NULL");
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    // Zeroing first means that LUs past an early break, and percent or waiting_number on statuses
    // that carry none, read back as 0.
    std::memset(statusList, 0, sizeof *statusList);
    // The loop runs over the LU count stored by the factory from the unit, not over any count the
    // caller gave.
    const int n = boundedCount(luCount, QV_MAINT_LU_MAX);
    for (int lu = 0; lu < n; ++lu) {
        const int status = page->getCorrectionStatus(lu);
        if (status < 0)
            break;  // the page holds no more LUs
        CorrectionLuStatus &r = statusList->lu[lu];
        r.status = status;
        if (carriesPercent(status))
            r.percent = page->getCorrectPercent(lu);
        if (status == kWaiting)
            r.waiting_number = page->getCorrectWaitingNo(lu);
    }
    // Returns 0 even when the page stopped early; the caller then sees the zeroed remainder.
    return 0;
}
