/*
 * Fills every statistics section of one controller's slot in a StatisticalInformation record from
 * one F7 diagnostic reply. create() bounds the unit's LU count and maps the controller to 0 or 1.
 * The exchange requests getSeparateCount() parts through getSendDiag(part), and paramToStruct()
 * type-checks the reply and runs six store helpers. Each helper writes only sections indexed by
 * that controller, and the six write disjoint sections, so their order does not matter and the
 * other controller's slot stays as it was. Every value passes through counter(), and nothing is
 * cleared beforehand.
 */
#include "features/statistics/StatisticalInformationConverter.h"

#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/DiagParamF7.h"

namespace {

constexpr int kStatisticsPage = 0xF7;
// The number of reply parts on RE500; every other model takes one.
constexpr int kRE500Parts = 3;
// The page holds 100 drives: drive p is drive unit p mod 10, position p div 10.
constexpr int kDrives = 100;
// The row width of that layout: p = 37 lands in drive[7][3].
constexpr int kDrivesPerRow = 10;
constexpr int kCacheErrors = 4;
constexpr int kHostPorts = 2;
constexpr int kDSPCCounts = 6;
constexpr int kDMAPaths = 2;

// The single funnel for every stored value, so a change to counterIdentity reaches all sections at
// once.
int counter(int value) {
    return StatisticalInformationConverter::counterIdentity(value);
}

}  // namespace

StatisticalInformationConverter::StatisticalInformationConverter(StatisticalInformation *record,
                                                                 int value, int ctl, int lus)
    : DiagnosticConverter(kStatisticsPage),
      info(record),
      request(value),
      controller(ctl),
      luCount(lus) {}

StatisticalInformationConverter *StatisticalInformationConverter::create(
    Unit *unit, StatisticalInformation *info, int request, int controller) {
    // A null unit gives 0 LUs, so storeLUs writes no LU while the other sections are still filled.
    const int lus = unit != nullptr ? boundedCount(unit->getMaxLU(), QV_STAT_MAX_LU) : 0;
    StatisticalInformationConverter *conv = new (std::nothrow)
        StatisticalInformationConverter(info, request, controller == 1 ? 1 : 0, lus);
    null_check(conv);
    return conv;
}

DiagParam *StatisticalInformationConverter::getSendDiag() {
    // There is no single request; every request comes from the indexed overload.
    return nullptr;
}

DiagParam *StatisticalInformationConverter::getSendDiag(int part) {
    // part runs from 0 to getSeparateCount() - 1; the model type and microcode revision select the
    // request form.
    return DiagParamF7::createDiagParamF7(getQVType(), request, controller, part,
                                          getMicroRevision());
}

int StatisticalInformationConverter::getSeparateCount() {
    return getQVType() == QV_TYPE_RE500 ? kRE500Parts : 1;
}

