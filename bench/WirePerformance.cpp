// The performance snapshot of a QV700H, whole (registry, API log, both controllers'
// pages), against the same dialogues done bare (x_same) and the general page-33 floor.
//   BM_QV_GetPerformanceAll/QV700H   both controllers, every section asked for, the
//                                    pages at their full sizes: 3E/42 1,027,328 body
//                                    bytes, 3E/43 1,072, 3E/44 50,972, 3E/C2 131,408
// The call should stay within 1.5 x_same.
//   BM_QV_PerformanceOutputAllEx     a dual QV700H report of every section for 4,096 LUs
//                                    per controller (about 17 MB of text), mode 0 to a
//                                    new file, against its floor: the call's own
//                                    dialogues done bare, zeroing one report-values
//                                    record, one pass over every word of the four
//                                    snapshots and the same text written plainly. The
//                                    call should stay within 3 x_same: beyond the floor
//                                    it formats about 60 fixed-width values per LU and
//                                    controller, which the floor writes ready-made.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "brelmox/performance.h"
#include "brelmox/unit.h"
#include "features/performance/ReportData.h"

namespace {

using namespace bench;

// One performance subpage and the body length performanceBody builds for it; modeReply10 wraps
// that body before it is stored.
struct PerformancePage {
    int subpage;
    std::size_t size;  // body bytes
};
// qv700hArray stores one reply per entry on controller 0 and controller 1 alike.
const PerformancePage kPages[] = {{0x42, 1027328}, {0x43, 1072}, {0x44, 50972}, {0xC2, 131408}};

// Every section the snapshot knows.
const unsigned long kEverySection = QV_PFM_PORT | QV_PFM_LU | QV_PFM_CACHE | QV_PFM_PROCESSOR |
                                    QV_PFM_BACKEND | QV_PFM_DRIVE | QV_PFM_DRIVE_OPERATION |
                                    QV_PFM_CACHEBUS | QV_PFM_VU_PORT | QV_PFM_VU_LU | QV_PFM_RG |
                                    QV_PFM_CACHE_DETAIL | QV_PFM_LU_EX | QV_PFM_CACHE_PARTITION;

// A performance page body: 3E, its 16-bit length (size - 3), the subpage, and the
// status word at 14-15 saying every section was collected.
ByteVec performanceBody(const PerformancePage &p) {
    // Zero-filled, so every byte outside the length, subpage and status bytes reads as zero.
    ByteVec body(p.size, 0);
    body[0] = 0x3E;
    // High then low byte of size - 3; for subpage 43 (1,072 bytes) that is 1,069 = 0x042D, giving
    // 0x04 then 0x2D.
    body[1] = static_cast<std::uint8_t>((p.size - 3) >> 8);
    body[2] = static_cast<std::uint8_t>(p.size - 3);
    body[3] = static_cast<std::uint8_t>(p.subpage);
    body[15] = 0x7F;
    return body;
}

// A QV700H with 32-bit framing and the performance pages on both controllers.
arraysim::Array &qv700hArray() {
    // Built by the lambda on the first call only, so both benchmarks share one simulator and its
    // stored pages.
    static std::unique_ptr<arraysim::Array> sim = [] {
        home();
        auto s = startArray("QV700H");
        s->setFunctionFlags(-1, arraysim::kFnLongLengths);
        for (const PerformancePage &p : kPages) {
            // Each reply is made once and stored on both controllers, so the two controllers
            // return identical bytes.
            const ByteVec reply = arraysim::modeReply10(performanceBody(p));
            for (int c = 0; c < 2; ++c)
                s->setPage(c, 0x3E, p.subpage, reply);
        }
        return s;
    }();
    return *sim;
}

// The unit_name here is the name both benchmarks pass to the library, and the controller addresses
// come from the simulator so the library dials it.
UnitParam qv700hRecord() {
    UnitParam p;
    std::memset(&p, 0, sizeof p);
    std::strcpy(p.unit_name, "bench-pfm-qv700h");
    p.connect_type = QV_CONNECT_LAN;
    p.qv_type = QV_TYPE_QV700;
    p.device_type = QV_DEVICE_H;
    p.unit_conf = 1;
    std::snprintf(p.ctl0, sizeof p.ctl0, "%s", qv700hArray().host(0).c_str());
    std::snprintf(p.ctl1, sizeof p.ctl1, "%s", qv700hArray().host(1).c_str());
    return p;
}

void BM_QV_GetPerformanceAll(benchmark::State &state) {
    arraysim::Array &sim = qv700hArray();
    if (!registerUnits({qv700hRecord()})) {
        state.SkipWithError("registry set-up failed");
        return;
    }
    // Both records live on the heap and are refilled by every call.
    std::unique_ptr<PerformanceAll> info0(new PerformanceAll());
    std::unique_ptr<PerformanceAll> info1(new PerformanceAll());
    // QV_GetPerformanceAll can return 0 with a controller marked QV_PERFORMANCE_READ_FAILED, so
    // the lambda turns that into its err_code: with info1 failed, rc becomes info1->err_code, and
    // the set-up check and pairedLoop see the failure.
    auto call = [&] {
        int rc = QV_GetPerformanceAll("bench-pfm-qv700h", nullptr, kEverySection, info0.get(),
                                      info1.get());
        // A controller whose read failed is reported in its record, not in the result.
        if (rc == 0 && (info0->valid == QV_PFM_READ_FAILED || info1->valid == QV_PFM_READ_FAILED))
            rc = static_cast<int>(info0->valid == QV_PFM_READ_FAILED ? info0->err_code
                                                                     : info1->err_code);
        return rc;
    };
    // One call before timing, so a failing call skips the run with its code in hex instead of
    // being measured.
    int rc = call();
    if (rc != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "the call gives 0x%X", static_cast<unsigned>(rc));
        state.SkipWithError(text);
        return;
    }
    Floor same;
    // sameAsCall builds the x_same floor from the call's own dialogues and sets the skip reason
    // itself, hence the bare return.
    if (!sameAsCall(state, sim, call, &same)) {
        return;
    }
    // The connection count is what the page-33 floor is multiplied by for x_floor.
    WireCount count = countCall(sim, call);
    pairedLoop(state, count, {page33Floor(), same}, call);
    state.SetLabel("QV700H");
}
// Name adds the "/QV700H" suffix; time is reported manually by pairedLoop.
BENCHMARK(BM_QV_GetPerformanceAll)
    ->Name("BM_QV_GetPerformanceAll/QV700H")
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------
// The report of every section.

