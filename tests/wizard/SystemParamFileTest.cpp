// QV_SystemParamExport and QV_SystemParamImport against simulated RE500 and
// QV600 arrays: the hand-written lists, the model gates, the argument checks,
// the order of the import's exchanges and the round trip.
#include <gtest/gtest.h>
#include <iconv.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/support/ReadBack.h"
#include "tests/support/StrayLines.h"
#include "tests/support/TestHome.h"
#include "tests/wizard/WizardArray.h"

namespace {

using vendorpage::Bytes;
using Written = std::vector<std::pair<int, int>>;

std::string eucJpOf(const std::string &text) {
    iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return "<no iconv>";
    }
    std::string in = text;
    std::vector<char> out(in.size() * 4 + 4);
    char *ip = &in[0];
    size_t il = in.size();
    char *op = out.data();
    size_t ol = out.size();
    const size_t rc = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    return rc == static_cast<size_t>(-1) ? "<bad>" : std::string(out.data(), op);
}

std::string withoutDate(const std::string &text) {
    static const std::regex date(R"(\nDate : [0-9/: ]*\n)");
    return std::regex_replace(text, date, "\nDate : nnnn/nn/nn nn:nn:nn \n");
}

std::string goldenList(const std::string &name) {
    return testsupport::readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/wizard/data/" + name);
}

class SystemParamFileTest : public wizardtest::WizardArrayTest {
  protected:
    // The array with the settings of the hand-written lists (on two
    // controllers unless dual is false).
    void startSettled(const std::string &model, const char *revision, bool dual = true) {
        arraysim::ProfileOptions o;
        o.revision = {{revision, revision}};
        QV_UnitDelete("array1");
        startRegistered(model, dual, o);
        putWizardPages(model == "QV600" ? 3 : 2);
        auto p = std::make_unique<WizardParam>();
        ASSERT_EQ(QV_GetWizardParam("array1", revision, 0, p.get()), 0);
        WZDualConfig &d = p->dual_conf;
        d.startup_attr = 10;
        d.data_share = 8;
        d.port_d_ctl[0] = 1;
        d.delay_time = 30;
        p->option.common = 0x08;
        // Multipath (Controller) is a RE500 item the QV600 list does not carry.
        p->e_option.common = (model == "QV600" ? 0 : 0x4000) | 0x0800 | 0x0200;
        p->e_option2.common = 0x8000 | 0x1000 | (model == "QV600" ? 0x0400 | 0x0080 : 0);
        p->mode_param.striping = 2;
        p->mode_param.failures = 0x80;
        p->inquiry.command_que = 0x08;
        p->inquiry.cache_mode = 4;
        std::strcpy(p->inquiry.vendor, "PLENVORS");
        std::strcpy(p->inquiry.product, model == "QV600" ? "QV600-DISK-ARRAY" : "RE500-DISK-ARRAY");
        std::strcpy(p->inquiry.web_title, "Array One");
        std::strcpy(p->inquiry.rom_micro, "05");
        std::strcpy(p->inquiry.ram_micro, "09");
        for (int c = 0; c < 2; ++c) {
            p->ctl_opt[c].id_mode = 1;
            std::strcpy(p->ctl_opt[c].id_front, c == 0 ? "CTLNAME0" : "CTLNAME1");
            p->ctl_opt[c].error_out_mode = c == 0 ? 8 : 24;
            p->ctl_opt[c].write_verify_mode = c == 0 ? 0x20 : 0;
            std::strcpy(p->lan_conf[c].subnet, "255.255.255.0");
            std::strcpy(p->lan_conf[c].gateway, "10.0.0.254");
        }
        ASSERT_EQ(QV_SetWizardParam("array1", p.get(), revision, 0), 0);
        clear();
        forgetLog();
    }
    // The wizard pages as stored, without the FD-backup request bit (bit 7
    // of byte 7), which a write sets from the list's "FD Back UP = YES".
    std::vector<Bytes> wizardPages() const {
        std::vector<Bytes> out = {storedBody(0x03), storedBody(0x04), storedBody(0x05)};
        for (Bytes &b : out) {
            if (b.size() > 7) {
                b[7] &= 0x7F;
            }
        }
        return out;
    }
    // The same bit as a write-only bit of the pages' stored replies.
    static std::vector<readback::WriteOnly> fdBackupBit() {
        return {{0x03, 7, 1, 1, 0x80}, {0x04, 7, 1, 1, 0x80}, {0x05, 7, 1, 1, 0x80}};
    }
    // A kit check of a list and its changes (readback::expectCommentsChangeNothing
    // and its kind).
    using ChangedListCheck = void (*)(arraysim::Array &,
                                      const std::function<int(const std::string &)> &,
                                      const std::string &,
                                      const std::vector<readback::LineChange> &,
                                      const std::function<std::string()> &,
                                      const std::vector<readback::WriteOnly> &);
    // check over each of changedLists, on the list its array exports.
    void checkChangedLists(ChangedListCheck check);
};

