// The performance store's initialisation against simulated QV700 and QV600
// arrays (management file byte for byte, the array's list saved), and the
// RAID-group/LU list read back in both forms: the lists the initialisation
// saved, and every fault of a hand-written list with its message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "features/performance/PerformanceStore.h"
#include "tests/configfiles/RaidLuArrays.h"
#include "tests/performance/PerformanceFixture.h"

namespace raidlureadbacktest {

using testsupport::readFile;
using testsupport::writeFile;

// The whole record is zeroed first, so padding and unset fields are zero. That lets a later memcmp
// against the read-back record compare every byte. The limits set here are the ones mngText writes
// out: portMaxCount 2 becomes "PortMaxCount=2", ctlcond 1 becomes "ControllerCondition=DUAL", and
// with cfg 0x03 only PortInfo and RaidLuInfo read Start.
std::unique_ptr<PerformanceMngInfo> mngRecord(int qvType, int deviceType) {
    std::unique_ptr<PerformanceMngInfo> i(new PerformanceMngInfo());
    std::memset(i.get(), 0, sizeof *i);
    std::strcpy(i->unitname, "array1");
    std::strcpy(i->microver, "0712/A01");
    std::strcpy(i->serialno, "70000001");
    i->qv_type = qvType;
    i->device_type = static_cast<unsigned int>(deviceType);
    i->portMaxCount = 2;
    i->rgMaxCount = 60;
    i->luMaxCount = 4096;
    i->cacheMaxCount = 2;
    i->processorMaxCount = 1;
    i->hdd_hdu_count = 15;
    i->hdd_unit_count = 2;
    i->backendMaxCount = 4;
    i->cachepartitionMaxCount = 4;
    i->ctlcond = 1;
    i->ctl0 = i->ctl1 = 1;
    i->intervaltime = 60;
    i->cfg = 0x03;
    return i;
}

// The management file the initialisation writes for mngRecord.
std::string mngText(const std::string &torqver, const std::string &device, const std::string &micro,
                    const std::string &ports) {
    // The port lines are inserted between CachePartitionMaxCount and SerialNo. The From and To
    // stamps are expected as all zeros, so nothing time-dependent enters the byte-for-byte
    // comparison.
    return "TORQVer=" + torqver + "\nUnitName=array1\nMicroRev=" + micro +
           "\nDeviceName=" + device +
           "\nPortMaxCount=2\nRGMaxCount=60\nLUMaxCount=4096\nCacheMaxCount=2\n"
           "ProcessorMaxCount=1\nhdd_hdu_count=15\nhdd_unit_count=2\nBack-endMaxCount=4\n"
           "CachePartitionMaxCount=4\n" +
           ports +
           "SerialNo=70000001\nIntervalTime=60\nControllerCondition=DUAL\nCTL0=VALID\n"
           "CTL1=VALID\nPortInfo=Start\nRaidLuInfo=Start\nCacheInfo=Stop\nProcessorInfo=Stop\n"
           "DriveInfo=Stop\nDriveOprInfo=Stop\nBack-endInfo=Stop\nStructVer=3.00\n"
           "From=00000000000000\nTo=00000000000000\n";
}

// Only the first revision string is kept. TORQVer in the management file must equal it, and the
// other two buffers are discarded.
std::string apiRevision() {
    char rev[16] = {}, irev[16] = {}, copyright[64] = {};
    QV_APIRevision(rev, irev, copyright);
    return rev;
}

class StoreInitialisationTest : public raidluarrays::RaidLuArrayTest {
  protected:
    void SetUp() override {
        RaidLuArrayTest::SetUp();
        dir_ = homeFile("stores");
        ::mkdir(dir_.c_str(), 0777);
        store_ = dir_ + "/MonData";
    }
    // A fresh manager is made for each call, so no limits or state carry over from earlier reads.
    // The return is performanceDataInitialize's code, and the tests expect 0.
    int initialize(PerformanceMngInfo *info) {
        std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
        return m->performanceDataInitialize(dir_.c_str(), info);
    }
    // A manager holding the limits of the store's management file.
    std::unique_ptr<PerformanceManager> managerOfStore() {
        // performanceInputMngFile loads the rg and lu limits into m, which inputRaidLuFile relies
        // on afterwards. A failure is only recorded by EXPECT, and the manager is still returned.
        std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
        std::unique_ptr<PerformanceMngInfo> back(new PerformanceMngInfo());
        PerformanceMngLocalInfo local{};
        EXPECT_EQ(0, m->performanceInputMngFile(dir_.c_str(), back.get(), &local)) << apilog();
        return m;
    }
    std::string dir_;
    std::string store_;
};

// A QV700S with the two-port option board on both controllers (page 33
// body 1732) and the ports mounted: controller 0 port 1, controller 1
// ports 0 and 1 (body 1712 + 4 x controller + port, bit 0).
TEST_F(StoreInitialisationTest, QV700PortMapsAndItsListReadBack) {
    // Each controller's four bytes hold one mounted bit per port. Controller 0's "00 01" sets only
    // port 1, which gives the port map 0b10 = 2. Controller 1's "01 01" sets ports 0 and 1, which
    // gives 0b11 = 3. These are the values expected as CTL0_Port and CTL1_Port.
    startQV700({testsupport::page33At(1732, "03"), testsupport::page33At(1712, "00 01 00 00"),
                testsupport::page33At(1716, "01 01 00 00")});
    // This type and device pair must produce the DeviceName line "QV700H" in the management file.
    std::unique_ptr<PerformanceMngInfo> info = mngRecord(QV_TYPE_QV700, QV_DEVICE_H);
    ASSERT_EQ(0, initialize(info.get())) << apilog();
    EXPECT_EQ(mngText(apiRevision(), "QV700H", "0712/A01", "CTL0_Port=2\nCTL1_Port=3\n"),
              readFile(store_ + "/monitoring.dat"));
    // Initialisation writes structver back into the caller's record. This is why the memcmp below
    // can match the read-back record byte for byte.
    EXPECT_STREQ("3.00", info->structver);

    std::unique_ptr<PerformanceMngInfo> back(new PerformanceMngInfo());
    PerformanceMngLocalInfo local{};
    std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
    ASSERT_EQ(0, m->performanceInputMngFile(dir_.c_str(), back.get(), &local));
    EXPECT_EQ(0, std::memcmp(info.get(), back.get(), sizeof *back));
    // The port maps come back in the local record as the same numbers the file holds: 2 and 3.
    EXPECT_EQ(2u, local.ctl0_ports);
    EXPECT_EQ(3u, local.ctl1_ports);

    // The saved list is the array's: RAID groups 0 and 1, no LU.
    ASSERT_EQ(0, QV_RaidLuExport("array1", nullptr, homeFile("list.txt").c_str()));
    const std::string list = readFile(store_ + "/logicalconfig.dat");
    // Only the text from character 200 on has to match, so the two lists may differ within their
    // leading part.
    EXPECT_EQ(readFile(homeFile("list.txt")).substr(200), list.substr(200));
    std::unique_ptr<RaidLUInformation> rl(new RaidLUInformation());
    // start_drive_used[0][0] and [1][0] are both set, matching group 0's start at unit 0 and group
    // 1's start at unit 1, both at HDU 0.
    ASSERT_EQ(0, m->inputRaidLuFile2(dir_.c_str(), rl.get())) << apilog();
    ASSERT_EQ(2, rl->rgparam.rg_count);
    EXPECT_EQ(0, rl->rgparam.rg[0].rgnum);
    EXPECT_EQ(1, rl->rgparam.rg[1].rgnum);
    EXPECT_EQ(1, rl->rgparam.rg[1].start_unit_no);
    EXPECT_EQ(1, m->start_drive_used[0][0]);
    EXPECT_EQ(1, m->start_drive_used[1][0]);
    // With no LU on the array, the first LU entry already carries status 1, the same mark later
    // cases expect after the last listed LU.
    EXPECT_EQ(1, rl->luparam[0].status);
}

TEST_F(StoreInitialisationTest, QV600PortCountAndItsListReadBack) {
    startQV600();
    // Controller 0 answers page 3E/25 with a check condition. Initialisation must still succeed
    // and record 3 ports for each controller.
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x95, 0x36).forPage(0x3E, 0x25));
    std::unique_ptr<PerformanceMngInfo> info = mngRecord(QV_TYPE_QV600, 0);
    // The QV600 revision replaces the default so that MicroRev in the expected text reads
    // "065C/M".
    std::strcpy(info->microver, "065C/M");
    ASSERT_EQ(0, initialize(info.get())) << apilog();
    EXPECT_EQ(mngText(apiRevision(), "QV600", "065C/M", "CTL0_Port=3\nCTL1_Port=3\n"),
              readFile(store_ + "/monitoring.dat"));

    std::unique_ptr<PerformanceManager> m = managerOfStore();
    // The caller owns both arrays. The reader marks the end of each: rgnum -1 after the last RAID
    // group, and status 1 after the last LU.
    std::unique_ptr<RaidGroup[]> rgs(new RaidGroup[QV_PFM_RGS]);
    std::unique_ptr<LogicalUnit[]> lus(new LogicalUnit[QV_PFM_LUS]);
    ASSERT_EQ(0, m->inputRaidLuFile(dir_.c_str(), rgs.get(), lus.get())) << apilog();
    EXPECT_EQ(0, rgs[0].rgnum);
    EXPECT_EQ(1, rgs[1].rgnum);
    EXPECT_EQ(-1, rgs[2].rgnum);
    // LU 5, a V-VOL, is written behind "#" and read as an LU.
    const int numbers[] = {0, 1, 3, 5};
    const int states[] = {0, 2, 2, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(numbers[k], lus[k].luNumber);
        EXPECT_EQ(states[k], lus[k].status);
    }
    EXPECT_EQ(1, lus[4].status);
}

