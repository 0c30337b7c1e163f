// Page 3E/8D end to end: the array's page read through a converter, a port's
// address changed and written back with its change-port bit.
#include "pages/ModeParam3E8D.h"

#include "tests/pagewire/HostPageWire.h"

using pagetest::hex;

namespace hostwire {
namespace {

class ModeParam3E8DWire : public HostPageWireTest {};

TEST_F(ModeParam3E8DWire, ReadsAndWritesThePortSettings) {
    start("QV700H");
    // Port (1, 0) at 32 + 1,024.
    const arraysim::Bytes served = pageBlock(0x8D, 2080,
                                             {{1056, hex("00")},
                                              {1072, hex("C0 A8 00 01")},
                                              {1136, hex("0C BC")},
                                              {1232, hex("00 0A 0B 1C 2D 3E")},
                                              {1242, hex("05 DC")}});
    // Port (1, 0)'s block starts at 1,056. Its IP address is 16 bytes in, at 1,072. Its port
    // number 0x0CBC = 3,260 is 80 bytes in, the MAC address 176 bytes in, and the MTU 0x05DC =
    // 1,500 is 186 bytes in.
    sim_->setPage(0, 0x3E, 0x8D, served);

    PageConverter reader(0x8D);
    char mac[18] = {};
    int ip = 0, port = 0, mtu = 0;
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E8D>(page);
        ip = p->getIPAddress(1, 0);
        port = p->getPORTNum(1, 0);
        mtu = p->getMTU(1, 0);
        return p->getEthernetAddress(1, 0, mac);
    };
    // One sense command is expected, and its byte 3 carries the subpage.
    ASSERT_EQ(read(reader, kQV700Revision, 1), 0);
    EXPECT_EQ(ip, static_cast<int>(0xC0A80001u));
    EXPECT_EQ(port, 3260);
    EXPECT_EQ(mtu, 1500);
    EXPECT_STREQ(mac, "00:0A:0B:1C:2D:3E");
    ASSERT_EQ(cdbs(0xE1).size(), 1u);
    EXPECT_EQ(cdbs(0xE1)[0][3], 0x8D);

    PageConverter writer(0x8D);
    writer.onWrite = [](ModeParam *page) {
        auto *p = as<ModeParam3E8D>(page);
        int rc = p->setIPAddress(static_cast<int>(0xC0A8000Au), 1, 0);
        // Each setter runs only while the ones before it returned 0, so the first failure code is
        // what the write returns.
        rc = rc != 0 ? rc : p->setPORTNum(3261, 1, 0);
        return rc != 0 ? rc : p->setChangePort(0x10);
    };
    ASSERT_EQ(write(writer, kQV700Revision, 1), 0);
    ASSERT_EQ(cdbs(0xE0).size(), 1u);
    auto stored = sim_->page(0, 0x3E, 0x8D);
    ASSERT_TRUE(stored.has_value());
    // Only the change-port byte at 15, the last byte of the address (0x0A) and the port number
    // 3,261 = 0x0CBD may differ; every other body byte must come back as served.
    expectBodyChanged(bodyOf(served), bodyOf(*stored),
                      {{15, hex("10")}, {1072, hex("C0 A8 00 0A")}, {1136, hex("0C BD")}});
}

}  // namespace
}  // namespace hostwire
