// The system-parameter list reader, English and Japanese, over units of
// simulated ZI400 arrays (SCSI "041B/A" with the option-2 "KELVO" line, fibre
// "0456/A" before it): the fixtures give the record written out below, and
// each item's edge cases give its code over the record as the array reports
// it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "brelmox/results.h"
#include "features/wizard/WizardParamAccess.h"
#include "tests/sysparam/SysParamSupport.h"

namespace sysparamtest {
namespace {

// As the tests assert, the SCSI revision gives four ports and no fibre mode, and the fibre
// revision gives two ports and fibre mode.
const char kScsiRevision[] = "041B/A";
const char kFibreRevision[] = "0456/A";
// The tests expect fields the file does not set to still hold this value, which shows the reader
// left them alone. Char fields show 0x5A, as port_d_ctl[2] does in the fibre test.
const int kKept = 0x5A5A5A5A;  // an int the file does not carry

// Checks every item the SCSI fixture sets. It is used for both languages and for getParamData, so
// all of these must give the same record.
void expectScsiRecord(const WizardParam &r) {
    EXPECT_EQ(r.fd_backup, 0);
    const WZDualConfig &d = r.dual_conf;
    EXPECT_EQ(d.startup_attr, 10);
    EXPECT_EQ(d.data_share, 0);
    EXPECT_EQ(d.spare_disk, 1);
    EXPECT_EQ(d.connection_mode, 24);
    // std::string(ptr, n) keeps the bytes after the terminator, so trailing NULs and padding are
    // compared too.
    EXPECT_EQ(std::string(d.serial, 9), std::string("4321\0\0\0\0\0", 9));
    EXPECT_EQ(std::string(d.port_d_ctl, 4), std::string("\0\1\0\1", 4));
    EXPECT_EQ(d.id_taking_over, 1);
    EXPECT_EQ(d.port_cnnct_mode1[1][1], kKept);
    const int rows[6] = {0, 0x007E6917, 0x08593DB7, 0x1F, 0, -1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r.drive_capacity.row[i], rows[i]) << i;
    EXPECT_EQ(r.drive_capacity.spare, kKept);
    EXPECT_EQ(r.option.common, 0x50);
    EXPECT_EQ(r.option.scsi, 0x80);
    EXPECT_EQ(r.option.fibre, 0);
    EXPECT_EQ(r.e_option.common, 0x5540);
    EXPECT_EQ(r.e_option.scsi, kKept);
    EXPECT_EQ(r.e_option.fibre, 0);
    EXPECT_EQ(r.e_option2.common, kKept);
    EXPECT_EQ(r.mode_param.striping, 2);
    EXPECT_EQ(r.mode_param.buzzer, 0x80);
    EXPECT_EQ(r.mode_param.lu_size_report, 1);
    EXPECT_EQ(r.mode_param.reset, 0x40);
    EXPECT_EQ(r.mode_param.failures, 0x80);
    EXPECT_EQ(r.inquiry.command_que, 8);
    EXPECT_EQ(r.inquiry.ansi_version, 0x20);
    EXPECT_EQ(r.inquiry.cache_mode, 12);
    EXPECT_EQ(std::string(r.inquiry.vendor, 9), std::string("PLENVOR \0", 9));
    EXPECT_EQ(std::string(r.inquiry.product, 17), std::string("DISK-ARRAY      \0", 17));
    EXPECT_EQ(std::string(r.inquiry.rom_micro, 3), std::string("41\0", 3));
    EXPECT_EQ(std::string(r.inquiry.ram_micro, 3), std::string("  \0", 3));
    EXPECT_EQ(r.inquiry.link_separation, kKept);

    // Controller 0: single target IDs.
    const WZTargetId &t0 = r.target_id[0];
    EXPECT_EQ(t0.ctrl_flag, kKept);
    EXPECT_EQ(t0.target_id_mode, 0);
    EXPECT_EQ(t0.target_config[0].single, 5);
    EXPECT_EQ(t0.target_config[1].single, 0xFF);
    EXPECT_EQ(t0.target_config[2].single, 15);
    EXPECT_EQ(t0.target_config[3].single, 0xFF);
    EXPECT_EQ(t0.target_config[0].multi[0], 0xFF);
    EXPECT_EQ(r.port_type[0].port_type, 0x80);
    const int modes[4] = {0, 0x40, 0, 0x40};
    const int save0[4] = {0, 0x20, 0x40, 0x60};
    const int save1[4] = {0x60, 0, 0, 0};
    const int rates0[4] = {10, 0xFF, 12, 0};
    const int rates1[4] = {0, 50, 25, 0};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(r.port_type[0].port_mode[p], modes[p]);
        EXPECT_EQ(r.port_type[0].port_option[p].fibre, 0);
        EXPECT_EQ(r.port_type[0].port_option[p].common, kKept);
        EXPECT_EQ(r.rom_response[0].port_save_data[p], save0[p]);
        EXPECT_EQ(r.rom_response[1].port_save_data[p], save1[p]);
        // Cast to unsigned char so that 0xFF compares as 255 even where char is signed.
        EXPECT_EQ(static_cast<unsigned char>(r.sync_control[0].port_val[p].rate), rates0[p]);
        EXPECT_EQ(static_cast<unsigned char>(r.sync_control[1].port_val[p].rate), rates1[p]);
        EXPECT_EQ(r.sync_control[1].port_val[p].board_type, kBoards[p]);
    }
    EXPECT_EQ(r.rom_response[0].mode, 0x10);
    EXPECT_EQ(r.ctl_opt[0].id_mode, 1);
    EXPECT_EQ(std::string(r.ctl_opt[0].id_front, 9), std::string("ABCDEFGH\0", 9));
    EXPECT_EQ(std::string(r.ctl_opt[0].id_rear, 3), "ZZZ");
    EXPECT_EQ(r.ctl_opt[0].error_out_mode, 0x18);
    EXPECT_EQ(r.ctl_opt[0].write_verify_mode, 0x20);
    // lan_connect and dhcp_mode are char, so the expected 0x80 is cast to char to match where char
    // is signed.
    EXPECT_EQ(r.lan_conf[0].lan_connect, static_cast<char>(0x80));
    EXPECT_EQ(r.lan_conf[0].dhcp_mode, 0);
    EXPECT_STREQ(r.lan_conf[0].ip_address, "192.168.0.10");
    EXPECT_STREQ(r.lan_conf[0].subnet, "255.255.255.0");
    EXPECT_STREQ(r.lan_conf[0].gateway, "192.168.0.1");
    EXPECT_EQ(std::string(r.lan_conf[0].ether, 18), std::string(18, 'Z'));

