/*
 * Reads the format-progress pages of page 3E into the caller's records and writes the QV600 format
 * list. Each create function allocates the subclass the unit calls for, then stores the unit's
 * maximum LU count, which every walk uses as one of its bounds. The read converters zero the whole
 * record first, then fill each walked LU's entry. fillProgress maps each entry's status to a
 * percent, and for a failed format it also fills the sense key and code. percentOf and the sense
 * helpers are shared by every read path.
 */
#include "features/volumes/FormatStatusConverter.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E07.h"
#include "pages/ModeParam3E16.h"
#include "pages/ModeParam3E2B.h"
#include "pages/ModeParam3E37.h"
#include "pages/ModeParam3E38.h"

namespace {

constexpr int kSenseSize = 16;

// Entries of entrySize bytes from header that the page's layout has and
// its reply reached.
int entriesOf(const ModeParam &page, int header, int entrySize) {
    // The page size is capped by its field layout's length, and the header is then removed; the
    // remainder is divided rounding up, so a partial last entry still counts. For example, a
    // 16-byte header and 100 bytes give 84 bytes, and (84 + 31) / 32 = 3 entries; a size at or
    // below the header gives 0.
    const int body = std::min(page.getSize(), page.fieldBytes().getLength()) - header;
    return body <= 0 ? 0 : (body + entrySize - 1) / entrySize;
}

int walked(int luCount, int pageEntries) {
    return boundedCount(boundedCount(luCount, pageEntries), QV_FORMAT_LU_MAX);
}

int maxLUOf(Unit *unit) {
    // A null unit yields an LU count of 0 rather than a call through a null pointer.
    return unit != nullptr ? unit->getMaxLU() : 0;
}

// Format statuses.
constexpr int kFormatted = 0;
constexpr int kFormatting = 1;
constexpr int kFailed = 2;

}  // namespace

namespace formatstatus {

int percentOf(int progress) {
    // Only the low 16 bits are kept, and the product is computed unsigned. 0xFFFF gives 65535 x
    // 100 / 65536 = 99, and 0x8000 gives 50. Any value below 656 gives 0, which is reported as 1,
    // so a format in progress never shows 0.
    const unsigned int p = static_cast<unsigned int>(progress) & 0xFFFFu;
    const int percent = static_cast<int>(p * 100u / 65536u);
    return percent == 0 ? 1 : percent;
}

int senseKey(const unsigned char *ssb) {
    return ssb[2] & 0x0F;
}

// ssb must hold at least 14 bytes; fillProgress passes a 16-byte buffer.
int senseCode(const unsigned char *ssb) {
    return ssb[12] * 256 + ssb[13];
}

}  // namespace formatstatus

using formatstatus::percentOf;
using formatstatus::senseCode;
using formatstatus::senseKey;

