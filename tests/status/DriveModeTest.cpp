// QV_SetDriveMode end to end (page 32): the mode as one bit in byte 2, the
// HDU in byte 4 and the drive unit in byte 5, every other byte as read; the
// numbers refused before any exchange, the drive address checked against the
// model once the controller check has run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/status/SettingsSupport.h"

namespace {

using namespace settingstest;
using unitapitest::word;

// Bytes 2-7 hold values the write must replace (2, 4, 5) or keep (3, 6, 7).
const Body kPage32 = body6(0x32, 8, {{2, hex("FF 33 EE DD 66 77")}});

using DriveModeTest = SettingsTest;

TEST_F(DriveModeTest, WritePerModel) {
    struct Case {
        const char *model;
        int unit, hdu, mode;
        const char *bytes2to5;
    };
    const Case cases[] = {
        {"RE500", 29, 14, 5, "20 33 0E 1D"},  // no address check on RE500
        {"QV600", 1, 2, 7, "80 33 02 01"},
        {"QV700", 0, 0, 0, "01 33 00 00"},
        {"QV700", 1, 11, 4, "10 33 0B 01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.bytes2to5);
        start(c.model);
        storePage(0x32, kPage32);
        ASSERT_EQ(QV_SetDriveMode("array1", nullptr, c.unit, c.hdu, c.mode), 0);
        EXPECT_EQ(page(0x32), patched(kPage32, {{2, hex(c.bytes2to5)}}));
        EXPECT_EQ(writes(), 1u);
    }
    const std::vector<std::string> lines = frameLines("QV_SetDriveMode");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{
                  entryLine("QV_SetDriveMode", {word("array1"), "0x00000000", "0x00000001",
                                                "0x0000000B", "0x00000004"}),
                  exitLine("QV_SetDriveMode", 0)}));
}

// Mode outside 0-7 or 3, unit outside 0-29, HDU outside 0-14: 258 without a
// message and without any exchange.
TEST_F(DriveModeTest, NumbersRefusedBeforeAnyExchange) {
    start("QV700");
    storePage(0x32, kPage32);
    struct Case {
        int unit, hdu, mode;
    };
    const Case cases[] = {{0, 0, 3},  {0, 0, 8},  {0, 0, -1}, {30, 0, 0},
                          {-1, 0, 0}, {0, 15, 0}, {0, -1, 1}};
    for (const Case &c : cases) {
        mark();
        EXPECT_EQ(QV_SetDriveMode("array1", nullptr, c.unit, c.hdu, c.mode),
                  QV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(linesSinceMark().size(), 2u) << c.unit << " " << c.hdu << " " << c.mode;
    }
    EXPECT_TRUE(dialogues(0).empty());
}

// An address inside the grid that the model has no drive for: refused by
// the drive-address check after the controller check, before page 32 is
// read.
TEST_F(DriveModeTest, AddressCheckedAgainstTheModel) {
    start("QV600");
    storePage(0x32, kPage32);
    mark();
    EXPECT_EQ(QV_SetDriveMode("array1", nullptr, 0, 14, 1), QV_ERR_INVALID_PARAMETER);
    const std::vector<std::string> lines = linesSinceMark();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], errorLine(258, "Invalid Parameter : unit = 0, hdu = 14"));
    EXPECT_EQ(reads(0x32), 0u);
    EXPECT_EQ(writes(), 0u);
    // The QV700 of the profile reports 15 drive units.
    start("QV700");
    storePage(0x32, kPage32);
    EXPECT_EQ(QV_SetDriveMode("array1", nullptr, 15, 0, 1), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(writes(), 0u);
}

}  // namespace
