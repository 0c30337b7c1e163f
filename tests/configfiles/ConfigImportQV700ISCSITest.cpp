// The iSCSI sections of the QV700 configuration list reader end to end
// against the simulated array: exported lists of an iSCSI-only array and of
// a QV700H mixing fibre-channel, iSCSI and NAS ports read back (the same
// list exported again), the writes of the iSCSI steps in order, every
// refusal of the iSCSI sections (one-line edits with code and message,
// nothing written after a refusal), the sections a port may leave out, the
// target lists, the target security put back after a failing write and no
// CHAP user name in the logs.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "features/configfiles/ConfigFileImportQV700.h"
#include "sim/ArraySim.h"
#include "tests/configfiles/ConfigImportKit.h"
#include "tests/support/HostConfigQV700.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestHome.h"

namespace {

using hostconfig::FibrePort;
using hostconfig::Group;
using hostconfig::initiator;
using hostconfig::Initiator;
using hostconfig::ISCSIPort;
using hostconfig::iscsiPort;
using hostconfig::kISCSIOnly;
using hostconfig::kMixed;
using hostconfig::kUserName;
using hostconfig::QV700Config;
using hostconfig::Target;
using hostconfig::target;
using hostconfig::wwn;
using cfgimportkit::edited;
using testsupport::readFile;
using testsupport::writeFile;


// One controller, two iSCSI ports: targets 0, 2, 3 on port A (target 0 with
// a CHAP user), target 0 on port B; initiators with lists, an empty list.
QV700Config iscsiConfig() {
    QV700Config cfg;
    // Port A is controller 0, port 1 of it 0; its target security is on, while port B keeps what
    // iscsiPort gives it, which the failing-write test expects to read back as off.
    ISCSIPort a = iscsiPort(0, 0);
    a.targetSecurity = 1;
    // Target 0's alias holds a blank and its iSCSI name is the one the refusal table copies onto
    // target 2, so the duplicate-alias and duplicate-name refusals both point at this target.
    Target t0 = target(0, "tgt zero", "iqn.1994-04.jp.example:t0", 1);
    // The CHAP user name sits only on this target; NoCHAPUserNameReachesALog looks for it in both
    // logs.
    t0.userName = kUserName;
    // Target numbers 0, 2 and 3 leave a gap at 1, and the refusal table's edits key on target 2's
    // lines ("TargetNumber = 2", alias "two", name "iqn.example:t2").
    a.targets = {t0, target(2, "two", "iqn.example:t2", 2),
                 target(3, "three", "iqn.example:t3", 3)};
    // Initiator 0's list {0, 2, 3} is what the edits find as "Target = 0,2-3"; initiator 1 has an
    // empty name and an empty target list, so both empty forms go through export and import.
    a.initiators = {initiator(0, "hostA", "iqn.host:a", {0, 2, 3}),
                    initiator(1, "", "iqn.host:b", {}), initiator(2, "hostC", "iqn.host:c", {3})};
    ISCSIPort b = iscsiPort(0, 1);
    b.isnsUse = 0;
    b.targets = {target(0, "b0", "iqn.example:b0", 2)};
    Group s0;
    s0.option = 0x800;
    s0.platform = 1;
    s0.mapping = {{0, 1}, {1, 2}};
    Group s3;
    s3.number = 3;
    s3.option2 = 0x10000000;
    cfg.groups = {s0, s3};
    cfg.iscsi = {a, b};
    return cfg;
}

// A QV700H configuration with one fibre-channel group and mapping, one slot on port 1, one WWN on
// fibre port A and one iSCSI target and initiator on controller 0, port 1, enough to have each
// port kind in the exported list.
QV700Config mixedConfig() {
    QV700Config cfg;
    Group fc;
    fc.name = "fc0";
    fc.mapping = {{3, 10}};
    Group slot;
    slot.port = 1;
    slot.option2 = 0x00000002;
    cfg.groups = {fc, slot};
    FibrePort a;
    a.hosts = {wwn("500A0B0C0D0E0F10", "nas-side", 1, 0)};
    cfg.fibre = {a};
    ISCSIPort b = iscsiPort(0, 1);
    b.targets = {target(0, "t0", "iqn.mixed:t0", 2)};
    b.initiators = {initiator(0, "init", "iqn.mixed:i0", {0})};
    cfg.iscsi = {b};
    return cfg;
}

// Adds the iSCSI list and a view of the page-3E writes to the QV700 fixture; every test reads its
// own list from a freshly placed configuration.
class ConfigImportQV700ISCSITest : public hostconfig::QV700ConfigTest {
  protected:
    std::string iscsiList() {
        // The last two arguments are the same as for the single-controller array of the fibre
        // tests, matching the single controller iscsiConfig fills.
        startQV700("QV700", kISCSIOnly, true, false);
        placeQV700Config(iscsiConfig());
        return exportNow();
    }
    // (subpage, qualifier byte 4) of each page-3E write of controller 0.
    std::vector<std::pair<int, int>> writeList() const {
        std::vector<std::pair<int, int>> out;
        for (const arraysim::Dialogue &d : writes())
            out.emplace_back(d.cdb.size() > 4 ? d.cdb[3] : -1, d.cdb.size() > 4 ? d.cdb[4] : -1);
        return out;
    }
};

TEST_F(ConfigImportQV700ISCSITest, ExportImportExportGivesTheSameList) {
    {
        SCOPED_TRACE("iSCSI only");
        const std::string first = iscsiList();
        // clear() drops what the export recorded, so the import and the second export are judged
        // on their own; the second export must equal the first byte for byte.
        clear();
        ASSERT_EQ(importFile(exported()), 0) << apilog();
        EXPECT_EQ(exportNow(), first);
    }
    {
        // The mixed case starts a new simulated QV700H, so nothing placed by the iSCSI-only case
        // carries over into it.
        SCOPED_TRACE("QV700H mixed");
        startQV700("QV700H", kMixed);
        placeQV700Config(mixedConfig());
        const std::string first = exportNow();
        clear();
        ASSERT_EQ(importFile(exported()), 0) << apilog();
        EXPECT_EQ(exportNow(), first);
    }
}

TEST_F(ConfigImportQV700ISCSITest, ISCSIWritesInTheirOrder) {
    iscsiList();
    clear();
    ASSERT_EQ(importFile(exported()), 0) << apilog();
    // Port settings, iSNS; per port target security on; per port targets
    // deleted and created; per port initiators cleared and registered; the
    // options and the mapping; last each port's security from the file.
    const std::vector<std::pair<int, int>> want = {
        {0x8D, 0},    {0x91, 0},    {0x90, 0x00}, {0x90, 0x01}, {0x90, 0x00},
        {0x90, 0x00}, {0x90, 0x01}, {0x90, 0x01}, {0x93, 0x00}, {0x93, 0x00},
        {0x93, 0x01}, {0x93, 0x01}, {0x18, 0},    {0x94, 0},    {0x67, 0},
        {0x95, 1},    {0x95, 1},    {0x90, 0x00}, {0x90, 0x01}};
    const std::vector<std::pair<int, int>> got = writeList();
    ASSERT_EQ(got.size(), want.size());
    // Only the subpage of each write is compared; the qualifier column of want shows which port
    // each write is for but is not checked.
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i].first, want[i].first) << i;
}

