// Page 3E/91 end to end: a port's iSNS settings read and written with its
// change-port bit.
#include "pages/ModeParam3E91.h"

#include "tests/pagewire/HostPageWire.h"

using pagetest::hex;

namespace hostwire {
namespace {

// Port blocks are 320 bytes apart inside each 640-byte controller block, so port (1, 1) starts at
// 992.
class ModeParam3E91Wire : public HostPageWireTest {};

TEST_F(ModeParam3E91Wire, ReadsAndWritesTheIsnsSettings) {
    start("QV700");
    // Port (1, 1) at 32 + 640 + 320.
    const arraysim::Bytes served =
        pageBlock(0x91, 1312, {{992, hex("81")}, {1000, hex("0A 00 00 05")}, {1016, hex("0C FD")}});
    // 0x81 at 992 is read as "in use" = 1. The IP address is 8 bytes in (1,000), and the port
    // number 0x0CFD = 3,325 is 24 bytes in (1,016).
    sim_->setPage(0, 0x3E, 0x91, served);

    PageConverter reader(0x91);
    int use = -1, ip = 0, port = 0;
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E91>(page);
        use = p->getiSNSUse(1, 1);
        ip = p->getIPAddress(1, 1);
        port = p->getPORTNum(1, 1);
        return 0;
    };
    ASSERT_EQ(read(reader, kQV700Revision, 0), 0);
    EXPECT_EQ(use, 1);
    EXPECT_EQ(ip, 0x0A000005);
    EXPECT_EQ(port, 3325);

    PageConverter writer(0x91);
    writer.onWrite = [](ModeParam *page) {
        auto *p = as<ModeParam3E91>(page);
        // The store keeps the byte's high bit: clearing the use flag turns 0x81 into 0x80, not
        // 0x00.
        int rc = p->setiSNSUse(1, 1, 0);
        // This setPORTNum takes the port first and the value last. 3,205 is stored as 0x0C85.
        rc = rc != 0 ? rc : p->setPORTNum(1, 1, 3205);
        // The change-port value 0x20 goes to body byte 15.
        return rc != 0 ? rc : p->setChangePort(0x20);
    };
    ASSERT_EQ(write(writer, kQV700Revision, 0), 0);
    auto stored = sim_->page(0, 0x3E, 0x91);
    ASSERT_TRUE(stored.has_value());
    expectBodyChanged(bodyOf(served), bodyOf(*stored),
                      {{15, hex("20")}, {992, hex("80")}, {1016, hex("0C 85")}});
}

}  // namespace
}  // namespace hostwire
