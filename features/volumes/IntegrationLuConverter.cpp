/*
 * Checks and writes the unite/separate request of page 3E/22, and reads the unified-LU composition
 * into two record forms. chkParam_IntegrationLUSet validates the LU numbers before
 * IntegrationLuConverter::create picks a subclass by model, and that subclass's structToParam
 * fills the request page. One template reads the first form from 3E/23, 3E/32 or 3E/82 and lists
 * each parent's members. The chained form, read from 3E/84, gives parents and children a next LU
 * instead. statusOf maps a parent's condition to its status in both forms.
 */
#include "features/volumes/IntegrationLuConverter.h"

#include <cstring>
#include <new>

#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "pages/ModeParam3E22.h"
#include "pages/ModeParam3E23.h"
#include "pages/ModeParam3E32.h"
#include "pages/ModeParam3E82.h"
#include "pages/ModeParam3E84.h"

namespace {

// LU status of a unified LU's condition. Pages 3E/23 and 3E/32 know the
// first four conditions and report every other one as normal; pages 3E/82
// and 3E/84 add 0x20 and 0x40 and report an unknown condition as -1.
int statusOf(int condition, bool extended) {
    // For example, 0x20 gives 4 from 3E/82 or 3E/84 but 0 from 3E/23 or 3E/32, and 0x08 gives -1
    // and 0 respectively.
    switch (condition) {
        case 0x00:
            return 0;
        case 0x02:
            return 7;
        case 0x04:
            return 2;
        case 0x10:
            return 3;
        case 0x20:
            return extended ? 4 : 0;
        case 0x40:
            return extended ? 5 : 0;
        default:
            return extended ? -1 : 0;
    }
}

// The member count less the parent, kept within 0 .. limit - 1 (a parent
// that reports no members has no children).
int childCountOf(int members, int limit) {
    // For example, 5 members give 4 children.
    return boundedCount(members - 1, limit - 1);
}

// Fills the first form from a page with the unified-LU getters of 3E/23,
// 3E/32 and 3E/82.
template <class Page>
void fillFirstForm(const Page &page, IntegrationLUInfo *info, int luCount, bool extended) {
    // The whole record is cleared first, so children and non-unified LUs keep zero status,
    // capacity and child lists.
    std::memset(info, 0, sizeof *info);
    const int n = boundedCount(luCount, QV_UNITE_LU_MAX);
    for (int i = 0; i < n; ++i) {
        UniteLU &e = info->unite_info[i];
        if (page.getLuUniteInfo(i) != 1) {
            e.unite_info = QV_UNITE_NONE;
            continue;
        }
        // A nonzero parent/child flag marks a child, which gets no further detail; only parents
        // carry status, capacity and members.
        if (page.getParentChildInfo(i) != 0) {
            e.unite_info = QV_UNITE_CHILD;
            continue;
        }
        e.unite_info = QV_UNITE_PARENT;
        e.status = statusOf(page.getLuCondition(i), extended);
        e.capacity = page.getLuSize(i);
        const int members = page.getChildLuCount(i);
        e.child_lu_count = childCountOf(members, QV_UNITE_LU_MAX);
        // The members in page order, the parent's own number skipped; a
        // list longer than the record is cut at its size.
        const int walk = boundedCount(members, QV_UNITE_LU_MAX);
        // k counts the stored children apart from j, so skipping the parent leaves no gap: parent
        // 3 with members 3, 7, 9 stores 7, 9.
        int k = 0;
        for (int j = 0; j < walk && k < QV_UNITE_LU_MAX; ++j) {
            const int member = page.getChildLuNumber(i, j);
            if (member != i)
                e.child_lun[k++] = member;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The request check

int chkParam_IntegrationLUSet(Unit *unit, IntegrationLUSet *set) {
    if (unit == nullptr || set == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // The parent LU is checked for every operation, the children only when uniting.
    if (checkLUN(unit, set->parent_lun) != 0)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(parent_lun = %d)",
                       set->parent_lun);
    if (set->operation != QV_UNITE_OPERATION)
        return 0;
    // Models above QV600 use the child_lu array and must name exactly one child; QV600 and older
    // models use the single child_lun field.
    if (unit->getQVType() > QV_TYPE_QV600) {
        if (set->child_count != 1)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(child_count = %d)",
                           set->child_count);
        for (int j = 0; j < set->child_count; ++j) {
            if (checkLUN(unit, set->child_lu[j]) != 0)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(child_lun = %d)",
                               set->child_lu[j]);
        }
        return 0;
    }
    if (checkLUN(unit, set->child_lun) != 0)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(child_lun = %d)",
                       set->child_lun);
    return 0;
}

// ---------------------------------------------------------------------------
// The request of page 3E/22

IntegrationLuConverter *IntegrationLuConverter::create(Unit *unit, IntegrationLUSet *set) {
    // A null unit, or a model other than QV600 or QV700, gets the base class, which writes the
    // single child_lun.
    IntegrationLuConverter *conv = nullptr;
    switch (unit != nullptr ? unit->getQVType() : -1) {
        case QV_TYPE_QV700:
            conv = new (std::nothrow) IntegrationLuConverterQV700(set);
            break;
        case QV_TYPE_QV600:
            conv = new (std::nothrow) IntegrationLuConverterQV600(set);
            break;
        default:
            conv = new (std::nothrow) IntegrationLuConverter(set);
            break;
    }
    null_check(conv);
    return conv;
}

int IntegrationLuConverter::structToParam(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E22>(pages, 0);
    if (page == nullptr || set == nullptr)
        return QV_ERR_INTERNAL;
    page->setUniteSeparate(set->operation);
    page->setParentLUN(set->parent_lun);
    page->setChildLUN(set->child_lun);
    return 0;
}

int IntegrationLuConverterQV700::structToParam(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E22>(pages, 0);
    if (page == nullptr || set == nullptr)
        return QV_ERR_INTERNAL;
    page->setUniteSeparate(set->operation);
    page->setParentLUN(set->parent_lun);
    // Children are written only when uniting; setChildLUN is called once per child, in array
    // order, up to QV_UNITE_CHILD_MAX.
    if (set->operation == QV_UNITE_OPERATION) {
        const int n = boundedCount(set->child_count, QV_UNITE_CHILD_MAX);
        for (int j = 0; j < n; ++j)
            page->setChildLUN(set->child_lu[j]);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The first form

IntegrationLuInfoConverter *IntegrationLuInfoConverter::create(Unit *unit,
                                                               IntegrationLUInfo *info) {
    IntegrationLuInfoConverter *conv = nullptr;
    // QV600 is tested before 128-LU mode, so a QV600 always reads the extended 3E/82 page,
    // whatever its mode.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV600)
        conv = new (std::nothrow) IntegrationLuInfoConverterQV600(info);
    else if (unit != nullptr && unit->is128LUMode())
        conv = new (std::nothrow) IntegrationLuInfoConverterEx(info);
    else
        conv = new (std::nothrow) IntegrationLuInfoConverter(info);
    null_check(conv);
    // The LU count is stored after construction; fillFirstForm walks no more entries than this and
    // QV_UNITE_LU_MAX allow.
    conv->setLuCount(unit != nullptr ? unit->getMaxLU() : 0);
    return conv;
}

int IntegrationLuInfoConverter::paramToStruct(ParamPG **pages) {
    // 3E/23 has no page class of its own: its layout is read through a view
    // of the generic page the dispatch made.
    auto *page = pageAs<ModeParam>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // extended is false here, so conditions 0x20 and 0x40 read as status 0.
    fillFirstForm(ModeParam3E23(*page), info, luCount, false);
    return 0;
}

int IntegrationLuInfoConverterEx::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E32>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    fillFirstForm(*page, info, luCount, false);
    return 0;
}

int IntegrationLuInfoConverterQV600::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E82>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    fillFirstForm(*page, info, luCount, true);
    return 0;
}

// ---------------------------------------------------------------------------
// The chained form

IntegrationLuInfoConverter2 *IntegrationLuInfoConverter2::create(Unit *unit,
                                                                 IntegrationLUInfo2 *info) {
    IntegrationLuInfoConverter2 *conv = nullptr;
    // Models other than QV600H and QV700 leave conv null, which goes to null_check.
    if (unit != nullptr && unit->isQV600H())
        conv = new (std::nothrow) IntegrationLuInfoConverter2QV600H(info);
    else if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        conv = new (std::nothrow) IntegrationLuInfoConverter2QV700(info);
    null_check(conv);
    conv->setLuCount(unit->getMaxLU());
    return conv;
}

int IntegrationLuInfoConverter2::paramToStruct(ParamPG **pages) {
    // The page object's own layout places the size word (QV600H or QV700).
    auto *page = pageAs<ModeParam3E84>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(info, 0, sizeof *info);
    const int n = boundedCount(luCount, QV_UNITE_LU2_MAX);
    // parents counts parent LUs in LU order, so parent_lu lists them from index 0 with no gaps.
    int parents = 0;
    for (int i = 0; i < n; ++i) {
        UniteLU2 &e = info->unite_info[i];
        if (page->getLuUniteInfo(i) != 1) {
            e.unite_info = QV_UNITE_NONE;
            continue;
        }
        if (page->getParentChildInfo(i) != 0) {
            e.unite_info = QV_UNITE_CHILD;
            // Children get next_lun as well as parents, which is what links the chained form.
            e.next_lun = page->getNextLun(i);
            continue;
        }
        e.unite_info = QV_UNITE_PARENT;
        e.status = statusOf(page->getLuCondition(i), true);
        e.capacity = page->getLuSize(i);
        // The chained form bounds the child count by its own QV_UNITE_LU2_MAX.
        e.child_lu_count = childCountOf(page->getChildLuCount(i), QV_UNITE_LU2_MAX);
        // When listParents is false, parent_lu and parent_count keep the zeros from the memset.
        if (listParents)
            info->parent_lu[parents++] = i;
        e.next_lun = page->getNextLun(i);
    }
    if (listParents)
        info->parent_count = parents;
    return 0;
}
