// The system-parameter list written from simulated RE500 and QV600 arrays,
// compared with lists written by hand (tests/wizard/data; the Japanese forms
// are their UTF-8 twins converted with iconv), and the list's rules case by
// case.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/foundation/ThreadLock.h"
#include "features/wizard/WizardConstitute.h"
#include "tests/support/TestHome.h"
#include "tests/wizard/WizardArray.h"

namespace {

using vendorpage::Bytes;

// text (UTF-8) in EUC-JP, as iconv converts it.
std::string toEucJp(const std::string &text) {
    // Opens a UTF-8 to EUC-JP converter; if the open fails, a marker string is returned instead,
    // so the comparison with the exported list fails visibly rather than the test stopping.
    iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return "<no iconv>";
    }
    // iconv takes a non-const input pointer and advances it, so the text is first copied into a
    // mutable string.
    std::string in = text;
    // The output buffer allows each input byte to grow fourfold, plus four spare bytes. For
    // example, 10 input bytes get a 44-byte buffer, so a single iconv call has room for the whole
    // converted text.
    std::vector<char> out(in.size() * 4 + 4);
    // iconv moves ip and op forward and counts il and ol down as it converts. After the call, op
    // points just past the last byte written.
    char *ip = &in[0];
    size_t il = in.size();
    char *op = out.data();
    size_t ol = out.size();
    // A single call converts everything; a result of (size_t)-1 means the conversion failed, and
    // "<bad>" is returned instead of partial output.
    const size_t rc = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    // Only the bytes from the buffer start up to where iconv left op are kept; the unused rest of
    // the buffer is dropped.
    return rc == static_cast<size_t>(-1) ? "<bad>" : std::string(out.data(), op);
}

// The list with the digits of its date line replaced by 'n'.
std::string undated(const std::string &text) {
    // Being static, the regex is compiled only once. It spans the whole "Date : " line including
    // both newlines, so only that line's digits, slashes, colons and spaces are touched.
    static const std::regex date(R"(\nDate : [0-9/: ]*\n)");
    // The replacement is always the same fixed text, trailing space included. The hand-written
    // lists must hold exactly this form for the comparison to match.
    return std::regex_replace(text, date, "\nDate : nnnn/nn/nn nn:nn:nn \n");
}

// Reads a hand-written list from tests/wizard/data under the directory given by the
// BRELMOX_SOURCE_DIR macro.
std::string golden(const std::string &name) {
    return testsupport::readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/wizard/data/" + name);
}

// Fixture that restarts the simulated array with its wizard pages loaded and exports the list
// through a writer object, under the same lock the export uses.
class WizardConstituteTest : public wizardtest::WizardArrayTest {
  protected:
    // Like startModel, but lets the caller choose one or two controllers and loads the wizard
    // pages afterwards.
    void startWizard(const std::string &model, const std::string &revision, bool dual = true) {
        arraysim::ProfileOptions o;
        if (!revision.empty()) {
            o.revision = {{revision, revision}};
        }
        QV_UnitDelete("array1");
        startRegistered(model, dual, o);
        // compare(0, 5, "QV600") is a prefix test, so "QV600H" also gets 3 wizard pages; every
        // other model gets 2.
        putWizardPages(model.compare(0, 5, "QV600") == 0 ? 3 : 2);
        clear();
    }
    // Exports the list as QV_SystemParamExport does; *text gets the file.
    int exportList(bool qv600, int language, int mode, std::string *text,
                   const std::string &name = "list.txt") {
        // The list is written into the fixture's home directory. A test can pre-seed that file to
        // show that a failed export leaves it alone.
        const std::string path = homeFile(name);
        // The model decides the writer: QV600 arrays use WizardConstituteQV600 and all others use
        // WizardConstitute. create returns a raw pointer, which the unique_ptr then owns.
        std::unique_ptr<WizardListWriter> w;
        if (qv600) {
            w.reset(WizardConstituteQV600::create(language));
        } else {
            w.reset(WizardConstitute::create(language));
        }
        w->setWizardMode(mode);
        int rc;
        {
            // The lock is held only for the outputFile call; the block ends before the file is
            // read back.
            ThreadLock lock(9);
            lock.lock();
            rc = w->outputFile("array1", nullptr, path.c_str());
        }
        // text may be null when a caller only checks the return code and the file on disk.
        if (text != nullptr) {
            *text = testsupport::readFile(path);
        }
        return rc;
    }
};

