// Page 3E/83, fibre channel: the QV600-family port information, permitted
// hosts, topology and RE500-compatible table; the QV700 registered hosts with
// their 16-character nicknames; accessors of the other generation; the
// factory, which answers NULL (no exception) for a QV700 variant without class.
#include "pages/ModeParam3E83.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tests/pages/HostPages.h"
#include "tests/support/PageChecks.h"

using hostpages::readInto;
using hostpages::repeat;
using pagetest::ascii;
using pagetest::body;
using pagetest::Check;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;
using pagetest::TextCheck;

namespace {

// Builds a 3E/83 page from a body, a revision and a unit of the given model type and device type;
// the test owns the result, which is null when the factory has no class for the combination.
std::unique_ptr<ModeParam3E83> make(const std::vector<unsigned char> &b, const char *revision,
                                    int qvType, int dev) {
    auto unit = hostpages::unitOf(qvType, dev);
    // The revision is copied into a zeroed 16-byte buffer, so a longer string is cut to 15
    // characters and the copy always ends with a NUL.
    char rev[16] = {};
    std::snprintf(rev, sizeof rev, "%s", revision);
    return std::unique_ptr<ModeParam3E83>(
        ModeParam3E83::createModeParam3E83(group2(b), rev, unit.get()));
}

// On the QV600 layout, port (1, 1) is port 3, at 3 × 16,400 + 144 = 49,344. Its bytes 01 02 03
// read as access guard 1, host count 2 and check level 3.
TEST(ModeParam3E83, QV600LayoutReadsEveryTable) {
    auto page = make(body(68000, {{80, hex("10 20 30 40 50 60 70 80")},  // port (1, 0): 16 + 64
                                  {88, hex("11 21 31 41 51 61 71 81")},
                                  {97, hex("01 02 03")},
                                  {101, hex("0A 0B 0C")},
                                  {109, hex("05 02 04")},
                                  {49344, hex("01 02 03")},  // port (1, 1): 3 x 16,400 + 144
                                  {50000, hex("00 11 22 33 44 55 66 77")},  // host 5
                                  {50008, hex("88 99 AA BB CC DD EE FF")},
                                  {50016, hex("5A")},
                                  {65776, hex("07 00 00 00 08")},  // topology of port (0, 1)
                                  {67456, hex("01 02")},           // compatible table, port (1, 1)
                                  {67485, hex("AA BB CC")},        // its host 3
                                  {67984, hex("12 AB")}}),
                     "0652/B", 3, 0);
    // The class follows the revision's generation, 0652/B here, and the unit's device type, 0.
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E83QV600));
    EXPECT_EQ(page->getSize(), 68000);
    // Accessors of the QV700 generation answer -1 on this layout instead of reading its bytes.
    pagetest::expectAll(*page, std::vector<Check<ModeParam3E83>>{
                                   {PAGE_GET(getPortInterFace(1, 0)), 5},
                                   {PAGE_GET(getPortSetSpeed(1, 0)), 2},
                                   {PAGE_GET(getPortReferSpeed(1, 0)), 4},
                                   {PAGE_GET(getSecurityAccessGuard(1, 1)), 1},
                                   {PAGE_GET(getSecurityRegistedHostCount(1, 1)), 2},
                                   {PAGE_GET(getSecurityCheckLevel(1, 1)), 3},
                                   {PAGE_GET(getTopologyInfo(0, 1)), 7},
                                   {PAGE_GET(getTopologyRefInfo(0, 1)), 8},
                                   {PAGE_GET(getSecurityAllLUNSecurity(1, 1)), 1},
                                   {PAGE_GET(getPortFrameSize(1, 1)), 2},
                                   // QV700 accessors read -1 on this layout.
                                   {PAGE_GET(getSecurityHgValid(0, 0, 0)), -1},
                                   {PAGE_GET(getSecurityHgNo(0, 0, 0)), -1},
                               });
    // Each text getter renders the field's bytes as upper-case hex, two characters per byte, and
    // returns 0.
    pagetest::expectTexts(*page,
                          std::vector<TextCheck<ModeParam3E83>>{
                              {PAGE_TEXT(getPortName(1, 0, buf)), 0, "1020304050607080"},
                              {PAGE_TEXT(getPortPort(1, 0, buf)), 0, "1121314151617181"},
                              {PAGE_TEXT(getPortPortAddress1(1, 0, buf)), 0, "010203"},
                              {PAGE_TEXT(getPortPortAddress2(1, 0, buf)), 0, "0A0B0C"},
                              {PAGE_TEXT(getSecurityNode(1, 1, 5, buf)), 0, "0011223344556677"},
                              {PAGE_TEXT(getSecurityPort(1, 1, 5, buf)), 0, "8899AABBCCDDEEFF"},
                              {PAGE_TEXT(getSecurityPortAddress(1, 1, 3, buf)), 0, "AABBCC"},
                              {PAGE_TEXT(getProductNumber(buf)), 0, "12AB"},
                          });
    // The bitmap getter copies raw bytes: 0x5A at 50,016 comes just after host 5's eight-byte node
    // and port names.
    unsigned char bitmap[64];
    ASSERT_EQ(page->getSecurityBitmap(1, 1, 5, bitmap), 0);
    EXPECT_EQ(bitmap[0], 0x5A);
    // A failing getter returns -1 and leaves the caller's buffer as it was, which the "keep" text
    // shows.
    char untouched[20] = "keep";
    EXPECT_EQ(page->getSecurityNick(0, 0, 0, untouched), -1);
    EXPECT_STREQ(untouched, "keep");
}