// ---- The list reader over hand-written lists ----

const char kQV700List[] =
    "Array unit configuration information list.\n"
    "\n"
    "QV Name : array1\n"
    "Date : 2025/03/01 10:00:00 \n"
    "Micro Program Revision : 0712/A01\n"
    "Array Unit Type : QV700\n"
    "Serial Number : 70000001\n"
    "\n"
    "---- RAID Configuration Information ----\n"
    "    ---- RAID Configuration ----\n"
    "    RAID   RAID      Start Location     Number of HDU    Number of     Free Capacity  "
    "Type\n"
    "    Group  Level  [Unit No.   HDU No.]  in parity group  parity group        [block]\n"
    "        0  5              0          0                6             2     4294967296  FC\n"
    "        1  1              1          0                2             1              0  AT\n"
    "\n"
    "    -- End\n"
    "\n"
    "    ---- Drive Location of RAID Group ----\n"
    "    RAID Group   Drive Location(Unit No.-HDU No.)\n"
    "             0   0-0     0-1  \n"
    "             1   1-0     1-1  \n"
    "\n"
    "    -- End\n"
    "-- End\n"
    "\n"
    "---- LU Configuration Information ----\n"
    "   LU     Capacity  Status     Staging  Number of    Number of    RAID   RAID   Number of"
    "        Stripe Size     Capacity   Type\n"
    "   No.     [block]             [block]  Current CTL  Default CTL  Group  Level  Cache "
    "Partition          [KB]     [MB/GB]\n"
    "      0        4096  Normal          32            1            0      0  5             "
    "     0           256      2.0 MB   FC\n"
    "#     2        2048  Regressed        0            0            1      1  1             "
    "    --            64      1.0 MB   AT\n"
    "\n"
    "-- End\n"
    "\n"
    "---- Drive Configuration Information ----\n";