// The settings of the hand-written lists, written to the array first.
void settle(WizardParam *p, bool qv600) {
    // d refers into *p, so the dual-configuration fields are changed in place.
    WZDualConfig &d = p->dual_conf;
    d.startup_attr = 10;
    d.data_share = 8;
    d.port_d_ctl[0] = 1;
    d.delay_time = 30;
    // The option words are assigned as whole values, replacing whatever the array reported. Only
    // e_option2 differs between the models, gaining two extra bits for QV600.
    p->option.common = 0x08;
    p->e_option.common = 0x4000 | 0x0800 | 0x0200;
    p->e_option2.common = 0x8000 | 0x1000 | (qv600 ? 0x0400 | 0x0080 : 0);
    p->mode_param.striping = 2;
    p->mode_param.failures = 0x80;
    p->inquiry.command_que = 0x08;
    p->inquiry.cache_mode = 4;
    std::strcpy(p->inquiry.vendor, "PLENVORS");
    // The product string follows the model, so the product line matches that model's hand-written
    // file.
    std::strcpy(p->inquiry.product, qv600 ? "QV600-DISK-ARRAY" : "RE500-DISK-ARRAY");
    std::strcpy(p->inquiry.web_title, "Array One");
    std::strcpy(p->inquiry.rom_micro, "05");
    std::strcpy(p->inquiry.ram_micro, "09");
    // Both controllers get the same ID mode, subnet and gateway but different front names,
    // error-output modes and write-verify modes. This lets the CTL0 and CTL1 sections of the list
    // be told apart.
    for (int c = 0; c < 2; ++c) {
        p->ctl_opt[c].id_mode = 1;
        std::strcpy(p->ctl_opt[c].id_front, c == 0 ? "CTLNAME0" : "CTLNAME1");
        p->ctl_opt[c].error_out_mode = c == 0 ? 8 : 24;
        p->ctl_opt[c].write_verify_mode = c == 0 ? 0x20 : 0;
        std::strcpy(p->lan_conf[c].subnet, "255.255.255.0");
        std::strcpy(p->lan_conf[c].gateway, "10.0.0.254");
    }
}

// Fixture whose arrays already hold the settle values when the list is exported.
class WizardListTest : public WizardConstituteTest {
  protected:
    // The array of the model at the revision with the hand-written lists'
    // settings written to it (startup attribute attr).
    void startSettled(const std::string &model, const char *revision, bool dual = true,
                      int attr = 10) {
        startWizard(model, revision, dual);
        const bool qv600 = model.compare(0, 5, "QV600") == 0;
        auto p = std::make_unique<WizardParam>();
        // The current parameters are read first, so settle only changes the fields it assigns and
        // everything else keeps the array's values. The third argument is 1 only for QV600H.
        ASSERT_EQ(
            QV_GetWizardParam("array1", revision, qv600 && model == "QV600H" ? 1 : 0, p.get()), 0);
        settle(p.get(), qv600);
        // attr overrides the startup attribute that settle wrote (10 by default), so
        // StartupAttributeCases can vary just this field.
        p->dual_conf.startup_attr = attr;
        ASSERT_EQ(QV_SetWizardParam("array1", p.get(), revision, model == "QV600H" ? 1 : 0), 0);
        clear();
    }
};

// True when the text holds a line "<indent><label> = ..." or the heading
// "<indent><label>".
bool hasLine(const std::string &text, const std::string &label) {
    // Every regex metacharacter in label is escaped ("$&" re-inserts the matched character), so a
    // label like "Report status (normal / warning)" matches literally. The label must follow the
    // text start or a newline plus spaces only, and be followed by a newline or by " = value". For
    // example, "NX Mode" matches "  NX Mode = ON" but not "  NX Mode enable = ON".
    const std::regex line(
        "(^|\n) *" + std::regex_replace(label, std::regex(R"([()/&.+*?^$|\[\]{}\\])"), R"(\$&)") +
        "( = [^\n]*)?\n");
    return std::regex_search(text, line);
}

