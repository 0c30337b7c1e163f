// QV_PerformanceOutputGraphInfo end to end against the simulated array: the
// gate, the argument and request refusals, and the values of a sample on a
// QV700 and a QV600 (the report rows copied into one record per controller).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "brelmox/brelmox.h"
#include "features/performance/ReportEngine.h"
#include "tests/performance/ReportCalcFixture.h"

namespace graphinfotest {

using reportcalctest::counters;

// Builds a QVTime on one fixed day where only minutes and seconds vary, so stampAt(60) gives
// tm_min 1 and tm_sec 0; tm_isdst -1 leaves daylight saving undecided, and fill() places its two
// samples 60 s apart this way.
QVTime stampAt(int seconds) {
    QVTime t{};
    t.tm_year = 125;
    t.tm_mon = 2;
    t.tm_mday = 1;
    t.tm_hour = 10;
    t.tm_min = seconds / 60;
    t.tm_sec = seconds % 60;
    t.tm_isdst = -1;
    return t;
}

// The total time is count x 1000 and the maximum a fixed 2000, so a sample of 60 commands carries
// a total of 60000; `valid` decides which of these words count.
VUCommandAll_Info vu(unsigned int valid, unsigned int count, unsigned int blocks) {
    VUCommandAll_Info v{};
    v.valid = valid;
    v.command_count = count;
    v.command_transfer_block_count = blocks;
    v.command_total_time_l = count * 1000;
    v.command_max_time_l = 2000;
    return v;
}

// Every section of the QV700 family.
const unsigned int kAllSections = 0x0F70007F;

// Checks every byte of the record, padding included, so a call that clears only the named fields
// still fails the check.
bool allZero(const PerformanceCollectGraph &g) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(&g);
    for (std::size_t i = 0; i < sizeof g; ++i) {
        if (p[i] != 0)
            return false;
    }
    return true;
}

class GraphInfoTest : public reportcalctest::ReportCalcTest {
  protected:
    // Each record starts filled with 0xAB bytes, so a test can tell a record the call cleared or
    // wrote from one it never touched; MissingPointersAreRefusedBeforeAnyWork looks for this
    // pattern afterwards.
    GraphInfoTest() {
        for (auto &r : records_) {
            r.reset(new PerformanceCollectGraph());
            std::memset(r.get(), 0xAB, sizeof *r);  // every failure must clear it
        }
    }
    // Registers the simulated array with an empty units text, then calls clear() before the test's
    // own calls.
    void registered() {
        writeUnits("");
        registerArray();
        clear();
    }
    // 1 drive unit of 2 drives, 2 ports, 1 path x 2 loops, 60 RAID groups,
    // 3 LUs, 4 partitions.
    void startEx() {
        startQV700("QV700", reportcalctest::QV700Limits{1, 2, 2, 1, 2, 60, 3, 4}, true);
        registered();
    }
    void startPlain(const std::string &revision = "065C/M") {
        startQV600("QV600", revision);
        registered();
    }