// 2025-03-01 10:00:00 + seconds.
QVTime stampAt(int seconds) {
    // The seconds are split into minutes and seconds, so stampAt(60) gives 10:01:00; arguments up
    // to 3,599 stay within the hour.
    QVTime t;
    std::memset(&t, 0, sizeof t);
    // tm_year counts from 1900 and tm_mon from zero.
    t.tm_year = 125;
    t.tm_mon = 2;
    t.tm_mday = 1;
    t.tm_hour = 10;
    t.tm_min = seconds / 60;
    t.tm_sec = seconds % 60;
    t.tm_isdst = -1;
    return t;
}

// Counters that differ in every field between the two snapshots of a pair.
void counters(CommandAll_Info *c, unsigned int scale) {
    // Every count is multiplied by scale, so scale 0 gives zeros and the difference of a pair
    // equals the scale-1 values.
    c->valid = c->support = 0x7F;
    c->read_count = 1000 * scale;
    c->write_count = 700 * scale;
    c->read_cache = 400 * scale;
    c->write_cache = 300 * scale;
    c->read_size = 8192 * scale;
    c->write_size = 4096 * scale;
    c->online_verify_count = 60 * scale;
}

void lunCommands(LuEx_CommandInfo *k, unsigned int scale) {
    k->valid = k->support = 0x7F;
    k->command_count = 100 * scale;
    k->command_total_time_l = 1000000 * scale;
    // Not scaled: the maximum is the same in both snapshots.
    k->command_max_time_l = 2000;
    k->delay_command_count_upto300 = 4 * scale;
    k->delay_command_count_upto500 = 3 * scale;
    k->delay_command_count_upto1000 = 2 * scale;
    k->delay_command_count_ormore1000 = scale;
}

