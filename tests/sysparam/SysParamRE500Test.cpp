// The RE500 system-parameter list readers, English and Japanese, over units
// of simulated RE500 arrays at the revisions whose rules differ: each fixture
// (tests/sysparam/data/re500, written from the writer's lines by
// make_re500.py) gives the record its .expect file lists, and the Part's edge
// cases give their codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "features/wizard/ParamFileImportRE500.h"
#include "tests/sysparam/SysParamSupport.h"

namespace sysparamtest {
namespace {

// One fixture: the unit it was written for.
struct Re500Fixture {
    // Base file name under re500/. The tests add ".txt", ".expect" or "_ja.utf8.txt" to it, and
    // fixtureName turns it into the test name.
    const char *name;      // file name without extension
    // Passed to startUnit, and start checks that getMicro(-1) gives it back. Fibre fixtures named
    // 050x carry the 055x revision here, for example "0502_fibre_dual" runs at "0552".
    const char *revision;  // the unit's revision
    // start expects isFibreMode to match this, and getMaxPort to be 2 when it is set and 1 when it
    // is not.
    bool fibre;
    // Passed to startUnit as the configuration. start expects getConfigure to be 1 for dual and 0
    // for single, and single fixtures also check that target_id[1] keeps the preset.
    bool dual;
    // Selects the preset's hp2_support, 1 or 0, through re500Preset for both the import and the
    // "kept" comparisons.
    bool hp2;
};

// clang-format off
const Re500Fixture kFixtures[] = {
    {"0502_scsi_dual", "0502", false, true, true},     {"0502_fibre_dual", "0552", true, true, true},
    {"0503_scsi_dual", "0503", false, true, true},     {"0503_fibre_dual", "0553", true, true, true},
    {"0504_scsi_dual", "0504", false, true, true},     {"0504_fibre_dual", "0554", true, true, true},
    {"0507_scsi_dual", "0507", false, true, true},     {"0507_fibre_dual", "0557", true, true, true},
    {"0508_scsi_dual", "0508", false, true, true},     {"0508_fibre_dual", "0558", true, true, true},
    {"0509_scsi_dual", "0509", false, true, true},     {"0509_fibre_dual", "0559", true, true, true},
    {"050E-N_scsi_dual", "050E/N", false, true, true}, {"050E-N_fibre_dual", "055E/N", true, true, true},
    {"050F_scsi_dual", "050F", false, true, true},     {"050F_fibre_dual", "055F", true, true, true},
    {"050L-F_scsi_dual", "050L/F", false, true, true}, {"050L-F_fibre_dual", "055L/F", true, true, true},
    {"0502_fibre_single_nohp2", "0552", true, false, false},
    {"0509_fibre_single_nohp2", "0559", true, false, false},
    {"050L-F_fibre_single_nohp2", "055L/F", true, false, false},
    {"0502_scsi_dual_nohp2", "0502", false, true, false},
    {"0507_scsi_single_nohp2", "0507", false, false, false},
};
// clang-format on

std::string re500File(const std::string &name) {
    // The result is used as the file's text: it is imported directly or split into .expect lines.
    return fixture("re500/" + name);
}

// The record as a RE500 reports it, with or without HP connection mode 2.
WizardParam re500Preset(bool hp2) {
    // Only hp2_support differs from presetRecord(). So "kept" lines and the spot checks compare
    // against the same starting record the import was given.
    WizardParam p = presetRecord();
    p.dual_conf.hp2_support = hp2 ? 1 : 0;
    return p;
}

// All numeric fields are compared as decimal strings, so each field type prints the same way
// whatever its width.
std::string number(long long v) {
    return std::to_string(v);
}

// Stops at the first NUL or at size bytes, whichever comes first. A field filled to its full size
// with no terminator still yields at most size characters.
std::string text(const char *field, size_t size) {
    return std::string(field, strnlen(field, size));
}

// The value of one field named as in the .expect files ("" when unknown).
std::string valueOf(const WizardParam &r, const std::string &key) {
    // Both indices stay -1 when the key has none, so per-element fields then fail the one/two
    // tests below and give "".
    int a = -1;
    int b = -1;
    char base[32] = {};
    // base takes at most 31 characters of lowercase letters, digits and '_'. For "mode1[0][1]" it
    // gives base "mode1", a=0, b=1. A key starting with any other character matches nothing and
    // returns "".
    if (sscanf(key.c_str(), "%31[a-z_0-9][%d][%d]", base, &a, &b) < 1)
        return "";
    const std::string k = base;
    // one means the first index is in 0..3 and two means both are. Narrower arrays add their own
    // limits below.
    const bool one = a >= 0 && a < 4;
    const bool two = one && b >= 0 && b < 4;
    const WZDualConfig &d = r.dual_conf;
    if (k == "startup_attr") return number(d.startup_attr);
    if (k == "data_share") return number(d.data_share);
    if (k == "delay_time") return number(d.delay_time);
    if (k == "serial") return text(d.serial, sizeof d.serial);
    if (k == "port_d_ctl" && one) return number(d.port_d_ctl[a]);
    // The connection-mode tables are 2x2, so both indices must also be below 2 even though two
    // allows up to 3.
    if (k == "mode1" && two && a < 2 && b < 2) return number(d.port_cnnct_mode1[a][b]);
    if (k == "mode2" && two && a < 2 && b < 2) return number(d.port_cnnct_mode2[a][b]);
    // From here to fd_backup the fields are single values, so any indices written after the key
    // are ignored.
    if (k == "option") return number(r.option.common);
    if (k == "e_option") return number(r.e_option.common);
    if (k == "e_option2") return number(r.e_option2.common);
    if (k == "e_option2_fibre") return number(r.e_option2.fibre);
    if (k == "striping") return number(r.mode_param.striping);
    if (k == "lu_size_report") return number(r.mode_param.lu_size_report);
    if (k == "failures") return number(r.mode_param.failures);
    const WZInquiry &q = r.inquiry;
    if (k == "command_que") return number(q.command_que);
    if (k == "ansi_version") return number(q.ansi_version);
    if (k == "cache_mode") return number(q.cache_mode);
    if (k == "link_separation") return number(q.link_separation);
    if (k == "vendor") return text(q.vendor, sizeof q.vendor);
    if (k == "product") return text(q.product, sizeof q.product);
    if (k == "rom_micro") return text(q.rom_micro, sizeof q.rom_micro);
    if (k == "ram_micro") return text(q.ram_micro, sizeof q.ram_micro);
    if (k == "web_title") return text(q.web_title, sizeof q.web_title);
    if (k == "fd_backup") return number(r.fd_backup);
    // Every later field is a per-controller array of two. A key with no first index, or with index
    // 2 or 3 (for example "tid_mode[2]"), returns "" and expectRecord reports it as an unknown
    // field.
    if (!one || a > 1)
        return "";
    const int c = a;
    if (k == "tid_mode") return number(r.target_id[c].target_id_mode);
    // The second index picks the entry within the controller. It is bounded only by two, that is
    // below 4.
    if (k == "single" && two) return number(r.target_id[c].target_config[b].single);
    if (k == "port_option" && two) return number(r.port_type[c].port_option[b].common);
    if (k == "rom_mode") return number(r.rom_response[c].mode);
    if (k == "save" && two) return number(r.rom_response[c].port_save_data[b]);
    if (k == "id_mode") return number(r.ctl_opt[c].id_mode);
    if (k == "id_front") return text(r.ctl_opt[c].id_front, sizeof r.ctl_opt[c].id_front);
    if (k == "error_out") return number(r.ctl_opt[c].error_out_mode);
    if (k == "write_verify") return number(r.ctl_opt[c].write_verify_mode);
    // Cast to unsigned char so a char-typed field prints as a number 0..255, not as a character.
    if (k == "dhcp") return number(static_cast<unsigned char>(r.lan_conf[c].dhcp_mode));
    if (k == "ip") return text(r.lan_conf[c].ip_address, sizeof r.lan_conf[c].ip_address);
    if (k == "subnet") return text(r.lan_conf[c].subnet, sizeof r.lan_conf[c].subnet);
    if (k == "gateway") return text(r.lan_conf[c].gateway, sizeof r.lan_conf[c].gateway);
    // Same unsigned-char printing as dhcp. The rate is checked by number in ScsiRules, for example
    // 12 for "20(40)MB/S".
    if (k == "rate" && two)
        return number(static_cast<unsigned char>(r.sync_control[c].port_val[b].rate));
    // Unknown names, and known names with missing or out-of-range indices, all end here.
    return "";
}

// Compares the record with the .expect lines: a number (decimal or 0x), a
// quoted text, or "kept" (the preset's value).
void expectRecord(const WizardParam &r, const WizardParam &preset, const std::string &expect) {
    // Each line of the .expect text is "key value", split at the first space. The value keeps any
    // further spaces, so quoted texts may contain them.
    std::istringstream lines(expect);
    std::string line;
    int checked = 0;
    while (std::getline(lines, line)) {
        // A line with no space stops the comparison, so a blank line inside the .expect text fails
        // here. A trailing newline yields no extra line from getline.
        const size_t blank = line.find(' ');
        ASSERT_NE(blank, std::string::npos) << line;
        const std::string key = line.substr(0, blank);
        const std::string want = line.substr(blank + 1);
        const std::string got = valueOf(r, key);
        // An empty result means the key was not found, so a listed text field that reads back
        // empty also stops here.
        ASSERT_NE(got, "") << "unknown field " << key;
        // "kept" reads the same key from the preset. Quoted values compare with quotes wrapped
        // round the text, with no escapes. Numbers go through strtoll base 0, so decimal, 0x hex
        // and leading-0 octal are all accepted. The result is wrapped to 32 bits and printed as
        // int, so "0xFFFFFFFF" compares as "-1" and "0x4000" as "16384".
        if (want == "kept")
            EXPECT_EQ(got, valueOf(preset, key)) << key;
        else if (want[0] == '"')
            EXPECT_EQ('"' + got + '"', want) << key;
        else
            EXPECT_EQ(got, number(static_cast<int>(static_cast<unsigned int>(strtoll(want.c_str(), nullptr, 0))))) << key;
        ++checked;
    }
    // Requiring more than 30 checked lines makes a truncated or mismatched .expect file fail
    // instead of passing on a few lines.
    EXPECT_GT(checked, 30);
}

// Shared helpers. Each test calls start for the unit it needs before importing, and record_ holds
// the result of the last import.
class RE500Test : public SysParamTest {
  protected:
    // Starts an RE500 at the fixture's revision and configuration, then checks the revision, fibre
    // mode, port count (2 on fibre, 1 on SCSI) and configure flag the unit reports. Callers ignore
    // the returned pointer.
    Unit *start(const Re500Fixture &f) {
        Unit *unit = startUnit("RE500", f.revision, f.dual);
        EXPECT_STREQ(unit->getMicro(-1), f.revision);
        EXPECT_EQ(unit->isFibreMode(), f.fibre);
        EXPECT_EQ(unit->getMaxPort(), f.fibre ? 2 : 1);
        EXPECT_EQ(unit->getConfigure(), f.dual ? 1 : 0);
        return unit;
    }
    // Resets record_ to a fresh preset on every call, so one import's writes never carry into the
    // next. Returns importText's code, and the tests treat 0 as success.
    int importRE500(const std::string &text, bool hp2, int language = kSysParamEnglish) {
        record_ = re500Preset(hp2);
        return importText(text, language, &record_);
    }
    // The edits of each case applied to base, imported over the preset.
    struct Case {
        // Shown through SCOPED_TRACE, so a failed expectation names the case.
        const char *what;
        // Pairs of search text and replacement, applied in order to the base text.
        std::vector<std::pair<std::string, std::string>> edits;
        // The code importRE500 must return for the edited text.
        int rc;
        // Optional. It runs on record_ after the import even when the expected code is nonzero.
        std::function<void(const WizardParam &)> check;
    };
    // Every case starts again from base, so edits never accumulate across cases. The hp2 flag
    // applies to all cases in the call.
    void run(const std::string &base, bool hp2, const std::vector<Case> &cases) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            std::string text = base;
            for (const auto &e : c.edits)
                text = replaced(text, e.first, e.second);
            EXPECT_EQ(importRE500(text, hp2), c.rc);
            if (c.check)
                c.check(record_);
        }
    }
};

