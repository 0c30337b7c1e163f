// The demo array of the simulator (sim/DemoArray.h, arraysim --demo) through the library's
// calls that scripts/demo.sh makes: its RAID groups with their drive chains and its LUs as
// the demo's tables give them, counters that grow with the array's time (snapshots and the
// text report), the configuration list with each controller's LUs mapped on both ports, and
// the counter pages moving on their own while the array runs; and the demo's example program
// (examples/unit_info --files) showing all of it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>  // environ

#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "sim/DemoArray.h"
#include "tests/support/SimArray.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::readFile;

class DemoArrayTest : public testsupport::SimArrayTest {
  protected:
    void SetUp() override {
        arraysim::ProfileOptions o;
        std::string error;
        ASSERT_TRUE(arraysim::demoProfileOptions(&o, &error)) << error;
        ASSERT_TRUE(startArray(o, true));
        // As arraysim --demo: 32-bit lengths for the pages over 64 KiB.
        sim_->setFunctionFlags(-1, arraysim::kFnNo38 | arraysim::kFnLongLengths);
        arraysim::applyDemoVolumes(*sim_);
        arraysim::applyDemoCounters(*sim_, 0);
        registerArray();
    }

    // Snapshots of both controllers into s[first], s[first + 1].
    void snapshot(PerformanceAll *s) {
        ASSERT_EQ(QV_GetPerformanceAll("array1", nullptr, 0x7F, &s[0], &s[1]), 0) << apilog();
    }
};

// The capacity words of a count c: c x 1,024 as high and low words.
std::uint64_t words(int h, int l) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(h)) << 32 |
           static_cast<std::uint32_t>(l);
}

TEST_F(DemoArrayTest, RaidGroupsAndLusAsTheTablesGiveThem) {
    std::unique_ptr<RaidGroupInformation> rgi(new RaidGroupInformation());
    ASSERT_EQ(QV_GetRaidGroupInformation("array1", nullptr, rgi.get()), 0) << apilog();
    // Page 3A: level, start unit and HDU, width, depth 1; total and free capacity as the
    // page counts them (1,120,000 and 286,720 less the LUs' blocks / 1,024), x 1,024.
    struct Row {
        int rg, level, unit, hdu, width;
        std::uint64_t total, rest;
    };
    const Row rows[] = {
        {0, 5, 0, 0, 5, 1120000ull * 1024, (1120000ull - 614400) * 1024},
        {1, 1, 0, 5, 2, 286720ull * 1024, (286720ull - 102400) * 1024},
        {2, 6, 1, 0, 6, 1120000ull * 1024, (1120000ull - 614400) * 1024},
    };
    ASSERT_EQ(rgi->rg_count, 3);
    for (int i = 0; i < 3; ++i) {
        const Row &r = rows[i];
        const RgDetail &g = rgi->rg[i];
        SCOPED_TRACE("RAID group " + std::to_string(r.rg));
        EXPECT_EQ(g.valid_index, 1);
        EXPECT_EQ(g.rgnum, r.rg);
        EXPECT_EQ(g.level, r.level);
        EXPECT_EQ(g.start_unit_no, r.unit);
        EXPECT_EQ(g.start_hdu_no, r.hdu);
        EXPECT_EQ(g.parity_hdu_count, r.width);
        EXPECT_EQ(g.parity_count, 1);
        EXPECT_EQ(words(g.total_capa_h, g.total_capa_l), r.total);
        EXPECT_EQ(words(g.rest_capa_h, g.rest_capa_l), r.rest);
        // The chain runs over the group's HDUs in order and ends at its last drive.
        for (int d = 0; d < r.width; ++d) {
            const RgDriveInfo &drive = rgi->rgdrv[r.unit][r.hdu + d];
            const bool last = d + 1 == r.width;
            EXPECT_EQ(drive.valid_index, 1) << "drive " << d;
            EXPECT_EQ(drive.next_unit_no, last ? -1 : r.unit) << "drive " << d;
            EXPECT_EQ(drive.next_hdu_no, last ? -1 : r.hdu + d + 1) << "drive " << d;
        }
    }
    EXPECT_EQ(rgi->rgdrv[0][7].valid_index, 0) << "a drive of no group";

    std::unique_ptr<LogicalUnit[]> lus(new LogicalUnit[QV_LU_MAX]());
    ASSERT_EQ(QV_GetLogicalUnit("array1", nullptr, lus.get()), 0) << apilog();
    // Page 3E/16: RAID group, level, blocks, owner, last LU of its group.
    struct Lu {
        int lu, rg, level;
        unsigned blocks;
        int ctl, last;
    };
    const Lu table[] = {{0, 0, 5, 419430400u, 0, 0},
                        {1, 0, 5, 209715200u, 1, 1},
                        {2, 1, 1, 104857600u, 0, 1},
                        {3, 2, 6, 629145600u, 1, 1}};
    for (const Lu &e : table) {
        const LogicalUnit &u = lus[e.lu];
        SCOPED_TRACE("LU " + std::to_string(e.lu));
        EXPECT_EQ(u.status, 0);
        EXPECT_EQ(u.luNumber, e.lu);
        EXPECT_EQ(u.rgNumber, e.rg);
        EXPECT_EQ(u.raid_level, e.level);
        EXPECT_EQ(static_cast<unsigned>(u.capacity), e.blocks);
        EXPECT_EQ(u.defaultCTL, e.ctl);
        EXPECT_EQ(u.currentCTL, e.ctl);
        EXPECT_EQ(u.rg_last_lu, e.last);
        EXPECT_EQ(u.stripe, 64);
        EXPECT_EQ(u.unit_type, 1);
        EXPECT_EQ(u.pair_cachepart_valid, 0);
    }
    for (int lu = 4; lu < 2048; ++lu)
        ASSERT_EQ(lus[lu].status, 1) << "LU " << lu;
}

