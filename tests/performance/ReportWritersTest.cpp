// The report section writers on hand-filled values records: each column
// family with values and with placeholders, percentage rounding, back-end
// path and loop, the optional processor and drive-operation columns, the
// cache-bus rows without their flag, empty tables and the record header.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "features/performance/ReportData.h"
#include "features/performance/ReportWriters.h"

namespace reportwriterstest {

// text right-aligned in width places.
std::string right(const std::string &text, std::size_t width) {
    // Pads on the left only; text longer than width comes back whole, with nothing cut off.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// width places of text after `blanks` blanks: one column of the formats.
std::string col(std::size_t blanks, const std::string &text, std::size_t width = 20) {
    // Each expected row is built from these pieces, e.g. col(1, "1500") is one blank, then 16
    // blanks, then "1500", 21 places in all; the default width 20 fits the counter columns, and
    // the percentage and placeholder columns pass 3 or 6.
    return std::string(blanks, ' ') + right(text, width);
}

// The placeholder the counter columns show in place of a value whose flag bit is clear; the tag,
// processor and drive columns use shorter dash runs, written inline.
const std::string kNone = "------";

using WriterFn = int (*)(FILE *, const PerformanceReportData *);

// What writer prints for data.
std::string print(WriterFn writer, const PerformanceReportData &data) {
    // open_memstream hands the written bytes back through buffer and size; the caller owns buffer
    // afterwards and must free it.
    char *buffer = nullptr;
    std::size_t size = 0;
    FILE *f = open_memstream(&buffer, &size);
    EXPECT_NE(nullptr, f);
    if (f == nullptr)
        return "";
    // Every writer is expected to return 0 on success, whether it printed rows or nothing.
    EXPECT_EQ(0, writer(f, &data));
    // buffer and size are only brought up to date on flush or close, so the stream is closed
    // before they are read.
    std::fclose(f);
    std::string out(buffer, size);
    std::free(buffer);
    return out;
}

class ReportWritersTest : public ::testing::Test {
  protected:
    // The value-initialising () starts every count and shown flag at zero, which the empty-tables
    // test relies on; each test then fills only the rows it checks.
    std::unique_ptr<PerformanceReportData> data_{new PerformanceReportData()};
};

// The time fields are laid out like struct tm: year 125 prints as 2025 (plus 1900) and month 0 as
// 01 (plus 1).
TEST_F(ReportWritersTest, HeaderIsNumberAndTimeRange) {
    data_->number = 12;
    data_->from_time = QVTime{5, 4, 3, 2, 0, 125, 0, 1, 0};
    data_->to_time = QVTime{0, 0, 10, 31, 11, 125, 0, 364, 0};
    EXPECT_EQ("No.12\n2025/01/02 03:04:05 - 2025/12/31 10:00:00\n",
              print(performanceOutputAlltime, *data_));
}

// The first field of each row is a bit mask of the values present: 0xFF prints every rate column,
// while 0x7 keeps the three IO rates and turns the other five columns into placeholders.
TEST_F(ReportWritersTest, PortRatesAndCountsWithValuesAndPlaceholders) {
    data_->port.count = 2;
    RateRow &a = data_->port.rows[0];
    // Percentages print rounded to whole numbers: read hit 99.5 becomes 100 and write hit 99.49
    // becomes 99.
    a = RateRow{0xFF, 0, 'A', 1500, 1000, 500, 99.5, 99.49, 30, 20, 10};
    RateRow &b = data_->port.rows[1];
    b = RateRow{0x7, 1, 'D', 3, 2, 1, 0.0, 0.0, 0, 0, 0};
    // port_stat.count is never set, yet two count rows print: the count writer takes its row count
    // from port.count.
    data_->port_stat.rows[0] = CountRow{0x3F, 0, 'A', 10, 20, 30, 40, 50, 60};
    data_->port_stat.rows[1] = CountRow{0x0, 1, 'D', 0, 0, 0, 0, 0, 0};

    // Only the rate writer prints the "---- Port Information ----" heading; the count table that
    // follows has none.
    const std::string rates =
        "---- Port Information ----\n"
        "CTL  Port        IO Rate(IOPS)      Read Rate(IOPS)     Write Rate(IOPS) Read Hit(%) "
        "Write Hit(%)    Trans. Rate(MB/S) Read Trans. Rate(MB/S) Write Trans. Rate(MB/S)\n"
        "  0     A" +
        col(1, "1500") + col(1, "1000") + col(1, "500") + col(9, "100", 3) + col(10, "99", 3) +
        col(1, "30") + col(3, "20") + col(4, "10") + "\n" + "  1     D" + col(1, "3") +
        col(1, "2") + col(1, "1") + col(6, kNone, 6) + col(7, kNone, 6) + col(1, kNone) +
        col(3, kNone) + col(4, kNone) + "\n";
    EXPECT_EQ(rates, print(performanceOutputAllPort, *data_));

    // Mask 0x3F shows all six counts, and mask 0x0 turns every count into a placeholder while CTL
    // and port still print.
    const std::string counts =
        "CTL  Port       Read CMD Count      Write CMD Count   Read CMD Hit Count  Write CMD Hit "
        "Count Read Trans. Size(MB) Write Trans. Size(MB)\n"
        "  0     A" +
        col(1, "10") + col(1, "20") + col(1, "30") + col(1, "40") + col(1, "50") + col(2, "60") +
        "\n" + "  1     D" + col(1, kNone) + col(1, kNone) + col(1, kNone) + col(1, kNone) +
        col(1, kNone) + col(2, kNone) + "\n";
    EXPECT_EQ(counts, print(performanceOutputAllStatPort, *data_));
}

// With every count at zero, each listed writer prints neither heading nor column titles. Both
// optional-column flags are set so that they cannot hide output of their own.
TEST_F(ReportWritersTest, EmptyTablesPrintNothing) {
    const WriterFn writers[] = {
        performanceOutputAllLU,           performanceOutputAllStatLU,
        performanceOutputAllRG,           performanceOutputAllStatRG,
        performanceOutputAllLUExRHit,     performanceOutputAllLUExWJobDelayCount,
        performanceOutputAllLUExTagCount, performanceOutputAllBackend,
        performanceOutputAllDriveOpr,     performanceOutputAllProcessor,
        performanceOutputAllCachebus,     performanceOutputAllCachePartition2,
        performanceOutputAllVULU,         performanceOutputAllVUPort_Error};
    data_->hostio_stop_time_shown = 1;
    data_->unload_time_shown = 1;
    for (WriterFn w : writers)
        EXPECT_EQ("", print(w, *data_));
}

// One LU at number 4095 checks that four digits fill the LU column. lu_stat takes its row count
// from lu.count.
TEST_F(ReportWritersTest, LuRowsAndTheirKindsBandsAndTags) {
    data_->lu.count = 1;
    data_->lu.rows[0] = RateRow{0x1FF, 1, 4095, 7, 0, 7, 100.0, 0.0, 1, 0, 1};
    data_->lu_stat.rows[0] = CountRow{0x7F, 1, 4095, 0, 7, 0, 7, 0, 1};
    EXPECT_EQ(
        "---- LU Information ----\n"
        "CTL    LU        IO Rate(IOPS)      Read Rate(IOPS)     Write Rate(IOPS) Read "
        "Hit(%) Write Hit(%)    Trans. Rate(MB/S) Read Trans. Rate(MB/S) Write Trans. "
        "Rate(MB/S)\n"
        "  1  4095" +
            col(1, "7") + col(1, "0") + col(1, "7") + col(9, "100", 3) + col(10, "0", 3) +
            col(1, "1") + col(3, "0") + col(4, "1") + "\n",
        print(performanceOutputAllLU, *data_));
    EXPECT_EQ(
        "CTL    LU       Read CMD Count      Write CMD Count   Read CMD Hit Count  Write "
        "CMD Hit Count Read Trans. Size(MB) Write Trans. Size(MB)\n"
        "  1  4095" +
            col(1, "0") + col(1, "7") + col(1, "0") + col(1, "7") + col(1, "0") + col(2, "1") +
            "\n",
        print(performanceOutputAllStatLU, *data_));

    data_->lu_write_miss.count = 2;
    // The largest unsigned 64-bit value, 20 digits, fills a 20-place column exactly with no
    // padding.
    data_->lu_write_miss.rows[0] = LuExRow{0x7F, 0, 3, 9, 18446744073709551615ULL, 60, 1, 2, 3, 4};
    // Mask 0x4 shows only the third field, the max time 5; the miss count, the miss time and all
    // four delay-band counts become placeholders.
    data_->lu_write_miss.rows[1] = LuExRow{0x4, 1, 3, 0, 0, 5, 0, 0, 0, 0};
    EXPECT_EQ(
        "CTL    LU  Write CMD Miss Count  Write CMD Miss Time(microsec.)  Write CMD Miss Max "
        "Time(microsec.)\n"
        "  0     3" +
            col(2, "9") + col(12, "18446744073709551615") + col(16, "60") + "\n" + "  1     3" +
            col(2, kNone) + col(12, kNone) + col(16, "5") + "\n",
        print(performanceOutputAllLUExWMiss, *data_));
    // The delay-band writer reads the same lu_write_miss rows as the miss writer above, so no
    // table of its own is filled.
    EXPECT_EQ(
        "CTL    LU  Write Miss Delay CMD Count(<300ms)  Write Miss Delay CMD "
        "Count(300-499ms)  Write Miss Delay CMD Count(500-999ms)  Write Miss Delay CMD "
        "Count(1000ms-)\n"
        "  0     3" +
            col(16, "1") + col(19, "2") + col(19, "3") + col(17, "4") + "\n" + "  1     3" +
            col(16, kNone) + col(19, kNone) + col(19, kNone) + col(17, kNone) + "\n",
        print(performanceOutputAllLUExWMissDelayCount, *data_));

    data_->lu_tag.count = 2;
    data_->lu_tag.rows[0] = TagCountRow{0x1, 0, 3, 12};
    // A zero mask prints the tag count as "---", three dashes rather than kNone.
    data_->lu_tag.rows[1] = TagCountRow{0x0, 1, 3, 0};
    EXPECT_EQ(
        "CTL    LU   Tag Count\n"
        "  0     3          12\n"
        "  1     3         ---\n",
        print(performanceOutputAllLUExTagCount, *data_));
}

TEST_F(ReportWritersTest, BackendEntriesPrintAsPathAndLoop) {
    data_->backend.count = 2;
    // The third field is the back-end entry: 5 prints as path 2, loop 1, and 0 as path 0, loop 0.
    // Mask 0x1E7 shows all seven rate columns.
    data_->backend.rows[0] = BackendRow{0x1E7, 0, 5, 1, 2, 3, 4, 5, 6, 7};
    data_->backend.rows[1] = BackendRow{0x0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    // backend_stat has no count set; its two rows follow backend.count, and mask 0x73 shows all
    // five count columns.
    data_->backend_stat.rows[0] = BackendCountRow{0x73, 0, 5, 1, 2, 3, 4, 5};
    data_->backend_stat.rows[1] = BackendCountRow{0x0, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(
        "---- Backend Information ----\n"
        "CTL Path Loop        IO Rate(IOPS)      Read Rate(IOPS)     Write Rate(IOPS)    "
        "Trans. Rate(MB/S) Read Trans. Rate(MB/S) Write Trans. Rate(MB/S) Online Verify "
        "Rate(IOPS)\n"
        "  0    2    1" +
            col(1, "1") + col(1, "2") + col(1, "3") + col(1, "4") + col(3, "5") + col(4, "6") +
            col(5, "7") + "\n" + "  1    0    0" + col(1, kNone) + col(1, kNone) + col(1, kNone) +
            col(1, kNone) + col(3, kNone) + col(4, kNone) + col(5, kNone) + "\n",
        print(performanceOutputAllBackend, *data_));
    EXPECT_EQ(
        "CTL Path Loop       Read CMD Count      Write CMD Count     Read Trans. Size    "
        "Write Trans. Size Online Verify CMD Count\n"
        "  0    2    1" +
            col(1, "1") + col(1, "2") + col(1, "3") + col(1, "4") + col(4, "5") + "\n" +
            "  1    0    0" + col(1, kNone) + col(1, kNone) + col(1, kNone) + col(1, kNone) +
            col(4, kNone) + "\n",
        print(performanceOutputAllStatBackend, *data_));
}

TEST_F(ReportWritersTest, OptionalColumnsOfProcessorAndDriveOperation) {
    data_->processor.count = 2;
    // Usage always prints, rounded (85.5 to 86, 3.2 to 3). The mask only governs the host I/O stop
    // time, which appears once hostio_stop_time_shown is set.
    data_->processor.rows[0] = ProcessorRow{0x0, 0, 85.5, 0};
    data_->processor.rows[1] = ProcessorRow{0x1, 1, 3.2, 30};
    const std::string without =
        "---- Processor Information ----\n"
        "CTL Usage(%)\n"
        "  0       86\n"
        "  1        3\n";
    EXPECT_EQ(without, print(performanceOutputAllProcessor, *data_));
    data_->hostio_stop_time_shown = 1;
    // The stop-time column placeholder is five dashes for row 0 (mask 0x0), while row 1 (mask 0x1)
    // prints 30.
    EXPECT_EQ(
        "---- Processor Information ----\n"
        "CTL Usage(%)  Host I/O Stop Time(microsec.)\n"
        "  0       86                          -----\n"
        "  1        3" +
            col(11, "30") + "\n",
        print(performanceOutputAllProcessor, *data_));

    data_->drive_opr.count = 2;
    // Operating rate 99.49 rounds to 99. The mask governs only the unload time, which stays hidden
    // until unload_time_shown is set.
    data_->drive_opr.rows[0] = DriveOprRow{0x0, 0, 0, 1, 99.49, 7, 0};
    data_->drive_opr.rows[1] = DriveOprRow{0x1, 1, 29, 14, 100.0, 60, 1234};
    EXPECT_EQ(
        "---- Drive Operate Information ----\n"
        "CTL Unit HDU Operating Rate(%)  Tag Count\n"
        "  0    0   1                99          7\n"
        "  1   29  14               100         60\n",
        print(performanceOutputAllDriveOpr, *data_));
    data_->unload_time_shown = 1;
    EXPECT_EQ(
        "---- Drive Operate Information ----\n"
        "CTL Unit HDU Operating Rate(%)  Tag Count  Unload Time(min.)\n"
        "  0    0   1                99          7              -----\n"
        "  1   29  14               100         60               1234\n",
        print(performanceOutputAllDriveOpr, *data_));
}

TEST_F(ReportWritersTest, CacheSectionsAndCacheBusRowsWithoutTheirFlag) {
    data_->cache.count = 1;
    // The cache table has no mask field; 24.94 rounds to 25.
    data_->cache.rows[0] = CacheRow{1, 24.94};
    EXPECT_EQ(
        "---- Cache Information ----\n"
        "CTL Write Pending Rate(%)\n"
        "  1                    25\n",
        print(performanceOutputAllCache, *data_));

    data_->cache_queue.count = 2;
    // A zero mask turns all four queue rates into "---"; mask 0x1 shows all four.
    data_->cache_queue.rows[0] = CacheQueueRow{0x0, 0, 0, 0, 0, 0};
    data_->cache_queue.rows[1] = CacheQueueRow{0x1, 1, 10.0, 15.0, 5.0, 30.0};
    EXPECT_EQ(
        "CTL Clean Queue Usage Rate(%) Middle Queue Usage Rate(%) Physical Queue Usage "
        "Rate(%) Total Queue Usage Rate(%)\n"
        "  0                       ---                        ---                          "
        "---                       ---\n"
        "  1                        10                         15                          "
        "  5                        30\n",
        print(performanceOutputAllCache2, *data_));

    data_->cache_partition.count = 2;
    data_->cache_partition.rows[0] = CachePartitionRow{0x1, 0, 0, 50.0, 20.0, 30.0, 100.0};
    // The second partition writer reads the same cache_partition rows. Mask 0x0 prints "---" for
    // the write-pending rate and all three queue rates, but partition 2 and CTL still print.
    data_->cache_partition.rows[1] = CachePartitionRow{0x0, 0, 2, 0, 0, 0, 0};
    EXPECT_EQ(
        "CTL Partition Write Pending Rate(%)\n"
        "  0         0                    50\n"
        "  0         2                   ---\n",
        print(performanceOutputAllCachePartition, *data_));
    EXPECT_EQ(
        "CTL Partition Clean Queue Usage Rate(%) Middle Queue Usage Rate(%) Physical Queue "
        "Usage Rate(%)\n"
        "  0         0                        20                         30                "
        "          100\n"
        "  0         2                       ---                        ---                "
        "          ---\n",
        print(performanceOutputAllCachePartition2, *data_));

    data_->cachebus.count = 2;
    // A cache-bus row with mask 0x0 is left out entirely rather than printed with placeholders, so
    // both cache-bus writers print only the controller 1 row.
    data_->cachebus.rows[0] = CacheBusRow{0x0, 0, 1, 2, 3, 4, 5, 6};
    data_->cachebus.rows[1] = CacheBusRow{0x1, 1, 10, 20, 0.5, 0.1, 99.4, 100};
    EXPECT_EQ(
        "CTL Host-Cache Bus Usage Rate(%) Drive-Cache Bus Usage Rate(%) Processor-Cache Bus "
        "Usage Rate(%)\n"
        "  1                           10                            20                    "
        "             0\n",
        print(performanceOutputAllCachebus, *data_));
    // The second cache-bus writer prints the other three rates of the same row, rounded: 99.4
    // becomes 99.
    EXPECT_EQ(
        "CTL Cache(DRR) Bus Usage Rate(%)        Dual Bus Usage Rate(%)           Total Bus "
        "Usage Rate(%)\n"
        "  1                            1                            99                    "
        "           100\n",
        print(performanceOutputAllCachebus2, *data_));
}

TEST_F(ReportWritersTest, VendorUniqueSections) {
    data_->vu_port_control.count = 1;
    // Mask 0x3F shows all six control-command columns. Each vendor-unique table has its own count,
    // unlike the stat tables above.
    data_->vu_port_control.rows[0] = VURow{0x3F, 0, 'B', 5, 4, 10, 8, 30, 90};
    data_->vu_port_transfer.count = 1;
    data_->vu_port_transfer.rows[0] = VURow{0x0, 1, 'A', 0, 0, 0, 0, 0, 0};
    data_->vu_port_error.count = 2;
    data_->vu_port_error.rows[0] = VUErrorRow{0x1, 0, 'B', 3};
    data_->vu_port_error.rows[1] = VUErrorRow{0x0, 1, 'A', 0};
    data_->vu_lu.count = 1;
    // Mask 0x2F lacks bit 4, so the fifth column, the data command time, shows a placeholder even
    // though the row holds 0 there.
    data_->vu_lu.rows[0] = VURow{0x2F, 1, 17, 1, 2, 3, 4, 0, 6};
    EXPECT_EQ(
        "CTL  Port  CTL CMD IO Rate(IOPS)  CTL CMD Trans. Rate(KB/S)        CTL CMD Count  "
        "CTL CMD Trans. Size(KB)  CTL CMD Time(microsec.)  CTL CMD Max Time(microsec.)\n"
        "  0     B" +
            col(3, "5") + col(7, "4") + col(1, "10") + col(5, "8") + col(5, "30") + col(9, "90") +
            "\n",
        print(performanceOutputAllVUPort_Control, *data_));
    EXPECT_EQ(
        "CTL  Port Data CMD IO Rate(IOPS) Data CMD Trans. Rate(MB/S)       Data CMD Count "
        "Data CMD Trans. Size(MB) Data CMD Time(microsec.) Data CMD Max Time(microsec.)\n"
        "  1     A" +
            col(3, kNone) + col(7, kNone) + col(1, kNone) + col(5, kNone) + col(5, kNone) +
            col(9, kNone) + "\n",
        print(performanceOutputAllVUPort_Transfer, *data_));
    // The error writer prints two rows: a count of 3 where the mask is 0x1, and a placeholder
    // where it is 0x0.
    EXPECT_EQ(
        "CTL  Port    Timeout Error Count\n"
        "  0     B" +
            col(3, "3") + "\n" + "  1     A" + col(3, kNone) + "\n",
        print(performanceOutputAllVUPort_Error, *data_));
    EXPECT_EQ(
        "CTL    LU Data CMD IO Rate(IOPS) Data CMD Trans. Rate(MB/S)       Data CMD Count "
        "Data CMD Trans. Size(MB) Data CMD Time(microsec.) Data CMD Max Time(microsec.)\n"
        "  1    17" +
            col(3, "1") + col(7, "2") + col(1, "3") + col(5, "4") + col(5, kNone) + col(9, "6") +
            "\n",
        print(performanceOutputAllVULU, *data_));
}

}  // namespace reportwriterstest
