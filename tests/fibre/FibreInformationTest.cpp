// QV_GetFibreInformation and QV_SetFibreInformation against the simulated
// array: page 3E/14 of QV700 (264 bytes, port P = 64 c + 32 p) and QV700H
// (520 bytes, P = 128 c + 32 p; names at 8 + P and 16 + P, addresses at
// 25 + P and 29 + P, supported speeds, interface, set and refer speeds at
// 36-39 + P, topology at 264 + P and 268 + P), page 3E/14 of RE500 and 3E/2E
// of its 128-LU mode, page 3E/83 of the QV600 family.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/fibre/FibreArray.h"

namespace {

using namespace fibretest;

constexpr int kQV700Page = 0x14;
constexpr std::size_t kQV700HSize = 520;

arraysim::ProfileOptions portKinds(std::array<int, 4> c0, std::array<int, 4> c1) {
    arraysim::ProfileOptions o;
    o.portKind = {{c0, c1}};
    return o;
}

using FibreInformationTest = FibreArrayTest;

// QV700H with fibre-channel ports 0-1 and iSCSI ports 2-3 on both
// controllers: only the fibre ports are read (port_valid 0x3) and written;
// a set writes topology, port address and set speed and nothing else.
TEST_F(FibreInformationTest, QV700ReadsAndWritesOnlyFibrePorts) {
    start("QV700H", "", portKinds({1, 1, 3, 3}, {1, 1, 3, 3}));
    const Bytes before = vendorBody(kQV700Page, kQV700HSize,
                                    {{8, wwn("50060E8010000000")},
                                     {16, wwn("50060E8010000001")},
                                     {25, hex("01 02 03 0A 0B 0C 0D")},
                                     {36, hex("00 01 02 04")},
                                     {264, hex("02 00 00 00 01")},
                                     {68, hex("00 00 80 08")},       // port 1: interface 0
                                     {72, wwn("FFFFFFFFFFFFFFFF")},  // iSCSI port 2
                                     {100, hex("0C 01 33 44")},
                                     {328, hex("05")}});
    putPage(kQV700Page, before);

    Records r;
    ASSERT_EQ(QV_GetFibreInformation("array1", nullptr, &r.ctl[0], &r.ctl[1]), 0);
    EXPECT_EQ(r.ctl[0].port_valid, 0x3);
    EXPECT_EQ(r.ctl[1].port_valid, 0x3);
    const FibreInformationPort &p0 = r.ctl[0].port[0];
    EXPECT_STREQ(p0.node_name, "50060E8010000000");
    EXPECT_STREQ(p0.port_name, "50060E8010000001");
    EXPECT_STREQ(p0.n_port_id, "010203");
    EXPECT_STREQ(p0.get_address, "0B0C0D");
    EXPECT_EQ(p0.if_board, 1);
    EXPECT_EQ(p0.set_speed, 2);
    EXPECT_EQ(p0.refer_speed, 4);
    EXPECT_EQ(p0.support_speed, 4) << "derived from set speed 2";
    EXPECT_EQ(p0.frame_size, 0) << "not read on QV700";
    EXPECT_EQ(r.ctl[0].topology[0], 2);
    EXPECT_EQ(r.ctl[0].topology_ref[0], 1);
    EXPECT_EQ(r.ctl[0].port[1].support_speed, 0) << "interface 0";
    EXPECT_EQ(static_cast<unsigned char>(r.ctl[0].port[1].set_speed), 0x80);
    const FibreInformation zero{};
    for (int c = 0; c < 2; ++c) {
        for (int p = 2; p < 4; ++p) {
            EXPECT_EQ(std::memcmp(&r.ctl[c].port[p], &zero.port[p], sizeof zero.port[p]), 0)
                << c << "/" << p;
            EXPECT_EQ(r.ctl[c].topology[p], 0);
        }
    }
    EXPECT_EQ(std::memcmp(r.ctl[0].security, zero.security, sizeof zero.security), 0)
        << "no security on QV700";

    // Change every field of port 0; the iSCSI ports get values that must not
    // reach the page.
    r.ctl[0].topology[0] = 0x01;
    put(r.ctl[0].port[0].n_port_id, "a1b2c3");
    r.ctl[0].port[0].set_speed = 0x08;
    put(r.ctl[0].port[0].node_name, "1111111111111111");
    put(r.ctl[0].port[0].get_address, "999999");
    r.ctl[0].port[0].refer_speed = 0x77;
    for (int p = 2; p < 4; ++p) {
        r.ctl[0].topology[p] = 7;
        put(r.ctl[0].port[p].n_port_id, "FFFFFF");
        r.ctl[0].port[p].set_speed = 9;
    }
    clear();
    ASSERT_EQ(QV_SetFibreInformation("array1", nullptr, &r.ctl[0], &r.ctl[1]), 0);
    EXPECT_EQ(writes(kQV700Page), 1u);
    EXPECT_EQ(storedBody(kQV700Page),
              patched(before, {{264, hex("01")}, {25, hex("A1 B2 C3")}, {38, hex("08")}}));
}

// The supported speeds of a QV700 port: the page's value, or from the set
// speed when the page reports 0; 0 when the interface byte is 0.
TEST_F(FibreInformationTest, QV700SupportedSpeeds) {
    start("QV700H");
    struct Row {
        int support, set, board, want;
    };
    const Row rows[8] = {{0, 1, 1, 2}, {0, 2, 1, 4},       {0, 0x80, 1, 0x80}, {0, 3, 1, 1},
                         {0, 0, 1, 1}, {0x0C, 2, 1, 0x0C}, {0, 2, 0, 0},       {0x0C, 1, 0, 0}};
    Bytes body = vendorBody(kQV700Page, kQV700HSize);
    for (int i = 0; i < 8; ++i) {
        const std::size_t at = 36 + 128 * (i / 4) + 32 * (i % 4);
        body = patched(body, {{at, Bytes{static_cast<unsigned char>(rows[i].support),
                                         static_cast<unsigned char>(rows[i].board),
                                         static_cast<unsigned char>(rows[i].set)}}});
    }
    putPage(kQV700Page, body);
    Records r;
    ASSERT_EQ(QV_GetFibreInformation("array1", nullptr, &r.ctl[0], &r.ctl[1]), 0);
    EXPECT_EQ(r.ctl[0].port_valid, 0xF);
    for (int i = 0; i < 8; ++i) {
        const Row &w = rows[i];
        EXPECT_EQ(static_cast<unsigned char>(r.ctl[i / 4].port[i % 4].support_speed), w.want)
            << "support " << w.support << " set " << w.set << " interface " << w.board;
    }
}

// Refusals before any page of the port information is read or written.
TEST_F(FibreInformationTest, Refusals) {
    struct Row {
        const char *name;
        const char *model;
        const char *revision;
        arraysim::ProfileOptions options;
        bool set;
        bool nullRecord;
        int rc;
        const char *message;  // "" none
    };
    const Row rows[] = {
        {"null record, get", "QV700", "", {}, false, true, 258, "Invalid Parameter : info = NULL"},
        {"null record, set", "QV700", "", {}, true, true, 258, "Invalid Parameter : info = NULL"},
        {"RE500 without fibre channel, get", "RE500", "0544/A", {}, false, false, 267, ""},
        {"RE500 without fibre channel, set", "RE500", "0544/A", {}, true, false, 267, ""},
        {"QV700 set without fibre-channel ports", "QV700", "",
         portKinds({3, 3, -1, -1}, {3, 3, -1, -1}), true, false, 4166,
         "The fiber channel port is not mounted."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        start(row.model, row.revision, row.options);
        putPage(kQV700Page, vendorBody(kQV700Page, 264));
        clear();
        forgetLog();
        Records r;
        FibreInformation *second = row.nullRecord ? nullptr : &r.ctl[1];
        const int rc = row.set ? QV_SetFibreInformation("array1", nullptr, &r.ctl[0], second)
                               : QV_GetFibreInformation("array1", nullptr, &r.ctl[0], second);
        EXPECT_EQ(rc, row.rc);
        if (row.message[0] != '\0') {
            char head[64];
            std::snprintf(head, sizeof head, " < Return = 0x%08X >: ", row.rc);
            EXPECT_TRUE(newLogHas(head + std::string(row.message)));
        }
        char exitCode[16];
        std::snprintf(exitCode, sizeof exitCode, "0x%08x", row.rc);
        const std::string exit =
            logLineWith(row.set ? "QV_SetFibreInformation" : "QV_GetFibreInformation");
        EXPECT_NE(exit.find("Exit"), std::string::npos);
        EXPECT_NE(exit.find(exitCode), std::string::npos) << exit;
        EXPECT_EQ(reads(kQV700Page) + writes(kQV700Page), 0u);
        if (row.nullRecord) {
            EXPECT_EQ(exchanges(), 0u);
        }
    }
}

// The entry line names the four argument words.
TEST_F(FibreInformationTest, EntryLine) {
    start("QV700");
    putPage(kQV700Page, vendorBody(kQV700Page, 264));
    Records r;
    QVSessionInfo session;
    std::memset(&session, 0, sizeof session);
    forgetLog();
    ASSERT_EQ(QV_GetFibreInformation("array1", &session, &r.ctl[0], &r.ctl[1]), 0);
    const std::string entry = logLineWith("Execute");
    EXPECT_NE(entry.find("QV_GetFibreInformation"), std::string::npos);
    EXPECT_NE(entry.find(hosttest::word(&session) + " " + hosttest::word(&r.ctl[0]) + " " +
                         hosttest::word(&r.ctl[1])),
              std::string::npos)
        << entry;
}

}  // namespace
