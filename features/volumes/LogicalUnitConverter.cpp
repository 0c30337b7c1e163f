/*
 * Turns each model's LU table page into a list of LogicalUnit records, and fills the mode pages
 * that the LU operations send back. A read clears every record to undefined and bounds the walk by
 * the LU count and by the entries the reply holds. fillCommon then takes the fields every table
 * shares, and the model adds its own fields, some of them gated on microprogram checks of the
 * unit. The fillers are static: each sets page fields through keep, so every setter runs and the
 * caller gets the first refusal.
 */
#include "features/volumes/LogicalUnitConverter.h"

#include <algorithm>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "core/unit/UnitTypeInfo.h"
#include "features/volumes/RaidGroupPage.h"
#include "pages/ModeParam31.h"
#include "pages/ModeParam37.h"
#include "pages/ModeParam3A.h"
#include "pages/ModeParam3E16.h"
#include "pages/ModeParam3E2F.h"

namespace {

// Below this microprogram RE500 reports only its defined LUs, packed from
// position 0, without valid status or last-LU byte; LU 0 is defined with
// the initialise bit.
constexpr char kLuTableRevision[] = "0509";
// The condition of a table position without an LU.
constexpr int kUndefined = 1;
// Entry sizes and table offsets of the LU tables.
constexpr int kTableHeader = 16;
constexpr int kRE500Entry = 128;
constexpr int kQVEntry = 32;
// QV700 pair partition meaning none.
constexpr int kNoPartition = 255;

// Entries a table page of entry size holds: those its layout has and the
// reply reached (a short reply must not read as LUs made of -1 fields).
int entriesOf(const ModeParam &page, int entrySize) {
    // Takes the smaller of the page's size and the bytes it holds, minus the 16-byte header. A
    // partial trailing entry still counts: with 130 body bytes and 128-byte entries, (130 + 127) /
    // 128 gives 2.
    const int body = std::min(page.getSize(), page.fieldBytes().getLength()) - kTableHeader;
    return body <= 0 ? 0 : (body + entrySize - 1) / entrySize;
}

// Compares through the static Unit::versionCompare, so it works both on a converter's microprogram
// and on a revision string a caller passes.
bool below0509(const char *revision) {
    return Unit::versionCompare(revision, kLuTableRevision) < 0;
}

// Keeps the first non-zero result.
void keep(int &rc, int r) {
    // The setter passed as r has already run before keep is called, so later setters still act on
    // the page after one fails; only the first failure's code survives.
    if (rc == 0)
        rc = r;
}

// A record's owning controller as the array takes it: 0 or 1.
int normalisedController(LogicalUnit *lu) {
    // Changes the record itself: a defaultCTL of 3 becomes 1 in lu as well as on the page.
    if (lu->defaultCTL != 0)
        lu->defaultCTL = 1;
    return lu->defaultCTL;
}

// A converter of class Conv for the unit's LU count.
template <class Conv>
Conv *newConverter(Unit *unit, LogicalUnit *list) {
    // A null unit gives an LU count of 0, so a read through that converter walks no entries.
    auto *conv = new (std::nothrow) Conv(list, unit != nullptr ? unit->getMaxLU() : 0);
    null_check(conv);
    return conv;
}

// The fields the QV600 and QV700 tables give every defined LU alike.
void fillQVStatus(const ModeParam3E16 &page, int i, LogicalUnit &r) {
    r.qf_status = page.getQuickFormatStatus(i);
    r.correction_status = page.getParityCorrectStatus(i);
    r.lu_valid = page.getLuValidStatus(i);
    r.rg_last_lu = page.getRaidGroupLastLu(i);
}

// The operation bits of an LU request (page 31), in page order: set, controller
// change, extension, removal; the first refusal.
int operationFlags(ModeParam31 *p31, int set, int ctlChange, int extend, int remove) {
    // Every bit is set even after an earlier refusal, in the order of the page.
    int rc = 0;
    keep(rc, p31->setLUSet(set));
    keep(rc, p31->setCTLChg(ctlChange));
    keep(rc, p31->setLUExt(extend));
    keep(rc, p31->setLUDel(remove));
    return rc;
}

}  // namespace

// ---------------------------------------------------------------------------
// The common read

void LogicalUnitConverter::clearList() {
    // All QV_LU_MAX records are reset, not only luCount of them, so positions past the walk read
    // as undefined after every read.
    for (int i = 0; i < QV_LU_MAX; ++i) {
        list[i] = LogicalUnit{};
        list[i].status = kUndefined;
    }
}

