// The CSV export of stored samples through QV_GetPerformanceCSVNum and
// QV_PerformanceOutputCSV over hand-made stores: the selection of samples by
// time and data number, the files byte for byte, split files, chunks, the
// older sample formats and the refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "features/performance/GraphSampleCodec.h"
#include "tests/support/RegistryHome.h"
#include "tests/support/TestHome.h"

namespace performancecsvtest {

using testsupport::readFile;
using testsupport::writeFile;

// QV700 store: ports 0 and 2 on controller 0, port 1 on controller 1; 3
// LUs listed, RAID groups 0 and 1; one drive unit of 2 slots; 2 back ends;
// 4 partitions.
std::string mngText(const std::string &structver, const std::string &luMax = "4096",
                    const std::string &units = "1", const std::string &hdus = "2") {
    // CTL0_Port=5 and CTL1_Port=2 are port bit masks: 5 is bits 0 and 2, 2 is bit 1, which gives
    // columns A and C on controller 0 and B on controller 1 in the CSV files; From and To bracket
    // samples from 10:00 to 10:10, and units and hdus size the drive columns.
    return "TORQVer=7.00\nUnitName=array1\nMicroRev=0712/A01\nDeviceName=QV700H\n"
           "PortMaxCount=4\nRGMaxCount=60\nLUMaxCount=" +
           luMax + "\nCacheMaxCount=2\nProcessorMaxCount=1\nhdd_hdu_count=" + hdus +
           "\nhdd_unit_count=" + units +
           "\nBack-endMaxCount=2\nCachePartitionMaxCount=4\nCTL0_Port=5\nCTL1_Port=2\n"
           "SerialNo=70000001\nIntervalTime=300\nControllerCondition=DUAL\nCTL0=VALID\n"
           "CTL1=VALID\nPortInfo=Start\nRaidLuInfo=Start\nCacheInfo=Start\nProcessorInfo=Start\n"
           "DriveInfo=Start\nDriveOprInfo=Start\nBack-endInfo=Start\nStructVer=" +
           structver + "\nFrom=20250301100000\nTo=20250301101000\n";
}

// A QV700 list with RAID groups 0 and 1 and the LUs given.
std::string listText(int lus) {
    // Of this list only the RAID groups 0 and 1 and the LU rows appended below matter to the
    // tests.
    std::string t =
        "Array unit configuration information list.\n\nQV Name : array1\n"
        "Date : 2025/03/01 10:00:00 \nMicro Program Revision : 0712/A01\n"
        "Array Unit Type : QV700\nSerial Number : 70000001\n\n"
        "---- RAID Configuration Information ----\n    ---- RAID Configuration ----\n"
        "    RAID   RAID      Start Location     Number of HDU    Number of     Free Capacity  "
        "Type\n"
        "    Group  Level  [Unit No.   HDU No.]  in parity group  parity group        [block]\n"
        "        0  5              0          0                2             1              0  FC\n"
        "        1  1              0          1                2             1              0  FC\n"
        "\n    -- End\n\n    ---- Drive Location of RAID Group ----\n"
        "    RAID Group   Drive Location(Unit No.-HDU No.)\n\n    -- End\n-- End\n\n"
        "---- LU Configuration Information ----\n"
        "   LU     Capacity  Status     Staging  Number of    Number of    RAID   RAID   Number of"
        "        Stripe Size     Capacity   Type\n"
        "   No.     [block]             [block]  Current CTL  Default CTL  Group  Level  Cache "
        "Partition          [KB]     [MB/GB]\n";
    // lus 0 leaves the LU section empty, which SplitFiles uses to check that no LU file is
    // written.
    for (int lu = 0; lu < lus; ++lu) {
        char line[160];
        // The 160-byte buffer holds one row with room to spare; %5d right-aligns the LU number in
        // its column.
        std::snprintf(line, sizeof line,
                      " %5d        4096  Normal          0            0            0      0  5  "
                      "                0           256      2.0 MB   FC\n",
                      lu);
        t += line;
    }
    return t + "\n-- End\n\n";
}

// A sample record at minute `minute` past 10:00 carrying `seed` in its values.
std::unique_ptr<PerformanceCollectGraph> record(int minute, unsigned int seed) {
    // Zeroed first so every part not set below has valid 0 and shows as -1 in the CSV.
    std::unique_ptr<PerformanceCollectGraph> g(new PerformanceCollectGraph());
    std::memset(g.get(), 0, sizeof *g);
    // struct tm counts years from 1900 and months from 0: 125 and 2 make 2025/03, so the CSV time
    // column reads 2025/03/01 10:mm; only mtime[1] is set.
    g->mtime[1].tm_year = 125;
    g->mtime[1].tm_mon = 2;
    g->mtime[1].tm_mday = 1;
    g->mtime[1].tm_hour = 10;
    g->mtime[1].tm_min = minute;
    // Port p gets I/O rate seed + p, so seed 1 gives ports A and C 1 and 3; port 2's valid of 0x01
    // drops its read-hit column to -1 while A prints 12.345 as 12.35.
    for (int p = 0; p < QV_PFM_PORTS; ++p) {
        g->port[p].base.valid = p == 2 ? 0x01 : 0xFF;
        g->port[p].base.iorate = seed + static_cast<unsigned>(p);
        g->port[p].base.readhit = 12.345;
    }
    // LU 1 has valid 0 and prints -1; seed 2 gives LUs 0 and 2 the values 20 and 22.
    for (int lu = 0; lu < QV_PFM_LUS; ++lu) {
        g->lu[lu].base.valid = lu == 1 ? 0 : 0x01;
        g->lu[lu].base.iorate = seed * 10 + static_cast<unsigned>(lu);
    }
    // 25.5 prints as 25.50 at two decimals.
    g->cache.valid = 1;
    g->cache.cachewritependingrate = 25.5;
    // Only drive 00:01 carries online verify, so 00:00 reads -1 in that file; only drive 00:00
    // carries a tag count.
    g->drive[0][1].base.valid = 0x100;
    g->drive[0][1].base.onverirate = 7;
    g->driveopr[0][0].valid = 0x2;
    g->driveopr[0][0].tag_count = 5;
    // Only partition 1 is valid, so the partition file lists column 1 alone; 1.005 prints as 1.00.
    g->cachepartition[1].valid = 1;
    g->cachepartition[1].cachewritependingrate = 1.005;
    // High word 1 and low word 2 join to 1 × 2^32 + 2 = 4294967298 in the command-time file.
    g->vu_port[0].control.valid = 0x4;
    g->vu_port[0].control.command_time_h = 1;
    g->vu_port[0].control.command_time_l = 2;
    return g;
}

// Built on RegistryHomeTest for homeFile, apilog and logged; each test gets its own store and
// output directory.
class PerformanceCSVTest : public testsupport::RegistryHomeTest {
  protected:
    void SetUp() override {
        RegistryHomeTest::SetUp();
        dir_ = homeFile("stores");
        out_ = homeFile("csv");
        ::mkdir(dir_.c_str(), 0777);
        ::mkdir((dir_ + "/MonData").c_str(), 0777);
        ::mkdir(out_.c_str(), 0777);
        // With info_ zeroed, every opt mask is 0 until a test sets one, so only asked-for files
        // are written.
        std::memset(&info_, 0, sizeof info_);
        info_.fromtime = {2025, 3, 1, 10, 0, 0};
        info_.totime = {2025, 3, 1, 10, 10, 0};
        // Points into out_, which lives as long as the fixture.
        info_.dirname = out_.c_str();
    }
    void store(const std::string &mng, const std::string &list) {
        ASSERT_TRUE(writeFile(dir_ + "/MonData/monitoring.dat", mng));
        ASSERT_TRUE(writeFile(dir_ + "/MonData/logicalconfig.dat", list));
    }
    // A "3.00" sample at minute m, both controllers alike.
    void sample(int minute, unsigned int seed, PerformanceCollectGraph *tweak0 = nullptr) {
        // Two records, controller 0 then controller 1, fill 2 × kGraphRecordBytes; tweak0 replaces
        // only controller 0's record.
        std::unique_ptr<PerformanceCollectGraph> g = record(minute, seed);
        std::string bytes(2 * kGraphRecordBytes, '\0');
        encodeGraphSample(tweak0 != nullptr ? *tweak0 : *g, *g,
                          reinterpret_cast<unsigned char *>(&bytes[0]));
        char name[64];
        // Minute 5 gives 20250301100500.mon.
        std::snprintf(name, sizeof name, "/MonData/2025030110%02d00.mon", minute);
        ASSERT_TRUE(writeFile(dir_ + name, bytes));
    }
    int count(unsigned int *n) { return QV_GetPerformanceCSVNum(dir_.c_str(), &info_, n); }
    // Sets the data number range on info_ before each output call, so the range persists into
    // later calls unless changed.
    int output(unsigned int from, unsigned int to) {
        info_.fromDataNum = from;
        info_.toDataNum = to;
        return QV_PerformanceOutputCSV(dir_.c_str(), &info_);
    }
    std::string csv(const std::string &name) { return readFile(out_ + "/" + name); }
    // Existence only; contents are checked through csv.
    bool written(const std::string &name) {
        return ::access((out_ + "/" + name).c_str(), F_OK) == 0;
    }

