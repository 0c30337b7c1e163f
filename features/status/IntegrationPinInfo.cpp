/*
 * Builds a PINInformation from a pinned-data page and a unified-LU page. create picks the subclass
 * by model, LU mode and device type. The subclasses only choose the subpage codes and how the
 * unified-LU page is parsed, while paramToStruct runs the shared algorithm. single_lu is filled
 * first from page 0, then each unite_lu entry is derived from single_lu and the LU list page 1
 * gives for a parent, so the two passes must stay in that order. A null pages[1] is read as the
 * array not offering the unified-LU page.
 */
#include "features/status/IntegrationPinInfo.h"

#include <climits>
#include <cstddef>
#include <cstring>
#include <vector>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/status/PINConverter.h"
#include "features/status/PinCountsOlder.h"
#include "pages/ModeParam3E17.h"
#include "pages/ModeParam3E23.h"
#include "pages/ModeParam3E30.h"
#include "pages/ModeParam3E32.h"
#include "pages/ModeParam3E82.h"
#include "pages/ModeParam3E84.h"

// The offsets give two int arrays of 16,384 bytes each, one per LU, for single_lu and unite_lu.
static_assert(sizeof(PINInformation) == 32768, "PINInformation is 32,768 bytes");
static_assert(offsetof(PINInformation, single_lu) == 0, "single_lu offset");
static_assert(offsetof(PINInformation, unite_lu) == 16384, "unite_lu offset");

namespace {

// These are the defined-status values that paramToStruct treats as a unified parent and a unified
// member.
constexpr int kStatusParent = 2;
constexpr int kStatusMember = 3;

// Status and count of LUs 0..n-1; an LU beyond the page's entries reads a
// status of -1 and gets the count 0.
template <class Page>
void readLus(const Page &page, int n, int *status, int *counts) {
    for (int i = 0; i < n; ++i) {
        status[i] = page.getLuDefinedStatus(i);
        // A negative status yields count 0, so an LU past the page's entries contributes nothing
        // to any sum.
        counts[i] = status[i] < 0 ? 0 : page.getPinInfo(i);
    }
}

// The listed LUs of a parent on the pages that give a member count and a
// member list (3E/23, 3E/32): at most capacity of them.
template <class Page>
int listedLus(const Page &page, int lu, int *lus, int capacity) {
    // The child count is clamped to capacity, which paramToStruct sets to n, so the lus vector
    // cannot be overrun.
    const int n = boundedCount(page.getChildLuCount(lu), capacity);
    for (int j = 0; j < n; ++j)
        lus[j] = page.getChildLuNumber(lu, j);
    return n;
}

}  // namespace

IntegrationPinInfo *IntegrationPinInfo::create(Unit *unit, PINInformation *info) {
    if (unit == nullptr)
        return nullptr;
    // The LU count comes from getMaxLU and is clamped again to kPinLuCapacity when the pages are
    // read.
    const int lus = unit->getMaxLU();
    switch (unit->getQVType()) {
        case QV_TYPE_RE500:
            if (unit->is128LUMode())
                return new IntegrationPinInfoEx(lus, info);
            return new IntegrationPinInfo(lus, info);
        case QV_TYPE_QV600:
            if (unit->isQV600H())
                return new IntegrationPinInfoQV600H(lus, info);
            return new IntegrationPinInfoQV600(lus, info);
        case QV_TYPE_QV700:
            switch (unit->getDeviceType()) {
                case QV_DEVICE_BASE:
                    return new IntegrationPinInfoQV700(lus, info);
                case QV_DEVICE_H:
                    return new IntegrationPinInfoQV700H(lus, info);
                case QV_DEVICE_S:
                case QV_DEVICE_AT_XS:
                    return new IntegrationPinInfoQV700S(lus, info);
                default:
                    return nullptr;
            }
        default:
            return nullptr;
    }
}

int IntegrationPinInfo::errorThrough(int i, int err) {
    // Only page index 1 may fail with these two check conditions; the same errors on page 0 are
    // not let through.
    return i == 1 && (err == QV_CHECK_CONDITION(0x05, 0x95, 0x36) ||
                      err == QV_CHECK_CONDITION(0x05, 0x24, 0x00));
}

