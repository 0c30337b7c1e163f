// QV_GetStatisticalInformation on the QV700 family: the thirty page-3E/61
// reads and the unified-LU read, each variant's page positions, the members
// the family leaves 0, a failing page, the unified page not supported, and a
// device type without statistics classes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/QV700StatisticsImage.h"
#include "tests/statistics/QV700Fixture.h"

namespace {

using arraysim::QV700StatisticsImage;
using stattest::QV700Model;
using stattest::QV700Variant;
using stattest::record;

// Variant bits of Row::readBy (QV700XS reads as QV700S).
constexpr unsigned kM = 1, kH = 2, kS = 4, kAll = 7;

int index(QV700Variant v) {
    return v == QV700Variant::QV700H ? 1 : v == QV700Variant::QV700S ? 2 : 0;
}
unsigned bit(QV700Variant v) {
    return 1u << index(v);
}

// A value placed in a category page (controller 1's page holds value + 1)
// and the record field it must reach, on the variants of readBy; on the
// others the field stays 0.
struct Row {
    int category;
    long at[3];  // page position on QV700, QV700H, QV700S; -1: not placed
    int width;   // bytes
    std::uint32_t value;
    std::function<int &(StatisticalInformation &, int c)> member;
    unsigned readBy = kAll;
};

// clang-format off
#define ALL(p) {p, p, p}
// clang-format on
#define MEMBER(expr) [](StatisticalInformation &s, int c) -> int & { return s.expr; }

const std::vector<Row> &rows() {
    static const std::vector<Row> table = [] {
        // clang-format off
        std::vector<Row> t = {
            // 00 controller; the work wrap count is the on-time wrap count (49)
            {0x00, ALL(32), 2, 0x1234, MEMBER(controller[c].power_on)},
            {0x00, ALL(40), 4, 0x01020304, MEMBER(controller[c].total_time)},
            {0x00, ALL(44), 4, 0x80000000, MEMBER(controller[c].on_time)},
            {0x00, ALL(48), 1, 0xFE, MEMBER(controller[c].total_time_rap_cnt)},
            {0x00, ALL(49), 1, 0x22, MEMBER(controller[c].total_time_rap_cnt_work)},
            {0x00, ALL(52), 4, 0x00A1B2C3, MEMBER(controller[c].lu_change)},
            {0x00, ALL(64), 4, 0x0000C001, MEMBER(controller[c].procnt_time[0])},
            {0x00, ALL(76), 4, 0x0000C004, MEMBER(controller[c].procnt_time[3])},
            // 01: LU n at 96n; the counter at + 64 is no field
            {0x01, ALL(32), 4, 0x01000001, MEMBER(h_command[c].lu[0].read_count)},
            {0x01, ALL(36), 4, 0x01000002, MEMBER(h_command[c].lu[0].write_count)},
            {0x01, ALL(40), 4, 0x01000003, MEMBER(com_status[c].lu[0].r_cache)},
            {0x01, ALL(44), 4, 0x01000004, MEMBER(com_status[c].lu[0].w_cache)},
            {0x01, ALL(48), 4, 0x01000005, MEMBER(com_status[c].lu[0].seq_r)},
            {0x01, ALL(52), 4, 0x01000006, MEMBER(com_status[c].lu[0].seq_w)},
            {0x01, ALL(56), 4, 0x01000007, MEMBER(com_status[c].lu[0].pre_exec)},
            {0x01, ALL(60), 4, 0x01000008, MEMBER(com_status[c].lu[0].w_through)},
            {0x01, ALL(64), 4, 0x01000009, MEMBER(com_status[c].lu[0].re_asign), 0},
            {0x01, ALL(68), 4, 0x0100000A, MEMBER(com_status[c].lu[0].rd_miss)},
            {0x01, ALL(72), 4, 0x0100000B, MEMBER(com_status[c].lu[0].wr_spl)},
            {0x01, ALL(28832), 4, 0x02000001, MEMBER(h_command[c].lu[300].read_count)},
            {0x01, ALL(28872), 4, 0x02000002, MEMBER(com_status[c].lu[300].wr_spl)},
            {0x01, ALL(49088), 4, 0x03000001, MEMBER(h_command[c].lu[511].read_count)},
            {0x01, {196548, 196548, -1}, 4, 0x04000001, MEMBER(h_command[c].lu[2047].write_count)},
            {0x01, {-1, 393152, -1}, 4, 0x05000001, MEMBER(h_command[c].lu[4095].read_count)},
            // 02: four arrays per partition; the totals are not read
            {0x02, ALL(32), 4, 0x00020001, MEMBER(cache[c].cachepartition[0].wrt_inhcnt)},
            {0x02, {160, 288, 96}, 4, 0x00020002, MEMBER(cache[c].cachepartition[0].wrt_outhcnt)},
            {0x02, {224, 416, 128}, 4, 0x00020003, MEMBER(cache[c].cachepartition[0].seqwr_bufcnt)},
            {0x02, {288, 544, 160}, 4, 0x00020004, MEMBER(cache[c].cachepartition[0].seg_lock_cnt)},
            {0x02, {164, 292, 100}, 4, 0x00020005, MEMBER(cache[c].cachepartition[1].wrt_outhcnt)},
            // the last partition: 15, 31, 7
            {0x02, {92, -1, -1}, 4, 0x00020006, MEMBER(cache[c].cachepartition[15].wrt_inhcnt)},
            {0x02, {348, -1, -1}, 4, 0x00020007, MEMBER(cache[c].cachepartition[15].seg_lock_cnt)},
            {0x02, {-1, 156, -1}, 4, 0x00020008, MEMBER(cache[c].cachepartition[31].wrt_inhcnt)},
            {0x02, {-1, 668, -1}, 4, 0x00020009, MEMBER(cache[c].cachepartition[31].seg_lock_cnt)},
            {0x02, {-1, -1, 60}, 4, 0x0002000A, MEMBER(cache[c].cachepartition[7].wrt_inhcnt)},
            {0x02, {-1, -1, 188}, 4, 0x0002000B, MEMBER(cache[c].cachepartition[7].seg_lock_cnt)},
            // 03 write-after: job rows of 60 / 120 / 28 bytes, gather rows of
            // 480 / 960 / 224 bytes
            {0x03, ALL(32), 4, 0x00030001, MEMBER(writeafter[c].raid0_stripe_cnt)},
            {0x03, ALL(52), 4, 0x00030002, MEMBER(writeafter[c].raid0_stripe_job[1][0])},
            {0x03, {108, 168, 76}, 4, 0x00030003, MEMBER(writeafter[c].raid0_stripe_job[0][1])},
            {0x03, {960, 1856, 480}, 4, 0x00030004, MEMBER(writeafter[c].raid5_stripe_cnt)},
            {0x03, {1164, 2240, 588}, 4, 0x00030005, MEMBER(writeafter[c].raid5_stripe_job[2][3])},
            {0x03, {2728, 5360, 1320}, 4, 0x00030006, MEMBER(writeafter[c].stripe_job_rmw[0][14])},
            {0x03, {3696, -1, -1}, 4, 0x00030007, MEMBER(writeafter[c].stripe_job_partial[14][14])},
            {0x03, {-1, 7280, -1}, 4, 0x00030008, MEMBER(writeafter[c].stripe_job_partial[28][14])},
            {0x03, {-1, -1, 1776}, 4, 0x00030009, MEMBER(writeafter[c].stripe_job_partial[6][14])},
            {0x03, {4704, 9248, 2272}, 4, 0x0003000A,
             MEMBER(writeafter[c].pdev[1][2].gather_prc_cnt)},
            {0x03, {4708, 9252, 2276}, 4, 0x0003000B, MEMBER(writeafter[c].pdev[1][2].gather_max)},
            {0x03, {4712, 9256, 2280}, 4, 0x0003000C, MEMBER(writeafter[c].pdev[1][2].gather_min)},
            {0x03, {4716, 9260, 2284}, 4, 0x0003000D, MEMBER(writeafter[c].pdev[1][2].gather_cnt)},
            {0x03, {10892, -1, -1}, 4, 0x0003000E, MEMBER(writeafter[c].pdev[14][14].gather_cnt)},
            {0x03, {-1, 21644, -1}, 4, 0x0003000F, MEMBER(writeafter[c].pdev[28][14].gather_cnt)},
            {0x03, {-1, -1, 5132}, 4, 0x00030010, MEMBER(writeafter[c].pdev[6][14].gather_cnt)},
            // 04 drive restoration; controller 1's 0xFFFF reads 65,535
            {0x04, ALL(32), 2, 0xFFFE, MEMBER(drive_rest[c].inter_cnt)},
            {0x04, ALL(34), 2, 0x0402, MEMBER(drive_rest[c].back_cnt)},
            {0x04, ALL(36), 2, 0x0403, MEMBER(drive_rest[c].system_cnt)},
            // 05 cache memory: slot blocks of 64 bytes; the threshold byte
            {0x05, {160, 288, 96}, 1, 0x56, MEMBER(cache_mem[c].threshold)},
            {0x05, ALL(32), 2, 0x0501, MEMBER(cache_mem[c].correct_err[0])},
            {0x05, ALL(34), 2, 0x0502, MEMBER(cache_mem[c].segment[0][0])},
            {0x05, ALL(68), 2, 0x0503, MEMBER(cache_mem[c].segment[0][17])},
            {0x05, {96, 96, -1}, 2, 0x0504, MEMBER(cache_mem[c].correct_err[1])},
            {0x05, {108, 108, -1}, 2, 0x0505, MEMBER(cache_mem[c].segment[1][5])},
            {0x05, {-1, 224, -1}, 2, 0x0506, MEMBER(cache_mem[c].correct_err[3])},
            {0x05, {-1, 260, -1}, 2, 0x0507, MEMBER(cache_mem[c].segment[3][17])},
            // 06 drives: drive [2][1] at 816 / 1536 / 432, fields from + 32
            {0x06, {848, 1568, 464}, 2, 0x0601, MEMBER(drive[c].drive[2][1].d_had_rec)},
            {0x06, {850, 1570, 466}, 2, 0x0602, MEMBER(drive[c].drive[2][1].d_had_urec)},
            {0x06, {852, 1572, 468}, 2, 0x0603, MEMBER(drive[c].drive[2][1].d_med_rec)},
            {0x06, {854, 1574, 470}, 2, 0x0604, MEMBER(drive[c].drive[2][1].d_med_urec)},
            {0x06, {856, 1576, 472}, 2, 0x0605, MEMBER(drive[c].drive[2][1].d_rw_rec)},
            {0x06, {858, 1578, 474}, 2, 0x0606, MEMBER(drive[c].drive[2][1].d_rw_urec)},
            {0x06, {860, 1580, 476}, 2, 0x0607, MEMBER(drive[c].drive[2][1].d_drive_rec)},
            {0x06, {862, 1582, 478}, 2, 0x0608, MEMBER(drive[c].drive[2][1].d_drive_urec)},
            {0x06, {864, 1584, 480}, 2, 0x0609, MEMBER(drive[c].drive[2][1].d_crhd_rec)},
            {0x06, {866, 1586, 482}, 2, 0x060A, MEMBER(drive[c].drive[2][1].d_crhd_urec)},
            {0x06, {868, 1588, 484}, 2, 0x060B, MEMBER(drive[c].drive[2][1].d_scsi_rec)},
            {0x06, {870, 1590, 486}, 2, 0x060C, MEMBER(drive[c].drive[2][1].d_scsi_urec)},
            {0x06, {872, 1592, 488}, 4, 0x0006000D, MEMBER(drive[c].drive[2][1].ov_correct_err)},
            {0x06, {876, 1596, 492}, 4, 0x0006000E, MEMBER(drive[c].drive[2][1].ov_uncorrect_err)},
            {0x06, {880, 1600, 496}, 4, 0x0006000F, MEMBER(drive[c].drive[2][1].ov_restor_cnt)},
            {0x06, {884, 1604, 500}, 2, 0x0610, MEMBER(drive[c].drive[2][1].drv_port_err[0])},
            {0x06, {886, 1606, 502}, 2, 0x0611, MEMBER(drive[c].drive[2][1].drv_port_err[1])},
            {0x06, {888, 1608, 504}, 2, 0x0612, MEMBER(drive[c].drive[2][1].link_failre[0])},
            {0x06, {890, 1610, 506}, 2, 0x0613, MEMBER(drive[c].drive[2][1].link_failre[1])},
            // the last drive: [14][14] at 10752, [28][14] at 21504, [6][14] at 4992
            {0x06, {10826, -1, -1}, 2, 0x0614, MEMBER(drive[c].drive[14][14].link_failre[1])},
            {0x06, {-1, 21578, -1}, 2, 0x0615, MEMBER(drive[c].drive[28][14].link_failre[1])},
            {0x06, {-1, -1, 5066}, 2, 0x0616, MEMBER(drive[c].drive[6][14].link_failre[1])},
            // 08 drive FPC: entries of 16 bytes from 48; 2 / 4 / 1 read
            {0x08, ALL(48), 2, 0x0801, MEMBER(d_fpc[c].fpc[0].normal_fpc_err)},
            {0x08, ALL(50), 2, 0x0802, MEMBER(d_fpc[c].fpc[0].alternate_fpc_err)},
            {0x08, ALL(52), 2, 0x0803, MEMBER(d_fpc[c].fpc[0].normal_link_err)},
            {0x08, ALL(54), 2, 0x0804, MEMBER(d_fpc[c].fpc[0].alternate_link_err)},
            {0x08, ALL(56), 2, 0x0805, MEMBER(d_fpc[c].fpc[0].normal_link_fail)},
            {0x08, ALL(58), 2, 0x0806, MEMBER(d_fpc[c].fpc[0].alternate_link_fail)},
            {0x08, {74, 74, -1}, 2, 0x0807, MEMBER(d_fpc[c].fpc[1].alternate_link_fail)},
            {0x08, {-1, 96, -1}, 2, 0x0808, MEMBER(d_fpc[c].fpc[3].normal_fpc_err)},
            // 09 drive DMA: entries of 16 bytes from 48; the retries are not read
            {0x09, ALL(48), 2, 0x0901, MEMBER(d_dma[c].error[0].dma_error)},
            {0x09, ALL(50), 2, 0x0902, MEMBER(d_dma[c].error[0].drr_error)},
            {0x09, ALL(52), 2, 0x0903, MEMBER(d_dma[c].error[0].bus_error)},
            {0x09, ALL(54), 2, 0x0904, MEMBER(d_dma[c].error[0].la_error)},
            {0x09, {70, 70, -1}, 2, 0x0905, MEMBER(d_dma[c].error[1].la_error)},
            {0x09, {-1, 96, -1}, 2, 0x0906, MEMBER(d_dma[c].error[3].dma_error)},
            // 0A host DMA
            {0x0A, ALL(48), 2, 0x0A01, MEMBER(h_dma[c].dma_errcnt)},
            {0x0A, ALL(52), 2, 0x0A02, MEMBER(h_dma[c].bus_errcnt)},
            {0x0A, ALL(54), 2, 0x0A03, MEMBER(h_dma[c].la_errcnt)},
            // 0B controller body; ectl_err on QV700H only
            {0x0B, ALL(32), 2, 0x0B01, MEMBER(hontai[c].pci_err)},
            {0x0B, ALL(34), 2, 0x0B02, MEMBER(hontai[c].mpu_err)},
            {0x0B, ALL(36), 2, 0x0B03, MEMBER(hontai[c].dctl_err)},
            {0x0B, ALL(38), 2, 0x0B04, MEMBER(hontai[c].bridge_err)},
            {0x0B, ALL(40), 2, 0x0B05, MEMBER(hontai[c].auto_reset)},
            {0x0B, ALL(42), 2, 0x0B06, MEMBER(hontai[c].auto_reboot)},
            {0x0B, ALL(44), 2, 0x0B07, MEMBER(hontai[c].ectl_err), kH},
            // 0D dual
            {0x0D, ALL(32), 2, 0x0D01, MEMBER(dual[c].other_correct)},
            {0x0D, ALL(34), 2, 0x0D02, MEMBER(dual[c].other_dual)},
            {0x0D, ALL(36), 2, 0x0D03, MEMBER(dual[c].self_dual)},
            // 0E fibre: port p, table t at 32 + 608p + 304t (port 1 below)
            {0x0E, ALL(32), 4, 0x000E0001, MEMBER(fibre[c].Install[0].tbl_id)},
            {0x0E, ALL(304), 4, 0x000E0002, MEMBER(fibre[c].Install[0].clearaca)},
            {0x0E, ALL(336), 4, 0x000E0003, MEMBER(fibre[c].Pson[0].tbl_id)},
            {0x0E, {-1, 1856, -1}, 4, 0x000E0004, MEMBER(fibre[c].Install[3].tbl_id)},
            {0x0E, {-1, 2432, -1}, 4, 0x000E0005, MEMBER(fibre[c].Pson[3].clearaca)},
            // 0F unit
            {0x0F, ALL(32), 2, 0x0F01, MEMBER(unit[c].battery)},
            {0x0F, ALL(34), 2, 0x0F02, MEMBER(unit[c].ps)},
            {0x0F, ALL(36), 2, 0x0F03, MEMBER(unit[c].fan)},
            {0x0F, ALL(38), 2, 0x0F04, MEMBER(unit[c].upst)},
            {0x0F, ALL(40), 2, 0x0F05, MEMBER(unit[c].backup_power)},
            // 40 drive errors: the limits from 32, drive [3][2] at 1584 / 3024 / 816
            // with its fields from + 64
            {0x40, ALL(32), 2, 0x4001, MEMBER(drive_err[c].limit.limit_had_rec)},
            {0x40, ALL(46), 2, 0x4002, MEMBER(drive_err[c].limit.limit_drive_urec)},
            {0x40, ALL(56), 2, 0x4003, MEMBER(drive_err[c].limit.limit_ov_corerr)},
            {0x40, ALL(60), 2, 0x4004, MEMBER(drive_err[c].limit.limit_drive_port)},
            {0x40, {1648, 3088, 880}, 4, 0x00400005, MEMBER(drive_err[c].drive[3][2].drv_on_time)},
            {0x40, {1652, 3092, 884}, 2, 0x4006, MEMBER(drive_err[c].drive[3][2].had_rec_limit)},
            {0x40, {1654, 3094, 886}, 2, 0x4007, MEMBER(drive_err[c].drive[3][2].had_urec_limit)},
            {0x40, {1656, 3096, 888}, 2, 0x4008, MEMBER(drive_err[c].drive[3][2].med_rec_limit)},
            {0x40, {1658, 3098, 890}, 2, 0x4009, MEMBER(drive_err[c].drive[3][2].med_urec_limit)},
            {0x40, {1660, 3100, 892}, 2, 0x400A, MEMBER(drive_err[c].drive[3][2].rw_rec_limit)},
            {0x40, {1662, 3102, 894}, 2, 0x400B, MEMBER(drive_err[c].drive[3][2].rw_urec_limit)},
            {0x40, {1664, 3104, 896}, 2, 0x400C, MEMBER(drive_err[c].drive[3][2].drive_rec_limit)},
            {0x40, {1666, 3106, 898}, 2, 0x400D, MEMBER(drive_err[c].drive[3][2].drive_urec_limit)},
            {0x40, {1668, 3108, 900}, 2, 0x400E, MEMBER(drive_err[c].drive[3][2].crhd_rec_limit)},
            {0x40, {1670, 3110, 902}, 2, 0x400F, MEMBER(drive_err[c].drive[3][2].crhd_urec_limit)},
            {0x40, {1672, 3112, 904}, 2, 0x4010, MEMBER(drive_err[c].drive[3][2].scsi_rec_limit)},
            {0x40, {1674, 3114, 906}, 2, 0x4011, MEMBER(drive_err[c].drive[3][2].scsi_urec_limit)},
            {0x40, {1676, 3116, 908}, 2, 0x4012, MEMBER(drive_err[c].drive[3][2].ov_corerr_limit)},
            {0x40, {1678, 3118, 910}, 2, 0x4013, MEMBER(drive_err[c].drive[3][2].ov_ucorerr_limit)},
            {0x40, {1680, 3120, 912}, 2, 0x4014,
             MEMBER(drive_err[c].drive[3][2].drive_port_limit1[0])},
            {0x40, {1682, 3122, 914}, 2, 0x4015,
             MEMBER(drive_err[c].drive[3][2].drive_port_limit1[1])},
            {0x40, {1684, 3124, 916}, 2, 0x4016,
             MEMBER(drive_err[c].drive[3][2].drive_port_limit2[0])},
            {0x40, {1686, 3126, 918}, 2, 0x4017,
             MEMBER(drive_err[c].drive[3][2].drive_port_limit2[1])},
            {0x40, {1688, 3128, 920}, 2, 0x4018,
             MEMBER(drive_err[c].drive[3][2].drive_port_limit3[0])},
            {0x40, {1690, 3130, 922}, 2, 0x4019,
             MEMBER(drive_err[c].drive[3][2].drive_port_limit3[1])},
            // the last drive: [14][14] at 10752, [28][14] at 21504, [6][14] at 4992
            {0x40, {10858, -1, -1}, 2, 0x401A,
             MEMBER(drive_err[c].drive[14][14].drive_port_limit3[1])},
            {0x40, {-1, 21610, -1}, 2, 0x401B,
             MEMBER(drive_err[c].drive[28][14].drive_port_limit3[1])},
            {0x40, {-1, -1, 5098}, 2, 0x401C,
             MEMBER(drive_err[c].drive[6][14].drive_port_limit3[1])},
        };
        // clang-format on
        // 0E: every one of the 69 fields of Install[1] (640 + 4k) and Pson[1]
        // (944 + 4k), in their order; lst, implogo and rstlip_syori among them.
        using F = StatisticalFibre_Info;
        for (long k = 0; k < 69; ++k) {
            int F::*f = stattest::kFibreFields[k];
            const std::uint32_t v = 0x00E10000 + static_cast<std::uint32_t>(k) * 4;
            t.push_back(
                {0x0E, ALL(640 + 4 * k), 4, v, [f](StatisticalInformation &s, int c) -> int & {
                     return s.fibre[c].Install[1].*f;
                 }});
            t.push_back(
                {0x0E, ALL(944 + 4 * k), 4, v + 2,
                 [f](StatisticalInformation &s, int c) -> int & { return s.fibre[c].Pson[1].*f; }});
        }
        return t;
    }();
    return table;
}

#undef ALL
#undef MEMBER

// The pages of the model with the rows placed (controller c: value + c).
QV700StatisticsImage imageOf(const QV700Model &m) {
    QV700StatisticsImage image(m.variant, m.counts);
    for (const Row &r : rows()) {
        const long at = r.at[index(m.variant)];
        if (at < 0)
            continue;
        for (int c = 0; c < 2; ++c) {
            const std::uint32_t value = r.value + static_cast<std::uint32_t>(c);
            if (r.width == 1)
                image.u8(c, r.category, static_cast<std::size_t>(at),
                         static_cast<std::uint8_t>(value));
            else if (r.width == 2)
                image.u16(c, r.category, static_cast<std::size_t>(at),
                          static_cast<std::uint16_t>(value));
            else
                image.u32(c, r.category, static_cast<std::size_t>(at), value);
        }
    }
    return image;
}

// The record the rows give for the model: of controller 0 the categories of
// `before0` (all when null), of controller 1 those of `before1`; the unified
// copies equal the plain ones (no LU unified) when unite.
std::unique_ptr<StatisticalInformation> expectedOf(const QV700Model &m, bool unite,
                                                   bool (*before0)(int) = nullptr,
                                                   bool (*before1)(int) = nullptr) {
    std::unique_ptr<StatisticalInformation> e = record(0);
    for (const Row &r : rows()) {
        if (r.at[index(m.variant)] < 0 || (r.readBy & bit(m.variant)) == 0)
            continue;
        for (int c = 0; c < 2; ++c) {
            bool (*keep)(int) = c == 0 ? before0 : before1;
            if (keep == nullptr || keep(r.category))
                r.member(*e, c) = static_cast<int>(r.value + static_cast<std::uint32_t>(c));
        }
    }
    if (unite) {
        for (int c = 0; c < 2; ++c) {
            e->h_command_unite[c] = e->h_command[c];
            e->com_status_unite[c] = e->com_status[c];
        }
    }
    return e;
}

std::string hex2(int v) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string{digits[(v >> 4) & 0xF], digits[v & 0xF]};
}