    // Controller 1: multiple target IDs.
    const WZTargetId &t1 = r.target_id[1];
    EXPECT_EQ(t1.target_id_mode, 0x80);
    EXPECT_EQ(t1.target_config[1].multi[3], 7);
    EXPECT_EQ(t1.target_config[1].multi[4], 0);
    EXPECT_EQ(t1.target_config[1].multi[5], 0xFF);
    EXPECT_EQ(t1.target_config[0].multi[3], 0xFF);
    EXPECT_EQ(t1.target_config[1].single, 0xFF);
    EXPECT_EQ(r.port_type[1].port_type, 0);
    EXPECT_EQ(r.port_type[1].port_mode[0], 0);
    EXPECT_EQ(r.rom_response[1].mode, 0);
    EXPECT_EQ(r.ctl_opt[1].id_mode, 0);
    EXPECT_EQ(std::string(r.ctl_opt[1].id_front, 9), std::string("ZO400-00\0", 9));
    EXPECT_EQ(r.ctl_opt[1].error_out_mode, 0);
    EXPECT_EQ(r.ctl_opt[1].write_verify_mode, 0);
    EXPECT_EQ(r.lan_conf[1].lan_connect, 0);
    EXPECT_EQ(r.lan_conf[1].dhcp_mode, static_cast<char>(0x80));
    EXPECT_STREQ(r.lan_conf[1].ip_address, "10.1.2.3");
    EXPECT_STREQ(r.lan_conf[1].gateway, "10.0.0.1");
}

TEST_F(SysParamTest, ScsiFixtureInBothLanguages) {
    // Dual controllers by default; the asserts pin the port count and the mode before any item
    // that depends on them is checked.
    Unit *unit = startUnit("ZI400", kScsiRevision);
    ASSERT_EQ(unit->getMaxPort(), 4);
    ASSERT_FALSE(unit->isFibreMode());
    const std::string english = fixture("zi400_scsi_en.txt");
    // The Japanese fixture passes through eucJp before import, and that import must give the same
    // record as the English one.
    const std::string japanese = eucJp(fixture("zi400_scsi_ja.utf8.txt"));
    ASSERT_EQ(importText(english), 0);
    expectScsiRecord(record_);
    ASSERT_EQ(importText(japanese, kSysParamJapanese), 0);
    expectScsiRecord(record_);
    // A Japanese label in the English reader and an English one in the
    // Japanese reader are the item's code.
    EXPECT_EQ(importText(japanese, kSysParamEnglish), 1047);
    // 1025 is the spare-disk code and 1032 the buzzer code, as in ScsiItemCases: the code names
    // the item whose label failed.
    EXPECT_EQ(importText(replaced(japanese, eucJp("スペアディスク ="), "Spare Disk ="),
                         kSysParamJapanese),
              1025);
    EXPECT_EQ(importText(replaced(japanese, eucJp("ブザー(BUZZER)"), "Buzzer(BUZZER)"),
                         kSysParamJapanese),
              1032);
    // The head stays English in the Japanese form.
    EXPECT_EQ(importText(replaced(japanese, "Date :", eucJp("日付 :")), kSysParamJapanese), 1047);
    // Two blanks inside a Japanese label read as one.
    EXPECT_EQ(importText(replaced(japanese, eucJp("FD バックアップ"), eucJp("FD  バックアップ")),
                         kSysParamJapanese),
              0);
}

TEST_F(SysParamTest, FibreFixtureSingleController) {
    // false starts a single controller, so controller 1's blocks are expected to keep kKept.
    Unit *unit = startUnit("ZI400", kFibreRevision, false);
    ASSERT_EQ(unit->getMaxPort(), 2);
    ASSERT_TRUE(unit->isFibreMode());
    ASSERT_EQ(importText(fixture("zi400_fibre_en.txt")), 0);
    const WizardParam &r = record_;
    EXPECT_EQ(r.fd_backup, 0x80);
    EXPECT_EQ(r.dual_conf.startup_attr, 0);
    EXPECT_EQ(r.dual_conf.port_d_ctl[0], 0);
    EXPECT_EQ(r.dual_conf.port_d_ctl[2], 0x5A);  // beyond the unit's ports
    EXPECT_EQ(r.dual_conf.spare_disk, 2);
    EXPECT_EQ(r.dual_conf.connection_mode, 2);
    EXPECT_EQ(std::string(r.dual_conf.serial, 9), std::string(9, '\0'));
    EXPECT_EQ(r.drive_capacity.row[1], 0x010602D7);
    EXPECT_EQ(r.drive_capacity.row[2], 0x02176FF3);
    EXPECT_EQ(r.drive_capacity.row[3], 0x042C4703);
    EXPECT_EQ(r.option.common, 0x28);
    EXPECT_EQ(r.option.scsi, 0);
    EXPECT_EQ(r.option.fibre, 0x08);
    EXPECT_EQ(r.e_option.common, 0x2A00);
    EXPECT_EQ(r.e_option.fibre, 0xC0);
    EXPECT_EQ(r.mode_param.striping, 1);
    EXPECT_EQ(r.mode_param.buzzer, 0);
    EXPECT_EQ(r.mode_param.lu_size_report, 0);
    EXPECT_EQ(r.mode_param.reset, 0);
    EXPECT_EQ(r.mode_param.failures, 0);
    EXPECT_EQ(r.inquiry.ansi_version, 0);
    EXPECT_EQ(std::string(r.inquiry.vendor, 9), std::string("        \0", 9));
    EXPECT_EQ(std::string(r.inquiry.product, 17), std::string("ABCDEFGHIJKLMNOP\0", 17));
    EXPECT_EQ(std::string(r.inquiry.ram_micro, 3), std::string("6A\0", 3));
    EXPECT_EQ(r.inquiry.cache_mode, 0);
    const WZTargetId &t = r.target_id[0];
    EXPECT_EQ(t.target_id_mode, 0x40);
    // Indexed as mapping[target ID].lun[H-LUN], as the three-YES case in ScsiItemCases shows.
    EXPECT_EQ(t.target_config[0].mapping[15].lun[0], 1);
    EXPECT_EQ(t.target_config[0].mapping[15].lun[1], 2);
    EXPECT_EQ(t.target_config[1].mapping[15].lun[5], 10);
    EXPECT_EQ(t.target_config[0].mapping[14].lun[0], 0xFF);
    EXPECT_EQ(r.port_type[0].port_option[0].fibre, 0xC0);
    EXPECT_EQ(r.port_type[0].port_option[1].fibre, 0x40);
    EXPECT_EQ(r.rom_response[0].mode, 0);
    EXPECT_EQ(r.ctl_opt[0].id_mode, 1);
    EXPECT_EQ(std::string(r.ctl_opt[0].id_front, 9), std::string("        \0", 9));
    EXPECT_EQ(r.ctl_opt[0].error_out_mode, 8);
    EXPECT_EQ(r.ctl_opt[0].write_verify_mode, 0);
    EXPECT_EQ(r.sync_control[0].port_val[0].rate, 0);
    // Controller 1's blocks are not read.
    EXPECT_EQ(r.target_id[1].target_id_mode, kKept);
    EXPECT_EQ(r.ctl_opt[1].id_mode, kKept);
}

// One edit of a fixture and what the import gives.
struct Case {
    // Names the case in the SCOPED_TRACE output.
    const char *what;
    // Text replacements, applied in order to the fixture.
    std::vector<std::pair<std::string, std::string>> edits;
    // The code the import must return.
    int rc;
    // Further checks of the record after the import; null when only the code matters.
    std::function<void(const WizardParam &)> check;
};

void runCases(SysParamTest &test, const std::string &base, const std::vector<Case> &cases,
              const std::function<int(const std::string &)> &import, const WizardParam &record) {
    for (const Case &c : cases) {
        // Tags every failure of this iteration with the case name.
        SCOPED_TRACE(c.what);
        // Each case starts again from base, so the edits of one case never reach the next.
        std::string text = base;
        for (const auto &e : c.edits)
            text = replaced(text, e.first, e.second);
        EXPECT_EQ(import(text), c.rc);
        // The check runs even when the code differs; record refers to the fixture's record_, so it
        // sees what this import just wrote.
        if (c.check)
            c.check(record);
    }
    (void)test;
}

// The port lines of the default-controller block, without and with controllers. The fixture's
// take-over Used goes with kDefaultCtl, and cases that drop take-over swap in kNoDefaultCtl.
const std::string kNoDefaultCtl =
    "    Port A = ---\n    Port B = ---\n    Port C = ---\n    Port D = ---\n";
const std::string kDefaultCtl =
    "    Port A = Ctl0\n    Port B = Ctl1\n    Port C = Ctl0\n    Port D = Ctl1\n";
// The last line of option 2, accepted only on revisions that have it (see ScsiUnitBeforeKelvo and
// the fibre cases).
const std::string kKelvoLine = "  KELVO mode enable = ON\n";
// The first CTL0 target row, port 0A with single ID 5, which several cases replace.
const std::string kCtl0Rows = "  0A        5           --       --\n";

TEST_F(SysParamTest, ScsiItemCases) {
    startUnit("ZI400", kScsiRevision);
    // The bounds check the unit's LU count before it is written into a LUN column; that case
    // expects a LUN equal to getMaxLU to be refused with 1038.
    const int maxLU = unit_->getMaxLU();
    ASSERT_GT(maxLU, 8);
    ASSERT_LT(maxLU, 1000);
    const std::string lunMax = "  0A        5           --    " + std::to_string(maxLU) + "\n";
    // The fixture's take-over line, which cases swap for Not Used or ---.
    const std::string takeOver = "  SCSI ID/Port ID Take-over Mode = Used";
    // Each item's cases give its code: 1024 startup and take-over, 1025 spare disk, 1026
    // connection mode, 1027 serial, 1028 drive rows, 1029 option 1, 1030 option 2, 1031-1037
    // striping to cache mode, 1038 target IDs, 1039 port type, 1040-1046 ROM response to rate,
    // 1047 titles and sections, 1052 FD backup. A file that ends early or has a line over 256
    // characters gives 261.
    const std::vector<Case> cases = {
        // Startup pairs (the preset record has ID take-over).
        {"dual active, not used",
         {{takeOver, "  SCSI ID/Port ID Take-over Mode = Not Used"},
          {kDefaultCtl, kNoDefaultCtl},
          {"Data Share Mode = ---", "Data Share Mode = Used"}},
         0,
         [](const WizardParam &r) {
             // Dual active without take-over and without default controllers gives startup 8,
             // where the fixture's dual active with take-over gives 10; a Used data share gives 8.
             EXPECT_EQ(r.dual_conf.startup_attr, 8);
             EXPECT_EQ(r.dual_conf.data_share, 8);
         }},
        {"dual active without take-over word",
         {{takeOver, "  SCSI ID/Port ID Take-over Mode = ---"}},
         1024,
         nullptr},
        {"hot standby, used",
         {{"= Dual Active Mode", "= Hot Standby Mode"}, {kDefaultCtl, kNoDefaultCtl}},
         0,
         [](const WizardParam &r) { EXPECT_EQ(r.dual_conf.startup_attr, 13); }},
        {"hot standby, not used",
         {{"= Dual Active Mode", "= Hot Standby Mode"},
          {takeOver, "  SCSI ID/Port ID Take-over Mode = Not Used"},
          {kDefaultCtl, kNoDefaultCtl},
          {"Data Share Mode = ---", "Data Share Mode = Not Used"}},
         0,
         [](const WizardParam &r) {
             // Hot standby gives 13 with take-over and 12 without; a Not Used data share gives 0.
             EXPECT_EQ(r.dual_conf.startup_attr, 12);
             EXPECT_EQ(r.dual_conf.data_share, 0);
         }},
        {"hot standby ---",
         {{"= Dual Active Mode", "= Hot Standby Mode"},
          {takeOver, "  SCSI ID/Port ID Take-over Mode = ---"}},
         1024,
         nullptr},
        {"single used", {{"= Dual Active Mode", "= Single Mode"}}, 1024, nullptr},
        {"default controller word when not chosen",
         {{takeOver, "  SCSI ID/Port ID Take-over Mode = Not Used"}},
         1024,
         nullptr},
        {"default controller Ctl2", {{"Port D = Ctl1", "Port D = Ctl2"}}, 1024, nullptr},
        {"data share word in mode 10",
         {{"Data Share Mode = ---", "Data Share Mode = Used"}},
         1024,
         nullptr},
        {"spare disk", {{"Two spare disks are valid", "Three spare disks"}}, 1025, nullptr},
        {"SCSI-only connection mode",
         {{"NCR I/O path switch Mode", "IBM 7135 I/O path switch Mode"}},
         0,
         [](const WizardParam &r) { EXPECT_EQ(r.dual_conf.connection_mode, 16); }},
        {"connection title",
         {{"Host Connection Mode 1(SPECIAL CONNECT)", "Host Connection Mode 2"}},
         1026,
         nullptr},
        {"serial 0000", {{"Serial Number = 4321", "Serial Number = 0000"}}, 1027, nullptr},
        {"serial with a letter", {{"Serial Number = 4321", "Serial Number = 43a1"}}, 1027, nullptr},
        {"serial of five digits",
         {{"Serial Number = 4321", "Serial Number = 43210"}},
         1027,
         nullptr},
        {"manual row with a word after it", {{"Manual(1F)", "Manual(1F) more"}}, 1028, nullptr},
        {"manual row without its parenthesis", {{"Manual(1F)", "Manual(1F"}}, 1028, nullptr},
        {"manual row of nine digits", {{"Manual(1F)", "Manual(123456789)"}}, 1028, nullptr},
        {"row out of order", {{"  Row 1 = 4GB\n  Row 2", "  Row 2 = 4GB\n  Row 1"}}, 1028, nullptr},
        {"option 1 reordered",
         {{"  VxVM DMP mode enable = ON\n  CLAM mode enable = OFF\n",
           "  CLAM mode enable = OFF\n  VxVM DMP mode enable = ON\n"},
          {"  RV8213 mode enable = ON\n  ODE Mapper mode enable = OFF\n",
           "  ODE Mapper mode enable = ON\n  RV8213 mode enable = OFF\n"}},
         0,
         [](const WizardParam &r) {
             // Lines may come in any order: with the ON moved from RV8213 to ODE Mapper, scsi
             // becomes 0x40 in place of the fixture's 0x80, while common keeps 0x50.
             EXPECT_EQ(r.option.common, 0x50);
             EXPECT_EQ(r.option.scsi, 0x40);
         }},
        {"option 1 label repeated",
         {{"CLAM mode enable = OFF", "VxVM DMP mode enable = OFF"}},
         1029,
         nullptr},
        {"option 1 fibre line on SCSI",
         {{"HP Connection mode enable = ---", "HP Connection mode enable = ON"}},
         1029,
         nullptr},
        {"option 2 reordered",
         {{"  Multipath(Controller) = ON\n", ""},
          {kKelvoLine, kKelvoLine + "  Multipath(Controller) = ON\n"}},
         0,
         [](const WizardParam &r) { EXPECT_EQ(r.e_option.common, 0x5540); }},
        {"option 2 label repeated",
         {{"Turbo LU Warning = OFF", "PROCOM mode enable = OFF"}},
         1030,
         nullptr},
        {"option 2 without its optional last line",
         {{kKelvoLine, ""}},
         0,
         [](const WizardParam &r) { EXPECT_EQ(r.e_option.common, 0x5500); }},
        {"option 2 missing another line", {{"  Turbo LU Warning = OFF\n", ""}}, 1030, nullptr},
        {"striping", {{"= 32KB", "= 8KB"}}, 1031, nullptr},
        {"buzzer", {{"Buzzer(BUZZER) = OFF", "Buzzer(BUZZER) = off"}}, 1032, nullptr},
        {"LU size dash on SCSI", {{"= Not Adjust", "= ---"}}, 1033, nullptr},
        {"reset mode", {{"Ports = OFF", "Ports = YES"}}, 1034, nullptr},
        {"failures", {{"= Shutdown the System", "= Halt"}}, 1035, nullptr},
        {"vendor of two words", {{"Vendor ID = PLENVOR", "Vendor ID = PLEN VOR"}}, 1036, nullptr},
        {"vendor of nine characters",
         {{"Vendor ID = PLENVOR", "Vendor ID = PLENVOR12"}},
         1036,
         nullptr},
        {"ANSI dash on SCSI", {{"ANSI Version = SCSI-3", "ANSI Version = ---"}}, 1036, nullptr},
        {"cache mode", {{"= Random & Sequential mode", "= Random"}}, 1037, nullptr},
        {"target ID 16", {{kCtl0Rows, "  0A       16           --       --\n"}}, 1038, nullptr},
        {"row of controller 1 in CTL0",
         {{kCtl0Rows, "  1A        5           --       --\n"}},
         1038,
         nullptr},
        {"LUN maxLU in multi mode",
         {{"  1B        4           --        0\n", lunMax}},
         1038,
         nullptr},
        {"LUN of many digits",
         {{"  1B        4           --        0\n",
           "  1B        4           --    99999999999999999999\n"}},
         1038,
         nullptr},
        {"mode line without colon",
         {{"  M-TID,S-LUN : NO\n", "  M-TID,S-LUN NO\n"}},
         1038,
         nullptr},
        {"mode line value", {{"  M-TID,S-LUN : NO\n", "  M-TID,S-LUN : MAYBE\n"}}, 1038, nullptr},
        // A quoted blank after the ':' is the value's own, wherever the quote
        // opens; a tab right after it separates the value as a blank does.
        {"mode line value with a quoted blank",
         {{"  M-TID,S-LUN : NO\n  M-TID,M-LUN : NO\n",
           "  M-TID,S-LUN :\" YES\"\n  M-TID,M-LUN : YES\n"},
          {kCtl0Rows + "  0C       15           --       --\n",
           "  0A        2            3        4\n"}},
         1038,
         nullptr},
        {"mode line value with a quoted blank after a blank",
         {{"  M-TID,S-LUN : NO\n  M-TID,M-LUN : NO\n",
           "  M-TID,S-LUN : \" YES\"\n  M-TID,M-LUN : YES\n"},
          {kCtl0Rows + "  0C       15           --       --\n",
           "  0A        2            3        4\n"}},
         1038,
         nullptr},
        {"mode line value after a tab",
         {{"  M-TID,S-LUN : NO\n", "  M-TID,S-LUN :\tNO\n"}},
         0,
         [](const WizardParam &r) { EXPECT_EQ(r.target_id[0].target_id_mode, 0); }},
        {"column line",
         {{"  Port  Target ID     H-LUN     LUN\n  0A", "  Port  TID  H-LUN  LUN\n  0A"}},
         1038,
         nullptr},
        {"three YES select mapping",
         {{"  M-TID,S-LUN : NO\n  M-TID,M-LUN : NO\n",
           "  M-TID,S-LUN : YES\n  M-TID,M-LUN : YES\n"},
          {kCtl0Rows + "  0C       15           --       --\n",
           "  0A        2            3        4\n"}},
         0,
         [](const WizardParam &r) {
             // Three YES lines select mapping mode 0x40, and the row 0A 2 3 4 maps target 2, H-LUN
             // 3 to LUN 4.
             EXPECT_EQ(r.target_id[0].target_id_mode, 0x40);
             EXPECT_EQ(r.target_id[0].target_config[0].mapping[2].lun[3], 4);
         }},
        {"SCSI mapping row with --",
         {{"  M-TID,M-LUN : NO\n", "  M-TID,M-LUN : YES\n"},
          {kCtl0Rows, "  0A       --            3        4\n"}},
         1038,
         nullptr},
        {"port type without multiple",
         {{"Port Type = Multiple", "Port Type = Normal"}},
         1039,
         nullptr},
        {"port option on SCSI",
         {{"      Port A = ---\n      Port B = ---", "      Port A = ON\n      Port B = ---"}},
         1039,
         nullptr},
        {"ROM response", {{"= Not Ready", "= Ready"}}, 1040, nullptr},
        {"save data pointer", {{"Port C = Only After Cmd", "Port C = Sometimes"}}, 1041, nullptr},
        {"identifier suffix C1", {{"(ABCDEFGH C0)", "(ABCDEFGH C1)"}}, 0, nullptr},
        {"identifier suffix C2", {{"(ABCDEFGH C0)", "(ABCDEFGH C2)"}}, 1042, nullptr},
        {"identifier of nine characters", {{"(ABCDEFGH C0)", "(ABCDEFGHI C0)"}}, 1042, nullptr},
        {"identifier with text after it", {{"(ABCDEFGH C0)", "(ABCDEFGH C0) x"}}, 1042, nullptr},
        {"identifier without parenthesis", {{"(ABCDEFGH C0)", "(ABCDEFGH C0"}}, 1042, nullptr},
        {"error information", {{"= ON (WELVIX)", "= ON"}}, 1043, nullptr},
        {"write and verify",
         {{"Write & Verify Execution Mode = OFF", "Write & Verify Execution Mode = 1"}},
         1044,
         nullptr},
        {"IP address of 16 characters", {{"= 192.168.0.10", "= 192.168.100.1000"}}, 1045, nullptr},
        {"empty IP address", {{"= 192.168.0.10", "= "}}, 1045, nullptr},
        {"ether address line", {{"Ether Address = 00:11", "Ether = 00:11"}}, 1045, nullptr},
        {"rate 33(66) on board type 1", {{"Port B = ASYNC", "Port B = 33(66)MB/S"}}, 1046, nullptr},
        {"rate 13(26) on board type 3",
         {{"Port A = 40(80)MB/S", "Port A = 13(26)MB/S"}},
         0,
         [](const WizardParam &r) { EXPECT_EQ(r.sync_control[0].port_val[0].rate, 18); }},
        {"rate on board type 0",
         {{"Port C = 10(20)MB/S\n  Port D = ---", "Port C = 10(20)MB/S\n  Port D = ASYNC"}},
         1046,
         nullptr},
        {"title", {{"System parameter list.", "System parameter list"}}, 1047, nullptr},
        {"CTL1 section", {{"---- CTL1 Parameter ----", "---- CTL2 Parameter ----"}}, 1047, nullptr},
        {"FD backup ON", {{"FD Back UP = NO", "FD Back UP = ON"}}, 1052, nullptr},
        {"FD backup YES",
         {{"FD Back UP = NO", "FD Back UP = YES"}},
         0,
         [](const WizardParam &r) { EXPECT_EQ(r.fd_backup, 0x80); }},
        {"end before the FD-backup line", {{"FD Back UP = NO\n", ""}}, 261, nullptr},
        {"end where the section line belongs",
         {{"--- Parameter ---\nFD Back UP = NO\n", ""}},
         1047,
         nullptr},
        {"a line of 255 characters",
         {{"  Vendor ID = PLENVOR", "Vendor ID = " + std::string(243, 'V')}},
         1036,
         nullptr},
        {"a line over 256 characters",
         {{"  Vendor ID = PLENVOR", "Vendor ID = " + std::string(300, 'V')}},
         261,
         nullptr},
    };
    // The English reader; record_ is passed in, so each check reads the latest import.
    runCases(
        *this, fixture("zi400_scsi_en.txt"), cases,
        [this](const std::string &text) { return importText(text); }, record_);
}

TEST_F(SysParamTest, ScsiUnitBeforeKelvo) {
    // Before "040A/S" the option-2 group ends before its last line: the line
    // is then read as the first fibre line and refused.
    startUnit("ZI400", "0416/A");
    const std::string text = fixture("zi400_scsi_en.txt");
    // On revision 0416/A the whole fixture is refused with the option-2 code. Without the KELVO
    // line it is accepted, and common is 0x5500, not the 0x5540 the fixture gives on
    // kScsiRevision.
    EXPECT_EQ(importText(text), 1030);
    ASSERT_EQ(importText(replaced(text, kKelvoLine, "")), 0);
    EXPECT_EQ(record_.e_option.common, 0x5500);
}

TEST_F(SysParamTest, FibreItemCases) {
    // A single fibre controller: option-1 SCSI lines, the KELVO line on 0456/A, rows beyond port B
    // and a CTL1 section are all refused.
    startUnit("ZI400", kFibreRevision, false);
    const std::string mapRow = "  0A       --            0        1\n";
    const std::vector<Case> cases = {
        {"SCSI option line ON",
         {{"RV8213 mode enable = ---", "RV8213 mode enable = ON"}},
         1029,
         nullptr},
        {"KELVO line before its revision",
         {{"  SGI mode enable = ON\n", kKelvoLine + "  SGI mode enable = ON\n"}},
         1030,
         nullptr},
        {"option 2 fibre lines reordered",
         {{"  SGI mode enable = ON\n  Port ID Take-over Mode = ON\n",
           "  Port ID Take-over Mode = OFF\n  SGI mode enable = ON\n"}},
         0,
         [](const WizardParam &r) { EXPECT_EQ(r.e_option.fibre, 0x80); }},
        {"SCSI-only connection mode",
         {{"= Wolfpack Mode", "= NCR I/O path switch Mode"}},
         1026,
         nullptr},
        {"LU size word", {{"(LU SIZE) = ---", "(LU SIZE) = Auto Adjust"}}, 1033, nullptr},
        {"ANSI word", {{"(ANSI VERSION) = ---", "(ANSI VERSION) = SCSI-2"}}, 1036, nullptr},
        {"numeric target ID in mapping",
         {{mapRow, "  0A        3            0        1\n"}},
         1038,
         nullptr},
        {"port B row beyond two ports",
         {{mapRow, "  0C       --            0        1\n"}},
         1038,
         nullptr},
        {"CTL1 section on a single controller",
         {{"--- Parameter ---", "---- CTL1 Parameter ----"}},
         1047,
         nullptr},
        {"ROM response word", {{"processing = ---", "processing = Busy"}}, 1040, nullptr},
        {"save data word",
         {{"response\n  Port A = ---", "response\n  Port A = Nothing"}},
         1041,
         nullptr},
        {"rate word", {{"rate\n  Port A = ---", "rate\n  Port A = STANDARD"}}, 1046, nullptr},
    };
    runCases(
        *this, fixture("zi400_fibre_en.txt"), cases,
        [this](const std::string &text) { return importText(text); }, record_);
}

TEST_F(SysParamTest, StartupWithoutTakeOver) {
    // An array without ID take-over: "Dual Active Mode" goes with "---" only.
    startUnit("ZI400", kScsiRevision);
    // The fixture has take-over Used with default controllers; only the port lines are swapped
    // first.
    std::string text = replaced(fixture("zi400_scsi_en.txt"), kDefaultCtl, kNoDefaultCtl);
    auto import = [this](const std::string &t) {
        // Each import starts from the preset record with id_taking_over cleared and passes that
        // record in, so the reader judges the startup lines against an array without take-over.
        record_ = presetRecord();
        record_.dual_conf.id_taking_over = 0;
        return importText(t, kSysParamEnglish, &record_);
    };
    // With that record, take-over Used is refused with the startup code.
    EXPECT_EQ(import(text), 1024);
    text = replaced(text, "Take-over Mode = Used", "Take-over Mode = ---");
    text = replaced(text, "Data Share Mode = ---", "Data Share Mode = Used");
    ASSERT_EQ(import(text), 0);
    // With --- and a Used data share, dual active gives 8, the same as the take-over Not Used
    // case.
    EXPECT_EQ(record_.dual_conf.startup_attr, 8);
    EXPECT_EQ(record_.dual_conf.data_share, 8);
}

// The entry point: the array's record first, then the file, then the
// array's test of the result.
class AccessSeam {
  public:
    // Installs access for the scope and puts the previous access back on destruction, so later
    // runs in the test use the default again.
    explicit AccessSeam(const WizardParamAccess &access) : old_(setWizardParamAccess(access)) {}
    ~AccessSeam() { setWizardParamAccess(old_); }

