// Page 3E/8D, the iSCSI port settings: block positions, 0xFF status as -1,
// the MAC text, setters that take the value first, the factory.
#include "pages/ModeParam3E8D.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/HostPages.h"
#include "tests/support/PageChecks.h"

using pagetest::body;
using pagetest::Check;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;

namespace {

// The unit has QV type 4 and device type 1. The revision is passed as a writable char array.
std::unique_ptr<ModeParam3E8D> make(const std::vector<unsigned char> &b) {
    auto unit = hostpages::unitOf(4, 1);
    char rev[] = "0712/A01";
    return std::unique_ptr<ModeParam3E8D>(
        ModeParam3E8D::createModeParam3E8D(group2(b), rev, unit.get()));
}

// A block for controller c, port p starts at 32 + 1,024c + 512p; four blocks end at 2,080. Within
// a block: status +0, IP +16, mask +48, gateway +64, port number +80. The MAC is at +176,
// keep-alive at +184 and MTU at +186, so (1, 1)'s MTU is at 1,568 + 186 = 1,754.
TEST(ModeParam3E8D, ReadsEachPortBlock) {
    // Port (1, 0) at 32 + 1,024; port (0, 1) at 32 + 512; port (1, 1) at 1,568.
    auto page = make(body(2080, {{544, hex("FE")},
                                 {624, hex("0C BC")},
                                 {1056, hex("FF")},
                                 {1072, hex("C0 A8 00 01")},
                                 {1104, hex("FF FF FF 00")},
                                 {1120, hex("C0 A8 00 FE")},
                                 {1136, hex("0C BC")},
                                 {1232, hex("00 0A 0B 1C 2D 3E")},
                                 {1240, hex("00 3C 05 DC")},
                                 {1754, hex("23 28")}}));
    EXPECT_EQ(page->getSize(), 2080);
    // A status of 0xFF reads -1 while 0xFE reads 254. The (2, 0) block would start at 2,080, the
    // end of the page.
    pagetest::expectAll(*page, std::vector<Check<ModeParam3E8D>>{
                                   {PAGE_GET(getStatus(1, 0)), -1},  // 0xFF
                                   {PAGE_GET(getStatus(0, 1)), 254},
                                   {PAGE_GET(getIPAddress(1, 0)), static_cast<int>(0xC0A80001u)},
                                   {PAGE_GET(getSubnetMask(1, 0)), static_cast<int>(0xFFFFFF00u)},
                                   {PAGE_GET(getGateway(1, 0)), static_cast<int>(0xC0A800FEu)},
                                   {PAGE_GET(getPORTNum(1, 0)), 3260},
                                   {PAGE_GET(getPORTNum(0, 1)), 3260},
                                   {PAGE_GET(getKeepAliveTime(1, 0)), 60},
                                   {PAGE_GET(getMTU(1, 0)), 1500},
                                   {PAGE_GET(getMTU(1, 1)), 9000},
                                   {PAGE_GET(getMTU(2, 0)), -1},  // past the page
                               });
    int rc = -1;
    // The MAC text is 17 characters plus a NUL, hence the 18-byte buffer.
    EXPECT_EQ(hostpages::readInto(
                  18, [&](char *b) { return page->getEthernetAddress(1, 0, b); }, &rc),
              "00:0A:0B:1C:2D:3E");
    EXPECT_EQ(rc, 0);
}

TEST(ModeParam3E8D, SettersTakeTheValueFirst) {
    auto page = make(body(2080, {}));
    // The value comes first, then controller and port: (1, 0) lands at 1,056 + 16 = 1,072.
    expectSetter<ModeParam3E8D>(
        *page, [](ModeParam3E8D &p) { return p.setIPAddress(static_cast<int>(0xC0A80001u), 1, 0); },
        0, {{1072, hex("C0 A8 00 01")}}, "address");
    EXPECT_EQ(page->getIPAddress(1, 0), static_cast<int>(0xC0A80001u));
    expectSetter<ModeParam3E8D>(
        *page, [](ModeParam3E8D &p) { return p.setPORTNum(3260, 0, 1); }, 0, {{624, hex("0C BC")}},
        "port number");
    // Controller 0, port 0 mask at 32 + 48 = 80. Below, the (1, 1) gateway is at 1,568 + 64 =
    // 1,632.
    expectSetter<ModeParam3E8D>(
        *page,
        [](ModeParam3E8D &p) { return p.setSubnetMask(static_cast<int>(0xFFFF0000u), 0, 0); }, 0,
        {{80, hex("FF FF 00 00")}}, "mask");
    expectSetter<ModeParam3E8D>(
        *page, [](ModeParam3E8D &p) { return p.setGateway(0x0A000001, 1, 1); }, 0,
        {{1632, hex("0A 00 00 01")}}, "gateway");
    // 0x10078 keeps only its low 16 bits, 0x0078, in the two-byte field at 32 + 184 = 216.
    expectSetter<ModeParam3E8D>(
        *page, [](ModeParam3E8D &p) { return p.setKeepAliveTime(0x10078, 0, 0); }, 0,
        {{216, hex("00 78")}}, "low 16 bits");
    // The change-port byte is a single header byte at 15, outside any port block.
    expectSetter<ModeParam3E8D>(
        *page, [](ModeParam3E8D &p) { return p.setChangePort(0x21); }, 0, {{15, hex("21")}},
        "port 0 of controller 0, port 1 of controller 1");
    // In a 1,074-byte body, the four-byte IP at 1,072 would cross the end, so the setter returns
    // -1 and writes nothing.
    auto shortPage = make(body(1074, {}));
    expectSetter<ModeParam3E8D>(
        *shortPage, [](ModeParam3E8D &p) { return p.setIPAddress(1, 1, 0); }, -1, {}, "outside");
}

// QV type 4 gets the QV700 class for device types 0 and 3 alike. The rows naming no class, QV600
// and a unit of QV type -1, are the ones the factory refuses.
TEST(ModeParam3E8D, FactoryServesEveryQV700) {
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E8D::createModeParam3E8D>, 16,
        {
            {"QV700", "0712/A01", 4, 0, &typeid(ModeParam3E8DQV700), false},
            {"QV700 device type 3", "0712/A01", 4, 3, &typeid(ModeParam3E8DQV700), false},
            {"QV600", "0652/B", 3, 0, nullptr, true},
            {"no unit", "0712/A01", -1, 0, nullptr, true},
        });
}

}  // namespace