class RE500FixtureTest : public RE500Test, public ::testing::WithParamInterface<Re500Fixture> {};

// Imports a fixture over the preset, compares every field its .expect lists, then spot-checks
// fields the text does not carry.
TEST_P(RE500FixtureTest, GivesTheRecordWrittenFrom) {
    const Re500Fixture &f = GetParam();
    start(f);
    // ASSERT stops here so the record is not compared after a failed import.
    ASSERT_EQ(importRE500(re500File(f.name + std::string(".txt")), f.hp2), 0);
    // A second preset built the same way serves as the reference, since record_ itself was
    // overwritten by the import.
    const WizardParam preset = re500Preset(f.hp2);
    expectRecord(record_, preset, re500File(f.name + std::string(".expect")));
    // What the RE500 file does not carry keeps the array's values.
    EXPECT_EQ(record_.dual_conf.spare_disk, preset.dual_conf.spare_disk);
    EXPECT_EQ(record_.dual_conf.connection_mode, preset.dual_conf.connection_mode);
    EXPECT_EQ(record_.drive_capacity.row[1], preset.drive_capacity.row[1]);
    EXPECT_EQ(record_.mode_param.buzzer, preset.mode_param.buzzer);
    EXPECT_EQ(record_.mode_param.reset, preset.mode_param.reset);
    EXPECT_EQ(record_.lan_conf[0].lan_connect, preset.lan_conf[0].lan_connect);
    EXPECT_EQ(record_.port_type[0].port_type, preset.port_type[0].port_type);
    // Only single fixtures check the second controller's target id mode.
    if (!f.dual) {
        EXPECT_EQ(record_.target_id[1].target_id_mode, preset.target_id[1].target_id_mode);
    }
}

