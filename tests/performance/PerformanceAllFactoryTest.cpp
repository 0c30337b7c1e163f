// The performance-all record layout, the converter class each unit gets, and
// the pages one collection reads: how many, which subpages, and when page
// 3E/42 is read in its short form.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "features/statistics/PerformanceAllConverter.h"
#include "tests/performance/PerformanceFixture.h"

namespace {

using performancetest::Kind;
using performancetest::Page;
using performancetest::QV700Limits;
using performancetest::Read;
using performancetest::record;

class PerformanceAllFactoryTest : public performancetest::PerformanceTest {};

const QV700Limits kQV700Limits = {15, 15, 2, 2, 2, 90, 2048, 16};

TEST(PerformanceRecordTest, SizeAndOffsets) {
    EXPECT_EQ(sizeof(PerformanceAll), 1547404u);
    EXPECT_EQ(offsetof(PerformanceAll, lu_ex), 150852u);
    EXPECT_EQ(offsetof(PerformanceAll, mtime), 1547364u);
    EXPECT_EQ(offsetof(PerformanceAll, err_code), 1547400u);
    EXPECT_EQ(sizeof(QVTime), 36u);
}

// The class by device type, the QV600 revision that of the controller named
// (controller 0 runs "0659/A", below "x6xA", controller 1 "065C/M"), and
// what every class answers before a read.
TEST_F(PerformanceAllFactoryTest, ClassByModelDeviceTypeAndControllerRevision) {
    struct Case {
        int deviceType;
        int ctl;
        const std::type_info &type;
        const char *firstPage;  // the subpage of page 0
    };
    const Case qv600[] = {
        {0, 0, typeid(PerformanceAllConverterQV600), "42"},
        {0, 1, typeid(PerformanceAllConverterQV600Ex), "8A"},
        {2, 0, typeid(PerformanceAllConverterQV600), "42"},
        {2, 1, typeid(PerformanceAllConverterQV600Ex), "8A"},
        {1, 0, typeid(PerformanceAllConverterQV600H), "8A"},
        {1, 1, typeid(PerformanceAllConverterQV600H), "8A"},
    };
    const Case qv700[] = {
        {0, 0, typeid(PerformanceAllConverterQV700), "42"},
        {1, 1, typeid(PerformanceAllConverterQV700H), "42"},
        {2, 0, typeid(PerformanceAllConverterQV700S), "42"},
        {4, 1, typeid(PerformanceAllConverterQV700S), "42"},
    };
    auto check = [this](const Case &c, int lus) {
        SCOPED_TRACE("device type " + std::to_string(c.deviceType) + ", controller " +
                     std::to_string(c.ctl));
        unit_->setDeviceType(c.deviceType);
        auto r = record();
        std::unique_ptr<PerformanceAllConverter> conv(
            PerformanceAllConverter::create(unit_.get(), c.ctl, 0x12, r.get()));
        const PerformanceAllConverter &made = *conv;
        EXPECT_EQ(typeid(made), c.type);
        EXPECT_EQ(conv->getLUCount(), lus);
        EXPECT_EQ(conv->getMask(), 0x12u);
        EXPECT_EQ(conv->getPageCode(0), 0x3E);
        EXPECT_EQ(conv->getExtBit(1), 1);
        EXPECT_EQ(conv->getLUN(2), 0);
        char first[3];
        snprintf(first, sizeof first, "%02X", static_cast<unsigned>(conv->getExtCode(0)));
        EXPECT_STREQ(first, c.firstPage);
        EXPECT_EQ(conv->getExtCode(1), 0x43);
        EXPECT_EQ(conv->getExtCode(2), 0x44);
        EXPECT_EQ(conv->structToParam(nullptr), -1);
    };
    startQV600("QV600", "0659/A", "065C/M");
    for (const Case &c : qv600)
        check(c, 512);
    unit_->setDeviceType(4);  // QV600AT: no class
    EXPECT_THROW(PerformanceAllConverter::create(unit_.get(), 0, 1, record().get()),
                 MemoryAllocationError);

    startQV700("QV700", {15, 15, 2, 2, 2, 90, 5000, 16}, true);
    for (const Case &c : qv700)
        check(c, 4096);  // 5,000 LUs bounded by the record
    unit_->setDeviceType(3);
    EXPECT_THROW(PerformanceAllConverter::create(unit_.get(), 0, 1, record().get()),
                 MemoryAllocationError);

    ASSERT_TRUE(startArray("RE500", true));
    unit_ = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit_.get(), -1), 0);
    EXPECT_THROW(PerformanceAllConverter::create(unit_.get(), 0, 1, record().get()),
                 MemoryAllocationError);
}