TEST_F(SystemParamFileTest, ExportWritesTheHandWrittenLists) {
    struct Case {
        const char *model;
        const char *revision;
        const char *golden;
    };
    const Case cases[] = {{"RE500", "050L/F", "re500_050LF_dual"},
                          {"QV600", "0677/A", "qv600_0677A_dual"}};
    for (const Case &c : cases) {
        startSettled(c.model, c.revision);
        for (int language : {0, 1}) {
            const std::string path = homeFile("list.txt");
            ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, language), 0);
            const std::string want =
                language == 0 ? goldenList(std::string(c.golden) + "_en.txt")
                              : eucJpOf(goldenList(std::string(c.golden) + "_ja.utf8.txt"));
            EXPECT_EQ(withoutDate(testsupport::readFile(path)), want) << c.golden << language;
        }
        EXPECT_TRUE(writes().empty());
    }
}

TEST_F(SystemParamFileTest, ExportRefusalsKeepTheOldFile) {
    const std::string path = homeFile("list.txt");
    ASSERT_TRUE(testsupport::writeFile(path, "old list\n"));
    QV_UnitDelete("array1");
    startRegistered("QV700");
    forgetLog();
    EXPECT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, 0), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(newLogHas("Unsupported Device : device = 4"));
    EXPECT_EQ(QV_SystemParamImport("array1", path.c_str(), 0), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_EQ(QV_SystemParamExport("array1", nullptr, 0, 0), QV_ERR_INVALID_PARAMETER);

    startSettled("RE500", "050L/F");
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x3E, 0x04));
    EXPECT_NE(QV_SystemParamExport("array1", path.c_str(), 0, 0), 0);
    EXPECT_EQ(testsupport::readFile(path), "old list\n");
}

// A wizard mode other than 0 (current values) or 1 (values kept for export)
// is 258 before the unit is looked up: no exchange, the old file kept.
TEST_F(SystemParamFileTest, ExportRefusesOtherWizardModesBeforeAnyRead) {
    startSettled("RE500", "050L/F");
    const std::string path = homeFile("list.txt");
    ASSERT_TRUE(testsupport::writeFile(path, "old list\n"));
    for (int mode : {2, -1, 3, INT_MAX, INT_MIN, INT_MAX / 3 + 1}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(QV_SystemParamExport("array1", path.c_str(), mode, 0), QV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(QV_SystemParamExport("nosuch", path.c_str(), mode, 1), QV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(testsupport::readFile(path), "old list\n");
    }
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_TRUE(dialogues(1).empty());
    ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 1, 0), 0);
    EXPECT_NE(testsupport::readFile(path), "old list\n");
}

TEST_F(SystemParamFileTest, ImportArgumentChecks) {
    startSettled("RE500", "050L/F");
    EXPECT_EQ(QV_SystemParamImport("array1", "x.txt", 2), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(newLogHas("langmode is outside the range"));
    EXPECT_EQ(QV_SystemParamImport("array1", nullptr, 0), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(newLogHas("Invalid Parameter : filename = NULL"));
    EXPECT_TRUE(dialogues(0).empty());
}

// Export, then import: the array's read, the file, the test, then the
// write; the pages come back as they were.
TEST_F(SystemParamFileTest, RoundTripOfTheRE500List) {
    for (int language : {0, 1}) {
        startSettled("RE500", "050L/F");
        const std::string path = homeFile("list.txt");
        ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, language), 0);
        const std::vector<Bytes> before = wizardPages();
        clear();
        EXPECT_EQ(QV_SystemParamImport("array1", path.c_str(), language), 0) << language;
        // test, check-all and write passes, each with the FD-backup bit
        EXPECT_EQ(writtenPages(), (Written{{0x03, 0xE0},
                                           {0x04, 0xE0},
                                           {0x05, 0xE0},
                                           {0x03, 0xE0},
                                           {0x04, 0xF0},
                                           {0x05, 0xF0},
                                           {0x03, 0xA0},
                                           {0x04, 0xA0},
                                           {0x05, 0xA0}}))
            << language;
        EXPECT_EQ(wizardPages(), before) << language;
    }
}

