// The maintenance statistics of both controllers: the records of their native.
#ifndef BRELMOXJ_RECORDS_STATISTICS_H
#define BRELMOXJ_RECORDS_STATISTICS_H

#include "bridge/kit/Declare.h"

#include <brelmox/statistics.h>

// clang-format off
BRELMOXJ_RECORD(StatisticalController, NotExamined,
    BJ(I32, power_on), BJ(I32, reset), BJ(I32, total_time), BJ(I32, on_time), BJ(I32, total_time_rap_cnt), BJ(I32, total_time_rap_cnt_work), BJ(I32, lu_change), BJ(Ints, procnt_time))
BRELMOXJ_RECORD(StatisticalHostCommand_Info, NotExamined,
    BJ(I32, read_count), BJ(I32, write_count))
BRELMOXJ_RECORD(StatisticalHostCommand, NotExamined,
    BJ_SUB(Records, lu, StatisticalHostCommand_Info))
BRELMOXJ_RECORD(StatisticalCommandStatus_Info, NotExamined,
    BJ(I32, r_cache), BJ(I32, w_cache), BJ(I32, seq_r), BJ(I32, seq_w), BJ(I32, pre_exec), BJ(I32, w_through), BJ(I32, re_asign), BJ(I32, rd_miss), BJ(I32, wr_spl))
BRELMOXJ_RECORD(StatisticalCommandStatus, NotExamined,
    BJ_SUB(Records, lu, StatisticalCommandStatus_Info))
BRELMOXJ_RECORD(StatisticalCachePartition, NotExamined,
    BJ(I32, wrt_inhcnt), BJ(I32, wrt_outhcnt), BJ(I32, seqwr_bufcnt), BJ(I32, seg_lock_cnt))
BRELMOXJ_RECORD(StatisticalCache, NotExamined,
    BJ(I32, wrt_inhcnt), BJ(I32, wrt_outhcnt), BJ(I32, seqwr_bufcnt), BJ(I32, seg_lock_cnt), BJ_SUB(Records, cachepartition, StatisticalCachePartition))
BRELMOXJ_RECORD(StatisticalWriteAfter_PDEVInfo, NotExamined,
    BJ(I32, gather_prc_cnt), BJ(I32, gather_max), BJ(I32, gather_min), BJ(I32, gather_cnt))
BRELMOXJ_RECORD(StatisticalWriteAfter, NotExamined,
    BJ(I32, raid0_stripe_cnt), BJ(Ints, raid0_stripe_job), BJ(I32, raid5_stripe_cnt), BJ(Ints, raid5_stripe_job), BJ(Ints, stripe_job_rmw), BJ(Ints, stripe_job_partial), BJ_SUB(Records, pdev, StatisticalWriteAfter_PDEVInfo))
BRELMOXJ_RECORD(StatisticalDriveRestoration, NotExamined,
    BJ(I32, inter_cnt), BJ(I32, back_cnt), BJ(I32, system_cnt))
BRELMOXJ_RECORD(StatisticalCacheMemory, NotExamined,
    BJ(I32, battery), BJ(I32, threshold), BJ(Ints, correct_err), BJ(Ints, segment))
BRELMOXJ_RECORD(StatisticalDrive_Info, NotExamined,
    BJ(I32, d_had_rec), BJ(I32, d_had_urec), BJ(I32, d_med_rec), BJ(I32, d_med_urec), BJ(I32, d_rw_rec), BJ(I32, d_rw_urec), BJ(I32, d_drive_rec), BJ(I32, d_drive_urec), BJ(I32, d_crhd_rec), BJ(I32, d_crhd_urec), BJ(I32, d_scsi_rec), BJ(I32, d_scsi_urec), BJ(I32, ov_correct_err), BJ(I32, ov_uncorrect_err), BJ(I32, ov_restor_cnt), BJ(Ints, drv_port_err), BJ(Ints, link_failre))
BRELMOXJ_RECORD(StatisticalDrive, NotExamined,
    BJ(I32, err_rtry), BJ_SUB(Records, drive, StatisticalDrive_Info))
