// Performance-all collection of the QV700 family: pages 3E/42, 3E/43, 3E/44
// and, with the asynchronous remote-copy mode, 3E/C2. The three classes
// convert alike; only their 3E/42 and 3E/C2 page classes place entries
// differently. Every loop runs to the unit's limit bounded by the record.
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/statistics/PerformanceAllConverter.h"
#include "features/statistics/PerformanceAllParts.h"
#include "pages/ModeParam3E42.h"
#include "pages/ModeParam3EC2.h"

namespace {

// Bits derived from another, in get_status and in the mask.
constexpr unsigned int kFromLu = QV_PFM_RG | QV_PFM_LU_EX;
// Page 3E/43 fills the cache detail and partition parts and page 3E/44 the cache-bus part. These
// words let derive add those bits when the cache or processor bit is set, and kSupport is the
// fixed support word.
constexpr unsigned int kFromCache = QV_PFM_CACHE_DETAIL | QV_PFM_CACHE_PARTITION;
constexpr unsigned int kFromProcessor = QV_PFM_CACHEBUS;
constexpr unsigned int kSupport = 0x0F10007Fu;
constexpr unsigned int kVUSupport = QV_PFM_VU_PORT | QV_PFM_VU_LU;

// Runs null_check on the nothrow new's result before withLimits calls storeLimits on it, so each
// create() checks the pointer before using it.
template <class C>
C *checked(C *conv) {
    null_check(conv);
    return conv;
}

// Applied to both status and mask, so a derived bit gets through the `mask & support & status`
// test. Example: a mask of QV_PFM_LU alone becomes LU | RG | LU_EX.
void derive(unsigned int &w) {
    if (w & QV_PFM_LU)
        w |= kFromLu;
    if (w & QV_PFM_CACHE)
        w |= kFromCache;
    if (w & QV_PFM_PROCESSOR)
        w |= kFromProcessor;
}

// Used only with the remote-copy mode: the VU port and VU LU parts come from 3E/C2 whenever the
// plain port or LU bit is present.
void deriveVU(unsigned int &w) {
    if (w & QV_PFM_PORT)
        w |= QV_PFM_VU_PORT;
    if (w & QV_PFM_LU)
        w |= QV_PFM_VU_LU;
}

// The LU extended command of the page's own class.
void luExCommand(const ModeParam3E42QV700 &p, int lu, int kind, LuEx_CommandInfo *out) {
    // The page arrives as its QV700 base. The casts pick the overload for the H or S class, whose
    // entries are placed differently, and fall back to the base form.
    if (const auto *h = dynamic_cast<const ModeParam3E42QV700H *>(&p))
        getLuExCommandInfo(*h, lu, kind, out);
    else if (const auto *s = dynamic_cast<const ModeParam3E42QV700S *>(&p))
        getLuExCommandInfo(*s, lu, kind, out);
    else
        getLuExCommandInfo(p, lu, kind, out);
}

// Fills all six command kinds of each LU in kindOf order (kind 0 read hit through kind 5 write
// job), then the host tag count. Each entry's valid and support words are set to 127.
void fillLuExtended(const ModeParam3E42QV700 &p, PerformanceAll &r, int lus) {
    for (int i = 0; i < lus; ++i) {
        LuEx_Info &e = r.lu_ex[i];
        perfall::mark(e.valid, e.support, perfall::kLuExQV700Word);
        for (int k = 0; k < 6; ++k)
            luExCommand(p, i, k, perfall::kindOf(e, k));
        e.tag_count = perfall::word(p.getHostCmdTagCount(i));
    }
}

// partitions is already bounded by the record's array, and each entry gets support = valid =
// kPartitionWord.
void fillPartitions(const ModeParam3E43 &p, PerformanceAll &r, int partitions) {
    for (int i = 0; i < partitions; ++i) {
        CachePartitionAll_Info &e = r.cachePartition[i];
        perfall::mark(e.valid, e.support, perfall::kPartitionWord);
        e.partition_valid = perfall::word(p.getPartitionValid(i));
        e.partition_cache_size = perfall::word(p.getPartitionCacheSize(i));
        e.used_cache_size = perfall::word(p.getPartitionUsedCacheSize(i));
        e.used_cache_clean = perfall::word(p.getPartitionUsedCacheCleanSize(i));
        e.used_cache_middle = perfall::word(p.getPartitionUsedCacheMiddleSize(i));
        e.used_cache_physical = perfall::word(p.getPartitionUsedCachePhysicalSize(i));
    }
}

// Copies the seven cache-bus times and sets the words to kCacheBusWord.
void fillCacheBus(const ModeParam3E44 &p, PerformanceAll &r) {
    CacheBusAll_Info &b = r.cachebus;
    perfall::mark(b.valid, b.support, perfall::kCacheBusWord);
    b.cachebus_monitoring_time = perfall::word(p.getCacheBusTotalMonitorTime());
    b.cachebus_used_time = perfall::word(p.getCacheBusTotalUsedTime());
    b.host_cachebus_used_time = perfall::word(p.getCacheBusHostUsedTime());
    b.drive_cachebus_used_time = perfall::word(p.getCacheBusDriveUsedTime());
    b.drr_cachebus_used_time = perfall::word(p.getCacheBusDRRUsedTime());
    b.cpu_cachebus_used_time = perfall::word(p.getCacheBusCPUUsedTime());
    b.dual_cachebus_used_time = perfall::word(p.getCacheBusDUALUsedTime());
}

// Each total and maximum time arrives as high and low halves and is stored as the two words it
// came in.
void vuCommand(VUCommandAll_Info &e, int count, int blocks, int totalH, int totalL, int maxH,
               int maxL) {
    perfall::mark(e.valid, e.support, perfall::kVUCommandWord);
    e.command_count = perfall::word(count);
    e.command_transfer_block_count = perfall::word(blocks);
    e.command_total_time_h = perfall::word(totalH);
    e.command_total_time_l = perfall::word(totalL);
    e.command_max_time_h = perfall::word(maxH);
    e.command_max_time_l = perfall::word(maxL);
}

// Each port gets two command entries (control and data transfer) and an error entry holding the
// timeout count.
void fillVUPorts(const ModeParam3EC2 &p, PerformanceAll &r, int ports) {
    for (int i = 0; i < ports; ++i) {
        VUDataAll_Info &e = r.vu_port[i];
        vuCommand(e.control, p.getControlCmdCount(i), p.getControlCmdTransferCount(i),
                  p.getControlCmdTotalTime_H(i), p.getControlCmdTotalTime_L(i),
                  p.getControlCmdMaxTime_H(i), p.getControlCmdMaxTime_L(i));
        vuCommand(e.data_transfer, p.getTransferCmdCount(i), p.getTransferCmdTransferCount(i),
                  p.getTransferCmdTotalTime_H(i), p.getTransferCmdTotalTime_L(i),
                  p.getTransferCmdMaxTime_H(i), p.getTransferCmdMaxTime_L(i));
        perfall::mark(e.error.valid, e.error.support, perfall::kVUErrorWord);
        e.error.timeout_error_count = perfall::word(p.getTimeoutErrorCount(i));
    }
}

void fillVULus(const ModeParam3EC2 &p, PerformanceAll &r, int lus) {
    for (int i = 0; i < lus; ++i)
        vuCommand(r.vu_lu[i], p.getLuTransferCmdCount(i), p.getLuTransferCmdTransferCount(i),
                  p.getLuTransferCmdTotalTime_H(i), p.getLuTransferCmdTotalTime_L(i),
                  p.getLuTransferCmdMaxTime_H(i), p.getLuTransferCmdMaxTime_L(i));
}

}  // namespace

