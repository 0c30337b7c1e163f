/*
 * Converts between the caller's quick-format records and the vendor pages: options and the LU list
 * are written into request page 0x46, while options and per-LU progress are read from status page
 * 0x47. The factories pick the QV600 or QV700 subclass by model type, and only the LU-list forms
 * store the unit's LU count. The mode given at creation selects the page code in getExtCode and
 * the direction through paramToStruct or structToParam, and it decides which one bound record is
 * used. The models differ in their format-mode rule: QV600 compares the microprogram revision of
 * its stored unit, while QV700 tests a function-revision bit.
 */
#include "features/volumes/QuickFormatConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E46.h"
#include "pages/ModeParam3E47.h"

// The records cross into the bridge at fixed sizes.
static_assert(sizeof(QuickFormatOption) == 16, "QuickFormatOption is 16 bytes");
static_assert(sizeof(QuickFormatList) == 4096, "QuickFormatList is 4,096 bytes");
static_assert(sizeof(QuickFormatStatus) == 16, "QuickFormatStatus is 16 bytes");
static_assert(offsetof(QuickFormatStatus, status) == 4, "status offset");
static_assert(sizeof(QuickFormatStatusList) == 65544, "QuickFormatStatusList is 65,544 bytes");
static_assert(offsetof(QuickFormatStatusList, lu) == 8, "lu offset");

namespace {

// The first QV600 microprogram with the format mode.
constexpr char kFormatModeRevision[] = "x6xA/R";
// Request bytes of page 3E/46.
constexpr int kRequestPriority = 1;
// Request-byte values are bits: setQuickFormatOption ORs priority and format mode together (1|4 =
// 5), while the LU list uses 2 on its own.
constexpr int kRequestLuList = 2;
constexpr int kRequestFormatMode = 4;
// Statuses that carry a percentage, and the one that also carries a place
// in the waiting queue.
constexpr int kRunning = 2;
// Local to quick format: percent is read for statuses 2 and 4, and a waiting number for 4 only.
constexpr int kWaiting = 4;

int maxLUOf(Unit *unit) {
    // A null unit gives an LU count of 0, so the list conversions then touch no entries.
    return unit != nullptr ? unit->getMaxLU() : 0;
}

template <class Conv>
Conv *checked(Conv *conv) {
    null_check(conv);
    return conv;
}

}  // namespace

// ---------------------------------------------------------------------------
// Factories

namespace {

// The model's converter from qv600() or qv700(); MemoryAllocationError for
// any other model, as for exhausted memory.
template <class MakeQV600, class MakeQV700>
QuickFormatConverter *modelConverter(Unit *unit, MakeQV600 qv600, MakeQV700 qv700) {
    QuickFormatConverter *conv = nullptr;
    // Only QV600 and QV700 are handled; any other model, or a null unit, leaves conv null for
    // checked to reject.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV600)
        conv = qv600();
    else if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        conv = qv700();
    return checked(conv);
}

QuickFormatConverter *optionConverter(Unit *unit, int mode, QuickFormatOption *option) {
    // Only the QV600 option converter stores the unit, because its format-mode rule reads the
    // microprogram revision.
    return modelConverter(
        unit, [&] { return QuickFormatConverterQV600::createOption(unit, mode, option); },
        [&] { return QuickFormatConverterQV700::createOption(mode, option); });
}

}  // namespace

QuickFormatConverter *QuickFormatConverter::createGetOption(Unit *unit, QuickFormatOption *option) {
    return optionConverter(unit, kGetOption, option);
}

QuickFormatConverter *QuickFormatConverter::createSetOption(Unit *unit, QuickFormatOption *option) {
    return optionConverter(unit, kSetOption, option);
}

QuickFormatConverter *QuickFormatConverter::createEntryLu(Unit *unit, QuickFormatList *list) {
    QuickFormatConverter *conv = modelConverter(
        unit, [&] { return QuickFormatConverterQV600::createEntryLu(kEntryLu, list); },
        [&] { return QuickFormatConverterQV700::createEntryLu(kEntryLu, list); });
    // Runs after checked has rejected a null converter; the option forms set no LU count because
    // they read no LUs.
    conv->setLuCount(maxLUOf(unit));
    return conv;
}

