// Page 3E/81, WWN security: port and entry positions of both layouts, the WWN
// hex round trip (258 for text that is not exactly 16 hex digits), the
// nickname of 8 or 16 characters by revision, and the factory.
#include "pages/ModeParam3E81.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tests/pages/HostPages.h"
#include "tests/support/PageChecks.h"

using hostpages::readInto;
using pagetest::ascii;
using pagetest::body;
using pagetest::Check;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;

namespace {

// 16-byte header plus 4 ports of 16,400 bytes, each a 16-byte port header and 128 host entries of
// 128 bytes.
constexpr int kQV600Size = 65616;
// 16-byte header plus 8 ports of 40,976 bytes, each a 16-byte port header and 128 host entries of
// 320 bytes.
constexpr int kHSize = 327824;
constexpr char kShortNames[] = "0652/B";  // below x6x9/M: 8-character nicknames
// Revision that gives 16-character nicknames in the tests below.
constexpr char kLongNames[] = "0679/M";

std::unique_ptr<ModeParam3E81> make(const std::vector<unsigned char> &b, const char *revision,
                                    int dev = 0) {
    // Always a unit of model type 3; only the device type varies.
    auto unit = hostpages::unitOf(3, dev);
    // snprintf copies the revision into a zero-filled writable buffer, cutting it at 15
    // characters.
    char rev[16] = {};
    std::snprintf(rev, sizeof rev, "%s", revision);
    return std::unique_ptr<ModeParam3E81>(
        ModeParam3E81::createModeParam3E81(group2(b), rev, unit.get()));
}

// Port (0, 1) of the two-port layout: header at 16,400 + 16, host 2 at 16,400 + 256.
std::vector<unsigned char> qv600Body() {
    // Port (0, 1) starts at 16 + 16,400 = 16,416 and host 2 at 16,416 + 16 + 256 = 16,688: node
    // name +0, port name +8, 64-byte bitmap +16, nickname +80, host flag +88, host group +89,
    // second nickname half +96.
    return body(kQV600Size, {{16416, hex("01 02 03 04")},
                             {16688, hex("01 23 45 67 89 AB CD EF")},
                             {16696, hex("FE DC BA 98 76 54 32 10")},
                             {16704, hex("81")},
                             {16767, hex("7E")},
                             {16768, ascii("ABCDEFGH")},
                             {16776, hex("01 05")},
                             {16784, ascii("IJ")}});
}

TEST(ModeParam3E81, TwoPortLayoutReadsPortAndHostFields) {
    auto page = make(qv600Body(), kShortNames);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E81QV600));
    EXPECT_EQ(page->getSize(), kQV600Size);
    pagetest::expectAll(*page, std::vector<Check<ModeParam3E81>>{
                                   {PAGE_GET(getLUNSecurity(0, 1)), 1},
                                   {PAGE_GET(getPermissionCount(0, 1)), 2},
                                   {PAGE_GET(getSecurityChkLv(0, 1)), 3},
                                   {PAGE_GET(getHGSecurity(0, 1)), 4},
                                   {PAGE_GET(getHostFlag(0, 1, 2)), 1},
                                   {PAGE_GET(getHGNumber(0, 1, 2)), 5},
                                   {PAGE_GET(getLUNSecurity(1, 0)), 0},
                                   {PAGE_GET(getHGNumber(1, 1, 128)), -1},  // past the page
                               });
    // WWN bytes come back as 16 upper-case hex digits; an all-zero entry gives sixteen zeros.
    pagetest::expectTexts(*page, std::vector<pagetest::TextCheck<ModeParam3E81>>{
                                     {PAGE_TEXT(getNodeName(0, 1, 2, buf)), 0, "0123456789ABCDEF"},
                                     {PAGE_TEXT(getPortName(0, 1, 2, buf)), 0, "FEDCBA9876543210"},
                                     {PAGE_TEXT(getWWName(0, 1, 2, buf)), 0, "ABCDEFGH"},
                                     {PAGE_TEXT(getNodeName(0, 1, 3, buf)), 0, "0000000000000000"},
                                 });
    // The two-port bitmap is 64 bytes, from +16 to +79 of the host entry.
    unsigned char bitmap[64];
    ASSERT_EQ(page->getSecurityBitmap(0, 1, 2, bitmap), 0);
    EXPECT_EQ(bitmap[0], 0x81);
    EXPECT_EQ(bitmap[63], 0x7E);
}

