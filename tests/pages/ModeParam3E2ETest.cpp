// Page 3E/2E, fibre information of 128-LU mode: port entries, the security
// blocks with their host entries, topology and product number, the hex-text
// fields, and the setters that always write 0.
#include "pages/ModeParam3E2E.h"

#include <gtest/gtest.h>

#include "tests/pages/Subpage3ETest.h"

using pagetest::hex;
using subpagetest::body3E;

namespace {

using Page = ModeParam3E2E;
#define ACC PAGE_GET
#define TXT PAGE_TEXT

// Builds a 3E/2E page through subpagetest::make under the given revision.
std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *revision) {
    return subpagetest::make(&Page::createModeParam3E2E, b, revision);
}

std::vector<unsigned char> fixture() {
    // The 20848-byte page holds four 32-byte port entries from 8, indexed by controller × 2 +
    // port, and four 5136-byte security blocks from 136. Four 32-byte topology entries follow from
    // 20680, then the product number at 20808. A port entry has its name at +0, port at +8,
    // addresses at +17 and +21, and frame size, interface, set speed and refer speed at +28 to
    // +31.
    return body3E(0x2E, 20848,
                  {
                      // Port entry of controller 0, port 0 (bytes 8-39): only its speeds.
                      {36, hex("08 01 04 02")},
                      // Port entry of controller 0, port 1 (bytes 40-71).
                      {40, hex("50 06 0E 80 10 00 00 01 50 06 0E 80 10 00 00 02")},
                      {56, hex("00 01 02 E8 00 01 02 EF 01 00 00 00 08 01 04 02")},
                      // Security values of controller 1, port 0 (block at 10408).
                      {10408, hex("01 03 02")},
                      // Host 127 of controller 1, port 1 (entry at 20640).
                      {20640, hex("20 00 00 00 C9 12 34 56 10 00 00 00 C9 12 34 56")},
                      {20656, hex("00 0A 0B 0C 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01")},
                      // Topology of controller 1, port 1 (20776), and the product number.
                      {20776, hex("02 00 00 00 04")},
                      {20808, hex("0F A3")},
                  });
}

TEST(ModeParam3E2E, OneClassForEveryRevision) {
    // Every revision tried, the empty one included, gets the same class and size.
    for (const char *revision : {subpagetest::kVU350, "3510/A", subpagetest::kQV700, ""}) {
        auto page = make(fixture(), revision);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(typeid(*page), typeid(ModeParam3E2E)) << revision;
        EXPECT_EQ(page->getSize(), 20848);
    }
}

TEST(ModeParam3E2E, ReadsEveryArea) {
    auto page = make(fixture(), "3510/A");
    // getPortIndex(1, 1) is (2 + 1) × 32 = 96, so that entry is at 104. Security indexes count
    // 5136 per block and 40 per host from host 0 of the first block at 152. So (0, 1, 1) is 5136 +
    // 40 = 5176, and (1, 1, 127) is 3 × 5136 + 127 × 40 = 20488, the entry at 20640.
    pagetest::expectAll(*page, {
                                   {ACC(getPortIndex(1, 1)), 96},
                                   {ACC(getTopologyIndex(0, 1)), 32},
                                   {ACC(getSecurityIndex(1, 1, 127)), 20488},
                                   {ACC(getSecurityIndex(0, 1, 1)), 5176},
                                   {ACC(getSecurityAllLUNSecurity(0, 1)), 1},
                                   {ACC(getPortFrameSize(0, 1)), 8},
                                   {ACC(getPortInterFace(0, 1)), 1},
                                   {ACC(getPortSetSpeed(0, 1)), 4},
                                   {ACC(getPortReferSpeed(0, 1)), 2},
                                   {ACC(getPortFrameSize(1, 0)), 0},
                                   {ACC(getSecurityAccessGuard(1, 0)), 1},
                                   {ACC(getSecurityRegistedHostCount(1, 0)), 3},
                                   {ACC(getSecurityCheckLevel(1, 0)), 2},
                                   {ACC(getSecurityCheckLevel(0, 0)), 0},
                                   {ACC(getTopologyInfo(1, 1)), 2},
                                   {ACC(getTopologyRefInfo(1, 1)), 4},
                                   {ACC(getTopologyInfo(0, 0)), 0},
                               });
    // Eight bytes become sixteen upper-case hex digits and a three-byte address becomes six. The
    // zeroed name of port (0, 0) still reads as digits.
    pagetest::expectTexts(*page, {
                                     {TXT(getPortName(0, 1, buf)), 0, "50060E8010000001"},
                                     {TXT(getPortPort(0, 1, buf)), 0, "50060E8010000002"},
                                     {TXT(getPortPortAddress1(0, 1, buf)), 0, "0102E8"},
                                     {TXT(getPortPortAddress2(0, 1, buf)), 0, "0102EF"},
                                     {TXT(getPortName(0, 0, buf)), 0, "0000000000000000"},
                                     {TXT(getSecurityNode(1, 1, 127, buf)), 0, "20000000C9123456"},
                                     {TXT(getSecurityPort(1, 1, 127, buf)), 0, "10000000C9123456"},
                                     {TXT(getSecurityPortAddress(1, 1, 127, buf)), 0, "0A0B0C"},
                                     {TXT(getProductNumber(buf)), 0, "0FA3"},
                                 });
    // A host entry holds node 8 bytes, port 8, one byte, address 3 at +17, then the 16-byte bitmap
    // at +20, here 20660 to 20675.
    unsigned char bitmap[16];
    EXPECT_EQ(page->getSecurityBitmap(1, 1, 127, bitmap), 0);
    EXPECT_EQ(std::vector<unsigned char>(bitmap, bitmap + 16),
              hex("80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01"));
}

