// The QV600 and QV700 classes of the all-information converter: their page
// lists, basic-pass converters, kept pages and the QV700 permission filter.
#include "features/status/AllInformationModels.h"

#include <cstring>
#include <initializer_list>

#include "core/foundation/ThreadLock.h"
#include "core/param/ParamFormat.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/host/HGParameterTables.h"
#include "features/common/UnitConditionConverter.h"
#include "features/status/UnitInformationConverter.h"
#include "pages/ModeParam30.h"
#include "pages/ModeParam39.h"
#include "pages/ModeParam3E12.h"

using allinfo::SlotContext;
using allinfo::SlotRow;

namespace {

// A copy of a kept page's data.
Bytes *copyOf(const Bytes &data) {
    // Clones the page's bytes so the copy outlives the caller's page; keepBasicPages hands the
    // result straight to a unique_ptr member, which then owns it.
    Bytes *copy = data.clone();
    null_check(copy);
    return copy;
}

}  // namespace

// ---------------------------------------------------------------------------
// QV600

ArrayAllInformationConverterQV600::~ArrayAllInformationConverterQV600() {
    delete page30;
    delete page3E12;
}

// When isGetDriveUnitCount is true the basic pass reads only rows 0 and 1 of basicPage's table
// (0x33 and 0x30); otherwise it also reads 0x3E/0x12.
int ArrayAllInformationConverterQV600::basicPageCount() {
    return isGetDriveUnitCount(unit) ? 2 : 3;
}

void ArrayAllInformationConverterQV600::basicPage(int i, int *page, int *subpage) {
    static const int kPages[3][2] = {{0x33, 0}, {0x30, 0}, {0x3E, 0x12}};
    // An index outside 0..2 falls back to row 0, so i = 5 yields page 0x33, subpage 0.
    const int at = i >= 0 && i < 3 ? i : 0;
    *page = kPages[at][0];
    *subpage = kPages[at][1];
}

int ArrayAllInformationConverterQV600::createConverter(StructConverter **slots) {
    // A current controller of 1 selects unit_conditions[1]; any other value returned by
    // getCurrentController selects entry 0.
    const int cur = unit->getCurrentController() == 1 ? 1 : 0;
    slots[0] = UnitConditionConverterEx::create(unit, &info->unit_conditions[cur]);
    slots[0]->setUnit(unit);
    // The return value is the number of slots filled: sequence mode 2 gets only the condition
    // converter, every other mode also gets the unit information converter.
    if (sequenceMode == 2)
        return 1;
    slots[1] = UnitInformationConverter::create(unit, &info->unit_info);
    slots[1]->setUnit(unit);
    return 2;
}

void ArrayAllInformationConverterQV600::keepBasicPages(ParamPG **pages) {
    // pages[1] and pages[2] are 0x30 and 0x3E/0x12 in basicPage's order. A missing page, or one
    // without bytes, leaves the earlier copy untouched, and the 0x3E/0x12 copy is taken only when
    // the pass read three pages.
    if (pages[1] != nullptr && pages[1]->getBytes() != nullptr)
        kept30.reset(copyOf(*pages[1]->getBytes()));
    if (basicPageCount() > 2 && pages[2] != nullptr && pages[2]->getBytes() != nullptr)
        kept3E12.reset(copyOf(*pages[2]->getBytes()));
}

ParamPG **ArrayAllInformationConverterQV600::keptPage(int page, int subpage) {
    char micro[Unit::kMicroLen + 1] = {};
    // The zeroed buffer is one byte longer than kMicroLen, so the revision string stays terminated
    // even when strncpy fills all kMicroLen bytes; the lambdas below capture it by reference.
    std::strncpy(micro, unit->getMicro(-1), Unit::kMicroLen);
    if (page == 0x30 && kept30) {
        // Parsed only on the first request after a copy was kept, then reused; callers get the
        // member's address.
        if (page30 == nullptr) {
            page30 = pageOverCopy(*kept30, [&](Bytes *data) -> ParamPG * {
                // QV600H units get the Ex parser, which also takes the unit.
                if (unit->isQV600H())
                    return ModeParam30Ex::createModeParam30Ex(data, micro, unit);
                return ModeParam30::createModeParam30(data, micro);
            });
        }
        return &page30;
    }
    if (page == 0x3E && subpage == 0x12 && kept3E12) {
        if (page3E12 == nullptr) {
            page3E12 = pageOverCopy(*kept3E12, [&](Bytes *data) -> ParamPG * {
                return ModeParam3E12::createModeParam3E12(data, micro, unit);
            });
        }
        return &page3E12;
    }
    // Any other page, or one whose bytes were never kept, gives nullptr.
    return nullptr;
}