TEST(ModeParam3E81, FourPortLayoutMovesTheEntryFields) {
    // Port (1, 1) is port 5: table at 5 x 40,976; host 2 at 640 into it.
    auto page = make(body(kHSize, {{204896, hex("09")},
                                   {205552, hex("11 22 33 44 55 66 77 88")},
                                   {205568, hex("C3")},
                                   {205823, hex("3C")},
                                   {205824, ascii("HNAME-01")},
                                   {205832, hex("01 7F")},
                                   {205840, ascii("-LONGER")}}),
                     kLongNames, 1);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E81QV600H));
    EXPECT_EQ(page->getSize(), kHSize);
    // Fields keep their order in the 320-byte entry: node name +0, a 256-byte bitmap from +16 to
    // +271, nickname +272, flag +280, host group +281, second nickname half +288; 0x7F at 205,833
    // reads 127.
    EXPECT_EQ(page->getLUNSecurity(1, 1), 9);
    EXPECT_EQ(page->getHostFlag(1, 1, 2), 1);
    EXPECT_EQ(page->getHGNumber(1, 1, 2), 0x7F);
    char buf[17];
    EXPECT_EQ(page->getNodeName(1, 1, 2, buf), 0);
    EXPECT_STREQ(buf, "1122334455667788");
    unsigned char bitmap[256];
    ASSERT_EQ(page->getSecurityBitmap(1, 1, 2, bitmap), 0);
    EXPECT_EQ(bitmap[0], 0xC3);
    EXPECT_EQ(bitmap[255], 0x3C);
    int rc = -1;
    // A long-names revision reads both 8-byte halves as one nickname.
    EXPECT_EQ(readInto(
                  17, [&](char *b) { return page->getWWName(1, 1, 2, b); }, &rc),
              "HNAME-01-LONGER");
    EXPECT_EQ(rc, 0);
}

TEST(ModeParam3E81, WwnHexRoundTrip) {
    auto page = make(body(kQV600Size, {}), kShortNames);
    // Lower-case hex is accepted and stored as bytes, then read back in upper case.
    expectSetter<ModeParam3E81>(
        *page, [](ModeParam3E81 &p) { return p.setNodeName(0, 1, 2, "0123456789abcdef"); }, 0,
        {{16688, hex("01 23 45 67 89 AB CD EF")}}, "lower case");
    char buf[17];
    ASSERT_EQ(page->getNodeName(0, 1, 2, buf), 0);
    EXPECT_STREQ(buf, "0123456789ABCDEF");
    // Host 127 of port (1, 1) is the last entry: its port name is at 49,216 + 16 + 16,256 + 8 =
    // 65,496.
    expectSetter<ModeParam3E81>(
        *page, [](ModeParam3E81 &p) { return p.setPortName(1, 1, 127, "A0B1C2D3E4F50617"); }, 0,
        {{65496, hex("A0 B1 C2 D3 E4 F5 06 17")}}, "last host");
    // Text that is not exactly 16 hex digits is refused whole: nothing is stored.
    for (const char *bad :
         {"0123ZZ6789ABCDEF", "0123", "", "0123456789ABCDEF0", "0123456789ABCDE "}) {
        // The empty change list checks that no byte moves.
        expectSetter<ModeParam3E81>(
            *page, [&](ModeParam3E81 &p) { return p.setNodeName(0, 0, 0, bad); }, 258, {}, bad);
    }
}

