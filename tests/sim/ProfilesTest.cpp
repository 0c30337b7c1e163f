// Model profiles of the simulator: pages 33 and 39 of each model read through the simulator
// by a plain-socket host, checked field by field at the byte offsets of the page layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/sim/SimClient.h"
#include "tests/support/Loopback.h"

using arraysim::Array;
using arraysim::Bytes;
using arraysim::ProfileOptions;
using arraysim::toHex;
using simtest::Client;

namespace {

// A dotted IPv4 text as the 4 bytes of a page field ("7F 80 02 01").
std::string ipField(const std::string &dotted) {
    struct in_addr a;
    EXPECT_EQ(inet_pton(AF_INET, dotted.c_str(), &a), 1) << dotted;
    const auto *b = reinterpret_cast<const std::uint8_t *>(&a.s_addr);  // network order
    return toHex(Bytes(b, b + 4));
}

// One MODE SENSE through the whole dialogue (LAN, LUN 0); returns the data the controller
// sent (reply header included), empty when the dialogue did not go as expected.
Bytes modeSense(const std::string &host, const std::string &cdb) {
    Client c;
    if (c.connect(host, 2000) != 0) {
        ADD_FAILURE() << "connect " << host;
        return Bytes();
    }
    c.sendHex("91 00 00 04 11 00 00 09");
    EXPECT_EQ(c.readHex(4), "13 00 00 00");
    c.sendHex("14 00 00 0A " + cdb);
    Bytes total = c.read(4);
    if (total.size() != 4 || total[0] != 0x25) {
        ADD_FAILURE() << "no 0x25: " << toHex(total);
        return Bytes();
    }
    std::size_t n = static_cast<std::size_t>(total[2]) << 8 | total[3];
    c.sendHex("26 00 00 00");
    Bytes head = c.read(4);
    EXPECT_EQ(toHex(head), toHex(Bytes{0x29, 0x00, total[2], total[3]}));
    Bytes data = c.read(n);
    EXPECT_EQ(data.size(), n);
    c.sendHex("28 00 00 00");
    EXPECT_EQ(c.readHex(4), "35 00 00 00");
    c.sendHex("36 00 00 00");
    EXPECT_EQ(c.readHex(6), "37 00 00 02 00 00");
    c.sendHex("38 00 00 00");
    EXPECT_EQ(c.readHex(4), "99 00 00 00");
    return data;
}

// Page-33 body (after the 16-byte header) as controller ctl serves it.
Bytes readPage33(const std::string &host) {
    Bytes reply = modeSense(host, "5A 00 33 00 00 00 00 80 00 00");
    EXPECT_GE(reply.size(), 16u);
    if (reply.size() < 16) {
        return Bytes();
    }
    // Mode data length = everything after its own two bytes; block descriptor length 8.
    EXPECT_EQ((reply[0] << 8 | reply[1]), static_cast<int>(reply.size() - 2));
    EXPECT_EQ(reply[7], 8);
    return Bytes(reply.begin() + 16, reply.end());
}

Bytes readPage39(const std::string &host) {
    Bytes reply = modeSense(host, "1A 00 39 00 FF 00 00 00 00 00");
    EXPECT_EQ(reply.size(), 28u);
    if (reply.size() < 12) {
        return Bytes();
    }
    EXPECT_EQ(reply[0], reply.size() - 1);
    return Bytes(reply.begin() + 12, reply.end());
}

std::string field(const Bytes &body, std::size_t offset, std::size_t width) {
    if (offset + width > body.size()) {
        return "(outside)";
    }
    return toHex(Bytes(body.begin() + offset, body.begin() + offset + width));
}

std::string textField(const Bytes &body, std::size_t offset, std::size_t width) {
    if (offset + width > body.size()) {
        return "(outside)";
    }
    return std::string(body.begin() + offset, body.begin() + offset + width);
}

// A started array with a profile, on loopback addresses of the test's own.
struct ProfiledArray {
    explicit ProfiledArray(const ProfileOptions &o, bool twoListeners = true)
        : array(testsupport::loopbackAddress(),
                twoListeners ? testsupport::loopbackAddress() : std::string()) {
        std::string err;
        EXPECT_TRUE(arraysim::applyProfile(array, o, &err)) << err;
        EXPECT_TRUE(array.start(&err)) << err;
    }
    Array array;
};

// Where each layout keeps the fields a host checks first (body offsets), and the defaults.
struct ModelCase {
    const char *model;
    std::size_t size;      // body length
    const char *length;    // page length field (1 byte on VU350/ZI400, else 2)
    std::size_t rev;       // current revision
    std::size_t revWidth;  //
    const char *revision;  // default revision text
    int next;              // next revision (-1: none)
    std::size_t pair;      // pair controller revision
    std::size_t device;    // device type byte
    int deviceType;
    std::size_t action;  // array action mode
    int number;          // controller number (-1: none)
    std::size_t cond;    // controller condition (bit 7: dual)
    std::size_t serial;
    const char *serialText;
    int ip0, ip1;  // controller IP addresses (-1: none)
};

const ModelCase kCases[] = {
    {"VU350", 464, "FF", 191, 6, "0356/A", -1, 218, 9, 0, 12, -1, 2, 456, "3501", 98, 102},
    {"ZI400", 464, "FF", 191, 6, "0456/A", -1, 218, 9, 0, 12, -1, 2, 456, "4001", 98, 102},
    {"RE500", 464, "01 CC", 392, 6, "055M/A", 400, 408, 385, 0, 386, 387, 3, 456, "5001", -1, -1},
    {"QV600", 992, "03 DC", 8, 6, "065C/M", 16, 24, 3, 0, 4, 5, 176, 96, "60000001", 48, 56},
    {"QV600H", 1696, "06 9C", 112, 6, "065C/M", 16, 24, 3, 1, 4, 5, 176, 96, "61000001", 48, 56},
    {"QV700", 2864, "0B 2C", 8, 8, "0712/A01", 16, 24, 3, 0, 4, 5, 308, 32, "70000001", 1792, 1800},
    {"QV700M", 2864, "0B 2C", 8, 8, "0712/A01", 16, 24, 3, 0, 4, 5, 308, 32, "70000001", 1792,
     1800},
    {"QV700H", 2864, "0B 2C", 8, 8, "0712/A01", 16, 24, 3, 1, 4, 5, 308, 32, "71000001", 1792,
     1800},
    {"QV700S", 2864, "0B 2C", 8, 8, "0712/A01", 16, 24, 3, 2, 4, 5, 308, 32, "72000001", 1792,
     1800},
    {"QV700XS", 2864, "0B 2C", 8, 8, "0712/A01", 16, 24, 3, 4, 4, 5, 308, 32, "74000001", 1792,
     1800},
};

}  // namespace

