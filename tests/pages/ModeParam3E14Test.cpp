// Page 3E/14 per layout: ports, LUN-security blocks, topology and product
// number at the offsets of the byte tables, hex text both ways, and the
// factory's choice by model and device type.
#include "pages/ModeParam3E14.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using namespace pagetest;  // body, hex, expectAll and the rest of the page-test kit

namespace {

using Page = ModeParam3E14;
using SetterCase = pagetest::SetterCase<Page>;
// Short aliases so that each accessor or text check in the tables below fits on one line.
#define ACC PAGE_GET
#define TXT PAGE_TEXT

// Builds a page through the factory with a unit whose QV type is always 4, so in this file the
// revision and device type decide the class: "0510/A" still gives the base class, and "0652/B"
// gives QV600.
std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *rev,
                           int deviceType = 0) {
    Unit unit;
    unit.setQVType(4);
    unit.setDeviceType(deviceType);
    return std::unique_ptr<Page>(Page::createModeParam3E14(group2(b), rev, &unit));
}

// ---- Base layout: controller 1, port 0 (P = 64); security of (1, 1) and
// its host 127 (S = 12336, H = S + 4064) ----

std::vector<unsigned char> baseBody() {
    // Offsets follow P = 64·controller + 32·port for ports and S = 4112·(2·controller + port) for
    // security blocks, with host h at H = S + 32·h. Port (1, 0) gives P = 64, so its node name
    // lands at P + 8 = 72. Security (1, 1) gives S = 12336, and host 127 gives H = 16400. Topology
    // is at 16584 + P. The two-byte product number at 16712 ends four bytes short of the
    // 16,717-byte size.
    return body(16717, {
                           {0, hex("3E 41 4A 14")},
                           {72, hex("50 06 0E 80 12 34 56 78")},  // node name, (1, 0)
                           {80, hex("50 06 0E 80 12 34 56 79")},  // port name
                           {89, hex("01 02 EF")},                 // N_Port ID set
                           {93, hex("01 0A 00")},                 // address on the link
                           {96, hex("01 00 00 00 08 03 04 05")},  // all-LUN security .. speeds
                           {12472, hex("81 7F 02")},              // guard, hosts, level
                           {12336 + 4064 + 152, hex("20 00 00 E0 8B 00 00 01")},
                           {12336 + 4064 + 160, hex("21 00 00 E0 8B 00 00 01")},
                           {12336 + 4064 + 169, hex("61 13 00")},
                           {12336 + 4064 + 172, hex("FF 00 80 01 02 04 08 10")},
                           {16584 + 96, hex("02 00 00 00 03")},  // topology (1, 1), in use
                           {16712, hex("0A 5C")},
                       });
}

TEST(ModeParam3E14Base, ReadsEveryFieldAtItsOffset) {
    auto page = make(baseBody(), "0510/A");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E14));
    // The eight bytes at 96 split as all-LUN security P + 32, frame size P + 36, interface P + 37,
    // set speed P + 38 and reference speed P + 39. Guard, host count and check level are S + 136,
    // 137 and 138. The topology reference is the topology byte + 4, here 16684.
    expectAll(*page, {
                         {ACC(getSize()), 16717},
                         {ACC(getSecurityAllLUNSecurity(1, 0)), 1},
                         {ACC(getPortFrameSize(1, 0)), 8},
                         {ACC(getPortInterFace(1, 0)), 3},
                         {ACC(getPortSetSpeed(1, 0)), 4},
                         {ACC(getPortReferSpeed(1, 0)), 5},
                         {ACC(getSupportSpeed(1, 0)), 0},  // QV700 only
                         {ACC(getSecurityAccessGuard(1, 1)), 0x81},
                         {ACC(getSecurityRegistedHostCount(1, 1)), 0x7F},
                         {ACC(getSecurityCheckLevel(1, 1)), 2},
                         {ACC(getTopologyInfo(1, 1)), 2},
                         {ACC(getTopologyRefInfo(1, 1)), 3},
                         {ACC(getPortIndex(1, 1)), 96},
                         {ACC(getTopologyIndex(1, 0)), 64},
                         {ACC(getSecurityIndex(1, 1, 127)), 16400},
                     });
    // Texts are the bytes as upper-case hex with no separators: 16 digits for eight-byte names, 6
    // for three-byte addresses and 4 for the product number. Host fields sit at H + 152, H + 160
    // and H + 169.
    expectTexts(*page, {
                           {TXT(getPortName(1, 0, buf)), 0, "50060E8012345678"},
                           {TXT(getPortPort(1, 0, buf)), 0, "50060E8012345679"},
                           {TXT(getPortPortAddress1(1, 0, buf)), 0, "0102EF"},
                           {TXT(getPortPortAddress2(1, 0, buf)), 0, "010A00"},
                           {TXT(getSecurityNode(1, 1, 127, buf)), 0, "200000E08B000001"},
                           {TXT(getSecurityPort(1, 1, 127, buf)), 0, "210000E08B000001"},
                           {TXT(getSecurityPortAddress(1, 1, 127, buf)), 0, "611300"},
                           {TXT(getProductNumber(buf)), 0, "0A5C"},
                       });
    // The bitmap comes out as eight raw bytes from H + 172, not as text.
    unsigned char bitmap[8] = {};
    EXPECT_EQ(page->getSecurityBitmap(1, 1, 127, bitmap), 0);
    EXPECT_EQ(std::vector<unsigned char>(bitmap, bitmap + 8), hex("FF 00 80 01 02 04 08 10"));
}