void vuCommands(VUCommandAll_Info *v, unsigned int scale) {
    v->valid = v->support = 0xF;
    v->command_count = 60 * scale;
    v->command_transfer_block_count = 61440 * scale;
    v->command_total_time_l = 60000 * scale;
    v->command_max_time_l = 1000;
}

// A snapshot with every section and object valid; scale 0 for the previous one.
void fillSnapshot(PerformanceAll *r, unsigned int scale) {
    std::memset(r, 0, sizeof *r);
    // All three words carry every section bit, so every section is taken as valid, supported and
    // collected.
    r->valid = r->support = r->get_status = static_cast<unsigned int>(kEverySection);
    for (CommandAll_Info &c : r->port)
        counters(&c, scale);
    for (CommandAll_Info &c : r->rg)
        counters(&c, scale);
    for (CommandAll_Info &c : r->lu)
        counters(&c, scale);
    for (CommandAll_Info &c : r->backend)
        counters(&c, scale);
    for (LuEx_Info &lu : r->lu_ex) {
        lu.valid = lu.support = 0x7F;
        for (LuEx_CommandInfo *k : {&lu.read_hit, &lu.write_hit, &lu.read_miss, &lu.write_miss,
                                    &lu.read_job, &lu.write_job})
            lunCommands(k, scale);
        lu.tag_count = 12;
    }
    // Cache sizes are not scaled and are equal in the previous and current snapshot.
    r->all_cache_size = 8000;
    r->used_cache_size = 2000;
    r->used_cache_clean = 1000;
    r->used_cache_middle = 1500;
    r->used_cache_physical = 500;
    for (CachePartitionAll_Info &p : r->cachePartition) {
        p.valid = p.support = 0x3F;
        p.partition_valid = 1;
        p.partition_cache_size = 250;
        p.used_cache_size = 60;
        p.used_cache_clean = 30;
        p.used_cache_middle = 40;
        p.used_cache_physical = 20;
    }
    CacheBusAll_Info &bus = r->cachebus;
    bus.valid = bus.support = 0x7F;
    bus.cachebus_monitoring_time = 1000 * scale;
    bus.cachebus_used_time = 600 * scale;
    bus.host_cachebus_used_time = 100 * scale;
    bus.drive_cachebus_used_time = 200 * scale;
    bus.drr_cachebus_used_time = 50 * scale;
    bus.cpu_cachebus_used_time = 150 * scale;
    bus.dual_cachebus_used_time = 100 * scale;
    for (auto &unit : r->drive) {
        for (DriveAll_Info &d : unit) {
            counters(&d.drive_info, scale);
            d.valid = d.support = 0x7;
            d.not_opr_time_l = 1000000000u * scale;
            d.tag_count[7] = 9;
            d.unload_time = 2 * scale;
        }
    }
    ProcessorAll_Info &p = r->processor;
    p.valid = p.support = 0x7F;
    p.all_opr_time_l = 1000 * scale;
    p.special_job_time_l = p.job_io_time_l = p.io_special_time_l = 100 * scale;
    p.host_interrup_time_l = p.drive_interrup_time_l = p.drr_interrup_time_l = 50 * scale;
    p.hostio_stop_time_l = 1000 * scale;
    for (VUDataAll_Info &v : r->vu_port) {
        vuCommands(&v.control, scale);
        vuCommands(&v.data_transfer, scale);
        v.error.valid = v.error.support = 0x1;
        v.error.timeout_error_count = scale;
    }
    for (VUCommandAll_Info &v : r->vu_lu)
        vuCommands(&v, scale);
    // The previous snapshot is stamped 10:00:00 and the current one 10:01:00, a 60-second
    // interval.
    r->mtime = stampAt(scale == 0 ? 0 : 60);
}

