// QV_RgLuFileOutput against the simulated RE500: the report byte for byte
// (the Date by pattern), the model refusal and a failing read that keeps an
// older file. Pages: 3A (RAID groups, entry g at 4 + 16 g: +0 flags, +1
// level, +2 start port, +3 start row, +4 width, +5 depth) and 3E/16 (LUs,
// entry i at 16 + 128 i: +0 number, +1 current (high) and default (low)
// controller, +2 condition (low nibble), +3 RAID group, +8 capacity (32),
// +12 staging (16)).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "brelmox/brelmox.h"
#include "tests/support/TestHome.h"
#include "tests/support/VolumeArray.h"

namespace {

using arraysim::hex;
using testsupport::be;
using testsupport::fileExists;
using testsupport::pageBody;
using testsupport::readFile;
using testsupport::vendorBody;
using testsupport::writeFile;
namespace volumes = testsupport::volumes;
using Bytes = testsupport::Bytes;

const char kOld[] = "an older report\n";

std::size_t groupAt(int g) {
    return 4 + 16 * static_cast<std::size_t>(g);
}
std::size_t luAt(int i) {
    return 16 + 128 * static_cast<std::size_t>(i);
}

// Groups 0 (RAID 5), 2 (1+0, level 0x81) and 3 (level 0xC1); LUs 0 to 2
// defined (statuses 0, 2 and 4), LU 3 undefined, LU 4 defined after it.
Bytes raidGroups() {
    return testsupport::patched(pageBody(0x3A, 336), {{groupAt(0), hex("80 05 00 00 05 01")},
                                                      {groupAt(2), hex("80 81 01 01 04 02")},
                                                      {groupAt(3), hex("80 C1 02 01 03 01")}});
}
Bytes logicalUnits() {
    Bytes b = vendorBody(0x16, 8205);
    for (std::size_t at = luAt(0) + 2; at < b.size(); at += 128)
        b[at] = 0x01;  // undefined
    return testsupport::patched(b, {{8, hex("03 04")},
                                    {luAt(0), hex("00 10 00 00 00 01 00 00 00 00 10 00 00 20")},
                                    {luAt(1), hex("01 11 02 02 05 01 00 00 FF FF FF FF 00 00")},
                                    {luAt(2), hex("02 00 04 03 00 01 00 00 00 00 00 64 FF FF")},
                                    {luAt(4), hex("04 00 00 00 00 01 00 00 00 00 00 08 00 00")}});
}

class RgLuReportTest : public testsupport::VolumeArrayTest {
  protected:
    void startRE500() {
        startVariant(volumes::kRE500);
        putPage(0x3A, raidGroups());
        putPage(0x3E, logicalUnits(), 0x16);
        forgetLog();
    }
    std::string out() const { return homeFile("rglu.txt"); }
};

TEST_F(RgLuReportTest, RE500ReportByteForByte) {
    startRE500();
    const std::string path = out();
    ASSERT_TRUE(writeFile(path, kOld));
    ASSERT_EQ(QV_RgLuFileOutput("array1", path.c_str()), 0);
    const std::string golden =
        readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/configfiles/data/rglu_report_re500.txt");
    ASSERT_FALSE(golden.empty());
    // Two blanks between the date and the time, none at the end.
    static const std::regex date("Date : [0-9]{4}/[0-9]{2}/[0-9]{2}  [0-9]{2}:[0-9]{2}:[0-9]{2}\n");
    const std::string text = readFile(path);
    EXPECT_TRUE(std::regex_search(text, date)) << text;
    EXPECT_EQ(std::regex_replace(text, date, "Date : <DATE>\n"), golden);
    const std::vector<std::string> lines = newLogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("QV_RgLuFileOutput"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" " + testsupport::word(path.c_str()) + " "), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("QV_RgLuFileOutput"), std::string::npos);
}

TEST_F(RgLuReportTest, OtherModelsAndFailedReadsWriteNoFile) {
    startVariant(volumes::kQV600);
    forgetLog();
    EXPECT_EQ(QV_RgLuFileOutput("array1", out().c_str()), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_FALSE(fileExists(out()));
    for (const std::string &line : newLogLines())
        EXPECT_EQ(line.find("< Return"), std::string::npos) << line;

    // A RE500 whose LU table cannot be read: the older file stays.
    startVariant(volumes::kRE500);
    putPage(0x3A, raidGroups());
    ASSERT_TRUE(writeFile(out(), kOld));
    EXPECT_NE(QV_RgLuFileOutput("array1", out().c_str()), 0);
    EXPECT_EQ(readFile(out()), kOld);
}

TEST_F(RgLuReportTest, ANullPathIs260AfterTheReads) {
    startRE500();
    EXPECT_EQ(QV_RgLuFileOutput("array1", nullptr), QV_ERR_FILE_OPEN);
    EXPECT_EQ(QV_RgLuFileOutput(nullptr, out().c_str()), QV_ERR_INVALID_PARAMETER);
    EXPECT_FALSE(fileExists(out()));
}

}  // namespace