// Every case gets a fresh page from the factory. The listed spans are the bytes each setter is
// expected to change, and an empty list means the page stays as built.
TEST(ModeParam3E14Base, SettersChangeExactlyTheirBytes) {
    static const unsigned char kBitmap[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Worked offsets: setPortName(0, 1) has P = 32, so the name is written at 40, and lower-case
    // digits store the same bytes as upper case. Frame size 0x1FF keeps only FF at 36.
    // setPortInterFace and setPortReferSpeed take no value and write 0. Guard (0, 1) is at 4112 +
    // 136 = 4248. Bitmap host 200 of (1, 1) is at 12336 + 6400 + 172 = 18908, past 16717, so
    // nothing changes, yet the call returns 0. Bad text returns 258. Topology (0, 1) is at 16584 +
    // 32 = 16616.
    pagetest::expectSetters<Page>(
        [] { return make(baseBody(), "0510/A"); },
        {
            {"setPortName lower case",
             PAGE_SET(setPortName(0, 1, "11223344556677aa")),
             0,
             {{40, hex("11 22 33 44 55 66 77 AA")}}},
            // The whole text is checked first: a bad digit writes nothing.
            {"setPortName bad digit", PAGE_SET(setPortName(0, 1, "1122G344556677AA")), 258, {}},
            {"setPortName short text", PAGE_SET(setPortName(0, 1, "1122")), 258, {}},
            {"setPortPort",
             PAGE_SET(setPortPort(1, 1, "0000000000000001")),
             0,
             {{112, hex("00 00 00 00 00 00 00 01")}}},
            {"setPortPortAddress1",
             PAGE_SET(setPortPortAddress1(0, 0, "ABCDEF")),
             0,
             {{25, hex("AB CD EF")}}},
            {"setPortPortAddress2",
             PAGE_SET(setPortPortAddress2(1, 0, "000000")),
             0,
             {{93, hex("00 00 00")}}},
            {"setPortFrameSize", PAGE_SET(setPortFrameSize(0, 0, 0x1FF)), 0, {{36, hex("FF")}}},
            {"setPortInterFace writes 0", PAGE_SET(setPortInterFace(1, 0)), 0, {{101, hex("00")}}},
            {"setPortSetSpeed", PAGE_SET(setPortSetSpeed(1, 0, 9)), 0, {{102, hex("09")}}},
            {"setPortReferSpeed writes 0",
             PAGE_SET(setPortReferSpeed(1, 0)),
             0,
             {{103, hex("00")}}},
            {"setSecurityAccessGuard",
             PAGE_SET(setSecurityAccessGuard(0, 1, 1)),
             0,
             {{4248, hex("01")}}},
            {"setSecurityRegistedHostCount",
             PAGE_SET(setSecurityRegistedHostCount(1, 0, 2)),
             0,
             {{8361, hex("02")}}},
            {"setSecurityCheckLevel",
             PAGE_SET(setSecurityCheckLevel(0, 0, 3)),
             0,
             {{138, hex("03")}}},
            {"setSecurityNode",
             PAGE_SET(setSecurityNode(0, 0, 1, "0102030405060708")),
             0,
             {{184, hex("01 02 03 04 05 06 07 08")}}},
            {"setSecurityPort",
             PAGE_SET(setSecurityPort(0, 1, 0, "1112131415161718")),
             0,
             {{4272, hex("11 12 13 14 15 16 17 18")}}},
            {"setSecurityPortAddress",
             PAGE_SET(setSecurityPortAddress(1, 1, 127, "a1b2c3")),
             0,
             {{16569, hex("A1 B2 C3")}}},
            {"setSecurityBitmap",
             PAGE_SET(setSecurityBitmap(0, 0, 0, kBitmap)),
             0,
             {{172, hex("01 02 03 04 05 06 07 08")}}},
            {"setSecurityBitmap outside the page",
             PAGE_SET(setSecurityBitmap(1, 1, 200, kBitmap)),
             0,
             {}},
            {"setTopologyInfo", PAGE_SET(setTopologyInfo(0, 1, 1)), 0, {{16616, hex("01")}}},
            {"setProductNumber", PAGE_SET(setProductNumber("beef")), 0, {{16712, hex("BE EF")}}},
        });
}

// ---- QV600, QV700, QV700 H ----

TEST(ModeParam3E14QV600, BaseLayoutOnAShortPage) {
    // At 264 bytes only the leading port and security bytes exist. They keep the base offsets:
    // port name (1, 1) is at 96 + 8 = 104, and guard (0, 0) is at 0 + 136.
    auto page = make(
        body(264,
             {{0, hex("3E 01 05 14")}, {104, hex("AA BB CC DD EE FF 00 11")}, {136, hex("44")}}),
        "0652/B");
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E14QV600));
    EXPECT_EQ(page->getSize(), 264);
    // The product number at 16712 lies past this page, so the text getter returns -1 and an empty
    // string.
    expectTexts(*page, {{TXT(getPortName(1, 1, buf)), 0, "AABBCCDDEEFF0011"},
                        {TXT(getProductNumber(buf)), -1, ""}});
    EXPECT_EQ(page->getSecurityAccessGuard(0, 0), 0x44);
    EXPECT_EQ(page->getTopologyInfo(0, 0), -1);  // 16584: beyond this page
}