// The QV600 list: the unit condition, the wizard read, the parse, the test
// select and the set select, in that order; the pages come back as they
// were (Write & Verify included).
TEST_F(SystemParamFileTest, RoundTripOfTheQV600List) {
    for (int language : {0, 1}) {
        startSettled("QV600", "0677/A");
        const std::string path = homeFile("list.txt");
        ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, language), 0);
        const std::vector<Bytes> before = wizardPages();
        clear();
        EXPECT_EQ(QV_SystemParamImport("array1", path.c_str(), language), 0) << language;
        // test, check-all and write passes; the QV600 list has no FD-backup
        // request
        EXPECT_EQ(writtenPages(), (Written{{0x03, 0x60},
                                           {0x04, 0x60},
                                           {0x05, 0x60},
                                           {0x03, 0x60},
                                           {0x04, 0x70},
                                           {0x05, 0x70},
                                           {0x03, 0x20},
                                           {0x04, 0x20},
                                           {0x05, 0x20}}))
            << language;
        EXPECT_EQ(wizardPages(), before) << language;
        // The wizard pages are read before the first (test) select.
        bool readFirst = false;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            if (d.cdb.size() > 3 && d.cdb[0] == 0x55) {
                break;
            }
            if (d.cdb.size() > 3 && d.cdb[0] == 0x5A && (d.cdb[2] & 0x3F) == 0x3E &&
                d.cdb[3] == 0x03) {
                readFirst = true;
            }
        }
        EXPECT_TRUE(readFirst) << language;
    }
}

// Values the list has no word for (an error outflow mode of 16 is written
// as an empty value) and, on the RE500, cache modes whose words only the
// writer puts: exported and imported back into the same array, they stay as
// the array holds them and nothing else changes. The FD-backup request bit
// (bit 7 of byte 7) is a request a write makes, not a setting.
TEST_F(SystemParamFileTest, ListsImportedBackChangeNothing) {
    struct Case {
        const char *model;
        const char *revision;
        int cacheMode;
    };
    for (const Case &c :
         {Case{"RE500", "050L/F", 8}, Case{"RE500", "050L/F", 12}, Case{"QV600", "0677/A", 8}}) {
        SCOPED_TRACE(std::string(c.model) + " cache " + std::to_string(c.cacheMode));
        startSettled(c.model, c.revision);
        auto p = std::make_unique<WizardParam>();
        ASSERT_EQ(QV_GetWizardParam("array1", c.revision, 0, p.get()), 0);
        p->ctl_opt[0].error_out_mode = 16;
        p->inquiry.cache_mode = c.cacheMode;
        ASSERT_EQ(QV_SetWizardParam("array1", p.get(), c.revision, 0), 0) << apilog();
        const std::string path = homeFile("list.txt");
        ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, 0), 0);
        EXPECT_NE(testsupport::readFile(path).find("RS232C Error Information Outflow Mode = \n"),
                  std::string::npos);
        readback::expectImportChangesNothing(
            *sim_, [&] { return QV_SystemParamImport("array1", path.c_str(), 0); },
            [&] { return apilog(); }, fdBackupBit());
    }
}

// Comment lines are dropped whole whatever their length: a list with a
// separator comment of 300 characters imports back unchanged.
TEST_F(SystemParamFileTest, LongCommentLinesAreSkippedWhole) {
    for (const char *model : {"RE500", "QV600"}) {
        SCOPED_TRACE(model);
        startSettled(model, std::string(model) == "RE500" ? "050L/F" : "0677/A");
        const std::string path = homeFile("list.txt");
        ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, 0), 0);
        std::string list = testsupport::readFile(path);
        const std::string comment = "#" + std::string(299, '-') + "\n";
        list.insert(list.find('\n') + 1, comment);
        list.insert(list.rfind("\n", list.size() - 2) + 1, comment);
        ASSERT_TRUE(testsupport::writeFile(path, list));
        readback::expectImportChangesNothing(
            *sim_, [&] { return QV_SystemParamImport("array1", path.c_str(), 0); },
            [&] { return apilog(); }, fdBackupBit());
    }
}

