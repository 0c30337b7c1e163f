// Performance-all collection: the factory, the page list and the QV600
// family (pages 3E/42 or 3E/8A, 3E/43, 3E/44).
#include "features/statistics/PerformanceAllConverter.h"

#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/statistics/PerformanceAllParts.h"
#include "pages/ModeParam3E42.h"
#include "pages/ModeParam3E8A.h"

namespace {

// Every page read uses page code 3E; getExtCode supplies the subpage for each index.
constexpr int kPage = 0x3E;
// Values of Unit::getQVType that create tells apart; any other model yields no converter.
constexpr int kQV600 = 3;
constexpr int kQV700 = 4;
const char *const kRaidGroupRevision = "x6x7/A";  // RAID groups, 3E/44, cache detail
const char *const kUnloadRevision = "x6x8";       // drive unload time
const char *const kExtendedRevision = "x6xA";     // 3E/8A, LU extended, host I/O stop time

// Sections every converter supports; convertQV600 adds kFromRaidGroupRevision from revision x6x7/A
// on, and QV_PFM_LU_EX for extended shapes from x6xA on.
constexpr unsigned int kBase = QV_PFM_PORT | QV_PFM_LU | QV_PFM_CACHE;
constexpr unsigned int kFromRaidGroupRevision = QV_PFM_PROCESSOR | QV_PFM_BACKEND | QV_PFM_DRIVE |
                                                QV_PFM_DRIVE_OPERATION | QV_PFM_RG |
                                                QV_PFM_CACHE_DETAIL;

template <class C>
C *checked(C *conv) {
    null_check(conv);
    return conv;
}

// What sets the QV600 classes apart.
struct QV600Shape {
    // RAID groups handed to fillRaidGroups.
    int raidGroups;
    // Back-end paths and loops per path; fillBackends fills paths times loops entries, capped at
    // QV_PFM_BACKENDS.
    int paths;
    int loops;
    // Drive units, each with QV_PFM_HDUS drives.
    int driveUnits;
    bool extended;  // QV600Ex and QV600H: LU extended and the processor words
};
// PerformanceAllConverterQV600Ex copies this shape with extended set, so it keeps the QV600 counts
// but gains the extended parts.
constexpr QV600Shape kQV600Shape = {45, 2, 2, 15, false};
constexpr QV600Shape kQV600HShape = {90, 4, 2, 30, true};

// The LU extended part of the QV600 family over its 3E/8A page class.
template <class Page>
void fillLuExtended(const Page &p, PerformanceAll &r, int lus) {
    // For each of lus LUs the entry is marked with the QV600 LU extended word, and its six command
    // kinds are filled by the getLuExCommandInfo overload for Page, with perfall::kindOf giving
    // each destination.
    for (int i = 0; i < lus; ++i) {
        LuEx_Info &e = r.lu_ex[i];
        perfall::mark(e.valid, e.support, perfall::kLuExQV600Word);
        for (int k = 0; k < 6; ++k)
            getLuExCommandInfo(p, i, k, perfall::kindOf(e, k));
    }
}

// The QV600 class reads 3E/42, which has no LU extended section.
void fillLuExtendedOf(const ModeParam3E42 &, PerformanceAll &, int) {}
// Overload resolution on Page0 in convertQV600 picks one of these, so only the 3E/8A classes fill
// LU extended data.
void fillLuExtendedOf(const ModeParam3E8AQV600 &p, PerformanceAll &r, int lus) {
    fillLuExtended(p, r, lus);
}
void fillLuExtendedOf(const ModeParam3E8AQV600H &p, PerformanceAll &r, int lus) {
    fillLuExtended(p, r, lus);
}

// The 3E/8A forms: the count and both times.
template <class Page>
void luExCommand(const Page &p, int lu, int k, LuEx_CommandInfo *out) {
    if (out == nullptr)
        return;
    perfall::mark(out->valid, out->support, 7);
    // Times come as separate high and low words, each read through perfall::word.
    out->command_count = perfall::word(p.getLuExCmdCount(lu, k));
    out->command_total_time_h = perfall::word(p.getLuExTotalTime_H(lu, k));
    out->command_total_time_l = perfall::word(p.getLuExTotalTime_L(lu, k));
    out->command_max_time_h = perfall::word(p.getLuExMaxTime_H(lu, k));
    out->command_max_time_l = perfall::word(p.getLuExMaxTime_L(lu, k));
}

// The 3E/42 forms of the QV700 family add the four delay counts.
template <class Page>
void luExCommandWithDelays(const Page &p, int lu, int k, LuEx_CommandInfo *out) {
    if (out == nullptr)
        return;
    // The count and times, with their own mark, come first; the QV700 word and the four delay
    // bands follow.
    luExCommand(p, lu, k, out);
    perfall::mark(out->valid, out->support, perfall::kLuExQV700Word);
    out->delay_command_count_upto300 = perfall::word(p.getLuExDelayCmdCountupto300(lu, k));
    out->delay_command_count_upto500 = perfall::word(p.getLuExDelayCmdCountupto500(lu, k));
    out->delay_command_count_upto1000 = perfall::word(p.getLuExDelayCmdCountupto1000(lu, k));
    out->delay_command_count_ormore1000 = perfall::word(p.getLuExDelayCmdCountormore1000(lu, k));
}

}  // namespace

