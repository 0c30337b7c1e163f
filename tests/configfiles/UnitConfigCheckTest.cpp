// The unit-configuration check of the importer base: the controller sections
// and the port section of a system-parameter file against the condition of a
// QV600 (two ports per controller).
#include <gtest/gtest.h>
#include <stdio.h>

#include <cstring>
#include <memory>
#include <string>

#include "brelmox/results.h"
#include "core/foundation/TokenCutter.h"
#include "core/unit/Unit.h"
#include "features/common/ParamFileImport.h"
#include "tests/support/TestHome.h"

namespace importtest {

using testsupport::writeFile;

const char *const kCheckSeparators[] = {"---- CTL0 Parameter ----", "---- CTL1 Parameter ----",
                                        nullptr};
const char *const kCheckHeaders[] = {"Default Controller", nullptr};

class CheckImport : public ParamFileImport {
  public:
    using ParamFileImport::getLine;
    explicit CheckImport(Unit *u) { unit = u; }
    TextList getCTLSeparator() override { return kCheckSeparators; }
    TextList getDefCtlHeader() override { return kCheckHeaders; }
    TokenCutter &cutter() { return *tokenCutter; }
    std::string name() const { return itemName; }
};

const char kHead[] =
    "System parameter list.\n"
    "\n"
    "QV Name : array1\n"
    "Date : 2026/12/13 05:47:07 \n"
    "Micro Program Revision : 065C/M\n"
    "Array Unit Type : QV600\n"
    "Serial Number : 60000001\n"
    "\n"
    "---- Common Parameter ----\n";

// The default-controller block listing the given port lines.
std::string ports(const std::string &lines) {
    return "  Default Controller\n" + lines + "  Data Share Mode = Used\n";
}

const char kPortsAB[] = "    Port A = Ctl0\n    Port B = Ctl1\n";
const char kCtl0[] = "---- CTL0 Parameter ----\n  Item = 0\n";
const char kCtl1[] = "---- CTL1 Parameter ----\n  Item = 1\n";
const char kEnd[] = "--- Parameter ---\n  FD Backup = OFF\n";

class UnitConfigCheckTest : public testsupport::HomeTest {
  protected:
    UnitConfigCheckTest() {
        unit_.setQVType(QV_TYPE_QV600);
        unit_.setDeviceType(0);
        unit_.updateVersion();
        memset(&cond_, 0xFF, sizeof cond_);
    }

    // The check of the file text against a condition with or without bit 7.
    int check(const std::string &text, bool dualBit) {
        EXPECT_TRUE(writeFile(path(), text));
        cond_.controller_condition = dualBit ? 0xA0 : 0x20;
        CheckImport imp(&unit_);
        return imp.checkUnitConfig(path().c_str(), &cond_);
    }

    std::string path() const { return homeFile("sysparam.txt"); }

    Unit unit_;
    UnitCondition cond_;
};

TEST_F(UnitConfigCheckTest, ControllerSectionsAgainstConditionBit7) {
    const std::string dual = kHead + ports(kPortsAB) + kCtl0 + kCtl1 + kEnd;
    const std::string single = kHead + ports(kPortsAB) + kCtl0 + kEnd;
    EXPECT_EQ(check(dual, true), 0);
    EXPECT_EQ(check(single, false), 0);
    EXPECT_EQ(check(dual, false), kFileUnitConfigMismatch);
    EXPECT_EQ(check(single, true), kFileUnitConfigMismatch);
    // Only the second section counts: a file with CTL1 alone is dual.
    EXPECT_EQ(check(kHead + ports(kPortsAB) + kCtl1 + kEnd, true), 0);
}

TEST_F(UnitConfigCheckTest, PortSectionAgainstTheModelsPorts) {
    const std::string tail = std::string(kCtl0) + kCtl1 + kEnd;
    EXPECT_EQ(check(kHead + ports(kPortsAB) + tail, true), 0);
    // Ports A and C of a two-port controller: the file's table reads 2, 0.
    EXPECT_EQ(check(kHead + ports("    Port A = Ctl0\n    Port C = Ctl0\n") + tail, true),
              kFileUnitConfigMismatch);
    // Port B alone.
    EXPECT_EQ(check(kHead + ports("    Port B = Ctl0\n") + tail, true), kFileUnitConfigMismatch);
    // No port section at all: nothing to compare.
    EXPECT_EQ(check(kHead + tail, true), 0);
}

TEST_F(UnitConfigCheckTest, HeadAndOpenFailures) {
    EXPECT_EQ(check("Configuration Information list.\n", false), kFileLineMismatch);
    CheckImport imp(&unit_);
    EXPECT_EQ(imp.checkUnitConfig(homeFile("missing.txt").c_str(), &cond_), QV_ERR_FILE_OPEN);
    // Nothing after the head: no section found.
    EXPECT_EQ(check(kHead, false), 0);
    EXPECT_EQ(check(kHead, true), kFileUnitConfigMismatch);
}

// A read error in mid-file ends the scans with its code (265), and a line
// the reader cannot read with the reader's 261: neither is taken for the end
// of the file, after which the second controller section would be missing
// (a different array's 1328).
TEST_F(UnitConfigCheckTest, AnUnreadableLineEndsTheScanWithItsCode) {
    cond_.controller_condition = 0x80;
    ASSERT_TRUE(writeFile(path(), kHead + ports(kPortsAB) + kCtl0 + kCtl1 + kEnd));
    CheckImport imp(&unit_);
    ASSERT_EQ(imp.openFile(path().c_str()), 0);
    imp.cutter().failReadsAfter(12);  // the head, then a few lines
    EXPECT_EQ(imp.checkUnitConfig(&cond_), 265);
    for (const std::string &line : {std::string(300, 'x') + "\n", std::string("Item = \"open\n"),
                                    std::string("Item = 1\0\n", 10)}) {
        SCOPED_TRACE(line.substr(0, 12));
        ASSERT_TRUE(writeFile(path(), kHead + ports(kPortsAB) + kCtl0 + line + kCtl1 + kEnd));
        CheckImport again(&unit_);
        ASSERT_EQ(again.openFile(path().c_str()), 0);
        EXPECT_EQ(again.checkUnitConfig(&cond_), 261);
    }
}

// The file checked is the file imported: after the check the open file is
// at its start again, even when the path now names another file.
TEST_F(UnitConfigCheckTest, CheckedAndImportedFromOneOpenFile) {
    ASSERT_TRUE(writeFile(path(), kHead + ports(kPortsAB) + kCtl0 + kCtl1 + kEnd));
    cond_.controller_condition = 0x80;
    CheckImport imp(&unit_);
    ASSERT_EQ(imp.openFile(path().c_str()), 0);
    ASSERT_EQ(imp.getLine(), 0);  // a read before the check does not matter
    ASSERT_EQ(imp.checkUnitConfig(&cond_), 0);
    const std::string other = homeFile("other.txt");
    ASSERT_TRUE(writeFile(other, "Other list.\n"));
    ASSERT_EQ(rename(other.c_str(), path().c_str()), 0);
    ASSERT_EQ(imp.getLine(), 0);
    EXPECT_EQ(imp.name(), "System parameter list.");
    // A check without an open file.
    CheckImport none(&unit_);
    EXPECT_EQ(none.checkUnitConfig(&cond_), QV_ERR_FILE_OPEN);
}

}  // namespace importtest