// Every model, dual: both controllers' pages 33 carry the model's identity, each its own
// controller number and the other's revision, and both listener addresses.
TEST(SimProfiles, Page33OfEveryModelDual) {
    for (const ModelCase &k : kCases) {
        SCOPED_TRACE(k.model);
        ProfileOptions o;
        o.model = k.model;
        o.revision[1] = std::string(k.revision).substr(0, k.revWidth - 1) + "9";
        ProfiledArray t(o);
        std::string rev[2] = {k.revision, o.revision[1]};
        // The listener addresses as 32-bit big-endian.
        const std::string ip[2] = {ipField(t.array.host(0)), ipField(t.array.host(1))};
        for (int ctl = 0; ctl < 2; ++ctl) {
            SCOPED_TRACE(ctl);
            Bytes body = readPage33(t.array.host(ctl));
            ASSERT_EQ(body.size(), k.size);
            EXPECT_EQ(body[0], 0x33);
            EXPECT_EQ(field(body, 1, std::string(k.length).size() > 2 ? 2 : 1), k.length);
            EXPECT_EQ(textField(body, k.rev, k.revWidth), rev[ctl]);
            if (k.next >= 0) {
                EXPECT_EQ(textField(body, k.next, k.revWidth), rev[ctl]);
            }
            EXPECT_EQ(textField(body, k.pair, k.revWidth), rev[1 - ctl]);
            EXPECT_EQ(body[k.device], k.deviceType);
            EXPECT_EQ(body[k.action] & 0x03, 1);
            if (k.number >= 0) {
                EXPECT_EQ(body[k.number], ctl);
            }
            EXPECT_EQ(body[k.cond], 0x80);
            EXPECT_EQ(textField(body, k.serial, std::strlen(k.serialText)), k.serialText);
            if (k.ip0 >= 0) {
                EXPECT_EQ(field(body, k.ip0, 4), ip[0]);
                EXPECT_EQ(field(body, k.ip1, 4), ip[1]);
            }
            // A QV700 recogniser must not take an older page: revision character 1 at
            // body 9 is '7' only on QV700, '6' on QV600, 0xFF on QV600H.
            const char *digit = k.model + 2;
            std::uint8_t want9 = std::strcmp(k.model, "QV600H") == 0 ? 0xFF
                                 : k.size >= 992 ? static_cast<std::uint8_t>(digit[0])
                                                 : static_cast<std::uint8_t>(k.deviceType);
            EXPECT_EQ(body[9], want9);
        }
    }
}

