// The three status words of a performance-all collection: what the model and
// revision support, what the pages report collected with the bits derived
// from it, and valid = widened mask & support & get_status.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "features/statistics/PerformanceAllConverter.h"
#include "tests/performance/PerformanceFixture.h"

namespace {

using performancetest::Kind;
using performancetest::QV700Limits;
using performancetest::record;

class PerformanceAllStatusTest : public performancetest::PerformanceTest {};

const QV700Limits kLimits = {15, 15, 2, 2, 2, 90, 2048, 16};

// clang-format off
struct Case {
    performancetest::ArrayCase array;
    std::uint16_t v0, v43, v44, vC2;  // the pages' status words
    unsigned int mask;
    unsigned int support, getStatus, valid;
};
const Case kCases[] = {
    // Below "x6x7/A": port, LU and cache only; 3E/44 is not read.
    {{"QV600", "0656/A", false, Kind::QV600, 16464}, 0x3, 0x4, 0x7F, 0, 0xFFFFFFFF,
     0x7, 0x7, 0x7},
    // From "x6x7/A": the LU bit adds the RAID-group bit to get_status only.
    {{"QV600", "0657/A", false, Kind::QV600, 17904}, 0x2, 0, 0, 0, 0x2,
     0x300007F, 0x1000002, 0x2},
    {{"QV600", "0657/A", false, Kind::QV600, 17904}, 0x2, 0, 0, 0, 0x1000002,
     0x300007F, 0x1000002, 0x1000002},
    // The cache bit adds the cache detail to get_status and to the mask.
    {{"QV600", "0657/A", false, Kind::QV600, 17904}, 0, 0x4, 0, 0, 0x4,
     0x300007F, 0x2000004, 0x2000004},
    {{"QV600", "0659/A", false, Kind::QV600, 17904}, 0, 0, 0x78, 0, 0x28,
     0x300007F, 0x78, 0x28},
    // From "x6xA" (QV600Ex, QV600H): the LU bit adds the LU extended.
    {{"QV600", "065C/M", false, Kind::QV600Ex, 99840}, 0x2, 0, 0, 0, 0x2,
     0x700007F, 0x5000002, 0x4000002},
    {{"QV600H", "065C/M", false, Kind::QV600H, 396256}, 0x1, 0x4, 0, 0, 0x5,
     0x700007F, 0x2000005, 0x2000005},
    {{"QV600H", "0659/A", false, Kind::QV600H, 68560}, 0x2, 0, 0, 0, 0x2,
     0x300007F, 0x1000002, 0x2},
    // QV700: LU adds RAID group and LU extended, cache adds cache detail and
    // partitions, processor adds the cache bus, in both words.
    {{"QV700", "", false, Kind::QV700, 513792}, 0x2, 0, 0, 0, 0x2,
     0x0F10007F, 0x5000002, 0x5000002},
    {{"QV700", "", false, Kind::QV700, 513792}, 0, 0x4, 0, 0, 0x4,
     0x0F10007F, 0xA000004, 0xA000004},
    {{"QV700", "", false, Kind::QV700, 513792}, 0, 0, 0x8, 0, 0x8,
     0x0F10007F, 0x100008, 0x100008},
    // Without the remote-copy mode, no VU parts whatever the mask asks.
    {{"QV700", "", false, Kind::QV700, 513792}, 0x1, 0, 0, 0x3, 0x600001,
     0x0F10007F, 0x1, 0x1},
    // With it: 3E/C2's word counts; port adds VU port, LU adds VU LU.
    {{"QV700H", "", true, Kind::QV700H, 1027328}, 0, 0, 0, 0x3, 0x3,
     0x0F70007F, 0x5600003, 0x5600003},
    {{"QV700S", "", true, Kind::QV700S, 129184}, 0x7F, 0, 0, 0, 0,
     0x0F70007F, 0x0F70007F, 0},
};
// clang-format on

TEST_F(PerformanceAllStatusTest, SupportGetStatusAndValid) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(performancetest::caseLabel(c.array, c.mask));
        startModel(c.array, kLimits);
        performancetest::Pages pages = performancetest::pagesOf(c.array.kind, c.array.firstSize);
        pages.first.valid(c.v0);
        pages.cache.valid(c.v43);
        pages.counters.valid(c.v44);
        pages.vu.valid(c.vC2);
        serve(pages);
        auto r = record();
        ASSERT_EQ(collect(0, c.mask, r.get()), 0);
        EXPECT_EQ(r->support, c.support) << std::hex << r->support;
        EXPECT_EQ(r->get_status, c.getStatus) << std::hex << r->get_status;
        EXPECT_EQ(r->valid, c.valid) << std::hex << r->valid;
        EXPECT_EQ(r->err_code, 0);
    }
}

// The mask is widened in place: the converter keeps the derived bits.
TEST_F(PerformanceAllStatusTest, MaskIsWidenedByTheDerivedBits) {
    startQV700("QV700", kLimits, true);
    serve(performancetest::pagesOf(Kind::QV700, 513792));
    auto r = record();
    std::unique_ptr<PerformanceAllConverter> conv(
        PerformanceAllConverter::create(unit_.get(), 0, 0xF, r.get()));
    ASSERT_EQ(unit_->modeSense(conv.get(), 0), 0);
    EXPECT_EQ(conv->getMask(), 0xF | 0x200000u | 0x400000u | 0x1000000u | 0x4000000u | 0x2000000u |
                                   0x8000000u | 0x100000u);
}

}  // namespace
