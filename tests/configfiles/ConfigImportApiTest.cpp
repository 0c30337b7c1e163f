// QV_ConfigImport and QV_ConfigImportEx end to end against the simulated
// array: the frame (entry words, exit line, the refusals before the file),
// the section mask, and the QV600 differential import checked by the
// selects it sends and the list the array exports afterwards.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "tests/configfiles/ConfigImportKit.h"
#include "tests/support/TestHome.h"

namespace cfgimportapi {
namespace {

using cfgimportkit::bareConfig;
using cfgimportkit::edit;
using cfgimportkit::fullConfig;
using cfgimportkit::group;
using hostconfig::Group;
using hostconfig::HostConfig;
using testsupport::writeFile;

class ConfigImportApiTest : public cfgimportkit::ConfigImportTest {
  protected:
    int importEx(const std::string &text, unsigned long mask) {
        EXPECT_TRUE(writeFile(path(), text));
        return QV_ConfigImportEx("array1", nullptr, path().c_str(), mask);
    }
    int importAll(const std::string &text) {
        EXPECT_TRUE(writeFile(path(), text));
        return QV_ConfigImport("array1", nullptr, path().c_str());
    }
    // The text between the first occurrence of from and the next "-- " end
    // line after it.
    static std::string block(const std::string &text, const std::string &from) {
        const std::size_t at = text.find(from);
        if (at == std::string::npos)
            return "";
        return text.substr(at, text.find("HostGroupInformationEnd", at) - at);
    }
};

// ---- The frame ----

TEST_F(ConfigImportApiTest, EntryWordsResultAndExitLine) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    const std::string text = exported();
    ASSERT_TRUE(writeFile(path(), text));
    const std::string file = path();
    forgetLog();
    clear();
    ASSERT_EQ(QV_ConfigImport("array1", nullptr, file.c_str()), 0) << apilog();
    std::vector<std::string> lines = newLogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines.front().find("QV_ConfigImport"), std::string::npos);
    EXPECT_NE(lines.front().find("Execute"), std::string::npos);
    EXPECT_NE(lines.front().find(" 0x00000000 " + vendorpage::word(file.c_str())),
              std::string::npos)
        << lines.front();
    EXPECT_NE(lines.back().find("Exit    0x00000000"), std::string::npos) << lines.back();
    EXPECT_EQ(selects().size(), 7u);

    forgetLog();
    ASSERT_EQ(QV_ConfigImportEx("array1", nullptr, file.c_str(), 0x00808080UL), 0) << apilog();
    lines = newLogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines.front().find("QV_ConfigImportEx"), std::string::npos);
    EXPECT_NE(lines.front().find(vendorpage::word(file.c_str()) + " 0x00808080"),
              std::string::npos)
        << lines.front();
    EXPECT_NE(lines.back().find("Exit    0x00000000"), std::string::npos) << lines.back();

    // A file of other controllers: the reader's 1328 in the exit line, no select.
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R", false));
    placeHostConfig(bareConfig(false, 2));
    clear();
    forgetLog();
    EXPECT_EQ(QV_ConfigImport("array1", nullptr, file.c_str()), 1328);
    EXPECT_TRUE(newLogHas("Exit    0x00000530"));
    EXPECT_TRUE(selects().empty());
}