// The QV700 fields a host loads after the check: times, bitmap, limits, units, ports.
TEST(SimProfiles, QV700LimitsBitmapAndPorts) {
    struct Case {
        const char *model;
        const char *limits188;  // 188-198: units, drives, spares, ports, connectors, slots,
                                // PS, fans, ENC, paths, loops
        const char *lus;        // 224
        const char *ports;      // 1712-1719 mount, 1720-1727 kind
    };
    const Case cases[] = {
        {"QV700", "0F 0F 10 02 02 02 02 02 02 02 04", "08 00",
         "01 01 00 00 01 01 00 00 01 01 00 00 01 01 00 00"},
        {"QV700H", "1E 0F 1E 04 04 04 02 02 02 02 08", "10 00",
         "01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01"},
        {"QV700S", "07 0F 08 01 02 01 02 02 02 02 02", "02 00",
         "01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00"},
        {"QV700XS", "03 0C 04 01 02 01 02 02 02 02 02", "02 00",
         "01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.model);
        ProfileOptions o;
        o.model = k.model;
        std::array<std::string, 2> hosts = {{"127.0.0.1", "127.0.0.2"}};
        Bytes reply = arraysim::buildPage33(o, 1, hosts);
        ASSERT_EQ(reply.size(), 16u + 2864u);
        Bytes body(reply.begin() + 16, reply.end());
        EXPECT_EQ(field(body, 40, 8), "01 4A 00 D2 03 84 03 84");  // 330, 210, 900, 900
        EXPECT_EQ(field(body, 52, 128), toHex(Bytes(128, 0xFF)));
        EXPECT_EQ(field(body, 188, 11), k.limits188);
        EXPECT_EQ(field(body, 224, 2), k.lus);
        EXPECT_EQ(field(body, 1712, 16), k.ports);
        EXPECT_EQ(field(body, 1792, 16), "7F 00 00 01 00 00 00 00 7F 00 00 02 00 00 00 00");
        EXPECT_EQ(field(body, 1808, 4), "FF 00 00 00");  // subnet mask of controller 0
        // Installed drive units and their types (1 installed, 0 the rest).
        int units = body[272];
        EXPECT_EQ(units, k.model[5] == 'S' || k.model[5] == 'X' ? 1 : 2);
        EXPECT_EQ(body[276], 1);
        EXPECT_EQ(body[276 + units], 0);
        EXPECT_EQ(field(body, 2072, 4), "01 01 01 01");
    }
}

// Single controller: action mode 2, condition bit 7 clear, no pair revision, no address and
// no ports for controller 1.
TEST(SimProfiles, SingleControllerPages) {
    struct Case {
        const char *model;
        std::size_t action, cond, pair, ip1;
    };
    const Case cases[] = {
        {"ZI400", 12, 2, 218, 102},
        {"RE500", 386, 3, 408, 0},
        {"QV600", 4, 176, 24, 56},
        {"QV700", 4, 308, 24, 1800},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.model);
        ProfileOptions o;
        o.model = k.model;
        o.dual = false;
        ProfiledArray t(o, false);
        EXPECT_EQ(t.array.controllers(), 1);
        Bytes body = readPage33(t.array.host(0));
        ASSERT_GE(body.size(), 464u);
        EXPECT_EQ(body[k.action] & 0x03, 2);
        EXPECT_EQ(body[k.cond], 0x00);
        EXPECT_EQ(field(body, k.pair, 6), "00 00 00 00 00 00");
        if (k.ip1) {
            EXPECT_EQ(field(body, k.ip1, 4), "00 00 00 00");
        }
        if (std::strcmp(k.model, "QV700") == 0) {
            EXPECT_EQ(field(body, 1712, 8), "01 01 00 00 00 00 00 00");
        }
    }
}

