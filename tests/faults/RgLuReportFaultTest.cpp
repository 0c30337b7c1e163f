// QV_RgLuFileOutput with each write, fsync and rename failing in turn: a
// failed report leaves the older file byte for byte and nothing beside it;
// a successful one leaves the whole new report.
#include <gtest/gtest.h>

#include <string>

#include "brelmox/brelmox.h"
#include "tests/faults/FaultLoop.h"
#include "tests/support/TestHome.h"
#include "tests/support/VolumeArray.h"

namespace {

using arraysim::hex;
using testsupport::readFile;
using testsupport::writeFile;

class RgLuReportFaultTest : public testsupport::VolumeArrayTest {};

TEST_F(RgLuReportFaultTest, OldReportOrWholeNewReport) {
    startVariant(testsupport::volumes::kRE500);
    // One RAID group (RAID 5), LU 0 defined, LU 1 undefined.
    putPage(0x3A, testsupport::patched(testsupport::pageBody(0x3A, 336),
                                       {{4, hex("80 05 00 00 05 01")}}));
    testsupport::Bytes lus = testsupport::vendorBody(0x16, 8205);
    for (std::size_t at = 16 + 2; at < lus.size(); at += 128)
        lus[at] = 0x01;
    putPage(0x3E, testsupport::patched(lus, {{16, hex("00 00 00 00 05 01 00 00 00 00 10 00")}}),
            0x16);
    const std::string path = homeFile("rglu.txt");
    const std::string oldText = "older report\n";
    const std::set<std::string> before = [&] {
        writeFile(path, oldText);
        return faulttest::listing(home());
    }();

    int failed265 = 0;
    const int faults = faulttest::faultLoop(
        "write,fsync,rename", [&] { writeFile(path, oldText); },
        [&] { return QV_RgLuFileOutput("array1", path.c_str()); },
        [&](int rc, bool, const std::string &) {
            const std::string now = readFile(path);
            if (rc == 0) {
                EXPECT_EQ(now.rfind("Array unit configuration information list.\n\n", 0), 0u)
                    << now;
                EXPECT_NE(now.find("  After 1, not define.\n"), std::string::npos) << now;
            } else {
                EXPECT_EQ(now, oldText);
            }
            if (rc == QV_ERR_WRITE)
                ++failed265;
            EXPECT_EQ(faulttest::listing(home()), before);
        });
    EXPECT_GT(faults, 2);
    EXPECT_GE(failed265, 2);  // the report's write, its fsync or its rename
}

}  // namespace