TEST_F(WizardListTest, ListsMatchTheHandWrittenOnes) {
    struct Case {
        const char *model;
        const char *revision;
        const char *golden;
    };
    // Each case is exported in both languages. Language 0 is compared with the _en file, and
    // language 1 with the UTF-8 Japanese file converted to EUC-JP, so the language-1 list is
    // expected in EUC-JP.
    const Case cases[] = {{"RE500", "050L/F", "re500_050LF_dual"},
                          {"QV600", "0677/A", "qv600_0677A_dual"}};
    for (const Case &c : cases) {
        startSettled(c.model, c.revision);
        // A model name starting with 'Q' selects the QV600 writer.
        const bool qv600 = c.model[0] == 'Q';
        for (int language : {0, 1}) {
            std::string text;
            ASSERT_EQ(exportList(qv600, language, 0, &text), 0) << c.golden;
            const std::string want = language == 0
                                         ? golden(std::string(c.golden) + "_en.txt")
                                         : toEucJp(golden(std::string(c.golden) + "_ja.utf8.txt"));
            // Only the exported side is passed through undated; the hand-written files must
            // already carry the n-filled date line.
            EXPECT_EQ(undated(text), want) << c.golden << " language " << language;
            // Every list ends with an empty line, that is, with two newlines.
            EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
        }
    }
}

// Read for export: a controller page that cannot be read leaves its section
// out; the current values' read fails the export and keeps the old file.
TEST_F(WizardListTest, FailedControllerPage) {
    startSettled("RE500", "050L/F");
    const std::string path = homeFile("list.txt");
    // Pre-seeds the output file so the test can show that a failed export leaves it untouched.
    ASSERT_TRUE(testsupport::writeFile(path, "old list\n"));
    // With a fault on page 3E/05, the mode-0 export must return nonzero and write nothing.
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x3E, 0x05));
    EXPECT_NE(exportList(false, 0, 0, nullptr), 0);
    EXPECT_EQ(testsupport::readFile(path), "old list\n");

    // With a fault on page 3E/0B, the mode-1 export still succeeds. The CTL1 section is left out
    // while CTL0 and the list's closing empty line remain.
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x3E, 0x0B));
    std::string text;
    ASSERT_EQ(exportList(false, 0, 1, &text), 0);
    EXPECT_TRUE(hasLine(text, "---- CTL0 Parameter ----"));
    EXPECT_FALSE(hasLine(text, "---- CTL1 Parameter ----"));
    EXPECT_TRUE(hasLine(text, "IP Address = 10.0.1.1"));  // the export copy
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
}

TEST_F(WizardListTest, SingleControllerListsControllerZeroOnly) {
    for (const char *model : {"RE500", "QV600"}) {
        // dual is false, so the array has a single controller.
        startSettled(model, model[0] == 'R' ? "050L/F" : "0677/A", false);
        std::string text;
        ASSERT_EQ(exportList(model[0] == 'Q', 0, 0, &text), 0) << model;
        EXPECT_TRUE(hasLine(text, "---- CTL0 Parameter ----")) << model;
        EXPECT_FALSE(hasLine(text, "---- CTL1 Parameter ----")) << model;
        // Only the RE500 list has a "Port 0A = Standard Mode" line; the QV600 list lacks it even
        // for controller 0.
        EXPECT_EQ(hasLine(text, "Port 0A = Standard Mode"), model[0] == 'R') << model;
        EXPECT_FALSE(hasLine(text, "Port 1A = Standard Mode")) << model;
        // No "Port 1A" line is written at all, whether as a heading or with any value.
        EXPECT_FALSE(hasLine(text, "Port 1A")) << model;
    }
}

