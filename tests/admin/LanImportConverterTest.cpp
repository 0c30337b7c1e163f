// ConstituteOnLANInformationConverter, the converter of the LAN-parameter
// file import, against the simulated array: the read of page 3E/76 into the
// importer's record, the write of the file's values, the TCP-connection check
// of its write form and the logout request on the select.
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "features/admin/ConstituteOnLANInformationConverter.h"
#include "setup/MicroCheck.h"
#include "tests/admin/UserLanPages.h"
#include "tests/support/UnitRecord.h"

namespace {

using namespace userlantest;
using Conv = ConstituteOnLANInformationConverter;

// The file's values: 172.16.0.10 / 255.255.0.0 / 172.16.0.1 link C0 (ctl 0),
// 172.16.0.11 / 255.255.0.0 / 172.16.0.1 link 80 (ctl 1), maintenance
// 172.16.0.16, change mode 0.
ConstituteOnLANInformation fileValues() {
    // Zeroing the whole record first leaves every field the loop does not set at 0 and every
    // string it does not fill empty, so dhcp_mode and auto_change_mode start at 0. The Write cases
    // then override only the change mode and the maintenance address.
    ConstituteOnLANInformation lan;
    std::memset(&lan, 0, sizeof lan);
    const char *ips[2] = {"172.16.0.10", "172.16.0.11"};
    const int links[2] = {0xC0, 0x80};
    for (int c = 0; c < 2; ++c) {
        std::strcpy(lan.ctl_lan[c].current_ip, ips[c]);
        std::strcpy(lan.ctl_lan[c].current_subnet, "255.255.0.0");
        std::strcpy(lan.ctl_lan[c].current_gateway, "172.16.0.1");
        lan.ctl_lan[c].trans_mode = links[c];
    }
    std::strcpy(lan.current_mainte_ip, "172.16.0.16");
    return lan;
}

// Those values as page 3E/76 holds them, at 64 + 12c.
const char kSet0[] = "AC10000A FFFF0000 AC100001";
const char kSet1[] = "AC10000B FFFF0000 AC100001";

// Each case calls startImport again and deletes "array1" at its end, because the name must be free
// before the next registration.
class LanImportConverterTest : public UserLanTest {
  protected:
    // A QV700 with pages 3E/76 and 3E/77 (both lists valid, no connection),
    // and the unit of the import after its controller check.
    void startImport(bool dual = true, arraysim::ProfileOptions options = {},
                     Bytes dhcp = hex("00 00")) {
        startUnit("QV700", dual, options);
        // Bytes 8 and 9 of the import page are the DHCP flags of controllers 0 and 1. The Write
        // case with 01 00 leaves controller 0's addresses at 64 as they were.
        putPage(kImportLan, importLanPage({{8, dhcp}}));
        // By default the ports page has both controllers valid and no connections, so the TCP
        // check has nothing to block. Refusals and LinkModeWithoutItsGate replace this page after
        // startImport.
        putPage(kPorts, portsPage(0xC0, {}));
        unit_ = arrayUnit();
        // QV_Initialize runs the controller check. The clear and forgetLog that follow drop its
        // dialogues and log lines, so each test sees only what the converter sends and logs.
        ASSERT_EQ(QV_Initialize(unit_.get(), -1), 0);
        clear();
        forgetLog();
    }
    // Builds a write-mode converter on unit_, gives it the logout word and returns modeSelect's
    // code unchanged. The converter is freed on return, so each call starts a fresh one.
    int write(ConstituteOnLANInformation *lan, unsigned int logout = 0) {
        std::unique_ptr<Conv> conv(Conv::create(unit_.get(), lan, Conv::kModeWrite));
        conv->setLogoutInstruction(logout);
        return unit_->modeSelect(conv.get(), -1);
    }

