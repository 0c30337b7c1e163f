// The QV700 configuration list reader end to end against the simulated
// array: exported lists read back and applied (the same list exported
// again), the pre-scan against the array's controllers and ports, every
// refusal of the head and the fibre-channel sections (a table of one-line
// edits of an exported list, with code and message; nothing written after a
// refusal), the order of the writes and the security put back after a
// failing write.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "features/configfiles/ConfigFileImportQV700.h"
#include "features/configfiles/ConfigListFile.h"
#include "features/host/HGParameterTables.h"
#include "sim/ArraySim.h"
#include "tests/configfiles/ConfigImportKit.h"
#include "tests/support/HostConfigQV700.h"
#include "tests/support/NoMemory.h"
#include "tests/support/ReadBack.h"
#include "tests/support/RegistryMemo.h"
#include "tests/support/TestHome.h"
#include "tests/unit/UnitTestPeer.h"

namespace {

using hostconfig::FibrePort;
using hostconfig::Group;
using hostconfig::group;
using hostconfig::kFibreOnly;
using hostconfig::QV700Config;
using hostconfig::wwn;
using hostconfig::Wwn;
using cfgimportkit::edited;
using configlist::Mode2MaskRow;
using configlist::Mode2RevisionRow;
using configlist::Mode2Table;
using configlist::qv600Mode2Rows;
using configlist::qv700Mode2Rows;
using testsupport::readFile;
using testsupport::writeFile;


// Groups with options, names and mappings on both controllers, WWNs.
QV700Config fibreConfig() {
    QV700Config cfg;
    Group g0 = group(0, 0, 0, "grp0");
    g0.option2 = 0x00000040;
    g0.option3 = 0x20000000;
    g0.platform = 7;
    g0.path = 4;
    g0.failover = 3;
    g0.special = 0x5;
    g0.mapping = {{0, 5}, {255, 40}};
    Group g3 = group(0, 0, 3, "group three");
    g3.option = 0x1000;
    g3.mapping = {{1, 7}};
    cfg.groups = {g0, g3, group(0, 1, 0, "b0"), group(1, 0, 0, "c1"), group(1, 1, 0, "d1")};
    FibrePort a;
    a.lip = 0xA000;
    a.hgSecurity = 1;
    a.hosts = {wwn("210000E08B000001", "hostalpha-long12", 1, 3),
               wwn("210000E08B000002", "h2", 0, 0)};
    cfg.fibre = {a};
    return cfg;
}

class ConfigImportQV700Test : public hostconfig::QV700ConfigTest {
  protected:
    // A fibre-only QV700 with fibreConfig placed and its list exported.
    std::string fibreList(bool extended = true) {
        startQV700("QV700", kFibreOnly, extended);
        placeQV700Config(fibreConfig());
        return exportNow();
    }
};

TEST_F(ConfigImportQV700Test, ExportImportExportGivesTheSameList) {
    for (const bool extended : {true, false}) {
        SCOPED_TRACE(extended ? "extended login" : "no extended login");
        const std::string first = fibreList(extended);
        clear();
        ASSERT_EQ(importFile(exported()), 0) << apilog();
        EXPECT_FALSE(writes().empty());
        EXPECT_EQ(exportNow(), first);
    }
}

TEST_F(ConfigImportQV700Test, WritesInTheirOrder) {
    struct Case {
        bool extended;
        std::vector<int> subpages;
    };
    // WWN tables cleared, host groups deleted and created, port and
    // host-group options (two converters or one), mapping mode and mapping
    // (per port or at once), LUN-management security and WWNs.
    const Case cases[] = {
        {true, {0x83, 0x35, 0x35, 0x18, 0x94, 0x67, 0x95, 0x95, 0x95, 0x95, 0x83}},
        {false, {0x83, 0x35, 0x35, 0x18, 0x80, 0x83}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extended);
        fibreList(c.extended);
        clear();
        ASSERT_EQ(importFile(exported()), 0) << apilog();
        EXPECT_EQ(writtenSubpages(), c.subpages);
    }
}

// Memory running out inside the reader (MemoryAllocationError at points
// of the call at a stride), with the registry's memo trusted and with the
// registry read again: 0xFFFF without an exit line, lock 9 released, the
// writes already made kept; reader and unit are deleted (the sanitizer's
// leak check of the program). Some points fall among the writes, which only
// the reader under lock 9 makes. A point whose allocation the code can do
// without (a smaller buffer) lets the call end with 0.
TEST_F(ConfigImportQV700Test, MemoryRunningOutInsideTheReaderReleasesLock9) {
    fibreList();
    ASSERT_EQ(importFile(exported()), 0) << apilog();  // the unit registered
    const auto import = [&] { return importFile(exported()); };
    testsupport::walkInEachRegistryMode(
        home(), [&] { ASSERT_EQ(import(), 0) << apilog(); }, import,
        [&](testsupport::RegistryAge &age, long total) {
            ASSERT_GT(total, 24);
            int amongWrites = 0;
            int failed = 0;
            for (long n = 3; n < total; n += total / 10) {
                SCOPED_TRACE(n);
                ASSERT_NO_FATAL_FAILURE(age.prepare());
                clear();
                forgetLog();
                int rc;
                {
                    testsupport::FailNthAllocation fail(n);
                    rc = import();
                }
                if (rc == 0)
                    continue;
                EXPECT_EQ(rc, QV_ERR_NO_MEMORY);
                EXPECT_FALSE(newLogHas(" Exit ")) << apilog();
                pthread_mutex_t *lock9 = &g_thread_lock_handle[LOCK_CONFFILE];
                ASSERT_EQ(pthread_mutex_trylock(lock9), 0);
                pthread_mutex_unlock(lock9);
                ++failed;
                if (!writes().empty())
                    ++amongWrites;
            }
            EXPECT_GT(failed, 5);
            EXPECT_GT(amongWrites, 0);
        });
    clear();
    EXPECT_EQ(importFile(exported()), 0) << apilog();
}

TEST_F(ConfigImportQV700Test, AFailingMappingWritePutsTheSecurityBack) {
    const std::string list = fibreList();
    const arraysim::Bytes wwnBefore = storedBody(0x83);
    // The sixth write (the first per-port mapping) fails.
    sim_->inject(0,
                 arraysim::Fault::checkCondition(0x05, 0x24, 0x00).afterPassing(6).forOpcode(0xE0));
    clear();
    EXPECT_EQ(importFile(exported()), 0x01052400) << apilog();
    // The new host groups and their options stay; the WWN table and the
    // LUN-management security are back as read.
    const std::vector<int> subpages = writtenSubpages();
    ASSERT_GE(subpages.size(), 7u);
    EXPECT_EQ(subpages.back(), 0x83);
    EXPECT_EQ(storedBody(0x83), wwnBefore);
    EXPECT_TRUE(storedBody(0x35).size() > 0);
}

struct Refusal {
    const char *from;
    const char *to;
    int nth;
    int rc;
    const char *message;  // nullptr: no message
};

TEST_F(ConfigImportQV700Test, RefusalsOfTheFibreList) {
    const std::string list = fibreList();
    const Refusal cases[] = {
        {"Configuration Information list.", "Configuration list.", 0, 1047,
         "Header Item Invalid : QV = 'Configuration Information list.', File = "
         "'Configuration list.'"},
        {"Array Unit Type : QV700M", "Array Type : QV700M", 0, 1047,
         "Header Item Invalid : QV = 'Array Unit Type', File = 'Array Type'"},
        {"  PortType = Fibre", "  PortType = Fiber", 0, 1301, "Port parameter error. recv=Fiber"},
        {"  PortType = Fibre", "  PortKind = Fibre", 1, 1301,
         "Port item_name error. recv=PortKind"},
        {"  PortType = Fibre", "  PortType = iSCSI", 0, 1328,
         "A mounting port kind with subsystem is different."},
        {" ---- PortB ----", " ---- PortX ----", 0, 1328,
         "A mounting state with subsystem is different."},
        {"---- CommonInformation ----", "---- Common ----", 0, 1061, nullptr},
        {"MappingMode = ON", "MappingMode = on", 0, 1062, nullptr},
        {"   Reset/LIP Mode(Signal) = ON", "   Reset/LIP Mode(Signal) = YES", 0, 1056,
         "Port Option Item Param Set Error ,opt_name = 'Reset/LIP Mode(Signal)' [0][0]"},
        {"   Reset/LIP Mode(Signal) = ON", "   Read Frame Min 128 Byte Mode = ON", 0, 1056,
         "Port Option Item Unsupported [0][0]: Item Name = 'Read Frame Min 128 Byte Mode'"},
        {"  ---- PortOptions ----", "  ---- PortOption ----", 1, 1056,
         "Port Option Item Compare Error [0][1]: QV = '---- PortOptions ----', File = '---- "
         "PortOption ----'"},
        {"   ---- HostGroupInformation ----", "   ---- HostGroup ----", 0, 1057,
         "HG Info Item Compare Error [0][0]: QV = '---- HostGroupInformation ----', File = '---- "
         "HostGroup ----'"},
        {"    HostGroupNumber = 0", "    HostGroupNumber = 128", 0, 1286,
         "Hg Info Item Outside the effective range(HgNumber = 128), Range = 0 - 127 [0][0]"},
        {"    HostGroupNumber = 0", "    HostGroupNumber = 0 1", 0, 1286,
         "HG Number Dummy Error , DummyCount = 2 [0][0][0]"},
        {"    HostGroupNumber = 3", "    HostGroupNumber = 0", 0, 1293,
         "Already HgNumber Registered(HgNumber = 0),[0][0][0]"},
        {"    HostGroupName = \"group three\"", "    HostGroupName = \"grp0\"", 0, 1290,
         "Already HgName Registered(HgName = grp0),[0][0][0]"},
        {"    HostGroupName = \"grp0\"", "    Name = \"grp0\"", 0, 1057,
         "HG Info Item Compare Error [0][0][0]: QV = 'HostGroupName', File = 'Name'"},
        {"    HostGroupNumber = 0", "    HostGroupNumber = 5", 0, 1294, nullptr},
        {"    Platform = Linux", "    Platform = NoSuchSystem", 0, 1345,
         "platform parameter error. recv=NoSuchSystem"},
        {"    Alternate Path = MPxIO", "    Path = MPxIO", 0, 1345,
         "alternatepath name error. expect=Alternate Path, recv=Path"},
        {"     Korrith is used by HP-UX", "     Something else", 0, 1345,
         "addparameters parameter error. recv=Something else"},
        {"    Host Connection Mode 1 = Standard Mode", "    Host Connection Mode 1 = Standard", 0,
         1058, "Hg Option Item Param Set Error [0][0][0]"},
        {"     HP-UX Mode = ON", "     No_RSV_Conf Mode = OFF", 0, 1058,
         "Hg Option2 Item Unsupported [0][0][0]: Item Name = 'No_RSV_Conf Mode'"},
        {"     HP-UX Mode = ON", "     HP-UX Mode = on", 0, 1058,
         "Hg Option2 Item Param Set Error, opt_name = 'HP-UX Mode' [0][0][0]"},
        {"      H-LUN      LUN", "      H-LUN", 0, 1059,
         "Lu Mapping Item Compare Error [0][0][0]: expect = 'H-LUN LUN', recv = 'H-LUN'"},
        {"          0        5", "          0        5    7", 0, 1059,
         "Lu Mapping Dummy Error , DummyCount = 3 [0][0][0]"},
        {"          0        5", "        256        5", 0, 1059,
         "Lu Mapping Item Outside the effective range(H-LUN = 256), Range = 0 - 255 [0][0][0]"},
        {"        255       40", "        255        5", 0, 1059,
         "Lu Mapping Item Error : Lun Defined , LUN = 5 [0][0][0]"},
        {"        255       40", "          0       40", 0, 1059,
         "Lu Mapping Item Error : Host Lun Defined , H-LUN = 0 [0][0][0]"},
        {"          0        5", "          0 12345678", 0, 1059,
         "Lu Mapping Item Outside the effective range(LUN = 12345678), Range = 0 - 2047 "
         "[0][0][0]"},
        {"          0        5", "          0 123456789", 0, 1059,
         "Lu Mapping Item Outside the effective range(LUN = 123456789), Range = 0 - 2047 "
         "[0][0][0]"},
        {"          0        5", "          0 4294967296", 0, 1059,
         "Lu Mapping Item Outside the effective range(LUN = 2147483647), Range = 0 - 2047 "
         "[0][0][0]"},
        {"        255       40", "        255      005", 0, 1059,
         "Lu Mapping Item Error : Lun Defined , LUN = 5 [0][0][0]"},
        {"        255       40", "00", 0, 1059,
         "Lu Mapping Dummy Error , DummyCount = 1 [0][0][0]"},
        {"   Security = ON", "   Security = On", 0, 1289,
         "Hg Security Item Param Set Error [0][0]"},
        {"   PortName = 210000E08B000002", "   PortName = 210000E08B00000", 0, 1288,
         "PortNameLength Error , PortNameLength = 15 PortName = '210000E08B00000' [0][0]"},
        {"   PortName = 210000E08B000002", "   PortName = 0000000000000000", 0, 1287,
         "PortName Error , PortName = '0000000000000000' [0][0]"},
        {"   PortName = 210000E08B000002", "   PortName = 210000E08B000001", 0, 1292,
         "Already PortName Registered(PortName = '210000E08B000001') [0][0]"},
        {"   PortName = 210000E08B000002", "   PortName = 210000E08B000002 x", 0, 1289,
         "Hg Security WWN Item Dummy Error , DummyCount = 2 [0][0]"},
        {"    Name = \"h2\"", "    Name = \"hostalpha-long12\"", 0, 1291,
         "Already NickName Registered(NickName = 'hostalpha-long12') [0][0]"},
        {"    HostGroupNumber = ---", "    HostGroupNumber = 7", 0, 1282,
         "Hg Security WWN Item Error , HostGroup Undefined(HgNumber = 7) [0][0]"},
        {"    HostGroupNumber = ---", "    HostGroupNumber = 300", 0, 1286,
         "Hg Security WWN Item Outside the effective range(HgNumber = 300), Range = 0 - 127 "
         "[0][0]"},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const std::string text = edited(list, c.from, c.to, c.nth);
        ASSERT_EQ(text.find("edit target not found"), std::string::npos) << text;
        clear();
        forgetLog();
        EXPECT_EQ(importText(text), c.rc);
        if (c.message != nullptr)
            EXPECT_TRUE(newLogHas(c.message)) << apilog();
        else
            EXPECT_FALSE(newLogHas("< Return"));
        EXPECT_TRUE(writes().empty()) << "nothing is written after a refusal";
    }
}

// An item line whose double quote is still open at its line feed, or with a
// NUL in it, is unreadable: refused with 261 by the pre-scan as by the main
// pass, never read together with the line after it, and nothing is written.
TEST_F(ConfigImportQV700Test, AnItemLineWithAnOpenQuoteOrANulIsRefused) {
    const std::string nul(1, '\0');
    readback::expectEachEditRefused(
        *sim_, [&](const std::string &text) { return importText(text); }, fibreList(),
        {
            // Quotes left open: a group name, a nickname, inside an option's word.
            {"    HostGroupName = \"grp0\"\n", "    HostGroupName = \"grp0\n"},
            {"    Name = \"h2\"\n", "    Name = \"h2\n"},
            {"     PSUE Read Reject Mode = OFF\n", "     PSUE Read Reject Mode = O\"FF\n"},
            // NUL bytes: before an option line's line feed, after a mapping row.
            {"   Reset/LIP Mode(Signal) = ON\n", "   Reset/LIP Mode(Signal) = ON" + nul + "\n"},
            {"          0        5\n", "          0        5" + nul + "\n"},
        },
        261, [&] { return apilog(); });
}

// Changes of fibreList that a lost line would undo without a code: a port
// option would keep the array's value, a connection-mode-2 row would stay
// "OFF" and a mapping row would leave its LU unmapped.
std::vector<readback::LineChange> changedItems() {
    return {{"   Reset/LIP Mode(Signal) = ON\n", "   Reset/LIP Mode(Signal) = OFF\n"},
            {"     PSUE Read Reject Mode = OFF\n", "     PSUE Read Reject Mode = ON\n"},
            {"        255       40\n", "          7       12\n        255       40\n"}};
}

// A comment line put right before an item line that changes the array leaves
// the change as the list without it makes it.
TEST_F(ConfigImportQV700Test, CommentsBeforeChangedItemsLeaveTheChanges) {
    readback::expectCommentsChangeNothing(
        *sim_, [&](const std::string &text) { return importText(text); }, fibreList(),
        changedItems(), [&] { return apilog(); });
}

// Indentation of hundreds of blanks before those changes, or before a comment
// right above them, leaves the changes as the list without it makes them.
TEST_F(ConfigImportQV700Test, IndentationAndBlankRunsLeaveTheChanges) {
    readback::expectIndentationChangesNothing(
        *sim_, [&](const std::string &text) { return importText(text); }, fibreList(),
        changedItems(), [&] { return apilog(); });
}

// A placeholder is taken only where the writer puts it for the value the
// array holds. Over fibreConfig with host group 3 in TRESPASS mode on AIX:
// "---" over a named platform, path or failover and "Unknown" over a mode of
// a word are refused with the codes of those values, and so are both over
// host group 5, listed while the array held it and no longer held (its
// option slots keep a platform, a mode and an additional-parameter bit of no
// name). The array's pages stay as they were.
TEST_F(ConfigImportQV700Test, PlaceholdersOverNamedValuesOrAbsentGroupsAreRefused) {
    startQV700("QV700", kFibreOnly);
    QV700Config cfg = fibreConfig();
    cfg.groups[1].option = 0x2000;
    cfg.groups[1].platform = 3;
    placeQV700Config(cfg);
    const std::string named = exportNow();
    Group g5 = group(0, 0, 5, "five");
    g5.option = 0x4000;
    g5.platform = 99;
    g5.special = 0x40;
    cfg.groups.push_back(g5);
    placeQV700Config(cfg);
    const std::string absent = exportNow();
    arraysim::Bytes groups = storedBody(0x35);
    groups.at(hostconfig::QV700Layout{false}.groupEntry(0, 0, 5)) = 0;
    putPage(0x35, groups);
    const struct {
        const std::string *list;
        Refusal edit;
    } cases[] = {
        {&named,
         {"    Platform = AIX", "    Platform = ---", 0, 1345,
          "platform parameter error. recv=---"}},
        {&named,
         {"    Platform = Linux", "    Platform = ---", 0, 1345,
          "platform parameter error. recv=---"}},
        {&named,
         {"    Alternate Path = MPxIO", "    Alternate Path = ---", 0, 1345,
          "alternatepath parameter error. recv=---"}},
        {&named,
         {"    Failover = VCS", "    Failover = ---", 0, 1345,
          "failover parameter error. recv=---"}},
        {&named,
         {"    Host Connection Mode 1 = TRESPASS Mode", "    Host Connection Mode 1 = Unknown", 0,
          1058, "Hg Option Item Param Set Error [0][0][3]"}},
        {&named,
         {"    Host Connection Mode 1 = Standard Mode", "    Host Connection Mode 1 = Unknown", 0,
          1058, "Hg Option Item Param Set Error [0][0][0]"}},
        // Host group 5: its platform as listed, then its mode once the
        // platform has a name.
        {&absent,
         {"    Platform = ---", "    Platform = ---", 0, 1345,
          "platform parameter error. recv=---"}},
        {&absent,
         {"    Platform = ---", "    Platform = Linux", 0, 1058,
          "Hg Option Item Param Set Error [0][0][5]"}},
    };
    for (const auto &row : cases) {
        const Refusal &c = row.edit;
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const std::string text = edited(*row.list, c.from, c.to, c.nth);
        ASSERT_EQ(text.find("edit target not found"), std::string::npos) << text;
        forgetLog();
        readback::expectRefusalChangesNothing(
            *sim_, [&] { return importText(text); }, c.rc, [&] { return apilog(); });
        EXPECT_TRUE(newLogHas(c.message)) << apilog();
    }
    // "---" among the additional parameters of host group 5 keeps none of
    // the bits of its option slots: the group is created with none.
    std::string text = edited(absent, "    Platform = ---", "    Platform = Linux");
    text = edited(text, "    Host Connection Mode 1 = Unknown",
                  "    Host Connection Mode 1 = Standard Mode");
    const std::size_t listed = text.find("    HostGroupName = \"five\"\n");
    ASSERT_NE(text.find("    Additional Parameters\n     ---\n", listed), std::string::npos);
    clear();
    ASSERT_EQ(importText(text), 0) << apilog();
    cfgimportkit::expectGroupFiveHasNoAdditionalParameters(exportNow());
}

TEST_F(ConfigImportQV700Test, ControllerSectionsAgainstTheArraysMode) {
    // A list of a dual array read into a single-controller one, and back.
    const std::string dual = fibreList();
    startQV700("QV700", kFibreOnly, true, false);
    QV700Config single;
    single.groups = {group(0, 0, 0, "a"), group(0, 1, 0, "b")};
    placeQV700Config(single);
    const std::string singleList = exportNow();
    clear();
    forgetLog();
    EXPECT_EQ(importText(dual), 1328);
    EXPECT_TRUE(newLogHas("Array Action Mode with subsystem is different."));
    EXPECT_TRUE(
        newLogHas("subsystem Array Action Mode: controller condition = 0, file Array "
                  "Action Mode: controller condition = 128"));
    EXPECT_TRUE(writes().empty());

    fibreList();
    clear();
    forgetLog();
    EXPECT_EQ(importText(singleList), 1328);
    EXPECT_TRUE(newLogHas("file Array Action Mode: controller condition = 0"));
    EXPECT_TRUE(writes().empty());
}

// A line too long to read ahead of a controller section is the line
// reader's 261, as anywhere else: the pre-scan of the controllers and ports
// does not take it for the end of the list (which would make the list one of
// another configuration, 1328). Nothing is written.
TEST_F(ConfigImportQV700Test, ALineTooLongBeforeAControllerSectionIs261) {
    struct Row {
        const char *what;
        std::string line;    // 300 characters
        const char *before;  // the line it goes in front of
    };
    const Row rows[] = {
        {"an item before CTL0", "X = " + std::string(296, 'a'), "---- CTL0 ----"},
        {"a word before CTL0", std::string(300, 'w'), "---- CTL0 ----"},
        {"an item before CTL1", "X = " + std::string(296, 'a'), "---- CTL1 ----"},
    };
    const std::string list = fibreList();
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(r.line.size(), 300u);
        const std::string text = edited(list, r.before, r.line + "\n" + r.before);
        ASSERT_EQ(text.find("edit target not found"), std::string::npos) << text;
        forgetLog();
        readback::expectRefusalChangesNothing(
            *sim_, [&] { return importText(text); }, 261, [&] { return apilog(); });
    }
}

