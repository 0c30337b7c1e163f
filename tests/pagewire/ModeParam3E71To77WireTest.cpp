// Pages 3E/71, 72, 75, 76 and 77 against the simulated arrays: each read
// through Unit::modeSense, the writable ones written back through
// Unit::modeSelect with every other byte as sensed.
#include <gtest/gtest.h>

#include "pages/ModeParam3E71.h"
#include "pages/ModeParam3E72.h"
#include "pages/ModeParam3E75.h"
#include "pages/ModeParam3E76.h"
#include "pages/ModeParam3E77.h"
#include "tests/pagewire/AdminWire.h"

namespace {

using adminwire::hex;

class LanPagesWireTest : public adminwire::AdminWireTest {};

TEST_F(LanPagesWireTest, MaintenanceLanRoundTrip) {
    startModel("QV700");
    arraysim::Bytes body = adminwire::subpageBody(
        0x71, 256, {{16, hex("0A 00 00 10  0A 00 00 11  0A 00 00 20")}, {68, hex("01 00 02")}});
    store(0x71, body);
    int ctl1 = 0, nnc0 = 0, status = -1;
    ASSERT_EQ(readPage(0x71,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3E71>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           // The getters return the four big-endian bytes as an int: 0A 00 00 11
                           // at offset 20 gives 0x0A000011.
                           ctl1 = page->getCTLIPAddress(1);
                           nnc0 = page->getNNCIPAddress(0);
                           status = page->getNNCStatus(0);
                           return 0;
                       }),
              0);
    EXPECT_EQ(ctl1, 0x0A000011);
    EXPECT_EQ(nnc0, 0x0A000020);
    EXPECT_EQ(status, 2);
    ASSERT_EQ(writePage(0x71,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3E71>(p);
                            return page != nullptr ? page->setNextIPAddress(0x0A000030UL) : -1;
                        }),
              0);
    // setNextIPAddress writes the four bytes at 64, just in front of the status bytes at 68.
    // Nothing else changes.
    expectStored(0x71, adminwire::patched(body, {{64, hex("0A 00 00 30")}}));
}

TEST_F(LanPagesWireTest, MaintenanceNetworksRead) {
    startModel("QV700XS");
    // Offset 8 holds the count (00 02), offset 17 gives 11 for controller 1's host value, and
    // offset 52 gives net 1's address.
    store(0x72, adminwire::subpageBody(
                    0x72, 256, {{8, hex("00 02")}, {17, hex("0B")}, {52, hex("AC 10 00 00")}}));
    int count = -1, host1 = -1, net1 = 0;
    ASSERT_EQ(readPage(0x72,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3E72>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           count = page->getAvailCount();
                           host1 = page->getCTLHostAvail(1);
                           net1 = page->getNetAddrAvail(1);
                           return 0;
                       }),
              0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(host1, 11);
    // 0xAC100000 is above INT_MAX, so the expected value is the same bit pattern cast to int,
    // which is how net1 holds it.
    EXPECT_EQ(net1, static_cast<int>(0xAC100000));
}

// The user LAN page of a QV600 array: the QV600 class, the QV600 fields.
TEST_F(LanPagesWireTest, UserLanRoundTripOnQV600) {
    startModel("QV600");
    arraysim::Bytes body = adminwire::subpageBody(
        0x75, 256, {{16, hex("0A 00 00 05  FF FF FF 00  0A 00 00 FE")}, {97, hex("03")}});
    store(0x75, body);
    int ip = 0, result = -1, dhcp = 0;
    ASSERT_EQ(readPage(0x75,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3E75QV600>(p);
                           // The read fails unless the page converts to the QV600 class and not to
                           // ModeParam3E75QV700, so the test proves that the QV600 class was
                           // built.
                           if (page == nullptr || adminwire::as<ModeParam3E75QV700>(p) != nullptr) {
                               return -1;
                           }
                           ip = page->getCurrentIPAaddress(0);
                           // Result 3 comes from offset 97, the byte stored for index 1.
                           result = page->getSettingResult(1);
                           dhcp = page->getDHCPMode(0);
                           return 0;
                       }),
              0);
    EXPECT_EQ(ip, 0x0A000005);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(dhcp, -1);  // a QV700 field
    ASSERT_EQ(writePage(0x75,
                        [](ModeParam *p) {
                            // The write only needs the ModeParam3E75 base, because all three
                            // setters are reached through it.
                            auto *page = adminwire::as<ModeParam3E75>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            int rc = page->setSetIPAaddress(0, 0x0A000105UL);
                            rc = rc != 0 ? rc : page->setSetSubnet(0, 0xFFFFFF00UL);
                            return rc != 0 ? rc : page->setSetGateway(0, 0x0A0001FEUL);
                        }),
              0);
    // The address, subnet and gateway for index 0 are stored back to back as twelve bytes starting
    // at 64.
    expectStored(0x75,
                 adminwire::patched(body, {{64, hex("0A 00 01 05  FF FF FF 00  0A 00 01 FE")}}));
}

TEST_F(LanPagesWireTest, LanConfigurationRoundTrip) {
    startModel("QV700H");
    arraysim::Bytes body = adminwire::subpageBody(
        0x76, 256, {{8, hex("00 01 00")}, {40, hex("80 C0")}, {44, hex("C0 A8 00 10")}});
    store(0x76, body);
    int dhcp1 = -1, trans1 = -1, mainte0 = 0;
    ASSERT_EQ(readPage(0x76,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3E76>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           dhcp1 = page->getDHCPMode(1);
                           trans1 = page->getCurrentTransMode(1);
                           mainte0 = page->getCurrentMainteIPAaddress(0);
                           return 0;
                       }),
              0);
    EXPECT_EQ(dhcp1, 1);
    EXPECT_EQ(trans1, 0xC0);
    // 0xC0A80010 is above INT_MAX, so it is compared as the same bits cast to int.
    EXPECT_EQ(mainte0, static_cast<int>(0xC0A80010));
    ASSERT_EQ(writePage(0x76,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3E76>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            int rc = page->setMainteIPchangeMode(1);
                            rc = rc != 0 ? rc : page->setSetTransMode(0, 0x90);
                            return rc != 0 ? rc : page->setSetMainteIPAaddress(0xC0A80020UL);
                        }),
              0);
    // The three setters land at offset 10 (change mode 01), 88 (trans mode 90) and 92 (the address
    // C0 A8 00 20).
    expectStored(0x76, adminwire::patched(
                           body, {{10, hex("01")}, {88, hex("90")}, {92, hex("C0 A8 00 20")}}));
}

TEST_F(LanPagesWireTest, TcpConnectionsRead) {
    startModel("QV700");
    // The record starts at 20 + 640 + 20 = 680. It holds the self address at 680, the self port at
    // 684 (0x0CBC = 3260), the peer address and port (0xC350) from 688, and the TCP status 1 at
    // 696.
    store(0x77, adminwire::subpageBody(
                    0x77, 1312,
                    {{16, hex("C0")},
                     {20 + 640 + 20,
                      hex("0A 00 00 06  00 00 0C BC  0A 00 00 09  00 00 C3 50  00 00 00 01")}}));
    int valid1 = -1, port = -1, state = -1;
    ASSERT_EQ(readPage(0x77,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3E77>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           valid1 = page->getCTLValid(1);
                           port = page->getSelfPortNo(1, 1);
                           state = page->getTCPStatus(1, 1);
                           return 0;
                       }),
              0);
    EXPECT_EQ(valid1, 1);
    EXPECT_EQ(port, 3260);
    EXPECT_EQ(state, 1);
}

}  // namespace
