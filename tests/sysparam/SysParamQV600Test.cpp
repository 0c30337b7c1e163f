// The QV600 system-parameter list readers, English and Japanese, over units
// of simulated QV600, QV600H and QV600AT arrays: the hand-written list of
// the writer's tests read back field by field, the edge cases of the short
// QV600 form with their codes, the revision rules of the later option-2
// items, the H and AT rules and the unit-configuration check.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/common/UnitConditionConverter.h"
#include "features/wizard/ParamFileImportQV600.h"
#include "tests/sysparam/SysParamSupport.h"

namespace sysparamtest {
namespace {

using arraysim::Bytes;

// The hand-written QV600 list of the writer's tests (revision "0677/A",
// dual, default controllers A = Ctl1, B = Ctl0).
std::string qv600List(int language) {
    // The English list (language 0) is read as stored; any other language gets the Japanese list,
    // which is stored as UTF-8 and converted with eucJp so the reader sees the same encoding as a
    // Japanese file.
    const std::string dir = std::string(BRELMOX_SOURCE_DIR) + "/tests/wizard/data/";
    if (language == 0)
        return testsupport::readFile(dir + "qv600_0677A_dual_en.txt");
    return eucJp(testsupport::readFile(dir + "qv600_0677A_dual_ja.utf8.txt"));
}

// text without every line that contains piece.
std::string withoutLines(std::string text, const std::string &piece) {
    size_t at;
    bool found = false;
    // Repeats until no occurrence is left, so every line containing piece is removed, not just the
    // first one.
    while ((at = text.find(piece)) != std::string::npos) {
        // On the first line rfind returns npos, and adding 1 wraps it to 0, so start is the
        // beginning of the text.
        const size_t start = text.rfind('\n', at) + 1;
        const size_t end = text.find('\n', at);
        // The count includes the line's own newline, so the lines around it join without leaving a
        // blank line.
        text.erase(start, end - start + 1);
        found = true;
    }
    // A piece that matches nothing fails the test, so a mistyped label cannot silently leave the
    // list unchanged and make a case pass.
    EXPECT_TRUE(found) << piece;
    return text;
}

// The helpers all work on unit_ as set by startQV600, so startQV600 must run first. Calling it
// again, as the H/AT and configuration tests do, replaces both the unit and condition_.
class QV600Test : public SysParamTest {
  protected:
    // A QV600-family unit (model "QV600" or "QV600H"; deviceType 4 makes a
    // QV600AT) and its condition; on H, controller 0 has ports A and C.
    Unit *startQV600(const std::string &model, const std::string &revision, bool dual = true,
                     int deviceType = -1) {
        arraysim::ProfileOptions options;
        options.model = model;
        options.dual = dual;
        options.deviceType = deviceType;
        // Both entries of the revision pair get the same string, so the revision rules are
        // exercised with one revision throughout.
        options.revision = {{revision, revision}};
        if (model == "QV600H")
            options.page33Fields.push_back({1640, Bytes{1, 0, 1, 0, 1, 1, 1, 1}, -1});
        EXPECT_TRUE(startArray(model, dual, options));
        unit_ = arrayUnit();
        EXPECT_EQ(QV_Initialize(unit_.get(), -1), 0);
        // Reset before each read so that a second startQV600 in the same test keeps nothing from
        // the previous unit's condition.
        condition_ = UnitCondition();
        // Only the QV600H takes ports from the condition (the simulated
        // QV600 below "0601/M" does not serve every page it is read from).
        const int rc = getUnitCondition(unit_.get(), &condition_);
        // The return code is checked only for QV600H; for the other models a failing read is
        // tolerated and condition_ keeps whatever getUnitCondition left in it.
        if (model == "QV600H") {
            EXPECT_EQ(rc, 0);
        }
        return unit_.get();
    }