TEST_F(ConfigImportQV700Test, APortSectionMayStartAtItsOptions) {
    const std::string list = fibreList();
    // Both "PortType" lines of controller 0 left out.
    const std::string text =
        edited(edited(list, "  PortType = Fibre", ""), "  PortType = Fibre", "");
    clear();
    EXPECT_EQ(importText(text), 0) << apilog();
}

TEST_F(ConfigImportQV700Test, WwnListOf128EntriesAndThe129th) {
    const std::string list = fibreList();
    std::string entries;
    for (int n = 0; n < 128; ++n) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "   PortName = 2100%012X\n    Name = \"\"\n    HostGroupNumber = ---\n",
                      n + 1);
        entries += line;
    }
    const std::string head = "  ---- PermissionList ----\n";
    const std::size_t at = list.find(head) + head.size();
    const std::size_t end = list.find("  -- PermissionListEnd\n", at);
    const std::string full = list.substr(0, at) + entries + list.substr(end);
    clear();
    EXPECT_EQ(importText(full), 0) << apilog();
    const std::string over = list.substr(0, at) + entries +
                             "   PortName = 21000000000000FF\n    Name = \"\"\n    "
                             "HostGroupNumber = ---\n" +
                             list.substr(end);
    fibreList();
    clear();
    forgetLog();
    EXPECT_EQ(importText(over), 1289);
    EXPECT_TRUE(newLogHas(
        "Hg Security WWN Item Error , WWNCount Over(Count = 129), MaxCount = 128 [0][0]"));
    EXPECT_TRUE(writes().empty());
}