// The pages a collection reads, in order, and their allocation lengths: the
// short read (80 bytes, 144 on QV700H, plus the 16-byte header) exactly when
// the mask has neither the LU (0x2) nor the RAID-group bit (0x1000000).
TEST_F(PerformanceAllFactoryTest, PagesAndTheShortRead) {
    struct Case {
        performancetest::ArrayCase array;
        unsigned int mask;
        std::vector<int> subpages;
        unsigned long shortLength;  // allocation of page 0; 0: a full read
    };
    const Case cases[] = {
        {{"QV600", "0656/A", false, Kind::QV600, 16464}, 0x1, {0x42, 0x43}, 96},
        {{"QV600", "0656/A", false, Kind::QV600, 16464}, 0x2, {0x42, 0x43}, 0},
        {{"QV600", "0657/A", false, Kind::QV600, 17904}, 0x7D, {0x42, 0x43, 0x44}, 96},
        {{"QV600", "0657/A", false, Kind::QV600, 17904}, 0x1000000, {0x42, 0x43, 0x44}, 0},
        {{"QV600", "065C/M", false, Kind::QV600Ex, 99840}, 0x1, {0x8A, 0x43, 0x44}, 0},
        {{"QV600H", "0659/A", false, Kind::QV600H, 68560}, 0x4, {0x8A, 0x43, 0x44}, 0},
        {{"QV600H", "065C/M", false, Kind::QV600H, 396256}, 0x2, {0x8A, 0x43, 0x44}, 0},
        {{"QV700", "", true, Kind::QV700, 513792}, 0x1, {0x42, 0x43, 0x44, 0xC2}, 96},
        {{"QV700", "", false, Kind::QV700, 513792}, 0x1, {0x42, 0x43, 0x44}, 96},
        {{"QV700", "", true, Kind::QV700, 513792}, 0x2, {0x42, 0x43, 0x44, 0xC2}, 0},
        {{"QV700H", "", true, Kind::QV700H, 1027328}, 0x8, {0x42, 0x43, 0x44, 0xC2}, 160},
        {{"QV700S", "", false, Kind::QV700S, 129184}, 0x1000000, {0x42, 0x43, 0x44}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(performancetest::caseLabel(c.array, c.mask));
        startModel(c.array, kQV700Limits);
        serve(performancetest::pagesOf(c.array.kind, c.array.firstSize));
        auto r = record();
        ASSERT_EQ(collect(0, c.mask, r.get()), 0);
        const std::vector<Read> got = reads(0);
        ASSERT_EQ(got.size(), c.subpages.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].subpage, c.subpages[i]) << i;
        if (c.shortLength != 0)
            EXPECT_EQ(got[0].allocation, c.shortLength);
        else
            EXPECT_GT(got[0].allocation, 160u);
        EXPECT_TRUE(reads(1).empty());
        EXPECT_TRUE(sim_->violations(0).empty());
    }
}

// The collection runs on the controller asked for: controller 1's pages, not
// controller 0's, fill the record.
TEST_F(PerformanceAllFactoryTest, ReadsTheControllerAskedFor) {
    startQV600("QV600", "065C/M");
    performancetest::Pages pages = performancetest::pagesOf(Kind::QV600Ex, 99840);
    pages.first.valid(0x1).u32(16, 0x1000);
    sim_->setControllerPage(0, 0, 0x3E, 0x8A, pages.first.reply());
    pages.first.u32(16, 0x1001);
    sim_->setControllerPage(1, 0, 0x3E, 0x8A, pages.first.reply());
    serve(pages.cache, 0x43);
    serve(pages.counters, 0x44);
    auto r = record();
    ASSERT_EQ(collect(1, 0x1, r.get()), 0);
    EXPECT_EQ(r->port[0].read_count, 0x1001u);
    EXPECT_TRUE(reads(0).empty());
    EXPECT_EQ(reads(1).size(), 3u);
}

// A failed page read ends the collection with its code; the record keeps what
// the converter had not yet touched (nothing: it fills after the last page).
TEST_F(PerformanceAllFactoryTest, FailedPageReadEndsTheCollection) {
    startQV700("QV700", kQV700Limits, false);
    performancetest::Pages pages = performancetest::pagesOf(Kind::QV700, 513792);
    serve(pages.first, 0x42);
    serve(pages.cache, 0x43);  // no 3E/44
    auto r = record(0x5A);
    EXPECT_EQ(collect(0, 0x7F, r.get()), 0x1052400);
    EXPECT_EQ(r->valid, 0x5A5A5A5Au);
    EXPECT_EQ(r->port[0].read_count, 0x5A5A5A5Au);
}

}  // namespace
