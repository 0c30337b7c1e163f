// QV_GetStatisticalInformation on the QV600 family: the thirty category
// requests, each variant's reply layouts, the joined parts of category 01 with
// and without batch transfer, short replies and a failing category.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/QV600StatisticsImage.h"
#include "tests/statistics/QV600Fixture.h"

namespace {

using arraysim::QV600StatisticsImage;
using stattest::record;
using stattest::Variant;

const Variant kVariants[] = {Variant::QV600, Variant::QV600H, Variant::QV600AT};

// Variant bits of Row::readBy.
constexpr unsigned kQV600 = 1, kQV600H = 2, kQV600AT = 4, kAll = 7;

// Maps the variant to its bit in Row::readBy, with QV600 as the fallback for anything that is
// neither QV600H nor QV600AT. For example, ectl_err has readBy kQV600H | kQV600AT (6); on QV600
// this gives 6 & 1 = 0, so that field is expected to stay 0.
unsigned bit(Variant v) {
    return v == Variant::QV600H ? kQV600H : v == Variant::QV600AT ? kQV600AT : kQV600;
}
// Picks the column of Row::at for the variant: 0 for QV600, 1 for QV600H and 2 for QV600AT. It
// must match the order in which every at triplet in rows() is written.
int index(Variant v) {
    return v == Variant::QV600H ? 1 : v == Variant::QV600AT ? 2 : 0;
}

// A value placed in a category page (controller 1's page holds value + 1)
// and the record field it must reach, on the variants of readBy; on the
// others the field stays 0.
struct Row {
    // The F7 category the value is placed in. It is also the key that the optional category
    // filters of imageOf and expectedOf test.
    int category;
    // A -1 drops the row for that variant from both the image and the expected record, so members
    // that do not exist on that variant's page are never placed.
    long at[3];  // page position on QV600, QV600H, QV600AT; -1: not placed
    // Only 1 and 2 are checked by name; imageOf writes any other width as four bytes.
    int width;   // bytes
    // Controller 0's value; controller 1 gets value + 1, cut to the width. For example, 0x56 at
    // width 1 gives 0x56 and 0x57.
    std::uint32_t value;
    // Returns a reference into a record for controller c. The same accessor writes expected values
    // in expectedOf and reads actual ones in the tests.
    std::function<int &(StatisticalInformation &, int c)> member;
    // A row whose readBy lacks the variant's bit is still placed on the page, but the field must
    // stay 0. Rows with readBy 0 (reset, re_asign) are ignored by every variant.
    unsigned readBy = kAll;
};

// clang-format off
#define ALL(p) {p, p, p}
// clang-format on
#define MEMBER(expr) [](StatisticalInformation &s, int c) -> int & { return s.expr; }

// The table is built once, on the first call, by the lambda that initialises the function-local
// static. Every call returns a reference to that same vector.
const std::vector<Row> &rows() {
    static const std::vector<Row> table = [] {
        // ALL(p) rows sit at one offset on all three variants. Explicit triplets give offsets that
        // differ per variant. Controller 1's value and the record index both come from c in
        // member.
        std::vector<Row> t = {
            // 00 controller; the reset count is not read
            {0x00, ALL(16), 2, 0x1234, MEMBER(controller[c].power_on)},
            {0x00, ALL(20), 2, 0x0505, MEMBER(controller[c].reset), 0},
            {0x00, ALL(24), 4, 0x01020304, MEMBER(controller[c].total_time)},
            {0x00, ALL(28), 4, 0x80000000, MEMBER(controller[c].on_time)},
            {0x00, ALL(32), 1, 0x21, MEMBER(controller[c].total_time_rap_cnt)},
            {0x00, ALL(33), 1, 0x22, MEMBER(controller[c].total_time_rap_cnt_work)},
            {0x00, ALL(36), 4, 0x00A1B2C3, MEMBER(controller[c].lu_change)},
            {0x00, ALL(48), 4, 0x0000C001, MEMBER(controller[c].procnt_time[0])},
            {0x00, ALL(60), 4, 0x0000C004, MEMBER(controller[c].procnt_time[3])},
            // 01: LU 0 (16), LU 300 (28816), LU 511 (49072), LU 2047 (196528)
            {0x01, ALL(16), 4, 0x01000001, MEMBER(h_command[c].lu[0].read_count)},
            {0x01, ALL(20), 4, 0x01000002, MEMBER(h_command[c].lu[0].write_count)},
            {0x01, ALL(24), 4, 0x01000003, MEMBER(com_status[c].lu[0].r_cache)},
            {0x01, ALL(28), 4, 0x01000004, MEMBER(com_status[c].lu[0].w_cache)},
            {0x01, ALL(32), 4, 0x01000005, MEMBER(com_status[c].lu[0].seq_r)},
            {0x01, ALL(36), 4, 0x01000006, MEMBER(com_status[c].lu[0].seq_w)},
            {0x01, ALL(40), 4, 0x01000007, MEMBER(com_status[c].lu[0].pre_exec)},
            {0x01, ALL(44), 4, 0x01000008, MEMBER(com_status[c].lu[0].w_through)},
            {0x01, ALL(48), 4, 0x01000009, MEMBER(com_status[c].lu[0].re_asign), 0},
            {0x01, ALL(52), 4, 0x0100000A, MEMBER(com_status[c].lu[0].rd_miss)},
            {0x01, ALL(56), 4, 0x0100000B, MEMBER(com_status[c].lu[0].wr_spl)},
            {0x01, ALL(28816), 4, 0x02000001, MEMBER(h_command[c].lu[300].read_count)},
            {0x01, ALL(28856), 4, 0x02000002, MEMBER(com_status[c].lu[300].wr_spl)},
            {0x01, ALL(49072), 4, 0x03000001, MEMBER(h_command[c].lu[511].read_count)},
            {0x01, {-1, 196532, -1}, 4, 0x04000001, MEMBER(h_command[c].lu[2047].write_count)},
            // 02 cache
            {0x02, ALL(16), 4, 0x00020001, MEMBER(cache[c].wrt_inhcnt)},
            {0x02, ALL(20), 4, 0x00020002, MEMBER(cache[c].wrt_outhcnt)},
            {0x02, ALL(24), 4, 0x00020003, MEMBER(cache[c].seqwr_bufcnt)},
            {0x02, ALL(28), 4, 0x00020004, MEMBER(cache[c].seg_lock_cnt)},
            // 03 write-after
            {0x03, ALL(16), 4, 0x00030001, MEMBER(writeafter[c].raid0_stripe_cnt)},
            {0x03, ALL(36), 4, 0x00030002, MEMBER(writeafter[c].raid0_stripe_job[1][0])},
            {0x03, {92, 152, 88}, 4, 0x00030003, MEMBER(writeafter[c].raid0_stripe_job[0][1])},
            {0x03, {-1, 712, -1}, 4, 0x00030004, MEMBER(writeafter[c].raid0_stripe_job[20][5])},
            {0x03, {944, 1840, 880}, 4, 0x00030005, MEMBER(writeafter[c].raid5_stripe_cnt)},
            {0x03, {1148, 2224, 1072}, 4, 0x00030006, MEMBER(writeafter[c].raid5_stripe_job[2][3])},
            {0x03, {2712, 5344, 2528}, 4, 0x00030007, MEMBER(writeafter[c].stripe_job_rmw[0][14])},
            {0x03, {3680, -1, -1}, 4, 0x00030008, MEMBER(writeafter[c].stripe_job_partial[14][14])},
            {0x03, {-1, 7268, -1}, 4, 0x00030009, MEMBER(writeafter[c].stripe_job_partial[29][14])},
            {0x03, {-1, -1, 3428}, 4, 0x0003000A, MEMBER(writeafter[c].stripe_job_partial[13][14])},
            {0x03,
             {4688, 9232, 4368},
             4,
             0x0003000B,
             MEMBER(writeafter[c].pdev[1][2].gather_prc_cnt)},
            {0x03, {4692, 9236, 4372}, 4, 0x0003000C, MEMBER(writeafter[c].pdev[1][2].gather_max)},
            {0x03, {4696, 9240, 4376}, 4, 0x0003000D, MEMBER(writeafter[c].pdev[1][2].gather_min)},
            {0x03, {4700, 9244, 4380}, 4, 0x0003000E, MEMBER(writeafter[c].pdev[1][2].gather_cnt)},
            {0x03, {10876, -1, -1}, 4, 0x0003000F, MEMBER(writeafter[c].pdev[14][14].gather_cnt)},
            {0x03, {-1, 21660, -1}, 4, 0x00030010, MEMBER(writeafter[c].pdev[29][14].gather_cnt)},
            {0x03, {-1, -1, 10140}, 4, 0x00030011, MEMBER(writeafter[c].pdev[13][14].gather_cnt)},
            // 04 drive restoration
            {0x04, ALL(16), 2, 0x0401, MEMBER(drive_rest[c].inter_cnt)},
            {0x04, ALL(18), 2, 0x0402, MEMBER(drive_rest[c].back_cnt)},
            {0x04, ALL(20), 2, 0x0403, MEMBER(drive_rest[c].system_cnt)},
            // 05 cache memory: entries of 64 bytes, then the threshold
            {0x05, ALL(16), 2, 0x0501, MEMBER(cache_mem[c].correct_err[0])},
            {0x05, ALL(18), 2, 0x0502, MEMBER(cache_mem[c].segment[0][0])},
            {0x05, ALL(52), 2, 0x0503, MEMBER(cache_mem[c].segment[0][17])},
            {0x05, ALL(80), 2, 0x0504, MEMBER(cache_mem[c].correct_err[1])},
            {0x05, ALL(92), 2, 0x0505, MEMBER(cache_mem[c].segment[1][5])},
            {0x05, {144, 272, 144}, 1, 0x56, MEMBER(cache_mem[c].threshold)},
            {0x05, {-1, 208, -1}, 2, 0x0507, MEMBER(cache_mem[c].correct_err[3])},
            {0x05, {-1, 244, -1}, 2, 0x0508, MEMBER(cache_mem[c].segment[3][17])},
            // 06 drives: cell [2][1] at 832 / 1552 / 784, every field
            {0x06, {832, 1552, 784}, 2, 0x0601, MEMBER(drive[c].drive[2][1].d_had_rec)},
            {0x06, {834, 1554, 786}, 2, 0x0602, MEMBER(drive[c].drive[2][1].d_had_urec)},
            {0x06, {836, 1556, 788}, 2, 0x0603, MEMBER(drive[c].drive[2][1].d_med_rec)},
            {0x06, {838, 1558, 790}, 2, 0x0604, MEMBER(drive[c].drive[2][1].d_med_urec)},
            {0x06, {840, 1560, 792}, 2, 0x0605, MEMBER(drive[c].drive[2][1].d_rw_rec)},
            {0x06, {842, 1562, 794}, 2, 0x0606, MEMBER(drive[c].drive[2][1].d_rw_urec)},
            {0x06, {844, 1564, 796}, 2, 0x0607, MEMBER(drive[c].drive[2][1].d_drive_rec)},
            {0x06, {846, 1566, 798}, 2, 0x0608, MEMBER(drive[c].drive[2][1].d_drive_urec)},
            {0x06, {848, 1568, 800}, 2, 0x0609, MEMBER(drive[c].drive[2][1].d_crhd_rec)},
            {0x06, {850, 1570, 802}, 2, 0x060A, MEMBER(drive[c].drive[2][1].d_crhd_urec)},
            {0x06, {852, 1572, 804}, 2, 0x060B, MEMBER(drive[c].drive[2][1].d_scsi_rec)},
            {0x06, {854, 1574, 806}, 2, 0x060C, MEMBER(drive[c].drive[2][1].d_scsi_urec)},
            {0x06, {856, 1576, 808}, 4, 0x0006000D, MEMBER(drive[c].drive[2][1].ov_correct_err)},
            {0x06, {860, 1580, 812}, 4, 0x0006000E, MEMBER(drive[c].drive[2][1].ov_uncorrect_err)},
            {0x06, {864, 1584, 816}, 4, 0x0006000F, MEMBER(drive[c].drive[2][1].ov_restor_cnt)},
            {0x06, {868, 1588, 820}, 2, 0x0610, MEMBER(drive[c].drive[2][1].drv_port_err[0])},
            {0x06, {870, 1590, 822}, 2, 0x0611, MEMBER(drive[c].drive[2][1].drv_port_err[1])},
            {0x06, {872, 1592, 824}, 2, 0x0612, MEMBER(drive[c].drive[2][1].link_failre[0])},
            {0x06, {874, 1594, 826}, 2, 0x0613, MEMBER(drive[c].drive[2][1].link_failre[1])},
            // the last drive: [14][14] 10768, [29][14] 21568, [13][14] 10048
            {0x06, {10810, -1, -1}, 2, 0x0614, MEMBER(drive[c].drive[14][14].link_failre[1])},
            {0x06, {-1, 21610, -1}, 2, 0x0615, MEMBER(drive[c].drive[29][14].link_failre[1])},
            {0x06, {-1, -1, 10090}, 2, 0x0616, MEMBER(drive[c].drive[13][14].link_failre[1])},
            // 08 drive FPC: 16-byte entries from 32
            {0x08, ALL(32), 2, 0x0801, MEMBER(d_fpc[c].fpc[0].normal_fpc_err)},
            {0x08, ALL(34), 2, 0x0802, MEMBER(d_fpc[c].fpc[0].alternate_fpc_err)},
            {0x08, ALL(36), 2, 0x0803, MEMBER(d_fpc[c].fpc[0].normal_link_err)},
            {0x08, ALL(38), 2, 0x0804, MEMBER(d_fpc[c].fpc[0].alternate_link_err)},
            {0x08, ALL(40), 2, 0x0805, MEMBER(d_fpc[c].fpc[0].normal_link_fail)},
            {0x08, ALL(42), 2, 0x0806, MEMBER(d_fpc[c].fpc[0].alternate_link_fail)},
            {0x08, ALL(58), 2, 0x0807, MEMBER(d_fpc[c].fpc[1].alternate_link_fail)},
            {0x08, {-1, 80, -1}, 2, 0x0808, MEMBER(d_fpc[c].fpc[3].normal_fpc_err)},
            // 09 drive DMA: 16-byte entries from 32
            {0x09, ALL(32), 2, 0x0901, MEMBER(d_dma[c].error[0].dma_error)},
            {0x09, ALL(34), 2, 0x0902, MEMBER(d_dma[c].error[0].drr_error)},
            {0x09, ALL(36), 2, 0x0903, MEMBER(d_dma[c].error[0].bus_error)},
            {0x09, ALL(38), 2, 0x0904, MEMBER(d_dma[c].error[0].la_error)},
            {0x09, ALL(54), 2, 0x0905, MEMBER(d_dma[c].error[1].la_error)},
            {0x09, {-1, 80, -1}, 2, 0x0906, MEMBER(d_dma[c].error[3].dma_error)},
            // 0A host DMA
            {0x0A, ALL(32), 2, 0x0A01, MEMBER(h_dma[c].dma_errcnt)},
            {0x0A, ALL(36), 2, 0x0A02, MEMBER(h_dma[c].bus_errcnt)},
            {0x0A, ALL(38), 2, 0x0A03, MEMBER(h_dma[c].la_errcnt)},
            // 0B controller body; ectl_err only on QV600H and QV600AT
            {0x0B, ALL(16), 2, 0x0B01, MEMBER(hontai[c].pci_err)},
            {0x0B, ALL(18), 2, 0x0B02, MEMBER(hontai[c].mpu_err)},
            {0x0B, ALL(20), 2, 0x0B03, MEMBER(hontai[c].dctl_err)},
            {0x0B, ALL(22), 2, 0x0B04, MEMBER(hontai[c].bridge_err)},
            {0x0B, ALL(24), 2, 0x0B05, MEMBER(hontai[c].auto_reset)},
            {0x0B, ALL(26), 2, 0x0B06, MEMBER(hontai[c].auto_reboot)},
            {0x0B, ALL(28), 2, 0x0B07, MEMBER(hontai[c].ectl_err), kQV600H | kQV600AT},
            // 0D dual
            {0x0D, ALL(16), 2, 0x0D01, MEMBER(dual[c].other_correct)},
            {0x0D, ALL(18), 2, 0x0D02, MEMBER(dual[c].other_dual)},
            {0x0D, ALL(20), 2, 0x0D03, MEMBER(dual[c].self_dual)},
            // 0E fibre: port 0 ends, port 3 on QV600H (port 1 below)
            {0x0E, ALL(16), 4, 0x000E0001, MEMBER(fibre[c].Install[0].tbl_id)},
            {0x0E, ALL(288), 4, 0x000E0002, MEMBER(fibre[c].Install[0].clearaca)},
            {0x0E, ALL(320), 4, 0x000E0003, MEMBER(fibre[c].Pson[0].tbl_id)},
            {0x0E, {-1, 1840, -1}, 4, 0x000E0004, MEMBER(fibre[c].Install[3].tbl_id)},
            {0x0E, {-1, 2416, -1}, 4, 0x000E0005, MEMBER(fibre[c].Pson[3].clearaca)},
            // 0F unit
            {0x0F, ALL(16), 2, 0x0F01, MEMBER(unit[c].battery)},
            {0x0F, ALL(18), 2, 0x0F02, MEMBER(unit[c].ps)},
            {0x0F, ALL(20), 2, 0x0F03, MEMBER(unit[c].fan)},
            {0x0F, ALL(22), 2, 0x0F04, MEMBER(unit[c].upst)},
            {0x0F, ALL(24), 2, 0x0F05, MEMBER(unit[c].backup_power)},
            // 40 drive errors: limits, cell [3][2] at 1632 / 3072 / 1536
            {0x40, ALL(16), 2, 0x4001, MEMBER(drive_err[c].limit.limit_had_rec)},
            {0x40, ALL(30), 2, 0x4002, MEMBER(drive_err[c].limit.limit_drive_urec)},
            {0x40, ALL(40), 2, 0x4003, MEMBER(drive_err[c].limit.limit_ov_corerr)},
            {0x40, ALL(44), 2, 0x4004, MEMBER(drive_err[c].limit.limit_drive_port)},
            {0x40, {1632, 3072, 1536}, 4, 0x00400005, MEMBER(drive_err[c].drive[3][2].drv_on_time)},
            {0x40, {1636, 3076, 1540}, 2, 0x4006, MEMBER(drive_err[c].drive[3][2].had_rec_limit)},
            {0x40, {1638, 3078, 1542}, 2, 0x4007, MEMBER(drive_err[c].drive[3][2].had_urec_limit)},
            {0x40, {1640, 3080, 1544}, 2, 0x4008, MEMBER(drive_err[c].drive[3][2].med_rec_limit)},
            {0x40, {1642, 3082, 1546}, 2, 0x4009, MEMBER(drive_err[c].drive[3][2].med_urec_limit)},
            {0x40, {1644, 3084, 1548}, 2, 0x400A, MEMBER(drive_err[c].drive[3][2].rw_rec_limit)},
            {0x40, {1646, 3086, 1550}, 2, 0x400B, MEMBER(drive_err[c].drive[3][2].rw_urec_limit)},
            {0x40, {1648, 3088, 1552}, 2, 0x400C, MEMBER(drive_err[c].drive[3][2].drive_rec_limit)},
            {0x40,
             {1650, 3090, 1554},
             2,
             0x400D,
             MEMBER(drive_err[c].drive[3][2].drive_urec_limit)},
            {0x40, {1652, 3092, 1556}, 2, 0x400E, MEMBER(drive_err[c].drive[3][2].crhd_rec_limit)},
            {0x40, {1654, 3094, 1558}, 2, 0x400F, MEMBER(drive_err[c].drive[3][2].crhd_urec_limit)},
            {0x40, {1656, 3096, 1560}, 2, 0x4010, MEMBER(drive_err[c].drive[3][2].scsi_rec_limit)},
            {0x40, {1658, 3098, 1562}, 2, 0x4011, MEMBER(drive_err[c].drive[3][2].scsi_urec_limit)},
            {0x40, {1660, 3100, 1564}, 2, 0x4012, MEMBER(drive_err[c].drive[3][2].ov_corerr_limit)},
            {0x40,
             {1662, 3102, 1566},
             2,
             0x4013,
             MEMBER(drive_err[c].drive[3][2].ov_ucorerr_limit)},
            {0x40,
             {1664, 3104, 1568},
             2,
             0x4014,
             MEMBER(drive_err[c].drive[3][2].drive_port_limit1[0])},
            {0x40,
             {1666, 3106, 1570},
             2,
             0x4015,
             MEMBER(drive_err[c].drive[3][2].drive_port_limit1[1])},
            {0x40,
             {1668, 3108, 1572},
             2,
             0x4016,
             MEMBER(drive_err[c].drive[3][2].drive_port_limit2[0])},
            {0x40,
             {1670, 3110, 1574},
             2,
             0x4017,
             MEMBER(drive_err[c].drive[3][2].drive_port_limit2[1])},
            {0x40,
             {1672, 3112, 1576},
             2,
             0x4018,
             MEMBER(drive_err[c].drive[3][2].drive_port_limit3[0])},
            {0x40,
             {1674, 3114, 1578},
             2,
             0x4019,
             MEMBER(drive_err[c].drive[3][2].drive_port_limit3[1])},
            // the last drive: [14][14] 10800, [29][14] 21600, [13][14] 10080
            {0x40,
             {10842, -1, -1},
             2,
             0x401A,
             MEMBER(drive_err[c].drive[14][14].drive_port_limit3[1])},
            {0x40,
             {-1, 21642, -1},
             2,
             0x401B,
             MEMBER(drive_err[c].drive[29][14].drive_port_limit3[1])},
            {0x40,
             {-1, -1, 10122},
             2,
             0x401C,
             MEMBER(drive_err[c].drive[13][14].drive_port_limit3[1])},
        };
        // 0E: every one of the 69 fields of Install[1] (624 + 4k) and Pson[1]
        // (928 + 4k), in their order.
        using F = StatisticalFibre_Info;
        // Appends 138 rows: for each of the 69 fibre fields k, one at Install[1] (624 + 4k) and
        // one at Pson[1] (928 + 4k). The last Install field ends at 900, before 928, so the two
        // runs never overlap.
        for (long k = 0; k < 69; ++k) {
            // Member k of kFibreFields is paired with page offset 4k, so the array's order has to
            // follow the page's field order.
            int F::*f = stattest::kFibreFields[k];
            // Values step by 4: Install gets v, Pson gets v + 2, and controller 1 adds 1. All four
            // copies of a field therefore differ. For k = 0 they are 0x00E10000, 0x00E10001,
            // 0x00E10002 and 0x00E10003.
            const std::uint32_t v = 0x00E10000 + static_cast<std::uint32_t>(k) * 4;
            t.push_back(
                {0x0E, ALL(624 + 4 * k), 4, v, [f](StatisticalInformation &s, int c) -> int & {
                     // The member pointer f is captured by value, so each lambda keeps its own
                     // field after the loop variable is gone.
                     return s.fibre[c].Install[1].*f;
                 }});
            t.push_back(
                {0x0E, ALL(928 + 4 * k), 4, v + 2,
                 [f](StatisticalInformation &s, int c) -> int & { return s.fibre[c].Pson[1].*f; }});
        }
        return t;
    }();
    return table;
}

// The pages of the variant with the rows placed (controller c: value + c).
QV600StatisticsImage imageOf(Variant v, bool (*category)(int) = nullptr) {
    // Starts from the variant's image; each row placed below then overwrites its bytes for both
    // controllers.
    QV600StatisticsImage image(v);
    for (const Row &r : rows()) {
        const long at = r.at[index(v)];
        // Skips rows with no position on this variant, and rows whose category a given filter
        // rejects. readBy is deliberately not checked here: unread fields such as reset are still
        // written to the page, so the test shows the converter leaving them alone.
        if (at < 0 || (category != nullptr && !category(r.category)))
            continue;
        for (int c = 0; c < 2; ++c) {
            const std::uint32_t value = r.value + static_cast<std::uint32_t>(c);
            // Width picks the writer. The static_casts truncate, so controller 1's value + 1 wraps
            // within the field's width.
            if (r.width == 1)
                image.u8(c, r.category, at, static_cast<std::uint8_t>(value));
            else if (r.width == 2)
                image.u16(c, r.category, at, static_cast<std::uint16_t>(value));
            else
                image.u32(c, r.category, at, value);
        }
    }
    return image;
}

// The record the rows give for the variant (copies of `copies`: bit c), the
// unified copies equal to the plain ones (no LU unified) when unite.
std::unique_ptr<StatisticalInformation> expectedOf(Variant v, int copies, bool unite,
                                                   bool (*category)(int) = nullptr) {
    // Starts from record(0), so every member no row names is expected to be 0.
    std::unique_ptr<StatisticalInformation> e = record(0);
    for (const Row &r : rows()) {
        // Unlike imageOf, this also drops rows the variant does not read. Those fields keep the 0
        // from record(0), matching the converter leaving them unfilled.
        if (r.at[index(v)] < 0 || (r.readBy & bit(v)) == 0 ||
            (category != nullptr && !category(r.category)))
            continue;
        // copies is a bit mask: 3 fills both controllers, while 1 fills only controller 0 (the
        // failing-category test, where controller 1 is never reached).
        for (int c = 0; c < 2; ++c) {
            if (copies & (1 << c))
                r.member(*e, c) = static_cast<int>(r.value + static_cast<std::uint32_t>(c));
        }
    }
    // With no LU unified, the unified copies of h_command and com_status equal the plain ones. The
    // whole structs are copied after the row loop, so every LU row is already in place.
    if (unite) {
        for (int c = 0; c < 2; ++c) {
            e->h_command_unite[c] = e->h_command[c];
            e->com_status_unite[c] = e->com_status[c];
        }
    }
    return e;
}

// Two uppercase hex digits of v's low byte. For example, 0x1A5 gives "A5" and 0x40 gives "40". It
// is used for expected request text and trace labels.
std::string hex2(int v) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string{digits[(v >> 4) & 0xF], digits[v & 0xF]};
}