TEST_F(ConfigImportQV700Test, AFullGroupListNeedsItsEndLine) {
    // Two host groups a port: a list of both must still be closed.
    startQV700("QV700", kFibreOnly, true, true, {{230, arraysim::hex("00 02"), -1}});
    QV700Config cfg;
    cfg.groupSlots = 2;
    cfg.groups = {group(0, 0, 0, "a0"), group(0, 0, 1, "a1"), group(0, 1, 0, "b0"),
                  group(1, 0, 0, "c0"), group(1, 1, 0, "d0")};
    placeQV700Config(cfg);
    const std::string list = exportNow();
    clear();
    EXPECT_EQ(importText(list), 0) << apilog();
    clear();
    forgetLog();
    EXPECT_EQ(importText(edited(list, "  -- HostGroupListEnd", "")), 1057);
    EXPECT_TRUE(
        newLogHas("Hg List Item Compare Error: QV = '-- HostGroupListEnd', File = '--- "
                  "LUNManagementInformation ---'"));
    EXPECT_TRUE(writes().empty());
}

TEST_F(ConfigImportQV700Test, MappingModeOffSkipsTheRows) {
    const std::string list = fibreList();
    std::string text = edited(list, "MappingMode = ON", "MappingMode = OFF");
    text = edited(text, "          0        5", "          any text at all");
    clear();
    EXPECT_EQ(importText(text), 0) << apilog();
}