// Changes of a list exported from an RE500 and from a QV600, each to an item
// a list may leave out (the last row of a port's connection-mode-2 group and
// a later option-2 row of the RE500, a later option-2 row of the QV600),
// which lost would read as "OFF" without a code.
struct ChangedList {
    const char *model;
    const char *revision;
    std::vector<readback::LineChange> changes;
};
std::vector<ChangedList> changedLists() {
    return {{"RE500",
             "050L/F",
             {{"    SPC-2 Mode = OFF\n", "    SPC-2 Mode = ON\n"},
              {"  Auto Reconstruction Mode = OFF\n", "  Auto Reconstruction Mode = ON\n"}}},
            {"QV600",
             "0677/A",
             {{"  Multiple Stream Mode (Read) = OFF\n", "  Multiple Stream Mode (Read) = ON\n"}}}};
}

void SystemParamFileTest::checkChangedLists(ChangedListCheck check) {
    const std::string path = homeFile("list.txt");
    for (const ChangedList &c : changedLists()) {
        SCOPED_TRACE(c.model);
        startSettled(c.model, c.revision);
        ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, 0), 0);
        check(
            *sim_,
            [&](const std::string &text) {
                EXPECT_TRUE(testsupport::writeFile(path, text));
                return QV_SystemParamImport("array1", path.c_str(), 0);
            },
            testsupport::readFile(path), c.changes, [&] { return apilog(); }, fdBackupBit());
    }
}

// A comment line put right before an item line that changes the array leaves
// the change as the list without it makes it.
TEST_F(SystemParamFileTest, CommentsBeforeChangedItemsLeaveTheChanges) {
    checkChangedLists(readback::expectCommentsChangeNothing);
}

// Indentation of hundreds of blanks before those changes, or before a comment
// right above them, leaves the changes as the list without it makes them.
TEST_F(SystemParamFileTest, IndentationAndBlankRunsLeaveTheChanges) {
    checkChangedLists(readback::expectIndentationChangesNothing);
}

// An item line whose double quote is still open at its line feed (in a value
// the list quotes, or in one it does not), or with a NUL in it, is
// unreadable: refused with 261 (the Web Title line turns any line it cannot
// read into its own 1053), never read together with the line after it, and
// nothing is written. Unreadable lines inside the controller sections are
// the reader's code too, not a different array's 1328.
TEST_F(SystemParamFileTest, AnItemLineWithAnOpenQuoteOrANulIsRefused) {
    struct Row {
        const char *model;
        const char *revision;
        const char *from;
        std::string to;
        const char *after;  // from is looked for after it
        int code;
    };
    const char *const ctl0 = "---- CTL0 Parameter ----";
    const char *const ctl1 = "---- CTL1 Parameter ----";
    const Row rows[] = {
        {"RE500", "050L/F", "  Web Title = \"Array One\"\n", "  Web Title = \"Array One\n", "",
         1053},
        {"RE500", "050L/F", "  Vendor ID = PLENVORS\n", "  Vendor ID = PLEN\"VORS\n", "", 261},
        {"RE500", "050L/F", "  NX Mode = ON\n", std::string("  NX Mode = ON") + '\0' + "\n", "",
         261},
        {"QV600", "0677/A", "  IP Address = 10.0.0.1\n", "  IP Address = \"10.0.0.1\n", ctl0, 261},
        {"QV600", "0677/A", "Write & Verify Execution Mode = OFF\n",
         std::string("Write & Verify Execution Mode = OFF") + '\0' + "\n", ctl0, 261},
        {"QV600", "0677/A", "  IP Address = 10.0.0.2\n", "  IP Address = \"10.0.0.2\n", ctl1, 261},
        {"QV600", "0677/A", "Write & Verify Execution Mode = ON\n",
         std::string("Write & Verify Execution Mode = ON") + '\0' + "\n", ctl1, 261},
    };
    const std::string path = homeFile("list.txt");
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.model) + ": " + r.from);
        startSettled(r.model, r.revision);
        ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, 0), 0);
        std::string list = testsupport::readFile(path);
        const std::size_t at = list.find(r.from, list.find(r.after));
        ASSERT_NE(at, std::string::npos) << r.from;
        list.replace(at, std::strlen(r.from), r.to);
        ASSERT_TRUE(testsupport::writeFile(path, list));
        readback::expectRefusalChangesNothing(
            *sim_, [&] { return QV_SystemParamImport("array1", path.c_str(), 0); }, r.code,
            [&] { return apilog(); });
    }
}