int ArrayAllInformationConverterQV600::setupPageCode() {
    // Resetting the length first makes repeated calls rebuild the list instead of appending to it.
    listLength = 0;
    const bool qv600h = unit->isQV600H();
    // Sequence mode 4 lists only pages 0x39 and 0x3B.
    if (sequenceMode == 4) {
        addPage(0x39, 0);
        addPage(0x3B, 0);
        return listLength;
    }
    static const int kTable[13][2] = {{0x35, 0},    {0x36, 0},    {0x39, 0},    {0x3A, 0},
                                      {0x3B, 0},    {0x3C, 0},    {0x3E, 0x08}, {0x3E, 0x12},
                                      {0x3E, 0x83}, {0x3E, 0x16}, {0x3E, 0x18}, {0x3E, 0x34},
                                      {0x3E, 0x80}};
    // On QV600H the 0x3E/0x16 entry is added as 0x3E/0x86 instead; every other entry goes in as
    // written.
    for (const auto &e : kTable)
        addPage(e[0], (qv600h && e[0] == 0x3E && e[1] == 0x16) ? 0x86 : e[1]);
    addPage(0x3E, 0x0C);
    // versionCompare returning 0 or more means the unit's revision is at least the given one; each
    // gated page is simply left out when its gate fails.
    if (unit->versionCompare("x6x1") >= 0)
        addPage(0x3E, 0x20);
    addPage(0x3E, 0x21);
    addPage(0x3E, 0x25);
    addPage(0x3E, 0x81);
    // QV600H takes subpage 0x84 in place of 0x82, as it takes 0x88 in place of 0x3A below.
    addPage(0x3E, qv600h ? 0x84 : 0x82);
    addPage(0x3E, 0x35);
    if (unit->versionCompare("x6x2") >= 0) {
        addPage(0x3E, 0x39);
        addPage(0x3E, qv600h ? 0x88 : 0x3A);
        addPage(0x3E, 0x3B);
    }
    addPage(0x3E, 0x3D);
    addPage(0x3E, 0x89);
    // The check functions and revCheck gates from here on add their page only when they return 0.
    if (checkPerformanceAllVersion(unit) == 0)
        addPage(0x3E, 0x41);
    if (unit->versionCompare("x6x5") >= 0) {
        addPage(0x3E, 0x45);
        addPage(0x3E, 0x47);
    }
    if (checkParityCorrectMicroVersion(unit, false) == 0)
        addPage(0x3E, 0x4C);
    if (checkMestrakSupportVersion(unit, false) == 0)
        addPage(0x3E, 0x8B);
    if (unit->versionCompare("x6x9/M") >= 0)
        addPage(0x3E, 0x52);
    if (revCheck_QVUserLANChange(unit, false) == 0)
        addPage(0x3E, 0x75);
    return listLength;
}

const SlotRow *ArrayAllInformationConverterQV600::fullRows(int mode, int *count) const {
    // Mode 4 gets the one-row LAN table, any other mode the mode-3 table.
    return allinfo::rowsQV600(mode, count);
}

int ArrayAllInformationConverterQV600::afterFullPass(const SlotContext &ctx) {
    // The host-group option list is built only from revision x6x5 on; older units return 0.
    if (unit->versionCompare("x6x5") >= 0)
        return setHGOptList(&ctx.info->hgparamlist);
    return 0;
}

// ---------------------------------------------------------------------------
// QV700