TEST_F(ConfigImportQV700ISCSITest, AFailingTargetCreatePutsTheTargetSecurityBack) {
    iscsiList();
    // Port B's target page is taken before the import, so the end of the test can tell "written
    // back as read" from "left as the import set it".
    const arraysim::Bytes targetsBefore =
        *sim_->vendorPage(0, 0x3E, 0x90, {hostconfig::portQualifier(0, 1), 0, 0, 0, 0, 0});
    // Writes: 8D, 91, security on A, on B, delete A, create A (fails).
    sim_->inject(0,
                 arraysim::Fault::checkCondition(0x05, 0x24, 0x00).afterPassing(5).forOpcode(0xE0));
    clear();
    // The code carries the injected check condition: 0x01052400 is 01 followed by sense key 05,
    // ASC 24, ASCQ 00, the values given to the fault.
    EXPECT_EQ(importFile(exported()), 0x01052400) << apilog();
    const std::vector<std::pair<int, int>> got = writeList();
    // Eight writes: the five that pass, the sixth that fails (creating port A's targets), then two
    // page-0x90 writes restoring each port's target security.
    ASSERT_EQ(got.size(), 8u);
    // Target security of both ports written back as read (A on, B off).
    EXPECT_EQ(got[6].first, 0x90);
    EXPECT_EQ(got[7].first, 0x90);
    const arraysim::Bytes b =
        *sim_->vendorPage(0, 0x3E, 0x90, {hostconfig::portQualifier(0, 1), 0, 0, 0, 0, 0});
    // Bit 0 of byte 24 of port B's page is the bit the test reads as target security; it must be 0
    // both before the import and after the restore.
    EXPECT_EQ(b[16 + 8] & 1, 0);
    EXPECT_EQ(targetsBefore[16 + 8] & 1, 0);
}

