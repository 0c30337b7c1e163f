// The wizard's controller options, LAN settings, port types and ROM response
// over controller pages written out from the byte tables, per model.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "brelmox/results.h"
#include "features/wizard/WZControllerOptionConverter.h"
#include "features/wizard/WZLanConfigConverter.h"
#include "features/wizard/WZPortTypeConverter.h"
#include "features/wizard/WZRomResponseConverter.h"
#include "pages/ModeParam3E03.h"
#include "pages/ModeParam3E04.h"
#include "tests/wizard/WizardPageKit.h"

namespace {

using namespace wizardkit;
using wizardkit::Body;

// Adds nothing to WizardUnitTest; each test builds its own unit and pages, so no state carries
// from one test to the next.
class WZControllerBlocksTest : public WizardUnitTest {};

// ---------------------------------------------------------------------------
// Controller options

TEST_F(WZControllerBlocksTest, ControllerOptionsOnZI400AndRE500) {
    // One row per model: qvType 1 picks the ZI400 page and converter classes and qvType 2 the
    // RE500 ones, and only the name offset differs in the page bytes.
    struct Case {
        const char *label;
        int qvType;
        const char *revision;
        int name;  // front name offset; the rear follows 8 bytes later
    };
    const Case cases[] = {{"ZI400", 1, "0409/A", 4248}, {"RE500", 2, "0553/A", 2136}};
    for (const Case &c : cases) {
        std::unique_ptr<Unit> u = unit(c.qvType, 0, c.revision);
        // Byte 8 holds 0x08, byte 9 0x20 and byte 10 0x11; the read below turns these into id_mode
        // 1, error_out_mode 0x18 and write_verify_mode 0x20. The twelve name characters cover the
        // front name and the rear one.
        const Body body = pagetest::body(
            kControllerSize,
            {{8, hex("08")}, {9, hex("20")}, {10, hex("11")}, {c.name, ascii("FRONTNAMREAR")}});
        std::unique_ptr<ModeParam3E04> page;
        if (c.qvType == 1) {
            page = makePage<ModeParam3E04>(body, c.revision);
        } else {
            page = makePage<ModeParam3E04RE500>(body, c.revision);
        }
        WZControllerOption o;
        std::unique_ptr<StructConverter> read, write;
        if (c.qvType == 1) {
            read = std::make_unique<WZControllerOptionConverter>(&o, 0, 0);
        } else {
            read = std::make_unique<WZControllerOptionConverterRE500>(&o, 0, 0);
        }
        // The last argument of run is false for a read from the page into the struct and true for
        // a write back; the write checks below only mean something once this read has succeeded.
        ASSERT_EQ(run(*read, u.get(), {page.get()}, false), 0) << c.label;
        EXPECT_EQ(o.id_mode, 1) << c.label;
        EXPECT_STREQ(o.id_front, "FRONTNAM") << c.label;
        // Only two characters of the rear name come back, "RE" out of "REAR", so the rear field
        // takes two bytes from the page.
        EXPECT_STREQ(o.id_rear, "RE") << c.label;
        EXPECT_EQ(o.error_out_mode, 0x18) << c.label;
        EXPECT_EQ(o.write_verify_mode, 0x20) << c.label;

        // Every field is changed so that each write shows in the bytes; "ABC" is shorter than the
        // 8-byte front name, so the expected bytes pad it with zeros.
        o.id_mode = 0;
        std::strcpy(o.id_front, "ABC");
        std::strcpy(o.id_rear, "ZZ");  // never written
        o.error_out_mode = 0x10;
        o.write_verify_mode = 0;
        if (c.qvType == 1) {
            // This writer gets 1 as its last argument, and byte 7 goes from 0 to 0x40 in the
            // expected body; the read and the refused write below pass 0.
            write = std::make_unique<WZControllerOptionConverter>(&o, 0, 1);
        } else {
            write = std::make_unique<WZControllerOptionConverterRE500>(&o, 0, 1);
        }
        ASSERT_EQ(run(*write, u.get(), {page.get()}, true), 0) << c.label;
        // Bytes 8 and 9 drop to 0 and byte 10 takes 0x10 from error_out_mode; the rear bytes stay
        // 52 45 from the page because "ZZ" is not stored.
        EXPECT_EQ(bodyOf(*page), with(body, {{7, hex("40")},
                                             {8, hex("00")},
                                             {9, hex("00")},
                                             {10, hex("10")},
                                             {c.name, hex("41 42 43 00 00 00 00 00 52 45")}}))
            << c.label;

        // A front name with a control character: 258, nothing written.
        const Body kept = bodyOf(*page);
        // The front name is checked before anything is stored: write_verify_mode also changes to
        // 0x20, yet the page must still match kept byte for byte.
        std::strcpy(o.id_front, "AB\x01");
        o.write_verify_mode = 0x20;
        if (c.qvType == 1) {
            write = std::make_unique<WZControllerOptionConverter>(&o, 0, 0);
        } else {
            write = std::make_unique<WZControllerOptionConverterRE500>(&o, 0, 0);
        }
        EXPECT_EQ(run(*write, u.get(), {page.get()}, true), QV_ERR_INVALID_PARAMETER) << c.label;
        EXPECT_EQ(bodyOf(*page), kept) << c.label;
    }
}

// All three rows start from the same bytes 88 20 11 at offset 8; only the device type differs, and
// it alone decides how the read and the write treat them.
TEST_F(WZControllerBlocksTest, QV600ControllerOptionsByVariant) {
    struct Case {
        const char *label;
        int deviceType;
        int readErrorOut;
        int storedByte8;  // after a write of error_out 0, write_verify 0
        int storedByte10;
    };
    const Case cases[] = {{"QV600", 0, 0x18, 0x80, 0x01},
                          {"QV600H", 1, 0, 0x88, 0x11},
                          {"QV600AT", 4, 0, 0x88, 0x11}};
    for (const Case &c : cases) {
        std::unique_ptr<Unit> u = unit(3, c.deviceType, "0650/A");
        const Body body = pagetest::body(kControllerSizeQV600, {{8, hex("88 20 11")}});
        auto page = makePage<ModeParam3E04QV600>(body, "0650/A");
        WZControllerOption o;
        // The 'x' fill shows the read sets the ID fields itself: id_mode reads 0 and all nine
        // bytes of id_front read as zeros, though the page holds no name.
        std::memset(&o, 'x', sizeof o);
        WZControllerOptionConverterQV600 read(&o, 1);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        // Device type 0 reads error_out_mode 0x18 from these bytes; device types 1 and 4 read 0
        // from the very same bytes.
        EXPECT_EQ(o.error_out_mode, c.readErrorOut) << c.label;
        EXPECT_EQ(o.write_verify_mode, 0x20) << c.label;
        EXPECT_EQ(o.id_mode, 0) << c.label;
        EXPECT_EQ(std::string(o.id_front, 9), std::string(9, '\0')) << c.label;
        o.error_out_mode = 0;
        o.write_verify_mode = 0;
        WZControllerOptionConverterQV600 write(&o, 1);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
        // After writing 0 and 0, QV600 turns byte 8 from 0x88 into 0x80 and byte 10 from 0x11 into
        // 0x01, while QV600H and QV600AT keep both; byte 9 is cleared in every row.
        EXPECT_EQ(bodyOf(*page), with(body, {{8,
                                              {static_cast<unsigned char>(c.storedByte8), 0x00,
                                               static_cast<unsigned char>(c.storedByte10)}}}))
            << c.label;
    }
    // A page too short for the write-verify byte: 0x40000.
    std::unique_ptr<Unit> u = unit(3, 1, "0650/A");
    // A 9-byte page ends at byte 8, so the write-verify byte at 9 falls outside it and run reports
    // QV_ERR_INTERFACE rather than writing.
    auto tiny = makePage<ModeParam3E04QV600>(9, {}, "0650/A");
    WZControllerOption o = {};
    WZControllerOptionConverterQV600 write(&o, 0);
    EXPECT_EQ(run(write, u.get(), {tiny.get()}, true), QV_ERR_INTERFACE);
}

// ---------------------------------------------------------------------------
// LAN

TEST_F(WZControllerBlocksTest, LanAddressesParsedStrictly) {
    struct Case {
        const char *ip;
        int rc;
        const char *stored;  // IP address bytes (RE500, 2152), "" when refused
    };
    const Case cases[] = {
        {"192.168.0.1", 0, "C0 A8 00 01"}, {"010.1.1.1", 0, "0A 01 01 01"},
        {"192.168.0.256", 258, ""},        {"192.168.0", 258, ""},
        {"192.168.0.1 ", 258, ""},         {"", 258, ""},
    };
    std::unique_ptr<Unit> u = unit(2, 0, "0553/A");
    for (const Case &c : cases) {
        const Body body = pagetest::body(kControllerSize, {{8, hex("80")},
                                                           {11, hex("00")},
                                                           {2152, hex("0A 00 00 05 FF 00 00 00 "
                                                                      "0A 00 00 01")},
                                                           {4536, hex("00 00 87 1A 2B 3C")}});
        auto page = makePage<ModeParam3E04RE500>(body, "0553/A");
        WZLanConfig l;
        WZLanConfigConverterRE500 read(&l, 0, 0);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        EXPECT_EQ(static_cast<unsigned char>(l.lan_connect), 0x80);
        EXPECT_EQ(l.dhcp_mode, 0);
        EXPECT_STREQ(l.ip_address, "10.0.0.5");
        EXPECT_STREQ(l.subnet, "255.0.0.0");
        EXPECT_STREQ(l.gateway, "10.0.0.1");
        EXPECT_STREQ(l.ether, "00:00:87:1A:2B:3C");

        std::strcpy(l.ip_address, c.ip);
        std::strcpy(l.subnet, "255.255.0.0");
        std::strcpy(l.ether, "11:22:33:44:55:66");  // never written
        l.dhcp_mode = static_cast<char>(0x80);
        WZLanConfigConverterRE500 write(&l, 0, 0);
        // A rc of 258 in the table is the value QV_ERR_INVALID_PARAMETER has in these tests.
        EXPECT_EQ(run(write, u.get(), {page.get()}, true), c.rc) << c.ip;
        if (c.rc == 0) {
            EXPECT_EQ(
                bodyOf(*page),
                with(body, {{11, hex("80")}, {2152, hex(c.stored)}, {2156, hex("FF FF 00 00")}}))
                << c.ip;
        } else {
            // On a refused IP the whole address block from 2152 to 2163 and the DHCP byte 11 keep
            // their old values, so no field of the struct reaches the page.
            const Body after = bodyOf(*page);
            // The later fields (subnet, gateway, DHCP) are not written.
            EXPECT_EQ(Body(after.begin() + 2152, after.begin() + 2164),
                      Body(body.begin() + 2152, body.begin() + 2164))
                << c.ip;
            EXPECT_EQ(after[11], 0x00) << c.ip;
        }
    }
}

TEST_F(WZControllerBlocksTest, LanFieldsPerModel) {
    // ZI400: DHCP at 4280, addresses from 4264.
    {
        std::unique_ptr<Unit> u = unit(1, 0, "0409/A");
        const Body body = pagetest::body(
            kControllerSize,
            {{4264, hex("C0 00 02 01")}, {4280, hex("80")}, {4536, hex("00 A0 B0 C0 D0 E0")}});
        auto page = makePage<ModeParam3E04>(body, "0409/A");
        WZLanConfig l;
        // ZI400 keeps the IP at 4264 and the subnet right after it, zero here, and reads
        // lan_connect from byte 8, which is 0 in this page.
        WZLanConfigConverter read(&l, 1, 0);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        EXPECT_EQ(static_cast<unsigned char>(l.dhcp_mode), 0x80);
        EXPECT_EQ(l.lan_connect, 0);
        EXPECT_STREQ(l.ip_address, "192.0.2.1");
        EXPECT_STREQ(l.subnet, "0.0.0.0");
        EXPECT_STREQ(l.ether, "00:A0:B0:C0:D0:E0");
        l.dhcp_mode = 0;
        l.lan_connect = static_cast<char>(0x80);
        WZLanConfigConverter write(&l, 1, 0);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
        // The addresses are written back unchanged, so only byte 8, now 0x80 from lan_connect, and
        // the DHCP byte at 4280 differ from the original body.
        EXPECT_EQ(bodyOf(*page), with(body, {{8, hex("80")}, {4280, hex("00")}}));
    }
    // QV600: DHCP at 11, addresses from 88, Ethernet at 520; bit 7 of byte 8
    // is never written.
    {
        std::unique_ptr<Unit> u = unit(3, 0, "0650/A");
        const Body body = pagetest::body(
            kControllerSizeQV600,
            {{8, hex("80")}, {88, hex("0A 01 02 03")}, {520, hex("01 02 03 04 05 06")}});
        auto page = makePage<ModeParam3E04QV600>(body, "0650/A");
        WZLanConfig l;
        // Despite the 'x' fill, the IP and Ethernet strings come back terminated, so the read
        // writes each whole string.
        std::memset(&l, 'x', sizeof l);
        WZLanConfigConverterQV600 read(&l, 0);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        EXPECT_STREQ(l.ip_address, "10.1.2.3");
        EXPECT_STREQ(l.ether, "01:02:03:04:05:06");
        l.lan_connect = 0;
        l.dhcp_mode = static_cast<char>(0x80);
        WZLanConfigConverterQV600 write(&l, 0);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
        // lan_connect 0 leaves byte 8 at 0x80; only the DHCP byte at 11 changes.
        EXPECT_EQ(bodyOf(*page), with(body, {{11, hex("80")}}));
        // A text that does not parse: 258, DHCP already written first.
        std::strcpy(l.gateway, "1.2.3");
        // Unlike the RE500 refusal above, DHCP here is stored before the gateway text is parsed,
        // so the page is not compared after this run.
        WZLanConfigConverterQV600 refused(&l, 0);
        EXPECT_EQ(run(refused, u.get(), {page.get()}, true), QV_ERR_INVALID_PARAMETER);
    }
}

// ---------------------------------------------------------------------------
// Port types

TEST_F(WZControllerBlocksTest, ZI400PortTypeByDeviceType) {
    struct Case {
        int deviceType;
        int pagePort[4];  // of wizard ports 0-3
    };
    // Device type 0 maps wizard ports 0 to 3 onto page ports 0, 2, 1, 3; device type 3 maps wizard
    // ports 0 and 1 onto page ports 2 and 3 and gives wizard ports 2 and 3 none, shown as -1.
    const Case cases[] = {{0, {0, 2, 1, 3}}, {3, {2, 3, -1, -1}}};
    for (const Case &c : cases) {
        std::unique_ptr<Unit> u = unit(1, c.deviceType, "0409/A");
        const Body commonBody = pagetest::body(kCommonSize, {{272, hex("80")}});
        // Port mode bytes 4284-4287: 0x40 on page ports 1 and 2; option
        // fibre bytes 4299 + 4p: p's number in bits 7-6, other bits set.
        const Body ctlBody = pagetest::body(
            kControllerSize, {{4284, hex("00 40 40 00")},
                              {4296, hex("FF FF FF 3F FF FF FF 7F FF FF FF BF FF FF FF FF")}});
        auto common = makePage<ModeParam3E03>(commonBody, "0409/A");
        auto ctl = makePage<ModeParam3E04>(ctlBody, "0409/A");
        WZPortType t;
        std::memset(&t, 'x', sizeof t);
        WZPortTypeConverter read(&t, 0, 0);
        // port_type comes from byte 272 of the common page, so both pages go to the converter,
        // common page first.
        ASSERT_EQ(run(read, u.get(), {common.get(), ctl.get()}, false), 0);
        EXPECT_EQ(t.port_type, 0x80);
        for (int i = 0; i < 4; ++i) {
            const int p = c.pagePort[i];
            EXPECT_EQ(t.port_mode[i], p == 1 || p == 2 ? 0x40 : 0) << c.deviceType << " " << i;
            // Wizard ports with no page port read 0 for mode and fibre despite the 'x' fill; with
            // device type 3, wizard port 0 is page port 2 and reads mode 0x40 and fibre 0x80.
            EXPECT_EQ(t.port_option[i].fibre, p < 0 ? 0 : (p << 6)) << c.deviceType << " " << i;
            EXPECT_EQ(t.port_option[i].common, 0);
            EXPECT_EQ(t.port_option[i].scsi, 0);
        }
        // Write everything cleared, common and SCSI options all ones.
        std::memset(&t, 0, sizeof t);
        for (WZPortOption &o : t.port_option) {
            o.common = 0xFFFF;
            o.scsi = 0xFF;
        }
        // common and scsi are all ones, yet the expected body keeps every other byte of each
        // option block: only the mode byte and the top two bits of the fibre byte are written.
        WZPortTypeConverter write(&t, 0, 0);
        ASSERT_EQ(run(write, u.get(), {common.get(), ctl.get()}, true), 0);
        Body expected = ctlBody;
        for (int i = 0; i < 4; ++i) {
            const int p = c.pagePort[i];
            if (p >= 0) {
                expected[4284 + p] = 0x00;
                // Masking with 0x3F clears the port-number bits and keeps the page's low six bits,
                // so 0xBF becomes 0x3F for page port 2; page ports with no wizard port keep every
                // byte.
                expected[4299 + 4 * p] &= 0x3F;
            }
        }
        EXPECT_EQ(bodyOf(*ctl), expected) << c.deviceType;
        // port_type 0 is written back as byte 272 of the common page.
        EXPECT_EQ(bodyOf(*common)[272], 0x00);
    }
}

TEST_F(WZControllerBlocksTest, RE500PortOptionWordUnderItsMask) {
    for (bool dualPorts : {true, false}) {
        // "0553": fibre mode, two ports; "0503": one.
        const char *rev = dualPorts ? "0553/A" : "0503/A";
        std::unique_ptr<Unit> u = unit(2, 0, rev);
        // Port 0's option word sits at 32 as 0x12345678, and port 1's, one 1056-byte port block
        // later, is all ones.
        const Body ctlBody = pagetest::body(
            kControllerSize, {{32, hex("12 34 56 78")}, {1056 + 32, hex("FF FF FF FF")}});
        auto common = makePage<ModeParam3E03RE500>(kCommonSizeRE500, {}, rev);
        auto ctl = makePage<ModeParam3E04RE500>(ctlBody, rev);
        const Body commonBefore = bodyOf(*common);
        WZPortType t;
        WZPortTypeConverterRE500 read(&t, 1, 0);
        ASSERT_EQ(run(read, u.get(), {common.get(), ctl.get()}, false), 0);
        EXPECT_EQ(t.port_option[0].common, 0x12345678);
        // The all-ones word reads as -1 when the revision has two ports; with one port the second
        // entry reads 0.
        EXPECT_EQ(t.port_option[1].common, dualPorts ? -1 : 0);
        EXPECT_EQ(t.port_type, 0);
        t.port_option[0].common = 0;
        t.port_option[1].common = 0;
        WZPortTypeConverterRE500 write(&t, 1, 0);
        ASSERT_EQ(run(write, u.get(), {common.get(), ctl.get()}, true), 0);
        // Only bits under a mask change: 0x12345678 becomes 0x00341678 and all ones become
        // 0x01FF1FFF, so the written bits are 0xFE00E000; with one port the second word is not
        // written at all.
        EXPECT_EQ(
            bodyOf(*ctl),
            with(ctlBody, {{32, hex("00 34 16 78")},
                           {1056 + 32, dualPorts ? hex("01 FF 1F FF") : hex("FF FF FF FF")}}));
        // The common page is passed to both runs but no byte of it changes.
        EXPECT_EQ(bodyOf(*common), commonBefore);
    }
}

// ---------------------------------------------------------------------------
// ROM response

TEST_F(WZControllerBlocksTest, RomResponseModeToEveryUsedPort) {
    // ZI400, device type 0: mode from page port 2; RE500: from page port 0.
    {
        std::unique_ptr<Unit> u = unit(1, 0, "0409/A");
        // Each port's ROM response byte is at 24 in its 1056-byte block; page ports 0 to 3 hold
        // 0x40, 0x20, 0x10 and 0x60.
        const Body body = pagetest::body(kControllerSize, {{24, hex("40")},
                                                           {24 + 1056, hex("20")},
                                                           {24 + 2 * 1056, hex("10")},
                                                           {24 + 3 * 1056, hex("60")}});
        auto page = makePage<ModeParam3E04>(body, "0409/A");
        WZRomResponse r;
        WZRomResponseConverter read(&r, 0, 0);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        // The mode is bit 4 of page port 2's byte, 0x10 here.
        EXPECT_EQ(r.mode, 0x10);
        // Save data is the byte without bit 4: page port 2's 0x10 reads 0x00, while 0x40, 0x20 and
        // 0x60 have no bit 4 and come back whole.
        const int saved[4] = {0x40, 0x00, 0x20, 0x60};  // page ports 0, 2, 1, 3
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r.port_save_data[i], saved[i]) << i;
        }
        r.mode = 0x10;
        for (int &s : r.port_save_data) {
            s = 0x60;
        }
        WZRomResponseConverter write(&r, 0, 0);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
        // Each byte is the mode ORed with that port's save data, 0x10 | 0x60 = 0x70, on all four
        // page ports, not only the one the mode was read from.
        EXPECT_EQ(bodyOf(*page), with(body, {{24, hex("70")},
                                             {24 + 1056, hex("70")},
                                             {24 + 2 * 1056, hex("70")},
                                             {24 + 3 * 1056, hex("70")}}));
    }
    {
        std::unique_ptr<Unit> u = unit(2, 0, "0553/A");
        const Body body =
            pagetest::body(kControllerSize, {{24, hex("00")}, {24 + 1056, hex("30")}});
        auto page = makePage<ModeParam3E04RE500>(body, "0553/A");
        WZRomResponse r;
        WZRomResponseConverterRE500 read(&r, 0, 0);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        // Port 0's byte is 0x00, so the mode reads 0.
        EXPECT_EQ(r.mode, 0);  // port 0 only
        // Page port 1's 0x30 without bit 4 leaves 0x20.
        EXPECT_EQ(r.port_save_data[1], 0x20);
        EXPECT_EQ(r.port_save_data[2], 0);
        r.mode = 0x10;
        r.port_save_data[2] = 0x60;  // no such port
        WZRomResponseConverterRE500 write(&r, 0, 0);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
        // Port 0 gets mode 0x10 with save data 0; port 1 becomes 0x20 | 0x10 = 0x30, its old
        // value; entry 2 has no page port and writes nothing.
        EXPECT_EQ(bodyOf(*page), with(body, {{24, hex("10")}, {24 + 1056, hex("30")}}));
    }
}

