// QV_TargetIdImport against a simulated RE500 (64 LUs; fibre channel with
// revision "055M/A", none with "050M/A"): the file is read into both records
// and nothing is sent to the array beyond the unit's own check.
#include <string>
#include <vector>

#include "tests/hostdevice/TargetIdArray.h"
#include "tests/support/TestHome.h"

namespace {

using namespace hostdevicetest;

// The first line must match this title exactly; with a blank after it the import is refused with
// 261 (see RefusedContent).
const std::string kTitle = "Information file for Target ID configuration\n";
const std::string kColumns = "Data\nNo Port TID H-LUN LUN\n";
// With M-TID,M-LUN YES both records get mode 64 and data lines give record and port, TID, host LUN
// and LU; kMulti gives mode 128 with record and port, TID and LU; kSingle gives mode 0 with record
// and port and one LU.
const std::string kMapping = kTitle + "S-TID,M-LUN : NO\nM-TID,M-LUN : YES\n" + kColumns;
const std::string kMulti = kTitle + "M-TID,S-LUN : YES\n" + kColumns;
const std::string kSingle = kTitle + "S-TID,M-LUN : YES\n" + kColumns;

class TargetIdImportTest : public TargetIdTest {
  protected:
    // Unlike startRE500 it stores no target-ID pages, since an import must not need them.
    void startModel(const std::string &revision) {
        start("RE500", revision);
        clear();
        forgetLog();
    }
    // Writes the file and imports it into records_ (first filled with 0x5A).
    int import(const std::string &content) {
        // dir_ lives for the whole test, so each case overwrites the same file.
        const std::string path = dir_.file("tid.txt");
        EXPECT_TRUE(testsupport::writeFile(path, content));
        return importPath(path);
    }
    int importPath(const std::string &path) {
        // Filling with 0x5A lets setBytes show that the import set every table byte it did not
        // read to 255.
        records_[0] = garbageRecord();
        records_[1] = garbageRecord();
        // Clearing here makes expectNothingSent count only this import's exchanges.
        clear();
        return QV_TargetIdImport("array1", path.c_str(), &records_[0], &records_[1]);
    }
    // Nothing but the unit's check reached the array.
    void expectNothingSent() {
        // MODE SELECT (opcodes 0x15, 0x55, 0xE0) on either controller would mean the import wrote
        // to the array.
        EXPECT_EQ(selects(0) + selects(1), 0u);
        // Page reads are looked for on controller 0 only, for pages 3B, 38 and 3E.
        EXPECT_EQ(senses(0, kPage3B) + senses(0, kPage38) + senses(0, 0x3E), 0u);
    }

    testsupport::TempDir dir_;
    TargetId records_[2];
};

// The number of bytes of a record other than 255 outside ctrl_flag and mode.
int setBytes(const TargetId &r) {
    // Only target_config is scanned, so ctrl_flag and target_id_mode never add to n; a record the
    // import left empty gives 0.
    int n = 0;
    for (const TargetConfig &c : r.target_config) {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(&c);
        for (std::size_t i = 0; i < sizeof c; ++i)
            n += p[i] != 255;
    }
    return n;
}

// The sample file: mode 64 (NO on the other keys), blank lines between data
// lines, the last line without its line end.
TEST_F(TargetIdImportTest, SampleFile) {
    startModel(kPlainRevision);
    const char *name = "array1";
    // The sample file is read from the source tree, not from the temporary directory.
    const std::string path = std::string(BRELMOX_SOURCE_DIR) + "/tests/hostdevice/data/mapping.txt";
    forgetLog();
    ASSERT_EQ(QV_TargetIdImport(name, path.c_str(), &records_[0], &records_[1]), 0);
    for (const TargetId &r : records_) {
        EXPECT_EQ(r.target_id_mode, 64);
        EXPECT_EQ(r.ctrl_flag, 0);
    }
    // Three entries in all: two in record 0 (port 0 TID 0, and port 3 TID 15 host LUN 63) and one
    // in record 1, as the setBytes counts below confirm.
    EXPECT_EQ(records_[0].target_config[0].mapping[0].lun[0], 1);
    EXPECT_EQ(records_[1].target_config[1].mapping[3].lun[10], 20);
    EXPECT_EQ(records_[0].target_config[3].mapping[15].lun[63], 63);
    EXPECT_EQ(setBytes(records_[0]), 2);
    EXPECT_EQ(setBytes(records_[1]), 1);
    expectNothingSent();
    const std::vector<std::string> lines = newLogLines();
    // Only the first and last log lines are pinned; lines between them are not checked.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(),
              entryLine("QV_TargetIdImport",
                        {word(name), word(path.c_str()), word(&records_[0]), word(&records_[1])}));
    EXPECT_EQ(lines.back(), exitLine("QV_TargetIdImport", 0));
}