TEST(ModeParam3E83, QV600HLayoutMovesTheHostTablesAndTopology) {
    // QV600H has four ports per controller, so port (1, 1) is port 5, at 5 × 40,976 + 272 =
    // 205,152, and (0, 2) is port 2.
    auto page = make(body(332576, {{80, hex("10 20 30 40 50 60 70 80")},  // port 2: (0, 2)
                                   {205152, hex("09")},  // port (1, 1) = 5: 5 x 40,976 + 272
                                   {206768, hex("01 02 03 04 05 06 07 08")},  // its host 5
                                   {328304, hex("06")}}),                     // topology of (1, 3)
                     "0652/B", 3, 1);
    // Device type 1 with the QV600 revision selects the QV600H class.
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E83QV600H));
    // Byte 09 at 205,152 reads back as the access guard, the same field the first of QV600's three
    // bytes holds.
    EXPECT_EQ(page->getSecurityAccessGuard(1, 1), 9);
    EXPECT_EQ(page->getTopologyInfo(1, 3), 6);
    char buf[17];
    EXPECT_EQ(page->getPortName(0, 2, buf), 0);
    EXPECT_STREQ(buf, "1020304050607080");
    EXPECT_EQ(page->getSecurityNode(1, 1, 5, buf), 0);
    EXPECT_STREQ(buf, "0102030405060708");
}

