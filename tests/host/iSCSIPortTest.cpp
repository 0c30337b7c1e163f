// QV_GetiSCSIPortInformation and QV_SetiSCSIPortInformation against the
// simulated QV700 array (page 3E/8D: one 512-byte block per port from 32,
// controller c port p at 32 + 1,024 c + 512 p; change-port byte at 15).
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/host/iSCSIArray.h"

namespace {

using namespace iscsitest;
using iscsitest::Bytes;  // not the library's ::Bytes

// Subpage of vendor page 3E that holds the port blocks; every putPage, storedBody and Set call in
// these tests names it.
constexpr int kSubpage = 0x8D;
// A controller row with no port types, used where controller 1 has no ports at all.
constexpr std::array<int, 4> kNone = {{-1, -1, -1, -1}};

// Port (0,0) and port (1,1) carry settings; port (0,1) and (1,0) carry
// bytes that must never reach a record entry.
Bytes portPage() {
    // Offsets inside each 512-byte block, traced from the assertions below: +0 status byte, +16
    // address, +48 subnet, +64 gateway, +80 port number, +176 MAC, +184 keep-alive then MTU. For
    // example, 216 = 32 + 184 holds 0E 10 05 DC, which is read back as keep-alive 3600 and MTU
    // 1500.
    return vendorBody(kSubpage, kPortPageSize,
                      {// (0,0) at 32
                       {32, hex("FF")},
                       {48, hex("0A 00 00 05")},
                       {80, hex("FF FF FF 00")},
                       {96, hex("0A 00 00 01")},
                       {112, hex("0C BC")},
                       {208, hex("00 0A 0B 1C 2D 3E")},
                       {216, hex("0E 10 05 DC")},
                       // (0,1) at 544
                       {544, hex("01")},
                       {560, hex("0B 0B 0B 0B")},
                       {624, hex("00 50")},
                       // (1,0) at 1056
                       {1056, hex("02")},
                       {1072, hex("0C 0C 0C 0C")},
                       {1136, hex("00 51")},
                       {1240, hex("00 40 00 41")},
                       // (1,1) at 1568
                       {1568, hex("FE")},
                       {1584, hex("C0 A8 01 14")},
                       {1616, hex("FF FF 00 00")},
                       {1632, hex("C0 A8 00 01")},
                       {1648, hex("0C BD")},
                       {1744, hex("AA BB CC DD EE FF")},
                       {1752, hex("FD 20 23 28")}});
}

// Compares every byte of the entry, padding included, with a zeroed entry, so it only passes if
// the read cleared the whole entry and not just its named fields.
bool allZero(const QViSCSIPortPortInfo &e) {
    QViSCSIPortPortInfo zero;
    std::memset(&zero, 0, sizeof zero);
    return std::memcmp(&e, &zero, sizeof e) == 0;
}

// Shares the simulated-array fixture; it only adds a builder for write requests.
class ISCSIPortTest : public ISCSIArrayTest {
  protected:
    // A valid write request for port (ctl, port).
    static QViSCSIPortInformation request(int ctl, int port) {
        // Zeroing first leaves every other entry with set_valid 0, so only the chosen port is
        // marked for writing.
        QViSCSIPortInformation info;
        std::memset(&info, 0, sizeof info);
        QViSCSIPortPortInfo &e = info.ctl[ctl].port[port];
        // set_valid 1 is the mark a Set call acts on; the values below sit inside the ranges that
        // ArgumentChecksRefuseBeforeAnyExchange accepts.
        e.set_valid = 1;
        std::strcpy(e.ip_address, "192.168.0.1");
        std::strcpy(e.subnet, "255.255.255.0");
        std::strcpy(e.gateway, "192.168.0.254");
        e.port_num = 3260;
        e.keep_alive_timer = 64800;
        return info;
    }
};

TEST_F(ISCSIPortTest, ReadFillsTheISCSIPortsOfBothControllers) {
    // Type 3 marks the ports the tests expect to be read as iSCSI: here port A of controller 0 and
    // port B of controller 1. The other listed ports are type 1.
    start(qv700("QV700", {{{3, 1, -1, -1}, {1, 3, -1, -1}}}));
    putPage(kSubpage, portPage());
    QViSCSIPortInformation info;
    // The 0xAB fill makes any field the read leaves untouched show up as a wrong value rather than
    // as a lucky zero.
    std::memset(&info, 0xAB, sizeof info);
    ASSERT_EQ(QV_GetiSCSIPortInformation("array1", nullptr, &info), 0);

    const QViSCSIPortPortInfo &a = info.ctl[0].port[0];
    EXPECT_EQ(a.port_valid, 1);
    // A read never reports an entry as marked for writing.
    EXPECT_EQ(a.set_valid, 0);
    EXPECT_STREQ(a.ip_address, "10.0.0.5");
    EXPECT_STREQ(a.subnet, "255.255.255.0");
    EXPECT_STREQ(a.gateway, "10.0.0.1");
    EXPECT_EQ(a.port_num, 3260);
    EXPECT_STREQ(a.ether, "00:0A:0B:1C:2D:3E");
    EXPECT_EQ(a.keep_alive_timer, 3600);
    EXPECT_EQ(a.mtu, 1500);
    EXPECT_EQ(a.set_status, -1);  // 0xFF

    const QViSCSIPortPortInfo &b = info.ctl[1].port[1];
    EXPECT_EQ(b.port_valid, 1);
    EXPECT_STREQ(b.ip_address, "192.168.1.20");
    EXPECT_STREQ(b.subnet, "255.255.0.0");
    EXPECT_STREQ(b.gateway, "192.168.0.1");
    EXPECT_EQ(b.port_num, 3261);
    EXPECT_STREQ(b.ether, "AA:BB:CC:DD:EE:FF");
    EXPECT_EQ(b.keep_alive_timer, 64800);
    EXPECT_EQ(b.mtu, 9000);
    EXPECT_EQ(b.set_status, 254);  // 0xFE

    // Fibre-channel ports and ports C, D: all zero.
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            // Skips the two iSCSI entries checked above; every other entry must come back fully
            // zero, even though the page holds bytes for ports (0,1) and (1,0).
            if ((c == 0 && p == 0) || (c == 1 && p == 1)) {
                continue;
            }
            EXPECT_TRUE(allZero(info.ctl[c].port[p])) << c << "," << p;
        }
    }
    // One page read serves both controllers.
    const std::vector<Dialogue> r = reads();
    ASSERT_EQ(r.size(), 1u);
    // CDB bytes 4 to 9 are all zero, so the read names no port qualifier.
    EXPECT_EQ(hexAt(r[0].cdb, 4, 6), "00 00 00 00 00 00");
    EXPECT_TRUE(writes().empty());
}

