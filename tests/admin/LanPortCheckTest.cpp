// The TCP-connection check of a QV700 user-LAN write (QVUserLANPortParser
// through QV_SetQVUserLANInformation): which connections of page 3E/77 block
// a change, the refusal's message and the "netstat.inf" port list.
#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "features/admin/QVUserLANInformationConverter.h"
#include "features/admin/QVUserLANPortParser.h"
#include "setup/MicroCheck.h"
#include "tests/admin/UserLanPages.h"
#include "tests/support/TestHome.h"

namespace {

using namespace userlantest;
using testsupport::fileExists;
using testsupport::readFile;

// The codes follow getTCPStatusString: 4 is ESTABLISHED and 1 is LISTEN.
constexpr std::uint32_t kEstablished = 4;
constexpr std::uint32_t kListen = 1;
// A connection on this local port does not block on controller 0 (kOwn), but on controller 1 it
// does (kOwnPortOnCtl1).
constexpr std::uint32_t kOwnPort = 2000;  // the array port of the library's connection

// Connections of controller 0 (current 192.168.1.10, maintenance 10.0.0.16)
// and controller 1 (current 192.168.1.11).
const Tcp kOnUserLan = {0, 3, 0xC0A8010A, 80, 0xC0A80505, 50123, kEstablished};
const Tcp kOnMainte = {0, 5, 0x0A000010, 22, 0x0A000063, 40000, kEstablished};
const Tcp kOwn = {0, 1, 0xC0A8010A, kOwnPort, 0xC0A80505, 41000, kEstablished};
// A listening socket has no foreign end, so its foreign address and port are 0.
const Tcp kListening = {0, 2, 0xC0A8010A, 443, 0, 0, kListen};
const Tcp kOwnPortOnCtl1 = {1, 0, 0xC0A8010B, kOwnPort, 0xC0A80506, 41001, kEstablished};

// A record that changes nothing: the current addresses and link modes of
// userLanPage, change mode 0.
QVUserLANInformation unchanged() {
    QVUserLANInformation info = userLanRecord("192.168.1.10", "192.168.1.11", 0x80, 0xC0);
    std::strcpy(info.ctl[0].set_subnet, "255.255.255.0");
    std::strcpy(info.ctl[1].set_subnet, "255.255.255.0");
    std::strcpy(info.ctl[0].set_gateway, "192.168.1.1");
    std::strcpy(info.ctl[1].set_gateway, "192.168.1.1");
    info.mainte_ip_change_mode = 0;
    return info;
}

// A null pointer or -1 keeps the value of unchanged(), so each case names only what it moves.
struct Change {
    const char *ip0 = nullptr;  // new address of controller 0
    const char *ip1 = nullptr;
    const char *mask0 = nullptr;
    int link0 = -1;  // new link mode of controller 0
    int changeMode = 0;
};

QVUserLANInformation changed(const Change &c) {
    QVUserLANInformation info = unchanged();
    if (c.ip0 != nullptr) {
        std::strcpy(info.ctl[0].set_ipaddress, c.ip0);
    }
    if (c.ip1 != nullptr) {
        std::strcpy(info.ctl[1].set_ipaddress, c.ip1);
    }
    if (c.mask0 != nullptr) {
        std::strcpy(info.ctl[0].set_subnet, c.mask0);
    }
    if (c.link0 != -1) {
        info.ctl[0].set_linkspeed_duplex = c.link0;
    }
    info.mainte_ip_change_mode = c.changeMode;
    return info;
}

class LanPortCheckTest : public UserLanTest {};

TEST_F(LanPortCheckTest, WhichConnectionsBlock) {
    arraysim::ProfileOptions nas;
    // A portKind of 2 marks controller 0 port 0 as a NAS port, and that switches off the
    // maintenance rule.
    nas.portKind[0][0] = 2;
    struct Case {
        const char *what;
        Change change;
        std::vector<Tcp> entries;
        // In these tests bit 0x40 of the valid byte keeps controller 0 and 0x80 keeps controller
        // 1. With 0x40, controller 1's connection is skipped and it gets no list.
        std::uint8_t valid = 0xC0;
        Bytes dhcp = hex("00 00");
        Bytes mainte = hex("0A000010 0A000011");
        arraysim::ProfileOptions options = {};
        std::string blocked = "";  // the message of a refusal; empty: the write goes ahead
    };
    const std::string used = "Used Port Exist ";
    const std::vector<Case> cases = {
        {"nothing changes", {}, {kOnUserLan, kOnMainte}},
        {"a link-mode-only change blocks a connection on the current address",
         {nullptr, nullptr, nullptr, 0x90},
         {kOnMainte, kOnUserLan},
         0xC0,
         hex("00 00"),
         hex("0A000010 0A000011"),
         {},
         used + "(CTL[0]TCP[ 3],IPAddr=192.168.1.10,Port=80,Status=4(ESTABLISHED))"},
        {"a mask change counts as a user-LAN change",
         {nullptr, nullptr, "255.255.0.0"},
         {kOnUserLan},
         0xC0,
         hex("00 00"),
         hex("0A000010 0A000011"),
         {},
         used + "(CTL[0]TCP[ 3],IPAddr=192.168.1.10,Port=80,Status=4(ESTABLISHED))"},
        {"other addresses count only through the maintenance rule",
         {nullptr, nullptr, nullptr, 0x90},
         {kOnMainte}},
        {"maintenance 10.0.0.16, new address 10.1.2.3",
         {"10.1.2.3", nullptr, nullptr, -1, 1},
         {kOnMainte},
         0xC0,
         hex("00 00"),
         hex("0A000010 0A000011"),
         {},
         used + "(CTL[0]TCP[ 5],IPAddr=10.0.0.16,Port=22,Status=4(ESTABLISHED))"},
        {"maintenance 10.0.0.16, new address 172.16.0.5",
         {"172.16.0.5", nullptr, nullptr, -1, 1},
         {kOnMainte}},
        {"change mode 0 keeps the maintenance port", {"10.1.2.3"}, {kOnMainte}},
        {"maintenance 192.168.0.17, new address 172.16.0.5",
         {"172.16.0.5", nullptr, nullptr, -1, 1},
         {{0, 7, 0xC0A80011, 22, 0x0A000063, 1, 9}},
         0xC0,
         hex("00 00"),
         hex("C0A80011 0A000011"),
         {},
         used + "(CTL[0]TCP[ 7],IPAddr=192.168.0.17,Port=22,Status=9(FIN_WAIT_2))"},
        {"maintenance 192.168.0.16, new address 10.1.2.3",
         {"10.1.2.3", nullptr, nullptr, -1, 1},
         {{0, 7, 0xC0A80010, 22, 0x0A000063, 1, kEstablished}},
         0xC0,
         hex("00 00"),
         hex("C0A80010 0A000011")},
        {"another maintenance address always moves",
         {"10.1.2.3", nullptr, nullptr, -1, 1},
         {{0, 31, 0xAC100009, 22, 0x0A000063, 1, 11}},
         0xC0,
         hex("00 00"),
         hex("AC100009 0A000011"),
         {},
         used + "(CTL[0]TCP[31],IPAddr=172.16.0.9,Port=22,Status=11(---))"},
        {"DHCP 1 never blocks through its addresses or its maintenance port",
         {"10.1.2.3", nullptr, nullptr, -1, 1},
         {kOnUserLan, kOnMainte},
         0xC0,
         hex("01 00")},
        {"DHCP 1 with another link mode",
         {"10.1.2.3", nullptr, nullptr, 0x90, 1},
         {kOnMainte, kOnUserLan},
         0xC0,
         hex("01 00"),
         hex("0A000010 0A000011"),
         {},
         used + "(CTL[0]TCP[ 3],IPAddr=192.168.1.10,Port=80,Status=4(ESTABLISHED))"},
        {"the own connection never blocks", {"10.1.2.3", nullptr, nullptr, -1, 1}, {kOwn}},
        {"the own port on the other controller blocks",
         {nullptr, "192.168.1.12"},
         {kOwnPortOnCtl1},
         0xC0,
         hex("00 00"),
         hex("0A000010 0A000011"),
         {},
         used + "(CTL[1]TCP[ 0],IPAddr=192.168.1.11,Port=2000,Status=4(ESTABLISHED))"},
        {"listening sockets never block", {"10.1.2.3", nullptr, nullptr, -1, 1}, {kListening}},
        {"a NAS unit skips the maintenance rule",
         {"10.1.2.3", nullptr, nullptr, -1, 1},
         {kOnMainte},
         0xC0,
         hex("00 00"),
         hex("0A000010 0A000011"),
         nas},
        {"an invalid controller is skipped", {nullptr, "192.168.1.12"}, {kOwnPortOnCtl1}, 0x40},
        // The write leaves the link mode alone without its gate: no change.
        {"a link mode without the link-mode gate",
         {nullptr, nullptr, nullptr, 0x90},
         {kOnUserLan},
         0xC0,
         hex("00 00"),
         hex("0A000010 0A000011"),
         without(4, 0x20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700(true, c.options);
        putPage(kUserLan, userLanPage(true, {{8, c.dhcp}}));
        putPage(kMainteLan, mainteLanPage({{16, c.mainte}}));
        putPage(kPorts, portsPage(c.valid, c.entries));
        QVUserLANInformation info = changed(c.change);
        // The session pointer is null. The call reads the pages, runs the check and writes only if
        // nothing blocks.
        const int rc = QV_SetQVUserLANInformation("array1", nullptr, &info);
        if (c.blocked.empty()) {
            EXPECT_EQ(rc, 0) << apilog();
            // A write that goes ahead sends one select and leaves no port list. A refusal sends
            // nothing and leaves netstat.inf behind.
            EXPECT_EQ(writes().size(), 1u);
            EXPECT_FALSE(fileExists(homeFile("netstat.inf")));
        } else {
            EXPECT_EQ(rc, 1419);
            EXPECT_TRUE(newLogHas(errorLine(1419, c.blocked))) << apilog();
            EXPECT_TRUE(writes().empty());
            EXPECT_TRUE(fileExists(homeFile("netstat.inf")));
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
        // The file is removed so the next case's check that it does not exist holds.
        std::remove(homeFile("netstat.inf").c_str());
    }
}

// The check runs per valid controller with a change, in order.
TEST_F(LanPortCheckTest, TraceLines) {
    startQV700();
    // Only controller 1 is valid, so although both addresses change, the check runs and traces for
    // CTL1 alone.
    putPage(kPorts, portsPage(0x80, {}));
    QVUserLANInformation info = changed({"10.1.2.3", "10.1.2.4"});
    ASSERT_EQ(QV_SetQVUserLANInformation("array1", nullptr, &info), 0);
    std::vector<std::string> traces;
    for (const std::string &line : newLogLines()) {
        if (line.find("TCP Port check") != std::string::npos) {
            traces.push_back(line);
        }
    }
    EXPECT_EQ(traces, (std::vector<std::string>{"TCP Port check performed. (CTL1)"}));
}

// The port list of a refusal, line for line (the date masked): the
// connections the check considers, the invalid controller without a list.
TEST_F(LanPortCheckTest, PortListFile) {
    startQV700();
    // Only three entries reach the list: kOnUserLan, kOnMainte and the TIME_WAIT entry (state 10).
    // kOwn and kListening are dropped, and kOwnPortOnCtl1 belongs to the invalid controller 1.
    putPage(kPorts, portsPage(0x40, {kOwn,
                                     kListening,
                                     kOnUserLan,
                                     kOnMainte,
                                     {0, 9, 0xC0A8010A, 8080, 0xC0A80507, 1, 10},
                                     kOwnPortOnCtl1}));
    QVUserLANInformation info = changed({"10.1.2.3", nullptr, nullptr, -1, 1});
    ASSERT_EQ(QV_SetQVUserLANInformation("array1", nullptr, &info), 1419);
    std::string text = readFile(homeFile("netstat.inf"));
    // The date line carries milliseconds and a weekday name; only this line is masked before the
    // comparison.
    const std::regex date(
        R"(^Date: \d{4}/\d\d/\d\d (Sun|Mon|Tue|Wed|Thu|Fri|Sat) \d\d:\d\d:\d\d\.\d{3}\n)");
    EXPECT_TRUE(std::regex_search(text, date)) << text;
    text = std::regex_replace(text, date, "Date: (masked)\n");
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline, so the final "" in expect comes from the text ending in a blank
    // line.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const std::vector<std::string> expect = {
        "Date: (masked)",
        "",
        "CTL0",
        "Local Address             Foreign Address           State",
        "   192.168.1.10:   80         192.168.5.5:50123      4:ESTABLISHED     ",
        "      10.0.0.16:   22           10.0.0.99:40000      4:ESTABLISHED     ",
        "   192.168.1.10: 8080         192.168.5.7:    1     10:TIME_WAIT       ",
        "",
        "CTL1",
        "(No Acquired Port Information)",
        "",
    };
    EXPECT_EQ(lines, expect);
    EXPECT_EQ(text.back(), '\n');

    // A later refusal replaces the file.
    putPage(kPorts, portsPage(0xC0, {kOnMainte}));
    ASSERT_EQ(QV_SetQVUserLANInformation("array1", nullptr, &info), 1419);
    text = readFile(homeFile("netstat.inf"));
    EXPECT_NE(text.find("CTL1\nLocal Address"), std::string::npos) << text;
    EXPECT_EQ(text.find("50123"), std::string::npos) << text;
}

// Without a home directory the list is skipped (268 in the API log); the
// refusal stays 1419.
TEST_F(LanPortCheckTest, NoHomeDirectory) {
    startQV700();
    putPage(kPorts, portsPage(0xC0, {kOnUserLan}));
    // The unit and converter are built by hand so that modeSelect runs inside the block where
    // BRELMOX_HOME is unset.
    std::unique_ptr<Unit> unit = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
    QVUserLANInformation info = changed({"10.1.2.3"});
    std::unique_ptr<QVUserLANInformationConverter> conv(QVUserLANInformationConverter::create(
        unit.get(), &info, QVUserLANInformationConverter::kModeWrite));
    {
        testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
        EXPECT_EQ(unit->modeSelect(conv.get(), -1), 1419);
    }
    // The failed file name is logged as 268, but the code returned stays 1419.
    EXPECT_TRUE(newLogHas(errorLine(268, "Making of file name was failed, Filename=netstat.inf")))
        << apilog();
    EXPECT_FALSE(fileExists(homeFile("netstat.inf")));
    EXPECT_TRUE(writes().empty());
}

TEST(LanPortParserTest, StateNames) {
    const char *names[] = {"CLOSE",       "LISTEN",     "SYN_SENT",   "SYN_RCVD",
                           "ESTABLISHED", "CLOSE_WAIT", "FIN_WAIT_1", "CLOSING",
                           "LAST_ACK",    "FIN_WAIT_2", "TIME_WAIT"};
    // Codes 0 to 10 map to the names in this order. 11 and any larger code give "---", as
    // 0xFFFFFFFF shows.
    for (unsigned int code = 0; code < 11; ++code) {
        EXPECT_STREQ(QVUserLANPortParser::getTCPStatusString(code), names[code]);
    }
    EXPECT_STREQ(QVUserLANPortParser::getTCPStatusString(11), "---");
    EXPECT_STREQ(QVUserLANPortParser::getTCPStatusString(0xFFFFFFFFu), "---");
}

}  // namespace
