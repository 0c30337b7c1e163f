/*
 * Fills the statistics record sections from a parsed page 3E/61 object, one fill function per
 * category. Each category keeps a constant table that pairs a record field with the page accessor
 * that supplies it. walk and walkPairs run through a table and store each accessor's result in its
 * field. The fill functions loop over units, LUs, partitions, slots or entries, and bound each
 * count by the record's array size before indexing. Nothing here is mutable: the tables are const
 * and each call writes only the section it is given. Fields a category does not reach keep the
 * value the caller left there, which is 0 after fillSections clears the section.
 */
#include "features/statistics/QV700StatisticsTables.h"

#include <cstddef>

#include "core/param/PageField.h"
#include "pages/ModeParam3E61.h"

namespace qv700stat {

namespace {

using P = ModeParam3E61;

// One field of a record and the page accessor that fills it; Args are the
// indexes the accessor takes (none, an entry, a drive (u, h), ...).
template <class Rec, class... Args>
struct Link {
    // Pointer to the int member of Rec that receives the value, so one table can serve any record
    // instance.
    int Rec::*field;
    // Const member function of the page taking exactly Args; the table's element type fixes this
    // signature for every link in that table.
    int (P::*get)(Args...) const;
};

// A pair of a drive entry ([0] and [1]) and its accessor (u, h, k).
template <class Rec>
struct PairLink {
    // Pointer to a two-int member array, filled element by element with k = 0 and k = 1.
    int (Rec::*field)[2];
    // Called as get(u, h, k) for drive (u, h) and element k.
    int (P::*get)(int, int, int) const;
};

// A drive-unit x HDU table of write-after job counts and its accessor (u, h).
struct JobTable {
    // Pointer to the whole drive-unit x HDU array member, indexed [u][h] after dereferencing;
    // get(u, h) supplies the element.
    int (StatisticalWriteAfter::*table)[QV_STAT_DRIVE_UNITS][QV_STAT_HDUS];
    int (P::*get)(int, int) const;
};

// Stores every link's accessor value, called with args, into rec.
template <class Rec, class... Args, std::size_t N, class... Given>
void walk(const P &page, Rec &rec, const Link<Rec, Args...> (&links)[N], Given... args) {
    // Goes through the links in table order and passes the same args to every accessor. For
    // example, walk(page, h.lu[3], kHostCommand, 3) stores getReadCount(3) in read_count and
    // getWriteCount(3) in write_count. Args comes from the table type and Given from the call, so
    // each given value must convert to the accessor's parameter.
    for (const Link<Rec, Args...> &l : links)
        rec.*(l.field) = (page.*(l.get))(args...);
}

// For each pair link, element 0 and then element 1 are read with the same (u, h). With kDrivePairs
// this gives drv_port_err[0] = getDrvPortErr(u, h, 0) and drv_port_err[1] = getDrvPortErr(u, h,
// 1).
template <class Rec, std::size_t N>
void walkPairs(const P &page, Rec &rec, const PairLink<Rec> (&links)[N], int u, int h) {
    for (const PairLink<Rec> &l : links) {
        for (int k = 0; k < 2; ++k)
            (rec.*(l.field))[k] = (page.*(l.get))(u, h, k);
    }
}

// ---- 00 controller ----
const Link<StatisticalController> kController[] = {
    {&StatisticalController::power_on, &P::getPowerOn},
    {&StatisticalController::total_time, &P::getTotalTime},
    {&StatisticalController::on_time, &P::getOnTime},
    {&StatisticalController::total_time_rap_cnt, &P::getTotalTimeRapCnt},
    // The work count is the on-time wrap count of the page.
    {&StatisticalController::total_time_rap_cnt_work, &P::getOnTimeRapCnt},
    {&StatisticalController::lu_change, &P::getLuChange},
};
// Number of procnt_time elements fillController reads, by index 0 to 3.
constexpr int kProcntTimes = 4;

// ---- 01 host commands and command status, per LU ----
const Link<StatisticalHostCommand_Info, int> kHostCommand[] = {
    {&StatisticalHostCommand_Info::read_count, &P::getReadCount},
    {&StatisticalHostCommand_Info::write_count, &P::getWriteCount},
};
// Read with the same LU index as kHostCommand, so host command and command status entries line up
// by LU.
const Link<StatisticalCommandStatus_Info, int> kCommandStatus[] = {
    {&StatisticalCommandStatus_Info::r_cache, &P::getReadCache},
    {&StatisticalCommandStatus_Info::w_cache, &P::getWriteCache},
    {&StatisticalCommandStatus_Info::seq_r, &P::getSeqRead},
    {&StatisticalCommandStatus_Info::seq_w, &P::getSeqWrite},
    {&StatisticalCommandStatus_Info::pre_exec, &P::getPreExec},
    {&StatisticalCommandStatus_Info::w_through, &P::getWriteThrough},
    {&StatisticalCommandStatus_Info::rd_miss, &P::getRdMissSpl},
    {&StatisticalCommandStatus_Info::wr_spl, &P::getWrSpl},
};

// ---- 02 cache, per partition ----
const Link<StatisticalCachePartition, int> kPartition[] = {
    {&StatisticalCachePartition::wrt_inhcnt, &P::getWrtInhcnt},
    {&StatisticalCachePartition::wrt_outhcnt, &P::getCowInhcnt},
    {&StatisticalCachePartition::seqwr_bufcnt, &P::getSeqwrbuf},
    {&StatisticalCachePartition::seg_lock_cnt, &P::getLockcnt},
};

// ---- 03 write-after ----
const Link<StatisticalWriteAfter> kWriteAfterCounts[] = {
    {&StatisticalWriteAfter::raid0_stripe_cnt, &P::getRaid0StripeCnt},
    {&StatisticalWriteAfter::raid5_stripe_cnt, &P::getRaid5StripeCnt},
};
// All four tables are filled for each drive fillWriteAfter visits; a drive outside the bounded
// grid keeps its prior value in all four.
const JobTable kJobTables[] = {
    {&StatisticalWriteAfter::raid0_stripe_job, &P::getRaid0StripeJob},
    {&StatisticalWriteAfter::raid5_stripe_job, &P::getRaid5StripeJob},
    {&StatisticalWriteAfter::stripe_job_rmw, &P::getStripeJobRmw},
    {&StatisticalWriteAfter::stripe_job_partial, &P::getStripeJobPartial},
};
// Counters of one drive, read with (u, h) and stored in pdev[u][h].
const Link<StatisticalWriteAfter_PDEVInfo, int, int> kGather[] = {
    {&StatisticalWriteAfter_PDEVInfo::gather_prc_cnt, &P::getGatherPrcCnt},
    {&StatisticalWriteAfter_PDEVInfo::gather_max, &P::getGatherMax},
    {&StatisticalWriteAfter_PDEVInfo::gather_min, &P::getGatherMin},
    {&StatisticalWriteAfter_PDEVInfo::gather_cnt, &P::getGatherCnt},
};

// ---- 04 drive restoration ----
const Link<StatisticalDriveRestoration> kDriveRestoration[] = {
    {&StatisticalDriveRestoration::inter_cnt, &P::getInterCnt},
    {&StatisticalDriveRestoration::back_cnt, &P::getBackCnt},
    {&StatisticalDriveRestoration::system_cnt, &P::getSystemCnt},
};

// ---- 06 drives ----
const Link<StatisticalDrive_Info, int, int> kDrive[] = {
    {&StatisticalDrive_Info::d_had_rec, &P::getDHadRec},
    {&StatisticalDrive_Info::d_had_urec, &P::getDHadUrec},
    {&StatisticalDrive_Info::d_med_rec, &P::getDMedRec},
    {&StatisticalDrive_Info::d_med_urec, &P::getDMedUrec},
    {&StatisticalDrive_Info::d_rw_rec, &P::getDRwRec},
    {&StatisticalDrive_Info::d_rw_urec, &P::getDRwUrec},
    {&StatisticalDrive_Info::d_drive_rec, &P::getDDriveRec},
    {&StatisticalDrive_Info::d_drive_urec, &P::getDDriveUrec},
    {&StatisticalDrive_Info::d_crhd_rec, &P::getDCrhdRec},
    {&StatisticalDrive_Info::d_crhd_urec, &P::getDCrhdUrec},
    {&StatisticalDrive_Info::d_scsi_rec, &P::getDScsiRec},
    {&StatisticalDrive_Info::d_scsi_urec, &P::getDScsiUrec},
    {&StatisticalDrive_Info::ov_correct_err, &P::getOvCorrectErr},
    {&StatisticalDrive_Info::ov_uncorrect_err, &P::getOvUncorrectErr},
    {&StatisticalDrive_Info::ov_restor_cnt, &P::getOvRestorCnt},
};
// Filled after the single kDrive counters of the same drive, two values each, so each drive takes
// 15 + 4 accessor calls.
const PairLink<StatisticalDrive_Info> kDrivePairs[] = {
    {&StatisticalDrive_Info::drv_port_err, &P::getDrvPortErr},
    {&StatisticalDrive_Info::link_failre, &P::getLinkFailure},
};

// ---- 08 drive FPC, 09 drive DMA, per entry ----
const Link<StatisticalDriveFpc_Info, int> kDriveFpc[] = {
    {&StatisticalDriveFpc_Info::normal_fpc_err, &P::getNormalErr},
    {&StatisticalDriveFpc_Info::alternate_fpc_err, &P::getAlternateErr},
    {&StatisticalDriveFpc_Info::normal_link_err, &P::getNormalLinkErr},
    {&StatisticalDriveFpc_Info::alternate_link_err, &P::getAlternateLinkErr},
    {&StatisticalDriveFpc_Info::normal_link_fail, &P::getNormalLinkFailure},
    {&StatisticalDriveFpc_Info::alternate_link_fail, &P::getAlternateLinkFailure},
};
// One error entry's counters, read with the entry index.
const Link<StatisticalDriveDma_Error, int> kDriveDma[] = {
    {&StatisticalDriveDma_Error::dma_error, &P::getDDMAError},
    {&StatisticalDriveDma_Error::drr_error, &P::getDDRRError},
    {&StatisticalDriveDma_Error::bus_error, &P::getDBusError},
    {&StatisticalDriveDma_Error::la_error, &P::getDLAError},
};

// ---- 0A host DMA ----
const Link<StatisticalHostDma> kHostDma[] = {
    {&StatisticalHostDma::dma_errcnt, &P::getHDMAError},
    {&StatisticalHostDma::bus_errcnt, &P::getHBusError},
    {&StatisticalHostDma::la_errcnt, &P::getHLAError},
};

// ---- 0B controller body ----
const Link<StatisticalHontai> kHontai[] = {
    {&StatisticalHontai::pci_err, &P::getPCIError},
    {&StatisticalHontai::mpu_err, &P::getMPUError},
    {&StatisticalHontai::dctl_err, &P::getDCTLError},
    {&StatisticalHontai::bridge_err, &P::getBridgeError},
    {&StatisticalHontai::auto_reset, &P::getAutoReset},
    {&StatisticalHontai::auto_reboot, &P::getAutoReboot},
};
// Kept apart from kHontai so fillHontai reads ectl_err only when asked; otherwise ectl_err keeps
// the caller's value.
const Link<StatisticalHontai> kHontaiEctl[] = {
    {&StatisticalHontai::ectl_err, &P::getECTLError},
};

// ---- 0D dual ----
const Link<StatisticalDual> kDual[] = {
    {&StatisticalDual::other_correct, &P::getOtherCorrect},
    {&StatisticalDual::other_dual, &P::getOtherDual},
    {&StatisticalDual::self_dual, &P::getSelfDual},
};

// ---- 0E fibre channel: the 69 counters of one table of one port, in the
// record's order ----
// clang-format off
#define FIBRE(name, get) {&StatisticalFibre_Info::name, &P::get}
// clang-format on
const Link<StatisticalFibre_Info, int, int> kFibre[] = {
    FIBRE(tbl_id, getTableID),
    FIBRE(ube, getUBE),
    FIBRE(der, getDER),
    FIBRE(per, getPER),
    FIBRE(dpe, getDPE),
    FIBRE(see, getSEE),
    FIBRE(rma, getRMA),
    FIBRE(rta, getRTA),
    FIBRE(sta, getSTA),
    FIBRE(mdpe, getMDPE),
    FIBRE(ope, getOPE),
    FIBRE(ipe, getIPE),
    FIBRE(flt, getFLT),
    FIBRE(os, getOS),
    FIBRE(ls, getLS),
    FIBRE(drs, getDRS),
    FIBRE(lpe, getLPE),
    FIBRE(lpb, getLPB),
    FIBRE(ols, getOLS),
    FIBRE(lst, getSLT),
    FIBRE(lpf, getLPF),
    FIBRE(ba, getBA),
    FIBRE(lf, getLF),
    FIBRE(ce, getCE),
    FIBRE(ew, getEW),
    FIBRE(lup, getLUP),
    FIBRE(ldn, getLDN),
    FIBRE(loss_of_sig, getLossOfSig),
    FIBRE(bad_rx_char, getBadRxChar),
    FIBRE(loss_of_sync, getLossOfSync),
    FIBRE(link_fail, getLinkFail),
    FIBRE(rx_eofa, getRxEOFa),
    FIBRE(dis_frm, getDisFrm),
    FIBRE(bad_crc, getBadCRC),
    FIBRE(proto_err, getProtoErr),
    FIBRE(sest_lru, getSESTLRU),
    FIBRE(dis_frm_cnt, getDisFrmCnt),
    FIBRE(pes, getPES),
    FIBRE(rfpe, getRFPE),
    FIBRE(wfpe, getWFPE),
    FIBRE(pesc, getPESC),
    FIBRE(peid, getPEID),
    FIBRE(peod, getPEOD),
    FIBRE(ape, getAPE),
    FIBRE(sbce, getSBCE),
    FIBRE(rbce, getRBCE),
    FIBRE(dte, getDTE),
    FIBRE(mie, getMIE),
    FIBRE(ssdr, getSSDR),
    FIBRE(rsce, getRSCE),
    FIBRE(usc, getUSC),
    FIBRE(scd, getSCD),
    FIBRE(softrst, getSoftRst),
    FIBRE(ill_frame, getIllFrame),
    FIBRE(rstp, getRSTP),
    FIBRE(logo, getLogo),
    FIBRE(implogo, getImpLog),
    FIBRE(tprlo, getTPRLo),
    FIBRE(abts, getABTS),
    FIBRE(trs, getTRS),
    FIBRE(cts, getCTS),
    FIBRE(ats, getATS),
    FIBRE(frsv, getFRSV),
    FIBRE(trs_spread, getTRSSpread),
    FIBRE(rstlip_syori, getLIPSpread),
    FIBRE(lur, getLUR),
    FIBRE(lur_spread, getLURSpread),
    FIBRE(tprlo_spread, getTPRLoSpread),
    FIBRE(clearaca, getClearAca),
};
#undef FIBRE
// Compares the table's length with the number of ints that fit in StatisticalFibre_Info, so a
// counter added to the record without a link stops the build. It checks only the count, not the
// order or duplicate fields.
static_assert(sizeof kFibre / sizeof kFibre[0] == sizeof(StatisticalFibre_Info) / sizeof(int),
              "every fibre counter has its accessor");

// ---- 0F unit ----
const Link<StatisticalUnit> kUnit[] = {
    {&StatisticalUnit::battery, &P::getBattery},
    {&StatisticalUnit::ps, &P::getPS},
    {&StatisticalUnit::fan, &P::getFAN},
    {&StatisticalUnit::upst, &P::getUPS},
    {&StatisticalUnit::backup_power, &P::getBackupPower},
};

// ---- 40 drive errors ----
const Link<StatisticalDriveError_LimitInfo> kLimit[] = {
    {&StatisticalDriveError_LimitInfo::limit_had_rec, &P::getLimitHadRec},
    {&StatisticalDriveError_LimitInfo::limit_had_urec, &P::getLimitHadUrec},
    {&StatisticalDriveError_LimitInfo::limit_med_rec, &P::getLimitMedRec},
    {&StatisticalDriveError_LimitInfo::limit_med_urec, &P::getLimitMedUrec},
    {&StatisticalDriveError_LimitInfo::limit_rw_rec, &P::getLimitRWRec},
    {&StatisticalDriveError_LimitInfo::limit_rw_urec, &P::getLimitRWUrec},
    {&StatisticalDriveError_LimitInfo::limit_drive_rec, &P::getLimitDriveRec},
    {&StatisticalDriveError_LimitInfo::limit_drive_urec, &P::getLimitDriveUrec},
    {&StatisticalDriveError_LimitInfo::limit_crhd_rec, &P::getLimitCrhdRec},
    {&StatisticalDriveError_LimitInfo::limit_crhd_urec, &P::getLimitCrhdUrec},
    {&StatisticalDriveError_LimitInfo::limit_scsi_rec, &P::getLimitSCSIRec},
    {&StatisticalDriveError_LimitInfo::limit_scsi_urec, &P::getLimitSCSIUrec},
    {&StatisticalDriveError_LimitInfo::limit_ov_corerr, &P::getLimitOvCorErr},
    {&StatisticalDriveError_LimitInfo::limit_ov_ucorerr, &P::getLimitOvUcorErr},
    {&StatisticalDriveError_LimitInfo::limit_drive_port, &P::getLimitDrivePort},
};
// Per-drive counters read with (unit, hdu); the caller chooses which drive.
const Link<StatisticalDriveError_Info, int, int> kDriveError[] = {
    {&StatisticalDriveError_Info::drv_on_time, &P::getDrvOnTime},
    {&StatisticalDriveError_Info::had_rec_limit, &P::getHadRecLimit},
    {&StatisticalDriveError_Info::had_urec_limit, &P::getHadUrecLimit},
    {&StatisticalDriveError_Info::med_rec_limit, &P::getMedRecLimit},
    {&StatisticalDriveError_Info::med_urec_limit, &P::getMedUrecLimit},
    {&StatisticalDriveError_Info::rw_rec_limit, &P::getRWRecLimit},
    {&StatisticalDriveError_Info::rw_urec_limit, &P::getRWUrecLimit},
    {&StatisticalDriveError_Info::drive_rec_limit, &P::getDriveRecLimit},
    {&StatisticalDriveError_Info::drive_urec_limit, &P::getDriveUrecLimit},
    {&StatisticalDriveError_Info::crhd_rec_limit, &P::getCrhdRecLimit},
    {&StatisticalDriveError_Info::crhd_urec_limit, &P::getCrhdUrecLimit},
    {&StatisticalDriveError_Info::scsi_rec_limit, &P::getSCSIRecLimit},
    {&StatisticalDriveError_Info::scsi_urec_limit, &P::getSCSIUrecLimit},
    {&StatisticalDriveError_Info::ov_corerr_limit, &P::getOvCorErrLimit},
    {&StatisticalDriveError_Info::ov_ucorerr_limit, &P::getOvUcorErrLimit},
};
// Three pair fields per drive, filled after kDriveError in fillDriveError.
const PairLink<StatisticalDriveError_Info> kDriveErrorPairs[] = {
    {&StatisticalDriveError_Info::drive_port_limit1, &P::getDrivePortLimit1},
    {&StatisticalDriveError_Info::drive_port_limit2, &P::getDrivePortLimit2},
    {&StatisticalDriveError_Info::drive_port_limit3, &P::getDrivePortLimit3},
};

// The drive units and HDUs of a drive table, bounded by the record's 30 x 15.
struct Grid {
    // Both counts are bounded before any loop uses them. For example, Grid(40, 20) yields 30 x 15
    // by the record's limits, so drive tables are never indexed past their arrays.
    Grid(int u, int h) : units(bounded(u, QV_STAT_DRIVE_UNITS)), hdus(bounded(h, QV_STAT_HDUS)) {}
    int units;
    int hdus;
};

}  // namespace

// The fill functions use the result as a loop limit over arrays of capacity entries, so it must
// not exceed capacity.
int bounded(int count, int capacity) {
    return boundedCount(count, capacity);
}

// Scalars come first through kController; then procnt_time[0..3] is read by index, so the array is
// always written in full.
void fillController(const P &page, StatisticalController &s) {
    walk(page, s, kController);
    for (int i = 0; i < kProcntTimes; ++i)
        s.procnt_time[i] = page.getProcntTime(i);
}

// Both sections are filled for the same LUs in one pass, each entry indexed by its LU number.
void fillCommands(const P &page, int luCount, StatisticalHostCommand &h,
                  StatisticalCommandStatus &s) {
    // With luCount 5000 and a capacity of 4,096, LUs 0 to 4095 are filled. A count below capacity
    // leaves the higher LU entries as the caller left them.
    const int lus = bounded(luCount, QV_STAT_MAX_LU);
    for (int lu = 0; lu < lus; ++lu) {
        walk(page, h.lu[lu], kHostCommand, lu);
        walk(page, s.lu[lu], kCommandStatus, lu);
    }
}

// With partitions 8, cachepartition[0..7] is filled and the rest keep their prior values.
void fillCache(const P &page, int partitions, StatisticalCache &s) {
    const int n = bounded(partitions, kPartitions);
    for (int p = 0; p < n; ++p)
        walk(page, s.cachepartition[p], kPartition, p);
}

// The two stripe counts are read once for the unit. With units 2 and hdus 3, six drives are
// visited, and each takes four job-table values and four gather counters.
void fillWriteAfter(const P &page, int units, int hdus, StatisticalWriteAfter &s) {
    walk(page, s, kWriteAfterCounts);
    const Grid g(units, hdus);
    for (int u = 0; u < g.units; ++u) {
        for (int h = 0; h < g.hdus; ++h) {
            for (const JobTable &t : kJobTables)
                (s.*(t.table))[u][h] = (page.*(t.get))(u, h);
            walk(page, s.pdev[u][h], kGather, u, h);
        }
    }
}

// Three unit-wide counters, with no index.
void fillDriveRestoration(const P &page, StatisticalDriveRestoration &s) {
    walk(page, s, kDriveRestoration);
}

// threshold is read whatever the slot count, so with slots 0 only threshold changes. Each visited
// slot gets correct_err and all kSegments segment values.
void fillCacheMemory(const P &page, int slots, StatisticalCacheMemory &s) {
    s.threshold = page.getThreshold();
    const int n = bounded(slots, kSlots);
    for (int slot = 0; slot < n; ++slot) {
        s.correct_err[slot] = page.getCorrectErr(slot);
        for (int j = 0; j < kSegments; ++j)
            s.segment[slot][j] = page.getSegment(slot, j);
    }
}

// Visits every drive of the bounded grid and fills its single counters, then its pairs.
void fillDrives(const P &page, int units, int hdus, StatisticalDrive &s) {
    const Grid g(units, hdus);
    for (int u = 0; u < g.units; ++u) {
        for (int h = 0; h < g.hdus; ++h) {
            walk(page, s.drive[u][h], kDrive, u, h);
            walkPairs(page, s.drive[u][h], kDrivePairs, u, h);
        }
    }
}

// entries is bounded by kFpcEntries, so a converter asking for more entries than the record holds
// fills only what fits.
void fillDriveFpc(const P &page, int entries, StatisticalDriveFpc &s) {
    const int n = bounded(entries, kFpcEntries);
    for (int i = 0; i < n; ++i)
        walk(page, s.fpc[i], kDriveFpc, i);
}

// Same bounding as fillDriveFpc, against kDmaEntries, writing error[0..n-1].
void fillDriveDma(const P &page, int entries, StatisticalDriveDma &s) {
    const int n = bounded(entries, kDmaEntries);
    for (int i = 0; i < n; ++i)
        walk(page, s.error[i], kDriveDma, i);
}

void fillHostDma(const P &page, StatisticalHostDma &s) {
    walk(page, s, kHostDma);
}

// The ectl flag only adds kHontaiEctl after the common counters; both calls write the same record.
void fillHontai(const P &page, bool ectl, StatisticalHontai &s) {
    walk(page, s, kHontai);
    if (ectl)
        walk(page, s, kHontaiEctl);
}

void fillDual(const P &page, StatisticalDual &s) {
    walk(page, s, kDual);
}

// Fills one table of one port: each accessor takes (port, table) in that order, and all 69
// counters go into s.
void fillFibre(const P &page, int port, int table, StatisticalFibre_Info &s) {
    walk(page, s, kFibre, port, table);
}

// Five unit-wide counters, with no index.
void fillUnit(const P &page, StatisticalUnit &s) {
    walk(page, s, kUnit);
}

// The limit block is unit-wide, so its accessors take no drive index.
void fillDriveErrorLimits(const P &page, StatisticalDriveError_LimitInfo &s) {
    walk(page, s, kLimit);
}

// Fills one drive only and does not bound unit or hdu itself, so the caller must keep them within
// the record's grid.
void fillDriveError(const P &page, int unit, int hdu, StatisticalDriveError_Info &s) {
    walk(page, s, kDriveError, unit, hdu);
    walkPairs(page, s, kDriveErrorPairs, unit, hdu);
}

}  // namespace qv700stat