const int kOrder[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08,
                      0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x40};

// CDB bytes 3-9 of the statistics read of (category, ctl).
std::string statisticsRead(int category, int ctl) {
    return "61 " + hex2(category) + " " + hex2(ctl) + " 00 00 00 00";
}

class QV700StatisticsTest : public stattest::QV700Test {};

// Every model: fifteen 3E/61 reads for controller 0, then fifteen for
// controller 1, all through controller 0 as 16-byte vendor reads naming
// category and controller in bytes 4-5; then one 3E/84 read. The request
// value goes to no array.
TEST_F(QV700StatisticsTest, ThirtyCategoryReadsThenTheUnifiedPage) {
    for (const QV700Model &m : stattest::kQV700Models) {
        SCOPED_TRACE(m.name);
        startQV700(m);
        QV700StatisticsImage(m.variant, m.counts).serve(*sim_);
        serveNoUnitedLus(m);
        auto info = record(0xA5);
        ASSERT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0x1A5, info.get()), 0);
        std::vector<std::string> expected;
        for (int ctl = 0; ctl < 2; ++ctl) {
            for (int category : kOrder)
                expected.push_back(statisticsRead(category, ctl));
        }
        expected.push_back("84 00 00 00 00 00 00");
        EXPECT_EQ(vendorReads(0), expected);
        for (const arraysim::Dialogue &d : commands(0, stattest::kVendorRead)) {
            ASSERT_GE(d.cdb.size(), 14u);
            EXPECT_EQ(arraysim::toHex(arraysim::Bytes(d.cdb.begin(), d.cdb.begin() + 3)),
                      "E1 00 3E");
            EXPECT_EQ(arraysim::toHex(arraysim::Bytes(d.cdb.begin() + 10, d.cdb.begin() + 14)),
                      "00 FF FF FF");
        }
        EXPECT_TRUE(commands(1, stattest::kVendorRead).empty());
        EXPECT_TRUE(sim_->violations(0).empty());
        sim_->stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// A record full of 0xA5 comes back as exactly the rows of the model: both