TEST(ModeParam3E83, QV700LayoutsReadTheRegisteredHosts) {
    // On QV700, port (1, 1) is at 3 × 10,256 + 145 = 30,913. The host count 2 comes from there and
    // the access guard from 30,915. Host 2's port name lies at 31,096, its nickname 8 bytes later,
    // and its host-group flag and number at 31,136.
    auto qv700 = make(body(43424, {{30913, hex("02 00 01")},  // port (1, 1): 3 x 10,256 + 145
                                   {31096, hex("50 06 0E 80 10 20 30 40")},  // host 2
                                   {31104, ascii("HOST-NICKNAME-16")},
                                   {31136, hex("01 1F")}}),
                      "0712/A01", 4, 0);
    EXPECT_EQ(pagetest::dynType(*qv700), typeid(ModeParam3E83QV700));
    // The QV600-only accessors answer -1 on this layout.
    pagetest::expectAll(*qv700, std::vector<Check<ModeParam3E83>>{
                                    {PAGE_GET(getSecurityRegistedHostCount(1, 1)), 2},
                                    {PAGE_GET(getSecurityAccessGuard(1, 1)), 1},  // 30,915
                                    {PAGE_GET(getSecurityHgValid(1, 1, 2)), 1},
                                    {PAGE_GET(getSecurityHgNo(1, 1, 2)), 0x1F},
                                    {PAGE_GET(getSecurityCheckLevel(1, 1)), -1},  // QV600 only
                                    {PAGE_GET(getPortInterFace(0, 0)), -1},
                                    {PAGE_GET(getTopologyInfo(0, 0)), -1},
                                });
    int rc = -1;
    // readInto lends the getter a 17-byte buffer, room for a 16-character nickname and its NUL,
    // and stores the getter's return code in rc.
    EXPECT_EQ(readInto(
                  17, [&](char *b) { return qv700->getSecurityNick(1, 1, 2, b); }, &rc),
              "HOST-NICKNAME-16");
    EXPECT_EQ(rc, 0);
    // 17 bytes hold the 16 hex digits of an eight-byte name plus a NUL.
    char buf[17];
    EXPECT_EQ(qv700->getSecurityPort(1, 1, 2, buf), 0);
    EXPECT_STREQ(buf, "50060E8010203040");
    char untouched[20] = "keep";
    // QV600-only text getters fail with -1 and leave the buffer untouched.
    EXPECT_EQ(qv700->getProductNumber(untouched), -1);
    EXPECT_EQ(qv700->getPortName(0, 0, untouched), -1);
    EXPECT_STREQ(untouched, "keep");
    // A QV600 setter on the QV700 layout returns -1 and writes no byte.
    expectSetter<ModeParam3E83>(
        *qv700, [](ModeParam3E83 &p) { return p.setTopologyInfo(0, 0, 1); }, -1, {},
        "QV600 setter on QV700");

    // Port (1, 3) is port 7: 7 x 10,256; host 127 at 80 x 127 into it.
    auto h = make(body(86816, {{72065, hex("05 00 01")},
                               {82248, hex("01 02 03 04 05 06 07 08")},
                               {82256, ascii("LAST")},
                               {82288, hex("01 02")}}),
                  "0712/A01", 4, 1);
    // On QV700H, port (1, 3) is port 7, at 7 × 10,256 = 71,792. Host 127's fields keep the QV700
    // spacing: port name at 82,248, nickname 8 bytes later, group flag and number 40 bytes later.
    EXPECT_EQ(pagetest::dynType(*h), typeid(ModeParam3E83QV700H));
    EXPECT_EQ(h->getSize(), 86816);
    EXPECT_EQ(h->getSecurityRegistedHostCount(1, 3), 5);
    EXPECT_EQ(h->getSecurityAccessGuard(1, 3), 1);
    EXPECT_EQ(h->getSecurityHgValid(1, 3, 127), 1);
    EXPECT_EQ(h->getSecurityHgNo(1, 3, 127), 2);
    EXPECT_EQ(h->getSecurityPort(1, 3, 127, buf), 0);
    EXPECT_STREQ(buf, "0102030405060708");
    EXPECT_EQ(h->getSecurityNick(1, 3, 127, buf), 0);
    EXPECT_STREQ(buf, "LAST");
}

