/*
 * Turns the pair table of page 3E/21, or 3E/31 in 128-LU mode, into a CouplingInfo record after a
 * mode sense. create picks a converter class from the unit's model and LU mode and stores the
 * unit's LU bound. Each class's paramToStruct fetches its page and passes it to one of two fill
 * routines. fillPrimaries writes one row per primary LU, and adds switch statuses only for the
 * 3E/21 page type and only when asked. fillGrouped, used on QV700 when revCheck_VNpairExpand
 * returns 0, lists each secondary under its primary with its MU number.
 */
#include "features/volumes/CouplingInformationConverter.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E21.h"
#include "pages/ModeParam3E31.h"

namespace {

// The first QV600 microprogram that reports switch statuses.
constexpr char kSwitchStatusRevision[] = "x6x8";

// One row per primary. Page is ModeParam3E21 or ModeParam3E31 (which has
// no switch statuses); with switches the switch statuses of both LUs are
// filled.
template <class Page>
void fillPrimaries(const Page &page, CouplingInfo *info, int luCount, bool switches) {
    // Clearing first leaves every row past coupling_num, and every switch field not written, at 0.
    std::memset(info, 0, sizeof *info);
    // k rises at most once per scanned LU, so the scan bound set by boundedCount also bounds the
    // rows written.
    const int n = boundedCount(luCount, QV_COUPLING_MAX);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const int state = page.getPairInformation(i);
        // Each pair gives one row, from its primary. If LU 5 is the primary of LU 9, LU 5 yields
        // the row and LU 9 is skipped because its attribute is 1.
        if (state == 0 || page.getPairAttribute(i) != 0)
            continue;
        const int s = page.getPairLU(i);
        CouplingLU &row = info->coupling[k++];
        row.primary_stat = state;
        row.primary_lu = i;
        row.second_lu = s;
        // The partner's state is read from the partner's own entry, not from the primary's.
        row.second_stat = page.getPairInformation(s);
        // This branch is compiled only for 3E/21. ModeParam3E31 has no getSwitchStatus, so the
        // branch must be discarded at compile time for that page type.
        if constexpr (std::is_base_of<ModeParam3E21, Page>::value) {
            // Without switches, both switch fields keep the 0 from the memset.
            if (!switches)
                continue;
            row.primary_switch_stat = page.getSwitchStatus(i);
            row.second_switch_stat = page.getSwitchStatus(s);
        }
    }
    info->coupling_num = k;
}

// One secondary of the grouped form.
struct Secondary {
    int primary;
    int mu;
    int lu;
};

// Every secondary under its primary, by primary and MU number; the sort is
// stable, so equal MU numbers keep LU order.
void fillGrouped(const ModeParam3E21 &page, CouplingInfo *info, int luCount) {
    const int n = boundedCount(luCount, QV_COUPLING_MAX);
    std::vector<Secondary> rows;
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (page.getPairInformation(i) == 0 || page.getPairAttribute(i) != 1)
            continue;
        const int p = page.getPairLU(i);
        // p indexes the page again for state and switch status, so partners outside the scanned
        // range are dropped.
        if (p < 0 || p >= n)
            continue;  // a primary the LU table does not hold
        rows.push_back({p, page.getMUNumber(i), i});
    }
    // If primary 2 has secondaries LU 7 (MU 1), LU 4 (MU 0) and LU 9 (MU 1), the order becomes 4,
    // 7, 9: MU first, then scan order.
    std::stable_sort(rows.begin(), rows.end(), [](const Secondary &a, const Secondary &b) {
        return a.primary != b.primary ? a.primary < b.primary : a.mu < b.mu;
    });

    // The record is cleared only after the rows are collected, but nothing in the collection reads
    // it.
    std::memset(info, 0, sizeof *info);
    int k = 0;
    for (const Secondary &r : rows) {
        CouplingLU &row = info->coupling[k++];
        row.primary_stat = page.getPairInformation(r.primary);
        row.second_stat = page.getPairInformation(r.lu);
        row.primary_lu = r.primary;
        row.second_lu = r.lu;
        row.primary_switch_stat = page.getSwitchStatus(r.primary);
        row.second_switch_stat = page.getSwitchStatus(r.lu);
        // Only the grouped form sets mirror_no; in the per-primary form it stays 0.
        row.mirror_no = r.mu;
    }
    info->coupling_num = k;
}

}  // namespace

CouplingInformationConverter *CouplingInformationConverter::create(Unit *unit, CouplingInfo *info) {
    CouplingInformationConverter *conv = nullptr;
    // A null unit gives type -1 and fails the 128-LU test, so it gets the base class with an LU
    // bound of 0. That converter scans no LUs and returns an empty list.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    if (type == QV_TYPE_QV700)
        conv = new (std::nothrow) CouplingInformationConverterQV700(info);
    else if (type == QV_TYPE_QV600)
        conv = new (std::nothrow) CouplingInformationConverterQV600(info);
    else if (unit != nullptr && unit->is128LUMode())
        conv = new (std::nothrow) CouplingInformationConverterEx(info);
    else
        conv = new (std::nothrow) CouplingInformationConverter(info);
    // This runs before conv is dereferenced, covering the nothrow allocation.
    null_check(conv);
    conv->setLuCount(unit != nullptr ? unit->getMaxLU() : 0);
    return conv;
}

int CouplingInformationConverter::paramToStruct(ParamPG **pages) {
    ModeParam3E21 *page = pageAs<ModeParam3E21>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    fillPrimaries(*page, info, luCount, false);
    return 0;
}

int CouplingInformationConverterEx::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E31>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    fillPrimaries(*page, info, luCount, false);
    return 0;
}

int CouplingInformationConverterQV600::paramToStruct(ParamPG **pages) {
    ModeParam3E21 *page = pageAs<ModeParam3E21>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // Switch statuses are filled from revision kSwitchStatusRevision onward; earlier microprograms
    // leave them 0.
    const bool switches = Unit::versionCompare(getMicroRevision(), kSwitchStatusRevision) >= 0;
    fillPrimaries(*page, info, luCount, switches);
    return 0;
}

int CouplingInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E21 *page = pageAs<ModeParam3E21>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // If the unit is null or revCheck_VNpairExpand returns non-zero, QV700 falls back to one row
    // per primary, always with switch statuses.
    if (unit != nullptr && revCheck_VNpairExpand(unit, false) == 0)
        fillGrouped(*page, info, luCount);
    else
        fillPrimaries(*page, info, luCount, true);
    return 0;
}