// ---- the per-page-class LU extended command ----

void getLuExCommandInfo(const ModeParam3E8AQV600 &p, int lu, int kind, LuEx_CommandInfo *out) {
    // The QV600 3E/8A classes give count and times only; the QV700 3E/42 classes below add the
    // delay counts.
    luExCommand(p, lu, kind, out);
}
void getLuExCommandInfo(const ModeParam3E8AQV600H &p, int lu, int kind, LuEx_CommandInfo *out) {
    luExCommand(p, lu, kind, out);
}
void getLuExCommandInfo(const ModeParam3E42QV700 &p, int lu, int kind, LuEx_CommandInfo *out) {
    luExCommandWithDelays(p, lu, kind, out);
}
void getLuExCommandInfo(const ModeParam3E42QV700H &p, int lu, int kind, LuEx_CommandInfo *out) {
    luExCommandWithDelays(p, lu, kind, out);
}
void getLuExCommandInfo(const ModeParam3E42QV700S &p, int lu, int kind, LuEx_CommandInfo *out) {
    luExCommandWithDelays(p, lu, kind, out);
}

// ---- the parts both families share ----

namespace perfall {

void fillCache(const ModeParam3E43 &p, PerformanceAll &r) {
    r.all_cache_size = word(p.getCacheSize());
    r.used_cache_size = word(p.getUsedCacheSize());
}

void fillCacheDetail(const ModeParam3E43 &p, PerformanceAll &r) {
    r.used_cache_clean = word(p.getUsedCacheCleanSize());
    r.used_cache_middle = word(p.getUsedCacheMiddleSize());
    r.used_cache_physical = word(p.getUsedCachePhysicalSize());
}

void fillBackends(const ModeParam3E44 &p, PerformanceAll &r, int paths, int loops) {
    // Entries are numbered path-major, n = path * loops + loop: with 4 paths and 2 loops, path 2
    // loop 1 lands in entry 5, printed as 5 / 2 = 2 and 5 % 2 = 1.
    int n = 0;
    for (int j = 0; j < paths; ++j) {
        for (int k = 0; k < loops; ++k) {
            // The loops stop once all QV_PFM_BACKENDS entries are filled, so a larger shape cannot
            // write past the array.
            if (n == QV_PFM_BACKENDS)
                return;
            CommandAll_Info &e = r.backend[n++];
            mark(e.valid, e.support, kPathWord);
            e.read_count = word(p.getBackendReadCount(j, k));
            e.write_count = word(p.getBackendWriteCount(j, k));
            e.read_size = word(p.getBackendReadSize(j, k));
            e.write_size = word(p.getBackendWriteSize(j, k));
            e.online_verify_count = word(p.getBackendOnveriCount(j, k));
        }
    }
}

void fillDrives(const ModeParam3E44 &p, PerformanceAll &r, int units, int drives) {
    for (int u = 0; u < units; ++u) {
        for (int h = 0; h < drives; ++h) {
            // Unit u, drive h maps straight to r.drive[u][h], marked with the same per-entry word
            // as the back end.
            CommandAll_Info &e = r.drive[u][h].drive_info;
            mark(e.valid, e.support, kPathWord);
            e.read_count = word(p.getDriveReadCount(u, h));
            e.write_count = word(p.getDriveWriteCount(u, h));
            e.read_size = word(p.getDriveReadSize(u, h));
            e.write_size = word(p.getDriveWriteSize(u, h));
            e.online_verify_count = word(p.getDriveOnveriCount(u, h));
        }
    }
}

void fillProcessorTimes(const ModeParam3E44 &p, PerformanceAll &r) {
    ProcessorAll_Info &t = r.processor;
    // Each time pair is read at its own fixed index, 0 to 6, one per category.
    t.all_opr_time_h = word(p.getAllOprTime_H(0));
    t.all_opr_time_l = word(p.getAllOprTime_L(0));
    t.special_job_time_h = word(p.getSpecialJobTime_H(1));
    t.special_job_time_l = word(p.getSpecialJobTime_L(1));
    t.job_io_time_h = word(p.getJobIOTime_H(2));
    t.job_io_time_l = word(p.getJobIOTime_L(2));
    t.io_special_time_h = word(p.getIOSpecialTime_H(3));
    t.io_special_time_l = word(p.getIOSpecialTime_L(3));
    t.host_interrup_time_h = word(p.getHostInterrupTime_H(4));
    t.host_interrup_time_l = word(p.getHostInterrupTime_L(4));
    t.drive_interrup_time_h = word(p.getDriveInterrupTime_H(5));
    t.drive_interrup_time_l = word(p.getDriveInterrupTime_L(5));
    t.drr_interrup_time_h = word(p.getDRRInterrupTime_H(6));
    t.drr_interrup_time_l = word(p.getDRRInterrupTime_L(6));
}

void fillDriveOperation(const ModeParam3E44 &p, PerformanceAll &r, int units, int drives,
                        bool unloadTime) {
    // The unload-time bit joins the mark only when unloadTime is set, and unload_time is written
    // only then.
    const unsigned int bits = kDriveOperationWord | (unloadTime ? kUnloadTimeBit : 0);
    for (int u = 0; u < units; ++u) {
        for (int h = 0; h < drives; ++h) {
            DriveAll_Info &d = r.drive[u][h];
            mark(d.valid, d.support, bits);
            d.not_opr_time_h = word(p.getNotOprTime_H(u, h));
            d.not_opr_time_l = word(p.getNotOprTime_L(u, h));
            for (int t = 0; t < QV_PFM_TAGS; ++t)
                d.tag_count[t] = p.getTagCount(u, h, t);
            if (unloadTime)
                d.unload_time = word(p.getDriveUnloadTime(u, h));
        }
    }
}

}  // namespace perfall