int LogicalUnitConverter::walked(int count, int pageEntries) {
    // With count 600 and a page of 512 entries, the walk covers at most 512 positions, and never
    // more than QV_LU_MAX.
    return boundedCount(boundedCount(count, pageEntries), QV_LU_MAX);
}

template <class Page>
bool LogicalUnitConverter::fillCommon(const Page &page, int i) {
    // Undefined positions return before any write, so their record keeps clearList's zeroes and
    // status 1.
    const int condition = page.getLuCondition(i);
    if (condition == kUndefined)
        return false;
    LogicalUnit &r = list[i];
    r.luNumber = page.getLuNumber(i);
    r.rgNumber = page.getRgNumber(i);
    // The page's RAID-level code goes through raidgroup::levelFromPage rather than being copied.
    r.raid_level = raidgroup::levelFromPage(page.getRaidLevel(i));
    r.staging = page.getStagingSize(i);
    r.capacity = page.getLuCapacity(i);
    r.defaultCTL = page.getDefaultController(i);
    r.currentCTL = page.getCurrentController(i);
    // status carries the raw condition, so any value other than 1 marks a defined LU.
    r.status = condition;
    return true;
}

// ---------------------------------------------------------------------------
// RE500

LogicalUnitConverterRE500 *LogicalUnitConverterRE500::create(Unit *unit, LogicalUnit *list) {
    const int n = unit != nullptr ? unit->getMaxLU() : 0;
    // 128-LU mode gets the subclass that reads subpage 0x2F; a null unit gets the plain class with
    // a count of 0.
    LogicalUnitConverterRE500 *conv = unit != nullptr && unit->is128LUMode()
                                          ? new (std::nothrow) LogicalUnitConverterRE500Ex(list, n)
                                          : new (std::nothrow) LogicalUnitConverterRE500(list, n);
    null_check(conv);
    return conv;
}

int LogicalUnitConverterRE500::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E16>(pages, 0);
    if (page == nullptr || list == nullptr)
        return QV_ERR_INTERNAL;
    clearList();
    // On old microprograms the defined LUs are packed from position 0 without valid or last-LU
    // data. The walk therefore uses the page's defined-LU count instead of luCount, and lu_valid
    // and rg_last_lu get the fixed values 1 and 0.
    const bool old = below0509(getMicroRevision());
    // correction_status is read only when the unit passes the parity-correction microprogram
    // check; otherwise it stays 0 from clearList.
    const bool correction = unit != nullptr && checkParityCorrectMicroVersion(unit, false) == 0;
    const int n = walked(old ? page->getDefinedLuCount() : luCount, entriesOf(*page, kRE500Entry));
    for (int i = 0; i < n; ++i) {
        if (!fillCommon(*page, i))
            continue;
        LogicalUnit &r = list[i];
        r.lu_valid = old ? 1 : page->getLuValidStatus(i);
        r.rg_last_lu = old ? 0 : page->getRaidGroupLastLu(i);
        if (correction)
            r.correction_status = page->getParityCorrectStatus(i);
    }
    return 0;
}