    // Imports text through the QV600 reader of the language (with the
    // unit's condition) over the record as the array reports it.
    int importList(const std::string &text, int language = 0) {
        const std::string path = homeFile("sysparam.txt");
        EXPECT_TRUE(testsupport::writeFile(path, text));
        // The factory picks the reader by language. The next checks require a QV600 reader, and
        // the Japanese subclass exactly when language is 1.
        std::unique_ptr<ParamFileImport> reader(ParamFileImport::create(unit_.get(), language));
        auto *qv600 = dynamic_cast<ParamFileImportQV600 *>(reader.get());
        EXPECT_NE(qv600, nullptr);
        // No test expects -1, so a reader of the wrong family always fails the calling assertion.
        if (qv600 == nullptr)
            return -1;
        EXPECT_EQ(language == 1, dynamic_cast<ParamFileImportJPQV600 *>(reader.get()) != nullptr);
        // The condition must be set before import, because the QV600 reader uses it for the port
        // and mode rules.
        qv600->setUnitCondition(&condition_);
        // Reset to the array's record on every call, so cases do not leak into each other.
        // Anything the list does not carry still equals presetRecord afterwards.
        record_ = presetRecord();
        reader->useUnit(unit_.get());
        int rc = reader->openFile(path.c_str());
        // A nonzero code from openFile is returned as it is, and import is then never run.
        return rc != 0 ? rc : reader->import(&record_);
    }

    // The unit-configuration check of the QV600 reader on text.
    int checkConfig(const std::string &text, int language = 0) {
        const std::string path = homeFile("check.txt");
        EXPECT_TRUE(testsupport::writeFile(path, text));
        // Unlike importList, this goes through the base reader interface only and sets no
        // condition on the reader; condition_ is passed to the check itself.
        std::unique_ptr<ParamFileImport> reader(ParamFileImport::create(unit_.get(), language));
        reader->useUnit(unit_.get());
        return reader->checkUnitConfig(path.c_str(), &condition_);
    }

