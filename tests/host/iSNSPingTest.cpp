// QV_GetiSNSInformation, QV_SetiSNSInformation, QV_RequestiSCSIPing and
// QV_GetiSCSIPingStatus against the simulated QV700 array. Page 3E/91: port
// block at 32 + 640 c + 320 p (use bit +0, server address +8, server port
// +24), change-port byte 15. Page 3E/92: port block at 16 + 576 c + 288 p
// (address +8, status +24, answered +25, sent +26, planned +27), ping
// execution byte 8.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/host/iSCSIArray.h"

namespace {

using namespace iscsitest;
using iscsitest::Bytes;  // not the library's ::Bytes

// Layout entry for a controller with no ports.
constexpr std::array<int, 4> kNone = {{-1, -1, -1, -1}};

Bytes iSNSPage() {
    // Port blocks sit at 32 + 640 c + 320 p: (0,0) at 32, (0,1) at 352, (1,0) at 672, (1,1) at
    // 992; each address is at +8 and each server port at +24. 0x0CEB is 3307 and 0xFFFF is 65535;
    // bit 0x01 of the first byte is the use bit.
    return vendorBody(0x91, kISNSPageSize,
                      {{32, hex("81")},  // (0,0): use, other bits set
                       {40, hex("0A 01 02 03")},
                       {56, hex("0C EB")},
                       {352, hex("01")},  // (0,1): fibre channel here
                       {360, hex("0B 0B 0B 0B")},
                       {672, hex("01")},  // (1,0) = what port C of controller 0 would read
                       {680, hex("0C 0C 0C 0C")},
                       {992, hex("00")},  // (1,1)
                       {1000, hex("C0 A8 00 0A")},
                       {1016, hex("FF FF")}});
}

Bytes pingPage() {
    // Port blocks sit at 16 + 576 c + 288 p: (0,0) at 16, (0,1) at 304, (1,0) at 592, (1,1) at
    // 880; the address is at +8 and status, answered, sent and planned at +24 to +27, so 40 and
    // 904 hold those four counts.
    return vendorBody(0x92, kPingPageSize,
                      {{24, hex("0A 00 00 09")},  // (0,0)
                       {40, hex("FF 03 04 05")},
                       {312, hex("0B 0B 0B 0B")},  // (0,1)
                       {328, hex("01 01 01 01")},
                       {600, hex("0C 0C 0C 0C")},  // (1,0)
                       {616, hex("02 02 02 02")},
                       {888, hex("C0 A8 00 0B")},  // (1,1)
                       {904, hex("FE 00 0A 0A")}});
}

// Compares against a zeroed T, so padding bytes must be zero as well.
template <class T>
bool allZero(const T &e) {
    T zero;
    std::memset(&zero, 0, sizeof zero);
    return std::memcmp(&e, &zero, sizeof e) == 0;
}


using ISNSPingTest = ISCSIArrayTest;

TEST_F(ISNSPingTest, ReadsTheISCSIPortsOnly) {
    // Only ports (0,0) and (1,1) are iSCSI; page data on the other two must not surface.
    start(qv700("QV700", {{{3, 1, -1, -1}, {1, 3, -1, -1}}}));
    putPage(0x91, iSNSPage());
    putPage(0x92, pingPage());
    QViSNSInformation isns;
    // Filled with 0xAB, so every zero read back was written by the call.
    std::memset(&isns, 0xAB, sizeof isns);
    ASSERT_EQ(QV_GetiSNSInformation("array1", nullptr, &isns), 0);
    EXPECT_EQ(isns.ctl[0].port[0].port_valid, 1);
    EXPECT_EQ(isns.ctl[0].port[0].set_valid, 0);
    EXPECT_EQ(isns.ctl[0].port[0].isns_use, 1);
    EXPECT_STREQ(isns.ctl[0].port[0].ip_address, "10.1.2.3");
    // Bytes 0C EB at 56 give 3307.
    EXPECT_EQ(isns.ctl[0].port[0].port_num, 3307);
    EXPECT_EQ(isns.ctl[1].port[1].port_valid, 1);
    EXPECT_EQ(isns.ctl[1].port[1].isns_use, 0);
    EXPECT_STREQ(isns.ctl[1].port[1].ip_address, "192.168.0.10");
    EXPECT_EQ(isns.ctl[1].port[1].port_num, 65535);
    EXPECT_TRUE(allZero(isns.ctl[0].port[1]));
    EXPECT_TRUE(allZero(isns.ctl[1].port[0]));

    QViSCSIPing ping;
    std::memset(&ping, 0xAB, sizeof ping);
    ASSERT_EQ(QV_GetiSCSIPingStatus("array1", nullptr, &ping), 0);
    const QViSCSIPingPort &a = ping.ctl[0].port[0];
    EXPECT_EQ(a.port_valid, 1);
    EXPECT_EQ(a.request_valid, 0);
    EXPECT_STREQ(a.ip_address, "10.0.0.9");
    EXPECT_EQ(a.status, -1);  // 0xFF
    EXPECT_EQ(a.success_count, 3);
    EXPECT_EQ(a.execute_count, 4);
    EXPECT_EQ(a.schedule_count, 5);
    const QViSCSIPingPort &b = ping.ctl[1].port[1];
    EXPECT_STREQ(b.ip_address, "192.168.0.11");
    // 0xFE comes back as 254, while 0xFF above comes back as -1.
    EXPECT_EQ(b.status, 254);
    EXPECT_EQ(b.success_count, 0);
    EXPECT_EQ(b.execute_count, 10);
    // The fibre ports are zeroed, though the page holds data for them.
    EXPECT_TRUE(allZero(ping.ctl[0].port[1]));
    EXPECT_TRUE(allZero(ping.ctl[1].port[0]));
    EXPECT_TRUE(writes().empty());
}

TEST_F(ISNSPingTest, SingleControllerAndPortsCDStayZero) {
    // Every port is marked iSCSI, yet only controller 0 ports 0 and 1 are filled; the second
    // controller and ports 2 and 3 stay zero.
    start(qv700("QV700H", {{{3, 3, 3, 3}, {3, 3, 3, 3}}}), false);
    putPage(0x91, iSNSPage());
    putPage(0x92, pingPage());
    QViSNSInformation isns;
    ASSERT_EQ(QV_GetiSNSInformation("array1", nullptr, &isns), 0);
    QViSCSIPing ping;
    ASSERT_EQ(QV_GetiSCSIPingStatus("array1", nullptr, &ping), 0);
    EXPECT_EQ(isns.ctl[0].port[1].port_valid, 1);
    EXPECT_EQ(ping.ctl[0].port[1].port_valid, 1);
    for (int p = 0; p < 4; ++p) {
        EXPECT_TRUE(allZero(isns.ctl[1].port[p])) << p;
        EXPECT_TRUE(allZero(ping.ctl[1].port[p])) << p;
    }
    for (int p : {2, 3}) {
        EXPECT_TRUE(allZero(isns.ctl[0].port[p])) << p;
        EXPECT_TRUE(allZero(ping.ctl[0].port[p])) << p;
    }
}

TEST_F(ISNSPingTest, ISNSWriteChangesTheMarkedPortOnly) {
    start(qv700("QV700", {{{1, 3, -1, -1}, kNone}}));
    // Port (0,1)'s use byte starts at 0x80, so setting the use bit must keep the high bit.
    putPage(0x91, patched(iSNSPage(), {{352, hex("80")}}));
    QViSNSInformation info;
    std::memset(&info, 0, sizeof info);
    QViSNSPortInfo &e = info.ctl[0].port[1];
    // set_valid marks (0,1) for writing; entries left zero are not written.
    e.set_valid = 1;
    e.isns_use = 1;
    std::strcpy(e.ip_address, "192.168.0.1");
    e.port_num = 3260;
    e.port_valid = 0;  // ignored
    ASSERT_EQ(QV_SetiSNSInformation("array1", nullptr, &info), 0);
    // Byte 15 becomes 02, the use byte 0x81, the address C0 A8 00 01 at 360, and 0x0CBC (3260) at
    // 376.
    expectChanged(
        patched(iSNSPage(), {{352, hex("80")}}), storedBody(0x91),
        {{15, hex("02")}, {352, hex("81")}, {360, hex("C0 A8 00 01")}, {376, hex("0C BC")}});

    // The use bit alone is cleared; the address is still checked and written.
    e.isns_use = 0;
    std::strcpy(e.ip_address, "10.0.0.1");
    ASSERT_EQ(QV_SetiSNSInformation("array1", nullptr, &info), 0);
    expectChanged(
        patched(iSNSPage(), {{352, hex("80")}}), storedBody(0x91),
        {{15, hex("02")}, {352, hex("80")}, {360, hex("0A 00 00 01")}, {376, hex("0C BC")}});
}

TEST_F(ISNSPingTest, PingRequestStoresTheAddressAndTheStartBits) {
    start(qv700("QV700", {{{1, 3, -1, -1}, {3, 1, -1, -1}}}));
    // Execution byte 8 starts at 0x33 and comes back 0x10 with only (1,0) flagged, so its earlier
    // bits are not kept.
    putPage(0x92, patched(pingPage(), {{8, hex("33")}}));
    QViSCSIPing info;
    std::memset(&info, 0, sizeof info);
    info.ctl[1].port[0].request_valid = 1;
    std::strcpy(info.ctl[1].port[0].ip_address, "192.168.0.1");
    info.ctl[1].port[0].status = 9;  // read only, ignored
    ASSERT_EQ(QV_RequestiSCSIPing("array1", nullptr, &info), 0);
    // Port (1,0)'s address lands at 600; its status at 616 is untouched although status 9 was
    // passed.
    expectChanged(pingPage(), storedBody(0x92), {{8, hex("10")}, {600, hex("C0 A8 00 01")}});

    // A request with no port flagged writes an execution byte of 0.
    std::memset(&info, 0, sizeof info);
    ASSERT_EQ(QV_RequestiSCSIPing("array1", nullptr, &info), 0);
    // Byte 8 is rebuilt as 00 while 600 keeps the address from the request before.
    expectChanged(pingPage(), storedBody(0x92), {{8, hex("00")}, {600, hex("C0 A8 00 01")}});
}

TEST_F(ISNSPingTest, ChecksRefuseBeforeAnyExchange) {
    start(qv700("QV700", {{{3, 1, -1, -1}, kNone}}));
    putPage(0x91, iSNSPage());
    putPage(0x92, pingPage());
    // Builds a call that sets one valid iSNS entry on (0,0), applies the edit, then writes.
    auto isns = [](std::function<void(QViSNSPortInfo &)> edit) {
        return [edit] {
            QViSNSInformation info;
            std::memset(&info, 0, sizeof info);
            QViSNSPortInfo &e = info.ctl[0].port[0];
            e.set_valid = 1;
            e.isns_use = 1;
            std::strcpy(e.ip_address, "10.0.0.1");
            e.port_num = 3205;
            edit(e);
            return QV_SetiSNSInformation("array1", nullptr, &info);
        };
    };
    // Builds a ping request valid on (0,0) with a good address, applies the edit, then sends it.
    auto ping = [](std::function<void(QViSCSIPing &)> edit) {
        return [edit] {
            QViSCSIPing info;
            std::memset(&info, 0, sizeof info);
            info.ctl[0].port[0].request_valid = 1;
            std::strcpy(info.ctl[0].port[0].ip_address, "10.0.0.1");
            edit(info);
            return QV_RequestiSCSIPing("array1", nullptr, &info);
        };
    };
    struct Case {
        const char *what;
        std::function<int()> call;
        int rc;
        const char *message;
    };
    // Each case is refused by a check alone: flags above 1 and port numbers 0 or 65536 give 258,
    // bad addresses 1408 even with use 0, and a fibre-channel port 4213; the unterminated address
    // is logged as its 16 characters.
    const Case cases[] = {
        {"iSNS set_valid 2", isns([](QViSNSPortInfo &e) { e.set_valid = 2; }), 258,
         "Parameter Error : CTL = 0, Port = 0, set_valid = 2"},
        {"iSNS use 2", isns([](QViSNSPortInfo &e) { e.isns_use = 2; }), 258,
         "Parameter Error : CTL = 0, Port = 0, iSNS USE = 2"},
        {"iSNS use 0 with a bad address", isns([](QViSNSPortInfo &e) {
             e.isns_use = 0;
             std::strcpy(e.ip_address, "10.0.0.255");
         }),
         1408, "Parameter Error : CTL = 0, Port = 0, IPAddress = 10.0.0.255"},
        {"iSNS address without NUL",
         isns([](QViSNSPortInfo &e) { std::memset(e.ip_address, '9', 16); }), 1408,
         "Parameter Error : CTL = 0, Port = 0, IPAddress = 9999999999999999"},
        {"iSNS use 0 with port 0", isns([](QViSNSPortInfo &e) {
             e.isns_use = 0;
             e.port_num = 0;
         }),
         258, "Parameter Error : CTL = 0, Port = 0, PORT number = 0"},
        {"iSNS port 65536", isns([](QViSNSPortInfo &e) { e.port_num = 65536; }), 258,
         "Parameter Error : CTL = 0, Port = 0, PORT number = 65536"},
        {"ping request_valid 2", ping([](QViSCSIPing &i) { i.ctl[1].port[2].request_valid = 2; }),
         258, "Parameter Error : CTL = 1, Port = 2, request_valid = 2"},
        {"ping on fibre channel", ping([](QViSCSIPing &i) { i.ctl[0].port[1].request_valid = 1; }),
         4213, "Not iSCSI Port : CTL = 0, Port = 1"},
        {"ping bad address",
         ping([](QViSCSIPing &i) { std::strcpy(i.ctl[0].port[0].ip_address, "255.0.0.1"); }), 1408,
         "Parameter Error : CTL = 0, Port = 0, IPAddress = 255.0.0.1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        forgetLog();
        EXPECT_EQ(c.call(), c.rc);
        EXPECT_TRUE(newLogHas(errorLine(c.rc, c.message))) << c.message;
        EXPECT_EQ(exchangeCount(), 0u);
    }
    clear();
    forgetLog();
    QViSNSInformation info;
    std::memset(&info, 0, sizeof info);
    info.ctl[0].port[1].set_valid = 1;
    // A set on fibre-channel port (0,1) gives 4213 and logs the port layout; neither page changes.
    EXPECT_EQ(QV_SetiSNSInformation("array1", nullptr, &info), 4213);
    EXPECT_TRUE(newLogHas(errorLine(4213, "Not iSCSI Port : CTL = 0, Port = 1")));
    EXPECT_TRUE(newLogHas("Port Mount = 0x"));
    EXPECT_EQ(exchangeCount(), 0u);
    EXPECT_EQ(storedBody(0x91), iSNSPage());
    EXPECT_EQ(storedBody(0x92), pingPage());
}

TEST_F(ISNSPingTest, PortsCAndDAreRefusedByTheConverters) {
    // Controller 0 has all four ports iSCSI and controller 1 none.
    start(qv700("QV700H", {{{3, 3, 3, 3}, kNone}}));
    putPage(0x91, iSNSPage());
    putPage(0x92, pingPage());
    QViSNSInformation isns;
    std::memset(&isns, 0, sizeof isns);
    isns.ctl[0].port[2].set_valid = 1;
    isns.ctl[0].port[2].isns_use = 1;
    std::strcpy(isns.ctl[0].port[2].ip_address, "10.0.0.1");
    isns.ctl[0].port[2].port_num = 3205;
    forgetLog();
    // A set on port 2 passes the port check but returns QV_ERR_INTERNAL, logged as 0xFFFE, after
    // the page is read.
    EXPECT_EQ(QV_SetiSNSInformation("array1", nullptr, &isns), QV_ERR_INTERNAL);
    EXPECT_TRUE(newLogHas(errorLine(0xFFFE, "Parameter Error : CTL = 0, Port = 2, set_valid = 1")));

    QViSCSIPing ping;
    std::memset(&ping, 0, sizeof ping);
    ping.ctl[0].port[3].request_valid = 1;
    std::strcpy(ping.ctl[0].port[3].ip_address, "10.0.0.1");
    // A ping on port 3 ends the same way, and neither page is written.
    EXPECT_EQ(QV_RequestiSCSIPing("array1", nullptr, &ping), QV_ERR_INTERNAL);
    EXPECT_TRUE(newLogHas(errorLine(0xFFFE, "Parameter Error : CTL = 0, Port = 3, request_valid = 1")));
    EXPECT_EQ(reads().size(), 2u);  // sensed, then refused
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(storedBody(0x91), iSNSPage());
    EXPECT_EQ(storedBody(0x92), pingPage());
}

}  // namespace