TEST(ModeParam3E83, Setters) {
    // This is an all-zero QV600 body. Each setter is checked against its return code and the byte
    // runs it must write.
    auto qv600 = make(body(68000, {}), "0652/B", 3, 0);
    // Hex text is accepted in either case and stored as bytes.
    expectSetter<ModeParam3E83>(
        *qv600, [](ModeParam3E83 &p) { return p.setPortPortAddress1(1, 0, "0a0B0c"); }, 0,
        {{97, hex("0A 0B 0C")}});
    // An address with fewer hex digits than the field returns 258 and writes nothing; a non-hex
    // character in the product number does the same.
    expectSetter<ModeParam3E83>(
        *qv600, [](ModeParam3E83 &p) { return p.setSecurityPortAddress(1, 1, 3, "AABB"); }, 258, {},
        "partial address");
    expectSetter<ModeParam3E83>(*qv600, [](ModeParam3E83 &p) { return p.setProductNumber("12ab"); },
                                0, {{67984, hex("12 AB")}});
    expectSetter<ModeParam3E83>(*qv600, [](ModeParam3E83 &p) { return p.setProductNumber("1G2B"); },
                                258, {});
    expectSetter<ModeParam3E83>(
        *qv600, [](ModeParam3E83 &p) { return p.setSecurityNode(1, 1, 5, "FFEEDDCCBBAA9988"); }, 0,
        {{50000, hex("FF EE DD CC BB AA 99 88")}});

    // A 16-character nickname fills the field without a NUL; the host-group
    // byte after it keeps its value.
    auto qv700 = make(body(43424, {{31136, hex("01")}}), "0712/A01", 4, 2);
    // The QV700 body has host-group flag 01 at 31,136. The 16-byte nickname write from 31,104 ends
    // at 31,119 and must leave that flag alone.
    expectSetter<ModeParam3E83>(
        *qv700, [](ModeParam3E83 &p) { return p.setSecurityNick(1, 1, 2, "0123456789ABCDEF"); }, 0,
        {{31104, ascii("0123456789ABCDEF")}}, "full width");
    int rc = -1;
    EXPECT_EQ(readInto(
                  17, [&](char *b) { return qv700->getSecurityNick(1, 1, 2, b); }, &rc),
              "0123456789ABCDEF");
    // A shorter nickname is padded with zero bytes to 16; a longer one is cut to its first 16
    // characters, and both return 0.
    expectSetter<ModeParam3E83>(
        *qv700, [](ModeParam3E83 &p) { return p.setSecurityNick(1, 1, 2, "SHORT"); }, 0,
        {{31104, hex("53 48 4F 52 54 00 00 00 00 00 00 00 00 00 00 00")}}, "padded");
    const std::string longName = repeat('N', 20);
    expectSetter<ModeParam3E83>(
        *qv700, [&](ModeParam3E83 &p) { return p.setSecurityNick(1, 1, 2, longName.c_str()); }, 0,
        {{31104, ascii("NNNNNNNNNNNNNNNN")}}, "cut");
    // 0x101 is stored as its low byte, 01, at 30,915.
    expectSetter<ModeParam3E83>(
        *qv700, [](ModeParam3E83 &p) { return p.setSecurityAccessGuard(1, 1, 0x101); }, 0,
        {{30915, hex("01")}}, "low 8 bits");
}

TEST(ModeParam3E83, FactoryAnswersNullForAQV700WithoutClass) {
    // The factory chooses by the revision's generation and the unit's device type. A QV700
    // revision on a type-3 unit still gets QV700H, and a QV600 revision on a QV700H unit gets
    // QV600. QV700 device types 3 and 5 yield null, while S and XS share the QV700 class. With no
    // unit, a QV600 revision falls back to the QV600 class.
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E83::createModeParam3E83>, 32,
        {
            {"QV700", "0712/A01", 4, 0, &typeid(ModeParam3E83QV700), false},
            {"QV700S", "0712/A01", 4, 2, &typeid(ModeParam3E83QV700), false},
            {"QV700XS", "0712/A01", 4, 4, &typeid(ModeParam3E83QV700), false},
            {"QV700H", "0712/A01", 4, 1, &typeid(ModeParam3E83QV700H), false},
            {"QV700 device type 3", "0712/A01", 4, 3, nullptr, false},
            {"QV700 device type 5", "0712/A01", 4, 5, nullptr, false},
            // The model type is the revision's: the unit gives the device type.
            {"QV700 revision on a unit of type 3", "0712/A01", 3, 1, &typeid(ModeParam3E83QV700H),
             false},
            {"QV600H", "0652/B", 3, 1, &typeid(ModeParam3E83QV600H), false},
            {"QV600", "0652/B", 3, 0, &typeid(ModeParam3E83QV600), false},
            {"QV600 revision on a QV700H unit", "0652/B", 4, 1, &typeid(ModeParam3E83QV600), false},
            {"RE500", "0510/A", 2, 0, &typeid(ModeParam3E83QV600), false},
            {"no unit", "0652/B", -1, 0, &typeid(ModeParam3E83QV600), false},
        });
}

}  // namespace
