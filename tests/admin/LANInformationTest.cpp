// QV_GetLANInformation and QV_SetLANInformation against simulated RE500,
// QV600 and QV700 arrays with two controllers, each controller serving a
// page 3B of its own (group 1, 240 bytes: the LAN block at 207 on RE500 and
// QV600, at 200 on QV700), and the two Ex functions that refuse every array.
#include <cstring>
#include <string>
#include <vector>

#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

constexpr int kPage3B = 0x3B;
constexpr std::size_t kBody3B = 240;
constexpr std::size_t kGroup1Header = 12;
constexpr int kModeSelect6 = 0x15;

// A page-3B body: page code, page length 238, then the patches.
Bytes body3B(std::initializer_list<Patch> patches) {
    return patched(patched(Bytes(kBody3B, 0), {{0, hex("3B EE")}}), patches);
}

// The pages of the byte tables, per controller.
// RE500 and QV600: address 207, mask 211, gateway 215, MAC 219-224, byte
// 225 bit 0x01 LAN connect and bit 0x02 DHCP; byte 54 bit 0x80 FD backup.
// Controller 0: 10.1.0.5/255.255.0.0 via 10.1.0.1, DHCP, LAN connect off;
// controller 1: 10.2.0.6/255.0.0.0 via 10.2.0.1, fixed, LAN connect on,
// byte 54 = 05.
Bytes oldPage(int ctl) {
    if (ctl == 0) {
        return body3B({{207, hex("0A 01 00 05 FF FF 00 00 0A 01 00 01 00 11 22 AA BB CC 02")}});
    }
    return body3B(
        {{54, hex("05")}, {207, hex("0A 02 00 06 FF 00 00 00 0A 02 00 01 00 11 22 AA BB CD 01")}});
}
// QV700: address 200, mask 204, gateway 208, MAC 212-217, byte 218 bit 0x02
// DHCP, 219 maintenance IP change mode, 220 negotiation. Controller 0: DHCP
// (218 = 03), mode 1, 10 Mbit/s full duplex; controller 1: fixed (218 = 01),
// mode 0, 100 Mbit/s half duplex.
Bytes qv700Page(int ctl) {
    if (ctl == 0) {
        return body3B(
            {{200, hex("0A 01 00 05 FF FF 00 00 0A 01 00 01 00 11 22 AA BB CC 03 01 90")}});
    }
    return body3B({{200, hex("0A 02 00 06 FF 00 00 00 0A 02 00 01 00 11 22 AA BB CD 01 00 C0")}});
}

// A QV700 function-revision bitmap with bytes 3 and 4 as given (byte 3 bit
// 0x08 the older change mode; byte 4 bit 0x02 the newer change mode, bit
// 0x20 online link-mode change).
arraysim::ProfileOptions qv700Gates(std::uint8_t byte3, std::uint8_t byte4) {
    arraysim::ProfileOptions o;
    o.functionRevision = Bytes(128, 0xFF);
    o.functionRevision[3] = byte3;
    o.functionRevision[4] = byte4;
    return o;
}
const arraysim::ProfileOptions kAllGates = qv700Gates(0xFF, 0xFF);
const arraysim::ProfileOptions kOlderModeOnly = qv700Gates(0xFF, 0xDD);
const arraysim::ProfileOptions kNoGates = qv700Gates(0xF7, 0xDD);

LANInformation filled(unsigned char c) {
    LANInformation info;
    std::memset(&info, c, sizeof info);
    return info;
}

void setText(char (&field)[16], const char *text) {
    std::memset(field, 0, sizeof field);
    std::strncpy(field, text, sizeof field - 1);
}

// The record of the write tests: 192.168.10.20/255.255.255.0 via
// 192.168.10.1 from DHCP, LAN connect off, newer change mode 1, older 0,
// 100 Mbit/s full duplex.
LANInformation toWrite() {
    LANInformation info = filled(0);
    info.dhcp = 2;
    setText(info.ip_address, "192.168.10.20");
    setText(info.subnet, "255.255.255.0");
    setText(info.gateway, "192.168.10.1");
    std::strcpy(info.ether, "FF:FF:FF:FF:FF:FF");  // read only
    info.lan_connect = 0;
    info.mainte_ip_change_mode = 0;
    info.mainte_ip_change_mode_new = 1;
    info.negotiation = 0x80;
    return info;
}