// Test names may hold only letters, digits and '_', so each '-' becomes '_'. For example
// "050E-N_scsi_dual" becomes "050E_N_scsi_dual".
std::string fixtureName(const ::testing::TestParamInfo<Re500Fixture> &info) {
    std::string name = info.param.name;
    for (char &c : name) {
        if (c == '-')
            c = '_';
    }
    return name;
}

// One test instance per kFixtures entry, named by fixtureName.
INSTANTIATE_TEST_SUITE_P(Fixtures, RE500FixtureTest, ::testing::ValuesIn(kFixtures), fixtureName);

TEST_F(RE500Test, JapaneseFixturesReadAsTheirEnglishTwins) {
    // kFixtures[17] is "050L-F_fibre_dual" and kFixtures[21] is "0502_scsi_dual_nohp2", giving one
    // fibre case and one SCSI case, one with and one without HP mode 2.
    for (const Re500Fixture &f : {kFixtures[17], kFixtures[21]}) {
        SCOPED_TRACE(f.name);
        start(f);
        // Passed through eucJp, the same helper used for the labels replaced below, so the search
        // strings and the text share one encoding.
        const std::string japanese = eucJp(re500File(f.name + std::string("_ja.utf8.txt")));
        ASSERT_EQ(importRE500(japanese, f.hp2, kSysParamJapanese), 0);
        // Read with the Japanese reader, the Japanese text must give exactly the record the
        // English twin's .expect lists.
        expectRecord(record_, re500Preset(f.hp2), re500File(f.name + std::string(".expect")));
        // English labels, and the English reader, refuse it.
        EXPECT_EQ(importRE500(japanese, f.hp2, kSysParamEnglish), 1047);
        // A single English label in the Japanese text is enough to fail. The serial label gives
        // 1027 and the HP mode 2 label gives 1026, so the code depends on where the reader stops.
        EXPECT_EQ(importRE500(replaced(japanese, eucJp("シリアル番号"), "Serial Number"), f.hp2,
                              kSysParamJapanese),
                  1027);
        EXPECT_EQ(importRE500(replaced(japanese, eucJp("ホスト接続モード2"), "Host Connection Mode 2"),
                              f.hp2, kSysParamJapanese),
                  1026);
    }
}

