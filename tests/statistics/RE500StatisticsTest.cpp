// QV_GetStatisticalInformation on RE500: the six page-F7 requests and the
// record filled from the joined page, in both page layouts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "sim/StatisticsImage.h"
#include "tests/statistics/StatisticsFixture.h"

namespace {

using arraysim::RE500StatisticsImage;
using stattest::record;

// Where a row's value is placed and read: in both layouts; only in the page
// of 128-LU mode; placed in both but read only in 128-LU mode (in the 64-LU
// page it is the head of drive 0's entry, which nothing reads: a read past
// the array's 64 LUs would find it).
enum class Rows { kBoth, k128, kPlacedBoth };

struct Field {
    std::size_t at;     // page position, 64-LU layout
    std::size_t at128;  // page position, 128-LU layout
    int width;          // bytes
    std::uint32_t value;
    int expected;  // what the record holds
    int &(*member)(StatisticalInformation &, int c);
    Rows rows = Rows::kBoth;
};

#define AT(pos) pos, pos
#define MEMBER(expr) [](StatisticalInformation &s, int c) -> int & { return s.expr; }

// Controller 0's image holds `value`, controller 1's `value + 1`.
const Field kFields[] = {
    // controller
    {AT(16), 2, 0x1234, 0x1234, MEMBER(controller[c].power_on)},
    {AT(20), 2, 0x0203, 0x0203, MEMBER(controller[c].reset)},
    {AT(24), 4, 0x01020304, 0x01020304, MEMBER(controller[c].total_time)},
    {AT(28), 4, 0x80000000, INT_MIN, MEMBER(controller[c].on_time)},
    // LU 0 (entry 64)
    {AT(64), 4, 0x00A00001, 0x00A00001, MEMBER(h_command[c].lu[0].read_count)},
    {AT(68), 4, 0x00A00002, 0x00A00002, MEMBER(h_command[c].lu[0].write_count)},
    {AT(76), 4, 0x00A00003, 0x00A00003, MEMBER(com_status[c].lu[0].r_cache)},
    {AT(80), 4, 0x00A00004, 0x00A00004, MEMBER(com_status[c].lu[0].w_cache)},
    {AT(84), 4, 0x00A00005, 0x00A00005, MEMBER(com_status[c].lu[0].seq_r)},
    {AT(88), 4, 0x00A00006, 0x00A00006, MEMBER(com_status[c].lu[0].seq_w)},
    {AT(92), 4, 0x00A00007, 0x00A00007, MEMBER(com_status[c].lu[0].pre_exec)},
    {AT(96), 4, 0x00A00008, 0x00A00008, MEMBER(com_status[c].lu[0].w_through)},
    {AT(100), 4, 0x00A00009, 0x00A00009, MEMBER(com_status[c].lu[0].re_asign)},
    // LU 63 (entry 3088)
    {AT(3088), 4, 0x00B00001, 0x00B00001, MEMBER(h_command[c].lu[63].read_count)},
    {AT(3092), 4, 0x00B00002, 0x00B00002, MEMBER(h_command[c].lu[63].write_count)},
    {AT(3124), 4, 0x00B00003, 0x00B00003, MEMBER(com_status[c].lu[63].re_asign)},
    // LU 64 (entry 63072) and LU 127 (entry 66096)
    {AT(63072), 4, 0x00C00001, 0x00C00001, MEMBER(h_command[c].lu[64].read_count),
     Rows::kPlacedBoth},
    {AT(63084), 4, 0x00C00002, 0x00C00002, MEMBER(com_status[c].lu[64].r_cache), Rows::k128},
    {AT(63108), 4, 0x00C00003, 0x00C00003, MEMBER(com_status[c].lu[64].re_asign), Rows::k128},
    {AT(66096), 4, 0x00D00001, 0x00D00001, MEMBER(h_command[c].lu[127].read_count), Rows::k128},
    {AT(66112), 4, 0x00D00002, 0x00D00002, MEMBER(com_status[c].lu[127].w_cache), Rows::k128},
    {AT(66120), 4, 0x00D00003, 0x00D00003, MEMBER(com_status[c].lu[127].seq_w), Rows::k128},
    // cache, drive restoration, cache memory
    {AT(3136), 4, 0x00E00001, 0x00E00001, MEMBER(cache[c].wrt_inhcnt)},
    {AT(57024), 2, 0x0E02, 0x0E02, MEMBER(drive_rest[c].inter_cnt)},
    {AT(57026), 2, 0x0E03, 0x0E03, MEMBER(drive_rest[c].back_cnt)},
    {AT(57028), 2, 0x0E04, 0x0E04, MEMBER(drive_rest[c].system_cnt)},
    {AT(57040), 2, 0x0E05, 0x0E05, MEMBER(cache_mem[c].battery)},
    {AT(57042), 1, 0x16, 0x16, MEMBER(cache_mem[c].threshold)},
    {AT(57044), 2, 0x0E07, 0x0E07, MEMBER(cache_mem[c].correct_err[0])},
    {AT(57056), 2, 0x0E08, 0x0E08, MEMBER(cache_mem[c].correct_err[3])},
    // drives: retry, drive 0 (57120: its first field straddles the second
    // join), drive 13 (57744) into [3][1], drive 99 (61872) into [9][9]
    {AT(57072), 1, 0x21, 0x21, MEMBER(drive[c].err_rtry)},
    {AT(57120), 2, 0x2001, 0x2001, MEMBER(drive[c].drive[0][0].d_had_rec)},
    {AT(57744), 2, 0x2101, 0x2101, MEMBER(drive[c].drive[3][1].d_had_rec)},
    {AT(57746), 2, 0x2102, 0x2102, MEMBER(drive[c].drive[3][1].d_had_urec)},
    {AT(57748), 2, 0x2103, 0x2103, MEMBER(drive[c].drive[3][1].d_med_rec)},
    {AT(57750), 2, 0x2104, 0x2104, MEMBER(drive[c].drive[3][1].d_med_urec)},
    {AT(57752), 2, 0x2105, 0x2105, MEMBER(drive[c].drive[3][1].d_rw_rec)},
    {AT(57754), 2, 0x2106, 0x2106, MEMBER(drive[c].drive[3][1].d_rw_urec)},
    {AT(57756), 2, 0x2107, 0x2107, MEMBER(drive[c].drive[3][1].d_drive_rec)},
    {AT(57758), 2, 0x2108, 0x2108, MEMBER(drive[c].drive[3][1].d_drive_urec)},
    {AT(57760), 2, 0x2109, 0x2109, MEMBER(drive[c].drive[3][1].d_crhd_rec)},
    {AT(57762), 2, 0x210A, 0x210A, MEMBER(drive[c].drive[3][1].d_crhd_urec)},
    {AT(57764), 2, 0x210B, 0x210B, MEMBER(drive[c].drive[3][1].d_scsi_rec)},
    {AT(57766), 2, 0x210C, 0x210C, MEMBER(drive[c].drive[3][1].d_scsi_urec)},
    {AT(57768), 4, 0x0021010D, 0x0021010D, MEMBER(drive[c].drive[3][1].ov_correct_err)},
    {AT(57772), 4, 0x0021010E, 0x0021010E, MEMBER(drive[c].drive[3][1].ov_uncorrect_err)},
    {AT(57776), 4, 0x0021010F, 0x0021010F, MEMBER(drive[c].drive[3][1].ov_restor_cnt)},
    {AT(61904), 4, 0x00220001, 0x00220001, MEMBER(drive[c].drive[9][9].ov_restor_cnt)},
    // host SPC ports 0 and 1 (61920, 61936), drive SPC
    {AT(61920), 1, 0x31, 0x31, MEMBER(h_spc[c].port[0].retry)},
    {AT(61936), 1, 0x32, 0x32, MEMBER(h_spc[c].port[1].retry)},
    {AT(61942), 2, 0x3203, 0x3203, MEMBER(h_spc[c].port[1].err_threshold)},
    {AT(61946), 2, 0x3204, 0x3204, MEMBER(h_spc[c].port[1].err_count)},
    {AT(61952), 1, 0x35, 0x35, MEMBER(d_spc[c].retry)},
    {AT(61958), 2, 0x3506, 0x3506, MEMBER(d_spc[c].err_threshold)},
    {AT(61962), 2, 0x3507, 0x3507, MEMBER(d_spc[c].err_count[0])},
    {AT(61982), 2, 0x3508, 0x3508, MEMBER(d_spc[c].err_count[5])},
    // drive DMA: retries, paths 0 (62016) and 1 (62032); host DMA
    {AT(62000), 1, 0x41, 0x41, MEMBER(d_dma[c].dma_retry)},
    {AT(62001), 1, 0x42, 0x42, MEMBER(d_dma[c].dma_path_retry)},
    {AT(62002), 1, 0x43, 0x43, MEMBER(d_dma[c].drr_retry)},
    {AT(62016), 2, 0x4404, 0x4404, MEMBER(d_dma[c].error[0].dma_error)},
    {AT(62032), 2, 0x4405, 0x4405, MEMBER(d_dma[c].error[1].dma_error)},
    {AT(62034), 2, 0x4406, 0x4406, MEMBER(d_dma[c].error[1].drr_error)},
    {AT(62036), 2, 0x4407, 0x4407, MEMBER(d_dma[c].error[1].bus_error)},
    {AT(62038), 2, 0x4408, 0x4408, MEMBER(d_dma[c].error[1].la_error)},
    {AT(62048), 1, 0x51, 0x51, MEMBER(h_dma[c].err_rtry)},
    {AT(62064), 2, 0x5102, 0x5102, MEMBER(h_dma[c].dma_errcnt)},
    {AT(62068), 2, 0x5103, 0x5103, MEMBER(h_dma[c].bus_errcnt)},
    {AT(62070), 2, 0x5104, 0x5104, MEMBER(h_dma[c].la_errcnt)},
    // main unit, peripherals, dual controller
    {AT(62092), 2, 0x6101, 0x6101, MEMBER(hontai[c].mpu_err)},
    {AT(62094), 2, 0x6102, 0x6102, MEMBER(hontai[c].dctl_err)},
    {AT(62096), 2, 0x6103, 0x6103, MEMBER(hontai[c].ps)},
    {AT(62098), 2, 0x6104, 0x6104, MEMBER(hontai[c].fan)},
    {AT(62124), 2, 0x6201, 0x6201, MEMBER(shuuhen[c].panel)},
    {AT(62126), 2, 0x6202, 0x6202, MEMBER(shuuhen[c].fdd)},
    {AT(62128), 2, 0x6203, 0x6203, MEMBER(shuuhen[c].rs232c)},
    {AT(62130), 2, 0x6204, 0x6204, MEMBER(shuuhen[c].lan)},
    {AT(62144), 2, 0x6301, 0x6301, MEMBER(dual[c].other_correct)},
    {AT(62146), 2, 0x6302, 0x6302, MEMBER(dual[c].other_dual)},
    {AT(62148), 2, 0x6303, 0x6303, MEMBER(dual[c].self_dual)},
    // drive limits: drive 0, drive 13 into [3][1], drive 99 into [9][9]
    {63108, 66180, 2, 0x7001, 0x7001, MEMBER(drive_err[c].drive[0][0].had_rec_limit)},
    {63732, 66804, 2, 0x7101, 0x7101, MEMBER(drive_err[c].drive[3][1].had_rec_limit)},
    {63734, 66806, 2, 0x7102, 0x7102, MEMBER(drive_err[c].drive[3][1].had_urec_limit)},
    {63736, 66808, 2, 0x7103, 0x7103, MEMBER(drive_err[c].drive[3][1].med_rec_limit)},
    {63738, 66810, 2, 0x7104, 0x7104, MEMBER(drive_err[c].drive[3][1].med_urec_limit)},
    {63740, 66812, 2, 0x7105, 0x7105, MEMBER(drive_err[c].drive[3][1].rw_rec_limit)},
    {63742, 66814, 2, 0x7106, 0x7106, MEMBER(drive_err[c].drive[3][1].rw_urec_limit)},
    {63744, 66816, 2, 0x7107, 0x7107, MEMBER(drive_err[c].drive[3][1].drive_rec_limit)},
    {63746, 66818, 2, 0x7108, 0x7108, MEMBER(drive_err[c].drive[3][1].drive_urec_limit)},
    {63748, 66820, 2, 0x7109, 0x7109, MEMBER(drive_err[c].drive[3][1].crhd_rec_limit)},
    {63750, 66822, 2, 0x710A, 0x710A, MEMBER(drive_err[c].drive[3][1].crhd_urec_limit)},
    {63752, 66824, 2, 0x710B, 0x710B, MEMBER(drive_err[c].drive[3][1].scsi_rec_limit)},
    {63754, 66826, 2, 0x710C, 0x710C, MEMBER(drive_err[c].drive[3][1].scsi_urec_limit)},
    {63756, 66828, 2, 0x710D, 0x710D, MEMBER(drive_err[c].drive[3][1].ov_corerr_limit)},
    {63758, 66830, 2, 0x710E, 0x710E, MEMBER(drive_err[c].drive[3][1].ov_ucorerr_limit)},
    {67886, 70958, 2, 0x7201, 0x7201, MEMBER(drive_err[c].drive[9][9].ov_ucorerr_limit)},
};

// The page of controller c (0 or 1) with every row of the layout placed.
RE500StatisticsImage imageOf(bool lu128, int c) {
    RE500StatisticsImage image(lu128);
    for (const Field &f : kFields) {
        if (f.rows == Rows::k128 && !lu128)
            continue;
        const std::size_t at = lu128 ? f.at128 : f.at;
        const std::uint32_t v = f.value + static_cast<std::uint32_t>(c);
        if (f.width == 1)
            image.u8(at, static_cast<std::uint8_t>(v));
        else if (f.width == 2)
            image.u16(at, static_cast<std::uint16_t>(v));
        else
            image.u32(at, v);
    }
    return image;
}

// The record the rows give for the copies of `copies` (bit c: copy c); every
// other byte 0.
std::unique_ptr<StatisticalInformation> expectedOf(bool lu128, int copies) {
    std::unique_ptr<StatisticalInformation> r = record(0);
    for (int c = 0; c < 2; ++c) {
        if ((copies & (1 << c)) == 0)
            continue;
        for (const Field &f : kFields) {
            if (f.rows != Rows::kBoth && !lu128)
                continue;
            f.member(*r, c) = f.expected + c;
        }
    }
    return r;
}

std::string request(const char *byte5, int part, const char *byte11) {
    return std::string("F7 00 00 08 A5 ") + byte5 + " 78 00 00 0" + std::to_string(part) + " 00 " +
           byte11;
}

struct Layout {
    const char *revision;
    bool lu128;
    const char *byte5;
};
const Layout kLayouts[] = {
    {"0508/A", false, "FF"},
    {"3508/A", true, "FE"},
};

class RE500StatisticsTest : public stattest::StatisticsTest {};

// Three parts for controller 0, then three for controller 1, all through the
// current controller; the requests differ only in byte 11.
TEST_F(RE500StatisticsTest, SixRequestsThroughTheCurrentController) {
    for (const Layout &l : kLayouts) {
        SCOPED_TRACE(l.revision);
        startRE500(l.revision);
        serve(imageOf(l.lu128, 0), imageOf(l.lu128, 1));
        auto info = record();
        ASSERT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0x1A5, info.get()), 0);
        EXPECT_EQ(sentPages(0),
                  (std::vector<std::string>{request(l.byte5, 0, "00"), request(l.byte5, 1, "00"),
                                            request(l.byte5, 2, "00"), request(l.byte5, 0, "80"),
                                            request(l.byte5, 1, "80"), request(l.byte5, 2, "80")}));
        EXPECT_TRUE(dialogues(1).empty());
        sim_->stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// A record full of 0xA5 comes back as exactly the rows: both copies, every
// member RE500 does not report 0, LUs from the array's LU count on 0.
TEST_F(RE500StatisticsTest, RecordHoldsThePageInBothLayouts) {
    for (const Layout &l : kLayouts) {
        SCOPED_TRACE(l.revision);
        startRE500(l.revision);
        serve(imageOf(l.lu128, 0), imageOf(l.lu128, 1));
        auto info = record(0xA5);
        ASSERT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), 0);
        EXPECT_EQ(stattest::firstDifference(*info, *expectedOf(l.lu128, 3)), "");
        for (const Field &f : kFields) {
            if (f.rows != Rows::kBoth && !l.lu128)
                continue;
            SCOPED_TRACE(l.lu128 ? f.at128 : f.at);
            EXPECT_EQ(f.member(*info, 0), f.expected);
            EXPECT_EQ(f.member(*info, 1), f.expected + 1);
        }
        if (!l.lu128) {
            EXPECT_EQ(info->h_command[1].lu[64].read_count, 0);
        }
        sim_->stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Single-controller array: controller 1 is still asked (its answer decides);
// a failure there returns its code and keeps controller 0's copy.
TEST_F(RE500StatisticsTest, ControllerOneFailureKeepsControllerZeroCopy) {
    startRE500("0508/A", false);
    const RE500StatisticsImage ctl0 = imageOf(false, 0);
    sim_->setDiagnosticHandler(0xF7, [this, ctl0](int ctl, std::uint16_t,
                                                  const arraysim::Bytes &req) {
        if (req.size() > 11 && (req[11] & 0x80) != 0)
            sim_->inject(ctl, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forOpcode(0x1C));
        return ctl0.reply(req.size() > 9 ? req[9] : 0, req);
    });
    auto info = record(0xA5);
    EXPECT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()),
              QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    EXPECT_EQ(stattest::firstDifference(*info, *expectedOf(false, 1)), "");
    EXPECT_EQ(sentPages(0).size(), 4u);
}