    // Owned by the fixture. It is replaced on every startImport, which frees the previous unit.
    std::unique_ptr<Unit> unit_;
};

// Mode 1 builds the plain QV700 form even when the array reports its TCP
// connections, and reads only 3E/76.
TEST_F(LanImportConverterTest, Read) {
    struct Case {
        const char *what;
        bool dual;
        arraysim::ProfileOptions options;
        int link0;
        int link1;
    };
    // Without the link-mode gate, trans_mode comes back 0 for both controllers rather than the
    // page's values. The single unit leaves controller 1's link mode at 0 as well.
    const Case cases[] = {
        {"dual", true, {}, 0x90, 0xD0},
        {"single", false, {}, 0x90, 0},
        {"no link-mode gate", true, without(4, 0x20), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // DHCP flags 00 01 give controller 1 dhcp_mode 1 in the dual case. The single unit reports
        // 0 there.
        startImport(c.dual, c.options, hex("00 01"));
        ConstituteOnLANInformation lan;
        // Filling with 0xAA makes any field the read leaves alone show up. The single case expects
        // controller 1's strings empty and its numbers 0, so the read clears them itself.
        std::memset(&lan, 0xAA, sizeof lan);
        std::unique_ptr<Conv> conv(Conv::create(unit_.get(), &lan, Conv::kModeRead));
        EXPECT_EQ(typeid(*conv), typeid(ConstituteOnLANInformationConverterQV700));
        // The logout word is set to 1 here only to show that it never reaches the read: the check
        // below expects CDB byte 9 to be 0.
        conv->setLogoutInstruction(1);
        ASSERT_EQ(unit_->modeSense(conv.get(), -1), 0) << apilog();
        EXPECT_EQ(lan.ctl_lan[0].dhcp_mode, 0);
        EXPECT_STREQ(lan.ctl_lan[0].current_ip, "192.168.1.10");
        EXPECT_STREQ(lan.ctl_lan[0].current_subnet, "255.255.255.0");
        EXPECT_STREQ(lan.ctl_lan[0].current_gateway, "192.168.1.1");
        EXPECT_EQ(lan.ctl_lan[0].trans_mode, c.link0);
        EXPECT_EQ(lan.ctl_lan[1].dhcp_mode, c.dual ? 1 : 0);
        EXPECT_STREQ(lan.ctl_lan[1].current_ip, c.dual ? "192.168.1.11" : "");
        EXPECT_STREQ(lan.ctl_lan[1].current_subnet, c.dual ? "255.255.255.0" : "");
        EXPECT_STREQ(lan.ctl_lan[1].current_gateway, c.dual ? "192.168.1.1" : "");
        EXPECT_EQ(lan.ctl_lan[1].trans_mode, c.link1);
        EXPECT_STREQ(lan.current_mainte_ip, "10.0.0.16");
        EXPECT_EQ(lan.auto_change_mode, 0);
        // readByte9 lists byte 9 of each read of the subpage. {0} means exactly one read of 3E/76,
        // carrying 0.
        EXPECT_EQ(readByte9(kImportLan), (std::vector<int>{0}));
        // The read form never touches 3E/77, even when the profile reports TCP connections.
        EXPECT_TRUE(reads(kPorts).empty());
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// The bytes of 3E/76 a write changes; 96 (5A) and the rest as the array sent.
TEST_F(LanImportConverterTest, Write) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        bool dual;
        Bytes dhcp;
        int changeMode;
        const char *mainte;
        std::vector<Patch> after;
    };
    const std::vector<Case> cases = {
        {"change mode 0 sets the maintenance address",
         {},
         true,
         hex("00 00"),
         0,
         "172.16.0.16",
         {{64, hex(kSet0)}, {76, hex(kSet1)}, {88, hex("C0 80")}, {92, hex("AC100010")}}},
        {"change mode 1 ignores it",
         {},
         true,
         hex("00 00"),
         1,
         "not an address",
         {{10, hex("01")}, {64, hex(kSet0)}, {76, hex(kSet1)}, {88, hex("C0 80")}}},
        {"DHCP 1 keeps the addresses, writes the link mode",
         {},
         true,
         hex("01 00"),
         1,
         "",
         {{10, hex("01")}, {76, hex(kSet1)}, {88, hex("C0 80")}}},
        {"no link-mode gate",
         without(4, 0x20),
         true,
         hex("00 00"),
         1,
         "",
         {{10, hex("01")}, {64, hex(kSet0)}, {76, hex(kSet1)}}},
        {"single controller",
         {},
         false,
         hex("00 00"),
         1,
         "",
         {{10, hex("01")}, {64, hex(kSet0)}, {88, hex("C0")}}},
        {"plain form without the TCP information",
         without(4, 0x80),
         true,
         hex("00 00"),
         1,
         "",
         {{10, hex("01")}, {64, hex(kSet0)}, {76, hex(kSet1)}, {88, hex("C0 80")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startImport(c.dual, c.options, c.dhcp);
        ConstituteOnLANInformation lan = fileValues();
        lan.auto_change_mode = c.changeMode;
        std::strcpy(lan.current_mainte_ip, c.mainte);
        ASSERT_EQ(write(&lan), 0) << apilog();
        Bytes after = importLanPage({{8, c.dhcp}});
        for (const Patch &p : c.after) {
            after = patched(after, {p});
        }
        // Hex strings are compared so that a mismatch prints readable bytes.
        EXPECT_EQ(toHex(storedBody(kImportLan)), toHex(after));
        // Only 3E/76 is ever written; 3E/77 is read at most.
        EXPECT_EQ(writtenSubpages(), (std::vector<int>{kImportLan}));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// The logout word travels in CDB byte 9 of the select only, in both forms.
TEST_F(LanImportConverterTest, LogoutOnTheSelectOnly) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        unsigned int logout;
        std::vector<int> portReads;
    };
    const Case cases[] = {
        {"TCP form, logout 1", {}, 1, {0}},
        {"TCP form, logout 0", {}, 0, {0}},
        {"plain form, logout 1", without(4, 0x80), 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startImport(true, c.options);
        ConstituteOnLANInformation lan = fileValues();
        ASSERT_EQ(write(&lan, c.logout), 0) << apilog();
        EXPECT_EQ(readByte9(kImportLan), (std::vector<int>{0}));
        EXPECT_EQ(readByte9(kPorts), c.portReads);
        const std::vector<Dialogue> w = writes();
        // Exactly one select, and it carries the logout word in CDB byte 9.
        ASSERT_EQ(w.size(), 1u);
        ASSERT_GT(w[0].cdb.size(), 9u);
        EXPECT_EQ(w[0].cdb[3], kImportLan);
        EXPECT_EQ(w[0].cdb[9], static_cast<int>(c.logout));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Refusals of the write: nothing is sent.
TEST_F(LanImportConverterTest, Refusals) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        void (*edit)(ConstituteOnLANInformation &);
        std::vector<Tcp> entries;
        int rc;
        const char *message;
    };
    // The profile named the plain form, without the TCP information. Under it the check of 3E/77
    // does not run, so these cases test only the address and link-mode checks.
    const arraysim::ProfileOptions plain = without(4, 0x80);
    // The Tcp fields run: controller, TCP index, local address, local port, foreign address,
    // foreign port, state. The message shows the index as "[ 4]" and the state as a number and its
    // name.
    const std::vector<Case> cases = {
        {"TCP form: a connection on the address that moves",
         {},
         [](ConstituteOnLANInformation &) {},
         {{0, 4, 0xC0A8010A, 23, 0xC0A80505, 1, 4}},
         1419,
         "Used Port Exist (CTL[0]TCP[ 4],IPAddr=192.168.1.10,Port=23,Status=4(ESTABLISHED))"},
        {"TCP form: an address that does not parse (link modes unchanged)",
         {},
         [](ConstituteOnLANInformation &l) {
             // With the link modes edited as well, the unparsable address of controller 1 still
             // decides the refusal: 1408 with the same message as the plain form.
             l.ctl_lan[0].trans_mode = 0x80;
             l.ctl_lan[1].trans_mode = 0xC0;
             std::strcpy(l.ctl_lan[1].current_ip, "1.2.3");
         },
         {},
         1408,
         "IP Address is incorrect(ctl1): 1.2.3"},
        {"address",
         plain,
         [](ConstituteOnLANInformation &l) { std::strcpy(l.ctl_lan[1].current_ip, "1.2.3"); },
         {},
         1408,
         "IP Address is incorrect(ctl1): 1.2.3"},
        {"mask",
         plain,
         [](ConstituteOnLANInformation &l) { std::strcpy(l.ctl_lan[0].current_subnet, "x"); },
         {},
         1409,
         "Subnet Mask is incorrect(ctl0): x"},
        {"gateway without a NUL",
         plain,
         [](ConstituteOnLANInformation &l) { std::memset(l.ctl_lan[0].current_gateway, '9', 16); },
         {},
         1410,
         "Default GateWay is incorrect(ctl0): 999999999999999"},
        {"maintenance address with change mode 0",
         plain,
         [](ConstituteOnLANInformation &l) { std::strcpy(l.current_mainte_ip, "10.0.0"); },
         {},
         1408,
         "Maintenance IP Address is incorrect: 10.0.0"},
        {"a link mode a byte cannot hold",
         plain,
         [](ConstituteOnLANInformation &l) { l.ctl_lan[1].trans_mode = 0x180; },
         {},
         258,
         "Invalid Parameter : CTL1-trans_mode = 0x00000180"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startImport(true, c.options);
        // This replaces the ports page that startImport put, so the TCP case sees its connection.
        putPage(kPorts, portsPage(0xC0, c.entries));
        ConstituteOnLANInformation lan = fileValues();
        c.edit(lan);
        // The logout word 1 is passed, yet no select goes out in any of these cases.
        EXPECT_EQ(write(&lan, 1), c.rc);
        EXPECT_TRUE(newLogHas(errorLine(c.rc, c.message))) << apilog();
        EXPECT_TRUE(writes().empty());
        // The stored page is still exactly the one startImport put.
        EXPECT_EQ(toHex(storedBody(kImportLan)), toHex(importLanPage()));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Without the link-mode gate the write leaves the link modes alone, so the
// check of the TCP form does not count the record's link mode as a change.
TEST_F(LanImportConverterTest, LinkModeWithoutItsGate) {
    startImport(true, without(4, 0x20));
    putPage(kPorts, portsPage(0xC0, {{0, 4, 0xC0A8010A, 23, 0xC0A80505, 1, 4}}));
    ConstituteOnLANInformation lan = fileValues();
    const char *ips[2] = {"192.168.1.10", "192.168.1.11"};
    for (int c = 0; c < 2; ++c) {
        std::strcpy(lan.ctl_lan[c].current_ip, ips[c]);
        std::strcpy(lan.ctl_lan[c].current_subnet, "255.255.255.0");
        std::strcpy(lan.ctl_lan[c].current_gateway, "192.168.1.1");
    }
    // Under change mode 1 the maintenance address of the record is not written.
    lan.auto_change_mode = 1;
    ASSERT_EQ(write(&lan), 0) << apilog();
    EXPECT_EQ(writtenSubpages(), (std::vector<int>{kImportLan}));
}

TEST_F(LanImportConverterTest, Forms) {
    startImport();
    ConstituteOnLANInformation lan = fileValues();
    std::unique_ptr<Conv> tcp(Conv::create(unit_.get(), &lan, Conv::kModeWrite));
    // A write-mode converter on the default QV700 profile is the TCP form. It reads two subpages
    // (76, then 77) and selects one.
    EXPECT_EQ(typeid(*tcp), typeid(ConstituteOnLANInformationConverterQV700_tcp));
    EXPECT_EQ(tcp->getPGCount(), 2);
    EXPECT_EQ(tcp->getExtCode(0), 0x76);
    EXPECT_EQ(tcp->getExtCode(1), 0x77);
    EXPECT_EQ(tcp->getPGCount_Select(), 1);
    EXPECT_EQ(tcp->getLogoutInstruction(), 0u);
    EXPECT_EQ(tcp->paramToStruct(nullptr), 0xFFFE);

    // A unit record typed QV600, built without any array.
    std::unique_ptr<Unit> qv600 = testsupport::unitFromRecord(
        testsupport::UnitRecord("x").hosts(host0()).qvType(QV_TYPE_QV600));
    // For a QV600 unit or a null unit, create throws MemoryAllocationError instead of returning a
    // converter.
    EXPECT_THROW(Conv::create(qv600.get(), &lan, Conv::kModeRead), MemoryAllocationError);
    EXPECT_THROW(Conv::create(nullptr, &lan, Conv::kModeWrite), MemoryAllocationError);
}

}  // namespace
