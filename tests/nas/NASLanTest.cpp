// QV_GetNASManageLANInfo, QV_GetNNCLANInformation and QV_SetNNCLANInformation
// against simulated QV700 arrays (pages 3E/A3 and 3E/B1).
#include <cstring>
#include <string>
#include <vector>

#include "tests/nas/NasArray.h"

namespace {

using namespace nastest;
using arraysim::Bytes;

// Subpage codes of vendor page 3E: A3 is read for the management port addresses, and B1 holds the
// NNC LAN entries.
constexpr int kStatus = 0xA3;
constexpr int kLan = 0xB1;

// Body offsets of NNC n's current and setting entries on page 3E/B1.
constexpr std::size_t current(int n) {
    return 16 + 80 * static_cast<std::size_t>(n);
}
constexpr std::size_t setting(int n) {
    return 56 + 80 * static_cast<std::size_t>(n);
}

// Page 3E/B1: valid byte 0xF0; NNC n in force 10.0.n.1/255.255.255.0, MTU
// 1500 + n, negotiation n + 1, status 0x10 + n; to apply 192.168.n.9/
// 255.255.0.0, MTU 9000 + n, negotiation 5.
Bytes lanPage() {
    // Byte 8 is the valid byte; 0xF0 sets bit 0x80 >> n for all four NNCs.
    Bytes body = patched(vendorBody(kLan, kB1Size), {{8, hex("F0")}});
    for (int n = 0; n < 4; ++n) {
        const auto b = static_cast<std::uint8_t>(n);
        // Within an entry the address is at +0 and the mask at +16. The MTU is a big-endian 16-bit
        // value at +32 and the negotiation code sits at +36. Only current entries carry a status
        // byte, at +37.
        body = patched(body, {{current(n), Bytes{10, 0, b, 1}},
                              {current(n) + 16, hex("FF FF FF 00")},
                              {current(n) + 32, be16(1500 + n)},
                              {current(n) + 36, Bytes{static_cast<std::uint8_t>(n + 1),
                                                      static_cast<std::uint8_t>(0x10 + n)}},
                              {setting(n), Bytes{192, 168, b, 9}},
                              {setting(n) + 16, hex("FF FF 00 00")},
                              {setting(n) + 32, be16(9000 + n)},
                              {setting(n) + 36, hex("05")}});
    }
    return body;
}

NNCLANInformationDetail settingOf(const char *ip, const char *subnet, int mtu, int negotiation) {
    NNCLANInformationDetail d;
    // Zeroing first leaves valid_index and set_status at 0 and pads both strings with NULs.
    std::memset(&d, 0, sizeof d);
    std::strncpy(d.ip_address, ip, sizeof d.ip_address);
    std::strncpy(d.subnet, subnet, sizeof d.subnet);
    d.mtu = mtu;
    d.negotiation = negotiation;
    return d;
}

NNCLANInformation requestFor(int setValid) {
    NNCLANInformation info;
    std::memset(&info, 0, sizeof info);
    info.set_valid = setValid;
    for (int n = 0; n < 4; ++n) {
        char ip[16];
        std::snprintf(ip, sizeof ip, "172.16.%d.%d", n, 10 + n);
        info.set_info[n] = settingOf(ip, "255.255.255.0", 1500, 1);
    }
    return info;
}

using NASLanTest = NasArrayTest;

TEST_F(NASLanTest, ManagementPortsByPosition) {
    start("QV700", nasOn({0}));
    // Two addresses are placed, at body offsets 96 and 752 (656 + 96).
    putPage(kStatus, patched(vendorBody(kStatus, kA3Size),
                             {{96, hex("AC 10 00 05")}, {656 + 96, hex("AC 10 00 06")}}));
    NASManageLANInfo info;
    // The 0x55 fill shows that any zeros in the result were written by the call.
    std::memset(&info, 0x55, sizeof info);
    ASSERT_EQ(QV_GetNASManageLANInfo("array1", nullptr, &info), 0);
    // On this QV700 with a NAS port on NNC 0 only, NNC 0 reports 1, NNC 2 reports 0, and NNCs 1
    // and 3 report -1.
    const int mount[4] = {1, -1, 0, -1};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(info.nnc[n].mount, mount[n]) << n;
    }
    EXPECT_EQ(std::memcmp(info.nnc[0].ip_addr, "\xAC\x10\x00\x05", 4), 0);
    EXPECT_EQ(std::memcmp(info.nnc[2].ip_addr, "\0\0\0\0", 4), 0);
    // The unit is deleted so the next start can set up "array1" as another model.
    ASSERT_EQ(QV_UnitDelete("array1"), 0);