// A check condition on part 1 of controller 0 ends the read: no request for
// controller 1, and the record stays zero.
TEST_F(RE500StatisticsTest, FailureOnControllerZeroEndsTheRead) {
    startRE500("0508/A");
    const RE500StatisticsImage ctl0 = imageOf(false, 0);
    sim_->setDiagnosticHandler(0xF7, [this, ctl0](int ctl, std::uint16_t,
                                                  const arraysim::Bytes &req) {
        if (req.size() > 9 && req[9] == 1)
            sim_->inject(ctl, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forOpcode(0x1C));
        return ctl0.reply(req.size() > 9 ? req[9] : 0, req);
    });
    auto info = record(0xA5);
    EXPECT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0x1A5, info.get()),
              QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    EXPECT_TRUE(stattest::allBytes(*info, 0));
    EXPECT_EQ(sentPages(0),
              (std::vector<std::string>{request("FF", 0, "00"), request("FF", 1, "00")}));
    EXPECT_TRUE(dialogues(1).empty());
}

// A page that ends early: every value outside it is stored as -1.
TEST_F(RE500StatisticsTest, ValuesOutsideAShortPageAreMinusOne) {
    startRE500("0508/A");
    // Ends after the first 12 bytes of drive 49's limits (drive 49's entry
    // starts at 65424, its limits at + 36).
    RE500StatisticsImage image = imageOf(false, 0);
    image.u16(65460, 0x0101).u16(65470, 0x0606).resize(65472);
    serve(image, image);
    auto info = record();
    ASSERT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), 0);
    for (int c = 0; c < 2; ++c) {
        const StatisticalDriveError_Info &d49 = info->drive_err[c].drive[9][4];
        EXPECT_EQ(d49.had_rec_limit, 0x0101);
        EXPECT_EQ(d49.rw_urec_limit, 0x0606);
        EXPECT_EQ(d49.drive_rec_limit, -1);
        EXPECT_EQ(d49.ov_ucorerr_limit, -1);
        EXPECT_EQ(info->drive_err[c].drive[0][5].had_rec_limit, -1);  // drive 50
        EXPECT_EQ(info->drive_err[c].drive[3][1].had_rec_limit, 0x7101);
        EXPECT_EQ(info->drive_err[c].drive[3][1].drv_on_time, 0);
        EXPECT_EQ(info->shuuhen[c].lan, 0x6204);
    }
}

// A reply of another form of page F7 (byte 9 names the LU-record forms) is
// no statistics page: the read fails and nothing is stored.
TEST_F(RE500StatisticsTest, ReplyOfAnotherFormIsRefused) {
    startRE500("0508/A");
    const RE500StatisticsImage image = imageOf(false, 0);
    sim_->setDiagnosticHandler(0xF7, [image](int, std::uint16_t, const arraysim::Bytes &req) {
        arraysim::Bytes reply = image.reply(req.size() > 9 ? req[9] : 0, req);
        reply[9] = 0x01;
        return reply;
    });
    auto info = record(0xA5);
    EXPECT_EQ(QV_GetStatisticalInformation("array1", nullptr, 0, info.get()), QV_ERR_INTERFACE);
    EXPECT_TRUE(stattest::allBytes(*info, 0));
    EXPECT_EQ(sentPages(0).size(), 3u);
}

}  // namespace