TEST_F(ConfigImportApiTest, RefusalsBeforeTheFile) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    const std::string missing = path("missing.txt");
    clear();
    forgetLog();
    // Null or empty path: 258 without a message.
    EXPECT_EQ(QV_ConfigImport("array1", nullptr, nullptr), 258);
    EXPECT_EQ(QV_ConfigImport("array1", nullptr, ""), 258);
    EXPECT_EQ(QV_ConfigImportEx("array1", nullptr, nullptr, 0), 258);
    EXPECT_FALSE(newLogHas("< Return"));
    // Section bits the QV600 does not take: 258 before the file is opened.
    for (unsigned long mask : {0x08000000UL, 0x1UL, 0x00C08081UL}) {
        SCOPED_TRACE(mask);
        forgetLog();
        EXPECT_EQ(QV_ConfigImportEx("array1", nullptr, missing.c_str(), mask), 258);
        EXPECT_FALSE(newLogHas("< Return"));
    }
    if (sizeof(unsigned long) > 4) {
        EXPECT_EQ(QV_ConfigImportEx("array1", nullptr, missing.c_str(),
                                    static_cast<unsigned long>(0x80) << 32),
                  258);
    }
    EXPECT_EQ(QV_ConfigImportEx("array1", nullptr, missing.c_str(), 0x00C08080UL), 260);
    EXPECT_TRUE(selects().empty());

    // RE500: 279 without a message.
    ASSERT_NO_FATAL_FAILURE(startAgain("RE500"));
    forgetLog();
    EXPECT_EQ(QV_ConfigImport("array1", nullptr, missing.c_str()), 279);
    EXPECT_EQ(QV_ConfigImportEx("array1", nullptr, missing.c_str(), 0), 279);
    EXPECT_FALSE(newLogHas("< Return"));
    EXPECT_TRUE(dialogues(0).empty());

    // A QV700 with NAS ports only: 4210.
    arraysim::ProfileOptions o;
    o.portKind[0] = {{2, 2, -1, -1}};
    o.portKind[1] = {{2, 2, -1, -1}};
    ASSERT_NO_FATAL_FAILURE(startAgain("QV700", true, o));
    sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
    forgetLog();
    EXPECT_EQ(QV_ConfigImport("array1", nullptr, missing.c_str()), 4210);
    EXPECT_TRUE(newLogHas("The fibre channel port or iSCSI port is not mounted."));
    EXPECT_EQ(QV_ConfigImportEx("array1", nullptr, missing.c_str(), 0x00C08080UL), 4210);
}

// A mask of 0 reads and checks the whole file and sends nothing.
TEST_F(ConfigImportApiTest, MaskZeroChecksAndWritesNothing) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    const std::string text = exported();
    clear();
    EXPECT_EQ(importEx(text, 0), 0);
    EXPECT_EQ(importEx(edit(text, "HostGroupNumber = 3", "HostGroupNumber = 128"), 0), 1286);
    EXPECT_TRUE(selects().empty());
    EXPECT_TRUE(reads(0x35).empty());
}

// ---- The QV600 differential import ----

TEST_F(ConfigImportApiTest, PortOptionsAloneReadNoHostGroups) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    std::string text = exported();
    text = edit(text, "Reset/LIP Mode(Process) = OFF", "Reset/LIP Mode(Process) = ON");
    text = edit(text, "HostGroupName = \"b0\"", "HostGroupName = \"other\"");
    clear();
    ASSERT_EQ(importEx(text, 0x00800000UL), 0) << apilog();
    EXPECT_EQ(selects(), std::vector<int>{0x18});
    EXPECT_TRUE(reads(0x35).empty());
    const std::string after = exported();
    EXPECT_NE(after.find("Reset/LIP Mode(Signal) = ON\n   Reset/LIP Mode(Process) = ON"),
              std::string::npos);
    EXPECT_NE(after.find("HostGroupName = \"b0\""), std::string::npos);
}