// The knobs the unit and check tests need, each at its offset.
TEST(SimProfiles, OptionsReachTheirFields) {
    std::array<std::string, 2> hosts = {{"127.0.0.1", "127.0.0.2"}};
    ProfileOptions o;
    o.model = "QV700H";
    o.serial = "ABCD1234";
    o.revision = {{"0715/B00", "0716/C00"}};
    o.nextRevision[0] = "0720/A00";
    o.deviceType = 3;
    o.controllerNumber[0] = 1;
    o.ipAddress[1] = "10.1.2.3";
    o.rebootTime = 5;
    o.replaceTime = 6;
    o.maxRebootTime = 7;
    o.maxReplaceTime = 8;
    o.functionRevision = Bytes{0x10, 0x00, 0x02, 0x00, 0x00, 0x70};
    o.driveUnits = 3;
    o.unitTypes = Bytes{0x04, 0x03, 0x02};
    o.portKind[0][0] = 3;
    o.optionBoard = 0x02;
    o.nncType = {{3, 1, 1, 1}};
    o.page33Fields.push_back({224, Bytes{0x01, 0x00}, -1});
    o.page33Fields.push_back({308, Bytes{0xE0}, 1});
    Bytes r0 = arraysim::buildPage33(o, 0, hosts);
    Bytes r1 = arraysim::buildPage33(o, 1, hosts);
    ASSERT_EQ(r0.size(), 16u + 2864u);
    ASSERT_EQ(r1.size(), r0.size());
    Bytes b0(r0.begin() + 16, r0.end()), b1(r1.begin() + 16, r1.end());
    EXPECT_EQ(field(b0, 3, 3), "03 01 01");  // device type 3, dual, reports controller 1
    EXPECT_EQ(b1[5], 1);
    EXPECT_EQ(textField(b0, 8, 8), "0715/B00");
    EXPECT_EQ(textField(b0, 16, 8), "0720/A00");
    EXPECT_EQ(textField(b0, 24, 8), "0716/C00");
    EXPECT_EQ(textField(b1, 8, 8), "0716/C00");
    EXPECT_EQ(textField(b1, 16, 8), "0716/C00");
    EXPECT_EQ(textField(b1, 24, 8), "0715/B00");
    EXPECT_EQ(textField(b0, 32, 8), "ABCD1234");
    EXPECT_EQ(field(b0, 40, 8), "00 05 00 06 00 07 00 08");
    EXPECT_EQ(field(b0, 52, 8), "10 00 02 00 00 70 00 00");
    EXPECT_EQ(field(b0, 176, 4), "00 00 00 00");  // the bitmap ends at 179, zero padded
    EXPECT_EQ(b0[272], 3);
    EXPECT_EQ(field(b0, 276, 4), "04 03 02 00");
    EXPECT_EQ(field(b0, 224, 2), "01 00");
    EXPECT_EQ(b0[308], 0x80);
    EXPECT_EQ(b1[308], 0xE0);
    EXPECT_EQ(b0[1720], 3);
    EXPECT_EQ(b0[1732], 0x02);
    EXPECT_EQ(field(b0, 1792, 12), "7F 00 00 01 00 00 00 00 0A 01 02 03");
    EXPECT_EQ(b0[2072], 3);

    // QV600: sub device type, unit types and sub codes, reboot and replace times.
    ProfileOptions q;
    q.model = "QV600";
    q.subDeviceType = 1;
    q.unitTypes = Bytes{0x02};
    q.unitTypeSubCodes = Bytes{0x07};
    q.rebootTime = 12;
    q.replaceTime = 0;
    Bytes r = arraysim::buildPage33(q, 0, hosts);
    ASSERT_EQ(r.size(), 16u + 992u);
    Bytes b(r.begin() + 16, r.end());
    EXPECT_EQ(field(b, 108, 4), "00 0C 00 00");
    EXPECT_EQ(b[120], 2);
    EXPECT_EQ(field(b, 940, 1), "01");
    EXPECT_EQ(field(b, 944, 2), "02 00");
    EXPECT_EQ(field(b, 960, 2), "07 00");
    EXPECT_EQ(textField(b, 32, 6), "065C/M");  // flash revision of controller 0

    // QV600H: the marker at 8-9, unit types from 1648, ports from 1640.
    q = ProfileOptions();
    q.model = "QV600H";
    r = arraysim::buildPage33(q, 1, hosts);
    ASSERT_EQ(r.size(), 16u + 1696u);
    b.assign(r.begin() + 16, r.end());
    EXPECT_EQ(field(b, 8, 2), "30 FF");
    EXPECT_EQ(field(b, 1640, 8), "01 01 01 01 01 01 01 01");
    EXPECT_EQ(field(b, 1648, 3), "01 01 00");
    EXPECT_EQ(field(b, 108, 4), "01 4A 00 D2");
}

