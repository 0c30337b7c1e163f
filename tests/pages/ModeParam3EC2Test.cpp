// Page 3E/C2, the QV700 extended performance counters: port blocks, LU blocks
// per variant, and the factory's choice by the unit.
#include "pages/ModeParam3EC2.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::group2;
using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3EC2>;
// ACC is only a short alias for PAGE_GET, used in the expectAll tables below.
#define ACC PAGE_GET

// The factory picks the class from the unit's QV type and device type, so each test builds a unit
// with the pair it needs.
std::unique_ptr<Unit> unitOf(int qvType, int deviceType) {
    std::unique_ptr<Unit> unit(new Unit());
    unit->setQVType(qvType);
    unit->setDeviceType(deviceType);
    return unit;
}

// QV type 4 is used with device type 0 for QV700, 1 for QV700H, and 2 or 4 for QV700S, as the
// layout tests below show.
std::unique_ptr<ModeParam3EC2> make(const std::vector<unsigned char> &b, int dev) {
    auto unit = unitOf(4, dev);
    return std::unique_ptr<ModeParam3EC2>(
        ModeParam3EC2::createModeParam3EC2(group2(b), "0712/A01", unit.get()));
}

// A port block: twelve counters from +0, 16 unread bytes, the 16-bit timeout
// error count at +64.
const char *const kPort =
    "00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 "
    "00 00 00 07 00 00 00 08 00 00 00 09 00 00 00 0A 00 00 00 0B 80 00 00 00 "
    "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FE";
// An LU block: six counters.
const char *const kLu = "00 00 00 21 00 00 00 22 00 00 00 23 00 00 00 24 00 00 00 25 FF FF FF FF";

// Port counters hold 1 to 11. The twelfth, 0x80000000, must read as INT_MIN, so the getter returns
// the raw 32 bits as a signed int. The unread bytes are FF, so a getter that reads at a wrong
// offset would return -1.
std::vector<Check> portChecks(int p) {
    return {
        {"control count", [p](const ModeParam3EC2 &x) { return x.getControlCmdCount(p); }, 1},
        {"control transfer",
         [p](const ModeParam3EC2 &x) { return x.getControlCmdTransferCount(p); }, 2},
        {"control total H", [p](const ModeParam3EC2 &x) { return x.getControlCmdTotalTime_H(p); },
         3},
        {"control total L", [p](const ModeParam3EC2 &x) { return x.getControlCmdTotalTime_L(p); },
         4},
        {"control max H", [p](const ModeParam3EC2 &x) { return x.getControlCmdMaxTime_H(p); }, 5},
        {"control max L", [p](const ModeParam3EC2 &x) { return x.getControlCmdMaxTime_L(p); }, 6},
        {"transfer count", [p](const ModeParam3EC2 &x) { return x.getTransferCmdCount(p); }, 7},
        {"transfer transfer",
         [p](const ModeParam3EC2 &x) { return x.getTransferCmdTransferCount(p); }, 8},
        {"transfer total H", [p](const ModeParam3EC2 &x) { return x.getTransferCmdTotalTime_H(p); },
         9},
        {"transfer total L", [p](const ModeParam3EC2 &x) { return x.getTransferCmdTotalTime_L(p); },
         10},
        {"transfer max H", [p](const ModeParam3EC2 &x) { return x.getTransferCmdMaxTime_H(p); },
         11},
        {"transfer max L", [p](const ModeParam3EC2 &x) { return x.getTransferCmdMaxTime_L(p); },
         INT_MIN},
        {"timeout errors", [p](const ModeParam3EC2 &x) { return x.getTimeoutErrorCount(p); },
         0xFFFE},
    };
}

// The last LU counter is all FF and must read -1, the same 32 bits as a signed int.
std::vector<Check> luChecks(int n) {
    return {
        {"lu count", [n](const ModeParam3EC2 &x) { return x.getLuTransferCmdCount(n); }, 0x21},
        {"lu transfer", [n](const ModeParam3EC2 &x) { return x.getLuTransferCmdTransferCount(n); },
         0x22},
        {"lu total H", [n](const ModeParam3EC2 &x) { return x.getLuTransferCmdTotalTime_H(n); },
         0x23},
        {"lu total L", [n](const ModeParam3EC2 &x) { return x.getLuTransferCmdTotalTime_L(n); },
         0x24},
        {"lu max H", [n](const ModeParam3EC2 &x) { return x.getLuTransferCmdMaxTime_H(n); }, 0x25},
        {"lu max L", [n](const ModeParam3EC2 &x) { return x.getLuTransferCmdMaxTime_L(n); }, -1},
    };
}

