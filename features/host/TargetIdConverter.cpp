/*
 * Translates TargetId records to and from the target-ID tables of mode pages. TargetIdConverter
 * walks record ports through a parser that maps each one to a page port. By the record's mode
 * (single, multi or mapping) it reads bitmaps, per-target LUs and host-LUN maps, or clears every
 * table, checks the whole record and only then writes it. TargetIdSystemConverter picks pages 3B
 * and/or 38 by model and fibre mode, reads record0 and, after setReserve(1), record1. The 128-LU
 * variant uses page 3E/28 on fibre units only.
 */
#include "features/host/TargetIdConverter.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/host/TargetIdParser.h"
#include "pages/ModeParam38.h"
#include "pages/ModeParam3B.h"
#include "pages/ModeParam3E28.h"

// These sizes fix the shared record layout: 17 bytes ahead of the mapping plus 2,048 mapping bytes
// make 2,065 per config, and 8 + 4 x 2,065 = 8,268.
static_assert(sizeof(TargetLunList) == 128, "TargetLunList is 128 bytes");
static_assert(sizeof(TargetConfig) == 2065, "TargetConfig is 2,065 bytes");
static_assert(sizeof(TargetId) == 8268, "TargetId is 8,268 bytes");
static_assert(offsetof(TargetId, target_config) == 8, "target_config offset");
static_assert(offsetof(TargetConfig, mapping) == 17, "mapping offset");

namespace {

constexpr int kPorts = QV_TID_PORTS;
constexpr int kTargets = QV_TID_TARGETS;
constexpr int kHostLuns = QV_TID_HOST_LUNS;
// Byte 255 marks an unused entry in every table, both in the record and on the pages.
constexpr int kNone = 255;
// Fibre-channel ports present their mapping table at this target ID only.
constexpr int kFibreTarget = 15;
// The backup flag is handed to the pages whenever the caller passes a nonzero fdBackup.
constexpr int kFdBackupOn = 128;

// The page ports every table has on the model: VU350 1, RE500 2, else 4.
int modelPagePorts(int qvType) {
    return qvType == 0 ? 1 : (qvType == 2 ? 2 : 4);
}

// Only the low 8 bits are kept, so a parser value of -1 becomes 255, the unused marker.
unsigned char byteOf(int v) {
    return static_cast<unsigned char>(v & 0xFF);
}

}  // namespace

// Mode -1 with every config byte 255 marks the record empty. paramToStruct starts from this, so
// entries it does not read stay 255.
void clearTargetIdTable(TargetId *record) {
    if (record == nullptr)
        return;
    record->target_id_mode = -1;
    for (TargetConfig &c : record->target_config)
        std::memset(&c, kNone, sizeof c);
}

// ---- TargetIdConverter ----

int TargetIdConverter::walkedPorts() const {
    return boundedCount(portCount, kPorts);
}

int TargetIdConverter::hostLuns() const {
    return boundedCount(maxLU, kHostLuns);
}

// Visits record port p with page port q. The walk stops quietly at the first port the parser maps
// to -1 and returns the first nonzero visitor result.
template <typename Visit>
int TargetIdConverter::walkPorts(Visit visit) {
    for (int p = 0; p < walkedPorts(); ++p) {
        const int q = parser->portConvert(p);
        if (q == -1)
            break;
        const int rc = visit(p, q);
        if (rc != 0)
            return rc;
    }
    return 0;
}

// A mode the parser reports outside mapping and multi is stored and read as single mode. Once the
// record and parser exist, the result is 0.
int TargetIdConverter::paramToStruct() {
    if (record == nullptr || parser == nullptr)
        return QV_ERR_INTERNAL;
    clearTargetIdTable(record);
    record->target_id_mode = parser->getMode();
    switch (record->target_id_mode) {
        case kMapping:
            getMappingMode();
            break;
        case kMulti:
            getMultiMode();
            break;
        default:
            record->target_id_mode = kSingle;
            getSingleMode();
            break;
    }
    return 0;
}