// ---- PerformanceAllConverter ----

PerformanceAllConverter::PerformanceAllConverter(unsigned int m, PerformanceAll *r)
    : mask(m), record(r), luCount(0) {}

PerformanceAllConverter *PerformanceAllConverter::create(Unit *unit, int controller,
                                                         unsigned int mask,
                                                         PerformanceAll *record) {
    PerformanceAllConverter *conv = nullptr;
    // The class follows model and device type: QV600 devices 0 and 2 read 3E/42 before x6xA and
    // 3E/8A from it on, and device 1 is QV600H; QV700 devices 0, 1, and 2 or 4 map to QV700,
    // QV700H and QV700S.
    if (unit != nullptr && unit->getQVType() == kQV600) {
        switch (unit->getDeviceType()) {
            case 0:
            case 2:
                // The revision here is the one of the requested controller.
                if (unit->versionCompare(kExtendedRevision, controller) < 0)
                    conv = PerformanceAllConverterQV600::create(unit, mask, record);
                else
                    conv = PerformanceAllConverterQV600Ex::create(unit, mask, record);
                break;
            case 1:
                conv = PerformanceAllConverterQV600H::create(unit, mask, record);
                break;
            default:
                break;
        }
    } else if (unit != nullptr && unit->getQVType() == kQV700) {
        switch (unit->getDeviceType()) {
            case 0:
                conv = PerformanceAllConverterQV700::create(unit, mask, record);
                break;
            case 1:
                conv = PerformanceAllConverterQV700H::create(unit, mask, record);
                break;
            case 2:
            case 4:
                conv = PerformanceAllConverterQV700S::create(unit, mask, record);
                break;
            default:
                break;
        }
    }
    // A null unit, any other model or device type, or a failed allocation leaves conv null for
    // null_check.
    null_check(conv);
    conv->setUnit(unit);
    // luCount is set once here, bounded by QV_PFM_LUS through boundedCount, and used by every
    // paramToStruct.
    conv->luCount = boundedCount(unit->getMaxLU(), QV_PFM_LUS);
    return conv;
}

