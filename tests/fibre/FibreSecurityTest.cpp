// The fibre-channel port information of the models whose pages carry the
// LUN-security tables, against the simulated array:
// - RE500, page 3E/14 (16,717 bytes): port P = 64 c + 32 p (names at 8 + P,
//   16 + P; addresses 25 + P, 29 + P; all-LUN security, frame size,
//   interface, set and refer speed at 32, 36-39 + P), security block
//   S = 136 + 4,112 (2c + p) (guard, count, level at S, S + 1, S + 2), host h
//   at S + 16 + 32 h (node, port, address, 8-byte map at + 0, 8, 17, 20),
//   topology at 16,584 + P and 16,588 + P, product number at 16,712;
// - RE500 in 128-LU mode, page 3E/2E (20,848 bytes): the same with security
//   blocks of 5,136 bytes, hosts of 40 bytes and 16-byte maps, topology at
//   20,680 + P, product number at 20,808;
// - QV600 family, page 3E/83 (68,000 / 332,576 bytes), see the tests below.
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "tests/fibre/FibreArray.h"

namespace {

using namespace fibretest;

constexpr int kRE500Page = 0x14;
constexpr std::size_t kRE500Size = 16717;
constexpr int kRE500ExPage = 0x2E;
constexpr std::size_t kRE500ExSize = 20848;
constexpr int kQV600Page = 0x83;
constexpr std::size_t kQV600Size = 68000;
constexpr std::size_t kQV600HSize = 332576;

// What a read gives port p of a record.
struct PortFields {
    const char *nodeName;
    const char *portName;
    const char *nPortId;
    const char *getAddress;
    int ifBoard, setSpeed, referSpeed, frameSize;
    int topology, topologyRef;
    int accessGuard, allLunSecurity, permissionCount, checkLevel;
};

void expectPort(const FibreInformation &r, int p, const PortFields &want) {
    const FibreInformationPort &port = r.port[p];
    EXPECT_STREQ(port.node_name, want.nodeName);
    EXPECT_STREQ(port.port_name, want.portName);
    EXPECT_STREQ(port.n_port_id, want.nPortId);
    EXPECT_STREQ(port.get_address, want.getAddress);
    EXPECT_EQ(port.if_board, want.ifBoard);
    EXPECT_EQ(port.set_speed, want.setSpeed);
    EXPECT_EQ(port.refer_speed, want.referSpeed);
    EXPECT_EQ(port.frame_size, want.frameSize);
    EXPECT_EQ(r.topology[p], want.topology);
    EXPECT_EQ(r.topology_ref[p], want.topologyRef);
    const FibreInformationSecurity &s = r.security[p];
    EXPECT_EQ(s.access_guard, want.accessGuard);
    EXPECT_EQ(s.all_lun_security, want.allLunSecurity);
    EXPECT_EQ(s.permission_count, want.permissionCount);
    EXPECT_EQ(s.security_chk_lv, want.checkLevel);
}

// A registered host as a read gives it.
void expectHost(const FibreInformationPermission &e, const char *nodeName, const char *portName,
                const char *nPortId) {
    EXPECT_STREQ(e.node_name, nodeName);
    EXPECT_STREQ(e.port_name, portName);
    EXPECT_STREQ(e.n_port_id, nPortId);
}

std::size_t re500Host(int c, int p, int h) {
    return 136 + 4112 * (2 * c + p) + 16 + 32 * h;
}

using FibreSecurityTest = FibreArrayTest;

// RE500: every field read; a set writes the writable fields (interface and
// refer speed as 0) and the product number of controller 1.
TEST_F(FibreSecurityTest, RE500ReadsAndWritesPortsAndSecurity) {
    start("RE500");
    const std::size_t h0 = re500Host(0, 0, 0);
    const std::size_t h127 = re500Host(1, 1, 127);
    const Bytes before = vendorBody(kRE500Page, kRE500Size,
                                    {{8, wwn("20000000C9000001")},
                                     {16, wwn("21000000C9000001")},
                                     {25, hex("00 00 EF 00 00 00 E8")},
                                     {32, hex("01 00 00 00 02 03 04 05")},
                                     {136, hex("01 02 03")},
                                     {h0, wwn("10000000AAAA0001")},
                                     {h0 + 8, wwn("20000000AAAA0001")},
                                     {h0 + 17, hex("01 02 03 80 00 00 00 00 00 00 01")},
                                     {12472 + 1, hex("80")},
                                     {h127, wwn("10000000BBBB007F")},
                                     {h127 + 20, hex("FF FF FF FF FF FF FF FF")},
                                     {16584, hex("06 00 00 00 07")},
                                     {16712, hex("5A 01")}});
    putPage(kRE500Page, before);

    Records r;
    ASSERT_EQ(QV_GetFibreInformation("array1", nullptr, &r.ctl[0], &r.ctl[1]), 0);
    const FibreInformation &a = r.ctl[0];
    EXPECT_EQ(a.port_valid, 0);
    // Names and addresses; interface, set and refer speed, frame size;
    // topology and its reference; guard, all-LUN switch, count, check level.
    expectPort(
        a, 0,
        {"20000000C9000001", "21000000C9000001", "0000EF", "0000E8", 3, 4, 5, 2, 6, 7, 1, 1, 2, 3});
    const FibreInformationPermission &e = a.security[0].permission[0];
    expectHost(e, "10000000AAAA0001", "20000000AAAA0001", "010203");
    EXPECT_EQ(toHex(Bytes(e.lun_security_bitmap, e.lun_security_bitmap + 9)),
              "80 00 00 00 00 00 00 01 00");
    EXPECT_EQ(r.ctl[1].security[1].permission_count, 0x80);
    EXPECT_STREQ(r.ctl[1].security[1].permission[127].node_name, "10000000BBBB007F");
    EXPECT_STREQ(a.product_number, "5A01");
    EXPECT_STREQ(r.ctl[1].product_number, "5A01");
    EXPECT_EQ(a.port[2].node_name[0], '\0') << "two ports";

    r.ctl[0].topology[0] = 9;
    put(r.ctl[0].port[0].node_name, "20000000c9000002");
    put(r.ctl[0].port[0].get_address, "0000e9");
    r.ctl[0].port[0].frame_size = 0x0A;
    r.ctl[0].port[0].set_speed = 0x0B;
    r.ctl[0].security[0].access_guard = 0;
    r.ctl[0].security[0].permission_count = 128;
    r.ctl[0].security[0].security_chk_lv = 4;
    FibreInformationPermission &n = r.ctl[0].security[0].permission[1];
    put(n.node_name, "10000000AAAA0002");
    put(n.n_port_id, "0A0B0C");
    n.lun_security_bitmap[7] = 0x01;
    n.lun_security_bitmap[16] = 0xFF;  // beyond the 16 bytes checked: ignored
    put(r.ctl[0].product_number, "1111");
    put(r.ctl[1].product_number, "2222");
    clear();
    ASSERT_EQ(QV_SetFibreInformation("array1", nullptr, &r.ctl[0], &r.ctl[1]), 0);
    const std::size_t h1 = re500Host(0, 0, 1);
    EXPECT_EQ(storedBody(kRE500Page),
              patched(before, {{16584, hex("09")},
                               {8, wwn("20000000C9000002")},
                               {29, hex("00 00 E9")},
                               {36, hex("0A 00 0B 00")},
                               {136, hex("00 80 04")},
                               {h1, wwn("10000000AAAA0002")},
                               {h1 + 17, hex("0A 0B 0C 00 00 00 00 00 00 00 01")},
                               {16712, hex("22 22")}}));
}

// RE500 (64 LUs) refusals on set: nothing is sent.
TEST_F(FibreSecurityTest, RE500SetRefusals) {
    struct Row {
        const char *name;
        std::function<void(Records &)> change;
        const char *message;  // part of the error line, "" none
    };
    const Row rows[] = {
        {"a map bit in byte 8",
         [](Records &r) { r.ctl[1].security[1].permission[5].lun_security_bitmap[8] = 0x01; },
         "CTL = 1, port = 1, permission = 5"},
        {"a map bit in byte 15",
         [](Records &r) { r.ctl[0].security[0].permission[0].lun_security_bitmap[15] = 0x80; },
         "CTL = 0, port = 0, permission = 0"},
        {"a port node name ending in non-hex digits",
         [](Records &r) { put(r.ctl[0].port[0].node_name, "20000000C9A1B2ZZ"); }, ""},
        {"a host port name of 15 digits",
         [](Records &r) { put(r.ctl[1].security[0].permission[9].port_name, "200000000000001"); },
         ""},
        {"129 hosts", [](Records &r) { r.ctl[0].security[1].permission_count = 129; },
         "CTL = 0, port = 1, permission_count = 129"},
        {"a negative host count", [](Records &r) { r.ctl[1].security[0].permission_count = -1; },
         "CTL = 1, port = 0, permission_count = -1"},
        {"a product number of 3 digits", [](Records &r) { put(r.ctl[1].product_number, "5A0"); },
         ""},
    };
    start("RE500");
    putPage(kRE500Page, vendorBody(kRE500Page, kRE500Size));
    Records read;
    ASSERT_EQ(QV_GetFibreInformation("array1", nullptr, &read.ctl[0], &read.ctl[1]), 0);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Records r = read;
        row.change(r);
        clear();
        forgetLog();
        EXPECT_EQ(QV_SetFibreInformation("array1", nullptr, &r.ctl[0], &r.ctl[1]), 258);
        EXPECT_EQ(writes(kRE500Page), 0u);
        if (row.message[0] != '\0') {
            EXPECT_TRUE(newLogHas(row.message));
        }
    }
}