BRELMOXJ_RECORD(StatisticalHostSpc_Info, NotExamined,
    BJ(I32, retry), BJ(I32, err_threshold), BJ(I32, err_count))
BRELMOXJ_RECORD(StatisticalHostSpc, NotExamined,
    BJ_SUB(Records, port, StatisticalHostSpc_Info))
BRELMOXJ_RECORD(StatisticalDriveSpc, NotExamined,
    BJ(I32, retry), BJ(I32, err_threshold), BJ(Ints, err_count))
BRELMOXJ_RECORD(StatisticalDriveFpc_Info, NotExamined,
    BJ(I32, normal_fpc_err), BJ(I32, alternate_fpc_err), BJ(I32, normal_link_err), BJ(I32, alternate_link_err), BJ(I32, normal_link_fail), BJ(I32, alternate_link_fail))
BRELMOXJ_RECORD(StatisticalDriveFpc, NotExamined,
    BJ_SUB(Records, fpc, StatisticalDriveFpc_Info))
BRELMOXJ_RECORD(StatisticalDriveDma_Error, NotExamined,
    BJ(I32, dma_error), BJ(I32, drr_error), BJ(I32, bus_error), BJ(I32, la_error))
BRELMOXJ_RECORD(StatisticalDriveDma, NotExamined,
    BJ(I32, dma_retry), BJ(I32, dma_path_retry), BJ(I32, drr_retry), BJ_SUB(Records, error, StatisticalDriveDma_Error))
BRELMOXJ_RECORD(StatisticalHostDma, NotExamined,
    BJ(I32, err_rtry), BJ(I32, dma_errcnt), BJ(I32, bus_errcnt), BJ(I32, la_errcnt))
BRELMOXJ_RECORD(StatisticalHontai, NotExamined,
    BJ(I32, pctl_err), BJ(I32, pci_err), BJ(I32, mpu_err), BJ(I32, dctl_err), BJ(I32, bridge_err), BJ(I32, ps), BJ(I32, fan), BJ(I32, upst), BJ(I32, ac_inbox), BJ(I32, backup_power), BJ(I32, auto_reset), BJ(I32, auto_reboot), BJ(I32, ectl_err))
BRELMOXJ_RECORD(StatisticalShuuhen, NotExamined,
    BJ(I32, panel), BJ(I32, fdd), BJ(I32, rs232c), BJ(I32, lan))
BRELMOXJ_RECORD(StatisticalDual, NotExamined,
    BJ(I32, other_correct), BJ(I32, other_dual), BJ(I32, self_dual))
BRELMOXJ_RECORD(StatisticalFibre_Info, NotExamined,
    BJ(I32, tbl_id), BJ(I32, ube), BJ(I32, der), BJ(I32, per), BJ(I32, dpe), BJ(I32, see), BJ(I32, rma), BJ(I32, rta), BJ(I32, sta), BJ(I32, mdpe), BJ(I32, ope), BJ(I32, ipe), BJ(I32, flt), BJ(I32, os), BJ(I32, ls), BJ(I32, drs), BJ(I32, lpe), BJ(I32, lpb), BJ(I32, ols), BJ(I32, lst), BJ(I32, lpf), BJ(I32, ba), BJ(I32, lf), BJ(I32, ce), BJ(I32, ew), BJ(I32, lup), BJ(I32, ldn), BJ(I32, loss_of_sig), BJ(I32, bad_rx_char), BJ(I32, loss_of_sync), BJ(I32, link_fail), BJ(I32, rx_eofa), BJ(I32, dis_frm), BJ(I32, bad_crc), BJ(I32, proto_err), BJ(I32, sest_lru), BJ(I32, dis_frm_cnt), BJ(I32, pes), BJ(I32, rfpe), BJ(I32, wfpe), BJ(I32, pesc), BJ(I32, peid), BJ(I32, peod), BJ(I32, ape), BJ(I32, sbce), BJ(I32, rbce), BJ(I32, dte), BJ(I32, mie), BJ(I32, ssdr), BJ(I32, rsce), BJ(I32, usc), BJ(I32, scd), BJ(I32, softrst), BJ(I32, ill_frame), BJ(I32, rstp), BJ(I32, logo), BJ(I32, implogo), BJ(I32, tprlo), BJ(I32, abts), BJ(I32, trs), BJ(I32, cts), BJ(I32, ats), BJ(I32, frsv), BJ(I32, trs_spread), BJ(I32, rstlip_syori), BJ(I32, lur), BJ(I32, lur_spread), BJ(I32, tprlo_spread), BJ(I32, clearaca))
