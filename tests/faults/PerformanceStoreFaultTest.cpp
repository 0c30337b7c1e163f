// Storing a performance sample with each write, fsync and rename failing in
// turn: the management file is either the earlier one byte for byte or the
// new one, the store stays readable and no temporary file is left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "brelmox/brelmox.h"
#include "brelmox/results.h"
#include "tests/faults/FaultLoop.h"
#include "tests/support/TestHome.h"

namespace performancestorefaulttest {

using testsupport::readFile;
using testsupport::writeFile;

const char kMng[] =
    "TORQVer=1.0\nUnitName=array1\nMicroRev=065C/M\nDeviceName=QV600\nPortMaxCount=2\n"
    "RGMaxCount=60\nLUMaxCount=3\nCacheMaxCount=2\nProcessorMaxCount=1\nhdd_hdu_count=15\n"
    "hdd_unit_count=2\nBack-endMaxCount=4\nCachePartitionMaxCount=4\nCTL0_Port=3\nCTL1_Port=3\n"
    "SerialNo=12345678\nIntervalTime=60\nControllerCondition=DUAL\nCTL0=VALID\nCTL1=VALID\n"
    "PortInfo=Start\nRaidLuInfo=Start\nCacheInfo=Stop\nProcessorInfo=Stop\nDriveInfo=Stop\n"
    "DriveOprInfo=Stop\nBack-endInfo=Stop\nStructVer=3.00\nFrom=00000000000000\n"
    "To=00000000000000\n";

class PerformanceStoreFaultTest : public testsupport::HomeTest {};

TEST_F(PerformanceStoreFaultTest, ManagementFileIsEarlierOrNew) {
    const std::string dir = homeFile("stores");
    const std::string store = dir + "/MonData";
    const std::string mng = store + "/monitoring.dat";
    ::mkdir(dir.c_str(), 0777);
    ::mkdir(store.c_str(), 0777);
    std::unique_ptr<PerformanceCollectGraph> g(new PerformanceCollectGraph());
    std::memset(g.get(), 0, sizeof *g);
    g->mtime[1].tm_year = 125;
    g->mtime[1].tm_mon = 2;
    g->mtime[1].tm_mday = 1;
    g->mtime[1].tm_hour = 10;
    PerformanceCollectGraphInfo info{{g.get(), g.get()}};
    const std::string sample = store + "/20250301100000.mon";
    auto prepare = [&] {
        writeFile(mng, kMng);
        std::remove(sample.c_str());
    };
    prepare();
    ASSERT_EQ(0, QV_PerformanceDataOutput(dir.c_str(), &info));
    const std::string stored = readFile(mng);
    ASSERT_NE(stored, kMng);
    prepare();
    const std::set<std::string> before = faulttest::listing(store);

    int failed = 0;
    const int faults = faulttest::faultLoop(
        "write,fsync,rename", prepare, [&] { return QV_PerformanceDataOutput(dir.c_str(), &info); },
        [&](int rc, bool, const std::string &) {
            const std::string now = readFile(mng);
            if (rc == 0) {
                EXPECT_EQ(now, stored);
            } else {
                EXPECT_EQ(rc, QV_ERR_WRITE);
                EXPECT_EQ(now, kMng);
                ++failed;
            }
            std::set<std::string> names = faulttest::listing(store);
            names.erase("20250301100000.mon");  // written before the management file
            EXPECT_EQ(names, before);
        });
    EXPECT_GE(faults, 4);
    EXPECT_GE(failed, 4);  // the sample's and the management file's write, fsync, rename
}

}  // namespace performancestorefaulttest