// Fibre ports keep single at 255. Otherwise the lowest set bit is the target: bitmap 0x28 gives 3,
// and a bitmap of 0 or a negative one leaves 255.
void TargetIdConverter::getSingleMode() {
    walkPorts([&](int p, int q) {
        if (fibreMode)
            return 0;
        const int bits = parser->getBitmap(q);
        for (int tid = 0; bits > 0 && tid < kTargets; ++tid) {
            if ((bits >> tid) & 1) {
                record->target_config[p].single = byteOf(tid);
                break;
            }
        }
        return 0;
    });
}

// A negative bitmap counts every target as used. Otherwise unused targets get 255 without asking
// the parser.
void TargetIdConverter::getMultiMode() {
    walkPorts([&](int p, int q) {
        const int bits = parser->getBitmap(q);
        for (int tid = 0; tid < kTargets; ++tid) {
            const bool used = bits < 0 || ((bits >> tid) & 1) != 0;
            record->target_config[p].multi[tid] = byteOf(used ? parser->getMulti(q, tid) : kNone);
        }
        return 0;
    });
}

// Fibre ports read only target 15. Other ports read every target when the parser needs no bitmap,
// or else only the targets whose bits are set, which means none when the bitmap is negative. Only
// the first hostLuns() entries of each row are read; the rest stay 255.
void TargetIdConverter::getMappingMode() {
    const int luns = hostLuns();
    walkPorts([&](int p, int q) {
        const int bits = fibreMode || !parser->needBitmap() ? 0 : parser->getBitmap(q);
        for (int tid = 0; tid < kTargets; ++tid) {
            bool read;
            if (fibreMode)
                read = tid == kFibreTarget;
            else
                read = !parser->needBitmap() || (bits >= 0 && ((bits >> tid) & 1) != 0);
            if (!read)
                continue;
            for (int h = 0; h < luns; ++h)
                record->target_config[p].mapping[tid].lun[h] =
                    byteOf(parser->getMapping(q, tid, h));
        }
        return 0;
    });
}

// Covers every page port the model has, not only the walked ones, so entries the record does not
// reach are written as empty.
void TargetIdConverter::tidClear() {
    const int luns = hostLuns();
    for (int i = 0; i < modelPagePorts(qvType); ++i) {
        parser->setBitmap(i, 0);
        for (int tid = 0; tid < kTargets; ++tid) {
            parser->setMulti(i, tid, kNone);
            for (int h = 0; h < luns; ++h)
                parser->setMapping(i, tid, h, kNone);
        }
    }
}

// Every check runs before any set call, so a refused record leaves the tables as tidClear left
// them rather than partly written.
int TargetIdConverter::structToParam() {
    if (record == nullptr || parser == nullptr)
        return QV_ERR_INTERNAL;
    tidClear();
    // The caller's record is only read: a mode of its own is written as
    // single mode without being stored back into the record.
    const int mode = record->target_id_mode;
    // A mode the parser refuses, or multi mode on fibre channel.
    int rc = parser->setMode(mode);
    if (rc == 0 && fibreMode && mode == kMulti)
        rc = QV_ERR_INVALID_PARAMETER;
    if (rc != 0)
        return apiFail(rc, "Invalid Parameter (target_id_mode) target_id_mode = %d", mode);
    switch (mode) {
        case kMapping:
            rc = checkMappingMode();
            if (rc == 0)
                setMappingMode();
            break;
        case kMulti:
            rc = checkMultiMode();
            if (rc == 0)
                setMultiMode();
            break;
        default:
            rc = checkSingleMode();
            if (rc == 0)
                setSingleMode();
            break;
    }
    return rc;
}

// Accepts 0 .. kTargets-1 and 255.
int TargetIdConverter::checkSingleMode() {
    return walkPorts([&](int p, int) {
        const int tid = record->target_config[p].single;
        if (tid >= kTargets && tid != kNone) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : port = %d, single = %d",
                           p, tid);
        }
        return 0;
    });
}

// For example, with maxLU 64, lu 64 fails while 63 and 255 pass.
int TargetIdConverter::checkMultiMode() {
    return walkPorts([&](int p, int) {
        for (int tid = 0; tid < kTargets; ++tid) {
            const int lu = record->target_config[p].multi[tid];
            if (lu != kNone && lu >= maxLU) {
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Invalid Parameter : port = %d, tid = %d, lu = %d", p, tid, lu);
            }
        }
        return 0;
    });
}

