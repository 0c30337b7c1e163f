// Page 3E/92, the ping test: block positions, 0xFF status as -1, the
// ping-execution port bits, the factory.
#include "pages/ModeParam3E92.h"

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

std::unique_ptr<ModeParam3E92> make(const std::vector<unsigned char> &b) {
    auto unit = hostpages::unitOf(4, 2);
    char rev[] = "0712/A01";
    return std::unique_ptr<ModeParam3E92>(
        ModeParam3E92::createModeParam3E92(group2(b), rev, unit.get()));
}

// Port blocks are 288 bytes from offset 16, two to a 576-byte controller, so 1,168 covers two
// controllers. In a block, the address is at +8, and status, result, execution count and schedule
// count are at +24 to +27.
TEST(ModeParam3E92, ReadsEachPortBlock) {
    // Port (1, 0) at 16 + 576; port (1, 1) at 16 + 576 + 288, its last field at 1,163.
    auto page = make(body(
        1168, {{600, hex("C0 A8 01 64")}, {616, hex("FF 03 04 05")}, {904, hex("FE 00 00 01")}}));
    EXPECT_EQ(page->getSize(), 1168);
    // Status 0xFF reads as -1, the same value an out-of-range port gives, while 0xFE reads as 254.
    // The address is compared as an int, so 0xC0A80164 is negative here.
    pagetest::expectAll(*page, std::vector<Check<ModeParam3E92>>{
                                   {PAGE_GET(getIPAddress(1, 0)), static_cast<int>(0xC0A80164u)},
                                   {PAGE_GET(getPingStatus(1, 0)), -1},  // 0xFF
                                   {PAGE_GET(getPingResult(1, 0)), 3},
                                   {PAGE_GET(getPingExcutionCount(1, 0)), 4},
                                   {PAGE_GET(getPingScheduleCount(1, 0)), 5},
                                   {PAGE_GET(getPingStatus(1, 1)), 254},
                                   {PAGE_GET(getPingScheduleCount(1, 1)), 1},
                                   {PAGE_GET(getPingStatus(2, 0)), -1},
                               });
}

TEST(ModeParam3E92, Setters) {
    auto page = make(body(1168, {}));
    // Port (0, 1) starts at 16 + 288 = 304, and its address sits 8 bytes in at 312.
    expectSetter<ModeParam3E92>(
        *page, [](ModeParam3E92 &p) { return p.setIPAddress(0, 1, 0x0A000002); }, 0,
        {{312, hex("0A 00 00 02")}}, "address of port (0, 1)");
    // The ping-execution bits are the single byte 8, written as given.
    expectSetter<ModeParam3E92>(
        *page, [](ModeParam3E92 &p) { return p.setPingExecution(0x21); }, 0, {{8, hex("21")}},
        "ping bits");
}

TEST(ModeParam3E92, FactoryServesEveryQV700) {
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E92::createModeParam3E92>, 16,
        {
            {"QV700S", "0712/A01", 4, 2, &typeid(ModeParam3E92QV700), false},
            {"QV700 device type 3", "0712/A01", 4, 3, &typeid(ModeParam3E92QV700), false},
            {"QV600", "0652/B", 3, 0, nullptr, true},
        });
}

}  // namespace