TEST_F(ISCSIPortTest, SingleControllerReadsNothingOfController1) {
    // Controller 1's ports are named iSCSI in page 33, but the array has one
    // controller: its entries stay zero.
    start(qv700("QV700", {{{3, 3, -1, -1}, {3, 3, -1, -1}}}), false);
    // The page still holds data at 1056 and 1568 for controller 1, which the single-controller
    // read must ignore.
    putPage(kSubpage, portPage());
    QViSCSIPortInformation info;
    std::memset(&info, 0xAB, sizeof info);
    ASSERT_EQ(QV_GetiSCSIPortInformation("array1", nullptr, &info), 0);
    EXPECT_EQ(info.ctl[0].port[0].port_valid, 1);
    EXPECT_EQ(info.ctl[0].port[1].port_valid, 1);
    // 0x0050 at 624 = 32 + 512 + 80 reads back as 80, so port B of controller 0 comes from the
    // second block.
    EXPECT_EQ(info.ctl[0].port[1].port_num, 80);
    for (int p = 0; p < 4; ++p) {
        EXPECT_TRUE(allZero(info.ctl[1].port[p])) << p;
    }
}

TEST_F(ISCSIPortTest, PortsCAndDAreNeitherReadNorWritten) {
    // A four-port QV700H whose ports C and D are iSCSI: the page has no block
    // for them (port C would read controller 1's port A).
    start(qv700("QV700H", {{{3, 3, 3, 3}, kNone}}));
    putPage(kSubpage, portPage());
    QViSCSIPortInformation info;
    // No 0xAB fill is needed here: allZero already fails unless ports C and D are cleared.
    ASSERT_EQ(QV_GetiSCSIPortInformation("array1", nullptr, &info), 0);
    EXPECT_EQ(info.ctl[0].port[1].port_valid, 1);
    EXPECT_TRUE(allZero(info.ctl[0].port[2]));
    EXPECT_TRUE(allZero(info.ctl[0].port[3]));

    for (int p : {2, 3}) {
        SCOPED_TRACE(p);
        // Resets the exchange record and the log for each port, so the counts below cover this Set
        // call only.
        clear();
        forgetLog();
        QViSCSIPortInformation set = request(0, p);
        // The refusal is logged with return code 0xFFFE but reaches the caller as QV_ERR_INTERNAL.
        EXPECT_EQ(QV_SetiSCSIPortInformation("array1", nullptr, &set), QV_ERR_INTERNAL);
        EXPECT_TRUE(newLogHas(" < Return = 0x0000FFFE >: Parameter Error : CTL = 0, Port = " +
                              std::to_string(p) + ", set_valid = 1"));
        // Unlike the argument checks, this refusal comes after the page has been read once;
        // nothing is written.
        EXPECT_EQ(reads().size(), 1u);
        EXPECT_TRUE(writes().empty());
    }
    EXPECT_EQ(storedBody(kSubpage), portPage());
}