// All kHostLuns columns are checked, not only hostLuns(). A used entry needs both its host LUN and
// its LU below maxLU; for example, with maxLU 32, lun[40] = 3 fails.
int TargetIdConverter::checkMappingMode() {
    return walkPorts([&](int p, int) {
        for (int tid = 0; tid < kTargets; ++tid) {
            for (int h = 0; h < kHostLuns; ++h) {
                const int lu = record->target_config[p].mapping[tid].lun[h];
                if (lu != kNone && (h >= maxLU || lu >= maxLU)) {
                    return apiFail(QV_ERR_INVALID_PARAMETER,
                                   "Invalid Parameter : port = %d, tid = %d, hlun = %d, lu = %d", p,
                                   tid, h, lu);
                }
            }
        }
        return 0;
    });
}

// A single of 255 writes no bitmap, so tidClear's 0 stays.
void TargetIdConverter::setSingleMode() {
    walkPorts([&](int p, int q) {
        const int tid = record->target_config[p].single;
        if (!fibreMode && tid < kTargets)
            parser->setBitmap(q, 1 << tid);
        return 0;
    });
}

// Each used LU sets its target's bit. For example, multi of {5, 255, 7, then all 255} gives bitmap
// 0b101.
void TargetIdConverter::setMultiMode() {
    walkPorts([&](int p, int q) {
        int bits = 0;
        for (int tid = 0; tid < kTargets; ++tid) {
            const int lu = record->target_config[p].multi[tid];
            parser->setMulti(q, tid, lu);
            if (lu != kNone)
                bits |= 1 << tid;
        }
        parser->setBitmap(q, bits);
        return 0;
    });
}

// A target counts as used when any of its first hostLuns() entries is not 255. On non-fibre ports
// its multi entry then holds the target number, and its bit is set. Fibre ports get only the
// mapping entries.
void TargetIdConverter::setMappingMode() {
    const int luns = hostLuns();
    walkPorts([&](int p, int q) {
        int bits = 0;
        for (int tid = 0; tid < kTargets; ++tid) {
            const TargetLunList &row = record->target_config[p].mapping[tid];
            bool any = false;
            for (int h = 0; h < luns; ++h) {
                parser->setMapping(q, tid, h, row.lun[h]);
                any = any || row.lun[h] != kNone;
            }
            const int t = any ? tid : kNone;
            if (!fibreMode)
                parser->setMulti(q, tid, t);
            if (t != kNone)
                bits |= 1 << tid;
        }
        if (!fibreMode)
            parser->setBitmap(q, bits);
        return 0;
    });
}

// ---- TargetIdSystemConverter ----

namespace {

template <typename Conv>
Conv *systemConverter(Unit *unit, TargetId *record0, TargetId *record1, int fdBackup) {
    Conv *conv = new (std::nothrow) Conv(record0, record1, fdBackup);
    null_check(conv);
    if (unit != nullptr)
        conv->setMaxLU(unit->getMaxLU());
    return conv;
}

// Units in 128-LU mode get the Ex converter, which works on page 3E/28.
TargetIdSystemConverter *makeSystemConverter(Unit *unit, TargetId *record0, TargetId *record1,
                                             int fdBackup) {
    if (unit != nullptr && unit->is128LUMode())
        return systemConverter<TargetIdSystemConverterEx>(unit, record0, record1, fdBackup);
    return systemConverter<TargetIdSystemConverter>(unit, record0, record1, fdBackup);
}

}  // namespace

// This is the read form: both records and no backup flag. The microcode argument is unused.
TargetIdSystemConverter *TargetIdSystemConverter::create(Unit *unit, TargetId *record0,
                                                         TargetId *record1, const char *) {
    return makeSystemConverter(unit, record0, record1, 0);
}

TargetIdSystemConverter *TargetIdSystemConverter::create(Unit *unit, TargetId *record, int fdBackup,
                                                         const char *) {
    // This is the write form: the second record is null, and a nonzero fdBackup becomes 128.
    return makeSystemConverter(unit, record, nullptr, fdBackup != 0 ? kFdBackupOn : 0);
}

// The kind is chosen from the model and fibre mode once the base has bound the unit. Type 0 gives
// 1 (page 3B only), fibre gives 3 (page 38 only), and anything else gives 2 (3B, then 38).
void TargetIdSystemConverter::setUnit(Unit *u) {
    StructConverter::setUnit(u);
    if (qvType == 0)
        kind = 1;
    else
        kind = fibreMode ? 3 : 2;
}

