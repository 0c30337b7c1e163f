// The QV600 configuration list reader end to end against the simulated
// array: getConfigData under lock 9 on files exported from the array and on
// one-line edits of them (each refusal with its code and log line, and no
// MODE SELECT sent), the unit-configuration check, the mapping guard, the
// seven writes in order, the security put back after a failed write, and
// export - import - export round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/configfiles/ConfigFileImportQV600.h"
#include "setup/MicroCheck.h"
#include "sim/ArraySim.h"
#include "tests/configfiles/ConfigImportKit.h"
#include "tests/support/HostConfigArray.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestHome.h"

namespace cfgimport600 {
namespace {

using hostconfig::Group;
using hostconfig::group;
using hostconfig::HostConfig;
using hostconfig::Port;
using testsupport::readFile;
using testsupport::writeFile;

using cfgimportkit::bareConfig;
using cfgimportkit::edit;
using cfgimportkit::expectGroupFiveHasNoAdditionalParameters;
using cfgimportkit::fullConfig;
using cfgimportkit::withoutDate;

class ConfigImportQV600Test : public cfgimportkit::ConfigImportTest {};

// ---- Round trips ----

TEST_F(ConfigImportQV600Test, ExportImportExportGivesTheSameFile) {
    struct Case {
        const char *model;
        const char *revision;
        bool dual;
        HostConfig cfg;
        std::vector<arraysim::ProfileOptions::Field> page33;
    };
    HostConfig low = bareConfig(false, 2);
    low.groups[0].option = 0x800;
    low.groups[0].option2 = 0x40;
    low.groups[0].mapping = {{2, 9}};
    low.ports.push_back(Port());
    low.ports[0].lip = 0x2000;
    HostConfig mid = bareConfig(true, 2);
    mid.mappingMode = 0;
    mid.groups[1].option = 0x2000;
    mid.groups[1].option2 = 0x00080000;
    mid.groups[1].mapping = {{0, 1}, {5, 6}};
    HostConfig h = bareConfig(true, 4);
    h.groups.erase(h.groups.begin() + 1);  // port 1 of controller 0 is not mounted
    h.groups[0].mapping = {{0, 0}};
    const Case cases[] = {
        {"QV600", "065A/R", true, fullConfig(), {}},
        {"QV600", "0650/M", false, low, {}},
        {"QV600", "0654/D", true, mid, {}},
        {"QV600H", "", true, h, {{1641, arraysim::hex("00"), -1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.revision);
        ASSERT_NO_FATAL_FAILURE(startHostConfig(c.model, c.revision, c.dual, c.page33));
        placeHostConfig(c.cfg);
        const std::string first = exported();
        ASSERT_TRUE(writeFile(path(), first));
        // An emptied array takes the whole configuration from the file.
        placeHostConfig(bareConfig(c.dual, std::string(c.model) == "QV600H" ? 4 : 2));
        clear();
        ASSERT_EQ(import(path()), 0) << apilog() << cdbs();
        EXPECT_EQ(selects().size(), 7u);
        EXPECT_EQ(withoutDate(exported()), withoutDate(first));
    }
}

// An omitted port option keeps the array's value; an omitted mode-2 row
// becomes "OFF"; a repeated port option: the last line wins; an empty WWN
// name after a named one stays empty.
TEST_F(ConfigImportQV600Test, OmittedAndRepeatedItems) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    std::string text = exported();
    text = edit(text, "   Reset/LIP Mode(Signal) = ON\n", "");  // array: ON
    text = edit(text, "   LIP Port All Reset Mode = ON\n",
                "   LIP Port All Reset Mode = ON\n   LIP Port All Reset Mode = OFF\n");
    text = edit(text, "     SPC-2 Mode = ON\n", "");
    text = edit(text, "    Name = \"h2\"\n", "    Name = \"\"\n");
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(importText(text), 0) << apilog();
    const std::string after = exported();
    EXPECT_NE(after.find("   Reset/LIP Mode(Signal) = ON\n   Reset/LIP Mode(Process) = OFF\n"
                         "   LIP Port All Reset Mode = OFF\n"),
              std::string::npos)
        << after;
    EXPECT_NE(after.find("     SPC-2 Mode = OFF\n"), std::string::npos);
    EXPECT_NE(after.find("    Name = \"\"\n    HostGroupNumber = ---\n"), std::string::npos);
}

// ---- Comment lines ----

// Changes of fullConfig's list that a lost line would undo without a code: a
// port option would keep the array's value, a connection-mode-2 row would
// read as "OFF" and a mapping row would leave its LU unmapped.
std::vector<readback::LineChange> changedItems() {
    return {{"   Reset/LIP Mode(Signal) = ON\n", "   Reset/LIP Mode(Signal) = OFF\n"},
            {"     Same Node Name Mode = OFF\n", "     Same Node Name Mode = ON\n"},
            {"        255      300\n", "          7       12\n        255      300\n"}};
}

// A comment line put right before an item line that changes the array leaves
// the change as the list without it makes it.
TEST_F(ConfigImportQV600Test, CommentsBeforeChangedItemsLeaveTheChanges) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    readback::expectCommentsChangeNothing(
        *sim_, [&](const std::string &text) { return importText(text); }, exported(),
        changedItems(), [&] { return apilog(); });
}

// Indentation of hundreds of blanks before those changes, or before a comment
// right above them, leaves the changes as the list without it makes them.
TEST_F(ConfigImportQV600Test, IndentationAndBlankRunsLeaveTheChanges) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    readback::expectIndentationChangesNothing(
        *sim_, [&](const std::string &text) { return importText(text); }, exported(),
        changedItems(), [&] { return apilog(); });
}

// ---- Refusals ----

struct Refusal {
    const char *from;
    const char *to;
    const char *after;  // the edit applies after this text ("" from the start)
    int code;
    const char *message;  // a text of the API log ("" none)
};

// Every refusal sends no MODE SELECT.
TEST_F(ConfigImportQV600Test, OneLineEditsAreRefusedWithTheirCodes) {
    const Refusal rows[] = {
        {"Configuration Information list.", "Configuration list.", "", 1047, "There is no header."},
        {"Serial Number :", "Serial No :", "", 1047, "Header Error."},
        {"---- CommonInformation ----", "---- Common ----", "", 1061, ""},
        {"MappingMode = ON", "Mapping = ON", "", 1061, ""},
        {"MappingMode = ON", "MappingMode = on", "", 1062, ""},
        {"---- CTL1 ----", "---- CTLX ----\n---- CTL1 ----", "", 1063, ""},
        {" ---- PortB ----", " ---- PortX ----\n ---- PortB ----", "", 1064, ""},
        {"  ---- PortOption ----", "  ---- PortOptions ----", "", 1056, ""},
        {"Reset/LIP Mode(Signal) = ON", "Reset/LIP Mode(Signal) = YES", "", 1056, ""},
        {"Reset/LIP Mode(Signal) = ON", "Reset/LIP Mode = ON", "", 1056, ""},
        {"   ---- HostGroupInformation ----", "   ---- HostGroupInfo ----", "", 1057, ""},
        {"HostGroupNumber = 0", "HostGroup = 0", "", 1057, ""},
        {"HostGroupName = \"grp0\"", "HostGroupTitle = \"grp0\"", "", 1057, ""},
        {"HostGroupNumber = 0", "HostGroupNumber = 5 x", "", 1286, ""},
        {"HostGroupNumber = 0", "HostGroupNumber = 128", "", 1286, ""},
        {"HostGroupNumber = 0", "HostGroupNumber = 99999999999", "", 1286, ""},
        {"HostGroupNumber = 3", "HostGroupNumber = 0", "", 1293, ""},
        {"HostGroupName = \"group three\"", "HostGroupName = \"grp0\"", "", 1290, ""},
        {"HostGroupName = \"grp0\"", "HostGroupName = \"a*b\"", "", 1285,
         "Host group name is invalid"},
        {"HostGroupName = \"grp0\"", "HostGroupName = \"grp0\" ", "", 261, ""},
        {"HostGroupName = \"grp0\"", "HostGroupName = \"grp0\" x", "", 261, ""},
        {"   ---- HostSystemConfiguration ----", "   ---- HostSystem ----", "", 1345,
         "hostsystemconf header error. expect=---- HostSystemConfiguration ----, "
         "recv=---- HostSystem ----"},
        {"Platform = HP-UX", "Platform = NoSuchSystem", "", 1345,
         "platform parameter error. recv=NoSuchSystem"},
        {"Platform = HP-UX", "Plat = HP-UX", "", 1345, "platform name error."},
        {"Alternate Path = PV Link", "Alternate Path = x", "", 1345,
         "alternatepath parameter error. recv=x"},
        {"Failover = MC/ServiceGuard", "Failover = y", "", 1345, "failover parameter error. recv=y"},
        {"    Additional Parameters", "    Additional", "", 1345, "addparameters name error."},
        {"     None", "     Nonsense", "", 1345, "addparameters parameter error. recv=Nonsense"},
        {"   ---- HostGroupOption ----", "   ---- HostGroupOptions ----", "", 1345, ""},
        {"Host Connection Mode 1 = Standard Mode", "Host Connection Mode 1 = Unknwn", "", 1058,
         ""},
        {"    Host Connection Mode 2", "    Host Connection Mode 3", "", 1058, ""},
        {"SPC-2 Mode = ON", "SPC-2 Mode = On", "", 1058, ""},
        {"SPC-2 Mode = ON", "SPC-3 Mode = ON", "", 1058, ""},
        {"      H-LUN      LUN", "      H-LUN", "", 1059, ""},
        {"        255      300", "        0      300", "", 1059, ""},
        {"        255      300", "        256      300", "", 1059, ""},
        {"        255      300", "        254      5", "", 1059, ""},
        {"        255      300", "        254      512", "", 1059, ""},
        {"        255      300", "        254      99999999999", "", 1059, ""},
        {"        255      300", "        254      1 2", "", 1059, ""},
        {"  ---- FibreSecurityInformation ----", "  ---- FibreSecurity ----", "", 1060, ""},
        {"SecurityCheckLevel = AllCommand", "SecurityCheckLevel = All", "", 1060, ""},
        {"     LUN = 0,2,4", "     LUN = 0, 2,4", "", 1060, ""},
        {"     LUN = 0,2,4", "     LUN = 4-2,4", "", 1060, ""},
        {"     LUN = 0,2,4", "     LUN = 511,512", "", 1060, ""},
        {"   NodeName/PortName = 200000E08B000001 210000E08B000001",
         "   LUN = 1\n   NodeName/PortName = 200000E08B000001 210000E08B000001", "", 1060, ""},
        {"NodeName/PortName = 200000E08B000001 210000E08B000001",
         "NodeName/PortName = 200000E08B00001 210000E08B000001", "", 1287, ""},
        {"NodeName/PortName = 200000E08B000001 210000E08B000001",
         "NodeName/PortName = 200000E08B000001 210000E08B0001", "", 1288, ""},
        {"NodeName/PortName = 200000E08B000002 210000E08B000002",
         "NodeName/PortName = 200000E08B000002 210000E08B000001", "", 1292, ""},
        {"NodeName/PortName = 200000E08B000001 210000E08B000001",
         "NodeName/PortName = 200000E08B000001", "", 1060, ""},
        {"  --- LUNManagementInformation ---", "  --- LUNManagement ---", "", 1289, ""},
        {"NodeName/PortName = 200000E08B000001 210000E08B000001",
         "NodeName/PortName = 0000000000000000 210000E08B000001", "--- LUNManagement", 1287,
         ""},
        {"NodeName/PortName = 200000E08B000001 210000E08B000001",
         "NodeName/PortName = 200000E08B000001 0000000000000000", "--- LUNManagement", 1287,
         ""},
        {"NodeName/PortName = 200000E08B000001 210000E08B000001",
         "NodeName/PortName = 200000E08B000001 21000E08B000001", "--- LUNManagement", 1288, ""},
        {"NodeName/PortName = 200000E08B000002 210000E08B000002",
         "NodeName/PortName = 200000E08B000002 210000E08B000001", "--- LUNManagement", 1292,
         ""},
        {"    Name = \"h2\"", "    Name = \"hostalpha-long12\"", "", 1291, ""},
        {"    Name = \"h2\"", "    Name = \"a:b\"", "", 1285, ""},
        {"    Name = \"h2\"", "    Nick = \"h2\"", "", 1289, ""},
        {"    HostGroupNumber = 3", "    HostGroupNumber = 5", "--- LUNManagement", 1282, ""},
        {"    HostGroupNumber = 3", "    HostGroupNumber = 3 3", "--- LUNManagement", 1286, ""},
        {"    HostGroupNumber = 3", "    HostGroupNo = 3", "--- LUNManagement", 1289, ""},
        {"   ---- HostGroupInformation ----\n    HostGroupNumber = 0\n    HostGroupName = \"b0\"",
         "   ---- HostGroupInformation ----\n    HostGroupNumber = 1\n    HostGroupName = \"b0\"",
         "", 1294, ""},
    };
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    const std::string base = exported();
    for (const Refusal &r : rows) {
        SCOPED_TRACE(std::string(r.from) + " -> " + r.to);
        const std::string text = edit(base, r.from, r.to, r.after);
        ASSERT_FALSE(text.empty());
        clear();
        forgetLog();
        EXPECT_EQ(importText(text), r.code);
        if (r.message[0] != '\0') {
            EXPECT_TRUE(newLogHas(r.message)) << apilog();
        }
        EXPECT_TRUE(selects().empty());
    }
    // A file that ends early: 261; a missing file: 260.
    clear();
    const std::size_t lastPort = base.rfind(" ---- PortB ----\n");
    EXPECT_EQ(importText(base.substr(0, lastPort + 17)), 261);
    EXPECT_EQ(import(path("missing.txt")), 260);
    EXPECT_TRUE(selects().empty());
}

// An item line whose double quote is still open at its line feed, or with a
// NUL in it, is unreadable: refused with 261, never read together with the
// line after it, and nothing is written.
TEST_F(ConfigImportQV600Test, AnItemLineWithAnOpenQuoteOrANulIsRefused) {
    const std::string nul(1, '\0');
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    readback::expectEachEditRefused(
        *sim_, [&](const std::string &text) { return importText(text); }, exported(),
        {
            // Quotes left open: a group name, inside an option's word.
            {"    HostGroupName = \"grp0\"\n", "    HostGroupName = \"grp0\n"},
            {"     Same Node Name Mode = OFF\n", "     Same Node Name Mode = O\"FF\n"},
            // NUL bytes: before an option line's line feed, inside its word,
            // after a mapping row.
            {"   Reset/LIP Mode(Signal) = ON\n", "   Reset/LIP Mode(Signal) = ON" + nul + "\n"},
            {"   Reset/LIP Mode(Signal) = ON\n", "   Reset/LIP Mode(Signal) = O" + nul + "N\n"},
            {"          0        5\n", "          0        5" + nul + "\n"},
        },
        261, [&] { return apilog(); });
}

// A quoted host-group name is read by its quotes wherever the file's
// 256-byte pieces end (a line is read less its indentation and the blanks
// after the first of a run): a name still open at a piece's end, its line
// feed in the next piece, is 261 however the blanks before it stand; a name
// whose text joins into a line of 255 characters, its closing quote in the
// next piece, is a name too long (1285); nothing is written after either.
// A name closed in the next piece is read as the same name on one piece:
// its blanks inside the quotes, before or after it, are dropped as there.
TEST_F(ConfigImportQV600Test, AQuotedNameIsReadByItsQuotesAcrossPieces) {
    const std::string blanks235(235, ' ');
    const std::string nameLine = "    HostGroupName = \"grp0\"\n";
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    const std::string original = exported();
    const auto importList = [&](const std::string &text) { return importText(text); };
    readback::expectEachEditRefused(
        *sim_, importList, original,
        {
            {nameLine, "    HostGroupName = \"grpX" + blanks235 + "\n"},
            {nameLine, "    HostGroupName" + std::string(300, ' ') + "= \"grpX" + blanks235 + "\n"},
        },
        261, [&] { return apilog(); });
    readback::expectEachEditRefused(
        *sim_, importList, original,
        {{nameLine, "    HostGroupName = \"" + std::string(239, 'g') + "\"\n"}}, 1285,
        [&] { return apilog(); });
    const std::vector<readback::LineChange> renamed = {
        {nameLine, "    HostGroupName = \"grpX\"\n"}};
    readback::expectVariantsLeaveTheChanges(
        *sim_, importList, original, renamed,
        {
            {"the closing quote in the next piece",
             readback::changedList(
                 original, {{nameLine, "    HostGroupName = \"grpX" + blanks235 + "\"\n"}}, "")},
            {"the name across the piece's end after blanks in its quotes",
             readback::changedList(
                 original,
                 {{nameLine, "    HostGroupName = \"" + std::string(236, ' ') + "grpX\"\n"}}, "")},
        },
        [&] { return apilog(); }, {});
}

// A host group name written right after its "=" is read whole, quoted or
// not: the list leaves the pages the list with a blank there leaves (the
// group named "grpX", never "rpX").
TEST_F(ConfigImportQV600Test, ANameRightAfterItsEqualsSignIsReadWhole) {
    const std::string nameLine = "    HostGroupName = \"grp0\"\n";
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    const std::string original = exported();
    readback::expectVariantsLeaveTheChanges(
        *sim_, [&](const std::string &text) { return importText(text); }, original,
        {{nameLine, "    HostGroupName = grpX\n"}},
        {
            {"quoted, right after the equals sign",
             readback::changedList(original, {{nameLine, "    HostGroupName =\"grpX\"\n"}}, "")},
            {"unquoted, right after the equals sign",
             readback::changedList(original, {{nameLine, "    HostGroupName =grpX\n"}}, "")},
        },
        [&] { return apilog(); }, {});
    // The last list taken: host group 0 of controller 0, port 0 is named
    // "grpX" in 3E/35 (its name at entry + 8).
    const arraysim::Bytes groups = storedBody(0x35);
    const std::size_t at = hostconfig::Layout{false}.groupEntry(0, 0, 0) + 8;
    ASSERT_GE(groups.size(), at + 8);
    EXPECT_EQ(arraysim::toHex(arraysim::Bytes(groups.begin() + at, groups.begin() + at + 8)),
              "67 72 70 58 00 00 00 00");
}

// The array of the placeholder tests: fullConfig with host group 3 of
// controller 0, port 0 in TRESPASS mode on AIX. With absent, the option
// slots of host group 5 carry a platform, a mode and an additional-parameter
// bit of no name.
HostConfig placeholderConfig(bool absent) {
    HostConfig cfg = fullConfig();
    cfg.groups[1].option = 0x2000;
    cfg.groups[1].platform = 3;
    if (absent) {
        Group g5 = group(0, 0, 5, "five");
        g5.option = 0x4000;
        g5.platform = 99;
        g5.special = 0x40;
        cfg.groups.push_back(g5);
    }
    return cfg;
}

class ConfigImportQV600PlaceholderTest : public ConfigImportQV600Test {
  protected:
    // The list of placeholderConfig(false); then placeholderConfig(true)
    // placed, its list (host group 5 in it) exported into *absent, and host
    // group 5 taken off the array's host-group list (3E/35).
    std::string placeArray(std::string *absent) {
        EXPECT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
        placeHostConfig(placeholderConfig(false));
        const std::string named = exported();
        placeHostConfig(placeholderConfig(true));
        *absent = exported();
        arraysim::Bytes groups = storedBody(0x35);
        groups.at(hostconfig::Layout{false}.groupEntry(0, 0, 5)) = 0;
        putPage(0x35, groups);
        return named;
    }
};

// A placeholder is taken only where the writer puts it for the value the
// array holds: "---" over a platform, alternate path or failover of a name,
// "Unknown" over a connection mode of a word, and either over a host group
// the array does not hold (host group 5 of the second list), are refused
// with the codes of those values, and the array's pages stay as they were.
TEST_F(ConfigImportQV600PlaceholderTest, OverANamedValueOrAnAbsentGroupTheyAreRefused) {
    std::string absent;
    const std::string named = placeArray(&absent);
    ASSERT_NE(absent.find("    HostGroupName = \"five\"\n\n   ---- HostSystemConfiguration ----\n"
                          "    Platform = ---\n"),
              std::string::npos)
        << absent;
    struct Case {
        const std::string *list;
        Refusal edit;
    };
    const Case rows[] = {
        {&named,
         {"Platform = AIX", "Platform = ---", "", 1345, "platform parameter error. recv=---"}},
        {&named,
         {"Platform = HP-UX", "Platform = ---", "", 1345, "platform parameter error. recv=---"}},
        {&named,
         {"Alternate Path = PV Link", "Alternate Path = ---", "", 1345,
          "alternatepath parameter error. recv=---"}},
        {&named,
         {"Failover = Tru Cluster", "Failover = ---", "", 1345,
          "failover parameter error. recv=---"}},
        {&named,
         {"Host Connection Mode 1 = TRESPASS Mode", "Host Connection Mode 1 = Unknown", "", 1058,
          ""}},
        {&named,
         {"Host Connection Mode 1 = Standard Mode", "Host Connection Mode 1 = Unknown", "", 1058,
          ""}},
        // Host group 5: its platform as listed, then its mode once the
        // platform has a name.
        {&absent,
         {"Platform = ---", "Platform = ---", "\"five\"", 1345,
          "platform parameter error. recv=---"}},
        {&absent, {"Platform = ---", "Platform = HP-UX", "\"five\"", 1058, ""}},
    };
    for (const Case &c : rows) {
        const Refusal &r = c.edit;
        SCOPED_TRACE(std::string(r.from) + " -> " + r.to + " after " + r.after);
        const std::string text = edit(*c.list, r.from, r.to, r.after);
        ASSERT_FALSE(text.empty());
        forgetLog();
        readback::expectRefusalChangesNothing(
            *sim_, [&] { return importText(text); }, r.code, [&] { return apilog(); });
        if (r.message[0] != '\0') {
            EXPECT_TRUE(newLogHas(r.message)) << apilog();
        }
    }
}

// "---" among the additional parameters of a host group the array does not
// hold keeps nothing of the bits its option slots carry: the group is
// created with none.
TEST_F(ConfigImportQV600PlaceholderTest, AdditionalParametersOfAnAbsentGroupKeepNoBits) {
    std::string text;
    placeArray(&text);
    text = edit(text, "Platform = ---", "Platform = HP-UX", "\"five\"");
    text = edit(text, "Host Connection Mode 1 = Unknown", "Host Connection Mode 1 = Standard Mode",
                "\"five\"");
    ASSERT_NE(text.find("    Additional Parameters\n     ---\n", text.find("\"five\"")),
              std::string::npos)
        << text;
    clear();
    ASSERT_EQ(importText(text), 0) << apilog();
    expectGroupFiveHasNoAdditionalParameters(exported());
}

// Names and rows by revision: nine characters only from "x6x9/M", "SPC-2
// Mode" only from "x6xA/R", "Read Frame Min 128 Byte Mode" from "0651/M",
// the host-system configuration from "x6x5".
TEST_F(ConfigImportQV600Test, RevisionGates) {
    struct Gate {
        const char *revision;
        const char *from;
        const char *to;
        int code;
    };
    const Gate gates[] = {
        {"0658/M", "HostGroupName = \"g00\"", "HostGroupName = \"ninechars\"", 1285},
        {"0659/M", "HostGroupName = \"g00\"", "HostGroupName = \"ninechars\"", 0},
        {"0659/M", "Third Party Process Logout Mode = OFF",
         "Third Party Process Logout Mode = OFF\n     SPC-2 Mode = ON", 1058},
        {"065A/R", "Third Party Process Logout Mode = OFF",
         "Third Party Process Logout Mode = OFF\n     SPC-2 Mode = ON", 0},
        {"0650/M", "Third Party Process Logout Mode = OFF",
         "Third Party Process Logout Mode = OFF\n     SRC Read Command Reject Mode = ON", 0},
        {"0650/M", "LIP Port All Reset Mode = OFF",
         "LIP Port All Reset Mode = OFF\n   Read Frame Min 128 Byte Mode = ON", 1296},
        {"0654/D", "   ---- HostGroupOption ----",
         "   ---- HostSystemConfiguration ----\n   ---- HostGroupOption ----", 1344},
    };
    for (const Gate &g : gates) {
        SCOPED_TRACE(std::string(g.revision) + " " + g.to);
        ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", g.revision, false));
        placeHostConfig(bareConfig(false, 2));
        const std::string text = edit(exported(), g.from, g.to);
        ASSERT_FALSE(text.empty());
        clear();
        forgetLog();
        EXPECT_EQ(importText(text), g.code) << apilog();
        if (g.code == 1344) {
            EXPECT_TRUE(newLogHas("microversion error"));
        }
        EXPECT_EQ(selects().size(), g.code == 0 ? 7u : 0u);
    }
}

// ---- The unit-configuration check ----

TEST_F(ConfigImportQV600Test, FilesForOtherControllersOrPortsAre1328) {
    // A dual file on a single array and the reverse.
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R", true));
    placeHostConfig(bareConfig(true, 2));
    const std::string dual = exported();
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R", false));
    placeHostConfig(bareConfig(false, 2));
    const std::string single = exported();
    clear();
    EXPECT_EQ(importText(dual), 1328);
    // A missing and an extra port section.
    EXPECT_EQ(importText(edit(single, " ---- PortB ----", " ---- PortA ----")), 1328);
    EXPECT_EQ(importText(edit(single, "\n\n\n", "\n\n ---- PortC ----\n")), 1328);
    EXPECT_TRUE(selects().empty());
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R", true));
    placeHostConfig(bareConfig(true, 2));
    clear();
    EXPECT_EQ(importText(single), 1328);
    EXPECT_TRUE(selects().empty());

    // QV600H with port 1 of controller 0 unmounted: the list of a fully
    // mounted array does not fit.
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600H", "", true));
    placeHostConfig(bareConfig(true, 4));
    const std::string full = exported();
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600H", "", true, {{1641, arraysim::hex("00"), -1}}));
    placeHostConfig(bareConfig(true, 4));
    clear();
    EXPECT_EQ(importText(full), 1328) << apilog() << cdbs();
    EXPECT_TRUE(selects().empty());
}

// ---- Mapping guard ----

TEST_F(ConfigImportQV600Test, GuardedLusStopTheImport) {
    struct Case {
        const char *what;
        int guarded;
        bool fileOff;  // the file's mapping mode "OFF"
        const char *revision;
        int code;
        const char *message;
    };
    const Case cases[] = {
        {"mapped on the array", 5, false, "065A/R", 1536,
         "Mapping Guard Check Error (QV:[0][0][0][0]=5 -> File:[5])"},
        {"only in the file", 9, false, "065A/R", 1536,
         "Mapping Guard Check Error (File:[0][0][3][2]=9 <- QV:[-1])"},
        {"mode on to off", 100, true, "065A/R", 1536,
         "Mapping Guard Check Error (MappingMode:ON->OFF)"},
        {"no LU guarded", -1, false, "065A/R", 0, ""},
        {"below x6x9/M", 5, false, "0658/M", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", c.revision));
        HostConfig cfg = bareConfig(true, 2);
        cfg.groups[0].mapping = {{0, 5}};
        cfg.groups.push_back(group(0, 0, 3, "three"));
        if (c.guarded >= 0)
            cfg.guarded = {c.guarded};
        placeHostConfig(cfg);
        std::string text = exported();
        text = edit(text, "      H-LUN      LUN\n   -- HostGroupInformationEnd",
                    "      H-LUN      LUN\n          2        9\n   -- HostGroupInformationEnd",
                    "HostGroupNumber = 3");
        if (c.fileOff)
            text = edit(text, "MappingMode = ON", "MappingMode = OFF");
        ASSERT_FALSE(text.empty());
        clear();
        forgetLog();
        EXPECT_EQ(importText(text), c.code);
        if (c.message[0] != '\0') {
            EXPECT_TRUE(newLogHas(c.message)) << apilog();
        }
        EXPECT_EQ(selects().size(), c.code == 0 ? 7u : 0u);
    }
}

// ---- The writes ----

TEST_F(ConfigImportQV600Test, TheSevenWritesInOrder) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    const std::string text = exported();
    clear();
    ASSERT_EQ(importText(text), 0);
    const std::vector<int> want = {0x81, 0x35, 0x35, 0x18, 0x80, 0x81, 0x81};
    EXPECT_EQ(selects(), want);
}

// The mapping write fails: host groups stay re-created and options written,
// the security settings (LUN management with its WWN entries, fibre
// security with its lists) are as they were read, the injected code is
// returned.
TEST_F(ConfigImportQV600Test, AFailedWritePutsTheSecurityBack) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    std::string text = exported();
    text = edit(text, "HostGroupName = \"b0\"", "HostGroupName = \"renamed\"");
    text = edit(text, "   Security = ON\n   SecurityCheckLevel", "   Security = OFF\n   SecurityCheckLevel");
    ASSERT_FALSE(text.empty());
    const arraysim::Bytes security = storedBody(0x81);
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00)
                        .forOpcode(0x55)
                        .afterPassing(4));
    clear();
    const int rc = importText(text);
    EXPECT_EQ(rc, QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    // The failed mapping write carries no data; the fibre security and the
    // LUN management are written back.
    const std::vector<int> want = {0x81, 0x35, 0x35, 0x18, -1, 0x81, 0x81};
    EXPECT_EQ(selects(), want);
    EXPECT_TRUE(storedBody(0x81) == security);
    const std::string after = exported();
    EXPECT_NE(after.find("HostGroupName = \"renamed\""), std::string::npos);
    EXPECT_NE(after.find("Reset/LIP Mode(Signal) = ON"), std::string::npos);
}

}  // namespace
}  // namespace cfgimport600
