// The online system-parameter list of a QV700: the writer's file byte for byte
// (but the Date) on single and dual arrays, with and without drive detach; the
// reader's round trip, its failure table (code, message, trace line) and its
// edge cases. Writer and reader run under the configuration-file lock, as the
// file functions run them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/admin/OnlineSystemParamFile.h"
#include "setup/MicroCheck.h"
#include "tests/admin/AdminArray.h"
#include "tests/support/StrayLines.h"

namespace onlineparamfiletest {
namespace {

using namespace admintest;
using testsupport::readFile;
using testsupport::writeFile;

constexpr int kSubpage = 0x39;
constexpr std::size_t kBodySize = 1544;
constexpr std::size_t kTitleAt = 19;

Bytes page39(std::initializer_list<Patch> patches) {
    return vendorBody(kSubpage, kBodySize, patches);
}

// Every switch on (drive detach included), title "QV  ARRAY", controller 0
// write-and-verify off, controller 1 on.
Bytes allOnPage() {
    return page39({{6, hex("08 00 1A 00 00 00 FE F0 00 00 08 80")},
                   {kTitleAt, ascii("QV  ARRAY")},
                   {52, hex("08 00")},
                   {520, hex("08 20 10")},
                   {1032, hex("08 00 00")}});
}
// No switch on, no title; controller 0 write-and-verify off, controller 1 on.
Bytes allOffPage() {
    return page39({{6, hex("F7 FF E5 FF FF FF 01 0F FF FF F7 7F")},
                   {52, hex("F7 FF")},
                   {520, hex("F7 FF 10")},
                   {1032, hex("F7 DF EF")}});
}

arraysim::ProfileOptions withoutDriveDetach() {
    arraysim::ProfileOptions o;
    o.functionRevision = Bytes(128, 0xFF);
    o.functionRevision[1] = 0xF7;
    return o;
}

std::string golden(const std::string &name) {
    return readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/admin/data/" + name);
}

// The file with its Date line checked by pattern and replaced by the golden's marker.
std::string withDateMarker(const std::string &text) {
    static const std::regex date("Date : [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \n");
    return std::regex_replace(text, date, "Date : <DATE>\n");
}

// A golden with a real-looking Date line (the reader does not examine it).
std::string dated(const std::string &text) {
    std::string out = text;
    const std::string marker = "Date : <DATE>\n";
    const std::size_t at = out.find(marker);
    if (at != std::string::npos) {
        out.replace(at, marker.size(), "Date : 2026/12/13 08:00:00 \n");
    }
    return out;
}

// text with the first occurrence of from replaced by to (from must be there).
std::string replaced(std::string text, const std::string &from, const std::string &to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class OnlineSystemParamFileTest : public AdminArrayTest {
  protected:
    void startModel(bool dual, arraysim::ProfileOptions options = {}) {
        if (registered_) {
            ASSERT_EQ(QV_UnitDelete("array1"), 0);
        }
        startRegistered("QV700", dual, options, vendorpage::kNoRetries);
        registered_ = true;
        forgetLog();
    }

    int exportTo(const std::string &path) {
        ThreadLock lock(LOCK_CONFFILE);
        lock.lock();
        std::unique_ptr<OnlineSystemParamConstituteQV700> out(
            OnlineSystemParamConstituteQV700::create());
        return out->outputFile("array1", nullptr, path.c_str());
    }

    // The reader as the import function runs it: the unit initialised, its
    // condition read, the record zeroed; info receives the result.
    int importFrom(const std::string &path, OnlineSystemParam *info) {
        std::unique_ptr<Unit> unit = arrayUnit();
        int rc = QV_Initialize(unit.get(), -1);
        if (rc != 0) {
            return rc;
        }
        UnitCondition condition;
        std::memset(&condition, 0, sizeof condition);
        rc = QV_GetUnitCondition("array1", nullptr, -1, &condition);
        if (rc != 0) {
            return rc;
        }
        std::memset(info, 0, sizeof *info);
        forgetLog();
        ThreadLock lock(LOCK_CONFFILE);
        lock.lock();
        std::unique_ptr<OnlineSystemParamFileImportQV700> in(
            OnlineSystemParamFileImportQV700::create());
        return in->getParamData(unit.get(), path.c_str(), info, &condition);
    }
    int importText(const std::string &text, OnlineSystemParam *info) {
        const std::string path = homeFile("online.txt");
        EXPECT_TRUE(writeFile(path, text));
        return importFrom(path, info);
    }

    OnlineSystemParam current() {
        OnlineSystemParam info;
        std::memset(&info, 0, sizeof info);
        EXPECT_EQ(QV_GetOnlineSystemParam("array1", nullptr, &info), 0);
        return info;
    }

  private:
    bool registered_ = false;
};

TEST_F(OnlineSystemParamFileTest, WrittenFilesMatchTheGoldens) {
    struct Case {
        const char *golden;
        bool dual;
        bool detach;
        Bytes page;
    };
    const Case cases[] = {
        {"online_qv700_single.txt", false, true, allOnPage()},
        {"online_qv700_dual_nodetach.txt", true, false, allOffPage()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        startModel(c.dual, c.detach ? arraysim::ProfileOptions{} : withoutDriveDetach());
        putPage(kSubpage, c.page);
        const std::string path = homeFile("online-out.txt");
        ASSERT_EQ(exportTo(path), 0) << apilog();
        const std::string expected = golden(c.golden);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(withDateMarker(readFile(path)), expected);
    }
}

// Written, read back into an array holding other values: the file's items
// come back as the array had them, every other field stays the array's.
TEST_F(OnlineSystemParamFileTest, RoundTrip) {
    for (bool dual : {false, true}) {
        SCOPED_TRACE(dual ? "dual" : "single");
        startModel(dual);
        putPage(kSubpage, allOnPage());
        const OnlineSystemParam written = current();
        const std::string path = homeFile("online-rt.txt");
        ASSERT_EQ(exportTo(path), 0);

        putPage(kSubpage, allOffPage());
        OnlineSystemParam expected = current();
        for (char OnlineSystemParam::*f :
             {&OnlineSystemParam::hit_guarantee, &OnlineSystemParam::nx_connect,
              &OnlineSystemParam::auto_reconst, &OnlineSystemParam::force_write_through,
              &OnlineSystemParam::change_lu, &OnlineSystemParam::shutdown_chk1,
              &OnlineSystemParam::vn_io_switch, &OnlineSystemParam::sync_cache_exe,
              &OnlineSystemParam::drv_detach}) {
            expected.*f = written.*f;
        }
        std::memcpy(expected.web_title, written.web_title, sizeof expected.web_title);
        for (int c = 0; c < (dual ? 2 : 1); ++c) {
            expected.ctl[c].write_verify = written.ctl[c].write_verify;
        }
        OnlineSystemParam info;
        ASSERT_EQ(importFrom(path, &info), 0) << apilog();
        EXPECT_EQ(0, std::memcmp(&info, &expected, sizeof info));
        EXPECT_STREQ(info.web_title, "QV  ARRAY");
        EXPECT_EQ(info.ctl[0].write_verify, 1);

        // Applied and written again: the same file.
        ASSERT_EQ(QV_SetOnlineSystemParam("array1", nullptr, &info), 0);
        const std::string again = homeFile("online-rt2.txt");
        ASSERT_EQ(exportTo(again), 0);
        EXPECT_EQ(withDateMarker(readFile(again)), withDateMarker(readFile(path)));
    }
}

TEST_F(OnlineSystemParamFileTest, ReaderFailures) {
    startModel(false);
    putPage(kSubpage, allOnPage());
    const std::string base = dated(golden("online_qv700_single.txt"));
    ASSERT_FALSE(base.empty());
    struct Case {
        const char *from;
        std::string to;
        int code;
        const char *message;
        std::string trace;
    };
    const std::vector<Case> cases = {
        {"System parameter list.", "System list.", 1047, "There is no header.",
         "item_name = System list."},
        {"Date : ", "Time : ", 1047, "Header Error.",
         "read string = Time, item_name_string = Date"},
        {"Serial Number : ", "Serial Number ", 1047, "Header Error.",
         "name_string = Serial Number, tmp_string = Serial Number 70000001"},
        {"---- System Parameter ----", "---- System Parameters ----", 1047, "Separator Error.",
         "Separator = ---- System Parameter ---- Reading separator = ---- System Parameters ----"},
        {"Options", "Option", 1297, "There is no title.", "title = Option"},
        {"Turbo LU Warning = ON", "Turbo LU Warning = on", 1297, "A parameter is inaccurate.",
         "read item parameter= on"},
        {"Write Unique Response Mode", "Write Unique Mode", 1297, "A parameter is inaccurate.",
         "read item = Write Unique Mode, table string = Write Unique Response Mode"},
        {"Shutdown the System", "Halt", 1035, "Processor Failures parameter error.",
         "param name = Operation if the Processor failures Occurs, parameter = Halt"},
        {"\"QV  ARRAY\"", "\"" + std::string(33, 'A') + "\"", 1053, "Web Title parameter error.",
         "param name = Web Title, parameter = " + std::string(33, 'A')},
        {"\"QV  ARRAY\"", "\"QV\x80\"", 1053, "Web Title parameter error.",
         "param name = Web Title, parameter = QV\x80"},
        {"Web Title", "Web Name", 1053, "Web Title parameter error.",
         "param name = Web Name, parameter = QV  ARRAY"},
        {"---- CTL0 Parameter ----", "---- CTL0 Params ----", 1047, "Separator Error.",
         "Separator = ---- CTL0 Parameter ---- Reading sparator = ---- CTL0 Params ----"},
        {"Execution Mode = OFF", "Execution Mode = Off", 1044, "Write & Verify parameter error.",
         "param name = Write & Verify Execution Mode, parameter = Off"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message + std::string(" / ") + c.trace);
        OnlineSystemParam info;
        EXPECT_EQ(importText(replaced(base, c.from, c.to), &info), c.code);
        char returned[64];
        std::snprintf(returned, sizeof returned, "< Return = 0x%08X >: %s", c.code, c.message);
        EXPECT_TRUE(newLogHas(returned)) << apilog();
        EXPECT_TRUE(newLogHas(c.trace)) << apilog();
    }

    // The line reader's end of file comes back as it is, without a message.
    OnlineSystemParam info;
    const std::string cut = base.substr(0, base.find("  Auto Reconstruction"));
    EXPECT_EQ(importText(cut, &info), 261);
    EXPECT_FALSE(newLogHas("parameter")) << apilog();
    // A missing file.
    EXPECT_EQ(importFrom(homeFile("missing.txt"), &info), 260);
}

TEST_F(OnlineSystemParamFileTest, ReaderEdgeCases) {
    // A single-controller file into a dual array: 1328 before any item.
    startModel(true);
    putPage(kSubpage, allOnPage());
    const std::string single = dated(golden("online_qv700_single.txt"));
    OnlineSystemParam info;
    EXPECT_EQ(importText(replaced(single, "Turbo LU Warning = ON", "Turbo LU Warning = on"), &info),
              1328);
    EXPECT_FALSE(newLogHas("inaccurate")) << apilog();

    // Without the drive-detach line, on an array with drive detach: detach
    // off, the processor-failure line read as usual; values are the file's.
    startModel(false);
    putPage(kSubpage, allOnPage());
    const std::string noDetach = replaced(single, "  Drive Detach Mode = ON\n", "");
    ASSERT_EQ(importText(noDetach, &info), 0) << apilog();
    EXPECT_EQ(info.drv_detach, 0);
    EXPECT_EQ(info.shutdown_chk1, 1);
    EXPECT_EQ(info.hit_guarantee, 1);

    // An empty title ("") is accepted and imports as empty.
    ASSERT_EQ(importText(replaced(single, "\"QV  ARRAY\"", "\"\""), &info), 0) << apilog();
    EXPECT_STREQ(info.web_title, "");

    // On an array without drive detach the line is read in place of the
    // processor-failure line.
    startModel(false, withoutDriveDetach());
    putPage(kSubpage, allOnPage());
    EXPECT_EQ(importText(single, &info), 1035);
    EXPECT_TRUE(newLogHas("param name = Drive Detach Mode, parameter = ON")) << apilog();
    ASSERT_EQ(importText(noDetach, &info), 0) << apilog();
    EXPECT_EQ(info.drv_detach, 0);
}

// The file functions: export through a backup of the old file, import with
// one 3E/39 write after the reader.
class OnlineParamFileApiTest : public OnlineSystemParamFileTest {
  protected:
    std::size_t writes39() const {
        std::size_t n = 0;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            if (d.cdb.size() > 3 && (d.cdb[0] == 0xE0 || d.cdb[0] == 0x55) && d.cdb[3] == kSubpage)
                ++n;
        }
        return n;
    }
};

TEST_F(OnlineParamFileApiTest, ExportReplacesTheFileOrKeepsTheOldOne) {
    startModel(true);
    putPage(kSubpage, allOnPage());
    const std::string path = homeFile("online-api.txt");
    ASSERT_TRUE(writeFile(path, "old content\n"));
    ASSERT_EQ(QV_OnlineParamExport("array1", nullptr, path.c_str()), 0) << apilog();
    const std::string exported = readFile(path);
    const std::string reference = homeFile("online-ref.txt");
    ASSERT_EQ(exportTo(reference), 0);
    EXPECT_EQ(withDateMarker(exported), withDateMarker(readFile(reference)));

    sim_->inject(-1, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x3E, kSubpage),
                 arraysim::kAlways);
    EXPECT_EQ(QV_OnlineParamExport("array1", nullptr, path.c_str()),
              QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    EXPECT_EQ(readFile(path), exported) << "the old file is back";
    EXPECT_TRUE(readFile(path + ".constitutebackup").empty());
}

TEST_F(OnlineParamFileApiTest, ImportWritesOnceAndRoundTripKeepsThePage) {
    startModel(true);
    putPage(kSubpage, allOnPage());
    const Bytes before = storedBody(kSubpage);
    const std::string path = homeFile("online-api.txt");
    ASSERT_EQ(QV_OnlineParamExport("array1", nullptr, path.c_str()), 0);
    clear();
    ASSERT_EQ(QV_OnlineParamImport("array1", nullptr, path.c_str()), 0) << apilog();
    EXPECT_EQ(writes39(), 1u);
    EXPECT_EQ(storedBody(kSubpage), before);

    // A refused file writes nothing.
    ASSERT_TRUE(writeFile(path, "not a parameter list\n"));
    clear();
    EXPECT_NE(QV_OnlineParamImport("array1", nullptr, path.c_str()), 0);
    EXPECT_EQ(writes39(), 0u);
}

TEST_F(OnlineParamFileApiTest, Refusals) {
    startModel(true);
    EXPECT_EQ(QV_OnlineParamExport("array1", nullptr, nullptr), 258);
    EXPECT_TRUE(newLogHas("Invalid Parameter : filename = NULL"));
    EXPECT_EQ(QV_OnlineParamImport("array1", nullptr, ""), 258);
    EXPECT_TRUE(newLogHas("Invalid Parameter : There is no file name."));
    ASSERT_EQ(QV_UnitDelete("array1"), 0);
    startRegistered("QV600", true, {}, vendorpage::kNoRetries);
    forgetLog();
    const std::string path = homeFile("online-api.txt");
    EXPECT_EQ(QV_OnlineParamExport("array1", nullptr, path.c_str()), 279);
    EXPECT_TRUE(newLogHas("Unsupported Device : device = 3"));
    EXPECT_EQ(QV_OnlineParamImport("array1", nullptr, path.c_str()), 279);
    EXPECT_TRUE(readFile(path).empty());
    ASSERT_EQ(QV_UnitDelete("array1"), 0);
    startRegistered("QV700", true, {}, vendorpage::kNoRetries);
}

// Lines after the list's last section are not the list's: the pre-scan of
// the controller sections stops where the import stops, so whatever they
// hold (readable or not) the list imports back as it does without them, on
// one controller (no CTL1 section to find) as on two.
TEST_F(OnlineParamFileApiTest, StrayLinesAfterTheLastSectionChangeNothing) {
    for (const bool dual : {false, true}) {
        SCOPED_TRACE(dual ? "two controllers" : "one controller");
        startModel(dual);
        putPage(kSubpage, allOnPage());
        const std::string path = homeFile("online-api.txt");
        ASSERT_EQ(QV_OnlineParamExport("array1", nullptr, path.c_str()), 0) << apilog();
        const std::string edited = homeFile("online-edited.txt");
        readback::expectStrayLinesChangeNothing(
            *sim_,
            [&](const std::string &text) {
                EXPECT_TRUE(writeFile(edited, text));
                return QV_OnlineParamImport("array1", nullptr, edited.c_str());
            },
            readFile(path), [&] { return apilog(); });
    }
}

}  // namespace
}  // namespace onlineparamfiletest