  private:
    WizardParamAccess old_;
};

// gTestResult is what the array's test step returns, and gTests counts its calls.
int gTestResult = 0;
int gTests = 0;

// Gives the reader the preset record in place of reading the array.
int presetGet(const char *, const char *, int, WizardParam *param) {
    *param = presetRecord();
    return 0;
}

int countingTest(const char *, WizardParam *param, const char *, int) {
    ++gTests;
    // 10 is the fixture's startup value, so the test step sees the file applied over the preset.
    EXPECT_EQ(param->dual_conf.startup_attr, 10);
    return gTestResult;
}

int failingGet(const char *, const char *, int, WizardParam *) {
    // getParamData is expected to return this code unchanged.
    return 0x30000;
}

TEST_F(SysParamTest, GetParamDataReadsTestsAndReportsTheirCodes) {
    startUnit("ZI400", kScsiRevision);
    const std::string path = homeFile("sysparam.txt");
    ASSERT_TRUE(testsupport::writeFile(path, fixture("zi400_scsi_en.txt")));
    auto run = [&](const char *file) {
        // Each run uses a new reader and a zeroed record, and the full record is checked only when
        // the run succeeds.
        std::unique_ptr<ParamFileImport> reader(ParamFileImport::create(unit_.get(), 0));
        WizardParam param;
        memset(&param, 0, sizeof param);
        int rc = reader->getParamData(unit_.get(), file, &param, nullptr);
        if (rc == 0)
            expectScsiRecord(param);
        return rc;
    };
    {
        AccessSeam seam({presetGet, countingTest});
        gTests = 0;
        gTestResult = 0;
        EXPECT_EQ(run(path.c_str()), 0);
        // The test step's code is returned, and the step runs once per successful read.
        gTestResult = 1300;
        EXPECT_EQ(run(path.c_str()), 1300);
        EXPECT_EQ(gTests, 2);
        // A missing file gives 260 without calling the test step, so gTests stays 2.
        EXPECT_EQ(run(homeFile("missing.txt").c_str()), 260);
        EXPECT_EQ(gTests, 2);
    }
    {
        AccessSeam seam({failingGet, countingTest});
        // A failing record read is reported with its own code.
        EXPECT_EQ(run(path.c_str()), 0x30000);
    }
    // By default the wizard API reads the array: this unit is not registered.
    EXPECT_EQ(run(path.c_str()), QV_ERR_NOT_REGISTERED);
}

}  // namespace
}  // namespace sysparamtest