    start("QV600");
    forgetLog();
    EXPECT_EQ(QV_GetNASManageLANInfo("array1", nullptr, &info), 279);
    EXPECT_TRUE(logged(279, "Unsupported Device : device = 3"));
    // The unit is still the QV600, yet a null pointer gives 258 rather than 279, so the pointer is
    // checked before the model.
    EXPECT_EQ(QV_GetNASManageLANInfo("array1", nullptr, nullptr), 258);
    EXPECT_TRUE(logged(258, "Invalid Parameter : Info = NULL"));
}

TEST_F(NASLanTest, ReadFillsTheNodesWithNASPorts) {
    start("QV700H", nasOn({0, 3}));
    putPage(kLan, lanPage());
    NNCLANInformation info;
    std::memset(&info, 0x55, sizeof info);
    ASSERT_EQ(QV_GetNNCLANInformation("array1", nullptr, &info), 0);
    // Only NNCs 0 and 3 have NAS ports, so only their flags are 1, although the page holds entries
    // for all four.
    EXPECT_EQ(std::vector<int>(info.nnclaninfo_valid, info.nnclaninfo_valid + 4),
              (std::vector<int>{1, 0, 0, 1}));
    // A read reports set_valid 0 even though the page's valid byte is 0xF0.
    EXPECT_EQ(info.set_valid, 0);
    const NNCLANInformationDetail zero{};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const NNCLANInformationDetail &c = info.current_info[n];
        const NNCLANInformationDetail &s = info.set_info[n];
        // NNCs without a NAS port come back all zero, not with the page's entries or the 0x55
        // fill.
        if (n == 1 || n == 2) {
            EXPECT_EQ(std::memcmp(&c, &zero, sizeof zero), 0);
            EXPECT_EQ(std::memcmp(&s, &zero, sizeof zero), 0);
            continue;
        }
        // The current entry marks five fields valid (0x1F) and the setting entry four (0x0F), and
        // set_status comes only from the current entry.
        EXPECT_EQ(c.valid_index, 0x1F);
        EXPECT_EQ(std::string(c.ip_address), "10.0." + std::to_string(n) + ".1");
        EXPECT_STREQ(c.subnet, "255.255.255.0");
        EXPECT_EQ(c.mtu, 1500 + n);
        EXPECT_EQ(c.negotiation, n + 1);
        EXPECT_EQ(c.set_status, 0x10 + n);
        EXPECT_EQ(s.valid_index, 0x0F);
        EXPECT_EQ(std::string(s.ip_address), "192.168." + std::to_string(n) + ".9");
        EXPECT_STREQ(s.subnet, "255.255.0.0");
        EXPECT_EQ(s.mtu, 9000 + n);
        EXPECT_EQ(s.negotiation, 5);
        EXPECT_EQ(s.set_status, 0);
    }
    // A read sends no write.
    EXPECT_TRUE(writes().empty());
}

// The selected setting entries and their valid bits (0x80 >> n) change,
// nothing else; set_valid 0 writes the page back as read with valid byte 0.
TEST_F(NASLanTest, WriteChangesTheSelectedEntriesOnly) {
    start("QV700H", nasOn({0, 1, 2, 3}));
    struct Case {
        int setValid;
        Bytes valid;
    };
    // Bit n of set_valid maps to bit 0x80 >> n of byte 8. So 1 gives 0x80, 0x0A (NNCs 1 and 3)
    // gives 0x40 | 0x10 = 0x50, and 0xF4 keeps only bit 2, giving 0x20, because bits 4 to 7 select
    // nothing.
    const Case cases[] = {{0, hex("00")}, {1, hex("80")}, {0x0A, hex("50")}, {0xF4, hex("20")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setValid);
        putPage(kLan, lanPage());
        NNCLANInformation info = requestFor(c.setValid);
        // NNC 1 carries the upper MTU bound and negotiation 255, and these reach the page only in
        // the case that selects NNC 1 (0x0A).
        info.set_info[1].mtu = 16110;
        info.set_info[1].negotiation = 255;
        NNCLANInformation before;
        std::memcpy(&before, &info, sizeof info);
        ASSERT_EQ(QV_SetNNCLANInformation("array1", nullptr, &info), 0);
        // The call must leave the caller's request unchanged.
        EXPECT_EQ(std::memcmp(&before, &info, sizeof info), 0);
        // The expected page starts from the page as read with only byte 8 replaced, so current
        // entries and unselected settings must come back byte for byte.
        Bytes want = patched(lanPage(), {{8, c.valid}});
        for (int n = 0; n < 4; ++n) {
            if ((c.setValid & (1 << n)) == 0) {
                continue;
            }
            const auto b = static_cast<std::uint8_t>(n);
            want =
                patched(want, {{setting(n), Bytes{172, 16, b, static_cast<std::uint8_t>(10 + n)}},
                               {setting(n) + 16, hex("FF FF FF 00")},
                               {setting(n) + 32, be16(n == 1 ? 16110 : 1500)},
                               {setting(n) + 36, n == 1 ? hex("FF") : hex("01")}});
        }
        EXPECT_EQ(storedBody(kLan), want);
    }
}

