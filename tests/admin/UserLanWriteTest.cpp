// QV_SetQVUserLANInformation against the simulated array: the checks in their
// order (nothing selected after a refusal) and the bytes of page 3E/75 that
// the QV600 and QV700 writes change.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/admin/UserLanPages.h"

namespace {

using namespace userlantest;

// The set values the writes send: 172.16.0.10 (ctl 0) and 172.16.0.11
// (ctl 1), mask 255.255.0.0, gateway 192.168.2.1, link modes C0 and 80,
// change mode 0.
QVUserLANInformation setRecord() {
    // userLanRecord fills both controllers' set addresses and link modes. The change mode is
    // forced to 0 so that it passes the change-mode check.
    QVUserLANInformation info = userLanRecord("172.16.0.10", "172.16.0.11", 0xC0, 0x80);
    info.mainte_ip_change_mode = 0;
    return info;
}

// Those values as the page holds them, at 64 + 12c.
const char kSet0[] = "AC10000A FFFF0000 C0A80201";
// Each controller's set block is 12 bytes, made of address, mask and gateway at four bytes each.
// Controller 0 therefore starts at 64 and controller 1 at 76.
const char kSet1[] = "AC10000B FFFF0000 C0A80201";

class UserLanWriteTest : public UserLanTest {
  protected:
    int set(QVUserLANInformation *info) {
        return QV_SetQVUserLANInformation("array1", nullptr, info);
    }
};

// Each case breaks exactly one check on an otherwise valid record. The returned code therefore
// shows which check fired first, and none of them may reach a write.
TEST_F(UserLanWriteTest, RefusalsInOrder) {
    arraysim::ProfileOptions oldQV600;
    oldQV600.revision = {{"065B/B", "065B/B"}};
    struct Case {
        const char *what;
        const char *model;
        bool dual;
        arraysim::ProfileOptions options;
        std::function<void(QVUserLANInformation &)> edit;
        bool nullInfo;
        int rc;
        std::string message;
        // True for the cases refused before any dialogue with controller 0.
        bool beforeAnyExchange;  // refused before the controller check
    };
    // Leaves the record from setRecord unchanged, for cases that fail on the unit rather than on
    // the record.
    const auto none = [](QVUserLANInformation &) {};
    // Address, mask and gateway errors use 1408, 1409 and 1410 for either controller. A 16-byte
    // gateway with no NUL is logged cut to 15 characters. The connected-port error is 4208, and a
    // single QV600 logs CTL1=4 where a dual unit logs CTL1=1.
    const std::vector<Case> cases = {
        {"NULL info", "QV700", true, {}, none, true, 258, "Invalid Parameter : Info = NULL", true},
        {"RE500", "RE500", true, {}, none, false, 279, "Unsupported Device : device = 2", true},
        {"127.1.1.1 as controller 1's address",
         "QV700",
         true,
         {},
         [](QVUserLANInformation &i) { std::strcpy(i.ctl[1].set_ipaddress, "127.1.1.1"); },
         false,
         1408,
         "Invalid Parameter(info->ctl[1].set_ipaddress = 127.1.1.1)",
         true},
        {"address of a DHCP controller still checked",
         "QV700",
         true,
         {},
         [](QVUserLANInformation &i) { std::strcpy(i.ctl[0].set_ipaddress, "10.0.0.255"); },
         false,
         1408,
         "Invalid Parameter(info->ctl[0].set_ipaddress = 10.0.0.255)",
         true},
        {"subnet not dotted",
         "QV700",
         true,
         {},
         [](QVUserLANInformation &i) { std::strcpy(i.ctl[0].set_subnet, "255.255"); },
         false,
         1409,
         "Invalid Parameter(info->ctl[0].set_subnet = 255.255)",
         true},
        {"gateway without a NUL in its 16 bytes",
         "QV700",
         true,
         {},
         [](QVUserLANInformation &i) { std::memset(i.ctl[1].set_gateway, '1', 16); },
         false,
         1410,
         "Invalid Parameter(info->ctl[1].set_gateway = 111111111111111)",
         true},
        {"QV700 without the change", "QV700", true, without(2, 0x04), none, false, 257,
         "Unsupported Version : Byte=2,Bit=0x04 OFF", false},
        {"QV600 below x65B/C", "QV600", true, oldQV600, none, false, 257,
         "Unsupported Version : Version = 065B/B", false},
        {"QV600 through the management port",
         "QV600",
         true,
         {},
         none,
         false,
         4208,
         "Connected Port Error : CTL0=1, CTL1=1",
         false},
        {"single QV600 through the management port",
         "QV600",
         false,
         {},
         none,
         false,
         4208,
         "Connected Port Error : CTL0=1, CTL1=4",
         false},
        {"link mode 0x81",
         "QV700",
         true,
         {},
         [](QVUserLANInformation &i) { i.ctl[1].set_linkspeed_duplex = 0x81; },
         false,
         258,
         "Invalid Parameter : CTL1-set_linkspeed_duplex = 0x00000081",
         false},
        {"change mode 2",
         "QV700",
         true,
         {},
         [](QVUserLANInformation &i) { i.mainte_ip_change_mode = 2; },
         false,
         258,
         "Invalid Parameter(mainte_ip_change_mode = 2)",
         false},
        {"QV700 logout 2",
         "QV700",
         true,
         {},
         [](QVUserLANInformation &i) { i.logout_instruction = 2; },
         false,
         258,
         "Invalid Parameter(logout_instruction = 2)",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startUnit(c.model, c.dual, c.options);
        // Byte 8 set to 01 00 puts controller 0 in DHCP mode. The "DHCP controller" case relies on
        // this to show its address is still validated.
        putPage(kUserLan, userLanPage(true, {{8, hex("01 00")}}));
        // The maintenance LAN and port pages are in place so that the later cases reach the port
        // and value checks.
        putPage(kMainteLan, mainteLanPage());
        putPage(kPorts, portsPage(0xC0, {}));
        QVUserLANInformation info = setRecord();
        c.edit(info);
        EXPECT_EQ(set(c.nullInfo ? nullptr : &info), c.rc);
        EXPECT_TRUE(newLogHas(errorLine(c.rc, c.message))) << apilog();
        // No refusal writes anything or reads the user LAN page, including the refusals that come
        // after talking to the array.
        EXPECT_TRUE(writes().empty());
        EXPECT_TRUE(reads(kUserLan).empty());
        // Only the early cases require no dialogue at all. The later ones may query the unit
        // before refusing.
        if (c.beforeAnyExchange) {
            EXPECT_TRUE(dialogues(0).empty());
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// QV600: the set address, mask and gateway of each controller at 64 + 12c;
// the other bytes as the array sent them.
TEST_F(UserLanWriteTest, QV600WritesTheSetAddresses) {
    arraysim::ProfileOptions elsewhere;
    // With the default profile a dual QV600 is refused with 4208 (see RefusalsInOrder). These
    // connected addresses let the same write through.
    elsewhere.ipAddress = {{"10.0.0.5", "10.0.0.6"}};
    startUnit("QV600", true, elsewhere);
    putPage(kUserLan, userLanPage(false));
    QVUserLANInformation info = setRecord();
    // Value 2 is refused with 258 on a QV700 but accepted and ignored here.
    info.logout_instruction = 2;  // not a QV600 field
    ASSERT_EQ(set(&info), 0) << apilog();
    // Only the two 12-byte set blocks change. Every other byte stays as userLanPage(false) built
    // it.
    EXPECT_EQ(toHex(storedBody(kUserLan)),
              toHex(userLanPage(false, {{64, hex(kSet0)}, {76, hex(kSet1)}})));
    // One page read, then one page write.
    EXPECT_EQ(exchanges(), (std::vector<int>{0x5A, 0x55}));
}

// Over RS-232C the connected port is not looked at.
TEST_F(UserLanWriteTest, QV600OverTheSerialLine) {
    startUnit("QV600", false);
    const std::string tty = sim_->openSerial(0);
    ASSERT_FALSE(tty.empty());
    // Registers a single RS unit named "Line" on the serial device opened above.
    writeUnits("Line; ; RS; QV600; SINGLE; ON; " + tty + "; \n");
    putPage(kUserLan, userLanPage(false));
    QVUserLANInformation info = setRecord();
    // On a dual unit this address would be refused with 1408. Here only the block at 64 is
    // written.
    std::strcpy(info.ctl[1].set_ipaddress, "bad");  // a single unit's second entry is not read
    ASSERT_EQ(QV_SetQVUserLANInformation("Line", nullptr, &info), 0) << apilog();
    EXPECT_EQ(toHex(storedBody(kUserLan)), toHex(userLanPage(false, {{64, hex(kSet0)}})));
}

// QV700: a controller in DHCP mode keeps its addresses; the link modes only
// with their gate, the change mode only with its gate; only 3E/75 is
// written.
TEST_F(UserLanWriteTest, QV700Writes) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        // Bytes patched in at offset 8: DHCP flags of controller 0 then controller 1.
        Bytes dhcp;
        int link1;
        int changeMode;
        std::vector<Patch> after;
    };
    // Expected changes: a DHCP controller's 12-byte block is left alone. Offset 88 takes the link
    // modes C0 and 80. Offset 100 takes change mode 0. A gate that is off lets an otherwise
    // refused value (0x81, 7) through but leaves its bytes unwritten.
    const std::vector<Case> cases = {
        {"DHCP on controller 1",
         {},
         hex("00 01"),
         0x80,
         0,
         {{64, hex(kSet0)}, {88, hex("C0 80")}, {100, hex("00")}}},
        {"DHCP on controller 0",
         {},
         hex("01 00"),
         0x80,
         0,
         {{76, hex(kSet1)}, {88, hex("C0 80")}, {100, hex("00")}}},
        {"no link-mode gate: any link mode, none written",
         without(4, 0x20),
         hex("00 00"),
         0x81,
         0,
         {{64, hex(kSet0)}, {76, hex(kSet1)}, {100, hex("00")}}},
        {"no change-mode gate: any mode, none written",
         without(4, 0x02),
         hex("00 00"),
         0x80,
         7,
         {{64, hex(kSet0)}, {76, hex(kSet1)}, {88, hex("C0 80")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700(true, c.options);
        putPage(kUserLan, userLanPage(true, {{8, c.dhcp}}));
        QVUserLANInformation info = setRecord();
        info.ctl[1].set_linkspeed_duplex = c.link1;
        info.mainte_ip_change_mode = c.changeMode;
        ASSERT_EQ(set(&info), 0) << apilog();
        // The expected page starts from the page as put and applies each patch in turn.
        Bytes after = userLanPage(true, {{8, c.dhcp}});
        for (const Patch &p : c.after) {
            after = patched(after, {p});
        }
        EXPECT_EQ(toHex(storedBody(kUserLan)), toHex(after));
        // Only subpage 3E/75 is written, even when other pages were read.
        EXPECT_EQ(writtenSubpages(), (std::vector<int>{kUserLan}));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// The logout request travels in CDB byte 9 of the select of the TCP-checking
// converter only; without the TCP information it is accepted but not sent,
// and only 3E/75 is read.
TEST_F(UserLanWriteTest, LogoutInstruction) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        int logout;
        int selectByte9;
        std::vector<int> subpagesRead;
    };
    const std::vector<Case> cases = {
        {"TCP information, logout 1", {}, 1, 1, {kUserLan, kMainteLan, kPorts}},
        {"TCP information, logout 0", {}, 0, 0, {kUserLan, kMainteLan, kPorts}},
        {"no TCP information, logout 1", without(4, 0x80), 1, 0, {kUserLan}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700(true, c.options);
        QVUserLANInformation info = setRecord();
        info.logout_instruction = c.logout;
        ASSERT_EQ(set(&info), 0) << apilog();
        // Collects the subpage of every read and checks that each read's CDB byte 9 is 0. The
        // logout value may appear only on the write.
        std::vector<int> read;
        for (int subpage : {kUserLan, kMainteLan, kPorts}) {
            for (int byte9 : readByte9(subpage)) {
                read.push_back(subpage);
                EXPECT_EQ(byte9, 0) << "read of 3E/" << std::hex << subpage;
            }
        }
        // With the TCP information gate (byte 4, bit 0x80), the user LAN, maintenance LAN and port
        // pages are read in that order. Without it, only the user LAN page is read.
        EXPECT_EQ(read, c.subpagesRead);
        const std::vector<Dialogue> w = writes();
        ASSERT_EQ(w.size(), 1u);
        ASSERT_GT(w[0].cdb.size(), 9u);
        // The single write carries 0xE0 in byte 0, the user LAN subpage in byte 3 and the logout
        // value in byte 9.
        EXPECT_EQ(w[0].cdb[0], 0xE0);
        EXPECT_EQ(w[0].cdb[3], kUserLan);
        EXPECT_EQ(w[0].cdb[9], c.selectByte9);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(UserLanWriteTest, FrameLines) {
    startQV700();
    const char *name = "array1";
    QVUserLANInformation info = setRecord();
    ASSERT_EQ(QV_SetQVUserLANInformation(name, nullptr, &info), 0);
    // A dual QV700 logs one TCP port-check line per controller, between the entry and exit lines.
    const std::vector<std::string> expect = {
        " QV_SetQVUserLANInformation Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        "TCP Port check performed. (CTL0)",
        "TCP Port check performed. (CTL1)",
        " QV_SetQVUserLANInformation Exit    0x00000000",
    };
    EXPECT_EQ(newLogLines(), expect);
}

}  // namespace