TEST(ModeParam3EC2, QV700Layout) {
    // The valid value is the 16-bit field at 14. Port blocks are 80 bytes from 16, so port 1 is at
    // 96. The LU table starts at 176 = 16 + 2 × 80, with 32-byte entries.
    auto page = make(body(65712, {{14, hex("00 03")},
                                  {96, hex(kPort)},               // port 1
                                  {176, hex(kLu)},                // LU 0
                                  {176 + 32 * 2047, hex(kLu)}}),  // LU 2,047
                     0);
    ASSERT_EQ(dynType(*page), typeid(ModeParam3EC2QV700));
    EXPECT_EQ(page->getSize(), 65712);
    EXPECT_EQ(page->getValid(), 3);
    expectAll(*page, portChecks(1), "port 1");
    expectAll(*page, luChecks(0), "LU 0");
    expectAll(*page, luChecks(2047), "LU 2047");
    // LU 2,047 at 65,680 ends exactly at the 65,712-byte body end, so LU 2,048 reads -1. Unlike
    // the 3E/BB tables, these index getters include the page start.
    expectAll<ModeParam3EC2>(*page, {{ACC(getLuTransferCmdCount(2048)), -1},
                                     {ACC(getPortIndex(1)), 96},
                                     {ACC(getLuIndex(2047)), 65680}});
}

TEST(ModeParam3EC2, QV700HLayout) {
    // In the QV700H layout the LU table starts at 336 = 16 + 4 × 80. Its 4,096 LUs end at 336 + 32
    // × 4,096 = 131,408, the body size.
    auto page = make(body(131408, {{256, hex(kPort)},              // port 3
                                   {336, hex(kLu)},                // LU 0
                                   {336 + 32 * 4095, hex(kLu)}}),  // LU 4,095
                     1);
    ASSERT_EQ(dynType(*page), typeid(ModeParam3EC2QV700H));
    EXPECT_EQ(page->getSize(), 131408);
    expectAll(*page, portChecks(3), "port 3");  // timeout errors at 16 + 240 + 64 = 320
    expectAll(*page, luChecks(0), "LU 0");
    expectAll(*page, luChecks(4095), "LU 4095");
    EXPECT_EQ(page->getLuIndex(0), 336);
}

TEST(ModeParam3EC2, QV700SLayout) {
    for (int dev : {2, 4}) {
        // The QV700S layout starts its LU table at 176, like QV700, but has only 512 LUs: 176 + 32
        // × 512 = 16,560, so LU 512 reads -1.
        auto page = make(body(16560, {{176 + 32 * 511, hex(kLu)}}), dev);
        ASSERT_EQ(dynType(*page), typeid(ModeParam3EC2QV700S));
        EXPECT_EQ(page->getSize(), 16560);
        expectAll(*page, luChecks(511), "LU 511");  // max time low at 16,548
        EXPECT_EQ(page->getLuIndex(511), 16528);
        EXPECT_EQ(page->getLuTransferCmdCount(512), -1);
    }
}

TEST(ModeParam3EC2, FactoryChoosesByTheUnit) {
    // None of these QV-type and device-type pairs has a class, and the factory must throw
    // MemoryAllocationError for each. The same holds for a null unit below.
    const struct { int qv, dev; } none[] = {{4, 3}, {4, 5}, {3, 0}, {3, 1}, {-1, 0}};
    for (const auto &c : none) {
        auto unit = unitOf(c.qv, c.dev);
        std::unique_ptr<Bytes> raw(group2(body(64, {})));
        EXPECT_THROW(ModeParam3EC2::createModeParam3EC2(raw.get(), "0712/A01", unit.get()),
                     MemoryAllocationError)
            << c.qv << "/" << c.dev;
    }
    std::unique_ptr<Bytes> raw(group2(body(64, {})));
    EXPECT_THROW(ModeParam3EC2::createModeParam3EC2(raw.get(), "0712/A01", nullptr),
                 MemoryAllocationError);
}

}  // namespace