namespace {

// The percent of entry lu by its status r.status: 100 formatted, the
// progress while formatting, -1 failed (with the sense key and code of the
// entry's sense bytes) or in statuses 3 and 4, else 0.
template <class Page, class Record>
void fillProgress(const Page &page, int lu, Record &r) {
    // Statuses 5 and 6 are not handled here and land in default with 0; callers that treat them
    // specially test for them before calling.
    switch (r.status) {
        case kFormatted:
            r.percent = 100;
            break;
        case kFormatting:
            r.percent = percentOf(page.getFormatPercent(lu));
            break;
        case kFailed: {
            // The buffer is zero-initialized, so any bytes getSSB leaves unwritten read as 0 in
            // the key and code.
            unsigned char ssb[kSenseSize] = {};
            page.getSSB(lu, ssb);
            r.percent = -1;
            r.err_code_sense_key = senseKey(ssb);
            r.err_code_sense_code = senseCode(ssb);
            break;
        }
        case 3:
        case 4:
            r.percent = -1;
            break;
        default:
            r.percent = 0;
            break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Format list (3E/37)

FormatListConverter *FormatListConverter::create(Unit *unit, FormatList *list) {
    // No model check is made, so every unit gets the QV600 converter; the format-list API refuses
    // other models before reaching this.
    FormatListConverter *conv = new (std::nothrow) FormatListConverterQV600(list);
    null_check(conv);
    conv->setLuCount(maxLUOf(unit));
    return conv;
}

int FormatListConverterQV600::structToParam(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E37>(pages, 0);
    if (page == nullptr || list == nullptr)
        return QV_ERR_INTERNAL;
    int rc = page->setMode(1);
    if (rc != 0)
        return rc;
    const int n = boundedCount(luCount, QV_FORMAT_LU_MAX);
    for (int lu = 0; lu < n; ++lu) {
        // Only the exact value 1 selects an LU; a value such as 2 is skipped, not taken as true.
        if (list->lu[lu] != 1)
            continue;
        rc = page->setFormatEntry(lu, 1);
        if (rc != 0)
            return rc;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Format list progress (3E/38, 3E/87)

FormatStatusListConverter *FormatStatusListConverter::create(Unit *unit, FormatStatusList *list) {
    // A null unit takes the plain QV600 class.
    FormatStatusListConverter *conv = unit != nullptr && unit->isQV600H()
                                          ? new (std::nothrow) FormatStatusListConverterQV600H(list)
                                          : new (std::nothrow) FormatStatusListConverterQV600(list);
    null_check(conv);
    conv->setLuCount(maxLUOf(unit));
    return conv;
}

int FormatStatusListConverterQV600::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E38>(pages, 0);
    if (page == nullptr || list == nullptr)
        return QV_ERR_INTERNAL;
    // The record is zeroed first, so entries past the walk, and fields a status leaves unset, read
    // as 0.
    std::memset(list, 0, sizeof *list);
    list->mode = static_cast<unsigned char>(page->getFomatMode());
    list->totalpercent = page->getTotalPercent();
    list->resttime = page->getRestTime();
    // 3E/38 entries are 32 bytes each after a 16-byte header.
    const int n = walked(luCount, entriesOf(*page, 16, 32));
    for (int lu = 0; lu < n; ++lu) {
        FormatStatus &r = list->lu[lu];
        r.entry = static_cast<unsigned char>(page->getEntry(lu));
        r.status = page->getFormatStatus(lu);
        // Status 6 is reported as 100 percent without going through fillProgress and keeps 6 in
        // r.status, unlike the every-LU list, which rewrites it to 0.
        if (r.status == 6)
            r.percent = 100;
        else
            fillProgress(*page, lu, r);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// One QV600 LU (3E/07 with 3E/16 or 3E/86)

namespace {
constexpr int kSingleSubpages[2] = {0x07, 0x16};
constexpr int kSingleSubpagesH[2] = {0x07, 0x86};
}  // namespace

LuFormatSingleStatusConverter *LuFormatSingleStatusConverter::create(Unit *unit, int lu,
                                                                     int *result) {
    LuFormatSingleStatusConverter *conv =
        unit != nullptr && unit->isQV600H()
            ? new (std::nothrow) LuFormatSingleStatusConverterQV600H(lu, result)
            : new (std::nothrow) LuFormatSingleStatusConverterQV600(lu, result);
    null_check(conv);
    conv->luCount = maxLUOf(unit);
    return conv;
}

int LuFormatSingleStatusConverter::getExtCode(int i) {
    // Only indices 0 and 1 exist: the first page is 0x07 in both classes, and the subclass's
    // subpages() supplies 0x16 or 0x86 for the second.
    return i == 0 || i == 1 ? subpages()[i] : 0;
}

const int *LuFormatSingleStatusConverter::subpages() const {
    return kSingleSubpages;
}

const int *LuFormatSingleStatusConverterQV600H::subpages() const {
    return kSingleSubpagesH;
}

int LuFormatSingleStatusConverterQV600::paramToStruct(ParamPG **pages) {
    auto *status = pageAs<ModeParam3E07>(pages, 0);
    auto *table = pageAs<ModeParam3E16>(pages, 1);
    if (status == nullptr || table == nullptr || result == nullptr)
        return QV_ERR_INTERNAL;
    *result = 0;
    // While an LU is formatting, the percent is returned at once, without reading the LU table.
    const int formatStatus = status->getFormatStatus(lu);
    if (formatStatus == kFormatting) {
        *result = percentOf(status->getFormatPercent(lu));
        return 0;
    }
    // Statuses 0, 5 and 6 go on to the LU-condition check; every other status is an error.
    if (formatStatus != kFormatted && formatStatus != 5 && formatStatus != 6)
        return QV_ERR_FORMAT_NOT_COMPLETED;
    // Only the low 4 bits of the condition are used, so 0x13 reads as 3 and reports 100.
    const int condition = table->getLuCondition(lu) & 0x0F;
    switch (condition) {
        case 0:
        case 3:
            *result = 100;
            return 0;
        case 1:
            return QV_ERR_LU_UNDEFINED;
        case 2:
        case 4:
        case 5:
            // These conditions succeed with the result left at the 0 set above.
            return 0;
        default:
            return QV_ERR_FORMAT_NOT_COMPLETED;
    }
}

// ---------------------------------------------------------------------------
// Every QV600 LU (3E/07)

LuFormatStatusListConverter *LuFormatStatusListConverter::create(Unit *unit,
                                                                 LuFormatStatusList *list) {
    LuFormatStatusListConverter *conv = new (std::nothrow) LuFormatStatusListConverterQV600(list);
    null_check(conv);
    conv->setLuCount(maxLUOf(unit));
    return conv;
}

int LuFormatStatusListConverterQV600::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E07>(pages, 0);
    if (page == nullptr || list == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(list, 0, sizeof *list);
    // 3E/07 entries are 20 bytes each after an 8-byte header.
    const int n = walked(luCount, entriesOf(*page, 8, 20));
    for (int lu = 0; lu < n; ++lu) {
        LuFormatStatus &r = list->lu[lu];
        const int s = page->getFormatStatus(lu);
        r.status = s;
        if (s == 5 || s == 6) {
            // Statuses 5 and 6 read as formatted, without and with the full percent.
            r.status = 0;
            r.percent = s == 6 ? 100 : 0;
        } else {
            fillProgress(*page, lu, r);
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Every RE500 LU (3E/07 or 3E/2B)

LuFormatStatusConverter::LuFormatStatusConverter(Unit *unit, int subpage, LuFormatStatusList *list)
    : SingleStructConverter(0x3E, 1, subpage, 0), list(list), luCount(maxLUOf(unit)) {}

namespace {

// One RE500 entry from a page with the 3E/07 accessors.
template <class Page>
void fillRE500(const Page &page, int n, LuFormatStatusList &list) {
    for (int lu = 0; lu < n; ++lu) {
        LuFormatStatus &r = list.lu[lu];
        r.status = page.getFormatStatus(lu);
        fillProgress(page, lu, r);
    }
}

}  // namespace

int LuFormatStatusConverter::paramToStruct(ModeParam *param) {
    if (list == nullptr || param == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(list, 0, sizeof *list);
    // The subpage given to the constructor selects the page class; a subpage other than 0x07 or
    // 0x2B leaves the cleared record and still returns 0.
    const int sub = getExtCode(0);
    if (sub == 0x07) {
        // dynamic_cast checks that the dispatched page has the expected class; a mismatch returns
        // QV_ERR_INTERNAL.
        auto *page = dynamic_cast<ModeParam3E07 *>(param);
        if (page == nullptr)
            return QV_ERR_INTERNAL;
        // Unlike the QV600 list, RE500 entries pass statuses 5 and 6 straight to fillProgress,
        // where they get percent 0.
        fillRE500(*page, walked(luCount, entriesOf(*page, 8, 20)), *list);
    } else if (sub == 0x2B) {
        auto *page = dynamic_cast<ModeParam3E2B *>(param);
        if (page == nullptr)
            return QV_ERR_INTERNAL;
        fillRE500(*page, walked(luCount, entriesOf(*page, 8, 20)), *list);
    }
    return 0;
}