bool PerformanceAllConverter::revisionFrom(const char *pattern) const {
    // True when the converter's revision is at or after pattern.
    return Unit::versionCompare(revision, pattern) >= 0;
}

bool PerformanceAllConverter::hasKRS() const {
    return unit != nullptr && revCheck_KRS(unit, false) == 0;
}

int PerformanceAllConverter::getPGCount() {
    // Before x6x7/A two pages are read (3E/42 and 3E/43); from it on three, adding 3E/44, and
    // four, adding subpage C2, when hasKRS; indices follow getExtCode's order.
    if (!revisionFrom(kRaidGroupRevision))
        return 2;
    return hasKRS() ? 4 : 3;
}

int PerformanceAllConverter::getPageCode(int) {
    return kPage;
}

int PerformanceAllConverter::getExtBit(int) {
    return 1;
}

int PerformanceAllConverter::getExtCode(int i) {
    // Indices 0 to 3 map to subpages and any other gives -1; QV600Ex and QV600H replace index 0
    // with 0x8A.
    static const int kSubpages[4] = {0x42, 0x43, 0x44, 0xC2};
    return i >= 0 && i < 4 ? kSubpages[i] : -1;
}

int PerformanceAllConverter::getLUN(int) {
    return 0;
}

int PerformanceAllConverter::setLength(int i) {
    // Only page 0, and only when the mask asks for neither LU nor RAID groups, gives 1: mask
    // QV_PFM_PORT gives 1, QV_PFM_PORT | QV_PFM_LU gives 0.
    return i == 0 && (mask & (QV_PFM_LU | QV_PFM_RG)) == 0 ? 1 : 0;
}

int PerformanceAllConverter::structToParam(ParamPG **) {
    // Every call gives -1; these converters only turn pages into the record.
    return -1;
}

// ---- the QV600 family ----

