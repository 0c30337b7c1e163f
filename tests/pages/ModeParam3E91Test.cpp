// Page 3E/91, the iSNS settings: block positions, the use bit changed alone,
// setters that take the value last, the factory.
#include "pages/ModeParam3E91.h"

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

// Builds the page for unitOf(4, 0) and owns the created object.
std::unique_ptr<ModeParam3E91> make(const std::vector<unsigned char> &b) {
    auto unit = hostpages::unitOf(4, 0);
    char rev[] = "0712/A01";
    return std::unique_ptr<ModeParam3E91>(
        ModeParam3E91::createModeParam3E91(group2(b), rev, unit.get()));
}

// Port blocks are 320 bytes from offset 32, two to a 640-byte controller, so 1,312 covers two
// controllers. Within a block, the use flag is at +0, the address at +8 and the port number at
// +24.
TEST(ModeParam3E91, ReadsEachPortBlock) {
    // Port (0, 1) at 32 + 320; port (1, 1) at 32 + 640 + 320.
    auto page = make(body(1312, {{352, hex("FE")},
                                 {360, hex("0A 01 02 03")},
                                 {376, hex("0C FD")},
                                 {992, hex("81")},
                                 {1016, hex("FF FF")}}));
    EXPECT_EQ(page->getSize(), 1312);
    // The use flag is bit 0 only: 0xFE reads 0 and 0x81 reads 1. The port number is big-endian:
    // 0x0CFD = 3325. Controller 2 would start at 1,312, past the page, so its getter returns -1.
    pagetest::expectAll(*page, std::vector<Check<ModeParam3E91>>{
                                   {PAGE_GET(getiSNSUse(0, 1)), 0},
                                   {PAGE_GET(getiSNSUse(1, 1)), 1},
                                   {PAGE_GET(getIPAddress(0, 1)), 0x0A010203},
                                   {PAGE_GET(getPORTNum(0, 1)), 3325},
                                   {PAGE_GET(getPORTNum(1, 1)), 65535},
                                   {PAGE_GET(getiSNSUse(2, 0)), -1},  // past the page
                               });
}

TEST(ModeParam3E91, Setters) {
    // Byte 32 holds 0x80 so the checks can show bit 7 surviving the use setter.
    auto page = make(body(1312, {{32, hex("80")}}));
    expectSetter<ModeParam3E91>(
        *page, [](ModeParam3E91 &p) { return p.setiSNSUse(0, 0, 3); }, 0, {{32, hex("81")}},
        "bit 0 alone");
    expectSetter<ModeParam3E91>(
        *page, [](ModeParam3E91 &p) { return p.setiSNSUse(0, 0, 0); }, 0, {{32, hex("80")}},
        "cleared");
    // 3260 is 0x0CBC, written big-endian at 32 + 320 + 24 = 376.
    expectSetter<ModeParam3E91>(
        *page, [](ModeParam3E91 &p) { return p.setPORTNum(0, 1, 3260); }, 0, {{376, hex("0C BC")}},
        "port number");
    // Port (1, 0) starts at 32 + 640 = 672, and its address is 8 bytes in.
    expectSetter<ModeParam3E91>(
        *page, [](ModeParam3E91 &p) { return p.setIPAddress(1, 0, 0x7F000001); }, 0,
        {{680, hex("7F 00 00 01")}}, "address");
    // The change-port value is stored as given in byte 15.
    expectSetter<ModeParam3E91>(
        *page, [](ModeParam3E91 &p) { return p.setChangePort(0x12); }, 0, {{15, hex("12")}},
        "change port");
}

TEST(ModeParam3E91, FactoryServesEveryQV700) {
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E91::createModeParam3E91>, 16,
        {
            {"QV700H", "0712/A01", 4, 1, &typeid(ModeParam3E91QV700), false},
            {"QV700 device type 3", "0712/A01", 4, 3, &typeid(ModeParam3E91QV700), false},
            {"QV600", "0652/B", 3, 0, nullptr, true},
        });
}

}  // namespace