    // Controller c sampled 60 s apart with the sections of `sections`:
    // ports, LUs 0-1, RAID group 0: 600 reads (300 hits) -> 10 IOPS, 50 %;
    // LU 2 valid with a word that yields no rate (row flags 0); back ends
    // and drives 600 reads, 60 verifies; cache 25 % pending, queues 10, 20,
    // 30 %; partitions 0 and 2; processor 85 %; drives idle half the time
    // with 5 tags; VU port A and the LUs fully valid, VU port B with the
    // count alone; LU 0's tag count 7.
    void fill(int c, unsigned int sections = kAllSections) {
        // Both snapshots get the same word for valid, support and get_status, so the bits the two
        // have in common are exactly `sections` unless a test changes one of them afterwards.
        for (PerformanceAll *s : {&pre(c), &after(c)}) {
            s->valid = s->support = s->get_status = sections;
            s->all_cache_size = 1000;
        }
        // With the stamps 60 s apart, 600 reads give 600 / 60 = 10 per second and 300 hits of 600
        // give 50 %, the values expectPortRates checks.
        pre(c).mtime = stampAt(0);
        after(c).mtime = stampAt(60);
        PerformanceAll &p = pre(c);
        PerformanceAll &a = after(c);
        for (int k = 0; k < 2; ++k) {
            p.port[k] = counters(0x3F, 0, 0);
            a.port[k] = counters(0x3F, 600, 0, 300);
            p.backend[k] = counters(0x73, 0, 0);
            a.backend[k] = counters(0x73, 600, 0, 0, 0, 0, 0, 60);
            p.drive[0][k].drive_info = counters(0x73, 0, 0);
            a.drive[0][k].drive_info = counters(0x73, 600, 0, 0, 0, 0, 0, 60);
            a.drive[0][k].not_opr_time_l = 1000000000u;  // 30 s of 60
            // Drive k gets its tag count in slot k, so drive 1 carries tag_count[1] = 5, the value
            // ExSampleOfBothControllers reads from driveopr[0][1].
            a.drive[0][k].tag_count[k] = 5;
            // Port A's VU words are marked 0xF and port B's 0x1, which gives the two VU row flag
            // sets that ExSampleOfBothControllers compares.
            const unsigned int vuValid = k == 0 ? 0xF : 0x1;
            p.vu_port[k].control = vu(vuValid, 0, 0);
            a.vu_port[k].control = vu(vuValid, 60, 61440);
            p.vu_port[k].data_transfer = vu(vuValid, 0, 0);
            a.vu_port[k].data_transfer = vu(vuValid, 60, 61440);
        }
        p.rg[0] = counters(0x3F, 0, 0);
        a.rg[0] = counters(0x3F, 600, 0, 300);
        for (int j = 0; j < 3; ++j) {
            // LU 2 is marked 0x80 in place of the 0x3F of LUs 0 and 1, so it is valid but yields
            // no rate, and its row flags stay 0.
            const unsigned int valid = j == 2 ? 0x80 : 0x3F;
            p.lu[j] = counters(valid, 0, 0);
            a.lu[j] = counters(valid, 600, 0, 300);
            p.vu_lu[j] = vu(0xF, 0, 0);
            a.vu_lu[j] = vu(0xF, 60, 61440);
        }
        // Only LU 0 gets the extended marking in both snapshots, and only the after snapshot
        // carries its tag count of 7.
        p.lu_ex[0].valid = a.lu_ex[0].valid = 0x40;
        a.lu_ex[0].tag_count = 7;
        // Against all_cache_size 1000, a used size of 250 gives the 25 % write pending rate, 100
        // clean gives 10 % and 300 physical gives 30 %, as the tests expect.
        a.used_cache_size = 250;
        a.used_cache_clean = 100;
        a.used_cache_middle = 200;
        a.used_cache_physical = 300;
        // Partitions 0 and 2 are filled but partition 1 is not, so its record row must stay
        // invalid; against a size of 100, a used size of 10 gives 10 % and a physical size of 40
        // gives 40 %.
        for (int j : {0, 2}) {
            CachePartitionAll_Info &part = a.cachePartition[j];
            part.partition_valid = 1;
            part.partition_cache_size = 100;
            part.used_cache_size = 10;
            part.used_cache_clean = 20;
            part.used_cache_middle = 30;
            part.used_cache_physical = 40;
        }
        p.processor.valid = a.processor.valid = 0x3F;
        a.processor.all_opr_time_l = 1000;
        a.processor.special_job_time_l = a.processor.job_io_time_l = a.processor.io_special_time_l =
            100;
        a.processor.host_interrup_time_l = a.processor.drive_interrup_time_l =
            a.processor.drr_interrup_time_l = 50;
        // The cache-bus words are marked valid in both snapshots, but the graph record has no
        // cache-bus part to receive them.
        a.cachebus.valid = p.cachebus.valid = 0x7F;
        a.cachebus.cachebus_monitoring_time = 1000;
    }

    // The first four pointers are controller 0's and 1's snapshots in pre, after order, and the
    // two records receive controller 0's and controller 1's results.
    int graph() {
        PerformanceOutputGraphInfo in{&pre(0), &after(0), &pre(1), &after(1)};
        PerformanceCollectGraphInfo out{{records_[0].get(), records_[1].get()}};
        return QV_PerformanceOutputGraphInfo("array1", nullptr, &in, &out);
    }
    const PerformanceCollectGraph &record(int c) const { return *records_[c]; }

    std::unique_ptr<PerformanceCollectGraph> records_[2];
};