// An empty error outflow mode is taken only where the writer puts it, for a
// mode of no word: over a mode of a word ("OFF", the two "ON" modes) it is
// refused (1043) and the array's pages stay as they were.
TEST_F(SystemParamFileTest, EmptyErrorOutflowOverANamedModeIsRefused) {
    struct Case {
        const char *model;
        const char *revision;
        int ctl;
        int mode;
    };
    const Case cases[] = {{"RE500", "050L/F", 0, 0},
                          {"RE500", "050L/F", 0, 8},
                          {"RE500", "050L/F", 1, 24},
                          {"QV600", "0677/A", 1, 0},
                          {"QV600", "0677/A", 0, 8}};
    const std::string line = "RS232C Error Information Outflow Mode = ";
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " CTL" + std::to_string(c.ctl) + " mode " +
                     std::to_string(c.mode));
        startSettled(c.model, c.revision);
        auto p = std::make_unique<WizardParam>();
        ASSERT_EQ(QV_GetWizardParam("array1", c.revision, 0, p.get()), 0);
        p->ctl_opt[c.ctl].error_out_mode = c.mode;
        ASSERT_EQ(QV_SetWizardParam("array1", p.get(), c.revision, 0), 0) << apilog();
        const std::string path = homeFile("list.txt");
        ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, 0), 0);
        std::string list = testsupport::readFile(path);
        std::size_t at = list.find(line);
        if (c.ctl == 1 && at != std::string::npos)
            at = list.find(line, at + 1);
        ASSERT_NE(at, std::string::npos) << list;
        const std::size_t end = list.find('\n', at);
        ASSERT_GT(end, at + line.size()) << "the mode has a word";
        list.erase(at + line.size(), end - at - line.size());
        ASSERT_TRUE(testsupport::writeFile(path, list));
        readback::expectRefusalChangesNothing(
            *sim_, [&] { return QV_SystemParamImport("array1", path.c_str(), 0); }, 1043,
            [&] { return apilog(); });
    }
}

// A QV600 list whose controller sections differ from the array's is refused
// before the wizard pages are read; a refused item writes nothing.
TEST_F(SystemParamFileTest, QV600ListOfAnotherConfigurationIsRefused) {
    startSettled("QV600", "0677/A");
    const std::string path = homeFile("list.txt");
    ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, 0), 0);
    const std::string list = testsupport::readFile(path);
    const size_t ctl1 = list.find("---- CTL1 Parameter ----");
    ASSERT_NE(ctl1, std::string::npos);
    ASSERT_TRUE(testsupport::writeFile(homeFile("single.txt"), list.substr(0, ctl1)));
    clear();
    EXPECT_EQ(QV_SystemParamImport("array1", homeFile("single.txt").c_str(), 0), 1328);
    for (int sub : readSubpages(0)) {
        EXPECT_NE(sub, 0x03);
    }
    EXPECT_TRUE(writes().empty());

    std::string bad = list;
    bad.replace(bad.find("Delay Planned Shutdown = 30"), 27, "Delay Planned Shutdown = 99");
    ASSERT_TRUE(testsupport::writeFile(homeFile("bad.txt"), bad));
    clear();
    EXPECT_EQ(QV_SystemParamImport("array1", homeFile("bad.txt").c_str(), 0), 1054);
    EXPECT_TRUE(writes().empty());
}

TEST_F(SystemParamFileTest, RefusedFileOrTestWritesNothing) {
    startSettled("RE500", "050L/F");
    const std::string path = homeFile("list.txt");
    ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, 0), 0);
    const std::string list = testsupport::readFile(path);

    ASSERT_TRUE(
        testsupport::writeFile(homeFile("bad.txt"), "System parameter list.\n\nnonsense\n"));
    clear();
    EXPECT_NE(QV_SystemParamImport("array1", homeFile("bad.txt").c_str(), 0), 0);
    EXPECT_TRUE(writes().empty());

    clear();
    sim_->inject(
        0, arraysim::Fault::checkCondition(0x05, 0x26, 0x00).forOpcode(0x55).forPage(0x3E, 0x04));
    EXPECT_NE(QV_SystemParamImport("array1", path.c_str(), 0), 0);
    EXPECT_EQ(writtenPages(), (Written{{0x03, 0xE0}, {0x04, 0xE0}}));  // the test pass only
}

