/*
 * Carries out LU queries and changes on an array over the unit's SVP link.
 * createLogicalUnitOperation picks the model's class, and initialize copies the unit's init ID,
 * microprogram text, bounded LU count and SVP link, which every later call uses. The base class
 * looks each LU up through pages 37 and 31 and expects LUs numbered from 0 without gaps. The
 * RE500, QV600 and QV700 classes read the whole LU table through the model's converter instead.
 * Changes read page 31, page 3A or the RE500 table, let a converter filler edit it, and send it
 * back with a mode select.
 */
#include "features/volumes/LogicalUnitOperation.h"

#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/param/ParamReqSense.h"
#include "core/protocol/SVPCommands.h"
#include "core/protocol/SVPUtil.h"
#include "features/volumes/LogicalUnitConverter.h"
#include "pages/ModeParam31.h"
#include "pages/ModeParam37.h"
#include "pages/ModeParam3A.h"
#include "pages/ModeParam3E16.h"
#include "pages/ModeParam3E2F.h"

namespace {

constexpr int kPage31 = 0x31;
constexpr int kPage37 = 0x37;
constexpr int kPage3A = 0x3A;
constexpr int kVendorPage = 0x3E;
// The data condition of an LU that is not defined.
constexpr int kUndefined = 1;
// Page 37 as the operation builds it: a group-1 block of 252 bytes whose
// body (from byte 12) starts with the page code and its length.
constexpr int kPage37Block = 252;
constexpr int kPage37Length = 0xEE;
constexpr int kGroup1Header = 12;
// Below this RE500 microprogram the LUs are packed from 0 and a new LU takes
// the next number.
constexpr char kFreeNumberRevision[] = "0509";

template <class Page>
std::unique_ptr<Page> pageAs(ModeParam *page) {
    // Takes ownership of the page. If it is not a Page, owned deletes it on return; if it is,
    // ownership passes to the typed pointer.
    std::unique_ptr<ModeParam> owned(page);
    auto *typed = dynamic_cast<Page *>(owned.get());
    if (typed != nullptr)
        owned.release();
    return std::unique_ptr<Page>(typed);
}

// The page of the LU as Page: none with *rc the transfer code, or 0x40000
// when the array answered with another page.
template <class Page>
std::unique_ptr<Page> readPage(SVPUtil *svp, int code, int lu, int *rc) {
    std::unique_ptr<Page> page = pageAs<Page>(svp->modeSense(code, lu, rc));
    // A successful transfer that yields another page type is reported as QV_ERR_INTERFACE.
    if (*rc == 0 && page == nullptr)
        *rc = QV_ERR_INTERFACE;
    // Any error gives a null page, so callers test the pointer alone.
    if (*rc != 0)
        page.reset();
    return page;
}

// An undefined LU as the lookups report it.
void undefinedLU(int lu, LogicalUnit *out) {
    *out = LogicalUnit{};
    out->luNumber = lu;
    out->status = kUndefined;
}

// The model's list converter for the list.
std::unique_ptr<StructConverter> listConverter(Unit *unit, LogicalUnit *list) {
    // Any type other than RE500 and QV600 gets the QV700 converter.
    switch (unit->getQVType()) {
        case QV_TYPE_RE500:
            return std::unique_ptr<StructConverter>(LogicalUnitConverterRE500::create(unit, list));
        case QV_TYPE_QV600:
            return std::unique_ptr<StructConverter>(LogicalUnitConverterQV600::create(unit, list));
        default:
            return std::unique_ptr<StructConverter>(LogicalUnitConverterQV700::create(unit, list));
    }
}

// The highest table entry below n whose condition is not undefined, -1 none.
template <class Page>
int highestDefined(const Page &page, int n) {
    // Scans down from n - 1: with defined positions 0, 1 and 5 and n = 8, it returns 5.
    for (int i = n - 1; i >= 0; --i) {
        if (page.getLuCondition(i) != kUndefined)
            return i;
    }
    return -1;
}

// The RE500 edit of the LU table (see setPG37).
template <class Page>
int editTable(Page &page, int luCount, int lu, int kind) {
    const int n = boundedCount(luCount, QV_LU_MAX);
    int rc = 0;
    int count = page.getDefinedLuCount();
    // kind 0 sets LU lu's condition to 0 and leaves the defined count as it was.
    if (kind == 0) {
        if (lu < 0 || lu >= n)
            return QV_ERR_INVALID_PARAMETER;
        rc = page.setLuCondition(lu, 0);
    } else if (kind == 1) {
        // kind 1 undefines the last defined LU, and the count drops by one but not below 0. The
        // page's last-LU number is used when it is in range and defined; otherwise a scan finds
        // the highest defined entry.
        count = count > 0 ? count - 1 : 0;
        int last = page.getLastDefinedLuNumber();
        if (last < 0 || last >= n || page.getLuCondition(last) == kUndefined)
            last = highestDefined(page, n);
        if (last >= 0)
            rc = page.setLuCondition(last, kUndefined);
        // The last-LU number is recomputed after the removal: with LUs 0 to 3 defined, 3 is
        // undefined and 2 is written; with none left, 0 is written.
        const int still = highestDefined(page, n);
        if (rc == 0)
            rc = page.setLastDefinedLuNumber(still < 0 ? 0 : still);
    } else if (kind == 2) {
        // kind 2 undefines every position below n, stopping at the first refusal.
        for (int i = 0; i < n && rc == 0; ++i)
            rc = page.setLuCondition(i, kUndefined);
        count = 0;
        if (rc == 0)
            rc = page.setLastDefinedLuNumber(0);
    } else {
        // Any other kind defines lu with condition 2 and marks it as its RAID group's last LU and
        // the table's last LU. The count becomes lu + 1, e.g. 5 for LU 4.
        if (lu < 0 || lu >= n)
            return QV_ERR_INVALID_PARAMETER;
        rc = page.setLuCondition(lu, 2);
        if (rc == 0)
            rc = page.setRaidGroupLastLu(lu, 1);
        if (rc == 0)
            rc = page.setLastDefinedLuNumber(lu);
        count = lu + 1;
    }
    // The count is written only when every earlier edit succeeded.
    if (rc == 0)
        rc = page.setDefinedLuCount(count);
    return rc;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

LogicalUnitOperation *LogicalUnitOperation::createLogicalUnitOperation(Unit *unit) {
    LogicalUnitOperation *op = nullptr;
    // A null unit or an unlisted model gets the base class.
    switch (unit != nullptr ? unit->getQVType() : -1) {
        case QV_TYPE_RE500:
            op = unit->is128LUMode() ? new (std::nothrow) LogicalUnitOperationRE500Ex()
                                     : new (std::nothrow) LogicalUnitOperationRE500();
            break;
        case QV_TYPE_QV600:
            op = new (std::nothrow) LogicalUnitOperationQV600();
            break;
        case QV_TYPE_QV700:
            op = new (std::nothrow) LogicalUnitOperationQV700();
            break;
        default:
            op = new (std::nothrow) LogicalUnitOperation();
            break;
    }
    null_check(op);
    // Every other member reads the fields initialize sets, so it runs before the operation is
    // returned.
    op->initialize(unit);
    return op;
}

int LogicalUnitOperation::initialize(Unit *u) {
    if (u == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    unit = u;
    initID = u->getInitID();
    const char *text = u->getMicro(-1);
    // The microprogram text is cut to Unit::kMicroLen characters and always terminated; a null
    // text gives an empty string.
    std::strncpy(micro, text != nullptr ? text : "", Unit::kMicroLen);
    micro[Unit::kMicroLen] = '\0';
    // The lists hold QV_LU_MAX records: LUs beyond them cannot be named.
    luCount = boundedCount(u->getMaxLU(), QV_LU_MAX);
    svp = u->getSVPUtil();
    return 0;
}

std::vector<LogicalUnit> LogicalUnitOperation::workList() {
    // QV_LU_MAX default-initialised records, the size every list read fills.
    return std::vector<LogicalUnit>(QV_LU_MAX);
}

int LogicalUnitOperation::select(ModeParam *page, int lu) {
    return svp != nullptr ? svp->modeSelect(page, lu) : QV_ERR_INTERNAL;
}

// ---------------------------------------------------------------------------
// Base operations (page 37 and page 31 of each LU)

int LogicalUnitOperation::setPG37(int lu, int condition) {
    if (svp == nullptr)
        return QV_ERR_INTERNAL;
    // Page 37 is built rather than read: a 252-byte group-1 block with page code 0x37 and length
    // 0xEE at bytes 12 and 13.
    std::unique_ptr<Bytes> block(Bytes::createBytes(kPage37Block));
    block->set(kGroup1Header, kPage37);
    block->set(kGroup1Header + 1, kPage37Length);
    std::unique_ptr<ModeParam37> page(ModeParam37::createModeParam37(block.get(), micro));
    // From here this function no longer deletes the block.
    block.release();
    LogicalUnitConverter::setModeParam37(page.get(), condition);
    return select(page.get(), lu);
}

ModeParam31 *LogicalUnitOperation::getModeParam31(int lu, LogicalUnit *out, int *rc) {
    if (!inRange(lu) || out == nullptr) {
        *rc = QV_ERR_INVALID_PARAMETER;
        return nullptr;
    }
    if (svp == nullptr) {
        *rc = QV_ERR_INTERNAL;
        return nullptr;
    }
    *rc = 0;
    std::unique_ptr<ModeParam37> p37 = readPage<ModeParam37>(svp, kPage37, lu, rc);
    if (p37 == nullptr)
        return nullptr;
    // An undefined LU fills out as undefined and returns before page 31 is read.
    if (p37->getDataCondition() == kUndefined) {
        undefinedLU(lu, out);
        *rc = QV_ERR_LU_UNDEFINED;
        return nullptr;
    }
    std::unique_ptr<ModeParam31> p31 = readPage<ModeParam31>(svp, kPage31, lu, rc);
    if (p31 == nullptr)
        return nullptr;
    // The fields come from the pages; luNumber is written after, because the filler leaves it
    // alone.
    LogicalUnitConverter::createLogicalUnit(p31.get(), p37.get(), out);
    out->luNumber = lu;
    // The caller owns the returned page.
    return p31.release();
}

int LogicalUnitOperation::getLUCount(int *rc) {
    *rc = 0;
    if (svp == nullptr) {
        *rc = QV_ERR_INTERNAL;
        return 0;
    }
    // One page-37 read per LU, counting the defined LUs from 0: LUs 0 to 2 defined and 3 undefined
    // give 3. A failed read returns 0 with rc set.
    for (int i = 0; i < luCount; ++i) {
        std::unique_ptr<ModeParam37> p37 = readPage<ModeParam37>(svp, kPage37, i, rc);
        if (p37 == nullptr)
            return 0;
        if (p37->getDataCondition() == kUndefined)
            return i;
    }
    // When every position is defined, the count is luCount.
    return luCount;
}

int LogicalUnitOperation::getLUCount(const LogicalUnit *list) {
    if (list == nullptr)
        return 0;
    int n = 0;
    // The same count taken from a list already read: it stops at the first record with status 1.
    while (n < luCount && list[n].status != kUndefined)
        ++n;
    return n;
}

int LogicalUnitOperation::luNumberCheck(int lu) {
    int rc = 0;
    const int n = getLUCount(&rc);
    if (rc != 0)
        return rc;
    // A new LU must take the next number: with 3 LUs defined and luCount 64, only LU 3 passes;
    // when all luCount are defined, every number fails.
    return n >= 0 && n < luCount && lu == n ? 0 : QV_ERR_INVALID_PARAMETER;
}

int LogicalUnitOperation::getLastLuNumber(int *out) {
    int rc = 0;
    const int n = getLUCount(&rc);
    if (rc != 0)
        return rc;
    // With no LU defined this returns QV_ERR_LU_UNDEFINED and leaves *out untouched.
    if (n == 0)
        return QV_ERR_LU_UNDEFINED;
    *out = n - 1;
    return 0;
}

// *out is set to undefined first, so a failed read reports condition 1.
int LogicalUnitOperation::getLUCondition(int lu, int *out) {
    *out = kUndefined;
    if (svp == nullptr)
        return QV_ERR_INTERNAL;
    int rc = 0;
    std::unique_ptr<ModeParam37> p37 = readPage<ModeParam37>(svp, kPage37, lu, &rc);
    if (p37 != nullptr)
        *out = p37->getDataCondition();
    return rc;
}

int LogicalUnitOperation::getLogicalUnit(int lu, LogicalUnit *out) {
    int rc = 0;
    // Only the record is wanted, so the returned page 31 is deleted at once; it is null when the
    // lookup failed.
    delete getModeParam31(lu, out, &rc);
    return rc;
}

int LogicalUnitOperation::getLogicalUnits(LogicalUnit *list, int *count) {
    int rc = 0;
    int i = 0;
    // Stops at the first failure; an undefined LU ends the list as success. *count is the number
    // read before it, e.g. 3 when LU 3 is undefined, and that position's record is filled as
    // undefined.
    for (; i < luCount; ++i) {
        rc = getLogicalUnit(i, &list[i]);
        if (rc != 0)
            break;
    }
    if (rc == QV_ERR_LU_UNDEFINED)
        rc = 0;
    if (count != nullptr)
        *count = i;
    return rc;
}

template <class Fill>
int LogicalUnitOperation::definePage31(const LogicalUnit *rec, Fill fill) {
    // luNumberCheck is virtual, so whether any number or only the next one may be defined depends
    // on the model.
    int rc = luNumberCheck(rec->luNumber);
    if (rc != 0)
        return rc;
    // The new LU's current page 31 is read first, and the filler edits that page rather than a
    // blank one.
    std::unique_ptr<ModeParam31> p31 = readPage<ModeParam31>(svp, kPage31, rec->luNumber, &rc);
    if (rc == 0)
        rc = fill(p31.get());
    if (rc == 0)
        rc = select(p31.get(), rec->luNumber);
    return rc;
}

template <class Edit>
int LogicalUnitOperation::editPage31(int lu, Edit edit) {
    LogicalUnit rec = {};
    int rc = 0;
    // The LU must be defined: an undefined one returns QV_ERR_LU_UNDEFINED before any edit.
    std::unique_ptr<ModeParam31> p31(getModeParam31(lu, &rec, &rc));
    if (rc != 0)
        return rc;
    // The edit gets the record read with the page, so it can change fields such as capacity before
    // the filler writes them.
    rc = edit(p31.get(), rec);
    return rc != 0 ? rc : select(p31.get(), lu);
}

// The base class ignores the second argument; the QV700 class passes it on as the following LU.
int LogicalUnitOperation::addLogicalUnit(LogicalUnit *rec, unsigned int) {
    return definePage31(rec, [&](ModeParam31 *p31) {
        return LogicalUnitConverter::setModeParam31(p31, rec, micro);
    });
}

int LogicalUnitOperation::luExtension(int lu, unsigned long capacity) {
    return editPage31(lu, [capacity](ModeParam31 *p31, LogicalUnit &rec) {
        // Only the low 32 bits of capacity are kept: 0x100000010 becomes 0x10.
        rec.capacity = static_cast<int>(static_cast<unsigned int>(capacity & 0xFFFFFFFFul));
        return LogicalUnitConverter::setLUExtensionParam(p31, &rec);
    });
}

int LogicalUnitOperation::luStaging(int lu, int staging) {
    return editPage31(lu, [staging](ModeParam31 *p31, LogicalUnit &rec) {
        rec.staging = staging;
        return LogicalUnitConverter::setLUStagingParam(p31, &rec);
    });
}

int LogicalUnitOperation::luControllerChange(int lu) {
    return editPage31(lu, [](ModeParam31 *p31, LogicalUnit &rec) {
        // Toggles the default controller: 0 becomes 1, and any non-zero value becomes 0.
        rec.defaultCTL = rec.defaultCTL == 0 ? 1 : 0;
        return LogicalUnitConverter::setLUCTLChangeParam(p31, &rec);
    });
}

int LogicalUnitOperation::removeLU() {
    int lu = -1;
    // Only the last LU is removed; getLastLuNumber is virtual, so which LU is last depends on the
    // model.
    const int rc = getLastLuNumber(&lu);
    if (rc != 0)
        return rc;
    return editPage31(lu, [lu](ModeParam31 *p31, LogicalUnit &) {
        return LogicalUnitConverter::setLURemoveParam(p31, lu);
    });
}

int LogicalUnitOperation::removeLUAll() {
    if (svp == nullptr)
        return QV_ERR_INTERNAL;
    int rc = 0;
    // Page 3A is read for LU 0 and sent back to LU 0 with set flags chosen by group width.
    std::unique_ptr<ModeParam3A> p3a = readPage<ModeParam3A>(svp, kPage3A, 0, &rc);
    if (rc == 0)
        rc = LogicalUnitConverter::setLUAllDeleteParam(p3a.get());
    return rc != 0 ? rc : select(p3a.get(), 0);
}

int LogicalUnitOperation::deleteLU(int) {
    // Always fails in the base class; the QV700 class overrides it.
    return QV_ERR_INTERNAL;
}

// ---------------------------------------------------------------------------
// SCSI operations

int LogicalUnitOperation::formatLU(int lu, int flag) {
    if (svp == nullptr)
        return QV_ERR_INTERNAL;
    std::unique_ptr<SVPFormatUnit> op(SVPFormatUnit::createSVPFormatUnit(initID, lu, flag));
    return svp->startConnection(op.get());
}

int LogicalUnitOperation::verifyLU(int lu, unsigned long start, unsigned long count, int flag,
                                   SSBInfo *info) {
    if (svp == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    std::unique_ptr<SVPVerify> op(SVPVerify::createSVPVerify(initID, lu, start, count, flag));
    const int r = svp->startConnection(op.get());
    // Bit 0x1000000 of the transfer result marks a check condition; this code only ever sets the
    // field, never clears it.
    if ((r & 0x1000000) != 0)
        info->check_condition = 1;
    const ParamReqSense *sense = op->getReqSense();
    const Bytes *data = sense != nullptr ? sense->getBytes() : nullptr;
    if (data != nullptr && data->getBytes() != nullptr) {
        // At most QV_SENSE_SIZE bytes are copied over a zeroed buffer, so a short reply leaves
        // zeroes after it.
        const int n = boundedCount(data->getLength(), QV_SENSE_SIZE);
        std::memset(info->sense, 0, sizeof info->sense);
        std::memcpy(info->sense, data->getBytes(), static_cast<std::size_t>(n));
        // In fixed-format SCSI sense data, bit 7 of byte 0 is the VALID bit and bytes 3 to 6 hold
        // the information field, big-endian: bytes 00 01 02 03 give 0x00010203.
        if (n > 0 && (info->sense[0] & 0x80) != 0) {
            info->info_valid = 1;
            info->info = static_cast<unsigned int>(info->sense[3]) << 24 |
                         static_cast<unsigned int>(info->sense[4]) << 16 |
                         static_cast<unsigned int>(info->sense[5]) << 8 | info->sense[6];
        }
    }
    // The raw transfer result is returned, and the caller decides what a check condition means.
    return r;
}

int LogicalUnitOperation::listedCount(int *rc) {
    // The count comes from the model's getLogicalUnits: for QV600 it is luCount on success, and
    // for RE500 the run of defined records from 0.
    std::vector<LogicalUnit> list = workList();
    int n = 0;
    *rc = getLogicalUnits(list.data(), &n);
    return n;
}

namespace {

// Page 31 of a defined LU with its entry of the model's list, as the list
// models look LUs up. packedList: the LUs at and past the list's count are
// not defined either.
ModeParam31 *listedPage31(LogicalUnitOperation &op, SVPUtil *svp, int lu, bool packedList,
                          LogicalUnit *out, int *rc) {
    if (lu < 0 || lu >= op.getLuCount() || out == nullptr) {
        *rc = QV_ERR_INVALID_PARAMETER;
        return nullptr;
    }
    std::vector<LogicalUnit> list(QV_LU_MAX);
    int n = 0;
    *rc = op.getLogicalUnits(list.data(), packedList ? &n : nullptr);
    if (*rc != 0)
        return nullptr;
    // For packed lists, LUs at or past the listed count are undefined without their record being
    // looked at: with 3 LUs listed, LU 5 is reported undefined.
    const int limit = packedList ? n : op.getLuCount();
    if (lu >= limit || list[lu].status == kUndefined) {
        undefinedLU(lu, out);
        *rc = QV_ERR_LU_UNDEFINED;
        return nullptr;
    }
    // Page 31 is read only after the list shows the LU is defined; the record returned comes from
    // the list, not from the page.
    std::unique_ptr<ModeParam31> p31 = readPage<ModeParam31>(svp, kPage31, lu, rc);
    if (p31 == nullptr)
        return nullptr;
    *out = list[lu];
    out->luNumber = lu;
    return p31.release();
}

// The entry of one LU from the model's whole list.
int listedLU(LogicalUnitOperation &op, int lu, LogicalUnit *out) {
    if (lu < 0 || lu >= op.getLuCount() || out == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    std::vector<LogicalUnit> list(QV_LU_MAX);
    // The whole table is read for one entry.
    const int rc = op.getLogicalUnits(list.data(), nullptr);
    if (rc != 0)
        return rc;
    if (list[lu].status == kUndefined)
        return QV_ERR_LU_UNDEFINED;
    *out = list[lu];
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// RE500: the LU list of 3E/16 (3E/2F)

bool LogicalUnitOperationRE500::packed() const {
    return Unit::versionCompare(micro, kFreeNumberRevision) < 0;
}

int LogicalUnitOperationRE500::getLogicalUnits(LogicalUnit *list, int *count) {
    std::unique_ptr<StructConverter> conv(LogicalUnitConverterRE500::create(unit, list));
    // The microprogram check for the current controller runs first, and its failure is returned
    // without reading the table.
    int rc = unit->checkMicroVersion(unit->getCurrentController());
    if (rc == 0)
        rc = unit->modeSense(conv.get(), -1);
    // count is the number of defined records from 0, as getLUCount(list) walks them.
    if (rc == 0 && count != nullptr)
        *count = getLUCount(list);
    return rc;
}

int LogicalUnitOperationRE500::getLUCount(int *rc) {
    return listedCount(rc);
}

ModeParam31 *LogicalUnitOperationRE500::getModeParam31(int lu, LogicalUnit *out, int *rc) {
    return listedPage31(*this, svp, lu, packed(), out, rc);
}

int LogicalUnitOperationRE500::getLogicalUnit(int lu, LogicalUnit *out) {
    return listedLU(*this, lu, out);
}

int LogicalUnitOperationRE500::getLUCondition(int lu, int *out) {
    LogicalUnit rec = {};
    const int rc = getLogicalUnit(lu, &rec);
    // An undefined LU returns QV_ERR_LU_UNDEFINED and leaves *out as it was.
    if (rc == 0)
        *out = rec.status;
    return rc;
}

int LogicalUnitOperationRE500::luNumberCheck(int lu) {
    if (packed())
        return LogicalUnitOperation::luNumberCheck(lu);
    // On newer microprograms numbers are free, so any LU in range may be defined.
    return inRange(lu) ? 0 : QV_ERR_INVALID_PARAMETER;
}

int LogicalUnitOperationRE500::getLastLuNumber(int *out) {
    if (packed())
        return LogicalUnitOperation::getLastLuNumber(out);
    int last = -1;
    // On newer microprograms the last LU is looked up by unit name through QV_GetLastLogicalUnit.
    const int rc = QV_GetLastLogicalUnit(unit->getName(), &last);
    if (rc == 0)
        *out = last;
    return rc;
}

int LogicalUnitOperationRE500::setPG37(int lu, int kind) {
    if (svp == nullptr)
        return QV_ERR_INTERNAL;
    int rc = 0;
    // Reads the vendor LU table for LUN 0, on the model's subpage; the edit and the select both
    // work on this one page.
    std::unique_ptr<ModeParam> page(
        svp->modeSense(kVendorPage, 0, 1, tableSubpage(), &rc, nullptr));
    if (rc != 0)
        return rc;
    // 3E/2F is tried before 3E/16; any other page gives QV_ERR_INTERFACE.
    if (auto *p2f = dynamic_cast<ModeParam3E2F *>(page.get()))
        rc = editTable(*p2f, luCount, lu, kind);
    else if (auto *p16 = dynamic_cast<ModeParam3E16 *>(page.get()))
        rc = editTable(*p16, luCount, lu, kind);
    else
        rc = QV_ERR_INTERFACE;
    return rc != 0 ? rc : select(page.get(), 0);
}

// ---------------------------------------------------------------------------
// QV600 and QV700: the whole LU table, always LU count entries

namespace {

// The whole list through the model's converter: *count the LU count.
int readList(Unit *unit, int luCount, LogicalUnit *list, int *count) {
    // *count is zeroed first, so a failed read reports 0.
    if (count != nullptr)
        *count = 0;
    std::unique_ptr<StructConverter> conv = listConverter(unit, list);
    const int rc = unit->modeSense(conv.get(), -1);
    // On success the count is luCount whatever the table holds; positions inside it may still be
    // undefined.
    if (rc == 0 && count != nullptr)
        *count = luCount;
    return rc;
}

}  // namespace

int LogicalUnitOperationQV600::getLogicalUnits(LogicalUnit *list, int *count) {
    return readList(unit, luCount, list, count);
}

int LogicalUnitOperationQV600::getLUCount(int *rc) {
    return listedCount(rc);
}

ModeParam31 *LogicalUnitOperationQV600::getModeParam31(int lu, LogicalUnit *out, int *rc) {
    return listedPage31(*this, svp, lu, false, out, rc);
}

int LogicalUnitOperationQV600::getLogicalUnit(int lu, LogicalUnit *out) {
    return listedLU(*this, lu, out);
}

int LogicalUnitOperationQV600::luNumberCheck(int lu) {
    return inRange(lu) ? 0 : QV_ERR_INVALID_PARAMETER;
}

int LogicalUnitOperationQV600::getLastLuNumber(int *out) {
    int last = -1;
    const int rc = QV_GetLastLogicalUnit(unit->getName(), &last);
    if (rc != 0)
        return rc;
    // A last LU of -1 means none is defined.
    if (last == -1)
        return QV_ERR_LU_UNDEFINED;
    *out = last;
    return 0;
}

int LogicalUnitOperationQV700::getLogicalUnits(LogicalUnit *list, int *count) {
    return readList(unit, luCount, list, count);
}

ModeParam31 *LogicalUnitOperationQV700::getModeParam31(int lu, LogicalUnit *out, int *rc) {
    return listedPage31(*this, svp, lu, false, out, rc);
}

int LogicalUnitOperationQV700::getLogicalUnit(int lu, LogicalUnit *out) {
    return listedLU(*this, lu, out);
}

int LogicalUnitOperationQV700::luNumberCheck(int lu) {
    return inRange(lu) ? 0 : QV_ERR_INVALID_PARAMETER;
}

int LogicalUnitOperationQV700::addLogicalUnit(LogicalUnit *rec, unsigned int following) {
    return definePage31(rec, [&](ModeParam31 *p31) {
        // following is passed to the filler as the LU that comes after the new one.
        return LogicalUnitConverterQV700::setModeParam31(unit, p31, rec, micro, following);
    });
}

int LogicalUnitOperationQV700::deleteLU(int lu) {
    // The LU must be defined, and the page 31 read for it names it, so the filler does not use lu.
    return editPage31(lu, [lu](ModeParam31 *p31, LogicalUnit &) {
        return LogicalUnitConverterQV700::setLUDeleteParam(p31, lu);
    });
}