// Bit n of the target list is bit n % 8 of byte n / 8, low bit first. "0,2-4,7" sets bits 0, 2, 3,
// 4 and 7 of byte 0: 1 + 4 + 8 + 16 + 128 = 0x9D; "8" sets bit 0 of byte 1; "---" is accepted as
// no target at all.
TEST_F(ConfigImportQV700ISCSITest, ParseTargetBitmap) {
    struct Case {
        const char *text;
        int rc;
        const char *bytes;  // the first bytes of the map
    };
    const Case cases[] = {
        {"0,2-4,7", 0, "9D 00 00"},     {"---", 0, "00 00 00"},  {"8", 0, "00 01 00"},
        {"0-15", 0, "FF FF 00"},        {"253", 0, nullptr},     {"254", 261, nullptr},
        {"5-3", 261, nullptr},          {"1-2-3", 261, nullptr}, {",1", 261, nullptr},
        {"1,", 261, nullptr},           {"", 261, nullptr},      {"1 2", 261, nullptr},
        {"-1", 261, nullptr},           {"1-", 261, nullptr},    {"1,,2", 261, nullptr},
        {"999999999999", 261, nullptr}, {"x", 261, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh all-zero map per case, so for a refused text the check below shows the parser
        // left no bit set, whatever part of the text it had read.
        unsigned char map[32] = {0};
        // With 254 as the limit, 253 is the highest number taken and 254 is refused with 261, like
        // malformed ranges, empty items, blanks and a number too large for any integer.
        EXPECT_EQ(ConfigFileImportQV700::parseTargetBitmap(c.text, map, 254), c.rc);
        if (c.bytes != nullptr) {
            EXPECT_EQ(arraysim::toHex(arraysim::Bytes(map, map + 3)), c.bytes);
        }
        if (c.rc != 0) {
            EXPECT_EQ(arraysim::toHex(arraysim::Bytes(map, map + 32)),
                      arraysim::toHex(arraysim::Bytes(32, 0)));
        }
    }
    unsigned char map[32] = {0};
    ASSERT_EQ(ConfigFileImportQV700::parseTargetBitmap("253", map, 254), 0);
    // 253 = 31 × 8 + 5, so it sets bit 5 of the last byte, 0x20; the case table checks only the
    // first three bytes, hence this separate check.
    EXPECT_EQ(map[31], 0x20);
}

struct Refusal {
    const char *from;
    const char *to;
    // nth chooses which occurrence of from is replaced, as edited counts them.
    int nth;
    int rc;
    const char *message;
};

TEST_F(ConfigImportQV700ISCSITest, RefusalsOfTheISCSISections) {
    const std::string list = iscsiList();
    const Refusal cases[] = {
        {"  ---- iSCSIPortInformation ----", "  ---- iSCSIPort ----", 0, 1302,
         "iSCSIPortInformation header error. expect=---- iSCSIPortInformation ----, recv=---- "
         "iSCSIPort ----"},
        {"   IPAddress = 192.168.0.10", "   IPAddress = 192.168.0", 0, 1302,
         "iSCSIPortInformation IPAddress Item Parameter Error , IPAddress = 192.168.0 [0][0]"},
        {"   IPAddress = 192.168.0.10", "   IPAddress = 0000000010.1.1.1", 0, 1302,
         "iSCSIPortInformation IPAddress Item Parameter Error , IPAddress = 0000000010.1.1.1 "
         "[0][0]"},
        {"   IPAddress = 192.168.0.10", "   IPAddress = 192.168.0.10 x", 0, 1302,
         "iSCSIPortInformation IPAddress Item Dummy Error , DummyCount = 2 [0][0]"},
        {"   SubnetMask = 255.255.255.0", "   Mask = 255.255.255.0", 0, 1302,
         "SubNetMask name error. expect = SubnetMask, recv = Mask"},
        {"   PortNumber = 3260", "   PortNumber = 0", 0, 1305,
         "iSCSIPortInformation Portnumber Item Outside the effective range(Portnumber = 0), Range "
         "= 1 - 65535 [0][0]"},
        {"   PortNumber = 3260", "   PortNumber = 65536", 0, 1305,
         "iSCSIPortInformation Portnumber Item Outside the effective range(Portnumber = 65536), "
         "Range = 1 - 65535 [0][0]"},
        {"   KeepAliveTimer = 60", "   KeepAliveTimer = 29", 0, 1303,
         "iSCSI Port Information KeepAliveTimer Item Outside the effective range(KeepAliveTimer = "
         "29), Range = 30 - 64800 [0][0]"},
        {"   KeepAliveTimer = 60", "   KeepAliveTimer = 64801", 0, 1303,
         "iSCSI Port Information KeepAliveTimer Item Outside the effective range(KeepAliveTimer = "
         "64801), Range = 30 - 64800 [0][0]"},
        {"   MTU = 1500", "   MTU = x", 0, 1333,
         "iSCSI Port Information MTU Dummy Error, DummyCount = 0 [0][0]"},
        {"   ServerUse = Used", "   ServerUse = used", 0, 1304,
         "iSNS Information ServerUse Item Param Set Error [0][0]"},
        {"   IPAddress = 10.0.0.5", "   IPAddress = 127.0.0.1", 0, 1304,
         "iSNS Information IPAddress Item Parameter Error , IPAddress = 127.0.0.1 [0][0]"},
        {"   ServerUse = Not Used", "   ServerUse = Not Used\n   IPAddress = 127.0.0.1", 0, 1304,
         nullptr},
        {"   PortNumber = 3205", "   PortNumber = 0", 0, 1305,
         "iSNS Information Portnumber Item Outside the effective range(Portnumber = 0), Range = 1 "
         "- 65535 [0][0]"},
        {"    TargetNumber = 2", "    TargetNumber = 254", 0, 1307,
         "Target Info Item Outside the effective range(TargetNumber = 254), Range = 0 - 253 "
         "[0][0]"},
        {"    TargetNumber = 2", "    TargetNumber = 0", 0, 1308,
         "Already TargetNumber Registered(TargetNumber = 0),[0][0][0]"},
        {"    TargetAlias = \"two\"", "    TargetAlias = \"tgt zero\"", 0, 1330,
         "Already TargetAlias Registered(TargetAlias = tgt zero),[0][0][0]"},
        // An empty alias of a target the array does not hold (4).
        {"    TargetNumber = 2\n    TargetAlias = \"two\"",
         "    TargetNumber = 4\n    TargetAlias = \"\"", 0, 1306,
         "Target Info TargetAlias Item Parameter Error , TargetAlias size = 0 [0][0]"},

        {"    TargetAlias = \"two\"", "    TargetAlias = \"123456789012345678901234567890123\"", 0,
         1306, "Target Info TargetAlias Item Parameter Error , TargetAlias size = 33 [0][0]"},
        {"    iSCSI Name = \"iqn.example:t2\"", "    iSCSI Name = \" iqn.example:t2\"", 0, 1306,
         "Target Info iSCSI Name Item Parameter Error , iSCSI Name includes an unnecessary blank "
         "[0][0]"},
        {"    iSCSI Name = \"iqn.example:t2\"", "    iSCSI Name = \"iqn.1994-04.jp.example:t0\"", 0,
         1331, "Already iSCSI Name Registered(iSCSI Name = iqn.1994-04.jp.example:t0),[0][0][0]"},
        {"    Authmethod = CHAP,None", "    Authmethod = None,CHAP", 0, 1306,
         "Target Info Authmethod Item Param Set Error [0][0][3]"},
        {"    TargetNumber = 0", "    TargetNumber = 1", 0, 1311, nullptr},
        {"    Host Connection Mode 1 = Open VMS Mode", "    Host Connection Mode 1 = VMS", 0, 1334,
         "Target Option Item Param Set Error [0][0][0]"},
        {"   ---- TargetOptions ----", "   ---- HostGroupOptions ----", 0, 1345,
         "addparameters parameter error. recv=---- HostGroupOptions ----"},
        {"   Security = ON", "   Security = Yes", 0, 1309,
         "iSCS Target Security Item Param Set Error [0][0]"},
        {"   Name = \"hostC\"", "   Name = \"hostA\"", 0, 1332,
         "Already Name Registered(Name = hostA),[0][0][0]"},
        {"   iSCSI Name = \"iqn.host:c\"", "   iSCSI Name = \"iqn.host:a\"", 0, 1331,
         "Already iSCSI Name Registered(iSCSI Name = iqn.host:a),[0][0][0]"},
        {"   Target = 0,2-3", "   Target = 3-2", 0, 1310,
         "iSCSI Initiator Target Format Error , parameter = 3-2 [0][0]"},
        {"  ---- InitiatorList ----", "  ---- InitiatorList ----\n   Target = 1", 0, 1310,
         "iSCSI Initiator Item Error , iSCSI Name Nothing [0][0]"},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // edited marks a from-line it cannot find with "edit target not found", so a row whose
        // line no longer appears fails here instead of importing an unchanged list.
        const std::string text = edited(list, c.from, c.to, c.nth);
        ASSERT_EQ(text.find("edit target not found"), std::string::npos) << text;
        clear();
        // forgetLog makes newLogHas look only at lines logged by this import.
        forgetLog();
        EXPECT_EQ(importText(text), c.rc);
        if (c.message != nullptr) {
            EXPECT_TRUE(newLogHas(c.message)) << apilog();
        }
        // Each of these refusals is found while the list is read, before the first write to the
        // array.
        EXPECT_TRUE(writes().empty()) << "nothing is written after a refusal";
    }
}

// A placeholder is taken only where the writer puts it for the value the
// array holds: an empty alias over a target with an alias, "Unknown" over a
// method of a word, "---" and "Unknown" over named target options are
// refused with the codes of those values, and so are all of them over
// target 4, listed while the array held it without an alias, with a method
// and options of no name, and no longer held. The array's pages stay as
// they were. The edits of a case apply in turn.
TEST_F(ConfigImportQV700ISCSITest, PlaceholdersOverNamedValuesOrAbsentTargetsAreRefused) {
    const std::string named = iscsiList();
    QV700Config cfg = iscsiConfig();
    // Target 4 has an empty alias and a zero last argument, and group 4 below has option and
    // platform values, so the export writes placeholders for them.
    cfg.iscsi[0].targets.push_back(target(4, "", "iqn.example:t4", 0));
    Group s4;
    s4.number = 4;
    s4.option = 0x4000;
    s4.platform = 99;
    cfg.groups.push_back(s4);
    placeQV700Config(cfg);
    // absent is exported while the array still holds target 4; setting valid to 0 and placing
    // again removes it from the array but not from this list.
    const std::string absent = exportNow();
    cfg.iscsi[0].targets.back().valid = 0;
    placeQV700Config(cfg);
    struct Case {
        const std::string *list;
        std::vector<std::pair<std::string, std::string>> edits;
        int rc;
        const char *message;
    };
    // These anchors take in target 4's number or iSCSI name, so the edits replace target 4's lines
    // and no other target's.
    const std::string t4Head = "    TargetNumber = 4\n    TargetAlias = \"\"";
    const std::string t4Named = "    TargetNumber = 4\n    TargetAlias = \"four\"";
    const std::string t4Method = "    iSCSI Name = \"iqn.example:t4\"\n    Authmethod = Unknown";
    const std::string t4None = "    iSCSI Name = \"iqn.example:t4\"\n    Authmethod = None";
    const std::string t4System = "    Authmethod = None\n\n   ---- HostSystemConfiguration ----\n";
    const std::string t4Platform = t4System + "    Platform = ---";
    const std::string t4Linux = t4System + "    Platform = Linux";
    // The absent rows each name one more placeholder than the row before, so the refusal moves
    // along target 4's values in reading order: alias, method, platform, then connection mode.
    const Case cases[] = {
        {&named,
         {{"    TargetAlias = \"two\"", "    TargetAlias = \"\""}},
         1306,
         "Target Info TargetAlias Item Parameter Error , TargetAlias size = 0 [0][0]"},
        {&named,
         {{"    Authmethod = CHAP,None", "    Authmethod = Unknown"}},
         1306,
         "Target Info Authmethod Item Param Set Error [0][0][3]"},
        {&named,
         {{"    Authmethod = CHAP", "    Authmethod = Unknown"}},
         1306,
         "Target Info Authmethod Item Param Set Error [0][0][0]"},
        {&named,
         {{"    Platform = HP-UX", "    Platform = ---"}},
         1345,
         "platform parameter error. recv=---"},
        {&named,
         {{"    Host Connection Mode 1 = Open VMS Mode", "    Host Connection Mode 1 = Unknown"}},
         1334,
         "Target Option Item Param Set Error [0][0][0]"},
        // Target 4.
        {&absent,
         {},
         1306,
         "Target Info TargetAlias Item Parameter Error , TargetAlias size = 0 [0][0]"},
        {&absent,
         {{t4Head, t4Named}},
         1306,
         "Target Info Authmethod Item Param Set Error [0][0][4]"},
        {&absent,
         {{t4Head, t4Named}, {t4Method, t4None}},
         1345,
         "platform parameter error. recv=---"},
        {&absent,
         {{t4Head, t4Named}, {t4Method, t4None}, {t4Platform, t4Linux}},
         1334,
         "Target Option Item Param Set Error [0][0][4]"},
    };
    for (const Case &c : cases) {
        std::string text = *c.list;
        for (const auto &e : c.edits) {
            SCOPED_TRACE(e.first + " -> " + e.second);
            text = edited(text, e.first, e.second);
            ASSERT_EQ(text.find("edit target not found"), std::string::npos) << text;
        }
        SCOPED_TRACE(c.message);
        forgetLog();
        // Unlike the other loops there is no clear() here; the helper runs the import, checks the
        // code and checks that the simulated array's pages are unchanged.
        readback::expectRefusalChangesNothing(
            *sim_, [&] { return importText(text); }, c.rc, [&] { return apilog(); });
        EXPECT_TRUE(newLogHas(c.message)) << apilog();
    }
}

TEST_F(ConfigImportQV700ISCSITest, AcceptedValuesAndLeftOutSections) {
    const std::string list = iscsiList();
    // A target name of 224 characters is refused with 1306, while the list of accepted values
    // below takes 223, so the bound lies between them.
    const std::string name224 = "    iSCSI Name = \"" + std::string(224, 'n') + "\"";
    clear();
    forgetLog();
    EXPECT_EQ(importText(edited(list, "    iSCSI Name = \"iqn.example:t2\"", name224)), 1306);
    EXPECT_TRUE(
        newLogHas("Target Info iSCSI Name Item Parameter Error , iSCSI Name size = 224 [0][0]"));
    // Each range's end values are taken: KeepAliveTimer 30 and 64800, PortNumber 1 and 65535. An
    // alias of 32 characters inside blanks is taken although 33 is refused, and one Target line
    // may be split in two.
    const std::pair<const char *, std::string> accepted[] = {
        {"   KeepAliveTimer = 60", "   KeepAliveTimer = 30"},
        {"   KeepAliveTimer = 60", "   KeepAliveTimer = 64800"},
        {"   PortNumber = 3260", "   PortNumber = 65535"},
        {"   PortNumber = 3260", "   PortNumber = 1"},
        {"   IPAddress = 10.0.0.5", "   IPAddress = 0.0.0.0"},
        {"    TargetAlias = \"two\"", "    TargetAlias = \"  12345678901234567890123456789012  \""},
        {"   MTU = 1500", "   MTU = 9000"},
        {"    iSCSI Name = \"iqn.example:t2\"",
         "    iSCSI Name = \"" + std::string(223, 'n') + "\""},
        {"   Target = 0,2-3", "   Target = 0\n   Target = 2-3"},
    };
    for (const auto &a : accepted) {
        SCOPED_TRACE(a.second);
        // Each accepted edit is imported over what the previous import left on the array; the
        // simulation is not restarted between them.
        clear();
        EXPECT_EQ(importText(edited(list, a.first, a.second)), 0) << apilog();
    }
    // The port settings left out (iSNS right after "PortType"): not written
    // for that port.
    std::string noSettings = list;
    // Removing these lines drops the first port's settings section, leaving PortType followed
    // directly by its iSNS section.
    for (const char *line : {"  ---- iSCSIPortInformation ----", "   IPAddress = 192.168.0.10",
                             "   SubnetMask = 255.255.255.0", "   DefaultGateway = 192.168.0.1",
                             "   PortNumber = 3260", "   KeepAliveTimer = 60", "   MTU = 1500",
                             "   EthernetAddress = 00:A0:B0:C1:D2:00"})
        noSettings = edited(noSettings, line, "");
    // Replacing the iSNS header with itself changes nothing; it makes edited report if that header
    // is missing, and the assertion below checks all the edits so far at once.
    noSettings =
        edited(noSettings, "  ---- iSNS Information ----", "  ---- iSNS Information ----", 0);
    ASSERT_EQ(noSettings.find("edit target not found"), std::string::npos) << noSettings;
    clear();
    EXPECT_EQ(importText(noSettings), 0) << apilog();
    // "---- PortOptions ----" right after the iSNS section's place.
    std::string noISNS = list;
    // Removes the iSNS section whose server is used, so PortType's settings are followed directly
    // by the port options.
    for (const char *line : {"  ---- iSNS Information ----", "   ServerUse = Used",
                             "   IPAddress = 10.0.0.5", "   PortNumber = 3205"})
        noISNS = edited(noISNS, line, "");
    clear();
    EXPECT_EQ(importText(noISNS), 0) << apilog();
    // "PortType" then "---- PortOptions ----": the iSCSI port needs its
    // settings or the iSNS section.
    std::string neither = noSettings;
    for (const char *line : {"  ---- iSNS Information ----", "   ServerUse = Used",
                             "   IPAddress = 10.0.0.5", "   PortNumber = 3205"})
        neither = edited(neither, line, "");
    clear();
    forgetLog();
    EXPECT_EQ(importText(neither), 1302);
    EXPECT_TRUE(writes().empty());
}

// NAS ports: one the array has mounted may be left out of the file (nothing
// of it is imported); a fibre-channel port may not be listed as NAS.
TEST_F(ConfigImportQV700ISCSITest, NASPortsMayDifferFromTheArray) {
    startQV700("QV700H", kMixed);
    placeQV700Config(mixedConfig());
    const std::string list = exportNow();
    // Port C's header and one "PortType = NAS" line are removed, leaving the mounted NAS port out
    // of the file; the import still ends with 0.
    const std::string withoutC =
        edited(edited(list, " ---- PortC ----", ""), "  PortType = NAS", "");
    clear();
    EXPECT_EQ(importText(withoutC), 0) << apilog();
    // A fibre-channel port the file lists as NAS is refused.
    clear();
    forgetLog();
    // Only the first fibre port's type is changed, so the refusal comes from the port-kind check
    // against the array, with nothing written.
    EXPECT_EQ(importText(edited(list, "  PortType = Fibre", "  PortType = NAS")), 1328);
    EXPECT_TRUE(newLogHas("A mounting port kind with subsystem is different."));
    EXPECT_TRUE(writes().empty());
}

// One target a port: a list of it must still be closed.
TEST_F(ConfigImportQV700ISCSITest, AFullTargetListNeedsItsEndLine) {
    startQV700("QV700", kISCSIOnly, true, false, {{1918, arraysim::hex("00 01"), -1}});
    QV700Config cfg;
    ISCSIPort a = iscsiPort(0, 0);
    a.targets = {target(0, "t", "iqn.t:0", 2)};
    ISCSIPort b = iscsiPort(0, 1);
    b.targets = {target(0, "u", "iqn.u:0", 2)};
    cfg.iscsi = {a, b};
    placeQV700Config(cfg);
    const std::string list = exportNow();
    clear();
    // The unedited list imports cleanly first, so the refusal below comes only from the removed
    // end line, even though the target list is already full.
    EXPECT_EQ(importText(list), 0) << apilog();
    clear();
    forgetLog();
    // Without the end line the reader meets the next section's header where it expects "--
    // TargetListEnd", as the logged message shows.
    EXPECT_EQ(importText(edited(list, "  -- TargetListEnd", "")), 1306);
    EXPECT_TRUE(
        newLogHas("Target List Item Compare Error: expect = '-- TargetListEnd', recv = '--- "
                  "LUNManagementInformation ---'"));
    EXPECT_TRUE(writes().empty());
}

TEST_F(ConfigImportQV700ISCSITest, NoCHAPUserNameReachesALog) {
    testsupport::ScopedEnv traceMax("PELVAN_TRACE_MAX", "400000");
    const std::string list = iscsiList();
    clear();
    ASSERT_EQ(importFile(exported()), 0);
    // The user name is searched for both as text and as the hex of its first eight bytes, the form
    // in which page bytes would appear in a trace.
    const std::string hex = arraysim::toHex(arraysim::Bytes(kUserName, kUserName + 8));
    // Both the API log and the SVP log are searched after the whole import has run.
    for (const std::string &log : {apilog(), svplog()}) {
        EXPECT_EQ(log.find(kUserName), std::string::npos);
        EXPECT_EQ(log.find(hex), std::string::npos);
    }
}

}  // namespace