// The numbers of the line of a report section that starts with `head` (e.g. "  0     A").
std::vector<long> reportRow(const std::string &report, const std::string &section,
                            const std::string &head) {
    std::vector<long> out;
    const std::size_t from = report.find(section);
    if (from == std::string::npos)
        return out;
    const std::size_t at = report.find("\n" + head + " ", from);
    if (at == std::string::npos)
        return out;
    std::istringstream line(
        report.substr(at + 1 + head.size(), report.find('\n', at + 1) - at - 1 - head.size()));
    long v = 0;
    while (line >> v)
        out.push_back(v);
    return out;
}

TEST_F(DemoArrayTest, CountersGrowWithTheArraysTime) {
    // 0, 1: both controllers at the start; 2, 3: ten seconds later.
    std::unique_ptr<PerformanceAll[]> s(new PerformanceAll[4]());
    snapshot(&s[0]);
    arraysim::applyDemoCounters(*sim_, 10);
    snapshot(&s[2]);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE("controller " + std::to_string(c));
        const PerformanceAll &pre = s[c], &after = s[2 + c];
        // Port, LU, cache, processor, back end, drives, drive operation, and what they
        // bring: cache bus, VU port and LU, RAID groups, cache detail, LU extended,
        // cache partitions.
        EXPECT_EQ(after.valid, 0x0F70007Fu);
        const auto grew = [](unsigned a, unsigned p) { return static_cast<long>(a - p); };
        // The controller's own LUs: reads and writes a second (ten seconds); the other's
        // LUs stay still.
        const long reads[4] = {800, 500, 200, 300}, writes[4] = {300, 500, 50, 600};
        const int owner[4] = {0, 1, 0, 1};
        long portReads = 0, portWrites = 0;
        for (int lu = 0; lu < 4; ++lu) {
            const long r = owner[lu] == c ? reads[lu] * 10 : 0;
            const long w = owner[lu] == c ? writes[lu] * 10 : 0;
            EXPECT_EQ(grew(after.lu[lu].read_count, pre.lu[lu].read_count), r) << "LU " << lu;
            EXPECT_EQ(grew(after.lu[lu].write_count, pre.lu[lu].write_count), w) << "LU " << lu;
            portReads += r;
            portWrites += w;
        }
        // The ports share the traffic 70 : 30.
        EXPECT_NEAR(grew(after.port[0].read_count, pre.port[0].read_count), portReads * 7 / 10, 1);
        EXPECT_NEAR(grew(after.port[1].write_count, pre.port[1].write_count), portWrites * 3 / 10,
                    1);
        // RAID group 0 holds LUs 0 and 1.
        EXPECT_EQ(grew(after.rg[0].read_count, pre.rg[0].read_count), c == 0 ? 8000 : 5000);
        // Ten seconds of 30-ns ticks.
        const unsigned long long all =
            (static_cast<unsigned long long>(after.processor.all_opr_time_h) << 32 |
             after.processor.all_opr_time_l) -
            (static_cast<unsigned long long>(pre.processor.all_opr_time_h) << 32 |
             pre.processor.all_opr_time_l);
        EXPECT_NEAR(static_cast<double>(all), 333333333.0, 2.0);
        EXPECT_EQ(after.all_cache_size, 2048u);
        EXPECT_EQ(after.cachePartition[0].partition_valid, 1u);
    }

    // The text report of the demo's selection, the after snapshots stamped ten seconds
    // after the first ones (their own stamps may be a second apart).
    for (int c = 0; c < 2; ++c) {
        s[2 + c].mtime = s[c].mtime;
        s[2 + c].mtime.tm_sec += 10;
    }
    std::unique_ptr<PerformanceOutputInfoEx> out(new PerformanceOutputInfoEx());
    out->preinfo0 = &s[0];
    out->afterinfo0 = &s[2];
    out->preinfo1 = &s[1];
    out->afterinfo1 = &s[3];
    for (PerformanceOutputSpecifyInfo &sel : out->specifyinfo) {
        sel.port[0] = sel.port[1] = 1;
        sel.rg[0] = sel.rg[1] = sel.rg[2] = 1;
        for (int lu = 0; lu < 4; ++lu)
            sel.lu[lu] = 1;
        sel.cache = sel.processor = 1;
    }
    const std::string path = homeFile("performance.txt");
    out->filename = const_cast<char *>(path.c_str());
    out->count = 1;
    ASSERT_EQ(QV_PerformanceOutputAllEx("array1", nullptr, out.get()), 0) << apilog();
    const std::string report = readFile(path);
    EXPECT_EQ(report.rfind("No.1\n", 0), 0u) << report.substr(0, 200);
    // Controller 0, port A: 70 % of LUs 0 and 2: 700 reads and 245 writes a second,
    // 546 of the reads hit (78 %), every write.
    const std::vector<long> portA = reportRow(report, "---- Port Information ----", "  0     A");
    ASSERT_GE(portA.size(), 5u) << report.substr(0, 800);
    EXPECT_NEAR(portA[0], 945, 1);
    EXPECT_NEAR(portA[1], 700, 1);
    EXPECT_NEAR(portA[2], 245, 1);
    EXPECT_EQ(portA[3], 78);
    EXPECT_EQ(portA[4], 100);
    // Controller 1, LU 3: 300 reads, 600 writes a second.
    const std::vector<long> lu3 = reportRow(report, "---- LU Information ----", "  1     3");
    ASSERT_GE(lu3.size(), 3u) << report;
    EXPECT_EQ(lu3[0], 900);
    EXPECT_EQ(lu3[1], 300);
    EXPECT_EQ(lu3[2], 600);
    // The processors: 38 % and 46 % busy.
    EXPECT_NE(report.find("CTL Usage(%)\n  0       38\n  1       46\n"), std::string::npos)
        << report.substr(report.find("---- Processor"));
}