// copies, the unified copies equal to the plain ones, every member the family
// does not report 0 (reset, re_asign, the cache totals, battery, err_rtry,
// the DMA retries, pctl_err, ps, fan, upst, ac_inbox, backup_power of hontai,
// h_spc, d_spc, shuuhen), entries beyond the model's limits 0. QV700XS reads
// the QV700S positions; ectl_err is read on QV700H only.
TEST_F(QV700StatisticsTest, RecordHoldsEachModelsLayout) {
    for (const QV700Model &m : stattest::kQV700Models) {
        SCOPED_TRACE(m.name);
        startQV700(m);
        imageOf(m).serve(*sim_);
        serveNoUnitedLus(m);
        auto info = record(0xA5);
        ASSERT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), 0);
        EXPECT_EQ(stattest::firstDifference(*info, *expectedOf(m, true)), "");
        EXPECT_EQ(info->controller[0].on_time, INT_MIN);
        EXPECT_EQ(info->drive_rest[1].inter_cnt, 65535);
        EXPECT_EQ(info->controller[1].total_time_rap_cnt, 255);
        EXPECT_EQ(info->fibre[1].Install[1].lst, 0x00E10000 + 19 * 4 + 1);
        EXPECT_EQ(info->fibre[0].Pson[1].implogo, 0x00E10000 + 56 * 4 + 2);
        EXPECT_EQ(info->fibre[0].Install[1].rstlip_syori, 0x00E10000 + 64 * 4);
        sim_->stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