int TargetIdSystemConverter::getPageCode(int i) {
    if (kind == 1)
        return 0x3B;
    if (kind == 2)
        return i == 0 ? 0x3B : 0x38;
    return 0x38;
}

namespace {

// The page 3B of the converter's kind, and its page 38.
ModeParam3B *systemPage3B(ParamPG **pages, int kind) {
    // A page the kind does not use is handed to the parser factory as null.
    return kind == 1 || kind == 2 ? pageAs<ModeParam3B>(pages, 0) : nullptr;
}

ModeParam38 *systemPage38(ParamPG **pages, int kind) {
    if (kind == 2)
        return pageAs<ModeParam38>(pages, 1);
    return kind == 3 ? pageAs<ModeParam38>(pages, 0) : nullptr;
}

}  // namespace

// record0 is read before setReserve(1) and record1 after it. A failure on record0 skips record1,
// while setReserve runs even when record0 is null.
template <typename Parser>
int TargetIdSystemConverter::readTables(Parser *tables) {
    parser = tables;
    int rc = 0;
    if (record0 != nullptr) {
        record = record0;
        rc = TargetIdConverter::paramToStruct();
    }
    tables->setReserve(1);
    if (rc == 0 && record1 != nullptr) {
        record = record1;
        rc = TargetIdConverter::paramToStruct();
    }
    parser = nullptr;
    return rc;
}

// Only record0 is written, and setReserve(1) runs before the write.
template <typename Parser>
int TargetIdSystemConverter::writeReserve(Parser *tables) {
    tables->setReserve(1);
    parser = tables;
    record = record0;
    const int rc = TargetIdConverter::structToParam();
    parser = nullptr;
    return rc;
}

int TargetIdSystemConverter::paramToStruct(ParamPG **pages) {
    std::unique_ptr<TargetIdParserSystem> p(TargetIdParserSystem::createTargetIdParserSystem(
        qvType, systemPage3B(pages, kind), systemPage38(pages, kind)));
    return readTables(p.get());
}

// The FD backup flag, and on page 38 the controller mode from record0, are set before the tables.
// They therefore stay set even when the checks later refuse the record.
int TargetIdSystemConverter::structToParam(ParamPG **pages) {
    if (record0 == nullptr)
        return QV_ERR_INTERNAL;
    ModeParam3B *page3B = systemPage3B(pages, kind);
    ModeParam38 *page38 = systemPage38(pages, kind);
    if (page3B != nullptr)
        page3B->setFDBackup(fdBackup);
    if (page38 != nullptr) {
        page38->setFDBackup(fdBackup);
        page38->setCtrlMode(record0->ctrl_flag);
    }
    std::unique_ptr<TargetIdParserSystem> p(
        TargetIdParserSystem::createTargetIdParserSystem(qvType, page3B, page38));
    return writeReserve(p.get());
}

// ---- TargetIdSystemConverterEx ----

int TargetIdSystemConverterEx::paramToStruct(ParamPG **pages) {
    // Only fibre units (kind 3) use page 3E/28. Other kinds return 0 and leave the records as they
    // are.
    if (kind != 3)
        return 0;
    std::unique_ptr<TargetIdParserSystemEx> p(TargetIdParserSystemEx::createTargetIdParserSystemEx(
        qvType, pageAs<ModeParam3E28>(pages, 0)));
    return readTables(p.get());
}

int TargetIdSystemConverterEx::structToParam(ParamPG **pages) {
    if (kind != 3)
        return 0;
    // As in the base write, the FD backup flag and controller mode are set before the table checks
    // run.
    if (record0 == nullptr)
        return QV_ERR_INTERNAL;
    ModeParam3E28 *page = pageAs<ModeParam3E28>(pages, 0);
    if (page != nullptr) {
        page->setFDBackup(fdBackup);
        page->setCtrlMode(record0->ctrl_flag);
    }
    std::unique_ptr<TargetIdParserSystemEx> p(
        TargetIdParserSystemEx::createTargetIdParserSystemEx(qvType, page));
    return writeReserve(p.get());
}