// A mapping row reads the same in any form the line grammar and the number
// scan allow, whether it is read at once as a plain pair or scanned: the
// list imported with its rows rewritten exports as it was.
TEST_F(ConfigImportQV700Test, MappingRowsInOtherFormsMapTheSame) {
    const std::string list = fibreList();
    const std::string wide(40, ' ');
    const struct {
        const char *first;   // "0 5"
        std::string second;  // "255 40"
    } forms[] = {
        {"0 5", "255 40"},
        {"   0\t5", "255\t\t40"},
        {"  00  005", "  0255 040"},
        {"  +0  +5", "  +255 40"},
        {"  0  5  ", "255 40 "},
        {"0                                    5", (wide + "255 40")},
        {"  0 5\r", "  255         40"},
    };
    for (const auto &f : forms) {
        SCOPED_TRACE(std::string(f.first) + " / " + f.second);
        std::string text = edited(list, "          0        5", f.first);
        text = edited(text, "        255       40", f.second);
        clear();
        ASSERT_EQ(importText(text), 0) << apilog();
        EXPECT_EQ(exportNow(), list);
    }
}

// The option-2 lines are looked up first where the last one was found, and
// read in any order: the table's names differ, so the row found is the one
// the whole table gives.
TEST_F(ConfigImportQV700Test, OptionTwoLinesInAnyOrder) {
    const Mode2Table<Mode2MaskRow> rows = qv700Mode2Rows();
    const Mode2Table<Mode2RevisionRow> qv600 = qv600Mode2Rows();
    for (std::size_t i = 0; i < rows.count; ++i)
        for (std::size_t j = i + 1; j < rows.count; ++j)
            EXPECT_STRNE(rows.rows[i].name, rows.rows[j].name);
    for (std::size_t i = 0; i < qv600.count; ++i)
        for (std::size_t j = i + 1; j < qv600.count; ++j)
            EXPECT_STRNE(qv600.rows[i].name, qv600.rows[j].name);
    const std::string list = fibreList();
    // The option-2 block of the first group, its lines reversed.
    const size_t head = list.find("    Host Connection Mode 2\n");
    ASSERT_NE(head, std::string::npos);
    const size_t from = list.find('\n', head) + 1;
    const size_t to = list.find("\n\n", from) + 1;
    std::vector<std::string> lines;
    for (size_t at = from; at < to;) {
        const size_t end = list.find('\n', at) + 1;
        lines.push_back(list.substr(at, end - at));
        at = end;
    }
    ASSERT_GT(lines.size(), 10u);
    std::string reversed;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        reversed += *it;
    clear();
    ASSERT_EQ(importText(list.substr(0, from) + reversed + list.substr(to)), 0) << apilog();
    EXPECT_EQ(exportNow(), list);
}

