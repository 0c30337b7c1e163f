// The performance report engine end to end: whole records of a QV600
// (plain) and a QV700 (Ex) request byte-exact, append mode, the model and
// argument refusals, the controllers of an Ex request, same-second
// snapshots, skipped-sample records and the file failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "brelmox/brelmox.h"
#include "brelmox/performance.h"
#include "tests/performance/ReportCalcFixture.h"

namespace reportenginetest {

using reportcalctest::counters;
using reportcalctest::QV700Limits;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

// ---- Golden text from the section formats ----

std::string right(const std::string &text, std::size_t width) {
    // Left-pads with blanks. Text already as wide or wider is returned whole, so a long value
    // widens its column instead of being cut.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// A column: blanks, then text right-aligned in width places.
std::string col(std::size_t blanks, const std::string &text, std::size_t width = 20) {
    // The default width 20 matches the rate and count columns; hit and usage rates pass 3.
    return std::string(blanks, ' ') + right(text, width);
}

std::string n(unsigned long long v) {
    return std::to_string(v);
}

// The text the report prints for a value whose valid bit is missing, e.g. LU 1's transfer columns.
const std::string kNone = "------";

// Rate columns with every value (hit rates as printed percentages).
std::string rates(unsigned io, unsigned r, unsigned w, int rh, int wh, unsigned t, unsigned rt,
                  unsigned wt) {
    // The blanks and widths line up under `kRateHead`; hit rates print as whole percentages in
    // three places.
    return col(1, n(io)) + col(1, n(r)) + col(1, n(w)) + col(9, n(rh), 3) + col(10, n(wh), 3) +
           col(1, n(t)) + col(3, n(rt)) + col(4, n(wt)) + "\n";
}

std::string counts(unsigned r, unsigned w, unsigned rh, unsigned wh, unsigned rs, unsigned ws) {
    return col(1, n(r)) + col(1, n(w)) + col(1, n(rh)) + col(1, n(wh)) + col(1, n(rs)) +
           col(2, n(ws)) + "\n";
}

std::string deviceRates(unsigned io, unsigned r, unsigned w, unsigned t, unsigned rt, unsigned wt,
                        unsigned v) {
    // Device rows have no hit rates and add the online verify rate at the end.
    return col(1, n(io)) + col(1, n(r)) + col(1, n(w)) + col(1, n(t)) + col(3, n(rt)) +
           col(4, n(wt)) + col(5, n(v)) + "\n";
}

std::string deviceCounts(unsigned r, unsigned w, unsigned rs, unsigned ws, unsigned v) {
    return col(1, n(r)) + col(1, n(w)) + col(1, n(rs)) + col(1, n(ws)) + col(4, n(v)) + "\n";
}

std::string luExTimes(const std::string &count, const std::string &time, const std::string &max) {
    // Takes strings so the dashed `kNone` can be passed as well as numbers.
    return col(2, count) + col(12, time) + col(16, max) + "\n";
}

std::string vuColumns(unsigned io, unsigned t, unsigned c, unsigned s, unsigned time,
                      unsigned max) {
    // One helper serves the VU control, data and LU tables alike.
    return col(3, n(io)) + col(7, n(t)) + col(1, n(c)) + col(5, n(s)) + col(5, n(time)) +
           col(9, n(max)) + "\n";
}

const std::string kRateHead =
    "        IO Rate(IOPS)      Read Rate(IOPS)     Write Rate(IOPS) Read Hit(%) Write Hit(%)    "
    "Trans. Rate(MB/S) Read Trans. Rate(MB/S) Write Trans. Rate(MB/S)\n";
const std::string kCountHead =
    "Read CMD Count      Write CMD Count   Read CMD Hit Count  Write CMD Hit Count Read Trans. "
    "Size(MB) Write Trans. Size(MB)\n";
const std::string kBackendHead =
    "        IO Rate(IOPS)      Read Rate(IOPS)     Write Rate(IOPS)    Trans. Rate(MB/S) Read "
    "Trans. Rate(MB/S) Write Trans. Rate(MB/S) Online Verify Rate(IOPS)\n";
const std::string kBackendCountHead =
    "       Read CMD Count      Write CMD Count     Read Trans. Size    Write Trans. Size Online "
    "Verify CMD Count\n";
const std::string kVUDataHead =
    "Data CMD IO Rate(IOPS) Data CMD Trans. Rate(MB/S)       Data CMD Count Data CMD Trans. "
    "Size(MB) Data CMD Time(microsec.) Data CMD Max Time(microsec.)\n";

// The six kinds: time header, delay header.
const char *const kKindHeads[6][2] = {
    {"CTL    LU   Read CMD Hit Count2    Read CMD Hit Time(microsec.)    Read CMD Hit Max "
     "Time(microsec.)\n",
     "CTL    LU    Read Hit Delay CMD Count(<300ms)    Read Hit Delay CMD Count(300-499ms)    "
     "Read Hit Delay CMD Count(500-999ms)    Read Hit Delay CMD Count(1000ms-)\n"},
    {"CTL    LU  Write CMD Hit Count2   Write CMD Hit Time(microsec.)   Write CMD Hit Max "
     "Time(microsec.)\n",
     "CTL    LU   Write Hit Delay CMD Count(<300ms)   Write Hit Delay CMD Count(300-499ms)   "
     "Write Hit Delay CMD Count(500-999ms)   Write Hit Delay CMD Count(1000ms-)\n"},
    {"CTL    LU   Read CMD Miss Count   Read CMD Miss Time(microsec.)   Read CMD Miss Max "
     "Time(microsec.)\n",
     "CTL    LU   Read Miss Delay CMD Count(<300ms)   Read Miss Delay CMD Count(300-499ms)   "
     "Read Miss Delay CMD Count(500-999ms)   Read Miss Delay CMD Count(1000ms-)\n"},
    {"CTL    LU  Write CMD Miss Count  Write CMD Miss Time(microsec.)  Write CMD Miss Max "
     "Time(microsec.)\n",
     "CTL    LU  Write Miss Delay CMD Count(<300ms)  Write Miss Delay CMD Count(300-499ms)  "
     "Write Miss Delay CMD Count(500-999ms)  Write Miss Delay CMD Count(1000ms-)\n"},
    {"CTL    LU    Read CMD Job Count    Read CMD Job Time(microsec.)    Read CMD Job Max "
     "Time(microsec.)\n",
     "CTL    LU    Read Job Delay CMD Count(<300ms)    Read Job Delay CMD Count(300-499ms)    "
     "Read Job Delay CMD Count(500-999ms)    Read Job Delay CMD Count(1000ms-)\n"},
    {"CTL    LU   Write CMD Job Count   Write CMD Job Time(microsec.)   Write CMD Job Max "
     "Time(microsec.)\n",
     "CTL    LU   Write Job Delay CMD Count(<300ms)   Write Job Delay CMD Count(300-499ms)   "
     "Write Job Delay CMD Count(500-999ms)   Write Job Delay CMD Count(1000ms-)\n"},
};

// ---- Snapshots ----

// 2025-03-01 10:00:00 + seconds.
QVTime stampAt(int seconds) {
    QVTime t{};
    t.tm_year = 125;
    t.tm_mon = 2;
    t.tm_mday = 1;
    t.tm_hour = 10;
    // Minutes and seconds are split from the offset, so 60 gives 1 minute 0 seconds. The hour is
    // fixed, so offsets past 3,599 are not handled.
    t.tm_min = seconds / 60;
    t.tm_sec = seconds % 60;
    t.tm_isdst = -1;
    return t;
}

LuEx_CommandInfo kind(unsigned int valid, unsigned int count, unsigned int total,
                      unsigned int longest, unsigned int band) {
    // `band` is written into all four delay bands, so each band column prints the same number.
    LuEx_CommandInfo k{};
    k.valid = valid;
    k.command_count = count;
    k.command_total_time_l = total;
    k.command_max_time_l = longest;
    k.delay_command_count_upto300 = band;
    k.delay_command_count_upto500 = band;
    k.delay_command_count_upto1000 = band;
    k.delay_command_count_ormore1000 = band;
    return k;
}

VUCommandAll_Info vu(unsigned int count, unsigned int blocks, unsigned int total,
                     unsigned int longest) {
    VUCommandAll_Info v{};
    // `valid` 0xF covers every field the VU columns use; no support field is set here.
    v.valid = 0xF;
    v.command_count = count;
    v.command_transfer_block_count = blocks;
    v.command_total_time_l = total;
    v.command_max_time_l = longest;
    return v;
}

class ReportEngineTest : public reportcalctest::ReportCalcTest {
  protected:
    // A registered array named "array1".
    void registered() {
        writeUnits("");
        registerArray();
        clear();
    }
    void startPlain() {
        startQV600("QV600", "065C/M");
        registered();
    }
    // 1 drive unit of 2 drives, 2 ports, 1 path x 2 loops, 60 RAID groups,
    // 3 LUs, 4 partitions.
    void startEx() {
        startQV700("QV700", QV700Limits{1, 2, 2, 1, 2, 60, 3, 4}, true);
        registered();
    }

    // Every section valid in both snapshots of controller c, 60 s apart:
    //   ports, RAID groups, LUs: 600 reads (300 hits) -> 10 IOPS, 50 %;
    //   LU 1 without transfer counters;
    //   LU 0's read hits: 100 commands, 300 us each, longest 60 us, 4 in
    //   each delay band; its other kinds valid without fields;
    //   back ends and drives: 600 reads, 60 verifies;
    //   cache 25 % pending, queues 10, 20, 30 %; partitions 0 and 2 of 4;
    //   processor 85 % with 30 us of host I/O stop; cache bus 10, 20, 30 /
    //   1, 99, 100 %; drives idle half the time, 5 tags, drive (0,0) 2 min
    //   of unload time; VU: 60 commands and 61,440 blocks per port and LU.
    void fill(int c, bool hostStop) {
        for (PerformanceAll *s : {&pre(c), &after(c)}) {
            // Both snapshots carry the same valid, support and get_status masks and a 1,000 cache
            // size that the cache ratios divide by.
            s->valid = 0x0F70007F;
            s->support = s->get_status = 0x0F70007F;
            s->all_cache_size = 1000;
        }
        pre(c).mtime = stampAt(0);
        // Stamps 60 s apart give the interval every rate divides by, and the time range in the
        // record head.
        after(c).mtime = stampAt(60);
        PerformanceAll &p = pre(c);
        PerformanceAll &a = after(c);
        for (int k = 0; k < 2; ++k) {
            p.port[k] = counters(0x3F, 0, 0);
            // 600 reads with 300 hits over 60 s print 10 IOPS and 50 %.
            a.port[k] = counters(0x3F, 600, 0, 300);
            p.backend[k] = counters(0x73, 0, 0);
            // 60 online verifies over 60 s print a verify rate of 1.
            a.backend[k] = counters(0x73, 600, 0, 0, 0, 0, 0, 60);
            p.drive[0][k].drive_info = counters(0x73, 0, 0);
            a.drive[0][k].drive_info = counters(0x73, 600, 0, 0, 0, 0, 0, 60);
            a.drive[0][k].not_opr_time_l = 1000000000u;  // 30 s of 60
            // Drive k gets 5 tags in slot k, so both drives print a tag count of 5.
            a.drive[0][k].tag_count[k] = 5;
            p.vu_port[k].control = vu(0, 0, 0, 0);
            // 60 commands in 60 s are 1 IOPS. 61,440 blocks print 60 KB for control (1 KB/s) and
            // 30 MB for data, whose 0.5 MB/s prints 0. 60,000 ticks over 60 commands and the
            // longest, 1,000 ticks, both print 30.
            a.vu_port[k].control = vu(60, 61440, 60000, 1000);
            p.vu_port[k].data_transfer = vu(0, 0, 0, 0);
            a.vu_port[k].data_transfer = vu(60, 61440, 60000, 1000);
            p.vu_port[k].error.valid = a.vu_port[k].error.valid = 0x1;
            a.vu_port[k].error.timeout_error_count = 2;
        }
        // Only drive (0,0) has the 0x4 bit, so only it prints an unload time: 12 - 10 = 2 minutes.
        // Drive (0,1) prints dashes.
        p.drive[0][0].valid = a.drive[0][0].valid = 0x4;
        p.drive[0][0].unload_time = 10;
        a.drive[0][0].unload_time = 12;
        p.rg[0] = counters(0x3F, 0, 0);
        a.rg[0] = counters(0x3F, 600, 0, 300);
        for (int j = 0; j < 3; ++j) {
            // LU 1's valid 0x0F drops its transfer counters, so its transfer columns print
            // `kNone`.
            const unsigned int valid = j == 1 ? 0x0F : 0x3F;
            p.lu[j] = counters(valid, 0, 0);
            a.lu[j] = counters(valid, 600, 0, 300);
            p.vu_lu[j] = vu(0, 0, 0, 0);
            a.vu_lu[j] = vu(60, 61440, 60000, 1000);
        }
        p.lu_ex[0].valid = a.lu_ex[0].valid = 0x7F;
        p.lu_ex[0].read_hit = kind(0x7F, 0, 0, 0, 0);
        // 1,000,000 ticks over 100 commands is 10,000 ticks each, printed as 300; the longest,
        // 2,000 ticks, prints 60. Each delay band prints 4.
        a.lu_ex[0].read_hit = kind(0x7F, 100, 1000000, 2000, 4);
        // Only LU 0 has a tag count; LUs 1 and 2 print dashes.
        a.lu_ex[0].tag_count = 7;
        // 250 of 1,000 pending is 25 %. The queues 100, 200 and 300 give 10, 20 and 30 %, and a
        // total of 60 %.
        a.used_cache_size = 250;
        a.used_cache_clean = 100;
        a.used_cache_middle = 200;
        a.used_cache_physical = 300;
        for (int j : {0, 2}) {
            CachePartitionAll_Info &part = a.cachePartition[j];
            part.partition_valid = 1;
            // For each existing partition, 10 of 100 pending is 10 %, and the queues give 20, 30
            // and 40 %.
            part.partition_cache_size = 100;
            part.used_cache_size = 10;
            part.used_cache_clean = 20;
            part.used_cache_middle = 30;
            part.used_cache_physical = 40;
        }
        // `hostStop` picks the processor mask. The Ex record, filled with true, prints the host
        // I/O stop column; the plain record, filled with false, does not.
        p.processor.valid = a.processor.valid = hostStop ? 0x7F : 0x3F;
        a.processor.all_opr_time_l = 1000;
        a.processor.special_job_time_l = a.processor.job_io_time_l = a.processor.io_special_time_l =
            100;
        a.processor.host_interrup_time_l = a.processor.drive_interrup_time_l =
            a.processor.drr_interrup_time_l = 50;
        // 1,000 stop ticks print 30.
        a.processor.hostio_stop_time_l = 1000;
        a.cachebus.cachebus_monitoring_time = 1000;
        a.cachebus.host_cachebus_used_time = 100;
        a.cachebus.drive_cachebus_used_time = 200;
        a.cachebus.cpu_cachebus_used_time = 300;
        a.cachebus.drr_cachebus_used_time = 5;
        a.cachebus.dual_cachebus_used_time = 994;
        // Each bus counter is divided by the 1,000 monitoring ticks: 100, 200 and 300 print 10, 20
        // and 30 %. 5 (0.5 %) prints 1, 994 (99.4 %) prints 99, and the total 1,000 prints 100.
        a.cachebus.cachebus_used_time = 1000;
    }
    // The plain request: controller 0, every section of the snapshots.
    void selectPlain() {
        plain_->ctl[0] = 1;
        plain_->port[0] = plain_->port[1] = 1;
        plain_->rg[0] = 1;
        plain_->lu[0] = plain_->lu[1] = plain_->lu[2] = 1;
        plain_->cache = plain_->processor = 1;
        plain_->backend[0] = plain_->backend[1] = 1;
        plain_->drive[0][0] = plain_->drive[0][1] = 1;
        plain_->drive_opr_rate[0][0] = plain_->drive_opr_rate[0][1] = 1;
        // `count` becomes the record number in the "No.3" head.
        plain_->count = 3;
        // `filename` points at the member buffer `path_`, so `setPath` can fill it after the
        // selection is made.
        plain_->filename = path_;
    }
    void selectEx(int c) {
        PerformanceOutputSpecifyInfo &s = spec(c);
        s.port[0] = s.port[1] = 1;
        s.rg[0] = 1;
        s.lu[0] = s.lu[1] = s.lu[2] = 1;
        s.cache = s.processor = 1;
        s.backend[0] = s.backend[1] = 1;
        s.drive[0][0] = s.drive[0][1] = 1;
        s.drive_opr_rate[0][0] = s.drive_opr_rate[0][1] = 1;
        ex_->count = 3;
        ex_->filename = path_;
    }
    void setPath(const std::string &path) {
        // The check leaves room for the terminating null that `strcpy` writes.
        ASSERT_LT(path.size(), sizeof path_);
        std::strcpy(path_, path.c_str());
    }
    int plainReport() { return QV_PerformanceOutputAll("array1", plain_.get()); }
    int exReport() { return QV_PerformanceOutputAllEx("array1", nullptr, ex_.get()); }

    char path_[512] = {};
};

// The sections both forms print alike for controller 0.
std::string portRows() {
    return "  0     A" + rates(10, 10, 0, 50, 0, 0, 0, 0) + "  0     B" +
           rates(10, 10, 0, 50, 0, 0, 0, 0);
}
std::string portStatRows() {
    return "  0     A" + counts(600, 0, 300, 0, 0, 0) + "  0     B" + counts(600, 0, 300, 0, 0, 0);
}
std::string rgSection() {
    return "---- RG Information ----\nCTL    RG" + kRateHead + "  0     0" +
           rates(10, 10, 0, 50, 0, 0, 0, 0) + "CTL    RG       " + kCountHead + "  0     0" +
           counts(600, 0, 300, 0, 0, 0);
}
std::string luSection() {
    return "---- LU Information ----\nCTL    LU" + kRateHead + "  0     0" +
           rates(10, 10, 0, 50, 0, 0, 0, 0) + "  0     1" + col(1, "10") + col(1, "10") +
           col(1, "0") + col(9, "50", 3) + col(10, "0", 3) + col(1, kNone) + col(3, kNone) +
           col(4, kNone) + "\n" + "  0     2" + rates(10, 10, 0, 50, 0, 0, 0, 0) +
           "CTL    LU       " + kCountHead + "  0     0" + counts(600, 0, 300, 0, 0, 0) +
           "  0     1" + col(1, "600") + col(1, "0") + col(1, "300") + col(1, "0") + col(1, kNone) +
           col(2, kNone) + "\n" + "  0     2" + counts(600, 0, 300, 0, 0, 0);
}
std::string kindTimes() {
    // Only the read-hit kind has counts. The other five are valid but empty, and print `kNone` in
    // all three columns.
    std::string out = std::string(kKindHeads[0][0]) + "  0     0" + luExTimes("100", "300", "60");
    for (int k = 1; k < 6; ++k)
        out += std::string(kKindHeads[k][0]) + "  0     0" + luExTimes(kNone, kNone, kNone);
    return out;
}
std::string cacheSections() {
    return std::string(
               "---- Cache Information ----\nCTL Write Pending Rate(%)\n"
               "  0                    25\n"
               "CTL Clean Queue Usage Rate(%) Middle Queue Usage Rate(%) Physical Queue Usage "
               "Rate(%) Total Queue Usage Rate(%)\n") +
           "  0" + col(23, "10", 3) + col(24, "20", 3) + col(26, "30", 3) + col(23, "60", 3) + "\n";
}
std::string driveSections(bool unload) {
    std::string out = "---- Drive Information ----\nCTL Unit HDU" + kBackendHead + "  0    0   0" +
                      deviceRates(10, 10, 0, 0, 0, 0, 1) + "  0    0   1" +
                      deviceRates(10, 10, 0, 0, 0, 0, 1) + "CTL Unit HDU" + kBackendCountHead +
                      "  0    0   0" + deviceCounts(600, 0, 0, 0, 60) + "  0    0   1" +
                      deviceCounts(600, 0, 0, 0, 60) +
                      "---- Drive Operate Information ----\n"
                      "CTL Unit HDU Operating Rate(%)  Tag Count";
    // Both full records use the unload form, since `fill` gives drive (0,0) an unload time.
    if (unload) {
        out +=
            "  Unload Time(min.)\n"
            "  0    0   0                50          5                  2\n"
            "  0    0   1                50          5              -----\n";
    } else {
        out +=
            "\n"
            "  0    0   0                50          5\n"
            "  0    0   1                50          5\n";
    }
    return out;
}
std::string backendSections() {
    return "---- Backend Information ----\nCTL Path Loop" + kBackendHead + "  0    0    0" +
           deviceRates(10, 10, 0, 0, 0, 0, 1) + "  0    0    1" +
           deviceRates(10, 10, 0, 0, 0, 0, 1) + "CTL Path Loop" + kBackendCountHead +
           "  0    0    0" + deviceCounts(600, 0, 0, 0, 60) + "  0    0    1" +
           deviceCounts(600, 0, 0, 0, 60);
}
// The record number from `count`, then the previous and after stamps.
const std::string kRecordHead = "No.3\n2025/03/01 10:00:00 - 2025/03/01 10:01:00\n";

TEST_F(ReportEngineTest, PlainRecordOfAQV600) {
    startPlain();
    fill(0, false);
    selectPlain();
    setPath(homeFile("plain.txt"));
    ASSERT_EQ(0, plainReport()) << apilog();
    // The plain record has no VU, delay, tag, partition or cache-bus sections, and its processor
    // row has no stop-time column.
    const std::string expected = kRecordHead + "---- Port Information ----\nCTL  Port" + kRateHead +
                                 portRows() + "CTL  Port       " + kCountHead + portStatRows() +
                                 rgSection() + luSection() + kindTimes() + cacheSections() +
                                 "---- Processor Information ----\nCTL Usage(%)\n  0       85\n" +
                                 driveSections(true) + backendSections();
    EXPECT_EQ(expected, readFile(path_));
}

TEST_F(ReportEngineTest, ExRecordOfAQV700) {
    startEx();
    fill(0, true);
    selectEx(0);
    // The engine rewrites `ctl` from the selections. Only `spec(0)` selects anything, so `ctl`
    // becomes 1 and 0.
    ex_->ctl[0] = 0;  // overwritten from the selection
    ex_->ctl[1] = 1;
    setPath(homeFile("ex.txt"));
    ASSERT_EQ(0, exReport()) << apilog();
    EXPECT_EQ(1, ex_->ctl[0]);
    EXPECT_EQ(0, ex_->ctl[1]);

    // Read hits print 4 in each delay band; the other kinds print `kNone`.
    std::string delays = std::string(kKindHeads[0][1]) + "  0     0" + col(16, "4") + col(19, "4") +
                         col(19, "4") + col(17, "4") + "\n";
    for (int k = 1; k < 6; ++k)
        delays += std::string(kKindHeads[k][1]) + "  0     0" + col(16, kNone) + col(19, kNone) +
                  col(19, kNone) + col(17, kNone) + "\n";
    // Control rows print 1 IOPS, 1 KB/s, 60 commands, 60 KB, and 30 for both times. Data rows
    // print 0 MB/s and 30 MB.
    const std::string vuPorts =
        "CTL  Port  CTL CMD IO Rate(IOPS)  CTL CMD Trans. Rate(KB/S)        CTL CMD Count  CTL "
        "CMD Trans. Size(KB)  CTL CMD Time(microsec.)  CTL CMD Max Time(microsec.)\n"
        "  0     A" +
        vuColumns(1, 1, 60, 60, 30, 30) + "  0     B" + vuColumns(1, 1, 60, 60, 30, 30) +
        "CTL  Port " + kVUDataHead + "  0     A" + vuColumns(1, 0, 60, 30, 30, 30) + "  0     B" +
        vuColumns(1, 0, 60, 30, 30, 30) + "CTL  Port    Timeout Error Count\n" + "  0     A" +
        col(3, "2") + "\n" + "  0     B" + col(3, "2") + "\n";
    const std::string vuLu =
        "CTL    LU " + kVUDataHead + "  0     0" + vuColumns(1, 0, 60, 30, 30, 30) + "  0     1" +
        vuColumns(1, 0, 60, 30, 30, 30) + "  0     2" + vuColumns(1, 0, 60, 30, 30, 30);
    const std::string partitions =
        "CTL Partition Write Pending Rate(%)\n"
        "  0         0                    10\n"
        "  0         2                    10\n"
        "CTL Partition Clean Queue Usage Rate(%) Middle Queue Usage Rate(%) Physical Queue Usage "
        "Rate(%)\n"
        "  0         0" +
        col(23, "20", 3) + col(24, "30", 3) + col(26, "40", 3) + "\n" + "  0         2" +
        col(23, "20", 3) + col(24, "30", 3) + col(26, "40", 3) + "\n";
    const std::string processor =
        "---- Processor Information ----\nCTL Usage(%)  Host I/O Stop Time(microsec.)\n"
        "  0       85" +
        col(11, "30") + "\n";
    const std::string cachebus =
        "CTL Host-Cache Bus Usage Rate(%) Drive-Cache Bus Usage Rate(%) Processor-Cache Bus Usage "
        "Rate(%)\n"
        "  0" +
        col(26, "10", 3) + col(27, "20", 3) + col(31, "30", 3) + "\n" +
        "CTL Cache(DRR) Bus Usage Rate(%)        Dual Bus Usage Rate(%)           Total Bus Usage "
        "Rate(%)\n"
        "  0" +
        col(26, "1", 3) + col(27, "99", 3) + col(31, "100", 3) + "\n";
    const std::string tags =
        "CTL    LU   Tag Count\n"
        "  0     0           7\n"
        "  0     1         ---\n"
        "  0     2         ---\n";
    // The Ex record's order: ports with their VU tables, RAID groups, LUs with times, delays, tags
    // and VU, then cache, partitions, processor, cache bus, drives and back ends.
    const std::string expected = kRecordHead + "---- Port Information ----\nCTL  Port" + kRateHead +
                                 portRows() + "CTL  Port       " + kCountHead + portStatRows() +
                                 vuPorts + rgSection() + luSection() + kindTimes() + delays + tags +
                                 vuLu + cacheSections() + partitions + processor + cachebus +
                                 driveSections(true) + backendSections();
    EXPECT_EQ(expected, readFile(path_));
}

// A plain request of the cache section only, stamped 60 s apart.
class ReportEngineCacheTest : public ReportEngineTest {
  protected:
    void SetUp() override {
        ReportEngineTest::SetUp();
        startPlain();
        fill(0, false);
        // Only controller 0 and the cache section are requested, so each record is the head plus
        // the two cache tables.
        plain_->ctl[0] = 1;
        plain_->cache = 1;
        plain_->filename = path_;
        setPath(homeFile("cache.txt"));
    }
    // The record of number count.
    static std::string record(int count) {
        return "No." + std::to_string(count) + "\n2025/03/01 10:00:00 - 2025/03/01 10:01:00\n" +
               cacheSections();
    }
};

TEST_F(ReportEngineCacheTest, AppendModeSeparatesRecordsByAnEmptyLine) {
    // A missing file is created without the empty line.
    plain_->mode = 1;
    // With `count` 1 the head reads "No.1".
    plain_->count = 1;
    ASSERT_EQ(0, plainReport()) << apilog();
    EXPECT_EQ(record(1), readFile(path_));
    // A second append adds one empty line before the new record, and no .pfmbackup file is left
    // behind.
    plain_->count = 2;
    ASSERT_EQ(0, plainReport()) << apilog();
    EXPECT_EQ(record(1) + "\n" + record(2), readFile(path_));
    EXPECT_FALSE(fileExists(std::string(path_) + ".pfmbackup"));

    // An existing file of other text gets "\n" and the record.
    ASSERT_TRUE(writeFile(path_, "earlier\n"));
    ASSERT_EQ(0, plainReport());
    // The earlier text is kept and followed by the empty line.
    EXPECT_EQ("earlier\n\n" + record(2), readFile(path_));

    // Mode 0 replaces it.
    plain_->mode = 0;
    plain_->count = 5;
    ASSERT_EQ(0, plainReport());
    EXPECT_EQ(record(5), readFile(path_));
    EXPECT_FALSE(fileExists(std::string(path_) + ".pfmbackup"));
}

TEST_F(ReportEngineCacheTest, SameSecondSnapshotsGiveTheDifferencesAsRates) {
    plain_->cache = 0;
    plain_->port[1] = 1;
    plain_->count = 1;
    // Equal stamps give an interval of 0. The rates then equal the differences, 600, while the hit
    // rate is still 300 of 600.
    after(0).mtime = pre(0).mtime;
    ASSERT_EQ(0, plainReport()) << apilog();
    EXPECT_EQ(
        "No.1\n2025/03/01 10:00:00 - 2025/03/01 10:00:00\n---- Port Information ----\n"
        "CTL  Port" +
            kRateHead + "  0     B" + rates(600, 600, 0, 50, 0, 0, 0, 0) + "CTL  Port       " +
            kCountHead + "  0     B" + counts(600, 0, 300, 0, 0, 0),
        readFile(path_));
}

TEST_F(ReportEngineCacheTest, RefusalsLeaveTheFileAlone) {
    ASSERT_TRUE(writeFile(path_, "earlier"));
    // A failed read of the after snapshot: 285 from the request checks.
    after(0).valid = QV_PFM_READ_FAILED;
    after(0).err_code = 4;
    // A failed after snapshot is refused with 285.
    EXPECT_EQ(285, plainReport());
    after(0).valid = 0x0F70007F;
    after(0).err_code = 0;
    // A mode other than 0 and 1.
    plain_->mode = 2;
    // Mode 2 is refused with 258. The file keeps "earlier" through every refusal here.
    EXPECT_EQ(258, plainReport());
    EXPECT_EQ("earlier", readFile(path_));
    EXPECT_FALSE(fileExists(std::string(path_) + ".pfmbackup"));

    // NULL request: 258 without a message.
    const std::size_t before = apilog().size();
    // The plain entry point returns 258 for a null request with no log line; the Ex one also logs
    // the null outinfo.
    EXPECT_EQ(258, QV_PerformanceOutputAll("array1", nullptr));
    EXPECT_EQ(std::string::npos, apilog().find("Invalid Parameter", before)) << apilog();
    EXPECT_EQ(258, QV_PerformanceOutputAllEx("array1", nullptr, nullptr));
    EXPECT_TRUE(logged("Invalid Parameter : outinfo = NULL")) << apilog();

    // The QV600 is not served by the Ex entry point.
    selectEx(0);
    // The Ex entry point refuses the plain model with 279.
    EXPECT_EQ(279, exReport());
    EXPECT_TRUE(logged("Unsupported Device : device = 3")) << apilog();
    EXPECT_EQ("earlier", readFile(path_));
}

TEST_F(ReportEngineTest, AQV700IsNotServedByThePlainEntryPoint) {
    startEx();
    fill(0, true);
    selectPlain();
    setPath(homeFile("plain.txt"));
    // The plain entry point refuses the Ex model with 279 and creates no file.
    EXPECT_EQ(279, plainReport());
    EXPECT_TRUE(logged("Unsupported Device : device = 4")) << apilog();
    EXPECT_FALSE(fileExists(path_));
}

TEST_F(ReportEngineCacheTest, AFileThatCannotBeCreatedIs284) {
    // A regular file named plain makes plain/report.txt impossible to create. Both modes then
    // return 284 without a "performance file" log line, and the blocking file is untouched.
    ASSERT_TRUE(writeFile(homeFile("plain"), "x"));
    setPath(homeFile("plain/report.txt"));
    EXPECT_EQ(284, plainReport());
    EXPECT_FALSE(logged("performance file")) << apilog();
    plain_->mode = 1;
    EXPECT_EQ(284, plainReport());
    EXPECT_EQ("x", readFile(homeFile("plain")));
}

TEST_F(ReportEngineTest, SkippedSampleRecords) {
    const std::string path = homeFile("skip.txt");
    const QVTime t{5, 4, 3, 2, 0, 125, 4, 1, 0};
    ASSERT_TRUE(writeFile(path, "earlier"));
    // Mode 0 replaces the earlier text with the skipped record and leaves no .pfmbackup.
    ASSERT_EQ(0, QV_PerformanceOutputSkip(path.c_str(), 7, 0, t));
    EXPECT_EQ("No.7\n2025/01/02 03:04:05 skipped.\n", readFile(path));
    EXPECT_FALSE(fileExists(path + ".pfmbackup"));
    // Mode 1 appends after an empty line.
    ASSERT_EQ(0, QV_PerformanceOutputSkip(path.c_str(), 8, 1, t));
    EXPECT_EQ("No.7\n2025/01/02 03:04:05 skipped.\n\nNo.8\n2025/01/02 03:04:05 skipped.\n",
              readFile(path));
    const std::string fresh = homeFile("fresh.txt");
    // Mode 1 on a missing file writes the record without the empty line.
    ASSERT_EQ(0, QV_PerformanceOutputSkip(fresh.c_str(), 1, 1, t));
    EXPECT_EQ("No.1\n2025/01/02 03:04:05 skipped.\n", readFile(fresh));

    // Mode 2 and a null filename are each refused with 258 and logged.
    EXPECT_EQ(258, QV_PerformanceOutputSkip(path.c_str(), 9, 2, t));
    EXPECT_TRUE(logged("Invalid Parameter : mode = 2")) << apilog();
    EXPECT_EQ(258, QV_PerformanceOutputSkip(nullptr, 9, 0, t));
    EXPECT_TRUE(logged("Invalid Parameter : filename = NULL")) << apilog();

    ASSERT_TRUE(writeFile(homeFile("plain"), "x"));
    const std::string inside = homeFile("plain/skip.txt");
    // A path under a regular file fails with 284 and a log line naming the path and mode; the
    // earlier skip file stays as it was.
    EXPECT_EQ(284, QV_PerformanceOutputSkip(inside.c_str(), 9, 0, t));
    EXPECT_TRUE(logged("performance skip file create failed, Filename=" + inside + ", mode=0"))
        << apilog();
    EXPECT_EQ("No.7\n2025/01/02 03:04:05 skipped.\n\nNo.8\n2025/01/02 03:04:05 skipped.\n",
              readFile(path));
}

}  // namespace reportenginetest