class LANInformationTest : public AdminArrayTest {
  protected:
    // A registered array of the model (RE500 and QV600 share a layout),
    // dual unless told, each controller with its page 3B.
    void startLan(const std::string &model, arraysim::ProfileOptions options = {},
                  bool dual = true) {
        if (registered_) {
            ASSERT_EQ(QV_UnitDelete("array1"), 0);
        }
        writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
        ASSERT_TRUE(startArray(model, dual, options));
        registerArray();
        registered_ = true;
        qv700_ = model == "QV700";
        for (int c = 0; c < (dual ? 2 : 1); ++c) {
            sim_->setControllerPage(c, 0, kPage3B, 0, arraysim::modeReply6(original(c)));
        }
        clear();
        forgetLog();
    }

    Bytes original(int ctl) const { return qv700_ ? qv700Page(ctl) : oldPage(ctl); }

    // The page-3B body controller ctl holds now.
    Bytes stored(int ctl) const {
        sim_->waitIdle();
        auto p = sim_->page(0, kPage3B, 0, ctl);
        if (!p || p->size() < kGroup1Header) {
            return Bytes();
        }
        return Bytes(p->begin() + kGroup1Header, p->end());
    }

    // The page exchanges after the controller check: 3B reads and writes.
    std::size_t pageExchanges(int ctl) const {
        return pageReads(ctl, kPage3B).size() + commands(ctl, kModeSelect6).size();
    }