TEST_F(RE500Test, RevisionGatesOfTheCommonSection) {
    // Both strings serve as whole lines to insert and to delete, so they include the newline and,
    // for NX, the leading indentation.
    const char kDelay[] = "Delay Planned Shutdown = 30\n";
    const char kNx[] = "  NX Mode = ON\n";
    {
        start(kFixtures[6]);  // 0507: no delay line is sought; NX Mode optional
        // At 0507 an inserted delay line after the serial is refused with 1029. Removing NX Mode
        // is accepted and leaves e_option2.common at 0.
        const std::string text = re500File("0507_scsi_dual.txt");
        run(text, true,
            {{"delay line below 0509", {{"Serial Number = 5001\n", "Serial Number = 5001\n" + std::string(kDelay)}},
              1029, nullptr},
             {"NX Mode missing", {{kNx, ""}}, 0,
              [](const WizardParam &r) { EXPECT_EQ(r.e_option2.common, 0); }}});
    }
    {
        start(kFixtures[8]);  // 0508: no NX Mode line
        // At 0508, inserting an NX Mode line after Turbo LU Warning is refused with 1031.
        run(re500File("0508_scsi_dual.txt"), true,
            {{"NX Mode at 0508", {{"  Turbo LU Warning = ON\n", "  Turbo LU Warning = ON\n" + std::string(kNx)}},
              1031, nullptr}});
    }
    {
        // Matching on "Shutdown = 30" leaves the label intact. Values 0..60 are accepted here,
        // while 61, a sign, a trailing word and a value too long for any integer all give 1054. At
        // this revision a missing NX Mode leaves e_option2.common at 0x4000, not 0 as at 0507.
        start(kFixtures[11]);  // 0559: delay optional, NX optional, RAID3 on fibre
        const std::string text = re500File("0509_fibre_dual.txt");
        run(text, true,
            {{"no delay line", {{kDelay, ""}}, 0,
              [](const WizardParam &r) { EXPECT_EQ(r.dual_conf.delay_time, 0); }},
             {"delay 60", {{"Shutdown = 30", "Shutdown = 60"}}, 0,
              [](const WizardParam &r) { EXPECT_EQ(r.dual_conf.delay_time, 60); }},
             {"delay 61", {{"Shutdown = 30", "Shutdown = 61"}}, 1054, nullptr},
             {"delay with a sign", {{"Shutdown = 30", "Shutdown = -1"}}, 1054, nullptr},
             {"delay with a word after it", {{"Shutdown = 30", "Shutdown = 30s"}}, 1054, nullptr},
             {"delay of many digits", {{"Shutdown = 30", "Shutdown = 99999999999999999999"}}, 1054, nullptr},
             {"NX Mode missing", {{kNx, ""}}, 0,
              [](const WizardParam &r) { EXPECT_EQ(r.e_option2.common, 0x4000); }},
             {"RAID3 missing", {{"  RAID3 Mode = ON\n", ""}}, 0,
              [](const WizardParam &r) { EXPECT_EQ(r.e_option2.fibre, 0); }},
             {"RAID3 word", {{"RAID3 Mode = ON", "RAID3 Mode = ---"}}, 1030, nullptr},
             {"option 2 reordered", {{"  Multipath(Controller) = ON\n  PROCOM mode enable = OFF\n",
                                      "  PROCOM mode enable = ON\n  Multipath(Controller) = OFF\n"}},
              0, [](const WizardParam &r) { EXPECT_EQ(r.e_option.common, 0x1A00); }},
             {"option 2 label repeated", {{"PROCOM mode enable = OFF", "Turbo LU Warning = OFF"}}, 1030,
              nullptr},
             {"option 1 keyed title", {{"Option 1\n", "Option 1(OPTION)\n"}}, 1029, nullptr},
             {"striping keyed", {{"Data Striping Size = 64KB", "Data Striping Size(STRIPE SIZE) = 16KB"}}, 0,
              [](const WizardParam &r) { EXPECT_EQ(r.mode_param.striping, 1); }},
             {"cache mode word of the base", {{"Cache Mode = Random mode", "Cache Mode = Sequential mode"}},
              1037, nullptr},
             {"empty web title", {{"Web Title = \"Array One\"", "Web Title = \"\""}}, 0,
              [](const WizardParam &r) { EXPECT_EQ(std::string(r.inquiry.web_title, 33), std::string(33, '\0')); }},
             {"web title of 32", {{"Array One", std::string(32, 't')}}, 0,
              [](const WizardParam &r) { EXPECT_EQ(std::string(r.inquiry.web_title), std::string(32, 't')); }},
             {"web title of 33", {{"Array One", std::string(33, 't')}}, 1053, nullptr},
             {"web title unquoted", {{"\"Array One\"", "ArrayOne"}}, 1053, nullptr},
             {"no web title block", {{"Web Title\n  Web Title = \"Array One\"\n", ""}}, 0,
              [](const WizardParam &r) {
                  // With the web title block removed, the test expects cache_mode 4 and a first
                  // title byte of 0x5A. An empty quoted title instead zero-fills all 33 bytes.
                  EXPECT_EQ(r.inquiry.cache_mode, 4);
                  EXPECT_EQ(r.inquiry.web_title[0], 0x5A);
              }},
             {"no link separation block", {{"Host Connection Mode\n  Link Separation = ON\n", ""}}, 0,
              [](const WizardParam &r) { EXPECT_EQ(r.inquiry.link_separation, 0x5A5A5A5A); }},
             {"link separation OFF", {{"Link Separation = ON", "Link Separation = OFF"}}, 0,
              [](const WizardParam &r) { EXPECT_EQ(r.inquiry.link_separation, 0); }},
             {"link separation dash on fibre", {{"Link Separation = ON", "Link Separation = ---"}}, 1026,
              nullptr}});
    }
}

