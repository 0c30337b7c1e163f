// Page 3E/94, the host-group options: positions of both layouts, the port
// option 1 values (258 and a logged line for any other), the masks of port
// options 2 and 3, and the factory.
#include "pages/ModeParam3E94.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/pages/HostPages.h"
#include "tests/support/PageChecks.h"
#include "tests/support/TestHome.h"

using pagetest::body;
using pagetest::Check;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;

namespace {

// Size of the two-port layout. The parameter IDs of (1, 1, 255) end on its last byte, 24,703.
constexpr int kSize = 24704;
// Size of the four-port layout built for device type 1. Its parameter IDs start at 32,960.
constexpr int kHSize = 49344;

// dev chooses the device type, and with it the layout the factory builds.
std::unique_ptr<ModeParam3E94> make(const std::vector<unsigned char> &b, int dev = 0) {
    auto unit = hostpages::unitOf(4, dev);
    char rev[] = "0712/A01";
    return std::unique_ptr<ModeParam3E94>(
        ModeParam3E94::createModeParam3E94(group2(b), rev, unit.get()));
}

TEST(ModeParam3E94, TwoPortLayoutReadsOptionsAndParameterIds) {
    // Host group 3 of port (1, 0): options at 8,240 + 48 + 64; host group 255
    // of port (1, 1): parameter IDs at 16,512 + 4,096 + 2,048 + 2,040.
    auto page = make(body(kSize, {{8, hex("30")},
                                  {26, hex("01 00")},
                                  {4176, hex("00 00 08 00")},  // option 1 of (0, 1, 0)
                                  {8352, hex("00 00 10 00 11 11 11 11 22 22 22 22 20 00 00 01")},
                                  {24696, hex("01 02 03 00 7E AD BE EF")}}));
    EXPECT_EQ(page->getSize(), kSize);
    // An option entry is 16 bytes: option 1 at +0, the two option 2 words at +4 and +8, and option
    // 3 at +12. Parameter IDs take 8 bytes per host group: platform, path and fail-over at +0 to
    // +2, and the special mode word at +4. getPortOption2 has only two words, so index 2 returns
    // -1.
    pagetest::expectAll(*page,
                        std::vector<Check<ModeParam3E94>>{
                            {PAGE_GET(getSecurity()), 0x30},  // ports 0 and 1 of controller 1
                            {PAGE_GET(getHGTGMaxCount(1, 3)), 256},  // offsets 26-27
                            {PAGE_GET(getPortOption1(0, 1, 0)), 0x800},
                            {PAGE_GET(getPortOption1(1, 0, 3)), 0x1000},
                            {PAGE_GET(getPortOption2(1, 0, 3, 0)), 0x11111111},
                            {PAGE_GET(getPortOption2(1, 0, 3, 1)), 0x22222222},
                            {PAGE_GET(getPortOption2(1, 0, 3, 2)), -1},
                            {PAGE_GET(getPortOption3(1, 0, 3)), 0x20000001},
                            {PAGE_GET(getPlatformID(1, 1, 255)), 1},
                            {PAGE_GET(getPathID(1, 1, 255)), 2},
                            {PAGE_GET(getFailOverID(1, 1, 255)), 3},
                            {PAGE_GET(getSpecialModeID(1, 1, 255)), 0x7EADBEEF},
                            {PAGE_GET(getSpecialModeID(1, 1, 256)), -1},  // past the page
                        });
}

TEST(ModeParam3E94, FourPortLayoutMovesTheControllerBlocks) {
    // Parameter IDs run 2,048 bytes per port and 8,192 per controller from 32,960. So the special
    // mode of (1, 3, 255) is at 32,960 + 8,192 + 6,144 + 2,040 + 4 = 49,340, the last word of the
    // page.
    auto page = make(body(kHSize, {{16576, hex("00 00 20 00")},    // option 1 of (1, 0, 3)
                                   {35072, hex("04")},             // platform of (0, 1, 8)
                                   {49340, hex("00 00 00 2A")}}),  // special mode of (1, 3, 255)
                     1);
    // Device type 1 must yield the four-port subclass, which is what moves the offsets.
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E94QV700H));
    EXPECT_EQ(page->getSize(), kHSize);
    EXPECT_EQ(page->getPortOption1(1, 0, 3), 0x2000);
    EXPECT_EQ(page->getPlatformID(0, 1, 8), 4);  // 32,960 + 2,048 + 64
    EXPECT_EQ(page->getSpecialModeID(1, 3, 255), 42);
}

