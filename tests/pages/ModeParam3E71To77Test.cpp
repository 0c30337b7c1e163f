// Pages 3E/71, 72, 75, 76 and 77, the maintenance LAN, the maintenance
// networks, the user LAN settings, the LAN configuration and the user LAN TCP
// connections: 32-bit address numbers at the offsets of the byte tables and
// the factories' choice (3E/75 alone also serves QV600).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pages/ModeParam3E71.h"
#include "pages/ModeParam3E72.h"
#include "pages/ModeParam3E75.h"
#include "pages/ModeParam3E76.h"
#include "pages/ModeParam3E77.h"
#include "tests/pages/AdminPageSupport.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"

using adminpage::hex;

namespace {

// Short alias for PAGE_GET so each row of a check table fits on one line.
#define ACC PAGE_GET

// ---- 3E/71 maintenance LAN ----

using P71 = ModeParam3E71;
// Factory built from the static creator of 3E/71; make builds the page under test with it and
// expectChoice checks the class it picks per model.
constexpr ModePageFactory k71 = modePageFactory<&P71::createModeParam3E71>;

// Layout of the 256-byte body: controller words at 16 and 20, NNC n at 24 + 4 n (so NNC 3 at 36),
// the next address at 64, then one status byte each from 68: controllers 0 and 1 at 68 and 69, NNC
// n at 70 + n.
std::vector<unsigned char> mainteLan() {
    return adminpage::subpageBody(0x71, 256,
                                  {
                                      {16, hex("0A 00 00 10  0A 00 00 11")},  // controllers
                                      {24, hex("0A 00 00 20")},               // NNC 0
                                      {36, hex("0A 00 00 23")},               // NNC 3
                                      {64, hex("0A 00 01 00")},               // next address
                                      {68, hex("01 02  03 04 05 06")},        // statuses
                                  });
}

// Addresses are read as big-endian 32-bit words, e.g. 0A 00 00 10 gives 0x0A000010; getIndex(2)
// lands on 24, the word after the two controller words.
TEST(ModeParam3E71, ReadsAddressesAndStatuses) {
    auto page = adminpage::make<P71>(k71, mainteLan(), "QV700");
    ASSERT_NE(page, nullptr);
    pagetest::expectAll<P71>(*page, {
                                        {ACC(getSize()), 256},
                                        {ACC(getCTLIPAddress(0)), 0x0A000010},
                                        {ACC(getCTLIPAddress(1)), 0x0A000011},
                                        {ACC(getNNCIPAddress(0)), 0x0A000020},
                                        {ACC(getNNCIPAddress(3)), 0x0A000023},
                                        {ACC(getNextIPAddress()), 0x0A000100},
                                        {ACC(getCTLStatus(0)), 1},
                                        {ACC(getCTLStatus(1)), 2},
                                        {ACC(getNNCStatus(0)), 3},
                                        {ACC(getNNCStatus(3)), 6},
                                        {ACC(getIndex(2)), 24},
                                    });
    // Each setter entry gets a fresh page from the lambda and names the call, its expected return
    // code and the bytes it may change; here only 64–67 may take C0 A8 00 01.
    pagetest::expectSetters<P71>([] { return adminpage::make<P71>(k71, mainteLan(), "QV700"); },
                                 {{"setNextIPAddress",
                                   [](P71 &p) { return p.setNextIPAddress(0xC0A80001UL); },
                                   0,
                                   {{64, hex("C0 A8 00 01")}}}});
    // Every QV700-family model must get the ModeParam3E71QV700 class from the 3E/71 factory.
    adminpage::expectChoice(k71, 0x71, adminpage::everyQV700(typeid(ModeParam3E71QV700)));
}

// ---- 3E/72 maintenance networks ----

using P72 = ModeParam3E72;
constexpr ModePageFactory k72 = modePageFactory<&P72::createModeParam3E72>;

// Count at 8–9, one host-availability byte per controller at 16–17 and per NNC at 18–21, and
// network addresses as words from 48 in steps of 4, so index 4 lies at 64.
TEST(ModeParam3E72, ReadsTheNetworks) {
    std::vector<unsigned char> b = adminpage::subpageBody(0x72, 256,
                                                          {{8, hex("00 05")},
                                                           {16, hex("0A 0B  14 15 16 17")},
                                                           {48, hex("C0 A8 00 00")},
                                                           {64, hex("AC 10 00 00")}});
    auto page = adminpage::make<P72>(k72, b, "QV700XS");
    ASSERT_NE(page, nullptr);
    // Words above 0x7FFFFFFF come back as negative ints, so the expected values are cast the same
    // way.
    pagetest::expectAll<P72>(*page, {
                                        {ACC(getSize()), 256},
                                        {ACC(getAvailCount()), 5},
                                        {ACC(getCTLHostAvail(0)), 10},
                                        {ACC(getCTLHostAvail(1)), 11},
                                        {ACC(getNNCHostAvail(0)), 20},
                                        {ACC(getNNCHostAvail(3)), 23},
                                        {ACC(getNetAddrAvail(0)), static_cast<int>(0xC0A80000)},
                                        {ACC(getNetAddrAvail(4)), static_cast<int>(0xAC100000)},
                                        {ACC(getIndex(4)), 64},
                                    });
    // Cut at 67 bytes, address 3 at 60–63 still fits and reads 0 since nothing was placed there,
    // while address 4 at 64–67 misses its last byte and reads -1.
    auto shortPage = adminpage::make<P72>(k72, adminpage::truncated(b, 67), "QV700");
    EXPECT_EQ(shortPage->getNetAddrAvail(3), 0);
    EXPECT_EQ(shortPage->getNetAddrAvail(4), -1);
    adminpage::expectChoice(k72, 0x72, adminpage::everyQV700(typeid(ModeParam3E72QV700)));
}

// ---- 3E/75 user LAN ----

using P75 = ModeParam3E75;
constexpr ModePageFactory k75 = modePageFactory<&P75::createModeParam3E75>;

// Each controller block is three words, address, subnet and gateway, 12 bytes long: current values
// from 16 and 28, values to set from 64 and 76; speed-and-duplex bytes pair up at 40–41 and 88–89.
std::vector<unsigned char> userLan() {
    return adminpage::subpageBody(
        0x75, 256,
        {
            {8, hex("00 01")},                                   // DHCP modes
            {16, hex("0A 00 00 05  FF FF FF 00  0A 00 00 FE")},  // current, controller 0
            {28, hex("0A 00 00 06  FF FF 00 00  0A 00 00 FD")},  // current, controller 1
            {40, hex("80 D0")},                                  // current speed and duplex
            {64, hex("0A 00 01 05  FF FF FF 80  0A 00 01 FE")},  // to set, controller 0
            {76, hex("0A 00 01 06  FF FF FF C0  0A 00 01 FD")},  // to set, controller 1
            {88, hex("C0 90")},                                  // speed and duplex to set
            {96, hex("00 03")},                                  // setting results
            {100, hex("01 02")},                                 // change mode, last set mode
        });
}

// The fields both classes read at the same offsets.
const std::vector<pagetest::Check<P75>> &commonChecks() {
    // Built once and shared by the QV700 and QV600 tests; getIndex(1) of 12 is the stride between
    // the two controller blocks.
    static const std::vector<pagetest::Check<P75>> checks = {
        {ACC(getSize()), 256},
        {ACC(getCurrentIPAaddress(0)), 0x0A000005},
        {ACC(getCurrentSubnet(0)), static_cast<int>(0xFFFFFF00)},
        {ACC(getCurrentGateway(0)), 0x0A0000FE},
        {ACC(getCurrentIPAaddress(1)), 0x0A000006},
        {ACC(getCurrentSubnet(1)), static_cast<int>(0xFFFF0000)},
        {ACC(getCurrentGateway(1)), 0x0A0000FD},
        {ACC(getSetIPAaddress(0)), 0x0A000105},
        {ACC(getSetSubnet(0)), static_cast<int>(0xFFFFFF80)},
        {ACC(getSetGateway(0)), 0x0A0001FE},
        {ACC(getSetIPAaddress(1)), 0x0A000106},
        {ACC(getSetSubnet(1)), static_cast<int>(0xFFFFFFC0)},
        {ACC(getSetGateway(1)), 0x0A0001FD},
        {ACC(getSettingResult(0)), 0},
        {ACC(getSettingResult(1)), 3},
        {ACC(getIndex(1)), 12},
    };
    return checks;
}

// Builds 3E/75 for a QV700 and checks both the shared fields and the QV700-only ones from the same
// body.
TEST(ModeParam3E75, QV700ReadsTheQV600FieldsAndItsOwn) {
    auto page = adminpage::make<P75>(k75, userLan(), "QV700");
    ASSERT_NE(page, nullptr);
    // The cast succeeding shows that the QV700 class is a ModeParam3E75QV600 as well.
    EXPECT_NE(dynamic_cast<ModeParam3E75QV600 *>(page.get()), nullptr);
    pagetest::expectAll<P75>(*page, commonChecks(), "QV700");
    // Fields only the QV700 class reads: DHCP modes at 8–9, speed and duplex at 40–41 and 88–89,
    // change mode at 100 and last set mode at 101.
    pagetest::expectAll<P75>(*page, {
                                        {ACC(getDHCPMode(0)), 0},
                                        {ACC(getDHCPMode(1)), 1},
                                        {ACC(getTransMode(0)), 0x80},
                                        {ACC(getTransMode(1)), 0xD0},
                                        {ACC(getSetTransMode(0)), 0xC0},
                                        {ACC(getSetTransMode(1)), 0x90},
                                        {ACC(getMainteIPchangeMode()), 1},
                                        {ACC(getLastSetMode()), 2},
                                    });
}

TEST(ModeParam3E75, QV600HasNoQV700Fields) {
    // Same body as the QV700 test, so the -1 results below come from the model, not from missing
    // bytes at 8–9, 40–41, 88–89 or 100–101.
    auto page = adminpage::make<P75>(k75, userLan(), "QV600");
    ASSERT_NE(page, nullptr);
    pagetest::expectAll<P75>(*page, commonChecks(), "QV600");
    pagetest::expectAll<P75>(*page, {
                                        {ACC(getDHCPMode(1)), -1},
                                        {ACC(getTransMode(0)), -1},
                                        {ACC(getSetTransMode(0)), -1},
                                        {ACC(getMainteIPchangeMode()), -1},
                                        {ACC(getLastSetMode()), -1},
                                    });
    // A -1 return with an empty change list: the QV700-only setters refuse on a QV600 and leave
    // the body as sensed.
    pagetest::expectSetter<P75>(*page, [](P75 &p) { return p.setSetTransMode(0, 0x80); }, -1, {});
    pagetest::expectSetter<P75>(*page, [](P75 &p) { return p.setMainteIPchangeMode(0); }, -1, {});
}

TEST(ModeParam3E75, SettersChangeExactlyTheirBytes) {
    // Offsets follow the 12-byte stride from 64: controller 1 address at 76, controller 0 subnet
    // at 68, controller 1 gateway at 76 + 8 = 84; setMainteIPchangeMode(0x1FF) stores only the low
    // byte, FF, at 100.
    pagetest::expectSetters<P75>([] { return adminpage::make<P75>(k75, userLan(), "QV700H"); },
                                 {
                                     {"setSetIPAaddress(1)",
                                      [](P75 &p) { return p.setSetIPAaddress(1, 0xC0A80A01UL); },
                                      0,
                                      {{76, hex("C0 A8 0A 01")}}},
                                     {"setSetSubnet(0)",
                                      [](P75 &p) { return p.setSetSubnet(0, 0xFFFFFFFFUL); },
                                      0,
                                      {{68, hex("FF FF FF FF")}}},
                                     {"setSetGateway(1)",
                                      [](P75 &p) { return p.setSetGateway(1, 0x0A000001UL); },
                                      0,
                                      {{84, hex("0A 00 00 01")}}},
                                     {"setSetTransMode(1)",
                                      [](P75 &p) { return p.setSetTransMode(1, 0); },
                                      0,
                                      {{89, hex("00")}}},
                                     {"setMainteIPchangeMode",
                                      [](P75 &p) { return p.setMainteIPchangeMode(0x1FF); },
                                      0,
                                      {{100, hex("FF")}}},
                                 });
}

// QV700-family models map to the QV700 class and the three QV600 models, added below, to the QV600
// class.
TEST(ModeParam3E75, QV600AndQV700UnitsGetTheirClass) {
    std::map<std::string, std::type_index> classes =
        adminpage::everyQV700(typeid(ModeParam3E75QV700));
    for (const char *m : {"QV600", "QV600H", "QV600S"}) {
        classes.emplace(m, std::type_index(typeid(ModeParam3E75QV600)));
    }
    adminpage::expectChoice(k75, 0x75, classes);
}

// ---- 3E/76 LAN configuration ----

using P76 = ModeParam3E76;
constexpr ModePageFactory k76 = modePageFactory<&P76::createModeParam3E76>;

std::vector<unsigned char> lanConfig() {
    // Same block layout as 3E/75 from 16 to 41, with three bytes at 8: DHCP modes at 8–9 and the
    // change mode at 10; maintenance port addresses are words at 44 and 48, the speed-and-duplex
    // bytes to set at 88–89 and the maintenance address to set at 92.
    return adminpage::subpageBody(
        0x76, 256,
        {
            {8, hex("01 00 07")},                                // DHCP modes, change mode
            {16, hex("0A 00 00 05  FF FF FF 00  0A 00 00 FE")},  // current, controller 0
            {28, hex("0A 00 00 06  FF FF 00 00  0A 00 00 FD")},  // current, controller 1
            {40, hex("90 C0")},                                  // current speed and duplex
            {44, hex("C0 A8 00 10  C0 A8 00 11")},               // maintenance ports
            {64, hex("01 01 01 01")},
            {88, hex("80 D0")},        // speed and duplex to set
            {92, hex("C0 A8 00 12")},  // maintenance address to set
        });
}

// getCurrentTransMode reads 40–41 here, the bytes getTransMode reads on 3E/75; maintenance port
// words above 0x7FFFFFFF are compared as negative ints.
TEST(ModeParam3E76, ReadsTheConfiguration) {
    auto page = adminpage::make<P76>(k76, lanConfig(), "QV700");
    ASSERT_NE(page, nullptr);
    pagetest::expectAll<P76>(*page,
                             {
                                 {ACC(getSize()), 256},
                                 {ACC(getDHCPMode(0)), 1},
                                 {ACC(getDHCPMode(1)), 0},
                                 {ACC(getCurrentIPAaddress(0)), 0x0A000005},
                                 {ACC(getCurrentSubnet(1)), static_cast<int>(0xFFFF0000)},
                                 {ACC(getCurrentGateway(1)), 0x0A0000FD},
                                 {ACC(getCurrentTransMode(0)), 0x90},
                                 {ACC(getCurrentTransMode(1)), 0xC0},
                                 {ACC(getCurrentMainteIPAaddress(0)), static_cast<int>(0xC0A80010)},
                                 {ACC(getCurrentMainteIPAaddress(1)), static_cast<int>(0xC0A80011)},
                                 {ACC(getSetTransMode(0)), 0x80},
                                 {ACC(getSetTransMode(1)), 0xD0},
                                 {ACC(getIndex(1)), 12},
                             });
}

TEST(ModeParam3E76, WriteOnlyFieldsLieWhereTheTableSays) {
    // Values to set use the 12-byte controller stride from 64: controller 0 gateway at 64 + 8 =
    // 72, controller 1 address at 76 and subnet at 80; the change mode is the single byte at 10.
    pagetest::expectSetters<P76>([] { return adminpage::make<P76>(k76, lanConfig(), "QV700"); },
                                 {
                                     {"setMainteIPchangeMode at 10",
                                      [](P76 &p) { return p.setMainteIPchangeMode(0); },
                                      0,
                                      {{10, hex("00")}}},
                                     {"setSetIPAaddress(1)",
                                      [](P76 &p) { return p.setSetIPAaddress(1, 0x0A000107UL); },
                                      0,
                                      {{76, hex("0A 00 01 07")}}},
                                     {"setSetSubnet(1)",
                                      [](P76 &p) { return p.setSetSubnet(1, 0xFFFFFF00UL); },
                                      0,
                                      {{80, hex("FF FF FF 00")}}},
                                     {"setSetGateway(0)",
                                      [](P76 &p) { return p.setSetGateway(0, 0x0A0001FEUL); },
                                      0,
                                      {{72, hex("0A 00 01 FE")}}},
                                     {"setSetTransMode(0)",
                                      [](P76 &p) { return p.setSetTransMode(0, 0); },
                                      0,
                                      {{88, hex("00")}}},
                                     {"setSetMainteIPAaddress",
                                      [](P76 &p) { return p.setSetMainteIPAaddress(0xC0A80020UL); },
                                      0,
                                      {{92, hex("C0 A8 00 20")}}},
                                 });
    // Every QV700-family model gets ModeParam3E76QV700.
    adminpage::expectChoice(k76, 0x76, adminpage::everyQV700(typeid(ModeParam3E76QV700)));
}

// ---- 3E/77 TCP connections ----

using P77 = ModeParam3E77;
constexpr ModePageFactory k77 = modePageFactory<&P77::createModeParam3E77>;

// Entries are five big-endian words, 20 bytes each, 32 per controller, so a controller block spans
// 640 bytes and entry (c, t) starts at 20 + 640 c + 20 t; byte 16 holds the controller validity
// bits.
std::vector<unsigned char> connections() {
    // Entry (0, 0) at 20, entry (1, 31) at 20 + 640 + 620 = 1280, the last.
    return adminpage::subpageBody(
        0x77, 1312,
        {
            {16, hex("40")},
            {20, hex("0A 00 00 05  00 00 0C BC  0A 00 00 09  00 00 C3 50  00 00 00 04")},
            {1280, hex("0A 00 00 06  00 00 00 50  0A 00 00 0A  00 00 D0 00  00 00 00 0A")},
        });
}

// Reads from both controller blocks, an empty entry and an index past the last one.
TEST(ModeParam3E77, ReadsEntriesOfBothControllers) {
    auto page = adminpage::make<P77>(k77, connections(), "QV700");
    ASSERT_NE(page, nullptr);
    // Ports are words too: 00 00 0C BC is 3,260 and 00 00 C3 50 is 50,000; entry (1, 32) would put
    // its status word at 1,316, past the 1,312-byte body, and reads -1.
    pagetest::expectAll<P77>(*page, {
                                        {ACC(getSize()), 1312},
                                        {ACC(getCTLValid(0)), 1},
                                        {ACC(getCTLValid(1)), 0},
                                        {ACC(getSelfIPAddr(0, 0)), 0x0A000005},
                                        {ACC(getSelfPortNo(0, 0)), 3260},
                                        {ACC(getOtherIPAddr(0, 0)), 0x0A000009},
                                        {ACC(getOtherPortNo(0, 0)), 50000},
                                        {ACC(getTCPStatus(0, 0)), 4},
                                        {ACC(getSelfIPAddr(1, 31)), 0x0A000006},
                                        {ACC(getSelfPortNo(1, 31)), 80},
                                        {ACC(getOtherIPAddr(1, 31)), 0x0A00000A},
                                        {ACC(getOtherPortNo(1, 31)), 0xD000},
                                        {ACC(getTCPStatus(1, 31)), 10},
                                        {ACC(getSelfPortNo(0, 1)), 0},  // no connection
                                        {ACC(getTCPStatus(1, 32)), -1},
                                        {ACC(getCTLIndex(1)), 640},
                                        {ACC(getTCPIndex(31)), 620},
                                    });
    std::vector<unsigned char> b = connections();
    // 0x40 in byte 16 marks controller 0 valid and 0x80 controller 1, so switching to 0x80 swaps
    // the two results.
    b[16] = 0x80;
    auto second = adminpage::make<P77>(k77, b, "QV700");
    EXPECT_EQ(second->getCTLValid(0), 0);
    EXPECT_EQ(second->getCTLValid(1), 1);
    adminpage::expectChoice(k77, 0x77, adminpage::everyQV700(typeid(ModeParam3E77QV700)));
}

}  // namespace