TEST_F(RE500Test, StartupAndConnectionModes) {
    // kFixtures[1] is "0502_fibre_dual", run at revision 0552.
    start(kFixtures[1]);  // 0552, fibre, dual
    const std::string text = re500File("0502_fibre_dual.txt");
    const std::string takeOver = "Take-over Mode = Used";
    // Imports over a preset whose id_taking_over is cleared. importRE500 would restore it, so this
    // path calls importText directly.
    auto noTakeOver = [&](const std::string &t) {
        record_ = re500Preset(true);
        record_.dual_conf.id_taking_over = 0;
        return importText(t, kSysParamEnglish, &record_);
    };
    // Three edits build the hot standby text: the mode itself, take-over "---", and both port
    // lines "---".
    std::string standby = replaced(text, "= Dual Active Mode", "= Hot Standby Mode");
    standby = replaced(standby, takeOver, "Take-over Mode = ---");
    standby = replaced(standby, "Port A = Ctl0\n    Port B = Ctl1", "Port A = ---\n    Port B = ---");
    // With take-over cleared, hot standby gives startup_attr 12 and data_share 8. In the case list
    // below, keeping take-over and leaving its line "Used" gives 13 instead.
    EXPECT_EQ(noTakeOver(standby), 0);
    EXPECT_EQ(record_.dual_conf.startup_attr, 12);
    EXPECT_EQ(record_.dual_conf.data_share, 8);
    EXPECT_EQ(importRE500(standby, true), 1024);  // "---" needs an array without take-over
    // In dual active mode a "---" data share is refused with 1024. Connection-mode faults (keyed
    // title, SCSI-only mode, wrong port line, ODE Mapper ON) are refused with 1026. A missing HP2
    // line is accepted when hp2 is set.
    run(text, true,
        {{"hot standby used needs take-over",
          {{"= Dual Active Mode", "= Hot Standby Mode"}, {"Port A = Ctl0\n    Port B = Ctl1", "Port A = ---\n    Port B = ---"}},
          0, [](const WizardParam &r) { EXPECT_EQ(r.dual_conf.startup_attr, 13); }},
         {"data share dash in dual mode", {{"Data Share Mode = Used", "Data Share Mode = ---"}}, 1024, nullptr},
         {"keyed connection title", {{"Host Connection Mode 1\n", "Host Connection Mode 1(SPECIAL CONNECT)\n"}},
          1026, nullptr},
         {"SCSI-only mode on fibre", {{"Port 0A = Open VMS Mode", "Port 0A = NCR I/O path switch Mode"}}, 1026,
          nullptr},
         {"port line of another port", {{"Port 0B = TRESPASS Mode", "Port 1B = TRESPASS Mode"}}, 1026, nullptr},
         {"ODE Mapper ON on fibre", {{"ODE Mapper mode enable = ---", "ODE Mapper mode enable = ON"}}, 1026,
          nullptr},
         {"HP2 line missing with hp2", {{"    HP Connection mode2 enable = ON\n", ""}}, 0, nullptr},
         {"serial keyed", {{"Serial Number = 5001", "Serial Number(SERIAL NUMBER) = 5001"}}, 1027, nullptr},
         {"identifier suffix C1", {{"(CTLNAME0 C0)", "(CTLNAME0 C1)"}}, 0,
          [](const WizardParam &r) { EXPECT_STREQ(r.ctl_opt[0].id_front, "CTLNAME0"); }},
         {"identifier suffix C2", {{"(CTLNAME0 C0)", "(CTLNAME0 C2)"}}, 1042, nullptr},
         {"identifier of blanks", {{"(CTLNAME0 C0)", "(         C0)"}}, 0,
          [](const WizardParam &r) { EXPECT_STREQ(r.ctl_opt[0].id_front, "        "); }},
         {"LAN connect line", {{"  DHCP = OFF", "  Connect LAN = YES\n  DHCP = OFF"}}, 1045, nullptr},
         {"ROM response word on fibre", {{"processing = ---", "processing = Busy"}}, 1040, nullptr}});
    // Before "0504" the logout item of the port options is passed over once.
    EXPECT_EQ(text.find("Third Party Process Logout Mode"), std::string::npos);
}