// With a null unit, every limit keeps its zero default, so the loops bound by limits get a zero
// count.
void PerformanceAllConverterQV700::storeLimits(const Unit *unit) {
    if (unit == nullptr)
        return;
    limits.raidGroups = unit->getMaxRG();
    limits.driveUnits = unit->getMaxDriveUnitCount();
    limits.drivesPerUnit = unit->getMaxHDUCount();
    limits.paths = unit->getMaxPathCount();
    limits.loops = unit->getMaxLoopCount();
    limits.cachePartitions = unit->getMaxCachePartitionCount();
}

// The three create() functions differ only in the class they build. They all return a converter
// that already has the unit's limits.
PerformanceAllConverterQV700 *PerformanceAllConverterQV700::create(Unit *unit, unsigned int mask,
                                                                   PerformanceAll *record) {
    return withLimits(checked(new (std::nothrow) PerformanceAllConverterQV700(mask, record)), unit);
}

PerformanceAllConverterQV700H *PerformanceAllConverterQV700H::create(Unit *unit, unsigned int mask,
                                                                     PerformanceAll *record) {
    return withLimits(checked(new (std::nothrow) PerformanceAllConverterQV700H(mask, record)),
                      unit);
}

PerformanceAllConverterQV700S *PerformanceAllConverterQV700S::create(Unit *unit, unsigned int mask,
                                                                     PerformanceAll *record) {
    return withLimits(checked(new (std::nothrow) PerformanceAllConverterQV700S(mask, record)),
                      unit);
}