// Only the first occurrence is replaced. If the pattern is missing, the test fails and the text is
// returned unchanged, so a stale pattern shows up instead of the unaltered list being tested
// quietly.
std::string replaced(std::string text, const std::string &from, const std::string &to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The limits are set straight on the manager instead of being read from a management file. The
// edges trace against them: with rg_max 60, RAID group 60 is refused in the fault cases, and with
// hdu_max 15 the QV700 list accepts a start at slot 14.
class ListReadBackTest : public performancetest::PerformanceTest {
  protected:
    void SetUp() override {
        PerformanceTest::SetUp();
        dir_ = homeFile("stores");
        ::mkdir(dir_.c_str(), 0777);
        ::mkdir((dir_ + "/MonData").c_str(), 0777);
        m_.reset(PerformanceManager::create(nullptr));
        m_->rg_max = 60;
        m_->lu_max = 4096;
        m_->unit_max = 2;
        m_->hdu_max = 15;
    }
    // Writes the file both readers open, which is dir_/MonData/logicalconfig.dat.
    void list(const std::string &text) {
        ASSERT_TRUE(writeFile(dir_ + "/MonData/logicalconfig.dat", text));
    }
    int readQV700() { return m_->inputRaidLuFile2(dir_.c_str(), info_.get()); }
    // Each case looks for its message in a log of its own.
    void forgetLog() { ASSERT_TRUE(writeFile(logDir() + "/apilog", "")); }
    int readOlder() { return m_->inputRaidLuFile(dir_.c_str(), rgs_.get(), lus_.get()); }

    std::string dir_;
    std::unique_ptr<PerformanceManager> m_;
    std::unique_ptr<RaidLUInformation> info_{new RaidLUInformation()};
    std::unique_ptr<RaidGroup[]> rgs_{new RaidGroup[QV_PFM_RGS]};
    std::unique_ptr<LogicalUnit[]> lus_{new LogicalUnit[QV_PFM_LUS]};
};

// Each case alters one row or header of kQV700List and must still read with the same values. RAID
// 6 over 17 drives is accepted while 31 drives is refused below. Free capacities 2^31 = 2147483648
// and 2^32 = 4294967296 both read without error. The "AT" group reads as rg_type 1.
TEST_F(ListReadBackTest, QV700ListValuesAndAcceptedEdges) {
    const std::string rg0 =
        "        0  5              0          0                6             2     4294967296  FC";
    const struct {
        const char *label;
        std::string text;
    } cases[] = {
        {"as written", kQV700List},
        {"blanks before the colon", replaced(kQV700List, "QV Name :", "QV Name      :")},
        {"RAID 6 of 17 drives", replaced(kQV700List, rg0, "0 6 0 0 17 2 4294967296 FC")},
        {"start at slot 14", replaced(kQV700List, rg0, "0 5 0 14 6 2 4294967296 FC")},
        {"free capacity 2^31", replaced(kQV700List, rg0, "0 5 0 0 6 2 2147483648 FC")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        list(c.text);
        ASSERT_EQ(0, readQV700()) << apilog();
        ASSERT_EQ(2, info_->rgparam.rg_count);
        EXPECT_EQ(1, info_->rgparam.rg[1].rgnum);
        EXPECT_EQ(1, info_->rgparam.rg[1].rg_type);
        EXPECT_EQ(0, info_->luparam[0].luNumber);
        EXPECT_EQ(0, info_->luparam[0].status);
        EXPECT_EQ(256, info_->luparam[0].stripe);
        EXPECT_EQ(2, info_->luparam[1].luNumber);  // behind "#"
        EXPECT_EQ(2, info_->luparam[1].status);
        EXPECT_EQ(1, info_->luparam[2].status);  // unused
    }
}

// Every fault, whether in the header, a RAID-group row, a separator or an LU row, returns 1382 and
// logs its own message.
TEST_F(ListReadBackTest, QV700ListFaults) {
    const std::string rg0 =
        "        0  5              0          0                6             2     4294967296  FC";
    const std::string lu0 =
        "      0        4096  Normal          32            1            0      0  5"
        "                  0           256      2.0 MB   FC";
    // "repeated start" moves group 1 onto unit 0 HDU 0, where group 0 already starts. "LU twice"
    // uncomments LU 2 and renumbers it to 0. A "#" before an LU row still reads the row, but a "#"
    // before the LU section header hides the header.
    const struct {
        const char *label;
        std::string text;
        const char *message;
    } cases[] = {
        {"first line", replaced(kQV700List, "list.", "list"), "There is no header."},
        {"header item", replaced(kQV700List, "Date :", "Dated :"), "Header Error."},
        {"missing header item", replaced(kQV700List, "Serial Number : 70000001\n", ""),
         "Header Error."},
        {"repeated start", replaced(kQV700List, "1  1              1          0", "1 1 0 0"),
         "The double definition of the start position drive is carried out."},
        {"31 drives", replaced(kQV700List, rg0, "0 5 0 0 31 2 0 FC"),
         "hdu in parity groups inaccurate."},
        {"RAID group beyond the count", replaced(kQV700List, rg0, "60 5 0 0 6 2 0 FC"),
         "There is too much RG. : RG No. = 60"},
        {"RAID group twice", replaced(kQV700List, "1  1              1", "0  1              1"),
         "Double definition, RG No. = 0"},
        {"seven RAID-group fields", replaced(kQV700List, rg0, "0 5 0 0 6 2 0"),
         "The number of parameter is inaccurate."},
        {"RAID type", replaced(kQV700List, rg0, "0 5 0 0 6 2 0 SAS"), "RG Type illegal, Type=SAS"},
        {"no end separator", replaced(kQV700List, "    -- End\n-- End\n", "    -- End\n"),
         "End Separator is nothing."},
        {"stripe 128", replaced(kQV700List, lu0, "0 4096 Normal 32 1 0 0 5 0 128 2.0 MB FC"),
         "The stripe size is inaccurate."},
        {"twelve LU fields", replaced(kQV700List, lu0, "0 4096 Normal 32 1 0 0 5 0 256 2.0 MB"),
         "The number of parameters is inaccurate."},
        {"LU status", replaced(kQV700List, lu0, "0 4096 Unknown 32 1 0 0 5 0 256 2.0 MB FC"),
         "The status is inaccurate."},
        {"LU twice", replaced(kQV700List, "#     2", "      0"),
         "The double definition of the LU No. is carried out."},
        {"LU RAID group", replaced(kQV700List, lu0, "0 4096 Normal 32 1 0 60 5 0 256 2.0 MB FC"),
         "The RG No. is outside the range."},
        {"commented header",
         replaced(kQV700List, "---- LU Configuration Information ----",
                  "#---- LU Configuration Information ----"),
         "There is no LU Configuration header."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        list(c.text);
        forgetLog();
        // A content fault gives 1382, while a missing file gives 1381, as MissingListAndLongLines
        // checks.
        EXPECT_EQ(1382, readQV700());
        EXPECT_TRUE(logged(c.message)) << apilog();
    }
}

// The reader for older lists is checked against a list file kept in the source tree. It fills the
// separate RaidGroup and LogicalUnit arrays and marks their ends as the QV600 initialisation test
// does.
TEST_F(ListReadBackTest, OlderListValuesAndFaults) {
    const std::string golden =
        readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/configfiles/data/rglist_qv600.txt");
    ASSERT_FALSE(golden.empty());
    list(golden);
    ASSERT_EQ(0, readOlder()) << apilog();
    EXPECT_EQ(0, rgs_[0].rgnum);
    EXPECT_EQ(129, rgs_[1].level);
    EXPECT_EQ(2, rgs_[1].unit_type);
    EXPECT_EQ(-1, rgs_[2].rgnum);
    EXPECT_EQ(3, lus_[2].luNumber);
    EXPECT_EQ(7, lus_[2].rgNumber);
    EXPECT_EQ(5, lus_[3].luNumber);
    EXPECT_EQ(1, lus_[4].status);

    // rg0 is group 0's row in that file. The older reader refuses several rows the QV700 reader
    // accepts: RAID 6, 17 drives, a start at slot 14, and seven fields.
    const std::string rg0 =
        " 0     5        0         0             5                1           5368709120  FC";
    const struct {
        const char *label;
        std::string text;
        const char *message;  // besides the format message
    } cases[] = {
        {"first line", replaced(golden, "list.", "list"), nullptr},
        {"header item", replaced(golden, "Date :", "Dated :"), nullptr},
        {"start at slot 14", replaced(golden, rg0, "0 5 0 14 5 1 0 FC"),
         "Start Unit illegal, Start Unit No.=0, Location HDU No.=14"},
        {"RAID 6", replaced(golden, rg0, "0 6 0 0 5 1 0 FC"), nullptr},
        {"17 drives", replaced(golden, rg0, "0 5 0 0 17 1 0 FC"), nullptr},
        {"free capacity past 64 bits", replaced(golden, "5368709120", "99999999999999999999"),
         nullptr},
        {"seven fields under a type column", replaced(golden, rg0, "0 5 0 0 5 1 0"), nullptr},
        {"LU type", replaced(golden, "2.0 MB  FC", "2.0 MB  SAS"), "LU Type illegal, Type=SAS"},
        {"LU status", replaced(golden, "Invalidated(Unformat)", "Invalidated(Gone)"), nullptr},
    };
    // Most faults log only the generic file-format message. The cases with a message of their own
    // check for that message instead.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        list(c.text);
        forgetLog();
        EXPECT_EQ(1382, readOlder());
        EXPECT_TRUE(logged(c.message != nullptr ? c.message
                                                : "File format error, Filename=logicalconfig.dat"))
            << apilog();
    }
}

// No list has been written yet, so both readers return 1381. The QV700 reader logs the full path
// it tried to open.
TEST_F(ListReadBackTest, MissingListAndLongLines) {
    EXPECT_EQ(1381, readQV700());
    EXPECT_TRUE(logged("File open error, Filename=" + dir_ + "/MonData/logicalconfig.dat"))
        << apilog();
    EXPECT_EQ(1381, readOlder());
    // A line over 256 characters is the tokenizer's code.
    list(replaced(kQV700List, "QV Name : array1", "QV Name : " + std::string(260, 'a')));
    EXPECT_EQ(1382, readQV700());  // a header item line that cannot be read
    // When an overlong line comes first, the reader returns 261 and logs the read failure instead.
    list(std::string(300, 'a') + "\n" + kQV700List);
    EXPECT_EQ(261, readQV700());
    EXPECT_TRUE(logged("File read was failed, Filename=logicalconfig.dat")) << apilog();
}

}  // namespace raidlureadbacktest