TEST_F(ConfigImportQV700Test, GuardedLusStopTheImport) {
    startQV700("QV700", kFibreOnly);
    QV700Config cfg = fibreConfig();
    cfg.guardedLus = {5};
    placeQV700Config(cfg);
    const std::string list = exportNow();
    clear();
    forgetLog();
    EXPECT_EQ(importText(list), 1536);
    EXPECT_TRUE(newLogHas("Mapping Guard Check Error (QV:[0][0][0][0]=5 -> File:[5])"));
    EXPECT_TRUE(writes().empty());
}

TEST_F(ConfigImportQV700Test, AMissingFileIs260) {
    fibreList();
    clear();
    EXPECT_EQ(importFile(homeFile("none.txt")), 260);
    EXPECT_TRUE(writes().empty());
}

// An offline QV700 unit (device 0 or 1, single or dual) with the port kinds
// given (0 absent), its condition and the parameter IDs, as the parse pass
// runs against them.
struct OfflineUnit {
    Unit unit;
    UnitCondition cond;
    HGParameterID ids;

    OfflineUnit(int device, bool dual, const std::array<std::array<int, 4>, 2> &kinds) {
        makeModel(unit, QV_TYPE_QV700, device, "0712/A01");
        unit.setConfigure(dual ? 1 : 0);
        unit.setMaxLU(8192);
        UnitTestPeer::fillFuncRevision(unit, 0xFF);
        const int ports = device == 1 ? 4 : 2;
        UnitTestPeer::setPortsPerCtl(unit, ports);
        UnitTestPeer::setMaxHGCount(unit, 128);
        UnitTestPeer::setISCSIMaxima(unit, 254, 256, 512, 256);
        std::memset(&cond, 0xFF, sizeof cond);
        cond.controller_condition = dual ? 0x80 : 0;
        for (int ctl = 0; ctl < 2; ++ctl) {
            for (int p = 0; p < ports; ++p) {
                const int kind = kinds[ctl][p];
                UnitTestPeer::setPort(unit, ctl, p, kind != 0 ? 2 : 0,
                                      static_cast<unsigned char>(kind));
                (ctl == 0 ? cond.ctl0_port : cond.ctl1_port)[p] = kind != 0 ? 2 : 0;
                (ctl == 0 ? cond.ctl0_port_type : cond.ctl1_port_type)[p] = static_cast<char>(kind);
            }
        }
        std::memset(&ids, 0, sizeof ids);
        setParamID_qv700(&unit, 0, &ids);
    }