TEST_F(DemoArrayTest, ConfigurationListMapsEachControllersLusOnBothPorts) {
    const std::string path = homeFile("configuration.txt");
    ASSERT_EQ(QV_ConfigExport("array1", nullptr, path.c_str()), 0) << apilog();
    const std::string list = readFile(path);
    const std::string ctl1 = "\n---- CTL1 ----\n";
    const std::size_t split = list.find(ctl1);
    ASSERT_NE(split, std::string::npos) << list;
    const std::string mapping = "    ---- LuMapping ----\n      H-LUN      LUN\n";
    // Controller 0 maps LUs 0 and 2 at host LUNs 0 and 1, controller 1 LUs 1 and 3, on
    // ports A and B, each in host group 0 "demo-hosts".
    const std::string lus[2] = {mapping + "          0        0\n          1        2\n",
                                mapping + "          0        1\n          1        3\n"};
    const std::string parts[2] = {list.substr(0, split), list.substr(split)};
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE("controller " + std::to_string(c));
        std::size_t n = 0, groups = 0;
        for (std::size_t at = parts[c].find(lus[c]); at != std::string::npos;
             at = parts[c].find(lus[c], at + 1))
            ++n;
        const std::string name = "    HostGroupName = \"demo-hosts\"\n";
        for (std::size_t at = parts[c].find(name); at != std::string::npos;
             at = parts[c].find(name, at + 1))
            ++groups;
        EXPECT_EQ(n, 2u) << parts[c];
        EXPECT_EQ(groups, 2u);
        EXPECT_NE(parts[c].find(" ---- PortB ----\n  PortType = Fibre\n"), std::string::npos);
    }
}