int IntegrationPinInfo::paramToStruct(ParamPG **pages) {
    if (pages == nullptr)
        return QV_ERR_INTERFACE;
    auto *p17 = pageAs<ModeParam3E17>(pages, 0);
    auto *p30 = pageAs<ModeParam3E30>(pages, 0);
    ParamPG *united = pages[1];
    // Page 0 must be 3E/17 or 3E/30. A page 1 of the wrong kind is rejected here, before the
    // record is cleared, so a failure leaves the record as it was.
    if ((p17 == nullptr && p30 == nullptr) || (united != nullptr && !acceptsUnitedPage(united)))
        return QV_ERR_INTERFACE;

    std::memset(info, 0, sizeof *info);
    const int n = boundedCount(luCount, kPinLuCapacity);
    // On the older layout the counts are taken without statuses, so unite_lu stays at the zero
    // from the memset. The loop is bounded by the entry count, the LU count and what the body
    // holds.
    if (isOlderPinLayout(qvType, revision)) {
        PinCountsOlder older(p17 != nullptr ? static_cast<const ModeParam &>(*p17) : *p30);
        const int m = boundedCount(boundedCount(older.getEntryCount(), n), older.entriesInBody());
        for (int i = 0; i < m; ++i)
            info->single_lu[i] = older.getPinInfo(i);
        return 0;
    }

    std::vector<int> status(static_cast<size_t>(n));
    if (p17 != nullptr)
        readLus(*p17, n, status.data(), info->single_lu);
    else
        readLus(*p30, n, status.data(), info->single_lu);
    if (united == nullptr)
        return 0;  // the array does not offer the unified-LU page

    std::vector<int> lus(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // A member is skipped, so its unite_lu keeps the 0 from the memset.
        if (status[i] == kStatusMember)
            continue;
        if (status[i] != kStatusParent) {
            info->unite_lu[i] = info->single_lu[i];
            continue;
        }
        // For example, with n = 8, a parent 4 whose list is 4, 5, 9 and counts 10, 20 and 30: LU 9
        // is skipped and the sum is 30. The long long sum is then clamped into int range.
        const int k = unifiedLus(united, i, lus.data(), n);
        long long sum = 0;
        for (int j = 0; j < k; ++j) {
            const int m = lus[static_cast<size_t>(j)];
            if (m >= 0 && m < n)
                sum += info->single_lu[m];
        }
        info->unite_lu[i] =
            sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
    }
    return 0;
}

// ---- unified-LU pages -------------------------------------------------------

// 3E/23 has no page class of its own: the generic page read through its view.
bool IntegrationPinInfo::acceptsUnitedPage(ParamPG *page) const {
    // Any ModeParam is accepted because 3E/23 is read through a ModeParam3E23 view built over the
    // generic page.
    return dynamic_cast<ModeParam *>(page) != nullptr;
}

int IntegrationPinInfo::unifiedLus(ParamPG *page, int lu, int *lus, int capacity) const {
    // A temporary ModeParam3E23 view is made over the page for each parent LU.
    return listedLus(ModeParam3E23(*dynamic_cast<ModeParam *>(page)), lu, lus, capacity);
}

bool IntegrationPinInfoEx::acceptsUnitedPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E32 *>(page) != nullptr;
}

int IntegrationPinInfoEx::unifiedLus(ParamPG *page, int lu, int *lus, int capacity) const {
    // This dynamic_cast, like those below, relies on acceptsUnitedPage having accepted the page in
    // paramToStruct.
    return listedLus(*dynamic_cast<ModeParam3E32 *>(page), lu, lus, capacity);
}

bool IntegrationPinInfoQV600::acceptsUnitedPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E82 *>(page) != nullptr;
}

int IntegrationPinInfoQV600::unifiedLus(ParamPG *page, int lu, int *lus, int capacity) const {
    return dynamic_cast<ModeParam3E82 *>(page)->listUnifiedLus(lu, lus, capacity);
}

bool IntegrationPinInfoQV600H::acceptsUnitedPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E84 *>(page) != nullptr;
}

// The parent, then the next LUs along the chain up to the member count; a
// chain that ends early (no next LU) sums the LUs it reached.
int IntegrationPinInfoQV600H::unifiedLus(ParamPG *page, int lu, int *lus, int capacity) const {
    return dynamic_cast<ModeParam3E84 *>(page)->listUnifiedLus(lu, lus, capacity);
}

bool IntegrationPinInfoQV700::acceptsUnitedPage(ParamPG *page) const {
    return dynamic_cast<ModeParam3E84 *>(page) != nullptr;
}

int IntegrationPinInfoQV700::unifiedLus(ParamPG *page, int lu, int *lus, int capacity) const {
    return dynamic_cast<ModeParam3E84 *>(page)->listUnifiedLus(lu, lus, capacity);
}
