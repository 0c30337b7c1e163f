// Unit limits beyond the record's arrays: a QV700 array reporting 100 RAID
// groups, 4 back-end paths of 4 loops, 40 cache partitions, 31 drive units,
// 6 ports and 5,000 LUs fills each array to its end and not a byte further
// (the record lies right before a guard block; the sanitizer build also
// watches the heap). Values the page does not reach store -1.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "features/statistics/PerformanceAllConverter.h"
#include "pages/ModeParam33.h"
#include "tests/performance/PerformanceFixture.h"

namespace {

using performancetest::Kind;

class PerformanceAllLimitsTest : public performancetest::PerformanceTest {};

struct Guarded {
    PerformanceAll record;
    unsigned char guard[4096];
};

TEST_F(PerformanceAllLimitsTest, LimitsBeyondTheRecordStayInside) {
    startQV700("QV700", {31, 15, 6, 4, 4, 100, 5000, 40}, true);
    performancetest::Pages pages = performancetest::pagesOf(Kind::QV700, 513792);
    pages.first.valid(0x7F)
        .u32(16 + 32 * 3, 0xA3)                           // port 3
        .u32(80 + 32 * 4095, 0xA4)                        // LU 4,095
        .u32(65616 + 32 * 89, 0xA5);                      // RAID group 89
    pages.cache.valid(0x7F).u32(48 + 32 * 31 + 4, 0xA6);  // partition 31, size
    pages.counters.valid(0x7F)
        .u32(272 + 64 * 1 + 32 * 3, 0xA7)         // back end (1, 3): the eighth entry
        .u32(528, 0xA8)                           // drive (0, 0)
        .u32(528 + 480 * 29 + 32 * 14, 0xA9);     // drive (29, 14)
    pages.vu.valid(0x7F).u32(16 + 80 * 3, 0xAA);  // VU port 3
    serve(pages);

    std::unique_ptr<Guarded> g(new Guarded());
    std::memset(g.get(), 0, sizeof *g);
    std::memset(g->guard, 0xA5, sizeof g->guard);
    ASSERT_EQ(collect(0, 0xFFFFFFFF, &g->record), 0);
    const PerformanceAll &r = g->record;
    EXPECT_EQ(r.port[3].read_count, 0xA3u);
    EXPECT_EQ(r.lu[4095].read_count, 0xA4u);
    EXPECT_EQ(r.rg[89].read_count, 0xA5u);
    EXPECT_EQ(r.cachePartition[31].partition_cache_size, 0xA6u);
    EXPECT_EQ(r.backend[7].read_count, 0xA7u);
    EXPECT_EQ(r.backend[7].valid, 115u);
    EXPECT_EQ(r.drive[0][0].drive_info.read_count, 0xA8u);  // not overwritten by a back end
    EXPECT_EQ(r.drive[29][14].drive_info.read_count, 0xA9u);
    EXPECT_EQ(r.vu_port[3].control.command_count, 0xAAu);
    // Beyond the pages: the tag count of LU 4,095 (QV700 holds 2,048) and the
    // VU counters of LU 4,095 lie past the received page.
    EXPECT_EQ(r.lu_ex[4095].tag_count, 0xFFFFFFFFu);
    EXPECT_EQ(r.vu_lu[4095].command_count, 0xFFFFFFFFu);
    EXPECT_EQ(r.vu_lu[4095].valid, 15u);
    EXPECT_EQ(r.err_code, 0);
    EXPECT_EQ(r.mtime.tm_year, 0);
    for (unsigned char b : g->guard)
        ASSERT_EQ(b, 0xA5);
}

// The limits a QV700 page 33 announces reach the unit: the page object reads
// each field as placed, the unit keeps it (ports stay within its four-port
// tables).
TEST_F(PerformanceAllLimitsTest, AnnouncedLimitsReachTheUnit) {
    startQV700("QV700", {31, 16, 5, 4, 4, 100, 5000, 40}, true);
    int rc = -1;
    ASSERT_EQ(unit_->setCurrentController(0), 0);
    std::unique_ptr<ModeParam33> page(unit_->getModeParam33(&rc));
    ASSERT_EQ(rc, 0);
    ASSERT_NE(page, nullptr);
    struct Limit {
        const char *name;
        int onPage;
        int inUnit;
        int announced;
        int kept;
    };
    const Limit limits[] = {
        {"LUs", page->getMaxLUNumber(), unit_->getMaxLU(), 5000, 5000},
        {"ports", page->getMaxPortNumber(), unit_->getMaxPort(), 5, 4},
        {"paths", page->getMaxPathNumber(), unit_->getMaxPathCount(), 4, 4},
        {"loops", page->getMaxLoopNumber(), unit_->getMaxLoopCount(), 4, 4},
        {"RAID groups", page->getMaxRGNumber(), unit_->getMaxRG(), 100, 100},
        {"drive units", page->getMaxUnitNumber(), unit_->getMaxDriveUnitCount(), 31, 31},
        {"HDUs", page->getMaxHDUNumber(), unit_->getMaxHDUCount(), 16, 16},
        {"partitions", page->getMaxCachePartitionNumber(), unit_->getMaxCachePartitionCount(), 40,
         40},
    };
    for (const Limit &l : limits) {
        EXPECT_EQ(l.onPage, l.announced) << l.name;
        EXPECT_EQ(l.inUnit, l.kept) << l.name;
    }
}

}  // namespace
