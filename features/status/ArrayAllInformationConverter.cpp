// The all-information converter: page lists per model and sequence mode, the
// basic passes, the routing of a full pass and the alert word. The slot
// tables of the full passes are in AllInformationSlots.cpp.
#include "features/status/ArrayAllInformationConverter.h"

#include <algorithm>
#include <cstring>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ParamFormat.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/status/AllInformationModels.h"
#include "features/common/UnitConditionConverter.h"
#include "features/status/UnitInformationConverter.h"
#include "pages/ModeParam33.h"
#include "pages/ModeParam39.h"

namespace allinfo {

namespace {

// A page-39 alert is on when its accessor reads exactly 1.
int bit(int value, int mask) {
    // Any reading other than exactly 1, such as 0 or 2, contributes no bit, so each alert flag is
    // independent of the others.
    return value == 1 ? mask : 0;
}

}  // namespace

// A null page gives an all-clear word of 0; otherwise each page-39 accessor that reads 1 sets its
// own mask, and the masks are combined with OR.
int getAlertInformation(const ModeParam39 *p) {
    if (p == nullptr)
        return 0;
    return bit(p->getSEnc(), QV_ALERT_SENC) | bit(p->getSATADrive(), QV_ALERT_SATA_DRIVE) |
           bit(p->getSATASpareDrive(), QV_ALERT_SATA_SPARE) |
           bit(p->getRvrfSrc(), QV_ALERT_RVRF_SRC) | bit(p->getEnclosure(), QV_ALERT_ENCLOSURE) |
           bit(p->getLoop(), QV_ALERT_LOOP) | bit(p->getCTL(), QV_ALERT_CTL) |
           bit(p->getWarning2(), QV_ALERT_WARNING2) | bit(p->getCache(), QV_ALERT_CACHE) |
           bit(p->getFan(), QV_ALERT_FAN) | bit(p->getBK(), QV_ALERT_BK) |
           bit(p->getAC(), QV_ALERT_AC) | bit(p->getPS(), QV_ALERT_PS) |
           bit(p->getBattery(), QV_ALERT_BATTERY) | bit(p->getUPS(), QV_ALERT_UPS) |
           bit(p->getDrive(), QV_ALERT_DRIVE) | bit(p->getSpareDrive(), QV_ALERT_SPARE_DRIVE);
}

// Differs from the RE500/QV600 word by adding the NNC and SFP alerts, leaving out AC, and taking
// the drive alert from getDrive400 instead of getDrive.
int getAlertInformationQV700(const ModeParam39 *p) {
    if (p == nullptr)
        return 0;
    return bit(p->getNNC(), QV_ALERT_NNC) | bit(p->getSFP(), QV_ALERT_SFP) |
           bit(p->getSEnc(), QV_ALERT_SENC) | bit(p->getSATADrive(), QV_ALERT_SATA_DRIVE) |
           bit(p->getSATASpareDrive(), QV_ALERT_SATA_SPARE) |
           bit(p->getRvrfSrc(), QV_ALERT_RVRF_SRC) | bit(p->getEnclosure(), QV_ALERT_ENCLOSURE) |
           bit(p->getLoop(), QV_ALERT_LOOP) | bit(p->getCTL(), QV_ALERT_CTL) |
           bit(p->getWarning2(), QV_ALERT_WARNING2) | bit(p->getCache(), QV_ALERT_CACHE) |
           bit(p->getFan(), QV_ALERT_FAN) | bit(p->getBK(), QV_ALERT_BK) |
           bit(p->getPS(), QV_ALERT_PS) | bit(p->getBattery(), QV_ALERT_BATTERY) |
           bit(p->getUPS(), QV_ALERT_UPS) | bit(p->getDrive400(), QV_ALERT_DRIVE) |
           bit(p->getSpareDrive(), QV_ALERT_SPARE_DRIVE);
}

}  // namespace allinfo

using allinfo::SlotContext;
using allinfo::SlotRow;