TEST(ModeParam3E2E, SettersWriteTheirBytes) {
    // Each case lists the one patch its setter should leave. Lower-case digits are stored as the
    // same bytes, and an oversize number keeps only its low byte: 0x1234 gives 34 at 132, port (1,
    // 1)'s frame size.
    struct Case {
        const char *name;
        std::function<int(Page &)> set;
        int rc;
        pagetest::Patch changed;
    } cases[] = {
        {"port name",
         [](Page &p) { return p.setPortName(0, 1, "0123456789abcdef"); },
         0,
         {40, hex("01 23 45 67 89 AB CD EF")}},
        {"port port",
         [](Page &p) { return p.setPortPort(1, 0, "FFEEDDCCBBAA9988"); },
         0,
         {80, hex("FF EE DD CC BB AA 99 88")}},
        {"address 1",
         [](Page &p) { return p.setPortPortAddress1(1, 1, "a1b2c3"); },
         0,
         {121, hex("A1 B2 C3")}},
        {"address 2",
         [](Page &p) { return p.setPortPortAddress2(0, 0, "000001"); },
         0,
         {29, hex("00 00 01")}},
        {"frame size",
         [](Page &p) { return p.setPortFrameSize(1, 1, 0x1234); },
         0,
         {132, hex("34")}},
        {"set speed", [](Page &p) { return p.setPortSetSpeed(0, 1, 8); }, 0, {70, hex("08")}},
        {"interface always 0",
         [](Page &p) { return p.setPortInterFace(0, 0); },
         0,
         {37, hex("00")}},
        {"refer speed always 0",
         [](Page &p) { return p.setPortReferSpeed(0, 0); },
         0,
         {39, hex("00")}},
        {"access guard",
         [](Page &p) { return p.setSecurityAccessGuard(0, 1, 1); },
         0,
         {5272, hex("01")}},
        {"host count",
         [](Page &p) { return p.setSecurityRegistedHostCount(1, 1, 128); },
         0,
         {15545, hex("80")}},
        {"check level of (1, 0), no host index",
         [](Page &p) { return p.setSecurityCheckLevel(1, 0, 3); },
         0,
         {10410, hex("03")}},
        {"host node",
         [](Page &p) { return p.setSecurityNode(0, 0, 0, "1122334455667788"); },
         0,
         {152, hex("11 22 33 44 55 66 77 88")}},
        {"host port",
         [](Page &p) { return p.setSecurityPort(0, 0, 1, "8877665544332211"); },
         0,
         {200, hex("88 77 66 55 44 33 22 11")}},
        {"host address",
         [](Page &p) { return p.setSecurityPortAddress(1, 1, 127, "ABCDEF"); },
         0,
         {20657, hex("AB CD EF")}},
        {"host bitmap",
         [](Page &p) {
             // Host 2 of block (0, 1) starts at 5272 + 16 + 80 = 5368, so its bitmap starts at
             // 5368 + 20 = 5388.
             const unsigned char bits[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
             return p.setSecurityBitmap(0, 1, 2, bits);
         },
         0,
         {5388, hex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10")}},
        {"topology", [](Page &p) { return p.setTopologyInfo(0, 1, 0x81); }, 0, {20712, hex("81")}},
        {"product number",
         [](Page &p) { return p.setProductNumber("12ab"); },
         0,
         {20808, hex("12 AB")}},
    };
    // The interface and refer-speed setters take no value; they write 00 over the fixture's 01 at
    // 37 and 02 at 39.
    for (const Case &c : cases) {
        // Block (c, p) starts at 136 + 5136 × (2c + p). So (1, 1)'s host count is at 15544 + 1 =
        // 15545, and (1, 0)'s check level is at 10408 + 2.
        auto page = make(fixture(), "3510/A");
        pagetest::expectSetter<Page>(*page, c.set, c.rc, {c.changed}, c.name);
    }
}

TEST(ModeParam3E2E, HexTextsThatAreNotAllDigitsAreRefusedWhole) {
    // A text must have exactly the field's number of digits, all hex. These fail on a bad
    // character, a wrong length either way or a space, and each gives 258 with nothing written.
    const char *bad[] = {
        "0123456789ABCDEx",   // last character not a digit
        "",                   // empty: the NUL is no digit
        "0123456789ABCDE",    // one digit short
        "0123456789ABCDEF0",  // one digit too many
        "01 23456789ABCDE",
    };
    for (const char *text : bad) {
        // Each bad text is tried on a port name and on a host node, both sixteen-digit fields.
        auto page = make(fixture(), "3510/A");
        pagetest::expectSetter<Page>(
            *page, [text](Page &p) { return p.setPortName(0, 1, text); }, 258, {}, text);
        pagetest::expectSetter<Page>(
            *page, [text](Page &p) { return p.setSecurityNode(1, 1, 127, text); }, 258, {}, text);
    }
    auto page = make(fixture(), "3510/A");
    // The product number needs four digits and an address six, so the G and the two-digit text
    // both give 258.
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setProductNumber("12G4"); }, 258,
                                 {});
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setPortPortAddress1(0, 0, "12"); },
                                 258, {});
}