// The second line of the Web Title block is read in quote mode on every
// list, whatever pass over the file comes before the import: its value is
// one quoted text on the line itself, which may be empty or hold an "=",
// right after a bare "=". A value without quotes, no value, the quoted text
// on the next line, the quoted text after "==", right after the "=" or
// holding the "=", or an "=" glued to the label is 1053 and nothing is
// written (never a title less its first character).
TEST_F(SystemParamFileTest, TheWebTitleLineIsReadQuoted) {
    struct List {
        const char *model;
        const char *revision;
        int language;
        std::string label;
    };
    const List lists[] = {
        {"QV600", "0677/A", 0, "Web Title"},
        {"QV600", "0677/A", 1, eucJpOf(u8"Web タイトル")},
        {"RE500", "050L/F", 0, "Web Title"},
    };
    struct Row {
        const char *what;
        const char *rest;  // what follows the label on the line, and the lines after it
        int code;
        const char *title;  // the array's title after an import taken
    };
    const Row rows[] = {
        {"a title without quotes", " = Array Q6 web\n", 1053, nullptr},
        {"no value", " =\n", 1053, nullptr},
        {"the quoted title on the next line", " =\n  \"Array Q6 web\"\n", 1053, nullptr},
        {"a doubled equals sign", " == \"x\"\n", 1053, nullptr},
        {"the quoted title right after the equals sign", " =\"Array Two\"\n", 1053, nullptr},
        {"the equals sign inside the quotes", " \"=Array Two\"\n", 1053, nullptr},
        {"the equals sign glued to the label", "=\"x\"\n", 1053, nullptr},
        {"an empty quoted title", " = \"\"\n", 0, ""},
        {"a quoted equals sign", " = \"=\"\n", 0, "="},
        {"an equals sign inside the quoted title", " = \"a=b\"\n", 0, "a=b"},
        // A tab next to the equals sign stands for a blank (hand-aligned
        // lists); more than one after it does not.
        {"tabs around the equals sign", "\t=\t\"Tab One\"\n", 0, "Tab One"},
        {"a tab before the equals sign", "\t= \"Tab Two\"\n", 0, "Tab Two"},
        {"a tab after the equals sign", " =\t\"Tab Three\"\n", 0, "Tab Three"},
        {"two tabs after the equals sign", "\t=\t\t\"x\"\n", 1053, nullptr},
    };
    const std::string path = homeFile("list.txt");
    for (const List &l : lists) {
        SCOPED_TRACE(std::string(l.model) + " language " + std::to_string(l.language));
        startSettled(l.model, l.revision);
        ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, l.language), 0);
        const std::string list = testsupport::readFile(path);
        const std::string line = "  " + l.label + " = \"Array One\"\n";
        ASSERT_NE(list.find(l.label + "\n" + line), std::string::npos) << list;
        for (const Row &r : rows) {
            SCOPED_TRACE(r.what);
            const std::string text =
                readback::changedList(list, {{line, "  " + l.label + r.rest}}, "");
            const auto import = [&] {
                EXPECT_TRUE(testsupport::writeFile(path, text));
                return QV_SystemParamImport("array1", path.c_str(), l.language);
            };
            if (r.code != 0) {
                readback::expectRefusalChangesNothing(*sim_, import, r.code,
                                                      [&] { return apilog(); });
                continue;
            }
            EXPECT_EQ(import(), 0) << apilog();
            auto p = std::make_unique<WizardParam>();
            ASSERT_EQ(QV_GetWizardParam("array1", l.revision, 0, p.get()), 0);
            EXPECT_STREQ(p->inquiry.web_title, r.title);
        }
    }
}

// Lines after the list's last section are not the list's: the pre-scan of
// the controller sections stops where the import stops, so whatever they
// hold (readable or not) the list imports back as it does without them, on
// one controller (no CTL1 section to find) as on two.
TEST_F(SystemParamFileTest, StrayLinesAfterTheLastSectionChangeNothing) {
    for (const bool dual : {false, true}) {
        SCOPED_TRACE(dual ? "two controllers" : "one controller");
        startSettled("QV600", "0677/A", dual);
        const std::string path = homeFile("list.txt");
        ASSERT_EQ(QV_SystemParamExport("array1", path.c_str(), 0, 0), 0) << apilog();
        readback::expectStrayLinesChangeNothing(
            *sim_,
            [&](const std::string &text) {
                EXPECT_TRUE(testsupport::writeFile(path, text));
                return QV_SystemParamImport("array1", path.c_str(), 0);
            },
            testsupport::readFile(path), [&] { return apilog(); },
            {{0x03, 7, 1, 1, 0x80}, {0x04, 7, 1, 1, 0x80}, {0x05, 7, 1, 1, 0x80}});
    }
}

}  // namespace