struct GoodCase {
    const char *name;
    bool fibre;
    std::string content;
    int mode;
    // For example, the mapping line "1d 15 0 63" is record 1, port d (3), TID 15, host LUN 0, LU
    // 63, so mapping[15].lun[0] becomes 63.
    int record, port, tid, hlun;  // the one entry set (-1: none)
    int value;
};

// In the fibre cases "--" in the TID column is read as target 15: "0A --" sets single to 15, and
// "1b -- 3 4" sets mapping[15].lun[3] to 4. "1b 3 10 20" plus 89 blanks is 99 characters before
// the line end and passes; with 90 blanks it is refused.
TEST_F(TargetIdImportTest, AcceptedFiles) {
    const GoodCase cases[] = {
        {"multi", false, kMulti + "0A 2 5\n", 128, 0, 0, 2, -1, 5},
        {"single", false, kSingle + "1c 7\n", 0, 1, 2, -1, -1, 7},
        {"last YES wins", false,
         kTitle + "M-TID,S-LUN : YES\nS-TID,M-LUN : YES\n" + kColumns + "0b 1\n", 0, 0, 1, -1, -1,
         1},
        {"blank mode line", false, kTitle + "   \nM-TID,M-LUN : YES\n" + kColumns + "1d 15 0 63\n",
         64, 1, 3, 15, 0, 63},
        {"tab separated", false, kTitle + "M-TID,S-LUN\t:\tYES\n" + kColumns + "1A\t0\t0\n", 128, 1,
         0, 0, -1, 0},
        {"99 characters", false, kMapping + "1b 3 10 20" + std::string(89, ' ') + "\n", 64, 1, 1, 3,
         10, 20},
        {"no YES: no data read", false, kTitle + "S-TID,M-LUN : NO\n" + kColumns + "garbage\n", 255,
         -1, 0, 0, 0, 0},
        {"fibre single", true, kSingle + "0A --\n", 0, 0, 0, -1, -1, 15},
        {"fibre mapping", true, kMapping + "1b -- 3 4", 64, 1, 1, 15, 3, 4},
    };
    for (const GoodCase &c : cases) {
        SCOPED_TRACE(c.name);
        startModel(c.fibre ? kFibreRevision : kPlainRevision);
        ASSERT_EQ(import(c.content), 0);
        EXPECT_EQ(records_[0].target_id_mode, c.mode);
        EXPECT_EQ(records_[1].target_id_mode, c.mode);
        EXPECT_EQ(records_[0].ctrl_flag, 0);
        // With no YES key both records keep mode 255 and the line "garbage" is never parsed, so no
        // byte is set.
        if (c.record < 0) {
            EXPECT_EQ(setBytes(records_[0]) + setBytes(records_[1]), 0);
            continue;
        }
        const TargetConfig &t = records_[c.record].target_config[c.port];
        // The mode picks the field holding the entry: 0 single, 128 multi[tid], 64
        // mapping[tid].lun[hlun].
        if (c.mode == 0)
            EXPECT_EQ(t.single, c.value);
        else if (c.mode == 128)
            EXPECT_EQ(t.multi[c.tid], c.value);
        else
            EXPECT_EQ(t.mapping[c.tid].lun[c.hlun], c.value);
        // Exactly one table byte is set across both records.
        EXPECT_EQ(setBytes(records_[c.record]), 1);
        EXPECT_EQ(setBytes(records_[1 - c.record]), 0);
        expectNothingSent();
    }
}