// Checks a row of 600 reads with 300 hits over 60 s: 10 I/O and 10 reads per second, no writes, a
// 50 % read hit and no verifies.
void expectPortRates(const PerformanceCollectGraphBase &b) {
    EXPECT_EQ(0xFFu, b.valid);  // every rate of the counters
    EXPECT_EQ(10u, b.iorate);
    EXPECT_EQ(10u, b.readrate);
    EXPECT_EQ(0u, b.writerate);
    EXPECT_DOUBLE_EQ(50.0, b.readhit);
    EXPECT_EQ(0u, b.onverirate);
}

TEST_F(GraphInfoTest, ExSampleOfBothControllers) {
    startEx();
    fill(0);
    fill(1);
    ASSERT_EQ(0, graph()) << apilog();
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const PerformanceCollectGraph &g = record(c);
        // Both records carry controller 0's pre and after stamps, even the record of controller 1.
        EXPECT_EQ(0, std::memcmp(&g.mtime[0], &pre(0).mtime, sizeof(QVTime)));
        EXPECT_EQ(0, std::memcmp(&g.mtime[1], &after(0).mtime, sizeof(QVTime)));
        expectPortRates(g.port[0].base);
        expectPortRates(g.port[1].base);
        expectPortRates(g.lu[0].base);
        expectPortRates(g.rg[0].base);
        // LU 2 is selected, but its row has flags 0.
        EXPECT_EQ(0u, g.lu[2].base.valid);
        EXPECT_EQ(0u, g.lu[3].base.valid);
        EXPECT_EQ(1u, g.cache.valid);
        EXPECT_DOUBLE_EQ(25.0, g.cache.cachewritependingrate);
        EXPECT_EQ(15u, g.cache2.valid);
        EXPECT_DOUBLE_EQ(10.0, g.cache2.cachecleanusagerate);
        EXPECT_DOUBLE_EQ(30.0, g.cache2.cachephysicalusagerate);
        EXPECT_EQ(1u, g.processor.valid);
        EXPECT_DOUBLE_EQ(85.0, g.processor.used_rate);
        // A back end counts 600 reads and 60 verifies: 10 I/O per second, 60 / 60 = 1 verify per
        // second, and a 0 % hit rate because it has no hits.
        EXPECT_EQ(0x1E7u, g.backend[1].base.valid);
        EXPECT_EQ(10u, g.backend[1].base.iorate);
        EXPECT_EQ(1u, g.backend[1].base.onverirate);
        EXPECT_DOUBLE_EQ(0.0, g.backend[1].base.readhit);
        EXPECT_EQ(1u, g.drive[0][1].base.onverirate);
        // The QV700 limits give 2 drives, so drive slot 2 stays invalid.
        EXPECT_EQ(0u, g.drive[0][2].base.valid);
        EXPECT_EQ(3u, g.driveopr[0][1].valid);
        // A drive that is not operating for 30 s of the 60 s shows a 50 % operate rate.
        EXPECT_DOUBLE_EQ(50.0, g.driveopr[0][1].operate_rate);
        EXPECT_EQ(5u, g.driveopr[0][1].tag_count);
        EXPECT_EQ(1u, g.luex[0].valid);
        EXPECT_EQ(7, g.luex[0].tag_count);
        EXPECT_EQ(1u, g.luex[1].valid);
        for (int j : {0, 2}) {
            EXPECT_EQ(15u, g.cachepartition[j].valid);
            EXPECT_DOUBLE_EQ(10.0, g.cachepartition[j].cachewritependingrate);
            EXPECT_DOUBLE_EQ(40.0, g.cachepartition[j].cachephysicalusagerate);
            EXPECT_DOUBLE_EQ(0.0, g.cachepartition[j].cachetotalusagerate);
        }
        EXPECT_EQ(0u, g.cachepartition[1].valid);
        // Port A's row flags 0x3F, port B's 0x05 (count alone).
        EXPECT_EQ(0xFu, g.vu_port[0].control.valid);
        EXPECT_EQ(1u, g.vu_port[0].control.command_iorate);
        EXPECT_EQ(0u, g.vu_port[0].control.command_time_h);
        EXPECT_EQ(30u, g.vu_port[0].control.command_time_l);
        EXPECT_EQ(0xFu, g.vu_port[0].data_transfer.valid);
        EXPECT_EQ(0x1u, g.vu_port[1].control.valid);
        EXPECT_EQ(0u, g.vu_port[1].control.command_transrate);
        EXPECT_EQ(0x3u, g.vu_lu[1].data_transfer.valid);
        EXPECT_EQ(1u, g.vu_lu[1].data_transfer.command_iorate);
        EXPECT_EQ(0u, g.vu_lu[1].data_transfer.command_time_l);
    }
}