    // Value-initialised so that, before any startQV600, the helpers pass an all-zero condition
    // rather than indeterminate bytes.
    UnitCondition condition_{};
};

TEST_F(QV600Test, HandWrittenListReadsInBothLanguages) {
    startQV600("QV600", "0677/A");
    // Both languages must yield identical fields, so the two hand-written files carry the same
    // settings.
    for (int language : {0, 1}) {
        ASSERT_EQ(importList(qv600List(language), language), 0) << language;
        const WZDualConfig &d = record_.dual_conf;
        EXPECT_EQ(d.startup_attr, 10);
        EXPECT_EQ(d.port_d_ctl[0], 1);
        EXPECT_EQ(d.port_d_ctl[1], 0);
        EXPECT_EQ(d.data_share, 8);
        EXPECT_EQ(d.delay_time, 30);
        EXPECT_EQ(record_.option.common, 0x08);
        // Compared with the H and AT runs below, which drop the RS232C and Report status lines and
        // get only 0x0200, the 0x0800 here comes with the full list's lines.
        EXPECT_EQ(record_.e_option.common, 0x0800 | 0x0200);
        EXPECT_EQ(record_.e_option2.common, 0x8000 | 0x1000 | 0x0400 | 0x0080);
        EXPECT_EQ(record_.e_option2.fibre, 0);
        EXPECT_EQ(record_.mode_param.failures, 0x80);
        EXPECT_EQ(record_.inquiry.command_que, 8);
        EXPECT_STREQ(record_.inquiry.vendor, "PLENVORS");
        EXPECT_STREQ(record_.inquiry.product, "QV600-DISK-ARRAY");
        EXPECT_STREQ(record_.inquiry.rom_micro, "05");
        EXPECT_STREQ(record_.inquiry.ram_micro, "09");
        EXPECT_STREQ(record_.inquiry.web_title, "Array One");
        EXPECT_EQ(record_.ctl_opt[0].error_out_mode, 8);
        EXPECT_EQ(record_.ctl_opt[1].error_out_mode, 24);
        EXPECT_EQ(record_.ctl_opt[0].write_verify_mode, 0x20);  // "OFF"
        EXPECT_EQ(record_.ctl_opt[1].write_verify_mode, 0);     // "ON"
        EXPECT_STREQ(record_.lan_conf[0].ip_address, "10.0.0.1");
        EXPECT_STREQ(record_.lan_conf[1].ip_address, "10.0.0.2");
        EXPECT_STREQ(record_.lan_conf[1].subnet, "255.255.255.0");
        EXPECT_STREQ(record_.lan_conf[1].gateway, "10.0.0.254");
        // What the QV600 list does not carry keeps the array's values.
        const WizardParam array = presetRecord();
        EXPECT_EQ(record_.inquiry.ansi_version, array.inquiry.ansi_version);
        EXPECT_EQ(d.add_bat_unit, array.dual_conf.add_bat_unit);
        EXPECT_EQ(record_.fd_backup, array.fd_backup);
        // The serial is a fixed-size array, not a string, so it is compared byte for byte over its
        // whole size.
        EXPECT_EQ(memcmp(d.serial, array.dual_conf.serial, sizeof d.serial), 0);
        EXPECT_EQ(record_.mode_param.striping, array.mode_param.striping);
        EXPECT_EQ(record_.inquiry.cache_mode, array.inquiry.cache_mode);
    }
}

TEST_F(QV600Test, EdgesOfTheShortForm) {
    startQV600("QV600", "0677/A");
    const std::string list = qv600List(0);
    // The block is matched with its exact indentation and newlines, so the whole three-line block
    // disappears and no blank line is left.
    const std::string noDefault =
        replaced(list, "  Default Controller\n    Port A = Ctl1\n    Port B = Ctl0\n", "");
    struct Case {
        const char *what;
        std::string text;
        int code;
    };
    // Each case changes one thing in the otherwise valid list and gives the code the reader must
    // return. A 0 means the change is accepted.
    const Case cases[] = {
        {"no default-controller block", noDefault, 0},
        {"default controllers without take-over",
         replaced(list, "Take-over Mode = Used", "Take-over Mode = Not Used"), 1024},
        {"dashes without take-over",
         replaced(replaced(replaced(list, "Take-over Mode = Used", "Take-over Mode = Not Used"),
                           "Port A = Ctl1", "Port A = ---"),
                  "Port B = Ctl0", "Port B = ---"),
         0},
        {"another line after the take-over",
         replaced(noDefault, "  Data Share Mode = Used", "  Spare Disk = Used"), 1024},
        {"keyed data share", replaced(list, "Data Share Mode =", "Data Share Mode(DATA SHARE MODE) ="),
         1024},
        {"battery line, any value",
         replaced(list, "Delay Planned Shutdown = 30\n",
                  "Delay Planned Shutdown = 30\nAdditional Battery Unit Mode = whatever\n"),
         0},
        {"no delay line", withoutLines(list, "Delay Planned Shutdown"), 1054},
        {"delay 61", replaced(list, "Shutdown = 30", "Shutdown = 61"), 1054},
        {"delay with a tail", replaced(list, "Shutdown = 30", "Shutdown = 3x"), 1054},
        {"option 1 word", replaced(list, "Drive Detach mode enable = ON", "Drive Detach mode enable = 1"),
         1029},
        {"keyed option 2 title", replaced(list, "Option 2\n", "Option 2(ENHANCE OPTION)\n"), 0},
        {"option 2 twice", replaced(list, "PROCOM mode enable", "Turbo LU Warning"), 1030},
        {"option 2 reordered",
         replaced(replaced(list, "  PROCOM mode enable = OFF\n", ""), "  Turbo LU Warning = ON\n",
                  "  Turbo LU Warning = ON\n  PROCOM mode enable = OFF\n"),
         0},
        {"no NX Mode", withoutLines(list, "NX Mode"), 1030},
        {"no Auto Reconstruction", withoutLines(list, "Auto Reconstruction Mode"), 1030},
        {"no Multiple Stream Mode (Write)", withoutLines(list, "Multiple Stream Mode (Write)"), 0},
        {"no later items at all",
         withoutLines(withoutLines(list, "Multiple Stream Mode ("), "High-speed"),
         0},
        {"later item word", replaced(list, "High-speed Sequential Write Mode = ON",
                                     "High-speed Sequential Write Mode = on"),
         1030},
        {"processor failures word", replaced(list, "= Shutdown the System", "= Shutdown"), 1035},
        {"vendor of two words", replaced(list, "Vendor ID = PLENVORS", "Vendor ID = AB CD"), 1036},
        {"vendor of nine", replaced(list, "Vendor ID = PLENVORS", "Vendor ID = PLENVORSX"), 1036},
        {"an ANSI line", replaced(list, "  Vendor ID", "  ANSI Version = SCSI-2\n  Vendor ID"), 1036},
        {"no web title", withoutLines(list, "Web Title"), 1053},
        {"web title of 33",
         replaced(list, "\"Array One\"", "\"" + std::string(33, 'w') + "\""), 1053},
        {"web title unquoted", replaced(list, "\"Array One\"", "Array"), 1053},
        {"no CTL1 section", replaced(list, "---- CTL1 Parameter ----", "---- CTL2 Parameter ----"),
         1047},
        {"no common section", replaced(list, "---- Common Parameter ----", "---- Common ----"), 1047},
        {"RS-232C word", replaced(list, "= ON (NORMAL)", "= NORMAL"), 1043},
        {"LAN without address", replaced(list, "IP Address = 10.0.0.1", "IP Address ="), 1045},
        {"an FD-backup block after the sections",
         list + "--- Parameter ---\nFD Back UP = NONSENSE\n", 0},
    };
    // importList resets record_ on each call, so the cases are independent of their order.
    for (const Case &c : cases)
        EXPECT_EQ(importList(c.text), c.code) << c.what;

    // With the block gone, both default controllers read as 0 while the data share value from its
    // own line is still 8.
    ASSERT_EQ(importList(noDefault), 0);
    EXPECT_EQ(record_.dual_conf.port_d_ctl[0], 0);
    EXPECT_EQ(record_.dual_conf.port_d_ctl[1], 0);
    EXPECT_EQ(record_.dual_conf.data_share, 8);

    ASSERT_EQ(importList(replaced(list, "Vendor ID = PLENVORS", "Vendor ID = abc")), 0);
    // A short vendor is space-padded to eight characters: "abc" plus five spaces. An empty value
    // gives eight spaces, while nine characters fail with 1036.
    EXPECT_STREQ(record_.inquiry.vendor, "abc     ");
    ASSERT_EQ(importList(replaced(list, "Vendor ID = PLENVORS", "Vendor ID =")), 0);
    EXPECT_STREQ(record_.inquiry.vendor, "        ");

    ASSERT_EQ(importList(replaced(list, "\"Array One\"", "\"\"")), 0);
    // An empty quoted title is accepted and gives an empty string. A missing or unquoted title
    // fails with 1053.
    EXPECT_STREQ(record_.inquiry.web_title, "");

    // Option 2 sets the bit of the label found, whatever its position.
    ASSERT_EQ(importList(replaced(replaced(list, "  PROCOM mode enable = OFF\n", ""),
                                  "  Turbo LU Warning = ON\n",
                                  "  Turbo LU Warning = OFF\n  PROCOM mode enable = ON\n")),
              0);
    // Against the full list's 0x0800 | 0x0200, Turbo LU Warning going OFF clears 0x0200 and PROCOM
    // going ON adds 0x1000; 0x0800 is unchanged.
    EXPECT_EQ(record_.e_option.common, 0x1000 | 0x0800);

    ASSERT_EQ(importList(withoutLines(list, "Multiple Stream Mode (Write)")), 0);
    // The full list's 0x0400 is gone with the Write line, while 0x0080 from the High-speed line
    // remains.
    EXPECT_EQ(record_.e_option2.common, 0x8000 | 0x1000 | 0x0080);

    // Single mode on the base model: startup 0, data share "---", no block.
    const std::string single =
        replaced(replaced(replaced(noDefault, "= Dual Active Mode", "= Single Mode"),
                          "Take-over Mode = Used", "Take-over Mode = ---"),
                 "Data Share Mode = Used", "Data Share Mode = ---");
    // Single mode is accepted only with dashes for take-over and data share, and without the
    // default-controller block. It then yields startup_attr 0 and data_share 0.
    ASSERT_EQ(importList(single), 0);
    EXPECT_EQ(record_.dual_conf.startup_attr, 0);
    EXPECT_EQ(record_.dual_conf.data_share, 0);
    EXPECT_EQ(importList(replaced(single, "Data Share Mode = ---", "Data Share Mode = Used")),
              1024);
}

TEST_F(QV600Test, JapaneseEdges) {
    startQV600("QV600", "0677/A");
    const std::string list = qv600List(1);
    const std::string nx = eucJp(u8"NXホスト接続モード = ON\n");
    const std::string battery = eucJp(u8"Additional Battery Unit モード = ON\n");
    const std::string delay = eucJp(u8"計画停止ディレイ時間 = 30\n");
    // Only the indented NX line is removed, and missing it gives the same 1030 as the English "no
    // NX Mode" case.
    EXPECT_EQ(importList(replaced(list, "  " + nx, ""), 1), 1030);
    // As in English, a battery line after the delay line is accepted and does not change the
    // result.
    EXPECT_EQ(importList(replaced(list, delay, delay + battery), 1), 0);
    EXPECT_EQ(importList(withoutLines(list, eucJp(u8"Web タイトル")), 1), 1053);
    // The English labels are not the Japanese reader's.
    EXPECT_EQ(importList(qv600List(0), 1), 1047);
}

// The later option-2 items by revision: below each rule the file leaves the
// item out and the reader reads nothing for it. "x6x8" and "x658" compare
// alike on a QV600 revision (the first and third characters are masked).
TEST_F(QV600Test, LaterOption2ItemsFollowTheRevision) {
    const std::string later =
        "  Multiple Stream Mode (Write) = ON\n  Multiple Stream Mode (Read) = ON\n"
        "  High-speed Sequential Write Mode = ON\n  Vantrel I/O Switch Mode = ON\n"
        "  Synchronize Cache All Execution Mode = ON\n  Synchronize Cache Invalid Mode = ON\n";
    const std::string head = "  Multiple Stream Mode = OFF\n";
    struct Case {
        const char *revision;
        int linesRead;  // how many of the six lines the revision reads
        int bits;
    };
    const Case cases[] = {{"0601/L", 0, 0},
                          {"0601/M", 2, 0x0600},
                          {"0677/A", 3, 0x0680},
                          {"0658", 6, 0x06F0}};
    for (const Case &c : cases) {
        startQV600("QV600", c.revision);
        std::string list = qv600List(0);
        list = withoutLines(list, "Multiple Stream Mode (");
        list = withoutLines(list, "High-speed");
        // Advances cut past the linesRead-th newline of later. With 0 lines cut stays 0 and
        // nothing is inserted; with 3 it ends after the High-speed line.
        size_t cut = 0;
        for (int i = 0; i < c.linesRead; ++i)
            cut = later.find('\n', cut) + 1;
        // The kept lines go right after the head line, in the order of later, replacing the items
        // removed above.
        const std::string six = replaced(list, head, head + later.substr(0, cut));
        ASSERT_EQ(importList(six), 0) << c.revision;
        // 0x8000 | 0x1000 comes from the other lines of the list. For example, 0601/M reads Write
        // and Read, and adds 0x0400 | 0x0200 = 0x0600.
        EXPECT_EQ(record_.e_option2.common, 0x8000 | 0x1000 | c.bits) << c.revision;
        // One more line than the revision reads is not an option-2 item.
        if (c.linesRead < 6) {
            const std::string more =
                replaced(list, head, head + later.substr(0, later.find('\n', cut) + 1));
            EXPECT_EQ(importList(more), 1035) << c.revision;
        }
    }
}

TEST_F(QV600Test, HAndATRules) {
    // QV600H: no RS-232C lines, no "Report status", the default controllers
    // of the mounted ports A and C only, and no single mode.
    startQV600("QV600H", "065C/M");
    std::string h = qv600List(0);
    h = withoutLines(h, "RS232C");
    h = withoutLines(h, "Report status");
    h = replaced(h, "    Port B = Ctl0\n", "    Port C = Ctl0\n");
    // On H, Port A = Ctl1 fills index 0 and Port C = Ctl0 fills index 2, so port_d_ctl[2] is the
    // port C entry.
    ASSERT_EQ(importList(h), 0);
    EXPECT_EQ(record_.dual_conf.port_d_ctl[0], 1);
    EXPECT_EQ(record_.dual_conf.port_d_ctl[1], 0);
    EXPECT_EQ(record_.dual_conf.port_d_ctl[2], 0);
    EXPECT_EQ(record_.e_option.common, 0x0200);
    // With the RS232C lines gone, controller 0's error_out_mode is not read and keeps the array's
    // value.
    EXPECT_EQ(record_.ctl_opt[0].error_out_mode, presetRecord().ctl_opt[0].error_out_mode);
    EXPECT_EQ(importList(replaced(h, "    Port C = Ctl0\n", "    Port C = Ctl1\n")), 0);
    EXPECT_EQ(record_.dual_conf.port_d_ctl[2], 1);
    // Port B is not mounted on H, so a default controller for it is refused with the dual-mode
    // code 1024.
    EXPECT_EQ(importList(replaced(h, "    Port C = Ctl0\n", "    Port B = Ctl0\n")), 1024);
    EXPECT_EQ(importList(withoutLines(replaced(qv600List(0), "Port B = Ctl0", "Port C = Ctl0"),
                                      "RS232C")),
              1030);  // "Report status" on H
    const std::string single =
        replaced(replaced(replaced(replaced(h, "= Dual Active Mode", "= Single Mode"),
                                   "Take-over Mode = Used", "Take-over Mode = ---"),
                          "Data Share Mode = Used", "Data Share Mode = ---"),
                 "  Default Controller\n    Port A = Ctl1\n    Port C = Ctl0\n", "");
    // Even with every single-mode rule of the base model kept, H refuses single mode with 1024.
    EXPECT_EQ(importList(single), 1024);
    EXPECT_EQ(checkConfig(h), 0);
    // The configuration check also refuses port B on H, with its own code 1328 rather than the
    // import's 1024.
    EXPECT_EQ(checkConfig(replaced(h, "    Port C = Ctl0\n", "    Port B = Ctl0\n")), 1328);

    // QV600AT: the two option-2 labels in either order, "Report status" refused.
    startQV600("QV600", "0677/A", true, 4);
    // The model stays "QV600" and only the deviceType selects AT, so this guards that the profile
    // really produced an AT unit.
    ASSERT_TRUE(unit_->isQV600AT());
    std::string at = withoutLines(withoutLines(qv600List(0), "RS232C"), "Report status");
    ASSERT_EQ(importList(at), 0);
    EXPECT_EQ(record_.e_option.common, 0x0200);
    const std::string swapped =
        replaced(replaced(at, "  PROCOM mode enable = OFF\n", ""), "  Turbo LU Warning = ON\n",
                 "  Turbo LU Warning = ON\n  PROCOM mode enable = ON\n");
    ASSERT_EQ(importList(swapped), 0);
    // On AT, PROCOM ON after Turbo LU Warning adds 0x1000, just as the reordered base-model list
    // does.
    EXPECT_EQ(record_.e_option.common, 0x1000 | 0x0200);
    EXPECT_EQ(importList(replaced(at, "  Turbo LU Warning = ON\n",
                                  "  Report status (normal / warning) = ON\n")),
              1030);
    // The untouched full list carries the RS232C and Report status lines, and AT refuses it with
    // 1030.
    EXPECT_EQ(importList(qv600List(0)), 1030);
}

TEST_F(QV600Test, UnitConfigurationCheck) {
    const std::string dualList = qv600List(0);
    const size_t ctl1 = dualList.find("---- CTL1 Parameter ----");
    ASSERT_NE(ctl1, std::string::npos);
    // The single list is the text before the CTL1 section plus a newline, so it has no second
    // controller section.
    const std::string singleList = dualList.substr(0, ctl1) + "\n";

    startQV600("QV600", "0677/A", true);
    EXPECT_EQ(checkConfig(dualList), 0);
    // A dual unit refuses a list that lacks the CTL1 section.
    EXPECT_EQ(checkConfig(singleList), 1328);
    EXPECT_EQ(checkConfig(qv600List(1), 1), 0);
    // The English separators are not found in a Japanese list.
    EXPECT_EQ(checkConfig(qv600List(1), 0), 1328);

    startQV600("QV600", "0677/A", false);
    EXPECT_EQ(checkConfig(singleList), 0);
    // A single unit refuses the dual list with the same code, so the check works both ways.
    EXPECT_EQ(checkConfig(dualList), 1328);
    // The single list also imports cleanly on the single unit, not only past the configuration
    // check.
    EXPECT_EQ(importList(singleList), 0);
}

}  // namespace
}  // namespace sysparamtest