TEST_F(NASLanTest, SettingChecks) {
    start("QV700H", nasOn({0, 1, 2}));
    putPage(kLan, lanPage());
    struct Case {
        const char *label;
        int setValid;
        int nnc;  // the entry changed
        NNCLANInformationDetail entry;
        int rc;
        std::string message;
    };
    // These two entries fill all 16 bytes of the address or the mask with digits and no NUL. The
    // messages show exactly 16 characters, so the field is read no further.
    NNCLANInformationDetail unterminated = settingOf("", "255.0.0.0", 1500, 0);
    std::memset(unterminated.ip_address, '1', sizeof unterminated.ip_address);
    NNCLANInformationDetail unterminatedMask = settingOf("10.0.0.1", "", 1500, 0);
    std::memset(unterminatedMask.subnet, '2', sizeof unterminatedMask.subnet);
    const std::string sixteen(16, '1');
    const Case cases[] = {
        {"MTU 1500", 1, 0, settingOf("10.0.0.1", "255.0.0.0", 1500, 0), 0, ""},
        {"MTU 16110", 1, 0, settingOf("10.0.0.1", "255.0.0.0", 16110, 0), 0, ""},
        {"MTU 1499", 1, 0, settingOf("10.0.0.1", "255.0.0.0", 1499, 0), 258,
         "Parameter Error : NNC 0 MTU = 1499"},
        {"MTU 16111", 2, 1, settingOf("10.0.0.1", "255.0.0.0", 16111, 0), 258,
         "Parameter Error : NNC 1 MTU = 16111"},
        {"MTU -1", 1, 0, settingOf("10.0.0.1", "255.0.0.0", -1, 0), 258,
         "Parameter Error : NNC 0 MTU = -1"},
        {"127.0.0.1", 1, 0, settingOf("127.0.0.1", "255.0.0.0", 1500, 0), 1408,
         "Parameter Error : NNC 0 IPAddress = 127.0.0.1"},
        {"255.1.1.1", 1, 0, settingOf("255.1.1.1", "255.0.0.0", 1500, 0), 1408,
         "Parameter Error : NNC 0 IPAddress = 255.1.1.1"},
        {"10.0.0.255", 1, 0, settingOf("10.0.0.255", "255.0.0.0", 1500, 0), 1408,
         "Parameter Error : NNC 0 IPAddress = 10.0.0.255"},
        {"0.0.0.0", 1, 0, settingOf("0.0.0.0", "255.0.0.0", 1500, 0), 0, ""},
        {"16 address bytes without NUL", 1, 0, unterminated, 1408,
         "Parameter Error : NNC 0 IPAddress = " + sixteen},
        {"16 mask bytes without NUL", 1, 0, unterminatedMask, 1409,
         "Parameter Error : NNC 0 SubnetMask = " + std::string(16, '2')},
        {"mask of three groups", 1, 0, settingOf("10.0.0.1", "255.255.0", 1500, 0), 1409,
         "Parameter Error : NNC 0 SubnetMask = 255.255.0"},
        {"negotiation 256", 1, 0, settingOf("10.0.0.1", "255.0.0.0", 1500, 256), 258,
         "Parameter Error : NNC 0 Negotiation = 256"},
        {"negotiation -1", 1, 0, settingOf("10.0.0.1", "255.0.0.0", 1500, -1), 258,
         "Parameter Error : NNC 0 Negotiation = -1"},
        // The MTU is checked before the negotiation code.
        {"MTU and negotiation", 1, 0, settingOf("10.0.0.1", "255.0.0.0", 1, 256), 258,
         "Parameter Error : NNC 0 MTU = 1"},
        {"NNC 0 and 2 share an address", 5, 0, settingOf("172.16.2.12", "255.0.0.0", 1500, 0), 258,
         "Parameter Error : NNC0 IPAddress = 172.16.2.12, NNC2 IPAddress = 172.16.2.12"},
        {"NNC 0 and 1 may share one", 3, 0, settingOf("172.16.1.11", "255.0.0.0", 1500, 0), 0, ""},
        {"NNC 3 has no NAS port", 0x0C, 0, settingOf("10.0.0.1", "255.0.0.0", 1500, 0), 4165,
         "NNC is not equipped : set_valid = 8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        NNCLANInformation info = requestFor(c.setValid);
        // The case's entry replaces one NNC's setting, and the others keep requestFor's distinct
        // addresses.
        info.set_info[c.nnc] = c.entry;
        // The page is reloaded before each case because accepted cases write it.
        putPage(kLan, lanPage());
        clear();
        forgetLog();
        EXPECT_EQ(QV_SetNNCLANInformation("array1", nullptr, &info), c.rc);
        // An accepted request writes once; a refused one writes nothing and leaves the stored page
        // as loaded.
        if (c.rc == 0) {
            EXPECT_EQ(writes().size(), 1u);
        } else {
            EXPECT_TRUE(logged(c.rc, c.message));
            EXPECT_TRUE(writes().empty());
            EXPECT_EQ(storedBody(kLan), lanPage());
        }
    }
    // Bits above 3 select nothing.
    NNCLANInformation info = requestFor(0x70);
    // Bits 4 to 6 of 0x70 select no NNC, yet the page is still written back, with byte 8 as 0 and
    // every entry as it was read.
    clear();
    ASSERT_EQ(QV_SetNNCLANInformation("array1", nullptr, &info), 0);
    EXPECT_EQ(storedBody(kLan), patched(lanPage(), {{8, hex("00")}}));
}

TEST_F(NASLanTest, Gates) {
    // set_valid 4 on an H model whose NNC 2 has no NAS port: 4165 showing 4,
    // after the port layout.
    start("QV700H", nasOn({0}));
    putPage(kLan, lanPage());
    NNCLANInformation info = requestFor(4);
    forgetLog();
    // NNC 2 has no NAS port here, so selecting it gives 4165 and the message shows its bit, 4.
    EXPECT_EQ(QV_SetNNCLANInformation("array1", nullptr, &info), 4165);
    EXPECT_TRUE(logged(4165, "NNC is not equipped : set_valid = 4"));
    // Exactly one line giving the port layout is logged before the refusal.
    EXPECT_EQ(linesWith("Port Mount = ").size(), 1u);
    ASSERT_EQ(QV_UnitDelete("array1"), 0);

    struct Case {
        const char *label;
        const char *model;
        arraysim::ProfileOptions options;
        int rc;
        std::string message;
    };
    arraysim::ProfileOptions bitOff = nasOn({0});
    // Clearing bit 0x80 of byte 0 of the function revision turns both the read and the write away
    // with 257.
    bitOff.functionRevision = bitmapWithout(0, 0x80);
    const Case cases[] = {
        {"revision bit off", "QV700", bitOff, 257, "Unsupported Version : Byte=0,Bit=0x80 OFF"},
        {"no NAS port", "QV700", nasOn({}), 4164, "NNC is not connected"},
        {"QV600", "QV600", arraysim::ProfileOptions(), 279, "Unsupported Device : QV Type = 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        start(c.model, c.options);
        putPage(kLan, lanPage());
        NNCLANInformation read;
        const NNCLANInformation none = requestFor(0);
        forgetLog();
        EXPECT_EQ(QV_GetNNCLANInformation("array1", nullptr, &read), c.rc);
        EXPECT_EQ(QV_SetNNCLANInformation("array1", nullptr, &none), c.rc);
        // The read and the write each log the error line once, giving two matches.
        EXPECT_EQ(linesWith(errorLine(c.rc, c.message)).size(), 2u);
        EXPECT_TRUE(writes().empty());
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
    // After the last unit delete, null pointers still give 258.
    EXPECT_EQ(QV_GetNNCLANInformation("array1", nullptr, nullptr), 258);
    EXPECT_EQ(QV_SetNNCLANInformation("array1", nullptr, nullptr), 258);
}

}  // namespace
