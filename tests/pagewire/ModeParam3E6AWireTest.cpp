// Page 3E/6A against a simulated QV700: the controller LAN settings read as
// text and written back; a malformed address stops the write before anything
// is sent, so the array keeps its page.
#include <gtest/gtest.h>

#include <string>

#include "pages/ModeParam3E6A.h"
#include "tests/pagewire/AdminWire.h"

namespace {

using adminwire::hex;

class ModeParam3E6AWireTest : public adminwire::AdminWireTest {};

arraysim::Bytes lanBody() {
    return adminwire::subpageBody(0x6A, 256,
                                  {{48, hex("C0 A8 01 0A  FF FF FF 00  C0 A8 01 01")},
                                   {60, hex("00 11 22 33 44 55  00 01 64")}});
}

TEST_F(ModeParam3E6AWireTest, SettingsRoundTrip) {
    startModel("QV700");
    store(0x6A, lanBody());
    std::string ip, mac;
    int way = -1;
    ASSERT_EQ(readPage(0x6A,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3E6A>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           // Eighteen bytes fit "00:11:22:33:44:55", the longest text read here
                           // (17 characters), plus its terminator.
                           char buf[18];
                           page->getIPAddress(1, buf);
                           ip = buf;
                           page->getEthernetAddress(1, buf);
                           mac = buf;
                           way = page->getTransferWay(1);
                           return 0;
                       }),
              0);
    EXPECT_EQ(ip, "192.168.1.10");
    EXPECT_EQ(mac, "00:11:22:33:44:55");
    EXPECT_EQ(way, 1);

    ASSERT_EQ(writePage(0x6A,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3E6A>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            int rc = page->setIPAddress(1, "192.168.1.20");
                            // Each setter runs only if the one before it returned 0, so the first
                            // failing code is what writePage returns.
                            rc = rc != 0 ? rc : page->setDHCP(1, 1);
                            return rc != 0 ? rc : page->setTransferSpeed(1, 10);
                        }),
              0);
    expectStored(0x6A,
                 adminwire::patched(lanBody(),
                                    {{48, hex("C0 A8 01 14")}, {66, hex("02")}, {68, hex("0A")}}));

    // The converter stops at the refused text: nothing reaches the array.
    EXPECT_EQ(writePage(0x6A,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3E6A>(p);
                            // "255.255.255" has only three parts. setSubNetmask refuses it, and
                            // writePage passes its code, 258, straight back.
                            return page != nullptr ? page->setSubNetmask(1, "255.255.255") : -1;
                        }),
              258);
    // The expected page is the same one the first write produced, which shows that the refused
    // write changed nothing on the array.
    expectStored(0x6A,
                 adminwire::patched(lanBody(),
                                    {{48, hex("C0 A8 01 14")}, {66, hex("02")}, {68, hex("0A")}}));
}

}  // namespace