// The fixture supplies logDir(), whose apilog file the test reads.
class ModeParam3E94Log : public testsupport::HomeTest {};

TEST_F(ModeParam3E94Log, PortOption1TakesFourValuesAndLogsARefusal) {
    auto page = make(body(kSize, {}));
    // 0x1000 and 0x800 are accepted and written big-endian at option 1 of (1, 0, 3), offset 8,352.
    expectSetter<ModeParam3E94>(
        *page, [](ModeParam3E94 &p) { return p.setPortOption1(1, 0, 3, 0x1000); }, 0,
        {{8352, hex("00 00 10 00")}}, "0x1000");
    expectSetter<ModeParam3E94>(
        *page, [](ModeParam3E94 &p) { return p.setPortOption1(1, 0, 3, 0x800); }, 0,
        {{8352, hex("00 00 08 00")}}, "0x800");
    // 0x1800 and -1 are refused with 258 (0x102), and the body stays unchanged.
    expectSetter<ModeParam3E94>(
        *page, [](ModeParam3E94 &p) { return p.setPortOption1(1, 0, 3, 0x1800); }, 258, {},
        "0x1800");
    expectSetter<ModeParam3E94>(
        *page, [](ModeParam3E94 &p) { return p.setPortOption1(0, 0, 0, -1); }, 258, {}, "-1");
    // 0 is accepted, and since the entry already holds 0 no byte changes.
    expectSetter<ModeParam3E94>(
        *page, [](ModeParam3E94 &p) { return p.setPortOption1(0, 0, 0, 0); }, 0, {}, "0");
    const std::string log = testsupport::readFile(logDir() + "/apilog");
    // Each refusal logs the return as 0x00000102 with the controller, port, host group and value
    // in eight hex digits. -1 is logged as 0xFFFFFFFF.
    EXPECT_NE(log.find(" < Return = 0x00000102 >: The specified port option is invalid, CTL = 1, "
                       "port = 0, hgno = 3, PortOption = 0x00001800"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("CTL = 0, port = 0, hgno = 0, PortOption = 0xFFFFFFFF"), std::string::npos);

    // On the four-port layout the same entry's option 1 is at 16,576.
    auto h = make(body(kHSize, {}), 1);
    expectSetter<ModeParam3E94>(
        *h, [](ModeParam3E94 &p) { return p.setPortOption1(1, 0, 3, 0x1000); }, 0,
        {{16576, hex("00 00 10 00")}}, "QV700H");

    // A value of no word the entry holds already (written back from a
    // list) is no change; another is still refused.
    auto held = make(body(kSize, {{8352, hex("00 00 18 00")}}));
    // Entry (1, 0, 3) already holds 0x1800, so writing it back returns 0 and changes nothing.
    // Entry (1, 0, 4) holds 0, so the same value is refused there.
    expectSetter<ModeParam3E94>(
        *held, [](ModeParam3E94 &p) { return p.setPortOption1(1, 0, 3, 0x1800); }, 0, {},
        "0x1800 held");
    expectSetter<ModeParam3E94>(
        *held, [](ModeParam3E94 &p) { return p.setPortOption1(1, 0, 4, 0x1800); }, 258, {},
        "0x1800 on another entry");
}

TEST(ModeParam3E94, PortOptions2And3ChangeOnlyTheirBits) {
    // The option words of (1, 0, 3), 8,356 to 8,367, start as all ones so that cleared bits show.
    auto ones = make(body(kSize, {{8356, hex("FF FF FF FF FF FF FF FF FF FF FF FF")}}));
    // With -1 as the last argument, the second word at 8,360 takes 0 in every bit except
    // 0x000C9880, which keeps its sensed ones. The first word at 8,356 stays as sensed.
    expectSetter<ModeParam3E94>(
        *ones, [](ModeParam3E94 &p) { return p.setPortOption2(1, 0, 3, 0x12345678, 0, -1); }, 0,
        {{8360, hex("00 0C 98 80")}},
        "second word cleared but the kept bits; first word as sensed");
    // With 0xFF00 last, only 0x6700 is free: 0xFF00 less the kept 0x9800. So 0x000C9880 becomes
    // 0x000CFF80.
    expectSetter<ModeParam3E94>(
        *ones, [](ModeParam3E94 &p) { return p.setPortOption2(1, 0, 3, 0, -1, 0x0000FF00); }, 0,
        {{8360, hex("00 0C FF 80")}}, "mask 0xFF00 less the kept bits");
    // A mask of only kept bits changes nothing and still returns 0.
    expectSetter<ModeParam3E94>(
        *ones, [](ModeParam3E94 &p) { return p.setPortOption2(1, 0, 3, 0, 0, 0x000C9880); }, 0, {},
        "only kept bits in the mask");
    // Option 3 changes bit 29 alone: 0 clears it in an all-ones word, and -1 sets just that bit in
    // zeros.
    expectSetter<ModeParam3E94>(
        *ones, [](ModeParam3E94 &p) { return p.setPortOption3(1, 0, 3, 0); }, 0,
        {{8364, hex("DF FF FF FF")}}, "bit 29 cleared");
    auto zeros = make(body(kSize, {}));
    expectSetter<ModeParam3E94>(
        *zeros, [](ModeParam3E94 &p) { return p.setPortOption3(1, 0, 3, -1); }, 0,
        {{8364, hex("20 00 00 00")}}, "bit 29 set");
    // The special mode of (1, 1, 255) at 24,700 to 24,703 takes -2 as all four bytes.
    expectSetter<ModeParam3E94>(
        *zeros, [](ModeParam3E94 &p) { return p.setSpecialModeID(1, 1, 255, -2); }, 0,
        {{24700, hex("FF FF FF FE")}}, "last four bytes");
    // The platform of (0, 0, 0) is at 16,512, the start of the parameter IDs. 0x1A5 keeps its low
    // byte.
    expectSetter<ModeParam3E94>(
        *zeros, [](ModeParam3E94 &p) { return p.setPlatformID(0, 0, 0, 0x1A5); }, 0,
        {{16512, hex("A5")}}, "low 8 bits");

    // A word past the body: nothing is written, -1.
    for (int size : {8360, 8358}) {
        // In an 8,360-byte body the second option 2 word is wholly outside; in an 8,358-byte body
        // the first word is cut. Both give -1 and write nothing, even with an empty mask.
        auto shortPage = make(body(size, {}));
        expectSetter<ModeParam3E94>(
            *shortPage, [](ModeParam3E94 &p) { return p.setPortOption2(1, 0, 3, 0, -1, -1); }, -1,
            {}, "body of " + std::to_string(size));
        expectSetter<ModeParam3E94>(
            *shortPage, [](ModeParam3E94 &p) { return p.setPortOption2(1, 0, 3, 0, 0, 0); }, -1, {},
            "empty mask, body of " + std::to_string(size));
    }
}

TEST(ModeParam3E94, FactoryServesQV700DeviceTypes0To2And4) {
    // Device types 0, 2 and 4 get the two-port class, type 1 the four-port class, and type 3 none.
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E94::createModeParam3E94>, 16,
        {
            {"QV700", "0712/A01", 4, 0, &typeid(ModeParam3E94QV700), false},
            {"QV700S", "0712/A01", 4, 2, &typeid(ModeParam3E94QV700), false},
            {"QV700XS", "0712/A01", 4, 4, &typeid(ModeParam3E94QV700), false},
            {"QV700H", "0712/A01", 4, 1, &typeid(ModeParam3E94QV700H), false},
            {"QV700 device type 3", "0712/A01", 4, 3, nullptr, true},
            {"QV600", "0652/B", 3, 0, nullptr, true},
            {"no unit", "0712/A01", -1, 0, nullptr, true},
        });
}

}  // namespace