QuickFormatConverter *QuickFormatConverter::createReferLu(Unit *unit, QuickFormatStatusList *list) {
    QuickFormatConverter *conv = modelConverter(
        unit, [&] { return QuickFormatConverterQV600::createReferLu(unit, kReferLu, list); },
        [&] { return QuickFormatConverterQV700::createReferLu(kReferLu, list); });
    conv->setLuCount(maxLUOf(unit));
    return conv;
}

QuickFormatConverterQV600 *QuickFormatConverterQV600::createOption(Unit *unit, int mode,
                                                                   QuickFormatOption *option) {
    return checked(new (std::nothrow)
                       QuickFormatConverterQV600(unit, mode, option, nullptr, nullptr));
}

QuickFormatConverterQV600 *QuickFormatConverterQV600::createEntryLu(int mode,
                                                                    QuickFormatList *list) {
    // The QV600 entry converter stores no unit, since entryQuickFormatList never consults
    // formatModeSupported.
    return checked(new (std::nothrow)
                       QuickFormatConverterQV600(nullptr, mode, nullptr, list, nullptr));
}

QuickFormatConverterQV600 *QuickFormatConverterQV600::createReferLu(Unit *unit, int mode,
                                                                    QuickFormatStatusList *list) {
    return checked(new (std::nothrow)
                       QuickFormatConverterQV600(unit, mode, nullptr, nullptr, list));
}

QuickFormatConverterQV700 *QuickFormatConverterQV700::createOption(int mode,
                                                                   QuickFormatOption *option) {
    return checked(new (std::nothrow) QuickFormatConverterQV700(mode, option, nullptr, nullptr));
}

QuickFormatConverterQV700 *QuickFormatConverterQV700::createEntryLu(int mode,
                                                                    QuickFormatList *list) {
    return checked(new (std::nothrow) QuickFormatConverterQV700(mode, nullptr, list, nullptr));
}

QuickFormatConverterQV700 *QuickFormatConverterQV700::createReferLu(int mode,
                                                                    QuickFormatStatusList *list) {
    return checked(new (std::nothrow) QuickFormatConverterQV700(mode, nullptr, nullptr, list));
}

// ---------------------------------------------------------------------------
// Model rules

bool QuickFormatConverterQV600::formatModeSupported() const {
    // With no stored unit there is no format mode, and the option and status reads leave
    // format_mode at 0.
    return qfUnit != nullptr && qfUnit->versionCompare(kFormatModeRevision) >= 0;
}

bool QuickFormatConverterQV600::formatModeSettable() const {
    // Repeats the same test at set time, so on an older microprogram the caller's format mode is
    // dropped even when change_index names it.
    return formatModeSupported();
}

ModeParam3E46 *QuickFormatConverterQV600::requestPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E46QV600 *>(page);
}

ModeParam3E47 *QuickFormatConverterQV600::statusPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E47QV600 *>(page);
}

bool QuickFormatConverterQV700::formatModeSupported() const {
    // Only a result of exactly 1 counts as supported; any other return value leaves the format
    // mode off.
    return unit != nullptr && unit->isFuncRevEnable(0, 0x08) == 1;
}

ModeParam3E46 *QuickFormatConverterQV700::requestPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E46QV700 *>(page);
}

ModeParam3E47 *QuickFormatConverterQV700::statusPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E47QV700 *>(page);
}

// ---------------------------------------------------------------------------
// Dispatch

int QuickFormatConverter::getExtCode(int) {
    // Example: reading the options and reading the status list both use 0x47, while setting the
    // options and registering the LU list both use 0x46.
    switch (mode) {
        case kGetOption:
        case kReferLu:
            return 0x47;
        case kSetOption:
        case kEntryLu:
            return 0x46;
        default:
            return 0;
    }
}