// Groups on both sides keep the array's name; with only the WWN section
// selected, a created group gets the file's options and mapping, a deleted
// group zero options and no LUs, the others keep the array's.
TEST_F(ConfigImportApiTest, DifferingGroupsWithTheWwnSectionOnly) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    HostConfig array = fullConfig();
    Group extra = group(1, 1, 7, "gone");
    extra.option = 0x800;
    extra.mapping = {{4, 40}};
    array.groups.push_back(extra);
    placeHostConfig(array);
    const std::string arrayList = exported();
    // The file: group 3 renamed with other options, group 7 of 1/B gone, a
    // new group 9 on 0/B with its own options and mapping.
    std::string text = edit(arrayList, "HostGroupName = \"group three\"",
                            "HostGroupName = \"renamed\"");
    text = edit(text, "Host Connection Mode 1 = Wolfpack Mode", "Host Connection Mode 1 = Standard Mode");
    const std::string gone = block(text, "    HostGroupNumber = 7");
    ASSERT_FALSE(gone.empty());
    const std::size_t start = text.rfind("   ---- HostGroupInformation ----", text.find(gone));
    const std::size_t stop = text.find("\n", text.find("-- HostGroupInformationEnd", start)) + 1;
    const std::string goneBlock = text.substr(start, stop - start);
    text.erase(start, stop - start);
    std::string created = edit(goneBlock, "HostGroupNumber = 7", "HostGroupNumber = 9");
    created = edit(created, "\"gone\"", "\"new9\"");
    created = edit(created, "          4       40", "          6       60");
    const std::size_t bList = text.find("HostGroupListEnd", text.find(" ---- PortB ----"));
    text.insert(text.rfind("\n", bList) + 1, created);
    clear();
    ASSERT_EQ(importEx(text, 0x00000080UL), 0) << apilog();
    // Port security off on 0/B: switched on for the options, the WWN
    // section then sets every port as the file says.
    EXPECT_EQ(selects(), (std::vector<int>{0x81, 0x35, 0x18, 0x80, 0x81}));
    const std::string after = exported();
    EXPECT_NE(after.find("HostGroupName = \"group three\""), std::string::npos) << after;
    EXPECT_EQ(after.find("\"renamed\""), std::string::npos);
    EXPECT_NE(block(after, "HostGroupName = \"group three\"")
                  .find("Host Connection Mode 1 = Wolfpack Mode"),
              std::string::npos);
    const std::string newBlock = block(after, "HostGroupName = \"new9\"");
    EXPECT_NE(newBlock.find("Host Connection Mode 1 = Open VMS Mode"), std::string::npos)
        << after;
    EXPECT_NE(newBlock.find("          6       60"), std::string::npos);
    EXPECT_EQ(after.find("\"gone\""), std::string::npos);
    // The deleted group's slot: zero options and no LUs on the array.
    const arraysim::Bytes options = storedBody(0x18);
    const hostconfig::Layout layout{false};
    const std::size_t o = layout.optionEntry(1, 1, 7);
    ASSERT_GT(options.size(), o + 16);
    EXPECT_EQ(arraysim::Bytes(options.begin() + static_cast<long>(o),
                              options.begin() + static_cast<long>(o + 16)),
              arraysim::Bytes(16, 0));
    const arraysim::Bytes mapping = storedBody(0x80);
    const std::size_t m = layout.mappingEntry(1, 1, 7, 4);
    ASSERT_GT(mapping.size(), m + 1);
    EXPECT_EQ(mapping[m], 0xFF);
    EXPECT_EQ(mapping[m + 1], 0xFF);
}

