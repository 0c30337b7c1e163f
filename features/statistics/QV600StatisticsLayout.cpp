/*
 * Maps each QV600-family statistics category reply onto its record. Constant tables of Field
 * entries give each counter's byte offset and width, and each store function either hands its
 * table to storeAll or calls store directly for arrays and per-drive cells. The Variant and
 * WriteAfterLayout constants carry the per-model counts and table positions, which the functions
 * take as arguments, so one function serves the QV600, QV600H and QV600AT forms. Drive-style
 * tables are walked HDU row by HDU row, with a cell per drive unit in each row. The functions
 * share no state: each reads only the reply it is given and writes only into the record passed to
 * it.
 */
#include "features/statistics/QV600StatisticsLayout.h"

#include "core/param/PageField.h"
#include "features/statistics/StatisticsReply.h"

namespace qv600stat {

using statreply::Field;
using statreply::store;
using statreply::storeAll;

// Units and entries per model: storeDrives and storeDriveErrors use the unit count, while
// storeCacheMemory, storeDriveFpc, storeDriveDma and storeFibre use the entry count.
const Variant kQV600 = {15, 2};
const Variant kQV600H = {30, 4};
const Variant kQV600AT = {14, 2};

// clang-format off
//                                          U   r0cnt r0job r5cnt r5job rmw   partial row  pdev  pdevRow
const WriteAfterLayout kWriteAfterQV600 = {15, 16, 32, 944, 960, 1872, 2784, 60, 3696, 480};
// jobRow is 4 × U (120 for 30 units) and pdevRow is 32 × U (960). The RAID-0 job table from 32
// spans 15 rows × 120 = 1,800 bytes, ending at 1,832, so the RAID-5 count follows at 1,840.
const WriteAfterLayout kWriteAfterQV600H = {30, 16, 32, 1840, 1856, 3664, 5472, 120, 7280, 960};
// For 14 units, jobRow is 56 and pdevRow is 448. Partial-table cell [u][h] lies at 2592 + 4u +
// 56h, e.g. [1][2] at 2592 + 4 + 112 = 2708.
const WriteAfterLayout kWriteAfterQV600AT = {14, 16, 32, 880, 896, 1744, 2592, 56, 3440, 448};
// clang-format on

namespace {

// Every drive table has this many HDU rows whatever the variant; only the number of unit cells per
// row changes.
constexpr int kHDUs = QV_STAT_HDUS;

// Drive units a variant reads, bounded by the record's tables.
int unitsOf(int units) {
    // The result bounds the unit loops and, for drive and drive-error cells, is also the row width
    // that driveCell multiplies by.
    return boundedCount(units, QV_STAT_DRIVE_UNITS);
}

// ---- 00 controller ----
const Field<StatisticalController> kController[] = {
    {&StatisticalController::power_on, 16, 2},
    {&StatisticalController::total_time, 24, 4},
    {&StatisticalController::on_time, 28, 4},
    {&StatisticalController::total_time_rap_cnt, 32, 1},
    {&StatisticalController::total_time_rap_cnt_work, 33, 1},
    {&StatisticalController::lu_change, 36, 4},
};
// procnt_time[k] lies at 48 + 4k for k = 0..3, after lu_change at 36–39; bytes 40–47 are not read.
constexpr int kProcntTime = 48;  // 4 x 32-bit

// ---- 01 host commands and command status: a 96-byte entry per LU ----
constexpr int kLuEntries = 16;
// kLuEntries is a base offset, not a count: LU n's entry starts at 16 + 96n, e.g. LU 2 at 208.
constexpr int kLuEntry = 96;
// Host-command counters take bytes 0–7 of an LU entry; the status fields below read the same entry
// from byte 8.
const Field<StatisticalHostCommand_Info> kHostCommand[] = {
    {&StatisticalHostCommand_Info::read_count, 0, 4},
    {&StatisticalHostCommand_Info::write_count, 4, 4},
};
// Bytes 32–35 of the entry are skipped; rd_miss follows at 36.
const Field<StatisticalCommandStatus_Info> kCommandStatus[] = {
    {&StatisticalCommandStatus_Info::r_cache, 8, 4},
    {&StatisticalCommandStatus_Info::w_cache, 12, 4},
    {&StatisticalCommandStatus_Info::seq_r, 16, 4},
    {&StatisticalCommandStatus_Info::seq_w, 20, 4},
    {&StatisticalCommandStatus_Info::pre_exec, 24, 4},
    {&StatisticalCommandStatus_Info::w_through, 28, 4},
    {&StatisticalCommandStatus_Info::rd_miss, 36, 4},
    {&StatisticalCommandStatus_Info::wr_spl, 40, 4},
};

// ---- 02 cache ----
const Field<StatisticalCache> kCache[] = {
    {&StatisticalCache::wrt_inhcnt, 16, 4},
    {&StatisticalCache::wrt_outhcnt, 20, 4},
    {&StatisticalCache::seqwr_bufcnt, 24, 4},
    {&StatisticalCache::seg_lock_cnt, 28, 4},
};

// ---- 03 write-after: 4-byte job cells, 32-byte pdev cells ----
constexpr int kJobCell = 4;
// Only the first 16 bytes of each 32-byte pdev cell are read through kPdev; the rest of the cell
// is skipped.
constexpr int kPdevCell = 32;
const Field<StatisticalWriteAfter_PDEVInfo> kPdev[] = {
    {&StatisticalWriteAfter_PDEVInfo::gather_prc_cnt, 0, 4},
    {&StatisticalWriteAfter_PDEVInfo::gather_max, 4, 4},
    {&StatisticalWriteAfter_PDEVInfo::gather_min, 8, 4},
    {&StatisticalWriteAfter_PDEVInfo::gather_cnt, 12, 4},
};

// ---- 04 drive restoration ----
const Field<StatisticalDriveRestoration> kDriveRestoration[] = {
    {&StatisticalDriveRestoration::inter_cnt, 16, 2},
    {&StatisticalDriveRestoration::back_cnt, 18, 2},
    {&StatisticalDriveRestoration::system_cnt, 20, 2},
};

// ---- 05 cache memory: a 64-byte entry per cache-memory entry ----
constexpr int kCacheEntries = 16;
// kCacheEntries is a base offset: cache-memory entry e starts at 16 + 64e.
constexpr int kCacheEntry = 64;
// Segment j lies at entry + 2 + 2j, so the 18 values cover entry bytes 2–37, right after
// correct_err at 0–1.
constexpr int kSegments = 18;  // 16-bit each from + 2

// ---- 06 drives: a 48-byte cell per drive ----
constexpr int kDriveCells = 16;
// kDriveCells is a base offset: cell [u][h] starts at 16 + 48u + 48·U·h (see driveCell).
constexpr int kDriveCell = 48;
const Field<StatisticalDrive_Info> kDrive[] = {
    {&StatisticalDrive_Info::d_had_rec, 0, 2},
    {&StatisticalDrive_Info::d_had_urec, 2, 2},
    {&StatisticalDrive_Info::d_med_rec, 4, 2},
    {&StatisticalDrive_Info::d_med_urec, 6, 2},
    {&StatisticalDrive_Info::d_rw_rec, 8, 2},
    {&StatisticalDrive_Info::d_rw_urec, 10, 2},
    {&StatisticalDrive_Info::d_drive_rec, 12, 2},
    {&StatisticalDrive_Info::d_drive_urec, 14, 2},
    {&StatisticalDrive_Info::d_crhd_rec, 16, 2},
    {&StatisticalDrive_Info::d_crhd_urec, 18, 2},
    {&StatisticalDrive_Info::d_scsi_rec, 20, 2},
    {&StatisticalDrive_Info::d_scsi_urec, 22, 2},
    {&StatisticalDrive_Info::ov_correct_err, 24, 4},
    {&StatisticalDrive_Info::ov_uncorrect_err, 28, 4},
    {&StatisticalDrive_Info::ov_restor_cnt, 32, 4},
};
// drv_port_err[k] is at cell + 36 + 2k and link_failre[k] at cell + 40 + 2k, for k = 0, 1; bytes
// 44–47 of the cell are not read.
constexpr int kDrivePortErr = 36;  // [0], [1]: 16-bit
constexpr int kLinkFailure = 40;   // [0], [1]: 16-bit

// ---- 08 drive FPC, 09 drive DMA: a 16-byte entry each from 32 ----
constexpr int kAdapterEntries = 32;
// kAdapterEntries is a base offset: entry k starts at 32 + 16k. FPC uses 12 bytes of it and DMA
// uses 8.
constexpr int kAdapterEntry = 16;
const Field<StatisticalDriveFpc_Info> kDriveFpc[] = {
    {&StatisticalDriveFpc_Info::normal_fpc_err, 0, 2},
    {&StatisticalDriveFpc_Info::alternate_fpc_err, 2, 2},
    {&StatisticalDriveFpc_Info::normal_link_err, 4, 2},
    {&StatisticalDriveFpc_Info::alternate_link_err, 6, 2},
    {&StatisticalDriveFpc_Info::normal_link_fail, 8, 2},
    {&StatisticalDriveFpc_Info::alternate_link_fail, 10, 2},
};
const Field<StatisticalDriveDma_Error> kDriveDma[] = {
    {&StatisticalDriveDma_Error::dma_error, 0, 2},
    {&StatisticalDriveDma_Error::drr_error, 2, 2},
    {&StatisticalDriveDma_Error::bus_error, 4, 2},
    {&StatisticalDriveDma_Error::la_error, 6, 2},
};

// ---- 0A host DMA ----
const Field<StatisticalHostDma> kHostDma[] = {
    {&StatisticalHostDma::dma_errcnt, 32, 2},
    {&StatisticalHostDma::bus_errcnt, 36, 2},
    {&StatisticalHostDma::la_errcnt, 38, 2},
};

// ---- 0B controller body ----
const Field<StatisticalHontai> kHontai[] = {
    {&StatisticalHontai::pci_err, 16, 2},    {&StatisticalHontai::mpu_err, 18, 2},
    {&StatisticalHontai::dctl_err, 20, 2},   {&StatisticalHontai::bridge_err, 22, 2},
    {&StatisticalHontai::auto_reset, 24, 2}, {&StatisticalHontai::auto_reboot, 26, 2},
};
// Read only when storeHontai gets ectl true, right after auto_reboot at 26–27.
constexpr int kEctlErr = 28;

// ---- 0D dual ----
const Field<StatisticalDual> kDual[] = {
    {&StatisticalDual::other_correct, 16, 2},
    {&StatisticalDual::other_dual, 18, 2},
    {&StatisticalDual::self_dual, 20, 2},
};

// ---- 0E fibre channel: per host port p, Install at 16 + 608p, Pson at
// 320 + 608p, each the 69 fields as 32-bit values in their order ----
constexpr int kInstall = 16;
// Each 69 × 4 = 276-byte block is followed by 28 unread bytes: Install ends at 292, Pson runs
// 320–595, and port 1's Install starts at 16 + 608 = 624.
constexpr int kPson = 320;
constexpr int kFibrePort = 608;
// clang-format off
#define FIBRE(name, k) {&StatisticalFibre_Info::name, 4 * (k), 4}
// FIBRE(name, k) places field k at 4k with width 4, so the order of this table must match the
// record's field order.
const Field<StatisticalFibre_Info> kFibre[] = {
    FIBRE(tbl_id, 0),        FIBRE(ube, 1),          FIBRE(der, 2),
    FIBRE(per, 3),           FIBRE(dpe, 4),          FIBRE(see, 5),
    FIBRE(rma, 6),           FIBRE(rta, 7),          FIBRE(sta, 8),
    FIBRE(mdpe, 9),          FIBRE(ope, 10),         FIBRE(ipe, 11),
    FIBRE(flt, 12),          FIBRE(os, 13),          FIBRE(ls, 14),
    FIBRE(drs, 15),          FIBRE(lpe, 16),         FIBRE(lpb, 17),
    FIBRE(ols, 18),          FIBRE(lst, 19),         FIBRE(lpf, 20),
    FIBRE(ba, 21),           FIBRE(lf, 22),          FIBRE(ce, 23),
    FIBRE(ew, 24),           FIBRE(lup, 25),         FIBRE(ldn, 26),
    FIBRE(loss_of_sig, 27),  FIBRE(bad_rx_char, 28), FIBRE(loss_of_sync, 29),
    FIBRE(link_fail, 30),    FIBRE(rx_eofa, 31),     FIBRE(dis_frm, 32),
    FIBRE(bad_crc, 33),      FIBRE(proto_err, 34),   FIBRE(sest_lru, 35),
    FIBRE(dis_frm_cnt, 36),  FIBRE(pes, 37),         FIBRE(rfpe, 38),
    FIBRE(wfpe, 39),         FIBRE(pesc, 40),        FIBRE(peid, 41),
    FIBRE(peod, 42),         FIBRE(ape, 43),         FIBRE(sbce, 44),
    FIBRE(rbce, 45),         FIBRE(dte, 46),         FIBRE(mie, 47),
    FIBRE(ssdr, 48),         FIBRE(rsce, 49),        FIBRE(usc, 50),
    FIBRE(scd, 51),          FIBRE(softrst, 52),     FIBRE(ill_frame, 53),
    FIBRE(rstp, 54),         FIBRE(logo, 55),        FIBRE(implogo, 56),
    FIBRE(tprlo, 57),        FIBRE(abts, 58),        FIBRE(trs, 59),
    FIBRE(cts, 60),          FIBRE(ats, 61),         FIBRE(frsv, 62),
    FIBRE(trs_spread, 63),   FIBRE(rstlip_syori, 64), FIBRE(lur, 65),
    FIBRE(lur_spread, 66),   FIBRE(tprlo_spread, 67), FIBRE(clearaca, 68),
};
#undef FIBRE
// clang-format on
static_assert(sizeof kFibre / sizeof kFibre[0] == sizeof(StatisticalFibre_Info) / sizeof(int),
              "every fibre field has its place");

// ---- 0F unit ----
const Field<StatisticalUnit> kUnit[] = {
    {&StatisticalUnit::battery, 16, 2},      {&StatisticalUnit::ps, 18, 2},
    {&StatisticalUnit::fan, 20, 2},          {&StatisticalUnit::upst, 22, 2},
    {&StatisticalUnit::backup_power, 24, 2},
};

// ---- 40 drive errors: 15 limits, then a 48-byte cell per drive from 48 ----
const Field<StatisticalDriveError_LimitInfo> kLimit[] = {
    {&StatisticalDriveError_LimitInfo::limit_had_rec, 16, 2},
    {&StatisticalDriveError_LimitInfo::limit_had_urec, 18, 2},
    {&StatisticalDriveError_LimitInfo::limit_med_rec, 20, 2},
    {&StatisticalDriveError_LimitInfo::limit_med_urec, 22, 2},
    {&StatisticalDriveError_LimitInfo::limit_rw_rec, 24, 2},
    {&StatisticalDriveError_LimitInfo::limit_rw_urec, 26, 2},
    {&StatisticalDriveError_LimitInfo::limit_drive_rec, 28, 2},
    {&StatisticalDriveError_LimitInfo::limit_drive_urec, 30, 2},
    {&StatisticalDriveError_LimitInfo::limit_crhd_rec, 32, 2},
    {&StatisticalDriveError_LimitInfo::limit_crhd_urec, 34, 2},
    {&StatisticalDriveError_LimitInfo::limit_scsi_rec, 36, 2},
    {&StatisticalDriveError_LimitInfo::limit_scsi_urec, 38, 2},
    {&StatisticalDriveError_LimitInfo::limit_ov_corerr, 40, 2},
    {&StatisticalDriveError_LimitInfo::limit_ov_ucorerr, 42, 2},
    {&StatisticalDriveError_LimitInfo::limit_drive_port, 44, 2},
};
// Base offset 48, right after the 15 limits at 16–45. Cells reuse kDriveCell's 48-byte stride,
// e.g. QV600 cell [0][1] at 48 + 48·15 = 768.
constexpr int kDriveErrorCells = 48;
const Field<StatisticalDriveError_Info> kDriveError[] = {
    {&StatisticalDriveError_Info::drv_on_time, 0, 4},
    {&StatisticalDriveError_Info::had_rec_limit, 4, 2},
    {&StatisticalDriveError_Info::had_urec_limit, 6, 2},
    {&StatisticalDriveError_Info::med_rec_limit, 8, 2},
    {&StatisticalDriveError_Info::med_urec_limit, 10, 2},
    {&StatisticalDriveError_Info::rw_rec_limit, 12, 2},
    {&StatisticalDriveError_Info::rw_urec_limit, 14, 2},
    {&StatisticalDriveError_Info::drive_rec_limit, 16, 2},
    {&StatisticalDriveError_Info::drive_urec_limit, 18, 2},
    {&StatisticalDriveError_Info::crhd_rec_limit, 20, 2},
    {&StatisticalDriveError_Info::crhd_urec_limit, 22, 2},
    {&StatisticalDriveError_Info::scsi_rec_limit, 24, 2},
    {&StatisticalDriveError_Info::scsi_urec_limit, 26, 2},
    {&StatisticalDriveError_Info::ov_corerr_limit, 28, 2},
    {&StatisticalDriveError_Info::ov_ucorerr_limit, 30, 2},
};
// Each cell holds drv_on_time at 0–3 and the 14 limits at 4–31, then limit1[k] at 32 + 2k,
// limit2[k] at 36 + 2k and limit3[k] at 40 + 2k.
constexpr int kDrivePortLimit1 = 32;  // [0], [1] 16-bit; limit2 + 4, limit3 + 8

// A [u][h] table of 32-bit job cells: cell at base + 4u + row h.
void storeJobs(const Bytes &reply, int base, int row, int units,
               int (&table)[QV_STAT_DRIVE_UNITS][QV_STAT_HDUS]) {
    // HDU rows form the outer loop and units the inner one, following the row-by-row order of the
    // reply; offsets are widened to long long before multiplying. Example: QV600 RAID-0 job [2][1]
    // is at 32 + 4·2 + 60·1 = 100.
    for (int h = 0; h < kHDUs; ++h) {
        for (int u = 0; u < units; ++u)
            store(reply,
                  base + static_cast<long long>(kJobCell) * u + static_cast<long long>(row) * h, 4,
                  table[u][h]);
    }
}

// Start of drive cell [u][h] in a table of 48-byte cells from base, rows of
// U cells.
long long driveCell(int base, int u, int h, int units) {
    // Example for QV600 (U = 15): drive [3][2] is at 16 + 48·3 + 48·15·2 = 1600. The row stride
    // comes from the units passed in, not from a fixed constant.
    return base + static_cast<long long>(kDriveCell) * u +
           static_cast<long long>(kDriveCell) * units * h;
}

}  // namespace

void storeController(const Bytes &reply, StatisticalController &s) {
    // Base 0, because the table offsets already count from the page code.
    storeAll(reply, 0, s, kController);
    for (int k = 0; k < 4; ++k)
        store(reply, kProcntTime + 4 * k, 4, s.procnt_time[k]);
}

void storeCommands(const Bytes &reply, int luCount, StatisticalHostCommand &h,
                   StatisticalCommandStatus &s) {
    // LU entries at or past the bounded count are left untouched.
    const int lus = boundedCount(luCount, QV_STAT_MAX_LU);
    for (int n = 0; n < lus; ++n) {
        const long long entry = kLuEntries + static_cast<long long>(kLuEntry) * n;
        storeAll(reply, entry, h.lu[n], kHostCommand);
        storeAll(reply, entry, s.lu[n], kCommandStatus);
    }
}

void storeCache(const Bytes &reply, StatisticalCache &s) {
    storeAll(reply, 0, s, kCache);
}

void storeWriteAfter(const Bytes &reply, const WriteAfterLayout &l, StatisticalWriteAfter &s) {
    // The unit count comes from the layout rather than a Variant, and the row strides are the
    // layout's jobRow and pdevRow, so a layout's units and strides must agree.
    const int units = unitsOf(l.units);
    // The two stripe counts are single 32-bit values at fixed offsets; the rmw and partial tables
    // have no count of their own.
    store(reply, l.raid0StripeCnt, 4, s.raid0_stripe_cnt);
    storeJobs(reply, l.raid0StripeJob, l.jobRow, units, s.raid0_stripe_job);
    store(reply, l.raid5StripeCnt, 4, s.raid5_stripe_cnt);
    storeJobs(reply, l.raid5StripeJob, l.jobRow, units, s.raid5_stripe_job);
    storeJobs(reply, l.stripeJobRmw, l.jobRow, units, s.stripe_job_rmw);
    storeJobs(reply, l.stripeJobPartial, l.jobRow, units, s.stripe_job_partial);
    // pdev cell [u][h] lies at pdev + 32u + pdevRow·h, e.g. QV600 [1][1] at 3696 + 32 + 480 =
    // 4208.
    for (int h = 0; h < kHDUs; ++h) {
        for (int u = 0; u < units; ++u)
            storeAll(reply,
                     l.pdev + static_cast<long long>(kPdevCell) * u +
                         static_cast<long long>(l.pdevRow) * h,
                     s.pdev[u][h], kPdev);
    }
}

void storeDriveRestoration(const Bytes &reply, StatisticalDriveRestoration &s) {
    storeAll(reply, 0, s, kDriveRestoration);
}

void storeCacheMemory(const Bytes &reply, const Variant &v, StatisticalCacheMemory &s) {
    // The entry count is bounded with 32 as the limit here.
    const int entries = boundedCount(v.entries, 32);
    for (int e = 0; e < entries; ++e) {
        const int entry = kCacheEntries + kCacheEntry * e;
        store(reply, entry, 2, s.correct_err[e]);
        for (int j = 0; j < kSegments; ++j)
            store(reply, entry + 2 + 2 * j, 2, s.segment[e][j]);
    }
    // threshold is one byte right after the last entry read, so its offset follows the bounded
    // count: 16 + 64·2 = 144 for QV600 and QV600AT, and 272 for QV600H.
    store(reply, kCacheEntries + kCacheEntry * entries, 1, s.threshold);
}

void storeDrives(const Bytes &reply, const Variant &v, StatisticalDrive &s) {
    // Both loops run under the bounded unit count, which driveCell also uses as the row width.
    const int units = unitsOf(v.units);
    for (int h = 0; h < kHDUs; ++h) {
        for (int u = 0; u < units; ++u) {
            const long long cell = driveCell(kDriveCells, u, h, units);
            StatisticalDrive_Info &d = s.drive[u][h];
            storeAll(reply, cell, d, kDrive);
            // The two-element arrays sit outside the field table, at fixed offsets within the
            // cell.
            for (int k = 0; k < 2; ++k) {
                store(reply, cell + kDrivePortErr + 2 * k, 2, d.drv_port_err[k]);
                store(reply, cell + kLinkFailure + 2 * k, 2, d.link_failre[k]);
            }
        }
    }
}

void storeDriveFpc(const Bytes &reply, const Variant &v, StatisticalDriveFpc &s) {
    // Bounded to 4 FPC entries. QV600 reads entries at 32 and 48; QV600H reads up to the one at
    // 80.
    const int entries = boundedCount(v.entries, 4);
    for (int k = 0; k < entries; ++k)
        storeAll(reply, kAdapterEntries + kAdapterEntry * k, s.fpc[k], kDriveFpc);
}

void storeDriveDma(const Bytes &reply, const Variant &v, StatisticalDriveDma &s) {
    // Bounded to 6 DMA paths, each at 32 + 16k.
    const int entries = boundedCount(v.entries, 6);
    for (int k = 0; k < entries; ++k)
        storeAll(reply, kAdapterEntries + kAdapterEntry * k, s.error[k], kDriveDma);
}

void storeHostDma(const Bytes &reply, StatisticalHostDma &s) {
    storeAll(reply, 0, s, kHostDma);
}

void storeHontai(const Bytes &reply, bool ectl, StatisticalHontai &s) {
    // Both forms share the six fields at 16–27; when ectl is false, ectl_err keeps its prior
    // value.
    storeAll(reply, 0, s, kHontai);
    if (ectl)
        store(reply, kEctlErr, 2, s.ectl_err);
}

void storeDual(const Bytes &reply, StatisticalDual &s) {
    storeAll(reply, 0, s, kDual);
}

void storeFibre(const Bytes &reply, const Variant &v, StatisticalFibre &s) {
    // Ports are bounded to 4. Port p's Install and Pson blocks use the same field table, each from
    // its own base.
    const int ports = boundedCount(v.entries, 4);
    for (int p = 0; p < ports; ++p) {
        storeAll(reply, kInstall + kFibrePort * p, s.Install[p], kFibre);
        storeAll(reply, kPson + kFibrePort * p, s.Pson[p], kFibre);
    }
}

void storeUnit(const Bytes &reply, StatisticalUnit &s) {
    storeAll(reply, 0, s, kUnit);
}

void storeDriveErrors(const Bytes &reply, const Variant &v, StatisticalDriveError &s) {
    // The limits come first, at fixed offsets 16–45 that do not depend on the variant.
    storeAll(reply, 0, s.limit, kLimit);
    const int units = unitsOf(v.units);
    for (int h = 0; h < kHDUs; ++h) {
        for (int u = 0; u < units; ++u) {
            // Cell [u][h] is at 48 + 48u + 48·U·h.
            const long long cell = driveCell(kDriveErrorCells, u, h, units);
            StatisticalDriveError_Info &d = s.drive[u][h];
            storeAll(reply, cell, d, kDriveError);
            for (int k = 0; k < 2; ++k) {
                // The three port-limit pairs sit 4 bytes apart within the cell: 32/34, 36/38 and
                // 40/42.
                store(reply, cell + kDrivePortLimit1 + 2 * k, 2, d.drive_port_limit1[k]);
                store(reply, cell + kDrivePortLimit1 + 4 + 2 * k, 2, d.drive_port_limit2[k]);
                store(reply, cell + kDrivePortLimit1 + 8 + 2 * k, 2, d.drive_port_limit3[k]);
            }
        }
    }
}

}  // namespace qv600stat