int StatisticalInformationConverter::paramToStruct(DiagParam *received) {
    // A reply of another page type is QV_ERR_INTERFACE, reported before the record is checked.
    const DiagParamF7 *page = dynamic_cast<const DiagParamF7 *>(received);
    if (page == nullptr)
        return QV_ERR_INTERFACE;
    if (info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    const int c = controller;
    storeController(*page, c);
    storeLUs(*page, c);
    storeCache(*page, c);
    storeDrives(*page, c);
    storeAdapters(*page, c);
    storeDriveErrors(*page, c);
    return 0;
}

void StatisticalInformationConverter::storeController(const DiagParamF7 &page, int c) {
    StatisticalController &s = info->controller[c];
    s.power_on = counter(page.getPowerOnCount());
    s.reset = counter(page.getH_SCSIResetCount());
    s.total_time = counter(page.getAccumulationTime());
    s.on_time = counter(page.getPowerOnTime());
}

void StatisticalInformationConverter::storeLUs(const DiagParamF7 &page, int c) {
    // Covers LUs 0 to luCount - 1 only; an LU's host-command and command-status entries share the
    // index n.
    for (int n = 0; n < luCount; ++n) {
        StatisticalHostCommand_Info &h = info->h_command[c].lu[n];
        h.read_count = counter(page.getLUReadCount(n));
        h.write_count = counter(page.getLUWriteCount(n));
        StatisticalCommandStatus_Info &s = info->com_status[c].lu[n];
        s.r_cache = counter(page.getCacheReadHitCount(n));
        s.w_cache = counter(page.getCacheWriteHitCount(n));
        s.seq_r = counter(page.getSequentialReadCount(n));
        s.seq_w = counter(page.getSequentialWriteCount(n));
        s.pre_exec = counter(page.getPrefetchCount(n));
        s.w_through = counter(page.getWriteThrowCount(n));
        s.re_asign = counter(page.getReassignBlockCount(n));
    }
}

void StatisticalInformationConverter::storeCache(const DiagParamF7 &page, int c) {
    // From this page the cache section receives only its write-inhibit count; its other fields
    // keep what they held.
    info->cache[c].wrt_inhcnt = counter(page.getThresholdCount());

    StatisticalDriveRestoration &r = info->drive_rest[c];
    r.inter_cnt = counter(page.getDriveRestorationInterleave());
    r.back_cnt = counter(page.getDriveRestorationBackground());
    r.system_cnt = counter(page.getDriveRestorationSystemCopy());

    StatisticalCacheMemory &m = info->cache_mem[c];
    m.battery = counter(page.getCacheBatteryCount());
    m.threshold = counter(page.getCacheThreshold());
    // The correctable-error counters k = 0 to 3 go into correct_err[0..3].
    for (int k = 0; k < kCacheErrors; ++k)
        m.correct_err[k] = counter(page.getCacheErrorCount(k));
}

void StatisticalInformationConverter::storeDrives(const DiagParamF7 &page, int c) {
    StatisticalDrive &d = info->drive[c];
    d.err_rtry = counter(page.getDriveErrorRetry());
    // All 100 drive positions are written whatever the unit holds; p = 0 to 9 fills row 0 of drive
    // units 0 to 9.
    for (int p = 0; p < kDrives; ++p) {
        StatisticalDrive_Info &e = d.drive[p % kDrivesPerRow][p / kDrivesPerRow];
        e.d_had_rec = counter(page.getPdevHardRec(p));
        e.d_had_urec = counter(page.getPdevHardUnrec(p));
        e.d_med_rec = counter(page.getPdevMediaRec(p));
        e.d_med_urec = counter(page.getPdevMediaUnrec(p));
        e.d_rw_rec = counter(page.getPdevRWRec(p));
        e.d_rw_urec = counter(page.getPdevRWUnrec(p));
        e.d_drive_rec = counter(page.getPdevDriveRec(p));
        e.d_drive_urec = counter(page.getPdevDriveUnrec(p));
        e.d_crhd_rec = counter(page.getPdevCRHardRec(p));
        e.d_crhd_urec = counter(page.getPdevCRHardUnrec(p));
        e.d_scsi_rec = counter(page.getPdevSCSIRec(p));
        e.d_scsi_urec = counter(page.getPdevSCSIUnrec(p));
        e.ov_correct_err = counter(page.getPdevOnlineCorrectableError(p));
        e.ov_uncorrect_err = counter(page.getPdevOnlineUncorrectableError(p));
        e.ov_restor_cnt = counter(page.getPdevOnlineRestCount(p));
    }
}

// The host and drive adapters, the controller body, peripherals and the dual
// link.
void StatisticalInformationConverter::storeAdapters(const DiagParamF7 &page, int c) {
    // Two host ports, each with its own retry, threshold and error count.
    for (int k = 0; k < kHostPorts; ++k) {
        StatisticalHostSpc_Info &h = info->h_spc[c].port[k];
        h.retry = counter(page.getHSPCRetry(k));
        h.err_threshold = counter(page.getHSPCThreshold(k));
        h.err_count = counter(page.getHSPCCount(k));
    }

    StatisticalDriveSpc &s = info->d_spc[c];
    s.retry = counter(page.getDSPCRetry());
    s.err_threshold = counter(page.getDSPCThreshold());
    // The drive adapter shares one retry and one threshold across six error counts.
    for (int k = 0; k < kDSPCCounts; ++k)
        s.err_count[k] = counter(page.getDSPCCount(k));

    StatisticalDriveDma &d = info->d_dma[c];
    d.dma_retry = counter(page.getDMAErrorRetry());
    d.dma_path_retry = counter(page.getDMAPathRetry());
    d.drr_retry = counter(page.getDRRErrorRetry());
    // Two DMA paths, each with four error kinds; the three retry counts above are shared by both
    // paths.
    for (int k = 0; k < kDMAPaths; ++k) {
        StatisticalDriveDma_Error &e = d.error[k];
        e.dma_error = counter(page.getDMAErrorCount(k));
        e.drr_error = counter(page.getDMADRRErrorCount(k));
        e.bus_error = counter(page.getDMABusErrorCount(k));
        e.la_error = counter(page.getDMALaErrorCount(k));
    }

    StatisticalHostDma &h = info->h_dma[c];
    h.err_rtry = counter(page.getHDMARetry());
    h.dma_errcnt = counter(page.getHDMAErrorCount());
    h.bus_errcnt = counter(page.getHDMABusErrorCount());
    h.la_errcnt = counter(page.getHDMALaErrorCount());

    StatisticalHontai &b = info->hontai[c];
    b.mpu_err = counter(page.getHontaiMPUErrorCount());
    b.dctl_err = counter(page.getHontaiDCTLErrorCount());
    b.ps = counter(page.getHontaiPSErrorCount());
    b.fan = counter(page.getHontaiFanErrorCount());

    StatisticalShuuhen &p = info->shuuhen[c];
    p.panel = counter(page.getShuuhenPanelErrorCount());
    p.fdd = counter(page.getShuuhenFDDErrorCount());
    p.rs232c = counter(page.getShuuhenRS232CErrorCount());
    p.lan = counter(page.getShuuhenLANErrorCount());

    StatisticalDual &u = info->dual[c];
    u.other_correct = counter(page.getDualOtherCorrectErrorCount());
    u.other_dual = counter(page.getDualOtherErrorCount());
    u.self_dual = counter(page.getDualSelfErrorCount());
}

void StatisticalInformationConverter::storeDriveErrors(const DiagParamF7 &page, int c) {
    // Uses the same p mod 10, p div 10 layout as storeDrives, so a drive's counters and its limits
    // share indices.
    for (int p = 0; p < kDrives; ++p) {
        StatisticalDriveError_Info &e =
            info->drive_err[c].drive[p % kDrivesPerRow][p / kDrivesPerRow];
        e.had_rec_limit = counter(page.getDrvHardRec(p));
        e.had_urec_limit = counter(page.getDrvHardUnrec(p));
        e.med_rec_limit = counter(page.getDrvMediaRec(p));
        e.med_urec_limit = counter(page.getDrvMediaUnrec(p));
        e.rw_rec_limit = counter(page.getDrvRWRec(p));
        e.rw_urec_limit = counter(page.getDrvRWUnrec(p));
        e.drive_rec_limit = counter(page.getDrvDriveRec(p));
        e.drive_urec_limit = counter(page.getDrvDriveUnrec(p));
        e.crhd_rec_limit = counter(page.getDrvCRHardRec(p));
        e.crhd_urec_limit = counter(page.getDrvCRHardUnrec(p));
        e.scsi_rec_limit = counter(page.getDrvSCSIRec(p));
        e.scsi_urec_limit = counter(page.getDrvSCSIUnrec(p));
        e.ov_corerr_limit = counter(page.getDrvOnlineCorrectableError(p));
        e.ov_ucorerr_limit = counter(page.getDrvOnlineUncorrectableError(p));
    }
}