// With device type 3 only wizard ports 0 and 1, page ports 2 and 3, are read or written.
TEST_F(WZControllerBlocksTest, DeviceType3LeavesWizardPorts2And3Alone) {
    std::unique_ptr<Unit> u = unit(1, 3, "0409/A");
    // Page ports 0 and 1 hold 0x60, so any read or write reaching them through wizard ports 2 or 3
    // would show.
    const Body body = pagetest::body(kControllerSize, {{24, hex("60")}, {24 + 1056, hex("60")}});
    auto page = makePage<ModeParam3E04>(body, "0409/A");
    WZRomResponse r;
    WZRomResponseConverter read(&r, 1, 0);
    ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
    EXPECT_EQ(r.port_save_data[0], 0);  // page port 2
    EXPECT_EQ(r.port_save_data[2], 0);
    EXPECT_EQ(r.port_save_data[3], 0);
    r.mode = 0;
    r.port_save_data[0] = 0x20;
    r.port_save_data[2] = 0x00;  // would clear page ports 0 and 1 if used
    r.port_save_data[3] = 0x00;
    WZRomResponseConverter write(&r, 1, 0);
    ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
    // Only page port 2 changes, to save data 0x20 with mode 0; page ports 0 and 1 keep 0x60 and
    // page port 3 stays 0.
    EXPECT_EQ(bodyOf(*page), with(body, {{24 + 2 * 1056, hex("20")}}));
}

}  // namespace