// RE500 in 128-LU mode: page 3E/2E with 16-byte maps, all of them the
// unit's LUs (nothing refused).
TEST_F(FibreSecurityTest, RE500InThe128LUMode) {
    start("RE500", "355M/A");
    const std::size_t host = 136 + 5136 * 3 + 16 + 40 * 2;  // (1, 1), host 2
    const Bytes before =
        vendorBody(kRE500ExPage, kRE500ExSize,
                   {{host, wwn("10000000CCCC0002")},
                    {host + 20, hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01")},
                    {20680 + 96, hex("03")},
                    {20808, hex("12 34")}});
    putPage(kRE500ExPage, before);
    Records r;
    ASSERT_EQ(QV_GetFibreInformation("array1", nullptr, &r.ctl[0], &r.ctl[1]), 0);
    const FibreInformationPermission &e = r.ctl[1].security[1].permission[2];
    EXPECT_STREQ(e.node_name, "10000000CCCC0002");
    EXPECT_EQ(e.lun_security_bitmap[15], 0x01);
    EXPECT_EQ(r.ctl[1].topology[1], 3);
    EXPECT_STREQ(r.ctl[0].product_number, "1234");

    r.ctl[1].security[1].permission[2].lun_security_bitmap[8] = 0x40;
    clear();
    ASSERT_EQ(QV_SetFibreInformation("array1", nullptr, &r.ctl[0], &r.ctl[1]), 0);
    EXPECT_EQ(storedBody(kRE500ExPage), patched(before, {{host + 28, hex("40")}}));
}

// Page 3E/83 of QV600 (two ports per controller, index i = 2 c + p): port
// information at 16 + 32 i (names 16, 24; addresses 33, 37; interface, set
// and refer speed 45-47), host tables at 144 + 16,400 i (guard, count,
// level), hosts at 160 + 16,400 i + 128 h (node, port, 64-byte map at + 0,
// 8, 16), topology at 65,744 + 32 i and 65,748 + 32 i, the RE500-compatible
// table at 65,872 + 528 i (all-LUN security, frame size, host addresses at
// + 17 + 4 h), the product number at 67,984.
TEST_F(FibreSecurityTest, QV600ReadsAndWritesPortsZeroAndOne) {
    for (const char *model : {"QV600", "QV600S"}) {
        SCOPED_TRACE(model);
        arraysim::ProfileOptions o;
        if (std::string(model) == "QV600S") {
            o.deviceType = 2;
        }
        startQV600("QV600", "", o);
        const std::size_t host = 160 + 16400 * 3 + 128 * 4;  // (1, 1), host 4
        const Bytes before = vendorBody(kQV600Page, kQV600Size,
                                        {{16 + 96, wwn("50060E8000000011")},
                                         {24 + 96, wwn("50060E8000000012")},
                                         {33 + 96, hex("11 22 33 00 44 55 66")},
                                         {45 + 96, hex("01 02 04")},
                                         {144 + 16400 * 3, hex("01 05 02")},
                                         {host, wwn("10000000DDDD0004")},
                                         {host + 8, wwn("20000000DDDD0004")},
                                         {host + 16 + 63, hex("01")},
                                         {65744 + 96, hex("08 00 00 00 09")},
                                         {65872 + 528 * 3, hex("01 03")},
                                         {65872 + 528 * 3 + 17 + 16, hex("AA BB CC")},
                                         {67984, hex("60 01")}},
                                        true);
        putPage(kQV600Page, before);
        Records r;
        ASSERT_EQ(QV_GetFibreInformation("array1", nullptr, &r.ctl[0], &r.ctl[1]), 0);
        const FibreInformation &b = r.ctl[1];
        expectPort(b, 1,
                   {"50060E8000000011", "50060E8000000012", "112233", "445566", 1, 2, 4, 3, 8, 9, 1,
                    1, 5, 2});
        const FibreInformationPermission &e = b.security[1].permission[4];
        expectHost(e, "10000000DDDD0004", "20000000DDDD0004", "AABBCC");
        EXPECT_EQ(e.lun_security_bitmap[63], 0x01);
        EXPECT_EQ(e.lun_security_bitmap[64], 0x00);
        EXPECT_STREQ(b.product_number, "6001");
        const FibreInformation zero{};
        for (int c = 0; c < 2; ++c) {
            for (int p = 2; p < 4; ++p) {
                EXPECT_EQ(
                    std::memcmp(&r.ctl[c].security[p], &zero.security[p], sizeof zero.security[p]),
                    0);
                EXPECT_EQ(r.ctl[c].port[p].node_name[0], '\0');
            }
        }

        // The port's own names are not written; ports 2 and 3 never.
        r.ctl[1].topology[1] = 0x0A;
        put(r.ctl[1].port[1].n_port_id, "778899");
        put(r.ctl[1].port[1].node_name, "0000000000000000");
        r.ctl[1].port[1].frame_size = 0x0B;
        r.ctl[1].port[1].set_speed = 0x0C;
        r.ctl[1].security[1].permission_count = 6;
        put(r.ctl[1].security[1].permission[4].n_port_id, "DDEEFF");
        r.ctl[1].security[1].permission[4].lun_security_bitmap[0] = 0x80;
        r.ctl[0].topology[2] = 5;
        put(r.ctl[0].security[3].permission[0].node_name, "not hex at all!!");
        put(r.ctl[0].product_number, "6002");
        clear();
        ASSERT_EQ(QV_SetFibreInformation("array1", nullptr, &r.ctl[0], &r.ctl[1]), 0);
        EXPECT_EQ(storedBody(kQV600Page),
                  patched(before, {{65744 + 96, hex("0A")},
                                   {33 + 96, hex("77 88 99")},
                                   {65873 + 528 * 3, hex("0B")},
                                   {46 + 96, hex("0C")},
                                   {145 + 16400 * 3, hex("06")},
                                   {65872 + 528 * 3 + 17 + 16, hex("DD EE FF")},
                                   {host + 16, hex("80")}}));
    }
}

// QV600H: four ports per controller, 320-byte hosts with 256-byte maps and
// no host addresses, the topology at 328,080 + 32 i; a set skips the ports
// the unit condition shows unmounted (controller 0 port 1 here).
TEST_F(FibreSecurityTest, QV600HSkipsUnmountedPortsOnSet) {
    arraysim::ProfileOptions o;
    o.page33Fields = {{1641, hex("00")}};
    startQV600("QV600H", "", o);
    auto hostAt = [](int i, int h) { return 288 + 40976 * static_cast<std::size_t>(i) + 320 * h; };
    const Bytes before = vendorBody(kQV600Page, kQV600HSize,
                                    {{16 + 32, wwn("50060E8000000101")},
                                     {273 + 40976, hex("01")},
                                     {hostAt(1, 0), wwn("10000000EEEE0000")},
                                     {hostAt(1, 0) + 16 + 255, hex("01")},
                                     {hostAt(7, 127), wwn("10000000EEEE7F7F")},
                                     {328080 + 32 * 3, hex("04")}},
                                    true);
    putPage(kQV600Page, before);
    Records r;
    ASSERT_EQ(QV_GetFibreInformation("array1", nullptr, &r.ctl[0], &r.ctl[1]), 0);
    EXPECT_STREQ(r.ctl[0].port[1].node_name, "50060E8000000101") << "read though unmounted";
    EXPECT_EQ(r.ctl[0].security[1].permission_count, 1);
    EXPECT_STREQ(r.ctl[0].security[1].permission[0].node_name, "10000000EEEE0000");
    EXPECT_EQ(r.ctl[0].security[1].permission[0].lun_security_bitmap[255], 0x01);
    EXPECT_STREQ(r.ctl[1].security[3].permission[127].node_name, "10000000EEEE7F7F");
    EXPECT_EQ(r.ctl[0].topology[3], 4);
    EXPECT_STREQ(r.ctl[0].product_number, "") << "no product number on QV600H";

    r.ctl[0].topology[1] = 0x0E;                  // unmounted: not written
    r.ctl[0].security[1].permission_count = 300;  // not checked either
    r.ctl[0].topology[0] = 0x0D;
    r.ctl[1].security[3].permission[127].lun_security_bitmap[200] = 0x02;
    clear();
    ASSERT_EQ(QV_SetFibreInformation("array1", nullptr, &r.ctl[0], &r.ctl[1]), 0);
    EXPECT_EQ(storedBody(kQV600Page),
              patched(before, {{328080, hex("0D")}, {hostAt(7, 127) + 16 + 200, hex("02")}}));
}

}  // namespace