    bool logged(const std::string &line) const {
        for (const std::string &l : newLogLines()) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

  private:
    bool registered_ = false;
    bool qv700_ = false;
};

// Each model reads the named controller; RE500 leaves the fields it does not
// read as they were, the others clear the record; the QV700 change mode and
// negotiation only with their functions.
TEST_F(LANInformationTest, ReadByModelAndController) {
    struct Case {
        const char *model;
        const arraysim::ProfileOptions *options;
        int ctl;
        const char *ip, *subnet, *gateway, *ether;
        int dhcp, lanConnect;
        unsigned int oldMode, newMode, negotiation;
    };
    const unsigned int kept = 0xAAAAAAAAu;
    // clang-format off
    const Case cases[] = {
        {"RE500", nullptr, 0, "10.1.0.5", "255.255.0.0", "10.1.0.1", "00:11:22:AA:BB:CC", 2, 0, kept, kept, kept},
        {"RE500", nullptr, 1, "10.2.0.6", "255.0.0.0", "10.2.0.1", "00:11:22:AA:BB:CD", 0, 1, kept, kept, kept},
        {"QV600", nullptr, 0, "10.1.0.5", "255.255.0.0", "10.1.0.1", "00:11:22:AA:BB:CC", 2, 0, 0, 0, 0},
        {"QV600", nullptr, 1, "10.2.0.6", "255.0.0.0", "10.2.0.1", "00:11:22:AA:BB:CD", 0, 0, 0, 0, 0},
        {"QV700", &kAllGates, 0, "10.1.0.5", "255.255.0.0", "10.1.0.1", "00:11:22:AA:BB:CC", 2, 0, 0, 1, 0x90},
        {"QV700", &kAllGates, 1, "10.2.0.6", "255.0.0.0", "10.2.0.1", "00:11:22:AA:BB:CD", 0, 0, 0, 0, 0xC0},
        {"QV700", &kOlderModeOnly, 0, "10.1.0.5", "255.255.0.0", "10.1.0.1", "00:11:22:AA:BB:CC", 2, 0, 0, 0, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " ctl " + std::to_string(c.ctl));
        startLan(c.model, c.options != nullptr ? *c.options : arraysim::ProfileOptions{});
        LANInformation info = filled(0xAA);
        ASSERT_EQ(QV_GetLANInformation("array1", nullptr, c.ctl, &info), 0);
        EXPECT_STREQ(info.ip_address, c.ip);
        EXPECT_STREQ(info.subnet, c.subnet);
        EXPECT_STREQ(info.gateway, c.gateway);
        EXPECT_STREQ(info.ether, c.ether);
        EXPECT_EQ(info.dhcp, c.dhcp);
        EXPECT_EQ(info.lan_connect, c.lanConnect);
        EXPECT_EQ(static_cast<unsigned int>(info.mainte_ip_change_mode), c.oldMode);
        EXPECT_EQ(static_cast<unsigned int>(info.mainte_ip_change_mode_new), c.newMode);
        EXPECT_EQ(static_cast<unsigned int>(info.negotiation), c.negotiation);
        EXPECT_EQ(pageReads(c.ctl, kPage3B).size(), 1u);
        EXPECT_EQ(pageExchanges(1 - c.ctl), 0u);
        EXPECT_TRUE(commands(c.ctl, kModeSelect6).empty());
    }
}

// A write changes the named controller's page at the bytes of the table
// only; mode 1 sets the FD-backup bit on RE500 alone.
TEST_F(LANInformationTest, WriteByModel) {
    struct Case {
        const char *what;
        const char *model;
        arraysim::ProfileOptions options;
        int lanConnect, oldMode, newMode, negotiation;
        std::vector<Patch> changes;
    };
    const Bytes addresses = hex("C0 A8 0A 14 FF FF FF 00 C0 A8 0A 01");
    // clang-format off
    const Case cases[] = {
        {"RE500: LAN connect off, DHCP on, FD backup on", "RE500", {}, 0, 0, 1, 0x80,
         {{54, hex("85")}, {207, addresses}, {225, hex("02")}}},
        {"RE500: a LAN connect of 3 is off", "RE500", {}, 3, 0, 1, 0x80,
         {{54, hex("85")}, {207, addresses}, {225, hex("02")}}},
        {"RE500: LAN connect on", "RE500", {}, 1, 0, 1, 0x80,
         {{54, hex("85")}, {207, addresses}, {225, hex("03")}}},
        {"QV600: DHCP on, LAN connect kept, no FD backup", "QV600", {}, 0, 0, 1, 0x80,
         {{207, addresses}, {225, hex("03")}}},
        {"QV700: newer change mode and negotiation", "QV700", kAllGates, 0, 0, 1, 0x80,
         {{200, addresses}, {218, hex("03 01 80")}}},
        {"QV700: older change mode, negotiation ignored", "QV700", kOlderModeOnly, 0, 1, 0, 0x81,
         {{200, addresses}, {218, hex("03 01")}}},
        {"QV700: neither", "QV700", kNoGates, 0, 1, 1, 0x81,
         {{200, addresses}, {218, hex("03")}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startLan(c.model, c.options);
        LANInformation info = toWrite();
        info.lan_connect = static_cast<char>(c.lanConnect);
        info.mainte_ip_change_mode = c.oldMode;
        info.mainte_ip_change_mode_new = c.newMode;
        info.negotiation = c.negotiation;
        ASSERT_EQ(QV_SetLANInformation("array1", nullptr, 1, &info, 1), 0);
        Bytes expect = original(1);
        for (const Patch &p : c.changes) {
            expect = patched(expect, {p});
        }
        EXPECT_EQ(toHex(stored(1)), toHex(expect));
        EXPECT_EQ(commands(1, kModeSelect6).size(), 1u);
        EXPECT_EQ(toHex(stored(0)), toHex(original(0)));
        EXPECT_EQ(pageExchanges(0), 0u);
    }
}

// With only the older change-mode function the mode is written but reads
// back 0.
TEST_F(LANInformationTest, OlderChangeModeReadsBackZero) {
    startLan("QV700", kOlderModeOnly);
    LANInformation info = toWrite();
    info.mainte_ip_change_mode = 1;
    ASSERT_EQ(QV_SetLANInformation("array1", nullptr, 1, &info, 0), 0);
    EXPECT_EQ(hexAt(stored(1), 219, 1), "01");
    LANInformation back = filled(0xAA);
    ASSERT_EQ(QV_GetLANInformation("array1", nullptr, 1, &back), 0);
    EXPECT_EQ(back.mainte_ip_change_mode, 0);
    EXPECT_EQ(back.mainte_ip_change_mode_new, 0);
}

// The checks of a write in their order; a refusal sends nothing.
TEST_F(LANInformationTest, WriteChecksInOrder) {
    struct Case {
        const char *what;
        const arraysim::ProfileOptions *options;
        void (*change)(LANInformation &);
        int ctl;
        int rc;
        const char *message;
    };
    // clang-format off
    const Case cases[] = {
        {"dhcp 1", &kAllGates, [](LANInformation &i) { i.dhcp = 1; }, 0, 258,
         "Invalid Parameter(dhcp = 1)"},
        {"dhcp before the address", &kAllGates,
         [](LANInformation &i) { i.dhcp = 3; setText(i.ip_address, "1.2.3"); }, 0, 258,
         "Invalid Parameter(dhcp = 3)"},
        {"loopback address", &kAllGates, [](LANInformation &i) { setText(i.ip_address, "127.0.0.1"); },
         0, 1408, "Invalid Parameter : IPAddr(top) = 127.0.0.1"},
        {"broadcast address", &kAllGates, [](LANInformation &i) { setText(i.ip_address, "10.0.0.255"); },
         0, 1408, "Invalid Parameter : IPAddr(last) = 10.0.0.255"},
        {"three parts", &kAllGates, [](LANInformation &i) { setText(i.ip_address, "1.2.3"); },
         0, 1408, "Invalid Parameter : IPAddr(char) = 1.2.3"},
        {"address without NUL", &kAllGates,
         [](LANInformation &i) { std::memcpy(i.ip_address, "001.002.003.0004", 16); }, 0, 1408,
         "Invalid Parameter : IPAddr(char) = 001.002.003.0004"},
        {"address before the mask", &kAllGates,
         [](LANInformation &i) { setText(i.ip_address, ""); setText(i.subnet, "x"); }, 0, 1408,
         "Invalid Parameter : IPAddr = blank"},
        {"bad mask", &kAllGates, [](LANInformation &i) { setText(i.subnet, "255.255.0"); }, 0, 1409,
         "Invalid Parameter : Subnet(char) = 255.255.0"},
        {"mask without NUL", &kAllGates,
         [](LANInformation &i) { std::memcpy(i.subnet, "255.255.255.0000", 16); }, 0, 1409,
         "Invalid Parameter : Subnet(char) = 255.255.255.0000"},
        {"bad gateway", &kAllGates, [](LANInformation &i) { setText(i.gateway, "a.b.c.d"); }, 0, 1410,
         "Invalid Parameter : Gateway(char) = a.b.c.d"},
        {"newer change mode 2", &kAllGates, [](LANInformation &i) { i.mainte_ip_change_mode_new = 2; },
         0, 258, "Invalid Parameter(mainte_ip_change_mode_new = 2)"},
        {"older change mode 2", &kOlderModeOnly, [](LANInformation &i) { i.mainte_ip_change_mode = 2; },
         0, 258, "Invalid Parameter(mainte_ip_change_mode = 2)"},
        {"negotiation 0x81", &kAllGates, [](LANInformation &i) { i.negotiation = 0x81; }, 0, 258,
         "Parameter Error : negotiation = 0x00000081"},
        {"change mode before negotiation", &kAllGates,
         [](LANInformation &i) { i.mainte_ip_change_mode_new = -1; i.negotiation = 0x81; }, 0, 258,
         "Invalid Parameter(mainte_ip_change_mode_new = 4294967295)"},
        {"values before the controller", &kAllGates, [](LANInformation &i) { i.dhcp = 1; }, -1, 258,
         "Invalid Parameter(dhcp = 1)"},
        {"ctl -1", &kAllGates, [](LANInformation &) {}, -1, 259, "Invalid Parameter : ctl = -1"},
        {"ctl 2", &kAllGates, [](LANInformation &) {}, 2, 259, "Invalid Parameter : ctl = 2"},
    };
    // clang-format on
    const arraysim::ProfileOptions *started = nullptr;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (started != c.options) {
            startLan("QV700", *c.options);
            started = c.options;
        }
        clear();
        forgetLog();
        LANInformation info = toWrite();
        c.change(info);
        EXPECT_EQ(QV_SetLANInformation("array1", nullptr, c.ctl, &info, 0), c.rc);
        char line[160];
        std::snprintf(line, sizeof line, " < Return = 0x%08X >: %s", c.rc, c.message);
        EXPECT_TRUE(logged(line)) << line;
        EXPECT_EQ(pageExchanges(0), 0u);
        EXPECT_EQ(pageExchanges(1), 0u);
    }
}

// Every link mode passes with online link-mode change and is written.
TEST_F(LANInformationTest, EveryLinkModeIsWritten) {
    startLan("QV700", kAllGates);
    const struct {
        int code;
        const char *page;
    } modes[] = {{0x00, "00"}, {0x80, "80"}, {0x90, "90"}, {0xC0, "C0"}, {0xD0, "D0"}};
    for (const auto &m : modes) {
        SCOPED_TRACE(m.code);
        LANInformation info = toWrite();
        info.negotiation = m.code;
        ASSERT_EQ(QV_SetLANInformation("array1", nullptr, 0, &info, 0), 0);
        EXPECT_EQ(hexAt(stored(0), 220, 1), m.page);
    }
}

// ctl -1 passes the controller check and is then refused; controller 1 of a
// single-controller unit is refused by the controller check. Nothing is read.
TEST_F(LANInformationTest, ControllerRefusals) {
    struct Case {
        bool dual;
        int ctl;
        const char *message;
    };
    const Case cases[] = {
        {true, -1, "Invalid Parameter : ctl = -1"},
        {false, 1, "The specified controller is incorrect : ctl = 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ctl);
        startLan("QV600", {}, c.dual);
        LANInformation info = filled(0xAA);
        EXPECT_EQ(QV_GetLANInformation("array1", nullptr, c.ctl, &info), 259);
        EXPECT_TRUE(logged(std::string(" < Return = 0x00000103 >: ") + c.message));
        EXPECT_EQ(pageExchanges(0), 0u);
        LANInformation write = toWrite();
        EXPECT_EQ(QV_SetLANInformation("array1", nullptr, c.ctl, &write, 0), 259);
        EXPECT_EQ(pageExchanges(0), 0u);
        EXPECT_EQ(info.ip_address[0], static_cast<char>(0xAA));
    }
}

TEST_F(LANInformationTest, FrameOfEachPath) {
    startLan("QV600");
    const char *name = "array1";
    LANInformation info = toWrite();
    ASSERT_EQ(QV_SetLANInformation(name, nullptr, 1, &info, 1), 0);
    ASSERT_EQ(QV_GetLANInformation(name, nullptr, 0, &info), 0);
    EXPECT_EQ(QV_GetLANInformation(name, nullptr, 0, nullptr), 258);
    EXPECT_EQ(QV_SetLANInformation(name, nullptr, 0, nullptr, 0), 258);
    const std::vector<std::string> expect = {
        " QV_SetLANInformation      Execute " + word(name) + " 0x00000000 0x00000001 " +
            word(&info) + " 0x00000001 ",
        " QV_SetLANInformation      Exit    0x00000000",
        " QV_GetLANInformation      Execute " + word(name) + " 0x00000000 0x00000000 " +
            word(&info) + " ",
        " QV_GetLANInformation      Exit    0x00000000",
        // A NULL record: no error line.
        " QV_GetLANInformation      Execute " + word(name) + " 0x00000000 0x00000000 0x00000000 ",
        " QV_GetLANInformation      Exit    0x00000102",
        " QV_SetLANInformation      Execute " + word(name) +
            " 0x00000000 0x00000000 0x00000000 0x00000000 ",
        " QV_SetLANInformation      Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

// The Ex functions refuse every array once the unit is found, before any
// exchange, and never touch the record; a NULL record is refused before the
// lookup.
TEST_F(LANInformationTest, ExFunctionsRefuseEveryArray) {
    startLan("QV700");
    const char *name = "array1";
    using Fn = int (*)(const char *, LANInformationEx *);
    const struct {
        const char *name;
        Fn fn;
    } fns[] = {{"QV_GetLANInformationEx", QV_GetLANInformationEx},
               {"QV_SetLANInformationEx", QV_SetLANInformationEx}};
    for (const auto &f : fns) {
        SCOPED_TRACE(f.name);
        forgetLog();
        LANInformationEx info;
        std::memset(&info, 0xAA, sizeof info);
        LANInformationEx copy = info;
        EXPECT_EQ(f.fn(name, &info), 279);
        EXPECT_EQ(std::memcmp(&info, &copy, sizeof info), 0);
        EXPECT_EQ(f.fn("not registered", nullptr), 258);
        EXPECT_EQ(f.fn("not registered", &info), QV_ERR_NOT_REGISTERED);
        const std::string padded = std::string(f.name) + "   ";
        const std::vector<std::string> lines = newLogLines();
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[0], " " + padded + " Execute " + word(name) + " " + word(&info) + " ");
        EXPECT_EQ(lines[1], " < Return = 0x00000117 >: Unsupported Device : QV Type = 4");
        EXPECT_EQ(lines[2], " " + padded + " Exit    0x00000117");
        EXPECT_EQ(lines[4], " < Return = 0x00000102 >: Invalid Parameter : info = NULL");
        EXPECT_EQ(lines[5], " " + padded + " Exit    0x00000102");
    }
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_TRUE(dialogues(1).empty());
}

}  // namespace