// The name says a port valid on only one controller appears in neither record, so controller 1
// drops port 1 in both snapshots here, along with its VU port row.
TEST_F(GraphInfoTest, PortValidOnControllerZeroOnlyIsInNeitherRecord) {
    startEx();
    fill(0);
    fill(1);
    pre(1).port[1].valid = after(1).port[1].valid = 0;
    ASSERT_EQ(0, graph()) << apilog();
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        expectPortRates(record(c).port[0].base);
        EXPECT_EQ(0u, record(c).port[1].base.valid);
        EXPECT_EQ(0u, record(c).port[1].base.iorate);
        EXPECT_EQ(0u, record(c).vu_port[1].control.valid);
    }
}

TEST_F(GraphInfoTest, ControllerOneWithoutCommonBitsHoldsOnlyTheStamps) {
    startEx();
    fill(0);
    fill(1);
    // Controller 1's pre and after words share no bit, so record 1 keeps nothing but the stamps
    // while record 0 is still filled.
    pre(1).valid = QV_PFM_PORT;
    after(1).valid = QV_PFM_LU;
    ASSERT_EQ(0, graph()) << apilog();
    EXPECT_EQ(1u, record(0).cache.valid);
    // The expected record is zero apart from controller 0's two stamps and is compared byte for
    // byte.
    PerformanceCollectGraph stamps{};
    stamps.mtime[0] = pre(0).mtime;
    stamps.mtime[1] = after(0).mtime;
    EXPECT_EQ(0, std::memcmp(&stamps, &record(1), sizeof stamps));
}

// On a QV600 every extended part, the LU extended, cache partition and VU rows, must stay invalid,
// while the plain parts are filled as on the QV700.
TEST_F(GraphInfoTest, PlainSampleOfAQV600CarriesNoExtendedParts) {
    startPlain();
    fill(0);
    fill(1);
    ASSERT_EQ(0, graph()) << apilog();
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const PerformanceCollectGraph &g = record(c);
        expectPortRates(g.port[1].base);
        EXPECT_EQ(1u, g.cache.valid);
        EXPECT_EQ(15u, g.cache2.valid);
        EXPECT_EQ(1u, g.processor.valid);
        EXPECT_EQ(3u, g.driveopr[0][0].valid);
        for (const auto &e : g.luex)
            ASSERT_EQ(0u, e.valid);
        for (const auto &e : g.cachepartition)
            ASSERT_EQ(0u, e.valid);
        for (const auto &e : g.vu_port)
            ASSERT_EQ(0u, e.control.valid | e.data_transfer.valid);
        for (const auto &e : g.vu_lu)
            ASSERT_EQ(0u, e.data_transfer.valid);
    }
}

// Each thread keeps its working memory between calls: a later call with
// fewer valid objects gives what a first call on a fresh thread gives.
TEST_F(GraphInfoTest, ASecondCallCarriesNothingOfTheFirst) {
    startEx();
    fill(0);
    fill(1);
    ASSERT_EQ(0, graph()) << apilog();
    for (int c = 0; c < 2; ++c) {
        // Between the two calls, partition 0, port 1, LU 1 and LU 0's extended word each lose
        // their validity on both controllers.
        after(c).cachePartition[0].partition_valid = 0;
        pre(c).port[1].valid = after(c).port[1].valid = 0;
        pre(c).lu[1].valid = 0;
        pre(c).lu_ex[0].valid = 0;
    }
    ASSERT_EQ(0, graph()) << apilog();
    // Copies of the second call's records, since the fresh thread's call overwrites the same
    // records.
    std::unique_ptr<PerformanceCollectGraph> again[2] = {
        std::unique_ptr<PerformanceCollectGraph>(new PerformanceCollectGraph(record(0))),
        std::unique_ptr<PerformanceCollectGraph>(new PerformanceCollectGraph(record(1)))};
    EXPECT_EQ(0u, again[0]->port[1].base.valid);
    EXPECT_EQ(0u, again[0]->lu[1].base.valid);
    EXPECT_EQ(0u, again[0]->cachepartition[0].valid);
    int rc = -1;
    // A new thread has no working memory from the earlier calls, so its result is the reference
    // the second call must match byte for byte.
    std::thread fresh([&] { rc = graph(); });
    fresh.join();
    ASSERT_EQ(0, rc) << apilog();
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(0, std::memcmp(again[c].get(), &record(c), sizeof(PerformanceCollectGraph)))
            << "controller " << c;
    }
}