TEST(ModeParam3E14QV700, PortsAndTopology) {
    // The QV700 port table keeps P and the field offsets, but support speed takes P + 36, which
    // holds the frame size in the base layout. Topology moves to 136 + P, with its reference 4
    // bytes later.
    auto page = make(body(264,
                          {
                              {0, hex("3E 01 05 14")},
                              {104, hex("50 06 0E 80 00 00 00 01")},  // (1, 1), P = 96
                              {121, hex("0A 0B 0C")},
                              {132, hex("07 01 02 03")},     // support, board, set, in use
                              {232, hex("04 00 00 00 05")},  // topology 136 + 96, 140 + 96
                          }),
                     "0712/A01", 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E14QV700));
    expectAll(*page, {
                         {ACC(getSize()), 264},
                         {ACC(getSupportSpeed(1, 1)), 7},
                         {ACC(getPortInterFace(1, 1)), 1},
                         {ACC(getPortSetSpeed(1, 1)), 2},
                         {ACC(getPortReferSpeed(1, 1)), 3},
                         {ACC(getTopologyInfo(1, 1)), 4},
                         {ACC(getTopologyRefInfo(1, 1)), 5},
                         {ACC(getPortIndex(1, 1)), 96},
                     });
    expectTexts(*page, {{TXT(getPortName(1, 1, buf)), 0, "50060E8000000001"},
                        {TXT(getPortPortAddress1(1, 1, buf)), 0, "0A0B0C"}});
    // These setters build with device type 4, which the factory maps to the same QV700 class as
    // type 0. Set speed (0, 1) is at 32 + 38 = 70, and topology (1, 0) is at 136 + 64 = 200.
    pagetest::expectSetters<Page>(
        [&] {
            return make(body(264, {{0, hex("3E 01 05 14")}}), "0712/A01", 4);
        },
        {
            {"setPortPortAddress1",
             PAGE_SET(setPortPortAddress1(1, 1, "123456")),
             0,
             {{121, hex("12 34 56")}}},
            {"setPortSetSpeed", PAGE_SET(setPortSetSpeed(0, 1, 8)), 0, {{70, hex("08")}}},
            {"setTopologyInfo", PAGE_SET(setTopologyInfo(1, 0, 1)), 0, {{200, hex("01")}}},
        });
}