// F7 00 00 08, the request's low byte, the category, 78 00, the part, 00, the
// controller in bit 7.
std::string request(int value, int category, int part, int ctl) {
    // Builds the twelve bytes of one F7 request as text: byte 4 the request's low byte, byte 5 the
    // category, byte 9 the part, byte 11 the controller (80 for controller 1). request(0, 0x40, 0,
    // 1) gives "F7 00 00 08 00 40 78 00 00 00 00 80", the page RequestOfCategory40ForControllerOne
    // expects last.
    return "F7 00 00 08 " + hex2(value) + " " + hex2(category) + " 78 00 00 " + hex2(part) +
           " 00 " + (ctl == 1 ? "80" : "00");
}

// The fifteen categories in the order they are expected to be sent for each controller; 07 and 0C
// are not among them.
const int kOrder[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08,
                      0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x40};

// Adds nothing to QV600Test; it gives these tests their own fixture name.
class QV600StatisticsTest : public stattest::QV600Test {};

// Fifteen categories for controller 0, then for controller 1, category 01 in
// 2 parts (7 on QV600H), all through the current controller; then the
// variant's unified-LU page.
TEST_F(QV600StatisticsTest, CategoriesInOrderThroughTheCurrentController) {
    // Each variant gets a fresh array. The loop ends by stopping the simulator and deleting
    // "array1", so the next startQV600 can register that name again.
    for (Variant v : kVariants) {
        SCOPED_TRACE(stattest::variantName(v));
        startQV600(v);
        // An image with no rows placed. Only its parts() count and the order of requests matter
        // here.
        const QV600StatisticsImage image(v);
        serve(image);
        serveNoUnitedLus(v);
        auto info = record();
        // Request 0x1A5: only its low byte, A5, is expected in byte 4 of every sent page.
        ASSERT_EQ(read(v, 0x1A5, info.get()), 0);
        std::vector<std::string> expected;
        for (int ctl = 0; ctl < 2; ++ctl) {
            for (int category : kOrder) {
                // One request per part, numbered from 0. On QV600 this gives 15 + 1 = 16 requests
                // per controller (32 in all); on QV600H, with seven parts of category 01, it gives
                // 21 per controller (42 in all).
                for (int part = 0; part < image.parts(category); ++part)
                    expected.push_back(request(0xA5, category, part, ctl));
            }
        }
        EXPECT_EQ(image.parts(0x01), v == Variant::QV600H ? 7 : 2);
        // Requests for both controllers go to controller 0; those for controller 1 differ only in
        // the last byte (80).
        EXPECT_EQ(sentPages(0), expected);
        // Exactly one 3E read follows: subpage 0x84 on QV600H, 0x82 on QV600 and QV600AT.
        EXPECT_EQ(unitedReads(0), (std::vector<int>{v == Variant::QV600H ? 0x84 : 0x82}));
        // Controller 1 is never addressed directly.
        EXPECT_TRUE(dialogues(1).empty());
        sim_->stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Request 0 through the API. The last page sent is category 40 for controller 1, with 00 in the
// request and part bytes.
TEST_F(QV600StatisticsTest, RequestOfCategory40ForControllerOne) {
    startQV600(Variant::QV600);
    serve(QV600StatisticsImage(Variant::QV600));
    serveNoUnitedLus(Variant::QV600);
    auto info = record();
    ASSERT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), 0);
    ASSERT_FALSE(sentPages(0).empty());
    EXPECT_EQ(sentPages(0).back(), "F7 00 00 08 00 40 78 00 00 00 00 80");
}

