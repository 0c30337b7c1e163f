// The performance store API: pointer refusals with their messages, the home
// directory's store when no directory is given, the management file read
// back, and the text-file maximum of "pfmconf.inf".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "tests/support/RegistryHome.h"
#include "tests/support/TestHome.h"

namespace performancestoreapitest {

using testsupport::writeFile;

// The fixture provides the home directory together with homeFile(), logged() and apilog().
class PerformanceStoreApiTest : public testsupport::RegistryHomeTest {};

TEST_F(PerformanceStoreApiTest, MissingPointersAreRefusedWithTheirMessages) {
    EXPECT_EQ(258, QV_PerformanceDataInitialize(nullptr, nullptr, nullptr));
    EXPECT_TRUE(logged("Invalid Parameter info = NULL")) << apilog();
    EXPECT_EQ(258, QV_PerformanceDataOutput(nullptr, nullptr));
    EXPECT_TRUE(logged("Invalid Parameter graphInfo = NULL"));
    std::unique_ptr<PerformanceCollectGraph> g(new PerformanceCollectGraph());
    // Only the second graph pointer is null; the message names that index.
    PerformanceCollectGraphInfo one{{g.get(), nullptr}};
    EXPECT_EQ(258, QV_PerformanceDataOutput(nullptr, &one));
    EXPECT_TRUE(logged("Invalid Parameter graphInfo->graphinfo[1] = NULL"));
    EXPECT_EQ(258, QV_PerformanceInputMngFile(nullptr, nullptr));
    EXPECT_TRUE(logged("Invalid Parameter mngInfo = NULL"));
    EXPECT_EQ(258, QV_GetPfmFileMaxCount(nullptr));
    EXPECT_TRUE(logged("Invalid Parameter : count = NULL"));
}

TEST_F(PerformanceStoreApiTest, TheHomeDirectorysStoreWhenNoDirectoryIsGiven) {
    std::unique_ptr<PerformanceMngInfo> info(new PerformanceMngInfo());
    // With no directory given, the store is the home directory's MonData. A missing management
    // file gives 1366 and logs its full path.
    EXPECT_EQ(1366, QV_PerformanceInputMngFile(nullptr, info.get()));
    EXPECT_TRUE(logged("File open error, Filename=" + homeFile("MonData/monitoring.dat")))
        << apilog();
    ::mkdir(homeFile("MonData").c_str(), 0777);
    ASSERT_TRUE(writeFile(
        homeFile("MonData/monitoring.dat"),
        "TORQVer=1.0\nUnitName=array1\nMicroRev=065C/M\nDeviceName=QV600\nPortMaxCount=2\n"
        "RGMaxCount=60\nLUMaxCount=3\nCacheMaxCount=2\nProcessorMaxCount=1\nhdd_hdu_count=15\n"
        "hdd_unit_count=2\nBack-endMaxCount=4\nCachePartitionMaxCount=4\nSerialNo=12345678\n"
        "IntervalTime=60\nControllerCondition=SINGLE\nCTL0=VALID\nCTL1=INVALID\n"
        "PortInfo=Start\nRaidLuInfo=Start\nCacheInfo=Stop\nProcessorInfo=Stop\nDriveInfo=Stop\n"
        "DriveOprInfo=Stop\nBack-endInfo=Start\nStructVer=2.00\nFrom=20250301100000\n"
        "To=20250301110000\n"));
    ASSERT_EQ(0, QV_PerformanceInputMngFile(nullptr, info.get())) << apilog();
    EXPECT_STREQ("array1", info->unitname);
    EXPECT_STREQ("2.00", info->structver);
    // Three of the Start lines (PortInfo, RaidLuInfo, Back-endInfo) make up the three bits of
    // 0x13, while the Stop lines add none.
    EXPECT_EQ(0x13u, info->cfg);
    // ControllerCondition=SINGLE reads as 0, and CTL1=INVALID also reads as 0.
    EXPECT_EQ(0, info->ctlcond);
    EXPECT_EQ(0, info->ctl1);
    // The hour is taken from To=20250301110000.
    EXPECT_EQ(11, info->totime.hour);
}

TEST_F(PerformanceStoreApiTest, TextFileMaximum) {
    const struct {
        const char *file;
        unsigned int count;
    } cases[] = {{nullptr, 20000},
                 {"PerformanceTextFileMax=150000\n", 20000},
                 {"PerformanceTextFileMax=30000\n", 30000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file != nullptr ? c.file : "no file");
        // Removing the file first keeps a case from seeing the file the previous case wrote.
        std::remove(homeFile("pfmconf.inf").c_str());
        if (c.file != nullptr) {
            ASSERT_TRUE(writeFile(homeFile("pfmconf.inf"), c.file));
        }
        // Starting count at 1 shows that the call overwrites it in every case.
        unsigned int count = 1;
        EXPECT_EQ(0, QV_GetPfmFileMaxCount(&count));
        EXPECT_EQ(c.count, count);
    }
}

}  // namespace performancestoreapitest