TEST(ModeParam3E14QV700H, FourPortsPerController) {
    // QV700H spaces controllers 128 bytes apart: P = 128·controller + 32·port, so (1, 3) is 224.
    // Topology starts at 264 + P.
    auto page = make(body(520,
                          {
                              {0, hex("3E 02 05 14")},
                              {232, hex("50 06 0E 80 00 00 00 03")},  // (1, 3), P = 224
                              {260, hex("0F")},
                              {488, hex("01 00 00 00 02")},  // topology 264 + 224
                          }),
                     "0712/A01", 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E14QV700H));
    // Port 4 is not rejected by its index alone: P = 128 + 128 = 256 puts topology at 520, which
    // equals the size, so the read returns -1.
    expectAll(*page, {
                         {ACC(getSize()), 520},
                         {ACC(getSupportSpeed(1, 3)), 0x0F},
                         {ACC(getTopologyInfo(1, 3)), 1},
                         {ACC(getTopologyRefInfo(1, 3)), 2},
                         {ACC(getPortIndex(1, 3)), 224},
                         {ACC(getTopologyIndex(1, 3)), 224},
                         {ACC(getTopologyInfo(1, 4)), -1},  // 264 + 256: beyond the page
                     });
    expectTexts(*page, {{TXT(getPortName(1, 3, buf)), 0, "50060E8000000003"}});
    // (0, 2) gives P = 64, so set speed lands at 102, the same byte as (1, 0) in the base layout.
    pagetest::expectSetters<Page>(
        [&] {
            return make(body(520, {{0, hex("3E 02 05 14")}}), "0712/A01", 1);
        },
        {
            {"setTopologyInfo (1, 3)", PAGE_SET(setTopologyInfo(1, 3, 9)), 0, {{488, hex("09")}}},
            {"setPortSetSpeed (0, 2)", PAGE_SET(setPortSetSpeed(0, 2, 4)), 0, {{102, hex("04")}}},
        });
}

// The class depends on revision, QV type and device type together. Under "0712/A01", device types
// 0, 2 and 4 give QV700, 1 gives QV700H, and 3 and 5 have no class.
TEST(ModeParam3E14Factory, ClassByModelAndDeviceType) {
    struct Case {
        const char *revision;
        int qvType;
        int deviceType;
        const std::type_info *type;  // null: no class
    } cases[] = {
        {"0310/A", 0, 0, &typeid(ModeParam3E14)},
        {"0510/A", 2, 0, &typeid(ModeParam3E14)},
        {"0652/B", 3, 1, &typeid(ModeParam3E14QV600)},
        {"0712/A01", 4, 0, &typeid(ModeParam3E14QV700)},
        {"0712/A01", 4, 2, &typeid(ModeParam3E14QV700)},
        {"0712/A01", 4, 4, &typeid(ModeParam3E14QV700)},
        {"0712/A01", 4, 1, &typeid(ModeParam3E14QV700H)},
        {"0712/A01", 4, 3, nullptr},
        {"0712/A01", 4, 5, nullptr},
        {"", -1, 0, &typeid(ModeParam3E14)},
    };
    for (const Case &c : cases) {
        Unit unit;
        unit.setQVType(c.qvType);
        unit.setDeviceType(c.deviceType);
        // A fresh raw buffer for each case, because a successful factory call hands it to the
        // page.
        Bytes *raw = group2(body(16, {{0, hex("3E 00 0D 14")}}));
        if (c.type == nullptr) {
            // With no class for the device type, the factory throws MemoryAllocationError rather
            // than returning null.
            EXPECT_THROW(ModeParam3E14::createModeParam3E14(raw, c.revision, &unit),
                         MemoryAllocationError)
                << c.deviceType;
            // The throw leaves the bytes with the test, so they are freed here to avoid a leak.
            delete raw;  // still the caller's
            continue;
        }
        std::unique_ptr<Page> page(ModeParam3E14::createModeParam3E14(raw, c.revision, &unit));
        EXPECT_EQ(dynType(*page), *c.type) << c.revision << " device " << c.deviceType;
        EXPECT_EQ(page->getExtCode(), 0x14);
    }
    // With no unit at all, the "0712/A01" revision alone yields the QV700 class.
    std::unique_ptr<Page> noUnit(ModeParam3E14::createModeParam3E14(
        group2(body(16, {{0, hex("3E 00 0D 14")}})), "0712/A01", nullptr));
    EXPECT_EQ(dynType(*noUnit), typeid(ModeParam3E14QV700));
}

TEST(ModeParam3E14, FarIndexesStayOutside) {
    auto page = make(baseBody(), "0510/A");
    char text[17];
    // Indexes near the int limit must not wrap into the page. The read fails with -1 and leaves an
    // empty string in the buffer.
    EXPECT_EQ(page->getSecurityNode(0x7FFFFFFF, 0x7FFFFFFF, 0, text), -1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(page->getSecurityAccessGuard(-0x7FFFFFFF, -5), -1);
    // A controller of 0x40000000 times any block stride is far outside the page, so the write
    // fails with -1.
    EXPECT_EQ(page->setSecurityNode(0x40000000, 0, 0, "0102030405060708"), -1);
    // The static index helper is expected to stop at 0x7FFFFFFF instead of overflowing into a
    // small or negative offset.
    EXPECT_EQ(ModeParam3E14::getSecurityIndex(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF), 0x7FFFFFFF);
}

}  // namespace