BRELMOXJ_RECORD(StatisticalFibre, NotExamined,
    BJ_SUB(Records, Install, StatisticalFibre_Info), BJ_SUB(Records, Pson, StatisticalFibre_Info))
BRELMOXJ_RECORD(StatisticalUnit, NotExamined,
    BJ(I32, battery), BJ(I32, ps), BJ(I32, fan), BJ(I32, upst), BJ(I32, backup_power))
BRELMOXJ_RECORD(StatisticalDriveError_LimitInfo, NotExamined,
    BJ(I32, limit_had_rec), BJ(I32, limit_had_urec), BJ(I32, limit_med_rec), BJ(I32, limit_med_urec), BJ(I32, limit_rw_rec), BJ(I32, limit_rw_urec), BJ(I32, limit_drive_rec), BJ(I32, limit_drive_urec), BJ(I32, limit_crhd_rec), BJ(I32, limit_crhd_urec), BJ(I32, limit_scsi_rec), BJ(I32, limit_scsi_urec), BJ(I32, limit_ov_corerr), BJ(I32, limit_ov_ucorerr), BJ(I32, limit_drive_port))
BRELMOXJ_RECORD(StatisticalDriveError_Info, NotExamined,
    BJ(I32, drv_on_time), BJ(I32, had_rec_limit), BJ(I32, had_urec_limit), BJ(I32, med_rec_limit), BJ(I32, med_urec_limit), BJ(I32, rw_rec_limit), BJ(I32, rw_urec_limit), BJ(I32, drive_rec_limit), BJ(I32, drive_urec_limit), BJ(I32, crhd_rec_limit), BJ(I32, crhd_urec_limit), BJ(I32, scsi_rec_limit), BJ(I32, scsi_urec_limit), BJ(I32, ov_corerr_limit), BJ(I32, ov_ucorerr_limit), BJ(Ints, drive_port_limit1), BJ(Ints, drive_port_limit2), BJ(Ints, drive_port_limit3))
BRELMOXJ_RECORD(StatisticalDriveError, NotExamined,
    BJ_SUB(Nested, limit, StatisticalDriveError_LimitInfo), BJ_SUB(Records, drive, StatisticalDriveError_Info))
BRELMOXJ_RECORD(StatisticalInformation, NotExamined,
    BJ_SUB(Records, controller, StatisticalController), BJ_SUB(Records, h_command, StatisticalHostCommand), BJ_SUB(Records, h_command_unite, StatisticalHostCommand), BJ_SUB(Records, com_status, StatisticalCommandStatus), BJ_SUB(Records, com_status_unite, StatisticalCommandStatus), BJ_SUB(Records, cache, StatisticalCache), BJ_SUB(Records, writeafter, StatisticalWriteAfter), BJ_SUB(Records, drive_rest, StatisticalDriveRestoration), BJ_SUB(Records, cache_mem, StatisticalCacheMemory), BJ_SUB(Records, drive, StatisticalDrive), BJ_SUB(Records, h_spc, StatisticalHostSpc), BJ_SUB(Records, d_spc, StatisticalDriveSpc), BJ_SUB(Records, d_fpc, StatisticalDriveFpc), BJ_SUB(Records, d_dma, StatisticalDriveDma), BJ_SUB(Records, h_dma, StatisticalHostDma), BJ_SUB(Records, hontai, StatisticalHontai), BJ_SUB(Records, shuuhen, StatisticalShuuhen), BJ_SUB(Records, dual, StatisticalDual), BJ_SUB(Records, fibre, StatisticalFibre), BJ_SUB(Records, unit, StatisticalUnit), BJ_SUB(Records, drive_err, StatisticalDriveError))
// clang-format on

#endif // BRELMOXJ_RECORDS_STATISTICS_H