// A graph calculation fills what the records carry and leaves the six LU
// extended-command tables, the cache-bus table and the VU port error table
// empty; a report's calculation fills them.
TEST_F(GraphInfoTest, GraphCalculationSkipsTheTablesRecordsDoNotCarry) {
    startEx();
    fill(0);
    // Controller 0 only, selected for port 0, LUs 0 and 1 and the processor; LUs 0 and 1 get a
    // full extended word in both snapshots.
    ex_->ctl[0] = 1;
    spec(0).port[0] = spec(0).lu[0] = spec(0).lu[1] = spec(0).processor = 1;
    for (int j = 0; j < 2; ++j) {
        pre(0).lu_ex[j].valid = after(0).lu_ex[j].valid = 0x7F;
    }
    PerformanceOutputFlags flags[2] = {};
    flags[0].luex = flags[0].cachebus = flags[0].vu_port = 1;
    // The same flags and snapshots are run once for a report and once for a graph, and clearData()
    // runs first each time so no count carries over between the two scopes.
    for (ReportCalcScope scope : {ReportCalcScope::Report, ReportCalcScope::Graph}) {
        const bool report = scope == ReportCalcScope::Report;
        SCOPED_TRACE(report ? "report" : "graph");
        clearData();
        ASSERT_EQ(0, performanceOutputAllCalEx(unit(), ex_.get(), flags, data_.get(), scope));
        // Two tag rows, one for each selected LU, and one VU control row and one VU transfer row
        // appear in either scope.
        EXPECT_EQ(2, data_->lu_tag.count);
        EXPECT_EQ(1, data_->vu_port_control.count);
        EXPECT_EQ(1, data_->vu_port_transfer.count);
        const int extended = data_->lu_read_hit.count + data_->lu_write_hit.count +
                             data_->lu_read_miss.count + data_->lu_write_miss.count +
                             data_->lu_read_job.count + data_->lu_write_job.count;
        // The six extended-command tables, the cache-bus table and the VU port error table have
        // rows only in the report scope.
        EXPECT_EQ(report, extended > 0);
        EXPECT_EQ(report, data_->cachebus.count > 0);
        EXPECT_EQ(report, data_->vu_port_error.count > 0);
    }
}

// The refusals of the request, each 258 or 285 with its message, both
// records left all zero.
struct Refusal {
    const char *label;
    // Damages the four snapshots that fill() prepared, in the order controller 0 pre, controller 0
    // after, controller 1 pre, controller 1 after.
    void (*spoil)(PerformanceAll *pre0, PerformanceAll *after0, PerformanceAll *pre1,
                  PerformanceAll *after1);
    int code;
    const char *message;
};

const Refusal kRefusals[] = {
    {"controller 0 read failed",
     [](PerformanceAll *, PerformanceAll *a0, PerformanceAll *, PerformanceAll *) {
         // Controller 0's after word becomes the read-failed bit alone, and the message shows both
         // of controller 0's words.
         a0->valid = QV_PFM_READ_FAILED;
     },
     258, "CTL0 Previous status = 0x0F70007F, After status = 0x10000000"},
    {"controller 1 read failed",
     [](PerformanceAll *, PerformanceAll *, PerformanceAll *p1, PerformanceAll *) {
         // OR keeps controller 1's sections and adds the failed bit to its pre word.
         p1->valid |= QV_PFM_READ_FAILED;
     },
     258, "CTL1 Previous status = 0x1F70007F, After status = 0x0F70007F"},
    {"no common word",
     [](PerformanceAll *p0, PerformanceAll *a0, PerformanceAll *p1, PerformanceAll *a1) {
         // Each of the four words has a different single bit, so no bit is common to all of them.
         p0->valid = 0x1;
         a0->valid = 0x2;
         p1->valid = 0x4;
         a1->valid = 0x8;
     },
     258,
     "CTL0 Previous status = 0x00000001, After status = 0x00000002, CTL1 Previous status = "
     "0x00000004, After status = 0x00000008"},
    {"processor on controller 0 only",
     [](PerformanceAll *, PerformanceAll *, PerformanceAll *p1, PerformanceAll *a1) {
         // The processor section is dropped on controller 1 only, which gives code 285 and a
         // message naming the processor, in place of 258.
         p1->valid &= ~QV_PFM_PROCESSOR;
         a1->valid &= ~QV_PFM_PROCESSOR;
     },
     285, "CTL1 (Processor) Previous valid = 0x0F700077, After valid = 0x0F700077"},
};