namespace {

// Page 255 marks the end of each table below; the loops stop at it rather than at the array size.
constexpr int kEnd = 255;

// Every page the QV700 lists can hold, with the right it needs.
const allinfo::PageCodeMatrix kPageCodeMatrix[] = {
    {0x30, 0, 0x40},    {0x35, 0, 0x40},    {0x36, 0, 0x40},    {0x39, 0, 0x40},
    {0x3A, 0, 0x40},    {0x3B, 0, 0x40},    {0x3C, 0, 0x40},    {0x3E, 0x03, 0x40},
    {0x3E, 0x08, 0x40}, {0x3E, 0x12, 0x40}, {0x3E, 0x14, 0x40}, {0x3E, 0x16, 0x40},
    {0x3E, 0x18, 0x40}, {0x3E, 0x20, 0x40}, {0x3E, 0x39, 0x40}, {0x3E, 0x3A, 0x40},
    {0x3E, 0x41, 0x40}, {0x3E, 0x45, 0x40}, {0x3E, 0x47, 0x40}, {0x3E, 0x4C, 0x40},
    {0x3E, 0x52, 0x40}, {0x3E, 0x62, 0x40}, {0x3E, 0x63, 0x40}, {0x3E, 0x6C, 0x40},
    {0x3E, 0x80, 0x40}, {0x3E, 0x0C, 0x40}, {0x3E, 0x21, 0x40}, {0x3E, 0x25, 0x40},
    {0x3E, 0x68, 0x40}, {0x3E, 0x35, 0x40}, {0x3E, 0x83, 0x40}, {0x3E, 0x84, 0x40},
    {0x3E, 0x3D, 0x40}, {0x3E, 0x89, 0x40}, {0x3E, 0xB0, 0x40}, {0x3E, 0x71, 0x40},
    {0x3E, 0x72, 0x40}, {0x3E, 0xB1, 0x40}, {0x3E, 0x74, 0x40}, {0x3E, 0xA3, 0x40},
    {0x3E, 0x75, 0x40}, {0x3E, 0x94, 0x40}, {0x3E, 0xC0, 0x40}, {0x3E, 0xC1, 0x40},
    {0x3E, 0xC3, 0x40}, {0x3E, 0xB2, 0x80}, {0x3E, 0x96, 0x40}, {0x3E, 0x98, 0x40},
    {0x3E, 0xB9, 0x01}, {0x3E, 0xBA, 0x01}, {0x3E, 0xB5, 0x08}, {0x3E, 0xBB, 0x40},
    {kEnd, 0, 0},
};

// Base pages: candidates on every unit, each still subject to the duplicate check and the
// permission matrix.
const int kBaseTable[][2] = {
    {0x30, 0},    {0x35, 0},    {0x36, 0},    {0x39, 0},    {0x3A, 0},    {0x3B, 0},
    {0x3C, 0},    {0x3E, 0x03}, {0x3E, 0x08}, {0x3E, 0x12}, {0x3E, 0x14}, {0x3E, 0x16},
    {0x3E, 0x18}, {0x3E, 0x20}, {0x3E, 0x39}, {0x3E, 0x3A}, {0x3E, 0x41}, {0x3E, 0x45},
    {0x3E, 0x47}, {0x3E, 0x4C}, {0x3E, 0x52}, {0x3E, 0x62}, {0x3E, 0x63}, {0x3E, 0x6C},
    {0x3E, 0x80}, {kEnd, 0},
};

// Extension pages, added after the base pages under the same filter.
const int kExtensionTable[][2] = {
    {0x3E, 0x0C}, {0x3E, 0x21}, {0x3E, 0x25}, {0x3E, 0x68}, {0x3E, 0x35},
    {0x3E, 0x83}, {0x3E, 0x84}, {0x3E, 0x3D}, {0x3E, 0x89}, {kEnd, 0},
};

// Pages of the function-revision bitmap: byte, bit mask, page, subpage.
struct FuncRevPage {
    // Index into the function-revision bitmap, passed to isFuncRevEnable together with mask.
    int byte;
    unsigned char mask;
    int page;
    int subpage;
};

// Pages 0x71 and 0x72 share byte 0 bit 0x40, so they are enabled together.
const FuncRevPage kFuncRevTable[] = {
    {0, 0x20, 0x3E, 0xB0}, {0, 0x40, 0x3E, 0x71}, {0, 0x40, 0x3E, 0x72},
    {0, 0x80, 0x3E, 0xB1}, {1, 0x01, 0x3E, 0x74}, {1, 0x02, 0x3E, 0xA3},
    {2, 0x04, 0x3E, 0x75}, {3, 0x40, 0x3E, 0x94}, {0, 0, kEnd, 0},
};

// Several pages share a bit here: byte 2 mask 0x10 gates 0x25, 0x3D, 0xC0, 0xC1 and 0xC3. 0x25 and
// 0x3D also sit in kExtensionTable, so the duplicate check keeps just one entry for each.
const FuncRevPage kFuncRevTable2[] = {
    {2, 0x10, 0x3E, 0x25}, {2, 0x10, 0x3E, 0x3D}, {2, 0x10, 0x3E, 0xC0}, {2, 0x10, 0x3E, 0xC1},
    {2, 0x10, 0x3E, 0xC3}, {5, 0x08, 0x3E, 0xB2}, {5, 0x20, 0x3E, 0x96}, {5, 0x20, 0x3E, 0x98},
    {5, 0x10, 0x3E, 0xB9}, {5, 0x10, 0x3E, 0xBA}, {5, 0x10, 0x3E, 0xB5}, {5, 0x80, 0x3E, 0xBB},
    {0, 0, kEnd, 0},
};

}  // namespace