TEST_F(DemoArrayTest, CountersMoveWhileTheArrayRuns) {
    const arraysim::Bytes first = sim_->page(0, 0x3E, 0x42, 0).value_or(arraysim::Bytes());
    arraysim::Bytes now = first;
    {
        arraysim::DemoCounters counters(*sim_);
        // It rewrites the pages every 250 ms; a busy machine may take longer.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (now == first && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            now = sim_->page(0, 0x3E, 0x42, 0).value_or(arraysim::Bytes());
        }
    }
    ASSERT_EQ(now.size(), first.size());
    EXPECT_NE(now, first) << "the counters did not move";
    // LU 0's read counter (body 80, after the 16-byte header) went up.
    const auto word = [](const arraysim::Bytes &b, std::size_t at) {
        return static_cast<std::uint32_t>(b[at]) << 24 |
               static_cast<std::uint32_t>(b[at + 1]) << 16 |
               static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
    };
    EXPECT_GT(word(now, 16 + 80), word(first, 16 + 80));
}

#ifdef BRELMOX_UNIT_INFO
// The example as scripts/demo.sh runs it, its output into a file: its exit status.
int runExample(const std::vector<std::string> &args, const std::string &output) {
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DemoArrayTest, TheExampleShowsTheArrayAndItsFiles) {
    ASSERT_EQ(QV_UnitDelete("array1"), 0);  // the example registers the array itself
    const std::string files = homeFile("files");
    ASSERT_EQ(mkdir(files.c_str(), 0700), 0);
    const std::string output = homeFile("output.txt");
    int rc = 0;
    {
        arraysim::DemoCounters counters(*sim_);
        rc = runExample({BRELMOX_UNIT_INFO, "--files", files, "Demo Array", host0(), host1()},
                        output);
    }
    const std::string out = readFile(output);
    ASSERT_EQ(rc, 0) << out;
    const char *const expected[] = {
        "RAID groups: 3\n",
        "  0    RAID 5    5 x 1   unit 0/0      546.9 GiB  246.9 GiB\n",
        "  1    RAID 1    2 x 1   unit 0/5      140.0 GiB   90.0 GiB\n",
        "LUs: 4\n",
        "  2    1    RAID 1        50.0 GiB  CTL0   64\n",
        "  3    2    RAID 6       300.0 GiB  CTL1   64\n",
        "Taking two performance snapshots 3 seconds apart ...\n",
        "\n  | No.1\n",
        "  | ---- Port Information ----\n",
        "  | Array Unit Type : QV700M\n",
        "  |     HostGroupName = \"demo-hosts\"\n",
        "Removing \"Demo Array\" ...\nRegistry: 0 arrays\n",
    };
    for (const char *line : expected)
        EXPECT_NE(out.find(line), std::string::npos) << line << "\nin:\n" << out;
    EXPECT_NE(out.find("Performance report: " + files + "/performance.txt\n"), std::string::npos);
    EXPECT_NE(out.find("Configuration list: " + files + "/configuration.txt\n"), std::string::npos);
    EXPECT_EQ(readFile(files + "/performance.txt").rfind("No.1\n", 0), 0u);
    EXPECT_EQ(readFile(files + "/configuration.txt").rfind("Configuration Information list.\n", 0),
              0u);
}
#endif

}  // namespace