// Host-group options with one port's security off: every available port is
// switched on first and put back afterwards; with the WWN section too, each
// port ends as the file says.
TEST_F(ConfigImportApiTest, HostGroupOptionsSwitchTheSecurityOnAndBack) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    HostConfig cfg = fullConfig();  // port 0/A on, the others off
    placeHostConfig(cfg);
    const std::string text =
        edit(exported(), "Host Connection Mode 1 = Wolfpack Mode", "Host Connection Mode 1 = TRESPASS Mode");
    const arraysim::Bytes before = storedBody(0x81);
    clear();
    ASSERT_EQ(importEx(text, 0x00400000UL), 0) << apilog();
    EXPECT_EQ(selects(), (std::vector<int>{0x81, 0x18, 0x81}));
    EXPECT_TRUE(storedBody(0x81) == before);
    EXPECT_NE(exported().find("Host Connection Mode 1 = TRESPASS Mode"), std::string::npos);

    // With the WWN section: as the file says (port 1/A switched on).
    const std::string on = edit(text, "   Security = OFF\n  ---- PermissionList ----\n   NodeName/PortName = 200000E08B000003",
                                "   Security = ON\n  ---- PermissionList ----\n   NodeName/PortName = 200000E08B000003");
    ASSERT_FALSE(on.empty());
    clear();
    ASSERT_EQ(importEx(on, 0x00400080UL), 0) << apilog();
    EXPECT_EQ(selects(), (std::vector<int>{0x81, 0x18, 0x81}));
    const std::string after = exported();
    const std::size_t ctl1 = after.find("---- CTL1 ----");
    EXPECT_NE(after.find("  --- LUNManagementInformation ---\n   Security = ON", ctl1),
              std::string::npos);

    // A failing options write: the switches go back, the write's code returns.
    placeHostConfig(cfg);
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00)
                        .forOpcode(0x55)
                        .afterPassing(1));
    clear();
    EXPECT_EQ(importEx(text, 0x00400000UL), QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    EXPECT_EQ(selects(), (std::vector<int>{0x81, -1, 0x81}));
    EXPECT_TRUE(storedBody(0x81) == before);
}

// A failing WWN write, the last one, also puts the switches back and
// returns its code.
TEST_F(ConfigImportApiTest, AFailingWwnWritePutsTheSwitchesBack) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());  // port 0/A on, the others off
    const std::string text =
        edit(exported(), "Host Connection Mode 1 = Wolfpack Mode", "Host Connection Mode 1 = TRESPASS Mode");
    const arraysim::Bytes before = storedBody(0x81);
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00)
                        .forOpcode(0x55)
                        .afterPassing(2));
    clear();
    EXPECT_EQ(importEx(text, 0x00400080UL), QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    EXPECT_EQ(selects(), (std::vector<int>{0x81, 0x18, -1, 0x81}));
    EXPECT_TRUE(storedBody(0x81) == before);
}

// The guard: a guarded LU at the same slot passes, moved gives 1536 with no
// select; the mapping mode turned off with a guarded LU gives 1536.
TEST_F(ConfigImportApiTest, GuardedLusMayStayButNotMove) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    HostConfig cfg = fullConfig();
    cfg.guarded = {5};
    placeHostConfig(cfg);
    const std::string text = exported();
    clear();
    EXPECT_EQ(importEx(text, 0x00008000UL), 0) << apilog();
    EXPECT_EQ(selects(), std::vector<int>{0x80});
    clear();
    forgetLog();
    EXPECT_EQ(importEx(edit(text, "          0        5", "          1        5"), 0x00008000UL),
              1536);
    EXPECT_TRUE(newLogHas("Mapping Guard Check Error (QV:[0][0][0][0]=5 -> File:[-1])"))
        << apilog();
    EXPECT_EQ(importEx(edit(text, "MappingMode = ON", "MappingMode = OFF"), 0x00008000UL), 1536);
    EXPECT_TRUE(newLogHas("Mapping Guard Check Error (MappingMode:ON->OFF)"));
    EXPECT_TRUE(selects().empty());
}

// Two imports from two threads run one after the other under lock 9.
TEST_F(ConfigImportApiTest, TwoThreadsDoNotInterleave) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    ASSERT_TRUE(writeFile(path(), exported()));
    const std::string file = path();
    clear();
    int rc[2] = {-1, -1};
    std::thread a([&] { rc[0] = QV_ConfigImport("array1", nullptr, file.c_str()); });
    std::thread b([&] { rc[1] = QV_ConfigImport("array1", nullptr, file.c_str()); });
    a.join();
    b.join();
    EXPECT_EQ(rc[0], 0);
    EXPECT_EQ(rc[1], 0);
    const std::vector<int> one = {0x81, 0x35, 0x35, 0x18, 0x80, 0x81, 0x81};
    std::vector<int> both = one;
    both.insert(both.end(), one.begin(), one.end());
    EXPECT_EQ(selects(), both);
}

}  // namespace
}  // namespace cfgimportapi