bool upToWriteAfterAndRestoration(int category) {
    return category <= 0x04;
}

// A 3E/61 page of category 05 of controller 1 cut below the page's header
// size fails (0x40000; no retries in this tuning): controller 0 complete,
// controller 1's sections up to drive_rest filled, the rest and both unified
// copies 0, no further read.
TEST_F(QV700StatisticsTest, FailingPageEndsTheRead) {
    writeLanConf("RetryCount=0\n");
    startQV700(stattest::kQV700);
    QV700StatisticsImage image = imageOf(stattest::kQV700);
    image.resize(1, 0x05, 20);
    image.serve(*sim_);
    serveNoUnitedLus(stattest::kQV700);
    auto info = record(0xA5);
    EXPECT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), QV_ERR_INTERFACE);
    EXPECT_EQ(stattest::firstDifference(*info, *expectedOf(stattest::kQV700, false, nullptr,
                                                           upToWriteAfterAndRestoration)),
              "");
    const std::vector<std::string> reads = vendorReads(0);
    ASSERT_EQ(reads.size(), 15u + 6u);
    EXPECT_EQ(reads.back(), statisticsRead(0x05, 1));
    EXPECT_TRUE(logged(" QV_GetStatisticalInformation Exit    0x00040000")) << apilog();
}