TEST_F(ISCSIPortTest, WriteChangesOnlyTheMarkedPortAndItsChangeBit) {
    start(qv700("QV700", {{{3, 1, -1, -1}, {3, 1, -1, -1}}}));
    putPage(kSubpage, portPage());
    // Port (1,0) owns the block at 32 + 1024 = 1056, so its address lands at 1072, its subnet at
    // 1104, its gateway at 1120, its port number at 1136 and its keep-alive at 1240.
    QViSCSIPortInformation info = request(1, 0);
    // Read-only fields are ignored on write.
    std::strcpy(info.ctl[1].port[0].ether, "11:22:33:44:55:66");
    // The MTU bytes at 1242 keep 00 41, and the status byte at 1056 keeps 02, because mtu,
    // set_status, ether and port_valid are not written.
    info.ctl[1].port[0].mtu = 1234;
    info.ctl[1].port[0].set_status = 7;
    info.ctl[1].port[0].port_valid = 0;
    ASSERT_EQ(QV_SetiSCSIPortInformation("array1", nullptr, &info), 0);
    ASSERT_EQ(writes().size(), 1u);
    // Byte 15 becomes 0x10 for port (1,0), while the last test below gets 0x01 for port (0,0).
    // Every byte not listed must equal the original page.
    expectChanged(portPage(), storedBody(kSubpage),
                  {{15, hex("10")},
                   {1072, hex("C0 A8 00 01")},
                   {1104, hex("FF FF FF 00")},
                   {1120, hex("C0 A8 00 FE")},
                   {1136, hex("0C BC")},
                   {1240, hex("FD 20")}});
}

TEST_F(ISCSIPortTest, WriteWithNoPortMarkedSendsAZeroChangeByte) {
    start(qv700("QV700", {{{3, 1, -1, -1}, kNone}}));
    // The stored change byte starts as 0x33, so the check below proves the write clears it rather
    // than keeping it.
    putPage(kSubpage, patched(portPage(), {{15, hex("33")}}));
    QViSCSIPortInformation info;
    std::memset(&info, 0, sizeof info);
    // An all-zero request marks no port, yet the Set call still writes the page once.
    ASSERT_EQ(QV_SetiSCSIPortInformation("array1", nullptr, &info), 0);
    ASSERT_EQ(writes().size(), 1u);
    // After the write, the stored page equals the original page except that byte 15 is now zero.
    EXPECT_EQ(storedBody(kSubpage), portPage());
}

