// Page 3E/B0, time zones and NTP (QV700): NTP slots of 16 raw bytes at
// 16 + 256n, the selected zone and daylight-saving switch at 528-530, zone
// records of 168 bytes from 544, and the write-only valid byte at 8.
#include "pages/ModeParam3EB0.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/pages/AdminPageSupport.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"

using adminpage::ascii;
using adminpage::hex;

namespace {

using Page = ModeParam3EB0;
// Every page in this file is built through this factory, so the class check tests which class it
// picks.
constexpr ModePageFactory kFactory = modePageFactory<&Page::createModeParam3EB0>;
// ACC is a short name for PAGE_GET, used in the expectAll table below.
#define ACC PAGE_GET

// The name of zone 99 fills all 127 bytes of its field (17,200-17,326).
const std::string kLongName(127, 'Z');

// 528-530 hold zone 5, the switch 1 and a count of 0x64 (100). Zone n's record starts at 544 +
// 168n with its name at +24, so the 100 records end exactly at 17,344. The 0xEE at 288 lies in
// server 1's slot, just past its 16 bytes.
std::vector<unsigned char> fixture() {
    return adminpage::subpageBody(0xB0, 17344,
                                  {
                                      {8, hex("A5")},
                                      {16, ascii("192.168.0.10")},
                                      {272, ascii("10.1.2.3")},
                                      {288, hex("EE")},  // the slot beyond the 16 bytes of server 2
                                      {528, hex("05 01 64")},
                                      {544, hex("10")},            // zone 0: no daylight saving
                                      {544 + 168, hex("00")},      // zone 1
                                      {544 + 2 * 168, hex("11")},  // zone 2
                                      {568, ascii("Asia/Tokyo")},
                                      {17200, ascii(kLongName.c_str())},
                                  });
}

std::unique_ptr<Page> make(const std::vector<unsigned char> &b = fixture()) {
    return adminpage::make<Page>(kFactory, b, "QV700");
}

TEST(ModeParam3EB0, ReadsTheSettingsAndTheZoneList) {
    auto page = make();
    ASSERT_NE(page, nullptr);
    // Only zone 0's 0x10 reads as 0, while 0x00 and 0x11 both read 1. Zone 100 would start at 544
    // + 16,800 = 17,344, the end of the body.
    pagetest::expectAll<Page>(*page, {
                                         {ACC(getSize()), 17344},
                                         {ACC(getTzEntryNo()), 5},
                                         {ACC(getDSTSettingValid()), 1},
                                         {ACC(getTzCount()), 100},
                                         {ACC(getDSTValid(0)), 0},
                                         {ACC(getDSTValid(1)), 1},
                                         {ACC(getDSTValid(2)), 1},
                                         {ACC(getDSTValid(3)), 1},
                                         {ACC(getDSTValid(100)), -1},  // beyond the body
                                         {ACC(getTzIndex(99)), 16632},
                                     });
    char name[ModeParam3EB0::kPlaceNameSize];
    std::memset(name, 'x', sizeof name);
    // The buffer is filled with 'x' first, so each result shows how far the copy went and whether
    // it ended the string.
    EXPECT_EQ(page->getTzPlaceName(0, name), 0);
    EXPECT_STREQ(name, "Asia/Tokyo");
    EXPECT_EQ(page->getTzPlaceName(99, name), 0);
    // Zone 99's 127-byte name comes back as 126 'Z's and a NUL, so the copy leaves room for the
    // terminator.
    EXPECT_EQ(std::string(name), std::string(126, 'Z'));
    EXPECT_EQ(page->getTzPlaceName(100, name), -1);
    // An index past the body still leaves an empty string in the caller's buffer.
    EXPECT_STREQ(name, "");

    // 16 raw bytes each, NUL padding included, nothing of the rest of the slot.
    char server[ModeParam3EB0::kNTPServerSize];
    ASSERT_EQ(page->getNTPServer(0, server), 0);
    EXPECT_EQ(std::vector<unsigned char>(server, server + 16),
              hex("31 39 32 2E 31 36 38 2E 30 2E 31 30 00 00 00 00"));
    ASSERT_EQ(page->getNTPServer(1, server), 0);
    EXPECT_EQ(std::vector<unsigned char>(server, server + 16),
              hex("31 30 2E 31 2E 32 2E 33 00 00 00 00 00 00 00 00"));
}

TEST(ModeParam3EB0, SettersChangeExactlyTheirBytes) {
    static const char kServer[16] = "172.16.0.1";
    // The valid byte is (first << 7) | (second << 6) cut to 8 bits. For (3, 3): 384 + 192 = 576 =
    // 0x240, so 0x40. Of 0x10C, setTzEntryNo keeps 0C.
    pagetest::expectSetters<Page>(
        [] { return make(); },
        {
            {"setValid(1, 0)", [](Page &p) { return p.setValid(1, 0); }, 0, {{8, hex("80")}}},
            {"setValid(0, 1)", [](Page &p) { return p.setValid(0, 1); }, 0, {{8, hex("40")}}},
            {"setValid(1, 1)", [](Page &p) { return p.setValid(1, 1); }, 0, {{8, hex("C0")}}},
            {"setValid(3, 3) keeps the low 8 bits of 576",
             [](Page &p) { return p.setValid(3, 3); },
             0,
             {{8, hex("40")}}},
            {"setTzEntryNo low byte",
             [](Page &p) { return p.setTzEntryNo(0x10C); },
             0,
             {{528, hex("0C")}}},
            {"setDSTSettingValid",
             [](Page &p) { return p.setDSTSettingValid(0); },
             0,
             {{529, hex("00")}}},
            {"setNTPServer(1) all 16 bytes",
             [](Page &p) { return p.setNTPServer(1, kServer); },
             0,
             {{272, hex("31 37 32 2E 31 36 2E 30 2E 31 00 00 00 00 00 00")}}},
        });
}

TEST(ModeParam3EB0, ShortBodyReadsMinusOneAndRefusesWrites) {
    // In a 530-byte body, bytes 528 and 529 are still readable, but the count at 530 and zone 0's
    // record at 544 are not. Server 1's bytes 272-287 still fit.
    auto page = make(adminpage::truncated(fixture(), 530));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getDSTSettingValid(), 1);
    EXPECT_EQ(page->getTzCount(), -1);
    EXPECT_EQ(page->getDSTValid(0), -1);
    char server[16] = {};
    EXPECT_EQ(page->getNTPServer(1, server), 0);
    // At 280 bytes, server 1's slot would run to 288, so reads and writes of it return -1, and
    // byte 528 is out of reach too.
    auto tiny = make(adminpage::truncated(fixture(), 280));
    EXPECT_EQ(tiny->getNTPServer(1, server), -1);
    pagetest::expectSetter<Page>(
        *tiny, [](Page &p) { return p.setNTPServer(1, "0123456789ABCDEF"); }, -1, {});
    pagetest::expectSetter<Page>(*tiny, [](Page &p) { return p.setTzEntryNo(1); }, -1, {});
}

TEST(ModeParam3EB0, OnlyQV700UnitsGetThePage) {
    adminpage::expectChoice(kFactory, 0xB0, adminpage::everyQV700(typeid(ModeParam3EB0QV700)));
}

}  // namespace