// Reads the pages in getExtCode order (0: 3E/42, 1: 3E/43, 2: 3E/44, 3: 3E/C2) and fills only the
// parts whose bit survives in valid.
int PerformanceAllConverterQV700::paramToStruct(ParamPG **pages) {
    PerformanceAll *r = record;
    if (r == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // The same revCheck_KRS test decides whether getPGCount asked for a fourth page, so page 3 is
    // looked for only then.
    const bool krs = hasKRS();
    const auto *p42 =
        pageAs<const ModeParam3E42QV700>(pages, 0);
    const auto *p43 = pageAs<const ModeParam3E43>(pages, 1);
    const auto *p44 = pageAs<const ModeParam3E44>(pages, 2);
    const auto *pC2 =
        krs ? pageAs<const ModeParam3EC2>(pages, 3) : nullptr;
    // A missing page returns before anything is written, so the record keeps its earlier contents.
    if (p42 == nullptr || p43 == nullptr || p44 == nullptr || (krs && pC2 == nullptr))
        return QV_ERR_INTERFACE;

    // The support word depends only on the model and the KRS mode. status is the OR of each page's
    // own valid word.
    const unsigned int support = kSupport | (krs ? kVUSupport : 0);
    unsigned int status = perfall::word(p42->getValid()) | perfall::word(p43->getValid()) |
                          perfall::word(p44->getValid());
    if (krs) {
        status |= perfall::word(pC2->getValid());
        deriveVU(status);
        deriveVU(mask);
    }
    derive(status);
    // derive widens the member mask itself, so getMask() shows the widened selection afterwards.
    // Running the OR again changes nothing.
    derive(mask);
    // A bit the caller asked for but no page reported as collected stays out of valid, and its
    // part is not written.
    const unsigned int valid = mask & support & status;
    r->support = support;
    r->get_status = status;
    r->valid = valid;

    // units and drives are shared by the drive part and the drive-operation part, so both parts
    // walk the same grid.
    const int ports = boundedCount(portCount, QV_PFM_PORTS);
    const int units = boundedCount(limits.driveUnits, QV_PFM_DRIVE_UNITS);
    const int drives = boundedCount(limits.drivesPerUnit, QV_PFM_HDUS);
    if (valid & QV_PFM_PORT)
        perfall::fillPorts(*p42, *r, ports);
    if (valid & QV_PFM_LU)
        perfall::fillLus(*p42, *r, luCount);
    if (valid & QV_PFM_LU_EX)
        fillLuExtended(*p42, *r, luCount);
    if (valid & QV_PFM_RG)
        perfall::fillRaidGroups(*p42, *r, boundedCount(limits.raidGroups, QV_PFM_RGS));
    if (valid & QV_PFM_CACHE)
        perfall::fillCache(*p43, *r);
    if (valid & QV_PFM_CACHE_DETAIL)
        perfall::fillCacheDetail(*p43, *r);
    if (valid & QV_PFM_CACHE_PARTITION)
        fillPartitions(*p43, *r, boundedCount(limits.cachePartitions, QV_PFM_PARTITIONS));
    if (valid & QV_PFM_BACKEND)
        perfall::fillBackends(*p44, *r, boundedCount(limits.paths, QV_PFM_BACKENDS),
                              boundedCount(limits.loops, QV_PFM_BACKENDS));
    if (valid & QV_PFM_DRIVE)
        perfall::fillDrives(*p44, *r, units, drives);
    // fillProcessorTimes leaves the element words unset, so they are marked here once the times
    // are in.
    if (valid & QV_PFM_PROCESSOR) {
        perfall::fillProcessorTimes(*p44, *r);
        perfall::mark(r->processor.valid, r->processor.support, perfall::kProcessorWord);
    }
    if (valid & QV_PFM_CACHEBUS)
        fillCacheBus(*p44, *r);
    // true: the QV700 family also stores the unload time.
    if (valid & QV_PFM_DRIVE_OPERATION)
        perfall::fillDriveOperation(*p44, *r, units, drives, true);
    // pC2 is not null here, because the VU bits enter support only when krs is set, and with krs a
    // missing 3E/C2 has already returned.
    if (valid & QV_PFM_VU_PORT)
        fillVUPorts(*pC2, *r, ports);
    if (valid & QV_PFM_VU_LU)
        fillVULus(*pC2, *r, luCount);
    // Success returns 0 even when valid is empty and no part was filled.
    return 0;
}