// A record full of 0xA5 comes back as exactly the rows of the variant: both
// copies, the unified copies equal to the plain ones, every member the family
// does not report 0 (reset, re_asign, battery, err_rtry, h_spc, d_spc,
// shuuhen), drive units beyond the variant's 0.
TEST_F(QV600StatisticsTest, RecordHoldsEachVariantsLayout) {
    for (Variant v : kVariants) {
        SCOPED_TRACE(stattest::variantName(v));
        startQV600(v);
        serve(imageOf(v));
        serveNoUnitedLus(v);
        // The record starts full of 0xA5. Any member the read leaves unwritten would keep that
        // pattern and differ from the all-zero expectation.
        auto info = record(0xA5);
        ASSERT_EQ(read(v, 0, info.get()), 0);
        // Checks the whole record at once, both copies and the unified copies; an empty result is
        // what the test takes for full agreement.
        EXPECT_EQ(stattest::firstDifference(*info, *expectedOf(v, 3, true)), "");
        // Repeats the check row by row, so a failure is traced with its category and page offset.
        for (const Row &r : rows()) {
            if (r.at[index(v)] < 0)
                continue;
            SCOPED_TRACE("category " + hex2(r.category) + " at " + std::to_string(r.at[index(v)]));
            // Rows outside this variant's readBy must read 0, as ectl_err does on QV600.
            const bool read = (r.readBy & bit(v)) != 0;
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ(r.member(*info, c), read ? static_cast<int>(r.value + c) : 0);
        }
        // A four-byte value with the top bit set (0x80000000) lands as INT_MIN, its bit pattern
        // kept.
        EXPECT_EQ(info->controller[0].on_time, INT_MIN);
        sim_->stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Category 01 of QV600H in seven parts: below "x6xA/V" one dialogue per part,
// from it one batch dialogue; either way the replies are joined before the
// LUs are read (LU 300 lies in the second part).
TEST_F(QV600StatisticsTest, CommandPartsJoinedWithAndWithoutBatch) {
    struct Case {
        const char *revision;
        std::size_t connections;  // of category 01, per controller
    };
    // Revision 0659/M, below x6xA/V, sends one dialogue per part, 7 per controller. 065A/V sends
    // one batch dialogue. Two controllers give 14 and 2 connections in all.
    const Case cases[] = {{"0659/M", 7}, {"065A/V", 1}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.revision);
        startQV600(Variant::QV600H, k.revision);
        serve(imageOf(Variant::QV600H));
        serveNoUnitedLus(Variant::QV600H);
        auto info = record();
        ASSERT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), 0);
        // The set counts distinct connections of category-01 SEND DIAGNOSTIC dialogues seen on
        // controller 0, so several dialogues on one connection count once.
        EXPECT_EQ(categoryConnections(0, 0x01).size(), 2 * k.connections);
        for (int c = 0; c < 2; ++c) {
            // LU 300 at 28816 lies in the second part, so a right value shows the parts were
            // joined in order.
            EXPECT_EQ(info->h_command[c].lu[300].read_count, 0x02000001 + c);
            EXPECT_EQ(info->com_status[c].lu[300].wr_spl, 0x02000002 + c);
            // LU 2047 exists only on QV600H (at 196532), in its last part.
            EXPECT_EQ(info->h_command[c].lu[2047].write_count, 0x04000001 + c);
            // With no LU unified, the unified copy matches the plain one.
            EXPECT_EQ(info->h_command_unite[c].lu[300].read_count, 0x02000001 + c);
        }
        sim_->stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// A category-06 reply cut to 100 bytes: the fields it holds are stored, the
// rest of the category stays 0 (nothing read past the reply).
TEST_F(QV600StatisticsTest, ShortReplyFillsWhatItCovers) {
    startQV600(Variant::QV600);
    QV600StatisticsImage image = imageOf(Variant::QV600);
    // Drive [0][0] at 16 (whole), drive [1][0] at 64: up to ov_restor_cnt
    // (96-99), its port counts from 100 cut off.
    image.u16(0, 0x06, 16, 0x6601).u16(0, 0x06, 58, 0x6602);
    // Drive [1][0] starts at 64: ov_restor_cnt at 96 to 99, then drv_port_err[0] at 100. The
    // 0x6613 written there is cut off by the resize.
    image.u16(0, 0x06, 64, 0x6611).u32(0, 0x06, 96, 0x00066612).u16(0, 0x06, 100, 0x6613);
    // Controller 0's category-06 reply becomes 100 bytes long, so byte 99 is its last.
    image.resize(0, 0x06, 100);
    serve(image);
    serveNoUnitedLus(Variant::QV600);
    auto info = record();
    ASSERT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), 0);
    const StatisticalDrive &d = info->drive[0];
    EXPECT_EQ(d.drive[0][0].d_had_rec, 0x6601);
    EXPECT_EQ(d.drive[0][0].link_failre[1], 0x6602);
    EXPECT_EQ(d.drive[1][0].d_had_rec, 0x6611);
    EXPECT_EQ(d.drive[1][0].ov_restor_cnt, 0x00066612);
    // Expected 0 even though 0x6613 was placed, because that byte lies past the cut reply.
    EXPECT_EQ(d.drive[1][0].drv_port_err[0], 0);
    // Drive [2][1] (at 832) lies past the cut reply, so even the row value placed there is not
    // seen.
    EXPECT_EQ(d.drive[2][1].d_had_rec, 0);
    // Controller 1's reply is whole; the other categories are untouched.
    EXPECT_EQ(info->drive[1].drive[2][1].d_had_rec, 0x0601 + 1);
    // A category after 06 is still read for controller 0, so a short reply does not end the read.
    EXPECT_EQ(info->drive_err[0].drive[3][2].had_rec_limit, 0x4006);
}