int QuickFormatConverter::paramToStruct(ParamPG **pages) {
    // Guards the direction: the write modes 2 and 3 are refused here before any page is inspected.
    if (mode != kGetOption && mode != kReferLu)
        return QV_ERR_INTERNAL;
    ModeParam3E47 *page = pages != nullptr ? statusPage(pages[0]) : nullptr;
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    // One status page serves two records, and the mode picks which one is filled.
    return mode == kGetOption ? getQuickFormatOption(*page) : getQuickFormatStatusList(*page);
}

int QuickFormatConverter::structToParam(ParamPG **pages) {
    if (mode != kSetOption && mode != kEntryLu)
        return QV_ERR_INTERNAL;
    ModeParam3E46 *page = pages != nullptr ? requestPage(pages[0]) : nullptr;
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    return mode == kSetOption ? setQuickFormatOption(*page) : entryQuickFormatList(*page);
}

// ---------------------------------------------------------------------------
// Conversions

int QuickFormatConverter::getQuickFormatOption(ModeParam3E47 &page) {
    if (option == nullptr)
        return QV_ERR_INTERNAL;
    // Zeroed first so format_mode stays 0 whenever valid_index lacks the format bit.
    std::memset(option, 0, sizeof *option);
    option->valid_index = QV_QF_PRIORITY_MODE;
    if (formatModeSupported())
        option->valid_index |= QV_QF_FORMAT_MODE;
    option->priority_mode = page.getPriorityMode();
    if ((option->valid_index & QV_QF_FORMAT_MODE) != 0)
        option->format_mode = page.getFormatMode();
    return 0;
}

int QuickFormatConverter::getQuickFormatStatusList(ModeParam3E47 &page) {
    if (statusList == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(statusList, 0, sizeof *statusList);
    statusList->priority_mode = page.getPriorityMode();
    // Same rule as for the options: format_mode reads 0 unless the model supports it.
    if (formatModeSupported())
        statusList->format_mode = page.getFormatMode();
    const int n = boundedCount(luCount, QV_MAINT_LU_MAX);
    for (int lu = 0; lu < n; ++lu) {
        const int status = page.getFormatStatus(lu);
        if (status < 0)
            break;  // the page holds no more LUs
        QuickFormatStatus &r = statusList->lu[lu];
        r.status = status;
        // Any nonzero status marks the LU as entered; for example, status 4 gives entry 1, a
        // percent and a waiting number, while status 2 gives entry 1 and a percent only.
        r.entry = status != 0 ? 1 : 0;
        if (status == kRunning || status == kWaiting)
            r.percent = page.getFormatPercent(lu);
        if (status == kWaiting)
            r.waiting_number = page.getFormatWaitingNo(lu);
    }
    return 0;
}

int QuickFormatConverter::setQuickFormatOption(ModeParam3E46 &page) {
    if (option == nullptr)
        return QV_ERR_INTERNAL;
    // request collects one bit for each field that was actually written to the page.
    int request = 0;
    int rc = 0;
    if ((option->change_index & QV_QF_PRIORITY_MODE) != 0) {
        rc = page.setPriorityMode(option->priority_mode);
        if (rc != 0)
            return rc;
        request |= kRequestPriority;
    }
    // When change_index names the format mode but the model will not set it, the field is skipped
    // and its bit stays out of request; for example, both bits on an older QV600 send request 1.
    if ((option->change_index & QV_QF_FORMAT_MODE) != 0 && formatModeSettable()) {
        rc = page.setFormatMode(option->format_mode);
        if (rc != 0)
            return rc;
        request |= kRequestFormatMode;
    }
    // Written last, and only after every named field succeeded, because an earlier failure returns
    // before this point; a change_index of 0 would send request 0.
    return page.setMode(request);
}

int QuickFormatConverter::entryQuickFormatList(ModeParam3E46 &page) {
    if (list == nullptr)
        return QV_ERR_INTERNAL;
    // The request byte goes first, and its failure skips every entry.
    int rc = page.setMode(kRequestLuList);
    const int n = boundedCount(luCount, QV_MAINT_LU_MAX);
    for (int lu = 0; rc == 0 && lu < n; ++lu)
        rc = page.setFormatEntry(lu, list->lu[lu]);
    return rc;
}