TEST(ModeParam3E81, NicknameWidthFollowsTheRevision) {
    const std::vector<unsigned char> sensed =
        body(kQV600Size, {{16784, ascii("zzzzzzzz")}});  // second half of host (0, 1, 2)
    // With short names only the first 8 characters land at 16,768; the zz bytes at 16,784 stay and
    // are not read back.
    auto shortNames = make(sensed, kShortNames);
    expectSetter<ModeParam3E81>(
        *shortNames, [](ModeParam3E81 &p) { return p.setWWName(0, 1, 2, "ABCDEFGHIJ"); }, 0,
        {{16768, ascii("ABCDEFGH")}}, "8 characters");
    int rc = -1;
    EXPECT_EQ(readInto(
                  17, [&](char *b) { return shortNames->getWWName(0, 1, 2, b); }, &rc),
              "ABCDEFGH");

    auto longNames = make(sensed, kLongNames);
    // With long names the rest goes to the second half at 16,784, padded with zeros to 8 bytes.
    expectSetter<ModeParam3E81>(
        *longNames, [](ModeParam3E81 &p) { return p.setWWName(0, 1, 2, "ABCDEFGHIJ"); }, 0,
        {{16768, ascii("ABCDEFGH")}, {16784, hex("49 4A 00 00 00 00 00 00")}}, "16 characters");
    EXPECT_EQ(readInto(
                  17, [&](char *b) { return longNames->getWWName(0, 1, 2, b); }, &rc),
              "ABCDEFGHIJ");
    // 19 characters keep only the first 16; the first half already holds ABCDEFGH, so only 16,784
    // changes.
    expectSetter<ModeParam3E81>(
        *longNames, [](ModeParam3E81 &p) { return p.setWWName(0, 1, 2, "ABCDEFGHIJKLMNOPQRS"); }, 0,
        {{16784, ascii("IJKLMNOP")}}, "cut at 16");
    EXPECT_EQ(readInto(
                  17, [&](char *b) { return longNames->getWWName(0, 1, 2, b); }, &rc),
              "ABCDEFGHIJKLMNOP");
    // A short name in a buffer of its own size: nothing after its end is read,
    // and the second half is cleared.
    std::unique_ptr<char[]> name(new char[4]);
    std::memcpy(name.get(), "XYZ", 4);
    // XYZ is written with its terminator and zero padding, and the second half is cleared.
    expectSetter<ModeParam3E81>(
        *longNames, [&](ModeParam3E81 &p) { return p.setWWName(0, 1, 2, name.get()); }, 0,
        {{16768, hex("58 59 5A 00 00 00 00 00")}, {16784, hex("00 00 00 00 00 00 00 00")}},
        "short");
    EXPECT_EQ(longNames->setWWName(0, 1, 2, nullptr), -1);
    EXPECT_TRUE(longNames->hasLongNames());
    EXPECT_FALSE(shortNames->hasLongNames());
    // The revision alone decides the width: 0712/A01 and 0679/M give long names, 0652/B and 0659/A
    // do not.
    EXPECT_TRUE(make(body(16, {}), "0712/A01")->hasLongNames());
    EXPECT_FALSE(make(body(16, {}), "0659/A")->hasLongNames());
}

TEST(ModeParam3E81, FactoryBuildsTheHLayoutOnlyForAQV600H) {
    // Only model type 3 with device type 1 gets the H layout; a QV700H, device type 3 on a QV700,
    // an RE500 and a missing unit all get the two-port class.
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E81::createModeParam3E81>, 32,
        {
            {"QV600H", "0652/B", 3, 1, &typeid(ModeParam3E81QV600H), false},
            {"QV600", "0652/B", 3, 0, &typeid(ModeParam3E81QV600), false},
            {"QV700H", "0712/A01", 4, 1, &typeid(ModeParam3E81QV600), false},
            {"QV700 device type 3", "0712/A01", 4, 3, &typeid(ModeParam3E81QV600), false},
            {"RE500", "0510/A", 2, 0, &typeid(ModeParam3E81QV600), false},
            {"no unit", "", -1, 0, &typeid(ModeParam3E81QV600), false},
        });
}

}  // namespace