    std::string dir_;
    std::string out_;
    PerformanceCSVInfo info_;
};

// Samples lie at 10:00, 10:05 and 10:10; a negative minute stands for 09:59.
TEST_F(PerformanceCSVTest, SelectionByTimeAndCount) {
    store(mngText("3.00"), listText(3));
    for (int m : {0, 5, 10})
        sample(m, 1);
    const struct {
        int fromMinute, toMinute, fromSecond;
        int code;
        unsigned int count;
    } cases[] = {
        {3, 7, 0, 0, 3},   {5, 5, 0, 0, 1},    {-1, -1, 0, 0, 1},  // before the first: 09:59
        {11, 12, 0, 0, 1}, {5, 5, 1, 1372, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fromMinute);
        info_.fromtime = {
            2025,        3, 1, c.fromMinute < 0 ? 9 : 10, c.fromMinute < 0 ? 59 : c.fromMinute,
            c.fromSecond};
        info_.totime = {2025, 3, 1, c.toMinute < 0 ? 9 : 10, c.toMinute < 0 ? 59 : c.toMinute, 0};
        // Preset to 99 so the check shows the call wrote n.
        unsigned int n = 99;
        EXPECT_EQ(c.code, count(&n)) << apilog();
        EXPECT_EQ(c.count, n);
    }
    // rmdir succeeds only on an empty directory, so counting created no file.
    EXPECT_EQ(0, ::rmdir(out_.c_str()));  // counting wrote nothing
}

TEST_F(PerformanceCSVTest, EmptyStoreAndDataNumbers) {
    store(mngText("3.00"), listText(3));
    unsigned int n = 0;
    // An empty store still reports a count of 1 beside code 1372.
    EXPECT_EQ(1372, count(&n));
    EXPECT_EQ(1u, n);
    EXPECT_EQ(1372, output(1, 1));
    EXPECT_TRUE(logged("Time specification is inaccurate, From=20250301100000, To=20250301101000"))
        << apilog();
    sample(0, 1);
    sample(5, 2);
    // Data number 0, and a from after to (3, 2), are both answered with 1380.
    EXPECT_EQ(1380, output(0, 1));
    EXPECT_EQ(1380, output(3, 2));
    EXPECT_TRUE(logged("Data Number specification is inaccurate, From=3, To=2"));
    info_.opt[0].port = 0x01;
    // With two samples, data 3 to 4 selects none: code 0 and no file.
    EXPECT_EQ(0, output(3, 4));  // beyond the selection
    EXPECT_FALSE(written("CTL0_Port_IORate.csv"));
    info_.opt[0].port = 0;
    // With every mask 0 the call succeeds and writes nothing, which the rmdir then proves.
    EXPECT_EQ(0, output(1, 2));  // every mask 0
    EXPECT_EQ(0, ::rmdir(out_.c_str()));
}

TEST_F(PerformanceCSVTest, FilesByteForByte) {
    store(mngText("3.00"), listText(3));
    sample(0, 1);
    sample(5, 2);
    for (int c = 0; c < 2; ++c) {
        // 0x09 asks for I/O rate and read hit on both controllers.
        info_.opt[c].port = 0x09;  // I/O rate, read hit
    }
    info_.opt[0].lu = 0x01;
    info_.opt[0].cache = 0x01;
    info_.opt[0].drive = 0x101;
    info_.opt[0].drive_opr_rate = 0x02;
    info_.opt[0].cachepartition = 0x01;
    info_.opt[0].vu_port = 0x4000;
    info_.opt[0].rg = 0x01;
    ASSERT_EQ(0, output(1, 2)) << apilog();
    // Serial number, From and To and the sampling rate come from the management text
    // (IntervalTime=300).
    const std::string head =
        "Serial number:70000001\nFrom:2025/03/01 10:00\nTo:2025/03/01 10:10\n"
        "sampling rate:300\n";
    EXPECT_EQ("CTL0_Port_IORate.csv\n" + head +
                  "No.,time,A,C\n1,2025/03/01 10:00,1,3\n2,2025/03/01 10:05,2,4\n",
              csv("CTL0_Port_IORate.csv"));
    EXPECT_EQ("CTL0_Port_ReadHit.csv\n" + head +
                  "No.,time,A,C\n1,2025/03/01 10:00,12.35,-1\n2,2025/03/01 10:05,12.35,-1\n",
              csv("CTL0_Port_ReadHit.csv"));
    // Controller 1 has only port B, whose I/O rate is seed + 1: 2, then 3.
    EXPECT_EQ("CTL1_Port_IORate.csv\n" + head +
                  "No.,time,B\n1,2025/03/01 10:00,2\n2,2025/03/01 10:05,3\n",
              csv("CTL1_Port_IORate.csv"));
    EXPECT_EQ("CTL0_Lu_IORate01.csv\n" + head +
                  "No.,time,0,1,2\n1,2025/03/01 10:00,10,-1,12\n2,2025/03/01 10:05,20,-1,22\n",
              csv("CTL0_Lu_IORate01.csv"));
    // The records set no RAID group values, so both listed groups read -1.
    EXPECT_EQ("CTL0_Rg_IORate.csv\n" + head +
                  "No.,time,0,1\n1,2025/03/01 10:00,-1,-1\n2,2025/03/01 10:05,-1,-1\n",
              csv("CTL0_Rg_IORate.csv"));
    EXPECT_EQ("CTL0_Cache_WritePendingRate.csv\n" + head +
                  "No.,time,0\n1,2025/03/01 10:00,25.50\n2,2025/03/01 10:05,25.50\n",
              csv("CTL0_Cache_WritePendingRate.csv"));
    EXPECT_EQ("CTL0_Drive_OnlineVerifyRate01.csv\n" + head +
                  "No.,time,00:00,00:01\n1,2025/03/01 10:00,-1,7\n2,2025/03/01 10:05,-1,7\n",
              csv("CTL0_Drive_OnlineVerifyRate01.csv"));
    EXPECT_EQ("CTL0_DriveOpe_TagCount01.csv\n" + head +
                  "No.,time,00:00,00:01\n1,2025/03/01 10:00,5,-1\n2,2025/03/01 10:05,5,-1\n",
              csv("CTL0_DriveOpe_TagCount01.csv"));
    EXPECT_EQ("CTL0_CachePartition_WritePendingRate.csv\n" + head +
                  "No.,time,1\n1,2025/03/01 10:00,1.00\n2,2025/03/01 10:05,1.00\n",
              csv("CTL0_CachePartition_WritePendingRate.csv"));
    EXPECT_EQ("CTL0_Port_CTL_CMD_Time.csv\n" + head +
                  "No.,time,A,C\n1,2025/03/01 10:00,4294967298,-1\n2,2025/03/01 10:05,4294967298,"
                  "-1\n",
              csv("CTL0_Port_CTL_CMD_Time.csv"));
    // Two drives fit the first drive file, so no second part appears, and controller 1 asked for
    // no LU file.
    EXPECT_FALSE(written("CTL0_Drive_IORate02.csv"));
    EXPECT_FALSE(written("CTL1_Lu_IORate01.csv"));
}

// Four samples at 10:00 to 10:03; partition 3 turns valid on controller 0 from the third sample
// on.
TEST_F(PerformanceCSVTest, ChunksGiveTheFilesOfOneCall) {
    store(mngText("3.00"), listText(3));
    for (int m = 0; m < 4; ++m) {
        std::unique_ptr<PerformanceCollectGraph> g0 = record(m, 1);
        if (m >= 2)
            g0->cachepartition[3].valid = 1;  // a partition from sample 3 on
        sample(m, static_cast<unsigned>(m) + 1, g0.get());
    }
    // Narrows the window to 10:03 so it holds the four samples.
    info_.totime = {2025, 3, 1, 10, 3, 0};
    info_.opt[0].port = 0xFF;
    info_.opt[0].lu = 0x09;
    info_.opt[0].cachepartition = 0x1F;
    info_.opt[1].drive = 0x1FF;
    ASSERT_EQ(0, output(1, 4)) << apilog();
    const char *names[] = {"CTL0_Port_ReadHit.csv", "CTL0_Lu_ReadHit01.csv",
                           "CTL0_CachePartition_TotalUsageRate.csv", "CTL1_Drive_ReadRate01.csv"};
    std::string whole[4];
    for (int k = 0; k < 4; ++k)
        whole[k] = csv(names[k]);
    // The partition header keeps only partition 1, valid in the first sample, even though
    // partition 3 turns valid later.
    EXPECT_NE(std::string::npos, whole[2].find("No.,time,1\n")) << whole[2];
    // The second call appends samples 3 and 4 to the files of the first, and the result must equal
    // the one-call output.
    ASSERT_EQ(0, output(1, 2)) << apilog();
    ASSERT_EQ(0, output(3, 4)) << apilog();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(whole[k], csv(names[k])) << names[k];
}

TEST_F(PerformanceCSVTest, SplitFiles) {
    // 30 units of 15 HDUs give 450 drives; 300 LUs are listed.
    store(mngText("3.00", "4096", "30", "15"), listText(300));
    sample(0, 1);
    info_.opt[1].lu = 0x01;
    info_.opt[1].drive_opr_rate = 0x01;
    ASSERT_EQ(0, output(1, 1)) << apilog();
    auto columns = [&](const std::string &name) {
        const std::string t = csv(name);
        const std::size_t at = t.find("No.,time");
        const std::string line = t.substr(at, t.find('\n', at) - at);
        // Commas minus one, because the time column follows No.
        return static_cast<int>(std::count(line.begin(), line.end(), ',')) - 1;
    };
    // LU files hold 128 columns each: 128 + 128 + 44 = 300.
    EXPECT_EQ(128, columns("CTL1_Lu_IORate01.csv"));
    EXPECT_EQ(128, columns("CTL1_Lu_IORate02.csv"));
    EXPECT_EQ(44, columns("CTL1_Lu_IORate03.csv"));
    EXPECT_FALSE(written("CTL1_Lu_IORate04.csv"));
    // Drive files hold 120 columns each: 120 × 3 + 90 = 450, so four parts.
    EXPECT_EQ(120, columns("CTL1_DriveOpe_OperatingRate01.csv"));
    EXPECT_EQ(120, columns("CTL1_DriveOpe_OperatingRate03.csv"));
    EXPECT_EQ(90, columns("CTL1_DriveOpe_OperatingRate04.csv"));
    EXPECT_FALSE(written("CTL1_DriveOpe_OperatingRate05.csv"));

    // An empty LU section: no LU-type file.
    store(mngText("3.00"), listText(0));
    // Removed first, so that its absence after the next call shows nothing was written.
    ASSERT_EQ(0, ::unlink((out_ + "/CTL1_Lu_IORate01.csv").c_str()));
    ASSERT_EQ(0, output(1, 1)) << apilog();
    EXPECT_FALSE(written("CTL1_Lu_IORate01.csv"));
}

TEST_F(PerformanceCSVTest, OlderSampleFormats) {
    // "2.01": no vendor-unique parts, so the command columns read -1.
    store(mngText("2.01"), listText(3));
    std::unique_ptr<PerformanceCollectGraph> g = record(0, 1);
    std::string bytes(2 * kGraphRecordBytes, '\0');
    encodeGraphSample(*g, *g, reinterpret_cast<unsigned char *>(&bytes[0]));
    // A "2.01" sample holds only the leading part of each controller's record, so the two
    // truncated halves are joined.
    const std::size_t v2 = graphRecordBytes(GraphSampleLayout::kNoVendorUnique);
    ASSERT_TRUE(writeFile(dir_ + "/MonData/20250301100000.mon",
                          bytes.substr(0, v2) + bytes.substr(kGraphRecordBytes, v2)));
    info_.opt[0].vu_port = 0x4000;
    info_.opt[0].lu = 0x01;
    ASSERT_EQ(0, output(1, 1)) << apilog();
    EXPECT_NE(std::string::npos, csv("CTL0_Port_CTL_CMD_Time.csv").find("10:00,-1,-1\n"));
    EXPECT_NE(std::string::npos, csv("CTL0_Lu_IORate01.csv").find("10:00,10,-1,12\n"));

    // A short sample: what is missing reads as zero, so -1.
    store(mngText("3.00"), listText(3));
    // Only 100 bytes in all: the LU values read as zero with valid 0, so every LU column prints
    // -1.
    ASSERT_TRUE(writeFile(dir_ + "/MonData/20250301100000.mon", bytes.substr(0, 100)));
    ASSERT_EQ(0, output(1, 1)) << apilog();
    EXPECT_NE(std::string::npos, csv("CTL0_Lu_IORate01.csv").find("10:00,-1,-1,-1\n"));
}

TEST_F(PerformanceCSVTest, OutputRefusals) {
    store(mngText("3.00"), listText(3));
    sample(0, 1);
    info_.opt[0].cache = 0x01;
    // With one sample, data 2 selects nothing and the call returns 0 without error.
    EXPECT_EQ(0, output(2, 2));  // one sample: data 2 is beyond it
    EXPECT_EQ(0, output(1, 1));
    sample(5, 2);
    // Appending to a file that is not there.
    ASSERT_EQ(0, ::unlink((out_ + "/CTL0_Cache_WritePendingRate.csv").c_str()));
    // Data 2 is appended to an existing file; with that file removed, the open fails with 1375.
    EXPECT_EQ(1375, output(2, 2));
    EXPECT_TRUE(logged("File open error, Filename=" + out_ + "/CTL0_Cache_WritePendingRate.csv"))
        << apilog();
    // A plain file where the directory should be.
    const std::string plain = homeFile("plain");
    ASSERT_TRUE(writeFile(plain, "x"));
    info_.dirname = plain.c_str();
    // A plain file as output directory gives 1374.
    EXPECT_EQ(1374, output(1, 1));
    // Paths over 250 characters.
    const std::string longDir = "/" + std::string(250, 'd');
    info_.dirname = longDir.c_str();
    // A 251-character directory gives 1376, a 231-character one 1373.
    EXPECT_EQ(1376, output(1, 1));
    const std::string nearly = "/" + std::string(230, 'd');
    info_.dirname = nearly.c_str();
    EXPECT_EQ(1373, output(1, 1));
    // An empty directory name: the working directory.
    const std::string here = homeFile("here");
    ::mkdir(here.c_str(), 0777);
    char cwd[4096];
    ASSERT_NE(nullptr, ::getcwd(cwd, sizeof cwd));
    // The working directory is restored before rc is checked, so a failure cannot leave later
    // tests running in here.
    ASSERT_EQ(0, ::chdir(here.c_str()));
    info_.dirname = "";
    const int rc = output(1, 1);
    ASSERT_EQ(0, ::chdir(cwd));
    EXPECT_EQ(0, rc) << apilog();
    EXPECT_EQ(0, ::access((here + "/CTL0_Cache_WritePendingRate.csv").c_str(), F_OK));
}

TEST_F(PerformanceCSVTest, ApiArgumentChecks) {
    unsigned int n = 7;
    // Each null pointer is refused with 258 and logged by its parameter name.
    EXPECT_EQ(258, QV_GetPerformanceCSVNum(nullptr, nullptr, nullptr));
    EXPECT_TRUE(logged("Invalid Parameter csvInfo = NULL")) << apilog();
    EXPECT_EQ(258, QV_GetPerformanceCSVNum(nullptr, &info_, nullptr));
    EXPECT_TRUE(logged("Invalid Parameter targetFileNum = NULL"));
    EXPECT_EQ(258, QV_PerformanceOutputCSV(nullptr, nullptr));
    // No directory: the home directory's store, never initialised.
    EXPECT_EQ(1366, QV_GetPerformanceCSVNum(nullptr, &info_, &n));
    EXPECT_EQ(1u, n);

    // The entry lines carry the argument words.
    std::unique_ptr<PerformanceMngInfo> mng(new PerformanceMngInfo());
    // Called with null arguments only so that each API writes its entry line to the log.
    QV_PerformanceDataInitialize(nullptr, nullptr, nullptr);
    QV_PerformanceDataOutput(nullptr, nullptr);
    QV_PerformanceInputMngFile(nullptr, mng.get());
    QV_GetPfmFileMaxCount(&n);
    const std::string log = apilog();
    const struct {
        const char *name;
        int words;
    } entries[] = {{"QV_PerformanceDataInitialize", 3}, {"QV_PerformanceDataOutput", 2},
                   {"QV_GetPerformanceCSVNum", 3},      {"QV_PerformanceOutputCSV", 2},
                   {"QV_PerformanceInputMngFile", 2},   {"QV_GetPfmFileMaxCount", 1}};
    for (const auto &e : entries) {
        SCOPED_TRACE(e.name);
        // The name can appear in other lines; the loop skips to the one where spaces and then
        // Execute follow the name.
        std::size_t at = log.find(std::string(e.name) + " ");
        while (at != std::string::npos &&
               log.compare(log.find_first_not_of(' ', at + std::strlen(e.name)), 7, "Execute") != 0)
            at = log.find(std::string(e.name) + " ", at + 1);
        ASSERT_NE(std::string::npos, at) << log;
        const std::string line = log.substr(at, log.find('\n', at) - at);
        int words = 0;
        // Each argument word prints as " 0x…", so counting them gives the number of arguments
        // logged, e.g. 3 for QV_PerformanceDataInitialize.
        for (std::size_t k = line.find(" 0x"); k != std::string::npos; k = line.find(" 0x", k + 1))
            ++words;
        EXPECT_EQ(e.words, words) << line;
    }
}

}  // namespace performancecsvtest