    // Opens the golden list on reader and takes this unit for the parse pass.
    void prepare(ConfigFileImportQV700 &reader, const std::string &golden) {
        prepareFile(reader, goldenPath(golden));
    }
    // The same with the list at path.
    void prepareFile(ConfigFileImportQV700 &reader, const std::string &path) {
        const HGOptionValidIndex valid = {0xF, {0, 0x1DF1074E}, 0x20000000};
        ASSERT_EQ(reader.openFile(path.c_str()), 0);
        reader.useParseUnit(&unit, cond, &ids, valid);
    }

    static std::string goldenPath(const std::string &golden) {
        return std::string(BRELMOX_SOURCE_DIR) + "/tests/configfiles/data/" + golden;
    }
};

// The parse pass alone (as the fuzz harness runs it) over an offline unit
// with the golden lists' ports. The mixed list reads without a code. The
// offline unit holds no host group and no target, so the placeholders the
// writer put for an array's own values are refused: the fibre list's
// "Platform = ---" and the iSCSI list's empty alias.
TEST_F(ConfigImportQV700Test, ParsePassOverAnOfflineUnit) {
    struct Case {
        const char *golden;
        int device;
        bool dual;
        std::array<std::array<int, 4>, 2> kinds;
        int rc;
    };
    const Case cases[] = {
        {"config_qv700_fibre.txt", 0, true, {{{{1, 1, 0, 0}}, {{1, 1, 0, 0}}}}, 1345},
        {"config_qv700_iscsi.txt", 0, false, {{{{3, 3, 0, 0}}, {{0, 0, 0, 0}}}}, 1306},
        {"config_qv700h_mixed.txt", 1, true, {{{{1, 3, 2, 2}}, {{2, 2, 2, 2}}}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        OfflineUnit offline(c.device, c.dual, c.kinds);
        std::unique_ptr<ConfigFileImport> created(ConfigFileImport::create(&offline.unit));
        auto *reader = static_cast<ConfigFileImportQV700 *>(created.get());
        offline.prepare(*reader, c.golden);
        EXPECT_EQ(reader->parseOpenFile(), c.rc) << apilog();
    }
}

// The reader with the tokenizer's read-error seam.
class SeamReader : public ConfigFileImportQV700 {
  public:
    explicit SeamReader(const Unit &unit) { maxLU = unit.getMaxLU(); }
    TokenCutter &cutter() { return *tokenCutter; }
};

// The main pass is given the lines the pre-scan read, yet a read error
// falls where reading the file twice puts it. On the fibre list (no Port C
// on CTL1) the pre-scan reads every line and the end of the file (L + 1
// reads; a failure of a line's read ends it with 265, while the failing read
// of the end, past every section the main pass reads, ends it as the end of
// the file does); the main pass then reads the head (lines 1-7: a failure
// there is the head's 1047), the rest up to the refused "Platform =
// NoSuchSystem" line (265 for a failure) and stops there with 1345. Reads are
// counted per line.
TEST_F(ConfigImportQV700Test, ReadErrorsFallWhereASecondReadingPutsThem) {
    // The fibre list with a platform of no name ("---" keeps the array's).
    std::string text = readFile(OfflineUnit::goldenPath("config_qv700_fibre.txt"));
    const std::string unset = "    Platform = ---\n";
    ASSERT_NE(text.find(unset), std::string::npos);
    text.replace(text.find(unset), unset.size(), "    Platform = NoSuchSystem\n");
    const std::string listPath = homeFile("fibre.txt");
    ASSERT_TRUE(writeFile(listPath, text));
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    const size_t platform = text.find("    Platform = NoSuchSystem\n");
    ASSERT_NE(platform, std::string::npos);
    const long refused =
        static_cast<long>(std::count(text.begin(), text.begin() + platform, '\n')) + 1;
    ASSERT_GT(refused, 8);
    const long first = lines + 1;  // the pre-scan's reads
    const size_t row = text.find("          0        5\n");
    ASSERT_NE(row, std::string::npos);
    const long rowLine = static_cast<long>(std::count(text.begin(), text.begin() + row, '\n')) + 1;
    const struct {
        long reads;  // successful reads before the error
        int rc;
    } cases[] = {
        {rowLine - 1, 265},          // the pre-scan's read of a mapping row fails
        {rowLine, 265},              // and of the row after it
        {first + rowLine - 1, 265},  // the main pass's read of that row
        {first + rowLine, 265},
        {lines, 1047},               // the pre-scan's end-of-file read fails: the
                                     // main pass's first read fails after it
        {first, 1047},               // the main pass's first line
        {first + 6, 1047},           // the last head line
        {first + 7, 265},            // the blank line after the head
        {first + refused - 1, 265},  // the refused line itself
        {first + refused, 1345},
        {first + refused + 50, 1345},
        {-1, 1345},
    };
    OfflineUnit offline(0, true, {{{{1, 1, 0, 0}}, {{1, 1, 0, 0}}}});
    for (const auto &c : cases) {
        SCOPED_TRACE("reads " + std::to_string(c.reads));
        SeamReader reader(offline.unit);
        offline.prepareFile(reader, listPath);
        reader.cutter().failReadsAfter(c.reads);
        EXPECT_EQ(reader.parseOpenFile(), c.rc) << apilog();
    }
}

}  // namespace