// The RE500 lines that come with a microprogram revision: just below their
// pattern and at it.
TEST_F(WizardListTest, RevisionConditionsOfTheRE500List) {
    struct Case {
        const char *revision;
        const char *line;
        bool written;
    };
    // Each line appears at two revisions: the last one without it and the first one with it. "NX
    // Mode" appears four times: absent at 0504, present at 0507, absent at 0508 and present again
    // at 0509.
    const Case cases[] = {
        {"0502", "KELVO mode enable", false},
        {"0503", "KELVO mode enable", true},
        {"0502", "CCHS convert mode enable", false},
        {"0503", "CCHS convert mode enable", true},
        {"0502", "Web Title", false},
        {"0503", "Web Title", true},
        {"0502", "Link Separation", false},
        {"0503", "Link Separation", true},
        {"0503", "Third Party Process Logout Mode", false},
        {"0504", "Third Party Process Logout Mode", true},
        {"0504", "Standard INQUIRY data expand mode", false},
        {"0507", "Standard INQUIRY data expand mode", true},
        {"0507", "Product ID ZI400 mode", true},
        {"0504", "NX Mode", false},
        {"0507", "NX Mode", true},
        {"0508", "NX Mode", false},
        {"0509", "NX Mode", true},
        {"0508", "Delay Planned Shutdown", false},
        {"0509", "Delay Planned Shutdown", true},
        {"0508", "Auto Reconstruction Mode", false},
        {"0509", "Auto Reconstruction Mode", true},
        {"0509", "Forced Write Through Mode", true},
        {"0509", "RAID3 Mode", true},
        {"0509", "HBA WWN Report Mode", true},
        {"0509", "NACA Mode", false},
        {"050A", "NACA Mode", true},
        {"050A", "SUN Cluster Connection Mode", false},
        {"050B", "SUN Cluster Connection Mode", true},
        {"050B", "Persistent RSV Cluster Mode", false},
        {"050E", "Persistent RSV Cluster Mode", true},
        {"050E", "Changing Logical Unit Mode 1", false},
        {"050E/M", "Changing Logical Unit Mode 1", true},
        {"050E/M", "ftServer Connection Mode 1", false},
        {"050E/N", "ftServer Connection Mode 1", true},
        {"050E/N", "ftServer Connection Mode 2", true},
        {"050E/N", "Multiple Stream Mode", false},
        {"050E/Q", "Multiple Stream Mode", true},
        {"050E/Q", "SRC Read Command Reject Mode", false},
        {"050F", "SRC Read Command Reject Mode", true},
        {"050F", "SPC-2 Mode", false},
        {"050L/F", "SPC-2 Mode", true},
    };
    // The array is restarted and re-exported only when the revision changes, so consecutive cases
    // with the same revision share one export.
    std::string revision, text;
    for (const Case &c : cases) {
        if (revision != c.revision) {
            revision = c.revision;
            // startWizard leaves the simulator's values in place, since only the presence of each
            // line is checked.
            startWizard("RE500", revision);
            ASSERT_EQ(exportList(false, 0, 0, &text), 0) << revision;
        }
        EXPECT_EQ(hasLine(text, c.line), c.written) << c.revision << " " << c.line;
    }
}

TEST_F(WizardListTest, StartupAttributeCases) {
    struct Case {
        const char *model;
        int attr;
        std::vector<std::string> lines;
        std::vector<std::string> absent;
    };
    // Entries in lines must match a whole line including its indentation. Entries in absent go
    // through hasLine, which ignores indentation and any value. For example, with attribute 0 the
    // take-over mode line reads "---".
    const Case cases[] = {
        {"RE500", 10, {"  SCSI ID/Port ID Take-over Mode = Used", "    Port A = Ctl1"}, {}},
        {"RE500",
         8,
         {"  SCSI ID/Port ID Take-over Mode = Not Used", "    Port A = ---",
          "  Default Controller"},
         {}},
        {"RE500",
         0,
         {"System Startup Attribute = Single Mode", "  SCSI ID/Port ID Take-over Mode = ---",
          "  Data Share Mode = ---"},
         {}},
        {"QV600", 10, {"  Default Controller", "    Port A = Ctl1"}, {}},
        {"QV600", 8, {"  Data Share Mode = Used"}, {"Default Controller"}},
    };
    for (const Case &c : cases) {
        startSettled(c.model, c.model[0] == 'R' ? "050L/F" : "0677/A", true, c.attr);
        std::string text;
        ASSERT_EQ(exportList(c.model[0] == 'Q', 0, 0, &text), 0);
        for (const std::string &l : c.lines) {
            // Searching with a newline on each side requires the line not to be the list's first.
            EXPECT_NE(text.find("\n" + l + "\n"), std::string::npos) << c.model << c.attr << l;
        }
        for (const std::string &l : c.absent) {
            EXPECT_FALSE(hasLine(text, l)) << c.model << c.attr << l;
        }
    }
}