namespace {

// The QV600 conversion over the first page's class Page0.
template <class Page0>
int convertQV600(ParamPG **pages, unsigned int &mask, PerformanceAll *r, const char *revision,
                 int ports, int lus, const QV600Shape &shape) {
    // Both gates use the converter's revision; extended also needs an extended shape.
    const bool raidGroups = Unit::versionCompare(revision, kRaidGroupRevision) >= 0;
    const bool extended = shape.extended && Unit::versionCompare(revision, kExtendedRevision) >= 0;
    if (r == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Page indices match getExtCode: 0 is the first subpage, 1 is 3E/43, 2 is 3E/44, which is
    // required only from the RAID-group revision on.
    const Page0 *p0 = pageAs<const Page0>(pages, 0);
    const ModeParam3E43 *p43 =
        pageAs<const ModeParam3E43>(pages, 1);
    const ModeParam3E44 *p44 =
        raidGroups ? pageAs<const ModeParam3E44>(pages, 2) : nullptr;
    // A missing required page fails with QV_ERR_INTERFACE before the record is touched.
    if (p0 == nullptr || p43 == nullptr || (raidGroups && p44 == nullptr))
        return QV_ERR_INTERFACE;

    unsigned int support = kBase;
    if (raidGroups)
        support |= kFromRaidGroupRevision;
    if (extended)
        support |= QV_PFM_LU_EX;

    // status is the union of the valid words the pages report; RAID groups follow LU, cache detail
    // follows cache, and LU extended follows LU.
    unsigned int status = perfall::word(p0->getValid()) | perfall::word(p43->getValid());
    if (raidGroups) {
        status |= perfall::word(p44->getValid());
        if (status & QV_PFM_LU)
            status |= QV_PFM_RG;
        if (status & QV_PFM_CACHE)
            status |= QV_PFM_CACHE_DETAIL;
    }
    if (extended && (status & QV_PFM_LU))
        status |= QV_PFM_LU_EX;

    // The RAID-group bit is never derived in the mask: the caller asks for it.
    if (raidGroups && (mask & QV_PFM_CACHE))
        mask |= QV_PFM_CACHE_DETAIL;
    // mask is the converter's own member, taken by reference, so the cache detail and LU extended
    // bits added here stay in it after the call.
    if (extended && (mask & QV_PFM_LU))
        mask |= QV_PFM_LU_EX;

    // A section counts only when asked for, supported and reported: mask PORT | LU with status
    // PORT alone gives valid PORT, and the LU tables are not filled.
    const unsigned int valid = mask & support & status;
    r->support = support;
    r->get_status = status;
    r->valid = valid;

    // Each fill is gated by its own valid bit; fields of sections left out are not written here.
    if (valid & QV_PFM_PORT)
        perfall::fillPorts(*p0, *r, ports);
    if (valid & QV_PFM_LU)
        perfall::fillLus(*p0, *r, lus);
    if (valid & QV_PFM_LU_EX)
        fillLuExtendedOf(*p0, *r, lus);
    if (valid & QV_PFM_RG)
        perfall::fillRaidGroups(*p0, *r, shape.raidGroups);
    if (valid & QV_PFM_CACHE)
        perfall::fillCache(*p43, *r);
    if (valid & QV_PFM_CACHE_DETAIL)
        perfall::fillCacheDetail(*p43, *r);
    if (valid & QV_PFM_BACKEND)
        perfall::fillBackends(*p44, *r, shape.paths, shape.loops);
    if (valid & QV_PFM_DRIVE)
        perfall::fillDrives(*p44, *r, shape.driveUnits, QV_PFM_HDUS);
    if (valid & QV_PFM_PROCESSOR) {
        perfall::fillProcessorTimes(*p44, *r);
        // The QV600 class fills the times but leaves its words 0.
        if (shape.extended) {
            unsigned int bits = perfall::kProcessorWord;
            // The host I/O stop time exists only from x6xA on; an extended shape before that
            // revision gets kProcessorWord alone.
            if (extended) {
                bits |= perfall::kHostIOStopBit;
                r->processor.hostio_stop_time_h = perfall::word(p44->getHostIOStopTime_H());
                r->processor.hostio_stop_time_l = perfall::word(p44->getHostIOStopTime_L());
            }
            perfall::mark(r->processor.valid, r->processor.support, bits);
        }
    }
    if (valid & QV_PFM_DRIVE_OPERATION)
        perfall::fillDriveOperation(*p44, *r, shape.driveUnits, QV_PFM_HDUS,
                                    Unit::versionCompare(revision, kUnloadRevision) >= 0);
    return 0;
}

}  // namespace

PerformanceAllConverterQV600 *PerformanceAllConverterQV600::create(Unit *, unsigned int mask,
                                                                   PerformanceAll *record) {
    return checked(new (std::nothrow) PerformanceAllConverterQV600(mask, record));
}

int PerformanceAllConverterQV600::paramToStruct(ParamPG **pages) {
    // Ports are bounded by QV_PFM_PORTS through boundedCount; luCount was set in create.
    return convertQV600<ModeParam3E42>(pages, mask, record, revision,
                                       boundedCount(portCount, QV_PFM_PORTS), luCount, kQV600Shape);
}

PerformanceAllConverterQV600Ex *PerformanceAllConverterQV600Ex::create(Unit *, unsigned int mask,
                                                                       PerformanceAll *record) {
    return checked(new (std::nothrow) PerformanceAllConverterQV600Ex(mask, record));
}

int PerformanceAllConverterQV600Ex::getExtCode(int i) {
    // The first page becomes subpage 8A; the others follow the base list.
    return i == 0 ? 0x8A : PerformanceAllConverter::getExtCode(i);
}

int PerformanceAllConverterQV600Ex::paramToStruct(ParamPG **pages) {
    QV600Shape shape = kQV600Shape;
    // Same counts as QV600, but the LU extended section and the processor words are filled.
    shape.extended = true;
    return convertQV600<ModeParam3E8AQV600>(pages, mask, record, revision,
                                            boundedCount(portCount, QV_PFM_PORTS), luCount, shape);
}

PerformanceAllConverterQV600H *PerformanceAllConverterQV600H::create(Unit *, unsigned int mask,
                                                                     PerformanceAll *record) {
    return checked(new (std::nothrow) PerformanceAllConverterQV600H(mask, record));
}

int PerformanceAllConverterQV600H::getExtCode(int i) {
    return i == 0 ? 0x8A : PerformanceAllConverter::getExtCode(i);
}

int PerformanceAllConverterQV600H::paramToStruct(ParamPG **pages) {
    return convertQV600<ModeParam3E8AQV600H>(pages, mask, record, revision,
                                             boundedCount(portCount, QV_PFM_PORTS), luCount,
                                             kQV600HShape);
}