TEST(ModeParam3E2E, FieldsOutsideAShortBody) {
    // A 44-byte body holds only the first four bytes of port (0, 1)'s name at 40, so any field
    // that reaches past 43 gives -1.
    auto page = make(body3E(0x2E, 44, {{40, hex("50 06 0E 80")}}), "3510/A");
    pagetest::expectTexts(*page, {
                                     {TXT(getPortName(0, 1, buf)), -1, ""},
                                     {TXT(getProductNumber(buf)), -1, ""},
                                     {TXT(getSecurityNode(0, 0, 0, buf)), -1, ""},
                                 });
    // Port (0, 1)'s set speed is at 70, past the body.
    EXPECT_EQ(page->getPortSetSpeed(0, 1), -1);
    // Only the first element is 0xAA and the rest are zero; a failed read must leave that first
    // byte as it was.
    unsigned char bitmap[16] = {0xAA};
    EXPECT_EQ(page->getSecurityBitmap(0, 0, 0, bitmap), -1);
    EXPECT_EQ(bitmap[0], 0xAA);  // nothing copied
    const unsigned char bits[16] = {};
    // Host 0's bitmap at 152 + 20 = 172 lies past the body, so the write returns -1 and the patch
    // list is empty.
    pagetest::expectSetter<Page>(
        *page, [&bits](Page &p) { return p.setSecurityBitmap(0, 0, 0, bits); }, -1, {});
    pagetest::expectSetter<Page>(
        *page, [](Page &p) { return p.setPortName(0, 1, "0000000000000000"); }, -1, {});
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setPortReferSpeed(0, 1); }, -1, {});
    // Wild indexes stay outside.
    EXPECT_EQ(page->getSecurityCheckLevel(0x7FFFFFFF, 1), -1);
    // Huge indexes give -1 from the index getter as well as from the field getters.
    EXPECT_EQ(page->getSecurityIndex(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF), -1);
    // Seventeen bytes fit sixteen digits and the NUL.
    char buf[17];
    EXPECT_EQ(page->getSecurityNode(-0x7FFFFFFF, -2, 0, buf), -1);
}

}  // namespace