// QV600H leaves out the status report and the RS232C line.
TEST_F(WizardListTest, QV600HLeavesOutStatusReportAndErrorOutflow) {
    for (const char *model : {"QV600", "QV600H"}) {
        startSettled(model, "0677/A");
        std::string text;
        ASSERT_EQ(exportList(true, 0, 0, &text), 0) << model;
        // Both models are exported through the QV600 writer; only plain "QV600" writes the two
        // lines.
        const bool plain = std::string(model) == "QV600";
        EXPECT_EQ(hasLine(text, "Report status (normal / warning)"), plain) << model;
        EXPECT_EQ(hasLine(text, "RS232C Error Information Outflow Mode"), plain) << model;
    }
}

// A RE500 with a fibre-channel host interface: the SCSI-only lines show
// "---" or are left out, the fibre-only lines show their values.
TEST_F(WizardListTest, FibreRE500) {
    startWizard("RE500", "055L/F");
    std::string text;
    ASSERT_EQ(exportList(false, 0, 0, &text), 0);
    for (const char *line :
         {"    ODE Mapper mode enable = ---", "    HP Connection mode enable = OFF",
          "  ANSI Version = ---", "ROM Pseudo-response command processing = ---", "  Port A = ---",
          "  Link Separation = OFF", "  RAID3 Mode = OFF"}) {
        // This is an exact whole-line match, indentation included, so both the label and its "---"
        // or OFF value are checked.
        EXPECT_NE(text.find(std::string("\n") + line + "\n"), std::string::npos) << line;
    }
    // The LU size line is dropped entirely rather than shown as "---".
    EXPECT_FALSE(hasLine(text, "LU Size Report to the Host"));
}

// The QV600 option-2 lines that come with a microprogram revision.
TEST_F(WizardListTest, RevisionConditionsOfTheQV600List) {
    struct Case {
        const char *revision;
        const char *line;
        bool written;
    };
    // The revisions are not in ascending order: at 0668 all three lines are present, while at
    // 0677/A two of them are absent.
    const Case cases[] = {
        // (below "0601/M" the simulated QV600 serves no page 30 for the export)
        {"065C/M", "Multiple Stream Mode (Write)", true},
        {"065C/M", "Multiple Stream Mode (Read)", true},
        {"065C/M", "NX Mode", true},
        {"0666/Z", "High-speed Sequential Write Mode", false},
        {"0677/A", "High-speed Sequential Write Mode", true},
        {"0677/A", "Vantrel I/O Switch Mode", false},
        {"0677/A", "Synchronize Cache All Execution Mode", false},
        {"0668", "Vantrel I/O Switch Mode", true},
        {"0668", "Synchronize Cache All Execution Mode", true},
        {"0668", "Synchronize Cache Invalid Mode", true},
    };
    std::string revision, text;
    for (const Case &c : cases) {
        if (revision != c.revision) {
            revision = c.revision;
            // As in the RE500 test, the array is restarted only when the revision changes.
            startWizard("QV600", revision);
            ASSERT_EQ(exportList(true, 0, 0, &text), 0) << revision;
        }
        EXPECT_EQ(hasLine(text, c.line), c.written) << c.revision << " " << c.line;
    }
}

}  // namespace