// A short page (the transfer driver's least-length check) keeps a consistent header.
TEST(SimProfiles, ShortPageAndRefusedOptions) {
    ProfileOptions o;
    o.model = "QV700";
    o.page33Size = 2000;
    ProfiledArray t(o);
    Bytes body = readPage33(t.array.host(1));
    ASSERT_EQ(body.size(), 2000u);
    EXPECT_EQ(field(body, 1, 2), "07 CC");
    EXPECT_EQ(body[5], 1);

    // Refused options store nothing (the array is not started).
    Array a(testsupport::loopbackAddress(), testsupport::loopbackAddress());
    ProfileOptions bad;
    bad.model = "QV800";
    std::string err;
    EXPECT_FALSE(arraysim::applyProfile(a, bad, &err));
    EXPECT_NE(err.find("QV800"), std::string::npos);
    bad.model = "QV600";
    bad.ipAddress[0] = "127.0.0";
    EXPECT_FALSE(arraysim::applyProfile(a, bad, &err));
    bad.ipAddress[0].clear();
    bad.page33Fields.push_back({65522, Bytes{0x01}, 1});  // past what a reply header counts
    EXPECT_FALSE(arraysim::applyProfile(a, bad, &err));
    bad.page33Fields.clear();
    bad.page39Fields.push_back({240, Bytes(4, 0x01), -1});
    EXPECT_FALSE(arraysim::applyProfile(a, bad, &err));
    EXPECT_FALSE(a.page(0, 0x33, 0, 0).has_value());
    EXPECT_FALSE(a.page(0, 0x39, 0).has_value());
    EXPECT_EQ(arraysim::findModel("qv700"), nullptr);
    EXPECT_EQ(arraysim::modelNames().size(), 10u);
}

// Page 39: each alert flag lands on its model's bit; flags a model has no bit for are
// not written.
TEST(SimProfiles, Page39AlertBitsPerModel) {
    struct Case {
        const char *model;
        std::uint32_t alerts;
        const char *body;  // 16 bytes
    };
    const Case cases[] = {
        {"VU350", 0, "39 0E 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"VU350", arraysim::kAlertCTL | arraysim::kAlertDrive,
         "39 0E 80 00 00 01 00 00 00 00 00 00 00 00 00 00"},
        {"ZI400", arraysim::kAlertCTL | arraysim::kAlertDrive | arraysim::kAlertAC,
         "39 0E 80 04 00 04 00 00 00 00 00 00 00 00 00 00"},
        {"RE500", arraysim::kAlertCTL | arraysim::kAlertWarning1 | arraysim::kAlertSFP,
         "39 0E 40 00 00 80 00 00 00 00 00 00 00 00 00 00"},
        {"QV600H",
         arraysim::kAlertCache | arraysim::kAlertSATASpareDrive | arraysim::kAlertSATADrive |
             arraysim::kAlertSEnc | arraysim::kAlertBattery | arraysim::kAlertPS |
             arraysim::kAlertBK | arraysim::kAlertFan | arraysim::kAlertUPS | arraysim::kAlertLoop |
             arraysim::kAlertRvrfSrc | arraysim::kAlertSpareDrive | arraysim::kAlertEnclosure |
             arraysim::kAlertWarning2,
         "39 0E 0F 1B 07 4A 00 00 00 00 00 00 00 00 00 00"},
        {"QV700", arraysim::kAlertCTL | arraysim::kAlertSFP | arraysim::kAlertNNC,
         "39 0E 00 00 30 00 00 80 00 00 00 00 00 00 00 00"},
        {"QV700XS",
         arraysim::kAlertCache | arraysim::kAlertBattery | arraysim::kAlertPS | arraysim::kAlertBK |
             arraysim::kAlertFan | arraysim::kAlertUPS | arraysim::kAlertLoop |
             arraysim::kAlertRvrfSrc | arraysim::kAlertSpareDrive | arraysim::kAlertDrive |
             arraysim::kAlertEnclosure | arraysim::kAlertWarning2 | arraysim::kAlertAC |
             arraysim::kAlertWarning1,
         "39 0E 00 00 01 1B 07 4E 00 00 00 00 00 00 00 00"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.model);
        ProfileOptions o;
        o.model = k.model;
        o.alerts = k.alerts;
        ProfiledArray t(o);
        EXPECT_EQ(toHex(readPage39(t.array.host(0))), k.body);
        EXPECT_EQ(toHex(readPage39(t.array.host(1))), k.body);
    }
}