// The unified page not supported (5/95/36): the read succeeds with the
// unified copies 0.
TEST_F(QV700StatisticsTest, UnifiedPageNotSupportedIsSuccess) {
    startQV700(stattest::kQV700S);
    imageOf(stattest::kQV700S).serve(*sim_);
    sim_->inject(
        0, arraysim::Fault::checkCondition(0x05, 0x95, 0x36).forOpcode(0xE1).forPage(0x3E, 0x84));
    auto info = record(0xA5);
    EXPECT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), 0);
    EXPECT_EQ(stattest::firstDifference(*info, *expectedOf(stattest::kQV700S, false)), "");
    ASSERT_FALSE(vendorReads(0).empty());
    EXPECT_EQ(vendorReads(0).back(), "84 00 00 00 00 00 00");
    EXPECT_EQ(sim_->pendingFaults(0), 0u);
}

// LU count 0: h_command and com_status stay 0, yet category 01 is read for
// both controllers.
TEST_F(QV700StatisticsTest, NoLusLeavesTheCommandCountersZero) {
    stattest::QV700Counts limits = stattest::kQV700.counts;
    limits.lus = 0;
    startQV700(stattest::kQV700, limits);
    imageOf(stattest::kQV700).serve(*sim_);
    serveNoUnitedLus(stattest::kQV700);
    auto info = record(0xA5);
    ASSERT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), 0);
    auto expected = expectedOf(stattest::kQV700, false);
    for (int c = 0; c < 2; ++c) {
        expected->h_command[c] = StatisticalHostCommand{};
        expected->com_status[c] = StatisticalCommandStatus{};
    }
    EXPECT_EQ(stattest::firstDifference(*info, *expected), "");
    const std::vector<std::string> reads = vendorReads(0);
    ASSERT_EQ(reads.size(), 31u);
    EXPECT_EQ(reads[1], statisticsRead(0x01, 0));
    EXPECT_EQ(reads[16], statisticsRead(0x01, 1));
}

}  // namespace