// ---------------------------------------------------------------------------
// Construction

ArrayAllInformationConverter *ArrayAllInformationConverter::create(Unit *unit,
                                                                   ArrayAllInformation *info) {
    ArrayAllInformationConverter *conv;
    // Chooses the class by model type. The default (RE500) list holds 25 entries and is searched
    // over its first 20; its longest mode-3 list is 19 pages, so the search covers all of it.
    switch (unit->getQVType()) {
        case QV_TYPE_QV700:
            conv = new ArrayAllInformationConverterQV700(unit, info);
            break;
        case QV_TYPE_QV600:
            conv = new ArrayAllInformationConverterQV600(unit, info);
            break;
        default:
            conv = new ArrayAllInformationConverter(unit, info, 25, 20);
            break;
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

// The whole record is zeroed here, so every field a pass does not fill reads 0, except last_lu,
// which starts at -1; the record pointer must be valid.
ArrayAllInformationConverter::ArrayAllInformationConverter(Unit *u, ArrayAllInformation *record,
                                                           int capacity, int range)
    : info(record), listCapacity(capacity), searchRange(range) {
    unit = u;
    std::memset(info, 0, sizeof *info);
    info->last_lu = -1;
}

ArrayAllInformationConverter::~ArrayAllInformationConverter() {
    // Only page33 is deleted by hand; kept33 is held by a unique_ptr and frees itself.
    delete page33;
}

// ---------------------------------------------------------------------------
// Page lists

int getTableNum(Unit *unit) {
    return unit->is128LUMode() ? 1 : 0;
}

// An entry past the capacity is dropped silently and listLength stays at the capacity.
void ArrayAllInformationConverter::addPage(int page, int subpage) {
    // The list's capacity bounds it; the lists built here never reach it.
    if (listLength >= listCapacity)
        return;
    pageCodes[listLength] = page;
    subpageCodes[listLength] = subpage;
    ++listLength;
}

int ArrayAllInformationConverter::setupPageCode() {
    // The list is rebuilt on each call, so switching between modes 3 and 4 never leaves stale
    // entries.
    listLength = 0;
    const bool lu128 = getTableNum(unit) == 1;
    const bool newer0508 = unit->versionCompare("0508") >= 0;
    // Mode 4 reads only three or four pages. Example: in 128-LU mode at revision 0508 or later the
    // list is 3E/28, 39, 3B, 3E/18, length 4.
    if (sequenceMode == 4) {
        addPage(lu128 ? 0x3E : 0x38, lu128 ? 0x28 : 0);
        addPage(0x39, 0);
        addPage(0x3B, 0);
        if (newer0508)
            addPage(0x3E, 0x18);
        return listLength;
    }
    // The two rows differ only at index 3 (38 against 3E/28) and index 10 (3E/16 against 3E/2F).
    static const int kTable[2][11][2] = {
        {{0x30, 0},
         {0x35, 0},
         {0x36, 0},
         {0x38, 0},
         {0x39, 0},
         {0x3A, 0},
         {0x3B, 0},
         {0x3C, 0},
         {0x3E, 0x08},
         {0x3E, 0x12},
         {0x3E, 0x16}},
        {{0x30, 0},
         {0x35, 0},
         {0x36, 0},
         {0x3E, 0x28},
         {0x39, 0},
         {0x3A, 0},
         {0x3B, 0},
         {0x3C, 0},
         {0x3E, 0x08},
         {0x3E, 0x12},
         {0x3E, 0x2F}},
    };
    // Example length: not 128-LU, not fibre, micro starting with '8', revision before 0508, parity
    // check nonzero gives 11 + 3E/0C, 3E/21, 3E/23, 3E/25 = 15 pages; with every optional page it
    // is 19.
    for (const auto &e : kTable[lu128 ? 1 : 0])
        addPage(e[0], e[1]);
    if (unit->isFibreMode())
        addPage(0x3E, lu128 ? 0x2E : 0x14);
    addPage(0x3E, 0x0C);
    addPage(0x3E, lu128 ? 0x31 : 0x21);
    if (unit->getMicro(-1)[0] != '8')
        addPage(0x3E, 0x20);
    if (newer0508)
        addPage(0x3E, 0x18);
    addPage(0x3E, lu128 ? 0x32 : 0x23);
    addPage(0x3E, 0x25);
    // Page 3E/4C is read only when the parity check returns 0.
    if (checkParityCorrectMicroVersion(unit, false) == 0)
        addPage(0x3E, 0x4C);
    return listLength;
}

// The basic pass of this class reads page 33 alone.
int ArrayAllInformationConverter::basicPageCount() {
    return 1;
}

void ArrayAllInformationConverter::basicPage(int, int *page, int *subpage) {
    *page = 0x33;
    *subpage = 0;
}

int ArrayAllInformationConverter::getPGCount() {
    // Mode 2 always reads one page, page 33, whatever basicPageCount says. The count is also
    // stored in passLength, which bounds the searches of getPageLocation and pageFor. That is why
    // getPGCount must run for a mode before its paramToStruct.
    if (sequenceMode == 1 || sequenceMode == 2)
        return passLength = (sequenceMode == 2 ? 1 : basicPageCount());
    return passLength = setupPageCode();
}

int ArrayAllInformationConverter::getPageCode(int i) {
    // In mode 2 the page stays 33/0; only mode 1 asks basicPage. Modes 3 and 4 read the list that
    // getPGCount built through setupPageCode.
    if (sequenceMode == 1 || sequenceMode == 2) {
        int page = 0x33, sub = 0;
        if (sequenceMode == 1)
            basicPage(i, &page, &sub);
        return page;
    }
    return setPageCode(i);
}

int ArrayAllInformationConverter::getExtBit(int i) {
    if (sequenceMode == 1 || sequenceMode == 2)
        return getExtCode(i) != 0 ? 1 : 0;
    return setExtBit(i);
}

int ArrayAllInformationConverter::getExtCode(int i) {
    if (sequenceMode == 1 || sequenceMode == 2) {
        int page = 0x33, sub = 0;
        if (sequenceMode == 1)
            basicPage(i, &page, &sub);
        return sub;
    }
    return setExtCode(i);
}

int ArrayAllInformationConverter::setPageCode(int i) const {
    // An index outside the built list gives page -1, while the subpage accessors give 0.
    return i >= 0 && i < listLength ? pageCodes[i] : -1;
}

int ArrayAllInformationConverter::setExtBit(int i) const {
    return i >= 0 && i < listLength && subpageCodes[i] != 0 ? 1 : 0;
}

int ArrayAllInformationConverter::setExtCode(int i) const {
    return i >= 0 && i < listLength ? subpageCodes[i] : 0;
}

int ArrayAllInformationConverter::getPageLocation(int page, int subpage) const {
    // The search covers the smallest of list length, search range and pass length. The subpage is
    // compared only for page 3E; any other page matches by code, and the first match wins.
    const int range = std::min(std::min(listLength, searchRange), passLength);
    for (int i = 0; i < range; ++i) {
        if (pageCodes[i] == page && (page != 0x3E || subpageCodes[i] == subpage))
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Passes

void ArrayAllInformationConverter::rebuild33() {
    // The previous pass's page 33 is always dropped. Without kept data page33 stays null, and
    // pageFor then falls back to the received page 33.
    delete page33;
    page33 = nullptr;
    if (!kept33)
        return;
    // A clone of kept33 is used, so the kept bytes survive for later passes while the new page
    // owns its copy.
    page33 = pageOverCopy(*kept33, [this](Bytes *copy) -> ParamPG * {
        return ModeParam33::createModeParam33(copy, unit->getMicro(-1), unit);
    });
}

// This class keeps nothing beyond page 33, so keptPage finds nothing.
void ArrayAllInformationConverter::keepBasicPages(ParamPG **) {}

ParamPG **ArrayAllInformationConverter::keptPage(int, int) {
    return nullptr;
}

ParamPG **ArrayAllInformationConverter::pageFor(ParamPG **pages, int page, int subpage) {
    // Lookup order: the rebuilt page 33, then the running pass's pages, then a kept page. The
    // slot's address is returned so that runSub can put a replacement back.
    if (page == 0x33 && page33 != nullptr)
        return &page33;
    if (sequenceMode == 1 || sequenceMode == 2) {
        // The basic lists are short and fixed: look through the whole pass.
        for (int i = 0; i < passLength; ++i) {
            int p = 0x33, s = 0;
            if (sequenceMode == 1)
                basicPage(i, &p, &s);
            if (p == page && (page != 0x3E || s == subpage))
                return &pages[i];
        }
    } else {
        const int at = getPageLocation(page, subpage);
        if (at >= 0)
            return &pages[at];
    }
    return keptPage(page, subpage);
}

int ArrayAllInformationConverter::runSub(StructConverter *sub, ParamPG **pages) {
    const int n = sub->getPGCount();
    // A sub-converter declaring more than 5 pages, or a negative count, fails with
    // QV_ERR_INTERFACE before any page is looked up.
    if (n < 0 || n > allinfo::kMaxSubPages)
        return QV_ERR_INTERFACE;
    ParamPG *handed[allinfo::kMaxSubPages] = {};
    ParamPG *original[allinfo::kMaxSubPages] = {};
    ParamPG **owner[allinfo::kMaxSubPages] = {};
    for (int j = 0; j < n; ++j) {
        const int page = sub->getPageCode(j);
        // Only page 3E is looked up by subpage; every other page is looked up with 0.
        const int subpage = page == 0x3E ? sub->getExtCode(j) : 0;
        owner[j] = pageFor(pages, page, subpage);
        // handed is what the sub-converter receives and may change; original records what it got,
        // so a replacement can be detected afterwards.
        original[j] = handed[j] = owner[j] != nullptr ? *owner[j] : nullptr;
    }
    // Whatever ends the conversion, a replaced page goes back to its owner.
    struct GiveBack {
        ParamPG **handed;
        ParamPG **original;
        ParamPG ***owner;
        int n;
        // Runs on return and on exception alike. Only entries the sub-converter changed and that
        // have an owning slot are written back.
        ~GiveBack() {
            for (int j = 0; j < n; ++j) {
                if (owner[j] != nullptr && handed[j] != original[j])
                    *owner[j] = handed[j];
            }
        }
    } giveBack{handed, original, owner, n};
    return sub->paramToStruct(handed);
}

void ArrayAllInformationConverter::freeConverter(StructConverter **slots, int used) {
    // The count is capped at kSlots, and each slot is nulled after deletion, so a second call does
    // nothing harmful.
    for (int i = 0; i < used && i < allinfo::kSlots; ++i) {
        delete slots[i];
        slots[i] = nullptr;
    }
}

int ArrayAllInformationConverter::createConverter(StructConverter **slots) {
    const int cur = unit->getCurrentController();
    // The unit-condition entry is indexed by the current controller as returned, without mapping
    // it to 0 or 1.
    slots[0] = UnitConditionConverter::create(&info->unit_conditions[cur], unit->getQVType());
    slots[0]->setUnit(unit);
    slots[1] = UnitInformationConverter::create(unit, &info->unit_info);
    slots[1]->setUnit(unit);
    return 2;
}

int ArrayAllInformationConverter::paramToStruct(ParamPG **pages) {
    // The slots free their converters on every path, exceptions included.
    struct Slots {
        StructConverter *at[allinfo::kSlots] = {};
        ~Slots() { freeConverter(at, allinfo::kSlots); }
    } slots;
    int rc = 0;
    if (sequenceMode == 1 || sequenceMode == 2) {
        // The basic passes use the received page 33 rather than a rebuilt one, so pageFor must not
        // find a leftover page33.
        delete page33;
        page33 = nullptr;
        const int used = createConverter(slots.at);
        // Converters run in slot order and the first nonzero result stops the loop.
        for (int i = 0; i < used && rc == 0; ++i) {
            if (slots.at[i] != nullptr)
                rc = runSub(slots.at[i], pages);
        }
        // Page 33 is kept only once, on a successful mode-1 pass whose first page has data.
        // pages[0] is page 33 here because the basic list starts with it.
        if (rc == 0 && sequenceMode == 1 && !kept33 && pages[0] != nullptr &&
            pages[0]->getBytes() != nullptr) {
            kept33.reset(pages[0]->getBytes()->clone());
            null_check(kept33.get());
            keepBasicPages(pages);
        }
        return rc;
    }
    // Page 33 must be rebuilt before the converters are created and run, so they receive the kept
    // page.
    rebuild33();
    createAllInfoConverter(slots.at);
    return paramToStructAllInfo(pages, slots.at);
}

const SlotRow *ArrayAllInformationConverter::fullRows(int mode, int *count) const {
    return allinfo::rowsRE500(mode, count);
}

int ArrayAllInformationConverter::alertWord(const ModeParam39 *page) const {
    return allinfo::getAlertInformation(page);
}

SlotContext ArrayAllInformationConverter::context() {
    // Per-controller fields are indexed by controller 0 or 1 only.
    return SlotContext{unit, info, unit->getCurrentController() == 1 ? 1 : 0, &cfgWord};
}

int ArrayAllInformationConverter::createAllInfoConverter(StructConverter **slots) {
    const SlotContext ctx = context();
    int count = 0;
    const SlotRow *rows = fullRows(sequenceMode, &count);
    int used = 0;
    for (int r = 0; r < count; ++r) {
        const SlotRow &row = rows[r];
        // Rows naming a slot outside 0..kSlots-1 are skipped.
        if (row.slot < 0 || row.slot >= allinfo::kSlots)
            continue;
        // With this class's all-rights authority, any row with a nonzero mask passes; a zero mask
        // never passes.
        if ((row.mask & authority()) == 0)
            continue;
        if (row.condition != nullptr && !row.condition(ctx))
            continue;
        StructConverter *sub = row.make(ctx);
        null_check(sub);
        sub->setUnit(unit);
        slots[row.slot] = sub;
        // The return value is the highest slot used plus one. Example: rows on slots 0, 4 and 2
        // give 5.
        used = std::max(used, row.slot + 1);
    }
    return used;
}

int ArrayAllInformationConverter::paramToStructAllInfo(ParamPG **pages, StructConverter **slots) {
    // The rows run in their table order (which on RE500 and QV600 is not
    // always slot order); the first failure ends the pass.
    int count = 0;
    const SlotRow *rows = fullRows(sequenceMode, &count);
    int rc = 0;
    for (int r = 0; r < count && rc == 0; ++r) {
        const int slot = rows[r].slot;
        // Rows whose converter was not created leave their slot null and are skipped.
        if (slot >= 0 && slot < allinfo::kSlots && slots[slot] != nullptr)
            rc = runSub(slots[slot], pages);
    }
    // The alert word is written only after every converter succeeded and the model permits it.
    if (rc == 0 && alertPermitted()) {
        const int cur = unit->getCurrentController();
        ParamPG **slot39 = pageFor(pages, 0x39, 0);
        // A missing page 39, or a page of another type, makes the cast null, and the stored word
        // is then 0.
        const auto *p39 = dynamic_cast<const ModeParam39 *>(slot39 != nullptr ? *slot39 : nullptr);
        info->alert[cur == 1 ? 1 : 0] = alertWord(p39);
    }
    if (rc == 0 && sequenceMode == 3)
        rc = afterFullPass(context());
    if (rc == 0 && sequenceMode == 3)
        info->cfg = static_cast<int>(cfgWord);
    return rc;
}
