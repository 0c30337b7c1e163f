// The LAN parameter list of a QV700: the written file against goldens (dual
// with the link-mode gate, single QV700H without it and with NAS nodes), the
// round trip through QV_LANImport, the import's refusals (code, message, no
// select), the merge of the maintenance address, the load form and the
// frame of the three functions.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "brelmox/configfiles.h"
#include "tests/admin/UserLanPages.h"
#include "tests/support/StrayLines.h"

namespace lanfiletest {
namespace {

using arraysim::Bytes;
using arraysim::hex;
using arraysim::toHex;
using testsupport::readFile;
using testsupport::writeFile;
using userlantest::errorLine;
using userlantest::importLanPage;
using userlantest::kImportLan;
using userlantest::kMainteLan;
using userlantest::kPorts;
using userlantest::kUserLan;
using userlantest::mainteLanPage;
using userlantest::portsPage;
using userlantest::userLanPage;
using vendorpage::hexAt;
using vendorpage::Patch;
using vendorpage::patched;

// The page code of the per-controller page read with MODE SENSE(6). readsOf3B matches it against
// the low six bits of CDB byte 2.
constexpr int kPage3B = 0x3B;

// Page 3B of a QV700 controller (240 bytes): address 200, mask 204, gateway
// 208, MAC 212-217.
Bytes page3B(int ctl) {
    // The 240-byte body starts with the page code and 0xEE. From offset 200 it holds address,
    // mask, gateway and MAC, then three more bytes. The two controllers differ in the last byte of
    // the address and of the MAC, and in the byte at 220: 80 for controller 0, C0 for controller
    // 1. That pair is what the round trip later finds at 88 of the stored import page.
    Bytes body(240, 0);
    body[0] = 0x3B;
    body[1] = 0xEE;
    return patched(body, {{200, hex(ctl == 0 ? "C0A8010A FFFFFF00 C0A80101 001122AABBCC 00 00 80"
                                             : "C0A8010B FFFFFF00 C0A80101 001122AABBCD 00 00 C0")}});
}

// 3E/71 with NAS node addresses 172.16.0.1 to .4 at 24.
Bytes mainteWithNodes() {
    // Both golden cases start from this maintenance page. withNasNodes decides which ports count
    // as NAS.
    return mainteLanPage({{24, hex("AC100001 AC100002 AC100003 AC100004")}});
}

// The function-revision bitmap: byte 4 bit 0x02 (maintenance-port change
// mode) and bit 0x20 (online link-mode change) as asked.
arraysim::ProfileOptions gates(bool changeMode, bool linkMode) {
    // Every revision bit starts set, so only the two bits of byte 4 named here can be off. Frame
    // uses gates(false, true) to get 257 from all three functions. NegotiationAndMaintenanceMerge
    // uses gates(true, false) to have negotiation lines refused.
    arraysim::ProfileOptions o;
    o.functionRevision = Bytes(128, 0xFF);
    if (!changeMode)
        o.functionRevision[4] &= static_cast<std::uint8_t>(~0x02);
    if (!linkMode)
        o.functionRevision[4] &= static_cast<std::uint8_t>(~0x20);
    return o;
}
// QV700H with NAS ports at controller 0 port 0 (node 0) and controller 1
// port 2 (node 3).
arraysim::ProfileOptions withNasNodes(arraysim::ProfileOptions o) {
    // There is one inner array of four port kinds per controller. The 2s sit at controller 0 port
    // 0 and controller 1 port 2, the NAS ports named above. ConfigurationChecks imports against
    // this profile to get 1416.
    o.portKind = {{{{2, 1, 1, 1}}, {{1, 1, 2, 1}}}};
    return o;
}

std::string golden(const std::string &name) {
    return readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/configfiles/data/" + name);
}
std::string withDateMarker(const std::string &text) {
    // The writer's date line ends in a blank before its line feed. Only a line of exactly that
    // shape becomes the marker the goldens hold, so any other date format fails the comparison.
    static const std::regex date("Date : [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \n");
    return std::regex_replace(text, date, "Date : <DATE>\n");
}
std::string dated(std::string text) {
    // This is the reverse of withDateMarker, used for imports: the first marker gets a fixed,
    // well-formed date, so the importer reads a real date line.
    const std::string marker = "Date : <DATE>\n";
    const std::size_t at = text.find(marker);
    if (at != std::string::npos) {
        text.replace(at, marker.size(), "Date : 2026/12/13 08:00:00 \n");
    }
    return text;
}
std::string replaced(std::string text, const std::string &from, const std::string &to) {
    // Only the first occurrence is replaced. A from string missing from text fails the test, so a
    // case cannot pass on the untouched golden.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

ConstiteLanInfo lanInfo(const std::string &path, int logout = 0) {
    ConstiteLanInfo info;
    // Zeroing the record leaves every unset field 0 and the filename terminated. strncpy copies at
    // most sizeof filename - 1 characters, so the last byte stays 0 even for an overlong path.
    std::memset(&info, 0, sizeof info);
    std::strncpy(info.filename, path.c_str(), sizeof info.filename - 1);
    info.logout_instruction = logout;
    info.set_mode = 7;  // not read
    return info;
}

class LANInformationFileTest : public userlantest::UserLanTest {
  protected:
    // When called again within a test, it deletes the unit first so a new model or profile can
    // start. It then loads the four pages and page 3B of each present controller. Finally it
    // clears dialogues and log, so checks see only what follows.
    void startLan(const std::string &model, bool dual, arraysim::ProfileOptions options,
                  std::initializer_list<Patch> userPatches = {},
                  std::initializer_list<Patch> importPatches = {}, Bytes mainte = mainteLanPage()) {
        if (started_) {
            ASSERT_EQ(QV_UnitDelete("array1"), 0);
        }
        startUnit(model, dual, options);
        started_ = true;
        putPage(kUserLan, userLanPage(true, userPatches));
        putPage(kMainteLan, mainte);
        putPage(kImportLan, importLanPage(importPatches));
        putPage(kPorts, portsPage(0xC0, {}));
        for (int c = 0; c < (dual ? 2 : 1); ++c) {
            sim_->setControllerPage(c, 0, kPage3B, 0, arraysim::modeReply6(page3B(c)));
        }
        clear();
        forgetLog();
    }
    // The default is a dual QV700 with both gates on. importPatches go to the page under
    // kImportLan, as in the DHCP and change-mode cases.
    void startDual(arraysim::ProfileOptions options = gates(true, true),
                   std::initializer_list<Patch> importPatches = {}) {
        startLan("QV700", true, options, {}, importPatches);
    }
    int importText(const std::string &text, int logout = 0) {
        // Every import reads homeFile("lan.txt"). ConfigurationChecks relies on this when it loads
        // that same file after an import.
        const std::string path = homeFile("lan.txt");
        EXPECT_TRUE(writeFile(path, text));
        // Clearing after writing the file drops the dialogues and log of earlier steps, so
        // writes() and newLogHas judge this import alone.
        clear();
        forgetLog();
        const ConstiteLanInfo info = lanInfo(path, logout);
        return QV_LANImport("array1", nullptr, &info);
    }

    // Controller ctl's reads of page 3B.
    std::vector<arraysim::Dialogue> readsOf3B(int ctl) const {
        std::vector<arraysim::Dialogue> out;
        for (const arraysim::Dialogue &d : dialogues(ctl)) {
            // 0x1A is the SCSI MODE SENSE(6) opcode. Masking byte 2 with 0x3F drops the
            // page-control bits and keeps the page code. The size check skips CDBs too short to
            // carry one.
            if (d.cdb.size() > 2 && d.cdb[0] == 0x1A && (d.cdb[2] & 0x3F) == kPage3B) {
                out.push_back(d);
            }
        }
        return out;
    }

  private:
    // Set by the first startLan, so later calls know there is a unit to delete.
    bool started_ = false;
};

TEST_F(LANInformationFileTest, WrittenFilesMatchTheGoldens) {
    struct Case {
        const char *golden;
        const char *model;
        bool dual;
        arraysim::ProfileOptions options;
        Bytes dhcp;    // 3E/75 byte 8
        Bytes change;  // 3E/75 byte 100
    };
    // The dual case has both gates on, DHCP bytes 00 00 and change byte 01. The single QV700H case
    // has the link-mode gate off, NAS nodes, DHCP bytes 01 00 and change byte 00.
    const std::vector<Case> cases = {
        {"lan_qv700_dual.txt", "QV700", true, gates(true, true), hex("00 00"), hex("01")},
        {"lan_qv700h_single_nas.txt", "QV700H", false, withNasNodes(gates(true, false)),
         hex("01 00"), hex("00")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        startLan(c.model, c.dual, c.options, {}, {}, mainteWithNodes());
        // The user page from startLan is replaced with the case's bytes at 8 and 100, after the
        // other pages are loaded and before the export.
        putPage(kUserLan, userLanPage(true, {{8, c.dhcp}, {100, c.change}}));
        const std::string path = homeFile("lan-out.txt");
        const ConstiteLanInfo info = lanInfo(path);
        ASSERT_EQ(QV_LANExport("array1", nullptr, &info), 0) << apilog();
        const std::string expected = golden(c.golden);
        ASSERT_FALSE(expected.empty());
        // The date line is masked before the comparison, and the export must send no select.
        EXPECT_EQ(withDateMarker(readFile(path)), expected);
        EXPECT_TRUE(writes().empty());
    }
}

// A controller the unit cannot reach has no Ether Address of its own.
TEST_F(LANInformationFileTest, UnreachableControllerHasNoEtherAddress) {
    startDual();
    // With controller 0 offline, the list still matches the golden except that its Ether Address
    // turns to dashes. No read of page 3B goes to that controller.
    sim_->setOffline(0, true);
    const std::string path = homeFile("lan-out.txt");
    const ConstiteLanInfo info = lanInfo(path);
    ASSERT_EQ(QV_LANExport("array1", nullptr, &info), 0) << apilog();
    EXPECT_EQ(withDateMarker(readFile(path)),
              replaced(golden("lan_qv700_dual.txt"), "Ether Address = 00:11:22:AA:BB:CC",
                       "Ether Address = --:--:--:--:--:--"));
    EXPECT_TRUE(readsOf3B(0).empty());
}

// Exported and imported again: one select of 3E/76 whose values are the
// ones read (set addresses, link modes, change mode), with the logout word.
TEST_F(LANInformationFileTest, RoundTripSendsWhatWasRead) {
    startDual();
    const std::string path = homeFile("lan-rt.txt");
    // The logout word 1 set here must appear as byte 9 of the select's CDB, while every read of
    // the import page keeps byte 9 at 0.
    const ConstiteLanInfo info = lanInfo(path, 1);
    ASSERT_EQ(QV_LANExport("array1", nullptr, &info), 0) << apilog();
    clear();
    ASSERT_EQ(QV_LANImport("array1", nullptr, &info), 0) << apilog();
    // clear() before the import leaves only its dialogues, so exactly one select, to the import
    // page, is expected.
    EXPECT_EQ(writtenSubpages(), (std::vector<int>{kImportLan}));
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_EQ(writes()[0].cdb[9], 1);  // the logout word, on the select only
    for (int r : readByte9(kImportLan)) {
        EXPECT_EQ(r, 0);
    }
    const Bytes stored = storedBody(kImportLan);
    // In the stored body, offset 10 holds the change mode (01, matching the golden's "Change Mode
    // = ON"). Offset 64 holds address, mask and gateway for controller 0, then controller 1.
    // Offset 88 holds one link byte per controller.
    EXPECT_EQ(hexAt(stored, 10, 1), "01");
    EXPECT_EQ(hexAt(stored, 64, 24),
              toHex(hex("C0A8010A FFFFFF00 C0A80101 C0A8010B FFFFFF00 C0A80101")));
    EXPECT_EQ(hexAt(stored, 88, 2), "80 C0");
    EXPECT_EQ(hexAt(stored, 96, 1), "5A");
}

TEST_F(LANInformationFileTest, ImportRefusalsSendNothing) {
    startDual();
    const std::string base = dated(golden("lan_qv700_dual.txt"));
    struct Case {
        const char *what;
        std::string from;
        std::string to;
        int code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"title", "LAN parameter list.", "LAN parameters.", 1047, "There is no header."},
        {"user section", "---- User LAN Parameter ----", "---- User LAN ----", 1411,
         "User LAN Parameter header error. expect=---- User LAN Parameter ----, recv=---- User "
         "LAN ----"},
        {"change mode value", "Change Mode = ON", "Change Mode = on", 1413,
         "Maintenance Port IP Address Automatic Change Mode = on"},
        {"controller section", "---- CTL0 Parameter ----", "---- CTL 0 Parameter ----", 1412,
         "CTL0 Parameter header error. expect=---- CTL0 Parameter ----, recv=---- CTL 0 "
         "Parameter ----"},
        {"DHCP value", "DHCP = OFF", "DHCP = Off", 1413,
         "User LAN Parameter DHCP Item Parameter Error , DHCP = Off [CTL0]"},
        {"DHCP name", "DHCP = OFF", "DHCP Mode = OFF", 1413,
         "DHCP name error. expect = DHCP, recv = DHCP Mode [CTL0]"},
        {"16-character address", "IP Address = 192.168.1.10", "IP Address = 0192.168.001.010",
         1413, "IPAddress = 0192.168.001.010 [CTL0]"},
        {"address", "IP Address = 192.168.1.11", "IP Address = 192.168.1.255", 1413,
         "IPAddress = 192.168.1.255 [CTL1]"},
        {"mask", "Subnet Mask = 255.255.255.0", "Subnet Mask = 255.255.0", 1413,
         "SubNetMask = 255.255.0 [CTL0]"},
        {"gateway", "Default Gateway = 192.168.1.1", "Default Gateway = gw", 1413,
         "DefaultGateway = gw [CTL0]"},
        {"negotiation ---", "Negotiation = 100Mbps/Full", "Negotiation = ---", 1413,
         "User LAN Parameter Negotiation Item Parameter Error , Negotiation = --- [CTL0]"},
        {"negotiation name", "Negotiation = 100Mbps/Full", "Link = 100Mbps/Full", 1413,
         "Negotiation name error. expect = Negotiation, recv = Link [CTL0]"},
        {"ether name", "Ether Address = 00:11:22:AA:BB:CC", "MAC = 00:11:22:AA:BB:CC", 1413,
         "Ether Address name error. expect = Ether Address, recv = MAC [CTL0]"},
        {"maintenance section", "---- Maintenance LAN Parameter ----", "---- Maintenance ----",
         1414, "Maintenance LAN Parameter header error."},
        {"maintenance address", "CTL0 IP Address = 10.0.0.16", "CTL0 IP Address = 10.0.0.256",
         1415,
         "Maintenance LAN Parameter CTL0 IP Address Item Parameter Error , CTL0 IP Address = "
         "10.0.0.256"},
        {"16-character maintenance address", "CTL0 IP Address = 10.0.0.16",
         "CTL0 IP Address = 010.000.000.0016", 1415, "CTL0 IP Address = 010.000.000.0016"},
        {"unknown maintenance item", "CTL1 IP Address", "CTL2 IP Address", 1415,
         "Maintenance LAN Parameter Item Unsupported : Item Name = 'CTL2 IP Address'"},
        {"no controller 0 maintenance line", "  CTL0 IP Address = 10.0.0.16\n", "", 1415,
         "Maintenance LAN Parameter CTL0 IP Address Item Parameter Error , CTL0 IP Address "
         "Nothing"},
        {"last line without its line feed", "10.0.0.17\n", "10.0.0.17", 0, ""},
        {"file DHCP on", "DHCP = OFF", "DHCP = ON", 1417, "DHCP state with subsystem is different."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(importText(replaced(base, c.from, c.to)), c.code) << apilog();
        if (c.code != 0) {
            EXPECT_TRUE(writes().empty());
            EXPECT_TRUE(newLogHas(c.message)) << apilog();
        }
    }
    // The controller 0 maintenance line last and without its line feed is lost.
    const std::string moved =
        replaced(replaced(base, "  CTL0 IP Address = 10.0.0.16\n", ""), "10.0.0.17\n",
                 "10.0.0.17\n  CTL0 IP Address = 10.0.0.16");
    EXPECT_EQ(importText(moved), 1415);
    EXPECT_TRUE(writes().empty());
    EXPECT_TRUE(newLogHas("Nothing"));

    // The array's DHCP on: 1418 whatever the file says.
    startDual(gates(true, true), {{8, hex("00 01")}});
    EXPECT_EQ(importText(base), 1418);
    EXPECT_TRUE(newLogHas("subsystem DHCP status is DHCP ON. [CTL1]")) << apilog();
    EXPECT_TRUE(writes().empty());
}

TEST_F(LANInformationFileTest, ConfigurationChecks) {
    const std::string dual = dated(golden("lan_qv700_dual.txt"));
    // The cut runs from the CTL1 header to the first of the two line feeds before the maintenance
    // header, so one blank line still separates the sections.
    const std::string singleFile =
        replaced(dual, dual.substr(dual.find("---- CTL1"), dual.find("\n\n---- Maint") - dual.find("---- CTL1") + 1), "");
    struct Case {
        const char *what;
        bool dualArray;
        const std::string *text;
    };
    const Case cases[] = {
        {"single file, dual array", true, &singleFile},
        {"dual file, single array", false, &dual},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startLan("QV700", c.dualArray, gates(true, true));
        // Either mismatch between the file's controllers and the array's gives 1328, with the
        // mounting-state message and no select.
        EXPECT_EQ(importText(*c.text), 1328) << apilog();
        EXPECT_TRUE(newLogHas("A mounting state with subsystem is different.")) << apilog();
        EXPECT_TRUE(writes().empty());
    }
    // NAS node controllers: 1416, in the load form too.
    startLan("QV700H", true, withNasNodes(gates(true, true)));
    EXPECT_EQ(importText(dual), 1416);
    EXPECT_TRUE(newLogHas("NNC is equipped"));
    QVUserLANInformation loaded;
    // This loads lan.txt as the import above wrote it. The load refuses NAS node controllers with
    // the same 1416.
    EXPECT_EQ(QV_LoadQVUserLANInformation("array1", nullptr, homeFile("lan.txt").c_str(), &loaded),
              1416);
    EXPECT_TRUE(writes().empty());
}

TEST_F(LANInformationFileTest, NegotiationAndMaintenanceMerge) {
    const std::string dual = dated(golden("lan_qv700_dual.txt"));
    std::string noLink = replaced(dual, "  Negotiation = 100Mbps/Full\n", "");
    noLink = replaced(noLink, "  Negotiation = 100Mbps/Half\n", "");

    // No negotiation line: each controller keeps the array's link mode.
    startDual();
    ASSERT_EQ(importText(noLink), 0) << apilog();
    // With no negotiation lines, the stored link bytes are the array's 90 D0, not the 80 C0 the
    // round trip sends.
    EXPECT_EQ(hexAt(storedBody(kImportLan), 88, 2), "90 D0");

    // A file with negotiation lines on an array without the gate.
    startDual(gates(true, false));
    // Without the link-mode gate, the parser expects Ether Address right after the gateway, so the
    // first Negotiation line is reported as a wrong name.
    EXPECT_EQ(importText(dual), 1413);
    EXPECT_TRUE(newLogHas("Ether Address name error. expect = Ether Address, recv = Negotiation "
                          "[CTL0]"))
        << apilog();
    EXPECT_TRUE(writes().empty());

    // Change mode OFF: the file's network and the array's host byte.
    startDual(gates(true, true), {{44, hex("C0A80010")}});
    std::string off = replaced(dual, "Change Mode = ON", "Change Mode = OFF");
    off = replaced(off, "CTL0 IP Address = 10.0.0.16", "CTL0 IP Address = 10.1.2.99");
    ASSERT_EQ(importText(off), 0) << apilog();
    const Bytes stored = storedBody(kImportLan);
    EXPECT_EQ(hexAt(stored, 92, 4), "0A 01 02 10");
    EXPECT_EQ(hexAt(stored, 10, 1), "00");
}

TEST_F(LANInformationFileTest, LoadFormFillsTheRecordOnly) {
    const std::string dual = dated(golden("lan_qv700_dual.txt"));
    startDual();
    std::string text = replaced(dual, "IP Address = 192.168.1.11", "IP Address = 10.0.5.11");
    text = replaced(text, "  Negotiation = 100Mbps/Half\n", "");
    const std::string path = homeFile("lan-load.txt");
    ASSERT_TRUE(writeFile(path, text));
    clear();
    QVUserLANInformation info;
    // Filling the record with 0x55 shows which fields the load writes: each field checked below
    // must differ from the filler.
    std::memset(&info, 0x55, sizeof info);
    // The load parses the file and fills the record without sending any select.
    ASSERT_EQ(QV_LoadQVUserLANInformation("array1", nullptr, path.c_str(), &info), 0) << apilog();
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(info.mainte_ip_change_mode, 1);
    EXPECT_STREQ(info.ctl[0].set_ipaddress, "192.168.1.10");
    EXPECT_STREQ(info.ctl[1].set_ipaddress, "10.0.5.11");
    EXPECT_STREQ(info.ctl[1].set_subnet, "255.255.255.0");
    EXPECT_STREQ(info.ctl[1].set_gateway, "192.168.1.1");
    // CTL0 keeps the file's link byte. CTL1, whose negotiation line was removed, gets the array's
    // D0, as in the merge test.
    EXPECT_EQ(info.ctl[0].set_linkspeed_duplex, 0x80);  // the file's
    EXPECT_EQ(info.ctl[1].set_linkspeed_duplex, 0xD0);  // the array's
    EXPECT_EQ(info.ctl[0].dhcp, 0);
    // The current address comes back empty rather than holding the 0x55 filler.
    EXPECT_STREQ(info.ctl[0].current_ipaddress, "");
}

TEST_F(LANInformationFileTest, Frame) {
    // A QV600 unit is refused by all three functions with 279.
    startLan("QV600", true, {});
    const std::string path = homeFile("lan.txt");
    ConstiteLanInfo info = lanInfo(path);
    EXPECT_EQ(QV_LANExport("array1", nullptr, &info), 279);
    EXPECT_TRUE(newLogHas("Unsupported Device : device = 3"));
    EXPECT_EQ(QV_LANImport("array1", nullptr, &info), 279);
    QVUserLANInformation loaded;
    EXPECT_EQ(QV_LoadQVUserLANInformation("array1", nullptr, path.c_str(), &loaded), 279);

    // Without the change-mode gate, all three functions return 257.
    startDual(gates(false, true));
    EXPECT_EQ(QV_LANExport("array1", nullptr, &info), 257);
    EXPECT_EQ(QV_LANImport("array1", nullptr, &info), 257);
    EXPECT_EQ(QV_LoadQVUserLANInformation("array1", nullptr, path.c_str(), &loaded), 257);

    startDual();
    clear();
    forgetLog();
    struct Case {
        const char *what;
        int rc;
        const char *message;
    };
    // full's filename is 'a' in every byte, with no terminator. empty has a zero-length name, and
    // logout2 carries a logout word of 2.
    ConstiteLanInfo full = lanInfo(path);
    std::memset(full.filename, 'a', sizeof full.filename);
    ConstiteLanInfo empty = lanInfo("");
    ConstiteLanInfo logout2 = lanInfo(path, 2);
    // Each call runs, in order, while the array is being built, before any check. The log then
    // holds all six messages, and each call must have returned 258.
    const Case cases[] = {
        {"null record", QV_LANImport("array1", nullptr, nullptr), "Invalid Parameter : info = NULL"},
        {"unterminated", QV_LANExport("array1", nullptr, &full),
         "Invalid Parameter : filename is not terminated."},
        {"empty", QV_LANImport("array1", nullptr, &empty),
         "Invalid Parameter : There is no file name."},
        {"logout 2", QV_LANImport("array1", nullptr, &logout2),
         "Invalid Parameter(logout_instruction = 2)"},
        {"load, null path", QV_LoadQVUserLANInformation("array1", nullptr, nullptr, &loaded),
         "Invalid Parameter : filename = NULL"},
        {"load, null record", QV_LoadQVUserLANInformation("array1", nullptr, path.c_str(), nullptr),
         "Invalid Parameter : info = NULL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.rc, 258);
        EXPECT_TRUE(newLogHas(c.message)) << apilog();
    }
    EXPECT_TRUE(writes().empty());
}

// The maintenance section, the list's last, runs to the end of the file:
// lines after it are its own, and one the line reader cannot read is the
// import's 261, nothing written. The pre-scan of the controller sections
// reads no further than the import does, so a single controller's list
// (no CTL1 section to find) gives what a dual one gives.
TEST_F(LANInformationFileTest, UnreadableLinesAfterTheMaintenanceSectionAre261) {
    // With one or two controllers, the list this unit exports must first import cleanly. After
    // that, each stray line appended after the maintenance section is the only cause of the 261,
    // and the simulator is checked to have changed nothing.
    for (const bool dual : {false, true}) {
        SCOPED_TRACE(dual ? "two controllers" : "one controller");
        startLan("QV700", dual, gates(true, true));
        const std::string path = homeFile("lan-out.txt");
        const ConstiteLanInfo info = lanInfo(path);
        ASSERT_EQ(QV_LANExport("array1", nullptr, &info), 0) << apilog();
        const std::string list = readFile(path);
        ASSERT_EQ(importText(list), 0) << apilog();
        for (const readback::StrayLine &stray : readback::strayLines()) {
            SCOPED_TRACE(stray.what);
            readback::expectRefusalChangesNothing(
                *sim_, [&] { return importText(list + stray.line); }, 261,
                [&] { return apilog(); });
        }
    }
}

}  // namespace
}  // namespace lanfiletest