// True for categories 00 to 05, the ones sent before 06 in kOrder.
bool beforeDrives(int category) {
    return category <= 0x05;
}

// Category 06 of controller 0 stays busy (a retry code here): after the
// tuning's two retries its code ends the read. Controller 0's members up to
// cache_mem are filled, everything else 0, no unified-LU read.
TEST_F(QV600StatisticsTest, FailingCategoryEndsTheRead) {
    // The tuning lines set two retries and name the retry code, so category 06 is sent three
    // times.
    startQV600(Variant::QV600, "", "RetryCount=2\nRetryErrorCode=65536\n");
    // Wraps the image's own handler; each reply still comes from the image.
    const arraysim::DiagnosticHandler answer =
        arraysim::qv600StatisticsHandler(imageOf(Variant::QV600));
    sim_->setDiagnosticHandler(
        0xF7, [this, answer](int ctl, std::uint16_t lun, const arraysim::Bytes &req) {
            // Only a category-06 request (byte 5) for controller 0 (bit 7 of byte 11 clear)
            // injects a busy fault for opcode 0x1C, RECEIVE DIAGNOSTIC RESULTS. It is armed again
            // on every attempt, so each retry fails too.
            if (req.size() > 11 && req[5] == 0x06 && (req[11] & 0x80) == 0)
                sim_->inject(ctl, arraysim::Fault::busy().forOpcode(0x1C));
            return answer(ctl, lun, req);
        });
    serveNoUnitedLus(Variant::QV600);
    // Filled with 0xA5 so that controller 1's members and the categories from 06 on must be
    // cleared to 0, not merely left alone.
    auto info = record(0xA5);
    EXPECT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), QV_ERR_BUSY);
    // copies 1 and no unite: only controller 0's categories 00 to 05 are expected, with no unified
    // copies, since no 3E page is read.
    EXPECT_EQ(stattest::firstDifference(*info, *expectedOf(Variant::QV600, 1, false, beforeDrives)),
              "");
    const std::vector<std::string> sent = sentPages(0);
    // Category 00 (1), 01 in two parts (2) and 02 to 05 (4) make 7; then 06 is sent three times,
    // the first try plus two retries.
    ASSERT_EQ(sent.size(), 7u + 3u);  // 00, 01 x 2, 02 to 05, then 06 three times
    EXPECT_EQ(sent.back(), request(0, 0x06, 0, 0));
    // Both the third-from-last and the last pages are the same 06 request, part 0, controller 0,
    // showing retries resend it unchanged.
    EXPECT_EQ(sent[sent.size() - 3], request(0, 0x06, 0, 0));
    EXPECT_TRUE(unitedReads(0).empty());
    // Counts retry lines in the log; each retry is expected to write one.
    std::istringstream log(svplog());
    int retries = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.find("Retry Send/RecvDiag command") != std::string::npos)
            ++retries;
    }
    EXPECT_EQ(retries, 2);
}

}  // namespace