TEST_F(GraphInfoTest, RefusedRequestsLeaveBothRecordsZero) {
    startEx();
    for (const Refusal &r : kRefusals) {
        SCOPED_TRACE(r.label);
        // Each case starts again from full snapshots and 0xAB records, because the case before it
        // damaged the snapshots and had the records cleared.
        fill(0);
        fill(1);
        for (auto &rec : records_)
            std::memset(rec.get(), 0xAB, sizeof *rec);
        r.spoil(&pre(0), &after(0), &pre(1), &after(1));
        clear();
        EXPECT_EQ(r.code, graph());
        EXPECT_TRUE(logged(r.message)) << apilog();
        EXPECT_TRUE(allZero(record(0)));
        EXPECT_TRUE(allZero(record(1)));
    }
}

TEST_F(GraphInfoTest, MissingPointersAreRefusedBeforeAnyWork) {
    startEx();
    PerformanceOutputGraphInfo in{&pre(0), &after(0), &pre(1), &after(1)};
    PerformanceCollectGraphInfo out{{records_[0].get(), records_[1].get()}};
    // A null input or output structure is refused with 258; the message in the log shows the null
    // one as 0x00000000.
    EXPECT_EQ(258, QV_PerformanceOutputGraphInfo("array1", nullptr, nullptr, &out));
    EXPECT_TRUE(logged("Invalid Parameter outputgraphinfo = 0x00000000, collectgraphinfo = 0x"))
        << apilog();
    EXPECT_EQ(258, QV_PerformanceOutputGraphInfo("array1", nullptr, &in, nullptr));

    const char *names[] = {"outputgraphinfo->preinfo0",       "outputgraphinfo->afterinfo0",
                           "outputgraphinfo->preinfo1",       "outputgraphinfo->afterinfo1",
                           "collectgraphinfo->graphinfo[0]", "collectgraphinfo->graphinfo[1]"};
    // Each pass nulls one of the six pointers in copies of in and out, and the log must name that
    // pointer.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(names[k]);
        PerformanceOutputGraphInfo i = in;
        PerformanceCollectGraphInfo o = out;
        PerformanceAll **snapshots[] = {&i.preinfo0, &i.afterinfo0, &i.preinfo1, &i.afterinfo1};
        if (k < 4)
            *snapshots[k] = nullptr;
        else
            o.graphinfo[k - 4] = nullptr;
        clear();
        EXPECT_EQ(258, QV_PerformanceOutputGraphInfo("array1", nullptr, &i, &o));
        EXPECT_TRUE(logged(std::string("Invalid Parameter : ") + names[k] + " = NULL")) << apilog();
    }
    // Nothing was touched.
    EXPECT_EQ(0xABABABABu, record(0).port[0].base.valid);
}

TEST_F(GraphInfoTest, OldQV600RevisionIsRefused) {
    // A QV600 with this revision gets 257, and both records are cleared.
    startPlain("0666/Z");
    fill(0);
    fill(1);
    EXPECT_EQ(257, graph());
    EXPECT_TRUE(logged("Unsupported Version : Version = 0666/Z")) << apilog();
    EXPECT_TRUE(allZero(record(0)));
    EXPECT_TRUE(allZero(record(1)));
}

TEST_F(GraphInfoTest, RE500IsRefused) {
    arraysim::ProfileOptions o;
    o.model = "RE500";
    o.revision = {{"0509/A", "0509/A"}};
    // An RE500 array gets 279 with the device logged as 2; only record 1 is checked for clearing.
    ASSERT_TRUE(startArray(o, true));
    registered();
    EXPECT_EQ(279, graph());
    EXPECT_TRUE(logged("Unsupported Device : device = 2")) << apilog();
    EXPECT_TRUE(allZero(record(1)));
}

}  // namespace graphinfotest