TEST_F(TargetIdImportTest, RefusedContent) {
    struct Case {
        const char *name;
        bool fibre;
        std::string content;
    };
    const Case cases[] = {
        {"empty file", false, ""},
        {"title with a blank after it", false,
         "Information file for Target ID configuration \nS-TID,M-LUN : YES\n" + kColumns},
        {"no blank before the colon", false, kTitle + "S-TID,M-LUN: YES\n" + kColumns},
        {"unknown key", false, kTitle + "X-TID,M-LUN : YES\n" + kColumns},
        {"more after the value", false, kTitle + "M-TID,M-LUN : YES NO\n" + kColumns},
        {"no Data line", false, kTitle + "M-TID,M-LUN : YES\n"},
        {"four column titles", false, kTitle + "M-TID,M-LUN : YES\nData\nNo Port TID LUN\n"},
        {"port e", false, kMapping + "1e 3 10 20\n"},
        {"record 2", false, kMapping + "2b 3 10 20\n"},
        {"LU 64 of 64", false, kMapping + "1b 3 10 64\n"},
        {"host LUN 64 of 64", false, kMapping + "1b 3 64 1\n"},
        {"target 16", false, kMapping + "1b 16 1 1\n"},
        {"not a number", false, kMapping + "1b 3 1O 20\n"},
        {"negative", false, kMapping + "1b 3 -1 20\n"},
        {"too few items", false, kMapping + "1b 3 10\n"},
        {"too many items", false, kMapping + "1b 3 10 20 1\n"},
        {"multi without LU", false, kMulti + "0a 2\n"},
        {"single with LU", false, kSingle + "0a 2 3\n"},
        {"spaces only", false, kMapping + "1b 3 10 20\n   \n"},
        {"100 characters", false, kMapping + "1b 3 10 20" + std::string(90, ' ') + "\n"},
        {"fibre, a number for the target", true, kSingle + "0A 3\n"},
        {"no fibre, --", false, kSingle + "0A --\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startModel(c.fibre ? kFibreRevision : kPlainRevision);
        // Every fault in the content gives 261, whether in the header lines or in a data line.
        EXPECT_EQ(import(c.content), 261);
        expectNothingSent();
    }
}

// Entries read before a bad line stay in the records.
TEST_F(TargetIdImportTest, EntriesBeforeAFaultStay) {
    startModel(kPlainRevision);
    // The second line "1b 2 64" names LU 64, outside 0-63, so reading stops there: record 0 keeps
    // 9 from the first line, the third line's multi[3] stays 255, and record 1 stays empty.
    ASSERT_EQ(import(kMulti + "0a 1 9\n1b 2 64\n0a 3 4\n"), 261);
    EXPECT_EQ(records_[0].target_id_mode, 128);
    EXPECT_EQ(records_[0].target_config[0].multi[1], 9);
    EXPECT_EQ(records_[0].target_config[0].multi[3], 255);
    EXPECT_EQ(setBytes(records_[1]), 0);
}

// The frame: NULL path or record (258 before the unit), a file that cannot be
// opened (260), a model after RE500 (279).
TEST_F(TargetIdImportTest, FrameCodes) {
    startModel(kPlainRevision);
    TargetId r0, r1;
    // Each NULL argument gives 258 before the unit is checked, so controller 0 sees no dialogue.
    EXPECT_EQ(QV_TargetIdImport("array1", nullptr, &r0, &r1), 258);
    EXPECT_EQ(QV_TargetIdImport("array1", "x", nullptr, &r1), 258);
    EXPECT_EQ(QV_TargetIdImport("array1", "x", &r0, nullptr), 258);
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_TRUE(newLogHas(errorLine(258, "Invalid Parameter : path = NULL")));

    EXPECT_EQ(importPath(dir_.file("missing.txt")), 260);
    EXPECT_EQ(importPath(dir_.path()), 260) << "a directory";
    // A missing file, a directory and a 1100-character path all fail to open and give 260.
    EXPECT_EQ(importPath(std::string(1100, 'a')), 260);

    for (const char *model : {"QV600", "QV700"}) {
        SCOPED_TRACE(model);
        // The fixture restarts with another model, and the same content that imports on RE500 now
        // gives 279.
        start(model);
        forgetLog();
        EXPECT_EQ(import(kSingle + "0a 1\n"), 279);
        EXPECT_TRUE(newLogHas("Unsupported Device : QV Type = "));
    }
}

}  // namespace