TEST_F(ISCSIPortTest, ArgumentChecksRefuseBeforeAnyExchange) {
    start(qv700("QV700", {{{3, 1, -1, -1}, kNone}}));
    putPage(kSubpage, portPage());
    using Edit = std::function<void(QViSCSIPortInformation &)>;
    // An edit applied to a valid request for port (0,0), the return code it should get, and the
    // text of the logged refusal.
    struct Case {
        const char *what;
        Edit edit;
        int rc;
        const char *message;  // nullptr: accepted
    };
    auto entry = [](QViSCSIPortInformation &i) -> QViSCSIPortPortInfo & {
        return i.ctl[0].port[0];
    };
    // Negative inputs are logged as unsigned 32-bit values, so -1 appears as 4294967295. Each
    // range is probed on both sides: port 1 to 65535 and keep-alive 30 to 64800.
    const Case cases[] = {
        {"set_valid 2 on any port",
         [](QViSCSIPortInformation &i) { i.ctl[1].port[3].set_valid = 2; }, 258,
         "Parameter Error : CTL = 1, Port = 3, set_valid = 2"},
        {"set_valid -1", [&](QViSCSIPortInformation &i) { entry(i).set_valid = -1; }, 258,
         "Parameter Error : CTL = 0, Port = 0, set_valid = 4294967295"},
        {"fibre-channel port", [](QViSCSIPortInformation &i) { i.ctl[0].port[1].set_valid = 1; },
         4213, "Not iSCSI Port : CTL = 0, Port = 1"},
        {"controller 1 absent", [](QViSCSIPortInformation &i) { i.ctl[1].port[0].set_valid = 1; },
         4213, "Not iSCSI Port : CTL = 1, Port = 0"},
        {"address 127",
         [&](QViSCSIPortInformation &i) { std::strcpy(entry(i).ip_address, "127.0.0.1"); }, 1408,
         "Parameter Error : CTL = 0, Port = 0, IPAddress = 127.0.0.1"},
        {"address without NUL",
         [&](QViSCSIPortInformation &i) { std::memset(entry(i).ip_address, '1', 16); }, 1408,
         "Parameter Error : CTL = 0, Port = 0, IPAddress = 1111111111111111"},
        {"subnet", [&](QViSCSIPortInformation &i) { std::strcpy(entry(i).subnet, "255.255.255"); },
         1409, "Parameter Error : CTL = 0, Port = 0, subnet = 255.255.255"},
        {"gateway", [&](QViSCSIPortInformation &i) { std::strcpy(entry(i).gateway, "1.2.3.x"); },
         1410, "Parameter Error : CTL = 0, Port = 0, gateway = 1.2.3.x"},
        {"port 0", [&](QViSCSIPortInformation &i) { entry(i).port_num = 0; }, 258,
         "Parameter Error : CTL = 0, Port = 0, PORT number = 0"},
        {"port 65536", [&](QViSCSIPortInformation &i) { entry(i).port_num = 65536; }, 258,
         "Parameter Error : CTL = 0, Port = 0, PORT number = 65536"},
        {"port -1", [&](QViSCSIPortInformation &i) { entry(i).port_num = -1; }, 258,
         "Parameter Error : CTL = 0, Port = 0, PORT number = 4294967295"},
        {"port 65535", [&](QViSCSIPortInformation &i) { entry(i).port_num = 65535; }, 0, nullptr},
        {"keep-alive 29", [&](QViSCSIPortInformation &i) { entry(i).keep_alive_timer = 29; }, 258,
         "Parameter Error : CTL = 0, Port = 0, KeepAliveTimer = 29"},
        {"keep-alive 64801", [&](QViSCSIPortInformation &i) { entry(i).keep_alive_timer = 64801; },
         258, "Parameter Error : CTL = 0, Port = 0, KeepAliveTimer = 64801"},
        {"keep-alive 30", [&](QViSCSIPortInformation &i) { entry(i).keep_alive_timer = 30; }, 0,
         nullptr},
        {"keep-alive 64800", [&](QViSCSIPortInformation &i) { entry(i).keep_alive_timer = 64800; },
         0, nullptr},
    };
    // The page is restored for each case because accepted cases write to it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        putPage(kSubpage, portPage());
        clear();
        forgetLog();
        QViSCSIPortInformation info = request(0, 0);
        c.edit(info);
        EXPECT_EQ(QV_SetiSCSIPortInformation("array1", nullptr, &info), c.rc);
        if (c.message != nullptr) {
            char line[160];
            // For example, rc 258 formats as " < Return = 0x00000102 >: " followed by the message.
            std::snprintf(line, sizeof line, " < Return = 0x%08X >: %s", c.rc, c.message);
            EXPECT_TRUE(newLogHas(line)) << line;
            // Refusals come before any sense or page exchange.
            EXPECT_EQ(exchangeCount(), 0u) << "nothing is read or written";
            if (c.rc == 4213) {
                // Port-type refusals also log the port mount value.
                EXPECT_TRUE(newLogHas("Port Mount = 0x"));
            }
        } else {
            EXPECT_EQ(writes().size(), 1u);
        }
    }
    // Checks that the boundary values are stored as given: 65535 becomes FF FF at 112 = 32 + 80,
    // and 30 becomes 00 1E at 216 = 32 + 184.
    putPage(kSubpage, portPage());
    QViSCSIPortInformation info = request(0, 0);
    info.ctl[0].port[0].port_num = 65535;
    info.ctl[0].port[0].keep_alive_timer = 30;
    ASSERT_EQ(QV_SetiSCSIPortInformation("array1", nullptr, &info), 0);
    EXPECT_EQ(hexAt(storedBody(kSubpage), 112, 2), "FF FF");
    EXPECT_EQ(hexAt(storedBody(kSubpage), 216, 2), "00 1E");
    EXPECT_EQ(hexAt(storedBody(kSubpage), 15, 1), "01");
}

}  // namespace