int LogicalUnitConverterRE500Ex::paramToStruct(ParamPG **pages) {
    // The same read on the 3E/2F table. There is no old-revision branch here, so valid status and
    // last-LU byte are always taken from the page.
    auto *page = pageAs<ModeParam3E2F>(pages, 0);
    if (page == nullptr || list == nullptr)
        return QV_ERR_INTERNAL;
    clearList();
    const bool correction = unit != nullptr && checkParityCorrectMicroVersion(unit, false) == 0;
    const int n = walked(luCount, entriesOf(*page, kRE500Entry));
    for (int i = 0; i < n; ++i) {
        if (!fillCommon(*page, i))
            continue;
        LogicalUnit &r = list[i];
        r.lu_valid = page->getLuValidStatus(i);
        r.rg_last_lu = page->getRaidGroupLastLu(i);
        if (correction)
            r.correction_status = page->getParityCorrectStatus(i);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// QV600

LogicalUnitConverterQV600 *LogicalUnitConverterQV600::create(Unit *unit, LogicalUnit *list) {
    // A QV600H gets the subclass that reads subpage 0x86; it reuses this class's paramToStruct.
    if (unit != nullptr && unit->isQV600H())
        return LogicalUnitConverterQV600H::create(unit, list);
    return newConverter<LogicalUnitConverterQV600>(unit, list);
}

LogicalUnitConverterQV600H *LogicalUnitConverterQV600H::create(Unit *unit, LogicalUnit *list) {
    return newConverter<LogicalUnitConverterQV600H>(unit, list);
}

int LogicalUnitConverterQV600::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E16>(pages, 0);
    if (page == nullptr || list == nullptr)
        return QV_ERR_INTERNAL;
    clearList();
    const bool intermix = unit != nullptr && checkIntermixVersion(unit, false) == 0;
    const bool subCode = unit != nullptr && isUsableUnitTypeSubCode(unit);
    const int n = walked(luCount, entriesOf(*page, kQVEntry));
    for (int i = 0; i < n; ++i) {
        if (!fillCommon(*page, i))
            continue;
        LogicalUnit &r = list[i];
        fillQVStatus(*page, i, r);
        // Unit type is 2 only when the unit passes the intermix check and the entry's LU type is
        // 1; every other case, including intermix off, gives 1.
        r.unit_type = intermix && page->getLUType(i) == 1 ? 2 : 1;
        // The sub code is read only for type-2 LUs on units whose sub code is usable; otherwise it
        // stays 0.
        if (subCode && r.unit_type == 2)
            r.unit_type_sub_code = page->getLUTypeSubCode(i);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// QV700

LogicalUnitConverterQV700 *LogicalUnitConverterQV700::create(Unit *unit, LogicalUnit *list) {
    return newConverter<LogicalUnitConverterQV700>(unit, list);
}

int LogicalUnitConverterQV700::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E16>(pages, 0);
    if (page == nullptr || list == nullptr)
        return QV_ERR_INTERNAL;
    clearList();
    const bool placed = unit != nullptr && revCheck_ChangePlacePartition(unit, false) == 0;
    // The pair partition is taken only when getConfigure() returns 1.
    const bool dual = unit != nullptr && unit->getConfigure() == 1;
    const int n = walked(luCount, entriesOf(*page, kQVEntry));
    for (int i = 0; i < n; ++i) {
        if (!fillCommon(*page, i))
            continue;
        LogicalUnit &r = list[i];
        fillQVStatus(*page, i, r);
        const int type = page->getLUType(i);
        if (type == 1) {
            r.unit_type = 2;
        } else if (type == 0) {
            r.unit_type = 1;
        } else {
            // Stops the whole read: records before position i stay filled, later ones stay as
            // cleared, and the caller gets the error.
            return apiFail(QV_ERR_UNKNOWN_UNIT_TYPE, "Unknown UnitType: Unit Type = %d", type);
        }
        r.cachepart_no = page->getUseCachePartNo(i);
        // The partition placement fields are read only when the unit passes
        // revCheck_ChangePlacePartition; otherwise they keep their cleared values.
        if (placed) {
            const int pair = page->getPairPartition(i);
            // 255 means no pair partition, so pair_cachepart_valid stays 0.
            if (dual && pair != kNoPartition) {
                r.pair_cachepart_valid = 1;
                r.pair_cachepart_no = pair;
            }
            r.current_cachepart_no = page->getCurrentPartition(i);
        }
        r.stripe = page->getStripeSize(i);
        r.lu_use_type = page->getLUUseType(i);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Fillers

int LogicalUnitConverter::createLogicalUnit(ModeParam31 *p31, ModeParam37 *p37, LogicalUnit *lu) {
    // luNumber is not set here; callers write it from the LU they asked for.
    if (p31 == nullptr || p37 == nullptr || lu == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    lu->rgNumber = p31->getRG();
    lu->staging = p31->getStaging();
    lu->capacity = p31->getBlockAlloc();
    lu->currentCTL = p31->getCurrentController();
    lu->defaultCTL = p31->getDefaultController();
    lu->hostblock = p31->getBlockLength();
    lu->status = p37->getDataCondition();
    // Any condition except 1 counts as valid, e.g. condition 2 gives lu_valid 1.
    lu->lu_valid = lu->status != kUndefined ? 1 : 0;
    return 0;
}

int LogicalUnitConverter::setModeParam31(ModeParam31 *p31, LogicalUnit *lu, const char *revision) {
    if (p31 == nullptr || lu == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    int rc = operationFlags(p31, 1, 0, 0, 0);
    // A null revision skips the initialise bit.
    if (revision != nullptr && below0509(revision) && lu->luNumber == 0)
        keep(rc, p31->setInit(1));
    // The record's defaultCTL is normalised in place before it goes on the page.
    keep(rc, p31->setDefaultController(normalisedController(lu)));
    keep(rc, p31->setRGNumber(lu->rgNumber));
    // capacity is written as its unsigned 32-bit value.
    keep(rc, p31->setBlockAlloc(static_cast<unsigned int>(lu->capacity)));
    keep(rc, p31->setStaging(lu->staging));
    keep(rc, p31->setBlockLength(lu->hostblock));
    return rc;
}

int LogicalUnitConverter::setLUExtensionParam(ModeParam31 *p31, LogicalUnit *lu) {
    if (p31 == nullptr || lu == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    int rc = operationFlags(p31, 1, 0, 1, 0);
    keep(rc, p31->setBlockAlloc(static_cast<unsigned int>(lu->capacity)));
    keep(rc, p31->setBlockLength(lu->hostblock));
    return rc;
}

int LogicalUnitConverter::setLUCTLChangeParam(ModeParam31 *p31, LogicalUnit *lu) {
    if (p31 == nullptr || lu == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Block allocation and staging are written as 0 here, not as the LU's values.
    int rc = operationFlags(p31, 0, 1, 0, 0);
    keep(rc, p31->setDefaultController(normalisedController(lu)));
    keep(rc, p31->setBlockAlloc(0));
    keep(rc, p31->setStaging(0));
    keep(rc, p31->setBlockLength(lu->hostblock));
    return rc;
}

int LogicalUnitConverter::setLUStagingParam(ModeParam31 *p31, LogicalUnit *lu) {
    if (p31 == nullptr || lu == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // All four operation bits are 0 for a staging change.
    int rc = operationFlags(p31, 0, 0, 0, 0);
    keep(rc, p31->setBlockAlloc(0));
    keep(rc, p31->setStaging(lu->staging));
    keep(rc, p31->setBlockLength(lu->hostblock));
    return rc;
}

int LogicalUnitConverter::setLURemoveParam(ModeParam31 *p31, int) {
    if (p31 == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    int rc = operationFlags(p31, 1, 0, 0, 1);
    return rc;
}

int LogicalUnitConverter::setModeParam37(ModeParam37 *p37, int condition) {
    if (p37 == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Only the low four bits reach the page: 0x12 is written as 2.
    p37->setDataCondition(condition & 0x0F);
    return 0;
}

int LogicalUnitConverter::setLUAllDeleteParam(ModeParam3A *p3a) {
    if (p3a == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    int rc = 0;
    keep(rc, p3a->setInit(1));
    // Each of getRaidNum() groups gets set flag 1 when its width is non-zero, else 0.
    for (int g = 0; g < p3a->getRaidNum(); ++g)
        keep(rc, p3a->setRGSet(g, p3a->getWidth(g) != 0 ? 1 : 0));
    return rc;
}

int LogicalUnitConverterQV700::setModeParam31(Unit *unit, ModeParam31 *p31, LogicalUnit *lu,
                                              const char *, unsigned int afterLun) {
    if (p31 == nullptr || lu == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    int rc = 0;
    // Unlike operationFlags, this leaves the extension bit as it was on the page.
    keep(rc, p31->setLUSet(1));
    keep(rc, p31->setCTLChg(0));
    keep(rc, p31->setLUDel(0));
    // The default controller goes on the page as stored, without the 0/1 normalisation of the
    // common filler.
    keep(rc, p31->setDefaultController(lu->defaultCTL));
    keep(rc, p31->setRGNumber(lu->rgNumber));
    keep(rc, p31->setStripeData(lu->stripe));
    keep(rc, p31->setBlockAlloc(static_cast<unsigned int>(lu->capacity)));
    keep(rc, p31->setStaging(lu->staging));
    keep(rc, p31->setBlockLength(lu->hostblock));
    keep(rc, p31->setCachePartition(lu->cachepart_no));
    // The pair partition is written only when the unit passes the placement revision check and the
    // record marks it valid.
    if (unit != nullptr && revCheck_ChangePlacePartition(unit, false) == 0 &&
        lu->pair_cachepart_valid == 1)
        keep(rc, p31->setPairPartition(lu->pair_cachepart_no));
    keep(rc, p31->setBeforLUN(lu->befor_lun));
    // afterLun is narrowed to int for the page.
    keep(rc, p31->setAfterLUN(static_cast<int>(afterLun)));
    keep(rc, p31->setLUUseType(lu->lu_use_type));
    return rc;
}

int LogicalUnitConverterQV700::setLUDeleteParam(ModeParam31 *p31, int) {
    if (p31 == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    int rc = 0;
    // As in this class's setModeParam31, the extension bit is not touched.
    keep(rc, p31->setLUSet(1));
    keep(rc, p31->setCTLChg(0));
    keep(rc, p31->setLUDel(1));
    return rc;
}