TEST_F(RE500Test, ScsiRules) {
    // kFixtures[16] is "050L-F_scsi_dual", with one port.
    start(kFixtures[16]);  // 050L/F, SCSI, dual, one port
    const std::string text = re500File("050L-F_scsi_dual.txt");
    const std::string logout =
        "    Third Party Process Logout Mode\n      Port A = ---\n";
    // On SCSI, setting fibre-only items to anything but "---" gives 1026. Dropping the logout item
    // is accepted, while dropping another port item gives 1039. Rate "13(26)" is refused with
    // 1046, and "20(40)" reads as 12.
    run(text, true,
        {{"HP ON on SCSI", {{"HP Connection mode enable = ---", "HP Connection mode enable = ON"}}, 1026, nullptr},
         {"HBA WWN ON on SCSI", {{"HBA WWN Report Mode = ---", "HBA WWN Report Mode = OFF"}}, 1026, nullptr},
         {"NACA ON on SCSI", {{"NACA Mode = ---", "NACA Mode = ON"}}, 1026, nullptr},
         {"ftServer on SCSI", {{"ftServer Connection Mode 2 = ---", "ftServer Connection Mode 2 = OFF"}}, 1026,
          nullptr},
         {"SRC on SCSI", {{"SRC Read Command Reject Mode = ---", "SRC Read Command Reject Mode = ON"}}, 1026,
          nullptr},
         {"SCSI-only connection mode", {{"Port 0A = Open VMS Mode", "Port 0A = IBM 7135 I/O path switch Mode"}},
          0, [](const WizardParam &r) { EXPECT_EQ(r.dual_conf.port_cnnct_mode1[0][0], 16); }},
         {"logout item missing", {{logout, ""}}, 0, nullptr},
         {"another port item missing", {{"    Reserve Mode\n      Port A = OFF\n", ""}}, 1039, nullptr},
         {"LU reset word on SCSI", {{"Logical Unit Reset Mode\n      Port A = ---", "Logical Unit Reset Mode\n      Port A = ON"}},
          1039, nullptr},
         {"rate 13(26)", {{"Port A = 40(80)MB/S", "Port A = 13(26)MB/S"}}, 1046, nullptr},
         {"rate 20(40)", {{"Port A = 40(80)MB/S", "Port A = 20(40)MB/S"}}, 0,
          [](const WizardParam &r) { EXPECT_EQ(r.sync_control[0].port_val[0].rate, 12); }},
         {"RAID3 word on SCSI", {{"RAID3 Mode = ---", "RAID3 Mode = ON"}}, 1030, nullptr},
         {"link separation word on SCSI", {{"Link Separation = ---", "Link Separation = ON"}}, 1026, nullptr}});
    // "40(80)MB/S" needs board type 3.
    std::string text1 = text;
    // The text is unchanged and imports with code 0 in the fixture test, so the 1046 comes from
    // board_type alone.
    record_ = re500Preset(true);
    record_.sync_control[0].port_val[0].board_type = 1;
    EXPECT_EQ(importText(text1, kSysParamEnglish, &record_), 1046);
}