bool ArrayAllInformationConverterQV700::checkAllinfoPgcodeResourceQV700(int page,
                                                                        int subpage) const {
    // The subpage matters only for page 0x3E, and the first matching entry decides. Example:
    // 0x3E/0xB9 has mask 0x01 and is kept only if operationAuth has bit 0x01 set; 0x3E/0x86 is not
    // in the matrix and is refused.
    for (const auto &e : kPageCodeMatrix) {
        if (e.page == kEnd)
            break;
        if (e.page == page && (page != 0x3E || e.subpage == subpage))
            return (e.mask & operationAuth) != 0;
    }
    return false;
}

bool ArrayAllInformationConverterQV700::isDuplicationPageCode(int page, int subpage) const {
    // Linear scan of the current list; as in the matrix, subpage is compared only for page 0x3E,
    // so (0x39, 5) counts as a duplicate of (0x39, 0).
    for (int i = 0; i < listLength; ++i) {
        if (pageCodes[i] == page && (page != 0x3E || subpageCodes[i] == subpage))
            return true;
    }
    return false;
}

void ArrayAllInformationConverterQV700::DeletePageCode(int i) {
    // An index outside the list is ignored.
    if (i < 0 || i >= listLength)
        return;
    for (int k = i; k + 1 < listLength; ++k) {
        pageCodes[k] = pageCodes[k + 1];
        subpageCodes[k] = subpageCodes[k + 1];
    }
    --listLength;
    // Clears the slot freed at the tail. Example: with four entries, deleting 1 moves entries 2
    // and 3 to 1 and 2, zeroes slot 3 and leaves three.
    pageCodes[listLength] = 0;
    subpageCodes[listLength] = 0;
}

void ArrayAllInformationConverterQV700::addPermitted(int page, int subpage) {
    // A duplicate is dropped before the permission check, so each page appears at most once in the
    // list.
    if (!isDuplicationPageCode(page, subpage) && checkAllinfoPgcodeResourceQV700(page, subpage))
        addPage(page, subpage);
}

int ArrayAllInformationConverterQV700::setupPageCode() {
    listLength = 0;
    // Sequence mode 4 offers only 0x39 and 0x3B, each still filtered by permission.
    if (sequenceMode == 4) {
        addPermitted(0x39, 0);
        addPermitted(0x3B, 0);
        return listLength;
    }
    for (const auto &e : kBaseTable) {
        if (e[0] == kEnd)
            break;
        addPermitted(e[0], e[1]);
    }
    for (const auto &e : kExtensionTable) {
        if (e[0] == kEnd)
            break;
        addPermitted(e[0], e[1]);
    }
    // The braced list of two table pointers lets one loop walk both function-revision tables in
    // turn; each inner loop stops at its kEnd row.
    for (const FuncRevPage *table : {kFuncRevTable, kFuncRevTable2}) {
        for (const FuncRevPage *e = table; e->page != kEnd; ++e) {
            if (unit->isFuncRevEnable(e->byte, e->mask))
                addPermitted(e->page, e->subpage);
        }
    }
    // When the iSCSI login-expand gate returns 0, page 0x3E/0x80 is removed again; duplicates were
    // refused, so it occurs at most once and the loop stops at the first hit.
    if (revCheck_iSCSILoginExpand(unit, false) == 0) {
        for (int i = 0; i < listLength; ++i) {
            if (pageCodes[i] == 0x3E && subpageCodes[i] == 0x80) {
                DeletePageCode(i);
                break;
            }
        }
    }
    return listLength;
}

int ArrayAllInformationConverterQV700::createConverter(StructConverter **slots) {
    const int cur = unit->getCurrentController() == 1 ? 1 : 0;
    slots[0] = UnitConditionConverterEx::create(unit, &info->unit_conditions[cur]);
    slots[0]->setUnit(unit);
    // The unit information comes from the controller with the older revision.
    const bool readInfo = sequenceMode == 1 ? microVerMix != 1 : microVerMix == 1;
    if (!readInfo)
        return 1;
    slots[1] = UnitInformationConverter::create(unit, &info->unit_info);
    slots[1]->setUnit(unit);
    return 2;
}

const SlotRow *ArrayAllInformationConverterQV700::fullRows(int mode, int *count) const {
    // Mode 4 gets the one-row LAN table, any other mode the mode-3 table with its per-row rights.
    return allinfo::rowsQV700(mode, count);
}

int ArrayAllInformationConverterQV700::alertWord(const ModeParam39 *page) const {
    // Delegates to getAlertInformationQV700 with the ModeParam39 page it is given.
    return allinfo::getAlertInformationQV700(page);
}

int ArrayAllInformationConverterQV700::afterFullPass(const SlotContext &ctx) {
    // Unlike QV600, the host-group option list is built on every revision, by the QV700 variant
    // that takes the unit.
    return setHGOptList_qv700(unit, &ctx.info->hgparamlist);
}