// Binary read of the whole file; a file that cannot be opened gives an empty string.
std::string fileText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// text to a new file at path with one write; 0 or -1.
int writeNew(const std::string &path, const std::string &text) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    // A single write; a short write counts as failure, and close is still called because it is
    // evaluated first.
    const bool whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && whole ? 0 : -1;
}

void BM_QV_PerformanceOutputAllEx(benchmark::State &state) {
    arraysim::Array &sim = qv700hArray();
    if (!registerUnits({qv700hRecord()})) {
        state.SkipWithError("registry set-up failed");
        return;
    }
    // Even indices get scale 0 (previous) and odd ones scale 1 (after): pair 0/1 for controller 0,
    // pair 2/3 for controller 1.
    std::unique_ptr<PerformanceAll> snapshots[4];
    for (int i = 0; i < 4; ++i) {
        snapshots[i].reset(new PerformanceAll());
        fillSnapshot(snapshots[i].get(), i % 2 == 0 ? 0 : 1);
    }
    std::unique_ptr<PerformanceOutputInfoEx> info(new PerformanceOutputInfoEx());
    std::memset(info.get(), 0, sizeof *info);
    info->preinfo0 = snapshots[0].get();
    info->afterinfo0 = snapshots[1].get();
    info->preinfo1 = snapshots[2].get();
    info->afterinfo1 = snapshots[3].get();
    // Every byte of each specify record is set to 1, so any field in it is non-zero.
    for (PerformanceOutputSpecifyInfo &s : info->specifyinfo)
        std::memset(&s, 1, sizeof s);
    const std::string path = homeFile("bench-report.txt");
    const std::string plainPath = homeFile("bench-report-plain.txt");
    std::string name = path;
    // The filename points into name's buffer, so name must stay alive and unchanged while call is
    // used.
    info->filename = &name[0];
    info->count = 1;
    info->mode = 0;
    // The report is removed before each call, so every call writes a new file under mode 0.
    auto call = [&] {
        ::unlink(path.c_str());
        return QV_PerformanceOutputAllEx("bench-pfm-qv700h", nullptr, info.get());
    };
    int rc = call();
    if (rc != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "the call gives 0x%X", static_cast<unsigned>(rc));
        state.SkipWithError(text);
        return;
    }
    // The first call's output; the floor writes exactly these bytes to its own file.
    const std::string text = fileText(path);
    Floor bare;
    if (!sameAsCall(state, sim, call, &bare)) {
        return;
    }
    std::unique_ptr<PerformanceReportData> data(new PerformanceReportData());
    // The floor runs the call's dialogues bare, zeroes one report-data record, sums the four
    // snapshots word by word and writes the text, using as many connections as the bare dialogues.
    Floor same{"same",
               [&] {
                   if (bare.run() != 0)
                       return -1;
                   std::memset(data.get(), 0, sizeof *data);
                   unsigned int sum = 0;
                   for (const auto &s : snapshots) {
                       const unsigned int *w = reinterpret_cast<const unsigned int *>(s.get());
                       // The word count is sizeof(PerformanceAll) divided by the word size; any
                       // trailing bytes are left out of the sum.
                       for (std::size_t i = 0; i < sizeof(PerformanceAll) / sizeof *w; ++i)
                           sum += w[i];
                   }
                   // Keeps the sum, and with it the pass over the snapshots, from being optimised
                   // away.
                   benchmark::DoNotOptimize(sum);
                   benchmark::DoNotOptimize(data->number);
                   // A separate path, so the call's report is not overwritten.
                   return writeNew(plainPath, text);
               },
               bare.connections};
    WireCount count = countCall(sim, call);
    pairedLoop(state, count, {page33Floor(), same}, call);
    // Decimal megabytes of report text.
    state.counters["text_mb"] = static_cast<double>(text.size()) / 1e6;
    state.SetLabel("QV700H");
}
BENCHMARK(BM_QV_PerformanceOutputAllEx)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