TEST_F(RE500Test, RevisionGatesThroughVersionCompare) {
    // Each row pairs a gate with a revision and the result re500Gate must give for it.
    struct Row {
        Re500Gate gate;
        const char *revision;
        bool holds;
    };
    // Rows sit on both sides of each boundary, including lettered revisions such as "050E/L" and
    // "050E/M". The last two rows expect false for revisions "0612" and "0613".
    const Row rows[] = {
        {Re500Gate::DelayTime, "0508", false},          {Re500Gate::DelayTime, "0509", true},
        {Re500Gate::DelayTime, "0559", true},           {Re500Gate::EnhancedOption2, "0504", false},
        {Re500Gate::EnhancedOption2, "0507", true},     {Re500Gate::WebTitle, "0502", false},
        {Re500Gate::WebTitle, "0503", true},            {Re500Gate::WebTitle, "050L/F", true},
        {Re500Gate::NxModeAbsent, "0508", true},        {Re500Gate::NxModeAbsent, "0558", true},
        {Re500Gate::NxModeAbsent, "0509", false},       {Re500Gate::ChangingLuAbsent, "050E/L", true},
        {Re500Gate::ChangingLuAbsent, "050E/M", false}, {Re500Gate::MultiStreamAbsent, "050E/N", true},
        {Re500Gate::KelvoPassOver, "0502", true},       {Re500Gate::KelvoPassOver, "0503", false},
        {Re500Gate::StdInquiryPassOver, "0506", true},  {Re500Gate::StdInquiryPassOver, "0507", false},
        {Re500Gate::HbaWwnPassOver, "0508", true},      {Re500Gate::HbaWwnPassOver, "0509", false},
        {Re500Gate::NacaPassOver, "0509", true},        {Re500Gate::NacaPassOver, "050A", false},
        {Re500Gate::SunClusterPassOver, "050A", true},  {Re500Gate::SunClusterPassOver, "050B", false},
        {Re500Gate::PersistentPassOver, "050D", true},  {Re500Gate::PersistentPassOver, "050E/A", false},
        {Re500Gate::FtServer1PassOver, "050E/M", true}, {Re500Gate::FtServer1PassOver, "050E/N", false},
        {Re500Gate::SrcPassOver, "050E/Z", true},       {Re500Gate::SrcPassOver, "050F", false},
        {Re500Gate::Spc2PassOver, "050L/E", true},      {Re500Gate::Spc2PassOver, "050L/F", false},
        {Re500Gate::LogoutPassOver, "0503", true},      {Re500Gate::LogoutPassOver, "0504", false},
        {Re500Gate::KelvoPassOver, "0612", false},      {Re500Gate::WebTitle, "0613", false},
    };
    for (const Row &row : rows) {
        // A failing row prints the gate as its integer value, followed by the revision.
        EXPECT_EQ(re500Gate(row.gate, row.revision), row.holds)
            << static_cast<int>(row.gate) << " " << row.revision;
    }
}

}  // namespace
}  // namespace sysparamtest
